// The bundled example: zurerev runs the cross-section sheet script and saves a DXF that an
// independent reader (ezdxf) checks: justification codes, lines, polylines, the anonymous group.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

TEST(Example, CrossSectionSheetScriptMakesTheExpectedDxf) {
  char dir[] = "/tmp/zrexXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string out = std::string(dir) + "/profil_travers.dxf";
  const std::string run = std::string(ZR_BINARY_DIR) + "/bin/zurerev --plugins " + ZR_BINARY_DIR +
                          "/lib --script " + ZR_SOURCE_DIR + "/examples/profil_travers.scr --save-as " + out +
                          " > " + dir + "/log.txt 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << run;
  const std::string check = std::string("/usr/bin/python3 ") + ZR_SOURCE_DIR +
                            "/examples/check_profil_travers.py " + out;
  EXPECT_EQ(std::system(check.c_str()), 0) << check;
  if (std::system((std::string("rm -rf ") + dir).c_str()) != 0) {}
}
