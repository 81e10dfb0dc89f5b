// The compat module: Windows path mapping, code page conversion, temporary files, CString.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "compat/codepage.h"
#include "compat/cstring.h"
#include "compat/io.h"
#include "compat/paths.h"
#include "compat/replacefile.h"
#include "test_support.h"

// hostPath puts drive roots under ZUREREV_ROOT and matches each name case-insensitively, accented
// letters included, against what exists. Names with no match keep their spelling, relative paths
// resolve against the working directory, and POSIX paths pass unchanged.
TEST(Paths, DriveRootsMapUnderTheInstallFolder) {
  ScratchDir dir;
  setenv("ZUREREV_ROOT", dir.path().c_str(), 1);
  // The relative mkdir lands in the scratch folder, which is therefore the working directory.
  mkdir("Lib", 0700);
  std::ofstream(dir.path() + "/Lib/Pt-1.dxf") << "x";
  std::ofstream(dir.path() + "/chklist.DCL") << "x";
  std::ofstream(dir.path() + "/Lib/Été.txt") << "x";
  struct Case { const char* windows; std::string local; };
  // The install folder itself maps to the root and its VREL segment is dropped, so
  // C:\ZUREREV4.5\VREL\ouinon.dcl becomes root/ouinon.dcl.
  const Case cases[] = {
      {"C:\\ZUREREV4.5\\VREL\\ouinon.dcl", dir.path() + "/ouinon.dcl"},
      {"c:/zurerev4.5/chklist.dcl", dir.path() + "/chklist.DCL"},
      {"c:\\lib\\pt-1.dxf", dir.path() + "/Lib/Pt-1.dxf"},
      {"D:\\other\\x.txt", dir.path() + "/other/x.txt"},
      {"lib\\PT-1.DXF", "Lib/Pt-1.dxf"},
      {"c:\\LIB\\ÉTÉ.TXT", dir.path() + "/Lib/Été.txt"},
      {"/tmp", "/tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windows);
    EXPECT_EQ(zr::hostPath(c.windows), c.local);
  }
  // _open maps Windows paths the same way, finding Lib/Pt-1.dxf through a differently cased name.
  int fd = _open("C:\\LIB\\pt-1.DXF", _O_RDONLY | _O_BINARY);
  EXPECT_GE(fd, 0);
  _close(fd);
  unsetenv("ZUREREV_ROOT");
}

TEST(Paths, TempFilesAreCreatedAndCopied) {
  char folder[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, folder), 0u);
  // A buffer too small for the folder returns 0.
  EXPECT_EQ(GetTempPathA(2, folder), 0u);
  GetTempPathA(MAX_PATH, folder);
  char a[MAX_PATH], b[MAX_PATH];
  ASSERT_NE(GetTempFileNameA(folder, "zrt", 0, a), 0u);
  ASSERT_NE(GetTempFileNameA(folder, "zrt", 0, b), 0u);
  EXPECT_STRNE(a, b);
  std::ofstream(a) << "données";
  // GetTempFileNameA creates each file, so copying with the fail-if-exists flag is refused.
  EXPECT_EQ(CopyFile(a, b, TRUE), FALSE);  // b exists
  EXPECT_EQ(CopyFile(a, b, FALSE), TRUE);
  std::ifstream in(b);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "données");
  std::ofstream(a) << "nouveau";
  // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail, and both files stay.
  EXPECT_EQ(MoveFileExA(a, b, 0), FALSE);  // b exists: both stay
  EXPECT_EQ(MoveFileExA(a, b, MOVEFILE_REPLACE_EXISTING), TRUE);
  std::ifstream remplace(b);
  std::getline(remplace, text);
  EXPECT_EQ(text, "nouveau");
  EXPECT_EQ(DeleteFileA(a), FALSE);  // moved
  EXPECT_EQ(MoveFileExA(b, a, 0), TRUE);
  EXPECT_EQ(DeleteFileA(a), TRUE);
  EXPECT_EQ(DeleteFileA(b), FALSE);
}

namespace {
// Permission bits only, with the file type masked off.
mode_t modeOf(const char* path) {
  struct stat st {};
  EXPECT_EQ(stat(path, &st), 0) << path;
  return st.st_mode & 07777;
}
std::set<std::string> filesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}
}  // namespace

// A replaced file keeps its mode (a new one gets 0666 less the umask, as would a plain open),
// a link keeps pointing at the replaced file, and an unfinished replacement leaves the old
// content and no temporary file behind.
TEST(ReplacementFile, ModesLinksAndUnfinishedWrites) {
  ScratchDir dir;
  // Under umask 027 a new file gets 0666 & ~027 = 0640.
  const mode_t previousMask = umask(027);
  EXPECT_TRUE(zr::replaceFileContent("neuf.txt", "a"));
  EXPECT_EQ(modeOf("neuf.txt"), 0640u);
  std::ofstream("prive.txt") << "ancien";
  chmod("prive.txt", 0600);
  std::ofstream("public.txt") << "ancien";
  chmod("public.txt", 0644);
  EXPECT_TRUE(zr::replaceFileContent("prive.txt", "nouveau"));
  EXPECT_TRUE(zr::replaceFileContent("public.txt", "nouveau"));
  EXPECT_EQ(modeOf("prive.txt"), 0600u);
  EXPECT_EQ(modeOf("public.txt"), 0644u);
  EXPECT_EQ(dir.read("prive.txt"), "nouveau");

  // Replacing through a symlink writes the file it points at and leaves the link a link.
  ASSERT_EQ(symlink("public.txt", "lien.txt"), 0);
  EXPECT_TRUE(zr::replaceFileContent("lien.txt", "par le lien"));
  EXPECT_TRUE(std::filesystem::is_symlink("lien.txt"));
  EXPECT_EQ(dir.read("public.txt"), "par le lien");

  {
    // Destroyed without finishing: the old content stays and the listing below shows no temporary
    // file left.
    zr::ReplacementFile unfinished("prive.txt");
    std::FILE* f = unfinished.open();
    ASSERT_NE(f, nullptr);
    std::fputs("partiel", f);
  }
  EXPECT_EQ(dir.read("prive.txt"), "nouveau");
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"lien.txt", "neuf.txt", "prive.txt", "public.txt"}));

  char temporaire[MAX_PATH];
  ASSERT_NE(GetTempFileNameA(dir.path().c_str(), "zrt", 0, temporaire), 0u);
  // Temporary files follow the same umask rule: 0640.
  EXPECT_EQ(modeOf(temporaire), 0640u);
  umask(previousMask);
}

// Every byte 1 to 255 survives the round trip. A character with no Windows-1252 form becomes '?'
// and clears `lossless`, and input that is not valid UTF-8 is taken as Windows-1252 already and
// kept.
TEST(CodePage, RoundTripAndUnmappable) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(zr::utf8ToCp1252(zr::cp1252ToUtf8(all)), all);
  EXPECT_EQ(zr::cp1252ToUtf8("\x80\xE9"), "€é");
  bool lossless = true;
  EXPECT_EQ(zr::utf8ToCp1252("a→b", &lossless), "a?b");
  EXPECT_FALSE(lossless);
  EXPECT_EQ(zr::utf8ToCp1252("\xE9t\xE9"), "\xE9t\xE9");  // already Windows-1252: kept
}

// Out-of-range positions and counts give empty results or '\0' instead of reading past the end.
// Case folding and MakeUpper cover accented letters, ReleaseBuffer recounts the length up to the
// terminator, and out-of-range array access returns empty or does nothing.
TEST(CStringBasics, EdgesDoNotOverrun) {
  CString s("Profil");
  EXPECT_EQ(s.Left(20), "Profil");
  EXPECT_EQ(s.Mid(4, 10), "il");
  EXPECT_EQ(s.Mid(10), "");
  EXPECT_EQ(s.Right(-1), "");
  EXPECT_EQ(s.GetAt(99), '\0');
  EXPECT_EQ(s.Find('f', 99), -1);
  CString f;
  f.Format("%s-%03d", "P", 7);
  EXPECT_EQ(f, "P-007");
  CString t("  x y \t");
  EXPECT_EQ(t.Trim(), "x y");
  EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
  EXPECT_EQ(CString("Été").CompareNoCase("ÉTÉ"), 0);
  // _strcmpi also folds É, and "église" sorts before its longer form "églises".
  EXPECT_LT(_strcmpi("église", "ÉGLISES"), 0);
  EXPECT_EQ(CString("cœur ÿ").MakeUpper(), "CŒUR Ÿ");
  char* buf = f.GetBuffer(10);
  std::strcpy(buf, "ab");
  f.ReleaseBuffer();
  EXPECT_EQ(f.GetLength(), 2);
  CStringArray arr;
  arr.Add("a");
  EXPECT_EQ(arr.GetAt(5), "");
  arr.RemoveAt(3);
  EXPECT_EQ(arr.GetSize(), 1);
}
