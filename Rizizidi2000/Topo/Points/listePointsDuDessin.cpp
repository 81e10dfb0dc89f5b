// A point table: lookups by name and place, numbering, duplicates, removal and its record nodes.
#include "listePointsDuDessin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "CResbuf.h"
#include "Topo/Outils/attributsTopo.h"
#include "db/dbmain.h"
#include "Topo/Points/calcul/nomPoint.h"

namespace {

// Two points closer than this horizontally stand at the same place.
constexpr double kToleranceDoublon = 1e-8;
// getAt finds a point within this distance in X and in Y.
constexpr double kToleranceGetAt = 1e-6;

// Names that stand for "no number yet": empty, a star, dots, a star between spaces.
bool sansNumero(const char* name) {
  CString reste(name);
  reste.Trim(" *.");
  return reste.IsEmpty();
}

// Positions of `pts` in the order: X ascending, points whose X lie within the tolerance of the
// first of their run taken as one X; then Y the same way; then code. Grouping runs from an
// anchor keeps the order transitive, which comparing pairs within the tolerance is not.
std::vector<int> ordreDesPlaces(const CArray<pointDuDessin, pointDuDessin&>& pts) {
  const int n = pts.GetSize();
  std::vector<int> ordre(n);
  std::iota(ordre.begin(), ordre.end(), 0);
  std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return pts[a].X < pts[b].X; });
  std::vector<int> groupeX(n);
  for (int k = 0, ancre = 0; k < n; ++k) {
    if (pts[ordre[k]].X - pts[ordre[ancre]].X > kToleranceDoublon) ancre = k;
    groupeX[ordre[k]] = ancre;
  }
  std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
    if (groupeX[a] != groupeX[b]) return groupeX[a] < groupeX[b];
    return pts[a].Y < pts[b].Y;
  });
  std::vector<int> groupeY(n);
  for (int k = 0, ancre = 0; k < n; ++k) {
    const bool autreX = groupeX[ordre[k]] != groupeX[ordre[ancre]];
    if (autreX || pts[ordre[k]].Y - pts[ordre[ancre]].Y > kToleranceDoublon) ancre = k;
    groupeY[ordre[k]] = ancre;
  }
  std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
    if (groupeY[a] != groupeY[b]) return groupeY[a] < groupeY[b];
    return pts[a].code < pts[b].code;
  });
  return ordre;
}

// The index entered again from the array, in table order.
void reconstruireIndex(listePointsDuDessin& table) {
  table.indexNoms.RemoveAll();
  for (int i = 0; i < table.points.GetSize(); ++i) {
    table.indexNoms.SetAt(cleNomPoint(table.points[i].name, /*tabulations=*/true), i);
  }
}

}  // namespace

listePointsDuDessin::listePointsDuDessin() { indexNoms.InitHashTable(kSeauxIndexNoms); }

listePointsDuDessin::~listePointsDuDessin() = default;

int listePointsDuDessin::nbPoint() { return points.GetSize(); }

int listePointsDuDessin::existPoint(const char* name, int& index) {
  int position = -1;
  if (indexNoms.Lookup(cleNomPoint(name, /*tabulations=*/false), position) && position >= 0 &&
      position < points.GetSize()) {
    index = position;
    return 1;
  }
  index = -1;
  return 0;
}

int listePointsDuDessin::getAt(double x, double y, pointDuDessin& out) {
  for (pointDuDessin& p : points) {
    if (std::fabs(p.X - x) < kToleranceGetAt && std::fabs(p.Y - y) < kToleranceGetAt) {
      out = p;
      return 1;
    }
  }
  return 0;
}

int listePointsDuDessin::getMaxNum() {
  int maximum = 0;
  for (pointDuDessin& p : points) maximum = std::max(maximum, std::atoi(p.name));
  return maximum;
}

int listePointsDuDessin::nombreAyantCode(int code) {
  return static_cast<int>(std::count_if(points.begin(), points.end(), [code](const pointDuDessin& p) { return p.code == code; }));
}

void listePointsDuDessin::fusionnerAvec(listePointsDuDessin& other) {
  // Counted first: merging a table with itself appends each of its points once.
  const int n = other.nbPoint();
  for (int i = 0; i < n; ++i) {
    pointDuDessin p = other.points[i];
    Ajouter(p);
  }
}

void listePointsDuDessin::Ajouter(pointDuDessin& p) {
  const int position = points.Add(p);
  indexNoms.SetAt(cleNomPoint(p.name, /*tabulations=*/false), position);
}

void listePointsDuDessin::CreerPoint(AcGePoint3d& p, int code) {
  if (p.z == 0.0) return;
  pointDuDessin point;
  point.setParams("*", p, code);
  Ajouter(point);
}

void listePointsDuDessin::renumeroter(bool tout) {
  CString nom;
  if (tout) {
    for (int i = 0; i < points.GetSize(); ++i) {
      nom.Format("%d", i + 1);
      pointDuDessin& p = points[i];
      p.setNomPoint(nom);
      // The point's block shows the new number at once.
      if (p.block.isValid()) modifierAttributParId(p.block, "NUMPT", nom);
    }
  } else {
    int numero = getMaxNum();
    for (pointDuDessin& p : points) {
      if (!sansNumero(p.name)) continue;
      nom.Format("%d", ++numero);
      p.setNomPoint(nom);
    }
  }
  reconstruireIndex(*this);
}

void listePointsDuDessin::delDups() {
  const int n = points.GetSize();
  if (n == 0) return;
  const std::vector<int> ordre = ordreDesPlaces(points);
  std::vector<char> doublon(n, 0);
  bool trouve = false;
  for (int i = 0; i < n; ++i) {
    if (doublon[i]) continue;
    pointDuDessin& garde = points[ordre[i]];
    for (int j = i + 1; j < n && garde.distanceTo(points[ordre[j]]) < kToleranceDoublon; ++j) {
      doublon[j] = 1;
      trouve = true;
    }
  }
  if (!trouve) return;
  CArray<pointDuDessin, pointDuDessin&> restants;
  for (int k = 0; k < n; ++k) {
    if (!doublon[k]) restants.Add(points[ordre[k]]);
  }
  points.Copy(restants);
  reconstruireIndex(*this);
}

void listePointsDuDessin::supprimerPoint(const char* name) {
  int i = -1;
  if (!existPoint(name, i)) return;
  AcDbEntity* bloc = nullptr;
  if (acdbOpenObject(bloc, AcDbObjectId(points[i].block), AcDb::kForWrite) == Acad::eOk) {
    bloc->erase();
    bloc->close();
  }
  // The key of the removed name goes first: when the last point carries the same key, its
  // entry written below must survive.
  const CString cle = cleNomPoint(name, /*tabulations=*/true);
  indexNoms.RemoveKey(cle);
  const int dernier = points.GetSize() - 1;
  if (i != dernier) {
    points[i] = points[dernier];
    indexNoms.SetAt(cleNomPoint(points[i].name, /*tabulations=*/true), i);
  }
  points.RemoveAt(dernier);
  // Another point of the same name stays findable.
  int position = -1;
  if (indexNoms.Lookup(cle, position)) return;
  for (int k = points.GetSize() - 1; k >= 0; --k) {
    if (cleNomPoint(points[k].name, /*tabulations=*/true) == cle) {
      indexNoms.SetAt(cle, k);
      return;
    }
  }
}

int listePointsDuDessin::saveToXRecord(CResbuf& chain) {
  if (!chain.addString(nomTable) || !chain.addInt(nbPoint())) return 0;
  for (pointDuDessin& p : points) {
    if (!p.saveToXRecord(chain)) return 0;
  }
  return 1;
}

int listePointsDuDessin::ReadFromXRecord(CResbuf& chain) {
  int nombre = 0;
  if (!chain.getString(nomTable) || !chain.getInt(&nombre) || nombre < 0) return 0;
  // Each point consumes nodes of the chain: a count larger than the chain stops at its end.
  pointDuDessin lu;
  for (int k = 0; k < nombre; ++k) {
    if (!lu.readFromXRecord(chain)) return 0;
    Ajouter(lu);
  }
  return 1;
}
