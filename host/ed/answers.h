// Parsing of typed answers shared by the input functions and host commands: numbers, points
// and keywords, with the host's matching rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zr::ed {

// A number written the C way ("12", "-3.5", "1e3"), blanks around allowed. False otherwise.
bool parseNumber(std::string_view text, double& value);
// "x,y" or "x,y,z" (z = `defaultZ` when absent), "@dx,dy[,dz]" or "@" relative to `base`,
// "dist<angle" and "@dist<angle" (angle in degrees, from east, counter-clockwise).
bool parsePoint(std::string_view text, const double base[3], double defaultZ, double out[3]);

// One keyword of an acedInitGet list.
struct Keyword {
  std::string local;   // as displayed and returned
  std::string global;  // the "_" form; equals `local` when the list has none
  std::string abbrev;  // explicit abbreviation ("Name,ABBR"), empty when none
};

// Parses "Oui Non _Yes No" or "LType,LT Fin". Malformed entries are skipped.
std::vector<Keyword> parseKeywords(const char* list);

// The keyword an answer designates, or null. An answer starting with "_" matches the global
// names. A keyword written in mixed case is abbreviated by its capitals ("LType" accepts "lt",
// "lty" ...); one in a single case needs a prefix that no other keyword shares, or the whole
// word. The first keyword that matches wins.
const Keyword* matchKeyword(const std::vector<Keyword>& keywords, std::string_view answer);

// Whether a line is a dialog driver command ("dlg" then a blank, or "dlg" alone): a script line
// meant for a dialog, never a name, wherever a file name is asked for.
bool isDialogCommandLine(std::string_view line);
constexpr const char* kDialogLineNotAFile =
    "Ligne de dialogue (« dlg ... ») refusée comme nom de fichier : aucun dialogue n'est ouvert ici.";

}  // namespace zr::ed
