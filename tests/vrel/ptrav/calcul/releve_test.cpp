// Cross sections computed on a real survey along a curved alignment: a window of the bundled
// random point set triangulated, an alignment of a line, an arc and a clothoid across it, a
// project line that runs above and below the ground. At every station the cut and fill areas
// equal shapely's polygons between the project layer and the terrain section, and the terrain
// section's vertices are exactly the axis point and the crossings of the section line with the
// TIN's edges, computed apart from the walk.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "aires_shapely.h"
#include "Ptrav/calcul/calculsPtrav.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

// The project line's height above the ground at successive stations: fills and cuts, deep ones
// with berms, and one within a millimetre of the ground.
constexpr double kEcartsProjet[] = {3.0, -2.5, 9.0, -8.0, 0.0004, -15.0, 1.5, -4.0, 12.0, -0.7};

class ReleveCourbe : public ::testing::Test {
 protected:
  void SetUp() override {
    modeles.supprimerTout();
    // A 60 x 40 km window of the survey, about 370 points with 1,500 m of relief.
    std::ifstream fichier(std::string(ZR_TEST_DATA) + "/terrain/tb_rand_10k.xyz");
    std::vector<PointTest> points;
    double x = 0, y = 0, z = 0;
    while (fichier >> x >> y >> z)
      if (std::fabs(x - 860000) < 30000 && std::fabs(y - 5400000) < 20000) points.push_back({x, y, z});
    ASSERT_GT(points.size(), 300u);
    mnt = new modeleTerrain(kCapaciteModele);
    trianguler(*mnt, points);
    modeles.ajouter(mnt);
  }

  // A line heading east, a left arc of radius 8,000 over 45 degrees tangent to it, a clothoid of
  // parameter 3,000 leaving the arc along its tangent; stations every 500 m; the project line a
  // broken line off the ground by kEcartsProjet in turn; surfaces fill (project over ground) and
  // cut (ground over project) of the project layer `couche` of the model `idProjet`.
  void construire(profilTravail& p, const identifiant& idProjet, int couche) {
    ASSERT_EQ(p.modifierTrace().ajouterElement(838000, 5392000, 848000, 5392000, 0), 1);
    const double a = std::numbers::pi / 4;
    ASSERT_EQ(p.modifierTrace().ajouterElement(848000, 5392000, 848000 + 8000 * std::sin(a), 5400000 - 8000 * std::cos(a),
                                     std::tan(a / 4)),
              1);
    AcGePoint2d fin;
    p.getTrace().getElement(1)->getPointFin(fin);
    clothoide k;
    k.setAbscissesEtParametre(0, 3000, 3000);
    k.placerEnAbscisse(0, fin, a);
    elementAxePlan e;
    e.definirClothoide(k, 1);
    ASSERT_EQ(p.modifierTrace().raccorderElement(e), 1);
    p.ajouterElevationTn(*mnt);
    double precedente = 0.0, zPrecedent = 0.0;
    for (int i = 0; 500.0 * i <= p.getTrace().longueur(); ++i) {
      const double pk = 500.0 * i;
      p.modifierPointsCotes().ajouter(pk);
      AcGePoint3d P;
      double direction = 0.0;
      ASSERT_TRUE(p.getTrace().pointEtAngleAPk(pk, P, direction));
      elementPtrav sol(mnt->id(), 0, AcGePoint2d(P.x, P.y), pk, direction);
      sol.couperMnt(*mnt);
      double z = 0.0;
      ASSERT_EQ(sol.coteEnX(0, &z), 1) << pk;
      z += kEcartsProjet[i % std::size(kEcartsProjet)];
      if (i > 0) p.modifierElevationProjet()->insererSegment(precedente, zPrecedent, pk, z);
      precedente = pk;
      zPrecedent = z;
    }
    elementACalculer remblai, deblai;
    remblai.nom = "Remblai";
    remblai.idDessus = idProjet;
    remblai.indexDessus = couche;
    remblai.idDessous = mnt->id();
    remblai.indexDessous = 0;
    deblai.nom = "Deblai";
    deblai.idDessus = mnt->id();
    deblai.indexDessus = 0;
    deblai.idDessous = idProjet;
    deblai.indexDessous = couche;
    etudeModifiable(p)->modifierSurfaces().Add(remblai);
    etudeModifiable(p)->modifierSurfaces().Add(deblai);
  }

  // Every project section of list `projet` is built, some in fill and some in cut, with berms
  // on both kinds of slope somewhere.
  void verifierProjets(const ensemblePtravCalcules& ens, int projet) {
    std::set<int> kinds;
    int remblais = 0, deblais = 0;
    for (int i = 0; i < ens.nbProfils(); ++i) {
      const elementPtrav& e = *ens.getElementAt(projet, i);
      EXPECT_GT(e.nbSegments(), 0) << i;
      for (const segment2d& s : e.segments) kinds.insert(s.kind);
      remblais += ens.surfaces[i][0].surface > 1.0;
      deblais += ens.surfaces[i][1].surface > 1.0;
    }
    EXPECT_GT(remblais, 5);
    EXPECT_GT(deblais, 5);
    EXPECT_TRUE(kinds.count(21) + kinds.count(23) > 0);
    EXPECT_TRUE(kinds.count(25) + kinds.count(27) > 0);
  }

  // The terrain sections' vertices against the TIN's edge crossings.
  void verifierCroisements(const ensemblePtravCalcules& ens) {
    std::ostringstream tin, coupes;
    tin.precision(17);
    coupes.precision(17);
    for (int t = 0; t < mnt->tin().nbTriangles(); ++t) {
      double q[3][3];
      mnt->tin().coordonneesTriangle(t, q[0], q[1], q[2]);
      for (const double* c : q) tin << c[0] << " " << c[1] << " " << c[2] << " ";
      tin << "\n";
    }
    for (int i = 0; i < ens.nbProfils(); ++i) {
      const elementPtrav& e = *ens.getElementAt(0, i);
      ASSERT_GT(e.nbSegments(), 0) << i;
      coupes << e.x << " " << e.y << " " << e.rotation;
      for (const segment2d& s : e.segments) coupes << " " << s.x1 << " " << s.y1;
      coupes << " " << e.xFin() << " " << e.segmentAt(e.dernierIndice()).y2 << "\n";
    }
    dossier.ecrire("tin.txt", tin.str());
    dossier.ecrire("coupes.txt", coupes.str());
    int statut = 0;
    const std::string sortie = lancerVerification(dossier, "ptrav_croisements.py", &statut);
    EXPECT_EQ(statut, 0) << sortie;
    EXPECT_NE(sortie.find("ecarts 0"), std::string::npos) << sortie;
    // Not a vacuous check: the sections cross the whole window, dozens of edges each.
    const size_t n = sortie.find("sommets ");
    ASSERT_NE(n, std::string::npos) << sortie;
    EXPECT_GT(std::stoi(sortie.substr(n + 8)), 20 * ens.nbProfils()) << sortie;
  }

  DossierTest dossier;
  listeModelesTerrain modeles;
  modeleTerrain* mnt = nullptr;
  messagesCalculRecueillis messages;
};

TEST_F(ReleveCourbe, RoadProfileAreasAndTerrainCrossings) {
  profilTravail p("Route", PROFIL_ROUTES);
  construire(p, identifiant(kIdModeleRoutes), 2);
  // A narrow road set at the start, a wider one from the middle: interpolated in between.
  paramsPtravRoute etroite, large;
  large.voieGauche.largeur += 3.0;
  large.voieDroite.largeur += 1.5;
  etudeModifiable(p)->modifierParamsVoirie().Add(etroite);
  etudeModifiable(p)->modifierParamsVoirie().Add(large);
  etudeModifiable(p)->modifierAffectations().affecter(0, identifiant(kIdModeleRoutes), identifiant(etroite.getId()));
  etudeModifiable(p)->modifierAffectations().affecter(10000, identifiant(kIdModeleRoutes), identifiant(large.getId()));
  const std::unique_ptr<ensemblePtravCalcules> calcule = calculerVoirie(p, modeles, messages);
  ASSERT_NE(calcule, nullptr);
  ensemblePtravCalcules& ens = *calcule;
  ASSERT_EQ(ens.nbListes(), 5);
  ASSERT_GT(ens.nbProfils(), 35);
  verifierProjets(ens, 3);
  const std::string aires = ecartsAiresShapely(ens, 3, dossier);
  EXPECT_NE(aires.find("ecarts 0"), std::string::npos) << aires;
  // Framed wider than the model: every terrain section cut to the border.
  ens.ajusterSections(1e6, p);
  verifierCroisements(ens);
}

TEST_F(ReleveCourbe, TypesProfileAreas) {
  // Two one-layer types joined to the ground, a 14 m platform and a 20 m one, interpolated
  // between their chainages.
  tableModelesPtravType types;
  auto* modele = new modelePtravType(0);
  modele->nom = "Plate-forme";
  modele->ajouterCouche("Plate-forme", nullptr);
  types.ajouterModele(modele);
  const std::vector<std::vector<std::pair<double, double>>> formes = {
      {{-7, -0.14}, {0, 0}, {7, -0.14}}, {{-10, -0.2}, {-3.5, -0.07}, {0, 0}, {3.5, -0.07}, {10, -0.2}}};
  std::vector<ptravType*> t;
  for (const auto& f : formes) {
    ptravType* type = modele->nouveauType();
    for (size_t i = 1; i < f.size(); ++i) {
      segmentTypePtrav s;
      s.segment = segment2d(f[i - 1].first, f[i - 1].second, f[i].first, f[i].second, 2);
      type->pts[0]->Add(s);
    }
    modele->ajouterType(type);
    t.push_back(type);
  }
  profilTravail p("Standard", PROFIL_STANDARD);
  construire(p, modele->id, 0);
  etudeModifiable(p)->modifierAffectations().affecter(0, modele->id, t[0]->id);
  etudeModifiable(p)->modifierAffectations().affecter(12000, modele->id, t[1]->id);
  const std::unique_ptr<ensemblePtravCalcules> calcule = calculerSelonTypes(p, modeles, types, messages);
  ASSERT_NE(calcule, nullptr);
  const ensemblePtravCalcules& ens = *calcule;
  ASSERT_EQ(ens.nbListes(), 2);
  verifierProjets(ens, 1);
  const std::string aires = ecartsAiresShapely(ens, 1, dossier);
  EXPECT_NE(aires.find("ecarts 0"), std::string::npos) << aires;
}

}  // namespace
