// The warnings of sizes only a unit mistake explains.
#include "uniteProbable.h"

#include <cstdio>
#include <utility>

namespace {

// What the sizes of a road's parts come to in metres, from a ditch's bottom to a lane.
constexpr double kTailleCourante[2] = {0.05, 10.0};

std::string nombre(double v) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.10g", v);
  return texte;
}

}  // namespace

std::string tailleImprobable(double v, double plafond, const std::string& champ) {
  if (!(v > plafond)) return "";
  // The units that bring the value to an everyday road size, centimetres first (a 40 for a 0.4 m
  // ditch), both when both do (400: 4 m or 0.4 m).
  std::string unite;
  for (const auto& [diviseur, nom] : {std::pair<double, const char*>{100.0, "cm"}, {1000.0, "mm"}}) {
    const double m = v / diviseur;
    if (m < kTailleCourante[0] || m > kTailleCourante[1]) continue;
    unite += (unite.empty() ? "" : " ou ") + nombre(v) + " " + nom + " font " + nombre(m) + " m";
  }
  if (unite.empty()) unite = "valeur tapée dans une autre unité que le mètre";
  return champ + " : " + nombre(v) + " m, au-delà de ce qu'une route peut avoir (" + nombre(plafond) +
         " m au plus) ; erreur d'unité probable : " + unite + ".";
}

std::string rayonImprobable(double v, double plancher, const std::string& champ) {
  if (!(v > 0.0 && v < plancher)) return "";
  const std::string unite = v * 1000.0 >= plancher ? nombre(v) + " km font " + nombre(v * 1000.0) + " m"
                                                   : "valeur tapée dans une autre unité que le mètre";
  return champ + " : " + nombre(v) + " m, en deçà de ce qu'un virage peut avoir (" + nombre(plancher) +
         " m au moins) ; erreur d'unité probable : " + unite + ".";
}
