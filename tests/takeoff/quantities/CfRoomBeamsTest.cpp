// The beams of a room from the underlay's beams: kept whole inside, cut at
// a wall they cross, dropped outside or when excluded; the entries' texts,
// the walls lowered under hanging beams, the depths noted on lines under a
// beam, the insulation tab's marks, and the refusal of an unreadable depth.
#include <gtest/gtest.h>

#include "MeasureFixture.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/quantities/CfRoomBeams.h"

namespace vorb::test {
namespace {

struct RoomBeams : MeasureFixture {
  // A 10 × 8 room of "RC壁" lines, storey 3.0, ceiling 2.5 (beams deeper
  // than 0.5 hang below it).
  void SetUp() override {
    MeasureFixture::SetUp();
    e.Room.room.SetF32(kRoomCeilingHeight, 2.5f);
    Box(10, 8, {"RC壁"});
  }
  // Collects the beams with the room's frame in the point buffer, as the
  // frame offsetting leaves it.
  void Collect(const std::vector<GeoPoint>& frame = {{0, 0}, {10, 0}, {10, 8}, {0, 8}}) {
    FillPointBuffer(w, frame);
    CollectRoomBeams(d, e, w);
  }
  // A beam of the underlay from (x1, y) to (x2, y), wd wide, its outline
  // walked from its bottom side.
  void Beam(const std::string& name, float x1, float x2, float y, float wd = 0.3f) {
    CfBeamIndexRec b;
    b.SetI32(0, static_cast<int32_t>(e.CfCalcBeamSegs.size()));
    const GeoPoint p[4] = {{x1, y}, {x2, y}, {x2, y + wd}, {x1, y + wd}};
    for (int k = 0; k < 4; ++k) e.CfCalcBeamSegs.push_back(SegOf(p[k].x, p[k].y, p[(k + 1) % 4].x, p[(k + 1) % 4].y));
    b.SetI32(4, static_cast<int32_t>(e.CfCalcBeamSegs.size()));
    b.SetStr(17, 32, name);
    e.CfCalcBeamIndex.push_back(b);
  }
};

TEST_F(RoomBeams, BeamsInsideStayAcrossAWallAreCutOutsideAreDropped) {
  struct Case {
    const char* what;
    std::string name;
    float x1, x2, y;
    size_t entries;
    const char* text;
    float minX, maxX;  // of the kept outline
  } cases[] = {
      {"inside", "B1[300*400]", 2, 8, 4, 1, "-0.300*0.400", 2, 8},
      {"outside", "B1[300*600]", 12, 14, 4, 0, "", 0, 0},
      {"across the right wall", "B1[300*400]", 6, 12, 4, 1, "-0.300*0.400", 6, 10},
      {"across both walls", "B1[300*400]", -2, 12, 4, 1, "-0.300*0.400", 0, 10},
      {"excluded", "exc\\B1[300*600]", 2, 8, 4, 0, "", 0, 0},
      {"hanging", "B2[400*700]", 2, 8, 4, 1, "+0.400*0.700", 2, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    e.CfCalcBeamIndex.clear();
    e.CfCalcBeamSegs.clear();
    Beam(c.name, c.x1, c.x2, c.y, c.name[1] == '2' ? 0.4f : 0.3f);
    const auto index = e.CfCalcBeamIndex;
    Collect();
    ASSERT_EQ(e.Room.beams.size(), c.entries);
    EXPECT_EQ(e.RoomBeamsUnsplit.size(), c.entries);
    // The underlay's beams are left as they were.
    ASSERT_EQ(e.CfCalcBeamIndex.size(), index.size());
    EXPECT_EQ(e.CfCalcBeamIndex[0].Str(17, 32), index[0].Str(17, 32));
    if (c.entries == 0) {
      EXPECT_TRUE(e.Room.frames.empty());
      continue;
    }
    EXPECT_EQ(e.Room.beams[0].Text(), c.text);
    EXPECT_EQ(e.Room.beams[0].I32(0), 0);
    EXPECT_EQ(e.Room.beams[0].I32(4), 4);
    ASSERT_EQ(e.Room.frames.size(), 4u);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& l : e.Room.frames) {
      lo = std::min({lo, l.X1(), l.X2()});
      hi = std::max({hi, l.X1(), l.X2()});
      EXPECT_EQ(l.KindName(), c.name.substr(0, 20));
    }
    EXPECT_NEAR(lo, c.minX, 1e-4);
    EXPECT_NEAR(hi, c.maxX, 1e-4);
  }
}

TEST_F(RoomBeams, TheEdgeCutAtTheWallHasNoWall) {
  Beam("B1[300*600]", 6, 12, 4);
  Collect();
  ASSERT_EQ(e.Room.frames.size(), 4u);
  int cut = 0;
  for (const auto& l : e.Room.frames) {
    if (l.I32(12) != 9999) {
      EXPECT_EQ(l.b[24], 1);
      EXPECT_NEAR(l.F32(100), 4.0f, 1e-4);
      EXPECT_EQ(l.b[72], 1);  // free: off the room's walls
      continue;
    }
    EXPECT_EQ(l.b[24], 0);
    EXPECT_EQ(l.F32(100), 0.0f);
    if (std::fabs(l.X1() - 10) < 1e-4 && std::fabs(l.X2() - 10) < 1e-4) ++cut;
  }
  EXPECT_EQ(cut, 1);
  EXPECT_NEAR(e.RoomBeamIndex[0].F32(8), 0.3f, 1e-4);
}

TEST_F(RoomBeams, AHangingBeamAlongAWallLowersIt) {
  Beam("B1[300*600]", 0, 10, 0);
  Collect();
  ASSERT_EQ(e.Room.beams.size(), 1u);
  EXPECT_EQ(e.Room.beams[0].Text(), "+0.300*0.600");
  const auto& bottom = Lines()[0];
  EXPECT_NEAR(bottom.F32(104), 3.0f - 0.6f, 1e-5);
  EXPECT_EQ(bottom.I32(136), 1);
  // The wall opposite lies under no beam.
  EXPECT_FLOAT_EQ(Lines()[2].F32(104), 2.4f);
  EXPECT_EQ(Lines()[2].I32(136), 0);
}

TEST_F(RoomBeams, LinesOfASpurUnderABeamNoteItsDepth) {
  struct Case {
    const char* name;
    int32_t depth;
  } cases[] = {{"B1[300*600]", 600}, {"exc-B1[300*600]", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e.CfCalcBeamIndex.clear();
    e.CfCalcBeamSegs.clear();
    // A 120 mm spur from the top wall down to y = 5 inside the room, a
    // 300 mm beam along it.
    Outline({{0, 0}, {10, 0}, {10, 8}, {5.06f, 8}, {5.06f, 5}, {4.94f, 5}, {4.94f, 8}, {0, 8}}, {"RC壁"});
    CfBeamIndexRec b;
    const GeoPoint p[4] = {{4.85f, 4.5f}, {4.85f, 7.9f}, {5.15f, 7.9f}, {5.15f, 4.5f}};
    for (int k = 0; k < 4; ++k) e.CfCalcBeamSegs.push_back(SegOf(p[k].x, p[k].y, p[(k + 1) % 4].x, p[(k + 1) % 4].y));
    b.SetI32(4, 4);
    b.SetStr(17, 32, c.name);
    e.CfCalcBeamIndex.push_back(b);
    Collect();
    ASSERT_EQ(e.Room.beams.size(), 1u);
    for (size_t i = 0; i < Lines().size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Lines()[i].I32(152), i >= 3 && i <= 5 ? c.depth : 0);
    }
  }
}

TEST_F(RoomBeams, BeamsAlongAWallAreMarkedOnTheInsulationTabOnly) {
  struct Case {
    int page;
    bool bottoms;
    bool marked;
  } cases[] = {{5, true, true}, {5, false, false}, {0, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + (c.bottoms ? " bottoms" : ""));
    e.CfCalcBeamIndex.clear();
    e.CfCalcBeamSegs.clear();
    e.Page1 = c.page;
    e.BeamBottomInsulation = c.bottoms;
    Beam("B1[300*600]", 2, 8, 0);
    Beam("B2[300*600]", 2, 8, 4);  // free in the room
    Collect();
    ASSERT_EQ(e.Room.beams.size(), 2u);
    EXPECT_EQ(e.Room.beams[0].Text(), std::string(c.marked ? "\\" : "") + "+0.300*0.600");
    EXPECT_EQ(e.Room.beams[1].Text(), "+0.300*0.600");
  }
}

TEST_F(RoomBeams, AnUnreadableDepthChangesNothing) {
  test::ScriptedUserIO io;
  Beam("B1[300*600]", 2, 8, 4);
  Beam("B2[300*6a0]", 2, 8, 6);
  e.Room.beams.resize(3);
  Collect();
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"'6a0' は有効な浮動小数点値ではありません。"});
  EXPECT_EQ(e.Room.beams.size(), 3u);
}

TEST_F(RoomBeams, OnWallTestsMeasureFromTheLinesMidpoint) {
  const std::vector<CfLineRec> walls{Line(0, 0, 10, 0, "RC壁")};
  struct Case {
    float offset;
    bool onWall, onFoldBack;
  } cases[] = {{0, true, true}, {0.0005f, true, true}, {0.005f, false, true}, {0.02f, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    CfLineRec l;
    l.SetEnds(2, c.offset, 6, c.offset);
    EXPECT_EQ(BeamFrameLineIsFree(w, l, walls), !c.onWall);
    EXPECT_EQ(BeamFrameLineOffFoldBack(w, l, walls), !c.onFoldBack);
    std::vector<CfSegRec> part{SegOf(2, c.offset, 6, c.offset)};
    EXPECT_EQ(BeamPartTouchesWall(w, part, walls), c.onWall);
    part[0].SetI32(32, 9999);  // a cut edge is no side
    EXPECT_FALSE(BeamPartTouchesWall(w, part, walls));
  }
}

}  // namespace
}  // namespace vorb::test
