// The road study of the user's guide as the benchmarks run it: its script up to the computation,
// with stations at another spacing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "guide_chapitres.h"

namespace zrbench {

// The guide's road study up to `calculer` (the computation and its answers), the stations every
// `espacement` metres from the start (Dist) instead of the guide's 1000 Exacte, its example files
// installed in `dossier` (emptied first); empty when the guide no longer reads as expected.
inline std::string etudeGuide(const std::string& espacement, const std::string& dossier, const std::string& calculer) {
  std::filesystem::remove_all(dossier);
  std::filesystem::create_directories(dossier);
  guide::installer(dossier);
  const std::vector<guide::Chapitre> chapitres = guide::lireGuide(ZR_SOURCE_DIR "/docs/guide.md");
  if (chapitres.size() < 2) return "";
  std::string script = chapitres[1].script;
  const std::string guideStations = "1000\nExacte\n";
  const size_t stations = script.find(guideStations);
  const size_t calcul = script.find(calculer);
  if (stations == std::string::npos || calcul == std::string::npos) return "";
  script = script.substr(0, calcul + calculer.size());
  return script.replace(stations, guideStations.size(), espacement + "\nDist\n");
}

}  // namespace zrbench
