// C:TRIANGULERLEVES: the ticked survey point tables triangulated into new terrain models.
#include "triangulationLeves.h"

#include <memory>

#include "CDlgChoix.h"
#include "Terrain/donneesCourantes.h"
#include "core/ads.h"
#include "ed/output.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "projetsTopo.h"

namespace {

// A triangulation needs more points than this.
constexpr int kMinimumPoints = 3;

// Altitudes outside this open range are none (1e38 marks a point without altitude).
bool aUneAltitude(double z) { return z > -1e8 && z < 1e8; }

int pointsAvecAltitude(const listePointsDuDessin& table) {
  int n = 0;
  for (int i = 0; i < table.points.GetSize(); ++i)
    if (aUneAltitude(table.points.GetAt(i).Z)) ++n;
  return n;
}

// The model of a table, triangulated; null when it has no triangle.
std::unique_ptr<modeleTerrain> modeleDeTable(listePointsDuDessin& table) {
  const int n = static_cast<int>(table.points.GetSize());
  auto modele = std::make_unique<modeleTerrain>(n + 20);
  for (int i = 0; i < n; ++i) {
    const pointDuDessin& p = table.points.GetAt(i);
    if (aUneAltitude(p.Z)) modele->modifierTin().ajouterSommet(p.X, p.Y, p.Z);
  }
  if (modele->tin().nbSommets() <= kMinimumPoints) return nullptr;
  modele->definirNom(table.nomTable);
  acutPrintf("\nTriangulation de [%s]", modele->nom().GetString());
  modele->modifierTin().trianguler();
  if (modele->tin().nbTriangles() < 1) return nullptr;
  return modele;
}

}  // namespace

int triangulerLeves(projetsTopo* tables, listeModelesTerrain* modeles) {
  if (tables == nullptr || modeles == nullptr) return 0;
  CStringArray noms;
  CWordArray coches;
  for (int t = 0; t < tables->tables.GetSize(); ++t) {
    const listePointsDuDessin* table = tables->tables.GetAt(t);
    noms.Add(table != nullptr ? table->nomTable : CString());
    coches.Add(0);
  }
  if (!chooseItems(&noms, &coches, "Sélectionnez les ensembles de points \na trianguler", "Triangulation")) return 0;
  int ajoutes = 0;
  // The dialog may not change the set, but its size is taken again all the same.
  for (int t = 0; t < tables->tables.GetSize() && t < coches.GetSize(); ++t) {
    listePointsDuDessin* table = tables->tables.GetAt(t);
    if (coches.GetAt(t) == 0 || table == nullptr) continue;
    const int avecAltitude = pointsAvecAltitude(*table);
    if (table->points.GetSize() <= kMinimumPoints || avecAltitude <= kMinimumPoints) {
      acutPrintf("\nEnsemble [%s] non triangulé : %d point(s) avec altitude, il en faut au moins %d.",
                 table->nomTable.GetString(), avecAltitude, kMinimumPoints + 1);
      continue;
    }
    if (std::unique_ptr<modeleTerrain> modele = modeleDeTable(*table)) {
      modeles->ajouter(modele.release());
      ++ajoutes;
    }
  }
  return ajoutes;
}

int lspTriangulerLeves() {
  triangulerLeves(tablesPoints, donneesCourantes.modeles);
  return RTNORM;
}
