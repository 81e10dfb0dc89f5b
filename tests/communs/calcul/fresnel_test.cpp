// Fresnel integrals against python3-mpmath's fresnels/fresnelc, computed at 50 digits on the
// same doubles (passed in hexadecimal, so the reference sees exactly our arguments).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dossier_temporaire.h"
#include "integralesFresnel.h"
#include "verifications.h"

namespace {

struct reference {
  double x, S, C;
};

// S and C of mpmath for each argument, rounded to doubles.
std::vector<reference> referencesMpmath(const std::vector<double>& arguments) {
  const zr::test::DossierTemporaire temporaire("zrfresnel");
  if (temporaire.chemin().empty()) return {};
  const std::string& dossier = temporaire.chemin();
  const std::string sortie = dossier + "/fresnel.out";
  {
    std::ofstream entree(dossier + "/fresnel.in");
    char texte[64];
    for (double x : arguments) {
      std::snprintf(texte, sizeof texte, "%a\n", x);
      entree << texte;
    }
  }
  const std::string commande =
      zr::test::commandeVerification("fresnel_mpmath.py") + " < " + dossier + "/fresnel.in > " + sortie;
  std::vector<reference> refs;
  if (std::system(commande.c_str()) == 0) {
    std::ifstream in(sortie);
    std::string x, s, c;
    while (in >> x >> s >> c) {
      refs.push_back({std::strtod(x.c_str(), nullptr), std::strtod(s.c_str(), nullptr),
                      std::strtod(c.c_str(), nullptr)});
    }
  }
  return refs;
}

// Relative error where the value is not tiny (S(x) ~ pi x^3 / 6 underflows below 1e-103).
double ecart(double valeur, double attendu) {
  if (std::fabs(attendu) < 1e-290) return std::fabs(valeur - attendu) < 1e-290 ? 0.0 : 1.0;
  return std::fabs(valeur - attendu) / std::fabs(attendu);
}

}  // namespace

TEST(Fresnel, MatchesMpmathToFourteenDigits) {
  // Both branches and their border at x^2 = 2.5625 (x = 1.6), small, middle and large
  // arguments up to the last one evaluated, and negative ones.
  std::vector<double> arguments = {0.0,    1e-300, 1e-120, 1e-30,   1e-8,     1e-3,      0.1,
                                   0.5,    1.0,    1.2,    1.5,     1.6,      2.0,       2.5,
                                   3.7,    5.0,    7.77,   10.0,    31.4,     100.0,     123.456,
                                   1000.5, 4567.891, 12345.678, 30000.3, 36973.99, kFresnelArgumentMax};
  arguments.push_back(std::nextafter(1.6, 0.0));
  arguments.push_back(std::nextafter(1.6, 2.0));
  for (double x : {-1e-8, -0.7, -1.6, -2.3, -250.25, -36000.5}) arguments.push_back(x);

  const std::vector<reference> refs = referencesMpmath(arguments);
  ASSERT_EQ(refs.size(), arguments.size()) << "python3-mpmath is needed";
  for (const reference& r : refs) {
    double S = 0.0, C = 0.0;
    integralesFresnel(r.x, S, C);
    EXPECT_LT(ecart(S, r.S), 1e-14) << "S(" << r.x << ") = " << S << ", mpmath " << r.S;
    EXPECT_LT(ecart(C, r.C), 1e-14) << "C(" << r.x << ") = " << C << ", mpmath " << r.C;
  }
}

TEST(Fresnel, HalfBeyondTheLastArgument) {
  for (double x : {std::nextafter(kFresnelArgumentMax, 1e9), 40000.0, 1e5, 1e300, HUGE_VAL}) {
    double S = 0.0, C = 0.0;
    integralesFresnel(x, S, C);
    EXPECT_EQ(S, 0.5) << x;
    EXPECT_EQ(C, 0.5) << x;
    integralesFresnel(-x, S, C);
    EXPECT_EQ(S, -0.5) << x;
    EXPECT_EQ(C, -0.5) << x;
  }
}
