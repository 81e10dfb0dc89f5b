// CSS declaration blocks of the HTML listings and their values: colours, lengths, border styles.
#pragma once

#include "compat/cstring.h"

class CCssColor {
 public:
  unsigned char red = 0, blue = 0, green = 0;
  CCssColor() = default;
  virtual ~CCssColor() = default;
  CCssColor(const CCssColor&) = default;
  CCssColor& operator=(const CCssColor&) = default;
  void setRgb(int r, int g, int b);
  // The colour of key 0-139 of the HTML colour names in alphabetical order (7 black, 9 blue,
  // 112 purple, 113 red, 136 white); unchanged for any other key.
  void setNamed(int key);
  // "rgb(r,g,b)".
  CString toString() const;
};

// Units: 0 %, 1 pt, 2 mm, 3 cm, 4 pc, 5 in, 6 px; any other has no unit text.
class CCssLength {
 public:
  double value = 0;
  int unit = 6;
  CCssLength() = default;
  CCssLength(double v, int u) : value(v), unit(u) {}
  virtual ~CCssLength() = default;
  CCssLength(const CCssLength&) = default;
  CCssLength& operator=(const CCssLength&) = default;
  void set(double v, int u) {
    value = v;
    unit = u;
  }
  // A whole value as "%d" with its unit (10pt), otherwise two decimals, a tie rounded away from
  // zero (0.125 cm gives 0.13cm).
  CString toString() const;
};

// 1 none, 2 dotted, 3 dashed, 4 solid, 5 double, 6 groove, 7 ridge, 8 inset, 9 outset; any other
// code is written "none".
class CCssBorderStyle {
 public:
  unsigned char code = 0;
  CCssBorderStyle() = default;
  virtual ~CCssBorderStyle() = default;
  CCssBorderStyle(const CCssBorderStyle&) = default;
  CCssBorderStyle& operator=(const CCssBorderStyle&) = default;
  CCssBorderStyle& operator=(char c) {
    code = static_cast<unsigned char>(c);
    return *this;
  }
  void set(int c) { code = static_cast<unsigned char>(c); }
  const char* getName() const;
};

// A declaration block: each setter records its property; getCss writes the recorded ones in a
// fixed order. Nothing ever clears a property.
class CCssStyle {
 public:
  CCssStyle() = default;
  virtual ~CCssStyle() = default;

  void setFontFamily(const char* family, const char* generic);
  void setFontSize(const CCssLength& l) { set(2, fontSize_, l); }
  void setItalic() { italic_ = 1; flags_[3] = 1; }
  void setBold() { bold_ = 1; flags_[4] = 1; }
  void setTextDecoration(unsigned char bits) { decoration_ = bits; flags_[5] = 1; }
  void setColor(const CCssColor& c) { set(6, color_, c); }
  void setBackgroundColor(const CCssColor& c) { set(7, backgroundColor_, c); }
  void setBackgroundImage(const CString& url) { set(8, backgroundImage_, url); }
  void setBackgroundAttachment(unsigned char code) { set(9, attachment_, code); }
  void setBackgroundRepeat(unsigned char code) { set(10, repeat_, code); }
  void setBackgroundPosition1(const CCssLength& l) { set(11, position1_, l); }
  void setBackgroundPosition2(const CCssLength& l) { set(12, position2_, l); }
  void setTextAlign(unsigned char code) { set(13, textAlign_, code); }
  void setTextIndent(const CCssLength& l) { set(14, textIndent_, l); }
  void setLineHeight(const CCssLength& l) { set(15, lineHeight_, l); }
  void setLetterSpacing(const CCssLength& l) { set(16, letterSpacing_, l); }
  void setMarginLeft(const CCssLength& l) { set(17, margins_[0], l); }
  void setMarginRight(const CCssLength& l) { set(18, margins_[1], l); }
  void setMarginTop(const CCssLength& l) { set(19, margins_[2], l); }
  void setMarginBottom(const CCssLength& l) { set(20, margins_[3], l); }
  void setMargins(const CCssLength& l) { setFour(17, margins_, l); }
  void setPaddingLeft(const CCssLength& l) { set(21, paddings_[0], l); }
  void setPaddingRight(const CCssLength& l) { set(22, paddings_[1], l); }
  void setPaddingTop(const CCssLength& l) { set(23, paddings_[2], l); }
  void setPaddingBottom(const CCssLength& l) { set(24, paddings_[3], l); }
  void setPaddings(const CCssLength& l) { setFour(21, paddings_, l); }
  void setBorderLeftWidth(const CCssLength& l) { set(25, borderWidths_[0], l); }
  void setBorderRightWidth(const CCssLength& l) { set(26, borderWidths_[1], l); }
  void setBorderTopWidth(const CCssLength& l) { set(27, borderWidths_[2], l); }
  void setBorderBottomWidth(const CCssLength& l) { set(28, borderWidths_[3], l); }
  void setBorderWidths(const CCssLength& l) { setFour(25, borderWidths_, l); }
  void setBorderLeftStyle(int code) { borderStyles_[0].set(code); flags_[29] = 1; }
  void setBorderRightStyle(int code) { borderStyles_[1].set(code); flags_[30] = 1; }
  void setBorderTopStyle(int code) { borderStyles_[2].set(code); flags_[31] = 1; }
  void setBorderBottomStyle(int code) { borderStyles_[3].set(code); flags_[32] = 1; }
  void setBorderStyles(int code);
  void setBorderLeftColor(const CCssColor& c) { set(33, borderColors_[0], c); }
  void setBorderRightColor(const CCssColor& c) { set(34, borderColors_[1], c); }
  void setBorderTopColor(const CCssColor& c) { set(35, borderColors_[2], c); }
  void setBorderBottomColor(const CCssColor& c) { set(36, borderColors_[3], c); }
  void setBorderColors(const CCssColor& c) { setFour(33, borderColors_, c); }

  CString getCss() const;

 private:
  template <typename T, typename V>
  void set(int flag, T& field, const V& value) {
    field = value;
    flags_[flag] = 1;
  }
  template <typename T>
  void setFour(int firstFlag, T (&fields)[4], const T& value) {
    for (int i = 0; i < 4; ++i) set(firstFlag + i, fields[i], value);
  }

  unsigned char flags_[37] = {};
  CString fontFamily_, genericFamily_;
  CCssLength fontSize_;
  unsigned char italic_ = 0, bold_ = 0, decoration_ = 0;
  CCssColor color_, backgroundColor_;
  CString backgroundImage_;
  unsigned char attachment_ = 0, repeat_ = 0;
  CCssLength position1_, position2_;
  unsigned char textAlign_ = 0;
  CCssLength textIndent_, lineHeight_, letterSpacing_;
  CCssLength margins_[4], paddings_[4], borderWidths_[4];
  CCssBorderStyle borderStyles_[4];
  CCssColor borderColors_[4];
};
