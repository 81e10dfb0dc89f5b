// The border of a TIN kept apart from its edges: the border edges (ascending indices, their ends'
// coordinates) and an index of horizontal bands, each listing the border edges whose box, widened
// by a margin, meets it. The border of a model is a few dozen to a few thousand edges among
// millions: the outline tests ask the band of their point (or the bands of their box) only.
//
// Kept with the TIN (`mntTriangles::bord`), checked against it before each use: it still holds
// when the counts of vertices, edges and triangles are the same and every edge it holds is still a
// border edge with the same ends at the same place. With consistent links a network of E edges
// and T triangles has exactly 2E - 3T border edges, so no other edge can have become one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class mntTriangles;

class bordMnt {
 public:
  struct arete {
    int32_t e;             // edge index in the TIN
    int32_t p1, p2;        // its ends
    double x1, y1, x2, y2; // their coordinates
    double xmin, ymin, xmax, ymax;
  };

  explicit bordMnt(const mntTriangles& tin);

  // Whether the border is still the TIN's.
  bool aJour(const mntTriangles& tin) const;

  const std::vector<arete>& aretes() const { return aretes_; }
  // Distance by which a box is widened so that the rounding of any test on an edge cannot reach
  // outside it.
  double marge() const { return marge_; }
  // Positions in aretes() of the edges whose widened box meets the line at ordinate y,
  // ascending; empty for a y no border edge can reach (or not finite).
  std::span<const int32_t> bande(double y) const;
  // Positions in aretes() of the edges whose widened box meets the box [x0, x1] x [y0, y1],
  // ascending, each once.
  void dansBoite(double x0, double y0, double x1, double y1, std::vector<int32_t>& sortie) const;

 private:
  int numeroBande(double y) const;

  std::vector<arete> aretes_;
  const void* sommets_;
  const void* segments_;
  const void* triangles_;
  int nbSommets_, nbSegments_, nbTriangles_;
  double marge_ = 0.0;
  double y0_ = 0.0, pasInverse_ = 0.0;
  int nbBandes_ = 0;
  std::vector<int32_t> debuts_;   // band b holds contenu_[debuts_[b] .. debuts_[b + 1])
  std::vector<int32_t> contenu_;
};
