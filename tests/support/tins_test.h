// TINs for the terrain tests, header-only so that each test program takes what it links: the
// record arrays as bytes, a fault planted in an edge record, and a platform model of separate
// rectangles.
#pragma once

#include <array>
#include <cstring>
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

// The TIN's records changed by `abimer` on copies, as a damaged file would give them (the
// kernel's own edits refuse such faults), then loaded again through the readers' way in, the
// counts kept. What the load said: a record naming no record is refused (the TIN then holds
// none), a link that does not agree is loaded, for `verifier` to find.
template <class Abimer>
mntTriangles::chargement abimerEnregistrements(mntTriangles& m, Abimer abimer) {
  std::vector<sommetMnt> sommets(m.sommets().begin(), m.sommets().end());
  std::vector<segmentMnt> segments(m.segments().begin(), m.segments().end());
  std::vector<triangleMnt> triangles(m.triangles().begin(), m.triangles().end());
  abimer(std::span<sommetMnt>(sommets), std::span<segmentMnt>(segments), std::span<triangleMnt>(triangles));
  const void* sources[3] = {sommets.data(), segments.data(), triangles.data()};
  int couche = 0;
  return m.chargerEnregistrements(m.nbSommets(), m.nbSegments(), m.nbTriangles(), [&](void* vers, size_t n) {
    if (n > 0) std::memcpy(vers, sources[couche], n);
    ++couche;
    return true;
  });
}

// Edge e's record changed by `abimer` (abimerEnregistrements).
template <class Abimer>
mntTriangles::chargement abimerSegment(mntTriangles& m, int e, Abimer abimer) {
  return abimerEnregistrements(m, [&](std::span<sommetMnt>, std::span<segmentMnt> segments, std::span<triangleMnt>) {
    abimer(segments[static_cast<size_t>(e)]);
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
    const int a = m->ajouterSommet(r[0], r[1], z), b = m->ajouterSommet(r[0] + r[2], r[1], z);
    const int c = m->ajouterSommet(r[0] + r[2], r[1] + r[3], z), d = m->ajouterSommet(r[0], r[1] + r[3], z);
    m->creerTriangle(a, b, c);
    m->creerTriangle(a, c, d);
  }
  return m;
}
