// plateforme: a platform (a terrain model of its own: a pad, a car park, a road bed) joined to the
// natural terrain by planar slopes. Every border edge of the platform gets a cut slope rising
// outwards and a fill slope falling outwards; where a slope meets the terrain is its daylight
// line. The engine builds the slope planes and corner lines of each edge, cuts the terrain's
// triangles by them into daylight pieces, joins the pieces into lines, turns each line into a
// slope face, and builds the project model (the platform and its faces as one TIN). It works on
// TINs alone and returns what it found (`resultatsPlateforme`); the plug-in's side draws it with
// the result flags, adds the project to the drawing's models or merges it into the terrain
// (plateformeDessin.h, plateformeModeles.h, plateformeIntegrationDessin.h); the merge itself
// is an engine of its own (plateformeIntegration.h).
//
// The face of an edge AB lies outwards (on the side of R) between its two corner lines, where the
// slopes of the neighbouring edges meet its own:
//
//     corner line at A  \                       /  corner line at B
//                        \   daylight line     /
//                         \~~~~~~~~~~~~~~~~~~~/
//                          \        R        /
//                           A ------------- B      platform edge
//
// Slopes are height-to-horizontal ratios (1.0 is 45 degrees).
#pragma once

#include <memory>
#include <vector>

#include "Analyse/Plateforme/calcul/triangulateurPolygone.h"
#include "compat/cstring.h"
#include "ge/gearrays.h"
#include "ge/gepnt3d.h"
#include "inserteurMnt.h"
#include "plan3d.h"
#include "suiviCalcul.h"
#include "triangulateurMnt.h"

class modeleTerrain;

// The platform's own TINs (the platform, its project): TINs that triangulate themselves, with a
// name.
class tinPlateforme final : public triangulateurMnt {
 public:
  CString nom = "Plateforme";
  // A copy of the layers with room for 300 more records in each (the environment kept, the name
  // not); null when memory is short.
  std::unique_ptr<tinPlateforme> dupliquer() const;
};

// The slopes of one border segment (from `debut` to `fin`, valid either way).
// The default fill slope is 1.0 (100 %), as the dialog shows it: a fill no steeper than the cut.
struct pentesSegment {
  double deblai = 1.0;
  double remblai = 1.0;
  AcGePoint3d debut;
  AcGePoint3d fin;
};

// A daylight line: its points in order along the edge.
using ligneJour = std::vector<AcGePoint3d>;

// The starts and ends of the daylight pieces of one face (entry i of both is one piece, its start
// the end nearer to A along the edge).
struct morceauxFace {
  std::vector<AcGePoint3d> debuts;
  std::vector<AcGePoint3d> fins;
  void vider() {
    debuts.clear();
    fins.clear();
  }
};

// The slope geometry of one border edge during a computation.
class talusSegment {
 public:
  plan3d planDeblai{0.0, 0.0, 1.0, 0.0};
  plan3d planRemblai{0.0, 0.0, 1.0, 0.0};
  AcGePoint3d A, B;
  // A point a quarter of the edge's length outwards of its midpoint.
  AcGePoint3d R;
  AcGePoint3d coinDeblaiA, coinDeblaiB, coinRemblaiA, coinRemblaiB;

  // The sides (exact signs) the face regions are clipped with, computed once.
  void calculerCotes();
  // Clips the segment pq (XY) to the plan region of the cut face (deblai) or of the fill face;
  // false when nothing longer than 1e-8 is left.
  bool decouperDansZone(AcGePoint3d& p, AcGePoint3d& q, bool deblai);
  // The parameter of p's projection on AB (0 at A, 1 at B).
  double abscisse(const AcGePoint3d& p) const;
  // A + (B - A) t, z included.
  AcGePoint3d pointAbscisse(double t) const;
  // The daylight pieces of both faces against one terrain triangle (a, b, c), appended.
  void couperTriangle(const double* a, const double* b, const double* c, morceauxFace& deblai,
                      morceauxFace& remblai);
  // Joins the pieces into daylight lines; false after "\nErreur dans la recherche !" (to
  // `messages`).
  bool assemblerLignes(const morceauxFace& deblai, const morceauxFace& remblai, std::vector<ligneJour>& lignesDeblai,
                       std::vector<ligneJour>& lignesRemblai, messagesCalcul& messages = aucunMessage());

 private:
  bool cotesCalcules_ = false;
  int coteR_ = 0;
  int coteBDeblaiA_ = 0, coteADeblaiB_ = 0, coteBRemblaiA_ = 0, coteARemblaiB_ = 0;
};

// The side of p relative to the directed line l1 -> l2 in XY, decided exactly: +1 left, -1
// right, 0 on it.
int cotePoint(const AcGePoint3d& l1, const AcGePoint3d& l2, const AcGePoint3d& p);
// Clips the segment pq (XY) to the half-plane of the line l1 l2 on side s (points on the line
// are inside); false when p and q are within 1e-8 before or after, or both are outside.
bool decouperDemiPlan(const AcGePoint3d& l1, const AcGePoint3d& l2, int s, AcGePoint3d& p, AcGePoint3d& q);
// The points where the plane meets the triangle's sides (z from the triangle): the zero set of
// the height above the plane, a corner on the plane counting once. Their number: 0, 1, 2, or 3
// when the triangle lies in the plane (no point given then).
int couperTrianglePlan(const double* a, const double* b, const double* c, const plan3d& plan, AcGePoint3d& p1,
                       AcGePoint3d& p2);

// One slope face: the daylight line and the polygon (the line joined to the edge) cut into
// triangles.
struct faceTalus {
  bool deblai = true;  // a cut face, else a fill face
  ligneJour ligne;
  // E1, the line's points, E2, triangulated; kept when the faces are asked for and the polygon
  // could be made (null otherwise).
  std::unique_ptr<triangulateurPolygone> polygone;
  bool triangulee = false;
};

// What the earthwork computation found.
struct resultatsPlateforme {
  // Every daylight line with its face, edge after edge, the cut ones first.
  std::vector<faceTalus> faces;
  // The platform with every slope face, when the flags ask for it (named "PlateForme " and the
  // platform's name).
  std::unique_ptr<tinPlateforme> projet;
  bool interrompu = false;  // the progress seam asked to stop: the edges done until then
};

class plateforme {
 public:
  plateforme() = default;
  virtual ~plateforme();
  plateforme(const plateforme&) = delete;
  plateforme& operator=(const plateforme&) = delete;

  // Builds the platform model from the contour (a repeated closing point dropped); none when the
  // contour gives no triangle.
  void creerDepuisContour();
  // Gives the engine a platform model (owned from now on), deleting the former one.
  void remplacerModele(tinPlateforme* modele);
  tinPlateforme* modele() const { return modele_; }

  // What the dialog sets --------------------------------------------------------------------
  // A new outline: the segment settings, the model and the reference forgotten, the platform built
  // from the points.
  void nouveauContour(const AcGePoint3dArray& points);
  // A platform model of its own (owned from now on): the segment slopes, the contour and the
  // reference forgotten, the non-calculable segments kept.
  void nouveauModele(tinPlateforme* modele);
  // Every vertex of the platform model at level z.
  void fixerCote(double z);
  // The border edges of the platform model, in index order.
  std::vector<int> aretesBord() const;
  // The points of edge e of the platform model; false when e is no edge.
  bool extremitesArete(int e, AcGePoint3d& a, AcGePoint3d& b) const;
  // The border edge nearest (XY) to p among those whose foot from p lies on them (parameter in
  // [-1e-6, 1.00001]), the first on ties; -1 when none.
  int bordLePlusProche(const double* p) const;
  // pq gets slopes again (every entry joining p and q leaves the lists) / gets none.
  void rendreCalculable(const AcGePoint3d& p, const AcGePoint3d& q);
  void rendreNonCalculable(const AcGePoint3d& p, const AcGePoint3d& q);
  // Every border segment gets slopes / none.
  void toutCalculable();
  void toutNonCalculable();
  // No segment of its own: no slopes per segment, none non-calculable.
  void oublierReglagesSegments();

  // Whether the segment pq (either way, ends within 1e-6 in XY) is non-calculable; `indice`
  // (may be null) receives the last matching entry.
  bool estNonCalculable(const AcGePoint3d& p, const AcGePoint3d& q, int* indice) const;
  // The first record of slopes for pq (either way, within 1e-8 in XY).
  bool chercherPentes(const AcGePoint3d& p, const AcGePoint3d& q, int* indice) const;
  // The slopes of pq: its record, or the defaults.
  void getPentes(const AcGePoint3d& p, const AcGePoint3d& q, pentesSegment& pentes) const;
  // Overwrites pq's record or appends one from p to q.
  void setPentes(const AcGePoint3d& p, const AcGePoint3d& q, const pentesSegment& pentes);

  // The slope planes and the outward point R of border edge e; false when e is no border edge.
  bool plansTalus(int e, plan3d& deblai, plan3d& remblai, AcGePoint3d& R) const;
  // The whole slope geometry of border edge e; false when it gets no slopes.
  bool preparerTalus(int e, talusSegment& talus) const;

  // The engine: the daylight lines and faces of every calculable border edge against `terrain`
  // (every triangle, hidden ones included), the face polygons kept when the flags draw faces or
  // their outlines, the project model built when they add, draw or merge it. `suivi` gets one
  // step per edge of the platform and is asked before each whether to stop; refusals (pieces
  // that cannot be joined, a face that cannot be cut into triangles) go to `messages`. Nothing
  // without a platform model.
  resultatsPlateforme calculerTerrassements(const mntTriangles& terrain, int drapeaux, suiviCalcul& suivi,
                                            messagesCalcul& messages) const;
  // The project model alone; null without a platform model or when stopped.
  std::unique_ptr<tinPlateforme> calculerProjet(const mntTriangles& terrain, suiviCalcul& suivi) const;

  // Result flags.
  enum : int {
    kAjouterModele = 0x01,
    kLignes2d = 0x02,
    kContours3d = 0x04,
    kFaces3dSeparees = 0x08,
    kFacesProjet = 0x10,
    kIntegrer = 0x20,
  };

  AcGePoint3dArray debutsNonCalculables;
  AcGePoint3dArray finsNonCalculables;
  modeleTerrain* reference = nullptr;  // not owned, valid during a computation
  double penteDeblai = 1.0;
  double penteRemblai = 1.0;
  AcGePoint3dArray contour;
  std::vector<pentesSegment> pentes;

 private:
  tinPlateforme* modele_ = nullptr;  // owned
};

// The triangles of `source` copied into `cible`: corners placed (a vertex of `cible` at that
// position is reused and takes the corner's coordinates) and joined. False when one could not be
// made. With `progression` each triangle is announced to it ("\rIntégration du triangle %d / %d").
bool copierTriangles(const mntTriangles& source, mntTriangles& cible, messagesCalcul* progression = nullptr);
// The vertex within toleranceSommet (XY) of p, looked for around the triangle holding p (through
// the whole layer only when p is off the network); -1 when none.
int sommetAuPoint(mntTriangles& m, const double* p);
// That vertex moved onto p (x, y, z; the box widened), or p added as a new vertex; -1 when memory
// is short.
int placerSommetPres(mntTriangles& m, const double* p);
// The triangle of vertices a, b, c joined in m unless one of its sides already has two triangles
// (false then, m unchanged); three corners not all distinct join nothing (true).
bool creerTriangleLibre(mntTriangles& m, int a, int b, int c);
