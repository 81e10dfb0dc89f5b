// Run without ZUREREV_ROOT, zurerev writes what the user changes in the user's own folder
// (XDG_CONFIG_HOME/zurerev) and reads it from there the next time; the installed files (the
// build's support folder) are only read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "zurerev_run.h"

namespace {

namespace fs = std::filesystem;

class DossierUtilisateur : public ZurerevRun {
 protected:
  void SetUp() override {
    ZurerevRun::SetUp();
    installe_ = contenu(kBibliotheque);
    date_ = fs::last_write_time(kBibliotheque);
  }
  // Should the run write among the installed files all the same, the file is put back.
  void TearDown() override {
    if (contenu(kBibliotheque) != installe_) std::ofstream(kBibliotheque, std::ios::binary) << installe_;
  }
  Outcome lancer(const std::string& script) {
    write("travail.scr", "ARXLOAD zrtopo_plugin\n" + script);
    return zurerev("--script travail.scr",
                   "env -u ZUREREV_ROOT HOME=" + dir_.string() + " XDG_CONFIG_HOME=" + (dir_ / "config").string());
  }
  const fs::path kBibliotheque = fs::path(ZR_SOURCE_DIR) / "support" / "defcodif.cod";
  std::string installe_;
  fs::file_time_type date_;
};

TEST_F(DossierUtilisateur, TheCodeLibraryIsSavedInTheUserFolderAndReadBackFromIt) {
  const Outcome r = lancer("VCODIFICATION\ndlg click 1037\ndlg set 1041 ?\ndlg set 1043 Arbre\ndlg ok\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(contenu(kBibliotheque), installe_);
  EXPECT_EQ(fs::last_write_time(kBibliotheque), date_);
  const std::string propre = contenu(dir_ / "config" / "zurerev" / "defcodif.cod");
  EXPECT_NE(propre.find("\tLIBELLE: Arbre\r\n"), std::string::npos) << propre;
  EXPECT_NE(propre.find("\tLIBELLE: Station\r\n"), std::string::npos) << propre;
  // The next run shows the user's library, and its codes' blocks are still the installed ones
  // (named ".dwg", shipped as ".dxf").
  const Outcome relu = lancer("VCODIFICATION\ndlg show\ndlg cancel\n(add_pt \"1\" 1 '(1 1) 5.0 \"\")\n"
                              "(cdr (assoc 2 (entget (ename_pt \"1\"))))\n");
  ASSERT_EQ(relu.status, 0) << relu.out;
  EXPECT_NE(relu.out.find("Arbre"), std::string::npos) << relu.out;
  EXPECT_NE(relu.out.find("\n\"spotblk1\"\n"), std::string::npos) << relu.out;
}

}  // namespace
