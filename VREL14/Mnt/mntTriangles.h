// The terrain TIN: one structure owning the vertex layer (`mntSommets`), the edge layer
// (`mntSegments`) and the triangle layer (packed 13-byte records of three edges), with the
// operations that keep the edge/triangle links consistent, point location and the consistency
// check. The records and the layers (`coucheSommets()`, `coucheSegments()`) are read-only to
// callers: records change through named edits that check indices and keep the box
// (`deplacerSommet`, `definirVisibilite`, `definirMarque` ...), arrays through the TIN's own
// allocation and storage; the algorithms over the TIN (triangulation, fans and strips, walks,
// drawing, point files) are functions and classes beside it.
//
// Conventions. A triangle stores its three edges (its sides), not its vertices; each side names
// the triangle as its tri1 or tri2. Deleting a record moves the last one into the hole and
// renumbers the references to it, so indices above a deleted one are not stable.
//
//            o1                 an inner edge e = (p1, p2) with its two triangles;
//           /  \                o1 = sommetExclu(e, 1) is the apex of tri1,
//     p1 ------- p2             o2 = sommetExclu(e, 2) the apex of tri2.
//           \  /
//            o2
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "bordMnt.h"
#include "mntSegments.h"

struct bilanConstruction;
enum class localisationPoints;
enum class cheminGrille;

#pragma pack(push, 1)
struct triangleMnt {
  int32_t s1, s2, s3;  // edge indices
  uint8_t visible;     // 1 when made, 0 = hidden
};
#pragma pack(pop)
static_assert(sizeof(triangleMnt) == 13, "triangleMnt is a 13-byte file record");

// Where a location starts from: the triangle found last (-1: none) and the generator of the random
// starts tried when the walks fail. A reader that may not change the network keeps its own.
struct repereLocalisation {
  int triangle = -1;
  std::minstd_rand aleatoire{1};
};

class mntTriangles {
 public:
  mntTriangles();
  ~mntTriangles();
  mntTriangles(const mntTriangles&) = delete;
  mntTriangles& operator=(const mntTriangles&) = delete;

  // The layers, read-only (their records, counts and storage sections).
  const mntSommets& coucheSommets() const { return sommets_; }
  const mntSegments& coucheSegments() const { return segments_; }

  // The layers' arrays: each frees its records and allocates n of them, growing by `pas`
  // (capacity 0 when the allocation failed), count 0; the vertex box is emptied. The records that
  // named those freed go with them: the edges and triangles with the vertices, the triangles with
  // the edges (their counts 0, their arrays kept).
  void allouerSommets(int n, int pas);
  void allouerSegments(int n, int pas);
  void libererSommets();
  void libererSegments();

  // Vertices (see mntSommets). The records are read-only here: positions change through
  // `deplacerSommet`, `definirAltitude(s)` and `translaterSommets`, and every edit keeps the box
  // the vertices' bounds (the empty box without a vertex).
  int nbSommets() const { return sommets_.nbSommets(); }
  int capaciteSommets() const { return sommets_.capaciteSommets(); }
  int pasSommets() const { return sommets_.pasSommets(); }
  const sommetMnt& sommet(int i) const { return sommets_.sommet(i); }
  std::span<const sommetMnt> sommets() const { return sommets_.sommets(); }
  void coord(int i, double out[3]) const { sommets_.coord(i, out); }
  const limitesMnt& limites() const { return sommets_.limites(); }
  double xmin() const { return sommets_.xmin(); }
  double xmax() const { return sommets_.xmax(); }
  double ymin() const { return sommets_.ymin(); }
  double ymax() const { return sommets_.ymax(); }
  double zmin() const { return sommets_.zmin(); }
  double zmax() const { return sommets_.zmax(); }
  // Appends (x, y, z), the box widened; its index, or -1 when the array cannot grow.
  int ajouterSommet(double x, double y, double z) { return sommets_.ajouterSommet(x, y, z); }
  int ajouterSommet3d(const double* p) { return sommets_.ajouterSommet3d(p); }
  // Room for n vertices in all; false, nothing changed, when memory is short.
  bool reserverSommets(int n) { return sommets_.reserver(n); }
  // Appends n points of three doubles each, the box widened; false, nothing changed, when
  // memory is short.
  bool ajouterSommets(const double* xyz, int n) { return sommets_.ajouterSommets(xyz, n); }
  bool ajouterSommets(std::span<const std::span<const double>> morceaux) { return sommets_.ajouterSommets(morceaux); }
  int chercherSommet(const double* p) const { return sommets_.chercherSommet(p); }
  int sommetLePlusProche(const double* p) const { return sommets_.sommetLePlusProche(p); }
  // Keeps the first n vertices (the vertices added last go) and makes the box their bounds again;
  // false, nothing changed, when n is negative or an edge names a vertex at or beyond n.
  bool tronquerSommets(int n);
  // With no vertex, the box set to [borne, -borne] on each axis, a bound beyond every coordinate
  // (the layer's own empty box is +-1e36); false, nothing changed, when the TIN has vertices.
  bool viderLimites(double borne);
  // Vertex v moved to (x, y, z); the box stays the vertices' bounds. False, nothing changed, when
  // v is no vertex index or the coordinates are not admitted (coordonneesAdmises).
  bool deplacerSommet(int v, double x, double y, double z);
  // The same with v's x and y kept.
  bool definirAltitude(int v, double z);
  // Every vertex's altitude set from z (one per vertex), the box made again; false, nothing
  // changed, when the count differs or an altitude is not admitted.
  bool definirAltitudes(std::span<const double> z);
  // Every vertex moved by (dx, dy, dz), the box made again; false, nothing changed, when a
  // vertex would leave the admitted coordinates.
  bool translaterSommets(double dx, double dy, double dz);
  int segmentsSeCroisent(int a, int b, int c, int d) const { return sommets_.segmentsSeCroisent(a, b, c, d); }
  double angleEnSommet(int a, int b, int c) const { return sommets_.angleEnSommet(a, b, c); }
  int comparerSommets(int a, int b) const { return sommets_.comparerSommets(a, b); }

  // Edges (see mntSegments).
  int nbSegments() const { return segments_.nbSegments(); }
  int capaciteSegments() const { return segments_.capaciteSegments(); }
  int pasSegments() const { return segments_.pasSegments(); }
  const segmentMnt& segment(int e) const { return segments_.segment(e); }
  std::span<const segmentMnt> segments() const { return segments_.segments(); }
  int nbLignesCaracteristiques() const { return segments_.nbLignesCaracteristiques(); }
  void definirLignesCaracteristiques(int n) { segments_.definirLignesCaracteristiques(n); }
  int chercherSegment(int a, int b) const { return segments_.chercherSegment(a, b); }
  // Appends the edge (a, b) with triangles tri1 and tri2 (-1: none); its index, or -1 when a or b
  // is no vertex index, a triangle is neither -1 nor a triangle index, or the array cannot grow.
  int ajouterSegment(int a, int b, int tri1, int tri2);
  bool estBord(int e) const { return segments_.estBord(e); }
  // Sets edge e's mark (non-zero on a characteristic line); false when e is no edge index.
  bool definirMarque(int e, uint8_t marque);
  // Names triangle t on e's first free side (tri1, else tri2); false, nothing changed, when
  // either index is out of range or both sides are taken.
  bool lierCoteLibre(int e, int t);
  // The edge nearest in XY to p among those onto whose span p projects; -1 when none.
  int segmentLePlusProche(const double* p) const;
  // Whether z lies between the altitudes of the edge's ends, both included.
  int traverseNiveau(int e, double z) const;
  // 1 when the XY segment from vertex a to vertex b crosses no edge.
  int segmentLibre(int a, int b) const;

  // Triangles.
  int nbTriangles() const { return nbTriangles_; }
  int capaciteTriangles() const { return capaciteTriangles_; }
  int pasTriangles() const { return pasTriangles_; }
  const triangleMnt& triangle(int t) const { return triangles_[t]; }
  std::span<const triangleMnt> triangles() const { return {triangles_, static_cast<size_t>(nbTriangles_)}; }
  // Shows (visible) or hides triangle t; false when t is no triangle index.
  bool definirVisibilite(int t, bool visible);
  // The triangle found last by a location (-1: none).
  int triangleCourant() const { return triangleCourant_; }
  void oublierTriangleCourant() { triangleCourant_ = -1; }

  // Frees the triangle array and allocates n records; capacity n (0 on failure), count 0.
  void allouerTriangles(int n, int pas);
  void libererTriangles();
  // How a load of records ended (chargerEnregistrements).
  enum class chargement { reussi, horsPlace, lectureIncomplete, sommetRefuse, indiceRefuse };
  // Loads n vertices, e edges and t triangles as a file holds them, in place: `lire` is given the
  // room of each layer's records in turn (vertices, edges, triangles; 26, 18 and 13 bytes a
  // record) and their size in bytes, and says whether it wrote them all. The records are then
  // checked: every vertex's coordinates admitted (coordonneesAdmises), every edge naming two
  // vertices and, on each side, a triangle or -1, every triangle naming three edges. Loaded
  // (`reussi`), the box is the vertices' bounds and the location starts afresh; whether the links
  // agree is `verifier`'s to say. Otherwise the TIN holds no record: `horsPlace` when a count is
  // negative or beyond the arrays' room, `lectureIncomplete` when `lire` failed, `sommetRefuse`
  // (the first vertex refused in *sommet when given) or `indiceRefuse` for a damaged record.
  chargement chargerEnregistrements(int n, int e, int t, const std::function<bool(void*, size_t)>& lire,
                                    int* sommet = nullptr);
  // Vertex, edge and triangle counts 0, the box emptied; the arrays stay.
  void vider();
  // Makes this TIN a copy of `source`'s layers (records, counts, box, characteristic-line count,
  // whether edges were ever made) with room for `place` more records in each, each growing by
  // half its count; the current triangle is forgotten. False when memory is short (this TIN
  // then holds no record).
  bool copier(const mntTriangles& source, int place);
  // Exchanges the layers of two TINs: records, counts, capacities, growth steps, box, current
  // triangle, characteristic-line count (environments stay).
  void echanger(mntTriangles& autre);

  // Where the layers report progress, messages, failures and alerts; never null.
  // Stays with the object (`echanger` and copies of the TIN do not move it).
  environnementMnt& environnement() const { return *environnement_; }
  void definirEnvironnement(environnementMnt* environnement);

  // Side k (0, 1, 2) of triangle t.
  int cote(int t, int k) const {
    const triangleMnt& r = triangles_[t];
    return k == 0 ? r.s1 : (k == 1 ? r.s2 : r.s3);
  }

  // The three vertices of t in ascending order.
  void sommetsTriangleTries(int t, int* a, int* b, int* c) const;
  void sommetsTriangle(int t, int out[3]) const;
  // A triangle having v as a corner: `indice` when it has, else the first found through v's edges;
  // -1 when none.
  int triangleDuSommet(int v, int indice) const;
  // The coordinates (x, y, z) of t's three vertices, in the order of sommetsTriangle.
  void coordonneesTriangle(int t, double a[3], double b[3], double c[3]) const;
  // The mean of t's three vertices (x, y, z).
  void centreTriangle(int t, double out[3]) const;
  // Appends a visible triangle of three edges (the edges are not touched, `lierCoteLibre` names
  // it on each); -1 when a side is no edge index or the array cannot grow.
  int ajouterTriangle(int s1, int s2, int s3);
  // The triangle of three vertices with its edges found or made and linked; -1 on failure.
  int creerTriangle(int a, int b, int c);
  // Unlinks t, moves the last triangle into its slot and deletes the sides left without a
  // triangle. Nothing when t is not a triangle index.
  void supprimerTriangle(int t);
  // Moves the last edge into slot e (relinking its triangles); the vertices stay.
  void supprimerSegment(int e);
  // Flips e between its two triangles; 1 when done, 0 when refused (border edge, flat
  // triangle, quadrilateral not convex).
  int permuterSegment(int e);
  // Splits edge e at vertex v lying on it (two triangles become four, one becomes two).
  // Out-parameters (each may be null): t1, u1, t2, u2 (t1, u1 again on a border edge).
  // 1 when done, 0 when e has no triangle or an allocation failed.
  int couperSegment(int e, int v, int* t1, int* t2, int* t3, int* t4);
  // Splits t at vertex v inside it into three; nothing when v is within toleranceMnt of a
  // corner. Out-parameters receive t and the two new triangles. 1 when split.
  int couperTriangle(int t, int v, int* t1, int* t2, int* t3);
  // The side of t joining a and b in either order; -1 when t is -1 or no side matches.
  int coteEntre(int t, int a, int b) const;
  // The vertex of the triangle on side `cote` of e (1 = tri1, else tri2) that is not an end
  // of e; -1 when that side has no triangle.
  int sommetExclu(int e, int cote) const;
  // The vertex of t that is not an end of e; -1 when t is not a triangle index.
  int sommetOppose(int t, int e) const;
  // The triangle across each side of t, -1 on a border side; all -1 for a bad t.
  void voisinsTriangle(int t, int out[3]) const;
  // The edge joining vertices i and j: searched around the midpoint first, then by a scan.
  int segmentEntre(int i, int j);
  // The end of e that is not an end of f.
  int extremiteNonCommune(int e, int f) const;
  // Links t to three edges (each takes t on a free side, "Attention echec !" when none is
  // free) and sets t's sides; 0 when t is -1 or an edge is negative.
  int lierTriangle(int t, int e1, int e2, int e3);
  // The sum of the XY areas of the triangles.
  double surfaceTotale() const;

  // Point location -----------------------------------------------------------------------
  // The triangle holding p (exact test, border included) found by walking from tDepart; -1
  // when the walk leaves the network or fails. outSegment: the side within 1000 toleranceMnt of
  // p (or -1); outSommet: the end of that side p coincides with (or -1).
  int marcherVersPoint(int tDepart, const double* p, int* outSegment, int* outSommet) const;
  // The triangle holding p in XY (exact test), or the triangle of the border edge within
  // toleranceMnt of p; -1 when none. The result becomes `triangleCourant`.
  int localiserTriangle(const double* p);
  int localiserTrianglePoint(double x, double y, double z);
  // The same location starting from `repere`, which receives the triangle found (the network
  // does not change).
  int localiserTriangle(const double* p, repereLocalisation& repere) const;
  // The network's own starting point (`triangleCourant` and its generator), for a reader to
  // begin from.
  repereLocalisation repereCourant() const { return {triangleCourant_, aleatoire_}; }
  // Sets that starting point back (one taken by repereCourant).
  void restaurerRepere(const repereLocalisation& repere) {
    triangleCourant_ = repere.triangle;
    aleatoire_ = repere.aleatoire;
  }
  // 1 with out = t when p lies in t, or the first neighbour of t holding p; 0 otherwise.
  int triangleOuVoisin(int* out, int t, const double* p) const;
  // Whether p lies inside the network's outer boundary (even-odd crossing rule over the border
  // edges, any outline shape); surBord = 1 (and 1 returned) within toleranceMnt of a border edge.
  int pointDansContour(const double* p, int* surBord) const;
  // The same test over every edge of the network (the reference of the border's index).
  int pointDansContourParBalayage(const double* p, int* surBord) const;
  // The border edges and their index, made again when the network's border changed.
  const bordMnt& bord() const;
  // Sets p[2] from the triangle under p; 1, or 0 when no triangle holds it.
  int calculerAltitude(double* p);
  int calculerAltitude(double* p, repereLocalisation& repere) const;
  // Whether p lies in t, border included (exact test).
  bool contientPoint(int t, const double* p) const { return dansTriangle(t, p); }
  // The triangles having v as a corner, turning from t0 (which must have it) across the edges
  // around v, both ways until the ring closes or meets the border; t0 first.
  void trianglesAutourSommet(int v, int t0, std::vector<int>& out) const;
  // The vertex at p: a corner within toleranceMnt (XY) of the triangle under p, else the first
  // vertex within toleranceSommet; -1 when none.
  int trouverSommet(const double* p);
  // The vertex at p moved onto p (x, y, z; the box follows), or p added as a new vertex; its
  // index, -1 when memory is short.
  int placerSommet(const double* p);
  // The vertex at p, made on the network when needed; -1 when p is outside.
  int sommetSurMnt(const double* p);
  // Seeds the random starts of the location, so runs are repeatable.
  void definirGraineAleatoire(uint32_t graine) { aleatoire_.seed(graine); }

  // Consistency --------------------------------------------------------------------------
  // Checks the links and prints every fault. A sound network then loses its flat border
  // triangles and the vertices no edge uses; a faulty one is left unchanged (repairs walk the
  // links). 1 when no fault was found.
  int verifier();
  // Removes the vertices no edge uses and renumbers; a network whose edges were all deleted is
  // emptied. A layer of vertices whose edge array never held an edge since it was allocated
  // (points loaded, not triangulated) keeps its vertices.
  void purgerSommets();
  // Deletes every hidden triangle, then purges the vertices.
  void supprimerTrianglesCaches();

  // Storage of the whole TIN: the vertex, edge and triangle sections in that order (tagged
  // binary file and resbuf chain); 1, or 0 at the first failed write or read. A damaged section
  // (negative or oversized count, short data, an index naming no record) is refused, and the
  // sections after it are not read.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

 protected:
  // The environment's reports, as the kernel's code writes them.
  void mntAfficher(const char* format, ...) const __attribute__((format(printf, 2, 3)));
  void mntEchec(const char* message) const { environnement_->echec(message); }
  void mntAlerte(const char* message) const { environnement_->alerte(message); }
  suiviCalcul& mntSuivi() const { return environnement_->suivi(); }

  // The triangle holding p found by testing every triangle (exact test); -1 when none.
  int triangleParBalayage(const double* p) const;
  // p in triangle t, border included (exact test).
  bool dansTriangle(int t, const double* p) const;
  int marcherDepuisSegments(const double* p) const;
  // A border edge within toleranceMnt of p (its span or its ends), the first in edge order; -1
  // when none.
  int bordProche(const double* p) const;
  int bordProcheParBalayage(const double* p) const;

 private:
  friend class triangulateurMnt;
  // The kernel's algorithms beside the structure, which hand it whole arrays or take back a
  // record they could not link.
  friend bilanConstruction construireDelaunay(mntTriangles& m, double distanceDoublon, suiviCalcul& suivi,
                                              localisationPoints localisation, cheminGrille grille);
  friend void triangulerEventail(mntTriangles& m, int a, std::span<const uint32_t> chaine, int debut, int nombre);

  // The relinking of a flip, without the geometric checks of `permuterSegment` (the caller
  // has made exact ones); 0 when e has no second triangle or its links are broken.
  int retournerDiagonale(int e);
  // Replaces in edge e the reference to triangle `ancien` by `nouveau` (tri1, else tri2).
  void remplacerLien(int e, int ancien, int nouveau);
  // The records for the kernel's own writes.
  sommetMnt& sommetModifiable(int i) { return sommets_.sommet(i); }
  segmentMnt& segmentModifiable(int e) { return segments_.segment(e); }
  triangleMnt& triangleModifiable(int t) { return triangles_[t]; }
  void definirCote(int t, int k, int e) {
    triangleMnt& r = triangles_[t];
    (k == 0 ? r.s1 : (k == 1 ? r.s2 : r.s3)) = e;
  }
  // The box made the vertices' bounds again, after an edit that may have shrunk it.
  void recalculerLimites() { sommets_.recalculerLimites(); }
  // Takes arrays of edges and triangles made elsewhere (allocated as the layers' arrays are) in
  // place of the layers'; the arrays are the TIN's afterwards.
  void adopterSegments(segmentMnt* tableau, int n, int pas) { segments_.adopter(tableau, n, pas); }
  void adopterTriangles(triangleMnt* tableau, int n, int pas);
  // Drops the last triangle record (its edges are not touched).
  void retirerDernierTriangle() {
    if (nbTriangles_ > 0) --nbTriangles_;
  }

  // The triangle sections.
  int ecrireTrianglesFichier(int fd) const;
  int lireTrianglesFichier(int fd);
  int ecrireTrianglesXrecord(CResbuf& rb) const;
  int lireTrianglesXrecord(CResbuf& rb);

  mntSommets sommets_;
  mntSegments segments_;
  int pasTriangles_ = 12;
  int capaciteTriangles_ = 0;
  int nbTriangles_ = 0;
  triangleMnt* triangles_ = nullptr;
  int triangleCourant_ = -1;
  // The generator of the location's random starts.
  std::minstd_rand aleatoire_{1};
  environnementMnt* environnement_ = &environnementMntMuet();
  mutable std::unique_ptr<bordMnt> bord_;
};
