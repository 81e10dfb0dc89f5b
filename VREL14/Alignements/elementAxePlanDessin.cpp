// The horizontal alignment element and the drawing: read from a LINE, an ARC or a clothoid
// polyline, and drawn as one of them.
#include <cmath>

#include "Alignements/calcul/elementAxePlan.h"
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

int elementAxePlan::depuisEntite(const ads_name nom) {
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
    if (!std::isfinite(b) || !(enPlan(debut).distanceTo(enPlan(fin)) >= tolAxePlan())) return 0;
    definirArc(enPlan(debut), enPlan(fin), b);
    return 1;
  }
  if (const AcDbLine* ligne = AcDbLine::cast(entite.object())) {
    definirDroite(enPlan(ligne->startPoint()), enPlan(ligne->endPoint()));
    return 1;
  }
  if (AcDbPolyline::cast(entite.object()) != nullptr) {
    resbuf* donnees = entite->xData(kApplicationClothoide);
    clothoide piece;
    messagesCalculHote hote;
    const int lu = piece.lireResbufXdata(donnees, hote);
    acutRelRb(donnees);
    if (!lu) return 0;
    definirClothoide(piece, sens);
    return 1;
  }
  return 0;
}

AcDbEntity* elementAxePlan::creerEntite() const { return creerEntite(reglagesClothoide().erreurCorde); }

AcDbEntity* elementAxePlan::creerEntite(double erreurCorde) const {
  switch (formeEffective()) {
    case forme::droite:
      return new AcDbLine(AcGePoint3d(x1, y1, 0.0), AcGePoint3d(x2, y2, 0.0));
    case forme::arc: {
      AcGePoint2d centre;
      double rayon = 0.0, debut = 0.0, fin = 0.0;
      calculerArc(centre, rayon, debut, fin);
      if (bulge < 0.0) std::swap(debut, fin);
      return new AcDbArc(AcGePoint3d(centre.x, centre.y, 0.0), rayon, debut, fin);
    }
    case forme::clothoide:
      return creerPolyligneClothoide(clotho, 1, erreurCorde);
    case forme::aucune:
      break;
  }
  return nullptr;
}

Acad::ErrorStatus elementAxePlan::dessiner(AcDbObjectId calque, AcDbObjectId& id) const {
  AcDbEntity* entite = creerEntite();
  if (entite == nullptr) return Acad::eInvalidInput;
  if (!calque.isNull()) entite->setLayer(calque);
  const Acad::ErrorStatus es = addToModelSpaceGetId(entite, &id);
  if (es != Acad::eOk) delete entite;
  return es;
}
