// Columns and beams of the core-line set: the member kind (壁 柱 梁), the
// member panel in Panel131 (the column line types, RC or steel, the member
// name and size, the member list with the general master, the action 配置
// 偏芯 回転 and the deletions), and the column placement on the crossings
// by the member list and by the plan's drag frame.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "shell/Settings.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/items/CfPlanPointer.h"
#include "takeoff/items/CfWindowSteps.h"
#include "takeoff/location/CfMembers.h"

namespace vorb {

namespace {

// These are RadioGroup23 indices for the member kind. Any other index, 0 included, fills no member
// list and gets no column or beam branch below.
constexpr int kColumn = 1, kBeam = 2;
// These are RadioGroup40 indices, kept in e_.MemberAction. Only kRotate opens the Panel172 row,
// and only kPlace lets a drag frame place columns.
constexpr int kPlace = 0, kOffset = 1, kRotate = 2;
constexpr int kExteriorPage = 1;
// This colour is given to the first column line type when GetLineKindColor finds none for it, that
// is, when it returns 0.
constexpr int32_t kColumnKindColour = 0x800000;
constexpr const char* kKeepLine = "はい(Y)で抹消。いいえ(N)で現状態を保留します。";

// Yes is the default button, but only an explicit Yes answer returns true.
bool AskYes(const std::string& text) {
  return UI().Ask(MsgKind::Confirmation, text, Buttons::YesNo, Answer::Yes, false) == Answer::Yes;
}

// The text of a member list entry before "[", and between "[" and "]".
std::pair<std::string, std::string> SplitMemberText(const std::string& t) {
  // The entry text splits at the first "[" and the next "]": "C1[600*600]" gives {"C1",
  // "600*600"}. Text without "[" is all name with an empty size, and a "[" with no "]" after it
  // gives everything after the "[" as the size.
  const size_t open = t.find('[');
  if (open == std::string::npos) return {t, ""};
  const size_t close = t.find(']', open);
  return {t.substr(0, open), t.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1)};
}

}  // namespace

// Controls are added to Panel131's existing vertical layout. RadioGroup23's earlier OnClick
// handler is kept and runs before RadioGroup23Click.
void TComplexFormula::BuildMemberControls() {
  QWidget* host = lineTypePanels_[0];  // Panel131
  auto* lay = static_cast<QVBoxLayout*>(host->layout());
  // RC or steel columns in Panel175, over the column line types.
  auto* steelRow = new QHBoxLayout(Panel175);
  steelRow->setContentsMargins(0, 0, 0, 0);
  RadioGroup7 = CfSideBySide("RadioGroup7", "", {Q("RC柱"), Q("鉄骨柱")}, Panel175);
  RadioGroup7->SetItemIndex(0);
  steelRow->addWidget(RadioGroup7);

  // ｸﾞﾙｰﾌ「枠」線種指定 (CheckBox83) is one of the core-line option boxes;
  // the column kind only ticks it.
  RadioGroup40 = CfSideBySide("RadioGroup40", "", {Q("配置"), Q("偏芯"), Q("回転")}, host);
  RadioGroup40->SetItemIndex(kPlace);
  lay->addWidget(RadioGroup40);
  Panel172 = new QWidget(host);
  Panel172->setObjectName("Panel172");
  auto* rotateRow = new QHBoxLayout(Panel172);
  rotateRow->setContentsMargins(0, 0, 0, 0);
  BitBtn48 = new QPushButton(Q("指定柱回転"), Panel172);
  BitBtn48->setObjectName("BitBtn48");
  // The button starts disabled. It is enabled only by a click on list row 0 or by a found
  // selection while rotating, and its click only repaints the plan.
  BitBtn48->setEnabled(false);
  rotateRow->addWidget(BitBtn48);
  lay->addWidget(Panel172);
  // The rotate row stays collapsed until RadioGroup40Click picks kRotate.
  SetToolHeight(Panel172, 1);

  auto* boxes = new QGridLayout;
  Label38Name = new QLabel(Q("柱名"), host);
  Label39Size = new QLabel(Q("W*H(mm)"), host);
  Edit38 = new QLineEdit(host);
  Edit38->setObjectName("Edit38");
  Edit39 = new QLineEdit(host);
  Edit39->setObjectName("Edit39");
  Label38Name->setBuddy(Edit38);
  Label39Size->setBuddy(Edit39);
  Edit38->setAccessibleName(Label38Name->text());
  Edit39->setAccessibleName(Label39Size->text());
  boxes->addWidget(Label38Name, 0, 0);
  boxes->addWidget(Edit38, 0, 1);
  boxes->addWidget(Label39Size, 1, 0);
  boxes->addWidget(Edit39, 1, 1);
  lay->addLayout(boxes);
  BitBtn54 = new QPushButton(Q("汎用ﾏｽﾀ呼込"), host);
  BitBtn54->setObjectName("BitBtn54");
  lay->addWidget(BitBtn54);
  ListBox20 = new QListWidget(host);
  ListBox20->setObjectName("ListBox20");
  ListBox20->setAccessibleName(Q("メンバ"));
  // A stretch factor of 1 lets the member list take the panel's spare height.
  lay->addWidget(ListBox20, 1);
  auto* deleteRow = new QHBoxLayout;
  BitBtn22 = new QPushButton(Q("全柱抹消"), host);
  BitBtn22->setObjectName("BitBtn22");
  BitBtn11 = new QPushButton(Q("指定柱抹消"), host);
  BitBtn11->setObjectName("BitBtn11");
  deleteRow->addWidget(BitBtn22);
  deleteRow->addWidget(BitBtn11);
  lay->addLayout(deleteRow);

  RadioGroup23->OnClick = [this, arrange = RadioGroup23->OnClick](int item) {
    if (arrange) arrange(item);
    RadioGroup23Click(item);
  };
  RadioGroup40->OnClick = [this](int item) { RadioGroup40Click(item); };
  // Switching between RC and steel sends the typing back to the member name.
  RadioGroup7->OnClick = [this](int) { FocusMemberName(); };
  connect(BitBtn48, &QPushButton::clicked, this, [this] { PaintBox1->update(); });
  connect(BitBtn54, &QPushButton::clicked, this, [this] { BitBtn54Click(); });
  connect(BitBtn22, &QPushButton::clicked, this, [this] { BitBtn22Click(); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
  connect(ListBox20, &QListWidget::itemClicked, this, [this] { ListBox20MouseUp(); });
  // A chosen column line type is shown in yellow.
  connect(ListBox27, &QListWidget::itemClicked, this,
          [this] { ListBox27->setStyleSheet(QStringLiteral("QListWidget { background: #FFFF00; }")); });
  // A mouse release selects the whole name but still passes on. Enter is consumed and moves to the
  // size box with its text selected.
  new EventHook(Edit38, [this](QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
      FocusMemberName();
      return false;
    }
    if (!IsEnterPress(e)) return false;
    Edit39->setFocus();
    Edit39->selectAll();
    return true;
  });
  // Enter in the size box is consumed and commits the member through Edit39Enter.
  new EventHook(Edit39, [this](QEvent* e) {
    if (!IsEnterPress(e)) return false;
    Edit39Enter();
    return true;
  });
}

void TComplexFormula::FocusMemberName() {
  Edit38->setFocus();
  Edit38->selectAll();
}

// The column or beam member set is chosen by the current kind. The list is refilled with no
// current row, so the next click picks a row fresh.
void TComplexFormula::FillFrameMemberList() {
  const int kind = RadioGroup23->ItemIndex();
  if (kind != kColumn && kind != kBeam) return;
  const auto texts = vorb::FillFrameMemberList(kind == kColumn ? d_.CfColumnMembers : d_.CfBeamMembers, kind == kColumn);
  ListBox20->clear();
  for (const std::string& t : texts) ListBox20->addItem(Q(t));
  ListBox20->setCurrentRow(-1);
}

// The order matters here. The old kind is committed by LeaveMemberKind while e_.MemberKind still
// holds it, and the new kind is stored only at the end.
void TComplexFormula::RadioGroup23Click(int item) {
  if (auto* other = findChild<QCheckBox*>("CheckBox78")) other->setChecked(false);
  RadioGroup21->SetItemIndex(0);
  ArrangeTabPanels();
  Edit38->clear();
  Edit39->clear();
  if (CheckBox74) CheckBox74->setChecked(false);
  if (item == kColumn) {
    BitBtn22->setText(Q("全柱抹消"));
    BitBtn11->setText(Q("指定柱抹消"));
  } else if (item == kBeam) {
    BitBtn22->setText(Q("全梁抹消"));
    BitBtn11->setText(Q("指定梁抹消"));
  }
  // The action group is collapsed, then reopened at height 50 for columns only, so beams never see
  // 配置 偏芯 回転.
  SetToolHeight(RadioGroup40, 1);
  if (CheckBox83) CheckBox83->setChecked(item == kColumn);
  if (item == kColumn) SetToolHeight(RadioGroup40, 50);
  // Rotation does not carry over into a new kind, so the action falls back to placing.
  if (e_.MemberAction == kRotate) {
    RadioGroup40->SetItemIndex(kPlace);
    e_.MemberAction = kPlace;
  }
  SetToolHeight(Panel172, 1);
  auto* beams = findChild<QCheckBox*>("CheckBox94");
  if (beams) beams->setChecked(false);
  // The previous kind gives its working lists back.
  LeaveMemberKind();
  if (item == kColumn || item == kBeam) {
    // The first ListBox1 row containing "*RC柱" or "*RC梁" becomes current. If none does, no row is
    // current.
    const std::string mark = item == kColumn ? "*RC柱" : "*RC梁";
    ListBox1->setCurrentRow(-1);
    for (int i = 0; i < ListBox1->count(); ++i)
      if (S(ListBox1->item(i)->text()).find(mark) != std::string::npos) {
        ListBox1->setCurrentRow(i);
        break;
      }
    FillFrameMemberList();
    if (item == kColumn) {
      // The column line types come back at their own height after the
      // beam mode collapsed them.
      ListBox27->setMinimumHeight(0);
      ListBox27->setMaximumHeight(QWIDGETSIZE_MAX);
      ListBox27->show();
      ListBox27->clear();
      ListBox27->setStyleSheet(QString());
      for (const std::string& name : ColumnLineTypes(d_, scheduleRoomSet_)) ListBox27->addItem(Q(name));
      ListBox27->setCurrentRow(0);
      const std::string first = S(ListBox27->item(0)->text());
      // The lookup runs on a copy of the colours. The entry added is "name\colour" for the current
      // page.
      std::vector<CfNamedEntryRec> colours = d_.CfWallColors;
      if (GetLineKindColor(colours, first) == 0)
        d_.CfWallColors.push_back(NamedEntry(currentPage_, first + "\\" + ColorToText(kColumnKindColour)));
      Label38Name->setText(Q("柱名"));
      Label39Size->setText(Q("W*H(mm)"));
      // Column lines are set aside before the wall lists are rebuilt and the crossings are
      // computed from them.
      SetAsideColumnLines(e_);
      RebuildWallLineLists();
      BuildIntersectionPoints(e_);
    } else {
      if (beams) beams->setChecked(true);
      Label38Name->setText(Q("梁名"));
      Label39Size->setText(Q("B*D(mm)"));
      BuildBeamBaseLines();
    }
    Edit38->setAccessibleName(Label38Name->text());
    Edit39->setAccessibleName(Label39Size->text());
    FocusMemberName();
  }
  e_.MemberKind = item;
  PaintBox1->update();
}

// This acts only in column kind, setting column lines aside again and recomputing the crossings.
void TComplexFormula::ColumnModeFollowsUnderlay() {
  if (e_.MemberKind != kColumn) return;
  SetAsideColumnLines(e_);
  BuildIntersectionPoints(e_);
}

// Beams are committed and any rotation is finished whatever the kind. Column lines are merged back
// into geo_ before the working lists are emptied, and MemberKind ends at 0.
void TComplexFormula::LeaveMemberKind() {
  CommitPlacedBeams(e_, true);
  FinishColumnRotation(e_);
  if (e_.MemberKind == kColumn) {
    MergeColumnLines(e_, geo_);
    e_.CfColumnLines.clear();
    e_.CfColumnIndex.clear();
  }
  e_.MemberKind = 0;
}

// Any rotation is finished before the action changes. Column traces and the ints at offsets 0 and
// 4 of each beam segment are zeroed.
void TComplexFormula::RadioGroup40Click(int item) {
  FinishColumnRotation(e_);
  Edit38->clear();
  Edit39->clear();
  BitBtn48->setEnabled(false);
  e_.MemberAction = item;
  SetToolHeight(Panel172, item == kRotate ? 25 : 1);
  for (CfCoreLineRec& l : e_.CfColumnLines) l.SetTrace(0);
  for (CfSegRec& g : e_.CfBeamLineSegs) {
    g.SetI32(0, 0);
    g.SetI32(4, 0);
  }
  PaintBox1->update();
}

// On Refused, the size box keeps the focus. On Kept, the list is not refilled. On Resized columns,
// the wall line lists are rebuilt as well.
void TComplexFormula::Edit39Enter() {
  MemberInput in;
  in.columns = RadioGroup23->ItemIndex() == kColumn;
  in.steel = RadioGroup7->ItemIndex() == 1;
  in.name = S(Edit38->text());
  in.size = S(Edit39->text());
  const MemberEntry done = EnterFrameMember(d_, e_, geo_, in);
  if (done == MemberEntry::Refused) {
    Edit39->setFocus();
    Edit39->selectAll();
    return;
  }
  if (done != MemberEntry::Kept) FillFrameMemberList();
  if (done == MemberEntry::Resized && in.columns) RebuildWallLineLists();
  PaintBox1->update();
  FocusMemberName();
}

void TComplexFormula::BitBtn54Click() {
  LoadBeamsMember(d_);
  FillFrameMemberList();
}

void TComplexFormula::ListBox20MouseUp() {
  const int row = ListBox20->currentRow();
  if (row < 0) return;
  const std::string chosen = S(ListBox20->item(row)->text());
  // Row 0 clears both boxes and enables 指定柱回転. Any other row fills the name and size from its
  // text.
  if (row > 0) {
    const auto [name, size] = SplitMemberText(chosen);
    Edit38->setText(Q(name));
    Edit39->setText(Q(size));
  } else {
    Edit38->clear();
    Edit39->clear();
    BitBtn48->setEnabled(true);
  }
  if (RadioGroup23->ItemIndex() == kColumn) {
    ColumnPlacement p;
    if (ListBox27->currentItem()) p.lineType = S(ListBox27->currentItem()->text());
    // A missing line type turns the list red, against the yellow a chosen one gets.
    if (p.lineType.empty()) ListBox27->setStyleSheet(QStringLiteral("QListWidget { background: #FF0000; }"));
    p.memberText = chosen;
    p.storeyHeight = CfStoreyHeight(G().CurFloor);
    p.slabText = S(roomUi_->Edit30->text());
    // The frame kind from RadioGroup26 counts only on the exterior page, and is 0 elsewhere.
    p.frameKind = currentPage_ == kExteriorPage ? RadioGroup26->ItemIndex() : 0;
    // When columns of this member are placed, frame edge links are cleared and the placement
    // settled. Otherwise, outside the offset action, the placed columns keyed "name[size]" from
    // the boxes are selected, and rotation is enabled if some were found.
    if (PlaceColumnsOfMember(e_, geo_, p)) {
      for (CfSegRec& edge : geo_.WorkFrameEdges) edge.SetLink(0);
      SettleColumnPlacement(e_, geo_);
      RebuildWallLineLists();
    } else if (e_.MemberAction != kOffset) {
      if (SelectColumnsOfMember(e_, geo_, S(Edit38->text()) + "[" + S(Edit39->text()) + "]") && e_.MemberAction == kRotate)
        BitBtn48->setEnabled(true);
    }
  }
  PaintBox1->update();
}

// After a Yes, every column ("柱") or every beam ("") is removed.
void TComplexFormula::BitBtn22Click() {
  const int kind = RadioGroup23->ItemIndex();
  if (kind == kColumn) {
    if (AskYes(std::string("現壁紙に配置されている全ての柱を抹消します。\r\n") + kKeepLine)) RemoveColumnLines(e_, "柱");
  } else if (kind == kBeam) {
    if (AskYes(std::string("現壁紙に配置されている全ての梁を抹消します。\r\n") + kKeepLine)) RemovePlacedBeams(e_, "");
  }
  PaintBox1->update();
}

void TComplexFormula::BitBtn11Click() {
  const int kind = RadioGroup23->ItemIndex();
  const std::string name = S(Edit38->text());
  // For example, name "C1" and size "600*600" give "C1[600*600]". Columns are removed by "=" plus
  // this key, beams by the key alone.
  const std::string key = name + "[" + S(Edit39->text()) + "]";
  if (kind == kColumn) {
    if (name.empty())
      ShowMessage("下の柱リストから抹消したい柱メンバをクリック指定してください。");
    else if (AskYes("配置されている柱" + key + "を抹消します。\r\n" + kKeepLine))
      RemoveColumnLines(e_, "=" + key);
  } else if (kind == kBeam) {
    if (name.empty())
      ShowMessage("下の梁リストから抹消したい梁メンバをクリック指定してください。");
    else if (AskYes("配置されている梁" + key + "を抹消します。\r\n" + kKeepLine))
      RemovePlacedBeams(e_, key);
  }
  PaintBox1->update();
}

// The drag frame's pixel corners go through the plan transform into plan coordinates, then form a
// slanted or upright four-corner frame.
std::array<GeoPoint, 4> TComplexFormula::PlanFrameMetres(bool oblique) {
  const CfPlanView& v = PaintBox1->View();
  const PlanTransform t = PlanTransformOf(e_, v);
  const GeoPoint a = PixelToPlan(t, v.FrameStartX, v.FrameStartY), b = PixelToPlan(t, v.FrameEndX, v.FrameEndY);
  return oblique ? ObliqueFrame(a, b) : RectFrame(a, b);
}

// Rotation turns the columns in the frame. Placing needs a drawn frame, since 9999 is the value
// the mode switches give a cleared frame. The offset action does nothing here.
void TComplexFormula::PlaceColumnsInFrame() {
  if (e_.MemberAction == kRotate) return TurnColumnsInPlanFrame();
  if (e_.MemberAction != kPlace || PaintBox1->View().FrameEndX == 9999) return;
  vorb::PlaceColumnsInFrame(e_, geo_, PlanFrameMetres(false));
}

// Column lines are selected only when OffsetFrameMetres yields a frame.
void TComplexFormula::FrameSelectColumnLines() {
  if (const auto frame = OffsetFrameMetres()) vorb::FrameSelectColumnLines(e_, geo_, *frame);
}

}  // namespace vorb
