// The vertical section, the room section and the detail box: their scale,
// the default places of openings, the guide lines, the cross-section of a
// member and the images they paint.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "common/draw/WinColor.h"
#include "plan/model/PlanFiles.h"
#include "plan/view/PlanPaintRules.h"
#include "plan/draw/SectionPaint.h"
#include "shell/Global.h"
#include "support/ScriptedUserIO.h"

namespace vorb {
namespace {

// The default colour that Parts::Add stores in Spare48; the wall-section test reads it back from a
// painted pixel to check the wall was filled in its own colour.
constexpr int32_t kWallColour = 0xC0C0C0;

// Holds a copy of the whole storey-height table taken before the constructor writes into it, and
// puts the copy back in the destructor, so each test's heights do not carry into the next.
struct Storeys {
  std::array<float, 301> saved = G().BukkenHeader.StoreyHeight;
  Storeys(std::initializer_list<float> h) {
    size_t i = 1;
    // Heights go into floors 1, 2, … in the order given; index 0 is left as it was, e.g. {3.0f,
    // 3.5f, 4.0f} sets floors 1 to 3.
    for (float v : h) G().BukkenHeader.StoreyHeight[i++] = v;
  }
  ~Storeys() { G().BukkenHeader.StoreyHeight = saved; }
};

CpxOutlineVertex V(float x, float y) {
  CpxOutlineVertex v;
  v.X = x;
  v.Y = y;
  return v;
}

// Section parts of one floor with their vertices.
struct Parts {
  std::vector<CpxPlanObject> parts;
  std::vector<CpxOutlineVertex> vertices;
  std::vector<SectionAxis> axes;
  // Appends the corners to the shared vertex list and records them as the half-open range
  // [OutlineFirst, OutlineEnd); the return value is the new part's index.
  int32_t Add(int32_t kind, const std::string& name, std::vector<CpxOutlineVertex> corners, int32_t colour = kWallColour) {
    CpxPlanObject p;
    p.Kind = kind;
    p.Name = name;
    p.Source = 1;
    p.Spare48 = colour;
    p.OutlineFirst = static_cast<int32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    p.OutlineEnd = static_cast<int32_t>(vertices.size());
    parts.push_back(p);
    return static_cast<int32_t>(parts.size()) - 1;
  }
  SectionFloorView View() { return {parts, vertices, axes}; }
};

// Corners run (x1, y1), (x2, y1), (x2, y2), (x1, y2), an order that differs from the one the
// section fixture uses.
std::vector<CpxOutlineVertex> Rect(float x1, float y1, float x2, float y2) {
  return {V(x1, y1), V(x2, y1), V(x2, y2), V(x1, y2)};
}

// Floors gets floors + 1 entries so that the index equals the floor number; only floor 1 receives
// parts, and any upper floors stay default.
SectionViewState StateOf(Parts& floor1, int32_t floors = 1) {
  SectionViewState s;
  s.Floors.resize(static_cast<size_t>(floors) + 1);
  s.Floors[1] = floor1.View();
  return s;
}

// A floor whose line 1 ("X1") runs from (0, 0) to (10, 0), with the fitting
// "W1" 1 m wide and 2 m high.
PlanModel Floor(int32_t floors = 1) {
  PlanModel m;
  ResetPlanModel(m, "/nonexistent", floors);
  PlanFloor& fl = m.Floor(1);
  fl.Points = {CpxPoint{}, CpxPoint{}};
  fl.Points[1].X = 10;
  CpxNode n;
  n.Line = 1;
  n.LineName = "X1";
  n.StartPoint = 0;
  n.EndPoint = 1;
  fl.Nodes = {n};
  CpxFitting f;
  f.Name = "W1";
  f.VertexCount = 4;
  // The outline is centred on the fitting's own origin: 1 m wide (x −0.5 to 0.5) and 2 m high (y
  // −1 to 1), with MinX to MaxY matching.
  f.X = {-0.5f, 0.5f, 0.5f, -0.5f};
  f.Y = {-1, -1, 1, 1};
  f.MinX = -0.5f, f.MaxX = 0.5f, f.MinY = -1, f.MaxY = 1;
  m.PlanFittings = {f};
  return m;
}

// Unpainted pixels read back as 0xFFFFFF, which the checks for white depend on.
QImage Blank(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

void Save(const QImage& img, const char* name) {
  // Writes section_<name>.png only when VORB_SHOTS is set; otherwise nothing is saved.
  if (const char* dir = std::getenv("VORB_SHOTS")) img.save(QString::fromUtf8(dir) + "/section_" + name + ".png");
}

int32_t Px(const QImage& img, int x, int y) { return ToWinColor(img.pixelColor(x, y)); }

bool RowHas(const QImage& img, int y, int32_t colour) {
  for (int x = 0; x < img.width(); ++x)
    if (Px(img, x, y) == colour) return true;
  return false;
}

TEST(SectionView, ScaleCentresTheShownParts) {
  PlanModel m = Floor();
  Parts p;
  p.Add(5, "W18", Rect(0, 0, 12, 7));
  p.Add(4, "S1", Rect(-50, -50, 50, 50));     // slabs are not measured
  p.Add(5, "Dummy", Rect(-50, -50, 50, 50));  // nor dummies
  SectionViewState s = StateOf(p);
  std::vector<std::string> diag;
  ASSERT_TRUE(CrossSectionBestRatio(m, s, 600, 400, diag));
  // Scale is in pixels per millimetre: the 12 m × 7 m wall fits 520 of the 600 pixels, so 520 /
  // 12000 ≈ 0.04333, and OriginX = (600 − 520) / 2 = 40. The 7 m height is centred on row 200,
  // hence the 3.5 m term. The two 100 m parts would dominate if they were measured.
  EXPECT_NEAR(s.Scale, 0.04333, 0.00001);
  EXPECT_EQ(s.OriginX, 40);
  EXPECT_EQ(s.OriginY, 200 + static_cast<int32_t>(std::nearbyint(3.5 * s.Scale * 1000)));

  // Mode 1: the picked 10 m part over 15 m.
  PlanModel one = Floor();
  one.PlanWorkMode = 1;
  Parts q;
  q.Add(2, "G1", Rect(2, 0, 12, 3), kSectionMarked);
  q.Add(5, "W18", Rect(-40, 0, 40, 3));
  SectionViewState t = StateOf(q);
  t.SelectedPart = 0;
  ASSERT_TRUE(CrossSectionBestRatio(one, t, 600, 400, diag));
  // The picked G1 spans x 2 to 12, i.e. 10 m; 15 m are fitted to 520 pixels, and the wide W18 is
  // ignored in this mode.
  EXPECT_NEAR(t.Scale, 520.0 / 15000, 1e-6);
  // G1's centre, x = 7 m, lands on the middle column 300.
  EXPECT_EQ(t.OriginX, 300 - static_cast<int32_t>(std::nearbyint(7.0 * t.Scale * 1000)));

  // A picked part outside the list leaves the scale and reports.
  t.SelectedPart = 7;
  // There are only two parts, so index 7 is refused. diag is shared by all three calls and ends
  // with this single entry, which shows the two successful calls added nothing.
  EXPECT_FALSE(CrossSectionBestRatio(one, t, 600, 400, diag));
  EXPECT_NEAR(t.Scale, 520.0 / 15000, 1e-6);
  EXPECT_EQ(diag, std::vector<std::string>{"CrossSectionBestRatio/vmemnum"});
}

TEST(SectionView, OpeningsTakeTheirPlaceByPlacementCode) {
  // code is the placement code (FixPos), planX the plan position (FixA), placed the expected
  // return value, and x, y the expected FixX and FixY on the 10 m × 3 m wall.
  struct Case {
    int32_t code;
    const char* name;
    float planX;
    bool placed;
    float x, y;
  } cases[] = {
      {205, "W1ab", 3, true, 3, 1.5f},   // suffix of two characters, plan position, middle
      {2, "W1", 10, true, 9.4f, 1},       // at the wall's end: a tenth of its width inside
      {2, "W1", 0, true, 0.55f, 1},       // at the start
      {3, "W1", 4, true, 9.5f, 1},        {10, "W1", 4, true, 5, 1},
      {12, "W1", 4, true, 5, 2},          {7, "W1", 4, true, 0.5f, 2},
      {111, "W1x", 4, true, 5, 1.5f},     {0, "W1", 4, true, 9999, 9999},
      {16, "W1", 4, true, 9999, 9999},
      {2, "ZZ", 4, true, 4, 1},  // an unknown fitting takes the first one's outline
  };
  PlanModel m = Floor();
  Parts p;
  p.Add(5, "W18", Rect(0, 0, 10, 3));
  SectionViewState s = StateOf(p);
  for (const Case& c : cases) {
    FixAllRec op;
    op.FixName = c.name;
    op.FixPos = c.code;
    op.FixA = c.planX;
    // The 9999 preset lets codes 0 and 16, which still return true, show that they leave the place
    // unset.
    op.FixX = op.FixY = 9999;
    EXPECT_EQ(CalcOpeningOnPart(m, s, 1, 0, op), c.placed) << c.code;
    EXPECT_NEAR(op.FixX, c.x, 1e-4) << c.code;
    EXPECT_NEAR(op.FixY, c.y, 1e-4) << c.code;
  }
  FixAllRec kana;
  // The half-width kana suffix counts as two characters under code 205, just as "ab" does in
  // "W1ab", so it is stripped.
  kana.FixName = "W1ｱｲ";
  kana.FixPos = 205;
  EXPECT_EQ(OpeningFittingName(kana), "W1");
}

TEST(SectionView, FloorLinesAtTheSumOfStoreyHeightsAndWallsWithTheirOpenings) {
  Storeys h{3.0f, 3.5f, 4.0f};
  PlanModel m = Floor(3);
  Parts p;
  p.Add(5, "W18", Rect(0, 0, 10, 3));
  p.axes = {{5.0f, "Y2"}, {7.0f, ""}};
  SectionViewState s = StateOf(p, 3);
  s.Scale = 0.02;
  s.OriginX = 20;
  s.OriginY = 380;
  FixAllRec op;
  op.FixName = "W1ab";
  op.FixPos = 205;
  op.FixA = 3;
  op.FixX = op.FixY = 9999;
  op.FixLine = 1;
  m.Floor(1).FixAll = {op};
  QImage img = Blank(400, 400);
  {
    QPainter painter(&img);
    std::vector<std::string> diag;
    PaintWallSections(painter, m, s, {400, 400, nullptr}, diag);
    EXPECT_TRUE(diag.empty());
  }
  Save(img, "walls");
  // At 0.02 pixels a millimetre (20 a metre), the line at 3.0 + 3.5 + 4.0 = 10.5 m lies 210 rows
  // above OriginY 380.
  const int floor3 = 380 - 210;  // 10.5 m
  EXPECT_TRUE(RowHas(img, floor3, 0xFF0000));
  // Two rows higher there is no red, so the floor line is thin.
  EXPECT_FALSE(RowHas(img, floor3 - 2, 0xFF0000));
  // The named axis only.
  bool axis5 = false, axis7 = false;
  // Axis Y2 at 5 m is column 20 + 100, and the unnamed axis at 7 m is column 20 + 140; only the
  // first may be drawn.
  for (int y = 0; y < 150; ++y) {
    axis5 |= Px(img, 20 + 100, y) == 0xFF0000;
    axis7 |= Px(img, 20 + 140, y) == 0xFF0000;
  }
  EXPECT_TRUE(axis5);
  EXPECT_FALSE(axis7);
  // The wall filled in its colour, the opening placed, outlined in black
  // and, on the current floor with 断面確認（現階）, filled 0xE9DBB8.
  EXPECT_NEAR(m.Floor(1).FixAll[0].FixX, 3, 1e-4);
  // Column 20 + 150 and row 380 − 10 are 7.5 m along and 0.5 m up, inside the wall and clear of
  // the opening.
  EXPECT_EQ(Px(img, 20 + 150, 380 - 10), kWallColour);
  // The opening is placed at x = 3 and W1 is 1 m wide, so its left edge is at 2.5 m (20 + 50) and
  // its centre at 3 m (20 + 60), 1.5 m up (row 380 − 30).
  EXPECT_EQ(Px(img, 20 + 50, 380 - 30), 0);   // the opening's left edge
  EXPECT_EQ(Px(img, 20 + 60, 380 - 30), 0xE9DBB8);
}

TEST(SectionView, BadPartsAreSkippedAndReportedOnceAfterThePaint) {
  test::ScriptedUserIO io;
  PlanModel m = Floor();
  Parts p;
  p.Add(5, "W18", Rect(0, 0, 10, 3));
  // Parts 1 and 2 are copies of W18 whose vertex range 40 to 44 lies beyond the four vertices that
  // exist.
  p.parts.push_back(p.parts[0]);
  p.parts[1].OutlineFirst = 40;
  p.parts[1].OutlineEnd = 44;
  p.parts.push_back(p.parts[1]);
  SectionViewState s = StateOf(p);
  s.Scale = 0.02;
  PlanPaintNotes notes;
  QImage img = Blank(300, 200);
  {
    QPainter painter(&img);
    PaintWallSections(painter, m, s, {300, 200, nullptr}, notes.Diagnostics);
    DrawUniPartV(painter, m, s, 1, 9, {300, 200, nullptr}, notes.Diagnostics);
  }
  // Nothing is shown while painting; the notes are only shown by PostPlanPaint.
  EXPECT_TRUE(io.shown.empty());
  PostPlanPaint(m, notes);
  // The two bad parts yield one combined message, each text once and joined by CRLF, and
  // PaintWallSections contributes no entry.
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"DrawUniPartV/vertpt/stnum\r\nDrawUniPartV/objpt"});
}

// The room section of m at 20 pixels a metre, origin (100, 100), on a box
// of 400 × 200 pixels.
QImage PaintRoomBox(PlanModel& m, RoomSectionInput in) {
  // The room section is drawn from the model's RoomSectionBlocks, so no section parts are needed.
  Parts none;
  SectionViewState s = StateOf(none);
  s.Scale = 0.02;
  s.OriginX = 100;
  s.OriginY = 100;
  in.FormWidth = 400;
  in.PanelHeight = 200;
  in.Panel18Width = 400;
  QImage img = Blank(400, 200);
  {
    QPainter painter(&img);
    PaintRoomSection(painter, m, s, in);
  }
  return img;
}

TEST(RoomSection, CeilingAndFloorLinesBelowTheUpperSlab) {
  Storeys h{3.5f};
  PlanModel m = Floor();
  CpxWorkBlock b;
  b.Kind = 1;
  b.Count = 4;
  b.X[0] = 1, b.Y[0] = -3.5f, b.X[1] = 1.2f, b.Y[1] = -3.5f, b.X[2] = 1.2f, b.Y[2] = 0, b.X[3] = 1, b.Y[3] = 0;
  SetBlockColour(b, 0x00FFFF);
  m.RoomSectionBlocks = {b};
  RoomSectionInput in;
  in.CeilingHeight = 2.75f;
  in.SlabToFloor = 0.05f;
  QImage img = PaintRoomBox(m, in);
  Save(img, "room");
  // The ceiling lies 3.5 − 2.75 = 0.75 m below the slab, i.e. 15 rows at 20 pixels a metre; the
  // floor line lies 3.5 − 0.05 = 3.45 m below, i.e. 69 rows.
  EXPECT_EQ(Px(img, 200, 100 + 15), 0xFF0000);  // C.H. at -0.75
  EXPECT_EQ(Px(img, 200, 100 + 69), 0xFF0000);  // F.L. at -3.45
  // The row just under the ceiling line is white, so that line is one pixel thick.
  EXPECT_EQ(Px(img, 200, 100 + 16), 0xFFFFFF);
  // Pixel (122, 130) is 1.1 m along and 1.5 m down, inside the block that spans x 1 to 1.2 and
  // depth 0 to 3.5.
  EXPECT_EQ(Px(img, 122, 130), 0x00FFFF);        // the face filled in its colour
}

TEST(RoomSection, FittingsFilledAndNamedInMagentaBelow) {
  Storeys h{3.5f};
  PlanModel m = Floor();
  CpxPlanObject wall;
  wall.Kind = 5;
  wall.Source = 1;
  wall.RunCount = 1;
  m.Cur().PlanObjects = {wall};
  CpxWorkBlock b;
  b.Kind = 5;
  b.Count = 4;
  b.X[0] = 1, b.Y[0] = -0.1f, b.X[1] = 4, b.Y[1] = -0.1f, b.X[2] = 4, b.Y[2] = 0.1f, b.X[3] = 1, b.Y[3] = 0.1f;
  SetBlockHead(b, 0, 0, 1);
  m.RoomSectionBlocks = {b};
  CpxFitting door;
  door.Name = "D1";
  door.VertexCount = 4;
  door.X = {-0.3f, -0.3f, 0.3f, 0.3f};
  door.Y = {-0.5f, 0.5f, 0.5f, -0.5f};
  m.PlanFittings = {door};
  FixAllRec op;
  op.FixName = "D1", op.FixLink = 0, op.FixX = 2, op.FixY = -1;
  m.Cur().FixAll = {op};
  QImage img = PaintRoomBox(m, RoomSectionInput{});
  Save(img, "room-fitting");
  // One metre along the face from its start (x 2), centred at y -1:
  // columns 134 to 146, rows 110 to 130.
  EXPECT_EQ(Px(img, 140, 125), 0xE9DBB8);
  EXPECT_EQ(Px(img, 134, 125), 0x000000);  // its black outline
  EXPECT_EQ(Px(img, 160, 125), 0xFFFFFF);
  // Its name in magenta, 14 pixels above the panel's bottom.
  int magenta = 0;
  // The area checked lies under the door's columns near the panel bottom; a loose colour test
  // counts anti-aliased text whose pixels are not exactly magenta.
  for (int y = 186; y < 200; ++y)
    for (int x = 125; x < 156; ++x) {
      const QRgb c = img.pixel(x, y);
      magenta += qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) > 200;
    }
  EXPECT_GT(magenta, 0);
}

TEST(RoomSection, OpeningsMeasuredFromTheNearOrFarEnd) {
  struct Case {
    int32_t blockCode, wallForm;
    float offset;
  } cases[] = {{0, 0, 1}, {1, 0, 2}, {0, 2, 1}, {1, 2, 2}};
  for (const Case& c : cases) {
    PlanModel m = Floor();
    CpxPlanObject wall;
    wall.Kind = 5;
    wall.Source = 1;
    wall.RunCount = 1;
    wall.OutlineForm = c.wallForm;
    m.Cur().PlanObjects = {wall};
    CpxWorkBlock b;
    b.Kind = 5;
    b.DisplayCode = c.blockCode;
    b.Count = 4;
    b.X[0] = 1, b.Y[0] = -0.1f, b.X[1] = 4, b.Y[1] = -0.1f, b.X[2] = 4, b.Y[2] = 0.1f, b.X[3] = 1, b.Y[3] = 0.1f;
    SetBlockHead(b, 0, 0, 1);
    FixAllRec op;
    op.FixX = 2;
    // The −1 preset makes a call that reports success without writing the offset fail the check.
    float offset = -1;
    ASSERT_TRUE(RoomOpeningOffset(m, b, op, offset));
    EXPECT_NEAR(offset, c.offset, 1e-4) << c.blockCode << "/" << c.wallForm;
  }
}

TEST(DetailBox, WallAcrossItsAxisBetweenThePartsLevels) {
  Storeys h{3.0f};
  PlanModel m = Floor();
  CpxPlanObject wall;
  wall.Kind = 5;
  wall.Name = "W18";
  wall.Source = 1;
  wall.RunCount = 1;
  wall.OutlineFirst = 0;
  wall.OutlineEnd = 4;
  m.Cur().PlanObjects = {wall};
  m.Cur().OutlineVertices = Rect(0, -0.1f, 10, 0.1f);
  m.SelectedMember = 0;
  Parts p;
  p.Add(5, "W18", {V(0, 0), V(4, 0), V(4, 3.0f), V(0, 2.9f)});
  SectionViewState s = StateOf(p);
  s.SelectedPart = 0;
  s.Scale = 0.1;
  s.OriginY = 350;
  DetailView d;
  BuildDetailFace(m, s, 200, d);
  ASSERT_EQ(m.DetailBlocks.size(), 1u);
  const CpxWorkBlock& b = m.DetailBlocks[0];
  // The wall outline is 0.2 m thick around X1, so the detail block spans −0.1 to 0.1 across the
  // axis.
  EXPECT_NEAR(b.X[0], -0.1f, 1e-5);
  EXPECT_NEAR(b.X[2], 0.1f, 1e-5);
  // The section part's top slopes from 2.9 to 3.0 m, and the detail top is the value halfway
  // between.
  EXPECT_NEAR(d.TopLevel, 2.95f, 1e-5);
  EXPECT_NEAR(d.BottomLevel, 0.0f, 1e-5);
  EXPECT_EQ(d.AxisName, "X1");
  EXPECT_EQ(d.PartName, "W18");
  // The origin is centred in the 200-pixel width, and OriginY is taken from the section state.
  EXPECT_EQ(d.OriginX, 100);
  EXPECT_EQ(d.OriginY, 350);

  QImage img = Blank(200, 400);
  {
    QPainter painter(&img);
    PaintDetailBox(painter, m, s, d, 200, 400, nullptr, 200);
  }
  Save(img, "detail");
  // At 100 pixels a metre the member spans columns 90 to 110, so 105 is inside it and 115 is
  // outside; the floor line at 3.0 m lies 300 rows above 350.
  EXPECT_EQ(Px(img, 105, 200), 0x00FFFF);  // the member, yellow
  EXPECT_EQ(Px(img, 115, 200), 0xFFFFFF);  // outside its 0.2 m
  EXPECT_TRUE(RowHas(img, 350 - 300, 0xFF0000));  // floor line at 3.0

  // With only one object, member 5 yields no detail block.
  m.SelectedMember = 5;  // outside the list: guide lines only
  BuildDetailFace(m, s, 200, d);
  EXPECT_TRUE(m.DetailBlocks.empty());
}

}  // namespace
}  // namespace vorb
