// zurerev run on a script with the survey points: the installation's point blocks and code
// library in the test's folder, the holder of the point tables (zrtopo_plugin) loaded first.
#pragma once

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zurerev_run.h"

class CommandesTopo : public ZurerevRun {
 protected:
  void SetUp() override {
    ZurerevRun::SetUp();
    // The installation's point blocks and code library, in the installation folder of the test.
    ASSERT_EQ(std::system(("cp -r '" ZR_SOURCE_DIR "/support/biblio' '" ZR_SOURCE_DIR "/support/defcodif.cod' '" +
                           dir_.string() + "/'")
                              .c_str()),
              0);
  }
  Outcome zurerevTopo(const std::string& dessin, const std::string& script) {
    write("travail.scr", "ARXLOAD zrtopo_plugin\n" + script);
    return zurerev(dessin + " --script travail.scr", "ZUREREV_ROOT=" + dir_.string());
  }
  std::string lire(const std::string& nom) {
    std::ifstream in(dir_ / nom, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Each printing of (zrtopo_tables) in the output, the blocks' handles (or nil) left out.
  static std::vector<std::string> tables(const std::string& sortie) {
    std::vector<std::string> t;
    for (size_t d = sortie.find("\n("); d != std::string::npos; d = sortie.find("\n(", d + 1)) {
      size_t k = d + 2;
      while (k < sortie.size() && std::isdigit(static_cast<unsigned char>(sortie[k]))) ++k;
      if (k == d + 2 || sortie.compare(k, 3, " (\"") != 0) continue;
      const std::string ligne = sortie.substr(d + 1, sortie.find('\n', d + 1) - d - 1);
      std::string sans;
      for (size_t i = 0; i < ligne.size(); ++i) {
        // A block's handle: ' "1E")'.
        size_t j = i + 2;
        if (ligne.compare(i, 2, " \"") == 0) {
          while (j < ligne.size() && std::isxdigit(static_cast<unsigned char>(ligne[j]))) ++j;
          if (j > i + 2 && ligne.compare(j, 2, "\")") == 0) {
            i = j + 1;
            sans += ')';
            continue;
          }
        }
        if (ligne.compare(i, 5, " nil)") == 0) {
          i += 4;
          sans += ')';
          continue;
        }
        sans += ligne[i];
      }
      t.push_back(sans);
    }
    return t;
  }
};
