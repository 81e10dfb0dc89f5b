// Approximate coordinates and heights: the loci of error-free observations pass through the true
// point; points found by pairs of equations, the angle test, the seed; heights by passes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "MoindresCarres/calcul/lieuxGeometriques.h"
#include "MoindresCarres/calcul/pointsApproches.h"
#include "reseau_lu.h"

namespace {

double distance(double x, double y, const candidat& c) { return std::hypot(c.x - x, c.y - y); }

}  // namespace

// For random positions, each locus of an observation measured without error, from the role the
// unknown point plays, holds the true point: a candidate of its intersection with the locus of
// another observation is the true point.
TEST(PointsApproches, LociOfErrorFreeObservationsMeetAtTheTruePoint) {
  std::mt19937 aleatoire(7);
  std::uniform_real_distribution<double> u(-500.0, 500.0);
  int essais = 0;
  for (int k = 0; k < 300; ++k) {
    reseauMoindresCarres r;
    for (const char* nom : {"S", "T", "R", "D"}) {
      const int i = r.indicePoint(nom, true);
      r.points[static_cast<size_t>(i)].x = 600000.0 + u(aleatoire);
      r.points[static_cast<size_t>(i)].y = 200000.0 + u(aleatoire);
    }
    const pointMoindresCarres vrai = r.points[3];
    // Observations with the unknown D in each role, and a distance, all measured exactly.
    std::vector<std::pair<observationMoindresCarres, rolePoint>> lieux;
    auto angle = [&](int station, int reference, int vise, rolePoint role) {
      observationMoindresCarres o;
      o.type = OBS_ANGLE;
      o.station = station;
      o.reference = reference;
      o.pointVise = vise;
      r.observations.push_back(o);
      r.observations.back().valeur = r.valeurCalculee(static_cast<int>(r.observations.size()) - 1);
      lieux.emplace_back(r.observations.back(), role);
    };
    // Lines through D and each of the three other points, an arc and a circle.
    angle(3, 1, 2, rolePoint::station);    // resection at D
    angle(0, 1, 3, rolePoint::vise);       // D the target
    angle(1, 3, 2, rolePoint::reference);  // D the reference
    angle(3, -1, 2, rolePoint::station);   // a bearing from D
    observationMoindresCarres d;
    d.type = OBS_DISTANCE;
    d.station = 2;
    d.pointVise = 3;
    d.valeur = distanceA(r.points[2], vrai);
    lieux.emplace_back(d, rolePoint::vise);
    for (size_t a = 0; a < lieux.size(); ++a) {
      for (size_t b = a + 1; b < lieux.size(); ++b) {
        const lieuGeometrique la = lieuObservation(r, lieux[a].first, lieux[a].second);
        const lieuGeometrique lb = lieuObservation(r, lieux[b].first, lieux[b].second);
        candidat c[2];
        const int n = intersecterLieux(la, lb, c);
        if (n == 0) continue;  // parallel lines, or the true point at an end of an arc
        ++essais;
        const double ecart = n == 1 ? distance(vrai.x, vrai.y, c[0]) : std::min(distance(vrai.x, vrai.y, c[0]), distance(vrai.x, vrai.y, c[1]));
        EXPECT_LT(ecart, 1e-5) << "loci " << a << " and " << b << " of case " << k;
      }
    }
  }
  EXPECT_GT(essais, 2900);
}

TEST(PointsApproches, TwoDistancesAloneLeaveThePointUndetermined) {
  // Two circles meeting twice, no angle to choose and no third equation for a seed.
  reseauMoindresCarres r = reseauDe("A 0 0\nB 100 30\nOBS\nA - P - 60\nB - P - 60\n");
  std::string rapport;
  suiviCalculMuet suivi;
  ASSERT_TRUE(calculerPointsApproches(r, rapport, suivi));
  EXPECT_FALSE(r.estDeterminePlani(2));
  EXPECT_EQ(rapport, "\r\nCalcul du point P  à l'aide de 2 équations ");
  EXPECT_EQ(r.points[2].x, VALEUR_INCONNUE);
}

TEST(PointsApproches, ABearingChoosesBetweenTheTwoPointsOfADistance) {
  // From S the bearing of 50 grades and the distance 100 to P: the line through S meets the
  // circle on both sides; P lies in the direction measured.
  reseauMoindresCarres r = reseauDe("S 1000 2000 10\nOBS\nS NORD P 50 100\n");
  std::string rapport;
  suiviCalculMuet suivi;
  ASSERT_TRUE(calculerPointsApproches(r, rapport, suivi));
  ASSERT_TRUE(r.estDeterminePlani(1));
  EXPECT_NEAR(r.points[1].x, 1000 + 100 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(r.points[1].y, 2000 + 100 * std::sqrt(0.5), 1e-9);
  // Chosen from one candidate: no height carried.
  EXPECT_EQ(r.points[1].z, VALEUR_INCONNUE);
  EXPECT_EQ(rapport, "\r\nCalcul du point P  à l'aide de 2 équations \r\nSolution trouvée: X=     1070.7107 Y=     2070.7107 ");
}

TEST(PointsApproches, AnAngleOfAWholeTurnStillDecides) {
  // The angle from R to P at S is 400 grades: P lies in the direction of R. P placed there gives
  // a computed angle of 0, which is the observed angle taken the short way round.
  reseauMoindresCarres r = reseauDe("S 0 0\nR 100 0\nOBS\nS R P 400 50\n");
  std::string rapport;
  suiviCalculMuet suivi;
  ASSERT_TRUE(calculerPointsApproches(r, rapport, suivi));
  ASSERT_TRUE(r.estDeterminePlani(2)) << rapport;
  EXPECT_NEAR(r.points[2].x, 50.0, 1e-9);
  EXPECT_NEAR(r.points[2].y, 0.0, 1e-9);
}

TEST(PointsApproches, CirclesMeetTwiceWhateverTheDirectionOfTheirCentres) {
  // Hand-computed: circles of radii 60 and 50 whose centres are 100 m apart cross 55.5 m from the
  // first centre along the line of the centres, sqrt(60^2 - 55.5^2) = sqrt(519.75) either side of
  // it, whether the centres share their y, their x, or neither.
  const double h = std::sqrt(519.75);
  struct cas {
    const char* quoi;
    double xb, yb, ra, rb;
    int nombre;
    double x0, y0, x1, y1;  // the candidates, in either order
  };
  const cas table[] = {
      {"same y", 100, 0, 60, 50, 2, 55.5, h, 55.5, -h},
      {"same y within 1e-6", 100, 5e-7, 60, 50, 2, 55.5, h, 55.5, -h},
      {"same x", 0, 100, 60, 50, 2, h, 55.5, -h, 55.5},
      {"neither", 60, 80, 60, 50, 2, 0.6 * 55.5 - 0.8 * h, 0.8 * 55.5 + 0.6 * h, 0.6 * 55.5 + 0.8 * h, 0.8 * 55.5 - 0.6 * h},
      {"touching", 100, 0, 50, 50, 1, 50, 0, 50, 0},
      // Apart: halfway between their nearest points.
      {"apart", 100, 0, 30, 40, 1, 45, 0, 45, 0},
      {"concentric", 0, 0, 60, 50, 0, 0, 0, 0, 0},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.quoi);
    lieuGeometrique a, b;
    a.type = b.type = lieuGeometrique::LIEU_CERCLE;
    a.rayon = c.ra;
    b.x1 = c.xb;
    b.y1 = c.yb;
    b.rayon = c.rb;
    candidat k[2];
    ASSERT_EQ(intersecterLieux(a, b, k), c.nombre);
    if (c.nombre == 0) continue;
    const bool ordre = distance(c.x0, c.y0, k[0]) < 1e-5;
    EXPECT_LT(distance(c.x0, c.y0, k[ordre ? 0 : 1]), 1e-5);
    if (c.nombre == 2) {
      EXPECT_LT(distance(c.x1, c.y1, k[ordre ? 1 : 0]), 1e-5);
    }
  }
}

TEST(PointsApproches, AResectionOfHalfATurnIsTheLineOfItsPoints) {
  reseauMoindresCarres r;
  r.indicePoint("S", true);
  r.indicePoint("R", true);
  r.indicePoint("T", true);
  r.points[1].x = 0;
  r.points[1].y = 0;
  r.points[2].x = 100;
  r.points[2].y = 50;
  observationMoindresCarres o;
  o.type = OBS_ANGLE;
  o.station = 0;
  o.reference = 1;
  o.pointVise = 2;
  o.valeur = M_PI;
  const lieuGeometrique l = lieuObservation(r, o, rolePoint::station);
  EXPECT_EQ(l.type, lieuGeometrique::LIEU_DROITE);
  EXPECT_EQ(l.x2, 0.0);
  EXPECT_EQ(l.y2, 0.0);
  EXPECT_EQ(l.x1, 100.0);
  // The two given points of a resection are never on its arc.
  o.valeur = M_PI / 3;
  const lieuGeometrique arc = lieuObservation(r, o, rolePoint::station);
  ASSERT_EQ(arc.type, lieuGeometrique::LIEU_ARC);
  EXPECT_FALSE(estSurArc(arc, 0, 0));
  EXPECT_FALSE(estSurArc(arc, 100, 50));
}

TEST(PointsApproches, PointsFoundThroughOtherPointsInLaterPasses) {
  // Q depends on P, which comes after it: Q waits for the second pass; each pass says which
  // points it tried.
  reseauMoindresCarres r = reseauDe("A 0 0 100\nB 100 0\nOBS\n"
                                    "Q - P - - -2.0\n"
                                    "P NORD Q 100 50\n"
                                    "A NORD P 0 80 1.5\n");
  std::string rapport;
  suiviCalculMuet suivi;
  ASSERT_TRUE(calculerPointsApproches(r, rapport, suivi));
  ASSERT_TRUE(r.estDeterminePlani(2) && r.estDeterminePlani(3));
  EXPECT_NEAR(r.points[3].x, 0.0, 1e-9);   // P, north of A
  EXPECT_NEAR(r.points[3].y, 80.0, 1e-9);
  EXPECT_NEAR(r.points[2].x, 50.0, 1e-9);  // Q, east of P
  EXPECT_NEAR(r.points[2].y, 80.0, 1e-9);
  EXPECT_EQ(rapport.find("Calcul du point Q  à l'aide de 0 équation \r\nCalcul du point P  à l'aide de 2 équations "),
            2u) << rapport;

  // Heights: A known; P from A, Q from P in the same pass (Q comes first, so in the next one).
  std::vector<int> calcules;
  rapport.clear();
  ASSERT_TRUE(calculerAltitudesApprochees(r, rapport, calcules, suivi));
  EXPECT_EQ(calcules, (std::vector<int>{3, 2}));
  EXPECT_NEAR(r.points[3].z, 101.5, 1e-12);
  EXPECT_NEAR(r.points[2].z, 103.5, 1e-12);
  EXPECT_FALSE(r.estDetermineAlti(1));  // B has no height
  // No fixed point with a height: nothing.
  reseauMoindresCarres sans = reseauDe("A 0 0\nOBS\nA - B - - 1\n");
  EXPECT_FALSE(calculerAltitudesApprochees(sans, rapport, calcules, suivi));
}

TEST(PointsApproches, TwoLinesFromOneStationGiveNoCandidate) {
  // A bearing and an angle at S towards P, half a grade apart: their lines cross at S itself,
  // which is no position of P. Alone they leave P undetermined; with a distance P is found.
  std::string rapport;
  suiviCalculMuet suivi;
  reseauMoindresCarres seules = reseauDe("S 0 0\nR 0 100\nOBS\nS NORD P 100\nS R P 100.5\n");
  ASSERT_TRUE(calculerPointsApproches(seules, rapport, suivi));
  EXPECT_FALSE(seules.estDeterminePlani(2)) << seules.points[2].x << " " << seules.points[2].y;
  reseauMoindresCarres r = reseauDe("S 0 0\nR 0 100\nOBS\nS NORD P 100 50\nS R P 100.5\n");
  ASSERT_TRUE(calculerPointsApproches(r, rapport, suivi));
  ASSERT_TRUE(r.estDeterminePlani(2)) << rapport;
  EXPECT_NEAR(r.points[2].x, 50.0, 1e-3);
  EXPECT_NEAR(r.points[2].y, -0.2, 0.1);
}

TEST(PointsApproches, LociThatNearlyTouchCountForLittle) {
  // P at (100, 0): the distance and the bearing from L, and a distance from D below it measured
  // 1 m too long. The circle around D nearly touches the bearing's line: their candidates lie 14 m
  // either side of P. An even mean of the positions would put P 5 m off; each position weighed
  // by how squarely its loci cross keeps it within the error of the distance.
  reseauMoindresCarres r = reseauDe("L 0 0\nD 100 -100\nOBS\nL NORD P 100 100\nD - P - 101\n");
  std::string rapport;
  suiviCalculMuet suivi;
  ASSERT_TRUE(calculerPointsApproches(r, rapport, suivi));
  ASSERT_TRUE(r.estDeterminePlani(2)) << rapport;
  EXPECT_NEAR(r.points[2].x, 100.0, 1.0);
  EXPECT_NEAR(r.points[2].y, 0.0, 1.0);
}

TEST(PointsApproches, LinesNearlyParallelGiveNoCandidate) {
  // Lines 1000 m long crossing at 0.0005 rad would meet kilometres away on any error: no
  // candidate; at 0.002 rad they give their crossing.
  for (const auto& [angle, attendu] : {std::pair{0.0005, 0}, std::pair{0.002, 1}}) {
    lieuGeometrique a, b;
    a.type = b.type = lieuGeometrique::LIEU_DROITE;
    a.x2 = 1000;
    b.x1 = 0;
    b.y1 = 10;
    b.x2 = 1000 * std::cos(angle);
    b.y2 = 10 + 1000 * std::sin(angle);
    candidat c[2];
    EXPECT_EQ(intersecterLieux(a, b, c), attendu) << angle;
  }
}

TEST(PointsApproches, APassBuildsOnlyOnThePointsOfThePassesBeforeIt) {
  // P1 from A by a bearing 0.1 grade off (0.16 m aside at 100 m); P2 measured both from P1 and
  // from the fixed B, which alone puts it at (200, 0) (hand-computed: 300 grades, 100 m). In the
  // pass that finds P1, P2 has only B's two equations, so the error of P1 does not reach it.
  reseauMoindresCarres r = reseauDe("A 0 0\nB 300 0\nOBS\nA NORD P1 100.1 100\nP1 NORD P2 100 100\nB NORD P2 300 100\n");
  std::string rapport;
  suiviCalculMuet suivi;
  ASSERT_TRUE(calculerPointsApproches(r, rapport, suivi));
  ASSERT_TRUE(r.estDeterminePlani(2) && r.estDeterminePlani(3)) << rapport;
  EXPECT_NEAR(r.points[2].y, -100 * std::sin(0.1 * M_PI / 200), 1e-9);
  EXPECT_NEAR(r.points[3].x, 200.0, 1e-9);
  EXPECT_NEAR(r.points[3].y, 0.0, 1e-9);
  EXPECT_EQ(rapport.find("\r\nCalcul du point P1  à l'aide de 2 équations "), 0u) << rapport;
  EXPECT_NE(rapport.find("\r\nCalcul du point P2  à l'aide de 2 équations "), std::string::npos) << rapport;
}

TEST(PointsApproches, ACandidateThatContradictsItsOwnEquationsIsNotTaken) {
  // PT nearly in line with K11 and K6, 377.594 m beyond K11. Its two circles miss each other by
  // 14 mm (one inside the other), and the midpoint the crossing falls back on lies at K11, 377 m
  // from both circles: not taken, and said. The arc of the angle at PT with each circle gives
  // PT, within 1 mm of the least-squares position (numpy, moindres_carres_numpy.py on this file:
  // 651367.17119, 6860381.55330).
  reseauMoindresCarres r = reseauDe(
      "XYZ\nK11 650998.1913 6860301.3255\nK6 650761.7195 6860249.3473\nOBS\nK11 - PT - 377.594 - - 4.0E4\n"
      "K6 - PT - 619.725 - - 4.0E4\nPT K11 K6 399.94360 - - 4.0E9 -\n");
  std::string rapport;
  suiviCalculMuet suivi;
  ASSERT_TRUE(calculerPointsApproches(r, rapport, suivi));
  const int pt = r.indicePoint("PT", false);
  ASSERT_TRUE(r.estDeterminePlani(pt)) << rapport;
  EXPECT_NEAR(r.points[static_cast<size_t>(pt)].x, 651367.17119, 1e-3) << rapport;
  EXPECT_NEAR(r.points[static_cast<size_t>(pt)].y, 6860381.55330, 1e-3) << rapport;
  EXPECT_NE(rapport.find("\r\nApproximation douteuse du point PT : le croisement de distance K11–PT et de distance "
                         "K6–PT est à 377.6"),
            std::string::npos)
      << rapport;
  EXPECT_NE(rapport.find("(au-delà de 5 m) : il n'est pas retenu."), std::string::npos) << rapport;
}
