// Item rows made from the measure list: the blocks with their labels and
// the layer sets they take from the linked schedule room, the quantities
// by unit, the tall-skirting deduction, the ceiling-void class, and the
// blocks of balconies and parapets.
#include "takeoff/quantities/CfItemRows.h"

#include "QuantityTestHelpers.h"
#include "shell/Global.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// Every test names the edited room, since the rows are built for a named room.
struct ItemRows : TakeoffFixture {
  CfEditor e;
  void SetUp() override {
    TakeoffFixture::SetUp();
    e.Room.room.SetStr(28, 100, "事務室");
  }
  std::string Spec(size_t i) const { return e.Room.items[i].Str(kItemSpec, 100); }
};

// With no schedule linked, each measure still yields a blank row, a label row and the layer-mark
// row.
TEST_F(ItemRows, WithoutMaterialsEveryMeasureStillGetsItsBlock) {
  const struct {
    int32_t code;
    const char* text;
    const char* label;
    const char* formula;
  } cases[] = {
      {101, "12.000", "*床", "12.000"},
      {201, "12.000", "*天井", "12.000"},
      {202, "L[1+2]", "*廻縁", "L[1+2]"},
      {301, "RC壁\\A[1+2+4]", "RC壁", "A[1+2+4]"},
      {312, "LGS\\A[1]", "LGS_腰壁", "A[1]"},
      {401, "L[1+2]", "*RC壁巾木", "L[1+2]"},
      {402, "L[3]", "*柱巾木", "L[3]"},
      {403, "L[4]", "*2次壁巾木", "L[4]"},
      // Trims without a heading of their key take the label of the skirting they count with.
      {404, "L[1]", "*RC壁巾木", "L[1]"},
      {406, "L[1]", "*柱巾木", "L[1]"},
      {410, "L[1]", "*2次壁巾木", "L[1]"},
      {420, "L[1]", "*腰壁見切", "L[1]"},
      {503, "*柱・壁入隅\\4*2.400m(=CH)", "*柱・壁入隅", "4*2.400m(=CH)"},
  };
  // Wall codes take the text before the backslash as their label, and code 312 adds "_腰壁". Codes
  // without a wall kind take a built-in heading, and the formula is the text after the backslash
  // or the whole text.
  for (const auto& c : cases) {
    e.CfLineTypes = {MeasureOf(c.code, 9.6f, c.text)};
    BuildRoomItemRows(d, e);
    ASSERT_EQ(Names(e.Room.items), (Strings{"", c.label, kLayerMark})) << c.code;
    const CfItemRec& label = e.Room.items[1];
    EXPECT_EQ(label.Str(kItemFormula, 255), c.formula) << c.code;
    EXPECT_EQ(label.LinkText(), "AC") << c.code;
    // The measure 9.6 appears on both the label row and the closing row; the blank first row
    // carries 0.
    EXPECT_EQ(Quantities(e.Room.items), (std::vector<float>{0, 9.6f, 9.6f})) << c.code;
    // The core record's value at offset 124 is expected to be 3 in every case.
    EXPECT_EQ(e.Room.core.I32(124), 3) << c.code;
  }
}

TEST_F(ItemRows, ABrokenScheduleLinkIsNoLink) {
  LinkSchedule(d, e, {Mat(101, "*床"), Mat(101, "ﾓﾙﾀﾙ"), Mat(101, kLayerMark)});
  // The room's link is set to 2 * 1000 + 7 = 2007. The expected rows show no linked material, only
  // the default label and the closing mark.
  e.Room.room.SetI32(24, 2 * 1000 + 7);
  e.CfLineTypes = {MeasureOf(101, 12, "12.000")};
  BuildRoomItemRows(d, e);
  EXPECT_EQ(Names(e.Room.items), (Strings{"", "*床", kLayerMark}));
}

TEST_F(ItemRows, MaterialQuantitiesFollowTheirUnits) {
  const struct {
    int32_t code;
    float q;
    const char* spec;
    const char* unit;
    float qty;
    const char* formula;
  } cases[] = {
      {401, 12.5f, "H=100 ｿﾌﾄ", "m2", 1.25f, "1.25=12.50x0.100"},
      {401, 12.5f, "H=100", "㎡", 1.25f, "1.25=12.50x0.100"},
      {401, 12.5f, "H=100", "m", 12.5f, ""},
      {401, 12.5f, "H=1O0", "m2", 12.5f, ""},  // no number after H=: no value
      {101, 20.0f, "T=50 金鏝", "m3", 1.0f, "1.00=20.00x0.05"},
      {101, 20.0f, "t=30", "ｍ３", 0.6f, "0.60=20.00x0.03"},
      {101, 20.0f, "T=abc", "m3", 20.0f, ""},
      {101, 20.0f, "t=30", "m2", 20.0f, ""},  // a thickness counts in volumes only
  };
  for (const auto& c : cases) {
    // Skirting codes (4xx) look up set 401 and floor codes set 101.
    const int32_t setCode = c.code / 100 == 4 ? 401 : 101;
    LinkSchedule(d, e, {Mat(setCode, "*下地"), Mat(setCode, "材", c.spec, c.unit), Mat(setCode, kLayerMark)});
    e.CfLineTypes = {MeasureOf(c.code, c.q, "L")};
    BuildRoomItemRows(d, e);
    ASSERT_EQ(Names(e.Room.items), (Strings{"", c.code == 401 ? "*RC壁巾木" : "*床", "材", kLayerMark})) << c.spec;
    EXPECT_NEAR(e.Room.items[2].Quantity(), c.qty, 1e-5) << c.spec;
    EXPECT_EQ(e.Room.items[2].Str(kItemFormula, 255), c.formula) << c.spec;
    EXPECT_EQ(e.Room.items[2].Str(kItemUnit, 20), c.unit) << c.spec;
  }
}

// The first set's heading "LGS/65/PB" does not match. The measure's kind is folded to "LGS//PB",
// which picks the second set (PB12.5) while the label keeps the unfolded text.
TEST_F(ItemRows, AWallLabelMatchesOnlyTheFoldedHeading) {
  LinkSchedule(d, e,
               {Mat(301, "LGS/65/PB"), Mat(301, "PB9.5"), Mat(301, kLayerMark), Mat(301, "LGS//PB"),
                Mat(301, "PB12.5"), Mat(301, kLayerMark)});
  e.CfLineTypes = {MeasureOf(301, 30, "LGS/65/PB\\A[1+2]")};
  BuildRoomItemRows(d, e);
  EXPECT_EQ(Names(e.Room.items), (Strings{"", "LGS/65/PB", "PB12.5", kLayerMark}));
  EXPECT_EQ(e.Room.items[2].Quantity(), 30.0f);
  // Folding removes the thickness between the slashes of each part joined by "+".
  EXPECT_EQ(FoldWallLabel("RC/200/a+LGS/65/PB"), "RC//a+LGS//PB");
}

TEST_F(ItemRows, FloorMeasuresShareTheirSetAndTrimsTakeTheirOwnHeading) {
  LinkSchedule(d, e,
               {Mat(101, "*床"), Mat(101, "ﾌﾛｰﾘﾝｸﾞ"), Mat(101, kLayerMark), Mat(401, "*排水溝"), Mat(401, "溝蓋"),
                Mat(401, kLayerMark)});
  e.CfLineTypes = {MeasureOf(101, 12, "a"), MeasureOf(101, 3, "b"), MeasureOf(404, 4, "L[1]")};
  BuildRoomItemRows(d, e);
  // The two floor measures each get their own block from the same floor set. The trim 404 takes
  // the drain heading, shown with the prefix "④".
  EXPECT_EQ(Names(e.Room.items), (Strings{"", "*床", "ﾌﾛｰﾘﾝｸﾞ", kLayerMark, "", "*床", "ﾌﾛｰﾘﾝｸﾞ", kLayerMark, "",
                                          "*④排水溝", "溝蓋", kLayerMark}));
  // Taking the trim's set writes -1 at offset 0 of its heading row (material index 3); the reused
  // floor set's heading stays 0.
  EXPECT_EQ(d.Schedule.ScheduleMaterials[2][3].I32(0), -1) << "the trim's set is taken";
  EXPECT_EQ(d.Schedule.ScheduleMaterials[2][0].I32(0), 0);
}

TEST_F(ItemRows, SetsWithARuleOfTheirOwnStartWhereItSays) {
  const std::vector<ScheduleMaterialRec> trims = {Mat(401, "*腰見切"), Mat(401, "見切縁"), Mat(401, kLayerMark),
                                                  Mat(401, "*RC巾木"), Mat(401, "ｿﾌﾄ巾木"), Mat(401, kLayerMark)};
  const struct {
    int page;
    float kind;
    std::vector<ScheduleMaterialRec> mats;
    CfNamedEntryRec measure;
    Strings names;
  } cases[] = {
      // The waist trim takes the parting set and its name.
      {0, 0, trims, MeasureOf(420, 4, "L[1]"), {"", "*腰見切", "見切縁", kLayerMark}},
      // The skirting passes the parting set by.
      {0, 0, trims, MeasureOf(401, 4, "L[1]"), {"", "*RC壁巾木", "ｿﾌﾄ巾木", kLayerMark}},
      // A waist wall takes the set of its wall code named with its folded kind and "腰".
      {0, 0, {Mat(302, "LGS//PB"), Mat(302, "PB"), Mat(302, kLayerMark), Mat(302, "LGS//PB腰"), Mat(302, "ｹｲｶﾙ"),
              Mat(302, kLayerMark)},
       MeasureOf(312, 4, "LGS/65/PB\\A[1]"), {"", "LGS/65/PB_腰壁", "ｹｲｶﾙ", kLayerMark}},
      // The waist misc row itself is the first material.
      {0, 0, {Mat(502, "巾木"), Mat(502, "腰見切材"), Mat(502, kLayerMark)}, MeasureOf(512, 4, "腰見切\\L[1]"),
       {"", "腰見切", "腰見切材", kLayerMark}},
      // A bay window's soffit takes its lettered set.
      {1, 3, {Mat(101, "*A-床"), Mat(101, "ﾓﾙﾀﾙ"), Mat(101, kLayerMark), Mat(101, "*B-外部上裏"), Mat(101, "吹付"),
              Mat(101, kLayerMark)},
       MeasureOf(101, 2, "2.000"), {"", "*出窓上裏", "吹付", kLayerMark}},
  };
  for (const auto& c : cases) {
    // Page and kind (the float passed to LinkSchedule) choose which lettered or special set a
    // measure starts from.
    e.Page1 = c.page;
    LinkSchedule(d, e, c.mats, c.kind);
    e.CfLineTypes = {c.measure};
    BuildRoomItemRows(d, e);
    EXPECT_EQ(Names(e.Room.items), c.names) << c.measure.I32(0);
  }
}

// Condition EdlA is the skirting height threshold in mm and EdlB the number of wall layers the
// deduction reaches.
TEST_F(ItemRows, TallSkirtingsComeOffTheFirstWallLayers) {
  // Skirting of 12.5 m on RC walls; a skirting material of H=60 or H=100
  // against the condition of 100 mm, one or two layers.
  const struct {
    const char* skirtingSpec;
    const char* layers;
    Strings formulas;
    std::vector<float> qty;
  } cases[] = {
      {"H=60", "1", {"", ""}, {30, 30}},
      {"H=100", "1", {"-12.500*0.100<AW>", ""}, {28.75f, 30}},
      {"H=100", "2", {"-12.500*0.100<AW>", "-12.500*0.100<AW>"}, {28.75f, 28.75f}},
      {"H=100", "9", {"-12.500*0.100<AW>", "-12.500*0.100<AW>"}, {28.75f, 28.75f}},
      {"H=100", "x", {"", ""}, {30, 30}},
  };
  for (const auto& c : cases) {
    d.Condition.EdlA = "100";
    d.Condition.EdlB = c.layers;
    LinkSchedule(d, e,
                 {Mat(301, "RC壁"), Mat(301, "ｸﾛｽ"), Mat(301, "PB"), Mat(301, kLayerMark), Mat(401, "*巾木"),
                  Mat(401, "ｿﾌﾄ巾木", c.skirtingSpec, "m"), Mat(401, kLayerMark)});
    e.CfLineTypes = {MeasureOf(301, 30, "RC壁\\A[1+2]"), MeasureOf(401, 12.5f, "L[1+2]")};
    e.SkirtingLengthEntries = {MeasureOf(301, 12.5f, "RC壁\\A[1+2]<AW>")};
    BuildRoomItemRows(d, e);
    ASSERT_EQ(Names(e.Room.items), (Strings{"", "RC壁", "ｸﾛｽ", "PB", kLayerMark, "", "*RC壁巾木", "ｿﾌﾄ巾木", kLayerMark}));
    EXPECT_EQ(e.Room.items[2].Str(kItemFormula, 255), c.formulas[0]) << c.skirtingSpec << c.layers;
    EXPECT_EQ(e.Room.items[3].Str(kItemFormula, 255), c.formulas[1]) << c.skirtingSpec << c.layers;
    EXPECT_NEAR(e.Room.items[2].Quantity(), c.qty[0], 1e-4) << c.skirtingSpec << c.layers;
    EXPECT_NEAR(e.Room.items[3].Quantity(), c.qty[1], 1e-4) << c.skirtingSpec << c.layers;
    EXPECT_EQ(e.Room.items[4].Quantity(), 30.0f) << "the closing row keeps the measure";
  }
}

TEST_F(ItemRows, FullHeightMaterialsTakeTheWallsFullArea) {
  // The spec "H=A GB-R" marks a full-height material. The "H=A " part is dropped, leaving "GB-R"
  // as the spec.
  LinkSchedule(d, e, {Mat(301, "RC壁"), Mat(301, "ﾎﾞｰﾄﾞ", "H=A GB-R"), Mat(301, kLayerMark)});
  e.FullHeightWallEntries = {MeasureOf(301, 40, "RC壁_ｽﾗﾌﾞT=0.150\\A[1+2]")};
  e.CfLineTypes = {MeasureOf(301, 30, "RC壁\\A[1+2]")};
  BuildRoomItemRows(d, e);
  ASSERT_EQ(e.Room.items.size(), 4u);
  EXPECT_EQ(Spec(2), "GB-R");
  // The full-height material takes the full-height entry's 40, not the wall measure's 30, together
  // with the formula built from it.
  EXPECT_EQ(e.Room.items[2].Quantity(), 40.0f);
  EXPECT_EQ(e.Room.items[2].Str(kItemFormula, 255), "直天高-腰高-ｽﾗﾌﾞT=0.150");

  e.FullHeightWallEntries.clear();
  BuildRoomItemRows(d, e);
  // Without a full-height entry the material's quantity is 0.
  EXPECT_EQ(e.Room.items[2].Quantity(), 0.0f) << "no full-height entry";
}

TEST_F(ItemRows, TheCeilingVoidClassReplacesTheMarker) {
  // Storey 1 is raised to 4.0 m and restored after the cases.
  auto& storey = G().BukkenHeader.StoreyHeight;
  const float saved = storey[1];
  storey[1] = 4.0f;
  const struct {
    float ceiling;
    const char* spec;
  } cases[] = {
      {2.3f, "軽鉄下地H<1.5m以下 @300"},  // a void of 1.5
      {1.8f, "軽鉄下地H=1.5m～2.5未満 @300"},
      {1.3f, "軽鉄下地H>2.5m以上 @300"},  // 2.5
  };
  for (const auto& c : cases) {
    LinkSchedule(d, e, {Mat(201, "*天井"), Mat(201, "軽鉄下地", "軽鉄下地H? @300"), Mat(201, kLayerMark)});
    d.Schedule.ScheduleRooms[2][0].SetF32(112, 0.05f);
    e.Room.room.SetI32(8, 1);
    e.Room.room.SetF32(12, 0.15f);
    e.Room.room.SetF32(132, c.ceiling);
    e.CfLineTypes = {MeasureOf(201, 12, "12.000")};
    BuildRoomItemRows(d, e);
    ASSERT_EQ(e.Room.items.size(), 4u);
    EXPECT_EQ(Spec(2), c.spec) << c.ceiling;
  }
  storey[1] = saved;
}

// Perimeter code 351 finds the heading "*RC壁廻り枠", but 352 (LGS) has no heading of its own.
TEST_F(ItemRows, PerimeterMeasuresNeedAHeadingOfTheirOwn) {
  LinkSchedule(d, e, {Mat(301, "*RC壁廻り枠"), Mat(301, "見切縁"), Mat(301, kLayerMark)});
  e.CfLineTypes = {MeasureOf(351, 16, "RC壁\\C[1+2+4]"), MeasureOf(352, 8, "LGS\\C[3]")};
  BuildRoomItemRows(d, e);
  EXPECT_EQ(Names(e.Room.items), (Strings{"", "*RC壁廻り枠", "見切縁", kLayerMark}));
  EXPECT_EQ(e.Room.items[1].Str(kItemFormula, 255), "C[1+2+4]");
  // The measure without a heading is removed, and the remaining one is rewritten as heading plus
  // formula.
  ASSERT_EQ(e.CfLineTypes.size(), 1u);
  EXPECT_EQ(e.CfLineTypes[0].Text(), "*RC壁廻り枠\\C[1+2+4]");
}

TEST_F(ItemRows, TwoStepWaistMeasuresFillTheLowerLayers) {
  // The rows are a heading, layer "a", a "+" separator, layer "b" with 7, and the closing mark
  // with 3.
  e.Room.items = {Item(302, "RC+LGS"), Item(302, "a", 5), Item(302, "+"), Item(302, "b", 7), Item(302, kLayerMark, 3)};
  SetWaistWallQuantities(e, MeasureOf(312, 4.5f, "RC+LGS\\A[1]"));
  // The measure 4.5 goes to the layer before "+". The separator and closing rows become 0, and the
  // layer after "+" keeps its 7.
  EXPECT_EQ(Quantities(e.Room.items), (std::vector<float>{0, 4.5f, 0, 7, 0}));
}

// Kind 1 links the lettered balcony sets.
TEST_F(ItemRows, BalconiesMergeTheirWallsAndTakeLetteredBlocks) {
  LinkSchedule(d, e,
               {Mat(301, "*I-内側壁"), Mat(301, "吹付ﾀｲﾙ", "", "m2"), Mat(301, "下地"), Mat(301, kLayerMark),
                Mat(404, "*D-排水溝"), Mat(404, "ｳﾚﾀﾝ防水", "", "m"), Mat(404, kLayerMark)},
               1);
  e.Page1 = 1;
  // Wall measures 301 (10) and 302 (4) merge into one block of 14, with the 302 part first in the
  // formula "A[3+1+2]". The ceiling measure 201 has no linked set and gets the block "*Z-天井"
  // without materials.
  e.CfLineTypes = {MeasureOf(301, 10, "RC壁\\A[1+2]"), MeasureOf(302, 4, "RC壁\\A[3]"), MeasureOf(404, 5, "L[3] *持出L=2.000m"),
                   MeasureOf(201, 9, "9.000")};
  BuildBalconyParapetItemRows(d, e);
  EXPECT_EQ(Names(e.Room.items), (Strings{"", "*I-内側壁", "吹付ﾀｲﾙ", "下地", kLayerMark, "", "*D-排水溝", "ｳﾚﾀﾝ防水",
                                          kLayerMark, "", "*Z-天井", kLayerMark}));
  EXPECT_EQ(Quantities(e.Room.items),
            (std::vector<float>{0, 14, 14, 14, 14, 0, 5, 5, 5, 0, 9, 9}));
  EXPECT_EQ(e.Room.items[1].Str(kItemFormula, 255), "A[3+1+2]");
  EXPECT_EQ(e.Room.items[6].Str(kItemFormula, 255), "L[3] *持出L=2.000m");
}

TEST_F(ItemRows, ParapetsUseTheirOwnLettersAndSkipWhatHasNone) {
  // Kind 2 links the parapet sets.
  LinkSchedule(d, e, {Mat(404, "*C-ﾊﾟﾗﾍﾟｯﾄ天端"), Mat(404, "笠木"), Mat(404, kLayerMark)}, 2);
  e.Page1 = 1;
  // Code 403 and the plain wall "A[2]" get no block. The waist wall "K\A[1]" gets its own block
  // "*K-内側壁" with 4, not merged with the 10.
  e.CfLineTypes = {MeasureOf(403, 3, "L[1]"), MeasureOf(404, 6, "L[1+2]"), MeasureOf(302, 4, "K\\A[1]"),
                   MeasureOf(301, 10, "A[2]")};
  BuildBalconyParapetItemRows(d, e);
  EXPECT_EQ(Names(e.Room.items), (Strings{"", "*C-ﾊﾟﾗﾍﾟｯﾄ天端", "笠木", kLayerMark, "", "*K-内側壁", kLayerMark}));
  EXPECT_EQ(e.Room.items[5].Quantity(), 4.0f) << "parapet walls are not merged";
}

}  // namespace
}  // namespace vorb::test
