// UTF-8 text: well-formedness, character counts and offsets, case folding of accented letters,
// and the cutting of long texts quoted in messages.
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zr::text;

TEST(Text, CaseInsensitiveComparisonFoldsAccentedLetters) {
  struct Case {
    const char* a;
    const char* b;
    int expected;  // sign of compareNoCase
  } cases[] = {
      {"Été", "ÉTÉ", 0},
      {"cœur", "CŒUR", 0},
      {"ÿ", "Ÿ", 0},              // Latin-1 small letter, capital outside Latin-1
      {"Łódź", "ŁÓDŹ", 0},        // Latin Extended-A, both parities
      {"ΣΟΦΟΣ", "σοφος", 0},      // final sigma folds as sigma
      {"Москва", "МОСКВА", 0},
      {"abc", "ABD", -1},
      {"ab", "ABC", -1},           // a prefix sorts first
      {"é", "f", 1},               // by code point, not by byte of one case only
      {"e", "é", -1},
      {"_a", "Ab", -1},            // letters fold to small ones, as _stricmp: "_" before them
      {"\xff", "\xff", 0},         // stray bytes compare as themselves
      {"\xe9", "é", 1},            // a Latin-1 byte is not the character é
      {"", "", 0},
      {"Calque_Été", "CALQUE_éTÉ", 0},  // an ASCII start, then accented letters
      {"MNT", "mnt2", -1},
      {"ByLayer", "BYLAYER", 0},
      {"abcé", "abcf", 1},
      {"abc\xe9", "ABCé", 1},
  };
  for (const auto& c : cases) {
    const int got = compareNoCase(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(equalNoCase(c.a, c.b), c.expected == 0) << c.a << " / " << c.b;
    EXPECT_EQ(compareNoCase(c.b, c.a), -got) << c.a << " / " << c.b;
  }
  EXPECT_TRUE(startsWithNoCase("Élévation", "éLÉ"));
  EXPECT_FALSE(startsWithNoCase("Él", "élé"));
  EXPECT_FALSE(startsWithNoCase("Elévation", "é"));
}

TEST(Text, UpperAndLowerCaseAreInverseOnEveryMappedLetter) {
  for (char32_t c = 0; c < 0x500; ++c) {
    const char32_t u = upperCase(c), l = lowerCase(c);
    if (u != c) {
      EXPECT_EQ(upperCase(lowerCase(u)), u) << std::hex << static_cast<uint32_t>(c);
    }
    if (l != c) {
      EXPECT_EQ(lowerCase(upperCase(l)), l) << std::hex << static_cast<uint32_t>(c);
    }
    EXPECT_FALSE(u != c && l != c) << "both cases of " << std::hex << static_cast<uint32_t>(c);
  }
  EXPECT_EQ(toUpper("rue de l'Église, ŀ"), "RUE DE L'ÉGLISE, Ŀ");
  EXPECT_EQ(toLower("ÀÉÎÕÜ ŒÆ Ÿ"), "àéîõü œæ ÿ");
  EXPECT_EQ(toUpper("a\xff" "b"), "A\xff" "B");  // stray bytes kept as they are
  EXPECT_EQ(upperCase(0xD7), 0xD7u);             // × and ÷ are not letters
  EXPECT_EQ(lowerCase(0xF7), 0xF7u);
}

TEST(Text, Utf8WellFormednessCountsAndOffsets) {
  struct Case {
    std::string text;
    bool valid;
    size_t chars;
  } cases[] = {
      {"", true, 0},
      {"abc", true, 3},
      {"Été", true, 3},
      {"€𝄞", true, 2},                 // three and four bytes
      {"\xc3", false, 1},             // truncated
      {"\xc0\x80", false, 2},         // overlong NUL
      {"\xe0\x80\xaf", false, 3},     // overlong /
      {"\xed\xa0\x80", false, 3},     // a surrogate
      {"\xf4\x90\x80\x80", false, 4}, // past U+10FFFF
      {"a\x80z", false, 3},           // a lone continuation byte
      {"\xe9t\xe9", false, 3},        // Windows-1252 text read as UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
    EXPECT_EQ(charCount(c.text), c.chars) << c.text;
    EXPECT_EQ(byteOffset(c.text, c.chars), c.text.size()) << c.text;
    // Decoding and encoding again gives the same bytes, stray ones included.
    std::string again;
    for (size_t pos = 0; pos < c.text.size();) appendCodePoint(again, nextCodePoint(c.text, pos));
    EXPECT_EQ(again, c.text);
  }
  EXPECT_EQ(byteOffset("aéb", 2), 3u);
  EXPECT_EQ(byteOffset("aéb", 9), 4u);
}

TEST(Text, ShortenedCutsLongTextsByCharacters) {
  EXPECT_EQ(shortened("court", 10), "court");
  EXPECT_EQ(shortened("éèêëà", 5), "éèêëà");
  EXPECT_EQ(shortened("éèêëàç", 5), "éèêë…");
  const std::string huge(10'000'000, 'x');
  EXPECT_EQ(charCount(shortened(huge)), 80u);
}

}  // namespace
