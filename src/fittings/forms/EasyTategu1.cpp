/*
 * Runs the bulk fitting input dialog, one floor at a time: a table mirrors the rows of
 * TEasyTateguData d_, while pick lists, a position keypad, radio groups and the floor combos write
 * into d_. Every pick goes through Pick, which commits any open cell editor (PullGrid) and sets
 * the cell. It then either runs Step (KeyStep Enter, a redraw of grid and state, and the editor
 * reopened at d_'s new current cell) or only redraws. Table row r is data row r + 1, since data
 * row 0 holds headings; showing_ keeps the form's own writes to the table from flowing back into
 * d_. The floor is saved before it changes, before printing and on close.
 */
#include "fittings/forms/EasyTategu1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "common/forms/PrintPreview.h"
#include "fittings/draw/TateguPrint.h"
#include "fittings/forms/TateguCells.h"

namespace vorb {

namespace {

// The normal look of a keypad button; kAqua marks the position key that ShowState lights from
// d_.LitPosition.
const char* kSilver = "QPushButton { background: #C0C0C0; border: 1px solid gray; }";
const char* kAqua = "QPushButton { background: #00FFFF; border: 1px solid gray; }";

// Appended to the memo on the first show; closeEvent replaces them with the close findings.
const char* kHints[] = {"各項目の入力は上の欄から選択しクリックすることにより入力することができます。",
                        "新しい行の入力（新規入力）の時は、箇所の入力がおわると、カーソルは次の行に移動します。",
                        "<SHIFT>+<DEL>で一行抹消ができます。"};

// The caption also becomes the accessible name; the fixed width leaves the spare width to the
// memo, which has the stretch.
QListWidget* PickList(QWidget* parent, const char* name, const char* caption, int width) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setAccessibleName(QString::fromUtf8(caption));
  l->setFixedWidth(width);
  return l;
}

// A list with its caption above it.
QWidget* Captioned(QWidget* parent, const char* caption, QWidget* w) {
  auto* box = new QWidget(parent);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(1);
  auto* l = new QLabel(QString::fromUtf8(caption), box);
  l->setBuddy(w);
  v->addWidget(l);
  v->addWidget(w, 1);
  return box;
}

}  // namespace

// The floor data and the pick lists are loaded in showEvent, not here.
TEasyTategu::TEasyTategu(const fs::path& workFolder, QWidget* parent) : QDialog(parent), work_(workFolder) {
  setObjectName("EasyTategu");
  setWindowTitle("建具一括入力");
  d_.WorkFolder = workFolder;
  BuildControls();
  resize(1024, 700);
  setWindowState(Qt::WindowMaximized);
}

// An editor still open when the window goes commits its text into the
// grid; the data it would reach is gone by then.
TEasyTategu::~TEasyTategu() { disconnect(sgrEasyTategu, nullptr, this, nullptr); }

void TEasyTategu::BuildControls() {
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(4, 4, 4, 4);
  top->setSpacing(4);
  top->addWidget(BuildPickers());
  // Starts with one row; ShowGrid sets the row count from d_.
  sgrEasyTategu = new QTableWidget(1, kBulkColumns, this);
  sgrEasyTategu->setObjectName("sgrEasyTategu");
  sgrEasyTategu->setAccessibleName("建具一括入力");
  QStringList heads;
  for (const char* h : BulkHeadings()) heads << QString::fromUtf8(h);
  sgrEasyTategu->setHorizontalHeaderLabels(heads);
  sgrEasyTategu->verticalHeader()->hide();
  sgrEasyTategu->verticalHeader()->setDefaultSectionSize(24);
  sgrEasyTategu->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgrEasyTategu->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgrEasyTategu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgrEasyTategu->setSelectionMode(QAbstractItemView::SingleSelection);
  sgrEasyTategu->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  // The delegate's first callback passes table coordinates, which become the data row before an
  // Enter step; its second runs a Shift+Delete step.
  delegate_ = new TateguCellDelegate(
      [this](int r, int c) {
        d_.Row = r + 1;
        d_.Col = c;
        Step(TEasyTateguData::Key::Enter);
      },
      [this] { Step(TEasyTateguData::Key::ShiftDelete); }, sgrEasyTategu);
  sgrEasyTategu->setItemDelegate(delegate_);
  // Key presses reach eventFilter from the table itself, and resizes from its viewport.
  sgrEasyTategu->installEventFilter(this);
  sgrEasyTategu->viewport()->installEventFilter(this);
  // Copies a typed value into d_. It is skipped while showing_ is set, since those changes come
  // from d_ itself, and for table rows beyond the data grid.
  connect(sgrEasyTategu, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (showing_ || it->row() + 1 >= d_.GridRows()) return;
    d_.Cell(it->row() + 1, it->column()) = it->text().toStdString();
  });
  // r is -1 when the table has no current cell; d_ then keeps the last one.
  connect(sgrEasyTategu, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
    if (showing_ || r < 0) return;
    d_.Row = r + 1;
    d_.Col = c;
  });
  top->addWidget(sgrEasyTategu, 1);
}

QWidget* TEasyTategu::BuildPickers() {
  auto* panel = new QWidget(this);
  auto* h = new QHBoxLayout(panel);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(6);

  auto* floors = new QVBoxLayout;
  cbTateguKai = new QComboBox(panel);
  cbTateguKai->setObjectName("cbTateguKai");
  cbTateguKai->setAccessibleName("階");
  cbTateguCopy = new QComboBox(panel);
  cbTateguCopy->setObjectName("cbTateguCopy");
  cbTateguCopy->setAccessibleName("階コピー");
  // Shown while the index is -1, which cbTateguCopyClick restores after each choice.
  cbTateguCopy->setPlaceholderText("階コピー");
  Button1 = new QPushButton("印刷", panel);
  Button1->setObjectName("Button1");
  auto* kai = new QLabel("階", panel);
  kai->setBuddy(cbTateguKai);
  floors->addWidget(kai);
  floors->addWidget(cbTateguKai);
  floors->addWidget(cbTateguCopy);
  floors->addWidget(Button1);
  floors->addStretch();
  h->addLayout(floors);

  lbTateguName = PickList(panel, "lbTateguName", "建具名称", 110);
  lbTateguWall = PickList(panel, "lbTateguWall", "壁名称", 110);
  h->addWidget(Captioned(panel, "建具名称", lbTateguName));
  h->addWidget(Captioned(panel, "壁名称", lbTateguWall));
  h->addWidget(Captioned(panel, "建具位置", BuildKeypad()));
  // Item 0 is a caption; items 1..100 are counts.
  lbNum = PickList(panel, "lbNum", "箇所数", 64);
  lbNum->addItem("ｶｼｮ");
  for (int i = 1; i <= 100; ++i) lbNum->addItem(QString::number(i));
  h->addWidget(Captioned(panel, "箇所数", lbNum));
  lbKei = PickList(panel, "lbKei", "鉄筋径", 200);
  h->addWidget(Captioned(panel, "鉄筋径", lbKei));
  lbHonsu = PickList(panel, "lbHonsu", "本数", 64);
  lbHonsu->addItem("本数");
  for (int i = 0; i <= 10; ++i) lbHonsu->addItem(QString::number(i));
  h->addWidget(Captioned(panel, "本数", lbHonsu));
  h->addWidget(BuildRadios());
  Memo1 = new QPlainTextEdit(panel);
  Memo1->setObjectName("Memo1");
  Memo1->setAccessibleName("説明");
  Memo1->setReadOnly(true);
  Memo1->setMinimumWidth(160);
  h->addWidget(Memo1, 1);
  panel->setFixedHeight(236);

  // currentIndexChanged also fires on programmatic changes, so showEvent and the revert in
  // cbTateguKaiChange block signals. The copy combo uses activated, which fires only on a user's
  // choice.
  connect(cbTateguKai, &QComboBox::currentIndexChanged, this, &TEasyTategu::cbTateguKaiChange);
  connect(cbTateguCopy, &QComboBox::activated, this, &TEasyTategu::cbTateguCopyClick);
  connect(Button1, &QPushButton::clicked, this, &TEasyTategu::Button1Click);
  connect(lbTateguName, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    if (PickAllowed()) Pick(kBulkColFitting, it->text().toStdString());
  });
  connect(lbTateguWall, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    if (PickAllowed()) Pick(kBulkColWall, it->text().toStdString());
  });
  connect(lbNum, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    if (!PickAllowed()) return;
    PullGrid();
    const int index = lbNum->row(it);
    // Clicking the caption item re-enters the cell's current text, which PullGrid has just taken
    // from any open editor, so it acts like Enter.
    Pick(kBulkColPlaces, index > 0 ? it->text().toStdString() : d_.Cell(d_.Row, kBulkColPlaces));
  });
  connect(lbKei, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    PullGrid();
    const int col = d_.Col;
    // A diameter goes only into columns 5, 7 and 9, and only the first 20 items can be picked.
    // PullGrid runs before the check so that an open editor's text is already in d_.
    if (!PickAllowed() || (col != 5 && col != 7 && col != 9) || lbKei->row(it) > 19) return;
    Pick(col, it->text().toStdString());
  });
  connect(lbHonsu, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    PullGrid();
    const int col = d_.Col;
    // Bar counts go only into columns 6, 8 and 10, and item 0 is the caption. The stored text is 本
    // followed by the number: clicking 3 stores 本3.
    if (!PickAllowed() || (col != 6 && col != 8 && col != 10) || lbHonsu->row(it) == 0) return;
    Pick(col, "本" + it->text().toStdString());
  });
  return panel;
}

QWidget* TEasyTategu::BuildKeypad() {
  auto* pad = new QWidget(this);
  pad->setObjectName("pnKeypad");
  auto* g = new QGridLayout(pad);
  g->setContentsMargins(0, 0, 0, 0);
  g->setSpacing(2);
  // 7 8 9 C / 4 5 6 B / 1 2 3 A / D E F.
  const int layout[4][4] = {{7, 8, 9, 12}, {4, 5, 6, 11}, {1, 2, 3, 10}, {13, 14, 15, 0}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const int code = layout[r][c];
      // Code 0 leaves the bottom-right cell of the keypad empty; each button is kept in pn at its
      // code, 1..15.
      if (code == 0) continue;
      auto* b = new QPushButton(Q(BulkPositionCaption(code)), pad);
      b->setObjectName(QString("pn%1").arg(code));
      b->setAccessibleName(Q(BulkPositionCaption(code)));
      b->setFixedSize(32, 32);
      // The keys take no focus, so a click leaves the grid's editor open for Pick to commit.
      b->setFocusPolicy(Qt::NoFocus);
      b->setStyleSheet(kSilver);
      connect(b, &QPushButton::clicked, this, [this, code] { pnClick(code); });
      g->addWidget(b, r, c);
      pn[static_cast<size_t>(code)] = b;
    }
  return pad;
}

QWidget* TEasyTategu::BuildRadios() {
  auto* box = new QWidget(this);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  struct Group {
    const char* name;
    const char* caption;
    std::vector<const char*> items;
  };
  const Group groups[4] = {
      {"rgTateType", "縦補強長", {"１．開口縦サイズ＋定着", "２．階高＋継手１ヶ所", "３．階高"}},
      {"rgConcrete", "コンクリート控除", {"０：しない", "１：する"}},
      {"rgKatawaku", "型枠控除", {"０：しない", "１：する"}},
      {"rgIron", "鉄筋控除", {"０：しない", "１：する"}},
  };
  for (int k = 0; k < 4; ++k) {
    auto* gb = new QGroupBox(QString::fromUtf8(groups[k].caption), box);
    gb->setObjectName(groups[k].name);
    // The first group stacks its three choices; the others lie in a row.
    QBoxLayout* gl = k == 0 ? static_cast<QBoxLayout*>(new QVBoxLayout(gb)) : new QHBoxLayout(gb);
    gl->setContentsMargins(4, 2, 4, 2);
    gl->setSpacing(0);
    auto* bg = new QButtonGroup(gb);
    for (size_t i = 0; i < groups[k].items.size(); ++i) {
      auto* rb = new QRadioButton(QString::fromUtf8(groups[k].items[i]), gb);
      rb->setFocusPolicy(Qt::NoFocus);
      // Button ids are the item indexes, counted from 0.
      bg->addButton(rb, static_cast<int>(i));
      gl->addWidget(rb);
    }
    groups_[static_cast<size_t>(k)] = bg;
    connect(bg, &QButtonGroup::idClicked, this, [this, k](int id) {
      if (!PickAllowed()) return;
      // 縦補強長 stores the choice number 1..3 without an Enter step, so the cursor stays on that
      // column. The three deductions store 1 for する and 0 otherwise, in the columns from
      // kBulkColConc on, and then step.
      if (k == 0) Pick(kBulkColLength, std::to_string(id + 1), false);
      else Pick(kBulkColConc + k - 1, id == 1 ? "1" : "0");
    });
    v->addWidget(gb);
  }
  return box;
}

void TEasyTategu::LayOutColumns() {
  sgrEasyTategu->setColumnWidth(0, 40);
  // Column 0 keeps 40 px; the other 14 share the rest, less 3 each and never under 40. For
  // example, a 1000-px viewport gives 960/14 - 3 = 65.
  const int w = (sgrEasyTategu->viewport()->width() - 40) / 14 - 3;
  for (int c = 1; c < kBulkColumns; ++c) sgrEasyTategu->setColumnWidth(c, std::max(w, 40));
}

void TEasyTategu::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  LayOutColumns();
}

void TEasyTategu::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Runs only once, so the combos and lists are filled on the first show alone.
  if (shown_) return;
  shown_ = true;
  GlobalState& g = G();
  // FloorNameTable is indexed from 1, so the floor count is clamped to 1..size - 1, and CurFloor
  // is kept inside that range.
  const int32_t floors = std::clamp<int32_t>(g.FloorCount, 1, static_cast<int32_t>(g.FloorNameTable.size()) - 1);
  if (g.CurFloor <= 0) g.CurFloor = 1;
  g.CurFloor = std::min(g.CurFloor, floors);
  {
    const QSignalBlocker b1(cbTateguKai), b2(cbTateguCopy);
    // The top floor comes first, so index i is floor floors - i; with 5 floors, floor 2 is index
    // 3.
    for (int32_t f = floors; f >= 1; --f) {
      cbTateguKai->addItem(Q(g.FloorNameTable[static_cast<size_t>(f)]));
      cbTateguCopy->addItem(Q(g.FloorNameTable[static_cast<size_t>(f)]));
    }
    cbTateguKai->setCurrentIndex(floors - g.CurFloor);
    cbTateguCopy->setCurrentIndex(-1);
  }
  d_.Floor = g.CurFloor;
  // A load failure is shown, and the form still opens with whatever d_ holds.
  try {
    d_.FillPickLists(g.RangeMaxData.RebarName, floors);
    d_.LoadFloor(d_.Floor);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  for (const std::string& n : d_.FittingNames) lbTateguName->addItem(Q(n));
  for (const std::string& n : d_.WallNames) lbTateguWall->addItem(Q(n));
  for (const std::string& n : d_.KeiItems) lbKei->addItem(Q(n));
  for (const char* l : kHints) Memo1->appendPlainText(QString::fromUtf8(l));
  LayOutColumns();
  ShowGrid();
  ShowState();
  sgrEasyTategu->setFocus();
  GoTo(d_.Row, d_.Col);
}

void TEasyTategu::ShowGrid() {
  showing_ = true;
  // Data row 0 holds the headings, so the table has one row fewer than the data.
  sgrEasyTategu->setRowCount(d_.GridRows() - 1);
  for (int r = 1; r < d_.GridRows(); ++r)
    for (int c = 0; c < kBulkColumns; ++c) {
      const QString text = Q(d_.Cell(r, c));
      QTableWidgetItem* it = sgrEasyTategu->item(r - 1, c);
      if (!it) {
        it = new QTableWidgetItem(text);
        // Column 0 is only enabled, so it can be neither edited nor selected.
        if (c == 0) it->setFlags(Qt::ItemIsEnabled);
        sgrEasyTategu->setItem(r - 1, c, it);
      } else if (it->text() != text) {
        it->setText(text);
      }
    }
  showing_ = false;
}

void TEasyTategu::ShowState() {
  for (int code = 1; code <= 15; ++code)
    pn[static_cast<size_t>(code)]->setStyleSheet(code == d_.LitPosition ? kAqua : kSilver);
  for (size_t k = 0; k < 4; ++k) {
    QButtonGroup* bg = groups_[k];
    const int item = d_.Radio[k];
    // An exclusive group always keeps one button checked, so exclusivity is lifted while the
    // buttons are set. This lets no button be checked when d_.Radio[k] matches no id.
    bg->setExclusive(false);
    for (QAbstractButton* b : bg->buttons()) b->setChecked(bg->id(b) == item);
    bg->setExclusive(true);
  }
}

void TEasyTategu::PullGrid() {
  // An open editor is a child of the viewport. Committing it fires itemChanged, which stores its
  // text in d_, before the editor closes.
  if (QWidget* f = QApplication::focusWidget(); f && f->parentWidget() == sgrEasyTategu->viewport()) {
    emit delegate_->commitData(f);
    emit delegate_->closeEditor(f, QAbstractItemDelegate::NoHint);
  }
}

void TEasyTategu::GoTo(int row, int col) {
  showing_ = true;
  // setCurrentCell is skipped when the cell is already current, and showing_ keeps
  // currentCellChanged from writing d_ meanwhile.
  const bool same = sgrEasyTategu->currentRow() == row - 1 && sgrEasyTategu->currentColumn() == col;
  if (!same) sgrEasyTategu->setCurrentCell(row - 1, col);
  showing_ = false;
  d_.Row = row;
  d_.Col = col;
  EditCurrent();
}

void TEasyTategu::EditCurrent() {
  // Deferred to the event loop so that the editor opens after the current event finishes. Nothing
  // opens when an editor already exists, when the table is hidden, or when the cell is in column
  // 0.
  QTimer::singleShot(0, sgrEasyTategu, [grid = sgrEasyTategu] {
    const QWidget* f = QApplication::focusWidget();
    const bool editing = f && f->parentWidget() == grid->viewport();
    const QModelIndex index = grid->currentIndex();
    if (index.isValid() && !editing && grid->isVisible() && index.column() > 0) grid->edit(index);
  });
}

void TEasyTategu::Step(TEasyTateguData::Key key) {
  // KeyStep changes the rows and the current cell; the grid, the keypad and the radios are then
  // redrawn from d_.
  d_.KeyStep(key);
  ShowGrid();
  ShowState();
  sgrEasyTategu->setFocus();
  GoTo(d_.Row, d_.Col);
}

// The committed rows, plus the one new row after them.
bool TEasyTategu::PickAllowed() const { return d_.Row >= 1 && d_.Row <= d_.RowCount + 1; }

void TEasyTategu::Pick(int col, const std::string& text, bool enter) {
  // Committing first keeps an open editor's text from landing in the cell after the picked value.
  PullGrid();
  d_.Col = col;
  d_.Cell(d_.Row, col) = text;
  if (enter) {
    Step(TEasyTateguData::Key::Enter);
  } else {
    ShowGrid();
    sgrEasyTategu->setFocus();
    GoTo(d_.Row, col);
  }
}

void TEasyTategu::pnClick(int code) {
  if (!PickAllowed()) return;
  // The key is lit before Pick steps on.
  d_.LitPosition = code;
  ShowState();
  Pick(kBulkColPosition, BulkPositionCaption(code));
}

bool TEasyTategu::eventFilter(QObject* watched, QEvent* event) {
  // Only presses aimed at the table itself count; returning true keeps the table from also
  // handling Enter or Shift+Delete.
  if (watched == sgrEasyTategu && event->type() == QEvent::KeyPress) {
    if (IsShiftDelete(event)) {
      Step(TEasyTateguData::Key::ShiftDelete);
      return true;
    }
    if (IsEnterPress(event)) {
      Step(TEasyTateguData::Key::Enter);
      return true;
    }
  }
  if (watched == sgrEasyTategu->viewport() && event->type() == QEvent::Resize) LayOutColumns();
  return QDialog::eventFilter(watched, event);
}

void TEasyTategu::cbTateguKaiChange(int index) {
  if (index < 0) return;
  PullGrid();
  const int32_t floors = cbTateguKai->count();
  bool saved = false;
  try {
    // The shown floor is stored before it is left; a FileError counts as not saved.
    saved = d_.SaveFloor();
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  if (!saved) {
    // The shown floor stays until its rows can be stored.
    const QSignalBlocker block(cbTateguKai);
    cbTateguKai->setCurrentIndex(floors - d_.Floor);
    return;
  }
  // The top floor comes first: index 0 is the highest floor.
  d_.Floor = floors - index;
  G().CurFloor = d_.Floor;
  try {
    d_.LoadFloor(d_.Floor);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  ShowGrid();
  ShowState();
  sgrEasyTategu->setFocus();
  GoTo(d_.Row, d_.Col);
}

void TEasyTategu::cbTateguCopyClick(int index) {
  const int32_t floors = cbTateguCopy->count();
  // Same order as the floor combo: index i is floor count - i.
  const int32_t from = floors - index;
  auto reset = [this] {
    const QSignalBlocker block(cbTateguCopy);
    cbTateguCopy->setCurrentIndex(-1);
  };
  // Copying a floor onto itself is refused with a message.
  if (from == d_.Floor) {
    ShowMessage(kBulkSameFloorMessage);
    reset();
    return;
  }
  const GlobalState& g = G();
  const std::string question = g.FloorNameTable[static_cast<size_t>(d_.Floor)] + "に" +
                               g.FloorNameTable[static_cast<size_t>(from)] + " のデータをコピーしていいですか？";
  if (UI().Ask(MsgKind::Warning, question, Buttons::OkCancel, Answer::Ok, false) == Answer::Ok) {
    try {
      d_.CopyFloor(from);
    } catch (const FileError& err) {
      ShowError(err.what());
    }
    ShowGrid();
    ShowState();
  }
  // The combo returns to its placeholder whether or not anything was copied.
  reset();
  sgrEasyTategu->setFocus();
  GoTo(d_.Row, d_.Col);
}

void TEasyTategu::Button1Click() {
  if (UI().Ask(MsgKind::Warning, kBulkPrintQuestion, Buttons::YesNo, Answer::Yes, false) != Answer::Yes) return;
  PullGrid();
  try {
    if (!d_.SaveFloor()) return;
  } catch (const FileError& err) {
    ShowError(err.what());
    return;
  }
  // A floor with no rows prints nothing.
  if (d_.RowCount == 0) return;
  PrintJob job;
  job.title = "建具一括入力印刷";
  job.landscape = true;
  // The job draws from this copy, captured by value, so later edits in the form do not change what
  // it prints.
  const TEasyTateguData snapshot = d_;
  const std::string project = G().BukkenHeader.ProjectName;
  job.draw = [snapshot, project](PageCanvas& c) { DrawBulkPages(c, snapshot, project); };
  RunPrintJob(job, this);
}

void TEasyTategu::closeEvent(QCloseEvent* e) {
  PullGrid();
  Memo1->clear();
  // The check's findings replace the hints, so they are in view while the question is answered.
  for (const std::string& line : d_.CloseCheck()) Memo1->appendPlainText(Q(line));
  // The findings read from the first row on.
  Memo1->moveCursor(QTextCursor::Start);
  Memo1->ensureCursorVisible();
  // Cancel keeps the form open.
  if (UI().Ask(MsgKind::Warning, kBulkCloseQuestion, Buttons::OkCancel, Answer::Ok, false) != Answer::Ok) {
    e->ignore();
    return;
  }
  try {
    // A floor that cannot be saved keeps the form open; after a FileError the message is shown and
    // the form still closes.
    if (!d_.SaveFloor()) {
      e->ignore();
      return;
    }
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  QDialog::closeEvent(e);
}

}  // namespace vorb
