/*
 * Finds the girders that meet a column placement. GirderEndSection reads an end's width, depth and
 * top from the girder list by name and mark. ForEachGirderEnd walks all of a floor's plan lines,
 * while GirderEndsByNode indexes them per placement so repeated queries skip the full walk.
 */
#include "calc/frames/ColumnGirderEnds.h"

namespace vorb {

GirderSection GirderEndSection(const CalcRun& run, const std::string& name, const std::string& mark, int32_t floor) {
  GirderSection s;
  // Girders named F… are looked up on floor entry 1, all others on the given floor.
  const int32_t g = StartsWithLetter(name, 'F') ? 1 : floor;
  if (name.empty() || g < 1 || g > kLstMaxFloorEntry) return s;
  for (const auto& r : run.Lists.Girder[static_cast<size_t>(g)]) {
    if (r.Name != name) continue;
    s.Top = r.BeamTop;
    // Only the first list record with the name is read. Its top is always taken, but an unknown
    // mark leaves width and depth at 0.
    if (mark == "A" || mark == "a") {
      s.Width = r.WidthA;
      s.Depth = r.DepthA;
    } else if (mark == "B") {
      s.Width = r.WidthB;
      s.Depth = r.DepthB;
    } else if (mark == "C" || mark == "c") {
      s.Width = r.WidthC;
      s.Depth = r.DepthC;
    }
    return s;
  }
  return s;
}

void ForEachGirderEnd(const CalcRun& run, int32_t floor, int32_t node,
                      const std::function<void(const FszGbwRec&, const std::string& mark, float top)>& fn) {
  if (floor < 1 || floor > kLstMaxFloorEntry) return;
  for (const FszGbwRec& l : run.Plans[static_cast<size_t>(floor)].Lines) {
    // Arc lines use their arc column codes. A negative code gives mark "B" in place of the line's
    // end mark.
    const int32_t st = l.IsArc() ? l.ArcStColumn : l.StColumn;
    const int32_t ed = l.IsArc() ? l.ArcEdColumn : l.EdColumn;
    if (FszNodeIndex(st) == node) fn(l, st < 0 ? std::string("B") : l.EndSt, l.TopSt);
    if (FszNodeIndex(ed) == node) fn(l, ed < 0 ? std::string("B") : l.EndEd, l.TopEd);
  }
}

void GirderEndsByNode::Build(const CalcRun& run, int32_t floor) {
  floor_ = floor;
  lines_ = nullptr;
  byNode_.clear();
  if (floor < 1 || floor > kLstMaxFloorEntry) return;
  const CalcPlanFloor& plan = run.Plans[static_cast<size_t>(floor)];
  lines_ = &plan.Lines;
  // The index has one slot per plan member. Ends outside it are skipped here and answered by a
  // full walk in ForEach.
  byNode_.resize(plan.Members.size());
  for (size_t i = 0; i < plan.Lines.size(); ++i) {
    const FszGbwRec& l = plan.Lines[i];
    const int32_t st = FszNodeIndex(l.IsArc() ? l.ArcStColumn : l.StColumn);
    const int32_t ed = FszNodeIndex(l.IsArc() ? l.ArcEdColumn : l.EdColumn);
    for (int32_t n : {st, ed}) {
      if (n < 0 || n >= static_cast<int32_t>(byNode_.size())) continue;
      auto& at = byNode_[static_cast<size_t>(n)];
      // A line with both ends at one placement is stored once, and ForEach then reports both ends.
      if (at.empty() || at.back() != static_cast<int32_t>(i)) at.push_back(static_cast<int32_t>(i));
    }
  }
}

}  // namespace vorb
