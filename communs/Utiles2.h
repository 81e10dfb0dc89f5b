// The utility library in one include: memory and message files, drawing, polyline, text,
// block, selection, debug and dialog helpers.
#pragma once

#include "blocInfo.h"
#include "debugUtil.h"
#include "dessinUtil.h"
#include "dialogueUtil.h"
#include "memoire.h"
#include "polylineUtil.h"
#include "selectionUtil.h"
#include "texteUtil.h"
