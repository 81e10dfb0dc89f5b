// Feeds the ".fmc" weight-formula file reader with any bytes. A refused file leaves the formulas
// as they were; an accepted one gives finite variables, its formulas parse or are refused and
// weigh observations without failing, and what it holds is saved and read back the same (a
// second saving gives the bytes of the first).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MoindresCarres/calcul/formulesPoids.h"
#include "../fichiersFuzz.h"
#include "core/console.h"

namespace {

std::string dossier;

// The formulas and every variable, to compare two sets (the built-in variables without their
// value, which each weighing sets).
std::string texte(const formulesPoids& f) {
  std::string t = std::string(f.formuleQuatre) + '\n' + f.formuleAngle.GetString() + '\n' +
                  f.formuleGisement.GetString() + '\n' + f.formuleDistance.GetString();
  for (int i = 0; i < f.nombre(); ++i) {
    CString nom, commentaire;
    double valeur = 0.0;
    f.lireA(i, nom, valeur, commentaire);
    char v[40];
    std::snprintf(v, sizeof v, "%a", f.drapeauA(i) != 0 ? 0.0 : valeur);
    t += '\n' + std::string(nom) + '=' + v + ' ' + commentaire.GetString() + ' ' + std::to_string(f.drapeauA(i));
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dossier = fuzz::dossierTemporaire("zrfmcfuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string entree = dossier + "/entree.fmc", premiere = dossier + "/premiere.fmc",
                    seconde = dossier + "/seconde.fmc";
  fuzz::ecrire(entree, data, size);
  formulesPoids f;
  f.formuleDistance = "1/d1^2";
  f.definir("temoin", 4.5, "valeur d'avant");
  const std::string avant = texte(f);
  const formulesPoids::resultatFichier r = f.chargerFichier(entree.c_str());
  if (r != formulesPoids::resultatFichier::ok) {
    if (texte(f) != avant) std::abort();
    zr::Console::instance().takeOutput();
    return 0;
  }
  for (int i = 0; i < f.nombre(); ++i)
    if (!std::isfinite(f.valeurA(i))) std::abort();
  f.compiler();
  f.poidsDistance(125.0);
  f.poidsGisement(80.0, 1.2);
  f.poidsAngle(80.0, 60.0, 40.0, 2.5);
  // What was read is saved and read back the same.
  if (f.enregistrerFichier(premiere.c_str()) != formulesPoids::resultatFichier::ok) std::abort();
  formulesPoids relu;
  if (relu.chargerFichier(premiere.c_str()) != formulesPoids::resultatFichier::ok) std::abort();
  if (texte(relu) != texte(f)) std::abort();
  if (relu.enregistrerFichier(seconde.c_str()) != formulesPoids::resultatFichier::ok) std::abort();
  if (fuzz::contenu(premiere) != fuzz::contenu(seconde)) std::abort();
  zr::Console::instance().takeOutput();
  return 0;
}
