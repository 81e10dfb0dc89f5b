// The cut and fill areas of a computed set checked against shapely's polygons, and the reference
// scripts run in a test's folder.
#pragma once

#include <string>

#include "outils_modeles.h"

class ensemblePtravCalcules;

// Runs the reference script `nom` in the folder; its output, and its exit status in `statut`.
std::string lancerVerification(const DossierTest& dossier, const std::string& nom, int* statut);

// At every station, the areas where project list `projet` lies above (surface 0) and below
// (surface 1) the section of the first list, over their common offsets, against shapely's
// polygons; a difference above 1e-6 relative (of 1 m² at least) is printed with its station.
// The output ends with "ecarts N", N the stations that differ.
std::string ecartsAiresShapely(const ensemblePtravCalcules& ens, int projet, const DossierTest& dossier);
