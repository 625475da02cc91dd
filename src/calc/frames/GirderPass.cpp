/*
 * Runs the girder part pass for one floor. It walks the floor's line segments, groups them into
 * members, and for each named member of kind 0 or 2 loads its record, builds geometry, quantities
 * and bars, then finishes a block. Each member's quantities are added, kind by kind, into the
 * result record of its name, and the block is handed to the member-block list. After the members,
 * the wall-girder opening pass runs, the summary records from the contact and cover tables are
 * appended, and the part pass and the footing base file are written.
 */
#include "calc/frames/GirderPass.h"

#include <algorithm>
#include <cstring>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/basis/ColumnPassKit.h"
#include "calc/frames/GirderWork.h"
#include "calc/basis/OptionItems.h"
#include "calc/basis/RecordReset.h"
#include "common/Cp932.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace {

// Caps the member loop's iterations and the number of thickening records taken for each member.
constexpr int32_t kMaxMembers = 30001;
constexpr size_t kMaxMashiPerMember = 100;

// Only an empty text or exactly "0.00" counts here, so "0" or "0.0" still go through the full
// addition.
inline bool ZeroQty(const std::string& s) {
  return s.empty() || (s.size() == 4 && std::memcmp(s.data(), "0.00", 4) == 0);
}

[[gnu::noinline]] void AddTexts(std::string& acc, const std::string& b) {
  const std::string_view zero = "0.00";
  acc = AddQtyTexts(acc.empty() ? zero : std::string_view(acc), b.empty() ? zero : std::string_view(b));
}

// acc := acc + b as quantity texts (an empty text counts as "0.00"). Most
// of what a member adds is nothing to a sum of nothing, which leaves
// "0.00" without building a text.
inline void AddTo(std::string& acc, const std::string& b) {
  // For example, acc "" and b "0.00" give acc "0.00", while acc "1.50" with b "" goes through
  // AddTexts.
  if (ZeroQty(b) && ZeroQty(acc)) {
    if (acc.empty()) acc = "0.00";
    return;
  }
  AddTexts(acc, b);
}

const std::string kZeroQty = "0.00";

// AddTo(acc, "0.00").
inline void AddZeroTo(std::string& acc) {
  if (ZeroQty(acc)) {
    if (acc.empty()) acc = "0.00";
    return;
  }
  AddTexts(acc, kZeroQty);
}

// out[k] := out[k] + the sum of kind k, for every kind from first on.
template <size_t N>
void AddKindSums(std::array<std::string, N>& out, const KindSumTexts& sums, size_t first) {
  // Kind k lands in out[k - first], so with first 1 kind 1 goes to out[0]. A kind with no sum
  // still gets "0.00" added, which leaves every entry non-empty.
  for (size_t k = first; k < first + N; ++k) {
    std::string& acc = out[k - first];
    if (sums.Has(k)) AddTo(acc, sums.Of(k));
    else AddZeroTo(acc);
  }
}

}  // namespace

// F is taken from run.W.FloorIndex, so one pass serves a single floor. SP holds pointers into run
// for the span helpers, so run has to outlive the pass.
GirderPass::GirderPass(CalcRun& run)
    : R(run), W(run.W), F(run.W.FloorIndex), Plan(run.Plans[static_cast<size_t>(run.W.FloorIndex)]) {
  SP.Plans = &run.Plans;
  SP.Lists = &run.Lists;
  SP.Header = &run.Header;
  SP.Floor = F;
  SP.FloorCount = run.W.FloorCount;
  SP.Keep = &SpanKeep;
}

void GirderPass::Run() {
  BeginPartPass(W);
  W.PartIndex = kPartGirder;
  WallGirderRun = false;
  R.JunctionFooting.fill(0);
  const bool hasPieces = !Plan.Lines.empty();
  // Spec rows are loaded before any member, because the list and bar steps read the spec tables.
  LoadGirderSpecRows();
  NBaseList.clear();
  Serial = 0;
  if (hasPieces) {
    for (auto& s : Plan.Lines) s.Sel = 9999;
    SpanMode = 1;
    SegCursor = 0;
    const int32_t n = static_cast<int32_t>(Plan.Lines.size());
    // Each iteration forms one member starting at SegCursor and then moves the cursor past its
    // last segment. The loop stops after 30001 iterations in any case.
    for (int32_t iter = 0; SegCursor < n && iter < kMaxMembers; ++iter) {
      const FszGbwRec& s = Plan.Lines[static_cast<size_t>(SegCursor)];
      if (s.Kind == 0) {
        Node1 = s.StColumn;
        Node2 = s.EdColumn;
      } else if (s.Kind == 2) {
        Node1 = s.ArcStColumn;
        Node2 = s.ArcEdColumn;
      }
      SegFirst = SegLast = SegCursor;
      // A negative end node extends the member to the first later segment with a non-negative
      // EdColumn. For example, segments 3 and 4 with -1 and segment 5 with 12 form one member over
      // 3 to 5 ending at node 12.
      if (Node2 < 0) {
        for (int32_t i = SegCursor; i < n; ++i)
          if (Plan.Lines[static_cast<size_t>(i)].EdColumn >= 0) {
            Node2 = Plan.Lines[static_cast<size_t>(i)].EdColumn;
            SegLast = i;
            break;
          }
      }
      // Unnamed segments, or segments of another kind, are still stepped over but produce no
      // member.
      if (!s.Name.empty() && (s.Kind == 0 || s.Kind == 2)) ComputeMember();
      SegCursor = SegLast + 1;
    }
    // WallGirderRun is true only during the opening pass, and FinishGirderMember uses it to label
    // blocks with the opening name.
    WallGirderRun = true;
    GirderWallOpeningPass();
    WallGirderRun = false;
  }
  SummaryRecords();
  FinishPartPass(R.Work, W, PassNamesOf(R, kPartGirder), R.Blocks, OptionItemsOf(R.Work));
  WriteNBaseFile(R.Work, NBaseList);
}

// Clears the state that must not carry over to the next member: the stored first-run geometry, the
// crossing names, the stirrup zones and the bar-rows notice flag.
void GirderPass::ResetGirderMember() {
  LastSpanKept = false;
  Geo.CrossName1.clear();
  Geo.CrossName2.clear();
  StpZones.clear();
  BarRowsFullNoticed = false;
}

void GirderPass::ComputeMember() {
  ResetGirderMember();
  const FszGbwRec& first = Plan.Lines[static_cast<size_t>(SegFirst)];
  const FszGbwRec& last = Plan.Lines[static_cast<size_t>(SegLast)];
  Name = first.Name;
  MemberCount = 1;
  RunIdx = GirderRunOf(Plan.GirderRuns, SegFirst);
  RunPos = PosInGirderRun(Plan.GirderRuns, SegFirst, RunIdx);
  RunFirst = GirderRunStart(Plan.GirderRuns, RunIdx);
  // For example, a run that starts at segment 5 and has 3 segments ends at 7. A run index past the
  // list counts as one segment.
  RunLast = RunFirst + (RunIdx < static_cast<int32_t>(Plan.GirderRuns.size()) ? Plan.GirderRuns[static_cast<size_t>(RunIdx)] : 1) - 1;
  EndCode1 = first.EndSt;
  PlanTop1 = first.TopSt;
  EndCode2 = last.EndEd;
  PlanTop2 = last.TopEd;
  // These flags are cleared before the record load and the first Geometry call, so the first build
  // is an ordinary run.
  WallGirderRun = SecondGeometryRun = NunoGeomRun = false;
  LoadGirderListRecord();
  // A name without a list record has no sections: the member is left out
  // (the data check names it) rather than computed with another's values.
  if (LstIndex < 0) return;
  FindGirderEndMembers();
  LoadEndMemberSizes();
  Geometry();
  W.Lists.MemberBlocks.Renew(Block);
  Sub = SubLine{};
  MashiIdx.clear();
  const auto& recs = R.Extra.Mashicon[static_cast<size_t>(F)];
  // Takes the floor's thickening records that match this run and first position, in list order,
  // keeping at most 100.
  for (size_t i = 0; i < recs.size() && MashiIdx.size() < kMaxMashiPerMember; ++i)
    if (recs[i].Run() == RunIdx && recs[i].FirstPos() == RunPos) MashiIdx.push_back(static_cast<int32_t>(i));
  BuildGirderConcrete();
  BuildGirderFormwork();
  BuildGirderBlinding(false);
  BuildGirderBlindingFw();
  BuildGirderBlinding(true);
  W.Work.BarLineCount = 0;
  FindGirderNeighbours();
  MemberBars(true);
  AddedItems();
  NBaseRec* nbase = nullptr;
  // With a continuous footing, Geometry runs twice more: once as the footing run, before the base
  // record is added, and once as the second run for earthwork. NunoName is put back after each
  // step, so the later steps and the base record see the same name.
  if (!NunoName.empty()) {
    const std::string keep = NunoName;
    SecondGeometryRun = false;
    NunoGeomRun = true;
    Geometry();
    NunoName = keep;
    AddNBaseRec();
    SecondGeometryRun = true;
    Geometry();
    NunoName = keep;
    BuildGirderEarthwork();
    NunoName = keep;
    // The record added above is the last in the list, so it takes the net excavation length that
    // the earthwork just computed.
    nbase = &NBaseList.back();
    nbase->DigLength = ExcavNetLen;
  } else {
    SecondGeometryRun = true;
    NunoGeomRun = false;
    Geometry();
    BuildGirderEarthwork();
  }
  FinishGirderMember();
  // Serial counts down, and the memo prints -Serial before this step, so the first member is
  // numbered 0 and the second 1.
  --Serial;
  // The label is set only here because FinishGirderMember fills PlaceText.
  if (nbase) nbase->Label = CutToBytes(PlaceText, 30);
}

void GirderPass::MemberBars(bool withThickenings) {
  SplitBars(false);
  SplitBars(true);
  MainBars(false);
  MainBars(true);
  GirderStirrupLines(2);
  GirderStirrupLines(3);
  WebBars();
  GirderStirrupLines(1);
  FoundationJointBars();
  // Without thickenings, the thickened concrete, formwork and bars are not built.
  if (!withThickenings) return;
  BuildMashiConcrete();
  BuildMashiFormwork();
  ThickenedPartBars();
}

// Puts the member count, the span length and each grade's weld start and lap into the work before
// the added items are evaluated, so their formulas see this member's values.
void GirderPass::AddedItems() {
  W.Work.MemberCount = MemberCount;
  W.Work.Vars.SpanLength = Geo.SpanL;
  for (size_t j = 0; j < 10; ++j) {
    W.Work.AddGradeWeldFrom[j] = Spec()[j].WeldFrom;
    W.Work.AddGradeJoint[j] = Spec()[j].Lap;
  }
  const AddContext ctx = W.AddContextOfMember();
  CalcAddQuantityItems(W.Formula1, ctx, W.Work.AddConc, Block->Conc);
  CalcAddQuantityItems(W.Formula1, ctx, W.Work.AddForm, Block->Form);
  CalcAddBarItems(W.Formula1, ctx, W.Work.AddBars, *Block, [this](int32_t k) { return GradeColumn(k); });
}

void GirderPass::FinishGirderMember() {
  Block->Name = Name;
  const int32_t r = GirderRunOf(Plan.GirderRuns, SegFirst);
  auto label = [&](int32_t run) {
    return run >= 0 && run < static_cast<int32_t>(Plan.RunNames.size()) ? Plan.RunNames[static_cast<size_t>(run)]
                                                                           : std::string();
  };
  std::string text1, text2;
  bool got1 = false, got2 = false;
  const int32_t n1 = DecodeNode(Node1), n2 = DecodeNode(Node2);
  GirderRunWalk runs(Plan.GirderRuns);
  // Looks through the segments of other runs for the first one touching each end node and takes
  // that run's name as the end's label. The scan stops once both ends are found.
  for (int32_t i = 0; i < static_cast<int32_t>(Plan.Lines.size()) && !(got1 && got2); ++i) {
    const int32_t run = runs.Of(i);
    if (run == r) continue;
    const FszGbwRec& s = Plan.Lines[static_cast<size_t>(i)];
    int32_t a = 0, b = 0;
    if (s.Kind == 0) {
      a = s.StColumn;
      b = s.EdColumn;
    } else if (s.Kind == 2) {
      a = s.ArcStColumn;
      b = s.ArcEdColumn;
    } else {
      continue;
    }
    a = DecodeNode(a);
    b = DecodeNode(b);
    if (!got1 && (a == n1 || b == n1)) {
      text1 = label(run);
      got1 = true;
    }
    if (!got2 && (a == n2 || b == n2)) {
      text2 = label(run);
      got2 = true;
    }
  }
  const std::string range = text1 + "～" + text2 + "..";
  auto endName = [&](const std::string& member, const std::string& upper, int32_t kind, const std::string& cross) {
    // An end with no member, or only DummyN, and nothing above falls back to the crossing name
    // from the geometry. A kind-1 end gives, for example, "F1(C2)", with DummyN shown blank, while
    // a kind-2 end gives the member alone.
    if ((member.empty() || member == "DummyN") && upper.empty()) return cross;
    if (kind == 1) return (member == "DummyN" ? std::string() : member) + (upper.empty() ? "" : "(" + upper + ")");
    if (kind == 2) return member;
    return std::string();
  };
  const std::string name1 = endName(EndMember1, UpperEndMember1, EndKind1, Geo.CrossName1);
  const std::string name2 = endName(EndMember2, UpperEndMember2, EndKind2, Geo.CrossName2);
  if (WallGirderRun) {
    Block->Memo = CutToBytes("(壁梁) " + OpeningName, 100);
  } else {
    Block->Memo = CutToBytes(std::to_string(-Serial) + "  " + label(r) + ":" + range + "   " + name1 + "--" + name2 +
                                "左梁天" + FormatUp2(Top1) + "m  右梁天" + FormatUp2(Top2) + "m",
                            100);
    PlaceText = label(r) + ":" + range;
  }
  ResultRec& rec = ResultOfName(W.Lists.ResultRecs, Block->Name);
  rec.MemberCount += MemberCount;
  KindSumTexts& sums = KindSums;
  // Added items and rows go into per-kind sums, where a kind of 0 means the member's own kind and
  // any other kind is one-based; kinds outside the range are dropped. The resolved zero-based kind
  // is written back to the row. The member's own total goes to its own kind, and then every kind's
  // sum is added into out.
  auto group = [&](QuantityGroup& g, const AddItems& adds, int32_t own, std::array<std::string, kKinds>& out) {
    sums.Clear();
    auto line = [&](int32_t& kind, const std::string& qty) {
      if (qty.empty()) return;
      const int32_t k = kind == 0 ? own : kind - 1;
      if (k < 0 || k >= static_cast<int32_t>(kKinds)) return;
      AddTo(sums.At(static_cast<size_t>(k)), qty);
      kind = k;
    };
    for (size_t i = 0; i < kAddItems; ++i) {
      int32_t k = adds[i].Kind;
      if (!g.AddQty[i].empty()) {
        line(k, g.AddQty[i]);
        g.AddKind[i] = k;
      }
    }
    for (size_t i = 0; i < kConcRows; ++i) line(g.RowKind[i], g.RowQty[i]);
    g.Kind = own;
    if (g.Qty.empty()) g.Qty = "0.00";
    if (own >= 0 && own < static_cast<int32_t>(kKinds)) AddTo(out[static_cast<size_t>(own)], g.Qty);
    AddKindSums(out, sums, 0);
  };
  group(Block->Conc, W.Work.AddConc, ConcKind, rec.Concrete);
  group(Block->Form, W.Work.AddForm, FwKind, rec.Formwork);
  // Earthwork slots 3 and 4 are not added here.
  for (size_t slot : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u}) {
    std::string& q = Block->Earth[slot].Qty;
    if (q.empty()) q = "0.00";
    AddTo(rec.Earthwork[slot], q);
  }
  // Most rows are unused and have no kind.
  const int32_t noKind = KindIndex(std::string());
  for (size_t i = 0; i < kBarRows; ++i) {
    const std::string& kind = Block->BarRowKind[i];
    const int32_t k = kind.empty() ? noKind : KindIndex(kind);
    if (Block->BarRowQty[i].empty()) Block->BarRowQty[i] = "0.00";
    // Row kinds index Rebar one-based, so kind 1 goes to Rebar[0], and only kinds 1 to 100 are
    // added.
    if (k >= 1 && k <= 100) AddTo(rec.Rebar[static_cast<size_t>(k - 1)], Block->BarRowQty[i]);
  }
  sums.Clear();
  for (size_t i = 0; i < kAddItems; ++i) {
    if (Block->BarAddQty[i].empty()) continue;
    const int32_t k = KindIndex(Block->BarAddKind[i]);
    AddTo(sums.At(static_cast<size_t>(k)), Block->BarAddQty[i]);
  }
  AddKindSums(rec.Rebar, sums, 1);
  auto weld = [&](const std::string& kindText, const std::string& joints) {
    if (joints.empty()) return;
    // The gas slot is one-based, and a slot below 1 adds nothing.
    const int32_t s = GasStringSlot(W.GasLabels, kindText);
    if (s >= 1) AddTo(rec.Welds[static_cast<size_t>(s - 1)], joints);
  };
  for (size_t i = 0; i < kAddItems; ++i) weld(Block->BarAddKind[i], Block->BarAddWelds[i]);
  for (size_t i = 0; i < kBarRows; ++i) weld(Block->BarRowKind[i], Block->BarRowWelds[i]);
  // The block joins the list as it is; the next member takes an empty one.
  W.Lists.MemberBlocks.Adopt(std::move(Block));
  W.Lists.SubLines.push_back(Sub);
}

// Appends one record for each try whose table has a positive entry. Each such entry is written
// negated into Formwork, so 12.5 becomes FormatUp2(-12.5), and the try's marker goes into
// MemberCount.
void GirderPass::SummaryRecords() {
  struct Try {
    const char* name;
    int32_t marker;
    const std::array<float, 100>& table;
  };
  const Try tries[] = {
      {"耐1", 99999, R.RPlateGirderContact[0]},    {"耐2", 99991, R.RPlateGirderContact[1]},
      {"耐3", 99992, R.RPlateGirderContact[2]},    {"耐4", 99993, R.RPlateGirderContact[3]},
      {"床1", 99999, R.SlabGirderCover.FG},        {"床2", 99991, R.SlabGirderCover.FB},
      {"床3", 99992, R.SlabGirderCover.G},         {"床4", 99993, R.SlabGirderCover.B},
      {"壁接続", 99999, R.WallGirderCover.FG},     {"壁接続", 99991, R.WallGirderCover.FB},
      {"壁接続", 99992, R.WallGirderCover.G},      {"壁接続", 99993, R.WallGirderCover.B},
  };
  // Only the first try starts from a fresh record; each try leaves the
  // record zeroed, so later summary records carry empty texts.
  ResultRec rec;
  ZeroResult(rec);
  for (const Try& t : tries) {
    rec.Name = t.name;
    rec.MemberCount = t.marker;
    bool any = false;
    for (size_t k = 0; k < 100; ++k)
      if (t.table[k] > 0) {
        rec.Formwork[k] = FormatUp2(-t.table[k]);
        any = true;
      }
    if (any) W.Lists.ResultRecs.push_back(rec);
    rec = ResultRec{};
  }
}

void Girder_Calc(CalcRun& run) {
  GirderPass pass(run);
  pass.Run();
}

}  // namespace vorb
