// The connection to the terrain (slopes, berms, ditches and their refusals), the road builder, and
// the computation of a profile's set on flat terrains: one element per station in every list, the
// set replaced only by a run that went through, the cut and fill areas of every station equal to
// shapely's polygons between the project layer and the terrain section, the results table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "etudesInstallees.h"  // this program's profiles hold their cross-section study
#include "CResbuf.h"
#include "aires_shapely.h"
#include "calcul_profil.h"
#include "compat/io.h"
#include "core/syserror.h"
#include "Ptrav/calcul/calculsPtrav.h"
#include "Ptrav/calcul/constructeurRoute.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "Ptrav/calcul/ensemblePtravCalcules.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

void forme(elementPtrav& e, const std::vector<std::pair<double, double>>& p, int kind) {
  e.segments.RemoveAll();
  for (size_t i = 1; i < p.size(); ++i)
    e.segments.Add(segment2d(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second, kind));
}

std::vector<int> kinds(const elementPtrav& e) {
  std::vector<int> k;
  for (const segment2d& s : e.segments) k.push_back(s.kind);
  return k;
}

// Every segment starts where the one before ends, from left to right.
void continue_(const elementPtrav& e) {
  for (int i = 1; i < e.nbSegments(); ++i) {
    EXPECT_NEAR(e.segmentAt(i).x1, e.segmentAt(i - 1).x2, 1e-9) << i;
    EXPECT_NEAR(e.segmentAt(i).y1, e.segmentAt(i - 1).y2, 1e-9) << i;
    EXPECT_LE(e.segmentAt(i).x1, e.segmentAt(i).x2) << i;
  }
}

struct CasTalus {
  double terrain;  // level of a flat terrain; the platform is at 0 from -5 to 5
  std::vector<int> kinds;
};

TEST(Raccordement, DefaultSlopesAndBerms) {
  const CasTalus cas[] = {
      {5.5, {17, 2}},            // cut 5.5: above 5, but short of one stretch of 6: a plain slope
      {-4.0, {19, 2}},           // fill 4
      {8.0, {21, 22, 21, 2}},    // cut 8: a stretch of 6, a berm, the rest
      {-20.0, {25, 26, 25, 26, 25, 26, 25, 2}},  // fill 20: three stretches and the rest
  };
  paramsPtravType p;
  for (const CasTalus& c : cas) {
    elementPtrav t(identifiant(1), 0), e(identifiant(2), 0);
    forme(t, {{-200, c.terrain}, {200, c.terrain}}, 3);
    forme(e, {{-5, 0}, {5, 0}}, 2);
    messagesCalculRecueillis m;
    ASSERT_EQ(e.placerTalus(true, t, p, m), 1) << c.terrain;
    EXPECT_EQ(kinds(e), c.kinds) << c.terrain;
    EXPECT_NEAR(e.segmentAt(0).y1, c.terrain, 1e-9) << c.terrain;
    continue_(e);
    EXPECT_TRUE(m.textes.empty());
  }
}

TEST(Raccordement, FullConnectionInCutStartsWithTheEndDitch) {
  paramsPtravType p;
  elementPtrav t(identifiant(1), 0), e(identifiant(2), 0);
  forme(t, {{-100, 3}, {100, 3}}, 3);
  forme(e, {{-5, 0}, {5, 0}}, 2);
  messagesCalculRecueillis m;
  ASSERT_EQ(e.raccorderAuTerrain(t, p, m), 1);
  // Left: slope, berm after the ditch, the ditch's three walls; then the mirror on the right.
  EXPECT_EQ(kinds(e), (std::vector<int>{17, 29, 15, 15, 15, 2, 16, 16, 16, 30, 18}));
  continue_(e);
  EXPECT_NEAR(e.segmentAt(1).x2, -5 - 0.6 - 0.6 - 0.6, 1e-12);
  EXPECT_NEAR(e.segmentAt(0).x2, -7.8, 1e-12);
  EXPECT_NEAR(e.segmentAt(0).y2, 0.08, 1e-12);
  EXPECT_NEAR(e.xDebut(), -7.8 - 2 * (3 - 0.08), 1e-9);
  EXPECT_NEAR(e.segmentAt(0).y1, 3, 1e-12);
}

TEST(Raccordement, EndsOnTheTerrainOrBeyondIt) {
  paramsPtravType p;
  elementPtrav t(identifiant(1), 0);
  forme(t, {{-8, 0.0005}, {8, 0.0005}}, 3);
  // Within 0.001: snapped, nothing added.
  elementPtrav e(identifiant(2), 0);
  forme(e, {{-5, 0}, {5, 0}}, 2);
  messagesCalculRecueillis m;
  e.raccorderAuTerrain(t, p, m);
  EXPECT_EQ(e.nbSegments(), 1);
  EXPECT_EQ(e.segmentAt(0).y1, 0.0005);
  // Terrain not reaching the ends: no slope; a foot ditch on each side when asked for (inner wall
  // 0.6 wide and 0.4 deep, bottom 0.6), its outer wall meeting no terrain, even prolonged.
  elementPtrav large(identifiant(2), 0);
  forme(large, {{-10, 1}, {10, 1}}, 2);
  large.raccorderAuTerrain(t, p, m);
  EXPECT_EQ(large.nbSegments(), 1);
  p.fossePiedTalus.setCotes(3);
  large.raccorderAuTerrain(t, p, m);
  EXPECT_EQ(kinds(large), (std::vector<int>{4, 4, 2, 5, 5}));
  continue_(large);
  EXPECT_NEAR(large.xDebut(), -11.2, 1e-12);
  EXPECT_NEAR(large.segmentAt(0).y1, 0.6, 1e-12);
  EXPECT_NEAR(large.xFin(), 11.2, 1e-12);
  p.fossePiedTalus.setCotes(0);
  // A failed slope (a fill over a terrain falling away faster than the slope of 1 in 2): the end
  // stays where it was and the crest ditch starts from it. The terrain beside the end lies 1
  // below it: it is not copied before the ditch, which would break the section.
  p.fosseCrete.setCotes(3);
  p.fossesActives = 0;
  elementPtrav monte(identifiant(1), 0), f(identifiant(2), 0);
  forme(monte, {{-20, -30}, {-6, -1}, {6, -1}, {20, -30}}, 3);
  forme(f, {{-5, 0}, {5, 0}}, 2);
  f.raccorderAuTerrain(monte, p, m);
  EXPECT_EQ(m.textes.back(), "\nEchec !!!");
  EXPECT_EQ(kinds(f), (std::vector<int>{6, 6, 2, 7, 7}));
  continue_(f);
  EXPECT_NEAR(f.xDebut(), -6.2, 1e-12);
  EXPECT_NEAR(f.segmentAt(0).y1, -0.4, 1e-12);
  // The same over a terrain rising again: the slope meets it, the terrain beside its top (1 wide)
  // is copied, then the crest ditch.
  elementPtrav remonte(identifiant(1), 0), g(identifiant(2), 0);
  forme(remonte, {{-20, 10}, {-6, -1}, {6, -1}, {20, 10}}, 3);
  forme(g, {{-5, 0}, {5, 0}}, 2);
  g.raccorderAuTerrain(remonte, p, m);
  EXPECT_EQ(g.segmentAt(0).kind, 6);
  continue_(g);
  const std::vector<int> k = kinds(g);
  EXPECT_EQ(std::count(k.begin(), k.end(), 3), 2) << ::testing::PrintToString(k);
}

TEST(Raccordement, ZeroHeightsAndSlopesAreRefused) {
  paramsPtravType p;
  elementPtrav t(identifiant(1), 0);
  forme(t, {{-300, 30}, {300, 30}}, 3);
  struct {
    void (*regler)(paramsPtravType&);
    std::vector<int> kinds;
    int resultat;
  } cas[] = {
      {[](paramsPtravType& q) { q.banqDeblaiHauteur = 0; }, {17, 2}, 1},  // berms dropped, plain slope
      {[](paramsPtravType& q) { q.banqDeblaiDy = 0; }, {17, 2}, 1},
      {[](paramsPtravType& q) { q.talusDeblaiGauche = {2, 0}; }, {2}, 0},
  };
  for (auto& c : cas) {
    paramsPtravType q = p;
    c.regler(q);
    elementPtrav e(identifiant(2), 0);
    forme(e, {{-5, 0}, {5, 0}}, 2);
    messagesCalculRecueillis m;
    EXPECT_EQ(e.placerTalus(true, t, q, m), c.resultat);
    EXPECT_EQ(kinds(e), c.kinds);
    EXPECT_EQ(m.textes.size(), 1u);
  }
  // A deep cut with berms ends: a bounded number of stretches, each going outwards.
  elementPtrav e(identifiant(2), 0);
  forme(e, {{-5, 0}, {5, 0}}, 2);
  messagesCalculRecueillis m;
  forme(t, {{-3000, 400}, {3000, 400}}, 3);
  ASSERT_EQ(e.placerTalus(true, t, p, m), 1);
  EXPECT_LE(e.nbSegments(), 2 * 100 + 2);
  continue_(e);
}

TEST(Raccordement, EndTreatments) {
  ptravType type;
  type.params.Add(paramsPtravType());
  elementPtrav t(identifiant(1), 0);
  forme(t, {{-20, 0}, {20, 0}}, 3);
  messagesCalculRecueillis m;
  // Code 1: the end segments extended down to the terrain, or shortened to it.
  type.params[0].modeExtremites = 1;
  elementPtrav e(identifiant(2), 0);
  forme(e, {{-6, 1}, {-4, 2}, {4, 1}, {6, -1}}, 2);
  ASSERT_EQ(e.traiterExtremites(t, type, 0, m), 1);
  EXPECT_NEAR(e.xDebut(), -8, 1e-12);
  EXPECT_NEAR(e.xFin(), 5, 1e-12);
  EXPECT_EQ(e.nbSegments(), 3);
  // Code 3: an end that meets nothing is dropped, only with more than two segments.
  type.params[0].modeExtremites = 3;
  elementPtrav f(identifiant(2), 0);
  forme(f, {{-6, 4}, {-4, 3}, {4, 3}, {6, 2}}, 2);
  f.traiterExtremites(t, type, 0, m);
  ASSERT_EQ(f.nbSegments(), 2);  // the left rises away: dropped; then the right meets the terrain
  EXPECT_NEAR(f.xDebut(), -4, 1e-12);
  EXPECT_NEAR(f.xFin(), 10, 1e-12);
  elementPtrav g(identifiant(2), 0);
  forme(g, {{-6, 4}, {-4, 3}, {4, 3}}, 2);
  g.traiterExtremites(t, type, 0, m);
  // Two segments: the left one kept; the level right one meets nothing and goes.
  ASSERT_EQ(g.nbSegments(), 1);
  EXPECT_NEAR(g.xDebut(), -6, 1e-12);
  EXPECT_TRUE(m.textes.empty());
  type.params[0].modeExtremites = 7;
  EXPECT_EQ(g.traiterExtremites(t, type, 0, m), 0);
  EXPECT_EQ(m.textes, std::vector<std::string>{"\nMauvais code pour l'extension."});
  // An empty section is left alone.
  elementPtrav vide(identifiant(2), 0);
  type.params[0].modeExtremites = 2;
  EXPECT_EQ(vide.traiterExtremites(t, type, 0, m), 1);
  EXPECT_EQ(vide.nbSegments(), 0);
}

TEST(ConstructeurRoute, DefaultSetInFill) {
  paramsPtravRoute S;
  elementPtrav T(identifiant(1), 0);
  forme(T, {{-60, 100}, {60, 100}}, 3);
  elementPtrav *c0 = nullptr, *c1 = nullptr, *c2 = nullptr, *c3 = nullptr;
  messagesCalculRecueillis m;
  ASSERT_EQ(construireProfilRoute(S, 102, T, &c0, &c1, &c2, &c3, identifiant(7), m), 1);
  // Finished surface: slope, shoulder, widening, carriageway, the two reserve halves at the axis,
  // then the mirror; no end ditch in fill.
  EXPECT_EQ(kinds(*c2), (std::vector<int>{19, 8, 12, 10, 14, 14, 11, 13, 9, 20}));
  continue_(*c2);
  EXPECT_NEAR(c2->segmentAt(4).x2, 0, 1e-12);
  EXPECT_NEAR(c2->segmentAt(4).y2, 102, 1e-12);
  EXPECT_NEAR(c2->segmentAt(0).y1, 100, 1e-9);
  EXPECT_NEAR(c2->xFin(), -c2->xDebut(), 1e-9);
  for (elementPtrav* e : {c0, c1, c3}) continue_(*e);
  for (const segment2d& s : c3->segments) EXPECT_EQ(s.kind, 32);
  EXPECT_NEAR(c3->xDebut(), c0->xDebut(), 1e-9);
  EXPECT_NEAR(c3->xFin(), c0->xFin(), 1e-9);
  for (elementPtrav* e : {c0, c1, c2, c3}) EXPECT_EQ(e->idParent, identifiant(7));
  for (elementPtrav* e : {c0, c1, c2, c3}) delete e;
  // A pipe wider than the central reserve is refused.
  S.diametreBuse = 1.0;
  S.tpcLargeurGauche = S.tpcLargeurDroite = 0.4;
  EXPECT_EQ(construireProfilRoute(S, 102, T, &c0, &c1, &c2, &c3, identifiant(7), m), 0);
  EXPECT_EQ(c2->nbSegments(), 0);
  EXPECT_EQ(m.textes.size(), 1u);
  for (elementPtrav* e : {c0, c1, c2, c3}) delete e;
  // With a reserve wide enough: seven chords of the pipe, at or below its bottom.
  S.tpcLargeurGauche = S.tpcLargeurDroite = 1.5;
  ASSERT_EQ(construireProfilRoute(S, 102, T, &c0, &c1, &c2, &c3, identifiant(7), m), 1);
  int cordes = 0;
  for (const segment2d& s : c2->segments) cordes += s.kind == 31;
  EXPECT_EQ(cordes, 7);
  for (elementPtrav* e : {c0, c1, c2, c3}) delete e;
}

TEST(EnsemblePtrav, StationNearestToAChainage) {
  ensemblePtravCalcules ens;
  ens.ajouterListe("TN", identifiant(1), 0);
  for (double pk : {0.0, 20.0, 40.0}) ens.getListe(0)->ajouterElement(identifiant(1), 0, AcGePoint2d(0, 0), pk, 0);
  const std::pair<double, int> cas[] = {{29, 1}, {31, 2}, {30, 2}, {-5, 0}, {100, 2}, {20, 1}, {10, 1}};
  for (const auto& [pk, i] : cas) EXPECT_EQ(ens.indiceProfilAuPk(pk), i) << pk;
  ensemblePtravCalcules vide;
  EXPECT_EQ(vide.nbProfils(), 0);
  EXPECT_EQ(vide.indiceProfilAuPk(5), 0);
  double l = 0;
  EXPECT_FALSE(ens.demiLargeurParDefaut(profilTravail("P", PROFIL_ROUTES), &l));  // one list: no frame
}

// The half width offered: the farthest offset any project section reaches; without one, the
// nearer of the terrain's outermost left and right offsets; none with fewer than two lists or
// without a segment. Expected values by hand from each row's offsets.
TEST(EnsemblePtrav, DefaultHalfWidthHoldsTheProjectsOrTheNearerTerrainEdge) {
  modeleTerrain tn1(kCapaciteModele), tn2(kCapaciteModele);
  profilTravail p("Route", PROFIL_ROUTES);
  p.ajouterElevationTn(tn1);
  p.ajouterElevationTn(tn2);
  // A list's parent (a terrain model or the road) and its sections from start to end, one a
  // station; a section whose ends are equal is an empty one (a station without project).
  struct Liste {
    identifiant parent;
    std::vector<std::pair<double, double>> sections;
  };
  struct Cas {
    const char* quoi;
    std::vector<Liste> listes;
    bool offerte;
    double demi;
  };
  const identifiant route(kIdModeleRoutes);
  const Cas cas[] = {
      // |-8| beyond 6 on the other side; the terrain's 50 and -30 take no part.
      {"project within the terrain", {{tn1.id(), {{-30, 50}}}, {route, {{-8, 6}}}}, true, 8},
      // The station without project reaches nowhere: 12 from the other.
      {"empty and whole project sections", {{tn1.id(), {{-30, 50}, {-30, 50}}}, {route, {{0, 0}, {-3, 12}}}}, true, 12},
      // Outermost offsets -40 (second line) and 50 (first): the nearer, 40.
      {"two terrain lines", {{tn1.id(), {{-30, 50}}}, {tn2.id(), {{-40, 20}}}}, true, 40},
      // No project section with a segment: the terrain's -30 and 50, the nearer 30.
      {"only empty project sections", {{tn1.id(), {{-30, 50}}}, {route, {{0, 0}}}}, true, 30},
      {"one list", {{tn1.id(), {{-30, 50}}}}, false, 0},
      {"no segment", {{tn1.id(), {{0, 0}}}, {route, {{0, 0}}}}, false, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    ensemblePtravCalcules ens;
    for (const Liste& l : c.listes) {
      const int k = ens.ajouterListe("L", l.parent, 0);
      for (const auto& [debut, fin] : l.sections) {
        const int i = ens.getListe(k)->ajouterElement(l.parent, 0, AcGePoint2d(0, 0), 0, 0);
        if (debut < fin) forme(*ens.getListe(k)->getElement(i), {{debut, 1}, {fin, 1}}, 3);
      }
    }
    double demi = -1;
    EXPECT_EQ(ens.demiLargeurParDefaut(p, &demi), c.offerte);
    if (c.offerte) {
      EXPECT_DOUBLE_EQ(demi, c.demi);
    }
  }
}

// The frame of the sheets: the half width chosen, of either sign, widened by a tenth on each side
// (12 gives 2 x 12 x 1.1 = 26.4), and the height as chosen. The record keeps the frame's width
// (its fourth real), from which a reader takes the half width back.
TEST(EnsemblePtrav, TheFrameIsTheHalfWidthWithItsMargin) {
  for (const double demi : {12.0, -12.0}) {
    SCOPED_TRACE(demi);
    ensemblePtravCalcules ens;
    ens.cadrer(demi, 7.5);
    EXPECT_EQ(ens.params.demiLargeur, 12.0);
    EXPECT_DOUBLE_EQ(ens.params.largeurCadre(), 26.4);
    EXPECT_EQ(ens.params.hauteurCadre, 7.5);
    CResbuf rb;
    ASSERT_EQ(ens.params.SaveToXrecord(rb), 1);
    rb.rewind();
    double reels[4] = {};
    for (double& x : reels) ASSERT_EQ(rb.getDouble(&x), 1);
    EXPECT_DOUBLE_EQ(reels[3], 26.4);
    rb.rewind();
    paramsDessinPtrav lu;
    ASSERT_EQ(lu.LoadFromXrecord(rb), 1);
    EXPECT_DOUBLE_EQ(lu.demiLargeur, 12.0);
  }
}

TEST(EnsemblePtrav, SurfacesPairsAndMissingSections) {
  ensemblePtravCalcules ens;
  const identifiant tn(11), projet(101), absent(55);
  ens.ajouterListe("TN", tn, 0);
  ens.ajouterListe("Projet", projet, 2);
  ens.getListe(0)->ajouterElement(tn, 0, AcGePoint2d(0, 0), 0, 0);
  ens.getListe(1)->ajouterElement(projet, 2, AcGePoint2d(0, 0), 0, 0);
  forme(*ens.getElementAt(0, 0), {{-10, 0}, {10, 0}}, 3);
  forme(*ens.getElementAt(1, 0), {{-10, -1}, {0, 1}, {10, 1}}, 2);
  CArray<elementACalculer> s;
  auto surface = [&s](const char* nom, identifiant a, int ia, identifiant b, int ib) {
    elementACalculer e;
    e.nom = nom;
    e.idDessus = a;
    e.indexDessus = ia;
    e.idDessous = b;
    e.indexDessous = ib;
    s.Add(e);
  };
  surface("Manque", absent, 0, tn, 0);
  surface("Remblai", projet, 2, tn, 0);
  surface("Deblai", tn, 0, projet, 2);
  ens.surfaces.SetSize(1);
  ens.calculerSurfaces(0, s);
  const surfacesStation& r = ens.surfaces[0];
  ASSERT_EQ(r.GetSize(), 3);
  EXPECT_EQ(r[0].surface, 0.0);
  EXPECT_NEAR(r[1].surface, 2.5 + 10, 1e-12);
  EXPECT_NEAR(r[2].surface, 2.5, 1e-12);
  EXPECT_EQ(r[2].idA, tn.getValue());
  EXPECT_EQ(r[2].idB, projet.getValue());
  EXPECT_EQ(ens.texteResultats(s),
            "Resultats des calculs\nNum\tAbscisse\tX\tY\tManque\tRemblai\tDeblai\n"
            "1\t0.000000\t0.000000\t0.000000\tsans objet\t12.500000\t2.500000");
}

// A surface is stored as raw bytes: one that is no number is damage. The writers refuse it; a
// record that holds one (its bytes patched into a written record) is refused by both readers, the
// set kept as it was (an infinite surface would reach the results table and its export).
TEST(EnsemblePtrav, ASurfaceThatIsNoNumberIsRefused) {
  constexpr double kMarque = 1.5;
  const auto remplacer = [](char* octets, size_t n, double par) {
    for (size_t i = 0; i + sizeof(double) <= n; ++i) {
      double v = 0.0;
      std::memcpy(&v, octets + i, sizeof v);
      if (v == kMarque) {
        std::memcpy(octets + i, &par, sizeof par);
        return true;
      }
    }
    return false;
  };
  for (double faux : {NAN, -INFINITY}) {
    ensemblePtravCalcules abime;
    abime.surfaces.Add(surfacesStation());
    abime.surfaces[0].Add(surfaceCalculee{1, 2, -1, -1, faux});
    CResbuf refusee;
    EXPECT_EQ(abime.SaveToXrecord(refusee), 0);
    abime.surfaces[0][0].surface = kMarque;

    ensemblePtravCalcules garde;
    garde.ajouterListe("TN", identifiant(11), 0);
    CResbuf rb;
    ASSERT_EQ(abime.SaveToXrecord(rb), 1);
    bool remplace = false;
    for (resbuf* r = rb.getHead(); r != nullptr && !remplace; r = r->rbnext)
      if (r->restype == 310) remplace = remplacer(r->resval.rbinary.buf, static_cast<size_t>(r->resval.rbinary.clen), faux);
    ASSERT_TRUE(remplace);
    rb.rewind();
    EXPECT_EQ(garde.LoadFromXrecord(rb), 0);

    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(abime.SaveToFile(fileno(f)), 1);
    const long taille = _lseek(fileno(f), 0, SEEK_END);
    std::string octets(static_cast<size_t>(taille), '\0');
    _lseek(fileno(f), 0, SEEK_SET);
    ASSERT_EQ(_read(fileno(f), octets.data(), static_cast<unsigned>(taille)), taille);
    ASSERT_TRUE(remplacer(octets.data(), octets.size(), faux));
    _lseek(fileno(f), 0, SEEK_SET);
    ASSERT_EQ(_write(fileno(f), octets.data(), static_cast<unsigned>(taille)), taille);
    _lseek(fileno(f), 0, SEEK_SET);
    EXPECT_EQ(garde.LoadFromFile(fileno(f)), 0);
    std::fclose(f);
    EXPECT_EQ(garde.nbListes(), 1);
    EXPECT_EQ(garde.surfaces.GetSize(), 0);
  }
}

// A computed section is read with the bounds of the other stored geometry: an altitude beyond
// 1e15 (which once put the sheets' frame at -5e307) or a subnormal one is damage, refused by the
// readers and never written.
TEST(EnsemblePtrav, SectionsBeyondTheRecordsBoundsAreRefused) {
  const struct {
    const char* cas;
    double altitude;
    bool admise;
  } cas[] = {
      {"the bound", 1e15, true},
      {"1e308", 1e308, false},
      {"-1e16", -1e16, false},
      {"subnormal 1e-310", 1e-310, false},
      {"zero", 0.0, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    elementPtrav e(identifiant(11), 0);
    e.segments.Add(segment2d(-5.0, 100.0, 5.0, c.altitude, 2));
    CResbuf ecrite;
    EXPECT_EQ(e.SaveToXrecord(ecrite), c.admise ? 1 : 0);
    // The same section as another program would have written it.
    CResbuf etrangere;
    for (double v : {0.0, 0.0}) etrangere.addDouble(v);
    etrangere.addIdent(identifiant(12));
    etrangere.addIdent(identifiant(11));
    etrangere.addInt(0);
    for (double v : {0.0, 0.0, 0.0}) etrangere.addDouble(v);
    etrangere.addInt(1);
    ASSERT_EQ(segment2d(-5.0, 100.0, 5.0, c.altitude, 2).SaveToXrecord(etrangere), 1);
    etrangere.rewind();
    elementPtrav lu(identifiant(1), 3);
    EXPECT_EQ(lu.LoadFromXrecord(etrangere), c.admise ? 1 : 0);
    EXPECT_EQ(lu.nbSegments(), c.admise ? 1 : 0);
  }
}

TEST_F(CalculProfil, RoadProfileOnFlatTerrainsMatchesShapely) {
  for (int terrain : {0, 1}) {
    profilTravail p("Route", PROFIL_ROUTES);
    profil(p, terrain);
    routeParDefaut(p);
    const std::unique_ptr<ensemblePtravCalcules> calcule = calculerVoirie(p, modeles, messages);
    ASSERT_NE(calcule, nullptr);
    const ensemblePtravCalcules& ens = *calcule;
    ASSERT_EQ(ens.nbListes(), 5);
    for (int l = 0; l < 5; ++l) EXPECT_EQ(ens.getListe(l)->nbElements(), 6);
    EXPECT_EQ(ens.getListe(3)->nom, "Projet Fini");
    ASSERT_EQ(ens.surfaces.GetSize(), 6);
    // Fill on the terrain at 100, cut on the one at 105; both the same at every station.
    const double remblai = ens.surfaces[0][0].surface, deblai = ens.surfaces[0][1].surface;
    EXPECT_GT(terrain == 0 ? remblai : deblai, 10.0);
    for (int i = 1; i < 6; ++i) {
      EXPECT_NEAR(ens.surfaces[i][0].surface, remblai, 1e-9);
      EXPECT_NEAR(ens.surfaces[i][1].surface, deblai, 1e-9);
    }
    verifierAires(ens, 3);
  }
}

TEST_F(CalculProfil, StandardProfileOneLayerTypeInEveryEndMode) {
  for (int mode : {0, 1, 2, 3}) {
    for (int terrain : {0, 1}) {
      tableModelesPtravType types;
      auto* modele = new modelePtravType(0);
      modele->nom = "Plate-forme";
      modele->ajouterCouche("Plate-forme", nullptr);
      types.ajouterModele(modele);
      ptravType* type = modele->nouveauType();
      type->params[0].modeExtremites = mode;
      segmentTypePtrav s;
      s.segment = segment2d(-6, -0.12, 0, 0, 2);
      type->pts[0]->Add(s);
      s.segment = segment2d(0, 0, 6, -0.12, 2);
      type->pts[0]->Add(s);
      modele->ajouterType(type);
      profilTravail p("Standard", PROFIL_STANDARD);
      profil(p, terrain);
      etudeModifiable(p)->modifierSurfaces()[0].idDessus = modele->id;
      etudeModifiable(p)->modifierSurfaces()[0].indexDessus = 0;
      etudeModifiable(p)->modifierSurfaces()[1].idDessous = modele->id;
      etudeModifiable(p)->modifierSurfaces()[1].indexDessous = 0;
      etudeModifiable(p)->modifierAffectations().affecter(0, modele->id, type->id);
      const std::unique_ptr<ensemblePtravCalcules> calcule = calculerSelonTypes(p, modeles, types, messages);
      ASSERT_NE(calcule, nullptr);
      ASSERT_EQ(calcule->nbListes(), 2);
      EXPECT_EQ(calcule->getListe(1)->nom, "Profs en travers de Plate-forme");
      for (int i = 0; i < 6; ++i) EXPECT_GT(calcule->getElementAt(1, i)->nbSegments(), 0) << mode;
      verifierAires(*calcule, 1);
    }
  }
}

// Stops when asked the question after `avantArret` answers, keeping the stages begun.
class suiviArrete : public suiviCalcul {
 public:
  explicit suiviArrete(int n) : avantArret(n) {}
  void debut(const char* libelle, int64_t total) override { etapes.push_back(std::string(libelle) + " " + std::to_string(total)); }
  bool interrompu() override { return ++questions > avantArret; }
  std::vector<std::string> etapes;
  int questions = 0;
  int avantArret;
};

// Both computations, road sets and types, stopped in the terrain stage or in the project stage:
// no set, the stop said. The stopped run has five stations (0 to 80 every 20 m): a stop after
// five answers falls on the first project station.
TEST_F(CalculProfil, AStoppedRunGivesNoSetInBothComputations) {
  tableModelesPtravType types;
  const auto [modele, type] = typePlateForme(types, {segment2d(-6, -0.12, 6, -0.12, 2)});
  const struct {
    const char* cas;
    bool route;
    int avantArret;
    std::vector<std::string> etapes;
  } cas[] = {
      {"road sets, terrain stage", true, 2, {"Calculs des TN 5"}},
      {"road sets, project stage", true, 5, {"Calculs des TN 5", "Calculs des projets 5"}},
      {"types, terrain stage", false, 0, {"Calculs des TN 5"}},
      {"types, project stage", false, 5, {"Calculs des TN 5", "Calculs des projets 5"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    profilTravail p(c.route ? "Route" : "Standard", c.route ? PROFIL_ROUTES : PROFIL_STANDARD);
    profil(p, 0);
    paramsPtravRoute route;
    etudeModifiable(p)->modifierParamsVoirie().Add(route);
    if (c.route)
      etudeModifiable(p)->modifierAffectations().affecter(0, identifiant(kIdModeleRoutes), identifiant(route.getId()));
    else
      etudeModifiable(p)->modifierAffectations().affecter(0, modele->id, type->id);
    const auto calculer = [&](messagesCalcul& m, suiviCalcul* suivi) {
      return c.route ? calculerVoirie(p, modeles, m, suivi) : calculerSelonTypes(p, modeles, types, m, suivi);
    };
    // One station fewer than the fixture's six.
    p.modifierPointsCotes().supprimerProche(100.0);
    suiviArrete suivi(c.avantArret);
    messagesCalculRecueillis m;
    EXPECT_EQ(calculer(m, &suivi), nullptr);
    EXPECT_EQ(suivi.etapes, c.etapes);
    ASSERT_FALSE(m.textes.empty());
    EXPECT_EQ(m.textes.back(), "\nCalcul interrompu : les profils en travers restent tels qu'ils étaient.");
    // Not stopped, the run gives its set.
    const std::unique_ptr<ensemblePtravCalcules> calcule = calculer(messages, nullptr);
    ASSERT_NE(calcule, nullptr);
    EXPECT_EQ(calcule->nbProfils(), 5);
  }
}

TEST_F(CalculProfil, AStationOffTheAxisGivesNoSet) {
  profilTravail p("Route", PROFIL_ROUTES);
  profil(p, 0);
  routeParDefaut(p);
  p.modifierPointsCotes().ajouter(130.0);
  messagesCalculRecueillis m;
  EXPECT_EQ(calculerVoirie(p, modeles, m), nullptr);
  ASSERT_EQ(m.textes.size(), 1u);
  EXPECT_EQ(m.textes[0], "\nEchec, je ne trouve pas d'angle de tangence pour le point situé à 130.0000");
}

// A long study says its progress in a few lines, the last station's among them, not one line a
// station: 101 stations give 21 lines a pass (every fifth and the last), not 101.
TEST_F(CalculProfil, ProgressIsAFewLinesNotOneAStation) {
  profilTravail p("Route", PROFIL_ROUTES);
  profil(p, 0);
  routeParDefaut(p);
  for (int d = 1; d < 100; ++d) p.modifierPointsCotes().ajouter(static_cast<double>(d));
  ASSERT_EQ(p.getPointsCotes().nombre(), 101);
  messagesCalculRecueillis m;
  ASSERT_NE(calculerVoirie(p, modeles, m), nullptr);
  int lignes = 0, dernieres = 0;
  for (const std::string& t : m.textes) {
    if (t.rfind("\rProfil Numero", 0) == 0) ++lignes;
    if (t == "\rProfil Numero  101 /  101") ++dernieres;
  }
  EXPECT_EQ(lignes, 2 * 21);
  EXPECT_EQ(dernieres, 2);
}

TEST_F(CalculProfil, StationsWithoutProjectKeepTheirPlace) {
  // The project line covers 0 to 100, the road sets only from 50: stations 0 to 40 get empty
  // project sections, the others theirs at the same index.
  profilTravail p("Route", PROFIL_ROUTES);
  profil(p, 0);
  paramsPtravRoute route;
  etudeModifiable(p)->modifierParamsVoirie().Add(route);
  etudeModifiable(p)->modifierAffectations().affecter(50, identifiant(kIdModeleRoutes), identifiant(route.getId()));
  etudeModifiable(p)->modifierAffectations().affecter(70, identifiant(kIdModeleRoutes), identifiant(999));  // no such set
  const std::unique_ptr<ensemblePtravCalcules> calcule = calculerVoirie(p, modeles, messages);
  ASSERT_NE(calcule, nullptr);
  const ensemblePtravCalcules& ens = *calcule;
  for (int l = 0; l < ens.nbListes(); ++l) ASSERT_EQ(ens.getListe(l)->nbElements(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ens.getElementAt(3, i)->pk, 20.0 * i);
    // Stations 0..40: before the first entry both sides are that entry (found); 60 lies between
    // 50 and the missing set, 80 and 100 after it: no section.
    const bool attendue = i <= 2;
    EXPECT_EQ(ens.getElementAt(3, i)->nbSegments() > 0, attendue) << i;
  }
  // A ground line whose model is gone: left out, said.
  profilTravail q("Route", PROFIL_ROUTES);
  profil(q, 0);
  modeleTerrain autre(kCapaciteModele);
  q.ajouterElevationTn(autre);
  messagesCalculRecueillis m;
  const std::unique_ptr<ensemblePtravCalcules> seul = calculerVoirie(q, modeles, m);
  ASSERT_NE(seul, nullptr);
  EXPECT_EQ(seul->nbListes(), 1);
  ASSERT_FALSE(m.textes.empty());
  EXPECT_NE(m.textes[0].find("n'existe plus"), std::string::npos);
}

// The framing: the half width offered holds every project section whole (the terrain sections
// would run to the models' edges, 80 m and more away: their limits say so); every section is
// trimmed to the half width chosen; the surface between the two terrain lines (5 apart) is then
// that of the width drawn, 5 x 60 = 300 for a half width of 30 (the models span -82 to 80 across
// the axis); the project's cut and fill stay as computed on whole sections.
TEST_F(CalculProfil, FramingTrimsToTheHalfWidthDrawn) {
  profilTravail p("Route", PROFIL_ROUTES);
  profil(p, 0);
  p.ajouterElevationTn(*modeles.getModele(1));
  const identifiant bas = modeles.getModele(0)->id(), haut = modeles.getModele(1)->id();
  for (const auto& [nom, dessus, dessous] : {std::tuple{"Entre TN", haut, bas}, std::tuple{"Inverse", bas, haut}}) {
    elementACalculer e;
    e.nom = nom;
    e.idDessus = dessus;
    e.indexDessus = dessus == haut ? 1 : 0;
    e.idDessous = dessous;
    e.indexDessous = dessous == haut ? 1 : 0;
    etudeModifiable(p)->modifierSurfaces().Add(e);
  }
  routeParDefaut(p);
  const std::unique_ptr<ensemblePtravCalcules> calcule = calculerVoirie(p, modeles, messages);
  ASSERT_NE(calcule, nullptr);
  ensemblePtravCalcules& ens = *calcule;
  ASSERT_EQ(ens.nbListes(), 6);
  for (int l = 0; l < 2; ++l) {
    double g = 0, d = 0;
    ens.limites(l, &g, &d);
    EXPECT_NEAR(g, -82.0, 1e-9);  // the left lies towards +y
    EXPECT_NEAR(d, 80.0, 1e-9);
  }
  std::vector<double> remblais, deblais;
  for (int i = 0; i < 6; ++i) {
    remblais.push_back(ens.surfaces[i][0].surface);
    deblais.push_back(ens.surfaces[i][1].surface);
  }
  EXPECT_GT(remblais[2], 10.0);

  // The road's reach, by hand: carriageway 4.5 at -4.5 % and shoulder 1.25 at -8 % from the grade
  // 102 leave its edge 102 - 0.2025 - 0.1 = 101.6975 at 5.75; the fill slope of 2 for 1 meets
  // the terrain at 100 1.6975 x 2 = 3.395 further: 9.145 on either side, at every station.
  double demi = 0;
  ASSERT_TRUE(ens.demiLargeurParDefaut(p, &demi));
  EXPECT_NEAR(demi, 9.145, 1e-9);

  ens.ajusterSections(30, p);
  for (int l = 0; l < 6; ++l)
    for (int i = 0; i < 6; ++i) {
      const elementPtrav& e = *ens.getElementAt(l, i);
      EXPECT_GE(e.xDebut(), -30.0);
      EXPECT_LE(e.xFin(), 30.0);
      if (l < 2) {
        EXPECT_DOUBLE_EQ(e.xDebut(), -30.0);
        EXPECT_DOUBLE_EQ(e.xFin(), 30.0);
      }
    }
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(ens.surfaces[i][2].surface, 300.0, 1e-6) << i;
    EXPECT_EQ(ens.surfaces[i][3].surface, 0.0) << i;
    EXPECT_EQ(ens.surfaces[i][0].surface, remblais[i]) << i;
    EXPECT_EQ(ens.surfaces[i][1].surface, deblais[i]) << i;
  }
}

// The height offered is the largest altitude range of one section within the half width: a
// terrain rising 1 in 10 from -1000 to 1000 spans 200 whole, 8 over a half width of 40.
TEST(EnsemblePtrav, TheHeightOfferedIsThatOfTheTrimmedSections) {
  profilTravail p("Route", PROFIL_ROUTES);
  ensemblePtravCalcules ens;
  for (int l = 0; l < 2; ++l) {
    ens.ajouterListe("L", identifiant(20 + l), 0);
    ens.getListe(l)->ajouterElement(identifiant(20 + l), 0, AcGePoint2d(0, 0), 0, 0);
  }
  forme(*ens.getElementAt(0, 0), {{-1000, 0}, {0, 100}, {1000, 200}}, 3);
  forme(*ens.getElementAt(1, 0), {{-3, 100}, {3, 100}}, 2);
  EXPECT_DOUBLE_EQ(ens.hauteurMax(), 200.0);
  ens.ajusterSections(40, p);
  EXPECT_DOUBLE_EQ(ens.hauteurMax(), 8.0);
  EXPECT_EQ(ens.getElementAt(1, 0)->xDebut(), -3.0);  // within: untouched
}

// A set stored with whole sections (as drawings were saved before the sections were trimmed to
// the frame) is read back trimmed to the frame's half width, its surfaces as stored; a set never
// framed is read back whole, as is one whose stored width is damage (a subnormal number, which
// trimmed to would leave sections no save can write); what is read saves again.
TEST(EnsemblePtrav, WholeSectionsStoredAreTrimmedWhenRead) {
  for (const double demi : {25.0, paramsDessinPtrav::kDemiLargeurNonCadree, 3.9e-310}) {
    SCOPED_TRACE(demi);
    ensemblePtravCalcules ancien;
    for (int l = 0; l < 2; ++l) {
      ancien.ajouterListe("L", identifiant(30 + l), l);
      for (int i = 0; i < 3; ++i) ancien.getListe(l)->ajouterElement(identifiant(30 + l), 0, AcGePoint2d(0, 0), i, 0);
    }
    for (int i = 0; i < 3; ++i) {
      forme(*ancien.getElementAt(0, i), {{-4000, 10}, {-1, 0}, {1, 0}, {4000, 10}}, 3);
      forme(*ancien.getElementAt(1, i), {{-8, 1}, {8, 1}}, 2);
    }
    ancien.surfaces.SetSize(3);
    ancien.surfaces[1].Add(surfaceCalculee{-1, -1, -1, -1, 12345.0});
    ancien.params.demiLargeur = demi;
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ancien.SaveToFile(fileno(f)), 1);
    CResbuf rb;
    ASSERT_EQ(ancien.SaveToXrecord(rb), 1);
    rb.rewind();
    ensemblePtravCalcules deFichier, deDessin;
    _lseek(fileno(f), 0, SEEK_SET);
    ASSERT_EQ(deFichier.LoadFromFile(fileno(f)), 1);
    std::fclose(f);
    ASSERT_EQ(deDessin.LoadFromXrecord(rb), 1);
    const double bord = demi > 1 ? 25.0 : 4000.0;
    for (const ensemblePtravCalcules* lu : {&deFichier, &deDessin}) {
      std::FILE* encore = std::tmpfile();
      ASSERT_NE(encore, nullptr);
      EXPECT_EQ(lu->SaveToFile(fileno(encore)), 1);
      std::fclose(encore);
      for (int i = 0; i < 3; ++i) {
        const elementPtrav& t = *lu->getElementAt(0, i);
        EXPECT_DOUBLE_EQ(t.xDebut(), -bord);
        EXPECT_DOUBLE_EQ(t.xFin(), bord);
        EXPECT_NEAR(t.segmentAt(0).y1, 10.0 * (bord - 1) / 3999, 1e-9);
        EXPECT_EQ(lu->getElementAt(1, i)->xDebut(), -8.0);
      }
      EXPECT_EQ(lu->surfaces[1][0].surface, 12345.0);
    }
  }
}

TEST_F(CalculProfil, AnExportThatCannotBeWrittenNamesTheFileAndWhy) {
  profilTravail p("Route", PROFIL_ROUTES);
  routeCalculee(p, 0);
  std::string raison;
  EXPECT_FALSE(etude(p).getPtravCalcules().exporterResultats(etude(p).getSurfaces(), dossier.chemin() + "/absent/resultats.txt", &raison));
  EXPECT_NE(raison.find("« " + dossier.chemin() + "/absent"), std::string::npos) << raison;
  EXPECT_NE(raison.find(zr::systemErrorText(ENOENT)), std::string::npos) << raison;
}

}  // namespace

