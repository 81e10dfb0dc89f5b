// LISP functions of the survey points on the code library, the block of a code, the scale of
// point blocks, the choice of a code and the removal of a file.
#include <cmath>
#include <string>

#include "argumentsLisp.h"
#include "blocInfo.h"
#include "Topo/Points/blocsPoints.h"
#include "compat/filechecks.h"
#include "compat/paths.h"
#include "db/dbapserv.h"
#include "db/dbents.h"
#include "ed/output.h"
#include "demandesTopo.h"
#include "dialogueUtil.h"
#include "ed/userio.h"
#include "Topo/Outils/installation.h"
#include "lispTopo.h"
#include "lisp/lisp.h"
#include "listePointsDuDessin.h"
#include "Topo/Points/stockageTopo.h"
#include "Topo/Codes/tableCodification.h"

namespace {

int nil() {
  acedRetNil();
  return RTERROR;
}

// Below this a block scale factor counts as none.
constexpr double kFacteurMinimum = 1e-6;

}  // namespace

int lispLoadCodePt() {
  if (bibliothequeCodes == nullptr || bibliothequeCodes->codes.IsEmpty()) return nil();
  bibliothequeCodes->trier();
  resbuf* liste = nullptr;
  resbuf** fin = &liste;
  for (const definitionCode& d : bibliothequeCodes->codes) {
    *fin = acutBuildList(RTLB, RTSHORT, d.code, RTSTR, d.libelle.GetString(), RTDOTE, 0);
    if (*fin == nullptr) {
      acutRelRb(liste);
      return nil();
    }
    while (*fin != nullptr) fin = &(*fin)->rbnext;
  }
  acedRetList(liste);
  acutRelRb(liste);
  return RTNORM;
}

int lispAddCodePt() {
  const argumentsLisp args;
  if (!argumentsLisp::estEntier(args[0]) || !argumentsLisp::estType(args[1], RTSTR) || bibliothequeCodes == nullptr) {
    return nil();
  }
  definitionCode d;
  d.code = argumentsLisp::entier(args[0]);
  if (!codeValide(d.code)) d.code = kCodeMinimum;
  d.libelle = args[1]->resval.rstring;
  d.libelle.Trim(" \t");
  if (d.libelle.IsEmpty()) d.libelle.Format("Code %d", d.code);
  if (bibliothequeCodes->indexDuCode(d.code) < 0) bibliothequeCodes->codes.Add(d);
  return RTNORM;
}

int lispResetCodesPts() {
  if (bibliothequeCodes == nullptr) return RTERROR;
  bibliothequeCodes->codes.RemoveAll();
  return RTNORM;
}

int lispChgRepPts() {
  const argumentsLisp args;
  if (!argumentsLisp::estEntier(args[0]) || !argumentsLisp::estType(args[1], RTSTR)) return RTERROR;
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return RTERROR;
  CString fichier;
  formerCheminInstallation(args[1]->resval.rstring, fichier);
  fichier.MakeLower();
  if (fichier.Right(4) != ".dwg") fichier += ".dwg";
  AcDbObjectId bloc;
  if (!insertDwgAsBlock(&bloc, fichier, acdbHostApplicationServices()->workingDatabase())) return RTERROR;
  const int code = argumentsLisp::entier(args[0]);
  for (pointDuDessin& p : table->points) {
    AcDbEntity* entite = nullptr;
    if (p.code != code || acdbOpenObject(entite, AcDbObjectId(p.block), AcDb::kForWrite) != Acad::eOk) continue;
    if (auto* reference = AcDbBlockReference::cast(entite)) reference->setBlockTableRecord(bloc);
    entite->close();
  }
  return RTNORM;
}

int lispUpdArxTxt() {
  const argumentsLisp args;
  if (!argumentsLisp::estNombre(args[0])) return RTERROR;
  const double facteur = std::fabs(argumentsLisp::reel(args[0]));
  facteurEchelleBlocs = facteur >= kFacteurMinimum && std::isfinite(facteur) ? facteur : 1.0;
  return RTNORM;
}

int lispSelectionnerCode() {
  int code = 0;
  if (!demanderCode(&code)) return nil();
  acedRetInt(code);
  return RTNORM;
}

int lispSpDelFile() {
  const argumentsLisp args;
  if (!argumentsLisp::estType(args[0], RTSTR)) return nil();
  // The host's one checked removal; a refusal says why (an installed file, a folder ...).
  std::string raison;
  const std::string chemin = zr::hostPath(args[0]->resval.rstring);
  if (!zr::removeFile(chemin, &raison)) {
    // No such file: nothing to remove, nil. A removal refused or failed: the function gives up,
    // a script stopping there.
    if (fichierAbsent(chemin)) acutPrintf("\n%s", raison.c_str());
    else zrGiveUp("\n%s", raison.c_str());
    return nil();
  }
  acedRetInt(1);
  return RTNORM;
}
