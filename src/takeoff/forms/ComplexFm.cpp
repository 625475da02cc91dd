/*
 * The 建具拾い dialog, which edits takeoff rows on the fixed pages 建具本体, 建具関連 and 雑 and on user-added
 * pages. Rows appear in StringGrid2, whose cells each hold two lines, and are edited through the
 * Panel10 editor laid over the cursor cell. d_.FmPageRows holds only the shown page: ChangePage
 * and closeEvent commit it to d_ before another page is loaded or files are saved. The cursor
 * state (cursor_, order_ with its zone digits, locked_, extraGridRows_) drives where Enter and the
 * arrow keys move, and every move first goes through CommitCellEditor. On the related page, a
 * target mode picks fitting rows for the targeted row and recomputes its quantity from Edit9's
 * formula.
 */
#include "takeoff/forms/ComplexFm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Files.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "shell/Global.h"
#include "takeoff/estimate/ComplexFmRows.h"
#include "takeoff/forms/ComplexFmDrawing.h"

namespace vorb {

namespace {

// The height of each detail row. It is shared by StringGrid2, the overlay StringGrid7 and the
// target grids, and fits the delegate's two lines placed 16 pixels apart.
constexpr int kRowHeight = 31;
// The command column's width, set again when the drawing window closes.
constexpr int kCommandWidth = 120;
// The item role that holds the two lines as a QStringList. The delegate paints from this role,
// while the item text keeps both lines for reading and copying.
constexpr int kCellLines = Qt::UserRole + 1;  // QStringList {upper, lower}

// Shown before データ初期化 clears every row of every page.
const char* kInitQuestion =
    "［建具／雑］で入力された積算データを全て初期化します！\r\n本当に実行してよろしいですか？\r\n"
    "注）実行の前に現データのバックアップを作成することをお勧めします。";
const char* kNoMaterialsMessage =
    "建具関連の積算材料が登録されていません。材料編集をCheckして始めに材料項目を登録してください。";
const char* kEmptyKoujiList = "工種は選択式です。部屋仕上表で基本工種を作成してください。";
const char* kEmptyUnitList = "単位は選択式です。部屋仕上表で基本単位を作成してください。";
const char* kPickKouji = "右欄で工事種類を選択後[Enter]で確定します。";
const char* kPickKoujiKey = "右欄で工種種類を選択後[Enter]で確定します。";
const char* kPickUnit = "右欄で単位種類を選択後[Enter]で確定します。";

// Two text lines in a cell, the lower 16 pixels below the upper; a line
// holding "*" is red (bold below).
class TwoLineDelegate : public QStyledItemDelegate {
 public:
  // lineColour is the pen for ordinary lines. With starRed false (the blue overlay and the
  // non-target grid), a line holding "*" keeps that colour and is never bold.
  TwoLineDelegate(QObject* parent, QColor colour = Qt::black, bool starRed = true, int lineGap = 16)
      : QStyledItemDelegate(parent), lineColour(colour), starRed_(starRed), gap_(lineGap) {}
  QColor lineColour;
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    // Each line is 15 pixels high at top+1+gap*i, so with the default gap the lower line starts 16
    // pixels below the upper. A third line in the role is ignored.
    if (opt.state & QStyle::State_Selected) p->fillRect(opt.rect, QColor(0xDD, 0xEE, 0xFF));
    const QStringList lines = index.data(kCellLines).toStringList();
    for (int i = 0; i < lines.size() && i < 2; ++i) {
      const bool star = starRed_ && lines[i].contains('*');
      QFont f = opt.font;
      f.setBold(star && i == 1);
      p->setFont(f);
      p->setPen(star ? QColor(Qt::red) : lineColour);
      const QRect r(opt.rect.left() + 2, opt.rect.top() + 1 + gap_ * i, opt.rect.width() - 4, 15);
      p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
  }

 private:
  bool starRed_;
  int gap_;
};

// Target grids: shares of the width for their three columns.
void FitTargetColumns(QTableWidget* g) {
  // Column 0 is kept at zero width by TargetGrid. For example, a 400-pixel viewport gives 100, 200
  // and 100 pixels; the last column gets the remainder and never less than 20.
  const int w = g->viewport()->width();
  g->setColumnWidth(1, w * 25 / 100);
  g->setColumnWidth(2, w * 50 / 100);
  g->setColumnWidth(3, std::max(w - w * 25 / 100 - w * 50 / 100, 20));
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

QLineEdit* Box(QWidget* parent, const char* name, const char* accessible) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setAccessibleName(QString::fromUtf8(accessible));
  return e;
}

QWidget* Labelled(QWidget* parent, const char* caption, QWidget* w) {
  auto* box = new QWidget(parent);
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  auto* l = new QLabel(QString::fromUtf8(caption), box);
  l->setBuddy(w);
  h->addWidget(l);
  h->addWidget(w, 1);
  return box;
}

// The later default section size of 31 overrides the 24 set a few lines before. The resize hook
// refits the column shares and returns false, so the grid still handles the resize itself.
QTableWidget* TargetGrid(QWidget* parent, const char* name, const char* accessible) {
  auto* g = new QTableWidget(0, 4, parent);
  g->setObjectName(name);
  g->setAccessibleName(QString::fromUtf8(accessible));
  g->setHorizontalHeaderLabels({"", "工種/係数", "名称/品質など", "数量"});
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(24);
  g->setColumnWidth(0, 0);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->verticalHeader()->setDefaultSectionSize(31);
  new EventHook(g->viewport(), [g](QEvent* e) {
    if (e->type() == QEvent::Resize) FitTargetColumns(g);
    return false;
  });
  return g;
}

// The two lines of a detail cell; its accessible text is both lines.
void PutCellLines(QTableWidget* g, int row, int col, const CellLines& lines) {
  // Creates the item on first use. The text is the upper line alone when the lower is empty,
  // otherwise both lines joined by a newline.
  auto* it = g->item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    g->setItem(row, col, it);
  }
  it->setData(kCellLines, QStringList{Q(lines.Upper), Q(lines.Lower)});
  it->setText(lines.Lower.empty() ? Q(lines.Upper) : Q(lines.Upper + "\n" + lines.Lower));
}

}  // namespace

// The folders and floor count are set before FormShow loads from them. A FileError during loading
// is shown, and the dialog still opens with whatever was loaded.
TComplexFm::TComplexFm(const fs::path& workFolder, const fs::path& shareFolder, int32_t floorCount, QWidget* parent)
    : QDialog(parent) {
  setObjectName("ComplexFm");
  setWindowTitle("建具拾い");
  d_.WorkFolder = workFolder;
  d_.ShareFolder = shareFolder;
  d_.FloorCount = floorCount;
  BuildControls();
  resize(1200, 760);
  setWindowState(Qt::WindowMaximized);
  try {
    FormShow();
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

TComplexFm::~TComplexFm() = default;

void TComplexFm::BuildControls() {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->setSpacing(3);

  // The drawing view shares the row with the pages and stays hidden until ConvertClick opens it in
  // place of the command column. Closed restores that column.
  drawing_ = new TComplexFmDrawing(this);
  drawing_->hide();
  drawing_->Closed = [this] {
    drawing_->hide();
    commandPanel_->setFixedWidth(kCommandWidth);
    commandPanel_->show();
  };
  outer->addWidget(drawing_, 1);

  auto* pages = new QWidget(this);
  auto* pv = new QVBoxLayout(pages);
  pv->setContentsMargins(0, 0, 0, 0);
  pv->setSpacing(0);
  PageControl1 = new QTabBar(pages);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setAccessibleName("ページ");
  PageControl1->addTab("建具本体");
  PageControl1->addTab("建具関連");
  PageControl1->addTab("雑");
  pv->addWidget(PageControl1);

  gridPanel_ = new QWidget(pages);
  auto* gh = new QHBoxLayout(gridPanel_);
  gh->setContentsMargins(0, 0, 0, 0);
  auto* gv = new QVBoxLayout;
  gv->setSpacing(0);
  // Toggles the lock on the cursor movement order. It shows "L" while locked.
  Panel12 = Button(gridPanel_, "Panel12", "L");
  Panel12->setAccessibleName("L");
  Panel12->setFixedSize(24, 20);
  Panel12->setToolTip("カーソル移動オーダーの固定（L）と解除");
  gv->addWidget(Panel12);
  // Cells are never edited in place: all input goes through Panel10. The column count is reset per
  // page by LayoutFmGrids.
  StringGrid2 = new QTableWidget(1, 9, gridPanel_);
  StringGrid2->setObjectName("StringGrid2");
  StringGrid2->setAccessibleName("明細");
  StringGrid2->verticalHeader()->hide();
  StringGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid2->verticalHeader()->setDefaultSectionSize(kRowHeight);
  StringGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid2->horizontalHeader()->setSectionsClickable(false);
  StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid2->setItemDelegate(new TwoLineDelegate(StringGrid2));
  gv->addWidget(StringGrid2, 1);
  gh->addLayout(gv, 3);
  targetPanel_ = BuildTargetPanel();
  gh->addWidget(targetPanel_, 1);
  pv->addWidget(gridPanel_, 1);
  outer->addWidget(pages, 4);

  // The editor over the current cell.
  Panel10 = new QFrame(StringGrid2->viewport());
  Panel10->setObjectName("Panel10");
  Panel10->setFrameShape(QFrame::Box);
  auto* ev = new QVBoxLayout(Panel10);
  ev->setContentsMargins(0, 0, 0, 0);
  ev->setSpacing(0);
  Edit7 = Box(Panel10, "Edit7", "上段");
  Edit8 = Box(Panel10, "Edit8", "下段");
  // The boxes are 16 pixels high, the same as the delegate's line gap. Ctrl+click inserts the
  // chosen copy-history entry: with only ←Spc ticked, "ABC" goes in as " ABC".
  for (QLineEdit* e : {Edit7, Edit8}) {
    e->setFixedHeight(16);
    e->setFrame(false);
    ev->addWidget(e);
    new EventHook(e, [this, e](QEvent* ev2) {
      if (ev2->type() == QEvent::KeyPress) return EditorKey(e, static_cast<QKeyEvent*>(ev2));
      if (ev2->type() == QEvent::MouseButtonPress &&
          (static_cast<QMouseEvent*>(ev2)->modifiers() & Qt::ControlModifier) && ListBox6->currentItem()) {
        QString t = ListBox6->currentItem()->text();
        if (cbSpaceBefore->isChecked()) t = " " + t;
        if (cbSpaceAfter->isChecked()) t += " ";
        e->insert(t);
        return true;
      }
      return false;
    });
  }
  Panel10->hide();

  // The targeted row of the related page, drawn in blue over the detail
  // grid's row; clicks pass through to the grid below.
  StringGrid7 = new QTableWidget(1, 9, StringGrid2->viewport());
  StringGrid7->setObjectName("StringGrid7");
  StringGrid7->setAccessibleName("対象行");
  StringGrid7->horizontalHeader()->hide();
  StringGrid7->verticalHeader()->hide();
  StringGrid7->setFrameShape(QFrame::NoFrame);
  StringGrid7->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid7->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid7->setSelectionMode(QAbstractItemView::NoSelection);
  StringGrid7->setFocusPolicy(Qt::NoFocus);
  StringGrid7->setAttribute(Qt::WA_TransparentForMouseEvents);
  StringGrid7->setItemDelegate(new TwoLineDelegate(StringGrid7, Qt::blue, false));
  StringGrid7->hide();
  connect(StringGrid2->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ShowTargetRow(); });
  // A zero-width box that keeps keyboard focus for cursor moves and row insert/delete while no
  // editor box has focus, for example after Enter in Edit2.
  RichEdit1 = Box(gridPanel_, "RichEdit1", "キーボード移動");
  RichEdit1->setFixedWidth(0);
  new EventHook(RichEdit1, [this](QEvent* e) {
    return e->type() == QEvent::KeyPress && ReceiverKey(static_cast<QKeyEvent*>(e));
  });

  // The clipboard history.
  auto* history = new QWidget(this);
  auto* hv = new QVBoxLayout(history);
  hv->setContentsMargins(0, 0, 0, 0);
  ListBox6 = new QListWidget(history);
  ListBox6->setObjectName("ListBox6");
  ListBox6->setAccessibleName("コピー履歴");
  cbSpaceBefore = new QCheckBox("←Spc", history);
  cbSpaceBefore->setChecked(true);
  cbSpaceAfter = new QCheckBox("Spc→", history);
  hv->addWidget(ListBox6, 1);
  hv->addWidget(cbSpaceBefore);
  hv->addWidget(cbSpaceAfter);
  history->setFixedWidth(90);
  outer->addWidget(history);

  commandPanel_ = BuildCommandPanel();
  outer->addWidget(commandPanel_);

  connect(PageControl1, &QTabBar::currentChanged, this, &TComplexFm::ChangePage);
  // A press commits any open edit before the grid handles the press (the hook returns false). The
  // release is consumed and handled by GridMouseRelease.
  new EventHook(StringGrid2->viewport(), [this](QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
      GridMousePress();
      return false;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
      GridMouseRelease(static_cast<QMouseEvent*>(e)->position().toPoint());
      return true;
    }
    return false;
  });
  // Column widths are shares of the viewport, so a resize recomputes them and moves the editor and
  // the overlay with the cells.
  new EventHook(StringGrid2->viewport(), [this](QEvent* e) {
    if (e->type() == QEvent::Resize) {
      ApplyColumnWidths();
      if (Panel10->isVisible()) PositionCellEditor();
      ShowTargetRow();
    }
    return false;
  });
  // A release on the header sets a cursor order digit instead of the header's own click handling.
  new EventHook(StringGrid2->horizontalHeader()->viewport(), [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    HeaderClick(m->position().toPoint(), m->modifiers());
    return true;
  });
}

QWidget* TComplexFm::BuildTargetPanel() {
  auto* p = new QWidget(gridPanel_);
  p->setObjectName("TargetPanel");
  auto* v = new QVBoxLayout(p);
  v->setContentsMargins(2, 0, 0, 0);
  auto* modes = new QHBoxLayout;
  rbMaterials = new QRadioButton("材料編集", p);
  rbTargets = new QRadioButton("対象建具", p);
  rbMaterials->setChecked(true);
  auto* mg = new QButtonGroup(p);
  mg->addButton(rbMaterials);
  mg->addButton(rbTargets);
  modes->addWidget(rbMaterials);
  modes->addWidget(rbTargets);
  // These move the targeted row and are enabled only in target mode (TargetModeClick).
  BitBtn21 = Button(p, "BitBtn21", "↑明細");
  BitBtn18 = Button(p, "BitBtn18", "↓明細");
  modes->addWidget(BitBtn21);
  modes->addWidget(BitBtn18);
  v->addLayout(modes);
  Edit9 = Box(p, "Edit9", "式");
  v->addWidget(Labelled(p, "式", Edit9));
  Edit1 = Box(p, "Edit1", "工");
  Edit2 = Box(p, "Edit2", "名");
  auto* filters = new QHBoxLayout;
  filters->addWidget(Labelled(p, "工", Edit1));
  filters->addWidget(Labelled(p, "名", Edit2));
  v->addLayout(filters);
  auto* ops = new QHBoxLayout;
  rbOr = new QRadioButton("OR", p);
  auto* rbAnd = new QRadioButton("AND", p);
  rbOr->setChecked(true);
  auto* og = new QButtonGroup(p);
  og->addButton(rbOr);
  og->addButton(rbAnd);
  ops->addWidget(rbOr);
  ops->addWidget(rbAnd);
  BitBtn2 = Button(p, "BitBtn2", "絞");
  ops->addWidget(BitBtn2);
  v->addLayout(ops);
  StringGrid6 = TargetGrid(p, "StringGrid6", "対象建具");
  StringGrid4 = TargetGrid(p, "StringGrid4", "対象外建具");
  StringGrid6->setItemDelegate(new TwoLineDelegate(StringGrid6, QColor(0, 128, 0)));
  StringGrid4->setItemDelegate(new TwoLineDelegate(StringGrid4, Qt::blue, false));
  v->addWidget(StringGrid6, 1);
  v->addWidget(StringGrid4, 1);

  BitBtn21->setEnabled(false);
  BitBtn18->setEnabled(false);
  connect(rbTargets, &QRadioButton::toggled, this, &TComplexFm::TargetModeClick);
  connect(BitBtn21, &QPushButton::clicked, this, [this] { MoveTargeted(-1); });
  connect(BitBtn18, &QPushButton::clicked, this, [this] { MoveTargeted(1); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FilterClick(true); });
  // The clicked row and its grid go to MoveTarget. The targeted row's target list is then stored
  // and its quantity recomputed, provided that row exists.
  connect(StringGrid6, &QTableWidget::cellClicked, this, [this](int r) {
    MoveTarget(d_, true, static_cast<size_t>(r));
    if (targetedRow_ >= 0 && targetedRow_ < static_cast<int>(d_.FmPageRows.size())) {
      StoreRowTargets(d_, d_.FmPageRows[static_cast<size_t>(targetedRow_)]);
      RecalcRelatedRow(d_, d_.FmPageRows[static_cast<size_t>(targetedRow_)]);
    }
    RefreshGrid();
  });
  connect(StringGrid4, &QTableWidget::cellClicked, this, [this](int r) {
    MoveTarget(d_, false, static_cast<size_t>(r));
    if (targetedRow_ >= 0 && targetedRow_ < static_cast<int>(d_.FmPageRows.size())) {
      StoreRowTargets(d_, d_.FmPageRows[static_cast<size_t>(targetedRow_)]);
      RecalcRelatedRow(d_, d_.FmPageRows[static_cast<size_t>(targetedRow_)]);
    }
    RefreshGrid();
  });
  // Enter filters the fitting lists, storing targets only while the editor is open, then moves on
  // to 名.
  new EventHook(Edit1, [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
    FilterClick(Panel10->isVisible());
    Edit2->setFocus(Qt::TabFocusReason);
    return true;
  });
  new EventHook(Edit2, [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
    // After 名, focus goes to the key receiver so that cursor keys work again.
    FilterClick(Panel10->isVisible());
    RichEdit1->setFocus(Qt::OtherFocusReason);
    return true;
  });
  // Enter (consumed) and leaving the box (passed on) both store the formula.
  new EventHook(Edit9, [this](QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        StoreRelatedFormula();
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      StoreRelatedFormula();
    }
    return false;
  });
  return p;
}

QWidget* TComplexFm::BuildCommandPanel() {
  auto* p = new QWidget(this);
  p->setObjectName("CommandPanel");
  p->setFixedWidth(kCommandWidth);
  auto* v = new QVBoxLayout(p);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  BitBtn19 = Button(p, "BitBtn19", "データ初期化");
  BitBtn1 = Button(p, "BitBtn1", "建具リスト変換");
  BitBtn20 = Button(p, "BitBtn20", "建具関連ﾏｽﾀ登録");
  BitBtn6 = Button(p, "BitBtn6", "[Enter]Key編集");
  BitBtn3 = Button(p, "BitBtn3", "タブ追加・編集");
  for (QWidget* w : {static_cast<QWidget*>(BitBtn19), static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn20),
                     static_cast<QWidget*>(BitBtn3)})
    v->addWidget(w);
  tabEditor_ = new QWidget(p);
  auto* tv = new QVBoxLayout(tabEditor_);
  tv->setContentsMargins(0, 0, 0, 0);
  RichEdit2 = new QPlainTextEdit(tabEditor_);
  RichEdit2->setObjectName("RichEdit2");
  RichEdit2->setAccessibleName("タブ名");
  auto* confirm = Button(tabEditor_, "BitBtn4", "変更確定");
  tv->addWidget(RichEdit2);
  tv->addWidget(confirm);
  tabEditor_->hide();
  v->addWidget(tabEditor_);
  // Placed after the tab editor, so the tab editor opens between the page commands and this
  // button.
  v->addWidget(BitBtn6);
  new EventHook(RichEdit2, [this](QEvent* e) {
    return e->type() == QEvent::KeyPress && TabEditorKey(static_cast<QKeyEvent*>(e));
  });
  connect(BitBtn3, &QPushButton::clicked, this, &TComplexFm::TabEditorClick);
  connect(confirm, &QPushButton::clicked, this, &TComplexFm::ConfirmTabChanges);

  orderPanel_ = new QWidget(p);
  auto* ov = new QVBoxLayout(orderPanel_);
  ov->setContentsMargins(0, 0, 0, 0);
  auto* zones = new QHBoxLayout;
  rbZoneA = new QRadioButton("A-Zone", orderPanel_);
  rbZoneB = new QRadioButton("B-Zone", orderPanel_);
  rbZoneA->setChecked(true);
  zones->addWidget(rbZoneA);
  zones->addWidget(rbZoneB);
  ov->addLayout(zones);
  ov->addWidget(new QLabel("ｶｰｿﾙ移動ｵｰﾀﾞｰ", orderPanel_));
  auto* boxes = new QHBoxLayout;
  Edit3 = Box(orderPanel_, "Edit3", "ゾーン1");
  Edit4 = Box(orderPanel_, "Edit4", "ゾーン2");
  Edit5 = Box(orderPanel_, "Edit5", "ゾーン3");
  for (QLineEdit* e : {Edit3, Edit4, Edit5}) {
    // Each zone box holds a single character, the one LockDefaultClick reads.
    e->setMaxLength(1);
    boxes->addWidget(e);
  }
  ov->addLayout(boxes);
  orderPanel_->hide();
  v->addWidget(orderPanel_);
  BitBtn5 = Button(p, "BitBtn5", "Lockディフォルト");
  v->addWidget(BitBtn5);

  checkPanel_ = new QWidget(p);
  auto* cv = new QVBoxLayout(checkPanel_);
  cv->setContentsMargins(0, 0, 0, 0);
  CheckBox1 = new QCheckBox("*Fini配置数参照", checkPanel_);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setAccessibleName("*Fini配置数参照");
  cv->addWidget(CheckBox1);
  v->addWidget(checkPanel_);
  BitBtn17 = Button(p, "BitBtn17", "*参考数量採用");
  v->addWidget(BitBtn17);
  ListBox1 = new QListWidget(p);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setAccessibleName("工種");
  auto* bulkKouji = Button(p, "BitBtn15", "工種一括(ｶｰｿﾙ↓)");
  ListBox2 = new QListWidget(p);
  ListBox2->setObjectName("ListBox2");
  ListBox2->setAccessibleName("単位");
  auto* bulkUnit = Button(p, "BitBtn16", "単位一括(ｶｰｿﾙ↓)");
  v->addWidget(ListBox1, 1);
  v->addWidget(bulkKouji);
  v->addWidget(ListBox2, 1);
  v->addWidget(bulkUnit);

  for (QListWidget* l : {ListBox1, ListBox2}) {
    new EventHook(l, [this, l](QEvent* e) {
      return e->type() == QEvent::KeyPress && PickListKey(l, static_cast<QKeyEvent*>(e));
    });
  }
  // A clicked work type fills the upper box only while column 1 is being edited, and a unit fills
  // the lower box only for column 5.
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    if (cursor_.Col == 1) Edit7->setText(it->text());
  });
  connect(ListBox2, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    if (cursor_.Col == 5) Edit8->setText(it->text());
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TComplexFm::ConvertClick);
  connect(BitBtn19, &QPushButton::clicked, this, &TComplexFm::InitDataClick);
  connect(BitBtn20, &QPushButton::clicked, this, &TComplexFm::MasterSaveClick);
  connect(BitBtn17, &QPushButton::clicked, this, &TComplexFm::AdoptClick);
  connect(bulkKouji, &QPushButton::clicked, this, [this] { BulkClick(true); });
  connect(bulkUnit, &QPushButton::clicked, this, [this] { BulkClick(false); });
  connect(Panel12, &QPushButton::clicked, this, &TComplexFm::LockPanelClick);
  connect(BitBtn5, &QPushButton::clicked, this, &TComplexFm::LockDefaultClick);
  connect(BitBtn6, &QPushButton::clicked, this, [this] {
    const bool open = !orderPanel_->isVisible();
    orderPanel_->setVisible(open);
    BitBtn6->setText(open ? "[Enter]編集終了" : "[Enter]Key編集");
  });
  return p;
}

// --- show, pages and layout -------------------------------------------------------

void TComplexFm::FormShow() {
  // The pick lists are filled here without being cleared first.
  ListBox6->clear();
  cursor_ = FmCellCursor{};
  d_.ShownPage = 0;
  LoadFmKoujiUnit(d_);
  for (const auto& k : d_.FmKoujiList) ListBox1->addItem(Q(k));
  for (const auto& u : d_.FmUnitList) ListBox2->addItem(Q(u));
  ListBox1->setCurrentRow(-1);
  ListBox2->setCurrentRow(-1);
  LoadFmLockFile(d_);
  LoadFiniFinalFm(d_);
  LoadPageRows(d_);
  LoadFmFittings(d_);
  LoadFmPlacedOpenings(d_);
  LayoutFmGrids();
  // Every page starts locked, with its stored cursor order.
  locked_ = true;
  order_ = LoadPageOrder(d_, d_.ShownPage);
  RefreshHeader();
  SetConvertCaption();
  PageControl1->setFocus(Qt::OtherFocusReason);
}

void TComplexFm::SetConvertCaption() {
  // Any row coded for the fittings page means the list was already converted: the button then
  // checks the breakdown and the *Fini option is hidden. Otherwise conversion is offered and that
  // option is ticked.
  const bool has = std::any_of(d_.FmPageRows.begin(), d_.FmPageRows.end(),
                               [](const auto& r) { return r.PageCode == PageCodeOf(kFmFittingsPage); });
  BitBtn1->setText(has ? "内訳書確認" : "建具リスト変換");
  checkPanel_->setVisible(!has);
  if (!has) CheckBox1->setChecked(true);
}

void TComplexFm::ChangePage(int page) {
  // Tab changes during closing must not commit again or reload.
  if (closing_) return;
  HideEditor();
  // The shown rows are committed under the old ShownPage before the index changes and the new page
  // loads.
  CommitPageRows(d_);
  cursor_ = FmCellCursor{};
  d_.ShownPage = page;
  LoadPageRows(d_);
  if (page == kFmFittingsPage) {
    BitBtn1->setText("建具リスト変換");
  } else if (page == kFmRelatedPage) {
    BitBtn1->setText("建具関連ﾏｽﾀ呼込");
    BuildFittingRowCopies(d_);
  }
  // Checking 材料編集 unchecks rbTargets, whose toggled signal turns target mode off.
  rbMaterials->setChecked(true);
  BitBtn21->setEnabled(false);
  BitBtn18->setEnabled(false);
  LayoutFmGrids();
  locked_ = true;
  Panel12->setText("L");
  order_ = LoadPageOrder(d_, page);
  RefreshHeader();
  if (page == kFmRelatedPage) {
    Edit1->clear();
    Edit2->clear();
    RefreshTargetGrids();
  }
}

void TComplexFm::LayoutFmGrids() {
  // Rows grown past the end by Enter are dropped when the page is laid out again.
  extraGridRows_ = 0;
  StringGrid2->setColumnCount(static_cast<int>(PageColumns(d_.ShownPage).size()));
  targetPanel_->setVisible(d_.ShownPage == kFmRelatedPage);
  if (d_.ShownPage == kFmFittingsPage) {
    checkPanel_->show();
    BitBtn1->setText("建具リスト変換");
  }
  ApplyColumnWidths();
  RefreshGrid();
}

// Widths are shares of the grid's width: set again whenever it changes.
void TComplexFm::ApplyColumnWidths() {
  // total is never below 200. A positive Percent takes that share, 0 hides the column, and a
  // negative one takes what the earlier columns left minus 35 (39 on pages 2 and up), at least 60.
  // On page 0 at 1000 pixels, 10%, 20% and -1 give 100, 200 and 665.
  const auto cols = PageColumns(d_.ShownPage);
  const int total = std::max(StringGrid2->viewport()->width(), 200);
  int used = 0;
  for (size_t c = 0; c < cols.size(); ++c) {
    int w = cols[c].Percent > 0 ? total * cols[c].Percent / 100 : 0;
    if (cols[c].Percent < 0) w = std::max(total - used - (d_.ShownPage >= 2 ? 39 : 35), 60);
    used += w;
    StringGrid2->setColumnWidth(static_cast<int>(c), w);
    StringGrid2->setColumnHidden(static_cast<int>(c), w == 0);
  }
}


// The data rows, plus one blank row for new input, plus rows grown by Enter. For example, 3 rows
// with none grown gives 4.
int TComplexFm::GridRowCount() const { return static_cast<int>(d_.FmPageRows.size()) + 1 + extraGridRows_; }

// Rows past the data get empty lines, so old text does not remain in reused items.
void TComplexFm::RefreshGrid() {
  const int rows = GridRowCount();
  StringGrid2->setRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < StringGrid2->columnCount(); ++c) {
      CellLines lines;
      if (r < static_cast<int>(d_.FmPageRows.size())) {
        const FiniFinalFmRec& row = d_.FmPageRows[static_cast<size_t>(r)];
        lines = CellText(d_.ShownPage, c, row);
      }
      PutCellLines(StringGrid2, r, c, lines);
    }
  }
  ShowTargetRow();
}

// The overlay over the targeted row: the detail grid's widths of columns 0
// to 7 (column 8 none), one row high; it shows columns 1 to 5 and 7.
void TComplexFm::ShowTargetRow() {
  // Shown only in target mode on the related page with a targeted row that exists; otherwise
  // hidden.
  const bool shown = targetMode_ && d_.ShownPage == kFmRelatedPage && targetedRow_ >= 0 &&
                     targetedRow_ < static_cast<int>(d_.FmPageRows.size());
  if (!shown) {
    StringGrid7->hide();
    return;
  }
  const FiniFinalFmRec& row = d_.FmPageRows[static_cast<size_t>(targetedRow_)];
  int width = 0;
  for (int c = 0; c < 9; ++c) {
    const int w = c < 8 && !StringGrid2->isColumnHidden(c) ? StringGrid2->columnWidth(c) : 0;
    StringGrid7->setColumnWidth(c, w);
    StringGrid7->setColumnHidden(c, w == 0);
    width += w;
    CellLines lines;
    if (c >= 1 && c <= 7 && c != 6) lines = CellText(d_.ShownPage, c, row);
    PutCellLines(StringGrid7, 0, c, lines);
  }
  StringGrid7->setRowHeight(0, kRowHeight);
  const QRect cell = StringGrid2->visualRect(StringGrid2->model()->index(targetedRow_, 0));
  // Placed at the row's cell in viewport coordinates, so after scrolling the overlay moves with
  // its row.
  StringGrid7->setGeometry(cell.left(), cell.top(), width, kRowHeight);
  StringGrid7->show();
  StringGrid7->raise();
}

void TComplexFm::RefreshHeader() {
  const auto cols = PageColumns(d_.ShownPage);
  QStringList titles;
  for (size_t c = 0; c < cols.size(); ++c) {
    // The marks come from zone A's order string only. Columns beyond that string are marked as
    // '0'.
    const char digit = c < order_.A.size() ? order_.A[c] : '0';
    titles << Q(cols[c].Title + OrderMark(digit));
  }
  StringGrid2->setHorizontalHeaderLabels(titles);
  // Only the first zone box is filled from Zones here.
  Edit3->setText(Q(order_.Zones.substr(0, std::min<size_t>(order_.Zones.size(), 1))));
}

void TComplexFm::RefreshTargetGrids() {
  auto fill = [this](QTableWidget* g, const std::vector<FmTargetEntry>& list, bool targets) {
    g->setRowCount(static_cast<int>(list.size()));
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      const FmTargetEntry& e = list[static_cast<size_t>(i)];
      // An entry whose position has no fitting row leaves that grid row without items, since the
      // row count was already set from the list.
      if (e.Position < 0 || static_cast<size_t>(e.Position) >= d_.FmFittingRows.size()) continue;
      const FiniFinalFmRec& r = d_.FmFittingRows[static_cast<size_t>(e.Position)];
      QString qty;
      // Targets show their computed value after "*" once above 0.01 in size, and a failed formula
      // shows *式エラー instead. Non-targets show the reference quantity in hundredths: 250 is shown
      // as "*" followed by 2.5 formatted.
      if (targets && std::fabs(e.Value) > 0.01f) qty = Q("*" + FormatUp2(e.Value));
      if (!targets && r.RefQuantity > 0) qty = Q("*" + FormatUp2(static_cast<float>(r.RefQuantity / 100.0)));
      if (targets && e.Failed) qty = "*式エラー";
      auto above = [](float v) { return Q(std::fabs(v) >= 0.01f ? FormatUp2(v) : ""); };
      const QStringList cells[4] = {{"", ""},
                                    {Q(r.WorkType), above(r.Coefficient)},
                                    {Q(UpperLine(r.Name)), Q(UpperLine(r.Quality) + (UpperLine(r.Quality).empty() ? "" : " ") +
                                                             LowerLine(r.Quality))},
                                    {qty, above(r.Quantity)}};
      for (int c = 0; c < 4; ++c) {
        auto* it = new QTableWidgetItem(cells[c].join("\n").trimmed());
        it->setData(kCellLines, cells[c]);
        g->setItem(i, c, it);
      }
    }
  };
  fill(StringGrid6, d_.FmTargets, true);
  fill(StringGrid4, d_.FmNonTargets, false);
}

// --- commands -----------------------------------------------------------------------

void TComplexFm::ConvertClick() {
  // On the fittings page the button's caption is its state. 建具リスト変換 asks and converts, then the
  // caption becomes 建具数CADR whatever the answer. Any other caption opens the drawing with one
  // "name[quantity]" entry per row that has an upper name line.
  if (d_.ShownPage == kFmFittingsPage) {
    if (BitBtn1->text() == "建具リスト変換") {
      if (UI().Ask(MsgKind::Confirmation, kFmConvertQuestion, Buttons::YesNo, Answer::Yes, false) == Answer::Yes) {
        HideEditor();
        ConvertFittingsList(d_, CheckBox1->isChecked());
        LayoutFmGrids();
      }
      BitBtn1->setText("建具数CADR");
      return;
    }
    commandPanel_->hide();
    std::vector<std::string> names;
    for (const auto& r : d_.FmPageRows) {
      const std::string upper = UpperLine(r.Name);
      if (!upper.empty()) names.push_back(upper + "[" + std::to_string(Round(r.Quantity)) + "]");
    }
    drawing_->Open(d_.WorkFolder, names);
    drawing_->show();
    return;
  }
  if (d_.ShownPage != kFmRelatedPage) return;
  HideEditor();
  // On the related page, a non-empty master replaces all shown rows, but only after a Yes.
  LoadFxRelatedMaster(d_);
  if (d_.FmRelatedMaster.empty()) {
    ShowMessage(kFmNoMasterMessage);
  } else if (UI().Ask(MsgKind::Confirmation, FmMasterReplaceQuestion(d_.FmRelatedMaster.size()), Buttons::YesNo,
                      Answer::Yes, false) == Answer::Yes) {
    d_.FmPageRows = d_.FmRelatedMaster;
  }
  extraGridRows_ = 0;
  RefreshGrid();
}

void TComplexFm::InitDataClick() {
  // Clears every page's rows along with the shown ones.
  if (UI().Ask(MsgKind::Confirmation, kInitQuestion, Buttons::YesNo, Answer::Yes, false) != Answer::Yes) return;
  HideEditor();
  d_.FmAllRows.clear();
  d_.FmPageRows.clear();
  if (PageControl1->currentIndex() != 0) {
    PageControl1->setCurrentIndex(0);  // commits the (empty) page and shows page 0
  } else {
    LayoutFmGrids();
  }
  CheckBox1->setChecked(true);
  checkPanel_->show();
  BitBtn1->setText("建具リスト変換");
}

void TComplexFm::MasterSaveClick() {
  if (d_.ShownPage != kFmRelatedPage) {
    ShowMessage(kFmMasterOnlyRelated);
    return;
  }
  // The count in the question is the master's size only once it has been read; before that it is
  // 0.
  const size_t n = d_.RelatedMasterRead ? d_.FmRelatedMaster.size() : 0;
  if (UI().Ask(MsgKind::Confirmation, FmMasterSaveQuestion(n), Buttons::YesNo, Answer::Yes, false) != Answer::Yes)
    return;
  // The open cell is committed first so the typed value is saved too. Its result is not checked.
  CommitCellEditor();
  try {
    SaveFxRelatedMaster(d_);
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

void TComplexFm::AdoptClick() {
  if (UI().Ask(MsgKind::Confirmation, kFmAdoptQuestion, Buttons::YesNo, Answer::Yes, false) != Answer::Yes) return;
  AdoptReferenceQuantities(d_);
  RefreshGrid();
}

void TComplexFm::BulkClick(bool workType) {
  QListWidget* list = workType ? ListBox1 : ListBox2;
  const std::string pick = list->currentItem() ? S(list->currentItem()->text()) : std::string();
  // With no cursor, kFmNoCell is passed as the row, and an empty string when nothing is picked. A
  // non-empty result is the refusal to show.
  const int row = cursor_.Exists() ? cursor_.Row : kFmNoCell;
  const std::string refused = workType ? BulkSetWorkType(d_, row, pick) : BulkSetUnit(d_, row, pick);
  if (!refused.empty()) {
    ShowMessage(refused);
    return;
  }
  RefreshGrid();
  if (Panel10->isVisible()) FillCellEditor();
}

void TComplexFm::LockPanelClick() {
  HideEditor();
  // Unlocking empties the order and the zone boxes; locking again reloads the page's stored order.
  locked_ = !locked_;
  Panel12->setText(locked_ ? "L" : "");
  if (locked_) {
    order_ = LoadPageOrder(d_, d_.ShownPage);
  } else {
    order_ = FmPageOrder{};
    Edit3->clear();
    Edit4->clear();
    Edit5->clear();
  }
  RefreshHeader();
}

void TComplexFm::LockDefaultClick() {
  // The first character of each zone box is concatenated, so "1", "" and "3" give "13". Only the
  // stored default changes; the current A and B orders stay as they are.
  order_.Zones = S(Edit3->text().left(1)) + S(Edit4->text().left(1)) + S(Edit5->text().left(1));
  StorePageOrderDefault(d_, d_.ShownPage, order_);
}

void TComplexFm::FilterClick(bool store) {
  // rbOr chooses OR matching of the 工 and 名 filters; otherwise AND.
  FilterTargets(d_, S(Edit1->text()), S(Edit2->text()), rbOr->isChecked());
  if (store && targetedRow_ >= 0 && targetedRow_ < static_cast<int>(d_.FmPageRows.size())) {
    FiniFinalFmRec& row = d_.FmPageRows[static_cast<size_t>(targetedRow_)];
    StoreRowTargets(d_, row);
    RecalcRelatedRow(d_, row);
    RefreshGrid();
    if (Panel10->isVisible()) FillCellEditor();
  }
  RefreshTargetGrids();
}

void TComplexFm::StoreRelatedFormula() {
  // Applies only in target mode with a targeted row that exists.
  if (targetedRow_ < 0 || targetedRow_ >= static_cast<int>(d_.FmPageRows.size()) || !targetMode_) return;
  FiniFinalFmRec& row = d_.FmPageRows[static_cast<size_t>(targetedRow_)];
  row.Formula = S(Edit9->text());
  const RelatedResult res = RelatedQuantity(d_, row.Formula);
  row.Quantity = static_cast<float>(res.Quantity);
  row.FormulaFailed = res.Failed;
  RefreshGrid();
  RefreshTargetGrids();
}

void TComplexFm::TargetModeClick(bool on) {
  // This slot receives both toggles. Turning off keeps targetedRow_ and hides only the overlay.
  targetMode_ = on;
  BitBtn21->setEnabled(on);
  BitBtn18->setEnabled(on);
  StringGrid6->setStyleSheet(on ? "QTableWidget { background: #F0FFF0; }" : "");
  if (!on) {
    StringGrid7->hide();
    return;
  }
  HideEditor();
  // With no rows the mode stays on and its buttons stay enabled, with nothing targeted.
  if (d_.FmPageRows.empty()) {
    ShowMessage(kNoMaterialsMessage);
    return;
  }
  targetedRow_ = 0;
  MoveTargeted(0);
}

void TComplexFm::MoveTargeted(int step) {
  if (d_.FmPageRows.empty()) return;
  // Clamped to the data rows: with 5 rows, row 4 plus 1 stays at 4, and step 0 just reloads the
  // row.
  targetedRow_ = std::clamp(targetedRow_ + step, 0, static_cast<int>(d_.FmPageRows.size()) - 1);
  FiniFinalFmRec& row = d_.FmPageRows[static_cast<size_t>(targetedRow_)];
  LoadRowTargets(d_, row);
  Edit9->setText(Q(row.Formula));
  const RelatedResult res = RelatedQuantity(d_, row.Formula);
  row.Quantity = static_cast<float>(res.Quantity);
  row.FormulaFailed = res.Failed;
  RefreshGrid();
  RefreshTargetGrids();
}

// --- user pages -------------------------------------------------------------------------

void TComplexFm::FillTabEditor() {
  // Line i of the editor stands for tab i+2, so the first two pages can be neither renamed nor
  // removed.
  QStringList lines;
  for (int i = 2; i < PageControl1->count(); ++i) lines << PageControl1->tabText(i);
  // The last line stays empty for the caption of a new page.
  RichEdit2->setPlainText(lines.join("\n") + "\n");
  tabMarks_.clear();
  // The height is 16 pixels per caption line plus 40.
  RichEdit2->setFixedHeight(16 * std::max(static_cast<int>(lines.size()), 1) + 40);
}

void TComplexFm::TabEditorClick() {
  const bool open = !tabEditor_->isVisible();
  if (open) FillTabEditor();
  tabEditor_->setVisible(open);
  BitBtn3->setText(open ? "タブ編集終了" : "タブ追加・編集");
  if (open) RichEdit2->setFocus(Qt::OtherFocusReason);
}

bool TComplexFm::TabEditorKey(QKeyEvent* e) {
  const QTextBlock block = RichEdit2->textCursor().block();
  // Each Enter on a non-empty line adds another page, so pressing Enter twice on the same line
  // adds two.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !block.text().trimmed().isEmpty()) {
    // A new page at the end, captioned by the line.
    PageControl1->addTab(block.text().trimmed());
    return false;  // the line break goes into the editor
  }
  // Shift+Delete only marks the line, once per block number, in red bold strike-through. The key
  // is consumed, so no text is deleted.
  if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ShiftModifier)) {
    const int line = block.blockNumber();
    if (std::find(tabMarks_.begin(), tabMarks_.end(), line) == tabMarks_.end()) tabMarks_.push_back(line);
    QTextCursor c(block);
    c.select(QTextCursor::LineUnderCursor);
    QTextCharFormat f;
    f.setForeground(Qt::red);
    f.setFontWeight(QFont::Bold);
    f.setFontStrikeOut(true);
    c.mergeCharFormat(f);
    return true;
  }
  return false;
}

void TComplexFm::ConfirmTabChanges() {
  // The editor is yellow only while the question is open.
  RichEdit2->setStyleSheet("QPlainTextEdit { background: #FFFF00; }");
  const Answer a = UI().Ask(MsgKind::Confirmation,
                            "タブシートを上記指示に従い変更します。（注）赤色で表現されるタブシートは抹消されます！\r\n"
                            "変更をしてよろしいですか？",
                            Buttons::YesNo, Answer::Yes, false);
  RichEdit2->setStyleSheet("");
  if (a == Answer::Yes) {
    // Moving to page 0 first means no removed page is still the shown one.
    PageControl1->setCurrentIndex(0);  // commits the shown page
    const QStringList lines = RichEdit2->toPlainText().split('\n');
    for (int i = 0; i < lines.size() && i + 2 < PageControl1->count(); ++i)
      if (!lines[i].trimmed().isEmpty()) PageControl1->setTabText(i + 2, lines[i].trimmed());
    std::vector<int> marks = tabMarks_;
    // Marks are removed from the highest first, so each removal leaves the lower indices in place:
    // marks 0 and 2 remove tab 4, then tab 2.
    std::sort(marks.rbegin(), marks.rend());
    for (int line : marks)
      if (line + 2 < PageControl1->count()) PageControl1->removeTab(line + 2);
  }
  // The editor is refilled and the marks are cleared after either answer.
  FillTabEditor();
}

// --- the in-place editor --------------------------------------------------------------

const std::string& TComplexFm::ZoneOrder() const { return zoneB_ ? order_.B : order_.A; }

// Null when there is no cursor or the cursor is on the blank or a grown row.
FiniFinalFmRec* TComplexFm::CursorRow() {
  if (!cursor_.Exists() || cursor_.Row >= static_cast<int>(d_.FmPageRows.size())) return nullptr;
  return &d_.FmPageRows[static_cast<size_t>(cursor_.Row)];
}

void TComplexFm::GridMousePress() {
  if (cursor_.Exists() && Panel10->isVisible()) CommitCellEditor();
}

void TComplexFm::GridMouseRelease(const QPoint& pos) {
  const int row = StringGrid2->rowAt(pos.y());
  const int col = StringGrid2->columnAt(pos.x());
  if (row < 0 || col < 0) return;
  // In target mode a click only retargets a data row; it never opens the editor.
  if (targetMode_) {
    if (row >= static_cast<int>(d_.FmPageRows.size())) return;
    targetedRow_ = row;
    MoveTargeted(0);
    return;
  }
  // The zone is read at each click and kept for Enter moves until the next click.
  zoneB_ = rbZoneB->isChecked();
  cursor_ = FmCellCursor{col, row, ClickLine(d_.ShownPage, col, ZoneOrder())};
  // A click below the data makes the cursor the blank row's index, and InsertRow then appends a
  // row there.
  if (row >= static_cast<int>(d_.FmPageRows.size())) {
    cursor_.Row = static_cast<int>(d_.FmPageRows.size());
    InsertRow();
  }
  if (d_.ShownPage == kFmRelatedPage) {
    targetedRow_ = cursor_.Row;
    if (FiniFinalFmRec* r = CursorRow()) {
      RecalcRelatedRow(d_, *r);
      RefreshGrid();
      RefreshTargetGrids();
    }
  }
  PlaceCellEditor();
}

// Only the first kFmOrderColumns columns take digits. The click's third of the section picks the
// digit: in a 90-pixel section, a click 70 pixels in gives 70*3/90 = 2.
void TComplexFm::HeaderClick(const QPoint& pos, Qt::KeyboardModifiers mods) {
  QHeaderView* h = StringGrid2->horizontalHeader();
  const int col = h->logicalIndexAt(pos);
  if (col < 0 || col >= kFmOrderColumns) return;
  const int width = std::max(h->sectionSize(col), 1);
  const int third = std::clamp((pos.x() - h->sectionViewportPosition(col)) * 3 / width, 0, 2);
  std::string& order = rbZoneB->isChecked() ? order_.B : order_.A;
  order[static_cast<size_t>(col)] = HeaderDigit(d_.ShownPage, col, mods & Qt::ControlModifier, third);
  RefreshHeader();
}

void TComplexFm::PlaceCellEditor() {
  // Scroll first so that visualRect gives the cell's current place.
  if (!cursor_.Exists()) return;
  StringGrid2->scrollToItem(StringGrid2->item(cursor_.Row, cursor_.Col));
  PositionCellEditor();
  Panel10->show();
  Panel10->raise();
  FillCellEditor();
  FocusCellInput();
}

// The editor covers the cursor cell; a column showing one line only gets
// one box, at the place of that line.
void TComplexFm::PositionCellEditor() {
  const QRect cell = StringGrid2->visualRect(StringGrid2->model()->index(cursor_.Row, cursor_.Col));
  const bool upperOnly = cursor_.Col == 1;
  // Column 1 uses only the upper box; column 5, and columns 4 and 6 on the fittings page, use only
  // the lower box, shifted down 16 pixels. A single box is 17 pixels high, two are 33.
  const bool lowerOnly = cursor_.Col == 5 || (d_.ShownPage == kFmFittingsPage && (cursor_.Col == 4 || cursor_.Col == 6));
  Edit7->setVisible(!lowerOnly);
  Edit8->setVisible(!upperOnly);
  const int top = cell.top() + (lowerOnly ? 16 : 0);
  Panel10->setGeometry(cell.left(), top, cell.width() + 2, upperOnly || lowerOnly ? 17 : 33);
}

void TComplexFm::FillCellEditor() {
  QString upper, lower;
  if (const FiniFinalFmRec* r = CursorRow()) {
    const CellLines lines = CellText(d_.ShownPage, cursor_.Col, *r);
    upper = Q(StoredLine(lines.Upper));
    lower = Q(StoredLine(lines.Lower));
    // Quantity columns show the stored number rather than the displayed text, and the related
    // page's column 1 shows it after "*".
    if (d_.ShownPage == kFmFittingsPage && cursor_.Col == 6) lower = Q(FormatUp2(r->Quantity));
    if (d_.ShownPage == kFmRelatedPage && cursor_.Col == 4) lower = Q(FormatUp2(r->Quantity));
    if (d_.ShownPage == kFmRelatedPage && cursor_.Col == 1) lower = Q("*" + FormatUp2(r->Quantity));
    // On pages 2 and up, only columns 2 and 3 open with their text.
    if (d_.ShownPage >= 2 && cursor_.Col != 2 && cursor_.Col != 3) upper = lower = QString();
  }
  Edit7->setText(upper);
  Edit8->setText(lower);
}

void TComplexFm::FocusCellInput() {
  ListBox1->setStyleSheet("");
  ListBox2->setStyleSheet("");
  // Columns 1 and 5 are entered by picking. The current item is the one matching the cell,
  // otherwise the first. With an empty list, only the message is shown.
  if (cursor_.Col == 1) {
    if (ListBox1->count() == 0) {
      ShowMessage(kEmptyKoujiList);
      return;
    }
    const auto found = ListBox1->findItems(Edit7->text(), Qt::MatchExactly);
    ListBox1->setCurrentItem(Edit7->text().isEmpty() || found.isEmpty() ? ListBox1->item(0) : found.first());
    ListBox1->setStyleSheet("QListWidget { background: #FFFFE0; }");
    ListBox1->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (cursor_.Col == 5) {
    if (ListBox2->count() == 0) {
      ShowMessage(kEmptyUnitList);
      return;
    }
    const auto found = ListBox2->findItems(Edit8->text(), Qt::MatchExactly);
    ListBox2->setCurrentItem(Edit8->text().isEmpty() || found.isEmpty() ? ListBox2->item(0) : found.first());
    ListBox2->setStyleSheet("QListWidget { background: #FFFFE0; }");
    ListBox2->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The box for the cursor's line, or the lower box when the upper one is hidden.
  QLineEdit* box = cursor_.Line == 1 || !Edit7->isVisible() ? Edit8 : Edit7;
  // As every box entered from the keyboard: the whole text selected, so
  // that typing replaces it.
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

void TComplexFm::HideEditor() {
  Panel10->hide();
  ListBox1->setStyleSheet("");
  ListBox2->setStyleSheet("");
}

bool TComplexFm::CommitCellEditor() {
  // Returns true when nothing is open. False keeps the cursor and the editor where they are, and
  // stops MoveTo and EnterAdvance.
  if (!cursor_.Exists() || !Panel10->isVisible()) return true;
  const int col = cursor_.Col;
  const std::string upper = StoredLine(S(Edit7->text())), lower = StoredLine(S(Edit8->text()));
  const bool numberCol = (d_.ShownPage == kFmFittingsPage && (col == 4 || col == 6)) ||
                         (d_.ShownPage == kFmRelatedPage && col == 6);
  double number = 0;
  // An empty number is accepted and stored as 0.
  if (numberCol && !lower.empty() && !TryTextToReal(lower, number)) {
    ShowError(NotRealMessage(lower));
    Edit8->setFocus(Qt::OtherFocusReason);
    return false;
  }
  std::string pick;
  // A pick is needed even for an unchanged cell of columns 1 and 5.
  if (col == 1 || col == 5) {
    QListWidget* list = col == 1 ? ListBox1 : ListBox2;
    if (!list->currentItem()) {
      ShowMessage(col == 1 ? kPickKouji : kPickUnit);
      return false;
    }
    pick = S(list->currentItem()->text());
  }
  if (col < 1 || col > 7) return true;
  // An edit on the blank or a grown row becomes a new last row, and the grown rows are dropped.
  if (cursor_.Row >= static_cast<int>(d_.FmPageRows.size())) {
    d_.FmPageRows.push_back(BlankFmRow(d_.ShownPage));
    cursor_.Row = static_cast<int>(d_.FmPageRows.size()) - 1;
    extraGridRows_ = 0;
  }
  FiniFinalFmRec& r = d_.FmPageRows[static_cast<size_t>(cursor_.Row)];
  const std::string two = upper + kFmSep + lower;
  switch (col) {
    case 1: r.WorkType = pick; break;
    case 2: r.Name = two; break;
    case 3: r.Quality = two; break;
    case 4:
      if (d_.ShownPage == kFmFittingsPage) {
        r.Coefficient = static_cast<float>(number);
      } else if (d_.ShownPage == kFmRelatedPage) {
        // On the related page, column 4 stores the upper line as the formula and recomputes the
        // row.
        r.Formula = upper;
        RecalcRelatedRow(d_, r);
        RefreshTargetGrids();
      }
      break;
    // The unit is stored after the separator, as the lower line of the cell.
    case 5: r.Unit = kFmSep + pick; break;
    case 6:
      // Pages after the related page have no quantity input: the edit clears the formula instead.
      if (d_.ShownPage <= kFmRelatedPage) r.Quantity = static_cast<float>(number);
      else r.Formula = "";
      break;
    case 7: r.Remarks = two; break;
  }
  RefreshGrid();
  return true;
}

void TComplexFm::MoveTo(int col, int row, int line) {
  if (!CommitCellEditor()) return;
  cursor_ = FmCellCursor{col, row, line};
  PlaceCellEditor();
}

void TComplexFm::EnterAdvance() {
  if (!CommitCellEditor()) return;
  bool grow = false;
  // grow is set when the order moves past the last grid row. One more blank row is then added so
  // the cursor has a place.
  const FmCellCursor next = AdvanceCursorByOrder(cursor_, ZoneOrder(), GridRowCount(), grow);
  if (grow) {
    ++extraGridRows_;
    RefreshGrid();
  }
  cursor_ = next;
  PlaceCellEditor();
}

bool TComplexFm::EditorKey(QLineEdit* box, QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const int col = cursor_.Col, row = cursor_.Row;
  const bool twoLine = IsTwoLineColumn(col);
  const int lastRow = static_cast<int>(d_.FmPageRows.size()) - 1;
  switch (e->key()) {
    case Qt::Key_C:
      if (!ctrl) return false;
      // The clipboard is cleared first, so Ctrl+C with nothing selected leaves it empty. A copied
      // selection is also added to the history.
      QApplication::clipboard()->clear();
      if (box->hasSelectedText()) {
        QApplication::clipboard()->setText(box->selectedText());
        ListBox6->addItem(box->selectedText());
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      EnterAdvance();
      return true;
    case Qt::Key_Left:
      // Left leaves the box only at the text's start or with Ctrl. A two-line column keeps the
      // line; otherwise columns 4 to 6 open on the lower line and the rest on the upper.
      if ((ctrl || box->cursorPosition() == 0) && col > 1) {
        MoveTo(col - 1, row, IsTwoLineColumn(col - 1) ? cursor_.Line : (col - 1 >= 4 && col - 1 <= 6 ? 1 : 0));
        return true;
      }
      return false;
    case Qt::Key_Right:
      if ((ctrl || box->cursorPosition() == box->text().size()) && col < 7) {
        MoveTo(col + 1, row, IsTwoLineColumn(col + 1) ? cursor_.Line : (col + 1 >= 4 && col + 1 <= 6 ? 1 : 0));
        return true;
      }
      return false;
    case Qt::Key_Up:
      if (ctrl) {
        if (row > 0) MoveTo(col, row - 1, cursor_.Line);
      } else if (twoLine && cursor_.Line == 1) {
        MoveTo(col, row, 0);
      } else if (row > 0) {
        MoveTo(col, row - 1, twoLine || (col >= 4 && col <= 6) ? 1 : 0);
      }
      return true;
    case Qt::Key_Down:
      if (ctrl) {
        if (row < lastRow) MoveTo(col, row + 1, cursor_.Line);
      } else if (twoLine && cursor_.Line == 0) {
        MoveTo(col, row, 1);
      } else if (row < lastRow) {
        MoveTo(col, row + 1, col >= 4 && col <= 6 ? 1 : 0);
      }
      return true;
    default:
      return false;
  }
}

bool TComplexFm::PickListKey(QListWidget* list, QKeyEvent* e) {
  const bool kouji = list == ListBox1;
  // Keys reach the list only while its column is being edited. Up and Down return false, so the
  // list changes its current item as usual.
  if ((kouji && cursor_.Col != 1) || (!kouji && cursor_.Col != 5) || !Panel10->isVisible()) return false;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!list->currentItem()) {
        ShowMessage(kouji ? kPickKoujiKey : kPickUnit);
        return true;
      }
      EnterAdvance();
      return true;
    case Qt::Key_Left:
      if (cursor_.Col > 1) MoveTo(cursor_.Col - 1, cursor_.Row, cursor_.Col - 1 == 4 ? 1 : cursor_.Line);
      return true;
    case Qt::Key_Right:
      if (cursor_.Col < 7) MoveTo(cursor_.Col + 1, cursor_.Row, cursor_.Col + 1 >= 4 && cursor_.Col + 1 <= 6 ? 1 : 0);
      return true;
    default:
      return false;
  }
}

bool TComplexFm::ReceiverKey(QKeyEvent* e) {
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  // Row insert and delete work without a cursor; an insert then appends.
  if (shift && e->key() == Qt::Key_Insert) {
    InsertRow();
    return true;
  }
  if (shift && e->key() == Qt::Key_Delete) {
    DeleteRow();
    return true;
  }
  if (!cursor_.Exists()) return false;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    EnterAdvance();
    return true;
  }
  return EditorKey(RichEdit1, e);
}

void TComplexFm::InsertRow() {
  FiniFinalFmRec blank = BlankFmRow(d_.ShownPage);
  // The blank row goes in before the cursor row, or at the end when the cursor is past the data.
  if (cursor_.Exists() && cursor_.Row < static_cast<int>(d_.FmPageRows.size()))
    d_.FmPageRows.insert(d_.FmPageRows.begin() + cursor_.Row, blank);
  else
    d_.FmPageRows.push_back(blank);
  extraGridRows_ = 0;
  RefreshGrid();
  if (Panel10->isVisible()) FillCellEditor();
}

void TComplexFm::DeleteRow() {
  if (!CursorRow()) return;
  d_.FmPageRows.erase(d_.FmPageRows.begin() + cursor_.Row);
  extraGridRows_ = 0;
  RefreshGrid();
  // Deleting the last data row closes the editor and clears the cursor.
  if (cursor_.Row >= static_cast<int>(d_.FmPageRows.size())) {
    HideEditor();
    cursor_ = FmCellCursor{};
    return;
  }
  PlaceCellEditor();
}

void TComplexFm::closeEvent(QCloseEvent* e) {
  // Set first so that no tab change during closing reloads rows. A save error is shown and the
  // window still closes.
  closing_ = true;
  HideEditor();
  try {
    CommitPageRows(d_);
    SaveFiniFinalFm(d_);
    SaveFmLockFile(d_);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  QDialog::closeEvent(e);
}

}  // namespace vorb
