// Shared helpers of the common library's base tests: a scratch folder made current for a test.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// Makes a fresh temporary folder the current one for the test's lifetime (the message files are
// written in the current folder).
class ScratchDir {
 public:
  ScratchDir() {
    char tmpl[] = "/tmp/zrcommunsXXXXXX";
    path_ = mkdtemp(tmpl);
    previous_ = getcwd(nullptr, 0);
    EXPECT_EQ(chdir(path_.c_str()), 0);
  }
  ~ScratchDir() {
    if (chdir(previous_) != 0) {}
    std::free(previous_);
    std::string cmd = "rm -rf '" + path_ + "'";
    if (std::system(cmd.c_str()) != 0) {}
  }
  const std::string& path() const { return path_; }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string path_;
  char* previous_ = nullptr;
};
