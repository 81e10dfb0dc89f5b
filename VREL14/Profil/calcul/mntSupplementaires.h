// The supplementary terrain models of a work profile: besides its reference ground line (line
// 0), one ground line per further model of the drawing, sampled along the profile's alignment.
#pragma once

#include <vector>

#include "compat/cstring.h"
#include "suiviCalcul.h"

class listeModelesTerrain;
class profilTravail;

// The models a profile may take as supplementary terrains: every model of the list but the one
// of the reference ground line, in list order, ticked when a ground line of the profile
// carries it.
struct choixMntSupplementaires {
  std::vector<int> modeles;    // indices in the model list
  std::vector<CString> noms;
  std::vector<bool> coches;
};

// Why the choice cannot be offered.
enum class etatChoixMnt { disponible, aucunMntSupplementaire, aucuneLigneTn };

// The choice for the profile; aucuneLigneTn when the profile has no ground line,
// aucunMntSupplementaire when the list holds no model besides the reference (or at most one).
etatChoixMnt preparerChoixMntSupplementaires(const profilTravail& profil, const listeModelesTerrain& modeles,
                                             choixMntSupplementaires& choix);

// Applies the ticks the person left. When none changed, nothing changes (the lines are not
// rebuilt) and 0 is returned. Otherwise the profile keeps its reference line only, then gets
// one ground line per ticked model, in order, each sampled exactly on its model (a line whose
// model does not hold the whole alignment stays empty, and `messages` says so); the number of
// lines added.
int appliquerChoixMntSupplementaires(profilTravail& profil, const listeModelesTerrain& modeles,
                                     const choixMntSupplementaires& choix, const std::vector<bool>& coches,
                                     messagesCalcul& messages, suiviCalcul* suivi = nullptr);
