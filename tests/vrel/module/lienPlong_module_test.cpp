// lspGetPlong through the loaded plug-in: the current profile's ".PL" lines after the placement
// dialog, the stretch offered in chainages (the profile's origin counted) only when asked for,
// the choices of one run kept for the next, and nil without a profile, without an alignment or
// on Cancel, the dialog then never shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "profils_fixture.h"

namespace {

class GetPlong : public Profils {
 protected:
  // The strings of the list (lspGetPlong …) returns; "nil" alone for nil.
  std::vector<std::string> lignes(const std::string& appel) {
    zr::lisp::Value v;
    EXPECT_TRUE(host.lisp(appel, v)) << host.lastError();
    if (v.kind == zr::lisp::Kind::Nil) return {"nil"};
    std::vector<std::string> textes;
    EXPECT_EQ(v.kind, zr::lisp::Kind::List);
    for (const zr::lisp::Value& item : v.items) {
      EXPECT_EQ(item.kind, zr::lisp::Kind::Str);
      textes.push_back(item.s);
    }
    return textes;
  }
  std::string entete(double taille, const char* calques) {
    char texte[128];
    std::snprintf(texte, sizeof texte, "TAILLE TEXTES \t%.2f", taille);
    const std::string id = std::to_string(profils().getProfilCourant()->getId().getValue());
    return std::string(texte) + "|ECHELLE VERTICALE \t10.00|DISTANCES CUMULEES |Profil \"P1\" " + calques + " ID " +
           id + "|PC \t95.00";
  }
  static std::string joindre(const std::vector<std::string>& l, size_t n) {
    std::string t;
    for (size_t i = 0; i < n && i < l.size(); ++i) t += (i > 0 ? "|" : "") + l[i];
    return t;
  }
};

TEST_F(GetPlong, StretchInChainagesAndChoicesKeptFromRunToRun) {
  creer("P1");
  profils().getProfilCourant()->modifierPointsCotes().params.origine = 1000.0;
  // Limits from the origin: 990 and 1200 are put back to the ends; then the stretch 1020 .. 1060,
  // Voirie ticked, text height 3.
  host.answers({"dlg set 1399 990", "dlg set 1400 1200", "dlg focus 1390", "dlg show", "dlg set 1399 1020",
                "dlg set 1400 1060", "dlg check 1391 1", "dlg set 1397 3", "dlg ok"});
  std::vector<std::string> l = lignes("(lspGetPlong 1)");
  EXPECT_EQ(host.pendingAnswers(), 0u);
  const std::string vu = host.takeOutput();
  EXPECT_NE(vu.find("1000.0000"), std::string::npos) << vu;
  EXPECT_NE(vu.find("1100.0000"), std::string::npos) << vu;
  ASSERT_EQ(l.size(), 10u);
  // TN and VOIRIE in their places among the seven layer words.
  EXPECT_EQ(joindre(l, 5), entete(3.0, " TN    VOIRIE    "));
  const std::vector<std::string> stations(l.begin() + 5, l.end());
  EXPECT_EQ(stations, (std::vector<std::string>{"\"3\"\t1020.0000\t100.2000", "\"4\"\t1030.0000\t100.3000",
                                                "\"5\"\t1040.0000\t100.4000", "\"6\"\t1050.0000\t100.5000",
                                                "\"7\"\t1060.0000\t100.6000"}));

  // Without an argument the stretch is not offered and the whole profile goes; the ticks and
  // the text height of the first run stay.
  host.answers({"dlg show", "dlg ok"});
  l = lignes("(lspGetPlong)");
  EXPECT_EQ(host.takeOutput().find("[1399]"), std::string::npos);
  ASSERT_EQ(l.size(), 16u);
  EXPECT_EQ(joindre(l, 5), entete(3.0, " TN    VOIRIE    "));
  EXPECT_EQ(l[5], "\"1\"\t1000.0000\t100.0000");
  EXPECT_EQ(l[15], "\"11\"\t1100.0000\t101.0000");

  host.answers({"dlg cancel"});
  EXPECT_EQ(lignes("(lspGetPlong)"), std::vector<std::string>{"nil"});
}

TEST_F(GetPlong, NilWithoutAnAlignedProfileAndNoDialog) {
  creer("P1");
  profilTravail& p = *profils().getProfilCourant();
  const axeEnPlan trace = p.getTrace();
  p.modifierTrace().vider();
  host.answers({"dlg ok"});
  EXPECT_EQ(lignes("(lspGetPlong)"), std::vector<std::string>{"nil"});
  ASSERT_EQ(host.pendingAnswers(), 1u);
  // The answer left is the dialog's once the alignment is back.
  p.modifierTrace() = trace;
  EXPECT_EQ(lignes("(lspGetPlong)").size(), 16u);
  EXPECT_EQ(host.pendingAnswers(), 0u);

  host.newDrawing();
  host.answers({"dlg ok"});
  EXPECT_EQ(lignes("(lspGetPlong)"), std::vector<std::string>{"nil"});
  EXPECT_EQ(host.pendingAnswers(), 1u);
}

}  // namespace
