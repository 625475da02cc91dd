/*
 * Builds and drives a plan window's finishing-quantity run controls: a top bar for conditions, the
 * recalculation choice, calculation and the result tick, a print strip, two side panels of
 * calculation and print conditions, and a schedule-check box. FinishingRunPanel reaches the model,
 * state and engine through its FiniHost, and reaches the window through callbacks that it tests
 * before calling. A run goes BitBtn13Click, then CheckRoomSchedule, then either the check box and
 * BitBtn23Click or RunCalculation, which reads and saves the conditions, copies the radio choices
 * into state and calls the engine. Until Attach moves the label and buttons into the window's
 * Panel155 and adopts that window's grid, the check lives in the panel itself. shiyo_ keeps the
 * last shown or saved conditions so that reading the edits starts from it.
 */
#include "plan/forms/FinishingRun.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/Files.h"
#include "common/draw/QtText.h"
#include "common/forms/PrintPreview.h"
#include "shell/Global.h"
#include "plan/draw/FiniSheetPaint.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/forms/PlanLayoutApply.h"

namespace vorb {

namespace {

// Packed as 0xRRGGBB for SetRecalcColour; SetRecalcFlag picks kChanged for a tag of 1 and
// kCalculated for any other tag.
constexpr uint32_t kCalculated = 0x9DE699;  // $99E69D
constexpr uint32_t kChanged = 0xFFE1E1;     // $E1E1FF
// Pixel height that ShowCheck gives each check row, also used in its allowance for the caption.
constexpr int kCheckRow = 15;  // a row of the check grid
// Width of a shown side panel; ShowConditionPanel gives every other panel 0.
constexpr int kSideWidth = 180;

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  // Keeps the button from becoming the default button when it takes focus.
  b->setAutoDefault(false);
  return b;
}

// The top bar's buttons just wide enough for their captions.
QPushButton* BarButton(const char* name, const char* caption, QWidget* parent) {
  QPushButton* b = Button(name, caption, parent);
  // Caption advance plus 16 px of padding; a caption 40 px wide gives a 56 px button.
  b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
  return b;
}

QCheckBox* Check(const char* name, const char* caption, bool checked, QWidget* parent) {
  auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setChecked(checked);
  return c;
}

// A condition edit under its label.
struct CondEdit {
  const char* Name;
  const char* Label;
  const char* Initial;
  // False builds the edit greyed out, as for edPthNameCnd.
  bool Enabled = true;
};

// Starts at zero width and hidden; only ShowConditionPanel gives it a width.
QWidget* SidePanel(const char* name, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setFixedWidth(0);
  w->hide();
  return w;
}

}  // namespace

// Shows only the listed panel whose name matches, collapsing each other found panel to width 0; a
// name that matches none hides them all. Panel73fini is collapsed in every case.
void ShowConditionPanel(QWidget* window, const char* name) {
  for (const char* other : kConditionPanels)
    if (auto* w = window->findChild<QWidget*>(QString::fromLatin1(other))) {
      const bool shown = std::string(other) == name;
      // The print panel widens to its check boxes' captions.
      const int width = std::string(other) == "pnPrtCond" ? std::max(kSideWidth, w->sizeHint().width()) : kSideWidth;
      w->setFixedWidth(shown ? width : 0);
      w->setVisible(shown);
    }
  if (auto* w = window->findChild<QWidget*>(QStringLiteral("Panel73fini"))) w->setFixedWidth(0);
}

FinishingRunPanel::~FinishingRunPanel() = default;

// The bars and side panels are parented to the window, not to this panel, so they stay on screen
// while the panel is hidden.
FinishingRunPanel::FinishingRunPanel(FiniHost& host, QWidget* window) : QWidget(window), h_(host), window_(window) {
  printer_ = std::make_unique<QPrinter>();
  // Until the window gives it the exterior results' Panel155, the check
  // stands in a box of its own.
  hide();
  // panel155_ == this is how ShowCheck tells that Attach has not run yet.
  panel155_ = this;

  panel92_ = new QWidget(window);
  panel92_->setObjectName(QStringLiteral("Panel92"));
  auto* strip = new QHBoxLayout(panel92_);
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(2);
  auto* button26 = BarButton("Button26", "条件", panel92_);
  connect(button26, &QPushButton::clicked, this, [this] { Button26Click(); });
  strip->addWidget(button26);
  // Item 0 keeps adjustments; RunCalculation sets KeepAdjustments only when item 0 is selected.
  radio7_ = new RadioGroup(QStringLiteral("RadioGroup7"), {"修正付", "リセット"}, panel92_);
  radio7_->setAccessibleName(QStringLiteral("再計算"));
  static_cast<QBoxLayout*>(radio7_->layout())->setDirection(QBoxLayout::LeftToRight);
  radio7_->OnClick = [this](int item) { RadioGroup7Click(item); };
  strip->addWidget(radio7_);
  bit13_ = BarButton("BitBtn13", "計算", panel92_);
  connect(bit13_, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
  strip->addWidget(bit13_);
  // Starts unticked; after a finished run, RunCalculation ticks it and emits its click.
  check11_ = Check("CheckBox11", "結果", false, panel92_);
  strip->addWidget(check11_);

  panel90_ = new QWidget(window);
  panel90_->setObjectName(QStringLiteral("panel90fini"));
  auto* strip90 = new QHBoxLayout(panel90_);
  strip90->setContentsMargins(0, 0, 0, 0);
  auto* button29 = BarButton("Button29", "印刷", panel90_);
  connect(button29, &QPushButton::clicked, this, [this] { Button29Click(); });
  strip90->addWidget(button29);

  // pnCalCond: the calculation conditions.
  calc_ = SidePanel("pnCalCond", window);
  auto* calc = new QVBoxLayout(calc_);
  calc->setContentsMargins(2, 2, 2, 2);
  calc->setSpacing(1);
  // Each condition becomes a wrapped label and a named edit. The label is the edit's buddy and
  // lends it its text as the accessible name; ShowFiniShiyo and ReadFiniShiyo find the edit by
  // that name.
  auto edits = [this, calc](std::initializer_list<CondEdit> list) {
    for (const CondEdit& e : list) {
      auto* l = new QLabel(QString::fromUtf8(e.Label), calc_);
      l->setWordWrap(true);
      auto* box = new QLineEdit(QString::fromUtf8(e.Initial), calc_);
      box->setObjectName(QString::fromLatin1(e.Name));
      box->setAccessibleName(l->text());
      box->setEnabled(e.Enabled);
      l->setBuddy(box);
      calc->addWidget(l);
      calc->addWidget(box);
    }
  };
  // These texts show until ShowFiniShiyo writes a block's values.
  edits({{"edFixAreaCnd", "①開口      　  ㎡以下材料非控除", "0.5"},
         {"edJntAreaCnd", "②仕口          ㎡以下材料非控除", "0.5"},
         {"edPthHighCnd", "巾木H>      　  m(含まず)の場合", "0.05"},
         {"edPthNameCnd", "巾木名に↓を含む時壁材全控除", "", false}});
  // CheckBox31 is the box that ShowFiniShiyo and ReadFiniShiyo map to SplitUnderSkirting.
  calc->addWidget(Check("CheckBox31", "巾木下材は壁材を分割計上", true, calc_));
  edits({{"edpthlay1", "壁材の　　 から", "1"},
         {"edpthlay2", "層を控除する", "1"},
         {"edpthsublay", "ただし　　　層から↓の材料対象", "1"},
         {"Edit20", "RC外壁で最下材から     　層目 まで壁ｻｲｽﾞ（天井裏含み）で計上", "1"}});
  calc->addWidget(Check("CheckBox33", "外面柱も同条件で計上する。", true, calc_));
  calc->addWidget(Check("CheckBox34", "外面梁も同条件で計上する。", true, calc_));
  for (const char* abc : {"A", "B", "C"}) {
    // A gives EditAname and EditALay, B gives EditBName and EditBLay; the names must match
    // kWallNames and kWallLayers exactly, case included.
    const std::string name = std::string("Edit") + abc + (abc[0] == 'A' ? "name" : "Name");
    const std::string lay = std::string("Edit") + abc + "Lay";
    const std::string label = std::string(abc) + "で　　　　　　　　　　  名を含む壁";
    auto* l = new QLabel(Q(label), calc_);
    auto* n = new QLineEdit(QStringLiteral("*"), calc_);
    n->setObjectName(Q(name));
    n->setAccessibleName(Q(label));
    // Built disabled, so only ShowFiniShiyo sets the text, though ReadFiniShiyo still reads it.
    n->setEnabled(false);
    auto* l2 = new QLabel(QStringLiteral("材は　　　層↓を壁ｻｲｽﾞで計上"), calc_);
    auto* y = new QLineEdit(QStringLiteral("2"), calc_);
    y->setObjectName(Q(lay));
    y->setAccessibleName(Q(std::string(abc) + "材は　　　層↓を壁ｻｲｽﾞで計上"));
    for (QWidget* w : {static_cast<QWidget*>(l), static_cast<QWidget*>(n), static_cast<QWidget*>(l2),
                       static_cast<QWidget*>(y)})
      calc->addWidget(w);
  }
  calc->addStretch(1);

  // pnPrtCond: what to print.
  print_ = SidePanel("pnPrtCond", window);
  auto* print = new QVBoxLayout(print_);
  print->setContentsMargins(2, 2, 2, 2);
  check20_ = Check("CheckBox20", "A　計算調書", false, print_);
  check18_ = Check("CheckBox18", "B　根拠図", false, print_);
  check19_ = Check("CheckBox19", "C　部位毎の基数量説明", false, print_);
  check24_ = Check("CheckBox24", "印刷帳票の綴じ代を加味", true, print_);
  check25_ = Check("CheckBox25", "部屋逆順印刷（用紙は正順）", true, print_);
  check26_ = Check("CheckBox26", "［A→B→C］をワンセット印刷", true, print_);
  // Each box as wide as its caption: a click beside the caption is no tick.
  for (QCheckBox* c : {check20_, check18_, check19_, check24_, check25_, check26_}) print->addWidget(c, 0, Qt::AlignLeft);
  radio14_ = new RadioGroup(QStringLiteral("RadioGroup14"),
                            {"対象部屋の指定印刷", "現在階の全部屋を印刷", "全階の全部屋を印刷"}, print_);
  radio14_->setAccessibleName(QStringLiteral("印刷対象"));
  // The current floor's rooms are the default print target.
  radio14_->SetItemIndex(1);
  radio14_->OnClick = [this](int item) { RadioGroup14Click(item); };
  print->addWidget(radio14_);
  auto* button31 = Button("Button31", "印刷開始", print_);
  connect(button31, &QPushButton::clicked, this, [this] { Button31Click(); });
  auto* button33 = Button("Button33", "Printer", print_);
  // The printer chosen here is the one 印刷開始 starts from.
  connect(button33, &QPushButton::clicked, this, [this] {
    if (PrinterDialog) PrinterDialog(*printer_);
  });
  auto* bit26 = Button("BitBtn26", "全図", print_);
  connect(bit26, &QPushButton::clicked, this, [this] {
    if (ShowWholePlan) ShowWholePlan();
  });
  for (QPushButton* b : {button31, button33, bit26}) print->addWidget(b);
  print->addStretch(1);

  // Panel155: the schedule check before a run, with Panel163.
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(2, 2, 2, 2);
  label69_ = new QLabel(this);
  label69_->setObjectName(QStringLiteral("Label69"));
  label69_->setWordWrap(true);
  col->addWidget(label69_);
  // Three columns at first; FillCheckGrid and SizeCheckColumns widen it as needed.
  grid6_ = new QTableWidget(0, 3, this);
  grid6_->setObjectName(QStringLiteral("StringGrid6"));
  grid6_->setAccessibleName(QStringLiteral("不明確な小部位"));
  grid6_->horizontalHeader()->hide();
  grid6_->verticalHeader()->hide();
  grid6_->horizontalHeader()->setStretchLastSection(true);
  grid6_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  col->addWidget(grid6_, 1);
  panel163_ = new QWidget(this);
  panel163_->setObjectName(QStringLiteral("Panel163"));
  auto* run = new QVBoxLayout(panel163_);
  run->setContentsMargins(0, 0, 0, 0);
  radio28_ = new RadioGroup(QStringLiteral("RadioGroup28"), {"仕上材あいまい適用", "仕上材完全一致適用"}, panel163_);
  radio28_->setAccessibleName(QStringLiteral("仕上材適用"));
  run->addWidget(radio28_);
  auto* buttons = new QHBoxLayout;
  bit23_ = Button("BitBtn23", "計算実行", panel163_);
  connect(bit23_, &QPushButton::clicked, this, [this] { BitBtn23Click(); });
  auto* bit24 = Button("BitBtn24", "照合印刷", panel163_);
  // Built disabled, with no click handler.
  bit24->setEnabled(false);
  auto* bit25 = Button("BitBtn25", "計算ｷｬﾝｾﾙ", panel163_);
  connect(bit25, &QPushButton::clicked, this, [this] { BitBtn25Click(); });
  for (QPushButton* b : {bit23_, bit24, bit25}) buttons->addWidget(b);
  run->addLayout(buttons);
  col->addWidget(panel163_);
}

// Requires panel155 to have a box layout. Puts label69_ first and panel163_ last in it, then
// replaces the panel's own grid with the window's grid6. From here on, ShowCheck and the resize
// filter work on panel155.
void FinishingRunPanel::Attach(QWidget* panel155, QTableWidget* grid6) {
  auto* box = qobject_cast<QBoxLayout*>(panel155->layout());
  label69_->setParent(panel155);
  box->insertWidget(0, label69_);
  panel163_->setParent(panel155);
  box->addWidget(panel163_);
  // Any rows filled before Attach are lost with the old grid.
  delete grid6_;
  grid6_ = grid6;
  panel155_ = panel155;
  // The height ShowCheck(false) restores.
  baseHeight_ = panel155->minimumHeight();
  panel155->installEventFilter(this);
  label69_->hide();
  panel163_->hide();
}

void FinishingRunPanel::ShowCheck(bool shown) {
  // While the check shows it has the whole panel: the exterior material
  // side beside the grid gives up its width, and the panel is as high as
  // the listed rooms ask (a row of 15 each, the heading and the buttons).
  if (panel155_ != this) {
    for (const char* name : {"RadioGroup27", "Panel160", "Edit37", "StringGrid7"})
      if (QWidget* w = panel155_->findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(!shown);
    for (QLabel* l : panel155_->findChildren<QLabel*>())
      if (l->buddy() && l->buddy()->objectName() == QStringLiteral("Edit37")) l->setVisible(!shown);
    grid6_->horizontalHeader()->setVisible(!shown);
    if (shown) {
      // Row 0 is the heading. Five rows give four problems, so with a 1 px frame the grid needs
      // (4+1)*15+2+4 = 81 px.
      const int problems = std::max(0, grid6_->rowCount() - 1);
      grid6_->verticalHeader()->setMinimumSectionSize(1);
      for (int r = 0; r < grid6_->rowCount(); ++r) grid6_->setRowHeight(r, kCheckRow);
      // The heading and a row per room, the choice and the buttons under
      // them (stacked, so taller than one strip), the check's text and the
      // panel's caption above.
      radio28_->setFixedWidth(300);
      // A 30 px label gives captions of 30+15+4 = 49. With an 81 px grid and a 60 px button block,
      // the panel is 81+60+49+8 = 198 high.
      const int captions = label69_->sizeHint().height() + kCheckRow + 4;
      const int grid = (problems + 1) * kCheckRow + 2 * grid6_->frameWidth() + 4;
      panel155_->setFixedHeight(grid + panel163_->sizeHint().height() + captions + 8);
      SizeCheckColumns();
    } else {
      panel155_->setFixedHeight(baseHeight_);
    }
  }
  // Hides the label only; callers call label69_->show() before ShowCheck(true).
  if (!shown) label69_->hide();
  panel163_->setVisible(shown);
  panel155_->setVisible(shown);
  // Once the shown panel has its width, the columns follow it.
  if (shown && panel155_ != this) QTimer::singleShot(0, this, [this] { SizeCheckColumns(); });
}

// Each share list sums to ten tenths, so the columns fill the panel; columns past the seventh get
// width 0. At 800 px, w is 80 and the check widths are 200, 96, 96, 96, 240, 72, 0. The buttons
// take column 5's width (72) in the check and column 2's (80) for rejected corrections, but never
// less than their minimum hint.
void FinishingRunPanel::SizeCheckColumns() {
  // Tenths of the panel. The check: 部屋名 2.5, the three sub-parts 1.2
  // each, 2次壁 3, 備考 0.9 (the buttons under it as wide). The rejected
  // corrections: room 1, part 1.25, range 1 (the buttons as wide), formula
  // 1.25, name and specification 2.5 each, result 0.5; 計算ｷｬﾝｾﾙ put away.
  const double checkShares[] = {2.5, 1.2, 1.2, 1.2, 3, 0.9, 0};
  const double rejectedShares[] = {1, 1.25, 1, 1.25, 2.5, 2.5, 0.5};
  const double* shares = rejectedShown_ ? rejectedShares : checkShares;
  const double w = panel155_->width() / 10.0;
  // Guarantees seven columns so that every share has a column to size.
  grid6_->setColumnCount(std::max(grid6_->columnCount(), 7));
  for (int k = 0; k < grid6_->columnCount(); ++k)
    grid6_->setColumnWidth(k, k < 7 ? static_cast<int>(std::lround(shares[k] * w)) : 0);
  const int buttons = grid6_->columnWidth(rejectedShown_ ? 2 : 5);
  for (const char* name : {"BitBtn23", "BitBtn24", "BitBtn25"})
    if (auto* b = panel163_->findChild<QPushButton*>(QString::fromLatin1(name)))
      b->setFixedWidth(std::max(b->minimumSizeHint().width(), buttons));
  // While rejected corrections show, BitBtn23 carries 左条件で終了 and is the only way out, so cancel is
  // hidden.
  if (auto* cancel = panel163_->findChild<QPushButton*>(QStringLiteral("BitBtn25"))) cancel->setVisible(!rejectedShown_);
  // The heading row in the fixed colour: $E1E1FF, $99E69D for the corrections.
  const QColor fixed = rejectedShown_ ? QColor(0x9D, 0xE6, 0x99) : QColor(0xFF, 0xE1, 0xE1);
  for (int k = 0; k < grid6_->columnCount(); ++k)
    if (QTableWidgetItem* it = grid6_->item(0, k)) it->setBackground(fixed);
}

bool FinishingRunPanel::eventFilter(QObject* o, QEvent* e) {
  // The check's columns follow the panel's width.
  if (o == panel155_ && e->type() == QEvent::Resize && panel163_->isVisible()) SizeCheckColumns();
  return QWidget::eventFilter(o, e);
}

// Consumes pendingRecalc_. A value of 1 re-enables Button26, BitBtn13 and the radio and selects
// 修正付; any other value only selects リセット. The reset to 0 means a second call selects リセット.
void FinishingRunPanel::ApplyFiniRecalcFlag() {
  if (pendingRecalc_ == 1) {
    for (const char* name : {"Button26", "BitBtn13"})
      if (QWidget* b = panel92_->findChild<QWidget*>(QString::fromLatin1(name))) b->setEnabled(true);
    radio7_->setEnabled(true);
    radio7_->SetItemIndex(0);
  } else {
    radio7_->SetItemIndex(1);
  }
  pendingRecalc_ = 0;
}

void FinishingRunPanel::SetRecalcFlag(int32_t tag) {
  recalcTag_ = tag;
  SetRecalcColour(tag == 1 ? kChanged : kCalculated);
}

void FinishingRunPanel::SetRecalcColour(uint32_t rgb) {
  // 0xFFE1E1 gives background #ffe1e1; the width of 6 with '0' fill keeps leading zero bytes, so
  // 0x00A0B0 gives #00a0b0.
  radio7_->setStyleSheet(QStringLiteral("QGroupBox { background: #%1 }").arg(rgb, 6, 16, QLatin1Char('0')));
}

// Enters work mode 20 and shows the calculation conditions; the hover is cleared so that no stale
// highlight stays.
void FinishingRunPanel::Button26Click() {
  h_.Model.PlanWorkMode = 20;
  if (ToggleToolButtons) ToggleToolButtons();
  ShowConditionPanel(window_, "pnCalCond");
  h_.State.HoverIndex = kPlanNone;
  h_.State.HoverHit = false;
}

void FinishingRunPanel::Button29Click() {
  FiniContext c = h_.Context();
  // Empties the engine's scratch list before the print conditions show.
  h_.E().ClearFiniScratchList(c);
  h_.Model.PlanWorkMode = 20;
  ShowConditionPanel(window_, "pnPrtCond");
  h_.State.HoverIndex = kPlanNone;
  h_.State.HoverHit = false;
}

void FinishingRunPanel::RadioGroup7Click(int item) {
  PlanModel& m = h_.Model;
  // Choosing リセット in mode 20, sub-mode 4 asks before clearing the outer face forms. Whatever the
  // answer, the selection returns to 修正付; in other modes the choice stands.
  if (m.PlanWorkMode == 20 && m.PlanFiniSubMode == 4 && item == 1) {
    FiniContext c = h_.Context();
    if (UI().Ask(MsgKind::Confirmation, kClearOuterLines, Buttons::YesNo, Answer::No, false) == Answer::Yes)
      h_.E().ClearOuterFaceForms(c);
    radio7_->SetItemIndex(0);
  }
  h_.State.HoverHit = false;
  h_.State.HoverOwner = h_.State.HoverIndex = kPlanNone;
  if (h_.Repaint) h_.Repaint();
}

// No results selects リセット; any result selects 修正付.
void FinishingRunPanel::ShowRecalcChoice() { radio7_->SetItemIndex(h_.Results.Results.empty() ? 1 : 0); }

void FinishingRunPanel::BitBtn13Click() {
  PlanModel& m = h_.Model;
  m.PlanWorkMode = 20;
  m.PlanFiniSubMode = 5;
  if (ToggleToolButtons) ToggleToolButtons();
  const PlanFloor& fl = m.Cur();
  // The current floor has outer-faced section data in neither its work copy nor its stored entry.
  // Declining the question returns both modes to 0 and restores the tool buttons.
  if (fl.OutFacedSecWork.Bytes.empty() && fl.Fini[kFiniOutFacedSec].Bytes.empty() &&
      UI().Ask(MsgKind::Confirmation, kNoOuterFaces, Buttons::YesNo, Answer::No, false) != Answer::Yes) {
    m.PlanWorkMode = m.PlanFiniSubMode = 0;
    if (ToggleToolButtons) ToggleToolButtons();
    return;
  }
  // -1 checks every room; an unclear schedule opens the check instead of running.
  if (CheckRoomSchedule(-1)) RunCalculation();
}

// Columns follow the longest row and never shrink; shorter rows leave empty cells. Rows of 3 and 5
// cells give 5 columns, and an empty list gives 0 rows.
void FinishingRunPanel::FillCheckGrid(const std::vector<std::vector<std::string>>& rows) {
  size_t cols = 0;
  for (const auto& r : rows) cols = std::max(cols, r.size());
  grid6_->clearContents();
  grid6_->setColumnCount(std::max(grid6_->columnCount(), static_cast<int>(cols)));
  grid6_->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t k = 0; k < rows[r].size(); ++k)
      grid6_->setItem(static_cast<int>(r), static_cast<int>(k), new QTableWidgetItem(Q(rows[r][k])));
  grid6_->resizeColumnsToContents();
}

bool FinishingRunPanel::CheckRoomSchedule(int32_t room) {
  FiniContext c = h_.Context();
  const FiniScheduleCheck check = h_.E().CheckFiniSchedule(c, room);
  // Unclear parts return false, leaving the run to BitBtn23Click.
  if (check.Unclear) {
    FillCheckGrid(check.Rows);
    rejectedShown_ = false;
    label69_->setText(QString::fromUtf8(kUnclearParts));
    radio28_->SetItems({"仕上材あいまい適用", "仕上材完全一致適用"});
    radio28_->SetItemIndex(0);
    bit23_->setText(QStringLiteral("計算実行"));
    label69_->show();
    ShowCheck(true);
    // Tag 0 makes BitBtn23Click confirm the chosen match mode before running.
    radio28Tag_ = 0;
    return false;
  }
  // A clear schedule runs with 完全一致, item 1, and tag 1, so no question is asked.
  radio28_->SetItemIndex(1);
  radio28Tag_ = 1;
  return true;
}

namespace {

// Member-pointer tables pair each edit's name with its block field, so ShowFiniShiyo and
// ReadFiniShiyo walk the same pairs.
struct ShiyoFloat {
  const char* Name;
  float FiniShiyoBlock::*Field;
};
struct ShiyoInt {
  const char* Name;
  int32_t FiniShiyoBlock::*Field;
};
constexpr ShiyoFloat kShiyoFloats[] = {{"edFixAreaCnd", &FiniShiyoBlock::OpeningArea},
                                       {"edJntAreaCnd", &FiniShiyoBlock::JointArea},
                                       {"edPthHighCnd", &FiniShiyoBlock::SkirtingHigh}};
constexpr ShiyoInt kShiyoInts[] = {{"edpthlay1", &FiniShiyoBlock::SkirtingLayer1},
                                   {"edpthlay2", &FiniShiyoBlock::SkirtingLayer2},
                                   {"edpthsublay", &FiniShiyoBlock::SkirtingSubLayer}};
constexpr const char* kWallNames[] = {"EditAname", "EditBName", "EditCName"};
constexpr const char* kWallLayers[] = {"EditALay", "EditBLay", "EditCLay"};

}  // namespace

void FinishingRunPanel::ShowFiniShiyo(const FiniShiyoBlock& b) {
  // Kept so that fields without an edit survive into ReadFiniShiyo's result.
  shiyo_ = b;
  auto edit = [this](const char* name) { return calc_->findChild<QLineEdit*>(QString::fromLatin1(name)); };
  for (const ShiyoFloat& f : kShiyoFloats) edit(f.Name)->setText(Q(FormatFix3(b.*f.Field)));
  for (const ShiyoInt& f : kShiyoInts) edit(f.Name)->setText(QString::number(b.*f.Field));
  edit("edPthNameCnd")->setText(Q(b.SkirtingName));
  for (size_t k = 0; k < 3; ++k) {
    edit(kWallNames[k])->setText(Q(b.WallName[k]));
    edit(kWallLayers[k])->setText(QString::number(b.WallLayer[k]));
  }
  // Any nonzero value ticks the box.
  calc_->findChild<QCheckBox*>(QStringLiteral("CheckBox31"))->setChecked(b.SplitUnderSkirting != 0);
}

bool FinishingRunPanel::ReadFiniShiyo(FiniShiyoBlock& b) {
  // Starts from shiyo_. Floats are read first, then the six integers in table order. The first
  // text that fails to parse shows a message, takes focus and returns false, leaving b partly
  // written. Text fields cannot fail.
  b = shiyo_;
  auto edit = [this](const char* name) { return calc_->findChild<QLineEdit*>(QString::fromLatin1(name)); };
  auto refuse = [](QLineEdit* e, const std::string& message) {
    ShowError(message);
    e->setFocus();
    return false;
  };
  for (const ShiyoFloat& f : kShiyoFloats) {
    double v = 0;
    QLineEdit* e = edit(f.Name);
    if (!TryTextToReal(S(e->text()), v)) return refuse(e, NotRealMessage(S(e->text())));
    // Parsed as double, stored narrowed to float.
    b.*f.Field = static_cast<float>(v);
  }
  std::vector<std::pair<QLineEdit*, int32_t*>> ints;
  for (const ShiyoInt& f : kShiyoInts) ints.push_back({edit(f.Name), &(b.*f.Field)});
  for (size_t k = 0; k < 3; ++k) ints.push_back({edit(kWallLayers[k]), &b.WallLayer[k]});
  for (auto& [e, field] : ints)
    if (!TryTextToInt(S(e->text()), *field)) return refuse(e, "'" + S(e->text()) + "' は有効な整数値ではありません。");
  b.SkirtingName = S(edit("edPthNameCnd")->text());
  for (size_t k = 0; k < 3; ++k) b.WallName[k] = S(edit(kWallNames[k])->text());
  b.SplitUnderSkirting = calc_->findChild<QCheckBox*>(QStringLiteral("CheckBox31"))->isChecked() ? 1 : 0;
  return true;
}

void FinishingRunPanel::RunCalculation() {
  FiniContext c = h_.Context();
  // The conditions are read and kept with the run; a text that is no
  // number stops it.
  FiniShiyoBlock block;
  // A bad text stops the run before anything is saved.
  if (!ReadFiniShiyo(block)) return;
  try {
    SaveFiniShiyo(h_.Model.WorkFolder, block);
  } catch (const FileError& e) {
    ShowError(e.what());
    return;
  }
  // shiyo_ changes only after the save succeeded.
  shiyo_ = block;
  h_.State.JointAreaLimit = block.JointArea;
  h_.State.OpeningAreaLimit = block.OpeningArea;
  h_.State.ApplyItem = radio28_->ItemIndex();
  h_.State.ApplyTag = radio28Tag_;
  h_.State.KeepAdjustments = radio7_->ItemIndex() == 0;
  if (KeepOuterRows) KeepOuterRows();
  const FiniCalcOutcome out = h_.E().CalcFiniQuantities(c);
  // Any outcome other than Done leaves mode, flags and the check as they were.
  if (out.Run != FiniRun::Done) return;
  if (!out.FloorArea.empty() && ShowFloorArea) ShowFloorArea(out.FloorArea);
  h_.Model.PlanFiniSubMode = 8;
  // 結果 ticked runs its click handler as a tick by hand does (the box may
  // be locked with the tool buttons): the bulk-room panel opens.
  if (!check11_->isChecked()) {
    check11_->setChecked(true);
    Q_EMIT check11_->clicked(true);
  }
  radio7_->SetItemIndex(0);
  // Flag 0 paints the calculated colour and is passed to the window through OnRecalcFlag.
  SetRecalcFlag(0);
  if (OnRecalcFlag) OnRecalcFlag(0);
  bit13_->setStyleSheet(QString());
  // Rejected corrections reuse the check box with other choices. BitBtn23's caption 左条件で終了 is the
  // state BitBtn23Click tests.
  if (out.CarryOverFailed) {
    FillCheckGrid(out.Rejected);
    rejectedShown_ = true;
    label69_->setText(QStringLiteral("下記補正項目は修正付再計算で組込不能でした！"));
    label69_->show();
    radio28_->SetItems({"各部位の最下行に表示", "集計で表示項目の抹消"});
    radio28_->SetItemIndex(0);
    bit23_->setText(QStringLiteral("左条件で終了"));
    ShowCheck(true);
  } else {
    ShowCheck(false);
  }
}

void FinishingRunPanel::BitBtn23Click() {
  FiniContext c = h_.Context();
  // Ends the rejected view by resetting the room result rows by the chosen item; the caption goes
  // back to 計算実行.
  if (bit23_->text() == QStringLiteral("左条件で終了")) {
    h_.E().ResetRoomResultRows(c, radio28_->ItemIndex());
    bit23_->setText(QStringLiteral("計算実行"));
    ShowCheck(false);
    return;
  }
  if (radio28Tag_ == 0) {
    const char* q = radio28_->ItemIndex() == 1 ? kRunExact : kRunFuzzy;
    if (UI().Ask(MsgKind::Confirmation, q, Buttons::YesNo, Answer::No, false) != Answer::Yes) return;
  }
  // Mode 30 does not calculate. It opens the finish groups at the first room whose TypeText is
  // "edit", else at room 0, or at kPlanNone when there are no rooms.
  if (h_.Model.PlanWorkMode == 30) {
    const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(h_.Model.Cur(), kFiniRooms);
    int32_t room = rooms.empty() ? kPlanNone : 0;
    for (size_t k = 0; k < rooms.size(); ++k)
      if (rooms[k].TypeText == "edit") {
        room = static_cast<int32_t>(k);
        break;
      }
    if (ShowFinishGroups) ShowFinishGroups(room);
    ShowCheck(false);
    if (auto* w = window_->findChild<QWidget*>(QStringLiteral("Panel171"))) w->hide();
    return;
  }
  RunCalculation();
}

void FinishingRunPanel::BitBtn25Click() {
  ShowCheck(false);
  // Cancelling returns both modes to 0 and the tool buttons to their normal state.
  h_.Model.PlanWorkMode = h_.Model.PlanFiniSubMode = 0;
  if (ToggleToolButtons) ToggleToolButtons();
  h_.State.HoverHit = false;
  if (HidePanels) HidePanels();
}

void FinishingRunPanel::Button31Click() {
  FiniContext c = h_.Context();
  FiniPrintChoice p;
  p.Sheets = check20_->isChecked();
  p.Sketches = check18_->isChecked();
  p.Explanations = check19_->isChecked();
  p.Binding = check24_->isChecked();
  p.Reversed = check25_->isChecked();
  p.OneSet = check26_->isChecked();
  p.Target = radio14_->ItemIndex();
  // Done means the engine handled printing itself; nothing more is needed.
  if (h_.E().PrintFiniTakeoff(c, p) == FiniRun::Done) return;
  // One document of every page asked for; nothing when there is none.
  if (h_.E().TakeoffSheets(c, p, 1000, 700).empty()) return;
  RunPrintJob(FiniSheetJob(QStringLiteral("材料込み数量調書"),
                           [this, p](int w, int h) {
                             FiniContext ctx = h_.Context();
                             return h_.E().TakeoffSheets(ctx, p, w, h);
                           }),
              window_, printer_.get());
}

// Only the hover index is cleared; the chosen target is read when printing starts.
void FinishingRunPanel::RadioGroup14Click(int) { h_.State.HoverIndex = kPlanNone; }

}  // namespace vorb
