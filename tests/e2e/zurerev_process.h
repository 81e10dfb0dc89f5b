// zurerev run as a separate process from a test: its output, exit status and files, each
// test in a folder of its own under the build folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zr::e2e {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;  // stdout and stderr together
};

// Runs a shell command line, standard input from /dev/null.
inline Outcome run(const std::string& command) {
  Outcome r;
  FILE* pipe = popen((command + " 2>&1 </dev/null").c_str(), "r");
  if (pipe == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

inline std::string python() {
  const char* p = std::getenv("ZR_PYTHON");
  return p != nullptr ? p : "/usr/bin/python3";
}

inline std::string zurerevProgram() { return std::string(ZR_BINARY_DIR) + "/bin/zurerev"; }

class Zurerev : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(ZR_BINARY_DIR) / "e2e" / (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // zurerev with these arguments in the test's folder; `environment` goes before it
  // ("LC_ALL=C.UTF-8").
  Outcome zurerev(const std::string& args, const std::string& environment = "") {
    return run("cd " + dir_.string() + " && " + environment + " " + zurerevProgram() + " " + args);
  }
  fs::path dir_;
};

}  // namespace zr::e2e
