// CFile and CMemFile: every operation says by its result whether it worked; a file written
// replaces its target only once whole; CopyFile the same.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "compat/file.h"
#include "compat/paths.h"
#include "dossier_temporaire.h"

namespace {

// Each test gets its own temporary folder; the helpers build a path in it and write or read its
// bytes unchanged, in binary.
class Fichiers : public ::testing::Test {
 protected:
  std::string chemin(const char* nom) const { return dossier_ + "/" + nom; }
  void ecrire(const char* nom, const std::string& texte) const { std::ofstream(chemin(nom), std::ios::binary) << texte; }
  std::string lire(const char* nom) const {
    std::ifstream in(chemin(nom), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  zr::test::DossierTemporaire temporaire_{"zrfile"};
  // A reference into temporaire_, declared after it so that temporaire_ is built first, since
  // members are initialized in declaration order.
  const std::string& dossier_ = temporaire_.chemin();
};

TEST_F(Fichiers, ReadsInPiecesAndSeeks) {
  // The count of 7 keeps the embedded NUL; without it the string would stop after "abc".
  ecrire("a.bin", std::string("abc\0def", 7));
  CFile f;
  ASSERT_TRUE(f.Open(chemin("a.bin").c_str(), CFile::modeRead));
  EXPECT_EQ(f.GetLength(), 7u);
  char tampon[4];
  EXPECT_EQ(f.Read(tampon, 4), 4u);
  EXPECT_EQ(std::string(tampon, 4), std::string("abc\0", 4));
  // Only the 3 bytes "def" are left of the 7, and the next read at the end gets 0.
  EXPECT_EQ(f.Read(tampon, 4), 3u);
  EXPECT_EQ(f.Read(tampon, 4), 0u);
  EXPECT_EQ(f.Seek(1, CFile::begin), 1);
  EXPECT_EQ(f.Read(tampon, 2), 2u);
  EXPECT_EQ(std::string(tampon, 2), "bc");
  // From position 3, -10 would land at -7, before the first byte, so -1.
  EXPECT_EQ(f.Seek(-10, CFile::current), -1);
  // The file was opened with modeRead only, so a write fails.
  EXPECT_FALSE(f.Write("x", 1));
  EXPECT_TRUE(f.Close());
  EXPECT_EQ(f.Read(tampon, 1), 0u);
}

TEST_F(Fichiers, RefusesWhatCannotBeRead) {
  CFile f;
  EXPECT_FALSE(f.Open(chemin("absent").c_str(), CFile::modeRead));
  EXPECT_FALSE(f.Open(dossier_.c_str(), CFile::modeRead));  // a folder
  EXPECT_FALSE(f.Open(nullptr, CFile::modeRead));
  ecrire("a.bin", "abc");
  // modeWrite without modeCreate is refused, and the file keeps its bytes.
  EXPECT_FALSE(f.Open(chemin("a.bin").c_str(), CFile::modeWrite));  // no writing in place
  EXPECT_EQ(lire("a.bin"), "abc");
}

TEST_F(Fichiers, WrittenFileReplacesItsTargetOnlyWhenClosed) {
  ecrire("b.bin", "ancien");
  {
    CFile f;
    ASSERT_TRUE(f.Open(chemin("b.bin").c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(f.Write("nouveau", 7));
    EXPECT_EQ(f.GetLength(), 7u);
    // While the file is open the target still holds its old bytes; "nouveau" only replaces them at
    // Close.
    EXPECT_EQ(lire("b.bin"), "ancien");
    EXPECT_TRUE(f.Close());
  }
  EXPECT_EQ(lire("b.bin"), "nouveau");
  CFile f;
  // The folder "absent" does not exist, so nothing can be created in it.
  EXPECT_FALSE(f.Open(chemin("absent/c.bin").c_str(), CFile::modeCreate | CFile::modeWrite));
}

// Seeks around the start of a 10-byte memory file from its middle: a position before the first
// byte is refused and leaves the position where it was (hand-given rows: -1 is the first refused).
TEST(MemFile, SeekRefusesEveryPositionBeforeTheStart) {
  struct Cas {
    LONGLONG decalage;
    UINT depuis;
    LONGLONG attendu;  // the new position, or -1 when refused
  };
  // From 5 in 10 bytes: -5 from current gives 0 and -6 gives -1; -10 from the end gives 0 and -11
  // gives -1; 3 from current gives 8.
  const Cas cas[] = {
      {-5, CFile::current, 0},  {-6, CFile::current, -1}, {-10, CFile::end, 0},
      {-11, CFile::end, -1},    {-12, CFile::end, -1},     {-1, CFile::begin, -1},
      {0, CFile::begin, 0},     {3, CFile::current, 8},
  };
  for (const Cas& c : cas) {
    CMemFile m;
    ASSERT_TRUE(m.Write("0123456789", 10));
    // Each case starts from a fresh file placed at position 5.
    m.Seek(5, CFile::begin);
    EXPECT_EQ(m.Seek(c.decalage, c.depuis), c.attendu) << c.decalage << " from " << c.depuis;
    EXPECT_EQ(m.GetPosition(), c.attendu < 0 ? 5u : static_cast<ULONGLONG>(c.attendu)) << c.decalage;
  }
}

TEST(MemFile, WritesGrowsAndReadsBack) {
  CMemFile m(3);
  // All 7 bytes are kept; the position ends after them, so the read below gets 0.
  EXPECT_TRUE(m.Write("bonjour", 7));
  EXPECT_EQ(m.GetLength(), 7u);
  EXPECT_EQ(m.GetPosition(), 7u);
  char tampon[16] = {};
  EXPECT_EQ(m.Read(tampon, 16), 0u);
  m.SeekToBegin();
  EXPECT_EQ(m.Read(tampon, 16), 7u);
  EXPECT_EQ(std::string(tampon), "bonjour");
  // 2 past the end of 7 is 9; the write there fills bytes 7 and 8 with zeros, giving a length of
  // 10.
  EXPECT_EQ(m.Seek(2, CFile::end), 9);
  EXPECT_TRUE(m.Write("!", 1));
  EXPECT_EQ(m.GetLength(), 10u);
  EXPECT_EQ(m.Seek(-11, CFile::end), -1);
  m.SeekToBegin();
  EXPECT_EQ(m.Read(tampon, 16), 10u);
  EXPECT_EQ(std::string(tampon, 10), std::string("bonjour\0\0!", 10));
  EXPECT_FALSE(m.Open("x", CFile::modeRead));
  EXPECT_TRUE(m.Close());
  EXPECT_EQ(m.GetLength(), 0u);
}

TEST_F(Fichiers, CopyReplacesWholeOrNotAtAll) {
  ecrire("source", "contenu");
  ecrire("cible", "ancien");
  // With TRUE an existing target makes the copy fail and leaves it as it was.
  EXPECT_FALSE(CopyFile(chemin("source").c_str(), chemin("cible").c_str(), TRUE));
  EXPECT_EQ(lire("cible"), "ancien");
  EXPECT_FALSE(CopyFile(chemin("absente").c_str(), chemin("cible").c_str(), FALSE));
  EXPECT_EQ(lire("cible"), "ancien");
  // The target's mode is set beforehand so that the copy can be shown to keep it.
  ASSERT_EQ(chmod(chemin("cible").c_str(), 0640), 0);
  EXPECT_TRUE(CopyFile(chemin("source").c_str(), chemin("cible").c_str(), FALSE));
  EXPECT_EQ(lire("cible"), "contenu");
  struct stat st {};
  ASSERT_EQ(stat(chemin("cible").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
