// acedTextBox over the standard font's width model.
#include "ed/sysvarsinternal.h"
#include "ed/textbox.h"

#include "ed/sysvars.h"
#include "ge/textmetrics.h"

// Scans the whole list for group 1 (the text), 40 (height) and 41 (width factor); a later group of
// the same code overrides an earlier one, the height falls back to TEXTSIZE and the factor to 1.
int acedTextBox(const resbuf* args, ads_point pt1, ads_point pt2) {
  if (pt1 == nullptr || pt2 == nullptr) return RTERROR;
  const char* text = nullptr;
  double height = zr::ed::sysVarReal("TEXTSIZE"), widthFactor = 1.0;
  for (const resbuf* rb = args; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == -3) break;  // extended data follows
    if (rb->restype == 1) text = rb->resval.rstring;
    if (rb->restype == 40) height = rb->resval.rreal;
    if (rb->restype == 41) widthFactor = rb->resval.rreal;
  }
  // The negated comparisons also reject a NaN height or factor, not only zero and negatives.
  if (text == nullptr || !(height > 0) || !(widthFactor > 0)) return RTERROR;
  AcGePoint2d lowerLeft, upperRight;
  zr::ge::textBox(text, height, widthFactor, lowerLeft, upperRight);
  // Both corners are returned in the plane z = 0, whatever the text's elevation.
  pt1[0] = lowerLeft.x;
  pt1[1] = lowerLeft.y;
  pt1[2] = 0;
  pt2[0] = upperRight.x;
  pt2[1] = upperRight.y;
  pt2[2] = 0;
  return RTNORM;
}
