// A drawing of the host holding the terrain module's data set, for benchmarks that run the
// module's functions in process; it is closed before the program's statics go.
#pragma once

#include <cstdlib>

#include "Terrain/Donnees/donneesDessin.h"
#include "app/docman.h"

struct Dessin {
  Dessin() {
    acDocManagerPtr()->newDocument();
    enregistrerDocuments();
    std::atexit([] {
      reacteurDocuments().detacher();
      gestionnaireDonnees().toutLiberer();
      acDocManagerPtr()->closeAll();
    });
  }
};
