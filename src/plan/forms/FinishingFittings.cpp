/*
 * Drives the fittings item work of the finishing window; all data sits in the engine, c_.E() on
 * c_.Model, and the panel only shows it and passes edits to it. Button32Click opens the work in
 * plan work mode 9, with a bottom panel (item grid StringGrid5, master grid StringGrid8, display
 * options) and a right panel (formulas, fittings, work types, units, rules), and BitBtn31Click
 * closes it in mode 0. The line editor Edit39 floats over the item grid's current cell, and the
 * event filter routes keys from it and from the lists to Commit, MoveColumn and FormulaEntered.
 * After each engine change the grids are refilled from the engine, and the plan's pointer and
 * paint calls go to the engine with the ticked display options.
 */
#include "plan/forms/FinishingFittings.h"

#include <algorithm>
#include <cmath>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"
#include "plan/forms/FinishingResults.h"
#include "plan/forms/PlanLayoutApply.h"

namespace vorb {

namespace {

// The item grid's column captions; their order fixes the column numbers below and the caption
// widths that LayoutGrids keeps.
constexpr const char* kItemHeaders[] = {"名称", "仕様", "備考", "工種", "単位", "計算式", "数量"};
// Indexes into kOptions of the two options that change only the drawing, not which fittings are
// listed.
constexpr int kSizesOption = 2, kLinesOption = 3;
// Columns 0–2 are typed; 3 to 5 are picked from their lists; 5 is the last one the cursor steps
// to; 6 is worked out by the engine.
constexpr int kKindColumn = 3, kUnitColumn = 4, kFormulaColumn = 5, kLastEditColumn = 5, kQuantityColumn = 6;

// The display options: name, caption (in the order of FixtureDisplay's ticks).
constexpr std::pair<const char*, const char*> kOptions[] = {
    {"CheckBox61", "色付"}, {"CheckBox62", "名称"}, {"CheckBox63", "ｻｲｽﾞ"}, {"CheckBox64", "隔線"},
    {"CheckBox65", "掃出"}, {"CheckBox66", "腰有"}, {"CheckBox69", "外部"}, {"CheckBox70", "内部"},
};

// The object name lets findChild find the button by name.
QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

// The accessible name labels the list for assistive tools, since most of these lists have no
// visible caption.
QListWidget* List(const char* name, const char* accessible, QWidget* parent) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setAccessibleName(Q(accessible));
  return l;
}

// Clears the cells but keeps the headers, then sizes the grid to the rows plus `extra` blank
// lines. Any text beyond the grid's columns is dropped: a 6-field row fills 5 cells in the
// 5-column master grid.
void FillRows(QTableWidget* t, const std::vector<std::vector<std::string>>& rows, int extra) {
  t->clearContents();
  t->setRowCount(static_cast<int>(rows.size()) + extra);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t k = 0; k < rows[r].size() && static_cast<int>(k) < t->columnCount(); ++k)
      t->setItem(static_cast<int>(r), static_cast<int>(k), new QTableWidgetItem(Q(rows[r][k])));
}

// Signals are blocked while the list is refilled, so the currentRowChanged and currentTextChanged
// handlers do not move the grid's column or overwrite Edit40.
void FillList(QListWidget* l, const std::vector<std::string>& items) {
  const QSignalBlocker quiet(l);
  l->clear();
  for (const std::string& s : items) l->addItem(Q(s));
}

// The editors' colours: names typed on yellow, picks from the lists on
// navy; the formula editor light yellow, red while a deletion is asked.
constexpr int32_t kTypedColour = 0x00FFFF, kPickedColour = 0x800000, kFormulaColour = 0xBFFFFF,
                  kDeletingColour = 0x0000FF;

// The text is white on dark backgrounds and black on light ones, chosen by the colour's lightness
// against 128.
void Paint(QLineEdit* e, int32_t bgr) {
  QPalette p = e->palette();
  const QColor c = FromWinColor(bgr);
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Text, c.lightness() < 128 ? Qt::white : Qt::black);
  e->setPalette(p);
}

// An empty string where the cell has no item, which includes rows or columns outside the grid.
QString CellText(const QTableWidget* t, int row, int col) {
  const QTableWidgetItem* it = t->item(row, col);
  return it ? it->text() : QString();
}

}  // namespace

// The panel widgets are made once and collapsed; Button32Click shows them and BitBtn31Click
// collapses them again.
FinishingFittingsPanel::FinishingFittingsPanel(FinishingContext& c, QWidget* parent) : QObject(parent), c_(c) {
  bottom_ = new QWidget(parent);
  bottom_->setObjectName(QStringLiteral("Panel171"));
  auto* row = new QHBoxLayout(bottom_);
  row->setContentsMargins(0, 0, 0, 0);
  grid5_ = new QTableWidget(0, 7, bottom_);
  grid5_->setObjectName(QStringLiteral("StringGrid5"));
  grid5_->setAccessibleName(Q("建具周り項目"));
  grid5_->verticalHeader()->hide();
  grid5_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The header row in the grid's fixed colour ($FFFAEE).
  grid5_->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #EEFAFF; }"));
  // Edit39 is a child of the grid's viewport, so the cell rectangles that PlaceEditor reads from
  // visualRect place it exactly over a cell.
  edit39_ = new QLineEdit(grid5_->viewport());
  edit39_->setObjectName(QStringLiteral("Edit39"));
  edit39_->setAccessibleName(Q("建具周り項目入力"));
  edit39_->hide();
  row->addWidget(grid5_, 4);
  masterBox_ = new QWidget(bottom_);
  masterBox_->setObjectName(QStringLiteral("Panel174"));
  masterBox_->setAutoFillBackground(true);
  auto* mbox = new QVBoxLayout(masterBox_);
  mbox->setContentsMargins(0, 0, 0, 0);
  grid8_ = new QTableWidget(0, 5, masterBox_);
  grid8_->setObjectName(QStringLiteral("StringGrid8"));
  grid8_->setAccessibleName(Q("建具周りマスター"));
  grid8_->verticalHeader()->hide();
  grid8_->horizontalHeader()->hide();
  grid8_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mbox->addWidget(grid8_, 1);
  QPushButton* del = Button("BitBtn32", "削除", masterBox_);
  register67_ = new QCheckBox(Q("建具周りマスター登録"), masterBox_);
  register67_->setObjectName(QStringLiteral("CheckBox67"));
  // The master registration starts ticked, so each stored formula line also goes to the master
  // unless the user unticks it.
  register67_->setChecked(true);
  auto* mrow = new QHBoxLayout;
  mrow->addWidget(register67_);
  mrow->addWidget(del);
  mbox->addLayout(mrow);
  row->addWidget(masterBox_, 1);
  auto* options = new QVBoxLayout;
  walls_ = new RadioGroup(QStringLiteral("RadioGroup33"), {Q("建具全壁"), Q("RC付壁"), Q("2次壁付")}, bottom_);
  options->addWidget(walls_);
  auto* boxes = new QGridLayout;
  int k = 0;
  // Eight ticks in two rows of four: k/4 gives the row and k%4 the column. Each starts ticked, and
  // options_ keeps them in kOptions order for Display.
  for (auto [name, caption] : kOptions) {
    auto* b = new QCheckBox(Q(caption), bottom_);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(true);
    boxes->addWidget(b, k / 4, k % 4);
    options_[static_cast<size_t>(k)] = b;
    // ｻｲｽﾞ and 隔線 only change the drawing; the others which fittings show.
    const bool drawingOnly = k == kSizesOption || k == kLinesOption;
    connect(b, &QCheckBox::clicked, this, [this, drawingOnly] {
      if (!drawingOnly) RefreshFittings();
      c_.Repaint();
    });
    ++k;
  }
  options->addLayout(boxes);
  QPushButton* leave = Button("BitBtn31", "処理終了", bottom_);
  options->addWidget(leave);
  row->addLayout(options);
  // A height of 1 rather than 0 keeps the collapsed panel in the layout until Button32Click gives
  // it 143.
  bottom_->setFixedHeight(1);
  bottom_->hide();

  right_ = new QWidget(parent);
  right_->setObjectName(QStringLiteral("Panel180"));
  auto* rbox = new QVBoxLayout(right_);
  rbox->setContentsMargins(2, 2, 2, 2);
  rbox->addWidget(new QLabel(Q("登録計算式"), right_));
  formulas_ = List("ListBox16", "登録計算式", right_);
  rbox->addWidget(formulas_, 2);
  auto* lists = new QHBoxLayout;
  fittings_ = List("ListBox19", "建具一覧", right_);
  kinds_ = List("ListBox15", "工種", right_);
  units_ = List("ListBox18", "単位", right_);
  lists->addWidget(fittings_);
  lists->addWidget(kinds_);
  lists->addWidget(units_);
  rbox->addLayout(lists, 2);
  auto* formulaLabel = new QLabel(Q("計算式"), right_);
  edit40_ = new QLineEdit(right_);
  edit40_->setObjectName(QStringLiteral("Edit40"));
  formulaLabel->setBuddy(edit40_);
  edit40_->setAccessibleName(formulaLabel->text());
  rbox->addWidget(formulaLabel);
  rbox->addWidget(edit40_);
  auto* brow = new QHBoxLayout;
  QPushButton* add = Button("BitBtn28", "登録", right_);
  QPushButton* drop = Button("BitBtn30", "削除", right_);
  brow->addWidget(add);
  brow->addWidget(drop);
  rbox->addLayout(brow);
  edit41_ = new QLineEdit(right_);
  edit41_->setObjectName(QStringLiteral("Edit41"));
  edit41_->setAccessibleName(Q("建具絞込"));
  QPushButton* filter = Button("BitBtn33", "建具絞込", right_);
  rbox->addWidget(edit41_);
  rbox->addWidget(filter);
  rules_ = List("ListBox17", "計算式作成時の約束事", right_);
  rules_->setSelectionMode(QAbstractItemView::NoSelection);
  // The panel is narrow: the rules in a small font, each line whole.
  QFont small = rules_->font();
  small.setPixelSize(11);
  rules_->setFont(small);
  rules_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rbox->addWidget(rules_, 2);
  // The right panel takes no width while closed; Button32Click widens it to 180.
  right_->setFixedWidth(0);
  right_->hide();

  // These widgets get keys and the formula editor's clicks through eventFilter. The master grid is
  // here for its Return key and its resize.
  for (QObject* o : std::initializer_list<QObject*>{edit39_, kinds_, units_, formulas_, edit40_, grid8_})
    o->installEventFilter(this);
  // Formulas are typed without the input method.
  edit40_->setAttribute(Qt::WA_InputMethodEnabled, false);
  // A click on a cell moves the floating editor onto that cell.
  connect(grid5_, &QTableWidget::cellClicked, this, [this] { PlaceEditor(); });
  connect(leave, &QPushButton::clicked, this, [this] { BitBtn31Click(); });
  connect(del, &QPushButton::clicked, this, [this] { BitBtn32Click(); });
  // A line chosen, by the mouse or the keys, chooses its column.
  connect(kinds_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) grid5_->setCurrentCell(grid5_->currentRow(), kKindColumn);
  });
  connect(units_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) grid5_->setCurrentCell(grid5_->currentRow(), kUnitColumn);
  });
  // A click on a formula loads it into Edit40 and moves the cursor to the formula column, ready
  // for Return to enter it.
  connect(formulas_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    edit40_->setText(it->text());
    grid5_->setCurrentCell(grid5_->currentRow(), kFormulaColumn);
  });
  // Keys that move through the formulas also load them into Edit40.
  connect(formulas_, &QListWidget::currentTextChanged, this, [this](const QString& t) { edit40_->setText(t); });
  // A stored formula refills the list, which makes the first formula current and loads it into the
  // editor.
  connect(add, &QPushButton::clicked, this, [this] {
    c_.E().RegisterFixtureFormula(c_.Model, edit40_->text().toStdString());
    FillFormulas();
  });
  // If the engine does not report Done, the list is left as it is and the editor stays red.
  connect(drop, &QPushButton::clicked, this, [this] {
    // Red while the deletion is asked; the list anew when it is done.
    Paint(edit40_, kDeletingColour);
    if (c_.E().DeleteFixtureFormula(c_.Model, edit40_->text().toStdString()) == FiniRun::Done) FillFormulas();
  });
  connect(filter, &QPushButton::clicked, this, [this] {
    c_.E().FilterFixtures(c_.Model, edit41_->text().toStdString());
    c_.Repaint();
  });
  // The walls' filter and the chosen fitting exclude each other.
  walls_->OnClick = [this](int) {
    fittings_->setCurrentRow(-1);
    ChooseFittings();
  };
  connect(fittings_, &QListWidget::itemClicked, this, [this] {
    walls_->SetItemIndex(-1);
    ChooseFittings();
  });
  // The viewport gets its own filter because mouse releases reach the viewport, not the grid.
  grid8_->viewport()->installEventFilter(this);
  grid5_->installEventFilter(this);
}

// Plan work mode 9 routes the plan's pointer to PointerMoved, PointerClicked and PaintFixtures.
void FinishingFittingsPanel::Button32Click() {
  PlanModel& m = c_.Model;
  FinishingEngine& e = c_.E();
  m.PlanWorkMode = 9;
  // A row number the first PlaceEditor below will differ from, so opening always repaints the plan
  // for row 0.
  fresh_ = 9999;
  edit39_->hide();
  c_.ToggleToolButtons();
  right_->setFixedWidth(180);
  right_->show();
  // A floor without fixtures gets them from its openings.
  if (!e.HasFixtures(m))
    for (size_t i = 0; i < m.Cur().FixAll.size(); ++i) e.BuildFixtureRecords(m, static_cast<int32_t>(i));
  // The index is rebuilt whether or not records were just built from the openings.
  e.RebuildFixtureIndex(m);
  FillList(fittings_, e.FixtureNames(m));
  if (host_) {
    host_->State.HoverHit = false;
    host_->State.HoverOwner = kPlanNone;
  }
  RefreshFittings();

  e.CollectOddFixtureNames(m);
  // Missing shared lists give empty lists rather than an error.
  FillList(kinds_, c_.WorkTypes ? *c_.WorkTypes : std::vector<std::string>{});
  FillList(units_, c_.Units ? *c_.Units : std::vector<std::string>{});
  // The first entry becomes current with signals blocked, so the handlers at construction do not
  // jump the grid's column.
  for (QListWidget* l : {kinds_, units_}) {
    const QSignalBlocker quiet(l);
    l->setCurrentRow(l->count() > 0 ? 0 : -1);
  }
  FillFormulas();
  QStringList headers;
  for (const char* h : kItemHeaders) headers << Q(h);
  grid5_->setHorizontalHeaderLabels(headers);
  FillEditGrid();
  FillMasterGrid();
  e.ShowFixtureFormulaRules(m);
  FillList(rules_, {"", "　★計算式作成時の約束事★", "", "■大文字(W,H)は建具表現", "■小文字(w,h)は取付壁表現", "",
                    "■W,hは全て該当長(L)表現", "■W+0.3など固定値単位はﾒｰﾄﾙ"});
  // The bottom panel gets its height before LayoutGrids, which works from the grids' widths.
  bottom_->setFixedHeight(143);
  bottom_->show();
  LayoutGrids();
  grid5_->setCurrentCell(0, 0);
  PlaceEditor();
  c_.ShowWholePlan();
}

// The hover is cleared before the list changes, so no stale highlighted fitting is drawn after the
// repaint.
void FinishingFittingsPanel::ChooseFittings() {
  if (host_) {
    host_->State.HoverHit = false;
    host_->State.HoverOwner = kPlanNone;
  }
  RefreshFittings();
  c_.Repaint();
}

// The ticks are read in kOptions order into the matching fields, and walls and fitting are -1 when
// nothing is chosen.
FinishingEngine::FixtureDisplay FinishingFittingsPanel::Display() const {
  FinishingEngine::FixtureDisplay d;
  d.Walls = walls_->ItemIndex();
  d.Fitting = fittings_->currentRow();
  bool* ticks[] = {&d.Coloured, &d.Names, &d.Sizes, &d.Lines, &d.Sweep, &d.Waist, &d.Outside, &d.Inside};
  for (size_t k = 0; k < options_.size(); ++k) *ticks[k] = options_[k]->isChecked();
  return d;
}

// When the engine does not report Done, the list and the choice are left untouched.
void FinishingFittingsPanel::RefreshFittings() {
  const FinishingEngine::FixtureDisplay d = Display();
  std::vector<std::string> names;
  if (c_.E().RefreshFixturePanel(c_.Model, d, names) != FiniRun::Done) return;
  // The list anew, the chosen fitting kept where it is still listed.
  const QString chosen = fittings_->currentItem() ? fittings_->currentItem()->text() : QString();
  FillList(fittings_, names);
  const QList<QListWidgetItem*> again = fittings_->findItems(chosen, Qt::MatchExactly);
  const QSignalBlocker quiet(fittings_);
  // Exact text decides the choice, so a fitting filtered out loses the choice and its row becomes
  // -1.
  fittings_->setCurrentRow(!chosen.isEmpty() && !again.isEmpty() ? fittings_->row(again.front()) : -1);
}

void FinishingFittingsPanel::LayoutGrids() {
  // The item lines share their width by the columns' weights; the master
  // hides its columns 2 and 4.
  // From the grids' own widths, which their scroll bars do not change.
  const double w = (grid5_->width() - 2 * grid5_->frameWidth()) / 7;
  constexpr double weights[] = {2, 2.3, 0.7, 0.3, 0.3, 1, 0.4};
  // A narrow window keeps each caption whole, the name and specification
  // giving up what the narrow columns take beyond their share.
  const QFontMetrics caption = grid5_->horizontalHeader()->fontMetrics();
  std::array<int, 7> widths{}, least{};
  int total = 0;
  for (size_t k = 0; k < widths.size(); ++k) {
    // The 10 pixels pad each caption beyond its text width.
    least[k] = caption.horizontalAdvance(Q(kItemHeaders[k])) + 10;
    widths[k] = std::max(static_cast<int>(std::nearbyint(weights[k] * w)), least[k]);
    total += widths[k];
  }
  // If 工種 needs 44 pixels instead of 30, the total is 14 over. Column 1, 仕様, gives first and
  // column 0, 名称, gives the rest, and neither goes below its own least width.
  int excess = total - static_cast<int>(7 * w);
  for (size_t k : {size_t{1}, size_t{0}}) {
    const int give = std::clamp(excess, 0, widths[k] - least[k]);
    widths[k] -= give;
    excess -= give;
  }
  for (size_t k = 0; k < widths.size(); ++k) grid5_->setColumnWidth(static_cast<int>(k), widths[k]);
  // The master's three shown weights sum to 3, so those columns fill the grid's inner width; the
  // columns with weight 0 are hidden.
  const double c = (grid8_->width() - 2 * grid8_->frameWidth()) / 3;
  constexpr double masterWeights[] = {1, 1.3, 0, 0.7, 0};
  for (int k = 0; k < 5; ++k) {
    grid8_->setColumnHidden(k, masterWeights[k] == 0);
    if (masterWeights[k] > 0) grid8_->setColumnWidth(k, static_cast<int>(std::nearbyint(masterWeights[k] * c)));
  }
}

// The engine's fixture states are reset before the mode returns to 0, so the plan no longer draws
// or picks fittings.
void FinishingFittingsPanel::BitBtn31Click() {
  PlanModel& m = c_.Model;
  c_.E().ResetFixtureStates(m);
  c_.ToggleToolButtons();
  m.PlanWorkMode = 0;
  bottom_->setFixedHeight(1);
  bottom_->hide();
  right_->setFixedWidth(0);
  right_->hide();
  edit39_->hide();
  // The calculation's schedule check closes with the mode.
  for (const char* name : {"Panel163", "Panel155"})
    if (QWidget* w = bottom_->window()->findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
  c_.Repaint();

  c_.ShowWholePlan();
}

// Four empty cells join to "___", which means nothing to delete. The question defaults to No.
void FinishingFittingsPanel::BitBtn32Click() {
  const int r = grid8_->currentRow();
  QStringList parts;
  for (int k = 0; k < 4; ++k) parts << CellText(grid8_, r, k);
  const QString text = parts.join(QLatin1Char('_'));
  if (r < 0 || text == QLatin1String("___")) return;
  const std::string q = "指定行のマスタデータを削除します。よろしいですか？\r\n指定マスタ［" + text.toStdString() + "］です。";
  if (UI().Ask(MsgKind::Confirmation, q, Buttons::YesNo, Answer::No, false) != Answer::Yes) return;
  c_.E().DeleteFixtureMasterRow(c_.Model, r);
  FillMasterGrid();
}

// The formula is written into the cell without moving on, so the row read here is still the row
// the engine evaluates, saves and links.
void FinishingFittingsPanel::FormulaEntered() {
  const int row = grid5_->currentRow();
  grid5_->setCurrentCell(row, kFormulaColumn);
  // The line stays current until it is stored.
  Commit(edit40_->text(), false);
  FinishingEngine& e = c_.E();
  // A formula that cannot be worked out for every taken fixture (its
  // message shown) is neither stored nor linked.
  if (e.EvalFixtureFormula(c_.Model, row, edit40_->text().toStdString()) != FiniRun::Done) return;
  // Only with CheckBox67 ticked is the line saved as master; a save reported as Done refills the
  // master grid.
  if (register67_->isChecked() && e.SaveRowAsFixtureMaster(c_.Model, row) == FiniRun::Done) FillMasterGrid();
  e.LinkRowToSelectedFixtures(c_.Model, row);
  e.AddFixtureFinalRecord(c_.Model, row);
  ShowNextEmptyRow();
}

// The cursor goes to the first blank line after the engine's item lines, ready for the next item.
void FinishingFittingsPanel::ShowNextEmptyRow() {
  FillEditGrid();
  grid5_->setCurrentCell(editRows_, 0);
  PlaceEditor();
  c_.Repaint();
}

// The plan is repainted only when the engine reports Done for the move, so plain pointer motion
// does not redraw.
void FinishingFittingsPanel::PointerMoved(float x, float y) {
  if (c_.E().FixtureMouseMove(c_.Model, x, y) == FiniRun::Done) c_.Repaint();
}

void FinishingFittingsPanel::PointerClicked() {
  if (c_.E().ToggleFixtureSelection(c_.Model) == FiniRun::Done) c_.Repaint();
}

// The current line is passed so its fittings can be drawn apart, with whether it already has a
// worked-out quantity.
void FinishingFittingsPanel::PaintFixtures(FszCanvas& canvas) {
  const int r = grid5_->currentRow();
  const bool quantity = r >= 0 && !CellText(grid5_, r, kQuantityColumn).isEmpty();
  c_.E().PaintFixtures(c_.Model, canvas, Display(), r, quantity);
}

// The current cell is kept, with the row clamped to the new grid. Row 7 with 3 item lines (3 + 2
// blank = 5 rows) becomes row 4.
void FinishingFittingsPanel::FillEditGrid() {
  const auto rows = c_.E().FixtureEditRows(c_.Model);
  const int row = std::max(grid5_->currentRow(), 0), col = std::max(grid5_->currentColumn(), 0);
  editRows_ = static_cast<int>(rows.size());
  // Two blank lines follow the items: a place to type a new item, and the one Down can reach.
  FillRows(grid5_, rows, 2);
  grid5_->setCurrentCell(std::min(row, grid5_->rowCount() - 1), col);
}

// The first formula is made current and loaded, and Edit40 takes back its plain colour after a
// deletion painted it red.
void FinishingFittingsPanel::FillFormulas() {
  FillList(formulas_, c_.E().FixtureFormulas(c_.Model));
  {
    const QSignalBlocker quiet(formulas_);
    formulas_->setCurrentRow(formulas_->count() > 0 ? 0 : -1);
  }
  Paint(edit40_, kFormulaColour);
  edit40_->setText(formulas_->currentItem() ? formulas_->currentItem()->text() : QString());
}

void FinishingFittingsPanel::FillMasterGrid() { FillRows(grid8_, c_.E().FixtureMasterRows(c_.Model), 1); }

// Each move of the cell moves the editor and sends focus where that column takes its input.
void FinishingFittingsPanel::PlaceEditor() {
  const int r = grid5_->currentRow(), k = grid5_->currentColumn();
  if (r < 0 || k < 0) return;
  QRect at = grid5_->visualRect(grid5_->model()->index(r, k));
  // The quantity is worked out, never typed: no editor over it.
  if (k == kQuantityColumn) at.setWidth(0);
  edit39_->setGeometry(at);
  edit39_->setText(CellText(grid5_, r, k));
  edit39_->selectAll();
  edit39_->show();
  // Names are typed with the input method; work kinds, units and formulas
  // are picked from their lists.
  const bool typed = k < kKindColumn;
  Paint(edit39_, typed ? kTypedColour : kPickedColour);
  edit39_->setAttribute(Qt::WA_InputMethodEnabled, typed);
  QWidget* focus = k == kKindColumn ? static_cast<QWidget*>(kinds_)
                   : k == kUnitColumn ? static_cast<QWidget*>(units_)
                   : k == kFormulaColumn ? static_cast<QWidget*>(formulas_)
                                         : static_cast<QWidget*>(edit39_);
  focus->setFocus();
  // Another line shows its own fixtures.
  if (r != fresh_) {
    fresh_ = r;
    c_.Repaint();
  }
}

// Writes text into the current cell, in the grid and in the engine. When moveOn is set, it then
// steps to the next cell.
void FinishingFittingsPanel::Commit(const QString& text, bool moveOn) {
  const int r = grid5_->currentRow();
  int k = grid5_->currentColumn();
  if (r < 0 || k < 0) return;
  std::vector<std::vector<std::string>> picked;
  // Only the typed columns (name, specification, remarks) can take a master chosen in the result
  // view, and only while a host view is attached.
  if (k < kKindColumn && host_) {
    // A finishing master chosen in the result view's lists fills the line
    // (a composite the lines from here on) instead of the typed text.
    FiniContext c = host_->Context();
    const int lines = results_ && results_->MaterialLines ? results_->MaterialLines() : 0;
    // The material row is the candidate only while the result view lists materials; otherwise -1
    // asks for none.
    host_->State.Edit.Candidate = lines > 0 && results_->MaterialRow ? results_->MaterialRow() : -1;
    picked = host_->E().CommitFixtureGridMaster(c, r);
  }
  if (picked.empty()) {
    grid5_->setItem(r, k, new QTableWidgetItem(text));
    edit39_->setText(text);
    c_.E().CommitFixtureGridCell(c_.Model, r, k, text.toStdString());
  } else {
    // Master lines picked at row 4 with 3 lines end at 7, so the grid grows to at least 8 rows.
    const int end = r + static_cast<int>(picked.size());
    if (grid5_->rowCount() < end + 1) grid5_->setRowCount(end + 1);
    for (size_t i = 0; i < picked.size(); ++i)
      for (size_t j = 0; j < picked[i].size() && static_cast<int>(j) < grid5_->columnCount(); ++j)
        grid5_->setItem(r + static_cast<int>(i), static_cast<int>(j), new QTableWidgetItem(Q(picked[i][j])));
    // The lines were written from column 0, so moving on continues from column 2, the remarks.
    k = 1;
  }
  if (!moveOn) return;
  // On to the next cell: past the formula, the next line's name.
  if (k >= kLastEditColumn)
    grid5_->setCurrentCell(std::min(r + 1, grid5_->rowCount() - 1), 0);
  else
    grid5_->setCurrentCell(r, k + 1);
  PlaceEditor();
}

// Steps only within columns 0 to 5; moves past either end are ignored.
void FinishingFittingsPanel::MoveColumn(int by) {
  const int k = grid5_->currentColumn() + by;
  if (k < 0 || k > kLastEditColumn) return;
  grid5_->setCurrentCell(grid5_->currentRow(), k);
  PlaceEditor();
}

// Returns true for each key it handles, so the editor itself does not also act on it. Ctrl and
// Shift send the arrows to the result view's part grids and material list.
bool FinishingFittingsPanel::Edit39Key(int key, Qt::KeyboardModifiers mods) {
  const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
  const int r = grid5_->currentRow();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Commit(edit39_->text());
      return true;
    // Reloads the lines from the engine, keeping the cell.
    case Qt::Key_PageDown:
      FillEditGrid();
      PlaceEditor();
      return true;
    case Qt::Key_Home:
      FillEditGrid();
      grid5_->setCurrentCell(0, 0);
      PlaceEditor();
      return true;
    case Qt::Key_Left:
      if (ctrl)
        PartGridColumn(-1);
      else if (shift)
        MaterialListFocus();
      else
        MoveColumn(-1);
      return true;
    case Qt::Key_Right:
      if (ctrl) {
        PartGridColumn(+1);
      } else if (shift) {
        // The master box is tinted while the master grid holds the focus; PickMasterRow tints it
        // again after a pick.
        QPalette p = masterBox_->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xE1, 0xE1));  // $E1E1FF
        masterBox_->setPalette(p);
        grid8_->setFocus();
      } else {
        MoveColumn(+1);
      }
      return true;
    case Qt::Key_Up:
      if (shift) {
        MaterialListStep(-1);
      } else if (!ctrl && r >= 1) {
        grid5_->setCurrentCell(r - 1, grid5_->currentColumn());
        PlaceEditor();
      }
      return true;
    case Qt::Key_Down:
      if (shift) {
        MaterialListStep(+1);
      } else if (ctrl) {
        NextPartGroup();
      } else if (r + 1 < editRows_ + 2 && r + 1 < grid5_->rowCount()) {
        // Down reaches the blank line after the floor's item lines.
        grid5_->setCurrentCell(r + 1, grid5_->currentColumn());
        PlaceEditor();
      }
      return true;
    case Qt::Key_Delete:
      // The line and its links go; Shift+Delete does nothing.
      if (!shift && r >= 0 && r < editRows_) {
        c_.E().UnlinkRowFromFixtures(c_.Model, r);
        FillEditGrid();
        PlaceEditor();
        c_.Repaint();
      }
      return true;
    default:
      return false;
  }
}

// Moves the result view's grid column through its engine and redraws its grids; nothing happens
// without an attached host view.
void FinishingFittingsPanel::PartGridColumn(int d) {
  if (!host_) return;
  FiniContext c = host_->Context();
  host_->E().MoveGridCol(c, d);
  if (results_) results_->ShowGrids();
}

// The keys the fittings editor shares with the result view's Edit16, on
// the result panel (its part grids and material list).
void FinishingFittingsPanel::NextPartGroup() {
  if (!host_ || !results_) return;
  results_->StepGroup(+1);
  edit39_->setFocus();
}

// Focus moves to the result view's material list from its first entry.
void FinishingFittingsPanel::MaterialListFocus() {
  if (host_ && results_) results_->MaterialFocus(0);
}

// The result grids are redrawn only when the material list actually moved.
void FinishingFittingsPanel::MaterialListStep(int d) {
  if (host_ && results_ && results_->MaterialStep(d)) results_->ShowGrids();
}

// Return commits only a non-empty entry that is current and selected; either way the key is
// consumed. Left and Right leave the list for the next column.
bool FinishingFittingsPanel::ListKey(QListWidget* list, int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (list->currentItem() && !list->currentItem()->text().isEmpty() && list->currentItem()->isSelected())
      Commit(list->currentItem()->text());
    return true;
  }
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    MoveColumn(key == Qt::Key_Left ? -1 : +1);
    return true;
  }
  return false;
}

// An empty name cell in the master row means no master, so nothing is picked. After a pick, the
// cursor goes on to the next blank line only when the engine reports Done.
void FinishingFittingsPanel::PickMasterRow() {
  if (CellText(grid8_, grid8_->currentRow(), 0).isEmpty()) return;
  const FiniRun done = c_.E().PickFixtureMasterRow(c_.Model, grid8_->currentRow(), grid5_->currentRow());
  QPalette p = masterBox_->palette();
  p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x71));  // $71FFFF
  masterBox_->setPalette(p);
  if (done == FiniRun::Done) ShowNextEmptyRow();
}

bool FinishingFittingsPanel::eventFilter(QObject* watched, QEvent* event) {
  // A right click first makes the clicked cell current, then picks its row. Returning false lets
  // the grid handle the release as well.
  if (watched == grid8_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    const QModelIndex at = grid8_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (at.isValid()) grid8_->setCurrentCell(at.row(), at.column());
    PickMasterRow();
    return false;
  }
  // Both grids lay out again at any resize, since LayoutGrids sizes both from their widths.
  if ((watched == grid5_ || watched == grid8_) && event->type() == QEvent::Resize) {
    LayoutGrids();
    return false;
  }
  // Returning false lets the click still place the caret in the editor.
  if (watched == edit40_ && event->type() == QEvent::MouseButtonPress) {
    // A click into the formula editor works on the formula column.
    grid5_->setCurrentCell(grid5_->currentRow(), kFormulaColumn);
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(event);
  const int key = k->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (watched == edit39_) return Edit39Key(key, k->modifiers());
  if (watched == kinds_ || watched == units_) return ListKey(static_cast<QListWidget*>(watched), key);
  // Return enters the formula now in Edit40 when a formula is current. Left moves back a column,
  // and Right is consumed without moving.
  if (watched == formulas_) {
    if (enter) {
      if (formulas_->currentItem() && !edit40_->text().isEmpty()) FormulaEntered();
      return true;
    }
    if (key == Qt::Key_Left) MoveColumn(-1);
    return key == Qt::Key_Left || key == Qt::Key_Right;
  }
  if (watched == edit40_ && enter) {
    if (!edit40_->text().isEmpty()) FormulaEntered();
    return true;
  }
  // Return in the master grid picks the current row as a right click does.
  if (watched == grid8_ && enter) {
    PickMasterRow();
    return true;
  }
  return false;
}

}  // namespace vorb
