// Feeds the GSI instrument-file analysis with any text: it ends without a sanitizer report. Each
// run of 24 bytes of the input also makes one word (index, information, sign, 16 data characters)
// converted alone: a measurement word's value must be finite, since it is printed as metres or
// grades.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Gsi/calcul/analyseGsi.h"
#include "core/console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (size_t p = 0; p + 24 <= size; p += 24) {
    motGSI mot;
    mot.indice = static_cast<signed char>(data[p] % 100);
    std::memcpy(mot.info, data + p + 1, 4);
    const char signe = static_cast<char>(data[p + 5]);
    std::memcpy(mot.donnees, data + p + 6, 16);
    for (char& c : mot.donnees)
      if (c == '\0') c = '0';
    mot.donnees[16] = '\0';
    preparerMotGSI(mot, signe);
    if (mot.type == 2 && !std::isfinite(mot.valeur)) std::abort();
  }
  const std::string texte(reinterpret_cast<const char*>(data), size);
  CString analyse;
  suiviCalculMuet suivi;
  analyserTexteGsi(texte, analyse, suivi);
  zr::Console::instance().takeOutput();
  return 0;
}
