// The calculation run: the checks made before it, the loading of every
// input, the part passes floor by floor in their order, the abort rule,
// and the totals and flag files written when it completes.
//
// The run is a function over a CalcRun. The calculation menu reads its
// controls into a RunRequest and RunSettings, hands in the table of part
// calculators and an observer for the progress window, and installs its
// UserIO; every message and question of the run goes through UserIO, so
// this unit stays free of any window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/basis/CalcRun.h"
#include "calc/basis/RunTotals.h"
#include "common/Record.h"

namespace vorb {

// --- the request and the settings -------------------------------------------------

// What to calculate: the range (kRangeAll 全部, kRangeFloor 階別,
// kRangePart 部位別, kRangePlace 場所別), the part (1-11; any other value
// runs nothing) and the floor entry of 階別 and 場所別 (1 = foundation).
struct RunRequest {
  int32_t Range = kRangeAll;
  int32_t Part = 0;
  int32_t Floor = 1;
};

// The conditions as the form read them from its controls. Cond carries the
// condition radio groups, the misc routing (slab and wall prefixes with
// their targets), the loss rates and the current stirrup-joint depth.
struct RunSettings {
  CalcConditions Cond;
  // The text of the stirrup-joint box; empty keeps Cond.StirrupJointDepth.
  std::string StirrupJointText;
  // The span-mode panel of continuous girders is open.
  bool SpanPanelOpen = false;
};

// --- the checks the form makes too ---------------------------------------------------

inline constexpr const char* kZatsuTargetMissingMessage =
    "雑集計オプションの設定が正しくありません。\r\r集計場所を設定せずに、雑記号が入力されています。\r\r"
    "集計場所を設定するか、雑記号を消してください";
inline constexpr const char* kZatsuPrefixClashMessage =
    "雑集計オプションの設定が正しくありません。\r\r同じ雑記号が設定されているか、\r\r"
    "他の設定名称の先頭文字が設定されています。";
inline constexpr const char* kSpanPanelOpenMessage =
    "連続梁の鉄筋用スパンの表示を決定ボタンで閉じてから計算をかけてください。";
inline constexpr const char* kNamesUnmatchedQuestion =
    "伏図とリスト部で名称が照合できないものがあります。\r\nメインメニューに戻ってデータ照合を行う必要があります。\r\n"
    "このまま計算を続行した場合、正しい結果が得られない場合があります。\r\n\r\n計算を中止しますか。";
inline constexpr const char* kRunFinishedMessage = "計算が終了しました";

// A misc-routing prefix keeps its first 2 bytes (one double-byte character).
std::string ZatsuPrefixOf(const std::string& text);
// The message of the first misc-routing check that fails (a prefix without
// target, then two slab or two wall prefixes equal or one the head of the
// other, case-sensitive), or "" when the options are sound.
std::string CheckZatsuOptions(const ZatsuRouting& slab, const ZatsuRouting& wall);
// kSpanPanelOpenMessage while the span panel is open, else "".
std::string CheckSpanPanel(bool spanPanelOpen);

// Puts every choice that is no item of its radio group to the group's
// default: specification 1 (shared), connection deduction 2 (above 1 m2),
// extra-excavation pattern 3, earthwork 0 (all), weld pattern 0.
void SoundConditions(CalcConditions& c);

// --- the plan of a run ------------------------------------------------------------

// Passes of a full floor: wall, pressure slab, slab, girder, footing, base
// column, column, stair, misc 1-3.
inline constexpr std::array<int32_t, 11> kFullFloorOrder{7, 5, 6, 4, 1, 2, 3, 8, 9, 10, 11};
// The passes a single part needs on its floor, the part itself last
// (footing: wall, girder, footing …); empty for a part outside 1-11.
std::vector<int32_t> PrerequisiteChain(int32_t part);

struct PlannedPass {
  int32_t Floor = 0;
  int32_t Part = 0;
  // The part shown in the progress window before this pass, 0 for none.
  int32_t ProgressPart = 0;
};
// Every pass of the request in run order, for floor entries 1..floorCount.
std::vector<PlannedPass> PlanRun(const RunRequest& req, int32_t floorCount);

// --- the run ----------------------------------------------------------------------

// The calculator of parts 1-11 (index 0 unused); an empty entry runs nothing.
using PartCalculators = std::array<PartCalculator, kPartCount + 1>;
// The calculator of every part that is built; a part without one runs
// nothing.
PartCalculators BuiltPartCalculators();

// The progress window. Empty callbacks use UI().BeginProgress with the
// lines of the original ("計 算 中 で す" …).
struct RunObserver {
  std::function<void()> OpenProgress;
  std::function<void()> CloseProgress;
  // The floor name, three blanks and the part name, before a part's pass.
  std::function<void(const std::string& floorAndPart)> ShowPartProgress;
  // A completed run's totals, once its end-of-run files are written and
  // before its closing message (the print tables are built from them).
  std::function<void(const RunTotals& totals)> TotalsReady;
};

enum class RunOutcome {
  Completed,     // totals and end-of-run files written, "計算が終了しました" shown
  Refused,       // an option, span-panel or data-check stop before anything was written
  SpecSetFault,  // a specification-set number outside 0-4
  Aborted,       // a pass set CalcAbort; files of earlier passes stay
  Failed,        // an error stopped the run; its message named the file or floor/part/member
};

// The run. run.Work, run.ProgramDir, run.Header, run.RangeData,
// run.W.FloorCount, run.W.FloorNames and run.W.ZatsuPartNames are set by
// the caller; the run sets
// everything else, loads its inputs afresh and writes its files into
// run.Work.
RunOutcome RunCalculation(CalcRun& run, const RunRequest& req, const RunSettings& settings,
                          const PartCalculators& calculators, const RunObserver& observer = {});

// --- pieces of the run, for the form and the tests ---------------------------------

// The 57 pressure-weld labels from the rebar kind names 1-20: the names,
// then name(i)/name(i+1) and name(i)/name(i+2), each cut to 9 bytes; the
// used marks zeroed.
void RebuildGasLabels(GasLabelTable& t, const RangeMaxRec& range);

// "ZatsuOption.vrb": the misc-routing options, packed without padding.
struct ZatsuOptionBlock {
  static constexpr size_t kSize = 28;
  std::array<uint8_t, kSize> Raw{};
  std::string SlabPrefix1, WallPrefix1, SlabPrefix2, WallPrefix2;  // string[2]
  int32_t SlabTarget1 = 0, WallTarget1 = 0, SlabTarget2 = 0, WallTarget2 = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 2, r.SlabPrefix1);
    v.Str(3, 2, r.WallPrefix1);
    v.I32(6, r.SlabTarget1);
    v.I32(10, r.WallTarget1);
    v.Str(14, 2, r.SlabPrefix2);
    v.Str(17, 2, r.WallPrefix2);
    v.I32(20, r.SlabTarget2);
    v.I32(24, r.WallTarget2);
  }
};
VORB_CHECK_RECORD(ZatsuOptionBlock);
inline constexpr const char* kZatsuOptionFile = "ZatsuOption.vrb";
ZatsuOptionBlock ZatsuOptionOf(const ZatsuRouting& slab, const ZatsuRouting& wall);
void RoutingOf(const ZatsuOptionBlock& b, ZatsuRouting& slab, ZatsuRouting& wall);

// "GasString.vrb": weld-label slots 1-57, 11 bytes each.
std::vector<uint8_t> EncodeGasString(const GasLabelTable& t);

// "Print.ini": the nine item indexes of the condition radio groups and the
// range, one a line, CR LF.
std::string PrintIniText(const CalcConditions& c, int32_t range);

// Writes "ResultOut4.vrb" from the totals of the run's level-2 files and the
// flag files "IsGBSeperate.vrb", "IsColumn1m.vrb", "IsGJointSpecial.vrb",
// "GasString.vrb", "GasJointPtn.vrb" and "ZatsuOption.vrb".
// totalsReady, when given, receives the totals after the files are written.
void WriteEndOfRunFiles(CalcRun& run, const std::function<void(const RunTotals&)>& totalsReady = {});

}  // namespace vorb
