// The checks of every write, removal and read of a file: no link takes a write out of the folder
// it belongs to, the removal takes only files, no reader or log waits on a named pipe, and a
// file of a name of any legal length can be replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "compat/file.h"
#include "compat/filechecks.h"
#include "compat/filechecksinternal.h"
#include "compat/io.h"
#include "compat/paths.h"
#include "compat/replacefile.h"
#include "compat/stdiofile.h"
#include "dossier_temporaire.h"
#include "variable_environnement.h"

namespace {

namespace fs = std::filesystem;
using zr::test::VariableEnvironnement;

std::string contenuDe(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A user's folder of its own ("zurerev" in the test's folder, the installed files elsewhere),
// a folder outside it, and a folder the user names that is neither.
class VerificationsFichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(utilisateur_);
    fs::create_directories(dehors_);
    fs::create_directories(ailleurs_);
    // A reader that waits on a named pipe would hang the test: it ends it instead.
    ::alarm(60);
  }
  void TearDown() override { ::alarm(0); }
  zr::test::DossierTemporaire temporaire_{"zrverif"};
  VariableEnvironnement racine_{"ZUREREV_ROOT", std::nullopt};
  VariableEnvironnement xdg_{"XDG_CONFIG_HOME", temporaire_.chemin()};
  const fs::path utilisateur_ = temporaire_ / "zurerev";
  const fs::path dehors_ = temporaire_ / "dehors";
  const fs::path ailleurs_ = temporaire_ / "etudes";
};

// Where a link takes a write, with the folder the file belongs to: the user's folder for a path
// inside it, the folder the path names otherwise. The refusal names the link.
TEST_F(VerificationsFichiers, ALinkTakingAWriteOutOfItsFolderIsRefusedNamingIt) {
  std::ofstream(dehors_ / "vrai.tri") << "ancien";
  fs::create_symlink("../dehors/nouveau.tri", utilisateur_ / "dang.tri");
  fs::create_symlink(dehors_ / "vrai.tri", utilisateur_ / "vivant.tri");
  fs::create_directory_symlink(dehors_, utilisateur_ / "Etudes");
  fs::create_symlink("sous/vrai.tri", utilisateur_ / "dedans.tri");
  fs::create_symlink("../dehors/vrai.tri", ailleurs_ / "lien.tri");
  fs::create_directories(ailleurs_ / "sous");
  fs::create_symlink("sous/x.tri", ailleurs_ / "plus-bas.tri");
  fs::create_directory_symlink(dehors_, temporaire_ / "raccourci");
  fs::create_directories(ailleurs_ / "sous" / "profond");
  fs::create_directory_symlink("sous/profond", ailleurs_ / "bas");
  struct Cas {
    const char* quoi;
    std::string chemin;
    std::string lien;  // the link the refusal names; empty: written
  };
  const std::string u = utilisateur_.string();
  const Cas cas[] = {
      {"dangling link of the user's folder", "C:\\dang.tri", u + "/dang.tri"},
      {"live link of the user's folder", u + "/vivant.tri", u + "/vivant.tri"},
      {"linked folder of the user's folder", "C:\\Etudes\\dansdossier.tri", u + "/Etudes"},
      {"the same by its local path", u + "/Etudes/projet.dat", u + "/Etudes"},
      {"a link staying in the user's folder", "C:\\dedans.tri", ""},
      {"a link of a folder the user names, out of it", (ailleurs_ / "lien.tri").string(), (ailleurs_ / "lien.tri").string()},
      {"a link of a folder the user names, below it", (ailleurs_ / "plus-bas.tri").string(), ""},
      {"a linked folder the user names himself", (temporaire_ / "raccourci" / "choisi.tri").string(), ""},
      // ".." goes up from where the link led, as the system walks it: beside "dehors", out of
      // the user's folder; twice, above the folder the text names.
      {"up from a linked folder of the user's folder", u + "/Etudes/../remonte.tri", u + "/Etudes"},
      {"up twice from a linked folder", u + "/sous/Loin/../../deux-fois.tri", u + "/sous/Loin"},
      {"up from a link staying in the folder named", (ailleurs_ / "bas" / ".." / "monte.tri").string(), ""},
      // Up from a linked folder the user names, then into a folder of the same name beside its
      // target: refused naming that link (before, the message called the path as written, which
      // is nothing, a link).
      {"up from a linked folder the user names, then down", (ailleurs_ / "dl" / ".." / "w" / "x.tri").string(),
       (ailleurs_ / "dl").string()},
  };
  fs::create_directories(dehors_ / "loin");
  fs::create_directories(dehors_ / "w");
  fs::create_directories(ailleurs_ / "w");
  fs::create_directory_symlink(dehors_ / "loin", ailleurs_ / "dl");
  fs::create_directories(utilisateur_ / "sous");
  fs::create_directories(dehors_ / "a" / "b");
  fs::create_directory_symlink(dehors_ / "a" / "b", utilisateur_ / "sous" / "Loin");
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::string message;
    const bool ecrit = zr::replaceFileContent(c.chemin, "nouveau", &message);
    EXPECT_EQ(ecrit, c.lien.empty()) << message;
    if (!c.lien.empty()) {
      EXPECT_EQ(message.find("« " + c.lien + " » est un lien symbolique vers « "), 0u) << message;
    }
  }
  EXPECT_EQ(contenuDe(dehors_ / "vrai.tri"), "ancien");
  EXPECT_FALSE(fs::exists(dehors_ / "nouveau.tri"));
  EXPECT_FALSE(fs::exists(dehors_ / "dansdossier.tri"));
  EXPECT_EQ(contenuDe(dehors_ / "choisi.tri"), "nouveau");
  EXPECT_EQ(contenuDe(utilisateur_ / "sous" / "vrai.tri"), "nouveau");
  EXPECT_FALSE(fs::exists(temporaire_ / "remonte.tri"));
  EXPECT_FALSE(fs::exists(dehors_ / "deux-fois.tri"));
  EXPECT_EQ(contenuDe(ailleurs_ / "sous" / "monte.tri"), "nouveau");
  EXPECT_FALSE(fs::exists(ailleurs_ / "monte.tri"));
  EXPECT_FALSE(fs::exists(dehors_ / "w" / "x.tri"));
  EXPECT_FALSE(fs::exists(ailleurs_ / "w" / "x.tri"));
  // No folder is made through a linked folder either.
  EXPECT_FALSE(zr::replaceFileContent("C:\\Etudes\\neuf\\x.tri", "x"));
  EXPECT_FALSE(fs::exists(dehors_ / "neuf"));
  // A network path names no file here.
  std::string message;
  EXPECT_FALSE(zr::replaceFileContent("\\\\tmp\\unc.dat", "x", &message));
  EXPECT_NE(message.find("est un chemin réseau"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists("/tmp/unc.dat"));
  // A path written with "\\" lands where its messages say it is.
  const std::string windows = ailleurs_.string() + "\\cub.txt";
  ASSERT_TRUE(zr::replaceFileContent(windows, "x"));
  EXPECT_EQ(contenuDe(ailleurs_ / "cub.txt"), "x");
}

// The one checked removal: a file or a link itself, never a folder or a named pipe, and nothing
// a linked folder of the user's folder takes elsewhere.
TEST_F(VerificationsFichiers, TheRemovalTakesOnlyFilesAndLinksOfItsFolder) {
  std::ofstream(dehors_ / "garde.txt") << "x";
  std::ofstream(utilisateur_ / "mien.txt") << "x";
  fs::create_symlink(dehors_ / "garde.txt", utilisateur_ / "lien.txt");
  fs::create_directory_symlink(dehors_, utilisateur_ / "Etudes");
  ASSERT_EQ(::mkfifo((utilisateur_ / "tube").c_str(), 0644), 0);
  fs::create_directories(utilisateur_ / "dossier");
  std::string message;
  EXPECT_TRUE(zr::removeFile((utilisateur_ / "mien.txt").string(), &message)) << message;
  EXPECT_TRUE(zr::removeFile((utilisateur_ / "lien.txt").string(), &message)) << message;
  EXPECT_TRUE(fs::exists(dehors_ / "garde.txt")) << "a link goes, not what it names";
  EXPECT_FALSE(zr::removeFile((utilisateur_ / "Etudes" / "garde.txt").string(), &message));
  EXPECT_NE(message.find("Etudes » est un lien symbolique vers"), std::string::npos) << message;
  EXPECT_NE(message.find("suppression refusée"), std::string::npos) << message;
  EXPECT_TRUE(fs::exists(dehors_ / "garde.txt"));
  for (const char* nom : {"tube", "dossier"}) {
    EXPECT_FALSE(zr::removeFile((utilisateur_ / nom).string(), &message)) << nom;
    EXPECT_NE(message.find("n'est pas un fichier : suppression impossible"), std::string::npos) << message;
    EXPECT_TRUE(fs::exists(utilisateur_ / nom));
  }
  EXPECT_FALSE(DeleteFileA("C:\\Etudes\\garde.txt"));
  EXPECT_TRUE(fs::exists(dehors_ / "garde.txt"));
}

// Every reader refuses a named pipe (which has no writer: opening it would wait for ever) and a
// folder at once, saying which it is.
TEST_F(VerificationsFichiers, NoReaderWaitsOnANamedPipe) {
  const std::string tube = (ailleurs_ / "f.dxf").string(), dossier = ailleurs_.string();
  ASSERT_EQ(::mkfifo(tube.c_str(), 0644), 0);
  for (const auto& [chemin, raison] : {std::pair{tube, " n'est pas un fichier ordinaire"}, std::pair{dossier, " est un dossier"}}) {
    SCOPED_TRACE(chemin);
    std::string message;
    EXPECT_EQ(zr::openForReading(chemin, &message), -1);
    EXPECT_EQ(message, "« " + chemin + " »" + raison);
    EXPECT_EQ(zr::openStreamForReading(chemin), nullptr);
    EXPECT_EQ(_open(chemin.c_str(), _O_RDONLY | _O_BINARY), -1);
    CFileException erreur;
    CFile f;
    EXPECT_FALSE(f.Open(chemin.c_str(), CFile::modeRead, &erreur));
    EXPECT_EQ(std::string(erreur.m_strMessage.GetString()), message);
    CStdioFile texte;
    EXPECT_FALSE(texte.Open(chemin.c_str(), CFile::modeRead | CFile::typeText));
  }
  EXPECT_EQ(_open(tube.c_str(), _O_RDONLY), -1);
  EXPECT_EQ(errno, ENXIO);
  // A log or a journal is not written into one either, nor through a link out of its folder.
  std::string message;
  EXPECT_EQ(zr::openForAppend(tube, &message), nullptr);
  EXPECT_NE(message.find("n'est pas un fichier"), std::string::npos) << message;
  std::ofstream(dehors_ / "ouinon.dcl") << "installé";
  fs::create_symlink(dehors_ / "ouinon.dcl", ailleurs_ / "DEBUGINFO.MSG");
  EXPECT_FALSE(zr::appendToFile((ailleurs_ / "DEBUGINFO.MSG").string(), "ajout", &message));
  EXPECT_EQ(contenuDe(dehors_ / "ouinon.dcl"), "installé");
  ASSERT_TRUE(zr::appendToFile((ailleurs_ / "journal.txt").string(), "a", &message)) << message;
  ASSERT_TRUE(zr::appendToFile((ailleurs_ / "journal.txt").string(), "b", &message)) << message;
  EXPECT_EQ(contenuDe(ailleurs_ / "journal.txt"), "ab");
}

// A folder that cannot be made for lack of permission is said so, not "introuvable".
TEST_F(VerificationsFichiers, AFolderThatCannotBeMadeSaysWhy) {
  const fs::path ferme = temporaire_ / "ferme";
  fs::create_directories(ferme);
  ::chmod(ferme.c_str(), 0500);
  if (::access(ferme.c_str(), W_OK) == 0) {
    ::chmod(ferme.c_str(), 0700);
    GTEST_SKIP() << "running with permissions that ignore modes";
  }
  std::string message;
  EXPECT_FALSE(zr::replaceFileContent((ferme / "zurerev" / "x.txt").string(), "x", &message));
  EXPECT_NE(message.find("le dossier « " + (ferme / "zurerev").string() + " » n'a pu être créé dans « " + ferme.string() +
                         " » : permission refusée"),
            std::string::npos)
      << message;
  ::chmod(ferme.c_str(), 0700);
}

// A legal name of 255 bytes can be replaced: the temporary file's name is bounded, whatever the
// target's.
TEST_F(VerificationsFichiers, ANameOfAnyLegalLengthIsReplaced) {
  for (const size_t longueur : {248u, 255u}) {
    SCOPED_TRACE(longueur);
    const fs::path cible = ailleurs_ / (std::string(longueur - 4, 'n') + ".dxf");
    std::ofstream(cible) << "ancien";
    std::string message;
    EXPECT_TRUE(zr::replaceFileContent(cible.string(), "nouveau", &message)) << message;
    EXPECT_EQ(contenuDe(cible), "nouveau");
  }
  // A name with a multi-byte character at the cut: the temporary file's name stays UTF-8.
  const fs::path accents = ailleurs_ / (std::string(63, 'e') + "é" + std::string(180, 'e'));
  ASSERT_TRUE(zr::replaceFileContent(accents.string(), "x"));
  EXPECT_EQ(contenuDe(accents), "x");
}

}  // namespace
