// The current document's editor state.
#include "ed/edstate.h"

namespace zr::ed {

namespace {
EdDocState defaultState;
EdDocState* current = nullptr;
}  // namespace

EdDocState& currentDocState() { return current != nullptr ? *current : defaultState; }

void setCurrentDocState(EdDocState* state) { current = state; }

EntityAccess* currentEntities() { return currentDocState().entities; }

}  // namespace zr::ed
