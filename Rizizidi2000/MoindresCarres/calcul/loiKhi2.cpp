// The incomplete gamma function by its series below a + 1 and its continued fraction above, and
// the chi-square quantile by bisection on it (the function is increasing in x).
#include "loiKhi2.h"

#include <cmath>

namespace {

constexpr int kTermesMax = 1000;
constexpr double kPrecision = 1e-15;

// P(a, x) by the series x^a e^-x / Gamma(a + 1) * sum x^n / ((a + 1) ... (a + n)).
double serie(double a, double x) {
  double terme = 1.0 / a, somme = terme;
  for (int n = 1; n < kTermesMax; ++n) {
    terme *= x / (a + n);
    somme += terme;
    if (std::fabs(terme) < std::fabs(somme) * kPrecision) break;
  }
  return somme * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) = 1 - P(a, x) by its continued fraction (modified Lentz).
double fractionContinue(double a, double x) {
  constexpr double kMinuscule = 1e-300;
  double b = x + 1.0 - a, c = 1.0 / kMinuscule, d = 1.0 / b, h = d;
  for (int i = 1; i < kTermesMax; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kMinuscule) d = kMinuscule;
    c = b + an / c;
    if (std::fabs(c) < kMinuscule) c = kMinuscule;
    d = 1.0 / d;
    const double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1.0) < kPrecision) break;
  }
  return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

}  // namespace

double gammaIncompleteRegularisee(double a, double x) {
  if (x <= 0.0) return 0.0;
  return x < a + 1.0 ? serie(a, x) : 1.0 - fractionContinue(a, x);
}

double quantileKhi2(double probabilite, int degres) {
  if (degres < 1 || !(probabilite > 0.0 && probabilite < 1.0)) return 0.0;
  const double a = 0.5 * degres;
  // The sum lies below k + 10 sqrt(2k) + 100 with any probability a test asks for; widened if not.
  double bas = 0.0, haut = degres + 10.0 * std::sqrt(2.0 * degres) + 100.0;
  while (gammaIncompleteRegularisee(a, 0.5 * haut) < probabilite) haut *= 2.0;
  for (int i = 0; i < 200 && haut - bas > 1e-12 * haut; ++i) {
    const double milieu = 0.5 * (bas + haut);
    (gammaIncompleteRegularisee(a, 0.5 * milieu) < probabilite ? bas : haut) = milieu;
  }
  return 0.5 * (bas + haut);
}
