// C:CLOTHLARCL in zurerev on a drawing written by ezdxf: two perpendicular lines joined with the
// dialog's defaults. The saved drawing is checked with ezdxf against Fresnel integrals evaluated
// with mpmath (clothoid ends, arc, tangent points, split lines), then a clothoid of the bend is
// picked for C:REDRAWCLOTH, which rebuilds it from its drawing data with the same parameter and
// length. Bends that do not fit are refused at OK and stop the script there: clothoids turning
// further than the lines, and a second bend needing more of the middle tangent than the first
// left it.
#include <gtest/gtest.h>

#include <string>

#include "zurerev_run.h"

namespace {

class RaccordementDeuxDroites : public ZurerevRun {};

TEST_F(RaccordementDeuxDroites, PerpendicularLinesWithTheDefaultsAndTheClothoidsReadBack) {
  ASSERT_EQ(verifie("raccordement_droites_fabrique.py").status, 0);
  write("raccord.scr", "CLOTHLARCL\n-500,0\n0,500\ndlg ok\nSAVEAS raccord.dxf\n");
  const Outcome r = zurerev("lignes.dxf --script raccord.scr");
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome v = verifie("raccordement_droites_verifie_raccord.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("ok"), std::string::npos) << v.out;

  const Outcome pointe = run("cat " + (dir_ / "pointe.txt").string());
  write("redessin.scr", "REDRAWCLOTH\n" + pointe.out + "\nSAVEAS redessin.dxf\n");
  const Outcome r2 = zurerev("raccord.dxf --script redessin.scr");
  ASSERT_EQ(r2.status, 0) << r2.out;
  const Outcome v2 = verifie("raccordement_droites_verifie_redessin.py");
  EXPECT_EQ(v2.status, 0) << v2.out;
  EXPECT_NE(v2.out.find("ok"), std::string::npos) << v2.out;
}

// An S-curve drawn as a road engineer draws it: three lines, (0,0) to (1000,0), then 500 m at 40
// degrees to the left, then 1000 m east. The first bend (R 400, A 200) leaves 304.059 m of the
// middle tangent; the second (R 700, A 300) needs 319.405 m of it (mpmath: the tangent length
// T = (R + p) tan(D/2) + Xm of a clothoid-arc-clothoid bend of deflection D, with p and Xm from
// the Fresnel integrals of the clothoid's end; 195.941 m for the first bend). The script stops at
// the second OK; the first bend stays drawn and the drawing is not saved.
TEST_F(RaccordementDeuxDroites, BendsThatDoNotFitStopTheScriptAtOk) {
  const std::string lignes =
      "LINE\n0,0\n1000,0\n1383.022221559489,321.3938048432696\n2383.022221559489,321.3938048432696\n\n";
  const std::string premier = "CLOTHLARCL\n500,0\n1191.5111107797445,160.6969024216348\n"
                              "dlg set 1150 400\ndlg focus 1137\ndlg set 1137 200\ndlg focus 1150\ndlg ok\n";
  write("s.scr", lignes + premier +
                     "CLOTHLARCL\n1344.71999940354,289.2544243589427\n1883.022221559489,321.3938048432696\n"
                     "dlg set 1150 700\ndlg focus 1137\ndlg set 1137 300\ndlg focus 1150\ndlg ok\n"
                     "SAVEAS s.dxf\n");
  const Outcome s = zurerev("--script s.scr");
  EXPECT_EQ(s.status, 1) << s.out;
  EXPECT_NE(s.out.find("\nClothoïde 2 : longueur 100.000"), std::string::npos) << s.out;  // the first bend
  EXPECT_NE(s.out.find("s.scr:22: réponse refusée: Raccordement refusé : il prend 319.405 m de la ligne de départ (du "
                       "point de tangence au sommet) où il n'en reste que 304.059 m ; son point de tangence tomberait "
                       "15.346 m au-delà de l'extrémité de la ligne, sur ce qui la précède."),
            std::string::npos)
      << s.out;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "s.dxf"));

  // On the same first lines, R 1 and A 1: each clothoid 1 m long turns by 0.5 rad (31.8310 gr),
  // together beyond the 44.4444 gr (40 degrees) of the bend.
  write("boucle.scr", lignes + "CLOTHLARCL\n500,0\n1191.5111107797445,160.6969024216348\n"
                               "dlg set 1150 1\ndlg focus 1137\ndlg set 1137 1\ndlg focus 1150\ndlg ok\n");
  const Outcome boucle = zurerev("--script boucle.scr");
  EXPECT_EQ(boucle.status, 1) << boucle.out;
  EXPECT_NE(boucle.out.find("boucle.scr:14: réponse refusée: Raccordement refusé : les clothoïdes tournent de 63.6620 "
                            "gr (31.8310 + 31.8310) pour une déviation de 44.4444 gr entre les droites"),
            std::string::npos)
      << boucle.out;
  EXPECT_EQ(boucle.out.find("Arc : rayon"), std::string::npos) << boucle.out;
}

}  // namespace
