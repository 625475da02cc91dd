/*
 * A dialog edits the project header held in G().BukkenHeader: names, areas, floor counts, date,
 * storey heights, GL settings and floor names. An edit's value is taken when it loses the focus or
 * on Enter; a value that fails its check pulls the focus back. Grid values are taken on Enter
 * through the delegates or eventFilter, or from itemChanged when a cell is left, while filling_
 * keeps code writes from being taken back. A change of a floor count rebuilds the floor names and
 * every grid that depends on them, and it enables the floor move. The floor move reuses the
 * floor-name grid as a five-column mapping (FloorMoveMode 1). Closing takes the focused edit, asks
 * HeadDataMayClose and writes through HeadDataCloseWrite.
 */
#include "shell/forms/HeadData.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Cp932.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "common/forms/GridFit.h"
#include "common/forms/OnScreen.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"
#include "shell/forms/GridEnter.h"

namespace vorb {

namespace {

// Design widths handed to the GridFit objects: the narrow one for the two-column storey and name
// grids, the wide one for the five-column move mapping.
constexpr int kGridWidth = 165;
constexpr int kMoveGridWidth = 450;
// The two captions of btListFloorChange_: the first before a move starts, the second while the
// mapping is shown and a click runs the move.
const char* const kFloorMoveCaption = "階数変更にともなうリストデータ（柱と梁）の階移動";
const char* const kFloorMoveRunCaption = "リスト部データ移動開始";


// The grid starts with no rows; each Fill function sets the row count. Typing, a double click or
// the platform edit key opens a cell editor.
QTableWidget* MakeGrid(QWidget* parent, const char* name, const QString& h0, const QString& h1) {
  auto* g = new QTableWidget(0, 2, parent);
  g->setObjectName(name);
  g->setHorizontalHeaderLabels({h0, h1});
  g->verticalHeader()->hide();
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                     QAbstractItemView::EditKeyPressed);
  return g;
}

// A cell the user cannot edit, used for labels, numbers and old names; only code changes its text.
QTableWidgetItem* FixedItem(const QString& text) {
  auto* it = new QTableWidgetItem(text);
  it->setFlags(it->flags() & ~Qt::ItemIsEditable);
  return it;
}

}  // namespace

// data_ refers to the object returned by HeadDataUnit(), which is also passed to the engine calls
// below. The constructor only builds the widgets; values are loaded on each show.
THeadData::THeadData(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
                     QWidget* parent)
    : QDialog(parent), work_(workFolder), share_(shareFolder), data_(HeadDataUnit()) {
  setObjectName("HeadData");
  setWindowTitle("物件概要");
  resize(735, 412);
  KeepOnScreen(this);

  auto* top = new QGridLayout;
  int row = 0;
  // Puts the label, the edit and an optional unit label on one grid row, makes the label the
  // edit's buddy, and advances row.
  auto addRow = [&](QLineEdit* ed, const QString& label, const QString& unit = QString()) {
    auto* l = new QLabel(label, this);
    l->setBuddy(ed);
    top->addWidget(l, row, 0);
    top->addWidget(ed, row, 1);
    if (!unit.isEmpty()) top->addWidget(new QLabel(unit, this), row, 2);
    ++row;
  };
  // The third argument of MakeEdit is the same limit TakeEdit applies with CutToBytes (40 for the
  // two names, 20 for the person); the other edits get no length limit.
  edBuild_ = MakeEdit("edBuild", "物件名", 40);
  edCode_ = MakeEdit("edCode", "施工場所", 40);
  edAreaK_ = MakeEdit("edAreaK", "建築面積");
  edAreaN_ = MakeEdit("edAreaN", "延床面積");
  edAreaS_ = MakeEdit("edAreaS", "施工面積");
  edKaisu1_ = MakeEdit("edKaisu1", "地下");
  edKaisu2_ = MakeEdit("edKaisu2", "地上");
  edKaisu3_ = MakeEdit("edKaisu3", "ＰＨ");
  edYear_ = MakeEdit("edYear", "平成");
  edMonth_ = MakeEdit("edMonth", "月");
  edDay_ = MakeEdit("edDay", "日");
  edMan_ = MakeEdit("edMan", "担当者", 20);
  // Numbers are typed without the input method; the three text fields keep it.
  for (QLineEdit* ed : {edAreaK_, edAreaN_, edAreaS_, edKaisu1_, edKaisu2_, edKaisu3_, edYear_, edMonth_, edDay_})
    ed->setAttribute(Qt::WA_InputMethodEnabled, false);
  addRow(edBuild_, "物件名");
  addRow(edCode_, "施工場所");
  addRow(edAreaK_, "建築面積", "㎡");
  addRow(edAreaN_, "延床面積", "㎡");
  addRow(edAreaS_, "施工面積", "㎡");
  auto* floors = new QHBoxLayout;
  // The three floor counts share one grid row, each with its own buddy label.
  for (auto [ed, label] : {std::pair{edKaisu1_, "地下"}, {edKaisu2_, "地上"}, {edKaisu3_, "ＰＨ"}}) {
    auto* l = new QLabel(label, this);
    l->setBuddy(ed);
    floors->addWidget(l);
    floors->addWidget(ed);
  }
  // row++ is applied after the call, so the date goes on the following grid row.
  top->addWidget(new QLabel("階数", this), row, 0);
  top->addLayout(floors, row++, 1);
  auto* date = new QHBoxLayout;
  auto* lYear = new QLabel("平成", this);
  lYear->setBuddy(edYear_);
  date->addWidget(lYear);
  date->addWidget(edYear_);
  date->addWidget(new QLabel("年", this));
  for (auto [ed, label] : {std::pair{edMonth_, "月"}, {edDay_, "日"}}) {
    date->addWidget(ed);
    auto* l = new QLabel(label, this);
    l->setBuddy(ed);
    date->addWidget(l);
  }
  top->addWidget(new QLabel("積算日", this), row, 0);
  top->addLayout(date, row++, 1);
  addRow(edMan_, "担当者");

  sgrKaiDaka_ = MakeGrid(this, "sgrKaiDaka", "      階", "     階高");
  sgrKaiDaka_->setAccessibleName("（ＳＬからＳＬまで）");
  storeyFit_ = new GridFit(sgrKaiDaka_, GridFit::Rows::Scroll);
  storeyFit_->SetDesignWidth(kGridWidth);
  sgrGLine_ = MakeGrid(this, "sgrGLine", "", "");
  sgrGLine_->setAccessibleName("（ＳＬからＧＬまで）");
  sgrGLine_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  glFit_ = new GridFit(sgrGLine_, GridFit::Rows::Scroll);
  // Hidden at the start; it takes the storey grid's place when Button2 is clicked or a floor move
  // starts.
  sgrFloorName_ = MakeGrid(this, "sgrFloorName", "　旧", "　新");
  sgrFloorName_->setAccessibleName("階表示");
  sgrFloorName_->setToolTip(kFloorMoveHint);
  sgrFloorName_->setAccessibleDescription(kFloorMoveHint);
  sgrFloorName_->hide();
  nameFit_ = new GridFit(sgrFloorName_, GridFit::Rows::Scroll);
  nameFit_->SetDesignWidth(kGridWidth);

  // Each delegate's step receives the editor's row. The floor-name step chooses between the move
  // mapping and plain name entry by FloorMoveMode at the time of the key, not at construction.
  storeyDelegate_ = new GridEnterDelegate([this](int r, int) { StoreyEnter(r); }, sgrKaiDaka_);
  sgrKaiDaka_->setItemDelegate(storeyDelegate_);
  glDelegate_ = new GridEnterDelegate([this](int r, int) { GLEnter(r); }, sgrGLine_);
  sgrGLine_->setItemDelegate(glDelegate_);
  nameDelegate_ = new GridEnterDelegate(
      [this](int r, int c) { data_.FloorMoveMode == 1 ? FloorMoveEnter(r, c) : FloorNameEnter(r); }, sgrFloorName_);
  sgrFloorName_->setItemDelegate(nameDelegate_);

  // A value typed into a cell is taken when the cell is left, Enter or not.
  // A cell's new text keeps its column wide enough to be read whole.
  connect(sgrKaiDaka_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    // filling_ is raised while code writes cells (the Fill functions, TakeRealCell clearing a bad
    // cell), so those writes are not taken back as user input.
    if (filling_) return;
    // During an Enter commit StoreyEnter takes the value itself, so it is not checked twice here;
    // column 0 holds the fixed floor names.
    if (!storeyDelegate_->Entering() && it->column() == 1) TakeStorey(it->row());
    storeyFit_->Refit();
  });
  connect(sgrGLine_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (filling_) return;
    if (!glDelegate_->Entering() && it->column() == 1) TakeGL(it->row());
    glFit_->Refit();
  });
  connect(sgrFloorName_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (filling_) return;
    // In move mode the cells are mapping sources, read by FloorMoveEnter and FloorMoveLeave, not
    // floor names.
    if (data_.FloorMoveMode != 1 && it->column() == 1) TakeFloorName(it->row());
    nameFit_->Refit();
  });
  // Leaving the mapping grid (not for its own cell editor) reads its cells.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // A cell editor is a child of the grid, so moving into it does not count as leaving. A move to
    // no widget at all does count, since inGrid(nullptr) is false.
    const auto inGrid = [this](QWidget* w) { return w && (w == sgrFloorName_ || sgrFloorName_->isAncestorOf(w)); };
    if (data_.FloorMoveMode == 1 && inGrid(old) && !inGrid(now)) FloorMoveLeave();
  });
  // The dialog filters the grids' keys for Enter, for Up and Down past the first or last row, and
  // for the wall-mode shortcut; the input method is off for all three grids.
  for (QTableWidget* g : {sgrKaiDaka_, sgrGLine_, sgrFloorName_}) {
    g->installEventFilter(this);
    g->setAttribute(Qt::WA_InputMethodEnabled, false);
  }

  // Edit1_ and Button1_ appear only after Ctrl+Shift+Alt+D in the storey grid, and FormShow hides
  // btClose_ on each show, so closing goes through the window's close or Escape.
  Button2_ = new QPushButton("階表示の変更", this);
  Button2_->setObjectName("Button2");
  Button3_ = new QPushButton("標準に戻す", this);
  Button3_->setObjectName("Button3");
  btListFloorChange_ = new QPushButton(kFloorMoveCaption, this);
  btListFloorChange_->setObjectName("btListFloorChange");
  btListCancel_ = new QPushButton("ｷｬﾝｾﾙ", this);
  btListCancel_->setObjectName("btListCancel");
  Edit1_ = new QLineEdit(this);
  Edit1_->setObjectName("Edit1");
  Button1_ = new QPushButton("壁式プログラムへ変更", this);
  Button1_->setObjectName("Button1");
  Edit1_->setAccessibleName(Button1_->text());
  btClose_ = new QPushButton("閉じる", this);
  btClose_->setObjectName("btClose");
  nameNote_ = new QLabel("階表示は10バイト以内です。", this);
  connect(Button2_, &QPushButton::clicked, this, &THeadData::Button2Click);
  connect(Button3_, &QPushButton::clicked, this, &THeadData::Button3Click);
  connect(Button1_, &QPushButton::clicked, this, &THeadData::Button1Click);
  connect(btListFloorChange_, &QPushButton::clicked, this, &THeadData::btListFloorChangeClick);
  connect(btListCancel_, &QPushButton::clicked, this, &THeadData::btListCancelClick);
  // close() goes through closeEvent, which can refuse.
  connect(btClose_, &QPushButton::clicked, this, &QDialog::close);

  auto* grids = new QHBoxLayout;
  auto* storeyCol = new QVBoxLayout;
  storeyCol->addWidget(new QLabel("（ＳＬからＳＬまで）", this));
  storeyCol->addWidget(sgrKaiDaka_);
  storeyCol->addWidget(sgrFloorName_);
  storeyCol->addWidget(nameNote_);
  storeyCol->addWidget(Button2_);
  storeyCol->addWidget(Button3_);
  grids->addLayout(storeyCol);
  auto* glCol = new QVBoxLayout;
  glCol->addWidget(new QLabel("（ＳＬからＧＬまで）", this));
  glCol->addWidget(sgrGLine_);
  glCol->addWidget(new QLabel("（ＧＬがＳＬより下がっている場合　・・・", this));
  glCol->addWidget(new QLabel("・・・　マイナス値）", this));
  grids->addLayout(glCol);

  auto* main = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addLayout(top);
  left->addWidget(btListFloorChange_);
  left->addWidget(btListCancel_);
  auto* wall = new QHBoxLayout;
  wall->addWidget(Edit1_);
  wall->addWidget(Button1_);
  left->addLayout(wall);
  left->addWidget(btClose_);
  main->addLayout(left);
  main->addLayout(grids);

  // The order used by FocusNext for Enter and the arrow keys. sgrFloorName_ is not in it and
  // stands in for sgrKaiDaka_ while it is visible.
  order_ = {edBuild_, edCode_, edAreaK_, edAreaN_, edAreaS_, edKaisu1_, edKaisu2_,
            edKaisu3_, edYear_, edMonth_, edDay_, edMan_, sgrKaiDaka_, sgrGLine_};
}

// An edit shows the window colour while it has the focus and the face
// colour otherwise.
void THeadData::Shade(QLineEdit* ed, bool active) {
  QPalette p = ed->palette();
  p.setColor(QPalette::Base, palette().color(active ? QPalette::Base : QPalette::Button));
  ed->setPalette(p);
}

// The dialog filters every edit made here for focus shading, taking the value on focus out, and
// Enter or arrow moves; each edit starts shaded as inactive. For example, maxLength 40 sizes the
// box for 20 full-width sample characters plus 12 pixels.
QLineEdit* THeadData::MakeEdit(const char* name, const QString& label, int maxLength) {
  auto* ed = new QLineEdit(this);
  ed->setObjectName(name);
  ed->setAccessibleName(label);
  if (maxLength > 0) {
    ed->setMaxLength(maxLength);
    // Room for a name of that many bytes in full-width characters.
    const int chars = maxLength / 2;
    ed->setMinimumWidth(ed->fontMetrics().horizontalAdvance(QString(chars, QChar(0x5168))) + 12);
  }
  ed->installEventFilter(this);
  Shade(ed, false);
  return ed;
}

THeadData::~THeadData() { disconnect(focusWatch_); }

// FormShow runs on every show, so the form reloads its state from the global header each time it
// opens.
void THeadData::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

// Resets the form to its plain state: move mode off, storey grid shown, extras hidden. It then
// loads the edits and grids, and calls TakeOldFloors last. The move button starts disabled;
// TakeFloorCount enables it only while the floor total differs from OldFloorTotal(data_).
void THeadData::FormShow() {
  btClose_->hide();
  btListFloorChange_->setEnabled(false);
  btListFloorChange_->setText(kFloorMoveCaption);
  data_.FloorMoveMode = 0;
  btListCancel_->hide();
  Button2_->setText("階表示の変更");
  Button3_->hide();
  sgrKaiDaka_->show();
  sgrFloorName_->hide();
  nameNote_->hide();
  Edit1_->hide();
  Button1_->hide();
  FillEdits();
  const BukkenHeaderRec& h = G().BukkenHeader;
  data_.GLRowLabels = GLRowLabels(h.BasementFloors);
  FillStoreyGrid();
  FillGLGrid();
  TakeOldFloors(data_);
}

void THeadData::FillEdits() {
  const BukkenHeaderRec& h = G().BukkenHeader;
  edBuild_->setText(Q(h.ProjectName));
  edCode_->setText(Q(h.SiteName));
  edAreaK_->setText(Q(FormatUp2(h.BuildingArea)));
  edAreaN_->setText(Q(FormatUp2(h.TotalFloorArea)));
  edAreaS_->setText(Q(FormatUp2(h.WorkArea)));
  edKaisu1_->setText(QString::number(h.BasementFloors));
  edKaisu2_->setText(QString::number(h.AboveFloors));
  edKaisu3_->setText(QString::number(h.PenthouseFloors));
  edYear_->setText(QString::number(h.DateYear));
  edMonth_->setText(QString::number(h.DateMonth));
  edDay_->setText(QString::number(h.DateDay));
  edMan_->setText(Q(h.PersonName));
}

// Never fewer than one row, so a header with no floors still shows a row.
static int StoreyRows() { return std::max(FloorTotal(G().BukkenHeader), 1); }

// Grid row r-1 shows table entry r+1, so the top row shows entry 2; for example, 3 floors put
// entries 2..4 on rows 0..2. Names past kMaxFloorEntries show blank. TakeStorey uses the same
// row+2 offset.
void THeadData::FillStoreyGrid() {
  filling_ = true;
  const GlobalState& g = G();
  int rows = StoreyRows();
  sgrKaiDaka_->setRowCount(rows);
  for (int r = 1; r <= rows; ++r) {
    size_t e = static_cast<size_t>(r + 1);
    sgrKaiDaka_->setItem(r - 1, 0, FixedItem(e <= kMaxFloorEntries ? Q(g.FloorNameTable[e]) : QString()));
    sgrKaiDaka_->setItem(r - 1, 1, new QTableWidgetItem(Q(FormatUp2(g.BukkenHeader.StoreyHeight[e]))));
  }
  storeyFit_->Refit();
  filling_ = false;
}

// Row r-1 shows GLSetting[r], an offset of one, unlike the storey grid. The row count follows
// GLRowLabels, which FormShow and TakeFloorCount rebuild from the basement count.
void THeadData::FillGLGrid() {
  filling_ = true;
  const BukkenHeaderRec& h = G().BukkenHeader;
  int rows = static_cast<int>(data_.GLRowLabels.size());
  sgrGLine_->setRowCount(rows);
  for (int r = 1; r <= rows; ++r) {
    sgrGLine_->setItem(r - 1, 0, FixedItem(Q(data_.GLRowLabels[static_cast<size_t>(r - 1)])));
    sgrGLine_->setItem(r - 1, 1, new QTableWidgetItem(Q(FormatUp2(h.GLSetting[static_cast<size_t>(r)]))));
  }
  glFit_->Refit();
  filling_ = false;
}

// The grid is reset to two columns because SetupFloorMoveGrid may have left five. Both columns
// start with the current name and only the new one is editable; rows use the storey grid's row+2
// offset.
void THeadData::FillFloorNameGrid() {
  filling_ = true;
  const GlobalState& g = G();
  int rows = StoreyRows();
  sgrFloorName_->setColumnCount(2);
  sgrFloorName_->setHorizontalHeaderLabels({"　旧", "　新"});
  sgrFloorName_->setRowCount(rows);
  for (int r = 1; r <= rows; ++r) {
    size_t e = static_cast<size_t>(r + 1);
    QString name = e <= kMaxFloorEntries ? Q(g.FloorNameTable[e]) : QString();
    sgrFloorName_->setItem(r - 1, 0, FixedItem(name));
    sgrFloorName_->setItem(r - 1, 1, new QTableWidgetItem(name));
  }
  nameFit_->SetDesignWidth(kGridWidth);
  filling_ = false;
}

// Checks the text of a grid's value cell as a real within lo..hi; a text
// that fails is cleared from the cell.
static bool TakeRealCell(QTableWidget* grid, int row, float lo, float hi, bool& filling, float& into) {
  // A missing item returns false and leaves into unchanged.
  QTableWidgetItem* it = grid->item(row, 1);
  if (!it) return false;
  std::string text = S(it->text());
  // CheckRangeText reads its limits from the shared globals ChkIsInt, ChkMinReal and ChkMaxReal,
  // so they are set just before each check.
  ChkIsInt = 0;
  ChkMinReal = lo;
  ChkMaxReal = hi;
  if (!CheckRangeText(text)) {
    // Raised around the clear so that itemChanged does not take the emptied cell again.
    filling = true;
    it->setText(QString());
    filling = false;
    return false;
  }
  double v = 0;
  TryTextToReal(text, v);
  into = static_cast<float>(v);
  return true;
}

// Grid row 0 stores StoreyHeight[2]. An index past the array returns false, which makes
// StoreyEnter keep the cursor where it is.
bool THeadData::TakeStorey(int row) {
  auto& heights = G().BukkenHeader.StoreyHeight;
  size_t e = static_cast<size_t>(row + 2);
  return e < heights.size() && TakeRealCell(sgrKaiDaka_, row, -99.99f, 99.99f, filling_, heights[e]);
}

// Grid row 0 stores GLSetting[1], within -999..999.
bool THeadData::TakeGL(int row) {
  auto& gl = G().BukkenHeader.GLSetting;
  size_t r = static_cast<size_t>(row + 1);
  return r < gl.size() && TakeRealCell(sgrGLine_, row, -999.0f, 999.0f, filling_, gl[r]);
}

// The name is cut to kFloorNameBytes rather than checked, so a name entry never fails; a row past
// kMaxFloorEntries is skipped.
void THeadData::TakeFloorName(int row) {
  QTableWidgetItem* it = sgrFloorName_->item(row, 1);
  size_t e = static_cast<size_t>(row + 2);
  if (!it || e > kMaxFloorEntries) return;
  G().FloorNameTable[e] = CutToBytes(S(it->text()), kFloorNameBytes);
}

// A refused value leaves the cursor on its row. After the last row the focus goes to the next
// entry of order_, which is the GL grid.
void THeadData::StoreyEnter(int row) {
  if (!TakeStorey(row)) return;
  if (row + 1 < sgrKaiDaka_->rowCount())
    sgrKaiDaka_->setCurrentCell(row + 1, 1);
  else
    FocusNext(sgrKaiDaka_, 1);
}

// sgrGLine_ is last in order_, so after its last row the cursor simply stays.
void THeadData::GLEnter(int row) {
  if (!TakeGL(row)) return;
  if (row + 1 < sgrGLine_->rowCount()) sgrGLine_->setCurrentCell(row + 1, 1);
}

// Names always pass, so the cursor always moves on. From the last row the focus leaves as it would
// from the storey grid, whose place this grid takes.
void THeadData::FloorNameEnter(int row) {
  TakeFloorName(row);
  if (row + 1 < sgrFloorName_->rowCount())
    sgrFloorName_->setCurrentCell(row + 1, 1);
  else
    FocusNext(sgrKaiDaka_, 1);
}

// step is +1 or -1 through order_; from the first or last entry nothing moves (Up from edBuild_
// gives -1 and is ignored). A grid that gets the focus has its cursor set on row 0 of the value
// column.
void THeadData::FocusNext(QWidget* from, int step) {
  auto it = std::find(order_.begin(), order_.end(), from);
  if (it == order_.end()) return;
  long i = (it - order_.begin()) + step;
  if (i < 0 || i >= static_cast<long>(order_.size())) return;
  QWidget* next = order_[static_cast<size_t>(i)];
  if (next == sgrKaiDaka_ && sgrFloorName_->isVisible()) next = sgrFloorName_;
  next->setFocus();
  if (auto* grid = qobject_cast<QTableWidget*>(next)) grid->setCurrentCell(0, 1);
}

// Limits are 0..10 below ground, 0..100 above and 0..50 penthouse. The new count is stored first
// because BuildFloorNames works on the whole header. On failure the old count is restored in both
// the header and the edit, and false makes eventFilter pull the focus back.
bool THeadData::TakeFloorCount(QLineEdit* ed) {
  BukkenHeaderRec& h = G().BukkenHeader;
  int32_t* field = ed == edKaisu1_ ? &h.BasementFloors : ed == edKaisu2_ ? &h.AboveFloors : &h.PenthouseFloors;
  ChkIsInt = 1;
  ChkMinInt = 0;
  ChkMaxInt = ed == edKaisu1_ ? 10 : ed == edKaisu2_ ? 100 : 50;
  if (!CheckRangeText(S(ed->text()))) return false;
  int32_t v = 0;
  TryTextToInt(S(ed->text()), v);
  int32_t old = *field;
  *field = v;
  // The floor tables hold 100 entries; a total beyond them is refused.
  if (!BuildFloorNames(h.BasementFloors, h.AboveFloors, h.PenthouseFloors)) {
    *field = old;
    ed->setText(QString::number(old));
    return false;
  }
  // The refill follows the view that is showing: the storey grid always, then either the move
  // mapping or the name grid. The GL rows are rebuilt only when the basement count changes, since
  // their labels depend on it.
  FillStoreyGrid();
  if (data_.FloorMoveMode == 1) SetupFloorMoveGrid();
  else if (sgrFloorName_->isVisible()) FillFloorNameGrid();
  if (ed == edKaisu1_) {
    data_.GLRowLabels = GLRowLabels(h.BasementFloors);
    FillGLGrid();
  }
  // Setting a count back to the recorded total disables the move button again.
  btListFloorChange_->setEnabled(FloorTotal(h) != OldFloorTotal(data_));
  return true;
}

// The three names are cut to size, never refused. Areas must be reals within 0..1e9, and the date
// fields only need to parse as integers, with no range. A false return is what makes eventFilter
// pull the focus back.
bool THeadData::TakeEdit(QLineEdit* ed) {
  BukkenHeaderRec& h = G().BukkenHeader;
  std::string text = S(ed->text());
  if (ed == edBuild_) h.ProjectName = CutToBytes(text, 40);
  else if (ed == edCode_) h.SiteName = CutToBytes(text, 40);
  else if (ed == edMan_) h.PersonName = CutToBytes(text, 20);
  else if (ed == edAreaK_ || ed == edAreaN_ || ed == edAreaS_) {
    ChkIsInt = 0;
    ChkMinReal = 0;
    ChkMaxReal = 1e9f;
    if (!CheckRangeText(text)) return false;
    double v = 0;
    TryTextToReal(text, v);
    (ed == edAreaK_ ? h.BuildingArea : ed == edAreaN_ ? h.TotalFloorArea : h.WorkArea) = static_cast<float>(v);
  } else if (ed == edKaisu1_ || ed == edKaisu2_ || ed == edKaisu3_) {
    return TakeFloorCount(ed);
  } else if (ed == edYear_ || ed == edMonth_ || ed == edDay_) {
    ChkIsInt = 1;
    if (!CheckNumText(text)) return false;
    int32_t v = 0;
    TryTextToInt(text, v);
    (ed == edYear_ ? h.DateYear : ed == edMonth_ ? h.DateMonth : h.DateDay) = v;
  }
  return true;
}

bool THeadData::eventFilter(QObject* o, QEvent* e) {
  auto* ed = qobject_cast<QLineEdit*>(o);
  // Edit1_ is left to its default behaviour and is never taken into the header.
  if (ed && ed != Edit1_) {
    if (e->type() == QEvent::FocusIn) {
      Shade(ed, true);
      // Entered from the keyboard, the box has its whole text selected by
      // the shared input behaviour; a click places the caret.
    } else if (e->type() == QEvent::FocusOut) {
      Shade(ed, false);
      // Deferred through a zero timer so that it runs after the focus change that raised this
      // event.
      if (!TakeEdit(ed)) QTimer::singleShot(0, ed, [ed] { ed->setFocus(); });
    } else if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      // Moving the focus here raises the FocusOut above, so the value is taken on the way and a
      // bad one pulls the focus back.
      if (IsEnterKey(k->key()) || k->key() == Qt::Key_Down) {
        FocusNext(ed, 1);
        return true;
      }
      if (k->key() == Qt::Key_Up) {
        FocusNext(ed, -1);
        return true;
      }
    }
    return false;
  }
  auto* grid = qobject_cast<QTableWidget*>(o);
  if (grid && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    int row = grid->currentRow();
    Qt::KeyboardModifiers wallKeys = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // Only these three modifiers are tested, so the shortcut also fires with further modifiers
    // held.
    if (grid == sgrKaiDaka_ && k->key() == Qt::Key_D && (k->modifiers() & wallKeys) == wallKeys) {
      Edit1_->setFixedWidth(100);
      Button1_->setFixedWidth(150);
      Edit1_->show();
      Button1_->show();
      return true;
    }
    // Enter on the grid itself, with no cell editor open, runs the same step the delegate would.
    if (IsEnterKey(k->key())) {
      if (grid == sgrKaiDaka_) StoreyEnter(row);
      else if (grid == sgrGLine_) GLEnter(row);
      else if (data_.FloorMoveMode == 1) FloorMoveEnter(row, grid->currentColumn());
      else FloorNameEnter(row);
      return true;
    }
    // The name grid moves through order_ as the storey grid would, since only the storey grid is
    // listed. Up on the first row and Down on the last leave the grid; other arrow keys stay with
    // the view.
    QWidget* self = grid == sgrFloorName_ ? static_cast<QWidget*>(sgrKaiDaka_) : grid;
    if (k->key() == Qt::Key_Up && row <= 0) {
      FocusNext(self, -1);
      return true;
    }
    if (k->key() == Qt::Key_Down && row >= grid->rowCount() - 1) {
      FocusNext(self, 1);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// The second click takes every new-name cell before switching back, so names left without Enter
// still reach the table.
void THeadData::Button2Click() {
  if (sgrKaiDaka_->isVisible()) {
    FillFloorNameGrid();
    sgrFloorName_->show();
    sgrKaiDaka_->hide();
    nameNote_->show();
    Button2_->setText("変更終了");
    Button3_->show();
  } else {
    for (int r = 0; r < sgrFloorName_->rowCount(); ++r) TakeFloorName(r);
    ShowStoreyGrid();
  }
}

// The storey grid back in place of the floor-name grid.
void THeadData::ShowStoreyGrid() {
  FillStoreyGrid();
  storeyFit_->SetDesignWidth(kGridWidth);
  sgrKaiDaka_->show();
  sgrFloorName_->hide();
  nameNote_->hide();
  Button2_->setText("階表示の変更");
  Button3_->hide();
}

// Regenerates the names from the current counts with BuildFloorNames, as TakeFloorCount does, and
// refills the name grid from the table; the result of the call is not checked.
void THeadData::Button3Click() {
  const BukkenHeaderRec& h = G().BukkenHeader;
  BuildFloorNames(h.BasementFloors, h.AboveFloors, h.PenthouseFloors);
  FillFloorNameGrid();
}

// The edit and button are hidden again before the switch, which gets the edit's text and the work
// folder.
void THeadData::Button1Click() {
  Edit1_->hide();
  Button1_->hide();
  SwitchToWallMode(S(Edit1_->text()), work_);
}

// Escape goes through closeEvent, like the close button, instead of rejecting the dialog.
void THeadData::reject() { close(); }

void THeadData::closeEvent(QCloseEvent* e) {
  // The field or cell being edited is taken first, as when it is left.
  if (QWidget* f = focusWidget()) {
    // Only edits listed in order_ are taken here. A focused grid, cell editor or other widget just
    // loses the focus, which lets an open cell editor commit its text.
    if (auto* ed = qobject_cast<QLineEdit*>(f); ed && order_.end() != std::find(order_.begin(), order_.end(), f)) {
      if (!TakeEdit(ed)) {
        e->ignore();
        return;
      }
    } else {
      f->clearFocus();
    }
  }
  // HeadDataMayClose can refuse, and the dialog then stays open.
  if (!HeadDataMayClose(data_, work_)) {
    e->ignore();
    return;
  }
  // A write error is reported, but the close still goes ahead as accepted.
  try {
    HeadDataCloseWrite(work_, share_);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  e->accept();
  setResult(QDialog::Accepted);
}

void THeadData::btListFloorChangeClick() {
  const BukkenHeaderRec& h = G().BukkenHeader;
  const std::array<int32_t, 3> now{h.BasementFloors, h.AboveFloors, h.PenthouseFloors};
  // First click: checks whether a move can start and shows the mapping. The move itself runs only
  // on the second click.
  if (data_.FloorMoveMode != 1) {
    Button3_->hide();
    if (!FloorMoveCanStart(data_.OldFloorCounts, now, work_)) return;
    data_.FloorMoveMode = 1;
    btListFloorChange_->setText(kFloorMoveRunCaption);
    btListCancel_->setFixedWidth(75);
    btListCancel_->show();
    // The grid holds the mapping now, not names to be taken.
    Button2_->setEnabled(false);
    SetupFloorMoveGrid();
    return;
  }
  // The click has left the grid: its cells are read as the sources.
  FloorMoveLeave();
  SetupFloorMoveGrid();
  // The counts passed here match the ones SetupFloorMoveGrid built the rows from: the old total
  // plus one and G().FloorCount.
  const FloorMoveResult r = RunFloorMove(work_, OldFloorTotal(data_) + 1, G().FloorCount, RunFloorMoveMaps(),
                                            MoveLists);
  // Unanswered, or a damaged list file reported: the mapping stays.
  if (r == FloorMoveResult::NotConfirmed || r == FloorMoveResult::Failed) return;
  // Moved, or nothing given: the change of the counts counts as settled.
  data_.OldFloorCounts = now;
  // Disabled until a later count change again makes the total differ from the counts just
  // recorded.
  btListFloorChange_->setEnabled(false);
  EndFloorMove();
}

void THeadData::btListCancelClick() { EndFloorMove(); }

// The mapping values are kept; the storey grid is refilled only if the mapping had hidden it.
void THeadData::EndFloorMove() {
  data_.FloorMoveMode = 0;
  btListCancel_->hide();
  btListFloorChange_->setText(kFloorMoveCaption);
  Button2_->setEnabled(true);
  if (sgrKaiDaka_->isHidden()) ShowStoreyGrid();
}

// The floor-name grid as the mapping of the floor move: number, old name,
// new name and the column and girder sources of each new floor entry.
// Table row i is row i + 1 of the mapping (the header is its fixed row).
void THeadData::SetupFloorMoveGrid() {
  filling_ = true;
  // oldCount and newCount are entry counts, and rows adds the mapping's header row, with at least
  // one table row. For example, an old total of 5 gives oldCount 6, and with newCount 8 rows is 9,
  // so the table has 8 rows. Entry e here equals r, unlike the row+2 offset of the name grid.
  const int32_t oldCount = OldFloorTotal(data_) + 1;
  const int32_t newCount = G().FloorCount;
  const int rows = std::max(std::max(oldCount, newCount) + 1, 2);
  const auto& maps = RunFloorMoveMaps();
  const auto& oldNames = data_.OldFloorNames;
  sgrFloorName_->setColumnCount(5);
  sgrFloorName_->setHorizontalHeaderLabels({"番号", "旧階名", "新階名", "　柱", "　梁"});
  sgrFloorName_->setRowCount(rows - 1);
  for (int r = 1; r < rows; ++r) {
    const size_t e = static_cast<size_t>(r);
    const bool isNew = r <= newCount;
    sgrFloorName_->setItem(r - 1, kMoveColNumber, FixedItem("  " + QString::number(r)));
    sgrFloorName_->setItem(r - 1, kMoveColOldName,
                           FixedItem(r <= oldCount && e <= kMaxFloorEntries ? Q(oldNames[e]) : QString()));
    sgrFloorName_->setItem(r - 1, kMoveColNewName,
                           FixedItem(isNew && e <= kMaxFloorEntries ? Q(G().FloorNameTable[e]) : QString()));
    // Rows past the new count only show the old name; their source cells are fixed blanks.
    if (!isNew) {
      sgrFloorName_->setItem(r - 1, kMoveColColumn, FixedItem(QString()));
      sgrFloorName_->setItem(r - 1, kMoveColGirder, FixedItem(QString()));
      continue;
    }
    // Entry 1 gets the fixed kNoColumnMark instead of a column source.
    sgrFloorName_->setItem(r - 1, kMoveColColumn,
                           r == 1 ? FixedItem(kNoColumnMark)
                                  : new QTableWidgetItem(Q(FloorSourceText(maps.ColumnFromFloor[e], oldNames))));
    sgrFloorName_->setItem(r - 1, kMoveColGirder,
                           new QTableWidgetItem(Q(FloorSourceText(maps.GirderFromFloor[e], oldNames))));
  }
  sgrKaiDaka_->hide();
  nameNote_->hide();
  nameFit_->SetDesignWidth(kMoveGridWidth);
  sgrFloorName_->show();
  filling_ = false;
}

void THeadData::FloorMoveEnter(int row, int column) {
  // r is the mapping row, one more than the table row.
  const int r = row + 1;
  QTableWidgetItem* it = sgrFloorName_->item(row, column);
  const std::string text = it ? S(it->text()) : std::string();
  auto shown = EnterFloorSource(RunFloorMoveMaps(), column, r, text, data_.OldFloorNames);
  // A text that is no number keeps the cell and the cursor where they are.
  if (!shown) return;
  // Only the two source columns have their text rewritten with what EnterFloorSource returned; a
  // name column keeps its cell.
  if (it && (column == kMoveColColumn || column == kMoveColGirder)) {
    filling_ = true;
    it->setText(Q(*shown));
    filling_ = false;
  }
  // The cursor goes to the row NextFloorMoveRow picks and stays in the same column.
  sgrFloorName_->setCurrentCell(NextFloorMoveRow(r, G().FloorCount) - 1, column);
}

void THeadData::FloorMoveLeave() {
  // Clamped to the grid's rows, so a count changed since the grid was built cannot read past them.
  // Index 0 of both vectors stays empty, so entry r sits at index r.
  const int32_t newCount = std::clamp(G().FloorCount, 0, sgrFloorName_->rowCount());
  std::vector<std::string> columns(static_cast<size_t>(newCount) + 1), girders(columns.size());
  for (int r = 1; r <= newCount; ++r) {
    if (auto* it = sgrFloorName_->item(r - 1, kMoveColColumn)) columns[r] = S(it->text());
    if (auto* it = sgrFloorName_->item(r - 1, kMoveColGirder)) girders[r] = S(it->text());
  }
  ReadFloorMoveCells(RunFloorMoveMaps(), columns, girders, newCount, data_.OldFloorNames);
}

}  // namespace vorb
