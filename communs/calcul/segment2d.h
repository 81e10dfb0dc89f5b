// segment2d: a straight piece of a line drawn in a vertical plane (profile lines: chainage and
// altitude; cross-section elements: offset and altitude), kept with its end points ordered by x.
#pragma once

#include "compat/afxtempl.h"
#include "ge/gepnt2d.h"

class CResbuf;

// Tolerance of the vertical, horizontal and point-on-segment tests (on parameters, not distances).
constexpr double tolerance1e5Segment = 1e-5;

class segment2d {
 public:
  double x1 = 0, y1 = 0;
  double x2 = 0, y2 = 0;
  int kind = 2;  // code given by the using subsystem; only copied and stored here

  segment2d() = default;
  // Sets the fields, then orders the end points by x.
  segment2d(double xa, double ya, double xb, double yb, int k);

  // Swaps the end points when x1 > x2.
  void ordonnerSelonX();

  // Ordinate at abscissa x (1 when set). 0 for a vertical segment (|x2 - x1| < 1e-5); with
  // `borne`, 0 outside the segment (parameter outside [-1e-12, 1 + 1e-12]); else the line extends.
  int yEnX(double x, double* y, int borne) const;
  // Abscissa at ordinate y; 0 for a horizontal segment; with `borne` the parameter must lie in [0, 1].
  int xEnY(double y, double* x, int borne) const;
  // The slope; 0 below 1e-12 in magnitude; +1e36 for a rising vertical segment or a point, -1e36
  // for a falling one.
  double getPente() const;
  // 1 when (x, y) lies on the segment within 1e-5 on the parameters.
  int contientPoint(double x, double y) const;
  // Crossing point with `autre`: on both segments (within 1e-10 on the parameters) when `mode` is
  // not 0, of the two lines otherwise. 0 for lines parallel within 1e-12 of the product of the
  // lengths, or a segment of no length.
  int intersection(const segment2d& autre, double* x, double* y, int mode) const;
  // 1 when the abscissa ranges overlap strictly.
  int recouvreEnX(const segment2d& autre) const;
  // The common abscissa range; 0 without overlap, else 1 when xmin < xmax.
  int intervalleCommunX(const segment2d& autre, double* xmin, double* xmax) const;
  // The part between abscissas xa and xb, with this segment's kind; 0 when nothing lies there.
  int extraireEntre(segment2d* out, double xa, double xb) const;
  // The area between this segment and `autre` over their common range, split by sign of
  // (this - autre): absolute values added to `negatives` or `positives` (both reset first).
  void surfacesEntre(const segment2d& autre, double* negatives, double* positives) const;

  AcGePoint2d getPoint2dDebut() const { return AcGePoint2d(x1, y1); }
  AcGePoint2d getPoint2dFin() const { return AcGePoint2d(x2, y2); }

  // Tagged file: kind as a 16-bit integer, then x1, x2, y1, y2. 1, or 0 at the first failure
  // (a kind outside the 16-bit range is refused rather than truncated).
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  // Resbuf chain: kind (70), then x1, x2, y1, y2 (40).
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);
};

// Rebuilds a line (segments ordered along x) in place, merging consecutive segments whose chord
// slope stays within `tolerancePente` of the run's first slope and that keep its sign. With
// `couperEnZero`, a segment crossing x = 0 is split there. An empty line stays empty.
void simplifierLigneSegments(CArray<segment2d>& ligne, double tolerancePente, int couperEnZero);

