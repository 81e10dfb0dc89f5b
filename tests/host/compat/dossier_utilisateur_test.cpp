// The user's own folder beside the installed files: a file is read from the user's folder first,
// everything written on a drive-letter path lands in the user's folder, and the installed files
// are never written, moved or removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "compat/io.h"
#include "compat/paths.h"
#include "compat/pathsinternal.h"
#include "compat/replacefile.h"
#include "compat/stdiofile.h"
#include "dossier_temporaire.h"
#include "variable_environnement.h"

namespace {

namespace fs = std::filesystem;
using zr::test::VariableEnvironnement;

const std::string kInstalles = std::string(ZR_SOURCE_DIR) + "/support";

std::string lire(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DossierUtilisateur, ComesFromTheEnvironment) {
  struct Cas {
    const char* quoi;
    std::optional<std::string> racine, xdg, home;
    std::string attendu;
  };
  const Cas cas[] = {
      {"ZUREREV_ROOT wins", "/opt/zr/", "/x", "/home/u", "/opt/zr"},
      {"XDG_CONFIG_HOME", std::nullopt, "/x/conf/", "/home/u", "/x/conf/zurerev"},
      {"a relative XDG_CONFIG_HOME is ignored", std::nullopt, "conf", "/home/u", "/home/u/.config/zurerev"},
      {"HOME alone", std::nullopt, std::nullopt, "/home/u", "/home/u/.config/zurerev"},
      {"an empty ZUREREV_ROOT is unset", "", std::nullopt, "/home/u", "/home/u/.config/zurerev"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    VariableEnvironnement racine("ZUREREV_ROOT", c.racine), xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(zr::userFolder(), c.attendu);
  }
}

class AvecDossierUtilisateur : public ::testing::Test {
 protected:
  // Should a write get through to the installed files all the same, they are put back.
  void SetUp() override { chklist_ = lire(kInstalles + "/chklist.dcl"); }
  void TearDown() override {
    std::error_code e;
    for (const char* nom : {"biblio/essai-ecriture.txt", "copie.dcl", "autre.dcl", "zr-essai-lien.cod"})
      fs::remove(kInstalles + "/" + nom, e);
    if (lire(kInstalles + "/chklist.dcl") != chklist_) std::ofstream(kInstalles + "/chklist.dcl", std::ios::binary) << chklist_;
  }
  std::string chklist_;
  zr::test::DossierTemporaire temporaire_{"zruser"};
  VariableEnvironnement racine_{"ZUREREV_ROOT", std::nullopt};
  VariableEnvironnement xdg_{"XDG_CONFIG_HOME", temporaire_.chemin()};
  const fs::path utilisateur_ = temporaire_ / "zurerev";
};

TEST_F(AvecDossierUtilisateur, AWrittenFileGoesToTheUserFolderAndIsReadFromThere) {
  ASSERT_TRUE(fs::exists(kInstalles + "/ouinon.dcl"));
  const std::string installe = lire(kInstalles + "/ouinon.dcl");
  // No user copy yet: the installed file is read.
  EXPECT_EQ(fs::path(zr::hostPath("C:\\ZUREREV4.5\\VREL\\ouinon.dcl")), fs::path(kInstalles) / "ouinon.dcl");
  // Writing it makes the user's copy (its folder made), which is read from then on.
  CStdioFile f;
  ASSERT_TRUE(f.Open("c:\\zurerev4.5\\vrel\\OUINON.DCL", CFile::modeCreate | CFile::modeWrite | CFile::typeText));
  EXPECT_TRUE(f.WriteString("copie\n"));
  ASSERT_TRUE(f.Close());
  EXPECT_EQ(lire(utilisateur_ / "ouinon.dcl"), "copie\r\n");
  EXPECT_EQ(lire(kInstalles + "/ouinon.dcl"), installe);
  EXPECT_EQ(zr::hostPath("C:\\ZUREREV4.5\\VREL\\ouinon.dcl"), (utilisateur_ / "ouinon.dcl").string());
  // Removing it removes the user's copy only: the installed file is read again and stays.
  EXPECT_TRUE(DeleteFileA("C:\\ZUREREV4.5\\VREL\\ouinon.dcl"));
  EXPECT_FALSE(fs::exists(utilisateur_ / "ouinon.dcl"));
  EXPECT_FALSE(DeleteFileA("C:\\ZUREREV4.5\\VREL\\ouinon.dcl"));
  EXPECT_EQ(lire(kInstalles + "/ouinon.dcl"), installe);
}

TEST_F(AvecDossierUtilisateur, NothingIsWrittenAmongTheInstalledFiles) {
  // A new file on a drive letter goes to the user's folder, below folders made for it, and is
  // read from there.
  EXPECT_EQ(zr::hostWritePath("D:\\Etudes\\Route\\r.txt"), (utilisateur_ / "Etudes/Route/r.txt").string());
  EXPECT_TRUE(fs::is_directory(utilisateur_ / "Etudes/Route"));
  EXPECT_EQ(zr::hostPath("D:\\Etudes\\Route\\r.txt"), (utilisateur_ / "Etudes/Route/r.txt").string());
  // A local path among the installed files is refused, whatever writes it, and says why.
  const std::string local = kInstalles + "/biblio/essai-ecriture.txt";
  std::string pourquoi;
  EXPECT_FALSE(zr::replaceFileContent(local, "abc", &pourquoi));
  EXPECT_EQ(pourquoi, "« " + local + " » fait partie des fichiers installés, qui ne sont que lus : enregistrement refusé");
  EXPECT_FALSE(CopyFileA((kInstalles + "/chklist.dcl").c_str(), (kInstalles + "/copie.dcl").c_str(), FALSE));
  EXPECT_FALSE(MoveFileExA("C:\\ZUREREV4.5\\chklist.dcl", (kInstalles + "/autre.dcl").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(DeleteFileA((kInstalles + "/chklist.dcl").c_str()));
  EXPECT_LT(_open((kInstalles + "/chklist.dcl").c_str(), _O_WRONLY | _O_TRUNC), 0);
  char temporaire[MAX_PATH];
  EXPECT_EQ(GetTempFileNameA(kInstalles.c_str(), "zr", 0, temporaire), 0u);
  for (const char* nom : {"biblio/essai-ecriture.txt", "copie.dcl", "autre.dcl"}) EXPECT_FALSE(fs::exists(kInstalles + "/" + nom)) << nom;
  EXPECT_EQ(lire(kInstalles + "/chklist.dcl"), chklist_);
  // Copied from the installed files to a drive letter: the user's copy.
  EXPECT_TRUE(CopyFileA("C:\\ZUREREV4.5\\chklist.dcl", "C:\\ZUREREV4.5\\copie.dcl", FALSE));
  EXPECT_EQ(lire(utilisateur_ / "copie.dcl"), chklist_);
  // Elsewhere, nothing changes.
  EXPECT_FALSE(zr::isInstalledFile(temporaire_.chemin() + "/ailleurs.txt"));
}

TEST_F(AvecDossierUtilisateur, WithARootGivenTheRootIsBoth) {
  zr::test::DossierTemporaire racine("zrroot");
  VariableEnvironnement avecRacine("ZUREREV_ROOT", racine.chemin());
  EXPECT_EQ(zr::hostWritePath("C:\\ZUREREV4.5\\defcodif.cod"), racine.chemin() + "/defcodif.cod");
  EXPECT_FALSE(zr::isInstalledFile(racine.chemin() + "/x.cod"));
}

// ".." on a drive letter is taken as Windows takes it: above the drive's root is the root, so
// no path written the Windows way leaves the user's folder.
TEST_F(AvecDossierUtilisateur, DotDotOnADriveLetterStaysInTheUserFolder) {
  const struct {
    const char* chemin;
    const char* attendu;  // below the user's folder
  } cas[] = {
      {"C:\\..\\..\\tmp\\x", "tmp/x"},
      {"c:/zurerev4.5/vrel/../../../etc/passwd", "etc/passwd"},
      {"D:\\a\\.\\b\\..\\c.txt", "a/c.txt"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.chemin);
    EXPECT_EQ(zr::hostWritePath(c.chemin), (utilisateur_ / c.attendu).string());
    EXPECT_EQ(zr::hostPath(c.chemin), (utilisateur_ / c.attendu).string());
  }
  // Every writer takes a drive-letter path so, its folders made: not a file named "C:\..." here.
  fs::remove_all(utilisateur_);
  EXPECT_TRUE(zr::replaceFileContent("C:\\..\\Etudes\\resultats.txt", "abc"));
  EXPECT_EQ(lire(utilisateur_ / "Etudes" / "resultats.txt"), "abc");
}

// A symbolic link of the user's folder is followed before a write is allowed, dangling or not,
// through other links too: one naming an installed file that does not exist yet is refused.
TEST_F(AvecDossierUtilisateur, ALinkToTheInstalledFilesIsRefusedEvenDangling) {
  fs::create_directories(utilisateur_);
  fs::create_symlink(kInstalles + "/zr-essai-lien.cod", utilisateur_ / "lien.cod");
  fs::create_symlink("lien.cod", utilisateur_ / "relais.cod");
  fs::create_symlink(kInstalles, utilisateur_ / "installes");
  for (const fs::path& p : {utilisateur_ / "lien.cod", utilisateur_ / "relais.cod", utilisateur_ / "installes/neuf.txt"}) {
    SCOPED_TRACE(p.string());
    EXPECT_TRUE(zr::isInstalledFile(p.string()));
    EXPECT_FALSE(zr::replaceFileContent(p.string(), "abc"));
  }
  EXPECT_FALSE(zr::replaceFileContent("C:\\ZUREREV4.5\\relais.cod", "abc"));
  EXPECT_FALSE(fs::exists(kInstalles + "/zr-essai-lien.cod"));
  EXPECT_FALSE(fs::exists(kInstalles + "/neuf.txt"));
  // A link that stays in the user's folder is the user's.
  fs::create_symlink("vrai.cod", utilisateur_ / "mien.cod");
  EXPECT_TRUE(zr::replaceFileContent((utilisateur_ / "mien.cod").string(), "abc"));
  EXPECT_EQ(lire(utilisateur_ / "vrai.cod"), "abc");
}

}  // namespace
