// Run without ZUREREV_ROOT, zurerev writes what the user changes in the user's own folder
// (XDG_CONFIG_HOME/zurerev) and reads it from there the next time; the installed files (the
// build's support folder) are only read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "zurerev_run.h"

namespace {

namespace fs = std::filesystem;

class DossierUtilisateur : public ZurerevRun {
 protected:
  void SetUp() override {
    ZurerevRun::SetUp();
    for (const char* nom : {"defcodif.cod", "ouinon.dcl", "chklist.dcl"}) installes_[nom] = contenu(kInstalles / nom);
    date_ = fs::last_write_time(kBibliotheque);
  }
  // Should the run write or remove among the installed files all the same, they are put back,
  // and what it made there goes.
  void TearDown() override {
    for (const auto& [nom, texte] : installes_)
      if (contenu(kInstalles / nom) != texte) std::ofstream(kInstalles / nom, std::ios::binary) << texte;
    std::error_code e;
    for (const char* nom : {"zr-essai-lien.cod", "zr-essai-presse.txt", "zr-essai-vide"}) fs::remove(kInstalles / nom, e);
  }
  Outcome lancer(const std::string& script, const std::string& environnement = "") {
    write("travail.scr", "ARXLOAD zrtopo_plugin\n" + script);
    return zurerev("--script travail.scr", "env -u ZUREREV_ROOT HOME=" + dir_.string() +
                                               " XDG_CONFIG_HOME=" + (dir_ / "config").string() + " " + environnement);
  }
  const fs::path kInstalles = fs::path(ZR_SOURCE_DIR) / "support";
  const fs::path kBibliotheque = kInstalles / "defcodif.cod";
  fs::path utilisateur() const { return dir_ / "config" / "zurerev"; }
  std::map<std::string, std::string> installes_;
  fs::file_time_type date_;
};

TEST_F(DossierUtilisateur, TheCodeLibraryIsSavedInTheUserFolderAndReadBackFromIt) {
  const Outcome r = lancer("VCODIFICATION\ndlg click 1037\ndlg set 1041 ?\ndlg set 1043 Arbre\ndlg ok\ndlg ok\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(contenu(kBibliotheque), installes_["defcodif.cod"]);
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

// Every writer maps a "C:\..." path into the user's folder, making it when missing: the table
// dialog's "Enregistrer" as the terrain file's save; ".." never climbs out of it.
TEST_F(DossierUtilisateur, ADriveLetterPathIsWrittenInTheUserFolderMadeWhenMissing) {
  write("leve.xyz", premieresLignes("terrain/tb_rand_10k.xyz", 40));
  ASSERT_FALSE(fs::exists(utilisateur()));
  const Outcome r = lancer("TriangulFXYZ\nleve.xyz\nSaveTri\nC:\\Etudes\\leve.tri\n"
                           "STATTRIANG\ndlg click 1241\ndlg file C:\\resultats.txt\ndlg ok\n"
                           "SaveTri\nC:\\..\\..\\hors.tri\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_GT(contenu(utilisateur() / "Etudes" / "leve.tri").size(), 0u) << r.out;
  EXPECT_NE(contenu(utilisateur() / "resultats.txt").find("Nombre de triangles"), std::string::npos) << r.out;
  EXPECT_GT(contenu(utilisateur() / "hors.tri").size(), 0u) << r.out;
  for (const auto& f : fs::directory_iterator(dir_)) {
    const std::string nom = f.path().filename().string();
    EXPECT_TRUE(nom.find(':') == std::string::npos && nom != "hors.tri") << nom;  // "C:\\..\\..\\" is no way up
  }
}

// pvdelfile removes the user's files only: an installed file, however its path is written, and
// a folder are refused, and the function gives up.
TEST_F(DossierUtilisateur, PvdelfileNeverRemovesAnInstalledFile) {
  fs::create_directories(kInstalles / "zr-essai-vide");
  fs::create_directories(utilisateur());
  std::ofstream(utilisateur() / "mien.txt") << "x";
  const std::string relatif = fs::relative(kInstalles / "chklist.dcl", dir_).string();
  const Outcome r = lancer("(princ (list (pvdelfile \"C:\\\\ZUREREV4.5\\\\VREL\\\\ouinon.dcl\")"
                           " (pvdelfile \"" + (kInstalles / "chklist.dcl").string() + "\")"
                           " (pvdelfile \"" + relatif + "\")"
                           " (pvdelfile \"" + (kInstalles / "zr-essai-vide").string() + "\")"
                           " (pvdelfile \"C:\\\\mien.txt\")))\n");
  // Each refusal gives up: the expression goes to its end, and the script stops at its line.
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("(nil nil nil nil 1)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("travail.scr:2: PVDELFILE abandonnée : « "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ouinon.dcl » fait partie des fichiers installés, qui ne sont que lus : suppression refusée"),
            std::string::npos)
      << r.out;
  for (const auto& [nom, texte] : installes_) EXPECT_EQ(contenu(kInstalles / nom), texte) << nom;
  EXPECT_TRUE(fs::is_directory(kInstalles / "zr-essai-vide"));
  EXPECT_FALSE(fs::exists(utilisateur() / "mien.txt"));
}

// A link of the user's folder naming an installed file that does not exist yet is no way in:
// the code library's save and the clipboard's file are refused, nothing is made there.
TEST_F(DossierUtilisateur, ADanglingLinkDoesNotLeadAWriteAmongTheInstalledFiles) {
  fs::create_directories(utilisateur());
  fs::create_symlink(kInstalles / "zr-essai-lien.cod", utilisateur() / "defcodif.cod");
  fs::create_symlink(kInstalles / "zr-essai-presse.txt", utilisateur() / "presse-papiers.txt");
  const Outcome codes = lancer("VCODIFICATION\ndlg click 1037\ndlg set 1041 ?\ndlg set 1043 Arbre\ndlg ok\ndlg ok\n");
  EXPECT_FALSE(fs::exists(kInstalles / "zr-essai-lien.cod")) << codes.out;
  EXPECT_NE(codes.out.find("defcodif.cod » fait partie des fichiers installés"), std::string::npos) << codes.out;
  write("leve.xyz", premieresLignes("terrain/tb_rand_10k.xyz", 40));
  const Outcome copie =
      lancer("TriangulFXYZ\nleve.xyz\nSTATTRIANG\ndlg click 1304\ndlg ok\n", "DISPLAY= WAYLAND_DISPLAY=");
  EXPECT_FALSE(fs::exists(kInstalles / "zr-essai-presse.txt")) << copie.out;
  EXPECT_NE(copie.out.find("presse-papiers.txt » fait partie des fichiers installés"), std::string::npos) << copie.out;
  EXPECT_EQ(contenu(kBibliotheque), installes_["defcodif.cod"]);
}

}  // namespace
