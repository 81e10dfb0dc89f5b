// Texts, lines and rectangles in model space.
#include "entitesTopo.h"

#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"

namespace {

// Appends a new entity to the working drawing; it is deleted when the drawing refuses it.
Acad::ErrorStatus ajouterNouvelle(AcDbEntity* entity, AcDbObjectId* id) {
  AcDbObjectId nouvel;
  // ajouterEntiteId also closes the entity on success, so nothing is left open.
  const Acad::ErrorStatus es = ajouterEntiteId(entity, nouvel, nullptr);
  if (es != Acad::eOk) {
    // On failure the entity is deleted here, so callers never keep ownership of what they passed.
    delete entity;
    return es;
  }
  // The id is written only on success and only when the caller asked for it.
  if (id != nullptr) *id = nouvel;
  return es;
}

Acad::ErrorStatus texte(const char* text, const AcGePoint3d& position, double height, double rotation,
                        AcDbObjectId* id, AcDb::TextHorzMode horizontal, AcDb::TextVertMode vertical) {
  auto* t = new AcDbText();
  // Colour index 256 is BYLAYER.
  t->setColorIndex(256);
  t->setTextString(text != nullptr ? text : "");
  AcDbDatabase* dessin = acdbHostApplicationServices()->workingDatabase();
  // Without a working drawing, the text keeps its default style.
  if (dessin != nullptr) t->setTextStyle(dessin->textstyle());
  t->setNormal(AcGeVector3d(0, 0, 1));
  t->setHeight(height);
  t->setHorizontalMode(horizontal);
  t->setVerticalMode(vertical);
  t->setRotation(rotation);
  t->setPosition(position);
  // A text aligned other than left on its baseline is placed by its alignment point.
  if (horizontal != AcDb::kTextLeft || vertical != AcDb::kTextBase) t->setAlignmentPoint(position);
  return ajouterNouvelle(t, id);
}

}  // namespace

Acad::ErrorStatus creerTexte(const char* text, const AcGePoint3d& position, double height, double rotation, AcDbObjectId* id) {
  return texte(text, position, height, rotation, id, AcDb::kTextLeft, AcDb::kTextBase);
}

Acad::ErrorStatus creerTexteCentre(const char* text, const AcGePoint3d& position, double height, double rotation, AcDbObjectId* id) {
  return texte(text, position, height, rotation, id, AcDb::kTextCenter, AcDb::kTextBase);
}

Acad::ErrorStatus creerTexteDroite(const char* text, const AcGePoint3d& position, double height, double rotation, AcDbObjectId* id) {
  // Right-aligned on the bottom, so the position is the text's bottom-right corner, as the grid's
  // right-aligned labels expect.
  return texte(text, position, height, rotation, id, AcDb::kTextRight, AcDb::kTextBottom);
}

Acad::ErrorStatus creerTexteMilieu(const char* text, const AcGePoint3d& position, double height, double rotation, AcDbObjectId* id) {
  return texte(text, position, height, rotation, id, AcDb::kTextMid, AcDb::kTextVertMid);
}

Acad::ErrorStatus creerLigne(double x1, double y1, double x2, double y2, AcDbObjectId* id) {
  // Both ends lie at z = 0 in model space.
  return ajouterNouvelle(new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)), id);
}

// The status and id are discarded, so a failure goes unnoticed by the caller.
void tracerLigne(double x1, double y1, double x2, double y2) { creerLigne(x1, y1, x2, y2, nullptr); }

Acad::ErrorStatus creerRectangle(double x1, double y1, double x2, double y2, AcDbObjectId* id) {
  auto* rectangle = new AcDbPolyline();
  // Listed counter-clockwise when x1 < x2 and y1 < y2.
  const AcGePoint2d sommets[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  for (unsigned k = 0; k < 4; ++k) rectangle->addVertexAt(k, sommets[k]);
  rectangle->setClosed(true);
  return ajouterNouvelle(rectangle, id);
}

void tracerRectangle(double x1, double y1, double x2, double y2) { creerRectangle(x1, y1, x2, y2, nullptr); }

Acad::ErrorStatus ajouterEntiteOuverte(AcDbEntity* entity, AcDbObjectId& id, AcDbDatabase* database) {
  if (entity == nullptr) return Acad::eNullObjectPointer;
  AcDbDatabase* dessin = database != nullptr ? database : acdbHostApplicationServices()->workingDatabase();
  if (dessin == nullptr) return Acad::eNoDatabase;
  AcDbBlockTable* blocs = nullptr;
  // The block table is opened only long enough to get model space, then closed before the append.
  Acad::ErrorStatus es = dessin->getBlockTable(blocs, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbBlockTableRecord* espaceObjet = nullptr;
  // Model space is opened for write and closed right after the append, whatever its status.
  es = blocs->getAt(ACDB_MODEL_SPACE, espaceObjet, AcDb::kForWrite);
  blocs->close();
  if (es != Acad::eOk) return es;
  // On success the database owns the entity, which is still open for write.
  es = espaceObjet->appendAcDbEntity(id, entity);
  espaceObjet->close();
  return es;
}

Acad::ErrorStatus ajouterEntiteId(AcDbEntity* entity, AcDbObjectId& id, AcDbDatabase* database) {
  const Acad::ErrorStatus es = ajouterEntiteOuverte(entity, id, database);
  // The entity is closed only after a successful append; on failure it is still open and the
  // caller's.
  return es != Acad::eOk ? es : entity->close();
}

Acad::ErrorStatus ajouterEntite(AcDbEntity* entity, AcDbDatabase* database) {
  AcDbObjectId id;
  // The same as ajouterEntiteId, with the new id thrown away.
  return ajouterEntiteId(entity, id, database);
}
