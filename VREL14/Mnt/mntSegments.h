// The edge layer of the terrain TIN: packed 18-byte edge records (two vertices, the triangle
// on each side).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "mntSommets.h"

#pragma pack(push, 1)
struct segmentMnt {
  int32_t p1;        // lower vertex index
  int32_t p2;        // higher vertex index
  int32_t tri1;      // first triangle on a side, -1 = none
  int32_t tri2;      // second triangle, -1 = none (a border edge)
  uint8_t creation;  // 1 when made
  uint8_t marque;    // non-zero on a characteristic line or a contour being filled
};
#pragma pack(pop)
static_assert(sizeof(segmentMnt) == 18, "segmentMnt is an 18-byte file record");

// Edges name their vertices by index; the layer does not see the vertices themselves (the TIN,
// `mntTriangles`, owns both layers).
class mntSegments {
 public:
  mntSegments();
  ~mntSegments();
  mntSegments(const mntSegments&) = delete;
  mntSegments& operator=(const mntSegments&) = delete;

  // Frees the edge array and allocates n records; capacity n (0 on failure), count 0.
  void allouer(int n, int pas);
  void libererTableau();
  // Takes an array of n edges made elsewhere (allocated as the layer's own arrays are) in place
  // of the layer's; the array is the layer's afterwards.
  void adopter(segmentMnt* tableau, int n, int pas);
  // Makes the layer a copy of `source`'s records, count, characteristic-line count and whether
  // it had edges, with room for `place` more records, growing by half the count; false when
  // memory is short (the layer then holds none).
  bool copier(const mntSegments& source, int place);
  // Sets the count to n within the array's room, for a reader filling the records in place
  // (`segments()` afterwards); false, the layer unchanged, when n is negative or beyond the room.
  bool redimensionner(int n) {
    if (n < 0 || n > capaciteSegments_) return false;
    nbSegments_ = n;
    return true;
  }
  // Keeps the first n edges (n at most the count; the array stays).
  void tronquer(int n) { nbSegments_ = n < nbSegments_ ? (n > 0 ? n : 0) : nbSegments_; }
  // The edge joining a and b in either order, searched from the last edge down; -1 when none.
  int chercherSegment(int a, int b) const;
  // Appends the edge (min(a, b), max(a, b), tri1, tri2); its index, or -1 when the array
  // cannot grow ("\nMemoire insuffisante !"). A step of 0 still grows the array.
  int ajouterSegment(int a, int b, int tri1, int tri2);
  // Whether e is a border edge: an edge of the layer with a triangle on its first side and none
  // on its second. False for an index out of range and for an edge left without triangles.
  bool estBord(int e) const {
    return e >= 0 && e < nbSegments_ && segments_[e].tri1 >= 0 && segments_[e].tri2 < 0;
  }

  // The records -------------------------------------------------------------------------
  int nbSegments() const { return nbSegments_; }
  int capaciteSegments() const { return capaciteSegments_; }
  int pasSegments() const { return pasSegments_; }
  // Edge e (0 <= e < nbSegments).
  const segmentMnt& segment(int e) const { return segments_[e]; }
  segmentMnt& segment(int e) { return segments_[e]; }
  // The nbSegments records.
  std::span<const segmentMnt> segments() const { return {segments_, static_cast<size_t>(nbSegments_)}; }
  std::span<segmentMnt> segments() { return {segments_, static_cast<size_t>(nbSegments_)}; }
  // The count of characteristic lines (stored with the edges).
  int nbLignesCaracteristiques() const { return nbLignesCaracteristiques_; }
  void definirLignesCaracteristiques(int n) { nbLignesCaracteristiques_ = n; }
  // Whether the edge array has held edges since it was last allocated or freed: a network
  // whose edges were all deleted afterwards has lost its vertices too, while a layer of
  // vertices never triangulated keeps them (see `mntTriangles::purgerSommets`).
  bool aEuDesSegments() const { return aEuDesSegments_; }
  void definirAEuDesSegments(bool oui) { aEuDesSegments_ = oui; }

  // Where the layer reports; never null (the silent environment by default).
  environnementMnt& environnement() const { return *environnement_; }
  void definirEnvironnement(environnementMnt* environnement) { environnement_ = environnement; }

  // Exchanges the records, counts, capacities, steps and characteristic-line counts of two
  // layers (not their environments).
  void echanger(mntSegments& autre);

  // Storage of the layer; the loaders refuse an edge naming a vertex at or beyond
  // `nbSommets` (the vertex layer read before).
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd, int nbSommets);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb, int nbSommets);

 private:
  int pasSegments_ = 25;
  int capaciteSegments_ = 0;
  int nbSegments_ = 0;
  int nbLignesCaracteristiques_ = 0;
  segmentMnt* segments_ = nullptr;
  bool aEuDesSegments_ = false;
  environnementMnt* environnement_ = &environnementMntMuet();
};
