// The copy-paste board (ｺﾋﾟﾍﾟ板) beside the item grid: the blocks of item rows
// copied from rooms (Ctrl+C in the item grid), the items of the entry under
// the pointer, and a click that pastes that entry into the open room.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "shell/Global.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/items/CfItemGrid.h"
#include "takeoff/items/CfPasteBoard.h"

namespace vorb {

namespace {

// Builds a read-only table with both headers hidden, no cell editing and no selection. The board
// therefore shows which entry is open only through the cell colours and fonts set in
// RepaintBoardList, not through the grid's own selection.
QTableWidget* BoardGrid(const char* name, const char* accessible, int cols, QWidget* parent) {
  auto* g = new QTableWidget(0, cols, parent);
  g->setObjectName(name);
  g->setAccessibleName(Q(accessible));
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::NoSelection);
  return g;
}

// BitBtn66 shows this prompt with No as the default answer. Only a Yes clears both the entry index
// and the stored item rows.
const char* kAskDeleteAll =
    "リストに表示されている全てのｺﾋﾟﾍﾟｱｲﾃ項目を抹消します。\r\n抹消された後は元に戻すことはできません。\r\n"
    "はい(Y)で実行します。いいえ(N)でｷｬﾝｾﾙします。";
// BitBtn67 shows this prompt with No as the default answer. Only a Yes removes the entry that is
// open.
const char* kAskDeleteOpen =
    "現在表示されているｺﾋﾟﾍﾟｱｲﾃ項目のみ抹消します。\r\n抹消された後は元に戻すことはできません。\r\n"
    "はい(Y)で実行します。いいえ(N)でｷｬﾝｾﾙします。";

}  // namespace

// The board checkbox goes at the front of Panel24's strip only if that panel's layout is a
// QHBoxLayout. The board panel joins the item row hidden and appears only while the checkbox is
// ticked.
void TComplexFormula::BuildBoardControls() {
  CheckBox111 = CfCheck("CheckBox111", "ｺﾋﾟﾍﾟ板[00]", Panel24);
  if (auto* strip = qobject_cast<QHBoxLayout*>(Panel24->layout())) strip->insertWidget(0, CheckBox111);
  Panel167 = new QWidget(Panel25);
  Panel167->setObjectName("Panel167");
  Panel167->setFixedWidth(250);
  auto* col = new QVBoxLayout(Panel167);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  auto* top = new QHBoxLayout;
  RadioGroup38 = CfSideBySide("RadioGroup38", "", {"仕様", "式"}, Panel167);
  RadioGroup38->SetItemIndex(0);
  CheckBox101 = CfCheck("CheckBox101", "S", Panel167);
  BitBtn66 = CfButton("BitBtn66", "抹消", Panel167);
  BitBtn66->setAccessibleName(Q("全ｺﾋﾟﾍﾟ項目抹消"));
  top->addWidget(RadioGroup38);
  top->addWidget(CheckBox101);
  top->addWidget(BitBtn66);
  col->addLayout(top);
  StringGrid9 = BoardGrid("StringGrid9", "ｺﾋﾟﾍﾟ項目", 3, Panel167);
  // QTableWidget emits cellEntered on plain hover only with mouse tracking on. Without it,
  // hovering would not open entries.
  StringGrid9->setMouseTracking(true);
  StringGrid9->setColumnWidth(0, 20);
  StringGrid9->setColumnWidth(1, 150);
  col->addWidget(StringGrid9, 1);
  StringGrid10 = BoardGrid("StringGrid10", "ｺﾋﾟﾍﾟ内容", 4, Panel167);
  // ListPasteBoard still supplies four cells per item row, and the first one is kept but not
  // shown.
  StringGrid10->setColumnHidden(0, true);
  col->addWidget(StringGrid10, 1);
  BitBtn67 = CfButton("BitBtn67", "抹消", Panel167);
  BitBtn67->setAccessibleName(Q("表示ｺﾋﾟﾍﾟ項目抹消"));
  col->addWidget(BitBtn67);
  itemRow_->addWidget(Panel167);
  Panel167->hide();

  // Ticking or unticking refills the lists, so the count in the caption and the row order are
  // current whenever the panel shows.
  connect(CheckBox111, &QCheckBox::toggled, this, [this](bool on) {
    Panel167->setVisible(on);
    FillBoardLists();
  });
  connect(StringGrid9, &QTableWidget::cellEntered, this, [this](int row, int) { OpenBoardEntry(row); });
  // A click pastes whatever entry the last hover opened, not the clicked row itself. The two
  // usually match because the pointer entered that cell first.
  connect(StringGrid9, &QTableWidget::cellClicked, this, [this](int, int) { PasteOpenBoardEntry(); });
  // Switching between 仕様 and 式 changes which view ListPasteBoard builds. The lists are refilled
  // before control goes back to the item grid.
  RadioGroup38->OnClick = [this](int) {
    FillBoardLists();
    ReturnToItemGrid();
  };
  connect(BitBtn66, &QPushButton::clicked, this, [this] {
    if (UI().Ask(MsgKind::Confirmation, kAskDeleteAll, Buttons::YesNo, Answer::No, false) != Answer::Yes) return;
    d_.CfPasteBoardIndex.clear();
    d_.CfPasteBoardItems.clear();
    FillBoardLists();
  });
  connect(BitBtn67, &QPushButton::clicked, this, [this] {
    if (UI().Ask(MsgKind::Confirmation, kAskDeleteOpen, Buttons::YesNo, Answer::No, false) != Answer::Yes) return;
    // Only the first open entry is marked with kBoardRemove. RemovePasteBoardEntries then drops
    // the marked entries.
    for (CfNamedEntryRec& e : d_.CfPasteBoardIndex)
      if (e.F32(8) == kBoardOpen) {
        e.SetF32(8, kBoardRemove);
        break;
      }
    RemovePasteBoardEntries(d_);
    FillBoardLists();
  });
}

// When RoomEditState is above 1, the current room's I32 at offset 24 is passed as the edited link
// for the sort. Otherwise it is left as the order's default. The board is repainted after every
// sort.
void TComplexFormula::FillBoardLists() {
  PasteBoardOrder order;
  if (e_.RoomEditState > 1) order.editedLink = e_.Room.room.I32(24);
  order.page2 = e_.Page2;
  SortPasteBoardEntries(d_, order);
  RepaintBoardList();
}

void TComplexFormula::RepaintBoardList() {
  const PasteBoardView v = ListPasteBoard(d_, RadioGroup38->ItemIndex() == 1);
  const int n = static_cast<int>(v.entries.size());
  // Counts under ten get a leading zero. For example, 7 entries give "ｺﾋﾟﾍﾟ板[07]" and 12 give
  // "ｺﾋﾟﾍﾟ板[12]".
  CheckBox111->setText(Q(n < 10 ? "ｺﾋﾟﾍﾟ板[0" + std::to_string(n) + "]" : "ｺﾋﾟﾍﾟ板[" + std::to_string(n) + "]"));
  const auto open = LocatePasteBoardEntry(d_);
  StringGrid9->clearContents();
  // At least one row is kept, so an empty board still shows a single blank row.
  StringGrid9->setRowCount(std::max(n, 1));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < 3; ++c) {
      auto* it = new QTableWidgetItem(Q(v.entries[static_cast<size_t>(r)][static_cast<size_t>(c)]));
      // The open entry's row bold on yellow, the others on light violet.
      const bool first = open && r == open->first;
      it->setBackground(first ? QColor(255, 255, 0) : QColor(255, 206, 255));
      QFont f = StringGrid9->font();
      f.setBold(first);
      it->setFont(f);
      StringGrid9->setItem(r, c, it);
    }
  StringGrid10->clearContents();
  StringGrid10->setRowCount(static_cast<int>(v.items.size()));
  for (int r = 0; r < static_cast<int>(v.items.size()); ++r)
    for (int c = 0; c < 4; ++c)
      StringGrid10->setItem(r, c, new QTableWidgetItem(Q(v.items[static_cast<size_t>(r)][static_cast<size_t>(c)])));
}

// The row is used directly as an index into CfPasteBoardIndex and is bounds-checked against its
// size.
void TComplexFormula::OpenBoardEntry(int row) {
  const int n = static_cast<int>(d_.CfPasteBoardIndex.size());
  if (row < 0 || row >= n) return;
  // Only a stored entry opens; a range still being marked in the grid keeps
  // its rows (closing it would take grid rows for board rows).
  if (d_.CfPasteBoardIndex[static_cast<size_t>(row)].F32(8) != kBoardClosed) return;
  // At most one entry is open at a time. Any open entry is closed before this row is marked open.
  for (CfNamedEntryRec& e : d_.CfPasteBoardIndex)
    if (e.F32(8) == kBoardOpen) e.SetF32(8, kBoardClosed);
  d_.CfPasteBoardIndex[static_cast<size_t>(row)].SetF32(8, kBoardOpen);
  FillBoardLists();
  // With S the grid scrolls on when the pointer reaches its edge rows.
  if (CheckBox101->isChecked()) {
    // For example, if rows 5 to 12 are visible and the pointer is on row 5, the grid scrolls to
    // row 4. If the pointer is on row 12 and row 13 exists, it scrolls to row 13.
    const int top = StringGrid9->rowAt(0), bottom = StringGrid9->rowAt(StringGrid9->viewport()->height() - 1);
    if (row == top && row > 0) StringGrid9->scrollToItem(StringGrid9->item(row - 1, 0));
    if (bottom >= 0 && row == bottom && row + 1 < n) StringGrid9->scrollToItem(StringGrid9->item(row + 1, 0));
  }
}

void TComplexFormula::PasteOpenBoardEntry() {
  // Pasting needs a room name and a RoomEditState of at least 2.
  if (e_.RoomNameBox.empty() || e_.RoomEditState < 2) {
    ShowMessage("計算済み部屋を編集中の時のみ保存されているｺﾋﾟﾍﾟ項目を投入できます。");
    return;
  }
  int open = -1;
  for (size_t i = 0; i < d_.CfPasteBoardIndex.size() && open < 0; ++i)
    if (d_.CfPasteBoardIndex[i].F32(8) == kBoardOpen) open = static_cast<int>(i);
  if (open < 0) return;
  WithdrawPreview();  // a Ctrl+P preview in the grid goes first
  CfGrid& g = e_.Grid;
  // An empty grid gets one row, so the clamp below has a valid range.
  if (g.RowCount() == 0) g.SetRowCount(1);
  PasteSavedCol = g.CurCol;
  // For example, with 3 rows and CurRow 7, the paste starts at row 2.
  const int start = std::clamp(g.CurRow, 0, g.RowCount() - 1);
  g.CurRow = start;
  const CfNamedEntryRec& en = d_.CfPasteBoardIndex[static_cast<size_t>(open)];
  // I32(0) is the entry's first item index and I32(4) its end, clipped to the stored items. For
  // example, first 4, end 9 and 7 stored items give a count of 3.
  const int first = std::max(0, en.I32(0));
  const int end = std::min(static_cast<int>(d_.CfPasteBoardItems.size()), en.I32(4));
  const int count = std::max(0, end - first);
  if (count > 0) InsertItemGridRows(g, count);
  for (int i = 0; i < count; ++i) {
    const CfItemRec& item = d_.CfPasteBoardItems[static_cast<size_t>(first + i)];
    CfGrid::Cells cells = ItemCells(item);
    // A quantity whose magnitude is under 0.01 is left blank. Any other quantity is written
    // through FormatFix3.
    cells[kGridQty] = std::fabs(item.Quantity()) < 0.01f ? std::string() : FormatFix3(item.Quantity());
    g.rows[static_cast<size_t>(start + i)] = cells;
  }
  PasteFromBoard(d_, static_cast<size_t>(open), CheckBox114->isChecked(), e_.PasteMade);
  FillBoardLists();
  // The tag packs the saved column times 1000 plus the row just after the pasted block. For
  // example, column 2, start 5 and count 3 give 2008.
  g.Tag = PasteSavedCol * 1000 + start + count;
  ReturnToItemGrid();
}

}  // namespace vorb
