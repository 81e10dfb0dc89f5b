/*
 * Implements the test helpers that need no drawing. DossierTest makes its temporary folder current
 * when built and returns to the former working directory when destroyed. Its reads, writes and
 * listings build their paths from the folder's path. The model helpers add the points as vertices
 * and triangulate, and ouvrirFichier and rembobiner wrap the compat descriptor calls.
 */
#include "outils_modeles.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "compat/io.h"

DossierTest::DossierTest() {
  // getcwd with a null buffer allocates the string, so it is copied into ancien_ and then freed.
  char* ici = getcwd(nullptr, 0);
  ancien_ = ici;
  std::free(ici);
  // A test that cannot make its folder current stops at once rather than writing its relative
  // names elsewhere.
  if (chdir(chemin().c_str()) != 0) std::abort();
}

DossierTest::~DossierTest() {
  if (chdir(ancien_.c_str()) != 0) {}
}

std::string DossierTest::lire(const std::string& nom) const {
  std::ifstream in(chemin() + "/" + nom, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void DossierTest::ecrire(const std::string& nom, const std::string& octets) const {
  std::ofstream(chemin() + "/" + nom, std::ios::binary) << octets;
}

bool DossierTest::existe(const std::string& nom) const { return std::ifstream(chemin() + "/" + nom).good(); }

std::vector<std::string> DossierTest::fichiers() const {
  std::vector<std::string> noms;
  if (DIR* d = opendir(chemin().c_str())) {
    // Skipping names that begin with a dot drops "." and "..", and any hidden file as well.
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') noms.emplace_back(e->d_name);
    closedir(d);
  }
  return noms;
}

void trianguler(modeleTerrain& m, const std::vector<PointTest>& points) {
  m.allouer(static_cast<int>(points.size()));
  for (const PointTest& p : points) m.modifierTin().ajouterSommet(p.x, p.y, p.z);
  m.modifierTin().trianguler();
}

void grille(modeleTerrain& m, int k) {
  std::vector<PointTest> points;
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) {
      // A slight shear keeps the grid's cells from being exact squares (no cocircular quads).
      const double x = 10.0 * i + 0.37 * j, y = 10.0 * j;
      points.push_back({x, y, x / 10 + y / 100});
    }
  trianguler(m, points);
}

void grilleTrouee(modeleTerrain& m, bool cacher) {
  grille(m, 6);
  for (int t = m.tin().nbTriangles() - 1; t >= 0; --t) {
    double c[3];
    m.tin().centreTriangle(t, c);
    // The middle cell's corners are i, j = 2..3. With the shear, its x runs from 20 + 0.74 = 20.74
    // at y = 20 to 30 + 1.11 = 31.11 at y = 30, and both of its centroids lie inside these bounds.
    if (c[1] > 20 && c[1] < 30 && c[0] > 20 + 0.37 * 2 && c[0] < 30 + 0.37 * 3) {
      if (cacher)
        m.modifierTin().definirVisibilite(t, false);
      else
        m.modifierTin().supprimerTriangle(t);
    }
  }
}

int ouvrirFichier(const std::string& nom) { return _open(nom.c_str(), _O_RDWR | _O_CREAT | _O_TRUNC | _O_BINARY); }

// Moves the descriptor back to offset 0 so that what was written can be read from the start.
void rembobiner(int fd) { _lseek(fd, 0, SEEK_SET); }
