/*
 * A dialog for editing the steel members of each floor and member kind, plus the shared master
 * list of registered steel sizes. All state lives in data_, which the free functions from the
 * steel list code read and change. The widgets only show that state and pass typed text into it.
 * The flow for one member is as follows. Choosing a row of the member grid loads it into the entry
 * row and the size box. Entering the row or applying a size builds its plates, which the sketch
 * box shows. The register button stores the member and moves on to the next row. The floor and
 * member-kind files and the master are loaded once at first show, and saved again when the dialog
 * closes. The caller's current floor, held by reference, follows the edited floor until then.
 */
#include "finishing/forms/ComplexSteel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "finishing/draw/SteelSectionSketch.h"
#include "shell/forms/GridEnter.h"

namespace vorb {

namespace {

// The count includes the heading row, so the master table is created with one row fewer.
constexpr int kMasterRows = 999;  // with the heading row
const char* const kYellow = "background-color: #FFFF00;";
const char* const kWhite = "background-color: #FFFFFF;";

// QTableWidget::item returns null for a cell that was never set, so an item is created and owned
// by the table before its text is written.
void SetCell(QTableWidget* g, int r, int c, const QString& text) {
  QTableWidgetItem* it = g->item(r, c);
  if (!it) {
    it = new QTableWidgetItem;
    g->setItem(r, c, it);
  }
  it->setText(text);
}

// A cell without an item reads as an empty string, so a never-filled cell and a blank cell look
// the same to callers.
QString Cell(const QTableWidget* g, int r, int c) {
  const QTableWidgetItem* it = g->item(r, c);
  return it ? it->text() : QString();
}

// With a buddy, the label's mnemonic moves focus to the buddy, and the buddy takes the label text
// as its accessible name.
QLabel* Caption(const char* text, QWidget* parent, QWidget* buddy = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  if (buddy) {
    l->setBuddy(buddy);
    buddy->setAccessibleName(l->text().trimmed());
  }
  return l;
}

// The picture of one section type.
class SteelTypePicture : public QWidget {
 public:
  // The box is fixed at 100×100, which PaintSteelTypePicture maps to 160 mm.
  SteelTypePicture(int32_t type, QWidget* parent) : QWidget(parent), type_(type) { setFixedSize(100, 100); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    PaintSteelTypePicture(p, type_, size());
  }

 private:
  int32_t type_;
};

}  // namespace

// The section sketch (PaintBox1): its mouse does nothing.
class SteelSketchBox : public QWidget {
 public:
  explicit SteelSketchBox(TComplexSteelForm* form) : QWidget(form), form_(form) {
    setObjectName("PaintBox1");
    setFixedSize(350, 350);
  }

 protected:
  // The grid is rebuilt on every paint from the data's extent, the pitch box and the widget width.
  // The outline appears only once a member is loaded, and the plates only when the member has
  // pieces.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const SteelListData& d = form_->Data();
    const SteelSketchGrid g = MakeSteelSketchGrid(d.Extent, form_->GridPitch(), width());
    PaintSteelSketch(p, width(), g, d.Loaded ? &d.Edit : nullptr, d.HasPieces ? &d.Work : nullptr);
  }

 private:
  TComplexSteelForm* form_;
};

TComplexSteelForm::TComplexSteelForm(const std::filesystem::path& workFolder,
                                     const std::filesystem::path& shareFolder, int32_t floorCount,
                                     std::vector<std::string> floorNames, int32_t& curFloor, QWidget* parent)
    : QDialog(parent), shareFolder_(shareFolder), floorNames_(std::move(floorNames)), curFloor_(curFloor) {
  setObjectName("ComplexSteelForm");
  setWindowTitle("鉄骨+付帯材料リスト");
  InitSteelLists(data_, workFolder, floorCount);
  // The names are indexed by floor number from 1 to FloorCount, so the vector needs FloorCount + 1
  // entries. This must come after InitSteelLists, whose data gives FloorCount.
  floorNames_.resize(static_cast<size_t>(data_.FloorCount) + 1);
  BuildUi();
}

int32_t TComplexSteelForm::GridPitch() const {
  int32_t v = 100;
  // Text that is not a number, or a value of 0 or below, falls back to 100 mm. For example, "50"
  // gives 50 and "abc" gives 100.
  return TryTextToInt(S(ComboBox2->currentText()), v) && v > 0 ? v : 100;
}

void TComplexSteelForm::BuildUi() {
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->addWidget(BuildMemberPanel());
  // Panel7 and Panel15 are kept as members because CheckBox1Click shows or hides the first and
  // CheckBox6Click resizes the second.
  Panel7 = BuildPicturePanel();
  lay->addWidget(Panel7);
  lay->addWidget(BuildEditorPanel());
  Panel15 = BuildMasterPanel();
  lay->addWidget(Panel15, 1);
}

QWidget* TComplexSteelForm::BuildMemberPanel() {
  auto* panel = new QWidget(this);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);
  ComboBox3 = new QComboBox(panel);
  ComboBox3->setObjectName("ComboBox3");
  ComboBox1 = new QComboBox(panel);
  ComboBox1->setObjectName("ComboBox1");
  for (int32_t k = 1; k <= kSteelKinds; ++k) ComboBox1->addItem(QString::fromUtf8(SteelKindName(k)));
  v->addWidget(ComboBox3);
  v->addWidget(ComboBox1);
  auto* heads = new QHBoxLayout;
  heads->setSpacing(0);
  for (auto [text, w] : {std::pair{"Members", 62}, {"Rb.", 31}, {"Stl.", 31}}) {
    auto* l = new QLabel(text, panel);
    l->setFixedWidth(w);
    heads->addWidget(l);
  }
  heads->addStretch(1);
  v->addLayout(heads);
  auto* gridRow = new QHBoxLayout;
  StringGrid2 = new QTableWidget(kSteelGridRows, 3, panel);
  StringGrid2->setObjectName("StringGrid2");
  StringGrid2->setAccessibleName("Members");
  StringGrid2->horizontalHeader()->hide();
  StringGrid2->verticalHeader()->hide();
  StringGrid2->verticalHeader()->setDefaultSectionSize(20);
  StringGrid2->setColumnWidth(0, 62);
  StringGrid2->setColumnWidth(1, 31);
  StringGrid2->setColumnWidth(2, 31);
  StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid2->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The width is the three column widths plus the vertical scroll bar plus 4 px of frame, so the
  // columns fit without horizontal scrolling.
  StringGrid2->setFixedWidth(62 + 31 + 31 + StringGrid2->verticalScrollBar()->sizeHint().width() + 4);
  StringGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
  gridRow->addWidget(StringGrid2);
  ListBox1 = new QListWidget(panel);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setAccessibleName("貼り付け先の階");
  ListBox1->setSelectionMode(QAbstractItemView::MultiSelection);
  ListBox1->setStyleSheet(kYellow);
  ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  ListBox1->setFixedWidth(67);
  // The floor list stays hidden until a copy or paste needs it, and PasteClick hides it again.
  ListBox1->hide();
  gridRow->addWidget(ListBox1);
  v->addLayout(gridRow, 1);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  Copy1 = PopupMenu1->addAction("コピー");
  Copy1->setObjectName("Copy1");
  Delete1 = PopupMenu1->addAction("貼り付け");
  Delete1->setObjectName("Delete1");
  PopupMenu1->addSeparator()->setObjectName("N1");
  Delete2 = PopupMenu1->addAction("削除");
  Delete2->setObjectName("Delete2");
  connect(Copy1, &QAction::triggered, this, &TComplexSteelForm::Copy1Click);
  connect(Delete1, &QAction::triggered, this, &TComplexSteelForm::PasteClick);
  connect(Delete2, &QAction::triggered, this, &TComplexSteelForm::Delete2Click);
  // On the member grid, the menu position arrives in viewport coordinates, so it is mapped from
  // the viewport. Before the menu opens, MemberGridRightUp gets its chance to limit the menu to
  // pasting.
  auto popupAt = [this](QWidget* w) {
    return [this, w](const QPoint& at) {
      if (w == StringGrid2) MemberGridRightUp();
      PopupMenu1->popup(w->mapToGlobal(at));
    };
  };
  connect(StringGrid2, &QWidget::customContextMenuRequested, this, popupAt(StringGrid2->viewport()));
  connect(ListBox1, &QWidget::customContextMenuRequested, this, popupAt(ListBox1->viewport()));
  // A click loads the row (once: a click that makes a row current has
  // loaded it already).
  connect(StringGrid2, &QTableWidget::cellClicked, this, [this](int, int) {
    if (!filling_ && !justChanged_) StringGrid2Click();
    justChanged_ = false;
  });
  // Moves made while the grid is being filled, to the same row, or to no row, are ignored. When a
  // mouse button is down, justChanged_ makes the click that follows from the same press skip a
  // second load.
  connect(StringGrid2, &QTableWidget::currentCellChanged, this, [this](int row, int, int prev, int) {
    if (filling_ || row == prev || row < 0) return;
    justChanged_ = QApplication::mouseButtons() != Qt::NoButton;
    StringGrid2Click();
  });
  connect(ComboBox3, &QComboBox::activated, this, [this](int) { ComboBox3Click(); });
  connect(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Click(); });
  return panel;
}

QWidget* TComplexSteelForm::BuildEditorPanel() {
  auto* panel = new QWidget(this);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);
  // The entry row has six columns, but only the first three carry data: the name and up to two
  // sizes. SetEntryRow blanks the other three.
  StringGrid1 = new QTableWidget(1, 6, panel);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setAccessibleName("部材名称と寸法");
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int widths[6] = {58, 62, 59, 59, 51, 56};
  int total = 0;
  for (int c = 0; c < 6; ++c) {
    StringGrid1->setColumnWidth(c, widths[c]);
    total += widths[c];
  }
  StringGrid1->verticalHeader()->setDefaultSectionSize(22);
  // The height fits the header plus one 22 px row plus the frame, so the entry row never scrolls.
  StringGrid1->setFixedSize(total + 4, StringGrid1->horizontalHeader()->sizeHint().height() + 22 + 4);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  // Enter reaches EnterMemberRow in two ways: through the cell editor's delegate while a cell is
  // being edited, and through the hook on the table itself when no editor is open.
  StringGrid1->setItemDelegate(new GridEnterDelegate([this](int, int col) { EnterMemberRow(col); }, StringGrid1));
  new EventHook(StringGrid1, [this](QEvent* e) {
    if (!IsEnterPress(e)) return false;
    EnterMemberRow(StringGrid1->currentColumn());
    return true;
  });
  v->addWidget(StringGrid1);

  auto* sizeRow = new QHBoxLayout;
  CheckBox1 = new QCheckBox("S寸法優先  ｸﾘｱﾗﾝｽ", panel);
  CheckBox1->setObjectName("CheckBox1");
  // When checked (S size first), Enter in any column of the entry row takes the row at once
  // instead of moving right; see EnterMemberRow.
  CheckBox1->setChecked(true);
  Edit1 = new QLineEdit("0", panel);
  Edit1->setObjectName("Edit1");
  Edit1->setAccessibleName("ｸﾘｱﾗﾝｽ");
  Edit1->setFixedWidth(40);
  sizeRow->addWidget(CheckBox1);
  sizeRow->addWidget(Edit1);
  sizeRow->addWidget(new QLabel("mm", panel));
  sizeRow->addStretch(1);
  v->addLayout(sizeRow);
  Edit2 = new QLineEdit(panel);
  Edit2->setObjectName("Edit2");
  Edit2->setAccessibleName("鉄骨サイズ");
  // Enter in the size box applies the typed size, the same way a click in the master list's first
  // column does.
  new EventHook(Edit2, [this](QEvent* e) {
    if (!IsEnterPress(e)) return false;
    ApplySize();
    return true;
  });
  v->addWidget(Edit2);
  connect(CheckBox1, &QCheckBox::clicked, this, &TComplexSteelForm::CheckBox1Click);

  auto* plRow = new QHBoxLayout;
  plRow->addWidget(new QLabel("使用PL厚(mm)", panel));
  auto thickness = [&](QCheckBox*& box, QLineEdit*& edit, const char* name, const char* boxName, const char* editName,
                       const char* text, bool checked) {
    box = new QCheckBox(name, panel);
    box->setObjectName(boxName);
    box->setChecked(checked);
    edit = new QLineEdit(text, panel);
    edit->setObjectName(editName);
    edit->setAccessibleName(QString::fromUtf8(name));
    edit->setFixedWidth(32);
    plRow->addWidget(box);
    plRow->addWidget(edit);
    QCheckBox* b = box;
    // The box pointer is copied into the handler so that ThicknessBoxClick knows which of the
    // three boxes was clicked.
    connect(box, &QCheckBox::clicked, this, [this, b] { ThicknessBoxClick(b); });
  };
  // Plate A starts checked at 20 mm, while B (13 mm) and C (16 mm) start unchecked. This keeps the
  // at-least-one rule of PlateThicknessCheck satisfied.
  thickness(CheckBox2, Edit5, "A", "CheckBox2", "Edit5", "20", true);
  thickness(CheckBox3, Edit6, "B", "CheckBox3", "Edit6", "13", false);
  thickness(CheckBox4, Edit7, "C", "CheckBox4", "Edit7", "16", false);
  plRow->addStretch(1);
  v->addLayout(plRow);

  auto* gridRow = new QHBoxLayout;
  Edit3 = new QLineEdit(panel);
  Edit3->setObjectName("Edit3");
  Edit4 = new QLineEdit(panel);
  Edit4->setObjectName("Edit4");
  gridRow->addWidget(Caption("マウス座標(X,Y)", panel, Edit3));
  Edit4->setAccessibleName("マウス座標(X,Y)");
  for (QLineEdit* e : {Edit3, Edit4}) {
    e->setReadOnly(true);
    e->setFixedWidth(40);
    gridRow->addWidget(e);
  }
  ComboBox2 = new QComboBox(panel);
  ComboBox2->setObjectName("ComboBox2");
  for (const char* p : {"10", "50", "100", "200", "500"}) ComboBox2->addItem(p);
  ComboBox2->setCurrentText("100");
  gridRow->addWidget(Caption("Grid目盛 (mm)", panel, ComboBox2));
  gridRow->addWidget(ComboBox2);
  gridRow->addStretch(1);
  v->addLayout(gridRow);
  // GridPitch reads this box at paint time, so a repaint is all a change needs.
  connect(ComboBox2, &QComboBox::currentTextChanged, this, [this] { Repaint(); });

  PaintBox1 = new SteelSketchBox(this);
  v->addWidget(PaintBox1);

  auto* buttons = new QHBoxLayout;
  auto button = [&](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(caption, panel);
    b->setObjectName(name);
    b->setAutoDefault(false);  // Enter belongs to the box that has the focus
    b->setAccessibleName(caption);
    buttons->addWidget(b);
  };
  button(Button3, "Button3", "90度回転");
  button(Button1, "Button1", "鉄骨再設定");
  button(Button2, "Button2", "登録・次へ");
  v->addLayout(buttons);
  CheckBox5 = new QCheckBox("積算対象材料詳細", panel);
  CheckBox5->setObjectName("CheckBox5");
  v->addWidget(CheckBox5);
  v->addStretch(1);
  connect(Button3, &QPushButton::clicked, this, &TComplexSteelForm::Button3Click);
  connect(Button1, &QPushButton::clicked, this, &TComplexSteelForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TComplexSteelForm::Button2Click);
  return panel;
}

QWidget* TComplexSteelForm::BuildPicturePanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel7");
  panel->setFixedWidth(212);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new QLabel("寸法入力参考図", panel));
  auto* pics = new QGridLayout;
  pics->setSpacing(2);
  for (int32_t t = 1; t <= 8; ++t) {
    auto* cell = new QVBoxLayout;
    cell->setSpacing(0);
    auto* l = new QLabel(QString(" %1- ").arg(t), panel);
    auto* pic = new SteelTypePicture(t, panel);
    pic->setObjectName(QString("Image%1").arg(t));
    cell->addWidget(l);
    cell->addWidget(pic);
    // The eight pictures sit in two columns at row (t-1)/2 and column (t-1)%2. For example, type 5
    // lands in row 2, column 0.
    pics->addLayout(cell, (t - 1) / 2, (t - 1) % 2);
  }
  v->addLayout(pics);
  Memo1 = new QPlainTextEdit(panel);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QFont small = Memo1->font();
  small.setPixelSize(11);
  Memo1->setFont(small);
  Memo1->setPlainText(
      "　　★　寸法を直接入力する方法　★\n\n鉄骨の断面寸法を直接入力する場合は\n以下の要領で行います。\n\n"
      "例えば、上記の　[ Ⅰ 鋼]　の場合、まず\n形状の番号である 4- を入力し続けてリ\nストに表記されるサイズを入力します。\n\n"
      "この場合、入力欄に 4-200*250*7*7.5 \nのように記入し、最後に [Enter] キーを\n入力します。");
  v->addWidget(Memo1, 1);
  return panel;
}

QWidget* TComplexSteelForm::BuildMasterPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel15");
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QWidget(panel);
  bar->setStyleSheet(kYellow);
  auto* rows = new QVBoxLayout(bar);
  rows->setContentsMargins(2, 2, 2, 2);
  rows->addWidget(new QLabel("登録済み鋼材", bar));
  auto* h = new QHBoxLayout;
  rows->addLayout(h);
  CheckBox6 = new QCheckBox("詳細", bar);
  CheckBox6->setObjectName("CheckBox6");
  Button4 = new QPushButton("ソート", bar);
  Button4->setObjectName("Button4");
  Button4->setAutoDefault(false);
  h->addWidget(CheckBox6);
  h->addWidget(Button4);
  h->addStretch(1);
  v->addWidget(bar);
  // The master table is read-only. A click in its first column copies that size into the size box
  // and applies it.
  StringGrid3 = new QTableWidget(kMasterRows - 1, 7, panel);
  StringGrid3->setObjectName("StringGrid3");
  StringGrid3->setAccessibleName("登録済み鋼材");
  StringGrid3->setHorizontalHeaderLabels({"形状とサイズ", "kg/m", "JIS", "材質", "Maker", "単価", "備考"});
  StringGrid3->verticalHeader()->hide();
  StringGrid3->verticalHeader()->setDefaultSectionSize(15);
  StringGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
  v->addWidget(StringGrid3, 1);
  connect(CheckBox6, &QCheckBox::clicked, this, &TComplexSteelForm::CheckBox6Click);
  connect(Button4, &QPushButton::clicked, this, &TComplexSteelForm::Button4Click);
  connect(StringGrid3, &QTableWidget::cellClicked, this, [this](int, int) { StringGrid3Click(); });
  return panel;
}

void TComplexSteelForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Opening runs only on the first show, so showing the dialog again does not reload the lists or
  // reset the floor.
  if (opened_) return;
  opened_ = true;
  Opening();
}

void TComplexSteelForm::Show(const std::vector<std::string>& messages) {
  for (const std::string& m : messages) ShowError(m);
}

// The steps run in a fixed order. The lists are built and the floor files loaded before the combos
// are filled. The kind is set before SetEntryHeadings, which reads it. The member grid is filled
// before its first row is loaded, and the master column layout is set before the master rows
// arrive.
void TComplexSteelForm::Opening() {
  Edit2->setEnabled(true);
  copyPending_ = false;
  ListBox1->hide();
  Show(BuildInitialSteelLists(data_));
  Show(LoadSteelFloorFiles(data_));
  // Floors are listed from the top down, so index i stands for floor FloorCount - i. ShowFloorList
  // and ComboBox3Click rely on this order.
  for (int32_t f = data_.FloorCount; f >= 1; --f) ComboBox3->addItem(Q(floorNames_[static_cast<size_t>(f)]));
  curFloorAtOpening_ = curFloor_;
  // Editing starts on floor 2, or on floor 1 when only one floor exists. With 5 floors, floor 2
  // sits at combo index 5 - 2 = 3.
  data_.CurFloor = std::min(2, data_.FloorCount);
  curFloor_ = data_.CurFloor;
  ComboBox3->setCurrentIndex(data_.FloorCount - data_.CurFloor);
  ComboBox1->setCurrentIndex(0);
  // Kind 1 matches combo index 0, because the kinds are listed from 1 upwards.
  data_.Kind = 1;
  SetEntryHeadings();
  ComboBox2->setCurrentText("100");
  data_.NewMode = false;
  Panel7->setVisible(CheckBox1->isChecked());
  FillSteelMemberGrid();
  LoadEditMember();
  CheckBox6Click();
  LoadMaster();
}

void TComplexSteelForm::done(int r) {
  // closed_ ensures the saving in FormClose happens once, even when done is called more than once.
  if (!closed_) {
    closed_ = true;
    FormClose();
  }
  QDialog::done(r);
}

void TComplexSteelForm::FormClose() {
  Show(SaveSteelFloorFiles(data_));
  // The master is saved from whatever the table holds at close, including rows added by
  // registering or reordered by sorting.
  SaveMaster();
  // The caller's current floor goes back to its value before the dialog opened, undoing the floor
  // changes made while editing.
  curFloor_ = curFloorAtOpening_;
}

void TComplexSteelForm::Repaint() { PaintBox1->update(); }

SteelEntryRow TComplexSteelForm::EntryRow() const {
  return {S(Cell(StringGrid1, 0, 0)).substr(0), S(Cell(StringGrid1, 0, 1)), S(Cell(StringGrid1, 0, 2))};
}

void TComplexSteelForm::SetEntryRow(const SteelEntryRow& row) {
  // Only columns 0 to 2 take values from the row; columns 3 to 5 are always set to empty text.
  for (int c = 0; c < 6; ++c) SetCell(StringGrid1, 0, c, c < 3 ? Q(row[static_cast<size_t>(c)]) : QString());
}

void TComplexSteelForm::SetEntryHeadings() {
  SetEntryRow({});
  QStringList heads{"部材名称", "", "", "", "", ""};
  // Kinds with a depth get W/B and H/D headings. Otherwise column 1 holds the thickness: slab
  // thickness for kind 6, wall thickness for the rest. Column 2 then has no heading.
  if (SteelKindHasDepth(data_.Kind)) {
    heads[1] = "横(W/B)";
    heads[2] = "縦(H/D)";
  } else {
    heads[1] = data_.Kind == 6 ? "スラブ厚" : "壁厚";
  }
  StringGrid1->setHorizontalHeaderLabels(heads);
}

void TComplexSteelForm::FillSteelMemberGrid() {
  ResetSteelEditor(data_);
  data_.Extent = 1.0f;
  // filling_ silences the grid's click and current-cell handlers, so neither the refill nor the
  // move to row 0 loads a member. Callers must call LoadEditMember themselves afterwards.
  filling_ = true;
  StringGrid2->clearContents();
  // The rows come from data_'s current floor and kind, and cells outside them are left cleared.
  const auto rows = SteelMemberRows(data_);
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 3; ++c) SetCell(StringGrid2, static_cast<int>(r), c, Q(rows[r][static_cast<size_t>(c)]));
  StringGrid2->setCurrentCell(0, 0);
  filling_ = false;
  Repaint();
}

void TComplexSteelForm::ShowEntryRow() {
  SetEntryRow(EditEntryRow(data_));
  const std::string& text = data_.Edit.SizeText;
  const size_t bar = text.find('_');
  // The size box shows the part of SizeText after its first "_". For example, "A_B" shows "B", and
  // a text without "_" leaves the box empty.
  Edit2->setText(bar == std::string::npos ? QString() : Q(text.substr(bar + 1)));
}

void TComplexSteelForm::FocusSizeBox() {
  Edit2->setEnabled(true);
  Edit2->setStyleSheet(kYellow);
  Edit2->clear();
  Edit2->setFocus();
}

// The member is named by column 0 of the current row; with no current row, an empty name is
// passed. The free function of the same name is called with its namespace, so that this method is
// not chosen instead.
void TComplexSteelForm::LoadEditMember() {
  const int row = StringGrid2->currentRow();
  const std::string name = row >= 0 ? S(Cell(StringGrid2, row, 0)) : std::string();
  if (!vorb::LoadEditMember(data_, name)) {
    SetEntryRow({});
    Repaint();
    return;
  }
  // Column 2 marks members that already have steel pieces, which are the ones shown with plates in
  // the sketch.
  SetCell(StringGrid2, row, 2, data_.HasPieces ? "  ○" : "");
  // A member with pieces is ready to register, so focus goes to the register button. Otherwise the
  // plate choice is checked and the size box is cleared for typing.
  if (data_.HasPieces) {
    Button2->setFocus();
  } else {
    PlateThicknessCheck();
    FocusSizeBox();
  }
  ShowEntryRow();
  Repaint();
}

void TComplexSteelForm::PrepareNewMember() {
  filling_ = true;
  // The first row with an empty name becomes current. filling_ stops that move from loading the
  // empty row. When every row is filled, the current row stays where it was.
  for (int r = 0; r < kSteelGridRows; ++r)
    if (Cell(StringGrid2, r, 0).isEmpty()) {
      StringGrid2->setCurrentCell(r, 0);
      break;
    }
  filling_ = false;
  SetEntryRow({});
  StringGrid1->setStyleSheet(kYellow);
  StringGrid1->setCurrentCell(0, 0);
  StringGrid1->setFocus();
  StringGrid1->editItem(StringGrid1->item(0, 0));
}

void TComplexSteelForm::StringGrid2Click() {
  ResetSteelEditor(data_);
  LoadEditMember();
  data_.NewMode = false;
  // A row that loads nothing, such as an empty row, switches to new-member mode with the entry row
  // open for typing.
  if (!data_.Loaded) {
    PrepareNewMember();
    data_.NewMode = true;
  }
}

void TComplexSteelForm::EnterMemberRow(int col) {
  // The last column is 2 for kinds with a depth, and 1 otherwise. For example, with a depth kind
  // and the box unchecked, Enter in column 0 opens column 1, and Enter in column 2 takes the row.
  const int last = SteelKindHasDepth(data_.Kind) ? 2 : 1;
  if (CheckBox1->isChecked() || col >= last) {
    TakeRow();
    return;
  }
  StringGrid1->setCurrentCell(0, col + 1);
  StringGrid1->editItem(StringGrid1->item(0, col + 1));
}

void TComplexSteelForm::TakeRow() {
  const std::string error = TakeEntryRow(data_, EntryRow());
  // On an error the row stays yellow and focus returns to it, so the user can correct the entry.
  if (!error.empty()) {
    ShowError(error);
    StringGrid1->setFocus();
    return;
  }
  const int row = StringGrid2->currentRow();
  // The accepted name is written back to the member grid, so a new member appears in its row at
  // once.
  if (row >= 0) SetCell(StringGrid2, row, 0, Q(data_.Edit.Name));
  StringGrid1->setStyleSheet(kWhite);
  // After the row is taken, kinds with a depth move on to the size box, but only with S size
  // first. Kinds without depth go straight to the register button.
  if (SteelKindHasDepth(data_.Kind)) {
    if (CheckBox1->isChecked()) {
      Edit2->setEnabled(true);
      Edit2->setStyleSheet(kYellow);
      Edit2->setFocus();
    }
  } else {
    Button2->setFocus();
  }
  Repaint();
}

void TComplexSteelForm::ApplySize() {
  const std::string typed = S(Edit2->text());
  // An empty size box means nothing to apply, so focus simply moves to registering.
  if (typed.empty()) {
    Button2->setFocus();
    return;
  }
  double clearance = 0;
  // The clearance must parse as a real number before anything is applied. Otherwise the error is
  // shown and focus goes back to the clearance box.
  if (!TryTextToReal(S(Edit1->text()), clearance)) {
    ShowError(NotRealMessage(S(Edit1->text())));
    Edit1->setFocus();
    return;
  }
  SteelEntryRow row = EntryRow();
  // ApplySteelSize may rewrite the entry row it is given, and the row is copied back only when the
  // size was applied.
  const SteelApply a = ApplySteelSize(data_, typed, static_cast<float>(clearance), CheckBox1->isChecked(), row);
  for (const std::string& m : a.Messages) ShowMessage(m);
  if (a.ClearBox) Edit2->clear();
  if (!a.Applied) return;
  SetEntryRow(row);
  Repaint();
  Button2->setFocus();
}

void TComplexSteelForm::Button2Click() {
  const std::string typed = S(Edit2->text());
  // The new-member mode is read before registering, and this earlier value decides how the click
  // ends.
  const bool wasNew = data_.NewMode;
  if (!RegisterEditMember(data_, typed, CheckBox1->isChecked())) return;
  const int row = StringGrid2->currentRow();
  const auto rows = SteelMemberRows(data_);
  // Column 2 of every row is refreshed, because registering can change which members have pieces.
  for (size_t r = 0; r < rows.size(); ++r) SetCell(StringGrid2, static_cast<int>(r), 2, Q(rows[r][2]));
  std::vector<SteelMasterRow> master = MasterRows();
  // The typed size is added to the master table only when AddSizeToMaster reports a change.
  if (AddSizeToMaster(master, typed)) ShowMasterRows(master);
  if (row + 1 < kSteelGridRows && !Cell(StringGrid2, row + 1, 0).isEmpty()) {
    // filling_ is off here, so the current-cell handler loads the next member.
    StringGrid2->setCurrentCell(row + 1, 0);  // loads it as a click does
  } else if (!wasNew) {
    ShowMessage("現在の編集階 [" + floorNames_[static_cast<size_t>(data_.CurFloor)] +
                "] でリスト登録されているメンバはここまでです！");
  }
  Repaint();
  // In new-member mode, the next empty row opens for another new member.
  if (wasNew) PrepareNewMember();
}

void TComplexSteelForm::Button1Click() {
  // The member's steel is reset and the member reloaded. The grid marker and HasPieces are then
  // cleared, so the sketch shows only the outline until a new size is applied.
  ResetMemberSteel(data_);
  const int row = StringGrid2->currentRow();
  vorb::LoadEditMember(data_, row >= 0 ? S(Cell(StringGrid2, row, 0)) : std::string());
  if (row >= 0) SetCell(StringGrid2, row, 2, "");
  ShowEntryRow();
  FocusSizeBox();
  data_.HasPieces = false;
  Repaint();
}

void TComplexSteelForm::Button3Click() {
  // Rotation works only when the member has pieces, and it turns only the working plates in
  // data_.Work.
  if (!data_.HasPieces) return;
  RotatePieces90(data_.Work);
  Repaint();
}

void TComplexSteelForm::ComboBox3Click() {
  SetEntryRow({});
  ResetSteelEditor(data_);
  // The floor being left is saved before the switch, so its edits are kept. The new floor number
  // comes from the top-down combo order.
  Show(SaveSteelFloorFiles(data_));
  data_.CurFloor = data_.FloorCount - ComboBox3->currentIndex();
  curFloor_ = data_.CurFloor;
  FillSteelMemberGrid();
  LoadEditMember();
}

void TComplexSteelForm::ComboBox1Click() {
  SetEntryRow({});
  Edit2->clear();
  // Kinds are numbered from 1, one more than the combo index.
  data_.Kind = ComboBox1->currentIndex() + 1;
  SetEntryHeadings();
  FillSteelMemberGrid();
  LoadEditMember();
}

void TComplexSteelForm::CheckBox1Click() {
  if (CheckBox1->isChecked()) {
    Edit2->setEnabled(true);
    Edit2->setFocus();
  } else {
    Edit2->setEnabled(false);
    Edit2->setStyleSheet(kWhite);
  }
  // The reference pictures are shown only while S size first is checked.
  Panel7->setVisible(CheckBox1->isChecked());
  Repaint();
}

void TComplexSteelForm::ThicknessBoxClick(QCheckBox* box) {
  // Checking one plate box unchecks the other two. Unchecking the checked box leaves none
  // selected, which PlateThicknessCheck then reports.
  if (box->isChecked())
    for (QCheckBox* other : {CheckBox2, CheckBox3, CheckBox4})
      if (other != box) other->setChecked(false);
  PlateThicknessCheck();
}

void TComplexSteelForm::PlateThicknessCheck() {
  if (!CheckBox2->isChecked() && !CheckBox3->isChecked() && !CheckBox4->isChecked())
    ShowMessage("PL厚は必ずどれかひとつ選んでください");
}

// --- copy, paste, delete -------------------------------------------------

std::vector<std::string> TComplexSteelForm::SelectedNames() const {
  // Collects the names of all selected rows across every selection range, in range order, skipping
  // rows without a name.
  std::vector<std::string> names;
  for (const QTableWidgetSelectionRange& r : StringGrid2->selectedRanges())
    for (int row = r.topRow(); row <= r.bottomRow(); ++row) {
      const QString n = Cell(StringGrid2, row, 0);
      if (!n.isEmpty()) names.push_back(S(n));
    }
  return names;
}

void TComplexSteelForm::ShowFloorList() {
  ListBox1->clear();
  // Uses the same top-down order as ComboBox3, so PasteClick turns list index i back into floor
  // FloorCount - i.
  for (int32_t f = data_.FloorCount; f >= 1; --f) ListBox1->addItem(Q(floorNames_[static_cast<size_t>(f)]));
  ListBox1->show();
}

void TComplexSteelForm::Copy1Click() {
  ShowFloorList();
  // copyPending_ marks the member selection as copied. The next right-click on the member grid
  // then offers only pasting.
  copyPending_ = true;
}

void TComplexSteelForm::MemberGridRightUp() {
  if (!copyPending_) return;
  // While a copy is pending, Copy and Delete are disabled, leaving Paste as the only menu action.
  Copy1->setEnabled(false);
  Delete2->setEnabled(false);
  ShowFloorList();
}

void TComplexSteelForm::PasteClick() {
  std::vector<int32_t> floors;
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected()) floors.push_back(data_.FloorCount - i);
  // The callback asks once a target floor already holds a member with the same name; Yes
  // overwrites it. The returned floors are those that would go past kSteelGridRows members and so
  // receive nothing.
  const auto full = PasteMembersToFloors(data_, SelectedNames(), floors, [] {
    return UI().Ask(MsgKind::Confirmation,
                    "コピー先の階に同名の部材がありますがコピーをしますか？　注）Yesで重ね書きします！", Buttons::YesNo,
                    Answer::Yes, false) == Answer::Yes;
  });
  for (int32_t f : full)
    ShowWarning("[" + floorNames_[static_cast<size_t>(f)] + "] は" + SteelKindName(data_.Kind) + "が" +
                std::to_string(kSteelGridRows) + "を超えるため貼り付けませんでした。");
  ListBox1->hide();
}

void TComplexSteelForm::Delete2Click() {
  // The names are taken before the question is asked. The grid is refilled either way, which also
  // clears the entry row's editor state.
  const std::vector<std::string> names = SelectedNames();
  if (UI().Ask(MsgKind::Confirmation, "選択されている部材メンバを削除します！　注）Yesで実行します。", Buttons::YesNo,
               Answer::Yes, false) == Answer::Yes)
    DeleteSelectedMembers(data_, names);
  FillSteelMemberGrid();
}

// --- the master ----------------------------------------------------------

std::vector<SteelMasterRow> TComplexSteelForm::MasterRows() const {
  // Every table row is read, blank ones included, so the vector always has as many rows as the
  // table.
  std::vector<SteelMasterRow> rows(static_cast<size_t>(StringGrid3->rowCount()));
  for (int r = 0; r < StringGrid3->rowCount(); ++r)
    for (int c = 0; c < 7; ++c) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = S(Cell(StringGrid3, r, c));
  return rows;
}

void TComplexSteelForm::ShowMasterRows(const std::vector<SteelMasterRow>& rows) {
  // The table only grows. Rows past the end of the given list keep their old text.
  if (static_cast<int>(rows.size()) > StringGrid3->rowCount()) StringGrid3->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 7; ++c) {
      const QString text = Q(rows[r][static_cast<size_t>(c)]);
      // Empty text is written only into cells that already have an item. This clears old text
      // without creating items for cells that were never filled.
      if (!text.isEmpty() || StringGrid3->item(static_cast<int>(r), c)) SetCell(StringGrid3, static_cast<int>(r), c, text);
    }
}

void TComplexSteelForm::LoadMaster() {
  // The table is cleared first, so a failed read leaves an empty master instead of stale rows.
  // File errors are shown and not thrown further.
  StringGrid3->clearContents();
  try {
    ShowMasterRows(SteelMasterRows(ReadSteelTypeSizeMaster(shareFolder_)));
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

void TComplexSteelForm::SaveMaster() {
  std::vector<std::string> messages;
  // Problems found while converting the table rows to records are shown before the file is
  // written.
  const auto records = SteelMasterRecords(MasterRows(), messages);
  Show(messages);
  try {
    WriteSteelTypeSizeMaster(shareFolder_, records);
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

void TComplexSteelForm::CheckBox6Click() {
  const bool detail = CheckBox6->isChecked();
  const int widths[7] = {120, 40, 30, 80, 80, 70, 80};
  for (int c = 0; c < 7; ++c) {
    StringGrid3->setColumnWidth(c, widths[c]);
    // Columns 2 to 6 are hidden unless detail is on. The narrow panel of 180 px fits the first two
    // columns, 120 + 40 px.
    StringGrid3->setColumnHidden(c, c >= 2 && !detail);
  }
  Panel15->setFixedWidth(detail ? 525 : 180);
}

void TComplexSteelForm::Button4Click() {
  std::vector<SteelMasterRow> rows = MasterRows();
  SortSteelMasterRows(rows);
  ShowMasterRows(rows);
}

void TComplexSteelForm::StringGrid3Click() {
  // Only a click in the size column counts. It copies that size into the size box and applies it
  // as Enter would.
  if (StringGrid3->currentColumn() != 0) return;
  Edit2->setText(Cell(StringGrid3, StringGrid3->currentRow(), 0));
  ApplySize();
}

}  // namespace vorb
