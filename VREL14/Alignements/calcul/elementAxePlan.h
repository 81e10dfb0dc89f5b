// One piece of a horizontal alignment: a straight line, a circular arc or a piece of clothoid in
// the drawing plane (z = 0), run from its start point to its end point.
//
// Distances handed to an element are measured along it from its start point; angles are radians
// counter-clockwise from +x and directions lie in [0, 2 pi).
//
//   line      P1 ------------ P2
//
//   arc            .-'''-.         bulge b = tan(sweep / 4): b > 0 turns counter-clockwise
//               P1'       'P2      from P1, b < 0 clockwise. A line or arc element whose bulge
//                                  is below tolAxePlan() in size is the chord P1 P2, one whose
//                                  bulge is not is that arc: the kind only names the intent.
//
//   clothoid  the piece of the embedded clothoid between its abscissas sDebut and sFin; with
//             sens 1 the element runs from the point at sDebut to the point at sFin, with sens 0
//             back from sFin to sDebut (either abscissa may be the larger).
//
// The element is a value (copied whole, its clothoid included) and is never copied as bytes:
// its records are written field by field.
#pragma once

#include "clothoide.h"
#include "ge/acarray.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "segment2d.h"

class CResbuf;

constexpr int ELEM_DROITE = 0;
constexpr int ELEM_ARC = 1;
constexpr int ELEM_CLOTHOIDE = 2;

class elementAxePlan : public segment2d {
 public:
  // Coordinates 0, bulge 0, the default clothoid (sDebut 0, sFin 200, A 200, unmoved), sens 1.
  explicit elementAxePlan(int type = ELEM_DROITE);

  // Whole elements: kind, points, bulge, stored length (and for a clothoid its end points and
  // sens), everything else as a new element.
  void definirDroite(const AcGePoint2d& P1, const AcGePoint2d& P2);
  // ELEM_ARC when |bulge| >= tolAxePlan(), else a line.
  void definirArc(const AcGePoint2d& P1, const AcGePoint2d& P2, double bulge);
  void definirClothoide(const clothoide& piece, int sens);

  // The arc through the element's points: centre, radius, and the directions of P1 and of P2
  // seen from the centre in [0, 2 pi). 0 (outputs untouched) when |bulge| < tolAxePlan().
  int calculerArc(AcGePoint2d& centre, double& rayon, double& angleDebut, double& angleFin) const;
  // Length from the geometry (not the stored length); 0 for an unknown kind.
  double longueur() const;
  // The point (z 0) at distance d from the start and the tangent direction there, in [0, 2 pi)
  // (an arc's direction within 1e-5 of 0 or 2 pi is 0). Distances beyond the ends extend the
  // line, the circle or the clothoid. An unknown kind gives 0 and leaves P untouched.
  double pointEtAngleA(double d, AcGePoint3d& P) const;
  // Membership with tolerances, not a projection: 1 with the distance of P from the start when
  // P lies on the element (a line: |P1P| + |PP2| within 1e-6 of the length; an arc: within 1e-5
  // of the circle inside the sweep; a clothoid: within 0.01 of its nearest point, and not past
  // an end by more than 1e-6); else 0, d untouched.
  int projeter(const AcGePoint2d& P, double& d) const;
  // The foot of the perpendicular from P. A line: the foot on the infinite line, 1 only when it
  // lies between the ends. An arc: the foot on the circle inside the sweep, else the nearer end
  // point; always 1. A clothoid: 1 when the nearest point lies strictly between the ends. 0 for
  // an element shorter than tolAxePlan().
  int piedPerpendiculaire(const AcGePoint2d& P, AcGePoint2d& pied) const;
  // Stations for drawing, from the element's start station pkDebut within the chord error:
  // a line its two ends, an arc n + 1 evenly spaced stations, a clothoid the adaptive abscissas
  // of its polyline. A value equal to the list's last one is not appended again; the last
  // station is pkDebut + longueur().
  void echantillonnerPk(double pkDebut, double erreurCorde, AcArray<double>& pks) const;
  // The element runs the other way: points exchanged, bulge negated, a clothoid's sens toggled.
  void inverser();

  // Start and end points: (x1, y1) and (x2, y2), or the clothoid's points at the element's ends.
  void getPointDebut(AcGePoint2d& P) const;
  void getPointFin(AcGePoint2d& P) const;
  // The stored points with z 0; always 1.
  int getPoint3dDebut(AcGePoint3d& P) const;
  int getPoint3dFin(AcGePoint3d& P) const;
  double getBulge() const { return bulge; }
  const clothoide& getClothoide() const { return clotho; }
  bool getSens() const { return sens != 0; }
  int getType() const { return type; }
  // The length the records carry (set with the geometry, or as read).
  double getLongueurStockee() const { return longueurStockee; }
  enum class forme { droite, arc, clothoide, aucune };
  // What the geometry is, whatever the kind says (see the figure above).
  forme formeEffective() const;

  // Records: the kind; a clothoid its sens (one byte) and the clothoid's record; a line or arc
  // x1, y1, x2, y2, bulge, stored length. Readers change nothing unless the whole record is read
  // and holds a known kind with finite values within valeurMaxAlignement() (a clothoid a
  // parameter above 0); a clothoid read
  // back gets its end points and length from the clothoid.
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);

 private:
  // True when the element runs towards growing clothoid abscissas.
  bool abscissesCroissantes() const;
  double abscisseA(double d) const;
  double distanceDAbscisse(double s) const;
  // Stored points and length from the clothoid, for the records and the alignment's tests
  // that read them.
  void actualiserExtremites();
  // The values read are acceptable (see the records).
  bool lectureValide() const;
  // The record's fields, once for both stores (supportStockage.h).
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);

  double bulge = 0.0;
  double longueurStockee = 0.0;
  clothoide clotho;
  unsigned char sens = 1;
  int type = ELEM_DROITE;
};
