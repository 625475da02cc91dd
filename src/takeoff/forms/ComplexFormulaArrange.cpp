// The arrangement of the take-off window's columns: the left tool column
// scrolls when its groups are taller than the window, and the splitters
// beside it, before the room column and under the plan let the estimator
// share the window out. Every width and height taken from a splitter or
// from an underlay choice leaves the other panels at least their least
// size, so that the window never grows past the screen and the room
// column stays whole: the plan, in the middle, gives way. The help pane
// beside the plan lists the manuals of the shared folder.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "common/Files.h"
#include "common/UserIO.h"
#include "common/forms/EventHook.h"
#include "common/draw/QtText.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/items/CfPanelSizes.h"

namespace vorb {

namespace {

constexpr int kAroundFittingsTab = 4;
constexpr int kToolsWidth = 240;     // the tools' working width inside the column
constexpr int kRoomColumnLeast = 230;
constexpr int kHelpPaneWidth = 200;
constexpr int kRoomNameLeast = 150;
constexpr int kPlanReserve = 200;
// The plan keeps this much beside and under the panes its bars size; a
// pane or the elevation is never dragged smaller than its least.
constexpr int kPlanLeast = 200;
constexpr int kSidePaneLeast = 100;
constexpr int kElevationLeast = 80;

}  // namespace

namespace {

// The panes beside and above the plan and the bars that size them.
struct PlanBars {
  QWidget *frame, *master, *help, *elevation, *side, *above;
};

// The master panel, else the help pane, when one is open beside the plan.
QWidget* SidePaneOf(const PlanBars& b) {
  if (b.master->isVisibleTo(b.frame)) return b.master;
  if (b.help->isVisibleTo(b.frame)) return b.help;
  return nullptr;
}

// Each bar shows only with its pane.
void ShowPlanBars(const PlanBars& b) {
  if (b.side) b.side->setVisible(SidePaneOf(b) != nullptr);
  if (b.above) b.above->setVisible(b.elevation->isVisibleTo(b.frame));
}

}  // namespace

// A splitter: a thin bar dragged with the left button. The travel from the
// press goes to OnDrag while the button is held, OnMoved follows the release.
class CfSplitterBar : public QFrame {
 public:
  CfSplitterBar(Qt::Orientation across, const char* name, const char* accessible, QWidget* parent)
      : QFrame(parent), across_(across) {
    setObjectName(name);
    setAccessibleName(Q(accessible));
    setFrameShape(QFrame::NoFrame);
    setCursor(across == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    if (across == Qt::Horizontal)
      setFixedWidth(4);
    else
      setFixedHeight(4);
  }
  std::function<void()> OnPress;
  std::function<void(int)> OnDrag;
  std::function<void()> OnMoved;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    from_ = Travel(e);
    held_ = true;
    if (OnPress) OnPress();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (held_ && OnDrag) OnDrag(Travel(e) - from_);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!held_ || e->button() != Qt::LeftButton) return;
    if (OnDrag) OnDrag(Travel(e) - from_);
    held_ = false;
    if (OnMoved) OnMoved();
  }

 private:
  // The bar moves as it is dragged: the travel is measured on the screen.
  int Travel(const QMouseEvent* e) const {
    const QPointF p = e->globalPosition();
    return static_cast<int>(across_ == Qt::Horizontal ? p.x() : p.y());
  }
  Qt::Orientation across_;
  int from_ = 0;
  bool held_ = false;
};

void TComplexFormula::BuildArrangeControls() {
  auto* row = qobject_cast<QHBoxLayout*>(Panel2->layout());
  // The splitters stand between the columns.
  row->setSpacing(0);
  // The left tools scroll inside their column.
  const int at = row->indexOf(LeftTools);
  row->removeWidget(LeftTools);
  Panel3 = new QScrollArea(Panel2);
  Panel3->setObjectName("Panel3");
  Panel3->setAccessibleName(Q("ツール欄"));
  Panel3->setFrameShape(QFrame::NoFrame);
  Panel3->setWidgetResizable(true);
  Panel3->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Panel3->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  const int toolsWidth = std::max(kToolsWidth, LeftToolsLayout->minimumSize().width());
  LeftTools->setMinimumWidth(toolsWidth);
  LeftTools->setMaximumWidth(QWIDGETSIZE_MAX);
  Panel3->setWidget(LeftTools);
  toolColumnWidth_ = toolsWidth + Panel3->verticalScrollBar()->sizeHint().width();
  Panel3->setFixedWidth(toolColumnWidth_);
  row->insertWidget(at, Panel3);

  Splitter12 = new CfSplitterBar(Qt::Horizontal, "Splitter12", "ツール欄の幅", Panel2);
  row->insertWidget(at + 1, Splitter12);
  Splitter1 = new CfSplitterBar(Qt::Horizontal, "Splitter1", "部屋欄の幅", Panel2);
  row->insertWidget(row->indexOf(RoomPanel), Splitter1);
  RoomPanel->setMinimumWidth(kRoomColumnLeast);
  RoomPanel->setMaximumWidth(QWIDGETSIZE_MAX);
  RoomPanel->setFixedWidth(kRoomColumnLeast);

  // The splitter under the plan, above the core-line counters.
  if (QVBoxLayout* centre = CentreColumn()) {
    Splitter9 = new CfSplitterBar(Qt::Vertical, "Splitter9", "平面図の高さ", Panel2);
    centre->insertWidget(PlanItemIndex(centre) + 1, Splitter9);
  }

  // A drag widens a column by no more than the window has to spare at the press.
  Splitter12->OnPress = [this] {
    splitterStart_ = Panel3->width();
    splitterMost_ = splitterStart_ + CentreSlack();
  };
  Splitter12->OnDrag = [this](int travel) { SetToolColumnWidth(splitterStart_ + travel); };
  Splitter12->OnMoved = [this] { Splitter12Moved(); };
  Splitter1->OnPress = [this] {
    splitterStart_ = RoomPanel->width();
    splitterMost_ = splitterStart_ + CentreSlack();
  };
  Splitter1->OnDrag = [this](int travel) { SetRoomColumnWidth(splitterStart_ - travel); };
  Splitter1->OnMoved = [this] { Splitter1Moved(); };
  if (Splitter9) {
    Splitter9->OnPress = [this] {
      splitterStart_ = Panel25->height();
      splitterMost_ = ItemPanelMost();
    };
    Splitter9->OnDrag = [this](int travel) { SetItemPanelHeight(splitterStart_ - travel, splitterMost_); };
    Splitter9->OnMoved = [this] { Splitter1Moved(); };
  }

  // The room name gives up some of its box before the window grows.
  if (auto* name = HeaderPanel->findChild<QLineEdit*>("Edit1")) name->setMinimumWidth(kRoomNameLeast);
  // The measure boxes carry the open room's values in their captions: the
  // last of them join the row of 再計算, which has room to spare, so that
  // the row of the line input does not outgrow the window.
  if (QBoxLayout* recalc = BoxLayoutHolding(HeaderPanel, findChild<QWidget*>("BitBtn60"))) {
    int slot = recalc->count();
    if (slot > 0 && recalc->itemAt(slot - 1)->spacerItem()) --slot;
    for (const char* name : {"CheckBox9", "CheckBox10", "CheckBox105"}) {
      auto* box = HeaderPanel->findChild<QWidget*>(name);
      QBoxLayout* row = box ? BoxLayoutHolding(HeaderPanel, box) : nullptr;
      if (!row || row == recalc) continue;
      row->removeWidget(box);
      recalc->insertWidget(slot++, box);
    }
  }

  // The elevation stands on white.
  ElevationPanel->setObjectName("Panel23");
  ElevationPanel->setAutoFillBackground(true);
  QPalette white = ElevationPanel->palette();
  white.setColor(QPalette::Window, Qt::white);
  ElevationPanel->setPalette(white);
  new EventHook(ElevationPanel, [this](QEvent* ev) {
    if (ev->type() == QEvent::Resize && currentPage_ == kAroundFittingsTab) LayoutAroundFittingsGrid();
    return false;
  });

  // The help pane: the manuals of the shared folder.
  Panel10 = new QFrame(Panel2);
  Panel10->setObjectName("Panel10");
  auto* help = new QVBoxLayout(Panel10);
  help->setContentsMargins(2, 2, 2, 2);
  auto* chooserLabel = new QLabel(Q("表示マニュアル選択"), Panel10);
  ComboBox6 = new QComboBox(Panel10);
  ComboBox6->setObjectName("ComboBox6");
  ComboBox6->setAccessibleName(Q("表示マニュアル選択"));
  chooserLabel->setBuddy(ComboBox6);
  help->addWidget(chooserLabel);
  help->addWidget(ComboBox6);
  help->addStretch(1);
  Panel10->setFixedWidth(0);
  Panel10->hide();
  // Beside the plan, which gives way to it as to the master panel.
  QBoxLayout* planRow = nullptr;
  if (QVBoxLayout* centre = CentreColumn()) planRow = qobject_cast<QBoxLayout*>(centre->itemAt(PlanItemIndex(centre))->layout());
  (planRow ? planRow : static_cast<QBoxLayout*>(row))->addWidget(Panel10);
  connect(ComboBox6, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboBox6Change(); });

  // Beside the plan, while the master panel or the help pane is open, a bar
  // sizes that pane; under the elevation, while 立面 shows it, a bar sizes
  // the elevation. The plan gives way to both and keeps kPlanLeast.
  if (planRow && planRow->indexOf(Panel8) >= 0) {
    Splitter2 = new CfSplitterBar(Qt::Horizontal, "Splitter2", "マスタ・ヘルプ欄の幅", Panel2);
    planRow->insertWidget(planRow->indexOf(Panel8) + 1, Splitter2);
    Splitter2->OnPress = [this] {
      QWidget* pane = SidePaneOpen();
      splitterStart_ = pane ? pane->width() : 0;
      splitterMost_ = splitterStart_ + std::max(0, Panel8->width() - kPlanLeast);
    };
    Splitter2->OnDrag = [this](int travel) {
      if (QWidget* pane = SidePaneOpen())
        pane->setFixedWidth(std::clamp(splitterStart_ - travel, kSidePaneLeast, std::max(kSidePaneLeast, splitterMost_)));
    };
    Splitter2->OnMoved = [this] { Splitter2Moved(); };
  }
  if (QVBoxLayout* centre = CentreColumn()) {
    Splitter3 = new CfSplitterBar(Qt::Vertical, "Splitter3", "立面図の高さ", Panel2);
    centre->insertWidget(PlanItemIndex(centre), Splitter3);
    Splitter3->OnPress = [this] {
      splitterStart_ = PaintBox2->height();
      splitterMost_ = splitterStart_ + std::max(0, Panel8->height() - kPlanLeast);
    };
    Splitter3->OnDrag = [this](int travel) {
      PaintBox2->setFixedHeight(
          std::clamp(splitterStart_ + travel, kElevationLeast, std::max(kElevationLeast, splitterMost_)));
    };
    Splitter3->OnMoved = [this] { Splitter2Moved(); };
  }
  // The hooks hold the widgets, not the window: the dialog hides its panes
  // on the way out, after the window itself is gone.
  const PlanBars bars{Panel2, Panel85, Panel10, ElevationPanel, Splitter2, Splitter3};
  for (QWidget* pane : {bars.master, bars.help, bars.elevation})
    new EventHook(pane, [bars](QEvent* ev) {
      if (ev->type() == QEvent::Show || ev->type() == QEvent::Hide) ShowPlanBars(bars);
      return false;
    });
  ShowPlanSplitters();
}

QWidget* TComplexFormula::SidePaneOpen() const {
  return SidePaneOf({Panel2, Panel85, Panel10, ElevationPanel, Splitter2, Splitter3});
}

void TComplexFormula::ShowPlanSplitters() { ShowPlanBars({Panel2, Panel85, Panel10, ElevationPanel, Splitter2, Splitter3}); }

void TComplexFormula::Splitter2Moved() {
  RepaintPlanView();
  sgrFukugou->viewport()->update();
}

QVBoxLayout* TComplexFormula::CentreColumn() const {
  auto* row = Panel2->layout();
  for (int i = 0; i < row->count(); ++i)
    if (auto* centre = qobject_cast<QVBoxLayout*>(row->itemAt(i)->layout()); centre && PlanItemIndex(centre) >= 0)
      return centre;
  return nullptr;
}

namespace {

// True when the layout item is the widget w, holds it, or lays out a
// widget that holds it.
bool ItemHolds(QLayoutItem* item, const QWidget* w) {
  if (QWidget* own = item->widget()) return own == w || own->isAncestorOf(w);
  if (QLayout* l = item->layout())
    for (int i = 0; i < l->count(); ++i)
      if (ItemHolds(l->itemAt(i), w)) return true;
  return false;
}

}  // namespace

int TComplexFormula::PlanItemIndex(QVBoxLayout* centre) const {
  for (int i = 0; i < centre->count(); ++i)
    if (ItemHolds(centre->itemAt(i), ScrollBox1)) return i;
  return -1;
}

int TComplexFormula::CentreSlack() const {
  return std::max(0, Panel2->width() - Panel2->layout()->minimumSize().width());
}

void TComplexFormula::SetToolColumnWidth(int width) {
  Panel3->setFixedWidth(std::clamp(width, kToolColumnLeast, std::max(kToolColumnLeast, splitterMost_)));
}

void TComplexFormula::SetRoomColumnWidth(int width) {
  RoomPanel->setFixedWidth(std::clamp(width, kRoomColumnLeast, std::max(kRoomColumnLeast, splitterMost_)));
}

int TComplexFormula::ItemPanelMost() const {
  // The plan keeps room for the print choices that open under the item grid.
  const int spare = Panel2->height() - Panel2->layout()->minimumSize().height() - kPlanReserve;
  return Panel25->height() + std::max(0, spare);
}

void TComplexFormula::SharePlanColumn(int plan, int items) {
  QVBoxLayout* centre = CentreColumn();
  if (!centre) return;
  centre->setStretch(PlanItemIndex(centre), plan);
  centre->setStretch(centre->indexOf(Panel25), items);
  Panel25->setMinimumHeight(0);
  Panel25->setMaximumHeight(QWIDGETSIZE_MAX);
}

void TComplexFormula::SetItemPanelHeight(int height, int most) {
  const int least = std::max(Panel25->layout() ? Panel25->layout()->minimumSize().height() : 0,
                             Panel25->minimumSizeHint().height());
  Panel25->setFixedHeight(std::clamp(height, least, std::max(least, most)));
}

void TComplexFormula::Splitter12Moved() {
  if (Panel3->width() < kToolColumnLeast) Panel3->setFixedWidth(kToolColumnLeast);
  if (currentPage_ == kAroundFittingsTab) LayoutAroundFittingsGrid();
}

void TComplexFormula::Splitter1Moved() {
  if (currentPage_ == kAroundFittingsTab) LayoutAroundFittingsGrid();
}

void TComplexFormula::LayoutAroundFittingsGrid() {
  // The material's name takes the width its count column leaves.
  StringGrid11->resizeColumnToContents(2);
  const int rest = StringGrid11->viewport()->width() - StringGrid11->columnWidth(2);
  StringGrid11->resizeColumnToContents(1);
  StringGrid11->setColumnWidth(1, std::max(StringGrid11->columnWidth(1), rest));
}

void TComplexFormula::LayoutUnderlayPanels(int mode) {
  QVBoxLayout* centre = CentreColumn();
  if (!centre) return;
  const int column = centre->itemAt(PlanItemIndex(centre))->geometry().height() + Panel25->height();
  const CfUnderlayPanelSizes s = vorb::LayoutUnderlayPanels(mode, column, e_.UnderlayShown);
  if (s.toolColumnsReset) Panel3->setFixedWidth(toolColumnWidth_);
  if (s.planHeight >= 0) SetItemPanelHeight(column - s.planHeight, ItemPanelMost());
  if (s.elevationClosed)
    if (auto* elevation = findChild<QCheckBox*>("CheckBox20")) elevation->setChecked(false);
}

void TComplexFormula::CheckBox25Click(bool on) {
  if (!on) {
    Panel10->hide();
    Panel10->setFixedWidth(0);
    return;
  }
  OpenManualPane(kHelpPaneWidth);
  ShowManualPage();
}

void TComplexFormula::OpenManualPane(int wanted) {
  // The plan gives way to the pane; the pane gives way where the plan has
  // nothing left to give (with the master panel open beside it), so that
  // the window keeps its width.
  int width = wanted;
  if (QWidget* home = Panel10->parentWidget(); home && !Panel10->isVisible()) {
    if (QBoxLayout* row = BoxLayoutHolding(home, Panel10)) {
      const int spare = row->geometry().width() - row->minimumSize().width() - row->spacing();
      width = std::clamp(spare, 0, wanted);
    }
  }
  Panel10->setFixedWidth(width);
  Panel10->show();
}

void TComplexFormula::ListManualPdfs() {
  ComboBox6->clear();
  for (const std::string& name : ListManualPdfNames(d_.ShareFolder)) ComboBox6->addItem(Q(name));
  ComboBox6->setCurrentIndex(-1);
}

void TComplexFormula::ComboBox6Change() {
  if (ComboBox6->currentIndex() < 0) return;
  const std::string name = S(ComboBox6->currentText());
  const fs::path file = d_.ShareFolder / fs::path(name).filename();
  std::error_code ec;
  // Only a manual the list was filled with, still in the shared folder.
  if (!IsManualPdfName(name) || !fs::is_regular_file(file, ec)) {
    ShowError("マニュアル「" + name + "」がプログラムフォルダにありません。\r\r");
    ListManualPdfs();
    return;
  }
  const QString address = Q(PathText(file));
  WebBrowser1->setText(address);
  if (OpenManual && !OpenManual(address)) ShowError("マニュアル「" + name + "」を開くことができません。\r\r");
}

}  // namespace vorb
