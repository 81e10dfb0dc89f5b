// A fresh current drawing for each test of the drawing services.
#pragma once

#include <gtest/gtest.h>

#include "app/docman.h"
#include "db/dbdatabase.h"

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = acDocManagerPtr()->newDocument();
    ASSERT_NE(doc, nullptr);
  }
  void TearDown() override { acDocManagerPtr()->closeDocument(doc); }
  AcDbDatabase* db() const { return doc->database(); }
  AcApDocument* doc = nullptr;
};
