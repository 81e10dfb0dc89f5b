// Whether the session has a screen, set by the program and tests.
#pragma once

#include "ed/graphics.h"

namespace zr::ed {

// Whether the session has a screen (the default; the program runs a script without one unless
// asked). Without a screen nothing is shown: acedGrDraw and acedGrVecs accept their vectors
// and record nothing, and the system variable ECRAN reads 0 so that the plug-ins skip the
// displays they would compute for it.
void setScreen(bool on);
bool hasScreen();

}  // namespace zr::ed
