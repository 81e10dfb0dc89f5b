// Restarting the program with its heap in huge pages: asked only when the environment sets no
// tunables of the C library, so that a restarted program never restarts again and a person can
// do without (an empty value).
#include <gtest/gtest.h>

#include "app/largepages.h"

namespace {

TEST(LargePages, AskedOnlyWhenTheEnvironmentSetsNoTunables) {
  const std::optional<std::string> fresh = zr::app::largePageTunables(nullptr);
  ASSERT_TRUE(fresh.has_value());
  EXPECT_NE(fresh->find("glibc.malloc.hugetlb=1"), std::string::npos);
  EXPECT_FALSE(zr::app::largePageTunables(fresh->c_str()).has_value()) << "the restarted program goes on";
  EXPECT_FALSE(zr::app::largePageTunables("").has_value());
  EXPECT_FALSE(zr::app::largePageTunables("glibc.malloc.arena_max=2").has_value());
}

// The restart pays only where the kernel gives huge pages to a heap that asks for them.
TEST(LargePages, RestartedOnlyWhereTheKernelWaitsToBeAsked) {
  EXPECT_TRUE(zr::app::largePagesNeedAsking("always [madvise] never\n"));
  EXPECT_FALSE(zr::app::largePagesNeedAsking("[always] madvise never\n"));
  EXPECT_FALSE(zr::app::largePagesNeedAsking("always madvise [never]\n"));
  EXPECT_FALSE(zr::app::largePagesNeedAsking(""));  // no such setting
}

}  // namespace
