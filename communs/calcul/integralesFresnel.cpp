// Fresnel integrals: a rational approximation of S and C near 0, and beyond |x| = 1.6 the
// asymptotic form C = 1/2 + (f sin(phi) - g cos(phi)) / (pi x), S = 1/2 - (f cos(phi) +
// g sin(phi)) / (pi x) with phi = pi x^2 / 2 and rational approximations of the auxiliary
// functions f and g. The coefficients are the published double-precision tables of the
// Cephes library (S. L. Moshier), used unchanged.
#include "integralesFresnel.h"

#include <cmath>
#include <numbers>

namespace {

// S(x) = x^3 kSn(x^4) / kSd(x^4) for x^2 < 2.5625 (kSd with its leading 1 implicit).
constexpr double kSn[6] = {-2.99181919401019853726E3, 7.08840045257738576863E5,   -6.29741486205862506537E7,
                           2.54890880573376359104E9,  -4.42979518059697779103E10, 3.18016297876567817986E11};
constexpr double kSd[6] = {2.81376268889994315696E2, 4.55847810806532581675E4,  5.17343888770096400730E6,
                           4.19320245898111231129E8, 2.24411795645340920940E10, 6.07366389490084639049E11};
// C(x) = x kCn(x^4) / kCd(x^4) for x^2 < 2.5625.
constexpr double kCn[6] = {-4.98843114573573548651E-8, 9.50428062829859605134E-6,  -6.45191435683965050962E-4,
                           1.88843319396703850064E-2,  -2.05525900955013891793E-1, 9.99999999999999998822E-1};
constexpr double kCd[7] = {3.99982968972495980367E-12, 9.15439215774657478799E-10, 1.25001862479598821474E-7,
                           1.22262789024179030997E-5,  8.68029542941784300606E-4,  4.12142090722199792936E-2,
                           1.00000000000000000118E0};
// f = 1 - u kFn(u) / kFd(u), u = 1 / (pi x^2)^2 (kFd with its leading 1 implicit).
constexpr double kFn[10] = {4.21543555043677546506E-1,  1.43407919780758885261E-1,  1.15220955073585758835E-2,
                            3.45017939782574027900E-4,  4.63613749287867322088E-6,  3.05568983790257605827E-8,
                            1.02304514164907233465E-10, 1.72010743268161828879E-13, 1.34283276233062758925E-16,
                            3.76329711269987889006E-20};
constexpr double kFd[10] = {7.51586398353378947175E-1,  1.16888925859191382142E-1,  6.44051526508858611005E-3,
                            1.55934409164153020873E-4,  1.84627567348930545870E-6,  1.12699224763999035261E-8,
                            3.60140029589371370404E-11, 5.88754533621578410010E-14, 4.52001434074129701496E-17,
                            1.25443237090011264384E-20};
// g = kGn(u) / (pi x^2 kGd(u)) (kGd with its leading 1 implicit).
constexpr double kGn[11] = {5.04442073643383265887E-1,  1.97102833525523411709E-1,  1.87648584092575249293E-2,
                            6.84079380915393090172E-4,  1.15138826111884280931E-5,  9.82852443688422223854E-8,
                            4.45344415861750144738E-10, 1.08268041139020870318E-12, 1.37555460633261799868E-15,
                            8.36354435630677421531E-19, 1.86958710162783235106E-22};
constexpr double kGd[11] = {1.47495759925128324529E0,   3.37748989120019970451E-1,  2.53603741420338795122E-2,
                            8.14679107184306179049E-4,  1.27545075667729118702E-5,  1.04314589657571990585E-7,
                            4.60680728146520428211E-10, 1.10273215066240270757E-12, 1.38796531259578871258E-15,
                            8.39158816283118707363E-19, 1.86958710162783236342E-22};

// cos and sin of pi x^2 / 2. The phase reaches 2e9 radians at the largest argument, where the
// rounding of x^2 alone (an error of x^2 * 1.1e-16) would shift it by up to 0.2 micro-radians
// and leave C and S with about 12 significant digits. So x^2 is kept exactly as a sum of two doubles,
// a quarter of it (the phase in whole turns) is reduced modulo 1 exactly, and only the
// remainder, below half a turn, is multiplied by 2 pi.
void phaseFresnel(double x, double& c, double& s) {
  const double carre = x * x;
  const double reste = std::fma(x, x, -carre);        // x^2 = carre + reste exactly
  const double tours = carre * 0.25;                   // exact (power of two)
  double fraction = tours - std::floor(tours);         // exact: the integer part is a double
  fraction += reste * 0.25;
  if (fraction > 0.5) fraction -= 1.0;
  if (fraction < -0.5) fraction += 1.0;
  const double angle = 2.0 * std::numbers::pi * fraction;
  c = std::cos(angle);
  s = std::sin(angle);
}

}  // namespace

double evaluerPolynome(double x, const double* c, int degre) {
  double valeur = c[0];
  for (int i = 1; i <= degre; ++i) valeur = valeur * x + c[i];
  return valeur;
}

double evaluerPolynomeUnitaire(double x, const double* c, int degre) {
  double valeur = x + c[0];
  for (int i = 1; i < degre; ++i) valeur = valeur * x + c[i];
  return valeur;
}

void integralesFresnel(double x, double& S, double& C) {
  const double ax = std::fabs(x);
  const double x2 = ax * ax;
  if (x2 < 2.5625) {
    const double t = x2 * x2;
    S = ax * x2 * evaluerPolynome(t, kSn, 5) / evaluerPolynomeUnitaire(t, kSd, 6);
    C = ax * evaluerPolynome(t, kCn, 5) / evaluerPolynome(t, kCd, 6);
  } else if (ax > kFresnelArgumentMax) {
    S = 0.5;
    C = 0.5;
  } else {
    double t = std::numbers::pi * x2;
    const double u = 1.0 / (t * t);
    t = 1.0 / t;
    const double f = 1.0 - u * evaluerPolynome(u, kFn, 9) / evaluerPolynomeUnitaire(u, kFd, 10);
    const double g = t * evaluerPolynome(u, kGn, 10) / evaluerPolynomeUnitaire(u, kGd, 11);
    double c = 0.0, s = 0.0;
    phaseFresnel(ax, c, s);
    const double pix = std::numbers::pi * ax;
    C = 0.5 + (f * s - g * c) / pix;
    S = 0.5 - (f * c + g * s) / pix;
  }
  if (x < 0.0) {
    C = -C;
    S = -S;
  }
}
