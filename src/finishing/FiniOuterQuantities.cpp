/*
 * Turns one room's stored exterior parts into the seven area figures of the exterior result grid.
 * The floor's two part lists are decoded from their byte buffers, and the room's Exterior words
 * pick a run in each. Walls, columns, beams, ceilings and floors are summed by kind, with the Fold
 * flag choosing the general or the fold-back row. Beams and ceilings fall back to the whole-part
 * list when the fold-back run yields none. Beam sizes use the shared edit state, MemberEndA/B,
 * MemberDepth and CpxWorkLine, which the called helpers fill in.
 */
#include "finishing/FiniOuterQuantities.h"

#include <algorithm>
#include <cmath>

#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "finishing/FiniObjectLevel.h"
#include "finishing/FiniRoomView.h"
#include "finishing/FiniWallFormula.h"
#include "plan/model/PlanSectionLookup.h"
#include "plan/network/PlanLinks.h"
#include "plan/section/PlanSectionGeometry.h"

namespace vorb {

namespace {

// Upper limit on beam-group passes in AddBeams, so a run can never loop without end.
constexpr int32_t kBound = 10000;
constexpr int32_t kColumn = 1, kBeam = 2, kCeiling = 4, kWall = 5, kFloorPart = 6;

WholeRecords& PartList(PlanFloor& f, bool whole) { return whole ? f.OutFacedSecGSWork : f.OutFacedSecWork; }

float Length(const CpxOuterFaceSec& p) { return std::hypot(p.X2 - p.X1, p.Y2 - p.Y1); }

// The room's run [first, end) in a list of n parts; false when the stored
// run does not lie inside the list.
bool RunOf(int32_t first, int32_t end, size_t n, int32_t& f, int32_t& e) {
  // An empty run (first == end) is accepted and adds nothing.
  if (first < 0 || end < first || static_cast<size_t>(end) > n) return false;
  f = first, e = end;
  return true;
}

bool Crossing(const GeoSeg& a, const GeoSeg& b, GeoPoint& p) {
  // The shared IntersectMode is set to normal before every test instead of relying on whatever
  // another caller left in it.
  IntersectMode = kIntersectNormal;
  return IntersectSegments(a, b, p);
}

// Width across and length along the beam of one group of beam parts.
void BeamGroupSize(PlanModel& m, int32_t object, const std::vector<CpxOuterFaceSec>& segs, float& across,
                   float& along) {
  // The first box covers start points only; the centre c comes from it even when the box is
  // widened further down.
  float x0 = 9999, y0 = 9999, x1 = -9999, y1 = -9999;
  for (const CpxOuterFaceSec& s : segs) {
    x0 = std::min(x0, s.X1), x1 = std::max(x1, s.X1);
    y0 = std::min(y0, s.Y1), y1 = std::max(y1, s.Y1);
  }
  const GeoPoint c{(x0 + x1) / 2, (y0 + y1) / 2};
  // A beam whose ends cannot be found has no axis: its box gives both.
  m.Edit.MemberEndA = m.Edit.MemberEndB = {9999, 9999};
  GetMemberEndPoints(m, object);
  const GeoPoint a = m.Edit.MemberEndA, b = m.Edit.MemberEndB;
  if (a.x > 9000 || b.x > 9000) {
    for (const CpxOuterFaceSec& s : segs) {
      x0 = std::min({x0, s.X1, s.X2}), x1 = std::max({x1, s.X1, s.X2});
      y0 = std::min({y0, s.Y1, s.Y2}), y1 = std::max({y1, s.Y1, s.Y2});
    }
    // With no axis, the box's shorter side is the width and its longer side the length: a 0.6 × 5
    // box gives across 0.6 and along 5.
    across = std::min(x1 - x0, y1 - y0), along = std::max(x1 - x0, y1 - y0);
    return;
  }
  // Each projection t is a distance from line.x1 along the line, so hi − lo is the spread of the
  // crossings. Crossings at t = 1.2 and t = 1.5 give 0.3.
  const GeoSeg axis = ExtendedSegment(a.x, a.y, b.x, b.y, 10);
  // Extent of the crossings of the lengthened segments with a line.
  auto span = [&segs](const GeoSeg& line, bool& any) {
    float lo = 1e9f, hi = -1e9f;
    const float dx = line.x2 - line.x1, dy = line.y2 - line.y1, len = std::hypot(dx, dy);
    any = false;
    for (const CpxOuterFaceSec& s : segs) {
      GeoPoint p;
      if (!Crossing(ExtendedSegment(s.X1, s.Y1, s.X2, s.Y2, 10), line, p) || len <= 0) continue;
      const float t = ((p.x - line.x1) * dx + (p.y - line.y1) * dy) / len;
      lo = std::min(lo, t), hi = std::max(hi, t);
      any = true;
    }
    return any ? hi - lo : 0.0f;
  };
  bool any = false;
  // The perpendicular through the group's centre goes into CpxWorkLine, and its crossings with the
  // beam faces give the width.
  MakePerpendicularLine(axis.x1, axis.y1, axis.x2, axis.y2, c.x, c.y);
  across = span(CpxWorkLine, any);
  const float ax = axis.x2 - axis.x1, ay = axis.y2 - axis.y1, al = std::hypot(ax, ay);
  if (al > 0) {
    // A 200-long line along the axis through the centre, whose crossings give the length.
    const GeoSeg line{c.x - ax / al * 100, c.y - ay / al * 100, c.x + ax / al * 100, c.y + ay / al * 100};
    along = span(line, any);
  }
  // `any` still holds the width's result when al is 0, so that case is checked on its own.
  if (al <= 0 || !any) {
    for (const CpxOuterFaceSec& s : segs) {
      x0 = std::min({x0, s.X1, s.X2}), x1 = std::max({x1, s.X1, s.X2});
      y0 = std::min({y0, s.Y1, s.Y2}), y1 = std::max({y1, s.Y1, s.Y2});
    }
    along = std::max(x1 - x0, y1 - y0);
  }
}

// Beam groups of the run: (depth + width) × length of each group, into
// the general or the fold-back total by the group's state.
void AddBeams(PlanModel& m, const CpxRoom& r, const std::vector<CpxOuterFaceSec>& list, int32_t first, int32_t end,
              float& general, float& folded) {
  std::vector<bool> taken(list.size(), false);
  // Each pass takes the first untaken shown beam and claims every beam part of its group in the
  // run, hidden ones included, so no group is counted twice.
  for (int32_t pass = 0; pass < kBound; ++pass) {
    int32_t open = -1;
    for (int32_t k = first; k < end && open < 0; ++k)
      if (!taken[static_cast<size_t>(k)] && list[static_cast<size_t>(k)].Kind == kBeam &&
          list[static_cast<size_t>(k)].Shown == 1)
        open = k;
    if (open < 0) break;
    const CpxOuterFaceSec& head = list[static_cast<size_t>(open)];
    std::vector<CpxOuterFaceSec> segs;
    for (int32_t k = first; k < end; ++k) {
      const CpxOuterFaceSec& p = list[static_cast<size_t>(k)];
      if (p.Kind != kBeam || p.Group != head.Group) continue;
      taken[static_cast<size_t>(k)] = true;
      segs.push_back(p);
    }
    const auto& objs = m.Cur().PlanObjects;
    // A group whose plan object is out of range stays taken but adds nothing.
    if (head.Reference < 0 || static_cast<size_t>(head.Reference) >= objs.size()) continue;
    const CpxPlanObject& o = objs[static_cast<size_t>(head.Reference)];
    FindGirderSection(m, o.Name);
    // FindGirderSection fills m.MemberDepth. The depth is measured down from the slab level to the
    // object's mean level.
    const float depth = m.MemberDepth - (o.Level1 + o.Level2) / 2 + r.SlabLevel;
    float across = 0, along = 0;
    // Example: depth 0.5, across 0.3, along 6 gives (0.5 + 0.3) × 6 = 4.8.
    BeamGroupSize(m, head.Reference, segs, across, along);
    (head.Fold == 1 ? folded : general) += (depth + across) * along;
  }
}

// The areas of every group of selected parts of one kind in the run.
float AddAreas(const std::vector<CpxOuterFaceSec>& list, int32_t first, int32_t end, int32_t kind) {
  std::vector<bool> taken(list.size(), false);
  float sum = 0;
  for (int32_t k = first; k < end; ++k) {
    const CpxOuterFaceSec& p = list[static_cast<size_t>(k)];
    // Only a shown part can start a group. The group then takes every part of that kind and group
    // from here onward, shown or not.
    if (taken[static_cast<size_t>(k)] || p.Kind != kind || p.Shown != 1) continue;
    std::vector<CpxOuterFaceSec> group;
    for (int32_t j = k; j < end; ++j)
      if (list[static_cast<size_t>(j)].Kind == kind && list[static_cast<size_t>(j)].Group == p.Group) {
        taken[static_cast<size_t>(j)] = true;
        group.push_back(list[static_cast<size_t>(j)]);
      }
    sum += PartRunArea(group);
  }
  return sum;
}

}  // namespace

std::vector<CpxOuterFaceSec> FloorOuterParts(const PlanFloor& f, bool whole) {
  const WholeRecords& list = whole ? f.OutFacedSecGSWork : f.OutFacedSecWork;
  // A trailing partial record is dropped by the integer division.
  std::vector<CpxOuterFaceSec> out(list.Bytes.size() / CpxOuterFaceSec::kSize);
  for (size_t k = 0; k < out.size(); ++k)
    DecodeRecord(std::span<const uint8_t>(list.Bytes.data() + k * CpxOuterFaceSec::kSize, CpxOuterFaceSec::kSize),
                 out[k]);
  return out;
}

void WriteFloorOuterParts(PlanFloor& f, bool whole, const std::vector<CpxOuterFaceSec>& parts) {
  WholeRecords& w = PartList(f, whole);
  // The list's record size is set on every write, and the old bytes are replaced in full.
  w.Size = CpxOuterFaceSec::kSize;
  w.Bytes.assign(parts.size() * CpxOuterFaceSec::kSize, 0);
  for (size_t k = 0; k < parts.size(); ++k)
    EncodeRecord(parts[k], std::span<uint8_t>(w.Bytes.data() + k * CpxOuterFaceSec::kSize, CpxOuterFaceSec::kSize));
}

float PartRunArea(const std::vector<CpxOuterFaceSec>& parts) {
  // Shoelace sum over start points, done in double. Starts (0,0), (2,0), (2,2), (0,2) give twice =
  // 8, so the area is 4. Empty, one- or two-point runs give 0.
  double twice = 0;
  for (size_t k = 0; k < parts.size(); ++k) {
    const CpxOuterFaceSec& a = parts[k];
    const CpxOuterFaceSec& b = parts[(k + 1) % parts.size()];
    twice += static_cast<double>(a.X1) * b.Y1 - static_cast<double>(b.X1) * a.Y1;
  }
  return static_cast<float>(std::fabs(twice) / 2);
}

OuterQuantities CalcRoomOuterFaceQty(PlanModel& m, int32_t room, float openingLimit) {
  OuterQuantities q{};
  PlanFloor& f = m.Cur();
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  // A room index out of range returns all seven figures as zero.
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return q;
  const CpxRoom& r = rooms[static_cast<size_t>(room)];
  const std::vector<CpxOuterFaceSec> parts = FloorOuterParts(f, false), whole = FloorOuterParts(f, true);
  int32_t p0 = 0, p1 = 0, w0 = 0, w1 = 0;
  if (!RunOf(r.Exterior[0], r.Exterior[1], parts.size(), p0, p1) ||
      !RunOf(r.Exterior[2], r.Exterior[3], whole.size(), w0, w1))
    return q;
  // Storey height above the room's slab, used for columns and for walls without a level.
  const float storey = StoreyHeightOf(m.CurFloor) + r.SlabLevel;
  // 1. Walls, each opening of the room deducted once from the wall part
  // it stands in.
  const std::vector<CpxRoomOpening> openings = ReadRoomList<CpxRoomOpening>(f, kFiniRoomOpenings);
  int32_t o0 = 0, o1 = 0;
  FiniRoomView::Clip(r.Openings, openings.size(), o0, o1);
  // Indexed by FixAll position, so each opening is taken off at most one wall part, the first in
  // run order whose perpendicular meets it.
  std::vector<bool> openingTaken(f.FixAll.size(), false);
  for (int32_t k = p0; k < p1; ++k) {
    const CpxOuterFaceSec& p = parts[static_cast<size_t>(k)];
    if (p.Kind != kWall || p.Shown != 1) continue;
    const float len = Length(p);
    float h = GetObjectLevel(m, p.Reference);
    // A level above 9000 counts as unset and falls back to the storey height.
    if (h > 9000) h = storey;
    float deducted = 0;
    for (int32_t i = o0; i < o1; ++i) {
      const int32_t o = openings[static_cast<size_t>(i)].Opening;
      if (o < 0 || static_cast<size_t>(o) >= f.FixAll.size() || openingTaken[static_cast<size_t>(o)]) continue;
      const FixAllRec& fix = f.FixAll[static_cast<size_t>(o)];
      if (fix.FixLink != p.Reference) continue;
      // The perpendicular from the opening's position must meet this part's segment, or the
      // opening belongs to another stretch of the same wall.
      MakePerpendicularLine(p.X1, p.Y1, p.X2, p.Y2, fix.FixA, fix.FixB);
      GeoPoint at;
      if (!Crossing(CpxWorkLine, {p.X1, p.Y1, p.X2, p.Y2}, at)) continue;
      openingTaken[static_cast<size_t>(o)] = true;
      float w = 0, oh = 0;
      OpeningSize(m, o, w, oh);
      // Sizes above 8000 are unset: the width becomes the part's length and the height the wall
      // height.
      if (w > 8000) w = len;
      if (oh > 8000) oh = h;
      // With a limit of 0.5, a 0.8 × 1.0 opening is taken off, while a 0.6 × 0.6 one (0.36) stays
      // in the wall area.
      if (openingLimit < w * oh) deducted += w * oh;
    }
    q[p.Fold == 1 ? kQtyFoldWall : kQtyWall] += len * h - deducted;
  }
  // 3. Columns over the storey.
  for (int32_t k = p0; k < p1; ++k) {
    const CpxOuterFaceSec& p = parts[static_cast<size_t>(k)];
    // Every shown column face, fold-back or not, counts as face length × storey height in the
    // single column row.
    if (p.Kind == kColumn && p.Shown == 1) q[kQtyColumn] += Length(p) * storey;
  }
  // 4, 5. Beams; without fold-back beams the whole beams stand for them.
  AddBeams(m, r, parts, p0, p1, q[kQtyBeam], q[kQtyFoldBeam]);
  // Below 0.01 counts as no fold-back beams. Both totals of the whole beams then go into the
  // fold-back row.
  if (q[kQtyFoldBeam] < 0.01f) {
    float none = 0;
    AddBeams(m, r, whole, w0, w1, none, q[kQtyFoldBeam]);
    q[kQtyFoldBeam] += none;
  }
  // 6, 7. Ceilings (the whole ceilings when no fold-back) and floors.
  q[kQtyFoldCeiling] = AddAreas(parts, p0, p1, kCeiling);
  if (q[kQtyFoldCeiling] < 0.01f) q[kQtyFoldCeiling] = AddAreas(whole, w0, w1, kCeiling);
  // Floors have no whole-list fallback.
  q[kQtyFoldFloor] = AddAreas(parts, p0, p1, kFloorPart);
  return q;
}

}  // namespace vorb
