// The utility library in one include: memory and message files, drawing, polyline, text,
// block, selection, debug and dialog helpers, and the curve geometry.
#pragma once

#include "blocInfo.h"
#include "courbeGeometrieDessin.h"
#include "debugUtil.h"
#include "dessinUtil.h"
#include "dialogueUtil.h"
#include "memoire.h"
#include "polylineUtil.h"
#include "selectionUtil.h"
#include "texteUtil.h"
