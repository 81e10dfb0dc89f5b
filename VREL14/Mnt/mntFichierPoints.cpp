// Reading point text files into the vertex layer.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "ed/convert.h"
#include "mntRapport.h"
#include "mntSommets.h"

namespace {

constexpr std::string_view kSeparateurs = " \t,;\"";

// A distance: a plain decimal number is read directly (locale-independent, the whole token
// must convert); any other form goes to the host's distance parser in architectural units.
bool lireNombre(std::string_view jeton, double* valeur) {
  std::string_view chiffres = jeton;
  if (!chiffres.empty() && chiffres.front() == '+') chiffres.remove_prefix(1);
  if (!chiffres.empty()) {
    auto [fin, erreur] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), *valeur);
    if (erreur == std::errc() && fin == chiffres.data() + chiffres.size()) return true;
  }
  const std::string texte(jeton);
  return acdbDisToF(texte.c_str(), 4, valeur) == RTNORM;
}

// Reads one whole line, however long, without its end-of-line characters. False at end of file
// when nothing was read.
bool lireLigne(std::FILE* f, std::string& ligne) {
  ligne.clear();
  char morceau[512];
  bool lu = false;
  while (std::fgets(morceau, sizeof morceau, f)) {
    lu = true;
    size_t n = std::strlen(morceau);
    bool finDeLigne = n > 0 && morceau[n - 1] == '\n';
    ligne.append(morceau, n);
    if (finDeLigne) break;
  }
  while (!ligne.empty() && (ligne.back() == '\n' || ligne.back() == '\r')) ligne.pop_back();
  return lu;
}

// What a line gave.
enum class lecture { point, ignoree, nonFinie };

// x, y, z after `ignorees` tokens: ignoree when the line has too few or a token is no number,
// nonFinie when a coordinate is infinite or not a number (which the number parsers accept).
lecture analyserLigne(std::string_view ligne, int ignorees, double xyz[3]) {
  int rang = 0, lus = 0;
  size_t i = 0;
  while (i < ligne.size() && lus < 3) {
    i = ligne.find_first_not_of(kSeparateurs, i);
    if (i == std::string_view::npos) break;
    size_t j = ligne.find_first_of(kSeparateurs, i);
    if (j == std::string_view::npos) j = ligne.size();
    if (rang >= ignorees) {
      if (!lireNombre(ligne.substr(i, j - i), &xyz[lus])) return lecture::ignoree;
      ++lus;
    }
    ++rang;
    i = j;
  }
  if (lus < 3) return lecture::ignoree;
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(xyz[k])) return lecture::nonFinie;
  return lecture::point;
}

}  // namespace

int mntSommets::chargerFichierPoints(const char* chemin, int colonnesIgnorees) {
  std::FILE* f = chemin ? std::fopen(chemin, "r") : nullptr;
  if (f) {
    mntAfficher("\nChargement du fichier :\n");
    std::string ligne;
    int nbLignes = 0;
    for (;;) {
      if (nbLignes % 100 == 0) mntAfficher("\rLecture ligne \t%d", nbLignes);
      if (!lireLigne(f, ligne)) break;
      ++nbLignes;
      double xyz[3];
      const lecture lu = analyserLigne(ligne, colonnesIgnorees, xyz);
      if (lu == lecture::nonFinie)
        mntAfficher("\nLigne %d : coordonnée non finie, point ignoré.", nbLignes);
      if (lu != lecture::point) continue;
      if (ajouterSommet(xyz[0], xyz[1], xyz[2], 0) < 0) break;
    }
    std::fclose(f);
  }
  recalculerLimites();
  return nbSommets;
}
