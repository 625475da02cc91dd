/*
 * Draws the TypeB sheet of one room. FitTypeBDrawing turns the room's outline into a scale and
 * origin. TypeBPage reads the room's line, opening and wall-face lists from the plan floor,
 * clipped to the room's ranges, and draws them in their key colours, then adds the frame and the
 * right-hand panel whose rows and keys come from kTable. TypeBQuantities finds, among the room's
 * result rows, the base-quantity block each table row names, and TypeBPage writes these into the
 * panel's quantity column.
 */
#include "finishing/FiniTypeBSheet.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "finishing/FiniDimLines.h"
#include "finishing/FiniResultRows.h"
#include "plan/model/PlanRoomsData.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Colours as stored (0x00BBGGRR).
constexpr uint32_t kFloor = 0x00EEF9D7, kBeam = 0x0080FDCB, kAqua = 0x00FFFF00, kRed = 0x000000FF,
                   kSilver = 0x00C0C0C0, kBlack = 0, kBlue = 0x00FF0000,
                   kInfoBack = 0x00E1FFFF;

// How a table row's key is drawn in the reference column: a filled swatch, a thin bar, the
// ceiling's two swatches joined by a dash, or nothing.
enum class Key { None, Swatch, Bar, Ceiling };

// Where a table row takes its quantity: the part code and which of its
// blocks (-1 the first; a title such as "【外面】"; or the n-th block).
struct TableRow {
  int32_t Row;
  const char* Label;
  // Among the room's blocks, a row matches those whose part code equals Code and, when Title is
  // set, whose title equals it.
  int32_t Code;
  const char* Title;
  // Zero-based index among the matching blocks. A row with Nth 2 gets text only if at least three
  // blocks match.
  int32_t Nth;
  Key K;
  uint32_t Colour;
};

// The parts as the calculation writes them: the RC walls as the two 301
// blocks, the secondary walls as the 304 (403) blocks in order, the
// column sides 302, the beam sides 303, the column perimeter 402.
constexpr TableRow kTable[] = {
    {6, "①床", 101, nullptr, 0, Key::Swatch, kFloor},
    {7, "②RC外壁", 301, "【外面】", 0, Key::Bar, kAqua},
    {8, "③RC内壁", 301, "【内面】", 0, Key::Bar, kRed},
    {9, "④２次壁A", 304, nullptr, 0, Key::Bar, kSilver},
    {10, "⑤２次壁B", 304, nullptr, 1, Key::Bar, kSilver},
    {11, "⑥２次壁C", 304, nullptr, 2, Key::Bar, kSilver},
    {12, "⑦柱側面", 302, nullptr, 0, Key::Bar, kBlack},
    {13, "⑧梁側面", 303, nullptr, 0, Key::Swatch, kBeam},
    {14, "⑨梁底面", 0, nullptr, 0, Key::Swatch, kBeam},
    {15, "⑩天井", 201, nullptr, 0, Key::Ceiling, kFloor},
    {18, "①RC外壁", 401, nullptr, 0, Key::Bar, kAqua},
    {19, "②RC内壁", 0, nullptr, 0, Key::Bar, kRed},
    {20, "④２次壁A", 403, nullptr, 0, Key::Bar, kSilver},
    {21, "⑤２次壁B", 403, nullptr, 1, Key::Bar, kSilver},
    {22, "⑥２次壁C", 403, nullptr, 2, Key::Bar, kSilver},
    {23, "⑦柱周囲", 402, nullptr, 0, Key::Bar, kBlack},
    {24, "⑧柱出隅Ｈ", 502, nullptr, 0, Key::Bar, kBlack},
    {25, "⑨柱入隅Ｈ", 503, nullptr, 0, Key::Bar, kBlack},
    {26, "⑩梁出隅Ｌ", 504, nullptr, 0, Key::Bar, kBeam},
    {27, "⑪回縁Ｌ", 202, nullptr, 0, Key::None, 0},
};

// The shape code is the opening's FixPos % 100. A marked opening is filled blue instead of aqua
// and its label text is flagged.
bool MarkedOpening(int32_t type) {
  for (int32_t t : {1, 2, 3, 10, 13, 14, 15})
    if (type == t) return true;
  return false;
}

}  // namespace

BasisView FitTypeBDrawing(const std::vector<std::array<float, 2>>& outline, int32_t W, int32_t H, int32_t m) {
  BasisView v;
  float minX = 9999, minY = 9999, maxX = -9999, maxY = -9999;
  for (const auto& p : outline) {
    minX = std::min(minX, p[0]), maxX = std::max(maxX, p[0]);
    minY = std::min(minY, p[1]), maxY = std::max(maxY, p[1]);
  }
  // An empty outline returns a default BasisView, which TypeBPage treats as scale not above 0,
  // drawing no labels or dots.
  if (outline.empty()) return v;
  // The box is padded by 1.5 on each side, and spans are taken times 1000. An outline 0…10 × 0…5
  // becomes -1.5…11.5 × -1.5…6.5, giving spans 13000 × 8000.
  minX -= 1.5f, minY -= 1.5f, maxX += 1.5f, maxY += 1.5f;
  const double spanX = (static_cast<double>(maxX) - minX) * 1000, spanY = (static_cast<double>(maxY) - minY) * 1000;
  const int32_t drawW = W - 100 - SheetRound(W * 0.2), L = SheetRound(static_cast<double>(H) / kSheetRows * (m + 1));
  const int32_t drawH = H - 100 - L;
  // The smaller ratio keeps both spans inside the box. With drawW 700 and drawH 500:
  // min(700/13000, 500/8000) = 0.0538, so the width governs.
  const double s = std::min(drawW / spanX, drawH / spanY);
  v.Scale = s;
  // -minX·s·1000 moves the padded left edge to 0. Adding half of drawW and taking off half the
  // drawn width centres the drawing across the box.
  v.OriginX = SheetRound(-1000.0 * minX * s) + drawW / 2 - SheetRound(spanX * s / 2);
  // L is the height of the margin rows plus one row, so the drawing's vertical extent is placed
  // between L and L + drawH.
  v.OriginY = SheetRound(minY * s * 1000) + drawH + L;
  return v;
}

std::vector<std::pair<int32_t, std::string>> TypeBQuantities(const std::vector<FiniResultRow>& rows, int32_t room) {
  // The base quantity of every block of the room's rows by part code, with
  // the title the block runs under.
  struct Block {
    int32_t Code;
    std::string Title;
    float Qty;
  };
  std::vector<Block> blocks;
  std::string title;
  bool seen = false;
  for (const FiniResultRow& r : rows) {
    if (r.I32(row::kRoom) != room) {
      // The room's rows lie together, so the scan ends at the first row of another room after
      // them.
      if (seen) break;
      continue;
    }
    seen = true;
    if (r.I32(row::kKind) != 1) continue;
    const std::string name = row::Name(r);
    // A name starting with "【" becomes the title of every block that follows, until the next such
    // name.
    if (name.rfind("【", 0) == 0) title = name;
    // Each base-quantity row ("↑" noted "基数量") closes one block with its part code and the current
    // title.
    if (name == "↑" && row::Note(r) == "基数量") blocks.push_back({r.I32(row::kPart), title, row::Qty(r)});
  }
  std::vector<std::pair<int32_t, std::string>> out;
  for (const TableRow& t : kTable) {
    int32_t n = 0;
    for (const Block& b : blocks) {
      if (b.Code != t.Code || (t.Title && b.Title != t.Title)) continue;
      // n counts only matching blocks, so the Nth-th match is taken. With fewer matches, the table
      // row stays without a quantity.
      if (n++ == t.Nth) {
        out.push_back({t.Row, FormatUp2(b.Qty)});
        break;
      }
    }
  }
  return out;
}

FiniSheetPage TypeBPage(const TakeoffFloor& f, int32_t room, int32_t W, int32_t H, int32_t m) {
  FiniSheetPage p;
  const double rowH = SheetRound(static_cast<double>(H) / (kSheetRows - m));
  const int32_t top = SheetRound(rowH * m), foot = SheetRound((kSheetRows - m - 1) * rowH);
  auto line = [&p](int32_t x1, int32_t y1, int32_t x2, int32_t y2) { p.Lines.push_back({x1, y1, x2, y2}); };
  auto rowY = [&](double r) { return SheetRound(top + r * rowH); };
  // For an unknown room index, the drawing is skipped and the panel shows blank name, level and
  // height.
  const bool known = room >= 0 && static_cast<size_t>(room) < f.Rooms.size();
  const CpxRoom r = known ? f.Rooms[static_cast<size_t>(room)] : CpxRoom{};

  // The drawing.
  if (known && f.Plan) {
    const PlanFloor& pf = *f.Plan;
    // Clamps a stored range to the list's size, with end never below first, so a bad range yields
    // nothing rather than an out-of-range read.
    auto clip = [](RoomRange g, size_t n, int32_t& a, int32_t& b) {
      a = std::clamp(g.First, 0, static_cast<int32_t>(n));
      b = std::clamp(g.End, a, static_cast<int32_t>(n));
    };
    const std::vector<CpxRoomLine> lines = ReadRoomList<CpxRoomLine>(pf, kFiniRoomLines);
    int32_t l0 = 0, l1 = 0;
    clip(r.Lines, lines.size(), l0, l1);
    std::vector<std::array<float, 2>> outline;
    // The outline is the start point of each room line. The polygon is closed by wrapping to point
    // 0, and outline index k matches lines[l0 + k].
    for (int32_t k = l0; k < l1; ++k) outline.push_back({lines[static_cast<size_t>(k)].X1, lines[static_cast<size_t>(k)].Y1});
    const BasisView v = FitTypeBDrawing(outline, W, H, m);
    auto px = [&](float x, float y) { return std::array<int32_t, 2>{v.X(x), v.Y(y)}; };
    auto seg = [&](float x1, float y1, float x2, float y2, uint32_t colour, int32_t width) {
      p.Lines.push_back({v.X(x1), v.Y(y1), v.X(x2), v.Y(y2), colour, width});
    };
    const int32_t nl = static_cast<int32_t>(outline.size());
    // Outline: blue, red along walls.
    for (int32_t k = 0; k < nl; ++k) {
      const auto& a = outline[static_cast<size_t>(k)];
      const auto& b = outline[static_cast<size_t>((k + 1) % nl)];
      seg(a[0], a[1], b[0], b[1], lines[static_cast<size_t>(l0 + k)].Kind == 5 ? kRed : kBlue, 2);
    }
    // Openings with their name and size.
    const std::vector<CpxRoomOpening> openings = ReadRoomList<CpxRoomOpening>(pf, kFiniRoomOpenings);
    int32_t o0 = 0, o1 = 0;
    clip(r.Openings, openings.size(), o0, o1);
    // t is 33 pixels turned into plan units, matching the text size of 33 used below. A scale of 0
    // makes t 0, which skips the labels and the dimension dots and texts.
    const double t = v.Scale > 0 ? 33 * 0.001 / v.Scale : 0;
    for (int32_t k = o0; k < o1; ++k) {
      const CpxRoomOpening& o = openings[static_cast<size_t>(k)];
      // An opening whose index falls outside FixAll is not drawn at all.
      if (o.Opening < 0 || static_cast<size_t>(o.Opening) >= pf.FixAll.size()) continue;
      const FixAllRec& fix = pf.FixAll[static_cast<size_t>(o.Opening)];
      const bool marked = MarkedOpening(fix.FixPos % 100);
      FiniSheetPage::Fill fill;
      fill.Colour = marked ? kBlue : kAqua;
      for (int i = 0; i < 4; ++i) fill.Points.push_back(px(o.X[static_cast<size_t>(i)], o.Y[static_cast<size_t>(i)]));
      p.Fills.push_back(fill);
      for (size_t i = 0; i < 4; ++i) seg(o.X[i], o.Y[i], o.X[(i + 1) % 4], o.Y[(i + 1) % 4], kBlue, 1);
      std::string size;
      if (f.Fittings)
        for (const CpxFitting& ft : *f.Fittings)
          if (ft.Name == fix.FixName) {
            // The first fitting with the opening's name gives its size, shown as full width × full
            // height from the half sizes.
            size = FormatUp2(std::fabs(2 * ft.HalfWidth)) + "x" + FormatUp2(std::fabs(2 * ft.HalfHeight));
            break;
          }
      // The labels sit off the edge from corner 2 to corner 3, rotated to that edge's slope. The
      // name goes at 1.5 t from the edge's midpoint and the size at 2.5 t.
      const float ax = o.X[2], ay = o.Y[2], bx = o.X[3], by = o.Y[3];
      const float mx = (ax + bx) / 2, my = (ay + by) / 2;
      const float turn = SegSlopeTurns(ax, ay, bx, by);
      const std::string texts[] = {fix.FixName, size};
      for (int i = 0; i < 2 && t > 0; ++i) {
        if (texts[i].empty()) continue;
        // These helpers hand back results through the globals CircleHits and CpxWorkLine. Each
        // global is read right after the call before it, so the call order here must be kept.
        MakePerpendicularLine(ax, ay, bx, by, mx, my);
        IntersectCircleWorkLine(mx, my, static_cast<float>((i + 1.5) * t));
        const CircleHitPair h = CircleHits;
        auto d0 = [&](float x, float y) { return std::hypot(x - o.X[0], y - o.Y[0]); };
        float cx = h.x1, cy = h.y1;
        // Of the two points at that distance on the perpendicular, the one farther from corner 0
        // is kept.
        if (d0(h.x2, h.y2) > d0(h.x1, h.y1)) cx = h.x2, cy = h.y2;
        const float bxOld = cx, byOld = cy;
        // When the point lies within t of the midpoint across one axis, it is shifted half a text
        // height towards the midpoint along the other axis.
        if (std::fabs(bxOld - mx) < t) cy += static_cast<float>(byOld < my ? t / 2 : -t / 2);
        if (std::fabs(byOld - my) < t) cx += static_cast<float>(bxOld < mx ? t / 2 : -t / 2);
        ExtendSegment(mx, my, cx, cy, 10);
        const GeoSeg ext = CpxWorkLine;
        MakePerpendicularLine(ext.x1, ext.y1, ext.x2, ext.y2, cx, cy);
        // The text starts at the smaller x and y of two points a quarter of its Cp932 length times
        // t on either side of the label point.
        IntersectCircleWorkLine(cx, cy, static_cast<float>(Cp932Length(texts[i]) * t * 0.25));
        const CircleHitPair e = CircleHits;
        // The rotation is in tenths of a degree: a quarter turn gives 900.
        p.Texts.push_back({v.X(std::min(e.x1, e.x2)), v.Y(std::min(e.y1, e.y2)), texts[i], false, kBlue, 33,
                           static_cast<int32_t>(std::nearbyint(turn * 3600)), marked, true});
      }
    }
    // Floor, in the tooltip colour for a room named with "_".
    if (nl >= 3) {
      FiniSheetPage::Fill fill;
      fill.Colour = r.Name.find('_') != std::string::npos ? kInfoBack : kFloor;
      for (const auto& a : outline) fill.Points.push_back(px(a[0], a[1]));
      p.Fills.push_back(fill);
    }
    // Beams over the room.
    FillRoomBeams(pf, r, v, p);
    // Dimension lines with their end dots and lengths.
    for (const CpxRoomDimLine& d : RoomDimensionLinesToDraw(pf, room, v.Scale)) {
      seg(d.X1, d.Y1, d.X2, d.Y2, kBlack, 1);
      // A line marked -1 is drawn without end dots or length.
      if (d.Mark == -1 || t <= 0) continue;
      for (const auto& end : {px(d.X1, d.Y1), px(d.X2, d.Y2)}) {
        FiniSheetPage::Fill dot;
        // Each end dot is a 12-sided polygon of radius 4.5 pixels.
        for (int a = 0; a < 12; ++a)
          dot.Points.push_back({end[0] + SheetRound(4.5 * std::cos(a * 3.14159265 / 6)),
                                end[1] + SheetRound(4.5 * std::sin(a * 3.14159265 / 6))});
        p.Fills.push_back(std::move(dot));
      }
      // The length is shown times 1000 with no decimals: a line of 3.6 prints "3600".
      const std::string text = FormatFix0(std::hypot(d.X2 - d.X1, d.Y2 - d.Y1) * 1000);
      const double len = Cp932Length(text) * t;
      const double mx = (d.X1 + d.X2) / 2.0, my = (d.Y1 + d.Y2) / 2.0;
      const bool along = d.Side == 0 || d.Side == 2;
      // On sides 0 and 2 the text is centred along the line and set half a text height off it. On
      // the other sides it is centred on the other axis.
      const double ox = along ? mx - len / 2 : mx - t / 2, oy = along ? my + t / 2 : my - len / 2;
      p.Texts.push_back({v.X(ox), v.Y(oy), text, true, kBlack, 33,
                         static_cast<int32_t>(std::nearbyint(SegSlopeTurns(d.X1, d.Y1, d.X2, d.Y2) * 3600)), false,
                         true});
    }
    // Column faces and wall faces.
    for (int32_t k = 0; k < nl; ++k)
      if (lines[static_cast<size_t>(l0 + k)].Kind == 1) {
        const auto& a = outline[static_cast<size_t>(k)];
        const auto& b = outline[static_cast<size_t>((k + 1) % nl)];
        seg(a[0], a[1], b[0], b[1], kBlack, 5);
      }
    const std::vector<CpxRoomLine> faces = ReadRoomList<CpxRoomLine>(pf, kFiniRoomWallLines);
    int32_t w0 = 0, w1 = 0;
    clip(r.WallLines, faces.size(), w0, w1);
    uint32_t colour = kBlack;
    // A face of a kind outside 1…5 keeps the colour of the face before it, or black for the first.
    for (int32_t k = w0; k < w1; ++k) {
      const CpxRoomLine& fc = faces[static_cast<size_t>(k)];
      if (fc.Kind == 1) colour = kAqua;
      else if (fc.Kind == 2) colour = kRed;
      else if (fc.Kind >= 3 && fc.Kind <= 5) colour = kSilver;
      seg(fc.X1, fc.Y1, fc.X2, fc.Y2, colour, 5);
    }
  }

  // The frame and the panel.
  line(0, top, W, top);
  line(W, top, W, H);
  line(W, H, 0, H);
  line(0, H, 0, top);
  // The panel is the right fifth, split into three columns. With W 1000: x8 800, third 67, x12
  // 867.
  const int32_t x8 = SheetRound(W * 0.8), third = SheetRound((W - x8) / 3.0), x12 = x8 + third;
  line(x8, top, x8, foot);
  line(x12, top, x12, top + SheetRound(3 * rowH));
  const char* labels[] = {"部屋名", "SL-currentfloor( m )", "C.H.( m )"};
  const std::string values[] = {r.Name, known ? FormatFix3(r.SlFl) : "", known ? FormatFix3(r.Ch) : ""};
  for (int i = 0; i < 3; ++i) {
    p.Texts.push_back({x8 + 4, rowY(i) + 4, labels[i], false});
    if (!values[i].empty()) p.Texts.push_back({x12 + 4, rowY(i) + 4, values[i], false});
  }
  line(x8 + third, rowY(4), x8 + third, rowY(28));
  line(x8 + 2 * third, rowY(4), x8 + 2 * third, rowY(28));
  auto col = [&](int k) { return x8 + SheetRound((W - x8) * k / 3.0); };
  const char* heads[] = {"部位", "数量", "参照"};
  for (int k = 0; k < 3; ++k) p.Texts.push_back({col(k) + 4, rowY(4) + 4, heads[k], false});
  p.Texts.push_back({col(0) + 4, rowY(5) + 4, "［面積関係］", false});
  p.Texts.push_back({col(1) + 4, rowY(5) + 4, "  ㎡", false});
  p.Texts.push_back({col(0) + 4, rowY(17) + 4, "［長さ/周囲長］", false});
  p.Texts.push_back({col(1) + 4, rowY(17) + 4, " ｍ", false});
  line(0, foot, W, foot);
  // 28 row rules cover the panel's rows 1…28 below the top.
  for (int k = 1; k <= 28; ++k) line(x8, top + SheetRound(rowH * k), W, top + SheetRound(rowH * k));
  // Keys sit in the third column, each two rows wide.
  const int32_t keyX = x8 + SheetRound(2.0 * (W - x8) / 3) + 4, keyW = SheetRound(2 * rowH);
  auto rect = [&p](int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t c) {
    p.Fills.push_back({{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, c});
  };
  for (const TableRow& t : kTable) {
    p.Texts.push_back({col(0) + 4, rowY(t.Row) + 4, t.Label, false});
    const int32_t y = rowY(t.Row) + 4, yc = rowY(t.Row) + static_cast<int32_t>(rowH) / 2;
    const int32_t rh = static_cast<int32_t>(rowH);
    switch (t.K) {
      case Key::Swatch:
        rect(keyX, y, keyX + keyW, y + rh - 8, t.Colour);
        break;
      case Key::Bar:
        rect(keyX, yc - 2, keyX + keyW, yc + 2, t.Colour);
        break;
      case Key::Ceiling: {
        rect(keyX, y, keyX + keyW, y + rh - 8, kFloor);
        // The ceiling key is a floor swatch, a dash, then a beam swatch.
        const int32_t dash = keyX + keyW + rh / 2;
        p.Texts.push_back({dash, y, "-", false});
        rect(dash + (rh / 2) * 2, y, dash + (rh / 2) * 2 + keyW, y + rh - 8, kBeam);
        break;
      }
      case Key::None:
        break;
    }
  }
  // Only rows with a matched block get a quantity.
  for (const auto& [rowNo, text] : TypeBQuantities(f.Rows, room)) p.Texts.push_back({col(1) + 4, rowY(rowNo) + 4, text, false});
  p.Texts.push_back({4, SheetRound(rowH * (kSheetRows - m - 1)) + 4,
                     SheetIdentLine(f, room, " TypeB-", 1, "部屋毎寸法図+部位毎数量集計表"), true});
  return p;
}

}  // namespace vorb
