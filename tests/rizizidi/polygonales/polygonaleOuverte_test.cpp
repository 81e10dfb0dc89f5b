// The open traverse: closing on the arrival whatever the turns, the misclosures spread, the
// angles brought within a turn, and the traverses it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Polygonales/polygonaleOuverte.h"

namespace {

stationConnue station(const char* nom, double x, double y, double z, double g) {
  stationConnue s;
  s.nom = nom;
  s.x = x;
  s.y = y;
  s.z = z;
  s.gisement = g;
  return s;
}

observationPolygonale ligne(const char* nom, double angle, double distance, double denivelee = 0) {
  observationPolygonale o;
  o.setNom(nom);
  o.angle = angle;
  o.distance = distance;
  o.denivelee = denivelee;
  return o;
}

std::string corps(const CHtmlDocument& d) {
  std::string s;
  for (const CString& l : d.bodyLines) s += l.GetString();
  return s;
}

// A (0, 0) looking north, one station angle of 100 grades and 100 m: the leg heads west
// (300 grades) to B (-100, 0), whose reference lies south (200); the last angle of 100 grades
// closes exactly. The carried bearing ends two turns on, which is no error.
TEST(PolygonaleOuverte, TurningTraverseClosesWithoutError) {
  observationsPolygonale l;
  l.Add(ligne("B", 100, 100));
  CArray<double, double> X, Y, Z;
  CHtmlDocument rapport;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 10, 0), station("B", -100, 0, 10, 200), 100, 0, 0, l, X, Y,
                                        Z, &rapport, m));
  ASSERT_EQ(X.GetSize(), 1);
  EXPECT_NEAR(X[0], -100, 1e-9);
  EXPECT_NEAR(Y[0], 0, 1e-9);
  const std::string html = corps(rapport);
  EXPECT_NE(html.find(">300.0000<"), std::string::npos) << html;  // the leg's compensated bearing
  EXPECT_NE(html.find("Erreur :<TD class=celnorm align=right>0.0000"), std::string::npos) << html;
}

// A traverse of three legs with real misclosures: the last station falls on B, the angular
// error is spread over the n + 1 angles, and the compass rule matches a hand computation.
TEST(PolygonaleOuverte, MisclosuresAreSpreadAndTheArrivalIsReached) {
  observationsPolygonale l;
  l.Add(ligne("1", 200.004, 100.02, 1.00));
  l.Add(ligne("2", 200, 99.99, 1.02));
  l.Add(ligne("B", 200, 100.0, 0.99));
  CArray<double, double> X, Y, Z;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 100, 100), station("B", 300, 0.05, 103, 100), 200, 1, 0, l,
                                        X, Y, Z, nullptr, m));
  EXPECT_NEAR(X[2], 300, 1e-9);
  EXPECT_NEAR(Y[2], 0.05, 1e-9);
  // E = 0.004 / 4; bearings 100.004 - 0.001 i ...
  const double k = M_PI / 200;
  const double d[] = {100.02, 99.99, 100.0};
  double gc[3], dx[3], dy[3], sx = 0, sy = 0;
  for (int i = 0; i < 3; ++i) {
    gc[i] = 100.004 - (i + 1) * 0.001;
    dx[i] = std::sin(k * gc[i]) * d[i];
    dy[i] = std::cos(k * gc[i]) * d[i];
    sx += dx[i];
    sy += dy[i];
  }
  const double fx = 300 - sx, fy = 0.05 - sy, total = 300.01;
  double x = 0, y = 0;
  for (int i = 0; i < 3; ++i) {
    x += dx[i] + fx * d[i] / total;
    y += dy[i] + fy * d[i] / total;
    EXPECT_NEAR(X[i], x, 1e-9) << i;
    EXPECT_NEAR(Y[i], y, 1e-9) << i;
  }
  // Simple levelling: 3.01 measured for 3 m: each leg loses 0.01/3; Z holds the start of each leg.
  EXPECT_NEAR(l[0].denivelee + l[1].denivelee + l[2].denivelee, 3, 1e-12);
  EXPECT_DOUBLE_EQ(Z[0], 100);
  EXPECT_NEAR(Z[2], 100 + 2.02 - 2 * 0.01 / 3, 1e-12);
}

// The four levelling modes on three legs due east of 100, 400 and 900 m (square roots 10, 20,
// 30), measured height differences 1, 2 and 3 for 5.88 between A and B: fz = 6 - 5.88 = 0.12.
// By hand: simple c_i = 0.12 / 3 = 0.04; distances c_i = 0.12 l_i / 1400 = 0.0085714..,
// 0.0342857.., 0.0771428..; square roots c_i = 0.12 sqrt(l_i) / 60 = 0.02, 0.04, 0.06. Z holds the
// altitude at the start of each leg: Z1 = 100 + 1 - c_0, Z2 = Z1 + 2 - c_1.
TEST(PolygonaleOuverte, LevellingModesSpreadTheAltitudeMisclosureTheirOwnWay) {
  struct cas {
    int mode;
    double corrections[3];
    double Z[3];
  } const table[] = {
      {kSansNivellement, {0, 0, 0}, {100, 101, 103}},
      {kNivellementSimple, {0.04, 0.04, 0.04}, {100, 100.96, 102.92}},
      {kNivellementDistances, {0.12 / 14, 0.48 / 14, 1.08 / 14}, {100, 101 - 0.12 / 14, 103 - 0.6 / 14}},
      {kNivellementRacines, {0.02, 0.04, 0.06}, {100, 100.98, 102.94}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.mode);
    observationsPolygonale l;
    l.Add(ligne("1", 200, 100, 1));
    l.Add(ligne("2", 200, 400, 2));
    l.Add(ligne("B", 200, 900, 3));
    CArray<double, double> X, Y, Z;
    messagesCalculRecueillis m;
    // References due west of A and due east of B: bearings 100 both ways, a straight run.
    ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 100, 100), station("B", 1400, 0, 105.88, 100), 200, c.mode,
                                          0, l, X, Y, Z, nullptr, m));
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(Z[i], c.Z[i], 1e-9) << i;
      EXPECT_NEAR(l[i].denivelee, (i + 1) - c.corrections[i], 1e-12) << i;
    }
  }
}

// The arrival's reference bearing runs from B to its reference. A traverse A (0, 0), P1 (0, 100),
// B (0, 200) with B's reference at (100, 200): 100 grades. Given the other way round (300, the
// bearing from the reference to B) the misclosure is half a turn: refused, not spread. The
// tolerance is one grade per measured angle (3 here), or its share of the turn in the other units.
TEST(PolygonaleOuverte, AngularMisclosureBeyondToleranceIsRefused) {
  const double degres = 360.0 / 400.0, radians = M_PI / 200;
  struct cas {
    int unite;
    double gB;  // A's reference due south (0), angles 200 at A and P1, 300 at B, in the unit
    bool accepte;
  } const table[] = {
      {0, 100, true},
      {0, 300, false},
      {0, 102.9, true},
      {0, 97.1, true},
      {0, 103.1, false},
      {0, 96.9, false},
      {1, 102.9 * degres, true},
      {1, 103.1 * degres, false},
      {2, 102.9 * radians, true},
      {2, 103.1 * radians, false},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.gB);
    const double k = c.unite == 1 ? degres : c.unite == 2 ? radians : 1.0;
    observationsPolygonale l;
    l.Add(ligne("P1", 200 * k, 100, 1));
    l.Add(ligne("B", 200 * k, 100, 1));
    CArray<double, double> X, Y, Z;
    messagesCalculRecueillis m;
    const bool fait = calculerPolygonaleOuverte(station("A", 0, 0, 0, 0), station("B", 0, 200, 2, c.gB), 300 * k,
                                                kNivellementSimple, c.unite, l, X, Y, Z, nullptr, m);
    EXPECT_EQ(fait, c.accepte);
    if (!fait) {
      ASSERT_EQ(m.textes.size(), 1u);
      EXPECT_NE(m.textes[0].find("erreur de fermeture angulaire"), std::string::npos) << m.textes[0];
      EXPECT_EQ(X.GetSize(), 0);
      EXPECT_EQ(l[0].denivelee, 1);  // rows untouched
    }
  }
  observationsPolygonale l;
  l.Add(ligne("P1", 200, 100));
  l.Add(ligne("B", 200, 100));
  CArray<double, double> X, Y, Z;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 0, 0), station("B", 0, 200, 0, 100), 300, 0, 0, l, X, Y, Z,
                                        nullptr, m));
  EXPECT_NEAR(X[0], 0, 1e-9);
  EXPECT_NEAR(Y[0], 100, 1e-9);
}

// -10 at A turns the leg to 190 grades; B's reference lies back along the leg (last angle 0), at
// 390 from B: the traverse closes.
TEST(PolygonaleOuverte, AnglesAreBroughtWithinATurn) {
  observationsPolygonale l;
  l.Add(ligne("B", -10, 100));
  CArray<double, double> X, Y, Z;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 0, 0), station("B", 0, 100, 0, 390), 0, 0, 0, l, X, Y, Z,
                                        nullptr, m));
  EXPECT_DOUBLE_EQ(l[0].angle, 390);
}

TEST(PolygonaleOuverte, Refusals) {
  CArray<double, double> X, Y, Z;
  messagesCalculRecueillis m;
  observationsPolygonale vide;
  EXPECT_FALSE(calculerPolygonaleOuverte(station("A", 0, 0, 0, 0), station("B", 0, 1, 0, 0), 0, 0, 0, vide, X, Y, Z,
                                         nullptr, m));
  observationsPolygonale nulle;
  nulle.Add(ligne("B", 200, 0));
  EXPECT_FALSE(calculerPolygonaleOuverte(station("A", 0, 0, 0, 0), station("B", 0, 1, 0, 0), 0, 2, 0, nulle, X, Y, Z,
                                         nullptr, m));
  observationsPolygonale bonne;
  bonne.Add(ligne("B", 200, 1));
  EXPECT_FALSE(calculerPolygonaleOuverte(station("A", 0, 0, 0, 0), station("B", NAN, 1, 0, 0), 0, 0, 0, bonne, X, Y, Z,
                                         nullptr, m));
  ASSERT_EQ(m.textes.size(), 3u);
  EXPECT_NE(m.textes[0].find("sans observation"), std::string::npos);
  EXPECT_NE(m.textes[1].find("longueur totale nulle"), std::string::npos);
  EXPECT_NE(m.textes[2].find("pas un nombre"), std::string::npos);
  EXPECT_EQ(X.GetSize(), 0);
}

}  // namespace
