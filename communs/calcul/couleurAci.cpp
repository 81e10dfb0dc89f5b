// Colour index and RGB conversions.
#include "couleurAci.h"

#include <algorithm>

namespace {

// Brightness by the last digit of the index, two digits per step.
constexpr double kValeurParChiffre[5] = {1.0, 0.65, 0.5, 0.3, 0.15};

// Worked through for index 34: the hue is 15 * (24 / 10) = 30 degrees, saturation 1 (even index),
// brightness kValeurParChiffre[2] = 0.5, sixth 0 with f = 0.5. That gives (1, 0.5, 0) scaled by
// 0.5 = (0.5, 0.25, 0).
void couleurTsv(int aci, double rgb[3]) {
  const int teinteDegres = 15 * ((aci - 10) / 10);
  // Even indexes are fully saturated and odd ones half saturated, so the pairs 0-1, 2-3 and so on
  // share a brightness.
  const double s = (aci % 2 == 0) ? 1.0 : 0.5;
  const double v = kValeurParChiffre[(aci % 10) / 2];
  const int sixieme = teinteDegres / 60;
  const double f = (teinteDegres % 60) / 60.0;
  double r = 0, g = 0, b = 0;
  switch (sixieme) {
    case 0: r = 1; g = 1 - s * (1 - f); b = 1 - s; break;
    case 1: r = 1 - s * f; g = 1; b = 1 - s; break;
    case 2: r = 1 - s; g = 1; b = 1 - s * (1 - f); break;
    case 3: r = 1 - s; g = 1 - s * f; b = 1; break;
    case 4: r = 1 - s * (1 - f); g = 1 - s; b = 1; break;
    default: r = 1; g = 1 - s; b = 1 - s * f; break;
  }
  rgb[0] = r * v;
  rgb[1] = g * v;
  rgb[2] = b * v;
}

}  // namespace

void aciVersRgb(int aci, double rgb[3]) {
  static constexpr double kBase[10][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1},
                                          {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  if (aci >= 0 && aci <= 9) {
    std::copy(kBase[aci], kBase[aci] + 3, rgb);
    return;
  }
  if (aci >= 10 && aci <= 249) {
    couleurTsv(aci, rgb);
    return;
  }
  // Greys from 0.33 upward in steps of 0.134: 250 gives 0.33, 255 gives 0.33 + 5 * 0.134 = 1.0.
  const double k = 0.33 + 0.134 * (aci - 250);
  rgb[0] = rgb[1] = rgb[2] = k;
}

int aciLePlusProche(double r, double g, double b) {
  const bool gris = (r == g && g == b);
  const int premier = gris ? 250 : 1;
  int meilleur = premier;
  // Larger than any squared distance between two colours with components in [0, 1] (at most 3), so
  // the first index tried always replaces it.
  double meilleureDistance = 1000.0;
  for (int aci = premier; aci <= 255; ++aci) {
    double c[3];
    aciVersRgb(aci, c);
    const double d = (c[0] - r) * (c[0] - r) + (c[1] - g) * (c[1] - g) + (c[2] - b) * (c[2] - b);
    // Strict comparison keeps the lower index on ties, and an exact match ends the search.
    if (d < meilleureDistance) {
      meilleureDistance = d;
      meilleur = aci;
      if (d == 0.0) break;
    }
  }
  return meilleur == 255 ? 7 : meilleur;
}

void rgbVersTsv(double r, double g, double b, double* teinte, double* saturation, double* valeur) {
  const double mx = std::max({r, g, b});
  const double mn = std::min({r, g, b});
  *valeur = mx;
  *saturation = (mx != 0.0) ? (mx - mn) / mx : 0.0;
  // Grey, black included, has no hue.
  if (*saturation == 0.0) {
    *teinte = -1.0;
    return;
  }
  const double etendue = mx - mn;
  const double rc = (mx - r) / etendue;
  const double gc = (mx - g) / etendue;
  const double bc = (mx - b) / etendue;
  double h;
  // Worked through for (1, 0.5, 0): the range is 1, rc = 0, gc = 0.5, bc = 1, red is the maximum,
  // so h = 1 - 0.5 = 0.5 and the hue is 30 degrees.
  if (r == mx)
    h = bc - gc;
  else if (g == mx)
    h = 2 + rc - bc;
  else
    h = 4 + gc - rc;
  *teinte = 60.0 * h;
  // Red maximum with blue above green gives a negative h, which is brought back into [0, 360).
  if (*teinte < 0) *teinte += 360.0;
}
