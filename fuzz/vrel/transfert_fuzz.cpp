// Feeds the reader of the profile-to-plan transfer settings ("pltotrace.i") with any text: every
// record belongs to a section read before it, its fields are terminated, its reals are finite
// (they place attributes in the drawing) and its third real is at least 0.001; every section is
// found again by its name (a name holding a zero byte aside).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "Profil/calcul/parametresTransfert.h"

namespace {

template <size_t N>
bool termine(const char (&champ)[N]) {
  return std::memchr(champ, '\0', N) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream flux(std::string(reinterpret_cast<const char*>(data), size));
  parametresTransfert p;
  p.lire(flux);
  if (p.sections.size() != p.dessins.size()) std::abort();
  for (const enregistrementTransfert& e : p.enregistrements) {
    if (e.section < 0 || e.section >= p.nbSections()) std::abort();
    if (!termine(e.tag) || !termine(e.prefixe) || !termine(e.suffixe)) std::abort();
    if (!std::isfinite(e.dx) || !std::isfinite(e.dy) || !std::isfinite(e.troisiemeReel)) std::abort();
    if (!(e.troisiemeReel >= 0.001)) std::abort();
  }
  for (int i = 0; i < p.nbSections(); ++i) {
    // A block name never holds a zero byte: such a section is found by no name.
    if (p.sections[static_cast<size_t>(i)].find('\0') != std::string::npos) continue;
    const int trouvee = p.indexSection(p.sections[static_cast<size_t>(i)].c_str());
    if (trouvee < 0 || trouvee > i || p.sections[static_cast<size_t>(trouvee)] != p.sections[static_cast<size_t>(i)])
      std::abort();
    const int premier = p.premierEnregistrement(i);
    if (premier >= 0 && p.enregistrements[static_cast<size_t>(premier)].section != i) std::abort();
  }
  return 0;
}
