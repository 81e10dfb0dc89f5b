#include "outils_terrain.h"

#include "Donnees/donneesDessin.h"
#include "Donnees/donneesModule.h"
#include "Terrain/environnementMntHote.h"

namespace {

// The models of the glue's tests report through the host, as the plug-in's do (it installs the
// host's environment where it starts).
const bool environnementHoteInstalle = (installerEnvironnementMntParDefaut(&environnementMntHote()), true);

}  // namespace

void libererDonneesModule() {
  reacteurDocuments().detacher();
  gestionnaireDonnees().toutLiberer();
  donneesCourantes = donneesModule();
  oublierDessinTerrain(nullptr);
}
