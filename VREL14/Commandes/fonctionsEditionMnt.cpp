// The terrain LISP functions that edit, cut and section the current model: thin bodies over the
// model's operations.
#include "Commandes/fonctionsEditionMnt.h"

#include "core/ads.h"
#include "ed/output.h"
#include "ed/sysvars.h"
#include "ed/userio.h"
#include "Terrain/calcul/decoupeurMnt.h"
#include "Terrain/entreesEnTerre.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Terrain/modeleTerrainDessin.h"
#include "Analyse/modeleTriangule.h"

namespace {

// PICKSTYLE at 0 (no group selection while picking faces), put back however the body ends.
class sansSelectionGroupes {
 public:
  sansSelectionGroupes() {
    acedGetVar("PICKSTYLE", &ancien_);
    resbuf zero{};
    zero.restype = RTSHORT;
    zero.resval.rint = 0;
    acedSetVar("PICKSTYLE", &zero);
  }
  ~sansSelectionGroupes() { acedSetVar("PICKSTYLE", &ancien_); }
  sansSelectionGroupes(const sansSelectionGroupes&) = delete;
  sansSelectionGroupes& operator=(const sansSelectionGroupes&) = delete;

 private:
  resbuf ancien_{};
};

// A real with a default: true with the value (Enter gives the default), false otherwise.
bool reelOuDefaut(const char* invite, double defaut, double* valeur) {
  const int r = acedGetReal(invite, valeur);
  if (r == RTNONE) *valeur = defaut;
  return r == RTNORM || r == RTNONE;
}

// What TNTRANSFORMZ did: the vertices of the visible triangles alone change, the hidden parts
// keep theirs, so a hidden triangle beside a visible one takes a step.
void direTransformation(const bilanTransformation& b) {
  acutPrintf("\n%d sommet(s) transformé(s), écart le plus grand %.3f.", b.sommets, b.ecart);
  if (b.triangleCaches == 0) return;
  acutPrintf("\nLes parties cachées (%d triangle(s)) restent telles quelles : %d sommet(s) gardent leur altitude",
             b.triangleCaches, b.sommetsCaches);
  if (b.trianglesCachesTouches > 0)
    acutPrintf(", %d triangle(s) caché(s) au bord d'une partie visible prennent une marche jusqu'à %.3f",
               b.trianglesCachesTouches, b.marche);
  acutPrintf(".");
}

}  // namespace

int lspPermut() {
  return editerModeleTriangule("Permut", [](modeleTerrain& m) { permuterAretePointee(m); });
}

int lspDeltri() {
  return editerModeleTriangule("Deltri", [](modeleTerrain& m) { supprimerTrianglePointe(m); });
}

int lspAddTri() {
  modeleTerrain* modele = getModeleTerrainCourant();
  if (modele == nullptr) return RTERROR;
  modele->modifierTin().verifier();
  editerEtNoter(*modele, "AddTri", [](modeleTerrain& m) {
    ajouterTrianglePointe(m);
    m.modifierTin().verifier();
  });
  return RTNORM;
}

int lspAffineTri() {
  return editerModeleTriangule("Affine_Tri", [](modeleTerrain& m) { affinerBord(m); });
}

int lspLireAlti() {
  return editerModeleTriangule("LIREALTI", [](modeleTerrain& m) { actualiserAltitudeSommet(m); });
}

int lsp3DSuppr() {
  return editerModeleTriangule("3DSUPPR", [](modeleTerrain& m) {
    sansSelectionGroupes pickstyle;
    supprimerFaces3d(m);
  });
}

int lsp3DPermut() {
  return editerModeleTriangule("3DPERMUT", [](modeleTerrain& m) {
    sansSelectionGroupes pickstyle;
    permuterFaces3d(m);
  });
}

int lspTnTransformZ() {
  return editerModeleTriangule("TNTRANSFORMZ", [](modeleTerrain& m) {
    // Coefficients that would put an altitude beyond what the model stores are asked again.
    for (;;) {
      double a = 1.0, b = 0.0;
      if (!reelOuDefaut("\nValeur pour a (eqn: Z'=a*Z+b) <1.0>", 1.0, &a)) return;
      if (!reelOuDefaut("\nValeur pour b (eqn: Z'=a*Z+b) <0.0>", 0.0, &b)) return;
      const bilanTransformation bilan = transformerAltitudes(m, a, b);
      if (bilan.accepte) {
        direTransformation(bilan);
        return;
      }
      zrRefuseInput("\nLes altitudes obtenues dépasseraient %g : valeurs refusées.", kCoordonneeMaxMnt);
    }
  });
}

int lspQPrelev() {
  return surModeleTriangule([](modeleTerrain& m) { preleverProfilTn(m, false); });
}

int lspProjeterSurMnt() {
  return surModeleTriangule([](modeleTerrain& m) { preleverProfilTn(m, true); });
}

int lspEntreesTerre() {
  return surModeleTriangule([](modeleTerrain& m) {
    decoupeurMnt decoupeur(m.tin());
    entreesEnTerre(decoupeur);
  });
}
