/*
 * Turns the edited room's beams into measure entries. Each beam entry's run of frame lines gives
 * the exposed area of its free sides and the plan area of its bottom, entered as 301 measures. A
 * second pass tags each end or cut edge that meets a room wall line with that wall's name, a joint
 * area and a running number. A third pass subtracts those areas from the wall measures whose text
 * starts with that name, so the wall measures must already be in CfLineTypes. The outside-corner
 * pass sums the side lengths of the beams that show.
 */
#include "takeoff/quantities/CfBeamMeasures.h"

#include <algorithm>

#include "common/PlaneGeometry.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfAreaFormula.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/quantities/CfFloorMeasures.h"

namespace vorb {

// The integers at offsets 0 and 4 of the entry give the first and end frame index. Both are held
// to the frame list, so a negative start becomes 0 and an end past the list stops at its size. An
// end at or before the start gives an empty run.
std::vector<size_t> BeamFrameRun(const CfEditor& e, const CfNamedEntryRec& beam) {
  std::vector<size_t> run;
  const int64_t first = std::max<int64_t>(0, beam.I32(0));
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(e.Room.frames.size()), beam.I32(4));
  for (int64_t i = first; i < end; ++i) run.push_back(static_cast<size_t>(i));
  return run;
}

bool EdgeMeetsLine(CfGeoWork& w, const CfLineRec& edge, const CfLineRec& line, float tol) {
  // M is the edge's midpoint. OffsetSegment leaves its work line in w, and that line is crossed
  // with the room line taken end to start. No crossing, or one farther than tol from M, counts as
  // not meeting.
  const float mx = (edge.X1() + edge.X2()) / 2, my = (edge.Y1() + edge.Y2()) / 2;
  OffsetSegment(w, edge.X1(), edge.Y1(), edge.X2(), edge.Y2(), mx, my);
  GeoPoint p;
  if (!IntersectSegments(w.WorkLine, GeoSeg{line.X2(), line.Y2(), line.X1(), line.Y1()}, p)) return false;
  return Dist(p.x, p.y, mx, my) <= tol;
}

namespace {

// The number after the "*" of a beam text (its depth).
float BeamDepth(const std::string& text) {
  // Example: "30+40*60" gives 60, and a text without "*" gives 0.
  const size_t star = text.find('*');
  return star == std::string::npos ? 0.0f : NumberOrZero(text.substr(star + 1));
}

// The number before the "*" of a beam text after its first "+" (the whole
// text when it has none).
float BeamWidth(const std::string& text) {
  // Example: "30+40*60" keeps "40*60" after the "+" and gives 40. Without a "*", the whole
  // remainder is parsed.
  const size_t plus = text.find('+');
  const std::string s = plus == std::string::npos ? text : text.substr(plus + 1);
  return NumberOrZero(s.substr(0, s.find('*')));
}

float FrameLength(const CfLineRec& l) { return Dist(l.X1(), l.Y1(), l.X2(), l.Y2()); }

}  // namespace

void CalcBeamSideBottomAreas(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  // Page1 of 1 adds no beam measures at all.
  if (e.Page1 == 1) return;
  CfRoomRec& room = e.Room.room;
  const bool insulation = room.TabKind() == kInsulationPage;
  const float ch = room.F32(kRoomCeilingHeight);
  const float storey = CurrentStoreyHeight();
  float sides = 0, bottoms = 0;
  int nSides = 0, nBottoms = 0;
  std::string name;
  for (const auto& beam : e.Room.beams) {
    const std::string text = beam.Text();
    // Only beams whose text holds "+" count. On the insulation page the text must also hold a
    // backslash.
    if (!CfHas(text, "+") || (insulation && !CfHas(text, "\\"))) continue;
    const auto run = BeamFrameRun(e, beam);
    // After the loop, name is the kind name of the first frame of the last counted beam, and it
    // picks the duct wording of both labels.
    name = run.empty() ? std::string() : e.Room.frames[run.front()].KindName();
    // The beam depth less the ceiling void (storey minus ceiling height). Example: depth 0.6,
    // storey 3.0 and CH 2.7 give 0.3 per metre of free side.
    const float exposed = BeamDepth(text) - (storey - ch);
    for (size_t i : run) {
      const CfLineRec& l = e.Room.frames[i];
      if (IsBeamSide(l) && IsFreeBeamSide(l)) {
        sides += exposed * RoomEdgeLength(l);
        ++nSides;
      }
    }
    // Every counted beam adds its bottom, even one without free sides.
    bottoms += BeamPlanArea(e, w, beam);
    ++nBottoms;
  }
  const bool duct = CfHas(name, "ﾀﾞｸﾄ");
  if (sides > 0)
    e.CfLineTypes.push_back(MeasureEntry(301, sides,
                                         (duct ? "*梁側面積" + name + "\\" : std::string("*RC梁側面積\\")) +
                                             std::to_string(nSides) + "ヵ所計=" + FormatUp2(sides) + "m2"));
  // On the insulation page the bottoms count only when the room marks its beam bottoms as
  // insulated.
  if (insulation && room.I32(kRoomBeamBottomsInsulated) == 0) bottoms = 0;
  if (bottoms > 0)
    e.CfLineTypes.push_back(MeasureEntry(301, bottoms,
                                         (duct ? "*梁底面積" + name + "\\" : std::string("*RC梁底面積\\")) +
                                             std::to_string(nBottoms) + "ヵ所計=" + FormatUp2(bottoms) + "m2"));

  // Beam joints on the walls.
  const float minJoint = NumberOrZero(d.Condition.BeamMin);
  const float offset = room.F32(kRoomFloorOffset);
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  int32_t k = 1;
  float total = 0;
  for (const auto& beam : e.Room.beams) {
    const std::string text = beam.Text();
    const float width = BeamWidth(text);
    // Example: CH 2.7, storey 3.0, depth 0.6 and offset 0 give a joint height of 0.3.
    const float h = ch - (storey - BeamDepth(text)) + offset;
    for (size_t i : BeamFrameRun(e, beam)) {
      CfLineRec& edge = e.Room.frames[i];
      // Only edges with neither side flag set can be joints.
      if (IsBeamSide(edge) || IsFreeBeamSide(edge)) continue;
      for (const auto& line : lines) {
        // The first room line the edge meets decides. A joint not above the condition's minimum is
        // not tagged but still ends the search for that edge.
        if (!EdgeMeetsLine(w, edge, line, 0.01f)) continue;
        if (width * h > minJoint) {
          edge.SetStr(164, 16, line.KindName());
          edge.SetF32(64, width * h);
          // k numbers the joints from 1 across all beams, in the order they are found.
          edge.SetI32(12, k);
          total += width * h;
          ++k;
        }
        break;
      }
    }
  }
  for (const auto& beam : e.Room.beams) {
    // The prefix with the total goes on the first piece appended for each beam; it is cleared
    // after that, so later pieces carry just their number and "+".
    std::string prefix = "-梁仕口[" + FormatUp2(total) + "m2=";
    for (size_t i : BeamFrameRun(e, beam)) {
      const CfLineRec& edge = e.Room.frames[i];
      const float area = edge.F32(64);
      if (!(area > 0)) continue;
      const std::string wall = edge.Str(164, 16);
      for (auto& m : e.CfLineTypes) {
        const std::string t = m.Text();
        const size_t a = t.find("\\A");
        // A wall measure matches when its text before "\A" equals the wall name stored on the
        // edge.
        if (a == std::string::npos || t.substr(0, a) != wall) continue;
        AddQty(m, -area);
        AppendText(m, prefix + std::to_string(edge.I32(12)) + "+");
        prefix.clear();
      }
    }
    // After each beam, every text left ending in "+" is closed by CloseRun.
    for (auto& m : e.CfLineTypes) {
      const std::string t = m.Text();
      if (!t.empty() && t.back() == '+') CloseRun(m);
    }
  }
}

void AddBeamOutsideCorners(CfEditor& e) {
  float len = 0;
  int n = 0;
  for (const auto& beam : e.Room.beams) {
    // Only the beams that show below the ceiling count, and only their side frames add length.
    if (!IsVisibleBeam(beam)) continue;
    for (size_t i : BeamFrameRun(e, beam))
      if (IsBeamSide(e.Room.frames[i])) {
        len += FrameLength(e.Room.frames[i]);
        ++n;
      }
  }
  if (n > 0) e.CfLineTypes.push_back(MeasureEntry(504, len, "*梁出隅\\" + std::to_string(n) + "ヶ所"));
}

}  // namespace vorb
