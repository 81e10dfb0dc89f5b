// The terrain LISP functions that analyse the current model: thin bodies over its operations.
#include "Commandes/fonctionsAnalyse.h"

#include <memory>

#include "Analyse/altitudesMnt.h"
#include "Analyse/calcul/cartePentes.h"
#include "Analyse/cheminsMnt.h"
#include "core/ads.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Terrain/modeleTerrainDessin.h"
#include "Analyse/modeleTriangule.h"

namespace {

int contour(const char* commande, int operation, int interieur) {
  return editerModeleTriangule(commande,
                               [=](modeleTerrain& m) { traiterContourPolyligne(m, operation, interieur); });
}

// The chart runs on a copy of the model, since choosing the area inserts its contour.
int graphiqueSurCopie(int operation) {
  return surModeleTriangule([=](modeleTerrain& m) {
    std::unique_ptr<modeleTerrain> copie(m.dupliquer());
    if (copie == nullptr || copie->tin().nbTriangles() <= 0) {
      acedAlert("\nMemoire insuffisante pour effectuer cette operation");
      return;
    }
    traiterContourPolyligne(*copie, operation, 1, false);
  });
}

}  // namespace

int lspPolHide() { return contour("POLHIDE", kMasquerTriangles, 1); }
int lspPolHideOut() { return contour("POLHIDEOUT", kMasquerTriangles, 0); }
int lspPolDelTris() { return contour("POLDELTRIS", kSupprimerTriangles, 1); }
int lspPolDelOut() { return contour("POLDELOUT", kSupprimerTriangles, 0); }

int lspHideAllTris() {
  return editerModeleTriangule("HIDEALLTRIS", [](modeleTerrain& m) {
    for (int t = 0; t < m.tin().nbTriangles(); ++t) m.modifierTin().definirVisibilite(t, false);
  });
}

int lspAllTrisVisibles() {
  return editerModeleTriangule("ALLTRISVISIBLES", [](modeleTerrain& m) {
    for (int t = 0; t < m.tin().nbTriangles(); ++t) m.modifierTin().definirVisibilite(t, true);
    removeTempGraphics();
    redessiner(m);
  });
}

int lspRevertTri() {
  return editerModeleTriangule("REVERTTRI", [](modeleTerrain& m) {
    for (int t = 0; t < m.tin().nbTriangles(); ++t) m.modifierTin().definirVisibilite(t, m.tin().triangle(t).visible == 0);
    removeTempGraphics();
    dessinerCourbes(m);
  });
}

int lspQVolumeCalc() { return graphiqueSurCopie(kCourbeVolumes); }
int lspCrbHautCapa() { return graphiqueSurCopie(kCourbesHauteurCapacite); }

int lspCartePentes() {
  return surModeleTriangule([](modeleTerrain& m) { dessinerCartePentes(m.tin()); });
}

int lspAdoucirTn() {
  return editerModeleTriangule("ADOUCIRTN", [](modeleTerrain& m) { adoucirModele(m); });
}

int lspApproxPnt() {
  return editerModeleTriangule("APPROXPNT", [](modeleTerrain& m) { approximerSommet(m); });
}

int lspOptimTri() {
  return editerModeleTriangule("OPTIMTRI", [](modeleTerrain& modele) { modele.modifierTin().optimiser(0); });
}

int lspProjSurPtsMnt() {
  return surModeleTriangule([](modeleTerrain& m) { projeterSurSommetsPointes(m); });
}

int lspCheminSurMnt() {
  return surModeleTriangule([](modeleTerrain& m) { cheminsSurSommetsPointes(m); });
}
