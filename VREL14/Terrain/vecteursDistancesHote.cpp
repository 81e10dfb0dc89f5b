// The host's transient vectors and distance parser for the terrain commands.
#include "Terrain/vecteursDistancesHote.h"

#include "core/ads.h"
#include "ed/convert.h"
#include "ed/graphics.h"

namespace {

// Each segment goes to acedGrDraw as a temporary vector on the screen; the result is true only
// when the host answers RTNORM.
class traceurHote final : public traceurVecteurs {
 public:
  bool tracer(const double* a, const double* b, int couleur, int surbrillance) override {
    const ads_point de = {a[0], a[1], a[2]}, vers = {b[0], b[1], b[2]};
    return acedGrDraw(de, vers, couleur, surbrillance) == RTNORM;
  }
};

}  // namespace

// A function-local static, built on first use, so every caller shares the one tracer.
traceurVecteurs& traceurVecteursHote() {
  static traceurHote hote;
  return hote;
}

bool lireDistanceHote(const char* texte, double* valeur) { return acdbDisToF(texte, 4, valeur) == RTNORM; }
