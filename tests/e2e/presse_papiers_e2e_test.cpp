// STATTRIANG's "Copier vers le presse papier" in zurerev: the table reaches the desktop's
// clipboard program (a fake xclip on the PATH that records its input), and without any
// clipboard it is written in the user's folder, which one line of the output names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "terrain_run.h"

namespace {

namespace fs = std::filesystem;

class PressePapiersZurerev : public TerrainRun {
 protected:
  Outcome copier(const std::string& environnement) {
    ecrireLeve(40);
    write("travail.scr", "TriangulFXYZ\nleve.xyz\nSTATTRIANG\ndlg click 1304\ndlg ok\n");
    return zurerev("--script travail.scr", "env -u ZUREREV_ROOT XDG_CONFIG_HOME=" + (dir_ / "config").string() +
                                               " WAYLAND_DISPLAY= " + environnement);
  }
};

TEST_F(PressePapiersZurerev, TheTableGoesToTheDesktopOrToTheUserFolder) {
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xclip") << "#!/bin/sh\n/bin/cat > \"$0.recu\"\n";
  fs::permissions(bin / "xclip", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
  const Outcome bureau = copier("DISPLAY=:0 PATH=" + bin.string() + ":" + path);
  ASSERT_EQ(bureau.status, 0) << bureau.out;
  const std::string texte = contenu(bin / "xclip.recu");
  EXPECT_NE(texte.find("Nombre de triangles"), std::string::npos) << texte;
  EXPECT_EQ(bureau.out.find("presse-papiers n'est joignable"), std::string::npos) << bureau.out;

  const Outcome aucun = copier("DISPLAY=");
  ASSERT_EQ(aucun.status, 0) << aucun.out;
  const fs::path fichier = dir_ / "config" / "zurerev" / "presse-papiers.txt";
  EXPECT_NE(aucun.out.find("\nAucun presse-papiers n'est joignable (ni wl-copy, ni xclip, ni terminal) : le texte copié "
                           "est dans " + fichier.string() + "\n"),
            std::string::npos)
      << aucun.out;
  EXPECT_EQ(contenu(fichier), texte);
}

}  // namespace
