// The export of a work profile to the ".PL" text a profile drawing program reads.
#pragma once

#include "compat/cstring.h"
#include "profilTravail.h"

class listeModelesTerrain;

// What a ".PL" export of a profile is asked for: the drawing settings, the layers its "Profil" line
// names, the range of chainages whose stations are written, and the terrain models the ground
// line may be sampled from.
struct parametresExportPL {
  double tailleTextes = 0.0;
  double echelleVerticale = 0.0;
  // The layers, in the order of the "Profil" line.
  bool tn = false;
  bool aep = false;
  bool assainissement = false;
  bool voirie = false;
  bool generique = false;
  bool terrassements = false;
  bool projet = false;
  double debut = -1e36;
  double fin = 1e36;
  const listeModelesTerrain* modeles = nullptr;
};

// The ".PL" lines of the profile: "TAILLE TEXTES", "ECHELLE VERTICALE", "DISTANCES CUMULEES ",
// the "Profil" line with the chosen layers and the identifier, "PC" (the multiple of 5 at or
// below the lowest ground altitude less 1), then per station between the chainages debut and
// fin: its label ("." when empty), chainage and altitude of ground line 0 (altitudeTn, from
// `modeles` when it holds the line's model). Stations are added
// at both ends of the range when missing (they stay: the profile is changed, which is why it is
// not const); labels are numbered for the file, the
// numbering settings coming back however the export ends. Nothing for a profile without
// alignment or ground line (0, the profile untouched); 1 otherwise.
int exporterPL(profilTravail& profil, const parametresExportPL& parametres, CStringArray& lignes);
