// Test helpers for the terrain TIN: a model made of the kernel's facets, point sets, and
// independent checks of a triangulation (links, areas, convex hull, empty circles).
#pragma once

#include <string>
#include <vector>

#include "inserteurMnt.h"
#include "triangulateurMnt.h"

// What the layers report, kept as the command line would show it: texts and failures as they
// come, alerts framed as the host frames them.
class environnementEnregistre final : public environnementMnt, private messagesCalcul {
 public:
  messagesCalcul& messages() override { return *this; }
  void message(const std::string& texte) override { sortie += texte; }
  void echec(const char* message) override { sortie += message; }
  void alerte(const char* message) override { sortie += std::string("\n** ") + message + " **\n"; }
  std::string sortie;
};
// The one recorder of the test program.
environnementEnregistre& environnementTest();

// The facets share one set of layers through the virtual base, as the terrain model does; they
// report to the test's recorder.
struct ModeleTest : triangulateurMnt, inserteurMnt {
  ModeleTest() { environnement = &environnementTest(); }
};

struct Pt {
  double x, y, z;
};

// Fills the vertex layer (emptied first).
void chargerPoints(mntTriangles& m, const std::vector<Pt>& points);
std::vector<Pt> pointsAleatoires(int n, unsigned graine, double etendue = 1000.0);
// Points gathered in a few tight clusters.
std::vector<Pt> pointsGroupes(int n, unsigned graine);
// A square grid of side k (k * k points), spacing 1, offset to survey-like coordinates.
std::vector<Pt> pointsGrille(int k);

// What the layers of the test models reported since the last call.
std::string sortieConsole();

// Every link is mutual and in range; message of the first fault, empty when sound.
std::string defautLiens(const mntTriangles& m);
// Number of vertices that at least one edge uses.
int sommetsUtilises(const mntTriangles& m);
// Checks a finished triangulation with exact tests of its own: the links; no flat triangle;
// each inner edge between apexes on opposite sides and with the empty-circle property; the
// border along the convex hull of the connected vertices; 2n - h - 2 triangles; the areas
// adding up to the hull's; every vertex left out within `distanceDoublon` of a connected one.
// The first fault found, empty when sound.
std::string defautTriangulation(const mntTriangles& m, double distanceDoublon);
// The smallest doubled XY area of a triangle.
double plusPetiteDoubleAire(const mntTriangles& m);
// Brute force: whether (x, y) lies in triangle t (border included, small tolerance).
bool triangleContient(const mntTriangles& m, int t, double x, double y);
