// The clothoid LISP functions: prompts, inputs, construction and drawing.
#include "commandesClothoides.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "CUndoMark.h"
#include "compat/cstring.h"
#include "core/ads.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbgroup.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "CDlgInfosClothoide.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "optionsInfosClothoide.h"
#include "suiviCalculHote.h"
#include "Axes/clothoideDessin.h"
#include "Axes/raccordementsClothoideDessin.h"

namespace {

// Colour index 256 is "by layer": each clothoid drawn here takes the colour of the layer it lands
// on.
constexpr int kCouleurParCalque = 256;
// Inputs of parameters and radii that must be given and positive.
constexpr int kPositifObligatoire = RSG_NONULL | RSG_NOZERO | RSG_NONEG;

// Drops z: the clothoid engines work in the XY plane.
AcGePoint2d plan(const ads_point p) { return {p[0], p[1]}; }

// The base point, when given, draws a rubber band from it to the cursor; only RTNORM counts, so
// Escape or Enter ends the input.
bool point(const double* base, const char* invite, ads_point p) {
  return acedGetPoint(base, invite, p) == RTNORM;
}

// A distance under the input controls `controles`; Enter gives `siVide` when it is given,
// otherwise ends the input.
bool distance(int controles, const double* base, const char* invite, double& d, const double* siVide = nullptr) {
  // acedInitGet holds only for the next input call, so it is set right before acedGetDist on each
  // call.
  acedInitGet(controles, nullptr);
  const int etat = acedGetDist(base, invite, &d);
  // Enter gives RTNONE; siVide turns it into a value only where the controls allow an empty answer
  // (no RSG_NONULL).
  if (etat == RTNONE && siVide != nullptr) {
    d = *siVide;
    return true;
  }
  // isfinite keeps an infinite or NaN distance from reaching the engines.
  return etat == RTNORM && std::isfinite(d);
}

// A circle or an arc picked by the person: its centre and radius, and the point of the pick.
// Any other entity ends the input.
bool cercle(const char* invite, AcGePoint2d& centre, double& rayon, AcGePoint2d& pointe) {
  ads_name nom;
  ads_point p;
  // RTERROR is taken as a pick on empty space and gets a message; Escape and the other statuses
  // end quietly.
  const int r = acedEntSel(invite, nom, p);
  if (r == RTERROR) acutPrintf("\nAucune entité à cet endroit : un cercle ou un arc est attendu.");
  if (r != RTNORM) return false;
  AcDbObjectId id;
  if (acdbGetObjectId(id, nom) != Acad::eOk) return false;
  AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForRead);
  if (entite.openStatus() != Acad::eOk) return false;
  AcGePoint3d c;
  // Circle tested before arc; both give a 3D centre whose z is dropped below.
  if (const auto* cercle = AcDbCircle::cast(entite.object())) {
    c = cercle->center();
    rayon = cercle->radius();
  } else if (const auto* arc = AcDbArc::cast(entite.object())) {
    c = arc->center();
    rayon = arc->radius();
  } else {
    zrGiveUp("\nCe n'est ni un cercle ni un arc : rien n'est dessiné.");
    return false;
  }
  centre.set(c.x, c.y);
  pointe = plan(p);
  return true;
}

// The inputs shared by the commands joining two circles.
struct deuxCercles {
  // C1 and R1 come from the first pick, A1 from the first parameter prompt; the second circle
  // fills C2, R2, A2 the same way.
  AcGePoint2d pointe, C1, C2, pointe2;
  double R1 = 0.0, R2 = 0.0, A1 = 0.0, A2 = 0.0;
};

bool demanderDeuxCercles(deuxCercles& d) {
  // The && chain asks in order circle, parameter, circle, parameter and stops at the first failed
  // input, leaving later fields untouched.
  return cercle("\n1er cercle : ", d.C1, d.R1, d.pointe) &&
         distance(kPositifObligatoire, nullptr, "\nParamètre 1 : ", d.A1) &&
         cercle("\n2e cercle : ", d.C2, d.R2, d.pointe2) &&
         distance(kPositifObligatoire, nullptr, "\nParamètre 2 : ", d.A2);
}

constexpr const char* kRaccordImpossible = "\nAucun raccordement possible avec ces données : rien n'est dessiné.";

// mode goes unchanged to raccorderDeuxCercles: 0 from CLOTHALAC, 1 from CLOTHALAS; of the two
// picks only the first point is passed.
int clothALaCouS(int mode) {
  deuxCercles d;
  if (!demanderDeuxCercles(d)) return RTNONE;
  if (raccorderDeuxCercles(d.pointe, d.A1, d.C1, d.R1, d.A2, d.C2, d.R2, mode)) return RTNORM;
  acutPrintf(kRaccordImpossible);
  return RTNONE;
}

// Case-insensitive, as layer names are compared in the drawing.
bool surCalqueInfos(const AcDbEntity* e) { return _strcmpi(e->layer(), kCalqueInfosAlignements) == 0; }

// A failed write-open leaves the object as it was.
void effacer(const AcDbObjectId& id) {
  AcDbObjectPointer<AcDbObject> objet(id, AcDb::kForWrite);
  if (objet.openStatus() == Acad::eOk) objet->erase();
}

}  // namespace

int clothoideDepuisOrigine(const AcGePoint2d& O, double A, double R1, double R2, double angle, clothoide& K) {
  // Written as negated comparisons so that a NaN fails them too; infinities are caught on the next
  // line.
  if (!(A > 0.0) || !(R1 >= 0.0) || !(R2 >= 0.0) || R1 == R2) return 0;
  if (!std::isfinite(A) || !std::isfinite(R1) || !std::isfinite(R2) || !std::isfinite(angle)) return 0;
  // A radius of 0 is the straight end, at abscissa 0; a radius above 0 yet within 1e-12 (which
  // the abscissa takes as straight) is no radius: refused.
  if ((R1 > 0.0 && R1 <= kToleranceClothoide) || (R2 > 0.0 && R2 <= kToleranceClothoide)) return 0;
  const double s1 = abscisseDeRayonClothoide(A, R1);
  const double s2 = abscisseDeRayonClothoide(A, R2);
  if (!std::isfinite(s1) || !std::isfinite(s2) || s1 == s2) return 0;
  // Built in a local copy so K stays unchanged on every failure path.
  clothoide k;
  k.setOrigine(O.x, O.y);
  k.setAbscissesEtParametre(s1, s2, A);
  k.setOrientation(angle);
  // Unmirrored, the clothoid turns counter-clockwise as its abscissa grows. With the curvature
  // shrinking from O the piece runs towards smaller abscissas: mirrored, it turns
  // counter-clockwise that way, and its tangent towards growing abscissas points back at O.
  const bool decroissante = s1 > s2;
  // Worked case: R1 = 0, R2 = 100 gives s1 = 0 below s2, no mirror and the angle as typed;
  // swapping the radii mirrors the piece and places it along angle + pi.
  k.setMiroir(decroissante ? 1 : 0);
  messagesCalculHote hote;
  if (!k.placerEnAbscisse(s1, O, decroissante ? angle + std::numbers::pi : angle, hote)) return 0;
  K = k;
  return 1;
}

void effacerClothoideDessinee(const AcDbObjectId& polyligne) {
  AcDbDatabase* base = polyligne.database();
  std::vector<AcDbObjectId> groupes;
  AcDbDictionary* dictionnaire = nullptr;
  // The group dictionary is read-open only while the groups holding the polyline are gathered, and
  // closed before anything is erased.
  if (base != nullptr && base->getGroupDictionary(dictionnaire, AcDb::kForRead) == Acad::eOk) {
    for (const auto& [nom, id] : dictionnaire->entries()) {
      AcDbObjectPointer<AcDbGroup> groupe(id, AcDb::kForRead);
      if (groupe.openStatus() == Acad::eOk && groupe->isAnonymous() && groupe->has(polyligne)) groupes.push_back(id);
    }
    dictionnaire->close();
  }
  std::vector<AcDbObjectId> annotations;
  // Annotations are gathered before any erasure; members of those groups on other layers are kept.
  for (const AcDbObjectId& id : groupes) {
    AcDbObjectPointer<AcDbGroup> groupe(id, AcDb::kForRead);
    AcDbObjectIdArray membres;
    if (groupe.openStatus() == Acad::eOk) groupe->allEntityIds(membres);
    for (const AcDbObjectId& membre : membres) {
      AcDbObjectPointer<AcDbEntity> e(membre, AcDb::kForRead);
      if (membre != polyligne && e.openStatus() == Acad::eOk && surCalqueInfos(e.object())) annotations.push_back(membre);
    }
  }
  effacer(polyligne);
  for (const AcDbObjectId& id : annotations) effacer(id);
  for (const AcDbObjectId& id : groupes) {
    bool vide = false;
    {
      AcDbObjectPointer<AcDbGroup> groupe(id, AcDb::kForRead);
      vide = groupe.openStatus() == Acad::eOk && groupe->numEntities() == 0;
    }
    if (vide) effacer(id);
  }
}

int lspDrwCloth() {
  ads_point O;
  if (!point(nullptr, "\nOrigine de la clothoïde : ", O)) return RTNONE;
  // A parameter that is not above 0 ends the command quietly: nothing is drawn.
  double A = 0.0;
  // acedGetReal has no input controls here, so zero and negatives get through to the check below,
  // which also refuses NaN.
  if (acedGetReal("\nParamètre de la clothoïde : ", &A) != RTNORM) return RTNONE;
  if (!(A > 0.0)) {
    zrGiveUp("\nClothoide non dessinée : le paramètre doit être positif.");
    return RTNONE;
  }
  double R1 = 0.0, R2 = 0.0, angle = 0.0;
  // RSG_NONEG allows 0, a straight end; with no siVide, Enter ends the command.
  if (!distance(RSG_NONEG, nullptr, "\nRayon de départ : ", R1)) return RTNONE;
  if (!distance(RSG_NONEG, nullptr, "\nRayon final : ", R2)) return RTNONE;
  // The direction is shown by a rubber band from O.
  if (acedGetOrient(O, "\nRotation : ", &angle) != RTNORM) return RTNONE;
  clothoide K;
  if (!clothoideDepuisOrigine(plan(O), A, R1, R2, angle, K)) {
    // Nothing drawn: a script stops there.
    zrGiveUp("\nClothoide non dessinée : les rayons de départ et final doivent différer.");
    return RTNONE;
  }
  dessinerClothoide(K, kCouleurParCalque);
  return RTNORM;
}

int lspClothLiCercle() {
  ads_point P1, P2, C;
  double R = 0.0;
  // Each point's rubber band starts at the point before it, and the radius is measured from the
  // centre C; a radius of 0 is accepted.
  if (!point(nullptr, "\nOrigine de la droite : ", P1) || !point(P1, "\nExtrémité de la droite : ", P2) ||
      !point(P2, "\nCentre du cercle : ", C) ||
      !distance(RSG_NONEG, C, "\nRayon de fin < 0.00 pour un alignement droit > : ", R)) {
    return RTNONE;
  }
  if (raccorderDroiteCercle(plan(P1), plan(P2), plan(C), R)) return RTNORM;
  acutPrintf(kRaccordImpossible);
  return RTNONE;
}

int lspClothArcArcArc() {
  deuxCercles d;
  double Rc = 0.0;
  if (!demanderDeuxCercles(d) || !distance(kPositifObligatoire, nullptr, "\nRayon de raccordement : ", Rc)) {
    return RTNONE;
  }
  // The engine's result counts as drawn only above 0; d.pointe2 is not passed.
  if (raccorderCerclesParArc(d.pointe, d.A1, d.C1, d.R1, d.A2, d.C2, d.R2, Rc) > 0) return RTNORM;
  acutPrintf(kRaccordImpossible);
  return RTNONE;
}

int lspClothAlaC() { return clothALaCouS(0); }
int lspClothAlaS() { return clothALaCouS(1); }

int lspClothSelonTgtes() {
  ads_point Pa, Pb, V;
  // Enter at either radius prompt gives 0, which the prompts call a straight alignment.
  const double infini = 0.0;
  double R1 = 0.0, R2 = 0.0;
  if (!point(nullptr, "\nOrigine de la clothoïde : ", Pa) || !point(Pa, "\nExtrémité de la clothoïde : ", Pb) ||
      !point(Pb, "\nSommet des tangentes : ", V) ||
      !distance(RSG_NONEG, Pa, "\nRayon de départ < 0.00 pour un alignement droit > : ", R1, &infini) ||
      !distance(RSG_NONEG, Pb, "\nRayon final < 0.00 pour un alignement droit > : ", R2, &infini)) {
    return RTNONE;
  }
  clothoide K;
  messagesCalculHote hote;
  switch (K.construireSelonTangentes(R1, R2, plan(Pa), plan(Pb), plan(V), hote)) {
    case etatConstruction::construite:
      break;
    case etatConstruction::deuxRayonsInfinis:
      zrGiveUp("\nClothoide non dessinée : les deux rayons sont infinis (un alignement droit).");
      return RTNONE;
    case etatConstruction::rayonsEgaux:
      zrGiveUp("\nClothoide non dessinée : aucune clothoide ne joint deux rayons égaux.");
      return RTNONE;
    case etatConstruction::sansDeviation:
      zrGiveUp("\nClothoide non dessinée : le sommet des tangentes est sur la corde.");
      return RTNONE;
    // No message of its own here, unlike the other refusals.
    case etatConstruction::placementImpossible:
      return RTNONE;
  }
  dessinerClothoide(K, kCouleurParCalque);
  return RTNORM;
}

int lspRedrawCloth() {
  ads_name nom;
  ads_point p;
  const int r = acedEntSel("\nSélectionnez la clothoïde : ", nom, p);
  // Nothing at the pick: nothing to redraw, the command gives up (Escape is the person's choice).
  if (r == RTERROR) zrGiveUp("\nAucune entité à cet endroit : une clothoide est attendue.");
  if (r != RTNORM) return RTNONE;
  AcDbObjectId id;
  if (acdbGetObjectId(id, nom) != Acad::eOk) return RTNONE;
  bool polyligne = false;
  {
    AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForRead);
    // Lightweight polylines only, not a class derived from them.
    polyligne = entite.openStatus() == Acad::eOk && entite->isA() == AcDbPolyline::desc();
  }
  clothoide K;
  // A non-polyline skips the data read; on either failure the old clothoid stays.
  if (!polyligne || !lireXdataClothoide(K, id)) {
    zrGiveUp("\nCe n'est pas une clothoide dessinée avec ses données : rien n'est redessiné.");
    return RTNONE;
  }
  // The new clothoid is drawn from K, already read from the old polyline's data, before the old
  // one and its annotations are erased.
  dessinerClothoide(K, kCouleurParCalque);
  effacerClothoideDessinee(id);
  return RTNORM;
}

int lspInfosCloth() {
  CModuleResourceGuard ressources;
  optionsInfosClothoide& reglages = reglagesClothoide();
  CDlgInfosClothoide dialogue;
  // Each flag of the settings becomes a 0/1 checkbox value; cancelling leaves the settings
  // unchanged.
  dialogue.debut = (reglages.infos & INFOS_DEBUT) != 0 ? 1 : 0;
  dialogue.fin = (reglages.infos & INFOS_FIN) != 0 ? 1 : 0;
  dialogue.tangentes = (reglages.infos & INFOS_TANGENTES) != 0 ? 1 : 0;
  dialogue.erreurCorde = reglages.erreurCorde;
  dialogue.tailleTexte = reglages.tailleTexte;
  if (dialogue.DoModal() != IDOK) return RTNONE;
  reglages.infos = (dialogue.debut ? INFOS_DEBUT : 0) | (dialogue.fin ? INFOS_FIN : 0) |
                   (dialogue.tangentes ? INFOS_TANGENTES : 0);
  // The text size is kept within [0.01, 1000000]: 0 typed becomes 0.01; the chord error is stored
  // as typed.
  reglages.tailleTexte = std::clamp(dialogue.tailleTexte, 0.01, 1000000.0);
  reglages.erreurCorde = dialogue.erreurCorde;
  return RTNORM;
}
