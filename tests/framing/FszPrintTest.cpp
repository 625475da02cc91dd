// Printing the framing plan: the settings file, the calibration and its
// refusals, the scale chosen for a floor, and the pages as drawn on a
// recording canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "FszFixture.h"
#include "framing/FszPrint.h"
#include "framing/draw/FszPrintPage.h"

namespace vorb {
namespace {

using test::FszFixture;

// A landscape A4 page at 600 dots per inch.
constexpr int kW = 7016, kH = 4961;

TEST(FszPrintFile, SettingsAreKeptFieldByField) {
  test::TempHome home;
  // No file: the defaults.
  FszPrintSettings d = LoadFszMesuring(home.Path());
  EXPECT_EQ(d.CalibLength, 0);
  EXPECT_EQ(d.MeasuredText, "14.310");
  EXPECT_EQ(d.LineWidth, (std::array<int32_t, 3>{3, 3, 2}));
  EXPECT_EQ(d.Letter[5], 60);
  EXPECT_FALSE(d.Print[kPrtColumns]);

  FszPrintSettings s;
  s.CalibLength = 3508;
  s.MeasuredText = "14.3100000001";  // cut to ten bytes
  s.Print[kPrtBeams] = s.Print[kPrtSlabs] = true;
  s.SlabNumbers = true;  // not kept
  s.LineWidth = {5, 4, 1};
  s.Letter = {30, 40, 50, 55, 65, 70};
  ASSERT_TRUE(SaveFszMesuring(home.Path(), s));
  const auto bytes = ReadFileBytes(home.Path() / kFszMesuringFileName);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 57u);
  EXPECT_EQ(test::I32At(*bytes, 0), 3508);
  EXPECT_EQ((*bytes)[4], 10);
  EXPECT_EQ(test::StrOf(*bytes, 4), "14.3100000");
  EXPECT_EQ((std::vector<uint8_t>(bytes->begin() + 15, bytes->begin() + 21)),
            (std::vector<uint8_t>{0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(test::I32At(*bytes, 21), 5);
  EXPECT_EQ(test::I32At(*bytes, 53), 70);
  const FszPrintSettings back = LoadFszMesuring(home.Path());
  EXPECT_EQ(back.MeasuredText, "14.3100000");
  EXPECT_TRUE(back.Print[kPrtSlabs]);
  EXPECT_FALSE(back.SlabNumbers);
  EXPECT_EQ(back.Letter, s.Letter);

  // An empty measured text reads as the default.
  s.MeasuredText = "";
  ASSERT_TRUE(SaveFszMesuring(home.Path(), s));
  EXPECT_EQ(LoadFszMesuring(home.Path()).MeasuredText, "14.310");
}

TEST(FszPrintScale, AMeasureThatIsNoPositiveNumberIsRefused) {
  test::ScriptedUserIO io;
  for (const char* text : {"0", "0.000", "-3", "abc", "", "nan", "inf", "1e999"}) {
    io.Clear();
    FszPrintSettings s;
    s.CalibLength = 3000;
    s.MeasuredText = text;
    double dots = 0;
    EXPECT_FALSE(FszDotsPerMm(s, dots)) << text;
    EXPECT_EQ(io.LastText(), kMsgFszBadMeasure) << text;
    PrintJob job;
    EXPECT_FALSE(FszScaleCheckJob(s, job)) << text;
    EXPECT_FALSE(job.draw) << text;
  }
  // Before the first test page there is no calibration either.
  FszPrintSettings s;
  double dots = 0;
  EXPECT_FALSE(FszDotsPerMm(s, dots));
  s.CalibLength = 3000;
  s.MeasuredText = "15";
  ASSERT_TRUE(FszDotsPerMm(s, dots));
  EXPECT_DOUBLE_EQ(dots, 0.2);
}

TEST(FszPrintScale, TheFirstHundredsAtWhichTheFloorFits) {
  EXPECT_EQ(FszPageUnits(100, true, kW, kH, true), 103);
  EXPECT_EQ(FszPageUnits(250, false, kW, kH, true), 262);
  EXPECT_EQ(FszPageUnits(100, true, 4720, 6774, false), 100);
  struct Case {
    float width, height;
    int32_t denominator;
  };
  // 0.25 dots per millimetre at 1/100: the page takes 27.6 m across and
  // 18.8 m down at 1/100.
  const std::vector<Case> cases{{10, 5, 100}, {27, 5, 100}, {28, 5, 200}, {10, 40, 300}, {2000, 5, 5000}};
  for (const Case& c : cases) {
    FszPlanExtent e;
    e.MinX = -1;
    e.MaxX = c.width - 1;
    e.MaxY = c.height;
    const FszPrintScale s = FszChoosePrintScale(0.25, e, kW, kH, true);
    EXPECT_EQ(s.Denominator, c.denominator) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(s.DotsPerMm, 0.25 / (c.denominator / 100));
  }
}

TEST(FszPrintScale, TheDrawingKindNamesThePrintedKinds) {
  FszPrintSettings s;
  EXPECT_EQ(FszPrintKindText("1F", s), "1F伏図");
  s.Print[kPrtColumns] = s.Print[kPrtBeams] = true;
  EXPECT_EQ(FszPrintKindText("1F", s), "1F、基礎/柱、梁伏図");
  s.Print[kPrtBeams] = false;
  s.BeamNumbers = true;
  s.SlabNumbers = true;
  EXPECT_EQ(FszPrintKindText("基礎", s), "基礎、基礎/柱、スラブ伏図");
}

struct FszPrintPage : FszFixture {};

TEST_F(FszPrintPage, TheScalePagesCalibrateAndCheckTenMetres) {
  Make({4}, {4});
  FszPrintSettings s;
  RecordingCanvas set(kW, kH, 600);
  DrawFszScaleSetPage(set, s);
  EXPECT_EQ(s.CalibLength, 2 * ((kW / 2) / 2));
  EXPECT_TRUE(set.FindText("1.　線分A-Bの長さを正確に1/100の縮尺でメートル（ｍ）単位で計測します"));
  EXPECT_TRUE(set.FindText("2.　計測数値（ｍ）欄に値を入力します。"));
  // Measured as 17.54 m at 1/100: 10 m at 1/100 is 10000 × dots per mm.
  s.MeasuredText = "17.54";
  PrintJob job;
  ASSERT_TRUE(FszScaleCheckJob(s, job));
  RecordingCanvas check(kW, kH, 600);
  job.draw(check);
  EXPECT_EQ(check.Pages(), 1);
  const double dots = s.CalibLength / 17540.0;
  bool found = false;
  for (const auto& it : check.Items())
    if (it.kind == RecordingCanvas::Kind::Line && it.points[0].y() == it.points[1].y() &&
        std::abs(it.points[1].x() - it.points[0].x() - static_cast<int>(std::lround(dots * 10000))) <= 1)
      found = true;
  EXPECT_TRUE(found);
  EXPECT_TRUE(check.FindText("1/100"));
}

TEST_F(FszPrintPage, ThePlanCarriesItsTitleGridMembersAndLabelsAtItsScale) {
  Make({6, 4}, {5});
  ed.Floor.Column[0].Name = "C1";
  ed.Floor.GBW[0][0].Name = "G1";
  ed.Floor.GBW[0][1].WallName = "W1";
  AddColumn(2, "C1", 0.6f, 0.6f);
  AddGirder(2, "G1", 0.4f, 0.7f);
  AddWall("W1", 0.15f);
  FixAllRec o;
  o.FixName = "WD1";
  o.FixNum = 2;
  o.FixA2 = 8;
  o.FixB2 = 0;
  ed.Floor.FixAllList.push_back(o);
  FszSlabRec r = NewFszRegion();
  r.Name = "S1";
  r.LabelX = 3;
  r.LabelY = 2.5f;
  ed.Floor.Slab.push_back(r);
  FszPrintSettings s;
  s.CalibLength = 3508;
  s.MeasuredText = "14.031";  // 0.25 dots per millimetre at 1/100
  s.Print.fill(true);
  PrintJob job;
  ASSERT_TRUE(FszPlanJob(ed, s, "テスト物件", job));
  RecordingCanvas c(kW, kH, 600);
  job.draw(c);
  EXPECT_EQ(c.Pages(), 1);
  for (const char* t : {"工事番号", "工事名称", "テスト物件", "図面種類", "1F、基礎/柱、梁、壁、壁開口、耐圧版、スラブ伏図",
                        "1/100", "6000", "4000", "5000", "X1", "Y2", "C1", "G1", "W1", "WD1x2", "S1"})
    EXPECT_TRUE(c.FindText(QString::fromUtf8(t))) << t;
  // The grid lines of X1 and X2 stand 6 m apart at 1/100: 1500 dots.
  std::vector<int> xs;
  for (const auto& it : c.Items())
    if (it.kind == RecordingCanvas::Kind::Line && it.points[0].x() == it.points[1].x() && it.penWidth == 1)
      xs.push_back(it.points[0].x());
  ASSERT_GE(xs.size(), 3u);
  EXPECT_NEAR(xs[1] - xs[0], 6000 * 3508 / 14031.0, 1);
  // The editor's view and steps are back as they were.
  EXPECT_FALSE(ed.PrintingPlan);
  EXPECT_EQ(ed.InpGroup, kGroupNode);

  // Numbers in place of names: girders from 0, slabs from 1 padded.
  s.Print.fill(false);
  s.BeamNumbers = s.SlabNumbers = true;
  ASSERT_TRUE(FszPlanJob(ed, s, "テスト物件", job));
  RecordingCanvas n(kW, kH, 600);
  job.draw(n);
  EXPECT_TRUE(n.FindText("0"));
  EXPECT_TRUE(n.FindText(" 1"));
  EXPECT_FALSE(n.FindText("G1"));

  // Slab names and numbers together are refused without a document.
  s.Print[kPrtSlabs] = true;
  PrintJob none;
  EXPECT_FALSE(FszPlanJob(ed, s, "テスト物件", none));
  EXPECT_EQ(io.LastText(), kMsgFszSlabNameAndNumber);
  EXPECT_FALSE(none.draw);
}

// Before the first test page the plan and the check page print at once:
// the test line the page itself would carry stands for the calibration.
TEST_F(FszPrintPage, BeforeTheFirstTestPageThePagesOwnLineCalibrates) {
  Make({6, 4}, {5});
  io.Clear();
  FszPrintSettings s;  // as on first use: no test line, "14.310"
  ASSERT_EQ(s.CalibLength, 0);
  double dots = 0;
  ASSERT_TRUE(FszDotsPerMmOnPage(s, kW, dots));
  EXPECT_DOUBLE_EQ(dots, FszTestLineDots(kW) / 14310.0);
  s.CalibLength = 3000;
  ASSERT_TRUE(FszDotsPerMmOnPage(s, kW, dots));
  EXPECT_DOUBLE_EQ(dots, 3000 / 14310.0) << "a stored test line holds";
  s.CalibLength = 0;

  PrintJob plan;
  ASSERT_TRUE(FszPlanJob(ed, s, "", plan));
  RecordingCanvas c(kW, kH, 600);
  plan.draw(c);
  EXPECT_EQ(c.Pages(), 1);
  EXPECT_TRUE(c.FindText("1/100"));
  std::vector<int> xs;
  for (const auto& it : c.Items())
    if (it.kind == RecordingCanvas::Kind::Line && it.points[0].x() == it.points[1].x() && it.penWidth == 1)
      xs.push_back(it.points[0].x());
  ASSERT_GE(xs.size(), 2u);
  EXPECT_NEAR(xs[1] - xs[0], 6000 * FszTestLineDots(kW) / 14310.0, 1);

  PrintJob check;
  ASSERT_TRUE(FszScaleCheckJob(s, check));
  RecordingCanvas k(kW, kH, 600);
  check.draw(k);
  EXPECT_EQ(k.Pages(), 1);
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(FszPrintPage, AGirderLabelIsPlacedByItsNameWithItsFootingRunningOn) {
  Make({6}, {5});
  ed.Floor.GBW[0][0].Name = "FG1";
  AddGirder(1, "FG1", 0.4f, 0.7f, "FB1");  // F girders are listed on the foundation floor
  FszPrintSettings s;
  s.CalibLength = 3508;
  s.MeasuredText = "14.031";
  s.Print[kPrtBeams] = true;
  // The left end of the girder's label on the sheet.
  auto labelLeft = [&](const char* text) {
    PrintJob job;
    EXPECT_TRUE(FszPlanJob(ed, s, "", job));
    RecordingCanvas c(kW, kH, 600);
    job.draw(c);
    for (const auto& it : c.Items())
      if (it.kind == RecordingCanvas::Kind::Text && it.text == QString::fromUtf8(text)) return it.points[0].x();
    ADD_FAILURE() << text << " not printed";
    return 0;
  };
  const int withFooting = labelLeft("FG1(FB1)");
  ed.Lists.Lst.Nuno[1][0].Name = kNunoNone;
  EXPECT_EQ(withFooting, labelLeft("FG1"));
}

TEST_F(FszPrintPage, AGirderLabelTurnsWithItsGirder) {
  Make({6}, {5});
  // Two girders at right angles from the first node.
  Member(0, 1).Name = "FG1";
  Member(0, 2).Name = "FG2";
  AddGirder(1, "FG1", 0.4f, 0.7f);
  AddGirder(1, "FG2", 0.4f, 0.7f);
  FszPrintSettings s;
  s.CalibLength = 3508;
  s.MeasuredText = "14.031";
  s.Print[kPrtBeams] = true;
  PrintJob job;
  ASSERT_TRUE(FszPlanJob(ed, s, "", job));
  RecordingCanvas c(kW, kH, 600);
  job.draw(c);
  std::vector<int> turns;
  for (const auto& it : c.Items())
    if (it.kind == RecordingCanvas::Kind::Text && it.text.startsWith("FG")) turns.push_back(it.font.escapement);
  ASSERT_EQ(turns.size(), 2u);
  std::sort(turns.begin(), turns.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
  EXPECT_EQ(turns[0] % 1800, 0);
  EXPECT_EQ(std::abs(turns[1]) % 1800, 900);
}

}  // namespace
}  // namespace vorb
