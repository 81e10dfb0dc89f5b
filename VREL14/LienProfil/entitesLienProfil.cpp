// Entities of the profile link: id arrays cleaned of what no longer opens, copies into model
// space, transformations, named groups, highlighting and temporary frames.
#include <cmath>

#include "db/acdb.h"
#include "dessinUtil.h"
#include "ed/graphics.h"
#include "utilitairesCourbes.h"

int nettoyerIds(AcDbObjectIdArray& ids) {
  // Walking backwards keeps removeAt from shifting the indices still to be visited.
  for (int i = ids.length() - 1; i >= 0; --i) {
    AcDbObject* objet = nullptr;
    // The object is opened only as an existence test and is closed at once.
    if (acdbOpenAcDbObject(objet, ids[i], AcDb::kForRead) == Acad::eOk) objet->close();
    else ids.removeAt(i);
  }
  return ids.length();
}

AcDbObjectId getIdEnregistrementBloc(const char* nom) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId id;
  AcDbBlockTable* table = nullptr;
  // A null id is returned when there is no working database, no name, or the block table cannot be
  // opened.
  if (db == nullptr || nom == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
  // The id is forced to null whenever the name is not found in the table.
  if (table->getAt(nom, id) != Acad::eOk) id.setNull();
  table->close();
  return id;
}

void clonerObjets(AcDbObjectIdArray& ids, AcDbObjectIdArray& clones) {
  nettoyerIds(ids);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const AcDbObjectId espace = getIdEnregistrementBloc("*Model_Space");
  if (db == nullptr || espace.isNull() || ids.isEmpty()) return;
  AcDbIdMapping correspondances;
  if (db->deepCloneObjects(ids, espace, correspondances) != Acad::eOk) return;
  // Each source is looked up in the mapping. Sources that were not cloned are skipped, so `clones`
  // can be shorter than `ids`, and its indices need not match.
  for (const AcDbObjectId& source : ids) {
    AcDbIdPair paire(source, AcDbObjectId(), false);
    if (correspondances.compute(paire) && paire.isCloned()) clones.append(paire.value());
  }
}

Acad::ErrorStatus transformerObjets(const AcGeMatrix3d& matrice, AcDbObjectIdArray& ids) {
  nettoyerIds(ids);
  // Only the first failure is returned; the remaining entities are still transformed.
  Acad::ErrorStatus premier = Acad::eOk;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbEntity(e, id, AcDb::kForWrite);
    if (es == Acad::eOk) {
      es = e->transformBy(matrice);
      e->close();
    }
    if (es != Acad::eOk && premier == Acad::eOk) premier = es;
  }
  return premier;
}

void creerGroupeNomme(const AcDbObjectIdArray& ids, const char* nom) {
  if (nom != nullptr) getOrCreateGroup(ids, nom);
}

void surlignerEntite(AcDbObjectId id, bool allume) {
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return;
  if (allume) e->highlight();
  else e->unhighlight();
  e->close();
}

void dessinerRectangleTemporaire(const AcGePoint2d& coin1, const AcGePoint2d& coin2, int couleur, int surbrillance) {
  const ads_point p[4] = {{coin1.x, coin1.y, 0.0}, {coin2.x, coin1.y, 0.0}, {coin2.x, coin2.y, 0.0}, {coin1.x, coin2.y, 0.0}};
  // The four corners go around the rectangle, and (i + 1) % 4 draws the closing side back to the
  // first corner.
  for (int i = 0; i < 4; ++i) acedGrDraw(p[i], p[(i + 1) % 4], couleur, surbrillance);
}

bool encadrerEntite(AcDbObjectId id, int couleur, double fx, double fy) {
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return false;
  AcDbExtents boite;
  const Acad::ErrorStatus es = e->getGeomExtents(boite);
  e->close();
  if (es != Acad::eOk) return false;
  const AcGePoint3d mini = boite.minPoint(), maxi = boite.maxPoint();
  const double cx = (mini.x + maxi.x) / 2.0, cy = (mini.y + maxi.y) / 2.0;
  // Example: extents x 0..10 and y 0..4 with fx = fy = 1.2 give half sizes 6 and 2.4 about the
  // centre (5, 2), that is a frame from (-1, -0.4) to (11, 4.4).
  const double dx = (maxi.x - mini.x) / 2.0 * fx, dy = (maxi.y - mini.y) / 2.0 * fy;
  // Half sizes that are not finite return false without drawing anything.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  dessinerRectangleTemporaire(AcGePoint2d(cx - dx, cy - dy), AcGePoint2d(cx + dx, cy + dy), couleur, 0);
  return true;
}
