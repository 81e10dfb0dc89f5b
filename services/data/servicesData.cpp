// The data plug-in: its entry point, its LISP function table and dispatcher, and the object
// snap, path, progress window and grouping services offered to LISP programs.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "CDlgAvancement.h"
#include "CResbuf.h"
#include "CUndoMark.h"
#include "app/docman.h"
#include "app/rxapp.h"
#include "dessinUtil.h"
#include "ed/sysvars.h"
#include "lisp/lisp.h"
#include "tableFonctionsLisp.h"

ZR_PLUGIN_VERSION()

namespace {

// OSMODE bit that suspends the running object snaps.
constexpr int kOsnapSuspendu = 0x4000;

int osmodeSauve = 0;
CDlgAvancement* g_avancement = nullptr;
bool g_avancementOuvert = false;

int NoOsMode() {
  resbuf rb{};
  acedGetVar("OSMODE", &rb);
  osmodeSauve = lispArgAsInt(&rb) == -99999999 ? 0 : lispArgAsInt(&rb);
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(osmodeSauve | kOsnapSuspendu);
  acedSetVar("OSMODE", &rb);
  return 1;
}

int ResetOsMode() {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(osmodeSauve & 0xBFFF);
  acedSetVar("OSMODE", &rb);
  return 1;
}

int ZurerevFile() {
  // The host keeps the argument chain and frees it after the call.
  const resbuf* args = acedGetArgs();
  if (!args || args->restype != RTSTR) {
    acedRetNil();
    return 0;
  }
  CString path;
  path.Format("c:/zurerev4.5/%s", args->resval.rstring ? args->resval.rstring : "");
  acedRetStr(path);
  return 1;
}

int ZurerevBeginMsg() {
  if (g_avancementOuvert) return 1;
  CModuleResourceGuard ressources;
  auto* dlg = new CDlgAvancement(acedGetAcadFrame());
  if (!dlg->Create(IDD_AVANCEMENT, acedGetAcadFrame())) {
    delete dlg;
    return 0;
  }
  dlg->ShowWindow(SW_SHOW);
  g_avancement = dlg;
  g_avancementOuvert = true;
  return 1;
}

bool estNombre(const resbuf* rb) {
  return rb && (rb->restype == RTREAL || rb->restype == RTSHORT || rb->restype == RTLONG);
}

int ZurerevMessage() {
  if (!g_avancementOuvert || !g_avancement) return 0;
  const resbuf* args = acedGetArgs();
  if (!args || !args->rbnext || args->rbnext->rbnext) return 0;  // exactly two arguments
  const resbuf* texte = args->rbnext;
  if (!estNombre(args) || texte->restype != RTSTR) return 0;
  // Truncated toward zero, with a margin for fractions that are not exact in binary (0.29 is
  // 28.999... percent as a double and must show 29). The bar runs from 0 to 100: a fraction
  // beyond it stands at its end (and is brought there before the conversion, which a huge or
  // not-a-number value would overflow).
  double pourcent = lispArgAsReal(args) * 100.0;
  pourcent = std::isnan(pourcent) ? 0.0 : std::clamp(pourcent, 0.0, 100.0);
  const int position = static_cast<int>(pourcent + 1e-9);
  if (CWnd* barre = g_avancement->GetDlgItem(IDC_AVANCEMENT_BARRE)) {
    barre->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    barre->SendMessage(PBM_SETPOS, static_cast<WPARAM>(position), 0);
    barre->SendMessage(WM_SETREDRAW, TRUE, 0);
  }
  g_avancement->SetDlgItemText(IDC_AVANCEMENT_TEXTE, texte->resval.rstring ? texte->resval.rstring : "");
  return 1;
}

int ZurerevEndMsg() {
  if (!g_avancementOuvert) return 0;
  if (g_avancement) {
    g_avancement->ShowWindow(SW_HIDE);
    g_avancement->DestroyWindow();
    delete g_avancement;
  }
  g_avancement = nullptr;
  g_avancementOuvert = false;
  return 1;
}

int lispZurerevEndGroup() { return ZurerevEndGroup(); }
int lispZurerevBeginGroup() { return ZurerevBeginGroup(); }

// None asks anything at the command line, nor changes records the plug-in takes back on UNDO.
constexpr fonctionLisp tableServicesLisp[8] = {
    {"NoOsMode", NoOsMode, kLaisseDonnees, kServicesPourLisp, "suspend les accrochages aux objets", ""},
    {"ResetOsMode", ResetOsMode, kLaisseDonnees, kServicesPourLisp, "rétablit les accrochages aux objets", ""},
    {"ZurerevFile", ZurerevFile, kLaisseDonnees, kServicesPourLisp, "chemin d'un fichier de support", ""},
    {"ZurerevBeginMsg", ZurerevBeginMsg, kLaisseDonnees, kServicesPourLisp, "ouvre la fenêtre d'avancement", ""},
    {"ZurerevMessage", ZurerevMessage, kLaisseDonnees, kServicesPourLisp, "avance la fenêtre d'avancement (fraction, texte)", ""},
    {"ZurerevEndMsg", ZurerevEndMsg, kLaisseDonnees, kServicesPourLisp, "ferme la fenêtre d'avancement", ""},
    {"ZurerevEndGroup", lispZurerevEndGroup, kLaisseDonnees, kServicesPourLisp, "groupe les entités créées depuis la marque", ""},
    {"ZurerevBeginGroup", lispZurerevBeginGroup, kLaisseDonnees, kServicesPourLisp, "pose la marque de groupe sur la dernière entité", ""},
};
static_assert(nomsDistincts(tableServicesLisp));
const tableFonctionsLisp kServicesLisp(tableServicesLisp);

}  // namespace

extern "C" ZR_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      enregistrerModeleAvancement();
      kServicesLisp.decrire();  // for HELP
      if (AcRxDynamicLinker* linker = acrxDynamicLinker) {
        linker->unlockApplication(appId);
        linker->registerAppMDIAware(appId);
      }
      break;
    case AcRx::kUnloadAppMsg:
      ZurerevEndMsg();
      kServicesLisp.retirerPartout();
      oublierModeleAvancement();
      break;
    case AcRx::kLoadDwgMsg:
      kServicesLisp.definir();
      break;
    case AcRx::kInvkSubrMsg:
      kServicesLisp.executer(/*resultatVide=*/true);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
