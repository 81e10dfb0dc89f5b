// The file filer: the bridge between the database classes' filing (AcDbDxfFiler items) and
// DXF tags. Reading hands out the tags of one object (read beforehand as a group); writing
// turns items into tags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/dbkept.h"
#include "db/dbkeptinternal.h"
#include "db/dxffiler.h"
#include "dxf/tagreader.h"
#include "dxf/tagwriter.h"
#include "dxf/textdecoder.h"

namespace zr::dxf {


// The rest of a group too large to hold at once (a record of millions of groups), handed over
// a batch at a time.
class TagFeed {
 public:
  virtual ~TagFeed() = default;
  // Appends the next tags of the group to `tags`; false when none are left.
  virtual bool more(std::vector<Tag>& tags) = 0;
};

class DxfFileFiler : public AcDbDxfFiler {
 public:
  // A reading filer: object references resolve in `db`, creating ids for handles not read yet;
  // string values are decoded by `decoder`, which must outlive the filer. Places in messages
  // are lines, or byte offsets for a binary file.
  DxfFileFiler(AcDbDatabase* db, TextDecoder& decoder, bool binary = false);
  // A writing filer appending tags to `writer`; an item written after the writer's sink
  // refused bytes fails the filer.
  DxfFileFiler(AcDbDatabase* db, TagWriter& writer);

  // The tags of the object to read: group[0] is its group 0 (not handed out), reading starts
  // at group[1]. The vector must stay alive while the object is read.
  void setGroup(const std::vector<Tag>& group);
  // The same for a group of which `group` holds the first tags only: the filer drops the tags
  // it is done with and appends the next ones from `feed` as it reads.
  void setGroup(std::vector<Tag>& group, TagFeed& feed);
  // Where to note, for each handle referred to before its object was read, the line of the
  // first reference (so that references that never find their object can be reported).
  void setForwardReferences(std::unordered_map<uint64_t, size_t>* lines) { forwardRefs_ = lines; }
  // The line of the tag read last (or of the group 0 before any read).
  size_t currentLine() const;
  // Binary data that is not hexadecimal (a damaged chunk) is read as the bytes of its text
  // instead of failing the object: an object kept as read then loses none of its data.
  // `keptUndecodable()` tells whether it happened.
  // The same setting leaves out a number no double holds (a damaged tag): without it such a
  // number fails the object. `droppedDamaged()` tells that one was left out, `metDamaged()`
  // that one was met (left out or failing the object).
  void setKeepUndecodableBinary(bool keep) { keepUndecodable_ = keep; }
  bool keptUndecodable() const { return keptUndecodable_; }
  bool droppedDamaged() const { return droppedDamaged_; }
  bool metDamaged() const { return metDamaged_; }
  // The codes of the points of the object's record data or extended data read with their x
  // alone, their y made 0 (no reader takes an x without its y), in the order read.
  const std::vector<int>& completedPoints() const { return completedPoints_; }
  // The subclass markers of the object read as another its class asked (misspelt), each with
  // the one it was read as.
  const std::vector<std::pair<std::string, std::string>>& markersReadAs() const { return markersReadAs_; }

  FilerType filerType() const override { return kFileFiler; }
  AcDbDatabase* database() const override { return db_; }
  Acad::ErrorStatus readItem(resbuf* item) override;
  Acad::ErrorStatus pushBackItem() override;
  bool atEOF() override;
  Acad::ErrorStatus writeResBuf(const resbuf& item) override;
  // A 2D point is written as code and code+10 only.
  Acad::ErrorStatus writePoint2d(int code, const AcGePoint2d& p) override;
  // Handles and references written as they are: the same tags as through an item.
  Acad::ErrorStatus writeObjectId(int code, const AcDbObjectId& id) override;
  Acad::ErrorStatus writeHandle(int code, const AcDbHandle& h) override;
  // Parts formatted by several threads when no kept group is to be put back among them.
  Acad::ErrorStatus zrWriteParts(size_t count, const PartWriter& part) override;
  // Messages of a reading filer get "ligne N : " in front.
  void setError(Acad::ErrorStatus es, const std::string& message) override;
  // A marker of a reading is taken for the one the class asks when it is that name misspelt (at
  // most two letters amiss, case aside), names no class, and the one asked does not follow.
  bool zrTakesMarkerAs(const char* read, const char* meant) override;

  // Kept groups: the places of what classes do not read, and putting them back on writing.
  bool zrLastPointIsFlat() const override { return lastFlat_; }
  void zrKeepUnread(const resbuf& item) override;
  zr::db::UnreadGroups* zrTakeUnread() override;
  void zrBeginFields(const zr::db::UnreadGroups* groups) override;
  void zrEndFields() override;

 private:
  // Where an item stands in its object: after which subclass marker (index in markers_, -1
  // before the first), its occurrence, and how many items the class took before it there.
  struct Place {
    int marker = -1;
    int occurrence = 0;
    int position = 0;
  };

  // Counts a subclass marker read: the place of the items that follow it.
  void countMarker(std::string_view name);
  // With a feed: takes tags from it until `n` are held from pos_ on, or it has no more.
  void fetch(size_t n);
  Acad::ErrorStatus decode(resbuf* item, size_t& next);
  // True while the items read are an xrecord's data (after its marker): their groups are kept
  // as read, whatever their pairing.
  bool inRecordData() const;
  // Writing: whether a saved object `id` is of the kind a reference of `code` expects where it
  // stands (a dictionary's entry names no entity ...); one that is not is written as none.
  bool referenceFits(int code, const AcDbObjectId& id) const;
  // The number of tags of the value at `at` (a point's coordinates together) when one of them
  // is damaged, which `bad` then receives; 0 when the value is sound.
  size_t damagedValue(size_t at, size_t& bad) const;
  Acad::ErrorStatus writeValue(const resbuf& item);
  // After an item is written: fails the filer once the writer's sink refused bytes.
  Acad::ErrorStatus writeStatus() { return writer_->failed() ? writeFailed() : Acad::eOk; }
  Acad::ErrorStatus writeFailed();
  void decodeString(std::string_view text);
  AcDbObjectId idForHandle(uint64_t handle);
  // Writing: puts back the kept groups due before an item of code `code` (a marker named
  // `marker` when 100); afterItem counts it.
  void beforeItem(int code, const char* marker);
  void afterItem(int code) {
    if (pending_ != nullptr && !injecting_ && code != 100) ++written_.position;
  }
  void putBack(bool wholeSection);

  AcDbDatabase* db_;
  TextDecoder* decoder_ = nullptr;  // a reading filer's
  TagWriter* writer_ = nullptr;
  const std::vector<Tag>* group_ = nullptr;
  std::vector<Tag>* window_ = nullptr;  // the same group when a feed gives the rest
  TagFeed* feed_ = nullptr;
  size_t pos_ = 0;       // next tag to hand out
  size_t lastPos_ = 0;   // where the last item began (for pushBackItem)
  size_t lastLine_ = 0;
  bool canPushBack_ = false;
  std::string text_;              // the last string item's value
  std::vector<uint8_t> bytes_;    // the last binary item's value
  std::unordered_map<uint64_t, size_t>* forwardRefs_ = nullptr;
  bool binary_ = false;
  bool keepUndecodable_ = false;
  bool keptUndecodable_ = false;
  bool droppedDamaged_ = false;
  bool metDamaged_ = false;
  std::vector<int> completedPoints_;
  std::vector<std::pair<std::string, std::string>> markersReadAs_;

  // Reading places.
  Place place_, placeBefore_;
  std::vector<std::string> markers_;
  std::vector<int> markerCounts_;  // per name, in the current object
  std::vector<int> countedMarkers_;  // the names counted in the current object
  int countedMarker_ = -1;  // the marker the last item read counted, if it was one
  bool inEmbedded_ = false;  // an embedded object (101) was kept in the current subclass
  bool lastFlat_ = false;
  std::unique_ptr<zr::db::UnreadGroups> unread_;

  // Writing places.
  std::string writingMarker_;  // the subclass marker written last in the current object
  const zr::db::UnreadGroups* pending_ = nullptr;
  std::vector<bool> done_;
  size_t firstPending_ = 0;
  std::string writtenMarker_;
  std::vector<std::pair<std::string, int>> writtenCounts_;
  Place written_;
  bool injecting_ = false;
};

}  // namespace zr::dxf
