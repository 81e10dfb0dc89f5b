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
  // The text blocks the statistics dialog showed (its read-only field), in order.
  static std::vector<std::string> statistiques(const std::string& sortie) {
    std::vector<std::string> blocs;
    for (size_t d = sortie.find("| Statistiques"); d != std::string::npos; d = sortie.find("| Statistiques", d + 1))
      blocs.push_back(sortie.substr(d, sortie.find("dlg ok", d) - d));
    return blocs;
  }
};
