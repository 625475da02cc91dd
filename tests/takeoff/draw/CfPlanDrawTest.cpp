// The take-off plan drawn from the model: the room fit and the zoom steps
// of the underlay view, and the paint steps rendered into images, checked
// at known pixels and through the texts they wrote.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <array>
#include <functional>

#include "shell/Settings.h"
#include "takeoff/draw/CfBeamPaint.h"
#include "takeoff/draw/CfFormulaPlan.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/draw/CfPlanElevation.h"
#include "takeoff/draw/CfPlanMarks.h"
#include "takeoff/draw/CfUnderlayMarks.h"
#include "takeoff/geometry/GeoTestHelpers.h"
#include "takeoff/items/CfPlanPointer.h"

namespace vorb {
namespace {

struct Rendered {
  QImage img;
  std::vector<CfDrawnText> texts;

  QColor At(int x, int y) const { return img.pixelColor(x, y); }
  const CfDrawnText* Find(const std::string& text) const {
    for (const CfDrawnText& t : texts)
      if (t.Text == text) return &t;
    return nullptr;
  }
  int Count(const std::string& head) const {
    int n = 0;
    for (const CfDrawnText& t : texts) n += t.Text.rfind(head, 0) == 0 ? 1 : 0;
    return n;
  }
};

// The plan of a take-off editor in a paint box of the given size.
struct PlanFixture {
  TComplexFormulaData d;
  CfEditor e;
  CfPlanView v;

  PlanFixture() {
    e.RoomEditState = 2;
    e.CoreLineSetOn = false;
  }
  // An 8 × 4 m room: in 500 × 500 pixels at 0.05 px/mm with (0, 0) at
  // pixel (50, 350) and (8, 4) at (450, 150).
  void Room8x4() { Lines() = test::RoomLines({{0, 0}, {8, 0}, {8, 4}, {0, 4}}); }
  std::vector<CfLineRec>& Lines(int kind = CfRoomRecords::kLines) { return e.Room.lines[static_cast<size_t>(kind)]; }

  Rendered Paint(const std::function<void(CfCanvas&, CfPlanScene&)>& step, QSize box = {500, 500}) {
    Rendered r;
    r.img = QImage(box, QImage::Format_RGB32);
    r.img.fill(Qt::white);
    QPainter p(&r.img);
    CfCanvas c{p, &r.texts};
    CfPlanScene s{d, e, v, box};
    step(c, s);
    return r;
  }
  Rendered Plan() { return Paint(PaintFormulaPlan); }
};

// An opening on the edited room: its text (ends on the edge in mm, the
// label), the wall it sits on, its kind and its outline in wall terms.
void AddOpening(CfEditor& e, const std::string& text, int wall, int32_t kind, float x0, float y0, float x1, float y1) {
  CfOpeningIndexRec o;
  o.SetStr(12, 255, text);
  o.SetF32(8, static_cast<float>(wall));
  o.SetI32(0, static_cast<int32_t>(e.Room.segs.size()));
  for (const auto& [x, y] : std::vector<std::pair<float, float>>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
    CfSegRec s;
    s.Set(x, y, 0, 0);
    e.Room.segs.push_back(s);
  }
  o.SetI32(4, static_cast<int32_t>(e.Room.segs.size()));
  e.Room.openings.push_back(o);
  CfFixtureRec f;
  f.SetI32(24, kind);
  e.Room.fixtures.push_back(f);
}

TEST(TakeoffPlanDraw, RoomFitCentresTheRoomWithAMetreMargin) {
  struct Case {
    std::vector<GeoPoint> pts;
    QSize box;
    float scale;
    float extentX, extentY;
    GeoPoint probe;
    QPoint pixel;
  } cases[] = {
      // 500 / 10,000 and 500 / 6,000: the width decides; the centre (4, 2) on (250, 250).
      {{{0, 0}, {8, 0}, {8, 4}, {0, 4}}, {500, 500}, 0.05f, 8, 4, {4, 2}, {250, 250}},
      // min(600 / 10,000, 400 / 5,000).
      {{{0, 0}, {8, 0}, {8, 3}, {0, 3}}, {600, 400}, 0.06f, 8, 3, {4, 1.5f}, {300, 200}},
      // A box away from the origin is centred all the same.
      {{{10, 20}, {18, 20}, {18, 24}, {10, 24}}, {500, 500}, 0.05f, 8, 4, {14, 22}, {250, 250}},
      // 0.5 m wide: shown as 4 × 4 from the room's left edge.
      {{{0, 0}, {0.5f, 0}, {0.5f, 4}, {0, 4}}, {600, 600}, 0.1f, 4, 4, {2, 2}, {300, 300}},
  };
  for (const Case& c : cases) {
    PlanFixture f;
    f.Lines() = test::RoomLines(c.pts);
    FitPlanToRoom(f.e, f.v, c.box);
    EXPECT_FLOAT_EQ(f.v.RoomFitScale, c.scale);
    EXPECT_FLOAT_EQ(f.v.RoomExtentX, c.extentX);
    EXPECT_FLOAT_EQ(f.v.RoomExtentY, c.extentY);
    const QPoint px = PlanToPixel(PlanTransformOf(f.e, f.v), c.probe.x, c.probe.y);
    EXPECT_LE((px - c.pixel).manhattanLength(), 1) << c.probe.x << "," << c.probe.y << " at " << px.x() << "," << px.y();
  }
  // No lines: the 10 × 10 default with its corner at the origin.
  PlanFixture f;
  FitPlanToRoom(f.e, f.v, {600, 600});
  EXPECT_FLOAT_EQ(f.v.RoomExtentX, 10);
  EXPECT_FLOAT_EQ(f.v.RoomFitScale, 0.05f);
  EXPECT_EQ(PlanToPixel(PlanTransformOf(f.e, f.v), 5, 5), QPoint(300, 300));
}

TEST(TakeoffPlanDraw, PixelsRoundHalvesToEven) {
  for (const auto& [v, want] : std::vector<std::pair<double, int32_t>>{{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.51, 3}})
    EXPECT_EQ(PlanPixelRound(v), want) << v;
  // The underlay view stretched to the whole image.
  CfEditor e;
  e.UnderlayShown = true;
  CfPlanView v;
  v.UnderlayScale = 0.1f;
  v.UnderlayOriginY = 1000;
  v.WholeImage = true;
  v.BitmapWidth = 2000;
  v.ImageWidth = 500;
  EXPECT_EQ(PlanToPixel(PlanTransformOf(e, v), 10, 2), QPoint(250, 950));
  v.WholeImage = false;
  EXPECT_EQ(PlanToPixel(PlanTransformOf(e, v), 10, 2), QPoint(1000, 800));
}

TEST(TakeoffPlanDraw, ChosenRoomComesToTheMiddle) {
  struct Case {
    int32_t underlayFlag;
    bool whole;
    float unset;  // 0: the 8 × 4 room; else every end point at this value
    bool scrolls;
  } cases[] = {{1, false, 0, true}, {0, false, 0, false}, {1, true, 0, false}, {1, false, 9999, false}};
  for (const Case& c : cases) {
    PlanFixture f;
    f.Room8x4();
    if (c.unset != 0)
      for (CfLineRec& l : f.Lines()) l.SetEnds(c.unset, c.unset, c.unset, c.unset);
    f.e.Room.room.SetI32(4, c.underlayFlag);
    f.e.UnderlayShown = true;
    f.v.UnderlayScale = 0.1f;
    f.v.UnderlayOriginY = 1000;
    f.v.WholeImage = c.whole;
    f.v.BitmapWidth = f.v.ImageWidth = 2000;
    QPoint scroll(-1, -1);
    EXPECT_EQ(CentreOnRoom(f.e, f.v, {300, 200}, scroll), c.scrolls) << c.underlayFlag << c.whole << c.unset;
    if (c.scrolls) {
      EXPECT_EQ(scroll, QPoint(400 - 150, 800 - 100));
    }
  }
}

TEST(TakeoffPlanDraw, CtrlFrameOrClick) {
  struct Case {
    int w, h;
    bool click;
  } cases[] = {{25, 15, true}, {15, 25, true}, {20, 20, false}, {19, 19, true}, {-25, -30, false}};
  for (const Case& c : cases) EXPECT_EQ(IsZoomClick(100, 100, 100 + c.w, 100 + c.h), c.click) << c.w << "x" << c.h;
}

TEST(TakeoffPlanDraw, ZoomStepsOfTheActualSize) {
  const auto view = [](float zoom) {
    CfPlanView v;
    v.UnderlayBaseScale = 0.1f;
    v.UnderlayZoom = zoom;
    v.UnderlayScale = 0.1f * (zoom + 1);
    v.BitmapWidth = 400;
    v.BitmapHeight = 300;
    v.ImageWidth = PlanPixelRound(400 * (zoom + 1.0));
    v.ImageHeight = PlanPixelRound(300 * (zoom + 1.0));
    v.FrameStartX = 100;
    v.FrameStartY = 100;
    return v;
  };
  struct Case {
    float zoom;
    int button;
    bool repaint;
    float zoomAfter;
  } cases[] = {
      {0, 0, true, 1}, {3, 0, true, 4}, {4, 0, false, 4},  // no step past 4, no repaint
      {2, 1, true, 1}, {1, 1, false, 0}, {0, 1, false, 0},  // down to 0 without a repaint
  };
  for (const Case& c : cases) {
    CfPlanView v = view(c.zoom);
    const CfZoomResult r = ZoomUnderlayStep(v, c.button, 105, 110, {300, 200}, {0, 0});
    EXPECT_EQ(r.Repaint, c.repaint) << c.zoom << "/" << c.button;
    EXPECT_FLOAT_EQ(v.UnderlayZoom, c.zoomAfter) << c.zoom << "/" << c.button;
    if (c.repaint) {
      EXPECT_FLOAT_EQ(v.UnderlayScale, 0.1f * (c.zoomAfter + 1));
      EXPECT_EQ(v.ImageWidth, PlanPixelRound(400 * (c.zoomAfter + 1.0)));
      EXPECT_EQ(v.UnderlayOriginY, v.ImageHeight);
    }
  }
  // A frame is centred, the zoom kept.
  CfPlanView v = view(1);
  const CfZoomResult r = ZoomUnderlayStep(v, 0, 160, 140, {300, 200}, {0, 0});
  EXPECT_FLOAT_EQ(v.UnderlayZoom, 1);
  EXPECT_EQ(QPoint(r.ScrollX, r.ScrollY), QPoint(100 + 30 - 150, 100 + 20 - 100));
  // In the whole image any frame leaves it at zoom 0, centred on the frame
  // in actual-size pixels (here twice the shown ones).
  v = view(2);
  v.WholeImage = true;
  v.ImageWidth = 200;
  v.FrameStartX = 50;
  v.FrameStartY = 40;
  const CfZoomResult w = ZoomUnderlayStep(v, 1, 60, 50, {300, 200}, {0, 0});
  EXPECT_TRUE(w.LeaveWholeImage);
  EXPECT_FALSE(v.WholeImage);
  EXPECT_FLOAT_EQ(v.UnderlayZoom, 0);
  EXPECT_FLOAT_EQ(v.UnderlayScale, 0.1f);
  EXPECT_EQ(QPoint(w.ScrollX, w.ScrollY), QPoint(100 + 10 - 150, 80 + 10 - 100));
}

TEST(TakeoffPlanDraw, EditedRoomLinesAndTheirLabels) {
  PlanFixture f;
  f.Room8x4();
  f.Lines()[1].SetI32(0, 1);  // the right wall is marked
  f.v.PointNumbers = true;
  f.v.Perimeter = true;
  const Rendered r = f.Plan();
  EXPECT_EQ(r.At(250, 350), cfplan::Lime);  // bottom wall, width 3
  EXPECT_EQ(r.At(250, 351), cfplan::Lime);
  EXPECT_EQ(r.At(450, 250), cfplan::Red);   // the marked wall
  EXPECT_EQ(r.At(250, 250), cfplan::White);
  ASSERT_NE(r.Find("#1"), nullptr);
  EXPECT_EQ(r.Find("#1")->At, QPoint(452, 352));
  EXPECT_EQ(r.Find("#4")->At, QPoint(52, 352));
  const CfDrawnText* m = r.Find("#1=8.000");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Pen, cfplan::Green);
  EXPECT_FALSE(m->Box.isValid());
  // The whole outline is drawn, the last line included.
  EXPECT_EQ(r.At(50, 250), cfplan::Lime);
}

TEST(TakeoffPlanDraw, AreaBreakdownTrianglesAndTotal) {
  struct Case {
    const char* hangingName;  // name of the top wall
    const char* total;
  } cases[] = {{"", "面積合計=32.00m2"}, {"垂壁", "面積合計=16.00m2"}};
  for (const Case& c : cases) {
    PlanFixture f;
    f.Room8x4();
    f.Lines()[2].SetStr(73, 20, c.hangingName);
    f.v.PlanArea = true;
    const Rendered r = f.Plan();
    const CfDrawnText* t = r.Find(c.total);
    ASSERT_NE(t, nullptr) << c.total;
    EXPECT_EQ(t->Pen, cfplan::Red);
    EXPECT_TRUE(t->Bold);
    EXPECT_EQ(t->At, QPoint(50, 130));  // smallest x, largest y, 20 above
    EXPECT_EQ(r.Count("#1="), 1);
  }
  // A triangle stored as 1234 hundredths is labelled 12.34 m2 at its label point.
  PlanFixture f;
  f.Room8x4();
  const Rendered r = f.Paint([](CfCanvas& c, CfPlanScene& s) {
    FitPlanToRoom(s.E, s.V, s.Box);
    CfSegRec a = SegOf(0, 0, 2, 1), b = SegOf(8, 0, 0, 0), d = SegOf(0, 4, 0, 0);
    a.SetValue(1234);
    a.SetIndex(0);
    s.W.WorkTriangles = {a, b, d};
    PaintHeronTriangles(c, s, 1);
  });
  const CfDrawnText* t = r.Find("#1=12.34m2");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->At, QPoint(150 - 40, 300 - 4));
  EXPECT_EQ(t->Box, cfplan::White);
  EXPECT_NE(r.Find("面積合計=12.34m2"), nullptr);
  EXPECT_FLOAT_EQ(f.v.BreakdownAreaSum, 12.34f);
}

TEST(TakeoffPlanDraw, DeductionRunsGreenUpToHalfAMetre) {
  struct Case {
    float value;
    const char* label;
    QColor box;
  } cases[] = {{0.5f, "-0.500", cfplan::Green}, {0.51f, "-0.510", cfplan::Red}};
  for (const Case& c : cases) {
    PlanFixture f;
    f.Room8x4();
    f.Lines()[1].SetF32(56, c.value);  // the right wall starts a run to the end
    f.v.PlanArea = true;
    const Rendered r = f.Plan();
    const CfDrawnText* t = r.Find(c.label);
    ASSERT_NE(t, nullptr) << c.label;
    EXPECT_EQ(t->Box, c.box);
    EXPECT_EQ(t->Pen, cfplan::White);
    EXPECT_EQ(r.At(450, 200), cfplan::Red);  // the run drawn red over the wall
  }
}

// The parapet lines red; a last group key of 9001 or more draws the frame
// segments red as well.
TEST(TakeoffPlanDraw, SoffitLinesWithTheFrameOfTheParapets) {
  for (const int32_t key : {7, 9000, 9001}) {
    PlanFixture f;
    f.Room8x4();
    f.e.Page1 = 1;
    f.e.ExteriorPlace = 2;
    CfLineRec l = test::RoomLines({{0, 1}, {8, 1}, {8, 2}})[0];
    l.SetI32(12, key);
    f.Lines(CfRoomRecords::kOutParaLines).push_back(l);
    f.e.FrameSegsA.push_back(SegOf(0, 3, 8, 3));
    const Rendered r = f.Paint([](CfCanvas& cv, CfPlanScene& s) {
      FitPlanToRoom(s.E, s.V, s.Box);
      PaintSoffitLines(cv, s);
    });
    EXPECT_EQ(r.At(250, 300), cfplan::Red) << key;
    EXPECT_EQ(r.At(250, 200), key >= 9001 ? cfplan::Red : cfplan::White) << key;
  }
}

TEST(TakeoffPlanDraw, SoffitGroupsWithTheirSumsAndTotal) {
  PlanFixture f;
  f.Room8x4();
  f.e.Page1 = 1;
  f.e.ExteriorPlace = 2;
  f.e.SoffitArea = true;
  f.v.PlanArea = true;
  auto& para = f.Lines(CfRoomRecords::kOutParaLines);
  // Three squares of 1, 4 and 9 m², keyed 7, 8 and 9.
  int32_t key = 7;
  for (const auto& [x0, s] : std::vector<std::pair<float, float>>{{0, 1}, {2, 2}, {5, 3}}) {
    for (CfLineRec l : test::RoomLines({{x0, 0}, {x0 + s, 0}, {x0 + s, s}, {x0, s}})) {
      l.SetI32(12, key);
      para.push_back(l);
    }
    ++key;
  }
  const std::vector<CfLineRec> before = para;
  const Rendered r = f.Plan();
  for (const char* want : {"No.1上裏控除=1.00m2", "No.2上裏控除=4.00m2", "No.3上裏控除=9.00m2"})
    EXPECT_NE(r.Find(want), nullptr) << want;
  EXPECT_EQ(r.Count("上裏控除面積計="), 1);
  const CfDrawnText* total = r.Find("上裏控除面積計=14.00m2");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->At, QPoint(2, 2));
  EXPECT_EQ(total->Box, cfplan::Red);
  // Painting leaves the lines as they were.
  for (size_t i = 0; i < para.size(); ++i) EXPECT_EQ(para[i].b, before[i].b) << i;
}

TEST(TakeoffPlanDraw, OpeningsOnTheRoomsEdges) {
  PlanFixture f;
  f.Room8x4();
  AddOpening(f.e, "2000\\0_3000\\0:W1[0.8*0.8]", 0, 0, 0, 0, 1, 1);
  AddOpening(f.e, "D5000\\0_6000\\0:W2[0.6*0.8]", 0, 1, 0, 0, 1, 1);
  f.v.OpeningDetail = true;
  const Rendered r = f.Plan();
  EXPECT_EQ(r.At(155, 350), cfplan::Blue);  // kind 0 (the middle is under its label)
  EXPECT_EQ(r.At(305, 350), cfplan::Red);   // a leading "D"
  const CfDrawnText* name = r.Find("W1");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->At, QPoint(175 - 5, 350 - 12));
  EXPECT_EQ(name->Box, cfplan::Blue);
  EXPECT_NE(r.Find("0.8*0.8]"), nullptr);
  // The opening line picked for a curtain item row: red, 3 pixels wide,
  // over the room's top wall from x = 4 to 7.
  EXPECT_EQ(r.At(300, 151), cfplan::Lime);
  f.e.PickedLineText = "4_4\\7_4";
  const Rendered picked = f.Plan();
  for (const int y : {149, 150, 151}) EXPECT_EQ(picked.At(300, y), cfplan::Red) << y;
  EXPECT_EQ(picked.At(200, 150), cfplan::Lime);
  f.e.PickedLineText.clear();
  // On 軸関連 over the core-line set the room's openings are those on its
  // edges: 開口非表示 hides them.
  f.e.CoreLineSetOn = true;
  f.e.Page1 = 2;
  for (const bool hide : {false, true}) {
    f.v.HideOpenings = hide;
    EXPECT_EQ(f.Plan().At(155, 350), hide ? cfplan::Lime : cfplan::Blue) << hide;
  }
}

TEST(TakeoffPlanDraw, RegisteredRoomsOfTheUnderlay) {
  // A 2 × 2 room of the underlay "U1" and one of another underlay, seen at
  // 0.05 px/mm from (50, 350): the first room from (100, 300) to (200, 200).
  const auto project = [](PlanFixture& f) {
    f.e.UnderlayShown = true;
    f.e.UnderlayName = "U1";
    f.e.RoomEditState = 0;
    f.v.UnderlayScale = 0.05f;
    f.v.UnderlayOriginX = 50;
    f.v.UnderlayOriginY = 350;
    for (const auto& [under, x0] : std::vector<std::pair<const char*, float>>{{"U1", 1}, {"U2", 5}}) {
      CfRoomRec r;
      r.SetI32(4, 1);
      r.SetI32(144, static_cast<int32_t>(f.d.CfRoomLines.size()));
      for (const CfLineRec& l : test::RoomLines({{x0, 1}, {x0 + 2, 1}, {x0 + 2, 3}, {x0, 3}})) f.d.CfRoomLines.push_back(l);
      r.SetI32(148, static_cast<int32_t>(f.d.CfRoomLines.size()));
      r.SetStr(448, 63, under);
      f.d.CfRooms.push_back(r);
    }
  };
  struct Case {
    int page;
    bool done;
    int32_t mark;
    QColor edge, inside;
    int32_t exteriorKind = 0;  // of the rooms on 外部
  } cases[] = {
      {0, false, 0, QColor(255, 191, 255), cfplan::White},
      {0, true, 0, cfplan::Red, QColor(205, 228, 182)},
      {0, true, 1, cfplan::Red, QColor(255, 232, 221)},
      {2, false, 0, cfplan::White, cfplan::White},  // 軸関連 shows no registered room
      // 外部 fills its outer-wall frame rooms only.
      {1, true, 0, cfplan::Red, QColor(205, 228, 182), 0},
      {1, true, 0, cfplan::Blue, cfplan::White, 1},
  };
  for (const Case& c : cases) {
    PlanFixture f;
    project(f);
    f.e.Page1 = c.page;
    if (c.page == 1)
      for (CfRoomRec& r : f.d.CfRooms) {
        r.SetI32(20, 1);
        r.SetI32(572, c.exteriorKind);
      }
    f.v.Done = c.done;
    f.d.CfRooms[0].SetI32(0, c.mark);
    f.v.PointNumbers = true;
    const Rendered r = f.Plan();
    EXPECT_EQ(r.At(150, 300), c.edge) << c.page << c.done << c.mark;
    EXPECT_EQ(r.At(150, 250), c.inside) << c.page << c.done << c.mark;
    EXPECT_EQ(r.At(350, 300), cfplan::White);  // the room of the other underlay
    // Labels only without 済所.
    EXPECT_EQ(r.Find("#1") != nullptr, c.page == 0 && !c.done) << c.page << c.done;
  }
}

TEST(TakeoffPlanDraw, BeamsOfTheUnderlayAndOfTheRoom) {
  PlanFixture f;
  f.Room8x4();
  f.v.Beams = true;
  f.v.LineNames = true;
  const auto placed = [&](const char* name, float y) {
    CfBeamIndexRec b;
    b.SetI32(0, static_cast<int32_t>(f.e.CfCalcBeamSegs.size()));
    f.e.CfCalcBeamSegs.push_back(SegOf(1, y, 7, y));
    b.SetI32(4, static_cast<int32_t>(f.e.CfCalcBeamSegs.size()));
    b.SetStr(12, 4, name);
    b.SetStr(17, 32, std::string(name) + "[300*600]");
    f.e.CfCalcBeamIndex.push_back(b);
  };
  placed("B1", 1);
  placed("G1", 3);  // not a beam of the plan: neither drawn nor counted
  // A beam inside the room named by its width and depth, pointing at the
  // project's beam entry 0.
  CfBeamIndexRec entry;
  entry.SetStr(17, 32, "B9[300*600]");
  f.d.CfBeamIndex.push_back(entry);
  CfNamedEntryRec inRoom = NamedEntry(0, "0.3*0.6");
  inRoom.SetI32(4, 1);
  inRoom.SetF32(8, 0);
  f.e.Room.beams.push_back(inRoom);
  f.e.Room.frames.push_back(test::RoomLine(4, 0.5f, 4, 3.5f));
  const Rendered r = f.Plan();
  EXPECT_NE(r.At(300, 300), cfplan::White);  // B1 at y = 1
  EXPECT_EQ(r.At(150, 200), cfplan::White);  // G1 at y = 3
  EXPECT_NE(r.Find("B1[300*600]"), nullptr);
  EXPECT_EQ(r.Find("G1[300*600]"), nullptr);
  const CfDrawnText* count = r.Find("設置梁=1か所");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->Box, cfplan::Red);
  EXPECT_EQ(count->At, QPoint(0, 0));
  EXPECT_NE(r.Find("B9[300*600]"), nullptr);
  // On a scrolled plan the count stays at the top left of what is shown.
  const Rendered scrolled = f.Paint([](CfCanvas& c, CfPlanScene& s) {
    s.Shown = QPoint(40, 60);
    PaintFormulaPlan(c, s);
  });
  ASSERT_NE(scrolled.Find("設置梁=1か所"), nullptr);
  EXPECT_EQ(scrolled.Find("設置梁=1か所")->At, QPoint(40, 60));
}

// The beam mode draws its working lists' beams, any other mode the
// underlay's placed beams: in the colour of the line kind "*RC梁", the
// kind's default colour without one, yellow under the pointer.
TEST(TakeoffPlanDraw, BeamsInTheirLineKindColourAndTheMarkedOneYellow) {
  struct Case {
    int element;           // RadioGroup23
    const char* code;
    int32_t kindColour;    // 0: no "*RC梁" line kind
    QColor expected;
    float mark = 0;        // above 0: the beam is marked
  };
  const QColor defaultColour(0x00, 0x40, 0x80), red(255, 0, 0);
  const Case cases[] = {
      {2, "B", 0, defaultColour},
      {2, "B*", 0, cfplan::Yellow},
      {2, "B*", 0, red, 1},  // marked: red whatever its name
      {0, "B", 0x0000FF, red},
      {2, "B", 0x0000FF, red},
  };
  for (const Case& c : cases) {
    PlanFixture f;
    f.Room8x4();
    f.v.ElementChoice = c.element;
    f.v.Beams = c.element != 2;  // outside 梁 the 梁 box shows them
    if (c.kindColour) f.d.CfWallColors.push_back(NamedEntry(0, "*RC梁\\" + ColorToText(c.kindColour)));
    auto& index = c.element == 2 ? f.e.CfCurBeamIndex : f.e.CfCalcBeamIndex;
    auto& segs = c.element == 2 ? f.e.CfCurBeamSegs : f.e.CfCalcBeamSegs;
    CfBeamIndexRec b;
    segs.push_back(SegOf(1, 1, 7, 1));
    b.SetI32(4, 1);
    b.SetF32(8, c.mark);
    b.SetStr(12, 4, c.code);
    index.push_back(b);
    const Rendered r = f.Paint([](CfCanvas& cv, CfPlanScene& s) {
      FitPlanToRoom(s.E, s.V, s.Box);
      PaintPlacedBeams(cv, s);
    });
    EXPECT_EQ(r.At(300, 300), c.expected) << c.element << c.code;
  }
}

// The beam mode's working lines: wall centre lines dash-dot black, bodies
// lime, the wall under the pointer and the line the preview snaps to red;
// the placed beams are left to their own step; the preview blue, its
// snapping side red.
TEST(TakeoffPlanDraw, BeamModeWorkingLinesAndPreview) {
  PlanFixture f;
  f.Room8x4();
  f.e.MemberKind = 2;
  const auto entry = [&](const char* code, float y, int32_t kind, int32_t link, uint8_t flag) {
    CfBeamIndexRec b;
    b.SetI32(0, static_cast<int32_t>(f.e.CfCurBeamSegs.size()));
    CfSegRec g = SegOf(1, y, 7, y);
    g.SetKind(kind);
    g.SetLink(link);
    g.SetFlag(flag);
    f.e.CfCurBeamSegs.push_back(g);
    b.SetI32(4, static_cast<int32_t>(f.e.CfCurBeamSegs.size()));
    b.SetStr(12, 4, code);
    f.e.CfCurBeamIndex.push_back(b);
  };
  entry("W", 1, -1, 0, 0);    // a centre line
  entry("W", 1.5f, 0, 0, 0);  // a body's face
  entry("W", 2, -1, 1, 0);    // the wall under the pointer
  entry("W", 2.5f, 0, 0, 1);  // the face the preview snaps to
  entry("B", 3, 0, 0, 0);
  CfSegRec side = SegOf(1, 3.5f, 7, 3.5f), snapping = SegOf(1, 0.5f, 7, 0.5f);
  snapping.SetLink(2);
  f.e.BeamPreview = {side, snapping};
  const Rendered r = f.Paint([](CfCanvas& cv, CfPlanScene& s) {
    FitPlanToRoom(s.E, s.V, s.Box);
    PaintBeamWorkLines(cv, s);
  });
  // Plan y to pixel row: 350 - 50 y.
  struct Case {
    float y;
    QColor colour;
  };
  const Case cases[] = {{1, cfplan::Black}, {1.5f, cfplan::Lime}, {2, cfplan::Red},  {2.5f, cfplan::Red},
                        {3, cfplan::White}, {3.5f, cfplan::Blue}, {0.5f, cfplan::Red}};
  for (const Case& c : cases) {
    const int row = 350 - static_cast<int>(50 * c.y);
    if (c.colour == cfplan::White) {
      EXPECT_EQ(r.At(250, row), cfplan::White) << c.y;
      continue;
    }
    bool found = false;
    for (int x = 60; x < 440 && !found; ++x) found = r.At(x, row) == c.colour;
    EXPECT_TRUE(found) << c.y;
  }
}

// A room beam with "\\" in its text is numbered and, on the parts 壁 and
// 天井, filled yellow; any other is a dotted outline.
TEST(TakeoffPlanDraw, BeamsOfTheEditedRoomNumberedAndFilled) {
  struct Case {
    const char* text;
    int part;
    QColor inside;
    bool numbered;
  };
  const Case cases[] = {
      {"0.3*0.6\\", 2, cfplan::Yellow, true},
      {"0.3*0.6\\", 0, cfplan::Red, true},
      {"0.3*0.6", 2, cfplan::White, false},
  };
  for (const Case& c : cases) {
    PlanFixture f;
    f.Room8x4();
    f.e.Page2 = c.part;
    CfNamedEntryRec b = NamedEntry(0, c.text);
    b.SetI32(4, 4);
    f.e.Room.beams.push_back(b);
    for (const auto& [x1, y1, x2, y2] : std::vector<std::array<float, 4>>{{2, 1, 6, 1}, {6, 1, 6, 2}, {6, 2, 2, 2}, {2, 2, 2, 1}})
      f.e.Room.frames.push_back(test::RoomLine(x1, y1, x2, y2));
    const Rendered r = f.Paint([](CfCanvas& cv, CfPlanScene& s) {
      FitPlanToRoom(s.E, s.V, s.Box);
      PaintRoomBeams(cv, s);
    });
    EXPECT_EQ(r.At(200, 290), c.inside) << c.text << c.part;
    EXPECT_EQ(r.Find("[1]") != nullptr, c.numbered) << c.text;
  }
}

TEST(TakeoffPlanDraw, CoreLineOverlayLabels) {
  PlanFixture f;
  f.Room8x4();
  f.e.RoomEditState = 0;
  f.e.CoreLineSetOn = true;
  f.v.LineNames = true;
  f.v.LineHeights = true;
  const auto core = [&](float x1, float y1, float x2, float y2, const std::string& name, int32_t h, int32_t h2) {
    CfCoreLineRec l = test::CoreLine(x1, y1, x2, y2, name);
    l.b[12] = 1;
    l.SetHeightMm(h);
    l.SetI32(76, h2);
    f.e.CfCurCoreLines.push_back(l);
  };
  core(0, 0, 8, 0, "W1", 3000, 0);
  core(8, 0, 8, 4, "W2", 3000, 2500);
  core(0, 2, 8, 2, "non-W3", 3000, 0);
  core(0, 4, 8, 4, "passnameX", 3000, 0);
  core(0, 0, 0, 4, "H=2", 3000, 0);
  const Rendered r = f.Plan();
  EXPECT_EQ(r.At(100, 350), cfplan::Lime);
  EXPECT_EQ(r.At(250, 250), cfplan::White);  // "non-" lines are not drawn
  EXPECT_NE(r.Find("[W1]"), nullptr);
  EXPECT_NE(r.Find("[W2]"), nullptr);
  EXPECT_EQ(r.Count("[3.000]"), 3);  // W1, the "passname" line and H=2
  EXPECT_NE(r.Find("[3.000/2.500]"), nullptr);
  EXPECT_EQ(r.Count("[passname"), 0);
  EXPECT_EQ(r.Count("[X]"), 0);
  EXPECT_EQ(r.Count("[H=2]"), 0);
  EXPECT_EQ(r.Count("[non-"), 0);
  // The check box takes the marker away; the name is then shown.
  StripPassNamePrefix(f.e);
  EXPECT_EQ(f.e.CfCurCoreLines[3].Name(), "X");
  EXPECT_NE(f.Plan().Find("[X]"), nullptr);
}

// While the roof slope is checked every core line is drawn thin, the
// set-aside "non-" lines lime, ridges grey, traced ones yellow, and no
// label; on 交点H the height points show their heights.
TEST(TakeoffPlanDraw, RoofSlopeCheckDrawsTheLinesThinWithTheirHeightPoints) {
  PlanFixture f;
  f.Room8x4();
  f.e.RoomEditState = 0;
  f.e.CoreLineSetOn = true;
  f.v.LineNames = true;
  f.v.LineColours = true;
  f.v.RoofSlopeCheck = true;
  const auto core = [&](float x1, float y1, float x2, float y2, const std::string& name, int32_t trace) {
    CfCoreLineRec l = test::CoreLine(x1, y1, x2, y2, name);
    l.b[12] = 1;
    l.SetTrace(trace);
    f.e.CfCurCoreLines.push_back(l);
  };
  core(0, 0, 8, 0, "W1", 0);
  core(0, 2, 8, 2, "non-W3", 0);
  core(0, 4, 8, 4, "棟線", 0);
  core(0, 0, 0, 4, "W2", 1);
  struct Point {
    float x, height;
    int kind, link;
    QColor disc, pen, box;
    const char* label;
  } points[] = {
      {2, 0, 0, 0, cfplan::Green, cfplan::Black, cfplan::Silver, "[0.000]"},
      {4, 1.5f, 1, 0, cfplan::Yellow, cfplan::Black, cfplan::Cyan, "[1.500]"},
      {6, -0.5f, 0, 1, cfplan::Red, cfplan::White, cfplan::Blue, "[-0.500]"},
  };
  for (const Point& p : points) {
    CfSegRec point = SegOf(p.x, 3, p.height, 0);
    point.SetKind(p.kind);
    point.SetLink(p.link);
    f.e.HeightPoints.push_back(point);
  }
  Rendered r = f.Plan();
  EXPECT_EQ(r.At(100, 250), cfplan::Lime) << "the set-aside line";
  EXPECT_EQ(r.At(100, 150), cfplan::Grey) << "the ridge";
  EXPECT_EQ(r.At(50, 300), cfplan::Yellow) << "the traced line";
  EXPECT_EQ(r.At(100, 351), cfplan::White) << "no thick pass";
  EXPECT_EQ(r.Find("[W1]"), nullptr);
  EXPECT_EQ(r.Find("[0.000]"), nullptr) << "the points wait for 交点H";
  f.e.RidgeChoice = 1;
  r = f.Plan();
  for (const Point& p : points) {
    const QPoint at(50 + static_cast<int>(p.x * 50), 200);
    EXPECT_EQ(r.img.pixelColor(at), p.disc) << p.label;
    const CfDrawnText* t = r.Find(p.label);
    ASSERT_NE(t, nullptr) << p.label;
    EXPECT_EQ(t->At, at + QPoint(4, 4));
    EXPECT_EQ(t->Pen, p.pen) << p.label;
    EXPECT_EQ(t->Box, p.box) << p.label;
  }
}

TEST(TakeoffPlanDraw, WallElevationCaptionAndOpenings) {
  struct Case {
    const char* name;
    const char* caption;
  } names[] = {{"＊W1", "#3[W1:2.400]"}, {"*W1", "#3[W1:2.400]"}, {"W＊1", "#3[W＊1:2.400]"}};
  for (const Case& c : names) {
    PlanFixture f;
    f.Room8x4();
    f.Lines()[2].SetStr(73, 20, c.name);
    f.Lines()[2].SetF32(104, 2.4f);
    f.e.LineListTag = 3;
    f.v.Elevation = true;
    f.Paint(PaintRoomElevation, {500, 300});
    EXPECT_EQ(f.v.ElevationCaption, c.caption);
  }
  // Unticked or no wall chosen: nothing.
  for (const auto& [ticked, tag] : std::vector<std::pair<bool, int>>{{false, 1}, {true, 0}}) {
    PlanFixture f;
    f.Room8x4();
    f.e.LineListTag = tag;
    f.v.Elevation = ticked;
    const Rendered r = f.Paint(PaintRoomElevation, {500, 300});
    EXPECT_EQ(r.img.pixelColor(250, 150), cfplan::White);
    EXPECT_TRUE(f.v.ElevationCaption.empty());
  }
  // Openings: at or below 0.5 m² silver, above white; the wall 8 m long,
  // 2.4 m high, 0.05 px/mm from (50, 210).
  struct Op {
    const char* text;
    QColor fill;
  } ops[] = {{"2000\\0_3000\\0:W1[0.6*0.8]", cfplan::Silver}, {"2000\\0_3000\\0:W1[0.8*0.8]", cfplan::White},
             {"2000\\0_3000\\0:W1[0.7*0.7]", cfplan::Silver}, {"2000\\0_3000\\0:W1[0.8*0.7]", cfplan::White}};
  for (const Op& o : ops) {
    PlanFixture f;
    f.Room8x4();
    f.Lines()[0].SetF32(104, 2.4f);
    f.e.Room.room.SetF32(132, 2.4f);
    f.e.LineListTag = 1;
    f.v.Elevation = true;
    AddOpening(f.e, o.text, 0, 0, 1, 0.5f, 1.6f, 1.3f);
    const Rendered r = f.Paint(PaintRoomElevation, {500, 300});
    EXPECT_EQ(r.At(50 + 65, 210 - 45), o.fill) << o.text;
    EXPECT_NE(r.At(50 + 20, 210 - 45), o.fill) << o.text;  // the wall beside it
    EXPECT_NE(r.Find("W1[" + std::string(o.text).substr(std::string(o.text).find('[') + 1)), nullptr) << o.text;
  }
}


TEST(TakeoffPlanDraw, SameAxisWallIsDrawnAsItsSectionPieces) {
  // Wall 1 (8 m) of a same-axis room: its top at 2.7 m over the right half
  // and 2.4 m over the left, closed down, along the foot and up.
  PlanFixture f;
  f.Room8x4();
  f.e.Room.room.SetI32(20, 2);
  f.e.Room.room.SetF32(132, 2.4f);
  CfLineRec& wall = f.Lines()[0];
  wall.SetF32(104, 2.7f);
  wall.SetStr(164, 16, "kept");
  wall.SetStr(73, 20, "壁A");
  auto top = [&](int32_t code, float x1, float y1, float x2, float y2, float lower, float upper) {
    CfTopLineRec t;
    t.SetI32(8, code);
    t.SetF32(20, x1), t.SetF32(24, y1), t.SetF32(28, x2), t.SetF32(32, y2), t.SetF32(36, lower), t.SetF32(40, upper);
    f.e.Room.tops.push_back(t);
  };
  top(2, 8, 2.7f, 4, 2.7f, 0, 0);
  top(0, 4, 0, 4, 0, 2.7f, 2.4f);
  top(2, 4, 0, 0, 0, 0, 0);
  top(0, 0, 0, 0, 0, 2.4f, 0);
  top(0, 0, 0, 8, 0, 0, 0);
  top(0, 8, 0, 8, 0, 0, 2.7f);
  wall.SetI32(140, 0);
  wall.SetI32(144, 6);
  f.e.LineListTag = 1;
  f.v.Elevation = true;
  const Rendered r = f.Paint(PaintRoomElevation, {500, 300});
  const CfDrawnText* max = r.Find("Max.H=(2.700) Min.H=(2.400)");
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(max->At.x(), 250 - 10 * 3);  // "壁A" is 3 bytes wide
  EXPECT_NE(r.Find("S.L.(0.000)"), nullptr);
  // 8 m × 2.7 m in 500 × 300: 0.05 px/mm from (50, 217). Under the high
  // top the face is filled, above the low top it is not.
  const QColor face = r.At(50 + 300, 217 - 128);
  EXPECT_NE(face, cfplan::White);
  EXPECT_EQ(r.At(50 + 100, 217 - 128), cfplan::White);
  EXPECT_EQ(r.At(50 + 100, 217 - 60), face);
  // Painting leaves the room as it was.
  EXPECT_EQ(f.Lines()[0].Str(164, 16), "kept");
}

TEST(TakeoffPlanDraw, InPartPiecesStandOnTheirWallInTheirCodesColour) {
  PlanFixture f;
  f.Room8x4();
  f.Lines()[0].SetF32(104, 2.4f);
  f.e.Room.room.SetF32(132, 2.4f);
  CfLineRec piece = test::RoomLines({{2, 0}, {3, 0}})[0];
  piece.SetI32(16, 1006);  // code 6: green
  piece.SetF32(56, 0);     // on wall 1
  f.e.Room.lines[CfRoomRecords::kInPartLines] = {piece};
  f.e.LineListTag = 1;
  f.v.Elevation = true;
  for (const auto& [fromStart, d] : std::vector<std::pair<int, int>>{{1, 125}, {0, 275}}) {
    f.v.ElevationFromStart = fromStart;
    const Rendered r = f.Paint(PaintRoomElevation, {500, 300});
    EXPECT_EQ(r.At(50 + d, 210 - 50), cfplan::Green) << fromStart;
  }
}

TEST(TakeoffPlanDraw, CrossingLineOfAGroup) {
  CfEditor e;
  auto part = [&](float x1, float y1, float x2, float y2, int32_t code) {
    CfLineRec l = test::RoomLines({{x1, y1}, {x2, y2}})[0];
    l.SetI32(16, code);
    e.Room.lines[CfRoomRecords::kInPartLines].push_back(l);
  };
  part(0, 0, 2, 0, 1001);   // 0
  part(1, -1, 1, 1, 2001);  // 1: crosses 0's perpendicular? no: parallel to it, another group
  part(0, 1, 2, 1, 2002);   // 2: another group
  part(0, 3, 2, 3, 1005);   // 3: same group, crossed
  part(5, 5, 6, 5, 3001);   // 4: alone
  const struct {
    int32_t from, to;
  } cases[] = {{0, 3}, {3, 0}, {4, 4}, {9, 9}};
  for (const auto& k : cases) {
    EXPECT_EQ(FindCrossingLineOfGroup(e.Room.lines[CfRoomRecords::kInPartLines], k.from), k.to) << k.from;
  }
}

// The overlay of an 8 × 4 m room's fit (plan (x, y) at pixel (50 + 50x,
// 350 − 50y)) with no room open.
void OverlayOn8x4(PlanFixture& f) {
  f.Room8x4();
  f.e.RoomEditState = 0;
  f.e.CoreLineSetOn = true;
}

// A finished wall core line, drawn lime and 1 pixel wide by the thin pass.
CfCoreLineRec WallCore(float x1, float y1, float x2, float y2) {
  CfCoreLineRec l = test::CoreLine(x1, y1, x2, y2, "RC壁/150/");
  l.b[12] = 1;
  return l;
}

// While a wall check or the XY move shows its marks, the core lines are
// drawn thin only, without labels; 基準壁面 draws them all lime. The XY
// move shows every end of its walls, picked ones red.
TEST(TakeoffPlanDraw, WallChecksShowTheCoreLinesThinAndUnlabelled) {
  enum Box { None, Reference, StubWall, ShortWall, MoveXY };
  struct Case {
    Box box;
    QColor onLine, besideLine;
    bool labelled;
  } cases[] = {
      {None, cfplan::Blue, cfplan::Blue, true},
      {Reference, cfplan::Lime, cfplan::White, false},
      {StubWall, cfplan::Blue, cfplan::White, false},
      {ShortWall, cfplan::Blue, cfplan::White, false},
      {MoveXY, cfplan::Blue, cfplan::White, false},
  };
  for (const Case& c : cases) {
    PlanFixture f;
    OverlayOn8x4(f);
    f.v.LineColours = true;
    f.v.LineNames = true;
    f.d.CfWallColors.push_back(NamedEntry(0, "W1\\clBlue"));
    CfCoreLineRec w = WallCore(0, 1, 8, 1);
    w.SetName("W1");
    f.e.CfCurCoreLines.push_back(w);
    for (const auto& [x, link] : {std::pair{2.0f, 0}, std::pair{6.0f, 1}}) {
      CfSegRec point;
      point.Set(x, 2, 0, 0);
      point.SetI32(4, link);
      f.e.CfGroupPoints.push_back(point);
    }
    f.v.ReferenceFace = c.box == Reference;
    f.v.StubWallCheck = c.box == StubWall;
    f.e.ShortWallsTicked = c.box == ShortWall;
    f.v.MoveWallsXY = c.box == MoveXY;
    const Rendered r = f.Plan();
    EXPECT_EQ(r.At(100, 300), c.onLine) << c.box;
    EXPECT_EQ(r.At(100, 299), c.besideLine) << c.box;  // inside the 3-pixel thick line only
    EXPECT_EQ(r.Find("[W1]") != nullptr, c.labelled) << c.box;
    // The ends of the XY move: discs of radius 3 at (2, 2) and (6, 2).
    EXPECT_EQ(r.At(150, 252), c.box == MoveXY ? cfplan::Lime : cfplan::White) << c.box;
    EXPECT_EQ(r.At(350, 252), c.box == MoveXY ? cfplan::Red : cfplan::White) << c.box;
    EXPECT_EQ(r.At(350, 255), cfplan::White) << c.box;
  }
}

// The seeds of the drop-wall passes: " A ", " B " … in white bold on red,
// in 12-point letters, 6 pixels up and left of the seed.
TEST(TakeoffPlanDraw, DropWallSeedsInLargeLetters) {
  PlanFixture f;
  OverlayOn8x4(f);
  for (const float x : {4.0f, 6.0f}) {
    f.e.DropWallSeeds.emplace_back();
    f.e.DropWallSeeds.back().SetF32(0, x);
    f.e.DropWallSeeds.back().SetF32(4, 2);
  }
  const Rendered r = f.Plan();
  const CfDrawnText* a = r.Find(" A ");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->At, QPoint(244, 244));
  EXPECT_EQ(a->Box, cfplan::Red);
  EXPECT_TRUE(a->Bold);
  ASSERT_NE(r.Find(" B "), nullptr);
  EXPECT_EQ(r.Find(" B ")->At, QPoint(344, 244));
  // The box is a 12-point line high (in the leading space, all red).
  QFont large;
  large.setPointSize(12);
  large.setBold(true);
  int h = 0;
  while (r.At(245, 244 + h) == cfplan::Red) ++h;
  EXPECT_EQ(h, QFontMetrics(large, &r.img).height());
}

TEST(TakeoffPlanDraw, OpeningsOnCoreLinesInTheirPositionColours) {
  // Each opening from x = 1 to 3 on its own core line (y = 0.3, 0.8 …,
  // pixel rows 335, 310 …); probed 40 pixels
  // left of its middle (clear of its labels), on the line and 2 pixels
  // under it (inside a 6-pixel line only).
  struct Case {
    const char* name;
    int32_t position;
    float centred;
    int32_t link, mark;
    QColor on, below;
    const char* label;
    QColor labelBox;
  } cases[] = {
      {"AW-1[1.650x1.100]", 0, 0, 0, 0, cfplan::Blue, cfplan::White, "AW-1", cfplan::Blue},
      {"SD-2[0.800x2.000]", 1, 0, 0, 0, cfplan::Cyan, cfplan::White, "SD-2", cfplan::Cyan},
      {"W3[1.000x1.000]", 2, 0, 0, 0, QColor(128, 128, 255), cfplan::White, "W3", QColor(128, 128, 255)},
      // Centred between two wall faces: 6 pixels.
      {"AW-4[1.000x1.000]", 0, 1, 0, 0, cfplan::Blue, cfplan::Blue, "AW-4", cfplan::Blue},
      // A dummy: a thin white line over its core line.
      {"OPB1[2.000]", 0, 0, 0, 0, cfplan::White, cfplan::White, "OPB1", QColor(255, 230, 255)},
      // Marked under the pointer for deletion.
      {"AW-5[1.000x1.000]", 1, 0, 1, 0, cfplan::Red, cfplan::White, "AW-5", cfplan::Red},
      // Dropped: not drawn, its core line shows.
      {"AW-6[1.000x1.000]", 0, 0, -1, 0, cfplan::Lime, cfplan::White, nullptr, {}},
      {"AW-7[1.000x1.000]", 0, 0, 0, -1, cfplan::Blue, cfplan::White, "AW-7", cfplan::Red},
  };
  PlanFixture f;
  OverlayOn8x4(f);
  f.v.OpeningDetail = true;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const float y = 0.3f + 0.5f * static_cast<float>(i);
    f.e.CfCurCoreLines.push_back(WallCore(0, y, 8, y));
    CfOpeningIndexRec o;
    o.SetI32(0, c.mark);
    o.SetF32(8, c.centred);
    o.SetI32(268, c.position);
    o.SetStr(280, 127, c.name);
    f.e.CfCurOpeningIndex.push_back(o);
    CfSegRec g = SegOf(1, y, 3, y);
    g.SetLink(c.link);
    f.e.CfCurOpeningSegs.push_back(g);
  }
  const Rendered r = f.Plan();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const int py = 335 - 25 * static_cast<int>(i);
    EXPECT_EQ(r.At(110, py), c.on) << c.name;
    EXPECT_EQ(r.At(110, py + 2), c.below) << c.name;
    if (!c.label) {
      EXPECT_EQ(r.Find(std::string(c.name).substr(0, 4)), nullptr) << c.name;
      continue;
    }
    const CfDrawnText* t = r.Find(c.label);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->Box, c.labelBox) << c.name;
    EXPECT_EQ(t->At.y(), py - 12) << c.name;
  }
  EXPECT_NE(r.Find("1.650x1.100]"), nullptr);

  // Hidden by 開口非表示, on the parapet kind of 外部, and for the column
  // and beam tools.
  const std::function<void(PlanFixture&)> hidden[] = {
      [](PlanFixture& g) { g.v.HideOpenings = true; },
      [](PlanFixture& g) {
        g.e.Page1 = 1;
        g.e.ExteriorPlace = 2;
      },
      [](PlanFixture& g) { g.v.ElementChoice = 1; },
  };
  for (size_t k = 0; k < std::size(hidden); ++k) {
    PlanFixture g;
    g.e = f.e;
    g.v.OpeningDetail = true;
    hidden[k](g);
    const Rendered h = g.Plan();
    EXPECT_NE(h.At(110, 335), cfplan::Blue) << k;
    EXPECT_EQ(h.Find("AW-1"), nullptr) << k;
  }
}

TEST(TakeoffPlanDraw, PreviewOfTheNextOpeningIsYellow) {
  struct Case {
    int wallTool;
    const char* chosen;
    bool found;
    int32_t centred;
    QColor on, below;
  } cases[] = {
      {2, "AW-1", true, 0, cfplan::Yellow, cfplan::White},
      {2, "AW-1", true, 1, cfplan::Yellow, cfplan::Yellow},
      {2, "AW-1", false, 0, cfplan::White, cfplan::White},  // the pointer found no wall
      {2, "", true, 0, cfplan::White, cfplan::White},       // no opening chosen
      {0, "AW-1", true, 0, cfplan::White, cfplan::White},   // another wall tool
  };
  for (const Case& c : cases) {
    PlanFixture f;
    OverlayOn8x4(f);
    f.v.WallTool = c.wallTool;
    f.e.ChosenOpeningName = c.chosen;
    f.e.OpeningPreviewFound = c.found;
    f.e.OpeningCentred = c.centred;
    f.e.OpeningEnds = {3, 3.5f, 5, 3.5f};
    const Rendered r = f.Plan();
    EXPECT_EQ(r.At(250, 175), c.on) << c.wallTool << c.chosen << c.found << c.centred;
    EXPECT_EQ(r.At(250, 177), c.below) << c.wallTool << c.chosen << c.found << c.centred;
  }
}

TEST(TakeoffPlanDraw, FittingsChosenOnTheFittingsTab) {
  PlanFixture f;
  f.Room8x4();
  f.v.OpeningDetail = true;
  for (const auto& [name, y] : std::vector<std::pair<const char*, float>>{{"*AW-1[1.650x1.100]", 1}, {"SD-2[0.8x2.0]", 3}}) {
    CfOpeningIndexRec o;
    o.SetStr(280, 127, name);
    f.e.SelFittingIndex.push_back(o);
    f.e.SelFittingSegs.push_back(SegOf(1, y, 3, y));
  }
  for (const int page : {4, 0}) {
    f.e.Page1 = page;
    const Rendered r = f.Plan();
    EXPECT_EQ(r.At(110, 300), page == 4 ? cfplan::Red : cfplan::White) << page;
    EXPECT_EQ(r.At(110, 200), cfplan::White) << page;  // not chosen
    const CfDrawnText* t = r.Find("AW-1");
    EXPECT_EQ(t != nullptr, page == 4);
    if (t) {
      EXPECT_EQ(t->Pen, cfplan::Red);
    }
  }
}

TEST(TakeoffPlanDraw, NamesOfTheCalculatedRoomsWithTheOneUnderThePointer) {
  // Two calculated rooms of 内部 on U1 and one of 外部, their seeds at
  // (2, 2), (6, 2) and (4, 3) in the underlay frame of (50, 350).
  const auto project = [](PlanFixture& f) {
    f.e.UnderlayShown = true;
    f.e.UnderlayName = "U1";
    f.e.RoomEditState = 0;
    f.e.CoreLineSetOn = false;
    f.v.UnderlayScale = 0.05f;
    f.v.UnderlayOriginX = 50;
    f.v.UnderlayOriginY = 350;
    f.v.Done = true;
    for (const auto& [name, tab, x, y] : std::vector<std::tuple<const char*, int32_t, float, float>>{
             {"会議室", 0, 2, 2}, {"倉庫", 0, 6, 2}, {"バルコニー", 1, 4, 3}}) {
      CfRoomRec r;
      r.SetI32(4, 1);
      r.SetI32(20, tab);
      r.SetStr(28, 100, name);
      r.SetStr(448, 63, "U1");
      r.SetF32(588, x);
      r.SetF32(592, y);
      f.d.CfRooms.push_back(r);
    }
  };
  struct Case {
    int page, hover;
    std::vector<std::string> shown;
  } cases[] = {
      {0, 1, {"■会議室", "■倉庫"}},
      {1, -1, {"■バルコニー"}},
      {2, -1, {}},  // 軸関連 names none
  };
  for (const Case& c : cases) {
    PlanFixture f;
    project(f);
    f.e.Page1 = c.page;
    f.e.HoverRoomIndex = c.hover;
    const Rendered r = f.Plan();
    EXPECT_EQ(r.Count("■"), static_cast<int>(c.shown.size())) << c.page;
    for (const std::string& name : c.shown) {
      const CfDrawnText* t = r.Find(name);
      ASSERT_NE(t, nullptr) << name;
      EXPECT_TRUE(t->Bold);
      const bool hover = name == "■倉庫";
      EXPECT_EQ(t->Pen, hover ? cfplan::Red : cfplan::White) << name;
      EXPECT_EQ(t->Box, hover ? cfplan::White : QColor(0x31, 0x92, 0xF2)) << name;
    }
  }
  PlanFixture f;
  project(f);
  EXPECT_EQ(f.Plan().Find("■会議室")->At, QPoint(150, 250 - 5));
  // Without 済所 no name is written.
  f.v.Done = false;
  EXPECT_EQ(f.Plan().Count("■"), 0);
}

TEST(TakeoffPlanDraw, InsulationTabStripAndWallFaces) {
  // The room 8 × 4 with its fold-back outline 1 m inside.
  struct Case {
    int part;
    bool faces;
    QColor strip, inside, edge, besideEdge;
  } cases[] = {
      {0, true, QColor(252, 128, 128), cfplan::White, cfplan::Red, QColor(252, 128, 128)},
      {0, false, cfplan::White, cfplan::White, cfplan::Red, cfplan::White},
      {3, true, QColor(252, 128, 128), cfplan::White, cfplan::Red, QColor(252, 128, 128)},
      // 壁: lime over a wider red, the fold-back lines dotted.
      {2, true, cfplan::White, cfplan::White, cfplan::Lime, cfplan::Red},
  };
  // With the core-line set on or off alike; off, the room's own lines
  // (lime, 1 pixel) are drawn over the tab's.
  for (const bool core : {true, false})
  for (const Case& c : cases) {
    PlanFixture f;
    OverlayOn8x4(f);
    f.e.CoreLineSetOn = core;
    f.e.Page1 = 5;
    f.e.Page2 = c.part;
    const auto inner = test::RoomLines({{1, 1}, {7, 1}, {7, 3}, {1, 3}});
    for (const int kind : {CfRoomRecords::kHMFloor, CfRoomRecords::kHMCeiling, CfRoomRecords::kHMWall}) f.Lines(kind) = inner;
    if (c.faces) {
      f.e.InsulationFloorFaces.push_back(NamedEntry(0, "U1\\4\\0.1"));
      f.e.InsulationCeilingFaces.push_back(NamedEntry(0, "U1\\4\\0.1"));
    }
    const Rendered r = f.Plan();
    EXPECT_EQ(r.At(75, 325), c.strip) << c.part << c.faces << core;
    EXPECT_EQ(r.At(250, 250), c.inside) << c.part << c.faces << core;
    EXPECT_EQ(r.At(250, 350), core ? c.edge : cfplan::Lime) << c.part << c.faces << core;
    EXPECT_EQ(r.At(250, 348), c.besideEdge) << c.part << c.faces << core;
    if (c.part != 2) {
      EXPECT_EQ(r.At(250, 300), cfplan::Red) << c.part;  // the fold-back line
    }
  }
}

// The reference line of an underlay still without a scale: red, a disc of
// radius 4 at its anchor, and at its end too while its real length is
// awaited.
TEST(TakeoffPlanDraw, ReferenceLineOfTheScaleWithItsEnds) {
  for (const int awaited : {0, 1}) {
    PlanFixture f;
    f.e.UnderlayShown = true;
    f.e.LineAnchorX = 100;
    f.e.LineAnchorY = 200;
    f.e.LineRubberEndX = 300;
    f.e.LineRubberEndY = 200;
    f.e.LengthBoxTag = awaited;
    const Rendered r = f.Paint(PaintReferenceLine);
    EXPECT_EQ(r.At(200, 200), cfplan::Red) << awaited;
    EXPECT_EQ(r.At(100, 204), cfplan::Red) << awaited;
    EXPECT_EQ(r.At(100, 206), cfplan::White) << awaited;
    EXPECT_EQ(r.At(300, 204), awaited ? cfplan::Red : cfplan::White) << awaited;
  }
}

TEST(TakeoffPlanDraw, WallAlignmentPreviewWithTheReferenceFace) {
  struct Case {
    bool pending, reference;
    QColor picked, referenceFace, otherFace;
  } cases[] = {
      {true, false, cfplan::Red, cfplan::White, cfplan::White},
      {true, true, cfplan::White, cfplan::Red, cfplan::Blue},
      {false, false, cfplan::White, cfplan::White, cfplan::White},
  };
  for (const Case& c : cases) {
    PlanFixture f;
    OverlayOn8x4(f);
    CfCoreLineRec picked = WallCore(0, 2, 8, 2);
    picked.SetI32(4, 1);
    f.e.CfCurCoreLines.push_back(picked);
    WallAlignState align;
    if (c.pending) align.Outlines.resize(1);
    CfSegRec face = SegOf(0, 2.2f, 8, 2.2f), far = SegOf(0, 1.8f, 8, 1.8f);
    face.SetLink(1);
    far.SetLink(-1);
    align.Segs = {face, far};
    f.v.WallAlign = &align;
    f.v.ReferenceFace = c.reference;
    const Rendered r = f.Plan();
    // One pixel off the core line: only the 3-pixel preview reaches it.
    EXPECT_EQ(r.At(250, 251), c.picked) << c.pending << c.reference;
    EXPECT_EQ(r.At(250, 240), c.referenceFace) << c.pending << c.reference;
    EXPECT_EQ(r.At(250, 260), c.otherFace) << c.pending << c.reference;
  }
}

TEST(TakeoffPlanDraw, GridLineInputShowsTheLineUnderThePointerAndTheSpacing) {
  // Pixels of the plan box: the line from (100, 400) to (300, 100), the
  // spacing from the nearest grid line's foot (20, 450) to the press point
  // (60, 450).
  struct Case {
    int angle;
    bool gridLines, lastOpen, snapped;
    QColor middle, anchor, end, spacing;
  } cases[] = {
      // X, Y: the line alone.
      {0, false, false, false, cfplan::Red, cfplan::White, cfplan::White, cfplan::White},
      {0, true, false, false, cfplan::Red, cfplan::White, cfplan::White, cfplan::Blue},
      // The angle mode A: the open line with its discs, the end's only when snapped.
      {2, true, true, false, cfplan::Red, cfplan::Red, cfplan::White, cfplan::Blue},
      {2, true, true, true, cfplan::Red, cfplan::Red, cfplan::Red, cfplan::Blue},
      // No line open: the anchor's disc while snapped, else nothing.
      {2, true, false, true, cfplan::White, cfplan::Red, cfplan::White, cfplan::Blue},
      {2, true, false, false, cfplan::White, cfplan::White, cfplan::White, cfplan::Blue},
  };
  for (const Case& c : cases) {
    PlanFixture f;
    f.e.RoomEditState = 0;
    f.e.UnderlayShown = true;
    f.e.ShowAxisLines = true;
    f.e.LineAngle = c.angle;
    f.e.LineAnchorX = 100, f.e.LineAnchorY = 400;
    f.e.LineRubberEndX = 300, f.e.LineRubberEndY = 100;
    f.e.FootMarkX = 20, f.e.FootMarkY = 450;
    f.e.PressPointX = 60, f.e.PressPointY = 450;
    f.e.LineInput = "1.500";
    if (c.snapped) f.e.GridSnapName = "X1xY1";
    if (c.gridLines) {
      // Far outside the box: only its state counts here.
      CfCoreLineRec g = test::CoreLine(-100, -100, -90, -100);
      g.b[12] = c.lastOpen ? 0 : 1;
      f.e.CfCurGridLines.push_back(g);
    }
    const Rendered r = f.Plan();
    const std::string what = std::to_string(c.angle) + (c.gridLines ? " grid" : "") + (c.lastOpen ? " open" : "") +
                             (c.snapped ? " snapped" : "");
    EXPECT_EQ(r.At(200, 250), c.middle) << what;
    EXPECT_EQ(r.At(102, 402), c.anchor) << what;  // inside a disc of 3, off the line
    EXPECT_EQ(r.At(298, 98), c.end) << what;
    EXPECT_EQ(r.At(40, 450), c.spacing) << what;
    const CfDrawnText* t = r.Find("1.500");
    EXPECT_EQ(t != nullptr, c.gridLines) << what;
    if (t) {
      EXPECT_EQ(t->At, QPoint(64, 438));
      EXPECT_EQ(t->Pen, cfplan::Blue);
      EXPECT_TRUE(t->Bold);
    }
  }
  // Without 通り芯 none of it.
  PlanFixture f;
  f.e.UnderlayShown = true;
  f.e.LineAnchorX = 100, f.e.LineAnchorY = 400;
  f.e.LineRubberEndX = 300, f.e.LineRubberEndY = 100;
  EXPECT_EQ(f.Plan().At(200, 250), cfplan::White);
}

}  // namespace
}  // namespace vorb
