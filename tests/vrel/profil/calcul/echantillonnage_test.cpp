// Ground lines sampled along the plan alignment: on a plane every vertex of the line lies on the
// plane at its station, stations only grow (arcs of either turn, clothoids, closed alignments,
// alignments crossing themselves), collinear pieces merge; an alignment leaving the model, a
// line whose model is gone, an empty alignment leave the line empty with their messages; the
// boundary test of alignments running along the border of a concave model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"
#include "Profil/calcul/profilTravail.h"
#include "Profil/calcul/echantillonnageTn.h"
#include "suiviCalcul.h"

namespace {

double plan(double x, double y) { return 100.0 + 0.01 * x + 0.002 * y; }
double ondule(double x, double y) { return 100.0 + 0.5 * std::sin(x / 7.0) + 0.3 * std::cos(y / 5.0); }

// A model over [-50, 150] x [-50, 50]: a grid of 10 whose rows are uneven, so that alignments
// cross edges between vertices and run along some of them.
void modele(modeleTerrain& m, double (*altitude)(double, double)) {
  std::vector<PointTest> points;
  for (int i = 0; i <= 20; ++i)
    for (double y : {-50.0, -37.0, -24.0, -11.0, 2.5, 16.0, 29.0, 42.0, 50.0}) {
      const double x = -50.0 + 10.0 * i;
      points.push_back({x, y, altitude(x, y)});
    }
  trianguler(m, points);
}
void modelePlan(modeleTerrain& m) { modele(m, plan); }

// The vertices of a ground line: (station, altitude).
std::vector<std::pair<double, double>> sommets(const axeElevation& ligne) {
  std::vector<std::pair<double, double>> v;
  for (int i = 0; i < ligne.nbElements(); ++i) {
    const elementAxeElevation& e = *ligne.getElement(i);
    if (i == 0) v.emplace_back(e.getXDebut(), e.getZDebut());
    v.emplace_back(e.getXFin(), e.getZFin());
  }
  return v;
}

class Echantillonnage : public ::testing::Test {
 protected:
  void SetUp() override {
    modelePlan(mnt);
    profil.ajouterElevationTn(mnt);
  }
  // Samples line 0 and checks what every ground line must hold: stations growing from 0 to the
  // length, each vertex at the model's altitude of the alignment's point at its station (within
  // `tolerance`: a clothoid is cut along its polyline, within 0.001 of the curve).
  void verifier(double tolerance = 1e-9) {
    ASSERT_EQ(calculerTn(profil, 0, mnt, messages), 1);
    const axeElevation& ligne = *profil.getElevationTn(0);
    const auto v = sommets(ligne);
    ASSERT_GE(v.size(), 2u);
    EXPECT_NEAR(v.front().first, 0.0, 1e-9);
    EXPECT_NEAR(v.back().first, profil.longueur(), 1e-6);
    for (size_t i = 1; i < v.size(); ++i) EXPECT_GT(v[i].first, v[i - 1].first) << i;
    for (const auto& [s, z] : v) {
      AcGePoint3d P;
      ASSERT_TRUE(profil.getTrace().pointAPk(s, P)) << s;
      double p[3] = {P.x, P.y, 0.0};
      ASSERT_TRUE(mnt.modifierTin().calculerAltitude(p)) << s;
      EXPECT_NEAR(z, p[2], tolerance) << s;
    }
    EXPECT_TRUE(messages.textes.empty());
  }

  modeleTerrain mnt{kCapaciteModele};
  profilTravail profil{"P", PROFIL_STANDARD};
  messagesCalculRecueillis messages;
};

TEST_F(Echantillonnage, AStraightAcrossAPlaneIsOnePiece) {
  profil.modifierTrace().ajouterElement(0, 0, 100, 0, 0);
  verifier();
  const axeElevation& ligne = *profil.getElevationTn(0);
  ASSERT_EQ(ligne.nbElements(), 1);
  EXPECT_NEAR(ligne.getElement(0)->getZDebut(), 100.0, 1e-9);
  EXPECT_NEAR(ligne.getElement(0)->getZFin(), 101.0, 1e-9);
  double z = 0;
  ASSERT_TRUE(ligne.calculerZ(50, &z, false));
  EXPECT_NEAR(z, 100.5, 1e-9);
  EXPECT_EQ(ligne.getNom(), mnt.nom());
  EXPECT_EQ(ligne.getIdentifiant(), mnt.id());
}

TEST_F(Echantillonnage, ArcsOfBothTurnsAndClothoids) {
  modele(mnt, ondule);
  profil.modifierTrace().ajouterElement(-20, -10, 20, -10, 0);
  profil.modifierTrace().ajouterElement(20, -10, 40, 10, 0.4142135623730951);   // left quarter arc
  profil.modifierTrace().ajouterElement(40, 10, 60, 30, -0.4142135623730951);   // right quarter arc
  clothoide k;
  k.setAbscissesEtParametre(0, 30, 40);
  k.placerEnAbscisse(0, AcGePoint2d(80, 30), 0.0);
  elementAxePlan e;
  e.definirClothoide(k, 1);
  ASSERT_EQ(profil.modifierTrace().ajouterElement(60, 30, 80, 30, 0), 1);
  ASSERT_EQ(profil.modifierTrace().raccorderElement(e), 1);
  verifier(1e-4);
  // The same alignment run backwards gives the same ground line seen from the other end.
  const auto aller = sommets(*profil.getElevationTn(0));
  profil.inverserAxe();
  verifier(1e-4);
  const auto retour = sommets(*profil.getElevationTn(0));
  EXPECT_NEAR(retour.front().second, aller.back().second, 1e-9);
  EXPECT_NEAR(retour.back().second, aller.front().second, 1e-9);
}

TEST_F(Echantillonnage, ALongClothoidIsCutWhole) {
  // 9000 m from a straight start to radius 1000: over two thousand chords within 0.001.
  std::vector<PointTest> coins;
  for (double x : {-20000.0, 20000.0})
    for (double y : {-20000.0, 20000.0}) coins.push_back({x, y, plan(x, y)});
  trianguler(mnt, coins);
  clothoide k;
  k.setAbscissesEtParametre(0, 9000, 3000);
  k.placerEnAbscisse(0, AcGePoint2d(-4000, -4000), 0.5);
  elementAxePlan e;
  e.definirClothoide(k, 1);
  ASSERT_EQ(profil.modifierTrace().raccorderElement(e), 1);
  verifier(1e-4);
}

TEST_F(Echantillonnage, ClosedAndSelfCrossingAlignments) {
  modele(mnt, ondule);
  // A closed square: its closing point belongs to its end, not to station 0.
  profil.modifierTrace().ajouterElement(0, -20, 40, -20, 0);
  profil.modifierTrace().ajouterElement(40, -20, 40, 20, 0);
  profil.modifierTrace().ajouterElement(40, 20, 0, 20, 0);
  profil.modifierTrace().ajouterElement(0, 20, 0, -20, 0);
  ASSERT_TRUE(profil.getTrace().estFerme());
  verifier();
  // A line crossing the first one where an edge of the model crosses it too: the common point is
  // at the station of the element being cut, never back on the first one.
  profil.vider();
  profil.ajouterElevationTn(mnt);
  profil.modifierTrace().ajouterElement(-30, 2.5, 100, 2.5, 0);
  profil.modifierTrace().ajouterElement(100, 2.5, 100, 40, 0);
  profil.modifierTrace().ajouterElement(100, 40, 40, -30, 0);
  verifier();
  // The crossing of the row y = 2.5 by the third element is a vertex, at its own station.
  const double t = (40.0 - 2.5) / 70.0;
  const double station = 130.0 + 37.5 + t * std::hypot(60.0, 70.0);
  bool trouve = false;
  for (const auto& [s, z] : sommets(*profil.getElevationTn(0))) trouve = trouve || std::fabs(s - station) < 1e-6;
  EXPECT_TRUE(trouve) << station;
}

TEST_F(Echantillonnage, WhatLeavesTheLineEmpty) {
  // Leaving the model.
  profil.modifierTrace().ajouterElement(0, 0, 200, 0, 0);
  profil.modifierElevationTn(0)->ajouterSegment(0, 1, 10, 2);
  EXPECT_EQ(calculerTn(profil, 0, mnt, messages), 0);
  EXPECT_EQ(profil.getElevationTn(0)->nbElements(), 0);
  EXPECT_EQ(messages.textes, (std::vector<std::string>{"\nEchec, le tracé en plan n'est pas entièrement dans le modele TN"}));
  // An index out of range or no alignment: nothing changes, nothing said.
  messages.textes.clear();
  EXPECT_EQ(calculerTn(profil, 1, mnt, messages), 0);
  EXPECT_EQ(calculerTn(profil, -1, mnt, messages), 0);
  profil.modifierTrace().vider();
  profil.modifierElevationTn(0)->ajouterSegment(0, 1, 10, 2);
  EXPECT_EQ(calculerTn(profil, 0, mnt, messages), 0);
  EXPECT_EQ(profil.getElevationTn(0)->nbElements(), 1);
  EXPECT_TRUE(messages.textes.empty());
  // A line whose model is gone is left empty and the model named; never sampled on another one.
  profil.modifierTrace().ajouterElement(0, 0, 100, 0, 0);
  listeModelesTerrain autres;
  autres.supprimerTout();
  modeleTerrain* autre = new modeleTerrain(kCapaciteModele);
  modelePlan(*autre);
  autres.ajouter(autre);
  profil.modifierElevationTn(0)->setNom("Levé 2019");
  EXPECT_EQ(reechantillonnerTn(profil, 0, autres, messages), 0);
  EXPECT_EQ(profil.getElevationTn(0)->nbElements(), 0);
  EXPECT_EQ(messages.textes,
            (std::vector<std::string>{"\nLe MNT \"Levé 2019\" de la ligne TN n'existe plus : ligne laissée vide."}));
  // Its own model still there: sampled from it.
  autres.ajouter(new modeleTerrain(kCapaciteModele));
  autres.getModele(1)->definirId(mnt.id());
  modelePlan(*autres.getModele(1));
  EXPECT_EQ(reechantillonnerTn(profil, 0, autres, messages), 1);
  EXPECT_EQ(profil.getElevationTn(0)->nbElements(), 1);
}

TEST_F(Echantillonnage, AStopLeavesTheLineEmpty) {
  class stop : public suiviCalcul {
   public:
    bool interrompu() override { return true; }
  } suivi;
  profil.modifierTrace().ajouterElement(0, 0, 100, 0, 0);
  EXPECT_EQ(calculerTn(profil, 0, mnt, messages, &suivi), 0);
  EXPECT_EQ(profil.getElevationTn(0)->nbElements(), 0);
}

TEST_F(Echantillonnage, AlongTheBorderOfAConcaveModel) {
  // An L: the square [0, 20] x [0, 20] without its upper right quarter.
  modeleTerrain l{kCapaciteModele};
  trianguler(l, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {0, 10, 0}, {10, 10, 0}, {20, 10, 0}, {0, 20, 0}, {10, 20, 0}});
  // The hull's triangle over the notch goes.
  const double notch[3] = {14, 14, 0};
  const int t = l.modifierTin().localiserTriangle(notch);
  ASSERT_GE(t, 0);
  l.modifierTin().supprimerTriangle(t);
  ASSERT_EQ(l.tin().nbTriangles(), 6);
  struct Cas {
    double x1, y1, x2, y2;
    int attendu;
  };
  // Along the bottom border; across the notch between two border points; inside; outside.
  const Cas cas[] = {{0, 0, 20, 0, 1}, {20, 10, 10, 20, 0}, {2, 2, 8, 15, 1}, {5, 5, 15, 15, 0}};
  for (const Cas& c : cas) {
    profilTravail p("L", PROFIL_STANDARD);
    p.modifierTrace().ajouterElement(c.x1, c.y1, c.x2, c.y2, 0);
    EXPECT_EQ(traceDansMnt(p, l), c.attendu) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// A station's ground altitude is the model's height at the station's point, not the one read along
// the ground line, which is straight in distance between the points the cut gave: on an arc across
// one large triangle the cut gives the arc's fifths and its middle, and between them the line
// strays from the model by millimetres. The model: one triangle of the plane of `plan`. The arc: a
// quarter of radius 20 about (20, 10) from (20, -10) to (40, 10), after a straight from (0, -10).
// Reference: the plane's formula at the arc's points (centre + 20 (sin a, -cos a)).
TEST_F(Echantillonnage, AStationsGroundAltitudeIsTheModelsHeightThere) {
  listeModelesTerrain modeles;
  auto* grand = new modeleTerrain(kCapaciteModele);
  modeles.ajouter(grand);
  trianguler(*grand, {{-50, -50, plan(-50, -50)}, {150, -50, plan(150, -50)}, {0, 100, plan(0, 100)}});
  profilTravail p("Arc", PROFIL_STANDARD);
  p.ajouterElevationTn(*grand);
  p.modifierTrace().ajouterElement(0, -10, 20, -10, 0);
  p.modifierTrace().ajouterElement(20, -10, 40, 10, 0.4142135623730951);
  ASSERT_EQ(calculerTn(p, 0, *grand, messages), 1);
  const double quart = 10.0 * std::numbers::pi;
  // Angles from the arc's start (radians), or -1 on the straight at (distance, -10).
  const struct {
    double distance;
    double angle;
  } stations[] = {{10.0, -1},
                  {20.0 + quart / 3.0, std::numbers::pi / 6.0},
                  {20.0 + quart * 0.7, std::numbers::pi * 0.35},
                  {20.0 + quart, std::numbers::pi / 2.0}};
  double ecartLigne = 0.0;
  for (const auto& st : stations) {
    SCOPED_TRACE(st.distance);
    const double x = st.angle < 0 ? st.distance : 20.0 + 20.0 * std::sin(st.angle);
    const double y = st.angle < 0 ? -10.0 : 10.0 - 20.0 * std::cos(st.angle);
    double z = 0.0;
    ASSERT_TRUE(altitudeTn(p, 0, st.distance, &modeles, &z));
    EXPECT_NEAR(z, plan(x, y), 1e-9);
    // Without its model the line is read, as the station table did.
    double surLigne = 0.0;
    ASSERT_TRUE(altitudeTn(p, 0, st.distance, nullptr, &surLigne));
    ecartLigne = std::max(ecartLigne, std::fabs(surLigne - plan(x, y)));
  }
  EXPECT_GT(ecartLigne, 1e-4);
  // Beyond the line's ends there is none, wherever the model reaches.
  double z = 0.0;
  EXPECT_FALSE(altitudeTn(p, 0, 20.0 + quart + 1.0, &modeles, &z));
  EXPECT_FALSE(altitudeTn(p, 1, 10.0, &modeles, &z));
}

}  // namespace
