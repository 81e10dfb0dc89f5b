// The triangle layer of the terrain TIN: making, deleting, flipping and splitting triangles
// while keeping the edge/triangle links consistent.
#include "mntTriangles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Geometrie.h"
#include "memoire.h"
#include "mntMemoire.h"
#include "mntRapport.h"


// The three layers start empty: the vertex and edge layers through their own constructors, the
// triangle array null with capacity and count 0.
mntTriangles::mntTriangles() = default;

mntTriangles::~mntTriangles() { libererMemoire(triangles_); }

// A null environment falls back to the silent one, and both inner layers get the same pointer, so
// every report of the TIN goes to one place.
void mntTriangles::definirEnvironnement(environnementMnt* environnement) {
  environnement_ = environnement != nullptr ? environnement : &environnementMntMuet();
  sommets_.definirEnvironnement(environnement_);
  segments_.definirEnvironnement(environnement_);
}

// Reallocating the vertices also drops every edge and triangle, since their indices named records
// that no longer exist; the edge and triangle arrays themselves are kept for reuse.
void mntTriangles::allouerSommets(int n, int pas) {
  sommets_.allouer(n, pas);
  // The edges named the vertices freed: the new ones were never triangulated.
  segments_.tronquer(0);
  segments_.definirAEuDesSegments(false);
  nbTriangles_ = 0;
  triangleCourant_ = -1;
}

// Triangles name edges by index, so replacing the edge array forgets every triangle too; the
// vertices stay.
void mntTriangles::allouerSegments(int n, int pas) {
  segments_.allouer(n, pas);
  nbTriangles_ = 0;
  triangleCourant_ = -1;
}

void mntTriangles::libererSommets() {
  sommets_.libererTableau();
  // The edges named the vertices freed: the new ones were never triangulated.
  segments_.tronquer(0);
  segments_.definirAEuDesSegments(false);
  nbTriangles_ = 0;
  triangleCourant_ = -1;
}

void mntTriangles::libererSegments() {
  segments_.libererTableau();
  nbTriangles_ = 0;
  triangleCourant_ = -1;
}

// Edges are only made between existing vertices, and each side link must be -1 or an existing
// triangle; -1 otherwise, and the edge layer is left unchanged.
int mntTriangles::ajouterSegment(int a, int b, int tri1, int tri2) {
  const auto estTriangleOuAucun = [&](int t) { return t >= -1 && t < nbTriangles_; };
  if (a < 0 || b < 0 || a >= nbSommets() || b >= nbSommets() || !estTriangleOuAucun(tri1) || !estTriangleOuAucun(tri2))
    return -1;
  return segments_.ajouterSegment(a, b, tri1, tri2);
}

// Any previous array is freed first, so on a refused or failed allocation the layer is left with
// no array and capacity 0. The test on n keeps the byte count within an int.
void mntTriangles::allouerTriangles(int n, int pas) {
  libererMemoire(triangles_);
  triangles_ = nullptr;
  capaciteTriangles_ = 0;
  nbTriangles_ = 0;
  pasTriangles_ = pas;
  if (n <= 0 || n > INT_MAX / static_cast<int>(sizeof(triangleMnt))) return;
  triangles_ = static_cast<triangleMnt*>(allocMem(n * static_cast<int>(sizeof(triangleMnt))));
  if (triangles_) capaciteTriangles_ = n;
}

void mntTriangles::libererTriangles() {
  libererMemoire(triangles_);
  triangles_ = nullptr;
  capaciteTriangles_ = 0;
  nbTriangles_ = 0;
}

// The layer takes ownership of `tableau` (freed here or by the destructor) and treats it as full,
// so the next `ajouterTriangle` grows it.
void mntTriangles::adopterTriangles(triangleMnt* tableau, int n, int pas) {
  libererMemoire(triangles_);
  triangles_ = tableau;
  capaciteTriangles_ = nbTriangles_ = n;
  pasTriangles_ = pas;
}

// Counts go to 0 but every array and capacity stays; recomputing the vertex box after truncation
// gives the empty box.
void mntTriangles::vider() {
  sommets_.tronquer(0);
  sommets_.recalculerLimites();
  segments_.tronquer(0);
  nbTriangles_ = 0;
}

// Each of the three layers is given room for `place` more records beyond the source's; if any
// allocation falls short the whole TIN is emptied rather than left half copied.
bool mntTriangles::copier(const mntTriangles& source, int place) {
  const int t = source.nbTriangles_;
  allouerTriangles(t + place, t / 2);
  triangleCourant_ = -1;
  if (!sommets_.copier(source.sommets_, place) || !segments_.copier(source.segments_, place) ||
      capaciteTriangles_ < t + place) {
    vider();
    return false;
  }
  if (t > 0) std::memcpy(triangles_, source.triangles_, sizeof(triangleMnt) * static_cast<size_t>(t));
  nbTriangles_ = t;
  return true;
}

// Environments stay with their owners; everything else, the array pointers included, changes
// hands.
void mntTriangles::echanger(mntTriangles& autre) {
  sommets_.echanger(autre.sommets_);
  segments_.echanger(autre.segments_);
  std::swap(pasTriangles_, autre.pasTriangles_);
  std::swap(capaciteTriangles_, autre.capaciteTriangles_);
  std::swap(nbTriangles_, autre.nbTriangles_);
  std::swap(triangleCourant_, autre.triangleCourant_);
  std::swap(triangles_, autre.triangles_);
}

// Only edges whose projection parameter from `distance2PointLineParam` falls within [0, 1]
// compete, so p must project inside the segment; the strict `<` keeps the lowest index on ties.
int mntTriangles::segmentLePlusProche(const double* p) const {
  int meilleur = -1;
  double dmin = 0.0;
  for (int e = 0; e < nbSegments(); ++e) {
    double a[3], b[3], t = 0.0;
    coord(segment(e).p1, a);
    coord(segment(e).p2, b);
    double d = distance2PointLineParam(p, a, b, &t);
    if (t < 0.0 || t > 1.0) continue;
    if (meilleur < 0 || d < dmin) {
      meilleur = e;
      dmin = d;
    }
  }
  return meilleur;
}

// 1 when z lies between the endpoint heights, bounds included: with ends at 10 and 4, z = 4 gives
// 1 and z = 11 gives 0.
int mntTriangles::traverseNiveau(int e, double z) const {
  double z1 = sommet(segment(e).p1).z, z2 = sommet(segment(e).p2).z;
  return z >= std::min(z1, z2) && z <= std::max(z1, z2);
}

int mntTriangles::segmentLibre(int a, int b) const {
  for (const segmentMnt& s : segments()) {
    if (s.p1 == a || s.p2 == b) continue;
    if (segmentsSeCroisent(a, b, s.p1, s.p2)) return 0;
  }
  return 1;
}

// Two sides are enough for the three vertices: the third is the endpoint of side s2 not on side
// s1. Three compare-swaps then sort them, e.g. (7, 2, 5) becomes (2, 7, 5), then (2, 5, 7).
void mntTriangles::sommetsTriangleTries(int t, int* a, int* b, int* c) const {
  const segmentMnt& e1 = segment(triangle(t).s1);
  const segmentMnt& e2 = segment(triangle(t).s2);
  int u = e1.p1, v = e1.p2;
  int w = (e2.p1 != u && e2.p1 != v) ? e2.p1 : e2.p2;
  if (u > v) std::swap(u, v);
  if (v > w) std::swap(v, w);
  if (u > v) std::swap(u, v);
  *a = u;
  *b = v;
  *c = w;
}

// `indice` is a hint checked first; otherwise the first edge touching v with a triangle on either
// side gives its triangle. -1 when v belongs to no triangle.
int mntTriangles::triangleDuSommet(int v, int indice) const {
  if (indice >= 0 && indice < nbTriangles_) {
    int s[3];
    sommetsTriangle(indice, s);
    if (s[0] == v || s[1] == v || s[2] == v) return indice;
  }
  for (int e = 0; e < nbSegments(); ++e) {
    const segmentMnt& s = segment(e);
    if ((s.p1 == v || s.p2 == v) && (s.tri1 >= 0 || s.tri2 >= 0)) return s.tri1 >= 0 ? s.tri1 : s.tri2;
  }
  return -1;
}

void mntTriangles::sommetsTriangle(int t, int out[3]) const {
  sommetsTriangleTries(t, &out[0], &out[1], &out[2]);
}

void mntTriangles::coordonneesTriangle(int t, double a[3], double b[3], double c[3]) const {
  int s[3];
  sommetsTriangle(t, s);
  coord(s[0], a);
  coord(s[1], b);
  coord(s[2], c);
}

// The centroid, accumulating one third of each vertex's coordinates.
void mntTriangles::centreTriangle(int t, double out[3]) const {
  int s[3];
  sommetsTriangle(t, s);
  for (int i = 0; i < 3; ++i)
    out[i] = 0.0;
  for (int k = 0; k < 3; ++k) {
    double p[3];
    coord(s[k], p);
    for (int i = 0; i < 3; ++i) out[i] += p[i] / 3.0;
  }
}

// The new record goes at the end, marked visible, and links no edge to itself: callers must set
// the edges' tri1/tri2. On a failed growth the array and count are unchanged.
int mntTriangles::ajouterTriangle(int s1, int s2, int s3) {
  for (int e : {s1, s2, s3})
    if (e < 0 || e >= nbSegments()) return -1;
  if (nbTriangles_ >= capaciteTriangles_) {
    // Triangles never grow by less than 20 records.
    int n = capaciteAgrandie(capaciteTriangles_, std::max(pasTriangles_, 20), sizeof(triangleMnt));
    void* p = n < 0 ? nullptr : reallocMem(triangles_, n * static_cast<int>(sizeof(triangleMnt)));
    if (!p) {
      mntEchec("\nErreur, memoire insuffisante");
      return -1;
    }
    triangles_ = static_cast<triangleMnt*>(p);
    capaciteTriangles_ = n;
  }
  triangleMnt& r = triangleModifiable(nbTriangles_);
  r.s1 = s1;
  r.s2 = s2;
  r.s3 = s3;
  r.visible = 1;
  return nbTriangles_++;
}

// Sides are looked up before being added, so a neighbour's shared edge is reused; the new triangle
// then takes the first free side slot of each edge, tri1 before tri2.
int mntTriangles::creerTriangle(int a, int b, int c) {
  int paires[3][2] = {{a, b}, {b, c}, {a, c}};
  int e[3];
  for (int k = 0; k < 3; ++k) {
    e[k] = chercherSegment(paires[k][0], paires[k][1]);
    if (e[k] < 0) e[k] = ajouterSegment(paires[k][0], paires[k][1], -1, -1);
    if (e[k] < 0) return -1;
  }
  int t = ajouterTriangle(e[0], e[1], e[2]);
  if (t < 0) return -1;
  for (int k = 0; k < 3; ++k) {
    segmentMnt& s = segmentModifiable(e[k]);
    if (s.tri1 == -1)
      s.tri1 = t;
    else
      s.tri2 = t;
  }
  return t;
}

// Precondition: `ancien` is one of the edge's two links; when tri1 is not it, tri2 is overwritten
// unconditionally.
void mntTriangles::remplacerLien(int e, int ancien, int nouveau) {
  segmentMnt& s = segmentModifiable(e);
  if (s.tri1 == ancien)
    s.tri1 = nouveau;
  else
    s.tri2 = nouveau;
}

// Deletion keeps the array dense: the last triangle moves into slot t and its edges are repointed
// from the old last index to t. Sides left with no triangle on either side are then deleted as
// well.
void mntTriangles::supprimerTriangle(int t) {
  if (t < 0 || t >= nbTriangles_) return;
  int cotes[3] = {triangle(t).s1, triangle(t).s2, triangle(t).s3};
  for (int e : cotes) {
    if (e < 0 || e >= nbSegments()) {
      mntEchec("\nMauvaise liaison ");
      continue;
    }
    segmentMnt& s = segmentModifiable(e);
    if (s.tri1 == t) {
      s.tri1 = s.tri2;
      s.tri2 = -1;
    } else if (s.tri2 == t) {
      s.tri2 = -1;
    } else {
      mntEchec("\nMauvaise liaison ");
    }
  }
  int dernier = nbTriangles_ - 1;
  if (t != dernier) {
    for (int k = 0; k < 3; ++k) {
      int e = cote(dernier, k);
      if (e < 0 || e >= nbSegments()) {
        mntEchec("\nQuelque chose ne va pas dans le dernier triangle.");
        continue;
      }
      segmentMnt& s = segmentModifiable(e);
      if (s.tri1 == dernier)
        s.tri1 = t;
      else if (s.tri2 == dernier)
        s.tri2 = t;
      else
        mntEchec("\nQuelque chose ne va pas dans le dernier triangle.");
    }
    triangleModifiable(t) = triangleModifiable(dernier);
  }
  --nbTriangles_;
  // Highest index first, so that no deletion moves another of them.
  std::sort(cotes, cotes + 3, [](int u, int v) { return u > v; });
  for (int k = 0; k < 3; ++k) {
    int e = cotes[k];
    if (e < 0 || e >= nbSegments() || (k > 0 && e == cotes[k - 1])) continue;
    if (segment(e).tri1 == -1 && segment(e).tri2 == -1) supprimerSegment(e);
  }
}

// Edges stay dense the same way: the last edge moves into slot e and the sides of its triangles
// that named it are rewritten to e before the count drops.
void mntTriangles::supprimerSegment(int e) {
  if (e < 0 || e >= nbSegments()) return;
  int dernier = nbSegments() - 1;
  if (e != dernier) {
    segmentModifiable(e) = segmentModifiable(dernier);
    for (int t : {segment(e).tri1, segment(e).tri2}) {
      if (t < 0 || t >= nbTriangles_) continue;
      for (int k = 0; k < 3; ++k)
        if (cote(t, k) == dernier) definirCote(t, k, e);
    }
  }
  segments_.tronquer(nbSegments() - 1);
}

// Sides are compared with the smaller vertex index first, which is how this file writes every edge
// it changes.
int mntTriangles::coteEntre(int t, int a, int b) const {
  if (t < 0 || t >= nbTriangles_) return -1;
  int p1 = std::min(a, b), p2 = std::max(a, b);
  for (int k = 0; k < 3; ++k) {
    const segmentMnt& s = segment(cote(t, k));
    if (s.p1 == p1 && s.p2 == p2) return cote(t, k);
  }
  return -1;
}

// The triangle on side c (1 for tri1, any other value for tri2) is found through the edge; the
// vertex returned is the endpoint, off e, of one of its other sides.
int mntTriangles::sommetExclu(int e, int c) const {
  const segmentMnt& s = segment(e);
  int t = c == 1 ? s.tri1 : s.tri2;
  if (t < 0 || t >= nbTriangles_) return -1;
  int autre = triangle(t).s1;
  if (autre == e) {
    if (c != 1 && c != 2)
      mntAfficher("\nMauvais parametre transmis a find exclu");
    else
      autre = triangle(t).s2;
  }
  const segmentMnt& o = segment(autre);
  return (o.p1 != s.p1 && o.p1 != s.p2) ? o.p1 : o.p2;
}

int mntTriangles::sommetOppose(int t, int e) const {
  if (t < 0 || t >= nbTriangles_) return -1;
  const segmentMnt& s = segment(e);
  int autre = triangle(t).s1 == e ? triangle(t).s2 : triangle(t).s1;
  const segmentMnt& o = segment(autre);
  return (o.p1 != s.p1 && o.p1 != s.p2) ? o.p1 : o.p2;
}

// out[k] is the triangle across side k, or -1 on the hull.
void mntTriangles::voisinsTriangle(int t, int out[3]) const {
  for (int k = 0; k < 3; ++k) out[k] = -1;
  if (t < 0 || t >= nbTriangles_) return;
  for (int k = 0; k < 3; ++k) {
    const segmentMnt& s = segment(cote(t, k));
    out[k] = s.tri1 == t ? s.tri2 : s.tri1;
  }
}

// The flip is only made when both triangles exist, neither is flatter than `toleranceMnt`, and the
// diagonals cross, i.e. the quadrilateral p1-o1-p2-o2 is convex; 1 when flipped.
int mntTriangles::permuterSegment(int e) {
  if (e < 0 || e >= nbSegments()) return 0;
  int t1 = segment(e).tri1, t2 = segment(e).tri2;
  if (t1 < 0 || t2 < 0) return 0;
  int p1 = segment(e).p1, p2 = segment(e).p2;
  int o1 = sommetExclu(e, 1), o2 = sommetExclu(e, 2);
  double a[3], b[3], c1[3], c2[3];
  coord(p1, a);
  coord(p2, b);
  coord(o1, c1);
  coord(o2, c2);
  if (aireTriangle(a, b, c1) < toleranceMnt || aireTriangle(a, b, c2) < toleranceMnt) return 0;
  if (!segmentsSeCroisent(p1, p2, o1, o2)) return 0;
  return retournerDiagonale(e);
}

// Edge e keeps its index and its two triangle links but now joins o1 and o2: t1 becomes (p1, o1,
// o2) and t2 (p2, o1, o2), each keeping its visibility. Only the sides p2-o1 and p1-o2 change
// owner, hence the two link rewrites.
int mntTriangles::retournerDiagonale(int e) {
  int t1 = segment(e).tri1, t2 = segment(e).tri2;
  int p1 = segment(e).p1, p2 = segment(e).p2;
  int o1 = sommetExclu(e, 1), o2 = sommetExclu(e, 2);
  if (t1 < 0 || t2 < 0 || o1 < 0 || o2 < 0) return 0;
  int a1 = coteEntre(t1, p1, o1), b1 = coteEntre(t1, p2, o1);
  int a2 = coteEntre(t2, p1, o2), b2 = coteEntre(t2, p2, o2);
  if (a1 < 0 || b1 < 0 || a2 < 0 || b2 < 0) return 0;
  segmentModifiable(e).p1 = std::min(o1, o2);
  segmentModifiable(e).p2 = std::max(o1, o2);
  uint8_t v1 = triangle(t1).visible, v2 = triangle(t2).visible;
  triangleModifiable(t1) = triangleMnt{e, a1, a2, v1};
  triangleModifiable(t2) = triangleMnt{e, b1, b2, v2};
  remplacerLien(b1, t1, t2);
  remplacerLien(a2, t2, t1);
  return 1;
}

// v is taken to lie on e. Edge e shrinks to p1-v and the new edges join v to o1, p2 and o2; t1
// keeps the p1 half and u1 takes the p2 half, likewise t2 and u2 on the other side. On a hull edge
// the third and fourth outputs repeat t1 and u1.
int mntTriangles::couperSegment(int e, int v, int* out1, int* out2, int* out3, int* out4) {
  if (e < 0 || e >= nbSegments()) return 0;
  int p1 = segment(e).p1, p2 = segment(e).p2;
  int t1 = segment(e).tri1, t2 = segment(e).tri2;
  if (t1 < 0) return 0;
  int o1 = sommetExclu(e, 1);
  int s1 = coteEntre(t1, p2, o1);
  int o2 = -1, s2 = -1;
  if (t2 >= 0) {
    o2 = sommetExclu(e, 2);
    s2 = coteEntre(t2, p2, o2);
  }
  if (s1 < 0 || (t2 >= 0 && s2 < 0)) return 0;
  int m1 = ajouterSegment(v, o1, -1, -1);
  int m2 = ajouterSegment(v, p2, -1, -1);
  int m3 = t2 >= 0 ? ajouterSegment(v, o2, -1, -1) : -1;
  if (m1 < 0 || m2 < 0 || (t2 >= 0 && m3 < 0)) return 0;
  segmentModifiable(e).p1 = std::min(p1, v);
  segmentModifiable(e).p2 = std::max(p1, v);

  int u1 = ajouterTriangle(m1, m2, s1);
  if (u1 < 0) return 0;
  segmentModifiable(m1).tri1 = t1;
  segmentModifiable(m1).tri2 = u1;
  segmentModifiable(m2).tri1 = u1;
  triangleModifiable(u1).visible = triangleModifiable(t1).visible;
  for (int k = 0; k < 3; ++k)
    if (cote(t1, k) == s1) definirCote(t1, k, m1);
  remplacerLien(s1, t1, u1);

  int u2 = -1;
  if (t2 >= 0) {
    u2 = ajouterTriangle(m2, m3, s2);
    if (u2 < 0) return 0;
    segmentModifiable(m3).tri1 = t2;
    segmentModifiable(m3).tri2 = u2;
    segmentModifiable(m2).tri2 = u2;
    triangleModifiable(u2).visible = triangleModifiable(t2).visible;
    for (int k = 0; k < 3; ++k)
      if (cote(t2, k) == s2) definirCote(t2, k, m3);
    remplacerLien(s2, t2, u2);
  }
  if (out1) *out1 = t1;
  if (out2) *out2 = u1;
  if (out3) *out3 = t2 >= 0 ? t2 : t1;
  if (out4) *out4 = t2 >= 0 ? u2 : u1;
  return 1;
}

// v is refused when it coincides in XY with a corner. Triangle t keeps side a-b and becomes (a, b,
// v); u1 takes side b-c and u2 side a-c, all three with t's visibility. `joint` tells which of s2
// and s3 is the side b-c.
int mntTriangles::couperTriangle(int t, int v, int* out1, int* out2, int* out3) {
  if (t < 0 || t >= nbTriangles_) return 0;
  int e1 = triangle(t).s1, e2 = triangle(t).s2, e3 = triangle(t).s3;
  int a = segment(e1).p1, b = segment(e1).p2;
  int c = (segment(e2).p1 != a && segment(e2).p1 != b) ? segment(e2).p1 : segment(e2).p2;
  double pv[3];
  coord(v, pv);
  for (int s : {a, b, c}) {
    double ps[3];
    coord(s, ps);
    if (distanceXY(ps, pv) < toleranceMnt) return 0;
  }
  bool joint = segment(e2).p1 == std::min(b, c) && segment(e2).p2 == std::max(b, c);
  int sB = joint ? e2 : e3, sA = joint ? e3 : e2;
  int na = ajouterSegment(a, v, -1, -1);
  int nb = ajouterSegment(b, v, -1, -1);
  int nc = ajouterSegment(c, v, -1, -1);
  if (na < 0 || nb < 0 || nc < 0) return 0;
  int u1 = ajouterTriangle(nb, nc, sB);
  int u2 = u1 < 0 ? -1 : ajouterTriangle(na, nc, sA);
  if (u2 < 0) return 0;
  triangleModifiable(u1).visible = triangleModifiable(u2).visible = triangleModifiable(t).visible;
  triangleModifiable(t).s2 = na;
  triangleModifiable(t).s3 = nb;
  remplacerLien(sB, t, u1);
  remplacerLien(sA, t, u2);
  segmentModifiable(na).tri1 = t;
  segmentModifiable(na).tri2 = u2;
  segmentModifiable(nb).tri1 = t;
  segmentModifiable(nb).tri2 = u1;
  segmentModifiable(nc).tri1 = u1;
  segmentModifiable(nc).tri2 = u2;
  if (out1) *out1 = t;
  if (out2) *out2 = u1;
  if (out3) *out3 = u2;
  return 1;
}

// The triangle holding the XY midpoint of i-j is tried first, since an existing edge i-j is then
// one of its sides; failing that, the edges are searched.
int mntTriangles::segmentEntre(int i, int j) {
  double a[3], b[3];
  coord(i, a);
  coord(j, b);
  double milieu[3] = {(a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, 0.0};
  int t = localiserTriangle(milieu);
  if (t >= 0) {
    int e = coteEntre(t, i, j);
    if (e >= 0) return e;
  }
  return chercherSegment(i, j);
}

// The endpoint of e not shared with f; when e and f share no vertex, e's first endpoint.
int mntTriangles::extremiteNonCommune(int e, int f) const {
  const segmentMnt& s = segment(e);
  const segmentMnt& o = segment(f);
  return (s.p1 == o.p1 || s.p1 == o.p2) ? s.p2 : s.p1;
}

// Each edge links t in its first free slot unless it already names t; an edge with both slots
// taken gets an alert and is left as it was, while t's sides are set regardless.
int mntTriangles::lierTriangle(int t, int e1, int e2, int e3) {
  if (t < 0 || e1 < 0 || e2 < 0 || e3 < 0) return 0;
  for (int e : {e1, e2, e3}) {
    segmentMnt& s = segmentModifiable(e);
    if (s.tri1 == t || s.tri2 == t) continue;
    if (s.tri1 == -1)
      s.tri1 = t;
    else if (s.tri2 == -1)
      s.tri2 = t;
    else
      mntAlerte("Attention echec !");
  }
  triangleModifiable(t).s1 = e1;
  triangleModifiable(t).s2 = e2;
  triangleModifiable(t).s3 = e3;
  return 1;
}

// The sum of `aireTriangle` over every triangle; 0 for an empty layer.
double mntTriangles::surfaceTotale() const {
  double total = 0.0;
  for (int t = 0; t < nbTriangles_; ++t) {
    double a[3], b[3], c[3];
    coordonneesTriangle(t, a, b, c);
    total += aireTriangle(a, b, c);
  }
  return total;
}
