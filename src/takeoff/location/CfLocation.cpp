/*
 * Walks from a seed point around the current core lines and hands the frame found to the wall-line
 * builder. BuildLocationFromCoreLines first sets each line's Trace (0 free, -2 left out, one lower
 * per walk) and adds "non-" and loose-end name marks. It then finds the start line with a vertical
 * probe through the seed, walks, and drops repeated edges, and finally strips the marks and resets
 * Trace. The walk fills WorkFrameEdges, WorkFrameEdgeAttrs and WorkFrameLineRefs in step, and
 * DropRepeatedEdges thins only the first two. The tab, exterior place, closed flag and insulation
 * pass choose the walk side and which lines are left out.
 */
#include "takeoff/location/CfLocation.h"

#include <cmath>

#include "common/UserIO.h"
#include "takeoff/geometry/CfCoreNetwork.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfWallAlign.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/location/CfRoomWallLines.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

namespace {

// Values compared with e.Page1.
constexpr int kInnerTab = 0, kExteriorTab = 1, kInsulationTab = 5;
constexpr size_t kCoreFrameKind = 68;
// Offsets in the room record. The value at kRoomBuilt is used here only as ComputeRoomSeedPoint's
// fallback line index.
constexpr size_t kRoomBuilt = 4, kRoomScale = 512, kRoomSeedX = 588, kRoomSeedY = 592;
constexpr int kWalkLimit = 10000;
// Name prefix added once per free end, so a line can carry it twice.
constexpr const char* kLooseEnd = "sleeve";

// The difference is taken in double before the comparison.
bool Near(float a, float b, float tol) { return std::fabs(static_cast<double>(a) - b) < tol; }
bool SamePoint(float x1, float y1, float x2, float y2, float tol) { return Near(x1, x2, tol) && Near(y1, y2, tol); }

// A bearing less another, brought into 0 … 360.
float Turn(float a, float b) { return a - b < 0 ? a - b + 360.0f : a - b; }

void Prefix(CfCoreLineRec& c, const std::string& head) { c.SetName(head + c.Name()); }
void DropPrefix(CfCoreLineRec& c, const std::string& head) {
  if (CfStarts(c.Name(), head)) c.SetName(c.Name().substr(head.size()));
}

// A frame edge, vertex candidate or attribute of a core line walked in the
// given direction.
struct Walked {
  size_t index;
  bool reversed;
};

// Kind -1 marks a line whose name gives no wall thickness. The value is the thickness, positive on
// side 0 and negative on side 1, and the index points back to the core line.
CfSegRec WalkEdge(const CfCoreLineRec& c, const Walked& m, int side) {
  const int32_t width = WallThicknessMm(c.Name());
  CfSegRec r = m.reversed ? SegOf(c.X2(), c.Y2(), c.X1(), c.Y1()) : SegOf(c.X1(), c.Y1(), c.X2(), c.Y2());
  r.SetKind(width == 0 ? -1 : 1);
  r.SetValue(side == 0 ? width : -width);
  r.SetIndex(static_cast<int32_t>(m.index));
  return r;
}

// Appends the walked line with its attribute and line-reference entries.
void AppendEdge(CfEditor& e, CfGeoWork& w, const Walked& m, int side) {
  const CfCoreLineRec& c = e.CfCurCoreLines[m.index];
  w.WorkFrameEdges.push_back(WalkEdge(c, m, side));
  CfNamedEntryRec a;
  a.SetI32(4, static_cast<int32_t>(m.index));
  // Height is stored in metres from HeightMm, except on the inner tab, where it is 0.
  a.SetF32(8, e.Page1 == kInnerTab ? 0.0f : static_cast<float>(c.HeightMm()) / 1000.0f);
  a.SetText(c.Name());
  w.WorkFrameEdgeAttrs.push_back(a);
  CfNamedEntryRec ref;
  ref.SetI32(4, static_cast<int32_t>(m.index));
  // Only BuildLocationFromCoreLines clears the line refs, and DropRepeatedEdges leaves them whole,
  // so they list every walked step, repeats included.
  w.WorkFrameLineRefs.push_back(ref);
}

// The walk side: 0 keeps the seed on the right, 1 on the left.
int WalkSide(const CfEditor& e) {
  // On the exterior tab only place 0 depends on the closed flag. Insulation pass 2 takes the side
  // opposite to pass 1 for the same flag: closed 0 gives side 0 and then side 1.
  if (e.Page1 == kExteriorTab) return e.ExteriorPlace == 0 ? (e.ExteriorClosed == 0 ? 0 : 1) : 1;
  if (e.Page1 == kInsulationTab) {
    if (e.InsulationPass == 1) return e.ExteriorClosed == 0 ? 0 : 1;
    if (e.InsulationPass == 2) return e.ExteriorClosed == 0 ? 1 : 0;
  }
  // Any other tab or pass walks side 1.
  return 1;
}

// The start line: the core line that the vertical probe through the seed
// crosses nearest to it, in up to two passes (a line marked loose at an
// end loses one mark per pass and is passed over); none when no line is
// nearer than 9000.
int FindStartLine(CfEditor& e, float sx, float sy, int kind) {
  // The probe spans 100 above and below the seed, so any hit lies within 100 of it, and the 9000
  // test only tells a hit from none.
  const GeoSeg probe{sx, sy - 100.0f, sx, sy + 100.0f};
  for (int pass = 0; pass < 2; ++pass) {
    float best = 9999.0f;
    int start = -1;
    for (size_t i = 0; i < e.CfCurCoreLines.size(); ++i) {
      CfCoreLineRec& c = e.CfCurCoreLines[i];
      if (IsNonLine(c.Name())) continue;
      // Kind 2 passes over every line with a negative Trace; any other kind passes over only Trace
      // -1.
      if (kind == 2 ? c.Trace() < 0 : c.Trace() == -1) continue;
      // Each pass removes one mark. A line with one free end is skipped in the first pass and may
      // start in the second; a line with two free ends is never taken. Marks removed here stay
      // removed even when the first pass finds a start.
      if (CfStarts(c.Name(), kLooseEnd)) {
        DropPrefix(c, kLooseEnd);
        continue;
      }
      // Drop walls (垂壁) count only during a drop-wall row pass.
      if (e.DropWallPassRow == 0 && CfHas(c.Name(), "垂壁")) continue;
      GeoPoint p;
      if (!IntersectSegments(probe, {c.X1(), c.Y1(), c.X2(), c.Y2()}, p)) continue;
      const float dist = Dist(p.x, p.y, sx, sy);
      if (dist < best) {
        best = dist;
        start = static_cast<int>(i);
      }
    }
    if (best < 9000.0f) return start;
  }
  return -1;
}

// Steps from the start line along the lines met at each vertex, the
// tightest turn to the walk's side first, until the start line comes back;
// a free end turns the walk back along the line just walked.
void Walk(CfEditor& e, CfGeoWork& w, size_t startLine, float sx, float sy, int side) {
  auto& lines = e.CfCurCoreLines;
  w.WorkFrameEdges.clear();
  w.WorkFrameEdgeAttrs.clear();
  w.WorkFaceEdges.clear();
  const CfCoreLineRec& s = lines[startLine];
  // a and b are the turns from the line's direction to the seed, seen from each end. Comparing
  // them picks the direction that keeps the seed on the walk's side.
  const float a = Turn(LineBearingDeg(s.X1(), s.Y1(), sx, sy), LineBearingDeg(s.X1(), s.Y1(), s.X2(), s.Y2()));
  const float b = Turn(LineBearingDeg(s.X2(), s.Y2(), sx, sy), LineBearingDeg(s.X2(), s.Y2(), s.X1(), s.Y1()));
  // The start line begins at -1, so one more walk over it brings it to -2 and out of the
  // candidates.
  lines[startLine].SetTrace(-1);
  AppendEdge(e, w, {startLine, side == 1 ? b < a : b > a}, side);
  for (int step = 0; step < kWalkLimit; ++step) {
    const CfSegRec last = w.WorkFrameEdges.back();
    const size_t walked = static_cast<size_t>(last.Index());
    std::vector<Walked> cands;
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfCoreLineRec& c = lines[i];
      // Trace -2 means a line left out, or one walked twice from 0, since each step lowers Trace
      // by one.
      if (c.Trace() == -2) continue;
      // The walked line meets its own end, so at a free end it is the only candidate and is walked
      // back reversed.
      if (SamePoint(c.X2(), c.Y2(), last.X2(), last.Y2(), 0.001f))
        cands.push_back({i, true});
      else if (SamePoint(c.X1(), c.Y1(), last.X2(), last.Y2(), 0.001f))
        cands.push_back({i, false});
    }
    if (cands.empty()) break;  // nothing meets the vertex: the walk ends there
    const Walked* chosen = &cands.front();
    if (cands.size() >= 2) {
      // r is the bearing back along the last edge, and t, in (0, 360], is each candidate's bearing
      // measured from it. Example: with r = 180, a candidate at 90 gives t = 270 and one at 270
      // gives t = 90; side 0 takes the smallest t (90) and side 1 the largest (270).
      float r = LineBearingDeg(last.X2(), last.Y2(), last.X1(), last.Y1());
      if (Near(r, 360.0f, 0.1f)) r = 0;
      float best = side == 0 ? 9999.0f : -9999.0f;
      chosen = nullptr;
      for (const Walked& m : cands) {
        // When there is a choice, the line just walked is passed over.
        if (m.index == walked) continue;
        const CfSegRec edge = WalkEdge(lines[m.index], m, side);
        float t = LineBearingDeg(edge.X1(), edge.Y1(), edge.X2(), edge.Y2()) - r;
        if (t <= 0) t += 360.0f;
        if (side == 0 ? t < best : t > best) {
          best = t;
          chosen = &m;
        }
      }
      // Coming back to the start line at a branch closes the frame.
      if (chosen == nullptr || chosen->index == startLine) break;
    }
    CfCoreLineRec& c = lines[chosen->index];
    // Lowering Trace counts the walks over this line.
    c.SetTrace(c.Trace() - 1);
    AppendEdge(e, w, *chosen, side);
  }
}

// A core line walked twice (out along a spur and back) leaves the frame
// with its attribute entries for the spur step.
void DropRepeatedEdges(CfEditor& e, CfGeoWork& w) {
  auto& edges = w.WorkFrameEdges;
  e.FrameHasRepeats = false;
  for (size_t i = 0; i < edges.size(); ++i)
    for (size_t j = i + 1; j < edges.size(); ++j)
      if (edges[j].Index() == edges[i].Index()) {
        // Both steps of a pair that share a core line index get kind 9999, above the real kinds -1
        // and 1, which the split below tests with > 9000.
        edges[i].SetKind(9999);
        edges[j].SetKind(9999);
        e.FrameHasRepeats = true;
        break;
      }
  w.WorkDroppedFrameEdges.clear();
  w.WorkDroppedEdgeAttrs.clear();
  if (!e.FrameHasRepeats) return;
  std::vector<CfSegRec> kept;
  std::vector<CfNamedEntryRec> keptAttrs;
  for (size_t i = 0; i < edges.size(); ++i) {
    // An edge without a matching attribute entry is paired with an empty one, so the kept and
    // dropped lists stay in step.
    const CfNamedEntryRec a = i < w.WorkFrameEdgeAttrs.size() ? w.WorkFrameEdgeAttrs[i] : CfNamedEntryRec{};
    if (edges[i].Kind() > 9000) {
      w.WorkDroppedFrameEdges.push_back(edges[i]);
      w.WorkDroppedEdgeAttrs.push_back(a);
    } else {
      kept.push_back(edges[i]);
      keptAttrs.push_back(a);
    }
  }
  edges = std::move(kept);
  w.WorkFrameEdgeAttrs = std::move(keptAttrs);
}

// Every loose-end mark still on a name goes.
void ClearLooseEnds(CfEditor& e) {
  for (CfCoreLineRec& c : e.CfCurCoreLines)
    while (CfStarts(c.Name(), kLooseEnd)) DropPrefix(c, kLooseEnd);
}

}  // namespace

std::string ExteriorPlaceMessage(const std::string& scheduleRoom, int kind) {
  static const char* const kNames[] = {"外周・外壁", "ﾊﾞﾙｺﾆ・廊下", "ﾊﾟﾗﾍﾟｯﾄ・屋根"};
  // A kind outside 0 … 2 leaves the place name empty in both sentences.
  const std::string k = kind >= 0 && kind <= 2 ? kNames[kind] : "";
  return "指定されている【" + scheduleRoom + "】は外部仕上表の【" + k + "】項目で作成されているため自動計算できません。\r\n" +
         "仕上表指定を変更するか計算場所の" + k + "にチェックを入れてください";
}

void ComputeRoomSeedPoint(TComplexFormulaData&, CfEditor& e, CfGeoWork& w) {
  const CfRoomRec& room = e.Room.room;
  const float sx = room.F32(kRoomSeedX), sy = room.F32(kRoomSeedY);
  // A stored seed counts when either coordinate is 0.01 or more from zero, so (0, 0) means no seed
  // was stored.
  if (std::fabs(sx) >= 0.01f || std::fabs(sy) >= 0.01f) {
    e.LocationSeedX = sx;
    e.LocationSeedY = sy;
    return;
  }
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  std::vector<GeoPoint> starts;
  for (const CfLineRec& l : lines) starts.push_back({l.X1(), l.Y1()});
  // The point buffer holds the room's outline as the start points of its lines, for the inside
  // test below.
  FillPointBuffer(w, starts);
  // The stored value stays the pick only when every line is a column line (*RC柱).
  int32_t pick = room.I32(kRoomBuilt);
  float best = 9999.0f;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CfLineRec& l = lines[i];
    if (CfHas(l.KindName(), "*RC柱")) continue;
    const float b = LineBearingDeg(l.X1(), l.Y1(), l.X2(), l.Y2());
    if (b < best) {
      best = b;
      pick = static_cast<int32_t>(i);
    }
  }
  // An out-of-range pick, as with no lines, leaves the editor's seed unchanged.
  if (pick < 0 || static_cast<size_t>(pick) >= lines.size()) return;
  const CfLineRec& l = lines[static_cast<size_t>(pick)];
  const float mx = (l.X1() + l.X2()) / 2, my = (l.Y1() + l.Y2()) / 2;
  OffsetSegment(w, l.X1(), l.Y1(), l.X2(), l.Y2(), mx, my);
  // Of the two hits of the 0.1 circle round the midpoint, the first is taken when the inside test
  // finds it within the outline, else the second.
  IntersectLineCircle(w, mx, my, 0.1f);
  const CircleHitPair h = w.CircleHits;
  const bool first = FindNearPoint(w, h.x1, h.y1, 300.0f, 7777);
  e.LocationSeedX = first ? h.x1 : h.x2;
  e.LocationSeedY = first ? h.y1 : h.y2;
}

void BuildLocationFromCoreLines(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, float x, float y) {
  auto& lines = e.CfCurCoreLines;
  w.WorkFrameLineRefs.clear();
  e.LineListTag = 1;
  const CfScheduleLink link = FindLinkedScheduleRoom(d, e.Room.room);
  // Kind 3 is the bay-window kind, as the refusal below shows; kinds 0 … 2 name the exterior
  // places.
  const int kind = link.PlaceKind();

  // Bay-window lines stay out of exterior and insulation walks.
  if ((e.Page1 == kExteriorTab || e.Page1 == kInsulationTab) && kind != 3)
    for (CfCoreLineRec& c : lines)
      if (CfHas(c.Name(), "出窓")) Prefix(c, "non-");
  if (e.Page1 == kExteriorTab) {
    // On the exterior tab the chosen place must match the schedule room's place, and a bay-window
    // room needs place 0. Either refusal returns before Trace is changed or any loose-end mark is
    // added.
    if (kind != 3 && e.ExteriorPlace != kind) {
      ShowError(ExteriorPlaceMessage(link.Name(), kind));
      return;
    }
    if (kind == 3 && e.ExteriorPlace != 0) {
      ShowError(kBayWindowPlaceMessage);
      return;
    }
  }
  const int side = WalkSide(e);
  // Place 0 leaves out every line with a frame kind above 0 by naming it "non-".
  if (e.Page1 == kExteriorTab && e.ExteriorPlace == 0)
    for (CfCoreLineRec& c : lines) {
      c.SetTrace(0);
      if (c.I32(kCoreFrameKind) > 0) Prefix(c, "non-");
    }
  if (e.ExteriorPlace != 2) {
    // Non- lines are set to -2, except frame kind 2, which goes back to 0 even when named "non-".
    for (CfCoreLineRec& c : lines) {
      c.SetTrace(0);
      if (IsNonLine(c.Name())) c.SetTrace(-2);
      if (c.I32(kCoreFrameKind) == 2) c.SetTrace(0);
    }
    // Each end that meets no other line's end within 0.01 adds one loose-end mark. Every pair is
    // checked, so the cost grows with the square of the line count.
    for (size_t i = 0; i < lines.size(); ++i) {
      const GeoPoint ends[2] = {{lines[i].X1(), lines[i].Y1()}, {lines[i].X2(), lines[i].Y2()}};
      for (const GeoPoint& p : ends) {
        bool met = false;
        for (size_t j = 0; j < lines.size() && !met; ++j)
          met = j != i && (SamePoint(lines[j].X1(), lines[j].Y1(), p.x, p.y, 0.01f) ||
                           SamePoint(lines[j].X2(), lines[j].Y2(), p.x, p.y, 0.01f));
        if (!met) Prefix(lines[i], kLooseEnd);
      }
    }
  }
  // With schedule kind 0, picked lines (Pick 1) are left out. The pick is kept during both
  // insulation passes, so the second pass leaves out the same lines.
  if ((e.Page1 == kExteriorTab || e.Page1 == kInsulationTab) && kind == 0)
    for (CfCoreLineRec& c : lines)
      if (c.Pick() == 1) {
        c.SetTrace(-2);
        if (e.InsulationPass != 1 && e.InsulationPass != 2) c.SetPick(0);
      }
  if (e.Page1 == kInnerTab && e.DropWallPassRow == 0)
    for (CfCoreLineRec& c : lines)
      if (c.Trace() != -2 && CfHas(c.Name(), "垂壁")) c.SetTrace(-2);

  float sx = e.LocationSeedX, sy = e.LocationSeedY;
  // RecalcTag below 1 is a fresh build. Scale and seed are stored in the room, and the click is
  // used unless a drop-wall row pass runs.
  if (e.RecalcTag < 1) {
    e.Room.room.SetF32(kRoomScale, e.UnderlayScale);
    if (e.DropWallPassRow < 1) {
      sx = x;
      sy = y;
    }
    e.Room.room.SetF32(kRoomSeedX, sx);
    e.Room.room.SetF32(kRoomSeedY, sy);
  }
  const int start = FindStartLine(e, sx, sy, kind);
  if (start < 0) {
    ClearLooseEnds(e);
    ShowError(kNoWallNearMessage);
    return;
  }
  Walk(e, w, static_cast<size_t>(start), sx, sy, side);
  DropRepeatedEdges(e, w);

  // Marks go and Trace is reset after every walk, so the next build does not see them.
  ClearLooseEnds(e);
  for (CfCoreLineRec& c : lines) {
    c.SetTrace(0);
    // substr(4) drops the "non-" put in front of bay-window names at the start.
    if (CfHas(c.Name(), "出窓") && CfHas(c.Name(), "non-")) c.SetName(c.Name().substr(4));
  }
  // The first insulation pass needs only the walked line refs, so wall lines are built on every
  // other pass.
  if (e.InsulationPass != 1) BuildRoomWallLinesFromFrame(d, e, w);
}

void RunDropWallRowPass(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  e.RecalcTag = 0;
  // DropWallPassRow counts from 1. Row 0, or a row past the seeds, returns with only RecalcTag
  // reset.
  const int32_t k = e.DropWallPassRow - 1;
  if (k < 0 || static_cast<size_t>(k) >= e.DropWallSeeds.size()) return;
  const CfNamedEntryRec& seed = e.DropWallSeeds[static_cast<size_t>(k)];
  e.LocationSeedX = seed.F32(0);
  e.LocationSeedY = seed.F32(4);
  // With RecalcTag 0 and a row set, the build stores and uses this seed, and the 0, 0 passed in is
  // not read.
  BuildLocationFromCoreLines(d, e, w, 0, 0);
}

void StripTakeNonPrefixes(CfEditor& e) {
  for (CfCoreLineRec& c : e.CfCurCoreLines) {
    // The order matters for a name that carries both prefixes: "take-non-X" becomes "non-X", while
    // "non-take-X" becomes "X".
    DropPrefix(c, "non-");
    DropPrefix(c, "take-");
  }
}

void ShowClickedRoom(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  // Edit state 2 is set only when the load returns 0 or more.
  if (LoadGridRoomIntoWorkLists(d, e, w, e.RoomGridRow, 0, e.CurUnderlayName, false) >= 0) e.RoomEditState = 2;
}

}  // namespace vorb
