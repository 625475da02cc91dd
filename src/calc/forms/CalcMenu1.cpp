/*
 * Builds and drives a dialog with two modes: gathering the conditions of a quantity calculation
 * and starting a run, or, in data-check mode, showing two lists of findings with print buttons.
 * The constructor copies floor, range and name data from the global state into d_, which serves as
 * the window's workspace, and BuildControls then creates every widget and registers each radio
 * group in radios_ by name. On first show, FormShowCalc fills the controls from d_.C, while
 * FormShowCheck runs the plan check and fills the grids. Handlers copy the controls back with
 * TakeControls before a run, a condition check or a memo, and closeEvent hands d_ to
 * CloseCalcMenu. Memo and print-menu windows are reached through the process-wide openers returned
 * by CalcMenuWindows.
 */
#include "calc/forms/CalcMenu1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <tuple>

#include "calc/forms/CalcMenuPrint.h"
#include "calc/forms/LossRate1.h"
#include "common/Cp932.h"
#include "common/UserIO.h"
#include "common/draw/PageCanvas.h"
#include "common/draw/QtText.h"
#include "common/forms/GridFit.h"
#include "common/forms/Msg_WinBox.h"
#include "common/forms/PrintPreview.h"
#include "shell/Global.h"

namespace vorb {

// Returns one function-local static, created on first call, so every menu and any test that sets
// an opener share the same instance.
CalcMenuOpeners& CalcMenuWindows() {
  static CalcMenuOpeners openers;
  return openers;
}

namespace {

// Used both when the memo button is created and by MemoClick, which puts this caption back after
// the memo returns.
constexpr const char* kResultsCaption = "計算結果";

// A row of a data-check list: its cells from column 1 on (column 0 is
// hidden).
void PutListRow(QTableWidget* grid, size_t row, std::initializer_list<std::string> cells) {
  // Starts at column 1 because column 0 is hidden; each string gets a new item that the grid takes
  // ownership of, so three strings fill columns 1 to 3.
  int c = 1;
  for (const std::string& t : cells) grid->setItem(static_cast<int>(row), c++, new QTableWidgetItem(Q(t)));
}

// The rows of a data-check list to print: cells 1 to cells of each row,
// up to the first row without a name (column 3), at most 501.
std::vector<std::vector<std::string>> ListRowsToPrint(const QTableWidget* grid, int cells) {
  std::vector<std::vector<std::string>> rows;
  // Stops at 501 rows even when the grid holds more; a cell without an item reads as an empty
  // string through the lambda.
  for (int r = 0; r < grid->rowCount() && rows.size() < 501; ++r) {
    auto cell = [&](int c) { return grid->item(r, c) ? S(grid->item(r, c)->text()) : std::string(); };
    // Column 3 holds the name in both lists, so the first row whose name is empty ends the list
    // and no rows after that gap are printed.
    if (cell(3).empty()) break;
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 1; c <= cells; ++c) row.push_back(cell(c));
  }
  return rows;
}

// Each radio group with the control-state field of its selected item.
constexpr std::pair<const char*, int CalcMenuControls::*> kRadioItems[] = {
    {"rgShiyoDrive", &CalcMenuControls::rgShiyoDrive},
    {"rgPanelMinus", &CalcMenuControls::rgPanelMinus},
    {"rgKgOrM", &CalcMenuControls::rgKgOrM},
    {"rgKisoCon", &CalcMenuControls::rgKisoCon},
    {"rgSuteconPanel", &CalcMenuControls::rgSuteconPanel},
    {"rgOpenInside", &CalcMenuControls::rgOpenInside},
    {"rgUpKata", &CalcMenuControls::rgUpKata},
    {"rgYobori", &CalcMenuControls::rgYobori},
    {"rgLossRate", &CalcMenuControls::rgLossRate},
    {"rgOpenLack", &CalcMenuControls::rgOpenLack},
    {"rgEarth", &CalcMenuControls::rgEarth},
    {"rgGirderShukei", &CalcMenuControls::rgGirderShukei},
    {"rgColumn1m", &CalcMenuControls::rgColumn1m},
    {"rgGJointSpecial", &CalcMenuControls::rgGJointSpecial},
    {"rgGasJointPtn", &CalcMenuControls::rgGasJointPtn},
    {"rgCalcType", &CalcMenuControls::rgCalcType}};

}  // namespace

// Copies the workspace inputs before BuildControls so that the caption and the part calculators
// are ready; the condition controls are filled only on first show.
TCalcMenu::TCalcMenu(const fs::path& workFolder, const fs::path& shareFolder, bool dataCheckMode,
                     QWidget* parent)
    : QDialog(parent) {
  setObjectName("CalcMenu");
  QFont f(PrintFontFamily(QStringLiteral("ＭＳ Ｐゴシック"), false));
  f.setPixelSize(12);
  setFont(f);
  const GlobalState& g = G();
  d_.WorkFolder = workFolder;
  d_.ShareFolder = shareFolder;
  d_.ProjectName = g.BukkenHeader.ProjectName;
  d_.DataCheckMode = dataCheckMode;
  // The copy below takes FloorCount + 1 names, index 0 included: with 3 floors, entries 0 to 3 are
  // copied, which is four names.
  d_.FloorCount = std::clamp(g.FloorCount, 0, 100);
  d_.FloorNames.assign(g.FloorNameTable.begin(), g.FloorNameTable.begin() + d_.FloorCount + 1);
  d_.ZatsuPartNames = g.ZatsuPartNames;
  d_.Range = g.RangeMaxData;
  d_.RebarNames = g.RangeMaxData.RebarName;
  // A run reads Calculators only when it starts, so tests can replace them after construction.
  Calculators = BuiltPartCalculators();
  // The title is set again in FormShowCalc once OpenCalcMenu has run.
  setWindowTitle(Q(d_.Caption()));
  BuildControls();
  // Each mode shows its own panels from the start, so that the window
  // opens at the size of what it shows.
  if (d_.DataCheckMode) {
    // Data-check mode shows only the two grids; the middle panel goes entirely.
    Panel4->hide();
    // The grids are also direct children of these panels and get hidden by this loop too, which is
    // why they are shown again just after it.
    for (QWidget* p : {Panel1, Panel2})
      for (QWidget* w : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->hide();
    sgrFsz->show();
    sgrLst->show();
    // Panel2 already has stretch 1 from BuildControls, so with this the two lists split the row
    // evenly.
    static_cast<QHBoxLayout*>(Panel3->layout())->setStretchFactor(Panel1, 1);
    // The pitch list fills its panel: the room kept below the controls goes.
    QLayout* p2 = Panel2->layout();
    // Walks backwards so that takeAt does not shift the indices still to visit; only spacer items,
    // such as the stretch added last in BuildControls, are deleted.
    for (int i = p2->count() - 1; i >= 0; --i)
      if (p2->itemAt(i)->spacerItem()) delete p2->takeAt(i);
    resize(540, 560);
  }
}

TCalcMenu::~TCalcMenu() = default;

// autoDefault is off so that a focused button does not become the dialog's default and take Enter,
// which eventFilter uses to move between the routing fields.
QPushButton* TCalcMenu::Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// Lays out the radios row by row in the given number of columns, and each radio's id is its
// position: with six items in two columns, item 3 sits at row 1, column 1. The group is stored in
// radios_ under the box's name, which is how SelectRadio, RadioItem and the handlers find it; a
// repeated name would replace the earlier entry.
QGroupBox* TCalcMenu::RadioGroup(QWidget* parent, const char* name, const char* title,
                                 std::initializer_list<const char*> items, int columns) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  box->setObjectName(name);
  box->setAccessibleName(QString::fromUtf8(title));
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 2, 4, 2);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(0);
  auto* group = new QButtonGroup(box);
  int i = 0;
  for (const char* item : items) {
    auto* r = new QRadioButton(QString::fromUtf8(item), box);
    // Names such as rgYobori_3 make each radio findable by object name.
    r->setObjectName(QString("%1_%2").arg(name).arg(i));
    // As wide as its caption: the whole button takes a click.
    r->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Because the id equals the index, checkedId maps straight onto the control-state integers,
    // and -1 means nothing is checked.
    group->addButton(r, i);
    grid->addWidget(r, i / columns, i % columns, Qt::AlignLeft);
    ++i;
  }
  radios_[name] = group;
  return box;
}

// Builds the whole widget tree once: a vertical splitter holds Panel3, which has the left, middle
// and right panels side by side, above the help memo Memo1. Several buttons are looked up by
// object name at the end, so renaming one breaks its connect.
void TCalcMenu::BuildControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName("Splitter1");
  splitter_->setChildrenCollapsible(true);
  outer->addWidget(splitter_);

  Panel3 = new QWidget(splitter_);
  Panel3->setObjectName("Panel3");
  auto* row = new QHBoxLayout(Panel3);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);

  // Left: the conditions of quantities.
  Panel1 = new QWidget(Panel3);
  Panel1->setObjectName("Panel1");
  auto* p1 = new QVBoxLayout(Panel1);
  p1->setContentsMargins(0, 0, 0, 0);
  auto* cond1 = new QGroupBox("計算条件", Panel1);
  cond1->setObjectName("GroupBox1");
  auto* c1 = new QVBoxLayout(cond1);
  c1->setContentsMargins(4, 2, 4, 4);
  c1->setSpacing(2);
  c1->addWidget(RadioGroup(cond1, "rgShiyoDrive", "仕様の選択", {"共有データの仕様", "この物件用の仕様"}, 1));
  c1->addWidget(RadioGroup(cond1, "rgPanelMinus", "接続部型枠控除", {"全控除", "１㎡より大きいとき控除"}, 1));
  c1->addWidget(RadioGroup(cond1, "rgKgOrM", "鉄筋出力単位", {"Ｋｇ", "m"}, 2));
  c1->addWidget(RadioGroup(cond1, "rgSuteconPanel", "捨コンの型枠", {"計上する", "計上しない"}, 2));
  c1->addWidget(RadioGroup(cond1, "rgOpenInside", "壁開口抱き部型枠", {"計上する", "計上しない"}, 2));
  c1->addWidget(
      RadioGroup(cond1, "rgUpKata", "スラブ..梁 上面型枠", {"勾配が 3/10以上で 計上する", "一切 計上しない"}, 1));
  auto* loss = RadioGroup(cond1, "rgLossRate", "ロス率", {"ロス率ゼロ", "ロス率設定"}, 2);
  // Puts the table button on row 1, below the two radios, spanning both columns.
  static_cast<QGridLayout*>(loss->layout())->addWidget(Button(loss, "Button3", "ロス率表"), 1, 0, 1, 2);
  c1->addWidget(loss);
  auto* yobori = RadioGroup(cond1, "rgYobori", "余掘",
                            {"ﾊﾟﾀﾝ1", "ﾊﾟﾀﾝ2", "ﾊﾟﾀﾝ3（Ｈ１２改訂版）", "ﾊﾟﾀﾝ4（固定）", "ﾊﾟﾀﾝ5", "ﾊﾟﾀﾝ6"}, 2);
  // Row 3 lies below the six patterns, which fill rows 0 to 2 in two columns.
  static_cast<QGridLayout*>(yobori->layout())->addWidget(Button(yobori, "btnYobori", "余掘パタン説明"), 3, 0, 1, 2);
  // Keeps pattern 4's radio (id 3), whose caption ShowControls and OpenLossRateForm replace with
  // the fixed-width text from d_.C.
  yoboriItem3_ = radios_["rgYobori"]->button(3);
  c1->addWidget(yobori);
  c1->addWidget(RadioGroup(cond1, "rgGasJointPtn", "異径圧接",
                           {"異径圧接として表示する必要はない", "径の差が２ランクを超える時重ね継手とする",
                            "径の差が５ｍｍを超える時重ね継ぎ手とする", "径の差が７ｍｍを超える時重ね継ぎ手とする"},
                           1));
  c1->addStretch(1);
  p1->addWidget(cond1);

  // Middle: the conditions of walls, earthwork and bars.
  Panel4 = new QWidget(Panel3);
  Panel4->setObjectName("Panel4");
  auto* p4 = new QVBoxLayout(Panel4);
  p4->setContentsMargins(0, 0, 0, 0);
  auto* cond2 = new QGroupBox("計算条件", Panel4);
  cond2->setObjectName("GroupBox2");
  auto* c2 = new QVBoxLayout(cond2);
  c2->setContentsMargins(4, 2, 4, 4);
  c2->setSpacing(2);
  lvlCondition = new QLabel("計算条件", cond2);
  lvlCondition->setObjectName("lvlCondition");
  lvlCondition->hide();
  c2->addWidget(RadioGroup(cond2, "rgKisoCon", "１階壁のコンクリを１ＳＬで別集計しますか。", {"はい", "いいえ"}, 2));
  c2->addWidget(RadioGroup(cond2, "rgOpenLack", "壁開口部のコンクリ、型枠、鉄筋の控除",
                           {"０．５㎡以下は控除しない。（積算基準）", "０．５㎡以下でも控除する。"}, 1));
  c2->addWidget(RadioGroup(cond2, "rgEarth", "土工事の計算を行いますか？",
                           {"全て計算する（根伐、盛土、埋戻，残土）", "残土のみ計算する", "全て計算しない"}, 1));
  auto* str = new QGroupBox("梁スターラップの継手（標準形状の場合）", cond2);
  str->setObjectName("GroupBox3");
  auto* sl = new QGridLayout(str);
  sl->setContentsMargins(6, 2, 4, 2);
  auto* l1 = new QLabel("梁成（STR高）が", str);
  // Holds 1.5 until ShowControls puts the stored depth in; eventFilter rewrites the text on each
  // real focus entry.
  edSTRJoint = new QLineEdit("1.5", str);
  edSTRJoint->setObjectName("edSTRJoint");
  edSTRJoint->setFixedWidth(50);
  edSTRJoint->setAccessibleName("梁成（STR高）が");
  l1->setBuddy(edSTRJoint);
  auto* l2 = new QLabel("m　以上の時2ヶ所", str);
  sl->addWidget(l1, 0, 0);
  sl->addWidget(edSTRJoint, 0, 1);
  sl->addWidget(l2, 0, 2);
  sl->setColumnStretch(3, 1);
  c2->addWidget(str);
  c2->addWidget(RadioGroup(cond2, "rgColumn1m", "柱主筋", {"各階の柱の範囲で集計する", "１ｍ立ち上げて集計する"}, 1));
  auto* joint = RadioGroup(cond2, "rgGJointSpecial", "連続する梁の継手", {"積算基準通り", "特殊"}, 3);
  // Three columns leave column 2 free for the button on the same row as the two radios.
  static_cast<QGridLayout*>(joint->layout())->addWidget(Button(joint, "Button7", "説明"), 0, 2);
  c2->addWidget(joint);
  c2->addWidget(RadioGroup(cond2, "rgGirderShukei", "梁の集計",
                           {"大梁と小梁の集計を分ける", "大梁と小梁の集計を分けない"}, 1));
  c2->addStretch(1);
  p4->addWidget(cond2);

  // Right: the range and start of a run, misc routing, results and help.
  Panel2 = new QWidget(Panel3);
  Panel2->setObjectName("Panel2");
  auto* p2 = new QVBoxLayout(Panel2);
  p2->setContentsMargins(0, 0, 0, 0);
  p2->setSpacing(4);
  auto* range = new QGroupBox("計算指定", Panel2);
  range->setObjectName("GroupBox4");
  auto* rl = new QGridLayout(range);
  rl->setContentsMargins(4, 2, 4, 4);
  // Four columns keep all four range choices on one row, and the box spans both grid columns above
  // the combos.
  rl->addWidget(RadioGroup(range, "rgCalcType", "範囲", {"全部", "階別", "部位別", "場所別"}, 4), 0, 0, 1, 2);
  auto* lbSection = new QLabel("部位選択", range);
  cbSection = new QComboBox(range);
  cbSection->setObjectName("cbSection");
  cbSection->setAccessibleName("部位選択");
  lbSection->setBuddy(cbSection);
  auto* lbFloor = new QLabel("階選択", range);
  cbCalcFl = new QComboBox(range);
  cbCalcFl->setObjectName("cbCalcFl");
  cbCalcFl->setAccessibleName("階選択");
  lbFloor->setBuddy(cbCalcFl);
  rl->addWidget(lbSection, 1, 0);
  rl->addWidget(cbSection, 1, 1);
  rl->addWidget(lbFloor, 2, 0);
  rl->addWidget(cbCalcFl, 2, 1);
  btStart = Button(range, "btStart", "計算開始");
  rl->addWidget(btStart, 3, 0, 1, 2);
  p2->addWidget(range);

  auto* zatsu = new QGroupBox("雑部集計のオプション", Panel2);
  zatsu->setObjectName("GroupBox5");
  auto* zl = new QGridLayout(zatsu);
  zl->setContentsMargins(4, 2, 4, 4);
  zl->setVerticalSpacing(2);
  zl->addWidget(new QLabel("雑記号", zatsu), 0, 1);
  zl->addWidget(new QLabel("集計場所", zatsu), 0, 2);
  // Rows in the order the Enter key walks them.
  const struct {
    // Index into routingEdits_ and routingCombos_, and so into RoutingPrefix and RoutingTarget.
    // The rows are shown as slab 1, slab 2, wall 1, wall 2, while the slots run slab 1 (0), wall 1
    // (1), slab 2 (2), wall 2 (3).
    int Slot;
    const char* Edit;
    const char* Combo;
    const char* Caption;
  } routing[] = {{0, "edSlabName1", "cbSlabName1", "スラブ１"},
                 {2, "edSlabName2", "cbSlabName2", "スラブ２"},
                 {1, "edWallName1", "cbWallName1", "壁１"},
                 {3, "edWallName2", "cbWallName2", "壁２"}};
  int zr = 1;
  for (const auto& r : routing) {
    auto* label = new QLabel(QString::fromUtf8(r.Caption), zatsu);
    auto* edit = new QLineEdit(zatsu);
    edit->setObjectName(r.Edit);
    edit->setAccessibleName(QString::fromUtf8(r.Caption) + "の雑記号");
    edit->setFixedWidth(40);
    label->setBuddy(edit);
    auto* combo = new QComboBox(zatsu);
    combo->setObjectName(r.Combo);
    combo->setAccessibleName(QString::fromUtf8(r.Caption) + "の集計場所");
    // Stored by slot, not by row, so index 1 is wall 1 even though it is the third row shown.
    routingEdits_[static_cast<size_t>(r.Slot)] = edit;
    routingCombos_[static_cast<size_t>(r.Slot)] = combo;
    zl->addWidget(label, zr, 0);
    zl->addWidget(edit, zr, 1);
    zl->addWidget(combo, zr, 2);
    ++zr;
  }
  zl->setColumnStretch(2, 1);
  // After the four rows zr is 5, so the clear button takes row 5 across all three columns.
  zl->addWidget(Button(zatsu, "Button5", "雑部集計オプションの設定をクリアにする"), zr, 0, 1, 3);
  p2->addWidget(zatsu);

  auto* results = new QGroupBox("計算結果・印刷", Panel2);
  results->setObjectName("GroupBox6");
  auto* resl = new QVBoxLayout(results);
  resl->setContentsMargins(4, 2, 4, 4);
  resl->setSpacing(2);
  // The calculation memo in its three modes, when the program provides it.
  for (auto [name, caption, mode] : {std::tuple{"Button1", kResultsCaption, kMemoDisplay},
                                     std::tuple{"Button6", "結果印刷パタン１", kMemoPattern1},
                                     std::tuple{"Button4", "結果印刷パタン２(A4横置き)", kMemoPattern2}}) {
    QPushButton* b = Button(results, name, caption);
    // Enabled only when a memo opener is set before the menu is built; MemoClick checks the opener
    // again when clicked.
    b->setEnabled(static_cast<bool>(CalcMenuWindows().Memo));
    // Copies the mode into the lambda so each button passes its own mode.
    connect(b, &QPushButton::clicked, this, [this, m = mode] { MemoClick(m); });
    resl->addWidget(b);
  }
  // Looked up by name because the loop does not keep its buttons; MemoClick changes this caption
  // while the memo is being prepared.
  Button1 = results->findChild<QPushButton*>("Button1");
  // The print menu over the print tables of the last run. The form of old
  // kept this button out of sight; it is shown so the menu can be reached,
  // under the name of the window it opens, apart from the memo's pattern 1.
  QPushButton* b2 = Button(results, "Button2", "積算基準印刷メニュー");
  b2->setEnabled(static_cast<bool>(CalcMenuWindows().PrintMenu));
  connect(b2, &QPushButton::clicked, this, [this] { PrintMenuClick(); });
  resl->addWidget(b2);
  QPushButton* between = Button(results, "btnBetween", "地中梁と基礎との取り合い");
  between->setEnabled(false);
  between->hide();
  p2->addWidget(results);

  auto* help = new QWidget(Panel2);
  help->setObjectName("Panel5");
  auto* hl = new QVBoxLayout(help);
  hl->setContentsMargins(0, 0, 0, 0);
  hl->setSpacing(2);
  for (int i = 0; i < 3; ++i) {
    // Names the buttons BitBtn1 to BitBtn3; HelpClick compares a button's caption with
    // HelpCloseCaption to tell an open help from a closed one.
    helpButtons_[static_cast<size_t>(i)] =
        Button(help, QString("BitBtn%1").arg(i + 1).toUtf8().constData(), HelpOpenCaption(i));
    hl->addWidget(helpButtons_[static_cast<size_t>(i)]);
    // Captures i by value, so each button opens its own help text.
    connect(helpButtons_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { HelpClick(i); });
  }
  p2->addWidget(help);

  pnCustomize = new QGroupBox(Panel2);
  pnCustomize->setObjectName("pnCustomize");
  auto* cl = new QHBoxLayout(pnCustomize);
  cl->addWidget(Button(pnCustomize, "btCustomize", "切替"));
  cl->addWidget(Button(pnCustomize, "btCustomizeEnd", "決定"));
  // Stays hidden until Shift+F6 in calculation mode shows it.
  pnCustomize->hide();
  p2->addWidget(pnCustomize);

  // The top-bar range table, kept hidden with its button.
  Panel6 = new QWidget(Panel2);
  Panel6->setObjectName("Panel6");
  auto* p6 = new QVBoxLayout(Panel6);
  p6->addWidget(Button(Panel6, "Button8", "計算条件・鉄筋詳細"));
  auto* top = new QGroupBox("梁主筋トップ筋の範囲", Panel6);
  auto* tl = new QVBoxLayout(top);
  // Five by five cells, filled by ShowControls from TopBarRangeCells.
  StringGrid1 = new QTableWidget(5, 5, top);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setColumnWidth(0, 60);
  tl->addWidget(StringGrid1);
  p6->addWidget(top);
  Panel6->hide();
  p2->addWidget(Panel6);
  p2->addStretch(1);

  // The data check's two lists, in the left and right panels.
  sgrFsz = new QTableWidget(499, 4, Panel1);
  sgrFsz->setObjectName("sgrFsz");
  sgrFsz->setAccessibleName("伏図中心");
  sgrFsz->setHorizontalHeaderLabels({"", "伏図中心", "", "未入力名"});
  sgrLst = new QTableWidget(99, 5, Panel2);
  sgrLst->setObjectName("sgrLst");
  sgrLst->setAccessibleName("ﾘｽﾄ部");
  sgrLst->setHorizontalHeaderLabels({"", "ﾘｽﾄ部", "ﾋﾟｯﾁ100mm未満", "", ""});
  for (QTableWidget* t : {sgrFsz, sgrLst}) {
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->setMinimumSize(120, 120);
    t->hide();
  }
  p1->addWidget(sgrFsz);
  p2->addWidget(sgrLst);
  // The print buttons are children of the grids, and LayoutCheckGrids places them over the header
  // row.
  btnShougouPrt = Button(sgrFsz, "btnShougouPrt", "印刷");
  btnLstPitchPrt = Button(sgrLst, "btnLstPitchPrt", "印刷");
  // Parented to the left grid so it floats over its cells; it is shown only when the check loaded
  // and found no missing names.
  memoMessage = new QPlainTextEdit(sgrFsz);
  memoMessage->setObjectName("memoMessage");
  memoMessage->setReadOnly(true);
  memoMessage->hide();

  row->addWidget(Panel1);
  row->addWidget(Panel4);
  // Only the right panel stretches, so the condition panels keep their natural width.
  row->addWidget(Panel2, 1);

  Memo1 = new QPlainTextEdit(splitter_);
  Memo1->setObjectName("Memo1");
  Memo1->setAccessibleName("計算条件の説明");
  Memo1->setReadOnly(true);
  Memo1->setPlainText("計算条件の説明\n");
  splitter_->addWidget(Panel3);
  splitter_->addWidget(Memo1);
  // Hidden until a help button fills and shows it.
  Memo1->hide();

  // Handlers.
  connect(btStart, &QPushButton::clicked, this, &TCalcMenu::btStartClick);
  // findChild returns the first widget with the name, and each of these names is given to only one
  // button in the tree built above.
  connect(findChild<QPushButton*>("Button3"), &QPushButton::clicked, this, &TCalcMenu::Button3Click);
  connect(findChild<QPushButton*>("btnYobori"), &QPushButton::clicked, this, &TCalcMenu::btnYoboriClick);
  connect(findChild<QPushButton*>("Button5"), &QPushButton::clicked, this, &TCalcMenu::Button5Click);
  connect(findChild<QPushButton*>("Button7"), &QPushButton::clicked, this, &TCalcMenu::Button7Click);
  connect(findChild<QPushButton*>("Button8"), &QPushButton::clicked, this, &TCalcMenu::Button8Click);
  connect(findChild<QPushButton*>("btCustomize"), &QPushButton::clicked, this, &TCalcMenu::btCustomizeClick);
  connect(findChild<QPushButton*>("btCustomizeEnd"), &QPushButton::clicked, this, &TCalcMenu::btCustomizeEndClick);
  // Connected to pressed rather than clicked, so printing starts on mouse down.
  connect(btnShougouPrt, &QPushButton::pressed, this, &TCalcMenu::btnShougouPrtMouseDown);
  connect(btnLstPitchPrt, &QPushButton::pressed, this, &TCalcMenu::btnLstPitchPrtMouseDown);
  connect(radios_["rgLossRate"], &QButtonGroup::idClicked, this, [this](int id) { LossRateClicked(d_, id); });
  connect(radios_["rgShiyoDrive"], &QButtonGroup::idClicked, this, [this](int id) {
    // The group shows whatever item ShiyoDriveClicked returns; a negative return clears both
    // radios.
    SelectRadio("rgShiyoDrive", ShiyoDriveClicked(d_, id));
  });
  // The window previews the keys of every control (Shift+F6 shows the
  // span-mode panel wherever the focus is).
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// --- opening -------------------------------------------------------------------------

void TCalcMenu::showEvent(QShowEvent* e) {
  // The setup below runs once; later shows after a hide skip it.
  QDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  // Reset so no dialog mode lingers from an earlier session of the workspace.
  d_.LossRateFormMode = 0;
  if (d_.DataCheckMode)
    FormShowCheck();
  else
    FormShowCalc();
  if (auto* screen = QApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    // Centres the window horizontally in the primary screen's work area, pinned to its top and
    // never left of its left edge: a 1920-wide area and a 1000-wide frame give left + 460.
    move(std::max(avail.left(), avail.left() + (avail.width() - frameGeometry().width()) / 2), avail.top());
  }
}

// OpenCalcMenu fills d_ first, and the controls are then drawn from d_.C. The layout is activated
// so that sizeHint counts the filled combos and captions, and the width is kept at 800 or more.
void TCalcMenu::FormShowCalc() {
  OpenCalcMenu(d_);
  setWindowTitle(Q(d_.Caption()));
  ShowControls();
  layout()->activate();
  const QSize hint = sizeHint();
  resize(std::max(800, hint.width()), hint.height());
  btStart->setFocus();
  setFocus();
  btStart->setFocus();
}

void TCalcMenu::FormShowCheck() {
  // The layout may have taken its minimum while the condition panels
  // still counted.
  layout()->invalidate();
  layout()->activate();
  // The minimum becomes what the remaining grids need, so the fixed 540 by 560 size below is
  // allowed.
  setMinimumSize(layout()->minimumSize());
  resize(540, 560);
  auto run = NewRun();
  try {
    // A FileError leaves an empty result marked not loaded, so the "all matched" message below
    // stays hidden.
    check_ = CheckPlanAgainstLists(*run, true);
  } catch (const FileError& err) {
    ShowError(err.what());
    check_ = DataCheckResult{};
    check_.Loaded = false;
  }
  // The grids keep their first rows for the findings, and grow.
  sgrFsz->setRowCount(std::max<int>(499, static_cast<int>(check_.Missing.size())));
  // Finding i goes to row i; the rows past the findings stay empty, and ListRowsToPrint stops at
  // the first of them.
  for (size_t i = 0; i < check_.Missing.size(); ++i) {
    const MissingName& m = check_.Missing[i];
    PutListRow(sgrFsz, i, {m.FloorName, m.Kind, m.Name});
  }
  sgrLst->setRowCount(std::max<int>(99, static_cast<int>(check_.Pitches.size())));
  for (size_t i = 0; i < check_.Pitches.size(); ++i) {
    const PitchFinding& p = check_.Pitches[i];
    PutListRow(sgrLst, i, {p.FloorName, p.Kind, p.Name, p.Pitches});
  }
  // Runs after filling so that GridColumnNeed measures the actual texts.
  LayoutCheckGrids();
  if (check_.Loaded && check_.Missing.empty()) {
    QStringList lines;
    for (const std::string& l : kAllNamesMatchedLines) lines << Q(l);
    memoMessage->setPlainText(lines.join('\n'));
    // Fixed geometry inside the left grid's area, over its cells.
    memoMessage->setGeometry(20, 100, 220, 90);
    memoMessage->show();
  }
  sgrFsz->setFocus();
}

// Widths come from each viewport. The left grid gets thirds, so a 301 px viewport gives 99 px per
// column. For the right grid a 400 px viewport gives w = 99, column 3 = 99/3*2 = 66 and column 4 =
// 33*4 = 132, totalling 396 px.
void TCalcMenu::LayoutCheckGrids() {
  // The columns share the grid's width; a column whose texts need more
  // takes what they need (the pitch list then scrolls sideways).
  auto setWidth = [](QTableWidget* t, int c, int w) { t->setColumnWidth(c, std::max(w, GridColumnNeed(t, c))); };
  sgrFsz->setColumnHidden(0, true);
  const int w1 = sgrFsz->viewport()->width() / 3 - 1;
  for (int c = 1; c <= 3; ++c) setWidth(sgrFsz, c, w1);
  // Column 0 is hidden, so column 1's width plus 15 px puts the button just right of the first
  // visible column.
  btnShougouPrt->setGeometry(sgrFsz->columnWidth(1) + 15, 0, 50, 23);
  btnShougouPrt->raise();
  sgrLst->setColumnHidden(0, true);
  const int w = sgrLst->viewport()->width() / 4 - 1;
  setWidth(sgrLst, 1, w);
  setWidth(sgrLst, 2, w);
  setWidth(sgrLst, 3, w / 3 * 2);
  setWidth(sgrLst, 4, w / 3 * 4);
  // Placed just right of columns 1 and 2 together.
  btnLstPitchPrt->setGeometry(sgrLst->columnWidth(1) + sgrLst->columnWidth(2) + 15, 0, 50, 23);
  btnLstPitchPrt->raise();
}

// A fresh run is built for each use. Floor names are copied only up to the shorter of the two
// tables, so any extra names on either side are left out.
std::unique_ptr<CalcRun> TCalcMenu::NewRun() const {
  auto run = std::make_unique<CalcRun>();
  const GlobalState& g = G();
  run->Work = d_.WorkFolder;
  run->ProgramDir = d_.ShareFolder;
  run->Header = g.BukkenHeader;
  run->RangeData = g.RangeMaxData;
  run->W.FloorCount = d_.FloorCount;
  for (size_t f = 0; f < d_.FloorNames.size() && f < run->W.FloorNames.size(); ++f)
    run->W.FloorNames[f] = d_.FloorNames[f];
  run->W.ZatsuPartNames = d_.ZatsuPartNames;
  return run;
}

// --- controls and data ------------------------------------------------------------

void TCalcMenu::SelectRadio(const char* name, int item) {
  // std::map::at throws std::out_of_range for a name that no RadioGroup registered.
  QButtonGroup* g = radios_.at(name);
  // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
  // while every button is cleared; an item of -1 thus shows no choice.
  if (item < 0) {
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
  } else if (QAbstractButton* b = g->button(item)) {
    b->setChecked(true);
  }
}

// -1 when no radio in the group is checked.
int TCalcMenu::RadioItem(const char* name) const { return radios_.at(name)->checkedId(); }

void TCalcMenu::ShowControls() {
  const CalcMenuControls& c = d_.C;
  // Each entry pairs a group name with its int field, so a new radio group must be added to
  // kRadioItems to be loaded here and stored by TakeControls.
  for (const auto& [name, item] : kRadioItems) SelectRadio(name, c.*item);
  yoboriItem3_->setText(Q(c.YoboriFixedItem));
  edSTRJoint->setText(Q(c.edSTRJoint));
  for (size_t i = 0; i < 4; ++i) {
    QComboBox* cb = routingCombos_[i];
    // Cleared before refilling so that repeated calls do not append the items twice.
    cb->clear();
    for (const std::string& t : c.TargetItems) cb->addItem(Q(t));
    cb->setCurrentIndex(c.RoutingTarget[i]);
    routingEdits_[i]->setText(Q(c.RoutingPrefix[i]));
  }
  cbSection->clear();
  for (const std::string& t : c.SectionItems) cbSection->addItem(Q(t));
  cbSection->setCurrentIndex(c.cbSection);
  cbCalcFl->clear();
  for (const std::string& t : c.FloorItems) cbCalcFl->addItem(Q(t));
  cbCalcFl->setCurrentIndex(c.cbCalcFl);
  const auto cells = TopBarRangeCells();
  for (int r = 0; r < 5; ++r)
    for (int col = 0; col < 5; ++col)
      StringGrid1->setItem(r, col, new QTableWidgetItem(Q(cells[static_cast<size_t>(r)][static_cast<size_t>(col)])));
  // Resets the global current floor to 1 every time the controls are shown.
  G().CurFloor = 1;
}

// The reverse of ShowControls for the editable values only; captions, combo lists and the top-bar
// grid are not read back.
void TCalcMenu::TakeControls() {
  CalcMenuControls& c = d_.C;
  for (const auto& [name, item] : kRadioItems) c.*item = RadioItem(name);
  c.edSTRJoint = S(edSTRJoint->text());
  for (size_t i = 0; i < 4; ++i) {
    c.RoutingPrefix[i] = S(routingEdits_[i]->text());
    // An empty combo's -1 is stored as 0.
    c.RoutingTarget[i] = std::max(0, routingCombos_[i]->currentIndex());
  }
  c.cbSection = cbSection->currentIndex();
  c.cbCalcFl = cbCalcFl->currentIndex();
}

// --- the run ------------------------------------------------------------------------

void TCalcMenu::btStartClick() {
  // The controls go into d_ first, because the settings and the request are derived from d_, and
  // the run itself is built fresh.
  TakeControls();
  const RunSettings settings = RunSettingsFromControls(d_);
  const RunRequest request = RunRequestFromControls(d_);
  auto run = NewRun();
  RunObserver observer;
  // The progress window is owned by progress_. Pending events are processed without user input, so
  // the window paints during the long run while clicks do not reach the menu.
  observer.OpenProgress = [this] {
    progress_ = std::make_unique<TMsgWindow>(this);
    progress_->Mater->hide();
    progress_->resize(300, 90);
    progress_->SetLines({"", "計 算 中 で す", "", "し ば ら く お 待 ち 下 さ い"});
    progress_->show();
    progress_->repaint();
    if (parentWidget()) parentWidget()->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  observer.CloseProgress = [this] { progress_.reset(); };
  // TotalsReady is set only when an opener exists to receive the totals.
  if (CalcMenuWindows().RunCompleted)
    observer.TotalsReady = [this](const RunTotals& totals) { CalcMenuWindows().RunCompleted(*this, totals); };
  observer.ShowPartProgress = [this](const std::string& floorAndPart) {
    // Ignores part updates that come before OpenProgress or after CloseProgress.
    if (!progress_) return;
    QTextEdit* box = progress_->MsgBox;
    box->clear();
    box->setTextColor(Qt::red);
    // The alignment is set after each append because every append starts a new paragraph.
    for (const QString& l : {QString(), Q(floorAndPart), QString(), QStringLiteral("計 算 中 ")}) {
      box->append(l);
      box->setAlignment(Qt::AlignCenter);
    }
    progress_->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  LastOutcome = RunCalculation(*run, request, settings, Calculators, observer);
  // Closes the progress window even when the run ended without calling CloseProgress.
  progress_.reset();
  // Any other outcome, Refused included, leaves the recorded conditions and the depth box
  // unchanged.
  if (LastOutcome == RunOutcome::Completed || LastOutcome == RunOutcome::Aborted ||
      LastOutcome == RunOutcome::Failed) {
    RecordRunConditions(d_, run->W.Cond);
    edSTRJoint->setText(Q(d_.C.edSTRJoint));
  }
}

// --- dialogs, help and options ------------------------------------------------------

void TCalcMenu::Button3Click() { OpenLossRateForm(kLossRateTable); }

void TCalcMenu::btnYoboriClick() { OpenLossRateForm(kYoboriPatterns); }

// The mode is set before the dialog is built, since the dialog reads d_; exec blocks until it
// closes.
void TCalcMenu::OpenLossRateForm(int32_t mode) {
  d_.LossRateFormMode = mode;
  TLossRateForm form(d_, this);
  form.exec();
  // Pattern 4's item shows the fixed width the dialog may have changed.
  yoboriItem3_->setText(Q(d_.C.YoboriFixedItem));
}

void TCalcMenu::Button5Click() {
  // ClearRouting resets the workspace, and the controls are reset by hand to target 0 and an empty
  // prefix.
  ClearRouting(d_);
  for (size_t i = 0; i < 4; ++i) {
    routingCombos_[i]->setCurrentIndex(0);
    routingEdits_[i]->clear();
  }
}

void TCalcMenu::Button7Click() { ShowMessage(kGJointExplanation); }

// Raises Panel3's minimum height to 630 px.
void TCalcMenu::Button8Click() { Panel3->setMinimumHeight(630); }

// Takes the controls first so that the snapshot and the comparison see what is on screen.
bool TCalcMenu::ConditionCheck() {
  TakeControls();
  if (!TakeConditionSnapshot(d_)) {
    // A depth that is no number was refused: its box shows the depth kept.
    edSTRJoint->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const bool go = CheckConditions(d_);
  // An emptied depth shows the depth that was compared.
  edSTRJoint->setText(Q(d_.C.edSTRJoint));
  return go;
}

// In display mode the part index is one more than the section combo's index, and the floor index
// counts back from FloorCount: with 5 floors and cbCalcFl 1, FloorIndex is 4.
void TCalcMenu::MemoClick(int32_t mode) {
  const CalcMenuOpeners& o = CalcMenuWindows();
  if (!o.Memo) return;
  // Pattern 2 goes ahead only when ConditionCheck passes; that check has already taken the
  // controls, and taking them again changes nothing.
  if (mode == kMemoPattern2 && !ConditionCheck()) return;
  TakeControls();
  if (mode == kMemoDisplay) {
    d_.PartIndex = d_.C.cbSection + 1;
    d_.FloorIndex = d_.FloorCount - d_.C.cbCalcFl;
    Button1->setText("表示準備中");
    Button1->repaint();
  } else {
    // Girders are separated when item 0 of rgGirderShukei is chosen.
    d_.Cond.GirderSeparate = d_.C.rgGirderShukei == 0;
  }
  // The opener runs synchronously, and Button1's caption is put back once it returns.
  o.Memo(*this, mode);
  Button1->setText(kResultsCaption);
  // The display found nothing for a part and floor asked for: the menu
  // goes with it.
  if (d_.CloseAsked) close();
}

void TCalcMenu::PrintMenuClick() {
  const CalcMenuOpeners& o = CalcMenuWindows();
  if (!o.PrintMenu) return;
  // A missing PrintTablesExist opener counts as having no tables.
  if (!o.PrintTablesExist || !o.PrintTablesExist(*this)) {
    ShowWarning(kNoPrintTablesMessage);
    return;
  }
  if (ConditionCheck()) o.PrintMenu(*this);
}

// A button's caption records its state: the close caption means its text is shown, so a second
// press hides the memo and restores the open caption.
void TCalcMenu::HelpClick(int which) {
  QPushButton* b = helpButtons_[static_cast<size_t>(which)];
  if (b->text() == QString::fromUtf8(HelpCloseCaption(which))) {
    Memo1->hide();
    b->setText(QString::fromUtf8(HelpOpenCaption(which)));
    return;
  }
  QStringList lines;
  for (const std::string& l : HelpText(which)) lines << Q(l);
  Memo1->setPlainText(lines.join('\n'));
  Memo1->show();
  // Gives the memo 200 px under the current height of Panel3.
  splitter_->setSizes({Panel3->height(), 200});
  b->setText(QString::fromUtf8(HelpCloseCaption(which)));
}

void TCalcMenu::btCustomizeClick() {
  ToggleCustomizeMode(d_);
  // The panel title follows the caption that ToggleCustomizeMode leaves in d_.C.
  pnCustomize->setTitle(Q(d_.C.CustomizeCaption));
}

void TCalcMenu::btCustomizeEndClick() {
  try {
    EndCustomize(d_);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  // The panel is hidden even when EndCustomize fails.
  pnCustomize->hide();
}

void TCalcMenu::btnShougouPrtMouseDown() {
  // Prints three cells per row, up to the first row without a name.
  RunPrintJob(DataCheckPrintJob(ListRowsToPrint(sgrFsz, 3), 3, "データ照合", d_.ProjectName), this);
}

void TCalcMenu::btnLstPitchPrtMouseDown() {
  const auto rows = ListRowsToPrint(sgrLst, 4);
  // The caption is repainted at once because RunPrintJob blocks until printing ends.
  btnLstPitchPrt->setText("印刷中");
  btnLstPitchPrt->repaint();
  RunPrintJob(DataCheckPrintJob(rows, 4, "ﾘｽﾄ部100ｍｍ未満のﾋﾟｯﾁが入力されている部材", d_.ProjectName), this);
  btnLstPitchPrt->setText("印刷");
}

// --- keys and closing -----------------------------------------------------------------

bool TCalcMenu::eventFilter(QObject* watched, QEvent* event) {
  // Reacts only to real focus moves, not to the window being activated or a popup closing, so
  // returning to the window does not overwrite text being typed.
  if (event->type() == QEvent::FocusIn && watched == edSTRJoint &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // Entering the depth shows the present depth with two decimals.
    edSTRJoint->setText(Q(FormatUp2(d_.Cond.StirrupJointDepth)));
    edSTRJoint->selectAll();
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* ke = static_cast<QKeyEvent*>(event);
    const int key = ke->key();
    // Needs Shift alone; in data-check mode the key falls through to normal handling.
    if (key == Qt::Key_F6 && ke->modifiers() == Qt::ShiftModifier && !d_.DataCheckMode) {
      ShowCustomizePanel(d_);
      pnCustomize->setTitle(Q(d_.C.CustomizeCaption));
      pnCustomize->show();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // slab 1 → its target → slab 2 → its target → wall 1 → … → wall 2's target.
      const QWidget* order[] = {routingEdits_[0], routingCombos_[0], routingEdits_[2], routingCombos_[2],
                                routingEdits_[1], routingCombos_[1], routingEdits_[3], routingCombos_[3]};
      // The last field has no successor, so Enter in wall 2's target falls through to default
      // handling.
      for (size_t i = 0; i + 1 < std::size(order); ++i) {
        if (watched == order[i]) {
          // const_cast is needed because the order array holds pointers to const widgets.
          const_cast<QWidget*>(order[i + 1])->setFocus(Qt::TabFocusReason);
          return true;
        }
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The raw text is stored before CloseCalcMenu runs; a FileError is shown, but the window still
// closes.
void TCalcMenu::closeEvent(QCloseEvent* e) {
  d_.C.edSTRJoint = S(edSTRJoint->text());
  try {
    CloseCalcMenu(d_);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  QDialog::closeEvent(e);
}

}  // namespace vorb
