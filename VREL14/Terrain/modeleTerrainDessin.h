// What the terrain model does in the drawing: the commands that pick in it, draw the model's
// edges, contours, meshes and faces, prompt for files and edit the model by hand, and the
// model's sections of project files and drawing records. The model itself
// (`Terrain/calcul/modeleTerrain.h`) holds the TIN and the computations.
#pragma once

#include <vector>

#include "compat/cstring.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "Terrain/calcul/empreinteModele.h"
#include "Terrain/calcul/modeleTerrain.h"

class AcDbFace;
class CResbuf;
class CSelectedPolyline;

// Triangulation of points picked in the drawing (triangulationSelection.cpp) ---------------
// Asks for a selection and fills the vertex layer with its points: POINT entities (those at z
// exactly 0 are planimetric points without altitude and are passed over) and blocks carrying
// a "Z" attribute. 1 when a selection was made.
int collecterPointsDessin(modeleTerrain& mnt);
// C:Triangul: asks whether to replace the triangulation, collects the points, triangulates and
// shows the edges and contours. A cancelled selection keeps the model as it was.
void triangulerSelection(modeleTerrain& mnt);

// UNDO (annulationMnt.cpp) ---------------------------------------------------------------------
// UNDO does not take the terrain models back: after `commande` replaced `mnt`'s network, its
// undo step carries a note (made for it when the command changed nothing else of the drawing),
// which UNDO prints when it takes the step back, naming the model and how to make it again.
void noterModeleHorsAnnulation(const modeleTerrain& mnt, const char* commande);
// The same note for a model no longer in the drawing's list, by its name.
void noterModeleHorsAnnulation(const char* nom, const char* commande);
// Runs `edition` on `mnt`; when it changed the model (its fingerprint), leaves the note, which
// also makes the drawing one to save. True when the model changed.
template <typename Edition>
bool editerEtNoter(modeleTerrain& mnt, const char* commande, Edition edition) {
  const uint64_t avant = empreinteModele(mnt);
  edition(mnt);
  if (empreinteModele(mnt) == avant) return false;
  noterModeleHorsAnnulation(mnt, commande);
  return true;
}

// Display (affichageMnt.cpp) -----------------------------------------------------------------
// Whether the contour intervals can be drawn (minor above 0, major above 0); otherwise says so.
bool intervallesCourbesValides(const modeleTerrain& mnt, bool signaler);
// Draws (flag 1) or erases (flag 0, colour 0) the contour segments of triangle t. False when
// the screen can show no more.
bool dessinerCourbesTriangle(modeleTerrain& mnt, int t, int dessiner);
// C:Vniv: the contour segments of every visible triangle; the user break is read every 100.
// Stops, saying so, when the screen can show no more.
void dessinerCourbes(modeleTerrain& mnt);
// C:Vtri: every edge in the colour of its state. False, after saying so, when the screen
// could not show them all.
bool dessinerSegments(const modeleTerrain& mnt);
// Zoom on the model, then its edges and contours; nothing without triangles.
void redessiner(modeleTerrain& mnt);
// C:CacheTri: hides or shows the picked triangle and draws or erases its contours.
void basculerTriangle(modeleTerrain& mnt);

// Meshes and faces (maillageMnt.cpp) -----------------------------------------------------------
// C:Tn3DMaille: a regular polygon mesh sampled over a picked rectangle, with a skirt.
void genererMaillage(modeleTerrain& mnt);
// C:3DTRITN: a polyface mesh of the triangles, the side walls and the base.
void dessinerPface(modeleTerrain& mnt);
// C:TN3DFACES: one 3D face per visible triangle on `calque` (null: the layer named after the
// model); their ids appended to `ids` when given. The unused vertices are removed first unless
// `compacter` is false (a caller still holding vertex numbers).
void dessinerFaces3d(modeleTerrain& mnt, const AcDbObjectId* calque, AcDbObjectIdArray* ids, bool compacter = true);
// Removes the vertices no edge uses (renumbering the others).
void compacterSommets(modeleTerrain& mnt);

// Storage (stockageTri.cpp, stockageModele.cpp) ----------------------------------------------
// C:SaveTri / C:LoadTri: asks for the file and saves or loads it; 1 when the model then has
// triangles.
int fichierTri(modeleTerrain& mnt, bool sauver);
inline int sauverFichierTri(modeleTerrain& mnt) { return fichierTri(mnt, true); }
inline int chargerFichierTri(modeleTerrain& mnt) { return fichierTri(mnt, false); }
// Writes the ".TRI" file through a temporary file renamed over the target; 1 when written. With
// `question` (the title of the box), a file of that name is replaced only when the person answers
// "Oui" to « NOM existe déjà. Voulez-vous le remplacer ? », asked once the target is known to be
// one the host lets be written (never about a link it refuses).
int ecrireFichierTri(modeleTerrain& mnt, const char* chemin, const char* question = nullptr);
// Replaces the TIN by the file's; a file that cannot be read, whose counts do not match its
// size or whose network is not consistent is refused and the model kept. 1 when read.
int lireFichierTri(modeleTerrain& mnt, const char* chemin);
// The model section of a tagged binary file: identifier, name (when asked), layers.
int sauverDat(const modeleTerrain& mnt, int fd, bool avecNom);
int chargerDat(modeleTerrain& mnt, int fd, bool avecNom);
// The model section of a resbuf chain.
int SaveToXrecord(const modeleTerrain& mnt, CResbuf& rb, bool avecNom);
int LoadFromXrecord(modeleTerrain& mnt, CResbuf& rb, bool avecNom);

// Statistics (statistiquesMnt.cpp) ----------------------------------------------------------
// C:STATTRIANG, C:STATTRIANGVISIBLES: counts, limits and areas in the information dialog.
void afficherStatistiques(modeleTerrain& mnt, bool visiblesSeulement);
// The text the statistics show.
CString texteStatistiques(const modeleTerrain& mnt, bool visiblesSeulement);
// Point files (triangulationFichier.cpp) -----------------------------------------------------
// C:TriangulFXYZ (0), C:TriangulFNXYZ (1): asks for a point file, replaces the vertices by its
// points and triangulates them; 1 when the model then has triangles. A model that had triangles
// is said replaced, with the counts of the former network and of the new one.
int triangulerFichier(modeleTerrain& mnt, int colonnesIgnorees);
// Asks for a point file and appends its points; 1 when a file was chosen.
int choisirFichierPoints(modeleTerrain& mnt, int colonnesIgnorees);
// Prints the vertices, edges and triangles on the command line (statistiquesMnt.cpp).
void listerDebug(const modeleTerrain& mnt);
// C:QPRELEV (false), C:PROJETERSURMNT (true): the section along a picked line or polyline,
// drawn as a profile folded beside the path, or as a 3D polyline on the model.
void preleverProfilTn(modeleTerrain& mnt, bool en3d);

// Hand editing (editionMnt.cpp) ----------------------------------------------------------------
// C:Deltri: deletes the triangle under a picked point.
void supprimerTrianglePointe(modeleTerrain& mnt);
// C:AddTri: a triangle through three picked points or blocks (their vertices found or made). A
// refusal leaves the model as it was, vertices included.
void ajouterTrianglePointe(modeleTerrain& mnt);
// C:Permut: flips the edges nearest to picked points until the answer is not a point.
void permuterAretePointee(modeleTerrain& mnt);
// C:Affine_Tri: deletes border triangles whose border edge is longer than a distance asked
// for (unmarked edges only), pass after pass.
void affinerBord(modeleTerrain& mnt);
// C:LIREALTI: the altitude of the vertex under a picked point or block; 1 when set.
int actualiserAltitudeSommet(modeleTerrain& mnt);
// C:TNTRANSFORMZ: z' = a z + b on each vertex of a visible triangle, once; the box follows. The
// hidden parts keep their other vertices: what was done is handed back to be said. Not `accepte`,
// nothing changed, when an altitude would not be finite or lie beyond kCoordonneeMaxMnt.
struct bilanTransformation {
  bool accepte = false;
  int sommets = 0;                 // vertices of visible triangles, transformed
  double ecart = 0.0;              // the largest change of altitude
  int triangleCaches = 0;          // hidden triangles
  int sommetsCaches = 0;           // vertices of hidden triangles alone, kept
  int trianglesCachesTouches = 0;  // hidden triangles with a transformed vertex
  double marche = 0.0;             // the largest change of altitude of those vertices
};
bilanTransformation transformerAltitudes(modeleTerrain& mnt, double a, double b);
// C:3DSUPPR: deletes the selected 3D faces and the triangles they lie on.
void supprimerFaces3d(modeleTerrain& mnt);
// C:3DPERMUT: flips the edge shared by two picked 3D faces and the triangles they lie on.
void permuterFaces3d(modeleTerrain& mnt);

// Breaklines and paths (lignesMnt.cpp) --------------------------------------------------------
// The stops of the cursor from `debut` to `fin` appended to `chemin` (a stop within toleranceMnt
// of the path's last one is not repeated). With `inserer` every stop becomes a vertex. 1 when
// the end was reached, or with `tolerant` when the path holds more than one stop.
int cheminSurMnt(modeleTerrain& mnt, const double* debut, const double* fin, cheminMnt& chemin, int inserer, int tolerant);
// Makes the segment between vertices a and b a chain of edges by flipping the edges crossing
// it, pass after pass while a flip takes place; no other edge changes. With `dessiner` the
// crossed edges are erased before and drawn after. 0 when a = b or no path joins them; else 1,
// whether or not every crossing could be removed (callers that need the edge a-b look for it).
int forcerSegment(modeleTerrain& mnt, int a, int b, int dessiner);
// Inserts the polyline's vertices as a ring, open or closed (the last vertex joined to the
// first), as chains of edges whose indices go to `aretes` in path order; the stops of the walk
// become vertices on the surface, which does not change. 1 on success; 0 when a walk fails or
// an edge between two stops is missing (marked by a colour-4 line).
int integrerPolyligne(modeleTerrain& mnt, const CSelectedPolyline& polyligne, std::vector<int>& aretes);
// The edges joining the stops of a closed path in order (the last stop joined to the first),
// into `aretes`; every stop must be on a vertex (else 0). Where two stops are not joined by an
// edge, a colour-4 line marks the gap; with `continuerSansArete` the model's visible triangles
// are also drawn once as 3D faces (vertices not compacted) and the gap is left out of the list,
// else the result is 0. `progression`: the status-bar meter from 400 to 500.
int aretesDuChemin(modeleTerrain& mnt, const cheminMnt& chemin, bool continuerSansArete, std::vector<int>& aretes,
                   bool progression = false);
// The same for a ring of points, without progress meter; 0 below 2 points. A missing edge
// between two stops does not stop it: the model's visible triangles are drawn once as 3D faces
// on the layer named after the model, the edge is marked by a colour-4 line and left out of
// `aretes`, and the result stays 1.
int integrerContour(modeleTerrain& mnt, const AcGePoint3dArray& points, std::vector<int>& aretes);

// Areas of the model cut out by a ring (zonesMnt.cpp) --------------------------------------------
// Applies `operation` (traiterTriangles) to the triangles inside (interieur 1) or outside the
// ring of points once its sides are edges of the model: the operation's result, 0 on failure
// ("\nErreur 1006 !" when the ring cannot be inserted). A failure leaves the model as it was.
int traiterZoneContour(modeleTerrain& mnt, const AcGePoint3dArray& points, int operation, int interieur);
// The same for a polyline asked for ("\nSelectionnez le contour"), taken as a ring of straight
// sides between its vertices (an open one closed by its last side; "\nErreur 1001 !" when it
// cannot be inserted). With `retablir` a failure leaves the model as it was; without it (a copy
// that is thrown away afterwards) no copy is made. 1 when the operation was applied.
int traiterContourPolyligne(modeleTerrain& mnt, int operation, int interieur, bool retablir = true);

// Operations on triangle lists (operationsTriangles.cpp) ----------------------------------------
// Applies an `operationTriangles` to the listed triangles; hiding, deleting and showing redraw
// the display and the contours. Always 1.
int traiterTriangles(modeleTerrain& mnt, int operation, const std::vector<int>& liste);
void masquerTriangles(modeleTerrain& mnt, const std::vector<int>& liste);
// Deletes the listed triangles, highest index first, so that no deletion moves another.
void supprimerTriangles(modeleTerrain& mnt, const std::vector<int>& liste);
// The cut and fill volumes chart of the listed triangles ("\nPosition").
void courbeVolumes(modeleTerrain& mnt, const std::vector<int>& liste);
// The height-capacity and height-surface charts of the listed triangles.
void courbesHauteurCapacite(modeleTerrain& mnt, const std::vector<int>& liste);

// One point with an altitude from a picked POINT (z not 0) or a block with a numeric "Z"
// attribute; 1 when `point` was set.
int lirePointCote(double* point);
// Whether the 3D face lies on the triangle of vertices a, b, c (a face with a fourth distinct
// corner is no triangle).
bool faceCorrespondTriangle(const double* a, const double* b, const double* c, const AcDbFace* face);
// The nearest point to `point` on the edges of the faces (XY); the point itself when none.
void accrocherPoint(const double* point, const AcDbObjectIdArray& faces, double* resultat);
