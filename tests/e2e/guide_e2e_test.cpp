// The user's guide (docs/guide.md) run as it stands, chapter by chapter: a chapter's job is its
// `scr` blocks in order, run through zurerev on the example files it names (the road chapter then
// draws its profile sheet with the example script); every line of its `text` blocks must come
// out, in the order shown and never as a part of a longer word or figure, and the files of its
// `text files` blocks must be written, and the lines of its `text in NAME` blocks must stand in
// that file, in order. Blanks are compared loosely (a run of spaces or tabs is one space): the page aligns
// nothing by hand. A line the program no longer prints is reported with the printed line that
// resembles it most, so that a changed figure shows at once and the other lines are still checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "guide_chapitres.h"
#include "zurerev_run.h"

namespace {

using guide::Chapitre;
using guide::lireGuide;
using guide::resserrer;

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

// A file's text in UTF-8: one that is not (Windows-1252, as the survey files are written) has its
// bytes above 127 read as Latin-1.
std::string enUtf8(const std::string& octets) {
  size_t i = 0;
  while (i < octets.size()) {
    const auto c = static_cast<unsigned char>(octets[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > octets.size()) break;
    bool suite = true;
    for (size_t k = 1; k < n; ++k) suite = suite && (static_cast<unsigned char>(octets[i + k]) >> 6) == 2;
    if (!suite) break;
    i += n;
  }
  if (i == octets.size()) return octets;
  std::string r;
  for (const char o : octets) {
    const auto c = static_cast<unsigned char>(o);
    if (c < 0x80) {
      r += o;
    } else {
      r += static_cast<char>(0xC0 | (c >> 6));
      r += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return r;
}

class GuideUtilisateur : public ZurerevRun {
 protected:
  void installer() { guide::installer(dir_); }
  Outcome lancer(const std::string& arguments) {
    return zurerev(arguments, "ZUREREV_ROOT=" + dir_.string());
  }
  void verifierFichiers(const Chapitre& c) {
    for (const std::string& fichier : c.fichiers) {
      const std::filesystem::path p = dir_ / fichier;
      EXPECT_TRUE(std::filesystem::is_regular_file(p) && std::filesystem::file_size(p) > 0) << fichier;
    }
    for (const auto& [fichier, lignesDuBloc] : c.extraits) {
      SCOPED_TRACE(fichier);
      std::ifstream in(dir_ / fichier, std::ios::binary);
      ASSERT_TRUE(in) << fichier;
      const std::string texte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::vector<std::string> lignesDuFichier;
      for (const std::string& l : lignes(enUtf8(texte))) lignesDuFichier.push_back(resserrer(l));
      auto suivante = lignesDuFichier.begin();
      for (const std::string& attendue : lignesDuBloc) {
        const auto trouvee = std::find(suivante, lignesDuFichier.end(), attendue);
        EXPECT_TRUE(trouvee != lignesDuFichier.end()) << "the guide shows a line of " << fichier << " it lacks:\n  " << attendue;
        if (trouvee != lignesDuFichier.end()) suivante = trouvee + 1;
      }
    }
  }
};

TEST_F(GuideUtilisateur, EachChapterGivesTheFiguresItStates) {
  const std::vector<Chapitre> chapitres = lireGuide(ZR_SOURCE_DIR "/docs/guide.md");
  ASSERT_EQ(chapitres.size(), 3u);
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

  // The survey computations: traverses, network, GSI file, stake-out.
  const Chapitre& topo = chapitres[2];
  SCOPED_TRACE(topo.titre);
  ASSERT_FALSE(topo.lignesAttendues.empty());
  write("topo.scr", topo.script);
  const Outcome calculs = lancer("--script topo.scr");
  ASSERT_EQ(calculs.status, 0) << calculs.out;
  verifierLignes(topo.lignesAttendues, calculs.out);
  verifierFichiers(topo);
  // Every figure computed again by hand and with numpy from the files the job read and wrote:
  // each line the reference computation gives is one the page shows.
  write("topo.log", calculs.out);
  const Outcome reference = verifie("guide_topo_calculs.py topo.log");
  ASSERT_EQ(reference.status, 0) << reference.out;
  std::vector<std::string> montrees = topo.lignesAttendues;
  for (const auto& extrait : topo.extraits) montrees.insert(montrees.end(), extrait.second.begin(), extrait.second.end());
  std::vector<std::string> calculees = lignes(reference.out);
  ASSERT_FALSE(calculees.empty());
  EXPECT_EQ(calculees.back(), "ecarts 0") << reference.out;
  calculees.pop_back();
  EXPECT_EQ(calculees.size(), 46u) << reference.out;
  for (const std::string& l : calculees)
    EXPECT_TRUE(std::find(montrees.begin(), montrees.end(), resserrer(l)) != montrees.end()) << "computed, not shown: " << l;
}

}  // namespace
