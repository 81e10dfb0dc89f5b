// implantauto.
#include "lispImplantation.h"

#include "CDlgImplantationAuto.h"
#include "CDlgParamsDessinImplantation.h"
#include "CDlgParamsImplantation.h"
#include "CUndoMark.h"
#include "Topo/Commandes/argumentsLisp.h"
#include "collecteImplantation.h"
#include "implantationDessin.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Topo/Points/stockageTopo.h"
#include "suiviCalculHote.h"

int lispImplantAuto() {
  const argumentsLisp arguments;
  // The argument is looked at before the settings are asked: a wrong call asks nothing.
  const resbuf* selection = arguments[0];
  // A call refused for its argument is a refusal: a script stops at its line.
  if (!argumentsLisp::estType(selection, RTPICKS)) {
    zrRefuseInput("\nimplantauto : un jeu de sélection est attendu, par exemple (implantauto (ssget)).\n");
    return RTERROR;
  }
  // The settings dialog is shown only once the argument is accepted; cancelling it ends the call
  // with RTERROR.
  if (!editerParamsImplantation()) return RTERROR;
  const parametresImplantation& parametres = parametresImplantationModule();
  messagesCalculHote messages;
  densificationImplantation densification(parametres, messages);
  collecterPointsImplantation(selection->resval.rlname, densification);
  // When the densifier turned invalid while reading, the call ends with RTERROR and no message of
  // its own.
  if (!densification.valide()) return RTERROR;
  if (densification.points().empty()) {
    zrGiveUp("\nimplantauto : aucun point à implanter dans la sélection.\n");
    return RTERROR;
  }
  // Duplicates are removed before counting, so two entities at the same place count once and are
  // refused as fewer than two distinct points.
  const std::vector<AcGePoint3d> points = retirerDoublons(densification.points());
  if (points.size() < 2) {
    zrGiveUp("\nimplantauto : il faut au moins deux points distincts à implanter.\n");
    return RTERROR;
  }
  listePointsDuDessin* table = tableEnCours();
  // Without a current table the call ends with RTERROR and no message of its own.
  if (table == nullptr) return RTERROR;

  implantationAuto moteur;
  // The naming settings go into the engine before preparer, which names the points from them.
  moteur.prefixe = parametres.prefixe;
  moteur.suffixe = parametres.suffixe;
  moteur.premierNumero = parametres.premierNumero;
  moteur.preparer(pointsTableImplantation(*table), points, parametres.codeStation);
  if (moteur.nombreCandidates() == 0) {
    CString code("(aucun code de station n'est choisi)");
    // A negative code means none chosen; otherwise the message names it, code 100 reading "de code
    // 100".
    if (parametres.codeStation >= 0) code.Format("de code %d", parametres.codeStation);
    zrGiveUp("\nimplantauto : la table n'a aucune station %s, rien ne peut être implanté. Placez les stations "
                  "(par exemple par « Placer !!! » d'une polygonale) ou choisissez leur code.\n",
                  code.GetString());
    return RTERROR;
  }
  // The undo mark and the resource guard are held for as long as the modal dialog runs, and the
  // dialog works on the engine by reference.
  CUndoMark groupe;
  CModuleResourceGuard ressources;
  CDlgImplantationAuto dialogue(moteur);
  dialogue.DoModal();
  // RTNORM whatever way the dialog was closed.
  return RTNORM;
}

void enregistrerModelesImplantation() {
  // All three templates register under the same module resource handle.
  HINSTANCE module = getModuleResourceHandle();
  zr::ui::registerTemplate(module, modeleParamsImplantation());
  zr::ui::registerTemplate(module, modeleImplantationAuto());
  zr::ui::registerTemplate(module, modeleParamsDessinImplantation());
}
