// Bytes left in a file: measured from the current position, which stays where it was, and
// unknown (-1) for a file that cannot seek; stored counts checked against them.
#include "octetsRestants.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "comptesStockes.h"
#include "compat/io.h"

namespace {

class BytesLeft : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zrrestXXXXXX";
    fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    path = tmpl;
    ASSERT_EQ(_write(fd, "0123456789", 10), 10);
  }
  void TearDown() override {
    _close(fd);
    unlink(path.c_str());
  }
  int fd = -1;
  std::string path;
};

TEST_F(BytesLeft, CountsFromThePositionAndKeepsIt) {
  struct Cas {
    long position;
    long long attendu;
  };
  for (const Cas& c : {Cas{0, 10}, Cas{4, 6}, Cas{10, 0}, Cas{15, -1}}) {
    ASSERT_EQ(_lseek(fd, c.position, SEEK_SET), c.position);
    EXPECT_EQ(octetsRestants(fd), c.attendu) << c.position;
    EXPECT_EQ(_tell(fd), c.position) << c.position;
  }
  // Reading goes on from where it was.
  _lseek(fd, 7, SEEK_SET);
  ASSERT_EQ(octetsRestants(fd), 3);
  char lu[3] = {};
  ASSERT_EQ(_read(fd, lu, 3), 3);
  EXPECT_EQ(std::string(lu, 3), "789");
}

TEST_F(BytesLeft, StoredCountsFitWhatFollows) {
  _lseek(fd, 2, SEEK_SET);
  EXPECT_TRUE(comptePlausibleFichier(fd, 4, 2));   // 8 bytes left
  EXPECT_FALSE(comptePlausibleFichier(fd, 5, 2));  // 10 needed
  EXPECT_FALSE(comptePlausibleFichier(fd, -1, 2));
  // Past the overflow of an int product: counted in 64 bits.
  EXPECT_FALSE(comptePlausibleFichier(fd, 0x7fffffff, 0x7fffffffL));
}

// A pipe cannot seek: what follows is unknown, and a stored count is then refused.
TEST(BytesLeftUnknown, PipeAndClosedFile) {
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  ASSERT_EQ(write(tube[1], "abcd", 4), 4);
  EXPECT_EQ(octetsRestants(tube[0]), -1);
  EXPECT_FALSE(comptePlausibleFichier(tube[0], 1, 1));
  char lu[4] = {};
  EXPECT_EQ(read(tube[0], lu, 4), 4);  // the pipe's data is still there
  close(tube[0]);
  close(tube[1]);
  EXPECT_EQ(octetsRestants(tube[0]), -1);
}

}  // namespace
