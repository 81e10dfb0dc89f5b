// Fuzzes the readers of a region's modeller data and the checks of its body: any bytes, as the
// text form (the first byte even: lines cut at each newline, each line in pieces of 1 to 16
// bytes as drawings store them) or the binary form (the first byte odd), give a finite area of
// no sign or a reason, never a crash or a loop.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/acisregion.h"
#include "db/modelerdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  zr::db::RegionArea r;
  if (data[0] % 2 == 1) {
    r = zr::db::regionAreaFromSab(data + 1, size - 1);
  } else {
    const size_t piece = 1 + (data[0] >> 1) % 16;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    zr::db::SatTextReader reader;
    size_t line = 0;
    while (line <= text.size()) {
      size_t end = text.find('\n', line);
      if (end == std::string_view::npos) end = text.size();
      for (size_t at = line; at < end || at == line; at += piece)
        reader.piece(text.substr(at, std::min(piece, end - at)), at == line);
      line = end + 1;
    }
    const zr::db::ModelerData model = reader.finish();
    r = zr::db::regionArea(model);
  }
  if (r.ok ? !(std::isfinite(r.area) && r.area >= 0) : r.why.empty()) __builtin_trap();
  return 0;
}
