// The core-line set (芯線組) copied from another underlay onto a new one,
// the main and sub underlay choice, the underlay's multiplier, the
// same-axis walls with their work types and the insulation fold-back.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <initializer_list>

#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/FileInOut.h"
#include "takeoff/data/CfWallKindWork.h"
#include "takeoff/location/CfScheduleCopy.h"
#include "takeoff/data/CfWallKinds.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfToolArrangement.h"
#include "takeoff/location/CfCoreLineSets.h"
#include "takeoff/location/CfInsulation.h"
#include "takeoff/location/CfSameAxisWalls.h"
#include "takeoff/location/CfSubUnderlay.h"
#include "takeoff/location/CfUnderlayChoice.h"
#include "takeoff/quantities/CfRecalc.h"

namespace vorb {

namespace {

constexpr const char* kSubNeedsMain =
    "サブ壁紙はメイン壁紙が呼び込まれている時にだけ指定できます。\r\n"
    "メイン壁紙を表示後サブ壁紙を指定してください。";
constexpr const char* kAssignWorkTypes =
    "下の【□同軸材工種割当】にCheckを入れて、同軸材関連のデータ集計先工種を決定してください。";
constexpr const char* kChooseRoom = "計算対象となる部屋（項目など）を選択してください。";
constexpr const char* kFoldBackValue =
    "内側への折返値はプラス値(ZoomDown),外側への折返値はマイナス（閉鎖型外面断熱時）で入力してください。";
// Fixed height given to Panel26 each time it is shown.
constexpr int kPanel26Height = 45;


// A click in the box selects its whole text for a new value, after the
// box's own handling of the click.
void MakeReadyOnClick(QLineEdit* box) {
  new EventHook(box, [box](QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease)
      QMetaObject::invokeMethod(
          box,
          [box] {
            box->setFocus();
            box->selectAll();
          },
          Qt::QueuedConnection);
    return false;
  });
}

QLabel* GuideLabel(const char* text, QWidget* parent) {
  auto* l = new QLabel(Q(text), parent);
  l->setStyleSheet("color: #0000FF");
  return l;
}

}  // namespace

// Panels are inserted at RadioGroup27's place, or at the end when it is absent, one after another
// through at: Panel26, Panel112, Panel15. Panel15 does not advance at, so the import controls
// start at at + 1, just after it.
void TComplexFormula::BuildSetsControls() {
  QWidget* host = LeftTools;
  int at = LeftToolsLayout->indexOf(RadioGroup27);
  if (at < 0) at = LeftToolsLayout->count();

  // The underlay's multiplier, beside its floor and slab.
  Panel26 = new QWidget(host);
  Panel26->setObjectName("Panel26");
  auto* mulRow = new QHBoxLayout(Panel26);
  mulRow->setContentsMargins(0, 0, 0, 0);
  auto* mulLabel = new QLabel(Q("指定壁紙階倍x"), Panel26);
  Edit42 = new QLineEdit("1", Panel26);
  Edit42->setObjectName("Edit42");
  Edit42->setAccessibleName(Q("指定壁紙階倍x"));
  Edit42->setFixedWidth(50);
  mulLabel->setBuddy(Edit42);
  mulRow->addWidget(mulLabel);
  mulRow->addWidget(Edit42);
  mulRow->addStretch(1);
  Panel26->hide();
  LeftToolsLayout->insertWidget(at++, Panel26);

  // The copy guide, the source list and the copy's buttons.
  Panel112 = new QFrame(host);
  Panel112->setObjectName("Panel112");
  auto* guide = new QVBoxLayout(Panel112);
  guide->setContentsMargins(2, 0, 2, 0);
  guide->setSpacing(0);
  for (const char* step : {"① ｺﾋﾟｰ元壁紙指定", "② ■部屋込　確認", "③ 【ｺﾋﾟｰ】ﾎﾞﾀﾝ実行"})
    guide->addWidget(GuideLabel(step, Panel112));
  Panel112->hide();
  LeftToolsLayout->insertWidget(at++, Panel112);

  Panel15 = new QFrame(host);
  Panel15->setObjectName("Panel15");
  auto* list = new QVBoxLayout(Panel15);
  list->setContentsMargins(2, 0, 2, 0);
  list->setSpacing(2);
  StringGrid13 = new QTableWidget(0, 1, Panel15);
  StringGrid13->setObjectName("StringGrid13");
  StringGrid13->setAccessibleName(Q("ｺﾋﾟｰ元壁紙"));
  StringGrid13->horizontalHeader()->hide();
  StringGrid13->verticalHeader()->hide();
  StringGrid13->horizontalHeader()->setStretchLastSection(true);
  StringGrid13->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid13->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid13->setSelectionMode(QAbstractItemView::SingleSelection);
  list->addWidget(StringGrid13);
  Label42 = new QLabel(Q(e_.CopySource), Panel15);
  Label42->setObjectName("Label42");
  Label42->setStyleSheet("color: #FF0000; font-weight: bold");
  list->addWidget(Label42);
  Panel58 = new QWidget(Panel15);
  Panel58->setObjectName("Panel58");
  auto* buttons = new QHBoxLayout(Panel58);
  buttons->setContentsMargins(0, 0, 0, 0);
  CheckBox71 = CfCheck("CheckBox71", "部屋込", Panel58);
  BitBtn37 = new QPushButton(Q("ｺﾋﾟｰ"), Panel58);
  BitBtn37->setObjectName("BitBtn37");
  BitBtn2 = new QPushButton(Q("戻る"), Panel58);
  BitBtn2->setObjectName("BitBtn2");
  buttons->addWidget(CheckBox71);
  buttons->addWidget(BitBtn37);
  buttons->addWidget(BitBtn2);
  list->addWidget(Panel58);
  Panel15->hide();
  LeftToolsLayout->insertWidget(at, Panel15);

  connect(StringGrid13, &QTableWidget::cellClicked, this, [this](int row, int) { StringGrid13Click(row); });
  connect(CheckBox71, &QCheckBox::clicked, this, [this](bool on) { CheckBox71Click(on); });
  connect(BitBtn37, &QPushButton::clicked, this, [this] { BitBtn37Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  OnEnter(Edit42, [this] { Edit42KeyDown(); });
  // RadioGroup4 is found by name, so it exists here only if BuildScaleControls has already run;
  // with no such group the main/sub click is not hooked.
  if (auto* mainSub = findChild<vorb::RadioGroup*>("RadioGroup4"))
    mainSub->OnClick = [this](int item) { RadioGroup4Click(item); };

  BuildImportControls(at + 1);

  // 同軸材工種割当: the work types beside the same-axis wall kinds.
  Panel106 = new QWidget(host);
  Panel106->setObjectName("Panel106");
  (new QVBoxLayout(Panel106))->setContentsMargins(0, 0, 0, 0);
  Panel106->hide();
  // Panel106 goes just after Panel101's group; if that group is not in the layout, indexOf gives
  // -1 and Panel106 lands at index 0.
  LeftToolsLayout->insertWidget(LeftToolsLayout->indexOf(toolGroups_[kToolPanel101]) + 1, Panel106);
  connect(BitBtn31, &QPushButton::clicked, this, [this] { BitBtn31Click(); });
  connect(CheckBox65, &QCheckBox::clicked, this, [this](bool on) { CheckBox65Click(on); });
  // A click in ListBox17 always moves ListBox2 to the same row; the reverse follows only while
  // CheckBox65 is ticked, keeping each kind beside its work type.
  connect(ListBox17, &QListWidget::itemClicked, this, [this] { ListBox2->setCurrentRow(ListBox17->currentRow()); });
  connect(ListBox2, &QListWidget::itemClicked, this, [this] {
    if (CheckBox65->isChecked()) ListBox17->setCurrentRow(ListBox2->currentRow());
  });

  // The fold-back of insulation: width, area and 計算 under 床 壁 天.
  QWidget* p111 = toolGroups_[kToolPanel111];
  auto* foldRow = new QHBoxLayout;
  auto* fold = new QLabel(Q("折返"), p111);
  fold->setObjectName("Label46");
  Edit31 = new QLineEdit(Q(e_.FoldBackText), p111);
  Edit31->setObjectName("Edit31");
  Edit31->setAccessibleName(Q("折返"));
  Edit31->setFixedWidth(50);
  Edit31->setToolTip(Q("断熱面から測ったプラス値を入力します。全枠の場合はAまたはaを入力します。"));
  fold->setBuddy(Edit31);
  auto* metres = new QLabel(Q("m"), p111);
  metres->setObjectName("Label47");
  Label48 = new QLabel(p111);
  Label48->setObjectName("Label48");
  BitBtn33 = new QPushButton(Q("計算"), p111);
  BitBtn33->setObjectName("BitBtn33");
  foldRow->addWidget(fold);
  foldRow->addWidget(Edit31);
  foldRow->addWidget(metres);
  foldRow->addWidget(Label48, 1);
  foldRow->addWidget(BitBtn33);
  // The fold-back row becomes the second item of Panel111's column, and only when that panel's
  // layout is a box layout.
  if (auto* col = qobject_cast<QBoxLayout*>(p111->layout())) col->insertLayout(1, foldRow);
  MakeReadyOnClick(Edit31);
  RadioGroup19->OnClick = [this](int item) { RadioGroup19Click(item); };
  connect(BitBtn33, &QPushButton::clicked, this, [this] { BitBtn33Click(); });
}

// ---- Main and sub underlays, the copy of a core-line set ----

bool TComplexFormula::OfferCoreLineSetCopy() {
  // Returns false when no underlay is registered or the copy is declined; true once the source
  // list is shown.
  if (d_.CfUnderlays.empty() ||
      UI().Ask(MsgKind::Confirmation, kAskSetCopy, Buttons::YesNo, Answer::No, false) != Answer::Yes)
    return false;
  StringGrid13->setRowCount(0);
  for (const CfUnderlayRec& u : d_.CfUnderlays) {
    const int row = StringGrid13->rowCount();
    StringGrid13->insertRow(row);
    StringGrid13->setItem(row, 0, new QTableWidgetItem(Q(u.Name())));
  }
  // The last, empty row stands for no source.
  StringGrid13->insertRow(StringGrid13->rowCount());
  StringGrid13->setItem(StringGrid13->rowCount() - 1, 0, new QTableWidgetItem);
  StringGrid13->setCurrentCell(0, 0);
  const int rows = std::min(StringGrid13->rowCount(), 8);
  // At most 8 rows show, each the default row height plus 2 px: three underlays give four rows, 4
  // × (h + 2).
  StringGrid13->setFixedHeight(rows * (StringGrid13->verticalHeader()->defaultSectionSize() + 2));
  StringGrid13Click(0);
  CheckBox71->setChecked(false);
  // panel58Tag_ 1 means copy without rooms, 2 with them; CheckBox71Click switches between them and
  // BitBtn37Click reads it.
  panel58Tag_ = 1;
  Panel112->show();
  Panel58->show();
  Panel15->show();
  return true;
}

// Returns false to let the caller treat the choice as a main underlay: RadioGroup4 not on ｻﾌﾞ, no
// underlay shown, a current index out of range, an image already registered, or AddSubUnderlay
// failing. True means it was handled, either declined, with the combo set back to the main, or
// added as a sub.
bool TComplexFormula::ChooseSubUnderlay(int index) {
  auto* mainSub = findChild<vorb::RadioGroup*>("RadioGroup4");
  if (!mainSub || mainSub->ItemIndex() != 1) return false;
  const int cur = e_.CurUnderlayIndex;
  const std::string image = ShownUnderlayName(S(ComboBox5->itemText(index)));
  // A registered image, or nothing shown to lay it over, is a main choice.
  if (!e_.UnderlayShown || cur < 0 || static_cast<size_t>(cur) >= d_.CfUnderlays.size() ||
      FindUnderlayRecord(d_.CfUnderlays, image) >= 0)
    return false;
  const std::string main = d_.CfUnderlays[static_cast<size_t>(cur)].Name();
  const std::string question =
      "メイン壁紙【" + main + "】のサブ壁紙として【" + image + "】を呼び出し規程します。\r\n実行してよろしいですか？";
  if (UI().Ask(MsgKind::Confirmation, question, Buttons::YesNo, Answer::No, false) != Answer::Yes) {
    for (int i = 0; i < ComboBox5->count(); ++i)
      if (SameNameNoCase(ShownUnderlayName(S(ComboBox5->itemText(i))), main)) {
        ComboBox5->setCurrentIndex(i);
        e_.UnderlayChoice = i;
        break;
      }
    return true;
  }
  const int added = AddSubUnderlay(d_, cur, image);
  if (added < 0) return false;
  // The added sub becomes current, its combo entry gets the "*" mark, and the rest of the form is
  // reloaded for it.
  e_.CurUnderlayIndex = added;
  e_.UnderlayName = image;
  e_.UnderlayChoice = index;
  ComboBox5->setItemText(index, Q("*" + image));
  if (static_cast<size_t>(index) < e_.UnderlayChoices.size()) e_.UnderlayChoices[static_cast<size_t>(index)] = "*" + image;
  // The main's core lines stay current: the sub shares its set.
  LoadChosenUnderlay();
  ShowUnderlayScaleState();
  PaintBox3->Shown = image;
  FillRoomGrid();
  ShowCoreLineCounts();
  ShowUnderlayPanels();
  PaintBox1->update();
  return true;
}

void TComplexFormula::ShowUnderlayPanels() {
  // Item 0 of ComboBox5 means no underlay chosen. With a choice the multiplier is shown when the
  // current index is within CfUnderlayMuls, and otherwise Edit42 keeps its text; without one it
  // shows 1, the copy panels close and RadioGroup4 returns to ﾒｲﾝ.
  const bool chosen = ComboBox5->currentIndex() > 0;
  Panel26->setVisible(chosen);
  if (chosen) Panel26->setFixedHeight(kPanel26Height);
  const int cur = e_.CurUnderlayIndex;
  if (chosen && cur >= 0 && static_cast<size_t>(cur) < d_.CfUnderlayMuls.size())
    Edit42->setText(QString::number(d_.CfUnderlayMuls[static_cast<size_t>(cur)].Multiplier()));
  else if (!chosen)
    Edit42->setText("1");
  if (!chosen) {
    Panel112->hide();
    Panel15->hide();
    if (auto* mainSub = findChild<vorb::RadioGroup*>("RadioGroup4")) mainSub->SetItemIndex(0);
  }
}

void TComplexFormula::RadioGroup4Click(int item) {
  // Only a click on ｻﾌﾞ with no underlay shown is refused; the combo and the radio go back to
  // their first items.
  if (item != 1 || e_.UnderlayShown) return;
  ShowMessage(kSubNeedsMain);
  ComboBox5->setCurrentIndex(0);
  e_.UnderlayChoice = 0;
  if (auto* mainSub = findChild<vorb::RadioGroup*>("RadioGroup4")) mainSub->SetItemIndex(0);
}

void TComplexFormula::StringGrid13Click(int row) {
  const int last = StringGrid13->rowCount() - 1;
  // The empty last row, a row out of range or a row without an item all give kNoCopySource.
  const QTableWidgetItem* cell = row >= 0 && row < last ? StringGrid13->item(row, 0) : nullptr;
  e_.CopySource = cell ? S(cell->text()) : std::string(kNoCopySource);
  Label42->setText(Q(e_.CopySource));
}

void TComplexFormula::CheckBox71Click(bool on) {
  panel58Tag_ = on ? 2 : 1;
  e_.CopyWithRooms = on;
}

void TComplexFormula::BitBtn37Click() {
  Panel112->hide();
  Panel58->hide();
  // The copy's target and its floor, slab and rooms choice are read from the widgets as they stand
  // at the click.
  e_.UnderlayName = ShownUnderlayName(S(ComboBox5->currentText()));
  e_.FloorBoxText = S(ComboBox1->currentText());
  e_.SlabText = S(roomUi_->Edit30->text());
  e_.CopyWithRooms = panel58Tag_ == 2;
  if (!CopyCoreLineSetToUnderlay(d_, e_, geo_)) {
    // Refused with its message: the guide stays for another source or 戻る.
    Panel112->show();
    Panel58->show();
    return;
  }
  Panel15->hide();
  // The image is registered now: its entry carries the mark.
  const QString text = ComboBox5->currentText();
  // The first entry whose text equals the current one gets the "*" mark and stays chosen.
  for (int i = 0; i < ComboBox5->count(); ++i)
    if (ComboBox5->itemText(i) == text) {
      ComboBox5->setItemText(i, "*" + text);
      if (static_cast<size_t>(i) < e_.UnderlayChoices.size()) e_.UnderlayChoices[static_cast<size_t>(i)] = S("*" + text);
      ComboBox5->setCurrentIndex(i);
      e_.UnderlayChoice = i;
      break;
    }
  CfPlanView& v = PaintBox1->View();
  // The copied scale is set as both the view's current and base scale before the view is fitted.
  v.UnderlayScale = v.UnderlayBaseScale = e_.UnderlayScale;
  FitUnderlayView();
  ShowUnderlayScaleState();
  // The grid-line box is ticked only when the copy brought grid lines; the axis box is unticked so
  // no new core lines are started.
  if (auto* grid = findChild<QCheckBox*>("CheckBox87"); grid && !e_.CfCurGridLines.empty()) grid->setChecked(true);
  if (auto* axis = findChild<QCheckBox*>("CheckBox86"); axis && axis->isChecked()) axis->setChecked(false);
  CheckBox71->setChecked(false);
  panel58Tag_ = 0;
  e_.HeaderEditField = 0;
  FillRoomGrid();
  ShowCoreLineCounts();
  ShowUnderlayPanels();
  ShowUnderlayInitialAttributes();
  Edit42->setProperty("tag", 0);
  Edit42->setFocus();
  Edit42->selectAll();
  PaintBox1->update();
}

// Returns to no underlay; setCurrentIndex does not emit activated, so ComboBox5Change is run
// directly.
void TComplexFormula::BitBtn2Click() {
  Panel112->hide();
  Panel15->hide();
  ComboBox5->setCurrentIndex(0);
  ComboBox5Change(0);
}

// Every Enter paints the box yellow. A value that is not an integer is refused with the text
// selected; a valid one is stored only for a shown underlay whose index lies within the records.
void TComplexFormula::Edit42KeyDown() {
  Edit42->setStyleSheet("background-color: #FFFF00; color: #000000");
  const std::string typed = S(Edit42->text());
  int32_t mul = 0;
  if (!TryTextToInt(typed, mul)) {
    ShowError("'" + typed + "' は有効な整数値ではありません。");
    Edit42->setFocus();
    Edit42->selectAll();
    return;
  }
  Edit42->setProperty("tag", 0);
  const int cur = e_.CurUnderlayIndex;
  if (!e_.UnderlayShown || cur < 0 || static_cast<size_t>(cur) >= d_.CfUnderlays.size()) return;
  while (d_.CfUnderlayMuls.size() < d_.CfUnderlays.size()) d_.CfUnderlayMuls.push_back(DefaultUnderlayMul());
  d_.CfUnderlayMuls[static_cast<size_t>(cur)].SetI32(4, mul);
  if (e_.TiltLineInput) ComboBox1->setFocus();
}

// ---- Same-axis walls and the insulation fold-back ----

void TComplexFormula::BitBtn31Click() {
  // When ImportScheduleWallKinds reports false, the user is sent to tick the work-type assignment
  // and nothing is collected.
  if (!ImportScheduleWallKinds(d_)) {
    ShowMessage(kAssignWorkTypes);
    return;
  }
  // The grid's row count, one past its last row, is passed as the selected room.
  ShowSelectedRoom(StringGrid1->rowCount());
  BitBtn60->setEnabled(false);
  ClearRoomEditor(e_);
  CollectSameAxisWalls(d_, e_, geo_);
  FillRoomGrid();
  ShowRecalculatedRoom();
  PaintBox1->update();
}

void TComplexFormula::CheckBox65Click(bool on) {
  // ListBox9 is borrowed while the box is ticked: its parent is kept in Panel106's "home" property
  // and it goes back to the end of that parent's layout on untick.
  auto* types = findChild<QListWidget*>("ListBox9");
  Panel106->setVisible(on);
  if (on) {
    FillWallKindLists();
    // ListBox17 is cleared to -1 before row 0 is set again, so its row does change.
    ListBox17->setCurrentRow(-1);
    ListBox2->setCurrentRow(0);
    ListBox17->setCurrentRow(0);
    if (types) {
      // The work types stand beside the kinds while the box is ticked.
      Panel106->setProperty("home", QVariant::fromValue<QObject*>(types->parentWidget()));
      Panel106->layout()->addWidget(types);
      types->setCurrentRow(-1);
      types->show();
      // The "assigns" property makes the itemClicked connection once; without it each tick would
      // add another and one click would assign several times.
      if (!types->property("assigns").toBool()) {
        types->setProperty("assigns", true);
        connect(types, &QListWidget::itemClicked, this, [this] { ListBox9MouseUp(); });
      }
    }
  } else if (types) {
    if (auto* home = qobject_cast<QWidget*>(Panel106->property("home").value<QObject*>()); home && home->layout()) {
      home->layout()->addWidget(types);
      types->show();
    }
  }
  QPalette pal = CheckBox65->palette();
  // The box text is blue when ImportScheduleWallKinds reports true and red otherwise, checked
  // again on every click.
  pal.setColor(QPalette::WindowText, ImportScheduleWallKinds(d_) ? QColor(0x31, 0x92, 0xF2) : QColor(0xFF, 0, 0));
  CheckBox65->setPalette(pal);
}

void TComplexFormula::ListBox9MouseUp() {
  auto* types = findChild<QListWidget*>("ListBox9");
  const int kind = ListBox2->currentRow();
  // The work type goes to the kind chosen in ListBox2, and only while the assignment box is
  // ticked.
  if (!CheckBox65->isChecked() || !types || !types->currentItem() || kind < 0) return;
  const std::string type = S(types->currentItem()->text());
  if (!AssignWallKindWorkType(d_, kind, type)) return;
  if (QListWidgetItem* code = ListBox17->item(kind)) code->setText(Q(type));
  // On to the next kind; past the last no kind stays chosen.
  const int next = kind + 1 < ListBox2->count() ? kind + 1 : -1;
  ListBox2->setCurrentRow(next);
  ListBox17->setCurrentRow(next);
  if (next < 0) {
    ListBox2->clearSelection();
    ListBox17->clearSelection();
  }
}

void TComplexFormula::RadioGroup19Click(int item) {
  e_.FoldBackPart = item;
  // Items 0, 1 and 2 open pages 0, 2 and 3; any other item is still stored but leaves the page as
  // it is.
  const int pages[] = {0, 2, 3};
  if (item >= 0 && item < 3) PageControl2->setCurrentIndex(pages[item]);
  SetOneLayerButtonState();
  PaintBox1->update();
}

void TComplexFormula::BitBtn33Click() {
  // A room must be chosen (Edit1 not empty) and a fold-back value typed before the fold-back is
  // worked out.
  if (roomUi_->Edit1->text().isEmpty()) {
    ShowMessage(kChooseRoom);
    return;
  }
  if (Edit31->text().trimmed().isEmpty()) {
    ShowMessage(kFoldBackValue);
    Edit31->setFocus();
    return;
  }
  e_.FoldBackText = S(Edit31->text().trimmed());
  e_.FoldBackPart = RadioGroup19->ItemIndex();
  // BitBtn33's tag is 1 only for the length of CalcInsulationFoldBack.
  BitBtn33->setProperty("tag", 1);
  CalcInsulationFoldBack(d_, e_, geo_);
  BitBtn33->setProperty("tag", 0);
  RecalcCurrentRoom(d_, e_, geo_);
  ShowRecalculatedRoom();
  PaintBox1->update();
}

// ---- Copies and input conditions: drawing images from another folder ----

namespace {

// A switch box of Panel87: red and bold while its panel is open, green
// while it is closed.
void ShowSwitchState(QCheckBox* box, bool on) {
  box->setStyleSheet(on ? "QCheckBox { color: #FF0000; font-weight: bold; }" : "QCheckBox { color: #008000; }");
}

}  // namespace

// CheckBox15, Panel87, Panel120, Panel162 and CalcConditionPanel are inserted one after another
// from at.
void TComplexFormula::BuildImportControls(int at) {
  QWidget* host = LeftTools;
  CheckBox15 = CfCheck("CheckBox15", "ｺﾋﾟｰ・入力条件など", host);
  LeftToolsLayout->insertWidget(at++, CheckBox15);
  Panel87 = new QFrame(host);
  Panel87->setObjectName("Panel87");
  auto* boxes = new QHBoxLayout(Panel87);
  boxes->setContentsMargins(2, 0, 2, 0);
  CheckBox97 = CfCheck("CheckBox97", "壁紙ｺﾋﾟｰ", Panel87);
  CheckBox100 = CfCheck("CheckBox100", "仕上ｺﾋﾟｰ", Panel87);
  CheckBox103 = CfCheck("CheckBox103", "入出力条件", Panel87);
  CheckBox53 = CfCheck("CheckBox53", "計算条件", Panel87);
  // Another project's schedule comes in only while no room is registered.
  CheckBox100->setEnabled(d_.CfRooms.empty());
  for (QCheckBox* b : {CheckBox97, CheckBox100, CheckBox103, CheckBox53}) {
    ShowSwitchState(b, false);
    boxes->addWidget(b);
  }
  boxes->addStretch(1);
  Panel87->hide();
  LeftToolsLayout->insertWidget(at++, Panel87);

  // The images of another folder copied into the project.
  Panel120 = new QFrame(host);
  Panel120->setObjectName("Panel120");
  auto* col = new QVBoxLayout(Panel120);
  col->setContentsMargins(2, 0, 2, 0);
  col->setSpacing(2);
  FolderLabel = new QLabel(Panel120);
  FolderLabel->setObjectName("FolderLabel");
  FolderLabel->setWordWrap(true);
  DirectoryListBox1 = new QListWidget(Panel120);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  DirectoryListBox1->setAccessibleName(Q("フォルダー"));
  DirectoryListBox1->setMouseTracking(true);
  DirectoryListBox1->setFixedHeight(120);
  ListBox21 = new QListWidget(Panel120);
  ListBox21->setObjectName("ListBox21");
  ListBox21->setAccessibleName(Q("取込壁紙"));
  ListBox21->setFixedHeight(80);
  BitBtn47 = new QPushButton(Q("コピー取込実行"), Panel120);
  BitBtn47->setObjectName("BitBtn47");
  auto* project = new QLabel(Q("物件内の壁紙"), Panel120);
  ListBox22 = new QListWidget(Panel120);
  ListBox22->setObjectName("ListBox22");
  ListBox22->setAccessibleName(Q("物件内の壁紙"));
  ListBox22->setFixedHeight(80);
  for (QWidget* w : std::initializer_list<QWidget*>{FolderLabel, DirectoryListBox1, ListBox21, BitBtn47, project, ListBox22})
    col->addWidget(w);
  Panel120->hide();
  LeftToolsLayout->insertWidget(at++, Panel120);

  // The input conditions of the core-line set.
  Panel162 = new QFrame(host);
  Panel162->setObjectName("Panel162");
  auto* rows = new QVBoxLayout(Panel162);
  rows->setContentsMargins(2, 0, 2, 0);
  auto* reachRow = new QHBoxLayout;
  auto* reach = new QLabel(Q("建具共有壁隣接値"), Panel162);
  e_.OpeningReachText = d_.Condition.FittingReach;  // the project's saved reach
  Edit44 = new QLineEdit(Q(e_.OpeningReachText), Panel162);
  Edit44->setObjectName("Edit44");
  Edit44->setAccessibleName(Q("建具共有壁隣接値"));
  Edit44->setFixedWidth(50);
  reach->setBuddy(Edit44);
  reachRow->addWidget(reach);
  reachRow->addWidget(Edit44);
  reachRow->addWidget(new QLabel(Q("mm"), Panel162));
  reachRow->addStretch(1);
  rows->addLayout(reachRow);
  CheckBox110 = CfCheck("CheckBox110", "壁紙Adj後に元壁紙を削除", Panel162);
  CheckBox110->setChecked(d_.Condition.DropOriginal);
  rows->addWidget(CheckBox110);
  Panel162->hide();
  LeftToolsLayout->insertWidget(at++, Panel162);

  // The calculation conditions.
  CalcConditionPanel = new QFrame(host);
  CalcConditionPanel->setObjectName("CalcConditionPanel");
  auto* calc = new QGridLayout(CalcConditionPanel);
  calc->setContentsMargins(2, 0, 2, 0);
  // Builds one labelled row of the grid (caption, a 45 px box showing the stored value, unit) and
  // returns the box.
  const auto conditionBox = [this, calc](const char* name, const char* caption, const char* unit,
                                         const std::string& value, int row) {
    auto* label = new QLabel(Q(caption), CalcConditionPanel);
    label->setWordWrap(true);
    auto* box = new QLineEdit(Q(value), CalcConditionPanel);
    box->setObjectName(name);
    box->setAccessibleName(Q(caption));
    box->setFixedWidth(45);
    label->setBuddy(box);
    calc->addWidget(label, row, 0);
    calc->addWidget(box, row, 1);
    calc->addWidget(new QLabel(Q(unit), CalcConditionPanel), row, 2);
    return box;
  };
  Edit20 = conditionBox("Edit20", "ｶｰﾃﾝ・ﾌﾞﾗｲﾝﾄﾞ巾の建具巾への加算", "m", d_.Condition.CurtainPlus, 0);
  Edit26 = conditionBox("Edit26", "控除しない梁取合い面積", "m2以下", d_.Condition.BeamMin, 1);
  calc->setColumnStretch(0, 1);
  CalcConditionPanel->hide();
  LeftToolsLayout->insertWidget(at, CalcConditionPanel);
  // On Enter the trimmed text is kept as typed once it parses as a number; otherwise the stored
  // text comes back.
  OnEnter(Edit20, [this] { ConditionEntered(Edit20, d_.Condition.CurtainPlus); });
  OnEnter(Edit26, [this] { ConditionEntered(Edit26, d_.Condition.BeamMin); });
  connect(CheckBox53, &QCheckBox::toggled, this, [this](bool on) { CheckBox53Click(on); });
  // A click in a condition box makes it ready for a new value.
  for (QLineEdit* box : {Edit44, Edit20, Edit26, Edit42}) MakeReadyOnClick(box);

  connect(CheckBox15, &QCheckBox::clicked, this, [this](bool on) { CheckBox15Click(on); });
  connect(CheckBox97, &QCheckBox::toggled, this, [this](bool on) { CheckBox97Click(on); });
  connect(CheckBox100, &QCheckBox::toggled, this, [this](bool on) { CheckBox100Click(on); });
  connect(CheckBox103, &QCheckBox::toggled, this, [this](bool on) { CheckBox103Click(on); });
  connect(DirectoryListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    const std::string name = S(it->text());
    // ".." moves to the parent of the current import folder; any other entry opens that subfolder.
    DirectoryListBox1Change(name == ".." ? importFolder_.parent_path() : importFolder_ / PathOf(name));
  });
  connect(DirectoryListBox1, &QListWidget::itemEntered, this,
          [this](QListWidgetItem* it) { DirectoryListBox1->setToolTip(it->text()); });
  connect(BitBtn47, &QPushButton::clicked, this, [this] { BitBtn47Click(); });
  // The delete-original choice takes effect at once; BitBtn49Click reads it after each adjustment.
  connect(CheckBox110, &QCheckBox::toggled, this, [this](bool on) { d_.Condition.DropOriginal = on; });
  OnEnter(Edit44, [this] {
    ConditionEntered(Edit44, d_.Condition.FittingReach);
    e_.OpeningReachText = d_.Condition.FittingReach;
  });
}

// Unticking clears each switch, and each one's toggled handler then hides its own panel; toggled
// fires only for the switches that were on.
void TComplexFormula::CheckBox15Click(bool on) {
  Panel87->setVisible(on);
  if (on) return;
  // Each box closes its own panel.
  for (const char* name : {"CheckBox100", "CheckBox97", "CheckBox103", "CheckBox53"})
    if (auto* box = findChild<QCheckBox*>(name)) box->setChecked(false);
}

void TComplexFormula::CheckBox97Click(bool on) {
  ShowSwitchState(CheckBox97, on);
  // 壁紙ｺﾋﾟｰ and 仕上ｺﾋﾟｰ exclude each other. Turning this one on unticks 仕上ｺﾋﾟｰ, whose handler sees
  // this box already ticked and keeps Panel120 open.
  if (on && CheckBox100->isChecked()) CheckBox100->setChecked(false);
  Panel120->setVisible(on);
  ListBox22->setVisible(on);
  if (!on) {
    // The images copied in are listed; the shown one stays chosen.
    const std::string shown = e_.UnderlayShown ? e_.UnderlayName : std::string();
    FillUnderlayList();
    // The search starts at 1 because item 0 stands for no underlay, and it is skipped when nothing
    // was shown.
    for (int i = 1; i < ComboBox5->count() && !shown.empty(); ++i)
      if (SameNameNoCase(ShownUnderlayName(S(ComboBox5->itemText(i))), shown)) {
        ComboBox5->setCurrentIndex(i);
        e_.UnderlayChoice = i;
        break;
      }
    return;
  }
  // The first opening starts in the work folder's parent; later ones return to the folder last
  // browsed.
  if (importFolder_.empty()) importFolder_ = d_.WorkFolder.parent_path();
  DirectoryListBox1Change(importFolder_);
  ListProjectJpegs();
}

void TComplexFormula::CheckBox100Click(bool on) {
  if (on && !d_.CfRooms.empty()) {
    ShowInformation("登録済みの部屋（場所）があるため別仕上表の取込（統合）はできません。\r\n"
                    "登録されている部屋（場所）を全て抹消してから作業してください。");
    // The blocker keeps the untick from emitting toggled, so this handler does not run again.
    const QSignalBlocker block(CheckBox100);
    CheckBox100->setChecked(false);
    ShowSwitchState(CheckBox100, false);
    return;
  }
  ShowSwitchState(CheckBox100, on);
  // The folder list serves both copies; with 仕上ｺﾋﾟｰ the project's
  // images are left out.
  if (on) {
    // 壁紙ｺﾋﾟｰ is unticked first, and its handler hides Panel120; the next line shows it again.
    if (CheckBox97->isChecked()) CheckBox97->setChecked(false);
    Panel120->setVisible(true);
    ListBox22->hide();
    if (importFolder_.empty()) importFolder_ = d_.WorkFolder.parent_path();
    DirectoryListBox1Change(importFolder_);
  } else if (!CheckBox97->isChecked()) {
    Panel120->setVisible(false);
  }
}

void TComplexFormula::CheckBox103Click(bool on) {
  ShowSwitchState(CheckBox103, on);
  Panel162->setVisible(on);
}

void TComplexFormula::CheckBox53Click(bool on) {
  ShowSwitchState(CheckBox53, on);
  CalcConditionPanel->setVisible(on);
}

// On a value that is not a number the box gets the stored text back and is selected for retyping;
// the stored text changes only on success.
void TComplexFormula::ConditionEntered(QLineEdit* box, std::string& stored) {
  double value = 0;
  const std::string typed = S(box->text().trimmed());
  if (!TryTextToReal(typed, value)) {
    ShowError(NotRealMessage(typed));
    box->setText(Q(stored));
    box->setFocus();
    box->selectAll();
    return;
  }
  stored = typed;
}

void TComplexFormula::DirectoryListBox1Change(const fs::path& folder) {
  std::error_code ec;
  // weakly_canonical resolves ".." and links; when it fails the path is kept as given.
  const fs::path chosen = fs::weakly_canonical(folder, ec);
  importFolder_ = ec ? folder : chosen;
  FolderLabel->setText(QString::fromStdString(importFolder_.string()));
  DirectoryListBox1->clear();
  // ".." is listed only when the folder has a parent other than itself, so it does not appear at a
  // root.
  if (importFolder_.has_parent_path() && importFolder_.parent_path() != importFolder_) DirectoryListBox1->addItem("..");
  std::vector<std::string> folders;
  // An error while reading the folder ends the listing with the folders found so far; names are
  // sorted before they are shown.
  for (fs::directory_iterator it(importFolder_, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) folders.push_back(it->path().filename().string());
  std::sort(folders.begin(), folders.end());
  for (const std::string& f : folders) DirectoryListBox1->addItem(QString::fromStdString(f));
  ListBox21->clear();
  for (const std::string& name : ListFolderJpegs(importFolder_)) ListBox21->addItem(QString::fromStdString(name));
}

void TComplexFormula::ListProjectJpegs() {
  ListBox22->clear();
  for (const std::string& name : vorb::ListProjectJpegs(d_.WorkFolder)) ListBox22->addItem(QString::fromStdString(name));
}

void TComplexFormula::BitBtn47Click() {
  // With 仕上ｺﾋﾟｰ ticked the button merges a schedule; otherwise it copies the chosen image, and
  // only one that is selected.
  if (CheckBox100->isChecked()) {
    MergeScheduleFromFolder();
    return;
  }
  const QListWidgetItem* chosen = ListBox21->currentItem();
  if (!chosen || !ListBox21->currentItem()->isSelected()) return;
  const std::string f = S(chosen->text());
  if (UI().Ask(MsgKind::Confirmation,
               "【" + f + "】ファイルを現在の物件で使用できるように、物件データ内にコピーします。\r\n指定フォルダー内の【" + f +
                   "】はそのまま残ります。\r\nはい(Y)でコピー/貼り付けを実行します。",
               Buttons::YesNo, Answer::Yes, false) != Answer::Yes)
    return;
  // A name the project already has is not copied again; a failed copy is
  // reported by the copy itself.
  CopyUnderlayImages(importFolder_, f, d_.WorkFolder);
  ListProjectJpegs();
}

void TComplexFormula::MergeScheduleFromFolder() {
  // ListBox21 shows the merge's entries whatever the outcome; the lists are read again only after
  // a merge.
  const MergeResult r = MergeFiniSchedule(d_, importFolder_);
  ListBox21->clear();
  for (const std::string& name : r.entries) ListBox21->addItem(Q(name));
  if (r.outcome != MergeOutcome::Merged) return;
  FillScheduleRoomList();
  if (r.lineKindsRebuilt) FillLineTypeList();
  // The work types, units and master sets were read again with the schedule.
  FillMeasureUnitList();
  FillMasterSetBox();
  RefreshMaterialLists();
  // Unticking closes the folder panel through CheckBox100Click unless 壁紙ｺﾋﾟｰ is ticked.
  CheckBox100->setChecked(false);
}

}  // namespace vorb
