#include "calc/CalcRunDriver.h"

#include <exception>
#include <memory>
#include <optional>

#include "calc/frames/BaseColumnPass.h"
#include "calc/basis/CalcSpecs.h"
#include "calc/frames/ColumnPass.h"
#include "calc/basis/DataCheck.h"
#include "calc/frames/FootingPass.h"
#include "calc/frames/GirderPass.h"
#include "calc/MiscPass.h"
#include "calc/slabs/RPlatePass.h"
#include "calc/basis/RunTotals.h"
#include "calc/slabs/SlabPass.h"
#include "calc/StairPass.h"
#include "calc/walls/WallPass.h"
#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"

namespace vorb {

// --- checks ---------------------------------------------------------------------------

std::string ZatsuPrefixOf(const std::string& text) { return CutToBytes(text, 2); }

namespace {

bool PrefixesClash(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  return a.starts_with(b) || b.starts_with(a);
}

}  // namespace

std::string CheckZatsuOptions(const ZatsuRouting& slab, const ZatsuRouting& wall) {
  for (const ZatsuRouting* z : {&slab, &wall})
    if ((!z->Prefix1.empty() && z->Target1 == 0) || (!z->Prefix2.empty() && z->Target2 == 0))
      return kZatsuTargetMissingMessage;
  if (PrefixesClash(slab.Prefix1, slab.Prefix2) || PrefixesClash(wall.Prefix1, wall.Prefix2))
    return kZatsuPrefixClashMessage;
  return {};
}

std::string CheckSpanPanel(bool spanPanelOpen) { return spanPanelOpen ? kSpanPanelOpenMessage : ""; }

void SoundConditions(CalcConditions& c) {
  auto keep = [](int32_t& v, int32_t lo, int32_t hi, int32_t def) {
    if (v < lo || v > hi) v = def;
  };
  keep(c.ShiyoDrive, 1, 2, 1);
  keep(c.PanelMinus, 1, 2, 2);
  keep(c.YoboriPattern, 1, 6, 3);
  keep(c.EarthMode, 0, 2, 0);
  keep(c.GasJointPattern, 0, 3, 0);
}

// --- the plan of a run -------------------------------------------------------------

std::vector<int32_t> PrerequisiteChain(int32_t part) {
  switch (part) {
    case kPartFooting: return {kPartWall, kPartGirder, kPartFooting};
    case kPartBaseColumn: return {kPartWall, kPartBaseColumn};
    case kPartColumn: return {kPartWall, kPartColumn};
    case kPartGirder: return {kPartPressureSlab, kPartSlab, kPartGirder};
    default:
      if (part >= 1 && part <= kPartCount) return {part};
      return {};
  }
}

std::vector<PlannedPass> PlanRun(const RunRequest& req, int32_t floorCount) {
  std::vector<PlannedPass> plan;
  auto fullFloor = [&](int32_t f) {
    for (int32_t p : kFullFloorOrder) plan.push_back({f, p, p});
  };
  auto chain = [&](int32_t f) {
    bool first = true;
    for (int32_t p : PrerequisiteChain(req.Part)) {
      plan.push_back({f, p, first ? req.Part : 0});
      first = false;
    }
  };
  const bool floorSound = req.Floor >= 1 && req.Floor <= floorCount;
  switch (req.Range) {
    case kRangeAll:
      for (int32_t f = 1; f <= floorCount; ++f) fullFloor(f);
      break;
    case kRangeFloor:
      if (floorSound) fullFloor(req.Floor);
      break;
    case kRangePart:
      for (int32_t f = 1; f <= floorCount; ++f) chain(f);
      break;
    case kRangePlace:
      if (floorSound) chain(req.Floor);
      break;
    default: break;
  }
  return plan;
}

PartCalculators BuiltPartCalculators() {
  PartCalculators c;
  c[kPartFooting] = Footing_Calc;
  c[kPartBaseColumn] = BaseColumn_Calc;
  c[kPartColumn] = Column_Calc;
  c[kPartGirder] = Girder_Calc;
  c[kPartWall] = Wall_Calc;
  c[kPartPressureSlab] = RPlate_Calc;
  c[kPartSlab] = [](CalcRun& r) { Slab_Calc(r); };
  c[kPartStair] = Stair_Calc;
  c[kPartMisc1] = [](CalcRun& r) { Zatsu_Calc(r, 1); };
  c[kPartMisc2] = [](CalcRun& r) { Zatsu_Calc(r, 2); };
  c[kPartMisc3] = [](CalcRun& r) { Zatsu_Calc(r, 3); };
  return c;
}

// --- files ------------------------------------------------------------------------------

void RebuildGasLabels(GasLabelTable& t, const RangeMaxRec& range) {
  auto name = [&](int32_t k) { return range.RebarName[static_cast<size_t>(k)]; };
  size_t slot = 1;
  auto put = [&](const std::string& label) {
    if (slot <= kGasSlots) t.Labels[slot++] = CutToBytes(label, 9);
  };
  for (int32_t k = 1; k <= 20; ++k) put(name(k));
  for (int32_t i = 1; i <= 19; ++i) {
    put(name(i) + "/" + name(i + 1));
    if (i <= 18) put(name(i) + "/" + name(i + 2));
  }
  t.Used.fill(0);
}

ZatsuOptionBlock ZatsuOptionOf(const ZatsuRouting& slab, const ZatsuRouting& wall) {
  ZatsuOptionBlock b;
  b.SlabPrefix1 = CutToBytes(slab.Prefix1, 2);
  b.SlabTarget1 = slab.Target1;
  b.SlabPrefix2 = CutToBytes(slab.Prefix2, 2);
  b.SlabTarget2 = slab.Target2;
  b.WallPrefix1 = CutToBytes(wall.Prefix1, 2);
  b.WallTarget1 = wall.Target1;
  b.WallPrefix2 = CutToBytes(wall.Prefix2, 2);
  b.WallTarget2 = wall.Target2;
  return b;
}

void RoutingOf(const ZatsuOptionBlock& b, ZatsuRouting& slab, ZatsuRouting& wall) {
  slab = {b.SlabPrefix1, b.SlabPrefix2, b.SlabTarget1, b.SlabTarget2};
  wall = {b.WallPrefix1, b.WallPrefix2, b.WallTarget1, b.WallTarget2};
}

std::vector<uint8_t> EncodeGasString(const GasLabelTable& t) {
  std::vector<uint8_t> out(kGasSlots * 11, 0);
  RecordWriter w(out);
  for (size_t s = 1; s <= kGasSlots; ++s) w.Str(11 * (s - 1), 10, t.Labels[s]);
  return out;
}

std::string PrintIniText(const CalcConditions& c, int32_t range) {
  const int32_t items[9] = {c.ShiyoDrive - 1,
                            c.PanelMinus - 1,
                            c.SuteconFormwork ? 0 : 1,
                            c.OpenInsideFormwork ? 0 : 1,
                            c.UpperFormwork ? 0 : 1,
                            c.KgOutput ? 0 : 1,
                            c.LossRateOn ? 1 : 0,
                            c.YoboriPattern - 1,
                            range - 1};
  std::string text;
  for (int32_t i : items) text += std::to_string(i) + "\r\n";
  return text;
}

namespace {

void WriteBytes(const fs::path& work, std::string_view name, std::span<const uint8_t> bytes) {
  auto old = FindNoCase(work, name);
  const fs::path file = work / PathOf(name);
  WriteFileAtomic(file, bytes);
  if (old && old->filename() != file.filename()) {
    std::error_code ec;
    DiskRemove(*old, ec);
  }
}

void WriteByteFile(const fs::path& work, std::string_view name, uint8_t b) {
  WriteBytes(work, name, std::span<const uint8_t>(&b, 1));
}

}  // namespace

namespace {

// The totals of the runs of a thread, kept from one run to the next: its
// 600,000 texts cost more to build afresh (some 20 MB made empty) than to
// sum. TotalCalcResults sets every text except the part-floor tables of
// floors above the run's floor count, so only those an earlier run of more
// floors filled are emptied again. A run started while the kept totals are
// in use (from the totals' own observer) builds totals of its own.
class KeptTotals {
 public:
  class Use {
   public:
    Use() : k_(Kept()), shared_(!k_.busy_) {
      if (shared_) k_.busy_ = true;
    }
    ~Use() {
      if (shared_) k_.busy_ = false;
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    // Totals to fill for a run of the given floor count.
    RunTotals* Totals(size_t floors) {
      if (!shared_) {
        // Default-initialised: every table is texts, each made empty by its
        // own constructor (value-initialising would first zero the 20 MB).
        own_.reset(new RunTotals);
        return own_.get();
      }
      if (!k_.totals_) k_.totals_.reset(new RunTotals);
      if (k_.filledFloors_ > floors) ClearPartFloors(*k_.totals_, floors + 1, k_.filledFloors_);
      k_.filledFloors_ = floors;
      return k_.totals_.get();
    }

   private:
    KeptTotals& k_;
    bool shared_;
    std::unique_ptr<RunTotals> own_;
  };

 private:
  static KeptTotals& Kept() {
    thread_local KeptTotals kept;
    return kept;
  }
  std::unique_ptr<RunTotals> totals_;
  size_t filledFloors_ = 0;  // part-floor tables filled up to this floor
  bool busy_ = false;
};

}  // namespace

void WriteEndOfRunFiles(CalcRun& run, const std::function<void(const RunTotals&)>& totalsReady) {
  const CalcConditions& c = run.W.Cond;
  TotalsInput in;
  in.WorkFolder = run.Work;
  in.FloorCount = run.W.FloorCount;
  in.KgOutput = c.KgOutput != 0;
  in.LossRateOn = c.LossRateOn != 0;
  in.UnitWeights = run.RangeData.RebarWeight;
  KeptTotals::Use use;
  RunTotals* const totals = use.Totals(static_cast<size_t>(std::clamp(in.FloorCount, 0, kTotalFloors)));
  LossRateArray rates{};
  TotalCalcResults(in, *totals, rates);
  // Everything is computed before the first file is written, so a failure
  // leaves the files of the last completed run.
  const std::vector<uint8_t> out4 = EncodeResultOut4(*totals);
  WriteBytes(run.Work, kResultOut4File, out4);
  WriteByteFile(run.Work, "IsGBSeperate.vrb", c.GirderSeparate ? 1 : 0);
  WriteByteFile(run.Work, "IsColumn1m.vrb", c.ColumnBarsUp1m ? 1 : 0);
  WriteByteFile(run.Work, "IsGJointSpecial.vrb", c.GirderJointSpecial ? 1 : 0);
  WriteBytes(run.Work, "GasString.vrb", EncodeGasString(run.W.GasLabels));
  std::vector<uint8_t> pattern;
  AppendI32(pattern, c.GasJointPattern);
  WriteBytes(run.Work, "GasJointPtn.vrb", pattern);
  WriteBytes(run.Work, kZatsuOptionFile, EncodeRecord(ZatsuOptionOf(c.SlabRouting, c.WallRouting)));
  const std::string ini = PrintIniText(c, run.W.CalcRange);
  WriteBytes(run.Work, "Print.ini",
             std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(ini.data()), ini.size()));
  if (totalsReady) totalsReady(*totals);
}

// --- the run ----------------------------------------------------------------------------

namespace {

// The progress window of a run, through the observer or UserIO.
class RunProgress {
 public:
  explicit RunProgress(const RunObserver& o) : o_(o) {}
  ~RunProgress() { Close(); }
  void Open() {
    if (open_) return;
    open_ = true;
    if (o_.OpenProgress) {
      o_.OpenProgress();
    } else {
      sink_ = UI().BeginProgress(false);
      if (sink_) sink_->SetLines(ProgressLines("計算中です"));
    }
  }
  void Close() {
    if (!open_) return;
    open_ = false;
    if (o_.CloseProgress) o_.CloseProgress();
    sink_.reset();
  }
  void ShowPart(const std::string& floorAndPart) {
    if (o_.ShowPartProgress) {
      o_.ShowPartProgress(floorAndPart);
    } else if (sink_) {
      sink_->SetLines({"", floorAndPart, "", "計 算 中 "});
    }
  }

 private:
  const RunObserver& o_;
  bool open_ = false;
  std::unique_ptr<ProgressSink> sink_;
};

// The message of an error that stopped the run; inside a pass it names the
// floor, the part and the member being calculated.
std::string StopMessage(const std::string& where, const std::exception& e) {
  std::string text;
  if (!where.empty()) text = where + " の計算中にエラーが発生しました。\r\r";
  return text + e.what() + "\r\r計算を中止しました。";
}

std::string PassPlace(const CalcWorkspace& w) {
  std::string s = w.FloorName() + " " + w.PartName(w.PartIndex);
  if (!w.Work.MemberName.empty()) s += " " + w.Work.MemberName;
  return s;
}

void ShowNotices(CalcWorkspace& w) {
  if (w.Notices.empty()) return;
  std::string text;
  for (const auto& n : w.Notices) text += (text.empty() ? "" : "\r\r") + n;
  ShowWarning(text);
  w.Notices.clear();
}

// The segment counts of every floor's girder runs, where the passes look
// them up.
void ShareGirderRuns(CalcRun& run) {
  for (int32_t f = 0; f <= kMaxFloorEntries && f <= kLstMaxFloorEntry; ++f)
    run.W.GirderRuns[static_cast<size_t>(f)] = run.Plans[static_cast<size_t>(f)].GirderRuns;
}

void RecordConditions(CalcRun& run) {
  const CalcConditions& c = run.W.Cond;
  CalcConditionBlock& b = run.Blocks.Condition;
  b.ShiyoDrive = c.ShiyoDrive;
  b.PanelMinus = c.PanelMinus;
  b.KgOutput = c.KgOutput;
  b.KisoConSeparate = c.KisoConSeparate;
  b.SuteconFormwork = c.SuteconFormwork;
  b.OpenInsideFormwork = c.OpenInsideFormwork;
  b.UpperFormwork = c.UpperFormwork;
  b.LossRateOn = c.LossRateOn;
  b.YoboriPattern = c.YoboriPattern;
  CalcCondition2Block& b2 = run.Blocks.Condition2;
  b2.OpenLackDeduct = c.OpenLackDeduct;
  b2.EarthMode = c.EarthMode;
  b2.StirrupJointDepth = c.StirrupJointDepth;
  run.Blocks.Yobori.YoboriFixed = c.YoboriFixed;
}

}  // namespace

RunOutcome RunCalculation(CalcRun& run, const RunRequest& req, const RunSettings& settings,
                          const PartCalculators& calculators, const RunObserver& observer) {
  // The run owns the work folder while it lasts: one listing of it serves
  // every lookup of a name there.
  const FolderListingScope listing(run.Work);
  CalcWorkspace& w = run.W;
  w.CalcAbort = false;
  w.Notices.clear();
  w.Range = &run.RangeData;
  RebuildGasLabels(w.GasLabels, run.RangeData);

  ZatsuRouting slab = settings.Cond.SlabRouting, wall = settings.Cond.WallRouting;
  for (std::string* p : {&slab.Prefix1, &slab.Prefix2, &wall.Prefix1, &wall.Prefix2}) *p = ZatsuPrefixOf(*p);
  for (const std::string& m : {CheckZatsuOptions(slab, wall), CheckSpanPanel(settings.SpanPanelOpen)})
    if (!m.empty()) {
      ShowMessage(m);
      return RunOutcome::Refused;
    }

  try {
    DataCheckResult check = CheckPlanAgainstLists(run, false);
    if (!check.Loaded) return RunOutcome::Failed;
    if (!check.NamesMatched &&
        UI().Ask(MsgKind::Warning, kNamesUnmatchedQuestion, Buttons::YesNo, Answer::Yes, true) == Answer::Yes)
      return RunOutcome::Refused;
  } catch (const std::exception& e) {
    ShowError(StopMessage("", e));
    return RunOutcome::Failed;
  }

  RunProgress progress(observer);
  progress.Open();
  std::string where;
  try {
    CalcConditions cond = settings.Cond;
    cond.SlabRouting = slab;
    cond.WallRouting = wall;
    SoundConditions(cond);
    w.Cond = cond;
    LoadSpecifications(w.Specs, w.Cond.ShiyoDrive == 2 ? run.Work : run.ProgramDir);
    if (!SpecSetsSound(w.Specs, w.FloorCount)) {
      progress.Close();
      ShowMessage(kSpecSetMessage);
      return RunOutcome::SpecSetFault;
    }
    if (!settings.StirrupJointText.empty()) {
      double depth = 0;
      if (!TryTextToReal(settings.StirrupJointText, depth)) {
        progress.Close();
        ShowError("梁スターラップの継手の梁成「" + settings.StirrupJointText +
                  "」は数値ではありません。\r\r計算を中止しました。");
        return RunOutcome::Failed;
      }
      w.Cond.StirrupJointDepth = static_cast<float>(depth);
    }
    RecordConditions(run);
    w.CalcRange = req.Range;
    w.PartIndex = req.Part;
    w.FloorIndex = req.Floor;

    // The data check has just loaded the member lists, plans, fittings and
    // extra data afresh; the run works on what it loaded.
    ShareGirderRuns(run);

    // The passes' files are written by a writer thread while the next pass
    // computes; a failed write stops the run as it would have at the write,
    // named by the pass that wrote it.
    bool inPass = false;
    std::optional<DeferredWriteScope> writes;
    writes.emplace([&] { return inPass ? PassPlace(w) : std::string(); });
    for (const PlannedPass& pass : PlanRun(req, w.FloorCount)) {
      w.FloorIndex = pass.Floor;
      w.PartIndex = pass.Part;
      if (pass.ProgressPart) progress.ShowPart(w.FloorName() + "   " + w.PartName(pass.ProgressPart));
      const PartCalculator& calc = calculators[static_cast<size_t>(pass.Part)];
      if (calc) {
        w.Work.MemberName.clear();
        where = "";
        inPass = true;
        try {
          calc(run);
        } catch (...) {
          where = PassPlace(w);
          throw;
        }
        inPass = false;
      }
      if (w.CalcAbort) {
        writes->Finish();
        progress.Close();
        ShowNotices(w);
        return RunOutcome::Aborted;
      }
    }

    progress.Close();
    // Whoever is told of the totals finds every file of the run written,
    // and writes and reads its own files on the spot.
    WriteEndOfRunFiles(run, [&](const RunTotals& totals) {
      writes->Finish();
      writes.reset();
      if (observer.TotalsReady) observer.TotalsReady(totals);
    });
    if (writes) writes->Finish();
  } catch (const std::exception& e) {
    if (const auto* d = dynamic_cast<const DeferredWriteError*>(&e)) where = d->Place();
    progress.Close();
    ShowNotices(w);
    ShowError(StopMessage(where, e));
    return RunOutcome::Failed;
  }
  ShowNotices(w);
  ShowMessage(kRunFinishedMessage);
  return RunOutcome::Completed;
}

}  // namespace vorb
