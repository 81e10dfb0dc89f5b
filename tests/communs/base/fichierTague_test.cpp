// Tagged binary file: byte-exact layouts, tag mismatches, the marker and string limits.
#include "fichierTague.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compat/io.h"
#include "dossier_temporaire.h"
#include "supportStockage.h"

namespace {

// A temporary file open read/write on which values are written, then read back from the start.
class TaggedFile : public ::testing::Test {
 protected:
  // mkstemp replaces the XXXXXX in tmpl with a unique suffix and returns a descriptor open for
  // reading and writing, so path is copied from tmpl only after the call; TearDown closes the file
  // and removes it.
  void SetUp() override {
    char tmpl[] = "/tmp/zrtagXXXXXX";
    fd = mkstemp(tmpl);
    path = tmpl;
    ASSERT_GE(fd, 0);
  }
  void TearDown() override {
    _close(fd);
    unlink(path.c_str());
  }
  // Returns the whole file and leaves the position at 0, so a test can check what it wrote and
  // then read it back from the start. The end offset gives the length (48 bytes in
  // ByteExactLayouts), and the vector is resized to it.
  std::vector<unsigned char> bytes() {
    std::vector<unsigned char> out(4096);
    long end = _lseek(fd, 0, SEEK_END);
    _lseek(fd, 0, SEEK_SET);
    out.resize(static_cast<size_t>(end));
    EXPECT_EQ(_read(fd, out.data(), static_cast<unsigned>(end)), end);
    _lseek(fd, 0, SEEK_SET);
    return out;
  }
  // Writes at the current position and rewinds; callers truncate first so the file holds exactly
  // these bytes.
  void writeRaw(const std::vector<unsigned char>& b) {
    ASSERT_EQ(_write(fd, b.data(), static_cast<unsigned>(b.size())), static_cast<int>(b.size()));
    _lseek(fd, 0, SEEK_SET);
  }
  int fd = -1;
  std::string path;
};

using Bytes = std::vector<unsigned char>;

}  // namespace

// Each writer returns 1 on success. The readers are called in the writers' order, since each one
// consumes exactly the bytes its writer produced and nothing marks where a record ends.
TEST_F(TaggedFile, ByteExactLayouts) {
  int i = 7;
  short s = -2;
  double d = 1.0;
  identifiant id(7);
  char c = 'Z';
  unsigned char o = 200;
  ASSERT_EQ(ecrireChaine(fd, CString("")), 1);
  ASSERT_EQ(ecrireChaine(fd, CString("abc")), 1);
  ASSERT_EQ(ecrireIdent(fd, id), 1);
  ASSERT_EQ(ecrireEntier(fd, &i), 1);
  ASSERT_EQ(ecrireCourt(fd, &s), 1);
  ASSERT_EQ(ecrireReel(fd, &d), 1);
  ASSERT_EQ(ecrireMarqueur(fd, 123456), 1);
  ASSERT_EQ(ecrireCar(fd, &c), 1);
  ASSERT_EQ(ecrireOctet(fd, &o), 1);
  // Multi-byte values are little-endian: int 7 is 7,0,0,0 and short -2 is 0xFE,0xFF. The marker
  // 123456 (0x0001E240) is its four bytes alone, low byte first. The character and the octet are
  // single bare bytes. A string carries a 4-byte count before its text and a zero after it, so
  // even "" takes 8 bytes.
  Bytes expected = {
      0x63, 0x69, 0, 0, 0, 0, 0x62, 0,                          // ""
      0x63, 0x69, 3, 0, 0, 0, 0x62, 0x61, 0x62, 0x63, 0,        // "abc"
      0x65, 0x69, 7, 0, 0, 0,                                   // identifier 7
      0x69, 7, 0, 0, 0,                                         // int 7
      0x73, 0xFE, 0xFF,                                         // short -2
      0x64, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,                       // 1.0
      0x40, 0xE2, 0x01, 0x00,                                   // marker 123456
      'Z', 200};
  EXPECT_EQ(bytes(), expected);

  // t starts as "x", so reading the empty string back shows that lireChaine replaces the
  // destination.
  CString t("x");
  EXPECT_EQ(lireChaine(fd, t), 1);
  EXPECT_EQ(t, "");
  EXPECT_EQ(lireChaine(fd, t), 1);
  EXPECT_EQ(t, "abc");
  identifiant back(0);
  EXPECT_EQ(lireIdent(fd, back), 1);
  EXPECT_EQ(back.getValue(), 7);
  int ri = 0;
  short rs = 0;
  double rd = 0;
  char rc = 0;
  unsigned char ro = 0;
  EXPECT_EQ(lireEntier(fd, &ri), 1);
  EXPECT_EQ(lireCourt(fd, &rs), 1);
  EXPECT_EQ(lireReel(fd, &rd), 1);
  // lireMarqueur is given the expected value and returns 1 when the next four bytes match it; the
  // position then lies past them, where lireCar finds 'Z'.
  EXPECT_EQ(lireMarqueur(fd, 123456), 1);
  EXPECT_EQ(lireCar(fd, &rc), 1);
  EXPECT_EQ(lireOctet(fd, &ro), 1);
  EXPECT_EQ(ri, 7);
  EXPECT_EQ(rs, -2);
  EXPECT_EQ(rd, 1.0);
  EXPECT_EQ(rc, 'Z');
  EXPECT_EQ(ro, 200);
  // All 48 bytes have been consumed, so one more octet read returns 0.
  EXPECT_EQ(lireOctet(fd, &ro), 0);  // end of file
}

// A real read over an int record consumes only the first byte, finds it does not match, and
// returns 0 with d unchanged. The position is 1, not 5: the rest of the record is not skipped.
TEST_F(TaggedFile, WrongTagConsumesOneByteAndKeepsTheDestination) {
  int i = 3;
  ecrireEntier(fd, &i);
  _lseek(fd, 0, SEEK_SET);
  double d = 9.5;
  EXPECT_EQ(lireReel(fd, &d), 0);
  EXPECT_EQ(d, 9.5);
  EXPECT_EQ(_tell(fd), 1);
}

// An infinite or not-a-number real comes from no writer of the system (the writer refuses it):
// read, it is refused as damaged data.
TEST_F(TaggedFile, NonFiniteRealsAreRefused) {
  const double valeurs[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), 1e308};
  Bytes fichier;
  for (const double& v : valeurs) {
    // Only 1e308 is written, but for every value the loop builds by hand what a writer would
    // produce: a 'd' byte followed by the raw double in host byte order.
    EXPECT_EQ(ecrireReel(fd, &v), std::isfinite(v) ? 1 : 0);
    fichier.push_back('d');
    const auto* octets = reinterpret_cast<const unsigned char*>(&v);
    fichier.insert(fichier.end(), octets, octets + sizeof v);
  }
  // Truncating drops what ecrireReel wrote, so the file holds exactly the four hand-built records
  // of 9 bytes each, 36 bytes in all.
  ASSERT_EQ(ftruncate(fd, 0), 0);
  _lseek(fd, 0, SEEK_SET);
  writeRaw(fichier);
  // The two infinities and NaN each return 0 and leave d at 9.5. The reader must still move past
  // each whole record, since the fourth read finds 1e308.
  for (int k = 0; k < 3; ++k) {
    double d = 9.5;
    EXPECT_EQ(lireReel(fd, &d), 0) << k;
    EXPECT_EQ(d, 9.5);
  }
  double d = 0.0;
  EXPECT_EQ(lireReel(fd, &d), 1);
  EXPECT_EQ(d, 1e308);
}

// The int's bytes do not match 123456, so lireMarqueur seeks back to 0 and the int can still be
// read.
TEST_F(TaggedFile, MarkerAbsentRestoresThePosition) {
  int i = 3;
  ecrireEntier(fd, &i);
  _lseek(fd, 0, SEEK_SET);
  EXPECT_EQ(lireMarqueur(fd, 123456), 0);
  EXPECT_EQ(_tell(fd), 0);
  int back = 0;
  EXPECT_EQ(lireEntier(fd, &back), 1);
  EXPECT_EQ(back, 3);
  // At offset 5 the file has ended and the four-byte read comes up short; the result is 0 and the
  // position stays 5.
  EXPECT_EQ(lireMarqueur(fd, 123456), 0);  // short read at the end
  EXPECT_EQ(_tell(fd), 5);
}

// A string of exactly kLongueurMaxChaine characters is within the limit on both sides and comes
// back unchanged.
TEST_F(TaggedFile, LongestStringReadsBackWhole) {
  CString s(std::string(kLongueurMaxChaine, 'q'));
  ASSERT_EQ(ecrireChaine(fd, s), 1);
  _lseek(fd, 0, SEEK_SET);
  CString back;
  EXPECT_EQ(lireChaine(fd, back), 1);
  EXPECT_EQ(back, s);
}

// A name longer than the file keeps is cut to its first kLongueurMaxChaine characters in both
// stores, on writing and on reading a chain written elsewhere, so that a save never writes what
// its reader refuses and both stores give back the same name. Accents count one character.
TEST_F(TaggedFile, LongTextsKeepTheirFirstCharactersInBothStores) {
  std::string longue;
  for (int i = 0; i < 300; ++i) longue += i % 2 ? "é" : "x";
  std::string attendu;
  for (int i = 0; i < kLongueurMaxChaine; ++i) attendu += i % 2 ? "é" : "x";

  // The file writer cuts the text before writing. Reading it back through lecteurFichier on the
  // same descriptor gives the cut text.
  ecrivainFichier ecrivain(fd);
  ASSERT_TRUE(ecrivain.chaine(CString(longue)));
  _lseek(fd, 0, SEEK_SET);
  lecteurFichier lecteur(fd);
  CString duFichier;
  ASSERT_TRUE(lecteur.chaine(duFichier));
  EXPECT_EQ(duFichier.str(), attendu);

  // ecrivainChaine writes into a CResbuf through the writer, which cuts the text. addString stores
  // the whole 300 characters, so only the chain reader can cut that copy. Both must yield attendu.
  CResbuf ecrite;
  ecrivainChaine versChaine(ecrite);
  ASSERT_TRUE(versChaine.chaine(CString(longue)));
  CResbuf etrangere;  // as another writer left it in a drawing
  ASSERT_TRUE(etrangere.addString(CString(longue)));
  for (CResbuf* chaine : {&ecrite, &etrangere}) {
    // Each chain is rewound before a reader is made on it, so reading starts at its first element.
    chaine->rewind();
    lecteurChaine depuisChaine(*chaine);
    CString lue;
    ASSERT_TRUE(depuisChaine.chaine(lue));
    EXPECT_EQ(lue.str(), attendu);
  }
}

// Each case is one string record damaged in one place. The length field 0x04,0x01 reads as 260,
// and 0xFFFFFFFF as -1. Each damaged count or text must make the read fail without reading past
// the data that is there.
TEST_F(TaggedFile, DamagedStringLengthsFailWithoutOverrun) {
  struct Case { const char* what; Bytes file; };
  const Case cases[] = {
      {"length 260", {0x63, 0x69, 0x04, 0x01, 0, 0, 0x62}},
      {"negative length", {0x63, 0x69, 0xFF, 0xFF, 0xFF, 0xFF, 0x62, 0}},
      {"huge length", {0x63, 0x69, 0xFF, 0xFF, 0xFF, 0x7F, 0x62}},
      {"truncated text", {0x63, 0x69, 3, 0, 0, 0, 0x62, 'a', 'b'}},
      {"zero inside", {0x63, 0x69, 3, 0, 0, 0, 0x62, 'a', 0, 'c', 0}},
      {"wrong block tag", {0x63, 0x69, 1, 0, 0, 0, 0x64, 'a', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(ftruncate(fd, 0), 0);
    _lseek(fd, 0, SEEK_SET);
    writeRaw(c.file);
    CString s("before");
    // Every case returns 0, and s no longer holds "before". On a failed string read the
    // destination is changed, unlike lireReel, which keeps it.
    EXPECT_EQ(lireChaine(fd, s), 0);
    EXPECT_NE(s, "before");
  }
}

// The UTF-8 "Été" is stored as three single bytes, so the count is 3; reading converts it back to
// the same UTF-8 text.
TEST_F(TaggedFile, FrenchTextIsStoredInWindows1252) {
  ASSERT_EQ(ecrireChaine(fd, CString("Été")), 1);
  Bytes expected = {0x63, 0x69, 3, 0, 0, 0, 0x62, 0xC9, 't', 0xE9, 0};
  EXPECT_EQ(bytes(), expected);
  CString back;
  EXPECT_EQ(lireChaine(fd, back), 1);
  EXPECT_EQ(back, "Été");
}

// The file is created and closed at once so it exists empty, then reopened read-only. Each
// writer's write then fails, and each returns 0.
TEST(TaggedFileErrors, WritesOnAReadOnlyDescriptorFail) {
  // A regular file opened for reading only (a device is no file the readers open).
  const zr::test::DossierTemporaire dossier("zrtague");
  const std::string chemin = dossier.chemin() + "/lu.dat";
  ::close(::open(chemin.c_str(), O_CREAT | O_WRONLY, 0644));
  int fd = _open(chemin.c_str(), _O_RDONLY | _O_BINARY);
  ASSERT_GE(fd, 0);
  int i = 1;
  double d = 1;
  identifiant id(3);
  EXPECT_EQ(ecrireEntier(fd, &i), 0);
  EXPECT_EQ(ecrireReel(fd, &d), 0);
  EXPECT_EQ(ecrireIdent(fd, id), 0);
  EXPECT_EQ(ecrireChaine(fd, CString("x")), 0);
  _close(fd);
}
