// The positioned clothoid: one piece of the clothoid (Euler spiral) of parameter A between two
// abscissas, carried into the drawing plane by a rigid move and an optional mirror.
//
// Local (canonical) frame: the inflection point at the origin, the tangent there along +x.
// The point at abscissa s (arc length from the inflection point) is A sqrt(pi) (C(t), S(t)),
// t = s / (A sqrt(pi)); its tangent makes the angle s^2 / (2 A^2) with +x, its curvature is
// s / A^2 (radius A^2 / s). For s > 0 the curve turns left as s grows; the mirror flag reverses
// the local y axis, so that it turns right.
//
//        y (local)           world = origine + rotation(orientation) * (x, miroir ? -y : y)
//        |        . ' R = A^2/s
//        |    . '
//        +-'------------ x   the inflection point; abscissas grow along +x
//
// A radius of 0 stands for an infinite radius (a straight end) and goes with abscissa 0.
// Lengths are drawing units, angles radians counter-clockwise from +x.
#pragma once

#include "ge/acarray.h"
#include "ge/gemat2d.h"
#include "ge/gepnt2d.h"
#include "suiviCalcul.h"

class CResbuf;
struct resbuf;

// Lengths and radii at or below this count as zero (such a radius is a straight end).
constexpr double kToleranceClothoide = 1e-12;
// The application name of a clothoid polyline's drawing data.
inline constexpr const char* kApplicationClothoide = "RIZIVIDUR4";

// Why construireSelonTangentes did or did not build a piece.
enum class etatConstruction {
  construite,
  deuxRayonsInfinis,  // both ends straight: a straight line, no clothoid
  rayonsEgaux,        // no clothoid joins two equal radii
  sansDeviation,      // the tangent vertex lies on the chord (or beyond it, on its line)
  placementImpossible,  // a point or angle that is not finite ("Erreur CL1 !!!" said)
};

// The local point at abscissa s of the clothoid of parameter A: 0 and (0, 0) when A = 0.
int pointClothoideLocal(double s, double A, double& x, double& y);
// The local centre of curvature at s; the point itself at s = 0 (infinite radius). 0 and (0, 0)
// when A = 0.
int centreCourbureLocal(double s, double A, double& x, double& y);
// The tangent angle s^2 / (2 A^2) of the clothoid of parameter A at abscissa s, for either sign
// of s (and of A). A = 0 is no clothoid: 0, never an infinite angle.
double angleTangenteClothoide(double s, double A);
// The turn of the tangent from abscissa `bas` to `haut` (either order, either sign: the angle is
// s |s| / (2 A^2) on the signed abscissa, so a piece through the inflection point adds both
// sides): |haut |haut| - bas |bas|| / (2 A^2); 0 for A = 0.
double virageClothoide(double bas, double haut, double A);
// The abscissa A^2 / R where the clothoid of parameter A has the radius R (of either sign of
// A); 0, the straight end of infinite radius, for R <= 1e-12 (kToleranceClothoide, the radius
// under which the construction takes an end as straight), a negative or not-a-number R included:
// a tiny radius never gives an infinite abscissa. Finite for every finite |A| < 1e148.
double abscisseDeRayonClothoide(double A, double rayon);

class clothoide {
 public:
  clothoide();

  // Radius and abscissa conversions with the current A (0 stands for an infinite radius).
  double rayonA(double s) const;
  // abscisseDeRayonClothoide with the current A.
  double abscisseDeRayon(double rayon) const;
  // The deflection s^2 / (2 A^2) of the tangent from the local x axis; 0 for |s| <= 1e-12.
  double angleTangenteLocal(double s) const;

  // sDebut = |s1|, sFin = |s2|, A = |A|, in the order given.
  void setAbscissesEtParametre(double s1, double s2, double A);
  // The smaller value into sDebut, the larger into sFin.
  void setAbscisses(double a, double b);
  // The abscissas of the two radii, in increasing order.
  void setRayons(double R1, double R2);
  // A as given (the abscissas are set afterwards, with setRayons).
  void setParametre(double A);
  void setOrigine(double x, double y);
  void setOrientation(double angle);
  void setMiroir(int flag);
  void deplacerOrigine(const AcGeVector2d& v);
  int estMiroir() const { return miroir; }

  double getAbscisseDebut() const { return sDebut; }
  double getAbscisseFin() const { return sFin; }
  double getParametre() const { return A; }
  AcGePoint2d getOrigine() const { return origine; }
  double getOrientation() const { return orientation; }
  // The two abscissas in increasing order: polylines and drawing data run from the smaller to
  // the larger whatever the order of sDebut and sFin.
  double abscisseMin() const { return sDebut <= sFin ? sDebut : sFin; }
  double abscisseMax() const { return sDebut <= sFin ? sFin : sDebut; }

  // World queries.
  // The point at abscissa s; 0 and (0, 0) when A = 0.
  int getPointA(double s, AcGePoint2d& P) const;
  AcGePoint2d getPointDebut() const;
  AcGePoint2d getPointFin() const;
  // The centre of curvature at s (the point itself at s = 0); 0 when A = 0.
  int getCentreCourbure(double s, AcGePoint2d& P) const;
  // The unit tangent at s towards increasing abscissas; 0 (and the local x axis) when A = 0.
  int getTangente(double s, AcGeVector2d& T) const;
  // The crossing of the end tangents; 0 when they are parallel.
  int getSommetTangentes(AcGePoint2d& V) const;
  // The nearest point of the piece to P and its abscissa: the distance is minimised over the
  // whole piece (ends included). 0 when A = 0.
  int projeter(const AcGePoint2d& P, AcGePoint2d& pied, double& s) const;
  // The world point of a point given in the local frame.
  AcGePoint2d versMonde(const AcGePoint2d& local) const;

  // Placement. Each returns 1 when done. When the move cannot be computed (a coordinate or
  // angle that is not finite, or A = 0 for placerEnAbscisse) it says "\nErreur CL1 !!!"
  // (alignerSur) or "\nErreur CL2 !!!" (placerEnAbscisse) through `messages`, leaves the piece
  // as it was and returns 0.
  // The rigid move bringing P1 onto P2 and the direction P1->P3 onto P2->P4.
  int alignerSur(const AcGePoint2d& P1, const AcGePoint2d& P2, const AcGePoint2d& P3, const AcGePoint2d& P4,
                 messagesCalcul& messages = aucunMessage());
  // The rigid move putting the point at abscissa s on P with its tangent (towards increasing
  // abscissas) along `angle`; the mirror flag is kept and honoured.
  int placerEnAbscisse(double s, const AcGePoint2d& P, double angle, messagesCalcul& messages = aucunMessage());
  // Builds the piece from its start point Pa (radius R1), end point Pb (radius R2) and tangent
  // vertex V: the total deflection is the angle between Pa->V and V->Pb (at most pi), the turn
  // that of Pa -> V -> Pb. The piece has exactly those radii and deflection and starts on Pa
  // with its chord along Pa->Pb (Pb and V are matched in direction only); it lies between the
  // chord and V. sDebut is the abscissa at Pa, sFin that at Pb. Anything but `construite`
  // leaves the piece unchanged.
  etatConstruction construireSelonTangentes(double R1, double R2, const AcGePoint2d& Pa, const AcGePoint2d& Pb,
                                            const AcGePoint2d& V, messagesCalcul& messages = aucunMessage());
  // The same from the deflection itself, which may exceed pi (a spiral piece), and the turn
  // (gauche: counter-clockwise from Pa to Pb).
  etatConstruction construireSelonDeviation(double R1, double R2, const AcGePoint2d& Pa, const AcGePoint2d& Pb,
                                            double deviation, bool gauche, messagesCalcul& messages = aucunMessage());

  // Records: six doubles (sDebut, sFin, A, origine x, y, orientation) then the mirror byte.
  // Readers stop at the first missing or mistyped item (0); the items read before keep their
  // new values.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

  // Drawing (the polyline of straight segments and its drawing data).
  // Abscissas from abscisseMin() to abscisseMax(), relative to abscisseMin(), in increasing
  // order: the first 0, the last the length exactly, no duplicates. Between two abscissas the
  // whole curve lies within the chord error of their chord and the tangent turns by at most
  // 90 degrees. `rapport` is the largest fraction of a refused segment tried next (outside
  // (0, 1): 0.5); a chord error below 1e-8 (or not a number) samples with 1e-8. Over 10000
  // abscissas the pass starts again with twice the tolerance; a piece turning through more
  // than 10000 right angles is cut into 10000 equal steps. The piece is not changed.
  void echantillonnerAbscisses(AcArray<double>& liste, double erreurCorde, double rapport) const;
  // The vertices of the drawn polyline within the chord error: the points at the sampled
  // abscissas (split ratio 0.9), from abscisseMin() to abscisseMax().
  void sommetsPolyligne(double erreurCorde, AcArray<AcGePoint2d>& sommets) const;
  // The drawing data of the piece (the caller releases it):
  //   1001 "RIZIVIDUR4", 1071 123411412, then 1011 points: start (at abscisseMin), end, the
  //   tangent vertex ((0, 0) when the end tangents are parallel), the centre of curvature at
  //   the start and at the end (the point itself at abscissa 0); then three more 1011 points,
  //   the local frame: the inflection point, and the points at distance A from it along the
  //   local x and y axes (y reversed by the mirror). The frame gives back parameter, placement
  //   and mirror exactly, for any deflection; readers that know only the first five points
  //   rebuild from them.
  resbuf* creerXdata() const;
  // Rebuilds the piece from drawing data beginning with its application item: from the frame
  // when present and consistent with the end points, else from the five points (radii from
  // the centres, then construireSelonTangentes, which says through `messages` a piece that
  // cannot be placed). 1 when rebuilt, 0 (piece unchanged) for a chain that is not such a
  // record or describes no clothoid.
  int lireResbufXdata(const resbuf* chaine, messagesCalcul& messages = aucunMessage());

 private:
  void actualiserMatrices() const;
  // A local evaluation (point or centre) at s carried to the world; (0, 0) and 0 when it fails.
  int evaluerDansLeMonde(int (*local)(double, double, double&, double&), double s, AcGePoint2d& P) const;
  void invaliderMatrices() { matricesValides = 0; }
  // The piece moved to that origin and orientation when `valide`, else `erreur` said and the
  // piece left as it was: 1 or 0.
  int placer(bool valide, const AcGePoint2d& nouvelleOrigine, double nouvelleOrientation, const char* erreur,
             messagesCalcul& messages);
  // The nearest abscissa of the canonical piece to the local point (px, py).
  double projeterLocal(double px, double py) const;
  int lireCadre(const resbuf* dernierPoint, const AcGePoint2d& debut, const AcGePoint2d& fin, double R1,
                double R2);

  double sDebut;
  double sFin;
  double A;
  AcGePoint2d origine;
  double orientation;
  unsigned char miroir;
  mutable AcGeMatrix2d localVersMonde;
  mutable AcGeMatrix2d mondeVersLocal;
  mutable unsigned char matricesValides;
};
