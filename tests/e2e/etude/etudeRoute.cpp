// Writes the project file of a small road study, as a person would have saved it after giving its
// surfaces and title-block lines: a sloping terrain model, a road profile on a straight 100 m
// alignment with its ground line sampled, a project line from 102 to 103, stations every 20 m,
// the default road set assigned from 0, the surfaces "Remblai" and "Deblai" (finished project
// against the terrain) and four title-block lines. With --calcule, its cross sections computed and
// framed as an earlier version saved them: no fingerprint of what they were computed from.
// Usage: zr_etude_route [--calcule] FILE.DAT
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Ptrav/calcul/affectationsPtrav.h"
#include "Ptrav/calcul/calculsPtrav.h"
#include "Donnees/donneesDessin.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Donnees/donneesModule.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "host_fixture.h"
#include "Profil/calcul/listeProfils.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "outils_terrain.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "elementsEtude.h"

int main(int argc, char** argv) {
  const bool calcule = argc == 3 && std::string(argv[1]) == "--calcule";
  if (argc != 2 && !calcule) {
    std::fprintf(stderr, "usage: zr_etude_route [--calcule] FICHIER.DAT\n");
    return 2;
  }
  const char* chemin = argv[argc - 1];
  // The plug-in's start: every profile holds its cross-section study.
  installerEtudesPtrav();
  zr::test::HostSession host;
  host.newDrawing();
  enregistrerDocuments();
  modeleTerrain& mnt = *getModeleTerrainCourant();
  mnt.definirNom("TN");
  // Rising along the road and falling across it, so that one side is in cut and the other in fill.
  std::vector<PointTest> points;
  for (int i = 0; i <= 16; ++i)
    for (int j = 0; j <= 12; ++j) {
      const double x = -30.0 + 10.0 * i + 0.37 * j, y = -60.0 + 10.0 * j;
      points.push_back({x, y, 101.0 + 0.015 * x + 0.05 * y});
    }
  trianguler(mnt, points);

  listeProfils& profils = *donneesCourantes.profils;
  profilTravail& p = *profils.getProfil(profils.ajouterProfil("Route", PROFIL_ROUTES));
  if (!preparerEtudeRoute(p, mnt)) return 1;
  const identifiant routes(kIdModeleRoutes);
  etudeModifiable(p)->modifierCotations().Add(ligneCartouche("Dist. Part. Projet Fini", routes, 2, kCotationDistancesPartielles));
  etudeModifiable(p)->modifierCotations().Add(ligneCartouche("Altitude Projet Fini", routes, 2, kCotationAltitudes));
  etudeModifiable(p)->modifierCotations().Add(ligneCartouche("Dist. Cumulée Projet Fini", routes, 2, kCotationDistancesCumulees));
  if (calcule) {
    messagesCalculMuets messages;
    std::unique_ptr<ensemblePtravCalcules> ens = calculerVoirie(p, *donneesCourantes.modeles, messages);
    double demi = 0.0;
    if (ens == nullptr || !ens->demiLargeurParDefaut(p, &demi)) return 1;
    ens->ajusterSections(demi, p);
    ens->cadrer(demi, ens->hauteurMax());
    ens->terminerCoupes();
    etudeModifiable(p)->modifierPtravCalcules().echanger(*ens);
  }
  return ecrireFichierProjet(chemin, donneesCourantes) ? 0 : 1;
}
