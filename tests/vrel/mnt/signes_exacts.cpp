// Exact geometric signs for the tests.
#include "signes_exacts.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// 53-bit mantissas shifted by at most 70 bits: a degree-4 determinant stays below 2^511.
using Entier = boost::multiprecision::int512_t;
// Shifts larger than this make the program abort, so a shifted coordinate and the degree-4
// products built from it stay inside the 512-bit integer.
constexpr int kDecalageMax = 70;

int signe(long double v) { return (v > 0) - (v < 0); }

// The n doubles as integers times one common power of two.
void enEntiers(const double* v, int n, Entier* out) {
  int64_t mantisse[8];
  // plusPetit starts far above any double exponent, so zeros, which are skipped, never lower it;
  // with all inputs zero every output is just 0.
  int exposant[8], plusPetit = 1 << 20;
  for (int i = 0; i < n; ++i) {
    int e = 0;
    const double f = std::frexp(v[i], &e);
    // frexp gives |f| in [0.5, 1), so f times 2^53 is an exact integer; for 3.0, f = 0.75 and e =
    // 2, giving 3·2^51 with exponent -51.
    mantisse[i] = static_cast<int64_t>(std::ldexp(f, 53));
    exposant[i] = e - 53;
    if (v[i] != 0.0) plusPetit = std::min(plusPetit, exposant[i]);
  }
  for (int i = 0; i < n; ++i) {
    out[i] = mantisse[i];
    if (v[i] == 0.0) continue;
    // After the shift each value is out[i] times 2^plusPetit, the same positive factor for all,
    // which leaves the sign of any homogeneous determinant unchanged.
    const int decalage = exposant[i] - plusPetit;
    if (decalage > kDecalageMax) {
      std::fprintf(stderr, "coordinates too far apart in magnitude for the exact test\n");
      std::abort();
    }
    out[i] <<= decalage;
  }
}

}  // namespace

int signeOrientationTest(const double* a, const double* b, const double* c) {
  const long double bax = (long double)b[0] - a[0], bay = (long double)b[1] - a[1];
  const long double cax = (long double)c[0] - a[0], cay = (long double)c[1] - a[1];
  const long double det = bax * cay - bay * cax;
  // The rounded sign is returned only when det clears 1e-12 of the summed absolute terms;
  // otherwise the integer path below decides.
  if (std::fabs(det) > 1e-12L * (std::fabs(bax * cay) + std::fabs(bay * cax))) return signe(det);
  const double v[6] = {a[0], a[1], b[0], b[1], c[0], c[1]};
  Entier e[6];
  enEntiers(v, 6, e);
  const Entier d = (e[2] - e[0]) * (e[5] - e[1]) - (e[3] - e[1]) * (e[4] - e[0]);
  return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

int signeCercleTest(const double* a, const double* b, const double* c, const double* d) {
  const double* p[3] = {a, b, c};
  long double m[3][3];
  for (int i = 0; i < 3; ++i) {
    m[i][0] = (long double)p[i][0] - d[0];
    m[i][1] = (long double)p[i][1] - d[1];
    // Each point is lifted to the paraboloid relative to d, so the sign of the 3x3 determinant
    // says on which side of the circle d lies.
    m[i][2] = m[i][0] * m[i][0] + m[i][1] * m[i][1];
  }
  const long double t0 = m[0][2] * (m[1][0] * m[2][1] - m[2][0] * m[1][1]);
  const long double t1 = m[1][2] * (m[2][0] * m[0][1] - m[0][0] * m[2][1]);
  const long double t2 = m[2][2] * (m[0][0] * m[1][1] - m[1][0] * m[0][1]);
  const long double det = t0 + t1 + t2;
  const long double echelle = m[0][2] * (std::fabs(m[1][0] * m[2][1]) + std::fabs(m[2][0] * m[1][1])) +
                              m[1][2] * (std::fabs(m[2][0] * m[0][1]) + std::fabs(m[0][0] * m[2][1])) +
                              m[2][2] * (std::fabs(m[0][0] * m[1][1]) + std::fabs(m[1][0] * m[0][1]));
  if (std::fabs(det) > 1e-12L * echelle) return signe(det);
  const double v[8] = {a[0], a[1], b[0], b[1], c[0], c[1], d[0], d[1]};
  Entier e[8];
  enEntiers(v, 8, e);
  Entier x[3], y[3], l[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = e[2 * i] - e[6];
    y[i] = e[2 * i + 1] - e[7];
    l[i] = x[i] * x[i] + y[i] * y[i];
  }
  // This is the same expansion as t0 + t1 + t2, computed exactly on the scaled integers.
  const Entier r = l[0] * (x[1] * y[2] - x[2] * y[1]) + l[1] * (x[2] * y[0] - x[0] * y[2]) +
                   l[2] * (x[0] * y[1] - x[1] * y[0]);
  return r > 0 ? 1 : (r < 0 ? -1 : 0);
}
