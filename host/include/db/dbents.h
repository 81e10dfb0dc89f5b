// The simple entities: lines, rays, construction lines, arcs, circles, points, texts, multiline
// texts, traces, 3D faces, viewports, and block references with attributes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/dbcurve.h"
#include "db/dbfinite.h"
#include "db/degreesmemo.h"
#include "db/vectormemo.h"
#include "ge/gearc3d.h"

class AcDbObjectIterator;

class AcDbLine : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLine);
  AcDbLine() = default;
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : start_(start), end_(end) {}
  AcGePoint3d startPoint() const { return start_; }
  AcGePoint3d endPoint() const { return end_; }
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& p);
  double thickness() const { return thickness_; }
  Acad::ErrorStatus setThickness(double t) { if (!zr::db::isFinite(t)) return Acad::eInvalidInput; thickness_ = t; return Acad::eOk; }
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  bool zrGeCurve(zr::ge::Curve& out) const override;
  AcDbCurve* zrSubCurve(double p0, double p1) const override;
  Acad::ErrorStatus getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

 private:
  AcGePoint3d start_, end_;
  double thickness_ = 0.0;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
};

// A half-infinite line from basePoint along unitDir (parameter: distance from the base).
class AcDbRay : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRay);
  AcGePoint3d basePoint() const { return base_; }
  void setBasePoint(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return; base_ = p; }
  AcGeVector3d unitDir() const { return dir_; }
  void setUnitDir(const AcGeVector3d& v);
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  bool zrGeCurve(zr::ge::Curve& out) const override;

 protected:
  // The base point (10) or direction (11) of a file, snapshot or list; a file's direction of
  // zero length fails the reading (the line is then kept as read).
  bool readLineGroup(AcDbDxfFiler* f, const resbuf& it);

  AcGePoint3d base_;
  AcGeVector3d dir_ = AcGeVector3d(1, 0, 0);
};

// An infinite line through basePoint along unitDir.
class AcDbXline : public AcDbRay {
 public:
  ACRX_DECLARE_MEMBERS(AcDbXline);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  bool zrGeCurve(zr::ge::Curve& out) const override;
};

// A circle in the plane of its normal; the centre is in world coordinates.
class AcDbCircle : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCircle);
  AcDbCircle() = default;
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  AcGePoint3d center() const { return center_; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; center_ = p; return Acad::eOk; }
  double radius() const { return radius_; }
  // eInvalidInput for a radius <= 0.
  Acad::ErrorStatus setRadius(double r);
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return thickness_; }
  Acad::ErrorStatus setThickness(double t) { if (!zr::db::isFinite(t)) return Acad::eInvalidInput; thickness_ = t; return Acad::eOk; }
  bool isClosed() const override { return true; }
  bool isPeriodic() const override { return true; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  bool zrGeCurve(zr::ge::Curve& out) const override;
  AcDbCurve* zrSubCurve(double p0, double p1) const override;
  Acad::ErrorStatus getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const override;

 protected:
  AcGePoint3d center_;
  double radius_ = 1.0;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
  double thickness_ = 0.0;
};

// A circular arc counter-clockwise from startAngle to endAngle about its normal; angles are
// measured from the x axis of the normal's arbitrary-axis system (the world x axis for +z).
class AcDbArc : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbArc);
  AcDbArc() = default;
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  AcGePoint3d center() const { return center_; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; center_ = p; return Acad::eOk; }
  double radius() const { return radius_; }
  Acad::ErrorStatus setRadius(double r);
  double startAngle() const { return startAngle_; }
  Acad::ErrorStatus setStartAngle(double a);
  double endAngle() const { return endAngle_; }
  Acad::ErrorStatus setEndAngle(double a);
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return thickness_; }
  Acad::ErrorStatus setThickness(double t) { if (!zr::db::isFinite(t)) return Acad::eInvalidInput; thickness_ = t; return Acad::eOk; }
  // The sweep, in (0, 2 pi].
  double sweep() const;
  // The arc as a geometry-library arc (angles from the arbitrary-axis x axis).
  AcGeCircArc3d zrGeArc() const;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  bool zrGeCurve(zr::ge::Curve& out) const override;
  AcDbCurve* zrSubCurve(double p0, double p1) const override;
  Acad::ErrorStatus getOffsetCurves(double offset, AcDbVoidPtrArray& curves) const override;

 private:
  AcGePoint3d center_;
  double radius_ = 1.0;
  double startAngle_ = 0.0, endAngle_ = 0.0;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
  double thickness_ = 0.0;
  zr::db::DegreesMemo startDeg_, endDeg_;
};

class AcDbPoint : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPoint);
  AcDbPoint() = default;
  explicit AcDbPoint(const AcGePoint3d& p) : position_(p) {}
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; position_ = p; return Acad::eOk; }
  double thickness() const { return thickness_; }
  Acad::ErrorStatus setThickness(double t) { if (!zr::db::isFinite(t)) return Acad::eInvalidInput; thickness_ = t; return Acad::eOk; }
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double ecsRotation() const { return ecsRotation_; }
  Acad::ErrorStatus setEcsRotation(double a) { if (!zr::db::isFinite(a)) return Acad::eInvalidInput; ecsRotation_ = a; return Acad::eOk; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  AcGePoint3d position_;
  double thickness_ = 0.0;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
  double ecsRotation_ = 0.0;
};

// A single-line text. position() is the insertion (group 10); alignmentPoint() (group 11) is
// used for every justification but left/base, where the host keeps it equal to the position.
class AcDbText : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbText);
  AcDbText() = default;
  AcDbText(const AcGePoint3d& position, const char* text, AcDbObjectId style = AcDbObjectId(),
           double height = 0.0, double rotation = 0.0);

  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; position_ = p; return Acad::eOk; }
  AcGePoint3d alignmentPoint() const { return alignment_; }
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; alignment_ = p; return Acad::eOk; }
  bool isDefaultAlignment() const { return horz_ == AcDb::kTextLeft && vert_ == AcDb::kTextBase; }
  const char* textStringConst() const { return text_.c_str(); }
  // A malloc'ed copy the caller frees.
  char* textString() const;
  Acad::ErrorStatus setTextString(const char* text);
  AcDbObjectId textStyle() const { return style_; }
  Acad::ErrorStatus setTextStyle(AcDbObjectId style) { style_ = style; return Acad::eOk; }
  double height() const { return height_; }
  Acad::ErrorStatus setHeight(double h);
  double widthFactor() const { return widthFactor_; }
  Acad::ErrorStatus setWidthFactor(double w);
  double rotation() const { return rotation_; }
  Acad::ErrorStatus setRotation(double a) { return zr::db::takeAngle(a, rotation_) ? Acad::eOk : Acad::eInvalidInput; }
  double oblique() const { return oblique_; }
  Acad::ErrorStatus setOblique(double a) { return zr::db::takeAngle(a, oblique_) ? Acad::eOk : Acad::eInvalidInput; }
  AcDb::TextHorzMode horizontalMode() const { return horz_; }
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode m) { horz_ = m; return Acad::eOk; }
  AcDb::TextVertMode verticalMode() const { return vert_; }
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode m) { vert_ = m; return Acad::eOk; }
  // Group 71: 2 mirrored in x, 4 upside down.
  int generationFlags() const { return genFlags_; }
  void setGenerationFlags(int f) { genFlags_ = f; }
  double thickness() const { return thickness_; }
  Acad::ErrorStatus setThickness(double t) { if (!zr::db::isFinite(t)) return Acad::eInvalidInput; thickness_ = t; return Acad::eOk; }
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);

  void setDatabaseDefaults(AcDbDatabase* db = nullptr) override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  // The box of the text by the width model of the text-box function (zr::db::textWidthModel).
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 protected:
  // The AcDbText groups without the subclass marker, shared with attributes.
  Acad::ErrorStatus writeTextGroups(AcDbDxfFiler* filer, bool withVertical) const;
  // Handles one AcDbText group; false when the code is not a text group.
  bool readTextGroup(const resbuf& item, AcDbDxfFiler* filer);
  // Turns the points read (in the text's coordinate system) into world points.
  void finishTextRead();
  // The filing of attributes and their definitions: the entity's and the text's groups, then
  // under `marker` the definition's prompt (when `prompt` is given), tag, flags, field length
  // and vertical alignment.
  Acad::ErrorStatus writeAttributeFields(AcDbDxfFiler* filer, const char* marker, const std::string* prompt,
                                         const std::string& tag, int flags, int fieldLength) const;
  Acad::ErrorStatus readAttributeFields(AcDbDxfFiler* filer, const char* marker, std::string* prompt,
                                        std::string& tag, int& flags, int& fieldLength);
  bool alignmentRead_ = false;

  AcGePoint3d position_, alignment_;
  std::string text_;
  AcDbObjectId style_;
  double height_ = 0.0;  // 0: the style's or the database's text size when added
  double widthFactor_ = 1.0;
  double rotation_ = 0.0, oblique_ = 0.0;
  AcDb::TextHorzMode horz_ = AcDb::kTextLeft;
  AcDb::TextVertMode vert_ = AcDb::kTextBase;
  int genFlags_ = 0;
  double thickness_ = 0.0;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
  zr::db::DegreesMemo rotationDeg_, obliqueDeg_;
};

class AcDbMText : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbMText);
  AcGePoint3d location() const { return location_; }
  Acad::ErrorStatus setLocation(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; location_ = p; return Acad::eOk; }
  const char* contents() const { return contents_.c_str(); }
  Acad::ErrorStatus setContents(const char* text);
  double textHeight() const { return height_; }
  Acad::ErrorStatus setTextHeight(double h);
  double width() const { return width_; }
  Acad::ErrorStatus setWidth(double w) { if (!zr::db::isFinite(w)) return Acad::eInvalidInput; width_ = w; return Acad::eOk; }
  double rotation() const { return rotation_; }
  Acad::ErrorStatus setRotation(double a) { return zr::db::takeAngle(a, rotation_) ? Acad::eOk : Acad::eInvalidInput; }
  AcDb::AttachmentPoint attachment() const { return attachment_; }
  Acad::ErrorStatus setAttachment(AcDb::AttachmentPoint a) { attachment_ = a; return Acad::eOk; }
  AcDbObjectId textStyle() const { return style_; }
  Acad::ErrorStatus setTextStyle(AcDbObjectId style) { style_ = style; return Acad::eOk; }
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // The text's x direction in the world, from its rotation in the plane of its normal.
  AcGeVector3d direction() const;

  void setDatabaseDefaults(AcDbDatabase* db = nullptr) override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  AcGePoint3d location_;
  std::string contents_;
  double height_ = 2.5, width_ = 0.0, rotation_ = 0.0;
  AcDb::AttachmentPoint attachment_ = AcDb::kTopLeft;
  int direction_ = 1;  // group 72: 1 left to right, 3 top to bottom, 5 by style
  int rotationGroup_ = 11;  // how a file gives the rotation: 50, 11, or 0 for none
  zr::db::DegreesMemo rotationDeg_;
  zr::db::VectorMemo directionRead_, normalRead_;  // 11 and 210 as a file gave them
  AcDbObjectId style_;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
};

// A filled quadrilateral (TRACE). Corner order as in the file: 0, 1, 2, 3 with 2 and 3 drawn
// crosswise, as the host does.
class AcDbTrace : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTrace);
  AcDbTrace() = default;
  AcDbTrace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
  // eInvalidIndex outside 0..3.
  Acad::ErrorStatus getPointAt(uint16_t index, AcGePoint3d& p) const;
  Acad::ErrorStatus setPointAt(uint16_t index, const AcGePoint3d& p);
  double thickness() const { return thickness_; }
  Acad::ErrorStatus setThickness(double t) { if (!zr::db::isFinite(t)) return Acad::eInvalidInput; thickness_ = t; return Acad::eOk; }
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  AcGePoint3d pts_[4];
  double thickness_ = 0.0;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
};

// A 3D face: four corners (the fourth equal to the third for a triangle), each edge visible
// or not (group 70 bits 1, 2, 4, 8 for edges 0..3 invisible).
class AcDbFace : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbFace);
  AcDbFace() = default;
  AcDbFace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
           bool e0Visible = true, bool e1Visible = true, bool e2Visible = true, bool e3Visible = true);
  AcDbFace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2,
           bool e0Visible = true, bool e1Visible = true, bool e2Visible = true, bool e3Visible = true);
  Acad::ErrorStatus getVertexAt(uint16_t index, AcGePoint3d& p) const;
  Acad::ErrorStatus setVertexAt(uint16_t index, const AcGePoint3d& p);
  Acad::ErrorStatus isEdgeVisibleAt(uint16_t index, bool& visible) const;
  Acad::ErrorStatus makeEdgeVisibleAt(uint16_t index);
  Acad::ErrorStatus makeEdgeInvisibleAt(uint16_t index);
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  AcGePoint3d pts_[4];
  int invisible_ = 0;
};

// A paper-space viewport: its centre and size on the sheet, and the view it shows.
class AcDbViewport : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbViewport);
  AcGePoint3d centerPoint() const { return center_; }
  Acad::ErrorStatus setCenterPoint(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; center_ = p; return Acad::eOk; }
  double width() const { return width_; }
  Acad::ErrorStatus setWidth(double w) { if (!zr::db::isFinite(w)) return Acad::eInvalidInput; width_ = w; return Acad::eOk; }
  double height() const { return height_; }
  Acad::ErrorStatus setHeight(double h) { if (!zr::db::isFinite(h)) return Acad::eInvalidInput; height_ = h; return Acad::eOk; }
  AcGePoint2d viewCenter() const { return viewCenter_; }
  Acad::ErrorStatus setViewCenter(const AcGePoint2d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; viewCenter_ = p; return Acad::eOk; }
  double viewHeight() const { return viewHeight_; }
  Acad::ErrorStatus setViewHeight(double h) { if (!zr::db::isFinite(h)) return Acad::eInvalidInput; viewHeight_ = h; return Acad::eOk; }
  int number() const { return number_; }
  // Refused (eInvalidInput) outside 16 bits, as the file holds it.
  Acad::ErrorStatus setNumber(int n) {
    if (n < -32768 || n > 32767) return Acad::eInvalidInput;
    number_ = n;
    return Acad::eOk;
  }
  // Group 68: 0 off, -1 on but off screen, n > 0 on (its place in the stack of viewports).
  int status() const { return status_; }
  Acad::ErrorStatus setStatus(int s) {
    if (s < -32768 || s > 32767) return Acad::eInvalidInput;
    status_ = s;
    return Acad::eOk;
  }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  AcGePoint3d center_;
  double width_ = 0.0, height_ = 0.0;
  AcGePoint2d viewCenter_;
  double viewHeight_ = 1.0;
  int number_ = 1;
  int status_ = 1;
};

// An attribute definition of a block (ATTDEF): a text with a tag, a prompt and flags
// (group 70: 1 invisible, 2 constant, 4 verify, 8 preset).
class AcDbAttributeDefinition : public AcDbText {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);
  AcDbAttributeDefinition() = default;
  AcDbAttributeDefinition(const AcGePoint3d& position, const char* text, const char* tag,
                          const char* prompt, AcDbObjectId style = AcDbObjectId());
  const char* tagConst() const { return tag_.c_str(); }
  char* tag() const;  // malloc'ed copy
  Acad::ErrorStatus setTag(const char* tag);
  const char* promptConst() const { return prompt_.c_str(); }
  char* prompt() const;  // malloc'ed copy
  Acad::ErrorStatus setPrompt(const char* prompt);
  bool isInvisible() const { return (flags_ & 1) != 0; }
  Acad::ErrorStatus setInvisible(bool v);
  bool isConstant() const { return (flags_ & 2) != 0; }
  Acad::ErrorStatus setConstant(bool v);
  bool isVerifiable() const { return (flags_ & 4) != 0; }
  Acad::ErrorStatus setVerifiable(bool v);
  bool isPreset() const { return (flags_ & 8) != 0; }
  Acad::ErrorStatus setPreset(bool v);
  int fieldLength() const { return fieldLength_; }
  // Refused (eInvalidInput) outside 0 .. 32767, a 16-bit group of the file.
  Acad::ErrorStatus setFieldLength(int n) {
    if (n < 0 || n > 32767) return Acad::eInvalidInput;
    fieldLength_ = n;
    return Acad::eOk;
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  std::string tag_, prompt_;
  int flags_ = 0;
  int fieldLength_ = 0;
};

// An attribute of a block reference (ATTRIB), owned by the reference.
class AcDbAttribute : public AcDbText {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAttribute);
  AcDbAttribute() = default;
  AcDbAttribute(const AcGePoint3d& position, const char* text, const char* tag,
                AcDbObjectId style = AcDbObjectId());
  const char* tagConst() const { return tag_.c_str(); }
  char* tag() const;  // malloc'ed copy
  Acad::ErrorStatus setTag(const char* tag);
  bool isInvisible() const { return (flags_ & 1) != 0; }
  Acad::ErrorStatus setInvisible(bool v);
  bool isConstant() const { return (flags_ & 2) != 0; }
  bool isVerifiable() const { return (flags_ & 4) != 0; }
  bool isPreset() const { return (flags_ & 8) != 0; }
  int fieldLength() const { return fieldLength_; }
  // Refused (eInvalidInput) outside 0 .. 32767, a 16-bit group of the file.
  Acad::ErrorStatus setFieldLength(int n) {
    if (n < 0 || n > 32767) return Acad::eInvalidInput;
    fieldLength_ = n;
    return Acad::eOk;
  }
  // Takes tag, flags, text, style and placement from a definition, moved by `xform` (the
  // reference's block transform).
  Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* def, const AcGeMatrix3d& xform);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 private:
  std::string tag_;
  int flags_ = 0;
  int fieldLength_ = 0;
};

// Attributes many block references have alike but for their texts (a survey point's four): each
// an attribute in no database, its position and alignment point counted from the reference's
// position. Checked once when made, shared by every reference given them.
class ZrAttributeModels {
 public:
  // eInvalidInput (and null) for none, or one in a database, without a tag or holding a number
  // that is not finite.
  static std::shared_ptr<const ZrAttributeModels> make(std::vector<std::unique_ptr<AcDbAttribute>> attributes,
                                                      Acad::ErrorStatus& es);
  size_t size() const { return attributes_.size(); }
  const AcDbAttribute& operator[](size_t k) const { return *attributes_[k]; }

 private:
  std::vector<std::unique_ptr<AcDbAttribute>> attributes_;
};

// Walks the ids of a complex entity's sub-objects (attributes, vertices); deleted by the caller.
class AcDbObjectIterator {
 public:
  explicit AcDbObjectIterator(std::vector<AcDbObjectId> ids);
  bool done() const { return pos_ >= ids_.size(); }
  void step(bool backwards = false, bool skipErasedObjects = true);
  void start(bool atEnd = false);
  AcDbObjectId objectId() const { return done() ? AcDbObjectId() : ids_[pos_]; }
  AcDbEntity* entity() const;  // not supported: null (open by objectId instead)
  bool seek(AcDbObjectId id);

 private:
  std::vector<AcDbObjectId> ids_;
  size_t pos_ = 0;
};

// An insertion of a block (INSERT), with the attributes it owns.
class AcDbBlockReference : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockReference);
  AcDbBlockReference() = default;
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);
  ~AcDbBlockReference() override;

  AcDbObjectId blockTableRecord() const { return block_; }
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId block) { block_ = block; return Acad::eOk; }
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { if (!zr::db::isFinite(p)) return Acad::eInvalidInput; position_ = p; return Acad::eOk; }
  AcGeVector3d scaleFactors() const { return scale_; }
  // eInvalidInput when a factor is zero.
  Acad::ErrorStatus setScaleFactors(const AcGeVector3d& s);
  double rotation() const { return rotation_; }
  Acad::ErrorStatus setRotation(double a) { return zr::db::takeAngle(a, rotation_) ? Acad::eOk : Acad::eInvalidInput; }
  AcGeVector3d normal() const { return normal_; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // From the block's coordinates to the world: origin, scale, rotation, normal, position.
  AcGeMatrix3d blockTransform() const;

  // Adds a new attribute (not in a database) to the reference, which must be in a database
  // and open for write: the attribute gets a handle and is left open for write (close it).
  Acad::ErrorStatus appendAttribute(AcDbAttribute* attr);
  Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* attr);
  AcDbObjectIterator* attributeIterator() const;
  const std::vector<AcDbObjectId>& attributeIds() const { return attributes_; }
  // Appends one attribute for each model, the k-th with texts[k] as its text: what appending a
  // copy of each model placed from the reference's position would give, the models' properties
  // taken as they stand (give them the database's defaults first). Made for many references
  // alike: each attribute has its id and handle at once, but its object is made only when it is
  // opened; the reference keeps the texts until then. All or nothing: eInvalidInput for counts
  // that differ, a text holding a NUL or a place that is not finite; eOutOfRange when the
  // handles run out. A second call makes the objects of the first first.
  Acad::ErrorStatus zrAppendAttributes(std::shared_ptr<const ZrAttributeModels> models,
                                       const std::vector<std::string>& texts);
  // The tag and text of an attribute appended so whose object is not made yet, read without
  // making it (valid while the reference is open); false for any other attribute (erased or
  // made), which is opened as usual.
  bool zrAttributeNotMade(AcDbObjectId id, const char*& tag, const char*& text) const;
  // Internal (the database, the DXF writer, extents): the object of such an attribute, made now
  // (a new object in no database, without id or owner); null for another stub.
  AcDbAttribute* zrMakePart(const AcDbStub* stub) const;
  AcDbObjectIdArray subObjectIds() const override;
  Acad::ErrorStatus adoptReadChild(AcDbObjectId child) override;
  AcDbHandle seqendHandle() const override { return seqend_.handle; }
  void setSeqendHandle(AcDbHandle h) override { seqend_.handle = h; }
  const resbuf* zrSeqendGroups() const override { return seqend_.groups(); }
  void zrSetSeqendGroups(resbuf* chain) override { seqend_.setGroups(chain); }

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  // The block's entities' extents through the block transform.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

 protected:
  // The subclass marker of the reference's groups, and the groups a kind of reference adds
  // (rows and columns): read one (false when it is not one of them), write them all.
  virtual const char* zrReferenceSubclass() const { return "AcDbBlockReference"; }
  virtual bool zrReadGridGroup(const resbuf&) { return false; }
  virtual void zrWriteGridGroups(AcDbDxfFiler*) const {}

 public:
  // True when the file read said attributes follow (66 1), even with none after it: the
  // reference is written with its SEQEND again.
  bool zrSaysAttributesFollow() const { return attributesFollow_; }

 private:
  // The marker of the reference's groups in what `f` reads next.
  const char* referenceMarker(AcDbDxfFiler* f) const;

  AcDbObjectId block_;
  AcGePoint3d position_;
  AcGeVector3d scale_ = AcGeVector3d(1, 1, 1);
  double rotation_ = 0.0;
  AcGeVector3d normal_ = AcGeVector3d(0, 0, 1);
  std::vector<AcDbObjectId> attributes_;
  // The attributes appended from models, whose stubs' keys run from firstKey: their texts, one
  // after the other, each ended by a NUL.
  struct AttributesNotMade {
    int64_t firstKey = 0;
    std::shared_ptr<const ZrAttributeModels> models;
    AcGePoint3d base;
    std::string texts;
  };
  std::unique_ptr<AttributesNotMade> notMade_;
  // The place of a stub in notMade_; false for another stub.
  bool partOf(const AcDbStub* stub, size_t& index) const;
  const char* partText(size_t index) const;
  // Makes the object of every attribute not made yet.
  void makeEveryPart();
  zr::db::SeqendEntry seqend_;
  zr::db::DegreesMemo rotationDeg_;
  bool attributesFollow_ = false;
};

// A block inserted as a grid of rows and columns (written as an INSERT with rows and columns).
class AcDbMInsertBlock : public AcDbBlockReference {
 public:
  ACRX_DECLARE_MEMBERS(AcDbMInsertBlock);
  AcDbMInsertBlock() = default;
  const char* dxfTypeName() const override { return "INSERT"; }
  // Counts of at least 1 and at most 32767 (16-bit groups of the file); spacings in the block's
  // own coordinates (before rotation).
  uint16_t columns() const { return columns_; }
  uint16_t rows() const { return rows_; }
  double columnSpacing() const { return columnSpacing_; }
  double rowSpacing() const { return rowSpacing_; }
  Acad::ErrorStatus setColumns(uint16_t n);
  Acad::ErrorStatus setRows(uint16_t n);
  Acad::ErrorStatus setColumnSpacing(double d) { if (!zr::db::isFinite(d)) return Acad::eInvalidInput; columnSpacing_ = d; return Acad::eOk; }
  Acad::ErrorStatus setRowSpacing(double d) { if (!zr::db::isFinite(d)) return Acad::eInvalidInput; rowSpacing_ = d; return Acad::eOk; }
  // The extents of every copy of the block in the grid.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

 protected:
  const char* zrReferenceSubclass() const override { return "AcDbMInsertBlock"; }
  bool zrReadGridGroup(const resbuf& item) override;
  void zrWriteGridGroups(AcDbDxfFiler* filer) const override;

 private:
  uint16_t columns_ = 1, rows_ = 1;
  double columnSpacing_ = 0.0, rowSpacing_ = 0.0;
};

using AcDbBlockReferencePointer = AcDbObjectPointer<AcDbBlockReference>;
