// Telling a line of the drawing points' text export.
#include "Topo/Points/calcul/ligneExportPoints.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "calcul/mesuresPoint.h"

namespace {

std::string sansBlancs(const std::string& champ) {
  const size_t debut = champ.find_first_not_of(' ');
  if (debut == std::string::npos) return "";
  return champ.substr(debut, champ.find_last_not_of(' ') - debut + 1);
}

// A number as "%.4f" writes it: an optional minus, digits, a point and four digits.
bool quatreDecimales(const std::string& mot, double& valeur) {
  size_t i = mot.size() > 0 && mot[0] == '-' ? 1 : 0;
  const size_t chiffres = i;
  while (i < mot.size() && mot[i] >= '0' && mot[i] <= '9') ++i;
  if (i == chiffres || i + 5 != mot.size() || mot[i] != '.') return false;
  for (size_t k = i + 1; k < mot.size(); ++k)
    if (mot[k] < '0' || mot[k] > '9') return false;
  valeur = std::strtod(mot.c_str(), nullptr);
  return std::isfinite(valeur);
}

bool entier(const std::string& mot, int& valeur) {
  size_t i = mot.size() > 0 && mot[0] == '-' ? 1 : 0;
  if (i == mot.size() || mot.size() - i > 9) return false;
  for (size_t k = i; k < mot.size(); ++k)
    if (mot[k] < '0' || mot[k] > '9') return false;
  valeur = std::atoi(mot.c_str());
  return true;
}

}  // namespace

bool lireLigneExportPoints(const char* ligne, ligneExportPoints& lue) {
  std::string texte(ligne != nullptr ? ligne : "");
  while (!texte.empty() && (texte.back() == '\r' || texte.back() == '\n')) texte.pop_back();
  // The six fields, then the rest of the line as it was written.
  std::vector<std::string> champs;
  size_t debut = 0;
  while (champs.size() < 6) {
    const size_t tab = texte.find('\t', debut);
    champs.push_back(texte.substr(debut, tab == std::string::npos ? std::string::npos : tab - debut));
    if (tab == std::string::npos) {
      debut = std::string::npos;
      break;
    }
    debut = tab + 1;
  }
  if (champs.size() < 6) return false;
  const std::string nom = sansBlancs(champs[0]);
  const std::string z = sansBlancs(champs[3]);
  const std::string libelle = sansBlancs(champs[5]);
  if (nom.empty() || libelle.empty() || !quatreDecimales(sansBlancs(champs[1]), lue.x) ||
      !quatreDecimales(sansBlancs(champs[2]), lue.y) || !entier(sansBlancs(champs[4]), lue.code)) {
    return false;
  }
  if (z == ".") lue.z = kSansAltitude;
  else if (!quatreDecimales(z, lue.z)) return false;
  lue.nom = nom.c_str();
  lue.libelle = libelle.c_str();
  // The remark as it was written, its blanks before and after included; blanks alone are none.
  const std::string remarque = debut != std::string::npos ? texte.substr(debut) : "";
  lue.remarque = sansBlancs(remarque).empty() ? "" : remarque.c_str();
  return true;
}
