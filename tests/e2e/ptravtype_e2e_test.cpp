// Cross-section types in zurerev, driven by a script: polylines drawn, a model and types defined
// through C:PtravType and its dialogs (a polyline drawn right to left gives the same shape, a
// closed one is refused), the table read back from the saved drawing with ezdxf, kept byte for
// byte through SAVE and reopening and through SavePrj and LoadPrj, and a type a profile assigns
// refused for deletion.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "terrain_run.h"

namespace {

class PtravTypes : public TerrainRun {};

TEST_F(PtravTypes, TypesDefinedFromPolylinesAreKeptAndProtected) {
  // A plane terrain and a profile on a line across it, to which a type is assigned later.
  std::string points;
  for (int i = 0; i <= 20; ++i)
    for (double y : {-50.0, -30.0, -10.0, 10.0, 30.0, 50.0})
      points += std::to_string(-50.0 + 10.0 * i) + " " + std::to_string(y) + " 100\n";
  write("plan.xyz", points);
  const std::string polyligne = "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") ";
  const Outcome creation = script(
      "TriangulFXYZ\nplan.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 -40.0 0.0) (11 100.0 -40.0 0.0)))\n"
      "CREERPROFIL\n1\nP1\n50,-40\nQ\n*cancel*\n" +
      // Layer A and layer B of T1 (B drawn right to left), a closed one, and T3's two drawn
      // left to right 20 higher.
      polyligne + "(90 . 3) (70 . 0) (10 -10.0 0.0) (10 -2.0 1.0) (10 0.0 1.0)))\n" +
      polyligne + "(90 . 2) (70 . 0) (10 10.0 -1.0) (10 3.0 0.0)))\n" +
      polyligne + "(90 . 3) (70 . 1) (10 0.0 5.0) (10 4.0 5.0) (10 4.0 8.0)))\n" +
      polyligne + "(90 . 3) (70 . 0) (10 -10.0 20.0) (10 -2.0 21.0) (10 0.0 21.0)))\n" +
      polyligne + "(90 . 2) (70 . 0) (10 3.0 20.0) (10 10.0 19.0)))\n" +
      "PtravType\n"
      "dlg click 1183\ndlg set 1278 \" Talus \"\ndlg set 1279 A\ndlg click 1184\ndlg set 1279 B\ndlg click 1184\n"
      "dlg ok\n"
      "dlg select 1250 Talus\n"
      "dlg click 1286\nT1\n0,0\n-2,1\n6.5,-0.5\n"
      "dlg click 1286\nT2\n0,0\n2,5\n"
      "dlg click 1286\nT3\n0,20\n-2,21\n6.5,19.5\n"
      "dlg show\ndlg ok\n"
      "SAVEAS types.dxf\nSavePrj\ntypes.dat\n");
  ASSERT_EQ(creation.status, 0) << creation.out;
  EXPECT_NE(creation.out.find("\nLa polyline ne doit pas etre fermee, et doit contenir au moins un sommet"),
            std::string::npos)
      << creation.out;

  const Outcome v = verifie("ptravtype_verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("modeles [('Profils Routes', ['Assise', 'Projet', 'Projet Fini', 'Decapage']), "
                       "('Talus', ['A', 'B'])]"),
            std::string::npos)
      << v.out;
  EXPECT_NE(v.out.find("types [('T1', 2), ('T3', 2)]"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("parent True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("formes [[(-10.0, 0.0, -2.0, 1.0), (-2.0, 1.0, 0.0, 1.0)], [(3.0, 0.0, 10.0, -1.0)]]"),
            std::string::npos)
      << v.out;
  EXPECT_NE(v.out.find("memes formes True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("records [408, 408] True (2, 1)"), std::string::npos) << v.out;

  // Reopened and saved, carried by the project file into a new drawing and saved again.
  const Outcome suite = script(
      "SAVEAS reouvert.dxf\nNEW\nLoadPrj\ntypes.dat\nSavePrj\ntypes2.dat\nSAVEAS projet.dxf\n", "types.dxf");
  ASSERT_EQ(suite.status, 0) << suite.out;
  const Outcome c = verifie("ptravtype_compare.py");
  ASSERT_EQ(c.status, 0) << c.out;
  EXPECT_NE(c.out.find("dessin True projet True"), std::string::npos) << c.out;
  EXPECT_NE(c.out.find("fichier True"), std::string::npos) << c.out;

  // The profile assigns T1 from chainage 0 (its record written with ezdxf): T1 cannot be deleted.
  const Outcome a = verifie("ptravtype_affecte.py");
  ASSERT_EQ(a.status, 0) << a.out;
  const Outcome refus = script(
      "PtravType\ndlg select 1250 Talus/T1\ndlg click 1190\ndlg show\ndlg ok\ndlg select 1250 Talus/T3\ndlg click 1190\n"
      "dlg ok\nSAVEAS apres.dxf\n",
      "affecte.dxf");
  ASSERT_EQ(refus.status, 0) << refus.out;
  EXPECT_NE(refus.out.find("Erreur, Ce profil en travers type est utilisé !"), std::string::npos) << refus.out;
  const Outcome r = verifie("ptravtype_restants.py");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("restants ['T1']"), std::string::npos) << r.out;
}

// A layer's ditches, slopes and berms edited in the dialogs opened from the type dialog: the
// values refused stay out (typed again at the command line; a script stops there), a cancelled
// dialog changes nothing, and what was confirmed is in the 408-byte record of the saved drawing;
// a value no dialog lets through, written into the drawing, is mended on opening.
TEST_F(PtravTypes, LayerRecordsEditedInTheirDialogsAreSaved) {
  const Outcome edition = tape(
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 2) (70 . 0) "
      "(10 -5.0 0.0) (10 5.0 0.0)))\n"
      "PtravType\n"
      "dlg click 1183\ndlg set 1278 Voirie\ndlg set 1279 Chaussee\ndlg click 1184\ndlg ok\n"
      "dlg select 1250 Voirie\ndlg click 1286\nT\n0,0\n1,0\n"
      "dlg select 1250 Voirie/T/Chaussee\n"
      // Ditches off then on again; the foot ditch on the right only, a depth beyond 1e6 refused.
      "dlg check 1171 0\ndlg check 1171 1\n"
      "dlg click 1004\ndlg select 1296 \"Droite Seulement\"\ndlg set 1259 1e37\ndlg ok\ndlg show\ndlg ok\n"
      "dlg set 1259 0.7\ndlg ok\n"
      // Ends extended, then by slopes again, which opens the slopes: a dx of 0 refused.
      "dlg select 1251 1\ndlg select 1251 2\n"
      "dlg click 1202\ndlg set 1173 0\ndlg ok\ndlg show\ndlg ok\ndlg set 1173 1.5\ndlg ok\n"
      // Cut berms 4 high after their picture; fill berms changed then cancelled after theirs.
      "dlg click 1206\ndlg set 1262 4\ndlg click 1189\ndlg show\ndlg cancel\ndlg ok\n"
      "dlg click 1212\ndlg set 1267 3\ndlg click 1272\ndlg cancel\ndlg cancel\n"
      "dlg check 1209 0\n"
      "dlg ok\nSAVEAS records.dxf\n");
  ASSERT_EQ(edition.status, 0) << edition.out;
  EXPECT_NE(edition.out.find("Valeur 1e+37 refusée pour « Hauteur H1 (m) » des fossés en pieds de talus"), std::string::npos)
      << edition.out;
  EXPECT_NE(edition.out.find("Valeur 0 refusée pour « dx (m) » des déblais à droite : de 1e-06 à 1000000."),
            std::string::npos)
      << edition.out;
  EXPECT_NE(edition.out.find("Détail params banquette en déblais"), std::string::npos) << edition.out;

  const Outcome r = verifie("ptravtype_records.py");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("modes 2 1 1 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("pied 2 0.7 extremites 3"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("talus 1.5 1.0 2.0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("banquettes 4.0 6.0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("autres octets True True True"), std::string::npos) << r.out;

  // A berm height of 0 written into the drawing's record is replaced by its default on opening,
  // with a message, and the drawing saved again holds the default.
  const Outcome ab = verifie("ptravtype_abime.py");
  ASSERT_EQ(ab.status, 0) << ab.out;
  const Outcome reouvert = script("SAVEAS repare.dxf\n", "abime.dxf");
  ASSERT_EQ(reouvert.status, 0) << reouvert.out;
  EXPECT_NE(reouvert.out.find("Banquettes en déblais Hauteur : valeur 0 invalide, remplacée par 6."),
            std::string::npos)
      << reouvert.out;
  const Outcome rep = verifie("ptravtype_repare.py");
  ASSERT_EQ(rep.status, 0) << rep.out;
  EXPECT_NE(rep.out.find("hauteur 6.0"), std::string::npos) << rep.out;
}

}  // namespace
