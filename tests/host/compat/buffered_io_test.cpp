// Buffered descriptors of the run-time calls: the same results as the system's own descriptor for
// any mix of reads, writes, moves and positions, the file's bytes the same at the end, and a write
// that fails reported by the call that sends the buffer out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compat/io.h"
#include "compat/iointernal.h"
#include "dossier_temporaire.h"

namespace {

std::string lire(const std::string& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The same random operations on two copies of a file, one descriptor buffered and the other not:
// every result and the final bytes agree. Sizes from 1 byte to beyond the 64 KiB buffer, so that
// reads and writes cross its edges, go around it, and moves land inside and outside what it holds.
TEST(DescripteurTampon, BehavesAsTheSystemsDescriptor) {
  zr::test::DossierTemporaire dossier{"zrtampon"};
  std::mt19937 alea(7);
  std::string initial(200000, '\0');
  for (char& c : initial) c = static_cast<char>(alea());
  const std::string cheminA = dossier.chemin() + "/a.bin", cheminB = dossier.chemin() + "/b.bin";
  std::ofstream(cheminA, std::ios::binary) << initial;
  std::ofstream(cheminB, std::ios::binary) << initial;
  const int a = ::open(cheminA.c_str(), O_RDWR);
  const int b = ::open(cheminB.c_str(), O_RDWR);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_EQ(zrBufferDescriptor(b), 0);
  const auto taille = [&] {
    const int choix = static_cast<int>(alea() % 10);
    return choix < 6 ? 1 + alea() % 9 : (choix < 9 ? 1 + alea() % 5000 : 60000 + alea() % 80000);
  };
  std::vector<char> ecrit(150000), luA(150000), luB(150000);
  for (int etape = 0; etape < 4000; ++etape) {
    SCOPED_TRACE(etape);
    switch (alea() % 6) {
      case 0:
      case 1: {
        const unsigned n = taille();
        const int ra = _read(a, luA.data(), n), rb = _read(b, luB.data(), n);
        ASSERT_EQ(ra, rb);
        ASSERT_TRUE(ra <= 0 || std::equal(luA.begin(), luA.begin() + ra, luB.begin()));
        break;
      }
      case 2:
      case 3: {
        const unsigned n = taille();
        for (unsigned i = 0; i < n; ++i) ecrit[i] = static_cast<char>(alea());
        ASSERT_EQ(_write(a, ecrit.data(), n), _write(b, ecrit.data(), n));
        break;
      }
      case 4: {
        const int origine = static_cast<int>(alea() % 3);
        const long decalage = origine == SEEK_SET ? static_cast<long>(alea() % 260000)
                                                  : static_cast<long>(alea() % 20000) - 10000;
        ASSERT_EQ(_lseek(a, decalage, origine), _lseek(b, decalage, origine));
        break;
      }
      default:
        ASSERT_EQ(_tell(a), _tell(b));
        break;
    }
  }
  EXPECT_EQ(_close(a), 0);
  EXPECT_EQ(_close(b), 0);
  EXPECT_EQ(lire(cheminA), lire(cheminB));
}

// A descriptor _open opens for reading is buffered and read-only: a write fails at once, as the
// system's would.
TEST(DescripteurTampon, ReadOnlyDescriptorsRefuseWrites) {
  zr::test::DossierTemporaire dossier{"zrtampon"};
  const std::string chemin = dossier.chemin() + "/l.bin";
  std::ofstream(chemin, std::ios::binary) << "abcdef";
  const int fd = _open(chemin.c_str(), _O_RDONLY | _O_BINARY);
  ASSERT_GE(fd, 0);
  char c[3] = {};
  EXPECT_EQ(_read(fd, c, 2), 2);
  errno = 0;
  EXPECT_EQ(_write(fd, "x", 1), -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(_lseek(fd, 1, SEEK_SET), 1);
  EXPECT_EQ(_read(fd, c, 3), 3);
  EXPECT_EQ(std::string(c, 3), "bcd");
  EXPECT_EQ(_close(fd), 0);
  EXPECT_EQ(lire(chemin), "abcdef");
}

// On a full device the writes are taken into the buffer; the call that sends it says the disk is
// full: the flush, or the close when nothing flushed it.
TEST(DescripteurTampon, AFailedWriteIsReportedWhenTheBufferGoesOut) {
  for (const bool parFermeture : {false, true}) {
    SCOPED_TRACE(parFermeture ? "close" : "flush");
    const int fd = ::open("/dev/full", O_WRONLY);
    if (fd < 0) GTEST_SKIP() << "/dev/full absent";
    ASSERT_EQ(zrBufferDescriptor(fd), 0);
    EXPECT_EQ(_write(fd, "abc", 3), 3);
    errno = 0;
    if (!parFermeture) {
      EXPECT_EQ(zrFlushDescriptor(fd), -1);
      EXPECT_EQ(errno, ENOSPC);
      EXPECT_EQ(_close(fd), 0);  // nothing left to send
    } else {
      EXPECT_EQ(_close(fd), -1);
      EXPECT_EQ(errno, ENOSPC);
    }
  }
}

}  // namespace
