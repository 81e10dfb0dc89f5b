// The vertex layer of the terrain TIN: packed 26-byte vertex records grown by a step, with
// their bounding box, the point-file loader and the layer's storage sections.
#pragma once

#include "sommetMnt.h"

class CResbuf;

// XY distance under which a point and a vertex are the same vertex for `chercherSommet`.
constexpr double toleranceSommet = 1e-6;
// The geometric tolerance of the terrain model: XY coincidence, on-edge distance, areas.
constexpr double toleranceMnt = 1e-8;

// Largest number of records a layer accepts from a file or a drawing record; larger counts
// are refused as damaged data before anything is allocated.
constexpr int kMaxEnregistrementsMnt = 50'000'000;

class mntSommets {
 public:
  mntSommets();
  virtual ~mntSommets();
  mntSommets(const mntSommets&) = delete;
  mntSommets& operator=(const mntSommets&) = delete;

  // Frees the array and allocates n records; capacity n (0 when the allocation failed),
  // count 0, the growth step set, the box emptied.
  void allouer(int n, int pas);
  // Frees the array; capacity and count 0; the step is kept.
  void libererTableau();
  // Appends (x, y, z) and returns its index, or -1 when the array cannot grow (the layer is
  // unchanged and "\nEchec: memoire insuffisante !" is reported). With `sansLimites` the box is
  // not widened (`recalculerLimites` brings it up to date). A step of 0 still grows the array.
  int ajouterSommet(double x, double y, double z, int sansLimites);
  // The same for a point of three doubles.
  int ajouterSommet3d(const double* p, int sansLimites);
  // The first vertex, in index order, within `toleranceSommet` of p in XY; -1 when none.
  int chercherSommet(const double* p) const;
  // The vertex nearest to p in XY (the first on equal distances); -1 when there is none.
  int sommetLePlusProche(const double* p) const;
  // Recomputes the box from every vertex (an empty layer gets the empty box).
  void recalculerLimites();
  // Whether the XY segments a-b and c-d cross; 0 at once when the pairs share a vertex.
  int segmentsSeCroisent(int a, int b, int c, int d) const;
  // The angle at vertex b between the directions to a and c, in [0, pi].
  double angleEnSommet(int a, int b, int c) const;
  static double angleEnPoint(const double* sommet, const double* p1, const double* p2);
  // -1, 0 or 1 ordering two vertices by x, then y.
  int comparerSommets(int a, int b) const;
  // Appends the points of a text file ("x y z" per line, after `colonnesIgnorees` tokens
  // separated by blanks, tabs, commas, semicolons or double quotes). A line is read whole
  // whatever its length; a line with too few tokens or a token that is not a number is
  // skipped; a line whose coordinates include an infinite or not-a-number value is skipped with
  // a message giving its number. Returns the vertex count afterwards; an unreadable file adds
  // nothing.
  int chargerFichierPoints(const char* chemin, int colonnesIgnorees);

  // The vertex's x, y, z copied into an aligned array (the records are packed).
  void coord(int i, double out[3]) const {
    out[0] = sommets[i].x;
    out[1] = sommets[i].y;
    out[2] = sommets[i].z;
  }

  // Storage of the layer (tagged binary file and resbuf chain); 1, or 0 at the first failed
  // write or read. A damaged section (negative or oversized count, short data) is refused.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

  int pasSommets;
  int capaciteSommets;
  int nbSommets;
  sommetMnt* sommets;
  double xmin, xmax, ymin, ymax, zmin, zmax;

 protected:
  void viderLimites();
  // Makes room for one more record; false when the array cannot grow.
  bool agrandirSommets();
};
