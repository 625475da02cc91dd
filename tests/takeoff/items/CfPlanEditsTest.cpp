// The window's edits beside its plan tools: Escape walking the plan input
// back in its order of precedence, heights typed for picked core lines,
// and one wall height of the open room carried to the outer wall facing it.
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "support/ScriptedUserIO.h"
#include "takeoff/items/CfPlanEdits.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

CfCoreLineRec Core(float x1, float y1, float x2, float y2, const std::string& name = "") {
  CfCoreLineRec c;
  c.Set(x1, y1, x2, y2);
  c.SetName(name);
  return c;
}

// The f32 at 104 is the wall height, and the f32 at 60 is the waist height checked later.
CfLineRec Wall(float x1, float y1, float x2, float y2) {
  CfLineRec l;
  l.SetEnds(x1, y1, x2, y2);
  l.SetF32(104, 2.4f);
  return l;
}

struct PlanEdits : ::testing::Test {
  ScriptedUserIO io;
  CfEditor e;
  CfGeoWork w;
};

// One press works through this order. With grid input, it drops the last grid line and closes the
// panel if shown. With walls, it closes a shown panel, or else cancels a reference line (value ≥
// 0), or else drops the last core line. With neither mode nothing happens, and even reference 3
// stays.
TEST_F(PlanEdits, EscapeStepsBackInItsOrderOfPrecedence) {
  const StepBackModes wall{false, true}, gridAndWall{true, true}, gridOnly{true, false}, neither{false, false};
  struct Case {
    const char* what;
    StepBackModes modes;
    int panel;
    int32_t reference;
    size_t grids, cores;  // left afterwards
    StepBackDone done;
  };
  const Case cases[] = {
      {"grid line and unnamed core line in one press", gridAndWall, 0, -1, 1, 1, {true, false, false, true}},
      {"the panel only closes", wall, 1, -1, 2, 2, {false, true, false, false}},
      {"grid line, then the panel", gridAndWall, 1, -1, 1, 2, {true, true, false, false}},
      {"the reference at line 0 is cancelled", wall, 0, 0, 2, 2, {false, false, true, false}},
      {"grid input alone", gridOnly, 0, -1, 1, 2, {true, false, false, false}},
      {"not drawing walls", neither, 0, 3, 2, 2, {}},
  };
  for (const Case& c : cases) {
    e.CfCurGridLines = {Core(0, 0, 0, 5), Core(3, 0, 3, 5)};
    e.CfCurCoreLines = {Core(0, 0, 4, 0), Core(4, 0, 4, 3)};
    e.CoordPanelShown = c.panel;
    e.MeasureRefLine = c.reference;
    e.MeasureRefPoints = {1, 2, 3, 4};
    e.HoverIndex = 1;
    const StepBackDone done = StepBackPlanInput(e, w, c.modes);
    EXPECT_EQ(e.CfCurGridLines.size(), c.grids) << c.what;
    EXPECT_EQ(e.CfCurCoreLines.size(), c.cores) << c.what;
    EXPECT_EQ(done.GridLineDropped, c.done.GridLineDropped) << c.what;
    EXPECT_EQ(done.PanelClosed, c.done.PanelClosed) << c.what;
    EXPECT_EQ(done.ReferenceCancelled, c.done.ReferenceCancelled) << c.what;
    EXPECT_EQ(done.CoreLineDropped, c.done.CoreLineDropped) << c.what;
    // Every case leaves the panel closed.
    EXPECT_EQ(e.CoordPanelShown, 0) << c.what;
    if (done.ReferenceCancelled) {
      EXPECT_EQ(e.MeasureRefLine, -1);
      EXPECT_EQ(e.HoverIndex, 9999);
      EXPECT_EQ(e.MeasureRefPoints, (std::array<float, 4>{0, 0, 0, 0}));
    }
    // None of these presses shows a message.
    EXPECT_TRUE(io.Texts().empty()) << c.what;
  }
}

TEST_F(PlanEdits, EscapeStopsAtANamedLineAndAtTheStart) {
  // A name fills at most 32 bytes, which the sentence shows whole.
  const std::string longName = "RC壁/200/外周ﾌﾚｰﾑ北側ABCDEFGHIJK";
  // The last core line is named "W1", so it blocks removal. Both presses keep both lines and
  // repeat the notice.
  e.CfCurCoreLines = {Core(0, 0, 4, 0), Core(4, 0, 4, 3, "W1")};
  for (int press = 0; press < 2; ++press) StepBackPlanInput(e, w, {false, true});
  ASSERT_EQ(e.CfCurCoreLines.size(), 2u);
  const std::string tail = "】と命名されています。\r\n芯線組の[線種]機能を使い線分名称をNo Nameにしてから戻り削除が可能です。";
  EXPECT_EQ(io.Texts(), (Strings{"戻り削除しようとする線分は【W1" + tail, "戻り削除しようとする線分は【W1" + tail}));
  io.Clear();
  e.CfCurCoreLines.back().SetName(longName);
  // A 32-byte CP932 name still appears in full inside the notice.
  ASSERT_EQ(Cp932Length(e.CfCurCoreLines.back().Name()), 32u);
  StepBackPlanInput(e, w, {false, true});
  EXPECT_EQ(io.LastText(), "戻り削除しようとする線分は【" + longName + tail);
  // Cleared name: the walk goes on to the start.
  io.Clear();
  e.CfCurCoreLines.back().SetName("");
  // Two presses remove both unnamed lines, and the third finds nothing and shows
  // kNothingToStepBack.
  for (int press = 0; press < 3; ++press) StepBackPlanInput(e, w, {false, true});
  EXPECT_TRUE(e.CfCurCoreLines.empty());
  EXPECT_EQ(io.Texts(), Strings{kNothingToStepBack});
  // Grid input alone says nothing on an empty list.
  io.Clear();
  StepBackPlanInput(e, w, {true, false});
  EXPECT_TRUE(io.Texts().empty());
}

// The text is read in metres and rounded to millimetres, so "2.4996" becomes 2500. Yes applies the
// value to the picked line and clears its pick, while No keeps both. Empty text shows the box's
// prompt instead of asking.
TEST_F(PlanEdits, HeightsGoToThePickedCoreLinesAfterTheQuestion) {
  struct Case {
    const char* text;
    CoreHeightBox box;
    Answer answer;
    Strings shown;
    int32_t mm;  // on the picked line; 0 unchanged
  };
  const Case cases[] = {
      {"2.5", CoreHeightBox::Height, Answer::Yes, {"指定芯線の高さを【2.500m】に変更します。\r\nよろしいですか？"}, 2500},
      {"2.4996", CoreHeightBox::Height, Answer::Yes, {"指定芯線の高さを【2.500m】に変更します。\r\nよろしいですか？"}, 2500},
      {"2.5", CoreHeightBox::Height, Answer::No, {"指定芯線の高さを【2.500m】に変更します。\r\nよろしいですか？"}, 0},
      {"0.9", CoreHeightBox::LowerWaist, Answer::Yes,
       {"指定芯線２段壁の下壁腰高さを【0.900m】に設定します。\r\nよろしいですか？"}, 900},
      {"", CoreHeightBox::Height, Answer::Yes, {"芯線壁・柱高さを入力します。単位はmです。"}, 0},
      {"", CoreHeightBox::LowerWaist, Answer::Yes, {"２段壁の下壁腰高さを入力します。単位はmです。"}, 0},
      {"2,5", CoreHeightBox::Height, Answer::Yes, {NotRealMessage("2,5")}, 0},
  };
  for (const Case& c : cases) {
    io.Clear();
    io.answers = {c.answer};
    std::vector<CfCoreLineRec> lines = {Core(0, 0, 4, 0), Core(4, 0, 4, 3)};
    lines[1].SetPick(1);
    lines[0].SetHeightMm(2800);
    lines[1].SetHeightMm(2800);
    SetPickedCoreLineHeight(lines, c.text, c.box);
    EXPECT_EQ(io.Texts(), c.shown) << c.text;
    EXPECT_EQ(lines[0].HeightMm(), 2800) << "not picked";
    EXPECT_EQ(lines[0].Pick(), 0);
    const bool changed = c.mm != 0;
    EXPECT_EQ(lines[1].Pick(), changed ? 0 : 1) << c.text;
    if (c.box == CoreHeightBox::Height) {
      EXPECT_EQ(lines[1].HeightMm(), changed ? c.mm : 2800) << c.text;
      if (changed) {
        EXPECT_FLOAT_EQ(lines[1].StartHeight(), c.mm / 1000.0f);
        EXPECT_FLOAT_EQ(lines[1].EndHeight(), c.mm / 1000.0f);
      }
    } else {
      // The lower-waist box stores millimetres in the i32 at 76 and leaves the height at 2800.
      EXPECT_EQ(lines[1].I32(76), c.mm) << c.text;
      EXPECT_EQ(lines[1].HeightMm(), 2800);
    }
  }
  // No picked line: the question is still asked and Yes changes nothing.
  io.Clear();
  io.answers = {Answer::Yes};
  std::vector<CfCoreLineRec> none = {Core(0, 0, 4, 0)};
  EXPECT_TRUE(SetPickedCoreLineHeight(none, "3", CoreHeightBox::Height));
  EXPECT_EQ(none[0].HeightMm(), 0);
  EXPECT_EQ(io.Texts().size(), 1u);
}

TEST_F(PlanEdits, AWallHeightReachesTheOuterWallFacingIt) {
  // A 4 × 3 room with its outer lines 0.1 outside; a stray outer line far
  // off on the other side.
  auto& walls = e.Room.lines[CfRoomRecords::kLines];
  auto& outer = e.Room.lines[CfRoomRecords::kOutLines];
  walls = {Wall(0, 0, 4, 0), Wall(4, 0, 4, 3), Wall(4, 3, 0, 3), Wall(0, 3, 0, 0)};
  outer = {Wall(-0.1f, -0.1f, 4.1f, -0.1f), Wall(4.1f, -0.1f, 4.1f, 3.1f), Wall(4.1f, 3.1f, -0.1f, 3.1f),
           Wall(-0.1f, 3.1f, -0.1f, -0.1f), Wall(0, -9500, 4, -9500)};
  for (size_t i = 0; i < walls.size(); ++i) EXPECT_EQ(FindFacingWall(e, i), static_cast<int>(i)) << i;
  EXPECT_EQ(FindFacingWall(e, 9), -1);

  struct Case {
    int state, wall;
    const char* text;
    bool waist;
    Answer answer;
    Strings shown;
    float height, outerHeight, waistHeight;
    bool stored;
  };
  // Wall numbers run from 1 to 4, so 0 and 5 give kNoWallChosen. A height goes to both the wall
  // and the outer wall facing it, and a waist goes to the wall alone. Anything is stored only in
  // edit state 2, and state 0 shows nothing.
  const Case cases[] = {
      {2, 2, "2.7", false, Answer::Yes, {"この2番目の壁高さを2.7mに変更します。\r\nよろしいですか？"}, 2.7f, 2.7f, 0, true},
      {2, 2, "2.7", false, Answer::No, {"この2番目の壁高さを2.7mに変更します。\r\nよろしいですか？"}, 2.4f, 2.4f, 0, false},
      {2, 3, "0.9", true, Answer::Yes, {"この3番目の腰壁高さを0.9mに変更します。\r\nよろしいですか？"}, 2.4f, 2.4f, 0.9f, true},
      {2, 0, "2.7", false, Answer::Yes, {kNoWallChosen}, 2.4f, 2.4f, 0, false},
      {2, 5, "2.7", false, Answer::Yes, {kNoWallChosen}, 2.4f, 2.4f, 0, false},
      {2, 1, "x", false, Answer::Yes, {NotRealMessage("x")}, 2.4f, 2.4f, 0, false},
      {0, 2, "2.7", false, Answer::Yes, {}, 2.4f, 2.4f, 0, false},
  };
  for (const Case& c : cases) {
    io.Clear();
    io.answers = {c.answer};
    for (auto* list : {&walls, &outer})
      for (CfLineRec& l : *list) {
        l.SetF32(104, 2.4f);
        l.SetF32(60, 0);
      }
    e.RoomEditState = c.state;
    const bool stored = SetOpenRoomWallHeight(e, c.wall, c.text, c.waist);
    EXPECT_EQ(io.Texts(), c.shown) << c.text << " wall " << c.wall;
    // For an out-of-range wall the test checks that wall 2 (index 1) stays unchanged.
    const size_t i = c.wall >= 1 && c.wall <= 4 ? static_cast<size_t>(c.wall - 1) : 1;
    EXPECT_FLOAT_EQ(walls[i].F32(104), c.height) << c.text;
    EXPECT_FLOAT_EQ(outer[i].F32(104), c.outerHeight) << c.text;
    EXPECT_FLOAT_EQ(walls[i].F32(60), c.waistHeight) << c.text;
    EXPECT_FLOAT_EQ(outer[i].F32(60), 0) << "the facing wall keeps its waist";
    EXPECT_EQ(stored, c.stored) << c.text;
  }
}

TEST_F(PlanEdits, TheNoticeOfAnUnderlaysInitialAttributesNamesThem) {
  // A leading '*' on the underlay name does not appear in the notice.
  for (const char* name : {"*A.jpg", "A.jpg"})
    EXPECT_EQ(UnderlayInitialAttributesNotice(name, "1F H=[3.500]", "0.15"),
              "この壁紙【A.jpg】の初期属性は左のように自動設定されています。\r\n\r\n"
              "★【↓指定壁紙階倍x】はx1倍になっています。倍数を変更すれば処理部屋が同倍数で計上されます。\r\n"
              "★適用される階は【1F H=[3.500]】です。\r\n★適用階の【↑上Slab厚】は0.15mです。\r\n\r\n"
              "これらの入力・指定項目は左側に赤色で表現されています。\r\n上の属性を変更する場合は入力前に内容を変更してください。")
        << name;
}

}  // namespace
}  // namespace vorb::test
