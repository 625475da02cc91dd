// The memo panel beside the item grid: the project's notes ("MyMemo.csv")
// with the date, the open room and the tab and part each concerns, the
// note typed in the formula box, the deletion of marked rows and the print
// of all notes as one document.
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/PageCanvas.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "common/forms/PrintPreview.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfMemo.h"

namespace vorb {

namespace {

// This is the memo panel's width while shown. Hidden, it is kept at 1 pixel.
constexpr int kMemoPanelWidth = 300;
constexpr const char* kDeleteMemoQuestion = "反転表示されているMemo行を削除します。\r\nよろしいですか？";

}  // namespace

// CheckBox16 goes first in Panel24, whose layout must be a QHBoxLayout. The memo panel sits in
// itemRow_ just before Panel46, hidden until CheckBox16 is ticked.
void TComplexFormula::BuildMemoControls() {
  CheckBox16 = CfCheck("CheckBox16", "MyMemo.CSV", Panel24);
  qobject_cast<QHBoxLayout*>(Panel24->layout())->insertWidget(0, CheckBox16);

  Panel34 = new QWidget(Panel25);
  Panel34->setObjectName("Panel34");
  auto* v = new QVBoxLayout(Panel34);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(1);
  auto* head = new QHBoxLayout;
  head->setSpacing(2);
  CheckBox7 = CfCheck("CheckBox7", "日付", Panel34);
  CheckBox14 = CfCheck("CheckBox14", "部屋", Panel34);
  CheckBox18 = CfCheck("CheckBox18", "部位", Panel34);
  BitBtn4 = new QPushButton(Q("削除"), Panel34);
  BitBtn4->setObjectName("BitBtn4");
  BitBtn1 = new QPushButton(Q("印刷"), Panel34);
  BitBtn1->setObjectName("BitBtn1");
  // The date, room and part columns start shown. Each click re-lays the columns through
  // AddMemoRow.
  for (QCheckBox* c : {CheckBox7, CheckBox14, CheckBox18}) {
    c->setChecked(true);
    head->addWidget(c);
    connect(c, &QCheckBox::clicked, this, [this] { AddMemoRow(); });
  }
  head->addStretch(1);
  head->addWidget(BitBtn4);
  head->addWidget(BitBtn1);
  v->addLayout(head);
  StringGrid6 = new QTableWidget(1, 4, Panel34);
  StringGrid6->setObjectName("StringGrid6");
  StringGrid6->setAccessibleName(Q("MyMemo"));
  StringGrid6->horizontalHeader()->hide();
  StringGrid6->verticalHeader()->hide();
  StringGrid6->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid6->verticalHeader()->setDefaultSectionSize(16);
  StringGrid6->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid6->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Rows are selected in one contiguous run, which is what BitBtn4Click deletes.
  StringGrid6->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // Dates of "12/31" fit the 40-pixel column; a note longer than its
  // column is read whole in its tip.
  QFont small = StringGrid6->font();
  small.setPointSize(8);
  StringGrid6->setFont(small);
  StringGrid6->setTextElideMode(Qt::ElideNone);
  v->addWidget(StringGrid6, 1);
  // The 1-pixel width marks the panel closed, and the Resize hook below ignores it.
  Panel34->setFixedWidth(1);
  Panel34->setVisible(false);
  itemRow_->insertWidget(itemRow_->indexOf(Panel46), Panel34);

  connect(CheckBox16, &QCheckBox::clicked, this, [this] { CheckBox16Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { PrintMemo(); });
  // A click in the notes hands the typing back to the note box.
  new EventHook(StringGrid6->viewport(), [this](QEvent* ev) {
    if (ev->type() == QEvent::MouseButtonRelease) {
      // The current cell moves to column 0 of the same row without touching the selection, so
      // marked rows stay marked for deletion.
      StringGrid6->setCurrentCell(StringGrid6->currentRow(), 0, QItemSelectionModel::NoUpdate);
      Edit11->setFocus();
    }
    return false;
  });
  // The panel lays its grid out again whenever its width changes while shown.
  new EventHook(Panel34, [this](QEvent* ev) {
    // Every resize while shown runs AddMemoRow, which also prepares the row again.
    if (ev->type() == QEvent::Resize && Panel34->width() > 1) AddMemoRow();
    return false;
  });
  // Enter in the note box puts the note into the memo while it is shown.
  new EventHook(Edit11, [this](QEvent* ev) {
    // Enter is taken only while the memo is ticked. Otherwise it passes on to Edit11's own
    // handling.
    if (ev->type() != QEvent::KeyPress || !CheckBox16->isChecked()) return false;
    const int key = static_cast<QKeyEvent*>(ev)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    TakeMemoNote();
    return true;
  });
  ShowMemoGrid();
}

// The row count follows MemoRows. Cells are created only where missing, and each cell's tip
// repeats its full text.
void TComplexFormula::ShowMemoGrid() {
  const auto& rows = d_.MemoRows;
  StringGrid6->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < 4; ++c) {
      const QString text = Q(rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
      auto* it = StringGrid6->item(r, c);
      if (!it) StringGrid6->setItem(r, c, it = new QTableWidgetItem);
      it->setText(text);
      it->setToolTip(text);
    }
}

// Columns whose computed width is 0 are hidden. memoRow_ comes from PrepareMemoRow with today's
// month and day, the open room's name and the page and tab place text.
void TComplexFormula::AddMemoRow() {
  StringGrid6->verticalHeader()->setDefaultSectionSize(16);
  const auto widths = MemoColumnWidths(Panel34->width(), CheckBox7->isChecked(), CheckBox14->isChecked(),
                                       CheckBox18->isChecked());
  for (int c = 0; c < 4; ++c) {
    StringGrid6->setColumnWidth(c, widths[static_cast<size_t>(c)]);
    StringGrid6->setColumnHidden(c, widths[static_cast<size_t>(c)] == 0);
  }
  const QDate today = QDate::currentDate();
  memoRow_ = PrepareMemoRow(d_.MemoRows, MemoDateText(today.month(), today.day()), S(roomUi_->Edit1->text()),
                            MemoPlaceText(currentPage_, PageControl2->currentIndex()));
  ShowMemoGrid();
  StringGrid6->clearSelection();
  StringGrid6->setCurrentCell(memoRow_, 0, QItemSelectionModel::NoUpdate);
  Edit11->setInputMethodHints(Qt::ImhNone);
  Edit11->setFocus();
}

void TComplexFormula::CheckBox16Click() {
  if (CheckBox16->isChecked()) {
    Panel34->setVisible(true);
    Panel34->setFixedWidth(kMemoPanelWidth);
    AddMemoRow();
    Edit11->clear();
  } else {
    Panel34->setFixedWidth(1);
    Panel34->setVisible(false);
    // Each closing flips edit11Tag_ between 0 and 1.
    edit11Tag_ = edit11Tag_ == 0 ? 1 : 0;
    FocusItemFormulaEdit();
  }
}

void TComplexFormula::TakeMemoNote() {
  const std::string note = S(Edit11->text());
  if (note.empty()) return;
  // Rows grow to reach memoRow_. For example, memoRow_ 5 with 5 rows gives 6 rows before the note
  // is stored.
  if (memoRow_ >= static_cast<int>(d_.MemoRows.size())) d_.MemoRows.resize(static_cast<size_t>(memoRow_) + 1);
  d_.MemoRows[static_cast<size_t>(memoRow_)][kMemoText] = note;
  Edit11->clear();
  AddMemoRow();
}

void TComplexFormula::BitBtn4Click() {
  // No is the default button, and only Yes deletes.
  if (UI().Ask(MsgKind::Confirmation, kDeleteMemoQuestion, Buttons::YesNo, Answer::No, false) != Answer::Yes) return;
  std::vector<bool> drop(d_.MemoRows.size(), false);
  for (const QTableWidgetSelectionRange& range : StringGrid6->selectedRanges())
    for (int r = range.topRow(); r <= range.bottomRow(); ++r)
      if (r >= 0 && r < static_cast<int>(drop.size())) drop[static_cast<size_t>(r)] = true;
  const int n = DeleteMemoRows(d_.MemoRows, drop);
  StringGrid6->clearSelection();
  // When DeleteMemoRows returns more than 1, the grid is redrawn and row n-2 made current.
  // Otherwise AddMemoRow re-lays and prepares a row.
  if (n > 1) {
    ShowMemoGrid();
    memoRow_ = NextMemoRow(d_.MemoRows);
    StringGrid6->setCurrentCell(n - 2, 0, QItemSelectionModel::NoUpdate);
    Edit11->setFocus();
  } else {
    AddMemoRow();
  }
}

void TComplexFormula::PrintMemo() {
  const std::vector<std::string> lines = MemoPrintLines(d_.MemoRows);
  PrintJob job;
  job.title = QStringLiteral("My Memo");
  job.landscape = false;
  // The lines are captured by value for the page drawing. The margin is half of Resolution(), and
  // each line steps 1.5 times the height of "あ".
  job.draw = [lines](PageCanvas& c) {
    PrintFont font;
    font.name = Q("ＭＳ ゴシック");
    font.points = 10;
    c.SetFont(font);
    const int margin = c.Resolution() / 2;
    const int step = c.TextExtent(Q("あ")).height() * 3 / 2;
    int y = margin;
    for (const std::string& line : lines) {
      // A new page starts when the next line would cross the bottom margin, and the font is set
      // again on it.
      if (y + step > c.PageHeight() - margin) {
        c.NewPage();
        c.SetFont(font);
        y = margin;
      }
      c.Text(margin, y, Q(line));
      y += step;
    }
  };
  RunPrintJob(job, this);
}

}  // namespace vorb
