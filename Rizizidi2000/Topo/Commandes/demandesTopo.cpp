// Asking for a point code or a point number.
#include "demandesTopo.h"

#include <strings.h>

#include "Topo/Dialogues/CDlgPointsDessin.h"
#include "blocInfo.h"
#include "Topo/Points/blocsPoints.h"
#include "compat/cstring.h"
#include "ed/output.h"
#include "ed/sysvars.h"
#include "ed/userio.h"
#include "Topo/Outils/outilsTopo.h"

int modeDesignation = 0;
int dernierCode = 1;
int couleurVcode = 0;

namespace {

// The host's limit for attribute values read at a pick.
constexpr int kTailleValeurAttribut = 512;
// ERRNO after a pick that found no entity.
constexpr int kErrnoRienTrouve = 7;

constexpr const char* kPasUnBloc = "\nCe n'est pas un block Zurerev";

// Whether the keyword answered is `attendu`: the prompts' keywords are the words they show, which
// the host takes whole, by their capital or cut short ("T", "To", "Tous").
bool motCle(const char* attendu) {
  char texte[kTailleValeurAttribut + 1] = "";
  return acedGetInput(texte) == RTNORM && strcasecmp(texte, attendu) == 0;
}

// The value of the attribute of the picked entity: 1 found, 0 not a point block (said).
int valeurPiquee(const ads_name entite, const char* tag, char (&valeur)[kTailleValeurAttribut + 1]) {
  if (getAttributeValueByEname(entite, tag, valeur, sizeof valeur)) return 1;
  acutPrintf(kPasUnBloc);
  return 0;
}

void effacerErrno() {
  resbuf zero;
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  zero.rbnext = nullptr;
  acedSetVar("ERRNO", &zero);
}

int erreurCourante() {
  resbuf valeur;
  valeur.rbnext = nullptr;
  if (acedGetVar("ERRNO", &valeur) != RTNORM || valeur.restype != RTSHORT) return 0;
  return valeur.resval.rint;
}

}  // namespace

void reinitialiserReglagesTopo() {
  modeDesignation = 0;
  dernierCode = 1;
  couleurVcode = 0;
  facteurEchelleBlocs = 1.0;
  reinitialiserTriPointsDessin();
}

int demanderCode(int* code) {
  for (;;) {
    if (modeDesignation == 1) {
      acedInitGet(RSG_NONULL, "Code Tous");
      ads_name entite;
      ads_point point;
      const int rc = acedEntSel("\nCode a utiliser / Tous / Code :", entite, point);
      if (rc == RTKWORD) {
        if (motCle("Tous")) {
          *code = kTousLesCodes;
          return 1;
        }
        if (motCle("Code")) modeDesignation = 0;
        continue;
      }
      if (rc != RTNORM) return 0;
      char valeur[kTailleValeurAttribut + 1];
      if (!valeurPiquee(entite, "CODE", valeur)) continue;
      const int lu = entierDuTexte(valeur);
      // A block without a code is no default for the next prompt.
      if (lu <= 0) continue;
      dernierCode = lu;
      *code = lu;
      return 1;
    }
    acedInitGet(RSG_NOZERO | RSG_NONEG, "Sel Tous");
    CString invite;
    invite.Format("\nCode à utiliser / Tous / Sel [%d]", dernierCode);
    int valeur = 0;
    const int rc = acedGetInt(invite, &valeur);
    if (rc == RTNONE) {
      *code = dernierCode;
      return 1;
    }
    if (rc == RTNORM) {
      dernierCode = valeur;
      *code = valeur;
      return 1;
    }
    if (rc != RTKWORD) return 0;
    if (motCle("Tous")) {
      *code = kTousLesCodes;
      return 1;
    }
    if (motCle("Sel")) modeDesignation = 1;
  }
}

int demanderNumero(const char* invite, int* numero) {
  for (;;) {
    if (modeDesignation == 1) {
      acedInitGet(RSG_NONULL | RSG_OTHER, "Numero");
      CString texte;
      texte.Format("\n%s / Numero :", invite != nullptr ? invite : "");
      ads_name entite;
      ads_point point;
      effacerErrno();
      const int rc = acedEntSel(texte, entite, point);
      if (rc == RTKWORD) {
        if (motCle("Numero")) modeDesignation = 0;
        continue;
      }
      if (rc == RTERROR) {
        // Typed text is a number; a pick that found nothing ends the prompt.
        char tape[kTailleValeurAttribut + 1] = "";
        if (erreurCourante() == kErrnoRienTrouve) {
          acutPrintf("\nAucun point numéroté à cet endroit.");
          return 0;
        }
        if (acedGetInput(tape) != RTNORM) return 0;
        const int lu = entierDuTexte(tape);
        if (lu <= 0) {
          zrRefuseInput("\nNumero invalide");
          continue;
        }
        *numero = lu;
        return 1;
      }
      if (rc != RTNORM) return 0;
      char valeur[kTailleValeurAttribut + 1];
      if (!valeurPiquee(entite, "NUMPT", valeur)) continue;
      const int lu = entierDuTexte(valeur);
      if (lu <= 0) continue;
      *numero = lu;
      return 1;
    }
    acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, "Sel");
    CString texte;
    texte.Format("\n%s / Sel :", invite != nullptr ? invite : "");
    int valeur = 0;
    const int rc = acedGetInt(texte, &valeur);
    if (rc == RTNORM) {
      if (valeur > 0) {
        *numero = valeur;
        return 1;
      }
      zrRefuseInput("\nNumero invalide");
      continue;
    }
    if (rc != RTKWORD) return 0;
    if (motCle("Sel")) modeDesignation = 1;
  }
}
