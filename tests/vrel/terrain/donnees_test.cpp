// Data sets of the drawings and the module data: documents sharing a data set, data sets
// published on every switch and freed with their last drawing, the copy and the purge, a drawing
// made current before its creation notice, the save of the drawing being saved, the records in
// the drawing and the project files, damaged ones leaving everything as it was.
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ed/outputinternal.h"
#include "etudesInstallees.h"  // this program's profiles hold their cross-section study
#include "projetsTopo.h"
#include "Donnees/donneesDessin.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Donnees/donneesModule.h"
#include "compat/io.h"
#include "db/dbapserv.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "fichierTague.h"
#include "host_fixture.h"
#include "outils_terrain.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

class Donnees : public ::testing::Test {
 protected:
  void TearDown() override { libererDonneesModule(); }
  gestionDonneesDessins& gestion() { return gestionnaireDonnees(); }
  // The current model, triangulated over a grid and named.
  modeleTerrain* modeleRempli(const char* nom, int k) {
    modeleTerrain* m = getModeleTerrainCourant();
    grille(*m, k);
    m->definirNom(nom);
    return m;
  }
  // The chain of a record of the working drawing (null when absent).
  resbuf* enregistrement(const char* cle) {
    AcDbObjectId calque;
    getOrCreateLayer("0", &calque, 7);
    return loadXrecordFromExtDict(calque, cle);
  }
  std::string sortie() { return host.takeOutput(); }
  DossierTest dossier;
  zr::test::HostSession host;
};

TEST_F(Donnees, EachDrawingHasItsDataSetAndSwitchingPublishesIt) {
  AcApDocument* a = host.newDrawing();
  AcApDocument* b = host.newDrawing();
  enregistrerDocuments();
  ASSERT_EQ(gestion().donnees.GetSize(), 2);
  host.makeCurrent(a);
  modeleTerrain* modeleA = modeleRempli("A", 3);
  host.makeCurrent(b);
  EXPECT_NE(getModeleTerrainCourant(), modeleA);
  EXPECT_EQ(getModeleTerrainCourant()->tin().nbTriangles(), 0);
  EXPECT_EQ(tablesPoints, gestion().donneesDocument(b)->projets.get());
  host.makeCurrent(a);
  EXPECT_EQ(getModeleTerrainCourant(), modeleA);
  EXPECT_EQ(tablesPoints, gestion().donneesDocument(a)->projets.get());

  // A drawing created afterwards gets its own data set and the current drawing stays current.
  AcApDocument* c = host.newDrawing();
  EXPECT_EQ(gestion().donnees.GetSize(), 3);
  EXPECT_NE(gestion().donneesDocument(c), gestion().donneesDocument(a));
  EXPECT_EQ(gestion().lienDocument(c)->sauvegardeMnt, 1);
}

TEST_F(Donnees, SharedDataSetLivesUntilItsLastDrawingCloses) {
  AcApDocument* a = host.newDrawing();
  AcApDocument* b = host.newDrawing();
  enregistrerDocuments();
  // b shares a's data set (records and data sets then not in the same order), with its own flags.
  const identifiant propre = gestion().lienDocument(b)->idDonnees;
  gestion().lienDocument(b)->idDonnees = gestion().lienDocument(a)->idDonnees;
  gestion().lienDocument(b)->sauvegardeMnt = 0;
  const int indicePropre = gestion().indiceDonnees(propre);
  delete gestion().donnees[indicePropre];
  gestion().donnees.RemoveAt(indicePropre);
  // A data set of another record first in the array.
  auto* autre = new donneesDuDessin();
  gestion().donnees.InsertAt(0, autre);
  gestion().liens.Add(lienDocumentDonnees());
  gestion().liens.ElementAt(2).idDonnees = autre->id;

  host.makeCurrent(a);
  host.makeCurrent(b);
  donneesDuDessin* partage = gestion().donneesDocument(a);
  EXPECT_EQ(donneesCourantes.modeles, &partage->modeles);
  EXPECT_EQ(donneesCourantes.sauvegardeMnt, 0);
  host.makeCurrent(a);
  EXPECT_EQ(donneesCourantes.sauvegardeMnt, 1);

  acDocManagerPtr()->closeDocument(a);  // b is current now
  ASSERT_EQ(gestion().indiceDonnees(partage->id), 1);
  EXPECT_EQ(donneesCourantes.modeles, &partage->modeles);
  acDocManagerPtr()->closeDocument(b);
  ASSERT_EQ(gestion().donnees.GetSize(), 1);
  EXPECT_EQ(gestion().donnees[0], autre);
  // Nothing points into the freed data set any more.
  EXPECT_EQ(donneesCourantes.modeles, nullptr);
  EXPECT_EQ(tablesPoints, nullptr);
}

TEST_F(Donnees, PurgeAndCopy) {
  host.newDrawing();
  enregistrerDocuments();
  donneesDuDessin source;
  source.modeles.getModele(0)->definirNom("Source");
  grille(*source.modeles.getModele(0), 3);
  source.modeles.ajouter(new modeleTerrain(10));
  source.numerotation.numeroDepart = 40;
  source.typesPtrav.ajouterModele(new modelePtravType(2));
  source.paramsRoute.Add(paramsPtravRoute());
  source.projets->creerTablePoints("Nord");

  donneesDuDessin copie;
  // The copy replaces the models it had (the allocator may reuse their addresses, so they are
  // told apart by name).
  copie.modeles.getModele(0)->definirNom("Ancien");
  copie.modeles.indiceCourant = 5;
  gestionDonneesDessins::copierDonnees(copie, source);
  ASSERT_EQ(copie.modeles.nbModeles(), 2);
  EXPECT_NE(copie.modeles.getModele(0), source.modeles.getModele(0));
  EXPECT_EQ(copie.modeles.getModele(0)->id(), source.modeles.getModele(0)->id());
  EXPECT_EQ(copie.modeles.getModele(0)->nom(), "Source");
  EXPECT_EQ(octetsTin(copie.modeles.getModele(0)->tin()), octetsTin(source.modeles.getModele(0)->tin()));
  EXPECT_EQ(copie.modeles.indiceCourant, 5);
  EXPECT_EQ(+copie.numerotation.numeroDepart, 40);
  EXPECT_EQ(copie.typesPtrav.GetSize(), 2);
  EXPECT_EQ(copie.paramsRoute.GetSize(), 1);
  EXPECT_EQ(copie.paramsRoute[0].getId(), source.paramsRoute[0].getId());
  EXPECT_EQ(copie.projets->tables.GetSize(), 2);
  EXPECT_NE(copie.id, source.id);

  source.purger();
  EXPECT_EQ(source.modeles.nbModeles(), 1);
  EXPECT_EQ(source.modeles.getModele(0)->tin().nbSommets(), 0);
  EXPECT_EQ(source.modeles.getModele(0)->tin().capaciteSommets(), kCapaciteModele);
  EXPECT_EQ(+source.numerotation.numeroDepart, 1);
  EXPECT_EQ(source.typesPtrav.GetSize(), 1);
  EXPECT_EQ(source.paramsRoute.GetSize(), 0);
  ASSERT_EQ(source.projets->tables.GetSize(), 1);
  EXPECT_EQ(source.projets->tables[0]->points.GetSize(), 0);
}

TEST_F(Donnees, SaveWritesTheDataOfTheDrawingBeingSaved) {
  AcApDocument* a = host.newDrawing();
  AcApDocument* b = host.newDrawing();
  enregistrerDocuments();
  host.makeCurrent(a);
  modeleRempli("Du dessin A", 3);
  host.makeCurrent(b);
  // The host saves a while b's data are the current objects.
  acdbHostApplicationServices()->setWorkingDatabase(a->database());
  sauverDonneesDessinEnregistre();
  CResbuf chaine;
  chaine.attach(enregistrement(VREL_CLE_DONNEES_TEMP));
  chaine.rewind();
  int courant = 0, n = 0;
  ASSERT_TRUE(chaine.getInt(&courant) && chaine.getInt(&n));
  ASSERT_EQ(n, 1);
  modeleTerrain lu(0);
  ASSERT_TRUE(LoadFromXrecord(lu, chaine, true));
  EXPECT_EQ(lu.nom(), "Du dessin A");
  acdbHostApplicationServices()->setWorkingDatabase(b->database());
}

TEST_F(Donnees, DrawingMadeCurrentBeforeItsCreationNoticeKeepsOneDataSetAndItsData) {
  AcApDocument* a = host.newDrawing();
  enregistrerDocuments();
  modeleRempli("Enregistré", 3);
  ecrireDonneesDessin(1);
  std::string message;
  ASSERT_TRUE(acDocManagerPtr()->saveDocument(a, dossier.chemin() + "/a.dxf", message)) << message;

  // The drawing opens without the reactor; it is announced current first, then created.
  reacteurDocuments().detacher();
  AcApDocument* b = host.openDrawing(dossier.chemin() + "/a.dxf");
  ASSERT_NE(b, nullptr);
  reacteurDocuments().documentBecameCurrent(b);
  EXPECT_EQ(gestion().lienDocument(b)->sauvegardeMnt, 0);
  const int donneesAvant = gestion().donnees.GetSize();
  reacteurDocuments().documentCreated(b);
  EXPECT_EQ(gestion().donnees.GetSize(), donneesAvant);
  int liens = 0;
  for (const lienDocumentDonnees& l : gestion().liens) liens += l.document == b ? 1 : 0;
  EXPECT_EQ(liens, 1);
  EXPECT_EQ(gestion().lienDocument(b)->sauvegardeMnt, 1);
  host.makeCurrent(b);
  EXPECT_EQ(getModeleTerrainCourant()->nom(), "Enregistré");
  EXPECT_GT(getModeleTerrainCourant()->tin().nbTriangles(), 0);
}

TEST_F(Donnees, RecordRoundTripAndAbsentOrEmptyRecords) {
  host.newDrawing();
  enregistrerDocuments();
  sortie();
  lireDonneesDessin(1, nullptr);  // no record: a new drawing, which is no error
  EXPECT_EQ(sortie(), "");
  EXPECT_EQ(donneesCourantes.modeles->nbModeles(), 1);

  modeleTerrain* m = modeleRempli("Levé", 4);
  const std::string tin = octetsTin(m->tin());
  const identifiant id = m->id();
  donneesCourantes.modeles->ajouter(new modeleTerrain(10));
  donneesCourantes.modeles->indiceCourant = 1;
  donneesCourantes.numerotation->numeroDepart = 77;
  lspSaveData();
  resbuf* principal = enregistrement(VREL_CLE_DONNEES);
  resbuf* temporaire = enregistrement(VREL_CLE_DONNEES_TEMP);
  EXPECT_NE(principal, nullptr);
  EXPECT_NE(temporaire, nullptr);
  acutRelRb(principal);
  acutRelRb(temporaire);

  donneesCourantes.modeles->supprimerTout();
  donneesCourantes.numerotation->initialiser();
  lspLoadData();
  ASSERT_EQ(donneesCourantes.modeles->nbModeles(), 2);
  EXPECT_EQ(donneesCourantes.modeles->indiceCourant, 1);
  const modeleTerrain* lu = donneesCourantes.modeles->getModele(0);
  EXPECT_EQ(lu->nom(), "Levé");
  EXPECT_EQ(lu->id(), id);
  EXPECT_EQ(octetsTin(lu->tin()), tin);
  EXPECT_EQ(+donneesCourantes.numerotation->numeroDepart, 77);

  // With the terrain save flag off the record is empty, and reading it changes nothing.
  donneesCourantes.sauvegardeMnt = 0;
  ecrireDonneesDessin(1);
  sortie();
  lireDonneesDessin(1, nullptr);
  EXPECT_EQ(sortie(), "");
  EXPECT_EQ(donneesCourantes.modeles->nbModeles(), 2);
  EXPECT_TRUE(zr::ed::alerts().empty());
  // C:UNLOADDATA empties both records.
  lspUnloadData();
  EXPECT_EQ(enregistrement(VREL_CLE_DONNEES), nullptr);
}

// The record's nodes, as text, to compare records.
std::string noeuds(resbuf* chaine) {
  std::string s;
  for (const resbuf* r = chaine; r != nullptr; r = r->rbnext) s += std::to_string(r->restype) + " ";
  acutRelRb(chaine);
  return s;
}

TEST_F(Donnees, UnreadableRecordChangesNothingAndIsKeptAsideAtTheSave) {
  host.newDrawing();
  enregistrerDocuments();
  modeleRempli("Stocké", 3);
  // A record whose models read but whose profile list announces profiles.
  CResbuf abime;
  abime.addInt(0);
  abime.addInt(1);
  SaveToXrecord(*getModeleTerrainCourant(), abime, true);
  abime.addInt(-1);
  abime.addInt(2);
  AcDbObjectId calque;
  getOrCreateLayer("0", &calque, 7);
  ASSERT_EQ(saveXrecordInExtDict(calque, VREL_CLE_DONNEES_TEMP, abime.getHead()), Acad::eOk);
  const std::string stocke = noeuds(enregistrement(VREL_CLE_DONNEES_TEMP));

  modeleTerrain* enMemoire = modeleRempli("En mémoire", 4);
  lireDonneesDessin(1, nullptr);
  ASSERT_EQ(zr::ed::alerts().size(), 1u);
  EXPECT_EQ(zr::ed::alerts()[0], "\nFormat du fichier incorrect");
  EXPECT_EQ(getModeleTerrainCourant(), enMemoire);
  EXPECT_EQ(enMemoire->tin().nbSommets(), 16);
  EXPECT_TRUE(donneesDessinIllisibles(host.database()));

  // The save moves the record aside, untouched, and stores the data in memory.
  sortie();
  ecrireDonneesDessin(1);
  EXPECT_NE(sortie().find("Données terrain illisibles gardées à part sous « ZUREREV4_TEMP_VREL_DATA_ILLISIBLE »"),
            std::string::npos);
  EXPECT_EQ(noeuds(enregistrement("ZUREREV4_TEMP_VREL_DATA_ILLISIBLE")), stocke);
  EXPECT_NE(noeuds(enregistrement(VREL_CLE_DONNEES_TEMP)), stocke);
  EXPECT_FALSE(donneesDessinIllisibles(host.database()));
  lireDonneesDessin(1, nullptr);
  enMemoire = getModeleTerrainCourant();
  EXPECT_EQ(enMemoire->nom(), "En mémoire");
  EXPECT_EQ(enMemoire->tin().nbSommets(), 16);

  // A record cut in the middle of its second model: nothing is replaced.
  CResbuf coupe;
  coupe.addInt(0);
  coupe.addInt(2);
  SaveToXrecord(*getModeleTerrainCourant(), coupe, true);
  SaveToXrecord(*getModeleTerrainCourant(), coupe, true);
  resbuf* fin = coupe.getAt(coupe.count() - 7);
  acutRelRb(fin->rbnext);
  fin->rbnext = nullptr;
  ASSERT_EQ(saveXrecordInExtDict(calque, VREL_CLE_DONNEES_TEMP, coupe.getHead()), Acad::eOk);
  lireDonneesDessin(1, nullptr);
  EXPECT_EQ(getModeleTerrainCourant(), enMemoire);
  EXPECT_EQ(donneesCourantes.modeles->nbModeles(), 1);
}

// C:SavePrj / C:LoadPrj answered with a file name.
void projet(zr::test::HostSession& host, int (*fonction)(), const std::string& nom) {
  host.answer(nom);
  fonction();
}

TEST_F(Donnees, ProjectFilesCarryTheModelsToAnotherDrawing) {
  host.newDrawing();
  enregistrerDocuments();
  modeleTerrain* m = modeleRempli("Projet", 4);
  const std::string tin = octetsTin(m->tin());
  const identifiant id = m->id();
  donneesCourantes.modeles->ajouter(new modeleTerrain(10));
  donneesCourantes.typesPtrav->ajouterModele(new modelePtravType(1));
  projet(host, lspSavePrj, "travail.dat");
  projet(host, lspSavePrj, "*cancel*");
  EXPECT_EQ(dossier.fichiers().size(), 1u);

  host.newDrawing();
  ASSERT_EQ(donneesCourantes.modeles->nbModeles(), 1);
  projet(host, lspLoadPrj, "travail.dat");
  ASSERT_EQ(donneesCourantes.modeles->nbModeles(), 2);
  EXPECT_EQ(getModeleTerrainCourant()->id(), id);
  EXPECT_EQ(octetsTin(getModeleTerrainCourant()->tin()), tin);
  EXPECT_EQ(donneesCourantes.typesPtrav->GetSize(), 2);

  // A damaged file (cut short) changes nothing.
  const std::string octets = dossier.lire("travail.dat");
  dossier.ecrire("coupe.dat", octets.substr(0, octets.size() - 20));
  modeleTerrain* avant = getModeleTerrainCourant();
  donneesCourantes.modeles->ajouter(new modeleTerrain(10));
  projet(host, lspLoadPrj, "coupe.dat");
  EXPECT_EQ(donneesCourantes.modeles->nbModeles(), 3);
  EXPECT_EQ(getModeleTerrainCourant(), avant);
  EXPECT_EQ(donneesCourantes.typesPtrav->GetSize(), 2);
}

// The system calls of this process so far: "syscr" (reads) or "syscw" (writes) of /proc/self/io.
long appelsSysteme(const std::string& compteur) {
  std::ifstream io("/proc/self/io");
  std::string nom;
  long n = -1;
  while (io >> nom >> n)
    if (nom == compteur + ":") return n;
  return -1;
}

// A project of tens of thousands of values (a model of 3,600 vertices and their triangles, each
// value a tag and its bytes) goes to the disk and comes back 64 KiB at a time, not a system call
// a value: SavePrj's writes and LoadPrj's reads stay within the file's size in 64 KiB pieces and a
// few calls of opening, checking counts and closing.
TEST_F(Donnees, ProjectFilesAreWrittenAndReadInLargePieces) {
  host.newDrawing();
  enregistrerDocuments();
  modeleRempli("Projet", 60);
  const std::string tin = octetsTin(getModeleTerrainCourant()->tin());
  const long ecrituresAvant = appelsSysteme("syscw");
  ASSERT_GE(ecrituresAvant, 0) << "/proc/self/io illisible";
  projet(host, lspSavePrj, "gros.dat");
  const long ecritures = appelsSysteme("syscw") - ecrituresAvant;
  const long taille = static_cast<long>(dossier.lire("gros.dat").size());
  ASSERT_GT(taille, 300000);
  EXPECT_LE(ecritures, taille / 65536 + 10) << taille << " octets";

  host.newDrawing();
  const long lecturesAvant = appelsSysteme("syscr");
  projet(host, lspLoadPrj, "gros.dat");
  const long lectures = appelsSysteme("syscr") - lecturesAvant;
  EXPECT_EQ(octetsTin(getModeleTerrainCourant()->tin()), tin);
  EXPECT_LE(lectures, taille / 65536 + 10) << taille << " octets";
}

TEST_F(Donnees, ProjectFilesOfTheEarlierLayoutAndWithoutModels) {
  host.newDrawing();
  enregistrerDocuments();
  modeleTerrain source(0);
  grille(source, 3);
  // The earlier layout: one model without identifier nor name, then the three sections.
  {
    const int fd = ouvrirFichier("ancien.dat");
    const int32_t marque = 40152;
    ASSERT_EQ(_write(fd, &marque, 4), 4);
    listeProfils profils;
    tableModelesPtravType types;
    parametresNumerotation numerotation;
    numerotation.numeroDepart = 9;
    ASSERT_TRUE(source.tin().SaveToFile(fd) && profils.SaveToFile(fd) && types.SaveToFile(fd) &&
                numerotation.SaveToFile(fd));
    _close(fd);
  }
  modeleTerrain* courant = getModeleTerrainCourant();
  courant->definirNom("Courant");
  donneesCourantes.modeles->ajouter(new modeleTerrain(10));
  const identifiant avant = courant->id();
  projet(host, lspLoadPrj, "ancien.dat");
  ASSERT_EQ(donneesCourantes.modeles->nbModeles(), 2);
  EXPECT_EQ(getModeleTerrainCourant(), courant);
  EXPECT_EQ(courant->nom(), "Courant");
  EXPECT_NE(courant->id(), avant);
  EXPECT_EQ(octetsTin(courant->tin()), octetsTin(source.tin()));
  EXPECT_EQ(+donneesCourantes.numerotation->numeroDepart, 9);

  // A project of 0 models empties the list; the next use of the current model makes one.
  {
    const int fd = ouvrirFichier("vide.dat");
    const int zero = 0;
    listeProfils profils;
    tableModelesPtravType types;
    parametresNumerotation numerotation;
    ASSERT_TRUE(ecrireMarqueur(fd, 123456) && ecrireEntier(fd, &zero) && ecrireEntier(fd, &zero) &&
                profils.SaveToFile(fd) && types.SaveToFile(fd) && numerotation.SaveToFile(fd));
    _close(fd);
  }
  projet(host, lspLoadPrj, "vide.dat");
  EXPECT_EQ(donneesCourantes.modeles->nbModeles(), 0);
  modeleTerrain* nouveau = getModeleTerrainCourant();
  ASSERT_NE(nouveau, nullptr);
  EXPECT_EQ(nouveau->nom(), "Terrain Naturel");
  EXPECT_EQ(donneesCourantes.modeles->nbModeles(), 1);
}

}  // namespace
