// The width table of the standard font and the text boxes built on it.
#include "ge/textmetrics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/text.h"
#include "ge/gemat3d.h"

namespace zr::ge {

namespace {

constexpr double kDescent = 0.25;
constexpr double kLineSpacing = 5.0 / 3.0;

// Widths of printable ASCII, 0x20 to 0x7e, as fractions of the height: a simple stroke font
// where capitals are 0.7, lower case 0.55, digits 0.6, with narrow and wide exceptions.
constexpr double kAscii[95] = {
    // space ! " # $ % & ' ( ) * + , - . /
    0.5, 0.3, 0.45, 0.7, 0.6, 0.8, 0.75, 0.25, 0.35, 0.35, 0.5, 0.6, 0.3, 0.5, 0.3, 0.45,
    // 0 1 2 3 4 5 6 7 8 9
    0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6,
    // : ; < = > ? @
    0.3, 0.3, 0.6, 0.6, 0.6, 0.55, 0.9,
    // A B C D E F G H I J K L M N O P Q R S T U V W X Y Z
    0.7, 0.7, 0.7, 0.7, 0.65, 0.6, 0.75, 0.7, 0.3, 0.55, 0.7, 0.6, 0.85, 0.7, 0.75, 0.65, 0.75, 0.7, 0.65,
    0.65, 0.7, 0.7, 0.95, 0.7, 0.7, 0.65,
    // [ \ ] ^ _ `
    0.35, 0.45, 0.35, 0.6, 0.6, 0.35,
    // a b c d e f g h i j k l m n o p q r s t u v w x y z
    0.55, 0.55, 0.5, 0.55, 0.55, 0.35, 0.55, 0.55, 0.25, 0.25, 0.5, 0.25, 0.85, 0.55, 0.55, 0.55, 0.55, 0.4, 0.5,
    0.35, 0.55, 0.5, 0.8, 0.5, 0.5, 0.5,
    // { | } ~
    0.4, 0.25, 0.4, 0.6};

// The base letter of a French accented letter, or 0.
char baseOf(char32_t c) {
  switch (c) {
    case U'à': case U'â': case U'ä': return 'a';
    case U'é': case U'è': case U'ê': case U'ë': return 'e';
    case U'î': case U'ï': return 'i';
    case U'ô': case U'ö': return 'o';
    case U'ù': case U'û': case U'ü': return 'u';
    case U'ç': return 'c';
    case U'ÿ': return 'y';
    case U'À': case U'Â': case U'Ä': return 'A';
    case U'É': case U'È': case U'Ê': case U'Ë': return 'E';
    case U'Î': case U'Ï': return 'I';
    case U'Ô': case U'Ö': return 'O';
    case U'Ù': case U'Û': case U'Ü': return 'U';
    case U'Ç': return 'C';
    case U'Ÿ': return 'Y';
    default: return 0;
  }
}

// Decodes UTF-8; a byte that is not part of a character counts as one character U+FFFD.
std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t pos = 0; pos < s.size();) {
    const char32_t c = zr::text::nextCodePoint(s, pos);
    out.push_back(c >= zr::text::kStrayByte ? 0xFFFD : c);
  }
  return out;
}

// Characters as drawn: the %% control codes replaced by what they show (0 for none).
std::vector<char32_t> shown(std::string_view s) {
  std::vector<char32_t> in = decode(s), out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '%' && i + 2 < in.size() && in[i + 1] == '%') {
      char32_t code = in[i + 2];
      switch (code) {
        case 'd': case 'D': out.push_back(U'°'); i += 2; continue;
        case 'c': case 'C': out.push_back(U'⌀'); i += 2; continue;
        case 'p': case 'P': out.push_back(U'±'); i += 2; continue;
        case 'u': case 'U': case 'o': case 'O': i += 2; continue;
        case '%': out.push_back('%'); i += 2; continue;
        default: break;
      }
    }
    out.push_back(in[i]);
  }
  return out;
}

bool descends(char32_t c) {
  switch (c) {
    case 'g': case 'j': case 'p': case 'q': case 'y': case ',': case ';': case U'ç': case U'ÿ': case U'Ç':
      return true;
    default: return false;
  }
}

double widthOf(const std::vector<char32_t>& cs, double height, double widthFactor) {
  double w = 0.0;
  for (char32_t c : cs) w += glyphAdvance(c);
  return w * height * widthFactor;
}

}  // namespace

double glyphAdvance(char32_t c) {
  if (c >= 0x20 && c <= 0x7e) return kAscii[c - 0x20];
  if (char b = baseOf(c)) return kAscii[b - 0x20];
  switch (c) {
    case U'œ': case U'æ': return 0.85;
    case U'Œ': case U'Æ': return 0.95;
    case U'°': case U'⌀': case U'±': return 0.6;
    case 0xA0: return 0.5;  // no-break space
    default: break;
  }
  // CJK ideographs, Hangul and full-width forms are square.
  if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
      (c >= 0xFF00 && c <= 0xFF60))
    return 1.0;
  return 0.7;
}

double textWidth(std::string_view utf8, double height, double widthFactor) {
  return widthOf(shown(utf8), height, widthFactor);
}

bool hasDescender(std::string_view utf8) {
  std::vector<char32_t> cs = shown(utf8);
  return std::any_of(cs.begin(), cs.end(), descends);
}

void textBox(std::string_view utf8, double height, double widthFactor, AcGePoint2d& lowerLeft,
             AcGePoint2d& upperRight) {
  std::vector<char32_t> cs = shown(utf8);
  double w = widthOf(cs, height, widthFactor);
  bool down = std::any_of(cs.begin(), cs.end(), descends);
  lowerLeft.set(0.0, down ? -kDescent * height : 0.0);
  upperRight.set(w, cs.empty() ? 0.0 : height);
}

void fittedSize(const TextPlacement& t, double& height, double& widthFactor) {
  height = t.height;
  widthFactor = t.widthFactor;
  if (t.horizontalMode != 3 && t.horizontalMode != 5) return;
  double natural = textWidth(t.text, 1.0, 1.0);  // width per unit of height and factor
  double span = t.position.distanceTo(t.alignmentPoint);
  if (natural <= 0.0 || span <= 0.0) return;
  if (t.horizontalMode == 3) {
    height = span / (natural * widthFactor);
  } else {
    widthFactor = span / (natural * height);
  }
}

AcGePoint3d insertionPoint(const TextPlacement& t) {
  int h = t.horizontalMode, v = t.verticalMode;
  if ((h == 0 && v == 0) || h == 3 || h == 5) return t.position;
  double height = t.height, factor = t.widthFactor;
  double w = textWidth(t.text, height, factor);
  double dx = 0.0, dy = 0.0;
  if (h == 1 || h == 4) dx = -0.5 * w;
  if (h == 2) dx = -w;
  if (h == 4) dy = -0.5 * height;
  if (h != 4) {
    if (v == 1) dy = kDescent * height;
    if (v == 2) dy = -0.5 * height;
    if (v == 3) dy = -height;
  }
  // The offset lies along the text's rotated axes in the plane of its normal.
  AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(t.normal);
  AcGeVector3d off(dx * std::cos(t.rotation) - dy * std::sin(t.rotation),
                   dx * std::sin(t.rotation) + dy * std::cos(t.rotation), 0.0);
  off.transformBy(toWorld);
  return t.alignmentPoint + off;
}

AcGeExtents3d textExtents(const TextPlacement& t) {
  double height = 0.0, factor = 0.0;
  fittedSize(t, height, factor);
  AcGePoint2d lo, hi;
  textBox(t.text, height, factor, lo, hi);
  AcGePoint3d origin = insertionPoint(t);
  double rotation = t.rotation;
  if (t.horizontalMode == 3 || t.horizontalMode == 5) {
    // The baseline runs from the insertion point to the alignment point.
    AcGeVector3d along = t.alignmentPoint - t.position;
    along.transformBy(AcGeMatrix3d::worldToPlane(t.normal));
    if (!along.isZeroLength()) rotation = std::atan2(along.y, along.x);
  }
  AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(t.normal);
  AcGeExtents3d box;
  for (AcGePoint2d c : {lo, hi, AcGePoint2d(lo.x, hi.y), AcGePoint2d(hi.x, lo.y)}) {
    AcGeVector3d off(c.x * std::cos(rotation) - c.y * std::sin(rotation),
                     c.x * std::sin(rotation) + c.y * std::cos(rotation), 0.0);
    off.transformBy(toWorld);
    box.addPoint(origin + off);
  }
  return box;
}

void mtextSize(std::string_view contents, double height, double& width, double& totalHeight) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < contents.size(); ++i) {
    if (contents[i] == '\n' || (contents[i] == '\\' && i + 1 < contents.size() && contents[i + 1] == 'P')) {
      if (contents[i] == '\\') ++i;
      lines.emplace_back();
      continue;
    }
    lines.back().push_back(contents[i]);
  }
  width = 0.0;
  for (const auto& l : lines) width = std::max(width, textWidth(l, height, 1.0));
  totalHeight = height + (lines.size() - 1) * kLineSpacing * height;
  if (hasDescender(lines.back())) totalHeight += kDescent * height;
}

}  // namespace zr::ge
