// Reading the ".mc" network file, and the summary of the network read.
#include "fichierMc.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include "compat/codepage.h"
#include "compat/io.h"
#include "core/syserror.h"
#include "texteUtil.h"

namespace {

enum class section { points, observations };

// Whether the bytes are well-formed UTF-8: each sequence its right length, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool utf8Valide(std::string_view texte) {
  size_t i = 0;
  while (i < texte.size()) {
    const auto c = static_cast<unsigned char>(texte[i]);
    int suite = 0;
    unsigned char min = 0x80, max = 0xBF;  // the bounds of the second byte
    if (c < 0x80) suite = 0;
    else if (c >= 0xC2 && c <= 0xDF) suite = 1;
    else if (c >= 0xE0 && c <= 0xEF) {
      suite = 2;
      if (c == 0xE0) min = 0xA0;
      if (c == 0xED) max = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      suite = 3;
      if (c == 0xF0) min = 0x90;
      if (c == 0xF4) max = 0x8F;
    } else {
      return false;
    }
    if (texte.size() - i - 1 < static_cast<size_t>(suite)) return false;
    for (int k = 1; k <= suite; ++k) {
      const auto o = static_cast<unsigned char>(texte[i + static_cast<size_t>(k)]);
      if (k == 1 ? (o < min || o > max) : (o < 0x80 || o > 0xBF)) return false;
    }
    i += static_cast<size_t>(suite) + 1;
  }
  return true;
}

// A number of the file: as the common library reads numbers, finite, and not the mark of a value
// missing.
bool nombre(const CString& texte, double& valeur) {
  double v = 0.0;
  if (!stringToDouble(texte, &v) || !std::isfinite(v) || std::fabs(v) >= VALEUR_INCONNUE) return false;
  valeur = v;
  return true;
}

// A weight: a number, where the value-missing mark keeps its meaning (computed from the formulas).
bool poids(const CString& texte, double& valeur) {
  double v = 0.0;
  if (!stringToDouble(texte, &v) || !std::isfinite(v)) return false;
  valeur = v;
  return true;
}

// The name that stands for north (blanks aside, names being read in capitals).
bool estNord(const CString& nom) {
  CString cle = nom;
  cle.Trim(" \t");
  return cle == reseauMoindresCarres::kNord;
}

struct lecteur {
  reseauMoindresCarres& reseau;
  messagesCalcul& messages;
  section courante = section::points;
  int unite = kUniteGrades;
  int ignorees = 0;
  int premiereIgnoree = 0;
  std::string textePremiereIgnoree;

  // Values and weights written but not read as numbers ("4E9", ".5", "1,5"): left out as "-" is.
  int illisibles = 0;
  int premiereIllisible = 0;
  std::string textePremiereIllisible;

  // Angles whose reference is "-": no point to measure them from (north is "NORD"), left out.
  int sansReference = 0;
  int premiereSansReference = 0;
  std::string textePremiereSansReference;

  void ignorer(int numero, const CString& ligne) {
    if (ignorees++ == 0) {
      premiereIgnoree = numero;
      textePremiereIgnoree = ligne.str();
    }
  }

  // A value or weight that is given (not "-") but that `lu` could not read.
  void noterIllisible(int numero, const CString& mot, bool lu) {
    if (lu || mot == "-") return;
    if (illisibles++ == 0) {
      premiereIllisible = numero;
      textePremiereIllisible = mot.str();
    }
  }

  void ligne(int numero, CString texte) {
    texte.TrimLeft(" \t");
    texte.MakeUpper();
    if (texte.IsEmpty() || texte[0] == '*') return;
    CStringArray mots;
    splitTokens(texte, " \t:=", mots);
    if (mots.GetSize() == 0) return;
    const CString premier = mots[0];
    if (premier == "XYZ") {
      courante = section::points;
      return;
    }
    if (premier == "OBS") {
      courante = section::observations;
      return;
    }
    if (premier == "ANGLES") {
      if (mots.GetSize() == 1) return;
      const CString u = mots[1];
      if (u == "GRADES" || u == "DEGRES" || u == "RADIANS") {
        unite = u == "GRADES" ? kUniteGrades : u == "DEGRES" ? kUniteDegres : kUniteRadians;
        return;
      }
    }
    if (courante == section::points) {
      point(numero, texte, mots);
    } else {
      observation(numero, texte, mots);
    }
  }

  void point(int numero, const CString& texte, const CStringArray& mots) {
    double x = 0.0, y = 0.0, z = VALEUR_INCONNUE;
    if (mots.GetSize() < 3 || !nombre(mots[1], x) || !nombre(mots[2], y)) {
      ignorer(numero, texte);
      return;
    }
    if (mots.GetSize() >= 4) noterIllisible(numero, mots[3], nombre(mots[3], z));
    if (reseau.ajouterPointConnu(mots[0], x, y, z) < 0) {
      messages.message(texteFormate("\nLigne %d : le point %s est déjà connu, cette ligne est ignorée.", numero,
                                    mots[0].GetString()));
    }
  }

  void observation(int numero, const CString& texte, const CStringArray& mots) {
    // North only orients an angle: an instrument neither stands on it nor aims at it.
    if (mots.GetSize() < 4 || estNord(mots[0]) || estNord(mots[2])) {
      ignorer(numero, texte);
      return;
    }
    double mesures[3] = {0.0, 0.0, 0.0};
    bool presentes[3];
    double poidsLus[3] = {VALEUR_INCONNUE, VALEUR_INCONNUE, VALEUR_INCONNUE};
    for (int k = 0; k < 3; ++k) {
      presentes[k] = mots.GetSize() > 3 + k && nombre(mots[3 + k], mesures[k]);
      if (mots.GetSize() > 3 + k) noterIllisible(numero, mots[3 + k], presentes[k]);
      if (mots.GetSize() > 6 + k) noterIllisible(numero, mots[6 + k], poids(mots[6 + k], poidsLus[k]));
    }
    if (!presentes[0] && !presentes[1] && !presentes[2]) {
      ignorer(numero, texte);
      return;
    }
    const CString& station = mots[0];
    const CString& vise = mots[2];
    if (presentes[0] && mots[1] == "-") {
      // An angle needs the point it is measured from: "-" names none, and would become a point
      // of that name that nothing places, the angle listed but never counted.
      presentes[0] = false;
      if (sansReference++ == 0) {
        premiereSansReference = numero;
        textePremiereSansReference = texte.str();
      }
    }
    if (presentes[0]) reseau.ajouterAngle(station, mots[1], vise, mesures[0], unite, poidsLus[0]);
    if (presentes[1]) reseau.ajouterDistance(station, vise, mesures[1], poidsLus[1]);
    if (presentes[2]) reseau.ajouterDenivelee(station, vise, mesures[2], poidsLus[2]);
  }
};

}  // namespace

bool lireTexteMc(std::string_view contenu, reseauMoindresCarres& reseau, messagesCalcul& messages,
                 encodageMc* encodage) {
  // The encoding, then the file checked whole before the network is touched. A byte-order mark
  // says UTF-8 and is no line of the file; without it, text whose bytes are all UTF-8, some of
  // them not ASCII, is UTF-8: Windows-1252 accents alone (é is E9) are never valid UTF-8.
  const bool marque = contenu.substr(0, 3) == "\xEF\xBB\xBF";
  if (marque) contenu.remove_prefix(3);
  const bool ascii = std::all_of(contenu.begin(), contenu.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
  const bool utf8 = !ascii && utf8Valide(contenu);
  const encodageMc lecture = marque ? (ascii || utf8 ? encodageMc::utf8Marque : encodageMc::marqueSansUtf8)
                               : utf8 ? encodageMc::utf8 : encodageMc::windows1252;
  const bool enUtf8 = lecture == encodageMc::utf8 || lecture == encodageMc::utf8Marque;
  std::vector<std::string_view> lignes;
  size_t debut = 0;
  while (debut < contenu.size()) {
    size_t fin = contenu.find('\n', debut);
    if (fin == std::string_view::npos) fin = contenu.size();
    std::string_view l = contenu.substr(debut, fin - debut);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    const int numero = static_cast<int>(lignes.size()) + 1;
    if (l.size() > kLongueurMaxLigneMc) {
      messages.message(texteFormate("\nLigne %d trop longue (plus de %zu caractères) : ce n'est pas un fichier "
                                    "de réseau, rien n'est lu.",
                                    numero, kLongueurMaxLigneMc));
      return false;
    }
    if (l.find('\0') != std::string_view::npos) {
      messages.message(texteFormate("\nLigne %d : octet nul, ce n'est pas un fichier texte, rien n'est lu.", numero));
      return false;
    }
    lignes.push_back(l);
    debut = fin + 1;
  }

  reseauMoindresCarres reseauLu;
  lecteur l{reseauLu, messages, section::points, kUniteGrades, 0, 0, {}, 0, 0, {}, 0, 0, {}};
  for (size_t i = 0; i < lignes.size(); ++i) {
    l.ligne(static_cast<int>(i) + 1, enUtf8 ? CString(std::string(lignes[i])) : CString(zr::cp1252ToUtf8(lignes[i])));
  }
  // An empty file, or one of nothing but comments and stray lines, is no network: the network
  // loaded stays.
  if (reseauLu.points.empty() && reseauLu.observations.empty()) {
    messages.message(texteFormate("\nAucun point ni observation dans le fichier (%zu ligne(s), %d ignorée(s)) : ce "
                                  "n'est pas un fichier de réseau, rien n'est lu.",
                                  lignes.size(), l.ignorees));
    return false;
  }
  if (l.ignorees > 0) {
    messages.message(texteFormate("\n%d ligne(s) ignorée(s) : ni point ni observation ; la première, ligne %d : %s",
                                  l.ignorees, l.premiereIgnoree, l.textePremiereIgnoree.c_str()));
  }
  if (l.sansReference > 0) {
    messages.message(texteFormate("\n%d angle(s) sans référence (« - ») laissé(s) de côté : un angle se mesure depuis "
                                  "un point, ou depuis NORD pour un gisement ; le premier, ligne %d : %s",
                                  l.sansReference, l.premiereSansReference, l.textePremiereSansReference.c_str()));
  }
  if (l.illisibles > 0) {
    messages.message(texteFormate("\n%d valeur(s) illisible(s), laissée(s) de côté comme « - » (un poids vient alors "
                                  "des formules) ; la première, ligne %d : « %s ». Un nombre s'écrit 12, -5.25 ou "
                                  "4.0E9.",
                                  l.illisibles, l.premiereIllisible, l.textePremiereIllisible.c_str()));
  }
  // The new points and observations, without marks, and the formulas the network had.
  reseauLu.formules = reseau.formules;
  reseau = std::move(reseauLu);
  if (encodage != nullptr) *encodage = lecture;
  return true;
}

std::string texteEncodageMc(encodageMc encodage) {
  switch (encodage) {
    case encodageMc::utf8: return "UTF-8 (tous ses octets en sont)";
    case encodageMc::utf8Marque: return "UTF-8 (marque d'ordre des octets en tête)";
    case encodageMc::marqueSansUtf8:
      return "Windows-1252 (une marque UTF-8 en tête, mais des octets qui ne sont pas de l'UTF-8)";
    case encodageMc::windows1252: break;
  }
  return "";
}

bool lireFichierMc(const char* chemin, reseauMoindresCarres& reseau, messagesCalcul& messages, encodageMc* encodage) {
  const int fd = _open(chemin != nullptr ? chemin : "", _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    // Why, in the person's words: missing, a folder, a named pipe (never waited on) ...
    messages.message("Erreur ouverture de fichier : " + zr::systemErrorText(errno));
    return false;
  }
  const long taille = _lseek(fd, 0, SEEK_END);
  if (taille < 0 || _lseek(fd, 0, SEEK_SET) != 0) {
    _close(fd);
    messages.message("Erreur ouverture de fichier");
    return false;
  }
  if (taille > kTailleMaxFichierMc) {
    _close(fd);
    messages.message(texteFormate("\nFichier de plus de %ld Mo : ce n'est pas un fichier de réseau, rien n'est lu.",
                                  kTailleMaxFichierMc / (1024 * 1024)));
    return false;
  }
  std::string contenu(static_cast<size_t>(taille), '\0');
  long lus = 0;
  while (lus < taille) {
    const int n = _read(fd, contenu.data() + lus, static_cast<unsigned>(taille - lus));
    if (n <= 0) break;
    lus += n;
  }
  _close(fd);
  if (lus != taille) {
    messages.message("\nErreur de lecture du fichier : rien n'est lu.");
    return false;
  }
  return lireTexteMc(contenu, reseau, messages, encodage);
}

std::string texteDonnees(const reseauMoindresCarres& reseau) {
  std::string t = "XYZ";
  const auto& points = reseau.points;
  for (size_t i = 0; i < points.size(); ++i) {
    const pointMoindresCarres& p = points[i];
    if (p.fixe == 0) continue;
    if (p.z == VALEUR_INCONNUE) {
      t += texteFormate("\r\n%zu Point %10s  X=%14.4f Y=%14.4f Z: Inconnu", i, p.nom.GetString(), p.x, p.y);
    } else {
      t += texteFormate("\r\n%zu Point %10s  X=%14.4f Y=%14.4f Z=%14.4f", i, p.nom.GetString(), p.x, p.y, p.z);
    }
  }
  t += "\r\nPoints à calculer:";
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].fixe == 0) t += texteFormate("\r\nPoint %zu %10s  ", i, points[i].nom.GetString());
  }
  t += "\r\nObservations";
  auto nom = [&](int i) { return i >= 0 ? points[static_cast<size_t>(i)].nom.GetString() : reseauMoindresCarres::kNord; };
  for (const observationMoindresCarres& o : reseau.observations) {
    switch (o.type) {
      case OBS_DISTANCE:
        t += texteFormate("\r\nDistance %s-%s = %14.4f ", nom(o.station), nom(o.pointVise), o.valeur);
        break;
      case OBS_DENIVELEE:
        t += texteFormate("\r\nDénivelée %s vers %s =%14.4f", nom(o.station), nom(o.pointVise), o.valeur);
        break;
      default:
        t += texteFormate("\r\nAngle %s %s %s = %14.4f (grades)", nom(o.reference), nom(o.station), nom(o.pointVise),
                          versUnite(o.valeur, kUniteGrades));
        break;
    }
  }
  return t;
}
