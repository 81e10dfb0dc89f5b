// A road study in zurerev fed with what people get wrong: each case is the smallest script that
// once went astray, run by the real program, the drawing saved after it.
#include <gtest/gtest.h>

#include <string>

#include "terrain_run.h"

namespace {

class RobustesseEtude : public TerrainRun {
 protected:
  // A plane terrain around a straight alignment of 100 from (0, 0) to (100, 0), and a profile of
  // that type (1 standard, 2 road) on it, its stations declined.
  std::string profil(int type) {
    std::string points;
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 6; ++j)
        points += std::to_string(-50.0 + 20.0 * i) + " " + std::to_string(-60.0 + 20.0 * j) + " " +
                  std::to_string(100.0 + 0.02 * (-50.0 + 20.0 * i)) + "\n";
    write("plan.xyz", points);
    return "TriangulFXYZ\nplan.xyz\n"
           "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
           "CREERPROFIL\n" + std::to_string(type) + "\nP\n(entlast)\nQ\n*cancel*\n";
  }
};

// A spacing a few zeros too small would put millions of stations along the profile and never end:
// it is refused with the smallest spacing the profile takes, and the next answer is asked.
TEST_F(RobustesseEtude, AStationSpacingFarTooSmallIsRefused) {
  const Outcome r = script(profil(1) + "FindPtrav\n0.00001\n25\n\nCHECKLIST\ndlg show\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("La distance doit être d'au moins 0.001 : 100000 profils en travers au plus sur 100."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Oui\tEmplacements Prof en travers connus"), std::string::npos) << r.out;
}

// Renumbering a profile whose markers were never drawn, the plan loop left at once, the only
// assignment deleted: each used to leave an empty group, which other programs' audits remove as
// an error. The saved drawing's audit finds nothing to mend, and the markers drawn later are
// grouped again.
TEST_F(RobustesseEtude, NoEmptyGroupIsLeftInTheDrawing) {
  const Outcome r = script(profil(2) + "FindPtrav\n20\n\nEDITNUMEROT\ndlg cancel\nPlanGrep\nFin\n"
                                        "AffPtravType\nDistance\n50\ndlg ok\nFin\nAffPtravType\nEditer\n50,15\nFin\n"
                                        "SAVEAS vide.dxf\nPlanVRep\nSAVEAS reperes.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const Outcome vide = verifie("dxf_audit.py vide.dxf");
  EXPECT_EQ(vide.status, 0) << vide.out;
  EXPECT_EQ(vide.out.find("FIX"), std::string::npos) << vide.out;
  const Outcome reperes = verifie("dxf_audit.py reperes.dxf");
  EXPECT_EQ(reperes.out.find("FIX"), std::string::npos) << reperes.out;
  write("groupes.py",
        "import ezdxf\n"
        "print('groupes', sorted(len(g) for n, g in ezdxf.readfile('reperes.dxf').groups))\n");
  const Outcome groupes = py("groupes.py");
  EXPECT_NE(groupes.out.find("groupes [12]"), std::string::npos) << groupes.out;
}

}  // namespace
