// A Python reference module that is not installed: the script that needs it ends with one line
// naming the Debian package (tests/support/python/sitecustomize.py), which ctest reads as the
// reason to skip the suite, and which reaches the test program's own error output even when the
// test reads the script's output in a pipe. Other errors keep their traceback.
#include <fcntl.h>
#include <unistd.h>

#include "zurerev_run.h"

namespace {

class ReferencesPython : public ZurerevRun {
 protected:
  // python3 -c CODE with the tests' start-up folder, `references` as the checked modules.
  Outcome python(const std::string& references, const std::string& code) {
    return run("env PYTHONPATH=" + std::string(ZR_SOURCE_DIR) + "/tests/support/python ZR_REFERENCES_PYTHON='" +
               references + "' ZR_PROGRAMMES_TESTS=" + std::string(ZR_BINARY_DIR) + "/bin " +
               zr::test::programmePython() + " -c '" + code + "'");
  }
};

TEST_F(ReferencesPython, AMissingReferenceIsOneLineNamingItsPackage) {
  // The line also goes to this program's error output: caught here in a file, so that this
  // suite is not taken as skipped.
  const std::string journal = (dir_ / "erreurs.txt").string();
  const int saved = dup(2);
  const int file = open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  dup2(file, 2);
  const Outcome absente = python("numpy zr_reference_absente", "import zr_reference_absente");
  const Outcome autre = python("numpy", "import sys\nimport zr_module_inconnu");
  const Outcome faute = python("zr_reference_absente", "import sys\nsys.exit(int(\"x\"))");
  dup2(saved, 2);
  close(saved);
  close(file);

  const std::string ligne =
      "module Python absent : zr_reference_absente (paquet Debian python3-zr_reference_absente ; "
      "scripts/setup.sh test installe toutes les références)\n";
  EXPECT_NE(absente.status, 0);
  EXPECT_EQ(absente.out, ligne);
  EXPECT_EQ(contenu(journal), ligne);
  // A module the references do not list, and any other error: the traceback as usual.
  EXPECT_NE(autre.status, 0);
  EXPECT_NE(autre.out.find("Traceback"), std::string::npos) << autre.out;
  EXPECT_NE(autre.out.find("ModuleNotFoundError: No module named 'zr_module_inconnu'"), std::string::npos) << autre.out;
  EXPECT_NE(faute.out.find("ValueError"), std::string::npos) << faute.out;
}

}  // namespace
