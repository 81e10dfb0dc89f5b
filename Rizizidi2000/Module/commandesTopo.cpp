// The command table of the survey points.
#include "commandesTopo.h"

#include "MoindresCarres/CDlgMoindresCarres.h"
#include "app/cmdstack.h"
#include "app/rxapp.h"
#include "Polygonales/commandesCalculs.h"
#include "Topo/Commandes/commandesPoints.h"
#include "ed/output.h"
#include "Topo/Outils/jigRectangle.h"

namespace {

struct commandeTopo {
  const char* nom;
  int32_t drapeaux;
  AcRxFunctionPtr fonction;
  bool disponible = true;  // false: the command says it is not done in this version
};

constexpr int32_t kPickFirst = ACRX_CMD_USEPICKSET;
constexpr int32_t kTransparente = ACRX_CMD_TRANSPARENT;

const commandeTopo kCommandes[] = {
    {"CARROYAGE", kPickFirst, commandeCarroyage},
    {"VCODIFICATION", kTransparente, commandeVcodification},
    {"COORDSXYZ", ACRX_CMD_MODAL, commandeCoordsXYZ},
    {"CORRPOLFERMEE", ACRX_CMD_MODAL, commandeCorrPolFermee},
    {"CORRPOLOUVERTE", ACRX_CMD_MODAL, commandeCorrPolOuverte},
    {"CORRMCARRES", ACRX_CMD_MODAL, commandeMoindresCarres},
    {"IMPORTGSI", ACRX_CMD_MODAL, commandeImportGsi},
    {"RECT3PT", kTransparente | kPickFirst, commandeRect3pt},
    {"IMPORTPOINTS", kPickFirst, commandeImportPoints},
    {"EXPORTPOINTS", kPickFirst, commandeExportPoints},
    {"TABLEXYZ", kPickFirst, commandeTableXYZ},
    {"MAJPOINTS", kPickFirst, commandeMajPoints},
    {"PTSEN3D", ACRX_CMD_MODAL, commandePtsEn3d},
};

}  // namespace

int enregistrerCommandesTopo() {
  AcEdCommandStack* commandes = acedRegCmds;
  if (commandes == nullptr) return 0;
  int resultat = 1;
  for (const commandeTopo& c : kCommandes) {
    if (!c.disponible) zrDeclareUnavailable(c.nom);  // for HELP
    if (commandes->addCommand(GROUPE_COMMANDES_TOPO, c.nom, c.nom, c.drapeaux, c.fonction) == Acad::eOk) continue;
    acutPrintf("\nCommande %s non enregistrée.", c.nom);
    resultat = 0;
  }
  return resultat;
}

void retirerCommandesTopo() {
  if (AcEdCommandStack* commandes = acedRegCmds) commandes->removeGroup(GROUPE_COMMANDES_TOPO);
}
