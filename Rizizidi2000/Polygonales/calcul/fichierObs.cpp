// The ".obs" observation file.
#include "Polygonales/calcul/fichierObs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "texteUtil.h"

namespace {

const char* const kUnites[] = {"grades", "degres", "radians"};
const char* const kModes[] = {"aucun", "simple", "distance", "racine"};

// Stands for an empty quoted text while a line is cut into tokens: a byte that no UTF-8 text
// holds, so that no character of the file is taken for it.
constexpr char kNomVide = '\xFF';

// A row's text as the file holds it: between double quotes when it would not stay one token
// (empty, holding a separator, or a carriage return that the end of a line would lose), as it
// stands otherwise.
CString colonne(const CString& texte) {
  if (!texte.IsEmpty() && std::strpbrk(texte.GetString(), " \t:=\r") == nullptr) return texte;
  return "\"" + texte + "\"";
}

CString majuscules(const CString& texte) {
  std::string s = texte.GetString();
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return CString(s.c_str());
}

char premiere(const CString& texte) { return texte.IsEmpty() ? '\0' : majuscules(texte).GetString()[0]; }

bool finitPar(const std::string& nom, const char* suffixe) {
  const size_t n = std::strlen(suffixe);
  if (nom.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(nom[nom.size() - n + i])) != suffixe[i]) return false;
  }
  return true;
}

}  // namespace

double nombreEnTete(const char* texte) {
  if (texte == nullptr) return 0.0;
  while (*texte == ' ' || *texte == '\t') ++texte;
  if (*texte == '+') ++texte;
  double v = 0.0;
  const auto r = std::from_chars(texte, texte + std::strlen(texte), v);
  // "inf" and "nan" are words to the C library, no measurement: 0 as for any other word.
  return r.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

CString texteObs(sortePolygonale sorte, const donneesObs& d) {
  CString t;
  CString l;
  const bool fermee = sorte == sortePolygonale::fermee;
  t += fermee ? "\n* Fichier de données pour calcul de polygonale Fermée\n"
              : "\n* Fichier de données pour calcul de polygonale Ouverte\n";
  t += "\n* Station de départ";
  if (fermee) {
    l.Format("\nNom=\"%s\" X= %.5f Y= %.5f Z= %.5f Gis= %.5f", d.numero.GetString(), d.x, d.y, d.z, d.gisement);
    t += l;
  } else {
    l.Format("\nDepart=\"%s\" X= %.5f Y= %.5f Z= %.5f Gis= %.5f", d.depart.nom.GetString(), d.depart.x, d.depart.y,
             d.depart.z, d.depart.gisement);
    t += l;
    l.Format("\nArrivee=\"%s\" X= %.5f Y= %.5f Z= %.5f Gis= %.5f", d.arrivee.nom.GetString(), d.arrivee.x,
             d.arrivee.y, d.arrivee.z, d.arrivee.gisement);
    t += l;
    l.Format("\nFermeture: %.4f", d.fermeture);
    t += l;
  }
  t += "\n\n* Unités angulaires\n* Syntaxe: \n* Angles : <unité de mesure des angles>"
       "\n* Avec <unité de mesure des angles> qui peut être :\n* Grades Degres ou Radians";
  l.Format("\n\nAngles: %s", kUnites[d.unite >= 0 && d.unite <= 2 ? d.unite : 0]);
  t += l;
  t += "\n\n* Mode de calcul du nivellement\n* Syntaxe: \n* Nivellement: <Mode de nivellement>"
       "\n* Avec <Mode de nivellement> qui peut être"
       "\n* \taucun\tPour aucune compensation sur les altitudes"
       "\n* \tsimple\tPour une compensation simple"
       "\n* \tdistance\tPour une compensation proportionnelle aux distances entre stations"
       "\n* \tracine\tPour une compensation proportionnelle aux racines des distances";
  l.Format("\n\nNivellement: %s", kModes[d.mode >= 0 && d.mode <= 3 ? d.mode : 0]);
  t += l;
  // One word as its keyword: a program that knows it not passes over a line of two words.
  t += "\n\n* Tolérance de fermeture angulaire par angle, dans l'unité des angles"
       "\n* Syntaxe: \n* ToleranceAngulaire: <écart>"
       "\n* La polygonale de n angles tolère <écart> × racine de n";
  l.Format("\n\nToleranceAngulaire: %.10g", d.toleranceAngulaire);
  t += l;
  t += "\n\n* Données de la polygonale\n* Nom Station\t\tAngle\t\tDistance\t\tDz";
  for (const ligneObs& r : d.lignes) {
    l.Format("\n\"%s\"\t\t\t%s\t%s\t\t%s", r.nom.GetString(), colonne(r.angle).GetString(),
             colonne(r.distance).GetString(), colonne(r.denivelee).GetString());
    t += l;
  }
  return t;
}

void preparerLectureObs(sortePolygonale sorte, donneesObs& d) {
  d.lignes.clear();
  d.stationsLues = 0;
  if (sorte == sortePolygonale::fermee) {
    d.numero.Empty();
    d.x = d.y = d.z = d.gisement = 0.0;
  } else {
    d.depart = stationConnue{};
    d.arrivee = stationConnue{};
  }
}

void lireLigneObs(sortePolygonale sorte, const char* ligne, donneesObs& d) {
  if (ligne == nullptr) return;
  // An empty quoted name would vanish as a token and leave its line one token short.
  std::string texte = ligne;
  for (size_t p = texte.find("\"\""); p != std::string::npos; p = texte.find("\"\"", p + 3)) {
    texte.insert(p + 1, 1, kNomVide);
  }
  CStringArray jetons;
  splitTokens(texte.c_str(), " \t:=", jetons);
  for (int i = 0; i < jetons.GetSize(); ++i) {
    if (jetons[i] == CString(std::string(1, kNomVide).c_str())) jetons[i].Empty();
  }
  const int n = jetons.GetSize();
  if (n == 2) {
    const CString cle = majuscules(jetons[0]);
    const char v = premiere(jetons[1]);
    if (cle.Left(4) == "ANGL") {
      const int avant = d.unite;
      d.unite = v == 'D' ? 1 : v == 'R' ? 2 : 0;
      d.toleranceAngulaire = convertirAngle(d.toleranceAngulaire, avant, d.unite);
    } else if (cle == "TOLERANCEANGULAIRE") {
      const double tolerance = nombreEnTete(jetons[1]);
      if (tolerance > 0.0) d.toleranceAngulaire = tolerance;
    } else if (cle.Left(4) == "NIVE") {
      d.mode = v == 'S' ? 1 : v == 'D' ? 2 : v == 'R' ? 3 : 0;
    } else if (sorte == sortePolygonale::ouverte && cle.Left(4) == "FERM") {
      d.fermeture = nombreEnTete(jetons[1]);
    }
  } else if (n == 4) {
    d.lignes.push_back({jetons[0], jetons[1], jetons[2], jetons[3]});
  } else if (n == 10) {
    stationConnue lue;
    stationConnue* cible = nullptr;
    // A closed traverse's station line read by the open dialog: the file is one of the traverse
    // dialogs, whose station the open dialog does not take.
    bool stationFermee = false;
    for (int k = 0; k < 10; k += 2) {
      const CString& valeur = jetons[k + 1];
      switch (premiere(jetons[k])) {
        case 'N':
          if (sorte == sortePolygonale::fermee) d.numero = valeur;
          stationFermee = true;
          break;
        case 'D':
          if (sorte == sortePolygonale::ouverte) {
            d.depart.nom = valeur;
            cible = &d.depart;
          }
          break;
        case 'A':
          if (sorte == sortePolygonale::ouverte) {
            d.arrivee.nom = valeur;
            cible = &d.arrivee;
          }
          break;
        case 'X': lue.x = nombreEnTete(valeur); break;
        case 'Y': lue.y = nombreEnTete(valeur); break;
        case 'Z': lue.z = nombreEnTete(valeur); break;
        case 'G': lue.gisement = nombreEnTete(valeur); break;
        default: break;
      }
    }
    if (sorte == sortePolygonale::fermee) {
      d.x = lue.x;
      d.y = lue.y;
      d.z = lue.z;
      d.gisement = lue.gisement;
      ++d.stationsLues;
    } else if (cible != nullptr) {
      ++d.stationsLues;
      cible->x = lue.x;
      cible->y = lue.y;
      cible->z = lue.z;
      cible->gisement = lue.gisement;
    } else if (stationFermee) {
      ++d.stationsLues;
    }
  }
}

int ligneBinaireObs(const std::vector<CString>& lignes) {
  for (size_t i = 0; i < lignes.size(); ++i) {
    for (const char c : lignes[i].str()) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x20 && u != '\t' && u != '\f' && u != 0x1A) return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

CString completerNomObs(const char* nom, int filtre) {
  std::string s = nom != nullptr ? nom : "";
  if (filtre == 1 && !finitPar(s, ".obs")) s += ".obs";
  if (filtre == 4 && !finitPar(s, ".txt")) s += ".txt";
  if ((filtre == 2 || filtre == 3) && !finitPar(s, ".")) s += ".";
  const size_t dossier = s.find_last_of("/\\");
  if (s.find('.', dossier == std::string::npos ? 0 : dossier + 1) == std::string::npos) s += ".obs";
  return CString(s.c_str());
}
