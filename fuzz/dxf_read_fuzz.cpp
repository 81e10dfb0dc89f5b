// Fuzzes the whole DXF reader: any bytes must open (maybe with things skipped or repaired) or
// give one clean error; a drawing that opens must save, and what was saved must open again.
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
  std::string saved;
  if (zr::dxf::writeDxfText(&db, saved, message) != Acad::eOk) __builtin_trap();  // read but not savable
  AcDbDatabase again(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  again.setUndoRecording(false);
  if (zr::dxf::readDxfText(saved, &again, message) != Acad::eOk) __builtin_trap();  // our own file refused
  return 0;
}
