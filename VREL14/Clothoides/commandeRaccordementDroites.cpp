// C:CLOTHLARCL: two picked lines joined by a clothoid, an arc and a clothoid through dialog 157.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "CUndoMark.h"
#include "commandesClothoides.h"
#include "core/ads.h"
#include "courbeGeometrieDessin.h"
#include "db/dbents.h"
#include "dessinUtil.h"
#include "CDlgRaccordementClothoide.h"
#include "ed/convert.h"
#include "db/entlist.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Geometrie.h"

namespace {

// A picked line: its id, end points and the point of the pick.
struct lignePointee {
  AcDbObjectId id;
  AcGePoint3d debut, fin;
};

// 1 picked, 0 cancelled or missed, -1 not a line ("Mauvais choix" said).
int pointerLigne(const char* invite, lignePointee& ligne) {
  ads_name nom;
  ads_point p;
  const int r = acedEntSel(invite, nom, p);
  if (r == RTERROR) acutPrintf("\nAucune entité à cet endroit : une ligne est attendue.");
  if (r != RTNORM) return 0;
  if (acdbGetObjectId(ligne.id, nom) != Acad::eOk || ligne.id.isNull()) return 0;
  AcDbObjectPointer<AcDbLine> l(ligne.id, AcDb::kForRead);
  if (l.openStatus() != Acad::eOk) {
    acutPrintf("\nMauvais choix");
    zrGiveUp("\nUne ligne (LINE) est attendue : rien n'est raccordé.");
    return -1;
  }
  ligne.debut = l->startPoint();
  ligne.fin = l->endPoint();
  return 1;
}

AcGePoint2d plan(const AcGePoint3d& p) { return {p.x, p.y}; }

// Rewrites the line from `debut` to `fin`; the description shown by the dialog.
std::string reecrireLigne(const AcDbObjectId& id, const AcGePoint3d& debut, const AcGePoint3d& fin) {
  AcDbObjectPointer<AcDbLine> l(id, AcDb::kForWrite);
  if (l.openStatus() != Acad::eOk) return {};
  l->setStartPoint(debut);
  l->setEndPoint(fin);
  char texte[512];
  std::snprintf(texte, sizeof texte, "Ligne Longueur=%.4f\r\nOrigine:%.4f,%.4f\r\nExtremite:%.4f,%.4f\r\nCouleur:%d\r\nLayer:%s",
                distanceXY(fin, debut), debut.x, debut.y, fin.x, fin.y,
                static_cast<int>(l->colorIndex()), l->layer());
  return texte;
}

// A red point at the tangent point, then the line split there.
void marquerEtCouper(const AcDbObjectId& ligne, const AcGePoint3d& point) {
  auto* marque = new AcDbPoint(point);
  marque->setColorIndex(1);
  addToModelSpaceOwned(marque);
  AcDbCurve* courbe = nullptr;
  if (acdbOpenObject(courbe, ligne, AcDb::kForWrite) != Acad::eOk) return;
  splitCurveAtPoint(courbe, point);  // closes or replaces the curve
}

// The bend drawn, told on the command line: the tangent points, then each piece's length and
// the point halfway along it, where a pick finds that piece and no annotation nor line piece.
void direRaccordement(const raccordementDroites& r, const valeursRaccordement& v) {
  const AcGePoint2d t1 = r.K1.getPointDebut(), t2 = r.K2.getPointDebut();
  acutPrintf("\nPoint de tangence 1 : %.3f,%.3f", t1.x, t1.y);
  acutPrintf("\nPoint de tangence 2 : %.3f,%.3f", t2.x, t2.y);
  const auto direClothoide = [](int numero, const clothoide& K) {
    AcGePoint2d milieu;
    K.getPointA((K.getAbscisseDebut() + K.getAbscisseFin()) / 2.0, milieu);
    acutPrintf("\nClothoïde %d : longueur %.3f, milieu %.3f,%.3f", numero,
               std::fabs(K.getAbscisseFin() - K.getAbscisseDebut()), milieu.x, milieu.y);
  };
  direClothoide(1, r.K1);
  // The arc runs counter-clockwise from angleDebut over its length (none: the clothoids meet).
  if (v.longueurArc > 1e-8) {
    const double milieu = r.angleDebut + v.longueurArc / v.rayon / 2.0;
    acutPrintf("\nArc : rayon %.3f, longueur %.3f, milieu %.3f,%.3f", v.rayon, v.longueurArc,
               r.centre.x + v.rayon * std::cos(milieu), r.centre.y + v.rayon * std::sin(milieu));
  } else {
    acutPrintf("\nArc : aucun, les clothoïdes se rejoignent");
  }
  direClothoide(2, r.K2);
}

}  // namespace

int raccorderDeuxDroites() {
  CModuleResourceGuard ressources;
  lignePointee l1, l2;
  if (pointerLigne("\nSélectionnez la ligne de départ : ", l1) <= 0) return RTNONE;
  if (pointerLigne("\nSélectionnez la deuxième ligne : ", l2) <= 0) return RTNONE;

  // The crossing of the infinite lines, its height taken along the first.
  const ads_point a1 = {l1.debut.x, l1.debut.y, l1.debut.z}, b1 = {l1.fin.x, l1.fin.y, l1.fin.z};
  const ads_point a2 = {l2.debut.x, l2.debut.y, l2.debut.z}, b2 = {l2.fin.x, l2.fin.y, l2.fin.z};
  ads_point croisement;
  droitesRaccordement d;
  if (acdbInters(a1, b1, a2, b2, 0, croisement) != RTNORM ||
      !couperDroitesAuSommet(plan(l1.debut), plan(l1.fin), plan(l2.debut), plan(l2.fin), d)) {
    acutPrintf("\nPas d'intersection: droites colinéaires ou parallèles");
    return RTNONE;
  }
  // Each line keeps its end farther from the crossing; both are rewritten at once.
  const AcGePoint3d I(croisement[0], croisement[1], croisement[2]);
  const AcGePoint3d P = plan(l1.debut).isEqualTo(d.debut1) ? l1.debut : l1.fin;
  const AcGePoint3d S = plan(l2.fin).isEqualTo(d.fin2) ? l2.fin : l2.debut;
  CDlgRaccordementClothoide dialogue;
  dialogue.texteLigne1 = reecrireLigne(l1.id, P, I);
  dialogue.texteLigne2 = reecrireLigne(l2.id, I, S);

  // The angle between the lines as they now run from the crossing (whatever part of a line
  // was picked, the bend is between the parts kept).
  const double angle = angleEntreDroites(d);
  if (std::fabs(angle - std::numbers::pi) < 1e-8) {
    acutPrintf("\nErreur: lignes colinéaires !!");
    return RTNONE;
  }
  dialogue.idLigne1 = l1.id;
  dialogue.idLigne2 = l2.id;
  dialogue.droites = d;
  dialogue.sommet = d.fin1;
  dialogue.angleLignes = angle;
  valeursRaccordement& v = dialogue.valeurs;
  v.rayon = v.parametre1 = v.parametre2 = 200.0;
  v.mode1 = v.mode2 = kParOuverture;
  // A quarter of the deflection to each clothoid: the arc takes the other half.
  v.ouverture1 = v.ouverture2 = (std::numbers::pi - angle) / 4.0;
  v.symetrique = 1;
  dialogue.recalculer();
  if (dialogue.DoModal() != IDOK) return RTNORM;
  if (!dialogue.raccordementDessine) {
    zrGiveUp("\nRaccordement impossible avec ces valeurs: rien n'est dessiné, les lignes restent entières.");
    return RTNORM;
  }
  marquerEtCouper(l1.id, dialogue.pointTangence1);
  marquerEtCouper(l2.id, dialogue.pointTangence2);
  direRaccordement(dialogue.raccordement, v);
  return RTNORM;
}
