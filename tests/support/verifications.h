// The independent reference scripts of tests/e2e/verifications (numpy, shapely, matplotlib,
// ezdxf), run by the system's python3 or by $ZR_PYTHON.
#pragma once

#include <cstdlib>
#include <string>

namespace zr::test {

inline std::string programmePython() {
  const char* p = std::getenv("ZR_PYTHON");
  return p != nullptr && *p != '\0' ? p : "/usr/bin/python3";
}

// The command line that runs a script of the folder: "nom.py arguments...".
inline std::string commandeVerification(const std::string& scriptEtArguments) {
  return programmePython() + " " + ZR_SOURCE_DIR + "/tests/e2e/verifications/" + scriptEtArguments;
}

}  // namespace zr::test
