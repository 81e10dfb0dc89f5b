// The platform on the drawing's terrain models: segment settings, daylight lines drawn, the
// project model and its volumes against closed forms (square
// pads in flat terrain: offsets of height / slope, the prismoidal volume of the cut), and the
// project merged into a terrain (a sound network, the terrain's outline kept, the volumes equal to
// the comparison of the merged terrain with the original, the terrain restored on failure).
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Terrain/calcul/fichierPointsMnt.h"
#include "Analyse/Comparaison/comparaisonMntRapport.h"
#include "CDlgProgression.h"
#include "Analyse/Contours/calcul/contoursMnt.h"
#include "Analyse/Plateforme/calcul/plateforme.h"
#include "Analyse/Plateforme/calcul/volumesPlateforme.h"
#include "Analyse/Plateforme/plateformeDessin.h"
#include "Analyse/Plateforme/plateformeIntegrationDessin.h"
#include "Analyse/Plateforme/plateformeModeles.h"
#include "db/acdb.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "host_fixture.h"
#include "Terrain/modeleTerrainDessin.h"
#include "outils_terrain.h"

namespace {

// A square terrain [x0, x0 + cote]^2 from a 7 x 7 grid and random inner points, heights from f.
template <typename Altitude>
void terrain(modeleTerrain& m, double x0, double y0, double cote, Altitude f) {
  std::vector<PointTest> points;
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j) {
      const double x = x0 + cote * i / 6.0 + 0.37, y = y0 + cote * j / 6.0 + 0.21;
      points.push_back({x, y, f(x, y)});
    }
  std::mt19937 alea(5);
  std::uniform_real_distribution<double> u(0.0, cote);
  for (int i = 0; i < 40; ++i) {
    const double x = x0 + u(alea), y = y0 + u(alea);
    points.push_back({x, y, f(x, y)});
  }
  trianguler(m, points);
}

void terrainPlat(modeleTerrain& m, double z) {
  terrain(m, -40.0, -40.0, 100.0, [z](double, double) { return z; });
}

void contourCarre(plateforme& p, double x0, double y0, double cote, double z) {
  p.contour.removeAll();
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {cote, 0.0}, {cote, cote}, {0.0, cote}})
    p.contour.append(AcGePoint3d(x0 + x, y0 + y, z));
  p.creerDepuisContour();
}

struct Ligne2d {
  std::vector<AcGePoint2d> points;
  std::string calque;
};

std::vector<Ligne2d> lignes2d(AcDbDatabase* db) {
  std::vector<Ligne2d> lignes;
  for (const AcDbObjectId& id : entitesDe<AcDbPolyline>(db)) {
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    Ligne2d l;
    l.calque = pl->layer();
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint2d p;
      pl->getPointAt(i, p);
      l.points.push_back(p);
    }
    lignes.push_back(l);
  }
  return lignes;
}

// The vertices of a model's outline loops as sorted (x, y) pairs.
std::vector<std::pair<double, double>> sommetsContour(const modeleTerrain& m) {
  std::vector<boucleContour> boucles;
  EXPECT_EQ(extraireContoursMnt(m.tin(), boucles), 1);
  std::vector<std::pair<double, double>> s;
  for (const boucleContour& b : boucles)
    for (int v : sommetsBoucle(m.tin(), b)) {
      double xyz[3];
      m.tin().coord(v, xyz);
      s.emplace_back(xyz[0], xyz[1]);
    }
  std::sort(s.begin(), s.end());
  return s;
}

// Whether every edge of the model has one or two triangles and no two triangles overlap: the
// sum of their areas equals the area inside the outline.
void verifierReseau(modeleTerrain& m, double aireAttendue) {
  for (int e = 0; e < m.tin().nbSegments(); ++e) {
    const int t1 = m.tin().segment(e).tri1;
    EXPECT_GE(t1, 0) << "edge " << e;
  }
  EXPECT_EQ(m.modifierTin().verifier(), 1);
  EXPECT_NEAR(m.tin().surfaceTotale(), aireAttendue, 1e-9 * aireAttendue);
}

class Plateforme : public ::testing::Test {
 protected:
  void SetUp() override { host.newDrawing(); }
  void TearDown() override { libererDonneesModule(); }
  zr::test::HostSession host;
  // The dialog's progress without its window: the break key alone.
  suiviCalculDialogue clavier{nullptr};
};

TEST_F(Plateforme, DaylightLinesOfASquarePadLieHeightOverSlopeOutwards) {
  struct Cas {
    const char* nom;
    double terrain;
    double offset;
    const char* calque;
  };
  // Pad at 10; cut slope 100 % in terrain at 12, fill slope 150 % in terrain at 8.
  const Cas cas[] = {{"cut", 12.0, 2.0, "Polylines deblais 2D"}, {"fill", 8.0, 2.0 / 1.5, "Polylines remblais 2D"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    host.newDrawing();
    modeleTerrain tn(100);
    terrainPlat(tn, c.terrain);
    plateforme p;
    p.penteRemblai = 1.5;
    contourCarre(p, 0.0, 0.0, 20.0, 10.0);
    ASSERT_NE(p.modele(), nullptr);
    EXPECT_EQ(calculerPlateforme(p, &tn, plateforme::kLignes2d, nullptr), 0);
    const std::vector<Ligne2d> lignes = lignes2d(host.database());
    ASSERT_EQ(lignes.size(), 4u);
    EXPECT_TRUE(entitesDe<AcDbFace>(host.database()).empty()) << "the 2D lines alone";
    EXPECT_TRUE(entitesDe<AcDb3dPolyline>(host.database()).empty());
    const double o = c.offset;
    std::set<std::pair<long, long>> extremites;
    for (const Ligne2d& l : lignes) {
      EXPECT_EQ(l.calque, c.calque);
      for (const AcGePoint2d& q : l.points) {
        // On the square of half side 10 + o around the pad's centre.
        const double dx = std::fabs(q.x - 10.0), dy = std::fabs(q.y - 10.0);
        EXPECT_NEAR(std::max(dx, dy), 10.0 + o, 1e-9) << q.x << " " << q.y;
      }
      // Each line runs from corner line to corner line: its ends are on the diagonals.
      for (const AcGePoint2d& q : {l.points.front(), l.points.back()}) {
        EXPECT_NEAR(std::fabs(q.x - 10.0), 10.0 + o, 1e-9);
        EXPECT_NEAR(std::fabs(q.y - 10.0), 10.0 + o, 1e-9);
        extremites.insert({std::lround(q.x * 1000), std::lround(q.y * 1000)});
      }
    }
    EXPECT_EQ(extremites.size(), 4u) << "neighbouring lines meet at the corners";
  }
}

TEST_F(Plateforme, SegmentSettingsHoldEitherWayAndClosingPointIsDropped) {
  plateforme p;
  const AcGePoint3d a(0, 0, 10), b(20, 0, 10), c(20, 20, 10);
  pentesSegment s;
  s.deblai = 2.0;
  s.remblai = 3.0;
  p.setPentes(b, a, s);
  pentesSegment lu;
  p.getPentes(a, b, lu);
  EXPECT_EQ(lu.deblai, 2.0);
  EXPECT_EQ(lu.remblai, 3.0);
  p.getPentes(b, c, lu);
  EXPECT_EQ(lu.deblai, 1.0);
  EXPECT_EQ(lu.remblai, 1.0) << "the dialog's default fill slope, 100 %";
  s.deblai = 4.0;
  p.setPentes(a, b, s);
  EXPECT_EQ(p.pentes.size(), 1u) << "the record is overwritten, not doubled";

  p.debutsNonCalculables.append(c);
  p.finsNonCalculables.append(AcGePoint3d(b.x + 1e-7, b.y, 0));
  EXPECT_TRUE(p.estNonCalculable(b, c, nullptr));
  EXPECT_FALSE(p.estNonCalculable(a, b, nullptr));

  plateforme ferme, ouvert;
  contourCarre(ouvert, 0, 0, 20, 10);
  contourCarre(ferme, 0, 0, 20, 10);
  ferme.contour.append(AcGePoint3d(0, 1e-7, 10));
  ferme.creerDepuisContour();
  ASSERT_NE(ferme.modele(), nullptr);
  EXPECT_EQ(ferme.contour.length(), 4);
  EXPECT_EQ(octetsTin(*ferme.modele()), octetsTin(*ouvert.modele()));
}

TEST_F(Plateforme, CutOfASquarePadIsThePrismoidalVolume) {
  modeleTerrain tn(100);
  terrainPlat(tn, 12.0);
  plateforme p;
  contourCarre(p, 0.0, 0.0, 20.0, 10.0);
  double deblai = -1, remblai = -1;
  ASSERT_EQ(calculerVolumesPlateforme(p, tn, clavier, &deblai, &remblai), kVolumesCalcules);
  // Depth 2, areas 400 at the pad, 24^2 at the daylight, 22^2 halfway: h / 6 (A1 + 4 Am + A2).
  EXPECT_NEAR(deblai, 2.0 / 6.0 * (400.0 + 4.0 * 484.0 + 576.0), 1e-7);
  EXPECT_NEAR(remblai, 0.0, 1e-9);
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.2f", deblai);
  EXPECT_STREQ(texte, "970.67");

  // Fill at 150 % in terrain at 8: the frustum of side 20 to 20 + 2 * 4 / 3.
  modeleTerrain bas(100);
  terrainPlat(bas, 8.0);
  p.penteRemblai = 1.5;
  ASSERT_EQ(calculerVolumesPlateforme(p, bas, clavier, &deblai, &remblai), kVolumesCalcules);
  const double haut = 20.0 + 8.0 / 3.0, milieu = 20.0 + 4.0 / 3.0;
  EXPECT_NEAR(remblai, 2.0 / 6.0 * (400.0 + 4.0 * milieu * milieu + haut * haut), 1e-7);
  EXPECT_NEAR(deblai, 0.0, 1e-9);

  modeleTerrain vide(100);
  EXPECT_EQ(calculerVolumesPlateforme(p, vide, clavier, &deblai, &remblai), kReferenceVide);
  EXPECT_EQ(deblai, 0.0);
  plateforme sans;
  EXPECT_EQ(calculerVolumesPlateforme(sans, tn, clavier, &deblai, &remblai), kRienACalculer);
}

TEST_F(Plateforme, NonCalculableSegmentGetsNoSlope) {
  modeleTerrain tn(100);
  terrainPlat(tn, 12.0);
  plateforme p;
  contourCarre(p, 0.0, 0.0, 20.0, 10.0);
  p.debutsNonCalculables.append(AcGePoint3d(20, 0, 0));
  p.finsNonCalculables.append(AcGePoint3d(0, 0, 0));
  calculerPlateforme(p, &tn, plateforme::kLignes2d, nullptr);
  const std::vector<Ligne2d> lignes = lignes2d(host.database());
  ASSERT_EQ(lignes.size(), 3u);
  // Below the bottom edge only the corners of its neighbours' lines.
  for (const Ligne2d& l : lignes)
    EXPECT_LE(std::count_if(l.points.begin(), l.points.end(), [](const AcGePoint2d& q) { return q.y < -1.0; }), 1);
}

TEST_F(Plateforme, EdgeInCutAndFillJoinsItsLinesToTheEdgeWhereTheyMeet) {
  // The terrain rises across the pad: below it for x < 10, above it beyond.
  modeleTerrain tn(100);
  terrain(tn, -40.0, -40.0, 100.0, [](double x, double) { return 10.0 + 0.1 * (x - 10.0); });
  plateforme p;
  contourCarre(p, 0.0, 0.0, 20.0, 10.0);
  std::unique_ptr<modeleTerrain> projet(calculerModeleProjet(p, &tn, clavier));
  ASSERT_TRUE(projet);
  // The project is a sound surface whose height at the pad's edge crossing is the pad's.
  EXPECT_EQ(projet->modifierTin().verifier(), 1);
  double milieu[3] = {10.0, 0.0, 0.0};
  ASSERT_EQ(projet->modifierTin().calculerAltitude(milieu), 1);
  EXPECT_NEAR(milieu[2], 10.0, 1e-9);
  ASSERT_GE(projet->modifierTin().trouverSommet(milieu), 0) << "both lines end at the edge's own point (10, 0)";
  // Its outline is the daylight: every border vertex off the pad lies on the terrain.
  for (int e = 0; e < projet->tin().nbSegments(); ++e) {
    if (projet->tin().segment(e).tri2 >= 0) continue;
    for (int v : {projet->tin().segment(e).p1, projet->tin().segment(e).p2}) {
      const sommetMnt& s = projet->tin().sommet(v);
      const bool surPlateforme = s.x >= -1e-9 && s.x <= 20 + 1e-9 && s.y >= -1e-9 && s.y <= 20 + 1e-9;
      if (!surPlateforme) {
        EXPECT_NEAR(s.z, 10.0 + 0.1 * (s.x - 10.0), 1e-9) << s.x << " " << s.y;
      }
    }
  }
}

TEST_F(Plateforme, MergedTerrainIsSoundKeepsItsOutlineAndHoldsTheProject) {
  modeleTerrain tn(100);
  terrainPlat(tn, 12.0);
  const double aire = tn.tin().surfaceTotale();
  const auto contourAvant = sommetsContour(tn);
  std::unique_ptr<modeleTerrain> original(tn.dupliquer());
  plateforme p;
  contourCarre(p, 0.0, 0.0, 20.0, 10.0);
  calculerPlateforme(p, &tn, plateforme::kIntegrer, nullptr);
  EXPECT_NE(host.output().find("Calculs terminés !!!"), std::string::npos) << host.output();
  verifierReseau(tn, aire);
  EXPECT_EQ(sommetsContour(tn), contourAvant);
  double z[3] = {10.0, 10.0, 0.0};
  ASSERT_EQ(tn.modifierTin().calculerAltitude(z), 1);
  EXPECT_NEAR(z[2], 10.0, 1e-9);
  resultatsComparaison r;
  double vd, vs, sd, ss, sn;
  comparerModelesTerrain(*original, tn, &vd, &vs, &sd, &ss, &sn, 0, 0, clavier, &r);
  EXPECT_NEAR(vs, 2.0 / 6.0 * (400.0 + 4.0 * 484.0 + 576.0), 1e-7);
  EXPECT_NEAR(vd, 0.0, 1e-9);
}

TEST_F(Plateforme, PlatformOfTwoSeparatePadsMergesBothOutlines) {
  modeleTerrain tn(100);
  terrainPlat(tn, 12.0);
  const double aire = tn.tin().surfaceTotale();
  const auto contourAvant = sommetsContour(tn);
  std::unique_ptr<modeleTerrain> original(tn.dupliquer());
  // One platform model made of two 20 x 20 squares 20 apart, as a model chosen in the drawing.
  plateforme p;
  p.remplacerModele(rectangles({{-30.0, 0.0, 20.0, 20.0}, {10.0, 0.0, 20.0, 20.0}}, 10.0));
  double deblai = 0, remblai = 0;
  ASSERT_EQ(calculerVolumesPlateforme(p, tn, clavier, &deblai, &remblai), kVolumesCalcules);
  const double prismoide = 2.0 / 6.0 * (400.0 + 4.0 * 484.0 + 576.0);
  EXPECT_NEAR(deblai, 2 * prismoide, 1e-7);
  host.takeOutput();
  calculerPlateforme(p, &tn, plateforme::kIntegrer, nullptr);
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("Intégration du contour 0"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("Intégration du contour 1"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("\rSuppression du triangle "), std::string::npos) << sortie;
  verifierReseau(tn, aire);
  EXPECT_EQ(sommetsContour(tn), contourAvant);
  double vd, vs, sd, ss, sn;
  comparerModelesTerrain(*original, tn, &vd, &vs, &sd, &ss, &sn, 0, 0, clavier);
  EXPECT_NEAR(vs, 2 * prismoide, 1e-7);
}

// The area of triangle abc inside the rectangle [x0, x1] x [y0, y1] (the triangle clipped by the
// rectangle's four half-planes in turn).
double aireDansRectangle(const double* a, const double* b, const double* c, double x0, double y0, double x1,
                         double y1) {
  std::vector<std::array<double, 2>> poly = {{a[0], a[1]}, {b[0], b[1]}, {c[0], c[1]}};
  const double bornes[4][3] = {{1, 0, -x0}, {-1, 0, x1}, {0, 1, -y0}, {0, -1, y1}};  // u x + v y + w >= 0
  for (const auto& h : bornes) {
    std::vector<std::array<double, 2>> sortie;
    for (size_t i = 0; i < poly.size(); ++i) {
      const auto& p = poly[i];
      const auto& q = poly[(i + 1) % poly.size()];
      const double fp = h[0] * p[0] + h[1] * p[1] + h[2], fq = h[0] * q[0] + h[1] * q[1] + h[2];
      if (fp >= 0) sortie.push_back(p);
      if ((fp >= 0) != (fq >= 0)) {
        const double t = fp / (fp - fq);
        sortie.push_back({p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t});
      }
    }
    poly = sortie;
    if (poly.empty()) return 0.0;
  }
  double s = 0.0;
  for (size_t i = 0; i < poly.size(); ++i)
    s += poly[i][0] * poly[(i + 1) % poly.size()][1] - poly[(i + 1) % poly.size()][0] * poly[i][1];
  return std::fabs(s) / 2.0;
}

TEST_F(Plateforme, ProjectRunningPastTheTerrainsBorderStandsOutOfIt) {
  // The terrain [-4.63, 10.37] x [-4.79, 10.21] at 12 holds only a corner of the pad [0, 20]^2.
  modeleTerrain tn(100);
  terrain(tn, -5.0, -5.0, 15.0, [](double, double) { return 12.0; });
  const double aireTerrain = tn.tin().surfaceTotale();
  std::unique_ptr<modeleTerrain> original(tn.dupliquer());
  plateforme p;
  contourCarre(p, 0.0, 0.0, 20.0, 10.0);
  std::unique_ptr<modeleTerrain> projet(calculerModeleProjet(p, &tn, clavier));
  ASSERT_TRUE(projet);
  double dedans = 0.0;
  for (int t = 0; t < projet->tin().nbTriangles(); ++t) {
    double a[3], b[3], c[3];
    projet->tin().coordonneesTriangle(t, a, b, c);
    dedans += aireDansRectangle(a, b, c, tn.tin().xmin(), tn.tin().ymin(), tn.tin().xmax(), tn.tin().ymax());
  }
  double deblai = 0, remblai = 0;
  ASSERT_EQ(calculerVolumesPlateforme(p, tn, clavier, &deblai, &remblai), kVolumesCalcules);
  host.takeOutput();
  calculerPlateforme(p, &tn, plateforme::kIntegrer, nullptr);
  EXPECT_NE(host.takeOutput().find("Calculs terminés !!!"), std::string::npos);
  // The terrain under the project is replaced, the rest of the project added beside it.
  verifierReseau(tn, aireTerrain + projet->tin().surfaceTotale() - dedans);
  double z[3] = {15.0, 15.0, 0.0};
  ASSERT_EQ(tn.modifierTin().calculerAltitude(z), 1);
  EXPECT_NEAR(z[2], 10.0, 1e-9);
  double vd, vs, sd, ss, sn;
  comparerModelesTerrain(*original, tn, &vd, &vs, &sd, &ss, &sn, 0, 0, clavier);
  EXPECT_NEAR(vs, deblai, 1e-9 * deblai);
}

TEST_F(Plateforme, ProjectCoveringGroundTwiceIsRefusedTheTerrainKeptAndTheFailureSaid) {
  modeleTerrain tn(100);
  terrainPlat(tn, 12.0);
  const std::string avant = octetsTin(tn.tin());
  // A platform of two squares of their own that overlap: each outline builds in, their triangles
  // and faces would cover some ground twice.
  plateforme p;
  p.remplacerModele(rectangles({{0.0, 0.0, 20.0, 20.0}, {10.0, 5.0, 20.0, 20.0}}, 10.0));
  host.takeOutput();
  calculerPlateforme(p, &tn, plateforme::kIntegrer, nullptr);
  EXPECT_EQ(octetsTin(tn.tin()), avant);
  const std::string sortie = host.takeOutput();
  EXPECT_EQ(sortie.find("Calculs terminés !!!"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("Echec"), std::string::npos) << sortie;
}

TEST_F(Plateforme, ProjectAcrossAGapInTheTerrainIsRefusedAndTheTerrainPutBack) {
  // A slot cut through the terrain (x from 10 to 20); the project's sides cross it, leaving the
  // terrain and coming back: they cannot be built in.
  modeleTerrain tn(100);
  terrainPlat(tn, 12.0);
  std::vector<int> fente;
  for (int t = 0; t < tn.tin().nbTriangles(); ++t) {
    double c[3];
    tn.tin().centreTriangle(t, c);
    if (c[0] > 10.0 && c[0] < 20.0) fente.push_back(t);
  }
  supprimerTriangles(tn, fente);
  tn.modifierTin().purgerSommets();
  const std::string avant = octetsTin(tn.tin());
  plateforme p;
  p.remplacerModele(rectangles({{-5.0, 5.0, 40.0, 5.0}}, 12.0));
  p.reference = &tn;
  EXPECT_FALSE(integrerPlateformeDansReference(p));
  EXPECT_EQ(octetsTin(tn.tin()), avant);
}

TEST_F(Plateforme, SlopesFacingEachOtherAcrossANarrowSlotAreNotMerged) {
  // A U-shaped pad whose slot (2 wide) is narrower than the two slopes down to the terrain (2
  // each): their faces overlap in the slot, which the merge refuses; the rest is still drawn.
  modeleTerrain tn(100);
  terrainPlat(tn, 12.0);
  const std::string avant = octetsTin(tn.tin());
  plateforme p;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {30.0, 0.0}, {30.0, 20.0}, {16.0, 20.0}, {16.0, 5.0}, {14.0, 5.0},
                             {14.0, 20.0}, {0.0, 20.0}})
    p.contour.append(AcGePoint3d(x, y, 10.0));
  p.creerDepuisContour();
  ASSERT_NE(p.modele(), nullptr);
  host.takeOutput();
  calculerPlateforme(p, &tn, plateforme::kIntegrer | plateforme::kLignes2d, nullptr);
  EXPECT_EQ(octetsTin(tn.tin()), avant);
  EXPECT_NE(host.takeOutput().find("Echec"), std::string::npos);
  // Every edge but the slot's bottom, whose corner lines meet before its slope reaches the terrain.
  EXPECT_EQ(lignes2d(host.database()).size(), 7u);
}

TEST_F(Plateforme, OnARealTerrainTheVolumesEqualTheComparisonOfTheMergedTerrain) {
  modeleTerrain tn(10000);
  chargerFichierPoints(tn.modifierTin(), (std::string(ZR_TEST_DATA) + "/terrain/tb_rand_10k.xyz").c_str(), 0);
  tn.modifierTin().trianguler();
  ASSERT_GT(tn.tin().nbTriangles(), 1000);
  const double aire = tn.tin().surfaceTotale();
  const auto contourAvant = sommetsContour(tn);
  std::unique_ptr<modeleTerrain> original(tn.dupliquer());
  // A pad of 12 x 8 km with a notch, at a level the terrain crosses.
  plateforme p;
  for (const auto& [x, y] : {std::pair{700000.0, 5280000.0}, {712000.0, 5280000.0}, {712000.0, 5288000.0},
                             {706000.0, 5284000.0}, {700000.0, 5288000.0}})
    p.contour.append(AcGePoint3d(x, y, 0.0));
  p.creerDepuisContour();
  ASSERT_NE(p.modele(), nullptr);
  double z[3] = {706000.0, 5283000.0, 0.0};
  ASSERT_EQ(tn.modifierTin().calculerAltitude(z), 1);
  p.modele()->definirAltitudes(std::vector<double>(static_cast<size_t>(p.modele()->nbSommets()), z[2]));
  double deblai = 0, remblai = 0;
  ASSERT_EQ(calculerVolumesPlateforme(p, tn, clavier, &deblai, &remblai), kVolumesCalcules);
  EXPECT_GT(deblai, 1e6);
  EXPECT_GT(remblai, 1e6);
  calculerPlateforme(p, &tn, plateforme::kIntegrer, nullptr);
  EXPECT_NE(host.output().find("Calculs terminés !!!"), std::string::npos) << host.output();
  verifierReseau(tn, aire);
  EXPECT_EQ(sommetsContour(tn), contourAvant);
  double vd, vs, sd, ss, sn;
  comparerModelesTerrain(*original, tn, &vd, &vs, &sd, &ss, &sn, 0, 0, clavier);
  EXPECT_NEAR(vs, deblai, 1e-6 * deblai);
  EXPECT_NEAR(vd, remblai, 1e-6 * remblai);
}

}  // namespace
