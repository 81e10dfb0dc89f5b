// Duzozu2000: its entry point and the LISP functions pvdelfile, pv_li, pv_txt and pv_pli, which
// draw justified texts, lines and polylines in model space and remove files.
#include <cstdio>
#include <memory>
#include <string>

#include "app/rxapp.h"
#include "dialogueUtil.h"
#include "ed/userio.h"
#include "compat/filechecks.h"
#include "compat/paths.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "lisp/lisp.h"
#include "tableFonctionsLisp.h"

ZR_PLUGIN_VERSION()

namespace {

bool estPoint(const resbuf* rb) { return rb && (rb->restype == RTPOINT || rb->restype == RT3DPOINT); }
bool estReelOuCourt(const resbuf* rb) { return rb && (rb->restype == RTREAL || rb->restype == RTSHORT); }
double valeur(const resbuf* rb) { return rb->restype == RTREAL ? rb->resval.rreal : rb->resval.rint; }
AcGePoint3d pointPlan(const resbuf* rb) { return AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], 0.0); }

// The host keeps the argument chain and frees it after the call: it is only read here.
int pvdelfile() {
  const resbuf* args = acedGetArgs();
  if (!args || args->restype != RTSTR || !args->resval.rstring) {
    acedRetNil();  // nothing to remove
    return 0;
  }
  // The one checked removal of the host: a file only (never a folder), the user's copy of an
  // installed file but never the installed file itself, however its path is written; a refusal
  // says why.
  std::string raison;
  const std::string chemin = zr::hostPath(args->resval.rstring);
  if (!zr::removeFile(chemin, &raison)) {
    // No such file: nothing to remove, nil. A removal refused or failed: the function gives up,
    // a script stopping there.
    if (fichierAbsent(chemin)) acutPrintf("\n%s", raison.c_str());
    else zrGiveUp("\n%s", raison.c_str());
    acedRetNil();
    return 0;
  }
  acedRetInt(1);
  return 1;
}

int pv_li() {
  for (const resbuf* rb = acedGetArgs(); estPoint(rb) && estPoint(rb->rbnext); rb = rb->rbnext) {
    addToModelSpaceOwned(new AcDbLine(pointPlan(rb), pointPlan(rb->rbnext)));
  }
  acedRetVoid();
  return 1;
}

int pv_txt() {
  const resbuf* justif = acedGetArgs();
  if (!justif || justif->restype != RTSTR) return signalFail("\nparam justif: non str"), 0;
  const resbuf* position = justif->rbnext;
  if (!estPoint(position)) return signalFail("\nparam position: non point"), 0;
  const resbuf* hauteur = position->rbnext;
  if (!estReelOuCourt(hauteur)) return signalFail("\n1er param: non reel"), 0;
  const resbuf* rotation = hauteur->rbnext;
  if (!estReelOuCourt(rotation)) return signalFail("\nparam rot: non reel"), 0;
  const resbuf* texte = rotation->rbnext;
  if (!texte || texte->restype != RTSTR) return signalFail("\n1er param texte: non str"), 0;

  const char* s = texte->resval.rstring ? texte->resval.rstring : "";
  AcGePoint3d p = pointPlan(position);
  double h = valeur(hauteur);
  double rot = valeur(rotation);
  // An angle that names no direction any more (beyond 2^55 radians) makes no text: said.
  if (double reduit = 0.0; !zr::db::takeAngle(rot, reduit)) return signalFail("\nparam rot: angle hors limites"), 0;
  char choix = justif->resval.rstring ? justif->resval.rstring[0] : '\0';
  switch (choix) {
    case 'L': case 'l': addText(s, p, h, rot, nullptr); break;
    case 'C': case 'c': addTextBottomCenter(s, p, h, rot, nullptr, AcDbObjectId(), kLargeurIllimitee); break;
    case 'M': case 'm': addTextMiddle(s, p, h, rot, nullptr, AcDbObjectId(), kLargeurIllimitee); break;
    case 'R': case 'r': addTextBottomRight(s, p, h, rot, nullptr, AcDbObjectId(), kLargeurIllimitee); break;
    default: break;
  }
  acedRetVoid();
  return 1;
}

int pv_pli() {
  const resbuf* args = acedGetArgs();
  if (!args) {
    acedRetVoid();
    return 1;
  }
  // Between the list's opening mark (the first item) and its closing mark (the last item).
  auto pl = std::make_unique<AcDbPolyline>();
  for (const resbuf* rb = args->rbnext; rb && rb->rbnext && estPoint(rb); rb = rb->rbnext) {
    pl->addVertexAt(pl->numVerts(), AcGePoint2d(rb->resval.rpoint[0], rb->resval.rpoint[1]));
  }
  // A polyline of fewer than two vertices draws nothing and would only be a degenerate entity.
  if (pl->numVerts() >= 2) addToModelSpaceOwned(pl.release());
  acedRetVoid();
  return 1;
}

// None asks anything at the command line, nor changes records the plug-in takes back on UNDO.
constexpr fonctionLisp kFonctions[4] = {
    {"pvdelfile", pvdelfile, kLaisseDonnees, kServicesPourLisp, "supprime un fichier de l'utilisateur (ni un dossier, ni un fichier installé)", ""},
    {"pv_li", pv_li, kLaisseDonnees, kServicesPourLisp, "dessine des lignes entre points successifs", ""},
    {"pv_txt", pv_txt, kLaisseDonnees, kServicesPourLisp, "écrit un texte (justification, position, hauteur, rotation, texte)", ""},
    {"pv_pli", pv_pli, kLaisseDonnees, kServicesPourLisp, "dessine une polyligne par une liste de points", ""},
};
static_assert(nomsDistincts(kFonctions));
const tableFonctionsLisp kTraversLisp(kFonctions);

}  // namespace

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->registerAppMDIAware(appId);
      acrxUnlockApplication(appId);
      kTraversLisp.decrire();  // for HELP
      break;
    case AcRx::kUnloadAppMsg:
      kTraversLisp.retirerPartout();
      break;
    case AcRx::kLoadDwgMsg:
      kTraversLisp.definir();
      break;
    case AcRx::kUnloadDwgMsg:
      kTraversLisp.retirer();
      acutPrintf("Unloading.\n");
      break;
    case AcRx::kInvkSubrMsg:
      // Each function sets its own result.
      kTraversLisp.executer(/*resultatVide=*/false);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
