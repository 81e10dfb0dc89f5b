// Tag level of DXF files: value kinds, number parsing and formatting, escapes, reader errors.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "dxf/dxfvalue.h"
#include "dxf/groupcode.h"
#include "dxf/tagreader.h"
#include "dxf/tagwriter.h"

namespace zr::dxf {
namespace {

TEST(DxfGroupCode, KindsAtRangeEdges) {
  struct Case {
    int code;
    TagKind kind;
  } cases[] = {
      {0, TagKind::String},     {5, TagKind::Handle},    {9, TagKind::String},
      {10, TagKind::Double},    {59, TagKind::Double},   {60, TagKind::Int16},
      {79, TagKind::Int16},     {80, TagKind::Invalid},  {90, TagKind::Int32},
      {100, TagKind::String},   {102, TagKind::String},  {103, TagKind::Invalid},
      {105, TagKind::Handle},   {149, TagKind::Double},  {150, TagKind::Invalid},
      {160, TagKind::Int64},    {280, TagKind::Int16},   {290, TagKind::Bool},
      {300, TagKind::String},   {310, TagKind::Binary},  {320, TagKind::Handle},
      {330, TagKind::Handle},   {369, TagKind::Handle},  {370, TagKind::Int16},
      {390, TagKind::Handle},   {420, TagKind::Int32},   {999, TagKind::String},
      {1000, TagKind::String},  {1002, TagKind::String}, {1004, TagKind::Binary},
      {1005, TagKind::Handle},  {1010, TagKind::Double}, {1040, TagKind::Double},
      {1070, TagKind::Int16},   {1071, TagKind::Int32},  {1072, TagKind::Invalid},
      {-1, TagKind::Invalid},
  };
  for (const Case& c : cases) EXPECT_EQ(tagKindOf(c.code), c.kind) << "code " << c.code;
}

TEST(DxfValue, ParseDouble) {
  // `unholdable`: a number no double holds finitely (damage in one value, not a broken file).
  struct Case {
    const char* text;
    bool ok;
    double value;
    bool unholdable;
  } cases[] = {
      {"1.5", true, 1.5, false},      {"  -2e3 ", true, -2000.0, false}, {"+0.25", true, 0.25, false},
      {".5", true, 0.5, false},       {"7", true, 7.0, false},           {"1.5\r", true, 1.5, false},
      {"1,5", false, 0, false},       {"", false, 0, false},             {"abc", false, 0, false},
      {"1.5x", false, 0, false},      {"nan", false, 0, true},           {"inf", false, 0, true},
      {"1e999", false, 0, true},      {"--1", false, 0, false},          {"0x10", false, 0, false},
      {" -Infinity", false, 0, true}, {"NaN\r", false, 0, true},         {"1e-400", false, 0, true},
      {"1.#QNAN", false, 0, true},    {"-1.#IND", false, 0, true},       {"1.#INF00", false, 0, true},
      {"1.#", false, 0, false},       {"#INF", false, 0, false},         {"nanx", false, 0, false},
  };
  for (const Case& c : cases) {
    double v = -99.0;
    EXPECT_EQ(parseDouble(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_EQ(isUnholdableNumber(c.text), c.unholdable) << c.text;
  }
}

TEST(DxfValue, DoublesReadBackExactly) {
  const double values[] = {0.1,  1.0 / 3.0, -0.0, 1e-310, std::numeric_limits<double>::max(),
                           123456789.123456789, 6378137.000000001, -45.000000000000014,
                           std::numeric_limits<double>::min(), 2.5e15};
  for (double v : values) {
    std::string text;
    appendDouble(text, v);
    double back = 0.0;
    ASSERT_TRUE(parseDouble(text, back)) << text;
    EXPECT_EQ(std::memcmp(&v, &back, sizeof v), 0) << text;
  }
}

// Whole numbers have a quicker path: the text must stay the one the general shortest form
// gives, digits or exponent ("1e+06"), on each side of the lengths where the two forms tie.
TEST(DxfValue, WholeNumbersWrittenAsTheShortestForm) {
  std::vector<double> values = {0.0, -0.0, 1, -1, 7, 10, 100, 1000, 10000, 100000, 1e6, -1e6, 1.2e6, 1.23e6,
                                1230000, 12300000, 123450000, 999999999999999, 1e14, -1e14, 1e15, 2.5e15,
                                32767, -32768, 65536, 4294967296.0, 9007199254740992.0, 1e22};
  for (double p = 1; p < 1e16; p *= 10)
    for (double m : {1.0, 2.0, 12.0, 120.0, 123.0, 1234.0, 12345.0})
      for (double s : {1.0, -1.0}) values.push_back(s * m * p);
  uint64_t x = 88172645463325252ull;
  for (int i = 0; i < 20000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    values.push_back(static_cast<double>(static_cast<int64_t>(x % 2000000000000000ull) - 1000000000000000ll) /
                     static_cast<double>(uint64_t(1) << (x >> 60)));
  }
  for (double v : values) {
    char expected[32];
    const auto end = std::to_chars(expected, expected + sizeof expected, v).ptr;
    std::string text;
    appendDouble(text, v);
    ASSERT_EQ(text, std::string(expected, end)) << v;
  }
}

// Every double is written as std::to_chars writes it (the shortest digits, fixed or scientific,
// fixed on a tie), whatever path formats it: the edges where the two forms tie or the exponent
// gains a digit, powers of two (uneven rounding intervals), subnormals, the extremes, then
// random bit patterns and random decimals of the sizes drawings hold. Reference: std::to_chars.
TEST(DxfValue, EveryDoubleWrittenAsTheStandardShortestForm) {
  std::vector<double> values = {0.1, 0.5, 1.5, 0.3, 2.0 / 3.0, 1e-4, 1.5e-4, 1e-3, 1.25e-3, 0.001234, 1e-5, 1.2e-5,
                                123456.7, 1234567.25, 869420.594, 5304377.628, 2910.71, 9.999999999999999e-5,
                                1e-99, 1e-100, 1.5e-100, 1e+99, 1e+100, 1.2345e+100, 5e-324, 1e-323, 2.2250738585072009e-308,
                                2.2250738585072014e-308, 1.7976931348623157e308, 4.9406564584124654e-324,
                                9007199254740993.0, 1e15 + 0.5, 999999999999999.9, 1e16, 1.234e21, 1e22, 1e23,
                                5e-5, 5e-6, 123e-7, 1.0 / 3.0, 0.1 + 0.2, 2.7182818284590451, 3.1415926535897931};
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  for (double p = 1e-20; p < 1e20; p *= 10)
    for (double m : {1.0, 1.5, 1.25, 9.5, 1.000001, 0.999999}) values.push_back(m * p);
  uint64_t x = 0x9E3779B97F4A7C15ull;
  const auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  for (int i = 0; i < 400000; ++i) {
    double bits;
    const uint64_t r = next();
    std::memcpy(&bits, &r, sizeof bits);
    if (std::isfinite(bits)) values.push_back(bits);
    // Coordinates and levels with a few decimals, and computed ones.
    const double scale[] = {1.0, 10.0, 100.0, 1000.0, 1e4, 1e6};
    values.push_back(static_cast<double>(static_cast<int64_t>(next() % 20000000000ull) - 10000000000ll) / scale[i % 6]);
    values.push_back(static_cast<double>(next() >> 11) * 0x1p-53 * scale[i % 6] * 1e3);
  }
  // Neighbours of values near where the form or the digit count changes.
  for (double v : {0.1, 1e-3, 1e-4, 1e-7, 3e5, 1e15})
    for (int64_t k = -2000; k <= 2000; ++k) values.push_back(std::bit_cast<double>(std::bit_cast<int64_t>(v) + k));
  for (double v : values) {
    for (double s : {v, -v}) {
      char expected[32];
      const auto end = std::to_chars(expected, expected + sizeof expected, s).ptr;
      char written[kDoubleRoom];
      const char* got = formatDouble(written, s);
      ASSERT_EQ(std::string_view(written, static_cast<size_t>(got - written)), std::string_view(expected, end - expected))
          << "bits " << std::hex << std::bit_cast<uint64_t>(s);
    }
  }
}

TEST(DxfValue, ParseIntegerChecksRange) {
  int64_t v = 0;
  EXPECT_TRUE(parseInteger(" 42 ", -32768, 32767, v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(parseInteger("-32768", -32768, 32767, v));
  EXPECT_FALSE(parseInteger("32768", -32768, 32767, v));
  EXPECT_FALSE(parseInteger("1.0", -32768, 32767, v));
  EXPECT_FALSE(parseInteger("", -32768, 32767, v));
  EXPECT_FALSE(parseInteger("99999999999999999999", INT64_MIN, INT64_MAX, v));
}

TEST(DxfValue, HandlesAndBinary) {
  uint64_t h = 0;
  EXPECT_TRUE(parseHandle("1F", h));
  EXPECT_EQ(h, 0x1Fu);
  EXPECT_TRUE(parseHandle("ffffffffffffffff", h));
  EXPECT_EQ(h, UINT64_MAX);
  EXPECT_FALSE(parseHandle("", h));
  EXPECT_FALSE(parseHandle("G1", h));
  EXPECT_FALSE(parseHandle("10000000000000000", h));
  // Every digit count, each side of a nibble boundary (hand-written hexadecimal).
  const std::pair<uint64_t, const char*> handles[] = {
      {0, "0"}, {0xF, "F"}, {0x10, "10"}, {0xFF, "FF"}, {0x100, "100"}, {0xABCDEF, "ABCDEF"},
      {0x7FFFFFFF, "7FFFFFFF"}, {0x80000000, "80000000"}, {0x123456789ABCDEF, "123456789ABCDEF"},
      {UINT64_MAX, "FFFFFFFFFFFFFFFF"}};
  std::string text;
  for (const auto& [handle, hex] : handles) {
    text.clear();
    appendHandle(text, handle);
    EXPECT_EQ(text, hex);
  }

  std::vector<uint8_t> bytes{1};
  EXPECT_TRUE(parseBinary("00FFab", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0xFF, 0xAB}));
  EXPECT_FALSE(parseBinary("ABC", bytes));
  EXPECT_FALSE(parseBinary("0G", bytes));
  EXPECT_EQ(bytes.size(), 4u) << "a failed parse appends nothing";
  text.clear();
  appendBinary(text, bytes.data(), bytes.size());
  EXPECT_EQ(text, "0100FFAB");
}

TEST(DxfValue, StringEscapes) {
  for (const std::string raw : {"a^b\nc\r\t^J é", "^ x^^a^", "abc^adef"}) {
    std::string encoded;
    appendCaretEncoded(encoded, raw);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(encoded.find('\r'), std::string::npos);
    std::string decoded;
    appendCaretDecoded(decoded, encoded);
    EXPECT_EQ(decoded, raw);
  }
  std::string kept;
  appendCaretEncoded(kept, "abc^adef");
  EXPECT_EQ(kept, "abc^adef") << "a caret that reads as no escape is written as it is";

  std::string ansi;
  appendAnsiDecoded(ansi, "\xE9t\xE9 \x80 \\U+0153 \\U+D800");
  EXPECT_EQ(ansi, "été € œ \\U+D800");
  EXPECT_TRUE(isValidUtf8("été œ 𝄞"));
  EXPECT_FALSE(isValidUtf8("\xE9t\xE9"));
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));  // overlong '/'
}

TEST(DxfTagReader, ReadsTagsWithLinesAndValues) {
  const std::string data =
      "\xEF\xBB\xBF" "999\r\ncommentaire\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n 10\r\n1.5\r\n"
      " 70\r\n  -3\r\n  5\r\n2F\r\n999\r\nautre\r\n  1\r\n  texte avec blancs \r\n"
      "340\r\nStandard\r\n  0\r\nEOF\r\n\r\n";
  TagReader reader(data);
  std::vector<Tag> tags;
  Tag tag;
  while (reader.next(tag)) tags.push_back(tag);
  EXPECT_FALSE(reader.failed()) << reader.error();
  ASSERT_EQ(tags.size(), 8u) << "comments (999) are passed over, at the start and inside";
  EXPECT_EQ(tags[0].text, "SECTION");
  EXPECT_EQ(tags[0].line, 3u);
  EXPECT_EQ(tags[2].real, 1.5);
  EXPECT_EQ(tags[2].line, 7u);
  EXPECT_EQ(tags[3].integer, -3);
  EXPECT_EQ(tags[4].handle, 0x2Fu);
  EXPECT_EQ(tags[5].text, "  texte avec blancs ") << "string values keep their blanks";
  EXPECT_EQ(tags[6].kind, TagKind::String) << "a name where a handle belongs stays text";
  EXPECT_EQ(tags[6].text, "Standard");
  EXPECT_EQ(tags[7].text, "EOF");
}

// The same tags as a binary file: sentinel, then code (two bytes, or one in old files) and
// value in its binary form.
std::string binaryFile(bool oneByteCodes) {
  std::string out("AutoCAD Binary DXF\r\n\x1a\0", 22);
  auto code = [&](int c) {
    if (oneByteCodes && c < 255) {
      out.push_back(char(c));
      return;
    }
    if (oneByteCodes) out.push_back(char(255));
    out.push_back(char(c & 0xFF));
    out.push_back(char(c >> 8));
  };
  auto text = [&](int c, const std::string& v) {
    code(c);
    out += v;
    out.push_back('\0');
  };
  text(0, "SECTION");
  text(2, "ENTITIES");
  code(10);
  const double x = -12.25;
  out.append(reinterpret_cast<const char*>(&x), 8);
  code(70);
  out.append("\xfe\xff", 2);  // -2
  text(5, "2F");
  code(290);
  out.push_back('\1');
  code(310);
  out.append("\3\0\x7f\xff", 4);
  code(1071);
  out.append("\x40\xe2\x01\x00", 4);  // 123456
  text(0, "EOF");
  return out;
}

TEST(DxfTagReader, ReadsBinaryFiles) {
  for (bool oneByte : {false, true}) {
    SCOPED_TRACE(oneByte ? "one-byte codes" : "two-byte codes");
    const std::string data = binaryFile(oneByte);
    TagReader reader(data);
    EXPECT_TRUE(reader.isBinary());
    std::vector<Tag> tags;
    Tag tag;
    while (reader.next(tag)) tags.push_back(tag);
    ASSERT_FALSE(reader.failed()) << reader.error();
    ASSERT_EQ(tags.size(), 9u);
    EXPECT_EQ(tags[1].text, "ENTITIES");
    EXPECT_EQ(tags[2].real, -12.25);
    EXPECT_EQ(tags[3].integer, -2);
    EXPECT_EQ(tags[4].handle, 0x2Fu);
    EXPECT_EQ(tags[5].integer, 1);
    EXPECT_TRUE(tags[6].rawBytes);
    EXPECT_EQ(tags[6].text, std::string("\0\x7f\xff", 3));
    EXPECT_EQ(tags[7].integer, 123456);
    EXPECT_EQ(tags[8].text, "EOF");
    // Cut anywhere inside, the file gives a clean error naming the byte.
    for (size_t cut = 23; cut + 4 < data.size(); ++cut) {
      TagReader partial(std::string_view(data).substr(0, cut));
      while (partial.next(tag)) {
      }
      if (partial.failed()) {
        EXPECT_EQ(partial.error().rfind("octet ", 0), 0u) << partial.error();
      }
    }
  }
}

// An integer group whose value is no integer of its range ("1.0", 70000 in 16 bits, 2e9 in a
// count) damages its tag only, as a number no double holds does.
TEST(DxfTagReader, IntegersOutOfTheirRangeMarkTheirTag) {
  for (const char* value : {"70000", "1.0", "2e9", "douze"}) {
    const std::string text = std::string("  0\nA\n 70\n") + value + "\n 90\n7\n";
    TagReader reader(text);
    std::vector<Tag> group;
    ASSERT_TRUE(reader.readGroup(group)) << value << ": " << reader.error();
    ASSERT_EQ(group.size(), 3u) << value;
    EXPECT_TRUE(group[1].damaged) << value;
    EXPECT_EQ(group[1].integer, 0) << value;
    EXPECT_EQ(damagedValueText(group[1]), std::string("valeur invalide « ") + value + " » pour le code de groupe 70");
    EXPECT_FALSE(group[2].damaged) << value;
    EXPECT_EQ(group[2].integer, 7) << value;
  }
}

// A number no double holds, or a value that is no number at all, damages its tag only: the
// reader goes on, the tag says so (before, a decimal comma or an empty value refused the file).
TEST(DxfTagReader, NumbersNoDoubleHoldsMarkTheirTag) {
  for (const char* value : {"nan", "-inf", "1e400", "1.#QNAN", "1,5", "0x10", "1.0d0", "12 34", "1e", "--1", ""}) {
    const std::string text = std::string("  0\nA\n 40\n") + value + "\n 40\n2.5\n";
    TagReader reader(text);
    std::vector<Tag> group;
    ASSERT_TRUE(reader.readGroup(group)) << value << ": " << reader.error();
    ASSERT_EQ(group.size(), 3u) << value;
    EXPECT_TRUE(group[1].damaged) << value;
    EXPECT_EQ(group[1].real, 0.0) << value;
    EXPECT_EQ(damagedValueText(group[1]), *value == '\0' ? std::string("valeur invalide pour le code de groupe 40")
                                                         : std::string("valeur invalide « ") + value +
                                                               " » pour le code de groupe 40");
    EXPECT_FALSE(group[2].damaged) << value;
    EXPECT_EQ(group[2].real, 2.5) << value;
  }
  // The same bits in a binary file.
  std::string data = binaryFile(false);
  const double sound = -12.25;
  const size_t at = data.find(std::string_view(reinterpret_cast<const char*>(&sound), sizeof sound));
  ASSERT_NE(at, std::string::npos);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  data.replace(at, sizeof nan, reinterpret_cast<const char*>(&nan), sizeof nan);
  TagReader reader(data);
  std::vector<Tag> tags;
  Tag tag;
  while (reader.next(tag)) tags.push_back(tag);
  ASSERT_FALSE(reader.failed()) << reader.error();
  ASSERT_EQ(tags.size(), 9u);
  EXPECT_TRUE(tags[2].damaged);
  EXPECT_EQ(tags[2].real, 0.0);
}

TEST(DxfTagReader, ErrorsNameTheLine) {
  struct Case {
    const char* data;
    const char* message;
  } cases[] = {
      {"  0\nSECTION\n 10\n", "ligne 3 : fin de fichier inattendue après le code de groupe 10"},
      {"  0\nSECTION\nxx\nfoo\n", "ligne 3 : code de groupe invalide « xx »"},
      {"  0\nA\n\n1\n", "ligne 3 : code de groupe invalide «  »"},
  };
  for (const Case& c : cases) {
    TagReader reader(c.data);
    Tag tag;
    while (reader.next(tag)) {
    }
    EXPECT_TRUE(reader.failed()) << c.data;
    EXPECT_EQ(reader.error(), c.message);
    EXPECT_FALSE(reader.next(tag)) << "a failed reader stays failed";
  }
  // A code no format has is no error of the file: its value is read as text, the tag of kind
  // Invalid, which the document leaves out of its object.
  TagReader reader("  0\nSECTION\n150\n1\n 10\n2\n");
  std::vector<Tag> tags;
  Tag tag;
  while (reader.next(tag)) tags.push_back(tag);
  EXPECT_FALSE(reader.failed()) << reader.error();
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags[1].code, 150);
  EXPECT_EQ(tags[1].kind, TagKind::Invalid);
  EXPECT_EQ(tags[1].text, "1");
  EXPECT_EQ(tags[2].real, 2.0);
}

// A binary file's bytes quoted in a message are shown as "\xNN", never sent raw to the terminal
// (escape sequences, bytes that are no UTF-8); its French and other UTF-8 text stays.
TEST(DxfTagReader, MessagesOfBinaryFilesShowBytesNotRawBytes) {
  const char brut[] = "valeur « a\x1B[2J\xFF\x80é\0b »";
  EXPECT_EQ(placeMessage(true, 22, std::string(brut, sizeof brut - 1)),
            "octet 22 : valeur « a\\x1B[2J\\xFF\\x80é\\x00b »");
  EXPECT_EQ(placeMessage(false, 3, "valeur « é »"), "ligne 3 : valeur « é »");
  Tag tag;
  tag.code = 40;
  const std::string bytes = "\xFE\x01" + std::string(50, 'x');
  tag.text = bytes;
  EXPECT_EQ(damagedValueText(tag), "valeur invalide « \\xFE\\x01" + std::string(38, 'x') + "… » pour le code de groupe 40");
}

TEST(DxfTagReader, GroupsAndPushBack) {
  TagReader reader("  0\nLINE\n  8\n0\n 10\n1\n  0\nCIRCLE\n 40\n2\n  0\nEOF\n");
  std::vector<Tag> group;
  ASSERT_TRUE(reader.readGroup(group));
  ASSERT_EQ(group.size(), 3u);
  EXPECT_EQ(group[0].text, "LINE");
  ASSERT_TRUE(reader.readGroup(group));
  EXPECT_EQ(group[0].text, "CIRCLE");
  EXPECT_EQ(group[1].real, 2.0);
  ASSERT_TRUE(reader.readGroup(group));
  EXPECT_EQ(group.size(), 1u);
  EXPECT_FALSE(reader.readGroup(group));
  EXPECT_FALSE(reader.failed());

  TagReader bad(" 10\n1\n");
  EXPECT_FALSE(bad.readGroup(group));
  EXPECT_EQ(bad.error(), "ligne 1 : code de groupe 0 attendu, trouvé 10");
}

TEST(DxfTagWriter, WrittenTagsReadBack) {
  std::string out;
  TagWriter w(out);
  const uint8_t bytes[] = {0, 0x7F, 0xFF};
  w.string(0, "LINE");
  w.string(1, "ligne 1\nligne 2 ^ fin");
  w.point(10, 0.1, -2.5e-12, 1e300);
  w.integer(70, -5);
  w.integer(160, INT64_MIN);
  w.handle(5, 0x1A2B);
  w.binary(310, bytes, sizeof bytes);
  w.string(1000, "");
  w.real(40, std::nan(""));
  EXPECT_FALSE(w.allFinite());

  TagReader reader(w.buffer());
  std::vector<Tag> tags;
  Tag tag;
  while (reader.next(tag)) tags.push_back(tag);
  ASSERT_FALSE(reader.failed()) << reader.error();
  ASSERT_EQ(tags.size(), 11u);
  std::string text;
  appendCaretDecoded(text, tags[1].text);
  EXPECT_EQ(text, "ligne 1\nligne 2 ^ fin");
  EXPECT_EQ(tags[2].real, 0.1);
  EXPECT_EQ(tags[3].real, -2.5e-12);
  EXPECT_EQ(tags[4].real, 1e300);
  EXPECT_EQ(tags[5].integer, -5);
  EXPECT_EQ(tags[6].integer, INT64_MIN);
  EXPECT_EQ(tags[7].handle, 0x1A2Bu);
  std::vector<uint8_t> back;
  ASSERT_TRUE(parseBinary(tags[8].text, back));
  EXPECT_EQ(back, (std::vector<uint8_t>{0, 0x7F, 0xFF}));
  EXPECT_EQ(tags[9].text, "");
  EXPECT_EQ(tags[10].real, 0.0);
}

// Tags formatted in place over windows of a sink: a sink giving each time just the room asked
// for (long values cross windows) gets the same bytes as a string; a sink that refuses bytes
// fails the writer, which then drops what follows without touching the sink's memory again.
class WindowSink : public TagSink {
 public:
  explicit WindowSink(size_t refuseAfter = SIZE_MAX) : refuseAfter_(refuseAfter) {}
  bool refill(char* end, size_t need, char*& begin, char*& limit) override {
    if (end != nullptr) kept.append(window_.data(), static_cast<size_t>(end - window_.data()));
    if (kept.size() > refuseAfter_) return false;
    ++windows;
    window_.assign(need, '#');
    begin = window_.data();
    limit = begin + need;
    return true;
  }
  std::string kept;
  int windows = 0;

 private:
  size_t refuseAfter_;
  std::string window_;
};

void writeSample(TagWriter& w) {
  const std::vector<uint8_t> bytes(300, 0xA5);
  w.string(0, "LINE");
  w.string(1, std::string(200, 'x') + "\n^");
  w.point(10, 0.1, -2.5e-12, 1e300);
  w.integer(160, INT64_MIN);
  w.handle(5, 0x1A2B);
  w.binary(310, bytes.data(), 127);
  w.binary(310, bytes.data(), bytes.size());
  w.string(1000, "");
}

TEST(DxfTagWriter, SinkWindowsGetTheSameBytes) {
  std::string text;
  {
    TagWriter w(text);
    writeSample(w);
  }
  WindowSink sink;
  TagWriter w(sink);
  writeSample(w);
  EXPECT_TRUE(w.finish());
  EXPECT_GT(sink.windows, 10);
  EXPECT_EQ(sink.kept, text);

  WindowSink refusing(40);
  TagWriter r(refusing);
  writeSample(r);
  EXPECT_TRUE(r.failed());
  EXPECT_FALSE(r.finish());
  EXPECT_LE(refusing.kept.size(), 40u + TagSink::kMaxNeed);
  EXPECT_EQ(refusing.kept, text.substr(0, refusing.kept.size()));
}

}  // namespace
}  // namespace zr::dxf
