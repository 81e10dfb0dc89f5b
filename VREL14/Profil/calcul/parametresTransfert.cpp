// Reading the settings of the profile to plan transfer.
#include "parametresTransfert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

#include "compat/filechecks.h"

namespace {

constexpr const char* kSeparateurs = " ,;\t";

std::string minuscules(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string sansEspacesAuxBouts(const std::string& s, const char* blancs) {
  const size_t debut = s.find_first_not_of(blancs);
  if (debut == std::string::npos) return "";
  return s.substr(debut, s.find_last_not_of(blancs) - debut + 1);
}

std::vector<std::string> jetons(const std::string& ligne) {
  std::vector<std::string> t;
  size_t i = 0;
  while ((i = ligne.find_first_not_of(kSeparateurs, i)) != std::string::npos) {
    const size_t fin = ligne.find_first_of(kSeparateurs, i);
    t.push_back(ligne.substr(i, fin == std::string::npos ? std::string::npos : fin - i));
    i = fin;
  }
  return t;
}

// The string without a double quote at either end, copied into the field whole characters at a
// time (a UTF-8 character is never cut) and always terminated.
template <size_t N>
void copierChamp(char (&champ)[N], std::string s) {
  if (!s.empty() && s.front() == '"') s.erase(0, 1);
  if (!s.empty() && s.back() == '"') s.pop_back();
  size_t n = std::min(s.size(), N - 1);
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  std::memcpy(champ, s.data(), n);
  champ[n] = '\0';
}

// The number at the start of the token, 0 when it does not start with one (whatever the locale)
// or is not finite: the offsets end in the drawing.
double reel(const std::string& s) {
  const char* debut = s.c_str();
  if (*debut == '+') ++debut;
  double v = 0.0;
  const auto r = std::from_chars(debut, s.c_str() + s.size(), v);
  return r.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

}  // namespace

bool parametresTransfert::lire(const char* chemin) {
  // A regular file only: a named pipe is never waited on.
  if (chemin == nullptr || !zr::isRegularFile(chemin)) return false;
  std::ifstream flux(chemin, std::ios::binary);
  if (!flux) return false;
  lire(flux);
  return true;
}

void parametresTransfert::lire(std::istream& flux) {
  std::string ligne;
  int section = -1;
  while (std::getline(flux, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    ligne = minuscules(sansEspacesAuxBouts(ligne, " "));
    if (!ligne.empty() && ligne[0] == '*') continue;
    const std::vector<std::string> t = jetons(ligne);
    if (section < 0) {
      if (t.size() < 2) continue;
      sections.push_back(t[0]);
      dessins.push_back(t[1]);
      section = nbSections() - 1;
      continue;
    }
    if (ligne == "fin") {
      section = -1;
      continue;
    }
    if (t.size() < 6) continue;
    enregistrementTransfert e;
    e.section = section;
    copierChamp(e.tag, t[0]);
    copierChamp(e.prefixe, t[1]);
    copierChamp(e.suffixe, t[2]);
    e.dx = reel(t[3]);
    e.dy = reel(t[4]);
    e.troisiemeReel = reel(t[5]);
    if (e.troisiemeReel < 0.001) e.troisiemeReel = 1.0;
    enregistrements.push_back(e);
  }
}

int parametresTransfert::indexSection(const char* nom) const {
  const std::string cherche = sansEspacesAuxBouts(minuscules(nom != nullptr ? nom : ""), kSeparateurs);
  for (int i = 0; i < nbSections(); ++i)
    if (sections[static_cast<size_t>(i)] == cherche) return i;
  return -1;
}

int parametresTransfert::premierEnregistrement(int section) const {
  for (size_t i = 0; i < enregistrements.size(); ++i)
    if (enregistrements[i].section == section) return static_cast<int>(i);
  return -1;
}
