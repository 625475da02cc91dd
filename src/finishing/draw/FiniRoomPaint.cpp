/*
 * Draws the finishing rooms of the current floor on the plan: room fills and outlines, columns,
 * beam pieces, face pieces, type groups and slab parts, each read from the floor's room lists.
 * Every shape goes through FillPlanOutline or DrawPlanOutline, which turn plan points into screen
 * points. The xor and not-xor modes invert pixels, so drawing the same shape twice in the same
 * mode puts the plan back, while source-over copies paint plainly. The outline helpers save and
 * restore the painter, so their settings do not carry to the next drawing.
 */
#include "finishing/draw/FiniRoomPaint.h"

#include <QPolygon>
#include <algorithm>

#include "finishing/FiniFloorFormula.h"
#include "finishing/FiniOuterQuantities.h"
#include "finishing/FiniOverlays.h"
#include "finishing/FiniRoomView.h"
#include "finishing/FiniWork.h"
#include "framing/draw/FszDraw.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/model/PlanView.h"
#include "plan/view/PlanOverview.h"

namespace vorb {

namespace {

QPolygon ToScreen(const PlanViewState& v, const std::vector<GeoPoint>& pts) {
  QPolygon poly;
  for (const GeoPoint& g : pts) poly << QPoint(PlanScreenX(v, g.x), PlanScreenY(v, g.y));
  return poly;
}

// The pen and brush of a fill, and the composition mode, set on the
// painter; raster operations need a painter without smoothing.
void Prepare(QPainter& p, QRgb pen, const QBrush& brush, QPainter::CompositionMode mode) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(mode);
  p.setPen(QPen(QColor(pen), 1));
  p.setBrush(brush);
}

constexpr QPainter::CompositionMode kNotXor = QPainter::RasterOp_NotSourceXorDestination;
constexpr QPainter::CompositionMode kXor = QPainter::RasterOp_SourceXorDestination;
constexpr QPainter::CompositionMode kCopy = QPainter::CompositionMode_SourceOver;

// Takes the first point of each record in [first, end) as the polygon of that run; the range must
// lie within recs.
std::vector<GeoPoint> RunPoints(const std::vector<RoomPartRec>& recs, int32_t first, int32_t end) {
  std::vector<GeoPoint> pts;
  for (int32_t k = first; k < end; ++k) pts.push_back({recs[static_cast<size_t>(k)].X1, recs[static_cast<size_t>(k)].Y1});
  return pts;
}

}  // namespace

void FillPlanOutline(QPainter& p, const PlanViewState& v, const std::vector<GeoPoint>& pts, QRgb colour,
                     QPainter::CompositionMode mode) {
  // Fewer than three points enclose no area, so nothing is filled.
  if (pts.size() < 3) return;
  p.save();
  // The fill alone: an outline drawn over it would be inverted twice in
  // the raster modes.
  Prepare(p, colour, QBrush(QColor(colour)), mode);
  p.setPen(Qt::NoPen);
  p.drawPolygon(ToScreen(v, pts));
  p.restore();
}

void DrawPlanOutline(QPainter& p, const PlanViewState& v, const std::vector<GeoPoint>& pts, QRgb colour,
                     QPainter::CompositionMode mode) {
  // A single point, or none, has no edge.
  if (pts.size() < 2) return;
  p.save();
  Prepare(p, colour, Qt::NoBrush, mode);
  const QPolygon poly = ToScreen(v, pts);
  // Edge by edge, as a pen draws them: each edge leaves out its end point,
  // so that no pixel is inverted twice.
  for (int k = 0; k < poly.size(); ++k) {
    // The last point joins back to the first, closing the outline.
    const QPoint a = poly[k], b = poly[(k + 1) % poly.size()];
    // Consecutive points that land on the same pixel give no edge and are skipped.
    if (a == b) continue;
    p.drawLine(a, b);
    if (mode != kCopy) p.drawPoint(b);  // the end point, inverted back
  }
  p.restore();
}

// An underscore in the name wins over the calculated flag, so "A_1" takes the named fill even when
// calculated is 1; otherwise 1 gives the calculated fill and any other value the plain one.
QRgb RoomFillColour(const std::string& name, uint8_t calculated) {
  if (name.find('_') != std::string::npos) return kRoomNamedFill;
  return calculated == 1 ? kRoomCalculatedFill : kRoomPlainFill;
}

// Only rooms of kind 0 are drawn; rooms with an underscore in the name get their columns but no
// beams.
void DrawRooms(QPainter& p, const PlanModel& m) {
  const RoomOutlines all(m.Floor(m.CurFloor));
  for (size_t k = 0; k < all.Rooms.size(); ++k) {
    const CpxRoom& r = all.Rooms[k];
    if (r.Kind != 0) continue;
    const int32_t room = static_cast<int32_t>(k);
    FillPlanOutline(p, m.View, all.Of(room), RoomFillColour(r.Name, r.Calculated), kNotXor);
    DrawRoomColumns(p, m, room);
    if (r.Name.find('_') == std::string::npos) DrawRoomBeams(p, m, room);
  }
}

void FillRoomPolygon(QPainter& p, const PlanModel& m, int32_t room) {
  const RoomOutlines all(m.Floor(m.CurFloor));
  if (!planops::ValidIndex(room, all.Rooms.size())) return;
  const CpxRoom& r = all.Rooms[static_cast<size_t>(room)];
  // Here the colour follows whether the room has any face pieces stored, not its calculated flag.
  FillPlanOutline(p, m.View, all.Of(room), r.Pieces.First < r.Pieces.End ? kRoomCalculatedFill : kRoomPlainFill,
                  kNotXor);
}

void DrawRoomColumns(QPainter& p, const PlanModel& m, int32_t room) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  // A local work set: the grouping fills its ScratchRows with runs of column points, with Code the
  // first point and Index the end.
  FiniWork w;
  GroupRoomFacesByMember(fl, w, room);
  const std::vector<RoomPartRec> pts = ReadRoomList<RoomPartRec>(fl, kFiniRoomColumns);
  // All runs are filled white first and outlined afterwards, so no fill covers an outline already
  // drawn.
  for (const FiniListRow& row : w.ScratchRows)
    FillPlanOutline(p, m.View, RunPoints(pts, row.Code, row.Index), qRgb(255, 255, 255), kCopy);
  int32_t previous = kPlanNone;
  for (const FiniListRow& row : w.ScratchRows) {
    const int32_t member = pts[static_cast<size_t>(row.Code)].Member;
    // Runs of the same member that follow each other are outlined once; the same member appearing
    // again further on is outlined again.
    if (member == previous) continue;
    previous = member;
    if (!planops::ValidIndex(member, fl.PlanObjects.size())) continue;
    DrawPlanOutline(p, m.View, planops::OutlinePoints(fl, fl.PlanObjects[static_cast<size_t>(member)]),
                    kRoomColumnEdge, kCopy);
  }
}

// Cuts the room's beam records from B0 to B1 into runs of consecutive records sharing member and
// piece: members and pieces (5,0), (5,0), (5,1), (7,0) at 0–3 give [0,2), [2,3) and [3,4). The
// result is empty when B0 is not below B1.
std::vector<std::pair<int32_t, int32_t>> CollectRoomBeams(const PlanFloor& fl, int32_t room) {
  std::vector<std::pair<int32_t, int32_t>> rows;
  const FiniRoomView view(fl, room);
  for (int32_t k = view.B0; k < view.B1;) {
    const RoomPartRec& a = view.Beams[static_cast<size_t>(k)];
    int32_t e = k + 1;
    while (e < view.B1 && view.Beams[static_cast<size_t>(e)].Member == a.Member &&
           view.Beams[static_cast<size_t>(e)].Piece == a.Piece)
      ++e;
    rows.emplace_back(k, e);
    k = e;
  }
  return rows;
}

void DrawRoomBeams(QPainter& p, const PlanModel& m, int32_t room) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  const std::vector<RoomPartRec> beams = ReadRoomList<RoomPartRec>(fl, kFiniRoomBeams);
  for (const auto& [first, end] : CollectRoomBeams(fl, room)) {
    // A beam part hidden above the ceiling is not drawn.
    if (FiniRoomView::PieceDropped(beams[static_cast<size_t>(first)])) continue;
    // The run's indexes, taken from the room view, are used in the beam list read here.
    FillPlanOutline(p, m.View, RunPoints(beams, first, end), kRoomBeamFill, kNotXor);
  }
}

// Every room's face pieces, whatever the room's kind, are drawn as 1-pixel red lines; pieces with
// a negative mark are skipped.
void DrawRoomFaces(QPainter& p, const PlanModel& m) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  const std::vector<CpxRoomFaceSeg> pieces = ReadRoomList<CpxRoomFaceSeg>(fl, kFiniRoomPieces);
  p.save();
  Prepare(p, qRgb(255, 0, 0), Qt::NoBrush, kCopy);
  for (const CpxRoom& r : rooms) {
    int32_t first = 0, end = 0;
    FiniRoomView::Clip(r.Pieces, pieces.size(), first, end);
    for (int32_t k = first; k < end; ++k) {
      const CpxRoomFaceSeg& s = pieces[static_cast<size_t>(k)];
      if (s.Mark < 0) continue;
      p.drawLine(PlanScreenX(m.View, s.X1), PlanScreenY(m.View, s.Y1), PlanScreenX(m.View, s.X2),
                 PlanScreenY(m.View, s.Y2));
    }
  }
  p.restore();
}

// Every room, whatever its kind, is xor filled and then xor outlined, so a second call takes them
// all off again.
void DrawCurrentRoom(QPainter& p, const PlanModel& m) {
  const RoomOutlines all(m.Floor(m.CurFloor));
  for (size_t k = 0; k < all.Rooms.size(); ++k) {
    const std::vector<GeoPoint> pts = all.Of(static_cast<int32_t>(k));
    // Over white, xor with cyan shows red and xor with red shows cyan.
    FillPlanOutline(p, m.View, pts, all.Rooms[k].Mark == -1 ? qRgb(0, 255, 255) : qRgb(255, 0, 0), kXor);
    DrawPlanOutline(p, m.View, pts, qRgb(0, 0, 255), kXor);
  }
}

namespace {

void BulkRoomOutline(QPainter& p, const PlanModel& m, int32_t room, QRgb colour) {
  const RoomOutlines all(m.Floor(m.CurFloor));
  // A room out of range or not of kind 0 is left undrawn.
  if (!planops::ValidIndex(room, all.Rooms.size()) || all.Rooms[static_cast<size_t>(room)].Kind != 0) return;
  DrawPlanOutline(p, m.View, all.Of(room), colour, kCopy);
}

}  // namespace

void DrawRoomOutline(QPainter& p, const PlanModel& m, int32_t room, bool picked) {
  BulkRoomOutline(p, m, room, picked ? kRoomOutlinePicked : kRoomOutlineColour);
}

void DrawRoomHoverOutline(QPainter& p, const PlanModel& m, int32_t room) {
  // Sub-modes 20 and 21 show the hovered room in red.
  const bool types = m.PlanFiniSubMode == 20 || m.PlanFiniSubMode == 21;
  BulkRoomOutline(p, m, room, types ? kRoomHoverRed : kRoomOutlineColour);
}

void DrawAllRoomOutlines(QPainter& p, const PlanModel& m) {
  // The list is read only for its count; each outline call builds the room outlines again.
  const int32_t n = static_cast<int32_t>(ReadRoomList<CpxRoom>(m.Floor(m.CurFloor), kFiniRooms).size());
  for (int32_t k = 0; k < n; ++k) DrawRoomOutline(p, m, k, false);
}

void HighlightRoomPolygon(QPainter& p, const PlanModel& m, int32_t room) {
  const RoomOutlines all(m.Floor(m.CurFloor));
  if (!planops::ValidIndex(room, all.Rooms.size()) || all.Rooms[static_cast<size_t>(room)].Kind != 0) return;
  FillPlanOutline(p, m.View, all.Of(room), kRoomHighlight, kNotXor);
}

void DrawRoomTypeGroups(QPainter& p, const PlanModel& m, const std::string& chosen, int32_t step) {
  // Step 1 fills red, step 2 takes a dark fill, and any other step fills purple.
  const QRgb fill = step == 1 ? qRgb(255, 0, 0) : step == 2 ? qRgb(28, 43, 43) : qRgb(128, 0, 128);
  const RoomOutlines all(m.Floor(m.CurFloor));
  const int32_t sub = m.PlanFiniSubMode;
  for (size_t k = 0; k < all.Rooms.size(); ++k) {
    const CpxRoom& r = all.Rooms[k];
    const std::vector<GeoPoint> pts = all.Of(static_cast<int32_t>(k));
    if (!r.TypeGroup.empty()) {
      // Sub-mode 20 fills every grouped room; otherwise only rooms of the chosen group are filled,
      // and with nothing chosen none are.
      if (sub == 20 || (!chosen.empty() && r.TypeGroup == chosen)) FillPlanOutline(p, m.View, pts, fill, kXor);
    } else if (sub == 20) {
      // Rooms in no group are outlined green only in sub-mode 20.
      DrawPlanOutline(p, m.View, pts, qRgb(0, 255, 0), kCopy);
    }
  }
  // The rooms picked for a new group, in navy.
  if (sub == 20)
    for (const CpxListRow& row : m.PickListA)
      if (planops::ValidIndex(row.Index, all.Rooms.size())) FillPlanOutline(p, m.View, all.Of(row.Index), qRgb(0, 0, 128), kXor);
}

namespace {

// The groups of the shown parts of one kind in the run [first, end) of a
// part list, in the order they first appear, each as its parts.
std::vector<std::vector<CpxOuterFaceSec>> PartGroups(const std::vector<CpxOuterFaceSec>& parts, RoomRange run,
                                                     int32_t kind) {
  std::vector<std::vector<CpxOuterFaceSec>> groups;
  std::vector<int32_t> keys;
  int32_t first = 0, end = 0;
  FiniRoomView::Clip(run, parts.size(), first, end);
  for (int32_t k = first; k < end; ++k) {
    const CpxOuterFaceSec& s = parts[static_cast<size_t>(k)];
    if (s.Shown != 1 || s.Kind != kind) continue;
    // keys and groups grow together, so a key's position is also its group's position.
    const auto at = std::find(keys.begin(), keys.end(), s.Group);
    if (at == keys.end()) {
      keys.push_back(s.Group);
      groups.push_back({s});
    } else {
      groups[static_cast<size_t>(at - keys.begin())].push_back(s);
    }
  }
  return groups;
}

void DrawPartSegments(QPainter& p, const PlanViewState& v, const std::vector<CpxOuterFaceSec>& parts, int width) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(kCopy);
  p.setPen(QPen(QColor(kRoomOutlineColour), width));
  for (const CpxOuterFaceSec& s : parts)
    p.drawLine(PlanScreenX(v, s.X1), PlanScreenY(v, s.Y1), PlanScreenX(v, s.X2), PlanScreenY(v, s.Y2));
  p.restore();
}

// Each group filled in the colour, its segments drawn in blue when asked.
void FillPartGroups(QPainter& p, const PlanViewState& v, const std::vector<std::vector<CpxOuterFaceSec>>& groups,
                    QRgb colour, bool edges) {
  for (const std::vector<CpxOuterFaceSec>& g : groups) {
    std::vector<GeoPoint> pts;
    // The polygon is the group's segment start points, in list order.
    for (const CpxOuterFaceSec& s : g) pts.push_back({s.X1, s.Y1});
    FillPlanOutline(p, v, pts, colour, kCopy);
    if (edges) DrawPartSegments(p, v, g, 1);
  }
}

}  // namespace

namespace {

void WriteRoomNames(QPainter& p, const PlanModel& m) {
  p.save();
  QtFszCanvas canvas(p);
  DrawRoomNames(canvas, m, kPlanNone);
  p.restore();
}

}  // namespace

void DrawRoomSlabs(QPainter& p, const PlanModel& m, int32_t room, int32_t slabItem, bool names) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  if (!planops::ValidIndex(room, rooms.size())) return;
  const CpxRoom& r = rooms[static_cast<size_t>(room)];
  // Exterior[0] and [1] bound the room's run in the face part list, and [2] and [3] its run in the
  // whole part list.
  const RoomRange faceRun{r.Exterior[0], r.Exterior[1]}, wholeRun{r.Exterior[2], r.Exterior[3]};
  const std::vector<CpxOuterFaceSec> parts = FloorOuterParts(fl, false), whole = FloorOuterParts(fl, true);
  // Later copy fills paint over earlier ones: kind 2 goes first from both lists, then kind 4 of
  // the whole list, then kind 6 or 4 of the face list according to the slab item.
  FillPartGroups(p, m.View, PartGroups(parts, faceRun, 2), kSlabBeamFill, false);
  FillPartGroups(p, m.View, PartGroups(whole, wholeRun, 2), kSlabBeamFill, false);
  FillPartGroups(p, m.View, PartGroups(whole, wholeRun, 4), kSlabCeilingFill, true);
  if (slabItem == 1)
    FillPartGroups(p, m.View, PartGroups(parts, faceRun, 6), kSlabFloorFill, true);
  else
    FillPartGroups(p, m.View, PartGroups(parts, faceRun, 4), kSlabCeilingFill, true);
  // Kinds 5 and then 1 go last, as 3-pixel lines above every fill.
  for (int32_t kind : {5, 1})
    for (const std::vector<CpxOuterFaceSec>& g : PartGroups(parts, faceRun, kind)) DrawPartSegments(p, m.View, g, 3);
  // Names come after all the fills so that nothing covers them.
  if (names) WriteRoomNames(p, m);
}

void DrawAllRoomSlabs(QPainter& p, const PlanModel& m, int32_t slabItem, bool names) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Floor(m.CurFloor), kFiniRooms);
  for (size_t k = 0; k < rooms.size(); ++k)
    if (rooms[k].Kind == 0) DrawRoomSlabs(p, m, static_cast<int32_t>(k), slabItem);
  // This runs after every room's slabs, so the names are the last thing drawn.
  if (names) WriteRoomNames(p, m);
}

}  // namespace vorb
