// Database objects and entities: AcDbObject (id, owner, open state, erase, extension dictionary,
// extended data, filing), AcDbEntity (colour, layer, linetype), AcCmColor, the open functions and
// the guards that close what they open.
#pragma once

#include <cstdint>

#include "core/resbuf.h"
#include "db/dbid.h"
#include "db/dxffiler.h"
#include "db/errorstatus.h"
#include "db/rxobject.h"
#include "ge/gearrays.h"
#include "ge/geextents.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"

class AcDbDatabase;
class AcDbDictionary;
namespace zr::db {
class UnreadGroups;

// The SEQEND entry closing a complex entity's sub-entities in a file: its handle, and the
// groups of its own the file gave it beyond its handle, owner and marker (layer, linetype,
// colour, extended data ...), owned and written back as read.
class SeqendEntry {
 public:
  SeqendEntry() = default;
  ~SeqendEntry() { acutRelRb(groups_); }
  SeqendEntry(const SeqendEntry&) = delete;
  SeqendEntry& operator=(const SeqendEntry&) = delete;
  const resbuf* groups() const { return groups_; }
  void setGroups(resbuf* chain) {
    acutRelRb(groups_);
    groups_ = chain;
  }
  AcDbHandle handle;

 private:
  resbuf* groups_ = nullptr;
};
}  // namespace zr::db
class AcGePlane;

using AcDbExtents = AcGeExtents3d;

// A colour: by layer, by block, an index of the 256-colour palette (1..255) or a true colour.
class AcCmColor {
 public:
  enum ColorMethod { kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3, kNone = 0xC8 };

  AcCmColor() = default;
  ColorMethod colorMethod() const { return method_; }
  Acad::ErrorStatus setColorMethod(ColorMethod m);
  bool isByLayer() const { return method_ == kByLayer; }
  bool isByBlock() const { return method_ == kByBlock; }
  bool isByColor() const { return method_ == kByColor; }
  bool isByACI() const { return method_ == kByACI; }
  bool isNone() const { return method_ == kNone; }

  // 256 = by layer, 0 = by block, 1..255 = palette; a true colour reports its nearest index
  // kept from when it was set (7 when unknown).
  uint16_t colorIndex() const;
  // Accepts 0..256; anything else gives eInvalidInput and leaves the colour unchanged.
  Acad::ErrorStatus setColorIndex(uint16_t index);
  Acad::ErrorStatus setRGB(uint8_t red, uint8_t green, uint8_t blue);
  // Internal: the index a file gives beside a true colour (1..255), kept instead of the nearest.
  void zrSetIndexBesideRGB(uint16_t index) {
    if (method_ == kByColor && index >= 1 && index <= 255) {
      index_ = index;
      noIndexGiven_ = false;
    }
  }
  // Internal: a true colour a file gave without an index (valid, as some writers give it),
  // written back so; colorIndex() still reports the nearest. Setting the colour forgets it.
  void zrSetNoIndexBesideRGB() { noIndexGiven_ = method_ == kByColor; }
  bool zrNoIndexBesideRGB() const { return noIndexGiven_; }
  uint8_t red() const { return uint8_t(rgb_ >> 16); }
  uint8_t green() const { return uint8_t(rgb_ >> 8); }
  uint8_t blue() const { return uint8_t(rgb_); }
  // 0x00RRGGBB for a true colour (DXF group 420).
  uint32_t rgb() const { return rgb_; }

  bool operator==(const AcCmColor& o) const {
    return method_ == o.method_ && index_ == o.index_ && (method_ != kByColor || rgb_ == o.rgb_);
  }
  bool operator!=(const AcCmColor& o) const { return !(*this == o); }

 private:
  ColorMethod method_ = kByLayer;
  uint16_t index_ = 256;
  bool noIndexGiven_ = false;
  uint32_t rgb_ = 0;
};

class AcDbObject : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbObject);
  AcDbObject();
  ~AcDbObject() override;
  AcDbObject(const AcDbObject&) = delete;
  AcDbObject& operator=(const AcDbObject&) = delete;

  // Identity. A new object has a null id, handle and database until added to a database.
  AcDbObjectId objectId() const { return id_; }
  AcDbObjectId ownerId() const { return owner_; }
  Acad::ErrorStatus setOwnerId(AcDbObjectId owner);
  AcDbDatabase* database() const;
  AcDbHandle handle() const;
  void getAcDbHandle(AcDbHandle& h) const { h = handle(); }

  // Open state. An object in a database is opened by acdbOpenObject and must be closed; a new
  // object not yet in a database counts as open for write, and is deleted by its owner.
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const { return false; }
  bool isNewObject() const { return id_.isNull(); }
  // Closes one open (read or write). eNotInDatabase for an object that is not in a database.
  Acad::ErrorStatus close();
  // From read to write: fails with eWasOpenForRead when another reader holds the object.
  Acad::ErrorStatus upgradeOpen();
  // From write to read.
  Acad::ErrorStatus downgradeOpen();

  // Erasing needs the object open for write; erase(false) brings back an erased object
  // (eWasNotErased when it was not erased). Erasing a polyline or a block reference erases its
  // vertices or attributes with it.
  bool isErased() const;
  Acad::ErrorStatus erase(bool erasing = true);

  // Extension dictionary: an AcDbDictionary owned by this object (hard owner, DXF 360).
  AcDbObjectId extensionDictionary() const { return extDict_; }
  // eAlreadyInDb when the object already has one; eNotInDatabase for an object not in a database.
  Acad::ErrorStatus createExtensionDictionary();
  // Only an empty dictionary is released (erased); else eContainerNotEmpty-like eNotApplicable.
  Acad::ErrorStatus releaseExtensionDictionary();

  // Extended data. xData(app) is a new chain (1001 app, then its groups) the caller frees
  // with acutRelRb, null when the object has none under that application; xData(nullptr) gives
  // the data of every application. setXData takes a chain of one or more (1001 app ...) runs:
  // each run replaces that application's data, a run with nothing after its 1001 removes it.
  // Refused with eRegappIdNotFound when an application is not registered in the object's
  // database (the working database for an object not in a database), eInvalidInput for a
  // chain that does not start with 1001 or holds a code outside 1000..1071, and
  // eXdataSizeExceeded past 16 KB per object. The chain is copied, never kept.
  resbuf* xData(const char* regappName = nullptr) const;
  Acad::ErrorStatus setXData(const resbuf* xdata);
  // The stored chain itself (read-only), for filers.
  const resbuf* xDataChain() const { return xdata_; }

  // Puts `newObject` (not in a database) in this object's place: it takes this object's id,
  // handle, owner and, when asked, extended data and extension dictionary; this object leaves
  // the database and becomes a plain new object the caller deletes. This object must be open
  // for write; newObject is left open for write (close it).
  Acad::ErrorStatus handOverTo(AcDbObject* newObject, bool keepXData = true, bool keepExtDict = true);

  // A new object of the same class with the same fields and extended data, in no database (the
  // caller deletes it); its extension dictionary stays behind. Null for an object that owns
  // sub-objects (an old-style polyline's vertices, a reference's attributes: copy those with
  // AcDbDatabase::deepCloneObjects) and for a class that cannot be made by name.
  virtual AcRxObject* clone() const;

  // Filing: each class writes and reads its own groups after its parent's, introduced by its
  // subclass marker (100 "AcDbEntity", 100 "AcDbLine" ...). The object's type (group 0),
  // handle (5), owner (330), extension dictionary (102/360) and extended data are filed by
  // dxfOut/dxfIn around the fields.
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  // Whole object: (0 type) (5 handle) (102 {ACAD_XDICTIONARY 360 id 102 }) (330 owner), the fields,
  // then the extended data. dxfIn reads the same from a filer positioned after group 0; the
  // handle read is kept in readHandle() for whoever adds the object to a database.
  Acad::ErrorStatus dxfOut(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfIn(AcDbDxfFiler* filer);
  AcDbHandle readHandle() const { return readHandle_; }
  // The DXF type written as group 0 ("LINE"); the class's dxfName by default.
  virtual const char* dxfTypeName() const;
  // The group code of the handle: 5, or 105 for the records that use 5 for data.
  virtual int zrHandleCode() const { return 5; }
  // Groups read from a file that the class does not read, written back in place (null when
  // there are none; see db/dbkept.h). zrSetUnread takes ownership.
  const zr::db::UnreadGroups* zrUnread() const { return unread_; }
  void zrSetUnread(zr::db::UnreadGroups* groups);

  // Sub-objects a complex object owns (a polyline's vertices, a reference's attributes).
  // Their ids, in order; empty for most classes.
  virtual AcDbObjectIdArray subObjectIds() const { return {}; }
  // Called by the database when a read object names this object as its owner, in file order,
  // so the owner lists it (block entities, vertices, attributes, symbol table records).
  virtual Acad::ErrorStatus adoptReadChild(AcDbObjectId child);

  // Internal: the database's bookkeeping.
  void zrSetId(AcDbObjectId id) { id_ = id; }
  void zrSetExtDict(AcDbObjectId id) { extDict_ = id; }
  void zrSetReadHandle(AcDbHandle h) { readHandle_ = h; }
  // Replaces the whole extended data chain without checks (filers, undo); takes ownership.
  void zrAdoptXData(resbuf* chain);
  // Internal: called when the object is opened for write, closed after being open for write,
  // changed directly by the database or restored by undo. Classes that keep values derived from
  // their fields (a curve's geometry) drop them here.
  virtual void zrNoteChange() {}
  // Whether every number the object files, its extended data apart, is finite (see
  // db/dbfinite.h). By default the object files itself through a filer that checks each
  // number; classes made by the million answer from their fields.
  virtual bool zrFieldsFinite(AcDbDatabase* db) const;

 protected:
  Acad::ErrorStatus assertWriteEnabled() const;

 private:
  AcDbObjectId id_;
  AcDbObjectId owner_;
  AcDbObjectId extDict_;
  resbuf* xdata_ = nullptr;
  AcDbHandle readHandle_;
  zr::db::UnreadGroups* unread_ = nullptr;
};

class AcDbEntity : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbEntity);
  AcDbEntity();

  // The block table record that holds the entity (its owner).
  AcDbObjectId blockId() const { return ownerId(); }

  AcCmColor color() const { return color_; }
  Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
  uint16_t colorIndex() const { return color_.colorIndex(); }
  Acad::ErrorStatus setColorIndex(uint16_t index, bool doSubents = true);

  // Layer by name: the name stays owned by the layer record (do not free it); "0" when the
  // entity has no layer yet. setLayer looks the name up in the entity's database (the working
  // database for an entity not in one): eKeyNotFound when there is no such layer.
  const char* layer() const;
  AcDbObjectId layerId() const { return layer_; }
  Acad::ErrorStatus setLayer(const char* name, bool doSubents = true);
  Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true);

  // Linetype by name ("ByLayer" when not set), the same way.
  const char* linetype() const;
  AcDbObjectId linetypeId() const { return linetype_; }
  Acad::ErrorStatus setLinetype(const char* name, bool doSubents = true);
  Acad::ErrorStatus setLinetype(AcDbObjectId linetypeId, bool doSubents = true);
  double linetypeScale() const { return linetypeScale_; }
  Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);
  AcDb::LineWeight lineWeight() const { return lineWeight_; }
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, bool doSubents = true);
  AcDb::Visibility visibility() const { return visibility_; }
  Acad::ErrorStatus setVisibility(AcDb::Visibility v, bool doSubents = true);

  // Colour, layer, linetype, linetype scale, line weight and visibility of `other`.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, bool doSubents = true);
  // Shows the entity highlighted (or not) in the current document's view until it is
  // regenerated, through the view the editor installs (host/ed); eNotInDatabase for an entity in
  // no database, eNotApplicable while no view is installed.
  Acad::ErrorStatus highlight() const;
  Acad::ErrorStatus unhighlight() const;
  // Fills unset layer, linetype (and text style for texts) from the database's current values.
  virtual void setDatabaseDefaults(AcDbDatabase* db = nullptr);

  // Geometry. The default of these returns eNotApplicable.
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Intersections with another entity (curves: lines, arcs, circles, polylines, splines).
  // Points are appended to `points`. With a projection plane the two are projected on it first
  // and the points returned lie on this entity.
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                  intptr_t thisGsMarker = 0, intptr_t otherGsMarker = 0) const;
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                  AcGePoint3dArray& points, intptr_t thisGsMarker = 0,
                                  intptr_t otherGsMarker = 0) const;

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

  // Handle of the SEQEND entry closing a complex entity's sub-entities in a file (old-style
  // polylines, meshes, block references with attributes); null and ignored for the others.
  virtual AcDbHandle seqendHandle() const { return AcDbHandle(); }
  virtual void setSeqendHandle(AcDbHandle) {}
  // The SEQEND's own groups as a file gave them (see zr::db::SeqendEntry), null when none; the
  // entity takes the chain it is given (freed by those that have no SEQEND).
  virtual const resbuf* zrSeqendGroups() const { return nullptr; }
  virtual void zrSetSeqendGroups(resbuf* chain) { acutRelRb(chain); }

  // Internal: set by the database when the entity's block is paper space.
  void zrSetPaperSpace(bool paper) { paperSpace_ = paper; }

 private:
  AcCmColor color_;
  AcDbObjectId layer_;
  AcDbObjectId linetype_;
  double linetypeScale_ = 1.0;
  AcDb::LineWeight lineWeight_ = AcDb::kLnWtByLayer;
  AcDb::Visibility visibility_ = AcDb::kVisible;
  bool paperSpace_ = false;
};

// Opening objects by id. An erased object opens only with openErased (else eWasErased); an
// object open for write cannot be opened again (eWasOpenForWrite); one open for read cannot be
// opened for write (eWasOpenForRead). eNullObjectId for a null id, eKeyNotFound for an id whose
// object was never read or was deleted.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
// Opens and checks the class: eNotThatKindOfClass (and nothing left open) when it is not a T.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  obj = nullptr;
  AcDbObject* o = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(o, id, mode, openErased);
  if (es != Acad::eOk) return es;
  obj = T::cast(o);
  if (obj == nullptr) {
    o->close();
    return Acad::eNotThatKindOfClass;
  }
  return Acad::eOk;
}

// A guard holding one open object: closes it when it goes out of scope (or deletes it when it
// was made by create() and never added to a database).
template <class T>
class AcDbObjectPointer {
 public:
  AcDbObjectPointer() = default;
  AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false) {
    status_ = acdbOpenObject(obj_, id, mode, openErased);
  }
  ~AcDbObjectPointer() { close(); }
  AcDbObjectPointer(const AcDbObjectPointer&) = delete;
  AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;

  Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false) {
    close();
    status_ = acdbOpenObject(obj_, id, mode, openErased);
    return status_;
  }
  Acad::ErrorStatus openStatus() const { return status_; }
  // A new object held by the guard (deleted by it unless added to a database or released).
  Acad::ErrorStatus create() {
    close();
    obj_ = new T();
    status_ = Acad::eOk;
    return status_;
  }
  // Takes an object already open (or new); the guard now closes it.
  Acad::ErrorStatus acquire(T*& obj) {
    close();
    obj_ = obj;
    obj = nullptr;
    status_ = obj_ != nullptr ? Acad::eOk : Acad::eNullObjectPointer;
    return status_;
  }
  // Gives the object back to the caller, who closes it.
  Acad::ErrorStatus release(T*& obj) {
    obj = obj_;
    obj_ = nullptr;
    status_ = Acad::eNullObjectPointer;
    return Acad::eOk;
  }
  Acad::ErrorStatus close() {
    if (obj_ == nullptr) return Acad::eOk;
    T* o = obj_;
    obj_ = nullptr;
    status_ = Acad::eNullObjectPointer;
    if (o->isNewObject()) {
      delete o;
      return Acad::eOk;
    }
    return o->close();
  }
  T* object() const { return obj_; }
  T* operator->() const { return obj_; }
  operator T*() const { return obj_; }  // NOLINT: the host's guards convert implicitly

 private:
  T* obj_ = nullptr;
  Acad::ErrorStatus status_ = Acad::eNullObjectPointer;
};

using AcDbEntityPointer = AcDbObjectPointer<AcDbEntity>;
