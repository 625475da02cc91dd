#include <gtest/gtest.h>

#include <fstream>

#include "calc/WallFixture.h"
#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcInputs.h"
#include "fittings/TategFiles.h"

namespace vorb {
namespace {

// A bulk fittings row: fitting, wall, place character, places, the
// vertical reinforcement (kind A, kind B, count A, count B), the vertical
// length code and the concrete, formwork and bar flags.
std::array<uint8_t, 76> Row(const std::string& fitting, const std::string& wall, const std::string& place,
                            int32_t places, std::array<int32_t, 4> vertical = {}, bool bars = true) {
  std::array<uint8_t, 76> raw{};
  RecordWriter out{std::span<uint8_t>(raw)};
  out.Str(0, 6, fitting);
  out.Str(7, 6, wall);
  out.Str(14, 1, place);
  out.I32(16, places);
  for (size_t k = 0; k < 4; ++k) out.I32(20 + 4 * k, vertical[k]);
  out.Str(68, 1, "1");
  out.U8(70, 1);
  out.U8(71, 1);
  out.U8(72, bars ? 1 : 0);
  return raw;
}

void WriteRows(const WallFloor& f, const std::vector<std::array<uint8_t, 76>>& rows) {
  std::ofstream out(f.run->Work / "EasyTategu2.vrb", std::ios::binary);
  const int32_t n = static_cast<int32_t>(rows.size());
  out.write(reinterpret_cast<const char*>(&n), 4);
  for (const auto& r : rows) out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
}

TEST(WallBulk, RowsTakeTheirOpeningOutOfTheWallOnAFloorWithoutPlanWalls) {
  WallFloor f;
  f.Plan(2).Lines.clear();
  f.Fitting("AW1", "1", {"1.8", "1.2", "", "", ""});
  f.Fitting("SQ", "5", {"1.5", "1.5", "", "", ""});
  f.Bars(0) = WallFloor::Group(2, 0, 200, 0, true, 1);
  f.Bars(2) = WallFloor::Group(2, 0, 200, 0, true, 1);
  WriteRows(f, {Row("AW1", "W1", "5", 2, {2, 0, 2, 0}), Row("SQ", "W1", "A", 1), Row("NONE", "W1", "5", 1)});
  f.Calc();
  ASSERT_EQ(f.Blocks().size(), 3u);

  const MemberBlock& b = f.Block(0);
  EXPECT_EQ(b.Name, "W1");
  EXPECT_EQ(b.Memo, "建具一括入力　　No1   AW1");
  EXPECT_EQ(b.Conc.Formula, "0.00-0.32");  // 2.16 × 0.15
  EXPECT_EQ(b.Conc.Qty, "-0.64");
  EXPECT_EQ(b.Form.Formula, "0.00-4.32+0.00");
  EXPECT_EQ(b.Form.Qty, "-8.64");
  // Bars cut over the 1.80 × 1.20 opening at 200 mm, less those at its
  // edges, and its vertical reinforcement.
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& l : f.BarLines(0)) lines.emplace_back(l.Name, l.Formula);
  const std::vector<std::pair<std::string, std::string>> want{
      {"縦筋", "-1.20*8"}, {"横筋", "-1.80*5"}, {"AW1/縦補強", "1.20+0.00*2+0.00*0"}};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(f.BarLines(0)[2].Product, "=1.20*2*2");

  // A shape other than a rectangle: a square of its area, 1.50 × 1.50.
  EXPECT_EQ(f.BarLines(1).at(0).Formula, "-1.50*7");
  // No such fitting: nothing to cut.
  EXPECT_TRUE(f.BarLines(2).empty());

  const ResultRec& r = f.run->W.Lists.ResultRecs.at(0);
  EXPECT_EQ(r.Name, "W1");
  EXPECT_EQ(r.MemberCount, 0);  // the places are the wall's
  EXPECT_EQ(ReadFileBytes(f.run->Work / "WallSlitLength2.vrb")->size(), 4u);
}

// Rows whose places or counts no entry can have made are left out and the
// file named; the wall's other rows are taken as they are.
TEST(WallBulk, RowsBeyondTheirRangeAreLeftOutAndNamed) {
  WallFloor f;
  f.Plan(2).Lines.clear();
  f.Fitting("AW1", "1", {"1.8", "1.2", "", "", ""});
  WriteRows(f, {Row("AW1", "W1", "2", 2, {2, 0, 1 << 30, 0}), Row("AW1", "W1", "5", 1, {2, 0, 2, 0}),
                Row("AW1", "W1", "5", -1), Row("AW1", "W1", "5", 1 << 30)});
  f.Calc();
  ASSERT_EQ(f.Blocks().size(), 1u);
  EXPECT_EQ(f.Block(0).Memo, "建具一括入力　　No2   AW1");
  EXPECT_EQ(f.io.LastText(),
            "ファイル「EasyTategu2.vrb」が壊れています。\r\rNo1, No3, No4は箇所数か本数が範囲を超えているため計算しません。");
}

// A register kept only in "TategFN1.vrb" by 建具開口: its long names reach
// the rows cut to their 6 bytes, and the calculation finds them by that.
TEST(WallBulk, RowsFindTheFittingsOfTheRegisterByTheirCutNames) {
  WallFloor f;
  f.Plan(2).Lines.clear();
  std::vector<TategFN1Rec> reg(2);
  reg[0].Name = "DOOR-LONG1";
  reg[1].Name = "W窓ＡＢ";  // 7 bytes: cut before the half of Ｂ
  for (auto& r : reg) {
    r.Shape = "01";
    r.Size = {"1.8", "1.2", "", "", ""};
  }
  WriteRegisterFile(f.run->Work, reg);
  f.run->Tateg = LoadCalcFittings(f.run->Work);
  WriteRows(f, {Row("DOOR-LONG1", "W1", "5", 2), Row("W窓ＡＢ", "W1", "5", 1)});
  f.Calc();
  ASSERT_EQ(f.Blocks().size(), 2u);
  EXPECT_EQ(f.Block(0).Memo, "建具一括入力　　No1   DOOR-L");
  EXPECT_EQ(f.Block(0).Conc.Qty, "-0.64");  // 2 × 1.80 × 1.20 × 0.15
  EXPECT_EQ(f.Block(1).Memo, "建具一括入力　　No2   W窓Ａ");
  EXPECT_EQ(f.Block(1).Conc.Qty, "-0.32");
}

TEST(WallBulk, ARowAddsToThePlanWallOfItsName) {
  WallFloor f;
  WriteRows(f, {Row("1*2", "W1", "5", 1, {}, false)});
  f.Calc();
  ASSERT_EQ(f.Blocks().size(), 2u);
  const ResultRec& r = f.run->W.Lists.ResultRecs.at(0);
  EXPECT_EQ(r.MemberCount, 1);
  EXPECT_EQ(r.Concrete[0], "1.80");  // 2.10 less 1 × 2 × 0.15
}

}  // namespace
}  // namespace vorb
