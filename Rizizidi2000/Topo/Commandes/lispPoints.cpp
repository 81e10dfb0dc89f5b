// LISP functions on the points of the current table: creation, lookups and selections.
#include <algorithm>
#include <vector>

#include "argumentsLisp.h"
#include "Topo/Dialogues/CDlgPointsDessin.h"
#include "Topo/Points/blocsPoints.h"
#include "db/entlist.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "lispTopo.h"
#include "lisp/lisp.h"
#include "Topo/Outils/outilsTopo.h"
#include "listePointsDuDessin.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Points/pointXYZ.h"
#include "projetsTopo.h"
#include "Topo/Points/stockageTopo.h"
#include "texteUtil.h"

namespace {

// Sets the LISP result to nil and returns RTERROR, so a failing path can end with `return nil();`
// in one step.
int nil() {
  acedRetNil();
  return RTERROR;
}

// Names that only wait for a number ("", "*", dots): several points may carry them.
bool nomProvisoire(const char* nom) {
  CString reste(nom);
  // Trimming works only at both ends, so "*.." gives "" and counts as waiting for a number, while
  // "1.2" or "A*B" stay as they are and are real names.
  reste.Trim(" *.");
  return reste.IsEmpty();
}

// A code given as a number: truncated toward zero; a value that is not a code gives 1.
int codeDepuisNombre(double valeur) {
  // NaN fails both tests and gives kCodeMinimum. A value just below the next whole number still
  // passes: kCodeMaximum + 0.9 is accepted and truncated to kCodeMaximum, and 12.7 gives 12.
  return valeur >= kCodeMinimum && valeur < kCodeMaximum + 1.0 ? static_cast<int>(valeur) : kCodeMinimum;
}

// The selection set of the blocks of `points` that have an entity, returned to LISP.
int retournerSelection(listePointsDuDessin& table, const std::vector<int>& positions) {
  ads_name selection;
  // Adding nothing to nothing creates an empty set, so a call that matches no point still returns
  // a set, empty, rather than nil.
  if (acedSSAdd(nullptr, nullptr, selection) != RTNORM) return nil();
  for (int i : positions) {
    const AcDbObjectId bloc(table.points[i].block);
    ads_name nom;
    // Points with no block, or whose block was erased, are left out without a message, so the set
    // can be smaller than `positions`.
    if (bloc.isNull() || bloc.isErased() || acdbGetAdsName(nom, bloc) != Acad::eOk) continue;
    acedSSAdd(nom, selection, selection);
  }
  acedRetName(selection, RTPICKS);
  return RTNORM;
}

}  // namespace

int lispAddPt() {
  const argumentsLisp args;
  // Arguments in order: name (string), code (number), point, altitude, observation. All five must
  // be present even when the last two are not used.
  if (args.nombre() < 5 || !argumentsLisp::estType(args[0], RTSTR)) return nil();
  if (!argumentsLisp::estNombre(args[1])) return nil();
  pointXYZ point;
  // Only X and Y come from the third argument; the altitude is taken from the fourth one alone.
  if (!argumentsLisp::pointXY(args[2], /*liste=*/true, point.X, point.Y)) return nil();
  point.nom = args[0]->resval.rstring;
  if (!nomPointStockable(point.nom)) {
    acutPrintf("\nadd_pt : le nom « %s » a des caractères que Windows-1252 ne connaît pas : point non ajouté.",
               point.nom.GetString());
    return nil();
  }
  point.code = codeDepuisNombre(argumentsLisp::reel(args[1]));
  point.Z = kSansAltitude;
  // A number is taken as it is, and a numeric string is parsed ("12.5" gives 12.5). A string that
  // does not parse, nil or any other type leaves the point without an altitude.
  if (argumentsLisp::estNombre(args[3])) {
    point.Z = argumentsLisp::reel(args[3]);
  } else if (argumentsLisp::estType(args[3], RTSTR) && !stringToDouble(args[3]->resval.rstring, &point.Z)) {
    point.Z = kSansAltitude;
  }
  if (argumentsLisp::estType(args[4], RTSTR)) point.observation = args[4]->resval.rstring;

  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return nil();
  // A second point of the same name would hide the first from every lookup by name.
  pointDuDessin nomme;
  // The lookup uses the name as a pointDuDessin holds it, not as LISP gave it, so it compares in
  // the same form as the table's entries.
  nomme.setNomPoint(point.nom);
  int position = -1;
  // Placeholder names skip the check, so several points waiting for a number can be added.
  if (!nomProvisoire(nomme.getNomPoint()) && table->existPoint(nomme.getNomPoint(), position)) {
    acutPrintf("\nadd_pt : le point %s existe déjà ; il n'est pas ajouté.", nomme.getNomPoint());
    return nil();
  }
  if (!point.ajouterAuDessin()) {
    acutPrintf("\nadd_pt : le bloc du point %s n'a pas pu être créé.", nomme.getNomPoint());
    return nil();
  }
  return RTNORM;
}

int lispKrvnAddPt() {
  const argumentsLisp args;
  if (args.nombre() < 5) return nil();
  // Unlike add_pt, wrong types give RTERROR without setting nil. Only a missing argument sets nil.
  if (!argumentsLisp::estType(args[0], RTSTR) || !(argumentsLisp::estEntier(args[1]) || argumentsLisp::estType(args[1], RTSTR))) {
    return RTERROR;
  }
  const bool point = argumentsLisp::estType(args[2], RTPOINT) || argumentsLisp::estType(args[2], RT3DPOINT);
  const bool z = argumentsLisp::estNombre(args[3]) || argumentsLisp::estType(args[3], RTNIL);
  if (!point || !z || !argumentsLisp::estType(args[4], RTSTR)) return RTERROR;
  if (!nomPointStockable(args[0]->resval.rstring)) {
    acutPrintf("\nkrvnaddpt : le nom « %s » a des caractères que Windows-1252 ne connaît pas : point non ajouté.",
               args[0]->resval.rstring);
    return RTERROR;
  }
  // The code may come as an integer or as text; a value codeValide refuses falls back to
  // kCodeMinimum.
  int code = argumentsLisp::estEntier(args[1]) ? argumentsLisp::entier(args[1]) : entierDuTexte(args[1]->resval.rstring);
  if (!codeValide(code)) code = kCodeMinimum;
  AcGePoint3d position(args[2]->resval.rpoint[0], args[2]->resval.rpoint[1],
                       argumentsLisp::estNombre(args[3]) ? argumentsLisp::reel(args[3]) : kSansAltitude);
  pointDuDessin nouveau;
  nouveau.setParams(args[0]->resval.rstring, position, code);
  if (!remplacerPoint(nouveau, args[4]->resval.rstring)) {
    // With no point tables at all, the failure prints nothing.
    if (tablesPoints != nullptr) acutPrintf("\nkrvnaddpt : le bloc du point %s n'a pas pu être créé.", nouveau.getNomPoint());
    return RTERROR;
  }
  return RTNORM;
}

int lispEnamePt() {
  const argumentsLisp args;
  if (args.nombre() == 0) return nil();
  // A first argument that is not a string returns RTERROR with no nil set; no argument at all
  // returns nil.
  if (!argumentsLisp::estType(args[0], RTSTR)) return RTERROR;
  listePointsDuDessin* table = tableEnCours();
  int i = -1;
  if (table == nullptr || !table->existPoint(args[0]->resval.rstring, i)) return nil();
  const AcDbObjectId bloc(table->points[i].block);
  ads_name nom;
  if (bloc.isNull() || bloc.isErased() || acdbGetAdsName(nom, bloc) != Acad::eOk) return nil();
  acedRetName(nom, RTENAME);
  return RTNORM;
}

int lispSelonCode() {
  const argumentsLisp args;
  if (!argumentsLisp::estEntier(args[0])) return nil();
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return nil();
  const int code = argumentsLisp::entier(args[0]);
  std::vector<int> positions;
  for (int i = 0; i < table->nbPoint(); ++i) {
    // Points are taken in table order. A code no point carries gives an empty selection set.
    if (table->points[i].code == code) positions.push_back(i);
  }
  return retournerSelection(*table, positions);
}

int lispSelonNum() {
  const argumentsLisp args;
  if (!argumentsLisp::estType(args[0], RTSTR) || !argumentsLisp::estType(args[1], RTSHORT) ||
      !argumentsLisp::estType(args[2], RTSHORT)) {
    return nil();
  }
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return nil();
  // The two bounds may come in either order. Each number in the range costs one lookup by name, so
  // the work grows with the range, not with the table.
  const int premier = std::min(args[1]->resval.rint, args[2]->resval.rint);
  const int dernier = std::max(args[1]->resval.rint, args[2]->resval.rint);
  std::vector<int> positions;
  CString nom;
  for (int n = premier; n <= dernier; ++n) {
    // Names are the prefix followed by the plain decimal number: "P", 3, 1 looks up P1, P2 and P3,
    // never "P01".
    nom.Format("%s%d", args[0]->resval.rstring, n);
    int i = -1;
    if (table->existPoint(nom, i)) positions.push_back(i);
  }
  return retournerSelection(*table, positions);
}

int lispSelectAll() {
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return nil();
  std::vector<int> positions(table->nbPoint());
  for (int i = 0; i < table->nbPoint(); ++i) positions[i] = i;
  // Points without a drawn block drop out in retournerSelection.
  return retournerSelection(*table, positions);
}

int lispMaxNum() {
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return nil();
  // Returns one more than getMaxNum gives, as the next number to use.
  acedRetInt(table->getMaxNum() + 1);
  return RTNORM;
}

int lispRegPts() {
  listePointsDuDessin* table = tableEnCours();
  // Without a table this returns RTERROR and sets no nil.
  if (table == nullptr) return RTERROR;
  table->updateDrawing();
  return RTNORM;
}

int lispChoixPoint() {
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return nil();
  const int i = choisirPoint(100);
  // The index choisirPoint gives is checked against the table before it is read; a negative or
  // out-of-range index gives nil.
  if (i < 0 || i >= table->nbPoint()) return nil();
  acedRetStr(table->points[i].getNomPoint());
  return RTNORM;
}
