// Exact orientation and in-circle tests. The method is the adaptive one of floating-point
// expansions: a value is held exactly as a sum of doubles sorted by magnitude whose bits do
// not overlap, built with error-free sums and products; its sign is the sign of its largest
// component. Each test first evaluates the determinant in doubles and returns when its
// magnitude passes a bound on the rounding error; then it evaluates exactly the determinant of
// the rounded coordinate differences, which is the true value when those differences were
// exact (always the case for nearby survey coordinates); only otherwise does it expand the
// whole determinant from the coordinates.
//
// This file is compiled without contraction of a * b + c into fused operations: the error-free
// transformations rely on each product and sum being rounded on its own.
#include "predicatsExacts.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kEpsilon = 0x1p-53;  // half a unit in the last place of 1.0
constexpr double kSeparateur = 0x1p27 + 1.0;  // splits a double into two 26-bit halves

// Error bounds of the floating-point evaluations, in units of their permanents (the first
// in-circle bound is applied in predicatsExacts.h).
constexpr double kBorneOrientationA = (3.0 + 16.0 * kEpsilon) * kEpsilon;
constexpr double kBorneOrientationB = (2.0 + 12.0 * kEpsilon) * kEpsilon;
constexpr double kBorneCercleB = (4.0 + 48.0 * kEpsilon) * kEpsilon;

// a + b = s + e exactly.
inline void sommeExacte(double a, double b, double& s, double& e) {
  s = a + b;
  const double bv = s - a;
  const double av = s - bv;
  e = (a - av) + (b - bv);
}

// a - b = s + e exactly.
inline void differenceExacte(double a, double b, double& s, double& e) {
  s = a - b;
  const double bv = a - s;
  const double av = s + bv;
  e = (a - av) + (bv - b);
}

// The rounding error of s = a - b.
inline double resteDifference(double a, double b, double s) {
  const double bv = a - s;
  const double av = s + bv;
  return (a - av) + (bv - b);
}

inline void couper(double a, double& haut, double& bas) {
  const double c = kSeparateur * a;
  const double grand = c - a;
  haut = c - grand;
  bas = a - haut;
}

// a * b = p + e exactly (Dekker's product).
inline void produitExact(double a, double b, double& p, double& e) {
  p = a * b;
  double ah, al, bh, bl;
  couper(a, ah, al);
  couper(b, bh, bl);
  const double e1 = p - ah * bh;
  const double e2 = e1 - al * bh;
  const double e3 = e2 - ah * bl;
  e = al * bl - e3;
}

// An expansion of at most N components, smallest magnitude first, zeros removed.
template <int N>
struct expansion {
  double c[N];
  int n = 0;
};

// The components of e and f merged by magnitude into `fusion`, then summed with error-free
// sums into h (which may be e or f: the merge is done first); the result is again a
// non-overlapping expansion. Returns its number of components.
int sommeFusionnee(const double* e, int ne, const double* f, int nf, double* fusion, double* h) {
  int i = 0, j = 0, k = 0;
  while (i < ne && j < nf) fusion[k++] = std::fabs(e[i]) < std::fabs(f[j]) ? e[i++] : f[j++];
  while (i < ne) fusion[k++] = e[i++];
  while (j < nf) fusion[k++] = f[j++];
  if (k == 0) return 0;
  int n = 0;
  double q = fusion[0];
  for (int m = 1; m < k; ++m) {
    double somme, reste;
    sommeExacte(q, fusion[m], somme, reste);
    if (reste != 0.0) h[n++] = reste;
    q = somme;
  }
  if (q != 0.0) h[n++] = q;
  return n;
}

// h = e + f.
template <int N, int A, int B>
void ajouter(const expansion<A>& e, const expansion<B>& f, expansion<N>& h) {
  static_assert(N >= A + B, "expansion too small for the sum");
  double fusion[A + B];
  h.n = sommeFusionnee(e.c, e.n, f.c, f.n, fusion, h.c);
}

// h = e * b.
template <int N, int A>
void multiplier(const expansion<A>& e, double b, expansion<N>& h) {
  static_assert(N >= 2 * A, "expansion too small for the product");
  h.n = 0;
  if (e.n == 0 || b == 0.0) return;
  double q, r;
  produitExact(e.c[0], b, q, r);
  if (r != 0.0) h.c[h.n++] = r;
  for (int i = 1; i < e.n; ++i) {
    double p1, p0, s;
    produitExact(e.c[i], b, p1, p0);
    sommeExacte(q, p0, s, r);
    if (r != 0.0) h.c[h.n++] = r;
    sommeExacte(p1, s, q, r);
    if (r != 0.0) h.c[h.n++] = r;
  }
  if (q != 0.0) h.c[h.n++] = q;
}

// h += t (the caller knows the sum fits in N components).
template <int N, int T>
void ajouterEnPlace(expansion<N>& h, const expansion<T>& t) {
  double fusion[N];
  h.n = sommeFusionnee(h.c, h.n, t.c, t.n, fusion, h.c);
}

// h = e * f, one scaled copy of e per component of f.
template <int N, int A, int B>
void multiplier(const expansion<A>& e, const expansion<B>& f, expansion<N>& h) {
  static_assert(N >= 2 * A * B, "expansion too small for the product");
  h.n = 0;
  for (int j = 0; j < f.n; ++j) {
    expansion<2 * A> terme;
    multiplier(e, f.c[j], terme);
    ajouterEnPlace(h, terme);
  }
}

template <int N>
expansion<N> negation(const expansion<N>& e) {
  expansion<N> r = e;
  for (int i = 0; i < r.n; ++i) r.c[i] = -r.c[i];
  return r;
}

template <int N>
int signe(const expansion<N>& e) {
  if (e.n == 0) return 0;
  return e.c[e.n - 1] > 0.0 ? 1 : -1;
}

int signe(double v) { return (v > 0.0) - (v < 0.0); }

// a * b - c * d exactly, four components at most.
expansion<4> differenceProduits(double a, double b, double c, double d) {
  expansion<2> p, q;
  double h, l;
  produitExact(a, b, h, l);
  if (l != 0.0) p.c[p.n++] = l;
  if (h != 0.0) p.c[p.n++] = h;
  produitExact(c, d, h, l);
  if (l != 0.0) q.c[q.n++] = -l;
  if (h != 0.0) q.c[q.n++] = -h;
  expansion<4> r;
  ajouter(p, q, r);
  return r;
}

// a - b exactly, two components at most.
expansion<2> differenceEnExpansion(double a, double b) {
  double s, e;
  differenceExacte(a, b, s, e);
  expansion<2> r;
  if (e != 0.0) r.c[r.n++] = e;
  if (s != 0.0) r.c[r.n++] = s;
  return r;
}

// The orientation determinant expanded from the coordinates: every product of its six
// monomials is exact, so their sum is the true value.
int orientationDepuisCoordonnees(const double* a, const double* b, const double* c) {
  const expansion<4> t1 = differenceProduits(a[0], b[1], a[0], c[1]);
  const expansion<4> t2 = differenceProduits(c[0], a[1], c[0], b[1]);
  const expansion<4> t3 = differenceProduits(b[0], c[1], b[0], a[1]);
  expansion<8> s12;
  ajouter(t1, t2, s12);
  expansion<12> total;
  ajouter(s12, t3, total);
  return signe(total);
}

// The in-circle determinant from exact coordinate differences (each a two-component
// expansion): lift(a) (bx cy - cx by) + lift(b) (cx ay - ax cy) + lift(c) (ax by - bx ay).
int dansCercleDepuisCoordonnees(const double* a, const double* b, const double* c, const double* d) {
  const expansion<2> ax = differenceEnExpansion(a[0], d[0]), ay = differenceEnExpansion(a[1], d[1]);
  const expansion<2> bx = differenceEnExpansion(b[0], d[0]), by = differenceEnExpansion(b[1], d[1]);
  const expansion<2> cx = differenceEnExpansion(c[0], d[0]), cy = differenceEnExpansion(c[1], d[1]);

  auto croix = [](const expansion<2>& p, const expansion<2>& q, const expansion<2>& r,
                  const expansion<2>& s, expansion<16>& out) {  // p q - r s
    expansion<8> pq, rs;
    multiplier(p, q, pq);
    multiplier(r, s, rs);
    ajouter(pq, negation(rs), out);
  };
  auto elevation = [](const expansion<2>& x, const expansion<2>& y, expansion<16>& out) {
    expansion<8> xx, yy;
    multiplier(x, x, xx);
    multiplier(y, y, yy);
    ajouter(xx, yy, out);
  };
  expansion<16> bc, ca, ab, la, lb, lc;
  croix(bx, cy, cx, by, bc);
  croix(cx, ay, ax, cy, ca);
  croix(ax, by, bx, ay, ab);
  elevation(ax, ay, la);
  elevation(bx, by, lb);
  elevation(cx, cy, lc);
  expansion<512> ta, tb, tc;
  multiplier(la, bc, ta);
  multiplier(lb, ca, tb);
  multiplier(lc, ab, tc);
  expansion<1024> tab;
  ajouter(ta, tb, tab);
  expansion<1536> total;
  ajouter(tab, tc, total);
  return signe(total);
}

}  // namespace

int orientationAdaptative(const double* a, const double* b, const double* c, double det,
                          double permanent) {
  if (std::fabs(det) >= kBorneOrientationA * permanent) return signe(det);
  const double acx = a[0] - c[0], bcx = b[0] - c[0], acy = a[1] - c[1], bcy = b[1] - c[1];
  const expansion<4> arrondi = differenceProduits(acx, bcy, acy, bcx);
  double estimation = 0.0;
  for (int i = 0; i < arrondi.n; ++i) estimation += arrondi.c[i];
  if (std::fabs(estimation) >= kBorneOrientationB * permanent) return signe(estimation);
  if (resteDifference(a[0], c[0], acx) == 0.0 && resteDifference(b[0], c[0], bcx) == 0.0 &&
      resteDifference(a[1], c[1], acy) == 0.0 && resteDifference(b[1], c[1], bcy) == 0.0)
    return signe(arrondi);
  return orientationDepuisCoordonnees(a, b, c);
}

int dansCercleAdaptatif(const double* a, const double* b, const double* c, const double* d,
                        double permanent) {
  const double adx = a[0] - d[0], bdx = b[0] - d[0], cdx = c[0] - d[0];
  const double ady = a[1] - d[1], bdy = b[1] - d[1], cdy = c[1] - d[1];
  // The determinant of the rounded differences, exactly.
  auto terme = [](double x, double y, const expansion<4>& mineur, expansion<32>& out) {
    expansion<8> xm, ym;
    expansion<16> xxm, yym;
    multiplier(mineur, x, xm);
    multiplier(xm, x, xxm);
    multiplier(mineur, y, ym);
    multiplier(ym, y, yym);
    ajouter(xxm, yym, out);
  };
  expansion<32> ta, tb, tc;
  terme(adx, ady, differenceProduits(bdx, cdy, cdx, bdy), ta);
  terme(bdx, bdy, differenceProduits(cdx, ady, adx, cdy), tb);
  terme(cdx, cdy, differenceProduits(adx, bdy, bdx, ady), tc);
  expansion<64> tab;
  ajouter(ta, tb, tab);
  expansion<96> total;
  ajouter(tab, tc, total);
  double estimation = 0.0;
  for (int i = 0; i < total.n; ++i) estimation += total.c[i];
  if (std::fabs(estimation) >= kBorneCercleB * permanent) return signe(estimation);
  if (resteDifference(a[0], d[0], adx) == 0.0 && resteDifference(b[0], d[0], bdx) == 0.0 &&
      resteDifference(c[0], d[0], cdx) == 0.0 && resteDifference(a[1], d[1], ady) == 0.0 &&
      resteDifference(b[1], d[1], bdy) == 0.0 && resteDifference(c[1], d[1], cdy) == 0.0)
    return signe(total);
  return dansCercleDepuisCoordonnees(a, b, c, d);
}

int departageCocirculaire(const double* a, const double* b, const double* c, const double* d) {
  // The determinant with each point's lifted height h: its derivative along h_a is
  // orientation(b, c, d), along h_b orientation(c, a, d), along h_c orientation(a, b, d), along
  // h_d -orientation(a, b, c). The first point in (x, y) order is lowered the most (a lift
  // below the others'); where its derivative is 0 the next one decides.
  const double* p[4] = {a, b, c, d};
  int rang[4] = {0, 1, 2, 3};
  auto avant = [&](int i, int j) {
    return p[i][0] < p[j][0] || (p[i][0] == p[j][0] && p[i][1] < p[j][1]);
  };
  for (int i = 1; i < 4; ++i)
    for (int j = i; j > 0 && avant(rang[j], rang[j - 1]); --j) std::swap(rang[j], rang[j - 1]);
  for (int k : rang) {
    int o = 0;
    switch (k) {
      case 0: o = orientationExacte(b, c, d); break;
      case 1: o = orientationExacte(c, a, d); break;
      case 2: o = orientationExacte(a, b, d); break;
      default: o = -orientationExacte(a, b, c); break;
    }
    if (o != 0) return -o;
  }
  return 0;
}
