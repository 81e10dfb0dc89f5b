// The border of a TIN and its band index.
#include "bordMnt.h"

#include <algorithm>
#include <cmath>

#include "mntTriangles.h"

// The data pointers and counts are kept so that aJour can tell when the TIN has changed.
bordMnt::bordMnt(const mntTriangles& tin)
    : sommets_(tin.sommets().data()),
      segments_(tin.segments().data()),
      triangles_(tin.triangles().data()),
      nbSommets_(tin.nbSommets()),
      nbSegments_(tin.nbSegments()),
      nbTriangles_(tin.nbTriangles()) {
  // ymin and ymax are seeded from the first border edge. etendue is the largest absolute
  // coordinate of any border edge.
  double ymin = 0.0, ymax = 0.0, etendue = 0.0;
  for (int e = 0; e < tin.nbSegments(); ++e) {
    if (!tin.estBord(e)) continue;
    const segmentMnt& s = tin.segment(e);
    // The vertex records are packed: their coordinates are taken by value.
    const double x1 = tin.sommet(s.p1).x, y1 = tin.sommet(s.p1).y;
    const double x2 = tin.sommet(s.p2).x, y2 = tin.sommet(s.p2).y;
    arete r{e, s.p1, s.p2, x1, y1, x2, y2, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (aretes_.empty()) {
      ymin = r.ymin;
      ymax = r.ymax;
    }
    ymin = std::min(ymin, r.ymin);
    ymax = std::max(ymax, r.ymax);
    etendue = std::max({etendue, std::fabs(r.xmin), std::fabs(r.xmax), std::fabs(r.ymin), std::fabs(r.ymax)});
    aretes_.push_back(r);
  }
  if (aretes_.empty()) return;
  // Far above the tolerances of the tests (1e-8 on points, 1e-10 of a length on crossings) and
  // the rounding of coordinates of this size.
  marge_ = 1e-3 + 1e-9 * etendue;
  // For coordinates up to 1e6, marge_ = 1e-3 + 1e-3 = 2e-3.
  y0_ = ymin - marge_;
  const double hauteur = ymax + marge_ - y0_;
  // One band per two border edges, from 1 to 65536. For example, 10 edges give 5 bands.
  nbBandes_ = static_cast<int>(std::clamp<size_t>(aretes_.size() / 2, 1, 65536));
  pasInverse_ = hauteur > 0.0 ? nbBandes_ / hauteur : 0.0;
  // Counting sort: comptes[b + 1] counts the edges whose widened y-range reaches band b, and the
  // prefix sums turn these counts into start positions.
  std::vector<int32_t> comptes(static_cast<size_t>(nbBandes_) + 1, 0);
  for (const arete& r : aretes_) {
    const int b0 = numeroBande(r.ymin - marge_), b1 = numeroBande(r.ymax + marge_);
    for (int b = b0; b <= b1; ++b) ++comptes[static_cast<size_t>(b) + 1];
  }
  for (size_t b = 1; b < comptes.size(); ++b) comptes[b] += comptes[b - 1];
  // The starts are copied before comptes is used as the write cursors.
  debuts_ = comptes;
  contenu_.resize(static_cast<size_t>(debuts_.back()));
  for (int32_t k = 0; k < static_cast<int32_t>(aretes_.size()); ++k) {
    const arete& r = aretes_[static_cast<size_t>(k)];
    const int b0 = numeroBande(r.ymin - marge_), b1 = numeroBande(r.ymax + marge_);
    // k rises, so each band lists its edges in ascending order.
    for (int b = b0; b <= b1; ++b) contenu_[static_cast<size_t>(comptes[static_cast<size_t>(b)]++)] = k;
  }
}

// Below y0_ or NaN gives 0, and beyond the top gives the last band. With y0_ = 0, a height of 10
// and 5 bands, pasInverse_ is 0.5, so y = 7 gives f = 3.5 and band 3.
int bordMnt::numeroBande(double y) const {
  const double f = (y - y0_) * pasInverse_;
  if (!(f >= 0.0)) return 0;
  if (f >= nbBandes_) return nbBandes_ - 1;
  return static_cast<int>(f);
}

bool bordMnt::aJour(const mntTriangles& tin) const {
  if (tin.sommets().data() != sommets_ || tin.segments().data() != segments_ || tin.triangles().data() != triangles_ ||
      tin.nbSommets() != nbSommets_ || tin.nbSegments() != nbSegments_ || tin.nbTriangles() != nbTriangles_)
    return false;
  for (const arete& r : aretes_) {
    if (!tin.estBord(r.e)) return false;
    const segmentMnt& s = tin.segment(r.e);
    if (s.p1 != r.p1 || s.p2 != r.p2) return false;
    const sommetMnt& a = tin.sommet(s.p1);
    const sommetMnt& b = tin.sommet(s.p2);
    if (a.x != r.x1 || a.y != r.y1 || b.x != r.x2 || b.y != r.y2) return false;
  }
  return true;
}

std::span<const int32_t> bordMnt::bande(double y) const {
  if (nbBandes_ == 0 || !std::isfinite(y)) return {};
  // A y outside the banded height returns empty rather than the clamped end band.
  if (y < y0_ || y > y0_ + nbBandes_ / pasInverse_) return {};
  const size_t b = static_cast<size_t>(numeroBande(y));
  return {contenu_.data() + debuts_[b], contenu_.data() + debuts_[b + 1]};
}

void bordMnt::dansBoite(double x0, double y0, double x1, double y1, std::vector<int32_t>& sortie) const {
  sortie.clear();
  if (nbBandes_ == 0 || !(y0 <= y1) || !(x0 <= x1)) return;
  const int b0 = numeroBande(y0), b1 = numeroBande(y1);
  for (int b = b0; b <= b1; ++b)
    for (int32_t i = debuts_[static_cast<size_t>(b)]; i < debuts_[static_cast<size_t>(b) + 1]; ++i) {
      const arete& r = aretes_[static_cast<size_t>(contenu_[static_cast<size_t>(i)])];
      // Each candidate's box is widened by marge_ before the overlap test.
      if (r.xmax + marge_ >= x0 && r.xmin - marge_ <= x1 && r.ymax + marge_ >= y0 && r.ymin - marge_ <= y1)
        sortie.push_back(contenu_[static_cast<size_t>(i)]);
    }
  // An edge can be listed in several bands, so repeats appear only when more than one band was
  // scanned. Within one band the list is already ascending.
  if (b1 > b0) {
    std::sort(sortie.begin(), sortie.end());
    sortie.erase(std::unique(sortie.begin(), sortie.end()), sortie.end());
  }
}
