// Walls of an individual room: picking the line under the pointer, wall
// kinds laid structure- or design-based, bodies cut at column faces, the
// candidate outline along the far faces, and the parallel shift of marked
// outline lines with its joining segments.
#include <gtest/gtest.h>

#include <cmath>

#include "plan/rooms/PlanRoomHover.h"
#include "plan/rooms/PlanRoomOffsets.h"
#include "plan/rooms/PlanRoomWalls.h"
#include "plan/rooms/PlanRooms.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;

CpxRoomLine Line(float x1, float y1, float x2, float y2, int32_t kind = 0) {
  CpxRoomLine l;
  l.Kind = kind;
  l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
  return l;
}

CpxRoomWall ZeroBodyOn(const CpxRoomLine& l) {
  CpxRoomWall b;
  b.X = {l.X1, l.X1, l.X2, l.X2};
  b.Y = {l.Y1, l.Y1, l.Y2, l.Y2};
  return b;
}

// A closed room through the points (counter-clockwise unless given the
// other way), centre lines equal to the room lines, zero bodies; kinds[i]
// for line i.
PlanModel Room(std::vector<GeoPoint> pts, std::vector<int32_t> kinds = {}) {
  PlanModel m;
  ResetPlanModel(m, {}, 3);
  m.CurFloor = 2;
  m.PlanWorkMode = kRoomWorkMode;
  m.PlanFiniSubMode = 2;
  RoomWork& w = m.Cur().RoomEdit;
  for (size_t i = 0; i < pts.size(); ++i) {
    const GeoPoint a = pts[i], b = pts[(i + 1) % pts.size()];
    w.Lines.push_back(Line(a.x, a.y, b.x, b.y, i < kinds.size() ? kinds[i] : 0));
    w.Walls.push_back(ZeroBodyOn(w.Lines.back()));
  }
  w.CentreLines = w.Lines;
  return m;
}

PlanModel Rect4x3() { return Room({{0, 0}, {4, 0}, {4, 3}, {0, 3}}); }

// 100 pixels a metre, metre (0, 0) at pixel (50, 450).
RoomModeState View() {
  RoomModeState st;
  st.Editing = 1;
  st.Scale = 0.1f;
  st.OriginX = 50;
  st.OriginY = 450;
  return st;
}
int32_t Px(float x) { return static_cast<int32_t>(std::lround(50 + x * 100)); }
int32_t Py(float y) { return static_cast<int32_t>(std::lround(450 - y * 100)); }

void ExpectPoint(float x, float y, float ex, float ey, const std::string& what) {
  EXPECT_NEAR(x, ex, 0.002) << what;
  EXPECT_NEAR(y, ey, 0.002) << what;
}

void ExpectBody(const CpxRoomWall& b, std::array<GeoPoint, 4> c, const std::string& what) {
  for (size_t k = 0; k < 4; ++k) ExpectPoint(b.X[k], b.Y[k], c[k].x, c[k].y, what + " corner " + std::to_string(k));
}

TEST(PlanRoomWallsTest, LineUnderTheProbe) {
  // Line 0 and line 1 both cross the probe at (2, 0); line 2 runs parallel
  // to the first diagonal and crosses only the second; line 3 is a column
  // face beside line 2.
  const std::vector<CpxRoomLine> lines{Line(0, 0, 4, 0), Line(0, 0.001f, 4, 0.001f),
                                       Line(4.002f, 1, 6.002f, 3), Line(8, 0, 8, 3, 1)};
  struct Case {
    GeoPoint p;
    bool columnsOnly;
    int32_t want;
  } cases[] = {
      {{2, 0.002f}, false, 0},   // two lines under the probe: the earlier wins
      {{2, 0.01f}, false, -1},   // 10 mm away: more than 3 pixels
      {{5, 2}, false, 2},        // found by the second diagonal only
      {{8.002f, 1}, false, 3},   // a column face is a line like any other
      {{2, 0.002f}, true, -1},   // column faces only: plain lines ignored
      {{8.002f, 1}, true, 3},
  };
  for (const Case& c : cases) {
    GeoSeg seg;
    EXPECT_EQ(LineUnderProbe(lines, c.p, 0.003f, c.columnsOnly, seg), c.want) << c.p.x << "," << c.p.y;
  }
}

TEST(PlanRoomWallsTest, HoverFollowsThePointerAndAClickSelectsTheLine) {
  PlanModel m = Rect4x3();
  RoomModeState st = View();
  struct Step {
    GeoPoint at;
    bool repaint;
    int32_t owner;
  } steps[] = {
      {{2, 0}, true, 0},           // onto the bottom line
      {{2.5f, 0}, false, 0},       // along the same line: nothing to repaint
      {{4, 1.5f}, true, 1},        // onto the right line
      {{2, 1.5f}, true, kPlanNone},  // off every line
      {{2, 1}, false, kPlanNone},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(HoverRoomLine(m, st, Px(s.at.x), Py(s.at.y)), s.repaint) << s.at.x << "," << s.at.y;
    EXPECT_EQ(st.HoverOwner, s.owner) << s.at.x << "," << s.at.y;
    EXPECT_EQ(st.HoverHit, s.owner == kPlanNone ? 0 : 1);
  }
  // The mouse of the room view: a move over the top line then a click
  // selects it, another click takes the selection away.
  RoomMouseMove(m, st, Px(1), Py(3));
  ASSERT_EQ(st.HoverOwner, 2);
  EXPECT_FLOAT_EQ(st.ShownHoverSeg.y1, 3);
  RoomMouseUp(m, st, 0, Px(1), Py(3));
  EXPECT_EQ(m.Cur().RoomEdit.Lines[2].Flag, 1);
  RoomMouseUp(m, st, 0, Px(1), Py(3));
  EXPECT_EQ(m.Cur().RoomEdit.Lines[2].Flag, 0);
  // Column deletion picks only column faces.
  m.Cur().RoomEdit.Lines[3].Kind = 1;
  m.PlanFiniSubMode = 44;
  RoomMouseMove(m, st, Px(2), Py(0));
  EXPECT_EQ(st.HoverOwner, kPlanNone);
  RoomMouseMove(m, st, Px(0), Py(2));
  EXPECT_EQ(st.HoverOwner, 3);
}

TEST(PlanRoomWallsTest, CentreAndCandidateHoverKeepTheirOwnIndexes) {
  PlanModel m = Rect4x3();
  RoomModeState st = View();
  st.CandidateLines = {Line(-1, -1, 5, -1)};
  EXPECT_TRUE(HoverCandidateLine(st, Px(2), Py(-1)));
  EXPECT_EQ(st.HoverIndex2, 0);
  EXPECT_EQ(st.CandidateMarkShown, 1);
  EXPECT_TRUE(HoverCentreLine(m, st, Px(4), Py(1)));
  EXPECT_EQ(st.HoverAux, 1);
  EXPECT_EQ(st.HoverOwner, kPlanNone);
  EXPECT_TRUE(HoverCandidateLine(st, Px(2), Py(1)));
  EXPECT_EQ(st.HoverIndex2, kPlanNone);
  EXPECT_EQ(st.HoverAux, 1);
}

TEST(PlanRoomWallsTest, WallKindItemsRead) {
  struct Case {
    const char* item;
    bool first;
    int32_t type;
    float t;
    const char* name;
  } cases[] = {
      {"仮想線[0*S>S]", true, 9999, 0, "仮想線"},
      {"RC150[150*S>S]", false, 0, 0.15f, "RC150"},
      {"*LGS65[65*F>C]", false, 1, 0.065f, "*LGS65"},
  };
  for (const Case& c : cases) {
    const WallKindItem k = ReadWallKindItem(c.item, c.first);
    EXPECT_EQ(k.WallType, c.type) << c.item;
    EXPECT_FLOAT_EQ(k.Thickness, c.t) << c.item;
    EXPECT_EQ(k.Name, c.name) << c.item;
  }
}

void SelectAll(PlanModel& m) {
  for (CpxRoomLine& l : m.Cur().RoomEdit.Lines) l.Flag = 1;
}

TEST(PlanRoomWallsTest, DesignBasedWallsGrowOutward) {
  ScriptedUserIO io;
  PlanModel m = Rect4x3();
  RoomModeState st = View();
  st.Basis = 1;
  m.Cur().RoomEdit.Lines[0].Flag = 1;
  m.Cur().RoomEdit.Lines[1].Flag = 1;
  SetWallKindOnLines(m, st, 1, 2, "RC100[100*S>S]");
  const RoomWork& w = m.Cur().RoomEdit;
  ExpectPoint(w.Lines[0].X1, w.Lines[0].Y1, 0, 0, "the room line stays");
  ExpectBody(w.Walls[0], {{{0, 0}, {0, -0.1f}, {4, -0.1f}, {4, 0}}}, "bottom");
  ExpectBody(w.Walls[1], {{{4, 0}, {4.1f, 0}, {4.1f, 3}, {4, 3}}}, "right");
  EXPECT_EQ(w.Walls[0].Fill, 0);  // right button: drawn as an outline
  EXPECT_EQ(w.Lines[0].Kind, 5);
  EXPECT_EQ(w.Lines[0].Aux, 0);
  EXPECT_EQ(w.Lines[0].WallName, "RC100");
  EXPECT_EQ(w.Walls[2].Name, "");  // unselected lines keep their bodies
  for (const CpxRoomLine& l : w.Lines) EXPECT_EQ(l.Flag, 0);
}

TEST(PlanRoomWallsTest, StructureBasedWallsCentreOnTheOldLine) {
  ScriptedUserIO io;
  PlanModel m = Rect4x3();
  RoomModeState st = View();
  SelectAll(m);
  SetWallKindOnLines(m, st, 0, 1, "RC150[150*S>S]");
  const RoomWork& w = m.Cur().RoomEdit;
  ASSERT_EQ(w.Lines.size(), 4u);
  ASSERT_EQ(w.CentreLines.size(), 4u);
  ASSERT_EQ(w.Walls.size(), 4u);
  // The room line 75 mm inside the centre line, the body 75 mm each side.
  ExpectPoint(w.Lines[0].X1, w.Lines[0].Y1, 0.075f, 0.075f, "room line start");
  ExpectPoint(w.Lines[0].X2, w.Lines[0].Y2, 3.925f, 0.075f, "room line end");
  ExpectPoint(w.CentreLines[0].X1, w.CentreLines[0].Y1, 0, 0, "centre line");
  ExpectBody(w.Walls[0], {{{0, 0.075f}, {0, -0.075f}, {4, -0.075f}, {4, 0.075f}}}, "bottom");
  EXPECT_EQ(w.Walls[0].Fill, 1);
  EXPECT_FLOAT_EQ(w.Walls[0].Thickness, 0.15f);
  EXPECT_EQ(w.Walls[0].WallType, 0);
  EXPECT_EQ(w.Lines[0].WallName, "RC150");
}

TEST(PlanRoomWallsTest, VirtualLineCollapsesOntoTheLine) {
  for (int32_t basis : {0, 1}) {
    ScriptedUserIO io;
    PlanModel m = Rect4x3();
    RoomModeState st = View();
    st.Basis = basis;
    m.Cur().RoomEdit.Lines[0].Flag = 1;
    SetWallKindOnLines(m, st, 0, 0, "仮想線[0*S>S]");
    const RoomWork& w = m.Cur().RoomEdit;
    EXPECT_EQ(w.Walls[0].WallType, 9999);
    EXPECT_FLOAT_EQ(w.Walls[0].Thickness, 0);
    ExpectBody(w.Walls[0], {{{0, 0}, {0, 0}, {4, 0}, {4, 0}}}, "basis " + std::to_string(basis));
    ExpectPoint(w.Lines[0].X1, w.Lines[0].Y1, 0, 0, "line kept");
    EXPECT_EQ(w.Lines[0].Kind, 5);
    EXPECT_EQ(w.Lines[0].WallName, "仮想線");
  }
}

TEST(PlanRoomWallsTest, NoItemOrAColumnFaceRefused) {
  ScriptedUserIO io;
  PlanModel m = Room({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {0, 1, 0, 0});
  RoomModeState st = View();
  st.Basis = 1;
  m.Cur().RoomEdit.Lines[0].Flag = 1;
  SetWallKindOnLines(m, st, 0, -1, "");
  EXPECT_EQ(io.LastText(), kNoWallKindMessage);
  EXPECT_EQ(m.Cur().RoomEdit.Lines[0].Flag, 0);
  EXPECT_EQ(m.Cur().RoomEdit.Lines[0].Kind, 0);
  // A column face among the selection: Yes starts the selection again, No
  // lays the wall on every selected line.
  for (Answer a : {Answer::Yes, Answer::No}) {
    m.Cur().RoomEdit.Lines[0].Flag = m.Cur().RoomEdit.Lines[1].Flag = 1;
    io.answers.push_back(a);
    SetWallKindOnLines(m, st, 0, 1, "RC100[100*S>S]");
    EXPECT_EQ(m.Cur().RoomEdit.Lines[0].WallName, a == Answer::Yes ? "" : "RC100");
    EXPECT_EQ(m.Cur().RoomEdit.Lines[1].Flag, 0);
  }
}

TEST(PlanRoomWallsTest, BodiesCutAtColumnFaces) {
  // A bottom line 0..4 between two short column faces (lines 3 and 1 of
  // a room whose corners are cut at x 0.5 and 3.5), and one with a
  // column face on one side only.
  struct Case {
    std::vector<int32_t> kinds;
    float start, end;
  } cases[] = {{{0, 1, 0, 1}, 0.5f, 3.5f}, {{0, 1, 0, 0}, 0, 3.5f}};
  for (const Case& c : cases) {
    PlanModel m = Room({{0.5f, 0}, {3.5f, 0}, {3.5f, 3}, {0.5f, 3}}, c.kinds);
    RoomWork& w = m.Cur().RoomEdit;
    RoomModeState st = View();
    w.Walls[0] = ZeroBodyOn(Line(0, 0, 4, 0));
    w.Walls[0].X = {0, 0, 4, 4};
    w.Walls[0].Y = {0, -0.1f, -0.1f, 0};
    st.ScratchWalls = w.Walls;
    TrimWallBodiesAtColumns(w, st);
    ExpectBody(w.Walls[0], {{{c.start, 0}, {c.start, -0.1f}, {c.end, -0.1f}, {c.end, 0}}},
               "kinds " + std::to_string(c.kinds[3]));
  }
}

TEST(PlanRoomWallsTest, CandidateOutlineAlongTheFarFaces) {
  ScriptedUserIO io;
  PlanModel m = Rect4x3();
  RoomModeState st = View();
  st.Basis = 1;
  SelectAll(m);
  SetWallKindOnLines(m, st, 0, 1, "RC100[100*S>S]");
  BuildRoomLinesFromOutline(m, st);
  ASSERT_EQ(st.CandidateLines.size(), 4u);
  // Line 0 along wall 0, closing round.
  ExpectPoint(st.CandidateLines[0].X1, st.CandidateLines[0].Y1, -0.1f, -0.1f, "first start");
  ExpectPoint(st.CandidateLines[0].X2, st.CandidateLines[0].Y2, 4.1f, -0.1f, "first end");
  ExpectPoint(st.CandidateLines[3].X2, st.CandidateLines[3].Y2, -0.1f, -0.1f, "closed");
  st.Basis = 0;
  CollectAutoRoomLines(m, st);
  ASSERT_EQ(st.CandidateLines.size(), 4u);
  ExpectPoint(st.CandidateLines[0].X1, st.CandidateLines[0].Y1, -0.1f, -0.1f, "structure-based");
  // No wall kinds: no structure-based outline.
  PlanModel bare = Rect4x3();
  CollectAutoRoomLines(bare, st);
  EXPECT_TRUE(st.CandidateLines.empty());
  // Design-based: the column face across the lower right corner is left
  // out, the outline cuts across it.
  PlanModel col = Room({{0, 0}, {3.5f, 0}, {4, 0.5f}, {4, 3}, {0, 3}}, {0, 1, 0, 0, 0});
  st.Basis = 1;
  CollectAutoRoomLines(col, st);
  ASSERT_EQ(st.CandidateLines.size(), 4u);
  ExpectPoint(st.CandidateLines[1].X1, st.CandidateLines[1].Y1, 4, 0, "corner across the column");
}

std::vector<CpxRoomLine> RectLines(std::vector<int32_t> flags) {
  PlanModel m = Rect4x3();
  auto lines = m.Cur().RoomEdit.Lines;
  for (size_t i = 0; i < lines.size(); ++i) lines[i].Flag = flags[i];
  return lines;
}

TEST(PlanRoomWallsTest, ShiftedLinesAndTheirJoins) {
  // Nothing marked: the same outline, no join.
  auto segs = ShiftMarkedRoomLines(RectLines({0, 0, 0, 0}), -1.5f);
  ASSERT_EQ(segs.size(), 4u);
  ExpectPoint(segs[1].X1, segs[1].Y1, 4, 0, "unchanged");
  ExpectPoint(segs[1].X2, segs[1].Y2, 4, 3, "unchanged");
  // The right side at −1.5 moves 1.5 m into the room; the neighbours
  // shorten.
  segs = ShiftMarkedRoomLines(RectLines({0, 1, 0, 0}), -1.5f);
  ASSERT_EQ(segs.size(), 4u);
  ExpectPoint(segs[1].X1, segs[1].Y1, 2.5f, 0, "moved");
  ExpectPoint(segs[0].X2, segs[0].Y2, 2.5f, 0, "bottom shortened");
  ExpectPoint(segs[2].X1, segs[2].Y1, 2.5f, 3, "top shortened");
  for (const CpxOutlineSeg& s : segs) EXPECT_EQ(s.Kind, 0);
  // Each by its own offset, positive to the right of the line.
  auto own = RectLines({1, 0, 0, 0});
  own[0].Offset = 0.5f;
  segs = ShiftMarkedRoomLines(own, 9999);
  ExpectPoint(segs[0].X1, segs[0].Y1, 0, -0.5f, "own offset");
  // Two collinear lines along the bottom, the second moved in: a join of
  // kind 1 between them.
  PlanModel m = Room({{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}});
  auto lines = m.Cur().RoomEdit.Lines;
  lines[1].Flag = 1;
  segs = ShiftMarkedRoomLines(lines, -0.5f);
  ASSERT_EQ(segs.size(), 6u);
  EXPECT_EQ(segs[1].Kind, 1);
  ExpectPoint(segs[1].X1, segs[1].Y1, 2, 0, "join start");
  ExpectPoint(segs[1].X2, segs[1].Y2, 2, 0.5f, "join end");
  ExpectPoint(segs[2].X2, segs[2].Y2, 4, 0.5f, "moved line meets the right side");
}

TEST(PlanRoomWallsTest, BackupRestoresTheLinesWithOuterFacesCleared) {
  PlanModel m = Rect4x3();
  RoomWork& w = m.Cur().RoomEdit;
  w.Lines[2].OuterFace = 1;
  SaveRoomLinesBackup(w);
  const auto saved = w.Lines;
  w.Lines.pop_back();
  w.Lines[0].X1 = 9;
  RestoreRoomLinesBackup(w);
  ASSERT_EQ(w.Lines.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(w.Lines[i].X1, saved[i].X1);
    EXPECT_EQ(w.Lines[i].OuterFace, 0);
  }
}

}  // namespace
}  // namespace vorb
