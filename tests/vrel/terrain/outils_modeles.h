// Helpers of the terrain tests that need no drawing: a folder of the test's own (current while it
// lives), small models built from points, and file descriptors on the folder's files.
#pragma once

#include <string>
#include <vector>

#include "Terrain/calcul/modeleTerrain.h"
#include "dossier_temporaire.h"

// A fresh folder, current for the object's lifetime, removed afterwards.
class DossierTest {
 public:
  DossierTest();
  ~DossierTest();
  DossierTest(const DossierTest&) = delete;
  DossierTest& operator=(const DossierTest&) = delete;
  const std::string& chemin() const { return dossier_.chemin(); }
  std::string lire(const std::string& nom) const;
  void ecrire(const std::string& nom, const std::string& octets) const;
  bool existe(const std::string& nom) const;
  // The names of the files the folder holds.
  std::vector<std::string> fichiers() const;

 private:
  zr::test::DossierTemporaire dossier_{"zrvrel"};
  std::string ancien_;
};

struct PointTest {
  double x, y, z;
};

// A model whose vertices are the points, triangulated.
void trianguler(modeleTerrain& m, const std::vector<PointTest>& points);
// A k x k grid of spacing 10 with z = x / 10 + y / 100 (no four points cocircular off the grid
// lines: the triangulation is fixed), triangulated.
void grille(modeleTerrain& m, int k);
// A 6 x 6 grid (25 cells of 10 m, two triangles each) whose two triangles of the middle cell
// (x and y in 20..30, sheared) are deleted, or hidden with `cacher`: a hole of one cell, 4 edges
// around.
void grilleTrouee(modeleTerrain& m, bool cacher);

// A cut point copied out of its packed record (the test macros take their arguments by reference).
struct Coupe {
  double x, y, z;
  int tag;
};
// The n cut points from p.
inline std::vector<Coupe> aligner(const pointCoupe* p, int n) {
  std::vector<Coupe> v;
  for (int i = 0; i < n; ++i) v.push_back({p[i].x, p[i].y, p[i].z, p[i].tag});
  return v;
}

// A file descriptor on a new file of the folder opened for reading and writing.
int ouvrirFichier(const std::string& nom);
// Rewinds a descriptor.
void rembobiner(int fd);
