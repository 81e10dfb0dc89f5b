// The triangles of a TIN and a list of levels written for matplotlib's tricontour
// (longueurs_tricontour.py, and the benchmark's timing script): little-endian int64 counts of
// points, triangles and levels, then x, y, z per point (float64), three point indexes per
// triangle (int32) and the levels (float64).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "mntTriangles.h"

inline bool exporterTriangles(const mntTriangles& tin, const std::vector<double>& niveaux, const std::string& chemin) {
  std::ofstream out(chemin, std::ios::binary);
  const int64_t comptes[3] = {tin.nbSommets(), tin.nbTriangles(), static_cast<int64_t>(niveaux.size())};
  out.write(reinterpret_cast<const char*>(comptes), sizeof comptes);
  for (int i = 0; i < tin.nbSommets(); ++i) {
    const double p[3] = {tin.sommet(i).x, tin.sommet(i).y, tin.sommet(i).z};
    out.write(reinterpret_cast<const char*>(p), sizeof p);
  }
  for (int t = 0; t < tin.nbTriangles(); ++t) {
    int32_t s[3];
    tin.sommetsTriangle(t, s);
    out.write(reinterpret_cast<const char*>(s), sizeof s);
  }
  out.write(reinterpret_cast<const char*>(niveaux.data()), static_cast<std::streamsize>(sizeof(double) * niveaux.size()));
  return static_cast<bool>(out);
}
