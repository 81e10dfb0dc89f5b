// C:CLOTHLARCL in zurerev on a drawing written by ezdxf: two perpendicular lines joined with the
// dialog's defaults. The saved drawing is checked with ezdxf against Fresnel integrals evaluated
// with mpmath (clothoid ends, arc, tangent points, split lines), then a clothoid of the bend is
// picked for C:REDRAWCLOTH, which rebuilds it from its drawing data with the same parameter and
// length.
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

}  // namespace
