/*
 * Builds the ceiling (201) and cornice (202) formula lines of a room and appends them to
 * w.FormulaLines. The ceiling starts from the floor's 101 lines already there and recodes them. It
 * then subtracts each beam's soffit: beam pieces are grouped by member, loaded as a closed ring
 * into w.PieceSegments, and measured across and along the member's axis. The cornice sums the
 * boundary lengths along walls and columns less the stretches under beams, then adds free-standing
 * column outlines and inner beam edges. Several scratch values are shared: w.PieceSegments,
 * w.PerimeterSegments, the global IntersectMode, and CpxWorkLine as written by
 * MakePerpendicularLine.
 */
#include "finishing/FiniCeilingFormula.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "finishing/FiniFloorFormula.h"
#include "finishing/FiniRoomView.h"
#include "plan/network/PlanNetwork.h"
#include "plan/rooms/PlanRooms.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// The text after the first "=" of the first line holding `word` among the
// lines starting with `code`.
std::string ValueAfterEquals(const std::string& line) {
  // Returns everything after the first "=", or an empty string when there is none: "…\\=12.50"
  // gives "12.50".
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

// The points where `line` crosses the sides of the ring in PieceSegments,
// in ring order; the distance between the first and the next one that
// differs from it by more than 0.01, or 0 without two.
float CrossingSpan(const FiniWork& w, const GeoSeg& line) {
  bool first = false;
  GeoPoint p0;
  for (const FiniWorkSeg& s : w.PieceSegments) {
    GeoPoint p;
    // IntersectMode is a global setting, so it is set to normal before each call.
    IntersectMode = kIntersectNormal;
    if (!IntersectSegments(line, {s.X1, s.Y1, s.X2, s.Y2}, p)) continue;
    if (!first) {
      first = true;
      p0 = p;
    } else if (std::fabs(p.x - p0.x) > 0.01f || std::fabs(p.y - p0.y) > 0.01f) {
      return std::hypot(p.x - p0.x, p.y - p0.y);
    }
  }
  return 0;
}

}  // namespace

GeoSeg MemberAxis(PlanModel& m, int32_t member) {
  // When GetObjectAxisEnds succeeds, the axis is read from m.WorkSeg.
  if (GetObjectAxisEnds(m, m.CurFloor, member)) return m.WorkSeg;
  const PlanFloor& f = m.Cur();
  if (member < 0 || static_cast<size_t>(member) >= f.PlanObjects.size()) return {};
  const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(member)];
  const int32_t n = static_cast<int32_t>(f.OutlineVertices.size());
  const int32_t a = std::clamp(o.OutlineFirst, 0, n), z = std::clamp(o.OutlineEnd, a, n);
  if (z - a < 2) return {};
  // The fallback is a segment as long as the longest outline edge and parallel to it, centred on
  // the mean of the vertices. For corners (0,0), (4,0), (4,1), (0,1) this gives (0,0.5)–(4,0.5);
  // on a tie, the first edge is kept.
  float best = -1, dx = 0, dy = 0, cx = 0, cy = 0;
  for (int32_t i = a; i < z; ++i) {
    const CpxOutlineVertex& p = f.OutlineVertices[static_cast<size_t>(i)];
    const CpxOutlineVertex& q = f.OutlineVertices[static_cast<size_t>(i + 1 < z ? i + 1 : a)];
    cx += p.X / static_cast<float>(z - a), cy += p.Y / static_cast<float>(z - a);
    const float len = std::hypot(q.X - p.X, q.Y - p.Y);
    if (len > best) best = len, dx = q.X - p.X, dy = q.Y - p.Y;
  }
  return {cx - dx / 2, cy - dy / 2, cx + dx / 2, cy + dy / 2};
}

std::vector<BeamRing> GroupRoomBeamPieces(const PlanFloor& f, int32_t room) {
  const FiniRoomView v(f, room);
  std::vector<BeamRing> rings;
  std::vector<bool> taken(static_cast<size_t>(std::max(v.B1 - v.B0, 0)), false);
  for (int32_t k = v.B0; k < v.B1; ++k) {
    const RoomPartRec& p = v.Beams[static_cast<size_t>(k)];
    if (taken[static_cast<size_t>(k - v.B0)] || FiniRoomView::PieceDropped(p)) continue;
    // Rings follow the order of each member's first piece. A member's pieces need not be adjacent
    // in the list, dropped pieces are left out, and `taken` stops a member from starting a second
    // ring.
    BeamRing ring{p.Member, p.Level, k, k, {}};
    for (int32_t e = k; e < v.B1; ++e) {
      const RoomPartRec& q = v.Beams[static_cast<size_t>(e)];
      if (q.Member != p.Member || FiniRoomView::PieceDropped(q)) continue;
      taken[static_cast<size_t>(e - v.B0)] = true;
      ring.Pieces.push_back(e);
      ring.Last = e;
    }
    rings.push_back(std::move(ring));
  }
  return rings;
}

void LoadBeamRing(const PlanFloor& f, FiniWork& w, const BeamRing& ring) {
  const std::vector<RoomPartRec> pieces = ReadRoomList<RoomPartRec>(f, kFiniRoomBeams);
  w.PieceSegments.clear();
  for (const int32_t k : ring.Pieces) {
    if (k < 0 || static_cast<size_t>(k) >= pieces.size()) continue;
    const RoomPartRec& p = pieces[static_cast<size_t>(k)];
    FiniWorkSeg s;
    s.Tag = ring.Member;
    s.Obj = static_cast<int32_t>(Round(ring.Depth * 1000.0));
    s.X1 = p.X1, s.Y1 = p.Y1;
    s.Vtx = k;
    w.PieceSegments.push_back(s);
  }
  auto& r = w.PieceSegments;
  // Only start points are stored. Each side ends at the next side's start and the last side wraps
  // to the first, which closes the ring.
  for (size_t k = 0; k < r.size(); ++k) r[k].X2 = r[(k + 1) % r.size()].X1, r[k].Y2 = r[(k + 1) % r.size()].Y1;
}

void MeasureBeamPieceRing(PlanModel& m, FiniWork& w, float& width, float& length) {
  width = length = 0;
  auto& ring = w.PieceSegments;
  // Fewer than three sides cannot enclose a beam, so both results stay 0.
  if (ring.size() < 3) return;
  const FiniWorkSeg& last = ring.back();
  // A ring that is not closed within 0.001 gets a closing side; rings from LoadBeamRing are
  // already closed.
  if (std::fabs(last.X2 - ring.front().X1) > 0.001f || std::fabs(last.Y2 - ring.front().Y1) > 0.001f) {
    FiniWorkSeg close = last;
    close.X1 = last.X2, close.Y1 = last.Y2, close.X2 = ring.front().X1, close.Y2 = ring.front().Y1;
    ring.push_back(close);
  }
  const GeoSeg a = MemberAxis(m, ring.front().Tag);
  const GeoSeg axis = ExtendedSegment(a.x1, a.y1, a.x2, a.y2, 10);
  int32_t longSide = -1, endSide = -1;
  float longest = -9999;
  for (size_t k = 0; k < ring.size(); ++k) {
    const FiniWorkSeg& s = ring[k];
    longest = std::max(longest, SegLength(s));
    const GeoSeg side = ExtendedSegment(s.X1, s.Y1, s.X2, s.Y2, 10);
    GeoPoint p;
    IntersectMode = kIntersectNormal;
    // The first side the lengthened axis misses runs along the beam and gives the width; the first
    // side it crosses is an end and gives the length.
    if (!IntersectSegments(axis, side, p)) {
      if (longSide < 0) longSide = static_cast<int32_t>(k);
    } else if (endSide < 0) {
      endSide = static_cast<int32_t>(k);
    }
  }
  // The perpendicular through a side's midpoint is left in CpxWorkLine and measured across the
  // ring. For a 6 × 0.4 ring along the x axis, a long side gives 0.4 and an end side gives 6.
  auto spanAcross = [&](int32_t k) {
    const FiniWorkSeg& s = ring[static_cast<size_t>(k)];
    MakePerpendicularLine(s.X1, s.Y1, s.X2, s.Y2, (s.X1 + s.X2) / 2, (s.Y1 + s.Y2) / 2);
    return CrossingSpan(w, CpxWorkLine);
  };
  if (longSide >= 0) width = spanAcross(longSide);
  length = endSide >= 0 ? spanAcross(endSide) : longest;
  // A span over 9000 on either measure zeroes both, so MakeCeilingFormula skips the beam because
  // its area is 0.
  if (width > 9000 || length > 9000) width = length = 0;
}

float MakeCeilingFormula(PlanModel& m, FiniWork& w, int32_t room) {
  const PlanFloor& f = m.Cur();
  auto& out = w.FormulaLines;
  // 1. The floor's lines under the ceiling's code.
  std::vector<std::string> copies;
  float area = 0;
  for (const std::string& line : out) {
    // Only floor (101) lines are copied. The copies gather in a separate list because appending to
    // `out` while looping over it would invalidate the loop.
    if (line.compare(0, 3, "101") != 0) continue;
    // The floor-area line becomes the ceiling line and its value the starting area; a later such
    // line overrides both.
    if (line.find("床") != std::string::npos) {
      copies.push_back("2011\\[天井]\\㎡\\=" + ValueAfterEquals(line));
      area = std::strtof(ValueAfterEquals(line).c_str(), nullptr);
    } else if (line.find("柱") != std::string::npos && line.find('=') != std::string::npos) {
      copies.push_back("2011\\[柱]⊿\\㎡\\=" + ValueAfterEquals(line));
    } else {
      // Other floor lines keep their text under code 201.
      copies.push_back("201" + line.substr(3));
    }
  }
  out.insert(out.end(), copies.begin(), copies.end());
  // 2. The soffit of every beam.
  float beams = 0;
  int32_t n = 0;
  for (const BeamRing& ring : GroupRoomBeamPieces(f, room)) {
    LoadBeamRing(f, w, ring);
    // The start of the first piece, in millimetres, locates the beam in its line.
    const FiniWorkSeg first = w.PieceSegments.empty() ? FiniWorkSeg{} : w.PieceSegments.front();
    float width = 0, length = 0;
    MeasureBeamPieceRing(m, w, width, length);
    const float a = width * length;
    // Beams that measure to nothing are left out and do not advance the letter, and the beam
    // heading is added only before the first beam with an area.
    if (a <= 0) continue;
    if (n == 0) out.push_back("2011\\@1\\[梁]");
    // A 5.00 × 0.40 beam writes 5.00x0.40 and 2.00, so a floor area of 20.00 leaves 18.00 for the
    // ceiling.
    out.push_back("2001\\@2\\-B" + ItemLetter(n, 'a') + "\\-" + FormatUp2(length) + "x" + FormatUp2(width) + "\\-" +
                  FormatUp2(a) + "\\_" + MillimetreText(first.X1) + "\\" + MillimetreText(first.Y1) + "\\0\\0");
    beams += a;
    area -= a;
    ++n;
  }
  w.PieceSegments.clear();
  // 3. The summaries.
  bool ceiling = false, beam = false;
  // Only the first line containing 天 and the first containing 梁 are rewritten: with the net
  // ceiling area and with the negated beam total, for example =18.00 and =-2.00.
  for (std::string& line : out) {
    if (!ceiling && line.find("天") != std::string::npos) {
      line = "2011\\[天井]↓\\㎡\\=" + FormatUp2(area);
      ceiling = true;
    } else if (!beam && line.find("梁") != std::string::npos) {
      line = "2011\\@1\\[梁]⊿\\㎡\\=-" + FormatUp2(beams);
      beam = true;
    }
  }
  return area;
}

bool CollectFaceRing(const FiniRoomView& v, FiniWork& w, int32_t key, std::vector<bool>& marked) {
  w.PerimeterSegments.clear();
  // resize only adds false entries, so pieces marked by earlier calls stay marked across keys.
  marked.resize(static_cast<size_t>(std::max(v.B1 - v.B0, 0)), false);
  bool met = false;
  // Takes the unmarked pieces of `key` from the start of the range and stops at the first unmarked
  // piece of another member. The result tells whether any unmarked piece was met, not whether any
  // was taken.
  for (int32_t k = v.B0; k < v.B1; ++k) {
    if (marked[static_cast<size_t>(k - v.B0)]) continue;
    met = true;
    const RoomPartRec& p = v.Beams[static_cast<size_t>(k)];
    if (p.Member != key) break;
    marked[static_cast<size_t>(k - v.B0)] = true;
    FiniWorkSeg s;
    s.Tag = FiniRoomView::PieceLine(p);
    s.Flag = p.Zero4 == 1 ? 1 : 0;
    s.X1 = p.X1, s.Y1 = p.Y1;
    s.Vtx = k;
    w.PerimeterSegments.push_back(s);
  }
  auto& r = w.PerimeterSegments;
  for (size_t k = 0; k < r.size(); ++k) r[k].X2 = r[(k + 1) % r.size()].X1, r[k].Y2 = r[(k + 1) % r.size()].Y1;
  return met;
}

float MakeCorniceFormula(PlanModel& m, FiniWork& w, int32_t room) {
  const PlanFloor& f = m.Cur();
  const FiniRoomView v(f, room);
  const int32_t count = v.LineCount();
  std::vector<bool> covered(static_cast<size_t>(std::max(count, 0)), false);
  float beamWalls = 0, beamColumns = 0;
  // 1. Boundary stretches under a beam take the beam's edge, not a cornice:
  // in a traced room the lines its pieces lie on; in an individual room the
  // boundary sides of its beam rings, collected group by group.
  if (v.Room.Kind == 0) {
    for (int32_t k = v.B0; k < v.B1; ++k) {
      const RoomPartRec& p = v.Beams[static_cast<size_t>(k)];
      const int32_t line = FiniRoomView::PieceLine(p) - v.L0;
      // A beam piece covers its boundary line only when it lies on a line of this room and has no
      // neighbour.
      if (FiniRoomView::PieceDropped(p) || line < 0 || line >= count || FiniRoomView::PieceNeighbour(p) >= 0) continue;
      covered[static_cast<size_t>(line)] = true;
    }
  } else if (v.Room.Kind == 1) {
    std::vector<bool> marked;
    int32_t key = 2500;
    // Keys rise from 2500, one ring per call, until every piece is marked or 10000 calls have run.
    // Members ordered 2500, 2500, 2501 take three calls, and the third finds nothing left.
    for (int32_t call = 0; call < 10000 && CollectFaceRing(v, w, key, marked); ++call, ++key)
      for (const FiniWorkSeg& s : w.PerimeterSegments) {
        const int32_t line = s.Tag - v.L0;
        if (s.Flag != 1 || s.Tag < 0 || line < 0 || line >= count) continue;
        if (v.Line(line).Kind == 5) beamWalls += SegLength(s);
        if (v.Line(line).Kind == 1) beamColumns += SegLength(s);
      }
    w.PerimeterSegments.clear();
  }
  // 2. The boundary along walls and columns.
  float walls = 0, columns = 0;
  for (int32_t k = 0; k < count; ++k) {
    if (covered[static_cast<size_t>(k)]) continue;
    const CpxRoomLine& l = v.Line(k);
    // Bulk rooms skip wall lines whose back object's name starts with "-", and individual rooms
    // skip lines whose Back is over 9000.
    if (v.Room.Kind == 0 && l.Kind == 5 && l.Back >= 0 && static_cast<size_t>(l.Back) < f.PlanObjects.size() &&
        f.PlanObjects[static_cast<size_t>(l.Back)].Name.rfind("-", 0) == 0)
      continue;
    if (v.Room.Kind == 1 && l.Back > 9000) continue;
    if (l.Kind == 5) walls += v.LineLength(k);
    if (l.Kind == 1) columns += v.LineLength(k);
  }
  // 3. Free-standing columns all round.
  GroupRoomFacesByMember(f, w, room);
  std::string previous, cx, cy;
  for (const FiniListRow& row : w.ScratchRows) {
    // Only repeats that follow each other are skipped, so a member is measured once when its rows
    // come together in ScratchRows.
    if (row.Text == previous) continue;
    previous = row.Text;
    columns += MeasureMemberOutline(f, w, std::stoi(row.Text), v.Room.Kind == 1, cx, cy);
  }
  // 4. The beams' edges inside the room.
  float beamEdges = 0;
  for (int32_t k = v.B0; k < v.B1; ++k) {
    const RoomPartRec& p = v.Beams[static_cast<size_t>(k)];
    // Pieces on no boundary line (PieceLine −1) are beam edges inside the room and count at full
    // length.
    if (!FiniRoomView::PieceDropped(p) && FiniRoomView::PieceLine(p) == -1)
      beamEdges += std::hypot(p.X2 - p.X1, p.Y2 - p.Y1);
  }
  // 5. The lines.
  auto& out = w.FormulaLines;
  out.push_back("2021\\[回縁]");
  float total = 0;
  const std::pair<const char*, float> parts[] = {
      {"壁", walls - beamWalls}, {"柱", columns - beamColumns}, {"梁", beamEdges}};
  for (const auto& [word, len] : parts) {
    // A part with no positive net length gets no line; for example, 12.00 of wall less 2.00 under
    // beams writes 10.00.
    if (len <= 0) continue;
    out.push_back(std::string("2001\\+") + word + "\\" + FormatUp2(len) + "\\" + FormatUp2(len) + "\\_\\");
    total += len;
  }
  // The heading becomes the summary line, carrying the total of the parts written.
  RewriteSummary(out, "2021\\[回縁]", "2021\\[回縁]↓\\m\\=" + FormatUp2(total));
  return total;
}

}  // namespace vorb
