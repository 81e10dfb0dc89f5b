// Transient graphics: vectors drawn over the drawing without changing it, recorded per viewport
// of the current document (zr::ed::EdDocState::graphics) so tests and drivers can read them.
#pragma once

#include "core/ads.h"
#include "core/resbuf.h"

// One vector from `from` to `to` in colour `color` (ACI; -1 the complement colour), highlighted
// when `hl` is not 0, in the current viewport (CVPORT). RTNORM; RTERROR on a null point, or
// when the viewport is full (far more vectors than its screen can show: ed/transient.h) and the
// vector is not drawn.
int acedGrDraw(const ads_point from, const ads_point to, int color, int hl);
// A list of vectors: RTSHORT colour items (a negative colour highlights what follows, as the
// host does) and pairs of RTPOINT/RT3DPOINT items, each pair one vector, transformed by `mat`
// (null: none). RTNORM; RTERROR when a point lacks its pair or an item has another type
// (nothing drawn), or when the viewport became full (the vectors before are drawn).
int acedGrVecs(const resbuf* vlist, ads_matrix mat);
// With a null entity: redraws the viewport, which clears its transient graphics. With an
// entity: mode 1 draws it, 2 hides it, 3 highlights it, 4 removes the highlight.
// RTNORM; RTERROR for another mode.
int acedRedraw(const ads_name ent, int mode);
// Removes the transient graphics of viewport `viewportNumber` (0: of every viewport).
bool acgsRemoveAnonymousGraphics(int viewportNumber);
