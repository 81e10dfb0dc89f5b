// The user's guide (docs/guide.md) run as it stands, chapter by chapter: a chapter's job is its
// `scr` blocks in order, run through zurerev on the example files it names (the road chapter then
// draws its profile sheet with the example script); every line of its `text` blocks must come
// out, in the order shown and never as a part of a longer word or figure, and the files of its
// `text files` blocks must be written. Blanks are compared loosely (a run of spaces or tabs is one space): the page aligns
// nothing by hand. A line the program no longer prints is reported with the printed line that
// resembles it most, so that a changed figure shows at once and the other lines are still checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zurerev_run.h"

namespace {

struct Chapitre {
  std::string titre;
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

// The chapters of the page ("## " headings) that hold a job, with the fenced blocks of each by
// their info string: "scr" (the job), "text" (what it prints), "text files" (what it writes).
// Other blocks are examples for the reader.
std::vector<Chapitre> lireGuide(const std::string& chemin) {
  std::ifstream page(chemin);
  std::vector<Chapitre> chapitres(1);
  std::string ligne, bloc;
  bool dedans = false;
  while (std::getline(page, ligne)) {
    if (!dedans && ligne.rfind("## ", 0) == 0) {
      chapitres.push_back({ligne.substr(3), "", {}, {}});
      continue;
    }
    if (ligne.rfind("```", 0) == 0) {
      bloc = dedans ? "" : resserrer(ligne.substr(3));
      dedans = !dedans;
      continue;
    }
    if (!dedans) continue;
    Chapitre& c = chapitres.back();
    if (bloc == "scr") c.script += ligne + "\n";
    if (bloc == "text" && !resserrer(ligne).empty()) c.lignesAttendues.push_back(resserrer(ligne));
    if (bloc == "text files" && !ligne.empty()) c.fichiers.push_back(ligne);
  }
  std::vector<Chapitre> jobs;
  for (Chapitre& c : chapitres)
    if (!c.script.empty()) jobs.push_back(std::move(c));
  return jobs;
}

std::vector<std::string> lignes(const std::string& texte) {
  std::vector<std::string> r;
  std::istringstream flux(texte);
  std::string l;
  while (std::getline(flux, l)) r.push_back(l);
  return r;
}

// The length of the longest run of characters that two lines share.
size_t communLePlusLong(const std::string& a, const std::string& b) {
  std::vector<size_t> precedente(b.size() + 1, 0), courante(b.size() + 1, 0);
  size_t meilleur = 0;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      courante[j] = a[i - 1] == b[j - 1] ? precedente[j - 1] + 1 : 0;
      meilleur = std::max(meilleur, courante[j]);
    }
    std::swap(precedente, courante);
  }
  return meilleur;
}

// A character that goes on a word or a number: a line found next to one is only part of a figure
// (487 inside 4870, 0.25 inside 10.255).
bool prolonge(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_'; }

// Where a line of the page stands whole in the output from `depuis` on: not run into a word or a
// number on either side (a dialog's frame or a prompt may stand before it on its output line).
size_t chercher(const std::string& sortie, const std::string& ligne, size_t depuis) {
  for (size_t i = sortie.find(ligne, depuis); i != std::string::npos; i = sortie.find(ligne, i + 1)) {
    const size_t fin = i + ligne.size();
    const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    if ((i == 0 || !prolonge(sortie[i - 1]) || !alnum(ligne.front())) &&
        (fin == sortie.size() || !prolonge(sortie[fin]) || !alnum(ligne.back())))
      return i;
  }
  return std::string::npos;
}

// Every line the page shows must come out, after the one found for the line before; a missing one
// is reported with the output line that shares the longest run of characters with it, and the
// search goes on from where it stood.
void verifierLignes(const std::vector<std::string>& attendues, const std::string& sortieBrute) {
  const std::string sortie = resserrer(sortieBrute);
  size_t depuis = 0;
  for (const std::string& attendue : attendues) {
    const size_t trouvee = chercher(sortie, attendue, depuis);
    if (trouvee != std::string::npos) {
      depuis = trouvee + attendue.size();
      continue;
    }
    const std::vector<std::string> imprimees = lignes(sortie.substr(depuis));
    std::string proche = "(nothing more)";
    size_t commun = 0;
    for (const std::string& l : imprimees)
      if (communLePlusLong(l, attendue) > commun) {
        commun = communLePlusLong(l, attendue);
        proche = l;
      }
    ADD_FAILURE() << "the guide shows\n  " << attendue << "\nzurerev printed\n  " << proche;
  }
}

class GuideUtilisateur : public ZurerevRun {
 protected:
  // The example files the scripts name, and an installation folder of the test's own (point
  // blocks, code library) in the folder they run in.
  void installer() {
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "examples");
    fs::copy(ZR_SOURCE_DIR "/examples/guide", dir_ / "examples" / "guide", fs::copy_options::recursive);
    fs::copy_file(ZR_SOURCE_DIR "/examples/planche_profil.scr", dir_ / "examples" / "planche_profil.scr");
    fs::copy(ZR_SOURCE_DIR "/support/biblio", dir_ / "biblio", fs::copy_options::recursive);
    fs::copy_file(ZR_SOURCE_DIR "/support/defcodif.cod", dir_ / "defcodif.cod");
    for (const char* dialogue : {"chklist.dcl", "ouinon.dcl", "vrelprm.dcl"})
      fs::copy_file(fs::path(ZR_SOURCE_DIR "/support") / dialogue, dir_ / dialogue);
  }
  Outcome lancer(const std::string& arguments) {
    return zurerev(arguments, "ZUREREV_ROOT=" + dir_.string());
  }
  void verifierFichiers(const Chapitre& c) {
    for (const std::string& fichier : c.fichiers) {
      const std::filesystem::path p = dir_ / fichier;
      EXPECT_TRUE(std::filesystem::is_regular_file(p) && std::filesystem::file_size(p) > 0) << fichier;
    }
  }
};

TEST_F(GuideUtilisateur, EachChapterGivesTheFiguresItStates) {
  const std::vector<Chapitre> chapitres = lireGuide(ZR_SOURCE_DIR "/docs/guide.md");
  ASSERT_EQ(chapitres.size(), 2u);
  installer();

  // The terrain: points, TIN, contours, volumes, platform, clothoid.
  const Chapitre& terrain = chapitres[0];
  SCOPED_TRACE(terrain.titre);
  ASSERT_FALSE(terrain.lignesAttendues.empty());
  write("guide.scr", terrain.script);
  const Outcome r = lancer("--script guide.scr --save-as guide.dxf");
  ASSERT_EQ(r.status, 0) << r.out;
  verifierLignes(terrain.lignesAttendues, r.out);
  verifierFichiers(terrain);
  const Outcome v = verifie("guide_dessin.py guide.dxf");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_EQ(v.out, "erreurs []\nblocs 253\nclothoide True\n");

  // The road study, then its profile sheet drawn by the example script on the saved drawing.
  const Chapitre& route = chapitres[1];
  SCOPED_TRACE(route.titre);
  ASSERT_FALSE(route.lignesAttendues.empty());
  write("route.scr", route.script);
  const Outcome etude = lancer("--script route.scr");
  ASSERT_EQ(etude.status, 0) << etude.out;
  const Outcome planche = lancer("route.dxf --script examples/planche_profil.scr --save-as planche.dxf");
  ASSERT_EQ(planche.status, 0) << planche.out;
  verifierLignes(route.lignesAttendues, etude.out + planche.out);
  verifierFichiers(route);
  // The areas of the results table against shapely's areas between the drawn sections.
  const Outcome aires = verifie("guide_route_aires.py route.dxf \"Projet Fini\" resultats.txt");
  ASSERT_EQ(aires.status, 0) << aires.out;
  EXPECT_NE(aires.out.find("ecarts 0\nstations 30\nvolumes 4490946 15474466\n"), std::string::npos) << aires.out;
}

}  // namespace
