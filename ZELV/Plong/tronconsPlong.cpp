// Elements across the reference-level stretches of a drawn profile: pl_repspc trims picked curves
// to the profile and carries each piece into the frame of its stretch; pl_chg_pc moves the
// disciplines' elements after a stretch start was added, modified or removed.
//
// A point of altitude z in stretch k is drawn at y = (z - PC[k]) * ECHV + yi: an element of one
// stretch drawn in the frame of another is off by (PC[k] - PC[f]) * ECHV.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "argumentsPlong.h"
#include "calculsPlong.h"
#include "db/acdb.h"
#include "db/dbents.h"
#include "descripteurPlong.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "elementsStatiques.h"
#include "fonctionsPlong.h"
#include "lisp/lisp.h"
#include "utilitairesCourbes.h"

namespace {

using chaineRb = std::unique_ptr<resbuf, int (*)(resbuf*)>;

AcGeMatrix3d translationVerticale(double t) {
  AcGeMatrix3d m;
  m.entry[1][3] = t;
  return m;
}

void decaler(AcDbEntity* e, double t) { e->transformBy(translationVerticale(t)); }

// Puts `gardes` (new curves) in the place of `courbe` (open for write): the first takes its
// identity (extended data and extension dictionary kept), the others go to model space, each with
// the curve's properties. The curve's object is deleted (its old vertices erased); when nothing
// is kept the curve is erased. `courbe` is no longer usable afterwards.
void remplacerCourbe(AcDbCurve* courbe, std::vector<AcDbCurve*>& gardes) {
  for (AcDbCurve* m : gardes) m->setPropertiesFrom(courbe);
  if (gardes.empty()) {
    courbe->erase();
    courbe->close();
    return;
  }
  AcDbObjectIdArray sousObjets = courbe->subObjectIds();
  if (courbe->handOverTo(gardes[0]) != Acad::eOk) {
    courbe->close();
    for (AcDbCurve* m : gardes) delete m;
    return;
  }
  gardes[0]->close();
  delete courbe;
  eraseEntities(sousObjets);
  for (size_t i = 1; i < gardes.size(); ++i) addToModelSpaceOwned(gardes[i]);
}

// The curve opened for write and cut at the abscissas into `morceaux`; null (the curve closed
// again) when it does not open or the cut leaves it whole.
AcDbCurve* ouvrirEtCouper(AcDbObjectId id, const AcGeDoubleArray& abscisses, tableauCourbes& morceaux) {
  AcDbCurve* courbe = ouvrirCourbe(id, AcDb::kForWrite);
  if (courbe == nullptr) return nullptr;
  bool etaitPolyligne = false, enSpline = false;
  couperCourbeAuxAbscisses(courbe, abscisses, morceaux, &etaitPolyligne, &enSpline);
  if (morceaux.length() > 1) return courbe;
  courbe->close();
  return nullptr;
}

// Cuts the curve at x and deletes the pieces lying wholly on one side (`avant`: at or before x).
void couperAuBord(AcDbObjectId id, double x, bool avant) {
  AcGeDoubleArray abscisses;
  abscisses.append(x);
  tableauCourbes morceaux;
  AcDbCurve* courbe = ouvrirEtCouper(id, abscisses, morceaux);
  if (courbe == nullptr) return;
  std::vector<AcDbCurve*> gardes;
  for (AcDbCurve* m : morceaux) {
    AcGePoint2d a, b;
    getExtremitesCourbe(m, &a, &b);
    if (horsDuBord(a.x, b.x, x, avant)) delete m;
    else gardes.push_back(m);
  }
  remplacerCourbe(courbe, gardes);
}

void reporterTroncons(const descripteurPlong& p, AcDbObjectId id, int i1, int i2, double xPique) {
  const int k = p.getIndiceTroncon(xPique);
  AcGeDoubleArray abscisses;
  if (!bornesEntreTroncons(p, i1, i2, k, abscisses)) {
    acutPrintf("\nQQue chose ne va pas !");
    return;
  }
  tableauCourbes morceaux;
  AcDbCurve* courbe = ouvrirEtCouper(id, abscisses, morceaux);
  if (courbe == nullptr) return;
  std::vector<AcDbCurve*> gardes;
  for (AcDbCurve* m : morceaux) {
    const int f = p.getIndiceTroncon(milieuAbscissesCourbe(m));
    if (f != k) decaler(m, (niveauTroncon(p, k) - niveauTroncon(p, f)) * p.echelleVerticale);
    gardes.push_back(m);
  }
  remplacerCourbe(courbe, gardes);
}

// The disciplines' objects of the profile, the block last (absent ones left out).
AcDbObjectIdArray objetsDisciplines(const descripteurPlong& p) {
  AcDbObjectIdArray ids;
  p.getIdsGroupes(ids, /*avecTn=*/true, /*avecBloc=*/true);
  for (int i = ids.length() - 1; i >= 0; --i) {
    if (ids[i].isNull()) ids.removeAt(i);
  }
  return ids;
}

// The ends of a curve, x3 <= x4.
void extremites(const AcDbCurve* c, double* x3, double* x4) {
  AcGePoint2d a, b;
  getExtremitesCourbe(c, &a, &b);
  *x3 = a.x;
  *x4 = b.x;
}

// Shifts the project curves of `objet` for which `deplacer(x3, x4)` holds.
template <class Test>
void decalerCourbesProjet(AcDbObjectIdArray& courbes, double t, Test deplacer) {
  for (const AcDbObjectId& id : courbes) {
    AcDbCurve* c = ouvrirCourbe(id, AcDb::kForWrite);
    if (c == nullptr) continue;
    double x3 = 0.0, x4 = 0.0;
    extremites(c, &x3, &x4);
    if (deplacer(x3, x4)) decaler(c, t);
    c->close();
  }
}

struct changement {
  const descripteurPlong& p;
  int n;  // number of stretch starts
  double d(int i) const { return p.distancesPC[i]; }
};

void changementPcSuppression(const changement& c, double a, double ancien) {
  changementTroncon k;
  if (!changementSuppression(c.p, c.n, a, ancien, &k)) return;
  const double suivant = k.suivant, x1 = k.x1, x2 = k.xSuivant, t = k.t;
  for (const AcDbObjectId& objet : objetsDisciplines(c.p)) {
    AcDbObjectIdArray courbes;
    descripteurPlong::lireElemsProjet(objet, courbes);
    decalerCourbesProjet(courbes, t, [&](double x3, double x4) { return aGaucheDesDeux(x1, x3, x4) && aDroiteDesDeux(x2, x3, x4); });
    joindreCourbes(courbes);
    descripteurPlong::ecrireElemsProjet(objet, courbes);
    listeElementsStatiques statiques;
    statiques.chargerDepuisObjet(objet);
    for (int k = 0; k < statiques.nombre(); ++k) {
      elementStatique* e = statiques.element(k);
      if (e->x > suivant || e->x < a) continue;
      if (std::fabs(e->x - a) < 1e-8) eraseEntities(e->base);
      else transformerObjets(translationVerticale(t), e->doublons);
    }
  }
}

void changementPcModification(const changement& c, double a, double ancien, double nouveau) {
  changementTroncon k;
  if (!changementModification(c.p, c.n, a, ancien, nouveau, &k)) return;
  const double suivant = k.suivant, x1 = k.x1, x2 = k.xSuivant, t = k.t;
  const bool auDebut = std::fabs(a) < 1e-6;
  for (const AcDbObjectId& objet : objetsDisciplines(c.p)) {
    AcDbObjectIdArray courbes;
    descripteurPlong::lireElemsProjet(objet, courbes);
    decalerCourbesProjet(courbes, t, [&](double x3, double x4) {
      return (aGaucheDesDeux(x1, x3, x4) && aDroiteDesDeux(x2, x3, x4)) || (auDebut && aDroiteDesDeux(x2, x3, x4));
    });
    descripteurPlong::ecrireElemsProjet(objet, courbes);
    listeElementsStatiques statiques;
    statiques.chargerDepuisObjet(objet);
    for (int k = 0; k < statiques.nombre(); ++k) {
      elementStatique* e = statiques.element(k);
      if (e->x > suivant || e->x < a) continue;
      const bool surLeDebut = std::fabs(e->x - a) < 1e-6 && (c.n == 0 || std::fabs(e->x - c.d(0)) >= 1e-6);
      transformerObjets(translationVerticale(t), surLeDebut ? e->base : e->doublons);
    }
  }
}

// A project curve across a new stretch start at x1, cut there; the ids of the pieces that went
// to model space are appended to `nouveaux`.
void couperAuNouveauDebut(AcDbCurve* courbe, double x1, double xSuivant, double t, AcDbObjectIdArray& nouveaux) {
  AcGeDoubleArray abscisses;
  abscisses.append(x1);
  tableauCourbes morceaux;
  bool etaitPolyligne = false, enSpline = false;
  couperCourbeAuxAbscisses(courbe, abscisses, morceaux, &etaitPolyligne, &enSpline);
  if (morceaux.length() < 2) {
    courbe->close();
    return;
  }
  // The properties outlive the curve when it is erased at once.
  AcDbPoint proprietes;
  proprietes.setPropertiesFrom(courbe);
  bool remplacee = etaitPolyligne;
  if (etaitPolyligne) {
    courbe->erase();
    courbe->close();
  }
  for (AcDbCurve* m : morceaux) {
    m->setPropertiesFrom(&proprietes);
    double x3 = 0.0, x4 = 0.0;
    extremites(m, &x3, &x4);
    if (std::fabs(x3 - x1) < 1e-8 || (x3 > x1 && x3 <= xSuivant && x4 > x1 && x4 <= xSuivant)) decaler(m, t);
    if (!remplacee && courbe->handOverTo(m) == Acad::eOk) {
      m->close();
      delete courbe;
      remplacee = true;
      continue;
    }
    AcDbObjectId id;
    if (addToModelSpaceGetId(m, &id) == Acad::eOk) nouveaux.append(id);
    else delete m;
  }
  if (!remplacee) courbe->close();
}

void changementPcAjout(const changement& c, double a, double nouveau) {
  changementTroncon k;
  if (!changementAjout(c.p, c.n, a, nouveau, &k)) return;
  const double suivant = k.suivant, precedent = k.precedent;
  const double x1 = k.x1, xSuivant = k.xSuivant, xPrecedent = k.xPrecedent, t = k.t;
  for (const AcDbObjectId& objet : objetsDisciplines(c.p)) {
    chaineRb projet(getXrecordChainFromExtDict(objet, "ELEMS_PROJET_PLONG"), acutRelRb);
    chaineRb statiquesLus(getXrecordChainFromExtDict(objet, "ELEMS_STATIQUES_PLONG"), acutRelRb);
    if (!projet && !statiquesLus) continue;
    AcDbObjectIdArray courbes, nouveaux;
    resbufVersIdsUniques(projet.get(), courbes);
    for (const AcDbObjectId& id : courbes) {
      AcDbCurve* courbe = ouvrirCourbe(id, AcDb::kForWrite);
      if (courbe == nullptr) continue;
      double x3 = 0.0, x4 = 0.0;
      extremites(courbe, &x3, &x4);
      if (std::fabs(x3 - x1) < 1e-6) {
        decaler(courbe, t);
      } else if (!aGaucheDesDeux(xSuivant, x3, x4) && !aDroiteDesDeux(xPrecedent, x3, x4)) {
        if (aDroiteDesDeux(xSuivant, x3, x4) && aGaucheDesDeux(x1, x3, x4)) {
          decaler(courbe, t);
        } else if (strictementEntre(x1, x3, x4)) {
          couperAuNouveauDebut(courbe, x1, xSuivant, t, nouveaux);
          continue;
        }
      }
      courbe->close();
    }
    if (!nouveaux.isEmpty()) {
      chaineRb ajout(idsVersResbuf(nouveaux), acutRelRb);
      if (!projet) projet.reset(ajout.release());
      else dernierResbuf(projet.get())->rbnext = ajout.release();
      saveXrecordInExtDict(objet, "ELEMS_PROJET_PLONG", projet.get());
    }
    listeElementsStatiques statiques, reconstruits;
    statiques.chargerDepuisObjet(objet);
    for (int k = 0; k < statiques.nombre(); ++k) {
      elementStatique* e = statiques.element(k);
      if (!(e->x > suivant || e->x < precedent || e->x < a)) {
        if (std::fabs(e->x - a) < 1e-6) {
          AcDbObjectIdArray clones;
          clonerObjets(e->doublons, clones);
          e->base = clones;
          transformerObjets(translationVerticale(t), e->base);
        } else {
          transformerObjets(translationVerticale(t), e->doublons);
        }
      }
      reconstruits.ajouterCopie(*e);
    }
    reconstruits.sauverDansObjet(objet);
  }
}

}  // namespace

int pl_repspc() {
  const resbuf* ename = argumentPlong(0);
  descripteurPlong p;
  if (!estType(ename, RTENAME) || !p.chargerDepuisEname(ename->resval.rlname)) return RTNORM;
  const double xi = p.pointInsertion.x;
  ads_name e;
  ads_point pique;
  while (acedEntSel("\nElement a reporter:", e, pique) == RTNORM) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, e) != Acad::eOk) continue;
    AcDbCurve* courbe = ouvrirCourbe(id, AcDb::kForWrite);
    if (courbe == nullptr) continue;
    double t0 = 0.0, t1 = 0.0;
    AcGePoint3d s, f;
    courbe->getStartParam(t0);
    courbe->getEndParam(t1);
    courbe->getPointAtParam(t0, s);
    courbe->getPointAtParam(t1, f);
    courbe->close();
    const int i1 = p.getIndiceTroncon(s.x), i2 = p.getIndiceTroncon(f.x);
    if (s.x < xi || f.x < xi) couperAuBord(id, xi, /*avant=*/true);
    if (!p.distancesValeurs.isEmpty()) {
      const double xe = xi + p.distancesValeurs.last();
      if (xe < f.x || xe < s.x) couperAuBord(id, xe, /*avant=*/false);
    }
    if (i1 != i2) reporterTroncons(p, id, i1, i2, pique[0]);
  }
  return RTNORM;
}

int pl_chg_pc() {
  const resbuf* ename = argumentPlong(0);
  const resbuf* mode = argumentPlong(1);
  const resbuf *rx = argumentPlong(2), *r1 = argumentPlong(3), *r2 = argumentPlong(4);
  if (!estType(ename, RTENAME) || !estType(mode, RTSTR) || mode->resval.rstring == nullptr) return RTNORM;
  if (!estNombreFiniLisp(rx) || !estNombreFiniLisp(r1) || !estNombreFiniLisp(r2)) return RTNORM;
  descripteurPlong p;
  if (!p.chargerDepuisEname(ename->resval.rlname)) return RTNORM;
  const double x = argumentVersReel(rx), l1 = argumentVersReel(r1), l2 = argumentVersReel(r2);
  if (x > 1e28 || l1 > 1e28 || l2 > 1e28) return RTNORM;
  const changement c{p, std::min(p.niveauxPC.length(), p.distancesPC.length())};
  const double a = x - p.pointInsertion.x;
  switch (mode->resval.rstring[0]) {
    case 'A': changementPcAjout(c, a, l1); break;
    case 'M': changementPcModification(c, a, l1, l2); break;
    case 'S': changementPcSuppression(c, a, l2); break;
    default: break;
  }
  return RTNORM;
}
