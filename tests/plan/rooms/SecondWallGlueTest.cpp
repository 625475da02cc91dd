// The glue run of the secondary-wall work on a small floor: two columns
// 4 m apart and a loose secondary wall between them, 0.1 m thick.
#include <gtest/gtest.h>

#include "plan/PlanFixture.h"
#include "plan/rooms/SecondWallGlue.h"

namespace vorb {
namespace {

// Objects are added in a fixed order: column A, column B if present, the padding beams with no
// vertices, then the wall. With B present the wall's vertices are 8 to 11, giving the notation
// "(11-8)(9-10)". Without B they are 4 to 7, giving "(7-4)(5-6)".
struct GlueFloor {
  PlanModel m;
  // Columns A (x −0.5 … 0) and B (x 4 … 4.5) unless left out; the wall's
  // axis from (1, 0) to (3, 0) after `padding` beams without outline.
  explicit GlueFloor(bool columnB = true, int padding = 0) {
    ResetPlanModel(m, {}, 3);
    m.CurFloor = 2;
    PlanFloor& fl = m.Cur();
    fl.Points = {test::Point(1, 0), test::Point(3, 0)};
    Add(1, "C1", {{-0.5f, -0.5f}, {0, -0.5f}, {0, 0.5f}, {-0.5f, 0.5f}});
    if (columnB) Add(1, "C1", {{4, -0.5f}, {4.5f, -0.5f}, {4.5f, 0.5f}, {4, 0.5f}});
    for (int k = 0; k < padding; ++k) Add(2, "G1", {});
    wall = Add(5, "*LGS100", {{1, -0.05f}, {3, -0.05f}, {3, 0.05f}, {1, 0.05f}});
    CpxPlanObject& w = fl.PlanObjects[static_cast<size_t>(wall)];
    // Both end references are set to 9999, which these tests treat as an unjoined end.
    w.Links = {9999, 0, 9999, 1};
  }
  int32_t Add(int32_t kind, const char* name, std::vector<GeoPoint> pts) {
    PlanFloor& fl = m.Cur();
    CpxPlanObject o = test::Object(kind, name, static_cast<int32_t>(fl.OutlineVertices.size()), 0);
    for (GeoPoint q : pts) fl.OutlineVertices.push_back(test::Vertex(q.x, q.y));
    o.OutlineEnd = static_cast<int32_t>(fl.OutlineVertices.size());
    fl.PlanObjects.push_back(o);
    return static_cast<int32_t>(fl.PlanObjects.size()) - 1;
  }
  // Reads the current floor's vertices in the object's outline range.
  std::vector<GeoPoint> Outline(int32_t object) const {
    const PlanFloor& fl = m.Floors[static_cast<size_t>(m.CurFloor)];
    const CpxPlanObject& o = fl.PlanObjects.at(static_cast<size_t>(object));
    std::vector<GeoPoint> out;
    for (int32_t k = o.OutlineFirst; k < o.OutlineEnd; ++k)
      out.push_back({fl.OutlineVertices[static_cast<size_t>(k)].X, fl.OutlineVertices[static_cast<size_t>(k)].Y});
    return out;
  }
  int32_t wall = 0;
};

// Compares coordinates within 0.5 mm. A size mismatch ends the helper before any per-vertex check.
void ExpectPoints(const std::vector<GeoPoint>& got, const std::vector<GeoPoint>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].x, want[k].x, 0.0005) << what << " vertex " << k;
    EXPECT_NEAR(got[k].y, want[k].y, 0.0005) << what << " vertex " << k;
  }
}

TEST(SecondWallGlue, NewEntryNotationTakesTheJointPairsNearestTheAxisEnds) {
  struct Case {
    int32_t startJoin, endJoin;
    const char* notation;
  } cases[] = {
      {9999, 9999, "(11-8)(9-10)"},
      {0, 9999, "(11+8)(9-10)"},
      {0, 1, "(11+8)(9+10)"},
  };
  for (const Case& c : cases) {
    GlueFloor f;
    f.m.Cur().PlanObjects[2].Links[0] = c.startJoin;
    f.m.Cur().PlanObjects[2].Links[2] = c.endJoin;
    f.m.GlueNeeded = {GlueNeedRec{f.wall, 0, 0, "", ""}};
    RebuildGlueNotation(f.m, 0);
    EXPECT_EQ(f.m.GlueNeeded[0].Notation, c.notation);
    EXPECT_EQ(f.m.GlueNeeded[0].Wall, f.wall);
    // Built again from its notation: done when both ends are joined.
    RebuildGlueNotation(f.m, 0);
    EXPECT_EQ(f.m.GlueNeeded[0].Notation, c.notation);
    EXPECT_EQ(f.m.GlueNeeded[0].Wall, c.endJoin < 9001 ? -1 : f.wall) << c.notation;
  }
}

TEST(SecondWallGlue, RunCarriesTheEndsToTheFacesBeyondThem) {
  struct Case {
    const char* what;
    bool columnB;
    int padding;
    const char* notation;
    std::vector<GeoPoint> wall;  // the glued wall's outline (empty: unchanged)
    const char* left;            // the entry's notation after the run (empty: done)
  } cases[] = {
      {"both ends", true, 0, "(11-8)(9-10)", {{0, -0.05f}, {4, -0.05f}, {4, 0.05f}, {0, 0.05f}}, ""},
      {"a wall listed above index 900", true, 905, "(11-8)(9-10)",
       {{0, -0.05f}, {4, -0.05f}, {4, 0.05f}, {0, 0.05f}}, ""},
      {"start end kept", true, 0, "(11*8)(9-10)", {{1, -0.05f}, {4, -0.05f}, {4, 0.05f}, {1, 0.05f}},
       "(13*10)(11+12)"},
      {"no face beyond the end", false, 0, "(7-4)(5-6)", {{0, -0.05f}, {3, -0.05f}, {3, 0.05f}, {0, 0.05f}},
       "(9+6)(7-8)"},
  };
  for (const Case& c : cases) {
    GlueFloor f(c.columnB, c.padding);
    f.m.GlueNeeded = {GlueNeedRec{f.wall, 0, 0, c.notation, ""}};
    RunGlue(f.m);
    const int32_t last = static_cast<int32_t>(f.m.Cur().PlanObjects.size()) - 1;
    EXPECT_EQ(last, f.wall) << c.what << ": the glued wall comes last";
    EXPECT_EQ(f.m.Cur().PlanObjects[static_cast<size_t>(last)].Name, "*LGS100") << c.what;
    ExpectPoints(f.Outline(last), c.wall, c.what);
    // An empty `left` means the entry is expected to be removed from the list.
    if (*c.left == 0) {
      EXPECT_TRUE(f.m.GlueNeeded.empty()) << c.what;
    } else {
      ASSERT_EQ(f.m.GlueNeeded.size(), 1u) << c.what;
      EXPECT_EQ(f.m.GlueNeeded[0].Notation, c.left) << c.what;
      EXPECT_EQ(f.m.GlueNeeded[0].Wall, last) << c.what;
    }
  }
}

TEST(SecondWallGlue, GluedWallCutsIntoTheColumnsItMeets) {
  GlueFloor f;
  f.m.GlueNeeded = {GlueNeedRec{f.wall, 0, 0, "(11-8)(9-10)", ""}};
  RunGlue(f.m);
  // A gains the wall's two face points between its corners (0, -0.5) and (0, 0.5). B gains them
  // after its last corner.
  ExpectPoints(f.Outline(0), {{-0.5f, -0.5f}, {0, -0.5f}, {0, -0.05f}, {0, 0.05f}, {0, 0.5f}, {-0.5f, 0.5f}}, "A");
  ExpectPoints(f.Outline(1), {{4, -0.5f}, {4.5f, -0.5f}, {4.5f, 0.5f}, {4, 0.5f}, {4, 0.05f}, {4, -0.05f}}, "B");
  const PlanFloor& fl = f.m.Cur();
  // Floor vertex 2 is the first point inserted into A, and it carries flag 0. The wall's own
  // vertices all keep flag 1.
  EXPECT_EQ(fl.OutlineVertices[2].VertexFlag, 0) << "a point inserted on an edge";
  for (int32_t k = fl.PlanObjects[2].OutlineFirst; k < fl.PlanObjects[2].OutlineEnd; ++k)
    EXPECT_EQ(fl.OutlineVertices[static_cast<size_t>(k)].VertexFlag, 1);
}

TEST(SecondWallGlue, EntriesThatCannotBeGluedStayAndFollowTheirWall) {
  GlueFloor f;
  // A second loose wall with only two joint vertices, listed before the
  // glued one; it stays, its index moved down past the glued wall.
  const int32_t odd = f.Add(5, "*LGS100", {{1, 1}, {3, 1}, {3, 1.1f}, {1, 1.1f}});
  // These are the odd wall's vertices (3, 1.1) and (1, 1.1), which leaves only two joint vertices.
  f.m.Cur().OutlineVertices[14].VertexFlag = f.m.Cur().OutlineVertices[15].VertexFlag = 0;
  f.m.Cur().PlanObjects[static_cast<size_t>(odd)].Links = {9999, 0, 9999, 1};
  f.m.GlueNeeded = {GlueNeedRec{odd, 0, 0, "", ""}, GlueNeedRec{f.wall, 0, 0, "(11-8)(9-10)", ""}};
  RebuildGlueNotation(f.m, 0);
  EXPECT_EQ(f.m.GlueNeeded[0].Notation, "") << "fewer than four joint vertices: left as it is";
  RunGlue(f.m);
  ASSERT_EQ(f.m.GlueNeeded.size(), 1u);
  EXPECT_EQ(f.m.GlueNeeded[0].Notation, "");
  // The glued wall moves to the end of the list, so the odd wall drops from index 3 to 2, and its
  // entry follows it.
  EXPECT_EQ(f.m.GlueNeeded[0].Wall, 2);
  ExpectPoints(f.Outline(2), {{1, 1}, {3, 1}, {3, 1.1f}, {1, 1.1f}}, "the odd wall");
}

TEST(SecondWallGlue, StopRestoresThePlanAndTheList) {
  GlueFloor f;
  f.m.GlueNeeded = {GlueNeedRec{f.wall, 0, 0, "(11-8)(9-10)", ""}};
  GlueSnapshot s;
  // The snapshot is taken before the run. Restoring it brings back both the glue list and A's and
  // the wall's outlines.
  SaveGlueSnapshot(f.m, s);
  const std::vector<GeoPoint> before = f.Outline(0);
  RunGlue(f.m);
  ASSERT_TRUE(f.m.GlueNeeded.empty());
  RestoreGlueSnapshot(f.m, s);
  ASSERT_EQ(f.m.GlueNeeded.size(), 1u);
  EXPECT_EQ(f.m.GlueNeeded[0].Notation, "(11-8)(9-10)");
  ExpectPoints(f.Outline(0), before, "A");
  ExpectPoints(f.Outline(f.wall), {{1, -0.05f}, {3, -0.05f}, {3, 0.05f}, {1, 0.05f}}, "the wall");
}

}  // namespace
}  // namespace vorb
