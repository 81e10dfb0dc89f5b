// The export of a work profile to the ".PL" text a profile drawing program reads.
#pragma once

#include "compat/cstring.h"
#include "profilTravail.h"

class listeModelesTerrain;

// The ".PL" lines of the profile: "TAILLE TEXTES", "ECHELLE VERTICALE", "DISTANCES CUMULEES ",
// the "Profil" line with the chosen layers and the identifier, "PC" (the multiple of 5 at or
// below the lowest ground altitude less 1), then per station between the chainages debut and
// fin: its label ("." when empty), chainage and altitude of ground line 0 (altitudeTn, from
// `modeles` when it holds the line's model). Stations are added
// at both ends of the range when missing (they stay); labels are numbered for the file, the
// numbering settings coming back however the export ends. Nothing for a profile without
// alignment or ground line (0, the profile untouched); 1 otherwise.
int exporterPL(profilTravail& profil, CStringArray& lignes, double tailleTextes, double echelleVerticale, int tn,
               int aep, int assainissement, int voirie, int generique, int terrassements, int projet, double debut,
               double fin, const listeModelesTerrain* modeles = nullptr);
