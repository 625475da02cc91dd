/*
 * Finds members of the current floor that match a reference member, makes a group of chosen
 * matches, and runs the popup's cut, group and ungroup items. MatchSameObject builds a decimal
 * code whose digits 1, 2 and 3 record a name, height or grid-line match. CollectSameObjects keeps
 * the codes below 9000 in PickListB. The group item then marks only those rows whose code carries
 * every ticked digit. Group marks live in each member's Spare48 and Spare72 fields, which
 * PromotePickedToGroup, the ungroup item and the cut read back.
 */
#include "plan/model/PlanGroups.h"

#include <cmath>
#include <vector>


namespace vorb {

namespace {


// A code of 9000 or less is a real code and has add summed in, while "none" is replaced. So 9999
// with 20 gives 20, 1 with 20 gives 21, and 21 with 300 gives 321.
int32_t AddCode(int32_t d, int32_t add) { return d <= kPlanNoneLimit ? d + add : add; }

// Rebuilds list through kept, keeping the records for which keep is true.
template <class R, class Keep>
void RebuildThroughKept(std::vector<R>& list, std::vector<R>& kept, Keep keep) {
  // Afterwards kept holds the survivors, and list holds a copy of them.
  kept.clear();
  for (const R& r : list)
    if (keep(r)) kept.push_back(r);
  list = kept;
}

}  // namespace

int32_t MatchSameObject(const PlanModel& m, const PlanPopupChecks& checks, int32_t index, int32_t kind, int32_t key,
                        float midHeight, const std::string& name) {
  const CpxPlanObject& o = m.Floor(m.CurFloor).PlanObjects.at(static_cast<size_t>(index));
  int32_t c = kPlanNone;
  // With names compared and equal kinds, the code starts at 0 or 1, so a later height or line
  // match is added to it instead of replacing "none".
  if (checks.ByName && o.Kind == kind) c = o.Name == name ? 1 : 0;
  int32_t d = c;
  // Mid-heights count as equal when they differ by less than 0.01.
  if (checks.ByHeight && o.Kind == kind && std::fabs(midHeight - (o.Level1 + o.Level2) / 2) < 0.01f) d = AddCode(d, 20);
  // The line test uses the stored member's kind, not the kind passed in: kind 2 in work mode 1,
  // kind 5 in mode 2.
  const bool lineKind = (m.PlanWorkMode == 1 && o.Kind == 2) || (m.PlanWorkMode == 2 && o.Kind == 5);
  if (checks.SameLine && lineKind && o.Source == key) d = AddCode(d, 300);
  return d;
}

void CollectSameObjects(PlanModel& m, const PlanPopupChecks& checks, int32_t kind, int32_t key,
                        const std::string& name, float midHeight) {
  m.PickListB.clear();
  const int32_t n = static_cast<int32_t>(m.Floor(m.CurFloor).PlanObjects.size());
  auto visit = [&](int32_t i) {
    const int32_t d = MatchSameObject(m, checks, i, kind, key, midHeight, name);
    if (d < kPlanNoneLimit) m.PickListB.push_back({d, i});
  };
  if (kind == 5)
    for (int32_t i = 0; i < n; ++i) visit(i);
  else
    for (int32_t i = n - 1; i >= 0; --i) visit(i);
}

bool GroupCodePasses(int32_t code, const PlanPopupChecks& checks) {
  const std::string t = std::to_string(code);
  auto has = [&](char c) { return t.find(c) != std::string::npos; };
  // Each ticked condition needs its digit somewhere in the decimal code. With names and heights
  // ticked, 21 passes, but 20 (same height, other name) fails because it lacks '1'.
  return !(checks.ByName && !has('1')) && !(checks.ByHeight && !has('2')) && !(checks.SameLine && !has('3'));
}

bool RunPopupAction(PlanModel& m, const PlanPopupChecks& checks, int32_t action) {
  PlanFloor& fl = m.Floor(m.CurFloor);
  bool repaint = false;
  // An index outside the floor's members counts as not grouped.
  auto grouped = [&](int32_t wall) {
    return wall >= 0 && static_cast<size_t>(wall) < fl.PlanObjects.size() &&
           fl.PlanObjects[static_cast<size_t>(wall)].Spare48 == kPlanGrouped;
  };
  const int32_t sub = m.PlanFiniSubMode;
  switch (action) {
    case kPopupCut:
      if (m.PlanWorkMode == 1) {
        repaint = true;
      } else if (m.PlanWorkMode == 2 || m.PlanWorkMode == 3) {
        // Only sub-mode 0 (the group) and 1 (an area selection) select
        // what goes; any other state removes nothing.
        if (sub == 0 || sub == 1) {
          if (m.PlanWorkMode == 2)
            RebuildThroughKept(fl.FixAll, fl.FixAllKept, [&](const FixAllRec& r) {
              // Sub-mode 0 drops openings tied to a green wall; sub-mode 1 drops those whose mark
              // is set.
              return sub == 0 ? !grouped(r.FixLink) : r.FixMark == 0;
            });
          else
            RebuildThroughKept(fl.Slits, fl.SlitsKept, [&](const CpxSlit& r) {
              return sub == 0 ? !grouped(r.Object) : r.State == 0;
            });
        }
        repaint = true;
      }
      break;
    case kPopupGroup:
      for (const CpxListRow& row : m.PickListB) {
        // Rows that fail the ticked conditions, or whose index no longer names a member, are
        // skipped.
        if (!GroupCodePasses(row.Code, checks)) continue;
        if (row.Index < 0 || static_cast<size_t>(row.Index) >= fl.PlanObjects.size()) continue;
        CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(row.Index)];
        o.Spare48 = kPlanGrouped;
        // 9999.0 in byte 72 is the value PromotePickedToGroup later reads as already grouped.
        o.Spare72 = kPlanNotSet;
      }
      repaint = true;
      break;
    case kPopupUngroup:
      if (sub == 0) {
        for (CpxPlanObject& o : fl.PlanObjects)
          if (o.Spare48 != kPlanPicked) {
            o.Spare48 = 0;
            o.Spare72 = 0;
          }
      } else if (sub == 1) {
        for (FixAllRec& r : fl.FixAll)
          if (r.FixMark == 1) r.FixMark = 0;
      }
      repaint = true;
      break;
    default:
      break;
  }
  // Reset for every action, including unknown ones, which also ask for no repaint.
  m.PlanFiniSubMode = 0;
  return repaint;
}

void PromotePickedToGroup(PlanModel& m) {
  for (CpxPlanObject& o : m.Floor(m.CurFloor).PlanObjects)
    if (o.Spare48 == kPlanPicked) o.Spare48 = o.Spare72 >= 9000.0f ? kPlanGrouped : 0;
}

}  // namespace vorb
