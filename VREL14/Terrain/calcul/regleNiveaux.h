// The rule of the contour levels: which levels a range of altitudes holds and which of them are
// master lines, one rule for the drawn contour lines (niveauxCourbes, POSTVREL) and for the quick
// display of C:Vniv (modeleTerrain::dessinerCourbesTriangle).
//
// Level number n stands at n x intervalle, counted from altitude 0. A range from `bas` up to
// `haut` holds the levels from number trunc(bas / intervalle), truncated toward zero, while the
// level stays strictly below `haut`:
//
//      -2       -1        0        1        2          (level numbers, interval 1)
//   ----+--------+--------+--------+--------+----
//            |<-------------------->|                  bas = -1.5, haut = 1.0: levels -1, 0
//
// so a range from -1.5 starts at level -1 (not -2, as rounding down would), one from 1.5 at 1,
// and the top of a range is never a level of it. Level n is a master line when n is a multiple
// of the ratio trunc(intervalleMaitre / intervalle), negative levels included (-10 is a master
// level for a ratio of 5).
#pragma once

#include <cmath>
#include <cstdint>

// The ratio of the master lines. When it is not a whole number from 1 to 1e15 (a master interval
// finer than the interval, or not finite) there is none, and the two displays have always
// differed: the drawn lines then have no master line, the quick display shows every level in the
// master colour. `siAucunRapport` is the ratio used then: 0 (no master line) or 1 (every level a
// master line).
int64_t rapportMaitresses(double intervalle, double intervalleMaitre, int64_t siAucunRapport);
// Whether level number n is a master line for that ratio (0: none is).
inline bool niveauMaitre(int64_t n, int64_t rapport) { return rapport != 0 && n % rapport == 0; }

// Level numbers are counted in 64-bit integers and their levels computed in doubles: a number of
// greater magnitude counts no level.
constexpr double kNumeroMaxNiveau = 1e15;

// The levels of one interval and master interval.
class regleNiveaux {
 public:
  regleNiveaux(double intervalle, double intervalleMaitre, int64_t siAucunRapport)
      : intervalle_(intervalle), rapport_(rapportMaitresses(intervalle, intervalleMaitre, siAucunRapport)) {}

  // The number of the first level of a range starting at `bas`: bas / intervalle truncated
  // toward zero, as a double (not finite for an altitude or an interval that is not).
  double premierNumero(double bas) const { return std::trunc(bas / intervalle_); }
  // Whether a level number can be counted: finite and within kNumeroMaxNiveau.
  static bool numeroComptable(double n) { return std::isfinite(n) && std::fabs(n) <= kNumeroMaxNiveau; }
  // The altitude of level number n.
  double niveau(int64_t n) const { return static_cast<double>(n) * intervalle_; }
  // Whether level number n is a master line.
  bool maitre(int64_t n) const { return niveauMaitre(n, rapport_); }

 private:
  double intervalle_;
  int64_t rapport_;
};
