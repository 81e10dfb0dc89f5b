// Dialog 114 of the terrain cross sections' sheets keeping the frame at its minimum size (the
// sections and frames themselves: calcul/coupesTn_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CUndoMark.h"
#include "Profil/calcul/coupesTn.h"
#include "Profil/CDlgDessinCoupeTn.h"
#include "db/dbid.h"
#include "dessinUtil.h"
#include "host_fixture.h"

namespace {

sectionTn section(std::initializer_list<segment2d> segments) {
  sectionTn s;
  for (const segment2d& g : segments) s.Add(g);
  return s;
}

// Dialog 114 run on given values; the settings it leaves.
class DialogueCoupeTn : public ::testing::Test {
 protected:
  void SetUp() override { host.newDrawing(); }
  reglagesCoupesTn lancer(std::initializer_list<std::string> commandes, double amplitude = 12, double largeur = 60,
                          std::vector<const sectionTn*> coupes = {}) {
    CModuleResourceGuard ressources;
    CDlgDessinCoupeTn dialogue;
    dialogue.amplitudeZ = amplitude;
    dialogue.largeurProposee = largeur;
    dialogue.coupes = coupes;
    host.answers(commandes);
    EXPECT_EQ(dialogue.DoModal(), IDOK);
    EXPECT_EQ(host.pendingAnswers(), 0u);
    amplitudeFinale = dialogue.amplitudeZ;
    texte = dialogue.texteMinimum.GetString();
    return dialogue.reglages;
  }
  static double largeur(const char* t, double h) { return getTextWidth(t, h, AcDbObjectId()); }
  zr::test::HostSession host;
  double amplitudeFinale = 0;
  std::string texte;
};

TEST_F(DialogueCoupeTn, DefaultsAndTheMinimumFrame) {
  const reglagesCoupesTn r = lancer({"dlg ok"});
  const double c = 1.5, w = largeur("WWWWW.WW", c);
  EXPECT_DOUBLE_EQ(r.largeurTitres, largeur("WWWWWWWWWWWWWWWW", c) + 2 * c);
  EXPECT_DOUBLE_EQ(r.hauteurCartouche, 1.8 * c + 3 * w);
  EXPECT_DOUBLE_EQ(r.largeurCadre, std::max(60.0, 2 * (30 + c) + r.largeurTitres));
  EXPECT_DOUBLE_EQ(r.hauteurCadre, 12 + r.hauteurCartouche);
  EXPECT_EQ(r.contenuLignes[3], kLigneDistancesCumulees);
  EXPECT_EQ(r.titresLignes[2], "Dist. Partielle");
  EXPECT_TRUE(r.entete[kEnteteGisement]);
  EXPECT_FALSE(r.entete[kEnteteEchelle]);
  EXPECT_NE(texte.find("Largeur Min="), std::string::npos);
}

TEST_F(DialogueCoupeTn, RowsBandAndFrameFollowTheChanges) {
  // No rows: no title block; the height is the altitude range at the scale.
  reglagesCoupesTn r = lancer({"dlg select 1366 0", "dlg select 1367 0", "dlg select 1368 0", "dlg select 1369 0",
                               "dlg set 1088 2", "dlg focus 1086", "dlg ok"});
  EXPECT_DOUBLE_EQ(r.hauteurCartouche, 0);
  EXPECT_NE(texte.find("\nHauteur Min=24.00"), std::string::npos) << texte;
  // "Numero" last and "Cote TN" third: 1.8 text sizes and a value's width.
  r = lancer({"dlg select 1366 0", "dlg select 1367 0", "dlg select 1368 2", "dlg select 1369 1", "dlg ok"});
  EXPECT_DOUBLE_EQ(r.hauteurCartouche, 1.8 * 1.5 + largeur("WWWWW.WW", 1.5));
  // A band narrower than three text sizes is widened; a frame below its minimum comes back to it
  // when the field is left, a larger one stays.
  r = lancer({"dlg set 1154 2", "dlg focus 1086", "dlg set 1146 10", "dlg focus 1086", "dlg set 1149 500",
              "dlg focus 1086", "dlg ok"});
  EXPECT_DOUBLE_EQ(r.largeurBande, 4.5);
  EXPECT_DOUBLE_EQ(r.largeurCadre, 2 * (4.5 + 1.5) + r.largeurTitres);
  EXPECT_DOUBLE_EQ(r.hauteurCadre, 500);
  // The band taken again: the range of the sections within it.
  const sectionTn s = section({{-40, 100, -20, 110, 1}, {-20, 110, 20, 104, 1}});
  r = lancer({"dlg set 1154 10", "dlg focus 1086", "dlg ok"}, 12, 60, {&s, nullptr});
  EXPECT_DOUBLE_EQ(amplitudeFinale, 108.5 - 105.5);
  const sectionTn loin = section({{100, 0, 120, 5, 1}});
  lancer({"dlg set 1154 10", "dlg focus 1086", "dlg ok"}, 12, 60, {&loin});
  EXPECT_DOUBLE_EQ(amplitudeFinale, 12);
}

}  // namespace
