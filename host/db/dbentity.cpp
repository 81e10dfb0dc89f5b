// AcCmColor and AcDbEntity: colour, layer, linetype and the properties every entity files.
#include "db/dbmain.h"

#include <cmath>
#include <cstring>

#include "db/dbdatabase.h"
#include "db/dbfinite.h"
#include "db/dbinternal.h"
#include "db/dbsymtb.h"

ACRX_DEFINE_ABSTRACT_MEMBERS(AcDbEntity, AcDbObject)

// ---- AcCmColor -----------------------------------------------------------------------------

Acad::ErrorStatus AcCmColor::setColorMethod(ColorMethod m) {
  // Setting ByLayer or ByBlock also moves index_ to 256 or 0, the values colorIndex reports for
  // them; any other method leaves index_ as it was, so switching to kByACI after setRGB keeps the
  // nearest index setRGB chose.
  method_ = m;
  noIndexGiven_ = false;
  if (m == kByLayer) index_ = 256;
  if (m == kByBlock) index_ = 0;
  return Acad::eOk;
}

uint16_t AcCmColor::colorIndex() const {
  // The method wins over index_: ByLayer reads 256, ByBlock 0 and kNone 257. setColorIndex refuses
  // 257, so the index of a kNone colour cannot be passed back to it.
  switch (method_) {
    case kByLayer: return 256;
    case kByBlock: return 0;
    case kNone: return 257;
    default: return index_;
  }
}

Acad::ErrorStatus AcCmColor::setColorIndex(uint16_t index) {
  // Only 0..256 is taken; 257 or more returns eInvalidInput and leaves the colour untouched. The
  // index also picks the method: 256 gives ByLayer, 0 ByBlock, and for example 7 gives kByACI with
  // index 7.
  if (index > 256) return Acad::eInvalidInput;
  index_ = index;
  noIndexGiven_ = false;
  if (index == 256) method_ = kByLayer;
  else if (index == 0) method_ = kByBlock;
  else method_ = kByACI;
  return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setRGB(uint8_t red, uint8_t green, uint8_t blue) {
  method_ = kByColor;
  noIndexGiven_ = false;
  // Packs the channels as 0xRRGGBB: red 0x12, green 0x34 and blue 0x56 give 0x123456, the value
  // dxfOutFields writes as group 420.
  rgb_ = (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue;
  // The index kept beside a true colour (what a reader without true colours shows): the
  // nearest of the seven standard colours, white/black as 7.
  struct Std { int index, r, g, b; };
  static const Std kStd[] = {{1, 255, 0, 0}, {2, 255, 255, 0}, {3, 0, 255, 0}, {4, 0, 255, 255},
                             {5, 0, 0, 255}, {6, 255, 0, 255}, {7, 255, 255, 255}, {7, 0, 0, 0},
                             {8, 128, 128, 128}, {9, 192, 192, 192}};
  // Because bestD starts at -1, the first entry is always taken, and the strict < keeps the
  // earlier entry on a tie. Example (200, 30, 30): against red the squared distance is 55² + 30² +
  // 30² = 4825, smaller than any other entry, so index_ becomes 1; pure black matches {7, 0, 0, 0}
  // exactly and gives 7.
  int best = 7;
  long bestD = -1;
  for (const Std& s : kStd) {
    // Each squared difference is at most 255² = 65025, so the sum stays below 200000.
    const long d = long(s.r - red) * (s.r - red) + long(s.g - green) * (s.g - green) + long(s.b - blue) * (s.b - blue);
    if (bestD < 0 || d < bestD) { bestD = d; best = s.index; }
  }
  index_ = uint16_t(best);
  return Acad::eOk;
}

// ---- AcDbEntity ----------------------------------------------------------------------------

AcDbEntity::AcDbEntity() = default;

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool) {
  // The whole colour is copied as given, method, index and true colour together, with none of the
  // range checks setColorIndex makes.
  color_ = color;
  return Acad::eOk;
}

// Range errors come from AcCmColor::setColorIndex, which leaves the colour unchanged when it
// returns eInvalidInput.
Acad::ErrorStatus AcDbEntity::setColorIndex(uint16_t index, bool) { return color_.setColorIndex(index); }

namespace {
const char* recordName(AcDbObjectId id, const char* fallback) {
  // The fallback is used when the id has no stub, its object is not loaded, or the object is not a
  // symbol table record. A null layer_ therefore reads as "0" and a null linetype_ as "ByLayer".
  AcDbStub* s = id.stub();
  if (s == nullptr || s->object == nullptr) return fallback;
  auto* rec = AcDbSymbolTableRecord::cast(s->object);
  return rec != nullptr ? rec->name() : fallback;
}

// "ByLayer" in any case; the usual spelling is told without the case-free comparison, which
// was a noticeable share of saving the millions of vertices of a terrain's meshes.
bool isByLayerName(const char* name) {
  // strcmp runs first, so the exact spelling returns without the case-free comparison; "BYLAYER"
  // or "bylayer" still match through equalsNoCase.
  return std::strcmp(name, "ByLayer") == 0 || zr::db::equalsNoCase(name, "ByLayer");
}
}  // namespace

const char* AcDbEntity::layer() const { return recordName(layer_, "0"); }
const char* AcDbEntity::linetype() const { return recordName(linetype_, "ByLayer"); }

Acad::ErrorStatus AcDbEntity::setLayer(const char* name, bool) {
  // The name is looked up in the database the entity belongs to, so an entity not yet in one gets
  // eNoDatabase. An unknown name gives eKeyNotFound, and layer_ stays as it was in both cases.
  AcDbDatabase* db = zr::db::databaseFor(this);
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbObjectId id = db->layerId(name);
  if (id.isNull()) return Acad::eKeyNotFound;
  layer_ = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId id, bool) {
  // Only a layer table record is accepted; an id of any other kind of object gives
  // eWrongObjectType. Unlike setLayer(name), no database is needed, so an id from another database
  // is kept as is until setDatabaseDefaults maps it by name.
  if (id.isNull()) return Acad::eNullObjectId;
  if (!AcDbLayerTableRecord::cast(id.stub()->object)) return Acad::eWrongObjectType;
  layer_ = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetype(const char* name, bool) {
  // Works as setLayer(name) does: eNoDatabase outside a database, eKeyNotFound for an unknown
  // linetype, and linetype_ unchanged on either error.
  AcDbDatabase* db = zr::db::databaseFor(this);
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbObjectId id = db->linetypeId(name);
  if (id.isNull()) return Acad::eKeyNotFound;
  linetype_ = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId id, bool) {
  if (id.isNull()) return Acad::eNullObjectId;
  if (!AcDbLinetypeTableRecord::cast(id.stub()->object)) return Acad::eWrongObjectType;
  linetype_ = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, bool) {
  // !(scale > 0.0) refuses zero, negatives and NaN in one test, since NaN compares false; isFinite
  // then refuses +infinity. For example, 0.0 or -1.0 returns eInvalidInput and linetypeScale_
  // keeps its value.
  if (!(scale > 0.0) || !zr::db::isFinite(scale)) return Acad::eInvalidInput;
  linetypeScale_ = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight weight, bool) {
  // Only a value in the fixed list of AcDb::isValidLineWeight is taken; 10, which lies between 9
  // and 13, is refused.
  if (!AcDb::isValidLineWeight(weight)) return Acad::eInvalidInput;
  lineWeight_ = weight;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility v, bool) {
  visibility_ = v;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other, bool) {
  // Colour, layer, linetype, scale, line weight and visibility are copied, but paperSpace_ is not.
  // The ids are copied unchanged, so when the source entity is in another database they name that
  // database's records until setDatabaseDefaults remaps them.
  if (other == nullptr) return Acad::eNullEntityPointer;
  color_ = other->color_;
  layer_ = other->layer_;
  linetype_ = other->linetype_;
  linetypeScale_ = other->linetypeScale_;
  lineWeight_ = other->lineWeight_;
  visibility_ = other->visibility_;
  return Acad::eOk;
}

namespace {

// One hook serves the whole process; it is set by zr::db::setHighlighter and stays null until
// then.
zr::db::HighlightFn highlighter = nullptr;

Acad::ErrorStatus showHighlighted(const AcDbEntity* entity, bool highlighted) {
  // An entity not yet in a database has a null id and gets eNotInDatabase. With no highlighter
  // installed the result is eNotApplicable; otherwise it is the hook's own status.
  if (entity->objectId().isNull()) return Acad::eNotInDatabase;
  return highlighter != nullptr ? highlighter(entity->objectId(), highlighted) : Acad::eNotApplicable;
}

}  // namespace

void zr::db::setHighlighter(HighlightFn fn) { highlighter = fn; }

Acad::ErrorStatus AcDbEntity::highlight() const { return showHighlighted(this, true); }
Acad::ErrorStatus AcDbEntity::unhighlight() const { return showHighlighted(this, false); }

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
  // Without a database argument, the database the entity is in is used; with neither, nothing
  // changes.
  if (db == nullptr) db = zr::db::databaseFor(this);
  if (db == nullptr) return;
  // Properties taken from another database follow by name.
  if (!layer_.isNull() && layer_.database() != db) layer_ = db->zrEnsureLayer(layer());
  if (!linetype_.isNull() && linetype_.database() != db) linetype_ = db->zrEnsureLinetype(linetype());
  // A layer or linetype still null at this point, whether never set or left null by zrEnsureLayer
  // or zrEnsureLinetype, takes the database's clayer or celtype.
  if (layer_.isNull()) layer_ = db->clayer();
  if (linetype_.isNull()) linetype_ = db->celtype();
}

// The base entity has no geometry of its own; transformStaysFinite treats a failed getGeomExtents
// as a size of 0.
Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // When default values are included, every group below is written. Otherwise a group holding its
  // default is left out; for example, a linetype scale of exactly 1.0 writes no 48.
  const bool all = filer->includesDefaultValues();
  filer->writeSubclass("AcDbEntity");
  // Group 67 appears only for paper space. The layer name (8) is always written, as "0" when
  // layer_ resolves to no record.
  if (paperSpace_) filer->writeInt16(67, 1);
  filer->writeString(8, layer());
  // The linetype is left out when it is null or named ByLayer in any case; with defaults included,
  // a null linetype_ is written as "ByLayer".
  if (all || (!linetype_.isNull() && !isByLayerName(linetype()))) filer->writeString(6, linetype());
  // A true colour read without an index is written so, but in entity lists, which give both.
  const bool index = !color_.zrNoIndexBesideRGB() || filer->filerType() == AcDbDxfFiler::kResBufFiler;
  // A colour read from a file as 420 alone writes 420 but no 62 to a file, while an entity list
  // still gets 62 with the index setRGB chose. A ByLayer colour writes 62 = 256 only when defaults
  // are included.
  if ((all || !color_.isByLayer()) && index) filer->writeInt16(62, int16_t(color_.colorIndex()));
  if (color_.isByColor()) filer->writeInt32(420, int32_t(color_.rgb()));
  if (all || lineWeight_ != AcDb::kLnWtByLayer) filer->writeInt16(370, int16_t(lineWeight_));
  if (all || linetypeScale_ != 1.0) filer->writeDouble(48, linetypeScale_);
  if (all || visibility_ != AcDb::kVisible) filer->writeInt16(60, visibility_ == AcDb::kInvisible ? 1 : 0);
  // The individual write calls are not checked; the result is the status the filer has
  // accumulated.
  return filer->filerStatus();
}

// A name a list gives that no table record may carry: the filer's error, the item refused.
static bool refuseName(AcDbDxfFiler* filer, const char* what, const char* name) {
  // The message quotes the refused name, or an empty one when it is null. The function always
  // returns false, so a reading callback can return its result directly.
  filer->setError(Acad::eInvalidInput, std::string(what) + " « " + (name != nullptr ? name : "") + " » refusé");
  return false;
}

Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer) {
  // The object's own fields are read first, and a failure there returns before any entity field is
  // touched.
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  AcDbDatabase* db = filer->database();
  // Only the colour and paper space are reset before reading. An absent 62 or 420 therefore yields
  // the default colour, but absent layer, linetype, scale, line weight or visibility groups leave
  // those fields as they were.
  color_ = AcCmColor();
  paperSpace_ = false;
  // The value -1 means no 62 was read; it decides at the end of the read which index goes beside a
  // true colour.
  int fileIndex = -1;
  // Returning true takes the item for this subclass. False is what the default branch returns for
  // groups kept as read, and what the refusing branches return after setting the filer's error.
  es = zr::db::readSubclass(filer, "AcDbEntity", [&](const resbuf& item) {
    switch (item.restype) {
      case 67: paperSpace_ = item.resval.rint != 0; break;
      case 8:
        if (db != nullptr) {
          // A name missing from the layer table goes to zrEnsureLayer. Only when that also gives a
          // null id is the item refused (for entity lists) or skipped (for files), leaving layer_
          // as it was; without a database the name is ignored.
          AcDbObjectId id = db->layerId(zr::db::stringOf(item));
          if (id.isNull()) id = db->zrEnsureLayer(zr::db::stringOf(item));
          if (!id.isNull()) layer_ = id;
          // A list given by a program (entmod, entmake) naming a layer no drawing may hold is
          // refused, not applied in part.
          else if (filer->filerType() == AcDbDxfFiler::kResBufFiler)
            return refuseName(filer, "calque", zr::db::stringOf(item));
        }
        break;
      case 6:
        if (db != nullptr) {
          AcDbObjectId id = db->linetypeId(zr::db::stringOf(item));
          if (id.isNull()) id = db->zrEnsureLinetype(zr::db::stringOf(item));
          if (!id.isNull()) linetype_ = id;
          else if (filer->filerType() == AcDbDxfFiler::kResBufFiler)
            return refuseName(filer, "type de ligne", zr::db::stringOf(item));
        }
        break;
      case 62:
        // An index outside 0..256, such as -1 or 257, fails the read with the filer's error rather
        // than being clamped.
        if (item.resval.rint < 0 || item.resval.rint > 256) {
          filer->setError(Acad::eInvalidInput, "couleur " + std::to_string(item.resval.rint) + " hors de 0..256");
          return false;
        }
        color_.setColorIndex(uint16_t(item.resval.rint));
        // The value is remembered because a later 420 lets setRGB replace index_ with its nearest
        // standard colour.
        fileIndex = item.resval.rint;
        break;
      case 420: {
        // Only the low 24 bits count: 0x01FF0000 becomes 0xFF0000, that is red 255, green 0, blue
        // 0.
        const uint32_t rgb = uint32_t(item.resval.rlong) & 0xFFFFFFu;
        color_.setRGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
        break;
      }
      case 370:
        // Another value is no line weight: the entity's is then that of its layer. A file's
        // value is kept as read, written back where it was.
        if (!AcDb::isValidLineWeight(item.resval.rint)) {
          // For example, an invalid 10 from an entity list sets kLnWtByLayer, while the same 10 in
          // a file leaves lineWeight_ unchanged.
          if (filer->filerType() == AcDbDxfFiler::kFileFiler) return false;
          lineWeight_ = AcDb::kLnWtByLayer;
          break;
        }
        lineWeight_ = AcDb::LineWeight(item.resval.rint);
        break;
      case 48:
        // Zero, negative and NaN scales are dropped without an error and the previous scale is
        // kept, whereas setLinetypeScale reports eInvalidInput for them.
        if (item.resval.rreal > 0.0) linetypeScale_ = item.resval.rreal;
        break;
      case 60: visibility_ = item.resval.rint != 0 ? AcDb::kInvisible : AcDb::kVisible; break;
      default: return false;  // kept as read (410 layout name, 347 material, 440 transparency ...)
    }
    return true;
  });
  // When the list gave a 62, that index goes to zrSetIndexBesideRGB; otherwise
  // zrSetNoIndexBesideRGB marks the colour, the state dxfOutFields tests before writing 62 to a
  // file. Example: 62 = 5 followed by 420 = 0xFF8000 hands 5 here rather than the 2 that setRGB
  // computed for (255, 128, 0).
  if (fileIndex >= 0) color_.zrSetIndexBesideRGB(uint16_t(fileIndex));
  else color_.zrSetNoIndexBesideRGB();
  return es;
}
