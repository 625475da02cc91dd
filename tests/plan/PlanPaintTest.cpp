// The plan view painted into an image: members in the colours of the work
// mode, the footing with the columns above it, arc edges, the labels, and
// the refusal of a mode without members, which waits until the paint ends.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "common/draw/WinColor.h"
#include "plan/model/PlanFiles.h"
#include "plan/draw/PlanViewPaint.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

// These constants are compared with ToWinColor results, so red sits in the low byte and blue in
// the high byte.
constexpr int32_t kRed = 255, kBlue = 0xFF0000, kGreen = 65280, kMagenta = 0xFF00FF;

// An object with a closed outline through the given corners.
void AddObject(PlanFloor& fl, int32_t kind, const std::string& name, int32_t colour,
               std::vector<CpxOutlineVertex> corners) {
  // The object's outline is the half-open range OutlineFirst to OutlineEnd in the floor's shared
  // vertex list, and its label sits at the centre of the corners' bounding box. For example,
  // Rect(7.5, 7.5, 8.5, 8.5) puts the label at (8, 8).
  CpxPlanObject o;
  o.Kind = kind;
  o.Name = name;
  // Spare48 carries the pen colour that the paint checks against.
  o.Spare48 = colour;
  o.OutlineFirst = static_cast<int32_t>(fl.OutlineVertices.size());
  // The extreme starting values let the first corner set every bound; with no corners the label
  // falls at (0, 0).
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const CpxOutlineVertex& v : corners) {
    fl.OutlineVertices.push_back(v);
    minX = std::min(minX, v.X), maxX = std::max(maxX, v.X), minY = std::min(minY, v.Y), maxY = std::max(maxY, v.Y);
  }
  o.OutlineEnd = static_cast<int32_t>(fl.OutlineVertices.size());
  o.LabelX = (minX + maxX) / 2;
  o.LabelY = (minY + maxY) / 2;
  fl.PlanObjects.push_back(o);
}

// The arc fields default to zero, as for every straight edge that Rect makes.
CpxOutlineVertex V(float x, float y, float r = 0, float cx = 0, float cy = 0) {
  CpxOutlineVertex v;
  v.X = x;
  v.Y = y;
  v.ArcR = r;
  v.ArcCX = cx;
  v.ArcCY = cy;
  return v;
}

std::vector<CpxOutlineVertex> Rect(float x1, float y1, float x2, float y2) {
  // The corners run (x1, y1), (x2, y1), (x2, y2), (x1, y2), so vertex 2 is always the (x2, y2)
  // corner.
  return {V(x1, y1), V(x2, y1), V(x2, y2), V(x1, y2)};
}

// Two floors at 20 pixels a metre, the plan's origin at (100, 300): a wall
// (red) along y = 0, a column (blue) at (8, 8), a girder (green) along
// y = 10; on the floor above, a column (magenta) at (12.5, 3).
PlanModel Fixture(bool withWall = true) {
  PlanModel m;
  ResetPlanModel(m, "/nonexistent", 2);
  m.View.PlanScale = 0.02;
  m.View.PlanPixPerMetre = 20;
  m.View.PlanOriginX = 100;
  m.View.PlanOriginY = 300;
  m.View.RulerTag = 1;
  PlanFloor& fl = m.Floor(1);
  // Without the wall, C1 becomes object 0 of floor 1, which the mode-2 test relies on.
  if (withWall) AddObject(fl, 5, "W18", kRed, Rect(0, -0.1f, 10, 0.1f));
  AddObject(fl, 1, "C1", kBlue, Rect(7.5f, 7.5f, 8.5f, 8.5f));
  AddObject(fl, 2, "G1", kGreen, Rect(0, 9.8f, 10, 10.2f));
  AddObject(m.Floor(2), 1, "C2", kMagenta, Rect(12, 2.5f, 13, 3.5f));
  return m;
}

struct Painted {
  QImage image{400, 400, QImage::Format_RGB32};
  PlanPaintNotes notes;
};

Painted Paint(PlanModel& m, const PlanPaintInput& input = {}) {
  Painted out;
  // The white fill makes any pixel the paint leaves untouched read 0xFFFFFF.
  out.image.fill(Qt::white);
  QPainter p(&out.image);
  PlanPaintInput in = input;
  // The paint size is forced to the image size whatever the caller passed.
  in.Width = in.Height = 400;
  out.notes = PaintPlanView(p, m, in);
  // The painter is ended before the image is read or saved so that all drawing has landed in it.
  p.end();
  // If VORB_SHOTS is set, each test's image is saved there as a PNG named after the test.
  if (const char* dir = std::getenv("VORB_SHOTS"))
    out.image.save(QString::fromUtf8(dir) + "/plan_" +
                   QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
  return out;
}

int32_t Px(const QImage& img, int x, int y) { return ToWinColor(img.pixelColor(x, y)); }
int32_t At(const QImage& img, const PlanModel& m, double x, double y) {
  // A plan point in metres is mapped to its pixel through the view's own transform, so the checks
  // follow any change of scale or origin.
  return Px(img, PlanScreenX(m.View, x), PlanScreenY(m.View, y));
}

TEST(PlanPaint, MemberFramesFollowTheCheckBox) {
  PlanModel m = Fixture();
  PlanPaintInput in;
  in.Options.ShowMembers = true;
  Painted on = Paint(m, in);
  // Each point lies on an outline edge, where the frame is stroked in the object's colour.
  EXPECT_EQ(At(on.image, m, 5, -0.1), kRed);    // wall's lower edge
  EXPECT_EQ(At(on.image, m, 8, 7.5), kBlue);    // column's lower edge
  EXPECT_EQ(At(on.image, m, 5, 10.2), kGreen);  // girder's upper edge
  EXPECT_FALSE(on.notes.NoTargetMembers);

  in.Options.ShowMembers = false;
  Painted off = Paint(m, in);
  // With the box cleared, all three edge points stay white.
  for (auto [x, y] : {std::pair{5.0, -0.1}, {8.0, 7.5}, {5.0, 10.2}}) EXPECT_EQ(At(off.image, m, x, y), 0xFFFFFF);
}

TEST(PlanPaint, ModeWithoutMembersIsRefusedAfterThePaint) {
  test::ScriptedUserIO io;
  PlanModel m = Fixture(false);
  m.PlanWorkMode = 2;
  // The flag set here must be cleared by the refusal in PostPlanPaint.
  m.Cur().PlanObjects[0].Flag = 1;
  Painted shot = Paint(m);
  EXPECT_TRUE(shot.notes.NoTargetMembers);
  // Nothing is shown and the mode stays while painting.
  EXPECT_TRUE(io.shown.empty());
  EXPECT_EQ(m.PlanWorkMode, 2);

  // PostPlanPaint returns true only when it refuses: it shows the message, resets both modes and
  // clears the flags.
  EXPECT_TRUE(PostPlanPaint(m, shot.notes));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"対象部材がないため入力できません！"});
  EXPECT_EQ(m.PlanWorkMode, 0);
  EXPECT_EQ(m.PlanFiniSubMode, 0);
  EXPECT_EQ(m.Cur().PlanObjects[0].Flag, 0);

  // With its walls the floor takes mode 2: walls drawn last in their colour.
  PlanModel w = Fixture();
  w.PlanWorkMode = 2;
  Painted walls = Paint(w);
  EXPECT_FALSE(walls.notes.NoTargetMembers);
  EXPECT_EQ(At(walls.image, w, 5, -0.1), kRed);
  EXPECT_FALSE(PostPlanPaint(w, walls.notes));
}

// C2 lies on floor 2 inside F1's outline, 11 to 14 by 1.5 to 4.5, so it is drawn only once that
// footing exists on floor 1.
TEST(PlanPaint, FootingShowsTheColumnsAboveInsideIt) {
  PlanModel m = Fixture();
  PlanPaintInput in;
  in.Options.ShowMembers = true;
  EXPECT_EQ(At(Paint(m, in).image, m, 12.5, 2.5), 0xFFFFFF);  // C1 is no footing
  AddObject(m.Floor(1), 1, "F1", kBlue, Rect(11, 1.5f, 14, 4.5f));
  Painted shot = Paint(m, in);
  EXPECT_EQ(At(shot.image, m, 11, 3), kBlue);          // the footing
  EXPECT_EQ(At(shot.image, m, 12.5, 2.5), kMagenta);   // the column above
}

TEST(PlanPaint, NegativeRadiusRunsFromTheNextVertex) {
  PlanModel m = Fixture(false);
  PlanFloor& fl = m.Floor(1);
  fl.PlanObjects.clear();
  fl.OutlineVertices.clear();
  // Centre (5, 5), radius 2: the edge from (7, 5) to (5, 7).
  AddObject(fl, 1, "C9", kBlue, {V(7, 5, -2.0f, 5, 5), V(5, 7)});
  PlanPaintInput in;
  in.Options.ShowMembers = true;
  Painted neg = Paint(m, in);
  EXPECT_EQ(At(neg.image, m, 3, 5), kBlue);   // through the far side
  EXPECT_EQ(At(neg.image, m, 5, 3), kBlue);
  // The midpoint of the short arc is (5 + 2 cos 45°, 5 + 2 sin 45°), roughly (6.41, 6.41).
  EXPECT_NE(At(neg.image, m, 5 + 1.41421, 5 + 1.41421), kBlue);

  fl.OutlineVertices[0].ArcR = 2.0f;
  Painted pos = Paint(m, in);
  EXPECT_NE(At(pos.image, m, 3, 5), kBlue);
  // A 3 × 3 pixel window allows for rounding of the arc's pixels around that midpoint.
  bool near = false;  // the short arc through 45 degrees
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      near |= Px(pos.image, PlanScreenX(m.View, 5 + 1.41421) + dx, PlanScreenY(m.View, 5 + 1.41421) + dy) == kBlue;
  EXPECT_TRUE(near);
}

TEST(PlanPaint, HighlightCodesColourTheirLabels) {
  PlanModel m = Fixture();
  m.Cur().PlanObjects[1].Level1 = 3.2f;
  // Each entry is a code followed by an object index. Processing stops at the out-of-range object
  // 99, so the {1, 2} entry adds no label.
  m.PickListB = {{12, 1}, {2, 0}, {5, 99}, {1, 2}};
  PlanPaintOptions o;
  o.NameLabels = o.HeightLabels = true;
  const std::vector<PlanLabel> labels = HighlightLabels(m, o);
  ASSERT_EQ(labels.size(), 4u);  // the row of object 99 ends the list
  const int32_t cx = PlanScreenX(m.View, 8), cy = PlanScreenY(m.View, 8);
  EXPECT_EQ(labels[0].Text, " C1 ");
  EXPECT_TRUE(labels[0].Green);
  EXPECT_EQ(labels[0].X, cx - 12);
  EXPECT_EQ(labels[0].Y, cy - 10);
  // C1's level of 3.2 m is shown in millimetres, 3200, two pixels below the label point, while the
  // name sits 10 pixels above it.
  EXPECT_EQ(labels[1].Text, " 3200 ");
  EXPECT_TRUE(labels[1].Green);
  EXPECT_EQ(labels[1].Y, cy + 2);
  EXPECT_EQ(labels[2].Text, " W18 ");  // code 2: the name stays white, the height turns green
  EXPECT_FALSE(labels[2].Green);
  EXPECT_EQ(labels[3].Text, " 0 ");
  EXPECT_TRUE(labels[3].Green);
  PlanPaintInput in;
  in.Options = o;
  Painted shot = Paint(m, in);
  // One pixel into the first label's box must be green in the painted image too.
  EXPECT_EQ(Px(shot.image, labels[0].X + 1, labels[0].Y + 2), kGreen);
}

TEST(PlanPaint, SlabWithoutLevelIsLabelledZero) {
  PlanModel m = Fixture();
  AddObject(m.Floor(1), 4, "S1", 0, Rect(1, 1, 4, 4));
  // A level of 9999 counts as none and is labelled 0.
  m.Cur().PlanObjects.back().Level1 = 9999.0f;
  AddObject(m.Floor(1), 4, "S2", 0, Rect(1, 5, 4, 7));
  m.Cur().PlanObjects.back().Level1 = -0.05f;
  PlanPaintOptions o;
  o.SlabLevels = true;
  // S2's level, -0.05 m, equals the highlight level, so its label " S2[ -50 ]" is green.
  o.HighlightLevel = -0.05f;
  const std::vector<PlanLabel> labels = LevelLabels(m, o);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].Text, " S1[ 0 ]");
  EXPECT_FALSE(labels[0].Green);
  EXPECT_EQ(labels[1].Text, " S2[ -50 ]");
  EXPECT_TRUE(labels[1].Green);
}

TEST(PlanPaint, KindPairsAndPenColours) {
  PlanPaintOptions o;
  struct Case {
    int32_t mode, sub;
    KindPair paint, object;
  } cases[] = {
      {0, 0, {9999, 9999}, {5, 1}},  {1, 0, {2, 9999}, {9999, 9999}}, {2, 0, {5, 9999}, {5, 9999}},
      {3, 0, {5, 9999}, {9999, 9999}}, {20, 5, {9999, 9999}, {9999, 9999}}, {20, 0, {5, 1}, {5, 1}},
      {1002, 0, {2, 1}, {2, 1}},     {101, 0, {9999, 9999}, {9999, 9999}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlanKindPair(c.mode, c.sub, o, true), c.paint) << c.mode;
    EXPECT_EQ(PlanKindPair(c.mode, c.sub, o, false), c.object) << c.mode;
  }
  PlanModel m = Fixture();
  const CpxPlanObject& girder = m.Cur().PlanObjects[2];
  EXPECT_EQ(PlanObjectPenColour(m, girder, o), kGreen);  // the plain plan keeps every colour
  m.PlanWorkMode = 2;
  EXPECT_EQ(PlanObjectPenColour(m, girder, o), kColourSilver);  // openings: walls only
  m.PlanWorkMode = 1;
  EXPECT_EQ(PlanObjectPenColour(m, girder, o), kGreen);  // every member keeps its colour
  o.WallColourCheck = true;
  EXPECT_EQ(PlanObjectPenColour(m, girder, o), kColourSilver);
}

TEST(PlanPaint, OverlaysAreCalledInTheirOrder) {
  PlanModel m = Fixture();
  m.PlanWorkMode = 20;
  m.PlanFiniSubMode = 8;
  PlanPaintInput in;
  // Mode 20, sub-mode 8, with one room selected and these options on, must call exactly this
  // sequence of overlays, TriangulateRoomOutline included twice.
  in.Options.SelectedRoom = 0;
  in.Options.RoomDimensions = true;
  in.Options.RoomAreas = true;
  in.Options.Names = true;
  std::vector<PlanOverlay> calls;
  in.Overlay = [&](QPainter&, PlanOverlay o, int32_t) { calls.push_back(o); };
  Paint(m, in);
  EXPECT_EQ(calls, (std::vector<PlanOverlay>{PlanOverlay::DrawTracePoints, PlanOverlay::FillRoomPolygon,
                                             PlanOverlay::DrawRoomBeams, PlanOverlay::DrawRoomDimensions,
                                             PlanOverlay::TriangulateRoomOutline, PlanOverlay::TriangulateRoomOutline,
                                             PlanOverlay::DrawAllRoomOutlines, PlanOverlay::DrawRoomNames}));
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(PlanPaint, ThickeningsFilledInTheBeamMode) {
  PlanModel m = Fixture();
  m.PlanWorkMode = 1;
  MashiconRec r;
  r.MemberShape = 0;
  r.Colour = 0x00FFFF;
  r.OutlineCount[0] = 4;
  // Only the first outline is filled, through OutlineCount[0] and its four corners.
  r.OutlineX[0] = {2, 6, 6, 2};
  r.OutlineY[0] = {10.2f, 10.2f, 10.8f, 10.8f};
  m.PlanMashicons = {r};
  MashiconRec work = r;
  work.Colour = 0xFF00FF;
  // The work copy is moved to x 7–9 and drawn in its own colour, leaving a white gap at x = 6.5
  // between it and the stored record.
  work.OutlineX[0] = {7, 9, 9, 7};
  PlanPaintInput in;
  in.ThickeningWork = &work;
  Painted shot = Paint(m, in);
  EXPECT_EQ(At(shot.image, m, 4, 10.5), 0x00FFFF);
  EXPECT_EQ(At(shot.image, m, 8, 10.5), 0xFF00FF);  // the one being edited
  EXPECT_EQ(At(shot.image, m, 6.5, 10.5), 0xFFFFFF);
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(PlanPaint, MarksToggleAndInputLineKeepsItsChord) {
  PlanModel m = Fixture();
  m.Cur().Points = {CpxPoint{}, CpxPoint{}};
  m.Cur().Points[1].X = 3;
  // Point 1 is shown at X plus its DY offset, that is (3, 4), where its mark must appear.
  m.Cur().Points[1].DY = 4;
  m.Cur().Points[0].X = 2;
  m.Cur().Points[0].Y = 3;
  PlanMarks marks;
  TogglePointMark(marks, 1);
  // Vertex 2 of object 1, C1, is the corner (8.5, 8.5) in Rect's order.
  ToggleVertexMark(marks, 1, 2);  // the column's corner (8.5, 8.5)
  TogglePointMark(marks, 0);
  TogglePointMark(marks, 0);  // twice: gone
  PlanPaintInput in;
  in.Marks = &marks;
  Painted shot = Paint(m, in);
  EXPECT_EQ(At(shot.image, m, 3, 4), 255);
  EXPECT_EQ(At(shot.image, m, 8.5, 8.5), 255);
  EXPECT_EQ(At(shot.image, m, 2, 3), 0xFFFFFF);

  QImage img(400, 400, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  GeoSeg saved{};
  // Without the beams flag the new segment is stored in saved.
  DrawInputLine(p, m, {1, 5, 6, 5}, false, false, saved);
  EXPECT_EQ(saved.x2, 6.0f);
  // With the beams flag the stored chord at y = 5 is drawn in black instead of the new line at y =
  // 6, and saved keeps y = 5.
  DrawInputLine(p, m, {1, 6, 6, 6}, true, false, saved);  // beams: the saved chord in black
  EXPECT_EQ(saved.y1, 5.0f);
  p.end();
  EXPECT_EQ(At(img, m, 3, 5), 0);
  EXPECT_EQ(At(img, m, 3, 6), 0xFFFFFF);
}

}  // namespace
}  // namespace vorb
