// The matrix text file: blocks "MATRICE {" ... "}" holding "LIGNE {" ... "}" blocks of keyword
// lines, written and read back.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "compat/stdiofile.h"
#include "matricesProfil.h"

namespace {

enum motCle { kMatrice, kNomMatrice, kFin, kLigne, kDecidist, kDecialti, kDecipentes, kLibelle, kHauteur, kEchtxt, kNomLigne };
// Tried in this order: the first keyword the line begins with is taken.
const char* const kMotsCles[] = {"MATRICE {", "MATRICE:", "}", "LIGNE {", "DECIDIST", "DECIALTI", "DECIPENTES",
                                 "LIBELLE", "HAUTEUR", "ECHTXT", "NOMLIGNE"};
const char* const kSeparateurs = " \t,;.";

std::string rogner(const std::string& s, bool debut, bool fin) {
  size_t a = 0, b = s.size();
  while (debut && a < b && std::strchr(kSeparateurs, s[a]) != nullptr) ++a;
  while (fin && b > a && std::strchr(kSeparateurs, s[b - 1]) != nullptr) --b;
  return s.substr(a, b - a);
}

// The next line trimmed at both ends; false at the end of the file.
bool lireLigne(CStdioFile& f, std::string& ligne) {
  CString brute;
  if (!f.ReadString(brute)) return false;
  ligne = rogner(static_cast<const char*>(brute), true, true);
  return true;
}

// The next line that is not empty and not a comment ('*' or '/' first); false at the end.
bool lireLigneUtile(CStdioFile& f, std::string& ligne) {
  while (lireLigne(f, ligne)) {
    if (!ligne.empty() && ligne[0] != '*' && ligne[0] != '/') return true;
  }
  return false;
}

// The first n characters of a equal to those of b, without case.
bool commencePar(const std::string& a, const char* b, size_t n) {
  if (a.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The keyword the line begins with (without case) and its value; -1 for none.
int chercherMotCle(const std::string& ligne, std::string& valeur) {
  for (int k = 0; k < static_cast<int>(std::size(kMotsCles)); ++k) {
    const size_t n = std::strlen(kMotsCles[k]);
    if (!commencePar(ligne, kMotsCles[k], n)) continue;
    valeur = rogner(ligne.substr(n), true, false);
    return k;
  }
  return -1;
}

// Says that a value gave no number and was read as 0.
void sansNombre(messagesCalcul& messages, const char* cle, const std::string& v) {
  messages.message(std::string("\nFichier des matrices : « ") + cle + " " + v + " » ne donne aucun nombre, 0 est lu.");
}

// As the run-time library's atoi and atof read a number's beginning: 0 when there is none (and
// for a value that is no finite number), whatever the locale; that case is said.
int entier(const std::string& v, const char* cle, messagesCalcul& messages) {
  const char* d = v.c_str();
  if (*d == '+') ++d;
  int x = 0;
  if (std::from_chars(d, v.c_str() + v.size(), x).ec == std::errc()) return x;
  sansNombre(messages, cle, v);
  return 0;
}
double reel(const std::string& v, const char* cle, messagesCalcul& messages) {
  const char* d = v.c_str();
  if (*d == '+') ++d;
  double x = 0.0;
  if (std::from_chars(d, v.c_str() + v.size(), x).ec == std::errc() && std::isfinite(x)) return x;
  sansNombre(messages, cle, v);
  return 0.0;
}

// One keyword line: "\n\t<keyword> <value>".
bool ecrire(CStdioFile& f, const char* cle, const char* valeur) {
  const std::string s = std::string("\n\t") + cle + " " + valeur;
  return f.WriteString(s.c_str()) != FALSE;
}
bool ecrireEntier(CStdioFile& f, const char* cle, int v) { return ecrire(f, cle, std::to_string(v).c_str()); }
// "%f": six decimals, and every digit before them (a height of 1e70 is written whole, so that it
// reads back as itself, not cut to a number of another size).
bool ecrireReel(CStdioFile& f, const char* cle, double v) {
  char texte[400];  // the longest finite double, 309 digits, with its sign and six decimals
  const int n = std::snprintf(texte, sizeof texte, "%f", std::isfinite(v) ? v : 0.0);
  if (n < 0 || static_cast<size_t>(n) >= sizeof texte) return false;
  return ecrire(f, cle, texte);
}

}  // namespace

void ligneMatrice::ecrireFichier(CStdioFile& f) const {
  f.WriteString("\nLIGNE {");
  ecrire(f, "NOMLIGNE", nomLigne);
  ecrireEntier(f, "DECIDIST", decidist);
  ecrireEntier(f, "DECIALTI", decialti);
  ecrireEntier(f, "DECIPENTES", decipentes);
  ecrire(f, "LIBELLE", libelle);
  ecrireReel(f, "HAUTEUR", hauteur);
  ecrireReel(f, "ECHTXT", echtxt);
  f.WriteString("\n}");
}

bool ligneMatrice::lireFichier(CStdioFile& f, messagesCalcul& m) {
  std::string ligne, valeur;
  while (lireLigneUtile(f, ligne)) {
    switch (chercherMotCle(ligne, valeur)) {
      case kFin: return true;
      case kDecidist: decidist = entier(valeur, "DECIDIST", m); break;
      case kDecialti: decialti = entier(valeur, "DECIALTI", m); break;
      case kDecipentes: decipentes = entier(valeur, "DECIPENTES", m); break;
      case kHauteur: hauteur = reel(valeur, "HAUTEUR", m); break;
      case kEchtxt: echtxt = reel(valeur, "ECHTXT", m); break;
      case kLibelle: libelle = valeur.c_str(); break;
      case kNomLigne: nomLigne = valeur.c_str(); break;
      case kMatrice:
      case kNomMatrice:
      case kLigne: return false;
      default: break;  // a line without keyword
    }
  }
  return false;  // the file ended inside the block
}

bool matriceProfil::ecrireFichier(CStdioFile& f) const {
  f.WriteString("\nMATRICE {");
  ecrire(f, "MATRICE:", nom);
  for (const auto& l : lignes) l->ecrireFichier(f);
  return f.WriteString("\n}") != FALSE;
}

bool matriceProfil::lireFichier(CStdioFile& f, messagesCalcul& messages) {
  std::string ligne, valeur;
  do {
    if (!lireLigne(f, ligne)) return false;
  } while (_stricmp(ligne.c_str(), "MATRICE {") != 0);
  while (lireLigneUtile(f, ligne)) {
    switch (chercherMotCle(ligne, valeur)) {
      case kNomMatrice: nom = valeur.c_str(); break;
      case kFin: return true;
      case kLigne: {
        auto l = std::make_unique<ligneMatrice>();
        if (!l->lireFichier(f, messages)) return false;
        lignes.push_back(std::move(l));
        break;
      }
      case -1: break;
      default: return false;
    }
  }
  return false;
}

bool listeMatricesProfil::ecrireFichier(const char* chemin, CString* raison) const {
  CStdioFile f;
  CFileException erreur;
  bool ok = f.Open(chemin, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &erreur) != FALSE;
  if (ok) {
    // A failed write makes Close() fail and leaves the former file.
    for (const auto& m : matrices) m->ecrireFichier(f);
    ok = f.Close(&erreur) != FALSE;
  }
  if (!ok && raison != nullptr) *raison = erreur.m_strMessage;
  return ok;
}

bool listeMatricesProfil::lireFichier(const char* chemin, CString* raison, messagesCalcul& messages) {
  CStdioFile f;
  CFileException erreur;
  if (!f.Open(chemin, CFile::modeRead | CFile::typeText, &erreur)) {
    if (raison != nullptr) *raison = erreur.m_strMessage;
    return false;
  }
  reinitialiser();
  for (;;) {
    auto m = std::make_unique<matriceProfil>(styleNouvelles);
    if (!m->lireFichier(f, messages)) break;
    matrices.push_back(std::move(m));
  }
  f.Close();
  return true;
}
