// The TypeB and TypeC take-off sheets and the room basis sketch: the rows
// TypeC builds from a room's formula lines (deductions, items, a part
// without deductions), TypeB's fit and quantity table, the printed texts,
// and the placement and colours of the sketch's labels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "common/PlaneGeometry.h"
#include "finishing/FiniBasisSketch.h"
#include "finishing/FiniResultRows.h"
#include "finishing/FiniTakeoffSheets.h"
#include "finishing/FiniTypeBSheet.h"
#include "finishing/FiniTypeCSheet.h"
#include "finishing/FiniWork.h"
#include "plan/draw/FiniSheetPaint.h"
#include "plan/model/PlanRoomsData.h"
#include "shell/Global.h"
#include "support/PdfText.h"

namespace vorb::test {
namespace {

// A rectangular room (x0, y0)–(x1, y1) as the floor's room 0.
void RectRoom(PlanFloor& f, float x0, float y0, float x1, float y1, const std::string& name = "室1") {
  std::vector<CpxRoomLine> lines;
  for (auto [x, y] : std::vector<std::pair<float, float>>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
    CpxRoomLine l;
    l.X1 = x, l.Y1 = y, l.Kind = 5;
    lines.push_back(l);
  }
  CpxRoom r;
  r.Name = name;
  r.Lines = {0, 4};
  WriteRoomList(f, kFiniRoomLines, lines);
  WriteRoomList(f, kFiniRooms, std::vector<CpxRoom>{r});
}

const std::vector<std::string> kFloorLines{
    "1011\\[床]↓\\㎡\\=18.72",       "1011\\+A\\20.00\\20.00\\_",
    "1011\\-Ca\\-1.20x0.40\\-0.48\\_1000\\2000", "1011\\[柱]⊿\\㎡\\=-1.28",
    "2011\\[天井]↓\\㎡\\=18.72"};

TEST(FiniTypeCSheet, RowsOfAPartShowItsResultAmountsAndItems) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int32_t group;
    std::vector<std::string> rows;
  } cases[] = {
      {"a floor with a column deduction: the result is the net value", kFloorLines, 100,
       {"[床]\\18.72\\ + \\20.00\\ - \\1.28\\", "\\\\A\\20.00=20.00\\Ca\\-0.48=-1.20x0.40\\", "9999"}},
      {"a wall item and a deducted opening",
       {"3011\\[外面]↓\\㎡\\=12.02", "301\\+外\\5.00x2.50\\12.50\\_1000\\0\\3", "301\\-Ca\\-1.20x0.40\\-0.48\\_0\\0\\1",
        "3011\\[開口]⊿\\㎡\\=-0.48"},
       300,
       {"[外面]\\12.02\\ + \\12.50\\ - \\0.48\\", "\\\\外\\12.50=5.00x2.50\\Ca\\-0.48=-1.20x0.40\\", "9999"}},
      {"a second heading without a deduction is no amount, nor does it stop the rows",
       {"3021\\[RC外]↓\\㎡\\=10.00", "3022\\[RC内]↓\\㎡\\=8.00", "3031\\[外面梁]↓\\㎡\\=2.00"},
       300,
       {"[RC外]\\10.00\\ + \\10.00\\ - \\0.00\\", "9999", "[RC内]\\8.00\\ + \\8.00\\ - \\0.00\\", "9999",
        "[外面梁]\\2.00\\ + \\2.00\\ - \\0.00\\", "9999"}},
      {"an unreadable deduction is left out",
       {"1011\\[床]↓\\㎡\\=5.00", "1011\\[柱]⊿\\㎡\\=-abc", "1011\\[柱]⊿\\㎡\\=-1.00"},
       100,
       {"[床]\\5.00\\ + \\6.00\\ - \\1.00\\", "9999"}},
      {"a deduction item without an addition starts its own row",
       {"4011\\[RC↓]\\m\\=9.10", "400\\-AW1\\-0.90\\-0.90\\_0\\0\\2"},
       400,
       {"[RC\\9.10\\ + \\9.10\\ - \\0.00\\", "\\\\\\\\AW1\\-0.90=-0.90\\", "9999"}},
      {"a part without heading adds no rows", {"1011\\+A\\1.00\\1.00\\_"}, 100, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeCRows(c.lines, c.group), c.rows) << c.what;
}

TakeoffFloor OneRoomFloor(const PlanFloor& plan) {
  TakeoffFloor f;
  f.Floor = 2;
  f.Rooms = ReadRoomList<CpxRoom>(plan, kFiniRooms);
  f.Plan = &plan;
  f.FormulaLines = {kFloorLines};
  return f;
}

const FiniSheetPage::Text* FindText(const FiniSheetPage& p, const std::string& s) {
  for (const auto& t : p.Texts)
    if (t.Str == s) return &t;
  return nullptr;
}

TEST(FiniTypeCSheet, PageOnePlacesTheFloorRowsAndRulesTheSeparator) {
  G().BukkenHeader.ProjectName.clear();
  G().FloorNameTable[2].clear();
  PlanFloor plan;
  RectRoom(plan, 0, 0, 4, 5);
  const TakeoffFloor f = OneRoomFloor(plan);
  const int32_t W = 3000, H = 2100;
  const FiniSheetPage p = TypeCPage(f, 0, 1, W, H, 0);
  const double rowH = std::nearbyint(H / 68.0);
  const int32_t xd = static_cast<int32_t>(std::nearbyint(W / 3.3333333)), G = (W - xd) / 2;
  auto rowY = [&](int r) { return static_cast<int32_t>(std::nearbyint(rowH * r)); };
  // The header in row 2: 結果 one column on, 加算部 three, 減算部 five.
  const FiniSheetPage::Text* result = FindText(p, "18.72");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Y, rowY(2) + 2);
  EXPECT_EQ(result->X, xd + static_cast<int32_t>(std::nearbyint(1.3 * G / 10)) + 4);
  ASSERT_NE(FindText(p, "20.00"), nullptr);
  ASSERT_NE(FindText(p, "1.28"), nullptr);
  ASSERT_NE(FindText(p, "-0.48=-1.20x0.40"), nullptr);
  EXPECT_EQ(FindText(p, "-0.48=-1.20x0.40")->Y, rowY(3) + 2);
  // "9999" rules the half in row 4 and takes no row: the corner part
  // starts two rows below the three rows of the floor.
  bool rule = false;
  for (const auto& l : p.Lines) rule |= l.Y1 == rowY(4) && l.Y2 == rowY(4) && l.X1 == xd && l.X2 == xd + G;
  EXPECT_TRUE(rule);
  ASSERT_NE(FindText(p, "出隅・入隅部"), nullptr);
  EXPECT_EQ(FindText(p, "出隅・入隅部")->Y, rowY(5) + 2);
  EXPECT_NE(FindText(p, " TypeC-1F #1 - 1 ｜  ｜ 1F ｜ 室1 ｜ ［床・天井・出入隅］基数量根拠図＋式"), nullptr);
  // The room drawn in both views: its outline in green.
  size_t green = 0;
  for (const auto& l : p.Lines) green += l.Colour == 0x0000FF00;
  EXPECT_GE(green, 4u);
}

TEST(FiniTypeBSheet, ARoomIsFittedIntoTheLeftOfThePage) {
  // A4 landscape at 600 dpi.
  const int32_t W = 7016, H = 4961;
  for (int32_t m : {0, 5}) {
    const BasisView v = FitTypeBDrawing({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, W, H, m);
    const int32_t drawW = W - 100 - static_cast<int32_t>(std::nearbyint(W * 0.2));
    const int32_t L = static_cast<int32_t>(std::nearbyint(H / 68.0 * (m + 1))), drawH = H - 100 - L;
    EXPECT_DOUBLE_EQ(v.Scale, std::min(drawW / 13000.0, drawH / 8000.0)) << m;
    // Centred across the drawing width; the widened box's foot on drawH + L.
    EXPECT_NEAR((v.X(-1.5) + v.X(11.5)) / 2.0, drawW / 2.0, 1) << m;
    EXPECT_EQ(v.Y(-1.5), drawH + L) << m;
  }
}

FiniResultRow Row(int32_t room, int32_t code, const std::string& name, float qty, int32_t kind = 1) {
  FiniResultRow r;
  r.SetI32(row::kKind, kind);
  r.SetI32(row::kRoom, room);
  r.SetI32(row::kPart, code);
  r.SetStr(row::kName, 100, name);
  if (name == "↑") r.SetStr(row::kNote, 100, "基数量");
  r.SetF32(row::kQty, qty);
  return r;
}

TEST(FiniTypeBSheet, TheTableTakesEachBlocksBaseQuantity) {
  const std::vector<FiniResultRow> rows{
      Row(0, 101, "【床】", 0),   Row(0, 101, "フローリング", 20), Row(0, 101, "↑", 20),
      Row(0, 301, "【外面】", 0), Row(0, 301, "PB", 12.5f),       Row(0, 301, "↑", 12.5f),
      Row(0, 301, "【内面】", 0), Row(0, 301, "PB", 8),           Row(0, 301, "↑", 8),
      Row(0, 304, "【LGS】", 0),  Row(0, 304, "↑", 3),            Row(0, 304, "【ALC】", 0),
      Row(0, 304, "↑", 4),       Row(0, 402, "↑", 7.2f, 0),       Row(1, 201, "↑", 99)};
  const std::vector<std::pair<int32_t, std::string>> want{
      {6, "20.00"}, {7, "12.50"}, {8, "8.00"}, {9, "3.00"}, {10, "4.00"}};
  EXPECT_EQ(TypeBQuantities(rows, 0), want);
  EXPECT_TRUE(TypeBQuantities(rows, 2).empty()) << "a room without rows";
}

TEST(FiniTypeBSheet, ThePrintedPageReadsItsTitleAndTable) {
  PlanFloor plan;
  RectRoom(plan, 0, 0, 10, 5, "和室_1");
  TakeoffFloor f = OneRoomFloor(plan);
  f.Rows = {Row(0, 301, "【外面】", 0), Row(0, 301, "↑", 12.5f)};
  const FiniSheetPage p = TypeBPage(f, 0, 3508, 2480, 0);
  // The floor of a room named with "_" in the tooltip colour.
  ASSERT_FALSE(p.Fills.empty());
  bool tooltip = false;
  for (const auto& fl : p.Fills) tooltip |= fl.Colour == 0x00E1FFFF && fl.Points.size() == 4;
  EXPECT_TRUE(tooltip);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("typeb.pdf");
  ASSERT_TRUE(WritePdf(pdf, FiniSheetJob("TypeB", [&](int w, int h) {
                         return std::vector<FiniSheetPage>{TypeBPage(f, 0, w, h, 0)};
                       }), 300));
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains("部屋毎寸法図+部位毎数量集計表")) << text.toStdString();
  EXPECT_TRUE(text.contains("②RC外壁"));
  EXPECT_TRUE(text.contains("12.50"));
}

// TypeB's lengths and opening labels stand on a white ground, turned with
// the text: a room not yet calculated shows the dimensions of its prepared
// outline; the table's texts have no ground.
TEST(FiniTypeBSheet, DimensionsStandOnAWhiteGround) {
  PlanFloor plan;
  RectRoom(plan, 0, 0, 10, 5);
  const TakeoffFloor f = OneRoomFloor(plan);
  const FiniSheetPage p = TypeBPage(f, 0, 3508, 2480, 0);
  // The overall dimensions: two lengths across, two turned upright.
  const FiniSheetPage::Text *across = nullptr, *up = nullptr;
  int grounds = 0;
  for (const auto& t : p.Texts) {
    if (!t.WhiteGround) continue;
    ++grounds;
    if (t.Escapement == 0 && !across) across = &t;
    if (std::abs(t.Escapement) == 900 && !up) up = &t;
  }
  EXPECT_GE(grounds, 4);
  ASSERT_NE(across, nullptr);
  ASSERT_NE(up, nullptr);
  EXPECT_FALSE(FindText(p, "②RC外壁")->WhiteGround);
  // On the canvas each ground is filled white just before its text, a
  // turned one turned about the text's top left.
  RecordingCanvas rec(3508, 2480, 300);
  DrawFiniSheetPage(rec, p);
  const auto& items = rec.Items();
  for (const FiniSheetPage::Text* t : {across, up}) {
    auto it = std::find_if(items.begin(), items.end(), [&](const RecordingCanvas::Item& i) {
      return i.kind == RecordingCanvas::Kind::Text && i.text == QString::fromStdString(t->Str) &&
             i.points[0] == QPoint(t->X, t->Y);
    });
    ASSERT_NE(it, items.end()) << t->Str;
    ASSERT_NE(it, items.begin());
    const RecordingCanvas::Item& ground = *(it - 1);
    ASSERT_EQ(ground.kind, RecordingCanvas::Kind::FillPolygon) << t->Str;
    EXPECT_EQ(ground.fillColor, QColor(Qt::white));
    rec.SetFont(PrintFont{"ＭＳ ゴシック", 33 * 72.0 / 300});
    const QSize e = rec.TextExtent(QString::fromStdString(t->Str));
    const int turn = t->Escapement / 900;  // 0 or ±1 quarter turns
    const std::vector<QPoint> want{{t->X, t->Y},
                                   {t->X + (turn == 0 ? e.width() : 0), t->Y - turn * e.width()},
                                   {t->X + (turn == 0 ? e.width() : turn * e.height()),
                                    t->Y + (turn == 0 ? e.height() : -turn * e.width())},
                                   {t->X + turn * e.height(), t->Y + (turn == 0 ? e.height() : 0)}};
    EXPECT_EQ(ground.points, want) << t->Str;
  }
  // Painted over a black fill: white round the glyphs only with the ground.
  for (bool ground : {false, true}) {
    FiniSheetPage page;
    page.Fills.push_back({{{0, 0}, {300, 0}, {300, 300}, {0, 300}}, 0});
    page.Texts.push_back({40, 40, "8888", true, 0, 33, 0, false, ground});
    page.Texts.push_back({40, 250, "8888", true, 0, 33, 900, false, ground});
    QImage img(300, 300, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
      QPainter painter(&img);
      PainterCanvas canvas(painter, img, img.size(), [&](PageOrientation) { return img.size(); });
      DrawFiniSheetPage(canvas, page);
    }
    auto whites = [&](QRect box) {
      int n = 0;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += img.pixel(x, y) == qRgb(255, 255, 255);
      return n;
    };
    // Across: right of and below (40, 40); turned: right of and above (40, 250).
    EXPECT_EQ(whites(QRect(42, 42, 40, 20)) > 200, ground) << ground;
    EXPECT_EQ(whites(QRect(42, 190, 20, 40)) > 200, ground) << ground;
    EXPECT_EQ(whites(QRect(150, 100, 100, 100)), 0) << "nothing beside the texts";
  }
}

// TypeC's own reading of the labels against the sketch's: a repetition
// mark anywhere drops the text through its first "\", only deductions
// are set beside a beam, and the wall page labels the ceiling lines' beams.
TEST(FiniTypeCSheet, TheSheetReadsItsLabelsItsOwnWay) {
  PlanFloor plan;
  RectRoom(plan, 0, 0, 4, 5);
  struct Case {
    const char* line;
    int32_t part;
    bool sheet;
    const char* upper;  // the text in the upper view ("" none)
    const char* lower;
  } cases[] = {
      {"2031\\-Ba\\-0.48\\_1000\\0\\3000\\0", 300, true, "Ba", ""},
      {"2031\\-Ba\\-0.48\\_1000\\0\\3000\\0", 300, false, "", ""},
      {"2031\\+Bb\\0.48\\_1000\\0\\3000\\0", 500, false, "Bb", ""},
      {"2031\\+Bb\\0.48\\_1000\\0\\3000\\0", 300, true, "", ""},
      {"1011\\x@2\\+A\\_1000\\2000", 100, true, "A", ""},
      {"1011\\x@2\\+A\\_1000\\2000", 100, false, "", ""},
      {"1011\\@2\\-Ca\\_1000\\2000", 100, false, "", "Ca"},
  };
  const BasisView upper{0.05, 10, 300}, lower{0.05, 10, 600};
  for (const Case& c : cases) {
    FiniSheetPage a, b;
    DrawBasisViews(plan, 0, {c.line}, c.part, upper, lower, c.sheet ? kSheetStyle : kSketchStyle, a, b);
    auto texts = [](const FiniSheetPage& p) {
      std::string all;
      for (const auto& t : p.Texts) all += t.Str;
      return all;
    };
    EXPECT_EQ(texts(a), c.upper) << c.line << (c.sheet ? " sheet" : " sketch");
    EXPECT_EQ(texts(b), c.lower) << c.line << (c.sheet ? " sheet" : " sketch");
    if (!a.Texts.empty() && c.part == 300) {
      EXPECT_EQ(a.Texts[0].Colour, 0u) << "black";
    }
  }
}

// The beams over a room are filled part by part: one member's run of
// pieces with one piece number is one polygon.
TEST(FiniBasisSketch, BeamsAreFilledPartByPart) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> pieces;  // member, piece number
    size_t fills;
  } cases[] = {
      {"one part", {{7, 0}, {7, 0}, {7, 0}, {7, 0}}, 1},
      {"two parts of one beam", {{7, 0}, {7, 0}, {7, 0}, {7, 1}, {7, 1}, {7, 1}}, 2},
      {"two beams", {{7, 0}, {7, 0}, {7, 0}, {8, 0}, {8, 0}, {8, 0}}, 2},
  };
  for (const Case& c : cases) {
    PlanFloor plan;
    std::vector<RoomPartRec> recs;
    for (const auto& [member, piece] : c.pieces) {
      RoomPartRec r;
      r.Member = member, r.Piece = piece;
      r.X1 = static_cast<float>(recs.size()), r.Y1 = static_cast<float>(recs.size() % 2);
      recs.push_back(r);
    }
    WriteRoomList(plan, kFiniRoomBeams, recs);
    CpxRoom room;
    room.Beams = {0, static_cast<int32_t>(recs.size())};
    FiniSheetPage p;
    FillRoomBeams(plan, room, BasisView{0.05, 10, 300}, p);
    EXPECT_EQ(p.Fills.size(), c.fills) << c.what;
  }
}

TEST(FiniBasisSketch, PointLabelsTakeTheirViewAndColour) {
  struct Case {
    const char* line;
    int32_t part;
    bool onSketch, drawn;
    std::string text;
    uint32_t colour;
  } cases[] = {
      {"1011\\+A\\20.00\\20.00\\_1000\\2000", 100, true, true, "A", 0x00008000},
      {"1011\\-Ca\\-0.48\\_1000\\2000", 100, false, true, "Ca", 0x000000FF},
      {"1011\\-Ba\\-0.48\\_1000\\2000", 200, false, true, "Ba", 0x00FF00FF},
      {"4021\\-Ba\\-0.48\\_1000\\2000", 400, true, false, "", 0},
      {"3031\\-Ca\\-0.48\\_1000\\2000", 300, true, true, "Ca", 0},
      {"1011\\[床]+A\\_1000\\2000", 100, true, false, "", 0},
      {"1011\\+柱A\\_1000\\2000", 100, true, false, "", 0},
  };
  const BasisView sketch{0.05, 10, 300}, overview{0.01, 0, 100};
  for (const Case& c : cases) {
    FiniSheetPage a, b;
    DrawPointLabel(c.line, c.part, sketch, overview, a, b);
    const FiniSheetPage& on = c.onSketch ? a : b;
    if (!c.drawn) {
      EXPECT_TRUE(a.Texts.empty() && b.Texts.empty()) << c.line;
      continue;
    }
    ASSERT_EQ(on.Texts.size(), 1u) << c.line;
    EXPECT_EQ(on.Texts[0].Str, c.text) << c.line;
    EXPECT_EQ(on.Texts[0].Colour, c.colour) << c.line;
    EXPECT_TRUE(on.Texts[0].Bold);
  }
  // "+" and one character at (1000, 2000) mm: pixel (60, 200), the text's
  // left edge 4 pixels a byte to the left and its top 4 above.
  FiniSheetPage a, b;
  DrawPointLabel("1011\\+A\\_1000\\2000", 100, sketch, overview, a, b);
  ASSERT_EQ(a.Texts.size(), 1u);
  EXPECT_EQ(a.Texts[0].X, 56);
  EXPECT_EQ(a.Texts[0].Y, 196);
}

TEST(FiniBasisSketch, ASegmentLabelStandsOffByItsSide) {
  WorkOutline room;
  room.Resize(4);
  const float xs[] = {0, 4, 4, 0}, ys[] = {0, 0, 4, 4};
  for (int k = 0; k < 4; ++k) room.X[static_cast<size_t>(k)] = xs[k], room.Y[static_cast<size_t>(k)] = ys[k];
  // Size 8 at 0.05 pixels per millimetre: a character is 0.16 m.
  struct Case {
    const char* what;
    float x1, y1, x2, y2, px, py;
    int32_t side;
    float wantX, wantY;
  } cases[] = {
      {"horizontal, inside above: 1.5", 1, 0, 3, 0, 2, 0, 0, 2, 0.24f},
      {"horizontal, outside below: 0.5", 1, 0, 3, 0, 2, 0, 1, 2, -0.08f},
      {"vertical, inside to the right: 0.5", 0, 1, 0, 3, 0, 2, 0, 0.08f, 2},
      {"vertical, outside to the left: 1.5", 0, 1, 0, 3, 0, 2, 1, -0.24f, 2},
  };
  for (const Case& c : cases) {
    float x = c.px, y = c.py;
    PlaceSegmentLabel(room, x, y, "A", c.side, 8, 0.05, c.x1, c.y1, c.x2, c.y2);
    EXPECT_NEAR(x, c.wantX, 1e-3) << c.what;
    EXPECT_NEAR(y, c.wantY, 1e-3) << c.what;
    EXPECT_EQ(IntersectMode, 0) << "the mode of the outline test lasts its one call";
  }
}

}  // namespace
}  // namespace vorb::test
