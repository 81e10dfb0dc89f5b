// The compat module's text files (CStdioFile) and hash map (CMap).
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "compat/afxtempl.h"
#include "compat/stdiofile.h"
#include "test_support.h"

TEST(StdioFile, TextModeWritesCp1252WithCrLfAndReadsBackUtf8Lines) {
  ScratchDir dir;
  CStdioFile out;
  ASSERT_TRUE(out.Open("codes.cod", CFile::modeCreate | CFile::modeWrite | CFile::typeText));
  EXPECT_TRUE(out.WriteString("\nCode {"));
  EXPECT_TRUE(out.WriteString("\n\tLIBELLE: Borne né"));
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(dir.read("codes.cod"), "\r\nCode {\r\n\tLIBELLE: Borne n\xE9");

  CStdioFile in;
  ASSERT_TRUE(in.Open("codes.cod", CFile::modeRead | CFile::typeText));
  CString line;
  const char* expected[] = {"", "Code {", "\tLIBELLE: Borne né"};
  for (const char* e : expected) {
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, e);
  }
  EXPECT_FALSE(in.ReadString(line));
}

TEST(StdioFile, AWriterReplacesItsTargetOnlyWhenClosed) {
  ScratchDir dir;
  std::ofstream("liste.txt") << "ancien";
  {
    CStdioFile out;
    ASSERT_TRUE(out.Open("liste.txt", CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    out.WriteString("nouveau");
    EXPECT_EQ(dir.read("liste.txt"), "ancien");
    EXPECT_TRUE(out.Close());
  }
  EXPECT_EQ(dir.read("liste.txt"), "nouveau");

  // A folder that does not exist cannot receive a file; reading a missing file fails.
  CStdioFile nulle;
  EXPECT_FALSE(nulle.Open("absent/liste.txt", CFile::modeCreate | CFile::modeWrite));
  EXPECT_FALSE(nulle.Open("absent.txt", CFile::modeRead));
  ASSERT_EQ(mkdir("dossier", 0700), 0);
  EXPECT_FALSE(nulle.Open("dossier", CFile::modeRead));  // a folder is no text file
  EXPECT_FALSE(nulle.WriteString("x"));
}

TEST(StdioFile, AWriterThatCannotTakeItsTargetsPlaceLeavesNothingBehind) {
  ScratchDir dir;
  // The target is a folder: no file can replace it, which the writer says at once.
  ASSERT_EQ(mkdir("liste.txt", 0700), 0);
  std::ofstream("liste.txt/garde") << "ancien";
  CStdioFile out;
  EXPECT_FALSE(out.Open("liste.txt", CFile::modeCreate | CFile::modeWrite));
  EXPECT_FALSE(out.WriteString("nouveau"));
  EXPECT_EQ(dir.read("liste.txt/garde"), "ancien");
  EXPECT_EQ(std::system("test $(ls -A | wc -l) -eq 1"), 0);  // no temporary file left
}

TEST(CMap, StringKeysAreLookedUpReplacedAndRemoved) {
  CMap<CString, LPCSTR, int, int> index;
  index.InitHashTable(10037);
  int value = -1;
  EXPECT_FALSE(index.Lookup("p1", value));
  EXPECT_EQ(value, -1);
  index.SetAt("p1", 0);
  index.SetAt("p2", 1);
  index.SetAt("p1", 5);
  EXPECT_EQ(index.GetCount(), 2);
  EXPECT_TRUE(index.Lookup(CString("p1"), value));
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(index.Lookup("P1", value));  // keys are exact
  EXPECT_TRUE(index.RemoveKey("p1"));
  EXPECT_FALSE(index.RemoveKey("p1"));
  EXPECT_FALSE(index.Lookup("p1", value));
  index.RemoveAll();
  EXPECT_TRUE(index.IsEmpty());
}
