// C:AXEMNTSUPP in zurerev: a profile across a plane terrain gets a second terrain model (the
// stripped ground, half a metre lower) as a supplementary ground line, sampled along it; OK
// without a change keeps the lines; the profile record saved in the drawing is read back with
// ezdxf.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "profils_exemple.h"
#include "terrain_run.h"

namespace {

class MntSupplementaires : public TerrainRun {};

TEST_F(MntSupplementaires, ASecondModelBecomesASampledGroundLine) {
  write("plan.xyz", pointsPlan());
  // The same plane half a metre lower.
  std::istringstream lignes(pointsPlan());
  std::ostringstream decapage;
  for (double x, y, z; lignes >> x >> y >> z;) decapage << x << " " << y << " " << z - 0.5 << "\n";
  write("decapage.xyz", decapage.str());
  // No profile yet: nothing to sample, the command gives up.
  const Outcome sans = script("AXEMNTSUPP\n(princ \"jamais\")\n");
  EXPECT_EQ(sans.status, 1) << sans.out;
  EXPECT_NE(sans.out.find("Pas de profil en cours : aucun modèle supplémentaire n'est prélevé."), std::string::npos)
      << sans.out;
  EXPECT_EQ(sans.out.find("jamais"), std::string::npos) << sans.out;
  const Outcome r = script(
      "TriangulFXYZ\nplan.xyz\n"
      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
      "CREERPROFIL\n1\nP1\n50,0\nQ\n*cancel*\n"
      // One model only: a message box, which the next line answers (at the prompt it would fail).
      "AXEMNTSUPP\ndlg ok\n"
      "GERERMNT\ndlg set 1237 Decapage\ndlg click 1234\ndlg select 1223 1\ndlg click 1310\ndlg ok\n"
      "TriangulFXYZ\ndecapage.xyz\n"
      "AXEMNTSUPP\ndlg check 1300 0 1\ndlg ok\n"
      "AXEMNTSUPP\ndlg show\ndlg ok\n"  // offered ticked; OK changes nothing
      "AXEMNTSUPP\ndlg cancel\n"
      "VoirPlong\n0,200\n95\n10\n"
      "SAVEAS m.dxf\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("[x] Nouveau Decapage"), std::string::npos) << r.out;
  // Each run says what the profile's supplementary lines are; the view counts both ground lines.
  EXPECT_NE(r.out.find("Lignes TN supplémentaires du profil P1 prélevées à nouveau (1 : Nouveau Decapage)."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Lignes TN supplémentaires du profil P1 inchangées (1 : Nouveau Decapage)."), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Choix annulé : lignes TN supplémentaires inchangées (1 : Nouveau Decapage)."), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Profil en long dessiné : 2 ligne(s) (2 de terrain), origine 0.000,200.000"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("[2] bouton \"Annuler\""), std::string::npos) << r.out;
  const Outcome v = verifie("mnt_supplementaires_verifie.py");
  ASSERT_EQ(v.status, 0) << v.out;
  EXPECT_NE(v.out.find("[('Terrain Naturel', [(0.0, 100.0, 100.0, 101.0)]), ('Nouveau Decapage', [(0.0, 100.0, 99.5, 100.5)])]"),
            std::string::npos)
      << v.out;
}

}  // namespace
