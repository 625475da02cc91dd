/*
 * Shows a take-off totals sheet held in `d_.Sheet` in a table, with a side grid for `d_.Cost`, and
 * lets the user change the totalling settings, export, print, run the BCS outputs and edit part
 * names, permissible-range sets and favourite addresses. Control runs from the widgets into
 * `ReadSettings`, which copies them into `d_.Set`. It then goes through
 * `vorb::RefreshShukeiView(d_, ...)` and ends in `ShowSheet`, which fills, styles and sizes the
 * table and then `ShowCost`. The flag `filling_` is shared by every handler: while the code itself
 * sets combos, flags or texts it is true, and the change signals then do nothing. `showEvent`
 * loads everything once through `FormShow`, and `done` saves through `SaveShukeiOnClose` whatever
 * the close.
 */
#include "takeoff/forms/FiniShukei.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/PrintPreview.h"
#include "common/forms/WebAddress.h"
#include "finishes/CFR1.h"
#include "shell/Global.h"
#include "shell/forms/GridEnter.h"
#include "takeoff/draw/ShukeiPrint.h"
#include "takeoff/totals/ShukeiCheck.h"
#include "takeoff/totals/ShukeiExports.h"
#include "takeoff/totals/ShukeiRefresh.h"
#include "takeoff/totals/ShukeiSheets.h"

namespace vorb {

namespace {

// Colours used by `StyleCell` and `ShowCost`; `kHeaderGreen` also marks the current cell in the
// check view and `kPink` follows the cursor in most views.
const QColor kHeaderGreen(0x00, 0x66, 0x00);
const QColor kSubtotalGreen(0xD2, 0xFF, 0xD2);
const QColor kPink(0xFF, 0xD2, 0xFF);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kQuantityYellow(0xFF, 0xFF, 0x93);
const QColor kGrey(0xDD, 0xDD, 0xDD);

// Sets the object name and, only when `accessible` is non-empty, the accessible name. It returns
// the same pointer, so a widget can be built, named and stored in one expression.
template <class W>
W* Named(W* w, const char* name, const QString& accessible = {}) {
  w->setObjectName(name);
  if (!accessible.isEmpty()) w->setAccessibleName(accessible);
  return w;
}

// The caption doubles as the accessible name, so a button with an empty caption keeps none.
QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
  return Named(new QPushButton(caption, parent), name, caption);
}

QCheckBox* Check(const char* name, const QString& caption, QWidget* parent) {
  return Named(new QCheckBox(caption, parent), name, caption);
}

// A labelled edit; the label is its buddy and gives its accessible name.
QLineEdit* Edit(const char* name, const QString& label, QLayout* into, QWidget* parent) {
  // The label is added to `into` before the edit, so in a horizontal box it sits on the edit's
  // left.
  auto* l = new QLabel(label, parent);
  auto* e = Named(new QLineEdit(parent), name, label);
  l->setBuddy(e);
  into->addWidget(l);
  into->addWidget(e);
  return e;
}

QComboBox* Combo(const char* name, const QString& accessible, QWidget* parent) {
  auto* c = Named(new QComboBox(parent), name, accessible);
  // Each combo grows to its widest item; `BuildTopPanel` sets a minimum width on `ComboBox1` on
  // top of this.
  c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return c;
}

// Radio buttons in a titled box; ids are the item indices.
QButtonGroup* Radios(const char* name, const QString& title, const QStringList& items, QLayout* into,
                     QWidget* parent, bool vertical = false) {
  auto* box = Named(new QGroupBox(title, parent), name, title);
  // The cast gives both branches of the conditional the common type `QBoxLayout*`, which the
  // operator needs.
  QBoxLayout* l = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
  l->setContentsMargins(4, 2, 4, 2);
  // The group is a plain object parented to the box, so it is deleted with the box and takes no
  // place in the layout.
  auto* g = new QButtonGroup(box);
  g->setObjectName(name);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], box);
    b->setObjectName(QString(name) + "_" + QString::number(i));
    b->setAccessibleName(items[i]);
    // With ids equal to indices, `checkedId()` gives the chosen index, or -1 when no button is
    // checked; `ReadSettings` relies on this.
    g->addButton(b, i);
    l->addWidget(b);
  }
  into->addWidget(box);
  return g;
}

QTableWidget* Table(const char* name, const QString& accessible, QWidget* parent) {
  auto* t = Named(new QTableWidget(parent), name, accessible);
  // Both headers are hidden, so any heading the user sees comes from the grid's own first rows,
  // which `StyleCell` paints as headers.
  t->horizontalHeader()->hide();
  t->verticalHeader()->hide();
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  return t;
}

// Rebuilds the table from a `ShukeiGrid`, one new item per cell. The items are enabled and
// selectable but not editable; `ShowSheet` adds the editable flag cell by cell afterwards.
void FillTable(QTableWidget* t, const ShukeiGrid& g) {
  t->clearContents();
  t->setRowCount(g.RowCount());
  t->setColumnCount(g.ColCount());
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColCount(); ++c) {
      // `ShukeiGrid::At` takes the column first and the row second, the reverse of `setItem`.
      auto* item = new QTableWidgetItem(Q(g.At(c, r)));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      t->setItem(r, c, item);
    }
}

// Amounts and prices read "#,###0".
QString Thousands(const std::string& text) {
  // Empty or non-numeric text comes back unchanged. A number is rounded with `Round` and grouped
  // in threes from the right.
  double v = 0;
  if (text.empty() || !TryTextToReal(text, v)) return Q(text);
  QString digits = QString::number(std::llabs(Round(v)));
  // Commas go in from the right, so earlier inserts never shift the later positions. For
  // "-1234567" the digits "1234567" (size 7) get a comma at 4 ("1234,567"), then at 1
  // ("1,234,567"), then stop at -2; the sign is put back in front: "-1,234,567".
  for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, ',');
  return (Round(v) < 0 ? "-" : "") + digits;
}

// The sheet's cells draw their own colours: the current row, column or
// cell has one of its own, so the selection paints nothing over it.
class SheetDelegate : public GridEnterDelegate {
 public:
  using GridEnterDelegate::GridEnterDelegate;
  // Clearing `State_Selected` makes the base delegate paint the item's own background rather than
  // the selection highlight. This leaves the cursor colours to `StyleCell`.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    o.state &= ~QStyle::State_Selected;
    GridEnterDelegate::paint(p, o, index);
  }
};

}  // namespace

// Copies the project header and floor names from the global state into `d_` and wires the address
// and progress callbacks, then builds the controls and sizes the window. The progress lambda uses
// `ProgressBar1`, which exists only once `BuildControls` has run.
TFiniShukeiForm::TFiniShukeiForm(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName("FiniShukeiForm");
  setWindowTitle("結果集計");
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  d_.WorkFolder = workFolder;
  d_.ShareFolder = shareFolder;
  const GlobalState& g = G();
  d_.ProjectName = g.BukkenHeader.ProjectName;
  d_.BuildingArea = g.BukkenHeader.BuildingArea;
  d_.TotalFloorArea = g.BukkenHeader.TotalFloorArea;
  d_.BasementFloors = g.BukkenHeader.BasementFloors;
  d_.AboveFloors = g.BukkenHeader.AboveFloors;
  d_.PenthouseFloors = g.BukkenHeader.PenthouseFloors;
  // Floor names are taken from index 1 up to the clamped count, so index 0 is never copied. For
  // example, a `FloorCount` of 3 copies entries 1, 2 and 3, and a negative count copies none.
  for (int f = 1; f <= std::clamp(g.FloorCount, 0, kMaxFloorEntries); ++f)
    d_.FloorNames.push_back(g.FloorNameTable[static_cast<size_t>(f)]);
  OpenAddress = [this](const QString& address) { OpenReferenceAddress(address, d_.ShareFolder); };
  d_.Progress = [this](int pos, int max) {
    ProgressBar1->setMaximum(max);
    ProgressBar1->setValue(pos);
  };
  BuildControls();
  // As large as the sheet needs, within the screen (its frame included).
  QSize size(1280, 800);
  // `boundedTo` takes the smaller of each dimension. For example, an available area of 1366x728
  // less 40x60 gives 1326x668, and the window opens at 1280x668.
  if (QScreen* sc = screen()) size = size.boundedTo(sc->availableGeometry().size() - QSize(40, 60));
  resize(size);
}

TFiniShukeiForm::~TFiniShukeiForm() = default;

// --- building ----------------------------------------------------------------------

void TFiniShukeiForm::BuildControls() {
  // The panels stack top to bottom in this order. The splitter that follows takes all the spare
  // height (stretch 1).
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(3);
  outer->addWidget(BuildTopPanel());
  outer->addWidget(BuildConditionPanel());
  outer->addWidget(BuildOtherPanel());
  outer->addWidget(BuildRangePanel());
  outer->addWidget(BuildPartNamePanel());

  auto* split = new QSplitter(Qt::Horizontal, this);
  sgrFiniShukei = Table("sgrFiniShukei", "集計表", split);
  // The delegate gets a callback for Enter while editing and is parented to the table, so it lives
  // as long as the table.
  sheetDelegate_ = new SheetDelegate([this](int row, int col) { SheetEnter(row, col); }, sgrFiniShukei);
  sgrFiniShukei->setItemDelegate(sheetDelegate_);
  sgrFiniShukei->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
  // The table is watched for key presses (Enter moves down) and its viewport for resizes (columns
  // are refitted), both in `eventFilter`.
  sgrFiniShukei->installEventFilter(this);
  sgrFiniShukei->viewport()->installEventFilter(this);
  connect(sgrFiniShukei, &QTableWidget::itemChanged, this, &TFiniShukeiForm::SheetItemChanged);
  // While `filling_` is set, `ShowSheet` restyles every cell itself after moving the cursor, so
  // the partial restyle is skipped; `SheetCellSelected` checks `filling_` on its own.
  connect(sgrFiniShukei, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
    if (!filling_) StyleAround(row, col, oldRow, oldCol);
    SheetCellSelected(row, col);
  });
  StringGrid1 = Table("StringGrid1", "工事別集計", split);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->hide();
  split->addWidget(sgrFiniShukei);
  split->addWidget(StringGrid1);
  split->addWidget(BuildWebPane());
  // Extra width is shared 4:1:2 between the sheet, the cost grid and the web pane.
  split->setStretchFactor(0, 4);
  split->setStretchFactor(1, 1);
  split->setStretchFactor(2, 2);
  outer->addWidget(split, 1);
  ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
  ProgressBar1->setFixedHeight(8);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setStyleSheet("QProgressBar::chunk { background: #FF0000; }");
  // The bar stays hidden except while `RefreshShukeiView` runs for the `kViewTypes` view, when
  // `d_.Progress` drives it.
  ProgressBar1->hide();
  outer->addWidget(ProgressBar1);
}

QWidget* TFiniShukeiForm::BuildTopPanel() {
  auto* p = new QWidget(this);
  auto* l = new QHBoxLayout(p);
  l->setContentsMargins(0, 0, 0, 0);
  auto* viewLabel = new QLabel("表示", p);
  ComboBox1 = Combo("ComboBox1", "表示", p);
  viewLabel->setBuddy(ComboBox1);
  int widest = 0;
  // The widest of all view names sets the minimum width, so changing the view never resizes the
  // combo.
  for (const char* v : kViewNames) {
    ComboBox1->addItem(Q(v));
    widest = std::max(widest, ComboBox1->fontMetrics().horizontalAdvance(Q(v)));
  }
  ComboBox1->setMinimumWidth(widest + 48);  // the text, the frame and the arrow
  auto* typeLabel = new QLabel("工事", p);
  ComboBox2 = Combo("ComboBox2", "工事", p);
  typeLabel->setBuddy(ComboBox2);
  for (QWidget* w : std::initializer_list<QWidget*>{viewLabel, ComboBox1, typeLabel, ComboBox2}) l->addWidget(w);
  BitBtn2 = Button("BitBtn2", "TEXT", p);
  BitBtn2->setToolTip("表示中データのテキストファイルを作成し、データフォルダに保存します。");
  BitBtn4 = Button("BitBtn4", "CSV", p);
  BitBtn4->setToolTip("表示中データのCSVファイル（Excelファイル）を作成し、データフォルダに保存します。");
  BitBtn3 = Button("BitBtn3", "Excel", p);
  BitBtn3->setToolTip("表示中のデータ形式でExcelブック（.xlsx）に書き出し、データフォルダに保存します。");
  BitBtn1 = Button("BitBtn1", "内訳印刷", p);
  Panel9 = Button("Panel9", "ﾌﾟﾘﾝﾀ", p);
  Panel9->setStyleSheet("QPushButton { background: #008000; color: white; }");
  CheckBox2 = Check("CheckBox2", "集計条件", p);
  CheckBox4 = Check("CheckBox4", "その他の機能", p);
  CheckBox9 = Check("CheckBox9", "インターネットを閲覧・参照", p);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn2, BitBtn4, BitBtn3, BitBtn1, Panel9, CheckBox2, CheckBox4,
                                                    CheckBox9})
    l->addWidget(w);
  l->addStretch(1);

  // Both combos refresh only when `filling_` is false. Code that sets their index (`FormShow`,
  // `RefreshShukeiView`) raises the flag first.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) RefreshShukeiView();
  });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) RefreshShukeiView();
  });
  // The kinds 0, 1 and 2 select text, CSV and workbook output in `ExportClicked`.
  connect(BitBtn2, &QPushButton::clicked, this, [this] { ExportClicked(0); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { ExportClicked(1); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { ExportClicked(2); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFiniShukeiForm::PrintClicked);
  // The printer chosen here is the one the breakdown print starts from.
  connect(Panel9, &QPushButton::clicked, this, [this] {
    // The printer is made on first use. Until this button is pressed `printer_` is null, and
    // `PrintClicked` passes that null on.
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPrintDialog(printer_.get(), this).exec();
  });
  // These three boxes only show or hide their panels; they take no part in the totals.
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) { conditionPanel_->setVisible(on); });
  connect(CheckBox4, &QCheckBox::toggled, this, [this](bool on) { otherPanel_->setVisible(on); });
  connect(CheckBox9, &QCheckBox::toggled, this, [this](bool on) { Panel33->setVisible(on); });
  return p;
}

QWidget* TFiniShukeiForm::BuildConditionPanel() {
  conditionPanel_ = Named(new QWidget(this), "Panel6");
  auto* grid = new QGridLayout(conditionPanel_);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* row1 = new QHBoxLayout;
  CheckBox6 = Check("CheckBox6", "全部位集計", conditionPanel_);
  // "All parts" starts checked with no `RadioGroup4` button checked, so `ReadSettings` reads
  // `PartKind` as -1 until a part kind is chosen.
  CheckBox6->setChecked(true);
  row1->addWidget(CheckBox6);
  RadioGroup4 = Radios("RadioGroup4", "部位", {"内部", "外部", "同軸", "外構", "建具", "断熱"}, row1, conditionPanel_);
  RadioGroup2 = Radios("RadioGroup2", "並び順", {"工種順優先", "FN部位優先"}, row1, conditionPanel_);
  // Defaults: the first order, the fourth wall grouping (index 3) and, below, the second subtotal
  // rounding (100).
  RadioGroup2->button(0)->setChecked(true);
  row1->addStretch(1);
  grid->addLayout(row1, 0, 0);
  auto* row2 = new QHBoxLayout;
  CheckBox5 = Check("CheckBox5", "細明細集計", conditionPanel_);
  row2->addWidget(CheckBox5);
  RadioGroup3 = Radios("RadioGroup3", "壁の集計",
                       {"個別", "柱+RC壁+2次壁", "柱+RC壁", "RC壁+2次壁", "柱+RC壁+2次壁+梁"}, row2, conditionPanel_);
  RadioGroup3->button(3)->setChecked(true);
  CheckBox3 = Check("CheckBox3", "巾木は材料毎に集計", conditionPanel_);
  CheckBox3->setChecked(true);
  row2->addWidget(CheckBox3);
  row2->addStretch(1);
  grid->addLayout(row2, 1, 0);
  auto* row3 = new QHBoxLayout;
  auto* prefixLabel = new QLabel("名称の前に部位", conditionPanel_);
  CheckListBox1 = Named(new QListWidget(conditionPanel_), "CheckListBox1", "名称の前に部位");
  prefixLabel->setBuddy(CheckListBox1);
  CheckListBox1->setFlow(QListView::LeftToRight);
  // One text line tall with left-to-right flow, so the prefix words sit in a single row.
  CheckListBox1->setFixedHeight(CheckListBox1->fontMetrics().height() + 12);
  for (const char* w : kPrefixWords) {
    auto* item = new QListWidgetItem(Q(w), CheckListBox1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Checked);
  }
  // Sized for seven items, the most `ReadSettings` reads back into `Prefixed`.
  CheckListBox1->setMinimumWidth(CheckListBox1->fontMetrics().horizontalAdvance("天井天井") * 7);
  row3->addWidget(prefixLabel);
  row3->addWidget(CheckListBox1);
  Edit9 = Edit("Edit9", "数量を四捨五入する位（小数点第1～4位）", row3, conditionPanel_);
  // "3" is within the values `Edit9KeyUp` accepts: empty or "1" to "4".
  Edit9->setText("3");
  Edit9->setMaximumWidth(40);
  // Watched for key releases, which `eventFilter` hands to `Edit9KeyUp` to check the text.
  Edit9->installEventFilter(this);
  RadioGroup5 = Radios("RadioGroup5", "小計の丸め", {"10", "100", "1000", "10000"}, row3, conditionPanel_);
  RadioGroup5->button(1)->setChecked(true);
  CheckBox7 = Check("CheckBox7", "部屋毎に明細", conditionPanel_);
  CheckBox7->setChecked(true);
  CheckBox8 = Check("CheckBox8", "部屋列を文字幅に合わせる", conditionPanel_);
  CheckBox8->setChecked(true);
  row3->addWidget(CheckBox7);
  row3->addWidget(CheckBox8);
  row3->addStretch(1);
  grid->addLayout(row3, 2, 0);
  conditionPanel_->hide();

  auto refresh = [this] {
    if (!filling_) RefreshShukeiView();
  };
  // `clicked` and `idClicked` come only from the user, not from `setChecked`, so code that sets
  // these controls does not start a refresh.
  for (QCheckBox* c : {CheckBox3, CheckBox5, CheckBox7, CheckBox8}) connect(c, &QCheckBox::clicked, this, refresh);
  for (QButtonGroup* g : {RadioGroup2, RadioGroup3, RadioGroup5}) connect(g, &QButtonGroup::idClicked, this, refresh);
  // Items are added before this connection, so building the list does not refresh. Later
  // check-state changes refresh unless `filling_` is set.
  connect(CheckListBox1, &QListWidget::itemChanged, this, refresh);
  // Unchecking "all parts" does nothing. Checking it clears every part kind and refreshes.
  connect(CheckBox6, &QCheckBox::clicked, this, [this, refresh](bool on) {
    if (!on) return;
    // An exclusive group will not let its checked button be unchecked, so exclusivity is dropped
    // while all buttons are cleared and then restored.
    RadioGroup4->setExclusive(false);
    for (auto* b : RadioGroup4->buttons()) b->setChecked(false);
    RadioGroup4->setExclusive(true);
    refresh();
  });
  // Picking a part kind unchecks "all parts". `setChecked` emits no `clicked`, so the handler
  // above does not run and the refresh happens once.
  connect(RadioGroup4, &QButtonGroup::idClicked, this, [this, refresh] {
    CheckBox6->setChecked(false);
    refresh();
  });
  return conditionPanel_;
}

QWidget* TFiniShukeiForm::BuildOtherPanel() {
  otherPanel_ = Named(new QWidget(this), "Panel3");
  auto* v = new QVBoxLayout(otherPanel_);
  v->setContentsMargins(0, 0, 0, 0);
  auto* row1 = new QHBoxLayout;
  // ﾍﾟｰｼﾞ印刷 and the edit beside it are kept as they are: nothing reads them.
  CheckBox11 = Check("CheckBox11", "ﾍﾟｰｼﾞ印刷", otherPanel_);
  Edit10 = Named(new QLineEdit(otherPanel_), "Edit10", "ﾍﾟｰｼﾞ印刷の欄");
  Edit10->setMaximumWidth(Edit10->fontMetrics().horizontalAdvance("0000000000") + 12);
  Button7 = Button("Button7", "BCS1", otherPanel_);
  Button8 = Button("Button8", "BCS2", otherPanel_);
  Button12 = Button("Button12", "BCS5", otherPanel_);
  Button10 = Button("Button10", "BCSヘルプ", otherPanel_);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox11, Edit10, Button7, Button8, Button12, Button10})
    row1->addWidget(w);
  row1->addStretch(1);
  v->addLayout(row1);
  auto* row2 = new QHBoxLayout;
  Button3 = Button("Button3", "[工種別集計表①] 部位表示", otherPanel_);
  Button9 = Button("Button9", "CSV_S", otherPanel_);
  row2->addWidget(Button3);
  row2->addWidget(Button9);
  auto* floorLabel = new QLabel("階", otherPanel_);
  ComboBox3 = Combo("ComboBox3", "階", otherPanel_);
  floorLabel->setBuddy(ComboBox3);
  row2->addWidget(floorLabel);
  row2->addWidget(ComboBox3);
  // The number before のＢＣＳ作成 and 二次壁 are not read either.
  SpinEdit1 = Named(new QSpinBox(otherPanel_), "SpinEdit1", "のＢＣＳ作成");
  SpinEdit1->setRange(0, 99);
  auto* bcsLabel = new QLabel("のＢＣＳ作成", otherPanel_);
  bcsLabel->setBuddy(SpinEdit1);
  CheckBox12 = Check("CheckBox12", "二次壁", otherPanel_);
  CheckBox1 = Check("CheckBox1", "部屋属性別集計(ｱﾝﾀﾞｰﾊﾞｰ）", otherPanel_);
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit1, bcsLabel, CheckBox12, CheckBox1}) row2->addWidget(w);
  row2->addStretch(1);
  v->addLayout(row2);
  Panel5 = Named(new QFrame(otherPanel_), "Panel5");
  auto* help = new QVBoxLayout(Panel5);
  for (const char* line :
       {"BCS1・・・名称、仕様は下段のみの表示です。長い文字列は途中でカットされます。（名称３２バイト、仕様３０バイト）",
        "BCS2・・・名称、仕様がそれぞれ３２バイト、３０バイトの制限を越えた場合、超えた分は上段に表示されます。",
        "BCS形式のCSVファイルが作成されます。", "ファイル名は選択されている工事種類の名称が先頭につきます。",
        "例　全工事BCS1.csv        左官BCS2.csv"})
    help->addWidget(new QLabel(Q(line), Panel5));
  Button11 = Button("Button11", "閉じる", Panel5);
  help->addWidget(Button11, 0, Qt::AlignLeft);
  Panel5->hide();
  v->addWidget(Panel5);
  otherPanel_->hide();

  // Kinds 1 and 2 both go to `RunBcs12` (2 with its flag set), kind 3 (CSV_S) to `RunBcs3` and
  // kind 5 to `RunBcs5`.
  connect(Button7, &QPushButton::clicked, this, [this] { Bcs(1); });
  connect(Button8, &QPushButton::clicked, this, [this] { Bcs(2); });
  connect(Button12, &QPushButton::clicked, this, [this] { Bcs(5); });
  connect(Button9, &QPushButton::clicked, this, [this] { Bcs(3); });
  connect(Button10, &QPushButton::clicked, this, [this] { Panel5->show(); });
  connect(Button11, &QPushButton::clicked, this, [this] { Panel5->hide(); });
  connect(Button3, &QPushButton::clicked, this, &TFiniShukeiForm::Button3Click);
  connect(CheckBox1, &QCheckBox::clicked, this, &TFiniShukeiForm::CheckBox1Click);
  // The floor index goes straight into `d_.Set.Floor`; an index of -1 from an emptied combo is
  // stored as 0.
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this](int i) { d_.Set.Floor = std::max(i, 0); });
  return otherPanel_;
}

QWidget* TFiniShukeiForm::BuildRangePanel() {
  rangePanel_ = Named(new QWidget(this), "RangePanel");
  auto* v = new QVBoxLayout(rangePanel_);
  v->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  auto* l = new QLabel("歩掛範囲", rangePanel_);
  ComboBox5 = Combo("ComboBox5", "歩掛範囲", rangePanel_);
  l->setBuddy(ComboBox5);
  CheckBox10 = Check("CheckBox10", "編集・新規", rangePanel_);
  row->addWidget(l);
  row->addWidget(ComboBox5);
  row->addWidget(CheckBox10);
  row->addStretch(1);
  v->addLayout(row);
  rangeEditor_ = Named(new QWidget(rangePanel_), "RangeEditor");
  auto* e = new QHBoxLayout(rangeEditor_);
  e->setContentsMargins(0, 0, 0, 0);
  Edit3 = Edit("Edit3", "歩掛ﾀｲﾌﾟ名", e, rangeEditor_);
  // The two arrays are parallel. `rangeEdits_` keeps the five edits in this order, which
  // `RangeEdits` and `SetRangeEdits` index from 0 to 4.
  const char* names[5] = {"Edit4", "Edit5", "Edit6", "Edit7", "Edit8"};
  const char* labels[5] = {"屋根", "外壁", "内部床", "内部壁", "内部天井"};
  for (int k = 0; k < 5; ++k) {
    rangeEdits_[static_cast<size_t>(k)] = Edit(names[k], labels[k], e, rangeEditor_);
    // Every edit takes its minimum width from the first edit's font, since all five share the
    // panel's font.
    rangeEdits_[static_cast<size_t>(k)]->setMinimumWidth(rangeEdits_[0]->fontMetrics().horizontalAdvance("0.00-0.000"));
  }
  BitBtn5 = Button("BitBtn5", "新規", rangeEditor_);
  BitBtn6 = Button("BitBtn6", "更新", rangeEditor_);
  e->addWidget(BitBtn5);
  e->addWidget(BitBtn6);
  e->addStretch(1);
  v->addWidget(rangeEditor_);
  rangeEditor_->hide();
  rangePanel_->hide();
  // `activated` fires only on a user choice, so the `setCurrentIndex` calls in `FormShow` and
  // `StoreRangeSet` do not re-enter `ComboBox5Change`.
  connect(ComboBox5, &QComboBox::activated, this, &TFiniShukeiForm::ComboBox5Change);
  connect(CheckBox10, &QCheckBox::toggled, this, [this](bool on) {
    rangeEditor_->setVisible(on);
    // Opening the editor loads the chosen set's name and five ranges; closing it keeps the texts.
    if (on) SetRangeEdits(d_.RangeChosen);
  });
  connect(BitBtn5, &QPushButton::clicked, this, &TFiniShukeiForm::BitBtn5Click);
  connect(BitBtn6, &QPushButton::clicked, this, &TFiniShukeiForm::BitBtn6Click);
  return rangePanel_;
}

QWidget* TFiniShukeiForm::BuildPartNamePanel() {
  pnBuiDisp = Named(new QGroupBox("工種別集計表①出力関連設定", this), "pnBuiDisp");
  auto* h = new QHBoxLayout(pnBuiDisp);
  auto* left = new QVBoxLayout;
  RadioGroup1 = Radios("RadioGroup1", "　部位（床、巾木、壁．．．）の表示", {"既定", "任意", "非表示"}, left, pnBuiDisp,
                       true);
  RadioGroup1->button(1)->setChecked(true);
  Button5 = Button("Button5", "既定ｺﾋﾟｰ", pnBuiDisp);
  Button4 = Button("Button4", "決　　定　（閉じる）", pnBuiDisp);
  left->addWidget(Button5);
  left->addWidget(Button4);
  left->addStretch(1);
  h->addLayout(left);
  // Builds a labelled two-column table into `h`. The lambda captures by reference, which holds
  // because it is used only inside this method.
  auto grid = [&](const char* name, const char* label, int rows) {
    auto* box = new QVBoxLayout;
    auto* l = new QLabel(label, pnBuiDisp);
    auto* t = Named(new QTableWidget(rows, 2, pnBuiDisp), name, label);
    l->setBuddy(t);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->addWidget(l);
    box->addWidget(t);
    h->addLayout(box);
    return t;
  };
  // Row 0 holds the two headings, and rows 1 to `kPartNameRows` hold the names.
  sgrBuiBases = grid("sgrBuiBases", "既定部位", kPartNameRows + 1);
  sgrBuiBases->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgrBuiShinki = grid("sgrBuiShinki", "任意", 23);
  // Watched so that column 1 refuses typing and Enter moves down column 0 (see `eventFilter`).
  sgrBuiShinki->installEventFilter(this);
  for (QTableWidget* t : {sgrBuiBases, sgrBuiShinki}) {
    t->setColumnWidth(0, t->fontMetrics().horizontalAdvance("雑・延長雑・延長") + 12);
    t->setColumnWidth(1, t->fontMetrics().horizontalAdvance("雑・延長雑・延長") + 12);
    t->setMinimumWidth(t->columnWidth(0) + t->columnWidth(1) + 24);
    // The fixed names show whole; the user's grid scrolls to its spare rows.
    t->setMinimumHeight((kPartNameRows + 1) * t->verticalHeader()->defaultSectionSize() + 4);
  }
  h->addStretch(1);
  pnBuiDisp->hide();
  connect(RadioGroup1, &QButtonGroup::idClicked, this, &TFiniShukeiForm::RadioGroup1Click);
  connect(Button5, &QPushButton::clicked, this, &TFiniShukeiForm::Button5Click);
  connect(Button4, &QPushButton::clicked, this, &TFiniShukeiForm::Button4Click);
  return pnBuiDisp;
}

QWidget* TFiniShukeiForm::BuildWebPane() {
  Panel33 = Named(new QWidget(this), "Panel33");
  auto* g = new QGridLayout(Panel33);
  g->setContentsMargins(2, 0, 0, 0);
  ComboBox4 = Combo("ComboBox4", "お気に入り", Panel33);
  auto* l14 = new QLabel("HP名", Panel33);
  Edit14 = Named(new QLineEdit(Panel33), "Edit14", "HP名");
  l14->setBuddy(Edit14);
  auto* l15 = new QLabel("ｱﾄﾞﾚｽ", Panel33);
  Edit15 = Named(new QLineEdit(Panel33), "Edit15", "ｱﾄﾞﾚｽ");
  l15->setBuddy(Edit15);
  BitBtn19 = Button("BitBtn19", "削除", Panel33);
  BitBtn22 = Button("BitBtn22", "参照", Panel33);
  BitBtn22->setStyleSheet("color: green;");
  // No page is shown inside the window: the pane names the address the
  // desktop's browser was asked to open.
  webAddress_ = Named(new QLabel("about:blank", Panel33), "WebBrowser1");
  webAddress_->setWordWrap(true);
  webAddress_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  g->addWidget(ComboBox4, 0, 0, 1, 4);
  g->addWidget(l14, 1, 0);
  g->addWidget(Edit14, 1, 1);
  g->addWidget(BitBtn19, 1, 2);
  g->addWidget(BitBtn22, 1, 3);
  g->addWidget(l15, 2, 0);
  g->addWidget(Edit15, 2, 1, 1, 3);
  g->addWidget(webAddress_, 3, 0, 1, 4);
  g->setRowStretch(3, 1);
  Panel33->hide();
  connect(ComboBox4, &QComboBox::activated, this, &TFiniShukeiForm::ComboBox4Change);
  connect(BitBtn22, &QPushButton::clicked, this, &TFiniShukeiForm::BitBtn22Click);
  connect(BitBtn19, &QPushButton::clicked, this, &TFiniShukeiForm::BitBtn19Click);
  return Panel33;
}

// --- opening and closing --------------------------------------------------------------

void TFiniShukeiForm::showEvent(QShowEvent* e) {
  // `shown_` makes `FormShow` run on the first show only, so hiding and showing the dialog again
  // reloads nothing.
  QDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TFiniShukeiForm::FormShow() {
  // `filling_` stays raised while every combo is refilled and positioned, so none of their change
  // handlers refresh. The sheet is then shown as `LoadShukei` left it in `d_`, without a refresh.
  filling_ = true;
  // These four buttons stay disabled until `CheckBox1Click` runs while the `kViewKouji` view is
  // chosen.
  for (QPushButton* b : {Button7, Button8, Button10, Button3}) b->setEnabled(false);
  LoadShukei(d_);
  ComboBox2->clear();
  for (const auto& w : WorkTypeItems(d_)) ComboBox2->addItem(Q(w));
  ComboBox2->setCurrentIndex(0);
  partNames_ = LoadPartNames(d_.WorkFolder, d_.ShareFolder);
  ShowDefaultPartNames();
  ShowCustomPartNames();
  ComboBox3->clear();
  for (const auto& f : ShukeiFloorItems(d_)) ComboBox3->addItem(Q(f));
  ComboBox3->setCurrentIndex(0);
  ComboBox1->setCurrentIndex(0);
  GoSetMyFavariteHPToCombobox4();
  ComboBox5->clear();
  for (const auto& n : RangeSetNames(d_)) ComboBox5->addItem(Q(n));
  ComboBox5->setCurrentIndex(0);
  SetRangeEdits(0);
  filling_ = false;
  // The stored mode is clamped before indexing the group, since `button()` has nothing for other
  // ids. `setChecked` emits no `idClicked`, so for modes 0 and 2 `RadioGroup1Click` is called by
  // hand to derive the names; mode 1 keeps the loaded names.
  const int mode = std::clamp(partNames_.Mode, 0, 2);
  RadioGroup1->button(mode)->setChecked(true);
  if (mode != 1) RadioGroup1Click(mode);
  ShowSheet();
  ComboBox1->setFocus();
}

void TFiniShukeiForm::done(int r) {
  try {
    // A save error is reported, but the dialog still closes with the given result.
    SaveShukeiOnClose(d_);
  } catch (const FileError& e) {
    ShowError(e.what());
  }
  QDialog::done(r);
}

// --- the refresh ---------------------------------------------------------------------

void TFiniShukeiForm::ReadSettings() {
  // Copies every totalling control into `d_.Set`. Refreshes, exports and BCS runs call it first so
  // that they use what the controls show.
  ShukeiSettings& s = d_.Set;
  s.View = ComboBox1->currentIndex();
  s.WorkType = S(ComboBox2->currentText());
  s.AllParts = CheckBox6->isChecked();
  // This is -1 while "all parts" is checked, since no part-kind button is then checked.
  s.PartKind = RadioGroup4->checkedId();
  s.Order = std::max(RadioGroup2->checkedId(), 0);
  s.Detailed = CheckBox5->isChecked();
  s.WallMerge = std::max(RadioGroup3->checkedId(), 0);
  s.MergeSkirting = CheckBox3->isChecked();
  // At most seven prefix flags are read, and only as many as the list holds.
  for (int i = 0; i < CheckListBox1->count() && i < 7; ++i)
    s.Prefixed[static_cast<size_t>(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
  s.RoundPosition = S(Edit9->text());
  const int rounding[4] = {10, 100, 1000, 10000};
  // The clamp maps -1 (nothing checked) to index 0. For example, id 1 gives 100 and id 3 gives
  // 10000.
  s.SubtotalRounding = rounding[std::clamp(RadioGroup5->checkedId(), 0, 3)];
  s.RoomPerRoom = CheckBox7->isChecked();
  s.FitRoomColumns = CheckBox8->isChecked();
}

// Reads the settings, recomputes `d_` and shows the result; when the computation refuses, it puts
// the combos back instead. The range panel is hidden first and shown again only for the check
// view.
void TFiniShukeiForm::RefreshShukeiView() {
  rangePanel_->hide();
  rangeEditor_->hide();
  ReadSettings();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The progress bar is visible only during a `kViewTypes` refresh and is hidden again once the
  // call returns.
  ProgressBar1->setVisible(d_.Set.View == kViewTypes);
  const bool ok = vorb::RefreshShukeiView(d_, RangeEdits());
  ProgressBar1->hide();
  QApplication::restoreOverrideCursor();
  filling_ = true;
  // With `filling_` raised, setting the combos back does not trigger another refresh.
  // `d_.Set.View` is also reset, so later reads match the sheet still shown.
  if (!ok) {
    // Refused: the boxes show the view and the work type still shown.
    ComboBox1->setCurrentIndex(d_.Set.ViewShown);
    ComboBox2->setCurrentIndex(acceptedWorkType_);
    d_.Set.View = d_.Set.ViewShown;
    filling_ = false;
    return;
  }
  // Remembered so that the next refused refresh can put `ComboBox2` back to this work type.
  acceptedWorkType_ = ComboBox2->currentIndex();
  ComboBox1->setCurrentIndex(d_.Set.View);
  filling_ = false;
  ShowSheet();
  if (d_.Set.View == kViewCheck) rangePanel_->show();
}

std::array<std::string, 5> TFiniShukeiForm::RangeEdits() const {
  std::array<std::string, 5> r;
  for (size_t k = 0; k < 5; ++k) r[k] = S(rangeEdits_[k]->text());
  return r;
}

// An index outside `PermissibleRanges`, such as -1 from an empty combo, leaves the edits as they
// are.
void TFiniShukeiForm::SetRangeEdits(int set) {
  if (set < 0 || set >= static_cast<int>(d_.PermissibleRanges.size())) return;
  const RangeSet r = SplitRangeSet(d_.PermissibleRanges[static_cast<size_t>(set)].Text());
  Edit3->setText(Q(r.Name));
  for (size_t k = 0; k < 5; ++k) rangeEdits_[k]->setText(Q(r.Ranges[k]));
}

void TFiniShukeiForm::ShowSheet() {
  // The outer state of `filling_` is saved and restored, so a call from inside another filling
  // step does not lower the flag early. Meanwhile the `itemChanged` signals from filling and
  // styling are ignored.
  const bool was = filling_;
  filling_ = true;
  const ShukeiGrid& g = d_.Sheet;
  FillTable(sgrFiniShukei, g);
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColCount(); ++c)
      if (Editable(r, c)) sgrFiniShukei->item(r, c)->setFlags(sgrFiniShukei->item(r, c)->flags() | Qt::ItemIsEditable);
  SetTheObjColumWidths();
  // The saved cursor is kept within the grid's last row and column.
  sgrFiniShukei->setCurrentCell(std::min(g.Row, g.RowCount() - 1), std::min(g.Col, g.ColCount() - 1));
  // Styling comes after the cursor is placed, because `StyleCell` colours cells by the current row
  // and column.
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColCount(); ++c) StyleCell(r, c);
  ShowCost();
  filling_ = was;
}

// The look of one cell of the shown sheet; the current row, column or cell
// takes its own colour, so a move of the cursor styles the cells it left
// and reached again.
void TFiniShukeiForm::StyleCell(int r, int c) {
  // Styles one cell from the view, its position, its text and the cursor. With no item there,
  // nothing is done.
  QTableWidgetItem* item = sgrFiniShukei->item(r, c);
  if (!item) return;
  const ShukeiGrid& g = d_.Sheet;
  const int view = d_.Set.View;
  const int curRow = sgrFiniShukei->currentRow(), curCol = sgrFiniShukei->currentColumn();
  // Cells in the grid's fixed rows or columns default to the button colour, the rest to the base
  // colour; each view then overrides this.
  const bool fixed = r < g.FixedRows || c < g.FixedCols;
  QBrush back = fixed ? palette().button() : palette().base();
  QColor fore = Qt::black;
  bool bold = false, thousands = false, zeroWhenEmpty = false;
  Qt::Alignment align = Qt::AlignLeft;
  const std::string& text = g.At(c, r);
  switch (view) {
    case kViewKouji:
    case kViewTypes: {
      // The work-type and types sheets lay out their columns differently: the name is in column 5
      // or 4, the price in 9 or 10, and the amount in 10 or 11.
      const int nameCol = view == kViewTypes ? 4 : 5;
      const int amountCol = view == kViewTypes ? 11 : 10, priceCol = view == kViewTypes ? 10 : 9;
      if (r == 0) {
        back = kHeaderGreen;
        fore = Qt::white;
        bold = true;
      } else if (g.At(nameCol, r).empty()) {  // a subtotal row
        back = kSubtotalGreen;
        bold = true;
        align = Qt::AlignRight;
        thousands = c == amountCol;
        // Only in the types view does an empty subtotal amount show as "0".
        zeroWhenEmpty = view == kViewTypes;
      } else if (c >= nameCol) {
        // The whole current row turns pink from the name column onward, so moving the cursor
        // restyles the old and new rows.
        back = r == curRow ? kPink : QColor(Qt::white);
        const bool left = view == kViewKouji ? (c == 5 || c == 6 || c == 11) : (c == 4 || c == 5 || c == 12);
        const int qtyCol = view == kViewKouji ? 7 : 6, unitCol = view == kViewKouji ? 8 : 9;
        align = left ? Qt::AlignLeft : c == unitCol ? Qt::AlignHCenter : Qt::AlignRight;
        bold = c == qtyCol;
        thousands = c == priceCol || c == amountCol;
      }
      break;
    }
    // Rooms across: row 0 marks the current column, column 7 holds the quantity, columns 9 and
    // beyond hold room figures, and the rest of the current row turns grey (columns 5 and 6 pink).
    case kViewRoomsAcross:
      if (r == 0) {
        back = c == curCol ? kPink : kHeaderGreen;
        fore = c == curCol ? QColor(Qt::black) : QColor(Qt::white);
        bold = true;
      } else if (c == 7) {
        back = kQuantityYellow;
        bold = true;
        align = Qt::AlignRight;
      } else if (c >= 9) {
        back = r == curRow && c == curCol ? kPink : QColor(Qt::white);
        bold = true;
        align = Qt::AlignRight;
      } else if (r == curRow) {
        back = c == 5 || c == 6 ? kPink : kGrey;
      }
      break;
    // Rooms down: the fixed rows mark the current column from row 2 and column 2, column 1 marks
    // the current row, and from column 2 the room figures follow the current cell.
    case kViewRoomsDown:
      if (r < g.FixedRows) {
        if (r >= 2 && c >= 2 && c == curCol) back = kPink;
        if (r == 4 || r == 5) align = Qt::AlignRight;
        bold = r == 4;
      } else if (c == 1) {
        if (r == curRow) back = kPink;
      } else if (c >= 2) {
        back = r == curRow && c == curCol ? kPink : QColor(Qt::white);
        bold = true;
        align = Qt::AlignRight;
      }
      break;
    // Check view: rows 0–1 are headings, row 2 is a yellow heading, rows 3–5 hold figures in
    // columns 5, 7 and 9, row 6 holds verdicts, and the data lies below.
    case kViewCheck: {
      const bool figures = c == 5 || c == 7 || c == 9;
      if (r <= 1) {
        back = kSubtotalGreen;
        if (c == 5) {
          align = Qt::AlignHCenter;
          bold = true;
        }
      } else if (r == 2) {
        back = kYellow;
        if (c % 2 == 1) align = Qt::AlignHCenter;
      } else if (r <= 5) {
        back = r == 5 ? QBrush(kYellow) : palette().toolTipBase();
        if (figures) {
          align = Qt::AlignHCenter;
          bold = true;
        }
      } else if (r == 6) {
        back = kPink;
        // A verdict and the cell on its right.
        const std::string& v = g.At(c % 2 == 0 ? c : c - 1, r);
        // A verdict containing "外" turns red and takes precedence over one containing "限", which
        // turns yellow. Only columns up to 9 are coloured; for example, column 7 reads its verdict
        // from column 6.
        if (c <= 9 && Contains(v, "外")) {
          back = kRed;
          fore = Qt::white;
        } else if (c <= 9 && Contains(v, "限")) {
          back = kYellow;
        }
      } else {
        if (figures) align = Qt::AlignRight;
        if (r == curRow && c == curCol) {
          back = kHeaderGreen;
          fore = Qt::white;
        }
      }
      break;
    }
    default:
      if (r == 0) {
        back = kHeaderGreen;
        fore = Qt::white;
        bold = true;
      }
      break;
  }
  item->setBackground(back);
  item->setForeground(fore);
  // Each cell gets a copy of the table's font with only the weight changed.
  QFont f = sgrFiniShukei->font();
  f.setBold(bold);
  item->setFont(f);
  item->setTextAlignment(align | Qt::AlignVCenter);
  // Only price and amount cells have their text rewritten. Every caller raises `filling_`, so the
  // resulting `itemChanged` is ignored by `SheetItemChanged`.
  if (thousands) item->setText(text.empty() && zeroWhenEmpty ? QString("0") : Thousands(text));
}

// The cursor moved: the cells whose look follows it are styled again.
void TFiniShukeiForm::StyleAround(int row, int col, int oldRow, int oldCol) {
  // Restyles the full old and new rows and columns. For example, a move from (3,2) to (4,2)
  // restyles rows 3 and 4 and column 2 twice; -1 positions are skipped.
  const bool was = filling_;
  filling_ = true;
  const int rows = sgrFiniShukei->rowCount(), cols = sgrFiniShukei->columnCount();
  for (int r : {oldRow, row})
    if (r >= 0 && r < rows)
      for (int c = 0; c < cols; ++c) StyleCell(r, c);
  for (int c : {oldCol, col})
    if (c >= 0 && c < cols)
      for (int r = 0; r < rows; ++r) StyleCell(r, c);
  filling_ = was;
}

void TFiniShukeiForm::ShowCost() {
  // The cost grid is shown only when `d_.CostShown` is set and is otherwise left hidden and
  // unfilled.
  StringGrid1->setVisible(d_.CostShown);
  if (!d_.CostShown) return;
  FillTable(StringGrid1, d_.Cost);
  for (int r = 0; r < d_.Cost.RowCount(); ++r)
    for (int c = 0; c < d_.Cost.ColCount(); ++c) {
      QTableWidgetItem* item = StringGrid1->item(r, c);
      if (r == 0) {
        item->setBackground(kHeaderGreen);
        item->setForeground(Qt::white);
      } else if (c > 0 && d_.Set.View != kViewCheck) {
        item->setBackground(c == 2 ? QColor(0xFF, 0xE1, 0xFF) : kSubtotalGreen);
      }
      if (c == 1 && d_.Set.View != kViewCheck) {
        item->setText(Thousands(d_.Cost.At(c, r)));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
    }
  // Column 2 appears only in the check view, and outside that view column 1 is formatted with
  // thousands separators.
  StringGrid1->setColumnHidden(2, d_.Set.View != kViewCheck);
  StringGrid1->resizeColumnsToContents();
  // The width is 4 plus the visible columns plus 20, capped at 420. For example, visible columns
  // of 120 and 90 give 234.
  int width = 4;
  for (int c = 0; c < StringGrid1->columnCount(); ++c)
    if (!StringGrid1->isColumnHidden(c)) width += StringGrid1->columnWidth(c);
  StringGrid1->setFixedWidth(std::min(width + 20, 420));
}

void TFiniShukeiForm::SetTheObjColumWidths() {
  // Every column as wide as its texts; the room left in the grid goes to
  // the columns the sheet gives a share of its width, up to that share.
  if (fittingColumns_) return;
  // A viewport resize watched in `eventFilter` calls this method again while it runs; the flag
  // stops that nested run.
  fittingColumns_ = true;
  sgrFiniShukei->resizeColumnsToContents();
  const int room = sgrFiniShukei->viewport()->width();
  // `w` is one percent of the visible width, so each share is a percentage. For example, a
  // 1200-pixel viewport gives `w` 12, and a share of 20 asks for 240 pixels.
  const int w = room / 100;
  std::vector<int> shares;
  switch (d_.Set.View) {
    case kViewKouji: shares = {3, 7, 5, 5, 5, 20, 20, 7, 4, 7, 8}; break;
    case kViewTypes: shares = {5, 7, 7, 10, 20, 20, 7, 5, 4, 4, 6, 7}; break;
    case kViewCheck: shares = {13, 6, 13, 6, 13, 6, 13, 6, 13, 6}; break;
    default: break;
  }
  const int cols = sgrFiniShukei->columnCount();
  // When room columns are not fitted to their text, every room column (from 9 across, from 2 down)
  // is made at least ten percent of the width.
  if (!d_.Set.FitRoomColumns && (d_.Set.View == kViewRoomsAcross || d_.Set.View == kViewRoomsDown)) {
    const int first = d_.Set.View == kViewRoomsAcross ? 9 : 2;
    for (int c = first; c < cols; ++c) sgrFiniShukei->setColumnWidth(c, std::max(sgrFiniShukei->columnWidth(c), w * 10));
  }
  int used = 0, wanted = 0;
  std::vector<int> wants(shares.size(), 0);
  for (int c = 0; c < cols; ++c) used += sgrFiniShukei->columnWidth(c);
  // Each wanted value is the shortfall of a column against its share, and 0 when the column is
  // already wider.
  for (size_t c = 0; c < shares.size() && static_cast<int>(c) < cols; ++c) {
    wants[c] = std::max(0, shares[c] * w - sgrFiniShukei->columnWidth(static_cast<int>(c)));
    wanted += wants[c];
  }
  // The spare width is split in proportion to the shortfalls and never beyond them. For example,
  // spare 300 against wanted 600 gives each column half its shortfall, and spare 900 gives each
  // its full shortfall with 300 left over. The 64-bit product avoids overflow.
  const int spare = room - used;
  if (spare > 0 && wanted > 0)
    for (size_t c = 0; c < wants.size() && static_cast<int>(c) < cols; ++c)
      sgrFiniShukei->setColumnWidth(static_cast<int>(c), sgrFiniShukei->columnWidth(static_cast<int>(c)) +
                                                             static_cast<int>(static_cast<int64_t>(wants[c]) *
                                                                              std::min(spare, wanted) / wanted));
  fittingColumns_ = false;
}

// --- editing the work-type sheet ---------------------------------------------------

bool TFiniShukeiForm::Editable(int row, int col) const {
  // Only the work-type view sorted by the first order can be edited, and never row 0.
  if (d_.Set.View != kViewKouji || d_.Set.Order != 0 || row < 1) return false;
  if (col != 5 && col != 6 && col != 9 && col != 11 && col != 12) return false;
  // A row counts as editable only when its column 7 has text, which leaves out the rows with
  // column 7 empty.
  return !d_.Sheet.At(7, row).empty();
}

void TFiniShukeiForm::SheetItemChanged(QTableWidgetItem* item) {
  if (filling_ || !item) return;
  const int row = item->row(), col = item->column();
  if (!Editable(row, col)) return;
  const std::string text = S(item->text());
  // Column 9 holds the price; the other editable columns are stored as typed with no
  // recalculation.
  if (col == 9) {
    double v = 0;
    if (!CellNumber(text, v)) {
      ShowError(NotRealMessage(text));
      filling_ = true;
      // A rejected price puts back the stored value in its thousands form; `filling_` keeps this
      // `setText` from re-entering the handler.
      item->setText(Thousands(d_.Sheet.At(9, row)));
      filling_ = false;
      return;
    }
    // The raw typed text is stored, and `RecalcRowAmount` then works from `d_`.
    d_.Sheet.Put(9, row, text);
    RecalcRowAmount(d_, row);
    // The amounts change under the open editor: only their texts are set.
    filling_ = true;
    item->setText(Thousands(text));
    // Every row's column 10 text is re-read from `d_.Sheet`, not just the edited row's, and the
    // cost grid is refreshed after.
    for (int r = 1; r < d_.Sheet.RowCount() && r < sgrFiniShukei->rowCount(); ++r)
      if (QTableWidgetItem* a = sgrFiniShukei->item(r, 10)) a->setText(Thousands(d_.Sheet.At(10, r)));
    filling_ = false;
    ShowCost();
    return;
  }
  d_.Sheet.Put(col, row, text);
}

void TFiniShukeiForm::SheetEnter(int row, int col) {
  // Enter moves down the same column, only in the work-type view and only in its editable columns.
  if (d_.Set.View != kViewKouji) return;
  if (col != 5 && col != 6 && col != 9 && col != 11 && col != 12) return;
  const int rows = d_.Sheet.RowCount();
  if (row >= rows - 2) return;
  // For example, with 10 rows and the cursor in row 6, the cursor goes to 7, or to 8 when row 7's
  // column 5 is empty. From row 8 or later nothing moves.
  int next = row + 1;
  if (d_.Sheet.At(5, next).empty() && next + 1 < rows) ++next;  // over the subtotal row
  sgrFiniShukei->setCurrentCell(next, col);
}

void TFiniShukeiForm::SheetCellSelected(int row, int col) {
  // Only the check view reacts to a selection: `SelectCheckCell` gets the column before the row,
  // and the cost grid is redrawn.
  if (filling_ || row < 0 || col < 0) return;
  if (d_.Set.View == kViewCheck) {
    SelectCheckCell(d_, col, row);
    ShowCost();
  }
}

bool TFiniShukeiForm::eventFilter(QObject* watched, QEvent* event) {
  // Resize is passed on (false) after refitting, so the viewport still handles its own resize.
  if (event->type() == QEvent::Resize && sgrFiniShukei && watched == sgrFiniShukei->viewport()) {
    SetTheObjColumWidths();
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter on the sheet is consumed here, so the table never sees it.
    if (watched == sgrFiniShukei && enter) {
      SheetEnter(sgrFiniShukei->currentRow(), sgrFiniShukei->currentColumn());
      return true;
    }
    if (watched == sgrBuiShinki) {
      // Any printable key in column 1 is refused. The grid is then reloaded from `partNames_`,
      // which replaces names typed since they were last stored.
      if (sgrBuiShinki->currentColumn() == 1 && !k->text().isEmpty()) {
        ShowMessage("この列は編集できません。");
        ShowCustomPartNames();
        return true;
      }
      if (enter) {  // (an open editor takes its own keys)
        // Enter after the last row wraps to row 1, skipping the heading row, and always lands in
        // column 0.
        const int next = sgrBuiShinki->currentRow() + 1;
        sgrBuiShinki->setCurrentCell(next >= sgrBuiShinki->rowCount() ? 1 : next, 0);
        return true;
      }
    }
  }
  // `Edit9` is checked after each key release, and the event still goes on to the edit.
  if (event->type() == QEvent::KeyRelease && watched == Edit9) Edit9KeyUp();
  return QDialog::eventFilter(watched, event);
}

void TFiniShukeiForm::Edit9KeyUp() {
  const QString t = Edit9->text();
  // Only "", "1", "2", "3" or "4" pass. For example, typing "12" passes at "1" and is cleared at
  // "12".
  if (t.isEmpty() || t == "1" || t == "2" || t == "3" || t == "4") return;
  ShowMessage("数量を四捨五入する位は、小数点第1位から4位の範囲でなければなりません！");
  Edit9->clear();
  Edit9->setFocus();
}

// --- exports and print -------------------------------------------------------------

void TFiniShukeiForm::ExportClicked(int kind) {
  // Settings are read first so that the files reflect the controls as shown.
  ReadSettings();
  try {
    if (kind == 0) WriteSheetText(d_);
    if (kind == 1) WriteSheetCsv(d_);
    if (kind == 2) {
      // After the workbook is written the user is asked whether to open it, with No as the
      // default; opening goes through `OpenReferenceAddress` with the book's own folder.
      const fs::path book = ExportSheetToWorkbook(d_);
      if (UI().Ask(MsgKind::Confirmation, PathText(book.filename()) + "を作成しました。\r\n開きますか？", Buttons::YesNo,
                   Answer::No, false) == Answer::Yes)
        OpenReferenceAddress(Q(PathText(book)), book.parent_path());
    }
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

void TFiniShukeiForm::PrintClicked() {
  if (UI().Ask(MsgKind::Confirmation, "内訳書の印刷を実行しますか？", Buttons::YesNo, Answer::Yes, false) != Answer::Yes)
    return;
  // The current view's name goes with the sheet into the print job; `printer_` is null unless
  // `Panel9` has been used.
  RunPrintJob(ShukeiSheetJob(d_.Sheet, ComboBox1->currentText()), this, printer_.get());
}

void TFiniShukeiForm::Bcs(int kind) {
  ReadSettings();
  try {
    // Kinds 1 and 2 share `RunBcs12`, and other kinds match none of these calls. The sheet is
    // redrawn even after an error.
    if (kind == 1 || kind == 2) RunBcs12(d_, kind == 2);
    if (kind == 3) RunBcs3(d_);
    if (kind == 5) RunBcs5(d_);
  } catch (const FileError& e) {
    ShowError(e.what());
  }
  ShowSheet();  // the clean-up may have changed cells
}

void TFiniShukeiForm::CheckBox1Click() {
  // A refresh runs only while the work-type view is chosen, and the four BCS and part-name buttons
  // are enabled exactly then.
  const bool sheet = ComboBox1->currentIndex() == kViewKouji;
  if (sheet) RefreshShukeiView();
  for (QPushButton* b : {Button7, Button8, Button10, Button3}) b->setEnabled(sheet);
}

// --- part names ----------------------------------------------------------------------

void TFiniShukeiForm::Button3Click() {
  // Opens the part-name panel and refills the default grid; the user grid keeps its contents.
  pnBuiDisp->show();
  ShowDefaultPartNames();
}

void TFiniShukeiForm::ShowDefaultPartNames() {
  // Row 0 holds the headings, and rows 1 to `kPartNameRows` come from the two fixed name tables.
  sgrBuiBases->setItem(0, 0, new QTableWidgetItem("部位１"));
  sgrBuiBases->setItem(0, 1, new QTableWidgetItem("部位２"));
  for (int i = 0; i < kPartNameRows; ++i) {
    sgrBuiBases->setItem(i + 1, 0, new QTableWidgetItem(Q(kPartNames1[static_cast<size_t>(i)])));
    sgrBuiBases->setItem(i + 1, 1, new QTableWidgetItem(Q(kPartNames2[static_cast<size_t>(i)])));
  }
}

void TFiniShukeiForm::ShowCustomPartNames() {
  sgrBuiShinki->clearContents();
  sgrBuiShinki->setItem(0, 0, new QTableWidgetItem("部位１"));
  sgrBuiShinki->setItem(0, 1, new QTableWidgetItem("部位２"));
  for (int i = 0; i < kPartNameRows; ++i) {
    sgrBuiShinki->setItem(i + 1, 0, new QTableWidgetItem(Q(partNames_.Names[static_cast<size_t>(i)])));
    auto* fixed = new QTableWidgetItem(Q(kPartNames2[static_cast<size_t>(i)]));
    // Column 1 is made read-only here; `eventFilter` also refuses typing in that column.
    fixed->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    sgrBuiShinki->setItem(i + 1, 1, fixed);
  }
  // The heading row is only enabled: it can be neither selected nor edited.
  for (int c = 0; c < 2; ++c) sgrBuiShinki->item(0, c)->setFlags(Qt::ItemIsEnabled);
}

void TFiniShukeiForm::RadioGroup1Click(int mode) {
  // Mode 0 takes names from the default grid, mode 1 from the user grid, and mode 2 empties every
  // name. Each name is cut to 20 bytes by `CutToBytes`.
  partNames_.Mode = mode;
  for (int i = 0; i < kPartNameRows; ++i) {
    std::string name;
    QTableWidget* from = mode == 0 ? sgrBuiBases : mode == 1 ? sgrBuiShinki : nullptr;
    // A missing item yields an empty name.
    if (from && from->item(i + 1, 0)) name = CutToBytes(S(from->item(i + 1, 0)->text()), 20);
    partNames_.Names[static_cast<size_t>(i)] = name;
  }
}

void TFiniShukeiForm::Button5Click() {
  sgrBuiShinki->setItem(0, 0, new QTableWidgetItem("部位１"));
  sgrBuiShinki->setItem(0, 1, new QTableWidgetItem("部位２"));
  for (int i = 0; i < kPartNameRows; ++i) {
    sgrBuiShinki->setItem(i + 1, 0, new QTableWidgetItem(Q(kPartNames1[static_cast<size_t>(i)])));
    // Column 1 is changed through `setText`, so its items keep their read-only flags. It needs the
    // items `ShowCustomPartNames` created in `FormShow`.
    sgrBuiShinki->item(i + 1, 1)->setText(Q(kPartNames2[static_cast<size_t>(i)]));
  }
}

void TFiniShukeiForm::Button4Click() {
  // Reads the user grid into `partNames_`, noting whether any name is empty after the cut.
  bool missing = false;
  for (int i = 0; i < kPartNameRows; ++i) {
    QTableWidgetItem* item = sgrBuiShinki->item(i + 1, 0);
    const std::string name = item ? CutToBytes(S(item->text()), 20) : std::string();
    partNames_.Names[static_cast<size_t>(i)] = name;
    missing = missing || name.empty();
  }
  try {
    // The names are always saved to the work folder and, if the user agrees, to the share folder
    // too. A save error stops here, before the mode is applied.
    SavePartNames(d_.WorkFolder, partNames_);
    if (UI().Ask(MsgKind::Confirmation, "任意設定を共有データとして保存しますか？", Buttons::YesNo, Answer::Yes,
                 false) == Answer::Yes)
      SavePartNames(d_.ShareFolder, partNames_);
  } catch (const FileError& e) {
    ShowError(e.what());
    return;
  }
  // In mode 1 an empty name leaves the names saved but the mode not applied. Otherwise
  // `RadioGroup1Click` re-derives the names and the work-type view is refreshed.
  const int mode = RadioGroup1->checkedId();
  if (mode == 1 && missing) {
    ShowMessage("部位１の名称が入力されていない項目があります。");
    return;
  }
  RadioGroup1Click(mode);
  if (ComboBox1->currentIndex() == kViewKouji) RefreshShukeiView();
}

// --- permissible ranges --------------------------------------------------------------

void TFiniShukeiForm::ComboBox5Change(int index) {
  // The refresh hides the range editor, so its visibility is set again from `CheckBox10`
  // afterwards.
  d_.RangeChosen = index;
  SetRangeEdits(index);
  RefreshShukeiView();
  // This runs after `RefreshShukeiView`, which would otherwise leave the editor hidden.
  rangeEditor_->setVisible(CheckBox10->isChecked());
}

void TFiniShukeiForm::BitBtn5Click() { StoreRangeSet(true); }

void TFiniShukeiForm::BitBtn6Click() { StoreRangeSet(false); }

void TFiniShukeiForm::StoreRangeSet(bool asNew) {
  RangeSet set;
  set.Name = S(Edit3->text());
  set.Ranges = RangeEdits();
  // The set comes from `Edit3` and the five range edits, and is added or updated depending on the
  // button.
  if (asNew)
    AddRangeSet(d_, set);
  else
    UpdateRangeSet(d_, set);
  ComboBox5->clear();
  for (const auto& n : RangeSetNames(d_)) ComboBox5->addItem(Q(n));
  // The combo is refilled and `d_.RangeChosen` reselected; `setCurrentIndex` does not fire
  // `activated`, so no second refresh follows.
  ComboBox5->setCurrentIndex(d_.RangeChosen);
  RefreshShukeiView();
  rangeEditor_->setVisible(CheckBox10->isChecked());
}

// --- favourites ----------------------------------------------------------------------

void TFiniShukeiForm::GoSetMyFavariteHPToCombobox4() {
  ComboBox4->clear();
  // With no favourites stored, the edits get the default name and address.
  for (const auto& s : FavouriteItems(d_.FavouriteNames)) ComboBox4->addItem(Q(s));
  if (d_.FavouriteNames.empty()) {
    Edit14->setText(kDefaultFavName);
    Edit15->setText(kDefaultFavAddress);
  }
  // `favouriteToSelect_` is used once, then reset to 0, so later refills start on the first item.
  ComboBox4->setCurrentIndex(favouriteToSelect_);
  favouriteToSelect_ = 0;
}

void TFiniShukeiForm::Navigate(const QString& address) {
  webAddress_->setText(address);
  // The label always shows the address, but "about:blank" is never handed to `OpenAddress`.
  if (address != "about:blank" && OpenAddress) OpenAddress(address);
}

void TFiniShukeiForm::ComboBox4Change(int index) {
  // Index 0 (or -1) means no favourite: both edits are cleared and the blank address is shown.
  if (index <= 0) {
    Edit14->clear();
    Edit15->clear();
    Navigate("about:blank");
    return;
  }
  Edit14->setText(Q(FavouriteText(d_.FavouriteNames, index)));
  Edit15->setText(Q(FavouriteText(d_.FavouriteAddresses, index)));
  Navigate(Edit15->text());
}

void TFiniShukeiForm::BitBtn22Click() {
  // The first click opens the typed address and switches the button to registering (red). The next
  // click stores the favourite.
  if (!registering_) {
    Navigate(Edit15->text());
    registering_ = true;
    BitBtn22->setText("登録");
    BitBtn22->setStyleSheet("color: red;");
    return;
  }
  // If `RegisterFavourite` refuses, the button stays in registering mode for another try.
  if (!RegisterFavourite(d_.FavouriteNames, d_.FavouriteAddresses, S(Edit14->text()), S(Edit15->text()))) return;
  // Index 0 stands for no favourite (see `ComboBox4Change`), so the count after registering is the
  // index of the last entry. For example, with two favourites before, index 3 is selected.
  favouriteToSelect_ = static_cast<int>(d_.FavouriteNames.size());
  GoSetMyFavariteHPToCombobox4();
  registering_ = false;
  BitBtn22->setText("参照");
  BitBtn22->setStyleSheet("color: green;");
}

void TFiniShukeiForm::BitBtn19Click() {
  const int item = ComboBox4->currentIndex();
  // Index 0 (no favourite) cannot be removed; the confirmation defaults to No.
  if (item <= 0) return;
  if (UI().Ask(MsgKind::Confirmation, RemoveFavouriteQuestion(S(ComboBox4->currentText())), Buttons::YesNo,
               Answer::No, false) != Answer::Yes)
    return;
  // Names and addresses are removed together at the same index, then the combo returns to index 0
  // and the edits and pane are cleared.
  RemoveFavourite(d_.FavouriteNames, d_.FavouriteAddresses, item);
  favouriteToSelect_ = 0;
  GoSetMyFavariteHPToCombobox4();
  Edit14->clear();
  Edit15->clear();
  Navigate("about:blank");
}

}  // namespace vorb
