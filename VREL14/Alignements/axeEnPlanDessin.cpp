// The horizontal alignment and the drawing: built from picked entities (one at a time, or
// interactively with temporary vectors) and drawn as entities on the layer "Axe en plan".
#include <cctype>
#include <cmath>

#include "Alignements/calcul/axeEnPlan.h"
#include "Alignements/calcul/tolerancesAlignements.h"
#include "db/dbmain.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "enPlan.h"

namespace {

constexpr const char* kCalqueAxe = "Axe en plan";
constexpr int kCouleurCalqueAxe = 7;
// Chord error of the temporary vectors.
constexpr double kErreurCordeApercu = 0.01;

// The colour of the builder's temporary vectors: kept while the plug-in is loaded.
int couleurConstruction = 1;

}  // namespace

int axeEnPlan::ajouterDepuisEntite(const ads_name entite, int* ajoutes) {
  if (ajoutes != nullptr) *ajoutes = 0;
  elementAxePlan element;
  if (element.depuisEntite(entite)) {
    const int joint = raccorderElement(element);
    if (ajoutes != nullptr) *ajoutes = joint;
    return joint;
  }
  AcDbObjectId id;
  if (acdbGetObjectId(id, entite) != Acad::eOk) return 0;
  AcDbObjectPointer<AcDbPolyline> polyligne(id, AcDb::kForRead);
  if (polyligne.openStatus() != Acad::eOk) return 0;
  const AcGeVector3d normale = polyligne->normal();
  if (!normaleVerticale(normale)) return 0;
  // Bulges turn about the normal: seen from above they turn the other way when it points down.
  const double signe = normale.z > 0.0 ? 1.0 : -1.0;

  const unsigned n = polyligne->numVerts();
  const unsigned segments = n < 2 ? 0 : (polyligne->isClosed() ? n : n - 1);
  // Each segment goes on where the one before went, so that a closed polyline that is the
  // whole alignment still starts at its vertex 0 (its last segment touches both ends).
  extremite preferee = extremite::toutes;
  int nombre = 0;
  bool entier = true;
  for (unsigned i = 0; i < segments; ++i) {
    const AcDbPolyline::SegType genre = polyligne->segType(i);
    if (genre != AcDbPolyline::kLine && genre != AcDbPolyline::kArc) continue;
    AcGePoint3d debut, fin;
    double bulge = 0.0;
    polyligne->getPointAt(i, debut);
    polyligne->getPointAt((i + 1) % n, fin);
    if (genre == AcDbPolyline::kArc) polyligne->getBulgeAt(i, bulge);
    elementAxePlan segment;
    segment.definirArc(enPlan(debut), enPlan(fin), bulge * signe);
    // A segment too short to be an element is passed over like a coincident one.
    if (!(segment.longueur() >= tolAxePlan())) continue;
    extremite ou = extremite::toutes;
    if (!raccorder(segment, preferee, &ou)) {
      entier = false;
      break;
    }
    preferee = ou;
    ++nombre;
  }
  if (ajoutes != nullptr) *ajoutes = nombre;
  return entier && nombre > 0 ? 1 : 0;
}

int axeEnPlan::construireInteractif() {
  if (nbElements() > 0) {
    acedInitGet(0, "Oui Non");
    char reponse[133] = "";
    const int r = acedGetKword("\nRéinitialiser le tracé actuel Oui / Non <NON>", reponse);
    if (r != RTNORM && r != RTNONE) return 0;
    if (r == RTNORM && std::toupper(static_cast<unsigned char>(reponse[0])) == 'O') vider();
  }
  for (;;) {
    acedInitGet(0, "Redess Supprimer Couleur Quitter");
    ads_name entite = {0, 0};
    ads_point clic = {0, 0, 0};
    const int r = acedEntSel("\nElement a ajouter [Redessiner Couleur Supprimer Quitter]:", entite, clic);
    if (r == RTCAN) return 0;
    if (r == RTNORM) {
      int ajoutes = 0;
      const int entier = ajouterDepuisEntite(entite, &ajoutes);
      if (ajoutes > 0) redessiner(couleurConstruction);
      if (!entier && ajoutes > 0) {
        acutPrintf("\nPolyligne raccordée en partie : %d segment(s) ajouté(s)", ajoutes);
      } else if (ajoutes == 0) {
        zrRefuseInput("\nElément refusé : une ligne, un arc, une clothoide ou une polyligne%s est attendu.",
                   nbElements() > 0 ? " touchant une extrémité du tracé" : "");
      }
      continue;
    }
    if (r == RTERROR) zrRefuseInput("\nAucune entité à cet endroit.");
    if (r != RTKWORD) continue;
    char mot[133] = "";
    acedGetInput(mot);
    switch (std::toupper(static_cast<unsigned char>(mot[0]))) {
      case 'C':
        if (++couleurConstruction > 7) couleurConstruction = 1;
        redessiner(couleurConstruction);
        break;
      case 'R':
        redessiner(couleurConstruction);
        break;
      case 'S': {
        if (nbElements() == 0) break;
        ads_point point = {0, 0, 0};
        if (acedGetPoint(nullptr, "\nCliquez la partie a supprimer", point) != RTNORM) break;
        AcGePoint3d pied;
        if (!pointLePlusProche(AcGePoint2d(point[0], point[1]), pied)) break;
        // Only an end element goes: the chain stays in one piece.
        const int i = indiceElementSousPoint(enPlan(pied));
        if (i != 0 && i != nbElements() - 1) break;
        elements.RemoveAt(i);
        redessiner(couleurConstruction);
        break;
      }
      case 'Q':
        return 1;
      default:
        break;
    }
  }
}

void axeEnPlan::redessiner(int couleur) const {
  removeTempGraphics();
  if (nbElements() == 0) return;
  AcArray<double> pks;
  double debut = 0.0;
  for (const elementAxePlan& e : elements) {
    e.echantillonnerPk(debut, kErreurCordeApercu, pks);
    debut += e.longueur();
  }
  AcGePoint3d precedent;
  if (pks.length() == 0 || !pointAPk(pks[0], precedent)) return;
  for (int k = 1; k < pks.length(); ++k) {
    AcGePoint3d P;
    if (!pointAPk(pks[k], P)) {
      acutPrintf("\nErr transformation Abscisse ==>  XY");
      continue;
    }
    const ads_point de = {precedent.x, precedent.y, 0.0}, a = {P.x, P.y, 0.0};
    grDrawVector(de, a, couleur, 0);
    precedent = P;
  }
}

int axeEnPlan::dessiner() const {
  if (nbElements() == 0) {
    acedAlert("\nAxe en plan pas encore défini");
    return 0;
  }
  AcDbObjectId calque;
  getOrCreateLayer(kCalqueAxe, &calque, kCouleurCalqueAxe);
  AcDbObjectIdArray ids;
  int tous = 1;
  for (const elementAxePlan& e : elements) {
    AcDbObjectId id;
    if (e.dessiner(calque, id) == Acad::eOk) {
      ids.append(id);
    } else {
      tous = 0;
    }
  }
  if (ids.length() > 0) getOrCreateGroup(ids, "*");
  return tous;
}
