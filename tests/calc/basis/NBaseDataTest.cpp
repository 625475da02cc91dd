/*
 * Tests NBaseData.vrb. The file is a 4-byte record count followed by 72-byte records, each
 * starting with a length-prefixed name. ReadNBaseFile returns only complete records, never more
 * than the count says.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "calc/basis/NBaseData.h"
#include "common/Files.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Builds a record from the span length: BarLength is len + 0.8 and DigLength is len + 1.0, so each
// span's fields differ.
NBaseRec Span(const std::string& name, float len) {
  NBaseRec r;
  r.Name = name;
  r.Length = len;
  r.BarLength = len + 0.8f;
  r.BeamWidth = 0.4f;
  r.BeamDepth = 1.2f;
  r.LevelOffset = -0.15f;
  r.BeamVolume = 2.5f;
  r.DigLength = len + 1.0f;
  r.GroundLevel = 0.3f;
  r.Label = "X1-X2 通り";
  return r;
}

TEST(NBaseData, FieldsSitAtTheirOffsetsAndReadBack) {
  test::TempHome home;
  auto work = home.Sub("Tmp");
  WriteNBaseFile(work, {Span("FB1", 6.0f), Span("FB2", 4.5f)});
  std::string bytes = test::ReadBytes(work / "NBaseData.vrb");
  // A 4-byte count plus two 72-byte records.
  ASSERT_EQ(bytes.size(), 4u + 2 * 72);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[4], 3);  // length byte of the name
  EXPECT_EQ(bytes.substr(5, 3), "FB1");
  float f;
  // Offset 12 in the record holds BarLength, 6.0 + 0.8 = 6.8. Offset 36 holds GroundLevel.
  std::memcpy(&f, bytes.data() + 4 + 12, 4);
  EXPECT_FLOAT_EQ(f, 6.8f);
  std::memcpy(&f, bytes.data() + 4 + 36, 4);
  EXPECT_FLOAT_EQ(f, 0.3f);

  auto back = ReadNBaseFile(work);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].Name, "FB2");
  EXPECT_FLOAT_EQ(back[1].Length, 4.5f);
  EXPECT_FLOAT_EQ(back[1].BeamDepth, 1.2f);
  EXPECT_FLOAT_EQ(back[1].LevelOffset, -0.15f);
  EXPECT_FLOAT_EQ(back[1].DigLength, 5.5f);
  EXPECT_EQ(back[1].Label, "X1-X2 通り");
}

TEST(NBaseData, ShortOrOddFilesGiveTheCompleteRecordsOnly) {
  test::TempHome home;
  auto work = home.Sub("Tmp");
  EXPECT_TRUE(ReadNBaseFile(work).empty());  // no file: no continuous footings

  WriteNBaseFile(work, {Span("FB1", 6.0f), Span("FB2", 4.5f), Span("FB3", 3.0f)});
  std::string whole = test::ReadBytes(work / "NBaseData.vrb");
  struct Case {
    std::string bytes;
    size_t expect;
  } cases[] = {
      {whole.substr(0, 4 + 72 * 2 + 30), 2},  // ends inside the third record
      {whole.substr(0, 2), 0},                // not even a count
      {std::string("\xff\xff\xff\xff", 4) + whole.substr(4), 0},  // negative count
      {std::string("\x01\0\0\0", 4) + whole.substr(4), 1},        // count below the records
  };
  // The reader takes the smaller of the count and the number of whole records. A truncated third
  // record is dropped, and a negative count or a file too short for a count gives none.
  for (const auto& c : cases) {
    test::WriteBytes(work / "NBaseData.vrb", c.bytes);
    EXPECT_EQ(ReadNBaseFile(work).size(), c.expect);
  }
  // A name in another case is found as well.
  std::filesystem::rename(work / "NBaseData.vrb", work / "NBASEDATA.VRB");
  // The file left by the last case has a count of 1, hence one record.
  EXPECT_EQ(ReadNBaseFile(work).size(), 1u);
}

}  // namespace
}  // namespace vorb
