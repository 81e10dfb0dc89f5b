// Ground lines of a work profile sampled exactly along its plan alignment from terrain models,
// and the ground altitude read at a distance.
#pragma once

#include "profilTravail.h"

class listeModelesTerrain;
class messagesCalcul;
class modeleTerrain;
class suiviCalcul;

// 1 when every element of the plan alignment lies inside the model's outer boundary: ends
// inside, the middle too when both ends are on the boundary, no border edge crossed (a
// clothoid is tested chord by chord of its polyline within 0.001).
int traceDansMnt(const profilTravail& profil, const modeleTerrain& mnt);
// Fills ground line i with the exact trace of the model along the plan alignment: a point at
// every crossing of a triangle edge and at the ends of the elements (a clothoid's chords
// within 0.001 included), joined by straight grade pieces; a run of points becomes one piece
// while each of its points lies within 0.002 (altitude) of it. 0 for an index out of range or an
// empty alignment (the line unchanged), and for an alignment leaving the model ("\nEchec, le
// tracé en plan n'est pas entièrement dans le modele TN", the line left empty) or a stop asked
// through `suivi` (the line left empty). A point whose station cannot be computed is dropped. 1
// otherwise, also when the cut gave no point.
int calculerTn(profilTravail& profil, int i, const modeleTerrain& mnt, messagesCalcul& messages,
               suiviCalcul* suivi = nullptr);
// calculerTn on the model whose identifier ground line i carries. When no model of the list has
// it, the line is left empty and the message names the model ("\nLe MNT \"%s\" de la ligne TN
// n'existe plus : ligne laissée vide."): a ground line is never sampled on another terrain
// without the person's word. 0 then.
int reechantillonnerTn(profilTravail& profil, int i, const listeModelesTerrain& modeles, messagesCalcul& messages,
                       suiviCalcul* suivi = nullptr);
// The ground altitude of line i at distance d: the height of the line's own terrain model (the
// one of `modeles` with the line's identifier) at the alignment's point, where the model has a
// triangle. Without it, the altitude read along the line, whose pieces are straight in distance
// between the crossings: on an arc or a clothoid they stray from the model between two crossings.
// False when d is beyond the line's ends or the line is empty or out of range.
bool altitudeTn(const profilTravail& profil, int i, double d, const listeModelesTerrain* modeles, double* z);

// Whether ground line i still is the trace of its terrain model.
enum class etatLigneTn {
  aJour,      // sampled again, the model gives the same line (or the line is empty)
  mntAbsent,  // no model of the list carries the line's identifier
  mntChange,  // the model gives another line: it changed since the line was sampled
};
// Samples the model of line i again, aside, and compares: every vertex of either line within
// kEcartLigneTnPerimee in altitude of the other line at its distance, and both over the same
// distances. A line sampled by an earlier version (other merging of its pieces) stays up to date.
constexpr double kEcartLigneTnPerimee = 0.005;
etatLigneTn etatLigneTerrain(const profilTravail& profil, int i, const listeModelesTerrain& modeles);
