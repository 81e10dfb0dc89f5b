// The records a data set stores beside its terrain models: numbering settings, the
// cross-section type table and the empty profile list, in project files and in record chains
// (profiles themselves: tests/vrel/profil).
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "CResbuf.h"
#include "compat/io.h"
#include "fichierTague.h"
#include "Profil/calcul/listeProfils.h"
#include "Profil/calcul/parametresNumerotation.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "outils_modeles.h"

namespace {

// Settings unlike the defaults checked below (arcsSepares 0 against 1, largeurReperes 7.25 against
// 15, other prefixes), so a reader that skips or swaps a field leaves a visible difference.
parametresNumerotation numerotationModifiee() {
  parametresNumerotation p;
  // Nine characters and the terminator fill ten bytes, as long as each block written in the older
  // layout below.
  std::strcpy(p.prefixeDebutArc, "ARC123456");
  std::strcpy(p.prefixeFinClothoide, "Z");
  std::strcpy(p.prefixeGeneral, "P");
  p.numerotationSequentielle = 0;
  p.numeroDepart = 12;
  p.numeroPremierArc = -3;
  p.numeroPremiereClothoide = 1000000;
  p.origine = 1234.5;
  p.largeurReperes = 7.25;
  p.tailleTextes = 0.5;
  p.arcsSepares = 0;
  return p;
}

TEST(Numerotation, DefaultsAndBothRecordsGiveBackEveryByte) {
  const parametresNumerotation defaut;
  EXPECT_STREQ(defaut.prefixeDebutArc, "OC");
  EXPECT_STREQ(defaut.prefixeFinClothoide, "FCL");
  EXPECT_STREQ(defaut.prefixeGeneral, "");
  EXPECT_EQ(+defaut.largeurReperes, 15.0);
  EXPECT_EQ(+defaut.arcsSepares, 1);

  DossierTest dossier;
  const parametresNumerotation source = numerotationModifiee();
  const int fd = ouvrirFichier("num.dat");
  ASSERT_TRUE(source.SaveToFile(fd));
  // The same descriptor is written and then read, so it must be rewound before the load.
  rembobiner(fd);
  parametresNumerotation lu;
  ASSERT_TRUE(lu.LoadFromFile(fd));
  _close(fd);
  // The whole object is compared byte for byte, so every field, array tails after the terminators
  // included, must come back as written.
  EXPECT_EQ(std::memcmp(&lu, &source, sizeof lu), 0);

  CResbuf chaine;
  ASSERT_TRUE(source.SaveToXrecord(chaine));
  // The chain's read position must return to its head before LoadFromXrecord reads it.
  chaine.rewind();
  parametresNumerotation luChaine;
  ASSERT_TRUE(luChaine.LoadFromXrecord(chaine));
  EXPECT_EQ(std::memcmp(&luChaine, &source, sizeof luChaine), 0);
}

TEST(Numerotation, OlderLayoutKeepsTheClothoidSettings) {
  // No 255 mark after the arc-end prefix: that byte is the "arcs apart" flag, the two first
  // numbers follow, the clothoid fields keep their values.
  const char bloc[10] = "XY";
  const double largeur = 3.0, origine = 10.0, taille = 1.5;
  const unsigned char sequentielle = 1, separes = 0;
  const int depart = 5, arc = 6;
  DossierTest dossier;
  const int fd = ouvrirFichier("ancien.dat");
  // The file order is: width, origin, the sequential byte, text size, four ten-byte blocks, the
  // flag byte, the start number and the first arc number.
  ASSERT_TRUE(ecrireReel(fd, &largeur) && ecrireReel(fd, &origine) && ecrireOctet(fd, &sequentielle) &&
              ecrireReel(fd, &taille) && ecrireBloc(fd, bloc, 10) && ecrireBloc(fd, bloc, 10) &&
              ecrireBloc(fd, bloc, 10) && ecrireBloc(fd, bloc, 10) && ecrireOctet(fd, &separes) &&
              ecrireEntier(fd, &depart) && ecrireEntier(fd, &arc));
  rembobiner(fd);
  parametresNumerotation lu = numerotationModifiee();
  // The flag starts at 1, so the 0 checked below can only come from the file.
  lu.arcsSepares = 1;
  ASSERT_TRUE(lu.LoadFromFile(fd));
  _close(fd);
  EXPECT_EQ(+lu.arcsSepares, 0);
  EXPECT_EQ(+lu.numeroDepart, 5);
  EXPECT_EQ(+lu.numeroPremierArc, 6);
  // "Z" and 1000000 come from numerotationModifiee, not from the file.
  EXPECT_STREQ(lu.prefixeFinClothoide, "Z");
  EXPECT_EQ(+lu.numeroPremiereClothoide, 1000000);

  // The chain mirrors the file field for field: addChar for bytes, addBinary for the blocks.
  CResbuf chaine;
  chaine.addDouble(largeur);
  chaine.addDouble(origine);
  chaine.addChar(1);
  chaine.addDouble(taille);
  for (int i = 0; i < 4; ++i) chaine.addBinary(bloc, 10);
  chaine.addChar(0);
  chaine.addInt(depart);
  chaine.addInt(arc);
  chaine.rewind();
  parametresNumerotation luChaine = numerotationModifiee();
  ASSERT_TRUE(luChaine.LoadFromXrecord(chaine));
  EXPECT_EQ(+luChaine.arcsSepares, 0);
  // The 6 replaces the -3 of numerotationModifiee, so the field was read.
  EXPECT_EQ(+luChaine.numeroPremierArc, 6);
  EXPECT_STREQ(luChaine.prefixeFinClothoide, "Z");
}

// A table of two models: the default one and one with a type of two layers.
void remplirTable(tableModelesPtravType& table) {
  auto* modele = new modelePtravType(0);
  modele->nom = "Chemins";
  paramsPtravType record;
  record.banqRemblaiDy = 4.5;
  // Read back after the file round trip at the end of the next test.
  record.reserve[2] = 9;
  modele->ajouterCouche("Fond", &record);
  // A layer added without a record.
  modele->ajouterCouche("Revêtement", nullptr);
  ptravType* type = modele->nouveauType();
  type->nom = "Piste 4 m";
  segmentTypePtrav seg;
  seg.segment = segment2d(-2, 0, 2, 0.1, 2);
  seg.attribut = 7;
  type->pts[0]->Add(seg);
  modele->ajouterType(type);
  // The table now holds two models, and this one is at index 1.
  table.ajouterModele(modele);
}

TEST(TypesPtrav, NewTableHoldsTheRoadModelAndResetKeepsIt) {
  tableModelesPtravType table;
  ASSERT_EQ(table.GetSize(), 1);
  const modelePtravType* routes = table.GetAt(0);
  EXPECT_EQ(routes->nom, "Profils Routes");
  EXPECT_EQ(routes->id.getValue(), 101);
  ASSERT_EQ(routes->getNbCouches(), 4);
  const char* const couches[] = {"Assise", "Projet", "Projet Fini", "Decapage"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(routes->getNomCouche(i), couches[i]);
  // An index past the last layer gives this text instead of failing.
  EXPECT_STREQ(routes->getNomCouche(4), " *** erreur ***");
  remplirTable(table);
  table.ajouterModele(new modelePtravType(1));
  // reset drops every added model and keeps only the roads model with identifier 101.
  table.reset();
  ASSERT_EQ(table.GetSize(), 1);
  EXPECT_EQ(table.GetAt(0)->id.getValue(), 101);
}

// Compares two tables through their chains (every field, records as bytes).
std::string image(const tableModelesPtravType& table) {
  // Each node becomes "type:value|". Type 310 appends its clen raw bytes, 300 a string, 40 a real
  // through to_string with six decimals (4.5 gives "4.500000"), and any other type its rlong.
  CResbuf chaine;
  EXPECT_TRUE(table.SaveToXrecord(chaine));
  std::string s;
  for (const resbuf* r = chaine.getHead(); r != nullptr; r = r->rbnext) {
    s += std::to_string(r->restype) + ":";
    if (r->restype == 310)
      s.append(reinterpret_cast<const char*>(r->resval.rbinary.buf), static_cast<size_t>(r->resval.rbinary.clen));
    else if (r->restype == 300)
      s += r->resval.rstring;
    else if (r->restype == 40)
      s += std::to_string(r->resval.rreal);
    else
      s += std::to_string(r->resval.rlong);
    s += "|";
  }
  return s;
}

TEST(TypesPtrav, BothSectionsGiveBackModelsTypesShapesAndRecords) {
  tableModelesPtravType source;
  remplirTable(source);
  const std::string attendu = image(source);

  CResbuf chaine;
  ASSERT_TRUE(source.SaveToXrecord(chaine));
  chaine.rewind();
  tableModelesPtravType luChaine;
  luChaine.reset();
  ASSERT_TRUE(luChaine.LoadFromXrecord(chaine));
  EXPECT_EQ(image(luChaine), attendu);

  DossierTest dossier;
  const int fd = ouvrirFichier("types.dat");
  ASSERT_TRUE(source.SaveToFile(fd));
  rembobiner(fd);
  tableModelesPtravType luFichier;
  ASSERT_TRUE(luFichier.LoadFromFile(fd));
  _close(fd);
  EXPECT_EQ(image(luFichier), attendu);
  // The model at index 1 is the one from remplirTable; its type must carry that model's identifier
  // once loaded.
  const ptravType* type = luFichier.GetAt(1)->elems.GetAt(0);
  EXPECT_EQ(type->pts.GetAt(0)->GetAt(0).attribut, 7);
  EXPECT_EQ(+luFichier.GetAt(1)->paramsDefaut.GetAt(0).reserve[2], 9);
  EXPECT_EQ(type->idModele, luFichier.GetAt(1)->id);
}

TEST(TypesPtrav, DamagedCountsAreRefusedBeforeAnything) {
  // Each count announces more items than can follow: the reader fails at once.
  for (int cas = 0; cas < 3; ++cas) {
    SCOPED_TRACE(cas);
    CResbuf chaine;
    tableModelesPtravType source;
    remplirTable(source);
    ASSERT_TRUE(source.SaveToXrecord(chaine));
    // Node 0 is the model count; node 1 the first model's identifier; the second model's type
    // count and first record count are further on.
    resbuf* n = chaine.getHead();
    if (cas == 1) {
      n = chaine.getAt(3);  // the default model's layer count
      // The node is checked to be an integer node of type 90 before it is overwritten, so a change
      // in the chain's layout fails here instead of corrupting another field.
      ASSERT_EQ(n->restype, 90);
    } else if (cas == 2) {
      n = chaine.getAt(4);  // its type count
      ASSERT_EQ(n->restype, 90);
    }
    // 2000000000 fits in an int, but far exceeds the nodes left in the chain.
    n->resval.rlong = 2000000000;
    chaine.rewind();
    tableModelesPtravType lu;
    EXPECT_FALSE(lu.LoadFromXrecord(chaine));
  }
}

TEST(Profils, TheEmptyListKeepsItsIndexAndAnnouncedProfilesMustFollow) {
  listeProfils liste;
  // A current index kept with no profiles at all.
  liste.indiceCourant = 3;
  CResbuf chaine;
  ASSERT_TRUE(liste.SaveToXrecord(chaine));
  chaine.rewind();
  listeProfils lue;
  ASSERT_TRUE(lue.LoadFromXrecord(chaine));
  EXPECT_EQ(lue.indiceCourant, 3);
  EXPECT_EQ(lue.nbProfils(), 0);

  // Two profiles announced, none stored.
  CResbuf avecProfils;
  // An index of 0, then a count of 2 with no profile nodes after it.
  avecProfils.addInt(0);
  avecProfils.addInt(2);
  avecProfils.rewind();
  EXPECT_FALSE(lue.LoadFromXrecord(avecProfils));
  // The failed load leaves the list empty.
  EXPECT_EQ(lue.nbProfils(), 0);
}

}  // namespace
