// What a profile's cross sections were computed from, kept in its computed set as one fingerprint
// so that a set computed from other stations, another assignment, other road sets or types or
// another project line is known out of date, in the session and after the project or the drawing
// is read back: the fingerprint is stored with the set, and computed again from the profile as it
// is now whenever the set is about to be used.
#pragma once

#include <cstdint>

class profilTravail;
class tableModelesPtravType;

// The fingerprint of what a computation of the profile reads: its plan alignment, ground lines,
// project line, stations with their labels and numbering settings, assignment, road sets and
// surfaces to compute, and, with `types`, the layers of the assigned model and the types the
// assignment names. A whole number in [1, 2^48), kept exactly by the record's real; 0 when a
// part cannot be written.
uint64_t empreinteSourcesCalcul(const profilTravail& profil, const tableModelesPtravType* types);

// Whether the profile's computed set was computed from another state of it: it holds stations and
// a fingerprint that differs from the profile's now. A set without fingerprint (computed by a
// version that kept none) counts as current, as it always did.
bool calculsPerimes(const profilTravail& profil, const tableModelesPtravType* types);

// The message of the commands that refuse an out-of-date set.
constexpr const char* kMessageCalculsPerimes =
    "\nCalculs périmés : le profil a changé depuis le dernier Calculer (stations, affectation, jeux de "
    "paramètres route, types, surfaces, lignes terrain ou projet) ; relancez Calculer.";
