/*
 * Shows or prints a project's calculation memo, in one of two forms chosen by mode. In
 * kMemoDisplay it shows one part and floor's level-1 and level-2 lists in two split grids. In the
 * pattern 1 and pattern 2 print modes it shows only a fixed-size panel of level checkboxes, range
 * choices and options. FormShow runs once at the first show and sets up the form; btMemoDispClick
 * reloads the lists for a chosen part and floor. btnStartPrtClick reads the run's files, copies
 * their conditions into the calculation menu's data, fills d_.Run with FillRun, computes the
 * totals and builds a print job whose callback draws the requested sheets. CsvClick follows the
 * same reading and totals steps and writes one CSV file per button. The menu data is held by
 * reference, so the part and floor indexes, conditions and CloseAsked that are set here are seen
 * by the calculation menu.
 */
#include "reports/forms/CalcMemo1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calc/basis/CalcFiles.h"
#include "calc/forms/CalcMenu1.h"
#include "common/Cp932.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/PrintPreview.h"
#include "reports/MemoCsv.h"
#include "reports/MemoSlits.h"
#include "reports/draw/CalcMemoSummary.h"
#include "reports/draw/MemoPrint.h"
#include "shell/Global.h"

namespace vorb {
namespace {

void Info(const std::string& text) { UI().Message(MsgKind::Information, text, false); }
void Error(const std::string& text) { UI().Message(MsgKind::Error, text, true); }

constexpr const char* kCsvCaption = "ＣＳＶ";
// The size that FormShow fixes the window to in both print modes.
constexpr QSize kPrintPanelSize(340, 600);
constexpr const char* kStartCaption = "印刷実行";

}  // namespace

// One high-resolution printer is kept for the dialog's lifetime, so choices made with
// btPrtDlgClick also apply to the printing in btnStartPrtClick.
TCalcMemo::TCalcMemo(TCalcMenuData& menu, int32_t mode, QWidget* parent)
    : QDialog(parent), menu_(menu), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName("CalcMemo");
  d_.Mode = mode;
  QFont f = font();
  f.setPixelSize(12);
  setFont(f);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  BuildDisplay();
  BuildPrintPanel();
  top->addWidget(display_);
  top->addWidget(pnMemo);
  // Shift+F6 swaps the level checkboxes for the list of sheets in the print modes; the close
  // button in Panel2 swaps them back.
  auto* sheets = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
  connect(sheets, &QShortcut::activated, this, [this] {
    if (d_.Mode == kMemoDisplay) return;
    levels_->hide();
    Panel2->show();
    CheckListBox1->setFocus();
  });
}

TCalcMemo::~TCalcMemo() = default;

void TCalcMemo::BuildDisplay() {
  display_ = new QWidget(this);
  auto* v = new QVBoxLayout(display_);
  v->setContentsMargins(0, 0, 0, 0);
  Panel1 = new QWidget(display_);
  Panel1->setObjectName("Panel1");
  auto* h = new QHBoxLayout(Panel1);
  h->setContentsMargins(8, 4, 8, 4);
  cbMemoSEC = new QComboBox(Panel1);
  cbMemoSEC->setObjectName("cbMemoSEC");
  cbMemoSEC->setAccessibleName("部位");
  // Item index + 1 is menu_.PartIndex. FormShow relabels items 8 to 10 with the project's misc
  // part names.
  for (const char* p : {"基礎", "基礎柱", "柱", "梁", "耐圧版", "スラブ", "壁", "階段", "雑１", "雑２", "雑３"})
    cbMemoSEC->addItem(p);
  cbMemoFl = new QComboBox(Panel1);
  cbMemoFl->setObjectName("cbMemoFl");
  cbMemoFl->setAccessibleName("階");
  cbMemoFl->setMaxVisibleItems(30);
  btMemoDisp = new QPushButton("表示", Panel1);
  btMemoDisp->setObjectName("btMemoDisp");
  btMemoDisp->setAutoDefault(false);
  connect(btMemoDisp, &QPushButton::clicked, this, &TCalcMemo::btMemoDispClick);
  edMemo3 = new QLineEdit(Panel1);
  edMemo3->setObjectName("edMemo3");
  edMemo3->setAccessibleName("物件名");
  edMemo3->setEnabled(false);
  edMemo3->setMinimumWidth(370);
  for (QWidget* w : {static_cast<QWidget*>(cbMemoSEC), static_cast<QWidget*>(cbMemoFl)}) w->setMinimumWidth(97);
  h->addWidget(cbMemoSEC);
  h->addWidget(cbMemoFl);
  h->addWidget(btMemoDisp);
  h->addStretch(1);
  h->addWidget(edMemo3);
  v->addWidget(Panel1);
  auto* split = new QSplitter(Qt::Vertical, display_);
  split->setObjectName("Splitter1");
  split->setHandleWidth(3);
  // Starts with one row; ShowLevel1Memo sets the real row count and column widths.
  sgrMemo = new QTableWidget(1, 7, split);
  sgrMemo->setObjectName("sgrMemo");
  sgrMemo->setAccessibleName("レベル１");
  sgrLevel2 = new QTableWidget(1, 1, split);
  sgrLevel2->setObjectName("sgrLevel2");
  sgrLevel2->setAccessibleName("レベル２");
  for (QTableWidget* g : {sgrMemo, sgrLevel2}) {
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  }
  split->addWidget(sgrMemo);
  split->addWidget(sgrLevel2);
  split->setSizes({600, 121});
  v->addWidget(split, 1);
}

void TCalcMemo::BuildPrintPanel() {
  pnMemo = new QWidget(this);
  pnMemo->setObjectName("pnMemo");
  pnMemo->setAutoFillBackground(true);
  // Narrow margins: the panel is 340 pixels wide and its captions are long.
  auto* v = new QVBoxLayout(pnMemo);
  v->setContentsMargins(6, 6, 6, 6);
  v->setSpacing(4);
  auto* GroupBox2 = new QGroupBox("印刷レベル", pnMemo);
  GroupBox2->setObjectName("GroupBox2");
  auto* gv = new QVBoxLayout(GroupBox2);
  gv->setContentsMargins(6, 6, 6, 6);
  levels_ = new QWidget(GroupBox2);
  auto* grid = new QGridLayout(levels_);
  grid->setContentsMargins(0, 0, 0, 0);
  // Each call adds a checkbox at the given row and, when csv is not null, a CSV button beside it.
  // The buttons are collected for FormShow to hide in pattern 2. CsvClick tells them apart by
  // object name, so these names must match the names it tests.
  auto check = [&](QCheckBox*& box, const char* name, const char* caption, int row, const char* csv) {
    box = new QCheckBox(caption, levels_);
    box->setObjectName(name);
    grid->addWidget(box, row, 0);
    if (csv) {
      auto* b = new QPushButton("CSV", levels_);
      b->setObjectName(csv);
      b->setAccessibleName(QString(caption).simplified() + " CSV");
      b->setAutoDefault(false);
      b->setFixedWidth(50);
      grid->addWidget(b, row, 1);
      csvButtons_.push_back(b);
      connect(b, &QPushButton::clicked, this, [this, b] { CsvClick(b); });
    }
  };
  check(cbLevel1, "cbLevel1", "部位別階別詳細          レベル１", 0, "btCSVLevel1");
  check(cbLevel2, "cbLevel2", "部位別階別集計          レベル２", 1, "btCSVLevel2");
  check(cbLevel3, "cbLevel3", "階別集計                   レベル３", 2, "btCsvLevel3Kai");
  check(cbLevel3Bui, "cbLevel3Bui", "部位別集計　　　　　　　　レベル３", 3, "btCsvLevel3");
  check(cbLevel4, "cbLevel4", "総集計（部位別）          レベル４", 4, "btCsvBuiLevel4");
  check(cbLevel4ByFloor, "cbLevel4ByFloor", "総集計（階別）　　　       レベル４", 5, "btCsvKaiLevel4");
  check(cbTonDisplay, "cbTonDisplay", "総集計/階別集計をTon表示する", 6, nullptr);
  check(cbSlitLength, "cbSlitLength", "ｽﾘｯﾄ長集計", 7, "btCsvSlitLength");
  gv->addWidget(levels_);
  Panel2 = new QWidget(GroupBox2);
  Panel2->setObjectName("Panel2");
  auto* pv = new QVBoxLayout(Panel2);
  pv->setContentsMargins(0, 0, 0, 0);
  auto* Panel3 = new QPushButton("閉じる", Panel2);
  Panel3->setObjectName("Panel3");
  Panel3->setAutoDefault(false);
  connect(Panel3, &QPushButton::clicked, this, [this] {
    Panel2->hide();
    levels_->show();
  });
  CheckListBox1 = new QListWidget(Panel2);
  CheckListBox1->setObjectName("CheckListBox1");
  CheckListBox1->setAccessibleName("印刷シート");
  // All six sheets start checked. FillRun reads items 0 to 5 into Settings.Sheets by position, so
  // their order is part of the meaning.
  for (const char* s : {"一括表", "コンクリート", "型枠", "土工事", "鉄筋", "圧接"}) {
    auto* item = new QListWidgetItem(s, CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  pv->addWidget(Panel3);
  pv->addWidget(CheckListBox1);
  Panel2->hide();
  gv->addWidget(Panel2);
  v->addWidget(GroupBox2);

  auto* GroupBox1 = new QGroupBox("印刷範囲", pnMemo);
  GroupBox1->setObjectName("GroupBox1");
  auto* rg = new QGridLayout(GroupBox1);
  rgAll = new QRadioButton("全部", GroupBox1);
  rgAll->setObjectName("rgAll");
  rgAll->setChecked(true);
  rgPart = new QRadioButton("一部", GroupBox1);
  rgPart->setObjectName("rgPart");
  cbSectionMemo = new QComboBox(GroupBox1);
  cbSectionMemo->setObjectName("cbSectionMemo");
  cbSectionMemo->setAccessibleName("一部");
  // "全部位" takes index 0 here, so the misc parts sit at 9 to 11, one further on than in cbMemoSEC.
  for (const char* p : {"全部位", "基礎", "基礎柱", "柱", "梁", "耐圧版", "スラブ", "壁", "階段", "雑部１", "雑部２", "雑部３"})
    cbSectionMemo->addItem(p);
  cbCalcFlMemo1 = new QComboBox(GroupBox1);
  cbCalcFlMemo1->setObjectName("cbCalcFlMemo1");
  cbCalcFlMemo1->setAccessibleName("から");
  cbCalcFlMemo2 = new QComboBox(GroupBox1);
  cbCalcFlMemo2->setObjectName("cbCalcFlMemo2");
  cbCalcFlMemo2->setAccessibleName("まで");
  for (QComboBox* c : {cbCalcFlMemo1, cbCalcFlMemo2}) c->setMaxVisibleItems(20);
  rg->addWidget(rgAll, 0, 0);
  rg->addWidget(rgPart, 1, 0);
  rg->addWidget(cbSectionMemo, 1, 1);
  rg->addWidget(cbCalcFlMemo1, 2, 1);
  auto* from = new QLabel("から", GroupBox1);
  from->setBuddy(cbCalcFlMemo1);
  rg->addWidget(from, 2, 2);
  rg->addWidget(cbCalcFlMemo2, 3, 1);
  auto* to = new QLabel("まで", GroupBox1);
  to->setBuddy(cbCalcFlMemo2);
  rg->addWidget(to, 3, 2);
  // Once the form is shown, any change to a range combo selects 一部. While FormShow is filling the
  // combos, shown_ is still false, so those changes are ignored.
  auto toPart = [this] {
    if (!shown_) return;
    rgPart->setChecked(true);
  };
  for (QComboBox* c : {cbSectionMemo, cbCalcFlMemo1, cbCalcFlMemo2})
    connect(c, &QComboBox::currentIndexChanged, this, toPart);
  v->addWidget(GroupBox1);

  auto radios = [&](const char* name, const char* a, const char* b, QRadioButton*& ra, QRadioButton*& rb) {
    auto* box = new QGroupBox(pnMemo);
    box->setObjectName(name);
    auto* h = new QHBoxLayout(box);
    ra = new QRadioButton(a, box);
    rb = new QRadioButton(b, box);
    h->addWidget(ra);
    h->addWidget(rb);
    v->addWidget(box);
  };
  radios("rgCalcCondition", "計算条件の印刷必要", "計算条件の印刷不要", condNeeded, condNotNeeded);
  condNotNeeded->setChecked(true);
  radios("rgPage", "ページ印刷する", "ページ印刷しない", pageOn, pageOff);
  pageOn->setChecked(true);
  // The start-page box can be edited only while page numbering is chosen.
  connect(pageOff, &QRadioButton::toggled, this, [this](bool off) { edPage->setEnabled(!off); });
  auto* pageRow = new QHBoxLayout;
  auto* Label3 = new QLabel("印刷開始ページ　　　No", pnMemo);
  Label3->setObjectName("Label3");
  edPage = new QLineEdit("1", pnMemo);
  edPage->setObjectName("edPage");
  edPage->setAccessibleName("印刷開始ページ　　　No");
  edPage->setMaximumWidth(60);
  Label3->setBuddy(edPage);
  pageRow->addWidget(Label3);
  pageRow->addWidget(edPage);
  pageRow->addStretch(1);
  v->addLayout(pageRow);
  cbDateDisplay = new QCheckBox("実行日付印刷", pnMemo);
  cbDateDisplay->setObjectName("cbDateDisplay");
  v->addWidget(cbDateDisplay);
  v->addStretch(1);
  auto* buttons = new QHBoxLayout;
  btPrtDlg = new QPushButton("プリンタ設定", pnMemo);
  btPrtDlg->setObjectName("btPrtDlg");
  btnStartPrt = new QPushButton(kStartCaption, pnMemo);
  btnStartPrt->setObjectName("btnStartPrt");
  for (QPushButton* b : {btPrtDlg, btnStartPrt}) b->setAutoDefault(false);
  connect(btPrtDlg, &QPushButton::clicked, this, &TCalcMemo::btPrtDlgClick);
  connect(btnStartPrt, &QPushButton::clicked, this, &TCalcMemo::btnStartPrtClick);
  buttons->addWidget(btPrtDlg);
  buttons->addStretch(1);
  buttons->addWidget(btnStartPrt);
  v->addLayout(buttons);
}

void TCalcMemo::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // FormShow runs only at the first show, and shown_ is set after it for the reason given at
  // toPart.
  if (shown_) return;
  FormShow();
  shown_ = true;
}

void TCalcMemo::keyPressEvent(QKeyEvent* e) {
  // Esc does not close the memo; Enter presses no default button.
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

void TCalcMemo::FillRun() {
  // Fills d_.Run from the menu and the globals. Floor names cover 1..min(FloorCount, kTotalFloors)
  // and only those the menu holds. Rebar names and weights cover slots 0 to 100, grade names fill
  // slots 1 to 100 from Grade[k-1], and gas labels fill slots 1..kGasSlots.
  MemoRun& r = d_.Run;
  r.WorkFolder = menu_.WorkFolder;
  r.FloorCount = menu_.FloorCount;
  for (int32_t f = 1; f <= std::min(menu_.FloorCount, kTotalFloors); ++f)
    if (static_cast<size_t>(f) < menu_.FloorNames.size()) r.FloorNames[static_cast<size_t>(f)] = menu_.FloorNames[static_cast<size_t>(f)];
  r.MiscNames = menu_.ZatsuPartNames;
  const auto& range = G().RangeMaxData;
  for (size_t k = 0; k <= 100; ++k) {
    r.RebarNames[k] = range.RebarName[k];
    r.UnitWeights[k] = range.RebarWeight[k];
  }
  for (size_t k = 1; k <= 100; ++k) r.GradeNames[k] = G().ReinBarTypeTable.Grade[k - 1];
  for (size_t w = 1; w <= kGasSlots; ++w) r.GasLabels[w] = menu_.GasLabels.Labels[w];
  // The menu's project name is used unless the main block file can be read; when it can, the
  // block's name, concrete and formwork names and areas replace the menu's values.
  r.ProjectName = menu_.ProjectName;
  if (auto b = ReadBlockFileNoCase<BukkenMainBlock>(menu_.WorkFolder, kBukkenMainFile)) {
    r.ProjectName = b->ProjectName;
    for (size_t i = 0; i < kKinds; ++i) {
      r.ConcNames[i] = b->ConcNames[i];
      r.FormNames[i] = b->FormNames[i];
    }
    r.Areas = b->Areas;
  }
  d_.Settings.PrintDate = cbDateDisplay->isChecked();
  // The date is taken when FillRun runs, that is at each print or CSV request.
  d_.Settings.DateText = QDateTime::currentDateTime().toString("yyyy/MM/dd hh:mm:ss").toStdString();
  for (int i = 0; i < 6; ++i) d_.Settings.Sheets[static_cast<size_t>(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
}

void TCalcMemo::FormShow() {
  cbSlitLength->setEnabled(true);
  d_.Settings.TonDisplay = false;
  // Floors are listed from the top down, so floor f sits at index FloorCount - f. For example,
  // with 5 floors, floor 2 is index 3 and floor 1 is index 4.
  auto fillFloors = [this](QComboBox* c) {
    c->clear();
    for (int32_t f = menu_.FloorCount; f >= 1; --f)
      c->addItem(static_cast<size_t>(f) < menu_.FloorNames.size() ? Q(menu_.FloorNames[static_cast<size_t>(f)]) : QString());
  };
  for (int i = 0; i < 3; ++i) {
    cbMemoSEC->setItemText(8 + i, Q(menu_.ZatsuPartNames[static_cast<size_t>(i + 1)]));
    cbSectionMemo->setItemText(9 + i, Q(menu_.ZatsuPartNames[static_cast<size_t>(i + 1)]));
  }
  if (d_.Mode == kMemoDisplay) {
    pnMemo->hide();
    setWindowTitle(QString());
    fillFloors(cbMemoFl);
    cbMemoFl->setCurrentIndex(menu_.FloorCount - menu_.FloorIndex);
    // PartIndex counts from 1 and combo indexes from 0.
    cbMemoSEC->setCurrentIndex(menu_.PartIndex - 1);
    setWindowState(windowState() | Qt::WindowMaximized);
    LoadAndShow(true);
    cbMemoSEC->setFocus();
    return;
  }
  display_->hide();
  fillFloors(cbCalcFlMemo1);
  fillFloors(cbCalcFlMemo2);
  // The print modes start from part 1 and floor 1 whatever the display last showed.
  menu_.PartIndex = 1;
  menu_.FloorIndex = 1;
  cbSectionMemo->setCurrentIndex(0);
  // Index FloorCount - 1 is floor 1, so both ends of the range start at the lowest floor.
  cbCalcFlMemo1->setCurrentIndex(menu_.FloorCount - 1);
  cbCalcFlMemo2->setCurrentIndex(menu_.FloorCount - 1);
  const bool p1 = d_.Mode == kMemoPattern1;
  setWindowTitle(p1 ? "パタン１印刷" : "パタン２印刷");
  QPalette pal = pnMemo->palette();
  pal.setColor(QPalette::Window, p1 ? QColor(254, 251, 226) : QColor(192, 192, 192));
  pnMemo->setPalette(pal);
  // Pattern 2 hides the ton option, the level-3-by-part box and every CSV button.
  cbTonDisplay->setVisible(p1);
  cbLevel3Bui->setVisible(p1);
  for (QPushButton* b : csvButtons_) b->setVisible(p1);
  // The print panel alone, at a size the window keeps.
  setFixedSize(kPrintPanelSize);
  move(300, 50);
  cbLevel1->setFocus();
}

void TCalcMemo::LoadAndShow(bool atOpening) {
  // The lists are cleared first, so a failed load leaves them empty; the grids then keep what they
  // showed before.
  d_.Lists = CalcMemoLists{};
  try {
    LoadMemoLevelFiles(menu_.WorkFolder, menu_.PartIndex, menu_.FloorIndex, d_.Lists);
  } catch (const FileError& e) {
    Error(e.what());
    return;
  }
  if (d_.Lists.Level1List.empty()) {
    Info(kMemoNoDataMessage);
    // Asked for with 表示: the calculation menu closes behind the memo.
    if (!atOpening) menu_.CloseAsked = true;
    return;
  }
  ShowLevel2Memo();
  ShowLevel1Memo();
}

void TCalcMemo::btMemoDispClick() {
  menu_.PartIndex = cbMemoSEC->currentIndex() + 1;
  // The inverse of the top-down floor order: with 5 floors, index 3 means floor 2.
  menu_.FloorIndex = menu_.FloorCount - cbMemoFl->currentIndex();
  LoadAndShow(false);
}

void TCalcMemo::ShowLevel1Memo() {
  auto rows = MemoLevel1Rows(d_.Lists.Level1List);
  sgrMemo->clearContents();
  // The grid gets one row more than there are data rows, and that last row stays blank.
  sgrMemo->setRowCount(static_cast<int>(rows.size()) + 1);
  const int widths[] = {100, 100, 40, 510, 95, 65, 45};
  for (int c = 0; c < 7; ++c) sgrMemo->setColumnWidth(c, widths[c]);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      sgrMemo->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(Q(rows[r][c])));
}

void TCalcMemo::ShowLevel2Memo() {
  auto g = MemoLevel2Rows(d_.Lists.Level2Lists, d_.Lists.Bukken);
  sgrLevel2->clearContents();
  edMemo3->setText(Q(d_.Lists.Bukken.ProjectName));
  // The grid keeps at least one column even when there are no level-2 columns.
  sgrLevel2->setColumnCount(std::max(g.Columns, 1));
  sgrLevel2->setRowCount(static_cast<int>(g.Rows.size()));
  for (int c = 0; c < g.Columns; ++c) sgrLevel2->setColumnWidth(c, 64);
  for (size_t r = 0; r < g.Rows.size(); ++r)
    for (size_t c = 0; c < g.Rows[r].size(); ++c)
      sgrLevel2->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(Q(g.Rows[r][c])));
}

MemoRange TCalcMemo::Range() const {
  // Passes the raw combo indexes and the floor count; MemoRangeOf turns them into the part choice
  // and floor bounds.
  return MemoRangeOf(rgAll->isChecked(), cbSectionMemo->currentIndex(), cbCalcFlMemo1->currentIndex(),
                     cbCalcFlMemo2->currentIndex(), menu_.FloorCount);
}

void TCalcMemo::btPrtDlgClick() {
  QPrintDialog dlg(printer_.get(), this);
  dlg.exec();
}

void TCalcMemo::DrawConditionPage(MemoPageTarget& target, const MemoConditionInputs& in) {
  PageCanvas& c = target.NextPage(true);
  const int W = c.PageWidth(), H = c.PageHeight();
  // Worked example: W = 5000 and H = 7000 give U = 444, X = 3, T = 575 and L = 210, so the first
  // line is drawn at y = 575 + 47 = 622.
  const int U = (W - 10) * 89 / 1000, X = U / 120, T = (H - 100) * 25 / 300, L = (H - 100 - T) / 30;
  c.SetFont(PrintFont{kMemoGothic, 10, false, true});
  auto lines = MemoConditionLines(in);
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty()) c.Text(X, T + T / 12 + static_cast<int>(i % 24) * L, Q(lines[i]));
}

void TCalcMemo::btnStartPrtClick() {
  MemoRunFiles files;
  std::string missing;
  try {
    missing = ReadMemoRunFiles(menu_.WorkFolder, true, files);
  } catch (const FileError& e) {
    Error(e.what());
    return;
  }
  // The ton choice is stored before the missing-file check, so it is kept even when printing stops
  // there.
  d_.Settings.TonDisplay = cbTonDisplay->isChecked();
  if (!missing.empty()) {
    Info(missing);
    return;
  }
  // The page number is checked before anything is printed.
  const bool numbering = pageOn->isChecked() && !edPage->text().isEmpty();
  int32_t start = 1;
  if (numbering) {
    auto n = ParseMemoStartPage(edPage->text().toStdString());
    // Text that does not parse stops the print before anything is computed, and the message quotes
    // it.
    if (!n) {
      Error("'" + edPage->text().toStdString() + "' は有効な整数値ではありません。");
      return;
    }
    start = *n;
  }
  // The last run's conditions become the calculation menu's settings.
  menu_.CondCopy = files.C1;
  menu_.CondCopy2 = files.C2;
  CalcConditions& k = menu_.Cond;
  // Only these fields of the menu's conditions are copied from the run's files; the rest keep
  // their values.
  k.ShiyoDrive = files.C1.ShiyoDrive;
  k.PanelMinus = files.C1.PanelMinus;
  k.KgOutput = files.C1.KgOutput;
  k.KisoConSeparate = files.C1.KisoConSeparate;
  k.SuteconFormwork = files.C1.SuteconFormwork;
  k.OpenInsideFormwork = files.C1.OpenInsideFormwork;
  k.UpperFormwork = files.C1.UpperFormwork;
  k.LossRateOn = files.C1.LossRateOn;
  k.YoboriPattern = files.C1.YoboriPattern;
  k.OpenLackDeduct = files.C2.OpenLackDeduct;
  k.EarthMode = files.C2.EarthMode;
  k.StirrupJointDepth = files.C2.StirrupJointDepth;
  k.GirderSeparate = files.GirderBeamSeparate;
  k.YoboriFixed = files.YoboriValue;
  FillRun();
  d_.Run.MiscWallPrefixes = files.WallPrefixes;
  MemoSettings& s = d_.Settings;
  s.MemoPageNumbering = numbering;
  s.MemoStartPage = start;
  // The page count also restarts inside the drawing callback, each time the document is drawn.
  s.MemoPageCount = 0;
  s.GirdersApart = files.GirderBeamSeparate;
  s.RebarInKg = files.C1.KgOutput != 0;
  d_.LossRateOn = files.C1.LossRateOn != 0;

  MemoConditionInputs cond;
  cond.C1 = files.C1;
  cond.C2 = files.C2;
  cond.GirderBeamSeparate = files.GirderBeamSeparate;
  cond.YoboriValue = files.YoboriValue;
  cond.Column1mUp = menu_.C.rgColumn1m != 0;
  cond.GirderJointSpecial = menu_.C.rgGJointSpecial != 0;
  cond.GasJointPattern = menu_.C.rgGasJointPtn;
  for (size_t k = 0; k < 4; ++k) {
    const size_t from = std::array<size_t, 4>{0, 2, 1, 3}[k];  // the controls hold slab 1, wall 1, slab 2, wall 2
    cond.RulePrefix[k] = menu_.C.RoutingPrefix[from];
    cond.RuleTarget[k] = menu_.C.RoutingTarget[from];
  }
  // The misc names come from cbSectionMemo items 9 to 11, which FormShow set from ZatsuPartNames.
  for (size_t i = 1; i <= 3; ++i) cond.ZatsuNames[i] = cbSectionMemo->itemText(static_cast<int>(8 + i)).toStdString();

  const MemoRange range = Range();
  MemoPrintRequest req;
  req.Level4 = cbLevel4->isChecked();
  req.Level4ByFloor = cbLevel4ByFloor->isChecked();
  req.Level3 = cbLevel3->isChecked();
  // These two levels count only in pattern 1, because a box hidden in pattern 2 may still be
  // checked.
  req.Level3ByPart = cbLevel3Bui->isChecked() && d_.Mode == kMemoPattern1;
  req.Level2 = cbLevel2->isChecked();
  req.Level1 = cbLevel1->isChecked();
  req.SlitLengths = cbSlitLength->isChecked() && d_.Mode == kMemoPattern1;
  req.PartChoice = range.PartChoice;
  req.FirstFloor = range.FirstFloor;
  req.LastFloor = range.LastFloor;
  const bool all = rgAll->isChecked();
  const bool printConditions = condNeeded->isChecked();

  // Events are processed so the "印刷中" caption is drawn before the long computation starts.
  btnStartPrt->setText("印刷中");
  QApplication::processEvents();
  try {
    // The callback captures totals, s, cond, req and all by reference. The job must therefore run
    // before this block ends, and RunPrintJob is called inside it.
    auto totals = std::make_unique<RunTotals>();
    TotalsInput in;
    in.WorkFolder = menu_.WorkFolder;
    in.FloorCount = menu_.FloorCount;
    in.KgOutput = s.RebarInKg;
    in.LossRateOn = d_.LossRateOn;
    in.UnitWeights = d_.Run.UnitWeights;
    LossRateArray rates{};
    // Pattern 2 builds its totals with MemoTotalResults, and pattern 1 with TotalCalcResults.
    if (d_.Mode == kMemoPattern2)
      MemoTotalResults(in, *totals, rates);
    else
      TotalCalcResults(in, *totals, rates);
    for (size_t k = 1; k <= 100; ++k) d_.Run.LossRates[k] = rates[k];
    const std::optional<PrintJob> job = MemoPrintJob(windowTitle(), [&](MemoPageTarget& target) {
      // Every drawing of the document numbers its pages afresh.
      s.MemoPageCount = 0;
      if (printConditions) DrawConditionPage(target, cond);
      MemoPrintContext ctx{target, s, d_.Run, totals.get()};
      if (d_.Mode == kMemoPattern2) {
        const auto& on = s.Sheets;
        // Pattern 2 prints the level-4 summaries first by part, then by floor, each only if its
        // box is checked, and sets TotalsByFloor for each pass.
        for (bool byFloor : {false, true}) {
          if (!(byFloor ? req.Level4ByFloor : req.Level4)) continue;
          s.TotalsByFloor = byFloor;
          if (on[kSheetGrandTotal]) PrintSummaryWhole(ctx);
          if (on[kSheetConcrete] || on[kSheetFormwork]) PrintSummaryConcrete(ctx);
          // When the whole range is printed, one PrintSummaryRebar call serves the rebar and weld
          // sheets together; a partial range prints them separately.
          if (all) {
            if (on[kSheetRebar] || on[kSheetWelds]) PrintSummaryRebar(ctx);
          } else {
            if (on[kSheetRebar]) PrintSummaryRebar(ctx);
            if (on[kSheetWelds]) PrintSummaryWelds(ctx);
          }
        }
        PrintMemoPattern2(ctx, req);
      } else {
        PrintMemoPattern1(ctx, req);
      }
    });
    // When MemoPrintJob returns nothing, nothing is printed.
    if (job) RunPrintJob(*job, this, printer_.get());
  } catch (const std::exception& e) {
    btnStartPrt->setText(kStartCaption);
    Error(e.what());
    return;
  }
  btnStartPrt->setText(kStartCaption);
  // The box moves on to the next page number. For example, starting at page 5 and printing 12
  // pages leaves 17.
  if (s.MemoPageNumbering) edPage->setText(QString::number(s.MemoStartPage + s.MemoPageCount));
}

void TCalcMemo::CsvClick(QPushButton* b) {
  const QString name = b->objectName();
  // The level 3 and level 4 buttons share the ton and girder settings that are set below.
  const bool level34 = name == "btCsvLevel3Kai" || name == "btCsvLevel3" || name == "btCsvBuiLevel4" ||
                       name == "btCsvKaiLevel4";
  MemoRunFiles files;
  std::string missing;
  try {
    missing = ReadMemoRunFiles(menu_.WorkFolder, false, files);
  } catch (const FileError& e) {
    Error(e.what());
    return;
  }
  if (level34) {
    d_.Settings.TonDisplay = cbTonDisplay->isChecked();
    d_.Settings.GirdersApart = files.GirderBeamSeparate;
  }
  if (!missing.empty()) {
    Info(missing);
    return;
  }
  FillRun();
  MemoSettings& s = d_.Settings;
  // The rebar unit comes from the menu's conditions, as the last print run set them, not from the
  // files just read.
  s.RebarInKg = menu_.Cond.KgOutput;
  const MemoRange range = Range();
  std::string done;
  b->setText("作成中");
  QApplication::processEvents();
  try {
    std::unique_ptr<RunTotals> totals;
    // Totals are computed only for the level 2, 3 and 4 files. They always use TotalCalcResults,
    // the pattern 1 path, since the CSV buttons are shown only in pattern 1.
    if (level34 || name == "btCSVLevel2") {
      totals = std::make_unique<RunTotals>();
      TotalsInput in;
      in.WorkFolder = menu_.WorkFolder;
      in.FloorCount = menu_.FloorCount;
      in.KgOutput = s.RebarInKg;
      in.LossRateOn = menu_.Cond.LossRateOn;
      in.UnitWeights = d_.Run.UnitWeights;
      LossRateArray rates{};
      TotalCalcResults(in, *totals, rates);
      for (size_t k = 1; k <= 100; ++k) d_.Run.LossRates[k] = rates[k];
    }
    if (name == "btCSVLevel1") {
      ExportLevel1Csv(d_.Run, range.PartChoice, range.FirstFloor, range.LastFloor);
      // An empty floor range, where the first floor is above the last, changes only the message
      // shown.
      done = range.FirstFloor <= range.LastFloor ? "レベル１.csv を作成しました。"
                                                 : "範囲に階がないため、レベル１.csv は作成しませんでした。";
    } else if (name == "btCSVLevel2") {
      ExportLevel2Csv(*totals, d_.Run, s, range.PartChoice, range.FirstFloor, range.LastFloor);
      done = "レベル２.csv を作成しました。";
    } else if (name == "btCsvLevel3Kai") {
      ExportLevel3ByFloorCsv(*totals, d_.Run, s, range.FirstFloor, range.LastFloor);
      done = "階別集計レベル３.csv を作成しました。";
    } else if (name == "btCsvLevel3") {
      ExportLevel3ByPartCsv(*totals, d_.Run, s, range.PartChoice, range.FirstFloor, range.LastFloor);
      done = "部位別集計レベル３.csv を作成しました。";
    } else if (name == "btCsvBuiLevel4" || name == "btCsvKaiLevel4") {
      // The two level-4 buttons differ only in this flag and in the message shown.
      s.TotalsByFloor = name == "btCsvKaiLevel4";
      ExportLevel4Csv(*totals, d_.Run, s);
      done = s.TotalsByFloor ? "階別総集計.csv を作成しました。" : "部位別総集計.csv を作成しました。";
    } else if (name == "btCsvSlitLength") {
      ExportSlitLengthsByFloor(d_.Run, range.FirstFloor, range.LastFloor);
      ExportSlitLengthTotals(d_.Run);
      done = "スリット長集計.csv を作成しました。";
    }
  } catch (const std::exception& e) {
    // The CSV caption is restored on failure as well as on success.
    b->setText(kCsvCaption);
    Error(e.what());
    return;
  }
  b->setText(kCsvCaption);
  Info(done);
}

void InstallCalcMemoOpener() {
  // Registers the opener that the calculation menu calls. It runs the memo modally on the menu's
  // own data with the menu as parent; the memo is destroyed on return, while its changes to that
  // data remain.
  CalcMenuWindows().Memo = [](TCalcMenu& menu, int32_t mode) {
    TCalcMemo memo(menu.Data(), mode, &menu);
    memo.exec();
  };
}

}  // namespace vorb
