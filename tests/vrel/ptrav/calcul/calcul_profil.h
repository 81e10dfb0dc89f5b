// The fixture of the cross-section computations on flat terrains, shared by the engine's tests
// and those that take its results to a drawing or the clipboard.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include <memory>
#include <string>
#include <vector>

#include "Ptrav/calcul/calculsPtrav.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Profil/calcul/profilTravail.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "aires_shapely.h"
#include "outils_modeles.h"
#include "suiviCalcul.h"
#include "Ptrav/calcul/etudePtrav.h"

// A model of one layer "Plate-forme" added to `types`, holding one type made of these segments
// with these end treatments (`modeExtremites`).
struct plateForme {
  modelePtravType* modele;
  ptravType* type;
};
inline plateForme typePlateForme(tableModelesPtravType& types, std::initializer_list<segment2d> segments,
                                 int modeExtremites = 0) {
  auto* modele = new modelePtravType(0);
  modele->nom = "Plate-forme";
  modele->ajouterCouche("Plate-forme", nullptr);
  types.ajouterModele(modele);
  ptravType* type = modele->nouveauType();
  if (modeExtremites != 0) type->params[0].modeExtremites = modeExtremites;
  for (const segment2d& sg : segments) {
    segmentTypePtrav t;
    t.segment = sg;
    type->pts[0]->Add(t);
  }
  modele->ajouterType(type);
  return {modele, type};
}

// A profile on a straight axis from (0, 0) to (100, 0) over flat terrains, stations every 20 m,
// project grade 102.
class CalculProfil : public ::testing::Test {
 protected:
  void SetUp() override {
    modeles.supprimerTout();
    for (double z : {100.0, 105.0}) {
      auto* m = new modeleTerrain(kCapaciteModele);
      std::vector<PointTest> points;
      for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j) points.push_back({-50.0 + 33.3 * i, -80.0 + 27.0 * j, z});
      trianguler(*m, points);
      modeles.ajouter(m);
    }
  }
  void profil(profilTravail& p, int terrain) {
    p.modifierTrace().ajouterElement(0, 0, 100, 0, 0);
    p.ajouterElevationTn(*modeles.getModele(terrain));
    p.modifierElevationProjet()->insererSegment(0, 102, 100, 102);
    for (int k = 0; k <= 5; ++k) p.modifierPointsCotes().ajouter(20.0 * k);
    const identifiant tn = modeles.getModele(terrain)->id();
    elementACalculer remblai, deblai;
    remblai.nom = "Remblai";
    remblai.idDessus = identifiant(kIdModeleRoutes);
    remblai.indexDessus = 2;
    remblai.idDessous = tn;
    remblai.indexDessous = 0;
    deblai.nom = "Deblai";
    deblai.idDessus = tn;
    deblai.indexDessus = 0;
    deblai.idDessous = identifiant(kIdModeleRoutes);
    deblai.indexDessous = 2;
    etudeModifiable(p)->modifierSurfaces().Add(remblai);
    etudeModifiable(p)->modifierSurfaces().Add(deblai);
  }
  // The default road set, assigned from chainage 0.
  static void routeParDefaut(profilTravail& p) {
    paramsPtravRoute route;
    etudeModifiable(p)->modifierParamsVoirie().Add(route);
    etudeModifiable(p)->modifierAffectations().affecter(0, identifiant(kIdModeleRoutes), identifiant(route.getId()));
  }
  // A road profile on that terrain with the default road set from 0, computed and kept by the
  // profile as C:Calculer keeps it.
  void routeCalculee(profilTravail& p, int terrain) {
    profil(p, terrain);
    routeParDefaut(p);
    const std::unique_ptr<ensemblePtravCalcules> calcule = calculerVoirie(p, modeles, messages);
    ASSERT_NE(calcule, nullptr);
    etudeModifiable(p)->modifierPtravCalcules().echanger(*calcule);
  }
  // shapely's areas between the project layer and the terrain section of each station.
  void verifierAires(const ensemblePtravCalcules& ens, int projet) {
    const std::string sortie = ecartsAiresShapely(ens, projet, dossier);
    EXPECT_NE(sortie.find("ecarts 0"), std::string::npos) << sortie;
  }

  DossierTest dossier;
  listeModelesTerrain modeles;
  tableModelesPtravType table;
  messagesCalculRecueillis messages;
};
