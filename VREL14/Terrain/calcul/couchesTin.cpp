// The layers of a terrain TIN copied or exchanged whole.
#include "Terrain/calcul/couchesTin.h"

#include <cstring>
#include <utility>

// Success is judged by the capacities reached after allocation: a layer short of its count plus
// 300 gives false. For example, 1000 source vertices ask for 1300 slots that grow by 500.
bool copierCouchesTin(const mntTriangles& source, mntTriangles& cible) {
  cible.mntSommets::allouer(source.nbSommets + 300, source.nbSommets / 2);
  cible.mntSegments::allouer(source.nbSegments + 300, source.nbSegments / 2);
  cible.mntTriangles::allouer(source.nbTriangles + 300, source.nbTriangles / 2);
  if (cible.capaciteSommets < source.nbSommets + 300 || cible.capaciteSegments < source.nbSegments + 300 ||
      cible.capaciteTriangles < source.nbTriangles + 300)
    return false;
  // Records are copied only when there are some, so an empty source copies nothing and the counts
  // below still become zero.
  if (source.nbSommets > 0)
    std::memcpy(cible.sommets, source.sommets, sizeof(sommetMnt) * static_cast<size_t>(source.nbSommets));
  if (source.nbSegments > 0)
    std::memcpy(cible.segments, source.segments, sizeof(segmentMnt) * static_cast<size_t>(source.nbSegments));
  if (source.nbTriangles > 0)
    std::memcpy(cible.triangles, source.triangles, sizeof(triangleMnt) * static_cast<size_t>(source.nbTriangles));
  cible.nbSommets = source.nbSommets;
  cible.nbSegments = source.nbSegments;
  cible.nbTriangles = source.nbTriangles;
  cible.nbLignesCaracteristiques = source.nbLignesCaracteristiques;
  cible.aEuDesSegments = source.aEuDesSegments;
  cible.xmin = source.xmin;
  cible.xmax = source.xmax;
  cible.ymin = source.ymin;
  cible.ymax = source.ymax;
  cible.zmin = source.zmin;
  cible.zmax = source.zmax;
  // The current triangle is left at -1 rather than copied, so the target starts its searches
  // afresh.
  cible.triangleCourant = -1;
  return true;
}

// Each array pointer moves together with its count, capacity and growth step, so each TIN keeps
// arrays that match its own counts. Nothing is allocated or freed.
void echangerCouchesTin(mntTriangles& a, mntTriangles& b) {
  std::swap(a.pasSommets, b.pasSommets);
  std::swap(a.capaciteSommets, b.capaciteSommets);
  std::swap(a.nbSommets, b.nbSommets);
  std::swap(a.sommets, b.sommets);
  std::swap(a.xmin, b.xmin);
  std::swap(a.xmax, b.xmax);
  std::swap(a.ymin, b.ymin);
  std::swap(a.ymax, b.ymax);
  std::swap(a.zmin, b.zmin);
  std::swap(a.zmax, b.zmax);
  std::swap(a.pasSegments, b.pasSegments);
  std::swap(a.capaciteSegments, b.capaciteSegments);
  std::swap(a.nbSegments, b.nbSegments);
  std::swap(a.nbLignesCaracteristiques, b.nbLignesCaracteristiques);
  std::swap(a.segments, b.segments);
  std::swap(a.aEuDesSegments, b.aEuDesSegments);
  std::swap(a.pasTriangles, b.pasTriangles);
  std::swap(a.capaciteTriangles, b.capaciteTriangles);
  std::swap(a.nbTriangles, b.nbTriangles);
  std::swap(a.triangleCourant, b.triangleCourant);
  std::swap(a.triangles, b.triangles);
}
