/*
 * Writes a room's skirting lines (400 items under 4011, 4031 and 4021 headings) and its corner
 * lines (5021, 5031, 5041) into w.FormulaLines. MakeRoomSkirtingFormulas collects the room's
 * openings, splits the room's wall faces by their class in Back, and writes each class's face
 * lengths less the openings that cut skirting. It then writes column perimeters, both boundary
 * columns and free-standing ones. The corner functions gather (value, x, y) items and write them
 * through WriteCornerLines, which pushes a heading before the first item and rewrites it with the
 * total.
 */
#include "finishing/FiniSkirtingFormula.h"

#include <algorithm>
#include <cmath>

#include "common/PlaneGeometry.h"
#include "finishing/FiniCeilingFormula.h"
#include "finishing/FiniFloorFormula.h"
#include "finishing/FiniRoomView.h"
#include "finishing/FiniWallFormula.h"
#include "plan/rooms/PlanRooms.h"
#include "shell/Global.h"

namespace vorb {

namespace {

bool Near(float ax, float ay, float bx, float by, float tol) {
  return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

// The length of wall `wall` across its outline: its axis, lengthened by
// 10 m both ways, against each outline edge (each lengthened too) in vertex
// order; the first crossing and the next one more than 0.01 away from it
// in x or y. `length` is left as it is without such a pair.
void HostWallLength(PlanModel& m, int32_t wall, float& length) {
  const PlanFloor& f = m.Cur();
  if (wall < 0 || static_cast<size_t>(wall) >= f.PlanObjects.size()) return;
  const GeoSeg a = MemberAxis(m, wall);
  const GeoSeg axis = ExtendedSegment(a.x1, a.y1, a.x2, a.y2, 10);
  const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(wall)];
  const int32_t n = static_cast<int32_t>(f.OutlineVertices.size());
  // The wall's outline vertex range is clamped into the floor's vertex list; the last edge wraps
  // back to v0 to close the outline.
  const int32_t v0 = std::clamp(o.OutlineFirst, 0, n), v1 = std::clamp(o.OutlineEnd, v0, n);
  bool first = false;
  GeoPoint p0;
  for (int32_t i = v0; i < v1; ++i) {
    const CpxOutlineVertex& p = f.OutlineVertices[static_cast<size_t>(i)];
    const CpxOutlineVertex& q = f.OutlineVertices[static_cast<size_t>(i + 1 < v1 ? i + 1 : v0)];
    GeoPoint x;
    IntersectMode = kIntersectNormal;
    if (!IntersectSegments(axis, ExtendedSegment(p.X, p.Y, q.X, q.Y, 10), x)) continue;
    if (!first) {
      first = true;
      p0 = x;
    } else if (std::fabs(x.x - p0.x) > 0.01f || std::fabs(x.y - p0.y) > 0.01f) {
      length = std::hypot(x.x - p0.x, x.y - p0.y);
      return;
    }
  }
}

// One class's skirting (0 concrete, 1 named) over the room's faces
// `picked` (positions in the floor's wall faces).
float MakeSkirtingFormula(PlanModel& m, FiniWork& w, int32_t cls, const std::vector<int32_t>& picked,
                          int32_t firstFace) {
  const PlanFloor& f = m.Cur();
  const std::vector<CpxRoomLine> all = ReadRoomList<CpxRoomLine>(f, kFiniRoomWallLines);
  auto& out = w.FormulaLines;
  const std::string base = cls == 0 ? "4011\\[RC壁]" : "4031\\[2次壁]";
  const std::string cut = cls == 0 ? "4011\\[RC開口]" : "4031\\[2次壁開口]";
  float net = 0;
  for (size_t k = 0; k < picked.size(); ++k) {
    // Each face's length fills both quantity columns; class 1 faces are keyed "+Sw", and class 0
    // faces "+RC外" when ByteFlag is 1, otherwise "+RC内".
    const CpxRoomLine& l = all[static_cast<size_t>(picked[k])];
    const float len = std::hypot(l.X2 - l.X1, l.Y2 - l.Y1);
    net += len;
    if (k == 0) out.push_back(base);
    const std::string key = cls == 1 ? "+Sw" : l.ByteFlag == 1 ? "+RC外" : "+RC内";
    out.push_back("400\\" + key + ItemLetter(static_cast<int32_t>(k), 'a') + "\\" + FormatUp2(len) + "\\" +
                  FormatUp2(len) + FacePlaceText(l, picked[k] - firstFace));
  }
  float cutTotal = 0;
  bool any = false;
  for (const FaceOpening& o : OpeningsOfFaces(f, w, picked)) {
    const FixAllRec& fix = f.FixAll[static_cast<size_t>(o.Opening)];
    // Only openings whose FixPos is one of the codes OpeningCutsSkirting lists take length off the
    // skirting.
    if (!OpeningCutsSkirting(fix.FixPos)) continue;
    float wd = 0, ht = 0;
    OpeningSize(m, o.Opening, wd, ht);
    // A fitting without size takes its host wall's length; a wall whose
    // length cannot be measured, its face's.
    if (wd > 8000) {
      const CpxRoomLine& l = all[static_cast<size_t>(picked[o.Face])];
      wd = std::hypot(l.X2 - l.X1, l.Y2 - l.Y1);
      // The face's length stays as the width when HostWallLength finds no pair of crossings or the
      // wall index is out of range.
      HostWallLength(m, fix.FixLink, wd);
    }
    cutTotal += wd;
    if (!any) out.push_back(cut);
    any = true;
    // Each cut line ends with the opening's row number.
    out.push_back("400\\-" + fix.FixName + "\\-" + FormatUp2(wd) + "\\-" + FormatUp2(wd) + "\\_0\\0\\" +
                  std::to_string(o.Row));
  }
  // Faces of 3.0 and 2.0 with one 0.9 opening give 4.1.
  net -= cutTotal;
  RewriteSummary(out, base, (cls == 0 ? "4011\\[RC↓]\\m\\=" : "4031\\[2次壁]↓\\m\\=") + FormatUp2(net));
  RewriteSummary(out, cut, (cls == 0 ? "4011\\[開口]⊿\\m\\=-" : "4031\\[2次開口]⊿\\m\\=-") + FormatUp2(cutTotal));
  return net;
}

float MakeColumnSkirting(const PlanFloor& f, FiniWork& w, int32_t room) {
  const FiniRoomView v(f, room);
  auto& out = w.FormulaLines;
  int32_t n = 0;
  float total = 0;
  // Pushes the column heading before the first item, so a room with no columns writes no column
  // lines.
  auto line = [&](float len, const std::string& x, const std::string& y) {
    if (n == 0) out.push_back("4021\\[柱周囲]");
    out.push_back("4021\\+C" + ItemLetter(n++, 'a') + "\\" + FormatUp2(len) + "\\" + FormatUp2(len) + "\\_" + x +
                  "\\" + y);
    total += len;
  };
  // Columns in the boundary, in order of first appearance.
  std::vector<int32_t> members;
  // Each column member gets one item: the summed lengths of all its boundary lines, placed at the
  // midpoint of its last such line.
  for (int32_t k = 0; k < v.LineCount(); ++k)
    if (v.Line(k).Kind == 1 && std::find(members.begin(), members.end(), v.Line(k).Back) == members.end())
      members.push_back(v.Line(k).Back);
  for (int32_t member : members) {
    float len = 0;
    int32_t last = 0;
    for (int32_t k = 0; k < v.LineCount(); ++k)
      if (v.Line(k).Kind == 1 && v.Line(k).Back == member) len += v.LineLength(k), last = k;
    if (len > 0)
      line(len, MillimetreText((v.Line(last).X1 + v.NextLine(last).X1) / 2),
           MillimetreText((v.Line(last).Y1 + v.NextLine(last).Y1) / 2));
  }
  // Free-standing columns all round.
  GroupRoomFacesByMember(f, w, room);
  std::string previous, cx, cy;
  for (const FiniListRow& row : w.ScratchRows) {
    if (row.Text == previous) continue;
    previous = row.Text;
    const float len = MeasureMemberOutline(f, w, std::stoi(row.Text), v.Room.Kind == 1, cx, cy);
    if (len > 0) line(len, cx, cy);
  }
  RewriteSummary(out, "4021\\[柱周囲]", "4021\\[柱周囲]↓\\m\\=" + FormatUp2(total));
  return total;
}

// The corner lines of one code: label before the first, rewritten with the
// total; items "A", "B" … with their value twice and their position.
float WriteCornerLines(FiniWork& w, const std::string& code, const std::string& label,
                       const std::vector<std::array<float, 3>>& items) {
  auto& out = w.FormulaLines;
  float total = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& [value, x, y] = items[i];
    if (i == 0) out.push_back(code + "\\[" + label + "]");
    out.push_back(code + "\\+" + ItemLetter(static_cast<int32_t>(i), 'A') + "\\" + FormatUp2(value) + "\\" +
                  FormatUp2(value) + "\\_" + MillimetreText(x) + "\\" + MillimetreText(y));
    total += value;
  }
  RewriteSummary(out, code + "\\[" + label + "]", code + "\\[" + label + "]↓\\m\\=" + FormatUp2(total));
  return total;
}

}  // namespace

bool OpeningCutsSkirting(int32_t shape) {
  // True only for the seven listed FixPos codes.
  for (int32_t s : {1, 2, 3, 10, 13, 14, 15})
    if (shape == s) return true;
  return false;
}

void MakeRoomSkirtingFormulas(PlanModel& m, FiniWork& w, int32_t room) {
  // Openings are collected into w before any class of faces is measured.
  CollectRoomOpenings(m, w, room, true);
  const PlanFloor& f = m.Cur();
  const CpxRoom r = FiniRoomView(f, room).Room;
  int32_t first = 0, end = 0;
  const std::vector<CpxRoomLine> all = FiniRoomView::WallFaces(f, r, first, end);
  for (int32_t cls : {0, 1}) {
    std::vector<int32_t> picked;
    for (int32_t k = first; k < end; ++k)
      if (all[static_cast<size_t>(k)].Back == cls) picked.push_back(k);
    // first is passed on so each face's place is numbered from the room's first face.
    if (!picked.empty()) MakeSkirtingFormula(m, w, cls, picked, first);
  }
  MakeColumnSkirting(f, w, room);
}

float MakeColumnCornerFormula(PlanModel& m, FiniWork& w, int32_t room) {
  const FiniRoomView v(m.Cur(), room);
  std::vector<std::array<float, 3>> outer, inner;
  // A point within 0.003 of a corner already taken in either list is skipped, so a corner shared
  // by two segments is counted once.
  auto known = [&](float x, float y) {
    for (const auto* list : {&outer, &inner})
      for (const auto& c : *list)
        if (Near(c[1], c[2], x, y, 0.003f)) return true;
    return false;
  };
  // The depth of the beam with a piece corner at (x, y), 0 when none.
  auto beamDepth = [&](float x, float y) {
    for (int32_t k = v.B0; k < v.B1; ++k) {
      const RoomPartRec& p = v.Beams[static_cast<size_t>(k)];
      // A dropped beam piece at the corner counts as no beam, depth 0.
      if (Near(p.X1, p.Y1, x, y, 0.01f)) return FiniRoomView::PieceDropped(p) ? 0.0f : p.Level;
    }
    return 0.0f;
  };
  auto lineStartingAt = [&](float x, float y) {
    for (int32_t k = 0; k < v.LineCount(); ++k)
      if (Near(v.Line(k).X1, v.Line(k).Y1, x, y, 0.01f)) return k;
    return -1;
  };
  const auto& segs = w.WallSegments;
  // Wall segments are grouped in consecutive runs of one Tag; only runs of two or more segments
  // give corners, one at each segment's start.
  for (size_t a = 0; a < segs.size();) {
    size_t z = a + 1;
    while (z < segs.size() && segs[z].Tag == segs[a].Tag) ++z;
    if (z - a > 1)
      for (size_t k = a; k < z; ++k) {
        const FiniWorkSeg& s = segs[k];
        const int32_t at = lineStartingAt(s.X1, s.Y1);
        bool internal = false;
        // A start on the room's outline is an inner corner when the line from it or the line
        // before it is of kind 5. A start off the outline whose end lies on it is skipped, and any
        // other start counts as an outer corner.
        if (at >= 0) {
          const int32_t before = (at + v.LineCount() - 1) % v.LineCount();
          internal = v.Line(at).Kind == 5 || v.Line(before).Kind == 5;
        } else if (lineStartingAt(s.X2, s.Y2) >= 0) {
          continue;
        }
        if (known(s.X1, s.Y1)) continue;
        if (internal)
          inner.push_back({v.Room.Ch - beamDepth(s.X1, s.Y1), s.X1, s.Y1});
        else
          outer.push_back({v.Room.Ch, s.X1, s.Y1});
      }
    a = z;
  }
  WriteCornerLines(w, "5021", "柱出隅", outer);
  // Both corner groups are written, but only the inner total is returned.
  return WriteCornerLines(w, "5031", "柱入隅", inner);
}

float MakeBeamCornerFormula(PlanModel& m, FiniWork& w, int32_t room) {
  const PlanFloor& f = m.Cur();
  const FiniRoomView v(f, room);
  std::vector<std::array<float, 3>> items;
  for (const BeamRing& ring : GroupRoomBeamPieces(f, room)) {
    float len = 0, x = 0, y = 0;
    for (const int32_t k : ring.Pieces) {
      const RoomPartRec& p = v.Beams[static_cast<size_t>(k)];
      // Only pieces not on a room line count as free beam edges.
      if (FiniRoomView::PieceLine(p) != -1) continue;
      const int32_t other = FiniRoomView::PieceNeighbour(p);
      // Against a crossing beam only a deeper one leaves the edge free.
      if (other >= 0 && (static_cast<size_t>(other) >= v.Beams.size() ||
                         v.Beams[static_cast<size_t>(other)].Level <= ring.Depth))
        continue;
      // A ring's edge length is the sum of its counted pieces, placed at the midpoint of the last
      // one; a ring with none still gives an item of 0 at (0, 0).
      len += std::hypot(p.X2 - p.X1, p.Y2 - p.Y1);
      x = (p.X1 + p.X2) / 2, y = (p.Y1 + p.Y2) / 2;
    }
    items.push_back({len, x, y});
  }
  return WriteCornerLines(w, "5041", "梁出隅", items);
}

}  // namespace vorb
