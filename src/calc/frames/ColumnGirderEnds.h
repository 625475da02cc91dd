// The girders that meet at a column's placement: the section of a girder
// end by its list name and mark, and the girder ends of a floor's plan
// lines at one placement, for the column and base-column passes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/basis/CalcRun.h"

namespace vorb {

// Width, depth and top value of the section of a girder end ("A"/"a",
// "B", "C"/"c"); girders named F… are looked up on floor entry 1.
struct GirderSection {
  float Width = 0, Depth = 0, Top = 0;
};
GirderSection GirderEndSection(const CalcRun& run, const std::string& name, const std::string& mark, int32_t floor);

// Every girder end of floor's plan lines at placement index node: the
// line, the end's section mark ("B" for an end inside a span) and its top.
void ForEachGirderEnd(const CalcRun& run, int32_t floor, int32_t node,
                      const std::function<void(const FszGbwRec&, const std::string& mark, float top)>& fn);

// The girder lines of one floor entry by the placements their ends are
// at, for a pass that asks for the girder ends at every placement: the
// same ends in the same order as ForEachGirderEnd, without walking every
// line of the floor each time.
class GirderEndsByNode {
 public:
  void Build(const CalcRun& run, int32_t floor);
  template <class Fn>
  void ForEach(const CalcRun& run, int32_t node, Fn&& fn) const {
    if (node < 0 || node >= static_cast<int32_t>(byNode_.size())) {
      ForEachGirderEnd(run, floor_, node, fn);
      return;
    }
    static const std::string inner = "B";
    for (int32_t i : byNode_[static_cast<size_t>(node)]) {
      const FszGbwRec& l = (*lines_)[static_cast<size_t>(i)];
      const int32_t st = l.IsArc() ? l.ArcStColumn : l.StColumn;
      const int32_t ed = l.IsArc() ? l.ArcEdColumn : l.EdColumn;
      if (FszNodeIndex(st) == node) fn(l, st < 0 ? inner : l.EndSt, l.TopSt);
      if (FszNodeIndex(ed) == node) fn(l, ed < 0 ? inner : l.EndEd, l.TopEd);
    }
  }

 private:
  int32_t floor_ = 0;
  const std::vector<FszGbwRec>* lines_ = nullptr;
  std::vector<std::vector<int32_t>> byNode_;  // line indices by placement
};

}  // namespace vorb
