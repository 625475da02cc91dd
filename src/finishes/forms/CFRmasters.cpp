// 共通仕上表: the master lists beside the part grid (work-type groups,
// composites, single materials) with their filters, highlight, taking and
// deletion; the room grid's contents; the unit and work-type lists.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "finishes/forms/CFRmain.h"
#include "finishes/forms/FiniGrids.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Sets the object name and hands back the same pointer, typed as W. Construction, naming and
// assignment then fit in one expression.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// The checkbox never takes keyboard focus, so a click leaves focus where it was, usually in the
// edit grid. The caption doubles as the accessible name.
QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
  auto* c = Named(new QCheckBox(caption, parent), name);
  c->setAccessibleName(caption);
  c->setFocusPolicy(Qt::NoFocus);
  return c;
}

// A master grid: read-only rows, hover and clicks go to the window.
Hooked<QTableWidget>* MasterGrid(QWidget* parent, const char* name, const QString& accessible) {
  // Column 0 is hidden and holds each row's key, which deletion reads. Column 1 is what Column1
  // hands to the composite range finders. Columns 2 to 5 are what a take copies into edit columns
  // 1 to 4. Qt selection is off because the highlight comes from d_.Edit through the delegate.
  // Mouse tracking lets MouseMove fire without a button held.
  auto* g = Named(new Hooked<QTableWidget>(0, 6, parent), name);
  g->setHorizontalHeaderLabels({"", "使用", "名称", "仕様", "単位", "工種"});
  g->verticalHeader()->hide();
  g->setColumnHidden(0, true);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::NoSelection);
  g->setFocusPolicy(Qt::NoFocus);
  g->setMouseTracking(true);
  g->setAccessibleName(accessible);
  // VisibleRows takes this default section size as the row pitch, so rows must keep the default
  // height.
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
  g->horizontalHeader()->setStretchLastSection(true);
  g->horizontalHeader()->setMinimumSectionSize(10);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ShareColumns(g, {{1, 7}, {2, 30}, {3, 34}, {4, 8}});
  // The popup for this request is connected near the end of BuildMasterPane.
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  return g;
}

// Each row must have at least six entries, because indexes 0 to 5 are read. An empty vector leaves
// the grid with no rows.
void SetRows(QTableWidget* g, const std::vector<MasterRow>& rows) {
  g->clearContents();
  g->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 6; ++c) g->setItem(static_cast<int>(r), c, new QTableWidgetItem(Q(rows[r][static_cast<size_t>(c)])));
}

// Gives the column 1 texts in row order. StepCompositeRows and CompositeAround look for composite
// bounds in this list.
std::vector<std::string> Column1(const QTableWidget* g) {
  std::vector<std::string> out;
  for (int r = 0; r < g->rowCount(); ++r) out.push_back(S(CellText(g, r, 1)));
  return out;
}

// Rows visible in a grid: the first and how many.
std::pair<int, int> VisibleRows(const QTableWidget* g) {
  // rowAt(0) is -1 when no row is at the top, so it is clamped to 0. The row pitch adds 1 to the
  // default height for the grid line. For example, a font height of 14 gives 18 + 1 = 19, so a
  // viewport 200 high gives 10 visible rows. The count is at least 1, so a tiny viewport still
  // counts one row.
  const int top = std::max(g->rowAt(0), 0);
  const int h = g->verticalHeader()->defaultSectionSize() + 1;
  return {top, std::max(g->viewport()->height() / h, 1)};
}

// Finds an exact match, taking the first of any duplicates. Empty text or no match selects row 0,
// or -1 when the list is empty.
void SelectItemOrFirst(QListWidget* list, const QString& text) {
  auto found = text.isEmpty() ? QList<QListWidgetItem*>{} : list->findItems(text, Qt::MatchExactly);
  list->setCurrentRow(found.isEmpty() ? (list->count() ? 0 : -1) : list->row(found.first()));
}

}  // namespace

// --- building --------------------------------------------------------------------------

QWidget* TCFR::BuildMasterPane(QWidget* parent) {
  // Creates every widget of the pane and stores the pointers in members. Children are parented to
  // Panel30, so Qt owns them. The lambdas connected here reach StringGrid5, PageControl1 and d_
  // only when they fire. This pane must be built before any fill function runs.
  Panel30 = Named(new QWidget(parent), "Panel30");
  auto* m = new QVBoxLayout(Panel30);
  m->setContentsMargins(0, 0, 0, 0);
  m->setSpacing(1);

  auto* Panel103 = Named(new QWidget(Panel30), "Panel103");
  auto* rows103 = new QVBoxLayout(Panel103);
  rows103->setContentsMargins(0, 0, 0, 0);
  rows103->setSpacing(0);
  auto* f = new QHBoxLayout;
  rows103->addLayout(f);
  f->setContentsMargins(0, 0, 0, 0);
  // While Label33 shows kAllWorkTypes, MasterFilterNow sets no work-type filter. Any other text,
  // including an empty one, is passed on as the work type.
  Label33 = Named(new QLabel(kAllWorkTypes, Panel103), "Label33");
  Label33->setMinimumWidth(Label33->fontMetrics().horizontalAdvance("全工種全工種"));
  f->addWidget(Label33);
  auto* group15 = Named(new QGroupBox(Panel103), "RadioGroup15");
  auto* r15 = new QHBoxLayout(group15);
  r15->setContentsMargins(2, 0, 2, 0);
  // Index 0 shows both lists. Index 1 hides the composite panel and skips its fill, so only
  // singles show. Index 2 hides and skips the singles.
  const char* kinds[3] = {"単複", "単", "複"};
  for (int i = 0; i < 3; ++i) {
    RadioGroup15[i] = new QRadioButton(kinds[i], group15);
    RadioGroup15[i]->setAccessibleName(kinds[i]);
    RadioGroup15[i]->setFocusPolicy(Qt::NoFocus);
    connect(RadioGroup15[i], &QRadioButton::clicked, this, &TCFR::RadioGroup15Click);
    r15->addWidget(RadioGroup15[i]);
  }
  RadioGroup15[0]->setChecked(true);
  f->addWidget(group15);
  auto* f2 = new QHBoxLayout;
  f2->setContentsMargins(0, 0, 0, 0);
  CheckBox67 = Check(Panel103, "CheckBox67", "内部");
  CheckBox45 = Check(Panel103, "CheckBox45", "頻");
  CheckBox49 = Check(Panel103, "CheckBox49", "全材");
  CheckBox2 = Check(Panel103, "CheckBox2", "絞");
  CheckBox3 = Check(Panel103, "CheckBox3", "直");
  CheckBox3->setToolTip("ﾁｪｯｸありはﾀﾞｲﾚｸﾄ設定、なしでﾜﾝｸｯｼｮﾝ設定");
  CheckBox6 = Check(Panel103, "CheckBox6", "S");
  CheckBox6->setToolTip("ﾁｪｯｸありでﾏｳｽ位置により自動ｽｸﾛｰﾙ");
  // Starts checked to match Label33's initial kAllWorkTypes.
  CheckBox49->setChecked(true);
  for (QCheckBox* c : {CheckBox67, CheckBox45, CheckBox49, CheckBox2, CheckBox3, CheckBox6}) f2->addWidget(c);
  connect(CheckBox67, &QCheckBox::clicked, this, &TCFR::RefreshMasterLists);
  connect(CheckBox45, &QCheckBox::clicked, this, &TCFR::RefreshMasterLists);
  connect(CheckBox49, &QCheckBox::clicked, this, [this](bool on) {
    Label33->setText(on ? kAllWorkTypes : "");
    RefreshMasterLists();
  });
  // The narrowing filter reads the edit grid's current cell, so focus goes back to StringGrid5 for
  // the user to keep typing.
  connect(CheckBox2, &QCheckBox::clicked, this, [this] {
    RefreshMasterLists();
    StringGrid5->setFocus();
  });
  // Arms both grids at once, so one click or Enter takes a master directly. The repaint lets the
  // delegates show the armed value.
  connect(CheckBox3, &QCheckBox::clicked, this, [this](bool on) {
    d_.Edit.SinglesArmed = d_.Edit.CompositesArmed = on;
    StringGrid2->viewport()->update();
    sgrFukugou->viewport()->update();
  });
  f->addStretch(1);
  f2->addStretch(1);
  // The keyboard's way into the master lists (F9, F10), kept out of sight.
  auto* keyword = Named(new Hooked<QLineEdit>(Panel103), "Edit5");
  // A width of 1 keeps the box nearly invisible while it can still hold focus and receive keys.
  // The KeyDown hook's bool says whether the key was consumed.
  keyword->setFixedWidth(1);
  keyword->setAccessibleName("ﾏｽﾀKb");
  keyword->KeyDown = [this](QKeyEvent* e) { return Edit5KeyDown(e); };
  Edit5 = keyword;
  f2->addWidget(Edit5);
  rows103->addLayout(f2);
  m->addWidget(Panel103);

  auto* body = new QHBoxLayout;
  body->setSpacing(1);
  // Lists the work-type groups in one column. It is rebuilt from view.groupRows on every singles
  // fill.
  auto* types = Named(new Hooked<QTableWidget>(0, 1, Panel30), "StringGrid3");
  StringGrid3 = types;
  types->horizontalHeader()->hide();
  types->verticalHeader()->hide();
  types->setEditTriggers(QAbstractItemView::NoEditTriggers);
  types->setFocusPolicy(Qt::NoFocus);
  types->setMouseTracking(true);
  types->setAccessibleName("工種グループ");
  types->horizontalHeader()->setStretchLastSection(true);
  types->verticalHeader()->setDefaultSectionSize(types->fontMetrics().height() + 4);
  types->setFixedWidth(types->fontMetrics().horizontalAdvance("内装・塗装工事") + 8);
  // Hovering moves the current cell, and a click then applies that row as the work-type filter.
  types->MouseMove = [this](QMouseEvent* e) { StringGrid3MouseMove(e); };
  connect(types, &QTableWidget::cellClicked, this, &TCFR::StringGrid3Click);
  body->addWidget(types);

  auto* lists = new QVBoxLayout;
  lists->setSpacing(1);
  Panel97 = Named(new QWidget(Panel30), "Panel97");
  auto* p97 = new QVBoxLayout(Panel97);
  p97->setContentsMargins(0, 0, 0, 0);
  p97->setSpacing(0);
  auto* head89 = Named(new Hooked<QLabel>("複合材料", Panel97), "Panel89");
  head89->setMouseTracking(true);
  // Moving onto the header drops any pick, so leaving the grid upward clears the highlight.
  head89->MouseMove = [this](QMouseEvent*) { ClearHighlight(); };
  Panel89 = head89;
  auto* row89 = new QHBoxLayout;
  row89->addWidget(Panel89, 1);
  CheckBox52 = Check(Panel97, "CheckBox52", "*小部位表示");
  // The small-part option only affects the composite view, so only that grid is refilled.
  connect(CheckBox52, &QCheckBox::clicked, this, &TCFR::FillCompositeMasterGrid);
  row89->addWidget(CheckBox52);
  BitBtn6 = Named(new QPushButton("表示複合材削除", Panel97), "BitBtn6");
  BitBtn6->setAccessibleName("表示複合材削除");
  BitBtn6->setFocusPolicy(Qt::NoFocus);
  connect(BitBtn6, &QPushButton::clicked, this, &TCFR::BitBtn6Click);
  row89->addWidget(BitBtn6);
  p97->addLayout(row89);
  auto* comps = MasterGrid(Panel97, "sgrFukugou", "複合材料");
  sgrFukugou = comps;
  // The delegate asks for each row's state. Rows outside the picked composite range get 0, rows
  // inside get 1, and rows inside an armed range get 2.
  comps->setItemDelegate(new TMasterDelegate(
      [this](int row) {
        if (d_.Edit.Pick != PickGrid::Composites || row < d_.Edit.PickFirst || row > d_.Edit.PickLast) return 0;
        return d_.Edit.CompositesArmed ? 2 : 1;
      },
      true, comps));
  comps->MouseMove = [this](QMouseEvent* e) { sgrFukugouMouseMove(e); };
  comps->MouseUp = [this](QMouseEvent* e) { sgrFukugouMouseUp(e); };
  p97->addWidget(comps);
  lists->addWidget(Panel97, 1);

  auto* Panel105 = Named(new QWidget(Panel30), "Panel105");
  auto* p105 = new QVBoxLayout(Panel105);
  p105->setContentsMargins(0, 0, 0, 0);
  p105->setSpacing(0);
  auto* row104 = new QHBoxLayout;
  auto* head104 = Named(new Hooked<QLabel>("単一材料", Panel105), "Panel104");
  head104->setMouseTracking(true);
  head104->MouseMove = [this](QMouseEvent*) { ClearHighlight(); };
  Panel104 = head104;
  row104->addWidget(Panel104, 1);
  auto* del7 = Named(new Hooked<QPushButton>("表示単一材削除", Panel105), "BitBtn7");
  del7->setAccessibleName("表示単一材削除");
  del7->setFocusPolicy(Qt::NoFocus);
  del7->setMouseTracking(true);
  del7->MouseMove = [this](QMouseEvent*) { ClearHighlight(); };
  BitBtn7 = del7;
  connect(BitBtn7, &QPushButton::clicked, this, &TCFR::BitBtn7Click);
  row104->addWidget(BitBtn7);
  p105->addLayout(row104);
  auto* singles = MasterGrid(Panel105, "StringGrid2", "単一材料");
  StringGrid2 = singles;
  singles->setItemDelegate(new TMasterDelegate(
      [this](int row) {
        // Singles highlight just one row, PickFirst, unlike the composite range.
        if (d_.Edit.Pick != PickGrid::Singles || row != d_.Edit.PickFirst) return 0;
        return d_.Edit.SinglesArmed ? 2 : 1;
      },
      false, singles));
  singles->MouseMove = [this](QMouseEvent* e) { StringGrid2MouseMove(e); };
  singles->MouseUp = [this](QMouseEvent* e) { StringGrid2MouseUp(e); };
  p105->addWidget(singles);
  lists->addWidget(Panel105, 1);
  body->addLayout(lists, 1);
  m->addLayout(body, 3);

  // One menu serves both grids. Delete1Click acts on d_.Edit.Pick, which is the hover pick in
  // whichever grid was right-clicked.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  QAction* Delete1 = PopupMenu1->addAction("削除");
  Delete1->setObjectName("Delete1");
  connect(Delete1, &QAction::triggered, this, &TCFR::Delete1Click);
  for (QTableWidget* g : {sgrFukugou, StringGrid2})
    connect(g, &QWidget::customContextMenuRequested, this,
            [this, g](const QPoint& at) { PopupMenu1->popup(g->viewport()->mapToGlobal(at)); });

  // Units and work types, each with its editor.
  auto* Panel46 = Named(new QWidget(Panel30), "Panel46");
  auto* p46 = new QHBoxLayout(Panel46);
  p46->setContentsMargins(0, 0, 0, 0);
  // Builds two matching columns. The true pass makes the units set (ListBox8, CheckBox4, Panel47,
  // Edit6) and the false pass the work-type set. The members are assigned through conditional
  // lvalues at the end of each pass.
  for (bool units : {true, false}) {
    auto* col = new QVBoxLayout;
    col->setSpacing(1);
    auto* list = Named(new Hooked<QListWidget>(Panel46), units ? "ListBox8" : "ListBox9");
    list->setAccessibleName(units ? "単位" : "工種");
    list->KeyDown = [this, units](QKeyEvent* e) { return units ? ListBox8KeyDown(e) : ListBox9KeyDown(e); };
    // Arrow keys are left unhandled in KeyDown so the list moves itself. On release the new
    // current item is written into the edit cell.
    list->KeyUp = [this, list](QKeyEvent* e) {
      if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) PickListKeyUp(list);
    };
    // Clicking an entry loads it into the editor only while edit mode is on.
    list->MouseUp = [this, units](QMouseEvent*) { ListMouseUp(units); };
    auto* check = Check(Panel46, units ? "CheckBox4" : "CheckBox5", units ? "単位編" : "工種編");
    connect(check, &QCheckBox::clicked, this, [this, units](bool on) { EditModeToggled(units, on); });
    auto* panel = Named(new QWidget(Panel46), units ? "Panel47" : "Panel48");
    auto* pl = new QHBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* edit = Named(new QLineEdit(panel), units ? "Edit6" : "Edit7");
    edit->setAccessibleName(units ? "単位編" : "工種編");
    auto* reg = Named(new QPushButton("登録", panel), units ? "BitBtn8" : "BitBtn9");
    auto* del = Named(new QPushButton("削除", panel), units ? "BitBtn10" : "BitBtn11");
    reg->setAccessibleName("登録");
    del->setAccessibleName("削除");
    connect(reg, &QPushButton::clicked, this, [this, units] { RegisterListEntry(units); });
    connect(del, &QPushButton::clicked, this, [this, units] { DeleteListEntry(units); });
    pl->addWidget(edit, 1);
    pl->addWidget(reg);
    pl->addWidget(del);
    // The editor row stays hidden until its edit checkbox is ticked.
    panel->setVisible(false);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(units ? "単位" : "工種", Panel46));
    top->addStretch(1);
    top->addWidget(check);
    col->addLayout(top);
    col->addWidget(panel);
    col->addWidget(list, 1);
    // The work-type column gets twice the stretch of the units column.
    p46->addLayout(col, units ? 1 : 2);
    (units ? ListBox8 : ListBox9) = list;
    (units ? CheckBox4 : CheckBox5) = check;
    (units ? Panel47 : Panel48) = panel;
    (units ? Edit6 : Edit7) = edit;
  }
  m->addWidget(Panel46, 1);
  SetKeyMode(KeyMode::Typing);
  return Panel30;
}

// --- filling --------------------------------------------------------------------------

MasterFilter TCFR::MasterFilterNow() const {
  // Takes a fresh snapshot of the filter from the widgets on each call, so every fill sees the
  // current checkboxes, tab and label.
  MasterFilter f;
  f.tabOnly = CheckBox67->isChecked();
  f.tab = PageControl1->currentIndex();
  if (Label33->text() != kAllWorkTypes) f.workType = S(Label33->text());
  if (CheckBox2->isChecked()) {
    // The text being typed counts as the cell's.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    f.narrow = S(editor && StringGrid5->isAncestorOf(editor)
                     ? editor->text()
                     : CellText(StringGrid5, StringGrid5->currentRow(), StringGrid5->currentColumn()));
  }
  f.byFrequency = CheckBox45->isChecked();
  f.showSmallParts = CheckBox52->isChecked();
  return f;
}

// Each fill returns early when the radio choice hides its grid. Focus comes back to the edit grid
// only when it is not already inside it, so an open cell editor is not closed.
void TCFR::RefreshMasterLists() {
  FillSingleMasterGrid();
  FillCompositeMasterGrid();
  if (QApplication::focusWidget() == nullptr || !StringGrid5->isAncestorOf(QApplication::focusWidget()))
    StringGrid5->setFocus();
}

void TCFR::FillSingleMasterGrid() {
  // With composites only (index 2) the singles grid and StringGrid3 keep their old contents.
  if (RadioGroup15[2]->isChecked()) return;
  std::vector<std::string> types;
  for (const auto& w : d_.WorkTypes) types.push_back(w.Str(0, 100));
  // MasterGroup indexes the per-group master arrays without a bounds check here.
  const int g = MasterGroup();
  const auto view = BuildSingleMasterView(d_.SingleMasters[static_cast<size_t>(g)], types, MasterFilterNow());
  StringGrid3->clearContents();
  StringGrid3->setRowCount(static_cast<int>(view.groupRows.size()));
  for (size_t r = 0; r < view.groupRows.size(); ++r)
    StringGrid3->setItem(static_cast<int>(r), 0, new QTableWidgetItem(Q(view.groupRows[r])));
  SetRows(StringGrid2, view.rows);
}

void TCFR::FillCompositeMasterGrid() {
  // With singles only (index 1) the composite grid keeps its old contents.
  if (RadioGroup15[1]->isChecked()) return;
  const int g = MasterGroup();
  SetRows(sgrFukugou, BuildCompositeMasterView(d_.CompositeMasters[static_cast<size_t>(g)], MasterFilterNow()));
}

// --- room grid ------------------------------------------------------------------------

void TCFR::FillScheduleRoomGrid() {
  // Makes one row per room plus a blank last row, where the cursor is placed. The int at offset 0
  // of each room is cleared, since ShowScheduleRoom marks the room on show with -1 there. RoomTag
  // -1 then means no room is shown.
  auto& rooms = d_.ScheduleRooms[static_cast<size_t>(PlaceTab())];
  StringGrid1->clearContents();
  StringGrid1->setRowCount(static_cast<int>(rooms.size()) + 1);
  for (size_t i = 0; i < rooms.size(); ++i) {
    rooms[i].SetI32(0, 0);
    StringGrid1->setItem(static_cast<int>(i), 0, new QTableWidgetItem(Q(RoomGridText(rooms[i]))));
  }
  Edit1->clear();
  // These four fields are reset to the text "0", not emptied.
  for (QLineEdit* e : {Edit9, Edit11, Edit12, Edit13}) e->setText("0");
  d_.EditMaterials.clear();
  FillEditGrid();
  StringGrid1->setCurrentCell(StringGrid1->rowCount() - 1, 0);
  d_.Edit.RoomTag = -1;
}

void TCFR::ShowScheduleRoom() {
  auto& rooms = d_.ScheduleRooms[static_cast<size_t>(PlaceTab())];
  // RoomTag is 1-based: a tag of 3 shows rooms[2]. A tag of 0, -1 or past the end returns with
  // nothing changed.
  const int r = d_.Edit.RoomTag - 1;
  if (r < 0 || r >= static_cast<int>(rooms.size())) return;
  // Clears every mark before setting this room's -1, so only one room carries the mark.
  for (auto& room : rooms) room.SetI32(0, 0);
  ScheduleRoomRec& room = rooms[static_cast<size_t>(r)];
  room.SetI32(0, -1);
  Label4->setText(Q("【" + room.Name() + "】材料一覧（確認専用）"));
  Edit1->setText(Q(room.Name()));
  Edit16->setText(Q(FormatFix3(room.FlRise())));
  Edit3->setText(Q(FormatFix3(room.F32(112))));
  Edit8->setText(Q(FormatFix3(room.F32(128))));
  // A value above 9000 is shown as "*" instead of a number.
  Edit4->setText(room.F32(116) > 9000 ? QString("*") : Q(FormatFix3(room.F32(116))));
  LoadRoomMaterials(r);
  FillEditGrid();
  StringGrid5->setFocus();
  ShowCommonMaterialCheck();
}

// Fills room grid column 1 with one mark per row. When CheckBox7 is null or unchecked the marks
// are empty, so the column is cleared. Rows past the marks, such as the blank last row, are
// cleared as well.
void TCFR::ShowCommonMaterialCheck() {
  const auto& rooms = d_.ScheduleRooms[static_cast<size_t>(PlaceTab())];
  std::vector<std::string> marks;
  if (CheckBox7 && CheckBox7->isChecked())
    marks = CommonMaterialCheck(d_.EditMaterials, rooms, d_.ScheduleMaterials[static_cast<size_t>(PlaceTab())]);
  for (int r = 0; r < StringGrid1->rowCount(); ++r)
    SetCellText(StringGrid1, r, 1, r < static_cast<int>(marks.size()) ? Q(marks[static_cast<size_t>(r)]) : QString());
}

// --- highlight and taking ---------------------------------------------------------------

void TCFR::ClearHighlight() {
  // With no pick there is nothing to repaint.
  if (d_.Edit.Pick == PickGrid::None) return;
  d_.Edit.Pick = PickGrid::None;
  d_.Edit.PickFirst = d_.Edit.PickLast = -1;
  StringGrid2->viewport()->update();
  sgrFukugou->viewport()->update();
}

// Starts from -1 when the singles grid holds no pick, so StepSingleRow steps as if from nothing. A
// new step disarms the pick unless CheckBox3 keeps it armed.
void TCFR::StepSingleHighlight(bool down) {
  if (StringGrid2->rowCount() == 0) return;
  const int from = d_.Edit.Pick == PickGrid::Singles ? d_.Edit.PickFirst : -1;
  auto [first, last] = StepSingleRow(from, StringGrid2->rowCount(), down);
  d_.Edit.Pick = PickGrid::Singles;
  d_.Edit.PickFirst = first;
  d_.Edit.PickLast = last;
  StringGrid2->scrollToItem(StringGrid2->item(first, 2));
  if (!CheckBox3->isChecked()) d_.Edit.SinglesArmed = false;
  StringGrid2->viewport()->update();
}

// Passes the current range only when the pick is in this grid. An empty result means there is no
// move, and the pick stays as it was.
void TCFR::StepCompositeHighlight(bool down) {
  const bool shown = d_.Edit.Pick == PickGrid::Composites;
  auto step = StepCompositeRows(Column1(sgrFukugou), shown ? d_.Edit.PickFirst : -1, shown ? d_.Edit.PickLast : -1,
                                down);
  if (!step) return;
  d_.Edit.Pick = PickGrid::Composites;
  d_.Edit.PickFirst = step->first;
  d_.Edit.PickLast = step->second;
  // Scrolls to the end of the range in the direction of travel, so the whole new composite comes
  // into view.
  sgrFukugou->scrollToItem(sgrFukugou->item(down ? step->second : step->first, 2));
  if (!CheckBox3->isChecked()) d_.Edit.CompositesArmed = false;
  sgrFukugou->viewport()->update();
}

// Works in two stages. With the pick unarmed, a call only arms it and returns 0, and the next call
// takes it. With CheckBox3 on, the pick stays armed, so every call takes. Returns the number of
// rows inserted, 0 or 1.
int TCFR::TakeSingleMaster() {
  if (d_.Edit.Pick != PickGrid::Singles || d_.Edit.PickFirst < 0 || d_.Edit.PickFirst >= StringGrid2->rowCount())
    return 0;
  if (!d_.Edit.SinglesArmed) {
    d_.Edit.SinglesArmed = true;
    StringGrid2->viewport()->update();
    return 0;
  }
  // Closes any open cell editor before rows are inserted and written.
  FinishCellEdit(StringGrid5);
  InsertEditRows(1);
  const int r = StringGrid5->currentRow();
  // Master columns 2 to 5 go to edit columns 1 to 4. The hidden key and column 1 are not copied.
  for (int c = 1; c <= 4; ++c) SetCellText(StringGrid5, r, c, CellText(StringGrid2, d_.Edit.PickFirst, c + 1));
  StringGrid5->setCurrentCell(std::min(r + 1, StringGrid5->rowCount() - 1), 1);
  StringGrid5->setFocus();
  SaveEditCursor();
  if (!CheckBox3->isChecked()) d_.Edit.SinglesArmed = false;
  StringGrid2->viewport()->update();
  return 1;
}

// Checks PickLast against the row count, since the whole range is copied. Arming also greys the
// grid's text through the style sheet until the take.
int TCFR::TakeCompositeMaster() {
  if (d_.Edit.Pick != PickGrid::Composites || d_.Edit.PickFirst < 0 || d_.Edit.PickLast >= sgrFukugou->rowCount())
    return 0;
  if (!d_.Edit.CompositesArmed) {
    d_.Edit.CompositesArmed = true;
    sgrFukugou->setStyleSheet("QTableWidget { color: rgb(128, 128, 128); }");
    sgrFukugou->viewport()->update();
    StringGrid5->setFocus();
    return 0;
  }
  FinishCellEdit(StringGrid5);
  // Each layer gets a row, plus one spare row for the layer-end marker. For example, PickFirst 4
  // and PickLast 6 give 3 layers, so n = 6 - 4 + 2 = 4.
  const int n = d_.Edit.PickLast - d_.Edit.PickFirst + 2;
  InsertEditRows(n);
  int r = StringGrid5->currentRow();
  for (int k = d_.Edit.PickFirst; k <= d_.Edit.PickLast; ++k, ++r)
    for (int c = 1; c <= 4; ++c) SetCellText(StringGrid5, r, c, CellText(sgrFukugou, k, c + 1));
  // r: the last inserted row, for the composite's "↑" unless one follows.
  if (!LayerEndAround(GridCells(), r)) SetCellText(StringGrid5, r, 1, kLayerEndName);
  StringGrid5->setCurrentCell(std::min(r + 1, StringGrid5->rowCount() - 1), 1);
  StringGrid5->setFocus();
  SaveEditCursor();
  // Runs while PickFirst and PickLast still describe the taken composite, because the baseboard
  // sections copy the same range.
  FillBaseboardSections();
  if (d_.Edit.SmallPartListActive) NextSmallPartHeader();
  CommitEditGrid();
  FillOverviewBoard();
  // Without CheckBox3 the next take needs arming again, so the grey style is dropped.
  if (!CheckBox3->isChecked()) {
    d_.Edit.CompositesArmed = false;
    sgrFukugou->setStyleSheet(QString());
  }
  sgrFukugou->viewport()->update();
  StringGrid5->setFocus();
  return n;
}

// Runs only on part page 1 and not on the fittings tab. It copies the picked composite under the
// 【RC柱】 and 【2次壁】 headers, searching down from the current row. A section is written only when
// columns 1 to 4 are empty up to the next header or the grid's end.
void TCFR::FillBaseboardSections() {
  if (PartPage() != 1 || FittingsTab() || d_.Edit.PickFirst < 0) return;
  const int layers = d_.Edit.PickLast - d_.Edit.PickFirst + 1;
  auto fill = [&](const char* header, const char* nextHeader) {
    int h = -1;
    for (int r = std::max(StringGrid5->currentRow(), 0); r < StringGrid5->rowCount(); ++r)
      if (CellText(StringGrid5, r, 1) == header) {
        h = r;
        break;
      }
    if (h < 0) return;
    int end = h + 1;  // the section's rows: h + 1 to end - 1
    while (end < StringGrid5->rowCount() && (!nextHeader || CellText(StringGrid5, end, 1) != nextHeader)) {
      for (int c = 1; c <= 4; ++c)
        if (!CellText(StringGrid5, end, c).isEmpty()) return;
      ++end;
    }
    // A composite longer than the spare rows gets rows of its own, so that
    // neither the next header nor the grid's end is written over.
    const int lack = layers + 1 - (end - h - 1);
    for (int i = 0; i < lack; ++i) StringGrid5->insertRow(end);
    for (int k = 0; k < layers; ++k)
      for (int c = 1; c <= 4; ++c) SetCellText(StringGrid5, h + 1 + k, c, CellText(sgrFukugou, d_.Edit.PickFirst + k, c + 1));
    SetCellText(StringGrid5, h + 1 + layers, 1, kLayerEndName);
  };
  // Rows are only inserted at or below the current row, so the saved position still points at the
  // same cell.
  const int row = StringGrid5->currentRow(), col = StringGrid5->currentColumn();
  fill("【RC柱】", "【2次壁】");
  fill("【2次壁】", nullptr);
  StringGrid5->setCurrentCell(row, col);
}

// --- deletion ---------------------------------------------------------------------------

void TCFR::DeleteMasters(bool allSingles, bool allComposites) {
  const size_t g = static_cast<size_t>(MasterGroup());
  std::set<int> singles;
  std::set<std::pair<int, int>> composites;
  if (d_.Edit.Pick == PickGrid::Singles && d_.Edit.PickFirst >= 0 && d_.Edit.PickFirst < StringGrid2->rowCount())
    singles.insert(CellText(StringGrid2, d_.Edit.PickFirst, 0).toInt());
  if (d_.Edit.Pick == PickGrid::Composites && d_.Edit.PickFirst >= 0 && d_.Edit.PickFirst < sgrFukugou->rowCount())
    if (auto range = CompositeRange(S(CellText(sgrFukugou, d_.Edit.PickFirst, 0)))) composites.insert(*range);
  if (allSingles)
    for (int r = 0; r < StringGrid2->rowCount(); ++r) singles.insert(CellText(StringGrid2, r, 0).toInt());
  if (allComposites)
    for (int r = 0; r < sgrFukugou->rowCount(); ++r)
      if (auto range = CompositeRange(S(CellText(sgrFukugou, r, 0)))) composites.insert(*range);
  if (!singles.empty()) {
    DeleteSingleMasters(d_.SingleMasters[g], singles);
    FillSingleMasterGrid();
  }
  if (!composites.empty()) {
    DeleteCompositeMasters(d_.CompositeMasters[g], composites);
    FillCompositeMasterGrid();
  }
  // Drops the pick but leaves PickFirst and PickLast as they were.
  d_.Edit.Pick = PickGrid::None;
  StringGrid2->viewport()->update();
  sgrFukugou->viewport()->update();
}

void TCFR::Delete1Click() {
  // The question text depends on which grid holds the pick. Only the pick is deleted, and only on
  // Yes.
  if (UI().Ask(MsgKind::Confirmation, DeleteMasterQuestion(d_.Edit.Pick), Buttons::YesNo, Answer::Yes, false) ==
      Answer::Yes)
    DeleteMasters(false, false);
}

void TCFR::BitBtn6Click() {
  if (UI().Ask(MsgKind::Confirmation, DeleteShownMastersQuestion(PartPage(), true), Buttons::YesNo, Answer::Yes,
               false) == Answer::Yes) {
    // Clearing the pick first keeps a hovered single out of the deletion, so only the shown
    // composites go.
    d_.Edit.Pick = PickGrid::None;
    DeleteMasters(false, true);
  }
  // Focus returns to the edit grid whether the answer was Yes or No.
  StringGrid5->setFocus();
}

void TCFR::BitBtn7Click() {
  if (UI().Ask(MsgKind::Confirmation, DeleteShownMastersQuestion(PartPage(), false), Buttons::YesNo, Answer::Yes,
               false) == Answer::Yes) {
    // Clearing the pick first keeps a hovered composite out of the deletion, so only the shown
    // singles go.
    d_.Edit.Pick = PickGrid::None;
    DeleteMasters(true, false);
  }
  StringGrid5->setFocus();
}

// --- mouse on the master lists ---------------------------------------------------------------

void TCFR::StringGrid3MouseMove(QMouseEvent* e) {
  ClearHighlight();
  const int r = StringGrid3->rowAt(static_cast<int>(e->position().y()));
  if (r >= 0) StringGrid3->setCurrentCell(r, 0);
}

// Reads currentRow, which the hover has already moved, so a click applies the row under the
// pointer. An empty row is ignored.
void TCFR::StringGrid3Click() {
  const QString text = CellText(StringGrid3, StringGrid3->currentRow(), 0);
  if (text.isEmpty()) return;
  // setChecked does not emit clicked, so CheckBox49's lambda does not run. The label is set and
  // the lists refreshed here instead.
  CheckBox49->setChecked(false);
  Label33->setText(text);
  RefreshMasterLists();
}

void TCFR::RadioGroup15Click() {
  Panel97->setVisible(!RadioGroup15[1]->isChecked());
  // StringGrid2's parent is the singles panel, header and delete button included.
  StringGrid2->parentWidget()->setVisible(!RadioGroup15[2]->isChecked());
  RefreshMasterLists();
  StringGrid5->setFocus();
}

void TCFR::sgrFukugouMouseMove(QMouseEvent* e) {
  const int row = sgrFukugou->rowAt(static_cast<int>(e->position().y()));
  if (row < 0) return;
  // Moving within the already picked composite changes nothing and avoids a repaint.
  if (d_.Edit.Pick == PickGrid::Composites && row >= d_.Edit.PickFirst && row <= d_.Edit.PickLast) return;
  auto [first, last] = CompositeAround(Column1(sgrFukugou), row);
  d_.Edit.Pick = PickGrid::Composites;
  d_.Edit.PickFirst = first;
  d_.Edit.PickLast = last;
  if (!CheckBox3->isChecked()) d_.Edit.CompositesArmed = false;
  sgrFukugou->viewport()->update();
  // Auto-scroll works with a window of visible rows. For example, top 10 with 8 visible covers
  // rows 10 to 17. A range of 16 to 19 ends past it, so the grid scrolls to row 20, clamped to the
  // last row. A range starting at or above the top scrolls to the row before it.
  if (CheckBox6->isChecked()) {
    auto [top, visible] = VisibleRows(sgrFukugou);
    if (first > 0 && top >= first) sgrFukugou->scrollToItem(sgrFukugou->item(first - 1, 2));
    if (last >= top + visible)
      sgrFukugou->scrollToItem(sgrFukugou->item(std::min(last + 1, sgrFukugou->rowCount() - 1), 2));
  }
}

// A left click takes the composite, or only arms it. Either way the work-type filter goes back to
// all groups; setChecked does not fire the clicked lambda, so the refresh is explicit.
void TCFR::sgrFukugouMouseUp(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    TakeCompositeMaster();
    CheckBox49->setChecked(true);
    Label33->setText(kAllWorkTypes);
    RefreshMasterLists();
  }
  // Focus goes to the small-part list by object name when that list is active.
  if (d_.Edit.SmallPartListActive)
    if (auto* list = findChild<QWidget*>("ListBox4")) list->setFocus();
}

void TCFR::StringGrid2MouseMove(QMouseEvent* e) {
  const int row = StringGrid2->rowAt(static_cast<int>(e->position().y()));
  if (row < 0 || (d_.Edit.Pick == PickGrid::Singles && d_.Edit.PickFirst == row)) return;
  d_.Edit.Pick = PickGrid::Singles;
  d_.Edit.PickFirst = d_.Edit.PickLast = row;
  if (!CheckBox3->isChecked()) d_.Edit.SinglesArmed = false;
  StringGrid2->viewport()->update();
  // Hovering the top visible row scrolls one row up. Hovering the partly visible row at top +
  // visible scrolls one row down, but only while rows remain below. For example, with top 0, 10
  // visible and 30 rows, hovering row 10 scrolls to row 11.
  if (CheckBox6->isChecked()) {
    auto [top, visible] = VisibleRows(StringGrid2);
    if (top > 0 && row == top) StringGrid2->scrollToItem(StringGrid2->item(row - 1, 2));
    if (top + visible < StringGrid2->rowCount() - 1 && row == top + visible)
      StringGrid2->scrollToItem(StringGrid2->item(row + 1, 2));
  }
}

// Commits and redraws the overview even when the click only armed the pick.
void TCFR::StringGrid2MouseUp(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  TakeSingleMaster();
  CommitEditGrid();
  FillOverviewBoard();
  StringGrid5->setFocus();
}

// --- keyword box --------------------------------------------------------------------------

bool TCFR::Edit5KeyDown(QKeyEvent* e) {
  // Returns true for keys consumed here. In Typing mode, Enter and the arrows are consumed but do
  // nothing.
  const KeyMode mode = d_.Edit.Mode;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (mode == KeyMode::Singles) TakeSingleMaster();
      if (mode == KeyMode::Composites) TakeCompositeMaster();
      Edit5->setFocus();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (mode == KeyMode::Singles) StepSingleHighlight(e->key() == Qt::Key_Down);
      if (mode == KeyMode::Composites) StepCompositeHighlight(e->key() == Qt::Key_Down);
      return true;
    case Qt::Key_Escape:
    case Qt::Key_Left:
      ClearHighlight();
      d_.Edit.Mode = KeyMode::Typing;
      StringGrid5->setFocus();
      return true;
    // F9 enters singles mode and F10 composites mode. The pick is cleared first, so the downward
    // step starts from no pick.
    case Qt::Key_F9:
    case Qt::Key_F10:
      d_.Edit.Mode = e->key() == Qt::Key_F9 ? KeyMode::Singles : KeyMode::Composites;
      Edit5->setFocus();
      ClearHighlight();
      e->key() == Qt::Key_F9 ? StepSingleHighlight(true) : StepCompositeHighlight(true);
      return true;
    default:
      return false;
  }
}

// --- units and work types --------------------------------------------------------------------

void TCFR::FillUnitLists() {
  // Both lists are left with no current row, so their key handlers read empty text until the user
  // moves.
  for (bool units : {true, false}) {
    QListWidget* list = units ? ListBox8 : ListBox9;
    list->clear();
    for (const auto& n : units ? ListNames(d_.Units) : ListNames(d_.WorkTypes)) list->addItem(Q(n));
    list->setCurrentRow(-1);
  }
}

// Enter or Right writes the unit into the current cell and moves right, up to column 4. The
// matching work type is then preselected and the work-type list takes focus, chaining unit then
// work type. Left writes the unit and goes back to the grid, no further left than column 1.
// Without a current item the cell gets empty text.
bool TCFR::ListBox8KeyDown(QKeyEvent* e) {
  const int r = StringGrid5->currentRow(), c = StringGrid5->currentColumn();
  const QString unit = ListBox8->currentItem() ? ListBox8->currentItem()->text() : QString();
  bool handled = true;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
      SetCellText(StringGrid5, r, c, unit);
      StringGrid5->setCurrentCell(r, std::min(c + 1, 4));
      SelectItemOrFirst(ListBox9, CellText(StringGrid5, r, StringGrid5->currentColumn()));
      ListBox9->setFocus();
      break;
    case Qt::Key_Left:
      SetCellText(StringGrid5, r, c, unit);
      StringGrid5->setCurrentCell(r, std::max(c - 1, 1));
      StringGrid5->setFocus();
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      handled = false;  // the list moves; the release writes the new unit
      break;
    default:
      handled = false;
  }
  // The cursor is saved for every key, but only handled keys commit and redraw.
  SaveEditCursor();
  if (handled) {
    CommitEditGrid();
    FillOverviewBoard();
  }
  return handled;
}

// Enter writes the work type, adds a row when on the last one, and moves to column 1 of the next
// row. Left writes it, steps back and preselects the unit. Right is consumed without writing,
// though it still commits.
bool TCFR::ListBox9KeyDown(QKeyEvent* e) {
  int r = StringGrid5->currentRow();
  const int c = StringGrid5->currentColumn();
  const QString work = ListBox9->currentItem() ? ListBox9->currentItem()->text() : QString();
  bool handled = true;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (r == StringGrid5->rowCount() - 1) StringGrid5->insertRow(r + 1);
      SetCellText(StringGrid5, r, c, work);
      StringGrid5->setCurrentCell(r + 1, 1);
      StringGrid5->setFocus();
      break;
    case Qt::Key_Left:
      SetCellText(StringGrid5, r, c, work);
      StringGrid5->setCurrentCell(r, std::max(c - 1, 1));
      SelectItemOrFirst(ListBox8, CellText(StringGrid5, r, StringGrid5->currentColumn()));
      ListBox8->setFocus();
      break;
    case Qt::Key_Right:
      break;
    default:
      handled = false;
  }
  SaveEditCursor();
  if (handled) {
    CommitEditGrid();
    FillOverviewBoard();
  }
  return handled;
}

// Writes the item reached by the arrow and commits, but leaves the overview unchanged, unlike the
// KeyDown path.
void TCFR::PickListKeyUp(QListWidget* list) {
  if (!list->currentItem()) return;
  SetCellText(StringGrid5, StringGrid5->currentRow(), StringGrid5->currentColumn(), list->currentItem()->text());
  CommitEditGrid();
}

// The tag goes back to 0, so the editor no longer refers to a list row. The list's current row is
// cleared to match.
void TCFR::EditModeToggled(bool units, bool on) {
  QWidget* panel = units ? Panel47 : Panel48;
  QLineEdit* edit = units ? Edit6 : Edit7;
  (units ? edit6Tag_ : edit7Tag_) = 0;
  panel->setVisible(on);
  if (on) {
    (units ? ListBox8 : ListBox9)->setCurrentRow(-1);
    edit->clear();
    edit->setFocus();
  } else {
    StringGrid5->setFocus();
  }
}

// Stores the list row plus 1 as the tag, so row 2 gives tag 3 and 0 stays free for no row.
void TCFR::ListMouseUp(bool units) {
  if (!(units ? CheckBox4 : CheckBox5)->isChecked()) return;
  QListWidget* list = units ? ListBox8 : ListBox9;
  if (!list->currentItem()) return;
  (units ? Edit6 : Edit7)->setText(list->currentItem()->text());
  (units ? edit6Tag_ : edit7Tag_) = list->currentRow() + 1;
  (units ? Edit6 : Edit7)->setFocus();
}

// Passes the tag with the text. Afterwards the lists are refilled and the tag reset to 0.
void TCFR::RegisterListEntry(bool units) {
  QLineEdit* edit = units ? Edit6 : Edit7;
  int& tag = units ? edit6Tag_ : edit7Tag_;
  if (units)
    RegisterListName(d_.Units, tag, S(edit->text()));
  else
    RegisterListName(d_.WorkTypes, tag, S(edit->text()));
  FillUnitLists();
  tag = 0;
  edit->clear();
  edit->setFocus();
  // Work-type groups are built from d_.WorkTypes, so the singles grid and StringGrid3 are
  // refilled.
  if (!units) FillSingleMasterGrid();
}

// Deletes by the tag set from the last clicked row. The editor is then cleared and the tag reset
// to 0.
void TCFR::DeleteListEntry(bool units) {
  QLineEdit* edit = units ? Edit6 : Edit7;
  int& tag = units ? edit6Tag_ : edit7Tag_;
  if (units)
    DeleteListName(d_.Units, tag);
  else
    DeleteListName(d_.WorkTypes, tag);
  FillUnitLists();
  tag = 0;
  edit->clear();
  edit->setFocus();
  // Refills the singles view so its work-type groups reflect the deletion.
  if (!units) FillSingleMasterGrid();
}

}  // namespace vorb
