// Elements of a cross-section study built for tests: a surface to compute and a title-block line.
#pragma once

#include <cstdint>

#include "Ptrav/calcul/elementsCalculCotation.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "identifiant.h"

// A surface to compute between two lists of the study, each a list of a project (index above 0,
// or the road sets' model) or a ground line (index 0 of a terrain model).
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

// A line of the title block under each section, from list `index` of `source`, one reference line.
inline elementACoter ligneCartouche(const char* libelle, const identifiant& source, int index, int16_t code) {
  elementACoter c;
  c.libelle = libelle;
  c.idSource = source;
  c.index = static_cast<int16_t>(index);
  c.code = code;
  c.lignesRappel = 1;
  return c;
}
