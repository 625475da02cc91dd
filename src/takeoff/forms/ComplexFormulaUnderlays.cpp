// The underlay chooser of the take-off window and what a change of it does
// to the current core-line set, the image under the plan, the floor box and
// the slab box, the counters of the core-line data, the two deletions of
// underlay data, the whole-image switch and the mini locator.
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethod>
#include <QImageReader>
#include <QKeyEvent>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/geometry/CfCoreHeights.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfRoomSteps.h"
#include "takeoff/items/CfUnderlayLists.h"
#include "takeoff/items/CfWindowSteps.h"
#include "takeoff/location/CfUnderlayChoice.h"
#include "takeoff/location/CfUnderlayStore.h"

namespace vorb {

namespace {

// Shown by ComboBox5Change when a newly chosen image has no underlay record and
// OfferCoreLineSetCopy returns false, so the scale must be taken before anything else.
constexpr const char* kNeedScale =
    "最初に指定壁紙の縮尺を決定します。\r\n"
    "壁紙上部（↑）で寸法線などを利用し２点（左から→右点）を水平方向（←X→）で指定してください。";
// The mini locator's height over the image's: its check boxes and label.
constexpr int kLocatorExtra = 44;

// The keys pressed in the boxes it watches, before their own handling:
// the function takes a key (true) or lets it through.
class KeyTaker : public QObject {
 public:
  // The filter object is parented to the given object, so Qt deletes it with that parent; the
  // watched box only holds a pointer to it.
  KeyTaker(QObject* parent, std::function<bool(int)> onKey) : QObject(parent), onKey_(std::move(onKey)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* ev) override {
    // Only key presses reach the function; returning true consumes the event so the watched widget
    // never sees it, while key releases and other events always pass through.
    if (ev->type() == QEvent::KeyPress && onKey_(static_cast<QKeyEvent*>(ev)->key())) return true;
    return QObject::eventFilter(watched, ev);
  }

 private:
  // Decides per key code; must be callable for every key press, including ones it ignores by
  // returning false.
  std::function<bool(int)> onKey_;
};

}  // namespace

// Rebuilds the chooser from the work folder and the underlay records, then selects entry 0, the
// no-underlay entry that the other methods test as index 0.
void TComplexFormula::FillUnderlayList() {
  ComboBox5->clear();
  e_.UnderlayChoices = UnderlayListEntries(d_.WorkFolder, d_.CfUnderlays);
  for (const std::string& entry : e_.UnderlayChoices) ComboBox5->addItem(Q(entry));
  ComboBox5->setCurrentIndex(0);
  // Kept in step with the combo index because setCurrentIndex(0) on a list whose index is already
  // 0 may not emit a change signal.
  e_.UnderlayChoice = 0;
}

// Switches the shown underlay: stores the old core-line data back unless the new image shares its
// set, loads the image, then refreshes the scale state, room grid, counters, modes and panels in
// that order.
void TComplexFormula::ComboBox5Change(int index) {
  // A sub-entry handled by ChooseSubUnderlay ends the change here; index 0 never goes that way.
  if (index > 0 && ChooseSubUnderlay(index)) return;
  const std::string shown = ShownUnderlayName(S(ComboBox5->itemText(index)));
  const int cur = e_.CurUnderlayIndex;
  const bool hasCur = cur >= 0 && static_cast<size_t>(cur) < d_.CfUnderlays.size();
  // The comparison ignores case, so picking "Plan1" while "PLAN1" is on screen counts as choosing
  // the same image again.
  const bool other = !(e_.UnderlayShown && hasCur && SameNameNoCase(d_.CfUnderlays[static_cast<size_t>(cur)].Name(), shown));
  e_.UnderlayChoice = index;
  if (!other) {
    // The image on screen chosen again: 建具周 keeps its set-up.
    if (e_.Page1 == kAroundFittingsPage) SetFittingsTabMode();
    return;
  }
  // Room items still being edited are committed before the old lists can be swapped out.
  if (e_.RoomEditState > 1) CommitRoomItems(d_, e_);
  // A sibling (another image over the same core-line set) keeps the
  // current lists; any other choice stores them back first.
  const int found = index > 0 ? FindUnderlayRecord(d_.CfUnderlays, shown) : -1;
  const bool sibling = e_.UnderlayShown && hasCur && found >= 0 &&
                       SetOfUnderlay(d_.CfUnderlays[static_cast<size_t>(found)]) ==
                           SetOfUnderlay(d_.CfUnderlays[static_cast<size_t>(cur)]);
  // The order matters: placed beams are committed and grid lines split before SwapUnderlayCoreData
  // stores the lists, and the current name is cleared only afterwards.
  if (!sibling) {
    CommitPlacedBeams(e_);
    SplitUnderlayGridLines(d_, e_);
    SwapUnderlayCoreData(d_, e_);
    e_.CurUnderlayName.clear();
  }
  e_.CurUnderlayIndex = found;
  e_.UnderlayName = index > 0 ? shown : std::string();
  // A decoding failure leaves loaded false, so the new set's core lines and rooms are not loaded
  // over the already stored lists.
  const bool loaded = LoadChosenUnderlay();
  if (loaded && found >= 0 && !sibling) {
    const std::string set = SetOfUnderlay(d_.CfUnderlays[static_cast<size_t>(found)]);
    SelectUnderlayByName(d_, e_, set);
    LoadUnderlayCoreLines(d_, e_, set);
    LoadUnderlayRooms(d_, e_, set);
  }
  // 再計算 waits for a room on an image; without one it serves every tab
  // but 建具周 and 断熱他.
  if (index > 0) BitBtn60->setEnabled(false);
  else if (currentPage_ != kAroundFittingsPage && currentPage_ != 5) BitBtn60->setEnabled(true);
  ShowUnderlayScaleState();
  // Only a registered-less new image (found < 0) that loaded asks for a copy of a core-line set;
  // declining it leaves the user to calibrate, as kNeedScale explains.
  if (index > 0 && loaded && found < 0 && !OfferCoreLineSetCopy()) ShowMessage(kNeedScale);
  // The elevation box follows the choice: checked only when no underlay is shown.
  if (auto* elevation = findChild<QCheckBox*>("CheckBox20")) elevation->setChecked(index == 0);
  // The locator is told the name only while an image is actually on screen; an empty name
  // otherwise.
  PaintBox3->Shown = e_.UnderlayShown ? shown : std::string();
  FillRoomGrid();
  if (e_.Page1 == kAroundFittingsPage) SetFittingsTabMode();
  ShowCoreLineCounts();
  ColumnModeFollowsUnderlay();
  // A sibling switch keeps the beam mode's current lists, so the mode is reset only for a new set.
  BeamModeFollowsUnderlay(!sibling);
  PaintBox1->update();
  PaintBox3->update();
  ShowUnderlayPanels();
  // Layout mode 1 is the calibration layout of an unregistered image; every other outcome uses
  // mode 0.
  LayoutUnderlayPanels(index > 0 && loaded && found < 0 ? 1 : 0);
}

// Returns false only when the file exists but cannot be decoded; a missing file returns true with
// UnderlayShown left false, as does index 0.
bool TComplexFormula::LoadChosenUnderlay() {
  CfPlanView& v = PaintBox1->View();
  // Every load starts from no scale, no origin and zoom 0, so nothing of the previous image's view
  // survives a failed or empty load.
  e_.UnderlayShown = false;
  v.UnderlayOriginX = v.UnderlayOriginY = 0;
  v.UnderlayScale = v.UnderlayBaseScale = 0;
  e_.UnderlayScale = 0;
  v.UnderlayZoom = 0;
  const int index = ComboBox5->currentIndex();
  if (index <= 0) {
    PaintBox1->SetUnderlayImage(QImage());
    FitUnderlayView();
    return true;
  }
  const std::string shown = ShownUnderlayName(S(ComboBox5->currentText()));
  const std::optional<fs::path> file = UnderlayImageFile(d_.WorkFolder, shown);
  std::error_code ec;
  // A missing or non-regular path skips the whole block, leaving the view empty but reporting
  // success.
  if (file && fs::is_regular_file(*file, ec)) {
    // The content decides the decoder: a damaged file is refused whole.
    QImageReader reader(QString::fromStdString(file->string()));
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) {
      ShowError("壁紙「" + shown + "」を画像として読み込めません。\r\n" + S(reader.errorString()));
      PaintBox1->SetUnderlayImage(QImage());
      FitUnderlayView();
      return false;
    }
    // Converting to RGB32 gives the plan box one pixel format whatever the file held.
    PaintBox1->SetUnderlayImage(image.convertToFormat(QImage::Format_RGB32), shown);
    // Line names and point numbers off, line colours on.
    for (const auto& [name, on] : {std::pair{"CheckBox23", false}, std::pair{"CheckBox4", false}, std::pair{"CheckBox22", true}})
      if (auto* box = findChild<QCheckBox*>(name)) box->setChecked(on);
    GlobalState& g = G();
    // The record fields read here are the stored scale (64), the floor number (68) and the slab
    // value (72).
    const int found = FindUnderlayRecord(d_.CfUnderlays, shown);
    if (found >= 0) {
      const CfUnderlayRec& u = d_.CfUnderlays[static_cast<size_t>(found)];
      v.UnderlayBaseScale = v.UnderlayScale = e_.UnderlayScale = u.F32(64);
      // The floor box lists floors from the top, so the box index is FloorCount minus the floor:
      // with FloorCount 3 and floor 2 the index is 1; an out-of-range result leaves the floor
      // unchanged.
      const int box = g.FloorCount - u.I32(68);
      if (box >= 0 && box < ComboBox1->count()) {
        g.CurFloor = u.I32(68);
        ComboBox1->setCurrentIndex(box);
      }
      e_.SlabText = FormatUp2(u.F32(72));
      roomUi_->Edit30->setText(Q(e_.SlabText));
    } else {
      // For an unregistered image the names are listed from FloorCount down to 2, matching the box
      // order, and GuessFloorBoxIndex matches the image name against them.
      std::vector<std::string> floors;
      for (int32_t f = g.FloorCount; f >= 2; --f)
        floors.push_back(static_cast<size_t>(f) < g.FloorNameTable.size() ? g.FloorNameTable[static_cast<size_t>(f)] : "");
      const int box = GuessFloorBoxIndex(floors, shown);
      if (box >= 0 && box < ComboBox1->count()) {
        ComboBox1->setCurrentIndex(box);
        // Inverse of the box mapping: index 1 with FloorCount 3 gives floor 2.
        g.CurFloor = g.FloorCount - box;
      }
    }
    e_.FloorBoxText = S(ComboBox1->currentText());
    // Zeroed so that FitUnderlayView scrolls the new image from its top-left corner.
    v.SavedScrollX = v.SavedScrollY = 0;
    ResetUnderlayWorkState(e_);
    e_.UnderlayShown = true;
    // Any frame request left from the previous image is dropped.
    HideRoomFramePanel();
  }
  FitUnderlayView();
  return true;
}

void TComplexFormula::ShowUnderlayScaleState() {
  // Calibrated means an image is shown and its scale is nonzero; a freshly registered image has
  // scale 0 until its reference line is measured.
  const bool calibrated = e_.UnderlayShown && e_.UnderlayScale != 0;
  if (calibrated) {
    e_.TiltLineInput = false;
    e_.HeaderEditField = 0;
    roomUi_->Edit1->clear();
  } else {
    // Without a scale the mode group is forced to item 1 and the core-line set turned off before
    // the panels are rearranged.
    RadioGroup27->SetItemIndex(1);
    e_.CoreLineSetOn = false;
    ArrangeTabPanels();
    if (e_.UnderlayShown) {
      // The reference line of the scale is expected next.
      e_.TiltLineInput = true;
      roomUi_->Edit4->setFocus();
    }
  }
  // The mode group is usable only once calibrated and never on page 4.
  RadioGroup27->setEnabled(calibrated && currentPage_ != 4);
}

// Sizes the plan box from the image: zoomed pixel size normally, or the largest proportional fit
// inside the scroll box in whole-image mode.
void TComplexFormula::FitUnderlayView() {
  CfPlanView& v = PaintBox1->View();
  const QImage& image = PaintBox1->UnderlayImage();
  // With no image the scroll box resizes the plan box itself, with a 400 by 300 minimum.
  if (!e_.UnderlayShown || image.isNull()) {
    // Without an underlay the room fit fills the scroll box.
    ScrollBox1->setWidgetResizable(true);
    PaintBox1->setMinimumSize(400, 300);
    PaintBox1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SizeMiniLocator();
    PaintBox1->update();
    return;
  }
  QScrollBar* h = ScrollBox1->horizontalScrollBar();
  QScrollBar* vbar = ScrollBox1->verticalScrollBar();
  v.BitmapWidth = image.width();
  v.BitmapHeight = image.height();
  ScrollBox1->setWidgetResizable(false);
  if (!v.WholeImage) {
    // Zoom is an addition to 1: zoom 0 keeps 2000 pixels at 2000, zoom 0.5 gives 3000.
    v.ImageWidth = static_cast<int>(std::lround(v.BitmapWidth * (v.UnderlayZoom + 1.0)));
    v.ImageHeight = static_cast<int>(std::lround(v.BitmapHeight * (v.UnderlayZoom + 1.0)));
    PaintBox1->setFixedSize(v.ImageWidth, v.ImageHeight);
    h->setValue(v.SavedScrollX);
    vbar->setValue(v.SavedScrollY);
  } else {
    // The scroll position is saved before the whole-image fit so that leaving it restores the same
    // place at the non-whole branch.
    v.SavedScrollX = h->value();
    v.SavedScrollY = vbar->value();
    // The whole image fits the scroll box, its proportions kept.
    const QSize room = ScrollBox1->maximumViewportSize();
    // Example: a viewport of 800 by 600 and a 2000 by 1000 bitmap give f = min(0.4, 0.6) = 0.4, so
    // 800 by 400.
    const double f = std::min(static_cast<double>(room.width()) / v.BitmapWidth,
                              static_cast<double>(room.height()) / v.BitmapHeight);
    v.ImageWidth = std::max(1, static_cast<int>(std::lround(v.BitmapWidth * f)));
    v.ImageHeight = std::max(1, static_cast<int>(std::lround(v.BitmapHeight * f)));
    PaintBox1->setFixedSize(v.ImageWidth, v.ImageHeight);
    h->setValue(0);
    vbar->setValue(0);
  }
  // The plan origin sits at the bottom edge of the displayed image, so Y is measured upward from
  // there.
  v.UnderlayOriginY = v.ImageHeight;
  SizeMiniLocator();
  PaintBox1->update();
}

// Shows the locator only while its switch is on and an image is loaded, and sizes it to the tool
// area's width.
void TComplexFormula::SizeMiniLocator() {
  const QImage& image = PaintBox1->UnderlayImage();
  const bool shown = CheckBox17->isChecked() && e_.UnderlayShown && !image.isNull();
  Panel76->setVisible(shown);
  if (!shown) return;
  // As wide as the tool area, as high as the image's proportions give.
  const int w = std::max(10, LeftTools->width() - 8);
  // Example: tool area 208 gives w 200; a 2000 by 1000 image gives height 100, and the panel
  // becomes 144 with kLocatorExtra.
  PaintBox3->setFixedSize(w, std::max(1, static_cast<int>(std::lround(static_cast<double>(image.height()) * w / image.width()))));
  Panel76->setFixedHeight(PaintBox3->height() + kLocatorExtra);
  PaintBox3->update();
}

// The red style marks whole-image mode as on; switching back drops any zoom and returns to the
// base scale.
void TComplexFormula::CheckBox28Click(bool on) {
  if (auto* box = findChild<QCheckBox*>("CheckBox28"))
    box->setStyleSheet(on ? "QCheckBox { background: #FF0000; color: white; font-weight: bold; }" : QString());
  // Each switch starts again at zoom 0.
  CfPlanView& v = PaintBox1->View();
  v.WholeImage = on;
  v.UnderlayScale = v.UnderlayBaseScale;
  v.UnderlayZoom = 0;
  FitUnderlayView();
}

namespace {

// What a change of the floor or the slab of the underlay hands to the
// height question.
CoreHeightChange HeightChangeOf(const CfEditor& e, int boxIndex) {
  // Collects the storey heights of floors 0 to FloorCount inclusive, so the list has FloorCount +
  // 1 entries.
  const GlobalState& g = G();
  CoreHeightChange change;
  for (int32_t f = 0; f <= g.FloorCount; ++f) change.StoreyHeights.push_back(CfStoreyHeight(f));
  change.FloorCount = g.FloorCount;
  change.FloorBoxPosition = boxIndex;
  change.SlabText = e.SlabText;
  change.UnderlayBoxName = e.UnderlayName;
  return change;
}

}  // namespace

// Moves the current floor and, for the shown underlay, stores the new floor in its record and
// moves the core-line heights with it.
void TComplexFormula::ComboBox1Change(int index) {
  GlobalState& g = G();
  const int cur = e_.CurUnderlayIndex;
  CfUnderlayRec* u = e_.UnderlayShown && cur >= 0 && static_cast<size_t>(cur) < d_.CfUnderlays.size()
                         ? &d_.CfUnderlays[static_cast<size_t>(cur)]
                         : nullptr;
  // The old height is the storey height of the floor before the change minus the slab, taken
  // before CurFloor is overwritten.
  const float oldHeight = u ? CfStoreyHeight(g.CurFloor) - u->F32(72) : 0;
  g.CurFloor = g.FloorCount - index;
  e_.FloorBoxText = S(ComboBox1->itemText(index));
  // Nothing is propagated when the same floor is chosen again.
  if (u && g.CurFloor != u->I32(68)) {
    u->SetI32(68, g.CurFloor);
    // An underlay still waiting for its scale has no heights to move.
    if (!e_.TiltLineInput)
      PropagateCoreLineHeight(oldHeight, u, e_.CfCurCoreLines, d_.CfRooms, HeightChangeOf(e_, index), g.CurFloor);
  }
  if (u) ComboBox1->setStyleSheet("QComboBox { background: yellow; color: black; }");
  // A new underlay's floor asked for: the slab box is the next to fill.
  if (e_.UnderlayShown && ComboBox1->property("tag").toInt() == 1) {
    QGuiApplication::inputMethod()->commit();
    QGuiApplication::inputMethod()->hide();
    roomUi_->Edit30->setFocus();
    roomUi_->Edit30->selectAll();
  }
  if (e_.UnderlayShown) ComboBox1->setProperty("tag", 0);
  // Rooms are moved only on a calibrated underlay with the axis lines off.
  if (e_.UnderlayScale <= 0 || e_.ShowAxisLines) return;
  if (!roomUi_->Edit1->text().isEmpty()) {
    // The room in the header goes to the floor, its ceiling with it.
    e_.SlabText = S(roomUi_->Edit30->text());
    if (MoveEditedRoomToFloor(d_, e_, g.CurFloor)) roomUi_->Edit2->setText(Q(e_.CeilingBox));
    if (e_.RoomEditState == 2) RecalcOpenRoom();
  } else {
    // Without a room in the header the rooms made on the underlay move.
    for (CfRoomRec& r : d_.CfRooms)
      if (!e_.UnderlayName.empty() && r.UnderlayName() == e_.UnderlayName) r.SetI32(8, g.CurFloor);
  }
  FillRoomGrid();
  if (PaintBox2) PaintBox2->update();
}

// Takes the slab typed into Edit30 when Enter is pressed, formats it and moves the core-line
// heights of the shown underlay.
void TComplexFormula::Edit30KeyDown() {
  QLineEdit* box = roomUi_->Edit30;
  float slab = 0;
  // An empty box counts as 0, so Enter on a cleared box sets the slab to zero.
  const std::string typed = S(box->text()).empty() ? "0" : S(box->text());
  // A non-number keeps the focus in the box with its text selected for retyping; nothing is
  // stored.
  if (!NumberInBox(typed, slab)) {
    box->setFocus();
    box->selectAll();
    return;
  }
  box->setStyleSheet("QLineEdit { background: yellow; color: black; }");
  e_.SlabText = FormatFix3(slab);
  box->setText(Q(e_.SlabText));
  const int cur = e_.CurUnderlayIndex;
  if (!e_.UnderlayShown || cur < 0 || static_cast<size_t>(cur) >= d_.CfUnderlays.size()) return;
  CfUnderlayRec& u = d_.CfUnderlays[static_cast<size_t>(cur)];
  // The old height uses the record's stored floor and slab before the new slab is written at
  // offset 72.
  const float oldHeight = CfStoreyHeight(u.I32(68)) - u.F32(72);
  u.SetF32(72, slab);
  PropagateCoreLineHeight(oldHeight, &u, e_.CfCurCoreLines, d_.CfRooms, HeightChangeOf(e_, ComboBox1->currentIndex()),
                          G().CurFloor);
}

void TComplexFormula::ShowCoreLineCounts() {
  const auto t = CoreLineCounts(d_, e_, coreLineCounting_);
  Label81->setText(Q(t[0]));
  Label59->setText(Q(t[1]));
  Label82->setText(Q(t[2]));
}

// Deletes the current core-line set only after an explicit Yes; the default answer is No.
void TComplexFormula::BitBtn46Click() {
  if (UI().Ask(MsgKind::Confirmation,
               "現在使用・編集中の、通り芯を含む芯線組基本データを削除します。\r\n"
               "この基本データを基に作成された「内部」「外部」「同軸」等のデータは削除されません。\r\nよろしいですか？",
               Buttons::YesNo, Answer::No, false) != Answer::Yes)
    return;
  DeleteUnderlayCoreData(d_, e_);
  FillUnderlayList();
  // Rebuilding the list resets the chooser to entry 0, so ComboBox5Change(0) is called directly to
  // clear the view.
  ComboBox5Change(0);
  PaintBox1->update();
}

// Refused while an image is shown, so no data in use on screen is deleted.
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

// Inserts the locator switch and its panel just before the mode group, and attaches the key
// filters to the slab box and the line input.
void TComplexFormula::BuildUnderlayControls(QWidget* host, QVBoxLayout* lay) {
  // Under the underlay chooser, before the mode groups.
  int at = lay->indexOf(RadioGroup27);
  // With no mode group in the layout the controls go at its end.
  if (at < 0) at = lay->count();
  CheckBox17 = new QCheckBox(Q("ﾐﾆﾛｹ"), host);
  CheckBox17->setObjectName("CheckBox17");
  // at is advanced so the panel lands directly under its switch.
  lay->insertWidget(at++, CheckBox17);
  Panel76 = new QWidget(host);
  Panel76->setObjectName("Panel76");
  auto* col = new QVBoxLayout(Panel76);
  col->setContentsMargins(2, 0, 2, 0);
  col->setSpacing(2);
  Label28 = new QLabel(Q("場所"), Panel76);
  Label28->setObjectName("Label28");
  col->addWidget(Label28);
  // The locator reads the same data and editor state as the plan box it follows.
  PaintBox3 = new CfLocatorBox(d_, e_, *PaintBox1, Panel76);
  col->addWidget(PaintBox3);
  CheckBox6 = new QCheckBox(Q("ﾐﾆﾛｹから部屋呼出"), Panel76);
  CheckBox6->setObjectName("CheckBox6");
  col->addWidget(CheckBox6);
  Panel76->hide();
  lay->insertWidget(at, Panel76);
  connect(CheckBox17, &QCheckBox::toggled, this, [this](bool on) {
    PaintBox1->View().MiniLocator = on;
    SizeMiniLocator();
  });
  PaintBox3->OnMouseMove = [this](int x, int y) { PaintBox3MouseMove(x, y); };
  PaintBox3->OnMouseUp = [this](int x, int y) { PaintBox3MouseUp(x, y); };
  // Enter in the slab box is its own: it reaches no button of the window.
  roomUi_->Edit30->installEventFilter(new KeyTaker(this, [this](int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    Edit30KeyDown();
    return true;
  }));
  // The line input takes the part-tab keys in every mode; the header boxes
  // by the mode (RouteHeaderBoxKey).
  roomUi_->Edit4->installEventFilter(
      new KeyTaker(this, [this](int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F5 && HandleEditFunctionKeys(key); }));
}


// Turns an F1 to F5 press into a part-tab change, after first offering tilt adjustment when step 1
// is pending.
bool TComplexFormula::HandleEditFunctionKeys(int key) {
  if (e_.TiltAdjustStep == 1 &&
      UI().Ask(MsgKind::Confirmation, "壁紙の傾きを調整しますか？", Buttons::YesNo, Answer::Yes, false) != Answer::Yes)
    e_.TiltAdjustStep = 0;
  // The keys held decide, F5 over F1 when several are down.
  int page = -1;
  // Later matches overwrite earlier ones, so the highest held key wins: F2 pressed with F4 held
  // gives page 3.
  for (int k = Qt::Key_F1; k <= Qt::Key_F5; ++k)
    if (k == key || FunctionKeyHeld(k)) page = k - Qt::Key_F1;
  if (page < 0) return false;
  if (page != PageControl2->currentIndex()) PageControl2->setCurrentIndex(page);
  return true;
}

// Hovering selects the grid row of the room under the pointer and marks that room with 9999, then
// updates the caption and its colour.
void TComplexFormula::PaintBox3MouseMove(int x, int y) {
  if (!CheckBox17->isChecked()) return;
  const CfLocatorView v =
      LocatorViewOf(PaintBox3->width(), PaintBox3->height(), PaintBox1->UnderlayImage().width(), PaintBox1->View().UnderlayBaseScale);
  const int room = PickLocatorRoom(d_, geo_, e_.Page1, PaintBox3->Shown, v, x, y);
  if (room >= 0) {
    const std::string name = d_.CfRooms[static_cast<size_t>(room)].Name();
    for (int k = 0; k < StringGrid1->rowCount(); ++k) {
      const QTableWidgetItem* cell = StringGrid1->item(k, 2);
      if (cell && S(cell->text()) == name) {
        StringGrid1->setCurrentCell(k, 0);
        // The 9999 mark is set only when the room's name is found in column 2 of the grid.
        d_.CfRooms[static_cast<size_t>(room)].SetI32(0, 9999);
        break;
      }
    }
  }
  const int lit = LocatorHighlight(d_, e_.Page1, PaintBox3->Shown);
  Label28->setText(Q(LocatorCaption(d_, lit)));
  Label28->setStyleSheet(lit >= 0 ? "color: #008000" : QString());
  PaintBox3->update();
}

// A click scrolls the plan so the clicked point is centred, then may open the highlighted room.
void TComplexFormula::PaintBox3MouseUp(int x, int y) {
  const QImage& image = PaintBox1->UnderlayImage();
  if (image.isNull() || PaintBox3->width() <= 0 || PaintBox3->height() <= 0) return;
  const CfPlanView& v = PaintBox1->View();
  // Example: a 3000-pixel image in a 200-pixel locator gives 15; a click at x 50 maps to 750,
  // minus half of an 800 viewport gives 350.
  const float fx = static_cast<float>(v.ImageWidth) / static_cast<float>(PaintBox3->width());
  const float fy = static_cast<float>(v.ImageHeight) / static_cast<float>(PaintBox3->height());
  const QSize view = ScrollBox1->viewport()->size();
  ScrollBox1->horizontalScrollBar()->setValue(static_cast<int>(std::lround(x * fx)) - view.width() / 2);
  ScrollBox1->verticalScrollBar()->setValue(static_cast<int>(std::lround(y * fy)) - view.height() / 2);
  if (!CheckBox6->isChecked() || e_.ShowAxisLines) return;
  // The room under the pointer (the hover's pick) opens.
  int row = -1;
  // The highlight is read before the hover marks above 9000 are reset to 0 below.
  const int lit = LocatorHighlight(d_, e_.Page1, PaintBox3->Shown);
  for (CfRoomRec& r : d_.CfRooms)
    if (r.I32(0) > 9000) r.SetI32(0, 0);
  if (lit >= 0)
    for (int k = 0; k < StringGrid1->rowCount() && row < 0; ++k)
      if (NthRoomOfTab(d_, e_.Page1, k, e_.CurUnderlayName) == lit) row = k;
  if (row >= 0) ShowSelectedRoom(row);
}

}  // namespace vorb
