/*
 * Runs the slab part for one floor entry. MarkSegments, followed by a loop with markPass set,
 * records which slabs lie on each girder segment. A second loop then handles each named slab in
 * turn: it loads its spec and list record, builds the outline and areas, and computes concrete,
 * formwork, both bar directions and the additions. It rebuilds the outline twice more, plain for
 * blinding and bedding and widened for excavation, before storing the slab. Pass keeps its state
 * from slab to slab, and LoadLstRec, SelectSpec and ResetOutline renew it per slab.
 */
#include "calc/slabs/SlabPass.h"
#include "calc/basis/OptionItems.h"

#include <algorithm>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/basis/ColumnPassKit.h"
#include "calc/basis/RecordReset.h"
#include "calc/slabs/SlabWork.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace slab {

namespace {

// A name starting with D or d selects the doma spec part and concrete base.
bool IsDoma(const std::string& name) { return !name.empty() && (name[0] == 'D' || name[0] == 'd'); }

// Index of the multiplier pair (slots 19-34) of a main bar slot.
int32_t MultiplierIndex(int32_t slot) {
  // Slots 1 to 12 take three of every four pair indexes, and slots 15 to 18 take the fourth. For
  // example, slot 1 maps to 0, slot 4 to 4, slot 12 to 14, slot 15 to 3 and slot 18 to 15. Any
  // other slot has no multiplier.
  if (slot >= 1 && slot <= 12) return (slot - 1) / 3 * 4 + (slot - 1) % 3;
  if (slot >= 15 && slot <= 18) return (slot - 15) * 4 + 3;
  return -1;
}

// Field by field, so that the items keep their texts' storage from slab to
// slab.
void SetAdd(AddItem& to, const std::string& expr, const std::string& count, int32_t kind, const std::string& label) {
  to.Expr = expr;
  to.CountExpr = count;
  to.Kind = kind;
  to.Label = label;
}

void CopyAdd(const AddBlock& a, AddItems& conc, AddItems& form, AddItems& bars) {
  for (size_t i = 0; i < kAddItems; ++i) {
    SetAdd(conc[i], a.AddCFormula[i], a.AddCTimes[i], a.AddCKind[i], a.AddCMemo[i]);
    SetAdd(form[i], a.AddKFormula[i], a.AddKTimes[i], a.AddKKind[i], a.AddKMemo[i]);
    SetAdd(bars[i], a.AddTFormula[i], a.AddTCount[i], a.AddTKind[i], a.AddTMemo[i]);
  }
}

}  // namespace

int32_t Pass::SegIndex(int32_t runNo, int32_t pos) const {
  // pos is not range-checked here. Seg rejects an index past the plan's lines.
  if (runNo < 0 || runNo >= static_cast<int32_t>(plan->GirderRuns.size())) return -1;
  return pos + GirderRunStart(plan->GirderRuns, runNo);
}

const FszGbwRec* Pass::Seg(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(plan->Lines.size())) return nullptr;
  return &plan->Lines[static_cast<size_t>(index)];
}

// Gives the node position with its placement offset DX and DY. PlainPointAt leaves the offset out,
// and an unknown node gives an empty point.
GeoPoint Pass::PointAt(int32_t index) const {
  index = FszNodeIndex(index);
  if (index < 0 || index >= static_cast<int32_t>(plan->Members.size())) return {};
  const FszMemberRec& m = plan->Members[static_cast<size_t>(index)];
  return {m.X + m.DX, m.Y + m.DY};
}

GeoPoint Pass::PlainPointAt(int32_t index) const {
  index = FszNodeIndex(index);
  if (index < 0 || index >= static_cast<int32_t>(plan->Members.size())) return {};
  const FszMemberRec& m = plan->Members[static_cast<size_t>(index)];
  return {m.X, m.Y};
}

void Pass::Report(const std::string& first, const std::string& after) {
  const CalcWorkspace& w = run.W;
  // Shows the member number 1-based.
  ShowMessage(first + "\r\n" + w.FloorName() + "       (#" + std::to_string(w.Work.MemberIndex + 1) + ")    " +
              w.Work.MemberName + after);
}

void Pass::SelectSpec(const std::string& name) {
  const CalcSpecTables& specs = run.W.Specs;
  int32_t part = kShiyoSlab;
  // A name containing CS switches only the part to the cantilever slab part. The set stays the
  // slab set of the floor.
  int32_t set = SpecSetOf(specs, kShiyoSlab, floor);
  if (IsDoma(name)) {
    part = kShiyoDoma;
    set = SpecSetOf(specs, kShiyoDoma, floor);
    specKind = 8;
  } else {
    if (AsciiUpper(name).find("CS") != std::string::npos) part = kShiyoCantiSlab;
    specKind = 7;
  }
  // The ten grade rows are reread only when the part or set changes.
  if (specOf && specOf->first == part && specOf->second == set) return;  // the rows in hand
  specOf = {part, set};
  const auto rows = GradeRowsOf(specs, part, set);
  for (size_t r = 0; r < 10; ++r) {
    grades[r] = GradeName(rows[r]);
    weldFrom[r] = WeldKind(rows[r]);
    lap[r] = SpecText(rows[r], 16);
    topExtra[r] = SpecText(rows[r], 22);
    topToBeam[r] = SpecText(rows[r], 28);
    bottomToBeam[r] = SpecText(rows[r], 34);
    topCanti[r] = SpecText(rows[r], 40);
    bottomCanti[r] = SpecText(rows[r], 46);
  }
}

// Returns the index of the last record with the name, or -1 when there is none.
int32_t Pass::ListIndex(const std::string& name) const {
  const auto& list = run.Lists.Slab;
  int32_t at = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Name == name) at = static_cast<int32_t>(i);  // the last of the name
  return at;
}

bool Pass::LoadLstRec(const std::string& name) {
  const auto& list = run.Lists.Slab;
  const int32_t at = ListIndex(name);
  found = at >= 0;
  if (!found) return false;
  const SlabLstRec& r = list[static_cast<size_t>(at)];
  // A slab with no void record at the same index gets default void values.
  static const VoidLstRec kNoVoid = NewVoidLstRec();
  const VoidLstRec& v = static_cast<size_t>(at) < run.Lists.SlabVoid.size()
                            ? run.Lists.SlabVoid[static_cast<size_t>(at)]
                            : kNoVoid;
  thick = r.Thickness;
  // Clearing first leaves every slot that is not copied below, such as 19 to 34, at zero.
  slots = {};
  for (int32_t s = 1; s <= 14; ++s) slots[static_cast<size_t>(s)] = r.Slots[static_cast<size_t>(s - 1)];
  for (int32_t s = 15; s <= 18; ++s) slots[static_cast<size_t>(s)] = v.PairSlots[static_cast<size_t>(s - 15)];
  for (int32_t s = 35; s <= 42; ++s) slots[static_cast<size_t>(s)] = v.TieSlots[static_cast<size_t>(s - 35)];
  mult1 = {};
  mult2 = {};
  for (int32_t s = 1; s <= 18; ++s) {
    const int32_t m = MultiplierIndex(s);
    if (m < 0) continue;
    mult1[static_cast<size_t>(s)] = v.SecondCounts[static_cast<size_t>(m)].Count1;
    mult2[static_cast<size_t>(s)] = v.SecondCounts[static_cast<size_t>(m)].Count2;
  }
  mesh = false;
  bendFlags = {r.BendS1, r.BendL1, r.BendS2, r.BendL2};
  blindT = r.LeanConcThick;
  bedT = r.GravelThick;
  concOn = r.CalCon != 0;
  fwOn = r.CalKata != 0;
  earthOn = r.CalDo != 0;
  fwKind = r.KatawakuKind;
  if (r.ConcreteKind != 0) {
    // ConcreteKind is stored 1-based, and 0 defers to the spec type table entry at base + floor.
    concKind = r.ConcreteKind - 1;
  } else {
    const int32_t base = ConcreteKindBase(IsDoma(name) ? kShiyoDoma : kShiyoSlab);
    concKind = base >= 0 && floor >= 1 ? run.W.Specs.Type.Entry[static_cast<size_t>(base + floor)] : 0;
  }
  MemberWork& mw = run.W.Work;
  CopyAdd(r.Add, mw.AddConc, mw.AddForm, mw.AddBars);
  voidFlag = v.Flag0;
  endZoneTexts = {v.XU, v.YU, v.XD, v.YD};
  openX = {};
  openY = {};
  openPos = {};
  openConc = {};
  openFw = {};
  openBar = {};
  for (size_t j = 0; j < 5; ++j) {
    // Openings without a positive X size stay zero from the clearing above.
    if (!(v.OpenSizeX[j] > 0)) continue;
    openX[j] = v.OpenSizeX[j];
    openY[j] = v.OpenSizeY[j];
    openPos[j] = v.OpenPos[j];
    openConc[j] = v.OpenDedCon[j];
    openFw[j] = v.OpenDedKata[j];
    openBar[j] = v.OpenDedRebar[j];
  }
  return true;
}

// Only named slabs with a list record and a closed boundary are marked.
void Pass::MarkSegments() {
  MemberWork& mw = run.W.Work;
  const auto& regions = plan->SlabRegions;
  for (size_t i = 0; i < regions.size(); ++i) {
    region = &regions[i];
    if (region->Name.empty()) continue;
    mw.MemberIndex = static_cast<int32_t>(i);
    mw.MemberName = region->Name;
    // The walk needs the thickness only; the passes after load the record.
    const int32_t at = ListIndex(region->Name);
    if (at < 0) continue;
    // Only thick is loaded, because SetLevels needs it to derive bottom.
    thick = run.Lists.Slab[static_cast<size_t>(at)].Thickness;
    ResetOutline();
    regionBad = false;
    if (!WalkBoundary()) continue;  // an open boundary is not marked
    const int32_t m = EdgeCount();
    std::vector<int32_t> segs;
    for (size_t k = 0; k < static_cast<size_t>(kEdges); ++k) {
      if (region->SLine[k] > 9000 || region->SSeg[k] > 9000) break;
      segs.push_back(SegIndex(region->SLine[k], region->SSeg[k]));
    }
    auto mark = [&](int32_t s) {
      if (s < 0 || s >= static_cast<int32_t>(marks.size())) return;
      SegMark& mk = marks[static_cast<size_t>(s)];
      // A segment keeps the first two slabs that mark it. Later slabs are ignored.
      if (mk.Count >= 2) return;
      const auto slot = static_cast<size_t>(mk.Count++);
      mk.Names[slot] = region->Name;
      mk.Region[slot] = static_cast<int32_t>(i);
      mk.Top[slot] = top;
      mk.Bottom[slot] = bottom;
    };
    // k only moves forward, so each boundary entry is marked once in table order. An edge's run
    // stops at the entry that anchors the next edge, and the last edge takes what remains.
    size_t k = 0;
    for (int32_t e = 0; e < m; ++e) {
      const bool last = e == m - 1;
      const int32_t next = last ? kNone : edgeAnchor[static_cast<size_t>(e + 1)];
      while (k < segs.size()) {
        if (!last && segs[k] == next) break;
        mark(segs[k]);
        ++k;
      }
    }
  }
}

}  // namespace slab

void Slab_Calc(CalcRun& run) {
  CalcWorkspace& w = run.W;
  w.PartIndex = kPartSlab;
  BeginPartPass(w);
  run.SlabGirderCover = {};
  run.EarthOutline = false;
  run.EarthPlain = false;

  // A floor index out of range uses an empty plan, so no slab is calculated.
  static const CalcPlanFloor kNoPlan;
  slab::Pass p(run);
  p.floor = w.FloorIndex;
  p.plan = w.FloorIndex >= 1 && w.FloorIndex <= kLstMaxFloorEntry ? &run.Plans[static_cast<size_t>(w.FloorIndex)]
                                                                   : &kNoPlan;
  p.thickenings = &run.Extra.Mashicon[static_cast<size_t>(std::clamp(w.FloorIndex, 0, kLstMaxFloorEntry))];
  const auto& regions = p.plan->SlabRegions;
  MemberWork& mw = w.Work;

  // With no regions or no slab records, only the begin and finish of the part pass run.
  if (!regions.empty() && !run.Lists.Slab.empty()) {
    p.marks.assign(p.plan->Lines.size(), slab::SegMark{});
    p.reported.assign(regions.size(), false);

    // Marking pass: which slabs lie on each girder segment, then which of
    // their bars end there.
    p.MarkSegments();
    for (size_t i = 0; i < regions.size(); ++i) {
      p.region = &regions[i];
      if (p.region->Name.empty()) continue;
      mw.MemberIndex = static_cast<int32_t>(i);
      mw.MemberName = p.region->Name;
      if (!p.LoadLstRec(p.region->Name)) continue;
      run.EarthOutline = false;
      p.regionBad = false;
      p.BuildOutline();
      if (p.regionBad) continue;
      // The second build walks again only if the inputs differ from those the first call recorded,
      // as when its walk changed the slope. Otherwise it only resets the levels.
      p.BuildOutline();
      p.markPass = true;
      p.AreaCalc();
    }
    p.markPass = false;

    // Calculation pass.
    for (size_t i = 0; i < regions.size(); ++i) {
      p.region = &regions[i];
      if (p.region->Name.empty()) continue;
      mw.MemberIndex = static_cast<int32_t>(i);
      mw.MemberName = p.region->Name;
      p.SelectSpec(mw.MemberName);
      if (!p.LoadLstRec(mw.MemberName)) continue;  // the data check names a slab without a list record
      run.EarthOutline = false;
      p.regionBad = false;
      p.BuildOutline();
      if (p.regionBad) continue;
      p.BuildOutline();
      p.AreaCalc();

      w.Lists.MemberBlocks.Renew(p.block);
      p.sub = SubLine{};
      p.barsFull = false;
      mw.MemberCount = 1;
      mw.Vars.SlabSideL = p.spanL;
      mw.Vars.SlabSideS = p.spanS;
      // A zero or negative span is reported, but the slab is still calculated.
      if (!(p.spanL > 0 && p.spanS > 0)) p.Report(kSlabZeroSpanMessage, "\r\n");

      p.Concrete();
      p.Formwork();

      mw.BarLineCount = 0;
      p.zoneLengths.clear();
      // Direction 1 is counted and calculated before direction 2. zoneLengths is shared by both,
      // so it is cleared once per slab.
      for (int32_t dir = 1; dir <= 2; ++dir) {
        p.BarCounts(dir);
        p.Rebar(dir);
      }

      for (size_t r = 0; r < 10; ++r) {
        mw.AddGradeWeldFrom[r] = p.weldFrom[r];
        mw.AddGradeJoint[r] = p.lap[r];
      }
      const AddContext ctx = w.AddContextOfMember();
      CalcAddQuantityItems(w.Formula1, ctx, mw.AddConc, p.block->Conc);
      CalcAddQuantityItems(w.Formula1, ctx, mw.AddForm, p.block->Form);
      // The kind passed in is 1-based into the bar type table.
      CalcAddBarItems(w.Formula1, ctx, mw.AddBars, *p.block, [&](int32_t kind) {
        const std::string grade = G().ReinBarTypeTable.Grade[static_cast<size_t>(kind - 1)];
        return CheckRebarGradeSpec(p.specKind, grade, run.RangeData.RebarName[static_cast<size_t>(kind)],
                                   p.grades, p.grades, w.CalcAbort);
      });

      // Blinding and bedding over the girders at their own width.
      run.EarthOutline = true;
      // The plain earth outline keeps each girder at its own width.
      run.EarthPlain = true;
      p.BuildOutline();
      p.AreaCalc();
      p.Blind();
      p.BlindFw();
      p.Bedding();

      // Excavation over the girders widened by the working width.
      const float keepL = p.spanL, keepS = p.spanS;
      run.EarthPlain = false;
      p.BuildOutline();
      p.AreaCalc();
      // The excavation spans are kept apart. The slab spans are restored for Earthwork and Store.
      p.earthL = p.spanL;
      p.earthS = p.spanS;
      p.spanL = keepL;
      p.spanS = keepS;
      p.Earthwork();
      // Clearing the flag means the next slab's outline starts as a slab outline.
      run.EarthOutline = false;

      p.Store();
    }
  }

  FinishPartPass(run.Work, w, PassNamesOf(run, kPartSlab), run.Blocks, OptionItemsOf(run.Work));
}

}  // namespace vorb
