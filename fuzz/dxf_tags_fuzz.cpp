// Fuzzes the DXF tag reader: any bytes must give tags or one clean error, never a crash or a loop.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dxf/dxfvalue.h"
#include "dxf/tagreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  zr::dxf::TagReader reader(text);
  std::vector<zr::dxf::Tag> group;
  std::vector<uint8_t> bytes;
  std::string decoded;
  size_t groups = 0;
  while (reader.readGroup(group)) {
    ++groups;
    for (const zr::dxf::Tag& tag : group) {
      bytes.clear();
      decoded.clear();
      if (tag.kind == zr::dxf::TagKind::Binary) zr::dxf::parseBinary(tag.text, bytes);
      if (tag.kind == zr::dxf::TagKind::String) {
        zr::dxf::appendCaretDecoded(decoded, tag.text);
        zr::dxf::appendAnsiDecoded(decoded, tag.text);
        zr::dxf::isValidUtf8(decoded);
      }
    }
    // Every group consumes at least two lines, so the loop ends.
    if (groups > size) __builtin_trap();
  }
  return 0;
}
