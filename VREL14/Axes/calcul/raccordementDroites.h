// The bend between two straight lines: a clothoid, a circular arc, a second clothoid.
//
//          P ------------- E1 . . arc . .          line 1 runs P -> I, line 2 runs I -> S;
//             clothoid 1         .  X               each clothoid leaves its line at its start
//                                  .  (R)           point, turns by its opening L / (2 R) and
//                       I            E2             ends on the circle (X, R) with radius R.
//                                     |  clothoid 2
//                                     S
//
// The deflection of the bend (pi minus the angle between the lines) is shared between the two
// openings and the arc: ouverture1 + angleArc + ouverture2 = deflection.
//
// Everything here computes on plain values: the command and its dialog draw the result.
#pragma once

#include <string>

#include "clothoide.h"

// The two lines of the bend as the command leaves them: line 1 from its far end to the
// intersection, line 2 from the intersection to its far end.
struct droitesRaccordement {
  AcGePoint2d debut1, fin1;  // P, I
  AcGePoint2d debut2, fin2;  // I, S
};

// What the connection draws: the two clothoids (each from its start on its line to its end on
// the circle) and the arc, counter-clockwise from angleDebut to angleFin.
struct raccordementDroites {
  clothoide K1, K2;
  AcGePoint2d centre;
  double angleDebut = 0.0, angleFin = 0.0;
};

// Builds the connection for the clothoid parameters A1, A2, lengths L1, L2 and radius R. 1 when
// built; 0 (r unchanged) when the lines have no length or are parallel, a value is not finite
// or not positive, or the lines offset through the clothoids' end centres do not meet.
int calculerRaccordement(const droitesRaccordement& d, double A1, double A2, double L1, double L2, double R,
                         raccordementDroites& r);

// Trims or extends two lines to the crossing of their infinite lines: line 1 then runs from its
// end farther from the crossing to it, line 2 from the crossing to its end farther from it.
// 0 (d unchanged) when the lines are parallel or one has no length.
int couperDroitesAuSommet(const AcGePoint2d& a1, const AcGePoint2d& b1, const AcGePoint2d& a2,
                          const AcGePoint2d& b2, droitesRaccordement& d);
// The angle at the crossing between the two lines as couperDroitesAuSommet leaves them, in
// [0, pi]: pi when they continue each other (no bend).
double angleEntreDroites(const droitesRaccordement& d);

// How a clothoid is given in the dialog.
enum modeClothoide { kParParametre = 0, kParLongueur = 1, kParOuverture = 2 };

// The values of the connection dialog. Lengths in drawing units, angles in radians.
struct valeursRaccordement {
  double rayon = 200.0;
  double parametre1 = 200.0, parametre2 = 200.0;
  double longueur1 = 0.0, longueur2 = 0.0;
  double ouverture1 = 0.0, ouverture2 = 0.0;
  double angleArc = 0.0, longueurArc = 0.0;
  int mode1 = kParOuverture, mode2 = kParOuverture;
  int symetrique = 1;
};

// The dialog's recomputation: each clothoid completed from the value its mode gives (clothoid 2
// copies clothoid 1 when symmetric), then the connection and the arc's angle and length. 1 when
// the connection was built (r filled when given); 0 when it could not be, with v left as it
// was and `erreur` saying why.
int recalculerRaccordement(const droitesRaccordement& d, valeursRaccordement& v, raccordementDroites* r,
                           std::string& erreur);

// Whether the bend of these values fits between the lines, as OK asks before drawing it: it can
// be built, the clothoids together turn no more than the deflection (pi minus the angle between
// the lines; beyond it the arc would loop back and the clothoids cross), and each tangent point
// lies on its line, between its far end and the crossing (beyond the far end the bend would run
// over whatever comes before, a bend drawn there earlier for instance). 1 when it fits; 0 with
// the message naming what the bend asks and what the lines give: the clothoids' turn against the
// deflection, in grads, or the length of a line the bend takes against the length it has.
int verifierRaccordement(const droitesRaccordement& d, const valeursRaccordement& v, std::string& erreur);

// The arc length typed by the person: the change of arc angle is shared equally by the two
// clothoids' openings, then everything is recomputed. The largest arc length that leaves both
// openings at or above 0 is `maximum`: beyond it (or when the recomputation fails) the values
// stay as they were and 0 is returned with the message ("Valeur 400 refusée : un nombre de 0 à
// 314.1593 est attendu ..." beyond the maximum).
int appliquerLongueurArc(const droitesRaccordement& d, double longueurArc, valeursRaccordement& v,
                         std::string& erreur);
// That largest arc length: R (angleArc + 2 min(L1, L2) / (2 R)), and at most 2 pi R.
double longueurArcMaximale(const valeursRaccordement& v);

// Whether the two openings together exceed the bend's deflection by more than rounding (the
// dialog shows them in red; OK refuses them).
bool ouverturesExcessives(const valeursRaccordement& v, double angleLignes);

// A typed number checked as the dialog's edits check theirs. Bits of `masque`: 1 accepts 0, 2
// negative values, 4 positive values. 1 when the whole text is a number the mask accepts within
// [minimum, maximum]; 0 otherwise with a message saying what is accepted: "Erreur dans la saisie :
// « 12a » n'est pas un nombre ; un nombre plus grand que 0 est attendu." for a text that is not a
// number, "Valeur 0 refusée : un nombre plus grand que 0 est attendu." for a number refused (the
// maximum named when it is below 1e30 or was passed).
int validerValeur(const char* texte, int masque, double minimum, double maximum, double& valeur,
                  std::string& message);
