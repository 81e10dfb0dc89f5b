// Crossings of a horizontal alignment with the drawing's curves, in plan: with the curves of
// chosen layers of model space, or with those of a selection set.
#include <algorithm>
#include <cmath>

#include "axeEnPlanIntersections.h"

#include "Alignements/calcul/tolerancesAlignements.h"
#include "clothoideDessin.h"
#include "courbeGeometrieDessin.h"
#include "db/dbapserv.h"
#include "db/dbcurve.h"
#include "db/dbdatabase.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "ed/selset.h"
#include "elementAxePlanDessin.h"

namespace {

// The temporary entities follow the clothoids this closely.
constexpr double kErreurCordeIntersections = 1e-5;

// Deletes the temporary entities when the search ends, whatever the path.
struct entitesTemporaires {
  AcArray<AcDbEntity*> entites;
  ~entitesTemporaires() {
    for (int i = 0; i < entites.length(); ++i) delete entites[i];
  }
};

int indiceCalque(const AcDbObjectIdArray& calques, AcDbObjectId calque) {
  for (int i = 0; i < calques.length(); ++i) {
    if (calques[i] == calque) return i;
  }
  return -1;
}

}  // namespace

int creerEntitesTemporaires(const axeEnPlan& axe, AcArray<AcDbEntity*>& entites) {
  for (int i = 0; i < axe.nbElements(); ++i) {
    const elementAxePlan& e = *axe.getElement(i);
    // A clothoid's drawing data would register its application in the drawing: the
    // temporary polyline goes without.
    AcDbEntity* entite = e.getType() == ELEM_CLOTHOIDE
                             ? creerPolyligneClothoide(e.getClothoide(), 0, kErreurCordeIntersections)
                             : creerEntiteElement(e, kErreurCordeIntersections);
    if (entite != nullptr) entites.append(entite);
  }
  return entites.length();
}

int intersecterCalques(const axeEnPlan& axe, const AcDbObjectIdArray& calques, AcGePoint2dArray& points,
                       AcArray<int>& calquesPoints) {
  points.setLogicalLength(0);
  calquesPoints.setLogicalLength(0);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbBlockTableRecord* espace = nullptr;
  const Acad::ErrorStatus es = table->getAt("*Model_Space", espace, AcDb::kForRead);
  table->close();
  if (es != Acad::eOk) return 0;
  // The ids first: the model space is closed before any entity is opened.
  const std::vector<AcDbObjectId> ids = espace->entityIds();
  espace->close();

  entitesTemporaires temporaires;
  if (creerEntitesTemporaires(axe, temporaires.entites) == 0) return 0;
  for (AcDbObjectId id : ids) {
    AcDbObjectPointer<AcDbCurve> courbe(id, AcDb::kForRead);
    if (courbe.openStatus() != Acad::eOk) continue;  // erased, or not a curve
    const int calque = indiceCalque(calques, courbe->layerId());
    if (calque < 0) continue;
    AcGePoint2dArray trouves;
    getProjectedIntersections(courbe.object(), temporaires.entites, trouves);
    for (int k = 0; k < trouves.length(); ++k) {
      points.append(trouves[k]);
      calquesPoints.append(calque);
    }
  }
  return points.length();
}

int intersecterSelection(const axeEnPlan& axe, const ads_name selection, AcGePoint2dArray& points) {
  long longueurSelection = 0;
  if (acedSSLength(selection, &longueurSelection) != RTNORM || longueurSelection <= 0) return 0;
  points.setLogicalLength(0);
  entitesTemporaires temporaires;
  if (creerEntitesTemporaires(axe, temporaires.entites) == 0) return 0;
  AcGePoint2dArray trouves;
  for (long i = 0; i < longueurSelection; ++i) {
    ads_name nom = {0, 0};
    AcDbObjectId id;
    if (acedSSName(selection, i, nom) != RTNORM || acdbGetObjectId(id, nom) != Acad::eOk) continue;
    AcDbObjectPointer<AcDbCurve> courbe(id, AcDb::kForRead);
    if (courbe.openStatus() != Acad::eOk) continue;
    getProjectedIntersections(courbe.object(), temporaires.entites, trouves);
  }
  if (trouves.length() == 0) return 0;
  // A merge sort: it stays within the array even though equality within 1e-8 is not
  // transitive.
  std::stable_sort(trouves.begin(), trouves.end(),
                   [](const AcGePoint2d& a, const AcGePoint2d& b) { return comparerPointsXY(a, b) < 0; });
  points.append(trouves[0]);
  for (int k = 1; k < trouves.length(); ++k) {
    if (trouves[k].distanceTo(points[points.length() - 1]) > tolAxePlan()) points.append(trouves[k]);
  }
  return points.length();
}
