// The stake-out engine: names, candidate stations and the distance matrix, the choice of
// references, the three assignments, the bearings and angles, and the set-ups it reports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Implantation/calcul/implantationAuto.h"

namespace {

struct Station {
  const char* nom;
  double x, y;
  int code;
};

// The survey table's points as the engine reads them.
using tableEssai = std::vector<pointTableImplantation>;

void remplir(tableEssai& table, std::initializer_list<Station> stations) {
  for (const Station& s : stations) table.push_back({s.nom, s.x, s.y, s.code});
}

std::vector<AcGePoint3d> aImplanter(std::initializer_list<std::pair<double, double>> xy) {
  std::vector<AcGePoint3d> points;
  for (const auto& [x, y] : xy) points.emplace_back(x, y, 0);
  return points;
}

// The stations of each point's row, column 0 first.
std::vector<int> rang(const implantationAuto& m, int ligne) {
  std::vector<int> stations;
  for (int c = 0; c < m.matrice.colonnes(); ++c) stations.push_back(m.matrice.cellule(ligne, c).station);
  return stations;
}

TEST(ImplantationAuto, PreparationNamesPointsAndKeepsTheNearestStations) {
  tableEssai table;
  // A point of another code between the stations is no candidate.
  remplir(table, {{"A", 0, 0, 100}, {"X", 5, 5, 1}, {"B", 100, 0, 100}, {"C", 0, 30, 100}});
  implantationAuto m;
  m.prefixe = "P";
  m.suffixe = "b";
  m.premierNumero = 7;
  CStringArray noms;
  noms.Add("premier");
  m.preparer(table, aImplanter({{10, 0}, {90, 0}, {0, 20}}), 100, &noms);
  EXPECT_EQ(m.noms[0], "premier");
  EXPECT_EQ(m.noms[1], "P8b");
  EXPECT_EQ(m.noms[2], "P9b");
  EXPECT_EQ(m.candidates, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(m.matrice.colonnes(), 3);
  EXPECT_EQ(rang(m, 0), (std::vector<int>{0, 3, 2}));
  EXPECT_EQ(rang(m, 1), (std::vector<int>{2, 0, 3}));
  EXPECT_EQ(rang(m, 2), (std::vector<int>{3, 0, 2}));
  EXPECT_DOUBLE_EQ(m.matrice.cellule(0, 1).distance, std::hypot(10, 30));
  EXPECT_EQ(m.nbPointsStation(0), 1);
  EXPECT_EQ(m.indiceStation(3), 2);
  EXPECT_EQ(m.indiceStation(1), -1);
  // The defaults name the points PT.1, PT.2 ...
  implantationAuto d;
  d.prefixe = "PT.";
  d.preparer(table, aImplanter({{1, 1}, {2, 2}}), 100);
  EXPECT_EQ(d.noms[0], "PT.1");
  EXPECT_EQ(d.noms[1], "PT.2");
}

TEST(ImplantationAuto, EachPointKeepsItsTwentyFiveNearestStations) {
  tableEssai table;
  // 30 stations along the x axis, 10 apart, and one point at the origin: ties between the
  // stations on either side go to the smaller table position.
  for (int k = 0; k < 30; ++k) {
    char nom[8];
    std::snprintf(nom, sizeof nom, "S%d", k);
    table.push_back({nom, 10.0 * (k - 5), 0, 100});
  }
  implantationAuto m;
  m.preparer(table, aImplanter({{0, 0}, {300, 0}}), 100);
  ASSERT_EQ(m.matrice.colonnes(), 25);
  EXPECT_EQ(rang(m, 0), (std::vector<int>{5, 4, 6, 3, 7, 2, 8, 1, 9, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                          21, 22, 23, 24}));
  EXPECT_EQ(rang(m, 1).front(), 29);
  EXPECT_EQ(rang(m, 1).back(), 5);
  // Station 27 is not among the 25 nearest of the first point: it can never stake it out.
  EXPECT_EQ(m.stationDansRang(0, 27), -1);
  EXPECT_EQ(m.affecterStation(27, {0}), 0);
  EXPECT_EQ(m.stationDuPoint(0), 5);
}

TEST(ImplantationAuto, ReferencesAreChosenInRangeOrElseNearestOrFarthest) {
  tableEssai table;
  remplir(table, {{"A", 0, 0, 100}, {"B", 0.5, 0, 100}, {"C", 0, 50, 100}, {"D", 2000, 0, 100}});
  implantationAuto m;
  m.preparer(table, aImplanter({{1, 1}, {2, 2}}), 100);
  struct Cas {
    int station;
    bool plusProche;
    double minimum, maximum;
    int reference;
    const char* pourquoi;
  } cas[] = {
      {0, true, 1, 1000, 2, "C at 50 is the nearest in range; B at 0.5 lies below it"},
      {0, false, 1, 1000, 2, "C is also the farthest in range"},
      {0, true, 60, 70, 1, "none in range: the nearest beyond 1e-6, B"},
      {0, false, 60, 70, 3, "none in range: the farthest, D"},
      {3, true, 1, 1000, 1, "none within 1000 of D: the nearest, B at 1999.5"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(m.choisirReference(c.station, c.plusProche, c.minimum, c.maximum), c.reference) << c.pourquoi;
  }
  // Preparation chose the nearest within [1, 1000], each with its position.
  EXPECT_EQ(m.references, (std::vector<int>{2, 2, 0, 1}));
  EXPECT_EQ(m.positionsReferences[0], AcGePoint2d(0, 50));
  // Two stations 0.5 apart take each other although they lie outside [1, 1000].
  tableEssai proches;
  remplir(proches, {{"A", 0, 0, 100}, {"B", 0.5, 0, 100}});
  m.preparer(proches, aImplanter({{1, 1}, {2, 2}}), 100);
  EXPECT_EQ(m.references, (std::vector<int>{1, 0}));
}

TEST(ImplantationAuto, AStationAloneHasNoReference) {
  tableEssai table;
  remplir(table, {{"A", 0, 0, 100}, {"B", 0, 0, 100}, {"Z", 9, 9, 1}});
  implantationAuto seule;
  tableEssai une;
  remplir(une, {{"A", 0, 0, 100}});
  seule.preparer(une, aImplanter({{1, 0}, {2, 0}}), 100);
  EXPECT_EQ(seule.references, (std::vector<int>{kSansReference}));
  ASSERT_EQ(seule.misesEnStation(seule.candidates).size(), 1u);
  EXPECT_FALSE(seule.misesEnStation(seule.candidates)[0].avecReference());
  // Two stations at one place: looking for the nearest finds none beyond 1e-6; the farthest is
  // the other one, at the station itself.
  implantationAuto deux;
  deux.preparer(table, aImplanter({{1, 0}, {2, 0}}), 100);
  EXPECT_EQ(deux.references, (std::vector<int>{kSansReference, kSansReference}));
  EXPECT_EQ(deux.choisirReference(0, false, 1, 1000), 1);
  // A picked position replaces it.
  deux.definirReferenceGraphique(1, 5, 6);
  EXPECT_EQ(deux.references[1], kReferenceGraphique);
  EXPECT_EQ(deux.positionsReferences[1], AcGePoint2d(5, 6));
}

// Station A reaches points 1, 2 and 3, station B points 3 and 4 (within 0 .. 60); point 3 is
// nearer to B and point 5 is out of reach.
class Affectations : public ::testing::Test {
 protected:
  void SetUp() override {
    remplir(table, {{"A", 0, 0, 100}, {"B", 100, 0, 100}});
    m.preparer(table, aImplanter({{-10, 0}, {0, 10}, {55, 0}, {110, 0}, {50, 500}}), 100);
  }
  std::vector<int> stations() {
    std::vector<int> s;
    for (int i = 0; i < m.nombrePoints(); ++i) s.push_back(m.stationDuPoint(i));
    return s;
  }
  tableEssai table;
  implantationAuto m;
};

TEST_F(Affectations, FewestSetUpsTakeTheLargestCoverFirst) {
  EXPECT_EQ(stations(), (std::vector<int>{0, 0, 1, 1, 0}));
  EXPECT_EQ(m.affecterMoinsDeMisesEnStation(0, 60), 1);
  EXPECT_EQ(stations(), (std::vector<int>{0, 0, 0, 1, 0}));
  EXPECT_EQ(m.nbPointsStation(0), 4);
  EXPECT_EQ(m.nbPointsStation(1), 1);
  // The nearest station again.
  m.affecterPlusProches();
  EXPECT_EQ(stations(), (std::vector<int>{0, 0, 1, 1, 0}));
  // By hand: B takes every point it is kept for (all of them, with two stations).
  EXPECT_EQ(m.affecterStation(1, {0, 4}), 2);
  EXPECT_EQ(stations(), (std::vector<int>{1, 0, 1, 1, 1}));
  EXPECT_TRUE(m.stationAccessible(0, 1, 0, 200));
  EXPECT_FALSE(m.stationAccessible(0, 1, 0, 100));
}

// The nearest station within the distances allowed, [20, 400] here: (-10, 0) and (0, 10) are 10 m
// from A, too near, and go to B (110, 100.5 m); (55, 0) to B (45); (110, 0) is 10 m from B and
// goes to A (110); (50, 500) has none within 400 m (502.5 from both) and keeps A, the nearest on
// the tie, counted.
TEST_F(Affectations, NearestStationWithinTheDistancesAllowed) {
  EXPECT_EQ(m.affecterPlusProches(20, 400), 1);
  EXPECT_EQ(stations(), (std::vector<int>{1, 1, 1, 0, 0}));
  EXPECT_EQ(m.affecterPlusProches(), 0);
  EXPECT_EQ(stations(), (std::vector<int>{0, 0, 1, 1, 0}));
}

TEST(ImplantationAuto, WithoutStationsNothingIsAssigned) {
  tableEssai table;
  remplir(table, {{"A", 0, 0, 1}});
  implantationAuto m;
  m.preparer(table, aImplanter({{1, 0}, {2, 0}}), 100);
  EXPECT_EQ(m.matrice.colonnes(), 0);
  EXPECT_EQ(m.stationDuPoint(0), -1);
  m.affecterPlusProches();
  EXPECT_EQ(m.affecterMoinsDeMisesEnStation(0, 1000), 2);
  EXPECT_EQ(m.affecterStation(0, {0, 1}), 0);
  EXPECT_TRUE(m.misesEnStation({0}).empty());
}

TEST(ImplantationAuto, BearingsAndAnglesInGrades) {
  struct Cas {
    double rx, ry, px, py, gisement, angle;
  } cas[] = {
      // From a station at (10, 20): reference north, point east: bearing 0, angle 100.
      {10, 120, 60, 20, 0, 100},
      {60, 20, 10, 120, 100, 300},  // reference east, point north
      {10, -80, 10, 70, 200, 200},  // reference south, point north
      {-40, -30, -40, 70, 250, 100},  // reference south-west, point north-west
      {10, 120, 10, 220, 0, 0},    // the point in the reference's direction
  };
  for (const Cas& c : cas) {
    EXPECT_NEAR(gisementGrades(10, 20, c.rx, c.ry), c.gisement, 1e-12) << c.rx << " " << c.ry;
    EXPECT_NEAR(angleGrades(10, 20, c.rx, c.ry, c.px, c.py), c.angle, 1e-12) << c.px << " " << c.py;
  }
}

TEST(ImplantationAuto, SetUpsListTheirPointsInPointOrder) {
  tableEssai table;
  remplir(table, {{"S1", 0, 0, 100}, {"S2", 0, 100, 100}, {"S3", 1000, 0, 100}});
  implantationAuto m;
  m.prefixe = "P";
  m.preparer(table, aImplanter({{30, 0}, {0, 90}, {0, -40}}), 100);
  // S3 has no point: it is left out; the others come in the order asked.
  const std::vector<miseEnStation> mises = m.misesEnStation({1, 2, 0});
  ASSERT_EQ(mises.size(), 2u);
  EXPECT_EQ(mises[0].nom, "S2");
  EXPECT_EQ(mises[1].nom, "S1");
  EXPECT_EQ(mises[1].nomReference, "S2");
  EXPECT_NEAR(mises[1].gisement, 0, 1e-12);
  ASSERT_EQ(mises[1].visees.size(), 2u);
  EXPECT_EQ(mises[1].visees[0].nom, "P1");
  EXPECT_NEAR(mises[1].visees[0].angle, 100, 1e-12);
  EXPECT_NEAR(mises[1].visees[0].distance, 30, 1e-12);
  EXPECT_EQ(mises[1].visees[1].nom, "P3");
  EXPECT_NEAR(mises[1].visees[1].angle, 200, 1e-12);
  EXPECT_NEAR(mises[0].gisement, 200, 1e-12);
  EXPECT_NEAR(mises[0].visees[0].distance, 10, 1e-12);
  // No limits set: no point is beyond them.
  for (const miseEnStation& mise : mises) {
    for (const viseeImplantation& v : mise.visees) EXPECT_FALSE(v.horsLimites) << v.nom.GetString();
  }
  // Limits given the wrong way round, 50 then 20: the points at 30 and 40 from S1 lie within,
  // the one at 10 from S2 does not.
  m.definirLimites(50, 20);
  const std::vector<miseEnStation> bornees = m.misesEnStation({1, 2, 0});
  EXPECT_TRUE(bornees[0].visees[0].horsLimites);
  EXPECT_FALSE(bornees[1].visees[0].horsLimites);
  EXPECT_FALSE(bornees[1].visees[1].horsLimites);
  EXPECT_EQ(bornees[0].distanceMinimum, 20);
  EXPECT_EQ(bornees[0].distanceMaximum, 50);
}

}  // namespace
