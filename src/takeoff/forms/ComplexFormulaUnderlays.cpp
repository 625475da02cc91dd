// The underlay chooser of the take-off window and what a change of it does
// to the current core-line set, the floor box, the counters of the
// core-line data and the two deletions of underlay data.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/geometry/CfCoreHeights.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfUnderlayLists.h"
#include "takeoff/items/CfWindowSteps.h"
#include "takeoff/location/CfUnderlayStore.h"

namespace vorb {

namespace {

constexpr const char* kCfNoUnderlay = "*背景壁紙None";

std::string CfUpper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string CfWithoutStar(const std::string& s) { return CfStarts(s, "*") ? s.substr(1) : s; }

// The set an underlay record's core lines are kept under.
std::string CfSetOf(const CfUnderlayRec& u) { return u.SetName().empty() ? u.Name() : u.SetName(); }

}  // namespace

void TComplexFormula::FillUnderlayList() {
  ComboBox5->clear();
  ComboBox5->addItem(Q(kCfNoUnderlay));
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(d_.WorkFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    const std::string up = CfUpper(name);
    if ((up.find("BMP") != std::string::npos || up.find("JPG") != std::string::npos) && up.find('_') == std::string::npos)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    const bool registered =
        std::any_of(d_.CfUnderlays.begin(), d_.CfUnderlays.end(), [&n](const CfUnderlayRec& u) { return u.Name() == n; });
    ComboBox5->addItem(Q(registered ? "*" + n : n));
  }
  ComboBox5->setCurrentIndex(0);
  e_.UnderlayChoices.clear();
  for (int i = 0; i < ComboBox5->count(); ++i) e_.UnderlayChoices.push_back(S(ComboBox5->itemText(i)));
  e_.UnderlayChoice = 0;
}

void TComplexFormula::ComboBox5Change(int index) {
  const std::string shown = CfWithoutStar(S(ComboBox5->itemText(index)));
  const int cur = e_.CurUnderlayIndex;
  const bool hasCur = cur >= 0 && static_cast<size_t>(cur) < d_.CfUnderlays.size();
  const bool other = !(e_.UnderlayShown && hasCur && d_.CfUnderlays[static_cast<size_t>(cur)].Name() == shown);
  e_.UnderlayChoice = index;
  if (!other) return;
  if (e_.RoomEditState > 1) CommitRoomItems(d_, e_);
  // A sibling (another image over the same core-line set) keeps the
  // current lists; any other choice stores them back first.
  int found = -1;
  for (size_t i = 0; i < d_.CfUnderlays.size() && found < 0; ++i)
    if (d_.CfUnderlays[i].Name() == shown) found = static_cast<int>(i);
  const bool sibling = e_.UnderlayShown && hasCur && found >= 0 &&
                       CfSetOf(d_.CfUnderlays[static_cast<size_t>(found)]) == CfSetOf(d_.CfUnderlays[static_cast<size_t>(cur)]);
  if (!sibling) {
    SplitUnderlayGridLines(d_, e_);
    SwapUnderlayCoreData(d_, e_);
    e_.CurUnderlayName.clear();
  }
  e_.CurUnderlayIndex = found;
  e_.UnderlayName = index > 0 ? shown : std::string();
  e_.UnderlayShown = index > 0;
  e_.UnderlayScale = 0;
  if (found >= 0) {
    const CfUnderlayRec& u = d_.CfUnderlays[static_cast<size_t>(found)];
    e_.UnderlayScale = u.F32(64);
    G().CurFloor = u.I32(68);
    ComboBox1->setCurrentIndex(G().FloorCount - G().CurFloor);
    e_.FloorBoxText = S(ComboBox1->currentText());
    e_.SlabText = FormatUp2(u.F32(72));
  }
  if (index > 0 && found >= 0 && !sibling) {
    const std::string set = CfSetOf(d_.CfUnderlays[static_cast<size_t>(found)]);
    SelectUnderlayByName(d_, e_, set);
    LoadUnderlayCoreLines(d_, e_, set);
    LoadUnderlayRooms(d_, e_, set);
  }
  // Core lines are drawn only over a registered (scaled) underlay.
  const bool coreLines = index > 0 && e_.UnderlayScale != 0;
  if (!coreLines) {
    RadioGroup27->SetItemIndex(1);
    e_.CoreLineSetOn = false;
    ArrangeTabPanels();
  }
  RadioGroup27->setEnabled(coreLines && currentPage_ != 4);
  FillRoomGrid();
  ShowCoreLineCounts();
}

void TComplexFormula::ComboBox1Change(int index) {
  GlobalState& g = G();
  const int cur = e_.CurUnderlayIndex;
  CfUnderlayRec* u = e_.UnderlayShown && cur >= 0 && static_cast<size_t>(cur) < d_.CfUnderlays.size()
                         ? &d_.CfUnderlays[static_cast<size_t>(cur)]
                         : nullptr;
  const float oldHeight = u ? CfStoreyHeight(g.CurFloor) - u->F32(72) : 0;
  g.CurFloor = g.FloorCount - index;
  e_.FloorBoxText = S(ComboBox1->itemText(index));
  if (u && g.CurFloor != u->I32(68)) {
    u->SetI32(68, g.CurFloor);
    CoreHeightChange change;
    for (int32_t f = 0; f <= g.FloorCount; ++f) change.StoreyHeights.push_back(CfStoreyHeight(f));
    change.FloorCount = g.FloorCount;
    change.FloorBoxPosition = index;
    change.SlabText = e_.SlabText;
    change.UnderlayBoxName = e_.UnderlayName;
    PropagateCoreLineHeight(oldHeight, u, e_.CfCurCoreLines, d_.CfRooms, change, g.CurFloor);
  }
  // Without an open room the rooms made on the underlay move to the floor.
  if (e_.UnderlayScale > 0 && !e_.ShowAxisLines && e_.RoomNameBox.empty()) {
    for (CfRoomRec& r : d_.CfRooms)
      if (!e_.UnderlayName.empty() && r.UnderlayName() == e_.UnderlayName) r.SetI32(8, g.CurFloor);
    FillRoomGrid();
  }
}

void TComplexFormula::ShowCoreLineCounts() {
  const auto t = CoreLineCounts(d_, e_, coreLineCounting_);
  Label81->setText(Q(t[0]));
  Label59->setText(Q(t[1]));
  Label82->setText(Q(t[2]));
}

void TComplexFormula::BitBtn46Click() {
  if (UI().Ask(MsgKind::Confirmation,
               "現在使用・編集中の、通り芯を含む芯線組基本データを削除します。\r\n"
               "この基本データを基に作成された「内部」「外部」「同軸」等のデータは削除されません。\r\nよろしいですか？",
               Buttons::YesNo, Answer::No, false) != Answer::Yes)
    return;
  DeleteUnderlayCoreData(d_, e_);
  FillUnderlayList();
  ComboBox5Change(0);
  PaintBox1->update();
}

void TComplexFormula::BitBtn53Click() {
  if (e_.UnderlayShown) {
    ShowMessage("この機能は壁紙が選択されていない（壁紙非表示）時に使用できます。");
    return;
  }
  if (UI().Ask(MsgKind::Confirmation,
               "部屋作成で使用された壁紙を除いた全ての壁紙を抹消します。\r\n"
               "「内部」「外部」「同軸」等の作成済み部屋データは削除されません。\r\nよろしいですか？",
               Buttons::YesNo, Answer::No, false) != Answer::Yes)
    return;
  DeleteAllUnderlayData(d_, e_);
  FillUnderlayList();
  ShowCoreLineCounts();
}

}  // namespace vorb
