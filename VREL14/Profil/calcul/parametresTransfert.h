// parametresTransfert: the settings file "pltotrace.i" that says how blocks placed on a drawn
// profile are carried onto the plan. Sections name a profile block and the drawing inserted for
// it on the plan; the records of a section are the attributes to make from the profile block's.
//
//   * comment
//   regard , tampon            <- section: profile blocks "regard" become the drawing "tampon"
//   "z" "z=" "m" 1.5 -2 0      <- record: tag, prefix, suffix, dx, dy, third real
//   fin                        <- end of the section
//
// Lines are trimmed of spaces and lower-cased; tokens are separated by blanks, commas,
// semicolons and tabs (quotes do not protect them).
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct enregistrementTransfert {
  int32_t section = -1;  // index of the section, from 0
  char tag[60] = {};     // at most 59 bytes
  char prefixe[20] = {};
  char suffixe[20] = {};
  double dx = 2.0;  // offset along the block's x axis
  double dy = 2.0;
  double troisiemeReel = 2.0;  // kept; a value below 0.001 becomes 1.0
};
static_assert(sizeof(enregistrementTransfert) == 128, "a transfer record is 128 bytes");

class parametresTransfert {
 public:
  // Reads the file; false when it cannot be opened (what was read before stays).
  bool lire(const char* chemin);
  // Reads the lines of a text.
  void lire(std::istream& flux);
  // The section of that name (lower-cased, trimmed of blanks, commas, semicolons and tabs); -1.
  int indexSection(const char* nom) const;
  // The index of the first record of the section; -1 when it has none.
  int premierEnregistrement(int section) const;
  int nbSections() const { return static_cast<int>(sections.size()); }

  std::vector<std::string> sections;  // profile block names
  std::vector<std::string> dessins;   // drawing names, same index
  std::vector<enregistrementTransfert> enregistrements;  // in file order
};
