// How far the drawing's current project has gone: the steps a command needs, as bits of a mask,
// and the lines of the project checklist.
#pragma once

#include <string>
#include <vector>

class profilTravail;
class listeModelesTerrain;
class tableModelesPtravType;

// Steps of a project.
constexpr unsigned kEtapeTerrain = 0x1;             // the current terrain model has triangles
constexpr unsigned kEtapeTrace = 0x4;               // the profile has a plan alignment
constexpr unsigned kEtapeAltitudesTn = 0x8;         // its first ground line has pieces
constexpr unsigned kEtapeElevations = 0x10;         // a project line, or several ground lines
constexpr unsigned kEtapeSurfaces = 0x20;           // surfaces to compute
constexpr unsigned kEtapeCotations = 0x40;          // title-block lines
constexpr unsigned kEtapeCalculs = 0x80;            // computed cross sections, not out of date
constexpr unsigned kEtapeTypesDefinis = 0x100;      // cross-section types, or several ground lines
constexpr unsigned kEtapeTypesAffectes = 0x200;     // an assignment, or several ground lines
constexpr unsigned kEtapeEmplacements = 0x400;      // the profile has stations

// What the checks read of the drawing's current objects.
struct etatDessin {
  bool terrainTriangule = false;          // the current terrain model has triangles
  const profilTravail* profil = nullptr;  // the current profile, if any
  int nbModelesTypes = 0;                 // models in the cross-section type table
  // The type table, for the fingerprint of what the computed set was computed from
  // (sourcesCalcul.h); without it the types are left out of the comparison.
  const tableModelesPtravType* types = nullptr;
  // The terrain models, for the same fingerprint (the networks the sections were cut from) and
  // for the ground line sampled from a model since changed; without them both are left out.
  const listeModelesTerrain* modeles = nullptr;
};

// The messages of the steps of `masque` that are not done, one after the other in the order of
// the checks (empty when every step is done). The profile's steps count as done without a
// current profile. Computed sections that are out of date (calculsPerimes) are not done: their
// message says so and names Calculer.
std::string etapesManquantes(unsigned masque, const etatDessin& etat);
// The lines of the checklist: headings, "Oui\t..." or "Non\t..." per step, empty lines between
// the groups; without a current profile a single "Non\tProfil choisi" stands for its steps.
// Computed sections out of date give "Non\tCalculs faits : périmés, relancez Calculer"; with the
// models, a first ground line no longer the trace of its model (etatLigneTerrain) gives "Non" on
// its line, saying why and naming PrelevAltis.
std::vector<std::string> lignesChecklist(const etatDessin& etat);

// The drawing's current objects as the checks see them.
etatDessin etatDessinCourant();
// 1 when every step of `masque` is done; otherwise 0 after one alert listing the missing steps.
int verifierEtatProjet(unsigned masque);
