// Identifier drawing from the plug-in counter: clock seeding, wrap-around, no -1 ever drawn.
#include "identifiant.h"

#include <gtest/gtest.h>

namespace {
// The value fakeClock returns; a test sets it before the first draw.
time_t g_now = 0;
time_t fakeClock(time_t*) { return g_now; }

struct Counter : ::testing::Test {
  void SetUp() override {
    // A counter of -1 makes the next default construction seed from the clock, as
    // FirstDrawIsTheClockThenIncrements shows with 1700000000 then 1700000001.
    identifiants::setHorloge(fakeClock);
    identifiants::setCompteur(-1);
  }
  void TearDown() override { identifiants::setHorloge(nullptr); }
};
}  // namespace

TEST_F(Counter, FirstDrawIsTheClockThenIncrements) {
  g_now = 1700000000;
  identifiant a;
  identifiant b;
  EXPECT_EQ(a.getValue(), 1700000000);
  EXPECT_EQ(b.getValue(), 1700000001);
}

// A clock reading of -1 is drawn as 0, and the counter then stands at 1.
TEST_F(Counter, UnreadableClockDrawsZeroNotMinusOne) {
  g_now = static_cast<time_t>(-1);
  identifiant a;
  EXPECT_EQ(a.getValue(), 0);
  EXPECT_EQ(identifiants::compteur(), 1);
}

// -2 is drawn as it is. The next value would be -1, which is never drawn, so the counter is seeded
// from the clock again and gives 42.
TEST_F(Counter, AfterMinusTwoTheCounterIsSeededAgain) {
  identifiants::setCompteur(-2);
  g_now = 42;
  identifiant a;
  identifiant b;
  EXPECT_EQ(a.getValue(), -2);
  EXPECT_EQ(b.getValue(), 42);
}

// Incrementing past 2147483647 wraps to the smallest int.
TEST_F(Counter, WrapsFromMaxToMin) {
  identifiants::setCompteur(2147483647);
  identifiant a;
  identifiant b;
  EXPECT_EQ(a.getValue(), 2147483647);
  EXPECT_EQ(b.getValue(), -2147483647 - 1);
}

// Construction from a value, copying and assignment leave the counter at 100. Assignment yields
// the assigned value as an int, and two identifiers set null compare equal.
TEST_F(Counter, OnlyDefaultConstructionDraws) {
  identifiants::setCompteur(100);
  identifiant a(5);
  identifiant copy(a);
  identifiant other(9);
  int assigned = (other = a);
  EXPECT_EQ(identifiants::compteur(), 100);
  EXPECT_EQ(assigned, 5);
  EXPECT_TRUE(other == a);
  EXPECT_TRUE(copy.estEgal(a));
  EXPECT_TRUE(identifiant(5) != identifiant(6));
  identifiant n1(1), n2(2);
  n1.setNull();
  n2.setNull();
  EXPECT_TRUE(n1.isNull());
  EXPECT_TRUE(n1 == n2);
}
