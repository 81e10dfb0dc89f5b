// The cases every writer of the system meets through the host's safe replacement, run against
// one writer: a read-only file is refused with the host's reason and left alone, a 0640 file
// keeps its mode, a symbolic link stays a link to the file replaced, a stale temporary file of a
// killed writer goes (a recent one stays), and a writer ended by SIGTERM part way leaves the
// former file and no temporary file.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "compat/replacefile.h"

namespace zr::test {

struct ecrivainTeste {
  const char* quoi;    // named in failures
  std::string fichier;  // the name of the file it writes, in the folder of the table
  // Writes the file at that path as the user's command would; true when it says it did.
  std::function<bool(const std::string& chemin)> ecrire;
  // What the user was told since the last call (command line, message boxes).
  std::function<std::string()> dit;
};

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
    if (n.rfind("." + nom + ".", 0) == 0) restes.push_back(n);
  }
  return restes;
}

}  // namespace detail

inline void verifierRemplacement(const std::filesystem::path& dossier, const ecrivainTeste& e) {
  namespace fs = std::filesystem;
  SCOPED_TRACE(e.quoi);
  const fs::path cible = dossier / e.fichier;
  const auto poser = [&](const fs::path& p) {
    fs::remove(p);
    std::ofstream(p, std::ios::binary) << "ancien";
  };
  e.dit();

  // Read-only: refused, with the host's reason.
  poser(cible);
  ::chmod(cible.c_str(), 0444);
  EXPECT_FALSE(e.ecrire(cible.string()));
  EXPECT_NE(e.dit().find("est en lecture seule : enregistrement refusé"), std::string::npos);
  EXPECT_EQ(detail::lireTout(cible), "ancien");
  EXPECT_EQ(detail::modeDe(cible), 0444u);

  // 0640: replaced, the mode kept.
  ::chmod(cible.c_str(), 0640);
  EXPECT_TRUE(e.ecrire(cible.string())) << e.dit();
  EXPECT_NE(detail::lireTout(cible), "ancien");
  EXPECT_EQ(detail::modeDe(cible), 0640u);

  // A link: the file it names is replaced, the link stays.
  const fs::path vrai = dossier / ("vrai_" + e.fichier);
  poser(vrai);
  fs::remove(cible);
  fs::create_symlink(vrai.filename(), cible);
  EXPECT_TRUE(e.ecrire(cible.string())) << e.dit();
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(cible)));
  EXPECT_NE(detail::lireTout(vrai), "ancien");
  fs::remove(cible);
  fs::remove(vrai);

  // Temporary files of killed writers: a stale one goes, a recent one (a write under way) stays.
  poser(cible);
  const fs::path vieux = dossier / ("." + e.fichier + ".Ab12Cd"), recent = dossier / ("." + e.fichier + ".Zz99Yy");
  poser(vieux);
  poser(recent);
  fs::last_write_time(vieux, fs::file_time_type::clock::now() - std::chrono::seconds(2 * zr::kStaleTemporarySeconds));
  EXPECT_TRUE(e.ecrire(cible.string())) << e.dit();
  EXPECT_FALSE(fs::exists(vieux));
  EXPECT_TRUE(fs::exists(recent));
  fs::remove(recent);

  // SIGTERM once the temporary file is made: the program ends as the signal says, the former
  // file stays and the temporary file goes.
  poser(cible);
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    zr::setReplacementOpenedHook([](const char*) { ::raise(SIGTERM); });
    e.ecrire(cible.string());
    ::_exit(3);
  }
  int statut = 0;
  ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
  EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGTERM) << statut;
  EXPECT_EQ(detail::lireTout(cible), "ancien");
  EXPECT_EQ(detail::temporaires(dossier, e.fichier), std::vector<std::string>{});
  fs::remove(cible);
}

}  // namespace zr::test
