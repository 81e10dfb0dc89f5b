// triangulateurPolygone: a simple closed polygon cut into triangles by ear clipping in the XY
// plane (each vertex's z carried along), handed back as index triples, as points or as a TIN.
// The computation needs no drawing; the terrain model, the 3D polyline and the 2D outline made
// from it are built by triangulateurPolygoneDessin.h, on the plug-in's side.
//
// The ring. The vertices kept (consecutive points within 1e-6 in XY count once, a last point
// within 1e-6 of the first is the closing point and is dropped) are linked in a ring by
// `suivant` and `precedent`. An ear is a ring vertex i whose corner (precedent(i), i,
// suivant(i)) turns the polygon's way and holds no other ring vertex, border included:
//
//        p = precedent(i)
//         \          clipping i records {i, p, n} and links p to n
//          i ---- n = suivant(i)
#pragma once

#include <cstdint>
#include <memory>

#include "ge/gearrays.h"
#include "ge/gepnt3d.h"
#include "suiviCalcul.h"

class triangulateurMnt;

// XY distance under which two consecutive points are one vertex.
constexpr double kToleranceSommetsPolygone = 1e-6;

// The turning sense of a, b, c (exact sign): -1 counter-clockwise, +1 clockwise, 0 exactly
// collinear.
int orientationTriangle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c);
// The turning sense of a polygon read at its pivot (the point of smallest x, then smallest y,
// the first such in array order) with its neighbours in the array: -1 counter-clockwise, +1
// clockwise, 0 with fewer than three points or a flat corner there.
int orientationPolygone(const AcGePoint3dArray& points);

class triangulateurPolygone {
 public:
  // A record of one triangle: the ear vertex and its two neighbours when it was clipped.
  struct triangleIndices {
    int32_t oreille;
    int32_t precedent;
    int32_t suivant;
  };

  // `messages` receives the alert of a failed clipping; it must outlive the object.
  explicit triangulateurPolygone(messagesCalcul& messages = aucunMessage()) : messages_(&messages) {}
  virtual ~triangulateurPolygone();
  triangulateurPolygone(const triangulateurPolygone&) = delete;
  triangulateurPolygone& operator=(const triangulateurPolygone&) = delete;

  // Index arrays for n vertices. Below capacity: everything is freed and the capacity becomes
  // n + 10 (false, everything freed and no vertex kept, when memory is refused). Otherwise the
  // arrays are kept. In both cases the vertices and triangles are emptied.
  bool reserver(int n);
  // Frees the index arrays and the vertices; capacity and counts 0.
  void liberer();
  // Appends p unless it lies within 1e-6 of the last vertex; the index of the new vertex, or the
  // unchanged vertex count when p was skipped.
  int ajouterSommet(const AcGePoint3d& p);

  // Triangulates a point array (see the file comment for the ring); false with no triangle
  // when fewer than three vertices remain, when the ring's signed area cannot tell its sense,
  // when memory is refused or when clipping fails.
  bool triangulerPoints(const AcGePoint3dArray& points);
  // Triangulates the vertices added with `ajouterSommet` (the index arrays grow to them when
  // needed). A ring of exactly three vertices is its one triangle, even when flat. False with
  // no triangle when fewer than three vertices remain or clipping fails.
  bool trianguler();

  int nombreTriangles() const { return nbTriangles_; }
  // The turning sense of the last ring triangulated (-1 counter-clockwise, +1 clockwise, 0
  // undecided).
  int orientation() const { return orientation_; }
  // The number of ring vertices (the closing point excluded).
  int nombreSommetsAnneau() const { return nbSommetsAnneau_; }
  const AcGePoint3dArray& sommets() const { return sommets_; }
  // The input indices of triangle i's corners (ear vertex, previous, next); false when i is not
  // a triangle.
  bool indicesTriangle(int i, int* a, int* b, int* c) const;
  // The corner points of triangle i (ear vertex, previous, next); false when i is not a
  // triangle.
  bool pointsTriangle(int i, AcGePoint3d& pa, AcGePoint3d& pb, AcGePoint3d& pc) const;

  // Fills `tin` (emptied, its arrays sized for the ring as a terrain model sizes them) with the
  // ring vertices and the triangles, its inner edges then made Delaunay; false without triangles
  // or when memory is refused.
  bool construireTin(triangulateurMnt& tin) const;

 private:
  // Index arrays for at least n vertices, the vertices kept; false when memory is refused.
  bool assurerCapacite(int n);
  void libererIndices();
  // Links the ring over the first nbSommetsAnneau_ vertices, then clips the ears.
  bool lierEtDecouper();
  bool estOreille(int i) const;
  void couperOreille(int i);
  // The turning sense of the ring from its signed area; 0 when that area is lost in rounding.
  int orientationAnneau() const;

  messagesCalcul* messages_;
  int orientation_ = 0;
  int nbTriangles_ = 0;
  int nbSommetsAnneau_ = 0;
  int capacite_ = 0;
  AcGePoint3dArray sommets_;
  std::unique_ptr<int32_t[]> suivant_;
  std::unique_ptr<int32_t[]> precedent_;
  std::unique_ptr<triangleIndices[]> triangles_;  // capacite_ + 2 records
  std::unique_ptr<int32_t[]> source_;
};
