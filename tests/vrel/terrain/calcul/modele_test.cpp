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
  EXPECT_EQ(petit.tin().capaciteSommets(), 5);
  EXPECT_EQ(petit.tin().capaciteSegments(), 65);
  EXPECT_EQ(petit.tin().capaciteTriangles(), 60);
  EXPECT_EQ(petit.nom(), "Terrain Naturel");
  EXPECT_EQ(petit.courbes().intervalleMaitre, 5.0);

  modeleTerrain m(kCapaciteModele);
  grille(m, 4);
  m.definirNom("Relevé");
  m.definirCourbes({.intervalleSecondaire = 0.5});
  std::unique_ptr<modeleTerrain> copie(m.dupliquer());
  ASSERT_NE(copie, nullptr);
  EXPECT_NE(copie->id(), m.id());
  EXPECT_EQ(copie->nom(), "Terrain Naturel");
  EXPECT_EQ(copie->courbes().intervalleSecondaire, 1.0);
  EXPECT_EQ(octetsTin(copie->tin()), octetsTin(m.tin()));
  EXPECT_EQ(copie->tin().capaciteSommets(), m.tin().nbSommets() + 300);
  EXPECT_EQ(copie->tin().capaciteTriangles(), m.tin().nbTriangles() + 300);
  EXPECT_EQ(copie->tin().pasSegments(), m.tin().nbSegments() / 2);
  EXPECT_EQ(copie->tin().triangleCourant(), -1);
  // Like the model, a copy whose triangles are all deleted is emptied when purged (a layer never
  // triangulated would keep its points).
  while (copie->tin().nbTriangles() > 0) copie->modifierTin().supprimerTriangle(0);
  copie->modifierTin().purgerSommets();
  EXPECT_EQ(copie->tin().nbSommets(), 0);

  std::unique_ptr<modeleTerrain> vide(petit.dupliquer());
  ASSERT_NE(vide, nullptr);
  EXPECT_EQ(vide->tin().capaciteSommets(), 300);
  EXPECT_EQ(vide->tin().pasTriangles(), 0);
  // A copy with a step of 0 still takes more records than its capacity.
  for (int i = 0; i < 301; ++i) ASSERT_GE(vide->modifierTin().ajouterSommet(i, i * i, 0), 0);
}

}  // namespace
