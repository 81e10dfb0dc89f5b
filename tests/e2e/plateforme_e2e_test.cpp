// Earthworks in zurerev: a pad with a notch on real survey points, driven through the platform
// dialog by a script (picked outline, level, default slopes, volumes, every result), then checked
// from the saved drawing with ezdxf and shapely: the daylight polylines, slope outlines and faces
// on their layers, the project model's faces covering the ground once, the merged terrain's faces
// sharing no edge between more than two triangles and covering exactly the terrain's former
// outline, and the printed cut and fill volumes equal to an independent overlay of the merged
// terrain's faces with the terrain's faces drawn before.
#include <gtest/gtest.h>

#include <string>

#include "terrain_run.h"

namespace {

class PlateformeE2e : public TerrainRun {};

TEST_F(PlateformeE2e, ScriptDrivesThePlatformDialogAndTheMergedTerrainIsSound) {
  ecrireLeve(3000);
  const Outcome r = script(
      "TriangulFXYZ\nleve.xyz\n"
      // A pad of 12 x 8 km with a notch, drawn at level 0.
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 5) (70 . 1)"
      " (10 700000.0 5280000.0) (10 712000.0 5280000.0) (10 712000.0 5288000.0) (10 706000.0 5284000.0)"
      " (10 700000.0 5288000.0)))\n"
      "TN3DFACES\ndlg check 1300 0 1\ndlg ok\n"
      "LTER\n"
      "dlg set 1322 Pad\n"
      "dlg click 1314\n706000,5280000\n"
      "dlg set 1311 500\ndlg click 1328\n"
      "dlg set 1312 100\ndlg set 1313 150\n"
      "dlg click 1374\ndlg show\ndlg ok\n"
      // Slopes of one segment set, then left as they were by two Enters, then the loop left.
      "dlg click 1326\n712000,5284000\n\n\nQuitter\n"
      "dlg check 1316 1\ndlg check 1317 1\ndlg check 1318 1\ndlg check 1319 1\ndlg check 1320 1\n"
      "dlg check 1321 1\ndlg ok\n"
      "TN3DFACES\ndlg show\ndlg check 1300 0 1\ndlg ok\n"
      "SAVEAS sortie.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  write("sortie.txt", r.out);
  EXPECT_NE(r.out.find("Calculs terminés !!!"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Fin intégration"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("PlateForme Pad"), std::string::npos) << "the project model is in the list";
  const Outcome v = verifie("plateforme_verification.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_EQ(v.out.rfind("ok ", 0), 0u) << v.out;
}

TEST_F(PlateformeE2e, SegmentLoopEndsOnCancelPreviewLeavesNothingAndNoTerrainMeansNothingToCompute) {
  std::string terrain, pad;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j)
      terrain += std::to_string(-40 + 10 * i + 0.37) + " " + std::to_string(-40 + 10 * j + 0.21) + " 12\n";
  for (const char* p : {"0 0 10", "20 0 10", "20 20 10", "0 20 10"}) pad += std::string(p) + "\n";
  write("terrain.xyz", terrain);
  write("pad.xyz", pad);
  const Outcome r = script(
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) (70 . 1)"
      " (10 0.0 0.0) (10 20.0 0.0) (10 20.0 20.0) (10 0.0 20.0)))\n"
      // No terrain yet: the volumes stop at the message.
      "LTER\ndlg click 1314\n10,0\ndlg click 1374\ndlg show\ndlg ok\ndlg cancel\n"
      "TriangulFXYZ\nterrain.xyz\n"
      "GERERMNT\ndlg set 1237 Pad\ndlg click 1234\ndlg select 1223 1\ndlg click 1310\ndlg ok\n"
      "TriangulFXYZ\npad.xyz\n"
      "GERERMNT\ndlg select 1223 0\ndlg click 1310\ndlg ok\n"
      // The platform from the model "Pad": its border drawn for the picks, erased when the loop
      // is cancelled; the dialog goes on.
      "LTER\ndlg click 1315\ndlg select 1324 1\ndlg ok\n"
      "dlg click 1326\n*cancel*\n"
      "dlg check 1320 1\ndlg check 1319 1\ndlg check 1318 1\ndlg check 1317 1\n"
      "dlg click 1327\n\n"
      "dlg click 1374\ndlg show\ndlg ok\n"
      "dlg click 1326\nTN\nQuitter\n"
      "dlg check 1317 0\ndlg check 1318 0\ndlg check 1319 0\ndlg ok\n"
      "GERERMNT\ndlg show\ndlg ok\n"
      "SAVEAS sans_talus.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Rien a calculer"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
  // The preview's volumes: the cut of the 20 x 20 pad 2 below the terrain, slopes 100 %.
  EXPECT_NE(r.out.find("Volume déblais =970.67 m3"), std::string::npos) << r.out;
  // Every edge of the platform is counted, its diagonal included.
  EXPECT_NE(r.out.find("Avancement 5 / 5"), std::string::npos) << r.out;
  // The preview's project model was drawn, then deleted: the list holds the two models only.
  const std::string liste = r.out.substr(r.out.rfind("GERERMNT"));
  EXPECT_NE(liste.find("Pad"), std::string::npos) << liste;
  EXPECT_EQ(liste.find("PlateForme"), std::string::npos) << liste;
  const Outcome v = verifie("plateforme_sans_talus.py");
  ASSERT_EQ(v.status, 0) << v.out;
}

TEST_F(PlateformeE2e, SlopesSetPerSegmentOnTheCommandLine) {
  std::string terrain;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j)
      terrain += std::to_string(-40 + 10 * i + 0.37) + " " + std::to_string(-40 + 10 * j + 0.21) + " 12\n";
  write("terrain.xyz", terrain);
  const Outcome r = script(
      "TriangulFXYZ\nterrain.xyz\n"
      "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) (70 . 1)"
      " (10 0.0 0.0 10.0) (10 20.0 0.0 10.0) (10 20.0 20.0 10.0) (10 0.0 20.0 10.0)))\n"
      "LTER\ndlg click 1314\n10,0\ndlg set 1311 10\ndlg click 1328\n"
      "dlg click 1326\n10,0\n-200\n\n"
      "NonCalculable\n20,10\nCalculable\n20,10\nNonCalculable\n10,20\nAfficher\nQuitter\n"
      "dlg check 1320 1\ndlg ok\n"
      "SAVEAS pentes.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Pente en déblais < 100.0000 %>"), std::string::npos) << r.out;
  const Outcome v = verifie("plateforme_pentes_segments.py");
  ASSERT_EQ(v.status, 0) << v.out;
}

}  // namespace
