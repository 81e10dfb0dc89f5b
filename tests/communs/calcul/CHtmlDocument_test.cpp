// HTML tables, elements and the formatters of colours and lengths: exact texts.
#include "CHtmlDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlTable, TagsAttributesAndCells) {
  CHtmlTable t;
  // Attributes come out in a fixed order, not call order: on u, BORDERCOLORLIGHT precedes
  // BORDERCOLORDARK though DARK was set first. A negative border leaves the earlier one.
  t.setBorder(0, 1);
  t.setCellSpacing(0);
  t.setBorder(-1, 1);  // ignored
  t.addRow("class=\"l\"");
  t.addCellReal(3.14159, 2, "a");
  t.addCellInt(-5, "b");
  // The real cell shows 2 decimals, and getHtml closes the open row. The second identical call
  // shows getHtml does not add closing tags again.
  EXPECT_STREQ(t.getHtml(),
               "<TABLE  BORDER=\"0\" CELLSPACING =\"0\"><TR class=\"l\"><TD a>3.14<TD b>-5</TR></TABLE>");
  EXPECT_STREQ(t.getHtml(),
               "<TABLE  BORDER=\"0\" CELLSPACING =\"0\"><TR class=\"l\"><TD a>3.14<TD b>-5</TR></TABLE>");
  CHtmlTable u;
  // Alignment 2 gives center and setWidth(100, 0) a percentage. Each endRow adds </TR> even with
  // no row open.
  u.setAlign(2);
  u.setWidth(100, 0);
  u.setCellPadding(3);
  u.setBgColor(0x0A0B0C);
  u.setBorderColorDark(0xFF0000);
  u.setBorderColorLight(0x00FF00);
  u.endRow();
  u.endRow();
  EXPECT_STREQ(u.getHtml(),
               "<TABLE ALIGN=\"center\" WIDTH=\"100%\" CELLPADDING=\"3\" BGCOLOR=\"#0A0B0C\" "
               "BORDERCOLORLIGHT=\"#00FF00\" BORDERCOLORDARK=\"#FF0000\"></TR></TR></TABLE>");
}

TEST(HtmlFormatters, HexRgbAndElements) {
  // Colours are written as uppercase hex pairs: cssHexColor quotes "#RRGGBB", and cssRgbColor
  // splits 0x102030 into 16, 32 and 48.
  EXPECT_STREQ(cssHexByte(0), "00");
  EXPECT_STREQ(cssHexByte(10), "0A");
  EXPECT_STREQ(cssHexByte(255), "FF");
  EXPECT_STREQ(cssHexColor(0x0A0B0C), "\"#0A0B0C\"");
  EXPECT_STREQ(cssHexColor(0), "\"#000000\"");
  EXPECT_STREQ(cssRgbColor(0x102030), "rgb(16,32,48)");
  EXPECT_STREQ(cssColorProperty("color", 0xFF0000), "color:rgb(255,0,0);");
  EXPECT_STREQ(cssLength(12, 5), "\"12cm\"");
  EXPECT_STREQ(formatIntAffixes(7, "P", "."), "P7.");
  CHtmlElement li;
  // Kind 0 makes an LI element and kind 4 gives an empty text. The constructor from a text makes a
  // P, and setHtml keeps markup in the text as it is.
  li.set(0, "texte", "");
  EXPECT_STREQ(li.getHtml(), "<LI >texte</LI>");
  EXPECT_STREQ(CHtmlElement("x", "class=\"t\"").getHtml(), "<P class=\"t\">x</P>");
  CHtmlElement autre;
  autre.set(4, "x", "");
  EXPECT_STREQ(autre.getHtml(), "");
  CHtmlElement items;
  items.setHtml(0, "a</LI><LI>b", "");
  EXPECT_STREQ(items.getHtml(), "<LI >a</LI><LI>b</LI>");
}

}  // namespace
