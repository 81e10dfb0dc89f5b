// CJigRectangle: the rectangle of any orientation drawn by RECT3PT from an origin, a point giving
// the first side (direction and length), and a dragged third point giving the other side.
//
//      D +-------------+ C      A = origin, d = (cos angle, sin angle), n = d turned by +90°
//        |             |        B = A + length d
//      n ^             |        C = B + width n
//        |             |        D = C - length d
//      A +----->-------+ B      length and width are signed
//             d
#pragma once

#include "ed/jig.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"

class AcDbPolyline;

class CJigRectangle : public AcEdJig {
 public:
  // What the jig asks for next.
  enum etatRectangle { kOrigine = 0, kRotation = 1, kCoteOppose = 2, kDiagonale = 3 };

  CJigRectangle();
  // Deletes the rectangle when it was not added to the drawing.
  ~CJigRectangle() override;
  CJigRectangle(const CJigRectangle&) = delete;
  CJigRectangle& operator=(const CJigRectangle&) = delete;

  // Runs the steps until the rectangle is added to the current space (true) or abandoned by
  // Escape or Enter (false). A third point that flattens the rectangle (a side it gives shorter
  // than 1e-8) is refused, the sides stay as they were before that point, and the third point is
  // asked again. A rotation point on the origin gives a first side of length 0, drawn as such.
  bool executer();
  // One step: the origin, the rotation point, or one dragged third point (keywords "Origine",
  // "Rotation", "Diagonale" / "Cote" move between the steps). The drag status.
  DragStatus etape();

  DragStatus sampler() override;
  bool update() override;
  AcDbEntity* entity() const override;

  int etat() const { return etat_; }
  AcDbPolyline* polyligne() const { return polyligne_; }

 private:
  void placerSommets();
  bool plat() const;

  int etat_ = kOrigine;
  AcDbPolyline* polyligne_;  // owned until the drawing takes it
  AcGePoint2d origine_;
  double angle_ = 0.0;
  double longueur_ = 0.0;
  double largeur_ = 0.0;
  AcGePoint3d dernierPoint_;
  int dernierEtat_ = -1;
};

// The command RECT3PT.
void commandeRect3pt();
