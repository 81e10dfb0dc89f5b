// The command-line stream's output: what it keeps of what it printed.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/console.h"

namespace {

// Standard output sent to /dev/null while it lives (the console echoes there).
class QuietStdout {
 public:
  QuietStdout() {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_;
};

// A session of thousands of commands printed megabytes: echoed, only the end is kept, and marks
// taken before still find what came after them. Not echoed (a test reading it), all is kept.
TEST(Console, EchoedOutputKeepsItsEndOnly) {
  zr::Console& console = zr::Console::instance();
  console.takeOutput();
  const std::string line = std::string(999, 'x') + "\n";
  const size_t start = console.written();
  size_t beforeEnd = 0;
  {
    const QuietStdout quiet;
    console.setEcho(true);
    for (int i = 0; i < 5000; ++i) console.write(line);
    beforeEnd = console.written();
    console.write("fin\n");
    console.setEcho(false);
  }
  EXPECT_LE(console.output().size(), 2 * zr::Console::kEchoedKept);
  EXPECT_GE(console.output().size(), zr::Console::kEchoedKept);
  EXPECT_EQ(console.written(), start + 5'000'004u);
  EXPECT_EQ(console.outputSince(beforeEnd), "fin\n");
  EXPECT_EQ(console.outputSince(start), console.output()) << "its beginning is gone";
  EXPECT_EQ(console.output().substr(console.output().size() - 6), "x\nfin\n");

  console.takeOutput();
  for (int i = 0; i < 3000; ++i) console.write(line);
  EXPECT_EQ(console.output().size(), 3'000'000u);
  console.takeOutput();
}

}  // namespace
