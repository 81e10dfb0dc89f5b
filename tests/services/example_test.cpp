// The bundled example: zurerev runs the cross-section sheet script and saves a DXF that an
// independent reader (ezdxf) checks: justification codes, lines, polylines, the anonymous group.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "dossier_temporaire.h"

TEST(Example, CrossSectionSheetScriptMakesTheExpectedDxf) {
  const zr::test::DossierTemporaire temporaire("zrex");
  ASSERT_FALSE(temporaire.chemin().empty());
  const std::string& dir = temporaire.chemin();
  const std::string out = dir + "/profil_travers.dxf";
  const std::string run = std::string(ZR_BINARY_DIR) + "/bin/zurerev --plugins " + ZR_BINARY_DIR +
                          "/lib --script " + ZR_SOURCE_DIR + "/examples/profil_travers.scr --save-as " + out +
                          " > " + dir + "/log.txt 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << run;
  const std::string check = std::string("/usr/bin/python3 ") + ZR_SOURCE_DIR +
                            "/examples/check_profil_travers.py " + out;
  EXPECT_EQ(std::system(check.c_str()), 0) << check;
}
