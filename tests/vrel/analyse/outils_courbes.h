// Helpers of the contour tests: receivers that keep or measure the traced lines, point files
// of the test data, and geometric checks of a set of lines.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Analyse/Courbes/calcul/courbesNiveau.h"
#include "outils_terrain.h"

// Keeps every line.
struct Collecteur : recepteurCourbes {
  bool recevoir(const courbeNiveau& c) override {
    courbes.push_back(c);
    return true;
  }
  std::vector<courbeNiveau> courbes;
};

double longueur(const std::vector<AcGePoint2d>& points);
// The total length of the lines of each level.
std::map<double, double> longueursParNiveau(const std::vector<courbeNiveau>& courbes);

// The points of a "X Y Z" file of the test data (tests/data/...), at most `maximum`.
std::vector<PointTest> lirePoints(const std::string& relatif, size_t maximum = SIZE_MAX);

// Lines that break the rules of contour lines, described (the first 20): a line of fewer than 2
// points, a closed line not ending on its first point, an open line whose ends are not on the
// TIN's border, a segment whose ends are not on the sides of the triangle under its middle,
// segments of two different levels that cross. Locating moves the TIN's current triangle.
std::vector<std::string> defautsCourbes(mntTriangles& tin, const std::vector<courbeNiveau>& courbes);

// Whether two sets of lines are the same: the same lines in the same order, each at the same level,
// master or not, closed or not, through the same points exactly.
bool memesCourbes(const std::vector<courbeNiveau>& a, const std::vector<courbeNiveau>& b);

// The levels of every multiple of `pas` within the TIN's altitudes (no master lines).
std::vector<niveauCourbe> niveauxReguliers(const mntTriangles& tin, double pas);
