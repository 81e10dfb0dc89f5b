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

TEST(PolygonaleOuverte, AnglesAreBroughtWithinATurn) {
  observationsPolygonale l;
  l.Add(ligne("B", -10, 100));
  CArray<double, double> X, Y, Z;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 0, 0), station("B", 0, 100, 0, 0), 0, 0, 0, l, X, Y, Z,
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
