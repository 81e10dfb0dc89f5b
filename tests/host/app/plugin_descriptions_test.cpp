// HELP's descriptions of the plug-ins: every command and LISP function each plug-in registers is
// described (its table beside the function table, told through zrDescribe) with its prompts or as
// asking none, and every row of a description table names one of them, so a renamed or added
// function cannot go without one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/cmdstack.h"
#include "app/cmdstackinternal.h"
#include "app/loader.h"
#include "core/text.h"
#include "host_fixture.h"
#include "lisp/interp.h"

namespace {

TEST(PluginDescriptions, EveryNameDescribedAndEveryDescriptionNamed) {
  zr::test::HostSession host;
  host.newDrawing();  // the LISP functions are defined per drawing
  const char* const plugins[] = {"Rizizidi2000", "vrel2000", "Zideze2000W", "data", "Duzozu2000"};
  for (const char* name : plugins) ASSERT_TRUE(host.load(name)) << name << " : " << host.lastError();
  for (const char* name : plugins) {
    SCOPED_TRACE(name);
    const zr::app::Application* app = zr::app::findApplication(name);
    ASSERT_NE(app, nullptr);
    std::set<std::string> registered;
    for (const std::string& cmd : zr::app::commandNamesOf(app)) registered.insert(zr::text::toUpper(cmd));
    for (const std::string& fn : zr::lisp::functionNamesOf(app)) registered.insert(zr::text::toUpper(fn));
    EXPECT_FALSE(registered.empty());
    for (const std::string& n : registered) {
      const auto* d = zr::app::descriptionOf(*app, n);
      EXPECT_NE(d, nullptr) << n << " has no description";
      if (d != nullptr) {
        EXPECT_FALSE(d->text.empty() || d->subsystem.empty()) << n;
        // Its prompts, or "" when it asks none: HELP never leaves that line out.
        EXPECT_TRUE(d->promptsListed) << n << " does not say what it asks";
      }
    }
    for (const auto& [key, d] : app->descriptions) EXPECT_EQ(registered.count(key), 1u) << d.name << " describes nothing";
  }
}

}  // namespace
