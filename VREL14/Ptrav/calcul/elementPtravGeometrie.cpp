// A cross section's geometry: altitude at an offset, trimming, points added at the ends, rays
// crossed with a section, areas between two sections and the mean of two type shapes (the cut
// through a terrain model in elementPtravCoupe.cpp).
#include <algorithm>
#include <cmath>

#include "Geometrie.h"
#include "Terrain/calcul/decoupeurMnt.h"
#include "elementPtrav.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

// Parameter slack of the ray and segment crossings (relative to their lengths).
constexpr double kToleranceParametre = 1e-9;

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Crossing of the ray a + t (b - a), t >= 0, with the segment p q: t and the point. False for
// parallel (colinear included) lines or a crossing off either.
bool rayonSegment(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& p, const AcGePoint2d& q, double* t,
                  AcGePoint2d* point) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = q.x - p.x, sy = q.y - p.y;
  const double d = cross(rx, ry, sx, sy);
  const double echelle = distanceXY(a, b) * distanceXY(p, q);
  if (echelle == 0.0 || std::fabs(d) <= 1e-12 * echelle) return false;
  const double tr = cross(p.x - a.x, p.y - a.y, sx, sy) / d;
  const double us = cross(p.x - a.x, p.y - a.y, rx, ry) / d;
  if (tr < -kToleranceParametre || us < -kToleranceParametre || us > 1.0 + kToleranceParametre) return false;
  *t = std::max(tr, 0.0);
  *point = AcGePoint2d(p.x + std::clamp(us, 0.0, 1.0) * sx, p.y + std::clamp(us, 0.0, 1.0) * sy);
  return true;
}

// Crossing of two rays; false for parallel ones or a crossing behind either origin.
bool rayonRayon(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& p, const AcGePoint2d& q,
                AcGePoint2d* point) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = q.x - p.x, sy = q.y - p.y;
  const double d = cross(rx, ry, sx, sy);
  const double echelle = distanceXY(a, b) * distanceXY(p, q);
  if (echelle == 0.0 || std::fabs(d) <= 1e-12 * echelle) return false;
  const double tr = cross(p.x - a.x, p.y - a.y, sx, sy) / d;
  const double us = cross(p.x - a.x, p.y - a.y, rx, ry) / d;
  if (tr < -kToleranceParametre || us < -kToleranceParametre) return false;
  *point = AcGePoint2d(a.x + tr * rx, a.y + tr * ry);
  return true;
}

bool vertical(const segment2d& s) { return std::fabs(s.x2 - s.x1) < kTolerancePtrav; }

}  // namespace

bool elementPtrav::coteEnX(double px, double* py) const {
  if (!portee.entiere()) portee.tient(px);
  for (const segment2d& s : segments)
    if (s.x1 <= px && px <= s.x2 && s.yEnX(px, py, 1)) return true;
  return false;
}

void elementPtrav::ajuster(double xmin, double xmax, messagesCalcul* messages) {
  auto erreur = [messages]() {
    if (messages != nullptr) messages->message("\nErreur 1 dans la procedure ajuster ptrav");
  };
  int premier = -1;
  for (int i = 0; i < nbSegments(); ++i)
    if (segments[i].x2 > xmin) {
      premier = i;
      break;
    }
  // Nothing reaches beyond xmin: the whole shape lies outside.
  if (premier < 0) {
    segments.RemoveAll();
    return;
  }
  if (segments[premier].x1 < xmin) {
    segment2d& s = segments[premier];
    double yc = 0.0;
    const bool couper = std::fabs(s.x1 - xmin) >= kTolerancePtrav;
    // The altitude first: an end that cannot be cut keeps all its segments.
    if (couper && !s.yEnX(xmin, &yc, 1)) {
      erreur();
    } else {
      if (couper) {
        s.x1 = xmin;
        s.y1 = yc;
      }
      supprimerSegments(0, premier);
    }
  } else {
    // It starts on the bound (a vertex there) or beyond: the segments before it end at or before
    // the bound and go too.
    supprimerSegments(0, premier);
  }
  int dernier = -1;
  for (int i = nbSegments() - 1; i >= 0; --i)
    if (segments[i].x1 < xmax) {
      dernier = i;
      break;
    }
  if (dernier < 0) {
    segments.RemoveAll();
    return;
  }
  if (xmax < segments[dernier].x2) {
    segment2d& s = segments[dernier];
    double yc = 0.0;
    const bool couper = std::fabs(s.x2 - xmax) >= kTolerancePtrav;
    if (couper && !s.yEnX(xmax, &yc, 1)) {
      erreur();
    } else {
      if (couper) {
        s.x2 = xmax;
        s.y2 = yc;
      }
      supprimerSegments(dernier + 1, nbSegments() - dernier - 1);
    }
  } else {
    supprimerSegments(dernier + 1, nbSegments() - dernier - 1);
  }
}

void elementPtrav::translater(double dx, double dy) {
  for (segment2d& s : segments) {
    s.x1 += dx;
    s.x2 += dx;
    s.y1 += dy;
    s.y2 += dy;
  }
}

int elementPtrav::ajouterPointDebut(double px, double py, int kind, messagesCalcul* messages) {
  if (nbSegments() == 0) {
    segments.Add(segment2d(px, py, px, py, kind));
    return 1;
  }
  const segment2d& s = segments[0];
  if (px > s.x1 + 1e-6) {
    if (messages != nullptr) messages->message("\nErreur !!");
    return 0;
  }
  segments.InsertAt(0, segment2d(px, py, s.x1, s.y1, kind));
  return 1;
}

int elementPtrav::ajouterPointFin(double px, double py, int kind, messagesCalcul* messages) {
  if (nbSegments() == 0) {
    segments.Add(segment2d(px, py, px, py, kind));
    return 1;
  }
  const segment2d& s = segments[dernierIndice()];
  if (px < s.x2 - 1e-6) {
    if (messages != nullptr) messages->message("\nErreur !!");
    return 0;
  }
  segments.Add(segment2d(s.x2, s.y2, px, py, kind));
  return 1;
}

void elementPtrav::supprimerSegments(int i, int n) {
  if (i < 0 || i >= nbSegments() || n <= 0) return;
  segments.RemoveAt(i, std::min(n, nbSegments() - i));
}

void elementPtrav::surfacesAvec(const elementPtrav& autre, double* dessus, double* dessous) const {
  *dessus = 0.0;
  *dessous = 0.0;
  int i = 0, j = 0;
  const int n = nbSegments(), m = autre.nbSegments();
  while (i < n && vertical(segments[i])) ++i;
  while (j < m && vertical(autre.segments[j])) ++j;
  if (i >= n || j >= m) return;
  if (segments[i].x1 < autre.segments[j].x1) {
    while (i < n && !segments[i].recouvreEnX(autre.segments[j])) ++i;
  } else {
    while (j < m && !autre.segments[j].recouvreEnX(segments[i])) ++j;
  }
  while (i < n && j < m) {
    double negatives = 0.0, positives = 0.0;
    segments[i].surfacesEntre(autre.segments[j], &negatives, &positives);
    *dessus += positives;
    *dessous += negatives;
    if (segments[i].x2 < autre.segments[j].x2)
      ++i;
    else
      ++j;
  }
}

void elementPtrav::interpolerFormes(const ptravType& typeA, const ptravType& typeB, double t, int coucheA,
                                    int coucheB) {
  if (coucheA < 0 || coucheA >= typeA.pts.GetSize() || coucheB < 0 || coucheB >= typeB.pts.GetSize()) return;
  const formePtrav& A = *typeA.pts.GetAt(coucheA);
  const formePtrav& B = *typeB.pts.GetAt(coucheB);
  const int nA = A.GetSize(), nB = B.GetSize();
  if (nA == 0 || nB == 0) return;
  const int g = std::min(nA, nB);
  const int kind = A.GetAt(nA - 1).segment.kind;
  CArray<AcGePoint2d> points;
  for (int u = 0; u < g; ++u) {
    // One segment each: both indexes 0 (the sampling step would divide by g - 1 = 0).
    const int iA = g == 1 ? 0 : static_cast<int>(static_cast<long long>(u) * (nA - 1) / (g - 1));
    const int iB = g == 1 ? 0 : static_cast<int>(static_cast<long long>(u) * (nB - 1) / (g - 1));
    const segment2d& a = A.GetAt(iA).segment;
    const segment2d& b = B.GetAt(iB).segment;
    points.Add(AcGePoint2d(t * a.x1 + (1.0 - t) * b.x1, t * a.y1 + (1.0 - t) * b.y1));
  }
  const segment2d& a = A.GetAt(nA - 1).segment;
  const segment2d& b = B.GetAt(nB - 1).segment;
  points.Add(AcGePoint2d(t * a.x2 + (1.0 - t) * b.x2, t * a.y2 + (1.0 - t) * b.y2));
  for (int u = 0; u < g; ++u)
    segments.Add(segment2d(points[u].x, points[u].y, points[u + 1].x, points[u + 1].y, kind));
}

bool intersectionRayon(const AcGePoint2d& a, const AcGePoint2d& b, const elementPtrav& section,
                       AcGePoint2d& resultat, bool sansProlongement, double ecartUtile) {
  bool trouve = false;
  double meilleur = 0.0;
  for (const segment2d& s : section.segments) {
    double t = 0.0;
    AcGePoint2d p;
    if (!rayonSegment(a, b, s.getPoint2dDebut(), s.getPoint2dFin(), &t, &p)) continue;
    if (!trouve || t < meilleur) {
      trouve = true;
      meilleur = t;
      resultat = p;
    }
  }
  // On a section cut part of its way: the answer stands when the ray, from its origin to the
  // crossing found, stays where the section is whole (farther crossings have larger parameters);
  // without a crossing, when the part not cut lies beyond what the caller takes on the side the
  // ray goes to, or the end segment it would prolong.
  const porteeSection& portee = section.portee;
  if (!portee.entiere() && portee.tient(a.x)) {
    const double ecart = std::max(0.0, ecartUtile);
    if (trouve) {
      portee.tient(resultat.x);
    } else if (a.x > b.x) {
      if (std::isinf(ecart)) portee.coteEntier(true);
      else portee.tient(a.x - ecart);
    } else if (b.x > a.x || !sansProlongement) {
      if (std::isinf(ecart)) portee.coteEntier(false);
      else portee.tient(a.x + ecart);
    }
  }
  if (trouve || sansProlongement) return trouve;
  const int n = section.nbSegments();
  if (a.x > b.x) {
    for (int i = 0; i < n; ++i) {
      const segment2d& s = section.segmentAt(i);
      if (std::fabs(s.x2 - s.x1) < 1e-8) continue;
      return rayonRayon(a, b, s.getPoint2dFin(), s.getPoint2dDebut(), &resultat);
    }
  } else {
    for (int i = n - 1; i >= 0; --i) {
      const segment2d& s = section.segmentAt(i);
      if (std::fabs(s.x2 - s.x1) < 1e-8) continue;
      return rayonRayon(a, b, s.getPoint2dDebut(), s.getPoint2dFin(), &resultat);
    }
  }
  return false;
}

void copierEntre(elementPtrav& destination, const elementPtrav& source, double xa, double xb, bool memePortee) {
  if (memePortee) {
    destination.portee = source.portee;
  } else if (!source.portee.entiere()) {
    source.portee.tient(xa);
    source.portee.tient(xb);
  }
  for (const segment2d& s : source.segments) {
    segment2d partie;
    if (s.extraireEntre(&partie, xa, xb)) destination.segments.Add(partie);
  }
}
