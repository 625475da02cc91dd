// The exterior and insulation figures of a room from its exterior parts,
// made directly on the 5 × 4 m room: wall areas with their openings, the
// storey height where no beam stands above, fold-back beams against whole
// beams and ceiling fold-back areas against the whole ceiling.
#include <gtest/gtest.h>

#include "finishing/FiniFixture.h"
#include "finishing/FiniOuterQuantities.h"
#include "shell/Global.h"

namespace vorb::test {
namespace {

// Sets storey height 2 to 3.0 for one test and puts the old value back in the destructor, so the
// value is restored even when an ASSERT ends the test early; as a member of Room it is set before
// Room's body runs.
struct StoreyHeight {
  float kept;
  StoreyHeight() : kept(G().BukkenHeader.StoreyHeight[2]) { G().BukkenHeader.StoreyHeight[2] = 3.0f; }
  ~StoreyHeight() { G().BukkenHeader.StoreyHeight[2] = kept; }
};

CpxOuterFaceSec Part(int32_t kind, int32_t fold, int32_t object, int32_t group, float x1, float y1, float x2,
                     float y2) {
  CpxOuterFaceSec p;
  p.Kind = kind;
  p.Fold = fold;
  p.Reference = object;
  p.Group = group;
  p.Shown = 1;
  p.X1 = x1, p.Y1 = y1, p.X2 = x2, p.Y2 = y2;
  return p;
}

// A closed rectangle of parts of one group.
void Rect(std::vector<CpxOuterFaceSec>& out, int32_t kind, int32_t fold, int32_t object, int32_t group, float x0,
          float y0, float x1, float y1) {
  // Four parts closing the rectangle (x0, y0), (x1, y0), (x1, y1), (x0, y1), all in one group.
  out.push_back(Part(kind, fold, object, group, x0, y0, x1, y0));
  out.push_back(Part(kind, fold, object, group, x1, y0, x1, y1));
  out.push_back(Part(kind, fold, object, group, x1, y1, x0, y1));
  out.push_back(Part(kind, fold, object, group, x0, y1, x0, y0));
}

struct Room : FiniFloor {
  StoreyHeight storey;
  int32_t room = 0;
  Room() {
    FourWalls();
    // Stays 9999 until Make stores the index that MakeRoom returns.
    room = 9999;
  }
  void Make() { room = MakeRoom(2.5f, 2.0f); }
  // The fitting's size is given as negative minima, −w/2 and −h/2, and the fixture is linked to
  // the bottom wall, so the opening belongs to that wall's parts.
  void AddOpening(float w, float h) {
    CpxFitting fit;
    fit.Name = "AW1";
    fit.MinX = -w / 2;
    fit.MinY = -h / 2;
    m.PlanFittings.push_back(fit);
    FixAllRec o;
    o.FixName = "AW1";
    o.FixPos = 4;
    o.FixA = 2.5f;
    o.FixB = -0.1f;
    o.FixLink = bottom;
    F().FixAll.push_back(o);
  }
  // A beam along y = 2 from x 0 to 5 (a node of its line, both heights 0).
  int32_t Beam() {
    F().Points.resize(2);
    F().Points[0].X = 0, F().Points[0].Y = 2;
    F().Points[1].X = 5, F().Points[1].Y = 2;
    CpxNode n;
    n.Line = 7;
    n.StartPoint = 0;
    n.EndPoint = 1;
    F().Nodes.push_back(n);
    const int32_t b = AddMember(F(), 2, "G1", {{0, 1.85f}, {5, 1.85f}, {5, 2.15f}, {0, 2.15f}});
    CpxPlanObject& o = F().PlanObjects[static_cast<size_t>(b)];
    o.Source = 7, o.RunFirst = 0, o.RunCount = 1;
    return b;
  }
  // Exterior holds two runs as start and end pairs, the first into the parts and the second into
  // the whole parts.
  void SetParts(const std::vector<CpxOuterFaceSec>& parts, const std::vector<CpxOuterFaceSec>& whole,
                float slabLevel = 0) {
    WriteFloorOuterParts(F(), false, parts);
    WriteFloorOuterParts(F(), true, whole);
    auto rooms = Rooms();
    CpxRoom& r = rooms.at(static_cast<size_t>(room));
    r.Exterior = {0, static_cast<int32_t>(parts.size()), 0, static_cast<int32_t>(whole.size())};
    r.SlabLevel = slabLevel;
    WriteRoomList(F(), kFiniRooms, rooms);
  }
  OuterQuantities Qty() { return CalcRoomOuterFaceQty(m, room, 0.5f); }
};

TEST(FiniOuterQuantities, WallAreasAndTheirOpenings) {
  struct Case {
    const char* what;
    float w, h;  // the opening (0: none)
    float slab;
    float wall;  // the general wall figure
  };
  // One 5 m part at storey height 3 gives 15: 1 × 0.5 stays, 1.02 × 0.5 = 0.51 is deducted, a
  // 20000 width becomes 5 × 0.5 = 2.5, a 20000 height becomes 1 × 3 = 3, and a slab level of 0.2
  // gives 5 × 3.2 = 16.
  const Case cases[] = {
      {"an opening of exactly 0.5 m² stays", 1.0f, 0.5f, 0, 15.0f},
      {"one of 0.51 m² is deducted", 1.02f, 0.5f, 0, 15.0f - 0.51f},
      {"a width above 8000 takes the part's length", 20000, 0.5f, 0, 15.0f - 2.5f},
      {"a height above 8000 takes the wall's height", 1.0f, 20000, 0, 15.0f - 3.0f},
      {"no beam above: storey height plus slab level", 0, 0, 0.2f, 16.0f},
  };
  for (const Case& c : cases) {
    Room r;
    if (c.w > 0) r.AddOpening(c.w, c.h);
    r.Make();
    ASSERT_EQ(r.room, 0) << c.what;
    r.SetParts({Part(5, 0, r.bottom, 9000, 5, 0, 0, 0)}, {}, c.slab);
    const OuterQuantities q = r.Qty();
    EXPECT_NEAR(q[kQtyWall], c.wall, 0.001f) << c.what;
    EXPECT_FLOAT_EQ(q[kQtyFoldWall], 0) << c.what;
  }
}

// The 1 × 2 opening is deducted once, 15 − 2 = 13, although the bottom wall is split into parts of
// 3 and 2; the left wall's 1.5 fold-back is 1.5 × 3 = 4.5 and takes no deduction.
TEST(FiniOuterQuantities, OneOpeningIsDeductedOnceAndOnlyFromItsOwnWall) {
  Room r;
  r.AddOpening(1.0f, 2.0f);
  r.Make();
  // The bottom wall in two parts, the opening under the first; a fold-back
  // part of the left wall beside it.
  r.SetParts({Part(5, 0, r.bottom, 9000, 5, 0, 2, 0), Part(5, 0, r.bottom, 9001, 2, 0, 0, 0),
              Part(5, 1, r.left, 9002, 0, 0, 0, 1.5f)},
             {});
  const OuterQuantities q = r.Qty();
  EXPECT_NEAR(q[kQtyWall], 15.0f - 2.0f, 0.001f);
  EXPECT_NEAR(q[kQtyFoldWall], 4.5f, 0.001f);
}

TEST(FiniOuterQuantities, BeamsCeilingsAndColumns) {
  struct Case {
    const char* what;
    bool foldBeam, wholeBeam, foldCeilings, wholeCeiling;
    float beam, ceiling;  // rows 折返 梁 and 折返 天井
  };
  // The beam: (0.6 deep + 0.3 wide) × 5 long = 4.5; its fold-back piece
  // 1.5 long: (0.6 + 0.3) × 1.5 = 1.35.
  const Case cases[] = {
      {"fold-back beams leave the whole beam out", true, true, false, false, 1.35f, 0},
      {"without them the whole beam fills the row", false, true, false, false, 4.5f, 0},
      {"two ceiling fold-back areas add up", false, false, true, true, 0, 7.5f + 5.0f},
      {"without them the whole ceiling counts", false, false, false, true, 0, 20.0f},
  };
  for (const Case& c : cases) {
    Room r;
    r.Make();
    const int32_t beam = r.Beam();
    std::vector<CpxOuterFaceSec> parts, whole;
    // A 0.5 face at storey height 3 gives the column figure 1.5 in every case.
    parts.push_back(Part(1, 0, 0, 9003, 0, 0, 0.5f, 0));  // a column face 0.5 long
    if (c.foldBeam) Rect(parts, 2, 1, beam, 2500, 0, 1.85f, 1.5f, 2.15f);
    if (c.wholeBeam) Rect(whole, 2, 0, beam, 2501, 0, 1.85f, 5, 2.15f);
    if (c.foldCeilings) {
      // Ceiling fold-back areas of 5 × 1.5 = 7.5 and 5 × 1 = 5.
      Rect(parts, 4, 1, 0, 2502, 0, 0, 5, 1.5f);
      Rect(parts, 4, 1, 0, 2503, 0, 3, 5, 4);
    }
    if (c.wholeCeiling) Rect(whole, 4, 0, 0, 2504, 0, 0, 5, 4);
    r.SetParts(parts, whole);
    const OuterQuantities q = r.Qty();
    EXPECT_NEAR(q[kQtyFoldBeam], c.beam, 0.001f) << c.what;
    EXPECT_NEAR(q[kQtyFoldCeiling], c.ceiling, 0.001f) << c.what;
    // No case has a kind 2 part with fold 0, so the general beam figure stays 0.
    EXPECT_FLOAT_EQ(q[kQtyBeam], 0) << c.what;
    EXPECT_NEAR(q[kQtyColumn], 1.5f, 0.001f) << c.what;
  }
}

// Each run points outside its list: past the single part, a negative start, an end before its
// start, or an end of 3 into the empty whole list. In every case all figures are 0, including the
// valid wall part's.
TEST(FiniOuterQuantities, StoredRunsOutsideTheListsGiveNothing) {
  struct Case {
    const char* what;
    std::array<int32_t, 4> run;
  };
  const Case cases[] = {
      {"past the parts", {0, 5, 0, 0}},
      {"negative start", {-1, 1, 0, 0}},
      {"end before start", {1, 0, 0, 0}},
      {"past the whole parts", {0, 1, 0, 3}},
  };
  for (const Case& c : cases) {
    Room r;
    r.Make();
    r.SetParts({Part(5, 0, r.bottom, 9000, 5, 0, 0, 0)}, {});
    auto rooms = r.Rooms();
    rooms[0].Exterior = c.run;
    WriteRoomList(r.F(), kFiniRooms, rooms);
    const OuterQuantities q = r.Qty();
    for (float v : q) EXPECT_FLOAT_EQ(v, 0) << c.what;
  }
}

}  // namespace
}  // namespace vorb::test
