// The assignment of cross-section types along a profile: assignments and their keys, brackets,
// removals, the model, and the records (chainages read back as typed, a list put back in order).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CResbuf.h"
#include "Ptrav/calcul/affectationsPtrav.h"
#include "compat/io.h"
#include "outils_modeles.h"
#include "suiviCalcul.h"

namespace {

const identifiant kModele(500), kAutre(600);

TEST(Affectations, AssignReplaceAndKeys) {
  affectationsPtrav a;
  EXPECT_EQ(a.affecter(100.0, kModele, identifiant(1)), 1);
  EXPECT_EQ(a.getIdModele(), kModele);
  // Within 1e-5: the entry is replaced and takes the new chainage.
  EXPECT_EQ(a.affecter(100.000004, kModele, identifiant(2)), 1);
  EXPECT_DOUBLE_EQ(a.getAt(0)->getPk(), 100.000004);
  EXPECT_EQ(a.getAt(0)->getIdType(), identifiant(2));
  EXPECT_EQ(a.affecter(100.00002, kModele, identifiant(3)), 2);
  EXPECT_EQ(a.affecter(50.0, kModele, identifiant(4)), 3);
  EXPECT_EQ(a.getAt(0)->getIdType(), identifiant(4));
  // An entry's chainage is floored to 1e-6, as its record gives it back.
  EXPECT_EQ(a.affecter(12.3456789999, kModele, identifiant(5)), 4);
  EXPECT_EQ(a.getAt(0)->getPk(), 12.345678);
  // A type of another model is refused.
  EXPECT_EQ(a.affecter(200.0, kAutre, identifiant(6)), -1);
  EXPECT_EQ(a.nbAffect(), 4);
  EXPECT_EQ(a.getAt(4), nullptr);
  EXPECT_EQ(a.getAt(-1), nullptr);
}

TEST(Affectations, Brackets) {
  affectationsPtrav a;
  for (double pk : {0.0, 50.0, 120.0}) a.affecter(pk, kModele, identifiant(static_cast<int>(pk) + 1));
  struct Cas {
    double pk;
    int avant;
    double pkAvant;
    int apres;
    double pkApres;
  };
  // The chainage asked is floored to 1e-6 first: just past the last entry it is that entry's
  // own chainage, and the side "after" is an entry exactly at it.
  const Cas cas[] = {{70, 51, 50, 121, 120},         {50, 1, 0, 51, 50},     {0, 1, 0, 1, 0},
                     {200, 121, 200, 121, 200},      {-3, 1, -3, 1, -3},     {120.0000004, 121, 120, 121, 120},
                     {50.0000009, 1, 0, 51, 50},     {0.0000001, 1, 0, 1, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.pk);
    identifiant avant(-1), apres(-1);
    double pkAvant = -1, pkApres = -1;
    ASSERT_TRUE(a.getEncadrement(c.pk, &avant, &pkAvant, &apres, &pkApres));
    EXPECT_EQ(avant.getValue(), c.avant);
    EXPECT_EQ(pkAvant, c.pkAvant);
    EXPECT_EQ(apres.getValue(), c.apres);
    EXPECT_EQ(pkApres, c.pkApres);
  }
  affectationsPtrav une;
  une.affecter(30, kModele, identifiant(9));
  identifiant t1(-1), t2(-1);
  double p1 = 0, p2 = 0;
  ASSERT_TRUE(une.getEncadrement(75.5, &t1, &p1, &t2, &p2));
  EXPECT_EQ(t1.getValue(), 9);
  EXPECT_EQ(t2.getValue(), 9);
  EXPECT_EQ(p1, 75.5);
  EXPECT_EQ(p2, 75.5);
  affectationsPtrav vide;
  EXPECT_FALSE(vide.getEncadrement(1, &t1, &p1, &t2, &p2));
  EXPECT_EQ(p1, 75.5);
}

TEST(Affectations, RemovalsAndTheModel) {
  affectationsPtrav a;
  a.affecter(0, kModele, identifiant(1));
  a.affecter(50, kModele, identifiant(2));
  EXPECT_TRUE(a.supprimerProche(25));  // equally near: the first goes
  ASSERT_EQ(a.nbAffect(), 1);
  EXPECT_EQ(a.getAt(0)->getPk(), 50.0);
  // Removing by index keeps the model; removing the nearest last one drops it.
  a.supprimerAt(0);
  EXPECT_EQ(a.getIdModele(), kModele);
  EXPECT_EQ(a.getModele(), identifiant(-1));  // an empty list names no model, and stays as it is
  EXPECT_EQ(a.getIdModele(), kModele);
  a.affecter(10, kModele, identifiant(3));
  EXPECT_TRUE(a.supprimerProche(0));
  EXPECT_TRUE(a.getIdModele().isNull());
  EXPECT_FALSE(a.supprimerProche(0));

  messagesCalculRecueillis messages;
  a.affecter(10, kModele, identifiant(3));
  EXPECT_FALSE(a.setModele(kAutre, &messages));
  EXPECT_EQ(a.getIdModele(), kModele);
  EXPECT_EQ(messages.textes, (std::vector<std::string>{"\nAttention changement de classe !!!\nEst ce correct ???"}));
  EXPECT_TRUE(a.setModele(kModele, &messages));
  a.vider();
  EXPECT_TRUE(a.setModele(kAutre, &messages));
  EXPECT_EQ(a.getIdModele(), kAutre);
}

TEST(Affectations, RecordsKeepTypedChainagesAndOrder) {
  DossierTest dossier;
  affectationsPtrav a;
  a.affecter(0.29, kModele, identifiant(1));
  a.affecter(1234.1, kModele, identifiant(2));
  a.affecter(12.3456789999, kModele, identifiant(3));
  // 0.29 is kept as typed (not 0.28999999): 0.29 x 1e8 computes just below 29000000.
  EXPECT_EQ(a.getAt(0)->getPk(), 0.29);

  const int fd = ouvrirFichier("affectations.dat");
  ASSERT_EQ(a.SaveToFile(fd), 1);
  rembobiner(fd);
  affectationsPtrav lu;
  ASSERT_EQ(lu.LoadFromFile(fd), 1);
  _close(fd);
  ASSERT_EQ(lu.nbAffect(), 3);
  EXPECT_EQ(lu.getIdModele(), kModele);
  EXPECT_EQ(lu.getAt(0)->getPk(), 0.29);
  EXPECT_EQ(lu.getAt(1)->getPk(), 12.345678);  // floored to 1e-6 when read back
  EXPECT_EQ(lu.getAt(2)->getPk(), 1234.1);

  // A stored list out of order is put back in order; a damaged one changes nothing.
  CResbuf chaine;
  chaine.addIdent(kAutre);
  chaine.addInt(2);
  chaine.addIdent(identifiant(8));
  chaine.addDouble(90.0);
  chaine.addIdent(identifiant(7));
  chaine.addDouble(10.0);
  chaine.rewind();
  affectationsPtrav desordre;
  ASSERT_EQ(desordre.LoadFromXrecord(chaine), 1);
  EXPECT_EQ(desordre.getAt(0)->getIdType().getValue(), 7);
  EXPECT_EQ(desordre.getAt(1)->getIdType().getValue(), 8);
  CResbuf coupe;
  coupe.addIdent(kModele);
  coupe.addInt(2);
  coupe.addIdent(identifiant(1));
  coupe.addDouble(1.0);
  coupe.rewind();
  EXPECT_EQ(desordre.LoadFromXrecord(coupe), 0);
  EXPECT_EQ(desordre.nbAffect(), 2);
  EXPECT_EQ(desordre.getIdModele(), kAutre);
}

TEST(Affectations, FloorsSnapOnlyRoundingErrors) {
  struct Cas {
    double pk, echelle, attendu;
  };
  const Cas cas[] = {{0.29, 1e8, 0.29},          {0.29, 1e6, 0.29},            {12.3456789999, 1e8, 12.34567899},
                     {12.34567899, 1e6, 12.345678}, {-0.5000001, 1e6, -0.500001}, {123456.789, 1e6, 123456.789},
                     {2.0000009, 1e6, 2.0},
                     // Beyond what the scale can multiply, a chainage has no decimals left to floor.
                     {1e308, 1e6, 1e308}, {-1e308, 1e8, -1e308}};
  for (const Cas& c : cas) EXPECT_EQ(plancherChainage(c.pk, c.echelle), c.attendu) << c.pk << " " << c.echelle;
  // Read from a record, such a chainage stays the finite value it was, which saves and reads back.
  CResbuf rb;
  rb.addIdent(kModele);
  rb.addInt(1);
  rb.addIdent(identifiant(1));
  rb.addDouble(1e308);
  rb.rewind();
  affectationsPtrav lu;
  ASSERT_EQ(lu.LoadFromXrecord(rb), 1);
  EXPECT_EQ(lu.getAt(0)->getPk(), 1e308);
}

}  // namespace
