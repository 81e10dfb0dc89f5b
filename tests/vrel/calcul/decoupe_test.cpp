// Cutting a terrain model along paths: the status and points of straight and arc elements, the
// streams and their records, failures that leave the streams in step, and cutters that share one
// model without meeting.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "Terrain/calcul/traceurVecteurs.h"
#include "outils_mnt.h"
#include "outils_modeles.h"

namespace {

class Decoupe : public ::testing::Test {
 protected:
  void SetUp() override {
    m.modifierTin().definirEnvironnement(&environnementTest());
    environnementTest().sortie.clear();
    // Two triangles on the plane z = x + 2y, their diagonal from (10, 0) to (0, 10).
    trianguler(m, {{0, 0, 0}, {10, 0, 10}, {0, 10, 20}, {11, 10, 31}});
    ASSERT_EQ(m.tin().nbTriangles(), 2);
    ASSERT_EQ(d.ouvrirFlux(), 1);
  }
  void TearDown() override { d.fermerFlux(); }

  static elementChemin droite(double x1, double y1, double x2, double y2) {
    elementChemin e{};
    const ads_point a = {x1, y1, 0}, b = {x2, y2, 0};
    elementDepuisBulge(&e, 0.0, a, b);
    return e;
  }
  // The points of the stream, from its start.
  std::vector<Coupe> points() {
    std::vector<pointCoupe> p(static_cast<size_t>(d.fluxPoints->taille()) / sizeof(pointCoupe));
    d.fluxPoints->positionner(0);
    d.fluxPoints->lire(p.data(), d.fluxPoints->taille());
    return aligner(p.data(), static_cast<int>(p.size()));
  }
  // What the model reported since the last call.
  static std::string sortie() {
    std::string s;
    s.swap(environnementTest().sortie);
    return s;
  }
  std::vector<elementChemin> elements() {
    std::vector<elementChemin> e(static_cast<size_t>(d.fluxElements->taille()) / sizeof(elementChemin));
    d.fluxElements->positionner(0);
    d.fluxElements->lire(e.data(), d.fluxElements->taille());
    return e;
  }

  modeleTerrain m{kCapaciteModele};
  decoupeurMnt d{m.tin()};
};

struct CasDroite {
  const char* nom;
  double x1, y1, x2, y2, pas;
  int statut;
  std::vector<std::array<double, 2>> attendus;  // x, y of the points in order
};

TEST_F(Decoupe, StraightElements) {
  const CasDroite cas[] = {
      {"inside one triangle", 1, 1, 3, 2, 1e6, kCoupeDebut | kCoupeFin, {{1, 1}, {3, 2}}},
      {"across the diagonal", 2, 5, 8, 5, 1e6, kCoupeDebut | kCoupeFin, {{2, 5}, {5, 5}, {8, 5}}},
      {"entering from outside", -4, 2, 3, 2, 1e6, kCoupeFin, {{0, 2}, {3, 2}}},
      // The border as first crossing from inside a triangle is a stop on the border; reached
      // later, or from outside, it just ends the cut.
      {"leaving through the border", 2, 2, 2, -5, 1e6, kCoupeArret, {{2, 2}, {2, 0}}},
      {"leaving through the border further on", 5, 4, 25, 4, 1e6, kCoupeDebut, {{5, 4}, {6, 4}, {10.4, 4}}},
      {"both ends off the model", -5, 5, 25, 5, 1e6, 0, {{0, 5}, {5, 5}, {10.5, 5}}},
      {"ending on a vertex", 8, 1, 10, 0, 1e6, kCoupeDebut | kCoupeFin, {{8, 1}, {10, 0}}},
      // Steps of 2 along the chord in space (z = x + 2y rises 1 for 1 along x), the last one
      // strictly before the crossing of the diagonal at x = 6.
      {"points every step before each crossing", 1, 4, 8, 4, 2.0, kCoupeDebut | kCoupeFin,
       {{1, 4},
        {1 + 10 / std::sqrt(50.0), 4},
        {1 + 20 / std::sqrt(50.0), 4},
        {1 + 30 / std::sqrt(50.0), 4},
        {6, 4},
        {6 + std::sqrt(2.0), 4},
        {8, 4}}},
      {"off the model", 20, 20, 30, 20, 1e6, kCoupeHors, {}},
  };
  for (const CasDroite& c : cas) {
    ASSERT_EQ(d.ouvrirFlux(), 1);
    elementChemin e = droite(c.x1, c.y1, c.x2, c.y2);
    // Bytes past a straight element's end points play no part.
    std::memset(e.droite.libre, 0xA5, sizeof e.droite.libre);
    EXPECT_EQ(d.couperElement(&e, c.pas), c.statut) << c.nom;
    const std::vector<Coupe> p = points();
    ASSERT_EQ(p.size(), c.attendus.size()) << c.nom;
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_NEAR(p[i].x, c.attendus[i][0], 1e-9) << c.nom << " point " << i;
      EXPECT_NEAR(p[i].y, c.attendus[i][1], 1e-9) << c.nom << " point " << i;
      EXPECT_NEAR(p[i].z, p[i].x + 2 * p[i].y, 1e-9) << c.nom << " point " << i;
      EXPECT_EQ(p[i].tag, 1) << c.nom;
    }
    const std::vector<elementChemin> stockes = elements();
    ASSERT_EQ(stockes.size(), c.statut == kCoupeHors ? 0u : 1u) << c.nom;
    if (!stockes.empty()) {
      EXPECT_EQ(stockes[0].nbPoints, static_cast<int16_t>(p.size())) << c.nom;
    }
  }
}

TEST_F(Decoupe, TagsAndCountsOfSuccessiveElements) {
  const int tags[] = {1, 16, 32, 47};
  for (int i = 0; i < 4; ++i) {
    elementChemin e = droite(1, 1 + i, 8, 1 + i);
    d.couperElement(&e, 1e6);
  }
  const std::vector<Coupe> p = points();
  const std::vector<elementChemin> e = elements();
  ASSERT_EQ(e.size(), 4u);
  size_t premier = 0;
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < e[i].nbPoints; ++k) EXPECT_EQ(p[premier + k].tag, tags[i]);
    premier += e[i].nbPoints;
  }
  EXPECT_EQ(premier, p.size());
}

// The crosses at the cut points go to the vector display the cutter is given: four vectors of
// 0.25 from each point to its diagonal corners, in green; the model's reports get none.
TEST_F(Decoupe, CrossesGoToTheCuttersDisplay) {
  struct Traceur : traceurVecteurs {
    std::vector<std::array<double, 6>> vecteurs;
    std::vector<int> couleurs;
    bool tracer(const double* a, const double* b, int couleur, int) override {
      vecteurs.push_back({a[0], a[1], a[2], b[0], b[1], b[2]});
      couleurs.push_back(couleur);
      return true;
    }
  } traceur;
  sortie();
  decoupeurMnt avec(m.tin(), traceur);
  ASSERT_EQ(avec.ouvrirFlux(), 1);
  elementChemin e = droite(2, 5, 8, 5);
  ASSERT_EQ(avec.couperElement(&e, 1e6), kCoupeDebut | kCoupeFin);
  const std::array<double, 2> croisements[] = {{2, 5}, {5, 5}, {8, 5}};
  ASSERT_EQ(traceur.vecteurs.size(), 4 * std::size(croisements));
  for (size_t i = 0; i < traceur.vecteurs.size(); ++i) {
    const auto& v = traceur.vecteurs[i];
    EXPECT_EQ(v[0], croisements[i / 4][0]) << i;
    EXPECT_EQ(v[1], croisements[i / 4][1]) << i;
    EXPECT_EQ(std::fabs(v[3] - v[0]), 0.25) << i;
    EXPECT_EQ(std::fabs(v[4] - v[1]), 0.25) << i;
    EXPECT_EQ(v[5], v[2]) << i;
    EXPECT_EQ(traceur.couleurs[i], 3) << i;
  }
  avec.fermerFlux();
  EXPECT_EQ(sortie(), "");
}

// A point or an element that cannot be stored leaves the element out with its points: the
// streams stay in step, and what was stored before stays.
TEST_F(Decoupe, RecordsThatCannotBeStoredLeaveTheStreamsInStep) {
  elementChemin e = droite(2, 5, 8, 5);
  ASSERT_EQ(d.couperElement(&e, 1e6), kCoupeDebut | kCoupeFin);
  environnementTest().sortie.clear();

  d.fluxPoints->limite = d.fluxPoints->taille() + 2 * static_cast<int>(sizeof(pointCoupe));
  elementChemin f = droite(1, 1, 8, 1.5);
  EXPECT_EQ(d.couperElement(&f, 0.5), kCoupeErreur);
  EXPECT_NE(sortie().find("mémoire insuffisante"), std::string::npos);
  d.fluxPoints->limite = INT_MAX;

  d.fluxElements->limite = d.fluxElements->taille();
  EXPECT_EQ(d.couperElement(&f, 1e6), kCoupeErreur);
  d.fluxElements->limite = INT_MAX;

  // More points than an element's 16-bit count holds.
  elementChemin g = droite(0.5, 0.5, 9, 0.5);
  EXPECT_EQ(d.couperElement(&g, 2e-4), kCoupeErreur);
  EXPECT_NE(sortie().find("plus de 32767 points"), std::string::npos);

  const std::vector<elementChemin> stockes = elements();
  ASSERT_EQ(stockes.size(), 1u);
  EXPECT_EQ(points().size(), static_cast<size_t>(stockes[0].nbPoints));

  // Tags beyond 16 bits: the element that would need one is refused, not wrapped.
  int refuses = 0, stockesAvant = static_cast<int>(stockes.size());
  for (int i = 0; i < 2200; ++i) {
    elementChemin h = droite(1, 1, 2, 1);
    if (d.couperElement(&h, 1e6) == kCoupeErreur) ++refuses;
  }
  const std::vector<Coupe> p = points();
  for (const Coupe& q : p) EXPECT_GT(q.tag, 0);
  EXPECT_EQ(static_cast<int>(elements().size()) + refuses, stockesAvant + 2200);
  EXPECT_GT(refuses, 0);
}

TEST_F(Decoupe, ArcsFollowTheirCircleAndNegativeBulgesAreReversed) {
  // Half circles of radius 4 around (5, 5) from (1, 5) to (9, 5): bulge 1 runs below the centre
  // (counter-clockwise from 180 degrees), bulge -1 above.
  const ads_point a = {1, 5, 0}, b = {9, 5, 0};
  for (double bulge : {1.0, -1.0}) {
    ASSERT_EQ(d.ouvrirFlux(), 1);
    elementChemin e{};
    elementDepuisBulge(&e, bulge, a, b);
    ASSERT_EQ(e.type, kElementArc);
    EXPECT_NEAR(e.arc.rayon, 4.0, 1e-12);
    EXPECT_EQ(d.couperElement(&e, 0.5), kCoupeDebut | kCoupeFin) << bulge;
    d.inverserArcsNegatifs();
    const std::vector<Coupe> p = points();
    ASSERT_GT(p.size(), 10u);
    EXPECT_NEAR(p.front().x, 1.0, 1e-9) << bulge;
    EXPECT_NEAR(p.back().x, 9.0, 1e-9) << bulge;
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_NEAR(std::hypot(p[i].x - 5, p[i].y - 5), 4.0, 1e-9) << bulge << " point " << i;
      EXPECT_NEAR(p[i].z, p[i].x + 2 * p[i].y, 1e-9) << bulge << " point " << i;
      // Below or above the centre as the bulge says, and in order from the path's start.
      EXPECT_LE(bulge * (p[i].y - 5), 1e-9) << bulge << " point " << i;
      if (i > 0) {
        EXPECT_GE(p[i].x, p[i - 1].x - 1e-9) << bulge << " point " << i;
      }
    }
    // The crossing of the diagonal x + y = 10 is among the points.
    bool diagonale = false;
    for (const Coupe& q : p) diagonale = diagonale || std::fabs(q.x + q.y - 10) < 1e-9;
    EXPECT_TRUE(diagonale) << bulge;
  }
}

// Cutters keep their streams and walks to themselves: two cutters over one model, cutting the
// same paths turn about, each end with the streams of a single cutter that cut them alone.
TEST_F(Decoupe, CuttersOverOneModelDoNotMeet) {
  modeleTerrain reel(kCapaciteModele);
  chargerFichierPoints(reel.modifierTin(), (std::string(ZR_TEST_DATA) + "/terrain/tb_rand_10k.xyz").c_str(), 0);
  reel.modifierTin().trianguler();
  const modeleTerrain& modele = reel;
  std::mt19937 hasard(11);
  std::uniform_real_distribution<double> x(modele.tin().xmin() - 50, modele.tin().xmax() + 50), y(modele.tin().ymin() - 50, modele.tin().ymax() + 50),
      u(0.0, 1.0);
  // Lines and arcs of both turns, some entering the model from outside, half with points added.
  std::vector<std::pair<elementChemin, double>> chemins;
  const double pas = std::hypot(modele.tin().xmax() - modele.tin().xmin(), modele.tin().ymax() - modele.tin().ymin()) / 200;
  for (int i = 0; i < 40; ++i) {
    const ads_point a = {x(hasard), y(hasard), 0}, b = {x(hasard), y(hasard), 0};
    elementChemin e{};
    elementDepuisBulge(&e, i % 3 == 0 ? 0.0 : (i % 3 == 1 ? 0.6 : -0.6), a, b);
    chemins.emplace_back(e, u(hasard) < 0.5 ? 1e6 : pas);
  }
  auto octets = [](fluxMemoire& f) {
    std::vector<char> v(static_cast<size_t>(f.taille()));
    f.positionner(0);
    f.lire(v.data(), f.taille());
    return v;
  };
  decoupeurMnt seul(modele.tin()), premier(modele.tin()), second(modele.tin());
  for (decoupeurMnt* c : {&seul, &premier, &second}) ASSERT_EQ(c->ouvrirFlux(), 1);
  std::vector<int> statuts;
  for (auto [e, p] : chemins) statuts.push_back(seul.couperElement(&e, p));
  for (size_t i = 0; i < chemins.size(); ++i) {
    for (decoupeurMnt* c : {&premier, &second}) {
      elementChemin e = chemins[i].first;
      EXPECT_EQ(c->couperElement(&e, chemins[i].second), statuts[i]) << i;
    }
  }
  seul.inverserArcsNegatifs();
  ASSERT_GT(seul.fluxPoints->taille(), 1000 * static_cast<int>(sizeof(pointCoupe)));
  for (decoupeurMnt* c : {&premier, &second}) {
    c->inverserArcsNegatifs();
    EXPECT_EQ(octets(*c->fluxElements), octets(*seul.fluxElements));
    EXPECT_EQ(octets(*c->fluxPoints), octets(*seul.fluxPoints));
  }
}

}  // namespace
