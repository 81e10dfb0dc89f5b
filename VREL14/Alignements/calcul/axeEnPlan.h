// The horizontal alignment: a chain of elements (lines, arcs, clothoid pieces), each starting
// where the one before ends. Stations (PK) are distances along the chain from the start point
// of its first element:
//
//      element 0          element 1           element 2
//   F o------------o------------------o----------------o G
//   PK 0          L0               L0 + L1      L0 + L1 + L2 = longueur()
//
// The alignment turns stations into points and tangent directions and back, finds the nearest
// point to a point, grows at either end and runs the other way. Building it from picked
// entities, drawing it and crossing it with the drawing's curves are the glue's
// (axeEnPlanDessin.h, axeEnPlanIntersections.h). It has no name or identifier of its own: its
// holder names it.
#pragma once

#include "compat/afxtempl.h"
#include "elementAxePlan.h"

class CHtmlDocument;
class CResbuf;

class axeEnPlan {
 public:
  axeEnPlan() = default;

  void vider();
  int nbElements() const { return elements.GetSize(); }
  int getNbElements() const { return nbElements(); }
  // Element i; null when i is outside [0, nbElements()).
  elementAxePlan* getElement(int i);
  const elementAxePlan* getElement(int i) const;
  // The sum of the element lengths.
  double longueur() const;

  // Vertices: nbElements() + 1 of them, vertex i the stored start point of element i, the last
  // the stored end point of the last element. 0 for an empty alignment or i outside [0, count].
  int nbSommets() const { return nbElements() + 1; }
  int getSommet(int i, AcGePoint2d& P) const;

  // The station of a point lying on an element (the first element, in order, that holds it;
  // membership as elementAxePlan::projeter). 0 with station 0 when no element holds it.
  int calculerPk(const AcGePoint2d& P, double& pk) const;
  // The point (z 0) at a station, in [0, longueur() + 1e-6] (a station up to 1e-6 beyond an
  // element's end is computed on that element); 0 otherwise.
  int pointAPk(double pk, AcGePoint3d& P) const;
  // The point (z 0) and tangent direction at a station. Within 1e-6 of a joint the point is
  // the start of the next element and the direction the mean of the unit tangents of both
  // sides (the following element's when they are opposite); within 1e-6 beyond the end, the
  // end point and direction. 0 for a negative station, one beyond the end, or no element.
  int pointEtAngleAPk(double pk, AcGePoint3d& P, double& direction) const;
  // The nearest foot of a perpendicular from P on the elements (z 0); the first of equals.
  // 0 when no element gives one.
  int pointLePlusProche(const AcGePoint2d& P, AcGePoint3d& pied) const;
  // The first element holding P (elementAxePlan::projeter); -1 when none.
  int indiceElementSousPoint(const AcGePoint2d& P) const;
  // True when the stored start of the first element and the stored end of the last one are
  // closer than 1e-3 (squared distance below 1e-6); false for an empty alignment.
  bool estFerme() const;
  // Whether element i runs over another element of the alignment: it turns straight back at a
  // joint with its neighbour (directions opposite within 1e-3 rad), or one of its points at a
  // quarter, half or three quarters of its length lies within 1e-3 of another element, or such
  // a point of another element lies within 1e-3 of it. False for i outside the alignment.
  bool elementChevauche(int i) const;

  // Adds a copy of the element at the end it touches (within 1e-4), reversed when it touches
  // with its other end: before the first element when its end (then its start, reversed)
  // touches the alignment's start, else after the last one when its start (then its end,
  // reversed) touches the alignment's end. An empty alignment takes it as it is. 1 when added;
  // 0 for an element shorter than 1e-6 or one that touches neither end (nothing changes).
  int raccorderElement(const elementAxePlan& element);
  // The ends of the alignment.
  enum class extremite { toutes, debut, fin };
  // raccorderElement trying the given end of the alignment first when the element touches both;
  // `ou` (when given) receives the end it joined.
  int raccorder(const elementAxePlan& element, extremite preferee, extremite* ou);
  // Removes element i (the chain stays in one piece only for the first or the last); nothing
  // for i outside [0, nbElements()).
  void supprimerElement(int i);
  // A line (|bulge| < 1e-6) or an arc from two points and a bulge, through raccorderElement.
  int ajouterElement(double x1, double y1, double x2, double y2, double bulge);
  // The alignment runs the other way: elements in reverse order, each reversed.
  void inverser();

  // The listing of the alignment appended to the page: the title "Axe <nom> ( longueur=... )"
  // (the name escaped) and a table of one row per element with its stations from `pkDebut`, its
  // end points and its characteristics (a line's length and bearing, an arc's centre, radius and
  // length, a clothoid's length, parameter and end radii and abscissas, "INFINI" for an infinite
  // radius). With `premier` the page's style rules and its heading come first. 1.
  int ecrireListingHtml(CHtmlDocument& document, const char* nom, double pkDebut, int premier) const;

  // Records: the element count, then each element's record. Readers replace the elements only
  // when the whole record was read (a negative count or a damaged element gives 0 and leaves
  // the alignment as it was).
  int SaveToFile(int fd) const;
  int LoadFromFile(int fd);
  int SaveToXrecord(CResbuf& rb) const;
  int LoadFromXrecord(CResbuf& rb);
  // One line "Nbre de segments ..." in the debug file at that indentation.
  void dump(int indentation) const;

 private:
  // The record's fields, once for both stores (supportStockage.h).
  template <class Ecrivain>
  int ecrire(Ecrivain& e) const;
  template <class Lecteur>
  int lire(Lecteur& l);

  CArray<elementAxePlan> elements;
};

// Order of points: by x, then, for x within 1e-8, by y; equal when both are within 1e-8.
// -1, 0 or 1.
int comparerPointsXY(const AcGePoint2d& a, const AcGePoint2d& b);
