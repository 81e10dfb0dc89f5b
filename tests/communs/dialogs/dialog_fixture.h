// Shared set-up of the generic dialog tests: the dialog layer's clean queue and driver records,
// and a check that a script was used up without a refused line.
#pragma once

#include "../../host/ui/fixture.h"

class DialogScript : public UiTest {
 protected:
  void TearDown() override {
    EXPECT_TRUE(zr::ui::driverFailures().empty())
        << (zr::ui::driverFailures().empty() ? "" : zr::ui::driverFailures().front());
    EXPECT_EQ(zr::Console::instance().queued(), 0u);
    UiTest::TearDown();
  }
};
