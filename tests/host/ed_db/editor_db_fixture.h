// The editor on a fresh drawing database: the current document's state reads the database's
// entities and shows their highlight, one drawing unit per pixel on the default screen; console,
// system variables and input state reset.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/console.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "ed/aced.h"
#include "ed/dbaccess.h"
#include "ed/edinternal.h"
#include "ed/sysvarsinternal.h"

namespace zr::ed::test {

class EditorDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Console::instance().clearQueue();
    Console::instance().takeOutput();
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    setCurrentDocState(&state);
    state.entities = databaseEntities();
    installHighlight();
    state.viewSize = 768;  // one drawing unit per pixel on the default screen
    resetSysVars();
    resetInput();
  }
  void TearDown() override {
    setCurrentDocState(nullptr);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    Console::instance().clearQueue();
  }

  std::string output() { return Console::instance().takeOutput(); }
  static std::string handleText(AcDbObjectId id) {
    char h[32];
    id.handle().getIntoAsciiBuffer(h);
    return h;
  }

  AcDbDatabase* db = nullptr;
  EdDocState state;
};

}  // namespace zr::ed::test
