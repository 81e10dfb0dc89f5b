// Writing and reading drawings of 100,000 and 1,000,000 entities (lines, lightweight
// polylines, texts and block references in equal shares) as DXF files, and opening and saving
// a drawing of entities kept as read.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"
#include "dxf/dxfdocument.h"

namespace {

// Builds a drawing of `entities` entities in model space, cycling on i % 4 through a line, a
// 4-vertex polyline, a text and a reference to block "REPERE", which holds one circle. Undo
// recording is turned off before anything is added.
std::unique_ptr<AcDbDatabase> buildDrawing(int64_t entities) {
  auto db = std::make_unique<AcDbDatabase>();
  db->setUndoRecording(false);
  AcDbBlockTable* table = nullptr;
  db->getBlockTable(table, AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord();
  block->setName("REPERE");
  AcDbObjectId blockId;
  // add fills blockId, which every reference made in the default case points to. The block record
  // must be added to the table before its circle is appended.
  table->add(blockId, block);
  auto* mark = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 0.5);
  block->appendAcDbEntity(mark);
  mark->close();
  block->close();
  table->close();
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  for (int64_t i = 0; i < entities; ++i) {
    // The points fill rows of 1000 columns. For example, i = 2345 gives x = 345 * 1.37 = 472.65
    // and y = 2 * 0.91 = 1.82, and since 2345 % 4 = 1 that entity is a polyline.
    const double x = double(i % 1000) * 1.37, y = double(i / 1000) * 0.91;
    AcDbEntity* ent = nullptr;
    switch (i % 4) {
      case 0:
        // The lines are not flat: z runs from 12.5 to 12.75.
        ent = new AcDbLine(AcGePoint3d(x, y, 12.5), AcGePoint3d(x + 0.3, y + 0.7, 12.75));
        break;
      case 1: {
        auto* pl = new AcDbPolyline(4);
        // Only vertex 1 carries a bulge (0.3), so each polyline has one arc segment and two
        // straight ones.
        for (unsigned k = 0; k < 4; ++k) pl->addVertexAt(k, AcGePoint2d(x + k * 0.25, y + (k % 2) * 0.1), k == 1 ? 0.3 : 0.0);
        ent = pl;
        break;
      }
      case 2:
        ent = new AcDbText(AcGePoint3d(x, y, 0), "Point levé n° 12", AcDbObjectId(), 0.2);
        break;
      default:
        ent = new AcDbBlockReference(AcGePoint3d(x, y, 0), blockId);
        break;
    }
    ms->appendAcDbEntity(ent);
    // Each entity is closed right after it is appended. Model space itself is closed once, after
    // the loop.
    ent->close();
  }
  ms->close();
  return db;
}

// On Linux, ru_maxrss is in kilobytes, so dividing by 1024 gives MB. It is the peak over the whole
// process, so it includes building the drawing and every benchmark that ran earlier.
long peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The process id and the entity count go into the name, so separate processes and separate
// arguments never share a file.
std::string scratchFile(int64_t entities) {
  return (std::filesystem::temp_directory_path() /
          ("zr_bench_dxf_" + std::to_string(getpid()) + "_" + std::to_string(entities) + ".dxf"))
      .string();
}

// The drawing is built once, outside the timed loop. Each iteration overwrites the same file, and
// the first failure skips the run and returns.
void BM_WriteDxf(benchmark::State& state) {
  auto db = buildDrawing(state.range(0));
  const std::string path = scratchFile(state.range(0));
  std::string message;
  for (auto _ : state) {
    if (zr::dxf::writeDxf(db.get(), path, message) != Acad::eOk) {
      state.SkipWithError(message.c_str());
      return;
    }
  }
  std::error_code ec;
  // The file size is read before the file is removed, after the last iteration.
  state.counters["file_MB"] = double(std::filesystem::file_size(path, ec)) / 1e6;
  state.counters["peak_rss_MB"] = double(peakRssMb());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::remove(path.c_str());
}

void BM_ReadDxf(benchmark::State& state) {
  const std::string path = scratchFile(state.range(0));
  {
    // The file is written inside a scope, so the database that built it is freed before any
    // reading starts. The result of the write is not checked.
    auto db = buildDrawing(state.range(0));
    std::string message;
    zr::dxf::writeDxf(db.get(), path, message);
  }
  std::string message;
  for (auto _ : state) {
    AcDbDatabase* db = nullptr;
    if (zr::dxf::readDxf(path, db, message) != Acad::eOk) state.SkipWithError(message.c_str());
    state.PauseTiming();
    // readDxf allocates the database. It is freed outside the timing, and this also runs when the
    // read failed.
    delete db;
    state.ResumeTiming();
  }
  state.counters["peak_rss_MB"] = double(peakRssMb());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::remove(path.c_str());
}

// A drawing of classes the database keeps as read: hatches (a boundary of four flat points) and
// ellipses, half each, in memory.
std::string keptDrawing(int64_t entities) {
  // Builds the DXF text directly: a header holding only $ACADVER, then an ENTITIES section.
  std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  0\nENDSEC\n"
                     "  0\nSECTION\n  2\nENTITIES\n";
  text.reserve(size_t(entities) * 300);
  for (int64_t i = 0; i < entities; ++i) {
    const std::string x = std::to_string(double(i % 1000) * 1.37), y = std::to_string(double(i / 1000) * 0.91);
    text += "  0\n" + std::string(i % 2 ? "ELLIPSE" : "HATCH") + "\n  5\n" + std::to_string(i + 0x100) +
            "\n100\nAcDbEntity\n  8\n0\n";
    // Odd i gives an ellipse and even i a hatch. The continue skips the hatch boundary.
    if (i % 2) {
      text += "100\nAcDbEllipse\n 10\n" + x + "\n 20\n" + y + "\n 30\n0\n 11\n0.5\n 21\n0\n 31\n0\n 40\n0.5\n";
      continue;
    }
    text += "100\nAcDbHatch\n 10\n0\n 20\n0\n 30\n0\n  2\nSOLID\n 70\n1\n 91\n1\n 92\n2\n 93\n4\n";
    for (int k = 0; k < 4; ++k)
      text += " 10\n" + x + "\n 20\n" + y + "\n";
    text += " 97\n0\n 75\n0\n 76\n1\n 98\n0\n";
  }
  return text + "  0\nENDSEC\n  0\nEOF\n";
}

// Opening and saving (in memory) a drawing of kept entities.
void BM_OpenSaveKept(benchmark::State& state) {
  const std::string text = keptDrawing(state.range(0));
  std::string message, out;
  for (auto _ : state) {
    // A fresh database without a default drawing is made for each iteration. The out string is
    // reused across iterations.
    AcDbDatabase db(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    if (zr::dxf::readDxfText(text, &db, message) != Acad::eOk ||
        zr::dxf::writeDxfText(&db, out, message) != Acad::eOk)
      state.SkipWithError(message.c_str());
  }
  state.counters["peak_rss_MB"] = double(peakRssMb());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each of these runs exactly once. Benchmarks run in the order they are registered, so
// OpenSaveKept runs before ReadDxf, and ReadDxf's peak_rss_MB can never be lower than the peak
// already reached.
BENCHMARK(BM_WriteDxf)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenSaveKept)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadDxf)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
