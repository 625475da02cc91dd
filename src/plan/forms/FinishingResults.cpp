/*
 * The finishing result view keeps one part grid per part code, laid out in three columns by part
 * group. It also holds an in-place editor (Edit16) that floats over the active grid's current
 * cell, a formula legend beside the grids, a composite list with a layer overlay, and a sketch
 * panel that can take the plan's place. Button30fini opens and closes the view: opening moves
 * ComboBox9Fini from the naming panel into Panel101, and closing stores the grids through the
 * engine and hands the box back. The engine writes h_.State (Grids, GridCode, GridSub, Edit), and
 * ShowGrids copies that state into the widgets; filling_ keeps the widgets' change signals from
 * writing back while that copy runs. Every switch away from a room first calls SaveRoomGrids and
 * stops if the engine sets StoreRefused.
 */
#include "plan/forms/FinishingResults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/draw/FiniSketchPaint.h"
#include "plan/draw/GridRowFrame.h"
#include "plan/forms/FinishingNaming.h"
#include "plan/forms/PlanLayoutApply.h"
#include "plan/view/FiniPanelLayout.h"

namespace vorb {

namespace {

// The part groups of RadioGroup5's items F1 … F5.
constexpr std::array<int32_t, 5> kItemGroups{100, 400, 300, 200, 500};
// Indexed alongside kFiniPartCodes and grids_; each caption is this label followed by the part
// code's number.
constexpr const char* kPartLabels[14] = {"床", "天", "回", "壁", "柱", "梁", "二", "壁", "柱", "二", "雑", "柱", "柱", "梁"};

// Maps a part group back to its RadioGroup5 item, e.g. group 300 gives item 2; a group not in
// kItemGroups falls to item 0 (F1).
int ItemOfGroup(int32_t group) {
  for (size_t k = 0; k < kItemGroups.size(); ++k)
    if (kItemGroups[k] == group) return static_cast<int>(k);
  return 0;
}

// Edit16: the in-place editor whose keys the result view maps.
class CellEditor : public QLineEdit {
 public:
  CellEditor(FinishingResultsPanel& panel, QWidget* parent) : QLineEdit(parent), panel_(panel) {}

 protected:
  // Keys that Edit16KeyDown consumes stop here; keys it returns false for (a plain arrow inside
  // the text, unmapped keys) get the normal line-edit handling.
  void keyPressEvent(QKeyEvent* e) override {
    if (panel_.Edit16KeyDown(e->key(), e->modifiers())) {
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
  }

 private:
  FinishingResultsPanel& panel_;
};

// A part grid: its blocks framed over the cells, its columns sized to its
// width (the detail columns 5 and 6 shown or not) and its height asked of
// the column it stands in.
class PartGridView : public QTableWidget {
 public:
  // The grid has kFiniGridRows by kFiniGridCols cells. Frames supplies the block row ranges to
  // outline, and Detail says whether the detail columns get width.
  PartGridView(QWidget* parent) : QTableWidget(kFiniGridRows, kFiniGridCols, parent) {}
  std::function<std::vector<FiniGridFrame>()> Frames;
  std::function<bool()> Detail;
  // Set by SizeSubGrids from the column's height; while it is 0 the table's own size hint stands.
  int HintHeight = 0;

  QSize sizeHint() const override {
    const QSize s = QTableWidget::sizeHint();
    return HintHeight > 0 ? QSize(s.width(), HintHeight) : s;
  }
  // The minimum is one row plus the frame, so a squeezed grid still shows a row.
  QSize minimumSizeHint() const override { return QSize(QTableWidget::minimumSizeHint().width(), OneRow()); }
  // One row and the frame.
  int OneRow() const { return rowHeight(0) + 2 * frameWidth(); }
  // Sizes columns 0 to 6 from the viewport's usable width, subtracting the scroll bar only while
  // it is visible. Negative widths from PartGridColumnWidths are clamped to 0.
  void SizeColumns() {
    const bool detail = Detail && Detail();
    const int bar = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    const std::array<int32_t, 7> w = PartGridColumnWidths(width() - bar, detail);
    for (int k = 0; k < 7; ++k) setColumnWidth(k, std::max(0, w[static_cast<size_t>(k)]));
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QTableWidget::resizeEvent(e);
    SizeColumns();
  }
  // Frames are drawn after the table has painted, on the viewport, so they scroll with the cells.
  // Each spans from the first row's column 0 to the last row's column 6, with the last row clamped
  // to the row count. A block whose two corner cells both give empty rectangles is skipped.
  void paintEvent(QPaintEvent* e) override {
    QTableWidget::paintEvent(e);
    if (!Frames) return;
    QPainter p(viewport());
    for (const FiniGridFrame& f : Frames()) {
      const QRect first = visualRect(model()->index(f.First, 0));
      const QRect last = visualRect(model()->index(std::min(f.Last, rowCount() - 1), 6));
      if (first.isEmpty() && last.isEmpty()) continue;
      FrameGridRows(p, QRect(first.topLeft(), last.bottomRight()), f.Colour);
    }
  }
};

// A box that calls back on its paint and on its resize.
class HookBox : public QWidget {
 public:
  HookBox(const char* name, QWidget* parent) : QWidget(parent) { setObjectName(QString::fromLatin1(name)); }
  std::function<void(QPainter&, const QRect&)> Paint;
  std::function<void()> Resized;
  QSize Hint;
  // An invalid Hint (the default) leaves Qt's own size hint.
  QSize sizeHint() const override { return Hint.isValid() ? Hint : QWidget::sizeHint(); }

 protected:
  // Without a Paint hook nothing is drawn, not even the white fill.
  void paintEvent(QPaintEvent*) override {
    if (!Paint) return;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    Paint(p, rect());
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (Resized) Resized();
  }
};

// The caption labels' colours: $00EEF9D7, the enlarged grid's $00FBB9D0.
constexpr const char* kCaptionStyle = "QLabel { background: #d7f9ee; }";
constexpr const char* kEnlargedCaptionStyle = "QLabel { background: #d0b9fb; }";

// The height of a layer row of sgrSelectedMSet.
constexpr int kLayerRow = 15;

// The widths of sgrformula's columns: 70, 70 and the rest.
constexpr int kFormulaCol = 70;

}  // namespace

// Button30fini and the sketch panel are made on the parent window rather than inside this panel,
// so they stay available while the panel is hidden. The panel also filters the parent's resize
// events.
FinishingResultsPanel::FinishingResultsPanel(FiniHost& host, FinishingNamingPanel& naming, QWidget* parent)
    : QWidget(parent), h_(host), naming_(naming) {
  setObjectName(QStringLiteral("Panel76fini"));
  hide();
  button30_ = new QPushButton(QStringLiteral("式"), parent);
  button30_->setObjectName(QStringLiteral("Button30fini"));
  button30_->setAutoDefault(false);
  // The button is just wide enough for its one character plus 20 pixels; the text later switches
  // between 式 and 図.
  button30_->setFixedWidth(button30_->fontMetrics().horizontalAdvance(QStringLiteral("式")) + 20);
  connect(button30_, &QPushButton::clicked, this, [this] { Button30finiClick(); });

  // Splitter13 between the grids and the formula legend, Splitter14
  // between those and the lists beside them.
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  auto* split14 = new QSplitter(Qt::Horizontal, this);
  split14->setObjectName(QStringLiteral("Splitter14"));
  auto* split13 = new QSplitter(Qt::Horizontal, split14);
  split13->setObjectName(QStringLiteral("Splitter13"));
  // Neither side of either splitter can be collapsed to nothing, and every drag re-runs the layout
  // through SplitterMoved.
  for (QSplitter* sp : {split13, split14}) {
    sp->setChildrenCollapsible(false);
    connect(sp, &QSplitter::splitterMoved, this, [this] { SplitterMoved(); });
  }
  outer->addWidget(split14);
  auto* gridsBox = new QWidget(split13);
  auto* col = new QVBoxLayout(gridsBox);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  split13->addWidget(gridsBox);
  // pnsgrformula: the legend of the basis formulas beside the grids.
  auto* formula = new HookBox("pnsgrformula", split13);
  pnsgrformula_ = formula;
  auto* formulaBox = new QVBoxLayout(formula);
  formulaBox->setContentsMargins(0, 0, 0, 0);
  sgrformula_ = new QTableWidget(0, 3, formula);
  sgrformula_->setObjectName(QStringLiteral("sgrformula"));
  sgrformula_->setAccessibleName(QStringLiteral("根拠式"));
  sgrformula_->horizontalHeader()->hide();
  sgrformula_->verticalHeader()->hide();
  sgrformula_->verticalHeader()->setDefaultSectionSize(14);
  sgrformula_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgrformula_->setFocusPolicy(Qt::ClickFocus);
  formulaBox->addWidget(sgrformula_);
  // Two columns of 70 and the formula's own column.
  formula->setMinimumWidth(2 * kFormulaCol + 40);
  // The legend's preferred width is 260 (two 70-pixel columns plus 120) and its minimum is 180.
  // LayoutFiniPanels uses the preferred width when the legend first opens.
  formula->Hint = QSize(2 * kFormulaCol + 120, 100);
  formula->Resized = [this] { pnsgrformulaResize(); };
  // The legend stays hidden until CheckBox14 is ticked while the view is open.
  formula->hide();
  split13->addWidget(formula);
  auto* besideBox = new QWidget(split14);
  beside_ = new QVBoxLayout(besideBox);
  beside_->setContentsMargins(0, 0, 0, 0);
  // Label34 names the part group shown alone and its composites, listed
  // in sgrFukugou with 仕上レイヤ.
  label34_ = new QLabel(besideBox);
  label34_->setObjectName(QStringLiteral("Label34"));
  fukugou_ = new QTableWidget(0, 6, besideBox);
  fukugou_->setObjectName(QStringLiteral("sgrFukugou"));
  fukugou_->setAccessibleName(QStringLiteral("複合材料一覧"));
  fukugou_->horizontalHeader()->hide();
  fukugou_->verticalHeader()->hide();
  fukugou_->verticalHeader()->setDefaultSectionSize(14);
  fukugou_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fukugou_->setFocusPolicy(Qt::ClickFocus);
  fukugou_->hide();
  // sgrSelectedMSet: the layers of the composite chosen with Shift+Right,
  // navy with white text, laid over sgrFukugou under the composite's row.
  mset_ = new QTableWidget(0, 4, fukugou_);
  mset_->setObjectName(QStringLiteral("sgrSelectedMSet"));
  mset_->setAccessibleName(QStringLiteral("複合材料構成"));
  mset_->horizontalHeader()->hide();
  mset_->verticalHeader()->hide();
  // A minimum section size of 1 lets each layer row be exactly kLayerRow high, matching the
  // overlay height of kLayerRow times the row count.
  mset_->verticalHeader()->setMinimumSectionSize(1);
  mset_->verticalHeader()->setDefaultSectionSize(kLayerRow);
  mset_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mset_->setFocusPolicy(Qt::NoFocus);
  mset_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mset_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mset_->setFrameShape(QFrame::NoFrame);
  mset_->setStyleSheet(QStringLiteral("QTableWidget { background: #000080; color: white; gridline-color: #4040a0; }"));
  mset_->hide();
  beside_->addWidget(label34_);
  beside_->addWidget(fukugou_, 2);
  split14->addWidget(split13);
  split14->addWidget(besideBox);
  // The first side of each splitter (the grids, then the grids with the legend) takes any extra
  // width.
  for (QSplitter* sp : {split13, split14}) {
    sp->setStretchFactor(0, 1);
    sp->setStretchFactor(1, 0);
  }
  auto* strip = new QHBoxLayout;
  panel101_ = new QWidget(this);
  panel101_->setObjectName(QStringLiteral("Panel101"));
  panel101_->setLayout(new QHBoxLayout);
  panel101_->layout()->setContentsMargins(0, 0, 0, 0);
  strip->addWidget(panel101_);
  // Items 0 to 4 map to kItemGroups; F7前 and F8次 (items 5 and 6) never change the group.
  radio5_ = new RadioGroup(QStringLiteral("RadioGroup5"), {"F1床", "F2巾", "F3壁", "F4天", "F5雑", "F7前", "F8次"}, this);
  radio5_->setAccessibleName(QStringLiteral("部位"));
  static_cast<QBoxLayout*>(radio5_->layout())->setDirection(QBoxLayout::LeftToRight);
  radio5_->OnClick = [this](int item) { RadioGroup5Click(item); };
  strip->addWidget(radio5_);
  auto* side = new QHBoxLayout;
  check17_ = new QCheckBox(QStringLiteral("F9◆拡大"), this);
  check17_->setObjectName(QStringLiteral("CheckBox17"));
  // Toggling F9◆拡大 re-marks the captions and re-sizes the sub-grids, then returns typing to
  // Edit16.
  connect(check17_, &QCheckBox::clicked, this, [this] {
    HighlightFiniPartLabel();
    edit16_->setFocus();
  });
  side->addWidget(check17_);
  button39_ = new QPushButton(QStringLiteral("結果確認・編集終了"), this);
  button39_->setObjectName(QStringLiteral("Button39"));
  button39_->setAutoDefault(false);
  connect(button39_, &QPushButton::clicked, this, [this] { Button39Click(); });
  side->addWidget(button39_);
  side->addStretch(1);
  strip->addLayout(side);
  strip->addStretch(1);
  col->addLayout(strip);
  col->addWidget(BuildPanel114());

  // With every group shown the grids stand in three columns: floor and
  // skirting, walls, ceiling and miscellaneous.
  columns_ = new QHBoxLayout;
  // The column row takes all spare height, so each column's geometry is what SizeSubGrids divides
  // among its grids.
  col->addLayout(columns_, 1);
  std::array<QVBoxLayout*, 3> column{};
  for (QVBoxLayout*& c : column) {
    c = new QVBoxLayout;
    c->setSpacing(2);
    columns_->addLayout(c, 1);
  }
  for (size_t k = 0; k < grids_.size(); ++k) {
    const int32_t code = kFiniPartCodes[k];
    auto* label = new QLabel(QString::fromUtf8(kPartLabels[k]) + QString::number(code), this);
    label->setObjectName(QStringLiteral("Label") + QString::number(code));
    labels_[k] = label;
    auto* g = new PartGridView(this);
    // The code is captured per grid, so each paint asks the engine for the current frames of that
    // part.
    g->Frames = [this, code] {
      FiniContext c = C();
      return h_.E().GridRowFrames(c, code);
    };
    g->setObjectName(QStringLiteral("sgr") + QString::number(code));
    g->setAccessibleName(label->text());
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(14);
    // Column 7 is held at width 0; SizeColumns sizes only columns 0 to 6.
    g->setColumnWidth(7, 0);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setFocusPolicy(Qt::ClickFocus);
    g->setMinimumHeight(0);
    // Detail is true only while one group is shown alone (CheckBox16) and the sketch (CheckBox42)
    // is off.
    g->Detail = [this] { return check16_->isChecked() && !check42_->isChecked(); };
    // The clicked cell is stored in the state before GridClick, so the ShowGrids it runs places
    // Edit16 on that cell.
    connect(g, &QTableWidget::cellClicked, this, [this, k, code](int row, int column) {
      h_.State.Grids[k].Row = row;
      h_.State.Grids[k].Col = column;
      GridClick(code);
    });
    grids_[k] = g;
  }
  // In each column from the top: 101, 401 … 403 | 301 … 304 | 201, 202, 501 … 504.
  for (size_t k : {0, 7, 8, 9, 3, 4, 5, 6, 1, 2, 10, 11, 12, 13}) {
    // The group is the code's hundreds digit: groups 1 and 4 go to column 0, group 3 to column 1,
    // and any other group to column 2. For example, code 401 lands in column 0.
    const int32_t group = kFiniPartCodes[k] / 100;
    QVBoxLayout* c = column[group == 1 || group == 4 ? 0 : group == 3 ? 1 : 2];
    labels_[k]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    labels_[k]->setStyleSheet(QString::fromLatin1(kCaptionStyle));
    c->addWidget(labels_[k]);
    c->addWidget(grids_[k]);
  }
  // Edit16 is a child of this panel, not of a grid, so ShowGrids maps the cell's position into
  // panel coordinates.
  edit16_ = new CellEditor(*this, this);
  edit16_->setObjectName(QStringLiteral("Edit16"));
  edit16_->setAccessibleName(QStringLiteral("部位行入力"));
  // Only typing reaches EditorText; ShowGrids' own setText runs with filling_ raised and is
  // ignored.
  connect(edit16_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (filling_) return;
    h_.State.EditorText = t.toStdString();
    mset_->hide();  // a new text lists new composites
  });
  panel78_ = BuildSketchPanel(parent);
  parent->installEventFilter(this);
}

// The event is never consumed; the filter only reacts to the parent window's resizes.
bool FinishingResultsPanel::eventFilter(QObject* o, QEvent* e) {
  // The result side follows the window's width.
  if (e->type() == QEvent::Resize && o == parentWidget() && h_.State.ResultOpen) SizeResultSide();
  return QWidget::eventFilter(o, e);
}

// Resizing the panel re-divides the column heights among the sub-grids.
void FinishingResultsPanel::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  SizeSubGrids();
}

// While the view is open and the sketch or the legend is on, the panel gets the fixed width from
// ResultSideWidth. Otherwise its width limits are released.
void FinishingResultsPanel::SizeResultSide() {
  const bool sketch = check42_->isChecked(), formulas = check14_->isChecked();
  const bool drawing = sketch || formulas;
  if (h_.State.ResultOpen && drawing) {
    setFixedWidth(ResultSideWidth(parentWidget()->width(), sketch, formulas));
  } else {
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
  }
  // Without either the drawing side gives the window to the results; with
  // one it shows the plan, or the sketch panel while 実図 is cleared.
  if (ShowDrawingSide) ShowDrawingSide(drawing || !h_.State.ResultOpen);
  if (!h_.State.ResultOpen) return;
  // Panel78fini shows when there is a drawing side and 実図 (CheckBox40) is cleared; the plan shows
  // when 実図 is ticked.
  panel78_->setVisible(drawing && !check40_->isChecked());
  if (ShowPlan) ShowPlan(drawing && check40_->isChecked());
}

// Each of the three columns splits its height between up to two stacked groups. With CheckBox16
// only the chosen group gets height: in column 0 it is the skirting group when GridCode is 400,
// otherwise the floor group. Example: GridCode 400 with CheckBox16 ticked gives base {0, height}.
// A group's sub-part is enlarged only while F9◆拡大 is ticked and that group is active.
void FinishingResultsPanel::SizeSubGrids() {
  auto* first = static_cast<PartGridView*>(grids_[0]);
  const int row = first->rowHeight(0), header = labels_[0]->sizeHint().height();
  const bool one = check16_->isChecked(), enlarge = check17_->isChecked();
  // Column by column: floor over skirting, the walls, ceiling over others.
  const std::array<std::array<int32_t, 2>, 3> stacks{{{100, 400}, {300, 0}, {200, 500}}};
  for (int i = 0; i < columns_->count() && i < 3; ++i) {
    QLayout* c = columns_->itemAt(i)->layout();
    const int height = c->geometry().height();
    if (height <= 0) continue;
    const std::array<int32_t, 2>& groups = stacks[static_cast<size_t>(i)];
    std::array<int32_t, 2> base{height, 0};
    if (groups[1] != 0) {
      if (!one) base = StackedGroupHeights(height);
      else if (h_.State.GridCode == groups[1]) base = {0, height};
    }
    for (size_t g = 0; g < 2; ++g) {
      if (groups[g] == 0) continue;
      const int32_t sub = enlarge && h_.State.GridCode == groups[g] ? h_.State.GridSub : 0;
      const std::vector<int32_t> panels = SubGridPanelHeights(groups[g], base[g], sub, row, header);
      for (size_t j = 0; j < panels.size(); ++j) {
        // Panel j of a group belongs to code group+j+1, so panels 0 to 3 of group 300 are grids
        // 301 to 304; a code with no grid is skipped.
        auto* grid = static_cast<PartGridView*>(Grid(groups[g] + static_cast<int32_t>(j) + 1));
        if (!grid) continue;
        // Each panel is a caption over its grid, 2 pixels apart.
        grid->HintHeight = std::max(panels[j] - header - 4, grid->OneRow());
        grid->updateGeometry();
      }
    }
  }
}

// The panel is parented to the window passed in and kept hidden until SizeResultSide shows it.
QWidget* FinishingResultsPanel::BuildSketchPanel(QWidget* window) {
  // Panel78fini takes the plan's place while 実図 is cleared: the basis
  // sketch above, PaintBox14fini below, the sketch getting half of the
  // panel less 32 pixels.
  auto* panel = new HookBox("Panel78fini", window);
  auto* box = new QVBoxLayout(panel);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  auto* p13 = new HookBox("PaintBox13fini", panel);
  p13->setAccessibleName(QStringLiteral("根拠図"));
  p13->Paint = [this](QPainter& p, const QRect& r) { PaintBox13finiPaint(p, r); };
  auto* p14 = new HookBox("PaintBox14fini", panel);
  p14->Paint = [this](QPainter& p, const QRect& r) {
    // The overview half of the basis sketch, while 根拠図 is ticked.
    if (check42_ && check42_->isChecked()) PaintFiniBoxPage(p, *paint14_, r, sketchOverview_);
    PaintBox14finiPaint();
  };
  box->addWidget(p13);
  box->addWidget(p14, 1);
  // PaintBox13fini is given half of the panel's height less 32, e.g. 532 pixels give 250;
  // PaintBox14fini takes the rest through its stretch.
  panel->Resized = [panel, p13] { p13->setFixedHeight(std::max(0, (panel->height() - 32) / 2)); };
  paint13_ = p13;
  paint14_ = p14;
  panel->hide();
  return panel;
}

// Added widgets stretch with factor 1, sharing height with sgrFukugou's 2.
void FinishingResultsPanel::AddBeside(QWidget* w) { beside_->addWidget(w, 1); }

// Linear search over the part codes; returns null for a code without a grid.
QTableWidget* FinishingResultsPanel::Grid(int32_t code) const {
  for (size_t k = 0; k < grids_.size(); ++k)
    if (kFiniPartCodes[k] == code) return grids_[k];
  return nullptr;
}

// Reads the floor's room list again on each call and returns the room number of the n-th room of
// the current kind.
int32_t FinishingResultsPanel::RoomOfKindAt(int32_t n) const {
  return vorb::RoomOfKindAt(ReadRoomList<CpxRoom>(h_.Model.Cur(), kFiniRooms), h_.State.RoomKind, n);
}

// filling_ is raised while the box is cleared and refilled, so this panel's handlers that check it
// ignore the index changes; the first name is then selected.
void FinishingResultsPanel::FillRoomNameCombo() {
  QComboBox* box = naming_.NameBox();
  filling_ = true;
  box->clear();
  for (const std::string& name : RoomNamesOfKind(h_.Model.Cur(), h_.State.RoomKind)) box->addItem(Q(name));
  box->setCurrentIndex(0);
  filling_ = false;
}

// Recomputes visibility, column stretch, side width, column widths, composites, captions and the
// overview, in that order. SizeColumns comes after the visibility changes because it reads the
// scroll bars and Detail.
void FinishingResultsPanel::LayoutFiniPanels() {
  const bool formulas = h_.State.ResultOpen && check14_->isChecked();
  // Only when the legend first appears does the splitter give it its preferred width. For example,
  // a 1000-pixel splitter with a 5-pixel handle and a 260-pixel hint becomes 735 and 260.
  if (formulas && pnsgrformula_->isHidden()) {
    // The legend opens at its own width, taken from the grids.
    auto* split = static_cast<QSplitter*>(pnsgrformula_->parentWidget());
    const int total = split->width(), wide = pnsgrformula_->sizeHint().width();
    pnsgrformula_->show();
    split->setSizes({std::max(0, total - wide - split->handleWidth()), wide});
  }
  pnsgrformula_->setVisible(formulas);
  if (formulas) ShowLegend();
  for (size_t k = 0; k < grids_.size(); ++k) {
    // With CheckBox16 ticked only the grids of GridCode's group show, e.g. code 402 gives
    // 402/100*100 = 400.
    const bool shown = !check16_->isChecked() || kFiniPartCodes[k] / 100 * 100 == h_.State.GridCode;
    grids_[k]->setVisible(shown);
    labels_[k]->setVisible(shown);
  }
  // A column without a grid shown gives its width to the others.
  for (int i = 0; i < columns_->count(); ++i) {
    QLayout* c = columns_->itemAt(i)->layout();
    bool any = false;
    // A column counts as used if any of its captions or grids is not hidden.
    for (int j = 0; j < c->count(); ++j) any = any || !c->itemAt(j)->widget()->isHidden();
    columns_->setStretch(i, any ? 1 : 0);
  }
  SizeResultSide();
  for (QTableWidget* g : grids_) static_cast<PartGridView*>(g)->SizeColumns();
  ShowComposites();
  HighlightFiniPartLabel();
  PlaceOverview();
}

// The composite rows come from the engine each time, and ten spare rows are added below them.
void FinishingResultsPanel::ShowComposites() {
  const bool layers = check43_->isChecked();
  fukugou_->setVisible(layers);
  if (layers) {
    FiniContext c = C();
    const std::vector<std::array<std::string, 6>> rows = h_.E().CompositeRows(c);
    fukugou_->clearContents();
    fukugou_->setRowCount(static_cast<int>(rows.size()) + 10);
    for (size_t r = 0; r < rows.size(); ++r)
      for (int k = 0; k < 6; ++k)
        fukugou_->setItem(static_cast<int>(r), k, new QTableWidgetItem(Q(rows[r][static_cast<size_t>(k)])));
    // Widths v, 3.5v, 4v, 0.5v, 0.5v of a tenth of the list; the key hidden.
    const double v = fukugou_->viewport()->width() / 10.0;
    const double share[5] = {1, 3.5, 4, 0.5, 0.5};
    for (int k = 0; k < 5; ++k) fukugou_->setColumnWidth(k, static_cast<int>(std::lround(share[k] * v)));
    // Column 5 holds each composite's key at width 0; ShowLayerSet searches that column to place
    // the layer overlay.
    fukugou_->setColumnWidth(5, 0);
    ShowLayerSet();
  }
  label34_->setVisible(check16_->isChecked());
  // The caption only shows while one group is shown alone, but its text is refreshed either way.
  label34_->setText(Q(CompositeCaption(h_.State.GridCode, h_.State.Edit.CompositeCount)));
}

void FinishingResultsPanel::HighlightFiniPartLabel() {
  // The active part code is the group plus the sub-part, e.g. 300 + 2 gives 302; only that grid's
  // caption is bold.
  const int32_t active = h_.State.GridCode + h_.State.GridSub;
  // With F9◆拡大 the active grid takes most of its group's panel, its
  // caption marked; the others show about one row each.
  const bool enlarge = check17_->isChecked();
  for (size_t k = 0; k < grids_.size(); ++k) {
    const bool on = kFiniPartCodes[k] == active;
    QFont f = labels_[k]->font();
    f.setBold(on);
    labels_[k]->setFont(f);
    labels_[k]->setStyleSheet(QString::fromLatin1(enlarge && on ? kEnlargedCaptionStyle : kCaptionStyle));
  }
  SizeSubGrids();
}

// Rebuilds the legend from the engine's rows for the current group, three columns per row.
void FinishingResultsPanel::ShowLegend() {
  FiniContext c = C();
  const std::vector<std::array<std::string, 3>> rows = h_.E().ShowPartLegend(c, h_.State.GridCode);
  sgrformula_->clearContents();
  sgrformula_->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (int k = 0; k < 3; ++k)
      sgrformula_->setItem(static_cast<int>(r), k, new QTableWidgetItem(Q(rows[r][static_cast<size_t>(k)])));
}

// Does nothing while the legend is off. Otherwise the first two columns get 70 pixels and the
// third takes the rest of the panel's contents width less the grid frame. For example, 300 pixels
// with a 1-pixel frame gives 298 - 140 = 158.
void FinishingResultsPanel::pnsgrformulaResize() {
  if (!check14_->isChecked()) return;
  ShowLegend();
  sgrformula_->setColumnWidth(0, kFormulaCol);
  sgrformula_->setColumnWidth(1, kFormulaCol);
  // The grid fills the panel, whose new width its layout has not given it yet.
  const int grid = pnsgrformula_->contentsRect().width() - 2 * sgrformula_->frameWidth();
  sgrformula_->setColumnWidth(2, std::max(0, grid - 2 * kFormulaCol));
}

void FinishingResultsPanel::SplitterMoved() {
  LayoutFiniPanels();
  ShowGrids();  // Edit16 over the current cell where the grid now stands
}

void FinishingResultsPanel::CheckBox14Click() {
  LayoutFiniPanels();
  edit16_->setFocus();
}

// After the sketch is toggled, the engine moves to the next empty row before the grids and
// sketches are redrawn.
void FinishingResultsPanel::CheckBox42Click() {
  LayoutFiniPanels();
  FiniContext c = C();
  h_.E().GotoNextEmptyRow(c);
  ShowGrids();
  RepaintSketches();
  edit16_->setFocus();
}

void FinishingResultsPanel::CheckBox40Click() {
  SizeResultSide();
  PlaceOverview();
  edit16_->setFocus();
}

// With 実図 ticked the sketch is drawn on the plan, so the host repaints it; otherwise the two
// sketch boxes repaint themselves.
void FinishingResultsPanel::RepaintSketches() {
  if (!check42_->isChecked()) return;
  if (check40_->isChecked()) {
    if (h_.Repaint) h_.Repaint();
  } else {
    paint13_->update();
    paint14_->update();
  }
}

// In work mode 20 the room follows the name box, and the paint also writes that room into
// HoverIndex. In mode 30 HoverIndex is used only while under 9000. If the boxed layout yields no
// lines, texts or fills, the whole basis sketch is drawn into the box instead. The overview page
// is kept for PaintBox14fini, which is asked to repaint.
void FinishingResultsPanel::PaintBox13finiPaint(QPainter& p, const QRect& box) {
  const PlanModel& m = h_.Model;
  int32_t room = kPlanNone;
  if (m.PlanWorkMode == 20) {
    room = h_.State.HoverIndex = RoomOfKindAt(naming_.NameBox()->currentIndex());
  } else if (m.PlanWorkMode == 30 && h_.State.HoverIndex < 9000) {
    room = h_.State.HoverIndex;
  }
  if (room != kPlanNone && check42_->isChecked()) {
    FiniContext c = C();
    const FinishingEngine::BasisSketchBoxes boxes = h_.E().DrawRoomBasisSketchBoxes(
        c, room, paint13_->width(), paint13_->height(), paint14_->width(), paint14_->height());
    sketchOverview_ = boxes.Overview;
    if (boxes.Sketch.Lines.empty() && boxes.Sketch.Texts.empty() && boxes.Sketch.Fills.empty())
      PaintFiniSketch(p, box, h_.E().DrawRoomBasisSketch(c, room));
    else
      PaintFiniBoxPage(p, *paint13_, box, boxes.Sketch);
    paint14_->update();
  } else {
    sketchOverview_ = FiniSheetPage{};
  }
  PaintBox14finiPaint();
}

// The queued call runs after the paint returns; it is made only while the view is open and Edit16
// lacks focus.
void FinishingResultsPanel::PaintBox14finiPaint() {
  // The focus moves once the paint is over, never inside it.
  if (h_.State.ResultOpen && !edit16_->hasFocus())
    QMetaObject::invokeMethod(edit16_, [this] { edit16_->setFocus(); }, Qt::QueuedConnection);
}

// Cells are copied from the state into each grid, and an item is made only for a non-empty text.
// Rows the engine marks are red and the others get the default brush back. Then the layout is
// refreshed and Edit16 is laid over the active cell.
void FinishingResultsPanel::ShowGrids() {
  filling_ = true;
  FiniContext context = C();
  for (size_t k = 0; k < grids_.size(); ++k) {
    const FiniPartGrid& g = h_.State.Grids[k];
    QTableWidget* w = grids_[k];
    // The rows of the part's continued blocks in red.
    const std::vector<int32_t> marked = h_.E().PaintMarkedGridRows(context, g.Code);
    for (int r = 0; r < kFiniGridRows; ++r) {
      const bool red = std::find(marked.begin(), marked.end(), r) != marked.end();
      for (int c = 0; c < kFiniGridCols; ++c) {
        const QString t = Q(g.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        QTableWidgetItem* it = w->item(r, c);
        if (!it && t.isEmpty()) continue;
        if (!it) w->setItem(r, c, it = new QTableWidgetItem);
        it->setText(t);
        it->setForeground(red ? QBrush(Qt::red) : QBrush());
      }
    }
    w->setCurrentCell(g.Row, g.Col);
  }
  LayoutFiniPanels();
  // Edit16 over the active grid's current cell.
  const FiniPartGrid& a = h_.State.Active();
  QTableWidget* w = Grid(a.Code);
  // Edit16 is only moved while it has width, so after End, F7 or F8 have collapsed it to 0 it
  // stays where it is.
  if (w && edit16_->width() > 0) {
    const QRect cell = w->visualRect(w->model()->index(a.Row, a.Col));
    // The cell is mapped from the grid's viewport into this panel and grown by 2 pixels above and
    // below.
    edit16_->setGeometry(QRect(w->viewport()->mapTo(this, cell.topLeft()), cell.size()).adjusted(0, -2, 0, 2));
    edit16_->raise();
  }
  // Edit16 shows the active cell's text; the column is clamped to 0–7 for the lookup.
  edit16_->setText(Q(a.Cells[static_cast<size_t>(a.Row)][static_cast<size_t>(std::clamp(a.Col, 0, 7))]));
  // Navy over the unit, work-type and key columns, yellow elsewhere; the
  // range and formula columns take no input method.
  edit16_->setStyleSheet(a.Col > 4 ? QStringLiteral("QLineEdit { background: #000080; color: white; border: none; }")
                                   : QStringLiteral("QLineEdit { background: #ffff00; border: none; }"));
  edit16_->setAttribute(Qt::WA_InputMethodEnabled, a.Col != 2 && a.Col != 3);
  filling_ = false;
}

void FinishingResultsPanel::AfterEngine() { ShowGrids(); }

// Toggles the view. The work mode is set to 20 before either branch runs, including when the open
// is refused because there are no results.
void FinishingResultsPanel::Button30finiClick() {
  PlanModel& m = h_.Model;
  FiniContext c = C();
  m.PlanWorkMode = 20;
  if (!h_.State.ResultOpen) {
    if (h_.Results.Results.empty()) {
      UI().Message(MsgKind::Information, kNoCalculatedRooms, false);
      return;
    }
    if (OnOpening) OnOpening();
    h_.State.ResultOpen = true;
    h_.State.HoverOwner = kPlanNone;
    QComboBox* box = naming_.NameBox();
    // The name box moves from the naming panel into Panel101; TakeBackNameBox returns it when the
    // view closes.
    box->setParent(panel101_);
    panel101_->layout()->addWidget(box);
    box->setFixedWidth(90);
    box->show();
    FillRoomNameCombo();
    button30_->setText(QStringLiteral("図"));
    if (ShowRulers) ShowRulers(false);
    // The naming panel is collapsed to width 0 while the results stand at the side.
    naming_.setFixedWidth(0);
    show();
    // 実図 checked: the plan stays in view.
    panel141_->show();
    // setChecked does not emit clicked, so CheckBox40Click is run by hand to size the side and
    // place the overview.
    check40_->setChecked(true);
    CheckBox40Click();
    // A HoverIndex under 9000 is used as the box item. For example, 2 selects the third name, and
    // HoverIndex then becomes the room number of the third room of the kind.
    if (h_.State.HoverIndex < 9000) box->setCurrentIndex(h_.State.HoverIndex);
    h_.State.HoverIndex = RoomOfKindAt(box->currentIndex());
    // Individual rooms (kind 1) are loaded for editing before their result is shown.
    if (h_.State.RoomKind == 1 && h_.State.HoverIndex != kPlanNone) LoadRoomForEdit(m, h_.State.HoverIndex);
    ShowRoom(h_.State.HoverIndex);
    // The view always opens on F1, group 100, sub-part 1.
    h_.State.GridCode = 100;
    h_.State.GridSub = 1;
    radio5_->SetItemIndex(0);
    // The width limits are released so that Edit16 reappears if a key had collapsed it.
    edit16_->setFixedWidth(QWIDGETSIZE_MAX);
    edit16_->setMinimumWidth(0);
    h_.E().GotoNextEmptyRow(c);
    ShowGrids();
    edit16_->setFocus();
    return;
  }
  // The grids are stored first: a cell that cannot be keeps the view open.
  const int32_t room = RoomOfKindAt(naming_.NameBox()->currentIndex());
  h_.State.Edit.StoreRefused = false;
  h_.E().SaveRoomGrids(c, room);
  if (h_.State.Edit.StoreRefused) {
    edit16_->setFocus();
    return;
  }
  hide();
  h_.State.ResultOpen = false;
  SizeResultSide();
  pnsgrformula_->hide();
  if (ShowRulers) ShowRulers(true);
  PlaceOverview();  // PaintBox14 and Splitter7 collapse
  panel78_->hide();
  if (ShowPlan) ShowPlan(true);
  naming_.TakeBackNameBox();
  button30_->setText(QStringLiteral("式"));
  // Only the bulk-room panel comes back at the side (the room-naming panel
  // stays collapsed, or the two would stand side by side).
  if (h_.State.RoomKind == 0) naming_.SetEditColour(0xD7F9EE);  // $EEF9D7
  if (h_.State.RoomKind == 1 && ShowRoomList) ShowRoomList();
  // HoverIndex is left on the room that was shown, so reopening returns to it.
  h_.State.HoverIndex = room;
  if (OnClosed) OnClosed();
}

// Work mode and sub-mode both return to 0 before the host ends the result editing.
void FinishingResultsPanel::Button39Click() {
  h_.Model.PlanWorkMode = 0;
  h_.Model.PlanFiniSubMode = 0;
  if (OnEndResults) OnEndResults();
}

void FinishingResultsPanel::GridClick(int32_t code) {
  // The clicked code splits into group and sub-part, e.g. 302 gives group 300, sub-part 2.
  // ShowGrids already refreshes the layout, so captions are re-marked here only when enlarged and
  // the part changed.
  const int32_t group = code / 100 * 100, sub = code % 100;
  const bool changed = group != h_.State.GridCode || sub != h_.State.GridSub;
  h_.State.GridCode = group;
  h_.State.GridSub = sub;
  ShowGrids();
  if (check17_->isChecked() && changed) HighlightFiniPartLabel();
  edit16_->setFocus();
}

// item must be 0 to 4; selecting a group always starts at sub-part 1.
void FinishingResultsPanel::ChooseGroup(int item) {
  radio5_->SetItemIndex(item);
  h_.State.GridCode = kItemGroups[static_cast<size_t>(item)];
  h_.State.GridSub = 1;
}

void FinishingResultsPanel::RadioGroup5Click(int item) {
  FiniContext c = C();
  // F7前 and F8次 keep the current group, but the sub-part still resets to 1 and the cursor moves to
  // the next empty row.
  if (item >= 0 && item < 5) ChooseGroup(item);
  h_.State.GridSub = 1;
  h_.E().GotoNextEmptyRow(c);
  ShowGrids();
  ShowLegend();
  edit16_->setFocus();
}

// Focus 0 selects the material list's first row, or none if it is empty. Focus 1 clears the list
// selection, and the layer cursor is set to 0 only when the engine's ShowMaterialLayers reports
// Done.
void FinishingResultsPanel::MaterialFocus(int layers) {
  h_.State.MaterialLayerCursor = -1;
  h_.State.LayerFocus = layers;
  if (layers == 0) {
    if (SetMaterialRow) SetMaterialRow(MaterialLines && MaterialLines() > 0 ? 0 : -1);
  } else {
    if (SetMaterialRow) SetMaterialRow(-1);
    FiniContext c = C();
    if (h_.E().ShowMaterialLayers(c) == FiniRun::Done) h_.State.MaterialLayerCursor = 0;
  }
  ShowLayerSet();
}

void FinishingResultsPanel::ShowLayerSet() {
  const FiniGridEditing& e = h_.State.Edit;
  const int32_t cur = h_.State.MaterialLayerCursor;
  // The overlay shows only with layer focus, a cursor within CompositeKeys and at least one layer;
  // otherwise it is hidden.
  if (h_.State.LayerFocus != 1 || cur < 0 || static_cast<size_t>(cur) >= e.CompositeKeys.size() || e.Layers.empty()) {
    mset_->hide();
    return;
  }
  const int rows = static_cast<int>(e.Layers.size());
  mset_->clearContents();
  mset_->setRowCount(rows);
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < 4; ++k)
      mset_->setItem(r, k, new QTableWidgetItem(Q(e.Layers[static_cast<size_t>(r)][static_cast<size_t>(k)])));
  // The four layer columns take the widths of sgrFukugou's columns 1 to 4 so that they line up
  // under them.
  for (int k = 0; k < 4; ++k) mset_->setColumnWidth(k, fukugou_->columnWidth(k + 1));
  // Under the composite's row of the full list, from its column 1.
  const QString key = QString::number(e.CompositeKeys[static_cast<size_t>(cur)]);
  int at = -1;
  for (int r = 0; r < fukugou_->rowCount() && at < 0; ++r)
    if (fukugou_->item(r, 5) && fukugou_->item(r, 5)->text() == key) at = r;
  if (at < 0) {
    mset_->hide();
    return;
  }
  fukugou_->scrollToItem(fukugou_->item(at, 5));
  const QPoint origin = fukugou_->viewport()->mapTo(fukugou_, QPoint(0, 0));
  // The overlay starts 20 pixels below the top of the composite's row, at column 1. It is as wide
  // as the list less column 0 and 20 pixels, and one kLayerRow per layer high.
  mset_->setGeometry(origin.x() + fukugou_->columnViewportPosition(1), origin.y() + fukugou_->rowViewportPosition(at) + 20,
                     std::max(0, fukugou_->width() - fukugou_->columnWidth(0) - 20), kLayerRow * rows);
  mset_->show();
  mset_->raise();
}

// Returns true only when the material list is empty; the engine then moves to the neighbouring
// cell and the caller re-marks the captions. Otherwise the list row is clamped to the list, or the
// layer cursor is kept at 0 or above.
bool FinishingResultsPanel::MaterialStep(int d) {
  FiniContext c = C();
  FinishingEngine& e = h_.E();
  const int lines = MaterialLines ? MaterialLines() : 0;
  if (lines == 0) {
    e.PeekNeighbourCell(c, d);
    e.GotoNextEmptyRow(c);
    return true;
  }
  if (h_.State.LayerFocus == 0) {
    if (SetMaterialRow && MaterialRow) SetMaterialRow(std::clamp(MaterialRow() + d, 0, lines - 1));
  } else {
    h_.State.MaterialLayerCursor = std::max(0, h_.State.MaterialLayerCursor + d);
    e.ShowMaterialLayers(c);
    ShowLayerSet();
  }
  return false;
}

void FinishingResultsPanel::StepGroup(int d) {
  // Wraps through the five groups: from item 4 (group 500) +1 gives (4+1+5)%5 = 0, F1; from item
  // 0, -1 gives 4.
  const int item = (ItemOfGroup(h_.State.GridCode) + d + 5) % 5;
  RadioGroup5Click(item);
}

// A room is only switched after the current grids are stored; on refusal nothing changes.
void FinishingResultsPanel::ShowChosenRoom(int item) {
  if (!LeaveRoom()) return;
  h_.State.HoverIndex = RoomOfKindAt(item);
  ShowRoom(h_.State.HoverIndex);
  FollowRadioGroup5();
  ShowGrids();
  RepaintSketches();
  if (RepaintOverview) RepaintOverview();
}

// Returns false when the engine refuses a cell. The name box is then set back, with filling_
// raised, to the item whose room is still HoverIndex.
bool FinishingResultsPanel::LeaveRoom() {
  FiniContext c = C();
  h_.State.Edit.StoreRefused = false;
  h_.E().SaveRoomGrids(c, h_.State.HoverIndex);
  if (!h_.State.Edit.StoreRefused) return true;
  // A cell that could not be stored: the room stays shown, in the room box too.
  QComboBox* box = naming_.NameBox();
  filling_ = true;
  for (int k = 0; k < box->count(); ++k)
    if (RoomOfKindAt(k) == h_.State.HoverIndex) box->setCurrentIndex(k);
  filling_ = false;
  edit16_->setFocus();
  return false;
}

// A second call while the panel already shows a room first stores that room's grids, and stops on
// refusal. The name box is moved into Panel101 only if it is not already there.
void FinishingResultsPanel::ShowRoomResultPanel(int32_t room) {
  FiniContext c = C();
  if (roomResult_ && !LeaveRoom()) return;
  roomResult_ = true;
  // The rulers give the grids their place, as when the view opens.
  if (ShowRulers) ShowRulers(false);
  QComboBox* box = naming_.NameBox();
  if (box->parentWidget() != panel101_) {
    box->setParent(panel101_);
    panel101_->layout()->addWidget(box);
    box->setFixedWidth(90);
  }
  box->show();
  FillRoomNameCombo();
  // The room's place among the rooms of its kind.
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(h_.Model.Cur(), kFiniRooms);
  // Counts the rooms of the same kind listed before this room. For example, with kinds [0, 1, 0,
  // 0], room 3 is item 2; a room outside the list gives -1.
  int32_t item = -1;
  if (room >= 0 && static_cast<size_t>(room) < rooms.size()) {
    item = 0;
    for (int32_t k = 0; k < room; ++k)
      if (rooms[static_cast<size_t>(k)].Kind == rooms[static_cast<size_t>(room)].Kind) ++item;
  }
  filling_ = true;
  // An item past the box's count leaves no selection.
  box->setCurrentIndex(item < box->count() ? item : -1);
  filling_ = false;
  show();
  h_.State.HoverIndex = room;
  ShowRoom(room);
  h_.State.GridCode = 100;
  h_.State.GridSub = 1;
  radio5_->SetItemIndex(0);
  h_.E().GotoNextEmptyRow(c);
  ShowGrids();
}

// Stores the shown room's grids and clears HoverIndex. The panel itself hides only when the full
// result view is not open.
void FinishingResultsPanel::HideRoomResultPanel() {
  if (!roomResult_) return;
  roomResult_ = false;
  FiniContext c = C();
  h_.E().SaveRoomGrids(c, h_.State.HoverIndex);
  h_.State.HoverIndex = kPlanNone;
  if (!h_.State.ResultOpen) {
    hide();
    naming_.TakeBackNameBox();
    if (ShowRulers) ShowRulers(true);
  }
}

// Hands the typed text to the engine, with the selected material row as the candidate when the
// list has lines. ShowGrids rewrites Edit16 from the state, which is why the typed text is put
// back on refusal. A taken entry in column 5 or 6 moves focus to material list 0 or 1.
void FinishingResultsPanel::CommitEntry() {
  FiniContext c = C();
  const QString typed = edit16_->text();
  FiniGridEditing& edit = h_.State.Edit;
  edit.Candidate = MaterialLines && MaterialRow && MaterialLines() > 0 ? MaterialRow() : -1;
  const bool taken = h_.E().AdjustBaseQuantity(c, typed.toStdString()) == FiniRun::Done;
  ShowGrids();
  if (!taken) {
    // Refused: the typed text stays for the user to mend.
    edit16_->setText(typed);
    edit16_->setFocus();
    return;
  }
  edit16_->clear();
  const int32_t col = h_.State.Active().Col;
  if ((col == 5 || col == 6) && FocusList) {
    FocusList(col - 5);
    return;
  }
  edit16_->setFocus();
}

// The engine fills the state for the room before the host is told which room is shown.
void FinishingResultsPanel::ShowRoom(int32_t room) {
  FiniContext c = C();
  h_.E().ShowRoomResult(c, room);
  if (OnRoomShown) OnRoomShown(room);
}

// F7前 and F8次 leave GridCode unchanged.
void FinishingResultsPanel::FollowRadioGroup5() {
  const int chosen = radio5_->ItemIndex();
  if (chosen >= 0 && chosen < 5) h_.State.GridCode = kItemGroups[static_cast<size_t>(chosen)];
}

// In work mode 9 every key goes to Edit16 unchanged. Returning true consumes the key. Cases that
// break run AfterEngine to redraw the grids from the state; cases that return skip it.
bool FinishingResultsPanel::Edit16KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (h_.Model.PlanWorkMode == 9) return false;
  FiniContext c = C();
  FinishingEngine& e = h_.E();
  const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
  const int caret = edit16_->cursorPosition(), length = static_cast<int>(edit16_->text().size());
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      CommitEntry();
      return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const int d = key == Qt::Key_PageUp ? -1 : 1;
      // Shift steps through the groups; a plain PageUp or PageDown moves to the neighbouring cell.
      if (shift) {
        StepGroup(d);
        return true;
      }
      e.PeekNeighbourCell(c, d);
      HighlightFiniPartLabel();
      break;
    }
    case Qt::Key_End:
    case Qt::Key_F7:
    case Qt::Key_F8:
      // Collapses Edit16 to zero width; opening the view with Button30fini restores it.
      edit16_->setFixedWidth(0);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const int d = key == Qt::Key_Left ? -1 : 1;
      if (shift) {
        // Shift+Left puts focus on the material list, and Shift+Right on the layers of the chosen
        // composite.
        MaterialFocus(d < 0 ? 0 : 1);
        return true;
      }
      // The column changes with Ctrl, or when the caret already stands at the text's start (Left)
      // or end (Right).
      if (ctrl || (d < 0 && caret == 0) || (d > 0 && caret == length)) {
        e.MoveGridCol(c, d);
        break;
      }
      return false;  // the caret moves within the text
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int d = key == Qt::Key_Up ? -1 : 1;
      if (shift) {
        if (MaterialStep(d)) HighlightFiniPartLabel();
      } else if (ctrl) {
        StepGroup(d);
        return true;
      } else {
        e.MoveGridRow(c, d);
      }
      break;
    }
    case Qt::Key_Insert:
      e.ShiftGridRows(c, 1);
      break;
    case Qt::Key_Delete:
      // A plain Delete is swallowed. Shift+Delete applies the row's layer range and then removes
      // the row.
      if (!shift) return true;
      e.ApplyRowLayerRange(c);
      e.ShiftGridRows(c, -1);
      break;
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F5:
      // F1 to F5 map to items 0 to 4; the sketches repaint for F1 to F4 only.
      ChooseGroup(key - Qt::Key_F1);
      if (key != Qt::Key_F5) {
        paint13_->update();
        paint14_->update();
      }
      HighlightFiniPartLabel();
      break;
    case Qt::Key_F9:
      check17_->setChecked(!check17_->isChecked());
      HighlightFiniPartLabel();
      return true;
    default:
      return false;
  }
  AfterEngine();
  return true;
}

}  // namespace vorb
