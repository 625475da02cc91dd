/*
 * Checks cp932 text handling, fixed-layout records, counted record files, file-name helpers and
 * number rounding and formatting. The cp932 part covers conversion to and from UTF-8, byte counts,
 * cuts that keep double-byte characters whole, backslash search that skips trail bytes, and ASCII
 * detection. Records decode named fields at byte offsets and must re-encode every unnamed byte
 * unchanged. The file tests cover case-insensitive lookup, copies that keep the modification time,
 * and file groups written all or nothing, each in a fresh TempHome folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "common/Record.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

TEST(Cp932, RoundTripsAndCountsBytes) {
  struct Case {
    std::string utf8;
    size_t bytes;
  } cases[] = {{"D13", 3}, {"基礎", 4}, {"ｶﾅ", 2}, {"1F/2S", 5}, {"表示", 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cp932Length(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(FromCp932(ToCp932(c.utf8)), c.utf8);
  }
  // Fixed bytes pin the encoding itself, which a round trip alone would not.
  EXPECT_EQ(ToCp932("基礎"), "\x8A\xEE\x91\x62");
}

TEST(Cp932, CutsNeverSplitACharacter) {
  struct Case {
    std::string in;
    size_t max;
    std::string out;
  } cases[] = {
      {"基礎abc", 3, "基"}, {"基礎abc", 4, "基礎"}, {"基礎abc", 5, "基礎a"},
      {"a基礎", 2, "a"},    {"PH1F/PRS", 10, "PH1F/PRS"}, {"12345678901", 10, "1234567890"},
  };
  // CutToBytes takes UTF-8 text and a cp932 byte limit and returns the longest prefix that fits.
  // With limit 3, 基礎abc gives 基, since 礎 would need bytes 3 and 4.
  for (const auto& c : cases) EXPECT_EQ(CutToBytes(c.in, c.max), c.out) << c.in << " " << c.max;
}

TEST(Cp932, SafeCutOfCp932Bytes) {
  struct Case {
    std::string cp932;
    size_t max, cut;
  } cases[] = {
      {"\x8A\xEE\x91\x62", 4, 4},  // 基礎, fits exactly
      {"\x8A\xEE\x91\x62", 9, 4},  // fits with room
      {"\x8A\xEE\x91\x62", 3, 2},  // would end inside 礎
      {"a\x8A\xEE", 2, 1},
      {"ab\x82", 3, 3},              // a lead byte without its trail byte counts alone
      {"ab\x82", 2, 2},
      {"", 0, 0},
      {"abc", 0, 0},
  };
  // Cp932SafeCut works on cp932 bytes and returns how many to keep, backing off by one when the
  // limit falls between a lead and a trail byte; limit 3 on 基礎 keeps 2.
  for (const auto& c : cases) EXPECT_EQ(Cp932SafeCut(c.cp932, c.max), c.cut) << c.cp932.size() << " " << c.max;
}

TEST(Cp932, TrailByte5CIsNotABackslash) {
  // 表 is 0x95 0x5C in cp932.
  std::string s = ToCp932("表\\x");
  ASSERT_EQ(s, "\x95\x5C\x5Cx");
  // The 0x5C at index 1 is the trail byte of 表, so the search passes over it and finds the real
  // backslash at index 2.
  EXPECT_EQ(FindCp932Backslash(s), 2u);
  EXPECT_EQ(FindLastCp932Backslash(ToCp932("表")), std::string::npos);
  // Padding counts cp932 bytes: 表 is two, so width 5 adds three spaces on the left and width 3
  // adds one on the right.
  EXPECT_EQ(PadLeftBytes("表", 5), "   表");
  EXPECT_EQ(PadRightBytes("表", 3), "表 ");
}

TEST(Cp932, AsciiTextIsToldAtEveryPosition) {
  // Texts are looked at eight bytes at a time, then byte by byte.
  for (size_t len = 0; len <= 20; ++len) {
    // Lengths 0 to 20 cover texts shorter than eight bytes, one and two whole blocks, and every
    // tail length; each position is tested with a non-ASCII byte.
    std::string t(len, 'a');
    EXPECT_TRUE(IsAsciiText(t)) << len;
    for (size_t at = 0; at < len; ++at) {
      std::string u = t;
      u[at] = '\x80';
      EXPECT_FALSE(IsAsciiText(u)) << len << " " << at;
      // 0x7F is the highest ASCII value, so the test draws the line between it and 0x80.
      u[at] = '\x7F';
      EXPECT_TRUE(IsAsciiText(u)) << len << " " << at;
    }
  }
}

TEST(Cp932, RepeatedConversionsGiveTheSameTexts) {
  // Conversions are remembered; a long text is not, and the memory starts
  // afresh after some thousands of texts.
  const std::string longText = std::string(70, 'x') + "基礎";
  const std::string kiso = "\x8A\xEE\x91\x62";
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ToCp932("基礎"), kiso);
    EXPECT_EQ(FromCp932(kiso), "基礎");
    EXPECT_EQ(CutToBytes("基礎abc", 3), "基");
    EXPECT_EQ(FromCp932(ToCp932(longText)), longText);
    // 21000 different texts per round pass the point where the memory starts afresh, so the second
    // round checks results after that.
    for (int i = 0; i < 21000; ++i) {
      const std::string t = "梁" + std::to_string(i);
      ASSERT_EQ(FromCp932(ToCp932(t)), t);
    }
  }
}

// A 24-byte test layout: a length-prefixed text of at most 10 bytes at offset 0, an int32 at 12
// and a float at 16. Bytes 11 and 20 to 23 are named by no field and must survive re-encoding.
struct SampleRec {
  static constexpr size_t kSize = 24;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;
  int32_t Count = 0;
  float Height = 0;

  // Templated on both the visitor and the record type, so one field list can run with different
  // visitors over const or non-const records.
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 10, r.Name);
    v.I32(12, r.Count);
    v.F32(16, r.Height);
  }
};
VORB_CHECK_RECORD(SampleRec);

TEST(Record, RoundTripKeepsUnnamedBytes) {
  std::vector<uint8_t> bytes(24);
  bytes[0] = 4;
  std::string kiso = ToCp932("基礎");
  std::copy(kiso.begin(), kiso.end(), bytes.begin() + 1);
  // Byte 7 lies inside the text field but after the four text bytes; it must come back unchanged.
  bytes[7] = 0xAA;   // stale byte after the text
  bytes[11] = 0x55;  // padding
  bytes[12] = 7;
  bytes[20] = 0x99;  // unnamed tail
  float h = 2.5f;
  std::memcpy(&bytes[16], &h, 4);

  auto r = DecodeRecord<SampleRec>(std::span<const uint8_t>(bytes));
  EXPECT_EQ(r.Name, "基礎");
  EXPECT_EQ(r.Count, 7);
  EXPECT_EQ(r.Height, 2.5f);
  // Re-encoding yields the input bytes exactly, the stale and padding bytes included.
  EXPECT_EQ(EncodeRecord(r), bytes);

  r.Count = -2;
  auto out = EncodeRecord(r);
  // -2 is stored little-endian as FE FF FF FF.
  EXPECT_EQ(out[12], 0xFE);
  EXPECT_EQ(out[15], 0xFF);
  EXPECT_EQ(out[20], 0x99);
}

TEST(Record, DamagedLengthByteIsHeldToCapacity) {
  std::vector<uint8_t> bytes(24, 'A');
  bytes[0] = 200;
  auto r = DecodeRecord<SampleRec>(std::span<const uint8_t>(bytes));
  // A length byte of 200 is held to the 10-byte capacity, giving ten 'A's.
  EXPECT_EQ(r.Name, "AAAAAAAAAA");
}

TEST(Record, ReadIntoAUsedRecordReplacesItsTexts) {
  // A record read over one that held a longer (or Japanese) text keeps
  // nothing of it.
  SampleRec r;
  for (const std::string name : {"基礎ABCDEF", "D13", "", "柱", "AB"}) {
    SampleRec w;
    w.Name = name;
    // The names run from a long Japanese text to shorter and empty ones, so any leftover of the
    // earlier text would show.
    DecodeRecord(std::span<const uint8_t>(EncodeRecord(w)), r);
    EXPECT_EQ(r.Name, name);
  }
}

TEST(Files, CountedFileChecksCountAndLength) {
  test::TempHome home;
  auto file = home.Path() / "Sample.vrb";
  std::vector<SampleRec> recs(2);
  recs[0].Name = "X";
  recs[1].Count = 3;
  WriteCountedFile(file, recs);
  // 10 is the most records the read accepts; a count above it throws.
  auto back = ReadCountedFile<SampleRec>(file, 10);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].Count, 3);

  EXPECT_THROW(ReadCountedFile<SampleRec>(file, 1), FileError);  // beyond capacity
  std::string bytes = test::ReadBytes(file);
  // One byte short, the file no longer holds the 4-byte count plus two 24-byte records; the error
  // names the file.
  test::WriteBytes(file, bytes.substr(0, bytes.size() - 1));  // short
  try {
    ReadCountedFile<SampleRec>(file, 10);
    FAIL();
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("Sample.vrb"), std::string::npos);
  }
  test::WriteBytes(file, std::string("\xFF\xFF\xFF\xFF", 4));  // negative count
  EXPECT_THROW(ReadCountedFile<SampleRec>(file, 10), FileError);
  // A missing file gives an empty result, not an exception.
  EXPECT_FALSE(ReadCountedFile<SampleRec>(home.Path() / "missing.vrb", 10));
}

TEST(Files, NamesMatchWithoutCaseAndCopiesKeepTime) {
  test::TempHome home;
  test::WriteBytes(home.Path() / "BukkenFN1.VRB", "x");
  EXPECT_TRUE(ExistsNoCase(home.Path(), "bukkenfn1.vrb"));
  EXPECT_EQ(ResolveNoCase(home.Path(), "BUKKENFN1.vrb").filename(), "BukkenFN1.VRB");
  // The existing spelling is returned when a name matches; otherwise the name comes back as given.
  EXPECT_EQ(ResolveNoCase(home.Path(), "New.vrb").filename(), "New.vrb");
  EXPECT_FALSE(ExistsNoCase(home.Path(), "BukkenFN2.vrb"));

  auto src = home.Path() / "BukkenFN1.VRB";
  auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  std::filesystem::last_write_time(src, old);
  CopyFileKeepTime(src, home.Path() / "copy.vrb");
  // The copy carries the source's time, set 48 hours back so it cannot match the copy's own
  // creation time.
  EXPECT_EQ(std::filesystem::last_write_time(home.Path() / "copy.vrb"), old);
}

TEST(Numerics, RoundHalvesToEven) {
  // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2 and -2.5 to -2.
  EXPECT_EQ(Round(0.5), 0);
  EXPECT_EQ(Round(1.5), 2);
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(Round(2.51), 3);
}

TEST(Numerics, RoundSaturatesOutsideTheIntegerRange) {
  // 2^63 is the first double beyond INT64_MAX, so it and anything larger saturate; the largest
  // double below it converts unchanged, and NaN gives 0.
  constexpr double kTwo63 = 9223372036854775808.0;
  const struct {
    double v;
    int64_t expected;
  } cases[] = {
      {5e27, INT64_MAX},
      {-5e27, INT64_MIN},
      {kTwo63, INT64_MAX},
      {-kTwo63, INT64_MIN},
      {std::nextafter(kTwo63, 0.0), static_cast<int64_t>(std::nextafter(kTwo63, 0.0))},
      {std::numeric_limits<double>::infinity(), INT64_MAX},
      {-std::numeric_limits<double>::infinity(), INT64_MIN},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Round(c.v), c.expected) << c.v;
  // The Int32 form keeps a sum of two within the Int32 range.
  const struct {
    double v;
    int32_t expected;
  } pixels[] = {{2.5, 2}, {-3.5, -4}, {5e27, kRoundI32Limit}, {-5e27, -kRoundI32Limit},
                {3e9, kRoundI32Limit}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  // RoundI32 clamps to ±kRoundI32Limit rather than the int32 range and maps NaN to 0; -3.5 goes to
  // the even -4.
  for (const auto& c : pixels) EXPECT_EQ(RoundI32(c.v), c.expected) << c.v;
}

TEST(Numerics, FixedTextRoundsDecimalHalvesAwayFromZero) {
  struct Case {
    double v;
    int d;
    const char* text;
  } cases[] = {
      {2.0625, 3, "2.063"}, {-2.0625, 3, "-2.063"}, {0.125, 2, "0.13"}, {2.5, 0, "3"},
      {0.0, 2, "0.00"},     {-0.001, 2, "0.00"},    {99.99, 2, "99.99"}, {9.9996, 3, "10.000"},
      {1234567.891, 5, "1234567.89100"}, {0.30000001192092896, 2, "0.30"},
      // At most 10 significant digits; a carry into an eleventh integer
      // digit gives the exponent form.
      {12345678.125, 3, "12345678.130"}, {999999999.96, 1, "1000000000.0"},
      {9999999999.6, 0, "1.000000000E+10"}, {-9999999999.6, 2, "-1.000000000E+10"},
  };
  // Unlike Round, halves go away from zero in decimal: 2.0625 prints 2.063. -0.001 at two places
  // prints 0.00 with no sign, and 0.30000001192092896 prints 0.30.
  for (const auto& c : cases) EXPECT_EQ(FormatFloatFixed(c.v, c.d), c.text) << c.v;
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(Files, FileGroupChangesAllOrNothing) {
  test::TempHome home;
  const auto dir = home.Path();
  test::WriteBytes(dir / "a.VRB", "old a");
  test::WriteBytes(dir / "b.vrb", "old b");
  auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };

  // a.VRB exists in upper case and is rewritten under that spelling; c.vrb is new.
  WriteFileGroup(dir, {{"a.vrb", bytes("new a")}, {"b.vrb", bytes("new b")}, {"c.vrb", bytes("new c")}});
  EXPECT_EQ(test::ReadBytes(dir / "a.VRB"), "new a");  // the existing spelling is kept
  EXPECT_EQ(test::ReadBytes(dir / "b.vrb"), "new b");
  EXPECT_EQ(test::ReadBytes(dir / "c.vrb"), "new c");

  // A folder where the last file would go: nothing changes, nothing is left behind.
  std::filesystem::create_directory(dir / "d.vrb");
  try {
    // d.vrb is a folder, so the group fails at its last file. a.VRB keeps "new a" and no temporary
    // file is left, which the count of four entries checks.
    WriteFileGroup(dir, {{"a.vrb", bytes("newer a")}, {"d.vrb", bytes("d")}});
    FAIL();
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("d.vrb"), std::string::npos);
  }
  EXPECT_EQ(test::ReadBytes(dir / "a.VRB"), "new a");
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 4u);  // a, b, c and the folder d
}

}  // namespace
}  // namespace vorb
