// zurerev run on terrain scripts: the first points of a real point set written as leve.xyz in the
// test's folder, scripts run there, and the statistics the terrain dialog showed.
#pragma once

#include <string>
#include <vector>

#include "zurerev_run.h"

class TerrainRun : public ZurerevRun {
 protected:
  // leve.xyz: the first n points of a real point set (random positions over a sea-floor and
  // relief grid, heights in metres).
  void ecrireLeve(int n) { write("leve.xyz", premieresLignes("terrain/tb_rand_10k.xyz", n)); }
  // zurerev with a script (and drawings), run in the test's folder; without a screen unless
  // `ecran` (then the transient graphics are drawn and GRAPHISMES counts them).
  Outcome script(const std::string& texte, const std::string& dessins = "", bool ecran = false) {
    write("travail.scr", texte);
    return zurerev(dessins + " --script travail.scr" + (ecran ? " --screen" : ""));
  }
  // zurerev fed `texte` on its standard input, as lines typed at the command line: a refused
  // answer is asked again there, where a script stops.
  Outcome tape(const std::string& texte, const std::string& dessins = "") {
    write("tape.txt", texte);
    return zurerev(dessins + " < tape.txt");
  }
  // A plane terrain rising 2 % along x around a straight alignment from (0, 0) to (100, 0): the
  // lines of a point file.
  static std::string planIncline() {
    std::string points;
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 6; ++j) {
        const double x = -50.0 + 20.0 * i, y = -60.0 + 20.0 * j;
        points += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(100.0 + 0.02 * x) + "\n";
      }
    return points;
  }
  // That terrain as plan.xyz, and a profile of the given type (1 standard, 2 road) on it, its
  // stations declined: the lines of a script.
  std::string profilDroit(int type) {
    write("plan.xyz", planIncline());
    return "TriangulFXYZ\nplan.xyz\n"
           "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n"
           "CREERPROFIL\n" + std::to_string(type) + "\nP\n(entlast)\nQ\n*cancel*\n";
  }
  // The text blocks the statistics dialog showed (its read-only field), in order.
  static std::vector<std::string> statistiques(const std::string& sortie) {
    std::vector<std::string> blocs;
    for (size_t d = sortie.find("| Statistiques"); d != std::string::npos; d = sortie.find("| Statistiques", d + 1))
      blocs.push_back(sortie.substr(d, sortie.find("dlg ok", d) - d));
    return blocs;
  }
};

// Script lines of a road study on planIncline's terrain, shared by the suites that need one (the
// test writes plan.xyz first).
// The terrain triangulated and its straight alignment drawn.
inline std::string terrainEtAxe() {
  return "TriangulFXYZ\nplan.xyz\n(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 100.0 0.0 0.0)))\n";
}
// A road profile "R" on that alignment, stations every 20.
inline std::string profilRouteR() { return "CREERPROFIL\n2\nR\n50,0\nQuitter\n20\n\n"; }
// Its view drawn at (0, 200) over the comparison level 95 at the vertical scale 10 (the terrain
// at x = 50 is drawn at y = 260).
inline std::string vueProfilR() { return "VoirPlong\n0,200\n95\n10\n"; }
// Over that view, a project line at 102 drawn from x = `debut` to `fin` and read, the default road
// set from 0, the surfaces and title block, the sections computed with a frame answered in full.
inline std::string projetCalculeR(const std::string& debut = "0.0", const std::string& fin = "100.0") {
  const std::string ligne = "(entmake '((0 . \"LINE\") (10 " + debut + " 270.0 0.0) (11 " + fin + " 270.0 0.0)))\n";
  return ligne +
         "GetProjet\n50,260\n50,270\n"
         "AffPtravType\nDistance\n0\ndlg ok\nFin\n"
         "Surfaces\ndlg select 1280 3\ndlg select 1281 0\ndlg set 1283 Remblai\ndlg click 1185\ndlg ok\n"
         "Cotations\ndlg select 1285 2 9\ndlg click 1185\ndlg ok\nCalculer\n30\n10\n";
}
