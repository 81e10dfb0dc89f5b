// An application's undo state kept in a drawing's log as a chain of binary chunks: the bytes
// come back whole at the sizes around a chunk's, and no chunk's length overflows its field.
#include <gtest/gtest.h>

#include <string>

#include "chaineOctets.h"

namespace {

TEST(ChaineOctets, BytesComeBackWholeAroundTheChunkSize) {
  // A chunk's length is a short: 32,000 bytes fit, 32,768 would not.
  for (const size_t taille : {size_t{0}, size_t{1}, size_t{32000}, size_t{32001}, size_t{100000}}) {
    SCOPED_TRACE(taille);
    std::string octets(taille, '\0');
    for (size_t i = 0; i < taille; ++i) octets[i] = static_cast<char>((i * 131 + i / 7) % 256);
    resbuf* chaine = octetsEnChaine(octets);
    ASSERT_EQ(chaine == nullptr, taille == 0);
    for (const resbuf* r = chaine; r != nullptr; r = r->rbnext) {
      EXPECT_EQ(r->restype, 310);
      EXPECT_GT(r->resval.rbinary.clen, 0);
    }
    std::string lu = "avant";
    ASSERT_TRUE(chaineEnOctets(chaine, lu));
    EXPECT_TRUE(lu == "avant" + octets);  // appended, byte for byte
    acutRelRb(chaine);
  }
}

}  // namespace
