// C:COMPAREMNT: the choice of the two models and the printed results of their comparison.
#include <cstring>
#include <utility>

#include "Analyse/Comparaison/comparaisonMntRapport.h"
#include "CDlgProgression.h"
#include "Terrain/donneesCourantes.h"
#include "Analyse/commandesAnalyse.h"
#include "core/ads.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"

namespace {

// A yes/no question with its default; false when cancelled.
bool demanderOuiNon(const char* question, bool parDefaut, bool* oui) {
  acedInitGet(0, "Oui Non");
  char reponse[140] = "";
  const int r = acedGetKword(question, reponse);
  if (r == RTNONE) {
    *oui = parDefaut;
    return true;
  }
  if (r != RTNORM) return false;
  *oui = std::strcmp(reponse, "Oui") == 0;
  return true;
}

// A model number: its index when it lies in 1..n, -1 when it does not or was not given, -2 when
// the question was cancelled.
int demanderModele(const char* question, int n) {
  int numero = 0;
  const int r = acedGetInt(question, &numero);
  if (r == RTCAN) return -2;
  if (r != RTNORM || numero < 1 || numero > n) return -1;
  return numero - 1;
}

double surfaceMoyenne(const modeleTerrain& m) { return m.tin().surfaceTotale() / m.tin().nbTriangles(); }

}  // namespace

int lspCompareMnt() {
  listeModelesTerrain* liste = donneesCourantes.modeles;
  const int n = liste != nullptr ? liste->nbModeles() : 0;
  if (n < 2) {
    // Nothing compared: a script stops there.
    zrGiveUp("\nVous devez avoir au moins deux MNT pour comparer");
    return RTNORM;
  }
  for (int i = 0; i < n; ++i) acutPrintf("\n%d ==> %s", i + 1, liste->getModele(i)->nom().GetString());
  bool rapport = false;
  if (!demanderOuiNon("\nCréer un fichier de sorties Oui / Non [Non] ", false, &rapport)) return RTNORM;
  const int i1 = demanderModele("\nModele 1 ", n);
  if (i1 == -2) return RTNORM;
  const int i2 = demanderModele("\nModele 2 ", n);
  if (i1 < 0 || i2 < 0 || i2 == i1) return RTNORM;

  modeleTerrain* a = liste->getModele(i1);
  modeleTerrain* b = liste->getModele(i2);
  double volumeDessus = 0.0, volumeDessous = 0.0, surfaceDessus = 0.0, surfaceDessous = 0.0, surfaceNulle = 0.0;
  if (a->tin().nbTriangles() > 0 && b->tin().nbTriangles() > 0) {
    const double moyenneA = surfaceMoyenne(*a), moyenneB = surfaceMoyenne(*b);
    acutPrintf("\nSurface moyenne des triangles de %s : %.6f", a->nom().GetString(), moyenneA);
    acutPrintf("\nSurface moyenne des triangles de %s : %.6f", b->nom().GetString(), moyenneB);
    if (moyenneB < moyenneA) {
      // The suggestion names what Oui computes: the models exchanged, the first one asked is then
      // measured against the second ("Comparaison de [first] par rapport à [second]").
      acutPrintf("\nNous suggérons de calculer %s par rapport à %s ", a->nom().GetString(), b->nom().GetString());
      bool echanger = true;
      if (!demanderOuiNon("\nConfirmez vous Oui / Non [Oui] ", true, &echanger)) return RTNORM;
      if (echanger) std::swap(a, b);
    }
    suiviCalculDialogue suivi(nullptr);
    comparerModelesTerrain(*a, *b, &volumeDessus, &volumeDessous, &surfaceDessus, &surfaceDessous, &surfaceNulle,
                           rapport ? 1 : 0, /*trace=*/1, suivi);
  }
  const char* nomA = a->nom().GetString();
  const char* nomB = b->nom().GetString();
  acutPrintf("\nComparaison de [%s] par rapport à [%s]", nomB, nomA);
  acutPrintf("\n\nSurface de [%s] au dessus  de [%s]: %.6f", nomB, nomA, surfaceDessus);
  acutPrintf("\n\nSurface de [%s] au dessous de [%s]: %.6f", nomB, nomA, surfaceDessous);
  acutPrintf("\nSurface Nulle:%.6f", surfaceNulle);
  acutPrintf("\n\nVolume de [%s] au dessus  de [%s]: %.6f", nomB, nomA, volumeDessus);
  acutPrintf("\n\nVolume de [%s] au dessous de [%s]: %.6f", nomB, nomA, volumeDessous);
  return RTNORM;
}
