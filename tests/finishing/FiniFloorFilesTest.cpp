// The floor files of the finishing engine: the secondary walls' final rows
// (one row a wall at its highest room height, openings deducted above the
// limit) and the rooms' formula lines written and read back.
#include <gtest/gtest.h>

#include "finishing/FiniFixture.h"
#include "finishing/FiniFloorFiles.h"
#include "finishing/FiniResultRows.h"
#include "shell/Global.h"
#include "plan/model/PlanFiles.h"

namespace vorb::test {
namespace {

// A secondary wall "*LGS65[65*F>C]" 5 m long shared by two bulk rooms of
// C.H. 2.5 and 2.7; the first room holds an opening in it of w × h.
void WallOfTwoRooms(PlanModel& m, float w, float h) {
  PlanFloor& f = m.Cur();
  CpxPlanObject o;
  o.Kind = 5;
  o.Name = "*LGS65";
  o.HeightType = "0*LGS65[65*F>C]";
  o.OutlineFirst = 0;
  for (const auto& [x, y] : Pts{{0, 0}, {5, 0}, {5, 0.065f}, {0, 0.065f}}) {
    CpxOutlineVertex v;
    v.X = x;
    v.Y = y;
    f.OutlineVertices.push_back(v);
  }
  o.OutlineEnd = 4;
  f.PlanObjects.push_back(o);
  std::vector<CpxRoom> rooms(2);
  std::vector<CpxRoomLine> lines(2);
  for (size_t k = 0; k < 2; ++k) {
    rooms[k].Name = k == 0 ? "洋室" : "廊下";
    rooms[k].Ch = k == 0 ? 2.5f : 2.7f;
    rooms[k].Lines = {static_cast<int32_t>(k), static_cast<int32_t>(k) + 1};
    rooms[k].Openings = {0, k == 0 ? 1 : 0};
    lines[k].Kind = 5;
    lines[k].Back = 0;
  }
  WriteRoomList(f, kFiniRooms, rooms);
  WriteRoomList(f, kFiniRoomLines, lines);
  CpxRoomOpening op;
  op.Opening = 0;
  WriteRoomList(f, kFiniRoomOpenings, std::vector<CpxRoomOpening>{op});
  FixAllRec fix;
  fix.FixName = "D1";
  fix.FixLink = 0;
  f.FixAll.push_back(fix);
  CpxFitting fit;
  fit.Name = "D1";
  fit.HalfWidth = w / 2;
  fit.HalfHeight = h / 2;
  m.PlanFittings = {fit};
}

TEST(FiniFloorFiles, ASharedSecondaryWallGivesOneRowAtItsHighestRoom) {
  struct Case {
    float w, h;
    const char* area;
  } cases[] = {{0.8f, 0.5f, "13.50"}, {1.0f, 0.6f, "12.90"}};
  for (const Case& k : cases) {
    FiniFloor fl;
    WallOfTwoRooms(fl.m, k.w, k.h);
    const auto rows = BuildFinalWalls(fl.m, 0.5f);
    ASSERT_EQ(rows.size(), 1u);
    const FiniResultRow& r = rows[0];
    EXPECT_EQ(r.I32(row::kPart), 900);
    EXPECT_EQ(r.I32(row::kRoom), 1);
    EXPECT_EQ(r.Str(row::kRoomName, 100), "廊下");
    EXPECT_EQ(row::Name(r), "LGS65");
    EXPECT_EQ(r.Str(row::kSpec, 100), "t=65");
    EXPECT_EQ(r.Str(row::kUnit, 20), "m2");
    EXPECT_EQ(row::Note(r), "床面→天井高");
    EXPECT_EQ(row::Formula(r), "5000*2700");
    EXPECT_EQ(FormatUp2(row::Qty(r)), k.area) << k.w * k.h << " m² opening";
    EXPECT_EQ(r.I32(row::kCount), 1);
    // Written as the floor's file: a count and one 824-byte row.
    SaveFinalWalls(fl.m, 0.5f);
    EXPECT_EQ(ReadBytes(fl.m.WorkFolder / FinalWallFileName(2)).size(), 4u + 824u);
  }
}

TEST(FiniFloorFiles, TheRoomsLinesAreWrittenAndReadBack) {
  FiniFloor fl;
  fl.FourWalls();
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  FiniContext c = fl.C();
  fl.engine.CalcFiniQuantities(c);
  fl.engine.LoadRoomFormulaLines(c, 0);
  const std::vector<std::string> lines = fl.engine.Work().FormulaLines;
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(fl.engine.SaveFloorFiles(c), FiniRun::Done);
  EXPECT_EQ(ReadBytes(fl.m.WorkFolder / RoomFormFileName(2)).size(), 4u + 56u);
  EXPECT_EQ(ReadBytes(fl.m.WorkFolder / RoomDataFileName(2)).size(), 4u + 268u * lines.size());
  FiniEngine other;
  ASSERT_EQ(other.LoadFloorFiles(c), FiniRun::Done);
  other.LoadRoomFormulaLines(c, 0);
  EXPECT_EQ(other.Work().FormulaLines, lines);
  // A damaged head file is named and leaves the floor without lines.
  std::string bytes = ReadBytes(fl.m.WorkFolder / RoomFormFileName(2));
  bytes[0] = 9;
  WriteBytes(fl.m.WorkFolder / RoomFormFileName(2), bytes);
  FiniEngine third;
  third.LoadFloorFiles(c);
  third.LoadRoomFormulaLines(c, 0);
  EXPECT_TRUE(third.Work().FormulaLines.empty());
  EXPECT_NE(fl.io.LastText().find(RoomFormFileName(2)), std::string::npos);
}

}  // namespace
}  // namespace vorb::test
