// Labels of the master contour lines: placed along the line at the record's spacing, turned so
// that they read with the rising ground above them, and, when the line is erased under them,
// the line's entity cut at their boxes.
#pragma once

#include <vector>

#include "Analyse/Courbes/calcul/courbesNiveau.h"
#include "db/dbid.h"
#include "ge/gepnt2d.h"

class AcDbCurve;
class AcDbPolyline;

// The box of one label: the corner at the start of the text's lower side, the height across
// the text, the length along it and the text's rotation (radians).
struct cadreEtiquette {
  double x = 0.0, y = 0.0, hauteur = 0.0, longueur = 0.0, angle = 0.0;

  // Moves the corner by `leLong` in the box's direction, then by `travers` turned +pi/2 from it.
  void decaler(double leLong, double travers);
  // Whether the point lies in the box, its sides included (a point within 1e-8 of the corner
  // is in).
  bool contient(const AcGePoint2d& p) const;
  // The closed outline at that elevation: corner, along, along and across, across.
  AcDbPolyline* polyligne(double elevation) const;
};

// Where a label goes on a line: the point of the line and the direction of its segment.
struct poseEtiquette {
  AcGePoint2d point;
  double angle = 0.0;  // of the segment, in [0, 2 pi)
};

// The label points of a line of points (a ring ending on its first point), for labels `largeur`
// wide, walking the line segment by segment with the length walked since the last label:
//   - a segment that brings that length below `espacement`, or whose 1.4-fold length is below
//     the width (too short for the text), only adds its length;
//   - otherwise, while the length walked plus what remains of the segment exceeds the spacing,
//     a label goes half of that remainder further along the segment (it may fall past the
//     segment's end), the remainder becomes that sum less the spacing and the length walked 0.
// The remainder after a segment's last label is not carried over. On a straight line with a
// spacing of 60: one label at 50 on a line 100 long, 100, 170 and 210 on a first stretch of 200.
// A line shorter than the spacing is walked with a spacing of 0.55 of its length: one label in
// the middle of the segment where that length is reached. Nothing for a spacing that is not a
// positive number; at most 10,000 labels on one line.
std::vector<poseEtiquette> posesEtiquettes(const std::vector<AcGePoint2d>& points, double espacement, double largeur);

// +1 when the ground rises to the left of the line's direction of travel, -1 when it rises to
// its right: decided by the first segment whose midpoint lies on a triangle with a corner off
// the segment's line (a midpoint on no triangle prints "\nA revoir tri_selon_pt"); +1 when no
// segment decides. The vertices' altitudes are the raised ones of the tracing.
int sensMontee(mntTriangles& tin, const courbeNiveau& courbe);

// The label of a level: a centred text of the level with 2 decimals at the anchor, at elevation
// level x echelleZ + decalageZ, on the layer, colour by layer, added to model space; its box
// runs half its length either side of the anchor, from 0.1 x height below the baseline to
// 1.1 x height above it. False when the text cannot be made.
bool creerEtiquetteNiveau(const AcGePoint2d& ancre, double niveau, double hauteur, double rotation, double echelleZ,
                          double decalageZ, AcDbObjectId style, AcDbObjectId calque, cadreEtiquette& cadre);

// Labels a master line (when the record asks for labels and its text height is at least 1e-8):
// resolves the record's text style once, places the labels and gives their boxes.
// nombreEtiquettes: how many labels that places on the line, nothing drawn.
void etiqueterCourbe(mntTriangles& tin, const courbeNiveau& courbe, parametresPlacementCourbes& p, AcDbObjectId calque,
                     std::vector<cadreEtiquette>& cadres);
int nombreEtiquettes(const courbeNiveau& courbe, parametresPlacementCourbes& p);

// The pieces of the curve that no label covers: the curve split where it meets the boxes'
// outlines, the pieces whose middle lies in a box left out. The pieces are new entities (the
// caller owns them) with the curve's properties. False when the curve meets no outline (or
// cannot be split): the curve stays whole. The crossings are computed on the curve's own
// vertices for a polyline without arcs, its control points for a quadratic spline (the boxes
// found through a grid), by the host's curve intersections for other curves.
bool couperCourbeAuxEtiquettes(const AcDbCurve& courbe, const std::vector<cadreEtiquette>& cadres, double elevation,
                               std::vector<AcDbCurve*>& morceaux);
// The same by the host's intersection of the curve with each box's outline at that elevation.
bool couperCourbeParIntersections(const AcDbCurve& courbe, const std::vector<cadreEtiquette>& cadres, double elevation,
                                  std::vector<AcDbCurve*>& morceaux);
// The curve split by the host at those parameters (increasing), the pieces whose middle
// parameter's point lies in a box left out; false when there is no parameter or the curve
// cannot be split.
bool couperAuxParametres(const AcDbCurve& courbe, const std::vector<double>& parametres,
                         const std::vector<cadreEtiquette>& cadres, std::vector<AcDbCurve*>& morceaux);
