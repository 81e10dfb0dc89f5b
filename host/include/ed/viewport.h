// The current viewport as an entity of the drawing, and the display brought up to date.
#pragma once

#include "db/dbid.h"

// The paper-space viewport entity that is current: TILEMODE off and CVPORT naming a viewport of
// paper space other than the sheet itself (number 1). A null id otherwise: model space shown
// alone has no viewport entity.
AcDbObjectId acedGetCurViewportObjectId();
// Brings the display up to date after changes made outside a command's drawing calls. There is
// no window to repaint here: nothing to do.
void acedUpdateDisplay();
