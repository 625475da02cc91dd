/*
 * Draws the elevation of one wall of the edited room. PaintRoomElevation fits the wall to the box
 * with FitElevationToWall, then paints the level lines, the wall face, its in-part pieces, its
 * openings and, for a same-axis room, the openings' reinforced sides. Every position goes through
 * Px, which reads the view's elevation scale and origin, so the fit must come before any drawing.
 * Each opening is first traced and triangulated into the scene's work lists, which
 * PaintElevationOpening then reads, so those two steps stay paired. The room records are only
 * read; the view's elevation fields and caption are rewritten on each paint.
 */
#include "takeoff/draw/CfPlanElevation.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/draw/WinColor.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfTriangles.h"
#include "takeoff/items/CfPlanPointer.h"
#include "takeoff/items/CfWindowSteps.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

namespace {

// The tab kind of a same-axis room, whose wall is drawn from its section pieces rather than as a
// plain rectangle.
constexpr int kSameAxisTab = 2;

// The elevation's pixel of a point at distance d along the wall, height z.
QPoint Px(const CfPlanView& v, double d, double z) {
  // The scale is pixels per millimetre, hence the factor 1000 on metres; y is subtracted because
  // pixel rows grow downwards while heights grow upwards.
  return {PlanPixelRound(d * v.ElevationScale * 1000 + v.ElevationOriginX),
          PlanPixelRound(v.ElevationOriginY - z * v.ElevationScale * 1000)};
}


// A level line across the box at height z.
int LevelLine(QPainter& p, const CfPlanScene& s, double z, const QColor& c, Qt::PenStyle style) {
  // Only the height matters here; the line spans the full box width, and the returned row lets
  // callers place its label.
  const int y = Px(s.V, 0, z).y();
  SetPlanPen(p, c, 1, style);
  p.drawLine(0, y, s.Box.width(), y);
  return y;
}

// Drops one leading heading mark, either the ASCII asterisk or its full-width form, whose byte
// length is taken from the literal itself.
std::string StripHeadingMark(std::string name) {
  if (CfStarts(name, "*")) return name.substr(1);
  if (CfStarts(name, "＊")) return name.substr(std::string("＊").size());
  return name;
}


// The pieces set into the wall (in-part lines of this wall): each a block
// from the floor to the wall height in the colour of its code, with the
// waist of its group's crossing line across it.
void PaintInPartPieces(CfCanvas& c, CfPlanScene& s, int wallNo, float L, float h) {
  static const QColor kPieceColours[12] = {Qt::black,        QColor(192, 192, 192), Qt::black,       QColor(0x7C, 0x9C, 0xFF),
                                           QColor(0xC0, 0x59, 0x1B), QColor(0xFF, 0x93, 0xC9), cfplan::Green, QColor(128, 0, 0),
                                           QColor(0, 255, 0), QColor(0xFF, 0x80, 0x40), QColor(0x80, 0x80, 0xFF),
                                           QColor(128, 128, 0)};
  // The in-part lines and the room lines are separate lists; a piece belongs to this wall when its
  // plan-deduction field, rounded, holds the wall's zero-based index.
  const auto& parts = s.E.Room.lines[CfRoomRecords::kInPartLines];
  const auto& lines = s.E.Room.lines[CfRoomRecords::kLines];
  const CfLineRec& wall = lines[static_cast<size_t>(wallNo - 1)];
  QPainter& p = c.P;
  for (size_t i = 0; i < parts.size(); ++i) {
    const CfLineRec& part = parts[i];
    if (std::lround(part.F32(kLinePlanDeduction)) + 1 != wallNo) continue;
    const float width = Dist(part.X1(), part.Y1(), part.X2(), part.Y2());
    // Measured from the end, the piece's far end becomes its left edge: with L = 5 and the part
    // ending 1.5 m from the wall start, the block starts at 3.5.
    const float from = s.V.ElevationFromStart == 0 ? L - Dist(wall.X1(), wall.Y1(), part.X2(), part.Y2())
                                                   : Dist(wall.X1(), wall.Y1(), part.X1(), part.Y1());
    // Only the last three digits of the code pick the colour; codes outside 0..11 fall back to
    // black.
    const int code = part.I32(16) % 1000;
    SetPlanPen(p, cfplan::Black);
    p.setBrush(code >= 0 && code < 12 ? kPieceColours[code] : QColor(Qt::black));
    p.drawRect(QRect(Px(s.V, from, h), Px(s.V, from + width, 0)));
    // The waist comes from the crossing line of the piece's group, not from the piece itself, and
    // is drawn at its absolute height.
    const int32_t crossing = FindCrossingLineOfGroup(parts, static_cast<int32_t>(i));
    const float waist = parts[static_cast<size_t>(crossing)].F32(kLineWaistHeight);
    if (std::fabs(waist) > 0.001f) {
      SetPlanPen(p, cfplan::Yellow, 3);
      const int y = Px(s.V, 0, std::fabs(waist)).y();
      p.drawLine(Px(s.V, from, 0).x(), y, Px(s.V, from + width, 0).x(), y);
    }
  }
}

// On 軸関連 the reinforced sides of an opening (flags "1" in its side text):
// the head and sill between their ends, the jambs from the floor up to the
// wall height or the first top piece above them.
void PaintOpeningSides(CfCanvas& c, CfPlanScene& s, int wallNo, float h, const std::vector<CfSegRec>& pieces) {
  const auto& ops = s.E.Room.openings;
  const auto& segs = s.E.Room.segs;
  QPainter& p = c.P;
  for (const CfOpeningIndexRec& o : ops) {
    // Openings whose owner text contains "OP" get no side marks.
    if (std::lround(o.F32(8)) + 1 != wallNo || CfHas(o.Owner(), "OP")) continue;
    const int32_t first = o.I32(0), last = o.I32(4);
    // Four segments are needed because sides 0..3 index the segments from first onwards.
    if (first < 0 || last > static_cast<int32_t>(segs.size()) || last - first < 4) continue;
    const std::string flags = o.TypeName();
    for (int side = 0; side < 4; ++side) {
      if (static_cast<size_t>(side) >= flags.size() || flags[static_cast<size_t>(side)] != '1') continue;
      const CfSegRec& sg = segs[static_cast<size_t>(first + side)];
      QPoint a = Px(s.V, sg.X1(), sg.Y1()), b = Px(s.V, sg.X2(), sg.Y2());
      // Odd sides are the jambs: they are redrawn as verticals at the segment's start x, from the
      // floor up to a cap.
      if (side % 2 == 1) {
        float top = h;
        // The vertical is extended before intersecting, so a top piece touching its end still
        // counts; the first value-2 piece hit sets the cap, otherwise the wall height.
        const GeoSeg up = ExtendedSegment(sg.X1(), 0, sg.X1(), h, 100);
        for (const CfSegRec& pc : pieces) {
          GeoPoint at;
          if (pc.Value() == 2 && IntersectSegments(up, {pc.X1(), pc.Y1(), pc.X2(), pc.Y2()}, at)) {
            top = at.y;
            break;
          }
        }
        a = Px(s.V, sg.X1(), 0);
        b = Px(s.V, sg.X1(), top);
      }
      // A wide blue stroke under a thin white one gives a white line with a blue border.
      SetPlanPen(p, cfplan::Blue, 3);
      p.drawLine(a, b);
      SetPlanPen(p, cfplan::White, 1);
      p.drawLine(a, b);
    }
  }
}

}  // namespace

// Reads width and height from a bracketed "w*h" part of the name: "D1[0.8*2.1]" gives 0.8 and 2.1.
// A missing closing bracket runs to the end of the text; no bracket, no star or a number that
// fails to parse returns false.
bool OpeningSizeOfName(const std::string& name, double& w, double& h) {
  const size_t br = name.find('[');
  if (br == std::string::npos) return false;
  const size_t star = name.find('*', br);
  if (star == std::string::npos) return false;
  size_t end = name.find(']', star);
  if (end == std::string::npos) end = name.size();
  return TryTextToReal(name.substr(br + 1, star - br - 1), w) && TryTextToReal(name.substr(star + 1, end - star - 1), h);
}

// Leaves 1 m on each side in both directions and takes the tighter axis. A 800×400 box with a 6 m
// by 2 m wall gives min(800/8000, 400/4000) = 0.1 px/mm, origin x 400 − 300 = 100 and floor row
// 100 + 200 = 300, so the wall spans x 100..700 and rows 100..300.
void FitElevationToWall(CfPlanView& v, QSize box, float length, float height) {
  v.ElevationScale = static_cast<float>(
      std::min(box.width() / ((length + 2.0) * 1000), box.height() / ((height + 2.0) * 1000)));
  const double s = v.ElevationScale;
  v.ElevationOriginX = box.width() / 2 - PlanPixelRound(length * s * 1000 / 2);
  v.ElevationOriginY = PlanPixelRound(height * s * 1000 / 2) + box.height() / 2;
}

void PaintElevationOpening(CfCanvas& c, CfPlanScene& s, size_t opening, const QColor& fill, const QColor& line,
                           int clear) {
  QPainter& p = c.P;
  const std::string text = s.E.Room.openings[opening].Owner();
  const size_t colon = text.find(':');
  const std::string name = colon == std::string::npos ? text : text.substr(colon + 1);
  // Names starting OPB or OPC are dummies, drawn as a plain white polygon with a pink label.
  const bool dummy = CfStarts(name, "OPB") || CfStarts(name, "OPC");
  const auto& poly = s.W.WorkPolygon;
  std::vector<QPoint> pts;
  for (const CfSegRec& r : poly) pts.push_back(Px(s.V, r.X1(), r.Y1()));
  // minX stays 9999 when the work polygon is empty, which later suppresses the label.
  int minX = 9999;
  for (const QPoint& q : pts) minX = std::min(minX, q.x());
  if (dummy) {
    SetPlanPen(p, cfplan::Black);
    p.setBrush(cfplan::White);
    p.drawPolygon(pts.data(), static_cast<int>(pts.size()));
  } else {
    SetPlanPen(p, fill);
    p.setBrush(clear == 1 ? QBrush(Qt::NoBrush) : QBrush(fill));
    const auto& tri = s.W.WorkTriangles;
    // The work triangles are flat triples of corners; with clear set to 1 they are left unfilled
    // and each gets its number and area, the stored value read as hundredths of a square metre.
    for (size_t k = 0; k + 2 < tri.size(); k += 3) {
      const QPoint t3[3] = {Px(s.V, tri[k].X1(), tri[k].Y1()), Px(s.V, tri[k + 1].X1(), tri[k + 1].Y1()),
                            Px(s.V, tri[k + 2].X1(), tri[k + 2].Y1())};
      p.drawPolygon(t3, 3);
      if (clear == 1) {
        const std::string label = "#" + std::to_string(tri[k].Index() + 1) + "=" +
                                  FormatUp2(static_cast<float>(tri[k].Value()) / 100) + "m2";
        const QPoint at = Px(s.V, tri[k].X2(), tri[k].Y2());
        c.Text(QPoint(at.x() - PlanPixelRound(4.0 * label.size()), at.y() - 4), label, line, cfplan::Clear);
      }
    }
    SetPlanPen(p, line);
    p.setBrush(Qt::NoBrush);
    for (size_t i = 0; i < pts.size(); ++i) p.drawLine(pts[i], pts[(i + 1) % pts.size()]);
  }
  if (minX < 9000) {
    // The placement kind is read from the fixture at the opening's own index and taken as 0 when
    // there is no such fixture; kinds 1 and 2 change the label colours.
    const int32_t kind = opening < s.E.Room.fixtures.size() ? s.E.Room.fixtures[opening].I32(kFixturePlacement) : 0;
    QColor box = cfplan::Blue, pen = cfplan::White;
    if (dummy) {
      box = QColor(255, 230, 255);
      pen = cfplan::Black;
    } else if (kind == 1) {
      box = QColor(0, 255, 255);
      pen = cfplan::Black;
    } else if (kind == 2) {
      box = QColor(128, 128, 255);
      pen = cfplan::Black;
    }
    const std::string label = CfHas(name, "]") ? name : name + "]";
    // The smaller font is set between save and restore so later texts keep the painter's font.
    QFont f = p.font();
    f.setPointSize(8);
    p.save();
    p.setFont(f);
    c.Text(QPoint(minX, s.Box.height() - 20), label, pen, box);
    p.restore();
  }
}

void PaintRoomElevation(CfCanvas& c, CfPlanScene& s) {
  const auto& lines = s.E.Room.lines[CfRoomRecords::kLines];
  const int n = s.E.LineListTag;
  // The wall is the line numbered by the editor's line-list tag, counted from 1; nothing is drawn
  // without the 立面 choice or with a tag out of range.
  if (lines.empty() || !s.V.Elevation || n <= 0 || static_cast<size_t>(n) > lines.size()) return;
  const CfLineRec& wall = lines[static_cast<size_t>(n - 1)];
  const float L = RoomEdgeLength(wall), h = wall.F32(kLineWallHeight);
  FitElevationToWall(s.V, s.Box, L, h);
  QPainter& p = c.P;
  const CfRoomRec& room = s.E.Room.room;
  const std::string wallName = wall.KindName();
  s.V.ElevationCaption = "#" + std::to_string(n) + "[" + StripHeadingMark(wallName) + ":" + FormatFix3D(h) + "]";
  p.fillRect(QRect(QPoint(0, 0), s.Box), cfplan::White);
  // The third value, t, sets how far S.B.L. lies below S.T.L.
  const double CH = room.F32(kRoomCeilingHeight), flz = room.F32(kRoomFlRaise), t = room.F32(12);
  const bool dropWall = CfHas(wallName, "垂壁");
  const int W = s.Box.width();

  // For other tabs the levels come from the linked schedule room's value u and the storey height
  // of the room's floor, taken as 0 for a floor index outside the header's list.
  if (room.TabKind() != kSameAxisTab) {
    const CfScheduleLink link = FindLinkedScheduleRoom(s.D, room);
    const double u = link.room ? link.room->F32(112) : 0;
    const int32_t floor = room.I32(8);
    const auto& storeys = G().BukkenHeader.StoreyHeight;
    const double H = floor >= 0 && static_cast<size_t>(floor) < storeys.size() ? storeys[static_cast<size_t>(floor)] : 0;
    LevelLine(p, s, -u, cfplan::Grey, Qt::DotLine);
    const int stl = LevelLine(p, s, H - u, cfplan::Grey, Qt::DotLine);
    c.Text(QPoint(5, stl - 12), "S.T.L.(" + FormatFix3D(H - u) + ")", cfplan::Grey, cfplan::Clear);
    const int sbl = LevelLine(p, s, H - u - t, cfplan::Grey, Qt::SolidLine);
    c.Text(QPoint(5, sbl + 3), "S.B.L.(-" + FormatFix3D(t) + ")", cfplan::Grey, cfplan::Clear);
    const int ych = Px(s.V, 0, CH).y();
    SetPlanPen(p, cfplan::Grey);
    p.drawLine(W - 32, sbl, W - 32, ych);
    c.Text(QPoint(W - 38, (sbl + ych) / 2), FormatFix3D(H - u - t - CH), cfplan::Grey, cfplan::White);

    const int fl = LevelLine(p, s, 0, cfplan::Blue, Qt::SolidLine);
    c.Text(QPoint(16, fl - 12), "F.L.", cfplan::Blue, cfplan::Clear);
    // When the ceiling height matches the wall height within 1 cm, the ceiling line runs across
    // the whole box and the height label is highlighted; otherwise the line stops at the wall's
    // start.
    const bool chIsWall = std::fabs(CH - h) <= 0.01;
    SetPlanPen(p, cfplan::Blue);
    p.drawLine(0, ych, chIsWall ? W : Px(s.V, 0, 0).x(), ych);
    c.Text(QPoint(16, ych - 12), "C.H.", cfplan::Blue, cfplan::Clear);
    c.Text(QPoint(16, fl + 2), "↓S.L.(-" + FormatFix3D(u) + ")", cfplan::Grey, cfplan::Clear);
    p.drawLine(10, fl, 10, ych);
    c.Text(QPoint(12, (fl + ych) / 2), " " + FormatFix3D(CH) + " ", chIsWall ? cfplan::White : cfplan::Grey, chIsWall ? cfplan::Blue : cfplan::White);
    const int yz = Px(s.V, 0, flz).y();
    SetPlanPen(p, cfplan::Red);
    p.drawLine(0, yz, W, yz);
    c.Text(QPoint(16, yz - 12), "FLZ", cfplan::Red, cfplan::Clear);
    if (!chIsWall) {
      const int xEnd = Px(s.V, L, 0).x();
      SetPlanPen(p, cfplan::Blue);
      // A drop wall hangs from the ceiling, so its band runs from CH − h up to CH; any other wall
      // gets its own top line and a dimension from the ceiling down to it.
      if (dropWall) {
        const int y2 = Px(s.V, 0, CH - h).y();
        p.drawLine(xEnd, ych, W - 32, ych);
        p.drawLine(xEnd, y2, W - 32, y2);
      } else {
        const int yh = Px(s.V, 0, h).y();
        p.drawLine(xEnd, yh, W, yh);
        p.drawLine(W - 32, ych, W - 32, yh);
      }
      c.Text(QPoint(W - 38, Px(s.V, 0, h).y()), " " + FormatFix3D(h) + " ", cfplan::White, cfplan::Blue);
    }
  }

  // A same-axis room's wall is drawn as its section pieces: the top lines
  // unrolled, worked out on a copy so that painting leaves the room as it is.
  std::vector<CfSegRec> pieces;
  double sblZ = 0;
  if (room.TabKind() == kSameAxisTab) {
    // The section pieces are worked out in a scratch editor given copies of the lines and tops, so
    // the open room is not changed by painting.
    CfEditor scratch;
    scratch.Room.lines[CfRoomRecords::kLines] = lines;
    scratch.Room.tops = s.E.Room.tops;
    AddSectionPieces(scratch, static_cast<size_t>(n - 1));
    pieces = std::move(scratch.SectionPieces);
    const CfScheduleLink link = FindLinkedScheduleRoom(s.D, room);
    const double u = link.room ? link.room->F32(112) : 0;
    const double H = CfStoreyHeight(room.I32(8));
    sblZ = H - u - t;
    float hi = -9999, lo = 9999;
    // hi and lo start crossed, so the Max/Min label appears only when at least one value-2 piece
    // exists.
    for (const CfSegRec& sp : pieces)
      if (sp.Value() == 2) hi = std::max(hi, sp.Y1()), lo = std::min(lo, sp.Y1());
    const int sl = LevelLine(p, s, -u, cfplan::Blue, Qt::SolidLine);
    c.Text(QPoint(5, sl + 2), "S.L.(0.000)", cfplan::Grey, cfplan::Clear);
    const int stl = LevelLine(p, s, H - u, cfplan::Blue, Qt::SolidLine);
    c.Text(QPoint(5, stl - 12), "S.T.L.(" + FormatFix3D(H - u) + ")", cfplan::Grey, cfplan::Clear);
    if (hi >= lo) {
      const std::string name = StripHeadingMark(wallName);
      c.Text(QPoint(W / 2 - 10 * static_cast<int>(Cp932Length(name)), stl - 22),
             "Max.H=(" + FormatFix3D(hi) + ") Min.H=(" + FormatFix3D(lo) + ")", cfplan::Black, cfplan::Clear);
    }
    const int sbl = LevelLine(p, s, sblZ, cfplan::Grey, Qt::DotLine);
    c.Text(QPoint(5, sbl + 3), "S.B.L.(-" + FormatFix3D(t) + ")", cfplan::Grey, cfplan::Clear);
    const int fl = Px(s.V, 0, 0).y(), ych = Px(s.V, 0, CH).y();
    SetPlanPen(p, cfplan::Grey);
    p.drawLine(10, fl, 10, ych);
    c.Text(QPoint(12, (fl + ych) / 2), FormatFix3D(CH), cfplan::Grey, cfplan::White);
  }

  // The wall frame and its length.
  const QPoint start = Px(s.V, 0, 0), end = Px(s.V, L, 0);
  SetPlanPen(p, cfplan::Blue);
  p.drawLine(start.x(), 0, start.x(), s.Box.height());
  // The end line starts 10 pixels down, leaving room for the red dot that marks the wall's start.
  p.drawLine(end.x(), 10, end.x(), s.Box.height());
  p.setBrush(cfplan::Red);
  p.drawEllipse(QPoint(start.x(), 10), 2, 2);
  SetPlanPen(p, cfplan::Blue);
  p.drawLine(start.x(), start.y() + 20, end.x(), end.y() + 20);
  const std::string lenText = " " + FormatFix3D(L) + " ";
  c.Text(QPoint((start.x() + end.x()) / 2 - static_cast<int>(lenText.size()) * 3, start.y() + 15), lenText, cfplan::White,
         cfplan::Blue);

  // The wall face.
  const bool dmy = CfHas(wallName, "DMY") || CfHas(wallName, "Dmy") || CfHas(wallName, "dmy");
  // The project's colour list is copied because the colour lookup takes a modifiable list.
  std::vector<CfNamedEntryRec> colours = s.D.CfWallColors;
  const QColor face = dmy ? cfplan::White : FromWinColor(GetLineKindColor(colours, wallName));
  // A drop wall's face runs from CH − h to CH; any other wall starts at the floor raise when it is
  // positive, else at the floor.
  const double bottom = dropWall ? CH - h : (flz > 0 ? flz : 0), top = dropWall ? CH : h;
  if (room.TabKind() == kSameAxisTab) {
    // The pieces close the face's outline; a drop wall's hang down from S.B.L.
    auto at = [&](float x, float y) { return dropWall ? Px(s.V, x, sblZ - y) : Px(s.V, x, y); };
    QPolygon outline;
    for (const CfSegRec& sp : pieces) outline << at(sp.X1(), sp.Y1());
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    // At least three outline points are needed for a fill; the edges are still stroked piece by
    // piece, thicker for a 耐火 wall.
    if (outline.size() >= 3) p.drawPolygon(outline);
    SetPlanPen(p, cfplan::Black, CfHas(wallName, "耐火") ? 3 : 1);
    for (const CfSegRec& sp : pieces) p.drawLine(at(sp.X1(), sp.Y1()), at(sp.X2(), sp.Y2()));
  } else {
    SetPlanPen(p, cfplan::Black, 1, dmy ? Qt::DotLine : Qt::SolidLine);
    p.setBrush(face);
    p.drawRect(QRect(Px(s.V, 0, top), Px(s.V, L, bottom)));
  }
  const float waist = wall.F32(kLineWaistHeight);
  if (std::fabs(waist) > 0.001f) {
    // The sign of the waist only picks the colour, yellow above zero and white below; the line is
    // drawn at its absolute height.
    SetPlanPen(p, waist > 0 ? cfplan::Yellow : cfplan::White, 3);
    const int y = Px(s.V, 0, std::fabs(waist)).y();
    p.drawLine(start.x(), y, end.x(), y);
  }
  PaintInPartPieces(c, s, n, L, h);

  // The openings on this wall.
  const CfScheduleLink link = FindLinkedScheduleRoom(s.D, room);
  // Openings are skipped entirely when the linked schedule room's place kind is 2.
  if (link.PlaceKind() != 2) {
    double minArea = 0.5;
    // The fitting minimum comes from the project's conditions and falls back to 0.5 m² when it
    // does not parse.
    if (!TryTextToReal(s.D.Condition.FittingMin, minArea)) minArea = 0.5;
    const auto& ops = s.E.Room.openings;
    const auto& segs = s.E.Room.segs;
    for (size_t i = 0; i < ops.size(); ++i) {
      if (std::lround(ops[i].F32(8)) + 1 != n) continue;
      const int32_t first = ops[i].I32(0), last = ops[i].I32(4);
      if (first < 0 || last > static_cast<int32_t>(segs.size()) || first >= last) continue;
      std::vector<GeoPoint> pts;
      // Measured from the end, the segments are walked backwards and mirrored as L − x2, so the
      // outline still runs in order along the wall.
      if (s.V.ElevationFromStart == 1) {
        for (int32_t k = first; k < last; ++k) pts.push_back({segs[static_cast<size_t>(k)].X1(), segs[static_cast<size_t>(k)].Y1()});
      } else {
        for (int32_t k = last - 1; k >= first; --k)
          pts.push_back({L - segs[static_cast<size_t>(k)].X2(), segs[static_cast<size_t>(k)].Y2()});
      }
      // These three steps refill the scene's work polygon and triangles, which
      // PaintElevationOpening reads next; each opening overwrites the previous one's lists.
      FillWorkPolygon(s.W, pts);
      DropCollinearPolygonPoints(s.W);
      TriangulatePolygon(s.W);
      double ow = 0, oh = 0;
      const std::string text = ops[i].Owner();
      const bool sized = OpeningSizeOfName(text.substr(text.find(':') == std::string::npos ? 0 : text.find(':')), ow, oh);
      // An opening is drawn white only when its name gives a size whose area exceeds the minimum:
      // "[0.8*0.5]" gives 0.4 ≤ 0.5 and is drawn silver.
      PaintElevationOpening(c, s, i, sized && ow * oh > minArea ? cfplan::White : cfplan::Silver, cfplan::Black, 0);
    }
  }
  // The sides need the section pieces, which only the same-axis path builds.
  if (room.TabKind() == kSameAxisTab) PaintOpeningSides(c, s, n, h, pieces);
}

}  // namespace vorb
