// The vertex layer of the terrain TIN: packed 26-byte vertex records grown by a step, with
// their bounding box and the layer's storage sections. The TIN (`mntTriangles`) owns one.
#pragma once

#include <cstddef>
#include <span>

#include "mntRapport.h"
#include "sommetMnt.h"

class CResbuf;

// XY distance under which a point and a vertex are the same vertex for `chercherSommet`.
constexpr double toleranceSommet = 1e-6;
// The geometric tolerance of the terrain model: XY coincidence, on-edge distance, areas.
constexpr double toleranceMnt = 1e-8;

// Largest magnitude of a vertex coordinate the model works with: far beyond any survey, and low
// enough that the exact tests (products of four coordinate differences) and every interpolation
// stay finite. Beyond it a triangulation is refused and a stored vertex is damaged data.
constexpr double kCoordonneeMaxMnt = 1e15;
// Whether x, y and z are finite and within kCoordonneeMaxMnt.
bool coordonneesAdmises(double x, double y, double z);

// Largest number of records a layer accepts from a file or a drawing record; larger counts
// are refused as damaged data before anything is allocated.
constexpr int kMaxEnregistrementsMnt = 50'000'000;

// The bounding box of a vertex layer.
struct limitesMnt {
  double xmin, xmax, ymin, ymax, zmin, zmax;
};

class mntSommets {
 public:
  mntSommets();
  ~mntSommets();
  mntSommets(const mntSommets&) = delete;
  mntSommets& operator=(const mntSommets&) = delete;

  // Frees the array and allocates n records; capacity n (0 when the allocation failed),
  // count 0, the growth step set, the box emptied.
  void allouer(int n, int pas);
  // Frees the array; capacity and count 0; the step is kept.
  void libererTableau();
  // Appends (x, y, z), the box widened, and returns its index, or -1 when the array cannot grow
  // (the layer is unchanged and "\nEchec: memoire insuffisante !" is reported). A step of 0 still
  // grows the array.
  int ajouterSommet(double x, double y, double z);
  // The same for a point of three doubles.
  int ajouterSommet3d(const double* p);
  // Room for n records in all without growing again; false, the layer unchanged and nothing
  // reported, when the array cannot grow to it.
  bool reserver(int n);
  // Appends n points of three doubles each (x, y, z), widening the box as `ajouterSommet` does;
  // false, the layer unchanged and nothing reported, when the array cannot hold them.
  bool ajouterSommets(const double* xyz, int n);
  // The same for the points of several arrays in their order, the arrays copied on the
  // computation's threads (the records and the box as one array after the other gives them).
  bool ajouterSommets(std::span<const std::span<const double>> morceaux);
  // Makes the layer a copy of `source`'s records, count and box with room for `place` more
  // records, growing by half the count; false when memory is short (the layer then holds none).
  bool copier(const mntSommets& source, int place);
  // Sets the count to n within the array's room, for a reader filling the records in place
  // (`sommets()` afterwards); false, the layer unchanged, when n is negative or beyond the room.
  bool redimensionner(int n) {
    if (n < 0 || n > capaciteSommets_) return false;
    nbSommets_ = n;
    return true;
  }
  // Keeps the first n vertices (n at most the count; the array and the box stay).
  void tronquer(int n) { nbSommets_ = n < nbSommets_ ? (n > 0 ? n : 0) : nbSommets_; }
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

  // The records -------------------------------------------------------------------------
  int nbSommets() const { return nbSommets_; }
  int capaciteSommets() const { return capaciteSommets_; }
  int pasSommets() const { return pasSommets_; }
  // Vertex i (0 <= i < nbSommets).
  const sommetMnt& sommet(int i) const { return sommets_[i]; }
  sommetMnt& sommet(int i) { return sommets_[i]; }
  // The nbSommets records.
  std::span<const sommetMnt> sommets() const { return {sommets_, static_cast<size_t>(nbSommets_)}; }
  std::span<sommetMnt> sommets() { return {sommets_, static_cast<size_t>(nbSommets_)}; }
  // The vertex's x, y, z copied into an aligned array (the records are packed).
  void coord(int i, double out[3]) const {
    out[0] = sommets_[i].x;
    out[1] = sommets_[i].y;
    out[2] = sommets_[i].z;
  }
  // The bounding box (emptied to +1e36 / -1e36).
  const limitesMnt& limites() const { return limites_; }
  void definirLimites(const limitesMnt& limites) { limites_ = limites; }
  double xmin() const { return limites_.xmin; }
  double xmax() const { return limites_.xmax; }
  double ymin() const { return limites_.ymin; }
  double ymax() const { return limites_.ymax; }
  double zmin() const { return limites_.zmin; }
  double zmax() const { return limites_.zmax; }

  // Where the layer reports; never null (the silent environment by default).
  environnementMnt& environnement() const { return *environnement_; }
  void definirEnvironnement(environnementMnt* environnement) { environnement_ = environnement; }

  // Exchanges the records, counts, capacities, steps and boxes of two layers (not their
  // environments).
  void echanger(mntSommets& autre);

  // Storage of the layer (tagged binary file and resbuf chain); 1, or 0 at the first failed
  // write or read. A damaged section (negative or oversized count, short data) is refused.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

 private:
  void viderLimites();
  // Makes room for one more record; false when the array cannot grow.
  bool agrandirSommets();

  int pasSommets_ = 10;
  int capaciteSommets_ = 0;
  int nbSommets_ = 0;
  sommetMnt* sommets_ = nullptr;
  limitesMnt limites_{};
  environnementMnt* environnement_ = &environnementMntMuet();
};
