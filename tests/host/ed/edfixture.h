// Shared fixture of the editor tests: a clean console, input state and system variables, and
// a small drawing of entities held as data lists.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/resbuf.h"
#include "ed/edinternal.h"
#include "ed/edstate.h"
#include "ed/sysvars.h"
#include "ed/sysvarsinternal.h"

namespace zr::ed::test {

// Entities as data lists with a box; distance to an entity is the distance to its box, which
// is exact for points and axis-aligned segments, the shapes the fixtures use.
class FakeDrawing : public EntityAccess {
 public:
  struct Entity {
    int64_t key;
    std::string handle;
    resbuf* data;  // owned
    double min[3], max[3];
  };
  ~FakeDrawing() override {
    for (Entity& e : entities) acutRelRb(e.data);
  }
  // Adds an entity; its data list gets -1 (name) and 5 (handle) in front.
  int64_t add(resbuf* data, double x0, double y0, double x1, double y1) {
    Entity e{static_cast<int64_t>(entities.size() + 1), "", data, {x0, y0, 0}, {x1, y1, 0}};
    char h[16];
    std::snprintf(h, sizeof h, "%llX", static_cast<unsigned long long>(0x20 + e.key));
    e.handle = h;
    const ads_name name = {e.key, kDb};
    resbuf* head = acutBuildList(-1, name, 5, h, 0);
    head->rbnext->rbnext = data;
    e.data = head;
    entities.push_back(e);
    return e.key;
  }
  bool next(const int64_t* after, ads_name out) override {
    const size_t i = after == nullptr ? 0 : static_cast<size_t>(after[0]);
    if (i >= entities.size()) return false;
    out[0] = entities[i].key;
    out[1] = kDb;
    return true;
  }
  bool last(ads_name out) override {
    if (entities.empty()) return false;
    out[0] = entities.back().key;
    out[1] = kDb;
    return true;
  }
  const Entity* find(const int64_t* e) const {
    if (e == nullptr || e[1] != kDb || e[0] < 1 || e[0] > static_cast<int64_t>(entities.size()))
      return nullptr;
    return &entities[e[0] - 1];
  }
  resbuf* entGet(const int64_t* e, const resbuf* apps) override {
    const Entity* ent = find(e);
    if (ent == nullptr) return nullptr;
    resbuf* copy = acutCopyChain(ent->data);
    if (apps != nullptr) return copy;
    // Without an application filter the extended data stays out, as acdbEntGet does.
    for (resbuf* rb = copy; rb != nullptr && rb->rbnext != nullptr; rb = rb->rbnext)
      if (rb->rbnext->restype == -3) {
        acutRelRb(rb->rbnext);
        rb->rbnext = nullptr;
        break;
      }
    return copy;
  }
  bool extents(const int64_t* e, double min[3], double max[3]) override {
    const Entity* ent = find(e);
    if (ent == nullptr) return false;
    std::copy(ent->min, ent->min + 3, min);
    std::copy(ent->max, ent->max + 3, max);
    return true;
  }
  bool distanceTo(const int64_t* e, const double pt[3], double* dist) override {
    const Entity* ent = find(e);
    if (ent == nullptr) return false;
    const double dx = std::max({ent->min[0] - pt[0], 0.0, pt[0] - ent->max[0]});
    const double dy = std::max({ent->min[1] - pt[1], 0.0, pt[1] - ent->max[1]});
    *dist = std::hypot(dx, dy);
    return true;
  }
  bool byHandle(const char* handle, ads_name out) override {
    for (const Entity& e : entities)
      if (strcasecmp(e.handle.c_str(), handle) == 0) {
        out[0] = e.key;
        out[1] = kDb;
        return true;
      }
    return false;
  }

  static constexpr int64_t kDb = 77;
  std::vector<Entity> entities;
};

class EdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Console::instance().clearQueue();
    Console::instance().setSource(nullptr);
    Console::instance().takeOutput();
    setCurrentDocState(&state);
    resetSysVars();
    resetInput();
    state.entities = &drawing;
  }
  void TearDown() override {
    Console::instance().clearQueue();
    setCurrentDocState(nullptr);
  }
  void answers(std::initializer_list<const char*> lines) {
    for (const char* l : lines) Console::instance().queue(l);
  }
  std::string output() { return Console::instance().takeOutput(); }

  EdDocState state;
  FakeDrawing drawing;
};

}  // namespace zr::ed::test
