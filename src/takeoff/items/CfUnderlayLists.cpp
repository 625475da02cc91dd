/*
 * Copies one underlay's records out of the project-wide lists into the editor, matching each
 * record by the underlay name it stores. Child runs, such as a set's core lines or a beam's
 * segments, are found with HeldRun, which clamps the stored first and end to the list, so a run
 * lying beyond the list copies fewer records or none. LoadUnderlayCoreLines also writes into the
 * project: it marks the matched set and flags every opening as the underlay's or not.
 */
#include "takeoff/items/CfUnderlayLists.h"

#include <algorithm>
#include <map>

#include "common/PlaneGeometry.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

constexpr int32_t kColumnGroup = 10000;

// The beams of the underlay with their outline segments, runs counted in
// the new segment list.
void CopyBeams(const TComplexFormulaData& d, const std::string& name, std::vector<CfBeamIndexRec>& index,
               std::vector<CfSegRec>& segs, bool clearFlags) {
  index.clear();
  segs.clear();
  for (const CfBeamIndexRec& b : d.CfBeamIndex) {
    if (BeamUnderlay(b) != name) continue;
    CfBeamIndexRec c = b;
    // The copied beam's run is renumbered to its place in the new list: a first beam holding
    // project segments 40 to 43 gets 0 and 4.
    const auto [f, end] = HeldRun(b, 0, d.CfBeamSegs.size());
    c.SetI32(0, static_cast<int32_t>(segs.size()));
    for (size_t k = f; k < end; ++k) {
      segs.push_back(d.CfBeamSegs[k]);
      // Only the current copy clears the flags; the calculation copy keeps them.
      if (clearFlags) segs.back().SetFlag(0);
    }
    c.SetI32(4, static_cast<int32_t>(segs.size()));
    index.push_back(c);
  }
}

}  // namespace

std::string CoreLineSetName(const CfCoreLineSetRec& s) { return s.Str(16, 63); }
std::string BeamUnderlay(const CfBeamIndexRec& b) { return b.Str(50, 63); }

void SelectUnderlayByName(const TComplexFormulaData& d, CfEditor& e, const std::string& name) {
  e.CfCurGridLines.clear();
  for (const CfCoreLineRec& g : d.CfGridLines) {
    const std::string n = g.Name();
    // With no backslash, find gives npos and the whole name is compared.
    if (n.substr(0, n.find('\\')) == name) e.CfCurGridLines.push_back(g);
  }
  if (!e.CfCurGridLines.empty()) e.ShowGridLines = true;
}

std::vector<CfCoreLineRec> StoredCoreLines(const TComplexFormulaData& d, const std::string& underlay, size_t* set) {
  if (set != nullptr) *set = std::string::npos;
  for (size_t k = 0; k < d.CfCoreLineSets.size(); ++k) {
    const CfCoreLineSetRec& s = d.CfCoreLineSets[k];
    if (CoreLineSetName(s) != underlay) continue;
    if (set != nullptr) *set = k;
    // The first set with the name wins; its core lines are the run stored at offsets 8 and 12.
    const auto [f, end] = HeldRun(s, 8, d.CfCoreLines.size());
    return {d.CfCoreLines.begin() + static_cast<std::ptrdiff_t>(f),
            d.CfCoreLines.begin() + static_cast<std::ptrdiff_t>(end)};
  }
  return {};
}

void LoadUnderlayCoreLines(TComplexFormulaData& d, CfEditor& e, const std::string& name) {
  size_t set = std::string::npos;
  e.CfCurCoreLines = StoredCoreLines(d, name, &set);
  // This reset makes an underlay without a set leave an empty record.
  e.CurCoreLineSet = CfCoreLineSetRec{};
  if (set != std::string::npos) {
    d.CfCoreLineSets[set].SetI32(0, 1);
    e.CurCoreLineSet = d.CfCoreLineSets[set];
  }
  e.CurUnderlayName = name;
  e.CfCurOpeningIndex.clear();
  e.CfCurOpeningSegs.clear();
  for (size_t i = 0; i < d.CfCoreLineOpeningIndex.size(); ++i) {
    CfOpeningIndexRec& o = d.CfCoreLineOpeningIndex[i];
    const bool mine = OpeningUnderlay(o) == name;
    o.SetI32(0, mine ? 1 : 0);
    if (!mine) continue;
    e.CfCurOpeningIndex.push_back(o);
    // The segment is taken at the opening's own position, or an empty segment past the end, and
    // its value keeps that position i.
    CfSegRec s = i < d.CfCoreLineOpeningSegs.size() ? d.CfCoreLineOpeningSegs[i] : CfSegRec{};
    s.SetValue(static_cast<int32_t>(i));
    e.CfCurOpeningSegs.push_back(s);
  }
  CopyBeams(d, name, e.CfCurBeamIndex, e.CfCurBeamSegs, true);
}

void LoadUnderlayRooms(const TComplexFormulaData& d, CfEditor& e, const std::string& name) {
  CopyBeams(d, name, e.CfCalcBeamIndex, e.CfCalcBeamSegs, false);
}

void CollectAxisCoreLines(CfEditor& e, CfGeoWork& w) {
  std::map<int32_t, std::vector<GeoPoint>> outlines;
  for (CfCoreLineRec& c : e.CfCurCoreLines) {
    c.SetTrace(0);
    // Column outline lines are gathered per group by their start points; every other line is the
    // one tested.
    if (c.Group() >= kColumnGroup) outlines[c.Group()].push_back({c.X1(), c.Y1()});
  }
  for (const auto& [group, pts] : outlines) {
    FillPointBuffer(w, pts);
    for (CfCoreLineRec& c : e.CfCurCoreLines) {
      if (c.Group() >= kColumnGroup || c.Trace() == -1) continue;
      // A line already marked by one outline is not tested again; its middle is tried against each
      // outline's points with a reach of 300.
      if (FindNearPoint(w, (c.X1() + c.X2()) / 2, (c.Y1() + c.Y2()) / 2, 300, kIntersectWithEnds)) c.SetTrace(-1);
    }
  }
}

}  // namespace vorb
