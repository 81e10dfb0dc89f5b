// pl_cotauto: the picked elements of a discipline labelled at the abscissas of the profile's
// value pairs, with their altitude in the discipline's band and their difference to the value
// above them.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "argumentsPlong.h"
#include "calculsPlong.h"
#include "db/acdb.h"
#include "db/dbents.h"
#include "descripteurPlong.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "ed/userio.h"
#include "elementsStatiques.h"
#include "fonctionsPlong.h"
#include "lisp/lisp.h"
#include "utilitairesCourbes.h"

namespace {

// decalageBande is added to the band's origin y to give the row of altitude texts. rotation
// applies to every text. The two switches turn the altitude labels and the difference labels on or
// off independently.
struct reglagesCotation {
  double decalageBande = 0.0;
  double rotation = 0.0;
  bool altitudes = true;
  bool differences = true;
};

bool classeCotable(const AcDbEntity* e) {
  return AcDbLine::cast(e) != nullptr || AcDbPolyline::cast(e) != nullptr || AcDb2dPolyline::cast(e) != nullptr ||
         AcDbSpline::cast(e) != nullptr;
}

// Both the position and the alignment point are set, since with a mid or left mode anchored this
// way the alignment point governs placement. The text is released to the database only after it
// has been added; on failure it is deleted and a null id is returned.
AcDbObjectId ajouterTexte(const char* texte, const AcGePoint3d& position, double hauteur, double rotation,
                          AcDb::TextHorzMode horizontal) {
  auto t = std::make_unique<AcDbText>();
  t->setPosition(position);
  t->setAlignmentPoint(position);
  t->setTextString(texte);
  t->setHeight(hauteur);
  t->setRotation(rotation);
  t->setHorizontalMode(horizontal);
  t->setVerticalMode(AcDb::kTextVertMid);
  t->setWidthFactor(0.8);
  AcDbObjectId id;
  if (addToModelSpaceGetId(t.get(), &id) != Acad::eOk) return AcDbObjectId();
  t.release();
  return id;
}

bool coterElement(const descripteurPlong& p, AcDbObjectId element, const ads_point pique, AcDbObjectId discipline,
                  const reglagesCotation& r) {
  // pc is the level of the stretch under the picked abscissa. It serves both as the base of the
  // altitudes and as the vertical offset of the difference texts.
  const double pc = niveauTroncon(p, p.getIndiceTroncon(pique[0]));
  AcDbEntity* bande = nullptr;
  // The discipline must be a block reference; it is closed before any return, and its position
  // anchors the altitude row.
  if (acdbOpenAcDbEntity(bande, discipline, AcDb::kForRead) != Acad::eOk) return false;
  const bool estBloc = bande->isA() == AcDbBlockReference::desc();
  const AcGePoint3d origine = estBloc ? AcDbBlockReference::cast(bande)->position() : AcGePoint3d();
  bande->close();
  if (!estBloc) return false;
  const double yLigne = r.decalageBande + origine.y;

  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, element, AcDb::kForRead) != Acad::eOk) return false;
  if (!classeCotable(e)) {
    e->close();
    return false;
  }
  AcGePoint2dArray debuts, fins;
  segmentsDeCourbe(e, debuts, fins);
  e->close();
  const std::vector<std::pair<double, double>> points = pointsCotation(p, pc, debuts, fins);
  const double h = p.hauteurTexte;
  if (r.altitudes) {
    AcDbObjectIdArray textes;
    for (const auto& [x, z] : points) {
      char texte[64];
      std::snprintf(texte, sizeof texte, "%.2f", z);
      // Point abscissas are drawing abscissas, so they are made relative to the profile insertion
      // and then moved onto the band origin.
      const AcDbObjectId id =
          ajouterTexte(texte, AcGePoint3d(origine.x + x - p.pointInsertion.x, yLigne, 0.0), h, r.rotation, AcDb::kTextMid);
      if (!id.isNull()) textes.append(id);
    }
    // A group is made only when at least one text was created.
    if (!textes.isEmpty()) creerGroupeNomme(textes, "*");
  }
  if (r.differences) {
    listeElementsStatiques statiques;
    statiques.chargerDepuisObjet(discipline);
    AcDbObjectIdArray textes;
    for (const auto& [x, z] : points) {
      const double v = p.interpolerValeur(x);
      char texte[64];
      texteDifference(z - v, texte, sizeof texte);
      // Each text stands 2h above the higher of the element altitude and the profile value.
      // Example: z 102, v 101.5, pc 100, vertical scale 10, insertion y 0, h 0.25 give y = 2 × 10
      // + 0.5 = 20.5.
      const AcGePoint3d position(x, (std::max(z, v) - pc) * p.echelleVerticale + p.pointInsertion.y + 2.0 * h, 0.0);
      const AcDbObjectId id = ajouterTexte(texte, position, h, r.rotation, AcDb::kTextLeft);
      if (id.isNull()) continue;
      textes.append(id);
      // Each text is filed under its relative abscissa with a tolerance of 0.001, so texts at the
      // same abscissa share one entry. The list is written back to the discipline after the loop,
      // even when it is empty.
      statiques.trouverOuCreer(x - p.pointInsertion.x, 0.001)->doublons.append(id);
    }
    statiques.sauverDansObjet(discipline);
    if (!textes.isEmpty()) creerGroupeNomme(textes, "*");
  }
  return true;
}

bool coterElementEname(const descripteurPlong& p, const ads_name ename, const ads_point pique, AcDbObjectId discipline,
                       const reglagesCotation& r) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ename) != Acad::eOk) return false;
  return coterElement(p, id, pique, discipline, r);
}

// An optional switch: absent means on, an integer 0 off.
bool interrupteur(const resbuf* rb) {
  // Absent, or of a kind other than an integer, means on; a short or long integer 0 means off.
  if (rb == nullptr) return true;
  if (rb->restype == RTSHORT) return rb->resval.rint != 0;
  if (rb->restype == RTLONG) return rb->resval.rlong != 0;
  return true;
}

}  // namespace

int pl_cotauto() {
  ads_name selection;
  // The empty selection set collects the labelled elements and is returned to LISP. Every early
  // exit frees it.
  if (acedSSAdd(nullptr, nullptr, selection) != RTNORM) return RTNORM;
  const resbuf* ename = argumentPlong(0);
  const resbuf* nom = argumentPlong(1);
  const resbuf* decalage = argumentPlong(2);
  const resbuf* rotation = argumentPlong(3);
  descripteurPlong p;
  AcDbObjectId discipline;
  const bool valides = estType(ename, RTENAME) && estType(nom, RTSTR) && estType(decalage, RTREAL) &&
                       estType(rotation, RTREAL) && estNombreFiniLisp(decalage) && estNombreFiniLisp(rotation);
  if (!valides || !p.chargerDepuisEname(ename->resval.rlname) || !p.getIdGroupe(nom->resval.rstring, &discipline)) {
    acedSSFree(selection);
    return RTNORM;
  }
  reglagesCotation r;
  r.decalageBande = decalage->resval.rreal;
  r.rotation = rotation->resval.rreal;
  r.altitudes = interrupteur(argumentPlong(4));
  r.differences = interrupteur(argumentPlong(5));
  acutPrintf("\nSelectionnez les éléments que vous voulez coter");
  AcDbObjectIdArray elements;
  // The discipline's existing elements are read first, so that newly labelled ones are appended
  // without duplicates.
  descripteurPlong::lireElemsProjet(discipline, elements);
  ads_name e;
  ads_point pique;
  // The loop runs until the pick fails or is cancelled. An element counts only when it was
  // labelled and its id resolves.
  while (acedEntSel("\nElement :", e, pique) == RTNORM) {
    AcDbObjectId id;
    if (!coterElementEname(p, e, pique, discipline, r) || acdbGetObjectId(id, e) != Acad::eOk) continue;
    acedSSAdd(e, selection, selection);
    marquerElementDuProjet(id);
    if (!elements.contains(id)) elements.append(id);
  }
  if (!discipline.isNull()) descripteurPlong::ecrireElemsProjet(discipline, elements);
  acedRetName(selection, RTPICKS);
  return RTNORM;
}
