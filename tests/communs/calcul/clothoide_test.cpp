// The positioned clothoid: its points, tangents and centres of curvature, conversions,
// placements, the projection of a point, the construction from end points, tangent vertex and
// radii, and its two records.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "CResbuf.h"
#include "dossier_temporaire.h"
#include "fichierTague.h"
#include "outils_clothoide.h"
#include "suiviCalcul.h"
#include "verifications.h"

using namespace test_clothoide;

TEST(Clothoide, ReferencePointTangentAndCentre) {
  // A = 100, s = 100: the point (97.5288, 16.3714), tangent angle 0.5, centre (49.5862,
  // 104.1297) (Fresnel tables; the centre lies R = 100 along the left normal).
  for (int miroir : {0, 1}) {
    const clothoide k = piece({0, 100, 100, 0, 0, 0, miroir});
    const double signe = miroir ? -1.0 : 1.0;
    const AcGePoint2d p = pointA(k, 100);
    EXPECT_NEAR(p.x, 97.5288, 5e-5);
    EXPECT_NEAR(p.y, signe * 16.3714, 5e-5);
    EXPECT_NEAR(tangenteA(k, 100).angle(), miroir ? 2 * kPi - 0.5 : 0.5, 1e-12);
    AcGePoint2d centre;
    ASSERT_EQ(k.getCentreCourbure(100, centre), 1);
    EXPECT_NEAR(centre.x, 49.5862, 5e-5);
    EXPECT_NEAR(centre.y, signe * 104.1297, 5e-5);
    EXPECT_NEAR(k.angleTangenteLocal(100), 0.5, 1e-15);
    EXPECT_EQ(k.rayonA(100), 100);
  }
  double x = 1, y = 1;
  EXPECT_EQ(pointClothoideLocal(0, 100, x, y), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(pointClothoideLocal(10, 0, x, y), 0);
}

TEST(Clothoide, RandomPiecesFollowTheCurvatureLaw) {
  // Along random placed pieces: the tangent is the first derivative of the point, the second
  // derivative is the curvature vector (K - P) / R^2 with R = A^2 / s (R s = A^2), K the
  // centre of curvature, on the side the piece turns to; the tangent has turned by
  // s^2 / (2 A^2) since the inflection point.
  std::mt19937 aleatoire(25);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int i = 0; i < 200; ++i) {
    const double A = 10 + 490 * u(aleatoire);
    const int miroir = i % 2;
    const clothoide k = piece({0, 3 * A, A, 1e3 * u(aleatoire), -1e3 * u(aleatoire), 2 * kPi * u(aleatoire), miroir});
    const double s = A * (0.1 + 2.9 * u(aleatoire));
    const AcGeVector2d t = tangenteA(k, s);
    const double h1 = 1e-4 * A;
    EXPECT_NEAR(((pointA(k, s + h1) - pointA(k, s - h1)) / (2 * h1) - t).length(), 0.0, 1e-7);
    const double h2 = 2e-3 * A;
    const AcGePoint2d p = pointA(k, s);
    const AcGeVector2d courbure = ((pointA(k, s + h2) - p) + (pointA(k, s - h2) - p)) / (h2 * h2);
    AcGePoint2d centre;
    ASSERT_EQ(k.getCentreCourbure(s, centre), 1);
    const double R = k.rayonA(s);
    EXPECT_NEAR(R * s, A * A, 1e-9 * A * A);
    EXPECT_LE((courbure - (centre - p) / (R * R)).length(), 1e-4 / R);
    EXPECT_NEAR(angleSigne(t, centre - p), miroir ? -kPi / 2 : kPi / 2, 1e-9);
    const double tour = s * s / (2 * A * A);
    EXPECT_NEAR(std::remainder(angleSigne(tangenteA(k, 0), t) - (miroir ? -tour : tour), 2 * kPi), 0.0, 1e-9);
  }
}

TEST(Clothoide, MirrorReflectsThePieceInItsLocalXAxis) {
  const placement p{20, 180, 120, 35, -12, 2.2, 0};
  placement pm = p;
  pm.miroir = 1;
  const clothoide k = piece(p), km = piece(pm);
  const AcGeVector2d axe(std::cos(p.orientation), std::sin(p.orientation));
  for (double s : {0.0, 20.0, 77.0, 180.0}) {
    AcGePoint2d reflet = pointA(k, s);
    reflet.mirror(AcGePoint2d(p.x, p.y), axe);
    EXPECT_LE(pointA(km, s).distanceTo(reflet), 1e-9) << s;
  }
  EXPECT_LE((tangenteA(km, 0) - axe).length(), 1e-15);
  EXPECT_LE((tangenteA(k, 0) - axe).length(), 1e-15);
  // The local point (3, 4) in the world, by hand: origin + 3 u + 4 v, v the left normal of the
  // axis u, reversed by the mirror.
  const AcGeVector2d normale(-axe.y, axe.x);
  EXPECT_LE(k.versMonde(AcGePoint2d(3, 4)).distanceTo(AcGePoint2d(p.x, p.y) + axe * 3 + normale * 4), 1e-12);
  EXPECT_LE(km.versMonde(AcGePoint2d(3, 4)).distanceTo(AcGePoint2d(p.x, p.y) + axe * 3 - normale * 4), 1e-12);
}

TEST(Clothoide, SettersOfAbscissasAndRadii) {
  clothoide k;
  k.setAbscissesEtParametre(-10, -50, -200);
  EXPECT_EQ(k.getAbscisseDebut(), 10);
  EXPECT_EQ(k.getAbscisseFin(), 50);
  EXPECT_EQ(k.getParametre(), 200);
  k.setParametre(100);
  k.setRayons(0, 100);
  EXPECT_EQ(k.getAbscisseDebut(), 0);
  EXPECT_EQ(k.getAbscisseFin(), 100);
  k.setRayons(50, 0);  // sorted: 0, then A^2 / 50
  EXPECT_EQ(k.getAbscisseDebut(), 0);
  EXPECT_EQ(k.getAbscisseFin(), 200);
  k.setAbscisses(7, 3);
  EXPECT_EQ(k.getAbscisseDebut(), 3);
  EXPECT_EQ(k.getAbscisseFin(), 7);
}

// The tangent angle s^2 / 2A^2, the turn between two abscissas and the abscissa A^2 / R at
// their edges. Expected values by hand, the uneven ones from mpmath (30 digits).
TEST(Clothoide, AngleTurnAndAbscissaAtTheirEdges) {
  const double inf = HUGE_VAL, nan = std::nan("");
  struct Angle {
    double s, A, attendu;
  } angles[] = {
      {0, 100, 0},          {100, 100, 0.5},  {-100, 100, 0.5},  // the sign of s does not count
      {100, -100, 0.5},                                          // nor that of A
      {123.456, 78.9, 1.22416624788561349737599213521},          // mpmath
      {50, 0, 0},           {0, 0, 0},                           // A = 0: no clothoid, no turn
  };
  for (const auto& c : angles) EXPECT_NEAR(angleTangenteClothoide(c.s, c.A), c.attendu, 1e-14) << c.s << " " << c.A;

  struct Virage {
    double bas, haut, A, attendu;
  } virages[] = {
      {10, 20, 10, 1.5},    // (400 - 100) / 200
      {20, 10, 10, 1.5},    // either order
      {-10, 20, 10, 2.5},   // through the inflection point: 0.5 on one side, 2 on the other
      {-20, -10, 10, 1.5},  // on the negative side
      {10, 20, 0, 0},
  };
  for (const auto& c : virages) EXPECT_NEAR(virageClothoide(c.bas, c.haut, c.A), c.attendu, 1e-14) << c.bas << " " << c.haut;

  struct Abscisse {
    double A, R, attendu;
  } abscisses[] = {
      {20, 1, 400},         {-20, 4, 100},  {47.5, 312.25, 7.22578062449959967974379503603},  // mpmath
      {20, 1e-11, 4e13},                    // just above the tolerance: still A^2 / R
      {20, 1e-12, 0},       {20, 1e-320, 0},  // tiny radii: a straight end, never inf
      {20, 0, 0},           {20, -1, 0},      {20, -inf, 0}, {20, nan, 0},
      {20, inf, 0},                           // an infinite radius: the straight end itself
  };
  clothoide k;
  for (const auto& c : abscisses) {
    EXPECT_NEAR(abscisseDeRayonClothoide(c.A, c.R), c.attendu, 1e-12 * (1 + c.attendu)) << c.A << " " << c.R;
    k.setParametre(c.A);
    // The piece's own conversion is the same function.
    EXPECT_EQ(k.abscisseDeRayon(c.R), abscisseDeRayonClothoide(c.A, c.R)) << c.A << " " << c.R;
  }
}

TEST(Clothoide, PlacementAtAnAbscissaHonoursTheMirror) {
  const AcGePoint2d P(1000, -250);
  for (int miroir : {0, 1}) {
    for (double s : {0.0, 35.0, 140.0}) {
      clothoide k = piece({10, 150, 90, 5, 5, 1.0, miroir});
      ASSERT_EQ(k.placerEnAbscisse(s, P, 4.0), 1);
      EXPECT_LE(pointA(k, s).distanceTo(P), 1e-9) << miroir << " " << s;
      EXPECT_NEAR(std::remainder(tangenteA(k, s).angle() - 4.0, 2 * kPi), 0.0, 1e-12) << miroir << " " << s;
      EXPECT_EQ(k.estMiroir(), miroir);
    }
  }
}

TEST(Clothoide, AlignmentByTwoPairsOfPoints) {
  for (int miroir : {0, 1}) {
    clothoide k = piece({0, 200, 150, 10, 20, 0.3, miroir});
    const AcGePoint2d Q1 = pointA(k, 50), Q3 = pointA(k, 160);
    const AcGePoint2d P2(-500, 700), P4(-600, 650);
    ASSERT_EQ(k.alignerSur(Q1, P2, Q3, P4), 1);
    EXPECT_LE(pointA(k, 50).distanceTo(P2), 1e-9);
    EXPECT_NEAR(angleSigne(pointA(k, 160) - pointA(k, 50), P4 - P2), 0.0, 1e-12);
    EXPECT_EQ(k.estMiroir(), miroir);
  }
}

TEST(Clothoide, FailedPlacementsLeaveThePieceAndSaySo) {
  messagesCalculRecueillis messages;
  const placement p{0, 100, 100, 3, 4, 0.5, 1};
  clothoide k = piece(p);
  const AcGePoint2d nan(std::nan(""), 0);
  EXPECT_EQ(k.alignerSur(AcGePoint2d(0, 0), nan, AcGePoint2d(1, 0), AcGePoint2d(2, 2), messages), 0);
  EXPECT_EQ(k.placerEnAbscisse(10, AcGePoint2d(HUGE_VAL, 0), 0.0, messages), 0);
  EXPECT_EQ(messages.textes, (std::vector<std::string>{"\nErreur CL1 !!!", "\nErreur CL2 !!!"}));
  memeCourbe(piece(p), k, 0.0);
  EXPECT_EQ(k.getOrigine().x, 3);
  EXPECT_EQ(k.getOrientation(), 0.5);
  EXPECT_EQ(k.estMiroir(), 1);

  clothoide nul = piece({0, 100, 0});
  messages.textes.clear();
  EXPECT_EQ(nul.placerEnAbscisse(10, AcGePoint2d(1, 1), 0.0, messages), 0);
  EXPECT_EQ(messages.textes, std::vector<std::string>{"\nErreur CL2 !!!"});
  AcGePoint2d pied;
  double s = 0;
  EXPECT_EQ(nul.projeter(AcGePoint2d(1, 1), pied, s), 0);
}

TEST(Clothoide, ProjectionOfPointsOnAndBeyondThePiece) {
  for (int miroir : {0, 1}) {
    const clothoide k = piece({30, 400, 120, -40, 90, 5.5, miroir});
    for (double s : {30.0, 31.0, 100.0, 250.5, 399.0, 400.0}) {
      AcGePoint2d pied;
      double lu = -1;
      ASSERT_EQ(k.projeter(pointA(k, s), pied, lu), 1);
      EXPECT_NEAR(lu, s, 1e-6) << s;
      EXPECT_LE(pied.distanceTo(pointA(k, s)), 1e-9) << s;
    }
    // Beyond each end along its tangent: the end.
    AcGePoint2d pied;
    double s = 0;
    k.projeter(pointA(k, 400) + tangenteA(k, 400) * 25.0, pied, s);
    EXPECT_EQ(s, 400);
    k.projeter(pointA(k, 30) - tangenteA(k, 30) * 25.0, pied, s);
    EXPECT_EQ(s, 30);
  }
}

TEST(Clothoide, ProjectionFindsTheNearestPointOfTheWholePiece) {
  // Against a dense search, on pieces turning from a few degrees to several full turns, for
  // points anywhere around them (near the centres of curvature too, where the distance has
  // several minima).
  std::mt19937 aleatoire(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const placement pieces[] = {{0, 60, 200}, {10, 300, 100, 50, 50, 1, 1}, {0, 700, 100, 0, 0, 3, 0},
                              {200, 900, 150, -1e6, 2e6, 0.2, 1}};
  for (const placement& p : pieces) {
    const clothoide k = piece(p);
    const AcGePoint2d centre = pointA(k, (p.sDebut + p.sFin) / 2);
    for (int i = 0; i < 40; ++i) {
      AcGePoint2d cible = centre + AcGeVector2d(u(aleatoire) - 0.5, u(aleatoire) - 0.5) * (p.sFin - p.sDebut);
      if (i % 4 == 0) k.getCentreCourbure(p.sDebut + u(aleatoire) * (p.sFin - p.sDebut), cible);
      AcGePoint2d pied;
      double s = 0;
      ASSERT_EQ(k.projeter(cible, pied, s), 1);
      double meilleur = 1e300;
      for (int j = 0; j <= 40000; ++j) {
        meilleur = std::min(meilleur, pointA(k, p.sDebut + (p.sFin - p.sDebut) * j / 40000).distanceTo(cible));
      }
      EXPECT_LE(pied.distanceTo(cible), meilleur + 1e-9) << i;
      EXPECT_GE(s, p.sDebut);
      EXPECT_LE(s, p.sFin);
    }
  }
}

namespace {

// The slope of the squared distance from (px, py) along the canonical piece of parameter A:
// the tangent at s against the vector from the point to the curve.
double penteDistance(double A, double s, double px, double py) {
  double x, y;
  pointClothoideLocal(s, A, x, y);
  const double t = angleTangenteClothoide(s, A);
  return std::cos(t) * (x - px) + std::sin(t) * (y - py);
}

}  // namespace

TEST(Clothoide, ProjectionStaysInTheValleyWhereNewtonWouldLeaveIt) {
  // Pieces of 16 m (16 samples a metre apart) ending at m + 1/2. The point lies almost at the
  // centre of curvature of m, where the second derivative of the squared distance is `plat`,
  // and is moved along the tangent until the slope at m - 1/2 is -plat/2: the distance's one
  // valley is then in the last metre, near its start, while Newton's first step from m, the
  // slope there over `plat`, leaves that metre by hundreds of metres. The foot is the valley's
  // bottom, found by bisection of the slope over the metre.
  const double A = 100;
  const struct {
    double m, plat;
  } cas[] = {{60.5, 1e-5}, {200.5, 1e-6}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.m);
    clothoide k;
    k.setParametre(A);
    k.setAbscisses(c.m - 15.5, c.m + 0.5);
    double qx, qy;
    pointClothoideLocal(c.m, A, qx, qy);
    const double t = angleTangenteClothoide(c.m, A), tx = std::cos(t), ty = std::sin(t);
    const double d = (1 - c.plat) * A * A / c.m;
    const auto cible = [&](double decalage) {
      return AcGePoint2d(qx - d * ty - decalage * tx, qy + d * tx - decalage * ty);
    };
    double bas = -1, haut = 1;
    for (int i = 0; i < 200; ++i) {
      const double milieu = (bas + haut) / 2;
      const AcGePoint2d P = cible(milieu);
      (penteDistance(A, c.m - 0.5, P.x, P.y) + c.plat / 2 > 0 ? haut : bas) = milieu;
    }
    const AcGePoint2d P = cible((bas + haut) / 2);
    ASSERT_LT(penteDistance(A, c.m - 0.5, P.x, P.y), 0);
    ASSERT_GT(penteDistance(A, c.m + 0.5, P.x, P.y), 0);
    ASSERT_GT(penteDistance(A, c.m, P.x, P.y) / c.plat, 100);
    double sa = c.m - 0.5, sb = c.m + 0.5;
    for (int i = 0; i < 200; ++i) {
      const double milieu = (sa + sb) / 2;
      (penteDistance(A, milieu, P.x, P.y) < 0 ? sa : sb) = milieu;
    }
    AcGePoint2d pied;
    double s = 0;
    ASSERT_EQ(k.projeter(P, pied, s), 1);
    EXPECT_NEAR(s, sa, 1e-3);
    EXPECT_NEAR(pied.distanceTo(P), pointA(k, sa).distanceTo(P), 1e-9);
  }
}

namespace {

struct piedReference {
  double s, distance, autreCreux;
};

// The nearest point of the piece, in its own frame, to each point, by
// tests/e2e/verifications/clothoide_pied.py (mpmath and scipy); empty when the script failed.
std::vector<piedReference> piedsReference(const placement& p, const std::vector<AcGePoint2d>& cibles) {
  const zr::test::DossierTemporaire temporaire("zrpied");
  if (temporaire.chemin().empty()) return {};
  {
    std::ofstream entree(temporaire / "pieds.in");
    char ligne[160];
    for (const AcGePoint2d& c : cibles) {
      std::snprintf(ligne, sizeof ligne, "%a %a %a %a %a\n", p.A, p.sDebut, p.sFin, c.x, c.y);
      entree << ligne;
    }
  }
  const std::string commande = zr::test::commandeVerification("clothoide_pied.py") + " < " +
                               (temporaire / "pieds.in").string() + " > " + (temporaire / "pieds.out").string();
  std::vector<piedReference> pieds;
  if (std::system(commande.c_str()) != 0) return pieds;
  std::ifstream sortie(temporaire / "pieds.out");
  std::string s, d, autre;
  while (sortie >> s >> d >> autre) {
    pieds.push_back({std::strtod(s.c_str(), nullptr), std::strtod(d.c_str(), nullptr),
                     std::strtod(autre.c_str(), nullptr)});
  }
  return pieds;
}

}  // namespace

TEST(Clothoide, ProjectionOnAPieceOfManyTurnsMatchesTheReference) {
  // Two pieces turning by 112.5 and 112.8 rad (a spiral of 18 turns, and one through its
  // inflection whose ends turn the opposite ways), in their own frame: the nearest point of
  // points at centres of curvature, where the distance has a valley on every turn of the spiral
  // and the nearest ones differ by centimetres, and of points scattered over the spiral. The reference solves for the
  // foot of each valley (tests/e2e/verifications/clothoide_pied.py); the abscissa is compared
  // where no other valley comes within a millimetre.
  std::mt19937 aleatoire(94);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (const placement& p : {placement{0, 1500, 100}, placement{-1500, 1000, 120}}) {
    clothoide k = piece(p);
    k.setAbscisses(p.sDebut, p.sFin);  // the signs kept
    std::vector<AcGePoint2d> cibles;
    for (int i = 0; i < 40; ++i) {
      AcGePoint2d cible;
      const double s = p.sDebut + u(aleatoire) * (p.sFin - p.sDebut);
      if (i % 4 == 3) {
        cible = pointA(k, s) + AcGeVector2d(u(aleatoire) - 0.5, u(aleatoire) - 0.5) * 60.0;
      } else {
        ASSERT_EQ(k.getCentreCourbure(s, cible), 1);
      }
      cibles.push_back(cible);
    }
    const std::vector<piedReference> attendus = piedsReference(p, cibles);
    ASSERT_EQ(attendus.size(), cibles.size()) << "python3-mpmath and python3-scipy are needed";
    for (size_t i = 0; i < cibles.size(); ++i) {
      AcGePoint2d pied;
      double s = 0;
      ASSERT_EQ(k.projeter(cibles[i], pied, s), 1);
      EXPECT_NEAR(pied.distanceTo(cibles[i]), attendus[i].distance, 1e-9) << "A = " << p.A << ", point " << i;
      if (attendus[i].autreCreux > attendus[i].distance + 1e-3) {
        EXPECT_NEAR(s, attendus[i].s, 1e-6) << "A = " << p.A << ", point " << i;
      }
    }
  }
}

TEST(Clothoide, ConstructionFromEndsTangentVertexAndRadiiGivesThePieceBack) {
  // Each reference piece is rebuilt from its end points, tangent vertex and end radii: a
  // straight start, both ends curved with the curvature growing or shrinking, and a straight
  // end (the start at the larger abscissa), each turning either way.
  const placement pieces[] = {
      {0, 100, 100, 10, 20, 0.3, 0},   {0, 100, 100, 10, 20, 0.3, 1},  {40, 120, 80, -5, 7, 2.0, 0},
      {40, 120, 80, -5, 7, 2.0, 1},    {120, 40, 80, 300, 0, 4.0, 0},  {120, 40, 80, 300, 0, 4.0, 1},
      {150, 0, 90, 0, -60, 5.9, 0},    {150, 0, 90, 0, -60, 5.9, 1},   {0, 140, 60, 1e6, -2e6, 1.0, 1},
  };
  for (const placement& p : pieces) {
    const clothoide reference = piece(p);
    AcGePoint2d V;
    ASSERT_EQ(reference.getSommetTangentes(V), 1);
    clothoide k;
    ASSERT_EQ(k.construireSelonTangentes(reference.rayonA(p.sDebut), reference.rayonA(p.sFin),
                                         reference.getPointDebut(), reference.getPointFin(), V),
              etatConstruction::construite);
    SCOPED_TRACE(testing::Message() << p.sDebut << " " << p.sFin << " miroir " << p.miroir);
    EXPECT_LE(k.getPointDebut().distanceTo(reference.getPointDebut()), 1e-8);
    EXPECT_LE(k.getPointFin().distanceTo(reference.getPointFin()), 1e-8);
    const double taille = std::max(1.0, std::fabs(p.x) + std::fabs(p.y));
    memeCourbe(reference, k, 1e-8 * taille);
  }
  // Straight start, R2 = 100, a deflection of 0.5: A = 100 from abscissa 0 to 100.
  clothoide k;
  ASSERT_EQ(k.construireSelonTangentes(0, 100, AcGePoint2d(0, 0), AcGePoint2d(100, 0),
                                       AcGePoint2d(50, 50 * std::tan(0.25))),
            etatConstruction::construite);
  EXPECT_NEAR(k.getParametre(), 100, 1e-12);
  EXPECT_EQ(k.getAbscisseDebut(), 0);
  EXPECT_NEAR(k.getAbscisseFin(), 100, 1e-12);
  EXPECT_LE(k.getPointDebut().distanceTo(AcGePoint2d(0, 0)), 1e-12);
}

TEST(Clothoide, ConstructionRefusesWhatNoClothoidJoins) {
  struct cas {
    double R1, R2;
    AcGePoint2d V;
    etatConstruction attendu;
  };
  const cas refus[] = {
      {0, 0, {5, 3}, etatConstruction::deuxRayonsInfinis},
      {50, 50, {5, 3}, etatConstruction::rayonsEgaux},
      {0, 50, {5, 0}, etatConstruction::sansDeviation},    // V on the chord
      {80, 20, {-5, 0}, etatConstruction::sansDeviation},  // V before Pa, on the chord's line
  };
  for (const cas& c : refus) {
    const placement p{5, 60, 70, 1, 2, 3, 1};
    clothoide k = piece(p);
    EXPECT_EQ(k.construireSelonTangentes(c.R1, c.R2, AcGePoint2d(0, 0), AcGePoint2d(10, 0), c.V), c.attendu);
    memeCourbe(piece(p), k, 0.0);
    EXPECT_EQ(k.getOrientation(), 3);
    EXPECT_EQ(k.estMiroir(), 1);
  }
}

TEST(Clothoide, ParallelEndTangentsHaveNoVertex) {
  // From the inflection point the tangent has turned by pi at s = A sqrt(2 pi).
  const clothoide k = piece({0, 100 * std::sqrt(2 * kPi), 100, 5, 5, 1.0});
  AcGePoint2d V(7, 7);
  EXPECT_EQ(k.getSommetTangentes(V), 0);
}

TEST(Clothoide, RecordsReadBackWhatWasWritten) {
  const placement p{12.5, 250.25, 88.125, -1234.5, 6789.75, 4.25, 1};
  const clothoide k = piece(p);

  char nom[] = "/tmp/zrclothoideXXXXXX";
  const int fd = mkstemp(nom);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(k.SaveToFile(fd), 1);
  const off_t taille = lseek(fd, 0, SEEK_CUR);
  lseek(fd, 0, SEEK_SET);
  clothoide lu;
  ASSERT_EQ(lu.LoadFromFile(fd), 1);
  memeCourbe(k, lu, 0.0);
  EXPECT_EQ(lu.getOrientation(), p.orientation);
  EXPECT_EQ(lu.estMiroir(), 1);
  // Cut after the third value: A is read, the origin is not.
  ASSERT_EQ(ftruncate(fd, 3 * 9), 0);
  lseek(fd, 0, SEEK_SET);
  clothoide coupe;
  EXPECT_EQ(coupe.LoadFromFile(fd), 0);
  EXPECT_EQ(coupe.getParametre(), p.A);
  EXPECT_EQ(coupe.getOrigine().x, 0);
  EXPECT_EQ(taille, 6 * 9 + 2);
  close(fd);
  unlink(nom);

  CResbuf rb;
  ASSERT_EQ(k.SaveToXrecord(rb), 1);
  EXPECT_EQ(rb.count(), 6 + 2);
  rb.rewind();
  clothoide depuisChaine;
  ASSERT_EQ(depuisChaine.LoadFromXrecord(rb), 1);
  memeCourbe(k, depuisChaine, 0.0);
  EXPECT_EQ(depuisChaine.estMiroir(), 1);

  CResbuf sansMiroir;
  for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) sansMiroir.addDouble(v);
  sansMiroir.rewind();
  clothoide incomplet;
  EXPECT_EQ(incomplet.LoadFromXrecord(sansMiroir), 0);
  EXPECT_EQ(incomplet.getOrientation(), 6);
}
