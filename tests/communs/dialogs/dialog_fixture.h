// Shared set-up of the generic dialog tests: a clean answer queue and clean driver records,
// and a check that a script was used up without a refused line.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/console.h"
#include "ui/commdlg.h"
#include "ui/driver.h"

class DialogScript : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    EXPECT_TRUE(zr::ui::driverFailures().empty())
        << (zr::ui::driverFailures().empty() ? "" : zr::ui::driverFailures().front());
    EXPECT_EQ(zr::Console::instance().queued(), 0u);
    reset();
  }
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
