// Shape edits of a room outline: lines shrunk and enlarged, segments moved
// onto an alignment line, the centre lines and wall bodies following the
// lines, and 戻す bringing the three lists back.
#include <gtest/gtest.h>

#include <cmath>

#include "plan/PlanRoomOffsets.h"
#include "plan/PlanRoomShape.h"
#include "plan/PlanRoomWalls.h"
#include "plan/PlanRooms.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;

// A closed room through the points, centre lines equal to the room lines,
// zero bodies along them.
PlanModel Room(const std::vector<GeoPoint>& pts) {
  PlanModel m;
  ResetPlanModel(m, {}, 3);
  m.CurFloor = 2;
  m.PlanWorkMode = kRoomWorkMode;
  m.PlanFiniSubMode = 2;
  RoomWork& w = m.Cur().RoomEdit;
  for (size_t i = 0; i < pts.size(); ++i) {
    const GeoPoint a = pts[i], b = pts[(i + 1) % pts.size()];
    CpxRoomLine l;
    l.X1 = a.x, l.Y1 = a.y, l.X2 = b.x, l.Y2 = b.y;
    w.Lines.push_back(l);
    CpxRoomWall body;
    body.X = {a.x, a.x, b.x, b.x};
    body.Y = {a.y, a.y, b.y, b.y};
    w.Walls.push_back(body);
  }
  w.CentreLines = w.Lines;
  w.EditRoom.resize(1);
  return m;
}

PlanModel Rect4x3() { return Room({{0, 0}, {4, 0}, {4, 3}, {0, 3}}); }

std::vector<GeoSeg> Segs(const std::vector<CpxRoomLine>& lines) {
  std::vector<GeoSeg> out;
  for (const CpxRoomLine& l : lines) out.push_back({l.X1, l.Y1, l.X2, l.Y2});
  return out;
}

void ExpectSegs(const std::vector<CpxRoomLine>& lines, const std::vector<GeoSeg>& want, const std::string& what) {
  ASSERT_EQ(lines.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(lines[i].X1, want[i].x1, 0.002) << what << " line " << i;
    EXPECT_NEAR(lines[i].Y1, want[i].y1, 0.002) << what << " line " << i;
    EXPECT_NEAR(lines[i].X2, want[i].x2, 0.002) << what << " line " << i;
    EXPECT_NEAR(lines[i].Y2, want[i].y2, 0.002) << what << " line " << i;
  }
}

void ExpectBody(const CpxRoomWall& b, std::array<GeoPoint, 4> c, const std::string& what) {
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(b.X[k], c[k].x, 0.002) << what << " corner " << k;
    EXPECT_NEAR(b.Y[k], c[k].y, 0.002) << what << " corner " << k;
  }
}

const std::vector<GeoSeg> kRect{{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}};

TEST(PlanRoomShape, ShrinkAndEnlarge) {
  struct Case {
    const char* what;
    int32_t marked;  // -1 none
    const char* mm;
    std::vector<GeoSeg> lines;
  };
  const std::vector<Case> cases{
      {"nothing marked", -1, "1000", kRect},
      {"拡大 with 0", 1, "0", kRect},
      {"right side out by 500", 1, "500", {{0, 0, 4.5f, 0}, {4.5f, 0, 4.5f, 3}, {4.5f, 3, 0, 3}, {0, 3, 0, 0}}},
      {"right side in by 1500", 1, "-1500", {{0, 0, 2.5f, 0}, {2.5f, 0, 2.5f, 3}, {2.5f, 3, 0, 3}, {0, 3, 0, 0}}},
      {"a text that is no number moves nothing", 1, "abc", kRect},
  };
  for (const Case& c : cases) {
    PlanModel m = Rect4x3();
    RoomModeState st;
    RoomWork& w = m.Cur().RoomEdit;
    if (c.marked >= 0) w.Lines[static_cast<size_t>(c.marked)].Flag = 1;
    st.ShapeDistance = c.mm;
    RunRoomShapeOp(m, st);
    ExpectSegs(w.Lines, c.lines, c.what);
    // No walls: the centre lines are the room lines again.
    ExpectSegs(w.CentreLines, c.lines, std::string(c.what) + " centre lines");
    EXPECT_EQ(w.Walls.size(), w.Lines.size()) << c.what;
    for (const CpxRoomLine& l : w.Lines) EXPECT_EQ(l.Flag, 0) << c.what;
    // The backup holds the outline before, with its selection.
    ExpectSegs(w.LinesBackup, kRect, std::string(c.what) + " backup");
  }
}

TEST(PlanRoomShape, AJoinKeepsTheThreeListsInStepAndUndoBringsThemBack) {
  ScriptedUserIO io;
  // The bottom in two collinear lines, RC150 laid structure-based on all.
  PlanModel m = Room({{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}});
  RoomModeState st;
  RoomWork& w = m.Cur().RoomEdit;
  for (CpxRoomLine& l : w.Lines) l.Flag = 1;
  SetWallKindOnLines(m, st, 0, 1, "RC150[150*S>S]");
  ASSERT_EQ(w.Lines.size(), 5u);
  const auto lines = Segs(w.Lines), centres = Segs(w.CentreLines);
  const std::vector<CpxRoomWall> bodies = w.Walls;

  // The right half of the bottom 500 mm into the room: a join between the
  // two bottom lines.
  w.Lines[1].Flag = 1;
  st.ShapeDistance = "-500";
  RunRoomShapeOp(m, st);
  ASSERT_EQ(w.Lines.size(), 6u);
  ASSERT_EQ(w.CentreLines.size(), 6u);
  ASSERT_EQ(w.Walls.size(), 6u);
  EXPECT_EQ(w.Lines[1].New, 1);
  EXPECT_EQ(w.Lines[1].Kind, 0);
  EXPECT_EQ(w.Lines[1].Aux, kPlanNone);
  EXPECT_EQ(w.Lines[2].Kind, 5);
  EXPECT_EQ(w.Lines[2].WallName, "RC150");
  ExpectSegs(w.Lines,
             {{0.075f, 0.075f, 2, 0.075f}, {2, 0.075f, 2, 0.575f}, {2, 0.575f, 3.925f, 0.575f},
              {3.925f, 0.575f, 3.925f, 2.925f}, {3.925f, 2.925f, 0.075f, 2.925f}, {0.075f, 2.925f, 0.075f, 0.075f}},
             "lines");
  // The moved line's centre line, the join's from the old corner up to it,
  // the right side's starting at the new corner.
  ExpectSegs(w.CentreLines,
             {{0, 0, 2, 0}, {2, 0, 2, 0.5f}, {2, 0.5f, 4, 0.5f}, {4, 0.5f, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}},
             "centre lines");
  ExpectBody(w.Walls[2], {{{2, 0.575f}, {2, 0.425f}, {4, 0.425f}, {4, 0.575f}}}, "moved body");
  EXPECT_FLOAT_EQ(w.Walls[1].Thickness, 0);
  EXPECT_TRUE(w.Walls[1].Name.empty());
  EXPECT_EQ(w.Walls[2].Name, "RC150");

  ASSERT_TRUE(UndoRoomShape(w));
  ExpectSegs(w.Lines, lines, "lines back");
  ExpectSegs(w.CentreLines, centres, "centre lines back");
  ASSERT_EQ(w.Walls.size(), bodies.size());
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_EQ(w.Walls[i].X, bodies[i].X) << "body back " << i;
    EXPECT_EQ(w.Walls[i].Y, bodies[i].Y) << "body back " << i;
    EXPECT_EQ(w.Walls[i].Name, bodies[i].Name) << "body back " << i;
  }

  // Moved again after the undo: the same result as the first time.
  w.Lines[1].Flag = 1;
  RunRoomShapeOp(m, st);
  ASSERT_EQ(w.CentreLines.size(), 6u);
  ExpectBody(w.Walls[2], {{{2, 0.575f}, {2, 0.425f}, {4, 0.425f}, {4, 0.575f}}}, "moved again");
}

TEST(PlanRoomShape, ADesignBasedWallStaysOutsideTheMovedLine) {
  ScriptedUserIO io;
  PlanModel m = Rect4x3();
  RoomModeState st;
  st.Basis = 1;
  RoomWork& w = m.Cur().RoomEdit;
  w.Lines[0].Flag = 1;
  SetWallKindOnLines(m, st, 0, 1, "RC100[100*S>S]");
  // The right side enlarged by 500 mm: the bottom's body follows it
  // outward, 100 mm below the line.
  w.Lines[1].Flag = 1;
  st.ShapeDistance = "500";
  RunRoomShapeOp(m, st);
  ExpectBody(w.Walls[0], {{{0, 0}, {0, -0.1f}, {4.5f, -0.1f}, {4.5f, 0}}}, "bottom");
  EXPECT_EQ(w.Lines[2].Flag, 0);
  // A structure-based wall keeps its body centred on its centre line.
  st.Basis = 0;
  w.Lines[2].Flag = 1;
  SetWallKindOnLines(m, st, 0, 1, "RC100[100*S>S]");
  w.Lines[1].Flag = 1;
  st.ShapeDistance = "0";
  RunRoomShapeOp(m, st);
  EXPECT_NEAR(w.Walls[2].Y[1], 3.05f, 0.002);
  EXPECT_NEAR(w.Walls[2].Y[0], 2.95f, 0.002);
}

TEST(PlanRoomShape, UndoWithoutABackupKeepsTheRoom) {
  PlanModel m = Rect4x3();
  RoomWork& w = m.Cur().RoomEdit;
  EXPECT_FALSE(UndoRoomShape(w));
  ExpectSegs(w.Lines, kRect, "kept");
  // An outline still being drawn (two lines, not closed) is neither
  // reshaped nor replaced by the backup of the room before it.
  {
    PlanModel drawing = Rect4x3();
    RoomWork& d = drawing.Cur().RoomEdit;
    d.LinesBackup = d.Lines;
    d.EditRoom.clear();
    d.Lines.resize(2);
    d.Lines[1].Flag = 1;
    RoomModeState st;
    st.ShapeDistance = "500";
    RunRoomShapeOp(drawing, st);
    EXPECT_FALSE(UndoRoomShape(d));
    ExpectSegs(d.Lines, {kRect[0], kRect[1]}, "the outline being drawn");
  }
  // A backup of the lines alone (as the outer-face tools take it) brings
  // back the lines only.
  SaveRoomLinesBackup(w);
  w.Lines[0].X1 = 1;
  w.CentreLines[0].X1 = 2;
  ASSERT_TRUE(UndoRoomShape(w));
  EXPECT_FLOAT_EQ(w.Lines[0].X1, 0);
  EXPECT_FLOAT_EQ(w.CentreLines[0].X1, 2);
}

TEST(PlanRoomShape, AlignmentRefusals) {
  const GeoSeg none{}, right{4.5f, -100, 4.5f, 103};
  struct Case {
    bool selected;
    GeoSeg align;
    const char* message;
  };
  for (const Case& c : {Case{false, none, kAlignNothingMessage}, Case{true, none, kAlignNoLineMessage},
                        Case{false, right, kAlignNoSegmentMessage}}) {
    ScriptedUserIO io;
    PlanModel m = Rect4x3();
    RoomModeState st;
    st.ShapeOp = kShapeAlign;
    st.AlignLine = c.align;
    m.Cur().RoomEdit.Lines[1].Flag = c.selected ? 1 : 0;
    RunRoomShapeOp(m, st);
    EXPECT_EQ(io.LastText(), c.message);
    ExpectSegs(m.Cur().RoomEdit.Lines, kRect, c.message);
    EXPECT_FLOAT_EQ(st.AlignLine.y2, 0) << "the alignment line is dropped";
  }
}

TEST(PlanRoomShape, SegmentsMovedOntoTheAlignmentLine) {
  struct Case {
    const char* what;
    int32_t selected;
    GeoSeg align;
    std::vector<GeoSeg> lines;
  };
  const std::vector<Case> cases{
      // The neighbours, attached at one end each, grow by 0.5 m.
      {"right side onto a line 0.5 m right", 1, {4.5f, -100, 4.5f, 103},
       {{0, 0, 4.5f, 0}, {4.5f, 0, 4.5f, 3}, {4.5f, 3, 0, 3}, {0, 3, 0, 0}}},
      {"its own line: unchanged", 1, {4, -100, 4, 103}, kRect},
      // A segment across the alignment line collapses onto the crossing.
      {"bottom across x = 2", 0, {2, -100, 2, 103}, {{2, 0, 2, 0}, {2, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 2, 0}}},
  };
  for (const Case& c : cases) {
    ScriptedUserIO io;
    PlanModel m = Rect4x3();
    RoomModeState st;
    st.ShapeOp = kShapeAlign;
    st.AlignLine = c.align;
    RoomWork& w = m.Cur().RoomEdit;
    w.Lines[1].Aux = 77;
    w.Lines[static_cast<size_t>(c.selected)].Flag = 1;
    RunRoomShapeOp(m, st);
    EXPECT_TRUE(io.shown.empty()) << c.what;
    ExpectSegs(w.Lines, c.lines, c.what);
    ExpectSegs(w.CentreLines, c.lines, std::string(c.what) + " centre lines");
    for (const CpxRoomLine& l : w.Lines) EXPECT_EQ(l.Flag, 0) << c.what;
    EXPECT_EQ(w.Lines[1].Aux, 77) << "the lines' own fields are kept";
    ASSERT_TRUE(UndoRoomShape(w));
    ExpectSegs(w.Lines, kRect, std::string(c.what) + " undone");
    ExpectSegs(w.CentreLines, kRect, std::string(c.what) + " centre lines undone");
  }
}

TEST(PlanRoomShape, ARightClickUnderAlignmentDesignatesTheLine) {
  PlanModel m = Rect4x3();
  RoomModeState st;
  st.Editing = 1;
  st.ItemKind = 0;
  ChooseRoomShapeOp(st, kShapeAlign);
  st.HoverOwner = 1;
  EXPECT_TRUE(RoomMouseUp(m, st, 1, 0, 0));
  EXPECT_EQ(m.Cur().RoomEdit.Lines[1].Flag, 1);
  EXPECT_NEAR(st.AlignLine.x1, 4, 0.001);
  EXPECT_NEAR(st.AlignLine.y1, -100, 0.001);
  EXPECT_NEAR(st.AlignLine.y2, 103, 0.001);
  // A left click only selects; a right click that clears does not designate.
  st.AlignLine = {};
  st.HoverOwner = 2;
  EXPECT_FALSE(RoomMouseUp(m, st, 0, 0, 0));
  st.HoverOwner = 1;
  EXPECT_FALSE(RoomMouseUp(m, st, 1, 0, 0));
  EXPECT_FLOAT_EQ(st.AlignLine.y2, 0);
  // Under 縮小と拡大 a right click only selects.
  ChooseRoomShapeOp(st, kShapeOffset);
  EXPECT_FALSE(RoomMouseUp(m, st, 1, 0, 0));
  EXPECT_FLOAT_EQ(st.AlignLine.y2, 0);
  // Choosing 線ｱﾗｲﾝﾒﾝﾄ again drops a designated line.
  st.AlignLine = {1, 2, 3, 4};
  ChooseRoomShapeOp(st, kShapeAlign);
  EXPECT_FLOAT_EQ(st.AlignLine.x1, 0);
}

TEST(PlanRoomShape, TheOtherOperationsOnlyRejoin) {
  for (int32_t op : {1, 2, 3, 5}) {
    PlanModel m = Rect4x3();
    RoomModeState st;
    ChooseRoomShapeOp(st, op);
    st.ShapeDistance = "500";
    RoomWork& w = m.Cur().RoomEdit;
    w.Lines[1].Flag = 1;
    RunRoomShapeOp(m, st);
    ExpectSegs(w.Lines, kRect, kRoomShapeOps[static_cast<size_t>(op)]);
    ExpectSegs(w.CentreLines, kRect, kRoomShapeOps[static_cast<size_t>(op)]);
  }
}

TEST(PlanRoomShape, EveryWallPlacementMakesTheSelectedLinesWallLines) {
  for (const char* item : {"RC150[150*S>S]", "*LGS65[65*F>C]", "仮想線[0*S>S]"}) {
    for (int32_t basis : {0, 1}) {
      ScriptedUserIO io;
      PlanModel m = Rect4x3();
      RoomModeState st;
      st.Basis = basis;
      m.Cur().RoomEdit.Lines[0].Flag = 1;
      const bool first = std::string(item).rfind("仮想線", 0) == 0;
      SetWallKindOnLines(m, st, 0, first ? 0 : 1, item);
      const RoomWork& w = m.Cur().RoomEdit;
      const std::string what = std::string(item) + " basis " + std::to_string(basis);
      EXPECT_EQ(w.Lines[0].Kind, 5) << what;
      EXPECT_EQ(w.Lines[0].WallName, ReadWallKindItem(item, first).Name) << what;
      EXPECT_EQ(w.Lines[1].Kind, 0) << what;
    }
  }
}

}  // namespace
}  // namespace vorb
