// File filer: DXF tags to and from the items the database classes file.
#include "dxf/dxffilefiler.h"

#include <cstring>
#include <limits>

#include "db/dbdatabase.h"
#include "dxf/dxfvalue.h"

namespace zr::dxf {

DxfFileFiler::DxfFileFiler(AcDbDatabase* db, TextEncoding encoding) : db_(db), encoding_(encoding) {}

DxfFileFiler::DxfFileFiler(AcDbDatabase* db, TagWriter& writer) : db_(db), writer_(&writer) {}

void DxfFileFiler::setGroup(const std::vector<Tag>& group) {
  group_ = &group;
  pos_ = 1;
  lastPos_ = 1;
  lastLine_ = group.empty() ? 0 : group[0].line;
  canPushBack_ = false;
}

size_t DxfFileFiler::currentLine() const { return lastLine_; }

bool DxfFileFiler::atEOF() { return group_ == nullptr || pos_ >= group_->size(); }

void DxfFileFiler::setError(Acad::ErrorStatus es, const std::string& message) {
  if (writer_ == nullptr && message.rfind("ligne ", 0) != 0)
    AcDbDxfFiler::setError(es, lineMessage(lastLine_, message));
  else
    AcDbDxfFiler::setError(es, message);
}

AcDbObjectId DxfFileFiler::idForHandle(uint64_t handle) {
  if (handle == 0 || db_ == nullptr) return AcDbObjectId();
  AcDbObjectId id;
  if (forwardRefs_ != nullptr && db_->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk)
    forwardRefs_->emplace(handle, lastLine_);
  if (db_->getAcDbObjectId(id, /*createIfNotFound=*/true, AcDbHandle(handle)) != Acad::eOk)
    return AcDbObjectId();
  return id;
}

void DxfFileFiler::decodeString(std::string_view text) {
  text_.clear();
  std::string unescaped;
  appendCaretDecoded(unescaped, text);
  if (encoding_ == TextEncoding::Ansi) {
    appendAnsiDecoded(text_, unescaped);
  } else if (isValidUtf8(unescaped)) {
    appendUnicodeEscapesDecoded(text_, unescaped);
  } else {
    // A file that says UTF-8 but holds other bytes: read them as Windows-1252 rather than
    // pass invalid UTF-8 on.
    appendAnsiDecoded(text_, unescaped);
  }
}

Acad::ErrorStatus DxfFileFiler::readItem(resbuf* item) {
  if (item == nullptr) return Acad::eInvalidInput;
  if (filerStatus() != Acad::eOk) return filerStatus();
  // Comments are not data.
  while (!atEOF() && (*group_)[pos_].code == 999) ++pos_;
  if (atEOF()) {
    canPushBack_ = false;
    return Acad::eEndOfFile;
  }
  lastPos_ = pos_;
  size_t next = pos_;
  Acad::ErrorStatus es = decode(item, next);
  if (es != Acad::eOk) return es;
  pos_ = next;
  canPushBack_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus DxfFileFiler::pushBackItem() {
  if (!canPushBack_) return Acad::eInvalidInput;
  pos_ = lastPos_;
  canPushBack_ = false;
  return Acad::eOk;
}

Acad::ErrorStatus DxfFileFiler::decode(resbuf* item, size_t& next) {
  const std::vector<Tag>& g = *group_;
  const Tag& tag = g[next];
  lastLine_ = tag.line;
  ++next;
  std::memset(&item->resval, 0, sizeof item->resval);
  item->restype = static_cast<short>(tag.code);
  switch (tag.kind) {
    case TagKind::String:
      decodeString(tag.text);
      item->resval.rstring = text_.data();
      return Acad::eOk;
    case TagKind::Handle: {
      const bool reference = (tag.code >= 330 && tag.code <= 369) ||
                             (tag.code >= 390 && tag.code <= 399) || tag.code == 480 ||
                             tag.code == 481;
      if (reference) {
        setId(*item, idForHandle(tag.handle));
        return Acad::eOk;
      }
      text_.clear();
      appendHandle(text_, tag.handle);
      item->resval.rstring = text_.data();
      return Acad::eOk;
    }
    case TagKind::Double: {
      if (!isPointCode(tag.code)) {
        item->resval.rreal = tag.real;
        return Acad::eOk;
      }
      item->resval.rpoint[0] = tag.real;
      const int yCode = tag.code + 10;
      if (next >= g.size() || g[next].code != yCode) {
        std::string found = next < g.size() ? std::to_string(g[next].code) : "fin de l'objet";
        if (next < g.size()) lastLine_ = g[next].line;
        setError(Acad::eBadDxfSequence, "code de groupe " + std::to_string(yCode) +
                                            " attendu après " + std::to_string(tag.code) +
                                            ", trouvé " + found);
        return Acad::eBadDxfSequence;
      }
      item->resval.rpoint[1] = g[next].real;
      ++next;
      if (next < g.size() && g[next].code == tag.code + 20) {
        item->resval.rpoint[2] = g[next].real;
        ++next;
      }
      return Acad::eOk;
    }
    case TagKind::Int16:
    case TagKind::Bool:
      item->resval.rint = static_cast<short>(tag.integer);
      return Acad::eOk;
    case TagKind::Int32:
      // Values above INT32_MAX are unsigned 32-bit values: keep their bits.
      item->resval.rlong = static_cast<int32_t>(static_cast<uint32_t>(tag.integer));
      return Acad::eOk;
    case TagKind::Int64:
      item->resval.mnInt64 = tag.integer;
      return Acad::eOk;
    case TagKind::Binary:
      bytes_.clear();
      if (!parseBinary(tag.text, bytes_)) {
        setError(Acad::eInvalidResBuf,
                 "données binaires invalides pour le code de groupe " + std::to_string(tag.code));
        return Acad::eInvalidResBuf;
      }
      if (bytes_.size() > static_cast<size_t>(std::numeric_limits<short>::max())) {
        setError(Acad::eInvalidResBuf, "bloc de données binaires trop long");
        return Acad::eInvalidResBuf;
      }
      item->resval.rbinary.clen = static_cast<short>(bytes_.size());
      item->resval.rbinary.buf = reinterpret_cast<char*>(bytes_.data());
      return Acad::eOk;
    case TagKind::Invalid:
      break;
  }
  setError(Acad::eInvalidDxfCode, "code de groupe inconnu " + std::to_string(tag.code));
  return Acad::eInvalidDxfCode;
}

Acad::ErrorStatus DxfFileFiler::writePoint2d(int code, const AcGePoint2d& p) {
  if (writer_ == nullptr) return Acad::eNotApplicable;
  if (filerStatus() != Acad::eOk) return filerStatus();
  if (!isPointCode(code)) {
    setError(Acad::eInvalidDxfCode, "code de groupe " + std::to_string(code) + " invalide pour un point");
    return Acad::eInvalidDxfCode;
  }
  writer_->point2d(code, p.x, p.y);
  return Acad::eOk;
}

Acad::ErrorStatus DxfFileFiler::writeResBuf(const resbuf& item) {
  if (writer_ == nullptr) return Acad::eNotApplicable;
  if (filerStatus() != Acad::eOk) return filerStatus();
  const int code = item.restype;
  switch (tagKindOf(code)) {
    case TagKind::String:
      writer_->string(code, item.resval.rstring != nullptr ? item.resval.rstring : "");
      return Acad::eOk;
    case TagKind::Handle: {
      const bool reference = (code >= 330 && code <= 369) || (code >= 390 && code <= 399) ||
                             code == 480 || code == 481;
      if (reference) {
        // A reference to an object that is not saved (erased, never read, or of another
        // drawing, whose handle may name anything here) would dangle in the file: it is
        // written as no reference.
        AcDbObjectId id = idOf(item);
        const bool ici = id.isValid() && !id.isErased() && (db_ == nullptr || id.database() == db_);
        uint64_t h = ici ? id.handle().value() : 0;
        writer_->handle(code, h);
        return Acad::eOk;
      }
      uint64_t h = 0;
      if (item.resval.rstring == nullptr || !parseHandle(item.resval.rstring, h)) {
        setError(Acad::eInvalidResBuf, "handle invalide pour le code de groupe " + std::to_string(code));
        return Acad::eInvalidResBuf;
      }
      writer_->handle(code, h);
      return Acad::eOk;
    }
    case TagKind::Double:
      if (isPointCode(code))
        writer_->point(code, item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
      else
        writer_->real(code, item.resval.rreal);
      return Acad::eOk;
    case TagKind::Int16:
    case TagKind::Bool:
      writer_->integer(code, item.resval.rint);
      return Acad::eOk;
    case TagKind::Int32:
      writer_->integer(code, item.resval.rlong);
      return Acad::eOk;
    case TagKind::Int64:
      writer_->integer(code, item.resval.mnInt64);
      return Acad::eOk;
    case TagKind::Binary:
      if (item.resval.rbinary.clen < 0 ||
          (item.resval.rbinary.clen > 0 && item.resval.rbinary.buf == nullptr)) {
        setError(Acad::eInvalidResBuf, "données binaires invalides");
        return Acad::eInvalidResBuf;
      }
      writer_->binary(code, reinterpret_cast<const uint8_t*>(item.resval.rbinary.buf),
                      static_cast<size_t>(item.resval.rbinary.clen));
      return Acad::eOk;
    case TagKind::Invalid:
      break;
  }
  setError(Acad::eInvalidDxfCode, "code de groupe " + std::to_string(code) + " invalide");
  return Acad::eInvalidDxfCode;
}

}  // namespace zr::dxf
