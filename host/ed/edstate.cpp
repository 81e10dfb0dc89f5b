// The current document's editor state.
#include "ed/edstate.h"

#include "core/resbuf.h"

namespace zr::ed {

namespace {
// Stands in whenever no document state has been made current, so currentDocState always has a
// state to return.
EdDocState defaultState;
EdDocState* current = nullptr;
}  // namespace

EdDocState& currentDocState() { return current != nullptr ? *current : defaultState; }

void setCurrentDocState(EdDocState* state) { current = state; }

std::vector<std::string> EntityAccess::classNames(const int64_t*) { return {}; }

bool EntityAccess::typeName(const int64_t*, std::string&) { return false; }

// The window and the extents overlap when they overlap on both axes, edges included: extents x
// 2..4 and a window x 4..6 touch at 4 and count as crossing.
bool EntityAccess::crossesWindow(const int64_t* ent, const double min[2], const double max[2]) {
  double lo[3], hi[3];
  if (!extents(ent, lo, hi)) return false;
  return lo[0] <= max[0] && hi[0] >= min[0] && lo[1] <= max[1] && hi[1] >= min[1];
}

bool EntityAccess::mainEntity(const int64_t* ent, ads_name out) {
  // Any entity whose data list can be read is its own main entity; the list is read only as that
  // test and released at once.
  resbuf* data = entGet(ent, nullptr);
  if (data == nullptr) return false;
  acutRelRb(data);
  out[0] = ent[0];
  out[1] = ent[1];
  return true;
}

EntityAccess* currentEntities() { return currentDocState().entities; }

}  // namespace zr::ed
