/*
 * Draws the input marks that sit over the plan lines. On the underlay, without the core-line set,
 * it draws the guide discs, the red and yellow marked room lines and the chain's lined-up point.
 * On the core-line set it draws either the length beside the end of the open core line or the
 * measured reference span. Marks name lines by list and position, which MarkedRoomLine resolves or
 * rejects.
 */
#include "takeoff/draw/CfLineMarks.h"

#include <QPainter>
#include <cmath>

#include "takeoff/items/CfLineInput.h"

namespace vorb {

namespace {

constexpr int kAxisPage = 2;           // 軸関連
constexpr int32_t kNoPosition = 9000;  // a position of 9000 or more names no line
constexpr size_t kCompleteFlag = 12;   // of a core line: 0 while only its start is fixed

// The line a mark names: list 0 the project's room lines, 1 the open room's.
const CfLineRec* MarkedRoomLine(const CfPlanScene& s, int32_t list, int32_t position) {
  // A negative position, or one of 9000 or more, names no line; a position past the list's end
  // also yields null.
  if (position < 0 || position >= kNoPosition) return nullptr;
  const std::vector<CfLineRec>& lines = list == 0 ? s.D.CfRoomLines : s.E.Room.lines[CfRoomRecords::kLines];
  return static_cast<size_t>(position) < lines.size() ? &lines[static_cast<size_t>(position)] : nullptr;
}

// The guides of the room outline: the single entry's two positions, each
// with its source before and after the first "_".
void PaintGuideDiscs(QPainter& p, const CfPlanScene& s, const PlanTransform& t) {
  if (s.E.WorkEntriesD.size() != 1) return;
  const CfNamedEntryRec& g = s.E.WorkEntriesD.front();
  const std::string text = g.Text();
  const size_t cut = text.find('_');
  // Without "_" the second source is empty and so ignored. "1" selects the project's lines (list
  // 0) and "0" the open room's (list 1); any other text is skipped.
  const std::string sources[2] = {text.substr(0, cut), cut == std::string::npos ? "" : text.substr(cut + 1)};
  for (int k = 0; k < 2; ++k) {
    const int32_t list = sources[k] == "1" ? 0 : sources[k] == "0" ? 1 : -1;
    if (list < 0) continue;
    // The two positions are read at offsets 0 and 4 of the entry.
    if (const CfLineRec* l = MarkedRoomLine(s, list, g.I32(static_cast<size_t>(4 * k))))
      Disc(p, PlanToPixel(t, l->X1(), l->Y1()), 4, cfplan::Red);
  }
}

void PaintMarkedLines(QPainter& p, const CfPlanScene& s, const PlanTransform& t,
                      const std::vector<CfEditor::MarkedLine>& marks, const QColor& colour) {
  SetPlanPen(p, colour, 3);
  p.setBrush(Qt::NoBrush);
  for (const CfEditor::MarkedLine& m : marks)
    if (const CfLineRec* l = MarkedRoomLine(s, m.List, m.Position)) DrawRoomLine(p, *l, t);
}

}  // namespace

bool CoreLineBeingDrawn(const CfEditor& e) {
  // A zero at byte 12 of the last core line means only its start is fixed.
  return !e.CfCurCoreLines.empty() && e.CfCurCoreLines.back().b[kCompleteFlag] == 0;
}

CfLabelColours CoreLineLengthColours(int snapKind) {
  switch (snapKind) {
    case kEndAligned: return {cfplan::Lime, cfplan::White};
    case kEndNearCrossing: return {cfplan::Red, cfplan::White};
    case kEndOnEnd: return {cfplan::White, cfplan::Red};
    default: return {cfplan::Blue, cfplan::White};
  }
}

std::optional<CfMeasuredSpan> MeasuredSpanOf(const CfEditor& e) {
  // No span while a line is open, while the reference line index lies outside the core lines, or
  // while the first reference value isn't positive.
  if (CoreLineBeingDrawn(e) || e.MeasureRefLine < 0 ||
      static_cast<size_t>(e.MeasureRefLine) >= e.CfCurCoreLines.size() || e.MeasureRefPoints[0] <= 0)
    return std::nullopt;
  const auto& m = e.MeasureRefPoints;
  return CfMeasuredSpan{m[0], m[1], m[2], m[3]};
}

void PaintRoomInputMarks(CfCanvas& c, CfPlanScene& s) {
  // Runs only with the core-line set off and an underlay shown.
  if (s.E.CoreLineSetOn || !s.E.UnderlayShown) return;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  if (t.Scale <= 0) return;
  QPainter& p = c.P;
  PaintGuideDiscs(p, s, t);
  PaintMarkedLines(p, s, t, s.E.RedMarkedLines, cfplan::Red);
  PaintMarkedLines(p, s, t, s.E.YellowMarkedLines, cfplan::Yellow);
  if (PickChainLinesUp(s.E, s.V))
    Disc(p, PlanToPixel(t, s.E.StickPointX, s.E.StickPointY), 3, cfplan::Red);
}

bool PickChainLinesUp(const CfEditor& e, const CfPlanView& v) {
  // Closeness in either axis is enough: an end x of 1.02 against a stick x of 1.00 lines up
  // whatever the y values are.
  constexpr float kLineUp = 0.03f;  // metres
  return v.AreaPickOn && e.HeightPoints.size() > 1 &&
         (std::fabs(e.LineEndX - e.StickPointX) < kLineUp || std::fabs(e.LineEndY - e.StickPointY) < kLineUp);
}

void PaintCoreLineInputMarks(CfCanvas& c, CfPlanScene& s) {
  if (!s.E.CoreLineSetOn) return;
  // On 軸関連 the open room's own lines take over, so nothing is drawn here while it has lines.
  if (s.E.Page1 == kAxisPage && !s.E.Room.lines[CfRoomRecords::kLines].empty()) return;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  if (t.Scale <= 0) return;
  if (CoreLineBeingDrawn(s.E)) {
    // The length is hidden while zoom tool tag is 1, another element is chosen, the roof slope is
    // checked or the input is empty.
    if (s.E.ZoomToolTag == 1 || s.V.ElementChoice != 0 || s.V.RoofSlopeCheck || s.E.LineInput.empty()) return;
    const CfCoreLineRec& l = s.E.CfCurCoreLines.back();
    const CfLabelColours colours = CoreLineLengthColours(s.E.CoreLineEndSnapKind);
    c.Text(PlanToPixel(t, l.X2(), l.Y2()) + QPoint(4, -12), s.E.LineInput, colours.Pen, colours.Box, true);
    return;
  }
  const auto span = MeasuredSpanOf(s.E);
  if (!span) return;
  QPainter& p = c.P;
  const QPoint from = PlanToPixel(t, span->X1, span->Y1), to = PlanToPixel(t, span->X2, span->Y2);
  SetPlanPen(p, cfplan::Red, 1);
  p.drawLine(from, to);
  Disc(p, from, 3, cfplan::Red);
  Disc(p, to, 3, cfplan::Red);
  // The span's line and discs show even when there is no text to put beside them.
  if (!s.E.LineInput.empty()) c.Text(to + QPoint(4, -12), s.E.LineInput, cfplan::Red, cfplan::White, true);
}

}  // namespace vorb
