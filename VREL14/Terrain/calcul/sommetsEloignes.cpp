// Vertices of a terrain model lying far outside the others.
#include "sommetsEloignes.h"

#include <algorithm>
#include <cmath>

namespace {

// The value of rank `part` (0 to 1) of the values, nearest rank.
double centile(std::vector<double> valeurs, double part) {
  // Nearest rank k = round(part x (n - 1)): part 0.1 of 10 values gives round(0.9) = 1.
  // nth_element only partly reorders the by-value copy. It needs at least one value; the caller
  // calls it only with kSommetsMinEloignement vertices or more.
  const size_t k = static_cast<size_t>(std::lround(part * static_cast<double>(valeurs.size() - 1)));
  std::nth_element(valeurs.begin(), valeurs.begin() + static_cast<std::ptrdiff_t>(k), valeurs.end());
  return valeurs[k];
}

// Copies: the packed record's members cannot be bound to references.
void etendre(etendueSommets& e, const sommetMnt& s, bool premier) {
  const double x = s.x, y = s.y;
  if (premier) {
    e = {x, x, y, y};
    return;
  }
  e.xMin = std::min(e.xMin, x);
  e.xMax = std::max(e.xMax, x);
  e.yMin = std::min(e.yMin, y);
  e.yMax = std::max(e.yMax, y);
}

}  // namespace

sommetsEloignes chercherSommetsEloignes(std::span<const sommetMnt> sommets) {
  sommetsEloignes r;
  // The model's extent covers all the vertices, seeded by the first; it is also what autres
  // returns when there are too few vertices to judge.
  for (size_t i = 0; i < sommets.size(); ++i) etendre(r.modele, sommets[i], i == 0);
  r.autres = r.modele;
  if (sommets.size() < static_cast<size_t>(kSommetsMinEloignement)) return r;
  std::vector<double> xs, ys;
  xs.reserve(sommets.size());
  ys.reserve(sommets.size());
  for (const sommetMnt& s : sommets) {
    xs.push_back(static_cast<double>(s.x));
    ys.push_back(static_cast<double>(s.y));
  }
  const double x0 = centile(xs, 0.1), x1 = centile(xs, 0.9), y0 = centile(ys, 0.1), y1 = centile(ys, 0.9);
  // Example: a central box of 300 by 40 gives a threshold of 20 x 300 = 6000; a box under 1 on
  // both sides still uses 1, so the threshold is never below 20.
  const double seuil = kFacteurEloignement * std::max({x1 - x0, y1 - y0, 1.0});
  bool premier = true;
  for (size_t i = 0; i < sommets.size(); ++i) {
    const double x = sommets[i].x, y = sommets[i].y;
    // dx and dy measure how far the vertex lies outside the box on each axis, 0 inside it; d is
    // the plan distance to the box, so vertices inside the box are never far.
    const double dx = std::max({x0 - x, x - x1, 0.0}), dy = std::max({y0 - y, y - y1, 0.0});
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > seuil) {
      r.eloignes.push_back(static_cast<int>(i));
      r.distance = std::max(r.distance, d);
      continue;
    }
    // Only the kept vertices extend autres; premier stays true until the first kept one, so a far
    // first vertex does not seed it.
    etendre(r.autres, sommets[i], premier);
    premier = false;
  }
  return r;
}
