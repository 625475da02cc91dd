// その他の機能 of the take-off window: the tool panel under the input groups
// with the checks of the current core lines (loose ends glued, short walls
// deleted), the wall-face alignment, the zoom and XY-move tools' panels and
// the height-entry mode; the room taken from the lines of one line type;
// and what a bay-window room build shows in the opening panel.
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/geometry/CfCoreChecks.h"
#include "takeoff/geometry/CfCoreHeights.h"
#include "takeoff/location/CfLineTypeRoom.h"

namespace vorb {

namespace {

// kClosed is the height a collapsed tool panel keeps, kRowHeight fits one tool row, and
// kToolPanelHeight opens the whole tools box.
constexpr int kRowHeight = 22, kClosed = 1, kToolPanelHeight = 110;

// Makes a named line edit of fixed 56-pixel width that starts with the given text.
QLineEdit* CheckBoxEdit(const char* name, const char* accessible, const char* text, QWidget* parent) {
  auto* box = new QLineEdit(Q(text), parent);
  box->setObjectName(name);
  box->setAccessibleName(Q(accessible));
  box->setFixedWidth(56);
  return box;
}

// Installs the row layout on the panel itself, with small side margins, and returns it.
QHBoxLayout* ToolRow(QWidget* panel) {
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(4);
  return row;
}

}  // namespace

// Panels 180, 177 and 35 are looked up by name, so they must already exist when this runs.
// CheckBox78 is inserted directly above Panel180 in the left tools column.
void TComplexFormula::BuildChecksControls() {
  auto* p180 = findChild<QWidget*>("Panel180");
  auto* p177 = findChild<QGroupBox*>("Panel177");
  auto* p35 = findChild<QWidget*>("Panel35");
  CheckBox78 = CfCheck("CheckBox78", "その他の機能", LeftTools);
  LeftToolsLayout->insertWidget(LeftToolsLayout->indexOf(p180), CheckBox78);

  // The tools, one box each.
  auto* tools = new QVBoxLayout(p180);
  tools->setContentsMargins(2, 0, 2, 0);
  tools->setSpacing(0);
  CheckBox37 = CfCheck("CheckBox37", "ｽﾞｰﾑで芯線を作成", p180);
  CheckBox108 = CfCheck("CheckBox108", "壁面間の壁面揃え", p180);
  CheckBox113 = CfCheck("CheckBox113", "袖壁　(未接着確認)", p180);
  auto* shortRow = new QHBoxLayout;
  CheckBox26 = CfCheck("CheckBox26", "短壁         mm以下", p180);
  Edit13 = CheckBoxEdit("Edit13", "短壁         mm以下", "100", p180);
  shortRow->addWidget(CheckBox26);
  shortRow->addWidget(Edit13);
  shortRow->addStretch(1);
  CheckBox29 = CfCheck("CheckBox29", "指定壁XY移動（VE)", p180);
  tools->addWidget(CheckBox37);
  tools->addWidget(CheckBox108);
  tools->addWidget(CheckBox113);
  tools->addLayout(shortRow);
  tools->addWidget(CheckBox29);

  // The shared row of the loose-end and short-wall checks.
  p177->setTitle(QString());
  auto* checkRow = ToolRow(p177);
  Label79 = new QLabel(Q("接着          m"), p177);
  Label79->setObjectName("Label79");
  Edit48 = CheckBoxEdit("Edit48", "接着", "0.2", p177);
  Label79->setBuddy(Edit48);
  BitBtn62 = new QPushButton(Q("接着"), p177);
  BitBtn62->setObjectName("BitBtn62");
  checkRow->addWidget(Label79);
  checkRow->addWidget(Edit48);
  checkRow->addWidget(BitBtn62);
  checkRow->addStretch(1);

  // The XY move's distances.
  auto* moveRow = ToolRow(p35);
  auto* xLabel = new QLabel("X", p35);
  Edit15 = CheckBoxEdit("Edit15", "X", "0", p35);
  xLabel->setBuddy(Edit15);
  auto* yLabel = new QLabel("Y", p35);
  Edit16 = CheckBoxEdit("Edit16", "Y", "0", p35);
  yLabel->setBuddy(Edit16);
  BitBtn6 = new QPushButton(Q("移動"), p35);
  BitBtn6->setObjectName("BitBtn6");
  for (QWidget* w : std::initializer_list<QWidget*>{xLabel, Edit15, yLabel, Edit16, BitBtn6}) moveRow->addWidget(w);
  moveRow->addStretch(1);

  // The caption of the core-line height box.
  for (QLabel* l : LeftTools->findChildren<QLabel*>())
    if (l->buddy() == Edit6) Label6 = l;
  if (Label6) Label6->setObjectName("Label6");

  connect(CheckBox78, &QCheckBox::toggled, this, [this](bool on) { CheckBox78Click(on); });
  connect(CheckBox37, &QCheckBox::toggled, this, [this](bool on) { CheckBox37Click(on); });
  connect(CheckBox108, &QCheckBox::toggled, this, [this](bool on) { CheckBox108Click(on); });
  connect(CheckBox109, &QCheckBox::toggled, this, [this](bool on) { CheckBox109Click(on); });
  connect(BitBtn38, &QPushButton::clicked, this, [this] { BitBtn38Click(); });
  connect(CheckBox113, &QCheckBox::toggled, this, [this](bool on) { CheckBox113Click(on); });
  connect(CheckBox26, &QCheckBox::toggled, this, [this](bool on) { CheckBox26Click(on); });
  connect(BitBtn62, &QPushButton::clicked, this, [this] { BitBtn62Click(); });
  connect(CheckBox29, &QCheckBox::toggled, this, [this](bool on) { CheckBox29Click(on); });
  // The line ends are collected again after the move, so the group follows the moved positions.
  connect(BitBtn6, &QPushButton::clicked, this, [this] {
    MoveGroupedWalls();
    CollectGroupedLineEnds();
  });
  // The handler already on RadioGroup36 is kept and runs first, then RadioGroup36Click.
  auto ridge = RadioGroup36->OnClick;
  RadioGroup36->OnClick = [this, ridge](int item) {
    if (ridge) ridge(item);
    RadioGroup36Click(item);
  };
  // Every tool panel starts collapsed and opens only when its checkbox is ticked.
  for (QWidget* w : {findChild<QWidget*>("Panel50"), p35, static_cast<QWidget*>(p177), findChild<QWidget*>("Panel178"),
                     findChild<QWidget*>("Panel179"), p180})
    SetToolHeight(w, kClosed);
}

void TComplexFormula::SetNamedCheck(const char* name, bool on) {
  if (auto* box = findChild<QCheckBox*>(name)) box->setChecked(on);
}

// Remembers whether CheckBox82 was ticked in blankBeforeTool_ and then ticks it. RestoreBlank puts
// the remembered state back. Calling this twice before restoring stores 1.
void TComplexFormula::SaveAndCheckBlank() {
  blankBeforeTool_ = Checked("CheckBox82") ? 1 : 0;
  SetNamedCheck("CheckBox82", true);
}

void TComplexFormula::RestoreBlank() { SetNamedCheck("CheckBox82", blankBeforeTool_ == 1); }

// Unticking each tool box runs its own toggled handler where one is connected. That handler's off
// path runs before all panels collapse.
void TComplexFormula::CheckBox78Click(bool on) {
  if (on) {
    SetToolHeight(findChild<QWidget*>("Panel180"), kToolPanelHeight);
    return;
  }
  for (QCheckBox* box : {CheckBox37, CheckBox108, CheckBox113, CheckBox26, CheckBox29, CheckBox32})
    box->setChecked(false);
  for (const char* name : {"Panel50", "Panel35", "Panel177", "Panel178", "Panel179", "Panel180"})
    SetToolHeight(findChild<QWidget*>(name), kClosed);
  e_.CoreCheckPanelOpen = false;
  PaintBox1->update();
}

void TComplexFormula::CheckBox37Click(bool on) {
  SetToolHeight(findChild<QWidget*>("Panel178"), on ? kRowHeight : kClosed);
  SetNamedCheck("CheckBox83", on);
  if (auto* make = findChild<QPushButton*>("BitBtn59"))
    make->setToolTip(Q("既存芯線を線種で指定（必ず閉じたﾌﾚｰﾑで）します。、左の入力値により指定線分を拡大・縮小して仮芯線を作ります。"));
}

void TComplexFormula::CheckBox108Click(bool on) {
  auto* p179 = findChild<QWidget*>("Panel179");
  if (on) {
    SetToolHeight(p179, kRowHeight);
    SaveAndCheckBlank();
    // CheckBox87's state is saved in checkBox87Tag_ and restored when the alignment is turned off.
    checkBox87Tag_ = Checked("CheckBox87") ? 1 : 0;
    SetNamedCheck("CheckBox87", false);
    SetNamedCheck("CheckBox83", true);
    SetNamedCheck("CheckBox59", true);
    // The reference box and its button serve the alignment while it is on.
    if (!p179->layout()) ToolRow(p179);
    p179->layout()->addWidget(CheckBox109);
    p179->layout()->addWidget(BitBtn38);
    CheckBox109->setEnabled(true);
  } else {
    SetToolHeight(p179, kClosed);
    RestoreBlank();
    SetNamedCheck("CheckBox87", checkBox87Tag_ == 1);
    CheckBox109->setChecked(false);
    CheckBox109->setEnabled(false);
    SetNamedCheck("CheckBox83", false);
    SetNamedCheck("CheckBox59", false);
    bitBtn38Tag_ = 0;
    BitBtn38->setEnabled(false);
    Panel102->layout()->addWidget(CheckBox109);
    Panel102->layout()->addWidget(BitBtn38);
    // Turning the alignment off zeroes the first two I32 fields of every current core line.
    for (CfCoreLineRec& c : e_.CfCurCoreLines) {
      c.SetI32(0, 0);
      c.SetI32(4, 0);
    }
    // The outlines of the grouped walls go; the underlay's placed beams stay.
    wallAlign_ = WallAlignState{};
  }
  PaintBox1->update();
}

void TComplexFormula::CheckBox109Click(bool on) {
  // Any change to the reference box drops the pending wall moves.
  wallAlign_.Moves.clear();
  bitBtn38Tag_ = on ? 1 : 0;
  if (!on) BitBtn38->setEnabled(false);
  PaintBox1->update();
}

void TComplexFormula::BitBtn38Click() {
  ConfirmWallAlignment(geo_, e_.CfCurCoreLines, e_.CfCurOpeningSegs, wallAlign_);
  // The button stays disabled after confirming and is re-enabled only by code outside this file.
  BitBtn38->setEnabled(false);
  ShowCoreLineCounts();
  PaintBox1->update();
}

void TComplexFormula::CheckBox113Click(bool on) {
  auto* p177 = findChild<QWidget*>("Panel177");
  // The panel is collapsed and the flag cleared first. They reopen only when loose ends are found.
  SetToolHeight(p177, kClosed);
  e_.CoreCheckPanelOpen = false;
  if (!on) {
    e_.CoreCheckMarks.clear();
    BitBtn62->setText(Q("接着"));
  } else {
    // Each time the check is turned on, the glue reach goes back to 0.2 m.
    Edit48->setText("0.2");
    CollectLooseLineEnds(e_.CfCurCoreLines, e_.CoreCheckMarks);
    const size_t n = e_.CoreCheckMarks.size();
    if (n > 0) {
      SaveAndCheckBlank();
      PaintBox1->update();
      SetToolHeight(p177, kRowHeight);
      e_.CoreCheckPanelOpen = true;
      BitBtn62->setText(Q("接着"));
      Label79->setText(Q("接着          m"));
      ShowMessage("芯線が袖壁（未接着状態）のものが【" + std::to_string(n) + "】個所あります。\r\n" +
                  "この端部点を接着する場合は接着許容値を入力後に接着ボタンで接着を実行します。");
    } else {
      ShowMessage("芯線の端部点で未接着（袖壁状態）のものはありません。");
      // Unticking re-enters this handler with on false, which clears the marks and resets the
      // button text.
      CheckBox113->setChecked(false);
    }
  }
  PaintBox1->update();
}

void TComplexFormula::CheckBox26Click(bool on) {
  e_.ShortWallsTicked = on;
  if (!on) {
    e_.CoreCheckMarks.clear();
  } else {
    // The value 200 is overwritten by the threshold when short walls are found.
    Edit48->setText("200");
    const std::string threshold = S(Edit13->text());
    // FindShortWallLines returns false only when the threshold is not a number.
    if (!FindShortWallLines(e_.CfCurCoreLines, e_.CoreCheckMarks, threshold)) {
      // The length is no number (the message named it): back to the box.
      CheckBox26->setChecked(false);
      Edit13->setFocus(Qt::OtherFocusReason);
      Edit13->selectAll();
      return;
    }
    const size_t n = e_.CoreCheckMarks.size();
    if (n > 0) {
      PaintBox1->update();
      SetToolHeight(findChild<QWidget*>("Panel177"), kRowHeight);
      e_.CoreCheckPanelOpen = true;
      BitBtn62->setText(Q("削除"));
      Label79->setText(Q("短壁          mm"));
      Edit48->setText(Q(threshold));
      ShowMessage(threshold + "mm以内の長さの短壁が【" + std::to_string(n) + "】個所存在します。\r\n" +
                  "これら短壁を削除したい場合は【削除】ボタンで抹消できます。");
    } else {
      ShowMessage("芯線長さが[" + threshold + "mm]以下の短壁芯線は存在しません。");
      CheckBox26->setChecked(false);
      Edit13->setFocus(Qt::OtherFocusReason);
    }
  }
  PaintBox1->update();
}

void TComplexFormula::BitBtn62Click() {
  // The button's caption picks the action. CheckBox113Click sets it to glue and CheckBox26Click to
  // delete.
  if (BitBtn62->text() == Q("接着")) {
    const std::string reach = S(Edit48->text());
    AdhereCoreLines(geo_, e_.CfCurCoreLines, e_.CoreCheckMarks, reach);
    double v = 0;
    // An empty reach passes this check and goes on to close the panel like a valid one.
    if (!reach.empty() && !TryTextToReal(reach, v)) {
      // The reach is no number (the message named it): nothing was glued.
      Edit48->setFocus(Qt::OtherFocusReason);
      Edit48->selectAll();
      return;
    }
    RestoreBlank();
    blankBeforeTool_ = 0;
    // Unticking CheckBox113 runs its off path, which clears the marks.
    CheckBox113->setChecked(false);
  } else {
    DeleteListedShortWalls(e_.CfCurCoreLines, e_.CoreCheckMarks);
    // Unticking runs CheckBox26Click with off, which clears the marks and the ShortWallsTicked
    // flag.
    CheckBox26->setChecked(false);
  }
  SetToolHeight(findChild<QWidget*>("Panel177"), kClosed);
  e_.CoreCheckPanelOpen = false;
  ShowCoreLineCounts();
  PaintBox1->update();
}

void TComplexFormula::CheckBox29Click(bool on) {
  if (on) {
    SetToolHeight(findChild<QWidget*>("Panel35"), kRowHeight);
    SetNamedCheck("CheckBox83", true);
    SaveAndCheckBlank();
    CollectGroupedLineEnds();
  } else {
    // Turning the move off also collapses Panel50, which CheckBox29Click itself never opens.
    SetToolHeight(findChild<QWidget*>("Panel50"), kClosed);
    SetToolHeight(findChild<QWidget*>("Panel35"), kClosed);
    SetNamedCheck("CheckBox83", false);
  }
  PaintBox1->update();
}

// Every click first resets the caption, the yellow colour and the tooltip. Only item 1 builds the
// height points and switches Edit6 to the red ridge-height entry.
void TComplexFormula::RadioGroup36Click(int item) {
  if (Label6) Label6->setText(Q("芯線高#"));
  Edit6->setStyleSheet("QLineEdit { background: #FFFF00; color: #000000; }");
  Edit6->setToolTip(Q("個々に壁高を変更したい場合は、壁を指定後ここに変更高さを入力[Enter]で決定します。"));
  if (item == 1) {
    BuildHeightPoints(geo_, e_.CfCurCoreLines, e_.HeightPoints);
    if (Label6) Label6->setText(Q("SL基準棟H"));
    Edit6->setStyleSheet("QLineEdit { background: #FF0000; color: #FFFFFF; }");
    Edit6->setFocus(Qt::OtherFocusReason);
    Edit6->setToolTip(Q("最初に棟線交点をクリック指定（赤点）して、指定後単位はメートルでSL基準でプラスあるいはマイナス値を入力します。"));
  }
  PaintBox1->update();
}

void TComplexFormula::PickLineTypeRoom(const std::string& lineType) {
  // The room is built only with the underlay shown, RadioGroup21 not on item 1, RoomEditState not
  // 2, CheckBox32 unticked and RadioGroup8 on item 1.
  if (!e_.UnderlayShown || RadioGroup21->ItemIndex() == 1 || e_.RoomEditState == 2 || CheckBox32->isChecked() ||
      RadioGroup8->ItemIndex() != 1)
    return;
  BuildRoomFromLineType(d_, e_, geo_, lineType);
  ShowRoomHeaderValues();
  RefreshItemGrid();
  PaintBox1->update();
  PaintBox2->update();
}

void TComplexFormula::ShowBayWindowOpening() {
  // A negative BayWindowRow means nothing is pending. The row is reset to -1 and the name cleared
  // at the end, so each build is shown once.
  if (e_.BayWindowRow < 0) return;
  if (!e_.BayWindowNextName.empty()) {
    FillOpeningList();
    Edit28->setText(Q(e_.BayWindowNextName));
    Edit29->clear();
  }
  // The row is selected only if the opening list has that many rows.
  if (e_.BayWindowRow < ListBox3->count()) ListBox3->setCurrentRow(e_.BayWindowRow);
  RadioGroup11->SetItemIndex(1);
  Edit40->setText(Q(e_.BayWindowSill));
  e_.BayWindowRow = -1;
  e_.BayWindowNextName.clear();
}

}  // namespace vorb
