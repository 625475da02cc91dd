// Automatic filling and copying of rebar and size entries.
#include <gtest/gtest.h>

#include "lists/AutoFill.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;

struct FillFixture : ::testing::Test {
  ScriptedUserIO io;
  TFormula f;
  RangeMaxRec d;
  LstEditCopies e;
  FillFixture() {
    PutBuiltInRangeMax(d);
    d.WebDepthFrom1 = 0.6f;
    d.WebDepthTo1 = 0.9f;
    d.WebDepthFrom2 = 0.9f;
    d.WebDepthTo2 = 1.2f;
    d.WebDepthFrom3 = 1.2f;
    d.WebBarKind = {0, 1, 2, 3, 1};
    d.WebBarCount = {0, 2, 4, 6, 2};
    d.TieBarKind = 1;
    d.TieBarPitch = 1000;
  }
  IronEnterResult Enter(int32_t kind, int32_t col, int32_t row, const std::string& text) {
    return EnterIronText(f, e, kind, col, row, text, d);
  }
};

TEST_F(FillFixture, WebBarClassesByStirrupHeight) {
  struct Case {
    float height;
    int32_t cls;
    std::string dia, count;
  } cases[] = {
      {0.5f, 1, "D", "本"}, {0.7f, 2, "D10", "本2"}, {1.0f, 3, "D13", "本4"}, {1.5f, 4, "D16.D10", "本6.2"},
      {0.6f, 2, "D10", "本2"}, {0.9f, 3, "D13", "本4"}, {1.2f, 4, "D16.D10", "本6.2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebBarClass(c.height, d), c.cls) << c.height;
    if (c.cls == 1) {
      EXPECT_EQ(WebBarDefaults(c.height, d, RebarNames(d.RebarName)).Count, "本0");
    }
    e = LstEditCopies{};
    e.Girder.StpHeightB = c.height;
    // Enter on the empty web-bar diameter cell (row 10, column 1).
    const IronEnterResult r = Enter(kLstGirder, 1, 10, "");
    EXPECT_EQ(r.CellText, c.dia) << c.height;
    EXPECT_EQ(SlotCountText(e, kLstGirder, 13), c.count) << c.height;
  }
}

TEST_F(FillFixture, ColumnGHoopFromCHoop) {
  Enter(kLstColumn, 1, 5, "D10");
  SetSlotPitchFlag(e, kLstColumn, 5, 1);
  Enter(kLstColumn, 2, 5, "@200");
  EXPECT_EQ(Enter(kLstColumn, 1, 6, "").CellText, "D10");
  EXPECT_EQ(Enter(kLstColumn, 2, 6, "").CellText, "@300");
  EXPECT_EQ(e.Column.Slots[5].Count1, 300);
  EXPECT_EQ(e.Column.Slots[5].IsPitch, 1);
  // Typing 0 leaves the cell empty and fills nothing.
  EXPECT_EQ(Enter(kLstColumn, 1, 10, "0").CellText, "D");
  EXPECT_EQ(e.Column.Slots[9].Kind1, 0);
}

TEST_F(FillFixture, GirderStirrupCopiedToCentreAndInnerEnd) {
  // Both targets empty: the entry goes into both.
  Enter(kLstGirder, 1, 5, "D13");
  EXPECT_EQ(e.Girder.Slots[7].Kind1, 2);
  EXPECT_EQ(e.Girder.Slots[8].Kind1, 2);
  // One target set: both are overwritten.
  StoreSlotKinds(e, kLstGirder, 0, 0, 9);
  Enter(kLstGirder, 1, 5, "D10");
  EXPECT_EQ(e.Girder.Slots[7].Kind1, 1);
  EXPECT_EQ(e.Girder.Slots[8].Kind1, 1);
  // Both set: left alone.
  Enter(kLstGirder, 1, 5, "D16");
  EXPECT_EQ(e.Girder.Slots[6].Kind1, 3);
  EXPECT_EQ(e.Girder.Slots[7].Kind1, 1);
  // The count of slot 7 moves the cursor to the auxiliary stirrup row.
  SetSlotPitchFlag(e, kLstGirder, 7, 1);
  const IronEnterResult r = Enter(kLstGirder, 1, 6, "@200");
  EXPECT_EQ(e.Girder.Slots[8].Count1, 200);
  EXPECT_EQ(e.Girder.Slots[8].IsPitch, 1);
  EXPECT_EQ(r.Fill.Column, 3);
  EXPECT_EQ(r.Fill.Row, 6);
}

TEST_F(FillFixture, GirderTiesFromDefaults) {
  e.Girder.Slots[12] = {1, 0, 4, 0, 0, 1, 0};
  Enter(kLstGirder, 1, 11, "");
  EXPECT_EQ(e.Girder.Slots[13].Kind1, 1);
  EXPECT_EQ(e.Girder.Slots[15].Kind1, 1);
  Enter(kLstGirder, 1, 12, "");
  EXPECT_EQ(SlotCountText(e, kLstGirder, 14), "@1000");
  EXPECT_EQ(SlotCountText(e, kLstGirder, 16), "@1000");
  const IronEnterResult r = Enter(kLstGirder, 1, 13, "");
  EXPECT_EQ(e.Girder.Slots[13].Times, 2);
  EXPECT_EQ(e.Girder.Slots[14].Times, 2);
  EXPECT_TRUE(r.Fill.FocusRegister);
}

TEST_F(FillFixture, WallOpeningReinforcement) {
  e.Wall.WallType = 2;
  Enter(kLstWall, 1, 1, "D13");
  EXPECT_EQ(e.Wall.Slots[1].Kind1, 2);  // copied to the inner row
  StoreSlotKinds(e, kLstWall, 1, 0, 2);  // inner D10
  StoreSlotKinds(e, kLstWall, 0, 0, 8);
  Enter(kLstWall, 1, 1, "D13");
  EXPECT_EQ(e.Wall.Slots[7].Kind1, 3);
  EXPECT_EQ(WallOpeningBarKind({}, {}), 1);
  EXPECT_EQ(WallOpeningBarKind({25, 0}, {}), 25);
  // A single wall's horizontal count clears the ties and, without a
  // taper, the taper rows; the cursor passes them.
  e.Wall.WallType = 1;
  e.Wall.Slots[4] = {1, 0, 300, 0, 1, 1, 0};
  Enter(kLstWall, 1, 3, "D13");
  const IronEnterResult r = Enter(kLstWall, 2, 3, "本4");
  EXPECT_EQ(e.Wall.Slots[4].Kind1, 0);
  EXPECT_EQ(r.Fill.Row, 7);
  // Opening bars default to one bar on a single wall.
  Enter(kLstWall, 1, 8, "D16");
  EXPECT_EQ(Enter(kLstWall, 2, 8, "").CellText, "本1");
}

TEST_F(FillFixture, SlabMeshCopiesAndPositionFour) {
  e.Slab.Mochi = 1;
  Enter(kLstSlab, 1, 1, "D10");
  for (int32_t s : {2, 3, 15}) EXPECT_EQ(SlotOf(e, kLstSlab, s)->Kind1, 1) << s;
  SetSlotPitchFlag(e, kLstSlab, 1, 1);
  const IronEnterResult r = Enter(kLstSlab, 2, 1, "@200");
  EXPECT_EQ(SlotOf(e, kLstSlab, 15)->Count1, 200);
  EXPECT_EQ(r.Fill.Column, 8);
  e = LstEditCopies{};
  Enter(kLstSlab, 5, 3, "D13");  // position 3 of 短.下
  EXPECT_EQ(SlotOf(e, kLstSlab, 16)->Kind1, 2);
}

TEST_F(FillFixture, SizeDefaults) {
  e.Girder.WidthA = 0.4f;
  e.Girder.StpWidthC = 0.3f;
  const SizeFillResult r = FillSizeDefaults(e, kLstGirder, 1, 1, 0.4f);
  EXPECT_EQ(e.Girder.WidthB, 0.4f);
  EXPECT_EQ(e.Girder.WidthC, 0.4f);
  EXPECT_EQ(e.Girder.StpWidthA, 0.4f);
  EXPECT_EQ(e.Girder.StpWidthC, 0.3f);
  EXPECT_EQ(r.Column, 2);  // the last cell filled: (2, 5)
  e.Wall.ThickTop = 0.2f;
  EXPECT_EQ(FillSizeDefaults(e, kLstWall, 1, 1, 0.2f).Row, 3);
  EXPECT_EQ(e.Wall.ThickBottom, 0.2f);
}

}  // namespace
}  // namespace vorb
