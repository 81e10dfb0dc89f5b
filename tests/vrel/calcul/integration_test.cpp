// The earthworks merged into a terrain TIN without a drawing: what the merge keeps (the terrain
// clear of the project), removes (the terrain under it) and adds (the project's triangles), the
// volumes of the merged terrain against the original, the messages, and the terrain put back
// when the merge is refused or stopped. The triangle and vertex counts and the volumes are those
// the command gave on the same data before the merge ran on the kernel's TINs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Analyse/Comparaison/comparaisonMnt.h"
#include "Analyse/Plateforme/plateforme.h"
#include "Analyse/Plateforme/plateformeIntegration.h"
#include "Analyse/Plateforme/volumesPlateforme.h"
#include "outils_mnt.h"
#include "suivi_enregistre.h"
#include "tins_test.h"

namespace {

// Ground rising 1 in 10 along x over about [-40, 60]^2, its points off the pads' lines: a pad at
// 10 lies in fill west of x = 10 and in cut east of it.
void solIncline(ModeleTest& m) {
  std::vector<Pt> points;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      const double x = -40.3 + 10.0 * i, y = -40.7 + 10.0 * j;
      points.push_back({x, y, 10.0 + 0.1 * (x - 10.0)});
    }
  chargerPoints(m, points);
  m.trianguler();
}

void padCarre(plateforme& p) {
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}})
    p.contour.append(AcGePoint3d(x, y, 10.0));
  p.creerDepuisContour();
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
  for (int t = 0; t < m.nbTriangles; ++t) s.insert(coins(m, t));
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
    solIncline(terrain);
    solIncline(original);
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
  } cas[] = {{"one pad in cut and fill", false, {258, 150, 115.226337448560, 115.226337448560}},
             {"two pads apart", true, {284, 163, 1655.477332245009, 477.366255144033}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    plateforme p;
    if (c.deuxPads)
      p.remplacerModele(rectangles({{-30.0, 0.0, 20.0, 20.0}, {10.0, 0.0, 20.0, 20.0}}, 10.0));
    else
      padCarre(p);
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
    EXPECT_EQ(defautLiens(f.terrain), "");
    ASSERT_FALSE(suivi.pas.empty());
    EXPECT_EQ(suivi.pas.back(), r.boucles + 1) << "a step per loop and one for the triangles";

    // Kept: the terrain's triangles clear of the project's box are there as they were.
    const std::multiset<Coins> fusionne = tousLesTriangles(f.terrain);
    int gardes = 0;
    for (int t = 0; t < f.original.nbTriangles; ++t) {
      double a[3], b[3], d[3];
      f.original.coordonneesTriangle(t, a, b, d);
      const bool loin = std::max({a[0], b[0], d[0]}) < f.projet->xmin || std::min({a[0], b[0], d[0]}) > f.projet->xmax ||
                        std::max({a[1], b[1], d[1]}) < f.projet->ymin || std::min({a[1], b[1], d[1]}) > f.projet->ymax;
      if (!loin) continue;
      ++gardes;
      EXPECT_EQ(fusionne.count(coins(f.original, t)), 1u) << "terrain triangle " << t;
    }
    EXPECT_GT(gardes, 20);
    // Removed and added: under the project the terrain's triangles are the project's, each once.
    std::multiset<Coins> dessous;
    for (int t = 0; t < f.terrain.nbTriangles; ++t) {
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
    EXPECT_EQ(f.terrain.nbTriangles, c.attendu.triangles);
    EXPECT_EQ(f.terrain.nbSommets, c.attendu.sommets);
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
    EXPECT_EQ(copies, f.projet->nbTriangles);
    EXPECT_EQ(messages.textes.back(), "\rIntégration du triangle " + std::to_string(f.projet->nbTriangles - 1) + " / " +
                                          std::to_string(f.projet->nbTriangles));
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
