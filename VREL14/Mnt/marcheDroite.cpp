// The walk of a straight segment across the terrain TIN (see marcheDroite.h).
#include "marcheDroite.h"

#include <cmath>
#include <utility>

#include "Geometrie.h"
#include "plan3d.h"
#include "predicatsExacts.h"

namespace {

// The doubled signed area of abc in floating point (only to place a crossing along a side whose
// ends the exact signs have already put on both sides of the line).
double aireSignee(const double* a, const double* b, const double* c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

}  // namespace

marcheDroite::marcheDroite(const mntTriangles& tin, repereLocalisation& repere, const double* depart,
                           const double* arrivee, double tolSommet)
    : tin_(tin), repere_(&repere), tolSommet_(tolSommet) {
  for (int k = 0; k < 3; ++k) {
    depart_[k] = depart[k];
    arrivee_[k] = arrivee[k];
  }
  pasRestants_ = 2LL * (tin.nbSegments() + tin.nbSommets()) + 16;
}

marcheDroite::marcheDroite(mntTriangles& tin, const double* depart, const double* arrivee, double tolSommet)
    : tin_(tin), modele_(&tin), tolSommet_(tolSommet) {
  for (int k = 0; k < 3; ++k) {
    depart_[k] = depart[k];
    arrivee_[k] = arrivee[k];
  }
  pasRestants_ = 2LL * (tin.nbSegments() + tin.nbSommets()) + 16;
}

int marcheDroite::signe(int v) const {
  double p[3];
  tin_.coord(v, p);
  return orientationExacte(depart_, arrivee_, p);
}

double marcheDroite::parametre(const double* p) const {
  const double dx = arrivee_[0] - depart_[0], dy = arrivee_[1] - depart_[1];
  const double l2 = dx * dx + dy * dy;
  if (l2 <= 0.0) return 0.0;
  return ((p[0] - depart_[0]) * dx + (p[1] - depart_[1]) * dy) / l2;
}

void marcheDroite::croisement(int a, int b, int sa, int sb, double* x) const {
  double pa[3], pb[3];
  tin_.coord(a, pa);
  tin_.coord(b, pb);
  if (sa == 0) {
    for (int k = 0; k < 3; ++k) x[k] = pa[k];
    return;
  }
  if (sb == 0) {
    for (int k = 0; k < 3; ++k) x[k] = pb[k];
    return;
  }
  const double da = aireSignee(depart_, arrivee_, pa), db = aireSignee(depart_, arrivee_, pb);
  double r = da - db != 0.0 ? da / (da - db) : 0.5;
  r = std::fmin(1.0, std::fmax(0.0, r));
  for (int k = 0; k < 3; ++k) x[k] = pa[k] + (pb[k] - pa[k]) * r;
}

void marcheDroite::altitudeDansTriangle(int t, double* p) const {
  double a[3], b[3], c[3];
  tin_.coordonneesTriangle(t, a, b, c);
  interpolerZSurPlan(a, b, c, p);
}

void marcheDroite::placerDans(int t, const double* x, positionMarche& p) const {
  p.triangle = t;
  p.segment = p.sommet = -1;
  for (int k = 0; k < 3; ++k) p.point[k] = x[k];
  int s[3];
  tin_.sommetsTriangle(t, s);
  for (int v : s) {
    double q[3];
    tin_.coord(v, q);
    if (distanceXY(q, x) < tolSommet_) {
      p.type = positionMarche::kSurSommet;
      p.sommet = v;
      for (int k = 0; k < 3; ++k) p.point[k] = q[k];
      return;
    }
  }
  for (int k = 0; k < 3; ++k) {
    const int e = tin_.cote(t, k);
    double a[3], b[3];
    tin_.coord(tin_.segment(e).p1, a);
    tin_.coord(tin_.segment(e).p2, b);
    if (orientationExacte(a, b, x) == 0) {
      p.type = positionMarche::kSurSegment;
      p.segment = e;
      interpolerZSurSegment(a, b, p.point);
      return;
    }
  }
  p.type = positionMarche::kDansTriangle;
  altitudeDansTriangle(t, p.point);
}

void marcheDroite::placerFin(int t, positionMarche& p) const {
  placerDans(t, arrivee_, p);
  p.fin = true;
  p.t = 1.0;
}

void marcheDroite::placerSurSommet(int v, int t, positionMarche& p) const {
  p.type = positionMarche::kSurSommet;
  p.sommet = v;
  p.segment = -1;
  p.triangle = t;
  tin_.coord(v, p.point);
  // The walk never goes back along the segment, even when a vertex it snapped to lies behind.
  p.t = std::fmax(p.t, parametre(p.point));
  p.fin = distanceXY(p.point, arrivee_) < tolSommet_;
}

void marcheDroite::placerSurSegment(int e, int devant, const double* x, positionMarche& p) const {
  const segmentMnt& s = tin_.segment(e);
  double a[3], b[3];
  tin_.coord(s.p1, a);
  tin_.coord(s.p2, b);
  const int t = devant >= 0 ? devant : s.tri1;
  if (distanceXY(x, a) < tolSommet_) return placerSurSommet(s.p1, t, p);
  if (distanceXY(x, b) < tolSommet_) return placerSurSommet(s.p2, t, p);
  p.type = positionMarche::kSurSegment;
  p.segment = e;
  p.sommet = -1;
  p.triangle = devant;
  p.point[0] = x[0];
  p.point[1] = x[1];
  interpolerZSurSegment(a, b, p.point);
  p.t = std::fmax(p.t, parametre(p.point));
  p.fin = distanceXY(p.point, arrivee_) < tolSommet_;
}

bool marcheDroite::commencer(positionMarche& p) {
  p = positionMarche{};
  const int t = repere_ != nullptr ? tin_.localiserTriangle(depart_, *repere_) : modele_->localiserTriangle(depart_);
  if (t >= 0) {
    placerDans(t, depart_, p);
    p.t = 0.0;
    p.fin = distanceXY(depart_, arrivee_) < tolSommet_;
    return true;
  }
  // Off the model: the first border edge the segment meets.
  int meilleur = -1;
  double tMeilleur = 0.0, x[3] = {0.0, 0.0, 0.0};
  for (int e = 0; e < tin_.nbSegments(); ++e) {
    const segmentMnt& s = tin_.segment(e);
    if (!tin_.estBord(e)) continue;
    const int sa = signe(s.p1), sb = signe(s.p2);
    if (sa * sb > 0) continue;
    double a[3], b[3];
    tin_.coord(s.p1, a);
    tin_.coord(s.p2, b);
    double y[3];
    if (sa == 0 && sb == 0) {
      // Along the border edge's line: it starts at the nearer end.
      const double ta = parametre(a), tb = parametre(b);
      const double* proche = ta <= tb ? a : b;
      for (int k = 0; k < 3; ++k) y[k] = proche[k];
    } else {
      if (orientationExacte(a, b, depart_) * orientationExacte(a, b, arrivee_) > 0) continue;
      croisement(s.p1, s.p2, sa, sb, y);
    }
    const double ty = parametre(y);
    if (ty < 0.0 || ty > 1.0) continue;
    if (meilleur < 0 || ty < tMeilleur) {
      meilleur = e;
      tMeilleur = ty;
      for (int k = 0; k < 3; ++k) x[k] = y[k];
    }
  }
  if (meilleur < 0) return false;
  p.t = tMeilleur;
  placerSurSegment(meilleur, tin_.segment(meilleur).tri1, x, p);
  return true;
}

bool marcheDroite::avancer(positionMarche& p) {
  if (p.fin || --pasRestants_ < 0) return false;
  switch (p.type) {
    case positionMarche::kDansTriangle: return depuisTriangle(p);
    case positionMarche::kSurSegment: return depuisSegment(p);
    case positionMarche::kSurSommet: return depuisSommet(p);
    default: return false;
  }
}

bool marcheDroite::depuisTriangle(positionMarche& p) {
  const int t = p.triangle;
  if (t < 0 || t >= tin_.nbTriangles()) return false;
  if (tin_.contientPoint(t, arrivee_)) {
    placerFin(t, p);
    return true;
  }
  // From inside, the line meets the boundary twice: behind and ahead. With the corners turning
  // counter-clockwise, the line leaves through the side that goes from a corner on its right to
  // one on its left, or through a corner on it that follows a corner on its right. The exact
  // signs alone decide: a point a rounding error from a side would put the crossing computed
  // in floating point behind it, and the walk would end there.
  int s[3], sg[3];
  tin_.sommetsTriangle(t, s);
  double a[3], b[3], c[3];
  tin_.coordonneesTriangle(t, a, b, c);
  const int sens = orientationExacte(a, b, c);
  if (sens == 0) return false;
  if (sens < 0) std::swap(s[1], s[2]);
  for (int k = 0; k < 3; ++k) sg[k] = signe(s[k]);
  for (int k = 0; k < 3; ++k) {
    const int i = s[k], j = s[(k + 1) % 3];
    const int si = sg[k], sj = sg[(k + 1) % 3];
    if (si >= 0) continue;
    if (sj == 0) {
      placerSurSommet(j, t, p);
      return true;
    }
    if (sj > 0) return traverserCote(t, i, j, si, sj, p);
  }
  return false;
}

bool marcheDroite::depuisSegment(positionMarche& p) {
  const int e = p.segment;
  if (e < 0 || e >= tin_.nbSegments()) return false;
  const segmentMnt s = tin_.segment(e);
  const int sa = signe(s.p1), sb = signe(s.p2);
  if (sa == 0 && sb == 0) {
    // Along the edge: on to its end ahead, or the end of the segment before it.
    double a[3], b[3];
    tin_.coord(s.p1, a);
    tin_.coord(s.p2, b);
    const int devant = parametre(a) > parametre(b) ? s.p1 : s.p2;
    double q[3];
    tin_.coord(devant, q);
    if (parametre(q) >= 1.0) {
      placerFin(s.tri1 >= 0 ? s.tri1 : s.tri2, p);
      return p.triangle >= 0;
    }
    placerSurSommet(devant, s.tri1, p);
    return true;
  }
  double a[3], b[3];
  tin_.coord(s.p1, a);
  tin_.coord(s.p2, b);
  const int oFin = orientationExacte(a, b, arrivee_);
  int t = -1;
  if (oFin != 0) {
    for (int tri : {s.tri1, s.tri2}) {
      const int apex = tri < 0 ? -1 : tin_.sommetOppose(tri, e);
      if (apex < 0) continue;
      double c[3];
      tin_.coord(apex, c);
      if (orientationExacte(a, b, c) == oFin) t = tri;
    }
  } else {
    // The end lies on the edge's line, which the segment crosses here: the end is this point.
    t = s.tri1 >= 0 ? s.tri1 : s.tri2;
    if (t < 0) return false;
    placerFin(t, p);
    return true;
  }
  if (t < 0) return false;  // the segment leaves the model through this border edge
  if (tin_.contientPoint(t, arrivee_)) {
    placerFin(t, p);
    return true;
  }
  const int c = tin_.sommetOppose(t, e);
  const int sc = signe(c);
  if (sc == 0) {
    placerSurSommet(c, t, p);
    return true;
  }
  const int u = sa == -sc ? s.p1 : s.p2;
  const int su = u == s.p1 ? sa : sb;
  return traverserCote(t, c, u, sc, su, p);
}

bool marcheDroite::traverserCote(int t, int a, int b, int sa, int sb, positionMarche& p) {
  const int g = tin_.coteEntre(t, a, b);
  if (g < 0) return false;
  double x[3];
  croisement(a, b, sa, sb, x);
  const segmentMnt& sg = tin_.segment(g);
  placerSurSegment(g, sg.tri1 == t ? sg.tri2 : sg.tri1, x, p);
  return true;
}

void marcheDroite::repartirDuSommet(positionMarche& p) {
  if (p.type != positionMarche::kSurSommet || p.fin || p.sommet < 0 || signe(p.sommet) == 0) return;
  tin_.coord(p.sommet, depart_);
  p.t = 0.0;
}

bool marcheDroite::depuisSommetSurLigne(positionMarche& p) {
  const int v = p.sommet;
  double pv[3];
  tin_.coord(v, pv);
  // The segment from v to the end lies in any triangle around v that holds the end.
  for (int t : eventail_) {
    if (tin_.contientPoint(t, arrivee_)) {
      placerFin(t, p);
      return true;
    }
  }
  // Else it leaves the star of v through the triangle (v, a, b), a and b counter-clockwise,
  // whose corner angle holds its direction: a on its right or on it, b on its left or on it.
  for (int t : eventail_) {
    int s[3];
    tin_.sommetsTriangle(t, s);
    int a = -1, b = -1;
    for (int w : s) {
      if (w != v) (a < 0 ? a : b) = w;
    }
    if (a < 0 || b < 0) continue;
    double pa[3], pb[3];
    tin_.coord(a, pa);
    tin_.coord(b, pb);
    const int o = orientationExacte(pv, pa, pb);
    if (o == 0) continue;
    if (o < 0) std::swap(a, b);
    const int sa = signe(a), sb = signe(b);
    if (sa > 0 || sb < 0 || (sa == 0 && sb == 0)) continue;
    // Along a side of t: on to its other end (the end of the segment would lie in t).
    if (sa == 0) {
      placerSurSommet(a, t, p);
      return true;
    }
    if (sb == 0) {
      placerSurSommet(b, t, p);
      return true;
    }
    return traverserCote(t, a, b, sa, sb, p);
  }
  return false;  // the segment leaves the model at v
}

bool marcheDroite::depuisSommet(positionMarche& p) {
  const int v = p.sommet;
  const int t0 = tin_.triangleDuSommet(v, p.triangle);
  if (t0 < 0) return false;
  tin_.trianglesAutourSommet(v, t0, eventail_);
  if (signe(v) == 0) return depuisSommetSurLigne(p);
  // A vertex beside the line (snapped to, the walk not started again from it): leaving the star
  // of v through the first crossing ahead of one of the sides opposite v, or a neighbour lying
  // on the line ahead.
  int triangleFin = -1, choixSommet = -1, choixSegment = -1, choixTriangle = -1;
  double tChoix = 0.0, x[3] = {0.0, 0.0, 0.0};
  for (int t : eventail_) {
    if (triangleFin < 0 && tin_.contientPoint(t, arrivee_)) triangleFin = t;
    int s[3];
    tin_.sommetsTriangle(t, s);
    int a = -1, b = -1;
    for (int w : s) {
      if (w == v) continue;
      (a < 0 ? a : b) = w;
    }
    if (a < 0 || b < 0) continue;
    const int sa = signe(a), sb = signe(b);
    for (int w : {a, b}) {
      if ((w == a ? sa : sb) != 0) continue;
      double q[3];
      tin_.coord(w, q);
      const double tq = parametre(q);
      if (tq > p.t && (choixSommet < 0 && choixSegment < 0 ? true : tq < tChoix)) {
        tChoix = tq;
        choixSommet = w;
        choixSegment = -1;
        choixTriangle = t;
      }
    }
    if (sa * sb >= 0) continue;
    double q[3];
    croisement(a, b, sa, sb, q);
    const double tq = parametre(q);
    if (tq > p.t && (choixSommet < 0 && choixSegment < 0 ? true : tq < tChoix)) {
      tChoix = tq;
      choixSegment = tin_.coteEntre(t, a, b);
      choixSommet = -1;
      choixTriangle = t;
      for (int i = 0; i < 3; ++i) x[i] = q[i];
    }
  }
  const bool choix = choixSommet >= 0 || choixSegment >= 0;
  if (triangleFin >= 0 && (!choix || tChoix >= 1.0)) {
    placerFin(triangleFin, p);
    return true;
  }
  if (!choix) return false;
  if (choixSommet >= 0) {
    placerSurSommet(choixSommet, choixTriangle, p);
    return true;
  }
  const segmentMnt& g = tin_.segment(choixSegment);
  placerSurSegment(choixSegment, g.tri1 == choixTriangle ? g.tri2 : g.tri1, x, p);
  return true;
}
