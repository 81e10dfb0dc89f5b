// Joining curves drawn on a profile end to end: two splines, two lightweight polylines, and the
// curves of a list that meet, the first of each pair keeping its identity.
#include <memory>
#include <vector>

#include "db/acdb.h"
#include "ge/gelinear2d.h"
#include "ge/genurb3d.h"
#include "utilitairesCourbes.h"

namespace {

// Point 1e-6 serves as the distance below which two ends meet; the vector tolerance 1e-4 only
// matters inside joinWith.
const AcGeTol kTolJonction(1e-6, 1e-4);

bool confondus(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) <= kTolJonction.equalPoint(); }
bool confondus2d(const AcGePoint2d& a, const AcGePoint2d& b) { return a.distanceTo(b) <= kTolJonction.equalPoint(); }

// How two curves meet: which of them comes first and which are reversed.
struct ordreJonction {
  // The fields are brace-initialised in this order: {bDabord, inverserA, inverserB}.
  bool bDabord = false, inverserA = false, inverserB = false;
};

// From the Part's end tests in this order: start/start, start/end, end/start, end/end.
bool ordreSplines(const AcGePoint3d& a0, const AcGePoint3d& a1, const AcGePoint3d& b0, const AcGePoint3d& b1,
                  ordreJonction& o) {
  // Example: when a0 meets b0, b is reversed so that it ends at b0, and then goes first, followed
  // by a. When a0 meets b1, b goes first unchanged. When a1 meets b0, a goes first unchanged. When
  // a1 meets b1, a goes first and b is reversed.
  if (confondus(a0, b0)) o = {true, false, true};
  else if (confondus(a0, b1)) o = {true, false, false};
  else if (confondus(a1, b0)) o = {false, false, false};
  else if (confondus(a1, b1)) o = {false, false, true};
  else return false;
  return true;
}

// Quadratic splines: the two control polygons merged where their end legs meet.
AcDbSpline* joindreQuadratiques(const AcGeNurbCurve3d& premiere, const AcGeNurbCurve3d& seconde, const AcDbSpline* modele) {
  const AcGePoint3dArray& p = premiere.controlPoints();
  const AcGePoint3dArray& q = seconde.controlPoints();
  const int n = p.length();
  if (n < 3 || q.length() < 3) return nullptr;
  // l1 is the first curve's last control leg (points n-3 and n-2), and l2 is the second curve's
  // first leg (points 1 and 2). Their intersection replaces p[n-2], p[n-1], q[0] and q[1].
  const AcGeLine2d l1 = AcGeLine2d::throughPoints(p[n - 2].convert2d(), p[n - 3].convert2d());
  const AcGeLine2d l2 = AcGeLine2d::throughPoints(q[1].convert2d(), q[2].convert2d());
  AcGePoint2d g;
  // Parallel legs have no intersection, so no spline is built.
  if (!l1.intersectWith(l2, g)) return nullptr;
  AcGePoint3dArray points;
  for (int i = 0; i <= n - 3; ++i) points.append(p[i]);
  // The merged point takes its z from p[n-3].
  points.append(AcGePoint3d(g.x, g.y, p[n - 3].z));
  for (int i = 2; i < q.length(); ++i) points.append(q[i]);
  const int m = points.length();
  AcGeDoubleArray noeuds, poids;
  noeuds.append(0.0);
  noeuds.append(0.0);
  // Example: with n = 4 and 4 points in q, the points are p0, p1, g, q2, q3 (m = 5). The knots
  // become 0 0 0 1 2 3 3 3, which is 8 = m + 2 + 1 knots for degree 2.
  for (int i = 0; i <= m - 2; ++i) noeuds.append(i);
  noeuds.append(m - 2);
  noeuds.append(m - 2);
  for (int i = 0; i < m; ++i) poids.append(1.0);
  auto spline = std::make_unique<AcDbSpline>();
  if (spline->setNurbsData(modele->degree(), false, modele->isClosed(), modele->isPeriodic(), points, noeuds, poids,
                           0.0, 1e-9) != Acad::eOk) {
    return nullptr;
  }
  return spline.release();
}

struct sommetLw {
  AcGePoint2d point;
  double bulge, largeurDebut, largeurFin;
};

std::vector<sommetLw> sommetsLw(const AcDbPolyline* p, bool inverser) {
  std::vector<sommetLw> v;
  const unsigned n = p->numVerts();
  for (unsigned i = 0; i < n; ++i) {
    sommetLw s{};
    p->getPointAt(i, s.point);
    p->getBulgeAt(i, s.bulge);
    p->getWidthsAt(i, s.largeurDebut, s.largeurFin);
    v.push_back(s);
  }
  // Side data of vertex i describes the side from vertex i to vertex i+1.
  if (!inverser || n == 0) return v;
  // Reversed: vertex k is old vertex n-1-k and carries the reversed old side n-2-k.
  std::vector<sommetLw> r(n);
  // Example: with n = 3, r[0] is v[2] carrying side v[1]→v[2] with its bulge negated and its
  // widths swapped. r[2] keeps the zero bulge and widths from value initialisation.
  for (unsigned k = 0; k < n; ++k) {
    r[k].point = v[n - 1 - k].point;
    if (k + 1 < n) {
      const sommetLw& cote = v[n - 2 - k];
      r[k].bulge = -cote.bulge;
      r[k].largeurDebut = cote.largeurFin;
      r[k].largeurFin = cote.largeurDebut;
    }
  }
  return r;
}

bool joindrePolylignes(const AcDbPolyline* a, const AcDbPolyline* b, AcDbCurve** resultat) {
  // Normals are compared with the default tolerance; an empty polyline cannot be joined.
  if (!a->normal().isEqualTo(b->normal()) || a->numVerts() == 0 || b->numVerts() == 0) return false;
  AcGePoint2d a0, a1, b0, b1;
  a->getPointAt(0, a0);
  a->getPointAt(a->numVerts() - 1, a1);
  b->getPointAt(0, b0);
  b->getPointAt(b->numVerts() - 1, b1);
  bool inverserA = false, inverserB = false;
  // When a1 meets b0 no reversal is needed. The order of the tests decides the case when several
  // ends coincide.
  if (confondus2d(a1, b0)) {
  } else if (confondus2d(a0, b0)) {
    inverserA = true;
  } else if (confondus2d(a0, b1)) {
    inverserA = inverserB = true;
  } else if (confondus2d(a1, b1)) {
    inverserB = true;
  } else {
    return false;
  }
  auto joint = std::make_unique<AcDbPolyline>();
  std::vector<sommetLw> tous = sommetsLw(a, inverserA);
  // The meeting vertex stays in both parts: its side in the first part has no length.
  tous.back().bulge = 0.0;
  for (const sommetLw& s : sommetsLw(b, inverserB)) tous.push_back(s);
  for (const sommetLw& s : tous) joint->addVertexAt(joint->numVerts(), s.point, s.bulge, s.largeurDebut, s.largeurFin);
  joint->setNormal(a->normal());
  joint->setElevation(a->elevation());
  joint->setPropertiesFrom(a);
  *resultat = joint.release();
  return true;
}

}  // namespace

bool joindreSplines(const AcDbSpline* a, const AcDbSpline* b, AcDbSpline** resultat) {
  *resultat = nullptr;
  // The NURBS copies are freed on every return path.
  std::unique_ptr<AcGeNurbCurve3d> na(nurbsDepuisSpline(a)), nb(nurbsDepuisSpline(b));
  if (!na || !nb) return false;
  ordreJonction o;
  if (!ordreSplines(na->startPoint(), na->endPoint(), nb->startPoint(), nb->endPoint(), o)) return false;
  if (o.inverserA) na->reverseParam();
  if (o.inverserB) nb->reverseParam();
  // premiere stays non-const because joinWith extends it in place.
  AcGeNurbCurve3d& premiere = o.bDabord ? *nb : *na;
  const AcGeNurbCurve3d& seconde = o.bDabord ? *na : *nb;
  const AcDbSpline* modele = o.bDabord ? b : a;
  // Only when both splines are quadratic are the control polygons merged; otherwise the host join
  // with kTolJonction is used.
  if (a->degree() == 2 && b->degree() == 2) {
    *resultat = joindreQuadratiques(premiere, seconde, modele);
  } else {
    if (!premiere.joinWith(seconde, kTolJonction)) return false;
    *resultat = splineDepuisNurbs(premiere);
  }
  // Properties always come from a, even when b goes first and supplies the degree and closure
  // flags.
  if (*resultat != nullptr) (*resultat)->setPropertiesFrom(a);
  return *resultat != nullptr;
}

bool joindreEntites(const AcDbCurve* a, const AcDbCurve* b, AcDbCurve** resultat) {
  *resultat = nullptr;
  const auto* pa = AcDbPolyline::cast(a);
  const auto* pb = AcDbPolyline::cast(b);
  // A polyline paired with a spline falls through to the spline test and fails.
  if (pa != nullptr && pb != nullptr) return joindrePolylignes(pa, pb, resultat);
  const auto* sa = AcDbSpline::cast(a);
  const auto* sb = AcDbSpline::cast(b);
  if (sa == nullptr || sb == nullptr) return false;
  AcDbSpline* s = nullptr;
  if (!joindreSplines(sa, sb, &s)) return false;
  *resultat = s;
  return true;
}

void joindreCourbes(AcDbObjectIdArray& ids) {
  nettoyerIds(ids);
  std::vector<AcDbCurve*> courbes;
  std::vector<AcDbEntity*> ouvertes;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    // Entities are opened for write and stay open until the end. A failed open or a non-curve
    // keeps a null slot, so all arrays stay aligned with ids.
    if (acdbOpenAcDbEntity(e, id, AcDb::kForWrite) != Acad::eOk) e = nullptr;
    ouvertes.push_back(e);
    courbes.push_back(AcDbCurve::cast(e));
  }
  std::vector<AcGePoint2d> a(courbes.size()), b(courbes.size());
  for (size_t i = 0; i < courbes.size(); ++i) {
    if (courbes[i] != nullptr) getExtremitesCourbe(courbes[i], &a[i], &b[i]);
  }
  for (size_t i = 0; i < courbes.size(); ++i) {
    if (courbes[i] == nullptr) continue;
    for (size_t j = i + 1; j < courbes.size(); ++j) {
      if (courbes[j] == nullptr) continue;
      // Only the opposite cached ends are compared here; joindreEntites then works out the actual
      // orientation itself.
      if (!confondus2d(a[i], b[j]) && !confondus2d(b[i], a[j])) continue;
      AcDbCurve* jointe = nullptr;
      if (!joindreEntites(courbes[i], courbes[j], &jointe)) continue;
      // handOverTo puts the joined curve in place of i under its id, keeping its extended data. On
      // failure the new curve is deleted and i is left as it was.
      if (courbes[i]->handOverTo(jointe) != Acad::eOk) {
        delete jointe;
        continue;
      }
      // After a successful handover the old object is out of the database, and deleting it falls
      // to this code.
      delete courbes[i];
      courbes[i] = jointe;
      ouvertes[i] = jointe;
      // Curve j is erased and closed, then removed from each parallel array at the same index.
      ouvertes[j]->erase();
      ouvertes[j]->close();
      ids.removeAt(static_cast<int>(j));
      courbes.erase(courbes.begin() + static_cast<long>(j));
      ouvertes.erase(ouvertes.begin() + static_cast<long>(j));
      a.erase(a.begin() + static_cast<long>(j));
      b.erase(b.begin() + static_cast<long>(j));
      // The ends of i are refreshed so that further joins see the extended curve.
      getExtremitesCourbe(courbes[i], &a[i], &b[i]);
      j = i;  // the search for i starts again after it
    }
  }
  for (AcDbEntity* e : ouvertes) {
    if (e != nullptr) e->close();
  }
}
