// The DCL dialog "paramvrel" of "vrelprm.dcl": the two contour intervals of a terrain model and
// their colours, edited by C:ParamVisu.
#pragma once

class modeleTerrain;

// Edits the four values in place; they change only when the person accepts. The support file
// or the dialog missing print why and leave them unchanged. A master interval stays a whole
// multiple, at least twice, of the minor one: typing either adjusts the other. An interval that
// is not a number above 0 is refused (the field shows the former value again).
void dialogueParametresCourbes(double* pasSecondaire, double* pasMaitre, short* couleurSecondaire,
                               short* couleurMaitresse);

// The body of C:ParamVisu: the model's contour intervals and colours through the dialog.
void parametrerCourbes(modeleTerrain& modele);

// How the dialog adjusts the other interval when one is typed: `secondaireSaisi` when the minor
// interval p was typed (the master M becomes p x max(floor(M / p), 2)), else the master M was
// typed (the minor p becomes M / max(floor(M / p), 2)).
void ajusterEquidistances(double& pasSecondaire, double& pasMaitre, bool secondaireSaisi);
