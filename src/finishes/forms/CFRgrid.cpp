// 共通仕上表: the part grid StringGrid5 with its part pages, keys, buttons,
// wall kinds and the overview board.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "finishes/forms/CFRmain.h"
#include "finishes/forms/FiniGrids.h"

namespace vorb {

namespace {

// One caption per part page, in tab order; F1 to F5 in StringGrid5KeyDown select these same pages
// 0 to 4, so the order here must match the key order.
const char* const kPartCaptions[5] = {"床[F1]", "巾木[F2]", "壁[F3]", "天井[F4]", "雑[F5]"};
// Indexed by PartPage() in BitBtn5Click to name the part whose materials the confirmation question
// will erase.
const char* const kNewFinishNames[5] = {"【床部材料】", "【巾木部材料】", "【壁部材料】", "【天井材料】", "【雑部材料】"};
// Twelve kinds, one per column 0 to 11 of StringGrid6; wallKindColumn_ is clamped to 0..11 in
// StringGrid5KeyDown, so it always indexes one of these.
const char* const kWallKinds[12] = {"*RC壁", "*RC柱", "*RC梁", "*LGS", "*木軸", "*耐火",
                                    "*遮音", "*CB",   "*押出", "*ALC", "*界壁", "*他"};
// One legend per column of StringGrid8, in part-page order.
const char* const kLegend[5] = {"[床] A=床", "[巾木] A=RC壁 B=RC柱 C=2次壁", "[壁] A=RC壁・柱・梁 B=2次壁",
                                "[天井] A=天井 B=廻縁", "[雑] A=雑 B=柱出隅 C=柱入隅 D=梁出隅"};

// The part pages: a change the window refuses does not happen.
class TPartTabs : public QTabBar {
 public:
  using QTabBar::QTabBar;
  // Asked before a left click moves to another tab; if it returns false the press is swallowed, so
  // currentChanged is never emitted. If it is empty, no check is made.
  std::function<bool(int)> Changing;

 protected:
  // Only left presses on a different, existing tab are checked. A press on the current tab, on
  // empty bar space (tabAt gives -1) or with another button goes straight to QTabBar. A change
  // made through setCurrentIndex does not pass through here.
  void mousePressEvent(QMouseEvent* e) override {
    const int tab = tabAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && tab >= 0 && tab != currentIndex() && Changing && !Changing(tab)) return;
    QTabBar::mousePressEvent(e);
  }
};

// Sets the object name and returns the same pointer with its own type, so building, naming and
// storing a widget fit in one expression. The findChild lookups of "BitBtn5" and "CheckListBox1"
// depend on these names.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// NoFocus keeps keyboard focus in the part grid when the button is clicked.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = Named(new QPushButton(caption, parent), name);
  b->setAccessibleName(caption);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// Both Window and Base are set: plain panels paint Window, while item views paint their cells with
// Base. autoFillBackground is needed for a plain QWidget to paint its Window colour at all.
void SetPanelColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

const QColor kInfoBk(0xFF, 0xFF, 0xE1);
const QColor kPaleBlue(0xD2, 0xD2, 0xFF);
const QColor kPaleKinds(0xEE, 0xEE, 0xFF);

}  // namespace

// PageControl1 pages map to slots offset by two in d_.ScheduleRooms and d_.ScheduleMaterials; page
// 0 uses slot 2.
int TCFR::PlaceTab() const { return PageControl1->currentIndex() + 2; }
// currentIndex is -1 when no tab is current; clamping to 0 keeps the result a valid index into the
// five-entry part tables.
int TCFR::PartPage() const { return std::max(PageControl2->currentIndex(), 0); }
bool TCFR::FittingsTab() const { return PageControl1->currentIndex() == kFittingsTabPage; }
// Indexes d_.SingleMasters and d_.CompositeMasters, and selects the part for ClearPartMaterials
// and MissingEntryLines.
int TCFR::MasterGroup() const { return PartGroupOfPage(PartPage()); }

// --- building ----------------------------------------------------------------------

QWidget* TCFR::BuildPartPane(QWidget* parent) {
  // Builds the part pane from top to bottom: part tabs, buttons and key legends, wall kinds,
  // caption grid, part grid, legend row, board caption, and the hidden list board. Each grid that
  // handlers use later is stored in a member here.
  auto* Panel25 = Named(new QWidget(parent), "Panel25");
  auto* v = new QVBoxLayout(Panel25);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(1);
  auto* tabs = Named(new TPartTabs(Panel25), "PageControl2");
  // Leaving a page therefore runs CheckEditComplete first, so missing entries are questioned
  // before the page changes.
  tabs->Changing = [this](int page) { return PageControl2Changing(page); };
  tabs->setFocusPolicy(Qt::NoFocus);
  PageControl2 = tabs;
  // The tabs are added before currentChanged is connected, so the change to index 0 caused by the
  // first addTab does not reach PageControl2Change.
  for (const char* c : kPartCaptions) PageControl2->addTab(c);
  connect(PageControl2, &QTabBar::currentChanged, this, &TCFR::PageControl2Change);
  v->addWidget(PageControl2);

  // Row buttons and the key legends.
  auto* Panel28 = Named(new QWidget(Panel25), "Panel28");
  auto* p28 = new QHBoxLayout(Panel28);
  p28->setContentsMargins(0, 0, 0, 0);
  auto* BitBtn1 = Button(Panel28, "BitBtn1", "Ins");
  auto* BitBtn2 = Button(Panel28, "BitBtn2", "Del");
  // A hooked button, so that moving the pointer over it clears the master highlight. Mouse
  // tracking is needed for move events to arrive without a button held down.
  auto* BitBtn26 = Named(new Hooked<QPushButton>("↑【Oneﾚｲﾔｰ完】", Panel28), "BitBtn26");
  BitBtn26->setAccessibleName("↑【Oneﾚｲﾔｰ完】");
  BitBtn26->setFocusPolicy(Qt::NoFocus);
  BitBtn26->setMouseTracking(true);
  BitBtn26->MouseMove = [this](QMouseEvent*) { ClearHighlight(); };
  auto* BitBtn5 = Button(Panel28, "BitBtn5", "新仕上作成");
  BitBtn5->setToolTip("表示中の材料が初期化され、新しい仕上材を作成します。");
  connect(BitBtn1, &QPushButton::clicked, this, &TCFR::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TCFR::BitBtn2Click);
  connect(BitBtn26, &QPushButton::clicked, this, &TCFR::BitBtn26Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TCFR::BitBtn5Click);
  for (QPushButton* b : {BitBtn1, BitBtn2, static_cast<QPushButton*>(BitBtn26), BitBtn5}) p28->addWidget(b);
  Label5 = Named(new QLabel("[Ctrl]+[↑↓}=ﾏｽﾀKb", Panel28), "Label5");
  Label6 = Named(new QLabel("[Ctrl]+[←]=戻り", Panel28), "Label6");
  Label13 = Named(new QLabel("[Ctrl]+[→}=*小部位ﾍｯﾀﾞｰ", Panel28), "Label13");
  // Label6 starts disabled; SetKeyMode enables it only in the picking and wall-kind modes.
  Label6->setEnabled(false);
  p28->addStretch(1);
  v->addWidget(Panel28);
  auto* legends = new QHBoxLayout;
  legends->setContentsMargins(2, 0, 0, 0);
  legends->setSpacing(16);
  for (QLabel* l : {Label5, Label6, Label13}) legends->addWidget(l);
  legends->addStretch(1);
  v->addLayout(legends);

  // The column captions of the part grid and of the two change rows stand
  // in a header grid of their own.
  StringGrid4 = Named(new QTableWidget(1, 5, Panel25), "StringGrid4");
  StringGrid4->horizontalHeader()->hide();
  StringGrid4->verticalHeader()->hide();
  StringGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid4->setFocusPolicy(Qt::NoFocus);
  StringGrid4->setSelectionMode(QAbstractItemView::NoSelection);
  StringGrid4->setAccessibleName("見出し");
  StringGrid4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid4->horizontalHeader()->setStretchLastSection(true);
  StringGrid4->setColumnHidden(0, true);
  // The row is at least 16 pixels high. The fixed height is one row plus the frame at top and
  // bottom, so no scroll bar and no spare space appear.
  const int captionRow = std::max(16, StringGrid4->fontMetrics().height() + 4);
  StringGrid4->setRowHeight(0, captionRow);
  StringGrid4->setFixedHeight(captionRow + 2 * StringGrid4->frameWidth());
  const char* const captions[5] = {"", "名称", "仕様", "単位", "工種"};
  for (int c = 0; c < 5; ++c) {
    auto* item = new QTableWidgetItem(captions[c]);
    item->setTextAlignment(Qt::AlignCenter);
    StringGrid4->setItem(0, c, item);
  }
  SetPanelColour(StringGrid4, palette().color(QPalette::Button));

  // Starts with no rows; SetGridCells sets the row count. Column 0 is hidden, and columns 1 to 4
  // hold the cells read by GridCells.
  auto* grid = Named(new TPartGrid(0, 5, Panel25), "StringGrid5");
  StringGrid5 = grid;
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setColumnHidden(0, true);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
  grid->setTabKeyNavigation(false);
  grid->setAccessibleName("仕上材料");
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The delegate passes key releases inside an open cell editor on to StringGrid5KeyUp, so they
  // get the same handling as releases on the grid itself.
  grid->setItemDelegate(new TFiniCellDelegate([this](QKeyEvent* e) { StringGrid5KeyUp(e); }, grid));
  // The handler's result is its "dropped" flag, true when it has dealt with the key itself.
  grid->KeyDown = [this](QKeyEvent* e) { return StringGrid5KeyDown(e); };
  grid->KeyUp = [this](QKeyEvent* e) { StringGrid5KeyUp(e); };
  grid->MouseDown = [this](QMouseEvent*) { StringGrid5MouseDown(); };

  // Wall kinds: one row of small-part headers over the grid.
  auto* Panel19 = Named(new QWidget(Panel25), "Panel19");
  auto* p19 = new QVBoxLayout(Panel19);
  p19->setContentsMargins(0, 0, 0, 0);
  p19->setSpacing(1);
  // Thirteen columns, of which only 0 to 11 are filled; column 12 is hidden below.
  auto* kinds = Named(new Hooked<QTableWidget>(1, 13, Panel19), "StringGrid6");
  StringGrid6 = kinds;
  kinds->horizontalHeader()->hide();
  kinds->verticalHeader()->hide();
  kinds->setEditTriggers(QAbstractItemView::NoEditTriggers);
  kinds->setFocusPolicy(Qt::NoFocus);
  kinds->setMouseTracking(true);
  kinds->setAccessibleName("壁種");
  kinds->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  kinds->setWordWrap(false);
  kinds->setColumnHidden(12, true);  // the spare column stays empty
  int widest = 0;
  // The minimum section width comes from the widest kind text plus 10 pixels. Under Stretch mode,
  // every column therefore stays at least wide enough for its whole text.
  for (const char* k : kWallKinds) widest = std::max(widest, kinds->fontMetrics().horizontalAdvance(k));
  kinds->horizontalHeader()->setMinimumSectionSize(widest + 10);
  kinds->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kinds->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int c = 0; c < 12; ++c) kinds->setItem(0, c, new QTableWidgetItem(kWallKinds[c]));
  kinds->setFixedHeight(kinds->rowHeight(0) + 4);
  SetPanelColour(kinds, kPaleKinds);
  // Hovering chooses the kind: wallKindColumn_ follows the pointer, so the mouse-up in
  // StringGrid6MouseUp inserts the kind under it. columnAt gives -1 off the columns, and that case
  // leaves the choice as it was.
  kinds->MouseMove = [this, kinds](QMouseEvent* e) {
    const int c = kinds->columnAt(static_cast<int>(e->position().x()));
    if (c >= 0) {
      wallKindColumn_ = c;
      kinds->setCurrentCell(0, c);
    }
  };
  kinds->MouseUp = [this](QMouseEvent*) { StringGrid6MouseUp(); };
  p19->addWidget(kinds);
  // A spare header cell by the wall kinds, opened for typing by 編集; it
  // keeps under their right end, where it leaves every kind whole.
  auto* spareRow = new QHBoxLayout;
  spareRow->setContentsMargins(0, 0, 0, 0);
  spareRow->addStretch(1);
  // Six columns with the first five hidden, so only column 5 shows. It is two kind widths wide,
  // and its height matches the kinds grid.
  StringGrid9 = Named(new QTableWidget(1, 6, Panel19), "StringGrid9");
  StringGrid9->horizontalHeader()->hide();
  StringGrid9->verticalHeader()->hide();
  StringGrid9->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid9->setFocusPolicy(Qt::NoFocus);
  StringGrid9->setAccessibleName("小部位ﾍｯﾀﾞｰ");
  StringGrid9->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid9->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int c = 0; c < 5; ++c) StringGrid9->setColumnHidden(c, true);
  const int kindWidth = kinds->horizontalHeader()->minimumSectionSize();
  StringGrid9->setColumnWidth(5, 2 * kindWidth);
  StringGrid9->setRowHeight(0, kinds->rowHeight(0));
  StringGrid9->setFixedSize(2 * kindWidth + 2 * StringGrid9->frameWidth(), kinds->height());
  SetPanelColour(StringGrid9, kPaleKinds);
  spareRow->addWidget(StringGrid9);
  auto* BitBtn4 = Button(Panel19, "BitBtn4", "編集");
  // The 編集 button is at least one kind wide.
  BitBtn4->setFixedWidth(std::max(kindWidth, BitBtn4->sizeHint().width()));
  connect(BitBtn4, &QPushButton::clicked, this, &TCFR::BitBtn4Click);
  spareRow->addWidget(BitBtn4);
  p19->addLayout(spareRow);
  v->addWidget(Panel19);
  // The wall kinds come first, then the caption grid directly over the part grid. The part grid
  // takes stretch 3 against the list board's stretch 1.
  v->addWidget(StringGrid4);
  v->addWidget(grid, 3);

  StringGrid8 = Named(new QTableWidget(1, 5, Panel25), "StringGrid8");
  StringGrid8->horizontalHeader()->hide();
  StringGrid8->verticalHeader()->hide();
  StringGrid8->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid8->setFocusPolicy(Qt::NoFocus);
  StringGrid8->setAccessibleName("凡例");
  StringGrid8->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  StringGrid8->horizontalHeader()->setMinimumSectionSize(10);
  for (int i = 0; i < 5; ++i) StringGrid8->setItem(0, i, new QTableWidgetItem(kLegend[i]));
  StringGrid8->setWordWrap(true);
  StringGrid8->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid8->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Each row is four text lines high, so the wrapped legends fit. The grid's fixed height is that
  // row plus 4 pixels.
  StringGrid8->verticalHeader()->setDefaultSectionSize(4 * StringGrid8->fontMetrics().height());
  StringGrid8->setFixedHeight(4 * StringGrid8->fontMetrics().height() + 4);
  v->addWidget(StringGrid8);

  auto* Panel12 = Named(new QWidget(Panel25), "Panel12");
  auto* p12 = new QHBoxLayout(Panel12);
  p12->setContentsMargins(0, 0, 0, 0);
  Label4 = Named(new QLabel("材料一覧（確認専用）", Panel12), "Label4");
  p12->addWidget(Label4);
  CheckBox1 = Named(new QCheckBox("一覧ボード(Max)", Panel12), "CheckBox1");
  CheckBox1->setAccessibleName("一覧ボード(Max)");
  connect(CheckBox1, &QCheckBox::clicked, this, &TCFR::CheckBox1Click);
  p12->addWidget(CheckBox1);
  // The list board's type size.
  RadioGroup1 = Named(new QGroupBox(Panel12), "RadioGroup1");
  RadioGroup1->setFlat(true);
  auto* r1 = new QHBoxLayout(RadioGroup1);
  r1->setContentsMargins(2, 0, 2, 0);
  // Button ids 0 (small) and 1 (large) are what RadioGroup1Click receives.
  auto* sizes = new QButtonGroup(RadioGroup1);
  int item = 0;
  for (const char* caption : {"小", "大"}) {
    auto* b = new QRadioButton(caption, RadioGroup1);
    b->setObjectName(item == 0 ? "RadioGroup1Small" : "RadioGroup1Large");
    b->setAccessibleName(caption);
    b->setFocusPolicy(Qt::NoFocus);
    sizes->addButton(b, item++);
    r1->addWidget(b);
  }
  connect(sizes, &QButtonGroup::idClicked, this, &TCFR::RadioGroup1Click);
  p12->addWidget(RadioGroup1);
  CheckBox34 = Named(new QCheckBox("ﾏﾆｭｱﾙ", Panel12), "CheckBox34");
  CheckBox34->setAccessibleName("ﾏﾆｭｱﾙ");
  // toggled fires on programmatic changes too, whereas CheckBox1 uses clicked and reacts only to
  // the user.
  connect(CheckBox34, &QCheckBox::toggled, this, &TCFR::CheckBox34Click);
  p12->addStretch(1);
  p12->addWidget(CheckBox34);
  // The caption panel keeps to the left, its width set by FormResize.
  auto* boardCaption = new QHBoxLayout;
  boardCaption->setContentsMargins(0, 0, 0, 0);
  boardCaption->addWidget(Panel12, 1);
  boardCaption->addStretch(0);
  v->addLayout(boardCaption);

  Panel4 = Named(new QWidget(Panel25), "Panel4");
  auto* p4 = new QVBoxLayout(Panel4);
  p4->setContentsMargins(0, 0, 0, 0);
  // Sixteen columns: hidden column 0, then three per part. Column 3r+1 is fixed at 18 pixels and
  // column 3r+2 carries the part caption; for the wall part (r = 2) these are columns 7 to 9, with
  // 壁 in column 8.
  StringGrid7 = Named(new QTableWidget(0, 16, Panel4), "StringGrid7");
  StringGrid7->setHorizontalHeaderLabels(
      {"", "", "床", "", "", "巾木", "", "", "壁", "", "", "天井", "", "", "雑", ""});
  StringGrid7->verticalHeader()->hide();
  StringGrid7->setColumnHidden(0, true);
  StringGrid7->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid7->setFocusPolicy(Qt::NoFocus);
  StringGrid7->setAccessibleName("材料一覧");
  StringGrid7->horizontalHeader()->setMinimumSectionSize(10);
  StringGrid7->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  for (int r = 0; r < 5; ++r) {
    StringGrid7->horizontalHeader()->setSectionResizeMode(3 * r + 1, QHeaderView::Fixed);
    StringGrid7->setColumnWidth(3 * r + 1, 18);
  }
  StringGrid7->verticalHeader()->setDefaultSectionSize(StringGrid7->fontMetrics().height() + 4);
  p4->addWidget(StringGrid7);
  v->addWidget(Panel4, 1);
  Panel4->setVisible(false);
  // Every resize of the pane reapplies the shared column widths. Returning false lets the resize
  // go on as usual.
  new EventHook(Panel25, [this](QEvent* e) {
    if (e->type() == QEvent::Resize) PageControl2Resize();
    return false;
  });
  return Panel25;
}

// --- grid cells ----------------------------------------------------------------------

EditGrid TCFR::GridCells() const {
  // One EditRow per grid row with columns 1 to 4 copied; index 0 of each row is not filled here.
  EditGrid grid(static_cast<size_t>(StringGrid5->rowCount()));
  for (int r = 0; r < StringGrid5->rowCount(); ++r)
    for (int c = 1; c <= 4; ++c) grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = S(CellText(StringGrid5, r, c));
  return grid;
}

void TCFR::SetGridCells(const EditGrid& grid) {
  // updatingGrid_ stays true for the whole fill. setRowCount drops surplus rows or appends empty
  // ones before the cells are written.
  updatingGrid_ = true;
  StringGrid5->setRowCount(static_cast<int>(grid.size()));
  for (int r = 0; r < StringGrid5->rowCount(); ++r)
    for (int c = 1; c <= 4; ++c) SetCellText(StringGrid5, r, c, Q(grid[static_cast<size_t>(r)][static_cast<size_t>(c)]));
  updatingGrid_ = false;
}

// Rebuilds the grid from d_.EditMaterials for the current part and tab, and refreshes the board.
// It then puts the cursor in column 1 of the first empty row and records that position.
void TCFR::FillEditGrid() {
  const EditGrid grid = vorb::FillEditGrid(d_.EditMaterials, PartPage(), FittingsTab());
  SetGridCells(grid);
  FillOverviewBoard();
  StringGrid5->setCurrentCell(FirstEmptyRow(grid), 1);
  StringGrid5->setFocus();
  SaveEditCursor();
}

// Writes the grid back into d_.EditMaterials. It is called after almost every change, so the
// materials keep up with the grid.
void TCFR::CommitEditGrid() { vorb::CommitEditGrid(GridCells(), PartPage(), FittingsTab(), d_.EditMaterials); }

// Inserts n blank rows above the current row, or at row 0 when there is none. The cursor keeps its
// index and so lands on the first new row. The column is at least 1, which keeps the cursor off
// the hidden column.
void TCFR::InsertEditRows(int n) {
  const int row = std::max(StringGrid5->currentRow(), 0);
  const int col = std::max(StringGrid5->currentColumn(), 1);
  for (int i = 0; i < n; ++i) StringGrid5->insertRow(row);
  StringGrid5->setCurrentCell(row, col);
}

void TCFR::DeleteEditRow() {
  const int row = StringGrid5->currentRow(), col = StringGrid5->currentColumn();
  // Nothing is removed when there is no current row, and the last remaining row is never removed.
  if (row < 0 || StringGrid5->rowCount() <= 1) return;
  StringGrid5->removeRow(row);
  // The cursor keeps its index, or moves to the new last row. For example, deleting row 4 of five
  // rows leaves four, so min(4, 3) gives row 3. The text of the new current cell goes into
  // SavedCellText, and the next key release writes it back.
  StringGrid5->setCurrentCell(std::min(row, StringGrid5->rowCount() - 1), col);
  d_.Edit.SavedCellText = S(CellText(StringGrid5, StringGrid5->currentRow(), col));
}

void TCFR::SaveEditCursor() {
  // The column is kept at 1 or more and the row at 0 or more.
  d_.Edit.CursorCol = std::max(StringGrid5->currentColumn(), 1);
  d_.Edit.CursorRow = std::max(StringGrid5->currentRow(), 0);
}

void TCFR::RestoreEditCursor() {
  // The saved position is clamped into the grid: row 0 to rowCount−1 (0 when the grid is empty)
  // and column 1 to 4. A saved row 9 in a five-row grid gives row 4.
  const int row = std::clamp(d_.Edit.CursorRow, 0, std::max(StringGrid5->rowCount() - 1, 0));
  StringGrid5->setCurrentCell(row, std::clamp(d_.Edit.CursorCol, 1, 4));
}

// A room index out of range, including -1, leaves both d_.EditMaterials and d_.EditMaterialRows
// empty. Otherwise both receive the room's rows from the current tab's schedule materials.
void TCFR::LoadRoomMaterials(int room) {
  const auto& rooms = d_.ScheduleRooms[static_cast<size_t>(PlaceTab())];
  d_.EditMaterials.clear();
  if (room >= 0 && room < static_cast<int>(rooms.size())) {
    const auto& r = rooms[static_cast<size_t>(room)];
    d_.EditMaterials = RoomMaterials(d_.ScheduleMaterials[static_cast<size_t>(PlaceTab())], r.FirstRow(), r.EndRow());
  }
  d_.EditMaterialRows = d_.EditMaterials;
}

void TCFR::ClearPartMaterials() { vorb::ClearPartMaterials(d_.EditMaterials, MasterGroup()); }

void TCFR::ShowPartPage() {
  CheckBox49->setChecked(true);
  Label33->setText(kAllWorkTypes);
  const bool wall = PartPage() == 2;
  const bool bay = PageControl1->currentIndex() == 0 && InteriorBayWindow && InteriorBayWindow();
  // The wall-kind panel shows only on the wall page (2), or on PageControl1's first tab when
  // InteriorBayWindow is set and returns true.
  StringGrid6->parentWidget()->setVisible(wall || bay);
  CheckBox52->setEnabled(wall);
  // CheckBox52 is usable only on the wall page, and is unchecked on every other page.
  if (!wall) CheckBox52->setChecked(false);
  if (auto* b = findChild<QPushButton*>("BitBtn5")) b->setText("新仕上作成");
  RefreshMasterLists();
  FillEditGrid();
  // Set after FillEditGrid has stored its cursor, so the next AfterGridKey restores that position
  // instead of saving wherever the key left the cursor.
  d_.Edit.RestoreOnce = true;
  // When the small-part list is active and the step wrote exactly one header, the restored row
  // moves down one.
  if (d_.Edit.SmallPartListActive && NextSmallPartHeader() == 1) ++d_.Edit.CursorRow;
}

int TCFR::NextSmallPartHeader() {
  // Gives 0 when SmallPartStep is not set. Focus returns to the grid afterwards.
  const int written = SmallPartStep ? SmallPartStep() : 0;
  StringGrid5->setFocus();
  return written;
}

// --- layers --------------------------------------------------------------------------

bool TCFR::CompleteLayerByEnter() {
  // Closing needs a row above whose cell in the current column is filled and is not already the
  // end mark. Otherwise the result is false, and GridEnter tries its other cases.
  const int row = StringGrid5->currentRow(), col = StringGrid5->currentColumn();
  if (row <= 0) return false;
  const QString above = CellText(StringGrid5, row - 1, col);
  if (above.isEmpty() || S(above) == kLayerEndName) return false;
  // The snapshot is taken before CollectLayerRun writes the end mark, so the run is read from the
  // rows as they were typed.
  const EditGrid before = GridCells();
  const auto run = LayerRunAbove(before, row);
  CollectLayerRun();
  if (!run.empty()) {
    std::vector<EditRow> rows;
    for (int r : run) rows.push_back(before[static_cast<size_t>(r)]);
    std::vector<MasterRow> shown;
    // The composite grid's visible rows are read as six-column master rows, to be searched for the
    // run just closed.
    for (int r = 0; r < sgrFukugou->rowCount(); ++r) {
      MasterRow m;
      for (int c = 0; c < 6; ++c) m[static_cast<size_t>(c)] = S(CellText(sgrFukugou, r, c));
      shown.push_back(m);
    }
    d_.Edit.PickFirst = FindCompositeRows(shown, rows);
    if (d_.Edit.PickFirst >= 0) {
      // PickFirst to PickLast span the matched composite rows; a match at row 4 for a three-row
      // run gives rows 4 to 6.
      d_.Edit.PickLast = d_.Edit.PickFirst + static_cast<int>(rows.size()) - 1;
      FillBaseboardSections();
    }
  }
  // The cursor moves below the closed row, and a blank row is inserted there for the next layer.
  StringGrid5->setCurrentCell(row + 1, 1);
  InsertEditRows(1);
  return true;
}

void TCFR::CollectLayerRun() {
  // "↑" is a name: it goes into the name column whichever column the
  // cursor stands in, or the row would not close the layer.
  const int row = StringGrid5->currentRow();
  // The end mark is written into column 1 of the current row before the run above is read, so
  // LayerRunAbove sees the layer as closed.
  SetCellText(StringGrid5, row, 1, kLayerEndName);
  const EditGrid grid = GridCells();
  std::vector<EditRow> run;
  for (int r : LayerRunAbove(grid, row)) run.push_back(grid[static_cast<size_t>(r)]);
  if (!run.empty()) {
    const int g = MasterGroup(), tab = PageControl1->currentIndex();
    // The run is registered as single masters, and as a composite master, for this part group and
    // tab. The lists are refreshed only when a composite was registered.
    RegisterSingleMasters(d_.SingleMasters[static_cast<size_t>(g)], g, tab, run);
    if (RegisterCompositeMaster(d_.CompositeMasters[static_cast<size_t>(g)], g, tab, run)) RefreshMasterLists();
  }
  // The grid is committed and the board refreshed even when the run is empty.
  CommitEditGrid();
  FillOverviewBoard();
}

// --- checks and the board ----------------------------------------------------------------

bool TCFR::CheckEditComplete() {
  // An open cell editor is finished first, so text still being typed counts in the check.
  FinishCellEdit(StringGrid5);
  CommitEditGrid();
  const auto lines = MissingEntryLines(d_.EditMaterials, MasterGroup());
  if (!lines.empty())
    return UI().Ask(MsgKind::Warning, MissingEntryQuestion(lines), Buttons::YesNo, Answer::Yes, true) == Answer::Yes;
  FillOverviewBoard();
  return true;
}

void TCFR::FillOverviewBoard() {
  StringGrid8->clearSelection();
  StringGrid7->clearSelection();
  const auto board = OverviewBoard(d_.EditMaterials);
  StringGrid7->setRowCount(static_cast<int>(board.size()));
  for (size_t r = 0; r < board.size(); ++r)
    for (int c = 1; c < 16; ++c) SetCellText(StringGrid7, static_cast<int>(r), c, Q(board[r][static_cast<size_t>(c)]));
  // The row count may have changed, so the board's height is fitted again while it is shown.
  if (CheckBox1->isChecked()) CheckBox1Click();
  MarkRoomChanged();
}

void TCFR::MarkRoomChanged() {
  auto* list = findChild<QWidget*>("CheckListBox1");
  const auto& rooms = d_.ScheduleRooms[static_cast<size_t>(PlaceTab())];
  // RoomTag counts from 1. A tag of 0 or one past the rooms gives a null room.
  const int r = d_.Edit.RoomTag - 1;
  const ScheduleRoomRec* room = r >= 0 && r < static_cast<int>(rooms.size()) ? &rooms[static_cast<size_t>(r)] : nullptr;
  switch (vorb::MarkRoomChanged(!rooms.empty(), Edit1->text().isEmpty(), room, d_.EditMaterials,
                                d_.ScheduleMaterials[static_cast<size_t>(PlaceTab())])) {
    case RoomMark::NotTakenOff:
      // Pale green for a room not taken off and yellow for a changed room. Keep leaves the list's
      // colour as it was, and nothing is painted when no "CheckListBox1" exists.
      if (list) SetPanelColour(list, QColor(0xEE, 0xFF, 0xEE));
      break;
    case RoomMark::Changed:
      if (list) SetPanelColour(list, Qt::yellow);
      break;
    case RoomMark::Keep:
      break;
  }
}

void TCFR::RadioGroup1Click(int item) {
  QFont f = StringGrid7->font();
  // Button id 0 gives 8 point and id 1 gives 9 point.
  f.setPointSize(item == 0 ? 8 : 9);
  StringGrid7->setFont(f);
  // The rows and the header follow the type, so no text is cut.
  StringGrid7->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
  StringGrid7->horizontalHeader()->setFont(f);
  // The row height changed, so the shown board's height is fitted again.
  if (CheckBox1->isChecked()) CheckBox1Click();
}

// The header grid's columns, and the same columns in the part grid and
// the two change rows: 35, 40, 10 and 15 per cent of the part pane, the
// last less 30 pixels (the last columns take what their grids leave).
void TCFR::PageControl2Resize() {
  // With a pane 800 pixels wide, w is 8 and the widths are 280, 320, 80 and 120−30 = 90. Each
  // width is at least 20 pixels. Column 0 is left alone, and grids that do not exist are skipped.
  auto* Panel25 = StringGrid5->parentWidget();
  const double w = Panel25->width() / 100.0;
  const int widths[5] = {0, static_cast<int>(std::lround(w * 35)), static_cast<int>(std::lround(w * 40)),
                         static_cast<int>(std::lround(w * 10)), static_cast<int>(std::lround(w * 15)) - 30};
  for (QTableWidget* g : {StringGrid4, StringGrid5, StringGrid10, StringGrid11}) {
    if (!g) continue;
    for (int c = 1; c < 5; ++c) g->setColumnWidth(c, std::max(widths[c], 20));
  }
}

void TCFR::BitBtn4Click() {
  // The spare cell is edited in place, its editor always open, no lines.
  StringGrid9->setShowGrid(false);
  StringGrid9->setEditTriggers(QAbstractItemView::AllEditTriggers);
  StringGrid9->setFocusPolicy(Qt::StrongFocus);
  if (!StringGrid9->item(0, 5)) StringGrid9->setItem(0, 5, new QTableWidgetItem);
  StringGrid9->setCurrentCell(0, 5);
  StringGrid9->openPersistentEditor(StringGrid9->item(0, 5));
  QWidget* editor = StringGrid9->indexWidget(StringGrid9->model()->index(0, 5));
  (editor ? editor : StringGrid9)->setFocus(Qt::OtherFocusReason);
}

void TCFR::CheckBox1Click() {
  // Shows or hides the list board.
  const bool on = CheckBox1->isChecked();
  Panel4->setVisible(on);
  if (on) {
    const int rowH = StringGrid7->verticalHeader()->defaultSectionSize();
    // The height is (rows + 1) × (row height + 1) + header + 3. For 10 rows of 20 pixels under a
    // 22-pixel header, this gives 11 × 21 + 22 + 3 = 256.
    Panel4->setFixedHeight((StringGrid7->rowCount() + 1) * (rowH + 1) + StringGrid7->horizontalHeader()->height() + 3);
  }
  // Also reached from FillOverviewBoard and RadioGroup1Click; focus always goes back to the part
  // grid.
  StringGrid5->setFocus();
}

// --- keys ----------------------------------------------------------------------------------

void TCFR::SetKeyMode(KeyMode mode) {
  // Marks the current picking panel in yellow: Panel104 in Singles, Panel89 in Composites, and
  // neither in Typing. WallKinds turns the kinds yellow instead and shows the chosen kind. That
  // case leaves both panels and the highlight as they were.
  d_.Edit.Mode = mode;
  switch (mode) {
    case KeyMode::Typing:
      SetPanelColour(Panel89, kInfoBk);
      SetPanelColour(Panel104, kPaleBlue);
      SetPanelColour(StringGrid6, kPaleKinds);
      Label5->setEnabled(true);
      Label13->setEnabled(true);
      Label6->setEnabled(false);
      ClearHighlight();
      break;
    case KeyMode::Singles:
      SetPanelColour(Panel89, kInfoBk);
      SetPanelColour(Panel104, Qt::yellow);
      Label5->setEnabled(false);
      Label6->setEnabled(true);
      ClearHighlight();
      break;
    case KeyMode::Composites:
      SetPanelColour(Panel104, kPaleBlue);
      SetPanelColour(Panel89, Qt::yellow);
      Label5->setEnabled(false);
      Label6->setEnabled(true);
      ClearHighlight();
      break;
    case KeyMode::WallKinds:
      Label5->setEnabled(false);
      Label13->setEnabled(false);
      Label6->setEnabled(true);
      SetPanelColour(StringGrid6, Qt::yellow);
      StringGrid6->setCurrentCell(0, wallKindColumn_);
      break;
  }
}

bool TCFR::StringGrid5KeyDown(QKeyEvent* e) {
  // Reset for every key, so AfterGridKey steps to the next small-part header only when this very
  // key closed a layer.
  d_.Edit.LayerClosed = false;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const int key = e->key();
  const int r = StringGrid5->currentRow(), c = StringGrid5->currentColumn();
  const KeyMode mode = d_.Edit.Mode;
  const bool picking = mode == KeyMode::Singles || mode == KeyMode::Composites;
  // True only for a row inside the grid whose name cell is a header row.
  auto header = [this](int row) {
    return row >= 0 && row < StringGrid5->rowCount() && IsHeaderRow(S(CellText(StringGrid5, row, 1)));
  };
  // In column 3 (ListBox8) or column 4 (ListBox9), steps the list within its bounds and copies the
  // chosen item into the cell. At either end the list stays put and the current item is written
  // again.
  auto listStep = [this, r, c](bool down) {
    QListWidget* list = c == 3 ? ListBox8 : ListBox9;
    const int at = list->currentRow();
    if (down ? at + 1 < list->count() : at > 0) list->setCurrentRow(down ? at + 1 : at - 1);
    if (list->currentItem()) SetCellText(StringGrid5, r, c, list->currentItem()->text());
  };
  bool dropped = false;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      dropped = GridEnter();
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
      dropped = true;
      // Ctrl+Left goes back to typing. Ctrl+Right enters wall-kind mode only on the wall page in
      // column 1. Both are consumed.
      if (ctrl && key == Qt::Key_Left) {
        SetKeyMode(KeyMode::Typing);
      } else if (ctrl) {
        if (PartPage() == 2 && c == 1) SetKeyMode(KeyMode::WallKinds);
      } else if (mode == KeyMode::WallKinds) {
        wallKindColumn_ = std::clamp(wallKindColumn_ + (key == Qt::Key_Left ? -1 : 1), 0, 11);
        StringGrid6->setCurrentCell(0, wallKindColumn_);
      } else {
        // A plain Left or Right is left to the grid. When the move enters column 3 or 4, the
        // matching list is first set to the item equal to that cell's text, or to row 0.
        dropped = false;
        const int to = c + (key == Qt::Key_Left ? -1 : 1);
        if (to == 3 || to == 4) {
          QListWidget* list = to == 3 ? ListBox8 : ListBox9;
          const QString cell = CellText(StringGrid5, r, to);
          auto found = cell.isEmpty() ? QList<QListWidgetItem*>{} : list->findItems(cell, Qt::MatchExactly);
          list->setCurrentRow(found.isEmpty() ? 0 : list->row(found.first()));
        }
      }
      break;
    case Qt::Key_Up:
      dropped = true;
      if (ctrl) {
        SetKeyMode(KeyMode::Composites);
        StepCompositeHighlight(true);
      } else if (picking) {
        mode == KeyMode::Singles ? StepSingleHighlight(false) : StepCompositeHighlight(false);
      } else if (c == 3 || c == 4) {
        listStep(false);
      } else if (r <= 1) {
      } else if (header(r - 1)) {
        StringGrid5->setCurrentCell(r - 2, c);
      } else {
        dropped = false;
      }
      break;
    case Qt::Key_Down:
      dropped = true;
      if (ctrl) {
        SetKeyMode(KeyMode::Singles);
        StepSingleHighlight(true);
      } else if (picking) {
        mode == KeyMode::Singles ? StepSingleHighlight(true) : StepCompositeHighlight(true);
      } else if (c == 3 || c == 4) {
        listStep(true);
      } else {
        dropped = false;
        // Not consumed, but with a header just below and rows left beyond it, the cursor is first
        // placed on the header. The grid's own move then carries it past. For example, in 10 rows
        // with r = 3 and a header at 4, 5 < 9 holds and the cursor ends on row 5.
        if (header(r + 1) && r + 2 < StringGrid5->rowCount() - 1) StringGrid5->setCurrentCell(r + 1, c);
      }
      break;
    case Qt::Key_Insert:
      InsertEditRows(1);
      dropped = true;
      break;
    case Qt::Key_Delete:
      // Only Ctrl+Delete is handled. It keeps the last row and any row standing just above a
      // header, and it commits and refreshes the board in every case.
      if (ctrl) {
        dropped = true;
        if (r < StringGrid5->rowCount() - 1 && !header(r + 1)) DeleteEditRow();
        CommitEditGrid();
        FillOverviewBoard();
      }
      break;
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F5:
      dropped = true;
      // Key_F1 to Key_F5 give pages 0 to 4. A switch happens only to a visible tab, and only after
      // CheckEditComplete agrees.
      if (PageControl2->isTabVisible(key - Qt::Key_F1) && CheckEditComplete()) SwitchPartPage(key - Qt::Key_F1);
      break;
    default:
      break;
  }
  // Runs after every key, whether or not this handler dealt with it.
  AfterGridKey();
  return dropped;
}

bool TCFR::GridEnter() {
  int r = StringGrid5->currentRow();
  const int c = StringGrid5->currentColumn();
  const QString cell = CellText(StringGrid5, r, c);
  // A name starting with '*' (a wall-kind row) only moves the cursor down. Clearing RestoreOnce
  // lets AfterGridKey save the new position.
  if (c == 1 && cell.startsWith('*')) {
    d_.Edit.RestoreOnce = false;
    StringGrid5->setCurrentCell(std::min(r + 1, StringGrid5->rowCount() - 1), c);
    return true;
  }
  switch (d_.Edit.Mode) {
    case KeyMode::Typing:
      // In column 4, Enter goes to column 1 of the next row, appending a row at the end of the
      // grid. When the next row is the last one or a header, a blank row is inserted above it
      // first.
      if (c == 4) {
        ++r;
        if (r >= StringGrid5->rowCount()) {
          StringGrid5->insertRow(r);
        } else if (r == StringGrid5->rowCount() - 1 || IsHeaderRow(S(CellText(StringGrid5, r, 1)))) {
          StringGrid5->setCurrentCell(r, 1);
          InsertEditRows(1);
        }
        StringGrid5->setCurrentCell(r, 1);
        CommitEditGrid();
        FillOverviewBoard();
      } else if (c == 1 && cell.isEmpty() && CompleteLayerByEnter()) {
        d_.Edit.LayerClosed = true;
      } else if (S(cell) == kLayerEndName) {
        StringGrid5->setCurrentCell(std::min(r + 1, StringGrid5->rowCount() - 1), c);
      } else {
        // Any other cell moves right, stopping at column 4.
        StringGrid5->setCurrentCell(r, std::min(c + 1, 4));
      }
      break;
    case KeyMode::Singles:
      TakeSingleMaster();
      break;
    case KeyMode::Composites:
      TakeCompositeMaster();
      break;
    case KeyMode::WallKinds:
      Label5->setEnabled(true);
      Label13->setEnabled(true);
      Label6->setEnabled(false);
      SetPanelColour(StringGrid6, kPaleKinds);
      InsertWallKind();
      // The mode is set directly, not through SetKeyMode, after the kind row has been inserted.
      d_.Edit.Mode = KeyMode::Typing;
      break;
  }
  // Enter is always reported as consumed.
  return true;
}

void TCFR::AfterGridKey() {
  // RestoreOnce skips one save, so the cursor stored by ShowPartPage or FillEditGrid is the one
  // restored.
  if (d_.Edit.RestoreOnce)
    d_.Edit.RestoreOnce = false;
  else
    SaveEditCursor();
  RestoreEditCursor();
  CommitEditGrid();
  FillOverviewBoard();
  const int r = StringGrid5->currentRow(), c = StringGrid5->currentColumn();
  // An empty unit or work-type cell is filled from its list's current item, or from the first item
  // when none is current.
  if ((c == 3 || c == 4) && CellText(StringGrid5, r, c).isEmpty()) {
    QListWidget* list = c == 3 ? ListBox8 : ListBox9;
    QListWidgetItem* it = list->currentItem() ? list->currentItem() : list->item(0);
    if (it) SetCellText(StringGrid5, r, c, it->text());
  }
  if (d_.Edit.SmallPartListActive && d_.Edit.LayerClosed) NextSmallPartHeader();
}

void TCFR::StringGrid5KeyUp(QKeyEvent*) {
  // A one-shot value left by DeleteEditRow; the first key release writes it into the current cell
  // and clears it.
  if (d_.Edit.SavedCellText) {
    SetCellText(StringGrid5, StringGrid5->currentRow(), StringGrid5->currentColumn(), Q(*d_.Edit.SavedCellText));
    d_.Edit.SavedCellText.reset();
  }
  // While CheckBox2 is checked, every key release in the name column refreshes the master lists.
  if (CheckBox2->isChecked() && StringGrid5->currentColumn() == 1) RefreshMasterLists();
}

void TCFR::StringGrid5MouseDown() {
  // When the current row's name contains "【", the saved cursor is restored; otherwise the current
  // position is saved.
  if (CellText(StringGrid5, StringGrid5->currentRow(), 1).contains("【"))
    RestoreEditCursor();
  else
    SaveEditCursor();
}

void TCFR::InsertWallKind() {
  // The new row goes above the current one and takes the kind in the chosen wall-kind column.
  InsertEditRows(1);
  const int r = StringGrid5->currentRow();
  SetCellText(StringGrid5, r, 1, CellText(StringGrid6, 0, wallKindColumn_));
  StringGrid5->setCurrentCell(r, 1);
  StringGrid5->setFocus();
}

void TCFR::StringGrid6MouseUp() {
  FinishCellEdit(StringGrid5);
  QString kind = CellText(StringGrid6, 0, wallKindColumn_);
  // An empty kind cell, such as the unfilled spare column, is ignored.
  if (kind.isEmpty()) return;
  if (PageControl1->currentIndex() == 0 && InteriorBayWindow && InteriorBayWindow()) {
    // A bay window's side (S) and front (F) walls take the kinds in turn.
    QLineEdit* box = bayFrontNext_ ? Edit12 : Edit11;
    box->setText(kind);
    box->setFocus();
    bayFrontNext_ = !bayFrontNext_;
    return;
  }
  // Kinds without 柱 or 梁 get "//" appended, so "*LGS" becomes "*LGS//" while "*RC柱" stays as it
  // is.
  if (!kind.contains("柱") && !kind.contains("梁")) kind += "//";
  InsertEditRows(1);
  const int r = StringGrid5->currentRow();
  // The new row gets the kind as its name and empty cells elsewhere. The cursor then moves below
  // it, and the grid is committed.
  for (int c = 1; c <= 4; ++c) SetCellText(StringGrid5, r, c, c == 1 ? kind : QString());
  StringGrid5->setCurrentCell(std::min(r + 1, StringGrid5->rowCount() - 1), 1);
  StringGrid5->setFocus();
  SaveEditCursor();
  CommitEditGrid();
  FillOverviewBoard();
}

// --- buttons and pages ---------------------------------------------------------------------

void TCFR::BitBtn1Click() {
  FinishCellEdit(StringGrid5);
  InsertEditRows(1);
  StringGrid5->setFocus();
  RefreshMasterLists();
}

void TCFR::BitBtn2Click() {
  FinishCellEdit(StringGrid5);
  DeleteEditRow();
  // Unlike the Ctrl+Delete path, the button drops the text DeleteEditRow saved, so the next key
  // release writes nothing back.
  d_.Edit.SavedCellText.reset();
  StringGrid5->setFocus();
  CommitEditGrid();
  RefreshMasterLists();
}

void TCFR::BitBtn26Click() {
  FinishCellEdit(StringGrid5);
  const int row = std::max(StringGrid5->currentRow(), 0);
  // When a layer end already stands at or around the row, only focus is restored.
  if (LayerEndAround(GridCells(), row)) {
    StringGrid5->setFocus();
    return;
  }
  // The end mark goes into a new row above the cursor. next is the row the cursor stood on before
  // the insert; an end mark there is cleared, so the layer is not closed twice.
  InsertEditRows(1);
  CollectLayerRun();
  const int next = row + 1;
  StringGrid5->setCurrentCell(std::min(next, StringGrid5->rowCount() - 1), 1);
  if (S(CellText(StringGrid5, next, 1)) == kLayerEndName) SetCellText(StringGrid5, next, 1, QString());
  StringGrid5->setFocus();
  SaveEditCursor();
  CheckBox49->setChecked(true);
  Label33->setText(kAllWorkTypes);
  RefreshMasterLists();
  if (d_.Edit.SmallPartListActive) {
    d_.Edit.LayerClosed = true;
    NextSmallPartHeader();
  }
}

void TCFR::BitBtn5Click() {
  FinishCellEdit(StringGrid5);
  const std::string text = std::string("表示中の ") + kNewFinishNames[PartPage()] + " を抹消し新しい仕上を作成します。\r\nよろしいですか？";
  // The part's materials are cleared only on Yes, the default answer. The lists are refreshed
  // either way.
  if (UI().Ask(MsgKind::Confirmation, text, Buttons::YesNo, Answer::Yes, false) == Answer::Yes) {
    ClearPartMaterials();
    FillEditGrid();
  }
  StringGrid5->setFocus();
  RefreshMasterLists();
}

// Any page change, whichever page it targets, first needs CheckEditComplete.
bool TCFR::PageControl2Changing(int) { return CheckEditComplete(); }

void TCFR::PageControl2Change(int) {
  // Changes before the form is shown are ignored.
  if (!shown_) return;
  ShowPartPage();
  if (FinishesMode()) {
    ListPartCopyEntries();
    TickRoomsOfCopyEntry();
  }
  // A picking mode starts its highlight again from the first entry of the new page's lists.
  if (d_.Edit.Mode == KeyMode::Singles || d_.Edit.Mode == KeyMode::Composites) {
    ClearHighlight();
    d_.Edit.Mode == KeyMode::Singles ? StepSingleHighlight(true) : StepCompositeHighlight(true);
  }
}

void TCFR::SwitchPartPage(int page) {
  {
    // Signals are blocked, so PageControl2Change does not run. ShowPartPage runs directly after
    // the blocker's scope, and the copy-entry and highlight steps of PageControl2Change are
    // skipped for F-key switches.
    QSignalBlocker block(PageControl2);
    PageControl2->setCurrentIndex(page);
  }
  ShowPartPage();
}

}  // namespace vorb
