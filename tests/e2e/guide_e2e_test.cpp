// The user's guide (docs/guide.md) run as it stands: its job is the page's `scr` blocks in order,
// run through zurerev on the example files it names; every line of its `text` blocks must come
// out, in the order shown, and the files of its `text files` block must be written. Blanks are
// compared loosely (a run of spaces or tabs is one space): the page aligns nothing by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zurerev_run.h"

namespace {

struct Guide {
  std::string script;
  std::vector<std::string> lignesAttendues;
  std::vector<std::string> fichiers;
};

// A line with its blanks (spaces, tabs, carriage returns) run together and trimmed.
std::string resserrer(const std::string& texte) {
  std::string r;
  for (const char c : texte) {
    const bool blanc = c == ' ' || c == '\t' || c == '\r';
    if (blanc) {
      if (!r.empty() && r.back() != ' ' && r.back() != '\n') r += ' ';
    } else {
      if (c == '\n' && !r.empty() && r.back() == ' ') r.pop_back();
      r += c;
    }
  }
  if (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// The fenced blocks of the page by their info string: "scr" (the job), "text" (what it prints),
// "text files" (what it writes). Other blocks are examples for the reader.
Guide lireGuide(const std::string& chemin) {
  std::ifstream page(chemin);
  Guide g;
  std::string ligne, bloc;
  bool dedans = false;
  while (std::getline(page, ligne)) {
    if (ligne.rfind("```", 0) == 0) {
      bloc = dedans ? "" : resserrer(ligne.substr(3));
      dedans = !dedans;
      continue;
    }
    if (!dedans) continue;
    if (bloc == "scr") g.script += ligne + "\n";
    if (bloc == "text" && !resserrer(ligne).empty()) g.lignesAttendues.push_back(resserrer(ligne));
    if (bloc == "text files" && !ligne.empty()) g.fichiers.push_back(ligne);
  }
  return g;
}

class GuideUtilisateur : public ZurerevRun {};

TEST_F(GuideUtilisateur, TheGuidesJobGivesTheFiguresItStates) {
  const Guide guide = lireGuide(ZR_SOURCE_DIR "/docs/guide.md");
  ASSERT_FALSE(guide.script.empty());
  ASSERT_FALSE(guide.lignesAttendues.empty());
  // The example files the script names, and an installation folder of the test's own (point
  // blocks, code library) in the folder it runs in.
  namespace fs = std::filesystem;
  fs::create_directories(dir_ / "examples");
  fs::copy(ZR_SOURCE_DIR "/examples/guide", dir_ / "examples" / "guide", fs::copy_options::recursive);
  fs::copy(ZR_SOURCE_DIR "/support/biblio", dir_ / "biblio", fs::copy_options::recursive);
  fs::copy_file(ZR_SOURCE_DIR "/support/defcodif.cod", dir_ / "defcodif.cod");
  write("guide.scr", guide.script);

  const Outcome r = zurerev("--script guide.scr --save-as guide.dxf", "ZUREREV_ROOT=" + dir_.string());
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string sortie = resserrer(r.out);
  size_t depuis = 0;
  for (const std::string& attendue : guide.lignesAttendues) {
    const size_t trouvee = sortie.find(attendue, depuis);
    ASSERT_NE(trouvee, std::string::npos) << "the guide shows \"" << attendue << "\"; after what came before, "
                                          << "zurerev printed:\n" << sortie.substr(depuis);
    depuis = trouvee + attendue.size();
  }
  for (const std::string& fichier : guide.fichiers) {
    EXPECT_TRUE(fs::is_regular_file(dir_ / fichier) && fs::file_size(dir_ / fichier) > 0) << fichier;
  }

  const Outcome v = verifie("guide_dessin.py guide.dxf");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_EQ(v.out, "erreurs []\nblocs 253\nclothoide True\n");
}

}  // namespace
