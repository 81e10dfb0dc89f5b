// The rule of the contour levels.
#include "Terrain/calcul/regleNiveaux.h"

// The ratio is truncated: interval 2 with master 5 gives 2; a zero interval gives infinity or NaN,
// which fails the range test and falls back.
int64_t rapportMaitresses(double intervalle, double intervalleMaitre, int64_t siAucunRapport) {
  const double rapport = std::isfinite(intervalleMaitre) ? std::trunc(intervalleMaitre / intervalle) : 0.0;
  return rapport >= 1.0 && rapport < 1e15 ? static_cast<int64_t>(rapport) : siAucunRapport;
}
