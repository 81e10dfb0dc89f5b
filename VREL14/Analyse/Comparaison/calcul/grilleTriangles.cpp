// The uniform grid over a TIN's triangles.
#include "Analyse/Comparaison/calcul/grilleTriangles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mntTriangles.h"

namespace {

// Most cells a grid holds, whatever the number of triangles.
constexpr double kCellulesMax = 4'194'304.0;

}  // namespace

// Builds the grid in three passes over the triangles: the vertices' box, then a count of filings
// per cell, then the filing itself into one flat array (triangles_) indexed by per-cell offsets
// (debutCellule_). A triangle is filed once in each cell it touches, so it can appear several
// times. With no triangle, or a non-finite box, nx_ stays 0 and the grid stays empty.
grilleTriangles::grilleTriangles(const mntTriangles& tin) {
  const int n = tin.nbTriangles();
  if (n <= 0) return;
  // The triangles' corners are read again at each pass rather than kept: three doubles per
  // corner would outweigh the grid itself.
  auto pourChaqueTriangle = [&tin, n](auto f) {
    for (int t = 0; t < n; ++t) {
      double a[3], b[3], c[3];
      tin.coordonneesTriangle(t, a, b, c);
      const double* const sommets[3] = {a, b, c};
      f(t, sommets);
    }
  };
  double xmin = std::numeric_limits<double>::infinity(), ymin = xmin;
  double xmax = -xmin, ymax = -xmin;
  pourChaqueTriangle([&](int, const double* const sommets[3]) {
    for (int k = 0; k < 3; ++k) {
      xmin = std::min(xmin, sommets[k][0]);
      xmax = std::max(xmax, sommets[k][0]);
      ymin = std::min(ymin, sommets[k][1]);
      ymax = std::max(ymax, sommets[k][1]);
    }
  });
  // A box left at ±infinity, or reaching an infinite coordinate, leaves the grid empty; candidats
  // then lists nothing.
  if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) || !std::isfinite(ymax)) return;
  const double largeur = xmax - xmin, hauteur = ymax - ymin;
  const double cellules = std::min(static_cast<double>(n), kCellulesMax);
  // About one cell per triangle, and square cells. Example: a 1000 x 400 box and 10000 triangles
  // give sqrt(400000 / 10000) ≈ 6.32, then nx_ = 158 + 1 and ny_ = 63 + 1.
  cote_ = std::sqrt(largeur * hauteur / cellules);
  // A box with no width or no height gives a side of 0: the longer extent is then split into
  // `cellules` parts. A single point falls back to a side of 1.
  if (!(cote_ > 0.0)) cote_ = std::max(largeur, hauteur) / cellules;
  if (!(cote_ > 0.0)) cote_ = 1.0;
  // The + 1 keeps xmax and ymax inside the last column and row. Bounding nx_ by kCellulesMax and
  // ny_ by kCellulesMax / nx_ keeps the cell count near kCellulesMax.
  nx_ = static_cast<int>(std::min(largeur / cote_, kCellulesMax)) + 1;
  ny_ = static_cast<int>(std::min(hauteur / cote_, kCellulesMax / nx_)) + 1;
  x0_ = xmin;
  y0_ = ymin;
  // Rounding in the row extents stays far below this margin: a millionth of a cell, and a few
  // units in the last place of the coordinates.
  const double grandeur = std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymin), std::fabs(ymax)});
  marge_ = 1e-6 * cote_ + 16.0 * std::numeric_limits<double>::epsilon() * grandeur;

  const size_t nbCellules = static_cast<size_t>(nx_) * static_cast<size_t>(ny_);
  // Each cell's count goes into slot cell + 1, so the running sum below turns the counts into
  // start offsets. The last slot then holds the total number of filings.
  debutCellule_.assign(nbCellules + 1, 0);
  pourChaqueTriangle([&](int, const double* const sommets[3]) {
    pourChaqueCellule(sommets, [&](size_t cellule) { ++debutCellule_[cellule + 1]; });
  });
  for (size_t i = 0; i < nbCellules; ++i) debutCellule_[i + 1] += debutCellule_[i];
  triangles_.resize(static_cast<size_t>(debutCellule_[nbCellules]));
  // Next free slot of each cell, starting at the cell's offset. This pass must visit exactly the
  // cells the counting pass visited, or a cell's slots overrun into the next one.
  std::vector<int64_t> rempli(debutCellule_.begin(), debutCellule_.end() - 1);
  pourChaqueTriangle([&](int t, const double* const sommets[3]) {
    pourChaqueCellule(sommets, [&](size_t cellule) { triangles_[static_cast<size_t>(rempli[cellule]++)] = t; });
  });
  // -1 never equals a query number, since requete_ starts at 0 and is raised before each use.
  marque_.assign(static_cast<size_t>(n), -1);
}

// Clips each edge to the row's band, widened by marge_. The x of the vertices inside the band, and
// of the points where edges cross the band's two lines, give the triangle's extent in that row.
// Example: the edge (0,0)–(10,10) with the band 2..3 gives x = 2 and x = 3. An edge ending exactly
// on a line is taken by the vertex test, not by the crossing test.
bool grilleTriangles::colonnesDansLigne(const double* const sommets[3], int ligne, int* debut, int* fin) const {
  const double bas = y0_ + ligne * cote_ - marge_, haut = y0_ + (ligne + 1) * cote_ + marge_;
  double gauche = std::numeric_limits<double>::infinity(), droite = -gauche;
  auto prendre = [&](double x) {
    gauche = std::min(gauche, x);
    droite = std::max(droite, x);
  };
  for (int k = 0; k < 3; ++k) {
    const double* p = sommets[k];
    const double* q = sommets[(k + 1) % 3];
    if (p[1] >= bas && p[1] <= haut) prendre(p[0]);
    for (const double y : {bas, haut})
      if ((p[1] - y) * (q[1] - y) < 0.0) prendre(p[0] + (y - p[1]) * (q[0] - p[0]) / (q[1] - p[1]));
  }
  if (!(gauche <= droite)) return false;
  const double a = std::floor((gauche - marge_ - x0_) / cote_), b = std::floor((droite + marge_ - x0_) / cote_);
  // The extent is widened by marge_ on both sides, then clamped to columns 0..nx_-1; an extent
  // wholly outside the grid gives false.
  if (b < 0.0 || a >= nx_) return false;
  *debut = static_cast<int>(std::max(a, 0.0));
  *fin = static_cast<int>(std::min(b, static_cast<double>(nx_ - 1)));
  return true;
}

// Rows come from the triangle's y extent widened by marge_, clamped to the grid; columns come from
// colonnesDansLigne. A cell's index is row * nx_ + column. Filing and queries both go through
// here, so both get the same margins.
template <typename F>
void grilleTriangles::pourChaqueCellule(const double* const sommets[3], F f) const {
  const double ymin = std::min({sommets[0][1], sommets[1][1], sommets[2][1]});
  const double ymax = std::max({sommets[0][1], sommets[1][1], sommets[2][1]});
  const double l0 = std::floor((ymin - marge_ - y0_) / cote_), l1 = std::floor((ymax + marge_ - y0_) / cote_);
  // The negated tests also reject NaN bounds.
  if (!(l1 >= 0.0) || !(l0 < ny_)) return;
  const int premiere = static_cast<int>(std::max(l0, 0.0));
  const int derniere = static_cast<int>(std::min(l1, static_cast<double>(ny_ - 1)));
  for (int ligne = premiere; ligne <= derniere; ++ligne) {
    int debut, fin;
    if (!colonnesDansLigne(sommets, ligne, &debut, &fin)) continue;
    for (int colonne = debut; colonne <= fin; ++colonne)
      f(static_cast<size_t>(ligne) * static_cast<size_t>(nx_) + static_cast<size_t>(colonne));
  }
}

// Stamping marque_ with the query number lists a triangle filed in several visited cells only
// once, without clearing marque_ between queries.
void grilleTriangles::candidats(const double* a, const double* b, const double* c, std::vector<int32_t>& liste) {
  liste.clear();
  if (nx_ == 0) return;
  ++requete_;
  const double* const sommets[3] = {a, b, c};
  pourChaqueCellule(sommets, [&](size_t cellule) {
    for (int64_t i = debutCellule_[cellule]; i < debutCellule_[cellule + 1]; ++i) {
      const int32_t t = triangles_[static_cast<size_t>(i)];
      if (marque_[static_cast<size_t>(t)] == requete_) continue;
      marque_[static_cast<size_t>(t)] = requete_;
      liste.push_back(t);
    }
  });
}
