#include <gtest/gtest.h>

#include "common/Files.h"
#include "framing/MashiconRec.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// A thickening image built byte by byte at the record's offsets: every
// named field a value of its own (the n-th number field holds n, or n / 4
// for a Single), the spare and padding bytes 0xA5.
std::string Image() {
  std::string b(MashiconRec::kSize, '\xA5');
  int32_t n = 1;
  auto i32 = [&](size_t at) { test::PutI32(b, at, n++); };
  auto f32 = [&](size_t at) { test::PutF32(b, at, 0.25f * static_cast<float>(n++)); };
  for (size_t at : {0u, 4u, 8u, 12u}) i32(at);
  test::PutStr(b, 16, "\x97\xC0G12");  // "梁G12" in cp932, 5 bytes of 12; the rest keeps 0xA5
  for (size_t at : {32u, 36u, 40u}) i32(at);
  for (size_t at : {44u, 48u}) f32(at);
  i32(52);
  for (size_t at : {56u, 60u}) f32(at);
  test::PutStr(b, 64, "2.250");
  for (size_t at = 88; at < 104; at += 4) f32(at);
  for (size_t at = 104; at < 112; at += 4) i32(at);
  for (size_t at = 112; at < 480; at += 4) f32(at);  // outline x and y
  for (size_t at = 488; at < 680; at += 4) f32(at);  // arc centre, edge radii, span in section
  for (size_t at = 872; at < 892; at += 4) at < 884 ? i32(at) : f32(at);
  for (size_t at = 892; at < 900; at += 4) i32(at);
  for (size_t at = 900; at < 1268; at += 4) f32(at);  // sketch x and y
  for (size_t at : {1280u, 1284u}) f32(at);
  for (size_t at : {1288u, 1292u}) i32(at);
  f32(1296);
  for (size_t at : {1300u, 1304u}) i32(at);
  b[1308] = 1, b[1309] = 0, b[1310] = 1;
  for (size_t slot : {1312u, 1340u, 1368u}) {
    for (size_t at : {0u, 4u, 8u, 12u, 20u, 24u}) i32(slot + at);
    b[slot + 16] = 1;
  }
  test::PutStr(b, 1396, "L+0.6");
  test::PutStr(b, 1497, "2*(w+h)");
  test::PutStr(b, 1598, "L");
  b[1699] = 1, b[1700] = 0, b[1701] = 1;
  return b;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(MashiconRec, EveryFieldIsReadAtItsOffsetAndWrittenBackByteForByte) {
  const std::string image = Image();
  MashiconRec r = DecodeRecord<MashiconRec>(Bytes(image));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.ObjectKind, 4);
  EXPECT_EQ(r.GirderName, "梁G12");
  EXPECT_EQ(r.LineKey, 5);
  EXPECT_EQ(r.RunOffset, 6);
  EXPECT_EQ(r.RunLength, 7);
  EXPECT_EQ(r.BottomHeight, 2.0f);
  EXPECT_EQ(r.TopHeight, 2.25f);
  EXPECT_EQ(r.Colour, 10);
  EXPECT_EQ(r.SpanLength, 3.0f);
  EXPECT_EQ(r.LengthText, "2.250");
  EXPECT_EQ(r.AxisSegment[3], 4.0f);
  EXPECT_EQ(r.OutlineCount[1], 18);
  EXPECT_EQ(r.OutlineY[1][22], 0.25f * 110);
  EXPECT_EQ(r.SpanEndX, 0.25f * 158);
  EXPECT_EQ(r.Face[1], 161);
  EXPECT_EQ(r.SketchY[1][22], 0.25f * 257);
  EXPECT_EQ(r.LevelInput, 0.25f * 258);
  EXPECT_EQ(r.SideCode, 261);
  EXPECT_EQ(r.PositionCode, 0.25f * 262);
  EXPECT_EQ(r.FormworkKind, 264);
  EXPECT_EQ(r.CalcConcrete, 1);
  EXPECT_EQ(r.CalcFormwork, 0);
  EXPECT_EQ(r.KataSlot.Kind1, 265);
  EXPECT_EQ(r.HaraSlot.Times, 282);
  EXPECT_EQ(r.HoopSlot.IsPitch, 1);
  EXPECT_EQ(r.HoopFormula, "2*(w+h)");
  EXPECT_EQ(r.HaraStandard, 1);
  EXPECT_EQ(EncodeRecord(r), Bytes(image));

  // A changed field goes to its own bytes only.
  r.ObjectIndex = 7;
  r.SideInput = 100;
  std::string want = image;
  test::PutI32(want, 8, 7);
  test::PutF32(want, 1284, 100);
  EXPECT_EQ(EncodeRecord(r), Bytes(want));
}

TEST(MashiconRec, AFileIsReadAsFarAsItsRecordsAreWhole) {
  test::TempHome home;
  const auto file = home.Path() / MashiconFileName(3);
  EXPECT_EQ(file.filename(), "ComplexFiniMashiconG3.vrb");
  std::string problem = "x";
  EXPECT_TRUE(ReadMashiconFile(file, problem).empty());  // no file
  EXPECT_EQ(problem, "");

  std::string b(4, '\0');
  test::PutI32(b, 0, 2);
  b += Image() + Image().substr(0, 1000);
  WriteFileAtomic(file, Bytes(b));
  const auto recs = ReadMashiconFile(file, problem);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].LineKey, 5);
  EXPECT_EQ(problem, "ファイル「ComplexFiniMashiconG3.vrb」の梁打ち増しは2個のはずですが、1個しかありません。"
                     "足りない分は計算しません。\r\r" +
                         PathText(file));
}

}  // namespace
}  // namespace vorb
