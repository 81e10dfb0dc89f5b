// Contour lines drawn into a drawing of the in-process host: their entities (polyline,
// smoothed polyline, spline), the label places along a line, the labels read uphill on their
// layer and elevation, and the lines broken under them.
#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "Analyse/Courbes/dessinCourbes.h"
#include "Analyse/Courbes/entiteCourbe.h"
#include "Analyse/Courbes/etiquettesCourbes.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_courbes.h"

namespace {

const double kPi = std::acos(-1.0);

courbeNiveau ligne(std::vector<AcGePoint2d> points, bool fermee) {
  courbeNiveau c;
  c.points = std::move(points);
  c.fermee = fermee;
  c.niveau = 105.0;
  c.maitresse = true;
  return c;
}

// Distance from p to the polyline's segments.
double distancePolyligne(const AcDbPolyline& pl, const AcGePoint2d& p) {
  double d = HUGE_VAL;
  for (unsigned i = 0; i + 1 < pl.numVerts(); ++i) {
    AcGePoint2d a, b;
    pl.getPointAt(i, a);
    pl.getPointAt(i + 1, b);
    const double l2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / l2, 0.0, 1.0) : 0.0;
    d = std::min(d, p.distanceTo(AcGePoint2d(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y))));
  }
  return d;
}

class Dessin : public ::testing::Test {
 protected:
  void SetUp() override { host.newDrawing(); }
  zr::test::HostSession host;
};

TEST_F(Dessin, EntitiesOfOpenAndClosedLines) {
  // A ring of six points (first point repeated), and the same points open.
  const std::vector<AcGePoint2d> anneau = {{0, 0}, {40, 0}, {60, 20}, {60, 50}, {20, 60}, {-10, 30}, {0, 0}};
  const courbeNiveau fermee = ligne(anneau, true);
  const courbeNiveau ouverte = ligne({anneau.begin(), anneau.end() - 1}, false);

  std::unique_ptr<AcDbCurve> brute(construireEntiteCourbe(fermee, kSansLissage, 7.0));
  auto* pl = AcDbPolyline::cast(brute.get());
  ASSERT_NE(pl, nullptr);
  EXPECT_TRUE(pl->isClosed());
  EXPECT_EQ(pl->numVerts(), 6u);
  EXPECT_EQ(pl->elevation(), 7.0);

  // The smooth curve runs straight between the quarter points of each side, curving at the
  // vertices: every quarter and three-quarter point of the inner sides is on it.
  for (const courbeNiveau* c : {&fermee, &ouverte}) {
    std::unique_ptr<AcDbCurve> lisse(construireEntiteCourbe(*c, kPolyligneLissee, 7.0));
    auto* l = AcDbPolyline::cast(lisse.get());
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->isClosed());
    EXPECT_EQ(l->elevation(), 7.0);
    AcGePoint2d debut, fin;
    l->getPointAt(0, debut);
    l->getPointAt(l->numVerts() - 1, fin);
    if (c->fermee) EXPECT_LT(debut.distanceTo(fin), 1e-9);
    else EXPECT_LT(debut.distanceTo(anneau[0]), 1e-9);
    for (size_t k = 1; k + 2 < c->points.size(); ++k) {
      const AcGePoint2d& a = c->points[k];
      const AcGePoint2d& b = c->points[k + 1];
      for (double f : {0.25, 0.75}) {
        EXPECT_LT(distancePolyligne(*l, AcGePoint2d(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y))), 0.011) << k << " " << f;
      }
    }
    // The simplification keeps few vertices where the curve is straight.
    EXPECT_LT(l->numVerts(), 200u);
  }

  std::unique_ptr<AcDbCurve> spline(construireEntiteCourbe(fermee, kSplineLissee, 7.0));
  auto* s = AcDbSpline::cast(spline.get());
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isClosed());
  EXPECT_TRUE(s->isPeriodic());
  EXPECT_EQ(s->degree(), 2);
  EXPECT_EQ(s->numControlPoints(), 12);
  AcGePoint3d debut, fin;
  s->getStartPoint(debut);
  s->getEndPoint(fin);
  EXPECT_LT(debut.distanceTo(fin), 1e-9);
  EXPECT_EQ(debut.z, 7.0);
  std::unique_ptr<AcDbCurve> ouverteSpline(construireEntiteCourbe(ouverte, kSplineLissee, 7.0));
  ASSERT_NE(ouverteSpline, nullptr);
  EXPECT_FALSE(ouverteSpline->isClosed());

  EXPECT_EQ(construireEntiteCourbe(ligne({{1, 1}}, false), kSansLissage, 0.0), nullptr);
}

// A spline has its knots counted on 16 bits: a longer line is drawn as the splines of its
// pieces, joined end to start, the first starting and the last ending where the line does.
TEST_F(Dessin, ALineTooLongForOneSplineIsDrawnAsJoinedSplines) {
  std::vector<AcGePoint2d> zigzag, anneau;
  for (int i = 0; i < 20000; ++i) zigzag.emplace_back(i * 3.0, (i % 2) * 2.0);
  for (int i = 0; i < 20000; ++i) {
    const double a = 2 * kPi * i / 20000;
    anneau.emplace_back(5000 * std::cos(a), 5000 * std::sin(a));
  }
  anneau.push_back(anneau.front());
  for (const courbeNiveau& c : {ligne(zigzag, false), ligne(anneau, true)}) {
    SCOPED_TRACE(c.fermee);
    EXPECT_EQ(construireEntiteCourbe(c, kSplineLissee, 0.0), nullptr);  // too many knots for one
    std::vector<AcDbCurve*> entites = construireEntitesCourbe(c, kSplineLissee, 0.0);
    ASSERT_EQ(entites.size(), 2u);
    std::vector<std::unique_ptr<AcDbCurve>> garde(entites.begin(), entites.end());
    AcGePoint3d debut, fin, suivant;
    entites.front()->getStartPoint(debut);
    entites.back()->getEndPoint(fin);
    if (c.fermee) {
      EXPECT_LT(debut.distanceTo(fin), 1e-9);
    } else {
      EXPECT_LT(debut.distanceTo(AcGePoint3d(0, 0, 0)), 1e-9);
      EXPECT_LT(fin.distanceTo(AcGePoint3d(zigzag.back().x, zigzag.back().y, 0)), 1e-9);
    }
    entites[0]->getEndPoint(fin);
    entites[1]->getStartPoint(suivant);
    EXPECT_LT(fin.distanceTo(suivant), 1e-9);
    for (AcDbCurve* e : entites) EXPECT_LE(AcDbSpline::cast(e)->numControlPoints(), 32767 - 3);
  }
}

struct CasPoses {
  const char* nom;
  std::vector<AcGePoint2d> points;
  double espacement, largeur;
  std::vector<AcGePoint2d> attendues;
};

TEST_F(Dessin, LabelsFollowTheWalkAlongTheLine) {
  const CasPoses cas[] = {
      {"100 de long", {{0, 0}, {100, 0}}, 60.0, 5.0, {{50, 0}}},
      // Each label half the remainder further on; a label that would fall past the stretch's
      // end (210 here) is not placed.
      {"200 de long", {{0, 0}, {200, 0}}, 60.0, 5.0, {{100, 0}, {170, 0}}},
      {"1000 de long", {{0, 0}, {1000, 0}}, 60.0, 5.0, {{500, 0}, {970, 0}}},
      {"1000 puis 100", {{0, 0}, {1000, 0}, {1000, 100}}, 60.0, 5.0, {{500, 0}, {970, 0}, {1000, 50}}},
      // The remainder after the last label of a segment is not carried to the next one.
      {"a la fin", {{0, 0}, {100, 0}, {100, 20}}, 60.0, 5.0, {{50, 0}}},
      {"suite", {{0, 0}, {100, 0}, {100, 80}}, 60.0, 5.0, {{50, 0}, {100, 40}}},
      // Shorter than the spacing: the middle of the side where 0.55 of the length is reached.
      {"courte", {{0, 0}, {10, 0}, {10, 30}}, 60.0, 5.0, {{10, 15}}},
      // The side of 7 is too short for a text of 10: its length counts on the next side.
      {"cote court", {{0, 0}, {45, 0}, {52, 0}, {200, 0}}, 50.0, 10.0, {{126, 0}}},
      {"trop courte pour le texte", {{0, 0}, {3, 0}, {6, 0}}, 60.0, 5.0, {}},
      {"espacement nul", {{0, 0}, {200, 0}}, 0.0, 5.0, {}},
      {"espacement non fini", {{0, 0}, {200, 0}}, NAN, 5.0, {}},
  };
  for (const CasPoses& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::vector<poseEtiquette> poses = posesEtiquettes(c.points, c.espacement, c.largeur);
    ASSERT_EQ(poses.size(), c.attendues.size());
    for (size_t i = 0; i < poses.size(); ++i) EXPECT_LT(poses[i].point.distanceTo(c.attendues[i]), 1e-9) << i;
  }
  // Every label lies on the line, however long its segments against the spacing (the walk
  // used to run a 10 km segment's labels hundreds of kilometres past its end).
  const std::vector<AcGePoint2d> longue = {{0, 0}, {10000, 0}, {10000, 7000}, {-3000, 7000}};
  for (const poseEtiquette& pose : posesEtiquettes(longue, 60.0, 5.0)) {
    const AcGePoint2d& q = pose.point;
    const bool surLaLigne = (std::fabs(q.y) < 1e-6 && q.x >= 0 && q.x <= 10000) ||
                            (std::fabs(q.x - 10000) < 1e-6 && q.y >= 0 && q.y <= 7000) ||
                            (std::fabs(q.y - 7000) < 1e-6 && q.x >= -3000 && q.x <= 10000);
    EXPECT_TRUE(surLaLigne) << q.x << " " << q.y;
  }
  // A tiny spacing cannot make a line carry labels without end.
  std::vector<AcGePoint2d> dents;
  for (int i = 0; i <= 20000; ++i) dents.emplace_back(i, i % 2);
  EXPECT_EQ(posesEtiquettes(dents, 1e-6, 0.0).size(), 10000u);
}

// The length of a curve.
double longueurCourbe(const AcDbCurve& c) {
  double fin = 0.0, l = 0.0;
  c.getEndParam(fin);
  c.getDistAtParam(fin, l);
  return l;
}

// Breaking a line on its own vertices (polylines) or control points (splines) leaves the same
// pieces as the host's general curve intersection: a meander and a ring, many labels of a text
// as high as the line's wiggles, every kind of entity.
TEST_F(Dessin, BreakingOnTheLinesOwnVerticesMatchesTheGeneralIntersection) {
  std::vector<AcGePoint2d> meandre, anneau;
  for (int i = 0; i <= 80; ++i) meandre.emplace_back(i * 2.0, 6.0 * std::sin(i * 0.37) + 2.0 * std::cos(i * 1.3));
  for (int i = 0; i < 64; ++i) {
    const double a = 2 * kPi * i / 64, r = 60 + 5 * std::sin(7 * a) + 2 * std::cos(23 * a);
    anneau.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  anneau.push_back(anneau.front());
  for (const courbeNiveau& c : {ligne(meandre, false), ligne(anneau, true)}) {
    for (int lissage : {kSansLissage, kPolyligneLissee, kSplineLissee}) {
      SCOPED_TRACE(std::to_string(c.fermee) + " " + std::to_string(lissage));
      const double h = 3.0;
      std::vector<cadreEtiquette> cadres;
      for (const poseEtiquette& pose : posesEtiquettes(c.points, 12.0, 2.0)) {
        cadreEtiquette k;
        k.x = pose.point.x;
        k.y = pose.point.y;
        k.hauteur = 1.2 * h;
        k.longueur = 10.0 + h / 2;
        k.angle = pose.angle;
        k.decaler(-k.longueur / 2, -0.1 * h);
        cadres.push_back(k);
      }
      ASSERT_GT(cadres.size(), 10u);
      std::unique_ptr<AcDbCurve> entite(construireEntiteCourbe(c, lissage, 4.0));
      ASSERT_NE(entite, nullptr);
      std::vector<AcDbCurve*> rapides, generales;
      ASSERT_TRUE(couperCourbeAuxEtiquettes(*entite, cadres, 4.0, rapides));
      ASSERT_TRUE(couperCourbeParIntersections(*entite, cadres, 4.0, generales));
      auto mesurer = [](std::vector<AcDbCurve*>& morceaux) {
        std::vector<std::pair<double, double>> m;  // start x and length of each piece
        for (AcDbCurve* piece : morceaux) {
          AcGePoint3d debut;
          piece->getStartPoint(debut);
          EXPECT_EQ(debut.z, 4.0);
          EXPECT_EQ(piece->isClosed(), false);
          m.emplace_back(debut.x, longueurCourbe(*piece));
          delete piece;
        }
        std::sort(m.begin(), m.end());
        return m;
      };
      const auto a = mesurer(rapides), b = mesurer(generales);
      ASSERT_EQ(a.size(), b.size());
      for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].first, b[i].first, 1e-6) << i;
        EXPECT_NEAR(a[i].second, b[i].second, 1e-6) << i;
      }
    }
  }
}

// A plane rising northward (z = y / 10 + 100) over a 290 x 100 rectangle with a middle vertex:
// level lines run east-west across few, wide triangles.
class Etiquettes : public Dessin {
 protected:
  void SetUp() override {
    Dessin::SetUp();
    trianguler(modele, {{0, 0, 100}, {290, 0, 100}, {290, 100, 110}, {0, 100, 110}, {145, 50, 105}});
    modele.definirCourbes({.couleurSecondaire = 3, .couleurMaitresse = 4});
    p.calqueMaitresses = "_COURBES_MAITRESSES";
    p.calqueSecondaires = "_COURBES_SECONDAIRES";
    p.altitudeMin = 100.0;
    p.altitudeMax = 110.0;
    p.equidistance = 1.0;
    p.equidistanceMaitresse = 5.0;
    p.etiquettes = 1;
    p.hauteurTexte = 2.0;
    p.espacement = 60.0;
    // Z' = 2 Z - 100.
    p.echelleZ = 2.0;
    p.decalageZ = -100.0;
  }
  std::vector<AcDbObjectId> textes() { return entitesDe<AcDbText>(host.database()); }
  std::vector<AcDbObjectId> polylignes() { return entitesDe<AcDbPolyline>(host.database()); }
  static std::string calque(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
    return e->layer();
  }
  modeleTerrain modele{0};
  parametresPlacementCourbes p;
};

TEST_F(Etiquettes, LabelsReadUphillOnTheMasterLayerAtTheLineElevation) {
  for (int position : {kEtiquetteAuDessus, kEtiquetteSurCourbe}) {
    SCOPED_TRACE(position);
    host.newDrawing();
    p.positionEtiquette = position;
    p.styleId.setNull();
    ASSERT_EQ(dessinerCourbesNiveau(modele, p), 1);
    // Levels 101 .. 109; 105 is the master line (levels 100 and 110 run along the border).
    const std::vector<AcDbObjectId> lignes = polylignes();
    ASSERT_EQ(lignes.size(), 9u);
    int maitresses = 0;
    for (AcDbObjectId id : lignes) {
      AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
      AcGePoint2d a;
      pl->getPointAt(0, a);
      const double niveau = a.y / 10 + 100;
      EXPECT_NEAR(pl->elevation(), 2 * niveau - 100, 1e-6);
      EXPECT_EQ(pl->colorIndex(), 256);
      EXPECT_EQ(calque(id), std::fabs(niveau - 105) < 1e-6 ? "_COURBES_MAITRESSES" : "_COURBES_SECONDAIRES");
      maitresses += std::fabs(niveau - 105) < 1e-6;
    }
    EXPECT_EQ(maitresses, 1);
    const std::vector<AcDbObjectId> ids = textes();
    ASSERT_EQ(ids.size(), 4u);  // at 72.5, 115, 217.5 and 260 along a line 290 long
    for (AcDbObjectId id : ids) {
      AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
      EXPECT_STREQ(t->textStringConst(), "105.00");
      EXPECT_EQ(calque(id), "_COURBES_MAITRESSES");
      EXPECT_EQ(t->height(), 2.0);
      // The text's up direction points uphill (north), whichever way the line was traced.
      EXPECT_NEAR(t->rotation(), 0.0, 1e-9);
      const AcGePoint3d a = t->alignmentPoint();
      EXPECT_NEAR(a.z, 110.0, 1e-9);
      // Above the line its baseline is on the line; on the line, the line crosses its middle.
      EXPECT_NEAR(a.y, position == kEtiquetteAuDessus ? 50.0 : 49.0, 1e-6);
    }
    // Unbroken: the master line is whole.
    EXPECT_EQ(entitesDe<AcDbCurve>(host.database()).size(), 9u);
  }
  auto layerColour = [](const char* nom) {
    AcDbObjectId id;
    getOrCreateLayer(nom, &id, 7);
    AcDbObjectPointer<AcDbLayerTableRecord> l(id, AcDb::kForRead);
    return l->color().colorIndex();
  };
  EXPECT_EQ(layerColour("_COURBES_MAITRESSES"), 4);
  EXPECT_EQ(layerColour("_COURBES_SECONDAIRES"), 3);
}

// The drawing reports its progress (every crossing traced, in order) and stops when asked.
TEST_F(Etiquettes, ProgressIsReportedAndTheDrawingStopsWhenAsked) {
  struct Suivi : suiviCalcul {
    void debut(const char*, int64_t t) override {
      total = t;
      ++debuts;
    }
    void avancer(int64_t f) override {
      EXPECT_GE(f, dernier);
      dernier = f;
    }
    bool interrompu() override { return ++questions > arreterApres; }
    void fin() override { ++fins; }
    int64_t total = 0, dernier = 0;
    int debuts = 0, fins = 0, questions = 0, arreterApres = 1 << 30;
  } suivi;
  ASSERT_EQ(dessinerCourbesNiveau(modele, p, suivi), 1);
  EXPECT_EQ(suivi.debuts, 1);
  EXPECT_EQ(suivi.fins, 1);
  EXPECT_GT(suivi.total, 0);
  EXPECT_EQ(suivi.dernier, suivi.total);
  EXPECT_EQ(polylignes().size(), 9u);

  host.newDrawing();
  Suivi arret;
  arret.arreterApres = 3;
  EXPECT_EQ(dessinerCourbesNiveau(modele, p, arret), 0);
  EXPECT_EQ(arret.fins, 1);
  EXPECT_LT(polylignes().size(), 9u);
}

TEST_F(Etiquettes, TextsAreTurnedWhenTheGroundRisesOnTheRight) {
  // The same plane falling northward: the texts read from east to west.
  modeleTerrain inverse(0);
  trianguler(inverse, {{0, 0, 110}, {290, 0, 110}, {290, 100, 100}, {0, 100, 100}, {145, 50, 105}});
  ASSERT_EQ(dessinerCourbesNiveau(inverse, p), 1);
  const std::vector<AcDbObjectId> ids = textes();
  ASSERT_EQ(ids.size(), 4u);
  for (AcDbObjectId id : ids) {
    AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
    EXPECT_NEAR(t->rotation(), kPi, 1e-9);
  }
}

TEST_F(Etiquettes, LinesAreBrokenUnderTheirLabels) {
  p.positionEtiquette = kEtiquetteSurCourbeCoupee;
  ASSERT_EQ(dessinerCourbesNiveau(modele, p), 1);
  std::vector<AcDbObjectId> maitresses;
  for (AcDbObjectId id : polylignes())
    if (calque(id) == "_COURBES_MAITRESSES") maitresses.push_back(id);
  // Four labels across the line: five pieces, each gap as long as its label's box.
  ASSERT_EQ(maitresses.size(), 5u);
  double total = 0.0;
  for (AcDbObjectId id : maitresses) {
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    double fin = 0.0, l = 0.0;
    pl->getEndParam(fin);
    pl->getDistAtParam(fin, l);
    total += l;
    EXPECT_EQ(pl->colorIndex(), 256);
  }
  double boites = 0.0;
  for (AcDbObjectId id : textes()) {
    AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
    boites += getTextWidth(t->textStringConst(), 2.0, t->textStyle()) + 1.0;
  }
  EXPECT_NEAR(total, 290.0 - boites, 1e-6);

  // Without a text height, or without labels: nothing to break.
  for (auto sans : {+[](parametresPlacementCourbes& q) { q.hauteurTexte = 0.0; },
                    +[](parametresPlacementCourbes& q) { q.etiquettes = 0; }}) {
    host.newDrawing();
    parametresPlacementCourbes q = p;
    sans(q);
    ASSERT_EQ(dessinerCourbesNiveau(modele, q), 1);
    EXPECT_TRUE(textes().empty());
    EXPECT_EQ(polylignes().size(), 9u);
  }
}

TEST_F(Etiquettes, AClosedLineBrokenUnderOneLabelKeepsOnePiece) {
  // A cone: level 105 is a ring about 63 long, one label at 0.55 of its length (spacing 100).
  modeleTerrain cone(0);
  std::vector<PointTest> points = {{0, 0, 110}};
  for (int k = 0; k < 12; ++k) points.push_back({20 * std::cos(k * kPi / 6), 20 * std::sin(k * kPi / 6), 100});
  trianguler(cone, points);
  p.espacement = 100.0;
  p.positionEtiquette = kEtiquetteSurCourbeCoupee;
  p.mode = kUneSeuleCourbe;
  p.altitudeMax = 105.0;
  for (int lissage : {kSansLissage, kSplineLissee}) {
    SCOPED_TRACE(lissage);
    host.newDrawing();
    p.lissage = lissage;
    ASSERT_EQ(dessinerCourbesNiveau(cone, p), 1);
    ASSERT_EQ(textes().size(), 1u);
    const std::vector<AcDbObjectId> courbes = entitesDe<AcDbCurve>(host.database());
    ASSERT_EQ(courbes.size(), 1u);
    AcDbObjectPointer<AcDbCurve> c(courbes[0], AcDb::kForRead);
    EXPECT_FALSE(c->isClosed());
    // The text reads with the summit above it: its up direction points toward the centre.
    AcDbObjectPointer<AcDbText> t(textes()[0], AcDb::kForRead);
    const AcGePoint3d a = t->alignmentPoint();
    EXPECT_GT(-std::sin(t->rotation()) * -a.x + std::cos(t->rotation()) * -a.y, 0.0);
  }
}

}  // namespace
