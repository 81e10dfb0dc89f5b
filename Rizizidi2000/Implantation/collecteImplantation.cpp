// Reading the design's entities for the stake-out.
#include "collecteImplantation.h"

#include "Geometrie.h"
#include "clothoide.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "db/entlist.h"
#include "ed/selset.h"
#include "suiviCalculHote.h"
#include "Topo/Outils/sommetsPolyligne.h"

namespace {

// A lightweight polyline: its clothoid when it carries one, else segment by segment.
void polyligne(const AcDbPolyline* pl, densificationImplantation& d) {
  // A polyline carrying clothoid xdata is densified as one curve and its segments are then
  // ignored; the resbuf chain is released right after reading, whether it parsed or not.
  resbuf* donnees = pl->xData(kApplicationClothoide);
  clothoide courbe;
  messagesCalculHote hote;
  const bool estClothoide = donnees != nullptr && courbe.lireResbufXdata(donnees, hote) != 0;
  acutRelRb(donnees);
  if (estClothoide) {
    d.courbe(courbe);
    return;
  }
  const unsigned n = pl->numVerts();
  // With fewer than two vertices there is no segment, so such a polyline gives no point.
  if (n < 2) return;
  // A closed polyline adds the segment from the last vertex back to the first: with 4 vertices,
  // segments 0 to 3, the last going from vertex 3 to vertex (3+1)%4 = 0.
  const unsigned segments = pl->isClosed() ? n : n - 1;
  for (unsigned k = 0; k < segments; ++k) {
    AcGePoint2d a, b;
    double bulge = 0.0;
    // A segment whose end points cannot be read is skipped, and the following segments still go
    // in.
    if (pl->getPointAt(k, a) != Acad::eOk || pl->getPointAt((k + 1) % n, b) != Acad::eOk) continue;
    switch (pl->segType(k)) {
      case AcDbPolyline::kLine:
        d.segment(AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0));
        break;
      case AcDbPolyline::kArc: {
        // An arc segment whose bulge cannot be read gives nothing; otherwise the end points and
        // bulge become centre, radius and start and end angles for the densifier.
        if (pl->getBulgeAt(k, bulge) != Acad::eOk) break;
        const double p1[3] = {a.x, a.y, 0.0};
        const double p2[3] = {b.x, b.y, 0.0};
        double centre[3], rayon = 0.0, debut = 0.0, fin = 0.0;
        arcDepuisBulge(p1, p2, bulge, centre, &rayon, &debut, &fin);
        d.arc(AcGePoint2d(centre[0], centre[1]), rayon, debut, fin);
        break;
      }
      // Coincident, point and empty segments give no point.
      default:
        break;
    }
  }
}

void entite(AcDbEntity* e, densificationImplantation& d) {
  auto ajouter = [&d](const AcGePoint3d& p) { d.point(p); };
  // Old-style polylines give their vertices as plain points, not densified segments; 2D vertices
  // take the polyline's elevation as z.
  if (auto* p2d = AcDb2dPolyline::cast(e)) {
    const double elevation = p2d->elevation();
    parcourirSommets<AcDb2dVertex>(
        p2d,
        [elevation](const AcDb2dVertex* s, AcGePoint3d& p) {
          // Spline control vertices are not on the drawn curve, and returning false leaves them
          // out.
          if (s->vertexType() == AcDb::k2dSplineCtlVertex) return false;
          p.set(s->position().x, s->position().y, elevation);
          return true;
        },
        ajouter);
  } else if (auto* p3d = AcDb3dPolyline::cast(e)) {
    parcourirSommets<AcDb3dPolylineVertex>(
        p3d,
        [](const AcDb3dPolylineVertex* s, AcGePoint3d& p) {
          p = s->position();
          return true;
        },
        ajouter);
  } else if (auto* reference = AcDbBlockReference::cast(e)) {
    // Blocks and drawing points each give one point, their insertion or position, with its z.
    d.point(reference->position());
  } else if (auto* point = AcDbPoint::cast(e)) {
    d.point(point->position());
  } else if (auto* ligne = AcDbLine::cast(e)) {
    d.segment(ligne->startPoint(), ligne->endPoint());
  } else if (auto* pl = AcDbPolyline::cast(e)) {
    polyligne(pl, d);
  } else if (auto* arc = AcDbArc::cast(e)) {
    // Arcs go in as centre, radius and start and end angles, and the centre's z is dropped.
    d.arc(AcGePoint2d(arc->center().x, arc->center().y), arc->radius(), arc->startAngle(), arc->endAngle());
  }
}

}  // namespace

void collecterPointsImplantation(const ads_name selection, densificationImplantation& densification) {
  long n = 0;
  if (acedSSLength(selection, &n) != RTNORM) return;
  // The loop stops as soon as the densifier is no longer valid, so later entities are not read.
  for (long i = 0; i < n && densification.valide(); ++i) {
    ads_name nom;
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    // An entity whose name, id or opening fails is passed over without stopping the rest of the
    // set.
    if (acedSSName(selection, i, nom) != RTNORM || acdbGetObjectId(id, nom) != Acad::eOk ||
        acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) {
      continue;
    }
    entite(e, densification);
    // Each opened entity is closed right after it is read.
    e->close();
  }
}
