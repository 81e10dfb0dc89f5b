// Test helpers for the terrain TIN: a TIN that triangulates itself, point sets, and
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

// A TIN that triangulates itself, as the terrain model is; it reports to the test's recorder.
struct ModeleTest : triangulateurMnt {
  ModeleTest() { definirEnvironnement(&environnementTest()); }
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
// What `defautTin` asks of a network beyond a sound triangulation.
struct exigencesTin {
  // Every triangle's circle empty of vertices.
  bool delaunay = true;
  // Every vertex left out lies within this distance of a connected one, and no two connected
  // vertices are closer (a point is a vertex once); negative: not asked.
  double distanceDoublon = -1.0;
};
// The validity check of a network, with exact tests of its own (signes_exacts.h):
// - links: every link mutual and in range, three vertices to a triangle, no two edges joining
//   the same two vertices;
// - triangles: none flat; across each inner edge the two apexes on opposite sides; one piece
//   without hole (connected vertices - edges + triangles = 1);
// - hull: the border runs along the convex hull of the connected vertices, 2n - h - 2 triangles,
//   the areas add up to the hull's (so no two triangles overlap);
// - with `delaunay`: each inner edge has the empty-circle property (on a sound triangulation
//   that makes every circle empty), and on small networks (triangles x vertices up to two
//   million) every triangle's circle is also tested against every connected vertex;
// - with `distanceDoublon`: each point used once, as said there.
// The first fault found, empty when sound.
std::string defautTin(const mntTriangles& m, const exigencesTin& exigences);
// A finished triangulation: Delaunay, each point a vertex but those within `distanceDoublon`
// of a vertex.
std::string defautTriangulation(const mntTriangles& m, double distanceDoublon);
// The smallest doubled XY area of a triangle.
double plusPetiteDoubleAire(const mntTriangles& m);
// Brute force: whether (x, y) lies in triangle t (border included, small tolerance).
bool triangleContient(const mntTriangles& m, int t, double x, double y);
