// The terrain model's sizing and its copies: the capacities of a new model and of a copy, what a
// copy keeps (its network, record for record) and what it draws anew (identifier, name,
// intervals), and a copy emptied when all its triangles go.
#include <gtest/gtest.h>

#include <memory>

#include "Terrain/calcul/modeleTerrain.h"
#include "outils_modeles.h"
#include "tins_test.h"

namespace {

TEST(Modele, SizesAndCopies) {
  modeleTerrain petit(0);
  EXPECT_EQ(petit.capaciteSommets(), 5);
  EXPECT_EQ(petit.capaciteSegments(), 65);
  EXPECT_EQ(petit.capaciteTriangles(), 60);
  EXPECT_EQ(petit.nom, "Terrain Naturel");
  EXPECT_EQ(petit.intervalleMaitre, 5.0);

  modeleTerrain m(kCapaciteModele);
  grille(m, 4);
  m.nom = "Relevé";
  m.intervalleSecondaire = 0.5;
  std::unique_ptr<modeleTerrain> copie(m.dupliquer());
  ASSERT_NE(copie, nullptr);
  EXPECT_NE(copie->id, m.id);
  EXPECT_EQ(copie->nom, "Terrain Naturel");
  EXPECT_EQ(copie->intervalleSecondaire, 1.0);
  EXPECT_EQ(octetsTin(*copie), octetsTin(m));
  EXPECT_EQ(copie->capaciteSommets(), m.nbSommets() + 300);
  EXPECT_EQ(copie->capaciteTriangles(), m.nbTriangles() + 300);
  EXPECT_EQ(copie->pasSegments(), m.nbSegments() / 2);
  EXPECT_EQ(copie->triangleCourant(), -1);
  // Like the model, a copy whose triangles are all deleted is emptied when purged (a layer never
  // triangulated would keep its points).
  while (copie->nbTriangles() > 0) copie->supprimerTriangle(0);
  copie->purgerSommets();
  EXPECT_EQ(copie->nbSommets(), 0);

  std::unique_ptr<modeleTerrain> vide(petit.dupliquer());
  ASSERT_NE(vide, nullptr);
  EXPECT_EQ(vide->capaciteSommets(), 300);
  EXPECT_EQ(vide->pasTriangles(), 0);
  // A copy with a step of 0 still takes more records than its capacity.
  for (int i = 0; i < 301; ++i) ASSERT_GE(vide->ajouterSommet(i, i * i, 0, 0), 0);
}

}  // namespace
