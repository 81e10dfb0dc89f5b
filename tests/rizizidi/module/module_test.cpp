// The survey-points plug-in as the host drives it.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cmdstack.h"
#include "app/cmdstackinternal.h"
#include "dossier_temporaire.h"
#include "host_fixture.h"
#include "lisp/interp.h"

namespace {

// The thirteen commands the plug-in registers; each must exist once it is loaded and be gone after
// it is unloaded.
const std::vector<std::string> kCommandes = {"CARROYAGE", "VCODIFICATION", "COORDSXYZ", "CORRPOLFERMEE",
                                             "CORRPOLOUVERTE", "CORRMCARRES", "IMPORTGSI", "RECT3PT",
                                             "IMPORTPOINTS", "EXPORTPOINTS", "TABLEXYZ", "MAJPOINTS", "PTSEN3D"};
// Thirty-three LISP functions, so a count of 33 from fonctionsDefinies means every one is defined
// and 0 means none is.
const std::vector<std::string> kFonctions = {
    "add_pt", "analyse", "attrvisibility", "implantauto", "c:projpoly", "c:vcode", "ename_pt", "getsegtype",
    "k_getpt", "maxnum", "modif-attrib", "reg_pts", "select_all", "seloncode", "selonnum", "spdelfile",
    "superpos", "sxd", "wait_user", "krvnaddpt", "loadcodept", "addcodept", "resetcodespts", "choixpoint",
    "chgreppts", "updarxttxt", "c:decrireblock", "c:tablegendes", "c:gererLeves", "C:pointsParDecalage",
    "C:ZoomLeve", "selectionnerCode", "c:TopJndre"};

// Counts the names of kFonctions that the LISP interpreter reports as defined; the tests call
// makeCurrent first, so the count belongs to the drawing they chose.
int fonctionsDefinies() {
  int n = 0;
  for (const std::string& f : kFonctions) n += zr::lisp::isDefinedFunction(f) ? 1 : 0;
  return n;
}

// Points ZUREREV_ROOT at a temporary folder for the length of each test. The members are built in
// the order they are declared, so temporaire must come before the reference dossier that reads its
// path. They are destroyed in reverse order, so host goes first.
class Module : public ::testing::Test {
 protected:
  void SetUp() override {
    // The plug-in reads (and when missing writes) its code library in the installation folder.
    setenv("ZUREREV_ROOT", dossier.c_str(), 1);
  }
  // Removes the variable so that a later test never finds a folder that has already been deleted.
  void TearDown() override { unsetenv("ZUREREV_ROOT"); }
  zr::test::DossierTemporaire temporaire{"zrrizizidi"};
  const std::string& dossier = temporaire.chemin();
  zr::test::HostSession host;
};

// Two drawings opened before the load and one after it show that loading reaches both the open
// drawings and new ones.
TEST_F(Module, CommandsAndFunctionsLiveInEveryDrawingUntilUnloaded) {
  AcApDocument* premier = host.newDrawing();
  AcApDocument* second = host.newDrawing();
  ASSERT_TRUE(host.load("Rizizidi2000")) << host.lastError();
  for (const std::string& c : kCommandes) EXPECT_TRUE(zr::app::hasCommand(c.c_str())) << c;
  AcApDocument* troisieme = host.newDrawing();
  for (AcApDocument* doc : {premier, second, troisieme}) {
    host.makeCurrent(doc);
    EXPECT_EQ(fonctionsDefinies(), 33) << doc->docTitle();
  }
  // Drains the pending output so that aide holds only what HELP prints.
  host.takeOutput();
  ASSERT_TRUE(host.command("HELP"));
  const std::string aide = host.takeOutput();
  // By subsystem, each with its line; a C:NAME function under the name typed.
  for (const std::string& nom : {std::string("\n  RECT3PT - "), std::string("\n  PTSEN3D - "), std::string("\n  TOPJNDRE - ")}) {
    EXPECT_NE(aide.find(nom), std::string::npos) << nom;
  }

  // Closing one drawing takes its functions only.
  acDocManagerPtr()->closeDocument(second);
  host.makeCurrent(premier);
  EXPECT_EQ(fonctionsDefinies(), 33);

  // Unloading must remove the commands, and the functions from every drawing still open.
  ASSERT_TRUE(host.unload("Rizizidi2000")) << host.lastError();
  for (const std::string& c : kCommandes) EXPECT_FALSE(zr::app::hasCommand(c.c_str())) << c;
  for (AcApDocument* doc : {premier, troisieme}) {
    host.makeCurrent(doc);
    EXPECT_EQ(fonctionsDefinies(), 0) << doc->docTitle();
  }
}

// Each entry lists the texts that its HELP must print: the dialog title, button labels or call
// form. The placeholder "(dialogue)" must never appear.
TEST_F(Module, HelpOfTheSurveyComputationsNamesTheirDialogsButtonsAndArguments) {
  host.newDrawing();
  ASSERT_TRUE(host.load("Rizizidi2000")) << host.lastError();
  const struct {
    const char* nom;
    std::vector<std::string> dits;
  } table[] = {
      {"CORRPOLFERMEE", {"« Correction de polygonale fermée »", "Calculer !", "Placer !!!", "Charger (fichier .obs)"}},
      {"CORRPOLOUVERTE", {"« Correction Polygonale ouverte »", "Cal les calcule", "Dernier Angle"}},
      {"CORRMCARRES", {"« Moindres carrés »", "Données (fichier .mc)", "Itérer", "Placer Canevas"}},
      {"IMPORTGSI", {"« Import GSI »", "Analyser"}},
      {"implantauto", {"(implantauto JEU-DE-SÉLECTION)", "« Implantation automatique »", "Minimiser distances"}},
  };
  for (const auto& ligne : table) {
    // Tags every failure in the loop with the name being checked.
    SCOPED_TRACE(ligne.nom);
    host.takeOutput();
    ASSERT_TRUE(host.command(std::string("HELP ") + ligne.nom));
    const std::string aide = host.takeOutput();
    for (const std::string& dit : ligne.dits) EXPECT_NE(aide.find(dit), std::string::npos) << dit << "\n" << aide;
    EXPECT_EQ(aide.find("(dialogue)"), std::string::npos) << aide;
  }
}

// The load writes defcodif.cod under ZUREREV_ROOT. The file is deleted only after the unload, and
// the reload must write it again with tab-indented CRLF entries.
TEST_F(Module, TheDefaultCodeLibraryIsWrittenWhenMissing) {
  host.newDrawing();
  ASSERT_TRUE(host.load("Rizizidi2000")) << host.lastError();
  const std::string fichier = dossier + "/defcodif.cod";
  ASSERT_EQ(access(fichier.c_str(), R_OK), 0);
  ASSERT_TRUE(host.unload("Rizizidi2000"));
  std::remove(fichier.c_str());
  ASSERT_TRUE(host.load("Rizizidi2000"));
  FILE* f = std::fopen(fichier.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char octets[4096];
  // fread returns the number of bytes read, so texte holds only real bytes; the entries being
  // searched must therefore lie within the first 4096.
  const std::string texte(octets, std::fread(octets, 1, sizeof octets, f));
  std::fclose(f);
  EXPECT_NE(texte.find("\tCODE: 1\r\n\tLIBELLE: Point topo"), std::string::npos);
  EXPECT_NE(texte.find("\tCODE: 100\r\n\tLIBELLE: Station"), std::string::npos);
}

// The points go into the tables that zrtopo_plugin keeps with each drawing. After SAVEAS and a
// reopen, the printed tables must match character for character.
TEST_F(Module, PointTablesAreSavedWithTheDrawingAndReadBack) {
  host.newDrawing();
  ASSERT_TRUE(host.load("Rizizidi2000")) << host.lastError();
  ASSERT_TRUE(host.load("zrtopo_plugin")) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(zrtopo_ajouter \"NORD\" \"P1\" 5 10.5 20.25 1e38)"), "T");
  EXPECT_EQ(host.lispPrinted("(zrtopo_ajouter \"NORD\" \"P2\" 1 11 21 101.5)"), "T");
  const std::string avant = host.lispPrinted("(zrtopo_tables)");
  const std::string fichier = dossier + "/leve.dxf";
  ASSERT_TRUE(host.command("SAVEAS " + fichier)) << host.lastError();

  ASSERT_NE(host.openDrawing(fichier), nullptr);
  EXPECT_EQ(host.lispPrinted("(zrtopo_tables)"), avant);
  // The match stops at "1" so that it holds however the altitude 1e38 is printed.
  EXPECT_NE(avant.find("\"NORD\" (\"P1\" 5 10.5 20.25 1"), std::string::npos) << avant;
}

TEST_F(Module, PtsEn3dPlacesAPointWhereThereIsAnAltitude) {
  host.newDrawing();
  ASSERT_TRUE(host.load("Rizizidi2000")) << host.lastError();
  ASSERT_TRUE(host.load("zrtopo_plugin")) << host.lastError();
  host.takeOutput();
  // Nothing to place: it gives up.
  EXPECT_FALSE(host.command("PTSEN3D"));
  EXPECT_NE(host.takeOutput().find("\n 0 points placés"), std::string::npos);
  EXPECT_NE(host.lastError().find("PTSEN3D abandonnée"), std::string::npos) << host.lastError();
  // Of these four altitudes only two give a point. The last point created stands at -1e8, as the
  // final check shows.
  for (const char* z : {"101.5", "1e38", "1e8", "-1e8"}) {
    EXPECT_EQ(host.lispPrinted(std::string("(zrtopo_ajouter \"LEVE\" \"P\" 1 1 2 ") + z + ")"), "T");
  }
  ASSERT_TRUE(host.command("PTSEN3D"));
  EXPECT_NE(host.takeOutput().find("\n 2 points placés"), std::string::npos);
  // ssget "X" takes the whole drawing, so no other POINT entity may exist here.
  EXPECT_EQ(host.lispPrinted("(sslength (ssget \"X\" '((0 . \"POINT\"))))"), "2");
  EXPECT_EQ(host.lispPrinted("(cdr (assoc 10 (entget (entlast))))"), "(1.0 2.0 -1.0e+08)");
}

TEST_F(Module, ChoixpointGivesTheNameOfThePointChosen) {
  host.newDrawing();
  ASSERT_TRUE(host.load("Rizizidi2000")) << host.lastError();
  ASSERT_TRUE(host.load("zrtopo_plugin")) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(zrtopo_ajouter \"LEVE\" \"S1\" 100 1 2 3)"), "T");
  EXPECT_EQ(host.lispPrinted("(zrtopo_ajouter \"LEVE\" \"P1\" 1 1 2 3)"), "T");
  // Scripted answers to the dialog. With the stations' code selected first, the chosen point is
  // S1, whose code is 100.
  host.answers({"select 1112 0", "ok"});
  EXPECT_EQ(host.lispPrinted("(choixpoint)"), "\"S1\"");  // the stations' code selected at first
  host.answers({"cancel"});
  EXPECT_EQ(host.lispPrinted("(choixpoint)"), "nil");
}

// An import by COORDSXYZ must leave the code list that loadcodept returns unchanged. VCODIFICATION
// then renames code 1 and saves the library file.
TEST_F(Module, CoordsxyzKeepsItsCodesToItselfAndVcodificationSavesTheLibrary) {
  host.newDrawing();
  ASSERT_TRUE(host.load("Rizizidi2000")) << host.lastError();
  ASSERT_TRUE(host.load("zrtopo_plugin")) << host.lastError();
  const std::string fichier = dossier + "/points.xyz";
  // Written in binary mode, so the file holds exactly one LF-terminated line.
  FILE* f = std::fopen(fichier.c_str(), "wb");
  std::fputs("P1 1 2 3 42\n", f);
  std::fclose(f);
  const std::string codes = host.lispPrinted("(loadcodept)");
  host.answers({"menu 32771", "file " + fichier, "menu 32774"});
  ASSERT_TRUE(host.command("COORDSXYZ")) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(loadcodept)"), codes);

  host.answers({"dblclick 1035 0", "set 1043 Borne", "ok", "ok"});
  ASSERT_TRUE(host.command("VCODIFICATION")) << host.lastError();
  FILE* lu = std::fopen((dossier + "/defcodif.cod").c_str(), "rb");
  ASSERT_NE(lu, nullptr);
  char octets[4096];
  const std::string texte(octets, std::fread(octets, 1, sizeof octets, lu));
  std::fclose(lu);
  EXPECT_NE(texte.find("\tCODE: 1\r\n\tLIBELLE: Borne"), std::string::npos) << texte;
}

// The first two points give the base from (0,0) to (10,0). The third point gives only the width,
// measured square to the base: here 4, so the vertices are (0,0), (10,0), (10,4) and (0,4).
TEST_F(Module, RectangleFromTheCommandLine) {
  host.newDrawing();
  ASSERT_TRUE(host.load("Rizizidi2000")) << host.lastError();
  host.answers({"0,0", "10,0", "3,4"});
  ASSERT_TRUE(host.command("RECT3PT")) << host.lastError();
  EXPECT_EQ(host.lispPrinted("(cdr (assoc 0 (entget (entlast))))"), "\"LWPOLYLINE\"");
  // Collects each vertex group 10 onto the front of s and then reverses it, which restores drawing
  // order.
  EXPECT_EQ(host.lispPrinted("(foreach g (entget (entlast)) (if (= (car g) 10) (setq s (cons (cdr g) s))))"
                             "(reverse s)"),
            "((0.0 0.0 0.0) (10.0 0.0 0.0) (10.0 4.0 0.0) (0.0 4.0 0.0))");
}

}  // namespace
