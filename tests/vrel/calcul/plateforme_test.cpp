// The platform engine without a drawing: slope planes and corner lines, daylight pieces cut from
// terrain triangles and joined into lines, what the result flags keep, the progress and stop of
// the seam, and the segment settings the dialog changes through the engine. The merge into a
// terrain: what it keeps (the terrain clear of the project), removes (the terrain under it) and
// adds (the project's triangles), the volumes of the merged terrain against the original, the
// messages, and the terrain put back when the merge is refused or stopped; its triangle and vertex
// counts and volumes are those the command gave on the same data before the merge ran on the
// kernel's TINs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Analyse/Comparaison/calcul/comparaisonMnt.h"
#include "Analyse/Plateforme/calcul/plateforme.h"
#include "Analyse/Plateforme/calcul/plateformeIntegration.h"
#include "Analyse/Plateforme/calcul/volumesPlateforme.h"
#include "outils_mnt.h"
#include "suivi_enregistre.h"
#include "tins_test.h"

namespace {

// Ground over about [-40, 60]^2, its points off the pad's lines, at z where x = 10 and rising
// `pente` per unit of x (flat by default).
void solPlat(ModeleTest& m, double z, double pente = 0.0) {
  std::vector<Pt> points;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      const double x = -40.3 + 10.0 * i, y = -40.7 + 10.0 * j;
      points.push_back({x, y, z + pente * (x - 10.0)});
    }
  chargerPoints(m, points);
  m.trianguler();
}

// The pad [0, 20]^2 at 10: four border edges and a diagonal.
void padCarre(plateforme& p) {
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}})
    p.contour.append(AcGePoint3d(x, y, 10.0));
  p.creerDepuisContour();
  ASSERT_NE(p.modele(), nullptr);
  ASSERT_EQ(p.modele()->nbSegments(), 5);
}

TEST(Plateforme, ResultsKeptAsTheFlagsAsk) {
  ModeleTest sol;
  solPlat(sol, 12.0);
  plateforme p;
  padCarre(p);
  struct Cas {
    const char* nom;
    int drapeaux;
    bool polygones, projet;
  } cas[] = {{"2D lines", plateforme::kLignes2d, false, false},
             {"outlines", plateforme::kContours3d, true, false},
             {"separate faces", plateforme::kFaces3dSeparees, true, false},
             {"new model", plateforme::kAjouterModele, false, true},
             {"merge", plateforme::kIntegrer, false, true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    suiviCalculMuet suivi;
    messagesCalculRecueillis messages;
    const resultatsPlateforme r = p.calculerTerrassements(sol, c.drapeaux, suivi, messages);
    EXPECT_FALSE(r.interrompu);
    EXPECT_TRUE(messages.textes.empty());
    // All in cut, each daylight line 2 m outwards (slope 100 %, 2 m deep).
    ASSERT_EQ(r.faces.size(), 4u);
    for (const faceTalus& f : r.faces) {
      EXPECT_TRUE(f.deblai);
      for (const AcGePoint3d& q : f.ligne) EXPECT_NEAR(std::max(std::fabs(q.x - 10), std::fabs(q.y - 10)), 12.0, 1e-9);
      EXPECT_EQ(f.polygone != nullptr, c.polygones);
      if (f.polygone) {
        EXPECT_TRUE(f.triangulee);
      }
    }
    ASSERT_EQ(r.projet != nullptr, c.projet);
    if (r.projet) {
      EXPECT_EQ(std::string(r.projet->nom.GetString()), "PlateForme Plateforme");
      EXPECT_NEAR(r.projet->surfaceTotale(), 24.0 * 24.0, 1e-9);
    }
  }
}

TEST(Plateforme, OneStepPerEdgeAndAStopKeepsTheEdgesDone) {
  ModeleTest sol;
  solPlat(sol, 12.0);
  plateforme p;
  padCarre(p);
  suiviEnregistre suivi;
  const resultatsPlateforme tout = p.calculerTerrassements(sol, plateforme::kAjouterModele, suivi, aucunMessage());
  EXPECT_EQ(suivi.etapes, std::vector<std::string>{"Plateforme 5"}) << "interior edges counted too";
  EXPECT_EQ(suivi.pas, (std::vector<int64_t>{0, 1, 2, 3, 4}));
  ASSERT_EQ(tout.faces.size(), 4u);

  suiviEnregistre arret;
  arret.avantArret = 2;
  const resultatsPlateforme partiel = p.calculerTerrassements(sol, plateforme::kLignes2d, arret, aucunMessage());
  EXPECT_TRUE(partiel.interrompu);
  EXPECT_EQ(arret.pas, (std::vector<int64_t>{0, 1}));
  EXPECT_LT(partiel.faces.size(), 4u);
  // A stopped project is no project, and no volume is given from it.
  suiviEnregistre arretProjet;
  arretProjet.avantArret = 2;
  EXPECT_EQ(p.calculerProjet(sol, arretProjet), nullptr);
  suiviEnregistre arretVolumes;
  arretVolumes.avantArret = 2;
  EXPECT_EQ(calculerVolumes(p, sol, arretVolumes).resultat, kRienACalculer);
  suiviCalculMuet muet;
  const volumesPlateforme v = calculerVolumes(p, sol, muet);
  EXPECT_EQ(v.resultat, kVolumesCalcules);
  EXPECT_NEAR(v.deblai, 2.0 / 6.0 * (400.0 + 4.0 * 484.0 + 576.0), 1e-7);
}

TEST(Plateforme, SegmentSettingsThroughTheEngine) {
  ModeleTest sol;
  solPlat(sol, 12.0);
  plateforme p;
  padCarre(p);
  const double sousLeBas[3] = {10.0, -1.0, 0.0}, horsDeTout[3] = {30.0, -5.0, 0.0};
  const int bas = p.bordLePlusProche(sousLeBas);
  AcGePoint3d a, b;
  ASSERT_TRUE(p.extremitesArete(bas, a, b));
  EXPECT_EQ(a.y, 0.0);
  EXPECT_EQ(b.y, 0.0);
  EXPECT_EQ(p.bordLePlusProche(horsDeTout), -1) << "no edge has its foot there";
  EXPECT_EQ(p.aretesBord().size(), 4u);

  auto lignes = [&] {
    suiviCalculMuet suivi;
    return p.calculerTerrassements(sol, plateforme::kLignes2d, suivi, aucunMessage()).faces;
  };
  p.toutNonCalculable();
  EXPECT_TRUE(lignes().empty());
  // Given back in the other direction: only the bottom edge gets its slope.
  p.rendreCalculable(b, a);
  std::vector<faceTalus> faces = lignes();
  ASSERT_EQ(faces.size(), 1u);
  for (const AcGePoint3d& q : faces[0].ligne) EXPECT_LE(q.y, -2.0 + 1e-9);
  // Marked twice, it is one entry: given back once, every side has its slope again.
  p.toutCalculable();
  p.rendreNonCalculable(a, b);
  p.rendreNonCalculable(b, a);
  EXPECT_EQ(p.debutsNonCalculables.length(), 1);
  EXPECT_EQ(lignes().size(), 3u);
  p.rendreCalculable(a, b);
  EXPECT_EQ(lignes().size(), 4u);
  pentesSegment raide;
  raide.deblai = 2.0;
  p.setPentes(a, b, raide);
  p.rendreNonCalculable(a, b);
  p.oublierReglagesSegments();
  EXPECT_TRUE(p.pentes.empty());
  EXPECT_EQ(lignes().size(), 4u);
}

TEST(Plateforme, CornerLinesFollowTheDiagonalsAndAreSquareBetweenCollinearEdges) {
  plateforme p;
  // The bottom side is made of two collinear edges meeting at (10, 0).
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}})
    p.contour.append(AcGePoint3d(x, y, 10.0));
  p.creerDepuisContour();
  ASSERT_NE(p.modele(), nullptr);
  const mntTriangles& m = *p.modele();
  int vus = 0;
  for (int e = 0; e < m.nbSegments(); ++e) {
    talusSegment t;
    if (!p.preparerTalus(e, t)) continue;
    ++vus;
    for (const auto& [sommet, coin] : {std::pair{t.A, t.coinDeblaiA}, {t.B, t.coinDeblaiB}, {t.A, t.coinRemblaiA},
                                       {t.B, t.coinRemblaiB}}) {
      const double dx = coin.x - sommet.x, dy = coin.y - sommet.y;
      if (sommet.x == 10.0) {
        EXPECT_NEAR(dx, 0.0, 1e-12);  // square to the edges
        EXPECT_LT(dy, 0.0);           // outwards
      } else {
        EXPECT_NEAR(std::fabs(dx), std::fabs(dy), 1e-9);  // on the diagonal
        EXPECT_GT((coin.x - 10.0) * (sommet.x - 10.0), 0.0);
        EXPECT_GT((coin.y - 10.0) * (sommet.y - 10.0), 0.0);
      }
    }
  }
  EXPECT_EQ(vus, 5);
}

TEST(PiecesDeJour, PlaneMeetsATriangleOnceAtACornerAndOnceOnTheOppositeSide) {
  struct Cas {
    const char* nom;
    double za, zb, zc;
    int points;
  };
  // The plane z = 0 against the triangle (0,0) (4,0) (0,4) with these heights.
  const Cas cas[] = {
      {"corner on the plane, the others on both sides", 0.0, 1.0, -1.0, 2},
      {"corner touching the plane", 0.0, 1.0, 2.0, 1},
      {"side on the plane", 0.0, 0.0, 3.0, 2},
      {"triangle in the plane", 0.0, 0.0, 0.0, 3},
      {"triangle above", 1.0, 2.0, 3.0, 0},
      {"two sides crossed", -1.0, 1.0, 1.0, 2},
  };
  const plan3d horizontal(0.0, 0.0, 1.0, 0.0);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const double a[3] = {0, 0, c.za}, b[3] = {4, 0, c.zb}, d[3] = {0, 4, c.zc};
    AcGePoint3d p, q;
    const int n = couperTrianglePlan(a, b, d, horizontal, p, q);
    ASSERT_EQ(n, c.points);
    if (n == 2) {
      EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 1.0) << "two distinct crossings";
      EXPECT_NEAR(p.z, 0.0, 1e-12);
      EXPECT_NEAR(q.z, 0.0, 1e-12);
    }
  }
}

TEST(PiecesDeJour, OfTwoChainsOverTheSameStretchTheNearerStays) {
  talusSegment t;
  t.A.set(0, 0, 0);
  t.B.set(10, 0, 0);
  t.R.set(5, -2, 0);
  t.coinDeblaiA.set(-10, -10, 0);
  t.coinDeblaiB.set(20, -10, 0);
  t.coinRemblaiA = t.coinDeblaiA;
  t.coinRemblaiB = t.coinDeblaiB;
  morceauxFace deblai, remblai;
  // A far chain of two pieces (y = -5), then a near one (y = -2) over the same stretch.
  for (const auto& [x1, x2, y] : {std::tuple{0.0, 5.0, -5.0}, {5.0, 10.0, -5.0}, {1.0, 9.0, -2.0}}) {
    deblai.debuts.emplace_back(x1, y, 0);
    deblai.fins.emplace_back(x2, y, 0);
  }
  std::vector<ligneJour> ld, lr;
  ASSERT_TRUE(t.assemblerLignes(deblai, remblai, ld, lr));
  ASSERT_EQ(ld.size(), 1u);
  EXPECT_EQ(ld[0].size(), 2u);
  EXPECT_EQ(ld[0].front().y, -2.0);
  EXPECT_TRUE(lr.empty());
  // Alone, the far chain is one line of three points whatever the order of its pieces.
  std::swap(deblai.debuts[0], deblai.debuts[1]);
  std::swap(deblai.fins[0], deblai.fins[1]);
  deblai.debuts.pop_back();
  deblai.fins.pop_back();
  ASSERT_TRUE(t.assemblerLignes(deblai, remblai, ld, lr));
  ASSERT_EQ(ld.size(), 1u);
  ASSERT_EQ(ld[0].size(), 3u);
  EXPECT_EQ(ld[0][0].x, 0.0);
  EXPECT_EQ(ld[0][2].x, 10.0);
}

TEST(PiecesDeJour, ACutAndAFillChainInTheSameDirectionsKeepTheNearerWhenTheCornerLinesMeet) {
  struct Cas {
    const char* nom;
    double coinX;  // the corner lines run from the ends towards x = -coinX and 10 + coinX
    bool deBVersA;  // the edge's first vertex is its right end
    size_t deblais, remblais;
  };
  // Corner lines on the diagonals meet on the platform's side: polar coordinates around a point
  // there, whichever way the edge runs; the farther fill chain goes. Square to the edge they are
  // parallel: no polar pass, both chains stay.
  const Cas cas[] = {{"diagonal corner lines", 10.0, false, 1, 0},
                     {"diagonal corner lines, edge from right to left", 10.0, true, 1, 0},
                     {"parallel corner lines", 0.0, false, 1, 1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    talusSegment t;
    t.A.set(0, 0, 0);
    t.B.set(10, 0, 0);
    t.R.set(5, -2, 0);
    t.coinDeblaiA.set(-c.coinX, -10, 0);
    t.coinDeblaiB.set(10 + c.coinX, -10, 0);
    if (c.deBVersA) {
      std::swap(t.A, t.B);
      std::swap(t.coinDeblaiA, t.coinDeblaiB);
    }
    t.coinRemblaiA = t.coinDeblaiA;
    t.coinRemblaiB = t.coinDeblaiB;
    morceauxFace deblai, remblai;
    deblai.debuts.emplace_back(2, -2, 0);
    deblai.fins.emplace_back(8, -2, 0);
    remblai.debuts.emplace_back(2, -5, 0);
    remblai.fins.emplace_back(8, -5, 0);
    std::vector<ligneJour> ld, lr;
    ASSERT_TRUE(t.assemblerLignes(deblai, remblai, ld, lr));
    EXPECT_EQ(ld.size(), c.deblais);
    EXPECT_EQ(lr.size(), c.remblais);
  }
}

// A triangle by its corners (micrometres, sorted), to find triangles of one TIN in another.
using Coins = std::array<std::array<long long, 3>, 3>;

Coins coins(const mntTriangles& m, int t) {
  double p[3][3];
  m.coordonneesTriangle(t, p[0], p[1], p[2]);
  Coins c{};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) c[k][i] = std::llround(p[k][i] * 1e6);
  std::sort(c.begin(), c.end());
  return c;
}

std::multiset<Coins> tousLesTriangles(const mntTriangles& m) {
  std::multiset<Coins> s;
  for (int t = 0; t < m.nbTriangles(); ++t) s.insert(coins(m, t));
  return s;
}

struct Attendu {
  int triangles, sommets;
  double remblai, deblai;  // the merged terrain against the original
};

struct Fusion {
  ModeleTest terrain, original;
  std::unique_ptr<tinPlateforme> projet;
  volumesPlateforme volumes;
  void preparer(plateforme& p) {
    solPlat(terrain, 10.0, 0.1);
    solPlat(original, 10.0, 0.1);
    suiviCalculMuet suivi;
    projet = p.calculerProjet(terrain, suivi);
    ASSERT_TRUE(projet);
    volumes = calculerVolumes(p, terrain, suivi);
    ASSERT_EQ(volumes.resultat, kVolumesCalcules);
  }
};

TEST(IntegrationPlateforme, KeepsTheTerrainAroundRemovesItUnderTheProjectAndAddsTheProject) {
  struct Cas {
    const char* nom;
    bool deuxPads;
    Attendu attendu;
  } cas[] = {// The counts follow the terrain grid's diagonals: each cell's from its south-west corner
             // to its north-east one (the tie rule of cocircular points).
             {"one pad in cut and fill", false, {256, 149, 115.226337448560, 115.226337448560}},
             {"two pads apart", true, {288, 165, 1655.477332245009, 477.366255144033}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    plateforme p;
    if (c.deuxPads)
      p.remplacerModele(rectangles({{-30.0, 0.0, 20.0, 20.0}, {10.0, 0.0, 20.0, 20.0}}, 10.0));
    else
      padCarre(p);
    if (HasFatalFailure()) return;
    Fusion f;
    f.preparer(p);
    if (HasFatalFailure()) return;
    suiviEnregistre suivi;
    messagesCalculRecueillis messages;
    const resultatIntegration r = integrerProjetDansTerrain(f.terrain, *f.projet, suivi, messages);
    ASSERT_TRUE(r.reussi);
    EXPECT_FALSE(r.interrompu);
    EXPECT_EQ(r.boucles, c.deuxPads ? 2 : 1);
    EXPECT_TRUE(r.lacunes.empty());
    EXPECT_EQ(defautTin(f.terrain, {.delaunay = false}), "");
    ASSERT_FALSE(suivi.pas.empty());
    EXPECT_EQ(suivi.pas.back(), r.boucles + 1) << "a step per loop and one for the triangles";

    // Kept: the terrain's triangles clear of the project's box are there as they were.
    const std::multiset<Coins> fusionne = tousLesTriangles(f.terrain);
    int gardes = 0;
    for (int t = 0; t < f.original.nbTriangles(); ++t) {
      double a[3], b[3], d[3];
      f.original.coordonneesTriangle(t, a, b, d);
      const bool loin = std::max({a[0], b[0], d[0]}) < f.projet->xmin() || std::min({a[0], b[0], d[0]}) > f.projet->xmax() ||
                        std::max({a[1], b[1], d[1]}) < f.projet->ymin() || std::min({a[1], b[1], d[1]}) > f.projet->ymax();
      if (!loin) continue;
      ++gardes;
      EXPECT_EQ(fusionne.count(coins(f.original, t)), 1u) << "terrain triangle " << t;
    }
    EXPECT_GT(gardes, 20);
    // Removed and added: under the project the terrain's triangles are the project's, each once.
    std::multiset<Coins> dessous;
    for (int t = 0; t < f.terrain.nbTriangles(); ++t) {
      double centre[3];
      f.terrain.centreTriangle(t, centre);
      if (f.projet->localiserTriangle(centre) >= 0) dessous.insert(coins(f.terrain, t));
    }
    EXPECT_EQ(dessous, tousLesTriangles(*f.projet));
    // The project lies inside the terrain: the merged terrain covers the same ground.
    EXPECT_NEAR(f.terrain.surfaceTotale(), f.original.surfaceTotale(), 1e-9 * f.original.surfaceTotale());

    // The merged terrain against the original gives the platform's volumes.
    suiviCalculMuet muet;
    const comparaisonMnt v = comparerTins(f.original, f.terrain, false, muet);
    EXPECT_NEAR(v.resultats.volumeDessous, f.volumes.deblai, 1e-6 * f.volumes.deblai);
    EXPECT_NEAR(v.resultats.volumeDessus, f.volumes.remblai, 1e-6 * f.volumes.remblai);
    // As the command gave them on the same data.
    EXPECT_EQ(f.terrain.nbTriangles(), c.attendu.triangles);
    EXPECT_EQ(f.terrain.nbSommets(), c.attendu.sommets);
    EXPECT_NEAR(v.resultats.volumeDessus, c.attendu.remblai, 1e-9);
    EXPECT_NEAR(v.resultats.volumeDessous, c.attendu.deblai, 1e-9);

    // One loop ends with "Fin intégration"; several announce each loop, the triangles removed or
    // kept and the project's triangles copied.
    ASSERT_FALSE(messages.textes.empty());
    if (!c.deuxPads) {
      EXPECT_EQ(messages.textes, std::vector<std::string>{"\nFin intégration"});
      continue;
    }
    EXPECT_EQ(messages.textes.front(), "\nIntégration du contour 0");
    int contour1 = 0, suppressions = 0, copies = 0;
    for (const std::string& m : messages.textes) {
      contour1 += m == "\nIntégration du contour 1";
      suppressions += m.rfind("\rSuppression du triangle ", 0) == 0;
      copies += m.rfind("\rIntégration du triangle ", 0) == 0;
    }
    EXPECT_EQ(contour1, 1);
    EXPECT_GT(suppressions, 0);
    EXPECT_EQ(copies, f.projet->nbTriangles());
    EXPECT_EQ(messages.textes.back(), "\rIntégration du triangle " + std::to_string(f.projet->nbTriangles() - 1) + " / " +
                                          std::to_string(f.projet->nbTriangles()));
  }
}

TEST(IntegrationPlateforme, RefusedOrStoppedLeavesTheTerrainAsItWas) {
  struct Cas {
    const char* nom;
    std::vector<std::array<double, 4>> pads;
    int avantArret;  // questions answered before the stop
    bool interrompu;
  } cas[] = {{"faces folded over one another", {{0.0, 0.0, 20.0, 20.0}, {10.0, 5.0, 20.0, 20.0}}, 1'000'000, false},
             {"stopped before the first loop", {{-30.0, 0.0, 20.0, 20.0}, {10.0, 0.0, 20.0, 20.0}}, 0, true},
             {"stopped after the first loop", {{-30.0, 0.0, 20.0, 20.0}, {10.0, 0.0, 20.0, 20.0}}, 1, true},
             {"stopped before the triangles", {{-30.0, 0.0, 20.0, 20.0}, {10.0, 0.0, 20.0, 20.0}}, 2, true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    plateforme p;
    p.remplacerModele(rectangles(c.pads, 10.0));
    Fusion f;
    f.preparer(p);
    if (HasFatalFailure()) return;
    const std::string avant = octetsTin(f.terrain);
    suiviEnregistre suivi;
    suivi.avantArret = c.avantArret;
    messagesCalculRecueillis messages;
    const resultatIntegration r = integrerProjetDansTerrain(f.terrain, *f.projet, suivi, messages);
    EXPECT_FALSE(r.reussi);
    EXPECT_EQ(r.interrompu, c.interrompu);
    EXPECT_EQ(octetsTin(f.terrain), avant);
    EXPECT_EQ(defautLiens(f.terrain), "");
    for (const std::string& m : messages.textes) EXPECT_EQ(m.find("Fin intégration"), std::string::npos);
  }
}

}  // namespace
