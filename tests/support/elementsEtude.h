// Elements of a cross-section study built for tests: a surface to compute, a title-block line, and
// a small road study on a terrain model.
#pragma once

#include <cstdint>

#include "Profil/calcul/profilTravail.h"
#include "Profil/calcul/echantillonnageTn.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "identifiant.h"
#include "suiviCalcul.h"
#include "Ptrav/calcul/etudePtrav.h"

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

// A road profile along (0 0)-(100 0) on `mnt`: its ground line sampled, a project line from 102 to
// 103, stations every 20 m, the default road set assigned from 0, fill and cut surfaces between
// the finished layer (2) and the ground, the ground's altitudes in the title block. False when
// the ground line cannot be sampled.
inline bool preparerEtudeRoute(profilTravail& p, modeleTerrain& mnt) {
  p.modifierTrace().ajouterElement(0, 0, 100, 0, 0);
  p.ajouterElevationTn(mnt);
  messagesCalculMuets messages;
  if (!calculerTn(p, 0, mnt, messages)) return false;
  p.modifierElevationProjet()->insererSegment(0, 102, 100, 103);
  for (int k = 0; k <= 5; ++k) p.modifierPointsCotes().ajouter(20.0 * k);
  paramsPtravRoute route;
  etudeModifiable(p)->modifierParamsVoirie().Add(route);
  const identifiant routes(kIdModeleRoutes);
  etudeModifiable(p)->modifierAffectations().affecter(0, routes, identifiant(route.getId()));
  etudeModifiable(p)->modifierSurfaces().Add(surfaceACalculer("Remblai", routes, 2, mnt.id(), 0));
  etudeModifiable(p)->modifierSurfaces().Add(surfaceACalculer("Deblai", mnt.id(), 0, routes, 2));
  etudeModifiable(p)->modifierCotations().Add(ligneCartouche("Altitude TN", mnt.id(), 0, kCotationAltitudes));
  return true;
}
