// Helpers shared by the DXF document tests: a scratch folder, running the reference scripts
// (ezdxf), a line added to model space.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "dossier_temporaire.h"
#include "dxf/dxfdocument.h"
#include "verifications.h"

namespace zr::dxf::test {

// A folder of its own for each test, removed afterwards.
class ScratchDir {
 public:
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

 private:
  zr::test::DossierTemporaire dir_{"zr_dxf_"};
};

// Runs a reference script with its arguments ("name.py 'path'"); returns its exit status, its
// output in `output`.
inline int runVerification(const ScratchDir& dir, const std::string& scriptAndArguments, std::string& output) {
  const std::string outPath = dir.file("script.out");
  const std::string cmd = zr::test::commandeVerification(scriptAndArguments) + " > " + outPath + " 2>&1";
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
  int status = runVerification(dir, "dxf_audit.py '" + path + "'", out);
  return status == 0 ? std::string() : (out.empty() ? "python failed" : out);
}

// A drawing read from DXF text into a database of its own (the reading's messages in `message`).
inline std::unique_ptr<AcDbDatabase> readText(const std::string& text, std::string& message) {
  auto db = std::make_unique<AcDbDatabase>(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
  EXPECT_EQ(readDxfText(text, db.get(), message), Acad::eOk) << message;
  return db;
}

// The drawing as the writer saves it.
inline std::string written(AcDbDatabase* db) {
  std::string out, why;
  EXPECT_EQ(writeDxfText(db, out, why), Acad::eOk) << why;
  return out;
}

// A file read and saved, the save read and saved again.
struct Saves {
  std::string message;  // the first reading's
  std::string first, second;
};

inline Saves saveTwice(const std::string& text) {
  Saves s;
  auto db = readText(text, s.message);
  s.first = written(db.get());
  std::string again;
  auto db2 = readText(s.first, again);
  s.second = written(db2.get());
  return s;
}

// What ezdxf's plain reader makes of a file: `body` runs with `doc` read from it; its output,
// or what stopped it.
inline std::string ezdxfSays(const ScratchDir& dir, const std::string& text, const std::string& body) {
  const std::string drawing = dir.file("dessin.dxf"), script = dir.file("lit.py"), out = dir.file("lit.out");
  std::ofstream(drawing, std::ios::binary) << text;
  std::ofstream(script) << "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\n" << body << "\n";
  const std::string cmd = zr::test::programmePython() + " '" + script + "' '" + drawing + "' > '" + out + "' 2>&1";
  const int status = std::system(cmd.c_str());
  return (status == 0 ? "" : "échec : ") + fileText(out);
}

// The save passes ezdxf's plain reader and audit.
inline void expectEzdxfReads(const ScratchDir& dir, const std::string& text) {
  const std::string path = dir.file("audit.dxf");
  std::ofstream(path, std::ios::binary) << text;
  EXPECT_EQ(ezdxfAuditErrors(dir, path), "");
}

// What dxf_keep.py (ezdxf's reading of both files: entities, records, objects, and each entity's
// layer, colour, linetype, line weight, text and attributes) finds changed from `before` to
// `after`; "" when nothing.
inline std::string keepDifferences(const ScratchDir& dir, const std::string& before, const std::string& after) {
  const std::string a = dir.file("avant.dxf"), b = dir.file("apres.dxf"), out = dir.file("keep.out");
  std::ofstream(a, std::ios::binary) << before;
  std::ofstream(b, std::ios::binary) << after;
  const std::string cmd = zr::test::programmePython() + " " + ZR_TEST_DATA + "/dxf-real/dxf_keep.py '" + a + "' '" + b +
                          "' > '" + out + "' 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string report = fileText(out);
  return status == 0 ? std::string() : (report.empty() ? std::string("dxf_keep.py a échoué") : report);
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
