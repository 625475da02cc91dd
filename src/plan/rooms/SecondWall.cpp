// The placing dialogue of secondary walls: the dimension label, the base
// face and the start, the end and the stop, allocation, the reset and undo
// of the input, and the pointer of the mode.
#include "plan/rooms/SecondWall.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/UserIO.h"
#include "plan/network/PlanLinks.h"
#include "plan/rooms/SecondWallGeo.h"
#include "shell/Global.h"

namespace vorb {

namespace wall2 {

// Runs from the position of the object's start link point to the position of its end link point.
GeoSeg ObjectAxis(const PlanFloor& fl, const CpxPlanObject& o) {
  return Seg(PointPos(fl, o.Links[kStartPoint]), PointPos(fl, o.Links[kEndPoint]));
}

// Looks up the column's Source key and scans the floor's nodes on that point. It returns the first
// node line at a right angle to direction a0, within tol. It returns false, leaving `line`
// untouched, for an invalid column index or when no node qualifies.
bool ColumnNodeAcross(const PlanFloor& fl, int32_t column, float a0, float tol, GeoSeg& line) {
  if (!planops::ValidIndex(column, fl.PlanObjects.size())) return false;
  const int32_t key = fl.PlanObjects[static_cast<size_t>(column)].Source;
  for (const CpxNode& n : fl.Nodes) {
    if (!NodeOnPoint(n, key)) continue;
    const GeoSeg l = NodeLine(fl, n);
    if (RightAngle(a0, Dir(l), tol)) {
      line = l;
      return true;
    }
  }
  return false;
}

// Gives the two points at distance `half` from c, on the perpendicular through c to the segment
// c→to. A width under 0.001 collapses both to c, so a wall without a width still gets a frame.
std::array<GeoPoint, 2> SidePoints(GeoPoint c, GeoPoint to, float half) {
  if (half < 0.001f) return {c, c};
  return AtDistance(c, half, Perp(Seg(c, to), c));
}

}  // namespace wall2

using namespace wall2;

namespace {

const PlanFloor& CurFloor(const PlanModel& m) { return m.Floor(m.CurFloor); }

// An invalid object index yields an empty outline, which callers read as having no faces.
std::vector<GeoPoint> ObjectOutline(const PlanFloor& fl, int32_t object) {
  if (!planops::ValidIndex(object, fl.PlanObjects.size())) return {};
  return planops::OutlinePoints(fl, fl.PlanObjects[static_cast<size_t>(object)]);
}

// The probe's two diagonals around the pointer.
std::array<GeoSeg, 2> Diagonals(GeoPoint p, float h) {
  // Worked example: p=(5,5), h=0.1 gives (4.9,4.9)-(5.1,5.1) and (5.1,4.9)-(4.9,5.1), a cross 2h
  // wide that hit tests use instead of a single point.
  return {GeoSeg{p.x - h, p.y - h, p.x + h, p.y + h}, GeoSeg{p.x + h, p.y - h, p.x - h, p.y + h}};
}

// Of two candidate points, the one nearer `to` (the second on a tie); the
// other when one is missing.
GeoPoint Nearer(const std::array<GeoPoint, 2>& q, GeoPoint to) {
  if (!Has(q[0])) return q[1];
  if (!Has(q[1])) return q[0];
  return Dist(q[0], to) < Dist(q[1], to) ? q[0] : q[1];
}

// Orders the two side points: the one nearer the face's first end first
// (the second on a tie).
void NearFirst(std::array<GeoPoint, 2>& q, GeoPoint faceStart) {
  // The test is written as a negated less-than, so equal distances also swap.
  if (!(Dist(q[0], faceStart) < Dist(q[1], faceStart))) std::swap(q[0], q[1]);
}

// The line the wall is measured from: the base wall's axis with rule 8,
// else the base face.
GeoSeg RefLine(const Wall2State& s) { return s.StartRule == 8 ? Seg(s.RefPoint, s.RefPoint2) : s.BaseFace; }

// Reads millimetre text as metres, e.g. "1500" gives 1.5. Text that atof cannot read gives 0.
float TypedMetres(const std::string& t) { return static_cast<float>(std::atof(t.c_str()) / 1000.0); }

// True for 0 and for any value outside 1..2. Only 1 (X) and 2 (Y) constrain the direction;
// everything else is free.
bool DirectionF(const MemberPanelInput& p) { return p.Direction == 0 || p.Direction < 0 || p.Direction > 2; }

}  // namespace

// --- the dimension label ----------------------------------------------------

int32_t Wall2RoundMm(float v, int32_t unit) {
  // Converts metres to whole millimetres, rounded by unit. For v=1.2372: unit 0 rounds to 100 mm
  // (1200), unit 1 to 10 mm (1240), unit 2 to 10 mm and then adds 5 away from zero (1245), and any
  // other unit to 1 mm (1237). nearbyint follows the current rounding mode.
  const double d = v;
  switch (unit) {
    case 0: return static_cast<int32_t>(100 * std::nearbyint(10 * d));
    case 1: return static_cast<int32_t>(10 * std::nearbyint(100 * d));
    case 2: {
      const auto r = static_cast<int32_t>(std::nearbyint(100 * d));
      return r >= 0 ? 10 * r + 5 : 10 * r - 5;
    }
    default: return static_cast<int32_t>(std::nearbyint(1000 * d));
  }
}

void ShowWall2Dimension(MemberPanelInput& p, float main, float second) {
  // All three edits first get the unrounded text, so the fields the branch below leaves alone
  // still show the current length.
  p.Edit5 = p.Edit8 = p.Edit9 = FormatFix0(main);
  const auto text = [&](float v) { return std::to_string(Wall2RoundMm(v, p.MoveUnit)); };
  // A second value above kPlanNoneLimit gives a single length in Edit5. Otherwise Edit8 and Edit9
  // hold the two rounded components, and the label reads like "(1200x300)".
  if (second > kPlanNoneLimit) {
    p.Edit5 = text(main);
    p.Label3 = p.Edit5;
  } else {
    p.Edit8 = text(main);
    p.Edit9 = text(second);
    p.Label3 = "(" + p.Edit8 + "x" + p.Edit9 + ")";
  }
}

float Wall2HalfWidth(const MemberPanelInput& p) {
  // A width is read only from entry index 2 on; lower entries give a zero half width.
  if (p.EntryIndex < 2) return 0;
  const size_t a = p.Entry.find('[');
  if (a == std::string::npos) return 0;
  const size_t b = p.Entry.find('*', a + 1);
  // Takes the text between the first '[' and the next '*', or to the end of the string. For
  // "[200*…" it reads 200 mm, so the half width is 200/2000 = 0.1 m.
  const std::string w = p.Entry.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
  return static_cast<float>(std::atof(w.c_str()) / 2000.0);
}

// --- the base face ------------------------------------------------------------

std::vector<Wall2FaceSeg> BuildObjectOutlineSegs(const PlanFloor& fl, int32_t object) {
  // Merges runs of outline edges with the same direction into single faces. The vertex numbers
  // stored in each face are global, offset by OutlineFirst, so ObjectEdge can find the vertices
  // again.
  std::vector<Wall2FaceSeg> out;
  const std::vector<GeoPoint> pts = ObjectOutline(fl, object);
  const size_t n = pts.size();
  // An outline of fewer than two points has no edge and so gives no faces.
  if (n < 2) return out;
  const int32_t first = fl.PlanObjects[static_cast<size_t>(object)].OutlineFirst;
  std::vector<bool> used(n, false);
  // The direction of the edge from vertex k to the next vertex, wrapping from the last vertex back
  // to vertex 0.
  const auto dir = [&](size_t k) { return SegAngleDeg(pts[k].x, pts[k].y, pts[(k + 1) % n].x, pts[(k + 1) % n].y); };
  for (size_t a = 0; a < n; ++a) {
    if (used[a]) continue;
    used[a] = true;
    const float theta = dir(a);
    size_t end = 0;  // the first vertex when every remaining one continued
    bool reachedFirst = true;
    // Later unused vertices whose outgoing edge keeps direction theta within 0.01 degrees are
    // absorbed. The first vertex whose edge turns ends the face. Example: if edges 0 and 1 are
    // collinear in a 5-point outline, the faces are 0→2, 2→3, 3→4 and 4→0.
    for (size_t o = a + 1; o < n; ++o) {
      if (used[o]) continue;
      if (std::fabs(dir(o) - theta) < 0.01f) {
        used[o] = true;
        continue;
      }
      end = o;
      reachedFirst = false;
      break;
    }
    out.push_back({object, Seg(pts[a], pts[end]), first + static_cast<int32_t>(a), first + static_cast<int32_t>(end)});
    // When no later vertex turned, the face closed back on vertex 0 and every vertex has been
    // consumed.
    if (reachedFirst) break;
  }
  return out;
}

// Hit-tests both probe diagonals against the faces of every kind 1 or kind 5 object; the first
// crossing wins. The faces of the winning object are stored in s. The return value says whether
// the hover mark changed, either to a new face or to nothing, so the caller knows to repaint.
bool HoverWall2BaseFace(const PlanModel& m, Wall2State& s, GeoPoint pointer, float h) {
  const PlanFloor& fl = CurFloor(m);
  for (const GeoSeg& d : Diagonals(pointer, h)) {
    for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
      const int32_t kind = fl.PlanObjects[i].Kind;
      if (kind != 1 && kind != 5) continue;
      std::vector<Wall2FaceSeg> segs = BuildObjectOutlineSegs(fl, static_cast<int32_t>(i));
      for (size_t k = 0; k < segs.size(); ++k) {
        GeoPoint c;
        if (!IntersectSegments(segs[k].Seg, d, c)) continue;
        // The hover counts as changed when nothing was hovered before, or when the face index or
        // the owning object differs from the stored faces.
        const bool changed = !s.HoverHit || s.HoverIndex != static_cast<int32_t>(k) || s.FaceSegs.empty() ||
                             s.FaceSegs[0].Object != static_cast<int32_t>(i);
        s.HoverHit = true;
        s.HoverIndex = static_cast<int32_t>(k);
        s.FaceSegs = std::move(segs);
        return changed;
      }
    }
  }
  // A miss only reports a change when a face had been hovered, so moving over empty space does not
  // repaint again and again.
  if (!s.HoverHit) return false;
  s.HoverHit = false;
  s.HoverIndex = kPlanNone;
  return true;
}

// Commits the hovered face and chooses how the start is measured. Rule 1 is used for kind 1
// objects, rule 7 when the object's axis crosses the face, and rule 8 when it does not (the axis
// runs along the face). The step then advances to sub-mode 1 with no rubber line.
void TakeWall2BaseFace(const PlanModel& m, Wall2State& s, GeoPoint pointer) {
  // The hover ends even when the stored index is invalid and nothing is taken.
  s.HoverHit = false;
  if (!planops::ValidIndex(s.HoverIndex, s.FaceSegs.size())) return;
  const PlanFloor& fl = CurFloor(m);
  const Wall2FaceSeg& f = s.FaceSegs[static_cast<size_t>(s.HoverIndex)];
  s.BaseObject = f.Object;
  s.BaseFace = f.Seg;
  const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(f.Object)];
  if (o.Kind == 1) {
    s.StartRule = 1;
    // The default reference point is the face's first end. It moves to the crossing of the first
    // node line on the object's source point with the face.
    s.RefPoint = A(s.BaseFace);
    for (const CpxNode& n : fl.Nodes) {
      GeoPoint c;
      if (NodeOnPoint(n, o.Source) && CrossExt(NodeLine(fl, n), 0, s.BaseFace, 10, c)) {
        s.RefPoint = c;
        break;
      }
    }
  } else {
    const GeoSeg axis = ObjectAxis(fl, o);
    GeoPoint c;
    if (CrossExt(axis, 10, s.BaseFace, 10, c)) {
      s.StartRule = 7;
      s.RefPoint = c;
    } else {
      s.StartRule = 8;
      const GeoPoint a = A(axis), b = B(axis);
      // On a tie the axis's first end becomes RefPoint. RefLine under rule 8 then runs from the
      // end nearer the pointer.
      const bool bNearer = Dist(a, pointer) > Dist(b, pointer);
      s.RefPoint = bNearer ? b : a;
      s.RefPoint2 = bNearer ? a : b;
    }
  }
  s.SubMode = 1;
  // Marks the rubber line as unset, so the next tracking step draws a fresh one.
  s.LastRubber.x1 = kPlanNotSet;
}

// --- the start ----------------------------------------------------------------

namespace {

// The pointer line of the start: perpendicular to `to` through the pointer
// ("F" or the perpendicular box), or horizontal ("X") or vertical ("Y").
GeoSeg PointerLine(const MemberPanelInput& p, const GeoSeg& to, GeoPoint q) {
  // These horizontal and vertical lines are 200 long and centred on q, so they reach the face from
  // any pointer near it.
  if (!p.Check9 && p.Direction == 1) return {q.x - 100, q.y, q.x + 100, q.y};
  if (!p.Check9 && p.Direction == 2) return {q.x, q.y - 100, q.x, q.y + 100};
  return Perp(to, q);
}

}  // namespace

// Builds the wall's four-corner frame from the face point f below the pointer. Frame[0] and
// Frame[3] sit on the face side and Frame[1] and Frame[2] at the pointer. Each pair is ordered
// nearer-first to the face's first end. The function returns false and leaves the frame as it was
// when the pointer line misses the face or a side point is missing.
bool BuildWall2StartFrame(Wall2State& s, const MemberPanelInput& p, GeoPoint q) {
  const float half = Wall2HalfWidth(p);
  const GeoSeg& face = s.BaseFace;
  GeoPoint f;
  if (!IntersectSegments(PointerLine(p, face, q), face, f)) return false;
  GeoSeg startLine = face;
  // With the X or Y constraint, the start edge is the line through f at right angles to that
  // constraint, spanning the face's extent with a margin of 100.
  if (!p.Check9 && p.Direction == 1) startLine = {f.x, face.y1 - 100, f.x, face.y2 + 100};
  if (!p.Check9 && p.Direction == 2) startLine = {face.x1 - 100, f.y, face.x2 + 100, f.y};
  std::array<GeoPoint, 2> a =
      half < 0.001f ? std::array<GeoPoint, 2>{f, f} : AtDistance(f, half, startLine);
  if (!Has(a[0]) || !Has(a[1])) return false;
  NearFirst(a, A(face));
  std::array<GeoPoint, 2> b = SidePoints(q, f, half);
  if (!Has(b[0]) || !Has(b[1])) return false;
  NearFirst(b, A(face));
  s.Frame = {a[0], b[0], b[1], a[1]};
  s.FrameBuilt = true;
  if (s.StartRule == 8) {
    GeoPoint c;
    // Under rule 8 the start is the foot of the pointer on the base wall's axis. If no foot
    // exists, Start keeps its previous value.
    if (Foot(RefLine(s), 0, q, c)) s.Start = c;
  } else {
    s.Start = f;
  }
  return true;
}

namespace {

// For each diagonal only the first node line crossed is considered. If that line also meets the
// base face, it becomes the candidate start node. Otherwise the search moves to the other
// diagonal, and the mark is cleared when neither qualifies.
void HoverWall2StartNode(const PlanModel& m, Wall2State& s, GeoPoint q, float h) {
  const PlanFloor& fl = CurFloor(m);
  for (const GeoSeg& d : Diagonals(q, h)) {
    for (size_t i = 0; i < fl.Nodes.size(); ++i) {
      GeoPoint c;
      const GeoSeg l = NodeLine(fl, fl.Nodes[i]);
      if (!IntersectSegments(l, d, c)) continue;
      if (CrossExt(l, 10, s.BaseFace, 10, c)) {
        s.CandidateMarkShown = true;
        s.StartNode = static_cast<int32_t>(i);
        return;
      }
      break;
    }
  }
  s.CandidateMarkShown = false;
  s.StartNode = kPlanNone;
}

// Detects a wall end flush with another object. The far edge Frame[1]→Frame[2] is lengthened by
// 0.5, and an edge of any other object must cross it within 0.01 of one of the two far corners.
// The global vertex of that edge is stored for SetWall2StartPoint.
void HoverWall2FlushEdge(const PlanModel& m, Wall2State& s) {
  const PlanFloor& fl = CurFloor(m);
  const GeoSeg e = Ext(Seg(s.Frame[1], s.Frame[2]), 0.5f);
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    if (static_cast<int32_t>(i) == s.BaseObject) continue;
    const std::vector<GeoPoint> pts = planops::OutlinePoints(fl, fl.PlanObjects[i]);
    for (size_t k = 0; k < pts.size(); ++k) {
      GeoPoint c;
      if (!IntersectSegments(planops::Edge(pts, k), e, c)) continue;
      if (planops::NearPoint(c, s.Frame[1], 0.01f) || planops::NearPoint(c, s.Frame[2], 0.01f)) {
        s.CentreMarkShown = true;
        s.EdgeObject = static_cast<int32_t>(i);
        s.EdgeVertex = fl.PlanObjects[i].OutlineFirst + static_cast<int32_t>(k);
        return;
      }
    }
  }
  s.CentreMarkShown = false;
  s.EdgeObject = s.EdgeVertex = kPlanNone;
}

// The edge of an object beginning at outline vertex v.
bool ObjectEdge(const PlanFloor& fl, int32_t object, int32_t v, GeoSeg& e) {
  if (!planops::ValidIndex(object, fl.PlanObjects.size())) return false;
  const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(object)];
  const auto [a, z] = planops::Run(fl, o);
  if (v < static_cast<int32_t>(a) || v >= static_cast<int32_t>(z)) return false;
  const size_t w = static_cast<size_t>(v) + 1 < z ? static_cast<size_t>(v) + 1 : a;
  const auto& vs = fl.OutlineVertices;
  e = {vs[static_cast<size_t>(v)].X, vs[static_cast<size_t>(v)].Y, vs[w].X, vs[w].Y};
  return true;
}

}  // namespace

// Runs on each pointer move in sub-mode 1. With Shift it first looks for a node to snap to, then
// rebuilds the frame and checks for a flush edge. A failed frame ends the step and keeps the last
// frame.
void TrackWall2Start(const PlanModel& m, Wall2State& s, MemberPanelInput& p, GeoPoint q, float h, bool shift) {
  if (shift) HoverWall2StartNode(m, s, q, h);
  if (!BuildWall2StartFrame(s, p, q)) return;
  HoverWall2FlushEdge(m, s);
  GeoPoint f;
  const GeoSeg ref = Ext(RefLine(s), 10);
  if (!IntersectSegments(PointerLine(p, ref, q), ref, f)) return;
  // In measure mode there is no rubber line and no dimension. This also keeps Edit5 holding the
  // division count written by SuggestWall2DivisionCount.
  if (p.MeasureMode == 1) return;
  // The rubber line and the dimension run from RefPoint to the pointer's projection on the
  // reference line, lengthened by 10.
  s.LastRubber = Seg(s.RefPoint, f);
  ShowWall2Dimension(p, static_cast<float>(Dist(s.RefPoint, f)), kPlanNotSet);
}

// Moves RefPoint to the crossing of the reference line with the chosen node line. It does nothing
// for an invalid node or when the two lines do not cross.
void SnapWall2RefPointToNode(const PlanModel& m, Wall2State& s) {
  const PlanFloor& fl = CurFloor(m);
  if (!planops::ValidIndex(s.StartNode, fl.Nodes.size())) return;
  GeoPoint hcross;
  if (!CrossExt(RefLine(s), 10, NodeLine(fl, fl.Nodes[static_cast<size_t>(s.StartNode)]), 10, hcross)) return;
  // Under rule 8, when RefPoint2 would coincide with the new RefPoint, it takes the old RefPoint
  // instead, so the two axis points stay distinct.
  if (s.StartRule == 8 && planops::NearPoint(hcross, s.RefPoint2, 0.001f)) s.RefPoint2 = s.RefPoint;
  s.RefPoint = hcross;
}

bool CheckWall2StartDistance(const Wall2State& s, const MemberPanelInput& p) {
  // Checks that the typed distance (millimetres in Edit5) can be laid off along the face from
  // RefPoint. When neither direction gives a point, it shows kNoStartCrossing.
  const auto q = AtDistanceOn(s.RefPoint, TypedMetres(p.Edit5), s.BaseFace);
  if (!Has(q[0]) && !Has(q[1])) {
    ShowMessage(kNoStartCrossing);
    return false;
  }
  return true;
}

// Works out one shift for the whole frame, then derives the wall's start from the rule. A flush
// edge takes priority. Next comes snapping a face-side corner to a face end. Failing both, the
// midpoint of the start edge is placed at the typed distance from the reference point's foot on
// the face.
bool SetWall2StartPoint(const PlanModel& m, Wall2State& s, const MemberPanelInput& p) {
  const PlanFloor& fl = CurFloor(m);
  GeoPoint shift{kPlanNotSet, 0};
  GeoSeg edge;
  if (s.CentreMarkShown && ObjectEdge(fl, s.EdgeObject, s.EdgeVertex, edge)) {
    GeoPoint hc;
    if (CrossExt(Seg(s.Frame[1], s.Frame[2]), 0.5f, edge, 10, hc)) {
      // The nearer far corner is moved onto the crossing; on a tie Frame[2] is used.
      const GeoPoint c = Dist(hc, s.Frame[1]) >= Dist(hc, s.Frame[2]) ? s.Frame[2] : s.Frame[1];
      shift = {hc.x - c.x, hc.y - c.y};
    }
  } else {
    // The threshold is a quarter of the wall width (half of the half width), or 0.01 without a
    // width. Each closer pair lowers it, so the nearest corner-to-end pair wins. Example: a width
    // of 200 mm gives t = 0.05 m.
    float t = p.EntryIndex >= 2 ? Wall2HalfWidth(p) / 2 : 0.01f;
    for (const GeoPoint corner : {s.Frame[3], s.Frame[0]})
      for (const GeoPoint end : {A(s.BaseFace), B(s.BaseFace)}) {
        const auto d = static_cast<float>(Dist(corner, end));
        if (d < t) {
          t = d;
          shift = {end.x - corner.x, end.y - corner.y};
        }
      }
    if (!Has(shift)) {
      // Example: Edit5 "1500" puts the start edge's midpoint 1.5 m along the face from the foot of
      // RefPoint. When two points qualify, the one nearer the current midpoint is used.
      const float d = TypedMetres(p.Edit5);
      const GeoPoint mid = Mid(s.Frame[3], s.Frame[0]);
      GeoPoint g;
      if (!Foot(s.BaseFace, 10, s.RefPoint, g)) g = s.RefPoint;
      const auto q = AtDistanceOn(g, d, s.BaseFace);
      if (!Has(q[0]) && !Has(q[1])) {
        ShowMessage(kNoStartCrossing);
        return false;
      }
      const GeoPoint to = Nearer(q, mid);
      shift = {to.x - mid.x, to.y - mid.y};
      // Near-zero components are dropped so that an axis-aligned frame stays exactly aligned.
      if (std::fabs(shift.x) < 0.001f) shift.x = 0;
      if (std::fabs(shift.y) < 0.001f) shift.y = 0;
    }
  }
  // The shift starts unset, so the frame moves only when one of the branches found a target.
  if (Has(shift))
    for (GeoPoint& c : s.Frame) c = {c.x + shift.x, c.y + shift.y};
  const GeoPoint mid = Mid(s.Frame[3], s.Frame[0]);
  const GeoSeg axis = Perp(s.BaseFace, mid);
  // Without a structural line behind the face the wall starts at the
  // middle of its start edge.
  s.Start = mid;
  if (s.StartRule == 1) {
    GeoSeg node;
    GeoPoint c;
    // Rule 1: the start is where the wall's centre axis meets the column's node line at a right
    // angle to it.
    if (ColumnNodeAcross(fl, s.BaseObject, Dir(axis), 0.1f, node) && CrossExt(axis, 0, node, 10, c)) s.Start = c;
  } else if (s.StartRule == 7) {
    // Rule 7: among the other kind 2 or kind 5 objects whose axis crosses the wall's axis, the
    // start is the crossing nearest the base object's start point. A crossing within 0.001 of that
    // point takes the point itself and ends the search.
    const GeoPoint q0 = PointPos(fl, fl.PlanObjects[static_cast<size_t>(s.BaseObject)].Links[kStartPoint]);
    double best = 1e30;
    for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
      const CpxPlanObject& o = fl.PlanObjects[i];
      if (static_cast<int32_t>(i) == s.BaseObject || (o.Kind != 2 && o.Kind != 5)) continue;
      GeoPoint c;
      if (!CrossExt(ObjectAxis(fl, o), 10, axis, 0, c)) continue;
      const double d = Dist(c, q0);
      if (d < 0.001) {
        s.Start = q0;
        break;
      }
      if (d < best) {
        best = d;
        s.Start = c;
      }
    }
  } else if (s.StartRule == 8) {
    GeoPoint c;
    // Rule 8: the start is the foot of the start edge's midpoint on the base wall's axis.
    if (Foot(RefLine(s), 10, mid, c)) s.Start = c;
  }
  // Origin is the point the length is measured from. It starts at Start, and SnapWall2OriginToNode
  // may move it later.
  s.Origin = s.Start;
  s.SubMode = 2;
  s.LastRubber.x1 = kPlanNotSet;
  return true;
}

// --- the end ------------------------------------------------------------------

bool BuildWall2EndFrame(Wall2State& s, const MemberPanelInput& p, GeoPoint q) {
  // Chooses the end point from the pointer and the constraint, then builds the frame from side
  // points at both ends, ordered like the start frame. When a side point is missing it returns
  // false, leaving the previous frame.
  const float half = Wall2HalfWidth(p);
  const GeoPoint st = s.Start;
  if (p.Check9) {
    const GeoSeg a = Perp(RefLine(s), st);
    GeoPoint e;
    // With the perpendicular box, the end is the foot of the pointer on the line through the start
    // square to the reference line. If there is no foot, End keeps its previous value.
    if (IntersectSegments(a, Perp(a, q), e)) s.End = e;
  } else if (DirectionF(p)) {
    s.End = q;
  } else if (p.Direction == 1) {
    // X keeps the start's y, Y keeps the start's x, so the wall is horizontal or vertical.
    s.End = {q.x, st.y};
  } else {
    s.End = {st.x, q.y};
  }
  std::array<GeoPoint, 2> a = SidePoints(st, s.End, half);
  if (!Has(a[0]) || !Has(a[1])) return false;
  NearFirst(a, A(s.BaseFace));
  std::array<GeoPoint, 2> b = SidePoints(s.End, st, half);
  if (!Has(b[0]) || !Has(b[1])) return false;
  NearFirst(b, A(s.BaseFace));
  s.Frame = {a[0], b[0], b[1], a[1]};
  s.FrameBuilt = true;
  return true;
}

// Looks for what the wall would stop at: a node line with Shift, otherwise an edge of another
// object. Either way it must not be parallel to the wall side Frame[0]→Frame[1] (tolerance 1.0)
// and must cross a probe diagonal. The first hit ends the search.
void HoverWall2Stop(const PlanModel& m, Wall2State& s, GeoPoint q, float h, bool shift) {
  const PlanFloor& fl = CurFloor(m);
  const float beta = Dir(Seg(s.Frame[0], s.Frame[1]));
  bool found = false;
  int32_t node = kPlanNone, object = kPlanNone, vertex = kPlanNone;
  for (const GeoSeg& d : Diagonals(q, h)) {
    if (shift) {
      for (size_t i = 0; i < fl.Nodes.size() && !found; ++i) {
        const GeoSeg l = NodeLine(fl, fl.Nodes[i]);
        GeoPoint c;
        if (!Parallel(Dir(l), beta, 1.0f) && IntersectSegments(l, d, c)) {
          found = true;
          node = static_cast<int32_t>(i);
        }
      }
    } else {
      // Objects are scanned from last to first, so a later object wins over an earlier one that is
      // also under the pointer.
      for (size_t i = fl.PlanObjects.size(); i-- > 0 && !found;) {
        if (static_cast<int32_t>(i) == s.BaseObject) continue;
        const std::vector<GeoPoint> pts = planops::OutlinePoints(fl, fl.PlanObjects[i]);
        for (size_t k = 0; k < pts.size(); ++k) {
          const GeoSeg e = planops::Edge(pts, k);
          GeoPoint c;
          if (Parallel(Dir(e), beta, 1.0f) || !IntersectSegments(e, d, c)) continue;
          found = true;
          object = static_cast<int32_t>(i);
          vertex = fl.PlanObjects[i].OutlineFirst + static_cast<int32_t>(k);
          // When the hit object is kind 2, a kind 1 object whose edge passes through the same
          // point replaces it.
          if (fl.PlanObjects[i].Kind == 2) {
            // A column face in line with the beam's face wins.
            const GeoSeg perp = Perp(e, c);
            for (size_t j = 0; j < fl.PlanObjects.size(); ++j) {
              if (static_cast<int32_t>(j) == s.BaseObject || fl.PlanObjects[j].Kind != 1) continue;
              const std::vector<GeoPoint> cp = planops::OutlinePoints(fl, fl.PlanObjects[j]);
              bool took = false;
              for (size_t t = 0; t < cp.size() && !took; ++t) {
                GeoPoint cc;
                if (IntersectSegments(planops::Edge(cp, t), perp, cc) && planops::NearPoint(cc, c, 0.001f)) {
                  object = static_cast<int32_t>(j);
                  vertex = fl.PlanObjects[j].OutlineFirst + static_cast<int32_t>(t);
                  took = true;
                }
              }
              if (took) break;
            }
          }
          break;
        }
      }
    }
    if (found) break;
  }
  if (found) {
    s.StopMarkShown = true;
    // A node stop leaves StopNode set and StopIsEdge false; an edge stop records the object and
    // its global start vertex.
    s.StopIsEdge = node == kPlanNone;
    s.StopNode = node;
    s.StopObject = object;
    s.StopEdge = vertex;
  } else if (s.StopMarkShown) {
    s.StopMarkShown = false;
    s.StopObject = s.StopEdge = kPlanNone;
  }
}

// Runs on each pointer move in sub-mode 2. The dimension uses the rounded millimetre offset from
// Origin to End, even when the frame could not be rebuilt.
void TrackWall2End(const PlanModel& m, Wall2State& s, MemberPanelInput& p, GeoPoint q, float h, bool shift) {
  HoverWall2Stop(m, s, q, h, shift);
  if (BuildWall2EndFrame(s, p, q)) s.LastRubber = Seg(s.Origin, s.End);
  const auto dx = static_cast<float>(Wall2RoundMm(s.End.x - s.Origin.x, p.MoveUnit));
  const auto dy = static_cast<float>(Wall2RoundMm(s.End.y - s.Origin.y, p.MoveUnit));
  if (p.Direction == 0 && !p.Check9) {
    ShowWall2Dimension(p, dx / 1000, dy / 1000);
  } else {
    // A single length is the non-zero component, or the hypotenuse when both are set. Example:
    // dx=3000 and dy=4000 show 5.0; dx=3000 and dy=0 show 3.0.
    const float one = dx == 0 ? dy : dy == 0 ? dx : static_cast<float>(std::hypot(dx, dy));
    ShowWall2Dimension(p, one / 1000, kPlanNotSet);
  }
}

void SnapWall2OriginToNode(const PlanModel& m, Wall2State& s) {
  const PlanFloor& fl = CurFloor(m);
  // Only applies to a node stop (no stop edge). Origin moves to where the wall line meets that
  // node line, so the length is measured from the node.
  if (s.StopEdge != kPlanNone || !planops::ValidIndex(s.StopNode, fl.Nodes.size())) return;
  GeoPoint c;
  if (CrossExt(Seg(s.Start, s.End), 10, NodeLine(fl, fl.Nodes[static_cast<size_t>(s.StopNode)]), 10, c)) s.Origin = c;
}

namespace {

bool StopEdge(const PlanModel& m, const Wall2State& s, GeoSeg& e) {
  return ObjectEdge(CurFloor(m), s.StopObject, s.StopEdge, e);
}

}  // namespace

// Turns the stop into a stop point and line, or accepts no stop. The middle button requires an
// edge and stops at its crossing with the wall line, both lines lengthened by 100. Other buttons
// accept no stop, or a non-kind-2 object whose outline the wall line crosses. Failing that, they
// stop at the edge crossing and clear StopObject.
bool ResolveWall2Stop(const PlanModel& m, Wall2State& s, Wall2Button b) {
  const PlanFloor& fl = CurFloor(m);
  s.StopPoint.x = kPlanNotSet;
  const GeoSeg se = Seg(s.Start, s.End);
  GeoSeg edge;
  if (b == Wall2Button::Middle) {
    GeoPoint c;
    if (s.StopObject >= kPlanNoneLimit || !StopEdge(m, s, edge) || !CrossExt(se, 100, edge, 100, c)) return false;
    s.StopPoint = c;
    s.StopLine = edge;
    return true;
  }
  // StopObject at or above kPlanNoneLimit means there is no stop object, so the wall is placed as
  // drawn.
  if (s.StopObject >= kPlanNoneLimit) return true;
  const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(s.StopObject)];
  if (o.Kind != 2) {
    const std::vector<GeoPoint> pts = planops::OutlinePoints(fl, o);
    const GeoSeg a10 = Ext(se, 10);
    for (size_t k = 0; k < pts.size(); ++k) {
      GeoPoint c;
      if (IntersectSegments(a10, planops::Edge(pts, k), c)) return true;
    }
  }
  GeoPoint c;
  if (!StopEdge(m, s, edge) || !CrossExt(edge, 10, se, 10, c)) return false;
  s.StopPoint = c;
  s.StopLine = edge;
  s.StopObject = kPlanNone;
  return true;
}

// Outside measure mode there is one placement from Start to End. In measure mode the placements
// from ComputeWall2Divisions are kept. Each gets the first wall's start-to-end vector: with a
// first wall (0,0)→(0,3), a second starting at (2,0) ends at (2,3).
void FillWall2Placements(Wall2State& s, const MemberPanelInput& p) {
  if (p.MeasureMode != 1) {
    s.Placements = {{s.BaseObject, s.StopObject, s.Start, s.End}};
    return;
  }
  const GeoPoint d{s.End.x - s.Start.x, s.End.y - s.Start.y};
  for (size_t k = 0; k < s.Placements.size(); ++k) {
    Wall2Placement& w = s.Placements[k];
    w.StartObject = s.BaseObject;
    w.StopObject = s.StopObject;
    w.End = k == 0 ? s.End : GeoPoint{w.Start.x + d.x, w.Start.y + d.y};
  }
}

// Builds each placement in turn by loading it into s, because the axis and piece builders read
// Start, End and the objects from there. A wall whose axis fails is skipped and the rest are still
// built. The input is reset afterwards.
bool PlaceWall2ByMeasure(PlanModel& m, Wall2State& s, MemberPanelInput& p, Wall2Button b) {
  p.Label3.clear();
  if (!ResolveWall2Stop(m, s, b)) {
    ShowMessage(b == Wall2Button::Middle ? kWall2MiddleButton : kWall2MeasureOnly);
    return false;
  }
  FillWall2Placements(s, p);
  // The loop works from a copy, as each pass overwrites fields of s.
  const std::vector<Wall2Placement> walls = s.Placements;
  // Each wall measures its length from its own start as the first does.
  const GeoPoint originShift{s.Origin.x - s.Start.x, s.Origin.y - s.Start.y};
  for (size_t k = 0; k < walls.size(); ++k) {
    s.BaseObject = walls[k].StartObject;
    s.StopObject = walls[k].StopObject;
    s.Start = walls[k].Start;
    s.End = walls[k].End;
    if (k > 0) s.Origin = {s.Start.x + originShift.x, s.Start.y + originShift.y};
    if (!BuildWall2Axis(m, s, p, k)) continue;
    SplitWall2Pieces(m, s);
    for (size_t i = 0; i < s.Pieces.size(); ++i) BuildWall2Piece(m, s, p, i);
  }
  ResetWall2Input(s);
  return true;
}

// Sets the end exactly at the stop edge, half a wall width before or beyond the crossing along the
// wall's line, then places the wall. dir>0 takes the farther candidate and any other value the
// nearer one. A missing candidate's distance is -1, so the other is chosen.
bool StepWall2Length(PlanModel& m, Wall2State& s, MemberPanelInput& p, int32_t dir) {
  GeoSeg edge;
  if (s.StopObject >= kPlanNoneLimit || !StopEdge(m, s, edge)) return false;
  const GeoSeg a = Ext(Seg(s.Start, s.End), 10);
  GeoPoint hc;
  if (!CrossExt(a, 0, edge, 100, hc)) return false;
  const float half = Wall2HalfWidth(p);
  std::array<GeoPoint, 2> q = half < 0.001f ? std::array<GeoPoint, 2>{hc, hc} : AtDistance(hc, half, a);
  for (GeoPoint& e : q) {
    if (!Has(e)) continue;
    // For a vertical or horizontal wall the candidates keep the start's x or y exactly.
    if (std::fabs(s.Start.x - s.End.x) < 0.01f) e.x = s.Start.x;
    if (std::fabs(s.Start.y - s.End.y) < 0.01f) e.y = s.Start.y;
  }
  if (!Has(q[0]) && !Has(q[1])) return false;
  const double d0 = Has(q[0]) ? Dist(s.Start, q[0]) : -1, d1 = Has(q[1]) ? Dist(s.Start, q[1]) : -1;
  GeoPoint e;
  if (dir > 0)
    e = d0 > d1 ? q[0] : q[1];
  else
    e = (Has(q[0]) && (!Has(q[1]) || d0 < d1)) ? q[0] : q[1];
  s.End = e;
  // The edits are filled in millimetres (metres × 1000), as if the length had been typed.
  p.Edit8 = FormatFix0((e.x - s.Start.x) * 1000);
  p.Edit9 = FormatFix0((e.y - s.Start.y) * 1000);
  p.Edit5 = FormatFix0(static_cast<float>(Dist(s.Start, e) * 1000));
  s.StopMarkShown = false;
  s.StopObject = kPlanNone;
  // StepButton holds the direction only while the placement runs, and is 0 again afterwards.
  s.StepButton = dir;
  const bool placed = PlaceWall2ByMeasure(m, s, p, Wall2Button::Left);
  s.StepButton = 0;
  return placed;
}

// --- allocation ---------------------------------------------------------------

void SuggestWall2DivisionCount(const Wall2State& s, MemberPanelInput& p, GeoPoint q) {
  // Proposes a wall count for rule 8 from where the pointer's foot falls on the face. Example: on
  // a 6 m face with the foot 2 m from the nearer end, nearbyint(6/2)-1 = 2 walls, spaced 6/(2+1) =
  // 2 m apart as ComputeWall2Divisions does. A foot at an end, or no foot, leaves 1.
  int32_t n = 1;
  GeoPoint f;
  if (s.StartRule == 8 && Foot(s.BaseFace, 0, q, f)) {
    const double len = Dist(A(s.BaseFace), B(s.BaseFace));
    const double d = std::min(Dist(f, A(s.BaseFace)), Dist(f, B(s.BaseFace)));
    // A foot on a face end proposes one wall.
    if (d > 0) n = static_cast<int32_t>(std::nearbyint(len / d)) - 1;
  }
  p.Edit5 = std::to_string(n);
}

// Fills the placements with start points; each end is left unset for FillWall2Placements. An empty
// Edit5 fails without a message. Rule 7 gives a single wall at the base object's start point
// whatever the count. Otherwise n walls are spaced evenly at k·length/(n+1) from the line's first
// end.
bool ComputeWall2Divisions(const PlanModel& m, Wall2State& s, const MemberPanelInput& p) {
  const PlanFloor& fl = CurFloor(m);
  s.Placements.clear();
  if (p.Edit5.empty()) return false;
  const int32_t n = std::atoi(p.Edit5.c_str());
  const auto fail = [&] {
    s.Placements.clear();
    ShowMessage(kWall2NoDivision);
    return false;
  };
  const auto add = [&](GeoPoint q) { s.Placements.push_back({kPlanNone, kPlanNone, q, {kPlanNotSet, kPlanNotSet}}); };
  if (s.StartRule == 7) {
    add(PointPos(fl, fl.PlanObjects[static_cast<size_t>(s.BaseObject)].Links[kStartPoint]));
  } else {
    // A count below 1, including text that atoi cannot read (0), shows kWall2NoDivision and leaves
    // no placements.
    if (n < 1) return fail();
    const GeoSeg line = s.StartRule == 8 ? Seg(s.RefPoint, s.RefPoint2) : s.BaseFace;
    const GeoPoint from = A(line);
    const double step = Dist(A(line), B(line)) / (n + 1);
    for (int32_t k = 1; k <= n; ++k) {
      const auto h = AtDistanceOn(from, static_cast<float>(k * step), line);
      // The first of the two points at that distance is preferred.
      GeoPoint q = Has(h[0]) ? h[0] : h[1];
      if (!Has(q)) return fail();
      if (std::fabs(q.x - from.x) < 0.01f) q.x = from.x;
      if (std::fabs(q.y - from.y) < 0.01f) q.y = from.y;
      // Under rule 1 each point is moved onto the column's node line across the face. When any
      // point has no such line, the whole division fails.
      if (s.StartRule == 1) {
        const GeoSeg l = Perp(s.BaseFace, q);
        GeoSeg node;
        GeoPoint c;
        if (!ColumnNodeAcross(fl, s.BaseObject, Dir(l), 0.1f, node) || !CrossExt(node, 10, l, 0, c)) return fail();
        q = c;
      }
      add(q);
    }
  }
  // Start takes the first wall's start so that the end tracking and the dimension measure from it.
  s.Start = s.Placements.front().Start;
  return true;
}

// --- reset and undo -----------------------------------------------------------

void ResetWall2Input(Wall2State& s) {
  // Clears the hover and stop marks, the placements, the rubber line and the frame flag. SubMode,
  // the base face, Start and the undo stack are left as they are.
  s.Placements.clear();
  s.HoverIndex = s.StartNode = s.EdgeObject = s.EdgeVertex = s.StopEdge = s.StopObject = kPlanNone;
  s.HoverHit = s.CandidateMarkShown = s.CentreMarkShown = s.StopMarkShown = false;
  s.LastRubber.x1 = kPlanNotSet;
  s.FrameBuilt = false;
}

static void RemoveWallsFrom(PlanFloor& fl, int32_t first);

// Removes the walls recorded by the last undo entry. The entry is popped before any check, so an
// entry for another floor or with an out-of-range object count is dropped and nothing changes. A
// kept entry restores the saved objects and vertices; otherwise every object from the recorded
// count on is removed. Points and nodes are cut back to their recorded counts when the lists have
// grown.
void UndoLastWall2(PlanModel& m, Wall2State& s) {
  if (s.Undo.empty()) {
    ShowMessage(kWall2NoUndo);
    return;
  }
  const Wall2UndoEntry e = s.Undo.back();
  s.Undo.pop_back();
  // Counts of another floor never cut this one.
  if (e.Floor != m.CurFloor) return;
  PlanFloor& fl = m.Cur();
  if (e.Objects < 0 || static_cast<size_t>(e.Objects) > fl.PlanObjects.size()) return;
  if (e.Kept) {
    fl.PlanObjects = e.ObjectsBefore;
    fl.OutlineVertices = e.VerticesBefore;
  } else {
    RemoveWallsFrom(fl, e.Objects);
  }
  if (e.Points >= 0 && static_cast<size_t>(e.Points) < fl.Points.size()) fl.Points.resize(static_cast<size_t>(e.Points));
  if (e.Nodes >= 0 && static_cast<size_t>(e.Nodes) < fl.Nodes.size()) fl.Nodes.resize(static_cast<size_t>(e.Nodes));
}

// Every plan object from `first` on goes, whatever the number of its
// pieces; junction vertices on their vertices leave the other outlines.
static void RemoveWallsFrom(PlanFloor& fl, int32_t first) {
  // The caller guarantees that `first` is within 0..size. The outline points of every removed
  // object are collected first, while their vertex runs are still valid.
  std::vector<GeoPoint> gone;
  for (size_t i = static_cast<size_t>(first); i < fl.PlanObjects.size(); ++i)
    for (const GeoPoint g : planops::OutlinePoints(fl, fl.PlanObjects[i])) gone.push_back(g);
  std::vector<CpxPlanObject> objs;
  std::vector<CpxOutlineVertex> verts;
  for (size_t i = 0; i < static_cast<size_t>(first); ++i) {
    CpxPlanObject o = fl.PlanObjects[i];
    const auto [a, z] = planops::Run(fl, o);
    // The kept objects are repacked into a new vertex list, so OutlineFirst and OutlineEnd are
    // renumbered to the compacted positions.
    o.OutlineFirst = static_cast<int32_t>(verts.size());
    for (size_t v = a; v < z; ++v) {
      const CpxOutlineVertex& x = fl.OutlineVertices[v];
      // A vertex whose VertexFlag is not 1 and which lies within 0.001 of a removed outline point
      // is dropped. Vertices flagged 1 stay even there.
      const bool junction = x.VertexFlag != 1 && std::any_of(gone.begin(), gone.end(), [&](GeoPoint g) {
                              return planops::NearPoint(g, {x.X, x.Y}, 0.001f);
                            });
      if (!junction) verts.push_back(x);
    }
    o.OutlineEnd = static_cast<int32_t>(verts.size());
    objs.push_back(o);
  }
  fl.PlanObjects = std::move(objs);
  fl.OutlineVertices = std::move(verts);
}

// --- the pointer --------------------------------------------------------------

bool Wall2MouseMove(const PlanModel& m, Wall2State& s, MemberPanelInput& p, GeoPoint q, float h, bool shift,
                    bool rulerOpen, bool colourCheck) {
  // The return value tells the caller to repaint. While placing is active or the ruler is open,
  // moves are ignored.
  if (p.PlaceMode > 0 || rulerOpen) return false;
  switch (s.SubMode) {
    // In sub-mode 0, faces are hovered only when colourCheck is off.
    case 0: return !colourCheck && HoverWall2BaseFace(m, s, q, h);
    case 1: TrackWall2Start(m, s, p, q, h, shift); return true;
    case 2: TrackWall2End(m, s, p, q, h, shift); return true;
    default: return false;
  }
}

Wall2Reply Wall2MouseUp(PlanModel& m, Wall2State& s, MemberPanelInput& p, Wall2Button b, GeoPoint q, float h,
                        bool shift) {
  // Dispatches a button release by sub-mode: taking the base face, then setting the start, then
  // placing the walls.
  if (p.PlaceMode > 0) return Wall2Reply::Nothing;
  if (s.SubMode == 0) {
    // The tool waits for a wall type before it leaves sub-mode 0.
    if (!s.HoverHit || p.EntryIndex < 0) return Wall2Reply::Nothing;
    TakeWall2BaseFace(m, s, q);
    // Measure mode skips the start step. The suggested count goes into Edit5 before
    // ComputeWall2Divisions reads it back. On success the tool goes straight to end tracking; on
    // failure the input is reset and sub-mode 1 stays.
    if (p.MeasureMode == 1) {
      SuggestWall2DivisionCount(s, p, q);
      TrackWall2Start(m, s, p, q, h, shift);
      if (!ComputeWall2Divisions(m, s, p)) {
        ResetWall2Input(s);
      } else {
        s.Origin = s.Start;
        s.SubMode = 2;
        s.LastRubber.x1 = kPlanNotSet;
      }
    }
    return Wall2Reply::Repaint;
  }
  if (s.SubMode == 1) {
    s.ChainNext = false;
    // Shift over a candidate node snaps the reference point and leaves the start unset, so a
    // further click is needed.
    if (s.CandidateMarkShown && shift) {
      SnapWall2RefPointToNode(m, s);
      return Wall2Reply::Repaint;
    }
    if (b == Wall2Button::Right) return Wall2Reply::OpenRuler;
    // Without a built frame the click only repaints.
    if (s.FrameBuilt) SetWall2StartPoint(m, s, p);
    return Wall2Reply::Repaint;
  }
  if (s.SubMode == 2) {
    // Shift over a node stop moves Origin; a right click opens the ruler; any other button places
    // the walls.
    if (s.StopMarkShown && shift) {
      SnapWall2OriginToNode(m, s);
    } else if (b == Wall2Button::Right) {
      return Wall2Reply::OpenRuler;
    } else {
      PlaceWall2ByMeasure(m, s, p, b);
    }
    return Wall2Reply::Repaint;
  }
  return Wall2Reply::Nothing;
}

}  // namespace vorb
