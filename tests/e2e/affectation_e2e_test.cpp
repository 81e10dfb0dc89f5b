// The assignment of cross sections along a profile in zurerev, driven by scripts: road sets
// assigned at typed distances on a curved road profile (dialog 156), the plan drawing at the
// interpolated widths read back with ezdxf, an item deleted from its picked marker with its
// road set, a reset; types assigned at picked points on a standard profile (dialog 150), changed
// and deleted from their markers, the surfaces to compute chosen in dialog 152.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "profils_exemple.h"
#include "terrain_run.h"

namespace {

// The road profile's arc: centre (0, 0), radius 85, from (85, 0) turning left over 100.
constexpr double kRayon = 85.0;
constexpr double kLongueur = 100.0;

std::string point(double x, double y) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.6f,%.6f", x, y);
  return texte;
}

// The point at station s of the arc, `decalage` towards its centre (the left of travel).
std::string pointArc(double s, double decalage) {
  const double a = s / kRayon, r = kRayon - decalage;
  return point(r * std::cos(a), r * std::sin(a));
}

class Affectation : public TerrainRun {
 protected:
  // A plane under the arc, the arc drawn as a polyline and a road profile made on it.
  std::string profilRoute() {
    std::string points;
    for (int i = 0; i <= 12; ++i)
      for (int j = 0; j <= 12; ++j)
        points += std::to_string(-10.0 + 10.0 * i) + " " + std::to_string(-20.0 + 10.0 * j) + " " +
                  std::to_string(100.0 + 0.01 * (-10.0 + 10.0 * i)) + "\n";
    write("plan.xyz", points);
    const double a = kLongueur / kRayon;
    char arc[256];
    std::snprintf(arc, sizeof arc,
                  "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 2) (70 . 0) "
                  "(10 %.9f 0.0) (42 . %.12f) (10 %.9f %.9f)))\n",
                  kRayon, std::tan(a / 4.0), kRayon * std::cos(a), kRayon * std::sin(a));
    return "TriangulFXYZ\nplan.xyz\n" + std::string(arc) + "CREERPROFIL\n2\nR1\n" + point(kRayon, 0.0) + "\nQ\n*cancel*\n";
  }
};

TEST_F(Affectation, RoadSetsAlongACurveDrawnAtTheirInterpolatedWidths) {
  // Sets at 0 (the defaults) and at 50 (left carriageway 6 wide), typed as distances; a second
  // item at 50 is kept out (no dialog) and said; the markers redrawn by C:REPPTRAVTYPE.
  const Outcome creation = script(profilRoute() +
                                  "AffPtravType\nDistance\n0\ndlg ok\n50\ndlg set 1289 6\ndlg ok\n50.000001\nFin\n"
                                  "TRACEPLAN\nTRACEPLAN\nREPPTRAVTYPE\nSAVEAS route.dxf\n");
  ASSERT_EQ(creation.status, 0) << creation.out;
  EXPECT_NE(creation.out.find("\nLa distance 50.00 a déjà son jeu de paramètres route (repère à 50.00) : il est "
                              "gardé ; Editer puis son repère le modifie."),
            std::string::npos)
      << creation.out;
  Outcome v = verifie("affectation_verifie_route.py route.dxf 6");
  ASSERT_EQ(v.status, 0) << v.out;
  // Carriageway edges and shoulders on both sides: 4 lines, one group of 4 (drawn again, not
  // added), 5.25 wide at 25; two markers from the loop, two from C:REPPTRAVTYPE.
  EXPECT_NE(v.out.find("lignes 4 couleur 7"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("gauche 1"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("ecart True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("a 25: 5.250000"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("groupes [4]"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("reperes 4"), std::string::npos) << v.out;

  // The marker at 50 picked in the delete mode: the item and its set go, the width stays 4.5.
  const Outcome suppression =
      script("AffPtravType\nEditer\n" + pointArc(50.0, 15.0) + "\nFin\nSAVEAS apres.dxf\n", "route.dxf");
  ASSERT_EQ(suppression.status, 0) << suppression.out;
  v = verifie("affectation_verifie_route.py apres.dxf 4.5");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("ecart True"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("groupes [4]"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("reperes 3"), std::string::npos) << v.out;

  // A reset leaves nothing to draw: TRACEPLAN says so and gives up, the script's last line.
  const Outcome reset = script("AffPtravType\nReset\nFin\nTRACEPLAN\n", "apres.dxf");
  ASSERT_EQ(reset.status, 1) << reset.out;
  EXPECT_NE(reset.out.find("travail.scr:4: TRACEPLAN abandonnée : ** Profils en travers types non mis en place **"),
            std::string::npos)
      << reset.out;
}

TEST_F(Affectation, TypesAssignedChangedAndDeletedFromTheirMarkers) {
  write("plan.xyz", pointsPlan());
  const std::string polyligne = "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") ";
  const Outcome o = script(
      "TriangulFXYZ\nplan.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
      "CREERPROFIL\n1\nP1\n50,0\nQ\n*cancel*\n" +
      // T1: 3 points, T2: 6 points, drawn away from the profile.
      polyligne + "(90 . 3) (70 . 0) (10 -3.0 -200.0) (10 0.0 -199.0) (10 3.0 -200.0)))\n" + polyligne +
      "(90 . 6) (70 . 0) (10 -6.0 -210.0) (10 -4.0 -210.0) (10 -1.0 -209.0) (10 1.0 -209.0) (10 4.0 -210.0) "
      "(10 6.0 -210.0)))\n"
      "PtravType\n"
      "dlg click 1183\ndlg set 1278 Voirie\ndlg set 1279 Chaussee\ndlg click 1184\ndlg ok\n"
      "dlg select 1250 Voirie\n"
      "dlg click 1286\nT1\n0,-200\n-3,-200\n"
      "dlg click 1286\nT2\n0,-210\n-6,-210\n"
      "dlg ok\n"
      // T1 at the foot of a picked point, T2 at a typed 60; the point again is ignored.
      "AffPtravType\n20,5\ndlg select 1274 Voirie\ndlg select 1276 0\ndlg ok\n"
      "Distance\n60\ndlg select 1276 1\ndlg ok\n"
      "Position\n20,-3\n"
      // The marker at 60 deleted, the one at 20 changed to T2.
      "Editer\n60,15\nType\n20,15\ndlg select 1276 1\ndlg ok\nFin\n"
      "TRACEPLAN\n"
      // The surfaces need a project line: read from a line over the profile view.
      "VoirPlong\n0,200\n\n\n"
      "(entmake '((0 . \"LINE\") (10 0.0 230.0 0.0) (11 100.0 250.0 0.0)))\n"
      "GetProjet\n50,205\n50,240\n"
      "Surfaces\ndlg select 1280 1\ndlg select 1281 0\ndlg set 1283 Remblai\ndlg click 1185\ndlg ok\n"
      "Surfaces\ndlg show\ndlg cancel\n"
      "SAVEAS types.dxf\n");
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_EQ(o.out.find("fonction non disponible"), std::string::npos) << o.out;
  // The profile's line is no marker: refused naming what was picked, and a script stops there.
  const Outcome refus = script("AffPtravType\nEditer\n80,0\n(princ \"jamais\")\n", "types.dxf");
  EXPECT_EQ(refus.status, 1) << refus.out;
  EXPECT_NE(refus.out.find("travail.scr:3: réponse refusée: Mauvais choix : LINE du calque « 0 », pas un repère "
                           "d'affectation (REPPTRAVTYPE les dessine)."),
            std::string::npos)
      << refus.out;
  EXPECT_EQ(refus.out.find("jamais"), std::string::npos) << refus.out;
  const size_t surfaces = o.out.rfind("Surfaces à calculer");
  ASSERT_NE(surfaces, std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Remblai", surfaces), std::string::npos) << o.out.substr(surfaces);

  // T2 over the whole axis from the single item at 20: 6 polylines from 0 to 100 at its offsets.
  const Outcome v = verifie("affectation_verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("lignes 6 couleur 1"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("bouts [(0.0, 100.0, -6.0, -6.0), (0.0, 100.0, -4.0, -4.0), (0.0, 100.0, -1.0, -1.0), "
                       "(0.0, 100.0, 1.0, 1.0), (0.0, 100.0, 4.0, 4.0), (0.0, 100.0, 6.0, 6.0)]"),
            std::string::npos)
      << v.out;
  EXPECT_NE(v.out.find("reperes 1"), std::string::npos) << v.out;
}

}  // namespace
