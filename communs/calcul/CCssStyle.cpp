// CSS values and declaration blocks.
#include "CCssStyle.h"

#include <cmath>

#include "arrondiDecimal.h"

namespace {

struct couleurNommee {
  int key;
  unsigned char red, green, blue;
};

// The HTML colour names in alphabetical order, keyed 0 to 139.
// clang-format off
constexpr couleurNommee kCouleursNommees[140] = {
    {0, 240, 248, 255},  // aliceblue
    {1, 250, 235, 215},  // antiquewhite
    {2, 0, 255, 255},  // aqua
    {3, 127, 255, 212},  // aquamarine
    {4, 240, 255, 255},  // azure
    {5, 245, 245, 220},  // beige
    {6, 255, 228, 196},  // bisque
    {7, 0, 0, 0},  // black
    {8, 255, 235, 205},  // blanchedalmond
    {9, 0, 0, 255},  // blue
    {10, 138, 43, 226},  // blueviolet
    {11, 165, 42, 42},  // brown
    {12, 222, 184, 135},  // burlywood
    {13, 95, 158, 160},  // cadetblue
    {14, 127, 255, 0},  // chartreuse
    {15, 210, 105, 30},  // chocolate
    {16, 255, 127, 80},  // coral
    {17, 100, 149, 237},  // cornflowerblue
    {18, 255, 248, 220},  // cornsilk
    {19, 220, 20, 60},  // crimson
    {20, 0, 255, 255},  // cyan
    {21, 0, 0, 139},  // darkblue
    {22, 0, 139, 139},  // darkcyan
    {23, 184, 134, 11},  // darkgoldenrod
    {24, 169, 169, 169},  // darkgray
    {25, 0, 100, 0},  // darkgreen
    {26, 189, 183, 107},  // darkkhaki
    {27, 139, 0, 139},  // darkmagenta
    {28, 85, 107, 47},  // darkolivegreen
    {29, 255, 140, 0},  // darkorange
    {30, 153, 50, 204},  // darkorchid
    {31, 139, 0, 0},  // darkred
    {32, 233, 150, 122},  // darksalmon
    {33, 143, 188, 143},  // darkseagreen
    {34, 72, 61, 139},  // darkslateblue
    {35, 47, 79, 79},  // darkslategray
    {36, 0, 206, 209},  // darkturquoise
    {37, 148, 0, 211},  // darkviolet
    {38, 255, 20, 147},  // deeppink
    {39, 0, 191, 255},  // deepskyblue
    {40, 105, 105, 105},  // dimgray
    {41, 30, 144, 255},  // dodgerblue
    {42, 178, 34, 34},  // firebrick
    {43, 255, 250, 240},  // floralwhite
    {44, 34, 139, 34},  // forestgreen
    {45, 255, 0, 255},  // fuchsia
    {46, 220, 220, 220},  // gainsboro
    {47, 248, 248, 255},  // ghostwhite
    {48, 255, 215, 0},  // gold
    {49, 218, 165, 32},  // goldenrod
    {50, 128, 128, 128},  // gray
    {51, 0, 128, 0},  // green
    {52, 173, 255, 47},  // greenyellow
    {53, 240, 255, 240},  // honeydew
    {54, 255, 105, 180},  // hotpink
    {55, 205, 92, 92},  // indianred
    {56, 75, 0, 130},  // indigo
    {57, 255, 255, 240},  // ivory
    {58, 240, 230, 140},  // khaki
    {59, 230, 230, 250},  // lavender
    {60, 255, 240, 245},  // lavenderblush
    {61, 124, 252, 0},  // lawngreen
    {62, 255, 250, 205},  // lemonchiffon
    {63, 173, 216, 230},  // lightblue
    {64, 240, 128, 128},  // lightcoral
    {65, 224, 255, 255},  // lightcyan
    {66, 250, 250, 210},  // lightgoldenrodyellow
    {67, 144, 238, 144},  // lightgreen
    {68, 211, 211, 211},  // lightgrey
    {69, 255, 182, 193},  // lightpink
    {70, 255, 160, 122},  // lightsalmon
    {71, 32, 178, 170},  // lightseagreen
    {72, 135, 206, 250},  // lightskyblue
    {73, 119, 136, 153},  // lightslategray
    {74, 176, 196, 222},  // lightsteelblue
    {75, 255, 255, 224},  // lightyellow
    {76, 0, 255, 0},  // lime
    {77, 50, 205, 50},  // limegreen
    {78, 250, 240, 230},  // linen
    {79, 255, 0, 255},  // magenta
    {80, 128, 0, 0},  // maroon
    {81, 102, 205, 170},  // mediumaquamarine
    {82, 0, 0, 205},  // mediumblue
    {83, 186, 85, 211},  // mediumorchid
    {84, 147, 112, 219},  // mediumpurple
    {85, 60, 179, 113},  // mediumseagreen
    {86, 123, 104, 238},  // mediumslateblue
    {87, 0, 250, 154},  // mediumspringgreen
    {88, 72, 209, 204},  // mediumturquoise
    {89, 199, 21, 133},  // mediumvioletred
    {90, 25, 25, 112},  // midnightblue
    {91, 245, 255, 250},  // mintcream
    {92, 255, 228, 225},  // mistyrose
    {93, 255, 228, 181},  // moccasin
    {94, 255, 222, 173},  // navajowhite
    {95, 0, 0, 128},  // navy
    {96, 253, 245, 230},  // oldlace
    {97, 128, 128, 0},  // olive
    {98, 107, 142, 35},  // olivedrab
    {99, 255, 165, 0},  // orange
    {100, 255, 69, 0},  // orangered
    {101, 218, 112, 214},  // orchid
    {102, 238, 232, 170},  // palegoldenrod
    {103, 152, 251, 152},  // palegreen
    {104, 175, 238, 238},  // paleturquoise
    {105, 219, 112, 147},  // palevioletred
    {106, 255, 239, 213},  // papayawhip
    {107, 255, 218, 185},  // peachpuff
    {108, 205, 133, 63},  // peru
    {109, 255, 192, 203},  // pink
    {110, 221, 160, 221},  // plum
    {111, 176, 224, 230},  // powderblue
    {112, 128, 0, 128},  // purple
    {113, 255, 0, 0},  // red
    {114, 188, 143, 143},  // rosybrown
    {115, 65, 105, 225},  // royalblue
    {116, 139, 69, 19},  // saddlebrown
    {117, 250, 128, 114},  // salmon
    {118, 244, 164, 96},  // sandybrown
    {119, 46, 139, 87},  // seagreen
    {120, 255, 245, 238},  // seashell
    {121, 160, 82, 45},  // sienna
    {122, 192, 192, 192},  // silver
    {123, 135, 206, 235},  // skyblue
    {124, 106, 90, 205},  // slateblue
    {125, 112, 128, 144},  // slategray
    {126, 255, 250, 250},  // snow
    {127, 0, 255, 127},  // springgreen
    {128, 70, 130, 180},  // steelblue
    {129, 210, 180, 140},  // tan
    {130, 0, 128, 128},  // teal
    {131, 216, 191, 216},  // thistle
    {132, 255, 99, 71},  // tomato
    {133, 64, 224, 208},  // turquoise
    {134, 238, 130, 238},  // violet
    {135, 245, 222, 179},  // wheat
    {136, 255, 255, 255},  // white
    {137, 245, 245, 245},  // whitesmoke
    {138, 255, 255, 0},  // yellow
    {139, 154, 205, 50},  // yellowgreen
};
// clang-format on

constexpr const char* kUnites[7] = {"%", "pt", "mm", "cm", "pc", "in", "px"};

// Units 0 to 6 map to the table; any other value prints no unit.
const char* uniteTexte(int unit) { return (unit >= 0 && unit < 7) ? kUnites[unit] : ""; }

}  // namespace

void CCssColor::setRgb(int r, int g, int b) {
  // Values are cast to a byte, so 300 becomes 44 and -1 becomes 255.
  red = static_cast<unsigned char>(r);
  green = static_cast<unsigned char>(g);
  blue = static_cast<unsigned char>(b);
}

void CCssColor::setNamed(int key) {
  // Linear search by key; an unknown key leaves the colour unchanged.
  for (const auto& c : kCouleursNommees) {
    if (c.key == key) {
      setRgb(c.red, c.green, c.blue);
      return;
    }
  }
}

CString CCssColor::toString() const {
  CString s;
  s.Format("rgb(%d,%d,%d)", red, green, blue);
  return s;
}

CString CCssLength::toString() const {
  CString s;
  // Whole values print as integers, e.g. 12 with unit 1 gives "12pt"; others go through
  // formatFixedHalfUp with two decimals.
  if (value - std::trunc(value) == 0.0) {
    s.Format("%d%s", static_cast<int>(value), uniteTexte(unit));
    return s;
  }
  s.Format("%s%s", formatFixedHalfUp(value, 2).c_str(), uniteTexte(unit));
  return s;
}

const char* CCssBorderStyle::getName() const {
  static constexpr const char* kNoms[10] = {"none", "none", "dotted", "dashed", "solid",
                                              "double", "groove", "ridge", "inset", "outset"};
  // Codes 0 and 1 both give "none"; codes of 10 and above also fall back to "none".
  return code < 10 ? kNoms[code] : "none";
}

void CCssStyle::setFontFamily(const char* family, const char* generic) {
  // A null family is stored as empty text, and the family flag is set in every case.
  fontFamily_ = family != nullptr ? family : "";
  flags_[0] = 1;
  // Without a generic family the earlier one and its flag are kept.
  if (generic != nullptr) {
    genericFamily_ = generic;
    flags_[1] = 1;
  }
}

void CCssStyle::setBorderStyles(int code) {
  for (int i = 0; i < 4; ++i) {
    borderStyles_[i].set(code);
    // Border style flags are 29 to 32, one per side, in the order left, right, top, bottom.
    flags_[29 + i] = 1;
  }
}

CString CCssStyle::getCss() const {
  CString css;
  // Each helper appends "name:value;" only when its flag is set, so unset properties leave no
  // trace in the text.
  auto longueur = [&](int flag, const char* nom, const CCssLength& l) {
    if (flags_[flag]) css += CString(nom) + l.toString() + ";";
  };
  auto couleur = [&](int flag, const char* nom, const CCssColor& c) {
    if (flags_[flag]) css += CString(nom) + c.toString() + ";";
  };
  // Example: "Arial" with generic "sans-serif" gives " font-family:'Arial','sans-serif';".
  if (flags_[0]) css += CString(" font-family:'") + fontFamily_ + "'";
  if (flags_[1])
    css += CString(",'") + genericFamily_ + "';";
  else
    css += ";";
  longueur(2, "font-size:", fontSize_);
  if (flags_[3]) css += italic_ ? "font-style:italic;" : "font-style:normal;";
  if (flags_[4]) css += bold_ ? "font-weight:bold;" : "font-weight:normal;";
  if (flags_[5]) {
    css += "text-decoration:";
    // Bits 1, 2, 4 and 8 are underline, overline, line-through and blink; e.g. 5 gives
    // "text-decoration:underline line-through ;".
    if (decoration_ == 0) {
      css += "none;";
    } else {
      if (decoration_ & 1) css += "underline ";
      if (decoration_ & 2) css += "overline ";
      if (decoration_ & 4) css += "line-through ";
      if (decoration_ & 8) css += "blink";
      css += ";";
    }
  }
  couleur(6, "color:", color_);
  couleur(7, "background-color:", backgroundColor_);
  if (flags_[8]) css += CString("background-image:url('") + backgroundImage_ + "');";
  // Only 2 means fixed; any other value prints scroll.
  if (flags_[9]) css += attachment_ == 2 ? "background-attachment:fixed;" : "background-attachment:scroll;";
  if (flags_[10]) {
    static constexpr const char* kRepetitions[3] = {"no-repeat", "repeat", "repeat-x"};
    // Values 0 to 2 index the table; anything else prints "repeat-y".
    css += CString("background-repeat:") + (repeat_ < 3 ? kRepetitions[repeat_] : "repeat-y") + ";";
  }
  // position2_ is written first, then position1_; a side whose flag is unset prints "0px".
  // Example: only flag 11 with position1_ 10px gives "background-position: 0px 10px;".
  if (flags_[11] || flags_[12]) {
    css += "background-position: ";
    css += flags_[12] ? position2_.toString() + " " : CString("0px ");
    css += flags_[11] ? position1_.toString() + ";" : CString("0px;");
  }
  if (flags_[13]) {
    // Only 1, 2 and 4 name left, right and center; any other value prints justify.
    const char* a = textAlign_ == 1 ? "left" : textAlign_ == 2 ? "right" : textAlign_ == 4 ? "center" : "justify";
    css += CString("text-align:") + a + ";";
  }
  longueur(14, "text-indent:", textIndent_);
  longueur(15, "line-height:", lineHeight_);
  longueur(16, "letter-spacing:", letterSpacing_);
  static constexpr const char* kCotes[4] = {"left", "right", "top", "bottom"};
  // Margin flags are 17 to 20, padding 21 to 24 and border widths 25 to 28, each group ordered
  // left, right, top, bottom.
  for (int i = 0; i < 4; ++i) longueur(17 + i, (CString("margin-") + kCotes[i] + ":").GetString(), margins_[i]);
  for (int i = 0; i < 4; ++i) longueur(21 + i, (CString("padding-") + kCotes[i] + ":").GetString(), paddings_[i]);
  for (int i = 0; i < 4; ++i)
    longueur(25 + i, (CString("border-") + kCotes[i] + "-width:").GetString(), borderWidths_[i]);
  for (int i = 0; i < 4; ++i)
    if (flags_[29 + i]) css += CString("border-") + kCotes[i] + "-style:" + borderStyles_[i].getName() + ";";
  // Border colour flags are 33 to 36 in the same side order, the last properties in the text.
  for (int i = 0; i < 4; ++i)
    couleur(33 + i, (CString("border-") + kCotes[i] + "-color:").GetString(), borderColors_[i]);
  return css;
}
