// The project's steps seen from the drawing: the state checks of the commands.
#include "Terrain/donneesCourantes.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Profil/calcul/listeProfils.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "ed/output.h"
#include "Ptrav/calcul/etatProjet.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Terrain/calcul/modeleTerrain.h"

// Each field falls back to empty when its current data is absent: no model list gives no terrain,
// no profile list gives a null profile, and no type table gives zero types.
etatDessin etatDessinCourant() {
  etatDessin etat;
  const modeleTerrain* mnt = donneesCourantes.modeles != nullptr ? getModeleTerrainCourant() : nullptr;
  // A terrain counts as triangulated only when its TIN holds at least one triangle.
  etat.terrainTriangule = mnt != nullptr && mnt->tin().nbTriangles() > 0;
  etat.profil = donneesCourantes.profils != nullptr ? donneesCourantes.profils->getProfilCourant() : nullptr;
  etat.nbModelesTypes = donneesCourantes.typesPtrav != nullptr ? donneesCourantes.typesPtrav->GetSize() : 0;
  etat.types = donneesCourantes.typesPtrav;
  etat.modeles = donneesCourantes.modeles;
  return etat;
}

int verifierEtatProjet(unsigned masque) {
  const std::string manque = etapesManquantes(masque, etatDessinCourant());
  // An empty list means every step asked for in masque is met; otherwise the list is shown in an
  // alert and 0 returned.
  if (manque.empty()) return 1;
  acedAlert(manque.c_str());
  return 0;
}
