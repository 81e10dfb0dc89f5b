// The terrain plug-in as the host drives it: its 119 LISP functions in every drawing, the
// dispatcher, the triangulation commands on points, point blocks and point files, the ".TRI"
// files carried to another drawing, transient graphics, meshes, the model dialog, and the data of
// each drawing kept apart and saved with it.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Donnees/donneesDessin.h"
#include "app/loader.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/sysvars.h"
#include "ed/sysvarsinternal.h"
#include "host_fixture.h"
#include "lisp/interp.h"
#include "lisp/lisp.h"
#include "outils_module.h"
#include "outils_terrain.h"
#include "ui/commdlg.h"
#include "Terrain/modeleTerrainDessin.h"

namespace {

const char* const kFonctionsTerrain[] = {"C:Triangul", "C:TriangulFXYZ", "C:TriangulFNXYZ", "C:LoadTri",
                                         "C:SaveTri", "C:Vniv", "C:Vtri", "C:CacheTri", "C:3DTRITN",
                                         "C:Tn3DMaille", "C:STATTRIANG", "C:STATTRIANGVISIBLES",
                                         "C:SAVEDATA", "C:LOADDATA", "C:UNLOADDATA", "C:SavePrj",
                                         "C:LoadPrj", "C:GERERMNT", "C:FindPtrav", "C:OPTIONSSAUVEGARDEDATA"};

class Module : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    ASSERT_TRUE(host.load("vrel2000")) << host.lastError();
    host.takeOutput();
  }
  gestionDonneesDessins& gestion() { return gestionDuModule(); }
  // The current model of a drawing's data set.
  modeleTerrain& modele(AcApDocument* doc = nullptr) {
    donneesDuDessin* d = gestion().donneesDocument(doc != nullptr ? doc : host.current());
    return *d->modeles.getModele(d->modeles.indiceCourant);
  }
  // Vectors of the current view, which is then cleared.
  std::vector<zr::ed::TransientVector> vecteurs() {
    std::vector<zr::ed::TransientVector> v;
    auto it = host.view().graphics.find(host.view().currentViewport);
    if (it != host.view().graphics.end()) v = it->second;
    EXPECT_TRUE(host.command("REDRAW"));
    return v;
  }
  // A point file of a k x k grid (the one of `grille`).
  void fichierGrille(const std::string& nom, int k) {
    std::ofstream f(nom);
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < k; ++j) {
        const double x = 10.0 * i + 0.37 * j, y = 10.0 * j;
        f << x << " " << y << " " << x / 10 + y / 100 << "\n";
      }
  }
  void triangulerFichier(const std::string& nom) {
    host.answer(nom);
    ASSERT_TRUE(host.command("TriangulFXYZ")) << host.lastError();
  }
  template <typename T>
  std::vector<AcDbObjectId> entites() {
    return entitesDe<T>(host.database());
  }
  DossierTest dossier;
  zr::test::HostSession host;
};

TEST_F(Module, TheTableLivesInEveryDrawingUntilUnloaded) {
  AcApDocument* premier = host.current();
  AcApDocument* second = host.newDrawing();
  for (AcApDocument* doc : {premier, second}) {
    host.makeCurrent(doc);
    for (const char* nom : kFonctionsTerrain) EXPECT_TRUE(zr::lisp::isDefinedFunction(nom)) << nom;
  }
  ASSERT_TRUE(host.unload("vrel2000")) << host.lastError();
  for (AcApDocument* doc : {premier, second}) {
    host.makeCurrent(doc);
    for (const char* nom : kFonctionsTerrain) EXPECT_FALSE(zr::lisp::isDefinedFunction(nom)) << nom;
  }
  // Nothing keeps pointing into the freed data sets: the survey points have no table in use.
  EXPECT_TRUE(host.load("vrel2000")) << host.lastError();
}

TEST(ModuleSansDessin, LoadedWithoutDrawingItGivesTheNextDrawingItsDataSet) {
  DossierTest dossier;
  zr::test::HostSession host;
  ASSERT_TRUE(host.load("vrel2000")) << host.lastError();
  host.newDrawing();
  host.answer("dlg ok");
  EXPECT_TRUE(host.command("GERERMNT"));  // the list of the new drawing's data set
  EXPECT_EQ(host.lastError(), "");
  EXPECT_FALSE(host.command("Vniv"));  // no model: it gives up
  EXPECT_EQ(host.alerts(), std::vector<std::string>{"\nTerrain non spécifié"});
}

TEST_F(Module, CodesOutsideTheTableRunNothingAndLaterRowsSaySo) {
  zr::app::Application* app = zr::app::findApplication("vrel2000");
  ASSERT_NE(app, nullptr);
  zr::lisp::setCurrentApp(app);
  acedDefun("zt_apres", 119);
  acedDefun("zt_avant", -1);
  zr::lisp::setCurrentApp(nullptr);
  EXPECT_EQ(host.lispPrinted("(zt_apres)"), "");
  EXPECT_EQ(host.lispPrinted("(zt_avant)"), "");
  EXPECT_EQ(host.takeOutput(), "");

  // A row of the table still runs its own body: C:Cotations asks for a current profile.
  host.command("Cotations");
  const std::vector<std::string> alertes = host.alerts();
  ASSERT_FALSE(alertes.empty());
  EXPECT_EQ(alertes.back(), "\nPas de profil en cours");
}

TEST_F(Module, FreshDrawingHasNoTerrainAndPointFilesAreTriangulated) {
  EXPECT_FALSE(host.command("Vniv"));  // no model: it gives up
  EXPECT_NE(host.lastError().find("VNIV abandonnée : ** Terrain non spécifié **"), std::string::npos) << host.lastError();
  ASSERT_EQ(host.alerts().size(), 1u);
  EXPECT_EQ(host.alerts()[0], "\nTerrain non spécifié");
  EXPECT_TRUE(vecteurs().empty());

  dossier.ecrire("deux.xyz", "0 0 1\n10 0 2\n");
  host.answer("deux.xyz");
  EXPECT_FALSE(host.command("TriangulFXYZ"));  // no triangle: the command fails (a script stops there)
  EXPECT_NE(host.lastError().find("Aucun triangle construit"), std::string::npos) << host.lastError();
  EXPECT_EQ(modele().tin().nbTriangles(), 0);
  EXPECT_EQ(modele().tin().nbSommets(), 0);  // too few points: the model is not replaced

  dossier.ecrire("numerotes.txt", "1;10;20;5\n2;30;20;6\n3;20;40;7\n4;20;25;9\n");
  host.answer("numerotes.txt");
  ASSERT_TRUE(host.command("TriangulFNXYZ"));
  EXPECT_EQ(modele().tin().nbSommets(), 4);
  EXPECT_EQ(modele().tin().nbTriangles(), 3);
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nTriangulation Nbpt="), std::string::npos) << sortie;
  // The model is shown: its edges and contours.
  EXPECT_FALSE(vecteurs().empty());

  // A cancelled file dialog keeps the model.
  host.answer("*cancel*");
  ASSERT_TRUE(host.command("TriangulFXYZ"));
  EXPECT_EQ(modele().tin().nbTriangles(), 3);
}

// Point files read as the user meets them: what was read and passed over is said; a file that is
// no point file of the expected layout, or whose points give no network, leaves the model as it
// was and the command fails (a script stops there); byte-order marks and lone CR line ends are
// read as they should be, and a line holding a NUL byte past the bytes first looked at is passed
// over and counted, never read up to the NUL.
TEST_F(Module, PointFilesSayWhatTheyGaveAndKeepTheModelUnlessTriangulated) {
  fichierGrille("grille.xyz", 5);
  triangulerFichier("grille.xyz");
  ASSERT_GT(modele().tin().nbTriangles(), 0);
  const std::string avant = octetsTin(modele().tin());
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("0 0 1\n10 0 2\n0 10 3\n")) utf16 += std::string(1, c) + '\0';
  struct Cas {
    const char* quoi;
    const char* commande;
    std::string contenu;
    std::vector<const char*> dits;
    int sommets;  // of the new model; 0: the model stays as it was
    const char* echec = nullptr;  // why the command fails (a script stops there); null: it does not
  };
  const char* const refuse = "Triangulation abandonnée";
  const char* const sansTriangle = "Aucun triangle construit";
  const std::vector<Cas> cas = {
      {"empty", "TriangulFNXYZ", "", {"Aucun point lu : le fichier est vide."}, 0, refuse},
      {"header only", "TriangulFXYZ", "X Y Z\n", {"0 point lu, 1 ligne ignorée", "aucune ligne au format X Y Z"}, 0, refuse},
      {"UTF-16", "TriangulFXYZ", utf16, {"le fichier est en UTF-16"}, 0, refuse},
      {"zero bytes", "TriangulFXYZ", std::string("0 0 1\n10 0 2\0\0\0", 15), {"le fichier est binaire"}, 0, refuse},
      {"gzip", "TriangulFNXYZ", std::string("\x1F\x8B\x08\x00\x00", 5), {"le fichier est compressé"}, 0, refuse},
      {"decimal commas", "TriangulFXYZ", "0,5 0,5 1\n10,5 0,5 2\n0,5 10,5 3\n",
       {"3 points lus, 0 ligne ignorée", "la ligne 1 écrit ses nombres avec une virgule décimale"}, 0, refuse},
      {"N X Y Z read as X Y Z", "TriangulFXYZ", "1 10.5 20.5 5\n2 30.5 20.5 6\n3 20.5 40.5 7\n",
       {"chaque ligne commence par un numéro de point ; format attendu : X Y Z"}, 0, refuse},
      {"X Y Z read as N X Y Z", "TriangulFNXYZ", "0 0 1\n10 0 2\n0 10 3\n",
       {"0 point lu, 3 lignes ignorées", "aucune ligne au format N X Y Z"}, 0, refuse},
      {"a drawing", "TriangulFXYZ", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n",
       {"0 point lu, 8 lignes ignorées"}, 0, refuse},
      {"coordinates of 1e308", "TriangulFXYZ", "1e308 0 1\n-1e308 0 2\n0 1e308 3\n0 -1e308 4\n",
       {"4 points lus", "triangulation impossible", "le modèle Terrain Naturel reste tel qu'il était"}, 0, sansTriangle},
      {"two points", "TriangulFXYZ", "0 0 1\n10 0 2\n", {"2 points lus"}, 0, sansTriangle},
      {"byte-order mark", "TriangulFXYZ", "\xEF\xBB\xBF" "0 0 1\n10 0 2\n0 10 3\n10 10 4\n", {"4 points lus"}, 4},
      {"lone CR line ends", "TriangulFXYZ", "0 0 1\r10 0 2\r0 10 3\r10 10 4\r", {"4 points lus"}, 4},
      {"a NUL byte past the first 4 KiB", "TriangulFXYZ",
       std::string(4100, ' ') + "\n0 0 1\n10 0 2\n5 5 16" + std::string(1, '\0') + "4\n0 10 3\n10 10 4\n",
       {"4 points lus, 1 ligne ignorée (première ligne ignorée : 4)",
        "1 ligne(s) ignorée(s) pour un octet nul (première : ligne 4) : le fichier est peut-être endommagé."},
       4},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    if (c.sommets > 0) triangulerFichier("grille.xyz");  // the previous model of the case
    dossier.ecrire("cas.txt", c.contenu);
    host.takeOutput();
    host.answer("cas.txt");
    EXPECT_EQ(host.command(c.commande), c.echec == nullptr) << host.lastError();
    if (c.echec != nullptr) {
      EXPECT_NE(host.lastError().find(c.echec), std::string::npos) << host.lastError();
    }
    const std::string sortie = host.takeOutput();
    for (const char* dit : c.dits) EXPECT_NE(sortie.find(dit), std::string::npos) << dit << "\n" << sortie;
    if (c.sommets == 0) {
      EXPECT_EQ(octetsTin(modele().tin()), avant);
    } else {
      EXPECT_EQ(modele().tin().nbSommets(), c.sommets);
      EXPECT_EQ(modele().tin().nbTriangles(), 2);
    }
  }
}

// A block "PT" with a "Z" attribute of that value (none when null) at (x, y, 55).
void ajouterBloc(AcDbDatabase* db, double x, double y, const char* z) {
  AcDbBlockTable* table = nullptr;
  AcDbObjectId bloc;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  if (table->getAt("PT", bloc) != Acad::eOk) {
    auto* rec = new AcDbBlockTableRecord();
    rec->setName("PT");
    ASSERT_EQ(table->add(bloc, rec), Acad::eOk);
    rec->close();
  }
  table->close();
  AcDbBlockTableRecord* espace = nullptr;
  ASSERT_EQ(acdbOpenObject(espace, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* ref = new AcDbBlockReference(AcGePoint3d(x, y, 55), bloc);
  AcDbObjectId id;
  ASSERT_EQ(espace->appendAcDbEntity(id, ref), Acad::eOk);
  espace->close();
  if (z != nullptr) {
    auto* attribut = new AcDbAttribute(AcGePoint3d(x, y, 0), z, "Z");
    ASSERT_EQ(ref->appendAttribute(attribut), Acad::eOk);
    attribut->close();
  }
  ref->close();
}

void ajouterPoint(AcDbDatabase* db, double x, double y, double z) {
  AcDbBlockTableRecord* espace = nullptr;
  ASSERT_EQ(acdbOpenObject(espace, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* p = new AcDbPoint(AcGePoint3d(x, y, z));
  ASSERT_EQ(espace->appendAcDbEntity(p), Acad::eOk);
  p->close();
  espace->close();
}

TEST_F(Module, TriangulTakesPointsAndPointBlocks) {
  AcDbDatabase* db = host.database();
  ajouterPoint(db, 0, 0, 10);
  ajouterPoint(db, 100, 0, 12);
  ajouterPoint(db, 100, 100, 0.001);
  ajouterPoint(db, 50, 50, 0.0);  // planimetric: passed over
  ajouterBloc(db, 0, 100, "13.25");
  // A long altitude text is read whole.
  ajouterBloc(db, 40, 60, "114.00000000000000000001");
  ajouterBloc(db, 60, 20, nullptr);
  ajouterBloc(db, 70, 80, "cote?");
  addLine2d(0, 0, 5, 5, nullptr, 1);

  host.answers({"tout", ""});
  ASSERT_TRUE(host.command("Triangul")) << host.lastError();
  const std::string sortie = host.takeOutput();
  EXPECT_NE(sortie.find("\nNombre de points=5"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("\nNombre de lignes caracteristiques:0"), std::string::npos);
  EXPECT_NE(sortie.find("\n1 points à l'altitude 0 passés"), std::string::npos) << sortie;
  EXPECT_NE(sortie.find("\nAffichage lignes de niveau."), std::string::npos);
  modeleTerrain& m = modele();
  ASSERT_EQ(m.tin().nbSommets(), 5);
  EXPECT_EQ(m.tin().nbTriangles(), 4);
  bool longue = false;
  for (int i = 0; i < m.tin().nbSommets(); ++i) longue = longue || (m.tin().sommet(i).x == 40.0 && m.tin().sommet(i).z == 114.0);
  EXPECT_TRUE(longue);
  EXPECT_EQ(m.tin().zmax(), 114.0);  // the blocks' own z (55) is never used

  // Enter keeps the triangulation without asking for points; a cancelled selection keeps it too.
  const std::string avant = octetsTin(m.tin());
  host.answer("");
  ASSERT_TRUE(host.command("Triangul"));
  host.answers({"Oui", "*cancel*"});
  ASSERT_TRUE(host.command("Triangul"));
  EXPECT_EQ(octetsTin(modele().tin()), avant);
}

TEST_F(Module, TriFilesCarryTheTinToAnotherDrawingAndItIsShown) {
  fichierGrille("grille.xyz", 5);
  triangulerFichier("grille.xyz");
  const std::string tin = octetsTin(modele().tin());
  ASSERT_FALSE(tin.empty());
  host.answer("grille.tri");
  ASSERT_TRUE(host.command("SaveTri"));

  AcApDocument* autre = host.newDrawing();
  host.answer("grille.tri");
  ASSERT_TRUE(host.command("LoadTri"));
  EXPECT_EQ(octetsTin(modele(autre).tin()), tin);
  vecteurs();
  ASSERT_TRUE(host.command("Vtri"));
  EXPECT_EQ(static_cast<int>(vecteurs().size()), modele(autre).tin().nbSegments());
  ASSERT_TRUE(host.command("Vniv"));
  EXPECT_FALSE(vecteurs().empty());
}

TEST_F(Module, VnivSaysWhenTheScreenCannotShowMore) {
  fichierGrille("grille.xyz", 4);
  triangulerFichier("grille.xyz");
  vecteurs();
  // A screen of 16 pixels and levels every millimetre: about 3,600 levels over the model, far
  // more vectors than such a screen shows.
  host.current()->edState().screenWidth = host.current()->edState().screenHeight = 4;
  modele().definirCourbes({.intervalleSecondaire = 1e-3, .intervalleMaitre = 1e-2});
  host.takeOutput();
  ASSERT_TRUE(host.command("Vniv"));
  EXPECT_NE(host.takeOutput().find("Affichage arrêté"), std::string::npos);
  EXPECT_LE(vecteurs().size(), 4u * 16u);
}

TEST_F(Module, EachDrawingKeepsItsTerrainAndSavesIt) {
  AcApDocument* a = host.current();
  fichierGrille("grille.xyz", 4);
  triangulerFichier("grille.xyz");
  AcApDocument* b = host.newDrawing();
  EXPECT_EQ(modele(b).tin().nbTriangles(), 0);
  EXPECT_FALSE(host.command("Vniv"));  // this drawing has no model: it gives up
  EXPECT_EQ(host.alerts().size(), 1u);
  host.makeCurrent(a);
  EXPECT_GT(modele().tin().nbTriangles(), 0);
  const std::string statistiques = texteStatistiques(modele(), false).GetString();

  ASSERT_TRUE(host.command("SAVEAS " + dossier.chemin() + "/a.dxf")) << host.lastError();
  acDocManagerPtr()->closeDocument(a);
  AcApDocument* rouvert = host.openDrawing(dossier.chemin() + "/a.dxf");
  ASSERT_NE(rouvert, nullptr);
  EXPECT_EQ(texteStatistiques(modele(rouvert), false).GetString(), statistiques);
  EXPECT_EQ(modele(b).tin().nbTriangles(), 0);
}

TEST_F(Module, PolyfaceMeshOfTheModelWithWallsAndBase) {
  dossier.ecrire("un.xyz", "0 0 10\n10 0 11\n0 10 12\n");
  triangulerFichier("un.xyz");
  ASSERT_EQ(modele().tin().nbTriangles(), 1);
  resbuf rouge{};
  rouge.restype = RTSTR;
  rouge.resval.rstring = const_cast<char*>("1");
  acedSetVar("CECOLOR", &rouge);
  // Cancelled at the altitude prompt: nothing made, the variables as they were.
  host.answers({"", "*cancel*"});
  ASSERT_TRUE(host.command("3DTRITN"));
  EXPECT_TRUE(entites<AcDbPolyFaceMesh>().empty());
  EXPECT_EQ(zr::ed::sysVarString("CECOLOR"), "1");
  EXPECT_EQ(zr::ed::sysVarInt("CMDECHO"), 1);

  host.answers({"TERRAIN", "5", ""});
  ASSERT_TRUE(host.command("3DTRITN")) << host.lastError();
  const std::vector<AcDbObjectId> maillages = entites<AcDbPolyFaceMesh>();
  ASSERT_EQ(maillages.size(), 1u);
  AcDbObjectPointer<AcDbPolyFaceMesh> maillage(maillages[0], AcDb::kForRead);
  // Three tops, three bases, four corners; one triangle, three walls and the base.
  EXPECT_EQ(maillage->numVertices(), 10);
  EXPECT_EQ(maillage->numFaces(), 5);
  EXPECT_STREQ(maillage->layer(), "TERRAIN");
  EXPECT_EQ(zr::ed::sysVarString("CECOLOR"), "1");
  EXPECT_EQ(zr::ed::sysVarInt("CMDECHO"), 1);
}

TEST_F(Module, RegularMeshOverARectangle) {
  fichierGrille("grille.xyz", 10);
  triangulerFichier("grille.xyz");
  // A step above half the width gives 4 cells; the default step 1/100 of the height, 100 cells.
  host.answers({"10,10", "50,50", "30", "", "", ""});
  ASSERT_TRUE(host.command("Tn3DMaille")) << host.lastError();
  std::vector<AcDbObjectId> maillages = entites<AcDbPolygonMesh>();
  ASSERT_EQ(maillages.size(), 1u);
  {
    AcDbObjectPointer<AcDbPolygonMesh> maillage(maillages[0], AcDb::kForRead);
    EXPECT_EQ(maillage->mSize(), 7);
    EXPECT_EQ(maillage->nSize(), 103);
  }
  // Outside the model: said, nothing drawn.
  host.takeOutput();
  host.answers({"1000,1000", "1100,1100", "", ""});
  ASSERT_TRUE(host.command("Tn3DMaille"));
  EXPECT_NE(host.takeOutput().find("\nVerifiez votre triangulation !!!"), std::string::npos);
  EXPECT_EQ(entites<AcDbPolygonMesh>().size(), 1u);
}

TEST_F(Module, ModelDialogCreatesRenamesDeletesAndChoosesTheCurrentModel) {
  donneesDuDessin* d = gestion().donneesDocument(host.current());
  d->modeles.getModele(0)->definirNom("TN");
  host.answers({"dlg click 1234", "dlg set 1237 Nord", "dlg click 1234",
                // Row 2 ("Nouveau Nord") becomes current; the row before it is deleted.
                "dlg select 1223 2", "dlg click 1310", "dlg select 1223 1", "dlg click 1187", "dlg oui",
                // The current model cannot be deleted.
                "dlg select 1223 1", "dlg click 1187", "dlg ok",
                "dlg select 1223 0", "dlg set 1237 \"  Levé 2024 \"", "dlg click 1239", "dlg ok"});
  ASSERT_TRUE(host.command("GERERMNT")) << host.lastError();
  ASSERT_EQ(d->modeles.nbModeles(), 2);
  EXPECT_EQ(d->modeles.getModele(0)->nom(), "Levé 2024");
  EXPECT_EQ(d->modeles.getModele(1)->nom(), "Nouveau Nord");
  EXPECT_EQ(d->modeles.indiceCourant, 1);
  ASSERT_EQ(host.messageBoxTexts().size(), 2u);
  EXPECT_EQ(host.messageBoxTexts()[0], "Supprimer le modèle Nouveau  (0 triangles) ?");
  EXPECT_EQ(host.messageBoxTexts()[1], "Vous ne pouvez pas supprimer le MNT courant");
}

}  // namespace
