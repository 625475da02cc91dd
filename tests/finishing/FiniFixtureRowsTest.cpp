// The item lines of the fixture finishing on the small fixture floor: the
// formula in W, H, w, h worked out per taken fixture, the wall heights by
// their rules, the final rows with their links, the masters and the files.
#include <gtest/gtest.h>

#include <bit>
#include <fstream>

#include "common/Files.h"
#include "finishing/FiniFixtureFloor.h"
#include "finishing/FiniFixtureRows.h"
#include "finishing/FiniResultRows.h"
#include "shell/Global.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

// Floor 2 is 3.00 m high while a test runs.
struct Storey {
  float kept;
  Storey() : kept(G().BukkenHeader.StoreyHeight[2]) { G().BukkenHeader.StoreyHeight[2] = 3.0f; }
  ~Storey() { G().BukkenHeader.StoreyHeight[2] = kept; }
};

struct RowsFloor : FixtureFloorPlan {
  Storey storey;
  FixtureSheet s;
  // Only fixture k taken.
  void Take(std::initializer_list<size_t> taken) {
    for (FixtureRec& r : f.Fixtures) r.State = 0;
    for (size_t k : taken) f.Fixtures[k].State = 1;
  }
  // The secondary wall's rule, and rooms beside it with (SL-FL, C.H., slab
  // level).
  void Wall2Rule(const std::string& rule, const std::vector<std::array<float, 3>>& rooms) {
    PlanFloor& fl = m.Cur();
    fl.PlanObjects[1].HeightType = "*LGS65[65*" + rule + "]";
    std::vector<CpxRoom> rs;
    std::vector<CpxRoomLine> lines;
    for (const auto& v : rooms) {
      CpxRoom r;
      r.SlFl = v[0];
      r.Ch = v[1];
      r.SlabLevel = v[2];
      r.Lines.First = static_cast<int32_t>(lines.size());
      CpxRoomLine other, wall;
      other.Kind = 5;
      other.Back = 0;
      wall.Kind = 5;
      wall.Back = 1;
      lines.push_back(other);
      lines.push_back(wall);
      r.Lines.End = static_cast<int32_t>(lines.size());
      rs.push_back(r);
    }
    WriteRoomList(fl, kFiniRooms, rs);
    WriteRoomList(fl, kFiniRoomLines, lines);
  }
  // The formula typed into grid row `row` and made a final row as the panel
  // does; false when it was refused.
  bool Enter(int32_t row, const std::string& name, const std::string& formula) {
    CommitFixtureCell(s, row, 0, name);
    CommitFixtureCell(s, row, 3, "内装");
    CommitFixtureCell(s, row, 4, "m");
    CommitFixtureCell(s, row, kFormulaCell, formula);
    float sum = 0;
    if (!EvalFixtureFormula(m, f, formula, sum)) return false;
    RowCells(s, row)[kQtyCell] = FormatUp2(sum);
    LinkRowToSelectedFixtures(f, row);
    AddFixtureFinalRecord(s, row);
    return true;
  }
};

TEST(FiniFixtureRows, FormulaInFittingAndWallSizesSummedOverTakenFixtures) {
  struct Case {
    const char* formula;
    std::initializer_list<size_t> taken;
    const char* quantity;
  } cases[] = {
      {"W+0.3", {0}, "1.20"},
      {"(W+H*2)*2", {0}, "9.80"},
      // W before w, H before h: the letters are the fitting's, then the wall's.
      {"w*h-W*H", {0}, "16.20"},
      {"W+0.3", {0, 1}, "3.10"},
      // The left-out window does not count.
      {"W", {}, "0.00"},
      // Same text on the secondary wall (S>S: storey height plus offset).
      {"h", {2}, "3.00"},
  };
  for (const Case& c : cases) {
    test::ScriptedUserIO io;
    RowsFloor p;
    p.Take(c.taken);
    float sum = -1;
    ASSERT_TRUE(EvalFixtureFormula(p.m, p.f, c.formula, sum)) << c.formula;
    EXPECT_EQ(FormatUp2(sum), c.quantity) << c.formula;
    EXPECT_TRUE(io.shown.empty()) << c.formula;
  }
}

TEST(FiniFixtureRows, SizesAbove8000TakeTheWallsLengthAndHeight) {
  RowsFloor p;
  p.m.PlanFittings[0].MinX = -4999.5f;  // 9999 wide
  p.m.PlanFittings[0].MinY = -4999.5f;
  p.m.Cur().PlanObjects[0].Spare76 = std::bit_cast<int32_t>(-0.2f);
  p.Take({0});
  const WallMeasure wall = GetWall2HeightByRule(p.m, 0);
  EXPECT_NEAR(wall.Length, 6.0f, 1e-4);
  EXPECT_NEAR(wall.Height, 2.8f, 1e-4);
  float sum = 0;
  ASSERT_TRUE(EvalFixtureFormula(p.m, p.f, "W", sum));
  EXPECT_EQ(FormatUp2(sum), "6.00");
  ASSERT_TRUE(EvalFixtureFormula(p.m, p.f, "H", sum));
  EXPECT_EQ(FormatUp2(sum), "2.80");
}

TEST(FiniFixtureRows, SecondaryWallHeightByItsRuleFromTheHighestRoomBeside) {
  struct Case {
    const char* rule;
    std::vector<std::array<float, 3>> rooms;  // SL-FL, C.H., slab level
    float height;
  } cases[] = {
      {"S>S", {}, 3.0f},
      {"S>C", {{0.05f, 2.4f, 0}}, 2.45f},
      // The room with the larger C.H. over SL-FL is the one.
      {"S>C", {{0.05f, 2.4f, 0}, {0.1f, 2.6f, 0}}, 2.7f},
      {"F>S", {{0.05f, 2.4f, -0.15f}}, 2.8f},
      {"F>C", {{0.05f, 2.4f, 0}, {0, 2.2f, 0}}, 2.4f},
  };
  for (const Case& c : cases) {
    RowsFloor p;
    p.Wall2Rule(c.rule, c.rooms);
    const WallMeasure w = GetWall2HeightByRule(p.m, 1);
    EXPECT_FALSE(w.RoomMissing) << c.rule;
    EXPECT_NEAR(w.Height, c.height, 1e-4) << c.rule;
  }
}

TEST(FiniFixtureRows, RefusedFormulasAndWallsWithoutTheirRoomStoreNothing) {
  struct Case {
    const char* what;
    const char* rule;
    const char* formula;
    const char* message;  // beginning of the message
  } cases[] = {
      {"a rule that needs a room", "S>C", "W+0.3", "設定壁*LGS65[65*S>C]で部屋CHなどで2次壁高を決定するものがありますが、\r\n"
                                                  "同壁の部屋が未指定です。"},
      {"an open bracket", "S>S", "(W+0.3", "計算式［(W+0.3］は計算できません"},
      {"a division by zero", "S>S", "W/0", "計算式［W/0］は計算できません"},
      {"an operator without its operand", "S>S", "W+", "計算式［W+］は計算できません"},
  };
  for (const Case& c : cases) {
    test::ScriptedUserIO io;
    RowsFloor p;
    p.Wall2Rule(c.rule, {});
    // A stored line first, on the RC wall's door.
    p.Take({0});
    ASSERT_TRUE(p.Enter(0, "額縁", "W+0.3")) << c.what;
    p.Take({0, 2});
    EXPECT_FALSE(p.Enter(1, "枠", c.formula)) << c.what;
    ASSERT_EQ(io.shown.size(), 1u) << c.what;
    EXPECT_EQ(io.shown[0].text.rfind(c.message, 0), 0u) << c.what << ": " << io.shown[0].text;
    // The stored line and its link stay; the refused one is neither.
    ASSERT_EQ(p.s.Finals.size(), 1u) << c.what;
    EXPECT_EQ(row::Formula(p.s.Finals[0]), "W+0.3") << c.what;
    ASSERT_EQ(p.f.Links.size(), 1u) << c.what;
    EXPECT_EQ(p.f.Links[0].Row, 1) << c.what;
    // The secondary wall's mark and the others are not touched.
    EXPECT_EQ(p.m.Cur().PlanObjects[1].Flag, 0) << c.what;
  }
}

TEST(FiniFixtureRows, FinalRowsHoldTheLineAndGoWithTheirLinks) {
  RowsFloor p;
  p.Take({0});
  ASSERT_TRUE(p.Enter(0, "額縁", "W+0.3"));
  const FiniResultRow& r = p.s.Finals[0];
  EXPECT_EQ(r.Str(row::kRoomName, 100), "建具周り");
  EXPECT_EQ(r.I32(row::kRoom), 9999);
  EXPECT_EQ(r.I32(row::kPart), 900);
  EXPECT_EQ(row::Name(r), "額縁");
  EXPECT_EQ(r.Str(row::kWork, 100), "内装");
  EXPECT_EQ(r.Str(row::kUnit, 20), "m");
  EXPECT_EQ(row::Formula(r), "W+0.3");
  EXPECT_FLOAT_EQ(row::Qty(r), 1.2f);
  EXPECT_EQ(r.I32(row::kCount), 1);
  EXPECT_EQ(r.I32(row::kFlag), 0);
  EXPECT_EQ(FixtureGridRows(p.s)[0], (std::vector<std::string>{"額縁", "", "", "内装", "m", "W+0.3", "1.20"}));

  // Two more lines: the windows, then a stored line committed again, which
  // appends a row linked under the row that was current.
  p.Take({1, 3});
  ASSERT_TRUE(p.Enter(1, "水切", "W"));
  p.Take({2});
  CommitFixtureCell(p.s, 0, kFormulaCell, "W*2");
  float sum = 0;
  ASSERT_TRUE(EvalFixtureFormula(p.m, p.f, "W*2", sum));
  RowCells(p.s, 0)[kQtyCell] = FormatUp2(sum);
  LinkRowToSelectedFixtures(p.f, 0);
  AddFixtureFinalRecord(p.s, 0);
  ASSERT_EQ(p.s.Finals.size(), 3u);
  EXPECT_EQ(row::Name(p.s.Finals[2]), "額縁");
  EXPECT_FLOAT_EQ(row::Qty(p.s.Finals[2]), 1.8f);
  auto rowsOf = [&] {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const FixtureLinkRec& l : p.f.Links) out.push_back({l.Row, l.FixtureIndex});
    return out;
  };
  EXPECT_EQ(rowsOf(), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 1}, {2, 3}, {1, 2}}));

  // The first line removed: its links go, the later line's move up.
  UnlinkRowFromFixtures(p.s, p.f, 0);
  ASSERT_EQ(p.s.Finals.size(), 2u);
  EXPECT_EQ(row::Name(p.s.Finals[0]), "水切");
  EXPECT_EQ(rowsOf(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 3}}));
}

TEST(FiniFixtureRows, ALineThatLosesAnOpeningIsWorkedOutOverTheFixturesLeft) {
  RowsFloor p;
  p.Take({0, 1});
  ASSERT_TRUE(p.Enter(0, "枠", "W"));  // the RC wall's door and window
  p.Take({2});
  ASSERT_TRUE(p.Enter(1, "枠", "W"));  // the secondary wall's door
  ASSERT_FLOAT_EQ(row::Qty(p.s.Finals[0]), 2.5f);
  // The RC wall's door goes: the first line keeps its window only.
  std::vector<int32_t> rows = DropOpeningFixture(p.f, 0);
  p.m.Cur().FixAll.erase(p.m.Cur().FixAll.begin());
  EXPECT_EQ(rows, std::vector<int32_t>{1});
  for (int32_t r : rows) ReworkFixtureRow(p.m, p.f, p.s, r - 1);
  EXPECT_FLOAT_EQ(row::Qty(p.s.Finals[0]), 1.6f);
  EXPECT_FLOAT_EQ(row::Qty(p.s.Finals[1]), 0.9f);
  for (const FixtureRec& r : p.f.Fixtures) EXPECT_EQ(r.State, 0);
}

TEST(FiniFixtureRows, MastersKeptOnceAndCopiedBackIntoALine) {
  RowsFloor p;
  p.Take({0});
  struct Case {
    const char* what;
    std::array<const char*, 6> cells;
    bool added;
  } cases[] = {
      {"new", {"額縁", "木製", "A", "内装", "m", "W+0.3"}, true},
      {"the same again", {"額縁", "木製", "A", "内装", "m", "W+0.3"}, false},
      {"only the third text differs", {"額縁", "木製", "B", "内装", "m", "W+0.3"}, false},
      {"another formula", {"額縁", "木製", "A", "内装", "m", "(W+H*2)*2"}, true},
      {"another unit", {"額縁", "木製", "A", "内装", "ｍ", "W+0.3"}, true},
  };
  int32_t row = 0;
  for (const Case& c : cases) {
    for (int32_t k = 0; k < 6; ++k) CommitFixtureCell(p.s, row, k, c.cells[static_cast<size_t>(k)]);
    EXPECT_EQ(SaveRowAsFixtureMaster(p.s, row), c.added) << c.what;
    ++row;
  }
  ASSERT_EQ(p.s.Masters.size(), 3u);
  const FiniMasterLayer& m0 = p.s.Masters[0];
  EXPECT_EQ(m0.I32(12), 900);
  EXPECT_EQ(m0.Str(20, 100), "W+0.3");
  EXPECT_EQ(m0.Name(), "額縁");
  EXPECT_EQ(m0.Str(222, 100), "木製");
  EXPECT_EQ(m0.Str(323, 20), "");
  EXPECT_EQ(m0.Str(344, 100), "A\\内装\\m");
  EXPECT_EQ(FixtureMasterGridRows(p.s)[0], (std::vector<std::string>{"額縁", "木製", "A", "W+0.3", "A\\内装\\m"}));

  // A master copied into an empty line fills its cells.
  ASSERT_TRUE(CopyFixtureMaster(p.s, 1, 10));
  const FixtureCells& c = RowCells(p.s, 10);
  EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 6),
            (std::vector<std::string>{"額縁", "木製", "A", "内装", "m", "(W+H*2)*2"}));
  EXPECT_FALSE(CopyFixtureMaster(p.s, 3, 10));
  DeleteFixtureMaster(p.s, 0);
  ASSERT_EQ(p.s.Masters.size(), 2u);
  EXPECT_EQ(p.s.Masters[0].Str(20, 100), "(W+H*2)*2");
}

TEST(FiniFixtureRows, FinalRowAndMasterFilesWrittenWholeAndCheckedWhenRead) {
  test::ScriptedUserIO io;
  RowsFloor p;
  p.Take({0});
  ASSERT_TRUE(p.Enter(0, "額縁", "W+0.3"));
  CommitFixtureCell(p.s, 1, 5, "W");
  ASSERT_TRUE(SaveRowAsFixtureMaster(p.s, 1));
  const fs::path work = p.home.Path() / "work";
  fs::create_directories(work);
  WriteFixtureFinals(work, 2, p.s.Finals);
  WriteFixtureMasters(p.home.Path(), p.s.Masters);
  EXPECT_EQ(fs::file_size(work / "FiniFinalFix2.vrb"), 4u + 824);
  EXPECT_EQ(fs::file_size(p.home.Path() / "FiniFixMaster.vrb"), 4u + 448);
  const std::vector<FiniResultRow> rows = ReadFixtureFinals(work, 2);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].b, p.s.Finals[0].b);
  EXPECT_EQ(ReadFixtureMasters(p.home.Path()).size(), 1u);
  // Another floor's file is missing: no rows and no message.
  EXPECT_TRUE(ReadFixtureFinals(work, 3).empty());
  EXPECT_TRUE(io.shown.empty());

  // A count beyond the file's length, or a file cut short: named, and empty.
  for (int32_t count : {2, 0}) {
    io.Clear();
    std::vector<uint8_t> bytes = ReadFileBytes(work / "FiniFinalFix2.vrb").value();
    bytes[0] = static_cast<uint8_t>(count);
    if (count == 0) bytes.resize(100);
    std::ofstream(work / "FiniFinalFix2.vrb", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(ReadFixtureFinals(work, 2).empty()) << count;
    ASSERT_EQ(io.shown.size(), 1u) << count;
    EXPECT_NE(io.shown[0].text.find("FiniFinalFix2.vrb"), std::string::npos) << io.shown[0].text;
  }
}

}  // namespace
}  // namespace vorb
