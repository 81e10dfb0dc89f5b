// Feeds the code library reader with any file: it never fails outside its rules, the values it
// takes are within their ranges, and what it read is written and read back with the same records;
// past the first writing (where "%f" rounds a scale) a library written again gives the same bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../fichiersFuzz.h"
#include "core/console.h"
#include "Topo/Codes/tableCodification.h"

namespace {

std::string dossier;

bool valeursDansLeursBornes(const tableCodification& t) {
  for (const definitionCode& d : t.codes) {
    if (d.code < 1 || d.code > 9999 || d.precisionAltitudes < 0 || d.precisionAltitudes > 8) return false;
    if (!(d.echelleBloc > 0.0) || !std::isfinite(d.echelleBloc)) return false;
    for (int couleur : d.couleursCalques)
      if (couleur < 0 || couleur > 256) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The installation folder: the library built at start reads (or makes) its "defcodif" there.
  // In memory when the system offers it: every save is synced to disk.
  dossier = fuzz::dossierTemporaire("zrcodesfuzz");
  setenv("ZUREREV_ROOT", dossier.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string entree = dossier + "/entree.cod", premiere = dossier + "/premiere.cod",
                    seconde = dossier + "/seconde.cod";
  fuzz::ecrire(entree, data, size);
  tableCodification lue(nullptr);
  lue.chemin = entree.c_str();
  if (lue.charger() != 1) std::abort();  // a file that opens is always read
  if (!valeursDansLeursBornes(lue)) std::abort();
  lue.chemin = premiere.c_str();
  if (lue.sauver() != 1) std::abort();
  std::string fichiers[2];
  for (int tour = 0; tour < 2; ++tour) {
    tableCodification relue(nullptr);
    relue.chemin = (tour == 0 ? premiere : seconde).c_str();
    if (relue.charger() != 1 || relue.codes.GetSize() != lue.codes.GetSize()) std::abort();
    relue.chemin = (tour == 0 ? seconde : premiere).c_str();
    if (relue.sauver() != 1) std::abort();
    fichiers[tour] = fuzz::contenu(tour == 0 ? seconde : premiere);
  }
  if (fichiers[0] != fichiers[1]) std::abort();
  zr::Console::instance().takeOutput();
  return 0;
}
