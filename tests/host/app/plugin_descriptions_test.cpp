// HELP's descriptions of the plug-ins. A row of a plug-in's table registers a name together with
// its help, so what is left to hold is what a table alone cannot see: every name a plug-in
// registers came through its tables (a function defined or a command added beside them would go
// without help) and is registered under the name its row describes (a name the host refuses);
// and no two plug-ins, nor a command and a LISP command of one plug-in, claim the same name, of
// which the host would keep one.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/cmdstack.h"
#include "app/cmdstackinternal.h"
#include "app/loader.h"
#include "core/text.h"
#include "host_fixture.h"
#include "lisp/interp.h"

namespace {

const char* const kPlugins[] = {"Rizizidi2000", "vrel2000", "Zideze2000W", "data", "Duzozu2000"};

TEST(PluginDescriptions, EveryRegisteredNameIsDescribedAndEveryDescriptionRegistered) {
  zr::test::HostSession host;
  host.newDrawing();  // the LISP functions are defined per drawing
  for (const char* name : kPlugins) ASSERT_TRUE(host.load(name)) << name << " : " << host.lastError();
  for (const char* name : kPlugins) {
    SCOPED_TRACE(name);
    const zr::app::Application* app = zr::app::findApplication(name);
    ASSERT_NE(app, nullptr);
    std::set<std::string> registered;
    for (const std::string& cmd : zr::app::commandNamesOf(app)) registered.insert(zr::text::toUpper(cmd));
    for (const std::string& fn : zr::lisp::functionNamesOf(app)) registered.insert(zr::text::toUpper(fn));
    EXPECT_FALSE(registered.empty());
    for (const std::string& n : registered)
      EXPECT_NE(zr::app::descriptionOf(*app, n), nullptr) << n << " has no description";
    for (const auto& [key, d] : app->descriptions)
      EXPECT_EQ(registered.count(key), 1u) << d.name << " is not registered";
  }
}

// Read from what the plug-ins described, one row each: a name the host let a second row take
// would no longer be registered for the first.
TEST(PluginDescriptions, NoNameIsClaimedTwice) {
  zr::test::HostSession host;
  host.newDrawing();
  for (const char* name : kPlugins) ASSERT_TRUE(host.load(name)) << name << " : " << host.lastError();
  // Typed at the command line (a command, or a LISP function "C:NOM"), called in LISP.
  std::map<std::string, std::vector<std::string>> commandes, fonctions;
  for (const char* name : kPlugins) {
    const zr::app::Application* app = zr::app::findApplication(name);
    ASSERT_NE(app, nullptr);
    std::set<std::string> natives;
    for (const std::string& cmd : zr::app::commandNamesOf(app)) natives.insert(zr::text::toUpper(cmd));
    for (const auto& [key, d] : app->descriptions) {
      const std::string qui = std::string(name) + " " + d.name;
      if (natives.count(key) != 0) {
        commandes[key].push_back(qui);
        continue;
      }
      fonctions[key].push_back(qui);
      if (key.rfind("C:", 0) == 0) commandes[key.substr(2)].push_back(qui);
    }
  }
  EXPECT_GT(commandes.size(), 100u);
  for (const auto* noms : {&commandes, &fonctions})
    for (const auto& [nom, rangs] : *noms)
      EXPECT_EQ(rangs.size(), 1u) << nom << " : " << ::testing::PrintToString(rangs);
}

}  // namespace
