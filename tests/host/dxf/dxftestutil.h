// Helpers shared by the DXF document tests: a scratch folder, running the system's Python, a
// line added to model space.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

namespace zr::dxf::test {

// A folder of its own for each test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("zr_dxf_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string pythonProgram() {
  const char* p = std::getenv("ZR_PYTHON");
  return p != nullptr && *p != '\0' ? p : "/usr/bin/python3";
}

// Runs a Python script (written to a file first); returns its exit status, output in `output`.
inline int runPython(const ScratchDir& dir, const std::string& script, std::string& output) {
  const std::string scriptPath = dir.file("script.py");
  const std::string outPath = dir.file("script.out");
  std::ofstream(scriptPath) << script;
  const std::string cmd = pythonProgram() + " " + scriptPath + " > " + outPath + " 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream in(outPath);
  std::stringstream ss;
  ss << in.rdbuf();
  output = ss.str();
  return status;
}

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// ezdxf's audit of a file: "" when it reports no error, else its report.
inline std::string ezdxfAuditErrors(const ScratchDir& dir, const std::string& path) {
  std::string out;
  const std::string script =
      "import sys, ezdxf\n"
      "from ezdxf import recover\n"
      "doc = ezdxf.readfile(r'''" + path + "''')\n"
      "auditor = doc.audit()\n"
      "for e in auditor.errors: print('ERROR', e.code, e.message)\n"
      "for f in auditor.fixes: print('FIX', f.code, f.message)\n"
      "sys.exit(1 if auditor.has_errors else 0)\n";
  int status = runPython(dir, script, out);
  return status == 0 ? std::string() : (out.empty() ? "python failed" : out);
}

// A line added to model space, closed; its id.
inline AcDbObjectId addLine(AcDbDatabase& db, const AcGePoint3d& a, const AcGePoint3d& b) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  auto* line = new AcDbLine(a, b);
  EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  ms->close();
  return id;
}

}  // namespace zr::dxf::test
