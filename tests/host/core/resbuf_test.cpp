// Result buffers: value kinds by group code, building, copying and releasing chains.
#include "core/resbuf.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Pairs a group code with the value kind acutRbValueKind must report for it.
struct KindCase {
  int code;
  RbValueKind kind;
};

// The cases sit on both sides of range edges, such as 1004 Binary against 1005 String and 1070
// Short against 1071 Long, and include negative and RT-prefixed codes.
TEST(Resbuf, ValueKindFollowsGroupCodeRanges) {
  const KindCase cases[] = {
      {0, RbValueKind::String},     {5, RbValueKind::String},    {10, RbValueKind::Point},
      {40, RbValueKind::Real},      {62, RbValueKind::Short},    {70, RbValueKind::Short},
      {90, RbValueKind::Long},      {91, RbValueKind::Long},     {100, RbValueKind::String},
      {210, RbValueKind::Point},    {280, RbValueKind::Short},   {300, RbValueKind::String},
      {310, RbValueKind::Binary},   {330, RbValueKind::Name},    {1000, RbValueKind::String},
      {1004, RbValueKind::Binary},  {1005, RbValueKind::String}, {1010, RbValueKind::Point},
      {1040, RbValueKind::Real},    {1070, RbValueKind::Short},  {1071, RbValueKind::Long},
      {-1, RbValueKind::Name},      {-3, RbValueKind::None},     {RTREAL, RbValueKind::Real},
      {RT3DPOINT, RbValueKind::Point}, {RTLB, RbValueKind::None}, {RTPICKS, RbValueKind::Name},
  };
  // One loop runs every case, so the streamed code names the one that failed.
  for (const auto& c : cases) EXPECT_EQ(acutRbValueKind(c.code), c.kind) << "code " << c.code;
}

TEST(Resbuf, BuildListCopiesEveryKindAndCopyChainIsDeep) {
  ads_point p = {1.5, 2.5, 3.5};
  ads_name n = {42, 7};
  char bytes[3] = {1, 0, 3};
  ads_binary bin = {3, bytes};
  // Arguments come as code/value pairs ended by 0, while RTLB and RTLE take no value, as the walk
  // below shows: they follow each other directly.
  resbuf* rb = acutBuildList(RTDXF0, "LINE", 300, "é texte", 10, p, 40, 2.25, 70, -3, 90, 123456,
                             330, n, 310, &bin, RTLB, RTLE, 0);
  ASSERT_NE(rb, nullptr);
  resbuf* copy = acutCopyChain(rb);
  acutRelRb(rb);  // the copy must not share anything with the original
  ASSERT_NE(copy, nullptr);
  // The original is already released here, so each read checks that the copy owns its own strings
  // and bytes.
  const resbuf* c = copy;
  EXPECT_EQ(c->restype, 0);
  EXPECT_STREQ(c->resval.rstring, "LINE");
  c = c->rbnext;
  EXPECT_STREQ(c->resval.rstring, "é texte");
  c = c->rbnext;
  EXPECT_EQ(c->resval.rpoint[2], 3.5);
  c = c->rbnext;
  EXPECT_EQ(c->resval.rreal, 2.25);
  c = c->rbnext;
  EXPECT_EQ(c->resval.rint, -3);
  c = c->rbnext;
  EXPECT_EQ(c->resval.rlong, 123456);
  c = c->rbnext;
  EXPECT_EQ(c->resval.rlname[0], 42);
  EXPECT_EQ(c->resval.rlname[1], 7);
  c = c->rbnext;
  // The binary value holds a zero byte, so its full length of 3 must be copied, not cut at that
  // zero.
  ASSERT_EQ(c->resval.rbinary.clen, 3);
  EXPECT_EQ(std::memcmp(c->resval.rbinary.buf, bytes, 3), 0);
  c = c->rbnext;
  EXPECT_EQ(c->restype, RTLB);
  EXPECT_EQ(c->rbnext->restype, RTLE);
  EXPECT_EQ(c->rbnext->rbnext, nullptr);
  acutRelRb(copy);
}

TEST(Resbuf, UnknownCodeFailsTheWholeList) {
  // A code the builder refuses, even after a valid pair, gives null for the whole call, never a
  // partial list.
  EXPECT_EQ(acutBuildList(40, 1.0, 85, 0), nullptr);
  // Releasing a null chain is accepted and reports RTNORM.
  EXPECT_EQ(acutRelRb(nullptr), RTNORM);
}

}  // namespace
