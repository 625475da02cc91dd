// The rooms of the finishing mode drawn on the plan, rendered offscreen:
// fills by the room's state, beams hidden above the ceiling, the xor view
// of the erase step, a picked room's openings and dimension labels, and
// the secondary walls coloured by their material.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "finishing/FiniFixture.h"
#include "finishing/FiniOuterQuantities.h"
#include "finishing/draw/FiniRoomLabels.h"
#include "finishing/draw/FiniRoomPaint.h"
#include "finishing/draw/FiniWallColours.h"
#include "plan/PlanFixture.h"
#include "plan/draw/PlanViewPaint.h"
#include "plan/model/PlanView.h"

namespace vorb::test {
namespace {

// A floor at 50 pixels a metre, its origin at pixel (50, 300), holding the
// bulk room "name" on (0, 0)–(4, 3) and, when given, beam parts across it
// (x from, x to, clearance flag) with their own member each.
struct RoomFloor {
  FiniFloor fl;
  explicit RoomFloor(const std::string& name, uint8_t calculated = 0,
                     std::vector<std::tuple<float, float, int32_t>> beams = {}) {
    PlanViewState& v = fl.m.View;
    v.PlanScale = 0.05;
    v.PlanPixPerMetre = 50;
    v.PlanOriginX = 50;
    v.PlanOriginY = 300;
    CpxRoom r;
    r.Name = name;
    r.Calculated = calculated;
    std::vector<CpxRoomLine> lines;
    AddRectangleLines(r, lines, 0, 0, 4, 3);
    std::vector<RoomPartRec> pieces;
    int32_t member = 0;
    for (const auto& [x1, x2, flag] : beams) {
      for (auto [x, y] : {std::pair{x1, 0.0f}, {x2, 0.0f}, {x2, 3.0f}, {x1, 3.0f}}) {
        RoomPartRec p;
        p.Zero4 = flag;
        p.Member = member;
        p.X1 = x, p.Y1 = y;
        pieces.push_back(p);
      }
      ++member;
    }
    r.Beams = {0, static_cast<int32_t>(pieces.size())};
    WriteRoomList(fl.F(), kFiniRooms, std::vector<CpxRoom>{r});
    WriteRoomList(fl.F(), kFiniRoomLines, lines);
    WriteRoomList(fl.F(), kFiniRoomBeams, pieces);
  }
  QPoint At(float x, float y) const { return {PlanScreenX(fl.m.View, x), PlanScreenY(fl.m.View, y)}; }
};

QImage White() {
  QImage img(400, 400, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

QRgb Pixel(const QImage& img, QPoint p) { return img.pixel(p) & 0xFFFFFF; }
QRgb Rgb(QRgb c) { return c & 0xFFFFFF; }

// The box of the pixels near blue in the rectangle (text is smoothed).
QRect BlueBox(const QImage& img, QRect r) {
  QRect box;
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qBlue(p) > 160 && qRed(p) < 120 && qGreen(p) < 120) box |= QRect(x, y, 1, 1);
    }
  return box;
}

// The longest run of blue pixels along a row of the rectangle.
int LongestBlueRow(const QImage& img, QRect r) {
  int best = 0;
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    int run = 0;
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = img.pixel(x, y);
      run = qBlue(p) > 160 && qRed(p) < 120 && qGreen(p) < 120 ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  return best;
}

TEST(FiniRoomPaint, RoomsAreFilledByTheirStateAndTheirVisibleBeams) {
  const QRgb plain = Rgb(kRoomPlainFill), calculated = Rgb(kRoomCalculatedFill), named = Rgb(kRoomNamedFill);
  struct Case {
    const char* name;
    uint8_t calculated;
    QRgb fill;        // away from the beams
    QRgb hiddenBeam;  // over the beam hidden above the ceiling
    bool beamDrawn;   // the visible beam changes the fill
  } cases[] = {
      {"A_1", 1, named, named, false},         // "_": its own colour and no beams
      {"A", 1, calculated, calculated, true},  // calculated
      {"A", 0, plain, plain, true},            // not calculated
      {"A", 7, plain, plain, true},            // an unreadable results byte fills as not calculated
  };
  for (const Case& c : cases) {
    RoomFloor f(c.name, c.calculated, {{1.0f, 1.4f, 0}, {2.6f, 3.0f, -1}});
    QImage img = White();
    QPainter p(&img);
    DrawRooms(p, f.fl.m);
    p.end();
    EXPECT_EQ(Pixel(img, f.At(2.0f, 1.5f)), c.fill) << c.name << int(c.calculated);
    EXPECT_EQ(Pixel(img, f.At(2.8f, 1.5f)), c.hiddenBeam) << c.name << " the hidden beam is not drawn";
    EXPECT_EQ(Pixel(img, f.At(1.2f, 1.5f)) != c.fill, c.beamDrawn) << c.name << int(c.calculated);
  }
  // The visible beam alone is yellow over white.
  RoomFloor f("A", 1, {{1.0f, 1.4f, 0}, {2.6f, 3.0f, -1}});
  QImage img = White();
  QPainter p(&img);
  DrawRoomBeams(p, f.fl.m, 0);
  p.end();
  EXPECT_EQ(Pixel(img, f.At(1.2f, 1.5f)), Rgb(kRoomBeamFill));
  EXPECT_EQ(Pixel(img, f.At(2.8f, 1.5f)), Rgb(qRgb(255, 255, 255)));
  EXPECT_EQ(CollectRoomBeams(f.fl.F(), 0), (std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {4, 8}}));
}

TEST(FiniRoomPaint, TheEraseViewDrawnTwiceLeavesThePlanAsBefore) {
  RoomFloor f("A");
  AddMember(f.fl.F(), 5, "W1", {{-0.2f, -0.2f}, {4.2f, -0.2f}, {4.2f, 0}, {-0.2f, 0}});
  std::vector<CpxRoom> rooms = f.fl.Rooms();
  CpxRoom marked = rooms[0];
  marked.Mark = -1;
  std::vector<CpxRoomLine> lines = f.fl.Lines();
  AddRectangleLines(marked, lines, 5, 0, 7, 3);
  rooms.push_back(marked);
  WriteRoomList(f.fl.F(), kFiniRooms, rooms);
  WriteRoomList(f.fl.F(), kFiniRoomLines, lines);
  f.fl.m.PlanFiniSubMode = 7;

  QImage img = White();
  QPainter p(&img);
  PlanPaintInput in;
  in.Width = img.width(), in.Height = img.height();
  PaintPlanView(p, f.fl.m, in);
  const QImage before = img.copy();
  DrawCurrentRoom(p, f.fl.m);
  const QImage once = img.copy();
  DrawCurrentRoom(p, f.fl.m);
  p.end();
  EXPECT_EQ(Pixel(once, f.At(2, 1.5f)), Rgb(qRgb(0, 255, 255))) << "unmarked: cyan";
  EXPECT_EQ(Pixel(once, f.At(6, 1.5f)), Rgb(qRgb(255, 0, 0))) << "marked: red";
  EXPECT_NE(once, before);
  EXPECT_EQ(img, before) << "the second draw takes the first away";
}

TEST(FiniRoomPaint, TheEraseViewTakesTheRoomUnderThePointer) {
  RoomFloor f("A");
  std::vector<CpxRoom> rooms = f.fl.Rooms();
  std::vector<CpxRoomLine> lines = f.fl.Lines();
  CpxRoom b = rooms[0];
  AddRectangleLines(b, lines, 5, 0, 7, 3);
  rooms.push_back(b);
  WriteRoomList(f.fl.F(), kFiniRooms, rooms);
  WriteRoomList(f.fl.F(), kFiniRoomLines, lines);
  f.fl.m.PlanFiniSubMode = 7;
  struct Step {
    float x, y;
    FiniRun run;
    int32_t hovered;  // afterwards
  } steps[] = {
      {1, 1, FiniRun::Done, 0},
      {2, 2, FiniRun::NotRun, 0},      // the same room: nothing to redraw
      {4.6f, 1, FiniRun::NotRun, 0},   // between the rooms: the last one stays
      {5, 0, FiniRun::Done, 1},        // on B's corner: inside B
      {6.0004f, 1.0004f, FiniRun::NotRun, 1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(f.fl.Move(s.x, s.y), s.run) << s.x << "," << s.y;
    EXPECT_EQ(f.fl.state.HoverIndex, s.hovered) << s.x << "," << s.y;
  }
  // A click marks the room taken, a second click unmarks it.
  f.fl.Click(6, 1);
  EXPECT_EQ(f.fl.Rooms()[1].Mark, -1);
  f.fl.Click(6, 1);
  EXPECT_EQ(f.fl.Rooms()[1].Mark, 0);
}

// The room of RoomFloor with one opening in its bottom wall (0.2 thick)
// from x 1.0 to 1.9, of the kind given, and its fitting "D1" of 0.90 ×
// 2.10 (outline from −0.45, −1.05).
void PutOpening(RoomFloor& f, int32_t kind) {
  PlanModel& m = f.fl.m;
  CpxFitting fit;
  fit.Name = "D1";
  fit.MinX = -0.45f, fit.MinY = -1.05f, fit.MaxX = 0.45f, fit.MaxY = 1.05f;
  m.PlanFittings = {fit};
  FixAllRec placed;
  placed.FixName = "D1";
  placed.FixPos = kind;
  f.fl.F().FixAll = {placed};
  CpxRoomOpening o;
  o.Opening = 0;
  o.X = {1.0f, 1.9f, 1.9f, 1.0f};
  o.Y = {0, 0, -0.2f, -0.2f};
  WriteRoomList(f.fl.F(), kFiniRoomOpenings, std::vector<CpxRoomOpening>{o});
  std::vector<CpxRoom> rooms = f.fl.Rooms();
  rooms[0].Openings = {0, 1};
  WriteRoomList(f.fl.F(), kFiniRooms, rooms);
}

TEST(FiniRoomLabels, OpeningsAreFilledByKindWithTheirNameAndSize) {
  struct Case {
    int32_t kind;
    QRgb fill;
    bool underlined;
  } cases[] = {
      {10, Rgb(kOpeningDark), true},  // a door kind
      {4, Rgb(kOpeningLight), false},
      {110, Rgb(kOpeningDark), true},  // the kind in the last two digits
  };
  for (const Case& c : cases) {
    RoomFloor f("A");
    PutOpening(f, c.kind);
    QImage img = White();
    QPainter p(&img);
    DrawRoomOpenings(p, f.fl.m, 0);
    p.end();
    if (const char* dir = std::getenv("VORB_SHOTS"))
      img.save(QString::fromUtf8(dir) + QString("/fini-opening-%1.png").arg(c.kind));
    EXPECT_EQ(Pixel(img, f.At(1.45f, -0.1f)), c.fill) << c.kind;
    // The name below the wall: h = 0.22 m, so its line starts 1.5 h
    // beyond the far face, half a height nearer, a quarter of its length
    // to the left of the middle: (1.34, −0.42), pixel (117, 321).
    const QRect name = BlueBox(img, QRect(110, 318, 40, 14));
    ASSERT_FALSE(name.isEmpty()) << c.kind;
    EXPECT_NEAR(name.left(), 117, 3) << c.kind;
    // The size one text height farther out, from (0.955, −0.64), pixel
    // (98, 332); its underline (the name's lies under the size's ground).
    const QRect size = BlueBox(img, QRect(90, 330, 80, 16));
    ASSERT_FALSE(size.isEmpty()) << c.kind;
    EXPECT_NEAR(size.left(), 98, 3) << c.kind;
    EXPECT_EQ(LongestBlueRow(img, QRect(90, 330, 80, 16)) >= 40, c.underlined) << c.kind;
  }
  RoomFloor f("A");
  PutOpening(f, 10);
  EXPECT_EQ(FittingSizeText(f.fl.m, "D1"), "0.90x2.10");
  const GeoPoint c[4] = {{1.0f, 0}, {1.9f, 0}, {1.9f, -0.2f}, {1.0f, -0.2f}};
  const RoomLabel size = OpeningLabel("0.90x2.10", 1, c, 0.05);
  EXPECT_NEAR(size.At.y, -0.2 - 2.5 * 0.22 + 0.11, 1e-4) << "line 1 a text height beyond line 0";
  EXPECT_NEAR(size.At.x, 1.45 - 9 * 0.22 / 4, 1e-4);
  EXPECT_EQ(size.Escapement, 0);
}

TEST(FiniRoomLabels, DimensionLengthsAreWrittenAlongTheirLine) {
  RoomFloor f("A");
  CpxRoomDimLine across, up, plain;
  across.Side = 0, across.Length = 4, across.X1 = 0, across.Y1 = -1, across.X2 = 4, across.Y2 = -1;
  up.Side = 1, up.Length = 3, up.X1 = 5, up.Y1 = 0, up.X2 = 5, up.Y2 = 3;
  plain.Side = 0, plain.Mark = -1, plain.Length = 4, plain.X1 = 0, plain.Y1 = 4, plain.X2 = 4, plain.Y2 = 4;
  WriteRoomList(f.fl.F(), kFiniRoomDimLines, std::vector<CpxRoomDimLine>{across, up, plain});
  std::vector<CpxRoom> rooms = f.fl.Rooms();
  rooms[0].DimLines = {0, 3};
  WriteRoomList(f.fl.F(), kFiniRooms, rooms);

  const RoomLabel l = DimensionLabel(up, 0.05);
  EXPECT_EQ(l.Text, "3000");
  EXPECT_EQ(l.Escapement, 900);
  EXPECT_NEAR(l.At.x, 5 - 0.11, 1e-4);
  EXPECT_NEAR(l.At.y, 1.5 - 0.44, 1e-4);
  const RoomLabel a = DimensionLabel(across, 0.05);
  EXPECT_EQ(a.Escapement, 0);
  EXPECT_NEAR(a.At.x, 2 - 0.44, 1e-4);
  EXPECT_NEAR(a.At.y, -1 + 0.11, 1e-4);

  QImage img = White();
  QPainter p(&img);
  DrawRoomDimensions(p, f.fl.m, 0);
  p.end();
  if (const char* dir = std::getenv("VORB_SHOTS")) img.save(QString::fromUtf8(dir) + "/fini-dimensions.png");
  // The vertical length reads upwards: taller than wide, centred on x = 5.
  const QRect upText = BlueBox(img, QRect(f.At(5, 0).x() - 15, f.At(5, 3).y(), 30, 150));
  ASSERT_FALSE(upText.isEmpty());
  EXPECT_GT(upText.height(), upText.width());
  EXPECT_NEAR(upText.center().x(), f.At(5, 0).x(), 3);
  // The horizontal one is wider than tall, centred on its line.
  const QRect acrossText = BlueBox(img, QRect(f.At(0, -1).x(), f.At(0, -1).y() - 12, 200, 24));
  ASSERT_FALSE(acrossText.isEmpty());
  EXPECT_GT(acrossText.width(), acrossText.height());
  // The line marked -1 is a plain black line without text or dots.
  EXPECT_EQ(Pixel(img, f.At(2, 4)), Rgb(qRgb(0, 0, 0)));
  EXPECT_TRUE(BlueBox(img, QRect(f.At(0, 4).x(), f.At(0, 4).y() - 15, 200, 30)).isEmpty());
  EXPECT_EQ(Pixel(img, f.At(4, 4) + QPoint(0, 1)), Rgb(qRgb(255, 255, 255))) << "no end dot";
  EXPECT_EQ(Pixel(img, f.At(4, -1) + QPoint(0, 1)), Rgb(qRgb(0, 0, 0))) << "an end dot";
}

// Shown exterior parts of one kind and group round the rectangle.
void AddPartRect(std::vector<CpxOuterFaceSec>& parts, int32_t kind, int32_t group, float x1, float y1, float x2,
                 float y2) {
  const std::pair<float, float> c[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  for (size_t k = 0; k < 4; ++k) {
    CpxOuterFaceSec s;
    s.Kind = kind, s.Group = group, s.Shown = 1;
    s.X1 = c[k].first, s.Y1 = c[k].second, s.X2 = c[(k + 1) % 4].first, s.Y2 = c[(k + 1) % 4].second;
    parts.push_back(s);
  }
}

TEST(FiniRoomPaint, ARoomsExteriorPartsAreFilledByKind) {
  RoomFloor f("A");
  std::vector<CpxOuterFaceSec> parts, whole;
  AddPartRect(parts, 2, 1, 0.5f, 0, 1.0f, 3);    // a beam
  AddPartRect(parts, 4, 2, 2.0f, 1, 3.0f, 2);    // a ceiling
  AddPartRect(parts, 6, 3, 3.2f, 1, 3.8f, 2);    // a floor
  CpxOuterFaceSec wall;
  wall.Kind = 5, wall.Shown = 1, wall.X1 = 0, wall.Y1 = 3, wall.X2 = 4, wall.Y2 = 3;
  parts.push_back(wall);
  AddPartRect(whole, 4, 9, 1.2f, 0.5f, 1.8f, 1.0f);  // a whole ceiling
  WriteFloorOuterParts(f.fl.F(), false, parts);
  WriteFloorOuterParts(f.fl.F(), true, whole);
  std::vector<CpxRoom> rooms = f.fl.Rooms();
  rooms[0].Exterior = {0, static_cast<int32_t>(parts.size()), 0, static_cast<int32_t>(whole.size())};
  // The name's point below the room, clear of its parts: pixel (150, 325).
  rooms[0].InnerX = 2000, rooms[0].InnerY = -500;
  WriteRoomList(f.fl.F(), kFiniRooms, rooms);
  const QRgb white = Rgb(qRgb(255, 255, 255));
  struct Case {
    int32_t slabItem;
    QRgb ceiling, floor;
    bool names;  // the exterior results open on 個別数量
  } cases[] = {
      {0, Rgb(kSlabCeilingFill), white, false},  // 天井上ｽﾗﾌﾞ
      {1, white, Rgb(kSlabFloorFill), false},    // 床下スラブ
      {0, Rgb(kSlabCeilingFill), white, true},
  };
  for (const Case& c : cases) {
    QImage img = White();
    QPainter p(&img);
    DrawAllRoomSlabs(p, f.fl.m, c.slabItem, c.names);
    p.end();
    EXPECT_EQ(BlueBox(img, QRect(148, 323, 30, 16)).isEmpty(), !c.names) << "the room's name, " << c.names;
    if (c.names) {
      QImage one = White();
      QPainter q(&one);
      DrawRoomSlabs(q, f.fl.m, 0, c.slabItem, true);
      q.end();
      EXPECT_FALSE(BlueBox(one, QRect(148, 323, 30, 16)).isEmpty()) << "one room's parts with the names";
    }
    EXPECT_EQ(Pixel(img, f.At(0.75f, 1.5f)), Rgb(kSlabBeamFill)) << c.slabItem;
    EXPECT_EQ(Pixel(img, f.At(1.5f, 0.75f)), Rgb(kSlabCeilingFill)) << c.slabItem << " the whole ceiling";
    EXPECT_EQ(Pixel(img, f.At(2.5f, 1.5f)), c.ceiling) << c.slabItem;
    EXPECT_EQ(Pixel(img, f.At(3.5f, 1.5f)), c.floor) << c.slabItem;
    EXPECT_EQ(Pixel(img, f.At(2.0f, 1.5f)), c.ceiling == white ? white : Rgb(kRoomOutlineColour)) << "edges blue";
    // The wall part: a blue line three pixels wide.
    for (int dy : {-1, 0, 1}) EXPECT_EQ(Pixel(img, f.At(2, 3) + QPoint(0, dy)), Rgb(kRoomOutlineColour)) << dy;
  }
}

TEST(FiniWallColours, SecondaryWallsTakeTheirMaterialsColour) {
  struct Case {
    const char* name;
    int32_t code;
  } cases[] = {
      {"*ALC100", 0}, {"*押出60", 1}, {"*LGS65", 2}, {"*CB100", 3}, {"*遮音", 4},
      {"*耐火", 5},  {"*木軸", 6},    {"*PB", 7},     {"*LGS耐火", 5},  // the later fragment wins
      {"*耐火LGS", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(WallMaterialCode(c.name), c.code) << c.name;
  EXPECT_EQ(WallMaterialColour(5), qRgb(255, 0, 0));

  RoomFloor f("A");
  AddMember(f.fl.F(), 5, "*LGS耐火", {{0, 0}, {2, 0}, {2, 0.2f}, {0, 0.2f}});
  AddMember(f.fl.F(), 5, "W1", {{0, 1}, {2, 1}, {2, 1.2f}, {0, 1.2f}});
  AddMember(f.fl.F(), 5, "*ALC100", {{0, 2}, {2, 2}, {2, 2.2f}, {0, 2.2f}});
  const std::vector<std::string> items = {"*LGS耐火[2次壁]", "*PB[2次壁]", "W1[RC]", "*ALC100[2次壁]"};
  struct Draw {
    int32_t chosen;
    QRgb lgs, rc, alc;
  } draws[] = {
      {0, qRgb(255, 0, 0), qRgb(128, 128, 128), qRgb(255, 128, 64)},  // the first item: every wall
      {-1, qRgb(255, 0, 0), qRgb(128, 128, 128), qRgb(255, 128, 64)},  // none chosen: every wall
      {3, qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 128, 64)},  // only the walls of that item
  };
  for (const Draw& d : draws) {
    QImage img = White();
    QPainter p(&img);
    FillSecondaryWallObjects(p, f.fl.m, items, d.chosen);
    p.end();
    EXPECT_EQ(Pixel(img, f.At(1, 0.1f)), Rgb(d.lgs)) << d.chosen;
    EXPECT_EQ(Pixel(img, f.At(1, 1.1f)), Rgb(d.rc)) << d.chosen;
    EXPECT_EQ(Pixel(img, f.At(1, 2.1f)), Rgb(d.alc)) << d.chosen;
  }
  // The swatches: "*PB" is carried by no wall, "W1" is no secondary type.
  EXPECT_EQ(WallTypeSwatches(f.fl.F(), items),
            (std::vector<std::pair<int32_t, QRgb>>{{0, qRgb(255, 0, 0)}, {3, qRgb(255, 128, 64)}}));
}

}  // namespace
}  // namespace vorb::test
