#include "outils_terrain.h"

#include "Donnees/donneesDessin.h"
#include "Donnees/donneesModule.h"
#include "Terrain/environnementMntHote.h"
#include "Terrain/vecteursDistancesHote.h"

namespace {

// The models of the glue's tests report through the host and its cutters and edge displays draw
// on its screen, as the plug-in's do (it installs both where it starts).
const bool environnementHoteInstalle = (installerEnvironnementMntParDefaut(&environnementMntHote()),
                                        installerTraceurVecteursParDefaut(&traceurVecteursHote()), true);

}  // namespace

void libererDonneesModule() {
  reacteurDocuments().detacher();
  gestionnaireDonnees().toutLiberer();
  donneesCourantes = donneesModule();
  oublierDessinTerrain(nullptr);
}
