// The crossing pass of the editor's first opening finds its pairs through
// the members' boxes; its plan files are byte for byte those of the pass
// that tested every edge against every other (kept below as the
// reference), on floors of every shape the pass meets: regular grids,
// walls off their axes, slanting walls, members on top of one another,
// crossings within the merge distance, and damaged outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "plan/network/PlanBoxGrid.h"
#include "plan/network/PlanCrossings.h"
#include "plan/PlanOpsFixture.h"
#include "plan/model/PlanOpsUtil.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using namespace planops;

// --- the reference: every edge against every other ---------------------

namespace reference {

// Code holds the edge's position within its outline, and Dist is the distance from the edge's
// start. InsertCrossings matches Code against vertex positions and orders each edge's crossings by
// Dist.
CpxWorkSeg CrossingAt(size_t edge, GeoPoint x, const GeoSeg& e) {
  CpxWorkSeg c;
  c.Code = static_cast<int32_t>(edge);
  c.X = x.x;
  c.Y = x.y;
  c.Dist = static_cast<float>(Dist({e.x1, e.y1}, x));
  return c;
}

// A crossing within 0.001 of either end of the edge lies on an existing vertex and adds nothing.
bool AtEdgeEnd(GeoPoint x, const GeoSeg& e) {
  return NearPoint(x, {e.x1, e.y1}, 0.001f) || NearPoint(x, {e.x2, e.y2}, 0.001f);
}

// Refills the floor's lists in the original object order. Objects that were rebuilt come from
// scratch A at the index held in `copied`; the rest come from the current lists. Every object gets
// a fresh contiguous vertex run.
void RefillInOrder(PlanFloor& fl, const std::vector<std::optional<size_t>>& copied) {
  std::vector<CpxPlanObject> objs;
  std::vector<CpxOutlineVertex> verts;
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    const bool fromCopy = copied[i].has_value();
    const CpxPlanObject& src = fromCopy ? fl.ObjectScratchA[*copied[i]] : fl.PlanObjects[i];
    const auto& srcVerts = fromCopy ? fl.VertexScratchA : fl.OutlineVertices;
    CpxPlanObject o = src;
    const int64_t n = static_cast<int64_t>(srcVerts.size());
    // Clamping keeps a damaged run inside its source list. With 10 vertices, OutlineFirst -3 and
    // OutlineEnd 5000 copy all ten, and an end before the start copies none.
    const int64_t a = std::clamp<int64_t>(src.OutlineFirst, 0, n), z = std::clamp<int64_t>(src.OutlineEnd, a, n);
    o.OutlineFirst = static_cast<int32_t>(verts.size());
    verts.insert(verts.end(), srcVerts.begin() + a, srcVerts.begin() + z);
    o.OutlineEnd = static_cast<int32_t>(verts.size());
    objs.push_back(o);
  }
  fl.PlanObjects = std::move(objs);
  fl.OutlineVertices = std::move(verts);
}

// Drops any crossing within 0.001 of an earlier kept one and keeps only those with Dist under 900.
// Then it copies the object from scratch B to scratch A, adding each crossing after the start
// vertex of its edge with VertexFlag cleared, and clears the list for the next object.
void InsertCrossings(PlanModel& m, int32_t floor, int32_t object) {
  PlanFloor& fl = m.Floor(floor);
  auto& list = m.Edit.CrossingList;
  std::vector<bool> dropped(list.size(), false);
  for (size_t i = 0; i < list.size(); ++i) {
    if (dropped[i]) continue;
    for (size_t j = i + 1; j < list.size(); ++j)
      if (NearPoint({list[i].X, list[i].Y}, {list[j].X, list[j].Y}, 0.001f)) dropped[j] = true;
  }
  auto& sorted = m.Edit.CrossingSortList;
  sorted.clear();
  for (size_t i = 0; i < list.size(); ++i)
    if (!dropped[i]) sorted.push_back(list[i]);
  list.clear();
  std::vector<bool> taken(sorted.size(), false);
  // Each pick takes the first untaken crossing and then the nearest untaken crossing on the same
  // edge. So every edge's crossings come out in order of distance from its start, and the inserted
  // vertices run outward. Picks stop after 10000.
  for (int pass = 0; pass < 10000; ++pass) {
    size_t e = 0;
    while (e < sorted.size() && taken[e]) ++e;
    if (e == sorted.size()) break;
    size_t best = e;
    for (size_t k = e + 1; k < sorted.size(); ++k)
      if (!taken[k] && sorted[k].Code == sorted[e].Code && sorted[k].Dist < sorted[best].Dist) best = k;
    taken[best] = true;
    if (sorted[best].Dist < 900) list.push_back(sorted[best]);
  }
  if (!ValidIndex(object, fl.ObjectScratchB.size())) return;
  CpxPlanObject o = fl.ObjectScratchB[static_cast<size_t>(object)];
  const int64_t n = static_cast<int64_t>(fl.VertexScratchB.size());
  const int64_t a = std::clamp<int64_t>(o.OutlineFirst, 0, n), z = std::clamp<int64_t>(o.OutlineEnd, a, n);
  o.OutlineFirst = static_cast<int32_t>(fl.VertexScratchA.size());
  for (int64_t v = a; v < z; ++v) {
    const CpxOutlineVertex vx = fl.VertexScratchB[static_cast<size_t>(v)];
    fl.VertexScratchA.push_back(vx);
    for (const CpxWorkSeg& c : list) {
      if (c.Code != v - a) continue;
      CpxOutlineVertex nv = vx;
      nv.VertexFlag = 0;
      nv.X = c.X;
      nv.Y = c.Y;
      fl.VertexScratchA.push_back(nv);
    }
  }
  o.OutlineEnd = static_cast<int32_t>(fl.VertexScratchA.size());
  fl.ObjectScratchA.push_back(o);
  list.clear();
}

// Kind 1 members go to PickListE and kinds 2 and 5 to PickListC. Each kind 1 outline is cut where
// the edges of kind 2 or 5 members meet it. Then each kind 2 or 5 outline is cut where the edges
// of any other member meet it. Rebuilt outlines collect in scratch A until the refill at the end.
void InsertOutlineCrossings(PlanModel& m, int32_t floor) {
  PlanFloor& fl = m.Floor(floor);
  for (CpxPlanObject& o : fl.PlanObjects) o.Flag = 0;
  // Crossings are always found on this copy, so outlines that have already been rebuilt into
  // scratch A never feed later searches.
  CopyMembers(fl, fl.ObjectScratchB, fl.VertexScratchB, false);
  m.PickListE.clear();
  m.PickListC.clear();
  for (size_t i = 0; i < fl.ObjectScratchB.size(); ++i) {
    const int32_t k = fl.ObjectScratchB[i].Kind;
    if (k == 1) m.PickListE.push_back({0, static_cast<int32_t>(i)});
    if (k == 2 || k == 5) m.PickListC.push_back({0, static_cast<int32_t>(i)});
  }
  fl.ObjectScratchA.clear();
  fl.VertexScratchA.clear();
  // For each object, this holds its position in scratch A once rebuilt, or stays empty while the
  // object keeps its own outline.
  std::vector<std::optional<size_t>> copied(fl.PlanObjects.size());
  const auto pointsOf = [&](size_t i) {
    std::vector<GeoPoint> pts;
    const CpxPlanObject& o = fl.ObjectScratchB[i];
    for (int32_t v = o.OutlineFirst; v < o.OutlineEnd; ++v)
      pts.push_back({fl.VertexScratchB[static_cast<size_t>(v)].X, fl.VertexScratchB[static_cast<size_t>(v)].Y});
    return pts;
  };
  auto& crossings = m.Edit.CrossingList;
  crossings.clear();
  for (const CpxListRow& rp : m.PickListE) {
    const auto P = pointsOf(static_cast<size_t>(rp.Index));
    for (size_t d = 0; d < P.size(); ++d) {
      const GeoSeg pe = Edge(P, d);
      for (const CpxListRow& rm : m.PickListC) {
        const CpxPlanObject& M = fl.ObjectScratchB[static_cast<size_t>(rm.Index)];
        const GeoPoint s = PointPos(fl, M.Links[kStartPoint]), e = PointPos(fl, M.Links[kEndPoint]);
        // Member edges that cross this lengthened axis, such as the edges across the member's
        // ends, are skipped. So a kind 1 outline is cut only by a member's sides.
        const GeoSeg axis = Lengthened({s.x, s.y, e.x, e.y}, 10.0f);
        const auto Q = pointsOf(static_cast<size_t>(rm.Index));
        for (size_t k = 0; k < Q.size(); ++k) {
          const GeoSeg me = Edge(Q, k);
          GeoPoint x;
          if (Cross(me, axis, x)) continue;
          if (Cross(pe, me, x) && !AtEdgeEnd(x, pe)) crossings.push_back(CrossingAt(d, x, pe));
        }
      }
    }
    // The index is recorded before InsertCrossings appends the object, so it equals the object's
    // index in scratch A.
    copied[static_cast<size_t>(rp.Index)] = fl.ObjectScratchA.size();
    reference::InsertCrossings(m, floor, rp.Index);
  }
  for (const CpxListRow& rm : m.PickListC) {
    const auto M = pointsOf(static_cast<size_t>(rm.Index));
    for (size_t i = 0; i < M.size(); ++i) {
      const GeoSeg me = Edge(M, i);
      // Each member is tested against every other object in scratch B, whatever its kind,
      // including slabs and members of its own kind.
      for (size_t o = 0; o < fl.ObjectScratchB.size(); ++o) {
        if (static_cast<int32_t>(o) == rm.Index) continue;
        const auto O = pointsOf(o);
        for (size_t k = 0; k < O.size(); ++k) {
          GeoPoint x;
          if (Cross(me, Edge(O, k), x) && !AtEdgeEnd(x, me)) crossings.push_back(CrossingAt(i, x, me));
        }
      }
    }
    copied[static_cast<size_t>(rm.Index)] = fl.ObjectScratchA.size();
    reference::InsertCrossings(m, floor, rm.Index);
  }
  m.PickListE.clear();
  for (const CpxListRow& r : m.PickListC) m.PickListE.push_back(r);
  reference::RefillInOrder(fl, copied);
  // Only a floor other than the current one is marked changed, which the test compares through
  // ChangedFloors.
  if (floor != m.CurFloor) MarkFloorChanged(m, floor);
}

}  // namespace reference

// --- the floors ---------------------------------------------------------

// A floor built with the fixture's members (not a test of its own).
struct Floors : test::PlanFloorFixture {
  // gtest's Test declares TestBody pure virtual, so this empty body lets the fixture be built as a
  // plain object inside another test.
  void TestBody() override {}
  std::mt19937 rng{7};
  float Jitter(float amount) { return std::uniform_real_distribution<float>(-amount, amount)(rng); }

  // nx × ny columns `span` apart (each moved by up to `jitter`), girders
  // between neighbours and a wall off the axis of every third one.
  void Grid(int32_t nx, int32_t ny, float span, float jitter) {
    // Points and columns are made row by row, so the point at row r and column c is pts[r * nx +
    // c].
    std::vector<int32_t> pts;
    for (int32_t r = 0; r < ny; ++r)
      for (int32_t c = 0; c < nx; ++c) {
        pts.push_back(Pt(static_cast<float>(c) * span + Jitter(jitter), static_cast<float>(r) * span + Jitter(jitter)));
        Column(pts.back(), 0.35f);
      }
    int32_t line = 0;
    auto join = [&](int32_t a, int32_t b) {
      Run(2, line, 0, 1, a, b, 0.2f, "G1");
      if (line % 3 == 0) {
        // Girders have half width 0.2 and walls 0.1. On a row join, the 0.1 shift moves the wall
        // from ±0.1 to the range 0 to 0.2.
        const int32_t w = Run(5, line, 0, 1, a, b, 0.1f, "W1");
        // Moved to the girder's face, as walls stand flush with one side.
        for (int32_t v = F().PlanObjects[static_cast<size_t>(w)].OutlineFirst;
             v < F().PlanObjects[static_cast<size_t>(w)].OutlineEnd; ++v)
          F().OutlineVertices[static_cast<size_t>(v)].Y += 0.1f;
      }
      // Every join gets its own line number, so line % 3 picks every third join, counting the row
      // joins before the column joins.
      ++line;
    };
    for (int32_t r = 0; r < ny; ++r)
      for (int32_t c = 0; c + 1 < nx; ++c) join(pts[static_cast<size_t>(r * nx + c)], pts[static_cast<size_t>(r * nx + c + 1)]);
    for (int32_t c = 0; c < nx; ++c)
      for (int32_t r = 0; r + 1 < ny; ++r) join(pts[static_cast<size_t>(r * nx + c)], pts[static_cast<size_t>((r + 1) * nx + c)]);
  }

};

// The plan files of every floor of the model, one after the other.
std::string PlanFiles(PlanModel& m, const std::filesystem::path& dir) {
  // The Save calls write into WorkFolder. The two files of each floor are read back and joined, so
  // two models compare as one string.
  m.WorkFolder = dir;
  std::string out;
  for (int32_t f = 1; f <= m.FloorCount; ++f) {
    SavePlanObjects(m, f);
    SaveOutlineVertices(m, f);
    out += test::ReadBytes(dir / CpxObjectFileName(f)) + test::ReadBytes(dir / CpxVertexFileName(f));
  }
    return out;
}

TEST(PlanOpeningPasses, TheCrossingPassWritesTheSamePlanFilesAsTestingEveryPair) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(Floors&)> build;
  } cases[] = {
      {"regular grid", [](Floors& t) { t.Grid(6, 5, 6.0f, 0); }},
      {"grid with moved columns", [](Floors& t) { t.Grid(7, 7, 4.0f, 0.4f); }},
      {"columns closer than their size", [](Floors& t) { t.Grid(5, 5, 0.5f, 0.05f); }},
      {"far from the origin", [](Floors& t) {
         // Column takes point indices, so the four points made on the empty floor are 0 to 3.
         for (int32_t i = 0; i < 4; ++i) t.Pt(120000.0f + 6.0f * static_cast<float>(i), -80000.0f);
         for (int32_t i = 0; i < 4; ++i) t.Column(i, 0.4f);
         t.Run(5, 1, 0, 1, 0, 3, 0.15f);
         t.Run(2, 2, 0, 1, 0, 3, 0.3f, "G1");
       }},
      {"slanting walls through everything", [](Floors& t) {
         t.Grid(4, 4, 5.0f, 0);
         t.Run(5, 90, 0, 1, t.Pt(-3, -2), t.Pt(18, 17), 0.1f);
         t.Run(5, 91, 0, 1, t.Pt(-1, 16), t.Pt(17, -1), 0.12f);
         t.Run(2, 92, 0, 1, t.Pt(2.5f, -4), t.Pt(2.5f, 20), 0.25f, "G2");
       }},
      {"members on top of one another and crossings within the merge distance", [](Floors& t) {
         // This case has two columns on one point, two walls on one run, girders 0.0004 apart and
         // a wall of half width 0.0005. Each of these is below the 0.001 at which crossings merge.
         const int32_t a = t.Pt(0, 0), b = t.Pt(6, 0), c = t.Pt(3, 0);
         t.Column(c);
         t.Column(c);
         t.Run(5, 1, 0, 1, a, b, 0.2f);
         t.Run(5, 2, 0, 1, a, b, 0.2f);
         t.Run(2, 3, 0, 1, a, b, 0.2f, "G1");
         t.Run(2, 4, 0, 1, t.Pt(0, 0.0004f), t.Pt(6, 0.0004f), 0.2f, "G1");
         t.Run(5, 5, 0, 1, t.Pt(2.7f, -3), t.Pt(2.7f, 3), 0.0005f);
         t.Member(5, "W1", {{3.3f, -0.3f}, {3.3f, 0.3f}});  // along the column's face
       }},
      {"slabs and other kinds around the members", [](Floors& t) {
         t.Grid(4, 3, 6.0f, 0.1f);
         t.Member(4, "S1", {{-1, -1}, {19, -1}, {19, 13}, {-1, 13}});
         t.Member(3, "F1", {{2, 2}, {4, 2}, {4, 4}});
       }},
      {"damaged outlines", [nan](Floors& t) {
         t.Grid(3, 3, 6.0f, 0);
         // The damaged outlines include an empty outline, a one-vertex outline, a NaN vertex, an
         // infinite vertex, links out of range and coordinates near the float limit.
         t.Member(5, "W9", {});
         t.Member(1, "C9", {{3, 0}});
         t.Member(2, "G9", {{1, -1}, {nan, 0}, {5, 1}, {1, 1}});
         t.Member(5, "W8", {{0, 3}, {std::numeric_limits<float>::infinity(), 3}, {12, 3.2f}});
         const int32_t w = t.Run(5, 50, 0, 1, t.Pt(-2, 6), t.Pt(14, 6), 0.1f);
         t.F().PlanObjects[static_cast<size_t>(w)].Links = {kPlanNone, 9999, kPlanNone, -5};
         t.Member(1, "C8", {{5.9f, 5.9f}, {6.1f, 5.9f}, {6.1f, 6.1f}, {5.9f, 6.1f}});
         t.Member(1, "C7", {{1e30f, 0}, {-1e30f, 0}, {0, 1e30f}});
       }},
  };
  test::TempHome home;
  for (const Case& c : cases) {
    Floors t;
    // Because the fixture is built outside gtest's runner, SetUp has to be called by hand.
    t.SetUp();
    // The same floor on entries 2 and 3, so that the floor not shown is
    // marked changed in both.
    c.build(t);
    t.m.Floors[3] = t.m.Floors[2];
    // `want` is copied after the floors are built and before either pass runs, so both passes
    // start from the same model.
    PlanModel want = t.m;
    for (int32_t f = 2; f <= 3; ++f) {
      reference::InsertOutlineCrossings(want, f);
      MergeCoincidentVertices(want, f);
      InsertOutlineCrossings(t.m, f);
      MergeCoincidentVertices(t.m, f);
    }
    const std::string expected = PlanFiles(want, home.Sub("want"));
    EXPECT_GT(want.Floors[2].OutlineVertices.size(), 0u) << c.name;
    EXPECT_EQ(PlanFiles(t.m, home.Sub("got")), expected) << c.name;
    EXPECT_EQ(t.m.ChangedFloors, want.ChangedFloors) << c.name;
  }
}

// Build takes a margin of 0.01, and Find replaces `found` with the indices of nearby boxes in
// ascending order. Box 2 starts 0.005 past box 0's edge, so a query at X 1.0 finds both. The NaN
// box comes back for every query and the empty box for none. A NaN query returns every box except
// the empty one.
TEST(PlanBoxGrid, FindsTheBoxesNearAQueryInOrderAndTheDamagedOnesAlways) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<PlanBox> boxes = {
      {0, 0, 1, 1},        // 0
      {5, 5, 6, 6},        // 1
      {1.005, 0, 2, 1},    // 2: within the margins of box 0
      {0, 0, -1, -1},      // 3: empty
      {nan, 0, 1, 1},      // 4: damaged
      {-100, -100, 100, -99},  // 5: long and thin
  };
  PlanBoxGrid grid;
  grid.Build(boxes, 0.01);
  std::vector<int32_t> found;
  struct Case {
    PlanBox q;
    std::vector<int32_t> want;
  } cases[] = {
      {{0.5, 0.5, 0.5, 0.5}, {0, 4}},
      {{1.0, 0.2, 1.0, 0.2}, {0, 2, 4}},
      {{5.5, 5.5, 7, 7}, {1, 4}},
      {{50, -99.5, 50, -99.5}, {4, 5}},
      {{20, 20, 30, 30}, {4}},
      {{nan, 0, 0, 0}, {0, 1, 2, 4, 5}},
  };
  for (const Case& c : cases) {
    grid.Find(c.q, found);
    EXPECT_EQ(found, c.want) << c.q.x1 << ' ' << c.q.y1;
  }
}

}  // namespace
}  // namespace vorb
