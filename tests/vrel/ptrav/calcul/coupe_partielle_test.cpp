// Terrain sections cut only as far as the project reads them: a road computed on a rolling TIN
// gives, station by station, the project sections and cut and fill areas that the same road built
// on the whole sections gives, to the last bit; the framing then leaves the same trimmed terrain.
// The reference is the whole cut (checked against the TIN's edge crossings in releve_test.cpp)
// with the road builder run on it, as the computation ran before its cuts were bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Ptrav/calcul/calculsPtrav.h"
#include "Ptrav/calcul/constructeurRoute.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Ptrav/calcul/listePtrav.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "Terrain/calcul/decoupeurMnt.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "calcul_profil.h"
#include "identifiant.h"
#include "outils_modeles.h"
#include "suiviCalcul.h"

namespace {

void memesSegments(const elementPtrav& a, const elementPtrav& b, const char* quoi, int station) {
  ASSERT_EQ(a.nbSegments(), b.nbSegments()) << quoi << " station " << station;
  for (int k = 0; k < a.nbSegments(); ++k) {
    const segment2d &s = a.segmentAt(k), &t = b.segmentAt(k);
    EXPECT_TRUE(s.x1 == t.x1 && s.y1 == t.y1 && s.x2 == t.x2 && s.y2 == t.y2 && s.kind == t.kind)
        << quoi << " station " << station << " segment " << k;
  }
}

// The road's sections at one station built on a terrain section.
struct RouteEntiere {
  std::unique_ptr<elementPtrav> couches[4];
  double remblai = 0.0, deblai = 0.0;
};

// 300 m along x by 300 m across, 4,000 random points of a rolling ground around 100; a straight
// alignment along y = 0 from 0 to 200, stations every 20 m; a project line rising from 60 to 300:
// 40 m of cut at the start (its slope meets the ground 108 m out), a low fill at 40, then fills
// whose slopes meet the ground 85 and 149 m out, and from 100 on not at all within the model.
class CoupePartielle : public ::testing::Test {
 protected:
  void SetUp() override {
    modeles.supprimerTout();
    auto* m = new modeleTerrain(5000);
    std::mt19937 aleatoire(11);
    std::uniform_real_distribution<double> x(-50.0, 250.0), y(-150.0, 150.0);
    std::vector<PointTest>& points = pointsTerrain;
    for (int i = 0; i < 4000; ++i) {
      const double a = x(aleatoire), b = y(aleatoire);
      points.push_back({a, b, std::round((100.0 + 2.0 * std::sin(a / 17.0) + 1.5 * std::cos(b / 13.0)) * 1000) / 1000});
    }
    for (const double a : {-50.0, 250.0})
      for (const double b : {-150.0, 150.0}) points.push_back({a, b, 100.0});
    trianguler(*m, points);
    modeles.ajouter(m);
    mnt = m;
    p.modifierTrace().ajouterElement(0, 0, 200, 0, 0);
    p.ajouterElevationTn(*mnt);
    p.modifierElevationProjet()->insererSegment(0, 60, 200, 300);
    for (int k = 0; k <= 10; ++k) p.modifierPointsCotes().ajouter(20.0 * k);
    etudeModifiable(p)->modifierParamsVoirie().Add(route);
    etudeModifiable(p)->modifierAffectations().affecter(0, identifiant(kIdModeleRoutes), identifiant(route.getId()));
    elementACalculer remblai, deblai;
    remblai.nom = "Remblai";
    remblai.idDessus = identifiant(kIdModeleRoutes);
    remblai.indexDessus = 2;
    remblai.idDessous = mnt->id();
    deblai.nom = "Deblai";
    deblai.idDessus = mnt->id();
    deblai.idDessous = identifiant(kIdModeleRoutes);
    deblai.indexDessous = 2;
    etudeModifiable(p)->modifierSurfaces().Add(remblai);
    etudeModifiable(p)->modifierSurfaces().Add(deblai);

    // The whole sections, one cutter for all stations as the computation has, and the road on each.
    decoupeurMnt decoupeur(mnt->tin());
    for (int i = 0; i < p.getPointsCotes().nombre(); ++i) {
      double pk = 0.0, z = 0.0;
      p.getPointsCotes().getDistance(i, &pk);
      AcGePoint3d P;
      double direction = 0.0;
      ASSERT_TRUE(p.getTrace().pointEtAngleAPk(pk, P, direction));
      auto* t = new elementPtrav(mnt->id(), 0, AcGePoint2d(P.x, P.y), pk, direction);
      t->couperMnt(decoupeur);
      entieres.emplace_back(t);
      ASSERT_TRUE(p.getElevationProjet()->calculerZ(pk, &z, true));
      identifiant idPrec(-1), idSuiv(-1);
      double pkPrec = 0.0, pkSuiv = 0.0;
      ASSERT_TRUE(etude(p).getAffectations().getEncadrement(pk, &idPrec, &pkPrec, &idSuiv, &pkSuiv));
      paramsPtravRoute r;
      r.interpoler(pk, route, pkPrec, route, pkSuiv);
      elementPtrav* c[4] = {};
      ASSERT_EQ(construireProfilRoute(r, z, *t, &c[0], &c[1], &c[2], &c[3], p.getId(), messagesEntieres), 1);
      RouteEntiere& route_i = routes.emplace_back();
      for (int k = 0; k < 4; ++k) route_i.couches[k].reset(c[k]);
      double dessous = 0.0;
      c[2]->surfacesAvec(*t, &route_i.remblai, &dessous);
      t->surfacesAvec(*c[2], &route_i.deblai, &dessous);
    }
  }

  listeModelesTerrain modeles;
  std::vector<PointTest> pointsTerrain;
  const modeleTerrain* mnt = nullptr;
  profilTravail p{"Route", PROFIL_ROUTES};
  paramsPtravRoute route;
  std::vector<std::unique_ptr<elementPtrav>> entieres;
  std::vector<RouteEntiere> routes;
  messagesCalculRecueillis messagesEntieres;
};

TEST_F(CoupePartielle, TheProjectAndItsAreasAreThoseOfTheWholeSections) {
  messagesCalculRecueillis m;
  const int32_t compteur = identifiants::compteur();
  const std::unique_ptr<ensemblePtravCalcules> calcule = calculerVoirie(p, modeles, m);
  ASSERT_NE(calcule, nullptr);
  ensemblePtravCalcules& ens = *calcule;
  // The identifiers of the road's sections are those one build a station gives: the eleven
  // terrain sections drew theirs first, then each station its road set and its sections.
  identifiants::setCompteur(compteur + 11);
  for (int i = 0; i < 11; ++i) {
    identifiant idPrec(-1), idSuiv(-1);
    double pkPrec = 0.0, pkSuiv = 0.0;
    ASSERT_TRUE(etude(p).getAffectations().getEncadrement(20.0 * i, &idPrec, &pkPrec, &idSuiv, &pkSuiv));
    paramsPtravRoute r;
    r.interpoler(20.0 * i, route, pkPrec, route, pkSuiv);
    double z = 0.0;
    ASSERT_TRUE(p.getElevationProjet()->calculerZ(20.0 * i, &z, true));
    elementPtrav* c[4] = {};
    ASSERT_EQ(construireProfilRoute(r, z, *entieres[i], &c[0], &c[1], &c[2], &c[3], p.getId(), aucunMessage()), 1);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(ens.getElementAt(1 + k, i)->id, c[k]->id) << i << " " << k;
      delete c[k];
    }
  }
  ASSERT_EQ(ens.nbListes(), 5);
  ASSERT_EQ(ens.nbProfils(), 11);
  bool loin = false, jamais = false;
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    for (int c = 0; c < 4; ++c) memesSegments(*ens.getElementAt(1 + c, i), *routes[i].couches[c], "couche", i);
    EXPECT_EQ(ens.surfaces[i][0].surface, routes[i].remblai);
    EXPECT_EQ(ens.surfaces[i][1].surface, routes[i].deblai);
    // The terrain cut is the whole one's middle run of segments, shorter, unless the road reached
    // a border of the model.
    const elementPtrav &t = *ens.getElementAt(0, i), &entiere = *entieres[i];
    const elementPtrav& fini = *routes[i].couches[2];
    const double portee = std::max(-fini.xDebut(), fini.xFin());
    // Slopes meeting the ground 80 m out and more; fills whose slopes never meet it within the
    // model (the finished surface stops at the shoulders), the terrain then cut to the border to
    // know it; a low fill, whose terrain stays short.
    loin = loin || portee > 80.0;
    jamais = jamais || (portee < 6.0 && t.nbSegments() == entiere.nbSegments());
    if (portee > 6.0 && portee < 40.0) {
      EXPECT_LT(t.nbSegments(), entiere.nbSegments() / 2);
    }
    int debut = 0;
    while (debut < entiere.nbSegments() && entiere.segmentAt(debut).x1 != t.xDebut()) ++debut;
    ASSERT_LE(debut + t.nbSegments(), entiere.nbSegments());
    for (int k = 0; k < t.nbSegments(); ++k)
      EXPECT_TRUE(t.segmentAt(k).x1 == entiere.segmentAt(debut + k).x1 &&
                  t.segmentAt(k).y2 == entiere.segmentAt(debut + k).y2);
    EXPECT_LT(t.xDebut(), fini.xDebut());
    EXPECT_GT(t.xFin(), fini.xFin());
  }
  EXPECT_TRUE(loin);
  EXPECT_TRUE(jamais);
  // The messages of the builder said once a station, however many times it was built.
  std::vector<std::string> dits;
  for (const std::string& texte : m.textes)
    if (texte.rfind("\r", 0) != 0 && texte.rfind("\nCalculs des", 0) != 0 && texte != "\n") dits.push_back(texte);
  EXPECT_EQ(dits, messagesEntieres.textes);
  EXPECT_FALSE(dits.empty());
  // The limits shown are those of the whole sections, where they meet the model's border.
  double g = 0, d = 0, ge = 1e36, de = -1e36;
  ens.limites(0, &g, &d);
  for (const auto& e : entieres) {
    ge = std::min(ge, e->xDebut());
    de = std::max(de, e->xFin());
  }
  EXPECT_NEAR(g, ge, 1e-9);
  EXPECT_NEAR(d, de, 1e-9);
}

// A second ground line (the same points half a metre lower, so the same triangles in plan) is
// cut as far as the road reaches on either side, or whole where the road reaches the border.
TEST_F(CoupePartielle, ASecondGroundLineIsCutAsFarAsTheRoad) {
  auto* bas = new modeleTerrain(5000);
  std::vector<PointTest> points = pointsTerrain;
  for (PointTest& q : points) q.z -= 0.5;
  trianguler(*bas, points);
  modeles.ajouter(bas);
  p.ajouterElevationTn(*bas);
  const std::unique_ptr<ensemblePtravCalcules> calcule = calculerVoirie(p, modeles, aucunMessage());
  ASSERT_NE(calcule, nullptr);
  const ensemblePtravCalcules& ens = *calcule;
  ASSERT_EQ(ens.nbListes(), 6);
  bool loin = false;
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    double portee = 0.0;
    for (const auto& couche : routes[i].couches)
      if (couche->nbSegments() > 0) portee = std::max({portee, -couche->xDebut(), couche->xFin()});
    loin = loin || portee > 80.0;
    const elementPtrav& second = *ens.getElementAt(1, i);
    EXPECT_TRUE(second.xDebut() <= -portee || second.xDebut() == entieres[i]->xDebut()) << second.xDebut();
    EXPECT_TRUE(second.xFin() >= portee || second.xFin() == entieres[i]->xFin()) << second.xFin();
  }
  EXPECT_TRUE(loin);
}

// The same on a standard profile: a crowned 12 m platform type joined to the ground (end
// treatment 2), raised to the project line at every station.
TEST_F(CoupePartielle, ATypeJoinedToTheGroundIsThatOfTheWholeSections) {
  tableModelesPtravType types;
  const auto [modele, type] = typePlateForme(types, {segment2d(-6, -0.12, 0, 0, 2), segment2d(0, 0, 6, -0.12, 2)}, 2);
  profilTravail q("Standard", PROFIL_STANDARD);
  q.modifierTrace().ajouterElement(0, 0, 200, 0, 0);
  q.ajouterElevationTn(*mnt);
  q.modifierElevationProjet()->insererSegment(0, 60, 200, 300);
  for (int k = 0; k <= 10; ++k) q.modifierPointsCotes().ajouter(20.0 * k);
  etudeModifiable(q)->modifierAffectations().affecter(0, modele->id, type->id);
  etudeModifiable(q)->modifierSurfaces().Copy(etude(p).getSurfaces());
  etudeModifiable(q)->modifierSurfaces()[0].idDessus = modele->id;
  etudeModifiable(q)->modifierSurfaces()[0].indexDessus = 0;
  etudeModifiable(q)->modifierSurfaces()[1].idDessous = modele->id;
  etudeModifiable(q)->modifierSurfaces()[1].indexDessous = 0;
  messagesCalculRecueillis m, attendus;
  const std::unique_ptr<ensemblePtravCalcules> calcule = calculerSelonTypes(q, modeles, types, m);
  ASSERT_NE(calcule, nullptr);
  const ensemblePtravCalcules& ens = *calcule;
  ASSERT_EQ(ens.nbListes(), 2);
  double plusLoin = 0.0;
  bool courte = false;  // some terrain section left shorter than the whole one
  for (int i = 0; i < 11; ++i) {
    courte = courte || ens.getElementAt(0, i)->nbSegments() < entieres[i]->nbSegments();
    double z = 0.0;
    ASSERT_TRUE(q.getElevationProjet()->calculerZ(20.0 * i, &z, true));
    elementPtrav e(modele->id, 0);
    e.interpolerFormes(*type, *type, 1.0, 0, 0);
    e.translater(0.0, z);
    e.traiterExtremites(*entieres[i], *type, 0, attendus);
    memesSegments(*ens.getElementAt(1, i), e, "type", i);
    double remblai = 0.0, deblai = 0.0, autre = 0.0;
    e.surfacesAvec(*entieres[i], &remblai, &autre);
    entieres[i]->surfacesAvec(e, &deblai, &autre);
    EXPECT_EQ(ens.surfaces[i][0].surface, remblai) << i;
    EXPECT_EQ(ens.surfaces[i][1].surface, deblai) << i;
    plusLoin = std::max({plusLoin, -e.xDebut(), e.xFin()});
  }
  EXPECT_GT(plusLoin, 80.0);
  EXPECT_TRUE(courte);
  std::vector<std::string> dits;
  for (const std::string& texte : m.textes)
    if (texte.rfind("\r", 0) != 0 && texte.rfind("\nCalculs des", 0) != 0 && texte != "\n") dits.push_back(texte);
  EXPECT_EQ(dits, attendus.textes);
}

// Framed at a half width within the road's reach, beyond it, and at the reach offered: the
// terrain sections are the whole ones trimmed; the stations whose road the sheets cut are counted.
TEST_F(CoupePartielle, FramingGivesTheWholeSectionsTrimmed) {
  double offerte = 0.0;
  for (const double demi : {12.0, 60.0, 140.0, 0.0}) {
    SCOPED_TRACE(demi);
    const std::unique_ptr<ensemblePtravCalcules> calcule = calculerVoirie(p, modeles, aucunMessage());
    ASSERT_NE(calcule, nullptr);
    ensemblePtravCalcules& ens = *calcule;
    ASSERT_TRUE(ens.demiLargeurParDefaut(p, &offerte));
    const double h = demi > 0.0 ? demi : offerte;
    int coupees = 0;
    for (const RouteEntiere& r : routes)
      coupees += r.couches[2]->xDebut() < -h - kTolerancePtrav || r.couches[2]->xFin() > h + kTolerancePtrav ||
                 r.couches[0]->xDebut() < -h - kTolerancePtrav || r.couches[0]->xFin() > h + kTolerancePtrav;
    EXPECT_EQ(ens.stationsAuDela(h, p), coupees);
    ens.ajusterSections(h, p);
    EXPECT_EQ(ens.coupesEnCours, nullptr);
    for (int i = 0; i < 11; ++i) {
      listePtrav attendue("T", mnt->id(), 0);
      auto* e = new elementPtrav(mnt->id(), 0);
      e->segments.Copy(entieres[i]->segments);
      attendue.ajouter(e);
      attendue.ajuster(h);
      memesSegments(*ens.getElementAt(0, i), *e, "terrain", i);
      EXPECT_TRUE(ens.getElementAt(0, i)->portee.entiere());
    }
  }
  EXPECT_GT(offerte, 140.0);  // the farthest slope, near the model's border
}

// Every reading of a section cut part of its way checks what it depends on: a table of readings
// of a section whole within (-10, 10) and whether each raises the alert.
TEST(PorteeSection, ReadingsBeyondTheCutRaiseTheAlert) {
  elementPtrav t(identifiant(1), 0);
  t.segments.Add(segment2d(-10, 100, 0, 101, 3));
  t.segments.Add(segment2d(0, 101, 10, 100, 3));
  bool alerte = false;
  t.portee.gauche = 10;
  t.portee.droite = 10;
  t.portee.alerte = &alerte;
  AcGePoint2d h;
  const struct {
    const char* cas;
    std::function<void()> lecture;
    bool alerte;
  } cas[] = {
      {"altitude within", [&] { double z; t.coteEnX(5, &z); }, false},
      {"altitude within the margin of the cut", [&] { double z; t.coteEnX(9.9995, &z); }, true},
      {"ray meeting the section within", [&] { intersectionRayon({2, 110}, {3, 90}, t, h, false); }, false},
      {"ray from beyond the cut", [&] { intersectionRayon({12, 110}, {11, 90}, t, h, false); }, true},
      {"ray rising away, no hit, end prolonged", [&] { intersectionRayon({5, 101}, {6, 102}, t, h, false); }, true},
      {"the same leftwards", [&] { intersectionRayon({-5, 101}, {-6, 102}, t, h, true); }, true},
      {"no hit, nothing taken beyond 4", [&] { intersectionRayon({5, 101}, {6, 102}, t, h, false, 4); }, false},
      {"no hit, taken as far as the cut", [&] { intersectionRayon({5, 101}, {6, 102}, t, h, false, 5); }, true},
      {"vertical ray without prolongation", [&] { intersectionRayon({5, 110}, {5, 120}, t, h, true); }, false},
      {"copy within", [&] { elementPtrav c(identifiant(2), 0); copierEntre(c, t, -5, 5); }, false},
      {"copy past the left", [&] { elementPtrav c(identifiant(2), 0); copierEntre(c, t, -20, 5); }, true},
      {"working copy read beyond",
       [&] {
         elementPtrav c(identifiant(2), 0);
         copierEntre(c, t, t.xDebut(), t.xFin(), true);
         double z;
         c.coteEnX(-11, &z);
       },
       true},
  };
  for (const auto& c : cas) {
    alerte = false;
    c.lecture();
    EXPECT_EQ(alerte, c.alerte) << c.cas;
  }
  // A section cut whole raises nothing, wherever it is read.
  t.portee = porteeSection{};
  t.portee.alerte = &alerte;
  alerte = false;
  double z;
  t.coteEnX(50, &z);
  intersectionRayon({5, 101}, {6, 102}, t, h, false);
  EXPECT_FALSE(alerte);
}

}  // namespace

namespace {

// Stations whose project the sheets cut at a half width of 20, one station a row, its project
// reaching out on one side or both (by hand: cut when it starts left of -20 or ends right of 20
// by more than the tolerance). A profile without a ground line: every list is a project's.
TEST(StationsAuDela, EitherSideOfTheAxisCounts) {
  const double t = kTolerancePtrav / 2;
  struct Cas {
    double debut, fin;
    int coupees;
  } cas[] = {{-30, 10, 1}, {-10, 30, 1}, {-30, 30, 1}, {-10, 10, 0}, {-20 - t, 20 + t, 0}};
  const profilTravail p("Standard", PROFIL_STANDARD);
  for (const Cas& c : cas) {
    ensemblePtravCalcules ens;
    const identifiant projet(7);
    ens.ajouterListe("Projet", projet, 0);
    auto* e = new elementPtrav(projet, 0);
    e->segments.Add(segment2d(c.debut, 0, 0, 1, 2));
    e->segments.Add(segment2d(0, 1, c.fin, 0, 2));
    ens.getListe(0)->ajouter(e);
    EXPECT_EQ(ens.stationsAuDela(20.0, p), c.coupees) << c.debut << " .. " << c.fin;
  }
}

}  // namespace
