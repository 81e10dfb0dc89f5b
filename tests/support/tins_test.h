// TINs for the terrain tests, header-only so that each test program takes what it links: the
// record arrays as bytes, a fault planted in an edge record, and a platform model of separate
// rectangles.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "Analyse/Plateforme/calcul/plateforme.h"
#include "mntTriangles.h"

// The three record arrays as bytes, to compare two TINs exactly.
inline std::string octetsTin(const mntTriangles& m) {
  std::string s;
  s.append(reinterpret_cast<const char*>(m.sommets().data()), sizeof(sommetMnt) * static_cast<size_t>(m.nbSommets()));
  s.append(reinterpret_cast<const char*>(m.segments().data()), sizeof(segmentMnt) * static_cast<size_t>(m.nbSegments()));
  s.append(reinterpret_cast<const char*>(m.triangles().data()), sizeof(triangleMnt) * static_cast<size_t>(m.nbTriangles()));
  return s;
}

// Edge e's record changed in place by `abimer`, as a damaged file would give it (the kernel's
// own edits refuse such faults): through the readers' way in, the counts kept.
template <class Abimer>
void abimerSegment(mntTriangles& m, int e, Abimer abimer) {
  m.remplirEnregistrements(m.nbSommets(), m.nbSegments(), m.nbTriangles(),
                           [&](std::span<sommetMnt>, std::span<segmentMnt> segments, std::span<triangleMnt>) {
                             abimer(segments[static_cast<size_t>(e)]);
                             return true;
                           });
}

// A model (owned by the caller) of rectangles {x, y, width, height} at height z, two triangles
// each, sharing nothing: the pieces of a platform chosen in the drawing.
inline tinPlateforme* rectangles(const std::vector<std::array<double, 4>>& liste, double z) {
  auto* m = new tinPlateforme;
  const int n = 4 * static_cast<int>(liste.size());
  m->allouerSommets(n, n);
  m->allouerSegments(3 * n + 50, 3 * n + 50);
  m->allouerTriangles(2 * n + 50, 2 * n + 50);
  for (const auto& r : liste) {
    const int a = m->ajouterSommet(r[0], r[1], z, 0), b = m->ajouterSommet(r[0] + r[2], r[1], z, 0);
    const int c = m->ajouterSommet(r[0] + r[2], r[1] + r[3], z, 0), d = m->ajouterSommet(r[0], r[1] + r[3], z, 0);
    m->creerTriangle(a, b, c);
    m->creerTriangle(a, c, d);
  }
  return m;
}
