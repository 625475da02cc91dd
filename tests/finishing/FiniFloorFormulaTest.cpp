// The floor lines of a room: its area, the sections of the columns in it
// and in its boundary, which of them are deducted, and the ring and area
// routines the later parts share.
#include <gtest/gtest.h>

#include "finishing/FiniFixture.h"
#include "finishing/FiniFloorFormula.h"

namespace vorb::test {
namespace {

// Clears the shared work's lines before the call so the copy returned holds only this room's
// lines; the net area that MakeFloorFormula returns is dropped here.
std::vector<std::string> FloorLines(FiniFloor& fl, int32_t room, float limit = 0.5f) {
  FiniWork& w = fl.engine.Work();
  w.FormulaLines.clear();
  MakeFloorFormula(fl.m, w, room, limit);
  return w.FormulaLines;
}

TEST(FiniFloorFormula, TheFourWallRoomAndItsFreeColumns) {
  struct Column {
    float cx, cy, w, d;
  };
  struct Case {
    const char* what;
    std::vector<Column> columns;
    std::vector<std::string> lines;
    float net;
  };
  const Case cases[] = {
      {"no column", {}, {"1011\\[床]↓\\㎡\\=20.00", "1011\\+A\\20.00\\20.00\\_"}, 20.0f},
      {"0.60 × 0.60 listed, not deducted",
       {{1.5f, 2.0f, 0.6f, 0.6f}},
       {"1011\\[床]↓\\㎡\\=20.00", "1011\\+A\\20.00\\20.00\\_", "1011\\[柱]⊿\\㎡\\=-0.00",
        "1011\\-Ca\\-0.60x0.60\\-0.36\\_1500\\2000"},
       20.0f},
      {"0.80 × 0.80 deducted",
       {{1.5f, 2.0f, 0.8f, 0.8f}},
       {"1011\\[床]↓\\㎡\\=19.36", "1011\\+A\\20.00\\20.00\\_", "1011\\[柱]⊿\\㎡\\=-0.64",
        "1011\\-Ca\\-0.80x0.80\\-0.64\\_1500\\2000"},
       19.36f},
      {"a section equal to the threshold is kept",
       {{1.5f, 2.0f, 1.0f, 0.5f}},
       {"1011\\[床]↓\\㎡\\=20.00", "1011\\+A\\20.00\\20.00\\_", "1011\\[柱]⊿\\㎡\\=-0.00",
        "1011\\-Ca\\-1.00x0.50\\-0.50\\_1500\\2000"},
       20.0f},
      {"two deducted, lettered in order",
       {{1.0f, 1.0f, 0.8f, 0.8f}, {4.0f, 3.0f, 1.0f, 1.0f}},
       {"1011\\[床]↓\\㎡\\=18.36", "1011\\+A\\20.00\\20.00\\_", "1011\\[柱]⊿\\㎡\\=-1.64",
        "1011\\-Ca\\-0.80x0.80\\-0.64\\_1000\\1000", "1011\\-Cb\\-1.00x1.00\\-1.00\\_4000\\3000"},
       18.36f},
  };
  for (const Case& c : cases) {
    FiniFloor fl;
    fl.FourWalls();
    for (const Column& col : c.columns) AddColumn(fl.F(), col.cx, col.cy, col.w, col.d);
    // MakeRoom returns the new room's index, so 0 means the room was made.
    ASSERT_EQ(fl.MakeRoom(2.5f, 0.5f), 0) << c.what;
    FiniWork& w = fl.engine.Work();
    w.FormulaLines.clear();
    // The value returned is the net floor area, the same figure as on the first line.
    EXPECT_NEAR(MakeFloorFormula(fl.m, w, 0, 0.5f), c.net, 0.001f) << c.what;
    EXPECT_EQ(w.FormulaLines, c.lines) << c.what;
  }
}

TEST(FiniFloorFormula, AThresholdOfZeroDeductsEverySection) {
  FiniFloor fl;
  fl.FourWalls();
  AddColumn(fl.F(), 1.5f, 2.0f, 0.6f, 0.6f);
  ASSERT_EQ(fl.MakeRoom(3.5f, 2.0f), 0);
  const auto lines = FloorLines(fl, 0, 0.0f);
  EXPECT_EQ(lines.front(), "1011\\[床]↓\\㎡\\=19.64");
  EXPECT_EQ(lines[2], "1011\\[柱]⊿\\㎡\\=-0.36");
}

// The corner column's outline reaches 0.2 into the walls, so only its 0.4 × 0.4 part lies in the
// room; that part cuts the floor to 20 − 0.16 = 19.84, is listed but not deducted, and is centred
// at 200, 200.
TEST(FiniFloorFormula, AColumnInTheCornerCountsWithItsPartInTheRoom) {
  FiniFloor fl;
  const float t = 0.2f;
  AddMember(fl.F(), 1, "C1", {{-t, -t}, {0.4f, -t}, {0.4f, 0}, {0.4f, 0.4f}, {0, 0.4f}, {-t, 0.4f}});
  AddMember(fl.F(), 5, "W1", {{0.4f, -t}, {5 + t, -t}, {5 + t, 0}, {5, 0}, {0.4f, 0}});
  AddMember(fl.F(), 5, "W1", {{-t, 0.4f}, {0, 0.4f}, {0, 4}, {-t, 4}});
  AddMember(fl.F(), 5, "W1", {{5, 0}, {5 + t, 0}, {5 + t, 4}, {5, 4}});
  AddMember(fl.F(), 5, "W1", {{-t, 4}, {0, 4}, {5, 4}, {5 + t, 4}, {5 + t, 4 + t}, {-t, 4 + t}});
  ASSERT_EQ(fl.MakeRoom(2.5f, 2.0f), 0);
  const auto lines = FloorLines(fl, 0);
  const std::vector<std::string> expected{"1011\\[床]↓\\㎡\\=19.84", "1011\\+A\\19.84\\19.84\\_",
                                          "1011\\[柱]⊿\\㎡\\=-0.00", "1011\\-Ca\\-0.40x0.40\\-0.16\\_200\\200"};
  EXPECT_EQ(lines, expected);
}

// Twenty-seven 0.1 × 0.1 columns after three heading lines: the 26th takes 'z' and the 27th the
// next character, '{'.
TEST(FiniFloorFormula, ColumnLettersRunOnPastZ) {
  FiniFloor fl;
  fl.FourWalls();
  for (int32_t k = 0; k < 27; ++k) AddColumn(fl.F(), 0.5f + 0.15f * static_cast<float>(k), 3.0f, 0.1f, 0.1f);
  ASSERT_EQ(fl.MakeRoom(2.5f, 1.0f), 0);
  const auto lines = FloorLines(fl, 0);
  ASSERT_EQ(lines.size(), 3u + 27u);
  EXPECT_EQ(lines[3 + 25].substr(0, 9), "1011\\-Cz\\");
  EXPECT_EQ(lines[3 + 26].substr(0, 9), "1011\\-C{\\");
}

// The block edges of a room's floor pieces: only the room's run, only the
// pieces of the key, each with its block and edge kind.
TEST(FiniFloorFormula, TheRoomsPiecesOfOneKeyBecomeItsEdges) {
  // Pieces carry their key in Room, their block in Third and their edge kind in Last; room 1's run
  // {1, 5} covers pieces 1 to 4, so piece 5 is left out although its key matches.
  FiniFloor fl;
  std::vector<CpxRoomFaceSeg> pieces(6);
  const int32_t keys[] = {0, 1, 1, 0, 1, 1};
  const int32_t blocks[] = {0, 0, 1, 0, 2, 0};
  const float kinds[] = {1, 1, -1, 1, 1, -1};
  for (size_t k = 0; k < pieces.size(); ++k) {
    pieces[k].Room = keys[k], pieces[k].Third = blocks[k], pieces[k].Last = kinds[k];
    pieces[k].X1 = static_cast<float>(k), pieces[k].X2 = static_cast<float>(k) + 1;
  }
  pieces[2].Mark = -1;
  WriteRoomList(fl.F(), kFiniRoomPieces, pieces);
  std::vector<CpxRoom> rooms(2);
  rooms[1].Pieces = {1, 5};
  WriteRoomList(fl.F(), kFiniRooms, rooms);
  struct Case {
    int32_t room, key;
    std::vector<int32_t> starts;  // the pieces taken, by their x1
  } cases[] = {{1, 1, {1, 2, 4}}, {1, 0, {3}}, {0, 1, {}}, {7, 1, {}}};
  for (const Case& c : cases) {
    CollectRoomEdgesByKey(fl.F(), fl.engine.Work(), c.room, c.key);
    std::vector<int32_t> got;
    for (const FiniWorkSeg& s : fl.engine.Work().PerimeterSegments) got.push_back(static_cast<int32_t>(s.X1));
    EXPECT_EQ(got, c.starts) << c.room << "/" << c.key;
  }
  // Edge 1 comes from piece 2, whose block 1 becomes Obj, whose kind -1 becomes Vtx and whose Mark
  // of -1 is kept.
  CollectRoomEdgesByKey(fl.F(), fl.engine.Work(), 1, 1);
  const auto& p = fl.engine.Work().PerimeterSegments;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1].Tag, 1);
  EXPECT_EQ(p[1].Mark, -1);
  EXPECT_EQ(p[1].Obj, 1);
  EXPECT_EQ(p[1].Vtx, -1);
  EXPECT_FLOAT_EQ(p[1].X2, 3);
  EXPECT_EQ(p[2].Obj, 2);
  EXPECT_EQ(p[2].Vtx, 1);
}

// Only the turn at each point is tested: 0.0000436 over 5 m is about 0.0005 degree and is merged,
// 0.0001745 over 5 m is about 0.002 degree and stays, and the ring's first point is never removed.
TEST(FiniFloorFormula, StraightThroughPointsLeaveTheRing) {
  struct Case {
    const char* what;
    Pts points;
    size_t kept;
  };
  const Case cases[] = {
      {"a point in the middle of the second side", {{0, 0}, {5, 0}, {5, 2}, {5, 4}, {0, 4}}, 4},
      {"a point on the side closing at the first stays", {{0, 2}, {0, 0}, {5, 0}, {5, 4}, {0, 4}}, 5},
      {"0.0005 degree apart merge", {{0, 0}, {5, 0}, {10, 0.0000436f}, {10, 4}, {0, 4}}, 4},
      {"0.002 degree apart stay", {{0, 0}, {5, 0}, {10, 0.0001745f}, {10, 4}, {0, 4}}, 5},
  };
  for (const Case& c : cases) {
    FiniWork w;
    // Each segment holds only its start point; the ring closes from the last point back to the
    // first.
    for (const auto& [x, y] : c.points) {
      FiniWorkSeg s;
      s.X1 = x, s.Y1 = y;
      w.PerimeterSegments.push_back(s);
    }
    MergeCollinearPerimeter(w);
    EXPECT_EQ(w.PerimeterSegments.size(), c.kept) << c.what;
  }
}

}  // namespace
}  // namespace vorb::test
