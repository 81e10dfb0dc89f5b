// Geometry on the drawing's polylines and curves.
#include "courbeGeometrieDessin.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "dessinUtil.h"
#include "memoire.h"
#include "ge/geplane.h"
#include "ge/getol.h"

namespace {

// The piece of the simplified polyline not yet written: a line with its direction or an arc.
struct morceauCourbe {
  // Only the member chosen by estArc describes the piece; the other keeps whatever an earlier
  // piece left in it.
  bool estArc = false;
  AcGeLineSeg2d ligne;
  AcGeCircArc2d arc;
};

// A zero-length segment returns its zero vector instead of dividing by zero.
AcGeVector2d directionUnitaire(const AcGeLineSeg2d& s) {
  AcGeVector2d v = s.endPoint() - s.startPoint();
  const double l = v.length();
  return l > 0 ? v / l : v;
}

// Parallel arrays of equal length: bulges[k] is the bulge of the segment leaving points[k], so the
// last vertex keeps a zero bulge until a following arc sets it.
class polylineSimple {
 public:
  std::vector<AcGePoint2d> points;
  std::vector<double> bulges;
  void sommet(const AcGePoint2d& p) {
    points.push_back(p);
    bulges.push_back(0.0);
  }
  void ecrire(const morceauCourbe& m) {
    if (m.estArc) {
      // The arc starts at the vertex pushed last, so its bulge goes there before the arc's end is
      // appended as the new last vertex.
      bulges.back() = getArcBulge(m.arc);
      sommet(m.arc.endPoint());
    } else {
      sommet(m.ligne.endPoint());
    }
  }
};

}  // namespace

// Example: an open polyline through (0,0), (1,0), (2,0) and (3,0) keeps its first line as the
// pending piece, stretches it to (3,0) over segments 1 and 2, writes (3,0), and ends with two
// points: vertices 3 and 2 are removed and 0 and 1 rewritten.
void simplifyPolyline(AcDbPolyline* polyline, double pointTolerance, double vectorTolerance) {
  // The tolerance is global to the geometry library, so each return below puts the caller's back.
  const AcGeTol sauve = AcGeContext::gTol;
  AcGeContext::gTol.setEqualPoint(pointTolerance);
  AcGeContext::gTol.setEqualVector(vectorTolerance);
  const unsigned nbSommets = polyline->numVerts();
  if (nbSommets <= 2) {
    AcGeContext::gTol = sauve;
    return;
  }
  // A closed polyline has one segment per vertex, the last one leading back to vertex 0; an open
  // one has one fewer.
  const unsigned n = polyline->isClosed() ? nbSommets : nbSommets - 1;
  polylineSimple nouvelle;
  morceauCourbe courant;
  unsigned i = 0;
  // Segments that are neither lines nor arcs are skipped; the first line or arc becomes the
  // pending piece and its start the first new vertex.
  for (; i < n; ++i) {
    const AcDbPolyline::SegType t = polyline->segType(i);
    if (t == AcDbPolyline::kLine) {
      polyline->getLineSegAt(i, courant.ligne);
      courant.estArc = false;
      nouvelle.sommet(courant.ligne.startPoint());
      break;
    }
    if (t == AcDbPolyline::kArc) {
      polyline->getArcSegAt(i, courant.arc);
      courant.estArc = true;
      nouvelle.sommet(courant.arc.startPoint());
      break;
    }
  }
  // Either no line or arc was found (i equals n) or the one found is the last segment: nothing can
  // be merged and the polyline is left as it is.
  if (i + 1 >= n) {
    AcGeContext::gTol = sauve;
    return;
  }
  // Segments of any other type are passed over without ending the pending piece.
  for (++i; i < n; ++i) {
    const AcDbPolyline::SegType t = polyline->segType(i);
    if (t == AcDbPolyline::kLine) {
      AcGeLineSeg2d ligne;
      polyline->getLineSegAt(i, ligne);
      // Unit directions must match, so a line that turns back along the same support is not
      // merged.
      if (!courant.estArc &&
          directionUnitaire(courant.ligne).isEqualTo(directionUnitaire(ligne), AcGeContext::gTol)) {
        // Only the end moves, so the merged line keeps the direction its later neighbours are
        // tested against.
        courant.ligne.set(courant.ligne.startPoint(), ligne.endPoint());
        continue;
      }
      nouvelle.ecrire(courant);
      courant.estArc = false;
      courant.ligne = ligne;
    } else if (t == AcDbPolyline::kArc) {
      AcGeCircArc2d arc;
      polyline->getArcSegAt(i, arc);
      // The centre uses the point tolerance, but the radius uses a fixed 1e-6, not the tolerances
      // passed in.
      if (courant.estArc && courant.arc.center().isEqualTo(arc.center(), AcGeContext::gTol) &&
          courant.arc.isClockWise() == arc.isClockWise() &&
          std::fabs(courant.arc.radius() - arc.radius()) < 1e-6) {
        const double total = getArcSweep(courant.arc) + getArcSweep(arc);
        // Two arcs whose sweeps add up to a full turn or more stay separate pieces.
        if (total < 2 * M_PI) {
          // Re-anchor the angles at the current start so that the arc runs over both sweeps.
          const AcGePoint2d debut = courant.arc.startPoint();
          courant.arc.setRefVec(debut - courant.arc.center());
          courant.arc.setAngles(0.0, total);
          continue;
        }
      }
      // The piece ends here: its end (and its bulge when it is an arc) goes into the new list and
      // this segment becomes the pending piece.
      nouvelle.ecrire(courant);
      courant.estArc = true;
      courant.arc = arc;
    }
  }
  // On a closed polyline the last piece ends at vertex 0, already the first point, so only its
  // bulge is set on its start; the first and last pieces are never merged with each other.
  if (!polyline->isClosed())
    nouvelle.ecrire(courant);
  else if (courant.estArc)
    nouvelle.bulges.back() = getArcBulge(courant.arc);

  const unsigned nouveauCompte = static_cast<unsigned>(nouvelle.points.size());
  // When the count is unchanged nothing is written. Vertices are removed from the end so the
  // remaining indexes stay valid, then every kept vertex gets its new point and bulge.
  if (nouveauCompte != nbSommets) {
    for (unsigned k = nbSommets; k > nouveauCompte; --k) polyline->removeVertexAt(k - 1);
    for (unsigned k = 0; k < nouveauCompte; ++k) {
      polyline->setPointAt(k, nouvelle.points[k]);
      polyline->setBulgeAt(k, nouvelle.bulges[k]);
    }
  }
  AcGeContext::gTol = sauve;
}

namespace {

// degenere marks a segment shorter than tolerance1e12 (for an arc, the distance between its ends);
// polylineSelfIntersects skips such segments.
struct segmentCourbe {
  bool estArc = false;
  AcGeLineSeg2d ligne;
  AcGeCircArc2d arc;
  bool degenere = false;
  AcGePoint2d debut() const { return estArc ? arc.startPoint() : ligne.startPoint(); }
  AcGePoint2d fin() const { return estArc ? arc.endPoint() : ligne.endPoint(); }
};

// Every segment type other than kArc is read through getLineSegAt.
segmentCourbe segmentDe(const AcDbPolyline* p, unsigned i) {
  segmentCourbe s;
  if (p->segType(i) == AcDbPolyline::kArc) {
    s.estArc = true;
    p->getArcSegAt(i, s.arc);
    s.degenere = s.arc.startPoint().distanceTo(s.arc.endPoint()) < tolerance1e12();
  } else {
    p->getLineSegAt(i, s.ligne);
    s.degenere = s.ligne.length() < tolerance1e12();
  }
  return s;
}

// Intersection points of two segments (0, 1 or 2).
int intersections(const segmentCourbe& a, const segmentCourbe& b, AcGePoint2d pts[2]) {
  int n = 0;
  if (!a.estArc && !b.estArc) {
    AcGePoint2d p;
    if (a.ligne.intersectWith(b.ligne, p)) {
      pts[0] = p;
      return 1;
    }
    return 0;
  }
  if (a.estArc && b.estArc) {
    if (!a.arc.intersectWith(b.arc, n, pts[0], pts[1])) return 0;
    return n;
  }
  // Mixed case: the arc is always the one called, whichever argument it came in.
  const AcGeCircArc2d& arc = a.estArc ? a.arc : b.arc;
  const AcGeLineSeg2d& ligne = a.estArc ? b.ligne : a.ligne;
  if (!arc.intersectWith(ligne, n, pts[0], pts[1])) return 0;
  return n;
}

}  // namespace

// Each segment i is tested against every segment from i + 2 on, as neighbours share a vertex and
// would always meet. Example: a closed polyline of 4 vertices has n = 4 and tests the pairs (0, 2)
// and (1, 3); (0, 3) is left out as neighbours.
bool polylineSelfIntersects(const AcDbPolyline* polyline) {
  const unsigned nbSommets = polyline->numVerts();
  // With fewer than three segments the outer loop does not run and the result is false.
  if (nbSommets < 2) return false;
  const int n = static_cast<int>(polyline->isClosed() ? nbSommets : nbSommets - 1);
  for (int i = 0; i < n - 2; ++i) {
    const segmentCourbe si = segmentDe(polyline, static_cast<unsigned>(i));
    if (si.degenere) continue;
    // On a closed polyline the last segment joins the first: they are neighbours.
    const int dernier = (i == 0 && polyline->isClosed()) ? n - 1 : n;
    for (int j = i + 2; j < dernier; ++j) {
      const segmentCourbe sj = segmentDe(polyline, static_cast<unsigned>(j));
      if (sj.degenere) continue;
      // A line starting exactly where segment i ends shares that vertex with it, so the pair is
      // not tested.
      if (!sj.estArc && sj.debut().distanceTo(si.fin()) < tolerance1e12()) continue;
      AcGePoint2d pts[2];
      const int k = intersections(si, sj, pts);
      if (k == 0) continue;
      // Arc first: a single hit at the start of segment j is tolerated; two hits, or one
      // elsewhere, count.
      if (si.estArc) {
        if (k == 1 && pts[0].distanceTo(sj.debut()) < tolerance1e12()) continue;
        return true;
      }
      // Two lines: a hit at the end of segment i is tolerated; any other point counts.
      if (!sj.estArc) {
        if (pts[0].distanceTo(si.fin()) > tolerance1e12()) return true;
        continue;
      }
      // A line followed by an arc counts at any hit, a shared point included.
      return true;
    }
  }
  return false;
}

// Intersections are asked both ways, curve with entity and entity with curve, projected on the
// plane z = 0, then sorted with comparePointsXY. Example: hits (1,2,0), (1,2,5) and (3,0,0) append
// (1,2) and (3,0).
int getProjectedIntersections(const AcDbCurve* curve, AcArray<AcDbEntity*> entities, AcGePoint2dArray& out) {
  const AcGePlane plan(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1));
  std::vector<AcGePoint3d> trouves;
  for (int i = 0; i < entities.length(); ++i) {
    const AcDbEntity* e = entities[i];
    // Null entries are skipped.
    if (e == nullptr) continue;
    AcGePoint3dArray a, b;
    curve->intersectWith(e, AcDb::kOnBothOperands, plan, a);
    e->intersectWith(curve, AcDb::kOnBothOperands, plan, b);
    for (int k = 0; k < a.length(); ++k) trouves.push_back(a[k]);
    for (int k = 0; k < b.length(); ++k) trouves.push_back(b[k]);
  }
  // With no hit nothing is appended and 0 is returned, even when out already held points.
  if (trouves.empty()) return 0;
  std::qsort(trouves.data(), trouves.size(), sizeof(AcGePoint3d), comparePointsXY);
  AcGePoint2d dernier(trouves[0].x, trouves[0].y);
  out.append(dernier);
  for (size_t k = 1; k < trouves.size(); ++k) {
    const AcGePoint2d p(trouves[k].x, trouves[k].y);
    // Only consecutive points of the sorted list are compared; points already in out before the
    // call are not.
    if (p.distanceTo(dernier) > tolerance1e12()) {
      out.append(p);
      dernier = p;
    }
  }
  return out.length();
}

// Periodic curves are not split, only closed. The list start, point, end asks getSplitCurves for
// the pieces between them; a failed call or fewer than two pieces deletes whatever came back and
// closes the curve unchanged.
void splitCurveAtPoint(AcDbCurve* curve, const AcGePoint3d& point) {
  if (curve->isPeriodic()) {
    curve->close();
    return;
  }
  AcGePoint3d debut, fin;
  curve->getStartPoint(debut);
  curve->getEndPoint(fin);
  AcGePoint3dArray points;
  points.append(debut);
  points.append(point);
  points.append(fin);
  AcDbVoidPtrArray morceaux;
  if (curve->getSplitCurves(points, morceaux) != Acad::eOk || morceaux.length() < 2) {
    for (int i = 0; i < morceaux.length(); ++i) delete static_cast<AcDbEntity*>(morceaux[i]);
    curve->close();
    return;
  }
  auto* premier = static_cast<AcDbEntity*>(morceaux[0]);
  // After handOverTo the first piece holds the curve's place in the database; when it fails the
  // curve stays as it was.
  if (curve->handOverTo(premier) != Acad::eOk) {
    for (int i = 0; i < morceaux.length(); ++i) delete static_cast<AcDbEntity*>(morceaux[i]);
    curve->close();
    return;
  }
  // The first piece comes back open and is closed before the old object is deleted; the caller's
  // pointer must not be used after a successful split.
  premier->close();
  delete curve;  // out of the database since the hand-over: nobody else owns it
  // The remaining pieces go to model space whatever space the curve was in; a piece the database
  // refuses is deleted.
  for (int i = 1; i < morceaux.length(); ++i) addToModelSpaceOwned(static_cast<AcDbEntity*>(morceaux[i]));
}
