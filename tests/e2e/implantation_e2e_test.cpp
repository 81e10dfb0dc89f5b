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

// What the function refuses: an argument that is no selection set, a design of one point, a
// table without stations; each says why and leaves the drawing alone, and a script stops at the
// line (status 1). A cancelled dialog 132 is no refusal: the call gives nil and the script goes on.
TEST_F(CommandesTopo, ImplantautoRefusals) {
  const std::string point = "(entmake '((0 . \"POINT\") (10 10.0 10.0 0.0)))\n";
  const std::string deux = point + "(entmake '((0 . \"POINT\") (10 20.0 10.0 0.0)))\n";
  struct cas {
    std::string script;
    const char* refus;  // nullptr: none
  } const table[] = {
      {point + "(setq r1 (implantauto (ssget \"X\")))\ndlg cancel\n(list r1 (entlast))\n", nullptr},
      {"(implantauto 12)\n(entlast)\n",
       "travail.scr:2: réponse refusée: implantauto : un jeu de sélection est attendu, par exemple (implantauto "
       "(ssget))."},
      {point + "(implantauto (ssget \"X\"))\ndlg ok\n(entlast)\n",
       "implantauto : il faut au moins deux points distincts à implanter."},
      {deux + "(implantauto (ssget \"X\"))\ndlg ok\n(entlast)\n",
       "implantauto : la table n'a aucune station (aucun code de station n'est choisi), rien ne peut "
       "être implanté."},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.script);
    const Outcome r = zurerevTopo("", c.script);
    if (c.refus == nullptr) {
      ASSERT_EQ(r.status, 0) << r.out;
      EXPECT_NE(r.out.find("(list r1 (entlast))\n\n(nil <Entity name:"), std::string::npos) << r.out;
      continue;
    }
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.refus), std::string::npos) << r.out;
    // The line after the refused one does not run, and no file was written.
    EXPECT_EQ(r.out.find("(entlast)\n\n<Entity"), std::string::npos) << r.out;
  }
}

}  // namespace
