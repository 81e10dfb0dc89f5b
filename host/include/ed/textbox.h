// acedTextBox: the box a text would take, from the standard font's width model.
#pragma once

#include "core/ads.h"
#include "core/resbuf.h"

// `args` is a text's data list (as acdbEntGet gives it) or any list holding group 1 (the
// string); 40 (height, default TEXTSIZE) and 41 (width factor, default 1) are read, the
// rotation (50) is not applied. `pt1` gets the lower-left and `pt2` the upper-right corner
// relative to the insertion point, in the text's own frame (z 0). RTNORM; RTERROR without a
// string, or with a height or width factor that is not positive.
int acedTextBox(const resbuf* args, ads_point pt1, ads_point pt2);
