/*
 * Ends a part pass by turning the workspace's member blocks and result records into the part's
 * per-floor output. FinishPartPass fixes the order of steps. Level-1 detail lines are built first,
 * then the optional hook adds to the result records. The level-2 records are built only after
 * that, so they include whatever the hook added. Then the header block is refilled and every file
 * is written. Names are cut through the thread's RunTexts, whose views stay valid only until the
 * next cut, so each view is copied into its line before anything else is cut.
 */
#include "calc/basis/PassResults.h"

#include <algorithm>
#include <bit>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/basis/RunTexts.h"
#include "common/Cp932.h"
#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Matches a G or g anywhere in the name, not only at the start.
bool HasG(std::string_view name) { return name.find_first_of("Gg") != std::string_view::npos; }

// KindName returns this object for an unknown kind, and CutKinds tells that case apart by its
// address rather than by its contents.
const std::string none;

const std::string& KindName(std::span<const std::string> names, int32_t kind) {
  // A negative kind, or one past either the span or kKinds, has no name.
  if (kind < 0 || static_cast<size_t>(kind) >= names.size() || kind >= static_cast<int32_t>(kKinds))
    return none;
  return names[static_cast<size_t>(kind)];
}

// A quantity shows a line unless it is empty or "0.00" (told by its four
// characters: most are one or the other).
bool Printed(const std::string& qty) {
  // An empty text or exactly "0.00" is hidden; "0.000" or "0" would still print.
  return !qty.empty() && !(qty.size() == 4 && qty[0] == '0' && qty[1] == '.' && qty[2] == '0' && qty[3] == '0');
}

const std::array<std::string, kEarthGroups> kEarthNames = {
    "捨コン", "捨コン型枠", "地業", "ラップルコンクリ", "ラップル型枠",
    "根伐",   "盛土",       "鋤取", "埋戻",             "残土"};

const std::string kConcName = "コンクリート", kConcAddName = "コンクリート*追加", kFormName = "型枠",
                  kFormAddName = "型枠*追加", kBarName = "鉄筋", kBarAddName = "鉄筋*追加";

}  // namespace

int32_t CheckRebarGradeSpec(int32_t specPart, const std::string& grade, const std::string& barName,
                            std::span<const std::string, 10> firstNames,
                            std::span<const std::string, 10> secondNames, bool& calcAbort) {
  // A blank or all-space grade gives 0 without asking anything.
  if (grade.find_first_not_of(' ') == std::string::npos) return 0;
  std::span<const std::string, 10> names = specPart == 4 ? secondNames : firstNames;
  // Slot 0 is never searched; a spec part outside 1-9 goes straight to the question.
  if (specPart >= 1 && specPart <= 9)
    for (int32_t slot = 1; slot <= 9; ++slot)
      if (names[static_cast<size_t>(slot)] == grade) return slot;
  // Once calcAbort is set, later unknown grades return 0 without asking again.
  if (!calcAbort &&
      UI().Ask(MsgKind::Confirmation,
               grade + "が" + barName + "で入力されていますが,仕様にデータがありません。このまま計算を続けますか？",
               Buttons::YesCancel, Answer::Yes, false) != Answer::Yes)
    calcAbort = true;
  return 0;
}

void BuildLevel1Lines(CalcWorkspace& w, const std::string& partName,
                      std::span<const std::string> concNames, std::span<const std::string> formNames) {
  auto& out = w.Lists.Level1List;
  out.clear();
  Level1Line head;
  head.PartCode = PartCodeOf(w.PartIndex);
  head.PartName = partName;
  head.Floor = w.FloorIndex;
  head.FloorName = w.FloorName();
  RunTexts& texts = ThreadRunTexts();
  // The item names are the same few texts line after line, and so are the
  // concrete and formwork kind names: each is cut once.
  static const std::array<std::string, 6> kGroupNames = {
      CutToBytes(kConcName, 20), CutToBytes(kConcAddName, 20), CutToBytes(kFormName, 20),
      CutToBytes(kFormAddName, 20), CutToBytes(kBarName, 20), CutToBytes(kBarAddName, 20)};
  // Built once per process from the ten earthwork names, each cut to 20 bytes.
  static const std::array<std::string, kEarthGroups> kEarthItems = [] {
    std::array<std::string, kEarthGroups> a;
    for (size_t j = 0; j < kEarthGroups; ++j) a[j] = CutToBytes(kEarthNames[j], 20);
    return a;
  }();
  // Caches each kind's cut name in its own string, so a later texts.Cut cannot invalidate it; done
  // marks the kinds already cut during this call.
  struct CutKinds {
    std::span<const std::string> names;
    std::vector<std::string> cut;
    std::vector<bool> done;
    const std::string& operator()(int32_t kind, RunTexts& texts) {
      const std::string& name = KindName(names, kind);
      if (&name == &none) return none;
      const auto k = static_cast<size_t>(kind);
      if (!done[k]) {
        cut[k] = texts.Cut(name, 20);
        done[k] = true;
      }
      return cut[k];
    }
  };
  CutKinds concKinds{concNames, std::vector<std::string>(concNames.size()), std::vector<bool>(concNames.size())};
  CutKinds formKinds{formNames, std::vector<std::string>(formNames.size()), std::vector<bool>(formNames.size())};
  // item and kind come cut (at most one of them a view of RunTexts, taken
  // before any other text is cut).
  auto emit = [&](int32_t cls, std::string_view item, std::string_view kind,
                  const std::string& formula, const std::string& product, const std::string& qty,
                  const std::string& bar = none, const std::string& welds = none) {
    if (!Printed(qty)) return;
    // Copying head gives every line the part code, part name and floor.
    Level1Line& l = out.emplace_back(head);
    l.LineClass = cls;
    // Item and kind are copied into the line before the first texts.Cut below, because that cut
    // can invalidate a RunTexts view.
    l.ItemName = item;
    // The line starts with these texts empty; many stay so.
    if (!kind.empty()) l.KindText = kind;
    if (!bar.empty()) l.BarKind = bar;
    // Formula is cut to 100 bytes; product, quantity and welds to 30.
    if (!formula.empty()) l.Formula = texts.Cut(formula, 100);
    if (!product.empty()) l.ProductText = texts.Cut(product, 30);
    l.Quantity = texts.Cut(qty, 30);
    if (!welds.empty()) l.WeldCount = texts.Cut(welds, 30);
  };
  for (const MemberBlock& b : w.Lists.MemberBlocks) {
    // Each member's header line is always written: its name, with its memo in the formula field
    // and no quantity.
    Level1Line h = head;
    h.ItemName = b.Name;
    h.Formula = b.Memo;
    out.push_back(std::move(h));
    struct Group {
      const QuantityGroup& g;
      int32_t cls;
      const std::string& name;
      const std::string& addName;
      CutKinds& kinds;
    };
    // Concrete main lines are class 101 and formwork 201; their rows and added items use the next
    // class, 102 and 202.
    for (const Group& g : {Group{b.Conc, 101, kGroupNames[0], kGroupNames[1], concKinds},
                           Group{b.Form, 201, kGroupNames[2], kGroupNames[3], formKinds}}) {
      emit(g.cls, g.name, g.kinds(g.g.Kind, texts), g.g.Formula, g.g.Product, g.g.Qty);
      for (size_t r = 0; r < g.g.RowQty.size(); ++r)
        if (Printed(g.g.RowQty[r])) {
          const std::string& kind = g.kinds(g.g.RowKind[r], texts);
          emit(g.cls + 1, texts.Cut(g.g.RowName[r], 20), kind, g.g.RowFormula[r], g.g.RowProduct[r],
               g.g.RowQty[r]);
        }
      for (size_t i = 0; i < kAddItems; ++i)
        emit(g.cls + 1, g.addName, g.kinds(g.g.AddKind[i], texts), g.g.AddFormula[i], g.g.AddProduct[i],
             g.g.AddQty[i]);
    }
    // Earthwork group j gets class 301 + 100·j (301 for the first, 1201 for the tenth) and no kind
    // text.
    for (size_t j = 0; j < kEarthGroups; ++j) {
      const EarthItem& e = b.Earth[j];
      emit(static_cast<int32_t>(301 + 100 * j), kEarthItems[j], none, e.Formula, e.Product, e.Qty);
    }
    // Bar rows are class 2101 and added bar items 2102; their bar kind and weld count fill the
    // extra fields.
    for (size_t r = 0; r < kBarRows; ++r)
      if (Printed(b.BarRowQty[r]))
        emit(2101, kGroupNames[4], texts.Cut(b.BarRowName[r], 20), b.BarRowFormula[r], b.BarRowProduct[r],
             b.BarRowQty[r], b.BarRowKind[r], b.BarRowWelds[r]);
    for (size_t i = 0; i < kAddItems; ++i)
      if (Printed(b.BarAddQty[i]))
        emit(2102, kGroupNames[5], texts.Cut(b.BarAddName[i], 20), b.BarAddFormula[i], b.BarAddProduct[i],
             b.BarAddQty[i], b.BarAddKind[i], b.BarAddWelds[i]);
  }
}

int32_t Level2ListOf(int32_t part, std::string_view name, int32_t memberCount, bool girderSeparate) {
  // An empty name has first character '\0', which matches no letter test.
  const char c = name.empty() ? '\0' : name.front();
  // Girder examples: "FG1" → 0; "FB1" → 1 when girders are separate, else 0; "G2" → 2; "B3" → 3
  // when separate, else 2. Count 99999 always gives 0, 99991 counts as an F name, and 99992 gives
  // 2 for a non-F name.
  if (part == kPartGirder) {
    if (c == 'F' || c == 'f' || memberCount == 99999 || memberCount == 99991) {
      if (HasG(name) || memberCount == 99999) return 0;
      return girderSeparate ? 1 : 0;
    }
    if (HasG(name) || memberCount == 99992) return 2;
    return girderSeparate ? 3 : 2;
  }
  // A slab name starting with D or d goes to list 1, every other slab name to list 0.
  if (part == kPartSlab) return c == 'D' || c == 'd' ? 1 : 0;
  return 0;
}

void BuildLevel2Recs(CalcWorkspace& w, const std::string& partName,
                     const std::array<float, 101>& unitWeights) {
  // All four lists are emptied; each result record then goes to exactly one of them.
  for (auto& l : w.Lists.Level2Lists) l.clear();
  for (const ResultRec& r : w.Lists.ResultRecs) {
    Level2Rec l;
    l.PartCode = PartCodeOf(w.PartIndex);
    l.PartName = partName;
    l.Floor = w.FloorIndex;
    l.FloorName = w.FloorName();
    // The member name is cut to 6 bytes.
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
        // An empty text counts as 0. Kind i's weight sits at index i+1, so "12.5" with a weight of
        // 0.995 gives 12.4375 before FormatUp2.
        double m = r.Rebar[i].empty() ? 0.0 : NumberOfText(r.Rebar[i]);
        l.Rebar[i] = FormatUp2(static_cast<float>(m * static_cast<double>(unitWeights[i + 1])));
      }
    }
    int32_t list = Level2ListOf(w.PartIndex, r.Name, r.MemberCount, w.Cond.GirderSeparate);
    w.Lists.Level2Lists[static_cast<size_t>(list)].push_back(std::move(l));
  }
}

void RefillBukkenMain(BukkenMainBlock& b, CalcWorkspace& w, const BukkenHeaderRec& header,
                      std::span<const std::string> concNames, const RangeMaxRec& range) {
  b.ProjectName = header.ProjectName;
  // The flag is written as the single character '1' or '0'.
  b.KgOutput = std::string(1, w.Cond.KgOutput != 0 ? '1' : '0');
  for (size_t i = 0; i < kKinds; ++i) {
    // Concrete names past the end of the given span are written empty.
    b.ConcNames[i] = i < concNames.size() ? concNames[i] : std::string();
    b.FormNames[i] = range.FormworkName[i];
  }
  b.Areas = {FormatUp2(header.BuildingArea), FormatUp2(header.TotalFloorArea), FormatUp2(header.WorkArea)};
  // This also zeroes the workspace's rates, so later steps of the run see zero too.
  if (w.Cond.LossRateOn == 0) w.Cond.LossRates.fill(0);
  // The unit weights are the same after every pass of a run: each text is
  // made again only when its weight changes.
  struct WeightText {
    uint32_t Bits = 0;
    std::string Text;
    bool Made = false;
  };
  // Kept per thread and compared by bit pattern, so any change in a weight's bits makes its text
  // again; Made forces the first build.
  thread_local std::array<WeightText, kKinds> weights;
  // Range tables are indexed from kind 1, while the block's arrays start at 0.
  for (size_t k = 1; k <= kKinds; ++k) {
    b.RebarNames[k - 1] = range.RebarName[k];
    WeightText& wt = weights[k - 1];
    const auto bits = std::bit_cast<uint32_t>(range.RebarWeight[k]);
    if (!wt.Made || wt.Bits != bits) wt = {bits, FormatFix3(range.RebarWeight[k]), true};
    b.UnitWeights[k - 1] = wt.Text;
    b.LossRates[k - 1] = FormatUp2(w.Cond.LossRates[k]);
  }
  for (size_t l = 1; l <= kGasSlots; ++l) b.GasLabels[l - 1] = w.GasLabels.Labels[l];
  // Clamped so the copy stays inside both name arrays; FloorCount itself is stored unclamped.
  const int32_t floors = std::clamp(w.FloorCount, 0, kMaxFloorEntries);
  for (int32_t f = 1; f <= floors; ++f)
    b.FloorNames[static_cast<size_t>(f - 1)] = w.FloorNames[static_cast<size_t>(f)];
  b.FloorCount = w.FloorCount;
}

void WriteLevelFiles(const fs::path& work, const CalcWorkspace& w, const RunHeaderBlocks& h) {
  WriteResultList(work, ResultFileName(Level1Prefix(w.PartIndex), w.FloorIndex), w.Lists.Level1List);
  auto prefixes = Level2Prefixes(w.PartIndex);
  // One file per prefix, each from the level-2 list at the same index; lists without a prefix are
  // not written.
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
  // Only slab and wall passes route members to the misc lists.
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

void BeginPartPass(CalcWorkspace& w) {
  // Member work is reset before the lists are freed; after both, nothing from the previous part
  // remains.
  w.ResetMemberWork();
  w.Lists.FreeAll();
}

void FinishPartPass(const fs::path& work, CalcWorkspace& w, const PassNames& names, RunHeaderBlocks& h,
                    const std::function<void(CalcWorkspace&)>& optionItems) {
  // Local copies, defaulted when a pointer is null; formNames and the unit weights below point
  // into them, so they must outlive the calls that follow.
  const RangeMaxRec range = names.Range ? *names.Range : RangeMaxRec{};
  const BukkenHeaderRec header = names.Header ? *names.Header : BukkenHeaderRec{};
  std::span<const std::string> formNames(range.FormworkName.data(), kKinds);
  BuildLevel1Lines(w, names.PartName, names.ConcNames, formNames);
  // Runs after the detail lines exist and before level 2 reads the result records.
  if (optionItems) optionItems(w);
  BuildLevel2Recs(w, names.PartName, range.RebarWeight);
  RefillBukkenMain(h.BukkenMain, w, header, names.ConcNames, range);
  WriteLevelFiles(work, w, h);
  WriteSubFile(work, w);
  WriteZatsuLevelFiles(work, w);
  WriteZatsuSubFiles(work, w);
}

}  // namespace vorb
