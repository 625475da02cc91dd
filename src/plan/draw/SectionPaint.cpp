/*
 * Paints the section views of the plan: the wall parts of one or more floors, the room section and
 * a detail box. A part's outline vertices are copied into the model's shared ObjectWorkBlock
 * before TriangulateWorkBlock is called, and FillTriangles reads the triangles from TriangleList
 * by the count that call returns. A shape is therefore loaded, triangulated and drawn before the
 * next shape replaces it. Whether a part is filled depends on the work mode, the floor and the
 * setting item. Openings and slits are drawn over kind-5 parts, and bad part or vertex indices are
 * reported as text in diagnostics.
 */
#include "plan/draw/SectionPaint.h"

#include <QPolygon>
#include <cmath>

#include "common/Cp932.h"
#include "common/OutlineKernel.h"
#include "common/draw/PageCanvas.h"
#include "common/draw/WinColor.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/network/PlanNetwork.h"
#include "plan/view/PlanPaintRules.h"
#include "plan/draw/SectionViewDraw.h"

namespace vorb {

namespace {

// True when i indexes a list of n items; a negative i fails before the unsigned compare, so -1
// cannot wrap to a huge index.
bool InList(int32_t i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

QPoint At(const SectionViewState& s, double x, double y) { return {SectionScreenX(s, x), SectionScreenY(s, y)}; }

// Each triangle uses the same colour for pen and brush; the loop also stops at the last full
// triple, so a count larger than the list draws only what the list holds.
void FillTriangles(QPainter& p, int32_t count, int32_t colour, const std::function<QPoint(const GeoPoint&)>& at) {
  p.setPen(QPen(FromWinColor(colour), 1));
  p.setBrush(FromWinColor(colour));
  for (int32_t t = 0; t < count && static_cast<size_t>(3 * t + 2) < TriangleList.size(); ++t) {
    QPolygon tri;
    for (int k = 0; k < 3; ++k) tri << at(TriangleList[static_cast<size_t>(3 * t + k)]);
    p.drawPolygon(tri);
  }
}

// Draws b's first Count vertices as a closed ring, the modulo joining the last back to the first;
// a Count of 0 draws nothing.
void Outline(QPainter& p, const CpxWorkBlock& b, int32_t colour, const std::function<QPoint(float, float)>& at) {
  p.setPen(QPen(FromWinColor(colour), 1));
  p.setBrush(Qt::NoBrush);
  for (int32_t j = 0; j < b.Count; ++j) {
    const int32_t k = (j + 1) % b.Count;
    p.drawLine(at(b.X[j], b.Y[j]), at(b.X[k], b.Y[k]));
  }
}

QFont SectionFont() {
  QFont f(PrintFontFamily(QStringLiteral("ＭＳ Ｐゴシック"), false));
  f.setPointSize(8);
  return f;
}

void TextAt(QPainter& p, int32_t x, int32_t y, const QString& t) {
  // The 2000 by 200 box with TextDontClip only anchors the text's top-left at (x, y), and long
  // text is not cut.
  p.drawText(QRect(x, y, 2000, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t);
}

// The three strokes of a slit: the slit itself and a short stroke across
// each end.
void DefaultTick(QPainter& p, const SectionViewState& s, float x1, float y1, float x2, float y2, int32_t code) {
  p.save();
  p.setPen(QPen(FromWinColor(code == 0 ? kColourGreen : kColourRed), 2));
  const QPoint a = At(s, x1, y1), b = At(s, x2, y2);
  p.drawLine(a, b);
  // Each end stroke is the unit normal times 4 laid both ways, so it is 8 pixels long at any zoom;
  // a slit of zero screen length gets no end strokes.
  const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
  if (len > 0) {
    const double nx = -(b.y() - a.y()) / len * 4, ny = (b.x() - a.x()) / len * 4;
    for (const QPoint& e : {a, b})
      p.drawLine(QPointF(e.x() - nx, e.y() - ny), QPointF(e.x() + nx, e.y() + ny));
  }
  p.restore();
}

// Mode 0 fills current-floor parts when CheckCurrent is set, or every part when CheckAll is set.
// Mode 1 fills parts that are not kind 5 on the current floor, plus kind-1 parts one floor up.
// Mode 2 fills marked parts under setting item 0, else kind-5 parts of the current floor. Mode 3
// fills kind-5 parts of any floor under setting item 1, else only those of the current floor.
bool Filled(const PlanModel& m, const SectionViewState& s, const CpxPlanObject& part, int32_t floor) {
  const bool onCur = floor == m.CurFloor;
  switch (m.PlanWorkMode) {
    case 0: return (onCur && s.CheckCurrent) || s.CheckAll;
    case 1: return part.Kind != 5 && (onCur || (part.Kind == 1 && floor == m.CurFloor + 1));
    case 2: return s.SettingItem == 0 ? part.Spare48 == kSectionMarked : onCur && part.Kind == 5;
    case 3: return part.Kind == 5 && (s.SettingItem == 1 || onCur);
    default: return false;
  }
}

// Placed fittings are filled on the floors the work mode works on.
bool FittingEmphasised(const PlanModel& m, const SectionViewState& s, int32_t floor) {
  const bool onCur = floor == m.CurFloor;
  // Mode 0 needs both CheckCurrent and the current floor, mode 2 only the current floor, and mode
  // 3 takes any floor while setting item 1 is chosen.
  switch (m.PlanWorkMode) {
    case 0: return s.CheckCurrent && onCur;
    case 2: return onCur;
    case 3: return s.SettingItem == 1 || onCur;
    default: return false;
  }
}

// The fitting's name in the openings mode: 8-point black on the fitting
// fill, centred on the anchor, 14 pixels above the box's bottom.
void DrawFittingName(QPainter& p, const std::string& name, int32_t x, int32_t boxHeight) {
  p.save();
  QFont font = p.font();
  font.setPointSize(8);
  p.setFont(font);
  const QString text = QString::fromStdString(name);
  // The text's bounding box is widened by one pixel on each side and centred on x, with its top 14
  // pixels above the box bottom; the fill covers whatever lies beneath the name.
  const QRect r = p.fontMetrics().boundingRect(text).adjusted(-1, 0, 1, 0);
  const QRect at(x - r.width() / 2, boxHeight - 14, r.width(), r.height());
  p.fillRect(at, QColor::fromRgb(kFittingFill));
  p.setPen(Qt::black);
  p.drawText(at, Qt::AlignCenter, text);
  p.restore();
}

}  // namespace

void DrawSectionGuides(QPainter& p, const PlanModel& m, const SectionViewState& s, int32_t width, int32_t height) {
  p.save();
  p.setPen(QPen(FromWinColor(kColourBlue), 1, Qt::DotLine));
  p.setBrush(FromWinColor(kColourBlueGrey));
  // Floors run from 1 to FloorCount, each getting a dotted full-width line at its floor level;
  // axes of the current floor without a name get no vertical line.
  for (int32_t i = 1; i <= m.FloorCount; ++i) {
    const int32_t y = SectionScreenY(s, FloorLineLevel(i));
    p.drawLine(0, y, width, y);
  }
  for (const SectionAxis& a : s.FloorView(m.CurFloor).Axes) {
    if (a.Name.empty()) continue;
    const int32_t x = SectionScreenX(s, a.Position);
    p.drawLine(x, height, x, 0);
  }
  p.restore();
}

void DrawUniPartV(QPainter& p, PlanModel& m, SectionViewState& s, int32_t floor, int32_t index,
                  const SectionPaintInput& in, std::vector<std::string>& diagnostics) {
  SectionFloorView fv = s.FloorView(floor);
  // A bad part index only adds a diagnostic, and nothing is drawn.
  if (!InList(index, fv.Parts.size())) {
    diagnostics.push_back("DrawUniPartV/objpt");
    return;
  }
  CpxPlanObject& part = fv.Parts[static_cast<size_t>(index)];
  if (SectionPartSkipped(part)) return;
  // The work block is reset first so that no vertices of an earlier shape remain; vertices past
  // kWorkBlockVertices are dropped.
  CpxWorkBlock& b = m.ObjectWorkBlock;
  b.Count = 0;
  b.DisplayCode = 0;
  for (int32_t j = part.OutlineFirst; j < part.OutlineEnd && b.Count < kWorkBlockVertices; ++j) {
    if (!InList(j, fv.Vertices.size())) {
      // The message tells a bad starting index from a bad later one; the return comes before
      // p.save, so the painter's saves and restores stay paired.
      diagnostics.push_back(j == part.OutlineFirst ? "DrawUniPartV/vertpt/stnum" : "DrawUniPartV/vertpt/j");
      return;
    }
    b.X[static_cast<size_t>(b.Count)] = fv.Vertices[static_cast<size_t>(j)].X;
    b.Y[static_cast<size_t>(b.Count)] = fv.Vertices[static_cast<size_t>(j)].Y;
    ++b.Count;
  }
  p.save();
  const auto at = [&](float x, float y) { return At(s, x, y); };
  const bool filled = Filled(m, s, part, floor);
  if (filled) {
    const int32_t mode = m.PlanWorkMode;
    // Unmarked kind-2 parts in mode 1, and unmarked kind-5 parts in modes 2 and 3, get the faded
    // mark; Spare48 then serves as the fill colour.
    if (((mode == 1 && part.Kind == 2) || ((mode == 2 || mode == 3) && part.Kind == 5)) &&
        part.Spare48 != kSectionMarked)
      part.Spare48 = kSectionMarkedFaded;
    FillTriangles(p, TriangulateWorkBlock(m, 0, 3), part.Spare48, [&](const GeoPoint& g) { return at(g.x, g.y); });
  }
  // Filled parts are outlined in colour 0 over their fill, others in white.
  if (b.Count > 0) Outline(p, b, filled ? 0 : kColourWhite, at);
  if (part.Kind == 5) {
    for (FixAllRec& op : m.Floor(floor).FixAll) {
      // Only openings on this part's source line and starting run belong to it.
      if (op.FixLine != part.Source || op.FixSeg != part.RunFirst) continue;
      const int32_t fit = FindTategIndex(m, OpeningFittingName(op));
      // Both coordinates at 9000 or more mean the opening has no position yet, and
      // CalcOpeningOnPart gets the record by reference. The test after it skips the opening if
      // either coordinate is still 9000 or more, or if the fitting name is not found.
      if (op.FixX >= 9000 && op.FixY >= 9000) CalcOpeningOnPart(m, s, floor, index, op);
      if (!InList(fit, m.PlanFittings.size()) || op.FixX >= 9000 || op.FixY >= 9000) continue;
      DrawPlacedOpening(p, {static_cast<float>(s.Scale), s.OriginX, s.OriginY}, m, fv.Parts, fv.Vertices, index, fit,
                        {op.FixX, op.FixY}, FittingEmphasised(m, s, floor));
      // Names are shown only in the openings mode on the current floor, anchored at the opening's
      // screen x.
      if (m.PlanWorkMode == 2 && floor == m.CurFloor)
        DrawFittingName(p, m.PlanFittings[static_cast<size_t>(fit)].Name, SectionScreenX(s, op.FixX), in.Height);
    }
    if (m.PlanWorkMode == 3) {
      for (const CpxSlit& slit : m.Floor(floor).Slits) {
        if (slit.LineKey != part.Source || slit.RunOffset != part.RunFirst) continue;
        const auto& e = slit.Segment;
        // A caller's Tick gets the slit's kind; without one, DefaultTick draws it with code 0,
        // which selects its green pen.
        if (in.Tick)
          in.Tick(p, slit.Kind, e[0], e[1], e[2], e[3], 0);
        else
          DefaultTick(p, s, e[0], e[1], e[2], e[3], 0);
      }
    }
  }
  p.restore();
}

void PaintWallSections(QPainter& p, PlanModel& m, SectionViewState& s, const SectionPaintInput& in,
                       std::vector<std::string>& diagnostics) {
  const int32_t mode = m.PlanWorkMode;
  // Mode 1 draws the guides after the parts, so they lie over them; other modes draw them first,
  // under the parts.
  if (mode != 1) DrawSectionGuides(p, m, s, in.Width, in.Height);
  std::vector<int32_t> floors;
  // Either all floors are drawn, or the current floor and the one above it when there is one;
  // floors outside m.Floors are skipped.
  if (s.AllFloors) {
    for (int32_t f = 1; f <= m.FloorCount; ++f) floors.push_back(f);
  } else {
    floors.push_back(m.CurFloor);
    if (m.CurFloor < m.FloorCount) floors.push_back(m.CurFloor + 1);
  }
  for (int32_t f : floors) {
    if (!InList(f, m.Floors.size())) continue;
    const auto parts = s.FloorView(f).Parts;
    const int32_t n = static_cast<int32_t>(parts.size());
    // The three passes draw each part exactly once, with later passes painting over earlier ones:
    // first the parts flagged 20 or 50, then kind-2 parts, then the rest.
    auto first = [&](const CpxPlanObject& q) { return q.Flag == 20 || q.Flag == 50; };
    for (int32_t i = 0; i < n; ++i)
      if (first(parts[static_cast<size_t>(i)])) DrawUniPartV(p, m, s, f, i, in, diagnostics);
    for (int32_t i = 0; i < n; ++i)
      if (!first(parts[static_cast<size_t>(i)]) && parts[static_cast<size_t>(i)].Kind == 2)
        DrawUniPartV(p, m, s, f, i, in, diagnostics);
    for (int32_t i = 0; i < n; ++i)
      if (!first(parts[static_cast<size_t>(i)]) && parts[static_cast<size_t>(i)].Kind != 2)
        DrawUniPartV(p, m, s, f, i, in, diagnostics);
  }
  // In mode 3 with setting item 0, the current floor's parts are painted again over everything
  // drawn before.
  if (mode == 3 && s.SettingItem == 0) {
    const int32_t n = static_cast<int32_t>(s.FloorView(m.CurFloor).Parts.size());
    for (int32_t i = 0; i < n; ++i) DrawUniPartV(p, m, s, m.CurFloor, i, in, diagnostics);
  }
  if (mode == 1) DrawSectionGuides(p, m, s, in.Width, in.Height);
}

void PaintRoomSection(QPainter& p, PlanModel& m, const SectionViewState& s, const RoomSectionInput& in) {
  const int32_t fs = 8;
  // Half the 8-point size, 4, lifts each label so that its top sits 4 pixels above its line.
  const int32_t half = static_cast<int32_t>(std::nearbyint(fs / 2.0));
  const float storey = StoreyHeightOf(m.CurFloor);
  p.save();
  p.setFont(SectionFont());
  p.setPen(QPen(FromWinColor(kColourBlue), 1, Qt::DotLine));
  p.setBrush(FromWinColor(kColourBlueGrey));
  // The slab lines are at level 0 and one storey below.
  for (const float level : {0.0f, -storey}) {
    const int32_t y = SectionScreenY(s, level);
    p.drawLine(0, y, in.FormWidth, y);
    TextAt(p, 0, y - half, QStringLiteral(" S.L. "));
  }
  // Section lines at the faces' ends, joined at the bottom.
  const int32_t bottom = in.PanelHeight - 10;
  int32_t lastFace = -1, previousX = -1;
  // lastFace is the last kind-1 or kind-5 block, so the loop below knows which face also closes at
  // its fourth vertex.
  for (size_t k = 0; k < m.RoomSectionBlocks.size(); ++k)
    if (m.RoomSectionBlocks[k].Kind == 1 || m.RoomSectionBlocks[k].Kind == 5) lastFace = static_cast<int32_t>(k);
  // Face blocks at screen x 100 and 250 give verticals at both and a bottom joint from 100 to 250.
  // If the second is the last face and has at least four vertices, a vertical at its fourth vertex
  // and a joint to it close the run.
  for (int32_t k = 0; k <= lastFace; ++k) {
    const CpxWorkBlock& b = m.RoomSectionBlocks[static_cast<size_t>(k)];
    if ((b.Kind != 1 && b.Kind != 5) || b.Count < 1) continue;
    const int32_t x = SectionScreenX(s, b.X[0]);
    p.drawLine(x, 0, x, bottom);
    if (previousX >= 0) p.drawLine(previousX, bottom, x, bottom);
    previousX = x;
    if (k == lastFace && b.Count >= 4) {
      const int32_t x4 = SectionScreenX(s, b.X[3]);
      p.drawLine(x4, 0, x4, bottom);
      p.drawLine(x, bottom, x4, bottom);
    }
  }
  p.setPen(FromWinColor(kColourRed));
  // The marker is shifted 4 pixels left and 8 up from the view origin.
  TextAt(p, s.OriginX - 4, s.OriginY - 8, QStringLiteral("▼"));
  const auto at = [&](float x, float y) { return At(s, x, y); };
  for (size_t k = 0; k < m.RoomSectionBlocks.size(); ++k) {
    const CpxWorkBlock block = m.RoomSectionBlocks[k];
    FillTriangles(p, TriangulateWorkBlock(m, static_cast<int32_t>(k), 1), BlockColour(block),
                  [&](const GeoPoint& g) { return at(g.x, g.y); });
    Outline(p, block, 0, at);
    if (block.Kind == 5) {
      for (const FixAllRec& op : m.Cur().FixAll) {
        // Openings of the current floor are matched to the block by its key; those whose offset
        // RoomOpeningOffset cannot give, or whose fitting is not found, are skipped.
        if (op.FixLink != BlockKey(block)) continue;
        float offset = 0;
        if (!RoomOpeningOffset(m, block, op, offset)) continue;
        const int32_t fit = FindTategIndex(m, OpeningFittingName(op));
        if (!InList(fit, m.PlanFittings.size())) continue;
        // The fitting stands at the offset measured from the block's first vertex x, at the
        // opening's height.
        DrawFittingOnSection(p, {static_cast<float>(s.Scale), s.OriginX, s.OriginY},
                             m.PlanFittings[static_cast<size_t>(fit)], {offset + block.X[0], op.FixY}, in.PanelHeight);
      }
    }
    p.setPen(QPen(FromWinColor(kColourBlue), 1));
    p.setBrush(FromWinColor(kColourBlueGrey));
    // Ceiling and floor levels are measured from the lower slab line at minus one storey; these
    // lines are drawn again after each block, so they lie over the blocks drawn so far.
    const int32_t ch = SectionScreenY(s, in.CeilingHeight - storey);
    const int32_t fl = SectionScreenY(s, in.SlabToFloor - storey);
    p.drawLine(0, ch, in.FormWidth, ch);
    TextAt(p, in.Panel18Width - 20, ch - half, QStringLiteral("C.H."));
    p.drawLine(0, fl, in.FormWidth, fl);
    TextAt(p, in.Panel18Width - 20, fl - half, QStringLiteral("F.L."));
  }
  p.restore();
}

void PaintDetailBox(QPainter& p, PlanModel& m, const SectionViewState& s, const DetailView& d, int32_t width,
                    int32_t height, const MashiconRec* work, int32_t formWidth) {
  (void)width;
  p.save();
  // A copy of the view state with the detail's origin, so At keeps the section scale but places
  // points in the detail box.
  SectionViewState ds = s;
  ds.OriginX = d.OriginX;
  ds.OriginY = d.OriginY;
  const auto at = [&](float x, float y) { return At(ds, x, y); };
  // Detail block 0 is filled and outlined only when it has vertices.
  if (!m.DetailBlocks.empty() && m.DetailBlocks[0].Count > 0) {
    FillTriangles(p, TriangulateWorkBlock(m, 0, 2), kColourYellow, [&](const GeoPoint& g) { return at(g.x, g.y); });
    Outline(p, m.DetailBlocks[0], 0, at);
  }
  if (work) {
    for (int32_t face = 0; face < std::min(work->FaceCount, 2); ++face) {
      // Each of up to two sketched faces has its count clamped to the sketch array, is loaded into
      // the shared work block, and is filled in the record's colour without an outline.
      const int32_t n = std::clamp(work->SketchCount[static_cast<size_t>(face)], 0,
                                   static_cast<int32_t>(MashiconRec::kSketchVertices));
      CpxWorkBlock& b = m.ObjectWorkBlock;
      b.Count = n;
      b.DisplayCode = 0;
      for (int32_t i = 0; i < n; ++i) {
        b.X[static_cast<size_t>(i)] = work->SketchX[static_cast<size_t>(face)][static_cast<size_t>(i)];
        b.Y[static_cast<size_t>(i)] = work->SketchY[static_cast<size_t>(face)][static_cast<size_t>(i)];
      }
      FillTriangles(p, TriangulateWorkBlock(m, 0, 3), work->Colour, [&](const GeoPoint& g) { return at(g.x, g.y); });
    }
  }
  p.setPen(QPen(FromWinColor(kColourBlue), 1, Qt::DotLine));
  p.setBrush(FromWinColor(kColourBlueGrey));
  const int32_t y = SectionScreenY(ds, FloorLineLevel(m.CurFloor));
  p.drawLine(0, y, formWidth, y);
  p.drawLine(d.OriginX, 0, d.OriginX, height);
  p.setFont(SectionFont());
  const QString label = QString::fromStdString(" " + d.AxisName + " ");
  // The label is the axis name between spaces, moved left by (length minus 2) times 4 pixels, so a
  // length of 4 moves it 8 pixels; its top is 14 pixels above the box bottom.
  const int32_t len = static_cast<int32_t>(Cp932Length(" " + d.AxisName + " "));
  TextAt(p, d.OriginX - static_cast<int32_t>(std::nearbyint((len - 2) * 8 / 2.0)), height - 4 - 10, label);
  p.restore();
}

}  // namespace vorb
