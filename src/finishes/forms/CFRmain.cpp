/*
 * Builds and runs a finishing-schedule editing dialog. It lays out a left pane of room header
 * boxes, option check boxes and a room grid, then central place tabs that share one editing panel,
 * a favourites pane folded behind a splitter, and right panes for manuals and a missing-finishes
 * table. All schedule data lives in d_: it is loaded on the first show, saved by the save button
 * or on closing, and a one-minute timer recolours the save button in between. Closing passes
 * through FormCloseQuery, which may open the master-set name entry. nameEntryState_ (0 idle, 1
 * entering, 2 entering during a close) tells Edit2Enter whether to save and close or only to save
 * the master set, and finishing_ lets the final close pass straight through.
 */
#include "finishes/forms/CFRmain.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Files.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "common/forms/WebAddress.h"
#include "common/UserIO.h"
#include "finishes/forms/FiniGrids.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Captions for the five tabs of PageControl2, in tab order; SetPartPages writes them back when the
// fittings page is left.
const char* kPartCaptions[5] = {"床[F1]", "巾木[F2]", "壁[F3]", "天井[F4]", "雑[F5]"};
// Only three captions: on the fittings page they replace the first three part tabs, and tabs 3 and
// 4 are hidden.
const char* kFittingCaptions[3] = {"[F1]分類（鋼製・木製など仕訳）", "[F2]周長（2*W+2*Hなど長さ関連)",
                                   "[F3]面積（W*Hなど建具面積関連）"};
// Indexed by place-tab number 0..5 in PageControl1Change, so its six entries must match the six
// pages built in BuildCentre.
const char* kTabFilter[6] = {"内部", "外部", "軸系", "外構", "建具", "他"};

// Returns the same pointer so a widget can be created and named in one expression; the names
// matter, since FormResize finds "Panel12" by name and Panel35's style sheet selects "#Panel35".
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// The caption doubles as the accessible name.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = Named(new QPushButton(caption, parent), name);
  b->setAccessibleName(caption);
  return b;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
  auto* c = Named(new QCheckBox(caption, parent), name);
  c->setAccessibleName(caption);
  return c;
}

// A read-only grid of the given column captions.
QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& captions, const QString& accessible) {
  // Starts with no rows; the column count comes from the caption list.
  auto* g = Named(new QTableWidget(0, static_cast<int>(captions.size()), parent), name);
  g->setHorizontalHeaderLabels(captions);
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->horizontalHeader()->setStretchLastSection(true);
  // No sideways scrolling: the stretched last column absorbs the spare width instead.
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setAccessibleName(accessible);
  return g;
}

}  // namespace

TCFR::TCFR(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder, const QString& edition,
           QWidget* parent)
    : QDialog(parent), edition_(edition) {
  setObjectName("CFR");
  setWindowTitle("共通仕上表");
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  d_.WorkFolder = workFolder;
  d_.ShareFolder = shareFolder;
  // The project name is read from the global header once, at construction, and later names the
  // missing-finishes CSV.
  d_.ProjectName = G().BukkenHeader.ProjectName;
  // Reference panes open in the desktop's browser: web pages, and files
  // of the program folder only.
  OpenAddress = [this](const QString& address) { OpenReferenceAddress(address, d_.ShareFolder); };
  BuildControls();
  // Each tick adds one minute to minutes_; the timer starts in FormShow, not here.
  Timer1 = new QTimer(this);
  Timer1->setInterval(60000);
  connect(Timer1, &QTimer::timeout, this, &TCFR::Timer1Timer);
  resize(1024, 719);
  // The fixed size is the fallback when no screen is known; otherwise the window takes the
  // screen's available area before being maximised.
  if (QScreen* sc = screen()) resize(sc->availableGeometry().size());
  setWindowState(Qt::WindowMaximized);
}

TCFR::~TCFR() = default;

// --- building --------------------------------------------------------------------

void TCFR::BuildControls() {
  // Left pane, splitter and right panes sit side by side; only the splitter has stretch 1, so it
  // takes any extra width.
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->setSpacing(2);
  outer->addWidget(BuildLeftPane());
  // The favourites pane lies folded at the right edge of the place tabs;
  // the estimator drags that edge to open it.
  Splitter1 = Named(new QSplitter(Qt::Horizontal, this), "Splitter1");
  Splitter1->addWidget(BuildCentre());
  Splitter1->addWidget(BuildFavouritePane());
  Splitter1->setStretchFactor(0, 1);
  // The place tabs can never collapse, but the favourites pane can fold to zero width, which
  // FoldFavouritePane relies on.
  Splitter1->setCollapsible(0, false);
  Splitter1->setCollapsible(1, true);
  Splitter1->setHandleWidth(6);
  // Handle 1 is the one between the place tabs and the favourites pane, the only visible handle
  // with two panes.
  Splitter1->handle(1)->setToolTip("お気に入り（ドラッグで開閉）");
  Splitter1->handle(1)->setAccessibleName("お気に入り");
  outer->addWidget(Splitter1, 1);
  outer->addWidget(BuildRightPanes());
  BuildRoomControls();
  BuildSetControls();
}

QWidget* TCFR::BuildLeftPane() {
  auto* Panel3 = Named(new QWidget(this), "Panel3");
  Panel3->setMinimumWidth(140);
  auto* v = new QVBoxLayout(Panel3);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);

  Panel78 = Named(new QWidget(Panel3), "Panel78");
  auto* p78 = new QHBoxLayout(Panel78);
  p78->setContentsMargins(0, 0, 0, 0);
  // The save button whose colour and tooltip Timer1Timer updates; FormShow hides its panel.
  BitBtn13 = Button(Panel78, "BitBtn13", "全データ保存");
  connect(BitBtn13, &QPushButton::clicked, this, &TCFR::BitBtn13Click);
  p78->addWidget(BitBtn13);
  v->addWidget(Panel78);

  auto* Panel34 = Named(new QWidget(Panel3), "Panel34");
  auto* p34 = new QHBoxLayout(Panel34);
  p34->setContentsMargins(0, 0, 0, 0);
  ComboBox1 = Named(new QComboBox(Panel34), "ComboBox1");
  ComboBox1->setAccessibleName("マスタ管理グループ");
  // activated fires only on a user's choice, so setCurrentIndex in FillMasterSetCombo does not
  // trigger a set switch.
  connect(ComboBox1, &QComboBox::activated, this, &TCFR::ComboBox1Change);
  p34->addWidget(ComboBox1);
  v->addWidget(Panel34);

  Panel35 = Named(new QWidget(Panel3), "Panel35");
  Panel35->setStyleSheet("#Panel35 { background: red; }");
  // A plain QWidget paints its style-sheet background only with this attribute, so the red band
  // would not show without it.
  Panel35->setAttribute(Qt::WA_StyledBackground);
  auto* p35 = new QHBoxLayout(Panel35);
  p35->setContentsMargins(2, 1, 2, 1);
  auto* pfmd = new QLabel("PFMD", Panel35);
  Edit2 = Named(new QLineEdit(Panel35), "Edit2");
  Edit2->setToolTip("マスタ名称を入力後[Enter]で保存します。");
  Edit2->setAccessibleName("PFMD");
  pfmd->setBuddy(Edit2);
  // Enter is the only way to submit a set name; Edit2Enter handles every outcome.
  connect(Edit2, &QLineEdit::returnPressed, this, &TCFR::Edit2Enter);
  p35->addWidget(pfmd);
  p35->addWidget(Edit2, 1);
  v->addWidget(Panel35);

  auto* Panel21 = Named(new QLabel("部屋名 / 場所名", Panel3), "Panel21");
  v->addWidget(Panel21);
  Panel8 = Named(new QWidget(Panel3), "Panel8");
  auto* form = new QFormLayout(Panel8);
  form->setContentsMargins(0, 0, 0, 0);
  form->setVerticalSpacing(1);
  // Adds one labelled row to the header form, with the label as buddy and the caption as the
  // accessible name, and returns the new box.
  auto edit = [this, form](const char* name, const char* caption) {
    auto* e = Named(new QLineEdit(Panel8), name);
    auto* l = new QLabel(caption, Panel8);
    l->setBuddy(e);
    e->setAccessibleName(caption);
    form->addRow(l, e);
    return e;
  };
  Edit1 = Named(new QLineEdit(Panel8), "Edit1");
  Edit1->setAccessibleName("部屋名 / 場所名");
  // The name box spans the whole form row and has no label of its own.
  form->addRow(Edit1);
  Edit4 = edit("Edit4", "C.H.天井高(m)");
  Edit8 = edit("Edit8", "腰壁高(m)");
  Edit16 = edit("Edit16", "FL上り↑(m)");
  Edit3 = edit("Edit3", "FL-SL(m)");
  Edit9 = edit("Edit9", "d-天端幅(m)");
  Edit13 = edit("Edit13", "e-見付高(m)");
  Edit11 = edit("Edit11", "f-ﾊﾟﾗﾍﾟ壁巾(m)");
  Edit12 = edit("Edit12", "g-ｾｯﾄﾊﾞｯｸ(m)");
  v->addWidget(Panel8);

  // Whether the shown room's rows still match the rooms taken off from it:
  // the list's colour tells (light green no take-off, yellow changed).
  auto* Panel13 = Named(new QWidget(Panel3), "Panel13");
  auto* p13 = new QVBoxLayout(Panel13);
  p13->setContentsMargins(0, 0, 0, 0);
  CheckListBox1 = Named(new QListWidget(Panel13), "CheckListBox1");
  CheckListBox1->setAccessibleName("意匠拾い済部屋");
  CheckListBox1->setToolTip("現在表示中の仕上表部屋をベースに意匠拾いが済んでいる部屋リストです。");
  // Exactly one text line tall with both scroll bars off, so the list shows a single row as a
  // status strip.
  CheckListBox1->setFixedHeight(CheckListBox1->fontMetrics().height() + 6);
  CheckListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CheckListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The hook returns false so the list still handles the release before CheckListBox1Click drops
  // the selection.
  new EventHook(CheckListBox1->viewport(), [this](QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) CheckListBox1Click();
    return false;
  });
  p13->addWidget(CheckListBox1);
  v->addWidget(Panel13);

  auto* Panel7 = Named(new QWidget(Panel3), "Panel7");
  auto* p7 = new QHBoxLayout(Panel7);
  p7->setContentsMargins(0, 0, 0, 0);
  auto* RadioGroup6 = Named(new QGroupBox(Panel7), "RadioGroup6");
  auto* r6 = new QHBoxLayout(RadioGroup6);
  r6->setContentsMargins(2, 0, 2, 0);
  RadioGroup6Room = new QRadioButton("部屋", RadioGroup6);
  RadioGroup6Finish = new QRadioButton("仕上", RadioGroup6);
  RadioGroup6Room->setChecked(true);
  r6->addWidget(RadioGroup6Room);
  r6->addWidget(RadioGroup6Finish);
  p7->addWidget(RadioGroup6);
  v->addWidget(Panel7);

  auto* Panel1 = Named(new QWidget(Panel3), "Panel1");
  auto* p1 = new QVBoxLayout(Panel1);
  p1->setContentsMargins(0, 0, 0, 0);
  CheckBox8 = Check(Panel1, "CheckBox8", "入力条件・他の機能");
  p1->addWidget(CheckBox8);
  v->addWidget(Panel1);

  auto* Panel44 = Named(new QWidget(Panel3), "Panel44");
  auto* p44 = new QVBoxLayout(Panel44);
  p44->setContentsMargins(0, 0, 0, 0);
  CheckBox14 = Check(Panel44, "CheckBox14", "壁共通仕上材表示");
  connect(CheckBox14, &QCheckBox::clicked, this, &TCFR::CheckBox14Click);
  p44->addWidget(CheckBox14);
  v->addWidget(Panel44);

  Panel38 = Named(new QWidget(Panel3), "Panel38");
  auto* p38 = new QVBoxLayout(Panel38);
  p38->setContentsMargins(0, 0, 0, 0);
  p38->setSpacing(1);
  CheckBox7 = Check(Panel38, "CheckBox7", "部位共通材確認");
  connect(CheckBox7, &QCheckBox::clicked, this, &TCFR::ShowCommonMaterialCheck);
  p38->addWidget(CheckBox7);
  p38->addWidget(Check(Panel38, "CheckBox10", "材料呼称の変更"));
  BitBtn3 = Button(Panel38, "BitBtn3", "全登録済部屋削除");
  // Starts disabled; FormShow enables it only when d_ holds no take-off rooms.
  BitBtn3->setEnabled(false);
  p38->addWidget(BitBtn3);
  BitBtn23 = Button(Panel38, "BitBtn23", "部屋仕上CSV作成");
  p38->addWidget(BitBtn23);
  CheckBox12 = Check(Panel38, "CheckBox12", "部屋直接登録{Enter]");
  p38->addWidget(CheckBox12);
  CheckBox13 = Check(Panel38, "CheckBox13", "仕上材料欠落部位");
  // toggled, not clicked, so CheckBox13Click also runs when the box is set from code.
  connect(CheckBox13, &QCheckBox::toggled, this, &TCFR::CheckBox13Click);
  p38->addWidget(CheckBox13);
  v->addWidget(Panel38);
  // The function panel opens under its check box.
  connect(CheckBox8, &QCheckBox::toggled, Panel38, &QWidget::setVisible);

  auto* Panel9 = Named(new QWidget(Panel3), "Panel9");
  auto* p9 = new QHBoxLayout(Panel9);
  p9->setContentsMargins(0, 0, 0, 0);
  p9->addWidget(Button(Panel9, "BitBtn16", "登　録"));
  v->addWidget(Panel9);

  // The room lists: the room grid, and in their modes the tick lists.
  Panel88 = Named(new QWidget(Panel3), "Panel88");
  auto* p88 = new QVBoxLayout(Panel88);
  p88->setContentsMargins(0, 0, 0, 0);
  p88->setSpacing(0);
  // Two columns: room names, and a check column that TCheckColumnDelegate draws in column 1 only
  // while CheckBox7 is ticked.
  StringGrid1 = Grid(Panel88, "StringGrid1", {"部屋名", ""}, "部屋一覧");
  StringGrid1->horizontalHeader()->setStretchLastSection(false);
  // Fixed sections, so only Panel88Resize sets the widths.
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->setItemDelegate(
      new TCheckColumnDelegate(1, [this] { return CheckBox7 && CheckBox7->isChecked(); }, StringGrid1));
  // The delegate reads CheckBox7 only when painting, so toggling it must repaint the viewport.
  connect(CheckBox7, &QCheckBox::toggled, StringGrid1->viewport(), qOverload<>(&QWidget::update));
  p88->addWidget(StringGrid1, 1);
  v->addWidget(Panel88, 1);
  // Both the panel and the viewport are watched, because the viewport can change width on its own
  // (for example when a scroll bar appears) and the columns must follow.
  for (QObject* o : {static_cast<QObject*>(Panel88), static_cast<QObject*>(StringGrid1->viewport())})
    new EventHook(o, [this](QEvent* e) {
      if (e->type() == QEvent::Resize) Panel88Resize();
      return false;
    });
  return Panel3;
}

QWidget* TCFR::BuildCentre() {
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  // Tab indices matter: 2 has no caption and FormShow always hides it, 4 is the fittings page and
  // 5 the insulation page in PageControl1Change.
  const char* pages[6][2] = {{"TabSheet1", "内部"}, {"TabSheet2", "外部"}, {"TabSheet3", ""},
                             {"TabSheet9", "外構"}, {"TabSheet10", "建具部"}, {"TabSheet11", "断熱他"}};
  for (auto& p : pages) {
    auto* page = Named(new QWidget(PageControl1), p[0]);
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    PageControl1->addTab(page, p[1]);
  }

  // The editing panel moves onto whichever place tab is active.
  Panel2 = Named(new QWidget(PageControl1->widget(0)), "Panel2");
  auto* h = new QHBoxLayout(Panel2);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(2);
  // The panes keep their widths when a pane beside the place tabs takes
  // room: they scroll sideways then, and the window never grows.
  auto* scroll = Named(new QScrollArea(Panel2), "ScrollBox2");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  h->addWidget(scroll);
  // Created without a parent; setWidget hands it to the scroll area.
  auto* split = Named(new QSplitter(Qt::Horizontal), "Splitter2");
  scroll->setWidget(split);

  split->addWidget(BuildPartPane(split));
  split->addWidget(BuildMasterPane(split));
  // Part and master panes share spare width 3:2.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setChildrenCollapsible(false);
  // Stored for CheckBox13Click, which saves and restores these pane sizes.
  Splitter2 = split;

  PageControl1->widget(0)->layout()->addWidget(Panel2);
  // Connected only after Panel2 is placed; FormShow calls PageControl1Change directly for the
  // first tab, since no change signal fires for it.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TCFR::PageControl1Change);
  // The place tabs take the window's width; the list board's caption
  // panel follows them.
  new EventHook(PageControl1, [this](QEvent* e) {
    if (e->type() == QEvent::Resize) FormResize();
    return false;
  });
  return PageControl1;
}

QWidget* TCFR::BuildFavouritePane() {
  Panel31 = Named(new QWidget(this), "Panel31");
  // Row 0 holds the list across four columns, row 1 name, delete and browse, row 2 the address
  // across three columns, and the stretching row 3 keeps them at the top.
  auto* fav = new QGridLayout(Panel31);
  fav->setContentsMargins(0, 0, 0, 0);
  ComboBox2 = Named(new QComboBox(Panel31), "ComboBox2");
  ComboBox2->setAccessibleName("お気に入り");
  connect(ComboBox2, &QComboBox::activated, this, &TCFR::ComboBox2Change);
  auto* l14 = new QLabel("HP名>", Panel31);
  Edit14 = Named(new QLineEdit(Panel31), "Edit14");
  Edit14->setAccessibleName("HP名>");
  l14->setBuddy(Edit14);
  auto* l15 = new QLabel("ｱﾄﾞﾚｽ>", Panel31);
  Edit15 = Named(new QLineEdit(Panel31), "Edit15");
  Edit15->setAccessibleName("ｱﾄﾞﾚｽ>");
  l15->setBuddy(Edit15);
  BitBtn19 = Button(Panel31, "BitBtn19", "削除");
  BitBtn22 = Button(Panel31, "BitBtn22", "参照");
  // Green marks browse mode; BitBtn22Click switches to red register mode and back.
  BitBtn22->setStyleSheet("color: green;");
  connect(BitBtn19, &QPushButton::clicked, this, &TCFR::BitBtn19Click);
  connect(BitBtn22, &QPushButton::clicked, this, &TCFR::BitBtn22Click);
  fav->addWidget(ComboBox2, 0, 0, 1, 4);
  fav->addWidget(l14, 1, 0);
  fav->addWidget(Edit14, 1, 1);
  fav->addWidget(BitBtn19, 1, 2);
  fav->addWidget(BitBtn22, 1, 3);
  fav->addWidget(l15, 2, 0);
  fav->addWidget(Edit15, 2, 1, 1, 3);
  fav->setRowStretch(3, 1);
  return Panel31;
}

QWidget* TCFR::BuildRightPanes() {
  auto* right = new QWidget(this);
  auto* h = new QHBoxLayout(right);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(2);

  Panel40 = Named(new QWidget(right), "Panel40");
  auto* man = new QVBoxLayout(Panel40);
  man->setContentsMargins(0, 0, 0, 0);
  auto* l6 = new QLabel("表示マニュアル選択", Panel40);
  ComboBox6 = Named(new QComboBox(Panel40), "ComboBox6");
  ComboBox6->setAccessibleName("表示マニュアル選択");
  l6->setBuddy(ComboBox6);
  connect(ComboBox6, &QComboBox::activated, this, &TCFR::ComboBox6Change);
  man->addWidget(l6);
  man->addWidget(ComboBox6);
  man->addStretch(1);
  h->addWidget(Panel40);

  Panel36 = Named(new QWidget(right), "Panel36");
  auto* up = new QVBoxLayout(Panel36);
  up->setContentsMargins(0, 0, 0, 0);
  // Room name plus the five parts, in the same order as the part tabs; filled by
  // FillMissingFinishes.
  sgrUnitPrice = Grid(Panel36, "sgrUnitPrice", {"部屋名", "床", "巾木", "壁", "天井", "雑"}, "仕上材料欠落部位");
  up->addWidget(sgrUnitPrice, 1);
  auto* BitBtn27 = Button(Panel36, "BitBtn27", "CSV");
  connect(BitBtn27, &QPushButton::clicked, this, &TCFR::BitBtn27Click);
  up->addWidget(BitBtn27);
  h->addWidget(Panel36);
  return right;
}

// --- sizes ---------------------------------------------------------------------------------

void TCFR::FormResize() {
  // The width of the place tabs less 400, never below what its controls need.
  auto* Panel12 = findChild<QWidget*>("Panel12");
  // Resize events can arrive when no child named Panel12 exists; then nothing is changed.
  if (!Panel12) return;
  // Example: tabs 1200 wide give a maximum of 800, but if the panel's minimum size hint is 850,
  // 850 wins.
  Panel12->setMaximumWidth(std::max(PageControl1->width() - 400, Panel12->minimumSizeHint().width()));
}

void TCFR::Panel88Resize() {
  // The check column keeps 54 pixels; the names take the rest.
  const int w = StringGrid1->viewport()->width();
  // Example: a 300-pixel viewport gives 244 for names and 54 for checks, leaving 2 pixels; names
  // never drop below 20 pixels.
  StringGrid1->setColumnWidth(0, std::max(w - 56, 20));
  StringGrid1->setColumnWidth(1, 54);
}

void TCFR::CheckListBox1Click() {
  // The list is for reading: no item stays selected.
  CheckListBox1->setCurrentRow(-1);
  CheckListBox1->clearSelection();
  StringGrid5->setFocus();
}

void TCFR::CheckBox14Click() {
  // Typed rows are kept before the grid is filled again.
  FinishCellEdit(StringGrid5);
  CommitEditGrid();
  FillEditGrid();
}

// --- lifecycle -----------------------------------------------------------------------

void TCFR::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Runs FormShow once only, so restoring a minimised window does not reload the data.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TCFR::FormShow() {
  // Tabs: 内部 and 断熱他 always; 外部, 外構 and 建具部 not in the "F" edition.
  PageControl1->setTabVisible(2, false);
  const bool f = edition_ == "F";
  // Example: edition "F" hides tabs 1, 3 and 4; any other edition shows them, and tabs 0 and 5 are
  // never touched.
  for (int page : {1, 3, 4}) PageControl1->setTabVisible(page, !f);
  // Panes closed at first: the save button's panel (saving happens on
  // closing), favourites, manuals, the missing-finishes table, the name
  // entry and the function panel.
  Panel78->hide();
  FoldFavouritePane();
  Panel40->hide();
  Panel36->hide();
  Panel35->hide();
  Panel38->hide();
  Edit14->clear();
  Edit15->clear();
  // The reminder counts from the first show; minutes_ is reset again only by a successful save.
  minutes_ = 0;
  Timer1->start();
  nameEntryState_ = 0;

  // Data must be loaded before the combos, check boxes and missing-finishes table below are filled
  // from d_.
  LoadScheduleData(d_);
  FillMasterSetCombo();
  CheckBox12->setChecked(d_.DirectRegister);
  // Bulk deletion is offered only when no rooms are taken off.
  BitBtn3->setEnabled(d_.TakeoffRooms.empty());
  FillMissingFinishes();

  Edit1->clear();
  for (QLineEdit* e : {Edit16, Edit3, Edit4, Edit8, Edit9, Edit11, Edit12, Edit13}) e->setText("0");
  FillUnitLists();
  d_.EditMaterials.clear();
  d_.Edit = CfrEditState{};
  favouriteToSelect_ = 0;
  FillFavouriteCombo();
  // Called directly because currentChanged does not fire for the tab already current.
  PageControl1Change(PageControl1->currentIndex());
  Edit1->setFocus();
}

bool TCFR::FormCloseQuery() {
  // Returns false to keep the window open: when the edited room cannot be registered, or when the
  // new-set offer was accepted; then state 1 becomes 2 so Edit2Enter knows the name belongs to a
  // close.
  RadioGroup6Room->setChecked(true);
  if (CheckBox34->isChecked()) CheckBox34->setChecked(false);
  if (!RegisterEditedRoomOnClose()) return false;
  AskNewMasterGroup();
  if (nameEntryState_ == 1) {
    nameEntryState_ = 2;
    return false;
  }
  return true;
}

void TCFR::closeEvent(QCloseEvent* e) {
  // With finishing_ set, a close was already approved (by Edit2Enter or a previous pass), so the
  // query and save are skipped.
  if (!finishing_) {
    if (!FormCloseQuery()) {
      e->ignore();
      return;
    }
    // A save that fails keeps the window open with every edit; the
    // message names the file.
    d_.DirectRegister = CheckBox12->isChecked();
    if (!SaveScheduleData(d_)) {
      e->ignore();
      return;
    }
    Timer1->stop();
  }
  finishing_ = true;
  QDialog::closeEvent(e);
}

// Escape reaches reject; routing it through close() makes closeEvent run the close query and save.
// Once finishing_ is set, the dialog is rejected directly.
void TCFR::reject() {
  if (finishing_) {
    QDialog::reject();
    return;
  }
  close();
}

void TCFR::AskNewMasterGroup() {
  // Reset first, so a declined or skipped offer leaves state 0 and FormCloseQuery lets the window
  // close.
  nameEntryState_ = 0;
  // The offer is made only when the current set is the default set and HasSingleMasters holds.
  if (!IsDefaultMasterSet(d_.MasterSetName) || !HasSingleMasters(d_)) return;
  if (UI().Ask(MsgKind::Warning, NewMasterGroupOffer(), Buttons::YesNo, Answer::Yes, true) != Answer::Yes) return;
  Panel35->show();
  nameEntryState_ = 1;
  Edit2->setText(Q(d_.MasterSetName));
  Edit2->setFocus();
  // Typing replaces the proposed name.
  Edit2->selectAll();
}

// --- save reminder ----------------------------------------------------------------------

void TCFR::Timer1Timer() {
  ++minutes_;
  // SaveReminderColour maps the minute count to a colour; Unchanged keeps the current style.
  switch (SaveReminderColour(minutes_)) {
    case ReminderColour::Green: BitBtn13->setStyleSheet("color: #008000;"); break;
    case ReminderColour::Blue: BitBtn13->setStyleSheet("color: #0000ff;"); break;
    case ReminderColour::Red: BitBtn13->setStyleSheet("color: #ff0000;"); break;
    case ReminderColour::Unchanged: break;
  }
  // The hint's CRLF line breaks become LF for the tooltip.
  BitBtn13->setToolTip(Q(SaveReminderHint(minutes_)).replace("\r\n", "\n"));
}

void TCFR::BitBtn13Click() {
  d_.DirectRegister = CheckBox12->isChecked();
  // minutes_ resets only on success, so the reminder keeps ageing after a failed save.
  if (SaveScheduleData(d_)) minutes_ = 0;
}

// --- place tabs --------------------------------------------------------------------------

void TCFR::SetPartPages(bool fittings) {
  // Example: fittings true gives tabs 0–2 the fitting captions and hides 3 and 4; false restores
  // all five part captions and shows every tab.
  for (int i = 0; i < 5; ++i) PageControl2->setTabText(i, i < 3 && fittings ? kFittingCaptions[i] : kPartCaptions[i]);
  PageControl2->setTabVisible(3, !fittings);
  PageControl2->setTabVisible(4, !fittings);
}

void TCFR::SetHeaderBoxes(const char* name, const char* ceiling) {
  Edit1->setText(name);
  // Edit4 is left out of the zeroing and gets the ceiling text instead: "0" on the fittings page,
  // "*" on the insulation page.
  for (QLineEdit* e : {Edit16, Edit3, Edit8, Edit9, Edit11, Edit12, Edit13}) e->setText("0");
  Edit4->setText(ceiling);
}

void TCFR::PageControl1Change(int page) {
  // The index is -1 when there is no current tab.
  if (page < 0) return;
  // Adding Panel2 to another page's layout reparents it; this is skipped when it already sits
  // there.
  if (QWidget* w = PageControl1->widget(page); Panel2->parentWidget() != w) w->layout()->addWidget(Panel2);
  CheckBox67->setText(kTabFilter[page]);
  CheckBox67->setAccessibleName(kTabFilter[page]);
  {
    // Blocks PageControl2's signals so resetting it to tab 0 does not run its change handler
    // mid-switch; ShowPartPage is called explicitly below.
    QSignalBlocker block(PageControl2);
    PageControl2->setCurrentIndex(0);
    SetPartPages(page == 4);
  }
  FillScheduleRoomGrid();
  RefreshMasterLists();
  ShowPartPage();
  ResetPlaceControls(page);
  if (page == 4) {
    SetHeaderBoxes("建具関連", "0");
    StringGrid5->setFocus();
  } else if (page == 5) {
    SetHeaderBoxes("断熱関連", "*");
    Edit1->setFocus();
    // Puts the cursor after the preset name without selecting it.
    Edit1->end(false);
  }
  // Room CSV creation is offered only on tab 0.
  BitBtn23->setEnabled(page == 0);
}

// --- master sets -------------------------------------------------------------------------

void TCFR::FillMasterSetCombo() {
  int selected = 0;
  // selected is an out-parameter giving the row of the current set.
  auto items = MasterSetItems(d_.ShareFolder, d_.MasterSetName, selected);
  ComboBox1->clear();
  for (auto& s : items) ComboBox1->addItem(Q(s));
  ComboBox1->setCurrentIndex(selected);
}

void TCFR::ComboBox1Change(int index) {
  if (index < 0) return;
  const std::string picked = S(ComboBox1->itemText(index));
  // With a non-default current set, that set is saved first; a file error is shown but the switch
  // still goes ahead.
  if (!IsDefaultMasterSet(d_.MasterSetName)) {
    try {
      SaveMasterSet(d_);
    } catch (const FileError& e) {
      ShowError(e.what());
    }
    LoadMasterSet(d_, picked);
    RefreshMasterLists();
    return;
  }
  // Leaving the default set: the combo is locked and the name band opens. "Yes" waits in state 1
  // for Edit2Enter, "No" closes the band and loads the picked set.
  ComboBox1->setEnabled(false);
  Panel35->show();
  Edit2->clear();
  if (UI().Ask(MsgKind::Confirmation, SwitchFromDefaultQuestion(), Buttons::YesNo, Answer::Yes, false) ==
      Answer::Yes) {
    nameEntryState_ = 1;
    Edit2->setFocus();
    return;
  }
  CloseNamePanel();
  LoadMasterSet(d_, picked);
  RefreshMasterLists();
}

void TCFR::CloseNamePanel() {
  nameEntryState_ = 0;
  Panel35->hide();
  ComboBox1->setEnabled(true);
}

void TCFR::Edit2Enter() {
  const std::string name = S(Edit2->text());
  switch (CheckNewSetName(d_.ShareFolder, name)) {
    case SetNameCheck::Reserved:
      ShowMessage(ReservedSetNameMessage());
      return;
    case SetNameCheck::Empty:
      // "Yes" keeps the band open for typing. "No" during a close (state 2) clears finishing_ and
      // closes again, so closeEvent reruns the whole close query, offer included.
      if (UI().Ask(MsgKind::Confirmation, EmptySetNameQuestion(), Buttons::YesNo, Answer::Yes, false) == Answer::Yes)
        return;
      if (nameEntryState_ == 2) {
        finishing_ = false;
        nameEntryState_ = 0;
        close();
        return;
      }
      CloseNamePanel();
      // Otherwise the band closes and the set named in the combo is loaded.
      LoadMasterSet(d_, S(ComboBox1->currentText()));
      RefreshMasterLists();
      return;
    case SetNameCheck::Unusable:
      ShowMessage(UnusableSetNameMessage());
      Edit2->setFocus();
      return;
    case SetNameCheck::Taken:
      ShowMessage(TakenSetNameMessage(name));
      Edit2->setFocus();
      return;
    case SetNameCheck::Ok:
      break;
  }
  // The name is adopted before either branch, so the closing save and SaveMasterSet both use it.
  d_.MasterSetName = name;
  if (nameEntryState_ == 2) {
    // The closing save writes the masters under the new name.
    nameEntryState_ = 0;
    d_.DirectRegister = CheckBox12->isChecked();
    // A failed save closes the band but keeps the window open, with the state already 0.
    if (!SaveScheduleData(d_)) {
      CloseNamePanel();
      return;
    }
    // Set before close() so closeEvent neither asks nor saves again.
    finishing_ = true;
    Timer1->stop();
    close();
    return;
  }
  // Outside a close, the set is saved under the new name, the band closes and the set named in the
  // combo is loaded again.
  try {
    SaveMasterSet(d_);
  } catch (const FileError& e) {
    ShowError(e.what());
  }
  CloseNamePanel();
  LoadMasterSet(d_, S(ComboBox1->currentText()));
  RefreshMasterLists();
}

// --- missing finishes ---------------------------------------------------------------------

void TCFR::FillMissingFinishes() {
  // Row 0 of the result holds captions, which the grid already shows as its header, so the data
  // rows shift up by one.
  auto rows = MissingFinishGrid(d_.UnitPriceRows);
  sgrUnitPrice->setRowCount(static_cast<int>(rows.size()) - 1);
  for (size_t r = 1; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      sgrUnitPrice->setItem(static_cast<int>(r - 1), static_cast<int>(c), new QTableWidgetItem(Q(rows[r][c])));
  // The tick box that opens the table works only when there are unit-price rows.
  CheckBox13->setEnabled(!d_.UnitPriceRows.empty());
}

void TCFR::CheckBox13Click(bool on) {
  if (on) {
    // Half the window; the place tabs scroll sideways meanwhile.
    openingSizes_ = Splitter2->sizes();
    Panel36->setFixedWidth(width() / 2);
    Panel36->show();
    return;
  }
  // The opening layout again: the pane closed, the part and master panes
  // as wide as before.
  Panel36->hide();
  // The layout is applied and pending layout requests are flushed so Splitter2 has its final width
  // before setSizes; otherwise the stored sizes would be scaled against the narrower width.
  layout()->activate();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (!openingSizes_.isEmpty()) Splitter2->setSizes(openingSizes_);
}

// The first pane takes the whole width and the second gets 0, which folds the favourites pane.
void TCFR::FoldFavouritePane() { Splitter1->setSizes({Splitter1->width(), 0}); }

void TCFR::BitBtn27Click() {
  try {
    // The same rows as the table, caption row included, are written to the work folder under a
    // name built from the project name.
    SaveGridRowsAsCsv(MissingFinishGrid(d_.UnitPriceRows),
                      d_.WorkFolder / PathOf(MissingFinishCsvName(d_.ProjectName)));
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

// --- favourites and manuals ------------------------------------------------------------------

void TCFR::Navigate(const QString& address) {
  // A blank or empty address opens nothing; OpenAddress is set in the constructor.
  if (address == "about:blank" || address.isEmpty()) return;
  if (OpenAddress) OpenAddress(address);
}

void TCFR::FillFavouriteCombo() {
  ComboBox2->clear();
  for (auto& s : FavouriteItems(d_)) ComboBox2->addItem(Q(s));
  // With no favourites, the default name and address are filled in ready to register.
  if (d_.FavNames.empty()) {
    Edit14->setText(kDefaultFavName);
    Edit15->setText(kDefaultFavAddress);
  }
  // setCurrentIndex does not emit activated, so the edit boxes are not updated by this selection;
  // the request resets to 0 after one use.
  ComboBox2->setCurrentIndex(favouriteToSelect_);
  favouriteToSelect_ = 0;
}

void TCFR::ComboBox2Change(int index) {
  if (index < 0) return;
  // Item 0 is the blank entry: it clears both boxes.
  if (index == 0) {
    Edit14->clear();
    Edit15->clear();
    Navigate("about:blank");
    return;
  }
  Edit14->setText(Q(FavouriteName(d_, index)));
  Edit15->setText(Q(FavouriteAddress(d_, index)));
  Navigate(Edit15->text());
}

void TCFR::BitBtn22Click() {
  // Two-step button: the first click opens the address and switches to red register mode; the
  // second registers it, and if RegisterFavourite fails the button stays in register mode.
  if (!favouriteRegistering_) {
    Navigate(Edit15->text());
    favouriteRegistering_ = true;
    BitBtn22->setText("登録");
    BitBtn22->setAccessibleName("登録");
    BitBtn22->setStyleSheet("color: red;");
    return;
  }
  if (!RegisterFavourite(d_, S(Edit14->text()), S(Edit15->text()))) return;
  // The count before refilling is the index just past the old last item.
  favouriteToSelect_ = ComboBox2->count();
  FillFavouriteCombo();
  favouriteRegistering_ = false;
  BitBtn22->setText("参照");
  BitBtn22->setAccessibleName("参照");
  BitBtn22->setStyleSheet("color: green;");
}

void TCFR::BitBtn19Click() {
  const int item = ComboBox2->currentIndex();
  // Below 1 covers both the blank entry and no selection (-1).
  if (item < 1) return;
  if (UI().Ask(MsgKind::Confirmation, RemoveFavouriteQuestion(S(ComboBox2->currentText())), Buttons::YesNo,
               Answer::Yes, false) != Answer::Yes)
    return;
  RemoveFavourite(d_, item);
  favouriteToSelect_ = 0;
  FillFavouriteCombo();
  Edit14->clear();
  Edit15->clear();
  Navigate("about:blank");
}

void TCFR::CheckBox34Click(bool on) {
  if (on) {
    ComboBox6->clear();
    for (auto& n : ManualFileNames(d_.ShareFolder)) ComboBox6->addItem(Q(n));
    // No manual is preselected; one opens only when the user picks it, through activated.
    ComboBox6->setCurrentIndex(-1);
    Panel40->setFixedWidth(300);
  }
  Panel40->setVisible(on);
}

void TCFR::ComboBox6Change(int index) {
  if (index < 0) return;
  // The picked file name is joined to the share folder and opened through Navigate.
  Navigate(Q(PathText(d_.ShareFolder / PathOf(S(ComboBox6->itemText(index))))));
}

}  // namespace vorb
