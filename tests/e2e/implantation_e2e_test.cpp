// The automatic stake-out in zurerev, driven by scripts: three stations (code 100) and a polyline
// of a line and an arc, (implantauto (ssget "X")) with dialogs 132 and 129; the text report, the
// HTML report (parsed with lxml) and the table and schematic drawn (read with ezdxf) are checked
// against bearings and distances computed here from the coordinates. A clothoid drawn by
// DRWCLOTH is densified on the curve itself, checked against its Fresnel integrals (mpmath).
#include <gtest/gtest.h>

#include <string>

#include "survey_fixture.h"

namespace {

TEST_F(CommandesTopo, ImplantautoStakesOutALineAndAnArcFromThreeStations) {
  ASSERT_EQ(verifie("implantation_fabrique.py").status, 0);
  const std::string stations =
      "(zrtopo_ajouter \"LEVE\" \"S1\" 100 0.0 0.0 0.0)\n"
      "(zrtopo_ajouter \"LEVE\" \"S2\" 100 0.0 250.0 0.0)\n"
      "(zrtopo_ajouter \"LEVE\" \"S<3>&\" 100 200.0 450.0 0.0)\n"
      "(zrtopo_ajouter \"LEVE\" \"B1\" 1 300.0 300.0 0.0)\n";
  const Outcome r = zurerevTopo(
      "projet.dxf",
      stations +
          // The HTML report alone first: the drawn outputs would join the design of a second run.
          "(implantauto (ssget \"X\"))\n"
          "dlg set 1179 P&\ndlg check 1188 1\ndlg set 1187 100\ndlg set 1186 20\ndlg ok\n"
          "dlg check 1158 0\ndlg check 1163 0\ndlg click 1148\ndlg ok\ndlg file implantation.html\n"
          // Then the text report, the table and the schematic, with the same settings.
          "(implantauto (ssget \"X\"))\n"
          "dlg show\ndlg ok\n"
          "dlg select 1160 0 1 2\ndlg show\ndlg ok\ndlg file implantation.txt\n500,0\n"
          "SAVEAS implantation.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("non disponible"), std::string::npos) << r.out;
  // Dialog 132 offers the codes the table's points bear; 129 lists the stations with their
  // references and point counts.
  EXPECT_NE(r.out.find(" 100 Station (3 pts)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("   1 Point topo (1 pts)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("S<3>&    | S2  | 4"), std::string::npos) << r.out;
  for (const char* script : {"implantation_texte.py", "implantation_html.py", "implantation_dessin.py"}) {
    const Outcome v = verifie(script);
    EXPECT_EQ(v.status, 0) << script << "\n" << v.out;
    EXPECT_NE(v.out.find("ok"), std::string::npos) << script << "\n" << v.out;
  }
  // The drawing with its table, schematic and groups reads back clean.
  const Outcome audit = py("-m ezdxf audit implantation.dxf");
  EXPECT_EQ(audit.status, 0) << audit.out;
  EXPECT_NE(audit.out.find("No errors found"), std::string::npos) << audit.out;
}

TEST_F(CommandesTopo, ImplantautoDensifiesAClothoidOnTheCurve) {
  const Outcome r = zurerevTopo(
      "",
      "DRWCLOTH\n0,0\n100\n0\n100\n0\n"
      "(zrtopo_ajouter \"LEVE\" \"S1\" 100 50.0 -30.0 0.0)\n"
      "(zrtopo_ajouter \"LEVE\" \"S2\" 100 0.0 -30.0 0.0)\n"
      // The clothoid's polyline alone, not its annotations.
      "(implantauto (ssget \"X\" '((0 . \"LWPOLYLINE\") (8 . \"0\"))))\n"
      "dlg set 1179 K\ndlg click 1182\ndlg set 1183 0.05\ndlg ok\n"
      "dlg check 1158 0\ndlg check 1163 0\ndlg ok\ndlg file clothoide.txt\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome v = verifie("implantation_clothoide.py");
  EXPECT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("ok"), std::string::npos) << v.out;
}

// What the function refuses: a cancelled dialog 132, an argument that is no selection set, a
// design of one point; each fails the LISP call after saying why, and leaves the drawing alone.
TEST_F(CommandesTopo, ImplantautoRefusals) {
  const Outcome r = zurerevTopo("",
                                "(entmake '((0 . \"POINT\") (10 10.0 10.0 0.0)))\n"
                                "(setq r1 (implantauto (ssget \"X\")))\ndlg cancel\n"
                                "(setq r2 (implantauto 12))\n"
                                "(setq r3 (implantauto (ssget \"X\")))\ndlg ok\n"
                                "(list r1 r2 r3)\n");
  ASSERT_EQ(r.status, 0) << r.out;
  // A wrong argument is told before any dialog: the next line of the script is the next call.
  EXPECT_NE(r.out.find("(setq r2 (implantauto 12))\n\nimplantauto : un jeu de sélection est attendu, par exemple "
                       "(implantauto (ssget)).\nCommande: (setq r3"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("(list r1 r2 r3)\n\n(nil nil nil)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("au moins deux points distincts"), std::string::npos) << r.out;
}

}  // namespace
