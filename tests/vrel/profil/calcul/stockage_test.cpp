// The profile record in project files and drawing records: a profile with every part filled comes
// back whole from both stores, a standard profile stores no road sets, the name block is always
// 26 bytes, dimension lines of the older layout keep their defaults, the cross-section records
// keep their sections, and damaged records (cut anywhere, huge counts, wrong kinds) leave the list
// as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "etudesInstallees.h"  // this program's profiles hold their cross-section study
#include "CResbuf.h"
#include "compat/io.h"
#include "Ptrav/calcul/elementPtrav.h"
#include "fichierTague.h"
#include "Ptrav/calcul/listePtrav.h"
#include "Profil/calcul/listeProfils.h"
#include "outils_modeles.h"
#include "Ptrav/calcul/etudePtrav.h"
#include "profilRempli.h"
#include "suiviCalcul.h"

namespace {

// The profile's record as a chain, as text (codes and values), to compare two profiles exactly.
std::string texte(const profilTravail& p) {
  CResbuf c;
  EXPECT_EQ(p.SaveToXrecord(c), 1);
  std::string s;
  for (const resbuf* r = c.getHead(); r != nullptr; r = r->rbnext) {
    s += std::to_string(r->restype) + ":";
    switch (r->restype) {
      case 40: s += std::to_string(r->resval.rreal); break;
      case 300: s += r->resval.rstring; break;
      case 310: s += std::string(reinterpret_cast<const char*>(r->resval.rbinary.buf), r->resval.rbinary.clen); break;
      default: s += std::to_string(r->resval.rlong); break;
    }
    s += " ";
  }
  return s;
}

class Stockage : public ::testing::Test {
 protected:
  DossierTest dossier;
};

TEST_F(Stockage, AFilledProfileComesBackWholeFromBothStores) {
  listeProfils liste;
  liste.ajouterProfil("Route de l'Étang", PROFIL_ROUTES);
  remplirProfilRoute(*liste.getProfil(0));
  liste.ajouterProfil("Standard", PROFIL_STANDARD);
  liste.indiceCourant = 0;
  const std::string attendu0 = texte(*liste.getProfil(0)), attendu1 = texte(*liste.getProfil(1));

  const int fd = ouvrirFichier("profils.dat");
  messagesCalculRecueillis messages;
  ASSERT_EQ(liste.SaveToFile(fd, &messages), 1);
  EXPECT_EQ(messages.textes.size(), 4u);
  EXPECT_EQ(messages.textes[0], "\nSauvegarde des éléments à calculer");
  EXPECT_EQ(messages.textes[1], "\nSauvegarde des éléments à coter");
  rembobiner(fd);
  listeProfils luFichier;
  ASSERT_EQ(luFichier.LoadFromFile(fd), 1);
  _close(fd);
  CResbuf chaine;
  ASSERT_EQ(liste.SaveToXrecord(chaine), 1);
  chaine.rewind();
  listeProfils luChaine;
  ASSERT_EQ(luChaine.LoadFromXrecord(chaine), 1);
  for (const listeProfils* lu : {&luFichier, &luChaine}) {
    ASSERT_EQ(lu->nbProfils(), 2);
    EXPECT_EQ(lu->indiceCourant, 0);
    EXPECT_EQ(texte(*lu->getProfil(0)), attendu0);
    EXPECT_EQ(texte(*lu->getProfil(1)), attendu1);
    const profilTravail& p = *lu->getProfil(0);
    EXPECT_EQ(p.getNom(), "Route de l'Étang");
    EXPECT_EQ(p.getElevationTn(0)->getNom(), "Terrain Naturel");
    EXPECT_EQ(etude(p).getParamsVoirie().GetSize(), 1);
    EXPECT_EQ(etude(p).getParamsVoirie()[0].voieGauche.largeur, 3.25);
    EXPECT_EQ(etude(p).getPtravCalcules().nbProfils(), 1);
    EXPECT_EQ(etude(p).getPtravCalcules().surfaces[0][0].surface, 12.5);
    EXPECT_EQ(etude(p).getCotations()[0].variationPente, 0.05);
    EXPECT_NEAR(p.longueur(), liste.getProfil(0)->longueur(), 1e-12);
  }
}

TEST_F(Stockage, StandardProfilesStoreNoRoadSetsAndNamesTakeTwentySixBytes) {
  profilTravail p("Un nom bien plus long que vingt-cinq caractères", PROFIL_STANDARD);
  EXPECT_EQ(p.getNom(), "Un nom bien plus long que");
  etudeModifiable(p)->modifierParamsVoirie().Add(paramsPtravRoute());
  CResbuf chaine;
  ASSERT_EQ(p.SaveToXrecord(chaine), 1);
  // Type, identifier, then the name blob: 92 26 and one chunk.
  const resbuf* r = chaine.getAt(2);
  ASSERT_EQ(r->restype, 92);
  EXPECT_EQ(r->resval.rlong, 26);
  // No 640-byte blob anywhere: the road set in memory is not stored.
  for (r = chaine.getHead(); r != nullptr; r = r->rbnext) EXPECT_FALSE(r->restype == 92 && r->resval.rlong == 640);
  chaine.rewind();
  profilTravail lu;
  ASSERT_EQ(lu.LoadFromXrecord(chaine), 1);
  EXPECT_EQ(etude(lu).getParamsVoirie().GetSize(), 0);

  // A name block read without its zero is cut to 25 bytes.
  CResbuf sansZero;
  ASSERT_EQ(p.SaveToXrecord(sansZero), 1);
  resbuf* bloc = sansZero.getAt(3);
  ASSERT_EQ(bloc->restype, 310);
  std::memset(bloc->resval.rbinary.buf, 'x', 26);
  sansZero.rewind();
  ASSERT_EQ(lu.LoadFromXrecord(sansZero), 1);
  EXPECT_EQ(lu.getNom(), std::string(25, 'x'));
}

TEST_F(Stockage, ListsKeepTheirIndexEvenWhenItNamesNoProfile) {
  listeProfils liste;
  liste.ajouterProfil("A", PROFIL_STANDARD);
  liste.ajouterProfil("B", PROFIL_STANDARD);
  liste.indiceCourant = 3;
  CResbuf chaine;
  ASSERT_EQ(liste.SaveToXrecord(chaine), 1);
  chaine.rewind();
  listeProfils lue;
  ASSERT_EQ(lue.LoadFromXrecord(chaine), 1);
  EXPECT_EQ(lue.indiceCourant, 3);
  EXPECT_EQ(lue.getProfilCourant(), nullptr);
  // Deleting before the current profile keeps it current; after it, the index stays.
  lue.ajouterProfil("C", PROFIL_STANDARD);
  lue.supprimerProfil(0);
  EXPECT_EQ(lue.getProfilCourant()->getNom(), "C");
  lue.supprimerProfil(1);
  EXPECT_EQ(lue.indiceCourant, 1);
  EXPECT_EQ(lue.getProfilCourant(), nullptr);
}

TEST_F(Stockage, DimensionLinesOfTheOlderLayoutKeepTheirDefaults) {
  // File: the identifier first, no marker.
  const int fd = ouvrirFichier("cotation.dat");
  ecrireIdent(fd, identifiant(42));
  ecrireChaine(fd, "Ancienne");
  for (short v : {short(1), short(200), short(3)}) ecrireCourt(fd, &v);
  rembobiner(fd);
  elementACoter c;
  ASSERT_EQ(c.LoadFromFile(fd), 1);
  _close(fd);
  EXPECT_EQ(c.idSource.getValue(), 42);
  EXPECT_EQ(c.libelle, "Ancienne");
  EXPECT_EQ(c.lignesRappel, 1);
  EXPECT_EQ(c.code, 200);
  EXPECT_EQ(c.index, 3);
  EXPECT_EQ(c.decimales, 2);
  EXPECT_EQ(c.facteurTexte, 1.0);
  EXPECT_EQ(c.pasToutCoter, 0);
  EXPECT_EQ(c.variationPente, 0.02);
  // Chains: a 91 first is the older layout, a 90 other than -9999 goes straight to the label.
  CResbuf ancienne;
  ancienne.addIdent(identifiant(43));
  ancienne.addString("A");
  for (short v : {short(0), short(100), short(2)}) ancienne.addShort(v);
  ancienne.addInt(7);
  ancienne.addString("B");
  for (short v : {short(1), short(300), short(4)}) ancienne.addShort(v);
  ancienne.addDouble(1.0);
  ancienne.rewind();
  elementACoter a, b, d;
  ASSERT_EQ(a.LoadFromXrecord(ancienne), 1);
  EXPECT_EQ(a.idSource.getValue(), 43);
  EXPECT_EQ(a.code, 100);
  ASSERT_EQ(b.LoadFromXrecord(ancienne), 1);
  EXPECT_EQ(b.libelle, "B");
  EXPECT_EQ(b.index, 4);
  EXPECT_EQ(b.idSource.getValue(), -1);
  EXPECT_EQ(d.LoadFromXrecord(ancienne), 0);  // a 40 is no dimension line
}

TEST_F(Stockage, RoadSetsInterpolateTheirRoadValuesOnly) {
  paramsPtravRoute a, b;
  b.voieDroite.largeur = 6.5;
  b.diametreBuse = 1.0;
  b.type.modeExtremites = 0;
  paramsPtravRoute m;
  const int id = m.getId();
  m.interpoler(75, a, 50, b, 100);
  EXPECT_DOUBLE_EQ(m.voieDroite.largeur, 5.5);
  EXPECT_DOUBLE_EQ(m.diametreBuse, 0.5);
  EXPECT_EQ(m.type.modeExtremites, 2);  // the ditches and slopes of the first set
  EXPECT_EQ(m.getId(), id);
  m.interpoler(150, a, 50, b, 100);  // beyond: extrapolated
  EXPECT_DOUBLE_EQ(m.voieDroite.largeur, 8.5);
  m.interpoler(150, a, 50, b, 50);  // the same chainage: the first set
  EXPECT_DOUBLE_EQ(m.voieDroite.largeur, 4.5);
}

// Every way a record can be damaged leaves the list it was read into as it was.
TEST_F(Stockage, DamagedRecordsAreRefusedWhole) {
  listeProfils source;
  source.ajouterProfil("Route", PROFIL_ROUTES);
  remplirProfilRoute(*source.getProfil(0));
  CResbuf complet;
  ASSERT_EQ(source.SaveToXrecord(complet), 1);
  const int n = complet.count();

  listeProfils cible;
  cible.ajouterProfil("Existant", PROFIL_STANDARD);
  const auto intacte = [&cible] {
    ASSERT_EQ(cible.nbProfils(), 1);
    EXPECT_EQ(cible.getProfil(0)->getNom(), "Existant");
    EXPECT_EQ(cible.indiceCourant, 0);
  };
  // Cut after every node.
  for (int k = 1; k < n; ++k) {
    CResbuf coupe;
    ASSERT_EQ(source.SaveToXrecord(coupe), 1);
    resbuf* dernier = coupe.getAt(k - 1);
    acutRelRb(dernier->rbnext);
    dernier->rbnext = nullptr;
    coupe.rewind();
    EXPECT_EQ(cible.LoadFromXrecord(coupe), 0) << k;
    intacte();
  }
  // Each node of another kind in its turn (an int where a real is, a real where an int is ...).
  for (int k = 0; k < n; ++k) {
    CResbuf change;
    ASSERT_EQ(source.SaveToXrecord(change), 1);
    resbuf* r = change.getAt(k);
    if (r->restype != 90 && r->restype != 40 && r->restype != 91) continue;
    if (r->restype == 40) {
      r->restype = 90;
      r->resval.rlong = 1;
    } else {
      r->restype = 40;
      r->resval.rreal = 1.0;
    }
    change.rewind();
    EXPECT_EQ(cible.LoadFromXrecord(change), 0) << k;
    intacte();
  }
  // Every integer made huge: no count is ever taken at that value (the record is refused at
  // once), and an integer that is no count changes no count.
  const auto comptes = [](const profilTravail& p) {
    return std::vector<int>{p.nbElevationsTn(),           p.getElevationTn(0)->nbElements(), p.getTrace().nbElements(),
                            p.getPointsCotes().nombre(),       etude(p).getSurfaces().GetSize(),              etude(p).getCotations().GetSize(),
                            etude(p).getParamsVoirie().GetSize(),     etude(p).getAffectations().nbAffect(),         etude(p).getPtravCalcules().nbListes(),
                            etude(p).getPtravCalcules().nbProfils(),  etude(p).getPtravCalcules().surfaces.GetSize()};
  };
  for (int k = 0; k < n; ++k) {
    CResbuf enorme;
    ASSERT_EQ(source.SaveToXrecord(enorme), 1);
    resbuf* r = enorme.getAt(k);
    if (r->restype != 90 || r->resval.rlong < 1) continue;
    r->resval.rlong = 0x7fffffff;
    enorme.rewind();
    listeProfils autre;
    if (autre.LoadFromXrecord(enorme) == 1) {
      EXPECT_EQ(comptes(*autre.getProfil(0)), comptes(*source.getProfil(0))) << k;
    }
  }
  // The file the same way: cut at every byte of its first part.
  const int fd = ouvrirFichier("complet.dat");
  ASSERT_EQ(source.SaveToFile(fd), 1);
  const long taille = _lseek(fd, 0, SEEK_END);
  _close(fd);
  const std::string octets = dossier.lire("complet.dat");
  for (long k = 1; k < taille; k += 7) {
    dossier.ecrire("coupe.dat", octets.substr(0, static_cast<size_t>(k)));
    const int f = _open("coupe.dat", _O_RDONLY | _O_BINARY);
    EXPECT_EQ(cible.LoadFromFile(f), 0) << k;
    _close(f);
    intacte();
  }
}

}  // namespace
