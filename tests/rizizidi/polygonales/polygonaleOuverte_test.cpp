// The open traverse: closing on the arrival whatever the turns, the misclosures spread, the
// angles brought within a turn, and the traverses it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Polygonales/calcul/polygonale.h"
#include "traverses.h"

namespace {

observationPolygonale ligne(const char* nom, double angle, double distance, double denivelee = 0) {
  observationPolygonale o;
  o.setNom(nom);
  o.angle = angle;
  o.distance = distance;
  o.denivelee = denivelee;
  return o;
}

// A (0, 0) looking north, one station angle of 100 grades and 100 m: the leg heads west
// (300 grades) to B (-100, 0), whose reference lies south (200); the last angle of 100 grades
// closes exactly. The carried bearing ends two turns on, which is no error.
TEST(PolygonaleOuverte, TurningTraverseClosesWithoutError) {
  observationsPolygonale l;
  l.Add(ligne("B", 100, 100));
  polygonaleOuverte p;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 10, 0), station("B", -100, 0, 10, 200), 100, 0, 0, l, p, m));
  ASSERT_EQ(p.X.size(), 1u);
  EXPECT_NEAR(p.X[0], -100, 1e-9);
  EXPECT_NEAR(p.Y[0], 0, 1e-9);
  EXPECT_NEAR(p.Gn, 600, 1e-9);  // 0 + 100 + 200 = 300, then 300 + 100 + 200: not reduced
  EXPECT_NEAR(p.erreurAngulaire, 0, 1e-12);
  EXPECT_NEAR(p.jambes.gisements[0], 300, 1e-9);
  // At the arrival: the carried bearing within a turn, nothing taken off.
  ASSERT_EQ(p.gisementsPortes.size(), 2u);
  EXPECT_NEAR(p.gisementsPortes[1], 200, 1e-9);
  EXPECT_NEAR(p.gisementsCompenses[1], 200, 1e-9);
}

// A traverse of three legs with real misclosures: the last station falls on B, the angular
// error is spread over the n + 1 angles, and the compass rule matches a hand computation.
TEST(PolygonaleOuverte, MisclosuresAreSpreadAndTheArrivalIsReached) {
  observationsPolygonale l;
  l.Add(ligne("1", 200.004, 100.02, 1.00));
  l.Add(ligne("2", 200, 99.99, 1.02));
  l.Add(ligne("B", 200, 100.0, 0.99));
  polygonaleOuverte p;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 100, 100), station("B", 300, 0.05, 103, 100), 200, 1, 0, l,
                                        p, m));
  EXPECT_NEAR(p.X[2], 300, 1e-9);
  EXPECT_NEAR(p.Y[2], 0.05, 1e-9);
  // The bearing carried to B is 100.004 (plus turns): E = 0.004 / 4, the bearings 100.004 - 0.001 i.
  EXPECT_NEAR(p.E, 0.001, 1e-12);
  EXPECT_NEAR(p.erreurAngulaire, 0.004, 1e-12);
  const double k = M_PI / 200;
  const double d[] = {100.02, 99.99, 100.0};
  double gc[3], dx[3], dy[3], sx = 0, sy = 0;
  for (int i = 0; i < 3; ++i) {
    gc[i] = 100.004 - (i + 1) * 0.001;
    EXPECT_NEAR(p.jambes.gisements[i], gc[i], 1e-9) << i;
    EXPECT_NEAR(p.erreursAngulaires[i], -(i + 1) * 0.001, 1e-12) << i;
    dx[i] = std::sin(k * gc[i]) * d[i];
    dy[i] = std::cos(k * gc[i]) * d[i];
    sx += dx[i];
    sy += dy[i];
  }
  const double fx = 300 - sx, fy = 0.05 - sy, total = 300.01;
  EXPECT_NEAR(p.jambes.fx, fx, 1e-9);
  EXPECT_NEAR(p.jambes.fy, fy, 1e-9);
  double x = 0, y = 0;
  for (int i = 0; i < 3; ++i) {
    x += dx[i] + fx * d[i] / total;
    y += dy[i] + fy * d[i] / total;
    EXPECT_NEAR(p.X[i], x, 1e-9) << i;
    EXPECT_NEAR(p.Y[i], y, 1e-9) << i;
  }
  // Simple levelling: 3.01 measured for 3 m: each leg loses 0.01/3; Z holds the start of each leg.
  EXPECT_NEAR(p.nivellement.ecart, 0.01, 1e-12);
  EXPECT_NEAR(p.lignes[0].denivelee + p.lignes[1].denivelee + p.lignes[2].denivelee, 3, 1e-12);
  EXPECT_DOUBLE_EQ(p.Z[0], 100);
  EXPECT_NEAR(p.Z[2], 100 + 2.02 - 2 * 0.01 / 3, 1e-12);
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
    polygonaleOuverte p;
    messagesCalculRecueillis m;
    // References due west of A and due east of B: bearings 100 both ways, a straight run.
    ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 100, 100), station("B", 1400, 0, 105.88, 100), 200, c.mode,
                                          0, l, p, m));
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(p.Z[i], c.Z[i], 1e-9) << i;
      EXPECT_NEAR(p.lignes[i].denivelee, (i + 1) - c.corrections[i], 1e-12) << i;
      EXPECT_EQ(p.mesures[i].denivelee, i + 1) << i;
    }
  }
}

// The arrival's reference bearing runs from B to its reference. A traverse A (0, 0), P1 (0, 100),
// B (0, 200) with B's reference at (100, 200): 100 grades. Given the other way round (300, the
// bearing from the reference to B) the misclosure is half a turn: refused, not spread. The unit
// check is one grade per measured angle (3 here), or its share of the turn in the other units.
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
    polygonaleOuverte p;
    messagesCalculRecueillis m;
    const bool fait = calculerPolygonaleOuverte(station("A", 0, 0, 0, 0), station("B", 0, 200, 2, c.gB), 300 * k,
                                                kNivellementSimple, c.unite, l, p, m);
    EXPECT_EQ(fait, c.accepte);
    if (fait && c.unite == 0 && c.gB == 100) {  // no misclosure: P1 where it stands
      EXPECT_NEAR(p.X[0], 0, 1e-9);
      EXPECT_NEAR(p.Y[0], 100, 1e-9);
    } else if (!fait) {
      ASSERT_EQ(m.textes.size(), 1u);
      EXPECT_NE(m.textes[0].find("erreur de fermeture angulaire"), std::string::npos) << m.textes[0];
      EXPECT_TRUE(p.X.empty());
      // The message gives both bearings' directions, the arrival's being the one given the
      // wrong way round here.
      if (c.gB == 300) {
        EXPECT_EQ(m.textes[0],
                  "\nPolygonale ouverte : erreur de fermeture angulaire de 200.0000 grades, au-delà du contrôle "
                  "d'unité de 3.0000 grades (un grade par angle) : erreur d'unité ou faute, calcul refusé. Vérifiez les gisements de référence (celui du départ va de sa "
                  "référence vers la station de départ, celui de l'arrivée va de la station d'arrivée vers sa "
                  "référence) et les angles.");
      }
      if (c.unite == 1) {
        EXPECT_NE(m.textes[0].find("au-delà du contrôle d'unité de 2.7000 degrés (un grade par angle)"), std::string::npos) << m.textes[0];
      }
    }
  }
}

// -10 at A turns the leg to 190 grades; B's reference lies back along the leg (last angle 0), at
// 390 from B: the traverse closes, and the adjusted row holds its angle within a turn.
TEST(PolygonaleOuverte, AnglesAreBroughtWithinATurn) {
  observationsPolygonale l;
  l.Add(ligne("B", -10, 100));
  polygonaleOuverte p;
  messagesCalculRecueillis m;
  ASSERT_TRUE(calculerPolygonaleOuverte(station("A", 0, 0, 0, 0), station("B", 0, 100, 0, 390), 0, 0, 0, l, p, m));
  EXPECT_DOUBLE_EQ(p.lignes[0].angle, 390);
  EXPECT_DOUBLE_EQ(p.mesures[0].angle, -10);
  EXPECT_NEAR(p.erreurAngulaire, 0, 1e-9);
}

TEST(PolygonaleOuverte, RefusalsLeaveTheResultAsItWas) {
  observationsPolygonale vide, nulle, bonne, autreArrivee;
  nulle.Add(ligne("B", 200, 0));
  bonne.Add(ligne("B", 200, 1));
  autreArrivee.Add(ligne("K2", 200, 1));
  autreArrivee.Add(ligne("K3", 200, 1));
  struct cas {
    const char* quoi;
    const observationsPolygonale& lignes;
    int mode;
    double xB;
    const char* message;
  } const table[] = {
      {"vide", vide, 0, 0, "\nPolygonale ouverte sans observation : rien à calculer."},
      {"longueur nulle", nulle, 2, 0, "\nPolygonale ouverte de longueur totale nulle : calcul impossible."},
      {"pas un nombre", bonne, 0, NAN, "\nPolygonale ouverte : une valeur n'est pas un nombre, calcul impossible."},
      // The last row aims at K3 where the arrival is B: the known arrival would be placed as K3.
      {"derniere ligne", autreArrivee, 0, 0,
       "\nPolygonale ouverte : la dernière ligne vise K3, la station d'arrivée est B : calcul refusé. La dernière "
       "ligne va de l'avant-dernière station à l'arrivée : nommez-la comme l'arrivée."},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.quoi);
    polygonaleOuverte p;
    p.X = {7};
    messagesCalculRecueillis m;
    EXPECT_FALSE(calculerPolygonaleOuverte(station("A", 0, 0, 0, 0), station("B", c.xB, 1, 0, 0), 0, c.mode, 0,
                                           c.lignes, p, m));
    ASSERT_EQ(m.textes.size(), 1u);
    EXPECT_EQ(m.textes[0], c.message);
    EXPECT_EQ(p.X, std::vector<double>{7});
  }
}

}  // namespace
