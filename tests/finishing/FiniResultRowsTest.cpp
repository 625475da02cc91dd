// The result rows of a room: which formula lines make rows, the blocks the
// schedule's materials make of them, the class of the ceiling void, the
// exterior insulation block, and the corrections of an earlier run carried
// over or rejected.
#include <gtest/gtest.h>

#include "finishing/FiniFixture.h"
#include "finishing/FiniResultRows.h"
#include "shell/Global.h"

namespace vorb::test {
namespace {

// A schedule line of room key 0.
FiniListBzRec Line(int32_t code, const std::string& name, const std::string& spec = "") {
  FiniListBzRec l;
  // Room key 0 goes at offset 112, and the part code goes at 116.
  l.SetI32(112, 0);
  l.SetI32(116, code);
  l.SetStr(120, 100, name);
  l.SetStr(221, 100, spec);
  l.SetStr(322, 20, "㎡");
  l.SetStr(343, 100, "内装");
  return l;
}

// Builds one room inside four walls and registers five part codes; each test calls Schedule before
// Collect so that rw holds a schedule range when the room's rows are collected.
struct RoomRows {
  FiniFloor fl;
  FiniResultWork rw;
  int32_t room = 0;

  RoomRows() {
    fl.FourWalls();
    room = fl.MakeRoom(2.5f, 2.0f);
    // The first three digits of a formula line's code name one of these parts: 1011 gives rows of
    // part 101 and 3012 rows of part 301, as the checks on kPart show.
    for (int32_t code : {101, 201, 301, 302, 303}) fl.engine.Work().FiniPartList.push_back({code, 0, 0, {}});
  }
  void Schedule(std::vector<FiniListBzRec> lines) {
    fl.results.ListMaterials = std::move(lines);
    // A single range from the first to the last schedule line: four lines give {0, 3}, and an
    // empty schedule gives {0, -1}.
    rw.RangeRows.assign(1, {0, static_cast<int32_t>(fl.results.ListMaterials.size()) - 1, 0, {}});
  }
  // The room's rows from these formula lines.
  std::vector<FiniResultRow> Collect(std::vector<std::string> lines) {
    fl.engine.Work().FormulaLines = std::move(lines);
    FiniContext c = fl.C();
    // Collection must succeed, but the rows themselves are read back from Results, not from the
    // return value.
    EXPECT_TRUE(CollectRoomFormulaResults(c, fl.engine.Work(), rw, room));
    return fl.results.Results;
  }
};

TEST(FiniResultRows, OnlyBaseLinesAboveTheLimitMakeBlocksOfTheScheduleMaterials) {
  RoomRows t;
  // Part 101 has one material with a spec; part 301 has a starred title line and two materials
  // beneath it.
  t.Schedule({Line(101, "フローリング", "t=12"), Line(301, "*内面仕上"), Line(301, "PB"), Line(301, "クロス")});
  // Only the first and last lines are base lines above the limit, since the +A line is a detail
  // line and ±0.01 is too small. That makes a floor block of 3 (material, base row, blank row) and
  // a wall block of 5 (heading, PB, クロス, base row, blank row), 8 in all.
  const auto rows = t.Collect({"1011\\[床]↓\\㎡\\=20.00", "1011\\+A\\20.00\\20.00\\_", "3012\\[壁]↓\\㎡\\=0.01",
                               "3012\\[壁]↓\\㎡\\=-0.01", "3012\\[壁]↓\\㎡\\=12.50"});
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(row::Name(rows.at(0)), "フローリング");
  EXPECT_EQ(rows.at(0).Str(row::kSpec, 100), "t=12");
  EXPECT_EQ(rows.at(0).Str(row::kRoomName, 100), t.fl.Rooms()[0].Name);
  EXPECT_EQ(row::Name(rows.at(1)), "↑");
  EXPECT_EQ(row::Note(rows.at(1)), "基数量");
  // A blank row has count 0 yet keeps the part of its block.
  EXPECT_EQ(rows.at(2).I32(row::kCount), 0);
  EXPECT_EQ(rows.at(2).I32(row::kPart), 101);
  // The starred schedule line becomes the block's heading rather than a material row.
  EXPECT_EQ(row::Name(rows.at(3)), "【内面】");
  EXPECT_EQ(row::Name(rows.at(4)), "PB");
  EXPECT_EQ(row::Name(rows.at(5)), "クロス");
  EXPECT_EQ(row::Name(rows.at(6)), "↑");
  EXPECT_FLOAT_EQ(row::Qty(rows.at(6)), 12.5f);
  // Collecting also marks the room as calculated.
  EXPECT_TRUE(t.fl.Rooms()[0].Calculated);
}

TEST(FiniResultRows, AFloorLineWithoutScheduleGetsItsNameBaseRowAndBlankRow) {
  RoomRows t;
  t.Schedule({});
  // With no schedule lines, the floor block shrinks to the base row and the blank row.
  const auto rows = t.Collect({"1011\\[床]↓\\㎡\\=20.00"});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(row::Name(rows[0]), "↑");
  EXPECT_EQ(rows[0].I32(row::kPart), 101);
  EXPECT_EQ(rows[1].I32(row::kCount), 0);
  // The collected row's own name before the schedule expands it.
  t.fl.engine.Work().FormulaLines = {"1011\\[床]↓\\㎡\\=20.00"};
  FiniContext c = t.fl.C();
  t.fl.engine.Work().FormulaLines = {"1011\\[床]↓\\㎡\\=20.00"};
  // The return value is not checked here; rw.Work keeps the collected rows, whose first row still
  // carries the formula line's bracketed name where Results shows ↑.
  CollectRoomFormulaResults(c, t.fl.engine.Work(), t.rw, t.room);
  EXPECT_EQ(row::Name(t.rw.Work.at(0)), "【床】");
}

TEST(FiniResultRows, ExactApplicationLeavesAnUntitledWallFaceWithoutMaterials) {
  RoomRows t;
  t.Schedule({Line(301, "PB"), Line(301, "クロス")});
  // Exact application takes no schedule lines for the wall, because the schedule has no starred
  // title: the block keeps its 【内面】 heading with only base and blank rows.
  t.fl.state.ApplyItem = 1;
  auto rows = t.Collect({"3012\\[壁]↓\\㎡\\=12.50"});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(row::Name(rows[0]), "【内面】");
  EXPECT_EQ(row::Name(rows[1]), "↑");
  // Fuzzy: the first untitled line starts the materials.
  t.fl.state.ApplyItem = 0;
  // Fuzzy application gives heading, PB, クロス, base row and blank row: 5 rows.
  rows = t.Collect({"3012\\[壁]↓\\㎡\\=12.50"});
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(row::Name(rows[1]), "PB");
  EXPECT_EQ(row::Name(rows[2]), "クロス");
}

TEST(FiniResultRows, TheCeilingVoidClassTakesThePlaceOfTheMark) {
  // Storey heights are global, so the entry changed for storey 2 is put back at the end.
  const float keep = G().BukkenHeader.StoreyHeight[2];
  struct Case {
    float storey, ch;
    const char* spec;
    const char* expected;
  } cases[] = {
      {3.2f, 2.4f, "t=9?", "t=9<1.5m"},           {3.2f, 0.6f, "懐?共", "懐>2.5m共"},
      {4.0f, 2.5f, "?", "<1.5m"},                  {4.0f, 1.5f, "懐？", "懐=1.5m～2.5m"},
      {4.0f, 1.5f, "t=9", "t=9"},
  };
  for (const Case& k : cases) {
    G().BukkenHeader.StoreyHeight[2] = k.storey;
    CpxRoom room;
    room.Ch = k.ch;
    FiniResultRow r;
    r.SetStr(row::kSpec, 100, k.spec);
    // Storey 2 is the entry set above. With storey 4.0 and Ch 2.5 the mark becomes <1.5m, with Ch
    // 1.5 it becomes =1.5m～2.5m, and with storey 3.2 and Ch 0.6 it becomes >2.5m. The full-width ？
    // is replaced like ?, and a spec with no mark is left as is.
    ApplyCeilingVoidClass(r, room, 2);
    EXPECT_EQ(r.Str(row::kSpec, 100), k.expected) << k.storey << " " << k.ch;
  }
  G().BukkenHeader.StoreyHeight[2] = keep;
}

TEST(FiniResultRows, ExteriorInsulationOfTwoLikeItemsMergesAboveTheLimit) {
  struct Case {
    float each;
    size_t blockRows;
  } cases[] = {{0.05f, 0}, {0.06f, 4}};
  for (const Case& k : cases) {
    RoomRows t;
    t.Schedule({});
    // Only items 0 and 5 are set, with the same texts, so they merge into one item: 0.05 + 0.05 =
    // 0.10 makes no block, while 0.06 + 0.06 = 0.12 is above the limit. That block has heading,
    // item, base row and blank row, 4 rows ahead of the wall's own two.
    t.fl.state.OuterQuantities = std::vector<float>(8, 0.0f);
    t.fl.state.OuterQuantities[0] = t.fl.state.OuterQuantities[5] = k.each;
    t.fl.state.OuterTexts = std::vector<std::array<std::string, 3>>(8, {"ウレタンフォーム吹付", "t=25", "m2"});
    const auto rows = t.Collect({"3011\\[壁]↓\\㎡\\=12.50"});
    // The wall's own block without schedule lines: base row and blank row.
    ASSERT_EQ(rows.size(), k.blockRows + 2) << k.each;
    if (k.blockRows == 0) continue;
    EXPECT_EQ(row::Name(rows[0]), "【外面断熱】");
    EXPECT_EQ(row::Name(rows[1]), "ウレタンフォーム吹付");
    EXPECT_EQ(FormatUp2(row::Qty(rows[1])), "0.12");
    EXPECT_EQ(rows[1].Str(row::kWork, 100), "内外装");
    EXPECT_EQ(row::Name(rows[2]), "↑");
    EXPECT_EQ(rows[3].I32(row::kCount), 0);
    EXPECT_EQ(row::Name(rows[4]), "↑");
    EXPECT_FLOAT_EQ(row::Qty(rows[4]), 12.5f);
  }
}

// A kept correction of the three-material wall block.
FiniResultRow Correction(int32_t room, const std::string& tag, const std::string& note, float amount) {
  FiniResultRow r;
  // The tag names the block the correction belongs to, as 【内面】_0 in the next test, and the note
  // holds the ⇔ layer range.
  r.SetI32(row::kKind, 1);
  r.SetI32(row::kRoom, room);
  r.SetI32(row::kPart, 301);
  r.SetStr(row::kName, 100, "補正");
  r.SetStr(row::kNote, 100, note);
  r.SetStr(row::kTag, row::kTagWrite, tag);
  r.SetF32(row::kQty, amount);
  return r;
}

TEST(FiniResultRows, CorrectionsFindTheirLayersOrAreRejected) {
  struct Case {
    const char* note;
    std::vector<float> expected;  // the three materials after it
    bool rejected;
  } cases[] = {
      {"⇔[5]", {10, 10, 10}, true},
      {"⇔[2-9]", {10, 9, 9}, false},
      {"⇔[T-2]", {9, 9, 10}, false},
      {"⇔[2-B]", {10, 9, 9}, false},
      {"⇔[A]", {9, 9, 9}, false},
  };
  // Layers count 1 to 3 from A. [5] is past the last layer and is rejected, and [2-9] is clipped
  // to layers 2–3. T acts as the first layer, B as the last, and [A] takes all three. Each
  // adjusted layer goes from 10 to 9.
  for (const Case& k : cases) {
    RoomRows t;
    t.Schedule({Line(301, "*内面"), Line(301, "A"), Line(301, "B"), Line(301, "C")});
    t.fl.state.KeepAdjustments = true;
    // One saved correction of amount 1 for this room; with KeepAdjustments set, Collect tries to
    // reapply it to the layers its note names.
    t.rw.Saved = {Correction(t.room, "【内面】_0", k.note, 1.0f)};
    const auto rows = t.Collect({"3012\\[壁]↓\\㎡\\=10.00"});
    ASSERT_GE(rows.size(), 5u) << k.note;
    // rows[0] is the heading, so the three materials are rows 1 to 3.
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(row::Qty(rows[1 + i]), k.expected[i]) << k.note << " " << i;
    EXPECT_EQ(t.rw.Rejected.size(), k.rejected ? 1u : 0u) << k.note;
    if (k.rejected) {
      // The listing is a header row, then one row per rejected correction carrying the part joined
      // with the heading, and the note. The room keeps 6 rows: heading, three materials, base row
      // and blank row.
      const auto listed = RejectedAdjustmentRows(t.rw);
      ASSERT_EQ(listed.size(), 2u);
      EXPECT_EQ(listed[0][0], "部屋名");
      EXPECT_EQ(listed[1][1], "RC壁:【内面】");
      EXPECT_EQ(listed[1][2], "⇔[5]");
      EXPECT_EQ(rows.size(), 6u) << "no correction row comes back";
    } else {
      // The adjusted rows carry the mark; the correction follows the base row.
      EXPECT_EQ(row::Name(rows[4]), "↑");
      EXPECT_EQ(row::Name(rows[5]), "補正");
      EXPECT_EQ(rows[6].I32(row::kCount), 0);
      // Checks a layer that was adjusted: row 1 when the first layer took the correction, row 2
      // otherwise.
      EXPECT_NE(row::Note(rows[k.expected[0] == 9 ? 1 : 2]).find("⇔"), std::string::npos);
    }
  }
}

TEST(FiniResultRows, UnchangedRowsComeBackAndTheKeptRowsAreThoseWithAKey) {
  RoomRows t;
  t.Schedule({Line(301, "*内面"), Line(301, "A")});
  t.fl.state.KeepAdjustments = true;
  // The second saved row belongs to the next room and must not appear among this room's rows.
  t.rw.Saved = {Correction(t.room, "noadj_1", "", 3.0f), Correction(t.room + 1, "noadj_2", "", 4.0f)};
  const auto rows = t.Collect({"3012\\[壁]↓\\㎡\\=10.00"});
  ASSERT_FALSE(rows.empty());
  // A row tagged noadj_ comes back unchanged at the end of the room's rows, keeping its amount of
  // 3.
  EXPECT_EQ(row::Tag(rows.back()), "noadj_1");
  EXPECT_FLOAT_EQ(row::Qty(rows.back()), 3.0f);
  EXPECT_TRUE(t.rw.Rejected.empty());

  FinishResults r;
  // Four rows, one with an empty tag; only the three tagged rows are kept, in their order.
  for (const char* tag : {"noadj_", "【A】_0", "〃【A】_0", ""}) r.Results.push_back(Correction(0, tag, "", 1));
  FiniResultWork rw;
  KeepAdjustmentRows(r, rw);
  ASSERT_EQ(rw.Saved.size(), 3u);
  EXPECT_EQ(row::Tag(rw.Saved[2]), "〃【A】_0");
  // Keeping from empty results clears what was saved before.
  KeepAdjustmentRows(FinishResults{}, rw);
  EXPECT_TRUE(rw.Saved.empty());
}

TEST(FiniResultRows, RejectedRowsGoToTheFootOfTheirPartOrAreDropped) {
  for (int32_t choice : {0, 1}) {
    RoomRows t;
    t.Schedule({Line(301, "*内面"), Line(301, "A")});
    t.fl.state.KeepAdjustments = true;
    // ⇔[7] names a layer past the only material, so the correction is rejected.
    t.rw.Saved = {Correction(t.room, "【内面】_0", "⇔[7]", 1.0f)};
    const size_t made = t.Collect({"3012\\[壁]↓\\㎡\\=10.00"}).size();
    ASSERT_EQ(t.rw.Rejected.size(), 1u);
    // Choice 0 appends the rejected row at the foot of its part, and choice 1 drops it; both leave
    // Rejected empty.
    ResetRoomResultRows(t.fl.results, t.rw, choice);
    const auto& rows = t.fl.results.Results;
    EXPECT_TRUE(t.rw.Rejected.empty());
    if (choice == 1) {
      EXPECT_EQ(rows.size(), made);
      continue;
    }
    // Two blank rows of the part, then the row marked as resumed.
    ASSERT_EQ(rows.size(), made + 3);
    EXPECT_EQ(rows[made].I32(row::kCount), 0);
    EXPECT_EQ(rows[made + 1].I32(row::kPart), 301);
    EXPECT_EQ(row::Tag(rows[made + 2]), "Resumed");
    EXPECT_EQ(row::Note(rows[made + 2]), "");
    // No row keeps a flag set after the reset.
    for (const FiniResultRow& x : rows) EXPECT_EQ(x.I32(row::kFlag), 0);
  }
}

}  // namespace
}  // namespace vorb::test
