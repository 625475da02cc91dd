/*
 * Runs the member-list editor: one tab for each of seven member kinds, a main bar with the floor,
 * name and copy boxes, four value grids (size, cut size, extra, rebar) that are edited through
 * hidden line edits laid over their cells, and buttons to register, step through, re-enter and
 * erase records. All state lives in d_.St, which holds the kind's lists, the index of the shown
 * record on G().CurFloor and the Edit record that the grids show. LoadLstRecord fills Edit,
 * StoreLstRecord writes it back and SaveLstFiles writes the kind's files. Keys reach the overlays
 * and the name and copy boxes through eventFilter, and each handler commits the typed value and
 * moves on with Go. Every change of tab, floor, record or window first asks MayLeaveNewRecord and
 * then calls StoreCurrent.
 */
#include "lists/forms/LstMenu1.h"

#include <QFocusEvent>
#include <functional>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Files.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/GridFit.h"
#include "lists/AddFormula.h"
#include "lists/AutoFill.h"
#include "lists/MemberControls.h"
#include "lists/SlabBend.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// The name box: entering it proposes the kind's prefix (on the new-record
// position) with the caret after the text, so the estimator types the rest
// of the name. The caret is placed after the box's own entry handling,
// which would otherwise leave the text selected.
class NameBox : public QComboBox {
 public:
  NameBox(QWidget* parent, std::function<void()> onEnter) : QComboBox(parent), onEnter_(std::move(onEnter)) {}

 protected:
  // The base handler runs first so that it cannot select the text after onEnter_ has placed the
  // caret.
  void focusInEvent(QFocusEvent* e) override {
    QComboBox::focusInEvent(e);
    // Focus that comes from a mouse click, from activating the window or from a closing popup
    // leaves the text as it is. Other reasons, such as Tab or a plain setFocus call, run onEnter_.
    if (e->reason() == Qt::MouseFocusReason || e->reason() == Qt::ActiveWindowFocusReason ||
        e->reason() == Qt::PopupFocusReason)
      return;
    onEnter_();
  }

 private:
  std::function<void()> onEnter_;
};


// Built anew on each call from the range data's rebar names.
RebarNames Names() { return RebarNames(G().RangeMaxData.RebarName); }
// Raft plates use slot 1 and every other kind slot 0 of the paired slab controls (pnOpen,
// chkMochi, chkBend, edZone).
int SlabIndex(int32_t kind) { return kind == kLstRPlate ? 1 : 0; }

QTableWidget* MakeGrid(QWidget* parent, const char* name, const char* accessible) {
  auto* g = new QTableWidget(parent);
  g->setObjectName(name);
  g->setAccessibleName(QString::fromUtf8(accessible));
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  // Cells are never edited in place; values are typed into an overlay line edit that PlaceEditor
  // lays over the cell.
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  // Every row and column in view, without scroll bars: the caption column
  // as wide as its captions, the value columns evenly sharing the rest.
  (new GridFit(g, GridFit::Rows::All))->SetEvenColumns(true);
  return g;
}

// The GridFit made in MakeGrid is found again as the grid's direct child, so only grids built by
// MakeGrid have one.
GridFit* FitOf(QTableWidget* g) { return g->findChild<GridFit*>(QString(), Qt::FindDirectChildrenOnly); }

QLineEdit* MakeOverlay(QTableWidget* grid, const char* name, const char* accessible) {
  // A child of the viewport, so the cell rectangles from visualRect place it exactly over a cell;
  // it starts hidden.
  auto* ed = new QLineEdit(grid->viewport());
  ed->setObjectName(name);
  ed->setAccessibleName(QString::fromUtf8(accessible));
  ed->hide();
  return ed;
}

void Fill(QTableWidget* g, const LstGridTexts& t) {
  const int rows = static_cast<int>(t.size());
  // The column count comes from the first row, so every row is taken to be as long as row 0. For
  // example, a 3×4 text table gives 3 rows and 4 columns, and an empty table gives 0×0.
  const int cols = rows > 0 ? static_cast<int>(t[0].size()) : 0;
  g->setRowCount(rows);
  g->setColumnCount(cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      QTableWidgetItem* it = g->item(r, c);
      // Existing items are reused and only cells without one get a new item.
      if (!it) {
        it = new QTableWidgetItem;
        g->setItem(r, c, it);
      }
      it->setText(Q(t[r][c]));
      // Row 0 and column 0 hold captions and are greyed.
      if (r == 0 || c == 0) it->setBackground(QColor(0xC0, 0xC0, 0xC0));
    }
}

// Maps a key to the move code kept in LstMoveCode: 1 for Enter, 2 to 5 for up, down, left and
// right, and 0 for any other key, which the key handlers pass on unhandled.
int Dir(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 1;
    case Qt::Key_Up: return 2;
    case Qt::Key_Down: return 3;
    case Qt::Key_Left: return 4;
    case Qt::Key_Right: return 5;
    default: return 0;
  }
}

// Asked by MayLeaveNewRecord when a touched record that was never registered is about to be left.
constexpr const char* kUnregisteredQuestion =
    "名称が登録されていないため、入力したデータは保存されません。\r\rよろしいですか？";

}  // namespace

TListMenu::TListMenu(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
                     QWidget* parent)
    : QDialog(parent) {
  setObjectName("ListMenu");
  setWindowTitle("リスト部");
  d_.WorkFolder = workFolder;
  d_.ShareFolder = shareFolder;
  // Controls are built before the kind names are read. The first kind is entered only on the first
  // show, through FormShow.
  BuildControls();
  // FormCreate: the lists start empty; the concrete kinds come from the
  // specification types of the work folder.
  ReadConcreteKindNames(d_);
  // resizeEvent puts this state back whenever something changes it.
  setWindowState(Qt::WindowMaximized);
}

TListMenu::~TListMenu() = default;

void TListMenu::BuildControls() {
  auto* top = new QVBoxLayout(this);
  pcListControl = new QTabWidget(this);
  pcListControl->setObjectName("pcListControl");
  pcListControl->setAccessibleName("部材の種類");
  // Tab index k−1 holds kind k; TabChanged, FormShow and ReturnToKind all convert with this
  // offset.
  for (int32_t k = 1; k <= 7; ++k) {
    auto* page = new QWidget;
    page->setObjectName(Q(LstTabName(k)));
    pcListControl->addTab(page, Q(LstTabCaption(k)));
  }
  top->addWidget(pcListControl);
  BuildPages();

  auto* mainBar = new QWidget(this);
  mainBar->setObjectName("pnMainbasis");
  auto* mb = new QHBoxLayout(mainBar);
  auto label = [&](const char* text, QWidget* buddy) {
    auto* l = new QLabel(QString::fromUtf8(text), mainBar);
    l->setBuddy(buddy);
    buddy->setAccessibleName(QString::fromUtf8(text));
    return l;
  };
  edSection = new QLineEdit(mainBar);
  edSection->setObjectName("edSection");
  edSection->setReadOnly(true);
  edSection->setAccessibleName("部材");
  edNumber = new QLineEdit(mainBar);
  edNumber->setObjectName("edNumber");
  edNumber->setReadOnly(true);
  edNumber->setAccessibleName("番号");
  lblMax = new QLabel(mainBar);
  lblMax->setObjectName("lblMax");
  cbLstFloor = new QComboBox(mainBar);
  cbLstFloor->setObjectName("cbLstFloor");
  bbDown = new QToolButton(mainBar);
  bbDown->setObjectName("bbDown");
  bbDown->setArrowType(Qt::DownArrow);
  bbDown->setAccessibleName("下階");
  bbUp = new QToolButton(mainBar);
  bbUp->setObjectName("bbUp");
  bbUp->setArrowType(Qt::UpArrow);
  bbUp->setAccessibleName("上階");
  btUp = new QPushButton("上階へ", mainBar);
  btUp->setObjectName("btUp");
  bbBack = new QToolButton(mainBar);
  bbBack->setObjectName("bbBack");
  bbBack->setArrowType(Qt::LeftArrow);
  bbBack->setAccessibleName("前のデータ");
  // Entering the box with the keyboard runs FillNameCombo, which proposes the kind's prefix on the
  // new-record position.
  cbLstName = new NameBox(mainBar, [this] { FillNameCombo(); });
  cbLstName->setObjectName("cbLstName");
  cbLstName->setEditable(true);
  cbLstName->setInsertPolicy(QComboBox::NoInsert);
  // Names are capped at six characters while typing; ReInputClick also cuts the stored name to six
  // bytes.
  cbLstName->lineEdit()->setMaxLength(6);
  // Room for a name of six characters.
  cbLstName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbLstName->setMinimumContentsLength(8);
  bbFore = new QToolButton(mainBar);
  bbFore->setObjectName("bbFore");
  bbFore->setArrowType(Qt::RightArrow);
  bbFore->setAccessibleName("次のデータ");
  cbCopy = new QComboBox(mainBar);
  cbCopy->setObjectName("cbCopy");
  cbCopy->setEditable(true);
  cbCopy->setInsertPolicy(QComboBox::NoInsert);
  cbCopy->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbCopy->setMinimumContentsLength(8);
  cbCopy->setToolTip("=かｰで直前データコピー");
  cbCopyFl = new QComboBox(mainBar);
  cbCopyFl->setObjectName("cbCopyFl");
  cbCopyFl->setAccessibleName("コピー階");
  ckbCalCon = new QCheckBox("コ", mainBar);
  ckbCalCon->setObjectName("ckbCalCon");
  ckbCalCon->setToolTip("コンクリを計算したくない時チェックをはずす");
  ckbCalKata = new QCheckBox("型", mainBar);
  ckbCalKata->setObjectName("ckbCalKata");
  ckbCalKata->setToolTip("型枠を計算したくない時チェックをはずす");
  ckbCalDo = new QCheckBox("土", mainBar);
  ckbCalDo->setObjectName("ckbCalDo");
  ckbCalDo->setToolTip("土工事を計算したくない時チェックをはずす");
  for (QCheckBox* c : {ckbCalCon, ckbCalKata, ckbCalDo}) c->setChecked(true);
  cbKatawaku = new QComboBox(mainBar);
  cbKatawaku->setObjectName("cbKatawaku");
  cbConcrete = new QComboBox(mainBar);
  cbConcrete->setObjectName("cbConcrete");
  for (QComboBox* c : {cbKatawaku, cbConcrete}) c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  mb->addWidget(edSection);
  mb->addWidget(edNumber);
  mb->addWidget(lblMax);
  mb->addWidget(label("階", cbLstFloor));
  mb->addWidget(cbLstFloor);
  mb->addWidget(bbDown);
  mb->addWidget(bbUp);
  mb->addWidget(btUp);
  mb->addWidget(bbBack);
  mb->addWidget(label("名称", cbLstName));
  mb->addWidget(cbLstName);
  mb->addWidget(bbFore);
  mb->addWidget(label("コピー", cbCopy));
  mb->addWidget(cbCopy);
  mb->addWidget(cbCopyFl);
  mb->addWidget(ckbCalCon);
  mb->addWidget(ckbCalKata);
  mb->addWidget(ckbCalDo);
  mb->addWidget(label("型枠", cbKatawaku));
  mb->addWidget(cbKatawaku);
  mb->addWidget(label("コンクリ", cbConcrete));
  mb->addWidget(cbConcrete);
  mb->addStretch();
  mainBar->hide();

  sgrSize = MakeGrid(this, "sgrSize", "サイズ");
  sgrSizeE = MakeGrid(this, "sgrSizeE", "異型欠落ｻｲｽﾞ");
  sgrExtra = MakeGrid(this, "sgrExtra", "捨コン・地業");
  sgrIron = MakeGrid(this, "sgrIron", "鉄筋");
  for (QTableWidget* g : {sgrSize, sgrSizeE, sgrExtra, sgrIron}) g->hide();
  edInp = MakeOverlay(sgrSize, "edInp", "サイズ入力");
  edSizeE = MakeOverlay(sgrSizeE, "edSizeE", "欠落ｻｲｽﾞ入力");
  edExtra = MakeOverlay(sgrExtra, "edExtra", "厚さ入力");
  edIron1 = MakeOverlay(sgrIron, "edIron1", "鉄筋入力");

  auto* bottom = new QWidget(this);
  bottom->setObjectName("pnBottom");
  auto* bl = new QHBoxLayout(bottom);
  btNext = new QPushButton("登録 /次へ", bottom);
  btNext->setObjectName("btNext");
  bnReInput = new QPushButton("現ﾃﾞｰﾀ再入力", bottom);
  bnReInput->setObjectName("bnReInput");
  bnErase = new QPushButton("現ﾃﾞｰﾀ抹消", bottom);
  bnErase->setObjectName("bnErase");
  btSecLst = new QPushButton("一覧表/印刷", bottom);
  btSecLst->setObjectName("btSecLst");
  btnBColumn = new QPushButton("柱と同じ", bottom);
  btnBColumn->setObjectName("btnBColumn");
  // With autoDefault off, Enter in an overlay or a combo box does not press a dialog button; the
  // key handlers act on Enter themselves.
  for (QPushButton* b : {btNext, bnReInput, bnErase, btSecLst, btnBColumn, btUp}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  bl->addWidget(btNext);
  bl->addWidget(bnReInput);
  bl->addWidget(bnErase);
  bl->addWidget(btSecLst);
  bl->addWidget(btnBColumn);
  lblKataS = new QLabel("肩筋の本数分は他の鉄筋との差し替えになります", bottom);
  lblKataS->setObjectName("lblKataS");
  lblVoid = new QLabel("スラブ名を「VS」で始まる名称にするとボイド配筋が入力できます。", bottom);
  lblVoid->setObjectName("lblVoid");
  bl->addWidget(lblKataS);
  bl->addWidget(lblVoid);
  bl->addStretch();
  bottom->hide();
  cbKatawaku->setToolTip("型枠種類を選択");
  cbConcrete->setToolTip("コンクリート種類を選択");

  BuildMemberControls();
  BuildAddGrids();

  // An editable combo box has the focus itself and hands the keys to its
  // line edit directly, so the name and copy keys are watched on the boxes.
  for (QObject* o : {static_cast<QObject*>(edInp), static_cast<QObject*>(edSizeE), static_cast<QObject*>(edExtra),
                     static_cast<QObject*>(edIron1), static_cast<QObject*>(cbLstName), static_cast<QObject*>(cbCopy)})
    o->installEventFilter(this);

  connect(pcListControl, &QTabWidget::currentChanged, this, &TListMenu::TabChanged);
  connect(cbLstName, qOverload<int>(&QComboBox::activated), this, &TListMenu::NamePicked);
  connect(bbBack, &QToolButton::clicked, this, &TListMenu::BackClick);
  connect(bbFore, &QToolButton::clicked, this, &TListMenu::ForeClick);
  connect(btNext, &QPushButton::clicked, this, &TListMenu::NextClick);
  connect(bnReInput, &QPushButton::clicked, this, &TListMenu::ReInputClick);
  connect(bnErase, &QPushButton::clicked, this, &TListMenu::EraseClick);
  connect(btnBColumn, &QPushButton::clicked, this, &TListMenu::BColumnClick);
  // The shown record and the kind's files are written before the member table opens. FormShow
  // disables this button when OpenMemberTable is not set.
  connect(btSecLst, &QPushButton::clicked, this, [this] {
    StoreCurrent();
    SaveKind();
    if (OpenMemberTable) OpenMemberTable(*this);
  });
  connect(bbDown, &QToolButton::clicked, this, [this] {
    // LstFloorDown chooses the floor below for the kind, taking the basement count into account.
    ChangeFloor(LstFloorDown(d_.St.LstKind, G().CurFloor, G().FloorCount, G().BukkenHeader.BasementFloors), true);
  });
  // The small arrow is a floor change like the others; "上階へ" leaves the
  // continuous-footing box as it was.
  connect(bbUp, &QToolButton::clicked, this, [this] { UpClick(true); });
  connect(btUp, &QPushButton::clicked, this, [this] { UpClick(false); });
  // The floor boxes list floors from the top down, so item i is floor FloorCount − i. With 10
  // floors, item 0 is floor 10 and item 9 is floor 1.
  connect(cbLstFloor, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    const LstFloorChoice c = ChooseLstFloor(d_.St.LstKind, G().FloorCount - i, G().BukkenHeader.BasementFloors);
    if (!c.Message.empty()) ShowMessage(c.Message);
    ChangeFloor(c.Floor, true);
  });
  connect(cbCopyFl, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    // An empty copy floor is still chosen after the message; the copy list is simply empty.
    d_.St.LstCopyFloor = G().FloorCount - i;
    if (LstCount(d_.St.Lists, d_.St.LstKind, d_.St.LstCopyFloor) == 0) ShowMessage("この階には登録データがありません");
    FillCopyCombo();
    cbCopy->setFocus();
  });
  connect(ckbCalCon, &QCheckBox::clicked, this, [this](bool v) { CalcClicked(1, v); });
  connect(ckbCalKata, &QCheckBox::clicked, this, [this](bool v) { CalcClicked(2, v); });
  connect(ckbCalDo, &QCheckBox::clicked, this, [this](bool v) { CalcClicked(3, v); });
  connect(cbKatawaku, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { SetKatawakuKind(d_.St.Edit, d_.St.LstKind, i); });
  connect(cbConcrete, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { SetConcreteKind(d_.St.Edit, d_.St.LstKind, i); });
  // Clicks are ignored while GridResetting is set. A click on the rebar or size grid goes through
  // EnterIronCell or EnterSizeCell, which choose the cell the editor opens on; a click on either
  // of the other two grids opens the clicked cell.
  auto begin = [this](QTableWidget* g, LstFocus f) {
    connect(g, &QTableWidget::cellClicked, this, [this, f](int row, int col) {
      if (d_.GridResetting) return;
      if (f == LstFocus::Iron) Go(EnterIronCell(d_.St.LstKind, EditIsVoid(d_.St.Edit, d_.St.LstKind), col, row, 1));
      else if (f == LstFocus::Size) Go(EnterSizeCell(d_.St.LstKind, col, row, 6));
      else Go({f, col, row});
    });
  };
  begin(sgrSize, LstFocus::Size);
  begin(sgrIron, LstFocus::Iron);
  begin(sgrSizeE, LstFocus::SizeE);
  begin(sgrExtra, LstFocus::Extra);
}

void TListMenu::resizeEvent(QResizeEvent* ev) {
  QDialog::resizeEvent(ev);
  // FormResize: the window stays maximised whatever resizes it.
  if (!isMaximized() && !closing_) setWindowState(windowState() | Qt::WindowMaximized);
  // Before the first show the panels are not laid out yet, so nothing is sized.
  if (!shown_) return;
  SizeAddPanel();
  for (int32_t kind : {kLstSlab, kLstRPlate})
    if (QWidget* pn = pnOpen[SlabIndex(kind)]; pn->isVisible()) pn->setGeometry(OpenPanelRect(kind));
}

void TListMenu::showEvent(QShowEvent* ev) {
  QDialog::showEvent(ev);
  if (!shown_) {
    shown_ = true;
    // FormShow runs only once; later shows leave the editor as it was.
    FormShow();
  }
}

// Index CurCount() is the new-record position, one past the last registered record.
int32_t TListMenu::CurCount() const { return LstCount(d_.St.Lists, d_.St.LstKind, G().CurFloor); }

LstFloors TListMenu::Floors() const {
  // The floor names are passed as a span over FloorNameTable.
  return {G().FloorCount, G().BukkenHeader.BasementFloors,
          std::span<const std::string>(G().FloorNameTable.data(), G().FloorNameTable.size())};
}

void TListMenu::FormShow() {
  G().PlanRebuildNeeded = 1;
  d_.BColumnNotice = 0;
  setWindowTitle(Q("リスト部  (" + G().BukkenHeader.ProjectName + ")"));
  int32_t kind = G().CurLstKind;
  // A stored kind outside 1 to 7 falls back to kind 1.
  if (kind <= 0 || kind > 7) kind = 1;
  d_.AddMemoShown = {};
  // The editor always opens on floor 1.
  G().CurFloor = 1;
  btSecLst->setEnabled(static_cast<bool>(OpenMemberTable));
  cbKatawaku->clear();
  for (const std::string& s : KatawakuKindItems(G().RangeMaxData)) cbKatawaku->addItem(Q(s));
  cbConcrete->clear();
  for (const std::string& s : ConcreteKindItems(d_)) cbConcrete->addItem(Q(s));
  if (pcListControl->currentIndex() != kind - 1) {
    // shown_ is already true here, so without the blocker the tab change would run TabChanged,
    // which would store and save a kind that was never loaded. EnterKind is called directly
    // instead.
    const QSignalBlocker block(pcListControl);
    pcListControl->setCurrentIndex(kind - 1);
  }
  EnterKind(kind);
}

// Loads the kind's lists, brings the floor into range, lays the tab out and
// shows the new-record position.
void TListMenu::EnterKind(int32_t kind) {
  tabKind_ = kind;
  d_.St.LstKind = kind;
  // Base columns are built from the column lists rather than loaded from their own files.
  if (kind == kLstBColumn)
    MakeBColumnLst(d_.St, d_.WorkFolder, G().FloorCount, G().BukkenHeader.BasementFloors);
  else
    LoadLstFiles(d_.St.Lists, kind, d_.WorkFolder, G().FloorCount);
  FixLstFloor(d_.St, G().CurFloor, G().FloorCount, G().BukkenHeader.BasementFloors);
  if (kind == kLstGirder) ChooseNbaseItems();
  FillFloorBoxes();
  SetupLstTab();
  // Every kind opens on the new-record position except base columns, which open on their last
  // record. For example, with 4 base columns the index is 3, and with none it is 0 and the message
  // below is shown.
  d_.St.LstIndex = CurCount();
  if (kind == kLstBColumn) {
    d_.St.LstIndex = CurCount() - 1;
    if (d_.St.LstIndex < 0) {
      d_.St.LstIndex = 0;
      ShowMessage("柱の入力がありません。柱の入力が終了後、基礎柱入力ができます。");
    } else if (d_.BColumnNotice) {
      ShowMessage(
          "現在入力されている柱のデータを基本にして、基礎柱のデータを作成します。\r"
          "今後、柱データに変更があった場合、基礎柱では変更されません。\r"
          "ただし、柱の名称が追加された場合は基礎柱にも追加が行われます。");
      d_.BColumnNotice = 0;
    }
  }
  ShowLstRecord(true);
}

// Does what EnterKind does but without the base-column messages. The index is set to the
// new-record position for base columns too, and ShowLstRecord then clamps it to the last record.
void TListMenu::ReturnToKind(int32_t kind) {
  {
    const QSignalBlocker block(pcListControl);
    pcListControl->setCurrentIndex(kind - 1);
  }
  tabKind_ = d_.St.LstKind = kind;
  if (kind == kLstBColumn) MakeBColumnLst(d_.St, d_.WorkFolder, G().FloorCount, G().BukkenHeader.BasementFloors);
  else LoadLstFiles(d_.St.Lists, kind, d_.WorkFolder, G().FloorCount);
  FixLstFloor(d_.St, G().CurFloor, G().FloorCount, G().BukkenHeader.BasementFloors);
  if (kind == kLstGirder) ChooseNbaseItems();
  FillFloorBoxes();
  SetupLstTab();
  d_.St.LstIndex = CurCount();
  ShowLstRecord(true);
}

void TListMenu::TabChanged(int index) {
  if (!shown_) return;
  // If the estimator declines, the old tab is selected again with signals blocked so this handler
  // does not run a second time.
  if (!MayLeaveNewRecord()) {
    const QSignalBlocker block(pcListControl);
    pcListControl->setCurrentIndex(tabKind_ - 1);
    return;
  }
  // Leaving the shown kind: its record and files first.
  StoreCurrent();
  SaveKind();
  // GridResetting is raised while the grids scroll back to the top; the click and key handlers
  // check this flag.
  d_.GridResetting = 1;
  for (QTableWidget* g : {sgrSize, sgrSizeE, sgrExtra, sgrIron}) g->scrollToTop();
  d_.GridResetting = 0;
  EnterKind(index + 1);
}

void TListMenu::StoreCurrent() {
  // On the new-record position nothing has been registered, so there is nothing to store.
  if (d_.St.LstIndex >= CurCount()) return;
  StoreLstRecord(d_.St, d_.St.LstIndex, G().CurFloor);
  // A column of the first floor or a basement feeds the base columns: the
  // base-column tab says so when it is next shown.
  if (d_.St.LstKind == kLstColumn && G().CurFloor <= G().BukkenHeader.BasementFloors + 2) d_.BColumnNotice = 1;
}

void TListMenu::SaveKind() {
  // The notice below is given only if a base-column list file exists, whatever its case.
  SaveLstFiles(d_.St.Lists, d_.St.LstKind, d_.WorkFolder, Floors());
  // Base columns copied from changed first-floor or basement columns keep
  // their old data: say so while a base-column list exists.
  if (d_.St.LstKind == kLstColumn && d_.BColumnNotice && ExistsNoCase(d_.WorkFolder, kBColumnLstFile))
    ShowMessage("１階や地下階の柱リストを変更した場合、基礎柱リストも確認してください。");
}

bool TListMenu::MayLeaveNewRecord() {
  // Leaving is refused only when the shown record is on the new-record position and has been
  // touched. Cancel is the default answer; OK discards the entries.
  if (!d_.NewRecordTouched || d_.St.LstIndex < CurCount()) return true;
  if (UI().Ask(MsgKind::Confirmation, kUnregisteredQuestion, Buttons::OkCancel, Answer::Cancel, false) !=
      Answer::Ok)
    return false;
  d_.NewRecordTouched = false;
  return true;
}

void TListMenu::FillFloorBoxes() {
  const QSignalBlocker b1(cbLstFloor), b2(cbCopyFl);
  cbLstFloor->clear();
  cbCopyFl->clear();
  // The floors are listed from the top down, so the index of floor f is FloorCount − f. With 8
  // floors, copy floor 3 is index 5.
  for (int32_t f = G().FloorCount; f >= 1; --f) {
    cbLstFloor->addItem(Q(G().FloorNameTable[f]));
    cbCopyFl->addItem(Q(G().FloorNameTable[f]));
  }
  cbCopyFl->setCurrentIndex(G().FloorCount - d_.St.LstCopyFloor);
}

void TListMenu::SetupLstTab() {
  const int32_t kind = d_.St.LstKind;
  PlaceLstPanels();
  HideEditors();
  edSection->setText(pcListControl->tabText(kind - 1));
  // The floor boxes and arrows are shown only for kinds entered floor by floor.
  const bool perFloor = IsPerFloorKind(kind);
  for (QWidget* w : {static_cast<QWidget*>(cbLstFloor), static_cast<QWidget*>(cbCopyFl),
                     static_cast<QWidget*>(bbDown), static_cast<QWidget*>(bbUp)}) {
    w->setVisible(perFloor);
    w->setEnabled(perFloor);
  }
  btUp->setEnabled(perFloor);
  // The floor box's caption goes with it.
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy() == cbLstFloor) l->setVisible(perFloor);
  if (perFloor) cbLstFloor->setCurrentIndex(G().FloorCount - G().CurFloor);
  RefreshGrids();
}

void TListMenu::RefreshGrids() {
  const int32_t kind = d_.St.LstKind;
  auto& e = d_.St.Edit;
  const bool slab = kind == kLstRPlate || kind == kLstSlab;
  Fill(sgrSize, LstGridFill(e, kind, kGridSize, Names()));
  Fill(sgrSizeE, LstGridFill(e, kind, kGridSizeE, Names()));
  Fill(sgrExtra, LstGridFill(e, kind, kGridExtra, Names()));
  Fill(sgrIron, LstGridFill(e, kind, kGridIron, Names()));
  // Row 0 of the size grid is shown only for girders and slabs; slabs hide column 0 instead.
  for (int r = 0; r < sgrSize->rowCount(); ++r) sgrSize->setRowHidden(r, r == 0 && kind != kLstGirder && !slab);
  for (int c = 0; c < sgrSize->columnCount(); ++c) sgrSize->setColumnHidden(c, c == 0 && slab);
  for (int r = 0; r < sgrExtra->rowCount(); ++r) sgrExtra->setRowHidden(r, r == 0);
  for (int c = 0; c < sgrSizeE->columnCount(); ++c) sgrSizeE->setColumnHidden(c, c == 1 && slab);
  // ShowVoidRows: the second rows and the lower tie row are for void slabs.
  const bool isVoid = EditIsVoid(e, kind);
  for (int r = 0; r < sgrIron->rowCount(); ++r) {
    // Rows 2, 4, 7, 9 and 10 of the rebar grid, and rows 1, 3, 6, 8 and 9 of the cut-size grid,
    // appear only for a void slab. The slab rebar grid also hides its caption row and column.
    const bool voidRow = r == 2 || r == 4 || r == 7 || r == 9 || r == 10;
    sgrIron->setRowHidden(r, slab && (r == 0 || (voidRow && !isVoid)));
  }
  for (int c = 0; c < sgrIron->columnCount(); ++c) sgrIron->setColumnHidden(c, slab && c == 0);
  for (int r = 0; r < sgrSizeE->rowCount(); ++r) {
    const bool voidRow = r == 1 || r == 3 || r == 6 || r == 8 || r == 9;
    sgrSizeE->setRowHidden(r, slab && voidRow && !isVoid);
  }
  // The slab value columns are wide enough for the header boxes over them.
  const int headerNeed = slab ? SlabHeaderColumnNeed() : 0;
  for (int c = 1; c < sgrIron->columnCount(); ++c) FitOf(sgrIron)->SetColumnWidth(c, headerNeed);
  for (QTableWidget* g : {sgrSize, sgrSizeE, sgrExtra, sgrIron}) FitOf(g)->Refit();
  PlaceSlabHeaders();
  // The grids' widths are known now: the addition panel takes what is left.
  SizeAddPanel();
}

void TListMenu::ShowCalcFlags() {
  const auto f = CalcFlags(d_.St.Edit, d_.St.LstKind);
  ckbCalCon->setChecked(f[0]);
  ckbCalKata->setChecked(f[1]);
  ckbCalDo->setChecked(f[2]);
}

void TListMenu::ShowLstRecord(bool refreshName) {
  auto& st = d_.St;
  const int32_t kind = st.LstKind;
  // Base columns always show a registered record: the index is clamped to the range 0 to
  // CurCount() − 1.
  if (kind == kLstBColumn) st.LstIndex = std::max(0, std::min(st.LstIndex, CurCount() - 1));
  LoadLstRecord(st, G().CurFloor);
  auto& e = st.Edit;
  // A shape type of 0 is shown as shape 1 on footings, columns and base columns.
  if (kind == kLstFooting && e.Footing.ShapeType == 0) e.Footing.ShapeType = 1;
  if (kind == kLstColumn && e.Column.ShapeType == 0) e.Column.ShapeType = 1;
  if (kind == kLstBColumn && e.BColumn.ShapeType == 0) e.BColumn.ShapeType = 1;
  // A wall type that is neither 1 nor 2 becomes 1, or the type of the record before it. For
  // example, at index 3 the type comes from Wall[2].
  if (kind == kLstWall && e.Wall.WallType != 1 && e.Wall.WallType != 2) {
    e.Wall.WallType = 1;
    if (st.LstIndex > 0 && st.LstIndex - 1 < static_cast<int32_t>(st.Lists.Wall.size()))
      e.Wall.WallType = st.Lists.Wall[st.LstIndex - 1].WallType;
  }
  d_.PaintRequest = 2;
  d_.NewRecordTouched = false;
  // Numbers shown start at 1: index 0 is shown as "No1", and the new-record position shows
  // CurCount() + 1.
  edNumber->setText(QString("No%1").arg(st.LstIndex + 1));
  lblMax->setText(QString::number(CurCount()));
  if (IsPerFloorKind(kind)) cbLstFloor->setCurrentIndex(G().FloorCount - G().CurFloor);
  cbCopy->setEditText(QString());
  // A stored kind index past the end of the combo's items leaves the combo with no selection.
  if (int32_t* k = KatawakuKindOf(e, kind)) cbKatawaku->setCurrentIndex(*k < cbKatawaku->count() ? *k : -1);
  if (int32_t* k = ConcreteKindOf(e, kind)) cbConcrete->setCurrentIndex(*k < cbConcrete->count() ? *k : -1);
  ShowCalcFlags();
  if (refreshName) {
    cbLstName->setEditText(Q(EditName(e, kind)));
    if (kind == kLstRPlate) edSection->setText(EditIsVoid(e, kind) ? "ボイド耐圧版" : "耐圧版");
    if (kind == kLstSlab) edSection->setText(EditIsVoid(e, kind) ? "ボイドスラブ" : "スラブ");
  }
  HideEditors();
  RefreshGrids();
  ShowMemberControls();
  FillNameCombo();
  FillCopyCombo();
  cbLstName->setFocus();
  // The focus goes back to the name box with the caret after its text.
  cbLstName->lineEdit()->end(false);
}

void TListMenu::FillNameCombo() {
  const QString text = cbLstName->currentText();
  // Signals stay blocked while the items are rebuilt, so clearing the box does not act as a pick.
  const QSignalBlocker block(cbLstName);
  cbLstName->clear();
  for (const std::string& n : LstNames(d_.St, G().CurFloor)) cbLstName->addItem(Q(n));
  // On the new-record position, except for base columns, the name shown is the proposed one;
  // otherwise the typed text is kept.
  if (d_.St.LstIndex >= CurCount() && d_.St.LstKind != kLstBColumn)
    cbLstName->setEditText(Q(ProposeLstName(d_.St, G().CurFloor)));
  else
    cbLstName->setEditText(text);
  cbLstName->lineEdit()->end(false);
}

void TListMenu::FillCopyCombo() {
  auto& st = d_.St;
  // A copy floor of 0 or less means the current floor.
  if (st.LstCopyFloor <= 0) st.LstCopyFloor = G().CurFloor;
  // Columns and base columns never copy from floor 1; they use floor 2 instead.
  if ((st.LstKind == kLstColumn || st.LstKind == kLstBColumn) && st.LstCopyFloor == 1) st.LstCopyFloor = 2;
  {
    const QSignalBlocker block(cbCopyFl);
    cbCopyFl->setCurrentIndex(G().FloorCount - st.LstCopyFloor);
  }
  const QString own = cbLstName->currentText();
  const QSignalBlocker block(cbCopy);
  cbCopy->clear();
  for (const std::string& n : LstNames(st, st.LstCopyFloor))
    if (st.LstCopyFloor != G().CurFloor || Q(n) != own) cbCopy->addItem(Q(n));
  cbCopy->setEditText(QString());
}

void TListMenu::ChangeFloor(int32_t floor, bool updateNbase) {
  // If the estimator declines, the floor box goes back to the current floor and nothing changes.
  if (!MayLeaveNewRecord()) {
    const QSignalBlocker block(cbLstFloor);
    cbLstFloor->setCurrentIndex(G().FloorCount - G().CurFloor);
    return;
  }
  StoreCurrent();
  G().CurFloor = floor;
  d_.St.LstCopyFloor = floor;
  {
    const QSignalBlocker b1(cbLstFloor), b2(cbCopyFl);
    cbLstFloor->setCurrentIndex(G().FloorCount - floor);
    cbCopyFl->setCurrentIndex(G().FloorCount - floor);
  }
  // The cbNbase box is enabled only for girders on floor 1.
  if (updateNbase) cbNbase->setEnabled(d_.St.LstKind == kLstGirder && floor == 1);
  d_.St.LstIndex = CurCount();
  // As in EnterKind, base columns land on their last record (0 if there is none) and all other
  // kinds on the new-record position.
  if (d_.St.LstKind == kLstBColumn) d_.St.LstIndex = std::max(0, CurCount() - 1);
  ShowLstRecord(true);
}

// 上階へ: the record shown is registered (a new one is dropped) and the
// editor steps to the floor above.
void TListMenu::UpClick(bool updateNbase) {
  if (!MayLeaveNewRecord()) return;
  // StepFloorUp changes the floor and returns the floor boxes' index to show. Unlike ChangeFloor,
  // this does not call StoreCurrent here.
  const int32_t item = StepFloorUp(d_.St, G().CurFloor, G().FloorCount, G().BukkenHeader.BasementFloors);
  d_.NewRecordTouched = false;
  if (updateNbase) cbNbase->setEnabled(d_.St.LstKind == kLstGirder && G().CurFloor == 1);
  {
    const QSignalBlocker b1(cbLstFloor), b2(cbCopyFl);
    cbLstFloor->setCurrentIndex(item);
    cbCopyFl->setCurrentIndex(item);
  }
  ShowLstRecord(true);
}

// --- overlay edits and keys ---------------------------------------------------

void TListMenu::HideEditors() {
  for (QLineEdit* ed : {edInp, edSizeE, edExtra, edIron1, edAdd1, edAdd2, edAdd3}) ed->hide();
}

void TListMenu::PlaceEditor(QTableWidget* grid, QLineEdit* ed, int32_t col, int32_t row) {
  HideEditors();
  grid->setCurrentCell(row, col);
  const QRect r = grid->visualRect(grid->model()->index(row, col));
  ed->setGeometry(r);
  QTableWidgetItem* it = grid->item(row, col);
  ed->setText(it ? it->text() : QString());
  // Cleared so that SizeKey can tell an arrow pressed after typing from a bare arrow.
  ed->setModified(false);
  ed->show();
  ed->raise();
  ed->setFocus();
  // The key handlers read the edited cell back from LstEditCol and LstEditRow.
  d_.LstEditCol = col;
  d_.LstEditRow = row;
}

void TListMenu::Go(const LstCursor& c) {
  auto& e = d_.St.Edit;
  const int32_t kind = d_.St.LstKind;
  // Entering the size grid of a wall or the rebar grid of a slab from
  // elsewhere asks for the arrangement first.
  if (c.Focus == LstFocus::Size && !edInp->isVisible() && kind == kLstWall && WallAsksDouble(e)) {
    const bool dbl = UI().Ask(MsgKind::Confirmation, kWallDoubleQuestion, Buttons::YesNo, Answer::Yes, false) ==
                     Answer::Yes;
    SetWallDouble(e, dbl);
    // The radio buttons are indexed from 0, so wall type t is button t − 1.
    rgWall->button(e.Wall.WallType - 1)->setChecked(true);
  }
  if (c.Focus == LstFocus::Iron && !edIron1->isVisible() && (kind == kLstSlab || kind == kLstRPlate) &&
      SlabAsksMochi(e, kind)) {
    const bool mochi =
        UI().Ask(MsgKind::Confirmation, kMochiQuestion, Buttons::YesNo, Answer::Yes, false) == Answer::Yes;
    SetMochi(e, kind, mochi);
  }
  if (kind == kLstSlab || kind == kLstRPlate)
    chkMochi[SlabIndex(kind)]->setChecked((kind == kLstRPlate ? e.RPlate.Mochi : e.Slab.Mochi) != 0);
  switch (c.Focus) {
    case LstFocus::Size: PlaceEditor(sgrSize, edInp, c.Col, c.Row); edInp->selectAll(); break;
    case LstFocus::SizeE: PlaceEditor(sgrSizeE, edSizeE, c.Col, c.Row); edSizeE->selectAll(); break;
    case LstFocus::Extra: PlaceEditor(sgrExtra, edExtra, c.Col, c.Row); edExtra->selectAll(); break;
    case LstFocus::Iron: {
      PlaceEditor(sgrIron, edIron1, c.Col, c.Row);
      // SelectEntryNumber: the number part is selected, else the caret ends.
      const std::string text = S(edIron1->text());
      // EntryNumberStart counts bytes of the UTF-8 text; the prefix is turned back into a QString
      // so that the selection starts at a character position.
      const int start = QString::fromStdString(text.substr(0, EntryNumberStart(text))).size();
      if (!text.empty()) edIron1->setSelection(start, edIron1->text().size() - start);
      break;
    }
    case LstFocus::Register:
      HideEditors();
      btNext->setFocus();
      break;
  }
}

bool TListMenu::eventFilter(QObject* obj, QEvent* ev) {
  const int32_t kind = d_.St.LstKind;
  // While layingOut_ is set, resizes of the addition grids do not trigger a new sizing, so a
  // sizing pass does not restart itself.
  if (ev->type() == QEvent::Resize && (obj == sgrAddC || obj == sgrAddK || obj == sgrAddT)) {
    if (!layingOut_) SizeAddGrids();
    return false;
  }
  if (ev->type() == QEvent::FocusOut) {
    if (obj == edInp) {
      edInp->hide();
      // The size edit is reset to "0" whenever it loses focus.
      edInp->setText("0");
    } else if (obj == edIron1 || obj == edSizeE || obj == edExtra || obj == edAdd1 || obj == edAdd2 ||
               obj == edAdd3) {
      static_cast<QWidget*>(obj)->hide();
    } else if (obj == Edit2) {
      BaseTopTaken(false);
    } else if (obj == edMainBarH) {
      MainBarRiseTaken(false);
    } else if (obj == sgrOpen[0] || obj == sgrOpen[1]) {
      // Leaving the opening grid (not for its own cell editor).
      auto* g = static_cast<QWidget*>(obj);
      QWidget* to = QApplication::focusWidget();
      // Moving into the grid's own cell editor is not a leave; the openings are read only when
      // focus goes outside the grid.
      if (!to || !g->isAncestorOf(to)) ReadOpenings(obj == sgrOpen[1] ? kLstRPlate : kLstSlab);
    } else {
      for (int si = 0; si < 2; ++si)
        for (QLineEdit* z : edZone[si])
          if (obj == z) EndZoneExit(z);
    }
    return false;
  }
  if (ev->type() == QEvent::MouseButtonPress) {
    if (obj->objectName() == "lblXU") {
      // A click on the lblXU caption moves to the first zone edit.
      edZone[0][0]->setFocus();
      edZone[0][0]->selectAll();
      return true;
    }
    for (int si = 0; si < 2; ++si)
      for (QLineEdit* z : edZone[si])
        if (obj == z) QTimer::singleShot(0, z, &QLineEdit::selectAll);
    return false;
  }
  if (ev->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(ev);
    const int key = ke->key();
    if (obj == edAdd1) return AddKey(kAddConcrete, ke);
    if (obj == edAdd2) return AddKey(kAddFormwork, ke);
    if (obj == edAdd3) return AddKey(kAddRebar, ke);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (obj == Edit2 && enter) {
      // An empty base-top entry counts as 0.
      if (Edit2->text().trimmed().isEmpty()) Edit2->setText("0");
      BaseTopTaken(true);
      return true;
    }
    if (obj == edMainBarH && enter) {
      MainBarRiseTaken(true);
      return true;
    }
    for (int si = 0; si < 2; ++si)
      for (int z = 0; z < 4; ++z)
        if (obj == edZone[si][z] && enter) {
          // Enter moves through the four zone edits in turn, and the last one hands the focus to
          // the register button.
          if (z < 3) edZone[si][z + 1]->setFocus();
          else btNext->setFocus();
          return true;
        }
    if (obj == sgrAddC || obj == sgrAddK || obj == sgrAddT) {
      const int32_t grid = obj == sgrAddC ? 1 : obj == sgrAddK ? 2 : 3;
      auto* t = static_cast<QTableWidget*>(obj);
      if (d_.GridResetting) return false;
      // Any key but Tab opens the addition editor at the current cell, at least (1, 1); the result
      // column is edited through column 3.
      const int col = std::max(1, t->currentColumn()), row = std::max(1, t->currentRow());
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
      PlaceAddEditor(grid, col == kAddColResult ? 3 : col, row);
      return true;
    }
    (void)kind;
    if (obj == edInp) return SizeKey(key);
    if (obj == edIron1) return IronKey(key);
    if (obj == edSizeE) return SizeEKey(key);
    if (obj == edExtra) return ExtraKey(key);
    if (obj == cbLstName) return NameKey(key);
    if (obj == cbCopy) return CopyKey(key);
  }
  return QDialog::eventFilter(obj, ev);
}

namespace {
// A typed real after the number check; nothing when it was refused.
std::optional<float> TypedReal(const QString& text) {
  ChkIsInt = 0;
  // Refused text yields no value, and the callers reset the edit to "0".
  if (!CheckNumText(text.toStdString())) return std::nullopt;
  double v = 0;
  TryTextToReal(text.toStdString(), v);
  return static_cast<float>(v);
}
}  // namespace

bool TListMenu::SizeKey(int key) {
  const int dir = Dir(key);
  if (dir == 0) return false;
  auto& e = d_.St.Edit;
  const int32_t kind = d_.St.LstKind, col = d_.LstEditCol, row = d_.LstEditRow;
  int32_t fromCol = col, fromRow = row;
  // A value is committed on Enter, or on an arrow key after the text was changed; a bare arrow
  // only moves.
  if (dir == 1 || edInp->isModified()) {
    if (IsSizeTextCell(kind, col, row)) {
      const std::string text = S(edInp->text());
      // A size-formula cell takes text. Walls check it with 'H' and other kinds with 'L'. Bad text
      // clears the edit and the cursor stays.
      if (!CheckSizeFormulaText(text, kind == kLstWall ? 'H' : 'L')) {
        edInp->clear();
        return true;
      }
      StoreSizeFormulaText(e, kind, col, text);
    } else {
      const auto v = TypedReal(edInp->text());
      if (!v || !StoreSizeValue(e, kind, *v, row, col)) {
        edInp->setText("0");
        return true;
      }
      const SizeFillResult f = FillSizeDefaults(e, kind, col, row, *v);
      // On Enter, defaults filled by FillSizeDefaults can move the start of the next step; a zero
      // column and row leaves it at the edited cell.
      if (dir == 1 && (f.Column || f.Row)) {
        fromCol = f.Column;
        fromRow = f.Row;
      }
      RepaintPics();
    }
    d_.NewRecordTouched = true;
  }
  d_.LstMoveCode = dir;
  // For base columns the move also gets the record count.
  const int32_t bcols = kind == kLstBColumn ? CurCount() : 0;
  const LstCursor next = MoveSizeCell(e, kind, fromCol, fromRow, dir, bcols);
  RefreshGrids();
  Go(next);
  return true;
}

bool TListMenu::IronKey(int key) {
  auto& e = d_.St.Edit;
  const int32_t kind = d_.St.LstKind, col = d_.LstEditCol, row = d_.LstEditRow;
  const bool isVoid = EditIsVoid(e, kind);
  const IronCell cell = IronCellOf(kind, col, row);
  // Space in a count cell fills in the entry from SpaceKeyEntry; in any other cell it only moves
  // the caret to the end.
  if (key == Qt::Key_Space && cell.Kind == IronCellKind::Count) {
    edIron1->setText(Q(SpaceKeyEntry(e, kind, cell.Slot)));
    d_.NewRecordTouched = true;
    return true;
  }
  if (key == Qt::Key_Space) {
    edIron1->end(false);
    return true;
  }
  const int dir = Dir(key);
  if (dir == 0) return false;
  d_.LstMoveCode = dir;
  // Arrow keys move without committing the text.
  if (dir != 1) {
    // The arrows move without committing.
    Go(MoveIronCell(kind, isVoid, col, row, dir));
    return true;
  }
  d_.NewRecordTouched = true;
  const IronEnterResult r = EnterIronText(formula2_, e, kind, col, row, S(edIron1->text()), G().RangeMaxData);
  RefreshGrids();
  // Filling a bend side on a slab updates its four bend boxes from the record.
  if (r.Fill.BendSide && (kind == kLstSlab || kind == kLstRPlate))
    for (int m = 0; m < 4; ++m) chkBend[SlabIndex(kind)][m]->setChecked(BendMarkOf(e, kind, m));
  RepaintPics();
  if (r.Fill.FocusRegister) {
    Go({LstFocus::Register, col, row});
    return true;
  }
  if (r.SkipEmpty) {
    Go(SkipEmptySlotCells(kind, isVoid, col, row, cell.Slot));
    return true;
  }
  // The next cell is counted from the last cell filled, when the entry filled others.
  const int32_t fromCol = r.Fill.Column ? r.Fill.Column : col;
  const int32_t fromRow = r.Fill.Row ? r.Fill.Row : row;
  Go(MoveIronCell(kind, isVoid, fromCol, fromRow, 1));
  return true;
}

bool TListMenu::SizeEKey(int key) {
  const int dir = Dir(key);
  if (dir == 0) return false;
  const int32_t kind = d_.St.LstKind, col = d_.LstEditCol, row = d_.LstEditRow;
  // Only Enter stores the value; arrow keys move on and drop the typed text.
  if (dir == 1) {
    const auto v = TypedReal(edSizeE->text());
    if (!v || !StoreFootingCut(d_.St.Edit, kind, *v, row, col)) {
      edSizeE->setText("0");
      return true;
    }
    d_.NewRecordTouched = true;
    RefreshGrids();
  }
  Go(StepSizeECell(kind, col, row, dir));
  return true;
}

bool TListMenu::ExtraKey(int key) {
  const int dir = Dir(key);
  if (dir == 0) return false;
  const int32_t kind = d_.St.LstKind, col = d_.LstEditCol, row = d_.LstEditRow;
  if (dir == 1) {
    const auto v = TypedReal(edExtra->text());
    if (!v || !StoreExtraValue(d_.St.Edit, kind, *v, row)) {
      edExtra->setText("0");
      return true;
    }
    d_.NewRecordTouched = true;
    RefreshGrids();
  }
  Go(StepExtraCell(kind, col, row, dir));
  return true;
}

bool TListMenu::NameKey(int key) {
  // Every key clears NameDropped, but only Enter is handled here.
  d_.NameDropped = 0;
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  cbLstName->hidePopup();
  auto& st = d_.St;
  const std::string typed = S(cbLstName->currentText());
  switch (AcceptLstName(st, typed, G().CurFloor, G().RangeMaxData)) {
    case LstNameEntry::Cleared: cbLstName->setEditText(QString()); return true;
    case LstNameEntry::Reset: {
      const int32_t keep = st.LstIndex;
      // For the proposal the index is moved to the new-record position for a moment and then put
      // back.
      st.LstIndex = CurCount();  // the prefix of the kind, as on a new record
      cbLstName->setEditText(Q(ProposeLstName(st, G().CurFloor)));
      st.LstIndex = keep;
      cbLstName->lineEdit()->end(false);
      return true;
    }
    case LstNameEntry::Taken: break;
  }
  // Once the name is taken, the record counts as registered. The count, flags and grids are
  // refreshed and the focus moves to the copy box.
  d_.NewRecordTouched = false;
  cbLstName->setEditText(Q(EditName(st.Edit, st.LstKind)));
  if (st.LstKind == kLstRPlate) edSection->setText(EditIsVoid(st.Edit, st.LstKind) ? "ﾎﾞｲﾄﾞ耐圧版" : "耐圧版");
  if (st.LstKind == kLstSlab) edSection->setText(EditIsVoid(st.Edit, st.LstKind) ? "ﾎﾞｲﾄﾞスラブ" : "スラブ");
  lblMax->setText(QString::number(CurCount()));
  ShowCalcFlags();
  RefreshGrids();
  FillCopyCombo();
  d_.LstMoveCode = 1;
  cbCopy->setFocus();
  return true;
}

bool TListMenu::CopyKey(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  auto& st = d_.St;
  const QString text = cbCopy->currentText();
  // With no name to copy, or on the new-record position, entry goes straight to the first size
  // cell.
  if (text.trimmed().isEmpty() || st.LstIndex >= CurCount()) {
    // Nothing to copy (or no registered record to copy into): size entry.
    cbCopy->setEditText(QString());
    Go(EnterSizeCell(st.LstKind, 1, 1, 1));
    return true;
  }
  const int32_t idx = FindLstByName(st, S(text), st.LstCopyFloor, G().CurFloor);
  // A refused name clears the box silently; a missing name is reported first.
  if (idx == kLstNameRefused || idx == kLstNotFound) {
    if (idx == kLstNotFound) ShowMessage("該当する名称が登録されていません");
    cbCopy->setEditText(QString());
    return true;
  }
  // ShowLstRecord(false) keeps the name box as typed.
  if (CopyLstRecord(st, idx, st.LstCopyFloor, G().CurFloor)) ShowLstRecord(false);
  btNext->setFocus();
  return true;
}

void TListMenu::NamePicked(int index) {
  if (index < 0) return;
  if (!MayLeaveNewRecord()) return;
  StoreCurrent();
  // FindLstByName searches all records of the floor, the edited one too.
  d_.St.LstIndex = index;
  ShowLstRecord(true);
  d_.NameDropped = 0;
}

void TListMenu::CalcClicked(int s, bool checked) {
  auto& e = d_.St.Edit;
  const int32_t kind = d_.St.LstKind;
  QCheckBox* box = s == 1 ? ckbCalCon : s == 2 ? ckbCalKata : ckbCalDo;
  // The box shows the flag that SetCalcFlag keeps, which may differ from the click.
  box->setChecked(SetCalcFlag(e, kind, s, checked));
  if (d_.St.LstIndex >= CurCount()) d_.NewRecordTouched = true;
  // Only the earthwork flag (s = 3) on kinds other than columns and base columns goes on to the
  // thickness checks.
  if (s != 3 || kind == kLstColumn || kind == kLstBColumn) return;
  if (box->isChecked()) {
    const std::string msg = ZeroThicknessMessage(e, kind);
    if (!msg.empty()) ShowMessage(msg);
  } else if (UI().Ask(MsgKind::Confirmation, "捨コン、地業の厚さもゼロにしますか？", Buttons::OkCancel, Answer::Ok,
                      false) == Answer::Ok) {
    if (float* f = LeanConcThickOf(e, kind)) *f = 0;
    if (float* f = GravelThickOf(e, kind)) *f = 0;
    RefreshGrids();
  }
}

void TListMenu::BackClick() {
  // The first record has no record before it.
  if (d_.St.LstIndex <= 0 || !MayLeaveNewRecord()) return;
  StoreCurrent();
  --d_.St.LstIndex;
  ShowLstRecord(true);
}

void TListMenu::ForeClick() {
  // Forward can step from the last record onto the new-record position, but not past it; base
  // columns stop at their last record.
  if (d_.St.LstIndex > CurCount() - 1) return;
  StoreCurrent();
  if (d_.St.LstKind == kLstBColumn && d_.St.LstIndex >= CurCount() - 1) {
    ShowMessage("基礎柱の入力はこれ以上先に進めません");
    return;
  }
  ++d_.St.LstIndex;
  ShowLstRecord(true);
}

void TListMenu::NextClick() {
  // On the new-record position this does nothing; a record is registered through its name.
  if (d_.St.LstIndex >= CurCount()) return;
  StoreCurrent();
  if (d_.St.LstKind == kLstBColumn && d_.St.LstIndex >= CurCount() - 1) {
    ShowMessage("登録しました。基礎柱の入力はこれ以上先に進めません");
    return;
  }
  ++d_.St.LstIndex;
  ShowLstRecord(true);
}

void TListMenu::ReInputClick() {
  auto& st = d_.St;
  const std::string name = S(cbLstName->currentText());
  if (UI().Ask(MsgKind::Warning, S(edSection->text()) + " ( " + name + " ) の値を初期化します", Buttons::OkCancel,
               Answer::Ok, true) != Answer::Ok)
    return;
  // A record is never registered without a name.
  if (name.find_first_not_of(' ') == std::string::npos) return;
  ClearLstRecord(st);
  SetEditName(st.Edit, st.LstKind, CutToBytes(name, 6));
  SetNewRecordDefaults(st.Edit, st.LstKind, G().RangeMaxData);
  StoreLstRecord(st, st.LstIndex, G().CurFloor);
  ShowLstRecord(true);
}

void TListMenu::EraseClick() {
  auto& st = d_.St;
  if (CurCount() == 0) {
    ShowMessage("登録データがありません");
    return;
  }
  if (st.LstIndex >= CurCount()) {
    ShowMessage("抹消データがありません");
    return;
  }
  const std::string name = S(cbLstName->currentText());
  if (UI().Ask(MsgKind::Warning, S(edSection->text()) + " ( " + name + " ) を抹消します", Buttons::OkCancel,
               Answer::Ok, true) != Answer::Ok)
    return;
  DeleteLstRecord(st, G().CurFloor);
  // Erasing the last record steps back one. For example, erasing index 2 of 3 leaves 2 records and
  // index 1. When the only record is erased, the index stays 0, which is now the new-record
  // position.
  if (st.LstIndex == CurCount() && st.LstIndex > 0) --st.LstIndex;
  ShowLstRecord(true);
}

void TListMenu::BColumnClick() {
  auto& st = d_.St;
  // The column data go into the base-column record with the shown name; the record is then stored
  // and shown again.
  CopyColumnToBColumn(st, EditName(st.Edit, kLstBColumn), G().CurFloor, d_.WorkFolder, Floors());
  StoreCurrent();
  ShowLstRecord(true);
}

void TListMenu::done(int r) {
  // Once closing, the base class closes without asking again.
  if (closing_) return QDialog::done(r);
  if (!MayLeaveNewRecord()) return;
  closing_ = true;
  StoreCurrent();
  SaveKind();
  G().CurLstKind = d_.St.LstKind;
  // A base-column list file is rebuilt from the columns and saved again only when it already
  // exists.
  if (ExistsNoCase(d_.WorkFolder, kBColumnLstFile)) {
    MakeBColumnLst(d_.St, d_.WorkFolder, G().FloorCount, G().BukkenHeader.BasementFloors);
    SaveLstFiles(d_.St.Lists, kLstBColumn, d_.WorkFolder, Floors());
  }
  QDialog::done(r);
}

}  // namespace vorb
