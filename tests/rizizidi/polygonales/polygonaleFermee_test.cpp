// The closed traverse: misclosures spread as a surveyor does by hand, the figures of its results,
// and the traverses it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Polygonales/calcul/polygonale.h"
#include "traverses.h"

namespace {

// The square of 100 m run north, east, south, west from (1000, 1000): exterior angles 300 grades.
observationsPolygonale carre(double erreurPremierAngle = 0.0) {
  return lignes({{"B", 300 + erreurPremierAngle, 100, 0}, {"C", 300, 100, 0}, {"D", 300, 100, 0}, {"A", 300, 100, 0}});
}

struct calcul {
  bool ok = false;
  polygonaleFermee p;
  messagesCalculRecueillis messages;
};

calcul calculer(const observationsPolygonale& l, int mode = kSansNivellement, int unite = kUniteGrades,
                double gisement = 0) {
  calcul c;
  c.ok = calculerPolygonaleFermee(station("A", 1000, 1000, 100, gisement), mode, unite, l, c.p, c.messages);
  return c;
}

TEST(PolygonaleFermee, SquareClosesOnItsCorners) {
  const calcul c = calculer(carre());
  ASSERT_TRUE(c.ok);
  const double attendus[4][2] = {{1000, 1000}, {1000, 1100}, {1100, 1100}, {1100, 1000}};
  ASSERT_EQ(c.p.X.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c.p.X[i], attendus[i][0], 1e-9) << i;
    EXPECT_NEAR(c.p.Y[i], attendus[i][1], 1e-9) << i;
    EXPECT_DOUBLE_EQ(c.p.Z[i], 100.0);
  }
  EXPECT_NEAR(c.p.erreur, 0, 1e-12);
  EXPECT_FALSE(c.p.nivellement.applique);
  EXPECT_EQ(c.p.mesures.GetSize(), 4);
}

// By hand: angles 300.01, 300, 300, 300 give interior angles adding up to 399.99 where a
// quadrilateral's add up to 400: error -0.01, -0.0025 taken off each interior angle. Corrected
// exterior angles 300.0075, 299.9975 (x3); bearings 0, then each the last plus the exterior angle
// less 200: 99.9975, 199.995, 299.9925.
TEST(PolygonaleFermee, AngularErrorIsSpreadEqually) {
  const calcul c = calculer(carre(0.01));
  ASSERT_TRUE(c.ok);
  EXPECT_FALSE(c.p.antihoraire);
  EXPECT_NEAR(c.p.somme, 399.99, 1e-9);
  EXPECT_NEAR(c.p.erreur, -0.01, 1e-9);
  EXPECT_NEAR(c.p.correction, -0.0025, 1e-9);
  const double exterieurs[] = {300.0075, 299.9975, 299.9975, 299.9975};
  const double gisements[] = {0, 99.9975, 199.995, 299.9925};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c.p.interieur[i], 400 - (i == 0 ? 300.01 : 300), 1e-9) << i;
    EXPECT_NEAR(c.p.exterieurCorrige[i], exterieurs[i], 1e-9) << i;
    EXPECT_NEAR(c.p.jambes.gisements[i], gisements[i], 1e-9) << i;
  }
}

// The compass rule checked against a hand computation: legs north 100.4, east 100.3, south 100,
// west 100 leave a misclosure of (0.3, 0.4) over 400.7 m; each station moves back by the
// accumulated share of its legs.
TEST(PolygonaleFermee, CoordinateMisclosureIsRemovedInProportionToTheLegs) {
  const calcul c = calculer(lignes({{"B", 300, 100.4, 0}, {"C", 300, 100.3, 0}, {"D", 300, 100, 0}, {"A", 300, 100, 0}}));
  ASSERT_TRUE(c.ok);
  const double total = 400.7;
  const double fx = 0.3, fy = 0.4;
  const double d[] = {100.4, 100.3, 100, 100};
  const double pas[4][2] = {{0, 100.4}, {100.3, 0}, {0, -100}, {-100, 0}};
  EXPECT_NEAR(c.p.jambes.sommeDistances, total, 1e-9);
  EXPECT_NEAR(c.p.jambes.fx, -fx, 1e-9);
  EXPECT_NEAR(c.p.jambes.fy, -fy, 1e-9);
  // A misclosure of 0.5 m (3, 4, 5) over 400.7 m: 1:801.4.
  EXPECT_NEAR(c.p.jambes.fermetureLineaire(), 0.5, 1e-9);
  EXPECT_NEAR(c.p.jambes.rapportFermeture(), 801.4, 1e-6);
  double x = 1000, y = 1000, cumul = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c.p.X[i], x - fx * cumul / total, 1e-9) << i;
    EXPECT_NEAR(c.p.Y[i], y - fy * cumul / total, 1e-9) << i;
    EXPECT_NEAR(c.p.jambes.dx[i], pas[i][0], 1e-9) << i;
    EXPECT_NEAR(c.p.jambes.dy[i], pas[i][1], 1e-9) << i;
    EXPECT_NEAR(c.p.jambes.cx[i], -fx * d[i] / total, 1e-12) << i;
    x += pas[i][0];
    y += pas[i][1];
    cumul += d[i];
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
    double sommeLongueurs;
  } const table[] = {
      {kSansNivellement, {0, 0, 0, 0}, {100, 101, 103, 102}, 0},
      {kNivellementSimple, {0.015, 0.015, 0.015, 0.015}, {100, 100.985, 102.97, 101.955}, 1000},
      {kNivellementDistances, {0.006, 0.024, 0.006, 0.024}, {100, 100.994, 102.97, 101.964}, 1000},
      {kNivellementRacines, {0.01, 0.02, 0.01, 0.02}, {100, 100.99, 102.97, 101.96}, 60},
  };
  const double mesurees[4] = {1, 2, -1, -1.94};
  for (const cas& t : table) {
    SCOPED_TRACE(t.mode);
    const calcul c =
        calculer(lignes({{"B", 300, 100, 1}, {"C", 300, 400, 2}, {"D", 300, 100, -1}, {"A", 300, 400, -1.94}}), t.mode);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.p.nivellement.applique, t.mode != kSansNivellement);
    EXPECT_NEAR(c.p.nivellement.sommeLongueurs, t.sommeLongueurs, 1e-9);
    double somme = 0;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(c.p.Z[i], t.Z[i], 1e-9) << i;
      EXPECT_NEAR(c.p.lignes[i].denivelee, mesurees[i] - t.corrections[i], 1e-12) << i;
      EXPECT_EQ(c.p.mesures[i].denivelee, mesurees[i]) << i;  // the rows as given stay
      somme += c.p.lignes[i].denivelee;
    }
    if (t.mode != kSansNivellement) {
      EXPECT_NEAR(somme, 0, 1e-12);
    }
  }
}

// Run anticlockwise, the angles given are the interior ones: the misclosure is still small, it is
// that of the angles measured (their sum less (n - 2) half turns: +0.002 for the first angle
// 0.002 too large), and the polygon comes out on the other side of its first leg, not mirrored
// or twisted.
TEST(PolygonaleFermee, TraverseRunAnticlockwiseIsAdjustedToo) {
  for (int n : {3, 4, 5, 7}) {
    SCOPED_TRACE(n);
    const double interieur = (n - 2) * 200.0 / n;
    observationsPolygonale l;
    for (int i = 0; i < n; ++i) {
      observationPolygonale o;
      o.setNom(std::to_string(i).c_str());
      o.angle = interieur + (i == 0 ? 0.002 : 0.0);
      o.distance = 50;
      l.Add(o);
    }
    const calcul c = calculer(l);
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(c.p.antihoraire);
    EXPECT_NEAR(c.p.erreur, 0.002, 1e-9);
    EXPECT_NEAR(c.p.interieur[0], interieur + 0.002, 1e-9);
    EXPECT_NEAR(c.p.exterieur[0], 400 - interieur - 0.002, 1e-9);
    EXPECT_NEAR(c.p.interieurCorrige[0], interieur + 0.002 - 0.002 / n, 1e-9);
    // A regular polygon: every side 50 m long, the first leg due north, turning left (west).
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      EXPECT_NEAR(std::hypot(c.p.X[j] - c.p.X[i], c.p.Y[j] - c.p.Y[i]), 50, 1e-3) << i;
    }
    EXPECT_NEAR(c.p.X[1], 1000, 1e-3);
    EXPECT_NEAR(c.p.Y[1], 1050, 1e-3);
    EXPECT_LT(c.p.X[2], 1000);
  }
}

// The square in degrees (exterior angles 270) and in radians (3 pi / 2): the same corners.
TEST(PolygonaleFermee, EveryAngleUnit) {
  for (const auto& [unite, angle] : {std::pair{kUniteDegres, 270.0}, std::pair{kUniteRadians, 1.5 * M_PI}}) {
    SCOPED_TRACE(unite);
    const calcul c = calculer(lignes({{"B", angle, 100, 0}, {"C", angle, 100, 0}, {"D", angle, 100, 0}, {"A", angle, 100, 0}}),
                              kSansNivellement, unite);
    ASSERT_TRUE(c.ok);
    EXPECT_NEAR(c.p.X[2], 1100, 1e-9);
    EXPECT_NEAR(c.p.Y[2], 1100, 1e-9);
  }
}

// The square with its first angle off by a little less, then a little more, than the unit check:
// one grade per angle (4 grades for four angles), or its share of the turn (3.6 degrees).
TEST(PolygonaleFermee, AngularMisclosureBeyondOneGradePerAngleIsRefused) {
  const double degres = 360.0 / 400.0;
  struct cas {
    int unite;
    double erreur;  // added to the first angle, in the unit
    bool accepte;
  } const table[] = {
      {kUniteGrades, 3.99, true},   {kUniteGrades, -3.99, true}, {kUniteGrades, 4.01, false},
      {kUniteGrades, -4.01, false}, {kUniteDegres, 3.59, true},  {kUniteDegres, 3.61, false},
  };
  for (const cas& t : table) {
    SCOPED_TRACE(t.erreur);
    const double a = t.unite == kUniteDegres ? 300 * degres : 300;
    const calcul c =
        calculer(lignes({{"B", a + t.erreur, 100, 0}, {"C", a, 100, 0}, {"D", a, 100, 0}, {"A", a, 100, 0}}),
                 kSansNivellement, t.unite);
    EXPECT_EQ(c.ok, t.accepte);
    if (t.accepte) {
      EXPECT_NEAR(c.p.erreur, -t.erreur, 1e-9);
    } else {
      ASSERT_EQ(c.messages.textes.size(), 1u);
      EXPECT_NE(
          c.messages.textes[0].find(t.unite == kUniteDegres
                                        ? "au-delà du contrôle d'unité de 3.6000 degrés (un grade par angle) : erreur "
                                          "d'unité ou faute, calcul refusé."
                                        : "au-delà du contrôle d'unité de 4.0000 grades (un grade par angle) : erreur "
                                          "d'unité ou faute, calcul refusé."),
          std::string::npos)
          << c.messages.textes[0];
      EXPECT_TRUE(c.p.X.empty());
    }
  }
}

TEST(PolygonaleFermee, RefusalsLeaveTheResultAsItWas) {
  struct cas {
    const char* quoi;
    observationsPolygonale lignes;
    const char* message;
  } const table[] = {
      {"vide", {}, "\nPolygonale fermée sans observation : rien à calculer."},
      {"longueur nulle", lignes({{"B", 300, 0, 1}, {"A", 300, 0, 1}}), "\nPolygonale fermée de longueur totale nulle : calcul impossible."},
      {"pas un nombre", lignes({{"B", NAN, 10, 0}, {"A", 300, 10, 0}}), "\nPolygonale fermée : une valeur n'est pas un nombre, calcul impossible."},
      {"infini", lignes({{"B", 300, INFINITY, 0}, {"A", 300, 10, 0}}), "\nPolygonale fermée : une valeur n'est pas un nombre, calcul impossible."},
      // Finite data whose figures overflow: two legs due north add up beyond a double.
      // Exterior angles of the square typed in degrees (270) while the unit is the grade: the
      // interior angles add up to 4 x 130 = 520 grades where 400 were due.
      {"degres pour grades", lignes({{"B", 270, 100, 0}, {"C", 270, 100, 0}, {"D", 270, 100, 0}, {"A", 270, 100, 0}}),
       "\nPolygonale fermée : erreur de fermeture angulaire de 120.0000 grades, au-delà du contrôle d'unité de 4.0000 "
       "grades (un grade par angle) : erreur d'unité ou faute, calcul refusé. Vérifiez l'unité des angles (« Angles ») et les angles : chacun est mesuré à la station de départ "
       "de sa ligne, de la station précédente vers la station visée, dans le sens horaire."},
      {"hors limites", lignes({{"B", 200, 1.5e308, 0}, {"A", 200, 1.5e308, 0}}), "\nPolygonale fermée : valeurs hors limites, calcul impossible."},
  };
  for (const cas& t : table) {
    SCOPED_TRACE(t.quoi);
    polygonaleFermee p;
    p.X = {7};
    messagesCalculRecueillis m;
    stationConnue depart;
    EXPECT_FALSE(calculerPolygonaleFermee(depart, kNivellementSimple, kUniteGrades, t.lignes, p, m));
    ASSERT_EQ(m.textes.size(), 1u);
    EXPECT_EQ(m.textes[0], t.message);
    EXPECT_EQ(p.X, std::vector<double>{7});
    EXPECT_EQ(p.mesures.GetSize(), 0);
  }
}

}  // namespace
