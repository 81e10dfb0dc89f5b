// Whole numbers read from text: sign and digits only, what may follow, the 64-bit bounds.
#include "core/wholenumber.h"
#include "core/wholenumberinternal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace zr::num;

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(WholeNumber, SignDigitsAndWhatFollows) {
  struct Case {
    const char* text;
    AfterNumber after;
    WholeNumberStatus status;
    int64_t value;
    size_t length;
  } cases[] = {
      {"42", AfterNumber::nothing, WholeNumberStatus::ok, 42, 2},
      {"+42", AfterNumber::nothing, WholeNumberStatus::ok, 42, 3},
      {"-42", AfterNumber::nothing, WholeNumberStatus::ok, -42, 3},
      {"007", AfterNumber::nothing, WholeNumberStatus::ok, 7, 3},
      {"-0", AfterNumber::nothing, WholeNumberStatus::ok, 0, 2},
      // Nothing is trimmed: blanks belong to the caller.
      {" 42", AfterNumber::nothing, WholeNumberStatus::invalid, 0, 0},
      {"42 ", AfterNumber::nothing, WholeNumberStatus::invalid, 0, 0},
      {"12.5", AfterNumber::nothing, WholeNumberStatus::invalid, 0, 0},
      {"1e3", AfterNumber::nothing, WholeNumberStatus::invalid, 0, 0},
      {"0x1A", AfterNumber::nothing, WholeNumberStatus::invalid, 0, 0},
      // One sign at most, and at least one digit.
      {"+-5", AfterNumber::nothing, WholeNumberStatus::invalid, 0, 0},
      {"--5", AfterNumber::anything, WholeNumberStatus::invalid, 0, 0},
      {"-", AfterNumber::anything, WholeNumberStatus::invalid, 0, 0},
      {"", AfterNumber::anything, WholeNumberStatus::invalid, 0, 0},
      {"abc", AfterNumber::anything, WholeNumberStatus::invalid, 0, 0},
      // As atoi reads: the digits, then anything.
      {"12.5", AfterNumber::anything, WholeNumberStatus::ok, 12, 2},
      {"-3abc", AfterNumber::anything, WholeNumberStatus::ok, -3, 2},
      {"7 8", AfterNumber::anything, WholeNumberStatus::ok, 7, 1},
      // The 64-bit bounds, reached and passed (saturated, never wrapped).
      {"9223372036854775807", AfterNumber::nothing, WholeNumberStatus::ok, kMax, 19},
      {"-9223372036854775808", AfterNumber::nothing, WholeNumberStatus::ok, kMin, 20},
      {"9223372036854775808", AfterNumber::nothing, WholeNumberStatus::outOfRange, kMax, 19},
      {"-9223372036854775809", AfterNumber::nothing, WholeNumberStatus::outOfRange, kMin, 20},
      {"99999999999999999999x", AfterNumber::anything, WholeNumberStatus::outOfRange, kMax, 20},
      {"99999999999999999999x", AfterNumber::nothing, WholeNumberStatus::invalid, 0, 0},
  };
  for (const Case& c : cases) {
    const WholeNumber n = readWholeNumber(c.text, c.after);
    EXPECT_EQ(n.status, c.status) << '"' << c.text << '"';
    EXPECT_EQ(n.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(n.length, c.length) << '"' << c.text << '"';
  }
}

TEST(WholeNumber, RangeLeavesTheTargetAloneOnFailure) {
  int64_t v = 99;
  EXPECT_TRUE(parseWholeNumber("-32768", -32768, 32767, v));
  EXPECT_EQ(v, -32768);
  v = 99;
  for (const char* refuse : {"32768", "-32769", "99999999999999999999", "5x", ""}) {
    EXPECT_FALSE(parseWholeNumber(refuse, -32768, 32767, v)) << refuse;
    EXPECT_EQ(v, 99) << refuse;
  }
}

// A text that is not cut where its view ends: only the view is read.
TEST(WholeNumber, ReadsOnlyTheView) {
  const std::string s = "12345";
  EXPECT_EQ(readWholeNumber(std::string_view(s).substr(0, 2)).value, 12);
}

}  // namespace
