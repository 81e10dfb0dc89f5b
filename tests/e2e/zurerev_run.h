// Running zurerev as a separate process from a test: a folder of the test's own, files written
// into it, zurerev and python (ezdxf, the reference scripts of verifications/) run there with
// their output and exit status.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "verifications.h"

struct Outcome {
  int status = -1;
  std::string out;  // stdout and stderr together
};

inline Outcome run(const std::string& command) {
  Outcome r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// A file's bytes ("" when it cannot be read).
inline std::string contenu(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first n lines of a file of the tests' data folder (tests/data), each ended by a newline.
inline std::string premieresLignes(const std::string& fichier, int n) {
  std::ifstream source(std::string(ZR_TEST_DATA) + "/" + fichier);
  std::string lignes, ligne;
  for (int i = 0; i < n && std::getline(source, ligne); ++i) lignes += ligne + "\n";
  return lignes;
}

inline std::string python() {
  const char* p = std::getenv("ZR_PYTHON");
  return p != nullptr ? p : "/usr/bin/python3";
}

class ZurerevRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(ZR_BINARY_DIR) / "e2e" / (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  std::string write(const std::string& name, const std::string& text) {
    const std::filesystem::path p = dir_ / name;
    std::ofstream(p) << text;
    return p.string();
  }
  // zurerev run in the test's folder; `environment` ("NAME=value ...") goes before it.
  Outcome zurerev(const std::string& args, const std::string& environment = "") {
    return run("cd " + dir_.string() + " && " + environment + " " + std::string(ZR_BINARY_DIR) + "/bin/zurerev " + args);
  }
  // A python script of the test's folder, run there.
  Outcome py(const std::string& script) { return run("cd " + dir_.string() + " && " + python() + " " + script); }
  // A reference script of tests/e2e/verifications ("nom.py arguments..."), run in the test's folder.
  Outcome verifie(const std::string& scriptEtArguments) {
    return run("cd " + dir_.string() + " && " + zr::test::commandeVerification(scriptEtArguments));
  }
  std::filesystem::path dir_;
};
