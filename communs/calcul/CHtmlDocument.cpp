// HTML listing page, table and elements.
#include "CHtmlDocument.h"

#include <string>

#include "arrondiDecimal.h"

// Each of the five characters becomes its reference and every other byte is copied unchanged, so
// multi-byte UTF-8 sequences pass through whole. A null text gives an empty string.
CString htmlEscape(const char* text) {
  std::string out;
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += *p; break;
    }
  }
  return CString(out.c_str());
}

// The page defaults are a white background, black text, blue links, red active links and purple
// visited links, given by their setNamed keys.
CHtmlDocument::CHtmlDocument() {
  background.setNamed(136);
  text.setNamed(7);
  link.setNamed(9);
  activeLink.setNamed(113);
  visitedLink.setNamed(112);
}

CHtmlDocument::~CHtmlDocument() { clear(); }

// Selectors and declarations sit in two parallel arrays that page() reads by the same index, so
// the two must always be added together, as here.
void CHtmlDocument::addStyle(const char* selector, const char* declarations) {
  styleDeclarations.Add(CString(declarations));
  styleSelectors.Add(CString(selector));
}

void CHtmlDocument::addBodyLine(const char* html) { bodyLines.Add(CString(html)); }

// Naming a file turns the temporary-file mode off. A null name leaves the name empty.
void CHtmlDocument::setFileName(const char* name) {
  fileName = name != nullptr ? name : "";
  useTempFile = 0;
}

// The colours and the temporary-file flag are kept. Only the collected markup and the file name
// are dropped.
void CHtmlDocument::clear() {
  styleSelectors.RemoveAll();
  styleDeclarations.RemoveAll();
  headLines.RemoveAll();
  bodyLines.RemoveAll();
  fileName.Empty();
}

std::string CHtmlDocument::page() const {
  // Text is held in UTF-8 and written as it is held: the page says so, or a browser reads its
  // accents in its own default (Windows-1252, Latin-1).
  std::string page = "<html>\n<head>\n<meta charset=\"utf-8\">\n";
  // Head lines are written with no separator, so each must carry its own line break if it needs
  // one.
  for (const CString& l : headLines) page += l.GetString();
  // The rules sit inside an HTML comment within STYLE, each written as "\nselector
  // {declarations}\n".
  page += "<STYLE>\n<!--";
  for (int i = 0; i < styleSelectors.GetSize(); ++i)
    page += std::string("\n") + styleSelectors[i].GetString() + " {" + styleDeclarations[i].GetString() + "}\n";
  page += "\n-->\n</STYLE>\n</head>\n";
  // Attribute values come from CCssColor::toString and are not quoted, e.g.
  // bgcolor=rgb(255,255,255) for the white default.
  page += std::string("\n<BODY bgcolor=") + background.toString().GetString() + " text=" + text.toString().GetString() +
          " alink=" + activeLink.toString().GetString() + " vlink=" + visitedLink.toString().GetString() +
          " link=" + link.toString().GetString() + " >\n";
  for (const CString& l : bodyLines) page += std::string("\n") + l.GetString();
  page += "\n</body>\n</html>";
  return page;
}

void CHtmlTable::setAlign(int align) {
  align_ = align;
  hasAlign_ = true;
}

// A negative width is ignored and leaves any earlier border in place. Any nonzero flag is stored
// as 1.
void CHtmlTable::setBorder(int width, int flag) {
  if (width < 0) return;
  border_ = width;
  borderFlag_ = flag != 0 ? 1 : 0;
  hasBorder_ = hasBorderFlag_ = true;
}

// A negative padding is ignored and the previous setting stays.
void CHtmlTable::setCellPadding(int padding) {
  if (padding < 0) return;
  padding_ = padding;
  hasPadding_ = true;
}

// A negative spacing is ignored and the previous setting stays.
void CHtmlTable::setCellSpacing(int spacing) {
  if (spacing < 0) return;
  spacing_ = spacing;
  hasSpacing_ = true;
}

void CHtmlTable::setWidth(int width, int unit) {
  width_ = width;
  widthUnit_ = unit;
  hasWidth_ = true;
}

void CHtmlTable::setBgColor(int rgb) {
  bgColor_ = rgb;
  hasBgColor_ = true;
}

void CHtmlTable::setBorderColor(int rgb) {
  borderColor_ = rgb;
  hasBorderColor_ = true;
}

void CHtmlTable::setBorderColorDark(int rgb) {
  borderColorDark_ = rgb;
  hasBorderColorDark_ = true;
}

void CHtmlTable::setBorderColorLight(int rgb) {
  borderColorLight_ = rgb;
  hasBorderColorLight_ = true;
}

// A row opened while another is open closes that one first, so callers may chain addRow without
// endRow. The attributes go between "<TR " and ">" as given.
void CHtmlTable::addRow(const char* attributes) {
  if (rowOpen_) rows_ += "</TR>";
  rows_ += CString("<TR ") + attributes + ">";
  rowOpen_ = true;
}

// Once this closes the row, getHtml adds no second closing tag.
void CHtmlTable::endRow() {
  rows_ += "</TR>";
  rowOpen_ = false;
}

// Cells get no closing tag. The next cell, row or the table end closes them, as HTML allows for
// TD.
void CHtmlTable::addCellHtml(const char* html, const char* attributes) {
  rows_ += CString("<TD ") + attributes + ">" + html;
}

void CHtmlTable::addCell(const char* text, const char* attributes) { addCellHtml(htmlEscape(text), attributes); }

void CHtmlTable::addCellInt(int value, const char* attributes) {
  CString s;
  s.Format("%d", value);
  addCellHtml(s, attributes);
}

// The text comes from formatFixedHalfUp with the given number of decimals and is written as
// markup, not escaped.
void CHtmlTable::addCellReal(double value, int decimals, const char* attributes) {
  addCellHtml(formatFixedHalfUp(value, decimals).c_str(), attributes);
}

// GetBuffer asks for rows*charsPerRow characters, e.g. 100 rows of 80 gives 8000. Any rows already
// added are discarded either way.
void CHtmlTable::reserve(int rows, int charsPerRow) {
  if (rows > 0 && charsPerRow > 0) rows_.GetBuffer(rows * charsPerRow);
  rows_.Empty();
}

// Closing an open row here keeps the TR tags balanced. rows_ is kept, so a second call returns the
// same table.
CString CHtmlTable::getHtml() {
  if (rowOpen_) {
    rows_ += "</TR>";
    rowOpen_ = false;
  }
  CString tag = "<TABLE ";
  // Any align value other than 1 or 2 is written as left.
  if (hasAlign_) tag += align_ == 1 ? "ALIGN=\"right\"" : align_ == 2 ? "ALIGN=\"center\"" : "ALIGN=\"left\"";
  // The width is quoted with its unit, e.g. setWidth(80, 0) gives WIDTH="80%".
  if (hasWidth_) tag += CString(" WIDTH=") + cssLength(width_, widthUnit_);
  if (hasBorder_) tag += CString(" BORDER=") + cssQuotedInt(border_);
  if (hasPadding_) tag += CString(" CELLPADDING=") + cssQuotedInt(padding_);
  if (hasSpacing_) tag += CString(" CELLSPACING =") + cssQuotedInt(spacing_);
  // Colours are 0xRRGGBB integers, e.g. 0xFF8000 gives BGCOLOR="#FF8000".
  if (hasBgColor_) tag += CString(" BGCOLOR=") + cssHexColor(bgColor_);
  if (hasBorderColor_) tag += CString(" BORDERCOLOR=") + cssHexColor(borderColor_);
  if (hasBorderColorLight_) tag += CString(" BORDERCOLORLIGHT=") + cssHexColor(borderColorLight_);
  if (hasBorderColorDark_) tag += CString(" BORDERCOLORDARK=") + cssHexColor(borderColorDark_);
  tag += ">";
  return tag + rows_ + "</TABLE>";
}

CHtmlElement::CHtmlElement(const char* t, const char* attrs) { set(1, t, attrs); }

// set escapes the text, while setHtml stores markup as given.
void CHtmlElement::set(int k, const char* t, const char* attrs) { setHtml(k, htmlEscape(t), attrs); }

// A null text or null attributes are stored as empty strings.
void CHtmlElement::setHtml(int k, const char* html, const char* attrs) {
  kind = k;
  text = html != nullptr ? html : "";
  attributes = attrs != nullptr ? attrs : "";
}

CString CHtmlElement::getHtml() const {
  CString s;
  // Empty attributes still leave the space after the tag name, e.g. "<P >".
  if (kind == 0)
    s.Format("<LI %s>%s</LI>", attributes.GetString(), text.GetString());
  else if (kind == 1)
    s.Format("<P %s>%s</P>", attributes.GetString(), text.GetString());
  return s;
}

CString cssQuotedInt(int value) {
  CString s;
  s.Format("\"%d\"", value);
  return s;
}

CString cssLength(int value, int unit) {
  // A unit outside 0-7 gets no unit text, e.g. cssLength(12, 9) gives "12" in quotes.
  static constexpr const char* kUnites[8] = {"%", "px", "pt", "pc", "in", "cm", "mm", "em"};
  CString s;
  s.Format("\"%d%s\"", value, (unit >= 0 && unit < 8) ? kUnites[unit] : "");
  return s;
}

// Only the low 8 bits count. Digits are built least significant first, padded to two, then
// reversed. For example, 10 gives "A", then "A0", then "0A". 300 keeps 300&0xFF=44 and gives "2C".
CString cssHexByte(int value) {
  static constexpr char kChiffres[] = "0123456789ABCDEF";
  std::string inverse;
  unsigned v = static_cast<unsigned>(value) & 0xFFu;
  do {
    inverse += kChiffres[v % 16];
    v /= 16;
  } while (v != 0);
  if (inverse.size() < 2) inverse += '0';
  return CString(std::string(inverse.rbegin(), inverse.rend()).c_str());
}

// Red comes from bits 16-23, green from 8-15 and blue from 0-7. Higher bits are ignored.
CString cssHexColor(int rgb) {
  return CString("\"#") + cssHexByte((rgb >> 16) & 0xFF) + cssHexByte((rgb >> 8) & 0xFF) + cssHexByte(rgb & 0xFF) +
         "\"";
}

// The same split is written in decimal, e.g. 0x102030 gives rgb(16,32,48).
CString cssRgbColor(int rgb) {
  CString s;
  s.Format("rgb(%d,%d,%d)", (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return s;
}

// For example, ("color", 0xFF0000) gives "color:rgb(255,0,0);".
CString cssColorProperty(const char* property, int rgb) {
  CString s;
  s.Format("%s:%s;", property, cssRgbColor(rgb).GetString());
  return s;
}

// A null prefix or suffix is written as nothing, e.g. (5, "x", nullptr) gives "x5".
CString formatIntAffixes(int value, const char* prefix, const char* suffix) {
  CString s;
  s.Format("%s%d%s", prefix != nullptr ? prefix : "", value, suffix != nullptr ? suffix : "");
  return s;
}
