/*
 * Paints the mark layers of the take-off plan over the room outlines. These layers are the
 * openings on core lines and the preview of the next one, the chosen fittings, the openings of
 * registered and edited rooms on their edges, calculated rooms' names, a pending wall-face
 * alignment, the insulation tab and the grid-line rubber band. Each public step builds its
 * PlanTransform from the editor and view state, returns early when its display choices don't apply
 * and only reads the records. PaintOverlayMarks chains room lines, core-line openings and the
 * draft; PaintCoreLineOpenings ends with DrawFittingsOnPlan and PaintInsulationTab ends with
 * PaintPlanOpeningsOnEdges. Anonymous helpers share the kind colours, the two-line labels and the
 * reading of placement text.
 */
#include "takeoff/draw/CfPlanMarks.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "takeoff/draw/CfPlanPaint.h"
#include "takeoff/geometry/CfWallAlign.h"
#include "takeoff/items/CfLineInput.h"
#include "takeoff/items/CfOpeningNames.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

namespace {

// Tab numbers compared with Page1 and Page2, tool and place codes, and the field offsets passed to
// the records' I32 and F32 readers.
constexpr int kExteriorPage = 1, kAxisPage = 2, kFittingsPage = 4, kInsulationPage = 5;
constexpr int kParapetPlace = 2, kWallToolOpening = 2, kWallToolRoom = 3;
constexpr int kFloorPart = 0, kWallPart = 2, kCeilingPart = 3;
constexpr size_t kOpeningPosition = 268, kOpeningCentred = 8, kFixtureRoom = 52;
constexpr size_t kRoomCalculated = 4, kRoomSeedX = 588, kRoomSeedY = 592;

// Length in the Cp932 measure used for label widths, narrowed to int for the pixel arithmetic.
int Len(const std::string& s) { return static_cast<int>(Cp932Length(s)); }

// The colours of an opening by its position or kind (0, 1, 2): the line,
// and its label's box and text.
struct KindColours {
  QColor line, text;
};
// Any kind other than 1 or 2, including 0 and negative values, gets the blue line with white text.
KindColours KindColoursOf(int32_t kind) {
  if (kind == 1) return {cfplan::Cyan, cfplan::Black};
  if (kind == 2) return {QColor(128, 128, 255), cfplan::White};
  return {cfplan::Blue, cfplan::White};
}

// A label split at its first "[": the name above the middle, the rest
// under it, each centred at 2.5 pixels a byte (5 a byte, halved).
void SplitLabel(CfCanvas& c, const QPoint& mid, const std::string& label, const QColor& pen, const QColor& box) {
  // Without a "[" the name is the whole label and the second text is empty. With "AD[800*2000]"
  // the name is "AD", drawn 5 pixels left of the middle, and the rest is "800*2000]" with its
  // closing bracket kept.
  const size_t br = label.find('[');
  const std::string name = label.substr(0, br), rest = br == std::string::npos ? "" : label.substr(br + 1);
  c.Text(QPoint(mid.x() - (5 * Len(name)) / 2, mid.y() - 12), name, pen, box);
  c.Text(QPoint(mid.x() - (5 * Len(rest)) / 2, mid.y() + 2), rest, pen, box);
}

// Integer halves truncate toward zero.
QPoint Middle(const QPoint& a, const QPoint& b) { return {(a.x() + b.x()) / 2, (a.y() + b.y()) / 2}; }

// An opening on its edge: the part of the arc between its ends on an arc
// edge, else the line between them.
void DrawOpeningOnEdge(QPainter& p, const PlanTransform& t, const CfLineRec* edge, const QPoint& a, const QPoint& b) {
  ArcScreenBox box;
  // The arc is used only when the edge exists, its radius is at least 0.01 in magnitude and its
  // screen box can be built. The box keeps the edge's circle but takes the opening's ends as start
  // and end, so only that part of the arc is drawn. A null or straight edge falls back to the
  // chord.
  if (edge && std::fabs(edge->Radius()) >= 0.01f && ArcScreenBoxOfLine(*edge, t, box)) {
    box.StartX = a.x();
    box.StartY = a.y();
    box.EndX = b.x();
    box.EndY = b.y();
    DrawPlanArc(p, box);
    return;
  }
  p.drawLine(a, b);
}

// The current underlay's name as the room records hold it.
std::string ShownUnderlay(const CfEditor& e) {
  std::string name = e.UnderlayName;
  // Only one leading "*" is stripped, so RoomShowsOpenings can accept a room's underlay recorded
  // in either form.
  if (!name.empty() && name[0] == '*') name.erase(0, 1);
  return name;
}

// The registered rooms whose openings show: drawn on the current underlay
// (its name, or "*" and its name) on the active tab.
bool RoomShowsOpenings(const CfEditor& e, const CfRoomRec& r) {
  const std::string name = ShownUnderlay(e);
  const std::string u = r.UnderlayName();
  // The room must also be flagged calculated (1) and belong to the tab in Page1.
  return r.I32(kRoomCalculated) == 1 && r.TabKind() == e.Page1 && (u == name || u == "*" + name);
}

// One placed opening of a room: its ends read from its text (a leading
// "D" removed when allowed), its label and edge; false when unreadable.
struct PlacedOpening {
  QPoint a, b;
  std::string label;
  bool removed = false;
};
bool ReadPlaced(const CfOpeningIndexRec& o, const PlanTransform& t, bool dropD, PlacedOpening& out) {
  std::string text = o.Owner();
  // The "D" check only runs for the edited room's openings, and the letter is cut before
  // ReadOpeningPlacement parses the text.
  out.removed = dropD && CfStarts(text, "D");
  if (out.removed) text.erase(0, 1);
  float x1, y1, x2, y2;
  if (!ReadOpeningPlacement(text, x1, y1, x2, y2, out.label)) return false;
  out.a = PlanToPixel(t, x1, y1);
  out.b = PlanToPixel(t, x2, y2);
  return true;
}

const CfLineRec* EdgeAt(const std::vector<CfLineRec>& lines, size_t first, size_t end, float index) {
  const long i = std::lround(index);
  if (i < 0) return nullptr;
  const size_t k = first + static_cast<size_t>(i);
  return k < end && k < lines.size() ? &lines[k] : nullptr;
}

// Kind 0 when the fixture list is shorter than the opening list, so surplus openings take the
// default colours.
int32_t FixtureKind(const std::vector<CfFixtureRec>& fixtures, size_t i) {
  return i < fixtures.size() ? fixtures[i].I32(kFixturePlacement) : 0;
}

}  // namespace

void PaintCoreLineOpenings(CfCanvas& c, CfPlanScene& s) {
  if (s.V.ElementChoice != 0 || s.V.HideOpenings) return;
  if (s.E.Page1 == kExteriorPage && s.E.ExteriorPlace == kParapetPlace) return;
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  const auto& ops = s.E.CfCurOpeningIndex;
  const auto& segs = s.E.CfCurOpeningSegs;
  // The labels go first: the lines drawn over them stay visible where a
  // label is taller than the gap left for its line.
  for (int pass = s.V.OpeningDetail ? 0 : 1; pass < 2; ++pass)
    for (size_t k = 0; k < ops.size() && k < segs.size(); ++k) {
      // Openings and their segments are paired by position, and the shorter of the two lists
      // bounds the loop.
      const CfOpeningIndexRec& o = ops[k];
      const CfSegRec& g = segs[k];
      // Segments linked -1 are skipped in both passes.
      if (g.Link() == -1) continue;
      const std::string name = o.TypeName();
      const KindColours kc = KindColoursOf(o.I32(kOpeningPosition));
      const QPoint a = PlanToPixel(t, g.X1(), g.Y1()), b = PlanToPixel(t, g.X2(), g.Y2());
      // Pass 0 only runs with OpeningDetail, so without it only the lines are drawn. The centred
      // test comes first, so a centred "OPB" is still drawn 6 wide in its colour.
      if (pass == 1) {
        const QColor colour = g.Link() == 1 ? cfplan::Red : kc.line;
        if (std::fabs(o.F32(kOpeningCentred)) >= 0.01f)
          SetPlanPen(p, colour, 6);
        else if (CfStarts(name, "OPB") || CfStarts(name, "OPC"))
          SetPlanPen(p, cfplan::White, 1);
        else
          SetPlanPen(p, colour, 3);
        p.drawLine(a, b);
        continue;
      }
      // Colour overrides are applied in order: link 1 gives white on red, "OP" anywhere in the
      // name gives black on pale pink, and a negative first field, checked last, wins over both
      // with white on red.
      QColor pen = kc.text, box = kc.line;
      if (g.Link() == 1) {
        pen = cfplan::White;
        box = cfplan::Red;
      } else if (CfHas(name, "OP")) {
        pen = cfplan::Black;
        box = QColor(255, 230, 255);
      }
      if (o.I32(0) < 0) {
        pen = cfplan::White;
        box = cfplan::Red;
      }
      SplitLabel(c, Middle(a, b), name, pen, box);
    }
  // Fittings are drawn after the openings, so they lie over them; the call itself returns unless
  // the fittings tab is active.
  DrawFittingsOnPlan(c, s);
}

void PaintOpeningDraft(CfCanvas& c, CfPlanScene& s) {
  // Drawing needs the opening tool, a chosen opening name and a preview hit; the first end's x
  // must also stay under 9000.
  if (s.V.WallTool != kWallToolOpening || s.E.ChosenOpeningName.empty() || !s.E.OpeningPreviewFound) return;
  const auto& e = s.E.OpeningEnds;
  if (e[0] >= 9000) return;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  SetPlanPen(c.P, cfplan::Yellow, s.E.OpeningCentred == 1 ? 6 : 3);
  c.P.drawLine(PlanToPixel(t, e[0], e[1]), PlanToPixel(t, e[2], e[3]));
}

void DrawFittingsOnPlan(CfCanvas& c, CfPlanScene& s) {
  if (s.E.Page1 != kFittingsPage) return;
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  const auto& fits = s.E.SelFittingIndex;
  const auto& segs = s.E.SelFittingSegs;
  for (size_t k = 0; k < fits.size() && k < segs.size(); ++k) {
    const std::string name = fits[k].TypeName();
    // Only names starting with "*" are chosen fittings; the label drops that star through
    // substr(1).
    if (!CfStarts(name, "*")) continue;
    const CfSegRec& g = segs[k];
    const QPoint a = PlanToPixel(t, g.X1(), g.Y1()), b = PlanToPixel(t, g.X2(), g.Y2());
    SetPlanPen(p, cfplan::Red, 3);
    p.drawLine(a, b);
    if (s.V.OpeningDetail) SplitLabel(c, Middle(a, b), name.substr(1), cfplan::Red, cfplan::White);
  }
}

void PaintPlanOpeningsOnEdges(CfCanvas& c, CfPlanScene& s) {
  if (s.V.HideOpenings) return;
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  struct Shown {
    PlacedOpening o;
    int32_t kind;
  };
  std::vector<Shown> registered, edited;
  // On the axis tab the registered rooms are skipped entirely, so only the edited room's openings
  // show.
  if (s.E.Page1 != kAxisPage) {
    const auto& ops = s.D.CfRoomOpeningIndex;
    const auto& fix = s.D.CfRoomFixtures;
    // Each registered opening is paired with the fixture at the same position, which holds its
    // room index and kind; indices outside CfRooms are skipped.
    for (size_t i = 0; i < ops.size() && i < fix.size(); ++i) {
      const int32_t room = fix[i].I32(kFixtureRoom);
      if (room < 0 || static_cast<size_t>(room) >= s.D.CfRooms.size()) continue;
      const CfRoomRec& r = s.D.CfRooms[static_cast<size_t>(room)];
      PlacedOpening o;
      if (!RoomShowsOpenings(s.E, r) || !ReadPlaced(ops[i], t, false, o)) continue;
      const int32_t kind = fix[i].I32(kFixturePlacement);
      SetPlanPen(p, KindColoursOf(kind).line, 3);
      // Fields 144 and 148 give the first line and the exclusive end of this room's lines within
      // CfRoomLines, with negatives clamped to 0. EdgeAt looks up the opening's edge index within
      // that range.
      const size_t first = static_cast<size_t>(std::max(0, r.I32(144)));
      DrawOpeningOnEdge(p, t, EdgeAt(s.D.CfRoomLines, first, static_cast<size_t>(std::max(0, r.I32(148))), ops[i].F32(8)),
                        o.a, o.b);
      // Both lists are collected while drawing lines so that the labels, drawn afterwards, sit on
      // top of every line.
      registered.push_back({o, kind});
    }
  }
  const auto& lines = s.E.Room.lines[CfRoomRecords::kLines];
  const auto& ops = s.E.Room.openings;
  for (size_t i = 0; i < ops.size(); ++i) {
    PlacedOpening o;
    if (!ReadPlaced(ops[i], t, true, o)) continue;
    const int32_t kind = FixtureKind(s.E.Room.fixtures, i);
    // A removed opening is drawn red whatever its kind.
    SetPlanPen(p, o.removed ? cfplan::Red : KindColoursOf(kind).line, 3);
    DrawOpeningOnEdge(p, t, EdgeAt(lines, 0, lines.size(), ops[i].F32(8)), o.a, o.b);
    edited.push_back({o, kind});
  }
  if (!s.V.OpeningDetail) return;
  // Only one list is labelled: the edited room's while RoomNameBox holds text, else the registered
  // rooms'.
  for (const Shown& sh : s.E.RoomNameBox.empty() ? registered : edited) {
    const KindColours kc = KindColoursOf(sh.kind);
    // Each coordinate is halved before adding, which can differ from Middle. For example, x values
    // 3 and 5 give 1+2=3 here but 4 there.
    SplitLabel(c, QPoint(sh.o.a.x() / 2 + sh.o.b.x() / 2, sh.o.a.y() / 2 + sh.o.b.y() / 2), sh.o.label, kc.text,
               kc.line);
  }
}

void PaintCalculatedRoomLabels(CfCanvas& c, CfPlanScene& s) {
  if (!s.E.UnderlayShown) return;
  // Tab 0 counts here along with the exterior and insulation tabs.
  if (s.E.Page1 != 0 && s.E.Page1 != kExteriorPage && s.E.Page1 != kInsulationPage) return;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  const std::string name = ShownUnderlay(s.E);
  for (size_t k = 0; k < s.D.CfRooms.size(); ++k) {
    const CfRoomRec& r = s.D.CfRooms[k];
    // Unlike RoomShowsOpenings, the underlay must match exactly; a room recorded under "*" and the
    // name is not labelled.
    if (r.I32(kRoomCalculated) != 1 || r.TabKind() != s.E.Page1 || r.UnderlayName() != name) continue;
    const QPoint seed = PlanToPixel(t, r.F32(kRoomSeedX), r.F32(kRoomSeedY));
    // HoverRoomIndex is compared as an int, so a negative value matches no room.
    const bool hover = static_cast<int>(k) == s.E.HoverRoomIndex;
    c.Text(QPoint(seed.x(), seed.y() - 5), "■" + r.Name(), hover ? cfplan::Red : cfplan::White,
           hover ? cfplan::White : QColor(0x31, 0x92, 0xF2), true);
  }
}

void PaintWallAlignPreview(CfCanvas& c, CfPlanScene& s) {
  // Needs an alignment object with at least one outline.
  if (!s.V.WallAlign || s.V.WallAlign->Outlines.empty()) return;
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  SetPlanPen(p, s.V.ReferenceFace ? cfplan::White : cfplan::Red, 3);
  for (const CfCoreLineRec& l : s.E.CfCurCoreLines)
    if (l.Pick() > 0) p.drawLine(PlanToPixel(t, l.X1(), l.Y1()), PlanToPixel(t, l.X2(), l.Y2()));
  if (!s.V.ReferenceFace) return;
  for (const CfSegRec& g : s.V.WallAlign->Segs) {
    // Link 1 marks the reference face in red.
    SetPlanPen(p, g.Link() == 1 ? cfplan::Red : cfplan::Blue, 1);
    p.drawLine(PlanToPixel(t, g.X1(), g.Y1()), PlanToPixel(t, g.X2(), g.Y2()));
  }
}

void PaintInsulationTab(CfCanvas& c, CfPlanScene& s) {
  if (s.E.Page1 != kInsulationPage) return;
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  const auto& room = s.E.Room.lines[CfRoomRecords::kLines];
  // The same 0.01 radius threshold separates straight lines from arcs as in DrawOpeningOnEdge.
  const auto straight = [](const CfLineRec& l) { return std::fabs(l.Radius()) < 0.01f; };
  const auto line = [&](const CfLineRec& l) { p.drawLine(PlanToPixel(t, l.X1(), l.Y1()), PlanToPixel(t, l.X2(), l.Y2())); };
  p.setBrush(Qt::NoBrush);
  for (const CfLineRec& l : room) {
    if (!straight(l)) continue;
    // On the wall part each straight line is drawn twice, red 5 wide and then lime 3 wide over it,
    // leaving a lime line with red edges.
    if (s.E.Page2 == kWallPart) {
      SetPlanPen(p, cfplan::Red, 5);
      line(l);
      SetPlanPen(p, cfplan::Lime, 3);
    } else {
      SetPlanPen(p, cfplan::Red, 3);
    }
    line(l);
  }
  if (s.E.Page2 == kWallPart) {
    SetPlanPen(p, cfplan::Red, 1, Qt::DotLine);
    for (const CfLineRec& l : s.E.Room.lines[CfRoomRecords::kHMWall]) line(l);
  } else if (s.E.Page2 != kFloorPart && s.E.Page2 != kCeilingPart) {
    SetPlanPen(p, cfplan::Red, 1);
    for (const CfLineRec& l : room)
      if (straight(l)) line(l);
  } else {
    const bool floor = s.E.Page2 == kFloorPart;
    const auto& hm = s.E.Room.lines[floor ? CfRoomRecords::kHMFloor : CfRoomRecords::kHMCeiling];
    const auto& faces = floor ? s.E.InsulationFloorFaces : s.E.InsulationCeilingFaces;
    // The fold-back lines up to the first that closes the list.
    std::vector<const CfLineRec*> fold;
    for (const CfLineRec& l : hm) {
      // A deduction value above 9000 ends the list, and lines after it are ignored.
      if (l.F32(kLinePlanDeduction) > 9000) break;
      fold.push_back(&l);
    }
    if (!faces.empty()) {
      // The insulated strip: inside the room's outline, outside the
      // fold-back outline (the whole room when there is none).
      QPainterPath strip;
      // Odd-even filling makes the inner fold-back polygon a hole in the room's outline.
      strip.setFillRule(Qt::OddEvenFill);
      QPolygon outline, inner;
      // Each line's start point becomes a vertex, so arc edges are filled as their chords.
      for (const CfLineRec& l : room) outline << PlanToPixel(t, l.X1(), l.Y1());
      for (const CfLineRec* l : fold) inner << PlanToPixel(t, l->X1(), l->Y1());
      strip.addPolygon(outline);
      // An inner outline of fewer than 3 points is left out, so the whole room is filled.
      if (inner.size() >= 3) strip.addPolygon(inner);
      p.fillPath(strip, QColor(252, 128, 128));
    }
    SetPlanPen(p, cfplan::Red, 1);
    for (const CfLineRec& l : room)
      if (straight(l)) line(l);
    for (const CfLineRec* l : fold) line(*l);
  }
  PaintPlanOpeningsOnEdges(c, s);
}

void PaintOverlayMarks(CfCanvas& c, CfPlanScene& s) {
  QPainter& p = c.P;
  const PlanTransform t = PlanTransformOf(s.E, s.V);
  if (s.V.WallTool == kWallToolRoom && !s.E.SoffitArea &&
      !(s.E.Page1 == kInsulationPage && s.E.Page2 != kWallPart)) {
    const auto& lines = s.E.Room.lines[CfRoomRecords::kLines];
    p.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < lines.size(); ++i) {
      // LineListTag is 1-based, so tag n marks lines[n-1] red, and only while the elevation is on.
      const bool shown = s.V.Elevation && static_cast<size_t>(s.E.LineListTag) == i + 1;
      SetPlanPen(p, shown ? cfplan::Red : cfplan::Lime, 3);
      DrawRoomLine(p, lines[i], t);
    }
  }
  PaintCoreLineOpenings(c, s);
  PaintOpeningDraft(c, s);
}

void PaintGridLineRubberBand(CfCanvas& c, CfPlanScene& s) {
  const CfEditor& e = s.E;
  if (!e.ShowAxisLines || !e.UnderlayShown || e.LineAngle == kLineAngleRight) return;
  QPainter& p = c.P;
  const QPoint anchor(e.LineAnchorX, e.LineAnchorY), end(e.LineRubberEndX, e.LineRubberEndY);
  const bool snapped = !e.GridSnapName.empty();
  const auto disc = [&](const QPoint& at) {
    p.setPen(QPen(cfplan::Red, 1));
    p.setBrush(cfplan::Red);
    p.drawEllipse(at, 3, 3);
  };
  // An end x below 9999 means a rubber-band end exists.
  if (e.LineRubberEndX < 9999) {
    // In free-angle mode the line is drawn only while GridLineOpen holds; other angle modes always
    // draw it.
    if (e.LineAngle != kLineAngleFree || GridLineOpen(e)) {
      SetPlanPen(p, cfplan::Red, 1);
      p.drawLine(anchor, end);
      if (e.LineAngle == kLineAngleFree) {
        disc(anchor);
        if (snapped) disc(end);
      }
    } else if (snapped) {
      disc(anchor);
    }
  }
  // The spacing line needs existing grid lines and both its foot and its press point under 9999.
  if (e.CfCurGridLines.empty() || e.FootMarkX >= 9999 || e.PressPointX >= 9999) return;
  const QPoint foot(e.FootMarkX, e.FootMarkY), press(e.PressPointX, e.PressPointY);
  SetPlanPen(p, cfplan::Blue, 1);
  p.drawLine(foot, press);
  c.Text(QPoint(press.x() + 4, press.y() - 12), e.LineInput, cfplan::Blue, cfplan::White, true);
}

}  // namespace vorb
