// The horizontal alignment and the drawing: built from picked entities (one at a time, or
// interactively with temporary vectors) and drawn as entities on the layer "Axe en plan".
#include <cctype>
#include <cmath>
#include <string>

#include "Alignements/calcul/axeEnPlan.h"
#include "Alignements/calcul/tolerancesAlignements.h"
#include "db/dbmain.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "enPlan.h"
#include "optionsInfosClothoide.h"

namespace {

constexpr const char* kCalqueAxe = "Axe en plan";
constexpr int kCouleurCalqueAxe = 7;
// Chord error of the temporary vectors.
constexpr double kErreurCordeApercu = 0.01;

// The colour of the builder's temporary vectors: kept while the plug-in is loaded.
int couleurConstruction = 1;

}  // namespace

int axeEnPlan::ajouterDepuisEntite(const ads_name entite, int* ajoutes) {
  prise p;
  const int entier = ajouterDepuisEntite(entite, p);
  if (ajoutes != nullptr) *ajoutes = p.ajoutes;
  return entier;
}

int axeEnPlan::ajouterDepuisEntite(const ads_name entite, prise& p) {
  p = prise();
  // Joins one element; counts it and whether it runs over the others.
  const auto joindre = [&](const elementAxePlan& e, extremite preferee, extremite* ou) {
    extremite cote = extremite::toutes;
    if (!raccorder(e, preferee, &cote)) return false;
    ++p.ajoutes;
    p.longueur += e.longueur();
    if (elementChevauche(cote == extremite::debut ? 0 : nbElements() - 1)) ++p.chevauchements;
    if (ou != nullptr) *ou = cote;
    return true;
  };
  elementAxePlan element;
  if (element.depuisEntite(entite)) {
    switch (element.getType()) {
      case ELEM_ARC: p.genre = "Arc"; break;
      case ELEM_CLOTHOIDE: p.genre = "Clothoïde"; break;
      default: p.genre = "Droite"; break;
    }
    return joindre(element, extremite::toutes, nullptr) ? 1 : 0;
  }
  AcDbObjectId id;
  if (acdbGetObjectId(id, entite) != Acad::eOk) return 0;
  AcDbObjectPointer<AcDbPolyline> polyligne(id, AcDb::kForRead);
  if (polyligne.openStatus() != Acad::eOk) return 0;
  p.genre = "Polyligne";
  const AcGeVector3d normale = polyligne->normal();
  if (!normaleVerticale(normale)) return 0;
  // Bulges turn about the normal: seen from above they turn the other way when it points down.
  const double signe = normale.z > 0.0 ? 1.0 : -1.0;

  const unsigned n = polyligne->numVerts();
  const unsigned segments = n < 2 ? 0 : (polyligne->isClosed() ? n : n - 1);
  // Each segment goes on where the one before went, so that a closed polyline that is the
  // whole alignment still starts at its vertex 0 (its last segment touches both ends).
  extremite preferee = extremite::toutes;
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
    if (!joindre(segment, preferee, &preferee)) {
      entier = false;
      break;
    }
  }
  return entier && p.ajoutes > 0 ? 1 : 0;
}

namespace {

// The layer of a picked entity ("" when it cannot be read).
std::string calqueDe(const ads_name entite) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, entite) != Acad::eOk) return {};
  AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
  if (e.openStatus() != Acad::eOk || e->layer() == nullptr) return {};
  return e->layer();
}

// What a pick added, told on the command line, with what should make the person look again.
void direPrise(const axeEnPlan::prise& p, const std::string& calque) {
  if (p.ajoutes > 1) {
    acutPrintf("\nAjouté : %s (%d segments), longueur %.3f, calque %s.", p.genre, p.ajoutes, p.longueur,
               calque.c_str());
  } else {
    acutPrintf("\nAjouté : %s, longueur %.3f, calque %s.", p.genre, p.longueur, calque.c_str());
  }
  if (calque == kCalqueInfosAlignements) {
    acutPrintf("\nAttention : le calque %s porte les annotations des clothoïdes, pas l'axe ; "
               "Supprimer retire un élément en bout de tracé.",
               kCalqueInfosAlignements);
  }
  if (p.chevauchements > 0) {
    acutPrintf("\nAttention : %s chevauche le tracé déjà pris ; Supprimer retire un élément en bout de tracé.",
               p.ajoutes > 1 ? "cette polyligne" : "cet élément");
  }
}

}  // namespace

int axeEnPlan::construireInteractif(int* refus) {
  if (refus != nullptr) *refus = 0;
  if (nbElements() > 0) {
    acedInitGet(0, "Oui Non");
    char reponse[133] = "";
    const int r = acedGetKword("\nRéinitialiser le tracé actuel Oui / Non <NON>", reponse);
    if (r != RTNORM && r != RTNONE) return 0;
    if (r == RTNORM && std::toupper(static_cast<unsigned char>(reponse[0])) == 'O') vider();
  }
  // The length reached, told when the builder ends with elements.
  const auto direTotal = [this] {
    if (nbElements() > 0)
      acutPrintf("\nTracé en plan : %d élément(s), longueur totale %.3f.", nbElements(), longueur());
  };
  for (;;) {
    acedInitGet(0, "Redess Supprimer Couleur Quitter");
    ads_name entite = {0, 0};
    ads_point clic = {0, 0, 0};
    const int r = acedEntSel("\nElement a ajouter [Redessiner Couleur Supprimer Quitter]:", entite, clic);
    if (r == RTCAN) {
      direTotal();
      return 0;
    }
    if (r == RTNORM) {
      prise p;
      const int entier = ajouterDepuisEntite(entite, p);
      if (p.ajoutes > 0) {
        redessiner(couleurConstruction);
        direPrise(p, calqueDe(entite));
      }
      if (!entier && refus != nullptr) ++*refus;
      if (!entier && p.ajoutes > 0) {
        acutPrintf("\nPolyligne raccordée en partie : %d segment(s) ajouté(s)", p.ajoutes);
      } else if (p.ajoutes == 0) {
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
        direTotal();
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
