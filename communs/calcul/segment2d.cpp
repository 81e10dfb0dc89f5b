// 2D segment: ordinates, slopes, crossings, areas, simplification and storage.
#include "segment2d.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "CResbuf.h"
#include "Geometrie.h"
#include "fichierTague.h"

// Models a piece of a profile or cross-section line as two end points ordered by x, and derives
// from them ordinates, slopes, point and crossing tests, areas between segments and a merged form
// of a whole line. Most tests work on the parameter t along this segment and u along the other,
// with tolerances on those parameters. Storage writes kind, then x1, x2, y1, y2, to a tagged file
// or a resbuf chain. The loaders read them back in that order without reordering by x.
segment2d::segment2d(double xa, double ya, double xb, double yb, int k)
    : x1(xa), y1(ya), x2(xb), y2(yb), kind(k) {
  ordonnerSelonX();
}

void segment2d::ordonnerSelonX() {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
}

int segment2d::yEnX(double x, double* y, int borne) const {
  if (std::fabs(x2 - x1) < tolerance1e5Segment) return 0;
  const double t = (x - x1) / (x2 - x1);
  if (borne && (t < -1e-12 || t > 1 + 1e-12)) return 0;
  *y = y1 + t * (y2 - y1);
  return 1;
}

int segment2d::xEnY(double y, double* x, int borne) const {
  if (std::fabs(y2 - y1) < tolerance1e5Segment) return 0;
  const double t = (y - y1) / (y2 - y1);
  if (borne && (t < 0 || t > 1)) return 0;
  *x = x1 + t * (x2 - x1);
  return 1;
}

double segment2d::getPente() const {
  if (std::fabs(x2 - x1) > 1e-12) {
    const double s = (y2 - y1) / (x2 - x1);
    return std::fabs(s) < 1e-12 ? 0.0 : s;
  }
  // Example: (0, 0) to (0, 3) gives 1e36, (0, 3) to (0, 0) gives -1e36, and a single point gives
  // 1e36.
  return (y2 < y1) ? -1e36 : 1e36;
}

int segment2d::contientPoint(double x, double y) const {
  const double e = tolerance1e5Segment;
  if (std::fabs(x2 - x1) < e)
    return (std::fabs(x - x1) < e && y >= std::min(y1, y2) - e && y <= std::max(y1, y2) + e) ? 1 : 0;
  const double t = (x - x1) / (x2 - x1);
  if (t < -e || t > 1 + e) return 0;
  if (std::fabs(y2 - y1) < e)
    return (std::fabs(y - y1) < e && x >= std::min(x1, x2) - e && x <= std::max(x1, x2) + e) ? 1 : 0;
  const double u = (y - y1) / (y2 - y1);
  if (u < -e || u > 1 + e) return 0;
  // On the segment the two parameters agree: for (0, 0) to (2, 4), the point (1, 2) gives t = u =
  // 0.5, while (1, 3) gives u = 0.75 and is refused.
  return std::fabs(t - u) < e ? 1 : 0;
}

int segment2d::intersection(const segment2d& autre, double* x, double* y, int mode) const {
  const double a[2] = {x1, y1}, b[2] = {x2, y2}, c[2] = {autre.x1, autre.y1}, d[2] = {autre.x2, autre.y2};
  const droitesCroisees k = croiserDroites(a, b, c, d);
  // Parallel below a tolerance relative to both lengths, so that lines in metres and in
  // kilometres are judged alike.
  const double echelle = std::hypot(x2 - x1, y2 - y1) * std::hypot(autre.x2 - autre.x1, autre.y2 - autre.y1);
  // Example: two segments each 1000 long count as parallel when |det| <= 1e-6.
  if (echelle == 0 || std::fabs(k.det) <= 1e-12 * echelle) return 0;
  const double t = k.numA / k.det, u = k.numB / k.det;
  constexpr double kMarge = 1e-10;
  if (mode != 0 && (t < -kMarge || t > 1 + kMarge || u < -kMarge || u > 1 + kMarge)) return 0;
  *x = x1 + t * (x2 - x1);
  *y = y1 + t * (y2 - y1);
  return 1;
}

int segment2d::recouvreEnX(const segment2d& autre) const {
  // Relies on x1 <= x2 in both segments, as ordonnerSelonX leaves them; ends that only touch do
  // not overlap.
  return (x2 > autre.x1 && x1 < autre.x2) ? 1 : 0;
}

int segment2d::intervalleCommunX(const segment2d& autre, double* xmin, double* xmax) const {
  if (!recouvreEnX(autre)) return 0;
  *xmin = std::max(x1, autre.x1);
  *xmax = std::min(x2, autre.x2);
  return *xmin < *xmax ? 1 : 0;
}

int segment2d::extraireEntre(segment2d* out, double xa, double xb) const {
  if (x2 < xa || x1 > xb) return 0;
  const double debut = std::max(xa, x1);
  const double fin = std::min(xb, x2);
  double yd, yf;
  if (!yEnX(debut, &yd, 1) || !yEnX(fin, &yf, 1)) return 0;
  *out = segment2d(debut, yd, fin, yf, kind);
  return 1;
}

void segment2d::surfacesEntre(const segment2d& autre, double* negatives, double* positives) const {
  *negatives = 0;
  *positives = 0;
  double xa, xb;
  if (!recouvreEnX(autre) || !intervalleCommunX(autre, &xa, &xb)) return;
  double ya, yb, za, zb;
  if (!yEnX(xa, &ya, 1) || !yEnX(xb, &yb, 1) || !autre.yEnX(xa, &za, 1) || !autre.yEnX(xb, &zb, 1))
    return;
  const double da = ya - za;
  const double db = yb - zb;
  auto ajouter = [&](double aire) {
    if (aire < 0)
      *negatives += std::fabs(aire);
    else
      *positives += aire;
  };
  double xi, yi;
  // When the segments cross inside the range, the area splits into two triangles; otherwise it is
  // one trapezoid. Example: (0, 1)-(2, -1) over (0, 0)-(2, 0) gives da = 1 and db = -1, crossing
  // at x = 1, so 0.5 positive and 0.5 negative.
  if (intersection(autre, &xi, &yi, 1)) {
    ajouter(da * (xi - xa) / 2);
    ajouter(db * (xb - xi) / 2);
  } else {
    ajouter((da + db) * (xb - xa) / 2);
  }
}

int segment2d::SaveToFile(int fd) const {
  if (kind < SHRT_MIN || kind > SHRT_MAX) return 0;
  const short k = static_cast<short>(kind);
  return ecrireCourt(fd, &k) && ecrireReel(fd, &x1) && ecrireReel(fd, &x2) && ecrireReel(fd, &y1) &&
                 ecrireReel(fd, &y2)
             ? 1
             : 0;
}

int segment2d::LoadFromFile(int fd) {
  short k;
  if (!lireCourt(fd, &k)) return 0;
  // kind is set before the doubles are read, so a failed read leaves the fields read so far
  // changed.
  kind = k;
  return lireReel(fd, &x1) && lireReel(fd, &x2) && lireReel(fd, &y1) && lireReel(fd, &y2) ? 1 : 0;
}

int segment2d::SaveToXrecord(CResbuf& rb) const {
  if (kind < SHRT_MIN || kind > SHRT_MAX) return 0;
  return rb.addShort(static_cast<short>(kind)) && rb.addDouble(x1) && rb.addDouble(x2) &&
                 rb.addDouble(y1) && rb.addDouble(y2)
             ? 1
             : 0;
}

int segment2d::LoadFromXrecord(CResbuf& rb) {
  short k;
  if (!rb.getShort(&k)) return 0;
  kind = k;
  return rb.getDouble(&x1) && rb.getDouble(&x2) && rb.getDouble(&y1) && rb.getDouble(&y2) ? 1 : 0;
}

void simplifierLigneSegments(CArray<segment2d>& ligne, double tolerancePente, int couperEnZero) {
  if (ligne.GetSize() == 0) return;
  CArray<segment2d> resultat;
  const segment2d& premier = ligne[0];
  double pente = premier.getPente();
  double ax = premier.x1, ay = premier.y1;
  int kindRun = premier.kind;
  // A run starts at the first segment. Each segment extends it unless its slope changes sign or
  // the chord from the run's start to its end strays beyond tolerancePente; then the run closes at
  // the segment's start and a new one opens there.
  for (int i = 0; i < ligne.GetSize(); ++i) {
    const segment2d& s = ligne[i];
    const double penteS = s.getPente();
    bool fermer = penteS * pente < 0;
    if (!fermer) {
      const double penteCorde = segment2d(ax, ay, s.x2, s.y2, kindRun).getPente();
      fermer = std::fabs(pente - penteCorde) > tolerancePente;
    }
    if (fermer) {
      resultat.Add(segment2d(ax, ay, s.x1, s.y1, kindRun));
      pente = penteS;
      ax = s.x1;
      ay = s.y1;
      kindRun = s.kind;
    }
  }
  // The loop never emits the run left open. With no closure the line is kept segment by segment;
  // otherwise the open run is added next, from the last kept end to the line's end, with that kept
  // segment's kind. Example: (0,0)-(1,1), (1,1)-(2,2), (2,2)-(3,0) give (0,0)-(2,2) and then
  // (2,2)-(3,0).
  if (resultat.GetSize() == 0) resultat.Copy(ligne);
  const segment2d& dernierLigne = ligne[ligne.GetUpperBound()];
  // A copy, as Add may move the array's elements.
  const segment2d dernierResultat = resultat[resultat.GetUpperBound()];
  if (dernierLigne.x2 - dernierResultat.x2 > tolerance1e5Segment)
    resultat.Add(segment2d(dernierResultat.x2, dernierResultat.y2, dernierLigne.x2, dernierLigne.y2,
                           dernierResultat.kind));

  ligne.RemoveAll();
  for (const segment2d& s : resultat) {
    double y0;
    // Split only when the segment strictly straddles x = 0 and is not vertical.
    if (couperEnZero && s.x1 < 0 && 0 < s.x2 && s.yEnX(0, &y0, 1)) {
      ligne.Add(segment2d(s.x1, s.y1, 0, y0, s.kind));
      ligne.Add(segment2d(0, y0, s.x2, s.y2, s.kind));
    } else {
      ligne.Add(s);
    }
  }
}
