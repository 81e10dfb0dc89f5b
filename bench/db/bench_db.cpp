// Building large drawings: mixed lines, polylines, texts and block references in model space.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "db/acdb.h"

namespace {

// A drawing of `count` entities: a quarter each of lines, 5-vertex polylines with an arc,
// texts and references to one block. The undo log is off, as when a file is read.
std::unique_ptr<AcDbDatabase> buildDrawing(int64_t count) {
  auto db = std::make_unique<AcDbDatabase>();
  db->setUndoRecording(false);
  AcDbObjectId block;
  {
    AcDbBlockTable* blocks = nullptr;
    db->getBlockTable(blocks, AcDb::kForWrite);
    auto* rec = new AcDbBlockTableRecord();
    rec->setName("BORNE");
    blocks->add(block, rec);
    blocks->close();
    auto* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 0.5);
    rec->appendAcDbEntity(c);
    c->close();
    rec->close();
  }
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  for (int64_t i = 0; i < count; ++i) {
    const double x = double(i % 1000), y = double(i / 1000);
    AcDbEntity* ent = nullptr;
    switch (i % 4) {
      case 0: ent = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 1, y + 1, 0)); break;
      case 1: {
        auto* pl = new AcDbPolyline(5);
        for (unsigned k = 0; k < 5; ++k) pl->addVertexAt(k, AcGePoint2d(x + k * 0.2, y + (k % 2) * 0.2), k == 2 ? 0.5 : 0.0);
        ent = pl;
        break;
      }
      case 2: ent = new AcDbText(AcGePoint3d(x, y, 0), "PK 12+345,67", AcDbObjectId(), 0.25); break;
      default: ent = new AcDbBlockReference(AcGePoint3d(x, y, 0), block); break;
    }
    ms->appendAcDbEntity(ent);
    ent->close();
  }
  ms->close();
  return db;
}

void BM_BuildDrawing(benchmark::State& state) {
  for (auto _ : state) {
    auto db = buildDrawing(state.range(0));
    benchmark::DoNotOptimize(db.get());
    state.PauseTiming();
    db.reset();  // freeing is not part of building
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawing)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Walking every entity of a large drawing by entity name, as selection code does.
void BM_EntNextWalk(benchmark::State& state) {
  auto db = buildDrawing(state.range(0));
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  for (auto _ : state) {
    ads_name e, prev;
    int64_t n = 0;
    for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(prev, e)) {
      prev[0] = e[0];
      prev[1] = e[1];
      ++n;
    }
    benchmark::DoNotOptimize(n);
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EntNextWalk)->Arg(100000)->Unit(benchmark::kMillisecond);

// An alignment of `count` segments (straights alternating with arcs) in model space, as a
// lightweight polyline or an old-style 2D polyline; closed after adding.
AcDbObjectId addAlignment(AcDbDatabase& db, int64_t count, bool oldStyle) {
  AcGePoint3dArray points;
  std::vector<double> bulges;
  for (int64_t i = 0; i <= count; ++i) {
    points.append(AcGePoint3d(double(i) * 10.0, (i % 2) * 2.0, 0.0));
    bulges.push_back(i % 2 == 0 ? 0.0 : 0.1);
  }
  AcDbEntity* ent = nullptr;
  if (oldStyle) {
    auto* p = new AcDb2dPolyline(AcDb::k2dSimplePoly, points);
    p->zrSetPendingBulges(bulges);
    ent = p;
  } else {
    auto* p = new AcDbPolyline(unsigned(points.length()));
    for (int i = 0; i < points.length(); ++i) p->addVertexAt(unsigned(i), AcGePoint2d(points[i].x, points[i].y), bulges[size_t(i)]);
    ent = p;
  }
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
  AcDbObjectId id;
  ms->appendAcDbEntity(id, ent);
  ent->close();
  ms->close();
  return id;
}

// Profiles and sections sample an alignment at every station: a point, its distance and its
// direction per station, on an alignment of range(0) segments opened once for read.
void sampleAlignment(benchmark::State& state, bool oldStyle) {
  AcDbDatabase db;
  const AcDbObjectId id = addAlignment(db, state.range(0), oldStyle);
  AcDbCurve* curve = nullptr;
  acdbOpenObject(curve, id, AcDb::kForRead);
  double length = 0.0, end = 0.0;
  curve->getEndParam(end);
  curve->getDistAtParam(end, length);
  constexpr int kStations = 1000;
  for (auto _ : state) {
    for (int k = 0; k < kStations; ++k) {
      AcGePoint3d p;
      AcGeVector3d d;
      double param = 0.0;
      curve->getPointAtDist(length * k / kStations, p);
      curve->getParamAtPoint(p, param);
      curve->getFirstDeriv(param, d);
      benchmark::DoNotOptimize(d);
    }
  }
  curve->close();
  state.SetItemsProcessed(state.iterations() * kStations);
}
void BM_SampleLwPolyline(benchmark::State& state) { sampleAlignment(state, false); }
void BM_Sample2dPolyline(benchmark::State& state) { sampleAlignment(state, true); }
BENCHMARK(BM_SampleLwPolyline)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sample2dPolyline)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);


// A terrain model drawn as a polyface mesh: a grid of range(0) x range(0) vertices, then two
// triangles per cell, each append checked against the mesh's counts.
void BM_BuildPolyfaceMesh(benchmark::State& state) {
  const int16_t side = int16_t(state.range(0));
  for (auto _ : state) {
    AcDbDatabase db;
    db.setUndoRecording(false);
    auto* mesh = new AcDbPolyFaceMesh();
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    ms->appendAcDbEntity(mesh);
    ms->close();
    for (int16_t i = 0; i < side; ++i) {
      for (int16_t j = 0; j < side; ++j) {
        auto* v = new AcDbPolyFaceMeshVertex(AcGePoint3d(i, j, (i * j) % 7));
        mesh->appendVertex(v);
        v->close();
      }
    }
    for (int16_t i = 0; i + 1 < side; ++i) {
      for (int16_t j = 0; j + 1 < side; ++j) {
        const int16_t a = int16_t(i * side + j + 1), b = int16_t(a + 1), c = int16_t(a + side), d = int16_t(c + 1);
        for (auto* f : {new AcDbFaceRecord(a, b, d, 0), new AcDbFaceRecord(a, d, c, 0)}) {
          mesh->appendFaceRecord(f);
          f->close();
        }
      }
    }
    benchmark::DoNotOptimize(mesh->numFaces());
    mesh->close();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0) * 3);
}
BENCHMARK(BM_BuildPolyfaceMesh)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
}  // namespace
