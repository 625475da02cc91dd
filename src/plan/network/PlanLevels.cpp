/*
 * Reads a plan member's height type, a string with a '>' between a bottom code and a top code, and
 * writes the member's bottom level into Spare72 and its float top-level correction into Spare76.
 * The levels come from one of two sources found under the member's label point. The first is the
 * framing plan's slab areas, whose outlines are built from FszNodes plus their DX/DY offsets. The
 * second is a girder (Kind 2) of the current floor whose outline contains that point. Every point
 * test goes through the shared work outline, so LoadWorkOutline must run before each
 * PointInOutline. FindSlabLevelAt uses the same slab search for the editor's point level.
 */
#include "plan/network/PlanLevels.h"

#include <cmath>

#include "plan/model/PlanOpsUtil.h"
#include "plan/model/PlanSectionLookup.h"

namespace vorb {

using namespace planops;

float SlabAreaLevel(const FszSlabRec& s) {
  // A level within 0.01 of the no-region marker counts as 0; the tolerance rather than equality
  // absorbs float rounding.
  return std::fabs(s.Level - kFszNoRegionLevel) < 0.01f ? 0.0f : s.Level;
}

int32_t FindSlabAreaAt(PlanModel& m, int32_t floor, float x, float y) {
  // Floors are numbered from 1 to FloorCount, so this also returns -1 for CurFloor - 1 on the
  // first floor.
  if (floor < 1 || floor > m.FloorCount) return -1;
  const PlanFloor& fl = m.Floor(floor);
  for (size_t a = 0; a < fl.FszSlabAreas.size(); ++a) {
    std::vector<GeoPoint> pts;
    for (int32_t k : fl.FszSlabAreas[a].SPoint) {
      // The point list ends at the first index above kPlanNoneLimit or outside the node range;
      // fewer than three collected points make no outline and the area is skipped.
      if (k > kPlanNoneLimit) break;
      if (!ValidIndex(k, fl.FszNodes.size())) break;
      const FszMemberRec& n = fl.FszNodes[static_cast<size_t>(k)];
      pts.push_back({n.X + n.DX, n.Y + n.DY});
    }
    if (pts.size() < 3) continue;
    LoadWorkOutline(pts);
    // The intersect mode is global state read by PointInOutline, set after loading each outline.
    IntersectMode = kIntersectWithEnds;
    if (PointInOutline(x, y, 300)) return static_cast<int32_t>(a);
  }
  return -1;
}

void ResolveHeightType(PlanModel& m, int32_t object) {
  auto& objs = m.Cur().PlanObjects;
  if (!ValidIndex(object, objs.size())) return;
  const std::string type = objs[static_cast<size_t>(object)].HeightType;
  const size_t gt = type.find('>');
  if (gt == std::string::npos) return;
  // A missing character on either side becomes '\0', which matches no case below; for example '>S'
  // sets only the top.
  const char bottom = gt > 0 ? type[gt - 1] : '\0';
  const char top = gt + 1 < type.size() ? type[gt + 1] : '\0';
  const float cx = objs[static_cast<size_t>(object)].LabelX, cy = objs[static_cast<size_t>(object)].LabelY;

  if (bottom == 'S') {
    // A bottom 'S' takes the slab of the floor beneath; when no slab is found there, Spare72 keeps
    // its value.
    const int32_t a = FindSlabAreaAt(m, m.CurFloor - 1, cx, cy);
    if (a >= 0) objs[static_cast<size_t>(object)].Spare72 = SlabAreaLevel(m.Floor(m.CurFloor - 1).FszSlabAreas[static_cast<size_t>(a)]);
  } else if (bottom == 'F') {
    objs[static_cast<size_t>(object)].Spare72 = -9999.0f;
  }

  if (top == 'S') {
    const PlanFloor& fl = m.Cur();
    for (size_t g = 0; g < fl.PlanObjects.size(); ++g) {
      const CpxPlanObject& girder = fl.PlanObjects[g];
      // Only Kind 2 objects act as girders; the first whose outline contains the label point wins,
      // and the slab search is then skipped.
      if (girder.Kind != 2) continue;
      LoadWorkOutline(OutlinePoints(fl, girder));
      if (!PointInOutline(cx, cy, 300)) continue;
      // Girder levels above kPlanNoneLimit count as 0. Example: levels 100 and 200 with
      // MemberDepth 600 add (100 + 200) / 2 - 600 = -450 to the current correction.
      const float f = girder.Level1 > kPlanNoneLimit ? 0.0f : girder.Level1;
      const float h2 = girder.Level2 > kPlanNoneLimit ? 0.0f : girder.Level2;
      // m.MemberDepth is read right after this section lookup by the girder's name.
      FindGirderSection(m, girder.Name);
      CpxPlanObject& o = m.Cur().PlanObjects[static_cast<size_t>(object)];
      o.Level1 = o.Level2 = kPlanNotSet;
      SetTopLevel(o, TopLevelOf(o) + (f + h2) / 2 - m.MemberDepth);
      return;
    }
    const int32_t a = FindSlabAreaAt(m, m.CurFloor, cx, cy);
    if (a < 0) return;
    const FszSlabRec& slab = m.Cur().FszSlabAreas[static_cast<size_t>(a)];
    // The slab's section is looked up before m.SlabThickness is read; here the correction is
    // replaced, not added to, by the slab level less the thickness.
    FindSlabSection(m, slab.Name);
    SetTopLevel(objs[static_cast<size_t>(object)], SlabAreaLevel(slab) - m.SlabThickness);
  } else if (top == 'C') {
    SetTopLevel(objs[static_cast<size_t>(object)], -9999.0f);
  }
}

void FindSlabLevelAt(PlanModel& m, float x, float y) {
  // Reset first, so a point outside every slab area leaves 0.
  m.Edit.SlabLevelAtPoint = 0;
  const int32_t a = FindSlabAreaAt(m, m.CurFloor, x, y);
  if (a < 0) return;
  const FszSlabRec& slab = m.Cur().FszSlabAreas[static_cast<size_t>(a)];
  FindSlabSection(m, slab.Name);
  m.Edit.SlabLevelAtPoint = SlabAreaLevel(slab) - m.SlabThickness;
}

}  // namespace vorb
