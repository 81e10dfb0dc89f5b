// Feeds the matrix text file reader (pl_LoadMat) with any bytes: the heights read are finite, and
// the matrices read, saved (pl_SaveMat) and read again are the same matrices with the same lines;
// a second saving gives the bytes of the first. The input's first sixteen bytes, taken as two
// doubles, are also set as a line's height and text scale, saved and read back: any finite value
// comes back the same (to the six decimals written).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../fichiersFuzz.h"
#include "core/console.h"
#include "matricesProfil.h"

namespace {

std::string dossier;

bool memes(const listeMatricesProfil& a, const listeMatricesProfil& b) {
  if (a.matrices.size() != b.matrices.size()) return false;
  for (size_t i = 0; i < a.matrices.size(); ++i) {
    const matriceProfil &m = *a.matrices[i], &n = *b.matrices[i];
    if (m.nom != n.nom || m.lignes.size() != n.lignes.size()) return false;
    for (size_t k = 0; k < m.lignes.size(); ++k) {
      const ligneMatrice &l = *m.lignes[k], &o = *n.lignes[k];
      if (l.nomLigne != o.nomLigne || l.libelle != o.libelle || l.decidist != o.decidist || l.decialti != o.decialti ||
          l.decipentes != o.decipentes)
        return false;
      // "%f" keeps six decimals.
      if (std::fabs(l.hauteur - o.hauteur) > 5e-7 * std::fmax(1.0, std::fabs(l.hauteur)) ||
          std::fabs(l.echtxt - o.echtxt) > 5e-7 * std::fmax(1.0, std::fabs(l.echtxt)))
        return false;
    }
  }
  return true;
}

bool finies(const listeMatricesProfil& liste) {
  for (const auto& m : liste.matrices)
    for (const auto& l : m->lignes)
      if (!std::isfinite(l->hauteur) || !std::isfinite(l->echtxt)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dossier = fuzz::dossierTemporaire("zrmatfuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string entree = dossier + "/entree.mat", premiere = dossier + "/premiere.mat",
                    seconde = dossier + "/seconde.mat";
  fuzz::ecrire(entree, data, size);
  listeMatricesProfil lue;
  lue.definirLigne("AVANT", "L", "ligne d'avant", 2.0);
  if (!lue.lireFichier(entree.c_str())) std::abort();  // a file that opens is read
  if (lue.indiceMatriceCourante != -1 || !finies(lue)) std::abort();
  if (!lue.ecrireFichier(premiere.c_str())) std::abort();
  listeMatricesProfil relue;
  if (!relue.lireFichier(premiere.c_str()) || !memes(lue, relue)) std::abort();
  if (!relue.ecrireFichier(seconde.c_str())) std::abort();
  listeMatricesProfil troisieme;
  if (!troisieme.lireFichier(seconde.c_str()) || !memes(relue, troisieme)) std::abort();
  if (!troisieme.ecrireFichier(premiere.c_str()) || fuzz::contenu(premiere) != fuzz::contenu(seconde)) std::abort();
  if (size >= 16) {
    double valeurs[2];
    std::memcpy(valeurs, data, sizeof valeurs);
    listeMatricesProfil posee;
    posee.definirLigne("M", "L", "l", std::isfinite(valeurs[0]) ? valeurs[0] : 1.0);
    if (posee.matrices.size() != 1 || posee.matrices[0]->lignes.size() != 1) std::abort();
    if (std::isfinite(valeurs[1])) posee.matrices[0]->lignes[0]->echtxt = valeurs[1];
    listeMatricesProfil relue2;
    if (!posee.ecrireFichier(premiere.c_str()) || !relue2.lireFichier(premiere.c_str()) || !memes(posee, relue2))
      std::abort();
  }
  zr::Console::instance().takeOutput();
  return 0;
}
