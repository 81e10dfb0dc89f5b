// The grid of starting triangles over a TIN, built from its triangles; the model keeps its own
// (modeleTerrain::grille) until its network changes.
#include "Terrain/calcul/grilleLocalisation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "Terrain/calcul/empreinteModele.h"
#include "Terrain/calcul/modeleTerrain.h"

namespace {

// Most cells of a grid: 16 MB of starts, for networks beyond eight million triangles.
constexpr int64_t kCellulesMax = int64_t(1) << 22;

struct boite {
  double xmin, ymin, xmax, ymax;
};

// The box of triangle t's corners; false when a side or a corner is not a record of the network.
bool boiteTriangle(const mntTriangles& tin, int t, boite& b) {
  const triangleMnt& r = tin.triangle(t);
  if (r.s1 < 0 || r.s1 >= tin.nbSegments() || r.s2 < 0 || r.s2 >= tin.nbSegments()) return false;
  int s[3];
  tin.sommetsTriangle(t, s);
  for (int k = 0; k < 3; ++k) {
    if (s[k] < 0 || s[k] >= tin.nbSommets()) return false;
    // The vertex records are packed: their coordinates are taken by value.
    const double x = tin.sommet(s[k]).x, y = tin.sommet(s[k]).y;
    if (k == 0) b = {x, y, x, y};
    b = {std::min(b.xmin, x), std::min(b.ymin, y), std::max(b.xmax, x), std::max(b.ymax, y)};
  }
  return true;
}

}  // namespace

grilleLocalisation::grilleLocalisation(const mntTriangles& tin) {
  bool fait = false;
  try {
    fait = construire(tin);
  } catch (const std::bad_alloc&) {
    fait = false;
  }
  if (fait) return;
  nx_ = ny_ = 0;
  departs_ = {};
}

int grilleLocalisation::colonne(double x) const {
  const double f = (x - x0_) * invX_;
  if (!(f >= 0.0)) return 0;
  if (f >= nx_) return nx_ - 1;
  return static_cast<int>(f);
}

int grilleLocalisation::rangee(double y) const {
  const double f = (y - y0_) * invY_;
  if (!(f >= 0.0)) return 0;
  if (f >= ny_) return ny_ - 1;
  return static_cast<int>(f);
}

bool grilleLocalisation::construire(const mntTriangles& tin) {
  const int n = tin.nbTriangles();
  if (n <= 0 || tin.triangles().empty() || tin.segments().empty() || tin.sommets().empty()) return false;
  // The box of the vertex layer (read in order, which the triangles' corners are not) holds every
  // triangle.
  if (tin.nbSommets() <= 0) return false;
  boite tout{tin.sommet(0).x, tin.sommet(0).y, tin.sommet(0).x, tin.sommet(0).y}, b{};
  for (int i = 0; i < tin.nbSommets(); ++i) {
    const double x = tin.sommet(i).x, y = tin.sommet(i).y;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    tout = {std::min(tout.xmin, x), std::min(tout.ymin, y), std::max(tout.xmax, x), std::max(tout.ymax, y)};
  }
  // The boxes are widened far beyond toleranceMnt and beyond the rounding of coordinates of this
  // size: a point within toleranceMnt of a triangle lies in its widened box, and the cells are
  // taken by a rounding that keeps the order of the coordinates, so it lies in a cell the box meets.
  const double etendue = std::max({std::fabs(tout.xmin), std::fabs(tout.xmax), std::fabs(tout.ymin), std::fabs(tout.ymax)});
  const double marge = 1e-3 + 1e-9 * etendue;
  x0_ = tout.xmin - marge;
  y0_ = tout.ymin - marge;
  x1_ = tout.xmax + marge;
  y1_ = tout.ymax + marge;
  const double largeur = x1_ - x0_, hauteur = y1_ - y0_;
  // About one vertex a cell: a walk from a cell's start to a point of the cell takes a few steps.
  const int64_t cible = std::clamp<int64_t>(n / 2, 1, kCellulesMax);
  const double cote = std::sqrt(largeur * hauteur / static_cast<double>(cible));
  const auto divisions = [&](double longueur) {
    const double d = cote > 0.0 ? std::ceil(longueur / cote) : 1.0;
    return static_cast<int>(std::clamp(d, 1.0, static_cast<double>(cible)));
  };
  nx_ = divisions(largeur);
  ny_ = divisions(hauteur);
  invX_ = nx_ / largeur;
  invY_ = ny_ / hauteur;
  const size_t largeurGrille = static_cast<size_t>(nx_), cellules = largeurGrille * static_cast<size_t>(ny_);

  // The cells each widened box meets, counted at once by differences: +1 at its first cell, -1
  // past its last column and past its last row, summed over rows and columns afterwards.
  std::vector<int32_t> couverture((largeurGrille + 1) * (static_cast<size_t>(ny_) + 1), 0);
  const auto cellule = [&](int i, int j) { return static_cast<size_t>(j) * (largeurGrille + 1) + static_cast<size_t>(i); };
  departs_.assign(cellules, kSansDepart);
  for (int t = 0; t < n; ++t) {
    if (!boiteTriangle(tin, t, b)) return false;
    const int i0 = colonne(b.xmin - marge), i1 = colonne(b.xmax + marge);
    const int j0 = rangee(b.ymin - marge), j1 = rangee(b.ymax + marge);
    ++couverture[cellule(i0, j0)];
    --couverture[cellule(i1 + 1, j0)];
    --couverture[cellule(i0, j1 + 1)];
    ++couverture[cellule(i1 + 1, j1 + 1)];
    // The triangle starts the cell of its centre when it is the first there.
    int32_t& d = departs_[static_cast<size_t>(rangee((b.ymin + b.ymax) / 2)) * largeurGrille +
                          static_cast<size_t>(colonne((b.xmin + b.xmax) / 2))];
    if (d == kSansDepart) d = t;
  }
  for (int j = 0; j <= ny_; ++j)
    for (int i = 1; i <= nx_; ++i) couverture[cellule(i, j)] += couverture[cellule(i - 1, j)];
  for (int j = 1; j <= ny_; ++j)
    for (int i = 0; i <= nx_; ++i) couverture[cellule(i, j)] += couverture[cellule(i, j - 1)];

  // A cell without a start of its own takes that of the nearest cell having one (in steps along
  // rows and columns: one pass forward, one back).
  constexpr int32_t kLoin = std::numeric_limits<int32_t>::max() / 2;
  std::vector<int32_t> distance(cellules, kLoin);
  for (size_t c = 0; c < cellules; ++c)
    if (departs_[c] >= 0) distance[c] = 0;
  const auto prendre = [&](size_t c, size_t voisin) {
    if (distance[voisin] + 1 < distance[c]) {
      distance[c] = distance[voisin] + 1;
      departs_[c] = departs_[voisin];
    }
  };
  for (int j = 0; j < ny_; ++j)
    for (int i = 0; i < nx_; ++i) {
      const size_t c = static_cast<size_t>(j) * largeurGrille + static_cast<size_t>(i);
      if (i > 0) prendre(c, c - 1);
      if (j > 0) prendre(c, c - largeurGrille);
    }
  for (int j = ny_ - 1; j >= 0; --j)
    for (int i = nx_ - 1; i >= 0; --i) {
      const size_t c = static_cast<size_t>(j) * largeurGrille + static_cast<size_t>(i);
      if (i + 1 < nx_) prendre(c, c + 1);
      if (j + 1 < ny_) prendre(c, c + largeurGrille);
    }
  for (int j = 0; j < ny_; ++j)
    for (int i = 0; i < nx_; ++i)
      if (couverture[cellule(i, j)] <= 0) departs_[static_cast<size_t>(j) * largeurGrille + static_cast<size_t>(i)] = kHors;
  return true;
}

int grilleLocalisation::depart(double x, double y) const {
  if (nx_ == 0 || !std::isfinite(x) || !std::isfinite(y)) return kSansDepart;
  if (x < x0_ || x > x1_ || y < y0_ || y > y1_) return kHors;
  return departs_[static_cast<size_t>(rangee(y)) * static_cast<size_t>(nx_) + static_cast<size_t>(colonne(x))];
}

int grilleLocalisation::localiserTriangle(const mntTriangles& tin, const double* p, repereLocalisation& repere) const {
  const int d = depart(p[0], p[1]);
  if (d == kHors) return -1;
  if (d >= 0) repere.triangle = d;
  return tin.localiserTriangle(p, repere);
}

int grilleLocalisation::calculerAltitude(const mntTriangles& tin, double* p, repereLocalisation& repere) const {
  const int d = depart(p[0], p[1]);
  if (d == kHors) return 0;
  if (d >= 0) repere.triangle = d;
  return tin.calculerAltitude(p, repere);
}

std::shared_ptr<const grilleLocalisation> modeleTerrain::grille() const {
  const uint64_t e = empreinteModele(*this);
  if (grille_ != nullptr && e == empreinteGrille_) return grille_;
  grille_.reset();
  try {
    grille_ = std::make_shared<const grilleLocalisation>(tin_);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  empreinteGrille_ = e;
  return grille_;
}
