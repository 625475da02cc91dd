// Wall girders (壁梁) over openings: an opening on a wall line whose name
// ends with a girder's name gets a member of that girder's section with
// the opening's width as its span; concrete, formwork and bars only.
#include <algorithm>

#include "calc/basis/CalcExtra.h"
#include "calc/basis/CalcKit.h"
#include "calc/frames/GirderWork.h"
#include "calc/basis/RecordReset.h"
#include "common/Cp932.h"
#include "common/UserIO.h"
#include "framing/FszData.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// These limits cap the wall-line walk and the opening merge loop.
constexpr int32_t kMaxWallLines = 30001;
constexpr int32_t kMaxMergeSteps = 1001;

struct WallOpening {
  std::string Name;
  int32_t Code = 0;
  int32_t Count = 1;
};

}  // namespace

// Every line's Sel becomes 9999 and SpanMode becomes 2 before the walk. Each step takes a run of
// lines. When the first line has no end column, the run extends to the first line from idx on that
// has one.
void GirderPass::GirderWallOpeningPass() {
  for (auto& s : Plan.Lines) s.Sel = 9999;
  SpanMode = 2;
  const int32_t n = static_cast<int32_t>(Plan.Lines.size());
  int32_t idx = 0;
  for (int32_t iter = 0; idx < n && iter < kMaxWallLines; ++iter) {
    const FszGbwRec& s = Plan.Lines[static_cast<size_t>(idx)];
    int32_t node1 = s.Kind == 2 ? s.ArcStColumnW : s.StColumnW;
    int32_t node2 = s.Kind == 2 ? s.ArcEdColumnW : s.EdColumnW;
    const int32_t first = idx;
    int32_t last = idx;
    if (node2 < 0) {
      for (int32_t i = idx; i < n; ++i)
        if (Plan.Lines[static_cast<size_t>(i)].EdColumnW >= 0) {
          node2 = Plan.Lines[static_cast<size_t>(i)].EdColumnW;
          last = i;
          break;
        }
    }
    // Only runs whose first line has a wall name and a Kind other than -1 are searched for
    // openings.
    if (!Plan.Lines[static_cast<size_t>(first)].WallName.empty() && Plan.Lines[static_cast<size_t>(first)].Kind != -1) {
      std::vector<WallOpening> openings;
      for (const PlacedOpening& p :
           PlacedOpeningsOf(R, F, Plan.GirderRuns, first, last,
                            [](const std::string& w, const std::string& h) { return w + "*" + h; }))
        openings.push_back({p.Name, p.Code, 1});
      // Openings with equal name and code merge into the first one, raising its Count. The index
      // does not advance after an erase, because the next opening has moved into slot i.
      for (size_t i = 0, steps = 0; i < openings.size() && steps < kMaxMergeSteps; ++steps) {
        bool merged = false;
        for (size_t j = 0; j < i; ++j)
          if (openings[j].Name == openings[i].Name && openings[j].Code == openings[i].Code) {
            ++openings[j].Count;
            openings.erase(openings.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
          }
        if (!merged) ++i;
      }
      for (const WallOpening& o : openings) {
        // A code below 100 is skipped. Otherwise Code/100 is passed to SplitLastChars to split the
        // name: the tail is taken as the girder name and the head as the opening name.
        if (o.Code < 100) continue;
        std::string head, tail;
        SplitLastChars(o.Name, o.Code / 100, head, tail);
        // Each wall girder starts from a fresh member, not the last one's.
        ResetGirderMember();
        Name = tail;
        OpeningName = head;
        MemberCount = o.Count;
        EndCode1 = "A";
        EndCode2 = "C";
        PlanTop1 = PlanTop2 = 9999;
        SegFirst = first;
        SegLast = last;
        Node1 = node1;
        Node2 = node2;
        SecondGeometryRun = NunoGeomRun = false;
        LoadGirderListRecord();
        // A Tateg record naming both this opening and this wall girder wins. Otherwise the first
        // one with the opening name and no wall girder is used.
        const TategCalcRec* fit = nullptr;
        for (const auto& t : R.Tateg)
          if (t.Name == OpeningName && t.WallGirder == Name) {
            fit = &t;
            break;
          }
        if (!fit)
          for (const auto& t : R.Tateg)
            if (t.Name == OpeningName && t.WallGirder.empty()) {
              fit = &t;
              break;
            }
        if (!fit || LstIndex < 0) continue;
        const std::string shape = fit->Shape.empty() ? "1" : fit->Shape;
        float span = TextNumber(fit->Size[0].empty() ? "0" : fit->Size[0]);
        // Shape 15 doubles the first size as the span.
        if (TextNumber(shape) == 15) span *= 2;
        // Geometry, block and end data restart here, so no end zone or footing correction from
        // earlier members carries over. End kind 2 makes footEnd skip both ends.
        Geo = SpanResult{};
        Geo.SpanL = Geo.SpanClear = span;
        Geo.SlopeFactor = 1;
        W.Work.Vars.SpanLength = span;
        W.Formula1.SetVar("L", span);
        W.Formula1.SetVar("l", span);
        EndLevel1 = EndLevel2 = 0;
        W.Lists.MemberBlocks.Renew(Block);
        Sub = SubLine{};
        MashiIdx.clear();
        EndZone1 = EndZone2 = MidColumnDeduct = MidColumnSum = 0;
        EndKind1 = EndKind2 = 2;
        EndMember1.clear();
        EndMember2.clear();
        BuildGirderConcrete();
        BuildGirderFormwork();
        W.Work.BarLineCount = 0;
        Prev = GirderNeighbour{};
        Next = GirderNeighbour{};
        UpperEndMember1.clear();
        UpperEndMember2.clear();
        MemberBars(false);
        AddedItems();
        FinishGirderMember();
      }
    }
    // The walk continues after the run's last line, so lines inside a run are not taken again.
    idx = last + 1;
  }
}

}  // namespace vorb
