// Transient graphics recorded per viewport.
#include "ed/graphics.h"

#include <algorithm>

#include "ed/edstate.h"
#include "ed/graphicsinternal.h"

namespace {

// Starts true: a session has a screen unless setScreen turns it off.
bool screen = true;

// False when the viewport is full. Without a screen nothing is kept and nothing refused.
bool record(const double from[3], const double to[3], int color, bool hl) {
  // Without a screen the vector is dropped but reported as taken, so acedGrDraw and acedGrVecs
  // still return RTNORM.
  if (!screen) return true;
  zr::ed::EdDocState& st = zr::ed::currentDocState();
  zr::ed::TransientVector v{};
  std::copy(from, from + 3, v.from);
  std::copy(to, to + 3, v.to);
  v.color = color;
  v.highlight = hl;
  // The viewport is picked by CVPORT and the vector is laid against the current view; only a
  // Refused outcome counts as full.
  return st.graphics[st.currentViewport].add(v, zr::ed::screenView(st)) != zr::ed::TransientGraphics::Outcome::Refused;
}

// Applies the upper three rows of the 4x4 matrix to the point, with column 3 as the translation;
// the bottom row is not used.
void transform(const ads_matrix m, const double in[3], double out[3]) {
  for (int r = 0; r < 3; ++r)
    out[r] = m[r][0] * in[0] + m[r][1] * in[1] + m[r][2] * in[2] + m[r][3];
}

bool isPoint(const resbuf* rb) { return rb->restype == RTPOINT || rb->restype == RT3DPOINT; }

}  // namespace

void zr::ed::setScreen(bool on) { screen = on; }
bool zr::ed::hasScreen() { return screen; }

int acedGrDraw(const ads_point from, const ads_point to, int color, int hl) {
  if (from == nullptr || to == nullptr) return RTERROR;
  return record(from, to, color, hl != 0) ? RTNORM : RTERROR;
}

int acedGrVecs(const resbuf* vlist, ads_matrix mat) {
  // Checked whole before anything is drawn, so a bad list draws nothing.
  for (const resbuf* rb = vlist; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == RTSHORT) continue;
    if (!isPoint(rb) || rb->rbnext == nullptr || !isPoint(rb->rbnext)) return RTERROR;
    rb = rb->rbnext;
  }
  // Vectors before any RTSHORT in the list are drawn in colour 7, not highlighted.
  int color = 7;
  bool hl = false;
  for (const resbuf* rb = vlist; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == RTSHORT) {
      // A negative colour asks for highlight: -3 draws colour 3 highlighted. Each RTSHORT holds
      // for the vectors after it.
      hl = rb->resval.rint < 0;
      color = hl ? -rb->resval.rint : rb->resval.rint;
      continue;
    }
    double a[3], b[3];
    std::copy(rb->resval.rpoint, rb->resval.rpoint + 3, a);
    std::copy(rb->rbnext->resval.rpoint, rb->rbnext->resval.rpoint + 3, b);
    // A 2D point is drawn at z = 0.
    if (rb->restype == RTPOINT) a[2] = 0;
    if (rb->rbnext->restype == RTPOINT) b[2] = 0;
    if (mat != nullptr) {
      double ta[3], tb[3];
      transform(mat, a, ta);
      transform(mat, b, tb);
      // A full viewport stops the list partway: the vectors already recorded stay.
      if (!record(ta, tb, color, hl)) return RTERROR;
    } else if (!record(a, b, color, hl)) {
      return RTERROR;
    }
    rb = rb->rbnext;
  }
  return RTNORM;
}

int acedRedraw(const ads_name ent, int mode) {
  zr::ed::EdDocState& st = zr::ed::currentDocState();
  if (ent == nullptr) {
    // Without an entity only modes 0 and 1 are taken, and both clear the current viewport's
    // transient graphics.
    if (mode < 0 || mode > 1) return RTERROR;
    st.graphics.erase(st.currentViewport);
    return RTNORM;
  }
  switch (mode) {
    case 1:
    // Modes 1 and 2 on an entity change nothing here and succeed.
    case 2:
      return RTNORM;
    case 3:
      // The highlight is keyed by the name's first word alone.
      st.highlighted.insert(ent[0]);
      return RTNORM;
    case 4:
      st.highlighted.erase(ent[0]);
      return RTNORM;
    default:
      return RTERROR;
  }
}

bool acgsRemoveAnonymousGraphics(int viewportNumber) {
  zr::ed::EdDocState& st = zr::ed::currentDocState();
  // Viewport number 0 clears the graphics of every viewport.
  if (viewportNumber == 0) st.graphics.clear();
  else st.graphics.erase(viewportNumber);
  return true;
}
