// Writing the objects of a drawing as DXF tags: one object, one entity with what follows it
// (vertices, attributes, SEQEND). The save's threads each have their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "db/dbmain.h"
#include "db/dbpoly.h"
#include "dxf/dxffilefiler.h"
#include "dxf/tagwriter.h"

namespace zr::dxf {

// Opens an object for reading for the time of a scope.
class ReadGuard {
 public:
  explicit ReadGuard(AcDbObjectId id, bool openErased = false) {
    status_ = acdbOpenAcDbObject(obj_, id, AcDb::kForRead, openErased);
    if (status_ != Acad::eOk) obj_ = nullptr;
  }
  ~ReadGuard() {
    if (obj_ != nullptr) obj_->close();
  }
  ReadGuard(const ReadGuard&) = delete;
  ReadGuard& operator=(const ReadGuard&) = delete;
  AcDbObject* get() const { return obj_; }
  Acad::ErrorStatus status() const { return status_; }

 private:
  AcDbObject* obj_ = nullptr;
  Acad::ErrorStatus status_;
};

// What the writer asks of an object's class, found once per class: a drawing holds a few
// dozen classes and millions of objects (the classes of a program do not change during a save).
struct ClassFacts {
  bool entity = false;
  bool hasSection = false;   // an entity, a table or a table record: not in OBJECTS
  bool blockRecord = false;
  bool neverSeqend = false;  // vertices and face records
};

class ClassFactsCache {
 public:
  const ClassFacts& of(const AcDbObject* obj);

 private:
  std::unordered_map<const AcRxClass*, ClassFacts> facts_;
  const AcRxClass* last_ = nullptr;
  ClassFacts lastFacts_;
};

// The parts ObjectWriter::writeEntityParts counts in `obj`: 1 and its sub-objects for an
// entity, 1 for any other object.
size_t entityParts(ClassFactsCache& classes, AcDbObject* obj);

// The handle of an object as the file writes it.
std::string handleText(AcDbHandle h);

class ObjectWriter {
 public:
  // Tags go to `tags`; `sinkMessage` says why, once its sink refused bytes.
  ObjectWriter(AcDbDatabase* db, TagWriter& tags, const std::string& sinkMessage)
      : db_(db), tags_(tags), filer_(db, tags), sinkMessage_(sinkMessage) {}

  // dxfOut of one object; false with error() naming it when it cannot be written.
  bool writeObject(AcDbObject* obj);
  // The same by id; an erased object is left out.
  bool writeObjectId(AcDbObjectId id);
  // An entity, its sub-objects and its SEQEND; erased entities and other objects left out.
  bool writeEntity(AcDbObjectId id) { return writeEntityParts(id, 0, SIZE_MAX); }
  // Parts [from, to) of the same: part 0 is the entity, part k its k-th sub-object; the
  // SEQEND follows the last part. Whole entities are the parts [0, partsOf).
  bool writeEntityParts(AcDbObjectId id, size_t from, size_t to);

  // True while the sink took every byte.
  bool flush() { return !tags_.failed() || fail(sinkMessage_); }
  // Notes the first failure; false.
  bool fail(const std::string& what) {
    if (error_.empty()) error_ = what;
    return false;
  }
  const std::string& error() const { return error_; }
  TagWriter& tags() { return tags_; }
  DxfFileFiler& filer() { return filer_; }
  ClassFactsCache& classes() { return classes_; }

 private:
  // The SEQEND closing the entity's sub-objects, with the groups of its own it was read with.
  bool writeSeqend(const AcDbEntity* ent);
  // A sub-object whose object was never made (a mesh's vertex or face kept as numbers), written
  // as its object would be, through a vertex or face of the writer's own filled in its place.
  // `mesh` is the owner when it is a polyface mesh (null otherwise).
  bool writePartNotMade(const AcDbEntity* owner, const AcDbPolyFaceMesh* mesh, AcDbObjectId id);

  // The tags every part of a mesh kept as numbers shares with the others of its kind, owner and
  // properties (owner, layer, properties, subclass markers, flags), taken from one such part
  // written through the filer: the others are formatted from their handle and numbers alone.
  struct SharedPartTags {
    bool known = false;   // the fields below describe parts met
    bool usable = false;  // the tags could be told apart from the numbers
    AcDbObjectId owner, layer, linetype;
    AcCmColor color;
    double linetypeScale = 1.0;
    AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
    AcDb::Visibility visibility = AcDb::kVisible;
    std::string head;     // the type's tag, before the handle
    std::string between;  // after the handle, before the numbers
    std::string after;    // after the numbers
    bool matches(const AcDbEntity& part) const;
  };
  // A mesh's vertex or face filled in place of its part: formatted from the shared tags, which
  // are learnt from it when its kind, owner or properties are new.
  bool writeMeshPart(const AcDbEntity& part, bool isVertex);
  bool learnSharedTags(const AcDbEntity& part, bool isVertex, SharedPartTags& shared);
  // The numbers of a mesh part as their tags: a vertex's position, a face's vertex numbers.
  static void writePartNumbers(TagWriter& tags, const AcDbEntity& part, bool isVertex);

  AcDbDatabase* db_;
  TagWriter& tags_;
  DxfFileFiler filer_;
  const std::string& sinkMessage_;
  ClassFactsCache classes_;
  std::string error_;
  AcDbPolyFaceMeshVertex partVertex_;
  AcDbFaceRecord partFace_;
  SharedPartTags sharedVertex_, sharedFace_;
};

}  // namespace zr::dxf
