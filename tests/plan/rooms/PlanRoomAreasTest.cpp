// Room areas by ear clipping: triangles, their areas and centroids, and the
// labelled area view as painted.
#include <gtest/gtest.h>

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include "plan/rooms/PlanRoomAreas.h"
#include "plan/draw/RoomAreaPaint.h"
#include "plan/draw/RoomPaint.h"

namespace vorb {
namespace {

using Pts = std::vector<GeoPoint>;

std::vector<RegionSeg> Triangles(const Pts& outline) {
  RegionWork w;
  for (const GeoPoint& p : outline) {
    RegionSeg v;
    v.X1 = p.x;
    v.Y1 = p.y;
    w.PerimeterSegments.push_back(v);
  }
  TriangulateOutlineForAreaView(w);
  RegionWork plan = w;
  TriangulateOutline(plan);
  EXPECT_EQ(plan.WallSegments.size(), w.CrossSegments.size()) << "both triangulations cut alike";
  return w.CrossSegments;
}

// The areas in hundredths, triangle by triangle.
std::vector<int32_t> Hundredths(const std::vector<RegionSeg>& tris) {
  std::vector<int32_t> out;
  for (size_t k = 0; k < tris.size(); k += 3) out.push_back(tris[k].Index);
  return out;
}

TEST(PlanRoomAreas, OutlinesCutIntoTriangles) {
  struct Case {
    const char* name;
    Pts outline;
    std::vector<int32_t> hundredths;
  };
  const Case cases[] = {
      {"a 4 × 3 rectangle: two halves and two empty ones", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {600, 600, 0, 0}},
      // The first ear tried lies across the inner corner and is refused;
      // clipping goes on from the next vertex.
      {"an L whose first ear lies outside",
       {{4, 2}, {2, 2}, {2, 4}, {0, 4}, {0, 0}, {4, 0}},
       {200, 400, 400, 200, 0, 0}},
      // A vertex on a straight side gives a flat triangle where it is clipped.
      {"a collinear vertex", {{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}}, {0, 600, 600, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RegionSeg> tris = Triangles(c.outline);
    ASSERT_EQ(tris.size(), 3 * c.outline.size());
    EXPECT_EQ(Hundredths(tris), c.hundredths);
    for (size_t k = 0; k < tris.size(); k += 3) {
      const RegionSeg& a = tris[k];
      EXPECT_EQ(a.Code, static_cast<int32_t>(k / 3));
      EXPECT_EQ(tris[k + 1].Code, a.Code);
      EXPECT_EQ(a.Flag, 1);
      EXPECT_FLOAT_EQ(tris[k + 1].X2, a.Index / 100.0f);
      EXPECT_FLOAT_EQ(tris[k + 2].X2, 9999.0f);
      // A triangle without area has no centroid; one with area has its
      // centroid inside the room.
      if (a.Index == 0) {
        EXPECT_FLOAT_EQ(a.X2, 9999.0f);
      } else {
        EXPECT_LT(a.X2, 9000.0f);
        EXPECT_FALSE(a.X2 > 2 && a.Y2 > 2 && c.outline.size() == 6) << "centroid in the L's notch";
      }
    }
  }
}

TEST(PlanRoomAreas, EmptyOutlineGivesNothing) {
  EXPECT_TRUE(Triangles({}).empty());
}

// Records the texts a painter draws, with their positions.
class TextEngine : public QPaintEngine {
 public:
  TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& t) override { Texts.push_back({t.text(), p}); }
  Type type() const override { return QPaintEngine::User; }
  std::vector<std::pair<QString, QPointF>> Texts;
};
class TextDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: case PdmHeight: return 800;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 1;
    }
  }
  mutable TextEngine engine;
};

// The area view of a 4 × 3 m room on the room view (面積 ticked).
TEST(PlanRoomAreas, AreaViewLabelsTrianglesAndTotal) {
  PlanModel m;
  ResetPlanModel(m, {}, 3);
  m.CurFloor = 2;
  m.PlanFiniSubMode = 2;
  RoomModeState st;
  st.FrameClosed = 1;
  st.Frame = "6000*6000";
  const Pts corners{{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  for (size_t k = 0; k < 4; ++k) {
    CpxRoomLine l;
    l.X1 = corners[k].x, l.Y1 = corners[k].y;
    l.X2 = corners[(k + 1) % 4].x, l.Y2 = corners[(k + 1) % 4].y;
    m.Cur().RoomEdit.Lines.push_back(l);
  }
  RoomPaintOptions opt;
  opt.Areas = true;

  TextDevice dev;
  {
    QPainter p(&dev);
    PaintRoom(p, m, st, 800, 800, opt);
  }
  // Text mixing scripts arrives in runs, one per font: joined here.
  QString texts = QStringLiteral("|");
  for (const auto& [t, at] : dev.engine.Texts) texts += t + (t.endsWith(QStringLiteral("m2")) ? "|" : "");
  EXPECT_TRUE(texts.contains(QStringLiteral("|#1=6.00m2|"))) << texts.toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("|#2=6.00m2|")));
  EXPECT_TRUE(texts.contains(QStringLiteral("|面積合計=12.00m2|")));
  EXPECT_FLOAT_EQ(st.RoomAreaTotal, 12.0f);

  // On the image: the outline in blue, the labels in green inside the room.
  QImage img(800, 800, QImage::Format_RGB32);
  {
    QPainter p(&img);
    PaintRoom(p, m, st, 800, 800, opt);
  }
  const QPointF left = RoomViewPoint(st, 0, 1.5f);
  EXPECT_EQ(img.pixelColor(left.toPoint()), QColor(0, 0, 255)) << "the outline";
  int green = 0;
  const QPointF lo = RoomViewPoint(st, 0, 0), hi = RoomViewPoint(st, 4, 3);
  for (int y = static_cast<int>(hi.y()); y < lo.y(); ++y)
    for (int x = static_cast<int>(lo.x()); x < hi.x(); ++x)
      if (img.pixelColor(x, y) == QColor(0, 0x80, 0)) ++green;
  EXPECT_GT(green, 20) << "the triangle labels";

  // Without labels nothing is written; in sub-mode 8 the total is left out
  // but still stored.
  st.RoomAreaTotal = 0;
  m.PlanFiniSubMode = 8;
  TextDevice dev8;
  {
    QPainter p(&dev8);
    ShowRoomAreaTriangles(p, m, st);
  }
  for (const auto& [t, at] : dev8.engine.Texts) EXPECT_FALSE(t.contains(QStringLiteral("面積")));
  EXPECT_FLOAT_EQ(st.RoomAreaTotal, 12.0f);
}

}  // namespace
}  // namespace vorb
