/*
 * Creates and reshapes plan members. Point members (kind 1) get a rectangular outline from their
 * section type around the selected point; run members start as a four-corner template built from
 * InputLine and the entry's width, are appended with flag 1, and BuildMemberOutline then trims the
 * template's long sides against the outlines of the members linked at each end. The data passes
 * through the shared edit cells: the Sel fields, MemberTemplate and TemplateCorners must be set
 * before BuildMemberOutline, which finds the outline to edit through MemberTemplate's outline
 * range. CheckEndLinks drops links that no longer touch, and RebuildFlaggedMembers redraws members
 * other operations marked.
 */
#include "plan/network/PlanMembers.h"

#include <cstdlib>

#include "common/Cp932.h"
#include "common/PlanHelpers.h"
#include "plan/network/PlanLevels.h"
#include "plan/network/PlanLinks.h"
#include "plan/network/PlanNetwork.h"
#include "plan/model/PlanOpsUtil.h"

namespace vorb {

using namespace planops;

namespace {

// First type of the current floor with exactly that name; nullptr when none.
const SteelMemberRec* MemberType(const PlanModel& m, const std::string& name) {
  for (const SteelMemberRec& r : m.Floor(m.CurFloor).MemberTypes)
    if (r.Name == name) return &r;
  return nullptr;
}

// VertexFlag 1 marks a corner, which is how BuildMemberOutline tells the corners of an outline
// from other vertices.
CpxOutlineVertex CornerVertex(float x, float y) {
  CpxOutlineVertex v;
  v.Flag = 0;
  v.EdgeForm = 0;
  v.VertexFlag = 1;
  v.X = x;
  v.Y = y;
  return v;
}

GeoPoint VertexPos(const PlanFloor& fl, size_t v) { return {fl.OutlineVertices[v].X, fl.OutlineVertices[v].Y}; }

// Moves every vertex of the run lying within 0.01 of `at` to `to`.
void MoveVerticesAt(PlanFloor& fl, size_t a, size_t z, GeoPoint at, GeoPoint to) {
  for (size_t v = a; v < z; ++v)
    if (NearPoint(VertexPos(fl, v), at, 0.01f)) {
      fl.OutlineVertices[v].X = to.x;
      fl.OutlineVertices[v].Y = to.y;
    }
}

// 先付壁を壁巾調整: an end member that is not a point member is fitted to
// the new member's width. The first edge of it that exactly one long side
// of the template (its edges 0-1 and 2-3) does not cross gives that side;
// where the side, lengthened by 1 m, cuts the member's edges, the member's
// nearest vertices move.
void FitEndMembersToWidth(PlanFloor& fl, const CpxPlanObject& t, const int32_t (&links)[2]) {
  const auto [a, z] = Run(fl, t);
  // Fewer than four vertices gives no pair of long sides to read, so nothing is fitted.
  if (z - a < 4) return;
  const GeoSeg longSides[2] = {{fl.OutlineVertices[a].X, fl.OutlineVertices[a].Y, fl.OutlineVertices[a + 1].X, fl.OutlineVertices[a + 1].Y},
                               {fl.OutlineVertices[a + 2].X, fl.OutlineVertices[a + 2].Y, fl.OutlineVertices[a + 3].X, fl.OutlineVertices[a + 3].Y}};
  for (int32_t link : links) {
    if (link >= kPlanNoneLimit || !ValidIndex(link, fl.PlanObjects.size())) continue;
    const CpxPlanObject& L = fl.PlanObjects[static_cast<size_t>(link)];
    // Only end members that are not point members are reshaped; free ends are skipped above.
    if (L.Kind == 1) continue;
    const auto [la, lz] = Run(fl, L);
    const auto Lp = OutlinePoints(fl, L);
    for (size_t k = 0; k < Lp.size(); ++k) {
      std::vector<GeoSeg> free;
      for (const GeoSeg& side : longSides) {
        GeoPoint x;
        if (!Cross(side, Edge(Lp, k), x)) free.push_back(side);
      }
      // An edge crossed by both sides or by neither does not tell which side faces it, so the next
      // edge is tried.
      if (free.size() != 1) continue;
      const GeoSeg side = Lengthened(free[0], 1.0f);
      std::vector<GeoPoint> cuts;
      for (size_t j = 0; j < Lp.size(); ++j) {
        GeoPoint x;
        if (!Cross(side, Lengthened(Edge(Lp, j), 1.0f), x)) continue;
        // Crossings within 0.005 of one already found count once, so a corner hit through two
        // adjacent edges moves one vertex.
        if (std::none_of(cuts.begin(), cuts.end(), [&](GeoPoint c) { return NearPoint(c, x, 0.005f); })) cuts.push_back(x);
      }
      for (const GeoPoint& cut : cuts) {
        // Each cut pulls the end member's vertex nearest to it; an empty run leaves best == lz and
        // nothing moves.
        size_t best = la;
        for (size_t v = la; v < lz; ++v)
          if (Dist(VertexPos(fl, v), cut) < Dist(VertexPos(fl, best), cut)) best = v;
        if (best < lz) {
          fl.OutlineVertices[best].X = cut.x;
          fl.OutlineVertices[best].Y = cut.y;
        }
      }
      // Only the first edge that settles a side is used for each end member.
      break;
    }
  }
}

}  // namespace

std::string PointEntryName(const std::string& entry) {
  // The list writes a member as its name and its section in brackets
  // ("C1[600*600]"); a marker in front ("*", " ") is not part of the name.
  const size_t from = !entry.empty() && (entry[0] == '*' || entry[0] == ' ') ? 1 : 0;
  const std::string rest = entry.substr(from);
  // "*C1[600*600]" gives rest "C1[600*600]" and then "C1"; with no space or bracket the whole rest
  // is the name.
  return rest.substr(0, rest.find_first_of(" ["));
}

float EntryHalfWidth(const std::string& entry) {
  // The width is the number between '[' and the first '*': "C1[600*600]" gives 600 / 2000 = 0.3.
  // Without both marks, or with '*' before '[', it is 0.
  const size_t a = entry.find('['), b = entry.find('*');
  if (a == std::string::npos || b == std::string::npos || b < a) return 0;
  return static_cast<float>(std::atof(entry.substr(a + 1, b - a - 1).c_str()) / 2000.0);
}

void PointMemberOutline(PlanModel& m, int32_t point, const std::string& name) {
  PlanFloor& fl = m.Cur();
  const SteelMemberRec* t = MemberType(m, name);
  // Only shape-1 types get a rectangle; an unknown name or other shape adds no vertices, leaving
  // an empty outline run.
  if (!t || t->Shape != 1) return;
  const GeoPoint c = PointPos(fl, point);
  // Size[0] is the extent along x and Size[1] along y, halved as offsets from the point; size 0.6
  // by 0.4 at (5, 2) gives corners from (4.7, 1.8) to (5.3, 2.2).
  const float w = t->Size[0] / 2, d = t->Size[1] / 2;
  fl.OutlineVertices.push_back(CornerVertex(c.x - w, c.y - d));
  fl.OutlineVertices.push_back(CornerVertex(c.x + w, c.y - d));
  fl.OutlineVertices.push_back(CornerVertex(c.x + w, c.y + d));
  fl.OutlineVertices.push_back(CornerVertex(c.x - w, c.y + d));
}

void PlacePointMember(PlanModel& m, const MemberPanelInput& panel, float storeyHeight) {
  PlanFloor& fl = m.Cur();
  CpxPlanObject o;
  o.Flag = 0;
  o.OutlineForm = panel.Target == 1 ? 10 : 0;
  o.Kind = 1;
  o.Name = CutToBytes(PointEntryName(panel.Entry), 12);
  o.Source = m.Edit.SelectedItem;
  o.RunFirst = o.RunCount = 0;
  o.Spare48 = 0;
  // kPlanNotSet when Check9 or Check2 is ticked, otherwise the storey height and 0.
  o.Level1 = panel.Check9 ? kPlanNotSet : storeyHeight;
  o.Level2 = panel.Check2 ? kPlanNotSet : 0.0f;
  o.Area = o.LabelX = o.LabelY = o.Spare72 = 0;
  o.Spare76 = 0;
  o.Links = {kPlanNone, kPlanNone, kPlanNone, kPlanNone};
  // Passes on the value kept by RemoveSelectedPointMember or PickRunMember.
  o.Carried = m.Edit.CarriedAttribute;
  // OutlineFirst and OutlineEnd bracket exactly the vertices PointMemberOutline appends in
  // between.
  o.OutlineFirst = static_cast<int32_t>(fl.OutlineVertices.size());
  PointMemberOutline(m, m.Edit.SelectedItem, o.Name);
  o.OutlineEnd = static_cast<int32_t>(fl.OutlineVertices.size());
  fl.PlanObjects.push_back(o);
  CalcObjectCentre(m, m.CurFloor, static_cast<int32_t>(fl.PlanObjects.size()) - 1);
  // In place mode 0 with face mode 0 or 1, girders and walls ending on the point are not linked to
  // the new member.
  if (!(panel.PlaceMode == 0 && (panel.FaceMode == 0 || panel.FaceMode == 1)))
    LinkNewPointMember(m, m.Edit.SelectedItem);
}

void RebuildFlaggedMembers(PlanModel& m, const MemberPanelInput& panel) {
  PlanEditCells& c = m.Edit;
  for (size_t i = 0; i < m.Cur().PlanObjects.size(); ++i) {
    CpxPlanObject& o = m.Cur().PlanObjects[i];
    if (o.Flag != 1) continue;
    // BuildMemberOutline works from the Sel cells and MemberTemplate, so the flagged member is
    // loaded into them first; moveEnds false keeps its end points where they are.
    c.SelStartPoint = o.Links[kStartPoint];
    c.SelStartLink = o.Links[kStartLink];
    c.SelEndPoint = o.Links[kEndPoint];
    c.SelEndLink = o.Links[kEndLink];
    c.MemberTemplate = o;
    BuildMemberOutline(m, panel, false);
    // Cleared so the member is not rebuilt again until something marks it once more.
    m.Cur().PlanObjects[i].Flag = 0;
    SnapObjectVertices(m, m.CurFloor, static_cast<int32_t>(i));
    CalcObjectCentre(m, m.CurFloor, static_cast<int32_t>(i));
  }
}

int32_t PickRunMember(PlanModel& m, int32_t workMode) {
  // Work mode 1002 looks for kind 2, 1005 for kind 5, any other mode for kind 0.
  const int32_t kind = workMode == 1002 ? 2 : workMode == 1005 ? 5 : 0;
  const auto& objs = m.Cur().PlanObjects;
  for (size_t i = 0; i < objs.size(); ++i) {
    const CpxPlanObject& o = objs[i];
    if (o.Kind != kind || o.Source != m.Edit.SelectedKey) continue;
    // The run covers items RunFirst to RunFirst + RunCount - 1: RunFirst 3 and RunCount 2 match
    // items 3 and 4.
    if (o.RunFirst <= m.Edit.SelectedItem && m.Edit.SelectedItem < o.RunFirst + o.RunCount) {
      m.Edit.CarriedAttribute = o.Carried;
      return static_cast<int32_t>(i);
    }
  }
  return kPlanNone;
}

// 14 bytes leave 12 for the name after the "* " marker, the marker PointEntryName strips again.
std::string RunMemberCaption(const std::string& name) { return CutToBytes("* " + name, 14); }

void CreateMemberBetweenSelected(PlanModel& m, const MemberPanelInput& panel) {
  const GeoPoint s = PointPos(m.Cur(), m.Edit.SelStartPoint), e = PointPos(m.Cur(), m.Edit.SelEndPoint);
  m.Edit.InputLine = {s.x, s.y, e.x, e.y};
  CreateRunMember(m, panel);
  ClearNodeFlags(m);
}

void BuildMemberTemplate(PlanModel& m, const MemberPanelInput& panel) {
  PlanEditCells& c = m.Edit;
  const PlanFloor& fl = m.Cur();
  float w = 0;
  // The first pending object supplies width and identity only when Target is 0.
  const CpxPlanObject* pending = panel.Target == 0 && !fl.PendingObjects.empty() ? &fl.PendingObjects.front() : nullptr;
  if (panel.Target == 1 || panel.Target == 2) {
    // Targets 1 and 2 read the half width from the entry's section, but only from list entry 2 on.
    if (panel.EntryIndex >= 2) w = EntryHalfWidth(panel.Entry);
  } else if (pending) {
    if (const SteelMemberRec* t = MemberType(m, pending->Name)) w = t->Size[0] / 2;
  }
  const GeoSeg L = c.InputLine;
  // Without a width the four corners lie on the axis: start, end, end, start.
  std::array<GeoPoint, 4> k{GeoPoint{L.x1, L.y1}, GeoPoint{L.x2, L.y2}, GeoPoint{L.x2, L.y2}, GeoPoint{L.x1, L.y1}};
  if (std::fabs(w) >= 0.001f) {
    const float mx = (L.x1 + L.x2) / 2, my = (L.y1 + L.y2) / 2;
    MakePerpendicularLine(L.x1, L.y1, L.x2, L.y2, mx, my);
    // The perpendicular through the midpoint, cut by a circle of radius |w|, gives the points at
    // half width on either side; their offsets from the midpoint shift both axis ends. Axis
    // (0,0)-(4,0) with w 0.3 gives corners at y = 0.3 and y = -0.3.
    IntersectCircleWorkLine(mx, my, std::fabs(w));
    const GeoPoint o1{CircleHits.x1 - mx, CircleHits.y1 - my}, o2{CircleHits.x2 - mx, CircleHits.y2 - my};
    k = {GeoPoint{L.x1 + o1.x, L.y1 + o1.y}, GeoPoint{L.x2 + o1.x, L.y2 + o1.y}, GeoPoint{L.x2 + o2.x, L.y2 + o2.y},
         GeoPoint{L.x1 + o2.x, L.y1 + o2.y}};
    GeoPoint x;
    // If edge 0-1 crosses edge 2-3 the quad is twisted, so corners 2 and 3 change places.
    if (Cross({k[0].x, k[0].y, k[1].x, k[1].y}, {k[2].x, k[2].y, k[3].x, k[3].y}, x)) std::swap(k[2], k[3]);
    const bool f = Dist(k[0], {-1000, -1000}) <= Dist(k[1], {-1000, -1000});
    const float a0 = SegSlopeTurns(-100, -100, k[0].x, k[0].y), a3 = SegSlopeTurns(-100, -100, k[3].x, k[3].y);
    // Swapping 0 with 3 and 1 with 2 exchanges the two long sides, chosen from where k[0], k[1]
    // and k[3] lie against the fixed reference points.
    if ((!f && a3 > a0) || (f && a3 < a0)) {
      std::swap(k[0], k[3]);
      std::swap(k[1], k[2]);
    }
  }
  CpxPlanObject t;
  t.Flag = 0;
  t.OutlineForm = 0;
  t.Kind = c.TargetKind;
  t.Name = CutToBytes(panel.Entry.substr(0, panel.Entry.find('[')), 12);
  t.Spare48 = 0;
  t.Source = c.SelectedKey;
  t.RunFirst = c.SelectedItem;
  t.RunCount = c.SelectedRunLength;
  t.Level1 = t.Level2 = c.TargetKind == 5 ? kPlanNotSet : 0.0f;
  t.Area = t.LabelX = t.LabelY = t.Spare72 = 0;
  t.Spare76 = 0;
  // Slot order: start link, start point, end link, end point.
  t.Links = {c.SelStartLink, c.SelStartPoint, c.SelEndLink, c.SelEndPoint};
  // HeightType gets the whole entry, section included, up to 64 bytes.
  t.HeightType = CutToBytes(panel.Entry, 64);
  // A pending object overrides the kind, name and run taken from the selection.
  if (pending) {
    t.Kind = pending->Kind;
    t.Name = pending->Name;
    t.Source = pending->Source;
    t.RunFirst = pending->RunFirst;
    t.RunCount = pending->RunCount;
  }
  c.MemberTemplate = t;
  c.TemplateCorners.clear();
  for (const GeoPoint& p : k) c.TemplateCorners.push_back(CornerVertex(p.x, p.y));
}

void BuildMemberOutline(PlanModel& m, const MemberPanelInput& panel, bool moveEnds) {
  PlanEditCells& c = m.Edit;
  PlanFloor& fl = m.Cur();
  const GeoPoint S = PointPos(fl, c.SelStartPoint), E = PointPos(fl, c.SelEndPoint);
  c.InputLine = {S.x, S.y, E.x, E.y};
  // Only the absolute slope is compared, so a side drawn in either direction counts as parallel.
  const float s0 = std::fabs(SegSlopeTurns(S.x, S.y, E.x, E.y));
  const auto [a, z] = Run(fl, c.MemberTemplate);

  // The two sides parallel to the axis, as pairs of corner vertices.
  std::vector<size_t> corners;
  for (size_t v = a; v < z; ++v)
    if (fl.OutlineVertices[v].VertexFlag == 1) corners.push_back(v);
  std::vector<std::pair<size_t, size_t>> sides;
  for (size_t i = 0; i < corners.size() && sides.size() < 2; ++i) {
    // j is the next corner not within 0.001 of corner i; guard ends the walk after one lap when
    // all corners coincide.
    size_t j = (i + 1) % corners.size(), guard = 0;
    while (guard++ < corners.size() && NearPoint(VertexPos(fl, corners[i]), VertexPos(fl, corners[j]), 0.001f))
      j = (j + 1) % corners.size();
    if (j == i) continue;
    const GeoPoint p = VertexPos(fl, corners[i]), q = VertexPos(fl, corners[j]);
    // A side is kept when its slope is within 0.01 of the axis's; at most two are taken.
    if (std::fabs(std::fabs(SegSlopeTurns(p.x, p.y, q.x, q.y)) - s0) < 0.01f) sides.push_back({corners[i], corners[j]});
  }
  const auto sideSeg = [&](size_t s) {
    const GeoPoint p = VertexPos(fl, sides[s].first), q = VertexPos(fl, sides[s].second);
    return GeoSeg{p.x, p.y, q.x, q.y};
  };
  if (!sides.empty()) c.LongSideA = sideSeg(0);
  if (sides.size() > 1) c.LongSideB = sideSeg(1);

  // Lengthening by 5 lets the axis reach the end member's edges even when the ends lie inside its
  // outline.
  const GeoSeg axis = Lengthened({S.x, S.y, E.x, E.y}, 5.0f);
  const int32_t links[2] = {c.SelStartLink, c.SelEndLink};
  const int32_t points[2] = {c.SelStartPoint, c.SelEndPoint};
  const GeoPoint ends[2] = {S, E};
  // noted[end][s] holds the end member's edge that side s hit at that end, -1 when none.
  std::array<std::array<int32_t, 2>, 2> noted{{{-1, -1}, {-1, -1}}};
  // The corner of side s at end `end`, and the one at the other end.
  const auto cornerAt = [&](size_t s, int end) {
    const size_t p = sides[s].first, q = sides[s].second;
    return Dist(VertexPos(fl, p), ends[end]) <= Dist(VertexPos(fl, q), ends[end]) ? p : q;
  };
  const auto otherCorner = [&](size_t s, int end) {
    return cornerAt(s, end) == sides[s].first ? sides[s].second : sides[s].first;
  };
  const auto linkedPoints = [&](int end) {
    return OutlinePoints(fl, fl.PlanObjects[static_cast<size_t>(links[end])]);
  };
  const auto linked = [&](int end) { return links[end] < kPlanNoneLimit && ValidIndex(links[end], fl.PlanObjects.size()); };

  for (int end = 0; end < 2; ++end) {
    if (!linked(end)) continue;
    const auto Lp = linkedPoints(end);
    for (size_t s = 0; s < sides.size(); ++s) {
      const GeoSeg side = Lengthened(sideSeg(s), 5.0f);
      const GeoPoint far = ends[1 - end], farCorner = VertexPos(fl, otherCorner(s, end));
      bool axisHit = false, sideHit = false;
      GeoPoint ax, sx;
      for (size_t k = 0; k < Lp.size(); ++k) {
        const GeoSeg e = Lengthened(Edge(Lp, k), 5.0f);
        GeoPoint x;
        // Of all crossings, the one nearest the far end is kept, the end member's face turned
        // toward this member. Axis (0,0)-(10,0) with column faces at x = -0.3 and 0.3 keeps 0.3.
        if (Cross(axis, e, x) && (!axisHit || Dist(x, far) < Dist(ax, far))) {
          ax = x;
          axisHit = true;
        }
        // Likewise each side stops at the crossing nearest its own far corner.
        if (Cross(side, e, x) && (!sideHit || Dist(x, farCorner) < Dist(sx, farCorner))) {
          sx = x;
          sideHit = true;
          noted[static_cast<size_t>(end)][s] = static_cast<int32_t>(k);
        }
      }
      // With moveEnds the network point itself moves onto that face and its offsets are cleared.
      if (moveEnds && axisHit && ValidIndex(points[end], fl.Points.size())) {
        CpxPoint& p = fl.Points[static_cast<size_t>(points[end])];
        p.X = ax.x;
        p.Y = ax.y;
        p.DX = p.DY = 0;
      }
      // All vertices at the side's corner at this end move, so coincident copies stay together.
      if (sideHit) MoveVerticesAt(fl, a, z, VertexPos(fl, cornerAt(s, end)), sx);
    }
  }

  for (int end = 0; end < 2; ++end) {
    for (size_t s = 0; s < sides.size(); ++s) {
      if (noted[static_cast<size_t>(end)][s] >= 0) continue;
      const int32_t other = sides.size() > 1 ? noted[static_cast<size_t>(end)][1 - s] : -1;
      // If the other side met the end member at edge `other`, this side is cut against that edge
      // and the later ones, lengthened by 10; every crossing moves the corner, so the last one
      // found stays.
      if (other >= 0 && linked(end)) {
        const auto Lp = linkedPoints(end);
        for (size_t k = static_cast<size_t>(other); k < Lp.size(); ++k) {
          GeoPoint x;
          if (Cross(Lengthened(sideSeg(s), 5.0f), Lengthened(Edge(Lp, k), 10.0f), x)) {
            const size_t v = cornerAt(s, end);
            fl.OutlineVertices[v].X = x.x;
            fl.OutlineVertices[v].Y = x.y;
          }
        }
      } else {
        const GeoSeg side = Lengthened(sideSeg(s), 10.0f);
        // With no end member, or no edge hit, the side is cut square at the end point by the
        // perpendicular there, and the outline vertex nearest the crossing moves onto it.
        MakePerpendicularLine(S.x, S.y, E.x, E.y, ends[end].x, ends[end].y);
        GeoPoint x;
        if (!Cross(side, CpxWorkLine, x)) continue;
        size_t best = a;
        for (size_t v = a; v < z; ++v)
          if (Dist(VertexPos(fl, v), x) < Dist(VertexPos(fl, best), x)) best = v;
        if (best < z) {
          fl.OutlineVertices[best].X = x.x;
          fl.OutlineVertices[best].Y = x.y;
        }
      }
    }
  }
  // Check2 also fits end members that are not point members to this member's width.
  if (panel.Check2) FitEndMembersToWidth(fl, c.MemberTemplate, links);
}

void CreateRunMember(PlanModel& m, const MemberPanelInput& panel) {
  PlanEditCells& c = m.Edit;
  BuildMemberTemplate(m, panel);
  PlanFloor& fl = m.Cur();
  CpxPlanObject o = c.MemberTemplate;
  o.Flag = 1;
  o.Carried = c.CarriedAttribute;
  // The template's corners become a new outline run at the end of the vertex list.
  o.OutlineFirst = static_cast<int32_t>(fl.OutlineVertices.size());
  for (const CpxOutlineVertex& v : c.TemplateCorners) fl.OutlineVertices.push_back(CornerVertex(v.X, v.Y));
  o.OutlineEnd = static_cast<int32_t>(fl.OutlineVertices.size());
  // BuildMemberOutline finds the outline to edit through MemberTemplate's range, so the template
  // must name the new run.
  c.MemberTemplate.OutlineFirst = o.OutlineFirst;
  c.MemberTemplate.OutlineEnd = o.OutlineEnd;
  fl.PlanObjects.push_back(o);
  const int32_t idx = static_cast<int32_t>(fl.PlanObjects.size()) - 1;
  // Only kind 5 moves its network end points onto the end members' faces.
  BuildMemberOutline(m, panel, c.TargetKind == 5);
  SnapObjectVertices(m, m.CurFloor, idx);
  CalcObjectCentre(m, m.CurFloor, idx);
  ResolveHeightType(m, idx);
  // Comes last because CheckEndLinks works on the last member, the one just appended.
  CheckEndLinks(m);
}

void CheckEndLinks(PlanModel& m) {
  PlanFloor& fl = m.Cur();
  if (fl.PlanObjects.empty()) return;
  CpxPlanObject& o = fl.PlanObjects.back();
  const auto mine = OutlinePoints(fl, o);
  for (size_t slot : {kStartLink, kEndLink}) {
    const int32_t L = o.Links[slot];
    if (L >= kPlanNoneLimit || !ValidIndex(L, fl.PlanObjects.size())) continue;
    const auto theirs = OutlinePoints(fl, fl.PlanObjects[static_cast<size_t>(L)]);
    bool touch = false;
    for (size_t i = 0; i < theirs.size() && !touch; ++i)
      for (size_t k = 0; k < mine.size() && !touch; ++k) {
        GeoPoint x;
        // Touching means any edge of the end member's outline crossing any edge of this one.
        touch = Cross(Edge(theirs, i), Edge(mine, k), x);
      }
    // A link to a member the outline no longer meets becomes kPlanNone.
    if (!touch) o.Links[slot] = kPlanNone;
  }
  // Flag 1 stays set and the template is refreshed with the checked links.
  o.Flag = 1;
  m.Edit.MemberTemplate = o;
}

}  // namespace vorb
