// The automatic exterior parts of the rooms along a zone, on the 5 × 4 m
// floor split by a partition at x 2.4 … 2.6 into two rooms: the zone's
// faces and perimeter are the floor's outer rectangle, made here directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "finishing/FiniFixture.h"
#include "finishing/FiniOuterParts.h"
#include "finishing/FiniOuterQuantities.h"
#include "finishing/FiniResultRows.h"
#include "shell/Global.h"

namespace vorb::test {
namespace {

CpxRoomLine Face(int32_t object, float x1, float y1, float x2, float y2) {
  CpxRoomLine l;
  l.Kind = 5;
  l.Back = object;
  l.ByteFlag = 1;
  l.OuterFace = 1;
  l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
  return l;
}

// One beam's pieces in a room: the edges of its outline there.
struct BeamOutline {
  int32_t object;
  Pts pts;
};

struct Split : FiniFloor {
  int32_t partition = 0, room = 9999;
  OutFacedZoneRec zone;
  const std::vector<GeoPoint> perimeter{{0, 0}, {5, 0}, {5, 4}, {0, 4}};

  explicit Split(const std::string& partitionName) {
    FourWalls({2.4f, 2.6f}, {2.4f, 2.6f});
    partition = AddMember(F(), 5, partitionName, {{2.4f, 0}, {2.6f, 0}, {2.6f, 4}, {2.4f, 4}});
    room = MakeRoom(1.2f, 2.0f);
    F().OuterFaceLines = {Face(bottom, 0, 0, 5, 0), Face(right, 5, 0, 5, 4), Face(top, 5, 4, 0, 4),
                          Face(left, 0, 4, 0, 0)};
    zone.First = 0;
    zone.End = 4;
    zone.Name = "A-Zone";
  }
  // The room's beam pieces, written as the room trace leaves them.
  void SetBeams(const std::vector<BeamOutline>& beams) {
    std::vector<RoomPartRec> pieces;
    for (const BeamOutline& b : beams)
      for (size_t k = 0; k < b.pts.size(); ++k) {
        RoomPartRec p;
        p.Kind = -1;
        p.Member = b.object;
        p.Piece = static_cast<int32_t>(k);
        p.X1 = b.pts[k].first, p.Y1 = b.pts[k].second;
        p.X2 = b.pts[(k + 1) % b.pts.size()].first, p.Y2 = b.pts[(k + 1) % b.pts.size()].second;
        pieces.push_back(p);
      }
    WriteRoomList(F(), kFiniRoomBeams, pieces);
    auto rooms = Rooms();
    rooms.at(0).Beams = {0, static_cast<int32_t>(pieces.size())};
    WriteRoomList(F(), kFiniRooms, rooms);
  }
  // A beam whose reference line is `line`, its axis from a to b.
  int32_t AddBeam(int32_t line, std::pair<float, float> a, std::pair<float, float> b) {
    const int32_t first = static_cast<int32_t>(F().Points.size());
    F().Points.resize(F().Points.size() + 2);
    F().Points[static_cast<size_t>(first)].X = a.first, F().Points[static_cast<size_t>(first)].Y = a.second;
    F().Points[static_cast<size_t>(first) + 1].X = b.first, F().Points[static_cast<size_t>(first) + 1].Y = b.second;
    CpxNode n;
    n.Line = line;
    n.StartPoint = first;
    n.EndPoint = first + 1;
    F().Nodes.push_back(n);
    const int32_t o = AddMember(F(), 2, "G1", {});
    CpxPlanObject& obj = F().PlanObjects[static_cast<size_t>(o)];
    obj.Source = line, obj.RunFirst = 0, obj.RunCount = 1;
    return o;
  }
  std::vector<CpxOuterFaceSec> Whole(int32_t kind) const {
    std::vector<CpxOuterFaceSec> out;
    for (const CpxOuterFaceSec& p : FloorOuterParts(m.Floor(2), true))
      if (p.Kind == kind) out.push_back(p);
    return out;
  }
  std::vector<CpxOuterFaceSec> Parts(int32_t kind, int32_t fold) const {
    std::vector<CpxOuterFaceSec> out;
    for (const CpxOuterFaceSec& p : FloorOuterParts(m.Floor(2), false))
      if (p.Kind == kind && p.Fold == fold) out.push_back(p);
    return out;
  }
};

float Len(const CpxOuterFaceSec& p) { return std::hypot(p.X2 - p.X1, p.Y2 - p.Y1); }

TEST(FiniOuterParts, WallFacesAndTheirFoldBacks) {
  struct Case {
    const char* what;
    std::string partitionName;
    float width;
    size_t folds;  // fold-back parts of the partition, each 1.5 long
  };
  const Case cases[] = {
      {"the standard width: the first of the two runs only", "W2", -1.5f, 1},
      {"a width of 0 folds nothing back", "W2", 0, 0},
      {"a width outward folds nothing back", "W2", 1.5f, 0},
      {"a \"-\" wall never gives parts", "-W2", -1.5f, 0},
      {"a \"*\" wall gives none", "*W2", -1.5f, 0},
      {"a \"*\" wall with LGS外 gives them", "*LGS外65", -1.5f, 1},
  };
  for (const Case& c : cases) {
    Split s(c.partitionName);
    ASSERT_EQ(s.room, 0) << c.what;
    OuterPartConditions cond;
    cond.Fold = {c.width, c.width, c.width, c.width};
    cond.FoldWalls = true;
    ASSERT_TRUE(CreateZoneOuterParts(s.m, s.zone, s.perimeter, cond)) << c.what;
    // The general parts: the room's faces on the bottom, top and left walls.
    const auto general = s.Parts(5, 0);
    ASSERT_EQ(general.size(), 3u) << c.what;
    std::vector<int32_t> walls;
    float total = 0;
    for (const CpxOuterFaceSec& p : general) {
      walls.push_back(p.Reference);
      total += Len(p);
      EXPECT_EQ(p.Shown, 1) << c.what;
    }
    std::sort(walls.begin(), walls.end());
    EXPECT_EQ(walls, (std::vector<int32_t>{s.bottom, s.left, s.top})) << c.what;
    EXPECT_NEAR(total, 2.4f + 2.4f + 4.0f, 0.001f) << c.what;
    const auto folds = s.Parts(5, 1);
    ASSERT_EQ(folds.size(), c.folds) << c.what;
    for (const CpxOuterFaceSec& p : folds) {
      EXPECT_EQ(p.Reference, s.partition) << c.what;
      EXPECT_NEAR(Len(p), 1.5f, 0.001f) << c.what;
      EXPECT_NEAR(p.X1, 2.4f, 0.001f) << c.what;
    }
    // The room's run covers every part made.
    const CpxRoom r = s.Rooms()[0];
    EXPECT_EQ(r.Exterior[0], 0) << c.what;
    EXPECT_EQ(static_cast<size_t>(r.Exterior[1]), FloorOuterParts(s.m.Floor(2), false).size()) << c.what;
    for (const CpxOuterFaceSec& p : FloorOuterParts(s.m.Floor(2), false)) EXPECT_EQ(p.State, 0) << c.what;
  }
}

TEST(FiniOuterParts, CeilingAndFloorFoldBacksAndTheWholeCeiling) {
  Split s("W2");
  OuterPartConditions cond;
  cond.FoldCeilings = cond.FoldFloors = cond.WholeCeilings = true;
  ASSERT_TRUE(CreateZoneOuterParts(s.m, s.zone, s.perimeter, cond));
  // The room less the inner rectangle 1.5 … 3.5 × 1.5 … 2.5 of the strip:
  // 2.4 × 4 − 0.9 × 1.
  EXPECT_NEAR(PartRunArea(s.Parts(4, 1)), 8.7f, 0.001f);
  EXPECT_NEAR(PartRunArea(s.Parts(6, 1)), 8.7f, 0.001f);
  std::vector<CpxOuterFaceSec> whole;
  for (const CpxOuterFaceSec& p : FloorOuterParts(s.m.Floor(2), true))
    if (p.Kind == 4) whole.push_back(p);
  EXPECT_NEAR(PartRunArea(whole), 9.6f, 0.001f);
  const OuterQuantities q = CalcRoomOuterFaceQty(s.m, 0, 0.5f);
  EXPECT_NEAR(q[kQtyFoldCeiling], 8.7f, 0.01f);
  EXPECT_NEAR(q[kQtyFoldFloor], 8.7f, 0.01f);
}

// The parts of each group of a list, by group number.
std::map<int32_t, std::vector<CpxOuterFaceSec>> Groups(const std::vector<CpxOuterFaceSec>& parts) {
  std::map<int32_t, std::vector<CpxOuterFaceSec>> g;
  for (const CpxOuterFaceSec& p : parts) g[p.Group].push_back(p);
  return g;
}

std::vector<float> GroupAreas(const std::vector<CpxOuterFaceSec>& parts) {
  std::vector<float> out;
  for (const auto& [group, run] : Groups(parts)) out.push_back(PartRunArea(run));
  std::sort(out.begin(), out.end());
  return out;
}

// Room 0 is x 0 … 2.4, y 0 … 4. A beam on the bottom wall's line shows a
// strip 0.3 wide inside the room, 0.5 wide for its first metre (its
// general part is the strip from the face to its inner side, 2.4 × 0.3);
// a beam across the room (off every wall line) runs at y 1.8 … 2.2.
TEST(FiniOuterParts, BeamFacesFoldBacksAndTheCeilingBetweenBeams) {
  struct Case {
    const char* what;
    bool onWall, across;
    float width;
    std::vector<float> general;  // areas of the general beam groups
    std::vector<float> folds;    // of the beam fold-back groups
    std::vector<float> ceilings; // of the whole-ceiling groups
  };
  const Case cases[] = {
      {"a beam on an exterior wall's line: its strip from the face", true, false, -1.5f, {0.72f}, {}, {8.68f}},
      {"a beam across: its end within the strip folds back", false, true, -1.5f, {}, {0.6f}, {4.32f, 4.32f}},
      {"a width of 0 folds no beam back", false, true, 0, {}, {}, {4.32f, 4.32f}},
      {"both beams", true, true, -1.5f, {0.72f}, {0.6f}, {3.4f, 4.32f}},
  };
  for (const Case& c : cases) {
    Split s("W2");
    std::vector<BeamOutline> beams;
    if (c.onWall) {
      s.F().PlanObjects[static_cast<size_t>(s.bottom)].Source = 11;
      beams.push_back({s.AddBeam(11, {0, 0.15f}, {5, 0.15f}),
                       {{0, 0}, {2.4f, 0}, {2.4f, 0.3f}, {1.0f, 0.3f}, {1.0f, 0.5f}, {0, 0.5f}}});
    }
    if (c.across) beams.push_back({s.AddBeam(12, {0, 2}, {5, 2}), {{0, 1.8f}, {2.4f, 1.8f}, {2.4f, 2.2f}, {0, 2.2f}}});
    s.SetBeams(beams);
    OuterPartConditions cond;
    cond.Fold = {c.width, c.width, c.width, c.width};
    cond.BeamFaces = cond.FoldBeams = cond.WholeBeams = cond.WholeCeilings = true;
    ASSERT_TRUE(CreateZoneOuterParts(s.m, s.zone, s.perimeter, cond)) << c.what;
    const auto general = s.Parts(2, 0), folds = s.Parts(2, 1);
    auto near = [&c](const std::vector<float>& got, const std::vector<float>& want, const char* list) {
      ASSERT_EQ(got.size(), want.size()) << c.what << ": " << list;
      for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 0.001f) << c.what << ": " << list;
    };
    near(GroupAreas(general), c.general, "general beams");
    near(GroupAreas(folds), c.folds, "beam fold-backs");
    near(GroupAreas(s.Whole(4)), c.ceilings, "whole ceilings");
    for (const CpxOuterFaceSec& p : general) EXPECT_EQ(p.Reference, beams[0].object) << c.what;
    for (const CpxOuterFaceSec& p : folds) EXPECT_EQ(p.Reference, beams.back().object) << c.what;
    // Every beam's outline in the room is a whole-beam group of its own.
    const auto whole = Groups(s.Whole(2));
    ASSERT_EQ(whole.size(), beams.size()) << c.what;
    std::vector<size_t> sides;
    for (const auto& [group, run] : whole) sides.push_back(run.size());
    std::vector<size_t> want;
    for (const BeamOutline& b : beams) want.push_back(b.pts.size());
    EXPECT_EQ(sides, want) << c.what;
    // The room's figures: the general beam row takes (depth + width) ×
    // length of the strip, the whole ceiling the areas between the beams.
    const OuterQuantities q = CalcRoomOuterFaceQty(s.m, 0, 0.5f);
    float ceiling = 0;
    for (float a : c.ceilings) ceiling += a;
    EXPECT_NEAR(q[kQtyFoldCeiling], ceiling, 0.01f) << c.what;
    EXPECT_EQ(q[kQtyBeam] > 0, c.onWall) << c.what;
  }
}

TEST(FiniOuterParts, OffsetPolygon) {
  struct Case {
    const char* what;
    std::vector<GeoPoint> pts;
    float width;
    std::vector<GeoPoint> out;
  };
  const Case cases[] = {
      {"inward", {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, -1, {{1, 1}, {4, 1}, {4, 3}, {1, 3}}},
      {"outward, a point on a straight run thinned", {{0, 0}, {2, 0}, {5, 0}, {5, 4}, {0, 4}}, 0.5f,
       {{-0.5f, -0.5f}, {5.5f, -0.5f}, {5.5f, 4.5f}, {-0.5f, 4.5f}}},
      {"two points after thinning give none", {{0, 0}, {5, 0}, {10, 0}}, -1, {}},
      // The short top's moved edge lies beyond the point where the moved
      // slopes meet: the slopes cross, and the small loop above goes.
      {"crossing itself: the larger loop", {{0, 0}, {5, -1}, {10, 0}, {5.2f, 3.2f}, {4.8f, 3.2f}}, -1,
       {{5, 2.1315f}, {2.5634f, 0.5071f}, {5, 0.0198f}, {7.4366f, 0.5071f}}},
  };
  for (const Case& c : cases) {
    const auto out = OffsetPerimeterPolygon(c.pts, c.width);
    ASSERT_EQ(out.size(), c.out.size()) << c.what;
    // The same ring, from whichever corner.
    for (size_t k = 0; k < out.size(); ++k) {
      bool found = false;
      for (const GeoPoint& p : c.out) found = found || (std::fabs(p.x - out[k].x) < 0.001f && std::fabs(p.y - out[k].y) < 0.001f);
      EXPECT_TRUE(found) << c.what << " " << out[k].x << "," << out[k].y;
    }
  }
}


TEST(FiniOuterParts, TheChosenZonesAreMarkedAndAZoneOutsideTheFacesIsSkipped) {
  Split s("W2");
  RectanglePerimeterEngine e;
  OutFacedZoneRec broken = s.zone;
  broken.Name = "B-Zone";
  broken.End = 9;  // past the floor's four faces
  std::vector<OutFacedZoneRec> zones{s.zone, broken};
  OuterPartConditions cond;
  cond.FoldWalls = true;
  e.AutoCreateRoomOuterParts(s.m, zones, {1}, cond);
  EXPECT_EQ(zones[1].Name, "B-Zone");
  EXPECT_TRUE(FloorOuterParts(s.m.Floor(2), false).empty());
  e.AutoCreateRoomOuterParts(s.m, zones, {0}, cond);
  EXPECT_EQ(zones[0].Name, "A-Zone【済】");
  EXPECT_EQ(s.Parts(5, 1).size(), 1u);
  EXPECT_EQ(s.Parts(5, 0).size(), 3u);
}

// From the zone to the result rows: the parts the zone gives the room turn
// into its figures, and the calculation puts each figure under its part as
// an "【外面断熱】" block with the exterior row's texts.
TEST(FiniOuterParts, TheZonesPartsBecomeTheRoomsInsulationBlocks) {
  const float storey = G().BukkenHeader.StoreyHeight[2];
  G().BukkenHeader.StoreyHeight[2] = 3.0f;
  Split s("W2");
  // The room's walls measure nothing without a ceiling height.
  std::vector<CpxRoom> rooms = s.Rooms();
  rooms[0].Ch = 2.5f;
  WriteRoomList(s.F(), kFiniRooms, rooms);
  OuterPartConditions cond;
  cond.FoldWalls = cond.FoldCeilings = cond.FoldFloors = true;
  ASSERT_TRUE(CreateZoneOuterParts(s.m, s.zone, s.perimeter, cond));
  // The exterior rows 1 … 7 (row 0 the heading), each its own name.
  s.state.OuterTexts.assign(1, {});
  for (int r = 1; r <= 7; ++r) s.state.OuterTexts.push_back({"断熱" + std::to_string(r), "t=25", "m2"});
  s.state.OuterWorkType = "内外装";
  const OuterQuantities q = CalcRoomOuterFaceQty(s.m, 0, 0.5f);
  FiniContext c = s.C();
  ASSERT_EQ(s.engine.CalcFiniQuantities(c).Run, FiniRun::Done);
  const std::vector<FiniResultRow>& rows = s.results.Results;

  struct Case {
    int32_t code;
    std::vector<std::pair<std::string, float>> items;  // name, quantity
  };
  // The walls' block holds the general faces (8.8 m long) and the
  // partition's fold-back (1.5 m), each their storey height high.
  const Case cases[] = {
      {101, {{"断熱5", 8.7f}}},
      {201, {{"断熱4", 8.7f}}},
      {301, {{"断熱1", q[kQtyWall]}, {"断熱6", q[kQtyFoldWall]}}},
  };
  EXPECT_NEAR(q[kQtyWall], 8.8f * 3.0f, 0.01f);
  EXPECT_NEAR(q[kQtyFoldWall], 1.5f * 3.0f, 0.01f);
  size_t blocks = 0;
  for (size_t k = 0; k < rows.size(); ++k)
    if (row::Name(rows[k]) == "【外面断熱】") ++blocks;
  EXPECT_EQ(blocks, std::size(cases));
  for (const Case& k : cases) {
    const auto head = std::find_if(rows.begin(), rows.end(), [&](const FiniResultRow& r) {
      return r.I32(row::kPart) == k.code && row::Name(r) == "【外面断熱】";
    });
    ASSERT_NE(head, rows.end()) << k.code;
    const size_t at = static_cast<size_t>(head - rows.begin());
    ASSERT_GT(rows.size(), at + k.items.size() + 2) << k.code;
    for (size_t i = 0; i < k.items.size(); ++i) {
      const FiniResultRow& m = rows[at + 1 + i];
      EXPECT_EQ(m.I32(row::kPart), k.code);
      EXPECT_EQ(row::Name(m), k.items[i].first) << k.code;
      EXPECT_EQ(m.Str(row::kSpec, 100), "t=25") << k.code;
      EXPECT_EQ(m.Str(row::kUnit, 20), "m2") << k.code;
      EXPECT_EQ(m.Str(row::kWork, 100), "内外装") << k.code;
      EXPECT_EQ(FormatUp2(row::Qty(m)), FormatUp2(k.items[i].second)) << k.code;
    }
    const FiniResultRow& base = rows[at + 1 + k.items.size()];
    EXPECT_EQ(row::Name(base), "↑") << k.code;
    EXPECT_EQ(row::Note(base), "基数量") << k.code;
    EXPECT_EQ(rows[at + 2 + k.items.size()].I32(row::kCount), 0) << k.code;
  }
  G().BukkenHeader.StoreyHeight[2] = storey;
}

}  // namespace
}  // namespace vorb::test
