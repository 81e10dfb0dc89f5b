// A cross section: its shape queries, records and dump.
#include "elementPtrav.h"

#include <algorithm>
#include <cmath>

#include "bornesStockage.h"
#include "supportStockage.h"
#include "texteUtil.h"

namespace {

// Least room a stored segment takes: 's' kind and four 'd'; five nodes.
constexpr long kOctetsSegment = 3 + 4 * 9;
// With kOctetsSegment, this goes to the reader's plausibility check of the segment count, so the
// count is weighed against the least room and nodes its segments would take.
constexpr int kNoeudsSegment = 5;

// A segment passes only when all four coordinates are storable; both writing (through stockable)
// and reading reject any other.
bool fini(const segment2d& s) {
  return reelStockable(s.x1) && reelStockable(s.y1) && reelStockable(s.x2) && reelStockable(s.y2);
}

}  // namespace

elementPtrav::elementPtrav(const identifiant& parent, int numeroCouche) : idParent(parent), couche(numeroCouche) {}

elementPtrav::elementPtrav(const identifiant& parent, int numeroCouche, const AcGePoint2d& position, double chainage,
                           double angle)
    : idParent(parent), couche(numeroCouche), x(position.x), y(position.y), rotation(angle), pk(chainage) {}

// An empty shape reads as starting and ending at offset 0.0, since xFin gives the same fallback.
double elementPtrav::xDebut() const { return nbSegments() > 0 ? segments.GetAt(0).x1 : 0.0; }

double elementPtrav::xFin() const { return nbSegments() > 0 ? segments.GetAt(dernierIndice()).x2 : 0.0; }

// Every segment's start is read, plus the last segment's end as the seed. For (0,1)-(2,5) then
// (2,5)-(4,3), the seed is 3 and the starts give 1 and 5, so the result is 5. An empty shape gives
// -1e36, which any real level exceeds.
double elementPtrav::zMax() const {
  if (nbSegments() == 0) return -1e36;
  double haut = segments.GetAt(dernierIndice()).y2;
  for (const segment2d& s : segments) haut = std::max(haut, s.y1);
  return haut;
}

// This mirrors zMax: an empty shape gives 1e36, so any real level is lower.
double elementPtrav::zMin() const {
  if (nbSegments() == 0) return 1e36;
  double bas = segments.GetAt(dernierIndice()).y2;
  for (const segment2d& s : segments) bas = std::min(bas, s.y1);
  return bas;
}

// Every scalar field and every segment coordinate must be storable; ecrire checks this before
// writing anything.
bool elementPtrav::stockable() const {
  for (double v : {rotation, pk, x, y, z})
    if (!reelStockable(v)) return false;
  for (const segment2d& s : segments)
    if (!fini(s)) return false;
  return true;
}

template <class Ecrivain>
int elementPtrav::ecrire(Ecrivain& e) const {
  // What the reader would refuse is not written.
  if (!stockable()) return 0;
  // This field order, with the segment count ahead of the segments, must match the order lire
  // reads.
  if (!e.reel(rotation) || !e.reel(pk) || !e.ident(id) || !e.ident(idParent) || !e.entier(couche) || !e.reel(x) ||
      !e.reel(y) || !e.reel(z) || !e.entier(nbSegments()))
    return 0;
  for (const segment2d& s : segments)
    if (!e.objet(s)) return 0;
  return 1;
}

template <class Lecteur>
int elementPtrav::lire(Lecteur& l) {
  double angle = 0, chainage = 0, px = 0, py = 0, pz = 0;
  identifiant lu(-1), parent(-1);
  int numero = 0, n = 0;
  // The count n is checked before the segment loop, so an implausible count is refused without
  // reading segments.
  if (!l.reel(&angle) || !l.reel(&chainage) || !l.ident(lu) || !l.ident(parent) || !l.entier(&numero) ||
      !l.reel(&px) || !l.reel(&py) || !l.reel(&pz) || !l.entier(&n) || !l.plausible(n, kOctetsSegment, kNoeudsSegment))
    return 0;
  for (double v : {angle, chainage, px, py, pz})
    if (!reelStockable(v)) return 0;
  // Everything is read into locals and the members are assigned only after every check passes, so
  // a failed read leaves the element as it was.
  CArray<segment2d> forme;
  for (int i = 0; i < n; ++i) {
    segment2d s;
    if (!l.objet(s) || !fini(s)) return 0;
    forme.Add(s);
  }
  rotation = angle;
  pk = chainage;
  id = lu;
  idParent = parent;
  couche = numero;
  x = px;
  y = py;
  z = pz;
  segments.Copy(forme);
  return 1;
}

ZR_SECTIONS_STOCKAGE(elementPtrav)

void elementPtrav::dump(int niveau) const {
  CString ligne;
  ligne.Format("Id= %d", id.getValue());
  logDebugInfo(niveau, ligne);
  ligne.Format("Id Parent= %d", idParent.getValue());
  logDebugInfo(niveau, ligne);
  ligne.Format("Num Couche= %d", couche);
  logDebugInfo(niveau, ligne);
  ligne.Format("Abs curviligne %.4f", pk);
  logDebugInfo(niveau, ligne);
  // Degrees as this dump has always shown them: with 3.14 for pi.
  ligne.Format("Angle Rotation %.4f", rotation * 180.0 / 3.14);
  logDebugInfo(niveau, ligne);
  ligne.Format("position= %.4f,%.4f,%.4f ", x, y, z);
  logDebugInfo(niveau, ligne);
  ligne.Format("Nb Segments = %d", nbSegments());
  logDebugInfo(niveau, ligne);
  for (const segment2d& s : segments) {
    ligne.Format("(X1=%.6f , Y1=%.6f)  - (X2=%.6f , Y2=%.6f)", s.x1, s.y1, s.x2, s.y2);
    logDebugInfo(niveau + 1, ligne);
  }
}
