// Point names: their order shown in lists, and the names a table's nine characters would set on
// a point it holds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Points/calcul/nomsPoints.h"

namespace {

TEST(NomsPoints, NamesSortByPrefixNumberThenSuffix) {
  struct Cas { const char* a; const char* b; int signe; };
  const Cas cas[] = {
      {"P2", "P10", -1},      {"P10", "P2", 1},   {"12", "P1", 1},     {"P1", "12", -1},
      {"A01", "a1", 0},       {"10A", "10B", -1}, {"P10", "p10", 0},   {"B1", "a9", 1},
      {"P", "P0", 0},         // an empty number is 0, both suffixes empty
      {"P3b", "P3A", 1},      // suffixes ignoring case
      {"99999999999999999999", "100000000000000000000", -1},  // long numbers do not overflow
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
    const int r = comparerNomsPoints(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.signe);
  }
}

// A name is listed when its cut to nine characters is a name of the table and is not the name
// itself, as the table compares names (case, spaces at the ends).
TEST(NomsPoints, CutNamesThatFallOnAPointOfTheTable) {
  const std::set<std::string> table = {"chambre_t", "p1", "abcdefghi", "abcdefgh"};
  const std::vector<CString> noms = {
      "CHAMBRE_TEL_B",  // 0: cut to CHAMBRE_T, a point of the table
      "P1",             // the table's P1 itself
      "p1 ",            // the same, spaces at the end
      "ABCDEFGHI  ",    // nine characters and blanks: its own name
      " ABCDEFGHI",     // 4: the leading blank counts, cut to " ABCDEFGH"
      "REGARD_EU12",    // cut to a name the table has not
      "chambre_tel_a",  // 6: any case
  };
  const std::vector<int> listes =
      nomsCoupesSurLaTable(noms, [&table](const CString& cle) { return table.count(cle.GetString()) > 0; });
  EXPECT_EQ(listes, (std::vector<int>{0, 4, 6}));
  EXPECT_TRUE(nomsCoupesSurLaTable(noms, [](const CString&) { return false; }).empty());
}

}  // namespace
