// Fuzzes the whole DXF reader: any bytes must open (maybe with things skipped) or give one
// clean error; an opened drawing must also save.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/dbdatabase.h"
#include "dxf/dxfdocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  AcDbDatabase db(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  db.setUndoRecording(false);
  std::string message;
  if (zr::dxf::readDxfText(text, &db, message) != Acad::eOk) return 0;
  std::string out;
  zr::dxf::writeDxfText(&db, out, message);
  return 0;
}
