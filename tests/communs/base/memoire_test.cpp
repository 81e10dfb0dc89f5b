// Logged allocation failures and resbuf chain searches.
#include "memoire.h"

#include <cstring>

#include <gtest/gtest.h>

#include "test_support.h"

// Each failure appends to MESSAGES.MSG in the order it happens: the negative allocation, then the
// negative reallocation with the old pointer printed as a long, then freeMem(nullptr), then
// relRbChecked(nullptr).
TEST(Memoire, FailuresAreLoggedInOrder) {
  ScratchDir dir;
  EXPECT_EQ(allocMem(-3), nullptr);
  auto* p = static_cast<char*>(allocMem(4));
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "abc", 4);
  EXPECT_EQ(reallocMem(p, -8), nullptr);
  EXPECT_STREQ(p, "abc");  // the old block is intact
  char expectedPtr[64];
  // The expected text is built before freeMem, because the log holds the address of the block that
  // failed to grow.
  std::snprintf(expectedPtr, sizeof expectedPtr, "(ptr=%ld)", static_cast<long>(reinterpret_cast<intptr_t>(p)));
  freeMem(p);
  freeMem(nullptr);
  EXPECT_EQ(relRbChecked(nullptr), 0);
  EXPECT_EQ(dir.read("MESSAGES.MSG"),
            std::string("\nMemoire insuffisante !\t Demande=   -3 octets"
                        "\n Demande de reallocation de =   -8 octets ") + expectedPtr +
                "\tMemoire insuffisante ! ==> ERREUR LIBERATION==> RB ERREUR !");
}

TEST(Memoire, LogMessageFailsQuietlyWithoutFolder) {
  ScratchDir dir;
  // A folder set to 0500 cannot receive the message file. A user whose permissions ignore modes
  // could still write there, hence the skip. logMessage must return 0 rather than fail, and the
  // mode is put back so the folder can be removed.
  ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
  if (access(".", W_OK) == 0) GTEST_SKIP() << "running with permissions that ignore modes";
  EXPECT_EQ(logMessage("x"), 0);
  chmod(dir.path().c_str(), 0700);
}

TEST(Memoire, DupString) {
  char* c = dupString("été");
  EXPECT_STREQ(c, "été");
  free(c);
}

TEST(RbSearch, FindBeforeAndLast) {
  // The chain holds codes 90, 40 and 300. findRbBeforeCode returns the element just before the
  // match, the head when the head matches, and the last element when none matches.
  resbuf* chain = acutBuildList(90, 1, 40, 2.0, 300, "s", 0);
  EXPECT_EQ(findRbCode(chain, 300)->restype, 300);
  EXPECT_EQ(findRbCode(chain, 70), nullptr);
  EXPECT_EQ(findRbBeforeCode(chain, 90), chain);           // head has it
  EXPECT_EQ(findRbBeforeCode(chain, 40), chain);           // second has it: the head
  EXPECT_EQ(findRbBeforeCode(chain, 300), chain->rbnext);
  EXPECT_EQ(findRbBeforeCode(chain, 70), lastRb(chain));   // none: the last
  EXPECT_EQ(lastRb(chain)->restype, 300);
  EXPECT_EQ(findRbBeforeCode(nullptr, 1), nullptr);
  EXPECT_EQ(lastRb(nullptr), nullptr);
  acutRelRb(chain);
}
