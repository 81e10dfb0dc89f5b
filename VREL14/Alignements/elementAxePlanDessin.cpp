// The horizontal alignment element and the drawing: read from a LINE, an ARC or a clothoid
// polyline, and drawn as one of them.
#include <cmath>

#include "elementAxePlanDessin.h"

#include "Alignements/calcul/tolerancesAlignements.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "enPlan.h"
#include "clothoideDessin.h"
#include "optionsInfosClothoide.h"
#include "suiviCalculHote.h"

// Tries an arc, then a line, then a lightweight polyline. The entity is opened for read and closed
// when `entite` goes out of scope, and every failure returns 0 before the element is touched.
int elementDepuisEntite(elementAxePlan& element, const ads_name nom) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, nom) != Acad::eOk) return 0;
  AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForRead);
  if (entite.openStatus() != Acad::eOk) return 0;

  if (const AcDbArc* arc = AcDbArc::cast(entite.object())) {
    if (!normaleVerticale(arc->normal())) return 0;
    AcGePoint3d debut, fin;
    if (arc->getStartPoint(debut) != Acad::eOk || arc->getEndPoint(fin) != Acad::eOk) return 0;
    // The arc runs counter-clockwise about its normal: clockwise seen from above when the
    // normal points down.
    const double b = std::tan(arc->sweep() / 4.0) * (arc->normal().z > 0.0 ? 1.0 : -1.0);
    // Written as !(d >= tol) so that a NaN distance is refused too, and an arc whose ends meet is
    // refused as having no length. Example: a half circle (sweep π) gives tan(π/4) = 1 with its
    // normal up and −1 with it down.
    if (!std::isfinite(b) || !(enPlan(debut).distanceTo(enPlan(fin)) >= tolAxePlan())) return 0;
    element.definirArc(enPlan(debut), enPlan(fin), b);
    return 1;
  }
  if (const AcDbLine* ligne = AcDbLine::cast(entite.object())) {
    // A line is taken whatever its length; the z of its ends is dropped.
    element.definirDroite(enPlan(ligne->startPoint()), enPlan(ligne->endPoint()));
    return 1;
  }
  if (AcDbPolyline::cast(entite.object()) != nullptr) {
    resbuf* donnees = entite->xData(kApplicationClothoide);
    clothoide piece;
    messagesCalculHote hote;
    const int lu = piece.lireResbufXdata(donnees, hote);
    // The xdata chain is released before the read's result is tested, so it is freed on both
    // paths; messages from the read go only to the local `hote`.
    acutRelRb(donnees);
    if (!lu) return 0;
    // The direction is read from the element before it is set, so the element keeps its previous
    // sens.
    element.definirClothoide(piece, element.getSens() ? 1 : 0);
    return 1;
  }
  return 0;
}

AcDbEntity* creerEntiteElement(const elementAxePlan& element) {
  return creerEntiteElement(element, reglagesClothoide().erreurCorde);
}

AcDbEntity* creerEntiteElement(const elementAxePlan& element, double erreurCorde) {
  using forme = elementAxePlan::forme;
  switch (element.formeEffective()) {
    case forme::droite:
      return new AcDbLine(AcGePoint3d(element.x1, element.y1, 0.0), AcGePoint3d(element.x2, element.y2, 0.0));
    case forme::arc: {
      AcGePoint2d centre;
      double rayon = 0.0, debut = 0.0, fin = 0.0;
      element.calculerArc(centre, rayon, debut, fin);
      // An AcDbArc runs counter-clockwise from its start angle, so for a negative bulge the two
      // angles change places.
      if (element.getBulge() < 0.0) std::swap(debut, fin);
      return new AcDbArc(AcGePoint3d(centre.x, centre.y, 0.0), rayon, debut, fin);
    }
    case forme::clothoide:
      return creerPolyligneClothoide(element.getClothoide(), 1, erreurCorde);
    case forme::aucune:
      break;
  }
  return nullptr;
}

bool dessinerElement(const elementAxePlan& element, AcDbObjectId calque, AcDbObjectId& id) {
  AcDbEntity* entite = creerEntiteElement(element);
  if (entite == nullptr) return false;
  if (!calque.isNull()) entite->setLayer(calque);
  const Acad::ErrorStatus es = addToModelSpaceGetId(entite, &id);
  // Only a failed append leaves the entity to this function, which deletes it.
  if (es != Acad::eOk) delete entite;
  return es == Acad::eOk;
}
