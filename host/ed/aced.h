// The host's editor interface in one include: input, selection sets, system variables, output,
// host commands, transient graphics, conversions and the drag protocol.
#pragma once

#include "ed/convert.h"
#include "ed/graphics.h"
#include "ed/hostcommands.h"
#include "ed/jig.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "ed/sysvars.h"
#include "ed/textbox.h"
#include "ed/userio.h"
#include "ed/viewport.h"
#include "ed/wcmatch.h"
