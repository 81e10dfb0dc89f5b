// Conversions between the host's curve kinds (splines, NURBS curves, old-style and lightweight
// polylines), the ends of a curve and its 2D segments.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "db/acdb.h"
#include "ge/genurb3d.h"
#include "utilitairesCourbes.h"

namespace {
// The knot tolerance handed to setNurbsData for every spline built here.
constexpr double kTolNoeuds = 1e-9;
// The chord tolerance used when splines are sampled into straight segments for segmentsDeCourbe.
constexpr double kTolEchantillons = 0.001;

struct donneesNurbs {
  int degre = 0;
  bool rationnelle = false, fermee = false, periodique = false;
  AcGePoint3dArray points;
  AcGeDoubleArray noeuds, poids;
};

bool lireNurbs(const AcDbSpline* spline, donneesNurbs& d) {
  if (spline == nullptr) return false;
  double tolPoints = 0.0, tolNoeuds = 0.0;
  // The fit tolerances that getNurbsData reports are read but discarded.
  return spline->getNurbsData(d.degre, d.rationnelle, d.fermee, d.periodique, d.points, d.noeuds, d.poids, tolPoints,
                              tolNoeuds) == Acad::eOk;
}

// The vertices of a 2D polyline with their kind.
struct sommet2d {
  AcGePoint3d position;
  double bulge;
  AcDb::Vertex2dType type;
};
// Each vertex is opened for read and closed again at once. A vertex that fails to open is skipped,
// so the result can hold fewer vertices than the polyline has.
std::vector<sommet2d> sommets(const AcDb2dPolyline* p) {
  std::vector<sommet2d> v;
  for (const AcDbObjectId& id : p->vertexIds()) {
    AcDb2dVertex* s = nullptr;
    if (acdbOpenObject(s, id, AcDb::kForRead) != Acad::eOk) continue;
    v.push_back({s->position(), s->bulge(), s->vertexType()});
    s->close();
  }
  return v;
}

void ajouterSegment(AcGePoint2dArray& debuts, AcGePoint2dArray& fins, const AcGePoint2d& a, const AcGePoint2d& b) {
  debuts.append(a);
  fins.append(b);
}

void segmentsDePoints(const AcGePoint2dArray& pts, AcGePoint2dArray& debuts, AcGePoint2dArray& fins) {
  for (int i = 0; i + 1 < pts.length(); ++i) ajouterSegment(debuts, fins, pts[i], pts[i + 1]);
}

}  // namespace

// Weights are passed only for a rational curve; otherwise an empty array is passed. Closure is
// taken from isClosed. On failure the unique_ptr deletes the spline and null is returned; on
// success the caller owns the spline.
AcDbSpline* splineDepuisNurbs(const AcGeNurbCurve3d& nurbs) {
  int degre = 0;
  bool rationnelle = false, periodique = false;
  AcGeKnotVector noeuds;
  AcGePoint3dArray points;
  AcGeDoubleArray poids;
  nurbs.getDefinitionData(degre, rationnelle, periodique, noeuds, points, poids);
  auto spline = std::make_unique<AcDbSpline>();
  if (spline->setNurbsData(degre, rationnelle, nurbs.isClosed(), periodique, points, noeuds,
                           rationnelle ? poids : AcGeDoubleArray(), 0.0, kTolNoeuds) != Acad::eOk) {
    return nullptr;
  }
  return spline.release();
}

// The curve is built from the spline's degree, knots and control points. It is returned on the
// heap for the caller to delete, or null when the spline cannot be read or the curve is not valid.
AcGeNurbCurve3d* nurbsDepuisSpline(const AcDbSpline* spline) {
  donneesNurbs d;
  if (!lireNurbs(spline, d)) return nullptr;
  auto courbe = std::make_unique<AcGeNurbCurve3d>(d.degre, d.noeuds, d.points, d.periodique);
  return courbe->isValid() ? courbe.release() : nullptr;
}

AcDbSpline* splineDepuisPolyline2d(const AcDb2dPolyline* polyligne) {
  if (polyligne == nullptr) return nullptr;
  int degre = 0;
  // Only quadratic and cubic spline-fit polylines give a spline; any other kind returns null. Only
  // their spline control vertices are used.
  if (polyligne->polyType() == AcDb::k2dQuadSplinePoly) degre = 2;
  else if (polyligne->polyType() == AcDb::k2dCubicSplinePoly) degre = 3;
  else return nullptr;
  AcGePoint3dArray points;
  for (const sommet2d& s : sommets(polyligne)) {
    if (s.type == AcDb::k2dSplineCtlVertex) points.append(s.position);
  }
  // A spline needs degree + 1 control points: the second-to-last is repeated as needed.
  if (points.length() < 2) return nullptr;
  // The second-to-last point is repeated until there are degree + 1 points. For degree 3 with P0,
  // P1, P2 this gives P0, P1, P1, P2; for degree 2 with P0, P1 it gives P0, P0, P1.
  while (points.length() <= degre) {
    const AcGePoint3d repete = points[points.length() - 2];
    points.insertAt(points.length() - 1, repete);
  }
  const int m = points.length();
  AcGeDoubleArray noeuds, poids;
  // The knot vector is clamped and uniform: degree zeros, then 0 to m - degree, then degree copies
  // of m - degree, which makes m + degree + 1 knots. For m 4 and degree 3 it is 0,0,0,0,1,1,1,1.
  for (int i = 0; i < degre; ++i) noeuds.append(0.0);
  for (int i = 0; i <= m - degre; ++i) noeuds.append(i);
  for (int i = 0; i < degre; ++i) noeuds.append(m - degre);
  // Every weight is 1 and the spline is built non-rational, closed false and periodic false.
  for (int i = 0; i < m; ++i) poids.append(1.0);
  auto spline = std::make_unique<AcDbSpline>();
  if (spline->setNurbsData(degre, false, false, false, points, noeuds, poids, 0.0, kTolNoeuds) != Acad::eOk) {
    return nullptr;
  }
  // The new spline takes its entity properties, such as layer and colour, from the polyline.
  spline->setPropertiesFrom(polyligne);
  return spline.release();
}

AcDbPolyline* lwpolyDepuisPolyline2d(const AcDb2dPolyline* polyligne) {
  if (polyligne == nullptr) return nullptr;
  auto lw = std::make_unique<AcDbPolyline>();
  if (polyligne->polyType() == AcDb::k2dSimplePoly) {
    // convertFrom takes a non-const entity, hence the cast. With transferId false the source
    // polyline keeps its object id.
    AcDbEntity* source = const_cast<AcDb2dPolyline*>(polyligne);
    if (lw->convertFrom(source, /*transferId=*/false) != Acad::eOk) return nullptr;
    return lw.release();
  }
  // A fit-curve polyline keeps its plain and curve-fit vertices together with their bulges. Any
  // other kind, including spline-fit, gives null here.
  if (polyligne->polyType() != AcDb::k2dFitCurvePoly) return nullptr;
  for (const sommet2d& s : sommets(polyligne)) {
    if (s.type != AcDb::k2dVertex && s.type != AcDb::k2dCurveFitVertex) continue;
    lw->addVertexAt(lw->numVerts(), AcGePoint2d(s.position.x, s.position.y), s.bulge);
  }
  lw->setClosed(polyligne->isClosed());
  lw->setPropertiesFrom(polyligne);
  // A polyline from which no vertex was kept gives null.
  return lw->numVerts() > 0 ? lw.release() : nullptr;
}

// The control points are flattened to XY and a 2D curve is sampled within the tolerance. points is
// emptied only once the curve is valid, so on any failure the caller's array is left unchanged.
void echantillonnerSpline2d(const AcDbSpline* spline, AcGePoint2dArray& points, double tolerance) {
  donneesNurbs d;
  if (!lireNurbs(spline, d)) return;
  AcGePoint2dArray plan;
  for (const AcGePoint3d& p : d.points) plan.append(AcGePoint2d(p.x, p.y));
  const AcGeNurbCurve2d courbe(d.degre, d.noeuds, plan, d.periodique);
  if (!courbe.isValid()) return;
  points.setLogicalLength(0);
  courbe.getSamplePoints(courbe.startParam(), courbe.endParam(), tolerance, points);
}

// Old-style 2D polylines are read through their vertex data, and any other curve through its
// parameter range. Return codes are not checked, and a polyline without vertices leaves both ends
// at the origin.
void getExtremitesCourbe(const AcDbCurve* courbe, AcGePoint2d* a, AcGePoint2d* b) {
  AcGePoint3d debut, fin;
  if (const auto* p = AcDb2dPolyline::cast(courbe)) {
    std::vector<AcGePoint3d> pts;
    std::vector<double> bulges;
    p->getVertexData(pts, bulges);
    if (!pts.empty()) {
      debut = pts.front();
      fin = pts.back();
    }
  } else {
    double t0 = 0.0, t1 = 0.0;
    courbe->getStartParam(t0);
    courbe->getEndParam(t1);
    courbe->getPointAtParam(t0, debut);
    courbe->getPointAtParam(t1, fin);
  }
  *a = AcGePoint2d(debut.x, debut.y);
  *b = AcGePoint2d(fin.x, fin.y);
  // The ends are ordered so that a is the left one.
  if (a->x > b->x) std::swap(*a, *b);
}

double milieuAbscissesCourbe(const AcDbCurve* courbe) {
  AcGePoint2d a, b;
  getExtremitesCourbe(courbe, &a, &b);
  return (a.x + b.x) / 2.0;
}

AcDbCurve* ouvrirCourbe(AcDbObjectId id, AcDb::OpenMode mode) {
  AcDbEntity* e = nullptr;
  // When the entity is not a curve it is closed and null is returned. Otherwise the caller must
  // close the curve it receives.
  if (acdbOpenAcDbEntity(e, id, mode) != Acad::eOk) return nullptr;
  AcDbCurve* c = AcDbCurve::cast(e);
  if (c == nullptr) e->close();
  return c;
}

bool estCourbe(AcDbObjectId id) {
  // The entity is opened only to test its class and is closed again at once.
  AcDbCurve* c = ouvrirCourbe(id, AcDb::kForRead);
  if (c == nullptr) return false;
  c->close();
  return true;
}

// Segments are appended to debuts and fins without clearing them. A LINE gives one segment. A
// lightweight polyline gives one straight segment for each pair of consecutive vertices, so n
// vertices give n - 1 segments.
void segmentsDeCourbe(const AcDbEntity* entite, AcGePoint2dArray& debuts, AcGePoint2dArray& fins) {
  if (const auto* l = AcDbLine::cast(entite)) {
    ajouterSegment(debuts, fins, AcGePoint2d(l->startPoint().x, l->startPoint().y),
                   AcGePoint2d(l->endPoint().x, l->endPoint().y));
    return;
  }
  if (const auto* lw = AcDbPolyline::cast(entite)) {
    for (unsigned i = 0; i + 1 < lw->numVerts(); ++i) {
      AcGePoint2d a, b;
      lw->getPointAt(i, a);
      lw->getPointAt(i + 1, b);
      ajouterSegment(debuts, fins, a, b);
    }
    return;
  }
  if (const auto* s = AcDbSpline::cast(entite)) {
    AcGePoint2dArray pts;
    echantillonnerSpline2d(s, pts, kTolEchantillons);
    segmentsDePoints(pts, debuts, fins);
    return;
  }
  // A spline-fit polyline is converted and sampled; the temporary spline is deleted by the
  // unique_ptr. Any other old-style polyline gives the polyline through its non-control vertices.
  if (const auto* p = AcDb2dPolyline::cast(entite)) {
    AcGePoint2dArray pts;
    if (std::unique_ptr<AcDbSpline> s{splineDepuisPolyline2d(p)}) {
      echantillonnerSpline2d(s.get(), pts, kTolEchantillons);
    } else {
      for (const sommet2d& v : sommets(p)) {
        if (v.type != AcDb::k2dSplineCtlVertex) pts.append(AcGePoint2d(v.position.x, v.position.y));
      }
    }
    segmentsDePoints(pts, debuts, fins);
    return;
  }
  // Any other entity: the segments gathered so far are put in order.
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> segments;
  // Any other entity adds nothing. The segments already gathered are turned to run left to right
  // and then sorted by their start x. The sort is stable, so equal starts keep their order. For
  // example, (5,0)-(2,1) becomes (2,1)-(5,0).
  for (int i = 0; i < debuts.length() && i < fins.length(); ++i) {
    AcGePoint2d a = debuts[i], b = fins[i];
    if (a.x > b.x) std::swap(a, b);
    segments.emplace_back(a, b);
  }
  std::stable_sort(segments.begin(), segments.end(), [](const auto& u, const auto& v) { return u.first.x < v.first.x; });
  debuts.setLogicalLength(0);
  fins.setLogicalLength(0);
  for (const auto& [a, b] : segments) ajouterSegment(debuts, fins, a, b);
}
