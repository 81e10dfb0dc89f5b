// C:PtravType.
#include "fonctionsPtravType.h"

#include "Donnees/donneesDessin.h"
#include "core/ads.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "PtravType/tableModelesPtravDialogue.h"

// Builds the two questions the types dialogue asks. Each question scans every profile of the list
// on each call, and a null list answers false. The lambdas hold the table by reference, so they
// must not outlive it.
utilisationsPtravTypes utilisationsDesProfils(const tableModelesPtravType& table, const listeProfils* profils) {
  utilisationsPtravTypes u;
  // True only when a profile whose model has the id idModele also assigns a section of type
  // idType.
  u.typeUtilise = [&table, profils](int idModele, int idType) {
    for (int p = 0; profils != nullptr && p < profils->nbProfils(); ++p) {
      const etudePtrav& e = etude(*profils->getProfil(p));
      const modelePtravType* modele = e.getModelePtravType(table);
      if (modele == nullptr || modele->id.getValue() != idModele) continue;
      for (int i = 0; i < e.getAffectations().nbAffect(); ++i)
        if (e.getAffectations().getAt(i)->getIdType().getValue() == idType) return true;
    }
    return false;
  };
  u.modeleUtilise = [&table, profils](int idModele) {
    for (int p = 0; profils != nullptr && p < profils->nbProfils(); ++p) {
      const modelePtravType* modele = etude(*profils->getProfil(p)).getModelePtravType(table);
      if (modele != nullptr && modele->id.getValue() == idModele) return true;
    }
    return false;
  };
  return u;
}

int lspPtravType() {
  tableModelesPtravType* table = donneesCourantes.typesPtrav;
  // Without a table the command refuses and opens nothing.
  if (table == nullptr) return RTERROR;
  listeProfils* profils = donneesCourantes.profils;
  // Every type assigned in any profile is flagged in the table before the dialogue opens, and a
  // type assigned several times is flagged each time.
  for (int p = 0; profils != nullptr && p < profils->nbProfils(); ++p) {
    const affectationsPtrav& affectations = etude(*profils->getProfil(p)).getAffectations();
    for (int i = 0; i < affectations.nbAffect(); ++i) {
      identifiant type = affectations.getAt(i)->getIdType();
      table->signalerUtilise(&type);
    }
  }
  editerTypesPtrav(*table, utilisationsDesProfils(*table, profils));
  return RTNORM;
}
