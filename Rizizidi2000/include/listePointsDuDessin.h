// listePointsDuDessin: a table of surveyed points in table order, with an index of their names.
#pragma once

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "pointDuDessin.h"
#include "rizizidiExport.h"

class CResbuf;

// Buckets prepared for the name index, and the step by which the point array grows.
constexpr int kSeauxIndexNoms = 10037;
constexpr int kPasPoints = 10000;

// The members below, in this order, are read directly by the plug-ins that link the survey points.
class RIZIZIDI_EXPORT listePointsDuDessin {
 public:
  listePointsDuDessin();
  ~listePointsDuDessin();
  listePointsDuDessin(const listePointsDuDessin&) = delete;
  listePointsDuDessin& operator=(const listePointsDuDessin&) = delete;

  int nbPoint();
  // The position of the point whose name has the key of `name` (lower case, spaces trimmed):
  // 1 with `index` set; 0 with `index` = -1 when there is none.
  int existPoint(const char* name, int& index);
  // The first point in table order within 1e-6 of (x, y) in X and in Y is copied into `out`: 1;
  // else 0 and `out` unchanged.
  int getAt(double x, double y, pointDuDessin& out);
  // The largest atoi of the names, never below 0.
  int getMaxNum();
  int nombreAyantCode(int code);
  // Ajouter of every point of `other`, in its order (`other` may be this table).
  void fusionnerAvec(listePointsDuDessin& other);
  // Appends a copy; the name's key then refers to the new position.
  void Ajouter(pointDuDessin& p);
  // A point named "*" with that code and no block, unless the z of `p` is exactly 0.
  void CreerPoint(AcGePoint3d& p, int code);
  // tout: every point named by its position + 1 ("%d"), its block brought up to date; otherwise
  // only the points named "", "*" or dots get the numbers after getMaxNum(). The index is rebuilt.
  void renumeroter(bool tout);
  // Keeps one point of each place (within 1e-8 horizontally): the lowest code, sorted by X, Y
  // then code. Without duplicates the table stays exactly as it was.
  void delDups();
  // Removes the point of that name and erases its block; the last point takes its position.
  void supprimerPoint(const char* name);

  // The block of every point brought up to date (or built), with a progress window.
  void updateDrawing();
  // The table (its name kept) rebuilt from every point block of the working drawing.
  void updateFromDrawing();
  // Points taken from the entities the person selects, of the kinds chosen: vertices, points,
  // corners and ends with an altitude other than 0 under the import code of their kind, point
  // blocks under their own name and code. Then points at one place are merged and the new ones
  // numbered after the highest number of the table.
  void importFromDrawing(bool polylignes3d, bool polylignes2d, bool points, bool maillages, bool maillagesFacettes,
                         bool facettes, bool lignes, bool polylignes, bool blocs);
  // Position of the block of the point of that name (its stored place when the block does not
  // open) and its code: 1; 0 when the table has no such point.
  int getBlockPosition(const char* name, AcGePoint3d& position, int& code);

  // Appends the table's name (300), its point count (90) and each point. 1, or 0 at the first
  // node that cannot be appended.
  int saveToXRecord(CResbuf& chain);
  // Reads the name (replacing the table's) and the points, entering them with Ajouter after
  // those the table held. 1 when every point was read; 0 otherwise (points read so far stay).
  int ReadFromXRecord(CResbuf& chain);

  CMap<CString, LPCSTR, int, int> indexNoms;
  CArray<pointDuDessin, pointDuDessin&> points;
  CString nomTable;
};
