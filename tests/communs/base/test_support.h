// Shared helpers of the common library's base tests: a scratch folder made current for a test.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "dossier_temporaire.h"
#include "variable_environnement.h"

// Makes a fresh temporary folder the current one for the test's lifetime, and asks for the
// message and debug files there ("MESSAGES.MSG", "DEBUGINFO.MSG").
class ScratchDir {
 public:
  ScratchDir() {
    previous_ = getcwd(nullptr, 0);
    EXPECT_EQ(chdir(path().c_str()), 0);
  }
  ~ScratchDir() {
    if (chdir(previous_) != 0) {}
    std::free(previous_);
  }
  const std::string& path() const { return dir_.chemin(); }
  std::string read(const std::string& name) const {
    std::ifstream in(path() + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  zr::test::DossierTemporaire dir_{"zrcommuns"};
  char* previous_ = nullptr;
  zr::test::VariableEnvironnement messages_{"ZUREREV_MESSAGES", dir_.chemin() + "/MESSAGES.MSG"};
  zr::test::VariableEnvironnement debug_{"ZUREREV_DEBUGINFO", dir_.chemin() + "/DEBUGINFO.MSG"};
};
