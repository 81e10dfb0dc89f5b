// The matrices' record without a drawing: the layout of the lines (heights raised by their text
// scale), selections by name without case, the decimals set by keyword, the text style given to
// new matrices, and a line's stored items. Expected values are worked by hand.
#include "matricesProfil.h"

#include <gtest/gtest.h>

#include "CResbuf.h"

namespace {

// Lines of heights 1.5, 2 (text scale 2: 2.2 taken) and 1, drawn at scale 10.
matriceProfil matriceTroisLignes() {
  matriceProfil m;
  m.ajouterLigne("TN", "Terrain naturel", 1.5);
  m.ajouterLigne("Projet", "Projet", 2.0);
  m.ajouterLigne("DIST", "Distances", 1.0);
  m.lignes[1]->echtxt = 2.0;
  m.echelle = 10.0;
  return m;
}

TEST(MatricesProfil, LinesLaidOutDownwardFromTheTop) {
  matriceProfil m = matriceTroisLignes();
  EXPECT_DOUBLE_EQ(m.hauteurTotale(10.0), (1.5 + 2.2 + 1.0) * 10.0);
  struct cas {
    const char* nom;
    int indice;
    double haut, bas;  // matrix units, 0 at the top
  } cas_[] = {{"tn", 0, 0.0, -1.5}, {"PROJET", 1, -1.5, -3.7}, {"dist", 2, -3.7, -4.7}};
  for (const cas& c : cas_) {
    ASSERT_TRUE(m.selectionnerLigne(c.nom)) << c.nom;
    EXPECT_EQ(m.indiceLigneCourante, c.indice);
    EXPECT_NEAR(m.yHautDessin(), c.haut * 10.0, 1e-12) << c.nom;
    EXPECT_NEAR(m.yBasDessin(), c.bas * 10.0, 1e-12) << c.nom;
    EXPECT_NEAR(m.hauteurCouranteDessin(), (c.haut - c.bas) * 10.0, 1e-12) << c.nom;
  }
  EXPECT_FALSE(m.selectionnerLigne("PROJ"));
  EXPECT_EQ(m.ligneCourante(), nullptr);
}

TEST(MatricesProfil, DecimalsSetByTheKeywordsFirstSevenLetters) {
  struct cas {
    const char* parametre;
    bool accepte;
    int dist, alti, pentes;
  } cas_[] = {
      {"DECIALTI", true, 2, 5, 2},  {"decidistance", true, 5, 2, 2}, {"DeciPen", true, 2, 2, 5},
      {"DECIPENTES", true, 2, 2, 5}, {"DECIAL", false, 2, 2, 2},     {"HAUTEUR", false, 2, 2, 2},
  };
  for (const cas& c : cas_) {
    matriceProfil m = matriceTroisLignes();
    EXPECT_EQ(m.parametrerLigne("projet", c.parametre, 5), c.accepte) << c.parametre;
    const ligneMatrice& l = *m.lignes[1];
    EXPECT_EQ(l.decidist, c.dist) << c.parametre;
    EXPECT_EQ(l.decialti, c.alti) << c.parametre;
    EXPECT_EQ(l.decipentes, c.pentes) << c.parametre;
  }
  matriceProfil m = matriceTroisLignes();
  EXPECT_FALSE(m.parametrerLigne("absente", "DECIALTI", 5));
}

// The list makes a matrix only when asked to, under the style it holds at that moment; the
// matrices made before keep theirs.
TEST(MatricesProfil, ListSelectsWithoutCaseAndMakesOnDemand) {
  listeMatricesProfil liste;
  EXPECT_FALSE(liste.selectionnerMatrice("A", /*creer=*/false));
  EXPECT_EQ(liste.matriceCourante(), nullptr);
  // A stand-in for a text style of a drawing: ids are only compared here, never opened.
  const idDessin style(0x10);
  liste.styleNouvelles = style;
  liste.definirLigne("Voirie", "TN", "Terrain", 1.5);
  liste.styleNouvelles = idDessin();
  liste.definirLigne("VOIRIE", "PROJ", "Projet", 2.0);
  ASSERT_TRUE(liste.selectionnerMatrice("assainissement", /*creer=*/true));
  ASSERT_EQ(liste.matrices.size(), 2u);
  EXPECT_EQ(liste.indiceMatriceCourante, 1);
  EXPECT_EQ(liste.matrices[0]->lignes.size(), 2u);
  EXPECT_EQ(liste.matrices[0]->idStyleTexte, style);
  EXPECT_TRUE(liste.matrices[1]->idStyleTexte.isNull());
  EXPECT_TRUE(liste.parametrerLigne("voirie", "proj", "DECIDIST", 3));
  EXPECT_EQ(liste.matrices[0]->lignes[1]->decidist, 3);
  EXPECT_FALSE(liste.parametrerLigne("AEP", "TN", "DECIDIST", 3));
  liste.reinitialiser();
  EXPECT_TRUE(liste.matrices.empty());
  EXPECT_EQ(liste.indiceMatriceCourante, -1);
}

// A line's items (identifier, name, height, text scale, three decimals) read back whole; a chain
// with an item of another kind is refused and leaves the cursor and the line as they were.
TEST(MatricesProfil, LineItemsReadBackOrRefused) {
  ligneMatrice ecrite("PROJET");
  ecrite.hauteur = 2.25;
  ecrite.echtxt = 1.5;
  ecrite.decidist = 1;
  ecrite.decialti = 3;
  ecrite.decipentes = 4;
  CResbuf c;
  ecrite.versResbuf(c);
  c.rewind();
  ligneMatrice lue;
  ASSERT_TRUE(lue.depuisResbuf(c, /*garderPosition=*/true));
  EXPECT_EQ(lue.nomLigne, CString("PROJET"));
  EXPECT_EQ(lue.hauteur, 2.25);
  EXPECT_EQ(lue.echtxt, 1.5);
  EXPECT_EQ(lue.decidist, 1);
  EXPECT_EQ(lue.decialti, 3);
  EXPECT_EQ(lue.decipentes, 4);
  EXPECT_EQ(c.getCursor(), nullptr);

  CResbuf coupee;
  coupee.addIdent(ecrite.id);
  coupee.addString("X");
  coupee.addDouble(1.0);
  coupee.addInt(7);  // the text scale missing
  const resbuf* debut = coupee.rewind();
  ligneMatrice intacte("GARDE");
  EXPECT_FALSE(intacte.depuisResbuf(coupee, /*garderPosition=*/true));
  EXPECT_EQ(coupee.getCursor(), debut);
  EXPECT_EQ(intacte.nomLigne, CString("GARDE"));
  EXPECT_EQ(intacte.hauteur, 1.5);
}

}  // namespace
