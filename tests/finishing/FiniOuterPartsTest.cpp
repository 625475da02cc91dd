// The automatic exterior parts of the rooms along a zone, on the 5 × 4 m
// floor split by a partition at x 2.4 … 2.6 into two rooms: the zone's
// faces and perimeter are the floor's outer rectangle, made here directly.
#include <gtest/gtest.h>

#include <cmath>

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
