// The core lines held aside by exterior kind and put back, and the outer-
// frame reference built from the outer-wall rooms of an underlay.
#include <gtest/gtest.h>

#include "LocationTestHelpers.h"
#include "takeoff/location/CfExteriorKinds.h"

namespace vorb::test {
namespace {

CfCoreLineRec KindLine(const std::string& name, int32_t kind) {
  CfCoreLineRec l = CoreLine(0, 0, 1, 0, name);
  l.SetI32(68, kind);
  l.SetTrace(-1);
  return l;
}

std::vector<std::string> Names(const std::vector<CfCoreLineRec>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.Name());
  return out;
}

TEST(CfExteriorKinds, SplitKeepsTheLinesOfTheChosenKind) {
  using N = std::vector<std::string>;
  struct Case {
    int page, item;
    N kept, held;
  } cases[] = {
      {1, -1, {"outer"}, {"balcony", "parapet"}},
      {1, 0, {"outer"}, {"balcony", "parapet"}},
      {1, 1, {"outer", "balcony"}, {"parapet"}},
      {1, 2, {"parapet"}, {"outer", "balcony"}},
      // Any other tab splits as the outer wall, whatever the choice shows.
      {0, 2, {"outer"}, {"balcony", "parapet"}},
      {5, 1, {"outer"}, {"balcony", "parapet"}},
  };
  for (const Case& c : cases) {
    CfEditor e;
    e.CfCurCoreLines = {KindLine("outer", 0), KindLine("balcony", 1), KindLine("parapet", 2)};
    e.HeldCoreLines = {KindLine("stale", 0)};
    SplitCoreLinesByExteriorKind(e, c.page, c.item);
    EXPECT_EQ(Names(e.CfCurCoreLines), c.kept) << c.page << " " << c.item;
    EXPECT_EQ(Names(e.HeldCoreLines), c.held) << c.page << " " << c.item;
    for (const auto& l : e.CfCurCoreLines) EXPECT_EQ(l.Trace(), 0);
    for (const auto& l : e.HeldCoreLines) EXPECT_EQ(l.Trace(), 0);
  }
}

TEST(CfExteriorKinds, RestoredLinesComeBackAtTheEnd) {
  CfEditor e;
  e.CfCurCoreLines = {KindLine("parapet", 2), KindLine("outer", 0), KindLine("balcony", 1)};
  SplitCoreLinesByExteriorKind(e, 1, 1);
  EXPECT_EQ(Names(e.CfCurCoreLines), (std::vector<std::string>{"outer", "balcony"}));
  RestoreHeldCoreLines(e);
  EXPECT_EQ(Names(e.CfCurCoreLines), (std::vector<std::string>{"outer", "balcony", "parapet"}));
  EXPECT_TRUE(e.HeldCoreLines.empty());
  HoldNonOuterCoreLines(e);
  EXPECT_EQ(Names(e.CfCurCoreLines), (std::vector<std::string>{"outer"}));
  RestoreHeldCoreLines(e);
  RestoreHeldCoreLines(e);  // nothing held: nothing doubled
  EXPECT_EQ(e.CfCurCoreLines.size(), 3u);
}

// A room of the take-off with its outline in the project's room lines.
void AddRoom(TComplexFormulaData& d, const std::string& underlay, int32_t tab, int32_t exterior,
             const std::vector<GeoPoint>& outline) {
  CfRoomRec r;
  r.SetI32(20, tab);
  r.SetStr(448, 63, underlay);
  r.SetI32(572, exterior);
  r.SetI32(144, static_cast<int32_t>(d.CfRoomLines.size()));
  for (const CfLineRec& l : RoomLines(outline)) d.CfRoomLines.push_back(l);
  r.SetI32(148, static_cast<int32_t>(d.CfRoomLines.size()));
  d.CfRooms.push_back(r);
}

TEST(CfExteriorKinds, OuterFrameReferenceNumbersAndMeasuresTheFrames) {
  TComplexFormulaData d;
  CfEditor e;
  CfGeoWork w;
  AddRoom(d, "A.jpg", 1, 0, {{0, 0}, {10, 0}, {10, 5}, {0, 5}});
  AddRoom(d, "A.jpg", 1, 1, {{0, 0}, {1, 0}, {1, 1}});                // a balcony
  AddRoom(d, "A.jpg", 0, 0, {{0, 0}, {1, 0}, {1, 1}});                // an inner room
  AddRoom(d, "B.jpg", 1, 0, {{0, 0}, {1, 0}, {1, 1}});                // another underlay
  // One side made of two lines meeting at less than 3 degrees.
  AddRoom(d, "A.jpg", 1, 0, {{20, 0}, {24, 0.1f}, {28, 0}, {28, 4}, {20, 4}});
  EXPECT_TRUE(HasOuterFrameRoom(d, "A.jpg"));
  EXPECT_FALSE(HasOuterFrameRoom(d, "C.jpg"));
  BuildOuterFrameReference(d, e, w, "A.jpg", "");
  ASSERT_EQ(e.FrameSegsA.size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    const CfSegRec& s = e.FrameSegsA[k];
    EXPECT_EQ(s.Index(), k < 4 ? 0 : 1);
    EXPECT_EQ(s.Kind(), 0);
    EXPECT_EQ(s.Link(), 0);
    EXPECT_EQ(s.Flag(), 0);
    if (k != 0 && k != 4) {
      EXPECT_EQ(s.Value(), 0);
    }
  }
  EXPECT_EQ(e.FrameSegsA[0].Value(), 50000);
  EXPECT_EQ(e.FrameSegsA[4].Value(), 32000);  // the merged outline: 8 × 4
  EXPECT_EQ(std::vector<float>({e.FrameSegsA[4].X1(), e.FrameSegsA[4].Y1(), e.FrameSegsA[4].X2(), e.FrameSegsA[4].Y2()}),
            std::vector<float>({20, 0, 28, 0}));
  // The visited marks are cleared again.
  for (const CfRoomRec& r : d.CfRooms) EXPECT_EQ(r.I32(0), 0);
  // Built again: the same frames, not added to the old ones.
  BuildOuterFrameReference(d, e, w, "A.jpg", "");
  EXPECT_EQ(e.FrameSegsA.size(), 8u);
}

TEST(CfExteriorKinds, TheGivenNameAddsItsFrames) {
  TComplexFormulaData d;
  CfEditor e;
  CfGeoWork w;
  AddRoom(d, "", 1, 0, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  AddRoom(d, "B.jpg", 1, 0, {{0, 0}, {3, 0}, {3, 3}, {0, 3}});
  AddRoom(d, "A.jpg", 1, 0, {});  // no lines: no segments, but a frame number
  AddRoom(d, "A.jpg", 1, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // An empty name takes the rooms without an underlay name.
  BuildOuterFrameReference(d, e, w, "A.jpg", "");
  ASSERT_EQ(e.FrameSegsA.size(), 8u);
  EXPECT_EQ(e.FrameSegsA[0].Value(), 4000);
  EXPECT_EQ(e.FrameSegsA[4].Index(), 2);
  EXPECT_EQ(e.FrameSegsA[4].Value(), 1000);
  BuildOuterFrameReference(d, e, w, "A.jpg", "B.jpg");
  ASSERT_EQ(e.FrameSegsA.size(), 8u);
  EXPECT_EQ(e.FrameSegsA[0].Value(), 9000);
}

}  // namespace
}  // namespace vorb::test
