// Static elements of a drawn profile: their record, their temporary display and the list of a
// profile group.
#include "elementsStatiques.h"

#include <cmath>

#include "compat/cstring.h"
#include "db/acdb.h"
#include "chaineResbuf.h"
#include "dessinUtil.h"
#include "ed/graphics.h"
#include "utilitairesCourbes.h"

namespace {

// True only for a 102 string item equal to the text without case; a null item or null string gives
// false, so callers can test past the end of the chain without checking it first.
bool accolade(const resbuf* rb, const char* texte) {
  return rb != nullptr && rb->restype == 102 && rb->resval.rstring != nullptr && _stricmp(rb->resval.rstring, texte) == 0;
}

// This is the resync test used by chargerDepuisObjet: an opening brace directly followed by a 10
// point marks an element's start, which tells it apart from the braces of the inner lists.
bool debutElement(const resbuf* rb) { return accolade(rb, "{") && rb->rbnext != nullptr && rb->rbnext->restype == 10; }

// The 330 items from *rb (after an opening brace) up to and including the first closing brace,
// into `ids`; false when the chain ends before that brace.
bool lireListe(const resbuf** rb, AcDbObjectIdArray& ids) {
  // Items of other codes between the braces are skipped, and a 330 whose name does not resolve to
  // an id is dropped without failing the list.
  for (const resbuf* r = *rb; r != nullptr; r = r->rbnext) {
    if (accolade(r, "}")) {
      *rb = r->rbnext;
      return true;
    }
    AcDbObjectId id;
    if (r->restype == 330 && acdbGetObjectId(id, r->resval.rlname) == Acad::eOk) ids.append(id);
  }
  return false;
}


// The entity's extents enlarged by 5 % of their size on every side, as a highlighted frame.
void cadre(AcDbObjectId id, int couleur) {
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return;
  AcDbExtents boite;
  const Acad::ErrorStatus es = e->getGeomExtents(boite);
  e->close();
  if (es != Acad::eOk) return;
  const AcGePoint3d mini = boite.minPoint(), maxi = boite.maxPoint();
  // Example: extents x 0..100 and y 0..20 give margins 5 and 1, so the frame runs from (-5, -1) to
  // (105, 21).
  const double mx = (maxi.x - mini.x) * 0.05, my = (maxi.y - mini.y) * 0.05;
  dessinerRectangleTemporaire(AcGePoint2d(mini.x - mx, mini.y - my), AcGePoint2d(maxi.x + mx, maxi.y + my), couleur, 1);
}

void afficherListe(AcDbObjectIdArray& ids, int couleur) {
  // Cleaning works on the element's own array, so displaying also drops ids that no longer open.
  nettoyerIds(ids);
  for (const AcDbObjectId& id : ids) cadre(id, couleur);
}

}  // namespace

bool elementStatique::lireDepuisResbuf(const resbuf** curseur, bool avancer) {
  const resbuf* rb = *curseur;
  // Only x and y of the 10 point are kept; its z is ignored.
  if (!accolade(rb, "{") || rb->rbnext == nullptr || rb->rbnext->restype != 10) return false;
  const double px = rb->rbnext->resval.rpoint[0], py = rb->rbnext->resval.rpoint[1];
  rb = rb->rbnext->rbnext;
  AcDbObjectIdArray d, b;
  if (!accolade(rb, "{")) return false;
  rb = rb->rbnext;
  if (!lireListe(&rb, d)) return false;
  // After the duplicates list comes either a second "{" opening the base list or the element's
  // closing brace.
  if (accolade(rb, "{")) {
    rb = rb->rbnext;
    if (!lireListe(&rb, b)) return false;
  }
  if (!accolade(rb, "}")) return false;
  // Values are parsed into locals and stored only once the closing brace has been checked, so a
  // failed parse leaves the element unchanged.
  x = px;
  y = py;
  doublons = d;
  base = b;
  // Without `avancer`, the cursor stays on the element's opening brace even on success.
  if (avancer) *curseur = rb->rbnext;
  return true;
}

resbuf* elementStatique::versResbuf() {
  nettoyerIds(doublons);
  nettoyerIds(base);
  // Example: duplicates emptied by cleaning and base {A, B} give a record with A and B as
  // duplicates and no base list.
  if (doublons.isEmpty()) {
    doublons = base;
    base.setLogicalLength(0);
  }
  // Returning null is how an element with no entities left drops out of the saved record.
  if (doublons.isEmpty()) return nullptr;
  chaineResbuf c;
  c.texte(102, "{");
  c.point(10, x, y);
  c.texte(102, "{");
  for (const AcDbObjectId& id : doublons) c.objet(id);
  c.texte(102, "}");
  if (!base.isEmpty()) {
    c.texte(102, "{");
    for (const AcDbObjectId& id : base) c.objet(id);
    c.texte(102, "}");
  }
  c.texte(102, "}");
  return c.prendre();
}

void elementStatique::copier(const elementStatique& autre) {
  x = autre.x;
  y = autre.y;
  doublons = autre.doublons;
  base = autre.base;
}

void elementStatique::afficher(double decalageX, double decalageY) {
  // The tick is a vertical segment 100 units high at decalageX + x, starting at decalageY; the
  // element's y is not used.
  const ads_point bas = {decalageX + x, decalageY, 0.0};
  const ads_point haut = {decalageX + x, decalageY + 100.0, 0.0};
  acedGrDraw(bas, haut, 1, 1);
  afficherListe(doublons, 4);
  afficherListe(base, 2);
}

int listeElementsStatiques::chargerDepuisObjet(AcDbObjectId objet) {
  // Elements are appended to those already in the list, not substituted for them. A missing record
  // gives a null chain, so the loop does not run.
  resbuf* chaine = getXrecordChainFromExtDict(objet, "ELEMS_STATIQUES_PLONG");
  const resbuf* curseur = chaine;
  while (curseur != nullptr) {
    auto e = std::make_unique<elementStatique>();
    // On failure the cursor is not moved, so the resync below steps at least one item before
    // searching for the next element start.
    if (e->lireDepuisResbuf(&curseur, /*avancer=*/true)) {
      elements_.push_back(std::move(e));
      continue;
    }
    // A damaged group: reading goes on at the next element's start ("{" then a point), so it
    // always moves on and an element after the damage is still read.
    curseur = curseur->rbnext;
    while (curseur != nullptr && !debutElement(curseur)) curseur = curseur->rbnext;
  }
  acutRelRb(chaine);
  return nombre();
}

void listeElementsStatiques::sauverDansObjet(AcDbObjectId objet) {
  chaineResbuf chaine;
  for (auto& e : elements_) chaine.ajouter(e->versResbuf());
  saveXrecordInExtDict(objet, "ELEMS_STATIQUES_PLONG", chaine.tete());
}

elementStatique* listeElementsStatiques::trouverOuCreer(double x, double tolerance) {
  for (auto& e : elements_) {
    // This is a linear search with a strict comparison that returns the first match. Example:
    // elements at 10.0 and 10.0005 and x = 10.0004 with tolerance 0.001 return the one at 10.0.
    if (std::fabs(e->x - x) < tolerance) return e.get();
  }
  elements_.push_back(std::make_unique<elementStatique>());
  // A new element keeps y = 0 and empty lists.
  elements_.back()->x = x;
  return elements_.back().get();
}

int listeElementsStatiques::ajouterCopie(const elementStatique& element) {
  elements_.push_back(std::make_unique<elementStatique>());
  elements_.back()->copier(element);
  // The value returned is the index of the copy.
  return nombre() - 1;
}

int listeElementsStatiques::afficherTous(const AcGePoint3d& decalage) {
  // All anonymous temporary graphics are cleared first, so frames from the previous display do not
  // remain.
  acgsRemoveAnonymousGraphics(0);
  for (auto& e : elements_) e->afficher(decalage.x, decalage.y);
  return nombre();
}
