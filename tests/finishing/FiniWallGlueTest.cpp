// Manual gluing and the room-type picks on small floors: the face runs
// under the pointer, the glued wall with its junction points, the beams
// its stretched sides cross, the refusals; rooms picked, unpicked, taken
// out of a group and back.
#include <gtest/gtest.h>

#include "finishing/FiniFixture.h"
#include "finishing/FiniWallGlue.h"

namespace vorb::test {
namespace {

Pts OutlineOf(const PlanFloor& f, int32_t object) {
  const CpxPlanObject& o = f.PlanObjects.at(static_cast<size_t>(object));
  Pts out;
  for (int32_t v = o.OutlineFirst; v < o.OutlineEnd; ++v)
    out.push_back({f.OutlineVertices.at(static_cast<size_t>(v)).X, f.OutlineVertices.at(static_cast<size_t>(v)).Y});
  return out;
}

void ExpectOutline(const Pts& got, const Pts& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(got[k].first, want[k].first, 1e-4) << what << " vertex " << k;
    EXPECT_NEAR(got[k].second, want[k].second, 1e-4) << what << " vertex " << k;
  }
}

TEST(FiniWallGlue, AFaceRunOverCollinearEdgesIsFoundWhole) {
  struct Case {
    const char* what;
    Pts outline;
    int32_t picked;  // the edge's start, within the outline
    std::pair<float, float> first, last;
  } cases[] = {
      {"one edge", {{0, 0}, {4, 0}, {4, 1}, {0, 1}}, 0, {0, 0}, {4, 0}},
      {"three collinear edges", {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {4, 1}, {0, 1}}, 1, {0, 0}, {4, 0}},
      {"a repeated vertex inside", {{0, 0}, {1, 0}, {1, 0}, {4, 0}, {4, 1}, {0, 1}}, 2, {0, 0}, {4, 0}},
      {"across the first vertex", {{2, 0}, {4, 0}, {4, 1}, {0, 1}, {0, 0}}, 4, {0, 0}, {4, 0}},
      {"a vertical run", {{0, 0}, {1, 0}, {1, 2}, {1, 3}, {0, 3}}, 2, {1, 0}, {1, 3}},
      {"a turn of the other sign ends it", {{0, 0}, {1, 1}, {2, 0}, {2, 3}, {0, 3}}, 0, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    PlanFloor f;
    const int32_t o = AddMember(f, 5, "W1", c.outline);
    FaceRun run;
    ASSERT_TRUE(FindFaceRun(f, o, f.PlanObjects[0].OutlineFirst + c.picked, run)) << c.what;
    EXPECT_NEAR(run.Face.x1, c.first.first, 1e-6) << c.what;
    EXPECT_NEAR(run.Face.y1, c.first.second, 1e-6) << c.what;
    EXPECT_NEAR(run.Face.x2, c.last.first, 1e-6) << c.what;
    EXPECT_NEAR(run.Face.y2, c.last.second, 1e-6) << c.what;
  }
  PlanFloor f;
  FaceRun run;
  EXPECT_FALSE(FindFaceRun(f, 0, 0, run)) << "no object";
}

TEST(FiniWallGlue, TheFaceUnderThePointerSkipsMinusWallsAndColumnsUntilTheSourceIsTaken) {
  struct Case {
    const char* what;
    int32_t kind;
    const char* name;
    int32_t secondWord;
    bool columns;
    bool found;
  } cases[] = {
      {"a wall", 5, "W1", 0, false, true},
      {"a wall named -", 5, "-W1", 0, true, false},
      {"a wall not offered", 5, "W1", -1, false, false},
      {"a column before the source", 1, "C1", 0, false, false},
      {"a column as target", 1, "C1", 0, true, true},
      {"a beam", 2, "G1", 0, true, false},
  };
  for (const Case& c : cases) {
    PlanFloor f;
    AddMember(f, c.kind, c.name, {{0, 0}, {4, 0}, {4, 1}, {0, 1}});
    f.PlanObjects[0].OutlineForm = c.secondWord;
    WallFaceHit hit;
    // 3 mm off the bottom face at 1 pixel per millimetre.
    EXPECT_EQ(FindWallFaceAt(f, 2, -0.002f, 0.003f, c.columns, hit), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(hit.Vertex, 0) << c.what;
    }
  }
  PlanFloor f;
  AddMember(f, 5, "W1", {{0, 0}, {4, 0}, {4, 1}, {0, 1}});
  WallFaceHit hit;
  EXPECT_FALSE(FindWallFaceAt(f, 2, -0.004f, 0.003f, false, hit)) << "4 mm off";
}

// A source wall 0.2 wide standing below a target wall whose lower face
// is y = 4; its top face at y = 4 − gap. Beams (1 … 3) × (y, y + 0.1).
struct GlueFloor : FiniFloor {
  int32_t source = 0, target = 0;
  GlueFloor(float gap, const std::vector<float>& beamsAt) {
    m.View.PlanScale = 1;  // 3 mm probes
    m.PlanFiniSubMode = 53;
    for (float y : beamsAt) AddMember(F(), 2, "G1", {{1, y}, {3, y}, {3, y + 0.1f}, {1, y + 0.1f}});
    source = AddMember(F(), 5, "W1", {{2, 0}, {2.2f, 0}, {2.2f, 4 - gap}, {2, 4 - gap}});
    target = AddMember(F(), 5, "W1", {{0, 4}, {6, 4}, {6, 4.2f}, {0, 4.2f}});
  }
  // The pointer on a face and a click there.
  void Pick(float x, float y) {
    Move(x, y);
    Click(x, y);
  }
  FiniRun Glue() { return engine.GlueWalls(m); }
};

TEST(FiniWallGlue, TheGluedFaceLiesOnTheTargetLineWithJunctionsOnBoth) {
  struct Case {
    float gap;  // below 0: the wall runs into the target
  } cases[] = {{0.5f}, {0.05f}, {-0.1f}};
  for (const Case& c : cases) {
    GlueFloor g(c.gap, {});
    g.Pick(2.1f, 4 - c.gap - 0.001f);
    g.Pick(4, 3.999f);
    EXPECT_TRUE(g.engine.Glue().SourcePicked && g.engine.Glue().TargetPicked) << c.gap;
    ASSERT_EQ(g.Glue(), FiniRun::Done) << c.gap;
    ExpectOutline(OutlineOf(g.F(), g.source), {{2, 0}, {2.2f, 0}, {2.2f, 4}, {2, 4}}, "source");
    // The sides meet the target face at x = 2 and 2.2, in the order found.
    ExpectOutline(OutlineOf(g.F(), g.target), {{0, 4}, {2, 4}, {2.2f, 4}, {6, 4}, {6, 4.2f}, {0, 4.2f}}, "target");
    EXPECT_FALSE(g.engine.Glue().SourcePicked || g.engine.Glue().TargetPicked) << "the picks go";
    // Each object's last vertex closes its outline.
    for (const CpxPlanObject& o : g.F().PlanObjects) EXPECT_EQ(g.F().OutlineVertices[o.OutlineEnd - 1].VertexFlag, 1);
    // The floor's member snapshot holds the glued members too.
    ASSERT_EQ(g.engine.ObjectSnapshot(2).size(), g.F().PlanObjects.size()) << c.gap;
    ASSERT_EQ(g.engine.VertexSnapshot(2).size(), g.F().OutlineVertices.size()) << c.gap;
    for (size_t k = 0; k < g.F().OutlineVertices.size(); ++k) {
      EXPECT_EQ(g.engine.VertexSnapshot(2)[k].X, g.F().OutlineVertices[k].X) << c.gap;
      EXPECT_EQ(g.engine.VertexSnapshot(2)[k].Y, g.F().OutlineVertices[k].Y) << c.gap;
    }
  }
}

TEST(FiniWallGlue, StretchedSidesCrossingBeamsAddPointsToBoth) {
  // Gap 0.5: the sides run from y = 3.5 up to 4.
  struct Case {
    const char* what;
    std::vector<float> beams;
    size_t crossed;  // the beam that the sides cross
    Pts beam, source;
  } cases[] = {
      {"one beam", {3.6f}, 0,
       {{1, 3.6f}, {2, 3.6f}, {2.2f, 3.6f}, {3, 3.6f}, {3, 3.7f}, {2, 3.7f}, {2.2f, 3.7f}, {1, 3.7f}},
       {{2, 0}, {2.2f, 0}, {2.2f, 3.6f}, {2.2f, 4}, {2, 4}, {2, 3.7f}}},
      // The first beam's face meets the sides only at the wall's new
      // corners: those crossings go, the later beam's still count.
      {"a beam on the target line first", {4.0f, 3.6f}, 1,
       {{1, 3.6f}, {2, 3.6f}, {2.2f, 3.6f}, {3, 3.6f}, {3, 3.7f}, {2, 3.7f}, {2.2f, 3.7f}, {1, 3.7f}},
       {{2, 0}, {2.2f, 0}, {2.2f, 3.6f}, {2.2f, 4}, {2, 4}, {2, 3.7f}}},
  };
  for (const Case& c : cases) {
    GlueFloor g(0.5f, c.beams);
    g.Pick(2.1f, 3.499f);
    g.Pick(4, 3.999f);
    ASSERT_EQ(g.Glue(), FiniRun::Done) << c.what;
    ExpectOutline(OutlineOf(g.F(), static_cast<int32_t>(c.crossed)), c.beam, std::string(c.what) + ": beam");
    ExpectOutline(OutlineOf(g.F(), g.source), c.source, std::string(c.what) + ": source");
    if (c.beams.size() > 1) {
      EXPECT_EQ(OutlineOf(g.F(), 0).size(), 4u) << "the beam on the line gains nothing";
    }
  }
}

TEST(FiniWallGlue, GlueWithoutBothFacesOrOutOfReachMovesNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> picks;
  } cases[] = {
      {"nothing picked", {}},
      {"the source only", {{2.1f, 3.499f}}},
      // The source's perpendiculars run along a vertical target face.
      {"a target face square to the source", {{2.1f, 3.499f}, {6.001f, 4.1f}}},
  };
  for (const Case& c : cases) {
    GlueFloor g(0.5f, {});
    for (const auto& [x, y] : c.picks) g.Pick(x, y);
    const auto before = g.F().OutlineVertices.size();
    const Pts source = OutlineOf(g.F(), g.source);
    EXPECT_EQ(g.Glue(), FiniRun::NotRun) << c.what;
    EXPECT_EQ(g.F().OutlineVertices.size(), before) << c.what;
    ExpectOutline(OutlineOf(g.F(), g.source), source, c.what);
    EXPECT_EQ(g.io.LastText(), kGlueFaceUnreachable) << c.what;
    EXPECT_FALSE(g.engine.Glue().SourcePicked) << c.what;
    EXPECT_TRUE(g.engine.ObjectSnapshot(2).empty()) << c.what;
  }
}

TEST(FiniWallGlue, RoomsArePickedForAGroupAndTakenOutOfIt) {
  FiniFloor fl;
  fl.FourWalls({2.4f, 2.6f}, {2.4f, 2.6f});
  AddMember(fl.F(), 5, "W1", {{2.4f, 0}, {2.6f, 0}, {2.6f, 4}, {2.4f, 4}});
  ASSERT_EQ(fl.MakeRoom(1.0f, 2.0f), 0);
  ASSERT_EQ(fl.MakeRoom(4.0f, 2.0f), 1);
  fl.m.PlanFiniSubMode = 20;
  // TypeG: a click picks, a second click unpicks, a click off the rooms
  // does nothing.
  struct Step {
    float x, y;
    std::vector<int32_t> picked;
  } steps[] = {{1, 2, {0}}, {4, 2, {0, 1}}, {4, 2, {0}}, {9, 9, {0}}, {4, 2, {0, 1}}};
  for (const Step& s : steps) {
    fl.Move(s.x, s.y);
    fl.Click(s.x, s.y);
    std::vector<int32_t> got;
    for (const CpxListRow& r : fl.m.PickListA) got.push_back(r.Index);
    EXPECT_EQ(got, s.picked) << s.x;
  }
  // A room in a group is no longer offered in TypeG.
  std::vector<CpxRoom> rooms = fl.Rooms();
  rooms[1].TypeGroup = "A1";
  WriteRoomList(fl.F(), kFiniRooms, rooms);
  fl.Move(1, 2);
  fl.Move(4, 2);
  EXPECT_FALSE(fl.state.HoverHit);
  // 修正: the members of A1 picked; a click takes one out, a second brings it back.
  rooms[0].TypeGroup = "A1";
  WriteRoomList(fl.F(), kFiniRooms, rooms);
  fl.m.PlanFiniSubMode = 21;
  fl.state.TypeGroupChosen = "A1";
  fl.m.PickListA = {{0, 0}, {0, 1}};
  struct Fix {
    int32_t code;
    const char* type;
  } fixes[] = {{-1, ""}, {0, "A1"}};
  for (const Fix& f : fixes) {
    fl.Move(4, 2);
    fl.Click(4, 2);
    EXPECT_EQ(fl.m.PickListA[1].Code, f.code);
    EXPECT_EQ(fl.Rooms()[1].TypeGroup, f.type);
  }
}

}  // namespace
}  // namespace vorb::test
