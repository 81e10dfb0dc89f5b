// The horizontal alignment: stations to points and back with their tolerances, directions at
// joints, joins at either end, reversal, records, and properties of random alignments of lines,
// arcs and clothoids.
#include <cmath>
#include <random>

#include "CResbuf.h"
#include "fichierTague.h"
#include "outils_alignements.h"

using namespace test_alignements;

namespace {

AcGeVector2d versDirection(double degres, double longueur) {
  const double a = degres * kPi / 180;
  return AcGeVector2d(std::cos(a), std::sin(a)) * longueur;
}

// A line heading `avant` degrees, then an arc leaving its end at `apres` degrees.
axeEnPlan ligneEtArc(double avant, double apres) {
  axeEnPlan axe;
  const AcGePoint2d P0(100, 200), P1 = P0 + versDirection(avant, 50);
  EXPECT_EQ(axe.raccorderElement(droite(P0.x, P0.y, P1.x, P1.y)), 1);
  // An arc of a quarter turn to the left, leaving along `apres`.
  const AcGePoint2d P2 = P1 + versDirection(apres + 45, 30 * std::sqrt(2.0));
  EXPECT_EQ(axe.raccorderElement(arc(P1.x, P1.y, P2.x, P2.y, std::tan(kPi / 8))), 1);
  return axe;
}

TEST(AxeEnPlan, EmptyAlignmentAnswersNothing) {
  axeEnPlan axe;
  AcGePoint2d P;
  AcGePoint3d Q;
  double valeur = 0;
  EXPECT_EQ(axe.longueur(), 0.0);
  EXPECT_EQ(axe.nbSommets(), 1);
  for (int i : {-1, 0, 1}) EXPECT_EQ(axe.getSommet(i, P), 0);
  EXPECT_FALSE(axe.estFerme());
  EXPECT_EQ(axe.pointAPk(0, Q), 0);
  EXPECT_EQ(axe.pointEtAngleAPk(0, Q, valeur), 0);
  EXPECT_EQ(axe.calculerPk(AcGePoint2d(0, 0), valeur), 0);
  EXPECT_EQ(axe.pointLePlusProche(AcGePoint2d(0, 0), Q), 0);
  EXPECT_EQ(axe.indiceElementSousPoint(AcGePoint2d(0, 0)), -1);
  EXPECT_EQ(axe.getElement(0), nullptr);
}

TEST(AxeEnPlan, StationsAtTheEndAndBeyond) {
  axeEnPlan axe = ligneEtArc(10, 30);
  const double L = axe.longueur();
  AcGePoint2d fin;
  axe.getElement(1)->getPointFin(fin);
  AcGePoint3d P;
  double direction = 0;
  ASSERT_EQ(axe.pointAPk(L, P), 1);
  EXPECT_LE(AcGePoint2d(P.x, P.y).distanceTo(fin), 1e-9);
  // Up to 1e-6 beyond the end the last element is extended; beyond that nothing.
  ASSERT_EQ(axe.pointAPk(L + 5e-7, P), 1);
  EXPECT_NEAR(AcGePoint2d(P.x, P.y).distanceTo(fin), 5e-7, 1e-9);
  EXPECT_EQ(axe.pointAPk(L + 2e-6, P), 0);
  EXPECT_EQ(axe.pointAPk(-1e-9, P), 0);
  ASSERT_EQ(axe.pointEtAngleAPk(L + 5e-7, P, direction), 1);
  EXPECT_LE(AcGePoint2d(P.x, P.y).distanceTo(fin), 1e-9);
  EXPECT_NEAR(direction, 120 * kPi / 180, 1e-9);
  EXPECT_EQ(axe.pointEtAngleAPk(L + 2e-6, P, direction), 0);
  EXPECT_EQ(axe.pointEtAngleAPk(-1e-9, P, direction), 0);
}

TEST(AxeEnPlan, DirectionAtAJointIsTheMeanOfBothSides) {
  struct cas {
    double avant, apres, attendu;  // degrees
  };
  // Across east the mean of the angles as numbers (180) would point back.
  const cas liste[] = {{10, 30, 20}, {355, 5, 0}, {-20, 350, 345}, {170, 190, 180}};
  for (const cas& c : liste) {
    const axeEnPlan axe = ligneEtArc(c.avant, c.apres);
    const double joint = axe.getElement(0)->longueur();
    AcGePoint2d debutArc;
    axe.getElement(1)->getPointDebut(debutArc);
    for (double pk : {joint, joint - 5e-7, joint + 5e-7}) {
      AcGePoint3d P;
      double direction = 0;
      ASSERT_EQ(axe.pointEtAngleAPk(pk, P, direction), 1);
      EXPECT_NEAR(ecartAngle(direction, c.attendu * kPi / 180), 0.0, 1e-9) << c.avant << " " << c.apres << " " << pk;
      EXPECT_GE(direction, 0.0);
      EXPECT_LT(direction, 2 * kPi);
      EXPECT_LE(AcGePoint2d(P.x, P.y).distanceTo(debutArc), 1e-12);
    }
    // Away from the joint each element's own direction.
    AcGePoint3d P;
    double direction = 0;
    ASSERT_EQ(axe.pointEtAngleAPk(joint / 2, P, direction), 1);
    EXPECT_NEAR(ecartAngle(direction, c.avant * kPi / 180), 0.0, 1e-12);
  }
  // Two lines symmetric about east (-t then t degrees): the mean is east, 0 and not 2 pi.
  for (double t : {3.0, 10.0, 25.0, 45.0}) {
    axeEnPlan travers;
    const AcGePoint2d A(0, 0), B = A + versDirection(-t, 40), C = B + versDirection(t, 40);
    ASSERT_EQ(travers.raccorderElement(droite(A.x, A.y, B.x, B.y)), 1);
    ASSERT_EQ(travers.raccorderElement(droite(B.x, B.y, C.x, C.y)), 1);
    for (double pk : {40.0, 40.0 - 5e-7}) {
      AcGePoint3d P;
      double direction = -1;
      ASSERT_EQ(travers.pointEtAngleAPk(pk, P, direction), 1);
      EXPECT_GE(direction, 0.0) << t << " " << pk;
      EXPECT_LT(direction, 2 * kPi) << t << " " << pk;
      EXPECT_NEAR(ecartAngle(direction, 0.0), 0.0, 1e-12) << t << " " << pk;
    }
  }
  // A joint where the chain turns right back: the following element's direction.
  axeEnPlan retour;
  ASSERT_EQ(retour.raccorderElement(droite(0, 0, 10, 0)), 1);
  ASSERT_EQ(retour.raccorderElement(droite(10, 0, 5, 0)), 1);
  AcGePoint3d P;
  double direction = 0;
  ASSERT_EQ(retour.pointEtAngleAPk(10, P, direction), 1);
  EXPECT_NEAR(direction, kPi, 1e-12);
}

TEST(AxeEnPlan, JoinsAtEitherEnd) {
  struct cas {
    const char* nom;
    elementAxePlan e;
    int attendu;
    AcGePoint2d debut;  // the alignment's start point afterwards
    int nombre;
  };
  // The alignment runs from (0, 0) to (100, 0).
  const cas liste[] = {
      {"end touching the start: in front", droite(-50, 30, 0.00004, 0.00003), 1, {-50, 30}, 2},
      {"start touching the start: reversed, in front", droite(0.00004, 0.00003, -50, 30), 1, {-50, 30}, 2},
      {"start touching the end: appended", droite(100, 0.00005, 150, 0), 1, {0, 0}, 2},
      {"end touching the end: reversed, appended", droite(150, 0, 100, 0.00005), 1, {0, 0}, 2},
      {"2e-4 from both ends: refused", droite(100.0002, 0, 150, 0), 0, {0, 0}, 1},
      {"no length: refused", droite(100, 0, 100.0000005, 0), 0, {0, 0}, 1},
  };
  for (const cas& c : liste) {
    axeEnPlan axe;
    ASSERT_EQ(axe.ajouterElement(0, 0, 100, 0, 0), 1);
    EXPECT_EQ(axe.raccorderElement(c.e), c.attendu) << c.nom;
    ASSERT_EQ(axe.nbElements(), c.nombre) << c.nom;
    AcGePoint2d P;
    ASSERT_EQ(axe.getSommet(0, P), 1);
    EXPECT_LE(P.distanceTo(c.debut), 1e-12) << c.nom;
    // The chain holds together: every element starts where the one before ends.
    for (int i = 1; i < axe.nbElements(); ++i) {
      EXPECT_LE(debut(*axe.getElement(i)).distanceTo(fin(*axe.getElement(i - 1))), 1e-4) << c.nom;
    }
  }
  axeEnPlan vide;
  EXPECT_EQ(vide.raccorderElement(droite(0, 0, 5e-7, 0)), 0);
  EXPECT_EQ(vide.nbElements(), 0);
  // An arc from two points and a bulge.
  ASSERT_EQ(vide.ajouterElement(10, 0, 0, 10, std::tan(kPi / 8)), 1);
  EXPECT_EQ(vide.getElement(0)->getType(), ELEM_ARC);
  EXPECT_NEAR(vide.getElement(0)->getLongueurStockee(), 5 * kPi, 1e-12);
}

TEST(AxeEnPlan, RemovesOnlyTheElementsItHolds) {
  axeEnPlan axe = ligneEtArc(0, 0);
  for (int i : {-1, 2}) axe.supprimerElement(i);
  ASSERT_EQ(axe.nbElements(), 2);
  axe.supprimerElement(0);
  ASSERT_EQ(axe.nbElements(), 1);
  EXPECT_EQ(axe.getElement(0)->getType(), ELEM_ARC);
}

TEST(AxeEnPlan, StationsVerticesAndReversal) {
  axeEnPlan axe;
  ASSERT_EQ(axe.ajouterElement(0, 0, 30, 40, 0), 1);
  ASSERT_EQ(axe.ajouterElement(30, 40, 30, 60, -1), 1);  // a half circle turning right
  ASSERT_EQ(axe.raccorderElement(elementClothoide(0, 50, 60, 1, 30, 60, kPi)), 1);
  const double L1 = 50, L2 = 10 * kPi, L3 = 50;
  EXPECT_NEAR(axe.longueur(), L1 + L2 + L3, 1e-12);
  double pk = 0;
  ASSERT_EQ(axe.calculerPk(fin(*axe.getElement(1)), pk), 1);
  EXPECT_NEAR(pk, L1 + L2, 1e-9);
  ASSERT_EQ(axe.calculerPk(AcGePoint2d(15, 20), pk), 1);
  EXPECT_NEAR(pk, 25, 1e-12);
  EXPECT_EQ(axe.calculerPk(AcGePoint2d(15, 21), pk), 0);
  EXPECT_EQ(pk, 0.0);
  EXPECT_EQ(axe.indiceElementSousPoint(AcGePoint2d(20, 50)), 1);
  AcGePoint3d pied;
  ASSERT_EQ(axe.pointLePlusProche(AcGePoint2d(15, 50), pied), 1);
  EXPECT_LE(pied.distanceTo(AcGePoint3d(20, 50, 0)), 1e-12);

  // Vertices: the stored points, the clothoid's filled from it.
  ASSERT_EQ(axe.nbSommets(), 4);
  AcGePoint2d S;
  ASSERT_EQ(axe.getSommet(3, S), 1);
  EXPECT_LE(S.distanceTo(fin(*axe.getElement(2))), 1e-12);
  EXPECT_EQ(axe.getSommet(4, S), 0);
  EXPECT_FALSE(axe.estFerme());

  // Reversed: the clothoid first, run back, then the arc turning left, then the line.
  axeEnPlan inverse = axe;
  inverse.inverser();
  ASSERT_EQ(inverse.nbElements(), 3);
  EXPECT_EQ(inverse.getElement(0)->getType(), ELEM_CLOTHOIDE);
  EXPECT_FALSE(inverse.getElement(0)->getSens());
  EXPECT_EQ(inverse.getElement(1)->getBulge(), 1.0);
  EXPECT_LE(debut(*inverse.getElement(2)).distanceTo(AcGePoint2d(30, 40)), 0.0);
  for (double s : {0.0, 20.0, L1 + 3, L1 + L2 + 10, L1 + L2 + L3}) {
    AcGePoint3d a, b;
    ASSERT_EQ(axe.pointAPk(s, a), 1);
    ASSERT_EQ(inverse.pointAPk(L1 + L2 + L3 - s, b), 1);
    EXPECT_LE(a.distanceTo(b), 1e-9) << s;
  }
  inverse.inverser();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(inverse.getElement(i)->x1, axe.getElement(i)->x1);
    EXPECT_EQ(inverse.getElement(i)->getBulge(), axe.getElement(i)->getBulge());
    EXPECT_EQ(inverse.getElement(i)->getSens(), axe.getElement(i)->getSens());
  }
}

TEST(AxeEnPlan, ElementRunningOverTheChainIsFlagged) {
  // Joined to a line from (0, 0) to (100, 0); `indice` is where the element goes (-1: last).
  struct cas {
    const char* nom;
    elementAxePlan e;
    int indice;
    bool chevauche;
  };
  const double a = 0.0035;  // 3.5e-3 rad short of turning straight back
  const cas liste[] = {
      {"straight on", droite(100, 0, 200, 0), -1, false},
      {"square turn", droite(100, 0, 100, 50), -1, false},
      {"tangent arc", arc(100, 0, 150, 50, std::tan(kPi / 8)), -1, false},
      {"the same line again (reversed, in front)", droite(0, 0, 100, 0), 0, true},
      {"back from the end, shorter", droite(100, 0, 60, 0), -1, true},
      {"back from the end, past the start", droite(100, 0, -50, 0), -1, true},
      {"nearly back, 3.5e-3 rad off", droite(100, 0, 100 - 50 * std::cos(a), 50 * std::sin(a)), -1, false},
      {"arc back over the line's end", arc(100, 0, 80, 0, 1e-4), -1, true},
  };
  for (const cas& c : liste) {
    axeEnPlan axe;
    ASSERT_EQ(axe.ajouterElement(0, 0, 100, 0, 0), 1);
    ASSERT_EQ(axe.raccorderElement(c.e), 1) << c.nom;
    const int i = c.indice < 0 ? axe.nbElements() - 1 : c.indice;
    EXPECT_EQ(axe.elementChevauche(i), c.chevauche) << c.nom;
    EXPECT_EQ(axe.elementChevauche(1 - i), c.chevauche) << c.nom;  // the line it runs over
  }

  // A clothoid and its tangent polygon (start, crossing of the end tangents, end): whichever
  // comes second turns straight back where they meet, though the polygon lies 0.8 m away.
  const elementAxePlan K = elementClothoide(0, 100, 100, 1);
  const pointDirection E = surElement(K, 100);  // end direction 0.5 rad
  const AcGePoint2d V(E.P.x - E.P.y / std::tan(0.5), 0);
  const elementAxePlan cote1 = droite(0, 0, V.x, V.y), cote2 = droite(V.x, V.y, E.P.x, E.P.y);
  axeEnPlan polygonePuisClothoide = axe({cote1, cote2});
  EXPECT_FALSE(polygonePuisClothoide.elementChevauche(1));
  ASSERT_EQ(polygonePuisClothoide.raccorderElement(K), 1);
  EXPECT_TRUE(polygonePuisClothoide.elementChevauche(0));
  axeEnPlan clothoidePuisPolygone = axe({K});
  ASSERT_EQ(clothoidePuisPolygone.raccorderElement(cote1), 1);
  EXPECT_TRUE(clothoidePuisPolygone.elementChevauche(0));
  EXPECT_FALSE(axeEnPlan().elementChevauche(0));
}

TEST(AxeEnPlan, ClosedChainAndItsVertices) {
  axeEnPlan axe;
  for (const auto& [a, b] : {std::pair{AcGePoint2d(0, 0), AcGePoint2d(10, 0)}, {AcGePoint2d(10, 0), AcGePoint2d(10, 10)},
                             {AcGePoint2d(10, 10), AcGePoint2d(0, 0.0005)}}) {
    ASSERT_EQ(axe.ajouterElement(a.x, a.y, b.x, b.y, 0), 1);
  }
  EXPECT_TRUE(axe.estFerme());  // within 1e-3
  AcGePoint2d S;
  ASSERT_EQ(axe.getSommet(2, S), 1);
  EXPECT_EQ(S, AcGePoint2d(10, 10));
}

TEST(AxeEnPlan, RecordsRoundTripAndRefuseDamagedOnes) {
  std::mt19937 aleas(7);
  const axeEnPlan axe = alignementAleatoire(aleas, 12);
  fichierTemporaire f;
  axeEnPlan parFichier, parEnregistrement;
  ASSERT_NO_FATAL_FAILURE(allerRetour(axe, f, parFichier, parEnregistrement));
  for (const axeEnPlan* lu : {&parFichier, &parEnregistrement}) {
    ASSERT_EQ(lu->nbElements(), axe.nbElements());
    EXPECT_EQ(lu->longueur(), axe.longueur());
    for (int i = 0; i < axe.nbElements(); ++i) {
      EXPECT_EQ(lu->getElement(i)->getType(), axe.getElement(i)->getType());
      EXPECT_EQ(lu->getElement(i)->x2, axe.getElement(i)->x2);
    }
    for (double s = 0; s < axe.longueur(); s += 37) {
      AcGePoint3d a, b;
      ASSERT_EQ(axe.pointAPk(s, a), 1);
      ASSERT_EQ(lu->pointAPk(s, b), 1);
      EXPECT_EQ(a, b);
    }
  }

  // Damaged: cut short, a negative count, a count beyond the elements. Nothing changes.
  const off_t taille = f.taille();
  axeEnPlan garde;
  ASSERT_EQ(garde.ajouterElement(0, 0, 1, 1, 0), 1);
  f.tronquer(taille - 3);
  EXPECT_EQ(garde.LoadFromFile(f.fd), 0);
  EXPECT_EQ(garde.nbElements(), 1);
  for (int compte : {-1, 1000000000}) {
    fichierTemporaire g;
    ASSERT_EQ(ecrireEntier(g.fd, &compte), 1);
    ASSERT_EQ(axe.getElement(0)->SaveToFile(g.fd), 1);
    g.rembobiner();
    EXPECT_EQ(garde.LoadFromFile(g.fd), 0) << compte;
    EXPECT_EQ(garde.nbElements(), 1);
    CResbuf c;
    c.addInt(compte);
    axe.getElement(0)->SaveToXrecord(c);
    c.rewind();
    EXPECT_EQ(garde.LoadFromXrecord(c), 0) << compte;
    EXPECT_EQ(garde.nbElements(), 1);
  }
}

// Along random alignments of lines, arcs and clothoids: stations are continuous and growing
// (two points a station step apart are at most that far apart, and close to it), a point at a
// station projects back to that station, the tangent direction is that of the curve, and the
// nearest point of a point off the alignment is a foot of perpendicular.
TEST(AxeEnPlan, StationsAlongRandomAlignments) {
  std::mt19937 aleas(20240611);
  for (int essai = 0; essai < 12; ++essai) {
    const axeEnPlan axe = alignementAleatoire(aleas, 10);
    SCOPED_TRACE(essai);
    const double L = axe.longueur();
    const double pas = 0.37;
    AcGePoint3d precedent;
    ASSERT_EQ(axe.pointAPk(0, precedent), 1);
    double cumul = 0;
    int element = 0;
    for (double s = pas; s <= L; s += pas) {
      AcGePoint3d P;
      double direction = 0;
      ASSERT_EQ(axe.pointEtAngleAPk(s, P, direction), 1) << s;
      const double corde = P.distanceTo(precedent);
      // Within 1e-4 (the join tolerance) of the arc length: no jump, no stop, no step back.
      ASSERT_LE(corde, pas + 1e-4) << s;
      ASSERT_GE(corde, pas * 0.99 - 1e-4) << s;
      const AcGeVector3d corde3 = P - precedent;
      ASSERT_GT(corde3.x, 0) << s;  // the alignments run east
      double retour = -1;
      ASSERT_EQ(axe.calculerPk(AcGePoint2d(P.x, P.y), retour), 1) << s;
      EXPECT_NEAR(retour, s, 2e-4) << s;
      // The direction of the tangent, away from the joints.
      while (element < axe.nbElements() - 1 && s > cumul + axe.getElement(element)->longueur()) {
        cumul += axe.getElement(element++)->longueur();
      }
      const double bord = std::min(s - cumul, cumul + axe.getElement(element)->longueur() - s);
      if (bord > 1e-3) {
        AcGePoint3d avant, apres;
        axe.pointAPk(s - 1e-4, avant);
        axe.pointAPk(s + 1e-4, apres);
        EXPECT_NEAR(ecartAngle(direction, std::atan2(apres.y - avant.y, apres.x - avant.x)), 0.0, 1e-5) << s;
        // A point off to the left has its nearest point here.
        const AcGePoint2d cote(P.x - 2 * std::sin(direction), P.y + 2 * std::cos(direction));
        AcGePoint3d pied;
        ASSERT_EQ(axe.pointLePlusProche(cote, pied), 1);
        EXPECT_LE(pied.distanceTo(AcGePoint3d(P.x, P.y, 0)), 1e-6) << s;
      }
      precedent = P;
    }
  }
}

}  // namespace
