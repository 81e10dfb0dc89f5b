// A writer given the name of an existing file: every command, dialog and LISP function that writes
// a file the person names asks first (« NOM existe déjà. Voulez-vous le remplacer ? »). Answered
// "non", the file keeps its bytes and the command gives up: the script stops at that line. Answered
// "oui", the file is written. A writer that adds to a file adds only to a file of its own format,
// and asks too. --save-as replaces a drawing, as a command-line tool's output option does, and
// never a file that is not one.
#include <gtest/gtest.h>

#include <string>

#include "terrain_run.h"

namespace {

const std::string kAncien = "anciens octets\r\n";

// The plane terrain, then with its straight alignment along x.
const std::string kTerrain = "TriangulFXYZ\nplan.xyz\n";
const std::string kTerrainEtAxe = terrainEtAxe();
// A road profile "R" on the alignment, stations every 20.
const std::string kProfil = kTerrainEtAxe + profilRouteR();
// Its cross sections computed, with a project line at 102, the default road set, the surfaces and
// title block.
const std::string kCalcule = kProfil + vueProfilR() + projetCalculeR();
// A closed traverse of four legs typed into its dialog.
const std::string kPolygonale =
    "CORRPOLFERMEE\n"
    "dlg set 1024 B\ndlg set 1026 300\ndlg set 1029 100\ndlg set 1031 0.01\ndlg click 1050\n"
    "dlg set 1024 C\ndlg set 1026 300\ndlg set 1029 100\ndlg set 1031 0.01\ndlg click 1050\n"
    "dlg set 1024 D\ndlg set 1026 300\ndlg set 1029 100\ndlg set 1031 0.01\ndlg click 1050\n"
    "dlg set 1024 ST1\ndlg set 1026 300\ndlg set 1029 100\ndlg set 1031 0.01\ndlg click 1050\n";
// Survey points read by COORDSXYZ and placed in the current table.
const std::string kPoints = "COORDSXYZ\ndlg menu 32771\ndlg file pts.txt\ndlg menu 32775\ndlg menu 32774\n";

class EcrivainsFichierExistant : public TerrainRun {};

struct Ecrivain {
  const char* quoi;
  std::string fichier;  // the file named, there before with kAncien (or `ancien`)
  std::string avant;    // the lines that make something to write
  std::string ecrire;   // the lines up to the question
  std::string apresOui;  // what closes the command once "oui" is answered
  std::string ancien = kAncien;
  std::string question = " existe déjà.\nVoulez-vous le remplacer ?";
};

TEST_F(EcrivainsFichierExistant, AskedFirstAndKeptOnNo) {
  write("plan.xyz", planIncline());
  write("pts.txt", "P1 1000 2000 50 1\nP2 1010 2000 50.5 1\nP3 1020 2005 51 1\n");
  write("matrices.mat", "MATRICE {\n  MATRICE: VOIRIE\nLIGNE {\n  NOMLIGNE TN\n  LIBELLE Terrain\n  HAUTEUR 1.5\n}\n}\n");
  const Ecrivain ecrivains[] = {
      {"SAVEAS", "cible.dxf", kTerrain, "SAVEAS\ncible.dxf\n", ""},
      // The survey file a model was just made of.
      {"SAVEAS onto a point file", "plan.xyz", kTerrain, "SAVEAS\nplan.xyz\n", "", planIncline()},
      {"SaveTri", "cible.tri", kTerrain, "SaveTri\ncible.tri\n", ""},
      {"SavePrj", "cible.dat", kTerrain, "SavePrj\ncible.dat\n", ""},
      {"ExportCub", "cible.txt", kCalcule, "ExportCub\ncible.txt\n", ""},
      {"EXPORTTOPL", "cible.PL", kProfil,
       "EXPORTTOPL\ndlg select 1103 0\ndlg click 1118\ndlg set 1102 cible.PL\ndlg click 159\n", "dlg ok\ndlg cancel\n"},
      // Its own export: the sections are added after it.
      {"EXPORTTOPTRAV", "cible.PRV", kProfil, "EXPORTTOPTRAV\n\n\ncible.PRV\n", "",
       "AD P0 0.00 ____.__ \t-5.00\t100.00\t5.00\t100.00\r\n", " existe déjà.\nY ajouter ces 6 coupe(s) à la suite ?"},
      {"COMPAREMNT's report", "Comparaison MNT [Terrain Naturel] vs MNT [Nouveau B].txt",
       kTerrain + "GERERMNT\ndlg set 1237 B\ndlg click 1234\ndlg select 1223 1\ndlg click 1310\ndlg ok\n" + kTerrain,
       "COMPAREMNT\nOui\n1\n2\n", ""},
      {"pl_SaveMat", "cible.mat", "(pl_LoadMat \"matrices.mat\")\n", "(pl_SaveMat \"cible.mat\")\n", ""},
      {"the traverse's observations", "cible.obs", kPolygonale, "dlg click 1085\ndlg file cible.obs\n", "dlg cancel\n"},
      {"the traverse's HTML report", "cible.html", kPolygonale, "dlg click 1052\ndlg click 1106\ndlg file cible.html\n",
       "dlg ok\ndlg cancel\n"},
      {"COORDSXYZ's save", "cible.xyz", "",
       "COORDSXYZ\ndlg menu 32771\ndlg file pts.txt\ndlg menu 32772\ndlg file cible.xyz\n", "dlg menu 32774\n"},
      {"EXPORTPOINTS", "cible.xyz", kPoints, "EXPORTPOINTS\ndlg click 1110\ndlg file cible.xyz\n", "dlg cancel\n"},
      {"OUTAXEPLAN", "cible.htm", kProfil, "OUTAXEPLAN\ndlg click 1330\ndlg click 1334\ndlg file cible.htm\n",
       "dlg ok\ndlg ok\n"},
      {"STATTRIANG's file", "cible.txt", kTerrain, "STATTRIANG\ndlg click 1241\ndlg file cible.txt\n", "dlg ok\n"},
  };
  for (const Ecrivain& e : ecrivains) {
    SCOPED_TRACE(e.quoi);
    write("plan.xyz", planIncline());
    write(e.fichier, e.ancien);
    const Outcome non = script(e.avant + e.ecrire + "non\n(princ \"jamais\")\n");
    EXPECT_EQ(non.status, 1) << non.out;
    EXPECT_NE(non.out.find(e.question), std::string::npos) << non.out;
    EXPECT_NE(non.out.find("travail.scr:"), std::string::npos) << non.out;
    EXPECT_EQ(non.out.find("jamais"), std::string::npos) << non.out;
    EXPECT_EQ(contenu(dir_ / e.fichier), e.ancien);
    write("plan.xyz", planIncline());
    const Outcome oui = script(e.avant + e.ecrire + "oui\n" + e.apresOui + "(princ \"suite\")\n");
    EXPECT_EQ(oui.status, 0) << oui.out;
    EXPECT_NE(oui.out.find("suite"), std::string::npos) << oui.out;
    const std::string ecrit = contenu(dir_ / e.fichier);
    EXPECT_NE(ecrit, e.ancien);
    EXPECT_FALSE(ecrit.empty());
  }
}

// A writer that adds to a file adds only to one of its own format; --save-as never replaces a
// file that is not a drawing. Nothing is asked: the file keeps its bytes, the script stops.
TEST_F(EcrivainsFichierExistant, NoWriterAddsToOrReplacesAFileOfAnotherKind) {
  write("plan.xyz", planIncline());
  write("notes.txt", kAncien);
  const Outcome ajout = script(kProfil + "EXPORTTOPTRAV\n\n\nnotes.txt\n(princ \"jamais\")\n");
  EXPECT_EQ(ajout.status, 1) << ajout.out;
  EXPECT_NE(ajout.out.find("notes.txt n'est pas un fichier de coupes de profils en travers (.PRV)"), std::string::npos)
      << ajout.out;
  EXPECT_EQ(ajout.out.find("jamais"), std::string::npos) << ajout.out;
  EXPECT_EQ(contenu(dir_ / "notes.txt"), kAncien);
  // No matrix to write: nothing is written, not even asked about.
  const Outcome matrices = script("(pl_SaveMat \"notes.txt\")\n(princ \"jamais\")\n");
  EXPECT_EQ(matrices.status, 1) << matrices.out;
  EXPECT_NE(matrices.out.find("pl_SaveMat : aucune matrice définie, rien n'est écrit dans notes.txt."), std::string::npos)
      << matrices.out;
  EXPECT_EQ(matrices.out.find("jamais"), std::string::npos) << matrices.out;
  EXPECT_EQ(contenu(dir_ / "notes.txt"), kAncien);

  // The points just read, then a drawing saved over: the points stay, the drawing is replaced.
  const std::string points = planIncline();
  write("travail.scr", kTerrain);
  const Outcome pointsGardes = zurerev("--script travail.scr --save-as plan.xyz");
  EXPECT_EQ(pointsGardes.status, 1) << pointsGardes.out;
  EXPECT_NE(pointsGardes.out.find("--save-as plan.xyz : ce fichier existe et n'est pas un dessin DXF"), std::string::npos)
      << pointsGardes.out;
  EXPECT_EQ(contenu(dir_ / "plan.xyz"), points);
  ASSERT_EQ(zurerev("--script travail.scr --save-as dessin.dxf").status, 0);
  const std::string premier = contenu(dir_ / "dessin.dxf");
  write("travail.scr", kTerrainEtAxe);
  const Outcome remplace = zurerev("--script travail.scr --save-as dessin.dxf");
  EXPECT_EQ(remplace.status, 0) << remplace.out;
  EXPECT_NE(contenu(dir_ / "dessin.dxf"), premier);
}

}  // namespace
