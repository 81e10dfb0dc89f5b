// What a profile's cross sections were computed from, kept in its computed set as one fingerprint
// so that a set computed from other stations, another assignment, other road sets or types,
// another project line or another state of a terrain model it was cut from is known out of date,
// in the session and after the project or the drawing is read back: the fingerprint is stored with
// the set, and computed again from the profile and the models as they are now whenever the set is
// about to be used.
//
// Two kinds of stored fingerprint: those that cover the terrain models (with the bit
// kEmpreinteAvecModeles), and those of the sets saved before the models were covered, which cover
// the profile only. A set read without one that covers the models takes one at reading, from what
// it was read with (prendreEmpreintesALaLecture), kept in memory: its record is written back as it
// was read until the set is out of date, and then with the fingerprint taken
// (garderEmpreintesPrises), so that the mark holds when the file is read again.
#pragma once

#include <cstdint>

class listeModelesTerrain;
class listeProfils;
class profilTravail;
class tableModelesPtravType;

// The bit of the fingerprints that cover the terrain models: they lie in [2^48, 2^49), those of
// the profile only in [1, 2^48).
constexpr uint64_t kEmpreinteAvecModeles = uint64_t(1) << 48;

// The fingerprint of the profile alone, as the sets saved before the models were covered keep it:
// its plan alignment, ground lines, project line, stations with their labels and numbering
// settings, assignment, road sets and surfaces to compute, and, with `types`, the layers of the
// assigned model and the types the assignment names. A whole number in [1, 2^48); 0 when a part
// cannot be written.
uint64_t empreinteProfilSeul(const profilTravail& profil, const tableModelesPtravType* types);

// The fingerprint of what a computation of the profile reads: the profile's own
// (empreinteProfilSeul) and, with `modeles`, the network of the model each ground line is cut
// from (or its absence). A whole number in [2^48, 2^49), kept exactly by the record's real; 0 when a part
// cannot be written.
uint64_t empreinteSourcesCalcul(const profilTravail& profil, const tableModelesPtravType* types,
                                const listeModelesTerrain* modeles);

// Whether the profile's computed set was computed from another state of it or of its models: it
// holds stations, and the fingerprint it keeps (the one stored, or the one taken at reading)
// differs from the one of the profile and models now. A set without any fingerprint counts as
// current, as it always did.
bool calculsPerimes(const profilTravail& profil, const tableModelesPtravType* types,
                    const listeModelesTerrain* modeles);

// Every profile of the list read with a computed set whose record keeps no fingerprint covering
// the models takes the fingerprint of what it was read with, unless its stored fingerprint of the
// profile alone already says it is out of date.
void prendreEmpreintesALaLecture(listeProfils& profils, const tableModelesPtravType* types,
                                 const listeModelesTerrain* modeles);
// A profile read back by UNDO: the fingerprint taken at reading by the profile it replaces (the
// same set, read from the same file), or, without one, taken now.
void reprendreEmpreintePrise(profilTravail& lu, const profilTravail* remplace, const tableModelesPtravType* types,
                             const listeModelesTerrain* modeles);
// Before the list is written: every set out of date against the fingerprint taken at reading
// stores it, so that it is read back out of date. The others are written as they were read.
void garderEmpreintesPrises(listeProfils& profils, const tableModelesPtravType* types,
                            const listeModelesTerrain* modeles);

// The message of the commands that refuse an out-of-date set.
constexpr const char* kMessageCalculsPerimes =
    "\nCalculs périmés : le profil a changé depuis le dernier Calculer (stations, affectation, jeux de "
    "paramètres route, types, surfaces, lignes terrain ou projet, modèle de terrain coupé) ; relancez Calculer.";
