/*
 * Moves core-line data between the editor's current lists and the project lists when the current
 * underlay changes or is deleted. The project keeps each kind of data as flat arrays, with index
 * records holding ranges into a shared line or segment array. Every rewrite rebuilds those arrays
 * and renumbers the ranges. One owner name ties grid lines (the part before '\'), sets, openings
 * and beams to an underlay. After a write-back or delete the editor's current lists are freed, so
 * a load must follow.
 */
#include "takeoff/location/CfUnderlayStore.h"

#include <algorithm>
#include <cmath>

#include "common/UserIO.h"
#include "takeoff/items/CfUnderlayLists.h"
#include "takeoff/location/CfExteriorKinds.h"
#include "takeoff/location/CfLocation.h"

namespace vorb {

namespace {

constexpr const char* kSubMark = "Sb-";
constexpr const char* kExcluded = "Excl";

// Both split at the first occurrence: Before returns the whole string when c is absent, and After
// returns an empty string.
std::string Before(const std::string& s, char c) { return s.substr(0, s.find(c)); }
std::string After(const std::string& s, char c) {
  const size_t k = s.find(c);
  return k == std::string::npos ? std::string() : s.substr(k + 1);
}

// An older sub-underlay is named "own\main" with "Sb-" in it.
bool IsOldSub(const std::string& name) { return CfHas(name, kSubMark) && CfHas(name, "\\"); }


// Sets of the list with their lines, ranges renumbered in the new lines,
// flags cleared, those the filter keeps.
template <class Keep>
void AppendSets(const TComplexFormulaData& d, Keep keep, std::vector<CfCoreLineSetRec>& sets,
                std::vector<CfCoreLineRec>& lines) {
  for (const CfCoreLineSetRec& s : d.CfCoreLineSets) {
    if (!keep(s)) continue;
    // HeldRun reads the set's line range from offset 8. The copy gets a new range at 8 and 12 that
    // points into `lines`.
    const auto [f, end] = HeldRun(s, 8, d.CfCoreLines.size());
    CfCoreLineSetRec c = s;
    c.SetI32(0, 0);
    // If `lines` already holds 10 and the set covers 4 lines, the copy's range becomes 10 to 14.
    c.SetI32(8, static_cast<int32_t>(lines.size()));
    lines.insert(lines.end(), d.CfCoreLines.begin() + static_cast<std::ptrdiff_t>(f),
                 d.CfCoreLines.begin() + static_cast<std::ptrdiff_t>(end));
    c.SetI32(12, static_cast<int32_t>(lines.size()));
    sets.push_back(c);
  }
}

// Beams of index over segs into the new lists, ranges renumbered; a given
// name is written into each.
void AppendBeams(const std::vector<CfBeamIndexRec>& index, const std::vector<CfSegRec>& segs, bool (*keep)(const CfBeamIndexRec&, const std::string&),
                 const std::string& setName, bool rename, std::vector<CfBeamIndexRec>& outIndex, std::vector<CfSegRec>& outSegs) {
  for (const CfBeamIndexRec& b : index) {
    if (!keep(b, setName)) continue;
    // Beam ranges sit at 0 and 4; the copy is renumbered to where its segments land in outSegs.
    const auto [f, end] = HeldRun(b, 0, segs.size());
    CfBeamIndexRec c = b;
    // With rename, setName is written into the owner slot at 50, as when the editor's beams are
    // written back under the current set.
    if (rename) c.SetStr(50, 63, setName);
    c.SetI32(0, static_cast<int32_t>(outSegs.size()));
    outSegs.insert(outSegs.end(), segs.begin() + static_cast<std::ptrdiff_t>(f), segs.begin() + static_cast<std::ptrdiff_t>(end));
    c.SetI32(4, static_cast<int32_t>(outSegs.size()));
    outIndex.push_back(c);
  }
}

// Drops the openings on core lines of an owner with their segments.
void DropOpeningsOf(TComplexFormulaData& d, const std::string& owner) {
  std::vector<CfOpeningIndexRec> index;
  std::vector<CfSegRec> segs;
  for (size_t i = 0; i < d.CfCoreLineOpeningIndex.size(); ++i) {
    // Openings pair with segments by index; a missing segment is replaced by an empty one so the
    // two lists stay aligned.
    if (d.CfCoreLineOpeningIndex[i].Owner() == owner) continue;
    index.push_back(d.CfCoreLineOpeningIndex[i]);
    segs.push_back(i < d.CfCoreLineOpeningSegs.size() ? d.CfCoreLineOpeningSegs[i] : CfSegRec{});
  }
  d.CfCoreLineOpeningIndex = std::move(index);
  d.CfCoreLineOpeningSegs = std::move(segs);
}

// Keeps the underlays (with their settings) the filter keeps: name, scale,
// floor and set name as they are, the slab in whole thousandths, the
// setting's text emptied.
template <class Keep>
void KeepUnderlays(TComplexFormulaData& d, Keep keep) {
  std::vector<CfUnderlayRec> unders;
  std::vector<CfUnderlayMulRec> muls;
  for (size_t i = 0; i < d.CfUnderlays.size(); ++i) {
    if (!keep(d.CfUnderlays[i])) continue;
    CfUnderlayRec u = d.CfUnderlays[i];
    // The slab is rounded to whole thousandths: 0.1504 gives 150.4, then 150, then 0.15. Halves
    // follow the current rounding mode.
    u.SetF32(72, static_cast<float>(std::nearbyint(static_cast<double>(u.F32(72)) * 1000.0) / 1000.0));
    unders.push_back(u);
    // Only fields 0 and 4 of the multiplier carry over and the rest are reset; a record without a
    // multiplier gets the default.
    CfUnderlayMulRec m = DefaultUnderlayMul();
    if (i < d.CfUnderlayMuls.size()) {
      m.SetI32(0, d.CfUnderlayMuls[i].I32(0));
      m.SetI32(4, d.CfUnderlayMuls[i].I32(4));
    }
    muls.push_back(m);
  }
  d.CfUnderlays = std::move(unders);
  d.CfUnderlayMuls = std::move(muls);
}

}  // namespace

std::string SetOfUnderlay(const CfUnderlayRec& u) {
  // "own\main" holding "Sb-" gives "main"; otherwise the stored set name, or the underlay's own
  // name when that is empty.
  if (IsOldSub(u.Name())) return After(u.Name(), '\\');
  return u.SetName().empty() ? u.Name() : u.SetName();
}

std::string CurrentGridOwner(const TComplexFormulaData& d, const CfEditor& e) {
  // The editor's underlay name wins; only without it is the set resolved from the selected index.
  if (!e.CurUnderlayName.empty()) return e.CurUnderlayName;
  if (e.CurUnderlayIndex >= 0 && static_cast<size_t>(e.CurUnderlayIndex) < d.CfUnderlays.size())
    return SetOfUnderlay(d.CfUnderlays[static_cast<size_t>(e.CurUnderlayIndex)]);
  return std::string();
}

void SplitUnderlayGridLines(TComplexFormulaData& d, const CfEditor& e) {
  // Without current grid lines the stored ones are left as they are, the owner's included.
  if (e.CfCurGridLines.empty()) return;
  const std::string owner = CurrentGridOwner(d, e);
  std::vector<CfCoreLineRec> kept;
  for (const CfCoreLineRec& g : d.CfGridLines)
    if (Before(g.Name(), '\\') != owner) kept.push_back(g);
  kept.insert(kept.end(), e.CfCurGridLines.begin(), e.CfCurGridLines.end());
  d.CfGridLines = std::move(kept);
}

void SwapUnderlayCoreData(TComplexFormulaData& d, CfEditor& e) {
  // The lines held aside by exterior kind belong to this underlay too.
  RestoreHeldCoreLines(e);
  const std::string setName = CoreLineSetName(e.CurCoreLineSet);
  // With no current set nothing is written back; the current lists are only freed.
  if (setName.empty()) {
    FreeCurrentCoreData(e);
    return;
  }
  StripTakeNonPrefixes(e);

  std::vector<CfCoreLineSetRec> sets;
  // The current set goes first with range 0 to n over its own lines. Every other stored set
  // follows with shifted ranges, and the stored copy of the current set is dropped.
  std::vector<CfCoreLineRec> lines(e.CfCurCoreLines);
  CfCoreLineSetRec cur = e.CurCoreLineSet;
  cur.SetI32(0, 0);
  cur.SetI32(8, 0);
  cur.SetI32(12, static_cast<int32_t>(lines.size()));
  sets.push_back(cur);
  AppendSets(d, [&setName](const CfCoreLineSetRec& s) { return CoreLineSetName(s) != setName; }, sets, lines);
  d.CfCoreLineSets = std::move(sets);
  d.CfCoreLines = std::move(lines);

  std::vector<CfOpeningIndexRec> openings;
  std::vector<CfSegRec> openingSegs;
  for (size_t i = 0; i < e.CfCurOpeningIndex.size(); ++i) {
    CfOpeningIndexRec o = e.CfCurOpeningIndex[i];
    // Current openings are given the set's name as owner and put first; stored openings of that
    // owner are skipped below so they are replaced, not doubled.
    o.SetStr(12, 255, setName);
    o.SetI32(0, 0);
    openings.push_back(o);
    openingSegs.push_back(i < e.CfCurOpeningSegs.size() ? e.CfCurOpeningSegs[i] : CfSegRec{});
  }
  for (size_t i = 0; i < d.CfCoreLineOpeningIndex.size(); ++i) {
    if (d.CfCoreLineOpeningIndex[i].Owner() == setName) continue;
    CfOpeningIndexRec o = d.CfCoreLineOpeningIndex[i];
    o.SetI32(0, 0);
    openings.push_back(o);
    openingSegs.push_back(i < d.CfCoreLineOpeningSegs.size() ? d.CfCoreLineOpeningSegs[i] : CfSegRec{});
  }
  d.CfCoreLineOpeningIndex = std::move(openings);
  d.CfCoreLineOpeningSegs = std::move(openingSegs);

  std::vector<CfBeamIndexRec> beams;
  std::vector<CfSegRec> beamSegs;
  // Stored beams of other owners keep their names; then all of the editor's calculated beams are
  // added under setName, replacing this set's stored beams.
  AppendBeams(d.CfBeamIndex, d.CfBeamSegs, [](const CfBeamIndexRec& b, const std::string& n) { return BeamUnderlay(b) != n; },
              setName, false, beams, beamSegs);
  AppendBeams(e.CfCalcBeamIndex, e.CfCalcBeamSegs, [](const CfBeamIndexRec&, const std::string&) { return true; }, setName,
              true, beams, beamSegs);
  d.CfBeamIndex = std::move(beams);
  d.CfBeamSegs = std::move(beamSegs);

  // The current lists are emptied here, so SwitchCurrentUnderlay must load the next set after this
  // step.
  FreeCurrentCoreData(e);
}

void FreeCurrentCoreData(CfEditor& e) {
  e.CfCurGridLines.clear();
  e.CurCoreLineSet = CfCoreLineSetRec{};
  e.CfCurCoreLines.clear();
  e.CfCurOpeningIndex.clear();
  e.CfCurOpeningSegs.clear();
  e.HeldCoreLines.clear();
}

void DeleteUnderlayCoreData(TComplexFormulaData& d, CfEditor& e) {
  // The chooser's leading '*' is stripped; an empty name does nothing.
  const std::string name = CfStarts(e.UnderlayName, "*") ? e.UnderlayName.substr(1) : e.UnderlayName;
  if (name.empty()) return;
  // An older sub-underlay ("own\main") shares its main's lines: they count
  // as used elsewhere when the main or another sub-underlay uses them; its
  // image stays when rooms were made on the sub-underlay itself.
  const bool oldSub = IsOldSub(name);
  const std::string own = oldSub ? Before(name, '\\') : name;
  // For an older sub the set is the part after '\'; a plain underlay uses its stored set name when
  // it has one.
  std::string setName = oldSub ? After(name, '\\') : name;
  for (const CfUnderlayRec& u : d.CfUnderlays)
    if (!oldSub && u.Name() == name && !u.SetName().empty()) {
      setName = u.SetName();
      break;
    }
  bool shared = false;
  for (const CfNamedEntryRec& s : d.CfSubUnderlays)
    shared = shared || (Before(s.Text(), '^') == setName && After(s.Text(), '^') != own);
  for (const CfUnderlayRec& u : d.CfUnderlays)
    shared = shared || (u.Name() != name && SetOfUnderlay(u) == setName);
  bool rooms = false;
  // Rooms count when they name the image itself or, for an older sub, its own part.
  for (const CfRoomRec& r : d.CfRooms) rooms = rooms || r.UnderlayName() == name || (oldSub && r.UnderlayName() == own);

  // With rooms and sharing both, nothing is deleted; only the message is shown.
  if (rooms && shared) {
    ShowMessage(std::string(kKeepImageForRooms) + "\r\n" + kKeepSharedLinesToo);
    return;
  }
  if (rooms) ShowMessage(std::string(kKeepImageForRooms) + "\r\n" + kDropUnsharedLines);
  if (!rooms && shared) ShowMessage(std::string(kKeepSharedLines) + "\r\n" + kDropImageNoRooms);
  // Without rooms the image's record and multiplier go; KeepUnderlays also rounds the slab of
  // every kept record.
  if (!rooms) KeepUnderlays(d, [&name](const CfUnderlayRec& u) { return u.Name() != name; });
  // Unshared: the set's grid lines and openings go, and the core-line sets are rebuilt keeping
  // those whose field 0 is 0.
  if (!shared) {
    std::vector<CfCoreLineRec> grids;
    for (const CfCoreLineRec& g : d.CfGridLines)
      if (Before(g.Name(), '\\') != setName) grids.push_back(g);
    d.CfGridLines = std::move(grids);
    std::vector<CfCoreLineSetRec> sets;
    std::vector<CfCoreLineRec> lines;
    AppendSets(d, [](const CfCoreLineSetRec& s) { return s.I32(0) == 0; }, sets, lines);
    d.CfCoreLineSets = std::move(sets);
    d.CfCoreLines = std::move(lines);
    DropOpeningsOf(d, setName);
  }
  FreeCurrentCoreData(e);
}

void DeleteAllUnderlayData(TComplexFormulaData& d, CfEditor& e) {
  std::vector<CfUnderlayRec> unders;
  std::vector<CfUnderlayMulRec> muls;
  // Copies are taken because both lists are rebuilt while being read.
  const auto oldUnders = d.CfUnderlays;
  const auto oldMuls = d.CfUnderlayMuls;
  // An underlay survives only when a core-line set of its name has a room naming it. The order
  // follows the sets, not the underlays.
  for (const CfCoreLineSetRec& s : d.CfCoreLineSets) {
    const std::string set = CoreLineSetName(s);
    const bool rooms = std::any_of(d.CfRooms.begin(), d.CfRooms.end(), [&set](const CfRoomRec& r) { return r.UnderlayName() == set; });
    if (!rooms) continue;
    for (size_t i = 0; i < oldUnders.size(); ++i)
      if (oldUnders[i].Name() == set) {
        unders.push_back(oldUnders[i]);
        muls.push_back(i < oldMuls.size() ? oldMuls[i] : DefaultUnderlayMul());
      }
  }
  d.CfUnderlays = std::move(unders);
  d.CfUnderlayMuls = std::move(muls);
  // Passes every record through to round the slabs and reset the multipliers' other fields.
  KeepUnderlays(d, [](const CfUnderlayRec&) { return true; });
  d.CfGridLines.clear();
  d.CfCoreLineSets.clear();
  d.CfCoreLines.clear();
  d.CfCoreLineOpeningIndex.clear();
  d.CfCoreLineOpeningSegs.clear();
  d.CfSubUnderlays.clear();
  FreeCurrentCoreData(e);
}

std::array<std::string, 3> CoreLineCounts(const TComplexFormulaData& d, const CfEditor& e, bool counting) {
  // With counting off, fixed zero texts are returned without reading the lists.
  if (!counting) return {"全芯=0 現芯=0 ", "全梁=0 現梁=0 ", "全建=0 現建=0 "};
  auto pair = [](const char* all, size_t a, const char* cur, size_t c) {
    // Each text is the all-count then the current count, each followed by a space: all 120 and
    // current 8 give "<all>120 <cur>8 ".
    return std::string(all) + std::to_string(a) + " " + cur + std::to_string(c) + " ";
  };
  return {pair("全芯=", d.CfCoreLines.size(), "現芯=", e.CfCurCoreLines.size()),
          pair("全梁=", d.CfBeamIndex.size(), "現梁=", e.CfCalcBeamIndex.size()),
          pair("全建=", d.CfCoreLineOpeningIndex.size(), "現建=", e.CfCurOpeningIndex.size())};
}

void ToggleCoreLineExclusion(CfEditor& e) {
  // Only on page 5 is the name prefixed or unprefixed as well.
  const bool insulation = e.Page1 == 5;
  for (CfCoreLineRec& c : e.CfCurCoreLines) {
    if (c.I32(0) != 1) continue;
    c.SetI32(0, 0);
    // Field 4 flips between 0 and 1; other values stay, though field 0 is still cleared.
    if (c.I32(4) == 0) {
      c.SetI32(4, 1);
      if (insulation) c.SetName(kExcluded + c.Name());
    } else if (c.I32(4) == 1) {
      c.SetI32(4, 0);
      // substr(4) removes the four-byte "Excl" prefix, so excluding and then including restores
      // the name.
      if (insulation && CfStarts(c.Name(), kExcluded)) c.SetName(c.Name().substr(4));
    }
  }
}

}  // namespace vorb
