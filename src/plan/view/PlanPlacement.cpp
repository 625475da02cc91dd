/*
 * Drives member placement in the member-panel modes by pointer moves, clicks and rubber-band
 * rectangles. Mode 1001 places point members on plan points, and modes 1002 and 1005 place line
 * members. PlacementMove updates hover and the rubber marks; PlacementClick advances the step in
 * PlanPointerState.SubMode (0, 1, 2) and places on the last step. The steps share their cells in
 * m.Edit.Line: reference line, start, end and second point. ResetPlacementInput returns those
 * cells to unset and SubMode 0. The hooks supply the storey height, the room search and the
 * replace-on-run step.
 */
#include "plan/view/PlanPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/Numerics.h"
#include "common/PlanHelpers.h"
#include "common/UserIO.h"
#include "plan/view/PlanHover.h"
#include "plan/network/PlanLineGeometry.h"
#include "plan/network/PlanLineInput.h"
#include "plan/network/PlanLinks.h"
#include "plan/network/PlanMembers.h"
#include "plan/network/PlanNetwork.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/network/PlanSplits.h"

namespace vorb {

using namespace planops;

namespace {

constexpr GeoPoint kUnset{kPlanNotSet, kPlanNotSet};
constexpr GeoSeg kUnsetSeg{kPlanNotSet, kPlanNotSet, kPlanNotSet, kPlanNotSet};

// Entries 0 and 1 place no member. Negative means no entry, which PlacementClick and PlacementRect
// refuse.
bool IsMemberEntry(const MemberPanelInput& p) { return p.EntryIndex >= 2; }
bool IsPartitionPoint(const MemberPanelInput& p) {
  // A partition point entry begins with '-' and contains 点.
  return !p.Entry.empty() && p.Entry[0] == '-' && p.Entry.find("点") != std::string::npos;
}

GeoPoint HoveredPoint(const PlanModel& m, int32_t i) { return PointPos(m.Floor(m.CurFloor), i); }

// No entry chosen: the message and every selection flag cleared.
void RefuseWithoutEntry(PlanModel& m, int32_t workMode) {
  ShowMessage(kChooseMemberFirst);
  ClearAllObjectFlags(m);
  // Mode 1001 works on points, so its point flags are cleared; other modes clear node flags.
  if (workMode == 1001)
    ClearPointFlags(m);
  else
    ClearNodeFlags(m);
}

// A point member of the chosen entry on point `point`, the carry-over
// value handed to it.
void AddPointMemberAt(PlanModel& m, MemberPanelInput& p, int32_t point, const PlacementHooks& hooks) {
  // PlacePointMember reads the point from SelectedItem and the carried value from
  // CarriedAttribute.
  m.Edit.SelectedItem = point;
  m.Edit.CarriedAttribute = m.Edit.Line.CarryOver;
  PlacePointMember(m, p, hooks.StoreyHeight);
}

// The point member on `point` removed (its last word kept as the carry-over
// value) and, for a member entry, the new one placed there.
void ReplacePointMember(PlanModel& m, MemberPanelInput& p, int32_t point, const PlacementHooks& hooks) {
  PlanFloor& fl = m.Cur();
  // The target point is flagged 1, and both carry cells are emptied before removal.
  if (ValidIndex(point, fl.Points.size())) fl.Points[static_cast<size_t>(point)].Flag = 1;
  m.Edit.Line.CarryOver = kPlanNone;
  m.Edit.SelectedItem = point;
  m.Edit.CarriedAttribute = kPlanNone;
  const int32_t before = static_cast<int32_t>(fl.PlanObjects.size());
  RemoveSelectedPointMember(m, p.EntryIndex);
  // The list shrinks only if a member was removed. Only then does whatever the removal left in
  // CarriedAttribute become the carry-over handed to the new member. Otherwise CarryOver stays
  // kPlanNone.
  if (static_cast<int32_t>(m.Cur().PlanObjects.size()) < before) m.Edit.Line.CarryOver = m.Edit.CarriedAttribute;
  // Entries below 2 only remove.
  if (IsMemberEntry(p)) AddPointMemberAt(m, p, point, hooks);
  RebuildFlaggedMembers(m, p);
}

bool ColumnClick(PlanModel& m, PlanPointerState& s, MemberPanelInput& p, GeoPoint click, const PlacementHooks& hooks) {
  LineInputCells& c = m.Edit.Line;
  switch (p.FaceMode) {
    case 0:  // 交点上
      // 交点上 takes one click: the hovered point's member is replaced and every flag and mark is
      // cleared.
      if (!s.HoverHit) return false;
      ReplacePointMember(m, p, s.HoverIndex, hooks);
      ClearAllObjectFlags(m);
      ClearPointFlags(m);
      c.MarksShown = false;
      s.HoverHit = false;
      return true;
    case 1:  // 交点外
      // 交点外 takes two clicks. The first fixes the base point and returns false even though the
      // step moved to 1.
      if (s.SubMode == 0) {
        if (!s.HoverHit) return false;
        s.SubMode = 1;
        c.InputStart = HoveredPoint(m, s.HoverIndex);
        c.MarksShown = false;
        // With Edit6 and one of Edit7 to Edit9 typed, the end is known at once. Edit8 and Edit9
        // are millimetre offsets, so "1500" and "0" put it 1.5 m to the right.
        if (p.Edit6Typed && (p.Edit7Typed || p.Edit8Typed || p.Edit9Typed)) {
          c.InputEnd = {c.InputStart.x + static_cast<float>(std::atof(p.Edit8.c_str()) / 1000),
                        c.InputStart.y + static_cast<float>(std::atof(p.Edit9.c_str()) / 1000)};
          NoteInputMarks(c);
        }
        return false;
      }
      {
        const int32_t from = s.HoverIndex;
        s.SubMode = 0;
        // The second click adds a plan point starting from the hovered one. That new point becomes
        // the hover and, for a member entry, gets the member.
        const int32_t added = AddPlanPoint(m, from, p.Check9);
        s.HoverIndex = added;
        if (IsMemberEntry(p)) AddPointMemberAt(m, p, added, hooks);
        c.MarksShown = false;
      }
      return true;
    case 2:  // 線割付
      if (s.SubMode == 0) {
        if (!s.HoverHit) return false;
        // 線割付: the first click keeps the hovered node segment and node index and proposes a
        // division count in Edit5. The second click inserts members at the division points.
        c.RefLine = c.RefSegment = c.HoverSegment;
        m.Edit.SelectedMember = s.HoverIndex;
        p.Edit5 = std::to_string(PrepareDivisionCount(c.HoverSegment, click));
        p.FocusTo = MemberPanelInput::Focus::Edit5;
        c.CutSegments = DivideLineEqually(c.HoverSegment, std::atoi(p.Edit5.c_str()));
        s.SubMode = 1;
        return true;
      }
      InsertDivisionMembers(m, p, m.Edit.SelectedMember, hooks);
      s.SubMode = 0;
      c.MarksShown = false;
      s.HoverHit = false;
      return true;
    case 3:  // 線計測
      if (s.SubMode == 0) {
        if (!s.HoverHit) return false;
        // The picked segment is kept in RefLine: RefSegment follows the
        // marks drawn, so the direction flips between the segment's own ends.
        c.RefSegment = c.RefLine = c.HoverSegment;
        m.Edit.SelectedMember = s.HoverIndex;
        c.InputStart = NearerChordEnd(c.HoverSegment, click.x, click.y);
        if (p.Edit5Typed) EndAtDistance(c, static_cast<float>(std::atof(p.Edit5.c_str())));
        s.HoverHit = false;
        c.InputSecond.x = kPlanNotSet;
        s.SubMode = 1;
        return true;
      }
      // Once the first click is made, a click on a segment only flips the start to the other end
      // of RefLine (ends match within 0.001). A click elsewhere places one cut at the measured end
      // and inserts there.
      if (s.HoverHit) {
        const GeoSeg r = c.RefLine;
        const bool atFirst = Near(c.InputStart.x, r.x1, 0.001f) && Near(c.InputStart.y, r.y1, 0.001f);
        c.InputStart = atFirst ? GeoPoint{r.x2, r.y2} : GeoPoint{r.x1, r.y1};
        if (p.Edit5Typed) EndAtDistance(c, static_cast<float>(std::atof(p.Edit5.c_str())));
        return true;
      }
      c.HoverSegment = c.RefLine;
      EndAtDistance(c, static_cast<float>(std::atof(p.Edit5.c_str())));
      c.CutSegments.clear();
      {
        CpxWorkSeg row;
        row.X = c.InputEnd.x;
        row.Y = c.InputEnd.y;
        c.CutSegments.push_back(row);
      }
      InsertDivisionMembers(m, p, m.Edit.SelectedMember, hooks);
      s.SubMode = 0;
      c.MarksShown = false;
      s.HoverHit = false;
      return true;
    default:
      return false;
  }
}

// The reference of a 部材面 pick: a point member's face, or the axis of a
// girder or wall started where it meets the nearest node.
void TakeFaceReference(PlanModel& m, PlanPointerState& s, GeoPoint click) {
  // RefKind 0 uses the picked face itself. RefKind 1 uses the axis of a kind 2 or 5 member through
  // its run points.
  LineInputCells& c = m.Edit.Line;
  const PlanFloor& fl = m.Cur();
  c.PickedOwner = s.HoverOwner;
  c.PickedVertex = s.HoverIndex;
  c.RefSegment = c.HoverSegment;
  c.RefLine = c.RefSegment;
  c.RefKind = 0;
  if (ValidIndex(c.PickedOwner, fl.PlanObjects.size())) {
    const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(c.PickedOwner)];
    if (o.Kind == 2 || o.Kind == 5) {
      int32_t a = kPlanNone, z = kPlanNone;
      GetObjectRunPoints(m, m.CurFloor, c.PickedOwner, a, z);
      // The axis start moves to the crossing nearest p0 between the face, lengthened by 10, and
      // any kind 0 node.
      if (a < kPlanNoneLimit && z < kPlanNoneLimit) {
        const GeoPoint p0 = PointPos(fl, a), p1 = PointPos(fl, z);
        c.RefKind = 1;
        c.RefLine = {p0.x, p0.y, p1.x, p1.y};
        const GeoSeg longer = Lengthened(c.RefSegment, 10.0f);
        double best = -1;
        for (const CpxNode& n : fl.Nodes) {
          if (n.Kind != 0) continue;
          const GeoPoint ns = PointPos(fl, n.StartPoint), ne = PointPos(fl, n.EndPoint);
          GeoPoint x;
          if (!Cross(longer, {ns.x, ns.y, ne.x, ne.y}, x)) continue;
          const double d = Dist(x, p0);
          if (best < 0 || d < best) {
            best = d;
            c.RefLine.x1 = x.x;
            c.RefLine.y1 = x.y;
          }
        }
      }
    }
  }
  const float dx = c.RefLine.x2 - c.RefLine.x1;
  // A near-vertical line (|dx| < 0.001) stores slope 1.0.
  c.RefSlope = std::fabs(dx) < 0.001f ? 1.0f : (c.RefLine.y2 - c.RefLine.y1) / dx;
  GeoPoint x;
  // If the lengthened axis crosses the lengthened face, the face itself becomes the reference
  // again.
  if (c.RefKind == 1 && Cross(Lengthened(c.RefLine, 10.0f), Lengthened(c.RefSegment, 10.0f), x)) {
    c.RefKind = 0;
    c.RefLine = c.RefSegment;
  }
  const GeoPoint first{c.RefLine.x1, c.RefLine.y1}, second{c.RefLine.x2, c.RefLine.y2};
  // The start takes the reference end nearer the click. A tie gives the second end.
  c.InputStart = Dist(click, first) >= Dist(click, second) ? second : first;
  s.SubMode = 1;
}

bool LineClick(PlanModel& m, PlanPointerState& s, MemberPanelInput& p, int32_t workMode, GeoPoint click,
               const PlacementHooks& hooks) {
  LineInputCells& c = m.Edit.Line;
  const PlanFloor& fl = m.Cur();
  // Mode 1002 targets kind 2; mode 1005 targets kind 5.
  m.Edit.TargetKind = workMode == 1002 ? 2 : 5;
  // A partition point takes one click. The end goes to the clicked outline vertex when that vertex
  // lies inside the owner's run, and to the click otherwise. The step then jumps straight to 2.
  // Without a hover the click is still consumed.
  if (s.SubMode == 0 && IsPartitionPoint(p)) {
    if (s.HoverHit) {
      c.PickedOwner = s.HoverOwner;
      c.PickedVertex = s.HoverIndex;
      c.InputEnd = click;
      if (ValidIndex(c.PickedOwner, fl.PlanObjects.size())) {
        const auto [a, z] = Run(fl, fl.PlanObjects[static_cast<size_t>(c.PickedOwner)]);
        const size_t v = a + static_cast<size_t>(std::max(c.PickedVertex, 0));
        if (v < z) c.InputEnd = {fl.OutlineVertices[v].X, fl.OutlineVertices[v].Y};
      }
      c.MarksShown = false;
      c.EndFixed = true;
      s.HoverHit = false;
      s.SubMode = 2;
    }
    s.PressShift = 0;
    return true;
  }
  if (p.MeasureMode == 0) p.FocusTo = MemberPanelInput::Focus::Edit5;
  if (s.SubMode == 0) {
    switch (p.FaceMode) {
      case 1:  // 交点外
        if (!s.HoverHit) return false;
        c.InputStart = HoveredPoint(m, s.HoverIndex);
        c.MarksShown = false;
        s.SubMode = 1;
        p.Direction = 0;
        return true;
      // Without a ReplaceOnRun hook this click only clears the carry-over.
      case 2:  // the member on the run replaced
        c.CarryOver = kPlanNone;
        if (hooks.ReplaceOnRun) hooks.ReplaceOnRun(m, s, p);
        return true;
      case 0:  // 部材面
        c.EndCandidate.x = kPlanNotSet;
        if (s.HoverHit) {
          TakeFaceReference(m, s, click);
          // In MeasureMode 0 with a typed distance, the start is placed by that distance. With
          // Edit7 typed too, the second point comes from the bearing. Either way the step jumps to
          // 2. Without a distance the step stays at 1, as TakeFaceReference left it.
          if (p.MeasureMode == 0 && p.Edit5Typed) {
            SetStartPointByDistance(c, p);
            if (p.Edit7Typed) {
              float dx = 0, dy = 0;
              BearingOffset(p, dx, dy);
              c.InputSecond = {c.InputEnd.x + dx, c.InputEnd.y + dy};
              if (IsMemberEntry(p)) ComputeMemberWidthLines(c, p);
            } else {
              c.WidthLinesCopy = c.WidthLines;
            }
            c.MarksShown = false;
            p.FocusTo = MemberPanelInput::Focus::Direction;
            s.SubMode = 2;
          }
          s.HoverHit = false;
          // In MeasureMode 1 the start is the segment's second end. The segment is divided, and
          // the division point nearest the click becomes the end and is marked with Code 1.
          if (p.MeasureMode == 1) {
            c.InputStart = {c.HoverSegment.x2, c.HoverSegment.y2};
            p.Edit5 = std::to_string(PrepareDivisionCount(c.HoverSegment, click));
            c.CutSegments = DivideLineEqually(c.HoverSegment, std::atoi(p.Edit5.c_str()));
            CpxWorkSeg* nearest = nullptr;
            for (CpxWorkSeg& d : c.CutSegments)
              if (!nearest || Dist({d.X, d.Y}, click) < Dist({nearest->X, nearest->Y}, click)) nearest = &d;
            if (nearest) {
              c.InputEnd = {nearest->X, nearest->Y};
              nearest->Code = 1;
            }
            s.SubMode = 2;
          }
        }
        // The hover is dropped after every 部材面 click, hit or not.
        s.HoverIndex = kPlanNone;
        return true;
      default:
        return false;
    }
  }
  if (s.SubMode == 1) {
    // In 交点外 the end comes from the typed Edit8/Edit9 millimetre offsets, whatever the pointer
    // did.
    if (p.FaceMode == 1) {
      c.InputEnd = {c.InputStart.x + static_cast<float>(std::atof(p.Edit8.c_str()) / 1000),
                    c.InputStart.y + static_cast<float>(std::atof(p.Edit9.c_str()) / 1000)};
      NoteInputMarks(c);
      c.MarksShown = false;
      c.EndFixed = true;
      s.HoverHit = false;
      s.SubMode = 2;
      p.Direction = 1;
      return true;
    }
    // While another member's face is marked, the click moves the start to where that face (or
    // HoverSegment when no vertex is marked) crosses RefLine, both lengthened by 10. The step
    // stays at 1. Without a crossing the click is refused.
    if (c.CandidateMarkShown) {
      s.HoverHit = false;
      GeoSeg ref{};
      if (c.HoverIndex2 >= kPlanNoneLimit) {
        ref = c.HoverSegment;
      } else if (ValidIndex(c.HoverOwner2, fl.PlanObjects.size())) {
        const auto pts = OutlinePoints(fl, fl.PlanObjects[static_cast<size_t>(c.HoverOwner2)]);
        if (ValidIndex(c.HoverIndex2, pts.size())) ref = Edge(pts, static_cast<size_t>(c.HoverIndex2));
      }
      GeoPoint x;
      if (Cross(Lengthened(ref, 10.0f), Lengthened(c.RefLine, 10.0f), x)) {
        c.InputStart = x;
        return true;
      }
      ShowMessage(kNoReferenceCrossing);
      return false;
    }
    // EndCandidate is the perpendicular foot that PlacementMove computed in step 1.
    c.InputEnd = c.EndCandidate;
    if (ValidIndex(c.PickedOwner, fl.PlanObjects.size()) &&
        fl.PlanObjects[static_cast<size_t>(c.PickedOwner)].Kind == 1) {
      // On a column's face the end sits where a grid line through the
      // column's point crosses the face, so that a member from face to face
      // runs along that grid line.
      const int32_t pt = fl.PlanObjects[static_cast<size_t>(c.PickedOwner)].Source;
      const GeoSeg face = Lengthened(c.RefSegment, 10.0f);
      double best = -1;
      for (const CpxNode& n : fl.Nodes) {
        // Only kind 0 nodes with the column's point at either end qualify. The crossing nearest
        // the candidate wins.
        if (n.Kind != 0 || (NodePoint(n.StartPoint) != pt && NodePoint(n.EndPoint) != pt)) continue;
        const GeoPoint ns = PointPos(fl, n.StartPoint), ne = PointPos(fl, n.EndPoint);
        GeoPoint x;
        if (!Cross(face, Lengthened({ns.x, ns.y, ne.x, ne.y}, 10.0f), x)) continue;
        const double d = Dist(x, c.EndCandidate);
        if (best < 0 || d < best) {
          best = d;
          c.InputEnd = x;
        }
      }
    }
    // Any typed value fixes the second point from the Edit8/Edit9 offsets. Otherwise the width
    // lines are kept as they are.
    if (p.Edit6Typed || p.Edit7Typed || p.Edit8Typed || p.Edit9Typed)
      c.InputSecond = {c.InputEnd.x + static_cast<float>(std::atof(p.Edit8.c_str()) / 1000),
                       c.InputEnd.y + static_cast<float>(std::atof(p.Edit9.c_str()) / 1000)};
    else
      c.WidthLinesCopy = c.WidthLines;
    if (p.MeasureMode == 0)
      p.FocusTo = p.Direction != 0 ? MemberPanelInput::Focus::Edit7 : MemberPanelInput::Focus::Edit8;
    s.SubMode = 2;
    s.HoverHit = false;
    c.HoverOwner2 = kPlanNone;
    c.EndCandidate.x = kPlanNotSet;
    return true;
  }
  // SubMode 2: the member placed from the first point towards the second.
  p.Check2 = true;
  PlanEditCells& e = m.Edit;
  // The input line starts as a single point at the end. The start pick is recorded only for a
  // valid owner.
  e.InputLine = {c.InputEnd.x, c.InputEnd.y, c.InputEnd.x, c.InputEnd.y};
  e.LineStartPoint = kPlanNone;
  e.LineStartPick = {};
  if (ValidIndex(c.PickedOwner, fl.PlanObjects.size())) e.LineStartPick = {c.PickedOwner, c.PickedVertex};
  LineEndInput end;
  // A second point ending on another member's face is sent as absolute millimetres. Otherwise it
  // is sent as an offset from the end: end (2.0, 1.0) and second (3.5, 1.0) give Edit8 "1500" and
  // Edit9 "0". With no second point the typed values are sent.
  const bool endOnFace = s.HoverHit && ValidIndex(s.HoverOwner, fl.PlanObjects.size()) && c.InputSecond.x < kPlanNoneLimit;
  if (endOnFace) {
    // The end on the face of the member under the pointer.
    end.VertexHover = true;
    end.Vertex = {s.HoverOwner, s.HoverIndex};
    end.Edit8 = std::to_string(Round(static_cast<double>(c.InputSecond.x) * 1000));
    end.Edit9 = std::to_string(Round(static_cast<double>(c.InputSecond.y) * 1000));
  } else if (c.InputSecond.x < kPlanNoneLimit) {
    end.Edit8 = std::to_string(Round(static_cast<double>(c.InputSecond.x - c.InputEnd.x) * 1000));
    end.Edit9 = std::to_string(Round(static_cast<double>(c.InputSecond.y - c.InputEnd.y) * 1000));
  } else {
    end.Edit8 = p.Edit8;
    end.Edit9 = p.Edit9;
  }
  const LinePlaced placed = PlaceMsPoint(m, p, end, hooks.FindRooms);
  p.Check2 = placed.Check2 || p.Check2;
  // A partition point starts over after each placement. 交点外 sets Check9 and Direction −1 for the
  // next member.
  if (IsPartitionPoint(p)) {
    ResetPlacementInput(m, s);
  } else if (p.FaceMode == 1) {
    p.Check9 = true;
    p.Direction = -1;
  }
  return true;
}

}  // namespace

// Every hover, pick and input point goes back to unset, the marks are hidden and the step returns
// to 0. The input panel is lowered.
void ResetPlacementInput(PlanModel& m, PlanPointerState& s) {
  LineInputCells& c = m.Edit.Line;
  s.InputPanelTag = 0;
  c.CentreMarkShown = false;
  s.HoverOwner = s.HoverIndex = kPlanNone;
  c.HoverOwner2 = c.HoverIndex2 = c.PickedOwner = c.PickedVertex = kPlanNone;
  c.InputStart = c.InputEnd = c.InputSecond = kUnset;
  c.HoverSegment = c.RefLine = kUnsetSeg;
  c.EndFixed = c.CandidateMarkShown = false;
  s.HoverHit = false;
  s.SubMode = 0;
}

MemberPanelInput::Focus InputPanelFocus(const MemberPanelInput& p, int32_t tag, int32_t workMode, int32_t subMode) {
  using F = MemberPanelInput::Focus;
  // A lowered panel (tag 0) always focuses Direction. Only mode 1001 chooses further; other modes
  // keep the focus.
  if (tag == 0) return F::Direction;
  if (workMode != 1001) return F::Keep;
  if (p.FaceMode == 1) {
    // In 交点外, before Check2 is set, focus goes to Edit7 when a direction is set and to Edit6
    // otherwise. After Check2, directions 0 and 1 focus Edit8 and direction 2 focuses Edit9.
    if (!p.Check2) return p.Direction != 0 ? F::Edit7 : F::Edit6;
    if (p.Direction == 0 || p.Direction == 1) return F::Edit8;
    return p.Direction == 2 ? F::Edit9 : F::Keep;
  }
  if ((p.FaceMode == 2 || p.FaceMode == 3) && subMode == 1) return F::Edit5;
  return F::Keep;
}

void InsertDivisionMembers(PlanModel& m, MemberPanelInput& p, int32_t node, const PlacementHooks& hooks) {
  PlanFloor& fl = m.Cur();
  // An invalid node index leaves the plan unchanged.
  if (!ValidIndex(node, fl.Nodes.size())) return;
  // SplitNodeAtPoints reads the cut points from CrossingSortList.
  m.Edit.CrossingSortList = m.Edit.Line.CutSegments;
  m.Edit.SelectedMember = node;
  SplitNodeAtPoints(m, p);
  const size_t n = m.Edit.Line.CutSegments.size();
  const size_t points = m.Cur().Points.size();
  // The last n points of the list are taken as those the split added, at most every point. Each
  // gets a point member with the carry-over cleared.
  for (size_t k = points - std::min(n, points); k < points; ++k) {
    m.Edit.Line.CarryOver = kPlanNone;
    AddPointMemberAt(m, p, static_cast<int32_t>(k), hooks);
  }
  // The line members taken apart on the node come back piece by piece
  // between the point members now at their ends.
  MemberPanelInput copyPanel = p;
  // Target 0 is set on a copy so the caller's panel is not changed.
  copyPanel.Target = 0;
  while (!m.Cur().PendingObjects.empty()) {
    const CpxPlanObject o = m.Cur().PendingObjects.front();
    PlanEditCells& c = m.Edit;
    // Each pending member's key, run and end points, and the point members at those ends, are
    // loaded into the edit cells before it is recreated. The front entry is erased after each
    // pass.
    c.SelectedKey = o.Source;
    c.SelectedItem = o.RunFirst;
    c.SelectedRunLength = std::max(o.RunCount, 1);
    c.SelStartPoint = o.Links[kStartPoint];
    c.SelEndPoint = o.Links[kEndPoint];
    c.SelStartLink = FindPointObject(m, c.SelStartPoint);
    c.SelEndLink = FindPointObject(m, c.SelEndPoint);
    c.TargetKind = o.Kind;
    CreateMemberBetweenSelected(m, copyPanel);
    m.Cur().PendingObjects.erase(m.Cur().PendingObjects.begin());
  }
  ResolveEndLinks(m, 0);
}

bool FindMemberFace(const PlanModel& m, GeoPoint p, int32_t& owner, int32_t& vertex, GeoSeg& edge) {
  const PlanFloor& fl = m.Floor(m.CurFloor);
  // Only faces closer than 0.25 count. Ties keep the earlier member and edge, and owner, vertex
  // and edge are untouched when none is found.
  double best = 0.25;
  bool found = false;
  for (size_t i = 0; i < fl.PlanObjects.size(); ++i) {
    const CpxPlanObject& o = fl.PlanObjects[i];
    if (o.Kind != 1 && o.Kind != 2 && o.Kind != 5) continue;
    const auto pts = OutlinePoints(fl, o);
    for (size_t k = 0; pts.size() >= 2 && k < pts.size(); ++k) {
      const GeoSeg e = Edge(pts, k);
      const double dx = static_cast<double>(e.x2) - e.x1, dy = static_cast<double>(e.y2) - e.y1;
      const double len2 = dx * dx + dy * dy;
      if (len2 <= 0) continue;
      // The projection is clamped to the edge. Example: edge (0,0)–(2,0) and p (1, 0.1) give t =
      // 0.5 and d = 0.1.
      const double t = std::clamp(((p.x - static_cast<double>(e.x1)) * dx + (p.y - static_cast<double>(e.y1)) * dy) / len2, 0.0, 1.0);
      const double d = std::hypot(e.x1 + t * dx - p.x, e.y1 + t * dy - p.y);
      if (d < best) {
        best = d;
        owner = static_cast<int32_t>(i);
        vertex = static_cast<int32_t>(k);
        edge = e;
        found = true;
      }
    }
  }
  return found;
}

bool PlacementMove(PlanModel& m, PlanPointerState& s, MemberPanelInput& p, int32_t workMode, GeoPoint pointer) {
  LineInputCells& c = m.Edit.Line;
  // Always answers true, hit or not.
  const auto hoverPoint = [&] {
    const int32_t i = FindPlanPoint(m, pointer);
    s.HoverHit = i >= 0;
    s.HoverIndex = i >= 0 ? i : kPlanNone;
    return true;
  };
  if (workMode == 1001) {
    switch (p.FaceMode) {
      case 0: return hoverPoint();
      case 1:
        if (s.SubMode == 0) return hoverPoint();
        // Typed values hold the end to the chosen direction. Otherwise the panel's label shows the
        // pointer's lengths.
        if (p.Edit6Typed || p.Edit7Typed || p.Edit8Typed || p.Edit9Typed) {
          if (ConstrainEndPoint(pointer, c.InputStart, c.InputEnd, p.Direction)) NoteInputMarks(c);
        } else {
          p.Label3 = ShowPointerLengths(c, p, pointer);
        }
        return true;
      case 2:
      case 3:
        if (s.SubMode == 0) {
          GeoSeg seg{};
          const int32_t n = FindNodeSegment(m, pointer, seg);
          s.HoverHit = n >= 0;
          s.HoverIndex = n >= 0 ? n : kPlanNone;
          if (n >= 0) c.HoverSegment = seg;
          return true;
        }
        if (p.FaceMode == 3 && !p.Edit5Typed) {
          c.HoverSegment = c.RefLine;
          // MoveUnit 0 to 3 selects a step of 100, 10, 5 or 1. Values out of range are clamped to
          // 0 or 3.
          TrackPointOnReferenceLine(c, p, pointer, std::array<float, 4>{100, 10, 5, 1}[static_cast<size_t>(std::clamp(p.MoveUnit, 0, 3))]);
        }
        return true;
      default:
        return false;
    }
  }
  if (workMode != 1002 && workMode != 1005) return false;
  int32_t owner = kPlanNone, vertex = kPlanNone;
  GeoSeg edge{};
  const bool onFace = FindMemberFace(m, pointer, owner, vertex, edge);
  if (s.SubMode == 0) {
    // Step 0 hovers points for 交点外 and partition points, and member faces otherwise.
    if (p.FaceMode == 1 || IsPartitionPoint(p)) return hoverPoint();
    s.HoverHit = onFace;
    s.HoverOwner = onFace ? owner : kPlanNone;
    s.HoverIndex = onFace ? vertex : kPlanNone;
    if (onFace) c.HoverSegment = edge;
    return true;
  }
  if (s.SubMode == 1) {
    if (p.FaceMode == 1) return true;
    // Only a face of a member other than the picked one becomes a candidate.
    c.CandidateMarkShown = onFace && owner != c.PickedOwner;
    c.HoverOwner2 = c.CandidateMarkShown ? owner : kPlanNone;
    c.HoverIndex2 = c.CandidateMarkShown ? vertex : kPlanNone;
    const GeoSeg& r = c.RefLine;
    // MakePerpendicularLine writes CpxWorkLine. Its crossing with RefLine, lengthened by 100,
    // gives the foot at the pointer.
    MakePerpendicularLine(r.x1, r.y1, r.x2, r.y2, pointer.x, pointer.y);
    GeoPoint foot;
    if (Cross(Lengthened(r, 100.0f), CpxWorkLine, foot)) c.EndCandidate = foot;
    return true;
  }
  // Sub-mode 2: the second point follows the pointer.
  c.InputSecond = pointer;
  // Direction 1 keeps the member horizontal and direction 2 keeps it vertical.
  if (p.Direction == 1) c.InputSecond.y = c.InputEnd.y;
  if (p.Direction == 2) c.InputSecond.x = c.InputEnd.x;
  if (p.EntryIndex > 1) ComputeMemberWidthLines(c, p);
  c.HoverIndex2 = kPlanNone;
  if (!(p.Edit6Typed || p.Edit7Typed || p.Edit8Typed || p.Edit9Typed)) LengthRubberValues(c, p);
  c.CentreMarkShown = true;
  // The picked member's own faces are never hovered as the end.
  s.HoverHit = onFace && owner != c.PickedOwner;
  s.HoverOwner = s.HoverHit ? owner : kPlanNone;
  s.HoverIndex = s.HoverHit ? vertex : kPlanNone;
  return true;
}

bool PlacementClick(PlanModel& m, PlanPointerState& s, MemberPanelInput& p, int32_t workMode, GeoPoint click,
                    const PlacementHooks& hooks) {
  if (p.EntryIndex < 0) {
    // The refusal still counts as handled.
    RefuseWithoutEntry(m, workMode);
    return true;
  }
  // Every click step leaves the input panel beside the plan lowered: the
  // next right click raises it again.
  if (workMode == 1001) {
    s.InputPanelTag = 0;
    return ColumnClick(m, s, p, click, hooks);
  }
  if (workMode == 1002 || workMode == 1005) {
    s.InputPanelTag = 0;
    return LineClick(m, s, p, workMode, click, hooks);
  }
  return false;
}

bool PlacementRect(PlanModel& m, PlanPointerState& s, MemberPanelInput& p, int32_t workMode, const PlacementHooks& hooks) {
  if (p.EntryIndex < 0) {
    RefuseWithoutEntry(m, workMode);
    return true;
  }
  // Rectangles only act in mode 1001. Other modes report handled with nothing changed.
  if (workMode != 1001) return true;
  PlanFloor& fl = m.Cur();
  if (p.FaceMode == 0) {
    // Every point that PointsInRect flagged 1 gets its member replaced.
    PointsInRect(m, s);
    for (size_t i = 0; i < m.Cur().Points.size(); ++i) {
      if (m.Cur().Points[i].Flag != 1) continue;
      s.HoverIndex = static_cast<int32_t>(i);
      ReplacePointMember(m, p, s.HoverIndex, hooks);
    }
    ClearPointFlags(m);
    s.HoverHit = false;
  } else if (p.FaceMode == 2) {
    NodesInRect(m, s);
    // Each marked node is divided equally into the Edit5 count. A non-numeric Edit5 reads as 0.
    const int32_t count = std::atoi(p.Edit5.c_str());
    for (size_t n = 0; n < s.NodeMarks.size() && n < fl.Nodes.size(); ++n) {
      if (!s.NodeMarks[n]) continue;
      const CpxNode node = m.Cur().Nodes[n];
      const GeoPoint a = PointPos(m.Cur(), node.StartPoint), b = PointPos(m.Cur(), node.EndPoint);
      m.Edit.SelectedMember = static_cast<int32_t>(n);
      m.Edit.SelectedKey = node.Line;
      m.Edit.SelectedItem = node.Segment;
      DivideNodeEqually(m, {a.x, a.y, b.x, b.y}, count);
    }
    s.NodeMarks.clear();
    s.HoverHit = false;
  }
  return true;
}

}  // namespace vorb
