// Feeds the GSI instrument-file analysis with any text: it ends, and its words convert to finite
// values. The first 24 bytes also make one word (index, information, sign, 16 data characters)
// converted alone, whose value must be finite: it is printed as metres or grades.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Gsi/analyseGsi.h"
#include "core/console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 24) {
    motGSI mot;
    mot.indice = static_cast<signed char>(data[0] % 100);
    std::memcpy(mot.info, data + 1, 4);
    const char signe = static_cast<char>(data[5]);
    std::memcpy(mot.donnees, data + 6, 16);
    for (char& c : mot.donnees)
      if (c == '\0') c = '0';
    mot.donnees[16] = '\0';
    preparerMotGSI(mot, signe);
    if (mot.type == 2 && !std::isfinite(mot.valeur)) std::abort();
  }
  const std::string texte(reinterpret_cast<const char*>(data), size);
  CString analyse;
  suiviCalculMuet suivi;
  if (analyserTexteGsi(texte, analyse, suivi)) {
    // A converted measure is written "%.5f": never "inf" nor "nan" after its "=".
    const std::string a = analyse.GetString();
    for (const char* faux : {"= inf", "= -inf", "= nan", "= -nan", "=inf", "=-inf", "=nan", "=-nan"})
      if (a.find(faux) != std::string::npos) {
        // Text words print their data as it stands: only measure labels matter.
        const size_t p = a.find(faux);
        const size_t tab = a.rfind('\t', p);
        const std::string etiquette = a.substr(tab + 1, p - tab - 1);
        for (const char* mesure : {"ah", "av", "di", "dh", "dz", "Xpt", "Ypt", "Zpt", "Xstat", "Ystat", "Zstat", "hmire"})
          if (etiquette == mesure) std::abort();
      }
  }
  zr::Console::instance().takeOutput();
  return 0;
}
