// The vertical alignment: an altitude z as a function of an abscissa x (a distance along a
// horizontal alignment), made of straight and parabolic pieces each covering [x1, x2]:
//
//   z                       parabola z = a x^2 + b x + c
//   |          straight  .-''''''-.
//   |   .-----'''''''''          '-._  straight
//   +---x1---------x2=x1----------x2=x1------x2---- x
//
// The grade line of a project, or a terrain line sampled along a work profile. The pieces are
// kept in increasing abscissa; gaps between them are allowed (an altitude there comes only by
// extrapolation).
#pragma once

#include <cstdint>

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "ge/gearrays.h"
#include "ge/gepnt3d.h"
#include "identifiant.h"

class CResbuf;

constexpr int16_t ELEV_DROITE = 0;
constexpr int16_t ELEV_PARABOLE = 1;

// One piece, a packed record of 58 bytes whose fields also fix the order of its records. A
// straight piece gets its altitudes from its end points (a, b, c are kept in step with them);
// a parabola from a, b, c (z1 and z2 are its altitudes at x1 and x2).
#pragma pack(push, 1)
struct elementAxeElevation {
  int16_t type = ELEV_DROITE;
  double a = 0.0, b = 0.0, c = 0.0;
  double x1 = 0.0, z1 = 0.0;
  double x2 = 0.0, z2 = 0.0;

  // The straight piece from (xa, za) to (xb, zb): a = 0, b its grade, c its altitude at 0
  // (a level b and c = za when xa = xb).
  void definirDroite(double xa, double za, double xb, double zb);

  // z at x: z1 or z2 within 1e-6 of an end; elsewhere in [x1 - 1e-6, x2 + 1e-6], or anywhere
  // when extrapolating, the straight line or the parabola (z1 for a piece shorter than 1e-6). 0
  // (z untouched) outside without extrapolation, or for an unknown kind.
  int calculerZ(double x, double* z, bool extrapoler) const;
  bool getZ(double x, double* z, bool extrapoler) const { return calculerZ(x, z, extrapoler) != 0; }
  double getXDebut() const { return x1; }
  double getXFin() const { return x2; }
  double getZDebut() const { return z1; }
  double getZFin() const { return z2; }
};
#pragma pack(pop)
static_assert(sizeof(elementAxeElevation) == 58, "a vertical alignment piece is 58 bytes");

class axeElevation {
 public:
  // A new identifier, the name "Axe Elevation 1", no piece.
  axeElevation();
  // That name, and that identifier (replacing the new one drawn first).
  axeElevation(const CString& nom, const identifiant& id);

  void vider() { elements.RemoveAll(); }
  void setNom(const CString& texte) { nom = texte; }
  const CString& getNom() const { return nom; }
  const identifiant& getIdentifiant() const { return id; }
  int nbElements() const { return elements.GetSize(); }
  // Piece i; null outside [0, nbElements()).
  const elementAxeElevation* getElement(int i) const;

  // The altitude at x from the first piece whose [x1 - 1e-6, x2 + 1e-6] holds it. Elsewhere,
  // when extrapolating: the first piece extended before the start, the last one after the end,
  // and in a gap the piece before it. False when nothing gives an altitude.
  bool calculerZ(double x, double* z, bool extrapoler) const;
  // From the first piece's start to the last piece's end: what the line was drawn over. False
  // without a piece.
  bool etendue(double* debut, double* fin) const;
  // The altitude at x within the extent (tolEtendueElevation() beyond either end taken too), gaps
  // bridged as calculerZ does when extrapolating. False outside: a grade line says nothing of
  // where it was not drawn.
  bool calculerZDansEtendue(double x, double* z) const;
  // Appends the grade segment (x1, z1)-(x2, z2) as a straight piece, or extends the last
  // straight piece to (x2, z2) when the segment starts at that piece's end abscissa and the line
  // from the piece's start to (x2, z2) passes within 0.002 of every vertex the piece holds: its
  // end, the segment's start and each vertex it took in by earlier extensions (a parabola is
  // never extended: its curve would not reach (x2, z2)). So a line drawn with many short pieces
  // never strays more than 0.002 from any of its vertices, however many were merged. A segment
  // with |x2 - x1| < 1e-5 is ignored (result 1), one shorter than 1e-6 too (result the count).
  // Otherwise the number of pieces.
  int ajouterSegment(double x1, double z1, double x2, double z2);
  // Inserts the straight piece (ends ordered by x) after the last piece when that one does not
  // start beyond it, otherwise before the first piece that does not start before it. Overlaps
  // are left: the caller removes the interval first. A piece shorter than 1e-6 is ignored.
  void insererSegment(double x1, double z1, double x2, double z2);
  // Removes [xa, xb] (in either order; nothing when shorter than 1e-6): pieces inside go, a
  // piece overlapping one bound keeps the part outside (a parabola stays a parabola, only its
  // end moves), a piece holding the whole interval keeps its two outer parts.
  void supprimerIntervalle(double xa, double xb);
  // Keeps what lies within [xmin, xmax]: a piece wholly at or before xmin, or wholly at or
  // beyond xmax, goes; a piece crossing a bound ends there, its altitude at the bound taken on
  // its own curve; a piece shorter than 1e-6 afterwards goes.
  void rogner(double xmin, double xmax);
  // The same line seen from the other end of an alignment of that length: the altitude at x
  // becomes the altitude at longueur - x (a grade changes sign, a parabola a x^2 + b x + c
  // becomes a u^2 - (2 a L + b) u + a L^2 + b L + c). A gap between two pieces, where the piece
  // before it gave the altitude, is filled by that piece carried over it, so that every altitude
  // stays what it was.
  void inverser(double longueur);
  // Appends to `sommets` (x, z) the vertices between xa and xb (limited to the alignment), the
  // altitudes at both limits included (across a gap, both its ends). 0 (nothing appended) for an empty alignment, an interval
  // outside it, or a limit lying in a gap between pieces.
  int getSommetsEntre(double xa, double xb, AcGePoint2dArray& sommets) const;

  // Whether every piece holds a known kind and values within valeurMaxAlignement(), as the
  // records keep them; writers refuse an alignment that is not.
  bool stockable() const;
  // Records: the identifier twice, the name, the count, then per piece the marker 4677, the
  // kind and x1, x2, z1, z2, a, b, c. A piece without the marker is of the older format: a
  // straight piece of x1, x2, z1, z2 alone. Readers replace the alignment only when the whole
  // record was read with known kinds and finite values within valeurMaxAlignement() (beyond, an
  // extrapolated altitude could overflow); a negative count gives 0.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

 private:
  // The record's fields, once for both stores (supportStockage.h).
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);

  // Extends the last piece to (xb, zb) when ajouterSegment may (above); false otherwise.
  bool prolonger(double xa, double za, double xb, double zb);

  // The grades from the last piece's start that keep each vertex it took in by extension within
  // the tolerance: the vertices themselves are not kept, only the narrowing range of grades they
  // allow (a vertex (x, z) allows (z - z1 +- 0.002) / (x - x1)). Valid while the last piece is
  // still the one it was computed for; any other change of the pieces makes it start again from
  // the last piece's own ends.
  struct fenetreFusion {
    int indice = -1;
    elementAxeElevation piece;
    double penteMin = 0.0, penteMax = 0.0;
  };

  identifiant id;
  CString nom;
  CArray<elementAxeElevation> elements;
  fenetreFusion fusion;
};
