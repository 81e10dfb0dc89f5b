// The horizontal alignment and the drawing: built from picked entities (one at a time, or
// interactively with temporary vectors) and drawn as entities on the layer "Axe en plan".
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "axeEnPlanDessin.h"

#include "Alignements/calcul/tolerancesAlignements.h"
#include "db/dbmain.h"
#include "db/dbpl.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "elementAxePlanDessin.h"
#include "gisement.h"
#include "memoire.h"
#include "LienProfil/calcul/marqueProfil.h"
#include "enPlan.h"
#include "optionsInfosClothoide.h"

namespace {

constexpr const char* kCalqueAxe = "Axe en plan";
constexpr int kCouleurCalqueAxe = 7;
// Chord error of the temporary vectors.
constexpr double kErreurCordeApercu = 0.01;

// The colour of the builder's temporary vectors: kept while the plug-in is loaded.
int couleurConstruction = 1;

// Two straight elements following each other whose directions differ by more than this (radians)
// meet at an angle: a road needs a curve there.
constexpr double kAngleVif = 1e-7;

// Whether a then b are two straights meeting at an angle: the deviation in grads and the joint.
bool angleEntreDroites(const elementAxePlan& a, const elementAxePlan& b, double* deviationGrades,
                       AcGePoint2d* joint) {
  if (a.getType() != ELEM_DROITE || b.getType() != ELEM_DROITE) return false;
  AcGePoint2d a0, a1, b0, b1;
  a.getPointDebut(a0);
  a.getPointFin(a1);
  b.getPointDebut(b0);
  b.getPointFin(b1);
  const double da = std::atan2(a1.y - a0.y, a1.x - a0.x), db = std::atan2(b1.y - b0.y, b1.x - b0.x);
  const double deviation = std::fabs(reduireDemiTour(db - da, 2.0 * std::numbers::pi));
  if (!(deviation > kAngleVif)) return false;
  *deviationGrades = deviation * 200.0 / std::numbers::pi;
  *joint = a1;
  return true;
}

}  // namespace

int ajouterDepuisEntite(axeEnPlan& axe, const ads_name entite, int* ajoutes) {
  priseAxe p;
  const int entier = ajouterDepuisEntite(axe, entite, p);
  if (ajoutes != nullptr) *ajoutes = p.ajoutes;
  return entier;
}

int ajouterDepuisEntite(axeEnPlan& axe, const ads_name entite, priseAxe& p) {
  using extremite = axeEnPlan::extremite;
  p = priseAxe();
  // Joins one element; counts it and whether it runs over the others.
  const auto joindre = [&](const elementAxePlan& e, extremite preferee, extremite* ou) {
    extremite cote = extremite::toutes;
    if (!axe.raccorder(e, preferee, &cote)) return false;
    if (p.ajoutes == 0) p.auDebut = cote == extremite::debut;
    ++p.ajoutes;
    p.longueur += e.longueur();
    const int i = cote == extremite::debut ? 0 : axe.nbElements() - 1;
    // The joint with the element it was joined to (one running back over the alignment is
    // warned about as such).
    const int voisin = cote == extremite::debut ? 1 : axe.nbElements() - 2;
    if (axe.elementChevauche(i)) {
      ++p.chevauchements;
    } else if (voisin >= 0 && voisin < axe.nbElements()) {
      const elementAxePlan& a = *axe.getElement(std::min(i, voisin));
      const elementAxePlan& b = *axe.getElement(std::max(i, voisin));
      double deviation = 0.0;
      AcGePoint2d joint;
      if (angleEntreDroites(a, b, &deviation, &joint)) {
        if (p.anglesVifs++ == 0) {
          p.premierAngle = joint;
          p.deviationGrades = deviation;
        }
      }
    }
    if (ou != nullptr) *ou = cote;
    return true;
  };
  elementAxePlan element;
  if (elementDepuisEntite(element, entite)) {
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

// The text of a TEXT or MTEXT entity ("" when it has none).
std::string texteDe(const resbuf* donnees) {
  const resbuf* t = findRbCode(donnees, 1);
  return t != nullptr && t->resval.rstring != nullptr ? t->resval.rstring : "";
}

// What a refused pick found, in words: its kind, what names it (a text's words, a block's name,
// a station marker's label) and its layer.
std::string entiteTrouvee(const ads_name entite) {
  resbuf* applications = acutBuildList(RTSTR, kApplicationProfil, 0);
  resbuf* donnees = applications != nullptr ? acdbEntGetX(entite, applications) : nullptr;
  acutRelRb(applications);
  if (donnees == nullptr) return "une entité illisible";
  const resbuf* t = findRbCode(donnees, 0);
  const std::string type = t != nullptr && t->resval.rstring != nullptr ? t->resval.rstring : "";
  const resbuf* c = findRbCode(donnees, 8);
  const std::string calque = c != nullptr && c->resval.rstring != nullptr ? c->resval.rstring : "";
  const marqueProfil marque = lireMarqueProfil(donnees);
  std::string quoi;
  if (marque.avecGenre && marque.genre == kGenreRepereStation) {
    // The label is the text's, or the one of the text the marker's line names.
    std::string libelle = type == "TEXT" ? texteDe(donnees) : "";
    ads_name partenaire;
    if (libelle.empty() && !marque.poignee.empty() && acdbHandEnt(marque.poignee.c_str(), partenaire) == RTNORM) {
      if (resbuf* p = acdbEntGet(partenaire)) {
        libelle = texteDe(p);
        acutRelRb(p);
      }
    }
    quoi = "repère de station" + (libelle.empty() ? std::string() : " " + libelle);
    if (!marque.reels.empty()) {
      char distance[64];
      std::snprintf(distance, sizeof distance, " (distance %.3f)", marque.reels[0]);
      quoi += distance;
    }
  } else if (marque.avecGenre && marque.genre == kGenreRepereType) {
    quoi = "repère d'affectation de profil en travers";
  } else if (marque.avecGenre && marque.genre == kGenreLigneRappel) {
    quoi = "ligne de rappel de profil en long";
  } else if (marque.avecGenre && marque.genre == kGenreLigneProfil) {
    quoi = "ligne de profil en long";
  } else if (type == "TEXT" || type == "MTEXT") {
    quoi = "texte « " + texteDe(donnees) + " »";
  } else if (type == "INSERT") {
    const resbuf* n = findRbCode(donnees, 2);
    quoi = std::string("bloc « ") + (n != nullptr && n->resval.rstring != nullptr ? n->resval.rstring : "") + " »";
  } else if (type == "CIRCLE") {
    quoi = "cercle";
  } else if (type == "POINT") {
    quoi = "point";
  } else if (type == "POLYLINE") {
    quoi = "polyligne 3D ou maillage";
  } else if (type == "LWPOLYLINE") {
    // A clothoid is drawn as a polyline carrying its data: named as what it is.
    elementAxePlan element;
    quoi = elementDepuisEntite(element, entite) && element.getType() == ELEM_CLOTHOIDE ? "polyligne de clothoïde"
                                                                                       : "polyligne";
  } else if (type == "LINE" || type == "ARC") {
    quoi = type == "LINE" ? "ligne" : "arc";
  } else {
    quoi = "entité " + type;
  }
  acutRelRb(donnees);
  return quoi + ", calque " + calque;
}

// The ends of what a refused pick offered to the alignment: the element it reads as, or the
// first segment of a lightweight polyline (the one tried first). False for any other entity.
bool extremitesProposees(const ads_name entite, AcGePoint2d& a, AcGePoint2d& b) {
  elementAxePlan element;
  if (elementDepuisEntite(element, entite)) {
    element.getPointDebut(a);
    element.getPointFin(b);
    return true;
  }
  AcDbObjectId id;
  if (acdbGetObjectId(id, entite) != Acad::eOk) return false;
  AcDbObjectPointer<AcDbPolyline> polyligne(id, AcDb::kForRead);
  if (polyligne.openStatus() != Acad::eOk || polyligne->numVerts() < 2) return false;
  AcGePoint3d p, q;
  polyligne->getPointAt(0, p);
  polyligne->getPointAt(1, q);
  a = enPlan(p);
  b = enPlan(q);
  return true;
}

// Where the alignment breaks off from a refused element: " ; le tracé finit en X,Y (distance D),
// à G m de cet élément" for the end of the alignment nearest to it (or "commence", its start).
// Empty for an empty alignment, an entity that is no element, or one that touches an end.
std::string ruptureDuTrace(const axeEnPlan& axe, const ads_name entite) {
  AcGePoint2d a, b, debut, fin;
  if (axe.nbElements() == 0 || !extremitesProposees(entite, a, b) || !axe.getSommet(0, debut) ||
      !axe.getSommet(axe.nbElements(), fin))
    return {};
  const double versDebut = std::min(debut.distanceTo(a), debut.distanceTo(b));
  const double versFin = std::min(fin.distanceTo(a), fin.distanceTo(b));
  const bool alaFin = versFin <= versDebut;
  const AcGePoint2d& bout = alaFin ? fin : debut;
  const double ecart = alaFin ? versFin : versDebut;
  // Within the joint tolerance the element touches: it was refused for another reason.
  if (!(ecart >= tolJonctionAxePlan())) return {};
  char texte[256];
  std::snprintf(texte, sizeof texte, " ; le tracé %s en %.3f,%.3f (distance %.3f), à %.3f m de cet élément",
                alaFin ? "finit" : "commence", bout.x, bout.y, alaFin ? axe.longueur() : 0.0, ecart);
  return texte;
}

// What a pick added, or took back, told on the command line.
void direElements(const char* verbe, const char* genre, int n, double longueur, const std::string& calque) {
  if (n > 1) {
    acutPrintf("\n%s : %s (%d segments), longueur %.3f, calque %s.", verbe, genre, n, longueur, calque.c_str());
  } else {
    acutPrintf("\n%s : %s, longueur %.3f, calque %s.", verbe, genre, longueur, calque.c_str());
  }
}

// What a pick added, told on the command line, with what should make the person look again.
void direPrise(const priseAxe& p, const std::string& calque) {
  direElements("Ajouté", p.genre, p.ajoutes, p.longueur, calque);
  if (calque == kCalqueInfosAlignements) {
    acutPrintf("\nAttention : le calque %s porte les annotations des clothoïdes, pas l'axe ; "
               "Supprimer retire l'élément pris en dernier.",
               kCalqueInfosAlignements);
  }
  if (p.chevauchements > 0) {
    acutPrintf("\nAttention : %s chevauche le tracé déjà pris ; Supprimer retire l'élément pris en dernier.",
               p.ajoutes > 1 ? "cette polyligne" : "cet élément");
  }
  if (p.anglesVifs > 0) {
    acutPrintf("\nAttention : %d angle(s) entre deux droites sans courbe pour les raccorder (le premier en "
               "%.3f,%.3f, déviation %.4f gr).",
               p.anglesVifs, p.premierAngle.x, p.premierAngle.y, p.deviationGrades);
  }
}

// One pick taken in this run of the builder: what Supprimer takes back.
struct priseFaite {
  const char* genre;
  int ajoutes;
  bool auDebut;
  std::string calque;
};

// Removes the elements of the last pick (at the end they went to) and says what went.
void retirerDernierePrise(axeEnPlan& axe, std::vector<priseFaite>& prises) {
  const priseFaite p = prises.back();
  prises.pop_back();
  double longueur = 0.0;
  int retires = 0;
  for (int k = 0; k < p.ajoutes && axe.nbElements() > 0; ++k, ++retires) {
    const int i = p.auDebut ? 0 : axe.nbElements() - 1;
    longueur += axe.getElement(i)->longueur();
    axe.supprimerElement(i);
  }
  direElements("Retiré", p.genre, retires, longueur, p.calque);
}

}  // namespace

int construireInteractif(axeEnPlan& axe, int* refus) {
  if (refus != nullptr) *refus = 0;
  if (axe.nbElements() > 0) {
    acedInitGet(0, "Oui Non");
    char reponse[133] = "";
    const int r = acedGetKword("\nRéinitialiser le tracé actuel Oui / Non <NON>", reponse);
    if (r != RTNORM && r != RTNONE) return 0;
    if (r == RTNORM && std::toupper(static_cast<unsigned char>(reponse[0])) == 'O') axe.vider();
  }
  // The length reached, told when the builder ends with elements.
  const auto direTotal = [&axe] {
    if (axe.nbElements() > 0)
      acutPrintf("\nTracé en plan : %d élément(s), longueur totale %.3f.", axe.nbElements(), axe.longueur());
  };
  std::vector<priseFaite> prises;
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
      priseAxe p;
      const int entier = ajouterDepuisEntite(axe, entite, p);
      if (p.ajoutes > 0) {
        const std::string calque = calqueDe(entite);
        prises.push_back({p.genre, p.ajoutes, p.auDebut, calque});
        redessinerAxe(axe, couleurConstruction);
        direPrise(p, calque);
      }
      if (!entier && refus != nullptr) ++*refus;
      if (!entier && p.ajoutes > 0) {
        acutPrintf("\nPolyligne raccordée en partie : %d segment(s) ajouté(s)", p.ajoutes);
      } else if (p.ajoutes == 0) {
        zrRefuseInput("\nElément refusé : %s%s ; une ligne, un arc, une clothoide ou une polyligne%s est attendu.",
                      entiteTrouvee(entite).c_str(), ruptureDuTrace(axe, entite).c_str(),
                      axe.nbElements() > 0 ? " touchant une extrémité du tracé" : "");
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
        redessinerAxe(axe, couleurConstruction);
        break;
      case 'R':
        redessinerAxe(axe, couleurConstruction);
        break;
      case 'S': {
        if (axe.nbElements() == 0) {
          acutPrintf("\nLe tracé n'a aucun élément : rien à retirer.");
          break;
        }
        if (!prises.empty()) {
          retirerDernierePrise(axe, prises);
          redessinerAxe(axe, couleurConstruction);
          break;
        }
        // The elements the alignment held before this run: the end element picked goes.
        ads_point point = {0, 0, 0};
        if (acedGetPoint(nullptr, "\nCliquez la partie a supprimer", point) != RTNORM) break;
        AcGePoint3d pied;
        if (!axe.pointLePlusProche(AcGePoint2d(point[0], point[1]), pied)) break;
        // Only an end element goes: the chain stays in one piece.
        const int i = axe.indiceElementSousPoint(enPlan(pied));
        if (i != 0 && i != axe.nbElements() - 1) {
          acutPrintf("\nSeul un élément en bout de tracé peut être retiré : rien n'est retiré.");
          break;
        }
        const elementAxePlan& e = *axe.getElement(i);
        const char* genre = e.getType() == ELEM_ARC ? "Arc" : (e.getType() == ELEM_CLOTHOIDE ? "Clothoïde" : "Droite");
        acutPrintf("\nRetiré : %s, longueur %.3f.", genre, e.longueur());
        axe.supprimerElement(i);
        redessinerAxe(axe, couleurConstruction);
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

void redessinerAxe(const axeEnPlan& axe, int couleur) {
  removeTempGraphics();
  if (axe.nbElements() == 0) return;
  AcArray<double> pks;
  double debut = 0.0;
  for (int i = 0; i < axe.nbElements(); ++i) {
    const elementAxePlan& e = *axe.getElement(i);
    e.echantillonnerPk(debut, kErreurCordeApercu, pks);
    debut += e.longueur();
  }
  AcGePoint3d precedent;
  if (pks.length() == 0 || !axe.pointAPk(pks[0], precedent)) return;
  for (int k = 1; k < pks.length(); ++k) {
    AcGePoint3d P;
    if (!axe.pointAPk(pks[k], P)) {
      acutPrintf("\nErr transformation Abscisse ==>  XY");
      continue;
    }
    const ads_point de = {precedent.x, precedent.y, 0.0}, a = {P.x, P.y, 0.0};
    grDrawVector(de, a, couleur, 0);
    precedent = P;
  }
}

int dessinerAxe(const axeEnPlan& axe) {
  if (axe.nbElements() == 0) {
    acedAlert("\nAxe en plan pas encore défini");
    return 0;
  }
  AcDbObjectId calque;
  getOrCreateLayer(kCalqueAxe, &calque, kCouleurCalqueAxe);
  AcDbObjectIdArray ids;
  int tous = 1;
  for (int i = 0; i < axe.nbElements(); ++i) {
    AcDbObjectId id;
    if (dessinerElement(*axe.getElement(i), calque, id)) {
      ids.append(id);
    } else {
      tous = 0;
    }
  }
  if (ids.length() > 0) getOrCreateGroup(ids, "*");
  return tous;
}
