// The walk of one path element across the triangulation: the first point of the element on the
// model, then crossing after crossing. Straight elements go through the exact walk of the kernel
// (marcheDroite); arcs intersect the sides of the triangles around the current point and take
// the nearest crossing ahead in angle.
#include <cmath>
#include <numbers>
#include <vector>

#include "Geometrie.h"
#include "GeometrieGe.h"
#include "decoupeurMnt.h"
#include "gisement.h"
#include "marcheDroite.h"
#include "plan3d.h"

namespace {

constexpr double kDeuxPi = 2.0 * std::numbers::pi;
// The distance in plan under which a crossing or start point counts as a vertex of the network;
// the straight walk snaps by the same distance.
constexpr double kTolSommet = 1e-6;

// The walk's state for a position of the kernel's walk.
int etatDe(const positionMarche& p) {
  int etat = p.type == positionMarche::kDansTriangle ? kMarcheTriangle
             : p.type == positionMarche::kSurSegment ? kMarcheSegment
                                                     : kMarcheSommet;
  // The end bit is added to the state, so a finished step no longer equals any of the three plain
  // walking states.
  return p.fin ? etat | kMarcheBout : etat;
}

void ecrirePosition(const positionMarche& p, pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat) {
  point->x = p.point[0];
  point->y = p.point[1];
  point->z = p.point[2];
  *triangle = p.triangle;
  // The edge and vertex outputs are written only for their own kind of position; the other outputs
  // keep what they held.
  if (p.type == positionMarche::kSurSegment) *segment = p.segment;
  if (p.type == positionMarche::kSurSommet) *sommet = p.sommet;
  *etat = etatDe(p);
}

// The walk along a straight element (its packed end points copied out).
marcheDroite marcheElement(const mntTriangles& tin, repereLocalisation& repere, const elementChemin* e) {
  const double debut[3] = {e->droite.debut[0], e->droite.debut[1], e->droite.debut[2]};
  const double fin[3] = {e->droite.fin[0], e->droite.fin[1], e->droite.fin[2]};
  return marcheDroite(tin, repere, debut, fin, kTolSommet);
}

// The geometry of an arc element.
struct arcElement {
  double centre[3];
  double rayon, debut, fin, balayage;
  // The sweep is the counterclockwise angle from the start angle to the end angle, and the centre
  // sits at altitude 0.
  explicit arcElement(const elementChemin* e)
      : centre{e->arc.centre[0], e->arc.centre[1], 0.0}, rayon(e->arc.rayon), debut(e->arc.angleDebut),
        fin(e->arc.angleFin), balayage(ecartAntihoraire(e->arc.angleDebut, e->arc.angleFin)) {}
  // The relative angle of x from the start, 0 within 1e-6 of it.
  double relatif(const double* x) const {
    const double a = ecartAntihoraire(debut, atan2Positive(x[1] - centre[1], x[0] - centre[0]));
    // A point seen just behind the start reads as 0, not as a full turn. For example, a point at
    // debut - 1e-7 gives about 2π - 1e-7, which is above 2π - 1e-6, so it becomes 0.
    return a < 1e-6 || a > kDeuxPi - 1e-6 ? 0.0 : a;
  }
  // The points where the arc meets edge g (its ends included); their number.
  int croisements(const mntTriangles& m, int g, double q[2][3]) const {
    double a[3], b[3];
    m.coord(m.segment(g).p1, a);
    m.coord(m.segment(g).p2, b);
    return intersectionSegmentArc(a, b, centre, rayon, debut, fin, q[0], q[1], 1);
  }
  void point(double rho, double* out) const {
    out[0] = centre[0] + rayon * std::cos(debut + rho);
    out[1] = centre[1] + rayon * std::sin(debut + rho);
    // Points on the arc have altitude 0; the callers give them their altitude by interpolating on
    // an edge or a triangle plane.
    out[2] = 0.0;
  }
};

}  // namespace

int decoupeurMnt::premierPoint(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat,
                               const elementChemin* e) {
  // Any element that is not straight is walked as an arc.
  if (e->type == kElementDroite) return premierPointDroite(point, triangle, segment, sommet, etat, e);
  return premierPointArc(point, triangle, segment, sommet, etat, e);
}

int decoupeurMnt::pointSuivant(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat,
                               const elementChemin* e) {
  // Only the three plain walking states go on. A finished state, or one carrying the end bit, is
  // returned unchanged, so the walk stops once a step reaches the element's end.
  if (*etat != kMarcheTriangle && *etat != kMarcheSegment && *etat != kMarcheSommet) return *etat;
  if (e->type == kElementDroite) return droiteSuivante(point, triangle, segment, sommet, etat, e);
  if (e->type == kElementArc) return arcSuivant(point, triangle, segment, sommet, etat, e);
  // An element of any other type leaves the state unchanged.
  return *etat;
}

int decoupeurMnt::premierPointDroite(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat,
                                     const elementChemin* e) {
  *etat = kMarcheFinie;
  marcheDroite marche = marcheElement(tin_, repere_, e);
  positionMarche p;
  // The state was set to finished first, so a walk that cannot start reports finished and writes
  // no position.
  if (!marche.commencer(p)) return *etat;
  ecrirePosition(p, point, triangle, segment, sommet, etat);
  // The start itself is not the end, even for an element shorter than the snapping distance.
  *etat &= ~kMarcheBout;
  return *etat;
}

int decoupeurMnt::droiteSuivante(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat,
                                 const elementChemin* e) {
  // No walk is kept between calls: the walk is rebuilt from the element, and the position is
  // rebuilt from the outputs of the last step. Its parameter is computed again from the point, so
  // the step continues from the point exactly as it was written.
  marcheDroite marche = marcheElement(tin_, repere_, e);
  positionMarche p;
  p.type = *etat == kMarcheTriangle ? positionMarche::kDansTriangle
           : *etat == kMarcheSegment ? positionMarche::kSurSegment
                                     : positionMarche::kSurSommet;
  p.triangle = *triangle;
  p.segment = *segment;
  p.sommet = *sommet;
  p.point[0] = point->x;
  p.point[1] = point->y;
  p.point[2] = point->z;
  p.t = marche.parametre(p.point);
  // If the walk cannot advance, the element is finished and the outputs keep the last position.
  if (!marche.avancer(p)) {
    *etat = kMarcheFinie;
    return *etat;
  }
  ecrirePosition(p, point, triangle, segment, sommet, etat);
  return *etat;
}

int decoupeurMnt::premierPointArc(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat,
                                  const elementChemin* e) {
  *etat = kMarcheFinie;
  const arcElement arc(e);
  double s[3];
  arc.point(0.0, s);
  // The triangle of the last step is used again when it holds the arc's start; otherwise the start
  // is located from repere_.
  int t = *triangle >= 0 && *triangle < tin_.nbTriangles() && tin_.contientPoint(*triangle, s)
              ? *triangle
              : tin_.localiserTriangle(s, repere_);
  if (t < 0) {
    // Off the model: the border crossing nearest in angle.
    int meilleur = -1;
    double rhoMin = 1e38, x[3] = {0.0, 0.0, 0.0};
    // The start is off the model, so every border edge of the network is scanned, at a cost that
    // grows with the edge count. Only crossings within the arc's sweep are taken, the first in
    // angle winning.
    for (int g = 0; g < tin_.nbSegments(); ++g) {
      if (!tin_.estBord(g)) continue;
      double q[2][3];
      const int n = arc.croisements(tin_, g, q);
      for (int i = 0; i < n; ++i) {
        const double rho = arc.relatif(q[i]);
        if (rho < rhoMin && rho <= arc.balayage) {
          rhoMin = rho;
          meilleur = g;
          for (int k = 0; k < 3; ++k) x[k] = q[i][k];
        }
      }
    }
    if (meilleur < 0) return *etat;
    double a[3], b[3];
    tin_.coord(tin_.segment(meilleur).p1, a);
    tin_.coord(tin_.segment(meilleur).p2, b);
    *triangle = tin_.segment(meilleur).tri1;
    // A crossing within kTolSommet of an end of the edge snaps to that vertex, the edge's first
    // end being tested first.
    if (distanceXY(x, a) < kTolSommet || distanceXY(x, b) < kTolSommet) {
      const bool premiere = distanceXY(x, a) < kTolSommet;
      *sommet = premiere ? tin_.segment(meilleur).p1 : tin_.segment(meilleur).p2;
      const double* v = premiere ? a : b;
      *point = pointCoupe{v[0], v[1], v[2], point->tag};
      *etat = kMarcheSommet;
      return *etat;
    }
    interpolerZSurSegment(a, b, x);
    *point = pointCoupe{x[0], x[1], x[2], point->tag};
    *segment = meilleur;
    *etat = kMarcheSegment;
    return *etat;
  }
  *triangle = t;
  int coins[3];
  tin_.sommetsTriangleTries(t, &coins[0], &coins[1], &coins[2]);
  // The start is tested against the vertices before the edges, since a vertex also lies on two
  // edges; only then is it taken inside the triangle, where its altitude comes from the triangle's
  // plane.
  for (int v : coins) {
    double q[3];
    tin_.coord(v, q);
    if (distanceXY(q, s) < kTolSommet) {
      *sommet = v;
      *point = pointCoupe{q[0], q[1], q[2], point->tag};
      *etat = kMarcheSommet;
      return *etat;
    }
  }
  for (int k = 0; k < 3; ++k) {
    double a[3], b[3];
    tin_.coord(tin_.segment(tin_.cote(t, k)).p1, a);
    tin_.coord(tin_.segment(tin_.cote(t, k)).p2, b);
    if (pointSurSegment(a, b, s)) {
      interpolerZSurSegment(a, b, s);
      *segment = tin_.cote(t, k);
      *point = pointCoupe{s[0], s[1], s[2], point->tag};
      *etat = kMarcheSegment;
      return *etat;
    }
  }
  double a[3], b[3], c[3];
  tin_.coordonneesTriangle(t, a, b, c);
  interpolerZSurPlan(a, b, c, s);
  *point = pointCoupe{s[0], s[1], s[2], point->tag};
  *etat = kMarcheTriangle;
  return *etat;
}

int decoupeurMnt::arcSuivant(pointCoupe* point, int* triangle, int* segment, int* sommet, int* etat,
                             const elementChemin* e) {
  const arcElement arc(e);
  const double courant[3] = {point->x, point->y, point->z};
  // How far the current point lies along the arc, measured from the arc's start, is rebuilt from
  // the point alone; the step keeps no other state.
  const double rhoCourant = arc.relatif(courant);
  // The triangles the arc may be in: the current one, those of the edge, those around the vertex.
  std::vector<int> candidats;
  const int etatDepart = *etat;
  if (etatDepart == kMarcheTriangle) {
    if (*triangle >= 0 && *triangle < tin_.nbTriangles()) candidats.push_back(*triangle);
  } else if (etatDepart == kMarcheSegment) {
    if (*segment >= 0 && *segment < tin_.nbSegments())
      for (int t : {tin_.segment(*segment).tri1, tin_.segment(*segment).tri2})
        if (t >= 0) candidats.push_back(t);
  } else if (*sommet >= 0 && *sommet < tin_.nbSommets()) {
    // The triangle of the last step serves as a hint for finding a triangle that holds the vertex;
    // the triangles around the vertex are then gathered from that one.
    const int t0 = tin_.triangleDuSommet(*sommet, *triangle);
    if (t0 >= 0) tin_.trianglesAutourSommet(*sommet, t0, candidats);
  }
  *etat = kMarcheFinie;
  int choix = -1, triangleChoix = -1;
  double rhoChoix = 1e38, x[3] = {0.0, 0.0, 0.0};
  for (int t : candidats) {
    for (int k = 0; k < 3; ++k) {
      const int g = tin_.cote(t, k);
      double q[2][3];
      const int n = arc.croisements(tin_, g, q);
      for (int i = 0; i < n; ++i) {
        const double rho = arc.relatif(q[i]);
        // Strictly ahead in angle and away from the current point: each step makes progress.
        if (rho <= rhoCourant || rho > arc.balayage || rho >= rhoChoix || distanceXY(courant, q[i]) <= 1e-6)
          continue;
        rhoChoix = rho;
        choix = g;
        triangleChoix = t;
        for (int j = 0; j < 3; ++j) x[j] = q[i][j];
      }
    }
  }
  // With no crossing ahead, the arc ends inside a candidate triangle, and its end point gets the
  // plane's altitude and the end bit. If no candidate holds the end point, the state stays
  // finished.
  if (choix < 0) {
    double fin[3];
    arc.point(arc.balayage, fin);
    for (int t : candidats) {
      if (!tin_.contientPoint(t, fin)) continue;
      double a[3], b[3], c[3];
      tin_.coordonneesTriangle(t, a, b, c);
      interpolerZSurPlan(a, b, c, fin);
      *point = pointCoupe{fin[0], fin[1], fin[2], point->tag};
      *triangle = t;
      *etat = kMarcheTriangle | kMarcheBout;
      break;
    }
    return *etat;
  }
  if (etatDepart == kMarcheSommet) {
    // The middle of the arc piece leaving the vertex, marked for the person checking the walk.
    double milieu[3];
    arc.point((rhoChoix + rhoCourant) / 2.0, milieu);
    milieu[2] = 0.0;
    marquerPoint(milieu, 1);
  }
  // The crossing takes the end bit when it lies within 1e-6 of the end of the sweep.
  const int bout = std::fabs(arc.balayage - rhoChoix) < 1e-6 ? kMarcheBout : 0;
  const segmentMnt& s = tin_.segment(choix);
  double a[3], b[3];
  tin_.coord(s.p1, a);
  tin_.coord(s.p2, b);
  *triangle = s.tri1 == triangleChoix ? s.tri2 : s.tri1;
  // A crossing at an end of the edge becomes a vertex position and keeps the scanned triangle.
  // When the crossing is near both ends, the edge's second end is taken.
  const bool premiere = distanceXY(x, a) < kTolSommet, seconde = distanceXY(x, b) < kTolSommet;
  if (premiere || seconde) {
    // At a vertex the walk goes on from a triangle around it.
    *triangle = triangleChoix;
    *sommet = seconde ? s.p2 : s.p1;
    const double* v = seconde ? b : a;
    *point = pointCoupe{v[0], v[1], v[2], point->tag};
    *etat = kMarcheSommet | bout;
    return *etat;
  }
  // Otherwise the crossing lies inside the edge, and its altitude is interpolated along that edge.
  interpolerZSurSegment(a, b, x);
  *point = pointCoupe{x[0], x[1], x[2], point->tag};
  *segment = choix;
  *etat = kMarcheSegment | bout;
  return *etat;
}
