// LISP functions of the survey points that work on the screen: marks on the points of a code,
// the zoom on the table, a point asked with a prompt, a pause, and the polyline through
// numbered points.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "CUndoMark.h"
#include "argumentsLisp.h"
#include "core/wholenumber.h"
#include "db/dbpl.h"
#include "demandesTopo.h"
#include "dessinUtil.h"
#include "ed/graphics.h"
#include "ed/output.h"
#include "ed/sysvars.h"
#include "ed/userio.h"
#include "lispTopo.h"
#include "lisp/lisp.h"
#include "listePointsDuDessin.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Points/stockageTopo.h"

namespace {

int nil() {
  acedRetNil();
  return RTERROR;
}

// Half the size of a mark of c:vcode: five pixels of the screen in drawing units.
double demiCroix() {
  resbuf valeur;
  valeur.rbnext = nullptr;
  double hauteurVue = 1.0;
  if (acedGetVar("VIEWSIZE", &valeur) == RTNORM && valeur.restype == RTREAL) hauteurVue = valeur.resval.rreal;
  double pixels = 0.0;
  if (acedGetVar("SCREENSIZE", &valeur) == RTNORM && (valeur.restype == RTPOINT || valeur.restype == RT3DPOINT)) {
    pixels = std::min(valeur.resval.rpoint[0], valeur.resval.rpoint[1]);
  }
  return 5.0 * hauteurVue / (pixels > 0.0 ? pixels : 1.0);
}

// The margin of the zoom on one axis: a fortieth of the extent, at most 1.0; an extent of
// nothing (points in one column or one row) still gets a window of 1.0 on each side.
double marge(double etendue) {
  const double m = std::min(etendue / 40.0, 1.0);
  return m > 0.0 ? m : 1.0;
}

// The numbers from `premier` towards `dernier` by `pas` (pointing there) that name a point of
// the table, in that order. Read from the names rather than by trying every number, so a range
// of millions costs no more than the table.
std::vector<long long> numerosAParcourir(listePointsDuDessin& table, int premier, int dernier, int pas) {
  std::vector<long long> numeros;
  const long long bas = std::min(premier, dernier);
  const long long haut = std::max(premier, dernier);
  for (int i = 0; i < table.nbPoint(); ++i) {
    // Tabs trimmed too: a superset of the keys a lookup by number can reach; each is checked.
    const CString cle = cleNomPoint(table.points[i].name, /*tabulations=*/true);
    if (cle.IsEmpty()) continue;
    const zr::num::WholeNumber lu = zr::num::readWholeNumber(std::string_view(cle.GetString(), cle.GetLength()));
    if (lu.status != zr::num::WholeNumberStatus::ok) continue;
    const long long n = lu.value;
    if (n < bas || n > haut || (n - premier) % pas != 0) continue;
    CString ecrit;
    ecrit.Format("%lld", n);
    if (ecrit != cle) continue;  // "07" or "+7" is not the name of 7
    numeros.push_back(n);
  }
  std::sort(numeros.begin(), numeros.end());
  numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
  if (pas < 0) std::reverse(numeros.begin(), numeros.end());
  return numeros;
}

}  // namespace

int lispVcode() {
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return RTERROR;
  const double s = demiCroix();
  int code = 0;
  if (acedGetInt("\nCode des points a visualiser:", &code) != RTNORM) return RTERROR;
  couleurVcode = couleurVcode + 1 == 8 ? 1 : couleurVcode + 1;
  for (pointDuDessin& p : table->points) {
    if (p.code != code) continue;
    const ads_point gauche = {p.X - s, p.Y, p.Z}, droite = {p.X + s, p.Y, p.Z};
    const ads_point bas = {p.X, p.Y - s, p.Z}, haut = {p.X, p.Y + s, p.Z};
    acedGrDraw(gauche, droite, couleurVcode, 0);
    acedGrDraw(bas, haut, couleurVcode, 0);
  }
  return RTNORM;
}

int lispZoomLeve() {
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return RTERROR;
  if (table->nbPoint() < 2) {
    acutPrintf("\nPas de points dans cette table");
    return RTERROR;
  }
  double minX = table->points[0].X, maxX = minX, minY = table->points[0].Y, maxY = minY;
  for (pointDuDessin& p : table->points) {
    // Copies: the packed record's members cannot be bound to references.
    const double x = p.X;
    const double y = p.Y;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  const double mx = marge(maxX - minX);
  const double my = marge(maxY - minY);
  zoomWindow(AcGePoint3d(minX - mx, minY - my, 0.0), AcGePoint3d(maxX + mx, maxY + my, 0.0));
  return RTNORM;
}

int lispKGetPt() {
  const argumentsLisp args;
  if (args[0] == nullptr) {
    acutPrintf("\n1er param = NULL");
    return nil();
  }
  if (!argumentsLisp::estType(args[0], RTSTR)) {
    acutPrintf("\n1er param n'est pas une chaine");
    return nil();
  }
  if (args[1] == nullptr) {
    acutPrintf("\n2eme param = NULL");
    return nil();
  }
  ads_point base = {0.0, 0.0, 0.0};
  bool avecBase = false;
  if (argumentsLisp::estType(args[1], RTPOINT) || argumentsLisp::estType(args[1], RT3DPOINT)) {
    base[0] = args[1]->resval.rpoint[0];
    base[1] = args[1]->resval.rpoint[1];
    avecBase = true;
  } else if (!argumentsLisp::estType(args[1], RTNIL)) {
    acutPrintf("\n2eme param n'est pas un point, son code est %d", args[1]->restype);
    return nil();
  }
  acedInitGet(RSG_NONULL, nullptr);
  ads_point point;
  if (acedGetPoint(avecBase ? base : nullptr, args[0]->resval.rstring, point) != RTNORM) return nil();
  acedRetPoint(point);
  return RTNORM;
}

int lispWaitUser() {
  acutPrintf("\nAppuyez sur une touche pour continuer ");
  int type = 0;
  resbuf lu;
  lu.rbnext = nullptr;
  // Pointer moves go on waiting; any other input (a key, a pick, Escape) ends the wait.
  while (acedGrRead(12, &type, &lu) == RTNORM && type == 5) {
  }
  return RTNORM;
}

int lispTopJndre() {
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return RTERROR;
  int premier = 0;
  int dernier = 0;
  int filtre = 0;
  if (!demanderNumero("\nNumero de départ", &premier) || !demanderNumero("\nNumero de fin", &dernier) ||
      !demanderCode(&filtre)) {
    return RTERROR;
  }
  int pas = 1;
  const int rc = acedGetInt("\nIncrement [1] :", &pas);
  if (rc == RTNONE) {
    pas = 1;
  } else if (rc != RTNORM) {
    return RTERROR;
  }
  // A polyline joins two points at least: anything less draws nothing and gives up, saying why,
  // so that a script does not go on as if the line were there.
  if (premier == dernier) {
    zrGiveUp(
        "\nNuméro de fin égal au numéro de départ (%d) : il faut deux points pour une polyligne, rien n'est "
        "dessiné.",
        premier);
    return RTERROR;
  }
  if (pas == 0) {
    zrGiveUp("\nIncrément 0 : aucun numéro après %d, rien n'est dessiné.", premier);
    return RTERROR;
  }
  pas = premier < dernier ? std::abs(pas) : -std::abs(pas);

  std::vector<AcGePoint2d> sommets;
  CString nom;
  for (long long n : numerosAParcourir(*table, premier, dernier, pas)) {
    nom.Format("%lld", n);
    AcGePoint3d position;
    int code = 0;
    if (!table->getBlockPosition(nom, position, code)) continue;
    if (filtre != kTousLesCodes && filtre != code) continue;
    sommets.emplace_back(position.x, position.y);
  }
  if (sommets.size() < 2) {
    CString quoi;
    quoi.Format("de %d à %d", premier, dernier);
    if (std::abs(pas) != 1) quoi.AppendFormat(" de %d en %d", std::abs(pas), std::abs(pas));
    if (filtre != kTousLesCodes) quoi.AppendFormat(" avec le code %d", filtre);
    zrGiveUp("\n%s point numéroté %s : il faut deux points pour une polyligne, rien n'est dessiné.",
             sommets.empty() ? "Aucun" : "Un seul", quoi.GetString());
    return RTERROR;
  }
  auto* polyligne = new AcDbPolyline();
  polyligne->setDatabaseDefaults();
  for (const AcGePoint2d& s : sommets) polyligne->addVertexAt(polyligne->numVerts(), s);
  return addToModelSpaceOwned(polyligne) == Acad::eOk ? RTNORM : RTERROR;
}
