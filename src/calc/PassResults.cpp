/*
 * Turns a pass's result records into level-2 records and writes a part's result files.
 * BuildLevel2Recs copies each result record, converts its rebar to weight when kg output is on,
 * and files it into the level-2 list that Level2ListOf picks. WriteLevelFiles then writes the
 * level-1 list, each level-2 list under its prefix, and the run header blocks. The Zatsu writers
 * store the misc-part lists that a slab or wall pass collected, which the misc pass reads back by
 * the same file names.
 */
#include "calc/PassResults.h"

#include "calc/CalcFiles.h"
#include "calc/CalcKit.h"
#include "common/Cp932.h"
#include "shell/Global.h"

namespace vorb {

namespace {

bool HasG(std::string_view name) { return name.find_first_of("Gg") != std::string_view::npos; }

}  // namespace

// Girder names that start with F, or have count 99999 or 99991, go to lists 0-1, and all others to
// 2-3. A name containing G, or count 99999 or 99992, keeps the even list; otherwise girderSeparate
// picks the odd one. Example: with separation, "FB1" goes to 1 and "FG1" to 0.
int32_t Level2ListOf(int32_t part, std::string_view name, int32_t memberCount, bool girderSeparate) {
  const char c = name.empty() ? '\0' : name.front();
  if (part == kPartGirder) {
    if (c == 'F' || c == 'f' || memberCount == 99999 || memberCount == 99991) {
      if (HasG(name) || memberCount == 99999) return 0;
      return girderSeparate ? 1 : 0;
    }
    if (HasG(name) || memberCount == 99992) return 2;
    return girderSeparate ? 3 : 2;
  }
  // Slab names that start with D go to list 1; every other part always uses list 0.
  if (part == kPartSlab) return c == 'D' || c == 'd' ? 1 : 0;
  return 0;
}

void BuildLevel2Recs(CalcWorkspace& w, const std::string& partName,
                     const std::array<float, 101>& unitWeights) {
  // The level-2 lists are rebuilt from scratch on every call.
  for (auto& l : w.Lists.Level2Lists) l.clear();
  for (const ResultRec& r : w.Lists.ResultRecs) {
    Level2Rec l;
    l.PartCode = PartCodeOf(w.PartIndex);
    l.PartName = partName;
    l.Floor = w.FloorIndex;
    l.FloorName = w.FloorName();
    l.MemberName = CutToBytes(r.Name, 6);
    l.MemberCount = r.MemberCount;
    l.Concrete = r.Concrete;
    l.Formwork = r.Formwork;
    l.Earthwork = r.Earthwork;
    l.Welds = r.Welds;
    for (size_t i = 0; i < kKinds; ++i) {
      if (w.Cond.KgOutput == 0) {
        l.Rebar[i] = r.Rebar[i];
      } else {
        // The rebar text is multiplied by the unit weight at index i+1 and rounded up to two
        // decimals; an empty text counts as 0.
        double m = r.Rebar[i].empty() ? 0.0 : NumberOfText(r.Rebar[i]);
        l.Rebar[i] = FormatUp2(static_cast<float>(m * static_cast<double>(unitWeights[i + 1])));
      }
    }
    int32_t list = Level2ListOf(w.PartIndex, r.Name, r.MemberCount, w.Cond.GirderSeparate);
    w.Lists.Level2Lists[static_cast<size_t>(list)].push_back(std::move(l));
  }
}

void WriteLevelFiles(const fs::path& work, const CalcWorkspace& w, const RunHeaderBlocks& h) {
  WriteResultList(work, ResultFileName(Level1Prefix(w.PartIndex), w.FloorIndex), w.Lists.Level1List);
  // The n-th level-2 list is written under the n-th prefix, so the part's prefix count must not
  // exceed the number of lists.
  auto prefixes = Level2Prefixes(w.PartIndex);
  for (size_t n = 0; n < prefixes.size(); ++n)
    WriteResultList(work, ResultFileName(prefixes[n], w.FloorIndex), w.Lists.Level2Lists[n]);
  WriteResultBlock(work, kBukkenMainFile, h.BukkenMain);
  WriteResultBlock(work, kCalcConditionFile, h.Condition);
  WriteResultBlock(work, kCalcCondition2File, h.Condition2);
  WriteResultBlock(work, kYoboriDataFile, h.Yobori);
}

void WriteSubFile(const fs::path& work, const CalcWorkspace& w) {
  WriteResultList(work, ResultFileName(SubPrefix(w.PartIndex), w.FloorIndex), w.Lists.SubLines);
}

void WriteZatsuLevelFiles(const fs::path& work, const CalcWorkspace& w) {
  // Only slab and wall passes divert members to misc parts; other parts write no misc files.
  if (w.PartIndex != kPartSlab && w.PartIndex != kPartWall) return;
  for (int32_t n = 1; n <= kMiscLists; ++n)
    WriteResultList(work, ZatsuBlockFileName(w.PartIndex, n, w.FloorIndex),
                    w.Lists.MiscMemberBlocks[static_cast<size_t>(n - 1)]);
  for (int32_t n = 1; n <= kMiscLists; ++n)
    WriteResultList(work, ZatsuResultFileName(w.PartIndex, n, w.FloorIndex),
                    w.Lists.MiscResultRecs[static_cast<size_t>(n - 1)]);
}

void WriteZatsuSubFiles(const fs::path& work, const CalcWorkspace& w) {
  if (w.PartIndex != kPartSlab && w.PartIndex != kPartWall) return;
  for (int32_t n = 1; n <= kMiscLists; ++n)
    WriteResultList(work, ZatsuSubFileName(w.PartIndex, n, w.FloorIndex),
                    w.Lists.MiscSubLines[static_cast<size_t>(n - 1)]);
}

}  // namespace vorb
