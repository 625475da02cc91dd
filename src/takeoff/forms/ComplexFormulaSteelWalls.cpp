// The steel-frame wall tool (S造外壁・内壁設定): outer or inner walls, the
// wall kinds picked from the line-kind list into their labels, the offsets
// and the button that makes the wall core lines; beside the line-kind list
// the template of a new kind name and the deletion of the created kinds.
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/data/CfWallKinds.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/items/CfWindowSteps.h"
#include "takeoff/location/CfSteelWalls.h"

namespace vorb {

namespace {

constexpr int kOuter = 0, kInner = 1;
constexpr int kToolOpen = 150;
constexpr int kWallToolLineKind = 1;
const char* const kRed = "color: #FF0000; font-weight: bold;";
const char* const kBold = "font-weight: bold;";

}  // namespace

void TComplexFormula::BuildSteelWallControls() {
  // S造外壁・内壁設定 is one of the other functions (その他の機能).
  findChild<QWidget*>("Panel180")->layout()->addWidget(CheckBox32);
  auto* panel = findChild<QWidget*>("Panel50");
  auto* g = new QGridLayout(panel);
  g->setContentsMargins(2, 2, 2, 2);
  g->setVerticalSpacing(2);
  RadioGroup9 = CfSideBySide("RadioGroup9", "", {Q("外壁"), Q("内壁")}, panel);
  RadioGroup9->SetItemIndex(kOuter);
  g->addWidget(RadioGroup9, 0, 0, 1, 4);
  QLabel *wallLabel = nullptr, *columnLabel = nullptr;
  Edit21 = CfNumberBox("Edit21", "外壁ｸﾘｱﾗﾝｽ(m)", panel, 0, &wallLabel);
  edit17 = CfNumberBox("edit17", "鉄骨周ｸﾘｱﾗﾝｽ(m)", panel, 0, &columnLabel);
  g->addWidget(wallLabel, 1, 0, 1, 2);
  g->addWidget(Edit21, 1, 2, 1, 2);
  g->addWidget(columnLabel, 2, 0, 1, 2);
  g->addWidget(edit17, 2, 2, 1, 2);
  BitBtn8 = CfButton("BitBtn8", "S造外壁芯線作成", panel);
  g->addWidget(BitBtn8, 3, 0, 1, 4);
  CheckBox107 = CfCheck("CheckBox107", "壁種ﾘｽﾄで直接指定", panel);
  g->addWidget(CheckBox107, 4, 0, 1, 4);
  Label40->setStyleSheet(kBold);
  Label55->setStyleSheet(kBold);
  // A click on a label chooses it for the next pick in the line-kind list,
  // as the choice 外壁材 / 鉄骨周 does.
  for (auto [label, choice] : {std::pair{Label40, RadioGroup10Outer}, std::pair{Label55, RadioGroup10Steel}})
    new EventHook(label, [choice](QEvent* ev) {
      if (ev->type() == QEvent::MouseButtonRelease) choice->click();
      return false;
    });

  // Under the line-kind list: the deletion of the created kinds.
  BitBtn12 = CfButton("BitBtn12", "↓作成済み壁種抹消", Panel126);
  static_cast<QVBoxLayout*>(Panel126->layout())->insertWidget(2, BitBtn12);

  connect(CheckBox32, &QCheckBox::clicked, this, [this](bool on) { CheckBox32Click(on); });
  RadioGroup9->OnClick = [this](int item) { RadioGroup9Click(item); };
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
  // Queued: the key or click that chose the template ends in the box's
  // list before the name box takes the focus.
  connect(ComboBox10, &QComboBox::activated, this, [this](int index) { ComboBox10Change(index); }, Qt::QueuedConnection);
  for (QLineEdit* box : {Edit21, edit17})
    new EventHook(box, [box](QEvent* e) {
      if (e->type() == QEvent::MouseButtonRelease) MakeReady(box);
      return false;
    });
}

void TComplexFormula::CheckBox32Click(bool on) {
  auto* panel = findChild<QWidget*>("Panel50");
  if (!on) {
    SetToolHeight(panel, 1);
    CheckBox83->setChecked(false);
    CheckBox107->setChecked(false);
    PaintBox1->update();
    return;
  }
  RadioGroup9->SetItemIndex(kOuter);
  RadioGroup10Outer->setChecked(true);
  SteelWallChoiceChanged();
  Label40->setText(Q("外壁[ ? ]"));
  Label40->setStyleSheet(kRed);
  Label55->setText(Q("鉄骨周[ ? ]"));
  ResetSteelWallPickState();
  edit17->setStyleSheet("background: #ffff00; color: #000000");
  SetToolHeight(panel, kToolOpen);
  edit17->selectAll();
  edit17->setFocus();
  CheckBox107->setChecked(true);
  SaveAndCheckBlank();
  // Adhesion of the core-line input at a fifth of the shortest steel-column
  // side; without steel columns the range stays as it is.
  if (const auto range = SteelAdhesionRange(e_)) Edit33->setText(QString::number(*range));
  PaintBox1->update();
}

void TComplexFormula::RadioGroup9Click(int item) {
  RadioGroup10Outer->setChecked(true);
  SteelWallChoiceChanged();
  Edit21->clear();
  edit17->clear();
  const bool inner = item == kInner;
  RadioGroup10Outer->setText(Q(inner ? "内壁材" : "外壁材"));
  Label40->setText(Q(inner ? "内壁[ ? ]" : "外壁[ ? ]"));
  BitBtn8->setText(Q(inner ? "内壁・鉄骨周芯線" : "外壁・鉄骨周芯線"));
  Label55->setText(Q("鉄骨周[ ? ]"));
}

bool TComplexFormula::SteelWallKindPicked(int row) {
  if (!CheckBox32->isChecked() || !e_.UnderlayShown || RadioGroup21->ItemIndex() == kWallToolLineKind ||
      e_.RoomEditState == 2 || row < 0)
    return false;
  const QString item = row == 0 ? Q(" ? ") : ListBox1->item(row)->text();
  const bool inner = RadioGroup9->ItemIndex() == kInner;
  if (RadioGroup10Outer->isChecked()) {
    Label40->setText(Q(inner ? "内壁[" : "外壁[") + item + "]");
    MakeReady(Edit21);
  } else {
    Label55->setText(Q(inner ? "独柱周[" : "鉄骨周[") + item + "]");
    MakeReady(edit17);
  }
  return true;
}

void TComplexFormula::BitBtn8Click() {
  const std::string wallLabel = S(Label40->text()), columnLabel = S(Label55->text());
  const bool complete = (!SteelLabelChosen(wallLabel) || !Edit21->text().isEmpty()) &&
                        (!SteelLabelChosen(columnLabel) || !edit17->text().isEmpty());
  if (complete) {
    SteelWallInput in;
    in.wallLabel = wallLabel;
    in.columnLabel = columnLabel;
    in.wallOffset = S(Edit21->text());
    in.columnOffset = S(edit17->text());
    in.storeyHeight = CfStoreyHeight(G().CurFloor);
    in.slabText = S(roomUi_->Edit30->text());
    if (RadioGroup9->ItemIndex() == kInner)
      MakeSteelInnerWallLines(e_, geo_, in);
    else
      MakeSteelOuterWallLines(e_, geo_, in);
    CheckBox83->setChecked(false);
    CheckBox107->setChecked(false);
    ShowCoreLineCounts();
  } else {
    ShowMessage("ｸﾘｱﾗﾝｽ値を単位mmで入力してください。");
  }
  PaintBox1->update();
}

void TComplexFormula::ComboBox10Change(int index) {
  const std::string tail = WallKindTemplateTail(S(ComboBox10->itemText(index)));
  Edit27->setText(Q(tail));
  MakeReady(Edit27, false);
  Edit27->setCursorPosition(tail.empty() ? 0 : 1);
}

void TComplexFormula::BitBtn12Click() {
  if (ListBox1->count() > 2) {
    ListBox1->setCurrentRow(2);
    ListBox1->setStyleSheet("QListWidget { background: #ffff00; }");
    const std::string first = S(ListBox1->item(2)->text());
    if (UI().Ask(MsgKind::Confirmation,
                 "壁種リスト【" + first + "】以下の作成済み壁種を抹消します。\r\nよろしいですか？", Buttons::YesNo,
                 Answer::Yes, false) == Answer::Yes) {
      std::vector<std::string> named;
      for (int i = 2; i < ListBox1->count(); ++i) named.push_back(S(ListBox1->item(i)->text()));
      RemoveCreatedWallKinds(d_.CfWallColors, named);
      FillLineTypeList();
    }
  }
  ListBox1->setStyleSheet("QListWidget { background: " + QToolTip::palette().color(QPalette::ToolTipBase).name() + "; }");
  PaintBox1->update();
}

void TComplexFormula::ResetSteelWallPickState() {
  // Only the picks and the drag frame: the lines the user drew stay.
  ClearCoreLinePicks(e_);
  CfPlanView& v = PaintBox1->View();
  v.FrameStartX = v.FrameStartY = v.FrameEndX = v.FrameEndY = 9999;
  e_.PlanFrameActive = false;
}

}  // namespace vorb
