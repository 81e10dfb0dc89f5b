// The extended data of profile entities: each item found by its group code, so that drawings
// whose profile lines carry the kind before the identifier are read as the current ones.
#include <gtest/gtest.h>

#include "core/resbuf.h"
#include "LienProfil/calcul/marqueProfil.h"

namespace {

TEST(MarqueProfil, ItemsAreFoundByTheirCode) {
  const ads_point origine = {10, 20, 0};
  // An older profile line: kind first, then the identifier; another application's data before.
  resbuf* ancienne = acutBuildList(1001, "AUTRE", 1071, 7, 1001, kApplicationProfil, 1070, kGenreLigneProfil, 1071,
                                   42, 1011, origine, 1040, 100.0, 1040, 10.0, 1000, "TN", 0);
  const marqueProfil m = lireMarqueProfil(ancienne);
  acutRelRb(ancienne);
  EXPECT_TRUE(m.presente);
  EXPECT_EQ(m.idProfil, 42);
  EXPECT_EQ(m.genre, kGenreLigneProfil);
  EXPECT_EQ(m.point.x, 10.0);
  EXPECT_EQ(m.reels, (std::vector<double>{100.0, 10.0}));

  resbuf* marque = construireMarqueProfil(42, kGenreRepereStation, {12.5}, "1F");
  const marqueProfil r = lireMarqueProfil(marque);
  acutRelRb(marque);
  EXPECT_TRUE(r.estRepereStation(42));
  EXPECT_FALSE(r.estRepereStation(43));
  EXPECT_EQ(r.poignee, "1F");

  resbuf* autre = acutBuildList(1001, "AUTRE", 1071, 42, 1070, 3, 0);
  EXPECT_FALSE(lireMarqueProfil(autre).presente);
  acutRelRb(autre);
}

}  // namespace
