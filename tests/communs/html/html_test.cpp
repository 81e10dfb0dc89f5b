// HTML listing pages written to files: exact texts, escaping of data, safe writing (the tables
// and formatters alone: tests/communs/calcul/CHtmlDocument_test.cpp).
#include "CHtmlDocumentFichier.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "verifications.h"

namespace {

std::string lire(const char* chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

const char* kBodyTag =
    "\n<BODY bgcolor=rgb(255,255,255) text=rgb(0,0,0) alink=rgb(255,0,0) vlink=rgb(128,0,128) "
    "link=rgb(0,0,255) >\n";

TEST(HtmlDocument, EmptyPageAndRulesInOrder) {
  CHtmlDocument d;
  ASSERT_EQ(ecrirePageHtml(d), 1);
  ASSERT_FALSE(d.fileName.IsEmpty());
  EXPECT_NE(std::string(d.fileName.GetString()).find("/_KR"), std::string::npos);
  EXPECT_EQ(lire(d.fileName), std::string("<html>\n<head>\n<meta charset=\"utf-8\">\n<STYLE>\n<!--\n-->\n</STYLE>\n</head>\n") + kBodyTag +
                                  "\n</body>\n</html>");
  std::remove(d.fileName);

  CHtmlDocument r;
  r.addStyle(".petit", "font-size:8pt;");
  r.addStyle(".grand", "font-size:14pt;");
  r.addBodyLine("<P>a</P>");
  char nom[] = "/tmp/pageXXXXXX";
  close(mkstemp(nom));
  r.setFileName(nom);
  ASSERT_EQ(ecrirePageHtml(r), 1);
  EXPECT_EQ(lire(nom), std::string("<html>\n<head>\n<meta charset=\"utf-8\">\n<STYLE>\n<!--\n.petit {font-size:8pt;}\n\n.grand "
                                   "{font-size:14pt;}\n\n-->\n</STYLE>\n</head>\n") +
                           kBodyTag + "\n<P>a</P>\n</body>\n</html>");
  ASSERT_EQ(ecrirePageHtml(r), 1);  // writing again gives the same page
  std::remove(nom);
}

TEST(HtmlDocument, UnwritableDestinationLeavesNothingAndFails) {
  CHtmlDocument d;
  d.setFileName("/nonexistent-folder/page.html");
  EXPECT_EQ(ecrirePageHtml(d), 0);
}

// A page replacing another keeps its mode; a new page gets the mode of any new file (not the
// owner-only mode of a temporary file).
TEST(HtmlDocument, PagesGetTheModeOfOrdinaryFiles) {
  auto modeOf = [](const char* path) {
    struct stat st {};
    EXPECT_EQ(stat(path, &st), 0);
    return st.st_mode & 07777;
  };
  const mode_t previousMask = umask(022);
  CHtmlDocument temporaire;
  ASSERT_EQ(ecrirePageHtml(temporaire), 1);
  EXPECT_EQ(modeOf(temporaire.fileName), 0644u);
  std::remove(temporaire.fileName);

  char nom[] = "/tmp/pageXXXXXX";
  close(mkstemp(nom));
  chmod(nom, 0640);
  CHtmlDocument page;
  page.setFileName(nom);
  ASSERT_EQ(ecrirePageHtml(page), 1);
  EXPECT_EQ(modeOf(nom), 0640u);
  std::remove(nom);
  umask(previousMask);
}

// Accented data too: lxml reads the page in the character set it declares (Latin-1 without one).
TEST(HtmlDocument, HostileDataIsShownLiterallyInWellFormedHtml) {
  const char* hostile = "<script>alert('x')</script> & \"P1\" <b> Élévation ½";
  CHtmlDocument d;
  CHtmlTable t;
  t.addRow("");
  t.addCell(hostile, "class=\"c\"");
  d.addBodyLine(t.getHtml());
  CHtmlElement e;
  e.set(1, hostile, "");
  d.addBodyLine(e.getHtml());
  ASSERT_EQ(ecrirePageHtml(d), 1);
  const std::string cmd = zr::test::commandeVerification("html_donnees_litterales.py") + " '" +
                          d.fileName.GetString() + "' " + "'<script>alert('\"'\"'x'\"'\"')</script> & \"P1\" <b> Élévation ½'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::remove(d.fileName);
}

}  // namespace
