// The calculation menu's data: its opening from the files of the last run,
// the print settings, the condition check, the stirrup-joint depth and the
// span mode, read and written byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "calc/CalcMenuData.h"
#include "common/Files.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Raw native-order bytes of a float, as the menu reads and writes them.
std::string F32Bytes(float v) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return b;
}
std::string I32Bytes(int32_t v) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return b;
}

// "CalcCondition.vrb": drive, deduction, six flags, two padding bytes, pattern.
std::string Cond1Bytes(int32_t drive, int32_t minus, std::array<uint8_t, 6> flags, int32_t yobori) {
  // The six flags fill bytes 8 to 13, bytes 14 and 15 stay zero, and the pattern sits at 16.
  std::string b(20, '\0');
  test::PutI32(b, 0, drive);
  test::PutI32(b, 4, minus);
  for (size_t i = 0; i < 6; ++i) b[8 + i] = static_cast<char>(flags[i]);
  test::PutI32(b, 16, yobori);
  return b;
}
// "CalcCondition2.vrb": small-opening flag, earthwork mode, depth, reserved.
std::string Cond2Bytes(uint8_t openLack, int32_t earth, float depth) {
  std::string b(56, '\0');
  b[0] = static_cast<char>(openLack);
  test::PutI32(b, 4, earth);
  test::PutF32(b, 8, depth);
  b[40] = 0x5A;  // a reserved byte, kept
  return b;
}
std::string ZatsuBytes(const char* s1, const char* w1, int32_t st1, int32_t wt1, const char* s2, const char* w2,
                       int32_t st2, int32_t wt2) {
  std::string b(28, '\0');
  test::PutStr(b, 0, s1);
  test::PutStr(b, 3, w1);
  test::PutI32(b, 6, st1);
  test::PutI32(b, 10, wt1);
  test::PutStr(b, 14, s2);
  test::PutStr(b, 17, w2);
  test::PutI32(b, 20, st2);
  test::PutI32(b, 24, wt2);
  return b;
}

struct CalcMenuData : ::testing::Test {
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path work, share;

  void SetUp() override {
    // The run files live in the Tmp subfolder, while the shared files (StrJoint.vrb,
    // CalcCustomize.vrb) live in the home folder itself.
    work = home.Sub("Tmp");
    share = home.Path();
  }

  // Floor and misc-name lists keep an empty entry 0, and bar kinds fill RebarName 1 to 5.
  TCalcMenuData Data() const {
    TCalcMenuData d;
    d.WorkFolder = work;
    d.ShareFolder = share;
    d.ProjectName = "テスト";
    d.FloorCount = 4;
    d.FloorNames = {"", "基礎", "1F", "2F", "RF"};
    d.ZatsuPartNames = {"", "バルコニー", "庇", "パラペット"};
    const char* bars[] = {"D10", "D13", "D16", "D19", "D22"};
    for (size_t k = 0; k < 5; ++k) d.Range.RebarName[k + 1] = bars[k];
    d.RebarNames = d.Range.RebarName;
    return d;
  }
  TCalcMenuData Opened() const {
    TCalcMenuData d = Data();
    // OpenCalcMenu reads the files present in work and share and sets both the controls and the
    // recorded conditions.
    OpenCalcMenu(d);
    return d;
  }
  void Put(const fs::path& folder, const char* name, const std::string& bytes) const {
    test::WriteBytes(folder / name, bytes);
  }
  std::string Bytes(const fs::path& folder, const char* name) const { return test::ReadBytes(folder / name); }
};

TEST_F(CalcMenuData, AProjectWithoutEarlierRunOpensOnTheDefaults) {
  TCalcMenuData d = Opened();
  const CalcMenuControls& c = d.C;
  // With no earlier files, opening shows no message.
  EXPECT_TRUE(io.shown.empty());
  EXPECT_EQ(d.Caption(), "積算基準メニュー  (テスト)");
  EXPECT_EQ(c.rgShiyoDrive, 0);
  EXPECT_EQ(c.rgPanelMinus, 1);
  EXPECT_EQ(c.rgLossRate, 0);
  EXPECT_EQ(c.rgYobori, 2);
  EXPECT_EQ(c.YoboriFixedItem, "ﾊﾟﾀﾝ4(固定)=0.5");
  EXPECT_EQ(c.edSTRJoint, "1.50");
  EXPECT_EQ(c.rgGirderShukei, 0);
  EXPECT_EQ((std::array{c.rgColumn1m, c.rgGJointSpecial, c.rgGasJointPtn, c.rgOpenLack, c.rgEarth}),
            (std::array{0, 0, 0, 0, 0}));
  EXPECT_EQ(d.Cond.KgOutput, 1);
  EXPECT_EQ(d.Cond.PanelMinus, 2);
  // Floors top first with the foundation chosen; misc names in the part
  // choice and after 設定なし in the routing targets.
  EXPECT_EQ(c.FloorItems, (std::vector<std::string>{"RF", "2F", "1F", "基礎"}));
  // Item 3 of the top-first list of four is 基礎, the lowest floor.
  EXPECT_EQ(c.cbCalcFl, 3);
  EXPECT_EQ(c.SectionItems[8], "バルコニー");
  EXPECT_EQ(c.SectionItems[10], "パラペット");
  EXPECT_EQ(c.TargetItems, (std::vector<std::string>{"設定なし", "バルコニー", "庇", "パラペット"}));
  // The weld labels from the kind names, the loss-rate file made as zeros.
  EXPECT_EQ(d.GasLabels.Labels[21], "D10/D13");
  EXPECT_EQ(d.GasLabels.Labels[22], "D10/D16");
  // Opening writes a 400-byte zero loss-rate file when none exists.
  EXPECT_EQ(Bytes(work, "LossRateNew.vrb"), std::string(400, '\0'));
}

TEST_F(CalcMenuData, TheLastRunsFilesSetEveryControl) {
  Put(work, "CalcCondition.vrb", Cond1Bytes(1, 1, {0, 1, 1, 0, 1, 1}, 4));
  Put(work, "CalcCondition2.vrb", Cond2Bytes(1, 2, 1.75f));
  Put(work, "IsGBSeperate.vrb", std::string(1, '\0'));
  Put(work, "IsColumn1m.vrb", std::string(1, '\1'));
  Put(work, "IsGJointSpecial.vrb", std::string(1, '\1'));
  Put(work, "GasJointPtn.vrb", I32Bytes(3));
  Put(work, "ZatsuOption.vrb", ZatsuBytes("BA", "PA", 1, 3, "H", "", 2, 0));
  std::string yobori(11, '\0');
  test::PutStr(yobori, 0, "0.8");
  Put(work, "YoboriData.vrb", yobori);
  std::string gas(627, '\0');
  test::PutStr(gas, 11 * 20, "X/Y");
  Put(work, "GasString.vrb", gas);
  Put(share, "CalcCustomize.vrb", I32Bytes(1));
  // Print settings give way to the recorded conditions.
  Put(work, "Print.ini", "1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n5\r\n");

  TCalcMenuData d = Opened();
  const CalcMenuControls& c = d.C;
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
  // Drive, minus and pattern show as item = recorded value − 1 (1→0, 1→0, 4→3). The first five
  // flags show inverted (flag 0 → item 1, flag 1 → item 0), and the sixth, the loss rate, shows
  // directly: {0,1,1,0,1,1} → kg 1, kiso 0, stecon 0, inside 1, upper 0, loss 1.
  EXPECT_EQ((std::array{c.rgShiyoDrive, c.rgPanelMinus, c.rgKgOrM, c.rgKisoCon, c.rgSuteconPanel, c.rgOpenInside,
                        c.rgUpKata, c.rgLossRate, c.rgYobori}),
            (std::array{0, 0, 1, 0, 0, 1, 0, 1, 3}));
  EXPECT_EQ((std::array{c.rgOpenLack, c.rgEarth}), (std::array{1, 2}));
  EXPECT_EQ(c.edSTRJoint, "1.75");
  // IsGBSeperate's 0 shows as item 1 here, while the other one-byte files show their values
  // directly.
  EXPECT_EQ((std::array{c.rgGirderShukei, c.rgColumn1m, c.rgGJointSpecial, c.rgGasJointPtn}),
            (std::array{1, 1, 1, 3}));
  EXPECT_EQ(c.RoutingPrefix, (std::array<std::string, 4>{"BA", "PA", "H", ""}));
  EXPECT_EQ(c.RoutingTarget, (std::array<int, 4>{1, 3, 2, 0}));
  EXPECT_EQ(c.YoboriFixedItem, "ﾊﾟﾀﾝ4(固定)=0.8");
  // The text at byte 220 of GasString.vrb comes out as label 21, and the zero bytes at the start
  // give an empty label 1.
  EXPECT_EQ(d.GasLabels.Labels[21], "X/Y");
  EXPECT_EQ(d.GasLabels.Labels[1], "");
  EXPECT_EQ(d.Cond.CustomizeMode, 1);
  EXPECT_EQ(d.Cond.YoboriPattern, 4);
  EXPECT_EQ(d.CondCopy2.Raw[40], 0x5A);
}

TEST_F(CalcMenuData, ValuesOutsideTheirItemsLeaveTheDefaults) {
  // Drive 7, yobori 9, earth 5, gas pattern -1 and customize mode 3 are no items of their groups.
  // Per the expectations at 330 and 332, each control and condition keeps the value of an opening
  // without files.
  Put(work, "CalcCondition.vrb", Cond1Bytes(7, 0, {1, 0, 0, 0, 0, 0}, 9));
  Put(work, "CalcCondition2.vrb", Cond2Bytes(0, 5, 1.5f));
  Put(work, "GasJointPtn.vrb", I32Bytes(-1));
  Put(work, "ZatsuOption.vrb", ZatsuBytes("A", "B", 7, -2, "", "", 4, 1));
  Put(share, "CalcCustomize.vrb", I32Bytes(3));
  TCalcMenuData d = Opened();
  const CalcMenuControls& c = d.C;
  EXPECT_EQ((std::array{c.rgShiyoDrive, c.rgPanelMinus, c.rgYobori, c.rgEarth, c.rgGasJointPtn}),
            (std::array{0, 1, 2, 0, 0}));
  EXPECT_EQ((std::array{d.Cond.ShiyoDrive, d.Cond.PanelMinus, d.Cond.YoboriPattern, d.Cond.EarthMode,
                        d.Cond.GasJointPattern, d.Cond.CustomizeMode}),
            (std::array{1, 2, 3, 0, 0, 0}));
  // Targets 7, -2 and 4 fall outside the four target items and read as 0, while the fourth
  // target's 1 is kept.
  EXPECT_EQ(c.RoutingTarget, (std::array<int, 4>{0, 0, 0, 1}));
  // The comparison still sees what the file recorded.
  EXPECT_EQ(d.CondCopy.ShiyoDrive, 7);
}

TEST_F(CalcMenuData, ADamagedFileIsNamedAndLeavesItsDefault) {
  const struct {
    const char* file;
    bool inShare;
    std::string bytes;
  } cases[] = {
      {"CalcCondition.vrb", false, std::string(19, '\1')},
      {"CalcCondition2.vrb", false, std::string(11, '\1')},
      {"GasJointPtn.vrb", false, std::string(2, '\2')},
      {"ZatsuOption.vrb", false, std::string(27, '\1')},
      {"GasString.vrb", false, std::string(626, '\1')},
      {"YoboriData.vrb", false, std::string(10, '\1')},
      {"IsGBSeperate.vrb", false, std::string()},
      {"StrJoint.vrb", true, std::string(3, '\1')},
  };
  // The opening without files gives the values each damaged case must fall back to.
  const TCalcMenuData clean = Opened();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file);
    const fs::path folder = k.inShare ? share : work;
    Put(folder, k.file, k.bytes);
    io.Clear();
    TCalcMenuData d = Opened();
    // Exactly one error message, naming the damaged file's full path.
    ASSERT_EQ(io.Texts(), std::vector<std::string>{DamagedFileMessage(folder / k.file)});
    EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(d.C.rgYobori, clean.C.rgYobori);
    EXPECT_EQ(d.C.rgEarth, clean.C.rgEarth);
    EXPECT_EQ(d.C.edSTRJoint, "1.50");
    EXPECT_EQ(d.C.rgGasJointPtn, 0);
    EXPECT_EQ(d.C.rgGirderShukei, 0);
    EXPECT_EQ(d.C.RoutingTarget, clean.C.RoutingTarget);
    EXPECT_EQ(d.C.YoboriFixedItem, clean.C.YoboriFixedItem);
    EXPECT_EQ(d.GasLabels.Labels, clean.GasLabels.Labels);
    // Removing the file means each case meets only its own damaged file.
    fs::remove(folder / k.file);
  }
}

TEST_F(CalcMenuData, TheStirrupJointDepthComesFromTheRunElseTheSharedFile) {
  Put(share, "StrJoint.vrb", F32Bytes(2.0f));
  // Without CalcCondition2.vrb, the depth comes from the shared StrJoint.vrb and is shown with two
  // decimals.
  TCalcMenuData d = Opened();
  EXPECT_EQ(d.C.edSTRJoint, "2.00");
  EXPECT_EQ(d.CondCopy2.StirrupJointDepth, 2.0f);
  Put(work, "CalcCondition2.vrb", Cond2Bytes(0, 0, 1.2f));
  // Once the run file exists, its depth, 1.2, wins over the shared 2.0.
  EXPECT_EQ(Opened().C.edSTRJoint, "1.20");
}

TEST_F(CalcMenuData, PrintSettingsAreReadLineByLineAsARunWritesThem) {
  const struct {
    std::string text;
    std::array<int, 8> items;  // drive, minus, stecon, inside, upper, kg, loss, yobori
  } cases[] = {
      {"1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n2\r\n3\r\n", {1, 0, 0, 0, 0, 1, 1, 2}},
      // Filtered to their number characters; missing lines read as item 0.
      {" 1 \r\n1x\r\n", {1, 1, 0, 0, 0, 0, 0, 0}},
      // Lines that are no item of their group leave its default.
      {"2\r\n-1\r\n1.5\r\n0\r\n0\r\n0\r\n7\r\n6\r\n", {0, 1, 1, 0, 0, 0, 0, 2}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    Put(work, "Print.ini", k.text);
    TCalcMenuData d = Data();
    // The loss-rate item is fixed at 0 before reading, so a line that leaves it alone reads as 0
    // in every case.
    d.C.rgLossRate = 0;
    ReadPrintIni(d);
    const CalcMenuControls& c = d.C;
    EXPECT_EQ((std::array{c.rgShiyoDrive, c.rgPanelMinus, c.rgSuteconPanel, c.rgOpenInside, c.rgUpKata, c.rgKgOrM,
                          c.rgLossRate, c.rgYobori}),
              k.items);
  }
  // What a run writes reads back as the choices it ran with.
  TCalcMenuData d = Data();
  CalcMenuControls& c = d.C;
  c.rgShiyoDrive = 1;
  c.rgPanelMinus = 0;
  c.rgSuteconPanel = 0;
  c.rgKgOrM = 1;
  c.rgLossRate = 1;
  c.rgYobori = 5;
  // Inside and upper stay at their initial items, so they read back as 1.
  const RunSettings s = RunSettingsFromControls(d);
  Put(work, "Print.ini", PrintIniText(s.Cond, 2));
  TCalcMenuData back = Data();
  back.C.rgLossRate = 0;
  ReadPrintIni(back);
  EXPECT_EQ((std::array{back.C.rgShiyoDrive, back.C.rgPanelMinus, back.C.rgSuteconPanel, back.C.rgOpenInside,
                        back.C.rgUpKata, back.C.rgKgOrM, back.C.rgLossRate, back.C.rgYobori}),
            (std::array{1, 0, 0, 1, 1, 1, 1, 5}));
}

TEST_F(CalcMenuData, TheConditionCheckListsEveryDifferenceInOneQuestion) {
  Put(work, "CalcCondition.vrb", Cond1Bytes(1, 2, {1, 0, 0, 0, 0, 0}, 3));
  Put(work, "CalcCondition2.vrb", Cond2Bytes(0, 0, 1.5f));
  TCalcMenuData d = Opened();
  // As recorded: no question.
  EXPECT_TRUE(CheckConditions(d));
  EXPECT_TRUE(io.shown.empty());
  // 1.5 and 1.50 are the same depth.
  d.C.edSTRJoint = "1.50";
  EXPECT_TRUE(CheckConditions(d));

  d.C.rgLossRate = 1;
  d.C.rgEarth = 2;
  io.answers = {Answer::No};
  // Each differing condition adds its own line and a blank line, in a fixed order, ahead of one
  // closing question. No makes the check fail and Yes lets it pass.
  EXPECT_FALSE(CheckConditions(d));
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_TRUE(io.shown[0].question);
  EXPECT_EQ(io.shown[0].kind, MsgKind::Warning);
  EXPECT_EQ(io.LastText(),
            "ロス率が計算時と異なっています\r\r土工事の選択が計算時と異なっています\r\r"
            "計算時の指定が有効になります。\r\rこのまま、処理を実行しますか。\r\r");
  io.answers = {Answer::Yes};
  EXPECT_TRUE(CheckConditions(d));

  // An emptied depth is put back from the present one; 1.51 differs.
  d.C.rgLossRate = 0;
  d.C.rgEarth = 0;
  d.C.edSTRJoint = "";
  io.Clear();
  // An empty depth text is refilled with the current depth in two-decimal form, and it counts as
  // no difference.
  EXPECT_TRUE(CheckConditions(d));
  EXPECT_EQ(d.C.edSTRJoint, "1.50");
  d.C.edSTRJoint = "1.51";
  // The typed 1.51 enters Cond only inside CheckConditions, so ConditionDifferences sees no change
  // until the check has run, even when the check is answered No.
  EXPECT_EQ(ConditionDifferences(d), "");  // not taken until the check
  io.answers = {Answer::No};
  EXPECT_FALSE(CheckConditions(d));
  EXPECT_EQ(ConditionDifferences(d), "スターラップ継ぎ手の条件が計算時と異なっています\r\r");
  // A depth that is no number stops the check with the number message.
  io.Clear();
  d.C.edSTRJoint = "1,5";
  EXPECT_FALSE(CheckConditions(d));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"値を再入力してください!"});
  // The refused text leaves the depth taken by the previous check.
  EXPECT_EQ(d.Cond.StirrupJointDepth, 1.51f);
}

TEST_F(CalcMenuData, ClosingWritesTheDepthAndKeepsItForATextThatIsNoNumber) {
  TCalcMenuData d = Opened();
  d.C.edSTRJoint = "1.8";
  CloseCalcMenu(d);
  // Closing stores the depth as a float in the shared StrJoint.vrb.
  EXPECT_EQ(Bytes(share, "StrJoint.vrb"), F32Bytes(1.8f));
  d.C.edSTRJoint = "abc";
  CloseCalcMenu(d);
  // A text that is no number writes nothing and leaves Cond's depth as it was.
  EXPECT_EQ(Bytes(share, "StrJoint.vrb"), F32Bytes(1.8f));
  EXPECT_EQ(d.Cond.StirrupJointDepth, 1.8f);
  d.C.edSTRJoint = "";
  CloseCalcMenu(d);
  // An empty text is refilled from the kept depth, which is written again unchanged.
  EXPECT_EQ(d.C.edSTRJoint, "1.80");
  EXPECT_EQ(Bytes(share, "StrJoint.vrb"), F32Bytes(1.8f));
}

TEST_F(CalcMenuData, ClosingTheDataCheckKeepsTheDepthOfTheLastCalculation) {
  Put(share, "StrJoint.vrb", F32Bytes(2.2f));
  TCalcMenuData d = Data();
  d.DataCheckMode = true;
  OpenCalcMenu(d);
  CloseCalcMenu(d);
  // In data-check mode, closing leaves the shared depth of the last calculation untouched.
  EXPECT_EQ(Bytes(share, "StrJoint.vrb"), F32Bytes(2.2f));
}

TEST_F(CalcMenuData, TheSpanModeChangesOnlyThroughItsPanel) {
  TCalcMenuData d = Opened();
  ShowCustomizePanel(d);
  // The panel opens at width 233 and closes to width 0. Toggling twice returns the mode to 0,
  // which closing writes as an int32.
  EXPECT_EQ(d.C.CustomizeWidth, 233);
  EXPECT_EQ(d.C.CustomizeCaption, "連続梁の鉄筋用スパン=内法");
  ToggleCustomizeMode(d);
  EXPECT_EQ(d.C.CustomizeCaption, "連続梁の鉄筋用スパン=通芯");
  ToggleCustomizeMode(d);
  EndCustomize(d);
  EXPECT_EQ(d.C.CustomizeWidth, 0);
  EXPECT_EQ(Bytes(share, "CalcCustomize.vrb"), I32Bytes(0));
}

TEST_F(CalcMenuData, ARunTakesTheControlsAsTheyStand) {
  TCalcMenuData d = Opened();
  CalcMenuControls& c = d.C;
  c.rgShiyoDrive = 1;
  c.rgPanelMinus = 0;
  c.rgKgOrM = 1;
  c.rgKisoCon = 0;
  c.rgSuteconPanel = 0;
  c.rgOpenInside = 0;
  c.rgUpKata = 0;
  c.rgYobori = 5;
  c.rgLossRate = 1;
  c.rgOpenLack = 1;
  c.rgEarth = 1;
  c.rgGirderShukei = 1;
  c.rgColumn1m = 1;
  c.rgGJointSpecial = 1;
  c.rgGasJointPtn = 2;
  c.RoutingPrefix = {"ABC", "W", "", "壁X"};
  c.RoutingTarget = {1, 2, 0, 3};
  c.edSTRJoint = "2";
  c.rgCalcType = 3;
  c.cbSection = 4;
  c.cbCalcFl = 1;
  const RunSettings s = RunSettingsFromControls(d);
  const RunRequest r = RunRequestFromControls(d);
  const CalcConditions& k = s.Cond;
  // Each condition is the control item + 1 (drive 1→2, minus 0→1, yobori 5→6), while earth and gas
  // pattern pass through. The flags invert as on opening, except that loss rate and open-lack pass
  // through directly.
  EXPECT_EQ((std::array{k.ShiyoDrive, k.PanelMinus, k.YoboriPattern, k.EarthMode, k.GasJointPattern}),
            (std::array{2, 1, 6, 1, 2}));
  EXPECT_EQ((std::array<int, 7>{k.KgOutput, k.KisoConSeparate, k.SuteconFormwork, k.OpenInsideFormwork,
                                k.UpperFormwork, k.LossRateOn, k.OpenLackDeduct}),
            (std::array<int, 7>{0, 1, 1, 1, 1, 1, 1}));
  // Girder item 1 maps to GirderSeparate false.
  EXPECT_FALSE(k.GirderSeparate);
  EXPECT_TRUE(k.ColumnBarsUp1m);
  EXPECT_TRUE(k.GirderJointSpecial);
  // Prefixes are cut to two bytes: ABC becomes AB, and 壁X keeps only the two-byte 壁.
  EXPECT_EQ(k.SlabRouting.Prefix1, "AB");
  EXPECT_EQ(k.WallRouting.Prefix2, "壁");  // two bytes
  EXPECT_EQ((std::array{k.SlabRouting.Target1, k.WallRouting.Target1, k.SlabRouting.Target2, k.WallRouting.Target2}),
            (std::array{1, 2, 0, 3}));
  EXPECT_EQ(s.StirrupJointText, "2");
  EXPECT_FALSE(s.SpanPanelOpen);
  // Range and part are item + 1. Floor item 1 of the top-first list (RF, 2F, 1F, 基礎) is 2F, which
  // is entry 3 of FloorNames.
  EXPECT_EQ((std::array{r.Range, r.Part, r.Floor}), (std::array{4, 5, 3}));

  // What ran becomes the last run's conditions.
  CalcConditions ran = k;
  ran.StirrupJointDepth = 2.0f;
  // Recording copies the ran conditions into both copies and rewrites the depth text in
  // two-decimal form, so nothing differs afterwards.
  RecordRunConditions(d, ran);
  EXPECT_EQ(d.CondCopy.YoboriPattern, 6);
  EXPECT_EQ(d.CondCopy2.EarthMode, 1);
  EXPECT_EQ(d.C.edSTRJoint, "2.00");
  c.edSTRJoint = "2.00";
  EXPECT_EQ(ConditionDifferences(d), "");
}

TEST_F(CalcMenuData, ClicksOnTheSpecificationAndLossRateChoices) {
  TCalcMenuData d = Opened();
  d.ShiyoDataFlag = false;
  // With no specification data, the click is turned back to item 0 with an error, and
  // Cond.ShiyoDrive keeps 1.
  EXPECT_EQ(ShiyoDriveClicked(d, 1), 0);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"物件データディスクに仕様データが入っていません！"});
  EXPECT_EQ(d.Cond.ShiyoDrive, 1);
  d.ShiyoDataFlag = true;
  io.Clear();
  EXPECT_EQ(ShiyoDriveClicked(d, 1), 1);
  EXPECT_TRUE(io.shown.empty());
  LossRateClicked(d, 1);
  EXPECT_EQ(d.Cond.LossRateOn, 1);
  LossRateClicked(d, 0);
  EXPECT_EQ(d.Cond.LossRateOn, 0);
}

TEST_F(CalcMenuData, HelpTextsKeepTheirLengthHeadingsAndClosingLine) {
  const struct {
    int which;
    size_t lines;
    std::vector<std::string> headings;
  } cases[] = {
      {0, 112, {"【仕様の選択】", "【接続部型枠控除】", "【捨コンの型枠】", "【壁開口抱き部型枠】", "【スラブ,梁の上面型枠】",
                "【鉄筋出力単位】", "【ロス率】", "【余掘】", "【１階壁のコンクリを１ＳＬで別集計しますか】",
                "【梁スターラップの継手】", "【柱主筋に関して】", "【異径圧接に関して】",
                "【壁開口部のコンクリ、型枠、鉄筋の控除】", "【土工事の計算を行いますか】", "【雑部集計のオプション】"}},
      {1, 22, {"通常の計算方法は．．．", "一部のみ計算したいとき．．．"}},
      {2, 13, {"【結果印刷パタン１】", "【結果印刷パタン２(A4横置き)】"}},
  };
  for (const auto& k : cases) {
    // Each search starts at the previous heading's position, so the headings must appear in the
    // listed order.
    const std::vector<std::string>& text = HelpText(k.which);
    EXPECT_EQ(text.size(), k.lines) << k.which;
    EXPECT_EQ(text.back(), kHelpClosingLine);
    size_t at = 0;
    for (const std::string& h : k.headings) {
      auto it = std::find(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), h);
      ASSERT_NE(it, text.end()) << h;
      at = static_cast<size_t>(it - text.begin());
    }
  }
}

}  // namespace
}  // namespace vorb
