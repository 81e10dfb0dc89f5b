// The editor's state kept per document: last point, previous selection, the view and the
// transient graphics drawn in each viewport, plus the drawing the editor works on.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ads.h"
#include "ed/transient.h"

struct resbuf;

namespace zr::ed {

// How the editor reaches the entities of a drawing. The database module supplies the real one;
// tests supply a fixture. Every call reports failure by its return value.
class EntityAccess {
 public:
  virtual ~EntityAccess() = default;
  // The first main entity of the drawing after `after` (null: the first one), in drawing order;
  // never a vertex, attribute or sequence end, which belong to their polyline or block
  // reference. False at the end.
  virtual bool next(const int64_t* after, ads_name out) = 0;
  // The main entity of a live entity: itself, or the entity owning a vertex, attribute or
  // sequence end. False for a name of no live entity. The default takes every entity whose
  // data can be read as a main one.
  virtual bool mainEntity(const int64_t* ent, ads_name out);
  // The most recently created entity. False when the drawing has none.
  virtual bool last(ads_name out) = 0;
  // The entity's DXF type as its data list gives it as group 0 ("LINE"), read without the list;
  // false when not known (the default).
  virtual bool typeName(const int64_t* ent, std::string& out);
  // The entity's data list as acdbEntGetX gives it (`apps` as its application filter), or null
  // for a name that is not an entity of the drawing. The caller releases it.
  virtual resbuf* entGet(const int64_t* ent, const resbuf* apps) = 0;
  // The entity's geometric extents; false when it has none.
  virtual bool extents(const int64_t* ent, double min[3], double max[3]) = 0;
  // The plan distance from `pt` to the entity's geometry; false when it cannot be measured.
  virtual bool distanceTo(const int64_t* ent, const double pt[3], double* dist) = 0;
  // The entity of the given hexadecimal handle; false when none.
  virtual bool byHandle(const char* handle, ads_name out) = 0;
  // Whether the entity's geometry enters the plan window [min, max]. The default compares the
  // extents, which is exact for points and axis-aligned shapes and generous for the rest.
  virtual bool crossesWindow(const int64_t* ent, const double min[2], const double max[2]);
  // The names of the entity's class and of every class it derives from, the class itself first
  // ("AcDbLine", "AcDbCurve", "AcDbEntity", "AcDbObject"). The default gives none.
  virtual std::vector<std::string> classNames(const int64_t* ent);
};

// A system variable's value: type is an RT code (RTSHORT, RTLONG, RTREAL, RTSTR, RTPOINT,
// RT3DPOINT).
struct SysValue {
  short type = RTNONE;
  double real[3] = {0, 0, 0};  // RTREAL uses real[0]; points all three
  int32_t integer = 0;         // RTSHORT, RTLONG
  std::string text;            // RTSTR
};

struct EdDocState {
  double lastPoint[3] = {0, 0, 0};  // LASTPOINT
  std::vector<std::array<int64_t, 2>> previousSelection;  // entities of the last selection
  std::vector<std::array<int64_t, 2>> pickfirst;          // implied selection (mode "I")
  double viewCenter[3] = {0, 0, 0};  // VIEWCTR
  double viewSize = 10.0;            // VIEWSIZE: the view along the screen's shorter side
  int screenWidth = 1024, screenHeight = 768;  // SCREENSIZE in pixels
  int currentViewport = 2;           // CVPORT
  std::vector<double> zoomHistory;   // previous views as (cx, cy, size) triples
  // Transient graphics, by viewport number.
  std::map<int, TransientGraphics> graphics;
  std::set<int64_t> highlighted;     // keys of entities shown highlighted (acedRedraw modes 3/4)
  // Values of per-document system variables that the database header does not hold.
  std::map<std::string, SysValue> values;
  EntityAccess* entities = nullptr;  // null: the drawing cannot be read
};

// The view of the current viewport, as its transient graphics are drawn in.
inline ScreenView screenView(const EdDocState& st) {
  ScreenView v;
  v.centerX = st.viewCenter[0];
  v.centerY = st.viewCenter[1];
  v.width = st.screenWidth > 1 ? st.screenWidth : 1;
  v.height = st.screenHeight > 1 ? st.screenHeight : 1;
  v.pixel = st.viewSize / (v.width < v.height ? v.width : v.height);
  return v;
}

// The state of the current document. Never null: a default state exists before any document.
EdDocState& currentDocState();
// Makes `state` current (null restores the default one). The caller keeps ownership.
void setCurrentDocState(EdDocState* state);

// The entity access of the current document, or null.
EntityAccess* currentEntities();

}  // namespace zr::ed
