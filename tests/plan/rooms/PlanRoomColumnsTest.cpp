// Columns of an individual room: free columns and their chain numbers,
// columns cut out of the outline across a line or over a corner (either
// way round the outline), refused placements, designated column faces,
// marking and deleting columns, the openings following their lines through
// all of these, and the outline groups of free columns and beams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "plan/rooms/PlanRoomColumns.h"
#include "plan/rooms/PlanRoomBeams.h"
#include "plan/rooms/PlanRoomGroups.h"
#include "plan/rooms/PlanRoomItems.h"
#include "plan/rooms/PlanRoomWalls.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

using test::ScriptedUserIO;

// A closed room through the points, centre lines equal to the room lines,
// zero bodies, the candidate outline built from the bodies.
struct RoomFixture {
  PlanModel m;
  RoomModeState st;
  explicit RoomFixture(const std::vector<GeoPoint>& pts) {
    ResetPlanModel(m, {}, 3);
    m.CurFloor = 2;
    m.PlanWorkMode = kRoomWorkMode;
    m.PlanFiniSubMode = kColumnPlaceSubMode;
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
    st.Editing = 1;
    Choose("St_C[500x500]");
  }
  RoomWork& W() { return m.Cur().RoomEdit; }
  void Choose(const std::string& item, int32_t index = 1) {
    st.ListIndex = index;
    st.ListItem = item;
    BuildRoomLinesFromOutline(m, st);
  }
  bool Place(float x, float y) {
    TrackColumnAt(m, st, {x, y});
    return PlaceColumn(m, st);
  }
};

const std::vector<GeoPoint> kCcw{{0, 0}, {4, 0}, {4, 3}, {0, 3}};
const std::vector<GeoPoint> kCw{{0, 0}, {0, 3}, {4, 3}, {4, 0}};

struct Seg {
  float x1, y1, x2, y2;
  int32_t kind;
};

void ExpectLines(const std::vector<CpxRoomLine>& got, const std::vector<Seg>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    const CpxRoomLine& l = got[i];
    const Seg& s = want[i];
    EXPECT_NEAR(l.X1, s.x1, 0.002) << what << " line " << i;
    EXPECT_NEAR(l.Y1, s.y1, 0.002) << what << " line " << i;
    EXPECT_NEAR(l.X2, s.x2, 0.002) << what << " line " << i;
    EXPECT_NEAR(l.Y2, s.y2, 0.002) << what << " line " << i;
    EXPECT_EQ(l.Kind, s.kind) << what << " line " << i;
    EXPECT_EQ(l.Flag, 0) << what << " line " << i;
  }
}

std::vector<Seg> Outline(const std::vector<GeoPoint>& pts) {
  std::vector<Seg> out;
  for (size_t i = 0; i < pts.size(); ++i)
    out.push_back({pts[i].x, pts[i].y, pts[(i + 1) % pts.size()].x, pts[(i + 1) % pts.size()].y, 0});
  return out;
}

TEST(PlanRoomColumnsTest, FreeColumnsTakeChainsFrom1500) {
  RoomFixture f(kCcw);
  ASSERT_TRUE(f.Place(2, 1.5f));
  const std::vector<CpxRoomMember>& c = f.W().Columns;
  ASSERT_EQ(c.size(), 4u);
  const GeoPoint corners[4] = {{1.75f, 1.25f}, {2.25f, 1.25f}, {2.25f, 1.75f}, {1.75f, 1.75f}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(c[k].X, corners[k].x) << k;
    EXPECT_FLOAT_EQ(c[k].Y, corners[k].y) << k;
    EXPECT_EQ(c[k].Chain, 1500) << k;
    EXPECT_EQ(c[k].State, 0);
    EXPECT_EQ(c[k].Third, 1);
    EXPECT_EQ(c[k].LineLink, -1);
    EXPECT_EQ(c[k].One, 1);
    EXPECT_FLOAT_EQ(c[k].Depth, 9999.0f);
  }
  f.Choose("St_C[300x600]", 2);
  ASSERT_TRUE(f.Place(1, 1));
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[4].Chain, 1501);
  EXPECT_FLOAT_EQ(c[6].X - c[4].X, 0.3f);
  EXPECT_FLOAT_EQ(c[6].Y - c[4].Y, 0.6f);
  EXPECT_EQ(f.st.ColumnChainNext, 1502);
  // A room opened again counts from 1500 but its columns keep their
  // numbers: the next column is not run together with one of them.
  f.st.ColumnChainNext = 1500;
  ASSERT_TRUE(f.Place(3, 1));
  EXPECT_EQ(c[8].Chain, 1502);
  ExpectLines(f.W().Lines, Outline(kCcw), "the outline stays");
}

// A column across the top line or over the top right corner, in a room
// drawn either way round: the cut, then deleting the column gives the
// outline back.
TEST(PlanRoomColumnsTest, ColumnsCutOutOfTheOutlineAndDeletedAgain) {
  struct Case {
    const char* what;
    std::vector<GeoPoint> room;
    GeoPoint at;
    std::vector<Seg> cut;
    size_t face;  // a face of the column
  };
  const std::vector<Case> cases{
      {"across a line",
       kCcw,
       {2, 3.1f},
       {{0, 0, 4, 0, 0},
        {4, 0, 4, 3, 0},
        {4, 3, 2.25f, 3, 0},
        {2.25f, 3, 2.25f, 2.5f, 1},
        {2.25f, 2.5f, 1.75f, 2.5f, 1},
        {1.75f, 2.5f, 1.75f, 3, 1},
        {1.75f, 3, 0, 3, 0},
        {0, 3, 0, 0, 0}},
       4},
      {"across a line, clockwise",
       kCw,
       {2, 3.1f},
       {{0, 0, 0, 3, 0},
        {0, 3, 1.75f, 3, 0},
        {1.75f, 3, 1.75f, 2.5f, 1},
        {1.75f, 2.5f, 2.25f, 2.5f, 1},
        {2.25f, 2.5f, 2.25f, 3, 1},
        {2.25f, 3, 4, 3, 0},
        {4, 3, 4, 0, 0},
        {4, 0, 0, 0, 0}},
       2},
      {"over a corner",
       kCcw,
       {3.9f, 2.9f},
       {{0, 0, 4, 0, 0},
        {4, 0, 4, 2.5f, 0},
        {4, 2.5f, 3.5f, 2.5f, 1},
        {3.5f, 2.5f, 3.5f, 3, 1},
        {3.5f, 3, 0, 3, 0},
        {0, 3, 0, 0, 0}},
       3},
      {"over a corner, clockwise",
       kCw,
       {3.9f, 2.9f},
       {{0, 0, 0, 3, 0},
        {0, 3, 3.5f, 3, 0},
        {3.5f, 3, 3.5f, 2.5f, 1},
        {3.5f, 2.5f, 4, 2.5f, 1},
        {4, 2.5f, 4, 0, 0},
        {4, 0, 0, 0, 0}},
       2},
  };
  for (const Case& c : cases) {
    ScriptedUserIO io;
    RoomFixture f(c.room);
    ASSERT_TRUE(f.Place(c.at.x, c.at.y)) << c.what;
    ExpectLines(f.W().Lines, c.cut, c.what);
    EXPECT_TRUE(f.W().Columns.empty()) << c.what;
    EXPECT_EQ(f.W().CentreLines.size(), c.cut.size()) << c.what;
    ASSERT_EQ(f.W().Walls.size(), c.cut.size()) << c.what;
    EXPECT_EQ(f.W().Walls[c.face].Thickness, 0.0f) << c.what;

    // A click marks every face of the column, another unmarks them.
    f.m.PlanFiniSubMode = kColumnDeleteSubMode;
    f.st.HoverOwner = static_cast<int32_t>(c.face);
    MarkColumnChain(f.m, f.st);
    for (size_t i = 0; i < c.cut.size(); ++i)
      EXPECT_EQ(f.W().Lines[i].Flag, c.cut[i].kind == 1 ? -1 : 0) << c.what << " marked " << i;
    MarkColumnChain(f.m, f.st);
    for (size_t i = 0; i < c.cut.size(); ++i) EXPECT_EQ(f.W().Lines[i].Flag, 0) << c.what << " unmarked " << i;

    // No: nothing deleted, the marks gone. Yes: the outline as it was.
    MarkColumnChain(f.m, f.st);
    io.answers = {Answer::No};
    EXPECT_FALSE(DeleteMarkedColumns(f.m, f.st)) << c.what;
    ExpectLines(f.W().Lines, c.cut, c.what + std::string(", deletion declined"));
    MarkColumnChain(f.m, f.st);
    io.answers = {Answer::Yes};
    ASSERT_TRUE(DeleteMarkedColumns(f.m, f.st)) << c.what;
    EXPECT_EQ(io.LastText(), kDeleteColumnsQuestion);
    ExpectLines(f.W().Lines, Outline(c.room), c.what + std::string(", deleted"));
    EXPECT_EQ(f.W().CentreLines.size(), c.room.size()) << c.what;
    EXPECT_EQ(f.W().Walls.size(), c.room.size()) << c.what;
  }
}

TEST(PlanRoomColumnsTest, ColumnAcrossAStructureWallSitsInTheWall) {
  ScriptedUserIO io;
  RoomFixture f(kCcw);
  for (CpxRoomLine& l : f.W().Lines) l.Flag = 1;
  SetWallKindOnLines(f.m, f.st, 0, 1, "RC150[150*S>S]");
  f.Choose("St_C[500x500]");
  // Room lines 75 mm inside the old lines, far faces 75 mm outside.
  ASSERT_TRUE(f.Place(2, 3));
  const std::vector<CpxRoomLine>& lines = f.W().Lines;
  std::vector<CpxRoomLine> faces;
  for (const CpxRoomLine& l : lines)
    if (l.Kind == 1) faces.push_back(l);
  // The column's outside face on the far face (3.075), its inner faces
  // leading the room line (2.925) round it.
  ExpectLines(faces,
              {{2.25f, 2.925f, 2.25f, 2.575f, 1}, {2.25f, 2.575f, 1.75f, 2.575f, 1}, {1.75f, 2.575f, 1.75f, 2.925f, 1}},
              "faces");
  EXPECT_EQ(lines.size(), 8u);
  EXPECT_EQ(f.W().Walls.size(), 8u);
  EXPECT_EQ(f.W().CentreLines.size(), 8u);
  // The wall pieces either side are cut back to the column.
  const CpxRoomWall& head = f.W().Walls[2];
  EXPECT_EQ(head.Name, "RC150");
  EXPECT_NEAR(std::min(head.X[2], head.X[3]), 2.25f, 0.002);
}

TEST(PlanRoomColumnsTest, PlacementsThatCannotBeLedRoundTheColumnChangeNothing) {
  struct Case {
    const char* what;
    std::vector<GeoPoint> room;
    const char* item;
    GeoPoint at;
    bool structureWalls;
  };
  const std::vector<Case> cases{
      {"touching the line from inside", kCcw, "St_C[500x500]", {2, 2.75f}, false},
      {"crossings on two different lines", kCcw, "St_C[350x400]", {3.875f, 3.0f}, true},
      {"three lines crossed",
       {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
       "St_C[3000x200]",
       {2, 1.5f},
       false},
  };
  for (const Case& c : cases) {
    ScriptedUserIO io;
    RoomFixture f(c.room);
    if (c.structureWalls) {
      for (CpxRoomLine& l : f.W().Lines) l.Flag = 1;
      SetWallKindOnLines(f.m, f.st, 0, 1, "RC150[150*S>S]");
    }
    f.Choose(c.item);
    const RoomWork before = f.W();
    TrackColumnAt(f.m, f.st, c.at);
    EXPECT_EQ(f.st.HitMarkShown, 1) << c.what;
    EXPECT_FALSE(PlaceColumn(f.m, f.st)) << c.what;
    ASSERT_EQ(f.W().Lines.size(), before.Lines.size()) << c.what;
    for (size_t i = 0; i < before.Lines.size(); ++i) {
      EXPECT_EQ(f.W().Lines[i].X1, before.Lines[i].X1) << c.what << i;
      EXPECT_EQ(f.W().Lines[i].Y2, before.Lines[i].Y2) << c.what << i;
      EXPECT_EQ(f.W().Lines[i].Kind, before.Lines[i].Kind) << c.what << i;
    }
    EXPECT_EQ(f.W().Walls.size(), before.Walls.size()) << c.what;
    EXPECT_TRUE(f.W().Columns.empty()) << c.what;
  }
}

TEST(PlanRoomColumnsTest, DeletingJoinsOnlyLinesOfOneWallKind) {
  ScriptedUserIO io;
  RoomFixture f(kCcw);
  ASSERT_TRUE(f.Place(2, 3.1f));
  // The two pieces of the top line carry different wall kinds.
  f.W().Walls[2].Name = "RC150";
  f.W().Walls[6].Name = "LGS65";
  f.st.HoverOwner = 3;
  MarkColumnChain(f.m, f.st);
  ASSERT_TRUE(DeleteMarkedColumns(f.m, f.st));
  ExpectLines(f.W().Lines,
              {{0, 0, 4, 0, 0}, {4, 0, 4, 3, 0}, {4, 3, 1.75f, 3, 0}, {1.75f, 3, 0, 3, 0}, {0, 3, 0, 0, 0}},
              "two kinds");
  // Nothing marked: nothing asked, nothing changed.
  EXPECT_FALSE(DeleteMarkedColumns(f.m, f.st));
  EXPECT_EQ(io.shown.size(), 1u);
}

TEST(PlanRoomColumnsTest, SelectedLinesDesignatedAsColumnFaces) {
  ScriptedUserIO io;
  RoomFixture f(kCcw);
  f.Choose("Fn_C[柱面線]", 0);
  f.W().Lines[0].Kind = 5;
  f.W().Walls[0].Name = "RC150";
  f.W().Walls[0].Thickness = 0.15f;
  f.W().Walls[1].Name = "RC150";
  f.W().Walls[1].Thickness = 0.15f;
  f.W().Walls[1].Fill = 1;
  // A wall among the selection: Yes starts the selection again.
  f.W().Lines[0].Flag = f.W().Lines[1].Flag = 1;
  io.answers = {Answer::Yes};
  SetColumnFaceLines(f.m, f.st);
  EXPECT_EQ(io.LastText(), kWallInFaceSelectionQuestion);
  EXPECT_EQ(f.W().Lines[1].Kind, 0);
  EXPECT_EQ(f.W().Lines[0].Flag, 0);
  // No goes on with every selected line.
  f.W().Lines[0].Flag = f.W().Lines[1].Flag = 1;
  io.answers = {Answer::No};
  SetColumnFaceLines(f.m, f.st);
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ(f.W().Lines[i].Kind, 1) << i;
    EXPECT_EQ(f.W().Lines[i].Flag, 0) << i;
    EXPECT_EQ(f.W().Walls[i].WallType, -1) << i;
    EXPECT_EQ(f.W().Walls[i].Thickness, 0.0f) << i;
    EXPECT_EQ(f.W().Walls[i].Fill, 0) << i;
    EXPECT_TRUE(f.W().Walls[i].Name.empty()) << i;
  }
  EXPECT_EQ(f.W().Lines[2].Kind, 0);
  // No item chosen: the message, only the marks cleared.
  f.st.ListIndex = -1;
  f.W().Lines[2].Flag = 1;
  SetColumnFaceLines(f.m, f.st);
  EXPECT_EQ(io.LastText(), kNoColumnKindMessage);
  EXPECT_EQ(f.W().Lines[2].Kind, 0);
  EXPECT_EQ(f.W().Lines[2].Flag, 0);
}

// An opening set on line `line` from a to b (its room-side corners 3 and
// 2), its far corners 0.15 m to the right of the line.
CpxRoomOpening OpeningOn(const RoomWork& w, int32_t line, GeoPoint a, GeoPoint b, int32_t index) {
  const CpxRoomLine& l = w.Lines[static_cast<size_t>(line)];
  const float len = std::hypot(l.X2 - l.X1, l.Y2 - l.Y1);
  const float nx = (l.Y2 - l.Y1) / len * 0.15f, ny = -(l.X2 - l.X1) / len * 0.15f;
  CpxRoomOpening o;
  o.Line = line;
  o.Opening = index;
  o.X = {a.x + nx, b.x + nx, b.x, a.x};
  o.Y = {a.y + ny, b.y + ny, b.y, a.y};
  return o;
}

// Distance from p to the segment of l.
float OffLine(const CpxRoomLine& l, float px, float py) {
  const float dx = l.X2 - l.X1, dy = l.Y2 - l.Y1;
  const float t = std::clamp(((px - l.X1) * dx + (py - l.Y1) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(l.X1 + t * dx - px, l.Y1 + t * dy - py);
}

// Openings set on the room's lines keep to their lines when a column cut
// or a deletion inserts or removes lines before them, and an opening on a
// piece of a cut or merged line goes with that piece. A beam across the
// room has its end edges linked to the side lines, wherever these move.
TEST(PlanRoomColumnsTest, OpeningsFollowTheirLinesThroughCutsAndDeletions) {
  struct Placed {
    int32_t line;
    GeoPoint a, b;
    int32_t after;  // its line once the change is made
  };
  using Step = std::function<void(RoomFixture&)>;
  const Step none = [](RoomFixture&) {};
  const Step acrossTop = [](RoomFixture& f) { ASSERT_TRUE(f.Place(2, 3.1f)); };
  const Step deleteColumn = [](RoomFixture& f) {
    f.st.HoverOwner = 3;
    MarkColumnChain(f.m, f.st);
    ASSERT_TRUE(DeleteMarkedColumns(f.m, f.st));
  };
  struct Case {
    const char* what;
    std::vector<GeoPoint> room;
    Step before, change;
    std::vector<Placed> openings;
    int32_t beamRight, beamLeft;  // the lines of the beam's end edges
  };
  const std::vector<Case> cases{
      {"across the top line",
       kCcw,
       none,
       acrossTop,
       {{3, {0, 2}, {0, 1}, 7}, {2, {3.5f, 3}, {3, 3}, 2}, {2, {1.2f, 3}, {0.5f, 3}, 6}, {0, {1, 0}, {2, 0}, 0}},
       1,
       7},
      {"over a corner",
       kCcw,
       none,
       [](RoomFixture& f) { ASSERT_TRUE(f.Place(3.9f, 2.9f)); },
       {{3, {0, 2}, {0, 1}, 5}, {2, {2, 3}, {1, 3}, 4}, {1, {4, 0.5f}, {4, 1.5f}, 1}},
       1,
       5},
      {"over a corner, clockwise",
       kCw,
       none,
       [](RoomFixture& f) { ASSERT_TRUE(f.Place(3.9f, 2.9f)); },
       {{3, {2, 0}, {1, 0}, 5}, {2, {4, 1.5f}, {4, 0.5f}, 4}, {1, {1, 3}, {2, 3}, 1}},
       4,
       0},
      {"column deleted, the top line one again",
       kCcw,
       acrossTop,
       deleteColumn,
       {{7, {0, 2}, {0, 1}, 3}, {6, {1.2f, 3}, {0.5f, 3}, 2}, {2, {3.5f, 3}, {3, 3}, 2}},
       1,
       3},
      {"column deleted between two wall kinds",
       kCcw,
       [](RoomFixture& f) {
         ASSERT_TRUE(f.Place(2, 3.1f));
         f.W().Walls[2].Name = "RC150";
         f.W().Walls[6].Name = "LGS65";
       },
       deleteColumn,
       {{7, {0, 2}, {0, 1}, 4}, {6, {1.2f, 3}, {0.5f, 3}, 3}, {2, {3.5f, 3}, {3, 3}, 2}},
       1,
       4},
      {"a line designated as column face",
       kCcw,
       [](RoomFixture& f) { f.Choose("Fn_C[柱面線]", 0); },
       [](RoomFixture& f) {
         f.W().Lines[1].Flag = 1;
         SetColumnFaceLines(f.m, f.st);
       },
       {{3, {0, 2}, {0, 1}, 3}, {2, {3.5f, 3}, {3, 3}, 2}},
       1,
       3},
  };
  for (const Case& c : cases) {
    ScriptedUserIO io;
    RoomFixture f(c.room);
    c.before(f);
    for (size_t k = 0; k < c.openings.size(); ++k) {
      const Placed& p = c.openings[k];
      f.W().Openings.push_back(OpeningOn(f.W(), p.line, p.a, p.b, static_cast<int32_t>(k)));
    }
    const std::vector<CpxRoomOpening> placed = f.W().Openings;
    for (const GeoPoint& p : std::vector<GeoPoint>{{0, 1}, {4, 1}, {4, 1.5f}, {0, 1.5f}}) {
      CpxRoomMember b;
      b.Third = -1;
      b.Chain = kFirstBeamChain;
      b.One = 1;
      b.X = p.x, b.Y = p.y;
      f.W().Beams.push_back(b);
    }
    LinkBeamEdgesToLines(f.W());
    c.change(f);
    const std::vector<CpxRoomMember>& beam = f.W().Beams;
    ASSERT_EQ(beam.size(), 4u) << c.what;
    EXPECT_EQ(beam[0].LineLink, -1) << c.what;
    EXPECT_EQ(beam[1].LineLink, c.beamRight) << c.what;
    EXPECT_EQ(beam[2].LineLink, -1) << c.what;
    EXPECT_EQ(beam[3].LineLink, c.beamLeft) << c.what;
    const std::vector<CpxRoomOpening>& got = f.W().Openings;
    ASSERT_EQ(got.size(), c.openings.size()) << c.what;
    for (size_t k = 0; k < got.size(); ++k) {
      const CpxRoomOpening& o = got[k];
      EXPECT_EQ(o.Opening, static_cast<int32_t>(k)) << c.what << " opening " << k;
      EXPECT_EQ(o.Line, c.openings[k].after) << c.what << " opening " << k;
      if (o.Line != c.openings[k].after) continue;
      EXPECT_EQ(o.X, placed[k].X) << c.what << " opening " << k;
      EXPECT_EQ(o.Y, placed[k].Y) << c.what << " opening " << k;
      const CpxRoomLine& l = f.W().Lines.at(static_cast<size_t>(o.Line));
      for (size_t corner : {2u, 3u})
        EXPECT_LT(OffLine(l, o.X[corner], o.Y[corner]), 0.002f) << c.what << " opening " << k << " corner " << corner;
    }
  }
}

TEST(PlanRoomColumnsTest, ColumnSizeReadFromTheItem) {
  struct Case {
    const char* item;
    bool ok;
    float w, d;
  };
  for (const Case& c : std::vector<Case>{{"St_C[500x600]", true, 500, 600},
                                         {"Fn_C[120x50]", true, 120, 50},
                                         {"Fn_C[柱面線]", false, 0, 0},
                                         {"St_C[x600]", false, 0, 0},
                                         {"St_C[500x]", false, 0, 0}}) {
    float w = 0, d = 0;
    EXPECT_EQ(ReadColumnSize(c.item, w, d), c.ok) << c.item;
    if (!c.ok) continue;
    EXPECT_EQ(w, c.w) << c.item;
    EXPECT_EQ(d, c.d) << c.item;
  }
}

TEST(PlanRoomColumnsTest, PlanBoxMouseInTheColumnModes) {
  ScriptedUserIO io;
  RoomFixture f(kCcw);
  // 100 pixels a metre, metre (0, 0) at pixel (50, 450).
  f.st.Scale = 0.1f;
  f.st.OriginX = 50;
  f.st.OriginY = 450;
  auto px = [](float x, float y) { return std::pair<int32_t, int32_t>{50 + std::lround(x * 100), 450 - std::lround(y * 100)}; };
  // Placing: the move tracks, the release places (over the top right
  // corner: two faces).
  auto [cx, cy] = px(3.9f, 2.9f);
  RoomMouseMove(f.m, f.st, cx, cy);
  EXPECT_TRUE(f.st.ColumnRectShown);
  EXPECT_TRUE(RoomMouseUp(f.m, f.st, 0, cx, cy));
  EXPECT_FALSE(f.st.ColumnRectShown);
  ASSERT_EQ(f.W().Lines.size(), 6u);

  // "Fn_C[柱面線]": the line under the pointer becomes a column face.
  f.Choose("Fn_C[柱面線]", 0);
  auto [bx, by] = px(2, 0);
  RoomMouseMove(f.m, f.st, bx, by);
  EXPECT_EQ(f.st.HoverOwner, 0);
  RoomMouseUp(f.m, f.st, 0, bx, by);
  EXPECT_EQ(f.W().Lines[0].Kind, 1);
  EXPECT_EQ(f.W().Walls[0].WallType, -1);

  // A rectangle round the cut column in sub-mode 44 marks it once, though
  // it holds both its faces.
  f.m.PlanFiniSubMode = kColumnDeleteSubMode;
  auto [x1, y1] = px(3.4f, 3.1f);
  auto [x2, y2] = px(4.1f, 2.4f);
  RoomMouseDown(f.st, true, x1, y1);
  RoomMouseMove(f.m, f.st, x2, y2);
  RoomMouseUp(f.m, f.st, 0, x2, y2);
  for (size_t i : {2u, 3u}) EXPECT_EQ(f.W().Lines[i].Flag, -1) << i;
  EXPECT_EQ(f.W().Lines[0].Flag, 0) << "a face of another column";
  // A click on a face of the other column marks only that one.
  RoomMouseMove(f.m, f.st, bx, by);
  RoomMouseUp(f.m, f.st, 0, bx, by);
  EXPECT_EQ(f.W().Lines[0].Flag, -1);
  EXPECT_EQ(f.W().Lines[1].Flag, 0);
}

TEST(PlanRoomGroupsTest, FreeColumnsAndBeamsGroupedAndFoundUnderThePointer) {
  RoomFixture f(kCcw);
  GroupRoomWallChains(f.W(), f.st);
  EXPECT_TRUE(f.st.WallChains.empty());
  EXPECT_EQ(OutlineGroupAt(f.st, {2, 1.5f}), -1);
  ASSERT_TRUE(f.Place(1, 1));
  ASSERT_TRUE(f.Place(3, 1));
  CpxRoomMember beam;
  beam.Chain = 2500;
  for (const GeoPoint& p : std::vector<GeoPoint>{{0, 2}, {4, 2}, {4, 2.4f}, {0, 2.4f}}) {
    beam.X = p.x, beam.Y = p.y;
    f.W().Beams.push_back(beam);
  }
  // 【外面】 gathers the groups.
  f.W().EditRoom.resize(1);
  ASSERT_TRUE(SwitchRoomItem(f.m, f.st, 5));
  ASSERT_EQ(f.st.WallChains.size(), 3u);
  const int32_t first[] = {0, 4, 8};
  for (size_t g = 0; g < 3; ++g) {
    EXPECT_EQ(f.st.WallChains[g].Kind, 0);
    EXPECT_EQ(f.st.WallChains[g].First, first[g]) << g;
    EXPECT_EQ(f.st.WallChains[g].End, first[g] + 4) << g;
  }
  ASSERT_EQ(f.st.ChainSegments.size(), 12u);
  // The last edge of a member closes its outline; beams count from 0.
  const ChainEdge& closing = f.st.ChainSegments[7];
  EXPECT_EQ(closing.Member, 7);
  EXPECT_EQ(closing.Kind, 1);
  EXPECT_FLOAT_EQ(closing.S.x2, f.W().Columns[4].X);
  EXPECT_FLOAT_EQ(closing.S.y2, f.W().Columns[4].Y);
  EXPECT_EQ(f.st.ChainSegments[8].Member, 0);
  EXPECT_EQ(f.st.ChainSegments[8].Kind, 2);

  EXPECT_EQ(OutlineGroupAt(f.st, {3, 1}), 1);
  EXPECT_EQ(OutlineGroupAt(f.st, {2, 2.2f}), 2);
  EXPECT_EQ(OutlineGroupAt(f.st, {2, 1}), -1);
  // Made here, the groups are of kind 0 and draw nothing highlighted.
  EXPECT_TRUE(OutlineGroupPoints(f.W(), f.st, 1).empty());
  f.st.WallChains[2].Kind = 2;
  f.st.WallChains[2].Chain = 2500;
  EXPECT_EQ(OutlineGroupPoints(f.W(), f.st, 2).size(), 4u);
  f.st.WallChains[1].Kind = 4;
  EXPECT_EQ(OutlineGroupPoints(f.W(), f.st, 1).size(), 4u);
}

TEST(PlanRoomGroupsTest, HoverEntersAndLeavesAGroup) {
  RoomFixture f(kCcw);
  ASSERT_TRUE(f.Place(1, 1));
  GroupRoomWallChains(f.W(), f.st);
  // 100 pixels a metre, metre (0, 0) at pixel (50, 450).
  f.st.Scale = 0.1f;
  f.st.OriginX = 50;
  f.st.OriginY = 450;
  EXPECT_TRUE(HoverOutlineGroup(f.st, 150, 350));
  EXPECT_EQ(f.st.HoverAux, 0);
  EXPECT_EQ(f.st.HitMarkShown, 1);
  EXPECT_FALSE(HoverOutlineGroup(f.st, 155, 350));
  EXPECT_TRUE(HoverOutlineGroup(f.st, 250, 350));
  EXPECT_EQ(f.st.HoverAux, kPlanNone);
  EXPECT_FALSE(HoverOutlineGroup(f.st, 260, 350));
}

}  // namespace
}  // namespace vorb
