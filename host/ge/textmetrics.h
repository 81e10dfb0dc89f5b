// The width model of the standard text font: one deterministic table, no system font, so that
// text boxes (acedTextBox), the geometric extents of TEXT, ATTRIB, MTEXT and INSERT, and the
// layouts that fit texts into a width all agree everywhere.
//
// Model (heights and widths as fractions of the text height h):
//   - each character advances by its table width (see glyphAdvance) times the width factor;
//     the table covers printable ASCII and the French accented letters (an accented letter
//     is as wide as its base letter); other characters count 0.7 (1.0 for CJK);
//   - the control codes %%d (degree), %%c (diameter), %%p (plus/minus) count as one
//     character of width 0.6; %%u, %%o (underline, overline) and %%% ('%') follow the rule of
//     the character they stand for;
//   - the box of a line runs from y = -0.25 h when it holds a descending letter
//     (g j p q y ç , ;) and from y = 0 otherwise, up to y = h; x runs from 0 to the width;
//   - a text of zero characters has a box of zero width.
//
// Alignment follows the DXF justification codes: horizontal 0 left, 1 centre, 2 right,
// 3 aligned, 4 middle, 5 fit; vertical 0 baseline, 1 bottom, 2 middle, 3 top. "Bottom" puts
// the alignment point 0.25 h below the baseline (the font's descent), "middle" (v = 2 and
// h = 4) at half the height above the baseline, "top" at the height.
#pragma once

#include <string_view>

#include "ge/geextents.h"

namespace zr::ge {

// Advance of one character as a fraction of the text height (width factor 1).
double glyphAdvance(char32_t c);

// Width of a one-line text (UTF-8) at the given height and width factor.
double textWidth(std::string_view utf8, double height, double widthFactor = 1.0);

// Whether the text holds a letter that descends below the baseline.
bool hasDescender(std::string_view utf8);

// The box of a one-line text relative to its insertion point, in the text's own frame (no
// rotation): what acedTextBox reports.
void textBox(std::string_view utf8, double height, double widthFactor, AcGePoint2d& lowerLeft,
             AcGePoint2d& upperRight);

// A single-line text as the drawing holds it (TEXT and ATTRIB).
struct TextPlacement {
  std::string_view text;
  double height = 1.0;
  double widthFactor = 1.0;
  double rotation = 0.0;       // radians, about the normal
  int horizontalMode = 0;      // DXF 72: 0..5
  int verticalMode = 0;        // DXF 73: 0..3
  AcGePoint3d position;        // DXF 10, the insertion point (start of the baseline)
  AcGePoint3d alignmentPoint;  // DXF 11, used unless both modes are 0
  AcGeVector3d normal{0.0, 0.0, 1.0};
};

// The insertion point (DXF 10) that places the text on its alignment point as its modes ask.
// Aligned (3) and fit (5) texts keep their given insertion point. Points are in world
// coordinates, the text lying in the plane of its normal.
AcGePoint3d insertionPoint(const TextPlacement& t);

// For aligned (3) texts, the height that makes the text span from position to
// alignmentPoint with its width factor; for fit (5), the width factor that does so at its
// height. Other modes return the given values. A zero-width text keeps them.
void fittedSize(const TextPlacement& t, double& height, double& widthFactor);

// Geometric extents of the text in world coordinates (the four corners of its box, placed
// and rotated). Empty text gives the insertion point alone.
AcGeExtents3d textExtents(const TextPlacement& t);

// Multi-line text: lines are separated by "\P" or a line feed; formatting codes ("\L", "{"
// ...) are not interpreted, their characters counted. Lines are spaced 5/3 of the height.
// Returns the width of the longest line and the total height (top of the first line to the
// baseline of the last line, plus the descent of the last line when it has one).
void mtextSize(std::string_view contents, double height, double& width, double& totalHeight);

}  // namespace zr::ge
