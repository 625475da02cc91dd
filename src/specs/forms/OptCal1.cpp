/*
 * The option calculation dialog. It holds a row of part buttons with record counts, a teal header
 * of name, multiplier, floors and numerals, two kind strips, one formula grid per group and a
 * button bar. All data lives in d_; the commit, move, copy and save functions it calls update d_,
 * and this file only moves text between the widgets and d_. Keys and focus changes of the header
 * fields, grids and editors are routed through eventFilter. Each grid has one hidden line edit
 * that is moved over the cell being edited: Enter commits it with CommitOptCell, then MoveCell
 * opens the next cell. settingUp_ and closing_ keep handlers quiet while FormShow runs and after
 * done starts, and every save goes through Saved, which reports a FileError instead of letting it
 * escape.
 */
#include "specs/forms/OptCal1.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Cp932.h"
#include "common/UserIO.h"
#include "common/draw/PageCanvas.h"
#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"
#include "common/forms/EventHook.h"
#include "common/forms/InputBehaviour.h"
#include "common/forms/PrintPreview.h"
#include "shell/Global.h"
#include "specs/OptCalSub.h"
#include "specs/draw/OptCalPrint.h"
#include "specs/forms/ShiyoGrid.h"

namespace vorb {

namespace {

// Ctrl+Tab switches to the next part from the header, the grids and their editors alike.
bool CtrlTab(const QKeyEvent* e) { return e->key() == Qt::Key_Tab && (e->modifiers() & Qt::ControlModifier); }

const QColor kFixedColour(0xC0, 0xC0, 0xC0);
const QColor kStripColour(0xFF, 0xFF, 0xC0);  // the kind strips and the part marker
const QColor kTeal(0x00, 0x80, 0x80);

struct PartDef {
  const char* button;
  const char* count;
};
// Indexed by part number, with entry 0 unused, so part numbers index it directly.
const PartDef kParts[kOptParts + 1] = {{"", ""},
                                       {"btF", "edFnum"},
                                       {"btBC", "edBCnum"},
                                       {"btC", "edCnum"},
                                       {"btG", "edGnum"},
                                       {"btR", "edRnum"},
                                       {"btS", "edSnum"},
                                       {"btW", "edWnum"},
                                       {"btSTR", "edStrnum"},
                                       {"btZ1", "edZ1num"},
                                       {"btZ2", "edZ2num"},
                                       {"btZ3", "edZ3num"}};

// Indexed by group number; entry 0 is unused.
const char* const kGridNames[kOptGroups + 1] = {"",          "sgrConCal", "sgrKataCal", "sgrIronCal",
                                                "sgrNegiri", "sgrMorido", "sgrZando",   "sgrUmemo",
                                                "sgrSute",   "sgrChigyo", "sgrRappl",   "sgrSuki"};

// The concrete, formwork and rebar grids have their own column headings; every other group has its
// OptGroupHeading followed by multiplier and result.
QStringList GridHeadings(int32_t group) {
  switch (group) {
    case kGrpConcrete: return {"種", "コンクリ計算式", "倍数", "結果", "メモ"};
    case kGrpFormwork: return {"種", "型枠計算式", "倍数", "結果", "メモ"};
    case kGrpRebar: return {"径", "鉄筋計算式", "定", "継", "余", "本数", "結果", "メモ"};
    default: return {QString::fromUtf8(OptGroupHeading(group)), "倍数", "結果"};
  }
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setAccessibleName(QString::fromUtf8(caption));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  return b;
}

// A maxLength of 0 or less keeps QLineEdit's default limit.
QLineEdit* Edit(QWidget* parent, const char* name, const char* accessible, int maxLength, const char* hint = nullptr) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setAccessibleName(QString::fromUtf8(accessible));
  if (maxLength > 0) e->setMaxLength(maxLength);
  if (hint) e->setToolTip(QString::fromUtf8(hint));
  // Numbers and formulas are typed in Latin letters.
  e->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
  return e;
}

QLabel* Label(QWidget* parent, const char* text, QWidget* buddy = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  if (buddy) l->setBuddy(buddy);
  return l;
}

// Setting only changed text avoids resetting the caret and selection and emitting textChanged on
// every refresh.
void SetText(QLineEdit* e, const std::string& text) {
  const QString t = Q(text);
  if (e->text() != t) e->setText(t);
}

void SetItem(QTableWidget* t, int row, int col, const QString& text) {
  QTableWidgetItem* it = t->item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    // Items are created enabled and selectable but not editable; typing goes through the floating
    // line edit instead.
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    t->setItem(row, col, it);
  }
  if (it->text() != text) it->setText(text);
}

}  // namespace

// --- picture box ---------------------------------------------------------------------

void TOptPaintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The paint and move callbacks are optional; nothing happens while they are unset.
  if (OnPaint) OnPaint(p);
}

void TOptPaintBox::mouseMoveEvent(QMouseEvent* e) {
  if (OnMove) OnMove(e->position().toPoint());
}

// --- building ------------------------------------------------------------------------

TOptCal::TOptCal(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder, QWidget* parent)
    : QDialog(parent) {
  setObjectName("OptCal");
  setWindowTitle(QString::fromUtf8(kOptCaption));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  QFont f(PrintFontFamily(QStringLiteral("ＭＳ Ｐゴシック"), false));
  f.setPixelSize(13);
  setFont(f);
  d_.WorkFolder = workFolder;
  d_.ShareFolder = shareFolder;
  d_.ProjectName = G().BukkenHeader.ProjectName;
  BuildControls();
  resize(1024, 719);
  // Maximised; where no window manager maximises, the screen's size.
  if (QScreen* sc = screen()) resize(sc->availableGeometry().size());
  setWindowState(Qt::WindowMaximized);
}

TOptCal::~TOptCal() = default;

void TOptCal::BuildControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->setSpacing(2);
  outer->addWidget(BuildPartBar());
  outer->addWidget(BuildHeader());
  outer->addWidget(BuildSectionPage(), 0);
  outer->addWidget(BuildGrids(), 1);
  outer->addWidget(BuildButtons());
}

QWidget* TOptCal::BuildPartBar() {
  auto* Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* grid = new QGridLayout(Panel1);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(0);
  // Part p sits in column p - 1. From kOptZatsu1 on, the count box shares its cell with a ↑ rename
  // button.
  for (int32_t p = 1; p <= kOptParts; ++p) {
    const std::string caption = OptPartCaption(p);
    auto* b = Button(Panel1, kParts[p].button, caption.c_str());
    b->setMinimumHeight(26);
    connect(b, &QPushButton::clicked, this, [this, p] { PartClick(p); });
    partButtons_[static_cast<size_t>(p)] = b;
    grid->addWidget(b, 0, p - 1);
    auto* count = new QLineEdit(Panel1);
    count->setObjectName(kParts[p].count);
    count->setAccessibleName(QString::fromUtf8(caption) + "の件数");
    count->setReadOnly(true);
    count->setFocusPolicy(Qt::NoFocus);
    count->setAlignment(Qt::AlignRight);
    count->setStyleSheet("background: #808080; color: #ffff00;");
    countBoxes_[static_cast<size_t>(p)] = count;
    if (p < kOptZatsu1) {
      grid->addWidget(count, 1, p - 1);
      continue;
    }
    auto* cell = new QWidget(Panel1);
    auto* h = new QHBoxLayout(cell);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(count, 1);
    // The rename buttons are indexed by p - kOptStair, the same index BuiNameClick and BuiNameTake
    // use.
    const int32_t k = p - kOptStair;
    auto* up = Button(cell, ("BitBtn" + std::to_string(k)).c_str(), "↑", "部位名の変更");
    up->setAccessibleName("部位名の変更");
    up->setFixedWidth(22);
    connect(up, &QPushButton::clicked, this, [this, k] { BuiNameClick(k); });
    BitBtn[static_cast<size_t>(k)] = up;
    h->addWidget(up);
    grid->addWidget(cell, 1, p - 1);
  }
  // The marker label is reparented onto the current part's button by ShowPartCaption. It ignores
  // mouse events, so clicks still reach the button under it.
  lblSecShow = new QLabel(Panel1);
  lblSecShow->setObjectName("lblSecShow");
  lblSecShow->setAlignment(Qt::AlignCenter);
  lblSecShow->setStyleSheet("background: #ffffc0; border: 1px solid #808080;");
  lblSecShow->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblSecShow->hide();
  edBuiName = Edit(Panel1, "edBuiName", "部位名", 10);
  // Part names may be typed in Japanese, so this field drops the Latin hint that Edit sets.
  edBuiName->setInputMethodHints(Qt::ImhNone);
  edBuiName->hide();
  edBuiName->installEventFilter(this);
  return Panel1;
}

QWidget* TOptCal::BuildHeader() {
  Panel3 = new QWidget(this);
  Panel3->setObjectName("Panel3");
  Panel3->setAutoFillBackground(true);
  QPalette pal = Panel3->palette();
  pal.setColor(QPalette::Window, kTeal);
  pal.setColor(QPalette::WindowText, Qt::white);
  Panel3->setPalette(pal);
  auto* h = new QHBoxLayout(Panel3);
  h->setContentsMargins(4, 3, 4, 3);
  h->setSpacing(3);
  edNumOpt = Edit(Panel3, "edNumOpt", "データ番号", 0);
  edNumOpt->setReadOnly(true);
  edNumOpt->setFocusPolicy(Qt::NoFocus);
  edNumOpt->setStyleSheet("background: #800000; color: #ffffff;");
  edNumOpt->setFixedWidth(44);
  h->addWidget(edNumOpt);
  edName = Edit(Panel3, "edName", "名称", kOptNameBytes, "名称入力");
  h->addWidget(Label(Panel3, "名称", edName));
  h->addWidget(edName, 2);
  edMember = Edit(Panel3, "edMember", "倍数", 3, "倍数入力");
  h->addWidget(Label(Panel3, "×", edMember));
  h->addWidget(edMember, 1);
  cbFromFL = new QComboBox(Panel3);
  cbFromFL->setObjectName("cbFromFL");
  cbFromFL->setAccessibleName("何階から");
  cbFromFL->setToolTip("何階から");
  cbToFL = new QComboBox(Panel3);
  cbToFL->setObjectName("cbToFL");
  cbToFL->setAccessibleName("何階まで");
  cbToFL->setToolTip("何階まで");
  h->addWidget(cbFromFL, 2);
  h->addWidget(cbToFL, 2);
  const char* names[] = {"edNumeralA", "edNumeralB", "edNumeralC"};
  const char* labels[] = {" A=", " B=", " C="};
  for (size_t i = 0; i < 3; ++i) {
    // labels[i] + 1 skips the leading blank, so "A=" becomes the accessible name.
    edNumeral[i] = Edit(Panel3, names[i], labels[i] + 1, 6, "数値を代入");
    QLabel* l = Label(Panel3, labels[i], edNumeral[i]);
    l->setToolTip("代入した数値の代りに計算式に使用可");
    h->addWidget(l);
    h->addWidget(edNumeral[i], 2);
  }
  edMemo = Edit(Panel3, "edMemo", "メモ", 100, "100バイト入力可能（結果出力レベル1で表示されます）");
  edMemo->setInputMethodHints(Qt::ImhNone);
  h->addWidget(Label(Panel3, "メ モ", edMemo));
  h->addWidget(edMemo, 8);
  // The filter sends Enter to HeaderKey and focus loss to HeaderExit for these fields.
  for (QWidget* w : std::initializer_list<QWidget*>{edName, edMember, cbFromFL, cbToFL, edNumeral[0], edNumeral[1],
                                                    edNumeral[2], edMemo})
    w->installEventFilter(this);
  return Panel3;
}

QTableWidget* TOptCal::MakeGrid(QWidget* parent, int32_t group) {
  // The grid's size is taken from d_.Grids at build time; later record changes only rewrite cell
  // texts.
  const OptGridTexts& model = d_.Grids[static_cast<size_t>(group)];
  auto* t = new QTableWidget(model.Rows, model.Cols, parent);
  t->setObjectName(kGridNames[group]);
  t->setAccessibleName(QString::fromUtf8(OptGroupHeading(group)));
  t->setToolTip("[Shift]+[DEL]で一行削除できます。");
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setTabKeyNavigation(false);
  t->setHorizontalHeaderLabels(GridHeadings(group));
  QStringList rows;
  // Single-digit row labels get a leading blank so they line up with two-digit ones.
  for (int32_t r = 1; r <= model.Rows; ++r) rows << (r < 10 ? " " + QString::number(r) : QString::number(r));
  t->setVerticalHeaderLabels(rows);
  t->verticalHeader()->setDefaultSectionSize(20);
  t->verticalHeader()->setMinimumSectionSize(16);
  t->verticalHeader()->setFixedWidth(24);
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->horizontalHeader()->setFixedHeight(21);
  t->horizontalHeader()->setMinimumSectionSize(0);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t->setStyleSheet("QHeaderView::section { background: #c0c0c0; padding: 0px; }");
  QFont gridFont = t->font();
  gridFont.setPixelSize(12);
  t->setFont(gridFont);
  // Every cell gets an item up front, so later item(r, c) calls always find one; the 1-based
  // result column is right-aligned.
  for (int32_t r = 0; r < model.Rows; ++r)
    for (int32_t c = 0; c < model.Cols; ++c) {
      SetItem(t, r, c, QString());
      if (c + 1 == OptResultColumn(group)) t->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  // The memo column starts hidden; SizeGrids swaps it with the result column when the memo is
  // shown.
  if (OptMemoColumn(group) > 0) t->setColumnHidden(OptMemoColumn(group) - 1, true);
  t->installEventFilter(this);
  connect(t, &QTableWidget::cellClicked, this, [this, group](int row, int col) {
    // Clicks are ignored while FormShow is setting the widgets up.
    if (settingUp_) return;
    OpenCellEditor(group, col + 1, row + 1);
  });
  // Keeps an open editor over its cell when the grid scrolls.
  connect(t->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, group] {
    QLineEdit* ed = EditOf(group);
    if (ed && ed->isVisible()) PlaceCellEditor(group, editCol_, editRow_);
  });

  // The editor is a child of the viewport, so visualRect gives its geometry directly.
  auto* ed = Edit(t->viewport(), ("edGrid" + std::to_string(group)).c_str(), OptGroupHeading(group), 0);
  ed->setAccessibleName(QString::fromUtf8(OptGroupHeading(group)) + "の入力");
  ed->hide();
  ed->installEventFilter(this);
  edGrid[static_cast<size_t>(group)] = ed;
  grids_[static_cast<size_t>(group)] = t;

  // Only the groups up to kGrpRebar have a memo column and button; memoNames is indexed by group.
  if (group <= kGrpRebar) {
    const char* memoNames[] = {"", "btConMemo", "btKataMemo", "btIronMemo"};
    auto* m = Button(t, memoNames[group], "ﾒﾓ", "クリック/[Ｆ１]・・メモ欄(１２バイト)");
    m->setAccessibleName("メモ欄と結果の切替");
    m->setFocusPolicy(Qt::NoFocus);
    m->setGeometry(1, 1, 23, 20);
    m->setStyleSheet("padding: 0px;");
    connect(m, &QPushButton::clicked, this, [this, group] { ToggleMemo(group); });
    memoButtons_[static_cast<size_t>(group)] = m;
  }
  return t;
}

QWidget* TOptCal::BuildGrids() {
  pnCalFormBase = new QWidget(this);
  pnCalFormBase->setObjectName("pnCalFormBase");
  formLayout_ = new QVBoxLayout(pnCalFormBase);
  formLayout_->setContentsMargins(0, 0, 0, 0);
  formLayout_->setSpacing(2);

  // A kind strip is a one-row, disabled table between ← and → buttons. It can't be clicked and
  // moves only through ScrollKindStrip.
  auto strip = [this](QWidget* parent, const char* name, const char* left, const char* right, QTableWidget*& t) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto* l = Button(w, left, "←");
    auto* r = Button(w, right, "→");
    for (QPushButton* b : {l, r}) {
      b->setFixedSize(22, 20);
      b->setFocusPolicy(Qt::NoFocus);
    }
    l->setAccessibleName("種類を左へ");
    r->setAccessibleName("種類を右へ");
    t = new QTableWidget(1, 1, w);
    t->setObjectName(name);
    t->setAccessibleName("種類");
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setFixedHeight(20);
    t->verticalHeader()->setDefaultSectionSize(18);
    t->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setEnabled(false);
    t->setStyleSheet("QTableWidget { background: #ffffc0; color: #000000; }");
    t->installEventFilter(this);
    h->addWidget(l);
    h->addWidget(t, 1);
    h->addWidget(r);
    QTableWidget* strip = t;
    connect(l, &QPushButton::clicked, this, [this, strip] { ScrollKindStrip(strip, -5); });
    connect(r, &QPushButton::clicked, this, [this, strip] { ScrollKindStrip(strip, 5); });
    return w;
  };
  auto column = [](QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    return std::make_pair(w, v);
  };

  // Row 1: concrete, formwork, rebar.
  auto* row1 = new QWidget(pnCalFormBase);
  row1->setObjectName("Panel4");
  auto* h1 = new QHBoxLayout(row1);
  h1->setContentsMargins(0, 0, 0, 0);
  h1->setSpacing(2);
  auto [con, conV] = column(row1, "Panel5");
  conV->addWidget(strip(con, "sgrConName", "Panel6", "Panel7", sgrConName));
  conV->addWidget(MakeGrid(con, kGrpConcrete), 1);
  auto [kata, kataV] = column(row1, "Panel8");
  kataV->addWidget(strip(kata, "sgrKataName", "Panel9", "Panel10", sgrKataName));
  kataV->addWidget(MakeGrid(kata, kGrpFormwork), 1);
  auto [iron, ironV] = column(row1, "Panel11");
  auto* line = new QWidget(iron);
  auto* lh = new QHBoxLayout(line);
  lh->setContentsMargins(0, 0, 0, 0);
  lh->setSpacing(2);
  edAnchor = Edit(line, "edAnchor", "定", 3);
  edJoint = Edit(line, "edJoint", "継", 3);
  edyocho = Edit(line, "edyocho", "余", 3);
  edGas = Edit(line, "edGas", "圧", 4);
  const std::pair<const char*, QLineEdit*> parts[] = {{" 定", edAnchor}, {"  継", edJoint}, {"  余", edyocho}, {"  圧", edGas}};
  for (const auto& [label, ed] : parts) {
    lh->addWidget(Label(line, label, ed));
    ed->setFixedHeight(20);
    lh->addWidget(ed, 1);
    ed->installEventFilter(this);
  }
  lh->addWidget(Label(line, "以上"));
  lh->addStretch(1);
  ironV->addWidget(line);
  ironV->addWidget(MakeGrid(iron, kGrpRebar), 1);
  h1->addWidget(con, 30);
  h1->addWidget(kata, 30);
  h1->addWidget(iron, 40);

  // Rows 2 and 3: the earthwork grids, a quarter of the width each.
  auto earthRow = [&](const char* name, std::initializer_list<int32_t> groups) {
    auto* w = new QWidget(pnCalFormBase);
    w->setObjectName(name);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    for (int32_t g : groups) h->addWidget(MakeGrid(w, g), 1);
    return w;
  };
  // Row 0 holds concrete, formwork and rebar; LayoutPanels hides rows 1 and 2 while the section
  // page is open.
  gridRows_ = {row1, earthRow("Panel12", {kGrpNegiri, kGrpUmemo, kGrpZando, kGrpMorido}),
               earthRow("Panel13", {kGrpChigyo, kGrpSute, kGrpRappl, kGrpSuki})};
  for (QWidget* r : gridRows_) formLayout_->addWidget(r);
  return pnCalFormBase;
}

QWidget* TOptCal::BuildButtons() {
  auto* Panel18 = new QWidget(this);
  Panel18->setObjectName("Panel18");
  Panel18->setAutoFillBackground(true);
  QPalette pal = Panel18->palette();
  pal.setColor(QPalette::Window, kTeal);
  Panel18->setPalette(pal);
  auto* h = new QHBoxLayout(Panel18);
  h->setContentsMargins(4, 3, 4, 3);
  h->setSpacing(4);
  bnToList = Button(Panel18, "bnToList", kSectionListCaption);
  bnToFormula = Button(Panel18, "bnToFormula", kMakeFormulaCaption);
  bnToFormula->hide();
  btnIni = Button(Panel18, "btnIni", "初期化", "今画面表示されているデータの計算式をすべて消去します。");
  btnErase = Button(Panel18, "btnErase", "抹消", "今画面表示されているデータを1画面すべて消去します。");
  btBack = Button(Panel18, "btBack", "前頁", "前のデータを画面表示");
  btFore = Button(Panel18, "btFore", "次頁", "次のデータを画面表示");
  cbCopyOpt = new QComboBox(Panel18);
  cbCopyOpt->setObjectName("cbCopyOpt");
  cbCopyOpt->setAccessibleName("コピー");
  cbCopyOpt->setPlaceholderText("コピー");
  cbCopyOpt->setMinimumWidth(180);
  cbCopyOpt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbCopyOpt->installEventFilter(this);
  Button1 = Button(Panel18, "Button1", "印刷");
  btREinput = Button(Panel18, "btREinput", "修正");
  btNext = Button(Panel18, "btNext", "登録　次へ", "新しいデータ入力にはいります。");
  // Buttons keep their captions whole; the copy box takes what is left.
  for (QPushButton* b : {bnToList, bnToFormula, btnIni, btnErase, btBack, btFore, Button1, btREinput, btNext})
    b->setMinimumWidth(b->sizeHint().width());
  for (QWidget* w : std::initializer_list<QWidget*>{bnToList, bnToFormula, btnIni, btnErase, btBack, btFore}) h->addWidget(w);
  h->addWidget(cbCopyOpt, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, btREinput, btNext}) h->addWidget(w);
  connect(bnToList, &QPushButton::clicked, this, &TOptCal::ToListClick);
  connect(bnToFormula, &QPushButton::clicked, this, &TOptCal::ToFormulaClick);
  connect(btnIni, &QPushButton::clicked, this, &TOptCal::IniClick);
  connect(btnErase, &QPushButton::clicked, this, &TOptCal::EraseClick);
  connect(btBack, &QPushButton::clicked, this, &TOptCal::BackClick);
  connect(btFore, &QPushButton::clicked, this, &TOptCal::ForeClick);
  // activated fires only on a user pick, so the refills in CopyEnter never start a copy.
  connect(cbCopyOpt, qOverload<int>(&QComboBox::activated), this, &TOptCal::CopyPicked);
  connect(Button1, &QPushButton::clicked, this, &TOptCal::PrintClick);
  // 修正 does nothing but return the focus to the name.
  connect(btREinput, &QPushButton::clicked, this, [this] { edName->setFocus(); });
  connect(btNext, &QPushButton::clicked, this, &TOptCal::NextClick);
  return Panel18;
}

// --- showing -----------------------------------------------------------------------------

void TOptCal::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TOptCal::FormShow() {
  settingUp_ = true;
  // Loads the editor's state into d_; if that throws a FileError, the message is shown and setup
  // continues with whatever d_ holds.
  Saved([this] { OpenOptEditor(d_); });
  setWindowTitle(Q(OptCaption(d_.ProjectName)));
  // Refreshes the captions of the three renameable parts from the program-wide names.
  for (int32_t p = kOptZatsu1; p <= kOptZatsu3; ++p) ShowPartButton(p);
  HideCellEditors();
  edBuiName->hide();
  for (QComboBox* cb : {cbFromFL, cbToFL}) {
    const QSignalBlocker b(cb);
    cb->clear();
    // The floor lists are refilled on every FormShow from OptFloorItems.
    for (const std::string& name : OptFloorItems()) cb->addItem(Q(name));
  }
  FillKindStrips();
  for (int32_t g = 1; g <= kOptGroups; ++g) GridOf(g)->setCurrentCell(0, 0);
  d_.GroupKind = kGrpConcrete;
  bnToFormula->hide();
  bnToList->setEnabled(OptPartHasSections(d_.PartNo));
  ShowPartCaption();
  ShowRecord();
  LayoutPanels();
  // Cleared only after every widget is filled, so click and focus handlers act from here on.
  settingUp_ = false;
  edName->setFocus();
}

void TOptCal::ShowHeader() {
  const OptHeaderTexts& h = d_.Header;
  SetText(edNumOpt, h.Number);
  SetText(edName, h.Name);
  SetText(edMember, h.Member);
  {
    const QSignalBlocker b1(cbFromFL), b2(cbToFL);
    // An item number past the list clears the combo rather than picking a wrong floor.
    cbFromFL->setCurrentIndex(h.FromItem < cbFromFL->count() ? h.FromItem : -1);
    cbToFL->setCurrentIndex(h.ToItem < cbToFL->count() ? h.ToItem : -1);
  }
  SetText(edNumeral[0], h.NumeralA);
  SetText(edNumeral[1], h.NumeralB);
  SetText(edNumeral[2], h.NumeralC);
  SetText(edAnchor, h.Anchor);
  SetText(edJoint, h.Joint);
  SetText(edyocho, h.Yocho);
  SetText(edGas, h.Gas);
  SetText(edMemo, h.Memo);
}

void TOptCal::ShowGridRow(int32_t group, int32_t row) {
  const OptGridTexts& m = d_.Grids[static_cast<size_t>(group)];
  QTableWidget* t = GridOf(group);
  // The model is 1-based by column and row; the table is 0-based.
  for (int32_t c = 1; c <= m.Cols; ++c) SetItem(t, row - 1, c - 1, Q(m.At(c, row)));
}

void TOptCal::ShowGrids() {
  for (int32_t g = 1; g <= kOptGroups; ++g)
    for (int32_t r = 1; r <= d_.Grids[static_cast<size_t>(g)].Rows; ++r) ShowGridRow(g, r);
}

void TOptCal::ShowCounts() {
  for (int32_t p = 1; p <= kOptParts; ++p)
    countBoxes_[static_cast<size_t>(p)]->setText(Q(d_.CountTexts[static_cast<size_t>(p)]));
}

void TOptCal::ShowRecord() {
  ShowHeader();
  ShowGrids();
  ShowCounts();
}

void TOptCal::ShowPartButton(int32_t part) {
  const QString caption = Q(OptPartCaption(part));
  QPushButton* b = partButtons_[static_cast<size_t>(part)];
  b->setText(caption);
  b->setAccessibleName(caption);
  countBoxes_[static_cast<size_t>(part)]->setAccessibleName(caption + "の件数");
}

void TOptCal::ShowPartCaption() {
  QPushButton* b = partButtons_[static_cast<size_t>(d_.PartNo)];
  lblSecShow->setParent(b);
  lblSecShow->setGeometry(b->rect());
  lblSecShow->setText(b->text());
  lblSecShow->show();
  lblSecShow->raise();
}

void TOptCal::FillKindStrips() {
  std::vector<std::string> con, kata;
  // Up to 100 kinds, stopping at the first empty name; kind 3 named X shows as "3.X".
  for (int32_t k = 1; k <= 100; ++k) {
    const std::string& n = d_.ShiyoType.ConName[static_cast<size_t>(k - 1)];
    if (n.empty()) break;
    con.push_back(std::to_string(k) + "." + n);
  }
  for (int32_t k = 1; k <= 100; ++k) {
    const std::string& n = G().RangeMaxData.FormworkName[static_cast<size_t>(k - 1)];
    if (n.empty()) break;
    kata.push_back(std::to_string(k) + "." + n);
  }
  for (auto [t, items] : {std::make_pair(sgrConName, &con), std::make_pair(sgrKataName, &kata)}) {
    // At least one column, so an empty strip still has a cell.
    t->setColumnCount(std::max<int>(1, static_cast<int>(items->size())));
    for (size_t i = 0; i < items->size(); ++i) SetItem(t, 0, static_cast<int>(i), Q((*items)[i]));
  }
}

// ← and →: five kinds to either side.
void TOptCal::ScrollKindStrip(QTableWidget* strip, int by) {
  QScrollBar* bar = strip->horizontalScrollBar();
  // first is the 1-based first visible kind; with ScrollPerItem the scroll value is a column
  // index. From value 0, ← gives first = -4, which is raised to 1. From value 93, → gives first =
  // 99, which is kept as is. Past 100, → sets first to 96 and the value to 95.
  int first = bar->value() + 1 + by;
  if (by < 0) first = std::max(1, first);
  else if (first > 100) first = 96;
  bar->setValue(first - 1);
}

// The grid rows share the height as the rows of their grids need it; the
// open section page takes the earthwork rows and half of the first.
void TOptCal::LayoutPanels() {
  const int h = 20;
  // Eleven 20-px rows plus header room: first = 251 and other = 231. With the section page open,
  // the list gets 125 + 462 = 587 shares and the first grid row 125.
  const int first = 11 * h + 31, other = 11 * h + 11;
  auto* outer = static_cast<QVBoxLayout*>(layout());
  if (d_.SectionPageOpen) {
    pnListBase->show();
    gridRows_[1]->hide();
    gridRows_[2]->hide();
    outer->setStretchFactor(pnListBase, first / 2 + 2 * other);
    outer->setStretchFactor(pnCalFormBase, first / 2);
  } else {
    pnListBase->hide();
    gridRows_[1]->show();
    gridRows_[2]->show();
    outer->setStretchFactor(pnCalFormBase, 1);
  }
  formLayout_->setStretchFactor(gridRows_[0], first);
  formLayout_->setStretchFactor(gridRows_[1], other);
  formLayout_->setStretchFactor(gridRows_[2], other);
}

void TOptCal::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  SizeGrids();
  // Keeps the marker the size of its button.
  if (lblSecShow->isVisible()) ShowPartCaption();
}

// Column widths: the kind (or diameter) column narrow, the formula wide,
// the multiplier, counts and result after it; a memo column shown takes
// the result column's place.
void TOptCal::SizeGrids() {
  for (int32_t g = 1; g <= kOptGroups; ++g) {
    QTableWidget* t = GridOf(g);
    if (!t) continue;
    const int w = std::max(60, t->viewport()->width());
    const int result = OptResultColumn(g) - 1, memo = OptMemoColumn(g) - 1;
    // The formula column takes its share of the width, more where that is
    // needed for a formula of 25 characters; the result column shows
    // 9999999.000 whole where the width allows it.
    const QFontMetrics fm(t->font());
    const int formulaMin = fm.horizontalAdvance(QString(25, QChar('8'))) + 6;
    const int resultMin = fm.horizontalAdvance("9999999.000") + 6;
    const int multMin = fm.horizontalAdvance("倍数") + 10;
    // The formula column gets at least its share, or up to formulaMin when that still leaves room
    // for result and multiplier. Of the remainder, the result column takes at least half, or up to
    // resultMin while the multiplier keeps multMin, and the multiplier takes the rest. For
    // example, with rest 400, share 200, fixed 0, formulaMin 160, resultMin 70 and multMin 30:
    // formula = 200, remaining = 200, result = 100, multiplier = 100.
    auto split = [&](int rest, int share, int fixed, int& formula, int& mult, int& res) {
      formula = std::max(share, std::min(formulaMin, rest - fixed - resultMin - multMin));
      const int remaining = rest - fixed - formula;
      res = std::max(remaining / 2, std::min(resultMin, remaining - multMin));
      mult = remaining - res;
    };
    int formula = 0, mult = 0, res = 0;
    if (g == kGrpConcrete || g == kGrpFormwork) {
      split(w - 24, (w - 24) / 2, 0, formula, mult, res);
      t->setColumnWidth(0, 24);
      t->setColumnWidth(1, formula);
      t->setColumnWidth(2, mult);
      t->setColumnWidth(3, res);
      // Memo and result columns get the same width because they replace each other.
      t->setColumnWidth(4, res);
    } else if (g == kGrpRebar) {
      split(w - 34, (w - 34) / 3, 3 * 22, formula, mult, res);
      t->setColumnWidth(0, 34);
      t->setColumnWidth(1, formula);
      // Three 22-px columns for 定, 継 and 余, matching the fixed 3 × 22 passed to split.
      for (int c = 2; c <= 4; ++c) t->setColumnWidth(c, 22);
      t->setColumnWidth(5, mult);
      t->setColumnWidth(6, res);
      t->setColumnWidth(7, res);
    } else {
      split(w, w * 3 / 5, 0, formula, mult, res);
      t->setColumnWidth(0, formula);
      t->setColumnWidth(1, mult);
      t->setColumnWidth(2, res);
    }
    // memo is -1 for groups without a memo column, so they skip the swap.
    if (memo >= 0) {
      const bool shown = OptMemoShown(d_, g);
      t->setColumnHidden(result, shown);
      t->setColumnHidden(memo, !shown);
      memoButtons_[static_cast<size_t>(g)]->setText(shown ? "Rt" : "ﾒﾓ");
    }
  }
  // Six kinds at a time, fewer where their names need the room.
  for (QTableWidget* strip : {sgrConName, sgrKataName}) {
    if (!strip) continue;
    int widest = 20;
    for (int c = 0; c < strip->columnCount(); ++c)
      if (const QTableWidgetItem* it = strip->item(0, c))
        widest = std::max(widest, strip->fontMetrics().horizontalAdvance(it->text()) + 10);
    // A column is the widest name plus 10 px, or a sixth of the visible width when that is larger.
    strip->horizontalHeader()->setDefaultSectionSize(std::max(widest, strip->viewport()->width() / 6));
  }
  // After the widths change, open editors are placed over their cells again.
  for (int32_t g = 1; g <= kOptGroups; ++g)
    if (EditOf(g) && EditOf(g)->isVisible()) PlaceCellEditor(g, editCol_, editRow_);
  LayoutSectionPage();
}

// --- header ----------------------------------------------------------------------------

bool TOptCal::HeaderKey(QWidget* w, QKeyEvent* e) {
  if (CtrlTab(e)) {
    PartClick(NextOptPart(d_.PartNo));
    return true;
  }
  // Tab in the memo acts like Enter; Tab in the other fields is left to Qt's focus chain.
  const bool memoTab = w == edMemo && e->key() == Qt::Key_Tab && e->modifiers() == Qt::NoModifier;
  if (!IsEnterKey(e->key()) && !memoTab) return false;
  HeaderCommit(w);
  return true;
}

// Enter in a header field: the field is taken into the option and the
// focus moves on.
void TOptCal::HeaderCommit(QWidget* w) {
  // A refused entry shows the option's previous text, selected, and the focus stays in the field.
  auto refused = [](QLineEdit* ed, const std::string& shown) {
    SetText(ed, shown);
    ed->selectAll();
  };
  QWidget* next = nullptr;
  bool caretAtEnd = false;
  if (w == edName) {
    CommitOptName(d_, S(edName->text()));
    // The name is shown as stored in WorkOpt, and the counts are refreshed because naming may
    // change them.
    SetText(edName, d_.WorkOpt.Name);
    ShowCounts();
    next = edMember;
  } else if (w == edMember) {
    const auto shown = CommitOptMember(d_, S(edMember->text()));
    // CommitOptMember returns no value when it refuses the entry.
    if (!shown) return refused(edMember, d_.Header.Member);
    SetText(edMember, *shown);
    next = cbFromFL;
  } else if (w == cbFromFL) {
    const QSignalBlocker b(cbFromFL);
    // The commit returns the item number to show; the blocker stops that change from echoing back.
    cbFromFL->setCurrentIndex(CommitFromFloor(d_, cbFromFL->currentIndex()));
    next = cbToFL;
  } else if (w == cbToFL) {
    const QSignalBlocker b(cbToFL);
    cbToFL->setCurrentIndex(CommitToFloor(d_, cbToFL->currentIndex(), cbFromFL->currentIndex()));
    next = edNumeral[0];
  } else if (w == edMemo) {
    SetText(edMemo, CommitOptMemo(d_, S(edMemo->text())));
    // The memo moves the focus through FocusAfterMemo instead of a fixed next field.
    FocusAfterMemo();
    return;
  } else if (w == edGas) {
    SetText(edGas, CommitBarKindText(d_, S(edGas->text()), 0, true));
    next = edMemo;
  } else {
    for (size_t i = 0; i < 3; ++i)
      if (w == edNumeral[i]) {
        const auto shown = CommitNumeral(d_, static_cast<int32_t>(i), S(edNumeral[i]->text()));
        const std::string* old[] = {&d_.Header.NumeralA, &d_.Header.NumeralB, &d_.Header.NumeralC};
        if (!shown) return refused(edNumeral[i], *old[i]);
        SetText(edNumeral[i], *shown);
        next = i < 2 ? edNumeral[i + 1] : edAnchor;
      }
    QLineEdit* mults[] = {edAnchor, edJoint, edyocho};
    QWidget* after[] = {edJoint, edyocho, edGas};
    const std::string* olds[] = {&d_.Header.Anchor, &d_.Header.Joint, &d_.Header.Yocho};
    for (size_t i = 0; i < 3; ++i)
      if (w == mults[i]) {
        const auto shown = CommitHeaderMult(d_, static_cast<int32_t>(i), S(mults[i]->text()));
        if (!shown) return refused(mults[i], *olds[i]);
        SetText(mults[i], *shown);
        next = after[i];
        // After a multiplier, the caret goes to the end of the next field instead of selecting it.
        caretAtEnd = true;
      }
  }
  // Any other widget leaves the focus where it is.
  if (!next) return;
  next->setFocus();
  if (auto* ed = qobject_cast<QLineEdit*>(next); ed && caretAtEnd) ed->end(false);
}

void TOptCal::FocusAfterMemo() {
  if (OptPartHasSections(d_.PartNo)) {
    bnToList->setFocus();
    return;
  }
  OpenCellEditor(kGrpConcrete, 1, 1);
}

// Leaving a header field without Enter: the floors and the memo are taken,
// the other fields show the option's values again.
void TOptCal::HeaderExit(QWidget* w) {
  // Focus losses during setup or closing must not commit anything.
  if (closing_ || settingUp_) return;
  if (w == cbFromFL) {
    const QSignalBlocker b(cbFromFL);
    cbFromFL->setCurrentIndex(CommitFromFloor(d_, cbFromFL->currentIndex()));
  } else if (w == cbToFL) {
    const QSignalBlocker b(cbToFL);
    cbToFL->setCurrentIndex(CommitToFloor(d_, cbToFL->currentIndex(), cbFromFL->currentIndex()));
  } else if (w == edMemo) {
    SetText(edMemo, CommitOptMemo(d_, S(edMemo->text())));
  } else {
    ShowOptHeader(d_);
    ShowHeader();
  }
}

// --- grids and the cell editor -----------------------------------------------------------

QTableWidget* TOptCal::GridOf(int32_t group) const {
  // A group out of range gives nullptr.
  return group >= 1 && group <= kOptGroups ? grids_[static_cast<size_t>(group)] : nullptr;
}
QLineEdit* TOptCal::EditOf(int32_t group) const {
  return group >= 1 && group <= kOptGroups ? edGrid[static_cast<size_t>(group)] : nullptr;
}
int32_t TOptCal::GroupOfGrid(const QObject* o) const {
  for (int32_t g = 1; g <= kOptGroups; ++g)
    if (grids_[static_cast<size_t>(g)] == o) return g;
  // 0 means the object is not a grid; callers test it as false.
  return 0;
}
int32_t TOptCal::GroupOfEdit(const QObject* o) const {
  for (int32_t g = 1; g <= kOptGroups; ++g)
    if (edGrid[static_cast<size_t>(g)] == o) return g;
  return 0;
}

void TOptCal::HideCellEditors() {
  for (int32_t g = 1; g <= kOptGroups; ++g)
    if (QLineEdit* ed = EditOf(g)) ed->hide();
}

void TOptCal::PlaceCellEditor(int32_t group, int32_t col, int32_t row) {
  QTableWidget* t = GridOf(group);
  QLineEdit* ed = EditOf(group);
  const QModelIndex index = t->model()->index(row - 1, col - 1);
  // Scrolls first so visualRect is that of the visible cell.
  t->scrollTo(index);
  QRect r = t->visualRect(index);
  // The editor is one default row high, whatever the row's current height.
  r.setHeight(t->verticalHeader()->defaultSectionSize());
  ed->setGeometry(r);
  const OptEditorSpec spec = OptCellEditorSpec(group, col);
  // A spec length of 0 keeps the previous limit. Ime 1 selects Latin and Ime 2 none; any other
  // value keeps the previous hints.
  if (spec.MaxLength > 0) ed->setMaxLength(spec.MaxLength);
  if (spec.Ime == 1) ed->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
  else if (spec.Ime == 2) ed->setInputMethodHints(Qt::ImhNone);
  ed->show();
  ed->raise();
}

void TOptCal::OpenCellEditor(int32_t group, int32_t col, int32_t row, const QString* typed) {
  QTableWidget* t = GridOf(group);
  // A cell outside the grid is ignored.
  if (!t || row < 1 || col < 1 || row > t->rowCount() || col > t->columnCount()) return;
  for (int32_t g = 1; g <= kOptGroups; ++g)
    if (g != group) EditOf(g)->hide();
  d_.GroupKind = group;
  editCol_ = col;
  editRow_ = row;
  if (t->currentRow() != row - 1 || t->currentColumn() != col - 1) t->setCurrentCell(row - 1, col - 1);
  PlaceCellEditor(group, col, row);
  QLineEdit* ed = EditOf(group);
  const QTableWidgetItem* it = t->item(row - 1, col - 1);
  // A typed key replaces the cell's text; otherwise the editor starts from the cell's text.
  ed->setText(typed ? *typed : it ? it->text() : QString());
  ed->setFocus();
  // The whole text is selected only when nothing was typed and the spec asks for it; otherwise the
  // caret goes to the end.
  if (!typed && OptCellEditorSpec(group, col).SelectAll) ed->selectAll();
  else ed->end(false);
}

bool TOptCal::CellKey(int32_t group, QKeyEvent* e) {
  QLineEdit* ed = EditOf(group);
  const int key = e->key();
  if (key == Qt::Key_F1 && group <= kGrpRebar) {
    ToggleMemo(group);
    return true;
  }
  if (CtrlTab(e)) {
    PartClick(NextOptPart(d_.PartNo));
    return true;
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A refused commit keeps the editor open with its text.
      if (!CommitOptCell(d_, group, editCol_, editRow_, S(ed->text()))) {
        ed->setFocus();
        return true;
      }
      ShowGridRow(group, editRow_);
      MoveCell(group, OptMove::Next);
      return true;
    case Qt::Key_Left:
      // Left and Right leave the cell only at the edge of the text with nothing selected;
      // otherwise the line edit moves its caret.
      if (ed->cursorPosition() != 0 || ed->hasSelectedText()) return false;
      MoveCell(group, OptMove::Left);
      return true;
    case Qt::Key_Right:
      if (ed->cursorPosition() != ed->text().size() || ed->hasSelectedText()) return false;
      MoveCell(group, OptMove::Right);
      return true;
    case Qt::Key_Up:
      MoveCell(group, OptMove::Up);
      return true;
    case Qt::Key_Down:
      MoveCell(group, OptMove::Down);
      return true;
    case Qt::Key_Delete:
      // Shift+Del clears the whole row in d_; plain Delete is left to the line edit.
      if (!(e->modifiers() & Qt::ShiftModifier)) return false;
      ClearOptGridRow(d_, group, editRow_);
      ed->clear();
      ShowGridRow(group, editRow_);
      return true;
    default:
      return false;
  }
}

void TOptCal::MoveCell(int32_t group, OptMove move) {
  const OptCellPos p = MoveOptCell(d_, group, editCol_, editRow_, move);
  // Moving past the last cell hides the editor and hands the focus to 登録 次へ.
  if (p.ToRegister) {
    EditOf(group)->hide();
    btNext->setFocus();
    return;
  }
  OpenCellEditor(p.Group, p.Column, p.Row);
}

// The memo column in place of the result column, and back.
void TOptCal::ToggleMemo(int32_t group) {
  ToggleOptMemo(d_, group);
  SizeGrids();
  QLineEdit* ed = EditOf(group);
  if (!ed->isVisible()) return;
  int32_t col = editCol_;
  // If the editor sat on the column just hidden, it moves to the column that took its place.
  if (col == OptResultColumn(group) && OptMemoShown(d_, group)) col = OptMemoColumn(group);
  else if (col == OptMemoColumn(group) && !OptMemoShown(d_, group)) col = OptResultColumn(group);
  if (col == editCol_) {
    PlaceCellEditor(group, col, editRow_);
    ed->setFocus();
  } else {
    OpenCellEditor(group, col, editRow_);
  }
}

// --- events --------------------------------------------------------------------------------

bool TOptCal::eventFilter(QObject* obj, QEvent* e) {
  // Header fields include the rebar length fields above the rebar grid.
  const bool header = obj == edName || obj == edMember || obj == cbFromFL || obj == cbToFL || obj == edNumeral[0] ||
                      obj == edNumeral[1] || obj == edNumeral[2] || obj == edMemo || obj == edAnchor ||
                      obj == edJoint || obj == edyocho || obj == edGas;
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      if (header) return HeaderKey(static_cast<QWidget*>(obj), k);
      if (const int32_t g = GroupOfEdit(obj)) return CellKey(g, k);
      if (const int32_t g = GroupOfGrid(obj)) {
        if (k->key() == Qt::Key_F1 && g <= kGrpRebar) {
          ToggleMemo(g);
          return true;
        }
        if (CtrlTab(k)) {
          PartClick(NextOptPart(d_.PartNo));
          return true;
        }
        // Tab and Backtab on a grid go to Qt's focus chain.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
        QTableWidget* t = GridOf(g);
        // With no current cell, the first row or column is used.
        const int32_t col = std::max(1, t->currentColumn() + 1), row = std::max(1, t->currentRow() + 1);
        const QString text = k->text();
        // A printable key opens the editor with that character; any other key opens it on the
        // cell's text.
        const bool typed = !text.isEmpty() && text[0].isPrint();
        OpenCellEditor(g, col, row, typed ? &text : nullptr);
        return true;
      }
      if (obj == edBuiName && IsEnterKey(k->key())) {
        BuiNameTake();
        return true;
      }
      if (obj == edStepList) return StepListKey(k);
      break;
    }
    case QEvent::FocusOut: {
      // Focus moving to another window leaves the fields and editors untouched.
      if (FocusMovesToAnotherWindow(static_cast<QFocusEvent*>(e))) break;
      if (header) HeaderExit(static_cast<QWidget*>(obj));
      else if (GroupOfEdit(obj)) static_cast<QWidget*>(obj)->hide();
      else if (obj == edBuiName) BuiNameTake();
      else if (obj == edStepList) edStepList->hide();
      break;
    }
    case QEvent::FocusIn:
      // CopyEnter runs after the focus change completes, and checks that the box still has focus.
      if (obj == cbCopyOpt) QTimer::singleShot(0, this, &TOptCal::CopyEnter);
      break;
    case QEvent::MouseButtonPress:
      if (obj == pnReBar1Head) d_.ListKind = 1;
      break;
    case QEvent::Resize:
      if (obj == pnListBase) LayoutSectionPage();
      else if (GroupOfGrid(obj) || obj == sgrConName || obj == sgrKataName) SizeGrids();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(obj, e);
}

// --- parts and records ---------------------------------------------------------------------

bool TOptCal::Saved(const std::function<void()>& save) {
  // Only FileError is caught; any other exception propagates.
  try {
    save();
    return true;
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
}

void TOptCal::PartClick(int32_t part) {
  // Parts can't be switched while the section page is open.
  if (d_.SectionPageOpen) return;
  {
    const QSignalBlocker b(cbCopyOpt);
    // The copy items belong to the old part, so the box is emptied.
    cbCopyOpt->clear();
    cbCopyOpt->setCurrentIndex(-1);
  }
  HideCellEditors();
  // The display is refreshed whether or not the part change saved.
  Saved([&] { ChangeOptPart(d_, part); });
  bnToList->setEnabled(OptPartHasSections(d_.PartNo));
  ShowPartCaption();
  ShowRecord();
  edName->setFocus();
}

void TOptCal::NextClick() {
  // A false return leaves the shown record as it is.
  if (!NextOpt(d_)) return;
  ShowRecord();
  edName->setFocus();
}

void TOptCal::BackClick() {
  if (!BackOpt(d_)) return;
  ShowRecord();
  edName->setFocus();
}

void TOptCal::ForeClick() {
  if (!ForeOpt(d_)) return;
  ShowRecord();
  edName->setFocus();
}

void TOptCal::IniClick() {
  if (!InitOptRecord(d_)) return;
  ShowRecord();
  edName->setFocus();
}

void TOptCal::EraseClick() {
  if (!EraseOptRecord(d_)) return;
  ShowRecord();
  edName->setFocus();
}

// Entering the copy box: the part's stored records, once the shown one is named.
void TOptCal::CopyEnter() {
  if (!cbCopyOpt->hasFocus()) return;
  const QSignalBlocker b(cbCopyOpt);
  // Until the shown record is counted, the box stays empty and the focus goes to the name.
  if (!ShownOptCounted(d_)) {
    cbCopyOpt->clear();
    ShowMessage(kOptCopyBeforeNameMessage);
    edName->setFocus();
    return;
  }
  const QString shown = cbCopyOpt->currentText();
  cbCopyOpt->clear();
  for (const std::string& item : OptCopyItems(d_)) cbCopyOpt->addItem(Q(item));
  // Keeps the earlier pick shown if it is still listed; otherwise findText gives -1 and the box is
  // cleared.
  cbCopyOpt->setCurrentIndex(cbCopyOpt->findText(shown));
}

void TOptCal::CopyPicked(int index) {
  if (!CopyOptRecord(d_, index)) return;
  ShowRecord();
  btNext->setFocus();
}

void TOptCal::PrintClick() {
  if (d_.SectionPageOpen) return;
  HideCellEditors();
  std::optional<OptSheet> sheet;
  // A failed save leaves sheet empty, so nothing prints; the record is shown again either way.
  Saved([&] { sheet = PrintOptSheets(d_); });
  ShowRecord();
  if (sheet && !sheet->Lines.empty()) RunPrintJob(OptSheetJob(*sheet), this);
}

void TOptCal::BuiNameClick(int32_t which) {
  // Marked as edited on opening, even if the name is then left unchanged.
  d_.ZatsuNameEdited = true;
  buiTarget_ = which;
  QPushButton* b = partButtons_[static_cast<size_t>(kOptStair + which)];
  // Places the editor over the part's button, in the coordinates of the editor's parent.
  edBuiName->setGeometry(QRect(b->mapTo(edBuiName->parentWidget(), QPoint(0, 0)), b->size()));
  edBuiName->setText(Q(G().ZatsuPartNames[static_cast<size_t>(which)]));
  edBuiName->show();
  edBuiName->raise();
  edBuiName->setFocus();
}

void TOptCal::BuiNameTake() {
  // Both Enter and focus loss call this. The first call hides the editor, so the focus loss that
  // follows returns here.
  if (!edBuiName->isVisible() || buiTarget_ < 1 || buiTarget_ > 3) return;
  const std::string name = S(edBuiName->text());
  edBuiName->hide();
  // An empty name keeps the old one.
  if (name.empty()) return;
  // The name is stored cut to ZatsuNameRec::kNameBytes bytes.
  G().ZatsuPartNames[static_cast<size_t>(buiTarget_)] = CutToBytes(name, ZatsuNameRec::kNameBytes);
  const int32_t part = kOptStair + buiTarget_;
  ShowPartButton(part);
  if (d_.PartNo == part) ShowPartCaption();
}

void TOptCal::done(int r) {
  // closing_ makes the editor save only once, and it silences HeaderExit for the focus losses the
  // close causes.
  if (!closing_) {
    closing_ = true;
    HideCellEditors();
    Saved([this] { CloseOptEditor(d_); });
  }
  QDialog::done(r);
}

}  // namespace vorb
