// The cases every writer of the system meets through the host's safe replacement, run against
// one writer: a read-only file is refused with the host's reason and left alone, a 0640 file
// keeps its mode, a symbolic link of the folder stays a link to the file replaced, a stale
// temporary file of a killed writer goes (a recent one stays, and so do the user's files that
// only look like one), a link leading out of the folder (dangling or live) and a linked folder
// of the user's folder (a ".." after it included) are refused, saying which link, with nothing
// written outside, a named pipe in the file's place is refused without waiting, and a writer
// ended by SIGTERM part way leaves the former file and no temporary file.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "compat/filechecks.h"
#include "compat/filechecksinternal.h"
#include "compat/replacefile.h"
#include "compat/replacefileinternal.h"
#include "core/console.h"
#include "variable_environnement.h"

namespace zr::test {

struct ecrivainTeste {
  const char* quoi;    // named in failures
  std::string fichier;  // the name of the file it writes, in the folder of the table
  // Writes the file at that path as the user's command would; true when it says it did.
  std::function<bool(const std::string& chemin)> ecrire;
  // What the user was told since the last call (command line, message boxes).
  std::function<std::string()> dit;
  // Whether it writes at the path it is given (rather than at a name of its own in the folder).
  bool suitLeChemin = true;
  // Whether it asks before replacing a file that is there (« NOM existe déjà. Voulez-vous le
  // remplacer ? »): the table answers "oui".
  bool demande = false;
  // The former file's bytes (a writer may take only a file of its own kind for its own).
  std::string ancien = "ancien";
};

// Whether a write at `chemin` will be refused (read-only, no regular file, a link leading out of
// its folder ...): writers that say so in a message box then need an answer.
inline bool seraRefuse(const std::string& chemin) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || !S_ISREG(st.st_mode))) return true;
  return !zr::writeRefusal(chemin).empty();
}

namespace detail {

inline std::string lireTout(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline unsigned modeDe(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

// The temporary files of the replacement of `nom` left in the folder.
inline std::vector<std::string> temporaires(const std::filesystem::path& dossier, const std::string& nom) {
  std::vector<std::string> restes;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) {
    const std::string n = e.path().filename().string();
    if (n.rfind(".~zurerev-" + nom.substr(0, 64), 0) == 0) restes.push_back(n);
  }
  return restes;
}

// Every name of a folder, its subfolders' included.
inline std::vector<std::string> contenuDossier(const std::filesystem::path& dossier) {
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dossier))
    noms.push_back(e.path().lexically_relative(dossier).string());
  std::sort(noms.begin(), noms.end());
  return noms;
}

}  // namespace detail

inline void verifierRemplacement(const std::filesystem::path& dossier, const ecrivainTeste& e) {
  namespace fs = std::filesystem;
  SCOPED_TRACE(e.quoi);
  const fs::path cible = dossier / e.fichier;
  const auto poser = [&](const fs::path& p) {
    fs::remove(p);
    std::ofstream(p, std::ios::binary) << e.ancien;
  };
  // A writer that asks before replacing a file that is there is answered "oui" (an answer it
  // does not take is dropped).
  const auto ecrire = [&](const std::string& chemin) {
    std::error_code erreur;
    if (e.demande && fs::exists(chemin, erreur) && !fs::is_directory(chemin, erreur)) zr::Console::instance().queue("oui");
    const bool ecrit = e.ecrire(chemin);
    zr::Console::instance().clearQueue();
    return ecrit;
  };
  e.dit();

  // Read-only: refused, with the host's reason.
  poser(cible);
  ::chmod(cible.c_str(), 0444);
  EXPECT_FALSE(ecrire(cible.string()));
  EXPECT_NE(e.dit().find("est en lecture seule : enregistrement refusé"), std::string::npos);
  EXPECT_EQ(detail::lireTout(cible), e.ancien);
  EXPECT_EQ(detail::modeDe(cible), 0444u);

  // 0640: replaced, the mode kept.
  ::chmod(cible.c_str(), 0640);
  EXPECT_TRUE(ecrire(cible.string())) << e.dit();
  EXPECT_NE(detail::lireTout(cible), e.ancien);
  EXPECT_EQ(detail::modeDe(cible), 0640u);

  // A link: the file it names is replaced, the link stays.
  const fs::path vrai = dossier / ("vrai_" + e.fichier);
  poser(vrai);
  fs::remove(cible);
  fs::create_symlink(vrai.filename(), cible);
  EXPECT_TRUE(ecrire(cible.string())) << e.dit();
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(cible)));
  EXPECT_NE(detail::lireTout(vrai), e.ancien);
  fs::remove(cible);
  fs::remove(vrai);

  // Temporary files of killed writers: a stale one goes, a recent one (a write under way)
  // stays, and so do the user's files that only look like one, however old.
  poser(cible);
  const auto ilYaDeuxHeures = fs::file_time_type::clock::now() - std::chrono::hours(2);
  const fs::path vieux = dossier / (".~zurerev-" + e.fichier.substr(0, 64) + "-Ab12Cd.zrtmp");
  const fs::path recent = dossier / (".~zurerev-" + e.fichier.substr(0, 64) + "-Zz99Yy.zrtmp");
  poser(vieux);
  poser(recent);
  fs::last_write_time(vieux, ilYaDeuxHeures);
  const std::vector<fs::path> duUtilisateur = {dossier / ("." + e.fichier + ".Ab12Cd"), dossier / ("." + e.fichier + ".ancien"),
                                               dossier / (e.fichier + ".~1"), dossier / (e.fichier + ".~2"),
                                               dossier / (".~zurerev-" + e.fichier + "-Ab12Cd.txt")};
  for (const fs::path& p : duUtilisateur) {
    poser(p);
    fs::last_write_time(p, ilYaDeuxHeures);
  }
  EXPECT_TRUE(ecrire(cible.string())) << e.dit();
  EXPECT_FALSE(fs::exists(vieux));
  EXPECT_TRUE(fs::exists(recent));
  for (const fs::path& p : duUtilisateur) {
    EXPECT_EQ(detail::lireTout(p), e.ancien) << p;
    fs::remove(p);
  }
  fs::remove(recent);
  fs::remove(cible);

  // Links leading out of the folder, dangling or live: refused, naming the link; nothing is
  // written outside.
  const fs::path dehors = dossier.parent_path() / (dossier.filename().string() + "-dehors");
  fs::remove_all(dehors);
  fs::create_directories(dehors);
  poser(dehors / "vrai");
  for (const char* vers : {"nouveau", "vrai"}) {
    SCOPED_TRACE(vers);
    fs::create_symlink(fs::path("..") / dehors.filename() / vers, cible);
    e.dit();
    EXPECT_FALSE(ecrire(cible.string()));
    const std::string dit = e.dit();
    EXPECT_NE(dit.find("« " + cible.string() + " » est un lien symbolique vers « " + (dehors / vers).string() +
                       " », hors du dossier"),
              std::string::npos)
        << dit;
    EXPECT_EQ(detail::contenuDossier(dehors), std::vector<std::string>{"vrai"});
    EXPECT_EQ(detail::lireTout(dehors / "vrai"), e.ancien);
    fs::remove(cible);
  }

  // A linked folder of the user's folder leading out of it: refused.
  if (e.suitLeChemin) {
    zr::test::VariableEnvironnement racine("ZUREREV_ROOT", dossier.string());
    fs::create_directory_symlink(fs::path("..") / dehors.filename(), dossier / "Etudes");
    e.dit();
    EXPECT_FALSE(ecrire((dossier / "Etudes" / e.fichier).string()));
    const std::string dit = e.dit();
    EXPECT_NE(dit.find("« " + (dossier / "Etudes").string() + " » est un lien symbolique vers « " + dehors.string() +
                       " », hors du dossier « " + dossier.string() + " »"),
              std::string::npos)
        << dit;
    EXPECT_EQ(detail::contenuDossier(dehors), std::vector<std::string>{"vrai"});
    fs::remove(dossier / "Etudes");
    // A ".." after such a link goes up from where the link led (into the folder outside):
    // refused too.
    fs::create_directories(dehors / "a");
    fs::create_directory_symlink(fs::path("..") / dehors.filename() / "a", dossier / "Loin");
    e.dit();
    EXPECT_FALSE(ecrire((dossier / "Loin" / ".." / e.fichier).string()));
    EXPECT_NE(e.dit().find("« " + (dossier / "Loin").string() + " » est un lien symbolique vers « " + (dehors / "a").string() +
                           " », hors du dossier"),
              std::string::npos);
    EXPECT_EQ(detail::contenuDossier(dehors), (std::vector<std::string>{"a", "vrai"}));
    fs::remove(dossier / "Loin");
  }
  fs::remove_all(dehors);

  // A named pipe in the file's place: refused at once, left as it was.
  ASSERT_EQ(::mkfifo(cible.c_str(), 0644), 0);
  e.dit();
  EXPECT_FALSE(ecrire(cible.string()));
  EXPECT_NE(e.dit().find("n'est pas un fichier"), std::string::npos);
  struct stat st {};
  EXPECT_TRUE(::lstat(cible.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
  fs::remove(cible);

  // SIGTERM once the temporary file is made: the program ends as the signal says, the former
  // file stays and the temporary file goes.
  poser(cible);
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    zr::setReplacementOpenedHook([](const char*) { ::raise(SIGTERM); });
    ecrire(cible.string());
    ::_exit(3);
  }
  int statut = 0;
  ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
  EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGTERM) << statut;
  EXPECT_EQ(detail::lireTout(cible), e.ancien);
  EXPECT_EQ(detail::temporaires(dossier, e.fichier), std::vector<std::string>{});
  fs::remove(cible);
}

}  // namespace zr::test
