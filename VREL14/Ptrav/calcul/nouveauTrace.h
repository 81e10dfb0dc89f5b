// A work profile given a new plan alignment, with what was measured along the former one carried
// over by chainage: the stations at their chainages and their typed labels, the key points of the
// alignment with their elements, the design line, the assignment and the road sets. What lies
// beyond a shorter alignment's end goes, counted for the caller to name. The ground lines are left
// for the caller to sample again, the labels to number again; the computed sections stay, out of
// date (their fingerprint covers the alignment), until Calculer.
#pragma once

#include <vector>

class axeEnPlan;
class profilTravail;

// What the new alignment kept and what it could not.
struct bilanNouveauTrace {
  bool inchange = false;          // the same alignment: nothing was touched
  double ancienneLongueur = 0.0;  // the former alignment's length
  double longueur = 0.0;          // the new one's
  // The same elements in number and kind: each key point moved to the same point of its element
  // (the start of the 2nd element, the middle of an arc ...). Otherwise the former key points
  // went (a typed label or a break of a vertical line keeping the station at its chainage) and
  // the new alignment's were placed, when the stations held key points.
  bool memesElements = false;
  int pointsClesDeplaces = 0;  // key points moved with their elements
  int pointsClesRetires = 0;   // key points of the former elements removed
  int pointsClesPlaces = 0;    // key points of the new elements placed
  bool finDeplacee = false;    // the station at the former end moved to the new end
  std::vector<double> pointsCotesSupprimes;  // distances of the stations beyond the new end
  double finProjetAvant = 0.0;  // where the design line ended, when the new end cut it (else 0)
  bool projetCourt = false;     // the design line, which ran to the former end, stops before the new one
  double finProjet = 0.0;       // where the design line ends now
  std::vector<double> affectationsSupprimees;  // chainages of the assignment entries beyond the end
  int sectionsPerimees = 0;     // stations of the computed sections, now out of date
};

// Whether two alignments are the same: as many elements, each of the same kind, ends (within
// 1e-9), bulge, clothoid direction and length.
bool memeTrace(const axeEnPlan& a, const axeEnPlan& b);

// The profile, whose alignment has just replaced `ancien`, with what was measured along `ancien`
// carried over as above. Nothing is touched when the two alignments are the same (`inchange`).
bilanNouveauTrace reporterSurNouveauTrace(profilTravail& profil, const axeEnPlan& ancien);
