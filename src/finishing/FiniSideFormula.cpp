/*
 * Writes the column-side (3021/3022) and beam-side (3031/3032) formula lines of one room into
 * w.FormulaLines. MakeRoomColumnFormulas first updates the exterior flags of a kind-0 room's
 * column lines in the plan, groups the column lines into runs per member and side, and writes one
 * item per run plus free-standing columns on the inner side. MakeBeamSideFormula loads each beam
 * ring into the shared scratch w.PieceSegments, splits off its exterior part rings and the inner
 * pieces left outside them, and writes each piece through MakeBeamSideLine. MakeBeamSideLine in
 * turn asks CountExposedBeamSides how many long sides hang free. Each heading is pushed before its
 * items and rewritten afterwards with the total through RewriteSummary.
 */
#include "finishing/FiniSideFormula.h"

#include <algorithm>
#include <cmath>

#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "finishing/FiniCeilingFormula.h"
#include "finishing/FiniFloorFormula.h"
#include "finishing/FiniRoomView.h"
#include "plan/network/PlanRegions.h"
#include "plan/rooms/PlanRooms.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// A box test: both coordinates must differ by less than tol, not the straight-line distance.
bool Near(float ax, float ay, float bx, float by, float tol) {
  return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

// A ring segment of PieceSegments that is the cut where an inner piece of
// a beam meets the beam's exterior part: it lies inside the beam, so it is
// no side of it.
constexpr uint8_t kCutEdge = 1;

float DistanceToSegment(float px, float py, float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
  // The point is projected onto the segment with its parameter clamped to [0, 1]; a zero-length
  // segment measures to its start point.
  const float t = len2 > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

// The ring's points turned counter-clockwise.
std::vector<GeoPoint> CounterClockwise(std::vector<GeoPoint> pts) {
  // Twice the signed shoelace area; a negative sum means clockwise. For (0,0),(0,1),(1,1),(1,0) it
  // is -2, so that ring is reversed.
  double twice = 0;
  for (size_t k = 0; k < pts.size(); ++k) {
    const GeoPoint &a = pts[k], &b = pts[(k + 1) % pts.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (twice < 0) std::reverse(pts.begin(), pts.end());
  return pts;
}

// The exterior beam parts of one member as rings: each run of consecutive
// parts of one group.
std::vector<std::vector<FiniWorkSeg>> ExteriorPartRings(const std::vector<CpxOuterFaceSec>& parts, const BeamRing& g) {
  std::vector<std::vector<FiniWorkSeg>> rings;
  const CpxOuterFaceSec* previous = nullptr;
  for (const CpxOuterFaceSec& p : parts) {
    // previous is updated before the member filter, so a part of another member between two of
    // this member's parts ends the run.
    const bool same = previous != nullptr && previous->Reference == p.Reference && previous->Group == p.Group;
    previous = &p;
    if (p.Reference != g.Member) continue;
    if (!same || rings.empty()) rings.emplace_back();
    FiniWorkSeg s;
    s.Tag = p.Reference;
    // The beam depth rides in Obj as thousandths, rounded (0.45 gives 450); MakeBeamSideLine
    // divides it back by 1000.
    s.Obj = static_cast<int32_t>(std::lround(g.Depth * 1000));
    s.X1 = p.X1, s.Y1 = p.Y1, s.X2 = p.X2, s.Y2 = p.Y2;
    rings.back().push_back(s);
  }
  return rings;
}

// Flags every segment of `ring` that does not lie on the beam ring `beam`:
// it is a cut through the beam.
void FlagCuts(std::vector<FiniWorkSeg>& ring, const std::vector<FiniWorkSeg>& beam) {
  // With no beam ring the segments keep the flags they had.
  if (beam.empty()) return;
  for (FiniWorkSeg& s : ring) {
    // A segment counts as on the beam when its midpoint lies within 0.001 of any beam segment;
    // otherwise it is flagged as a cut.
    const float mx = (s.X1 + s.X2) / 2, my = (s.Y1 + s.Y2) / 2;
    const bool onBeam = std::any_of(beam.begin(), beam.end(), [&](const FiniWorkSeg& b) {
      return DistanceToSegment(mx, my, b.X1, b.Y1, b.X2, b.Y2) < 0.001f;
    });
    s.Flag = onBeam ? 0 : kCutEdge;
  }
}

// The pieces of the beam ring `beam` left outside the exterior part rings,
// each a closed ring keyed like the beam, its cuts flagged.
std::vector<std::vector<FiniWorkSeg>> InnerBeamPieces(const std::vector<FiniWorkSeg>& beam,
                                                      const std::vector<std::vector<FiniWorkSeg>>& cuts) {
  auto points = [](const std::vector<FiniWorkSeg>& ring) {
    std::vector<GeoPoint> pts;
    for (const FiniWorkSeg& s : ring) pts.push_back({s.X1, s.Y1});
    return CounterClockwise(pts);
  };
  // Starts from the whole beam outline and splits every remaining piece by each cut ring of at
  // least three segments. Each region with at least three points replaces the piece, so a piece
  // that yields no region drops out.
  std::vector<std::vector<GeoPoint>> pieces{points(beam)};
  for (const std::vector<FiniWorkSeg>& cut : cuts) {
    if (cut.size() < 3) continue;
    std::vector<std::vector<GeoPoint>> left;
    for (const std::vector<GeoPoint>& piece : pieces) {
      RegionWork rw;
      rw.PerimeterSegments = ClosedChain(piece);
      rw.CutSegments = ClosedChain(points(cut));
      SplitOutlineByLines(rw);
      BuildRegionsFromPieces(rw);
      for (const CpxListRow& row : rw.RegionRows) {
        std::vector<GeoPoint> region;
        for (int32_t k = RowFirst(row); k < RowEnd(row) && k < static_cast<int32_t>(rw.CrossSegments.size()); ++k)
          region.push_back({rw.CrossSegments[static_cast<size_t>(k)].X1, rw.CrossSegments[static_cast<size_t>(k)].Y1});
        if (region.size() >= 3) left.push_back(std::move(region));
      }
    }
    pieces = std::move(left);
  }
  std::vector<std::vector<FiniWorkSeg>> out;
  for (const std::vector<GeoPoint>& piece : pieces) {
    std::vector<FiniWorkSeg> ring;
    for (size_t k = 0; k < piece.size(); ++k) {
      // Each new segment copies the beam's first segment so its Tag and the depth in Obj carry
      // over; only Vtx and the end points change.
      FiniWorkSeg s = beam.front();
      s.Vtx = 0;
      s.X1 = piece[k].x, s.Y1 = piece[k].y;
      s.X2 = piece[(k + 1) % piece.size()].x, s.Y2 = piece[(k + 1) % piece.size()].y;
      ring.push_back(s);
    }
    FlagCuts(ring, beam);
    out.push_back(std::move(ring));
  }
  return out;
}

// One side's column lines over `runs` (first, last line of the room, each
// a run along one column); returns the side's area.
float MakeColumnSideFormula(const PlanFloor& f, FiniWork& w, int32_t room, int32_t side,
                            const std::vector<std::pair<int32_t, int32_t>>& runs) {
  const FiniRoomView v(f, room);
  auto& out = w.FormulaLines;
  // Side 0 writes the outer heading 3021 and side 1 the inner heading 3022; the items are all
  // coded 302.
  const std::string label = side == 0 ? "3021\\[外面柱]" : "3022\\[内面柱]";
  out.push_back(label);
  const std::string ch = FormatUp2(v.Room.Ch);
  float total = 0;
  int32_t n = 0;
  for (const auto& [a, z] : runs) {
    // Each run gives one item: its summed line length times the ceiling height, placed at the
    // centre of the box around the run's start points. Lengths 0.3 + 0.5 with Ch 2.5 give
    // 0.80x2.50 = 2.00.
    float len = 0, x0 = 9999, x1 = -9999, y0 = 9999, y1 = -9999;
    for (int32_t k = a; k <= z; ++k) {
      len += v.LineLength(k);
      const CpxRoomLine& l = v.Line(k);
      x0 = std::min(x0, l.X1), x1 = std::max(x1, l.X1), y0 = std::min(y0, l.Y1), y1 = std::max(y1, l.Y1);
    }
    const float area = len * v.Room.Ch;
    out.push_back("302\\+C" + ItemLetter(n++, 'a') + "\\" + FormatUp2(len) + "x" + ch + "\\" + FormatUp2(area) +
                  "\\_" + MillimetreText((x0 + x1) / 2) + "\\" + MillimetreText((y0 + y1) / 2));
    total += area;
  }
  // Only the inner side adds free-standing columns: each distinct member in the scratch rows (the
  // row text is its index) measured round its outline.
  if (side == 1) {
    GroupRoomFacesByMember(f, w, room);
    std::string previous, cx, cy;
    for (const FiniListRow& row : w.ScratchRows) {
      if (row.Text == previous) continue;
      previous = row.Text;
      const float area = MeasureMemberOutline(f, w, std::stoi(row.Text), v.Room.Kind == 1, cx, cy) * v.Room.Ch;
      if (area <= 0) continue;
      // The column-side subheading is pushed only when no run item came before it.
      if (n == 0) out.push_back("302\\[柱側面]");
      // The perimeter is the outline length, recovered from the area to print as the item's
      // length.
      const float perimeter = area / v.Room.Ch;
      out.push_back("302\\+C" + ItemLetter(n++, 'a') + "\\" + FormatUp2(perimeter) + "x" + ch + "\\" +
                    FormatUp2(area) + "\\_" + cx + "\\" + cy);
      total += area;
    }
  }
  // The side's heading is rewritten to carry the total of all its items.
  RewriteSummary(out, label, label + "↓\\㎡\\=" + FormatUp2(total));
  return total;
}

}  // namespace

void MakeRoomColumnFormulas(PlanModel& m, FiniWork& w, int32_t room) {
  PlanFloor& f = m.Cur();
  FiniRoomView v(f, room);
  // count is taken before the rewrite below; the rewrite only changes flags, so the room's line
  // count stays the same.
  const int32_t count = v.LineCount();
  if (v.Room.Kind == 0 && count > 0) {
    std::vector<CpxRoomLine> lines = v.Lines;
    // In a kind-0 room every column line's exterior flag is cleared and then set again only where
    // an exterior column part runs the opposite way over the line. That part's end must meet the
    // line's start and its start the next line's start, each within 0.001.
    for (int32_t k = v.L0; k < v.L1; ++k)
      if (lines[static_cast<size_t>(k)].Kind == 1) lines[static_cast<size_t>(k)].OuterFace = 0;
    for (const CpxOuterFaceSec& p : RoomOuterParts(f, v.Room, 1))
      for (int32_t k = 0; k < count; ++k) {
        const CpxRoomLine &a = v.Line(k), &b = v.NextLine(k);
        if (Near(a.X1, a.Y1, p.X2, p.Y2, 0.001f) && Near(b.X1, b.Y1, p.X1, p.Y1, 0.001f))
          lines[static_cast<size_t>(v.L0 + k)].OuterFace = 1;
      }
    // The whole line list goes back into the plan and the view is rebuilt so the runs below see
    // the new flags.
    WriteRoomList(f, kFiniRoomLines, lines);
    v = FiniRoomView(f, room);
  }
  for (int32_t side : {0, 1}) {
    std::vector<std::pair<int32_t, int32_t>> runs;
    for (int32_t k = 0; k < count; ++k) {
      const CpxRoomLine& l = v.Line(k);
      // Side 0 takes column lines flagged exterior and side 1 the rest.
      if (l.Kind != 1 || (l.OuterFace == 1) != (side == 0)) continue;
      if (!runs.empty() && runs.back().second == k - 1 && v.Line(k - 1).Back == l.Back)
        runs.back().second = k;
      else
        runs.push_back({k, k});
    }
    MakeColumnSideFormula(f, w, room, side, runs);
  }
}

int32_t CountExposedBeamSides(PlanModel& m, const FiniWork& w, int32_t room) {
  const auto& ring = w.PieceSegments;
  if (ring.empty()) return 0;
  // A line perpendicular to the member's axis through the centre of the ring's box crosses the
  // ring's long sides. MakePerpendicularLine leaves it in CpxWorkLine, which is read right after
  // the call.
  const GeoSeg a = MemberAxis(m, ring.front().Tag);
  float x0 = 9999, x1 = -9999, y0 = 9999, y1 = -9999;
  for (const FiniWorkSeg& s : ring)
    x0 = std::min(x0, s.X1), x1 = std::max(x1, s.X1), y0 = std::min(y0, s.Y1), y1 = std::max(y1, s.Y1);
  MakePerpendicularLine(a.x1, a.y1, a.x2, a.y2, (x0 + x1) / 2, (y0 + y1) / 2);
  const GeoSeg cross = CpxWorkLine;
  std::vector<GeoPoint> hits, sides;
  int32_t cutSides = 0;
  for (const FiniWorkSeg& s : ring) {
    GeoPoint p;
    IntersectMode = kIntersectNormal;
    if (!IntersectSegments(cross, {s.X1, s.Y1, s.X2, s.Y2}, p)) continue;
    // A crossing at the same point as the first one, as at a shared vertex, is not counted twice.
    if (!hits.empty() && std::fabs(p.x - hits[0].x) <= 0.001f && std::fabs(p.y - hits[0].y) <= 0.001f) continue;
    hits.push_back(p);
    // A cut inside the beam hangs no side.
    if (s.Flag == kCutEdge)
      ++cutSides;
    else
      sides.push_back(p);
    if (hits.size() == 2) break;
  }
  const FiniRoomView v(m.Cur(), room);
  // Cut crossings count as covered. Any other crossing counts when the perpendicular meets a room
  // outline edge within 0.01 of it.
  int32_t onOutline = cutSides;
  for (const GeoPoint& s : sides) {
    float nearest = 9999;
    for (int32_t k = 0; k < v.LineCount(); ++k) {
      const CpxRoomLine &l = v.Line(k), &n = v.NextLine(k);
      GeoPoint p;
      IntersectMode = kIntersectNormal;
      if (IntersectSegments(cross, {l.X1, l.Y1, n.X1, n.Y1}, p))
        nearest = std::min(nearest, std::hypot(p.x - s.x, p.y - s.y));
    }
    if (nearest < 0.01f) ++onOutline;
  }
  // With one long side on the outline and the other free the result is 1; when the perpendicular
  // crosses the ring nowhere it is 2.
  return 2 - onOutline;
}

float MakeBeamSideLine(PlanModel& m, FiniWork& w, int32_t room, int32_t n) {
  auto& ring = w.PieceSegments;
  if (ring.empty() || ring.size() > 998) return 0;
  // The side height comes back from thousandths: Obj 450 gives 0.45.
  const float side = static_cast<float>(ring.front().Obj) / 1000;
  float x0 = 9999, x1 = -9999, y0 = 9999, y1 = -9999;
  for (const FiniWorkSeg& s : ring)
    x0 = std::min(x0, s.X1), x1 = std::max(x1, s.X1), y0 = std::min(y0, s.Y1), y1 = std::max(y1, s.Y1);
  float width = 0, length = 0;
  MeasureBeamPieceRing(m, w, width, length);
  // Two free sides of 0.45 plus a soffit width of 0.3 give 1.20; with length 5 the area is 6.00.
  const float developed = static_cast<float>(CountExposedBeamSides(m, w, room)) * side + width;
  const float area = developed * length;
  w.FormulaLines.push_back("303\\+B" + ItemLetter(n, 'a') + "\\" + FormatUp2(developed) + "x" + FormatUp2(length) +
                           "\\" + FormatUp2(area) + "\\_" + MillimetreText((x0 + x1) / 2) + "\\" +
                           MillimetreText((y0 + y1) / 2));
  return area;
}

void MakeBeamSideFormula(PlanModel& m, FiniWork& w, int32_t room) {
  const PlanFloor& f = m.Cur();
  const CpxRoom r = FiniRoomView(f, room).Room;
  const std::vector<BeamRing> rings = GroupRoomBeamPieces(f, room);
  const std::vector<CpxOuterFaceSec> parts = RoomOuterParts(f, r, 2);
  auto& out = w.FormulaLines;
  // Beams along the room's exterior faces: the rings of their exterior
  // parts, the cut where a part meets the rest of its beam no side of it.
  out.push_back("3031\\[外面梁]");
  float outer = 0, inner = 0;
  int32_t n = 0;
  // The exterior part rings of every beam ring are kept so the inner pass below can cut them out.
  std::vector<std::vector<std::vector<FiniWorkSeg>>> exterior(rings.size());
  for (size_t g = 0; g < rings.size(); ++g) {
    exterior[g] = ExteriorPartRings(parts, rings[g]);
    // LoadBeamRing fills the shared PieceSegments with the whole ring, which is copied before each
    // exterior ring overwrites it.
    LoadBeamRing(f, w, rings[g]);
    const std::vector<FiniWorkSeg> beam = w.PieceSegments;
    for (const std::vector<FiniWorkSeg>& ring : exterior[g]) {
      w.PieceSegments = ring;
      FlagCuts(w.PieceSegments, beam);
      // n runs on across all beam rings, so the outer items are lettered in one sequence.
      outer += MakeBeamSideLine(m, w, room, n++);
    }
  }
  // The rest of every beam: a beam with exterior parts by its pieces left
  // outside them, any other by its whole ring.
  out.push_back("3032\\[内面梁]");
  // The inner items start their letters again from the first.
  n = 0;
  for (size_t g = 0; g < rings.size(); ++g) {
    LoadBeamRing(f, w, rings[g]);
    if (exterior[g].empty()) {
      inner += MakeBeamSideLine(m, w, room, n++);
      continue;
    }
    // A ring of fewer than three segments cannot be split into pieces, so its inner rest writes
    // nothing.
    if (w.PieceSegments.size() < 3) continue;
    for (const std::vector<FiniWorkSeg>& piece : InnerBeamPieces(w.PieceSegments, exterior[g])) {
      w.PieceSegments = piece;
      inner += MakeBeamSideLine(m, w, room, n++);
    }
  }
  // The scratch ring is emptied so the last piece is not left for later users of PieceSegments.
  w.PieceSegments.clear();
  RewriteSummary(out, "3031\\[外面梁]", "3031\\[外面梁]↓\\㎡\\=" + FormatUp2(outer));
  RewriteSummary(out, "3032\\[内面梁]", "3032\\[内面梁]↓\\㎡\\=" + FormatUp2(inner));
}

}  // namespace vorb
