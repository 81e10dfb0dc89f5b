// The abstract filer every database class files its fields through: the DXF file filer (host/dxf),
// the result-buffer filer behind the entity-list functions, and the undo log's snapshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/resbuf.h"
#include "db/dbid.h"
#include "db/errorstatus.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcDbDatabase;
namespace zr::db {
class UnreadGroups;
}

// An item is a resbuf whose restype is the group code, holding its value the way
// acutRbValueKind(code) says:
// - points (10-18, 110-112, 210, 1010-1013 ...) in rpoint, as one item (the file filer joins
//   10/20/30);
// - strings in rstring, handles (5, 105, 1005) as hex text, binary chunks in rbinary: these stay
//   owned by the filer and are valid until the next readItem/pushBackItem;
// - object references (330-369, 390-399, 480-481) in rlname as an entity name {key, serial};
//   idOf() turns it into an AcDbObjectId. The file filer maps handles to ids (creating ids for
//   objects not read yet), the result-buffer filer passes entity names.
class AcDbDxfFiler {
 public:
  enum FilerType { kFileFiler = 0, kResBufFiler = 1, kUndoFiler = 2, kCopyFiler = 3 };

  virtual ~AcDbDxfFiler() = default;
  virtual FilerType filerType() const = 0;
  // The database object references resolve in (never null for a working filer).
  virtual AcDbDatabase* database() const = 0;
  // True when classes write every field, defaults included (entity lists, snapshots); the file
  // filer leaves out optional groups at their default.
  virtual bool includesDefaultValues() const { return filerType() != kFileFiler; }

  // Reading. readItem gives the next item: eOk, eEndOfFile at the end of the object's data,
  // or an error (then errorMessage() says what). pushBackItem makes the next readItem return
  // the last item again (one level).
  virtual Acad::ErrorStatus readItem(resbuf* item) = 0;
  virtual Acad::ErrorStatus pushBackItem() = 0;
  virtual bool atEOF() = 0;
  // Reads one item; true when it is (100, name), or a marker the filer reads as that one
  // (zrTakesMarkerAs). Otherwise pushes it back and returns false.
  bool atSubclassData(const char* name);
  // Whether the subclass marker just read, `read`, stands for the one the class asks, `meant`
  // (a file's misspelling of it); a filer that says true places what follows under `meant`.
  virtual bool zrTakesMarkerAs(const char* read, const char* meant) {
    (void)read;
    (void)meant;
    return false;
  }

  // Writing: every write goes through writeResBuf; the helpers build the item.
  virtual Acad::ErrorStatus writeResBuf(const resbuf& item) = 0;
  Acad::ErrorStatus writeItem(const resbuf& item) { return writeResBuf(item); }
  Acad::ErrorStatus writeString(int code, const char* text);
  Acad::ErrorStatus writeString(int code, const std::string& text) { return writeString(code, text.c_str()); }
  Acad::ErrorStatus writeInt8(int code, int8_t v) { return writeInt16(code, v); }
  Acad::ErrorStatus writeUInt8(int code, uint8_t v) { return writeInt16(code, v); }
  Acad::ErrorStatus writeBool(int code, bool v) { return writeInt16(code, v ? 1 : 0); }
  // A 16-bit group: a value outside -32768 .. 32767 is refused (eOutOfRange, the filer's error
  // set), never cut down to 16 bits. Unsigned 16-bit flags keep their bits.
  Acad::ErrorStatus writeInt16(int code, int v);
  Acad::ErrorStatus writeUInt16(int code, uint16_t v) { return writeInt16(code, int16_t(v)); }
  Acad::ErrorStatus writeInt32(int code, int32_t v);
  Acad::ErrorStatus writeUInt32(int code, uint32_t v) { return writeInt32(code, int32_t(v)); }
  Acad::ErrorStatus writeInt64(int code, int64_t v);
  Acad::ErrorStatus writeDouble(int code, double v);
  // Virtual: a file writes a 2D point as two groups (10, 20) with no 30.
  virtual Acad::ErrorStatus writePoint2d(int code, const AcGePoint2d& p);
  Acad::ErrorStatus writePoint3d(int code, const AcGePoint3d& p);
  Acad::ErrorStatus writeVector3d(int code, const AcGeVector3d& v);
  // Virtual: a file writes the handle itself, with no item in between.
  virtual Acad::ErrorStatus writeObjectId(int code, const AcDbObjectId& id);
  virtual Acad::ErrorStatus writeHandle(int code, const AcDbHandle& h);
  // One binary chunk (310 ...); at most 127 bytes per chunk in a file.
  Acad::ErrorStatus writeBinaryChunk(int code, const void* data, int length);
  // Writes parts 0 .. count-1 of an object's groups in order, each by `part` through the filer
  // it is handed: this one, or (a file filer writing a record of millions of groups) one of a
  // thread's own formatting into memory. eOk, or the failure of the first part that failed.
  using PartWriter = std::function<Acad::ErrorStatus(size_t part, AcDbDxfFiler* filer)>;
  virtual Acad::ErrorStatus zrWriteParts(size_t count, const PartWriter& part);
  // (100, name)
  Acad::ErrorStatus writeSubclass(const char* name) { return writeString(100, name); }

  // The id an object-reference item names (null when it names nothing).
  static AcDbObjectId idOf(const resbuf& item);
  // Fills an item's rlname with an id's entity name.
  static void setId(resbuf& item, const AcDbObjectId& id);

  // Kept groups (see db/dbkept.h); the file filer keeps them, the other filers do nothing.
  // True when the last point item read had two coordinates only (10 and 20, no 30).
  virtual bool zrLastPointIsFlat() const { return false; }
  // Reading: keeps an item the reading class does not read, at its place in the object.
  virtual void zrKeepUnread(const resbuf& item) { (void)item; }
  // The groups kept while the current object was read, handed to the caller (null: none).
  virtual zr::db::UnreadGroups* zrTakeUnread() { return nullptr; }
  // Writing: the kept groups of the object whose fields follow, each put back at its place
  // as the fields are written; zrEndFields puts back those still pending.
  virtual void zrBeginFields(const zr::db::UnreadGroups* groups) { (void)groups; }
  virtual void zrEndFields() {}

  // The first error met, with where it happened (the file filer prefixes "ligne N : ").
  virtual void setError(Acad::ErrorStatus es, const std::string& message);
  Acad::ErrorStatus filerStatus() const { return status_; }
  const std::string& errorMessage() const { return message_; }

 private:
  Acad::ErrorStatus status_ = Acad::eOk;
  std::string message_;
};
