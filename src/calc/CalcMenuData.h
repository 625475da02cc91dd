// The calculation menu (積算基準メニュー) without its widgets: the data
// the window owns, its opening, the condition snapshot and its comparison
// with the last run, the print-settings file, the stirrup-joint depth and
// the span mode of continuous girders and the help texts.
//
// The window keeps the state of its condition controls in
// TCalcMenuData::C (radio items, edit texts, combo items and choices); the
// routines here read and set that state, and the window shows it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/basis/CalcKit.h"
#include "calc/basis/CalcRecords.h"
#include "calc/CalcRunDriver.h"
#include "calc/basis/CalcWorkspace.h"
#include "calc/basis/LossRates.h"
#include "common/Files.h"
#include "common/Record.h"
#include "shell/RangeMax.h"

namespace vorb {

inline constexpr const char* kGasStringFile = "GasString.vrb";
inline constexpr const char* kGasJointPtnFile = "GasJointPtn.vrb";
inline constexpr const char* kIsGBSeperateFile = "IsGBSeperate.vrb";
inline constexpr const char* kIsColumn1mFile = "IsColumn1m.vrb";
inline constexpr const char* kIsGJointSpecialFile = "IsGJointSpecial.vrb";
inline constexpr const char* kStrJointFile = "StrJoint.vrb";
inline constexpr const char* kCalcCustomizeFile = "CalcCustomize.vrb";
inline constexpr const char* kPrintIniFile = "Print.ini";

inline constexpr const char* kNoTargetItem = "設定なし";
inline constexpr const char* kNoSpecDataMessage = "物件データディスクに仕様データが入っていません！";
inline constexpr const char* kGJointExplanation =
    "「積算基準通り」にチェックした場合\r\r連続する梁のスパンが５ｍ未満の時、0.5ヶ所\r\r"
    "５ｍ以上１０ｍ未満は1ヶ所\r\r１０ｍ以上で2ヶ所の継ぎ手が計上されますが、\r\r"
    "「特殊」にチェックした場合、\r\rスパン５ｍ未満の時、0.5ヶ所ではなく1ヶ所となります。\r\r"
    "５ｍ以上の場合は積算基準通りです。\r\r";
inline constexpr const char* kHelpClosingLine =
    "＊＊＊この説明欄は上の境界線をドラッグすることにより広げたり、狭めたりすることができます。＊＊＊";

// "GasString.vrb" (627 bytes): pressure-weld labels of slots 1-57, each a
// string[10].
struct GasStringBlock {
  static constexpr size_t kSize = 11 * kGasSlots;
  std::array<uint8_t, kSize> Raw{};
  std::array<std::string, kGasSlots + 1> Labels;  // [1..57]
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    for (size_t s = 1; s <= kGasSlots; ++s) v.Str(11 * (s - 1), 10, r.Labels[s]);
  }
};
VORB_CHECK_RECORD(GasStringBlock);

// Modes the calculation memo opens in: 計算結果, 結果印刷パタン２(A4横置き),
// 結果印刷パタン１.
enum MemoMode : int32_t { kMemoDisplay = 1, kMemoPattern2 = 2, kMemoPattern1 = 100 };

// The condition controls as the window shows them. Radio groups hold the
// selected item (−1 none); the misc-routing edits and combo boxes are in
// the order slab 1, wall 1, slab 2, wall 2.
struct CalcMenuControls {
  int rgShiyoDrive = 0, rgPanelMinus = 1, rgKgOrM = 0, rgKisoCon = 1, rgSuteconPanel = 1,
      rgOpenInside = 1, rgUpKata = 1, rgYobori = 2, rgLossRate = -1, rgOpenLack = 0, rgEarth = 0;
  int rgGirderShukei = 0, rgColumn1m = 0, rgGJointSpecial = 0, rgGasJointPtn = 0;
  int rgCalcType = 0, cbSection = 0, cbCalcFl = 0;
  std::string edSTRJoint = "1.5";
  std::array<std::string, 4> RoutingPrefix;  // edSlabName1, edWallName1, edSlabName2, edWallName2
  std::array<int, 4> RoutingTarget{};        // cbSlabName1, cbWallName1, cbSlabName2, cbWallName2
  std::vector<std::string> TargetItems{kNoTargetItem};   // the four combo boxes' items
  std::vector<std::string> SectionItems;                 // cbSection
  std::vector<std::string> FloorItems;                   // cbCalcFl, top floor first
  std::string YoboriFixedItem = "ﾊﾟﾀﾝ4（固定）";        // item 3 of rgYobori
  int CustomizeWidth = 0;                                // pnCustomize, 0 hidden
  std::string CustomizeCaption;

  CalcMenuControls();
};

struct TCalcMenuData {
  fs::path WorkFolder, ShareFolder;
  std::string ProjectName;
  bool DataCheckMode = false;
  int32_t FloorCount = 0;
  std::vector<std::string> FloorNames;  // floor entries 1..FloorCount at [1..]
  std::array<std::string, 4> ZatsuPartNames;
  std::array<std::string, 101> RebarNames;  // kinds 1-100
  RangeMaxRec Range;

  // The workspace values the conditions give a run.
  CalcConditions Cond;
  int32_t CalcRange = kRangeAll, PartIndex = 1, FloorIndex = 1;
  GasLabelTable GasLabels;
  bool ShiyoDataFlag = false;
  // The conditions the last run recorded (its two condition files).
  CalcConditionBlock CondCopy;
  CalcCondition2Block CondCopy2;
  // What the loss-rate dialog opens as (0 table, 1 patterns, 2 junction).
  int32_t LossRateFormMode = 0;
  // Set by the result display when a part and floor it was asked for hold
  // no data: the menu closes as soon as the display is closed.
  bool CloseAsked = false;

  CalcMenuControls C;

  // The window's caption in either mode.
  std::string Caption() const;
  // The misc-routing options as the controls hold them: prefixes cut to
  // 2 bytes, targets the combo boxes' items.
  void RoutingFromControls(ZatsuRouting& slab, ZatsuRouting& wall) const;
};

// Opening in calculation mode: the specification preparation, defaults,
// loss rates, weld labels, floor and part choices, misc routing, the
// print settings, the pattern-4 width, the last run's conditions, the
// stirrup-joint depth, the span mode and the run flags, each from its
// file when present. A value outside its control's items leaves that
// control on its default; a damaged file is reported by name and leaves
// the defaults.
void OpenCalcMenu(TCalcMenuData& d);

// "Print.ini" of the work folder (written by a completed run,
// PrintIniText) into the first eight radio groups; a line
// that is no item of its group leaves the group on its default (the
// loss-rate choice, which has none, as it stands).
void ReadPrintIni(TCalcMenuData& d);

// The snapshot of the condition controls into the workspace values. An
// empty stirrup-joint edit first gets the present depth; a text that is
// not a number shows the number message, keeps the depth and gives false.
bool TakeConditionSnapshot(TCalcMenuData& d);
// What a run takes from the controls: the snapshot without the reading of
// the stirrup-joint edit (the run reads its text), the run's further
// options (girder separation, column bars, girder joints, weld pattern,
// misc routing), and the range, part and floor.
RunSettings RunSettingsFromControls(TCalcMenuData& d);
RunRequest RunRequestFromControls(TCalcMenuData& d);
// The snapshot compared with the last run's conditions: every difference
// named in one warning with Yes and No. True when nothing differs or the
// answer is Yes.
bool CheckConditions(TCalcMenuData& d);
// The print menu asked for before a run has built its tables.
inline constexpr const char* kNoPrintTablesMessage = "積算基準結果が存在しません。\r\r積算基準・計算処理を実行して下さい。";
// The differences alone, as the warning lists them (empty when none).
std::string ConditionDifferences(const TCalcMenuData& d);

// After a run that calculated: the conditions it ran with become the last
// run's conditions.
void RecordRunConditions(TCalcMenuData& d, const CalcConditions& ran);

// Closing the window: the stirrup-joint depth from its edit (a text that
// is not a number keeps the present depth) written to the program folder.
void CloseCalcMenu(TCalcMenuData& d);

// The span mode: Shift+F6 shows its panel, 切替 changes the mode, 決定
// hides the panel and writes the mode to the program folder.
std::string CustomizeCaptionOf(int32_t mode);
void ShowCustomizePanel(TCalcMenuData& d);
void ToggleCustomizeMode(TCalcMenuData& d);
void EndCustomize(TCalcMenuData& d);

// A click on the specification choice; the item the group ends on.
int ShiyoDriveClicked(TCalcMenuData& d, int item);
// A click on the loss-rate choice.
void LossRateClicked(TCalcMenuData& d, int item);
// 雑部集計オプションの設定をクリアにする.
void ClearRouting(TCalcMenuData& d);

// The help texts of the three explanation buttons (0 conditions, 1
// ranges, 2 print patterns) and the captions of their buttons.
const std::vector<std::string>& HelpText(int which);
const char* HelpOpenCaption(int which);
const char* HelpCloseCaption(int which);

// The top-bar range table of the main-bar grid (group 梁主筋トップ筋の範囲):
// rows 0-4, columns 0-4.
std::array<std::array<std::string, 5>, 5> TopBarRangeCells();

}  // namespace vorb
