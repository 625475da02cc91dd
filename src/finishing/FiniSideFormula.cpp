#include "finishing/FiniSideFormula.h"

#include <algorithm>
#include <cmath>

#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "finishing/FiniCeilingFormula.h"
#include "finishing/FiniFloorFormula.h"
#include "finishing/FiniRoomView.h"
#include "plan/rooms/PlanRooms.h"
#include "shell/Global.h"

namespace vorb {

namespace {

bool Near(float ax, float ay, float bx, float by, float tol) {
  return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

// One side's column lines over `runs` (first, last line of the room, each
// a run along one column); returns the side's area.
float MakeColumnSideFormula(const PlanFloor& f, FiniWork& w, int32_t room, int32_t side,
                            const std::vector<std::pair<int32_t, int32_t>>& runs) {
  const FiniRoomView v(f, room);
  auto& out = w.FormulaLines;
  const std::string label = side == 0 ? "3021\\[外面柱]" : "3022\\[内面柱]";
  out.push_back(label);
  const std::string ch = FormatUp2(v.Room.Ch);
  float total = 0;
  int32_t n = 0;
  for (const auto& [a, z] : runs) {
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
  if (side == 1) {
    GroupRoomFacesByMember(f, w, room);
    std::string previous, cx, cy;
    for (const FiniListRow& row : w.ScratchRows) {
      if (row.Text == previous) continue;
      previous = row.Text;
      const float area = MeasureMemberOutline(f, w, std::stoi(row.Text), v.Room.Kind == 1, cx, cy) * v.Room.Ch;
      if (area <= 0) continue;
      if (n == 0) out.push_back("302\\[柱側面]");
      const float perimeter = area / v.Room.Ch;
      out.push_back("302\\+C" + ItemLetter(n++, 'a') + "\\" + FormatUp2(perimeter) + "x" + ch + "\\" +
                    FormatUp2(area) + "\\_" + cx + "\\" + cy);
      total += area;
    }
  }
  RewriteSummary(out, label, label + "↓\\㎡\\=" + FormatUp2(total));
  return total;
}

}  // namespace

void MakeRoomColumnFormulas(PlanModel& m, FiniWork& w, int32_t room) {
  PlanFloor& f = m.Cur();
  FiniRoomView v(f, room);
  const int32_t count = v.LineCount();
  if (v.Room.Kind == 0 && count > 0) {
    std::vector<CpxRoomLine> lines = v.Lines;
    for (int32_t k = v.L0; k < v.L1; ++k)
      if (lines[static_cast<size_t>(k)].Kind == 1) lines[static_cast<size_t>(k)].OuterFace = 0;
    for (const CpxOuterFaceSec& p : RoomOuterParts(f, v.Room, 1))
      for (int32_t k = 0; k < count; ++k) {
        const CpxRoomLine &a = v.Line(k), &b = v.NextLine(k);
        if (Near(a.X1, a.Y1, p.X2, p.Y2, 0.001f) && Near(b.X1, b.Y1, p.X1, p.Y1, 0.001f))
          lines[static_cast<size_t>(v.L0 + k)].OuterFace = 1;
      }
    WriteRoomList(f, kFiniRoomLines, lines);
    v = FiniRoomView(f, room);
  }
  for (int32_t side : {0, 1}) {
    std::vector<std::pair<int32_t, int32_t>> runs;
    for (int32_t k = 0; k < count; ++k) {
      const CpxRoomLine& l = v.Line(k);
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
  const GeoSeg a = MemberAxis(m, ring.front().Tag);
  float x0 = 9999, x1 = -9999, y0 = 9999, y1 = -9999;
  for (const FiniWorkSeg& s : ring)
    x0 = std::min(x0, s.X1), x1 = std::max(x1, s.X1), y0 = std::min(y0, s.Y1), y1 = std::max(y1, s.Y1);
  MakePerpendicularLine(a.x1, a.y1, a.x2, a.y2, (x0 + x1) / 2, (y0 + y1) / 2);
  const GeoSeg cross = CpxWorkLine;
  std::vector<GeoPoint> sides;
  for (const FiniWorkSeg& s : ring) {
    GeoPoint p;
    IntersectMode = kIntersectNormal;
    if (!IntersectSegments(cross, {s.X1, s.Y1, s.X2, s.Y2}, p)) continue;
    if (sides.empty() || std::fabs(p.x - sides[0].x) > 0.001f || std::fabs(p.y - sides[0].y) > 0.001f)
      sides.push_back(p);
    if (sides.size() == 2) break;
  }
  const FiniRoomView v(m.Cur(), room);
  int32_t onOutline = 0;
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
  return 2 - onOutline;
}

float MakeBeamSideLine(PlanModel& m, FiniWork& w, int32_t room, int32_t n) {
  auto& ring = w.PieceSegments;
  if (ring.empty() || ring.size() > 998) return 0;
  const float side = static_cast<float>(ring.front().Obj) / 1000;
  float x0 = 9999, x1 = -9999, y0 = 9999, y1 = -9999;
  for (const FiniWorkSeg& s : ring)
    x0 = std::min(x0, s.X1), x1 = std::max(x1, s.X1), y0 = std::min(y0, s.Y1), y1 = std::max(y1, s.Y1);
  float width = 0, length = 0;
  MeasureBeamPieceRing(m, w, width, length);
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
  // Beams along the room's exterior faces: the ring of their exterior parts.
  out.push_back("3031\\[外面梁]");
  float outer = 0, inner = 0;
  int32_t n = 0;
  std::vector<bool> outside(rings.size(), false);
  for (size_t g = 0; g < rings.size(); ++g) {
    w.PieceSegments.clear();
    for (const CpxOuterFaceSec& p : parts) {
      if (p.Reference != rings[g].Member) continue;
      FiniWorkSeg s;
      s.Tag = p.Reference;
      s.Obj = static_cast<int32_t>(std::lround(rings[g].Depth * 1000));
      s.X1 = p.X1, s.Y1 = p.Y1, s.X2 = p.X2, s.Y2 = p.Y2;
      w.PieceSegments.push_back(s);
    }
    if (w.PieceSegments.empty()) continue;
    outside[g] = true;
    outer += MakeBeamSideLine(m, w, room, n++);
  }
  out.push_back("3032\\[内面梁]");
  n = 0;
  for (size_t g = 0; g < rings.size(); ++g) {
    if (outside[g]) continue;
    LoadBeamRing(f, w, rings[g]);
    inner += MakeBeamSideLine(m, w, room, n++);
  }
  w.PieceSegments.clear();
  RewriteSummary(out, "3031\\[外面梁]", "3031\\[外面梁]↓\\㎡\\=" + FormatUp2(outer));
  RewriteSummary(out, "3032\\[内面梁]", "3032\\[内面梁]↓\\㎡\\=" + FormatUp2(inner));
}

}  // namespace vorb
