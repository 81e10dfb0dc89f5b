// A drawing with the data and Duzozu2000 plug-ins loaded through the host's loader; LISP
// expressions are evaluated as the command line does.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "app/docman.h"
#include "app/loader.h"
#include "core/console.h"
#include "db/dbdatabase.h"
#include "lisp/interp.h"
#include "lisp/value.h"

class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = acDocManagerPtr()->newDocument();
    ASSERT_NE(doc, nullptr);
    std::string message;
    for (const char* name : {"data", "Duzozu2000"}) {
      std::string path = std::string(ZR_BINARY_DIR) + "/lib/" + name + ".so";
      ASSERT_NE(zr::app::loadApplication(path, message), nullptr) << message;
    }
    zr::Console::instance().takeOutput();
  }
  void TearDown() override {
    zr::app::unloadAll();
    acDocManagerPtr()->closeDocument(doc);
  }
  // The printed value of a LISP expression; "error: ..." when it failed.
  std::string eval(const std::string& text) {
    zr::lisp::Value v;
    std::string error;
    if (!zr::lisp::evalText(text, v, error)) return "error: " + error;
    return zr::lisp::printValue(v);
  }
  AcDbDatabase* db() const { return doc->database(); }
  AcApDocument* doc = nullptr;
};
