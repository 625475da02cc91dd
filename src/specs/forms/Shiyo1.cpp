/*
 * Builds and drives the specification dialog: part and type buttons on the left, a central
 * standard grid of grade columns, and on the right two floor-by-part type grids with a
 * concrete-name grid below. All data lives in d_, which FormShow loads through OpenShiyoData on
 * the first show and done passes once to CloseShiyoData. Each edit goes through a helper that
 * takes d_ and the cell, and the grids are then redrawn from d_ by ShowShiyoBase, FillConGrids or
 * FillNameGrid. The current part and type are chosen by the buttons and marked by moving a yellow
 * label onto the chosen button; they decide what ShowShiyoBase shows, and ShowShiyoBase also
 * refreshes both type grids.
 */
#include "specs/forms/Shiyo1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <functional>

#include "common/Cp932.h"
#include "common/UserIO.h"
#include "common/draw/PageCanvas.h"
#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"
#include "common/forms/PrintPreview.h"
#include "shell/Global.h"
#include "specs/ShiyoSub.h"
#include "specs/draw/ShiyoPrint.h"
#include "specs/forms/ShiyoGrid.h"
#include "specs/forms/ShiyoHokyoForm1.h"

namespace vorb {

namespace {

// Builds a fresh RebarNames from the global range data on every call, so the standard grid always
// reads the global names as they stand at that moment.
RebarNames Names() { return RebarNames(G().RangeMaxData.RebarName); }

// The background of editable cells; the next colour is for the two label columns of the standard
// grid and the number column of the concrete-name grid.
const QColor kCellColour = FromWinColor(0xE2FBFE);
const QColor kFixedColour = FromWinColor(0x85B7E4);

// One left-hand part button: its object name, its caption and the part constant that SelectPart
// receives when it is clicked.
struct PartButton {
  const char* name;
  const char* caption;
  int32_t part;
};
// The buttons are laid out in this order; the CS-slab button is added on its own after the joint
// button, so it sits below it.
const PartButton kPartButtons[] = {{"btF", "基礎", kShiyoFooting},      {"btFC", "基礎柱", kShiyoBColumn},
                                   {"btR", "耐圧版", kShiyoRPlate},     {"btFG", "地中梁", kShiyoFGirder},
                                   {"btC", "柱", kShiyoColumn},         {"btG", "梁", kShiyoGirder},
                                   {"btS", "床", kShiyoSlab},           {"btD", "土間", kShiyoDoma},
                                   {"btW", "壁", kShiyoWall}};

// The type-copy box: choosing an item copies a whole type, so the arrow
// keys open the list instead of choosing from the closed box.
class CopyBox : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  // Any other key, such as typed text, keeps the box's normal handling.
  void keyPressEvent(QKeyEvent* e) override {
    switch (e->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        showPopup();
        e->accept();
        return;
      default:
        QComboBox::keyPressEvent(e);
    }
  }
  // Ignoring the wheel lets the scroll pass to the parent, so scrolling over the closed box never
  // picks a type and starts a copy.
  void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

// Autodefault and default are off, so pressing Enter in a grid never clicks a button of the
// dialog.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

// The object name is set only when one is given; the hint texts below have none.
QLabel* Note(QWidget* parent, const char* text, const char* name = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  if (name) l->setObjectName(name);
  return l;
}

// Every grid made here starts with 20-pixel rows that can shrink to 16; callers change the height
// where they need to.
TShiyoGrid* Grid(QWidget* parent, const char* name, const char* accessible, int rows, int cols) {
  auto* g = new TShiyoGrid(rows, cols, parent);
  g->setObjectName(name);
  g->setAccessibleName(QString::fromUtf8(accessible));
  g->verticalHeader()->setDefaultSectionSize(20);
  g->verticalHeader()->setMinimumSectionSize(16);
  return g;
}

// Runs an action whenever the watched widget changes its size.
class ResizeHook : public QObject {
 public:
  // The hook is a child of the watched widget, so it is deleted with it and needs no owner of its
  // own.
  ResizeHook(QObject* watched, std::function<void()> act) : QObject(watched), act_(std::move(act)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) act_();
    // Returning false lets the resize still reach the widget; the hook only observes.
    return false;
  }

 private:
  std::function<void()> act_;
};

// The row and column of the type-grid cell of a grid position.
int32_t FloorRow(int qtRow) { return qtRow + 1; }
// Grid positions start at 0 and data rows and columns at 1: grid cell (0, 3) is floor row 1, part
// column 4.
int32_t PartColumn(int qtCol) { return qtCol + 1; }

}  // namespace

// Only the folders and project name are stored here; the data itself is loaded by FormShow on the
// first show.
TShiyo::TShiyo(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder, QWidget* parent)
    : QDialog(parent) {
  setObjectName("Shiyo");
  setWindowTitle(QString::fromUtf8(kShiyoCaption));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  // Pixel size 13 is set on purpose, because ShowTypeNames shrinks button fonts by pixel size.
  QFont f(PrintFontFamily(QStringLiteral("ＭＳ Ｐゴシック"), false));
  f.setPixelSize(13);
  setFont(f);
  d_.WorkFolder = workFolder;
  d_.ShareFolder = shareFolder;
  d_.ProjectName = G().BukkenHeader.ProjectName;
  BuildControls();
  // Maximised; where no window manager maximises, the screen's size.
  if (QScreen* sc = screen()) resize(sc->availableGeometry().size());
  setWindowState(Qt::WindowMaximized);
}

TShiyo::~TShiyo() = default;

// A top bar above a row that holds the fixed-width left panel and a splitter with the centre and
// right panels; only that row stretches vertically.
void TShiyo::BuildControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->addWidget(BuildTop());
  auto* body = new QHBoxLayout;
  outer->addLayout(body, 1);
  body->addWidget(BuildLeft());

  auto* Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName("Splitter1");
  body->addWidget(Splitter1, 1);

  // Centre: the standard grid with its popup menu and the grade input.
  auto* Panel5 = new QWidget(Splitter1);
  Panel5->setObjectName("Panel5");
  auto* centre = new QVBoxLayout(Panel5);
  centre->setContentsMargins(0, 0, 0, 0);
  // Row 0 is taller and wraps its text; its cell text is what RowZeroText passes to the column
  // copy, paste and delete.
  sgrShiyoBase = Grid(Panel5, "sgrShiyoBase", "仕様基本データ", kShiyoBaseRows, kShiyoBaseCols);
  sgrShiyoBase->horizontalHeader()->hide();
  sgrShiyoBase->verticalHeader()->hide();
  sgrShiyoBase->verticalHeader()->setDefaultSectionSize(18);
  sgrShiyoBase->setRowHeight(0, 39);
  QFont gf(PrintFontFamily(QStringLiteral("ＭＳ Ｐゴシック"), false));
  gf.setPixelSize(15);
  sgrShiyoBase->setFont(gf);
  // The label columns take the widest label of any part, the grade columns
  // their widest caption, so that no label is cut.
  const QFontMetrics fm(gf);
  // 78 and 95 are the least widths; the loop runs over every part from 1 to kShiyoParts, so the
  // widths stay the same when the user switches part.
  int groupWidth = 78, labelWidth = 95;
  for (int32_t part = 1; part <= kShiyoParts; ++part)
    for (const ShiyoRowDef& r : ShiyoRows(part)) {
      groupWidth = std::max(groupWidth, fm.horizontalAdvance(QString::fromUtf8(r.group)) + 14);
      labelWidth = std::max(labelWidth, fm.horizontalAdvance(QString::fromUtf8(r.label)) + 14);
    }
  sgrShiyoBase->setColumnWidth(0, groupWidth);
  sgrShiyoBase->setColumnWidth(1, labelWidth);
  // All grade columns share one width: 16 more than the kNoGradeName caption, but at least 64.
  const int gradeWidth = std::max(64, fm.horizontalAdvance(QString::fromUtf8(kNoGradeName)) + 16);
  for (int c = 2; c < kShiyoBaseCols; ++c) sgrShiyoBase->setColumnWidth(c, gradeWidth);
  sgrShiyoBase->setWordWrap(true);
  sgrShiyoBase->setContextMenuPolicy(Qt::CustomContextMenu);
  // Enter in a cell commits it through BaseEnter.
  sgrShiyoBase->OnEnter = [this](int r, int c, const QString& t) { BaseEnter(r, c, t); };
  // Any key records the grade of the key's column; columns 0 and 1 clamp to grade 0. The lambda
  // only records and always returns false.
  sgrShiyoBase->OnKey = [this](int, int, int c) {
    d_.CurGradeIndex = std::max(c - 2, 0);
    return false;
  };
  // PopupAt remembers the clicked column in menuColumn_, which the three menu actions below use.
  connect(sgrShiyoBase, &QWidget::customContextMenuRequested, this, &TShiyo::PopupAt);
  centre->addWidget(sgrShiyoBase);
  PopupMenu1 = new QMenu(sgrShiyoBase);
  PopupMenu1->setObjectName("PopupMenu1");
  QAction* copy = PopupMenu1->addAction("列コピー（規格毎）");
  copy->setObjectName("Copy1");
  QAction* paste = PopupMenu1->addAction("貼り付け");
  paste->setObjectName("Paste1");
  QAction* del = PopupMenu1->addAction("削除");
  del->setObjectName("Delete1");
  // The copy note replaces the message text; nothing changes when no note comes back.
  connect(copy, &QAction::triggered, this, [this] {
    if (auto note = CopyGradeColumn(d_, menuColumn_, S(RowZeroText(menuColumn_)))) Label1->setText(Q(*note));
  });
  // The paste note is appended to the message left by the copy, and the grid is redrawn only when
  // a note comes back.
  connect(paste, &QAction::triggered, this, [this] {
    if (auto note = PasteGradeColumn(d_, menuColumn_, S(RowZeroText(menuColumn_)))) {
      Label1->setText(Label1->text() + Q(*note));
      ShowShiyoBase();
    }
  });
  // Columns below 3 (the two label columns and the first grade column) are never deleted; the
  // message is cleared even then.
  connect(del, &QAction::triggered, this, [this] {
    Label1->clear();
    if (menuColumn_ < 3) return;
    DeleteGradeColumn(d_, menuColumn_, S(RowZeroText(menuColumn_)));
    ShowShiyoBase();
  });

  // The nine-row grade grid is not put into a layout: it floats over Panel5 to the right of the
  // two label columns, 144 by 192 pixels, and stays hidden until KikakuClick.
  sgrkikakuInput = Grid(Panel5, "sgrkikakuInput", "規格", 9, 2);
  sgrkikakuInput->setHorizontalHeaderLabels({"", "　規格"});
  sgrkikakuInput->verticalHeader()->hide();
  sgrkikakuInput->verticalHeader()->setDefaultSectionSize(18);
  sgrkikakuInput->setColumnWidth(0, 24);
  sgrkikakuInput->setColumnWidth(1, 110);
  sgrkikakuInput->setGeometry(sgrShiyoBase->columnWidth(0) + sgrShiyoBase->columnWidth(1), 0, 24 + 110 + 10,
                              9 * 18 + 30);
  // Enter in column 1 stores the text and steps down; on the last of the nine rows the cursor
  // stays put.
  sgrkikakuInput->OnEnter = [this](int r, int c, const QString& t) {
    if (c != 1) return;
    sgrkikakuInput->SetCell(r, 1, t);
    if (r < 8) sgrkikakuInput->setCurrentCell(r + 1, 1);
  };
  sgrkikakuInput->hide();

  Splitter1->addWidget(Panel5);
  Splitter1->addWidget(BuildRight());
  // Extra width goes to the centre panel, and neither side can be collapsed away.
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  Splitter1->setChildrenCollapsible(false);

  // Tracks focus across the whole application: the last type grid to take focus is the one
  // CopyClick works on, even after the copy button has taken focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (!now) return;
    if (now == sgrConType || sgrConType->isAncestorOf(now)) d_.LastTypeGrid = kConTypeGrid;
    if (now == sgrShiyoType || sgrShiyoType->isAncestorOf(now)) d_.LastTypeGrid = kShiyoTypeGrid;
    bool fromList = false;  // the list is a window of its own inside the box
    // Walks up the previous widget's parents; the popup list is inside the box, so coming back
    // from the list finds the box and skips the refill that would drop the user's choice.
    for (QWidget* w = old; w && !fromList; w = w->parentWidget()) fromList = w == cbShiyoCopy;
    if (now == cbShiyoCopy && !fromList) {
      // Entering the copy box (not coming back from its list): its items
      // are the type names.
      QStringList items;
      for (const std::string& n : d_.Names.Name) items << Q(n);
      cbShiyoCopy->clear();
      cbShiyoCopy->addItems(items);
      cbShiyoCopy->setCurrentIndex(-1);
    }
  });
}

// The top bar: title, type-copy box, grade-input toggle, print button, and Label1, which stretches
// to hold the messages from the column copy and paste.
QWidget* TShiyo::BuildTop() {
  auto* Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* l = new QHBoxLayout(Panel1);
  l->setContentsMargins(4, 2, 4, 2);
  l->addWidget(Note(Panel1, "仕様基本データ", "Label2"));
  cbShiyoCopy = new CopyBox(Panel1);
  cbShiyoCopy->setObjectName("cbShiyoCopy");
  cbShiyoCopy->setAccessibleName("仕様コピー");
  cbShiyoCopy->setPlaceholderText("仕様コピー");
  cbShiyoCopy->setMinimumContentsLength(12);
  // activated fires only on a user's choice, so the setCurrentIndex(-1) resets elsewhere never
  // start a copy.
  connect(cbShiyoCopy, &QComboBox::activated, this, &TShiyo::TypeCopyPicked);
  l->addWidget(cbShiyoCopy);
  btKikaku = Button(Panel1, "btKikaku", "規格入力");
  btKikaku->setMinimumWidth(110);
  connect(btKikaku, &QPushButton::clicked, this, &TShiyo::KikakuClick);
  l->addWidget(btKikaku);
  Button2 = Button(Panel1, "Button2", "印刷");
  connect(Button2, &QPushButton::clicked, this, &TShiyo::PrintClick);
  l->addWidget(Button2);
  Label1 = Note(Panel1, "", "Label1");
  Label1->setStyleSheet("color: navy;");
  Label1->setMinimumWidth(300);
  l->addWidget(Label1, 1);
  return Panel1;
}

QWidget* TShiyo::BuildLeft() {
  // The type buttons take a name of 20 bytes (ten full-width characters)
  // whole at the window's font; a wider name gets a smaller font there.
  {
    const QString sample(10, QChar(0x5B57));
    QPushButton probe(sample);
    probe.setFont(font());
    // The probe button is a stack temporary used only for measuring; typeCaptionRoom_ is the text
    // room ShowTypeNames fits each name into.
    typeButtonWidth_ = probe.sizeHint().width();
    typeCaptionRoom_ = QFontMetrics(font()).horizontalAdvance(sample);
  }
  auto* Panel3 = new QWidget(this);
  Panel3->setObjectName("Panel3");
  // Margins, the 22-pixel number button, spacing and the probe width, with 140 as the least.
  Panel3->setFixedWidth(std::max(140, 2 + 22 + 2 + typeButtonWidth_ + 2));
  auto* l = new QVBoxLayout(Panel3);
  l->setContentsMargins(2, 2, 2, 2);
  l->setSpacing(3);
  // Each part button is stored at the index of its part constant, which SelectPart and FormShow
  // use to place the highlight.
  auto partButton = [&](const char* name, const char* caption, int32_t part) {
    QPushButton* b = Button(Panel3, name, caption);
    b->setFixedHeight(25);
    connect(b, &QPushButton::clicked, this, [this, part] { SelectPart(part); });
    partButtons_[static_cast<size_t>(part)] = b;
    l->addWidget(b);
  };
  for (const PartButton& p : kPartButtons) partButton(p.name, p.caption, p.part);
  btnHokyoF = Button(Panel3, "btnHokyoF", "基礎接合部");
  btnHokyoF->setFixedHeight(25);
  connect(btnHokyoF, &QPushButton::clicked, this, &TShiyo::HokyoClick);
  l->addWidget(btnHokyoF);
  partButton("btCantiS", "ＣＳスラブ", kShiyoCantiSlab);
  l->addSpacing(12);
  // One row per type: a small numbered button that takes no focus, and the type button btPtn[t]
  // that calls SelectType(t). ShowTypeNames later replaces the caption with the stored type name.
  for (int t = 0; t < kShiyoTypes; ++t) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    QPushButton* small = Button(Panel3, QString("BitBtn%1").arg(t + 1).toLatin1().constData(),
                                QString::number(t + 1).toLatin1().constData());
    small->setFixedSize(22, 25);
    small->setFocusPolicy(Qt::NoFocus);
    row->addWidget(small);
    QPushButton* b = Button(Panel3, QString("btPtn%1").arg(t + 1).toLatin1().constData(), "");
    b->setText(QString("仕様　%1").arg(QChar(0xFF11 + t)));
    b->setFixedHeight(25);
    connect(b, &QPushButton::clicked, this, [this, t] { SelectType(t); });
    btPtn[static_cast<size_t>(t)] = b;
    row->addWidget(b, 1);
    l->addLayout(row);
  }
  Button1 = Button(Panel3, "Button1", "仕様名変更");
  connect(Button1, &QPushButton::clicked, this, &TShiyo::RenameOpen);
  l->addWidget(Button1);

  // The rename panel stays hidden until RenameOpen; its grid has one row per type but is fixed at
  // the height of five 20-pixel rows plus 4.
  pnNameChg = new QWidget(Panel3);
  pnNameChg->setObjectName("pnNameChg");
  auto* nl = new QVBoxLayout(pnNameChg);
  nl->setContentsMargins(0, 0, 0, 0);
  sgrNameChg = Grid(pnNameChg, "sgrNameChg", "仕様名", kShiyoTypes, 1);
  sgrNameChg->horizontalHeader()->hide();
  sgrNameChg->verticalHeader()->hide();
  sgrNameChg->horizontalHeader()->setStretchLastSection(true);
  sgrNameChg->verticalHeader()->setDefaultSectionSize(20);
  sgrNameChg->setFixedHeight(5 * 20 + 4);
  // Enter stores the name and steps down; the last type row keeps the cursor.
  sgrNameChg->OnEnter = [this](int r, int, const QString& t) {
    sgrNameChg->SetCell(r, 0, t);
    if (r < kShiyoTypes - 1) sgrNameChg->setCurrentCell(r + 1, 0);
  };
  nl->addWidget(sgrNameChg);
  Panel16 = Button(pnNameChg, "Panel16", "終了");
  connect(Panel16, &QPushButton::clicked, this, &TShiyo::RenameClose);
  nl->addWidget(Panel16);
  pnNameChg->hide();
  l->addWidget(pnNameChg);
  l->addStretch(1);

  // The two yellow markers that Highlight moves onto the chosen part and type buttons; they let
  // mouse events through, so clicks still reach the button underneath.
  lblSection = new QLabel(Panel3);
  lblSection->setObjectName("lblSection");
  lblShiyo = new QLabel(Panel3);
  lblShiyo->setObjectName("lblShiyo");
  for (QLabel* y : {lblSection, lblShiyo}) {
    y->setAlignment(Qt::AlignCenter);
    y->setAutoFillBackground(true);
    y->setStyleSheet("background: yellow; color: black; border: 1px solid gray;");
    y->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  return Panel3;
}

QWidget* TShiyo::BuildRight() {
  auto* Panel4 = new QSplitter(Qt::Vertical);
  Panel4->setObjectName("Panel4");
  Panel4->setChildrenCollapsible(false);

  auto header = [](QWidget* parent, QHBoxLayout* l, const char* name, const char* text) {
    QLabel* lab = Note(parent, text, name);
    lab->setStyleSheet("font-weight: bold;");
    l->addWidget(lab);
  };
  // Both type grids share headers and size; Enter goes to TypeEnter with the grid's constant, and
  // every resize refits the columns of both grids.
  auto typeGrid = [this](QWidget* parent, const char* name, const char* accessible, int32_t which) {
    TShiyoGrid* g = Grid(parent, name, accessible, kTypeGridRows, kShiyoTypeColumns);
    QStringList h;
    for (const char* t : TypeGridHeaders()) h << QString::fromUtf8(t);
    g->setHorizontalHeaderLabels(h);
    g->horizontalHeader()->setMinimumSectionSize(24);
    g->OnEnter = [this, which](int r, int c, const QString& t) { TypeEnter(which, r, c, t); };
    new ResizeHook(g, [this] { FitTypeColumns(); });
    return g;
  };

  auto* Panel12 = new QWidget(Panel4);
  Panel12->setObjectName("Panel12");
  auto* ul = new QVBoxLayout(Panel12);
  ul->setContentsMargins(0, 0, 0, 0);
  auto* uh = new QHBoxLayout;
  header(Panel12, uh, "Label5", "仕様設定");
  uh->addStretch(1);
  // Each grid has its own pair of copy buttons, but both pairs call CopyClick, which acts on the
  // last focused type grid, not on the grid beside the button.
  QPushButton* btRightCopyS = Button(Panel12, "btRightCopyS", "ｺﾋﾟｰ(&R)");
  QPushButton* btDownCopyS = Button(Panel12, "btDownCopyS", "ｺﾋﾟｰ(&D)");
  btRightCopyS->setToolTip("右へコピー");
  btDownCopyS->setToolTip("下へコピー");
  uh->addWidget(btRightCopyS);
  uh->addWidget(btDownCopyS);
  ul->addLayout(uh);
  sgrShiyoType = typeGrid(Panel12, "sgrShiyoType", "仕様設定", kShiyoTypeGrid);
  ul->addWidget(sgrShiyoType);
  Panel4->addWidget(Panel12);

  auto* Panel13 = new QWidget(Panel4);
  Panel13->setObjectName("Panel13");
  auto* ll = new QVBoxLayout(Panel13);
  ll->setContentsMargins(0, 0, 0, 0);
  auto* lh = new QHBoxLayout;
  header(Panel13, lh, "Label6", "コンクリートタイプ設定");
  lh->addStretch(1);
  btDispMode = Button(Panel13, "btDispMode", "入力モード");
  QPushButton* btRightCopy = Button(Panel13, "btRightCopy", "ｺﾋﾟｰ(&R)");
  QPushButton* btDownCopy = Button(Panel13, "btDownCopy", "ｺﾋﾟｰ(&D)");
  btRightCopy->setToolTip("右へコピー");
  btDownCopy->setToolTip("下へコピー");
  lh->addWidget(btDispMode);
  lh->addWidget(btRightCopy);
  lh->addWidget(btDownCopy);
  ll->addLayout(lh);
  sgrConType = typeGrid(Panel13, "sgrConType", "コンクリートタイプ設定", kConTypeGrid);
  ll->addWidget(sgrConType, 1);

  auto* bottom = new QHBoxLayout;
  // Column 0 holds the fixed numbers 1 to 100 and column 1 the names; only column 1 commits on
  // Enter, and leaving the grid redraws it from d_.
  sgrConName = Grid(Panel13, "sgrConName", "コンクリートタイプ名", 100, 2);
  sgrConName->setHorizontalHeaderLabels({"入力記号", "タイプ名"});
  sgrConName->verticalHeader()->hide();
  sgrConName->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  sgrConName->setMinimumWidth(170);
  sgrConName->setFixedHeight(150);
  sgrConName->OnEnter = [this](int r, int c, const QString& t) {
    if (c == 1) NameEnter(r, t);
  };
  sgrConName->OnLeave = [this] { FillNameGrid(); };
  bottom->addWidget(sgrConName);
  auto* notes = new QVBoxLayout;
  notes->addWidget(Note(Panel13, "↑各階各部位ごとにコンクリートのタイプを設定"));
  notes->addWidget(Note(Panel13, "します。"));
  notes->addWidget(Note(Panel13, "←コンクリートタイプの出力時の項目名を登録"));
  notes->addWidget(Note(Panel13, "（６バイト以内で登録・変更可能）"));
  notes->addStretch(1);
  bottom->addLayout(notes, 1);
  ll->addLayout(bottom);
  ll->addWidget(Note(Panel13, "土間として集計されるのは　D( ｄ )で始まるスラブです。"));
  ll->addWidget(Note(Panel13, "コンクリート強度は表示モードでは変更できません。"));
  Panel4->addWidget(Panel13);

  connect(btDispMode, &QPushButton::clicked, this, &TShiyo::DispModeClick);
  for (QPushButton* b : {btRightCopyS, btRightCopy}) connect(b, &QPushButton::clicked, this, [this] { CopyClick(true); });
  for (QPushButton* b : {btDownCopyS, btDownCopy}) connect(b, &QPushButton::clicked, this, [this] { CopyClick(false); });
  return Panel4;
}

// FormShow runs only on the first show, so showing the window again, for example after minimising
// it, does not reload or reset the data.
void TShiyo::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

// Loads d_, then resets the view to the footing part, type 0 and input mode before filling every
// grid.
void TShiyo::FormShow() {
  sgrkikakuInput->hide();
  OpenShiyoData(d_);
  setWindowTitle(Q(d_.Caption));
  pnNameChg->hide();
  d_.CurShiyoPart = kShiyoFooting;
  d_.CurShiyoType = 0;
  Highlight(lblSection, partButtons_[kShiyoFooting]);
  Highlight(lblShiyo, btPtn[0]);
  ShowTypeNames();
  d_.ConGridMode = 0;
  btDispMode->setText("入力モード");

  // Floor names down the type grids.
  QStringList floors;
  // Floor names come from FloorNameTable starting at index 1; grid rows beyond FloorCount get an
  // empty header.
  for (int32_t f = 1; f <= kTypeGridRows; ++f)
    floors << (f <= G().FloorCount ? Q(G().FloorNameTable[static_cast<size_t>(f)]) : QString());
  sgrShiyoType->setVerticalHeaderLabels(floors);
  sgrConType->setVerticalHeaderLabels(floors);

  FillNameGrid();
  FillConGrids();
  sgrConType->setCurrentCell(0, 4);
  // With 1 basement floor this gives 3, so the cursor starts on grid row 2, column 0; the clamp
  // keeps the row inside the grid.
  const int firstAbove = std::clamp(G().BukkenHeader.BasementFloors + 2, 1, kTypeGridRows);
  sgrShiyoType->setCurrentCell(firstAbove - 1, 0);
  ShowShiyoBase();
  // The type grids get the width of their ten columns; the standard grid
  // the rest.
  if (auto* split = findChild<QSplitter*>("Splitter1")) {
    const int typeWidth = TypeGridWidth(TypeColumnLeast());
    const int total = split->width();
    // The type grids get at most two thirds and the centre at least one third: with a total of
    // 1500 and a type width of 1200, the sizes are 500 and 1000.
    split->setSizes({std::max(total - typeWidth, total / 3), std::min(typeWidth, total * 2 / 3)});
  }
  FitTypeColumns();
  // Starts on row 2 of the first grade column.
  sgrShiyoBase->setCurrentCell(2, 2);
  sgrShiyoBase->setFocus(Qt::OtherFocusReason);
}

// Each name gets the window font, shrunk one pixel at a time until it fits typeCaptionRoom_ or
// reaches 8 pixels; the yellow type marker then copies the current button's font and text so that
// it matches.
void TShiyo::ShowTypeNames() {
  for (int t = 0; t < kShiyoTypes; ++t) {
    QPushButton* b = btPtn[static_cast<size_t>(t)];
    const QString name = Q(d_.Names.Name[static_cast<size_t>(t)]);
    QFont f = font();
    while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(name) > typeCaptionRoom_)
      f.setPixelSize(f.pixelSize() - 1);
    b->setFont(f);
    b->setText(name);
  }
  QPushButton* current = btPtn[static_cast<size_t>(d_.CurShiyoType)];
  lblShiyo->setFont(current->font());
  lblShiyo->setText(current->text());
}

// The label becomes a child of the button, covering it at the button's size at the time of the
// call, and is raised above the button's face.
void TShiyo::Highlight(QLabel* label, QPushButton* button) {
  label->setParent(button);
  label->setGeometry(button->rect());
  label->show();
  label->raise();
}

// Clears the message and rows 1 and below; row 0 stays until ShowShiyoBase rewrites every row.
void TShiyo::SelectPart(int32_t part) {
  Label1->clear();
  d_.CurShiyoPart = part;
  Highlight(lblSection, partButtons_[static_cast<size_t>(part)]);
  ClearShiyoBase();
  ShowShiyoBase();
}

void TShiyo::SelectType(int32_t type) {
  d_.CurShiyoType = type;
  Highlight(lblShiyo, btPtn[static_cast<size_t>(type)]);
  // Called again so that the type marker takes the new button's text and font.
  ShowTypeNames();
  ShowShiyoBase();
}

void TShiyo::ClearShiyoBase() {
  for (int r = 1; r < kShiyoBaseRows; ++r)
    for (int c = 0; c < kShiyoBaseCols; ++c) sgrShiyoBase->SetCell(r, c, QString(), false);
}

// Rewrites every cell from ShiyoBaseTexts; columns 0 and 1 are only enabled, so they cannot be
// selected or edited, and the other cells are editable where ShiyoCellEditable allows. Both type
// grids are then refreshed too.
void TShiyo::ShowShiyoBase() {
  const ShiyoGridTexts t = ShiyoBaseTexts(d_, Names());
  for (int r = 0; r < kShiyoBaseRows; ++r)
    for (int c = 0; c < kShiyoBaseCols; ++c) {
      const bool fixed = c < 2;
      sgrShiyoBase->SetCell(r, c, Q(t[static_cast<size_t>(r)][static_cast<size_t>(c)]),
                            !fixed && ShiyoCellEditable(d_, c, r));
      QTableWidgetItem* it = sgrShiyoBase->item(r, c);
      it->setBackground(fixed ? kFixedColour : kCellColour);
      if (fixed) it->setFlags(Qt::ItemIsEnabled);
    }
  lblSection->setText(Q(ShiyoPartName(d_.CurShiyoPart)));
  FillConGrids();
}

void TShiyo::FillTypeGrid(TShiyoGrid* grid, int32_t which) {
  // The specification-type grid is always editable; the concrete grid only in input mode
  // (ConGridMode 0).
  const bool editable = which == kShiyoTypeGrid || d_.ConGridMode == 0;
  // Repainting is paused while every cell is rewritten and turned back on at the end.
  grid->setUpdatesEnabled(false);
  for (int32_t row = 1; row <= kTypeGridRows; ++row)
    for (int32_t col = 1; col <= kShiyoTypeColumns; ++col) {
      // Cells that TypeGridCellUsed rejects for the floor count are left blank, grey and
      // read-only.
      const bool used = TypeGridCellUsed(col, row, G().FloorCount);
      grid->SetCell(row - 1, col - 1, used ? Q(TypeGridText(d_, which, col, row)) : QString(), used && editable);
      grid->item(row - 1, col - 1)->setBackground(used ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0));
    }
  grid->setUpdatesEnabled(true);
}

int TShiyo::TypeColumnLeast() const {
  // The floor names, the part captions, a number up to 100 and a kind
  // name of 6 bytes (three full-width characters), whichever mode shows.
  const QFontMetrics fm(sgrConType->font());
  int w = fm.horizontalAdvance(QString(3, QChar(0x5B57)));
  for (const char* t : TypeGridHeaders()) w = std::max(w, fm.horizontalAdvance(QString::fromUtf8(t)));
  for (int32_t f = 1; f <= std::min(G().FloorCount, kTypeGridRows); ++f)
    w = std::max(w, fm.horizontalAdvance(Q(G().FloorNameTable[static_cast<size_t>(f)])));
  for (const std::string& n : d_.TypeBlock.ConName) w = std::max(w, fm.horizontalAdvance(Q(n)));
  // 12 pixels of padding on top of the widest text.
  return w + 12;
}

// Ten columns of column+1 pixels, matching the one FitTypeColumns subtracts, plus the scroll bar
// and both frames: a column of 50 needs 510 plus those.
int TShiyo::TypeGridWidth(int column) const {
  return 10 * (column + 1) + sgrConType->verticalScrollBar()->sizeHint().width() + 2 * sgrConType->frameWidth();
}

void TShiyo::FitTypeColumns() {
  // Ten equal columns, the floor names counting as the first: each a tenth
  // of the grid's client width less one, never narrower than its texts.
  if (!sgrConType || !sgrShiyoType) return;
  const int least = TypeColumnLeast();
  // Only checked once the dialog is visible, when the client width is below ten columns of
  // least+1.
  if (isVisible() && sgrConType->viewport()->width() + sgrConType->verticalHeader()->width() < 10 * (least + 1)) {
    // A longer kind name: the type grids widen at the standard grid's cost.
    if (auto* split = findChild<QSplitter*>("Splitter1")) {
      const QList<int> sizes = split->sizes();
      const int want = TypeGridWidth(least), grow = want - sizes.value(1);
      // The splitter grows the right side by the shortfall, while the standard grid keeps at least
      // 100 pixels.
      if (sizes.size() == 2 && grow > 0) split->setSizes({std::max(sizes[0] - grow, 100), want});
    }
  }
  for (TShiyoGrid* g : {sgrConType, sgrShiyoType}) {
    const int client = g->viewport()->width() + g->verticalHeader()->width();
    // With a client width of 600 each unit is 59 unless the texts need more; the floor-name header
    // gets the same width as the first of the ten columns.
    const int unit = std::max(least, client / 10 - 1);
    g->verticalHeader()->setFixedWidth(unit);
    for (int c = 0; c < kShiyoTypeColumns; ++c) g->setColumnWidth(c, unit);
  }
}

// Both grids are redrawn and refitted; the concrete grid takes edits only in input mode, and in
// display mode no trigger opens an editor.
void TShiyo::FillConGrids() {
  FillTypeGrid(sgrConType, kConTypeGrid);
  FillTypeGrid(sgrShiyoType, kShiyoTypeGrid);
  FitTypeColumns();
  sgrConType->setEditTriggers(d_.ConGridMode == 0 ? QAbstractItemView::AnyKeyPressed |
                                                        QAbstractItemView::EditKeyPressed |
                                                        QAbstractItemView::DoubleClicked
                                                  : QAbstractItemView::NoEditTriggers);
}

// Row r shows number r+1 and ConName[r], so ConName must hold at least 100 entries.
void TShiyo::FillNameGrid() {
  for (int r = 0; r < 100; ++r) {
    sgrConName->SetCell(r, 0, QString::number(r + 1), false);
    sgrConName->item(r, 0)->setBackground(kFixedColour);
    sgrConName->SetCell(r, 1, Q(d_.TypeBlock.ConName[static_cast<size_t>(r)]));
  }
}

QString TShiyo::RowZeroText(int col) const { return sgrShiyoBase->CellText(0, col); }

// The label columns never commit. The text returned by CommitShiyoBaseCell is what the cell shows,
// and the cursor moves down only when that text is not empty and the row is not the last.
void TShiyo::BaseEnter(int row, int col, const QString& text) {
  if (col < 2) return;
  d_.CurGradeIndex = col - 2;
  const QString shown = Q(CommitShiyoBaseCell(d_, col, row, S(text), Names()));
  sgrShiyoBase->SetCell(row, col, shown, ShiyoCellEditable(d_, col, row));
  sgrShiyoBase->item(row, col)->setBackground(kCellColour);
  if (row < kShiyoBaseRows - 1 && !shown.isEmpty()) sgrShiyoBase->setCurrentCell(row + 1, col);
}

// Grid coordinates are turned into floor row and part column; unused cells ignore the entry.
void TShiyo::TypeEnter(int32_t which, int qrow, int qcol, const QString& text) {
  int32_t row = FloorRow(qrow), col = PartColumn(qcol);
  if (!TypeGridCellUsed(col, row, G().FloorCount)) return;
  TShiyoGrid* grid = which == kConTypeGrid ? sgrConType : sgrShiyoType;
  std::optional<std::string> shown =
      which == kConTypeGrid ? EnterConcreteKind(d_, col, row, S(text)) : EnterShiyoType(d_, col, row, S(text));
  if (!shown) {
    // A refused number (display mode, or text that is no number): the
    // cell shows what is stored and stays current.
    grid->SetCell(qrow, qcol, Q(TypeGridText(d_, which, col, row)), which == kShiyoTypeGrid || d_.ConGridMode == 0);
    return;
  }
  // After a change is accepted, NextTypeCell picks the next cell from col and row, limited to the
  // floors shown, and the cursor is placed there.
  grid->SetCell(qrow, qcol, Q(*shown));
  NextTypeCell(col, row, std::min(G().FloorCount, kTypeGridRows));
  grid->setCurrentCell(row - 1, col - 1);
}

// Works on the grid that last had focus, copying the text of its current cell to the right or
// downward; nothing happens without a current cell, and the grids are redrawn only when the helper
// reports a copy.
void TShiyo::CopyClick(bool right) {
  TShiyoGrid* grid = d_.LastTypeGrid == kConTypeGrid ? sgrConType : sgrShiyoType;
  const int qrow = grid->currentRow(), qcol = grid->currentColumn();
  if (qrow < 0 || qcol < 0) return;
  const std::string text = S(grid->CellText(qrow, qcol));
  const bool copied = right ? CopyTypeRight(d_, PartColumn(qcol), FloorRow(qrow), text)
                            : CopyTypeDown(d_, PartColumn(qcol), FloorRow(qrow), text, G().FloorCount);
  if (copied) FillConGrids();
}

// Switches between input mode (0) and display mode (1); the redraw changes what the concrete grid
// shows and whether it can be edited.
void TShiyo::DispModeClick() {
  d_.ConGridMode = d_.ConGridMode == 0 ? 1 : 0;
  btDispMode->setText(d_.ConGridMode == 0 ? "入力モード" : "表示モード");
  FillConGrids();
}

// Grid row r is concrete number r+1; the cell shows the text EnterConcreteName stored. In display
// mode the type grids show the names too, so they are redrawn.
void TShiyo::NameEnter(int qrow, const QString& text) {
  const std::string stored = EnterConcreteName(d_, qrow + 1, S(text));
  sgrConName->SetCell(qrow, 1, Q(stored));
  if (!stored.empty() && qrow < 99) sgrConName->setCurrentCell(qrow + 1, 1);
  if (d_.ConGridMode == 1) FillConGrids();
}

// Fills the rename grid with each type's current text and focuses its first row; nothing is stored
// until RenameClose.
void TShiyo::RenameOpen() {
  for (int t = 0; t < kShiyoTypes; ++t) sgrNameChg->SetCell(t, 0, Q(RenameText(d_, t)));
  pnNameChg->show();
  sgrNameChg->setCurrentCell(0, 0);
  sgrNameChg->setFocus(Qt::OtherFocusReason);
}

// Reads every row, edited or not, and passes them all to TakeTypeNames before the buttons are
// relabelled.
void TShiyo::RenameClose() {
  std::array<std::string, kShiyoTypes> rows;
  for (int t = 0; t < kShiyoTypes; ++t) rows[static_cast<size_t>(t)] = S(sgrNameChg->CellText(t, 0));
  TakeTypeNames(d_, rows);
  pnNameChg->hide();
  ShowTypeNames();
}

// Only an index within the type count, confirmed by the warning, copies the chosen type into the
// current one. The index is reset in every case, so the placeholder shows again.
void TShiyo::TypeCopyPicked(int index) {
  if (index >= 0 && index < kShiyoTypes &&
      UI().Ask(MsgKind::Warning, TypeCopyQuestion(d_, index), Buttons::YesNo, Answer::Yes, true) == Answer::Yes) {
    CopyShiyoType(d_, index);
    ClearShiyoBase();
    ShowShiyoBase();
  }
  cbShiyoCopy->setCurrentIndex(-1);
}

// The first click opens the grade grid: it offers to add the registered grades (the question
// depends on whether names exist) and fills kShiyoGrades-1 rows. The second click asks whether to
// apply to all, passes the nine rows to ApplyGradeNames, hides the grid and redraws.
void TShiyo::KikakuClick() {
  if (!sgrkikakuInput->isVisible()) {
    std::vector<std::string> names = GradeInputNames(d_);
    sgrkikakuInput->raise();
    sgrkikakuInput->show();
    if (UI().Ask(MsgKind::Confirmation, GradeInputQuestion(!names.empty()), Buttons::YesNo, Answer::Yes, false) ==
        Answer::Yes)
      AddRegisteredGrades(names, G().ReinBarTypeTable);
    for (int r = 0; r < kShiyoGrades - 1; ++r) {
      sgrkikakuInput->SetCell(r, 0, QString::number(r + 1), false);
      sgrkikakuInput->SetCell(r, 1, r < static_cast<int>(names.size()) ? Q(names[static_cast<size_t>(r)]) : QString());
    }
    btKikaku->setText("規格入力終了");
    sgrkikakuInput->setCurrentCell(0, 1);
    sgrkikakuInput->setFocus(Qt::OtherFocusReason);
    return;
  }
  btKikaku->setText("規格入力");
  const bool all =
      UI().Ask(MsgKind::Confirmation, kGradeApplyQuestion, Buttons::YesNo, Answer::Yes, false) == Answer::Yes;
  std::array<std::string, 9> rows;
  for (int r = 0; r < 9; ++r) rows[static_cast<size_t>(r)] = S(sgrkikakuInput->CellText(r, 1));
  ApplyGradeNames(d_, rows, all);
  sgrkikakuInput->hide();
  ShowShiyoBase();
}

// Prints the texts the standard grid shows, not d_, titled with the current part's name and the
// current type button's caption.
void TShiyo::PrintClick() {
  ShiyoSheetCells cells(kShiyoBaseRows, std::vector<std::string>(kShiyoBaseCols));
  for (int r = 0; r < kShiyoBaseRows; ++r)
    for (int c = 0; c < kShiyoBaseCols; ++c) cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = S(sgrShiyoBase->CellText(r, c));
  RunPrintJob(ShiyoSheetJob(cells, ShiyoPartName(d_.CurShiyoPart), S(btPtn[static_cast<size_t>(d_.CurShiyoType)]->text())),
              this);
}

// Opens a modal joint form for the current type's entry of the FgHokyoTable table.
void TShiyo::HokyoClick() {
  TShiyoHokyoForm form(FgHokyoTable().Types[static_cast<size_t>(d_.CurShiyoType)], this);
  form.exec();
}

void TShiyo::PopupAt(const QPoint& pos) {
  // columnAt gives -1 to the right of the last column; the delete action then returns early.
  menuColumn_ = sgrShiyoBase->columnAt(pos.x());
  PopupMenu1->popup(sgrShiyoBase->viewport()->mapToGlobal(pos));
}

// done can be reached more than once (accept, reject, close); closing_ makes CloseShiyoData run
// only once.
void TShiyo::done(int r) {
  if (!closing_) {
    closing_ = true;
    CloseShiyoData(d_);
  }
  QDialog::done(r);
}

}  // namespace vorb
