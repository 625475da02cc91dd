/*
 * Moves the calculation menu's settings between the project's files and TCalcMenuData. Cond holds
 * the conditions as values, C holds what the radio groups, combo boxes and edits show, and
 * CondCopy and CondCopy2 hold the conditions recorded for the last calculation. OpenCalcMenu sets
 * defaults, then lets each file found override them, so a missing or damaged file leaves its
 * defaults. Before a run the controls are taken back into Cond and compared with the copies.
 * RecordRunConditions updates the copies afterwards.
 */
#include "calc/CalcMenuData.h"

#include <cmath>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcSpecs.h"
#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"
#include "shell/TextUtils.h"

namespace vorb {

namespace {

// One Int32, one Single or one byte: the small flag and value files.
struct I32Block {
  // kSize is the file's byte count; Fields reads the value at offset 0.
  static constexpr size_t kSize = 4;
  std::array<uint8_t, kSize> Raw{};
  int32_t Value = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) { v.I32(0, r.Value); }
};
VORB_CHECK_RECORD(I32Block);

struct F32Block {
  static constexpr size_t kSize = 4;
  std::array<uint8_t, kSize> Raw{};
  float Value = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) { v.F32(0, r.Value); }
};
VORB_CHECK_RECORD(F32Block);

struct U8Block {
  static constexpr size_t kSize = 1;
  std::array<uint8_t, kSize> Raw{};
  uint8_t Value = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) { v.U8(0, r.Value); }
};
VORB_CHECK_RECORD(U8Block);

// A block file of the folder, found without case. A damaged one is
// reported by name and read as missing, so its value keeps its default.
template <class R>
std::optional<R> ReadOptional(const fs::path& folder, std::string_view name) {
  try {
    return ReadBlockFileNoCase<R>(folder, name);
  } catch (const FileError& e) {
    ShowError(e.what());
    return std::nullopt;
  }
}

// The item a radio group shows for value, or its default when the value
// is none of its items.
int ItemOr(int value, int items, int def) { return value >= 0 && value < items ? value : def; }

// Entries 8 to 10 are replaced by the project's zatsu part names when the menu opens.
const std::array<const char*, 11> kSectionItems = {"基礎",   "基礎柱", "柱",     "梁",     "耐圧版", "スラブ",
                                                    "壁",     "階段",   "雑部１", "雑部２", "雑部３"};

// The radio groups whose item indexes the first eight lines of "Print.ini"
// hold, with their item counts and default items (−1: none); the ninth
// line, the range, is not read back.
struct PrintLine {
  // The CalcMenuControls member that the line sets.
  int CalcMenuControls::*Control;
  int Items;
  int Default;
};
// Entry i takes line i of the file, so the order here is the file's line order.
const std::array<PrintLine, 8> kPrintLines = {{
    {&CalcMenuControls::rgShiyoDrive, 2, 0},
    {&CalcMenuControls::rgPanelMinus, 2, 1},
    {&CalcMenuControls::rgSuteconPanel, 2, 1},
    {&CalcMenuControls::rgOpenInside, 2, 1},
    {&CalcMenuControls::rgUpKata, 2, 1},
    {&CalcMenuControls::rgKgOrM, 2, 0},
    {&CalcMenuControls::rgLossRate, 2, -1},
    {&CalcMenuControls::rgYobori, 6, 2},
}};

}  // namespace

CalcMenuControls::CalcMenuControls() {
  SectionItems.assign(kSectionItems.begin(), kSectionItems.end());
}

std::string TCalcMenuData::Caption() const {
  return (DataCheckMode ? "データ照合  (" : "積算基準メニュー  (") + ProjectName + ")";
}

void TCalcMenuData::RoutingFromControls(ZatsuRouting& slab, ZatsuRouting& wall) const {
  // The control arrays are ordered slab 1, wall 1, slab 2, wall 2: even indexes feed the slab
  // routing and odd ones the wall routing.
  auto prefix = [this](int i) { return ZatsuPrefixOf(C.RoutingPrefix[static_cast<size_t>(i)]); };
  auto target = [this](int i) { return C.RoutingTarget[static_cast<size_t>(i)]; };
  slab = {prefix(0), prefix(2), target(0), target(2)};
  wall = {prefix(1), prefix(3), target(1), target(3)};
}

void OpenCalcMenu(TCalcMenuData& d) {
  CalcMenuControls& c = d.C;
  const fs::path& work = d.WorkFolder;
  const fs::path& share = d.ShareFolder;

  try {
    // A failing preparation is reported, and the menu still opens with the default values.
    SpecPreparation prep = PrepareSpecifications(work, share);
    d.Cond.ShiyoDrive = prep.ShiyoDrive;
    d.ShiyoDataFlag = prep.ShiyoDataFlag;
  } catch (const FileError& e) {
    ShowError(e.what());
  }

  // Defaults, overridden below by the condition file when it is present.
  d.Cond.PanelMinus = 2;
  d.Cond.KgOutput = 1;
  d.Cond.KisoConSeparate = 0;
  d.CalcRange = kRangeAll;
  d.PartIndex = 1;
  d.FloorIndex = 1;

  try {
    // LossRateOn follows whether PrepareLossRates found rates; a file error leaves it as it was.
    d.Cond.LossRateOn = PrepareLossRates(work, d.Cond.LossRates) ? 1 : 0;
  } catch (const FileError& e) {
    ShowError(e.what());
  }

  RebuildGasLabels(d.GasLabels, d.Range);
  if (auto gas = ReadOptional<GasStringBlock>(work, kGasStringFile))
    for (size_t s = 1; s <= kGasSlots; ++s) d.GasLabels.Labels[s] = gas->Labels[s];

  c.FloorItems.clear();
  // Floors are listed top down. Item 0 is floor FloorCount and the last item is floor 1; a floor
  // without a name shows an empty item.
  for (int32_t f = d.FloorCount; f >= 1; --f)
    c.FloorItems.push_back(static_cast<size_t>(f) < d.FloorNames.size() ? d.FloorNames[static_cast<size_t>(f)]
                                                                       : std::string());

  ZatsuRouting slab, wall;
  if (auto file = ReadOptional<ZatsuOptionBlock>(work, kZatsuOptionFile)) RoutingOf(*file, slab, wall);
  // A target that is none of the four items means no target.
  for (int32_t* t : {&slab.Target1, &wall.Target1, &slab.Target2, &wall.Target2}) *t = ItemOr(*t, 4, 0);
  d.Cond.SlabRouting = slab;
  d.Cond.WallRouting = wall;
  // Item 0 means no target and items 1 to 3 are the zatsu parts, which matches the 0..3 range kept
  // above.
  c.TargetItems = {kNoTargetItem, d.ZatsuPartNames[1], d.ZatsuPartNames[2], d.ZatsuPartNames[3]};
  c.RoutingTarget = {slab.Target1, wall.Target1, slab.Target2, wall.Target2};
  c.RoutingPrefix = {slab.Prefix1, wall.Prefix1, slab.Prefix2, wall.Prefix2};
  for (size_t k = 1; k <= 3; ++k) c.SectionItems[7 + k] = d.ZatsuPartNames[k];

  // Item = value − 1. For example, ShiyoDrive 2 shows item 1, while 0 or 3 falls back to item 0.
  c.rgShiyoDrive = ItemOr(d.Cond.ShiyoDrive - 1, 2, 0);
  c.rgPanelMinus = ItemOr(d.Cond.PanelMinus - 1, 2, 1);
  c.rgLossRate = d.Cond.LossRateOn ? 1 : 0;

  // Print.ini is read after these values, so its lines win over them, and before the condition
  // file, whose values win over it.
  ReadPrintIni(d);

  d.Cond.YoboriFixed = "0.5";
  if (auto y = ReadOptional<YoboriDataBlock>(work, kYoboriDataFile)) d.Cond.YoboriFixed = y->YoboriFixed;
  c.YoboriFixedItem = YoboriFixedItemText(d.Cond.YoboriFixed);

  if (auto b = ReadOptional<CalcConditionBlock>(work, kCalcConditionFile)) {
    // Kept whole as the record of the last calculation, which ConditionDifferences compares
    // against.
    d.CondCopy = *b;
    c.rgShiyoDrive = ItemOr(b->ShiyoDrive - 1, 2, 0);
    c.rgPanelMinus = ItemOr(b->PanelMinus - 1, 2, 1);
    // The values are rebuilt from the clamped items, so an out-of-range file value becomes the
    // default.
    d.Cond.ShiyoDrive = c.rgShiyoDrive + 1;
    d.Cond.PanelMinus = c.rgPanelMinus + 1;
    d.Cond.KgOutput = b->KgOutput;
    d.Cond.KisoConSeparate = b->KisoConSeparate;
    d.Cond.SuteconFormwork = b->SuteconFormwork;
    d.Cond.OpenInsideFormwork = b->OpenInsideFormwork;
    d.Cond.UpperFormwork = b->UpperFormwork;
    d.Cond.LossRateOn = b->LossRateOn;
    // These groups show item 0 for a set flag: SuteconFormwork 1 shows item 0 and 0 shows item 1.
    // The loss-rate group works the other way round.
    c.rgSuteconPanel = b->SuteconFormwork ? 0 : 1;
    c.rgOpenInside = b->OpenInsideFormwork ? 0 : 1;
    c.rgUpKata = b->UpperFormwork ? 0 : 1;
    c.rgKgOrM = b->KgOutput ? 0 : 1;
    c.rgKisoCon = b->KisoConSeparate ? 0 : 1;
    c.rgLossRate = b->LossRateOn ? 1 : 0;
    c.rgYobori = ItemOr(b->YoboriPattern - 1, 6, 2);
    d.Cond.YoboriPattern = c.rgYobori + 1;
  }

  // The depth defaults to 1.5 in both the workspace and the recorded copy, so without files they
  // match.
  d.Cond.StirrupJointDepth = 1.5f;
  d.Cond.OpenLackDeduct = 0;
  d.Cond.EarthMode = 0;
  d.CondCopy2.StirrupJointDepth = 1.5f;
  // The project's own file wins; a depth in it that is not finite is ignored.
  if (auto b = ReadOptional<CalcCondition2Block>(work, kCalcCondition2File)) {
    d.CondCopy2 = *b;
    d.Cond.OpenLackDeduct = b->OpenLackDeduct;
    c.rgOpenLack = b->OpenLackDeduct ? 1 : 0;
    c.rgEarth = ItemOr(b->EarthMode, 3, 0);
    d.Cond.EarthMode = c.rgEarth;
    if (std::isfinite(b->StirrupJointDepth)) d.Cond.StirrupJointDepth = b->StirrupJointDepth;
  } else if (auto s = ReadOptional<F32Block>(share, kStrJointFile)) {
    if (std::isfinite(s->Value)) d.Cond.StirrupJointDepth = s->Value;
    // The recorded copy takes the shared depth too, so no depth difference is reported.
    d.CondCopy2.StirrupJointDepth = d.Cond.StirrupJointDepth;
  }
  c.edSTRJoint = FormatUp2(d.Cond.StirrupJointDepth);

  c.rgCalcType = d.CalcRange - 1;
  c.cbSection = d.PartIndex - 1;
  // The inverse of the top-down list: FloorCount 5 and FloorIndex 1 select item 4.
  c.cbCalcFl = d.FloorCount - d.FloorIndex;

  d.Cond.CustomizeMode = 0;
  // The span mode is shared through the share folder; a value other than 0 or 1 reads as 0.
  if (auto m = ReadOptional<I32Block>(share, kCalcCustomizeFile)) d.Cond.CustomizeMode = ItemOr(m->Value, 2, 0);

  // Each flag file is one byte, where nonzero means set. Girder separation defaults on; the column
  // and joint flags default off.
  d.Cond.GirderSeparate = true;
  if (auto f = ReadOptional<U8Block>(work, kIsGBSeperateFile)) d.Cond.GirderSeparate = f->Value != 0;
  c.rgGirderShukei = d.Cond.GirderSeparate ? 0 : 1;
  d.Cond.ColumnBarsUp1m = false;
  if (auto f = ReadOptional<U8Block>(work, kIsColumn1mFile)) d.Cond.ColumnBarsUp1m = f->Value != 0;
  c.rgColumn1m = d.Cond.ColumnBarsUp1m ? 1 : 0;
  d.Cond.GirderJointSpecial = false;
  if (auto f = ReadOptional<U8Block>(work, kIsGJointSpecialFile)) d.Cond.GirderJointSpecial = f->Value != 0;
  c.rgGJointSpecial = d.Cond.GirderJointSpecial ? 1 : 0;
  d.Cond.GasJointPattern = 0;
  // The gas joint pattern is kept to 0..3, and anything else reads as 0.
  if (auto f = ReadOptional<I32Block>(work, kGasJointPtnFile)) d.Cond.GasJointPattern = ItemOr(f->Value, 4, 0);
  c.rgGasJointPtn = d.Cond.GasJointPattern;
}

void ReadPrintIni(TCalcMenuData& d) {
  // Without a Print.ini every group keeps its current item.
  auto file = FindNoCase(d.WorkFolder, kPrintIniFile);
  if (!file) return;
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = ReadFileBytes(*file);
  } catch (const FileError& e) {
    ShowError(e.what());
    return;
  }
  if (!bytes) return;
  std::vector<std::string> lines;
  std::string line;
  // Lines end at LF and CR bytes are dropped; a last line with no LF is still kept.
  for (uint8_t b : *bytes) {
    if (b == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (b != '\r') {
      line.push_back(static_cast<char>(b));
    }
  }
  if (!line.empty()) lines.push_back(line);
  for (size_t i = 0; i < kPrintLines.size(); ++i) {
    const PrintLine& p = kPrintLines[i];
    // A missing line reads as empty.
    std::string text = NumCharsOnly(i < lines.size() ? lines[i] : std::string());
    int32_t item = -1;
    // A line that does not parse counts as −1, and ItemOr turns that into the default. An
    // out-of-range number works the same way: 7 on the yobori line, which has 6 items, gives item
    // 2.
    if (!TryTextToInt(text, item)) item = -1;
    // The loss-rate choice has no default item: it keeps what it shows.
    d.C.*p.Control = ItemOr(item, p.Items, p.Default < 0 ? d.C.*p.Control : p.Default);
  }
}

namespace {

// The number of the stirrup-joint edit (an empty edit takes the present
// depth first); false when it is not a number.
bool DepthFromEdit(TCalcMenuData& d, bool tell, float& depth) {
  if (d.C.edSTRJoint.empty()) d.C.edSTRJoint = FormatUp2(d.Cond.StirrupJointDepth);
  double v = 0;
  // With tell false a bad edit fails silently, as on closing.
  if (!TryTextToReal(d.C.edSTRJoint, v) || !std::isfinite(v)) {
    if (tell) ShowError(kReenterValueMessage);
    return false;
  }
  depth = static_cast<float>(v);
  return true;
}

// The condition radio groups into the workspace values (the stirrup-joint
// depth apart).
void TakeConditionItems(TCalcMenuData& d) {
  const CalcMenuControls& c = d.C;
  CalcConditions& k = d.Cond;
  // The first two groups and yobori add one to the item. The flag groups set 1 for item 0, except
  // loss rate and open-lack deduction, where any nonzero item sets 1.
  k.ShiyoDrive = c.rgShiyoDrive + 1;
  k.PanelMinus = c.rgPanelMinus + 1;
  k.KgOutput = c.rgKgOrM == 0 ? 1 : 0;
  k.KisoConSeparate = c.rgKisoCon == 0 ? 1 : 0;
  k.SuteconFormwork = c.rgSuteconPanel == 0 ? 1 : 0;
  k.OpenInsideFormwork = c.rgOpenInside == 0 ? 1 : 0;
  k.UpperFormwork = c.rgUpKata == 0 ? 1 : 0;
  k.YoboriPattern = c.rgYobori + 1;
  k.LossRateOn = c.rgLossRate != 0 ? 1 : 0;
  k.OpenLackDeduct = c.rgOpenLack != 0 ? 1 : 0;
  k.EarthMode = c.rgEarth;
}

}  // namespace

// On false, Cond already holds the radio items but keeps its old depth.
bool TakeConditionSnapshot(TCalcMenuData& d) {
  TakeConditionItems(d);
  float depth = 0;
  if (!DepthFromEdit(d, true, depth)) return false;
  d.Cond.StirrupJointDepth = depth;
  return true;
}

// Also takes the girder, column, joint and routing groups. The depth is whatever Cond holds
// already; the edit's text goes along as StirrupJointText.
RunSettings RunSettingsFromControls(TCalcMenuData& d) {
  TakeConditionItems(d);
  const CalcMenuControls& c = d.C;
  d.Cond.GirderSeparate = c.rgGirderShukei == 0;
  d.Cond.ColumnBarsUp1m = c.rgColumn1m != 0;
  d.Cond.GirderJointSpecial = c.rgGJointSpecial != 0;
  d.Cond.GasJointPattern = c.rgGasJointPtn;
  d.RoutingFromControls(d.Cond.SlabRouting, d.Cond.WallRouting);
  RunSettings s;
  s.Cond = d.Cond;
  s.StirrupJointText = c.edSTRJoint;
  // The span option counts as open while the customize panel has a width, which ShowCustomizePanel
  // sets and EndCustomize clears.
  s.SpanPanelOpen = c.CustomizeWidth > 0;
  return s;
}

RunRequest RunRequestFromControls(TCalcMenuData& d) {
  // Turns the controls back into 1-based values. The floor index inverts the top-down list:
  // FloorCount 5 with item 0 gives floor 5.
  d.CalcRange = d.C.rgCalcType + 1;
  d.PartIndex = d.C.cbSection + 1;
  d.FloorIndex = d.FloorCount - d.C.cbCalcFl;
  return RunRequest{d.CalcRange, d.PartIndex, d.FloorIndex};
}

std::string ConditionDifferences(const TCalcMenuData& d) {
  const CalcConditions& k = d.Cond;
  const CalcConditionBlock& b = d.CondCopy;
  const CalcCondition2Block& b2 = d.CondCopy2;
  // Each condition is compared with the last calculation's copy; the depth uses an exact float
  // comparison.
  const std::pair<bool, const char*> checks[] = {
      {k.ShiyoDrive != b.ShiyoDrive, "仕様の選択が計算時と異なっています"},
      {k.PanelMinus != b.PanelMinus, "接続部型枠控除が計算時と異なっています"},
      {k.KgOutput != b.KgOutput, "鉄筋出力単位が計算時と異なっています"},
      {k.KisoConSeparate != b.KisoConSeparate, "1階壁の選択が計算時と異なっています"},
      {k.SuteconFormwork != b.SuteconFormwork, "捨てコンの型枠が計算時と異なっています"},
      {k.OpenInsideFormwork != b.OpenInsideFormwork, "壁開口抱き部型枠が計算時と異なっています"},
      {k.UpperFormwork != b.UpperFormwork, "スラブ..梁 上面型枠が計算時と異なっています"},
      {k.LossRateOn != b.LossRateOn, "ロス率が計算時と異なっています"},
      {k.YoboriPattern != b.YoboriPattern, "余掘が計算時と異なっています"},
      {k.OpenLackDeduct != b2.OpenLackDeduct, "0.5㎡以下の壁の開口控除の設定が計算時と異なっています"},
      {k.EarthMode != b2.EarthMode, "土工事の選択が計算時と異なっています"},
      {k.StirrupJointDepth != b2.StirrupJointDepth, "スターラップ継ぎ手の条件が計算時と異なっています"},
  };
  std::string text;
  for (const auto& [differs, message] : checks)
    if (differs) text += std::string(message) + "\r\r";
  return text;
}

bool CheckConditions(TCalcMenuData& d) {
  // A depth edit that is not a number stops the check with an error before any comparison.
  if (!TakeConditionSnapshot(d)) return false;
  std::string text = ConditionDifferences(d);
  if (text.empty()) return true;
  text += "計算時の指定が有効になります。\r\rこのまま、処理を実行しますか。\r\r";
  // Yes is the default button, and only a Yes answer lets the run go on.
  return UI().Ask(MsgKind::Warning, text, Buttons::YesNo, Answer::Yes, false) == Answer::Yes;
}

// The conditions a run used become the recorded copy for the next check, and the edit is
// reformatted to the depth used.
void RecordRunConditions(TCalcMenuData& d, const CalcConditions& ran) {
  d.Cond.StirrupJointDepth = ran.StirrupJointDepth;
  d.C.edSTRJoint = FormatUp2(ran.StirrupJointDepth);
  const CalcConditions& k = ran;
  CalcConditionBlock& b = d.CondCopy;
  b.ShiyoDrive = k.ShiyoDrive;
  b.PanelMinus = k.PanelMinus;
  b.KgOutput = k.KgOutput;
  b.KisoConSeparate = k.KisoConSeparate;
  b.SuteconFormwork = k.SuteconFormwork;
  b.OpenInsideFormwork = k.OpenInsideFormwork;
  b.UpperFormwork = k.UpperFormwork;
  b.LossRateOn = k.LossRateOn;
  b.YoboriPattern = k.YoboriPattern;
  d.CondCopy2.OpenLackDeduct = k.OpenLackDeduct;
  d.CondCopy2.EarthMode = k.EarthMode;
  d.CondCopy2.StirrupJointDepth = k.StirrupJointDepth;
}

void CloseCalcMenu(TCalcMenuData& d) {
  // The data check shows no depth box and loads no settings: its close
  // must not replace the depth an earlier calculation left.
  if (d.DataCheckMode) return;
  float depth = d.Cond.StirrupJointDepth;
  // An edit that does not parse is dropped silently, and the present depth is saved instead.
  if (DepthFromEdit(d, false, depth)) d.Cond.StirrupJointDepth = depth;
  F32Block b;
  b.Value = d.Cond.StirrupJointDepth;
  WriteBlockFileNoCase(d.ShareFolder, kStrJointFile, b);
}

std::string CustomizeCaptionOf(int32_t mode) {
  return mode == 1 ? "連続梁の鉄筋用スパン=通芯" : "連続梁の鉄筋用スパン=内法";
}

void ShowCustomizePanel(TCalcMenuData& d) {
  // A nonzero width marks the panel as open for RunSettingsFromControls.
  d.C.CustomizeWidth = 233;
  d.C.CustomizeCaption = CustomizeCaptionOf(d.Cond.CustomizeMode);
}

void ToggleCustomizeMode(TCalcMenuData& d) {
  // The mode alternates between 0 and 1, and the caption follows it.
  d.Cond.CustomizeMode = (d.Cond.CustomizeMode + 1) % 2;
  d.C.CustomizeCaption = CustomizeCaptionOf(d.Cond.CustomizeMode);
}

void EndCustomize(TCalcMenuData& d) {
  d.C.CustomizeWidth = 0;
  I32Block b;
  b.Value = d.Cond.CustomizeMode;
  // Saved in the share folder, where OpenCalcMenu reads it next time.
  WriteBlockFileNoCase(d.ShareFolder, kCalcCustomizeFile, b);
}

int ShiyoDriveClicked(TCalcMenuData& d, int item) {
  d.C.rgShiyoDrive = item;
  // Item 1 is refused when no specification data was prepared: the group returns to item 0 and
  // Cond to value 1. The caller shows the item returned.
  if (!d.ShiyoDataFlag && item == 1) {
    ShowMessage(kNoSpecDataMessage);
    d.C.rgShiyoDrive = 0;
    d.Cond.ShiyoDrive = 1;
  }
  return d.C.rgShiyoDrive;
}

void LossRateClicked(TCalcMenuData& d, int item) {
  d.C.rgLossRate = item;
  d.Cond.LossRateOn = item != 0 ? 1 : 0;
}

void ClearRouting(TCalcMenuData& d) {
  // Both routings and all four prefix and target entries go back to their default values.
  d.Cond.SlabRouting = ZatsuRouting{};
  d.Cond.WallRouting = ZatsuRouting{};
  d.C.RoutingPrefix = {};
  d.C.RoutingTarget = {};
}

std::array<std::array<std::string, 5>, 5> TopBarRangeCells() {
  std::array<std::array<std::string, 5>, 5> cells;
  cells[0] = {"", "FG", "FB", "G", "B"};
  const char* rows[] = {"上端/外端", "上端/中央", "上端/内端", "下端/外端"};
  // Row 0 holds the column headers. Rows 1 to 4 take the labels in order, with L/2 in row 2 and
  // L/4 in the others; row 3, for example, shows L/4 in all four columns.
  for (size_t r = 1; r <= 4; ++r) {
    const char* span = r == 2 ? "L/2" : "L/4";
    cells[r] = {rows[r - 1], span, span, span, span};
  }
  return cells;
}

}  // namespace vorb
