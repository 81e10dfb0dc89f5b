// Stations placed automatically on a work profile: at the breaks of its vertical lines and of its
// plan alignment, then at a maximum spacing. The stations change only through the profile's
// modifier.
#pragma once

#include "profilTravail.h"

// Station spacing modes of placerPtrav.
constexpr int REPARTITION_EXACTE = 1;          // every dmax from each station, the rest shorter
constexpr int REPARTITION_PROPORTIONNELLE = 2;  // each gap cut into equal parts of at most dmax
constexpr int REPARTITION_LONGUEUR_FIXE = 3;    // every dmax from the start, then the end
constexpr int REPARTITION_DISTANCE = 4;         // the same, without the alignment's breaks

// The spacing mode a word typed at the mode prompt names, 0 for none. The prompt shows "Exact /
// Proportionnelle / Longueur Fixe / Distance exacte": each of those words, whole or cut short, is
// taken ("Fixe" and "Longueur" for the fixed length, "Distance" and "Dist" for the fixed distance),
// in any case and with any spacing between two words.
int modeRepartitionDepuisMot(const char* mot);
// The words modeRepartitionDepuisMot takes, said when another is refused.
constexpr const char* kMotsRepartition =
    "Exacte, Proportionnelle, Longueur (ou Longueur Fixe, Fixe), Dist (ou Distance, Distance exacte)";

// The smallest spacing placerPtrav accepts.
constexpr double kEspacementMinimal = 1e-6;
// The most stations a spacing may put along a profile: a spacing typed a few zeros too small would
// otherwise fill the memory and never end.
constexpr int kStationsMaximales = 100000;

// Stations at the breaks of a vertical line: its start (bit 1), each change of direction
// between rising, falling and level pieces (bit 0x40), its end (bit 2). Nothing for a line
// without piece.
void ajouterReperesElevation(profilTravail& profil, const axeElevation& ligne);
// Stations at the breaks of the plan alignment (straight 4, arc 8 / 0x10 / 0x20, clothoid
// 0x80 / 0x100, start 1, end 2); the number of plan elements.
int ajouterReperesPlan(profilTravail& profil);
// Stations at a spacing of at most dmax: modes 3 and 4 put them at 0, dmax, 2 dmax ... and at
// the length; mode 1 then fills each longer gap every dmax from its start, mode 2 cuts it into
// equal parts. 0 (nothing changes) for a spacing not above espacementMinimal(); else 1.
int placerPtrav(profilTravail& profil, double dmax, int mode);
// The smallest spacing placerPtrav takes on this profile: above kEspacementMinimal and giving
// at most kStationsMaximales stations along its length.
double espacementMinimal(const profilTravail& profil);
