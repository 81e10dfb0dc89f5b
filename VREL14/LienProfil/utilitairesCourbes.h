// Drawing and geometry operations shared by both ends of the profile link: conversions between
// curve kinds, curve ends and segments, cutting and joining of curves drawn on a profile,
// cloning, transforming and grouping entities, highlighting and temporary frames, the profile
// key/value extended data, and conversions between id arrays and resbuf chains.
//
// Operations taking an object id open and close the entity themselves; those taking an open
// entity leave opening and closing to the caller. New entities returned are in no database and
// belong to the caller.
#pragma once

#include "core/ads.h"
#include "core/resbuf.h"
#include "db/dbid.h"
#include "db/errorstatus.h"
#include "ge/gearrays.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"

class AcDbCurve;
class AcDbEntity;
class AcDbSpline;
class AcDb2dPolyline;
class AcDbPolyline;
class AcGeNurbCurve3d;
using tableauCourbes = AcArray<AcDbCurve*>;

// ---- Conversions between curve kinds ----
// A spline of the NURBS curve's data (degree, rationality, periodicity, control points, weights,
// knots); closed when the curve is. Null when the host refuses the data.
AcDbSpline* splineDepuisNurbs(const AcGeNurbCurve3d& nurbs);
// A NURBS curve of the spline's data (weights not used); null when the data cannot be read.
AcGeNurbCurve3d* nurbsDepuisSpline(const AcDbSpline* spline);
// A spline of the control vertices of a quadratic or cubic spline-fit 2D polyline (weights 1,
// the second-to-last point repeated until there are degree + 1, clamped uniform knots); null for
// another polyline.
AcDbSpline* splineDepuisPolyline2d(const AcDb2dPolyline* polyligne);
// A lightweight polyline of a simple 2D polyline (the host's conversion) or of the plain and
// curve-fit vertices of a curve-fit one (x, y, bulge); null otherwise.
AcDbPolyline* lwpolyDepuisPolyline2d(const AcDb2dPolyline* polyligne);
// The spline's control points seen from above sampled within `tolerance` from its start to its
// end parameter; the array is emptied first; nothing when the data cannot be read.
void echantillonnerSpline2d(const AcDbSpline* spline, AcGePoint2dArray& points, double tolerance);

// ---- Curve queries ----
// The 2D ends (a 2D polyline: first and last vertex), the one with the smaller x first.
void getExtremitesCourbe(const AcDbCurve* courbe, AcGePoint2d* a, AcGePoint2d* b);
double milieuAbscissesCourbe(const AcDbCurve* courbe);
bool estCourbe(AcDbObjectId id);
// The entity opened as a curve, or null (closed again) when it is none or cannot be opened.
AcDbCurve* ouvrirCourbe(AcDbObjectId id, AcDb::OpenMode mode);
// Appends the entity's 2D segments: a line one, a lightweight polyline one per side (chords), a
// spline or spline-fit polyline one per sample (tolerance 0.001), another 2D polyline one per
// side between its vertices that are not spline control points. Any other entity appends nothing
// but turns every segment already there so that it starts at its smaller x and sorts them by
// start x.
void segmentsDeCourbe(const AcDbEntity* entite, AcGePoint2dArray& debuts, AcGePoint2dArray& fins);

// ---- Cutting and joining ----
// Cuts the curve by the vertical lines x = abscissa, in order, into pieces in no database. A 2D
// polyline is converted first (spline-fit: to a spline, sets convertieEnSpline; simple or
// curve-fit: to a lightweight polyline; no piece when that fails) and sets etaitPolyligne. A
// single piece left is the curve itself (never to be deleted by the caller).
void couperCourbeAuxAbscisses(AcDbCurve* courbe, const AcGeDoubleArray& abscisses, tableauCourbes& morceaux,
                              bool* etaitPolyligne, bool* convertieEnSpline);
// Two splines joined end to start (within 1e-6, the second reversed when needed) into a new
// spline; false when their ends do not meet or the join fails.
bool joindreSplines(const AcDbSpline* a, const AcDbSpline* b, AcDbSpline** resultat);
// Two lightweight polylines of the same normal (properties of a) or two splines joined into a
// new curve; false for another pair or ends that do not meet.
bool joindreEntites(const AcDbCurve* a, const AcDbCurve* b, AcDbCurve** resultat);
// Joins the curves of the array whose ends meet: the first keeps its identity (extended data and
// extension dictionary) with the joined geometry, the second is erased and left out of the array.
void joindreCourbes(AcDbObjectIdArray& ids);

// ---- Entities and groups ----
// Removes the ids that cannot be opened; the new count.
int nettoyerIds(AcDbObjectIdArray& ids);
// Copies of the entities into model space, their ids appended to `clones` in order.
void clonerObjets(AcDbObjectIdArray& ids, AcDbObjectIdArray& clones);
AcDbObjectId getIdEnregistrementBloc(const char* nom);
// transformBy of every entity of the array (those that cannot be opened removed first).
Acad::ErrorStatus transformerObjets(const AcGeMatrix3d& matrice, AcDbObjectIdArray& ids);
// A selectable group of the entities under that name ("*": a new anonymous group).
void creerGroupeNomme(const AcDbObjectIdArray& ids, const char* nom);
void surlignerEntite(AcDbObjectId id, bool allume);

// ---- Temporary graphics ----
void dessinerRectangleTemporaire(const AcGePoint2d& coin1, const AcGePoint2d& coin2, int couleur, int surbrillance);
// The entity's extents scaled about their centre by fx and fy, as a temporary rectangle; false
// when the entity cannot be opened or has no extents.
bool encadrerEntite(AcDbObjectId id, int couleur, double fx, double fy);

// ---- Extended data and chains ----
// The first 1000 item from `chaine` on whose text equals the key without case; null when none.
resbuf* trouverCleXdata(resbuf* chaine, const char* cle);
const resbuf* trouverCleXdata(const resbuf* chaine, const char* cle);
// The entity's handle as hex text (malloc'ed, the caller frees it); null when it does not resolve.
char* handleDEntite(const ads_name ename);
// (1000 key) followed by the value as stored: real 1040, short 1070, string 1000, entity name
// 1005 of its handle, long 1071, nil 1071 -99999999, anything else 1071 -9999999.
resbuf* paireXdataDepuisValeur(const char* cle, const resbuf* valeur);
// Sets key = value in the object's "ZELV_DATA" (key: the string at `indice` of the LISP list, the
// value the item after it): the value item of an existing key is replaced, else the pair
// appended; the data created when missing. Nothing when the object cannot be opened for write.
void setCleXdataPlong(AcDbObjectId id, const resbuf* liste, int indice);
// A copy of the xrecord's chain under the key in the object's extension dictionary; null when
// missing. The caller releases it.
resbuf* getXrecordChainFromExtDict(AcDbObjectId id, const char* cle);
// The ids of the items of codes 330 to 369, in order (array emptied first).
void resbufVersIds(const resbuf* chaine, AcDbObjectIdArray& ids);
// The ids of the 330 items, each once.
void resbufVersIdsUniques(const resbuf* chaine, AcDbObjectIdArray& ids);
// One 330 item per id that opens (the others removed from the array first); null when none.
resbuf* idsVersResbuf(AcDbObjectIdArray& ids);

// Equal without case over the length of the shorter of the two texts.
bool egalSurLePlusCourt(const char* a, const char* b);
