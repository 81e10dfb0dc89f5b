// HTML listing pages: the page with its colours, style rules and body (CHtmlDocument), a table
// built as text (CHtmlTable), a paragraph or list item (CHtmlElement), and attribute formatters.
//
// Text that comes from data (cell texts, element texts, anything passed through htmlEscape) is
// escaped so that a name such as "<A&B>" shows as written; the markup the listing code writes
// itself (body lines, style rules, attribute strings, the *Html variants) goes out unchanged.
#pragma once

#include "CCssStyle.h"
#include <string>

#include "compat/cstring.h"

// "&", "<", ">", '"' and "'" as character references.
CString htmlEscape(const char* text);

class CHtmlDocument {
 public:
  CCssColor background, text, link, activeLink, visitedLink;
  CString fileName;
  unsigned char useTempFile = 1;
  CStringArray styleSelectors, styleDeclarations;
  CStringArray headLines;
  CStringArray bodyLines;

  CHtmlDocument();
  virtual ~CHtmlDocument();

  void addStyle(const char* selector, const char* declarations);
  // One line of HTML markup, written as given.
  void addBodyLine(const char* html);
  void setFileName(const char* name);
  void setUseTempFile(int flag) { useTempFile = static_cast<unsigned char>(flag != 0); }
  void clear();
  // The whole page: head with the style rules, then the body lines, each on its own line.
  std::string page() const;
};

class CHtmlTable {
 public:
  CHtmlTable() = default;
  virtual ~CHtmlTable() = default;

  void setAlign(int align);  // 0 left, 1 right, 2 center
  void setBorder(int width, int flag);
  void setCellPadding(int padding);
  void setCellSpacing(int spacing);
  // Width with its unit: 0 %, 1 px, 2 pt, 3 pc, 4 in, 5 cm, 6 mm, 7 em.
  void setWidth(int width, int unit);
  void setBgColor(int rgb);
  void setBorderColor(int rgb);
  void setBorderColorDark(int rgb);
  void setBorderColorLight(int rgb);

  // Opens a row (closing an open one) with the given attribute markup.
  void addRow(const char* attributes);
  void endRow();
  // A cell of text (escaped); addCellHtml takes markup as given.
  void addCell(const char* text, const char* attributes);
  void addCellHtml(const char* html, const char* attributes);
  void addCellInt(int value, const char* attributes);
  void addCellReal(double value, int decimals, const char* attributes);
  // Closes an open row and returns the whole table.
  CString getHtml();
  void clear() { rows_.Empty(); }
  void reserve(int rows, int charsPerRow);

 private:
  CString rows_;
  int align_ = 0, border_ = 0, borderFlag_ = 0, padding_ = 0, spacing_ = 0;
  int width_ = 0, widthUnit_ = 0;
  int bgColor_ = 0, borderColor_ = 0, borderColorDark_ = 0, borderColorLight_ = 0;
  bool hasAlign_ = false, hasBorder_ = false, hasBorderFlag_ = false, hasPadding_ = false;
  bool hasSpacing_ = false, hasWidth_ = false, hasBgColor_ = false, hasBorderColor_ = false;
  bool hasBorderColorDark_ = false, hasBorderColorLight_ = false;
  bool rowOpen_ = false;
};

// kind 0: list item, 1: paragraph.
class CHtmlElement {
 public:
  CString text;  // markup: set() escapes the text it is given, setHtml() does not
  CString attributes;
  int kind = 1;

  CHtmlElement() = default;
  CHtmlElement(const char* t, const char* attrs);
  virtual ~CHtmlElement() = default;
  void set(int k, const char* t, const char* attrs);
  void setHtml(int k, const char* html, const char* attrs);
  // "<LI attrs>text</LI>" or "<P attrs>text</P>"; empty for another kind.
  CString getHtml() const;
};

CString cssQuotedInt(int value);
CString cssLength(int value, int unit);
CString cssHexByte(int value);
CString cssHexColor(int rgb);
CString cssRgbColor(int rgb);
CString cssColorProperty(const char* property, int rgb);
CString formatIntAffixes(int value, const char* prefix, const char* suffix);
