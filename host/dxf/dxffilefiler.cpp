// File filer: DXF tags to and from the items the database classes file.
#include "db/dbkeptinternal.h"
#include "dxf/dxffilefiler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "dxf/dxfvalue.h"
#include "dxf/orderedruns.h"

namespace zr::dxf {
namespace {

// Subclass marker names told apart when keeping groups in place.
constexpr size_t kMaxMarkerNames = 256;

// Codes whose handles refer to other objects (and become ids in items).
bool isReferenceCode(int code) {
  return (code >= 330 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481;
}

// Whether `read` is `meant` misspelt: the same letters but for case and at most two letters
// added, removed, replaced or swapped ("AcDbEntitty", "AcDbCirle", "AcDbSymbolTabelRecord").
bool isMisspelling(std::string_view read, std::string_view meant) {
  constexpr size_t kMaxEdits = 2;
  if (meant.size() < 6 || read == meant) return false;
  if (read.size() + kMaxEdits < meant.size() || meant.size() + kMaxEdits < read.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  // Edit distance with adjacent swaps (optimal string alignment), three rows.
  std::vector<size_t> before(meant.size() + 1), previous(meant.size() + 1), current(meant.size() + 1);
  for (size_t j = 0; j <= meant.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= read.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= meant.size(); ++j) {
      const bool same = lower(read[i - 1]) == lower(meant[j - 1]);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && lower(read[i - 1]) == lower(meant[j - 2]) && lower(read[i - 2]) == lower(meant[j - 1]))
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    before.swap(previous);
    previous.swap(current);
  }
  return previous[meant.size()] <= kMaxEdits;
}

// True when the head of the group (handle, application groups, owner) holds a handle.
bool headHasHandle(const std::vector<Tag>& group) {
  bool inApplicationGroup = false;
  for (size_t i = 1; i < group.size(); ++i) {
    const int code = group[i].code;
    if (code == 102) {
      inApplicationGroup = !group[i].text.empty() && group[i].text[0] == '{';
      continue;
    }
    if (inApplicationGroup) continue;
    if (code == 5 || code == 105) return true;
    if (code != 330 && code != 360) return false;
  }
  return false;
}

}  // namespace

DxfFileFiler::DxfFileFiler(AcDbDatabase* db, TextDecoder& decoder, bool binary)
    : db_(db), decoder_(&decoder), binary_(binary) {}

DxfFileFiler::DxfFileFiler(AcDbDatabase* db, TagWriter& writer) : db_(db), writer_(&writer) {}

void DxfFileFiler::setGroup(const std::vector<Tag>& group) {
  group_ = &group;
  window_ = nullptr;
  feed_ = nullptr;
  pos_ = 1;
  lastPos_ = 1;
  lastLine_ = group.empty() ? 0 : group[0].line;
  canPushBack_ = false;
  place_ = placeBefore_ = Place{};
  // Every object is written with its handle first: the groups kept from a head that had none
  // (some writers leave it out) are placed as if it had been there, and come back where they were.
  if (!headHasHandle(group)) place_.position = placeBefore_.position = 1;
  // Marker names stay known from one object to the next; only their counts start again.
  for (int m : countedMarkers_) markerCounts_[size_t(m)] = 0;
  countedMarkers_.clear();
  lastFlat_ = false;
  inEmbedded_ = false;
  unread_.reset();
  droppedDamaged_ = metDamaged_ = false;
  completedPoints_.clear();
  markersReadAs_.clear();
}

void DxfFileFiler::setGroup(std::vector<Tag>& group, TagFeed& feed) {
  setGroup(group);
  window_ = &group;
  feed_ = &feed;
}

void DxfFileFiler::fetch(size_t n) {
  if (feed_ == nullptr) return;
  std::vector<Tag>& g = *window_;
  while (g.size() - pos_ < n) {
    // The tags before the last item read are done with (pushBackItem goes back one item).
    if (lastPos_ > 1) {
      const size_t drop = lastPos_ - 1;
      g.erase(g.begin() + 1, g.begin() + static_cast<std::ptrdiff_t>(lastPos_));
      pos_ -= drop;
      lastPos_ = 1;
    }
    if (!feed_->more(g)) {
      feed_ = nullptr;
      return;
    }
  }
}

size_t DxfFileFiler::currentLine() const { return lastLine_; }

bool DxfFileFiler::atEOF() {
  fetch(1);
  return group_ == nullptr || pos_ >= group_->size();
}

void DxfFileFiler::setError(Acad::ErrorStatus es, const std::string& message) {
  if (writer_ == nullptr && message.rfind("ligne ", 0) != 0 && message.rfind("octet ", 0) != 0)
    AcDbDxfFiler::setError(es, placeMessage(binary_, lastLine_, message));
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
  if (decoder_ != nullptr) decoder_->decode(text, text_);
  else text_.assign(text);
}

Acad::ErrorStatus DxfFileFiler::readItem(resbuf* item) {
  if (item == nullptr) return Acad::eInvalidInput;
  if (filerStatus() != Acad::eOk) return filerStatus();
  for (;;) {
    // Comments are not data.
    while (!atEOF() && (*group_)[pos_].code == 999) ++pos_;
    if (atEOF()) {
      canPushBack_ = false;
      return Acad::eEndOfFile;
    }
    lastPos_ = pos_;
    fetch(3);  // a point's three coordinates
    size_t bad = 0;
    const size_t tags = damagedValue(pos_, bad);
    if (tags == 0) break;
    const Tag& tag = (*group_)[bad];
    lastLine_ = binary_ ? tag.line : tag.line + 1;  // the line of the value, as the tag reader says
    metDamaged_ = true;
    if (!keepUndecodable_) {
      setError(Acad::eInvalidInput, damagedValueText(tag));
      return filerStatus();
    }
    droppedDamaged_ = true;
    pos_ += tags;
  }
  size_t next = pos_;
  Acad::ErrorStatus es = decode(item, next);
  if (es != Acad::eOk) return es;
  pos_ = next;
  canPushBack_ = true;
  placeBefore_ = place_;
  countedMarker_ = -1;
  if (item->restype == 100 && item->resval.rstring != nullptr) {
    // Marker names are plain ASCII: the tag's own text serves (no decoding, no length count).
    countMarker((*group_)[lastPos_].text);
    inEmbedded_ = false;
  } else {
    ++place_.position;
  }
  return Acad::eOk;
}

void DxfFileFiler::countMarker(std::string_view name) {
  size_t m = 0;
  while (m < markers_.size() && markers_[m] != name) ++m;
  if (m == markers_.size()) {
    // Past a few hundred names (only a hostile file has them) the last one stands for all
    // new ones: their groups are still kept, at the end of their object.
    if (markers_.size() >= kMaxMarkerNames) {
      m = markers_.size() - 1;
    } else {
      markers_.emplace_back(name);
      markerCounts_.push_back(0);
    }
  }
  if (markerCounts_[m] == 0) countedMarkers_.push_back(int(m));
  place_ = Place{int(m), ++markerCounts_[m], 0};
  countedMarker_ = int(m);
}

bool DxfFileFiler::zrTakesMarkerAs(const char* read, const char* meant) {
  if (group_ == nullptr || writer_ != nullptr || countedMarker_ < 0) return false;
  // A marker that names a class of its own is one, not a misspelling.
  if (!isMisspelling(read, meant) || AcRxClass::findByName(read) != nullptr) return false;
  // The marker the class asks comes further on: the one read is another part.
  for (size_t i = pos_; i < group_->size() && (*group_)[i].code != 1001; ++i)
    if ((*group_)[i].code == 100 && (*group_)[i].text == meant) return false;
  // What follows is placed under the marker meant, written back with it.
  --markerCounts_[size_t(countedMarker_)];
  countMarker(meant);
  markersReadAs_.emplace_back(read, meant);
  return true;
}

Acad::ErrorStatus DxfFileFiler::pushBackItem() {
  if (!canPushBack_) return Acad::eInvalidInput;
  pos_ = lastPos_;
  canPushBack_ = false;
  place_ = placeBefore_;
  // A marker given back is counted again when it is read again.
  if (countedMarker_ >= 0) --markerCounts_[size_t(countedMarker_)];
  countedMarker_ = -1;
  return Acad::eOk;
}

void DxfFileFiler::zrKeepUnread(const resbuf& item) {
  if (writer_ != nullptr) return;
  // The item was counted as taken when it was read.
  if (item.restype != 100 && place_.position > 0) --place_.position;
  if (!unread_) unread_ = std::make_unique<zr::db::UnreadGroups>();
  const std::string_view marker = place_.marker >= 0 ? std::string_view(markers_[size_t(place_.marker)]) : "";
  // An embedded object (multiline text's columns) is what its subclass ends with: groups the
  // class writes that the file lacked go before it, and its own groups stay behind its 101.
  if (item.restype == 101) inEmbedded_ = true;
  const int position = item.restype == 100 ? -1 : inEmbedded_ ? zr::db::UnreadGroups::kAfterFields : place_.position;
  if (!unread_->add(marker, place_.occurrence, position, item, lastFlat_))
    setError(Acad::eOutOfMemory, "mémoire insuffisante");
}

zr::db::UnreadGroups* DxfFileFiler::zrTakeUnread() {
  if (!unread_ || unread_->empty()) return nullptr;
  return unread_.release();
}

void DxfFileFiler::zrBeginFields(const zr::db::UnreadGroups* groups) {
  pending_ = groups != nullptr && !groups->empty() ? groups : nullptr;
  if (pending_ == nullptr) return;
  done_.assign(pending_->groups().size(), false);
  firstPending_ = 0;
  writtenMarker_.clear();
  writtenCounts_.clear();
  written_ = Place{};
}

void DxfFileFiler::putBack(bool wholeSection) {
  const auto& groups = pending_->groups();
  while (firstPending_ < groups.size() && done_[firstPending_]) ++firstPending_;
  for (size_t i = firstPending_; i < groups.size(); ++i) {
    if (done_[i]) continue;
    const zr::db::UnreadGroups::Group& g = groups[i];
    if (g.occurrence != written_.occurrence || g.marker != writtenMarker_) continue;
    if (!wholeSection && g.position > written_.position) continue;
    injecting_ = true;
    zr::db::writeKeptItem(this, *g.item);
    injecting_ = false;
    done_[i] = true;
  }
}

void DxfFileFiler::beforeItem(int code, const char* marker) {
  if (pending_ == nullptr || injecting_) return;
  if (code != 100) {
    putBack(/*wholeSection=*/false);
    return;
  }
  putBack(/*wholeSection=*/true);
  writtenMarker_ = marker != nullptr ? marker : "";
  int occurrence = 1;
  auto it = writtenCounts_.begin();
  while (it != writtenCounts_.end() && it->first != writtenMarker_) ++it;
  if (it == writtenCounts_.end()) writtenCounts_.emplace_back(writtenMarker_, 1);
  else occurrence = ++it->second;
  written_ = Place{0, occurrence, 0};
}

void DxfFileFiler::zrEndFields() {
  if (pending_ == nullptr) return;
  putBack(/*wholeSection=*/true);
  const auto& groups = pending_->groups();
  injecting_ = true;
  for (size_t i = firstPending_; i < groups.size(); ++i)
    if (!done_[i]) zr::db::writeKeptItem(this, *groups[i].item);
  injecting_ = false;
  pending_ = nullptr;
}

bool DxfFileFiler::referenceFits(int code, const AcDbObjectId& id) const {
  // The references whose kind the format fixes: a dictionary's entries (objects), a block
  // record's layout, a layout's block record. Most references go unchecked (no marker yet, or
  // another): the sizes differ.
  if (writingMarker_.size() < 10) return true;
  const AcDbStub* s = id.stub();
  const AcDbObject* obj = s->lazy ? nullptr : s->object;
  if (writingMarker_ == "AcDbDictionary" && (code == 350 || code == 360))
    return !s->lazy && AcDbEntity::cast(obj) == nullptr;
  if (writingMarker_ == "AcDbBlockTableRecord" && code == 340) {
    const auto* kept = ZrKeptObject::cast(obj);
    return kept != nullptr && std::strcmp(kept->dxfTypeName(), "LAYOUT") == 0;
  }
  if (writingMarker_ == "AcDbLayout" && code == 330) return AcDbBlockTableRecord::cast(obj) != nullptr;
  return true;
}

bool DxfFileFiler::inRecordData() const {
  // The marker of the item being read is the one of the item read before it.
  return group_ != nullptr && !group_->empty() && (*group_)[0].text == "XRECORD" && place_.marker >= 0 &&
         markers_[size_t(place_.marker)] == "AcDbXrecord";
}

size_t DxfFileFiler::damagedValue(size_t at, size_t& bad) const {
  const std::vector<Tag>& g = *group_;
  const Tag& first = g[at];
  if (first.kind != TagKind::Double) {
    bad = at;
    return first.damaged ? 1 : 0;
  }
  size_t tags = 1;
  if (isPointCode(first.code)) {
    // The same tags decode() takes for the point: x, y when it follows, z when it follows y.
    if (at + 1 < g.size() && g[at + 1].code == first.code + 10) {
      tags = 2;
      if (at + 2 < g.size() && g[at + 2].code == first.code + 20) tags = 3;
    }
  }
  for (size_t i = at; i < at + tags; ++i) {
    if (g[i].damaged) {
      bad = i;
      return tags;
    }
  }
  return 0;
}

Acad::ErrorStatus DxfFileFiler::decode(resbuf* item, size_t& next) {
  const std::vector<Tag>& g = *group_;
  const Tag& tag = g[next];
  lastLine_ = tag.line;
  ++next;
  std::memset(&item->resval, 0, sizeof item->resval);
  item->restype = static_cast<short>(tag.code);
  lastFlat_ = false;
  switch (tag.kind) {
    case TagKind::String:
      if (tagKindOf(tag.code) == TagKind::Handle && isReferenceCode(tag.code)) {
        // A reference that is no handle (a name where a handle belongs) names nothing.
        setId(*item, AcDbObjectId());
        return Acad::eOk;
      }
      decodeString(tag.text);
      item->resval.rstring = text_.data();
      return Acad::eOk;
    case TagKind::Handle: {
      if (isReferenceCode(tag.code)) {
        setId(*item, tag.objectKey ? (db_ != nullptr ? db_->idFromKey(int64_t(tag.handle)) : AcDbObjectId())
                                   : idForHandle(tag.handle));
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
      if ((next >= g.size() || g[next].code != yCode) && (inRecordData() || tag.code >= 1010)) {
        // Another application's data (a record's, extended data): an x its y does not follow
        // is the point the host's getters give, its y 0, and written so, as every reader wants
        // a point (completedPoints() says it); a point of two coordinates, as read.
        lastFlat_ = true;
        completedPoints_.push_back(tag.code);
        return Acad::eOk;
      }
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
      } else {
        lastFlat_ = true;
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
      if (tag.rawBytes) {
        bytes_.assign(tag.text.begin(), tag.text.end());
      } else if (!parseBinary(tag.text, bytes_)) {
        if (!keepUndecodable_) {
          setError(Acad::eInvalidResBuf,
                   "données binaires invalides pour le code de groupe " + std::to_string(tag.code));
          return Acad::eInvalidResBuf;
        }
        bytes_.assign(tag.text.begin(), tag.text.end());
        keptUndecodable_ = true;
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
  beforeItem(code, nullptr);
  writer_->point2d(code, p.x, p.y);
  afterItem(code);
  return Acad::eOk;
}

Acad::ErrorStatus DxfFileFiler::writeResBuf(const resbuf& item) {
  if (writer_ == nullptr) return Acad::eNotApplicable;
  if (filerStatus() != Acad::eOk) return filerStatus();
  const int code = item.restype;
  if (code == 0) writingMarker_.clear();
  else if (code == 100) writingMarker_ = item.resval.rstring != nullptr ? item.resval.rstring : "";
  beforeItem(code, code == 100 ? item.resval.rstring : nullptr);
  Acad::ErrorStatus es = writeValue(item);
  afterItem(code);
  return es == Acad::eOk ? writeStatus() : es;
}

Acad::ErrorStatus DxfFileFiler::writeFailed() {
  setError(Acad::eFileAccessErr, "écriture du fichier impossible");
  return Acad::eFileAccessErr;
}

Acad::ErrorStatus DxfFileFiler::writeObjectId(int code, const AcDbObjectId& id) {
  if (writer_ == nullptr || tagKindOf(code) != TagKind::Handle || !isReferenceCode(code))
    return AcDbDxfFiler::writeObjectId(code, id);
  if (filerStatus() != Acad::eOk) return filerStatus();
  beforeItem(code, nullptr);
  // As writeValue does: a reference to an object that is not saved is written as none.
  const bool saved = id.isValid() && !id.isErased() && (db_ == nullptr || id.database() == db_) && referenceFits(code, id);
  writer_->handle(code, saved ? id.handle().value() : 0);
  afterItem(code);
  return writeStatus();
}

Acad::ErrorStatus DxfFileFiler::writeHandle(int code, const AcDbHandle& h) {
  if (writer_ == nullptr || tagKindOf(code) != TagKind::Handle || isReferenceCode(code))
    return AcDbDxfFiler::writeHandle(code, h);
  if (filerStatus() != Acad::eOk) return filerStatus();
  beforeItem(code, nullptr);
  writer_->handle(code, h.value());
  afterItem(code);
  return writeStatus();
}

Acad::ErrorStatus DxfFileFiler::zrWriteParts(size_t count, const PartWriter& part) {
  if (writer_ == nullptr || pending_ != nullptr || injecting_ || count < 2) return AcDbDxfFiler::zrWriteParts(count, part);
  if (filerStatus() != Acad::eOk) return filerStatus();
  std::vector<Acad::ErrorStatus> failures(count, Acad::eOk);  // each written by one thread
  Acad::ErrorStatus directFailure = Acad::eOk;
  OrderedRuns runs;
  runs.count = count;
  runs.format = [&](size_t r, TagWriter& tags, std::string& error) {
    DxfFileFiler filer(db_, tags);
    Acad::ErrorStatus es = part(r, &filer);
    if (es == Acad::eOk) es = filer.filerStatus();
    if (es == Acad::eOk) return true;
    // Memory refused to the part's tags: said as such, not as a failed file write.
    if (tags.failed()) return false;
    failures[r] = es;
    error = filer.errorMessage().empty() ? acadErrorStatusText(es) : filer.errorMessage();
    return false;
  };
  runs.direct = [&](size_t r) {
    Acad::ErrorStatus es = part(r, this);
    if (es == Acad::eOk) es = filerStatus();
    directFailure = es;
    return es == Acad::eOk;
  };
  runs.put = [&](std::string_view bytes, bool allFinite) {
    writer_->raw(bytes, allFinite);
    return writeStatus() == Acad::eOk;
  };
  runs.failed = [&](size_t r, const std::string& error) {
    setError(failures[r] != Acad::eOk ? failures[r] : Acad::eOutOfMemory, error);
    return false;
  };
  if (formatInOrder(runs)) return Acad::eOk;
  if (filerStatus() != Acad::eOk) return filerStatus();
  return directFailure != Acad::eOk ? directFailure : Acad::eFileAccessErr;
}

Acad::ErrorStatus DxfFileFiler::writeValue(const resbuf& item) {
  const int code = item.restype;
  switch (tagKindOf(code)) {
    case TagKind::String:
      writer_->string(code, item.resval.rstring != nullptr ? item.resval.rstring : "");
      return Acad::eOk;
    case TagKind::Handle: {
      if (isReferenceCode(code)) {
        // A reference to an object that is not saved (erased, never read, or of another
        // drawing) would dangle in the file: it is written as no reference.
        AcDbObjectId id = idOf(item);
        const bool saved =
            id.isValid() && !id.isErased() && (db_ == nullptr || id.database() == db_) && referenceFits(code, id);
        writer_->handle(code, saved ? id.handle().value() : 0);
        return Acad::eOk;
      }
      uint64_t h = 0;
      const char* text = item.resval.rstring != nullptr ? item.resval.rstring : "";
      if (!parseHandle(text, h)) {
        // Data kept from a file where this code holds a name (a dimension style's block in
        // older files): written as it was read.
        writer_->string(code, text);
        return Acad::eOk;
      }
      writer_->handle(code, h);
      return Acad::eOk;
    }
    case TagKind::Double: {
      if (!isPointCode(code)) {
        writer_->real(code, item.resval.rreal);
        return Acad::eOk;
      }
      // A kept point read with fewer coordinates carries NaN for those it lacked (no other
      // number of the drawing is NaN): written with the ones it had.
      const double* p = item.resval.rpoint;
      if (std::isnan(p[2]) && std::isnan(p[1])) writer_->real(code, p[0]);
      else if (std::isnan(p[2])) writer_->point2d(code, p[0], p[1]);
      else writer_->point(code, p[0], p[1], p[2]);
      return Acad::eOk;
    }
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
