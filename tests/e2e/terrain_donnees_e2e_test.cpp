// Survey tables and data sets in zurerev, as scripts: the ticked point tables of a drawing
// triangulated into new terrain models that are saved with it, a damaged terrain record kept
// aside while the new model is saved, point files that say what they read and keep the model
// when misread, and two drawings sharing one data set through the data management dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terrain_run.h"

namespace {

class TerrainDonnees : public TerrainRun {
 protected:
  void SetUp() override {
    TerrainRun::SetUp();
    ecrireLeve(200);
  }
};

const char* const kStatistiques = "STATTRIANG\ndlg show\ndlg ok\n";
const char* const kModeles = "GERERMNT\ndlg show\ndlg ok\n";

TEST_F(TerrainDonnees, TickedSurveyTablesBecomeModelsSavedWithTheDrawing) {
  ASSERT_EQ(verifie("terrain_donnees_fabrique.py").status, 0);
  const Outcome r = script(std::string("TRIANGULERLEVES\ndlg check 1300 0 1\ndlg check 1300 1 1\ndlg check 1300 2 1\n"
                                       "dlg ok\n") +
                               kModeles + "GERERMNT\ndlg select 1223 1\ndlg click 1310\ndlg ok\n" + kStatistiques +
                               "SAVEAS sortie.dxf\nNEW\nTriangulFXYZ\nleve.xyz\n" + kStatistiques,
                           "leves.dxf");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nTriangulation de [Levé nord]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nEnsemble [Trois] non triangulé : 3 point(s) avec altitude, il en faut au moins 4."),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nEnsemble [Sud] non triangulé : 3 point(s)"), std::string::npos) << r.out;
  // One model appended after the drawing's own; the current model stays until chosen.
  EXPECT_NE(r.out.find("     0 Terrain Naturel\n     1 Levé nord\n[1237]"), std::string::npos) << r.out;
  // The table's model is the TIN of the same points read from a file.
  const std::vector<std::string> blocs = statistiques(r.out);
  ASSERT_EQ(blocs.size(), 2u) << r.out;
  EXPECT_NE(blocs[0].find("Nombre de points:\t200"), std::string::npos) << blocs[0];
  EXPECT_EQ(blocs[0], blocs[1]);

  // Reopened, the drawing has its models back, the table's one current.
  const Outcome rouvert = script(std::string(kModeles) + kStatistiques, "sortie.dxf");
  ASSERT_EQ(rouvert.status, 0) << rouvert.out;
  EXPECT_NE(rouvert.out.find("     0 Terrain Naturel\n     1 Levé nord\n"), std::string::npos) << rouvert.out;
  const std::vector<std::string> relus = statistiques(rouvert.out);
  ASSERT_EQ(relus.size(), 1u) << rouvert.out;
  EXPECT_EQ(relus[0], blocs[0]);
}

// A damaged terrain record costs no new work: said at opening, moved aside untouched at the
// save, and the model triangulated in the session is there when the drawing is opened again.
TEST_F(TerrainDonnees, ADamagedTerrainRecordIsKeptAsideAndTheNewModelSaved) {
  ASSERT_EQ(verifie("terrain_donnees_abime.py").status, 0);
  const Outcome avant = verifie("terrain_donnees_record.py abime.dxf ZUREREV4_TEMP_VREL_DATA");
  ASSERT_EQ(avant.status, 0) << avant.out;
  const Outcome r = script("TriangulFXYZ\nleve.xyz\nSAVE\n", "abime.dxf");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Données terrain du dessin illisibles : elles ne sont pas chargées ; à l'enregistrement elles "
                       "seront gardées à part sous « ZUREREV4_TEMP_VREL_DATA_ILLISIBLE »"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Données terrain illisibles gardées à part sous « ZUREREV4_TEMP_VREL_DATA_ILLISIBLE »"),
            std::string::npos)
      << r.out;

  const Outcome rouvert = script(kStatistiques, "abime.dxf");
  ASSERT_EQ(rouvert.status, 0) << rouvert.out;
  EXPECT_EQ(rouvert.out.find("illisibles"), std::string::npos) << rouvert.out;
  const std::vector<std::string> relus = statistiques(rouvert.out);
  ASSERT_EQ(relus.size(), 1u) << rouvert.out;
  EXPECT_NE(relus[0].find("Nombre de points:\t200"), std::string::npos) << relus[0];
  const Outcome aPart = verifie("terrain_donnees_record.py abime.dxf ZUREREV4_TEMP_VREL_DATA_ILLISIBLE");
  ASSERT_EQ(aPart.status, 0) << aPart.out;
  EXPECT_EQ(aPart.out, avant.out);
}

// Point files as a new user meets them: each reading says what it read and passed over; a file
// read with the wrong layout, an empty one or a compressed one is refused with its reason and the
// model stays, then saved with the drawing. Typed at the command line, the session goes on; a
// script stops at the refused file's line.
TEST_F(TerrainDonnees, PointFilesSayWhatTheyReadAndAMisreadFileKeepsTheModel) {
  write("vide.xyz", "");
  write("leve.xyz.gz", std::string("\x1F\x8B\x08\x00\x00\x00", 6));
  write("numerotes.txt", "1 10.5 20.5 5\n2 30.5 20.5 6\n3 20.5 40.5 7\n4 25.5 30.5 8\n");
  const Outcome arrete = script(std::string("TriangulFXYZ\nleve.xyz\nTriangulFXYZ\nnumerotes.txt\n") + kStatistiques);
  EXPECT_EQ(arrete.status, 1) << arrete.out;
  EXPECT_NE(arrete.out.find("travail.scr:4: TRIANGULFXYZ : Triangulation abandonnée"), std::string::npos) << arrete.out;
  const Outcome r = tape(std::string("TriangulFXYZ\nleve.xyz\n") + "TriangulFNXYZ\nleve.xyz\n" +
                         "TriangulFXYZ\nnumerotes.txt\n" + "TriangulFNXYZ\nvide.xyz\n" + "TriangulFXYZ\nleve.xyz.gz\n" +
                         kStatistiques + "SAVEAS sortie.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* dit : {"200 points lus, 0 ligne ignorée", "0 point lu, 200 lignes ignorées",
                          "Fichier refusé : aucune ligne au format N X Y Z",
                          "Fichier refusé : chaque ligne commence par un numéro de point ; format attendu : X Y Z",
                          "Aucun point lu : le fichier est vide.", "Aucun point lu : le fichier est compressé"})
    EXPECT_NE(r.out.find(dit), std::string::npos) << dit << "\n" << r.out;
  const std::vector<std::string> blocs = statistiques(r.out);
  ASSERT_EQ(blocs.size(), 1u) << r.out;
  EXPECT_NE(blocs[0].find("Nombre de points:\t200"), std::string::npos) << blocs[0];
  const Outcome rouvert = script(kStatistiques, "sortie.dxf");
  ASSERT_EQ(rouvert.status, 0) << rouvert.out;
  const std::vector<std::string> relus = statistiques(rouvert.out);
  ASSERT_EQ(relus.size(), 1u) << rouvert.out;
  EXPECT_EQ(relus[0], blocs[0]);
}

TEST_F(TerrainDonnees, TwoDrawingsShareOneDataSet) {
  // A: a terrain and a point block. B, new, then uses A's data set: its terrain and tables.
  const Outcome r = script(std::string("TriangulFXYZ\nleve.xyz\n(add_pt \"p1\" 1 '(10 20) 35.5 \"\")\n"
                                       "SAVEAS a.dxf\nNEW\n"
                                       "OPTIONSSAUVEGARDEDATA\ndlg select 1404 1\ndlg click 1409\ndlg show\n"
                                       "dlg select 1007 0\ndlg ok\ndlg show\ndlg ok\n") +
                           kStatistiques +
                           // A model made in B is one of A's too.
                           "GERERMNT\ndlg set 1237 B\ndlg click 1234\ndlg ok\nDESSIN\n1\n" + kModeles +
                           "SAVE\nDESSIN\n2\nSAVEAS b.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  // The source is chosen among the drawings not selected.
  EXPECT_NE(r.out.find("[1007] tableau:\n     0 " + (dir_ / "a.dxf").string() + "\n[1403]"), std::string::npos) << r.out;
  // Both rows name one data set, with its model and its point.
  const size_t vue = r.out.rfind("=== Gestion des données ===");
  ASSERT_NE(vue, std::string::npos);
  const std::string lignes = r.out.substr(vue, r.out.find("[1405]", vue) - vue);
  EXPECT_NE(lignes.find(" 0 0   | " + (dir_ / "a.dxf").string()), std::string::npos) << lignes;
  EXPECT_NE(lignes.find("*1 0   | Dessin2.dxf *"), std::string::npos) << lignes;
  EXPECT_NE(lignes.find("1 (1) |    Oui |     Oui\n    *1"), std::string::npos) << lignes;
  const std::vector<std::string> blocs = statistiques(r.out);
  ASSERT_EQ(blocs.size(), 1u) << r.out;
  EXPECT_NE(blocs[0].find("Nombre de points:\t200"), std::string::npos) << blocs[0];
  EXPECT_NE(r.out.find("     0 Terrain Naturel\n     1 Nouveau B\n"), std::string::npos) << r.out;

  // Each drawing saved with the shared data; the point's block is A's, so B's record names no
  // object of its own in its place.
  const Outcome refA = verifie("terrain_donnees_references.py a.dxf"),
                refB = verifie("terrain_donnees_references.py b.dxf");
  EXPECT_NE(refA.out.find("references [('"), std::string::npos) << refA.out;
  EXPECT_NE(refA.out.find("', True)]"), std::string::npos) << refA.out;
  EXPECT_NE(refB.out.find("references [('0', False)]"), std::string::npos) << refB.out;
  for (const char* dessin : {"a.dxf", "b.dxf"}) {
    const Outcome rouvert = script(std::string(kModeles) + kStatistiques, dessin);
    ASSERT_EQ(rouvert.status, 0) << rouvert.out;
    EXPECT_NE(rouvert.out.find("     1 Nouveau B\n"), std::string::npos) << dessin << rouvert.out;
    const std::vector<std::string> relus = statistiques(rouvert.out);
    ASSERT_EQ(relus.size(), 1u) << rouvert.out;
    EXPECT_EQ(relus[0], blocs[0]) << dessin;
  }
}

}  // namespace
