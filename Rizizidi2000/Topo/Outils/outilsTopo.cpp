// Selection, layers, text styles, colours and dialog controls.
#include "outilsTopo.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/viewport.h"
#include "selectionUtil.h"
#include "ui/acui.h"
#include "ui/window.h"

namespace {

// A null database falls back to the working drawing, which may itself be null, so callers still
// test the result.
AcDbDatabase* dessinOuTravail(AcDbDatabase* database) {
  return database != nullptr ? database : acdbHostApplicationServices()->workingDatabase();
}

}  // namespace

// strtoll reads as atoi does, and the clamp then holds the value to the int range: "99999999999"
// gives 2147483647, "12abc" gives 12, and "abc" gives 0.
int entierDuTexte(const char* texte) {
  if (texte == nullptr) return 0;
  const long long valeur = std::strtoll(texte, nullptr, 10);  // saturates at its own bounds
  return static_cast<int>(std::clamp<long long>(valeur, INT_MIN, INT_MAX));
}

bool selectionnerSelonValeurs(const CStringArray& values, int code, ads_name selection) {
  return selectFilteredOr(values, code, selection, /*interactive=*/1);
}

int ajouterCalque(AcDbObjectId& id, CString name, AcDbDatabase* database, int colour) {
  AcDbDatabase* dessin = dessinOuTravail(database);
  AcDbLayerTable* calques = nullptr;
  if (dessin == nullptr || dessin->getLayerTable(calques, AcDb::kForRead) != Acad::eOk) return 1;
  // An existing layer fills `id` and changes nothing. A table that cannot be opened for write
  // creates nothing either. Both paths close the table and still return 1.
  if (calques->getAt(name, id) == Acad::eOk || calques->upgradeOpen() != Acad::eOk) {
    calques->close();
    return 1;
  }
  // The record is deleted when the table refuses it, since nothing else holds it. Once added, it
  // is only closed, because the table now owns it.
  auto* calque = new AcDbLayerTableRecord();
  AcCmColor couleur;
  couleur.setColorIndex(static_cast<uint16_t>(colour));
  calque->setColor(couleur);
  calque->setIsOff(false);
  calque->setIsFrozen(false);
  calque->setIsLocked(false);
  calque->setIsPlottable(true);
  if (calque->setName(name) != Acad::eOk || calques->add(calque) != Acad::eOk) {
    delete calque;
  } else {
    calque->close();
  }
  calques->close();
  return 1;
}

Acad::ErrorStatus idStyleTexte(const char* name, AcDbDatabase* database, AcDbObjectId& id) {
  AcDbDatabase* dessin = dessinOuTravail(database);
  if (dessin == nullptr) return Acad::eNoDatabase;
  AcDbTextStyleTable* styles = nullptr;
  Acad::ErrorStatus es = dessin->getTextStyleTable(styles, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  es = styles->getAt(name, id);
  styles->close();
  return es;
}

void changerCouleur(AcDbObjectId id, int colour) {
  AcDbEntity* entite = nullptr;
  if (acdbOpenObject(entite, id, AcDb::kForWrite) != Acad::eOk) return;
  entite->setColorIndex(static_cast<uint16_t>(colour), /*doSubents=*/true);
  entite->close();
}

// GetWindowRect gives screen coordinates, so only the difference of the sides is meaningful here.
int largeurControle(CWnd* control) {
  if (control == nullptr) return 0;
  RECT rectangle;
  control->GetWindowRect(&rectangle);
  return rectangle.right - rectangle.left;
}

void selectionnerCouleur(CAcUiColorComboBox* combo, int colour) {
  if (combo != nullptr) combo->selectColorIndex(colour);
}

int couleurSelectionnee(CAcUiColorComboBox* combo) { return combo != nullptr ? combo->selectedColorIndex() : -1; }

// The display is updated only after the viewport is closed, so that it shows the new centre.
// Nothing is redrawn when the viewport does not open.
void centrerVue(double x, double y) {
  AcDbViewport* vue = nullptr;
  if (acdbOpenObject(vue, acedGetCurViewportObjectId(), AcDb::kForWrite) != Acad::eOk) return;
  vue->setCenterPoint(AcGePoint3d(x, y, 0.0));
  vue->close();
  acedUpdateDisplay();
}
