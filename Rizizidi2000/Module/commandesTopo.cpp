// The command table of the survey points.
#include "commandesTopo.h"

#include "MoindresCarres/CDlgMoindresCarres.h"
#include "app/cmdstack.h"
#include "app/rxapp.h"
#include "Polygonales/commandesCalculs.h"
#include "Topo/Commandes/commandesPoints.h"
#include "ed/output.h"
#include "Topo/Outils/jigRectangle.h"
#include "annulationTablesPoints.h"

namespace {

// The command's body, its changes to the point tables going back with the drawing's UNDO.
template <AcRxFunctionPtr corps>
void avecAnnulation() {
  annulationTablesPoints tables;
  corps();
}

struct commandeTopo {
  const char* nom;
  int32_t drapeaux;
  AcRxFunctionPtr fonction;
  bool disponible = true;  // false: the command says it is not done in this version
};

constexpr int32_t kPickFirst = ACRX_CMD_USEPICKSET;
constexpr int32_t kTransparente = ACRX_CMD_TRANSPARENT;

const commandeTopo kCommandes[] = {
    {"CARROYAGE", kPickFirst, avecAnnulation<commandeCarroyage>},
    {"VCODIFICATION", kTransparente, avecAnnulation<commandeVcodification>},
    {"COORDSXYZ", ACRX_CMD_MODAL, avecAnnulation<commandeCoordsXYZ>},
    {"CORRPOLFERMEE", ACRX_CMD_MODAL, avecAnnulation<commandeCorrPolFermee>},
    {"CORRPOLOUVERTE", ACRX_CMD_MODAL, avecAnnulation<commandeCorrPolOuverte>},
    {"CORRMCARRES", ACRX_CMD_MODAL, avecAnnulation<commandeMoindresCarres>},
    {"IMPORTGSI", ACRX_CMD_MODAL, avecAnnulation<commandeImportGsi>},
    {"RECT3PT", kTransparente | kPickFirst, avecAnnulation<commandeRect3pt>},
    {"IMPORTPOINTS", kPickFirst, avecAnnulation<commandeImportPoints>},
    {"EXPORTPOINTS", kPickFirst, avecAnnulation<commandeExportPoints>},
    {"TABLEXYZ", kPickFirst, avecAnnulation<commandeTableXYZ>},
    {"MAJPOINTS", kPickFirst, avecAnnulation<commandeMajPoints>},
    {"PTSEN3D", ACRX_CMD_MODAL, avecAnnulation<commandePtsEn3d>},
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
