// Cross sections that cross one another in plan: on the inside of a bend tighter than they are
// long, consecutive sections meet before their ends, and the volumes between them count the
// ground where they overlap twice (the end-area rule stays; the engineer is told where).
#pragma once

#include <vector>

class ensemblePtravCalcules;
class profilTravail;

// Two consecutive stations whose project sections cross: their index in the set and distances,
// and the offsets (negative to the left) at which each one's line meets the other's.
struct croisementSections {
  int station = 0;  // the first of the two; the other is station + 1
  double pkA = 0.0;
  double pkB = 0.0;
  double ecartA = 0.0;
  double ecartB = 0.0;
};

// The consecutive stations of the set whose project sections (the lists that are not the
// profile's terrain lines, from the first offset any of them reaches to the last) cross in plan.
// Stations without project section are passed over; parallel sections never cross.
std::vector<croisementSections> sectionsQuiSeCroisent(const ensemblePtravCalcules& ens, const profilTravail& profil);
