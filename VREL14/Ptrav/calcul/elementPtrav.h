// elementPtrav: one cross section, the line of one layer of the terrain or of the project seen in
// the vertical plane across the horizontal alignment at a station. Its shape is a chain of 2D
// segments, from the leftmost to the rightmost, each starting where the one before ends:
//
//   y (altitude)
//   |   ____                 x: signed offset from the axis point, negative to the left (the
//   |  /    \____/\____      left of a station lies towards rotation + pi/2)
//   +-------+--------------- x
//           0 (axis)
//
// Each segment carries a kind (2 ordinary, 3 terrain, 4 to 32 the parts of a road or of the
// connection to the terrain), which travels with it through every operation and record.
#pragma once

#include <limits>

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "identifiant.h"
#include "segment2d.h"

class CResbuf;
class decoupeurMnt;
class messagesCalcul;
class modeleTerrain;
class ptravType;
struct paramsFosse;
struct paramsPtravType;

// Tolerance of the element's comparisons.
constexpr double kTolerancePtrav = 1e-5;

// How far a terrain section cut only part of its way (coupeProgressive.h) is the whole cut: strictly
// within (-gauche, droite), less a millimetre of margin; a side cut to the model's border reaches
// everywhere. Every reading of the section (altitude at an offset, crossing of a ray, copy of a
// stretch) checks the offsets it depends on and raises *alerte when one lies beyond: its answer
// might then differ from the whole section's, and the computation that asked must be made again on
// a longer cut. Not part of the records.
struct porteeSection {
  static constexpr double kInfinie = std::numeric_limits<double>::infinity();
  static constexpr double kMarge = 1e-3;
  double gauche = kInfinie;
  double droite = kInfinie;
  bool* alerte = nullptr;

  bool entiere() const { return gauche == kInfinie && droite == kInfinie; }
  // Whether the whole section is known at offset x; the alert raised when not.
  bool tient(double x) const {
    if (x > -gauche + kMarge && x < droite - kMarge) return true;
    if (alerte != nullptr) *alerte = true;
    return false;
  }
  // Whether one side is cut to the border; the alert raised when not.
  bool coteEntier(bool aGauche) const {
    if ((aGauche ? gauche : droite) == kInfinie) return true;
    if (alerte != nullptr) *alerte = true;
    return false;
  }
};

class elementPtrav {
 public:
  // A new identifier, the parent and layer given, position, altitude, rotation and chainage 0,
  // no segment.
  elementPtrav(const identifiant& parent, int couche);
  elementPtrav(const identifiant& parent, int couche, const AcGePoint2d& position, double pk, double rotation);
  elementPtrav(const elementPtrav&) = delete;
  elementPtrav& operator=(const elementPtrav&) = delete;

  int nbSegments() const { return segments.GetSize(); }
  int dernierIndice() const { return nbSegments() - 1; }
  // Segment i (0 <= i < nbSegments()).
  segment2d& segmentAt(int i) { return segments.ElementAt(i); }
  const segment2d& segmentAt(int i) const { return segments.GetAt(i); }
  // x1 of the first segment, x2 of the last one; 0 without segment.
  double xDebut() const;
  double xFin() const;
  // The highest and lowest of the segments' starts and the last end; -1e36 and 1e36 without
  // segment.
  double zMax() const;
  double zMin() const;

  // Geometry (elementPtravGeometrie.cpp) ----------------------------------------------------------
  // The altitude at offset x on the first segment (in order) holding it; false when none does.
  bool coteEnX(double x, double* y) const;
  // Trims the shape to [xmin, xmax]: the segments wholly outside go, the end segments are cut at
  // the bound on their own line. An end whose cut altitude cannot be computed (a vertical end
  // segment) is left whole, said through `messages`, nothing removed on that side. A bound on a vertex
  // cuts there too; a shape wholly outside the range is emptied.
  void ajuster(double xmin, double xmax, messagesCalcul* messages = nullptr);
  void translater(double dx, double dy);
  // A point before the start (after the end) joined by a segment of that kind; an empty shape
  // gets a segment from the point to itself. A point on the wrong side (beyond the start, before
  // the end, by more than 1e-6) would fold the shape back: it is refused with "\nErreur !!" (0).
  int ajouterPointDebut(double px, double py, int kind, messagesCalcul* messages = nullptr);
  int ajouterPointFin(double px, double py, int kind, messagesCalcul* messages = nullptr);
  // Removes n segments from index i (clamped to the shape).
  void supprimerSegments(int i, int n);
  // The areas between this section and `autre` over their common offsets: where this one lies
  // above into *dessus, below into *dessous. Leading vertical segments are passed over; neither
  // section changes.
  void surfacesAvec(const elementPtrav& autre, double* dessus, double* dessous) const;
  // The shape becomes the section of the terrain model along the line through the axis point
  // across `rotation`: every crossing of a triangle edge is a vertex, kind 3. Nothing when the
  // axis point is off the model. The number of segments. The model is only read; a cutter given
  // keeps its walk's starting point from one section to the next.
  int couperMnt(const modeleTerrain& mnt);
  int couperMnt(decoupeurMnt& decoupeur);
  // Appends the mean of the shapes of layer coucheA of typeA (weight t) and coucheB of typeB
  // (weight 1 - t), sampled on as many points as the shorter shape has segments plus one; the
  // segments take the kind of typeA's last segment. Nothing when either shape is empty.
  void interpolerFormes(const ptravType& typeA, const ptravType& typeB, double t, int coucheA, int coucheB);

  // Connection to the terrain (raccordementTerrain.cpp) ------------------------------------------
  // Applies the end treatment of layer `couche` of the type: 0 none, 1 extend the end segments
  // to the terrain, 2 full connection, 3 extend or drop them. 0 for a bad code ("\nMauvais code
  // pour l'extension.", the section unchanged) or a missing layer record; else 1.
  int traiterExtremites(const elementPtrav& terrain, const ptravType& type, int couche, messagesCalcul& messages);
  // Both ends joined to the terrain: end ditch, cut or fill slope with berms, crest ditch (also
  // after a slope that could not be placed); a foot ditch where the terrain does not reach. 1.
  int raccorderAuTerrain(const elementPtrav& terrain, const paramsPtravType& p, messagesCalcul& messages);
  int placerFosseExtremite(bool gauche, const elementPtrav& terrain, const paramsFosse& f);
  int bermeApresFosse(bool gauche, const paramsFosse& f);
  // 0 when the slope cannot be placed (said through `messages`), the end unchanged.
  int placerTalus(bool gauche, const elementPtrav& terrain, const paramsPtravType& p, messagesCalcul& messages);
  // A foot or crest ditch at one end, its segments of that kind. With an offset (`decalage`), the
  // terrain beside the end is first copied before it, when the end stands on the terrain.
  int placerFosse(bool gauche, const elementPtrav& terrain, const paramsFosse& f, int kind);

  // Whether every value is finite and within kValeurMaxStockee (bornesStockage.h), as a record
  // holds them.
  bool stockable() const;
  // Records: rotation, chainage ('d' / 40), identifier, parent ('e' / 91), layer ('i' / 90),
  // x, y, z ('d' / 40), segment count ('i' / 90) and the segments. Readers change nothing unless
  // the whole record was read with stockable values (0 otherwise); writers refuse the same.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);
  // "Id= %d", "Id Parent= %d", "Num Couche= %d", "Abs curviligne %.4f", "Angle Rotation %.4f",
  // "position= %.4f,%.4f,%.4f ", "Nb Segments = %d", then one line per segment one level deeper.
  void dump(int niveau) const;

  identifiant id;
  identifiant idParent;
  int couche = 0;
  double x = 0.0, y = 0.0;
  double z = 0.0;
  double rotation = 0.0;  // radians; the bearing of the alignment's tangent at the station
  double pk = 0.0;
  CArray<segment2d> segments;
  // A terrain section cut part of its way says how far it is whole; entire otherwise.
  porteeSection portee;

 private:
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);
};

// The crossing of the ray from a through b with the section nearest to a. Without a hit and
// when `sansProlongement` is false, the section's end segment on the ray's side is prolonged as
// a ray and crossed with it. False when there is none. `ecartUtile`: the caller takes no crossing
// farther than that from a across the section (|x - a.x|), so a section cut part of its way need
// only be whole that far for the answer to serve as the whole section's would.
bool intersectionRayon(const AcGePoint2d& a, const AcGePoint2d& b, const elementPtrav& section,
                       AcGePoint2d& resultat, bool sansProlongement,
                       double ecartUtile = porteeSection::kInfinie);
// Appends to `destination` the parts of the segments of `source` between offsets xa and xb. With
// `memePortee`, the destination (a working copy of a section cut part of its way) takes the
// source's reach, and what is read from it later is checked against that; otherwise both bounds are
// checked against the source's reach.
void copierEntre(elementPtrav& destination, const elementPtrav& source, double xa, double xb, bool memePortee = false);
