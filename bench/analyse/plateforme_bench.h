// The ground and the pad of the earthworks benchmarks.
#pragma once

#include <cmath>
#include <memory>
#include <random>
#include <utility>

#include "Analyse/Plateforme/calcul/plateforme.h"

// n random points over 5 km x 5 km at survey coordinates (gentle relief with 2 m waves, heights to
// the millimetre) appended to the TIN's vertices.
inline void remplirLeve(mntTriangles& m, int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 5000.0);
  for (int i = 0; i < n; ++i) {
    const double x = u(rng), y = u(rng);
    const double z = 120.0 + 20.0 * std::sin(x / 800.0) * std::cos(y / 1100.0) + 2.0 * std::sin(x / 150.0 + y / 230.0);
    m.ajouterSommet(600000.0 + x, 5200000.0 + y, std::round(z * 1000.0) / 1000.0);
  }
}

// A pad of 1 km x 600 m with a notch at 120, slopes 100 % in cut and 150 % in fill.
inline void preparerPlateforme(plateforme& p) {
  for (const auto& [x, y] : {std::pair{2000.0, 2000.0}, {3000.0, 2000.0}, {3000.0, 2600.0}, {2500.0, 2300.0},
                             {2000.0, 2600.0}})
    p.contour.append(AcGePoint3d(600000.0 + x, 5200000.0 + y, 120.0));
  p.creerDepuisContour();
  p.penteDeblai = 1.0;
  p.penteRemblai = 1.5;
}

// That survey triangulated as a TIN of the calculation library.
inline std::unique_ptr<tinPlateforme> leveTin(int n) {
  auto m = std::make_unique<tinPlateforme>();
  m->allouerSommets(n, n);
  m->allouerSegments(3 * n + 50, 3 * n + 50);
  m->allouerTriangles(2 * n + 50, 2 * n + 50);
  remplirLeve(*m, n);
  m->trianguler();
  return m;
}
