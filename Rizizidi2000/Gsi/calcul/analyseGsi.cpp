// GSI words and lines turned into readable text.
#include "analyseGsi.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compat/codepage.h"
#include "texteUtil.h"

namespace {

// The number the data starts with (blanks skipped), whatever the locale; 0 when none, and for
// "inf" or "nan", words to the C library but no measurement.
double nombreDonnees(const char* donnees) {
  const char* debut = donnees;
  while (*debut == ' ') ++debut;
  double v = 0.0;
  const auto r = std::from_chars(debut, debut + std::strlen(debut), v);
  return r.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

bool estMesure(int indice) {
  return indice == 21 || indice == 22 || indice == 31 || indice == 32 || indice == 33 || (indice >= 81 && indice <= 88);
}

bool chiffre(char c) { return c >= '0' && c <= '9'; }

CString inconnu(int indice, const char* donnees) {
  CString s;
  s.Format("\tINCONNU=%d, %s", indice, donnees);
  return s;
}

}  // namespace

double gradesDepuisDegres(double x) { return x * 10.0 / 9.0; }

double gradesDepuisSexagesimal(double v) {
  const double a = std::fabs(v);
  // Beyond what a double holds to the tenth of a second the split means nothing.
  if (!(a < 1e12)) return gradesDepuisDegres(v);
  const long long q = std::llround(a * 1e5);
  const double degres = static_cast<double>(q / 100000) + static_cast<double>((q / 1000) % 100) / 60.0 +
                        static_cast<double>(q % 1000) / 36000.0;
  return gradesDepuisDegres(v < 0 ? -degres : degres);
}

double metresDepuisPieds(double x) { return x * 0.3048; }

void convertirMotGSI(motGSI& mot, char signe) {
  if (!estMesure(mot.indice)) {
    mot.type = 3;
    return;
  }
  mot.type = 2;
  // Decimals of the data by units digit: mm, 1/1000 ft, gon, decimal degrees, D.MMSSs, mil,
  // 1/10 mm, 1/10000 ft, 1/100 mm.
  static constexpr int kDecimales[] = {3, 3, 5, 5, 5, 4, 4, 4, 5};
  const int unites = chiffre(mot.info[3]) && mot.info[3] <= '8' ? mot.info[3] - '0' : 0;
  double valeur = nombreDonnees(mot.donnees) / std::pow(10.0, kDecimales[unites]);
  if (signe == '-') valeur = -valeur;
  switch (unites) {
    case 1:
    case 7: valeur = metresDepuisPieds(valeur); break;
    case 3: valeur = gradesDepuisDegres(valeur); break;
    case 4: valeur = gradesDepuisSexagesimal(valeur); break;
    default: break;
  }
  mot.valeur = valeur;
}

void preparerMotGSI(motGSI& mot, char signe) {
  convertirMotGSI(mot, signe);
  if (mot.type != 3) return;
  for (char* c = mot.donnees; *c == '0' || *c == '.'; ++c) *c = ' ';
}

CString texteMotMesure(const motGSI& m) {
  // A value in mils stays in mils: said after it, as every other value is in metres or grades.
  const char* const mils = m.info[3] == '5' ? " mil" : "";
  switch (m.indice) {
    case 11: return CString(m.donnees);
    case 21: return formatText("\tah= %.5f%s", m.valeur, mils);
    case 22: return formatText("\tav= %.5f%s", m.valeur, mils);
    case 31: return formatText("\tdi= %.5f%s", m.valeur, mils);
    case 32: return formatText("\tdh= %.5f%s", m.valeur, mils);
    case 33: return formatText("\tdz= %.5f%s", m.valeur, mils);
    case 51: return formatText("\tPPM-MM=%s", m.donnees);
    case 52: return formatText("\tECM,ECS=%s", m.donnees);
    case 53: return formatText("\tP.SIGNAL=%s", m.donnees);
    case 58: return formatText("\tConst Refl=%s", m.donnees);
    case 59: return formatText("\tPPM=%s", m.donnees);
    case 81: return formatText("\tXpt=%.5f%s", m.valeur, mils);
    case 82: return formatText("\tYpt=%.5f%s", m.valeur, mils);
    case 83: return formatText("\tZpt=%.5f%s", m.valeur, mils);
    case 84: return formatText("\tXstat=%.5f%s", m.valeur, mils);
    case 85: return formatText("\tYstat=%.5f%s", m.valeur, mils);
    case 86: return formatText("\tZstat=%.5f%s", m.valeur, mils);
    // 87 is the reflector's (target's) height, 88 the instrument's.
    case 87: return formatText("\thmire=%.5f%s", m.valeur, mils);
    case 88: return formatText("\thapp=%.5f%s", m.valeur, mils);
    default: break;
  }
  if (m.indice >= 71 && m.indice <= 79) return formatText("\tCodePt=%s", m.donnees);
  return inconnu(m.indice, m.donnees);
}

CString texteMotCode(const motGSI& m) {
  switch (m.indice) {
    case 20: return CString("\tMise En Station");
    case 42: return formatText("\tStationner en %s", m.donnees);
    case 43: {
      // The instrument height in millimetres: as written in whole millimetres, otherwise read
      // by its units digit as the other lengths, with the decimals of a millimetre it carries.
      const char u = m.info[3];
      if (u != '1' && u != '6' && u != '7' && u != '8') return formatText("\tHauteur Appareil=%s (mm)", m.donnees);
      static constexpr int kDecimales[] = {3, 3, 5, 5, 5, 4, 4, 4, 5};
      static constexpr int kDecimalesMm[] = {0, 1, 0, 0, 0, 0, 1, 2, 2};
      double metres = nombreDonnees(m.donnees) / std::pow(10.0, kDecimales[u - '0']);
      if (u == '1' || u == '7') metres = metresDepuisPieds(metres);
      CString s;
      s.Format("\tHauteur Appareil= %.*f (mm)", kDecimalesMm[u - '0'], metres * 1000.0);
      return s;
    }
    default: break;
  }
  CString donnees(m.donnees);
  donnees.TrimRight(' ');
  return donnees.IsEmpty() ? CString() : inconnu(m.indice, donnees);
}

bool analyserLigneGSI(const CString& ligne, CString& sortie, std::vector<std::string>* illisibles, size_t* lus) {
  // A word's lengths count characters: the line is read as the instrument wrote it, one byte a
  // character (Windows-1252), and what it gives is said in UTF-8 again.
  const std::string s = zr::utf8ToCp1252(ligne.GetString());
  size_t p = 0;
  size_t longueur = 8;
  if (!s.empty() && s[0] == '*') {
    longueur = 16;
    p = 1;
  }
  const auto fin = [&](size_t q) { return q >= s.size() || s[q] == '\n'; };
  std::vector<motGSI> mots;
  bool entiere = true;
  while (!fin(p)) {
    if (s[p] == ' ') {
      ++p;
      continue;
    }
    // A word: two digits, its characters up to the data's end (no blank among them: a word one
    // character short would take the blank after it), then a blank or the line's end.
    const size_t finMot = p + longueur + 7;
    if (p + 1 >= s.size() || !chiffre(s[p]) || !chiffre(s[p + 1]) || finMot > s.size() ||
        (!fin(finMot) && s[finMot] != ' ') || s.find_first_of(" \n", p) < finMot) {
      size_t q = p;
      while (!fin(q) && s[q] != ' ') ++q;
      if (illisibles != nullptr) illisibles->push_back(zr::cp1252ToUtf8(s.substr(p, q - p)));
      entiere = false;
      p = q;
      continue;
    }
    motGSI mot;
    mot.indice = static_cast<signed char>((s[p] - '0') * 10 + (s[p + 1] - '0'));
    std::memcpy(mot.info, s.data() + p + 2, 4);
    const char signe = s[p + 6];
    std::memcpy(mot.donnees, s.data() + p + 7, longueur);
    p = finMot;
    preparerMotGSI(mot, signe);
    mots.push_back(mot);
  }
  if (lus != nullptr) *lus = mots.size();
  if (mots.empty()) return entiere;
  std::string texte;
  if (mots[0].indice == 11) {
    for (const motGSI& m : mots) texte += texteMotMesure(m).GetString();
  } else {
    for (size_t i = 1; i < mots.size(); ++i) texte += texteMotCode(mots[i]).GetString();
  }
  sortie += zr::cp1252ToUtf8(texte).c_str();
  return entiere;
}

bool analyserTexteGsi(const std::string& texte, CString& analyse, suiviCalcul& suivi,
                      std::vector<illisibleGsi>* illisibles) {
  // The lines with the length each shows in the view: its characters and its line end.
  struct ligne {
    size_t debut, taille;
    bool fin;  // a line end follows
  };
  std::vector<ligne> lignes;
  size_t debut = 0;
  for (size_t i = 0; i <= texte.size(); ++i) {
    if (i < texte.size() && texte[i] != '\r' && texte[i] != '\n') continue;
    lignes.push_back({debut, i - debut, i < texte.size()});
    if (i < texte.size() && texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    debut = i + 1;
  }
  std::string resultat;
  suivi.debut("Analyse GSI", static_cast<int64_t>(lignes.size()));
  for (size_t k = 0; k < lignes.size(); ++k) {
    suivi.avancer(static_cast<int64_t>(k));
    const ligne& l = lignes[k];
    if (l.taille + (l.fin ? 1 : 0) >= static_cast<size_t>(kTailleLigneGsi)) {
      suivi.fin();
      return false;
    }
    if (l.taille == 0) continue;
    CString texteLigne;
    std::vector<std::string> mots;
    size_t lus = 0;
    const std::string brute = texte.substr(l.debut, l.taille);
    analyserLigneGSI(CString((brute + "\n").c_str()), texteLigne, &mots, &lus);
    if (!texteLigne.IsEmpty()) resultat += std::string(texteLigne.GetString()) + "\n";
    if (illisibles == nullptr || mots.empty()) continue;
    // A line of which no word could be read is named whole.
    if (lus == 0) {
      illisibles->push_back({static_cast<int>(k) + 1, brute, true});
      continue;
    }
    for (const std::string& m : mots) illisibles->push_back({static_cast<int>(k) + 1, m, false});
  }
  suivi.fin();
  analyse = resultat.c_str();
  return true;
}

std::string messageIllisiblesGsi(const std::vector<illisibleGsi>& illisibles, bool rienLu) {
  if (illisibles.empty()) return std::string();
  const illisibleGsi& premier = illisibles.front();
  const std::string cite = "ligne " + std::to_string(premier.ligne) + " : « " + premier.texte + " »";
  if (rienLu) {
    return "Ce fichier n'est pas un fichier GSI : aucun mot GSI n'y est lisible (" + cite +
           "). Un mot GSI : 2 chiffres d'indice, 4 caractères d'information, un signe, 8 caractères de données (16 "
           "sur une ligne commençant par « * ») et un blanc.";
  }
  size_t lignes = 0;
  for (const illisibleGsi& i : illisibles) lignes += i.ligneEntiere ? 1 : 0;
  return std::to_string(lignes) + " ligne(s) et " + std::to_string(illisibles.size() - lignes) +
         " mot(s) illisible(s) laissé(s) de côté ; le premier, " + (premier.ligneEntiere ? "" : "un mot de la ") + cite +
         ". Un mot GSI : 2 chiffres d'indice, 4 caractères d'information, un signe, 8 caractères de données (16 sur "
         "une ligne commençant par « * ») et un blanc ; les mots qui suivent un mot illisible sont lus.";
}
