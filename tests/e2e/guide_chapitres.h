// The user's guide (docs/guide.md) as jobs: its chapters that hold a script, with the lines and
// files each says the script gives, and the example files the scripts name.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace guide {

struct Chapitre {
  std::string titre;
  std::string script;
  std::vector<std::string> lignesAttendues;
  std::vector<std::string> fichiers;
  // Blocks "text in NAME": lines that file NAME holds, in that order (the job's outputs or the
  // example files it reads).
  std::vector<std::pair<std::string, std::vector<std::string>>> extraits;
};

// A line with its blanks (spaces, tabs, carriage returns) run together and trimmed.
inline std::string resserrer(const std::string& texte) {
  std::string r;
  for (const char c : texte) {
    const bool blanc = c == ' ' || c == '\t' || c == '\r';
    if (blanc) {
      if (!r.empty() && r.back() != ' ' && r.back() != '\n') r += ' ';
    } else {
      if (c == '\n' && !r.empty() && r.back() == ' ') r.pop_back();
      r += c;
    }
  }
  if (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// The chapters of the page ("## " headings) that hold a job, with the fenced blocks of each by
// their info string: "scr" (the job), "text" (what it prints), "text files" (what it writes),
// "text in NAME" (lines of a file).
// Other blocks are examples for the reader.
inline std::vector<Chapitre> lireGuide(const std::string& chemin) {
  std::ifstream page(chemin);
  std::vector<Chapitre> chapitres(1);
  std::string ligne, bloc;
  bool dedans = false;
  while (std::getline(page, ligne)) {
    if (!dedans && ligne.rfind("## ", 0) == 0) {
      chapitres.push_back({ligne.substr(3), "", {}, {}, {}});
      continue;
    }
    if (ligne.rfind("```", 0) == 0) {
      bloc = dedans ? "" : resserrer(ligne.substr(3));
      dedans = !dedans;
      if (bloc.rfind("text in ", 0) == 0) chapitres.back().extraits.push_back({bloc.substr(8), {}});
      continue;
    }
    if (!dedans) continue;
    Chapitre& c = chapitres.back();
    if (bloc == "scr") c.script += ligne + "\n";
    if (bloc == "text" && !resserrer(ligne).empty()) c.lignesAttendues.push_back(resserrer(ligne));
    if (bloc == "text files" && !ligne.empty()) c.fichiers.push_back(ligne);
    if (bloc.rfind("text in ", 0) == 0 && !resserrer(ligne).empty()) c.extraits.back().second.push_back(resserrer(ligne));
  }
  std::vector<Chapitre> jobs;
  for (Chapitre& c : chapitres)
    if (!c.script.empty()) jobs.push_back(std::move(c));
  return jobs;
}

// The example files the guide's scripts name, and an installation folder of the test's own
// (point blocks, code library, dialog files) in the folder `dir` they run in (ZUREREV_ROOT=dir).
inline void installer(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "examples");
  fs::copy(ZR_SOURCE_DIR "/examples/guide", dir / "examples" / "guide", fs::copy_options::recursive);
  fs::copy_file(ZR_SOURCE_DIR "/examples/planche_profil.scr", dir / "examples" / "planche_profil.scr");
  fs::copy(ZR_SOURCE_DIR "/support/biblio", dir / "biblio", fs::copy_options::recursive);
  fs::copy_file(ZR_SOURCE_DIR "/support/defcodif.cod", dir / "defcodif.cod");
  for (const char* dialogue : {"chklist.dcl", "ouinon.dcl", "vrelprm.dcl"})
    fs::copy_file(fs::path(ZR_SOURCE_DIR "/support") / dialogue, dir / dialogue);
}

}  // namespace guide
