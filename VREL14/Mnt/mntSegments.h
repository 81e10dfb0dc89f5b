// The edge layer of the terrain TIN: packed 18-byte edge records (two vertices, the triangle
// on each side) over the vertex layer.
#pragma once

#include <cstdint>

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

class mntSegments : public mntSommets {
 public:
  mntSegments();
  ~mntSegments() override;

  // Frees the edge array and allocates n records; capacity n (0 on failure), count 0.
  void allouer(int n, int pas);
  void libererTableau();
  // The edge joining a and b in either order, searched from the last edge down; -1 when none.
  int chercherSegment(int a, int b) const;
  // Appends the edge (min(a, b), max(a, b), tri1, tri2); its index, or -1 when the array
  // cannot grow ("\nMemoire insuffisante !"). A step of 0 still grows the array.
  int ajouterSegment(int a, int b, int tri1, int tri2);
  // The edge nearest in XY to p among those onto whose span p projects; -1 when none.
  int segmentLePlusProche(const double* p) const;
  // Whether z lies between the altitudes of the edge's ends, both included.
  int traverseNiveau(int e, double z) const;
  // Draws edge e as a transient vector in the colour of its state: marked 4 on the border and
  // 3 inside, unmarked 1 on the border and 253 inside, 0 for an edge without triangle. False
  // when the screen can show no more.
  bool dessinerSegment(int e) const;
  // Draws every edge: colour 1 on the border, 2 inside.
  void dessinerTousSegments() const;
  // 1 when the XY segment from vertex a to vertex b crosses no edge.
  int segmentLibre(int a, int b) const;
  // Whether e is a border edge: an edge of the layer with a triangle on its first side and none
  // on its second. False for an index out of range and for an edge left without triangles.
  bool estBord(int e) const {
    return e >= 0 && e < nbSegments && segments[e].tri1 >= 0 && segments[e].tri2 < 0;
  }

  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

  int pasSegments;
  int capaciteSegments;
  int nbSegments;
  int nbLignesCaracteristiques;
  segmentMnt* segments;
  // Whether the edge array has held edges since it was last allocated or freed: a network
  // whose edges were all deleted afterwards has lost its vertices too, while a layer of
  // vertices never triangulated keeps them (see `mntTriangles::purgerSommets`).
  bool aEuDesSegments = false;
};
