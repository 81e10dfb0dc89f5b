// The silent vector display and the one installed for the process.
#include "Terrain/calcul/traceurVecteurs.h"

namespace {

class traceurMuet final : public traceurVecteurs {
 public:
  bool tracer(const double*, const double*, int, int) override { return true; }
};

// Installed once where the program starts.
traceurVecteurs* traceurInstalle = nullptr;

}  // namespace

traceurVecteurs& traceurVecteursMuet() {
  static traceurMuet muet;
  return muet;
}

traceurVecteurs& traceurVecteursParDefaut() {
  return traceurInstalle != nullptr ? *traceurInstalle : traceurVecteursMuet();
}

void installerTraceurVecteursParDefaut(traceurVecteurs* traceur) { traceurInstalle = traceur; }
