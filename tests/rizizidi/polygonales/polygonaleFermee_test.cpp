// The closed traverse: misclosures spread as a surveyor does by hand, the report's figures, and
// the traverses it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Polygonales/polygonaleFermee.h"

namespace {

struct ligne {
  const char* nom;
  double angle, distance, denivelee;
};

observationsPolygonale lignes(std::initializer_list<ligne> l) {
  observationsPolygonale o;
  for (const ligne& x : l) {
    observationPolygonale r;
    r.setNom(x.nom);
    r.angle = x.angle;
    r.distance = x.distance;
    r.denivelee = x.denivelee;
    o.Add(r);
  }
  return o;
}

// The square of 100 m run north, east, south, west from (1000, 1000): exterior angles 300 grades.
observationsPolygonale carre(double erreurPremierAngle = 0.0, double h = 0.0) {
  return lignes({{"B", 300 + erreurPremierAngle, 100, h}, {"C", 300, 100, h}, {"D", 300, 100, h}, {"A", 300, 100, h}});
}

std::string corps(const CHtmlDocument& d) {
  std::string s;
  for (const CString& l : d.bodyLines) s += l.GetString();
  return s;
}

struct resultat {
  bool ok;
  CArray<double, double> X, Y, Z;
  CHtmlDocument rapport;
  messagesCalculRecueillis messages;
};

void calculer(resultat& r, observationsPolygonale& l, int mode = kSansNivellement, int unite = 0, double gisement = 0) {
  r.ok = calculerPolygonaleFermee("A", 1000, 1000, 100, gisement, mode, unite, l, r.X, r.Y, r.Z, &r.rapport, r.messages);
}

TEST(PolygonaleFermee, SquareClosesOnItsCorners) {
  observationsPolygonale l = carre();
  resultat r;
  calculer(r, l);
  ASSERT_TRUE(r.ok);
  const double attendus[4][2] = {{1000, 1000}, {1000, 1100}, {1100, 1100}, {1100, 1000}};
  ASSERT_EQ(r.X.GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(r.X[i], attendus[i][0], 1e-9) << i;
    EXPECT_NEAR(r.Y[i], attendus[i][1], 1e-9) << i;
    EXPECT_DOUBLE_EQ(r.Z[i], 100.0);
  }
  EXPECT_NE(corps(r.rapport).find("Erreur angulaire=0.00000"), std::string::npos);
  EXPECT_NE(corps(r.rapport).find("Pas de correction de nivellement"), std::string::npos);
}

TEST(PolygonaleFermee, AngularErrorIsSpreadEqually) {
  observationsPolygonale l = carre(0.01);
  resultat r;
  calculer(r, l);
  ASSERT_TRUE(r.ok);
  const std::string html = corps(r.rapport);
  EXPECT_NE(html.find("Erreur angulaire=-0.01000"), std::string::npos);
  EXPECT_NE(html.find("Correction angulaire=-0.00250"), std::string::npos);
  // Corrected exterior angles 300.0075, 299.9975 ...: the first leg keeps its bearing, the
  // second turns by 99.9975 + 0.01 = 100.0075 grades.
  EXPECT_NE(html.find(">300.0075<"), std::string::npos) << html;
  EXPECT_NE(html.find(">299.9975<"), std::string::npos);
}

// The compass rule checked against a hand computation: a traverse with a misclosure of
// (0.3, -0.4) over 400 m moves each station by the accumulated share of its legs.
TEST(PolygonaleFermee, CoordinateMisclosureIsRemovedInProportionToTheLegs) {
  observationsPolygonale l = lignes({{"B", 300, 100.4, 0}, {"C", 300, 100.3, 0}, {"D", 300, 100, 0}, {"A", 300, 100, 0}});
  resultat r;
  calculer(r, l);
  ASSERT_TRUE(r.ok);
  // Legs: north 100.4, east 100.3, south 100, west 100: misclosure (0.3, 0.4) over 400.7 m.
  const double total = 400.7;
  const double fx = 0.3, fy = 0.4;
  const double d[] = {100.4, 100.3, 100, 100};
  double x = 1000, y = 1000, cumul = 0;
  const double pas[4][2] = {{0, 100.4}, {100.3, 0}, {0, -100}, {-100, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(r.X[i], x - fx * cumul / total, 1e-9) << i;
    EXPECT_NEAR(r.Y[i], y - fy * cumul / total, 1e-9) << i;
    x += pas[i][0];
    y += pas[i][1];
    cumul += d[i];
  }
}

TEST(PolygonaleFermee, LevellingModes) {
  struct cas {
    int mode;
    double corrections[4];
  } const table[] = {
      {kNivellementSimple, {0.01, 0.01, 0.01, 0.01}},
      // legs 100, 100, 100, 100: proportional spreading is equal too
      {kNivellementDistances, {0.01, 0.01, 0.01, 0.01}},
      {kNivellementRacines, {0.01, 0.01, 0.01, 0.01}},
  };
  for (const cas& c : table) {
    observationsPolygonale l = carre(0, 0.01);
    resultat r;
    calculer(r, l, c.mode);
    ASSERT_TRUE(r.ok);
    double somme = 0;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(l[i].denivelee, 0.01 - c.corrections[i], 1e-12) << c.mode;
      somme += l[i].denivelee;
    }
    EXPECT_NEAR(somme, 0, 1e-12);
    EXPECT_NEAR(r.Z[3], 100, 1e-12);
  }
}

// Unequal legs tell the modes apart: a rectangle of legs 100, 400, 100, 400 (square roots 10,
// 20, 10, 20) with height differences 1, 2, -1, -1.94, a misclosure of 0.06. By hand: simple
// c_i = 0.06 / 4 = 0.015; distances c_i = 0.06 l_i / 1000 = 0.006, 0.024; square roots
// c_i = 0.06 sqrt(l_i) / 60 = 0.01, 0.02. Z_1 = 100 + 1 - c_0, Z_2 = Z_1 + 2 - c_1,
// Z_3 = Z_2 - 1 - c_2.
TEST(PolygonaleFermee, LevellingModesOnUnequalLegs) {
  struct cas {
    int mode;
    double corrections[4];
    double Z[4];
  } const table[] = {
      {kSansNivellement, {0, 0, 0, 0}, {100, 101, 103, 102}},
      {kNivellementSimple, {0.015, 0.015, 0.015, 0.015}, {100, 100.985, 102.97, 101.955}},
      {kNivellementDistances, {0.006, 0.024, 0.006, 0.024}, {100, 100.994, 102.97, 101.964}},
      {kNivellementRacines, {0.01, 0.02, 0.01, 0.02}, {100, 100.99, 102.97, 101.96}},
  };
  const double mesurees[4] = {1, 2, -1, -1.94};
  for (const cas& c : table) {
    SCOPED_TRACE(c.mode);
    observationsPolygonale l = lignes({{"B", 300, 100, 1}, {"C", 300, 400, 2}, {"D", 300, 100, -1}, {"A", 300, 400, -1.94}});
    resultat r;
    calculer(r, l, c.mode);
    ASSERT_TRUE(r.ok);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(r.Z[i], c.Z[i], 1e-9) << i;
      EXPECT_NEAR(l[i].denivelee, mesurees[i] - c.corrections[i], 1e-12) << i;
    }
  }
}

// Run anticlockwise, the angles given are the interior ones: the misclosure is still small and
// the square comes out on the other side of its first leg, not mirrored or twisted.
TEST(PolygonaleFermee, TraverseRunAnticlockwiseIsAdjustedToo) {
  for (int n : {3, 4, 5, 7}) {
    const double interieur = (n - 2) * 200.0 / n;
    observationsPolygonale l;
    for (int i = 0; i < n; ++i) {
      observationPolygonale o;
      o.setNom(std::to_string(i).c_str());
      o.angle = interieur + (i == 0 ? 0.002 : 0.0);
      o.distance = 50;
      l.Add(o);
    }
    resultat r;
    calculer(r, l);
    ASSERT_TRUE(r.ok);
    EXPECT_NE(corps(r.rapport).find("Erreur angulaire=-0.00200"), std::string::npos) << n;
    // A regular polygon: every side 50 m long, the first leg due north, turning left (west).
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      EXPECT_NEAR(std::hypot(r.X[j] - r.X[i], r.Y[j] - r.Y[i]), 50, 1e-3) << n << " " << i;
    }
    EXPECT_NEAR(r.X[1], 1000, 1e-3);
    EXPECT_NEAR(r.Y[1], 1050, 1e-3);
    EXPECT_LT(r.X[2], 1000) << n;
  }
}

TEST(PolygonaleFermee, RefusalsLeaveEverythingAsItWas) {
  struct cas {
    const char* quoi;
    observationsPolygonale lignes;
    const char* message;
  };
  cas table[] = {
      {"vide", {}, "sans observation"},
      {"longueur nulle", lignes({{"B", 300, 0, 1}, {"A", 300, 0, 1}}), "longueur totale nulle"},
      {"pas un nombre", lignes({{"B", NAN, 10, 0}, {"A", 300, 10, 0}}), "pas un nombre"},
      {"infini", lignes({{"B", 300, INFINITY, 0}, {"A", 300, 10, 0}}), "pas un nombre"},
  };
  for (cas& c : table) {
    resultat r;
    r.X.Add(7);
    const int avant = c.lignes.GetSize();
    calculer(r, c.lignes, kNivellementSimple);
    EXPECT_FALSE(r.ok) << c.quoi;
    ASSERT_EQ(r.messages.textes.size(), 1u) << c.quoi;
    EXPECT_NE(r.messages.textes[0].find(c.message), std::string::npos) << r.messages.textes[0];
    EXPECT_EQ(r.X.GetSize(), 1) << c.quoi;
    EXPECT_EQ(r.rapport.bodyLines.GetSize(), 0) << c.quoi;
    EXPECT_EQ(c.lignes.GetSize(), avant);
  }
}

TEST(PolygonaleFermee, ReportEscapesNamesAndUsesEveryUnit) {
  observationsPolygonale l = lignes({{"<B&1>", 270, 100, 0}, {"C", 270, 100, 0}, {"D", 270, 100, 0}, {"A", 270, 100, 0}});
  resultat r;
  calculer(r, l, kSansNivellement, /*degrés*/ 1);
  ASSERT_TRUE(r.ok);
  EXPECT_NEAR(r.X[2], 1100, 1e-9);
  EXPECT_NEAR(r.Y[2], 1100, 1e-9);
  const std::string html = corps(r.rapport);
  EXPECT_EQ(html.find("<B&1>"), std::string::npos);
  EXPECT_NE(html.find("&lt;B&amp;1&gt;"), std::string::npos);
}

}  // namespace
