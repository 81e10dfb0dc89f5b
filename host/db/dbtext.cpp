// Texts, multiline texts, attribute definitions and attributes.
#include <cmath>
#include <cstring>

#include "db/dbents.h"
#include "db/dbfinite.h"
#include "db/dbfiniteinternal.h"
#include "db/dbinternal.h"
#include "db/dbsymtb.h"
#include "ge/textmetrics.h"

// Defines the line text, multiline text, attribute definition and attribute entities:
// construction, checked setters, transformation, geometric extents, and reading and writing DXF
// groups. Each reader hands every group of a subclass to a callback through readSubclass, which
// returns false for the codes it does not take. Line texts and both attribute kinds share the
// AcDbText groups through readTextGroup and writeTextGroups, with attributes adding a second
// subclass of their own. Positions are held in world coordinates, read in ECS and converted once
// the normal is known, then converted back on writing. For file filers, angles, normals and
// directions are remembered as read at read time and written back through those records.
ACRX_DEFINE_MEMBERS(AcDbText, AcDbEntity, "TEXT")
ACRX_DEFINE_MEMBERS(AcDbMText, AcDbEntity, "MTEXT")
ACRX_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText, "ATTDEF")
ACRX_DEFINE_MEMBERS(AcDbAttribute, AcDbText, "ATTRIB")

using zr::db::pointOf;
using zr::db::stringOf;
using zr::db::vectorOf;

namespace {

// Falls back to "Standard" when the id has no stub or its object is not a symbol table record, so
// the caller always gets a name to write or look up.
const char* styleName(AcDbObjectId id) {
  AcDbStub* s = id.stub();
  auto* rec = s != nullptr ? AcDbSymbolTableRecord::cast(s->object) : nullptr;
  return rec != nullptr ? rec->name() : "Standard";
}

// The style name a text is written with: its style's; a text without one (a file's that named
// none) takes the drawing's "Standard" as its table spells it, so that the name read back is the
// name written again.
const char* writtenStyleName(AcDbDxfFiler* f, AcDbObjectId id) {
  // A text with a style, or one written with no database at hand, takes its own style's name; only
  // a styleless text in a database looks the drawing's "Standard" up, and if that lookup yields a
  // null id, styleName still gives "Standard".
  if (!id.isNull() || f->database() == nullptr) return styleName(id);
  return styleName(f->database()->textStyleId("Standard"));
}

AcDbObjectId styleByName(AcDbDxfFiler* f, const char* name) {
  AcDbDatabase* db = f->database();
  if (db == nullptr) return AcDbObjectId();
  AcDbObjectId id = db->textStyleId(name);
  // A file's text keeps the style it names, as its layer does: the style is made when missing.
  if (id.isNull() && f->filerType() == AcDbDxfFiler::kFileFiler) id = db->zrEnsureTextStyle(name);
  return id;
}

// The text height a new text takes: the style's fixed height, else the drawing's TEXTSIZE.
double defaultHeight(AcDbDatabase* db, AcDbObjectId style) {
  AcDbStub* s = style.stub();
  // A style height of 0 or less counts as no fixed height. For example, a style of height 0 in a
  // drawing whose TEXTSIZE is 3.5 gives 3.5, and with no database the value is 2.5.
  if (auto* rec = s != nullptr ? AcDbTextStyleTableRecord::cast(s->object) : nullptr; rec && rec->textSize() > 0)
    return rec->textSize();
  return db != nullptr ? db->textsize() : 2.5;
}

AcGeVector3d xformNormal(const AcGeMatrix3d& m, const AcGeVector3d& n) {
  // The plane's two axes are carried through the matrix and crossed, rather than the normal
  // itself. Under non-uniform scaling or shear, a normal moved as a plain vector would no longer
  // stand perpendicular to the moved plane.
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(n, ax, ay);
  return zr::db::safeNormal(zr::db::xformVector(m, ax).crossProduct(zr::db::xformVector(m, ay)));
}

// A UTF-8 text cut into pieces of at most `max` bytes, never inside a character.
std::vector<std::string> chunks(const std::string& s, size_t max) {
  std::vector<std::string> out;
  size_t i = 0;
  // Each pass keeps one piece whose length is at most `max`, leaving the rest of the string, which
  // may be empty, as the last piece. An empty string therefore still yields one empty piece.
  while (s.size() - i > max) {
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) --n;
    out.push_back(s.substr(i, n));
    i += n;
  }
  out.push_back(s.substr(i));
  return out;
}
}  // namespace

// ---- Text ----------------------------------------------------------------------------------

AcDbText::AcDbText(const AcGePoint3d& position, const char* text, AcDbObjectId style, double height, double rotation)
    : position_(position), alignment_(position), text_(text != nullptr ? text : ""), style_(style), height_(height),
      rotation_(rotation) {}

char* AcDbText::textString() const { return zr::db::mallocCopy(text_); }

Acad::ErrorStatus AcDbText::setTextString(const char* text) {
  text_ = text != nullptr ? text : "";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHeight(double h) {
  // The negated comparison also rejects NaN, which fails every comparison, and isfinite then
  // rejects infinity.
  if (!(h > 0.0) || !std::isfinite(h)) return Acad::eInvalidInput;
  height_ = h;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double w) {
  if (!(w > 0.0) || !std::isfinite(w)) return Acad::eInvalidInput;
  widthFactor_ = w;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& n) {
  if (!zr::db::isFinite(n) || n.isZeroLength()) return Acad::eInvalidInput;
  normal_ = zr::db::safeNormal(n);
  return Acad::eOk;
}

void AcDbText::setDatabaseDefaults(AcDbDatabase* db) {
  AcDbEntity::setDatabaseDefaults(db);
  // Without a database given, the one the entity belongs to is used, if any.
  if (db == nullptr) db = zr::db::databaseFor(this);
  if (db == nullptr) return;
  // A style from another database is swapped for this database's style of the same name. If that
  // name is missing here, the null id that results falls to the drawing's current text style on
  // the next line, so the order of the two steps matters.
  if (!style_.isNull() && style_.database() != db) style_ = db->textStyleId(styleName(style_));
  if (style_.isNull()) style_ = db->textstyle();
  // Only a height that is not positive is replaced, so a height already set is kept.
  if (!(height_ > 0.0)) height_ = defaultHeight(db, style_);
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  // The scale and the text direction are taken in the old plane, before normal_ changes below.
  const double s = zr::db::planeScale(m, normal_);
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  const AcGeVector3d dir = ax * std::cos(rotation_) + ay * std::sin(rotation_);
  position_ = zr::db::xformPoint(m, position_);
  alignment_ = zr::db::xformPoint(m, alignment_);
  normal_ = xformNormal(m, normal_);
  const AcGeVector3d newDir = zr::db::xformVector(m, dir);
  AcGeVector3d nx, ny;
  zr::db::ecsAxes(normal_, nx, ny);
  // The transformed direction is measured against the new plane's axes, so that the rotation is
  // expressed in the new ECS.
  rotation_ = zr::db::normalizeAngle(std::atan2(newDir.dotProduct(ny), newDir.dotProduct(nx)));
  // A scale that is not positive leaves the height alone, so the height stays positive.
  if (s > 0.0) height_ *= s;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& extents) const {
  zr::ge::TextPlacement t;
  t.text = text_;
  // A height of 0 or less is measured as 1.0 so that extents can still be computed.
  t.height = height_ > 0 ? height_ : 1.0;
  t.widthFactor = widthFactor_;
  t.rotation = rotation_;
  t.horizontalMode = horz_;
  t.verticalMode = vert_;
  t.position = position_;
  t.alignmentPoint = alignment_;
  t.normal = normal_;
  extents = zr::ge::textExtents(t);
  return extents.isValid() ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbText::writeTextGroups(AcDbDxfFiler* f, bool withVertical) const {
  const bool all = f->includesDefaultValues();
  if (all || thickness_ != 0.0) f->writeDouble(39, thickness_);
  // Written in ECS, the inverse of finishTextRead.
  f->writePoint3d(10, zr::db::worldToEcs(normal_, position_));
  f->writeDouble(40, height_);
  f->writeString(1, text_);
  const bool file = f->filerType() == AcDbDxfFiler::kFileFiler;
  // Only file filers write degrees, using rotationDeg_, which the reader fed with the degree value
  // the file held. Other filers get radians.
  if (all || rotation_ != 0.0) f->writeDouble(50, file ? rotationDeg_.toDegrees(rotation_) : rotation_);
  if (all || widthFactor_ != 1.0) f->writeDouble(41, widthFactor_);
  if (all || oblique_ != 0.0) f->writeDouble(51, file ? obliqueDeg_.toDegrees(oblique_) : oblique_);
  f->writeString(7, writtenStyleName(f, style_));
  if (all || genFlags_ != 0) f->writeInt16(71, int16_t(genFlags_));
  if (all || horz_ != AcDb::kTextLeft) f->writeInt16(72, int16_t(horz_));
  if (all || !isDefaultAlignment()) f->writePoint3d(11, zr::db::worldToEcs(normal_, alignment_));
  if (all || !zr::db::isDefaultNormal(normal_)) f->writeVector3d(210, normal_);
  // A TEXT writes a second AcDbText subclass holding the vertical mode as 73. Attributes pass
  // false and write the vertical mode as 74 in their own subclass, since 73 there is the field
  // length.
  if (withVertical) {
    f->writeSubclass("AcDbText");
    if (all || vert_ != AcDb::kTextBase) f->writeInt16(73, int16_t(vert_));
  }
  return f->filerStatus();
}

bool AcDbText::readTextGroup(const resbuf& it, AcDbDxfFiler* f) {
  switch (it.restype) {
    case 39: thickness_ = it.resval.rreal; return true;
    case 10: position_ = pointOf(it); return true;  // ECS, converted once the normal is known
    case 40:
      // The negated test also turns NaN away. The error and false return stop the read rather than
      // keeping the group as unknown.
      if (!(it.resval.rreal > 0.0)) {
        f->setError(Acad::eInvalidInput, "hauteur de texte " + std::to_string(it.resval.rreal) + " non positive");
        return false;
      }
      height_ = it.resval.rreal;
      return true;
    case 1: text_ = stringOf(it); return true;
    case 50:
      if (!zr::db::readAngle(f, it.resval.rreal, rotation_)) return false;
      if (f->filerType() == AcDbDxfFiler::kFileFiler) rotationDeg_.remember(it.resval.rreal, rotation_);
      return true;
    case 41:
      // A width factor of 0 or less is skipped and the previous one is kept.
      if (it.resval.rreal > 0.0) widthFactor_ = it.resval.rreal;
      return true;
    case 51:
      if (!zr::db::readAngle(f, it.resval.rreal, oblique_)) return false;
      if (f->filerType() == AcDbDxfFiler::kFileFiler) obliqueDeg_.remember(it.resval.rreal, oblique_);
      return true;
    case 7: {
      AcDbObjectId id = styleByName(f, stringOf(it));
      if (!id.isNull()) style_ = id;
      return true;
    }
    case 71: genFlags_ = it.resval.rint; return true;
    case 72:
      // Values outside 0..5 become 0, the left mode.
      horz_ = AcDb::TextHorzMode(it.resval.rint >= 0 && it.resval.rint <= 5 ? it.resval.rint : 0);
      return true;
    case 11: alignment_ = pointOf(it); alignmentRead_ = true; return true;
    case 210: normal_ = zr::db::safeNormal(vectorOf(it)); return true;
    default: return false;
  }
}

void AcDbText::finishTextRead() {
  // Runs after all groups, because 210 may follow 10 and 11. Without group 11 the alignment point
  // equals the position, and the flag is cleared so the next read starts unset.
  position_ = zr::db::ecsToWorld(normal_, position_);
  alignment_ = alignmentRead_ ? zr::db::ecsToWorld(normal_, alignment_) : position_;
  alignmentRead_ = false;
}

Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbText");
  return writeTextGroups(f, true);
}

namespace {
// A file's text without its height (40) has none: it is kept as read, as one of no height is,
// and written back without one.
Acad::ErrorStatus checkHeightRead(AcDbDxfFiler* f, bool heightRead) {
  if (heightRead || f->filerType() != AcDbDxfFiler::kFileFiler) return Acad::eOk;
  f->setError(Acad::eInvalidInput, "hauteur de texte (code de groupe 40) absente");
  return Acad::eInvalidInput;
}
}  // namespace

Acad::ErrorStatus AcDbText::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es != Acad::eOk) return es;
  // Reset before reading, so that a list without 210 gets the default normal and not the one held
  // before.
  normal_ = AcGeVector3d(0, 0, 1);
  bool heightRead = false;
  // Both AcDbText runs (the second holds 73), and, for lists without markers, 73 anywhere.
  for (int run = 0; run < 2 && es == Acad::eOk; ++run) {
    es = zr::db::readSubclass(f, "AcDbText", [&](const resbuf& it) {
      if (it.restype == 73) {
        vert_ = AcDb::TextVertMode(it.resval.rint >= 0 && it.resval.rint <= 3 ? it.resval.rint : 0);
        return true;
      }
      // Collects whether group 40 was seen across both runs, which checkHeightRead needs after the
      // loop.
      heightRead = heightRead || it.restype == 40;
      return readTextGroup(it, f);
    });
  }
  finishTextRead();
  // Runs only when the groups read well, and after finishTextRead, so the position has been
  // converted even when the height is missing.
  if (es == Acad::eOk) es = checkHeightRead(f, heightRead);
  return es;
}


// ---- Attribute definitions and attributes --------------------------------------------------

Acad::ErrorStatus AcDbText::writeAttributeFields(AcDbDxfFiler* f, const char* marker, const std::string* prompt,
                                                 const std::string& tag, int flags, int fieldLength) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbText");
  // Passing false keeps the vertical mode out of the text groups; it is written below as 74.
  writeTextGroups(f, false);
  f->writeSubclass(marker);
  // Attributes pass null, so only attribute definitions write a prompt.
  if (prompt != nullptr) f->writeString(3, *prompt);
  f->writeString(2, tag);
  f->writeInt16(70, int16_t(flags));
  // The field length and vertical mode are left out at their defaults of 0 and baseline unless the
  // filer asks for defaults.
  if (f->includesDefaultValues() || fieldLength != 0) f->writeInt16(73, int16_t(fieldLength));
  if (f->includesDefaultValues() || vert_ != AcDb::kTextBase) f->writeInt16(74, int16_t(vert_));
  return f->filerStatus();
}

Acad::ErrorStatus AcDbText::readAttributeFields(AcDbDxfFiler* f, const char* marker, std::string* prompt,
                                                std::string& tag, int& flags, int& fieldLength) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es != Acad::eOk) return es;
  normal_ = AcGeVector3d(0, 0, 1);
  bool heightRead = false;
  es = zr::db::readSubclass(f, "AcDbText", [&](const resbuf& it) {
    heightRead = heightRead || it.restype == 40;
    return readTextGroup(it, f);
  });
  // The text groups are finished and the height checked before the marker subclass is read, so a
  // failure there stops the read early.
  if (es != Acad::eOk) return es;
  finishTextRead();
  if ((es = checkHeightRead(f, heightRead)) != Acad::eOk) return es;
  return zr::db::readSubclass(f, marker, [&](const resbuf& it) {
    switch (it.restype) {
      case 3:
        if (prompt == nullptr) return false;  // an attribute has no prompt: kept as read
        *prompt = stringOf(it);
        break;
      case 2: tag = stringOf(it); break;
      case 70: flags = it.resval.rint; break;
      case 73: fieldLength = it.resval.rint; break;
      case 74: vert_ = AcDb::TextVertMode(it.resval.rint >= 0 && it.resval.rint <= 3 ? it.resval.rint : 0); break;
      default: return false;
    }
    return true;
  });
}

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const char* text, const char* tag,
                                                 const char* prompt, AcDbObjectId style)
    : AcDbText(position, text, style), tag_(tag != nullptr ? tag : ""), prompt_(prompt != nullptr ? prompt : "") {}

char* AcDbAttributeDefinition::tag() const { return zr::db::mallocCopy(tag_); }
char* AcDbAttributeDefinition::prompt() const { return zr::db::mallocCopy(prompt_); }

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const char* tag) {
  // A tag must be present, non-empty and free of spaces; otherwise the old tag is kept.
  if (tag == nullptr || *tag == '\0' || std::strchr(tag, ' ') != nullptr) return Acad::eInvalidInput;
  tag_ = tag;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const char* prompt) {
  prompt_ = prompt != nullptr ? prompt : "";
  return Acad::eOk;
}

// Sets or clears one bit of flags_. For example, flags 5 (invisible and verifiable) with
// setVerifiable(false) becomes 1.
#define ZR_FLAG_SETTER(CLASS, NAME, BIT) \
  Acad::ErrorStatus CLASS::NAME(bool v) { flags_ = v ? (flags_ | BIT) : (flags_ & ~BIT); return Acad::eOk; }
ZR_FLAG_SETTER(AcDbAttributeDefinition, setInvisible, 1)
ZR_FLAG_SETTER(AcDbAttributeDefinition, setConstant, 2)
ZR_FLAG_SETTER(AcDbAttributeDefinition, setVerifiable, 4)
ZR_FLAG_SETTER(AcDbAttributeDefinition, setPreset, 8)
ZR_FLAG_SETTER(AcDbAttribute, setInvisible, 1)
#undef ZR_FLAG_SETTER

Acad::ErrorStatus AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* f) const {
  return writeAttributeFields(f, "AcDbAttributeDefinition", &prompt_, tag_, flags_, fieldLength_);
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfInFields(AcDbDxfFiler* f) {
  return readAttributeFields(f, "AcDbAttributeDefinition", &prompt_, tag_, flags_, fieldLength_);
}

AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const char* text, const char* tag, AcDbObjectId style)
    : AcDbText(position, text, style), tag_(tag != nullptr ? tag : "") {}

char* AcDbAttribute::tag() const { return zr::db::mallocCopy(tag_); }

Acad::ErrorStatus AcDbAttribute::setTag(const char* tag) {
  if (tag == nullptr || *tag == '\0' || std::strchr(tag, ' ') != nullptr) return Acad::eInvalidInput;
  tag_ = tag;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* def, const AcGeMatrix3d& xform) {
  if (def == nullptr) return Acad::eNullObjectPointer;
  // Checked against the definition before anything is copied, so a rejected matrix leaves the
  // attribute unchanged.
  if (!zr::db::transformStaysFinite(*def, xform)) return Acad::eInvalidInput;
  position_ = def->position();
  alignment_ = def->alignmentPoint();
  text_ = def->textStringConst();
  style_ = def->textStyle();
  height_ = def->height();
  widthFactor_ = def->widthFactor();
  rotation_ = def->rotation();
  oblique_ = def->oblique();
  horz_ = def->horizontalMode();
  vert_ = def->verticalMode();
  genFlags_ = def->generationFlags();
  thickness_ = def->thickness();
  normal_ = def->normal();
  tag_ = def->tagConst();
  // Rebuilds the bits 1, 2, 4 and 8 from the definition's predicates, the same bits the setters
  // above use.
  flags_ = (def->isInvisible() ? 1 : 0) | (def->isConstant() ? 2 : 0) | (def->isVerifiable() ? 4 : 0) |
           (def->isPreset() ? 8 : 0);
  fieldLength_ = def->fieldLength();
  setPropertiesFrom(def);
  // The copied values are in the definition's coordinates; the matrix then places them, so the
  // result is whatever transformBy returns.
  return transformBy(xform);
}

Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* f) const {
  return writeAttributeFields(f, "AcDbAttribute", nullptr, tag_, flags_, fieldLength_);
}

Acad::ErrorStatus AcDbAttribute::dxfInFields(AcDbDxfFiler* f) {
  return readAttributeFields(f, "AcDbAttribute", nullptr, tag_, flags_, fieldLength_);
}

// ---- Multiline text ------------------------------------------------------------------------

Acad::ErrorStatus AcDbMText::setContents(const char* text) {
  contents_ = text != nullptr ? text : "";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setTextHeight(double h) {
  if (!(h > 0.0) || !std::isfinite(h)) return Acad::eInvalidInput;
  height_ = h;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& n) {
  if (!zr::db::isFinite(n) || n.isZeroLength()) return Acad::eInvalidInput;
  normal_ = zr::db::safeNormal(n);
  return Acad::eOk;
}

void AcDbMText::setDatabaseDefaults(AcDbDatabase* db) {
  AcDbEntity::setDatabaseDefaults(db);
  if (db == nullptr) db = zr::db::databaseFor(this);
  if (db == nullptr) return;
  // Unlike a line text, no default height is filled in here.
  if (!style_.isNull() && style_.database() != db) style_ = db->textStyleId(styleName(style_));
  if (style_.isNull()) style_ = db->textstyle();
}

Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& m) {
  if (!zr::db::transformStaysFinite(*this, m)) return Acad::eInvalidInput;
  const double s = zr::db::planeScale(m, normal_);
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  const AcGeVector3d dir = ax * std::cos(rotation_) + ay * std::sin(rotation_);
  location_ = zr::db::xformPoint(m, location_);
  normal_ = xformNormal(m, normal_);
  const AcGeVector3d newDir = zr::db::xformVector(m, dir);
  AcGeVector3d nx, ny;
  zr::db::ecsAxes(normal_, nx, ny);
  rotation_ = zr::db::normalizeAngle(std::atan2(newDir.dotProduct(ny), newDir.dotProduct(nx)));
  // Height and width scale together with the plane, and only for a positive scale.
  if (s > 0.0) {
    height_ *= s;
    width_ *= s;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getGeomExtents(AcDbExtents& extents) const {
  double w = 0.0, h = 0.0;
  zr::ge::mtextSize(contents_, height_, w, h);
  // The box is at least as wide as the stored width, and wider when the measured text is wider.
  if (width_ > w) w = width_;
  // The attachment point's place in the box: columns left/centre/right, rows top/middle/bottom.
  const int a = int(attachment_) - 1;
  // Attachments 1..9 are numbered row by row. For example, attachment 5 gives a = 4 and fx = fy =
  // 0.5, so the location is the box centre; attachment 9 gives fx = fy = 1, so the location is the
  // bottom-right corner.
  const double fx = (a % 3) * 0.5, fy = (a / 3) * 0.5;
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  const AcGeVector3d dx = ax * std::cos(rotation_) + ay * std::sin(rotation_);
  // dy is the in-plane direction perpendicular to the text direction, pointing up the box, so
  // subtracting it moves down the rows.
  const AcGeVector3d dy = normal_.crossProduct(dx);
  const AcGePoint3d topLeft = location_ - dx * (fx * w) + dy * (fy * h);
  extents.reset();
  extents.addPoint(topLeft);
  extents.addPoint(topLeft + dx * w);
  extents.addPoint(topLeft - dy * h);
  extents.addPoint(topLeft + dx * w - dy * h);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::dxfOutFields(AcDbDxfFiler* f) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
  if (es != Acad::eOk) return es;
  f->writeSubclass("AcDbMText");
  f->writePoint3d(10, location_);
  f->writeDouble(40, height_);
  f->writeDouble(41, width_);
  f->writeInt16(71, int16_t(attachment_));
  // The direction as the file gave it: a file without one gets none (groups kept as read
  // after the text, such as its columns, stay after it).
  if (direction_ != 0 || f->includesDefaultValues()) f->writeInt16(72, int16_t(direction_ != 0 ? direction_ : 1));
  if (f->filerType() == AcDbDxfFiler::kFileFiler) {
    // Long contents go as 250-byte pieces (3) before the last (1).
    const std::vector<std::string> parts = chunks(contents_, 250);
    for (size_t i = 0; i + 1 < parts.size(); ++i) f->writeString(3, parts[i]);
    f->writeString(1, parts.back());
  } else {
    f->writeString(1, contents_);
  }
  f->writeString(7, writtenStyleName(f, style_));
  const bool file = f->filerType() == AcDbDxfFiler::kFileFiler;
  // The normal_ held in memory is not changed; only the vector written goes through normalRead_.
  const AcGeVector3d normal = file ? normalRead_.toWrite(normal_) : normal_;
  if (f->includesDefaultValues() || !zr::db::isDefaultNormal(normal)) f->writeVector3d(210, normal);
  // The rotation as the file gave it: an angle (50), a direction (11), or nothing when 0.
  if (file && rotationGroup_ == 50) {
    f->writeDouble(50, rotationDeg_.toDegrees(rotation_));
  } else if (!file || rotationGroup_ == 11 || rotation_ != 0.0) {
    const AcGeVector3d dir = direction();
    f->writeVector3d(11, file ? directionRead_.toWrite(dir) : dir);
  }
  return f->filerStatus();
}

// The unit direction in the text's plane; a rotation of π/2, for example, gives the plane's y
// axis.
AcGeVector3d AcDbMText::direction() const {
  AcGeVector3d ax, ay;
  zr::db::ecsAxes(normal_, ax, ay);
  return ax * std::cos(rotation_) + ay * std::sin(rotation_);
}

Acad::ErrorStatus AcDbMText::dxfInFields(AcDbDxfFiler* f) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
  if (es != Acad::eOk) return es;
  std::string pieces;
  AcGeVector3d dir, normalRead(0, 0, 1);
  bool haveDir = false, haveRotation = false, haveText = false, sawDir = false;
  normal_ = AcGeVector3d(0, 0, 1);
  const bool file = f->filerType() == AcDbDxfFiler::kFileFiler;
  if (file) direction_ = 0;  // until the file gives one
  es = zr::db::readSubclass(f, "AcDbMText", [&](const resbuf& it) {
    switch (it.restype) {
      case 10: location_ = pointOf(it); break;
      case 40:
        // A file's text of no height is kept as read, as a line text's is; an entity list's
        // leaves the height as it was.
        if (!(it.resval.rreal > 0) && file) {
          f->setError(Acad::eInvalidInput, "hauteur de texte " + std::to_string(it.resval.rreal) + " non positive");
          return false;
        }
        // For any filer, a height that is not positive is never stored, so height_ stays positive.
        if (it.resval.rreal > 0) height_ = it.resval.rreal;
        break;
      case 41: width_ = it.resval.rreal; break;
      case 71:
        // Values outside 1..9 become 1, the top-left attachment.
        attachment_ = AcDb::AttachmentPoint(it.resval.rint >= 1 && it.resval.rint <= 9 ? it.resval.rint : 1);
        break;
      // The pieces in the order of the file, the last (1) included: some programs write more
      // pieces after it.
      case 3: case 1: pieces += stringOf(it); haveText = true; break;
      case 7: {
        AcDbObjectId id = styleByName(f, stringOf(it));
        if (!id.isNull()) style_ = id;
        break;
      }
      case 210:
        normalRead = vectorOf(it);
        normal_ = zr::db::safeNormal(normalRead);
        break;
      case 11:
        dir = vectorOf(it);
        sawDir = true;
        // A zero vector still counts as seen for writing back, but it is not used to derive the
        // rotation.
        haveDir = !dir.isZeroLength();
        break;
      case 50:
        if (!zr::db::readAngle(f, it.resval.rreal, rotation_)) return false;
        if (file) rotationDeg_.remember(it.resval.rreal, rotation_);
        haveRotation = true;
        break;
      case 72: direction_ = it.resval.rint >= 1 && it.resval.rint <= 5 ? it.resval.rint : 1; break;
      default: return false;  // spacing, background, columns ... kept as read
    }
    return true;
  });
  if (haveText) contents_ = std::move(pieces);
  // An angle given as 50 wins over a direction given as 11. The direction is turned into an angle
  // only after the loop, because 210 may come after 11 and the final normal's axes are needed.
  if (haveDir && !haveRotation) {
    AcGeVector3d ax, ay;
    zr::db::ecsAxes(normal_, ax, ay);
    rotation_ = zr::db::normalizeAngle(std::atan2(dir.dotProduct(ay), dir.dotProduct(ax)));
  }
  // Records which group gave the rotation, so dxfOutFields can write it back the same way.
  rotationGroup_ = haveRotation ? 50 : sawDir ? 11 : 0;
  if (file) {
    // Written back as read while the text keeps the direction and normal made of them.
    normalRead_.remember(normalRead, normal_);
    // A direction is remembered only when it was the source of the rotation; otherwise any earlier
    // record is dropped.
    if (sawDir && !haveRotation) directionRead_.remember(dir, direction());
    else directionRead_.forget();
  }
  return es;
}
