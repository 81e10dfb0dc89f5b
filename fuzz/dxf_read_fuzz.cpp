// Fuzzes the whole DXF reader: any bytes must open (maybe with things skipped or repaired) or
// give one clean error; a drawing that opens must save, and what was saved must open again.
// Records are read both whole and filed a few tags at a time: the two must give the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/dbdatabase.h"
#include "dxf/dxfdocument.h"
#include "dxf/tagreader.h"

namespace {

// Reads `text` with records filed `batch` tags at a time; the save when it opens.
Acad::ErrorStatus readAndSave(std::string_view text, size_t batch, std::string& message, std::string& saved) {
  zr::dxf::setRecordBatchTags(batch);
  AcDbDatabase db(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  db.setUndoRecording(false);
  const Acad::ErrorStatus es = zr::dxf::readDxfText(text, &db, message);
  if (es != Acad::eOk) return es;
  std::string written;
  if (zr::dxf::writeDxfText(&db, saved, written) != Acad::eOk) __builtin_trap();  // read but not savable
  return es;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string message, saved;
  const Acad::ErrorStatus es = readAndSave(text, zr::dxf::TagReader::kWholeGroup, message, saved);
  std::string batchedMessage, batchedSaved;
  const Acad::ErrorStatus batched = readAndSave(text, 3, batchedMessage, batchedSaved);
  if (batched != es || batchedMessage != message || batchedSaved != saved) __builtin_trap();  // paths differ
  if (es != Acad::eOk) return 0;
  AcDbDatabase again(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  again.setUndoRecording(false);
  if (zr::dxf::readDxfText(saved, &again, message) != Acad::eOk) __builtin_trap();  // our own file refused
  return 0;
}
