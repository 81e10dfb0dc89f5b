// A clothoid in the drawing: its polyline carrying its drawing data, the piece read back from an
// entity, and the drawing with its annotations. The piece itself (`communs/calcul/clothoide.h`)
// holds the geometry and the drawing data; these functions make and read entities.
#pragma once

#include "clothoide.h"
#include "db/dbid.h"

class AcDbPolyline;

// A new lightweight polyline (not in a drawing; the caller owns it) through sommetsPolyligne,
// from abscisseMin() to abscisseMax(); with `avecDonnees` it carries the drawing data
// (creerXdata), the application registered in the working drawing first.
AcDbPolyline* creerPolyligneClothoide(const clothoide& piece, int avecDonnees, double erreurCorde);
// creerPolyligneClothoide with the chord error of the plug-in's settings.
AcDbPolyline* creerPolyligneClothoideDefaut(const clothoide& piece, int avecDonnees);
// lireResbufXdata on the entity's "RIZIVIDUR4" data.
int lireXdataClothoide(clothoide& piece, const AcDbObjectId& entite);
// Draws the piece into model space with colour `couleur`: its polyline with the drawing data
// and, by the plug-in's settings, the annotations at its ends and its tangent polygon on layer
// "Infos_Alignements", all in a new anonymous group. True when the group was made.
bool dessinerClothoide(const clothoide& piece, int couleur);
// The annotation of abscissa s: a line from the curve towards the centre of curvature and the
// text "A=... S=... R=..." along it, on layer "Infos_Alignements". The new ids.
void annoterClothoide(const clothoide& piece, double s, double hauteur, AcDbObjectId& idTexte, AcDbObjectId& idLigne,
                      int couleur);
