// Shared set-up of the dialog layer tests: a clean console queue and clean driver records.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/console.h"
#include "ui/commdlg.h"
#include "ui/commdlginternal.h"
#include "ui/driver.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    zr::Console& c = zr::Console::instance();
    c.clearQueue();
    c.setSource(nullptr);
    c.takeOutput();
    zr::ui::setInteractive(false);
    zr::ui::clearDriverFailures();
    zr::ui::clearMessageBoxes();
  }
  static void script(std::initializer_list<const char*> lines) {
    for (const char* l : lines) zr::Console::instance().queue(l);
  }
};
