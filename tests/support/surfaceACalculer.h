// A surface to compute between two lists of a cross-section study, each a list of a project
// (index above 0, or the road sets' model) or a ground line (index 0 of a terrain model).
#pragma once

#include "Ptrav/calcul/elementsCalculCotation.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "identifiant.h"

inline elementACalculer surfaceACalculer(const char* nom, const identifiant& dessus, int iDessus,
                                         const identifiant& dessous, int iDessous) {
  elementACalculer s;
  s.nom = nom;
  s.idDessus = dessus;
  s.indexDessus = iDessus;
  s.typeDessus = iDessus == 0 && dessus != identifiant(kIdModeleRoutes) ? 1 : 2;
  s.idDessous = dessous;
  s.indexDessous = iDessous;
  s.typeDessous = iDessous == 0 && dessous != identifiant(kIdModeleRoutes) ? 1 : 2;
  return s;
}
