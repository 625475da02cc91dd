/*
 * Builds and runs the panel for drawing and registering individual rooms: Panel107 beside the
 * plan, plus controls it places elsewhere, namely the 一括/個別 group, the list bar Panel129 above the
 * plan, the room cell page RoomListBox over the plan, and the dimension label Label3 on the plan
 * box. The editing state lives in st_ and the plan in m_. Pull copies widget values into st_ and
 * Push writes st_ back, with pushing_ set so Pull does nothing in between. Most handlers Pull,
 * call a free room function on m_ and st_, Push, then RefreshPlan. ShowEditorLayout picks which of
 * the list and the editor shows, and LendListBox moves the list box into a splitter and back.
 */
#include "plan/forms/RoomPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/rooms/PlanRoomItems.h"
#include "plan/section/PlanSectionGeometry.h"
#include "plan/draw/RoomPaint.h"
#include "plan/forms/PlanViewFrame.h"

namespace vorb {

namespace {

// Label68's width in the room list bar.
constexpr int kHoverNameWidth = 160;
// Panel107 beside the room list of the finishing mode.
constexpr int kFinishingListWidth = 180;

// The confirmation BitBtn27Click asks before it starts the room over from the room lines.
constexpr const char* kRecreateQuestion =
    "現在編集中の部屋情報を初期化して再度部屋ラインから作成しなおします。よろしいですか？";

// A group of radio buttons laid out in columns; the group box's layout.
QButtonGroup* RadioGroup(QWidget* parent, QGridLayout* grid, const char* name, const std::vector<const char*>& items,
                         int columns) {
  // Button ids equal item indexes and buttons fill the grid row by row; with 3 columns, item 4
  // goes to row 1, column 1. Each button is named after the group plus "_" and its index.
  auto* g = new QButtonGroup(parent);
  g->setObjectName(QString::fromLatin1(name));
  for (size_t k = 0; k < items.size(); ++k) {
    auto* b = new QRadioButton(QString::fromUtf8(items[k]), parent);
    b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(k));
    g->addButton(b, static_cast<int>(k));
    grid->addWidget(b, static_cast<int>(k) / columns, static_cast<int>(k) % columns);
  }
  return g;
}

}  // namespace

// Exposes the file-local RadioGroup helper unchanged to code outside this file.
QButtonGroup* RoomRadioGroup(QWidget* parent, QGridLayout* grid, const char* name,
                             const std::vector<const char*>& items, int columns) {
  return RadioGroup(parent, grid, name, items, columns);
}

// PaintBox14: the page of room cells.
class RoomListBox : public QWidget {
 public:
  // Paints the room cells and forwards mouse moves and releases to the panel. While the panel
  // reports the box as lent, the Lent* hooks get the first turn, and a hook returning true
  // replaces the default handling.
  RoomListBox(RoomPanel* panel, PlanModel& m, QWidget* parent) : QWidget(parent), panel_(panel), m_(m) {
    setObjectName(QStringLiteral("PaintBox14"));
    setAccessibleName(QStringLiteral("個別部屋一覧"));
    setMouseTracking(true);
    setAutoFillBackground(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The white fill always happens first, so a lent paint hook that returns true draws on a
    // cleared box.
    if (panel_->ListBoxLent() && panel_->LentPaint && panel_->LentPaint(p, width(), height())) return;
    PaintRoomList(p, m_, panel_->State(), width(), height());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // Fractional positions are truncated to whole pixels before hit testing.
    const int x = static_cast<int>(e->position().x()), y = static_cast<int>(e->position().y());
    if (panel_->ListBoxLent() && panel_->LentMove && panel_->LentMove(x, y)) return;
    panel_->ListMouseMove(x, y);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const int x = static_cast<int>(e->position().x()), y = static_cast<int>(e->position().y());
    if (panel_->ListBoxLent() && panel_->LentUp && panel_->LentUp(x, y, e->button())) return;
    panel_->ListMouseUp(e->button());
  }

 private:
  RoomPanel* panel_;
  PlanModel& m_;
};

RoomPanel::RoomPanel(PlanModel& m, const FinishResults& results, PlanViewFrame& view, QWidget* parent)
    : QWidget(parent), m_(m), results_(results), view_(view) {
  setObjectName(QStringLiteral("Panel107"));

  // RadioGroup24 on the top bar.
  kindBox_ = new QWidget(parent);
  kindBox_->setObjectName(QStringLiteral("RadioGroup24"));
  auto* kindGrid = new QGridLayout(kindBox_);
  kindGrid->setContentsMargins(2, 0, 2, 0);
  kind_ = RadioGroup(kindBox_, kindGrid, "RadioGroup24", {"一括", "個別"}, 2);
  // 一括 is the starting kind.
  kind_->button(0)->setChecked(true);
  connect(kind_, &QButtonGroup::idClicked, this, [this](int id) { RadioGroup24Click(id); });

  // Panel129 above the plan.
  listBar_ = new QWidget(parent);
  listBar_->setObjectName(QStringLiteral("Panel129"));
  auto* bar = new QHBoxLayout(listBar_);
  bar->setContentsMargins(2, 0, 2, 0);
  label65_ = new QLabel(listBar_);
  label65_->setObjectName(QStringLiteral("Label65"));
  bar->addWidget(label65_);
  auto* prev = new QPushButton(QStringLiteral("＜前頁"), listBar_);
  prev->setObjectName(QStringLiteral("BitBtn16"));
  auto* next = new QPushButton(QStringLiteral("次項＞"), listBar_);
  next->setObjectName(QStringLiteral("BitBtn17"));
  pages_ = new QComboBox(listBar_);
  pages_->setObjectName(QStringLiteral("ComboBox11"));
  pages_->setAccessibleName(QStringLiteral("頁"));
  pages_->setMinimumContentsLength(6);
  label68_ = new QLabel(listBar_);
  label68_->setObjectName(QStringLiteral("Label68"));
  label68_->setMinimumWidth(kHoverNameWidth);
  auto* start = new QPushButton(QStringLiteral("新個別部屋作成（ここからStart)"), listBar_);
  start->setObjectName(QStringLiteral("Button37"));
  for (QPushButton* b : {prev, next, start}) b->setAutoDefault(false);
  bar->addWidget(prev);
  bar->addWidget(pages_);
  bar->addWidget(next);
  bar->addWidget(label68_);
  check41_ = new QCheckBox(QStringLiteral("指定部屋結果のみ"), listBar_);
  check41_->setObjectName(QStringLiteral("CheckBox41"));
  connect(check41_, &QCheckBox::clicked, this, [this] { CheckBox41Click(); });
  bar->addWidget(check41_);
  bar->addStretch(1);
  bar->addWidget(start);
  listBar_->hide();
  connect(prev, &QPushButton::clicked, this, [this] {
    // The comma operator runs both calls only when StepRoomPage reports a page change, keeping
    // ComboBox11 on st_.Page.
    if (StepRoomPage(st_, m_.Cur(), -1)) pages_->setCurrentIndex(st_.Page), listBox_->update();
  });
  connect(next, &QPushButton::clicked, this, [this] {
    if (StepRoomPage(st_, m_.Cur(), 1)) pages_->setCurrentIndex(st_.Page), listBox_->update();
  });
  connect(pages_, &QComboBox::activated, this, [this](int k) {
    // A negative index is clamped to page 0. Hover is cleared so a cell hit on the old page is not
    // reused on the new one.
    st_.Page = std::max(0, k);
    st_.HoverHit = 0;
    st_.HoverIndex = kPlanNone;
    listBox_->update();
  });
  connect(start, &QPushButton::clicked, this, [this] { Button37Click(); });

  // PaintBox14 over the plan; Label3 on the plan box.
  listBox_ = new RoomListBox(this, m_, &view_);
  listBox_->hide();
  view_.installEventFilter(this);
  // Label3 sits on the plan box, which also gets the filter so Escape there reaches EscapeKey.
  label3_ = new QLabel(QStringLiteral("寸法ラベル"), view_.Box());
  label3_->setObjectName(QStringLiteral("Label3"));
  label3_->hide();
  view_.Box()->installEventFilter(this);

  // Panel107.
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(2, 2, 2, 2);
  col->setSpacing(2);
  button30_ = new QPushButton(QStringLiteral("個別部屋一覧メニュー"), this);
  button30_->setObjectName(QStringLiteral("Button30"));
  button30_->setAutoDefault(false);
  connect(button30_, &QPushButton::clicked, this, [this] { Button30Click(); });
  col->addWidget(button30_, 0, Qt::AlignTop);  // at the top when it stands alone
  auto* stepGrid = new QGridLayout;
  step23_ = RadioGroup(this, stepGrid, "RadioGroup23", {"入力", "結果"}, 2);
  step23_->button(0)->setChecked(true);
  // The empty third column takes the spare width, so the two step buttons keep their caption
  // widths.
  stepGrid->setColumnStretch(2, 1);  // each button as wide as its caption
  col->addLayout(stepGrid);
  connect(step23_, &QButtonGroup::idClicked, this, [this](int item) { RadioGroup23Click(item); });
  auto* itemGrid = new QGridLayout;
  items_ = RadioGroup(this, itemGrid, "RadioGroup17", {kRoomItemKinds.begin(), kRoomItemKinds.end()}, 3);
  items_->button(0)->setChecked(true);
  col->addLayout(itemGrid);
  connect(items_, &QButtonGroup::idClicked, this, [this](int item) { RadioGroup17Click(item); });
  auto* basisGrid = new QGridLayout;
  basis_ = RadioGroup(this, basisGrid, "RadioGroup22", {"構造主体", "意匠主体"}, 2);
  basis_->button(0)->setChecked(true);
  col->addLayout(basisGrid);
  connect(basis_, &QButtonGroup::idClicked, this, [this] { RadioGroup22Click(); });
  list13_ = new QListWidget(this);
  list13_->setObjectName(QStringLiteral("ListBox13"));
  list13_->setAccessibleName(QStringLiteral("部位一覧"));
  list13_->setMaximumHeight(110);
  list13_->hide();
  col->addWidget(list13_);
  BuildColumnTools(col);
  col->addWidget(BuildPanel143());

  auto* form = new QGridLayout;
  int row = 0;
  // Captures form and row by reference: each call adds a caption in column 0 and an edit in column
  // 1 on the next row of whatever grid form points to at that moment.
  auto edit = [&](const char* name, const char* labelName, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), this);
    l->setObjectName(QString::fromLatin1(labelName));
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(QString::fromUtf8(caption));
    l->setBuddy(e);
    form->addWidget(l, row, 0);
    form->addWidget(e, row++, 1);
    return e;
  };
  edit24_ = edit("Edit24", "Label62", "部屋名");
  combo10_ = new QComboBox(this);
  combo10_->setObjectName(QStringLiteral("ComboBox10"));
  combo10_->setAccessibleName(QStringLiteral("共通仕上表部屋"));
  combo10_->setPlaceholderText(QStringLiteral("共通仕上表部屋"));
  form->addWidget(combo10_, row++, 0, 1, 2);
  connect(combo10_, &QComboBox::activated, this, [this](int k) { ComboBox10Change(k); });
  edit27_ = edit("Edit27", "Label61", "S.L.+F.L.");
  edit26_ = edit("Edit26", "Label60", "C.H.");
  edit31_ = edit("Edit31", "Label66", "上階ｽﾗﾌﾞ厚(mm)");
  // The upper slab thickness starts as the text 150 until Push overwrites it.
  edit31_->setText(QStringLiteral("150"));
  col->addLayout(form);
  auto* regRow = new QHBoxLayout;
  auto* reg = bitBtn14_ = new QPushButton(QStringLiteral("登録"), this);
  reg->setObjectName(QStringLiteral("BitBtn14"));
  auto* again = new QPushButton(QStringLiteral("再作成"), this);
  again->setObjectName(QStringLiteral("BitBtn27"));
  for (QPushButton* b : {reg, again}) {
    b->setAutoDefault(false);
    regRow->addWidget(b);
  }
  connect(reg, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
  connect(again, &QPushButton::clicked, this, [this] { BitBtn27Click(); });
  col->addLayout(regRow);

  auto* frameForm = new QGridLayout;
  row = 0;
  // Swapping points the edit lambda at frameForm (row reset to 0) for Edit25, then swaps back. The
  // first grid was already added at its place in the column.
  std::swap(form, frameForm);
  edit25_ = edit("Edit25", "Label59", "概枠寸法[X*Y]");
  std::swap(form, frameForm);
  edit25_->setText(Q(st_.Frame));
  col->addLayout(frameForm);
  auto* dirGrid = new QGridLayout;
  // No direction is checked here; Pull turns an unchecked group (id -1) into kDirFree.
  direction_ = RadioGroup(this, dirGrid, "RadioGroup20", {kRoomDirectionItems.begin(), kRoomDirectionItems.end()}, 4);
  col->addLayout(dirGrid);
  auto* stepRow = new QHBoxLayout;
  step_ = new QComboBox(this);
  step_->setObjectName(QStringLiteral("ComboBox9"));
  step_->setAccessibleName(QStringLiteral("マウス刻み"));
  for (const char* s : kRoomStepItems) step_->addItem(QString::fromUtf8(s));
  lengths_ = new QCheckBox(QStringLiteral("長さ"), this);
  lengths_->setObjectName(QStringLiteral("CheckBox27"));
  // Toggling the lengths box only repaints; PaintPlan reads it.
  connect(lengths_, &QCheckBox::toggled, this, [this] { RefreshPlan(); });
  stepRow->addWidget(step_);
  stepRow->addWidget(lengths_);
  col->addLayout(stepRow);
  BuildShapeControls(col);
  orgX_ = new QLabel(this);
  orgX_->setObjectName(QStringLiteral("Panel167"));
  col->addWidget(orgX_);
  auto* hints = new QHBoxLayout;
  auto* h166 = new QLabel(QStringLiteral("0*0=前点参照"), this);
  h166->setObjectName(QStringLiteral("Panel166"));
  auto* h165 = new QLabel(QStringLiteral("[ESC]=戻す"), this);
  h165->setObjectName(QStringLiteral("Panel165"));
  hints->addWidget(h166);
  hints->addWidget(h165);
  col->addLayout(hints);

  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("StringGrid1"));
  grid_->setAccessibleName(QStringLiteral("部屋ラインオフセット"));
  grid_->setColumnCount(2);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setColumnWidth(0, 24);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setFocusPolicy(Qt::NoFocus);
  col->addWidget(grid_, 1);
  // Over the grid's current value cell, but a control of the panel itself.
  edit32_ = new QLineEdit(this);
  edit32_->setObjectName(QStringLiteral("Edit32"));
  edit32_->setAccessibleName(QStringLiteral("オフセット入力"));
  edit32_->setAttribute(Qt::WA_InputMethodEnabled, false);
  edit32_->installEventFilter(this);
  grid_->installEventFilter(this);
  // Scrolling moves the current value cell, so the editor follows it.
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PositionOffsetEditor(); });
  connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int) {
    // Clicks outside st_.Offsets are ignored.
    if (r < 0 || r >= static_cast<int>(st_.Offsets.size())) return;
    st_.OffsetRow = r;
    std::string& axis = st_.Offsets[static_cast<size_t>(r)].Axis;
    // Each click flips the row's axis: "x" becomes "y", and anything else, including "y", becomes
    // "x".
    const char next = axis == "x" ? 'y' : 'x';
    axis.assign(1, next);
    // Push rebuilds the grid and moves Edit32 onto the clicked row.
    Push();
    edit32_->setFocus();
  });

  rooms_ = new QListWidget(this);
  rooms_->setObjectName(QStringLiteral("ListBox12"));
  rooms_->setAccessibleName(QStringLiteral("登録部屋"));
  rooms_->setMaximumHeight(110);
  connect(rooms_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { ListBox12Click(rooms_->row(it)); });
  col->addWidget(rooms_);
  // These edits get the filter so F1 to F6 and Enter are handled in eventFilter.
  for (QLineEdit* e : {edit24_, edit25_, edit31_}) e->installEventFilter(this);
  BuildFacesPanel();
  BuildMeasurePanel();
  BuildDisplayBoxes();
  // Width 0 and hidden until ShowEditorLayout opens the editor.
  setFixedWidth(0);
  hide();
}

// True only in the room work mode while a room is being edited (Editing == 1); it gates Label3.
bool RoomPanel::Shows() const { return m_.PlanWorkMode == kRoomWorkMode && st_.Editing == 1; }

void RoomPanel::Pull() {
  // While Push writes st_ into the widgets, Pull does nothing, so half-updated widget values are
  // never copied back into st_.
  if (pushing_) return;
  st_.Name = S(edit24_->text());
  st_.SlFl = S(edit27_->text());
  st_.Ch = S(edit26_->text());
  st_.UpperSlab = S(edit31_->text());
  st_.Frame = S(edit25_->text());
  st_.Direction = direction_->checkedId() < 0 ? kDirFree : direction_->checkedId();
  st_.MouseStep = step_->currentIndex();
  // In the result step RadioGroup17 holds the part groups, not the items.
  if (step23_->checkedId() != 1) st_.ItemKind = std::max(0, items_->checkedId());
  st_.Basis = std::max(0, basis_->checkedId());
  const QListWidgetItem* chosen = list13_->currentItem();
  // ListIndex is -1 unless the current row is also selected, but ListItem takes the current row's
  // text either way.
  st_.ListIndex = chosen && chosen->isSelected() ? list13_->row(chosen) : -1;
  st_.ListItem = chosen ? S(chosen->text()) : std::string();
  PullTools();
}

// In the input step this switches the room item, refills ListBox13 from the new kind and refreshes
// every part of the panel that depends on the item.
void RoomPanel::RadioGroup17Click(int item) {
  Pull();
  // In the result step the first five items choose the part group of the
  // result grids.
  if (step23_->checkedId() == 1) {
    // Only ids below the size of kFinishGroupItems reach the hook; other clicks in the result step
    // do nothing.
    if (item >= 0 && item < static_cast<int>(kFinishGroupItems.size()) && ChooseResultGroup) ChooseResultGroup(item);
    return;
  }
  SwitchRoomItem(m_, st_, item);
  list13_->clear();
  for (const std::string& s : RoomItemList(m_, st_.ItemKind)) list13_->addItem(Q(s));
  // No row is preselected, so the next Pull gives ListIndex -1.
  list13_->setCurrentRow(-1);
  // The part list is hidden when the item has no entries.
  list13_->setVisible(list13_->count() > 0);
  ShowShapeControls();
  ShowPanel143();
  Push();
  ShowItemTools();
  ShowFacesPanel();
  RefreshPlan();
}

// Writes every field of st_ back into the widgets. The offsets grid gets fresh cells each time,
// and the registered rooms list and caption are rebuilt from the current floor.
void RoomPanel::Push() {
  pushing_ = true;
  edit24_->setText(Q(st_.Name));
  edit27_->setText(Q(st_.SlFl));
  edit26_->setText(Q(st_.Ch));
  edit31_->setText(Q(st_.UpperSlab));
  edit25_->setText(Q(st_.Frame));
  // A direction or item id with no button leaves that group's check as it was.
  if (QAbstractButton* b = direction_->button(st_.Direction)) b->setChecked(true);
  step_->setCurrentIndex(st_.MouseStep);
  // As in Pull, the item group is left alone in the result step, where it holds part groups.
  if (QAbstractButton* b = items_->button(st_.ItemKind); b && step23_->checkedId() != 1) b->setChecked(true);
  orgX_->setText(Q(st_.OrgX));
  grid_->setRowCount(static_cast<int>(st_.Offsets.size()));
  for (size_t r = 0; r < st_.Offsets.size(); ++r) {
    grid_->setItem(static_cast<int>(r), 0, new QTableWidgetItem(Q(st_.Offsets[r].Axis)));
    grid_->setItem(static_cast<int>(r), 1, new QTableWidgetItem(Q(st_.Offsets[r].Step)));
  }
  PlaceOffsetEditor();
  rooms_->clear();
  for (const std::string& n : RegisteredRoomNames(m_.Cur())) rooms_->addItem(Q(n));
  label65_->setText(Q(RoomListCaption(m_.Cur())));
  label3_->setText(Q(st_.DimLabel));
  label3_->adjustSize();
  // Label3 shows only while editing in the room mode and when st_.DimLabelShown is set.
  label3_->setVisible(Shows() && st_.DimLabelShown);
  PushTools();
  pushing_ = false;
}

// Scrolls the current offset row into view, loads its step into Edit32 and lays Edit32 over it.
// When OffsetRow is out of range, Edit32 is left as it was.
void RoomPanel::PlaceOffsetEditor() {
  const int r = st_.OffsetRow;
  if (r < 0 || r >= grid_->rowCount()) return;
  grid_->scrollToItem(grid_->item(r, 1));
  edit32_->setText(Q(st_.Offsets[static_cast<size_t>(r)].Step));
  PositionOffsetEditor();
}

void RoomPanel::PositionOffsetEditor() {
  const int r = st_.OffsetRow;
  if (r < 0 || r >= grid_->rowCount()) return;
  const QRect cell = grid_->visualRect(grid_->model()->index(r, 1));
  // The cell rectangle is in viewport coordinates; mapping its corner to the panel puts Edit32
  // exactly over the cell.
  edit32_->setGeometry(QRect(grid_->viewport()->mapTo(this, cell.topLeft()), cell.size()));
  edit32_->raise();
  edit32_->show();
}

// Without results the list covers the whole plan view; with results, on a view 900 pixels high, it
// keeps the top 300.
void RoomPanel::PlaceListBox() {
  // Beside a room's results the list keeps the top third of the plan.
  const QRect r = view_.rect();
  listBox_->setGeometry(resultShown_ ? QRect(r.left(), r.top(), r.width(), r.height() / 3) : r);
}

QWidget* RoomPanel::ListBox() const { return listBox_; }

// A non-null place moves the list box into that splitter as its first pane; a null place returns
// it to the plan view. bulk hides the page controls while the box is lent.
void RoomPanel::LendListBox(QSplitter* place, bool bulk) {
  // The page controls and the new-room button serve the room list only.
  for (const char* name : {"BitBtn16", "BitBtn17", "ComboBox11"})
    if (auto* w = listBar_->findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(!place || !bulk);
  NarrowListBar(place != nullptr);
  if (place) {
    listBar_->show();
    // lent_ stops a second insertion; later calls only show and repaint the box.
    if (!lent_) {
      lent_ = true;
      const QList<int> sizes = place->sizes();
      const int top = view_.Panel()->height() / 3;
      listBox_->show();  // a hidden widget takes no place in the splitter
      place->insertWidget(0, listBox_);
      if (place->count() == 3 && sizes.size() == 2) {
        // The new pane takes a third of the plan panel out of the first pane. With sizes {900,
        // 400}, a panel height of 900 and a handle of 5, the result is {300, 595, 400}.
        place->setSizes({top, std::max(0, sizes[0] - top - place->handleWidth()), sizes[1]});
        place->handle(1)->setObjectName(QStringLiteral("Splitter7"));
      }
    }
    listBox_->show();
    listBox_->update();
    return;
  }
  if (!lent_) return;
  auto* split = qobject_cast<QSplitter*>(listBox_->parentWidget());
  // Sizes are read before the box leaves the splitter, while they still have three entries.
  const QList<int> sizes = split ? split->sizes() : QList<int>{};
  lent_ = false;
  if (split && split->count() == 3) split->handle(1)->setObjectName(QString());
  listBox_->hide();
  // Reparenting takes the box out of the splitter. Its share plus a handle goes back to the first
  // pane: {300, 595, 400} with a handle of 5 becomes {900, 400}.
  listBox_->setParent(&view_);
  if (split && split->count() == 2 && sizes.size() == 3)
    split->setSizes({sizes[0] + sizes[1] + split->handleWidth(), sizes[2]});
  listBar_->hide();
  // With the box back over the plan, the layout follows the editing state again.
  ShowEditorLayout(st_.Editing == 1);
}

void RoomPanel::NarrowListBar(bool narrow) {
  // The count caption and the new-room button stay with the room mode.
  label65_->setVisible(!narrow);
  if (auto* start = listBar_->findChild<QWidget*>(QStringLiteral("Button37"))) start->setVisible(!narrow);
  // Above the plan beside the result grids the bar has a third of the
  // window: the name takes only the room it needs.
  label68_->setMinimumWidth(narrow ? 0 : kHoverNameWidth);
  label68_->setSizePolicy(narrow ? QSizePolicy::Maximum : QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void RoomPanel::FillPages() {
  pages_->clear();
  // The page items follow the number of individual rooms on the current floor, and st_.Page is
  // selected again after the refill.
  for (const std::string& s : RoomPageItems(CountIndividualRooms(m_.Cur()))) pages_->addItem(Q(s));
  pages_->setCurrentIndex(st_.Page);
  label65_->setText(Q(RoomListCaption(m_.Cur())));
}

void RoomPanel::RefreshPlan() {
  // Repaint is an optional hook; the list box repaints either way.
  if (Repaint) Repaint();
  listBox_->update();
}

// Ends any room result and the result step, and puts back controls hidden by the finishing list.
// While the box is lent, the panel is simply hidden. Otherwise, in the room mode, either the list
// (not editing) or the 200-pixel panel (editing) shows; outside the room mode all of them are
// hidden.
void RoomPanel::ShowEditorLayout(bool editing) {
  const bool roomMode = m_.PlanWorkMode == kRoomWorkMode;
  // A room's results give way, and the result step ends.
  CloseRoomResult();
  if (step23_->checkedId() == 1) {
    // setChecked does not emit idClicked, so ShowInputItems is called directly to restore the
    // input step.
    step23_->button(0)->setChecked(true);
    ShowInputItems();
  }
  // The controls the finishing mode's list put away come back.
  for (QWidget* c : listHidden_) c->show();
  listHidden_.clear();
  button30_->setText(QStringLiteral("個別部屋一覧メニュー"));
  if (auto* start = listBar_->findChild<QWidget*>(QStringLiteral("Button37")); start && !lent_) start->show();
  if (lent_) {  // the result view holds the box and its bar
    setVisible(false);
    setFixedWidth(0);
    return;
  }
  listBar_->setVisible(roomMode && !editing);
  listBox_->setVisible(roomMode && !editing);
  if (roomMode && !editing) {
    PlaceListBox();
    listBox_->raise();
  }
  setVisible(roomMode && editing);
  setFixedWidth(roomMode && editing ? 200 : 0);
  label3_->setVisible(roomMode && editing && st_.DimLabelShown);
}

void RoomPanel::RadioGroup24Click(int item) {
  if (OnKindClick) OnKindClick(item);
  // Item 1 is 個別, which opens the room list; any other item leaves the room mode. OnKindClick runs
  // first in both cases.
  if (item == 1) {
    // In the finishing mode the list serves that mode, which it keeps.
    if (m_.PlanWorkMode == 20)
      ShowFinishingList();
    else
      Button30Click();
    return;
  }
  LeaveRoomMode();
}

void RoomPanel::LeaveRoomMode() {
  // Only the room work mode is reset to 0; other work modes are kept.
  if (m_.PlanWorkMode == kRoomWorkMode) m_.PlanWorkMode = 0;
  st_.Editing = 0;
  // Back on 一括, the tool buttons follow the kind shown as after a click.
  const bool individual = kind_->checkedId() == 1;
  kind_->button(0)->setChecked(true);
  // setChecked emits no idClicked, so OnKindClick(0) is called by hand, and only when 個別 had been
  // checked.
  if (individual && OnKindClick) OnKindClick(0);
  ShowEditorLayout(false);
  RefreshPlan();
}

void RoomPanel::Button30Click() {
  // In the finishing mode the button reads 処理終了 and ends that mode.
  if (m_.PlanWorkMode == 20) {
    CloseRoomResult();
    if (LeaveFinishing) LeaveFinishing();
    RefreshPlan();
    return;
  }
  // The foundation level has no rooms.
  if (m_.CurFloor == 1 && m_.FloorCount > 1) {
    // The 一括 button is checked again, since a click on 個別 has already checked that button.
    kind_->button(0)->setChecked(true);
    return;
  }
  ShowRoomListMenu(m_, st_);
  // Checked here as well, so the radio group matches when the list is opened from Button30.
  kind_->button(1)->setChecked(true);
  FillPages();
  label68_->clear();
  ShowEditorLayout(false);
  RefreshPlan();
}

void RoomPanel::ShowFinishingList() {
  const int32_t mode = m_.PlanWorkMode;
  ShowRoomListMenu(m_, st_);
  // The saved work mode is restored after ShowRoomListMenu, so the list opens without leaving the
  // finishing mode.
  m_.PlanWorkMode = mode;
  kind_->button(1)->setChecked(true);
  FillPages();
  label68_->clear();
  ShowEditorLayout(false);
  listBar_->show();
  PlaceListBox();
  listBox_->show();
  listBox_->raise();
  // Panel107 beside the list holds only Button30, which ends the
  // finishing mode here.
  for (QWidget* c : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (c != button30_ && c->isVisibleTo(this)) {
      c->hide();
      listHidden_.push_back(c);
    }
  button30_->setText(QStringLiteral("処理終了"));
  // No new room from the finishing mode; the room naming panel gives way.
  if (auto* start = listBar_->findChild<QWidget*>(QStringLiteral("Button37"))) start->hide();
  if (OnFinishingList) OnFinishingList();
  setFixedWidth(kFinishingListWidth);
  show();
  RefreshPlan();
}

// When the box is lent, it and its bar belong to the result view and are left alone.
void RoomPanel::CollapseForResults() {
  if (!lent_) {
    listBox_->hide();
    listBar_->hide();
  }
  label3_->hide();
  setFixedWidth(0);
  hide();
}

// Starts a fresh room and fills ComboBox10 from results_.ListRooms with nothing selected, then
// opens the editor with focus in Edit32.
void RoomPanel::Button37Click() {
  Pull();
  StartNewRoom(m_, st_);
  kind_->button(1)->setChecked(true);
  combo10_->clear();
  // A space is appended to each room name in the combo.
  for (const FiniListRoomRec& r : results_.ListRooms) combo10_->addItem(Q(r.Str(8, 103) + " "));
  combo10_->setCurrentIndex(-1);
  ShowEditorLayout(true);
  Push();
  RefreshPlan();
  edit32_->setFocus();
  // Puts the cursor at the end of Edit32's text without selecting it.
  edit32_->end(false);
}

void RoomPanel::BitBtn14Click() {
  Pull();
  // The page list is rebuilt only when the registration succeeds.
  if (RegisterButton(m_, st_)) FillPages();
  Push();
  RefreshPlan();
}

void RoomPanel::BitBtn27Click() {
  // Anything but Yes, including the default No, leaves the room as it is.
  if (UI().Ask(MsgKind::Confirmation, kRecreateQuestion, Buttons::YesNo, Answer::No, false) != Answer::Yes) return;
  Button37Click();
}

void RoomPanel::ComboBox10Change(int item) {
  // An index of -1 or one past results_.ListRooms is ignored before Pull, so st_ stays untouched.
  if (item < 0 || item >= static_cast<int>(results_.ListRooms.size())) return;
  Pull();
  const FiniListRoomRec& r = results_.ListRooms[static_cast<size_t>(item)];
  // Fills st_ from the chosen schedule room, its index and the storey height of the current floor.
  ApplyScheduleRoom(st_, r.Str(8, 103), item, r.F32(112), r.F32(116), StoreyHeightOf(m_.CurFloor));
  Push();
  edit32_->setFocus();
  edit32_->end(false);
}

void RoomPanel::ListBox12Click(int row) {
  if (row < 0) return;
  Pull();
  // When the row cannot be selected, the panel is left without a Push.
  if (!SelectRoomFromList(m_, st_, row)) return;
  ShowWorkingRoom(m_, st_);
  // A room taken from the list is treated as a closed frame.
  st_.FrameClosed = 1;
  ShowRoomOffsetsGrid(m_, st_);
  Push();
  rooms_->setCurrentRow(row);
  RefreshPlan();
}

// The typed text is stored in the current offset row first, so Push shows it in the grid even
// though InputRoomOffset reads the text separately.
void RoomPanel::Edit32Enter() {
  Pull();
  if (st_.OffsetRow >= 0 && st_.OffsetRow < static_cast<int32_t>(st_.Offsets.size()))
    st_.Offsets[static_cast<size_t>(st_.OffsetRow)].Step = S(edit32_->text());
  const std::string text = S(edit32_->text());
  InputRoomOffset(m_, st_, text);
  Push();
  RefreshPlan();
  edit32_->setFocus();
}

// Acts only in the room work mode. In sub mode 1 it undoes the last outline point; in sub mode 3
// it clears every line flag and opening mark and goes back to sub mode 2; in other sub modes it
// only pushes and repaints.
void RoomPanel::EscapeKey() {
  if (m_.PlanWorkMode != kRoomWorkMode) return;
  if (m_.PlanFiniSubMode == 1) {
    UndoOutlinePoint(m_, st_);
  } else if (m_.PlanFiniSubMode == 3) {
    for (CpxRoomLine& l : m_.Cur().RoomEdit.Lines) l.Flag = 0;
    for (CpxRoomOpening& o : m_.Cur().RoomEdit.Openings) o.Mark = 0;
    m_.PlanFiniSubMode = 2;
  }
  Push();
  RefreshPlan();
}

void RoomPanel::ListMouseMove(int x, int y) {
  // The hovered name is written in red only when HoverRoomList reports a hit; otherwise Label68
  // keeps its text.
  if (HoverRoomList(st_, x, y, listBox_->width(), listBox_->height())) {
    label68_->setStyleSheet(QStringLiteral("color: red"));
    label68_->setText(Q(HoveredRoomName(st_, m_.Cur())));
  }
}

void RoomPanel::ListMouseUp(Qt::MouseButton button) {
  Pull();
  // A right click on a room, and a left one with 指定部屋結果のみ ticked,
  // show the room's stored results.
  const int32_t k = st_.HoverIndex;
  // Only a HoverIndex below kPlanNoneLimit counts as a room under the mouse.
  if (k < kPlanNoneLimit && m_.PlanWorkMode == kRoomWorkMode &&
      (button == Qt::RightButton || (button == Qt::LeftButton && check41_->isChecked()))) {
    m_.PlanFiniSubMode = 2;
    if (button == Qt::LeftButton) {
      // A left click must select the room first; if that fails, nothing is shown.
      if (!SelectRoomFromList(m_, st_, k)) return;
      rooms_->setCurrentRow(k);
    }
    ShowRoomResult(k);
    return;
  }
  // Any button other than left is passed as 1.
  if (!RoomListMouseUp(m_, st_, button == Qt::LeftButton ? 0 : 1)) return;
  // When the release opened a room for editing, the frame is closed, the editor shown and focus
  // put in Edit32.
  if (st_.Editing == 1) {
    st_.FrameClosed = 1;
    ShowEditorLayout(true);
    Push();
    edit32_->setFocus();
  }
  RefreshPlan();
}

void RoomPanel::CheckBox41Click() {
  // Ticking changes nothing at once; it only changes how later left clicks on the list behave.
  if (check41_->isChecked()) return;
  // Cleared: the list over the whole plan again.
  CloseRoomResult();
  RefreshPlan();
}

void RoomPanel::ShowRoomResult(int32_t k) {
  // k is mapped to a position in the stored room list; a negative position leaves everything
  // unchanged.
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m_.Cur(), kFiniRooms);
  const int32_t room = IndividualRoomPosition(rooms, k);
  if (room < 0) return;
  resultShown_ = true;
  setFixedWidth(0);
  hide();
  // The bar gives way while the grids take their place, then comes back
  // narrowed: were both wide at once, the window would grow past the
  // screen and stay so.
  listBar_->hide();
  NarrowListBar(true);
  label68_->setStyleSheet(QStringLiteral("color: #00BD00"));
  label68_->setText(Q(rooms[static_cast<size_t>(room)].Name));
  // Hover is cleared so the next move starts a fresh hit test over the shrunken list.
  st_.HoverHit = 0;
  st_.HoverIndex = kPlanNone;
  if (ShowResultPanel) ShowResultPanel(room);
  listBar_->show();
  PlaceListBox();
  listBox_->show();
  listBox_->raise();
  RefreshPlan();
}

// HideResultPanel is always called; the bar and box return to full size only when results were
// beside them and the box is not lent.
void RoomPanel::CloseRoomResult() {
  const bool beside = resultShown_;
  resultShown_ = false;
  if (HideResultPanel) HideResultPanel();
  if (!beside || lent_) return;
  NarrowListBar(false);
  if (listBox_->isVisible()) PlaceListBox();
}

void RoomPanel::PaintPlan(QPainter& p, int w, int h) {
  RoomPaintOptions opt;
  opt.Lengths = lengths_->isChecked();
  opt.Areas = areas_->isChecked();
  opt.OuterFaces = outerFaces_->isChecked();
  // The three check boxes choose what PaintRoom draws over the room.
  PaintRoom(p, m_, st_, w, h, opt);
}

void RoomPanel::PlanMousePress(QMouseEvent* e) {
  // Holding either Shift or Alt passes true.
  RoomMouseDown(st_, e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier), static_cast<int>(e->position().x()),
                static_cast<int>(e->position().y()));
}

void RoomPanel::PlanMouseMove(QMouseEvent* e) {
  Pull();
  const int x = static_cast<int>(e->position().x()), y = static_cast<int>(e->position().y());
  RoomMouseMove(m_, st_, x, y);
  // RoomMouseMove may change the direction; the widgets are rewritten only then, not on every
  // move.
  if (st_.Direction != direction_->checkedId()) Push();
  if (st_.DimLabelShown && m_.PlanFiniSubMode == 1) {
    label3_->setText(Q(st_.DimLabel));
    label3_->setStyleSheet(QStringLiteral("color: red"));
    label3_->adjustSize();
    // The label sits 15 pixels right of and above the cursor. With x 100, a label 80 wide and a
    // box 150 wide, a is 115 and 195 >= 150, so left is 35 and the label moves left of the cursor;
    // nearness to the bottom edge also flips it left.
    const int a = x + 15;
    const QWidget* box = view_.Box();
    int left = a;
    if (a + label3_->width() >= box->width() || y + label3_->height() + 10 >= box->height())
      left = a - label3_->width();
    label3_->move(left, y - 15);
    label3_->show();
  }
  RefreshPlan();
}

void RoomPanel::PlanMouseRelease(QMouseEvent* e) {
  Pull();
  // Any button other than left counts as 1.
  const int button = e->button() == Qt::LeftButton ? 0 : 1;
  if (RoomMouseUp(m_, st_, button, static_cast<int>(e->position().x()), static_cast<int>(e->position().y()))) {
    Push();
    RefreshPlan();
  }
  // A right release while drawing the outline with a dimension label opens the ruler panel, and
  // focus stays away from Edit32.
  if (button == 1 && m_.PlanFiniSubMode == 1 && !st_.DimLabel.empty()) {
    OpenMeasurePanel(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
    return;
  }
  // Sub mode 9 also passes the release to OuterFaceRelease and repaints when it reports a change.
  if (m_.PlanFiniSubMode == 9 && OuterFaceRelease(m_, st_)) RefreshPlan();
  edit32_->setFocus();
}

bool RoomPanel::eventFilter(QObject* watched, QEvent* event) {
  // Resize and move events only trigger repositioning and then go on to the default handling; key
  // presses are matched by the watched object.
  if (watched == &view_ && event->type() == QEvent::Resize && listBox_->isVisible() && !lent_) PlaceListBox();
  if (watched == grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) PositionOffsetEditor();
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* k = static_cast<QKeyEvent*>(event);
  if (watched == edit32_) {
    switch (k->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Edit32Enter();
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
        // Up and Down are consumed even when NextOffsetRow reports no move.
        if (NextOffsetRow(st_, k->key() == Qt::Key_Down ? 1 : -1)) PlaceOffsetEditor();
        return true;
      case Qt::Key_Escape:
        EscapeKey();
        return true;
      default:
        break;
    }
  } else if (watched == edit24_ && k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F6) {
    // F1 to F6 pick items 0 to 5 and run the same handling as a click.
    items_->button(k->key() - Qt::Key_F1)->setChecked(true);
    RadioGroup17Click(k->key() - Qt::Key_F1);
    return true;
  } else if ((watched == edit25_ || watched == edit31_) &&
             (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
    Pull();
    RefreshPlan();
    return true;
  } else if (watched == view_.Box() && k->key() == Qt::Key_Escape) {
    EscapeKey();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The taken callback turns the ruler's text into the next outline point. The released callback
// repaints and returns focus to Edit32.
void RoomPanel::BuildMeasurePanel() {
  measure_ = std::make_unique<RoomMeasurePanel>(
      view_,
      [this](RoomMeasure& ruler, const std::string& text) {
        Pull();
        st_.HoverHit = 0;
        // Hover and the hit mark are cleared so the point is not also taken from the plan's hover.
        st_.HoverIndex = st_.HoverOwner = kPlanNone;
        st_.HitMarkShown = 0;
        bool refused = false;
        // RoomMeasureLabel combines the ruler, the current label and the typed text; refused is
        // set when it declines, and a message is shown.
        st_.DimLabel = RoomMeasureLabel(ruler, st_.DimLabel, text, refused);
        if (refused) ShowMessage(kRoomMeasurePairMessage);
        // The point is added from the label as it stands; the offsets grid
        // keeps its rows (as after Escape).
        AddOutlinePoint(m_, st_);
        // The first point taken this way sets the direction to kDir90 and marks it with
        // DirectionTag 1, so later points keep whatever the direction is then.
        if (st_.DirectionTag == 0) {
          st_.Direction = kDir90;
          st_.DirectionTag = 1;
        }
        Push();
      },
      [this] {
        RefreshPlan();
        edit32_->setFocus();
      });
}

void RoomPanel::OpenMeasurePanel(int x, int y) {
  // Label3 is hidden while the ruler panel is open; the panel gets the current label and the mouse
  // step index from ComboBox9.
  label3_->hide();
  measure_->Open(x, y, st_.DimLabel, step_->currentIndex());
}

}  // namespace vorb
