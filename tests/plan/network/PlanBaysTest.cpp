/*
 * Checks bay picking, face-region building, the selection and alignment of face edges, and the
 * painting of bays and regions, all on a 6 × 6 square of grid nodes. PickBayAtPointer fills
 * m.PickListA with the sides of the bay round a pointer and records them in m.Edit.BayKey.
 * BuildFaceRegion then turns the picked bay into a region with two outlines: a grid outline on the
 * lines and a face outline inset by any girders. The later tests flag face vertices with a drag
 * rectangle, align the flagged edge to a picked line, and paint into a QImage whose pixels are
 * read back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "common/draw/WinColor.h"
#include "plan/network/PlanBays.h"
#include "plan/rooms/PlanMoves.h"
#include "plan/PlanOpsFixture.h"
#include "plan/draw/PlanFacePaint.h"

namespace vorb {
namespace {

using Pts = std::vector<std::pair<float, float>>;

// A 6 × 6 bay on grid lines 1 to 4 with a small beam line across it at y = 3.
struct Bays : test::PlanFloorFixture {
  // Passed to every pick and build call; the tests change Check2 and Edit5 on it to switch how
  // small beams and face offsets are treated.
  MemberPanelInput panel;
  int32_t bottom = 0, right = 0, top = 0, left = 0, beamLine = 0;
  // Point indices of the corners (0,0), (6,0), (6,6) and (0,6), in counterclockwise order.
  int32_t p00 = 0, p60 = 0, p66 = 0, p06 = 0;
  void SetUp() override {
    PlanFloorFixture::SetUp();
    p00 = Pt(0, 0);
    p60 = Pt(6, 0);
    p66 = Pt(6, 6);
    p06 = Pt(0, 6);
    // The four sides run counterclockwise round the square, which is the order the picked sides
    // are expected in.
    bottom = Node(1, 0, p00, p60);
    right = Node(2, 0, p60, p66);
    top = Node(3, 0, p66, p06);
    left = Node(4, 0, p06, p00);
    const int32_t b0 = Pt(0, 3), b6 = Pt(6, 3);
    beamLine = Node(5, 0, b0, b6);
    Run(2, 5, 0, 1, b0, b6, 0.15f, "b1");
  }
  // Node indices of the picked sides, in the order the pick listed them.
  std::vector<int32_t> Sides() {
    std::vector<int32_t> out;
    for (const CpxListRow& r : m.PickListA) out.push_back(r.Index);
    return out;
  }
  // Reads the face vertices of a region from FaceFirst up to, but not including, FaceEnd.
  Pts FaceOutline(int32_t region) {
    const FaceRegion& r = F().Faces.Regions[static_cast<size_t>(region)];
    Pts out;
    for (int32_t v = r.FaceFirst; v < r.FaceEnd; ++v)
      out.push_back({F().Faces.FaceVertices[static_cast<size_t>(v)].X, F().Faces.FaceVertices[static_cast<size_t>(v)].Y});
    return out;
  }
  Pts GridOutline(int32_t region) {
    const FaceRegion& r = F().Faces.Regions[static_cast<size_t>(region)];
    Pts out;
    for (int32_t v = r.GridFirst; v < r.GridEnd; ++v)
      out.push_back({F().Faces.GridVertices[static_cast<size_t>(v)].X, F().Faces.GridVertices[static_cast<size_t>(v)].Y});
    return out;
  }
  // Uses a 2e-3 tolerance because inset corners such as 0.2 or 5.8 are not exact in float; a size
  // mismatch stops the comparison before indexing.
  void ExpectPts(const Pts& got, const Pts& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_NEAR(got[k].first, want[k].first, 2e-3) << k;
      EXPECT_NEAR(got[k].second, want[k].second, 2e-3) << k;
    }
  }
};

TEST_F(Bays, SmallBeamsBoundBaysOnlyWhenAsked) {
  // The pointer (3, 1.5) lies below the beam, but without Check2 the beam is passed over, so the
  // bay is the whole square and its key lists sides 0 to 3.
  EXPECT_TRUE(PickBayAtPointer(m, panel, 3, 1.5f));
  EXPECT_EQ(Sides(), (std::vector<int32_t>{bottom, right, top, left}));
  EXPECT_EQ(m.Edit.BayKey, "0_1_2_3_");
  // The pointer (4, 2) falls in the same bay, so BayKey would not change and the call returns
  // false.
  EXPECT_FALSE(PickBayAtPointer(m, panel, 4, 2)) << "the same bay is not drawn again";

  panel.Check2 = true;
  // With Check2 set, the beam at y = 3 closes the bay, so it takes the top's place in the side
  // list and two of the four crossing corners lie on y = 3.
  EXPECT_TRUE(PickBayAtPointer(m, panel, 3, 1.5f));
  EXPECT_EQ(Sides(), (std::vector<int32_t>{bottom, right, beamLine, left}));
  ASSERT_EQ(m.Edit.CrossingList.size(), 4u);
  EXPECT_FLOAT_EQ(m.Edit.CrossingList[1].Y, 3) << "the corner on the beam's line";
  EXPECT_EQ(F().Nodes[static_cast<size_t>(top)].Flag, 2) << "crossed, not the nearest";

  const std::string key = m.Edit.BayKey;
  // A pointer at x = -3 finds no enclosing sides, so the call fails while BayKey and the sorted
  // crossings keep the previous bay.
  EXPECT_FALSE(PickBayAtPointer(m, panel, -3, 1.5f)) << "outside the grid";
  EXPECT_LT(m.PickListA.size(), 4u);
  EXPECT_EQ(m.Edit.BayKey, key);
  EXPECT_EQ(m.Edit.CrossingSortList.size(), 4u) << "the last bay drawn stays";
}

TEST_F(Bays, FaceRegionsFollowTheGirdersAroundTheBay) {
  // Without girders the face is the grid square; with 0.2 girders the "-" offset insets each face
  // edge by 0.2, and "100" by 0.1.
  struct Case {
    bool girders;
    const char* offset;
    Pts face;
  } cases[] = {
      {false, "", {{6, 0}, {6, 6}, {0, 6}, {0, 0}}},
      {true, "-", {{5.8f, 0.2f}, {5.8f, 5.8f}, {0.2f, 5.8f}, {0.2f, 0.2f}}},
      {true, "100", {{5.9f, 0.1f}, {5.9f, 5.9f}, {0.1f, 5.9f}, {0.1f, 0.1f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    // The girders are added once, while the beam is still the only plan object, and the next case
    // reuses them.
    if (c.girders && F().PlanObjects.size() == 1) {
      Run(2, 1, 0, 1, p00, p60, 0.2f, "G1");
      Run(2, 2, 0, 1, p60, p66, 0.2f, "G1");
      Run(2, 3, 0, 1, p66, p06, 0.2f, "G1");
      Run(2, 4, 0, 1, p06, p00, 0.2f, "G1");
    }
    panel.Edit5 = c.offset;
    // Clearing the key lets the same bay be picked again; otherwise the pick would return false as
    // it does for a repeated bay.
    m.Edit.BayKey.clear();
    ASSERT_TRUE(PickBayAtPointer(m, panel, 3, 1.5f));
    const int32_t r = BuildFaceRegion(m, panel, 3, 1.5f);
    EXPECT_EQ(F().Faces.Regions[static_cast<size_t>(r)].Name, "0_1_2_3_");
    ExpectPts(GridOutline(r), {{6, 0}, {6, 6}, {0, 6}, {0, 0}});
    ExpectPts(FaceOutline(r), c.face);
    // Building a region always leaves four outline segments, and it resets every node flag that
    // the pick set.
    EXPECT_EQ(F().OutlineSegments.Count(), 4u);
    for (const CpxNode& n : F().Nodes) EXPECT_EQ(n.Flag, 0);
  }
}

TEST_F(Bays, ASelectedRegionEdgeIsAlignedOntoItsNode) {
  Run(2, 1, 0, 1, p00, p60, 0.2f, "G1");
  Run(2, 2, 0, 1, p60, p66, 0.2f, "G1");
  Run(2, 3, 0, 1, p66, p06, 0.2f, "G1");
  Run(2, 4, 0, 1, p06, p00, 0.2f, "G1");
  panel.Edit5 = "-";
  ASSERT_TRUE(PickBayAtPointer(m, panel, 3, 1.5f));
  const int32_t r = BuildFaceRegion(m, panel, 3, 1.5f);
  // No face vertex is flagged yet, so there is no edge to align.
  EXPECT_FALSE(PickFaceEdgeForAlign(m, panel));
  // The face edge along the bottom girder: from (0.2, 0.2) to (5.8, 0.2).
  const std::array<GeoPoint, 4> rect{GeoPoint{-1, 0.1f}, GeoPoint{7, 0.1f}, GeoPoint{7, 0.3f}, GeoPoint{-1, 0.3f}};
  // The rectangle holds both ends of the edge at y = 0.2, but only vertex 3, (0.2, 0.2), is
  // flagged: a flag marks the edge from its vertex to the next, here the closing edge to vertex 0.
  ToggleFaceVerticesInRect(m, panel, rect);
  std::vector<int32_t> flags;
  for (const FaceVertex& v : F().Faces.FaceVertices) flags.push_back(v.Flag);
  EXPECT_EQ(flags, (std::vector<int32_t>{0, 0, 0, 1}));
  ASSERT_TRUE(PickFaceEdgeForAlign(m, panel));
  EXPECT_FLOAT_EQ(m.Edit.ReferenceLine.y1, 0);
  EXPECT_FLOAT_EQ(m.Edit.ReferenceLine.y2, 0) << "the bottom grid line";
  AlignSelectedToWorkLine(m, panel);
  // Aligning moves both ends of the flagged edge, vertices 3 and 0, onto the bottom grid line y =
  // 0 and clears the flag.
  ExpectPts(FaceOutline(r), {{5.8f, 0}, {5.8f, 5.8f}, {0.2f, 5.8f}, {0.2f, 0}});
  EXPECT_EQ(F().Faces.FaceVertices[3].Flag, 0);
  // This rectangle now holds the aligned edge at y = 0; the first drag flags it and the second
  // clears it again.
  ToggleFaceVerticesInRect(m, panel, {GeoPoint{-1, -0.1f}, GeoPoint{7, -0.1f}, GeoPoint{7, 0.1f}, GeoPoint{-1, 0.1f}});
  ToggleFaceVerticesInRect(m, panel, {GeoPoint{-1, -0.1f}, GeoPoint{7, -0.1f}, GeoPoint{7, 0.1f}, GeoPoint{-1, 0.1f}});
  EXPECT_EQ(F().Faces.FaceVertices[3].Flag, 0) << "a second drag clears the selection";
}

TEST_F(Bays, ARenderedImageShowsTheBayAndTheRegion) {
  Run(2, 1, 0, 1, p00, p60, 0.2f, "G1");
  Run(2, 2, 0, 1, p60, p66, 0.2f, "G1");
  Run(2, 3, 0, 1, p66, p06, 0.2f, "G1");
  Run(2, 4, 0, 1, p06, p00, 0.2f, "G1");
  panel.Edit5 = "-";
  ASSERT_TRUE(PickBayAtPointer(m, panel, 3, 1.5f));
  const int32_t r = BuildFaceRegion(m, panel, 3, 1.5f);
  // Flags vertex 0 at (5.8, 0.2), so the edge from it up to (5.8, 5.8) is painted wide.
  F().Faces.FaceVertices[static_cast<size_t>(F().Faces.Regions[0].FaceFirst)].Flag = 1;

  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    // 1 m = 25 px, the plan origin at (25, 175).
    const PlanToPixel px = [](float x, float y) { return QPointF(25 + 25.0 * x, 175 - 25.0 * y); };
    DrawMemberFace(p, m, r, 0, false, px);
    DrawBayOutline(p, m, px);
  }
  // Writes the image to the temp folder for viewing; the test itself reads only the pixels in
  // memory.
  img.save(QString::fromStdString((std::filesystem::temp_directory_path() / "vorb-bay-region.png").string()));
  EXPECT_EQ(img.pixelColor(100, 100), QColor(0xFF, 0xFF, 0xE1)) << "inside the face outline";
  // Column 27 is x = 0.08, between the grid line at x = 0 and the face edge at x = 0.2.
  EXPECT_EQ(img.pixelColor(27, 100), FromWinColor(0xEEF9D7)) << "between grid and faces";
  EXPECT_EQ(img.pixelColor(25, 100), FromWinColor(255)) << "the bay outline in red on the grid line";
  EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::white));
  // The face edge from the selected vertex (x = 5.8) is drawn 3 pixels
  // wide, the others 1.
  EXPECT_EQ(img.pixelColor(169, 100), FromWinColor(128));
  EXPECT_EQ(img.pixelColor(171, 100), FromWinColor(128));
  EXPECT_EQ(img.pixelColor(30, 100), FromWinColor(128));
  EXPECT_NE(img.pixelColor(31, 100), FromWinColor(128));

  // The drag rectangle of a shift with the points it holds.
  F().Points[static_cast<size_t>(p66)].Flag = 1;
  // The point (6, 6) maps to pixel (175, 25), and the rectangle from 5 to 7 maps to pixels 150 to
  // 200 across and 0 to 50 down.
  QImage drag(200, 200, QImage::Format_RGB32);
  drag.fill(Qt::white);
  {
    QPainter p(&drag);
    const PlanToPixel px = [](float x, float y) { return QPointF(25 + 25.0 * x, 175 - 25.0 * y); };
    DrawPickedPoints(p, m, {GeoPoint{5, 5}, GeoPoint{7, 5}, GeoPoint{7, 7}, GeoPoint{5, 7}}, px);
  }
  EXPECT_EQ(drag.pixelColor(160, 40), FromWinColor(0xFFFFF0)) << "inside the rectangle";
  EXPECT_EQ(drag.pixelColor(150, 40), FromWinColor(255)) << "its red outline";
  EXPECT_EQ(drag.pixelColor(172, 22), FromWinColor(255)) << "the mark on the point";
}

}  // namespace
}  // namespace vorb
