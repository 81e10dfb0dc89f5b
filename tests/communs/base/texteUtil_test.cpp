// Chainage texts, tokens, number recognition, printf-style texts, the support path, replicate and
// the message files.
#include "texteUtil.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "memoire.h"
#include "test_support.h"

TEST(FormatPK, Table) {
  struct Case { double x; int n; int mode; const char* expected; const char* why; };
  // The third field is the number of decimals. Mode 0 gives a plain signed number, mode 1 "PK
  // k+mmm", mode 2 "k+mmm", and mode 3 puts a blank between kilometres and metres. Rounding comes
  // before the split: 999.9996 at 3 decimals becomes 1000.000, so 1+000.000.
  const Case cases[] = {
      {1234.5678, 3, 1, "PK 1+234.568", "documented example"},
      {1234.5678, 3, 2, "1+234.568", "documented example"},
      {1234.5678, 3, 3, "1 234.568", "documented example, blank separator"},
      {-1234.5, 2, 0, "-1234.50", "mode 0 keeps the sign"},
      {-1234.5, 2, 1, "PK -1+234.50", "sign kept (was dropped)"},
      {-1234.5, 2, 2, "-1+234.50", "sign kept"},
      {999.9996, 3, 2, "1+000.000", "metres rounded before the split (was 0+1000.000)"},
      {1999.9999, 2, 1, "PK 2+000.00", "rounding carries into the kilometre"},
      {0.0, 2, 1, "PK 0+000.00", "zero"},
      {-0.0001, 2, 2, "0+000.00", "rounds to zero: no sign"},
      {500.0, 0, 2, "0+500", "no decimals"},
      {1005.2, 2, 2, "1+005.20", "metres on three digits"},
      {12345678.9, 1, 3, "12345 678.9", "large chainage"},
      {3000.0, 1, 2, "3+000.0", "exact kilometre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    CString out;
    formatPK(c.x, out, c.n, c.mode);
    EXPECT_EQ(out, c.expected);
  }
}

// Quotes group a token and are dropped, and empty tokens are skipped. A text starting with '*'
// gives no tokens. A quote inside a token stays literal, and an unclosed quote runs to the end of
// the text.
TEST(SplitTokens, Table) {
  struct Case { const char* text; const char* seps; std::vector<std::string> tokens; };
  const Case cases[] = {
      {"a;\"b c\";;d", ";", {"a", "b c", "d"}},
      {"*a;b", ";", {}},
      {"", ";", {}},
      {";;;", ";", {}},
      {"\"\";x", ";", {"x"}},
      {"x\"y z", " ", {"x\"y", "z"}},
      {"a \"open end", " ", {"a", "open end"}},
      {"  1.5\t2 ", " \t", {"1.5", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CStringArray out;
    // The stale entry shows that splitTokens empties the array before filling it.
    out.Add("stale");
    splitTokens(c.text, c.seps, out);
    std::vector<std::string> got;
    for (int i = 0; i < out.GetSize(); ++i) got.push_back(out[i].GetString());
    EXPECT_EQ(got, c.tokens);
  }
}

TEST(IsNumberString, Table) {
  struct Case { const char* text; bool number; double value; };
  // The table accepts an optional sign, then digits, then a fraction with digits after the dot. An
  // exponent needs an uppercase E after a dot, then digits. Spaces, commas, a lowercase e and a
  // second dot are refused.
  const Case cases[] = {
      {"12", true, 12},      {"-5", true, -5},     {"+3.25", true, 3.25}, {"1.5E-3", true, 1.5e-3},
      {"1.E4", true, 1e4},   {"0", true, 0},       {"", false, 0},        {".5", false, 0},
      {"5.", false, 0},      {"1E3", false, 0},    {"12E3", false, 0},    {"1,5", false, 0},
      {"1.5e3", false, 0},   {"+", false, 0},      {"1.5E", false, 0},    {"1.5E+", false, 0},
      {"--1", false, 0},     {" 1", false, 0},     {"1.2.3", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isNumberString(c.text), c.number);
    double v = -777;
    // stringToDouble agrees with isNumberString and leaves v at -777 whenever it refuses the text.
    EXPECT_EQ(stringToDouble(c.text, &v), c.number);
    EXPECT_DOUBLE_EQ(v, c.number ? c.value : -777);
  }
}

// Without MORVAINE a fixed default folder is used. With it set, trailing backslashes collapse into
// one before the file name. A 300-character value is too long, and the result is an empty path.
TEST(SupportPath, FromMorvaineOrDefault) {
  unsetenv("MORVAINE");
  EXPECT_STREQ(getSupportFilePath("ouinon.dcl"), "C:\\ZUREREV4.5\\VREL\\ouinon.dcl");
  setenv("MORVAINE", "D:\\sup\\\\", 1);
  EXPECT_STREQ(getSupportFilePath("ouinon.dcl"), "D:\\sup\\ouinon.dcl");
  setenv("MORVAINE", std::string(300, 'x').c_str(), 1);
  EXPECT_STREQ(getSupportFilePath("ouinon.dcl"), "");  // does not fit: no overflow, no path
  unsetenv("MORVAINE");
}

// Counts from 0 to 255 give the repeated text. 256 and -1 give "" and each appends one line naming
// the character and the count.
TEST(Replicate, CountLimitsAndLog) {
  ScratchDir dir;
  EXPECT_STREQ(replicate('-', 0), "");
  EXPECT_EQ(std::string(replicate('-', 255)), std::string(255, '-'));
  EXPECT_STREQ(replicate('-', 256), "");
  EXPECT_STREQ(replicate('-', -1), "");
  EXPECT_EQ(dir.read("MESSAGES.MSG"),
            "\nErreur sur replicate !!caractere :-  Nombre:256"
            "\nErreur sur replicate !!caractere :-  Nombre:-1");
}

TEST(SmallText, TrimAndLabel) {
  char buf[32];
  // Only blanks are trimmed: a leading tab is kept.
  EXPECT_STREQ(trimSpacesCopy(buf, "  a b  "), "a b");
  EXPECT_STREQ(trimSpacesCopy(buf, "   "), "");
  EXPECT_STREQ(trimSpacesCopy(buf, "\ta "), "\ta");
  // formatLabelReal rounds to two decimals (12.345 gives 12.35), and a label too long gives "".
  EXPECT_STREQ(formatLabelReal("Z=", 12.345), "Z=12.35");
  EXPECT_STREQ(formatLabelReal(std::string(300, 'L').c_str(), 1), "");
  EXPECT_EQ(prefixCrLf("x"), "\r\nx");
}

// The engines' messages and dumps: every value in its place, and the whole text however long (no
// buffer of the shared text's size, nor any other, cuts it).
TEST(FormatText, WholeText) {
  // Each conversion keeps its width and precision. The 400-character argument plus a 16-digit real
  // comes back whole.
  EXPECT_EQ(formatText("%s= %d | %.4f | %5.2f", "Id", -7, 2.5, 3.14159), "Id= -7 | 2.5000 |  3.14");
  const std::string longue(400, 'x');
  EXPECT_EQ(formatText("%s %.4f", longue.c_str(), 1e15), longue + " 1000000000000000.0000");
}

TEST(DebugFiles, AppendedAsWritten) {
  ScratchDir dir;
  // The first argument 2 puts two spaces before abc in DEBUGINFO.MSG, and logDebugText appends its
  // text after a newline.
  logDebugInfo(2, "abc");
  logDebugText("t");
  EXPECT_EQ(dir.read("DEBUGINFO.MSG"), "\n  abc\n\nt");
  const unsigned char bytes[8] = {0, 1, 0xAB, 0xFF, 16, 2, 3, 4};
  // The eight bytes go to MESSAGES.MSG, each as uppercase hex right-aligned in three characters: 0
  // is "  0", 0xAB is " AB", 16 is " 10".
  logHexBytes(bytes);
  EXPECT_EQ(dir.read("MESSAGES.MSG"), "  0  1 AB FF 10  2  3  4");
}

// The debug and message files are written only when a variable names them, never in the working
// folder by themselves, never through a link leading out of their folder, never into a named pipe
// (which would stop the program).
TEST(DebugFiles, WrittenOnlyWhereAskedAndNowhereElse) {
  namespace fs = std::filesystem;
  ScratchDir dir;
  const unsigned char bytes[8] = {0, 1, 0xAB, 0xFF, 16, 2, 3, 4};
  {
    // With both variables unset, neither logger writes anything into the current folder, and
    // logMessage returns 0.
    zr::test::VariableEnvironnement messages("ZUREREV_MESSAGES", std::nullopt), debug("ZUREREV_DEBUGINFO", std::nullopt);
    logDebugInfo(0, "Table Modeles PtravType {");
    EXPECT_EQ(logMessage("\nMemoire insuffisante !"), 0);
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
  const fs::path dehors = fs::path(dir.path()) / "dehors";
  fs::create_directories(dir.path() + "/journaux");
  fs::create_directories(dehors);
  std::ofstream(dehors / "installe.dcl") << "ouinon";
  // DEBUGINFO.MSG is a link leading out of journaux to dehors/installe.dcl, and MESSAGES.MSG is a
  // FIFO. Opening the FIFO for writing would block with no reader, so the test finishing shows it
  // was not opened. installe.dcl still reading "ouinon" shows the link was not followed.
  fs::create_symlink("../dehors/installe.dcl", dir.path() + "/journaux/DEBUGINFO.MSG");
  ASSERT_EQ(::mkfifo((dir.path() + "/journaux/MESSAGES.MSG").c_str(), 0644), 0);
  zr::test::VariableEnvironnement messages("ZUREREV_MESSAGES", dir.path() + "/journaux/MESSAGES.MSG");
  zr::test::VariableEnvironnement debug("ZUREREV_DEBUGINFO", dir.path() + "/journaux/DEBUGINFO.MSG");
  logDebugInfo(2, "abc");
  logHexBytes(bytes);
  EXPECT_EQ(dir.read("dehors/installe.dcl"), "ouinon");
}
