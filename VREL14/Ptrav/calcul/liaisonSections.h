// The triangles that join two consecutive cross sections of one layer once their points are
// vertices of a terrain model: each section's edges split into a left zone, a platform and a
// right zone, and each zone joined to the same zone of the other section by a strip, with fans
// where one side has more edges than the other.
//
//   A:  a0 --- a1 --- a2 === a3 === a4 --- a5        --- outside the platform, === platform
//        \  \   |  /   |  /    |  /   |  /
//   B:  b0 -b1- b2 --- b3 === b4 === b5 --- b6
//
// A fan joins one vertex to several edges of the other section; a strip pairs the edges of the
// two sections in step.
#pragma once

#include <vector>

class mntTriangles;

// One point of a section while the model is built.
struct pointSectionMnt {
  int sommet = -1;  // the point's vertex in the model
  int kind = 1;     // kind of the section segment that starts here (the last point: of the last one)
  int arete = -1;   // the model edge from this point to the next point of the section; -1 until made
};
static_assert(sizeof(pointSectionMnt) == 12, "pointSectionMnt is three ints");

// Section modes: the profile's type, which decides what counts as platform.
constexpr int kModeSectionsStandard = 0;
constexpr int kModeSectionsRoute = 1;

// Whether a segment kind belongs to the platform: kind 2 in both modes, and for a road the
// shoulders, carriageways, widenings and central reserve (kinds 8 to 14).
bool estTypePlateforme(int mode, int kind);

// Adds the triangles between sections A and B (consecutive, in the same direction across the
// alignment) to the model: first the edges along each section that are not made yet (their
// indices stored in `arete`), then the left zones, the platforms and the right zones. Nothing
// when either section is empty. Each section's vertices are numbered in increasing order along
// it, and the two sections are not joined yet.
void relierSections(mntTriangles& modele, int mode, std::vector<pointSectionMnt>& a, std::vector<pointSectionMnt>& b);
