// The outer perimeter of a floor: the trace round the outer walls under the
// pointer, the traced members, the re-trace along their inner faces into a
// zone of exterior faces, and the zones' perimeter lines.
#include <gtest/gtest.h>

#include "finishing/FiniFixture.h"
#include "finishing/FiniOuterTrace.h"

namespace vorb::test {
namespace {

// The four-wall room seen at 50 pixels a metre (the pointer's tolerance is
// 3 pixels, 0.06 m), on the exterior panel's 外周線設定 / ﾄﾚｰｽ実行.
void OuterStep(FiniFloor& fl) {
  fl.m.View.PlanScale = 0.05;
  fl.m.View.PlanPixPerMetre = 50;
  fl.m.PlanFiniSubMode = 3;
  fl.state.OuterStep = 0;
  fl.state.OuterTraceItem = 0;
}

TEST(FiniOuterTrace, TheOuterWallsTracedMakeZoneAAlongTheirInnerFaces) {
  struct Case {
    const char* what;
    std::vector<float> bottomJoints;  // partitions meeting the bottom wall
    float x, y;                       // the pointer on an outer face
  };
  const Case cases[] = {
      {"plain walls, bottom face", {}, 2.5f, -0.2f},
      {"joints on the inner face merge away", {1.5f, 3.0f}, 2.5f, -0.2f},
      {"the right wall's outer face", {}, 5.2f, 2.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FiniFloor fl;
    fl.FourWalls(k.bottomJoints);
    OuterStep(fl);
    ASSERT_EQ(fl.Move(k.x, k.y), FiniRun::Done);
    // Hovering the same edge again shows nothing new.
    EXPECT_EQ(fl.Move(k.x + 0.01f, k.y), FiniRun::NotRun);
    // The trace goes round the outside: its points lie on the outer faces.
    const auto& cut = fl.engine.Work().CutSegments;
    ASSERT_GE(cut.size(), 4u);
    for (const FiniWorkSeg& s : cut)
      EXPECT_TRUE(s.X1 < -0.1f || s.X1 > 5.1f || s.Y1 < -0.1f || s.Y1 > 4.1f) << s.X1 << "," << s.Y1;
    fl.Click(k.x, k.y);
    EXPECT_EQ(fl.m.PlanFiniSubMode, 44);
    const PlanFloor& f = fl.F();
    ASSERT_EQ(f.FiniMembers.size(), 4u);
    for (const CpxPlanObject& copy : f.FiniMembers) EXPECT_GE(copy.Carried, 1);
    fl.engine.SetAdjustWalls(fl.m);
    std::vector<OutFacedZoneRec> zones;
    ASSERT_EQ(fl.engine.CreateOuterFaceZone(fl.m, zones), FiniRun::Done);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].Name, "A-Zone");
    EXPECT_EQ(zones[0].First, 0);
    EXPECT_EQ(zones[0].End, 4);
    // The faces are the room side of the four walls, each a wall's own.
    ASSERT_EQ(f.OuterFaceLines.size(), 4u);
    for (const CpxRoomLine& l : f.OuterFaceLines) {
      EXPECT_EQ(l.Kind, 5);
      EXPECT_EQ(l.ByteFlag, 1);
      EXPECT_GE(l.X1, -0.001f);
      EXPECT_LE(l.X1, 5.001f);
      EXPECT_GE(l.Y1, -0.001f);
      EXPECT_LE(l.Y1, 4.001f);
      const CpxPlanObject& o = f.PlanObjects.at(static_cast<size_t>(l.Back));
      EXPECT_EQ(o.Kind, 5);
    }
    // Closed: each face ends where the next begins.
    for (size_t i = 0; i < 4; ++i)
      EXPECT_TRUE(Same({f.OuterFaceLines[i].X2, f.OuterFaceLines[i].Y2},
                       {f.OuterFaceLines[(i + 1) % 4].X1, f.OuterFaceLines[(i + 1) % 4].Y1}));
    // The perimeter line: the room's rectangle.
    EXPECT_EQ(f.RoomEdit.Lines.size(), 4u);
    // The members are the floor's own again, the trace emptied.
    EXPECT_EQ(f.PlanObjects.size(), 4u);
    EXPECT_TRUE(fl.engine.Work().TraceSegments.empty());
  }
}

TEST(FiniOuterTrace, ClicksWithNothingPickedAndMissingStartsChangeNothing) {
  FiniFloor fl;
  fl.FourWalls();
  OuterStep(fl);
  // The pointer in the open: nothing under it, a click does nothing.
  EXPECT_EQ(fl.Move(2.5f, 2.0f), FiniRun::NotRun);
  fl.Click(2.5f, 2.0f);
  EXPECT_EQ(fl.m.PlanFiniSubMode, 3);
  EXPECT_TRUE(fl.F().FiniMembers.empty());
  // 外面作成 without traced members: no zone, no faces.
  std::vector<OutFacedZoneRec> zones;
  EXPECT_EQ(fl.engine.CreateOuterFaceZone(fl.m, zones), FiniRun::NotRun);
  EXPECT_TRUE(zones.empty());
  EXPECT_TRUE(fl.F().OuterFaceLines.empty());
}

TEST(FiniOuterTrace, WallsMarkedOnTargetWallsAreLeftOutOfTheTrace) {
  FiniFloor fl;
  fl.FourWalls();
  OuterStep(fl);
  fl.state.OuterTraceItem = 1;
  ASSERT_EQ(fl.Move(2.5f, -0.2f), FiniRun::Done);
  fl.Click(2.5f, -0.2f);
  EXPECT_EQ(fl.F().PlanObjects[static_cast<size_t>(fl.bottom)].Flag, -1);
  // The marked wall's edges no longer start a trace; a second click on it
  // takes it back.
  fl.state.OuterTraceItem = 0;
  EXPECT_EQ(fl.Move(2.5f, -0.2f), FiniRun::NotRun);
  fl.state.OuterTraceItem = 1;
  fl.Move(2.5f, -0.2f);
  fl.Click(2.5f, -0.2f);
  EXPECT_EQ(fl.F().PlanObjects[static_cast<size_t>(fl.bottom)].Flag, 0);
}

TEST(FiniOuterTrace, TracedWallsToggleUnderThePointerAndAfterItLeaves) {
  FiniFloor fl;
  fl.FourWalls();
  OuterStep(fl);
  fl.Move(2.5f, -0.2f);
  fl.Click(2.5f, -0.2f);
  ASSERT_EQ(fl.m.PlanFiniSubMode, 44);
  ASSERT_EQ(fl.Move(2.5f, -0.2f), FiniRun::Done);
  const int32_t copy = fl.state.HoverOwner;
  ASSERT_LT(copy, 4);
  EXPECT_EQ(fl.F().FiniMembers[static_cast<size_t>(copy)].Carried, fl.bottom + 1);
  // The pointer leaves: the pick stays, the click still toggles it.
  EXPECT_EQ(fl.Move(2.5f, 2.0f), FiniRun::Done);
  fl.Click(2.5f, 2.0f);
  EXPECT_EQ(fl.F().FiniMembers[static_cast<size_t>(copy)].Flag, -1);
  fl.Move(2.5f, -0.2f);
  fl.Click(2.5f, -0.2f);
  EXPECT_EQ(fl.F().FiniMembers[static_cast<size_t>(copy)].Flag, 0);
}

TEST(FiniOuterTrace, AdjustWallsWithoutAMarkedWallOnlyRenumberTheCopies) {
  FiniFloor fl;
  PlanFloor& f = fl.F();
  // Two copies whose runs lie in the other order, with a gap.
  f.FiniMemberVertices.resize(9);
  for (size_t k = 0; k < 9; ++k) f.FiniMemberVertices[k].X = static_cast<float>(k);
  CpxPlanObject a, b;
  a.Kind = b.Kind = 5;
  a.OutlineFirst = 5, a.OutlineEnd = 9, a.Carried = 1;
  b.OutlineFirst = 0, b.OutlineEnd = 4, b.Carried = 2;
  f.FiniMembers = {a, b};
  fl.engine.SetAdjustWalls(fl.m);
  ASSERT_EQ(f.FiniMembers.size(), 2u);
  EXPECT_EQ(f.FiniMembers[0].OutlineFirst, 0);
  EXPECT_EQ(f.FiniMembers[0].OutlineEnd, 4);
  EXPECT_EQ(f.FiniMembers[1].OutlineFirst, 4);
  EXPECT_EQ(f.FiniMembers[1].OutlineEnd, 8);
  ASSERT_EQ(f.FiniMemberVertices.size(), 8u);
  EXPECT_EQ(f.FiniMemberVertices[0].X, 5);
  EXPECT_EQ(f.FiniMemberVertices[4].X, 0);
  EXPECT_EQ(f.FiniMembers[1].Carried, 2);
}

// A closed chain of start points (x, y, kind, object).
struct Pt {
  float x, y;
  int32_t kind, obj;
};
std::vector<FiniWorkSeg> Chain(const std::vector<Pt>& pts) {
  std::vector<FiniWorkSeg> out;
  for (size_t i = 0; i < pts.size(); ++i) {
    FiniWorkSeg s;
    s.X1 = pts[i].x, s.Y1 = pts[i].y;
    s.X2 = pts[(i + 1) % pts.size()].x, s.Y2 = pts[(i + 1) % pts.size()].y;
    s.Tag = pts[i].kind;
    s.Obj = pts[i].obj;
    s.Flag = 1;
    out.push_back(s);
  }
  return out;
}

// A traced copy of kind 5 with its outline, its source's position + 1 and
// its axis between two new points of the floor.
void AddCopy(PlanFloor& f, const Pts& outline, int32_t carried, bool marked, std::pair<float, float> a = {},
             std::pair<float, float> b = {}) {
  CpxPlanObject o;
  o.Kind = 5;
  o.Name = "W1";
  o.Carried = carried;
  o.Flag = marked ? -1 : 0;
  o.OutlineFirst = static_cast<int32_t>(f.FiniMemberVertices.size());
  for (const auto& [x, y] : outline) {
    CpxOutlineVertex v;
    v.X = x, v.Y = y;
    f.FiniMemberVertices.push_back(v);
  }
  o.OutlineEnd = static_cast<int32_t>(f.FiniMemberVertices.size());
  for (auto [x, y] : {a, b}) {
    CpxPoint p;
    p.X = x, p.Y = y;
    f.Points.push_back(p);
  }
  o.Links[1] = static_cast<int32_t>(f.Points.size()) - 2;
  o.Links[3] = static_cast<int32_t>(f.Points.size()) - 1;
  f.FiniMembers.push_back(o);
}

// A partition through the bottom wall, marked, is cut back to the wall's
// room-side face; a marked wall both of whose ends lie on the traced
// boundary has no inner end and stays as it was.
TEST(FiniOuterTrace, AdjustWallsAreCutAtTheFaceTheyRunInto) {
  FiniFloor fl;
  PlanFloor& f = fl.F();
  FiniWork& w = fl.engine.Work();
  AddCopy(f, {{-0.2f, -0.2f}, {6.2f, -0.2f}, {6.2f, 0}, {-0.2f, 0}}, 1, false);
  AddCopy(f, {{6.2f, -0.2f}, {6.4f, -0.2f}, {6.4f, 0}, {6.2f, 0}}, 4, true, {6.2f, -0.1f}, {6.4f, -0.1f});
  AddCopy(f, {{2.9f, -1}, {3.1f, -1}, {3.1f, 2}, {2.9f, 2}}, 2, true, {3, -1}, {3, 2});
  // The outer trace passed round the partition's outer end and the stub.
  w.TraceSegments = Chain({{-0.2f, -0.2f, 5, 0}, {2.9f, -0.2f, 5, 2}, {2.9f, -1, 5, 2}, {3.1f, -1, 5, 2},
                           {3.1f, -0.2f, 5, 0}, {6.2f, -0.2f, 5, 1}, {6.4f, -0.2f, 5, 1}, {6.4f, 0, 5, 1},
                           {6.2f, 0, 5, 0}, {-0.2f, 0, 5, 0}});
  fl.engine.SetAdjustWalls(fl.m);
  ASSERT_EQ(f.FiniMembers.size(), 3u);
  EXPECT_EQ(f.FiniMembers[0].Carried, 1);
  EXPECT_EQ(f.FiniMembers[1].Carried, 4) << "no inner end: untrimmed";
  EXPECT_EQ(f.FiniMembers[1].OutlineEnd - f.FiniMembers[1].OutlineFirst, 4);
  const CpxPlanObject& cut = f.FiniMembers[2];
  EXPECT_EQ(cut.Carried, -3);
  EXPECT_EQ(cut.Name, "-2");
  std::vector<CpxOutlineVertex> v(f.FiniMemberVertices.begin() + cut.OutlineFirst,
                                  f.FiniMemberVertices.begin() + cut.OutlineEnd);
  // The inner corners stand on y = 0; the crossing with the outer face is
  // an inserted point (attribute 0) on the side it crosses first.
  float top = -9;
  for (const CpxOutlineVertex& x : v) top = std::max(top, x.Y);
  EXPECT_NEAR(top, 0, 0.001f);
  int32_t inserted = 0;
  for (const CpxOutlineVertex& x : v)
    if (x.VertexFlag == 0) {
      ++inserted;
      EXPECT_NEAR(x.Y, -0.2f, 0.001f);
    }
  EXPECT_EQ(inserted, 1);
  EXPECT_EQ(v.size(), 5u);
}

TEST(FiniOuterTrace, TheChainIsCleanedIntoFaces) {
  struct Case {
    const char* what;
    std::vector<Pt> pts;
    bool normalise;
    size_t faces;
    int32_t columnFaces;
  };
  const Case cases[] = {
      {"three collinear faces of two walls merge",
       {{0, 0, 5, 0}, {2, 0, 5, 1}, {4, 0, 5, 1}, {6, 0, 5, 2}, {6, 4, 5, 3}, {0, 4, 5, 4}},
       true, 4, 0},
      {"a wall face and a collinear column face stay apart",
       {{0, 0, 5, 0}, {2, 0, 1, 9}, {4, 0, 5, 1}, {6, 0, 5, 2}, {6, 4, 5, 3}, {0, 4, 5, 4}},
       true, 6, 1},
      {"a segment under 0.01 disappears",
       {{0, 0, 5, 0}, {6, 0, 1, 9}, {6, -0.005f, 5, 2}, {6, 4, 5, 3}, {0, 4, 5, 4}},
       false, 4, 0},
      // The two faces of wall 2 either side of the cut stay two.
      {"a detour out and back along one line is cut",
       {{0, 0, 5, 0}, {6, 0, 5, 2}, {6, 2, 5, 5}, {8, 2, 5, 6}, {6, 2, 5, 2}, {6, 4, 5, 3}, {0, 4, 5, 4}},
       true, 5, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FiniFloor fl;
    FiniWork& w = fl.engine.Work();
    w.TraceSegments = Chain(k.pts);
    if (k.normalise) {
      ASSERT_TRUE(NormalisePerimeterChain(w));
    }
    std::vector<OutFacedZoneRec> zones;
    ASSERT_TRUE(CreateOutFacedZone(fl.F(), w, zones));
    const auto& faces = fl.F().OuterFaceLines;
    EXPECT_EQ(faces.size(), k.faces);
    int32_t columns = 0;
    for (const CpxRoomLine& l : faces) columns += l.Kind == 1;
    EXPECT_EQ(columns, k.columnFaces);
    // Every face is one of the rectangle's sides (no stub left).
    for (const CpxRoomLine& l : faces) {
      const bool onSide = std::fabs(l.X1) < 0.001f || std::fabs(l.X1 - 6) < 0.001f || std::fabs(l.Y1) < 0.001f ||
                          std::fabs(l.Y1 - 4) < 0.001f;
      EXPECT_TRUE(onSide) << l.X1 << "," << l.Y1;
    }
    EXPECT_TRUE(w.TraceSegments.empty());
  }
}

TEST(FiniOuterTrace, MergedFacesBelongToTheObjectOfTheRunningMark) {
  FiniFloor fl;
  FiniWork& w = fl.engine.Work();
  w.TraceSegments = Chain({{0, 0, 5, 0}, {2, 0, 5, 1}, {4, 0, 5, 1}, {6, 0, 5, 2}, {6, 4, 5, 3}, {0, 4, 5, 4}});
  ASSERT_TRUE(NormalisePerimeterChain(w));
  ASSERT_EQ(w.TraceSegments.size(), 4u);
  // Reversed, the bottom side runs (6,0)→(0,0) from wall 1's faces into
  // wall 0's: the first follower's object differs from the mark.
  bool found = false;
  for (const FiniWorkSeg& s : w.TraceSegments)
    if (std::fabs(s.Y1) < 0.001f && std::fabs(s.Y2) < 0.001f) {
      found = true;
      EXPECT_EQ(s.Obj, 0);
    }
  EXPECT_TRUE(found);
}

TEST(FiniOuterTrace, ZonesAreNamedByLetterCode) {
  const std::pair<size_t, const char*> cases[] = {{0, "A-Zone"}, {1, "B-Zone"}, {25, "Z-Zone"}, {26, "[-Zone"}};
  for (const auto& [before, name] : cases) {
    EXPECT_EQ(OutFacedZoneName(before), name);
  }
  // The 27th zone of a floor made on the plan.
  FiniFloor fl;
  std::vector<OutFacedZoneRec> zones(26);
  fl.engine.Work().TraceSegments = Chain({{0, 0, 5, 0}, {6, 0, 5, 1}, {6, 4, 5, 2}, {0, 4, 5, 3}});
  ASSERT_TRUE(CreateOutFacedZone(fl.F(), fl.engine.Work(), zones));
  ASSERT_EQ(zones.size(), 27u);
  EXPECT_EQ(zones.back().Name, "[-Zone");
}

TEST(FiniOuterTrace, PerimeterLinesRunThroughTheWallFacesOnly) {
  struct Case {
    const char* what;
    std::vector<Pt> faces;
    int32_t first, end;  // the zone's run
    size_t lines;
  };
  const Case cases[] = {
      {"a rectangle of walls", {{0, 0, 5, 0}, {6, 0, 5, 1}, {6, 4, 5, 2}, {0, 4, 5, 3}}, 0, 4, 4},
      {"a column between collinear wall faces is bridged",
       {{0, 0, 5, 0}, {2, 0, 1, 9}, {4, 0, 5, 1}, {6, 0, 5, 2}, {6, 4, 5, 3}, {0, 4, 5, 4}}, 0, 6, 4},
      {"a column at a corner is bridged",
       {{0, 0, 5, 0}, {5.6f, 0, 1, 9}, {6, 0.4f, 5, 2}, {6, 4, 5, 3}, {0, 4, 5, 4}}, 0, 5, 4},
      {"faces of columns only", {{0, 0, 1, 0}, {6, 0, 1, 1}, {6, 4, 1, 2}, {0, 4, 1, 3}}, 0, 4, 0},
      {"a stored run beyond the faces", {{0, 0, 5, 0}, {6, 0, 5, 1}, {6, 4, 5, 2}, {0, 4, 5, 3}}, 0, 9, 0},
      {"a stored run starting below 0", {{0, 0, 5, 0}, {6, 0, 5, 1}, {6, 4, 5, 2}, {0, 4, 5, 3}}, -1, 4, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FiniFloor fl;
    PlanFloor& f = fl.F();
    for (const FiniWorkSeg& s : Chain(k.faces)) {
      CpxRoomLine l;
      l.Flag = -1;
      l.Kind = s.Tag;
      l.X1 = s.X1, l.Y1 = s.Y1, l.X2 = s.X2, l.Y2 = s.Y2;
      f.OuterFaceLines.push_back(l);
    }
    BuildOuterFacePerimeterLine(f, k.first, k.end);
    EXPECT_EQ(f.RoomEdit.Lines.size(), k.lines);
    // The corners are the rectangle's.
    for (const CpxRoomLine& l : f.RoomEdit.Lines) {
      const bool corner = (std::fabs(l.X1) < 0.001f || std::fabs(l.X1 - 6) < 0.001f) &&
                          (std::fabs(l.Y1) < 0.001f || std::fabs(l.Y1 - 4) < 0.001f);
      EXPECT_TRUE(corner) << l.X1 << "," << l.Y1;
    }
  }
}

TEST(FiniOuterTrace, ZoneOuterLinesAreRebuiltFromEveryZoneAndSkipABrokenOne) {
  FiniFloor fl;
  PlanFloor& f = fl.F();
  for (const FiniWorkSeg& s : Chain({{0, 0, 5, 0}, {6, 0, 5, 1}, {6, 4, 5, 2}, {0, 4, 5, 3}})) {
    CpxRoomLine l;
    l.Kind = 5;
    l.X1 = s.X1, l.Y1 = s.Y1, l.X2 = s.X2, l.Y2 = s.Y2;
    f.OuterFaceLines.push_back(l);
  }
  f.RoomEdit.Lines.resize(7);
  OutFacedZoneRec good, broken;
  good.First = 0, good.End = 4;
  broken.First = 2, broken.End = 40;
  RebuildZoneOuterLines(f, {broken, good});
  EXPECT_EQ(f.RoomEdit.Lines.size(), 4u);
}

}  // namespace
}  // namespace vorb::test
