// Bodies of the clothoid LISP functions. Each asks its data at the command line, builds the
// clothoids (or runs a connection engine) and draws them by layer colour. An input that is
// cancelled or fails, an empty answer where none is expected, and a construction that gives no
// clothoid end the function without drawing and without a message. Each returns RTNORM when it
// drew (or changed the settings), RTNONE when it ended without.
#pragma once

#include "clothoide.h"
#include "db/dbid.h"

// C:DRWCLOTH: origin, parameter, start and final radii, direction.
int lspDrwCloth();
// C:CLOTHLICERCLE: a line (two points) to a circle (centre and radius).
int lspClothLiCercle();
// C:CLOTHARCARCARC: two picked circles or arcs joined through an arc of a given radius.
int lspClothArcArcArc();
// C:CLOTHALAC, C:CLOTHALAS: two picked circles or arcs joined through an inflection point, in a
// C shape or an S shape.
int lspClothAlaC();
int lspClothAlaS();
// C:CLOTHSELONTGTES: end points, tangent vertex and the radii at the ends.
int lspClothSelonTgtes();
// C:REDRAWCLOTH: a clothoid polyline drawn again from its drawing data (with the current
// annotation settings); the old polyline and its annotations are erased.
int lspRedrawCloth();
// C:INFOSCLOTH: the annotation settings in dialog 107.
int lspInfosCloth();
// C:CLOTHLARCL: two picked lines trimmed or extended to their crossing (whatever follows), then
// dialog 157; on OK the bend is drawn, its tangent points marked with red points and the lines
// split there. "\nMauvais choix" for a pick that is not a line, "\nPas d'intersection: droites
// colinéaires ou parallèles" for parallel lines; a cancelled pick ends quietly.
int raccorderDeuxDroites();

// The piece of C:DRWCLOTH: parameter A, radius R1 at the origin O (0: a straight end), R2 at
// the other end, leaving O along `angle` and turning counter-clockwise, whichever radius is the
// larger. 0 (K unchanged) when A is not positive, a radius is negative, the radii are equal
// (a piece of no length) or a value is not finite.
int clothoideDepuisOrigine(const AcGePoint2d& O, double A, double R1, double R2, double angle, clothoide& K);

// Erases a drawn clothoid polyline and the annotations drawn with it: the members on layer
// "Infos_Alignements" of the anonymous groups holding it; a group left without entities is
// erased too.
void effacerClothoideDessinee(const AcDbObjectId& polyligne);
