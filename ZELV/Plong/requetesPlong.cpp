// Values read off a drawn profile (pl_yat, pl_PointsPrjRef, pl_glp), the parabola through three
// points (pl_fprmprb) and the interactive change of segment slopes (pl_modifpente).
#include <algorithm>
#include <cstdio>
#include <vector>

#include "argumentsPlong.h"
#include "calculsPlong.h"
#include "chaineResbuf.h"
#include "db/acdb.h"
#include "db/dbents.h"
#include "descripteurPlong.h"
#include "ed/userio.h"
#include "fonctionsPlong.h"
#include "ge/geplane.h"
#include "lisp/lisp.h"
#include "selectionUtil.h"

namespace {

// The points where the vertical line x = abscisse meets the entity, appended to `points`.
void intersectionsVerticale(const AcDbEntity* entite, double abscisse, AcGePoint3dArray& points) {
  // An infinite construction line through (abscisse, 0) pointing along +Y stands for the vertical;
  // it is never added to the database.
  AcDbXline verticale;
  verticale.setBasePoint(AcGePoint3d(abscisse, 0.0, 0.0));
  verticale.setUnitDir(AcGeVector3d(0.0, 1.0, 0.0));
  // The count before the call lets a failed or empty first attempt be discarded without touching
  // points appended by earlier calls.
  const int avant = points.length();
  // When the entity's own intersectWith fails or adds nothing, the partial result is cut back and
  // the test is run the other way round, line against entity.
  if (entite->intersectWith(&verticale, AcDb::kOnBothOperands, AcGePlane(), points) != Acad::eOk ||
      points.length() == avant) {
    points.setLogicalLength(avant);
    verticale.intersectWith(entite, AcDb::kOnBothOperands, points);
  }
}

// The lowest Y where the vertical line meets any of the curves; false when none meets it.
bool yMinimal(const std::vector<AcDbCurve*>& courbes, double abscisse, double* y) {
  AcGePoint3dArray points;
  // Intersections of every curve go into one array, so the lowest Y is taken over the whole set
  // rather than per curve.
  for (const AcDbCurve* c : courbes) intersectionsVerticale(c, abscisse, points);
  if (points.isEmpty()) return false;
  *y = yLePlusBas(points);
  return true;
}

bool altitudesProjetReference(double abscisse, const std::vector<AcDbCurve*>& ensemble1,
                              const std::vector<AcDbCurve*>& ensemble2, double* y1, double* y2) {
  // Short-circuit: when the first set has no intersection, the second set is not searched and *y2
  // is left untouched.
  return yMinimal(ensemble1, abscisse, y1) && yMinimal(ensemble2, abscisse, y2);
}

// The curves of a selection set, open for read (the set is freed).
std::vector<AcDbCurve*> courbesDeSelection(const resbuf* selection) {
  AcDbObjectIdArray ids;
  selSetToIds(selection->resval.rlname, ids);
  std::vector<AcDbCurve*> courbes;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
    // Non-curve entities are closed at once; curves stay open for read, and the caller must
    // release them with fermer.
    if (AcDbCurve* c = AcDbCurve::cast(e)) courbes.push_back(c);
    else e->close();
  }
  return courbes;
}

// Clearing the vector after closing leaves no pointer to a closed object.
void fermer(std::vector<AcDbCurve*>& courbes) {
  for (AcDbCurve* c : courbes) c->close();
  courbes.clear();
}


// Asks the new slope, offering the current one as a percentage; 0 on a cancel.
int demanderPente(double penteActuelle, double* nouvelle) {
  char invite[128];
  // The slope is shown as a percentage with four decimals, for example 0.025 as "2.5000 %".
  std::snprintf(invite, sizeof invite, "\nPente  [%.4f %%]", penteActuelle * 100.0);
  ads_real saisie = 0.0;
  const int rc = acedGetReal(invite, &saisie);
  // A bare Enter (RTNONE) keeps the current slope and still counts as applied.
  if (rc == RTNONE) {
    *nouvelle = penteActuelle;
    return 1;
  }
  // Any other status, such as a cancel or an error, stops the interaction.
  if (rc != RTNORM) return 0;
  *nouvelle = saisie / 100.0;
  return 1;
}

// The slope of the segment from (a.x, *ya) to (b.x, *yb) asked and applied: 1 when applied, 0 when
// the person stopped. A vertical segment has no slope to offer: refused, naming it, nothing asked
// (-1; the loop asks for another element).
int modifierPenteSegment(const AcGePoint2d& a, double* ya, const AcGePoint2d& b, double* yb, double xPique,
                         double echelle) {
  // Exact equality: only segments whose two X values are identical are refused.
  if (a.x == b.x) {
    zrRefuseInput("\nSegment vertical en X=%.4f (Y de %.4f à %.4f) : il n'a pas de pente ; choisissez un autre élément.",
                  a.x, std::min(*ya, *yb), std::max(*ya, *yb));
    return -1;
  }
  double pente = penteSegment(a.x, *ya, b.x, *yb, echelle);
  if (demanderPente(pente, &pente) == 0) return 0;
  // Only *ya and *yb are changed; both X values stay as they were.
  appliquerPente(a.x, ya, b.x, yb, xPique, pente, echelle);
  return 1;
}

}  // namespace

int pl_yat() {
  const resbuf* ename = argumentPlong(0);
  const resbuf* x = argumentPlong(1);
  // Bad arguments return RTNORM without setting any value.
  if (!estType(ename, RTENAME) || !estNombreFiniLisp(x)) return RTNORM;
  AcDbObjectId id;
  AcDbEntity* e = nullptr;
  if (acdbGetObjectId(id, ename->resval.rlname) != Acad::eOk || acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk)
    return RTNORM;
  AcGePoint3dArray points;
  intersectionsVerticale(e, argumentVersReel(x), points);
  // The entity is closed before the result is computed, because the intersection points are
  // already in the local array.
  e->close();
  if (points.isEmpty()) return RTNORM;
  acedRetReal(yLePlusBas(points));
  return RTNORM;
}

int pl_modifpente() {
  const resbuf* arg = argumentPlong(0);
  if (!estNombreFiniLisp(arg)) return RTNORM;
  const double echelle = argumentVersReel(arg);
  // This rejects a zero or negative scale, so penteSegment never receives one.
  if (!(echelle > 0.0)) return RTNORM;
  ads_name ename;
  ads_point pique;
  // The loop runs until the pick fails or the person cancels.
  while (acedEntSel("\nSelectionnez element ", ename, pique) == RTNORM) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, ename) != Acad::eOk) continue;
    AcDbLine* ligne = nullptr;
    // A line is tried first; when the object is not a line, the open fails and the polyline branch
    // is tried.
    if (acdbOpenObject(ligne, id, AcDb::kForWrite) == Acad::eOk) {
      AcGePoint3d a = ligne->startPoint(), b = ligne->endPoint();
      // a.y and b.y are updated in place, and the points are written back only when the slope was
      // applied.
      const int suite = modifierPenteSegment(a.convert2d(), &a.y, b.convert2d(), &b.y, pique[0], echelle);
      if (suite == 1) {
        ligne->setStartPoint(a);
        ligne->setEndPoint(b);
      }
      ligne->close();
      // A result of -1 (vertical segment) goes on to the next pick, and 0 ends the command.
      if (suite == 0) break;
      continue;
    }
    AcDbPolyline* poly = nullptr;
    // An entity that is neither a line nor a polyline is skipped without ending the loop.
    if (acdbOpenObject(poly, id, AcDb::kForWrite) != Acad::eOk) continue;
    AcGePoint2dArray sommets;
    for (unsigned i = 0; i < poly->numVerts(); ++i) {
      AcGePoint2d sommet;
      poly->getPointAt(i, sommet);
      sommets.append(sommet);
    }
    // The result is the index of the segment's end vertex; 0 means no segment lies under the pick.
    const int segment = segmentSousAbscisse(sommets, pique[0]);
    // Left at 0 when no segment is found, so a pick outside the polyline ends the loop after the
    // polyline is closed.
    int suite = 0;
    if (segment != 0) {
      const AcGePoint2d p = sommets[segment - 1], q = sommets[segment];
      double yp = p.y, yq = q.y;
      suite = modifierPenteSegment(p, &yp, q, &yq, pique[0], echelle);
      if (suite == 1) {
        // Only the Y of the segment's two vertices changes; their X values and the bulges are
        // kept.
        poly->setPointAt(segment - 1, AcGePoint2d(p.x, yp));
        poly->setPointAt(segment, AcGePoint2d(q.x, yq));
      }
    }
    poly->close();
    if (suite == 0) break;
  }
  return RTNORM;
}

int pl_PointsPrjRef() {
  const resbuf* ename = argumentPlong(0);
  const resbuf* s1 = argumentPlong(1);
  const resbuf* s2 = argumentPlong(2);
  if (!estType(ename, RTENAME) || !estType(s1, RTPICKS) || !estType(s2, RTPICKS)) return RTNORM;
  descripteurPlong profil;
  if (!profil.chargerDepuisEname(ename->resval.rlname)) return RTNORM;
  std::vector<AcDbCurve*> ensemble1 = courbesDeSelection(s1);
  std::vector<AcDbCurve*> ensemble2 = courbesDeSelection(s2);
  chaineResbuf liste;
  for (int j = 0; j < profil.distancesValeurs.length(); ++j) {
    // Stations are the profile's distances measured from the insertion point.
    const double x = profil.pointInsertion.x + profil.distancesValeurs[j];
    double y1 = 0.0, y2 = 0.0;
    // A station is left out when either set has no intersection there; the point holds (x, y from
    // set 1, y from set 2).
    if (altitudesProjetReference(x, ensemble1, ensemble2, &y1, &y2)) liste.point(RT3DPOINT, x, y1, y2);
  }
  fermer(ensemble1);
  fermer(ensemble2);
  // When no station qualified, no list is returned.
  if (liste.tete() != nullptr) acedRetList(liste.tete());
  return RTNORM;
}

int pl_glp() {
  const resbuf* ename = argumentPlong(0);
  const resbuf* selection = argumentPlong(1);
  if (!estType(ename, RTENAME) || !estType(selection, RTPICKS)) return RTNORM;
  descripteurPlong profil;
  if (!profil.chargerDepuisEname(ename->resval.rlname)) return RTNORM;
  const double xi = profil.pointInsertion.x, echv = profil.echelleVerticale;
  // The reference level is looked up by distance along the profile, so the insertion X is
  // subtracted first.
  const auto niveau = [&](double x) { return niveauReferenceEnX(profil.distancesPC, profil.niveauxPC, x - xi); };
  AcDbObjectIdArray ids;
  selSetToIds(selection->resval.rlname, ids);
  // acedRetList makes the list of the chain's items: one sublist per segment.
  chaineResbuf liste;
  // Each segment becomes (start end slope), where X is relative to the insertion point and the
  // values are altitudes; an arc gets nil instead of a slope.
  const auto segment = [&](const AcGePoint2d& s, const AcGePoint2d& e, double z0, bool arc) {
    liste.marque(RTLB);
    liste.point(RTPOINT, s.x - xi, profil.yVersAltitude(s.y, z0));
    liste.point(RTPOINT, e.x - xi, profil.yVersAltitude(e.y, z0));
    if (arc) liste.marque(RTNIL);
    else liste.reel(penteSegment(s.x, s.y, e.x, e.y, echv));
    liste.marque(RTLE);
  };
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
    if (const auto* l = AcDbLine::cast(e)) {
      const AcGePoint2d s = l->startPoint().convert2d(), f = l->endPoint().convert2d();
      // A line's level is taken at its leftmost end.
      segment(s, f, niveau(std::min(s.x, f.x)), false);
    } else if (const auto* p = AcDbPolyline::cast(e); p != nullptr && p->numVerts() >= 2) {
      AcGePoint2d premier, dernier;
      p->getPointAt(0, premier);
      p->getPointAt(p->numVerts() - 1, dernier);
      // The whole polyline uses one level, read at the leftmost of its first and last vertices,
      // even when it crosses stretches.
      const double z0 = niveau(std::min(premier.x, dernier.x));
      for (unsigned j = 0; j + 1 < p->numVerts(); ++j) {
        AcGePoint2d a, b;
        double bulge = 0.0;
        p->getPointAt(j, a);
        p->getPointAt(j + 1, b);
        p->getBulgeAt(j, bulge);
        // Zero-length segments are dropped, and a nonzero bulge marks the segment as an arc.
        if (a.distanceTo(b) > 1e-12) segment(a, b, z0, std::fabs(bulge) > 1e-12);
      }
    }
    e->close();
  }
  acedRetList(liste.tete());
  return RTNORM;
}

int pl_fprmprb() {
  // Any count other than exactly three returns no value.
  if (nombreArgumentsPlong() != 3) return RTNORM;
  double x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    const resbuf* p = argumentPlong(i);
    if (!estPointLisp(p)) return RTNORM;
    x[i] = p->resval.rpoint[0];
    y[i] = p->resval.rpoint[1];
  }
  double abc[3];
  // When parabolePar3Points fails, nothing is returned; otherwise its three coefficients come back
  // packed as a point.
  if (!parabolePar3Points(x, y, abc)) return RTNORM;
  const ads_point resultat = {abc[0], abc[1], abc[2]};
  acedRetPoint(resultat);
  return RTNORM;
}
