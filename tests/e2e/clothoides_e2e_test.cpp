// The clothoid commands of the terrain plug-in in zurerev, driven by scripts: C:DRWCLOTH draws a
// polyline carrying its defining points and annotated on "Infos_Alignements", C:REDRAWCLOTH draws
// the same curve in its place, C:INFOSCLOTH turns the annotations off; the connection commands
// join the lines, circles and arcs of a drawing written by ezdxf with the given radii and common
// tangents. The saved drawings are read back with ezdxf.
#include <gtest/gtest.h>

#include <string>

#include "zurerev_run.h"

namespace {

class Clothoides : public ZurerevRun {
 protected:
  // Runs the script on the drawings, then the python check (a script of verifications/), which
  // prints "ok" when it holds.
  void verifier(const std::string& script, const char* verification, const std::string& dessins = "") {
    write("travail.scr", script);
    const Outcome r = zurerev(dessins + " --script travail.scr");
    ASSERT_EQ(r.status, 0) << r.out;
    const Outcome v = verifie(verification);
    EXPECT_EQ(v.status, 0) << v.out;
    EXPECT_NE(v.out.find("ok"), std::string::npos) << v.out;
  }
};

TEST_F(Clothoides, DrawnClothoidCarriesItsPointsAndIsRedrawnInPlace) {
  // A parameter of 0 draws nothing: said, and the command gives up, the script stopping there.
  write("zero.scr", "DRWCLOTH\n0,0\n0\n(princ \"jamais\")\n");
  const Outcome zero = zurerev("--script zero.scr");
  EXPECT_EQ(zero.status, 1) << zero.out;
  EXPECT_NE(zero.out.find("zero.scr:3: DRWCLOTH abandonnée : Clothoide non dessinée : le paramètre doit être positif."),
            std::string::npos)
      << zero.out;
  EXPECT_EQ(zero.out.find("jamais"), std::string::npos) << zero.out;
  verifier("DRWCLOTH\n0,0\n100\n0\n100\n0\nSAVEAS dessin.dxf\n"
           // Picked on the curve half-way along, away from the annotations.
           "REDRAWCLOTH\n49.9219314936603,2.08100934017736\nSAVEAS redessin.dxf\n"
           "INFOSCLOTH\ndlg check 1306 0\ndlg check 1307 0\ndlg check 1305 0\ndlg ok\n"
           "DRWCLOTH\n0,200\n100\n0\n100\n0\nSAVEAS sans_infos.dxf\n",
           "clothoides_verifie_dessin.py");
}

const char* const kRaccords =
    // Line to circle, the circle on the left of the line, then on its right.
    "CLOTHLICERCLE\n100,50\n400,350\n147.46951672795062,302.53048327204938\n120\n"
    "CLOTHLICERCLE\n1100,50\n1400,350\n1352.5304832720494,97.46951672795062\n120\n"
    // Circle, then arc, through an arc of radius 100.
    "CLOTHARCARCARC\n2000,300\n150\n2306,290\n170\n100\n"
    // Two circles through an inflection point: C shape, S shape.
    "CLOTHALAC\n3500,150\n120\n4000,240\n140\n"
    "CLOTHALAS\n5500,150\n120\n6000,240\n140\n"
    // From a straight start to radius 100 along its end points and tangent vertex.
    "CLOTHSELONTGTES\n7000,0\n7097.5287688200345,16.371404737570059\n7067.561113460727,0\n\n100\n"
    "SAVEAS raccords.dxf\n";

TEST_F(Clothoides, ConnectionCommandsJoinLinesAndCirclesWithTheGivenRadii) {
  ASSERT_EQ(verifie("clothoides_fabrique.py").status, 0);
  verifier(kRaccords, "clothoides_verifie_raccords.py", "cercles.dxf");
}

}  // namespace
