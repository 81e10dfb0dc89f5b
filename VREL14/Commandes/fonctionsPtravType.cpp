// C:PtravType.
#include "fonctionsPtravType.h"

#include "Terrain/Donnees/donneesDessin.h"
#include "Ptrav/calcul/affectationsPtrav.h"
#include "core/ads.h"
#include "Profil/calcul/profilTravail.h"
#include "PtravType/tableModelesPtravDialogue.h"

int lspPtravType() {
  tableModelesPtravType* table = donneesCourantes.typesPtrav;
  if (table == nullptr) return RTERROR;
  listeProfils* profils = donneesCourantes.profils;
  for (int p = 0; profils != nullptr && p < profils->nbProfils(); ++p) {
    const affectationsPtrav& affectations = profils->getProfil(p)->affectations;
    for (int i = 0; i < affectations.nbAffect(); ++i) {
      identifiant type = affectations.getAt(i)->getIdType();
      table->signalerUtilise(&type);
    }
  }
  editerTypesPtrav(*table, profils);
  return RTNORM;
}
