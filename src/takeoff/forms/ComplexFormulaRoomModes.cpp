// The room list's sub-functions above the list (Panel142): stepping from
// the shown room by ↑ and ↓, automatically every few seconds while AS is
// ticked; the rooms of the tab sorted by floor; the list modes 確認, 印刷,
// ﾀｲﾌﾟ and 抹消 that show the room grid or the room check list with the
// panels of each mode; the grid following the pointer with the open room's
// row in yellow; the switch of the sub-functions, the guard of the manual
// room order and 編集終了 that closes the open room.
#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"
#include "common/forms/EventHook.h"
#include "plan/forms/PlanLayoutApply.h"
#include "specs/ShiyoSub.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfReportPanel.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfRoomListModes.h"
#include "takeoff/items/CfRoomSteps.h"

namespace vorb {

namespace {

// Font colours (0x00BBGGRR): idle, and giving the direction or running.
constexpr int32_t kIdleFont = 0x315100, kActiveFont = 0x0000FF, kReorderIdleFont = 0x008000;
constexpr int32_t kHighlight = 0x00FFFF;      // the open room's row
constexpr int32_t kCheckListModes = 0xE6FFE6;  // the check list in ﾀｲﾌﾟ and 抹消
constexpr int kSubFunctionsShown = 170, kSubFunctionsHidden = 100;
constexpr int kPrintPanelHeight = 245, kModePanelHeight = 25;
enum ListMode { kConfirm = 0, kPrint = 1, kType = 2, kDelete = 3 };

void SetFontColour(QWidget* w, int32_t bgr) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, FromWinColor(bgr));
  p.setColor(QPalette::ButtonText, FromWinColor(bgr));
  w->setPalette(p);
}

void SetHeight(QWidget* w, int h) {
  w->setFixedHeight(h);
  w->setVisible(h > 1);
}

// Draws the row of the open room yellow with its text black and bold;
// every other row, and the empty last row that names no room, as the grid
// draws it.
class OpenRoomRowDelegate : public QStyledItemDelegate {
 public:
  OpenRoomRowDelegate(std::function<int()> openRow, QObject* parent)
      : QStyledItemDelegate(parent), openRow_(std::move(openRow)) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.row() != openRow_() || index.row() >= index.model()->rowCount() - 1) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    p->save();
    const QColor yellow = FromWinColor(kHighlight);
    p->setPen(yellow);
    p->setBrush(yellow);
    p->drawRect(option.rect.adjusted(0, 0, -1, -1));
    QFont f = option.font;
    f.setBold(true);
    p->setFont(f);
    p->setPen(Qt::black);
    p->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
    p->restore();
  }

 private:
  std::function<int()> openRow_;
};

}  // namespace

void TComplexFormula::BuildRoomModeControls() {
  RoomUi& u = *roomUi_;
  auto* right = static_cast<QVBoxLayout*>(RoomPanel->layout());

  Panel142 = new QFrame(RoomPanel);
  Panel142->setObjectName("Panel142");
  auto* v = new QVBoxLayout(Panel142);
  v->setContentsMargins(2, 2, 2, 2);
  v->setSpacing(2);
  RadioGroup28 = CfSideBySide("RadioGroup28", "", {"確認", "印刷", "ﾀｲﾌﾟ", "抹消"}, Panel142);
  v->addWidget(RadioGroup28);

  auto* stepRow = new QHBoxLayout;
  CheckBox72 = CfCheck("CheckBox72", "AS", Panel142);
  CheckBox72->setToolTip("右欄の指定秒で自動的に表示部屋をｽｸﾛｰﾙ表示します。");
  Edit32 = new QLineEdit("3", Panel142);
  Edit32->setObjectName("Edit32");
  Edit32->setAccessibleName("AS");
  Edit32->setFixedWidth(30);
  BitBtn39 = new QPushButton("↑", Panel142);
  BitBtn39->setObjectName("BitBtn39");
  BitBtn39->setToolTip("現在の表示中の部屋から昇順（下から上へ）で自動ｽｸﾛｰﾙします。");
  BitBtn40 = new QPushButton("↓", Panel142);
  BitBtn40->setObjectName("BitBtn40");
  BitBtn40->setToolTip("現在の表示中の部屋から降順（上から下へ）で自動ｽｸﾛｰﾙします。");
  for (QPushButton* b : {BitBtn39, BitBtn40}) b->setFixedWidth(36);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox72, Edit32, BitBtn39, BitBtn40}) stepRow->addWidget(w);
  stepRow->addStretch(1);
  v->addLayout(stepRow);
  CheckBox31 = CfCheck("CheckBox31", "部屋関連ｻﾌﾞ機能", Panel142);
  v->addWidget(CheckBox31, 0, Qt::AlignLeft);

  // Shown with the sub-functions, in the panel's lower part.
  subFunctions_ = new QWidget(Panel142);
  auto* more = new QVBoxLayout(subFunctions_);
  more->setContentsMargins(0, 0, 0, 0);
  more->setSpacing(2);
  auto* sortRow = new QHBoxLayout;
  BitBtn41 = new QPushButton("階昇順↑", subFunctions_);
  BitBtn41->setObjectName("BitBtn41");
  BitBtn42 = new QPushButton("階降順↓", subFunctions_);
  BitBtn42->setObjectName("BitBtn42");
  for (QPushButton* b : {BitBtn41, BitBtn42}) {
    b->setToolTip("計算済み部屋を階により下階→上階あるいはその逆に並べ替えます。");
    sortRow->addWidget(b);
  }
  sortRow->addStretch(1);
  more->addLayout(sortRow);
  BitBtn5 = new QPushButton("編集終了（最下行へ）", subFunctions_);
  BitBtn5->setObjectName("BitBtn5");
  more->addWidget(BitBtn5, 0, Qt::AlignLeft);
  v->addWidget(subFunctions_);
  subFunctions_->hide();
  v->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox72, BitBtn39, BitBtn40}) SetFontColour(w, kIdleFont);
  right->insertWidget(0, Panel142);
  SetHeight(Panel142, kSubFunctionsHidden);

  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(3000);

  // The panels of the type and delete modes around the existing controls.
  Panel11 = u.Edit49->parentWidget();
  Panel11->setObjectName("Panel11");
  Panel93 = new QWidget(RoomPanel);
  Panel93->setObjectName("Panel93");
  auto* deleteRow = new QHBoxLayout(Panel93);
  deleteRow->setContentsMargins(0, 0, 0, 0);
  CheckBox44 = CfCheck("CheckBox44", "リストで部屋抹消", Panel93);
  right->insertWidget(right->indexOf(u.BitBtn24), Panel93);
  deleteRow->addWidget(CheckBox44);
  deleteRow->addWidget(u.BitBtn24);

  SetHeight(u.Panel151, 1);

  // The grid follows the pointer and draws the open room's row itself.
  StringGrid1->setMouseTracking(true);
  StringGrid1->setItemDelegate(new OpenRoomRowDelegate([this] { return e_.RoomListTag; }, StringGrid1));
  new EventHook(StringGrid1->viewport(), [this](QEvent* ev) {
    if (ev->type() == QEvent::MouseMove) StringGrid1MouseMove(static_cast<QMouseEvent*>(ev)->position().toPoint().y());
    return false;
  });
  new EventHook(RoomPanel, [this](QEvent* ev) {
    if (ev->type() == QEvent::Resize) Panel88Resize();
    return false;
  });
  StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
  Panel88Resize();

  connect(BitBtn39, &QPushButton::clicked, this, [this] { BitBtn39Click(); });
  connect(BitBtn40, &QPushButton::clicked, this, [this] { BitBtn40Click(); });
  connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
  connect(CheckBox72, &QCheckBox::clicked, this, [this] { CheckBox72Click(); });
  // A click in the interval box takes it for direct numeric input.
  new EventHook(Edit32, [this](QEvent* ev) {
    if (ev->type() == QEvent::MouseButtonRelease) {
      Edit32->setAttribute(Qt::WA_InputMethodEnabled, false);
      Edit32->setFocus();
    } else if (ev->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(ev)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Edit32KeyDown();
        return true;
      }
    }
    return false;
  });
  connect(BitBtn41, &QPushButton::clicked, this, [this] { SortRoomsByFloor(false); });
  connect(BitBtn42, &QPushButton::clicked, this, [this] { SortRoomsByFloor(true); });
  RadioGroup28->OnClick = [this](int item) { RadioGroup28Click(item); };
  connect(CheckBox31, &QCheckBox::clicked, this, [this] { CheckBox31Click(); });
  connect(u.CheckBox77, &QCheckBox::clicked, this, [this] { CheckBox77Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  // The first page number and the two conditions of the reports: a click
  // selects the box for typing over.
  for (QLineEdit* box : {ReportPanel->Edit51, ReportPanel->Edit52, ReportPanel->Edit25})
    new EventHook(box, [box](QEvent* ev) {
      if (ev->type() == QEvent::MouseButtonRelease) {
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->setFocus();
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
      }
      return false;
    });
}

// ---- Stepping ----

int TComplexFormula::NextStepRow(int delta) const {
  const int last = StringGrid1->rowCount() - 1;
  const int from = std::clamp(e_.RoomListTag, 0, last);
  if (delta < 0 ? from <= 0 : from >= last) return -1;
  return from + delta;
}

void TComplexFormula::BitBtn39Click() {
  stepDirection_ = CheckBox72->isChecked() ? -1 : 0;
  SetFontColour(BitBtn39, stepDirection_ < 0 ? kActiveFont : kIdleFont);
  SetFontColour(BitBtn40, kIdleFont);
  const int row = NextStepRow(-1);
  if (row < 0) return;
  StringGrid1->setCurrentCell(row, 0);
  ShowSelectedRoom(row);
}

void TComplexFormula::BitBtn40Click() {
  stepDirection_ = CheckBox72->isChecked() ? 1 : 0;
  SetFontColour(BitBtn39, kIdleFont);
  SetFontColour(BitBtn40, stepDirection_ > 0 ? kActiveFont : kIdleFont);
  const int row = NextStepRow(1);
  if (row < 0) return;
  StringGrid1->setCurrentCell(row, 0);
  ShowSelectedRoom(row);
}

void TComplexFormula::Timer2Timer() {
  // Ticks that come while a step still waits for its question's answer
  // are passed over: one question at a time.
  if (!CheckBox72->isChecked() || stepDirection_ == 0 || timerStepRunning_) return;
  int row = NextStepRow(stepDirection_);
  if (row < 0) return;
  timerStepRunning_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{timerStepRunning_};
  StringGrid1->setCurrentCell(row, 0);
  // A room drawn on another underlay is opened there only after a Yes.
  if (e_.UnderlayShown && !StepOntoRoomUnderlay(row)) return;
  ShowSelectedRoom(row);
}

bool TComplexFormula::ApplyStepInterval() {
  int32_t seconds = 0;
  const std::string text = S(Edit32->text());
  if (!TryTextToInt(text, seconds)) {
    ShowError(NotIntegerMessage(text));
    return false;
  }
  Timer2->setInterval(std::clamp(seconds, 0, 86400) * 1000);
  // The timer runs while AS is ticked; an interval of no time never ticks
  // (Qt's timer of interval 0 would tick on every pass of the event loop).
  if (CheckBox72->isChecked() && Timer2->interval() > 0) {
    if (!Timer2->isActive()) Timer2->start();
  } else {
    Timer2->stop();
  }
  return true;
}

void TComplexFormula::CheckBox72Click() {
  SetFontColour(CheckBox72, kIdleFont);
  if (!CheckBox72->isChecked()) {
    stepDirection_ = 0;
    SetFontColour(BitBtn39, kIdleFont);
    SetFontColour(BitBtn40, kIdleFont);
    Timer2->stop();
    return;
  }
  ApplyStepInterval();
  SetFontColour(CheckBox72, kActiveFont);
}

void TComplexFormula::Edit32KeyDown() {
  if (!ApplyStepInterval()) {
    Edit32->setFocus();
    return;
  }
  CheckBox72->setFocus();
}

// ---- Floor order ----

void TComplexFormula::SortRoomsByFloor(bool descending) {
  if (!roomUi_->Edit1->text().isEmpty()) {
    ShowMessage("階毎の並べ替えは、部屋が選択されていない時に実行できます。");
    return;
  }
  ReorderRoomsByList(d_, RoomsInFloorOrder(d_, e_.Page1, descending));
  ResetRoomView();
}

// ---- List modes ----

void TComplexFormula::RadioGroup28Click(int item) {
  RoomUi& u = *roomUi_;
  for (QWidget* w : {static_cast<QWidget*>(ReportPanel), Panel93, Panel11}) SetHeight(w, 0);
  if (item == kConfirm || item == kPrint) {
    u.CheckListBox2->hide();
    StringGrid1->show();
    const int last = StringGrid1->rowCount() - 1;
    StringGrid1->setCurrentCell(last, 0);
    if (item == kPrint) {
      SetHeight(ReportPanel, kPrintPanelHeight);
      ReportPanel->CheckBox34->setChecked(true);
    }
    return;
  }
  if (item != kType && item != kDelete) return;
  StringGrid1->hide();
  QPalette p = u.CheckListBox2->palette();
  p.setColor(QPalette::Base, FromWinColor(kCheckListModes));
  u.CheckListBox2->setPalette(p);
  FillRoomCheckList();
  u.CheckListBox2->show();
  CheckBox44->setChecked(true);
  SetHeight(item == kType ? Panel11 : Panel93, kModePanelHeight);
}

void TComplexFormula::FillRoomCheckList() {
  // In ﾀｲﾌﾟ and 抹消 with an underlay shown: its rooms only.
  const int mode = RadioGroup28 ? RadioGroup28->ItemIndex() : -1;
  const bool ofUnderlay = (mode == kType || mode == kDelete) && e_.UnderlayShown;
  const std::string underlay = ofUnderlay ? e_.UnderlayName : std::string();
  QListWidget* types = roomUi_->CheckListBox2;
  types->clear();
  for (const RoomCheckEntry& c : RoomCheckEntries(d_, e_.Page1, underlay)) {
    auto* it = new QListWidgetItem(Q(c.text), types);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
    it->setData(Qt::UserRole, c.tabIndex);
  }
}

std::vector<int> TComplexFormula::CheckedRoomEntries() const {
  std::vector<int> checked;
  QListWidget* l = roomUi_->CheckListBox2;
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->checkState() == Qt::Checked) checked.push_back(l->item(i)->data(Qt::UserRole).toInt());
  return checked;
}

// ---- The grid's pointer, highlight and sizes ----

void TComplexFormula::StringGrid1MouseMove(int y) {
  StringGrid1->viewport()->update();
  // The copy guide over the list keeps the list where it is.
  if (auto* guide = findChild<QWidget*>("Panel112"); guide && guide->isVisible() && guide->height() > 1) return;
  int row = StringGrid1->rowAt(y);
  if (row < 0) row = StringGrid1->rowCount() - 1;
  if (row != StringGrid1->currentRow()) StringGrid1->setCurrentCell(row, std::max(StringGrid1->currentColumn(), 0));
}

void TComplexFormula::Panel88Resize() {
  // The floor and the multiplier narrow; the name takes the rest (the
  // grid's last column stretches over what its frame leaves).
  StringGrid1->setColumnWidth(0, 25);
  StringGrid1->setColumnWidth(1, 25);
}

// ---- Sub-functions ----

void TComplexFormula::CheckBox31Click() {
  const bool shown = CheckBox31->isChecked();
  SetHeight(Panel142, shown ? kSubFunctionsShown : kSubFunctionsHidden);
  subFunctions_->setVisible(shown);
}

void TComplexFormula::CheckBox77Click() {
  RoomUi& u = *roomUi_;
  // The pick is reset whichever way the box goes (its toggle handler);
  // the prompt shows only while the order is being changed.
  SetHeight(u.Panel151, 1);
  if (!u.CheckBox77->isChecked()) {
    u.Panel151->clear();
    SetFontColour(u.CheckBox77, kReorderIdleFont);
    return;
  }
  // The order changes only with no room open: an open room is committed
  // and closed first. A room still being drawn cannot be committed and is
  // not thrown away: the switch is refused.
  if (!u.Edit1->text().isEmpty() && e_.RoomEditState > 1) ShowSelectedRoom(StringGrid1->rowCount() - 1);
  if (!u.Edit1->text().isEmpty()) {
    ShowMessage("部屋を編集中はこの機能は利用できません。");
    u.CheckBox77->setChecked(false);
    SetFontColour(u.CheckBox77, kReorderIdleFont);
    return;
  }
  SetHeight(u.Panel151, kModePanelHeight);
  SetFontColour(u.CheckBox77, kActiveFont);
}

void TComplexFormula::BitBtn5Click() { ShowSelectedRoom(StringGrid1->rowCount() - 1); }

void TComplexFormula::EnableScheduleCopyWhenNoRooms() {
  if (!d_.CfRooms.empty()) return;
  if (auto* copy = findChild<QCheckBox*>("CheckBox100")) copy->setEnabled(true);
}

}  // namespace vorb
