// Loci of observations and their intersections.
#include "lieuxGeometriques.h"

#include <cmath>
#include <utility>

#include "Geometrie.h"
#include "gisement.h"
#include "texteUtil.h"

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kToleranceDeterminant = 1e-12;
constexpr double kDeuxPi = 2.0 * M_PI;
// Lines of bearings and angles are drawn through a point this far from the station.
constexpr double kLongueurDroite = 1000.0;

lieuGeometrique droite(double xa, double ya, double xb, double yb) {
  lieuGeometrique l;
  l.type = lieuGeometrique::LIEU_DROITE;
  l.x1 = xa;
  l.y1 = ya;
  l.x2 = xb;
  l.y2 = yb;
  return l;
}

lieuGeometrique droitePolaire(const pointMoindresCarres& p, double gisement) {
  const pointMoindresCarres q = pointPolaire(p, kLongueurDroite, gisement);
  return droite(p.x, p.y, q.x, q.y);
}

lieuGeometrique cercle(const pointMoindresCarres& centre, double rayon) {
  lieuGeometrique l;
  l.type = lieuGeometrique::LIEU_CERCLE;
  l.x1 = centre.x;
  l.y1 = centre.y;
  l.rayon = rayon;
  return l;
}

double carre(double v) { return v * v; }

// Line AB with the circle (C, r).
int droiteCercle(const lieuGeometrique& d, double cx, double cy, double r, candidat c[2]) {
  const double dx = d.x2 - d.x1, dy = d.y2 - d.y1;
  const double d2 = dx * dx + dy * dy;
  if (d2 == 0.0) return 0;  // two equal points give no line
  const double ax = d.x1 - cx, ay = d.y1 - cy;
  const double s = 2.0 * (ax * dx + ay * dy) / d2;
  const double disc = s * s - 4.0 * (ax * ax + ay * ay - r * r) / d2;
  if (disc >= 0.0) {
    const double t1 = (-s - std::sqrt(disc)) / 2.0;
    const double t2 = (-s + std::sqrt(disc)) / 2.0;
    if (std::fabs(t1 - t2) >= kTolerance) {
      c[0] = {d.x1 + t1 * dx, d.y1 + t1 * dy};
      c[1] = {d.x1 + t2 * dx, d.y1 + t2 * dy};
      return 2;
    }
    const double t = (t1 + t2) / 2.0;
    c[0] = {d.x1 + t * dx, d.y1 + t * dy};
    return 1;
  }
  // The line misses the circle: halfway between the line and the circle, where they come closest.
  const double t = -(ax * dx + ay * dy) / d2;
  const double fx = d.x1 + t * dx, fy = d.y1 + t * dy;
  const double n = distanceXY(fx, fy, cx, cy);
  const double gx = n > 0.0 ? cx + r * (fx - cx) / n : fx;
  const double gy = n > 0.0 ? cy + r * (fy - cy) / n : fy;
  c[0] = {(fx + gx) / 2.0, (fy + gy) / 2.0};
  return 1;
}

// Of the candidates of the line of the centres with a circle, the one nearer to (x, y); the
// second on equal distances.
candidat plusProche(int n, const candidat c[2], double x, double y) {
  if (n < 2) return c[0];
  const double d0 = distanceXY(c[0].x, c[0].y, x, y);
  const double d1 = distanceXY(c[1].x, c[1].y, x, y);
  return d0 < d1 ? c[0] : c[1];
}

int cercleCercle(const lieuGeometrique& a, const lieuGeometrique& b, candidat c[2]) {
  const double dx = b.x1 - a.x1, dy = b.y1 - a.y1;
  const double d = distanceXY(a.x1, a.y1, b.x1, b.y1);
  if (d < kTolerance) return 0;  // concentric
  // Along the line of the centres, from the first: the foot of the common chord at distance f,
  // the chord's half-length h. Whatever the direction of the centres (two fixed points on one X
  // or one Y included), two crossing circles give both their points.
  const double f = (a.rayon * a.rayon - b.rayon * b.rayon + d * d) / (2.0 * d);
  const double h2 = a.rayon * a.rayon - f * f;
  if (h2 >= 0.0) {
    const double ux = dx / d, uy = dy / d;
    const double px = a.x1 + f * ux, py = a.y1 + f * uy;
    const double h = std::sqrt(h2);
    if (2.0 * h < kTolerance) {
      c[0] = {px, py};
      return 1;
    }
    c[0] = {px - h * uy, py + h * ux};
    c[1] = {px + h * uy, py - h * ux};
    return 2;
  }
  // The line of the centres cut with each circle: the point of each nearer to the other centre;
  // their middle.
  const lieuGeometrique centres = droite(a.x1, a.y1, b.x1, b.y1);
  candidat ca[2], cb[2];
  const int na = droiteCercle(centres, a.x1, a.y1, a.rayon, ca);
  const int nb = droiteCercle(centres, b.x1, b.y1, b.rayon, cb);
  if (na == 0 || nb == 0) return 0;
  const candidat pa = plusProche(na, ca, b.x1, b.y1);
  const candidat pb = plusProche(nb, cb, a.x1, a.y1);
  c[0] = {(pa.x + pb.x) / 2.0, (pa.y + pb.y) / 2.0};
  return 1;
}

// Keeps, in their order, the candidates on the arc.
int surArc(const lieuGeometrique& arc, int n, candidat c[2]) {
  int gardes = 0;
  for (int i = 0; i < n; ++i) {
    if (estSurArc(arc, c[i].x, c[i].y)) c[gardes++] = c[i];
  }
  return gardes;
}

// The unit normal of a locus at a point of it; false where it has none.
bool normale(const lieuGeometrique& l, const candidat& c, double& nx, double& ny) {
  double dx, dy;
  if (l.type == lieuGeometrique::LIEU_DROITE) {
    dx = -(l.y2 - l.y1);
    dy = l.x2 - l.x1;
  } else {
    dx = c.x - l.x1;
    dy = c.y - l.y1;
  }
  // The length of the line's segment, or the distance from the centre.
  const double n = l.type == lieuGeometrique::LIEU_DROITE ? distanceXY(l.x1, l.y1, l.x2, l.y2) : distanceXY(c.x, c.y, l.x1, l.y1);
  if (n == 0.0) return false;
  nx = dx / n;
  ny = dy / n;
  return true;
}

}  // namespace

double sinusCroisement(const lieuGeometrique& a, const lieuGeometrique& b, const candidat& c) {
  double ax, ay, bx, by;
  if (!normale(a, c, ax, ay) || !normale(b, c, bx, by)) return 1.0;
  return std::fabs(ax * by - ay * bx);
}

lieuGeometrique arcCapable(double xa, double ya, double xb, double yb, double k) {
  lieuGeometrique l;
  l.type = lieuGeometrique::LIEU_ARC;
  if (std::fabs(k) < kTolerance) {
    l.x1 = (xa + xb) / 2.0;
    l.y1 = (ya + yb) / 2.0;
    l.rayon = 0.0;
    l.debut = 0.0;
    l.fin = M_PI;
    return l;
  }
  const double ab = distanceXY(xb, yb, xa, ya);
  l.rayon = std::fabs((1.0 / k + k) * ab * 0.25);
  const double f = -0.25 * (k - 1.0 / k);
  l.x1 = (xa + xb) / 2.0 + (ya - yb) * f;
  l.y1 = (ya + yb) / 2.0 + (xb - xa) * f;
  l.debut = positiveModulo(std::atan2(ya - l.y1, xa - l.x1), kDeuxPi);
  l.fin = positiveModulo(std::atan2(yb - l.y1, xb - l.x1), kDeuxPi);
  if (k < 0.0) std::swap(l.debut, l.fin);
  return l;
}

bool estSurArc(const lieuGeometrique& arc, double x, double y) {
  const double xd = arc.x1 + arc.rayon * std::cos(arc.debut), yd = arc.y1 + arc.rayon * std::sin(arc.debut);
  const double xf = arc.x1 + arc.rayon * std::cos(arc.fin), yf = arc.y1 + arc.rayon * std::sin(arc.fin);
  if (carre(x - xd) + carre(y - yd) < 1e-14 || carre(x - xf) + carre(y - yf) < 1e-14) return false;
  // Directions in [0, 2 pi) as the arc's angles are, so that one turn added brings each into it.
  const double m = ecartAntihoraire(arc.debut, positiveModulo(std::atan2(y - arc.y1, x - arc.x1), kDeuxPi));
  const double w = ecartAntihoraire(arc.debut, arc.fin);
  return m > 0.0 && m < w;
}

lieuGeometrique lieuObservation(const reseauMoindresCarres& reseau, const observationMoindresCarres& obs, rolePoint role) {
  const auto& pts = reseau.points;
  const pointMoindresCarres& s = pts[static_cast<size_t>(obs.station)];
  const pointMoindresCarres& v = pts[static_cast<size_t>(obs.pointVise)];
  if (obs.type == OBS_DISTANCE) return cercle(role == rolePoint::station ? v : s, obs.valeur);
  if (obs.reference < 0) {
    // A bearing: the line through the known end in the measured direction.
    if (role == rolePoint::station) return droitePolaire(v, obs.valeur + M_PI);
    return droitePolaire(s, obs.valeur);
  }
  const pointMoindresCarres& r = pts[static_cast<size_t>(obs.reference)];
  if (role == rolePoint::vise) return droitePolaire(s, gisementVers(s, r) + obs.valeur);
  if (role == rolePoint::reference) return droitePolaire(s, gisementVers(s, v) - obs.valeur);
  // Resection: the arc from which reference and target are seen under the angle, or their line.
  const double a = positiveModulo(obs.valeur, kDeuxPi);
  if (std::fabs(a) < kTolerance || std::fabs(a - M_PI) < kTolerance || std::fabs(a - kDeuxPi) < kTolerance) {
    return droite(v.x, v.y, r.x, r.y);
  }
  const double k = a <= M_PI ? std::fabs(std::tan((M_PI - a) / 2.0)) : -std::fabs(std::tan((M_PI - (kDeuxPi - a)) / 2.0));
  return arcCapable(r.x, r.y, v.x, v.y, k);
}

int intersecterLieux(const lieuGeometrique& a, const lieuGeometrique& b, candidat c[2]) {
  using lieu = lieuGeometrique;
  if (a.type == lieu::kAucun || b.type == lieu::kAucun) return 0;
  if (a.type == lieu::LIEU_DROITE && b.type == lieu::LIEU_DROITE) {
    // Two lines drawn from one known point (a bearing and an angle at one station) cross at that
    // point, which is not the point sought.
    if (distanceXY(a.x1, a.y1, b.x1, b.y1) < kTolerance) return 0;
    const double a1[2] = {a.x1, a.y1}, a2[2] = {a.x2, a.y2}, b1[2] = {b.x1, b.y1}, b2[2] = {b.x2, b.y2};
    const droitesCroisees k = croiserDroites(a1, a2, b1, b2);
    const double det = k.det;
    if (std::fabs(det) < kToleranceDeterminant) return 0;
    // Lines that cross at a very small angle: two observations of one direction (a bearing and
    // an angle along the same side) meet, by their errors, kilometres away, and such a candidate
    // would spoil the mean of the others.
    const double longueurs = distanceXY(a.x2, a.y2, a.x1, a.y1) * distanceXY(b.x2, b.y2, b.x1, b.y1);
    if (std::fabs(det) < kSinusCroisementMin * longueurs) return 0;
    const double ua = k.numA / det;
    const double ub = k.numB / det;
    const double xa = a.x1 + ua * (a.x2 - a.x1), ya = a.y1 + ua * (a.y2 - a.y1);
    const double xb = b.x1 + ub * (b.x2 - b.x1), yb = b.y1 + ub * (b.y2 - b.y1);
    c[0] = {(xa + xb) / 2.0, (ya + yb) / 2.0};
    return 1;
  }
  if (a.type == lieu::LIEU_DROITE || b.type == lieu::LIEU_DROITE) {
    const lieu& d = a.type == lieu::LIEU_DROITE ? a : b;
    const lieu& autre = a.type == lieu::LIEU_DROITE ? b : a;
    const int n = droiteCercle(d, autre.x1, autre.y1, autre.rayon, c);
    return autre.type == lieu::LIEU_ARC ? surArc(autre, n, c) : n;
  }
  int n = cercleCercle(a, b, c);
  if (a.type == lieu::LIEU_ARC) n = surArc(a, n, c);
  if (b.type == lieu::LIEU_ARC) n = surArc(b, n, c);
  return n;
}

double ecartAuLieu(const lieuGeometrique& lieu, double x, double y) {
  switch (lieu.type) {
    case lieuGeometrique::LIEU_DROITE: {
      const double dx = lieu.x2 - lieu.x1, dy = lieu.y2 - lieu.y1;
      const double longueur = distanceXY(lieu.x1, lieu.y1, lieu.x2, lieu.y2);
      if (longueur == 0.0) return distanceXY(x, y, lieu.x1, lieu.y1);
      return std::fabs((x - lieu.x1) * dy - (y - lieu.y1) * dx) / longueur;
    }
    case lieuGeometrique::LIEU_ARC:
      if (lieu.rayon == 0.0) return 0.0;
      [[fallthrough]];
    case lieuGeometrique::LIEU_CERCLE:
      return std::fabs(distanceXY(x, y, lieu.x1, lieu.y1) - lieu.rayon);
    default:
      return 0.0;
  }
}
