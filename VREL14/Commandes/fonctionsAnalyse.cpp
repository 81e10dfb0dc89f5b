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

// interieur is 1 for POLHIDE and POLDELTRIS and 0 for their OUT variants; the command name goes to
// editerModeleTriangule.
int contour(const char* commande, int operation, int interieur) {
  return editerModeleTriangule(commande,
                               [=](modeleTerrain& m) { traiterContourPolyligne(m, operation, interieur); });
}

// The chart runs on a copy of the model, since choosing the area inserts its contour.
int graphiqueSurCopie(int operation) {
  return surModeleTriangule([=](modeleTerrain& m) {
    std::unique_ptr<modeleTerrain> copie(m.dupliquer());
    // A failed copy or one without triangles gets the alert and nothing else; the unique_ptr frees
    // the copy when the lambda ends.
    if (copie == nullptr || copie->tin().nbTriangles() <= 0) {
      acedAlert("\nMemoire insuffisante pour effectuer cette operation");
      return;
    }
    traiterContourPolyligne(*copie, operation, 1, false);
  });
}

// Every triangle shown or hidden as `visible` (its visibility before) says; how many changed
// each way.
struct changementsVisibilite {
  int montres = 0;
  int caches = 0;
};
// Regle maps a triangle's old visibility to its new one; definirVisibilite is called on every
// triangle, even unchanged ones, and only real changes are counted.
template <typename Regle>
changementsVisibilite changerVisibilite(modeleTerrain& m, Regle visible) {
  changementsVisibilite c;
  for (int t = 0; t < m.tin().nbTriangles(); ++t) {
    const bool avant = m.tin().triangle(t).visible != 0;
    const bool apres = visible(avant);
    // The bools add as 0 or 1: with 3 triangles visible and 2 hidden, REVERTTRI gives montres 2
    // and caches 3.
    c.montres += !avant && apres;
    c.caches += avant && !apres;
    m.modifierTin().definirVisibilite(t, apres);
  }
  return c;
}

}  // namespace

int lspPolHide() { return contour("POLHIDE", kMasquerTriangles, 1); }
int lspPolHideOut() { return contour("POLHIDEOUT", kMasquerTriangles, 0); }
int lspPolDelTris() { return contour("POLDELTRIS", kSupprimerTriangles, 1); }
int lspPolDelOut() { return contour("POLDELOUT", kSupprimerTriangles, 0); }

int lspHideAllTris() {
  return editerModeleTriangule("HIDEALLTRIS", [](modeleTerrain& m) {
    // Hiding everything never shows a triangle, so only caches is reported.
    const changementsVisibilite c = changerVisibilite(m, [](bool) { return false; });
    acutPrintf("\n%d triangle(s) caché(s).", c.caches);
  });
}

int lspAllTrisVisibles() {
  return editerModeleTriangule("ALLTRISVISIBLES", [](modeleTerrain& m) {
    const changementsVisibilite c = changerVisibilite(m, [](bool) { return true; });
    // The temporary graphics are cleared before the model is drawn again with every triangle
    // visible.
    removeTempGraphics();
    redessiner(m);
    acutPrintf("\n%d triangle(s) rendu(s) visible(s).", c.montres);
  });
}

int lspRevertTri() {
  return editerModeleTriangule("REVERTTRI", [](modeleTerrain& m) {
    const changementsVisibilite c = changerVisibilite(m, [](bool visible) { return !visible; });
    removeTempGraphics();
    dessinerCourbes(m);
    acutPrintf("\n%d triangle(s) rendu(s) visible(s), %d triangle(s) caché(s).", c.montres, c.caches);
  });
}

// Both charts run on a copy, so choosing their area leaves the current model unchanged.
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
