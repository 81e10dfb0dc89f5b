// The link between a work profile and a drawn profile sheet in zurerev: a profile P1 on a sloping
// line across a plane terrain, a profile block given its keys and value pairs by the profile
// drawing plug-in's functions, then the terrain plug-in's link functions: the ground line placed
// on the sheet, the alignment written in the road band, a project curve read back into the
// project line, a layer's crossing marked, a network block carried to the plan through
// "pltotrace.i". The saved drawing is read back with ezdxf. A second drawing whose records are
// damaged (a looping comparison-plane chain, a truncated static element record) runs the same
// functions to the end. The ".PL" lines lspGetPlong hands to a LISP program after the placement
// dialog are those the ".PL" export writes for the same profile.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "terrain_run.h"

namespace {

// The plane z = 100 + 0.006 x + 0.008 y: along the alignment z = 100 + 0.01 t.
std::string terrain() {
  std::string points;
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 20; ++j) {
      const double x = -50.0 + 10.0 * i, y = -50.0 + 10.0 * j + 0.25 * i;
      points += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(100.0 + 0.006 * x + 0.008 * y) + "\n";
    }
  return points;
}

// P1 made and its identifier read from a station marker (the markers then erased), the sheet's
// keys and pairs set: DCUMDEB 0, ECHV 10, one stretch of 100 at level 95, ground 100 to 101.
// With an origin, the profile's numbering starts there and the sheet's DCUMDEB is a chainage from it.
std::string preparation(bool boucle, int origine = 0) {
  const std::string o = std::to_string(origine);
  std::string s =
      "TriangulFXYZ\nplan.xyz\n"
      "CREERPROFIL\n1\nP1\n30,40\nQ\n*cancel*\n" +
      (origine != 0 ? "EDITNUMEROT\ndlg set 1098 " + o + "\ndlg ok\n" : std::string()) +
      "FindPtrav\n10\n\nPlanVRep\n"
      "(setq m (ssget \"X\" '((-3 (\"ZUREREV4\")))))\n"
      "(setq id (cdr (assoc 1071 (cdadr (assoc -3 (entget (ssname m 0) '(\"ZUREREV4\")))))))\n"
      "(setq i 0)\n"
      "(repeat (sslength m) (entdel (ssname m i)) (setq i (1+ i)))\n"
      "(defun un (filtre) (ssname (ssget \"X\" filtre) 0))\n"
      "(setq p (un '((0 . \"INSERT\") (2 . \"PLONG\"))))\n"
      "(setq voirie (un '((0 . \"INSERT\") (2 . \"VOIRIE\"))))\n"
      "(setq regard (un '((0 . \"INSERT\") (2 . \"REGARD\"))))\n"
      "(setq tn (un '((8 . \"TNOBJ\"))))\n"
      "(setq pc1 (un '((8 . \"PC1\"))))\n"
      "(setq pc2 (un '((8 . \"PC2\"))))\n"
      "(setq hproj (un '((8 . \"HPROJ\"))))\n"
      "(setq hass (un '((8 . \"HASS\"))))\n"
      "(setq proj (un '((8 . \"PROJ\"))))\n"
      "(plsxd pc1 \"DISTANCE\" 100.0)\n"
      "(plsxd pc1 \"PC\" 95.0)\n"
      "(plsxd p \"ID\" id)\n"
      "(plsxd p \"DCUMDEB\" " + o + ".0)\n"
      "(plsxd p \"ECHV\" 10.0)\n"
      "(plsxd p \"TTXT\" 2.5)\n"
      "(plsxd p \"PRPC\" pc1)\n"
      "(plsxd p \"HVOIRIE\" voirie)\n"
      "(plsxd p \"HTN\" tn)\n"
      "(plsxd p \"HPROJ\" hproj)\n"
      "(plsxd p \"HASS\" hass)\n"
      "(setq h (cdr (assoc 5 (entget p))))\n"
      "(pl_add_xdata 0 100 h)\n"
      "(pl_add_xdata 100 101 h)\n";
  if (boucle) s += "(plsxd pc1 \"NEXT-PC\" pc2)\n(plsxd pc2 \"DISTANCE\" 10.0)\n(plsxd pc2 \"NEXT-PC\" pc1)\n";
  return s;
}

// The link functions: ground line, band, project curve read back, the crossing layer (third in
// the layer table) ticked, then picked entities (the project curve first, which does not cross),
// the network block carried to the plan.
const char* const kLien =
    "(PLplacerTnSurProfil p)\n"
    "(AXEVERSPL p)\n"
    "(plsxd proj \"ELEMDUPROJET\" 1)\n"
    "(pl_elem_prj p \"PROJET\" proj)\n"
    "(PL_TRANSFERTDATA p)\n"
    "INTERSPLAXE\ndlg show\ndlg check 1300 2 1\ndlg ok\n"
    "INTERSPLOBJS\n1060,580\n\n16,38\n\nRegard 12\n*cancel*\n"
    "(pl_elem_ponct p \"ASSAINISSEMENT\" '(1060 0) regard)\n"
    "(PLVERSAXE p)\n"
    "SAVEAS lien.dxf\n";

class LienProfil : public TerrainRun {};

TEST_F(LienProfil, WorkProfileAndDrawnSheetExchangeTheirData) {
  ASSERT_EQ(verifie("lien_profil_fabrique.py").status, 0);
  write("plan.xyz", terrain());
  write("travail.scr", preparation(false) + kLien);
  const Outcome lien = zurerev("vierge.dxf --script travail.scr", "MORVAINE=" + dir_.string() + "/support");
  ASSERT_EQ(lien.status, 0) << lien.out;
  EXPECT_NE(lien.out.find("\nPas d'intersections"), std::string::npos) << lien.out;
  const Outcome verif = verifie("lien_profil_verification.py");
  ASSERT_EQ(verif.status, 0) << verif.out;
  for (const char* ligne : {"tn [(1000.0, 550.0), (1100.0, 560.0)]", "di [(1050.0, 369.25)]",
                            "repere RESEAU EU 1 1041.25 560.25 90.0", "repere Regard 12 1041.25 560.25 90.0",
                            "trait [(1040.0, 554.0, 559.0), (1040.0, 554.0, 559.0)]",
                            "statiques [(40.0, 100.4), (40.0, 100.4)]",
                            "tampon 36.0 48.0 53.1301", "projet [(20.0, 60.0, 103.0, 103.0)]", "attributs [('z', 'z=102.50m', 38.5, 48.0)]"})
    EXPECT_NE(verif.out.find(ligne), std::string::npos) << ligne << "\n" << verif.out;
  const Outcome audit = py("-m ezdxf audit lien.dxf");
  EXPECT_EQ(audit.status, 0) << audit.out;
}

// The ground line and the alignment's band on a sheet starting at the profile's start, numbered
// from 0 and from 1000 (DCUMDEB 1000): the same drawing, the band in one group of its entities.
TEST_F(LienProfil, BandAndGroundLineTakeTheNumberingOriginAlike) {
  ASSERT_EQ(verifie("lien_profil_fabrique.py").status, 0);
  write("plan.xyz", terrain());
  std::string sorties[2];
  for (int k = 0; k < 2; ++k) {
    const int origine = k * 1000;
    SCOPED_TRACE(origine);
    std::filesystem::remove(dir_ / "bande.dxf");  // SAVEAS would ask before replacing the first one
    write("bande.scr", preparation(false, origine) + "(PLplacerTnSurProfil p)\n(AXEVERSPL p)\nSAVEAS bande.dxf\n");
    const Outcome lien = zurerev("vierge.dxf --script bande.scr", "MORVAINE=" + dir_.string() + "/support");
    ASSERT_EQ(lien.status, 0) << lien.out;
    const Outcome bande = verifie("lien_profil_bande.py");
    ASSERT_EQ(bande.status, 0) << bande.out;
    for (const char* ligne : {"tn [(1000.0, 550.0), (1100.0, 560.0)]", "di [(1050.0, 369.25)]", "groupes [4]"})
      EXPECT_NE(bande.out.find(ligne), std::string::npos) << ligne << "\n" << bande.out;
    sorties[k] = bande.out;
  }
  EXPECT_EQ(sorties[0], sorties[1]);
}

// A looping chain and a truncated static element record: the functions run to the end, the
// damaged record is kept aside and the person told.
TEST_F(LienProfil, DamagedRecordsNeitherHangNorLoseData) {
  ASSERT_EQ(verifie("lien_profil_fabrique.py abime").status, 0);
  write("plan.xyz", terrain());
  // Without a road part, and on a block that is no profile: told only when asked.
  write("travail.scr", preparation(true) +
                           "(plsxd p \"HVOIRIE\" nil)\n(AXEVERSPL p 1)\n(AXEVERSPL regard 1)\n"
                           "(PL_TRANSFERTDATA regard 1)\n(PL_TRANSFERTDATA regard)\n" +
                           kLien);
  const Outcome lien = zurerev("vierge.dxf --script travail.scr", "MORVAINE=" + dir_.string() + "/support");
  ASSERT_EQ(lien.status, 0) << lien.out;
  EXPECT_NE(lien.out.find("Elements statiques du profil illisibles"), std::string::npos) << lien.out;
  const size_t voirie = lien.out.find("\nPas de voirie sur ce profil");
  EXPECT_NE(voirie, std::string::npos) << lien.out;
  EXPECT_EQ(lien.out.find("\nPas de voirie sur ce profil", voirie + 1), std::string::npos) << lien.out;
  EXPECT_NE(lien.out.find("\nProbleme dans les params transmis à inclureInfosTracePlanDansPlong"), std::string::npos);
  const size_t transfert = lien.out.find("\nProbleme dans les params transmis à getProjetFromPlong");
  EXPECT_NE(transfert, std::string::npos) << lien.out;
  EXPECT_EQ(lien.out.find("\nProbleme dans les params transmis à getProjetFromPlong", transfert + 1), std::string::npos);
  const Outcome garde = verifie("lien_profil_garde.py");
  ASSERT_EQ(garde.status, 0) << garde.out;
  EXPECT_NE(garde.out.find("abime [102, 10, 102, 330]"), std::string::npos) << garde.out;
  EXPECT_NE(garde.out.find("statiques [(40.0, 100.4), (40.0, 100.4)]"), std::string::npos) << garde.out;
}

// The lines the script printed after `marque` ("\n#PL#" ...), in order.
std::vector<std::string> lignesMarquees(const std::string& sortie, const std::string& marque) {
  std::vector<std::string> lignes;
  const std::string debut = "\n" + marque;
  for (size_t d = sortie.find(debut); d != std::string::npos; d = sortie.find(debut, d + 1)) {
    const size_t texte = d + debut.size();
    lignes.push_back(sortie.substr(texte, sortie.find('\n', texte) - texte));
  }
  return lignes;
}

// P1 exported to a ".PL" file with Voirie and Projet ticked, then the same choices made in the
// placement dialog: lspGetPlong returns the file's lines; asked with an argument it offers the
// stretch and returns the lines of 20 .. 60 only; nil before any profile and on Cancel.
TEST_F(LienProfil, GetPlongReturnsTheLinesOfThePLExport) {
  write("plan.xyz", terrain());
  write("travail.scr",
        "(if (null (lspGetPlong)) (princ \"\\n#SANSPROFIL#\"))\n"
        "TriangulFXYZ\nplan.xyz\n"
        "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 60.0 80.0 0.0)))\n"
        "CREERPROFIL\n1\nP1\n30,40\nQ\n*cancel*\n"
        "FindPtrav\n10\n\n"
        "EXPORTTOPL\ndlg select 1103 0\ndlg click 1118\ndlg check 1107 1\ndlg check 1110 1\ndlg set 1102 p1.PL\n"
        "dlg click 159\ndlg ok\ndlg cancel\n"
        "(progn (foreach s (lspGetPlong) (princ \"\\n#PL#\") (princ s)) (princ))\n"
        "dlg check 1391 1\ndlg check 1393 1\ndlg set 1397 2.5\ndlg ok\n"
        "(progn (foreach s (lspGetPlong 1) (princ \"\\n#TRONCON#\") (princ s)) (princ))\n"
        "dlg set 1399 20\ndlg set 1400 60\ndlg ok\n"
        "(if (null (lspGetPlong)) (princ \"\\n#ANNULE#\"))\n"
        "dlg cancel\n");
  const Outcome o = zurerev("--script travail.scr");
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("\n#SANSPROFIL#"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\n#ANNULE#"), std::string::npos) << o.out;

  std::ifstream f(dir_ / "p1.PL", std::ios::binary);
  const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<std::string> fichier;
  for (size_t d = 0, fin; (fin = texte.find("\r\n", d)) != std::string::npos; d = fin + 2)
    fichier.push_back(texte.substr(d, fin - d));
  ASSERT_EQ(fichier.size(), 16u) << texte;
  EXPECT_NE(fichier[3].find(" VOIRIE"), std::string::npos) << fichier[3];
  EXPECT_NE(fichier[3].find(" PROJET"), std::string::npos) << fichier[3];
  EXPECT_EQ(lignesMarquees(o.out, "#PL#"), fichier) << o.out;
  // The header, then the stations at 20 .. 60.
  std::vector<std::string> troncon(fichier.begin(), fichier.begin() + 5);
  troncon.insert(troncon.end(), fichier.begin() + 7, fichier.begin() + 12);
  EXPECT_EQ(troncon[5], "\"3\"\t20.0000\t100.2000");
  EXPECT_EQ(lignesMarquees(o.out, "#TRONCON#"), troncon) << o.out;
}

}  // namespace
