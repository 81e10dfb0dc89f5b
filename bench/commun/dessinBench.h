// A drawing of the host holding the terrain module's data set, for benchmarks that run the
// module's functions in process, their models reporting through the host as the plug-in's do;
// it is closed before the program's statics go.
#pragma once

#include <cstdlib>

#include "Donnees/donneesDessin.h"
#include "Terrain/environnementMntHote.h"
#include "Terrain/vecteursDistancesHote.h"
#include "app/docman.h"

struct Dessin {
  Dessin() {
    installerEnvironnementMntParDefaut(&environnementMntHote());
    installerTraceurVecteursParDefaut(&traceurVecteursHote());
    acDocManagerPtr()->newDocument();
    enregistrerDocuments();
    std::atexit([] {
      reacteurDocuments().detacher();
      gestionnaireDonnees().toutLiberer();
      acDocManagerPtr()->closeAll();
    });
  }
};
