// Openings placed on core lines: the opening panel (the action, the list of
// opening types, the position of the next opening, a new opening type), the
// preview and the click on the plan, the openings marked for deletion; and
// the exterior kinds of core lines on the 外部 tab with the outer-frame
// reference of the parapet kind.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "plan/forms/PlanLayoutApply.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/items/CfOpeningNames.h"
#include "takeoff/location/CfCoreLineOpenings.h"
#include "takeoff/location/CfExteriorKinds.h"

namespace vorb {

namespace {

// Runs the opening panel of the take-off window. BuildOpeningPanel lays out the place / delete-one
// / delete-all choice, the opening-type list, the position and sill boxes and the new-opening
// entry, and wires their events to the routines below. Choosing the wall tool's 開口 item clears
// core-line marks and refills the list. Pointer moves either preview a placement or track fittings
// for deletion, and clicks place or delete through the vorb helpers, which change e_ and d_. Most
// changes end with ShowCoreLineCounts and a repaint of PaintBox1, and the exterior-kind choice
// re-splits core lines.
constexpr int kOpeningPlace = 0, kOpeningDeleteOne = 1, kOpeningDeleteAll = 2;
// Index of 開口 in RadioGroup21; the wrapper set in BuildOpeningPanel runs OpeningToolChosen for
// this item only.
constexpr int kWallToolOpening = 2;
// Index of the parapet kind in RadioGroup26; ExteriorKindChosen checks the outer frame for it only
// when currentPage_ is 1.
constexpr int kParapetKind = 2;

constexpr const char* kNoFittingsMessage = "建具リストが入力されていません。メインメニューの建具開口で建具を登録してください。";
constexpr const char* kDeleteAllQuestion =
    "現壁紙に配置されている全ての開口を抹消します。\r\nはい(Y)で抹消。いいえ(N)で現状態を保留します。";
constexpr const char* kNameTakenMessage = "この名称は既に使用されています。別名で作成してください。";

// The size caption of a new opening's name: a dummy's in red.
struct SizeCaption {
  const char* text;
  bool red;
};
// Only the first three characters decide. OPB, OPC and OPS get their own captions in red, and OPM
// gets W*H in red. Any other name gets W*H in black, including the empty name used to reset the
// label. A name shorter than three characters is compared whole, so "OP" falls to the default.
SizeCaption SizeCaptionOf(const std::string& name) {
  const std::string head = name.substr(0, 3);
  if (head == "OPB") return {"開高さ                  m", true};
  if (head == "OPC") return {"腰高*H                  m", true};
  if (head == "OPS") return {"開巾                    m", true};
  return {"W*H                     m", head == "OPM"};
}

// A box with its label on a row of its own.
QLineEdit* BoxWithLabel(const char* name, const char* caption, QWidget* parent, QBoxLayout* into) {
  auto* row = new QHBoxLayout;
  into->addLayout(row);
  return CfNumberBoxIn(row, name, caption, parent, 0, 1);
}

// A radio group of a few short captions shows them in one row.
void InOneRow(vorb::RadioGroup* g) {
  const QList<QRadioButton*> buttons = g->findChildren<QRadioButton*>();
  // Deleting a QLayout leaves its widgets alive as children of g, so the buttons collected above
  // can be moved into the new row.
  delete g->layout();
  auto* row = new QHBoxLayout(g);
  row->setContentsMargins(4, 0, 4, 0);
  for (QRadioButton* b : buttons) row->addWidget(b);
}

// The first core line the preview picked (−1 none).
int PickedCoreLine(const CfEditor& e) {
  // Returns the lowest index whose Pick() is 1, even if several lines are picked.
  for (size_t i = 0; i < e.CfCurCoreLines.size(); ++i)
    if (e.CfCurCoreLines[i].Pick() == 1) return static_cast<int>(i);
  return -1;
}

}  // namespace

void TComplexFormula::BuildOpeningPanel(QWidget* host) {
  auto* lay = static_cast<QVBoxLayout*>(host->layout());
  if (!lay) lay = new QVBoxLayout(host);
  lay->setContentsMargins(2, 2, 2, 2);
  lay->setSpacing(2);
  RadioGroup5 = new vorb::RadioGroup("RadioGroup5", {Q("配置"), Q("個消"), Q("全消")}, host);
  RadioGroup5->SetItemIndex(kOpeningPlace);
  InOneRow(RadioGroup5);
  lay->addWidget(RadioGroup5);
  Label14 = new QLabel(host);
  Label14->setObjectName("Label14");
  lay->addWidget(Label14);
  ListBox3 = new QListWidget(host);
  ListBox3->setObjectName("ListBox3");
  ListBox3->setAccessibleName(Q("建具"));
  lay->addWidget(ListBox3, 1);
  CheckBox30 = new QCheckBox(Q("建具位置リスト優先"), host);
  CheckBox30->setObjectName("CheckBox30");
  lay->addWidget(CheckBox30);
  RadioGroup11 = new vorb::RadioGroup("RadioGroup11", {Q("掃"), Q("腰"), Q("天")}, host);
  RadioGroup11->SetItemIndex(0);
  InOneRow(RadioGroup11);
  lay->addWidget(RadioGroup11);
  Edit40 = BoxWithLabel("Edit40", "腰高(m)", host, lay);
  Edit40->setText("0.900");
  RadioGroup16 = new vorb::RadioGroup("RadioGroup16", {Q("ﾀﾞﾐｰ"), Q("一般")}, host);
  InOneRow(RadioGroup16);
  RadioGroup16->setToolTip(Q("ﾀﾞﾐｰ開口の名称はOPBかOPCで始めます。"));
  lay->addWidget(RadioGroup16);
  Edit28 = BoxWithLabel("Edit28", "新規建具名", host, lay);
  // The label starts with the default W*H caption, the same as an empty name gives.
  Label44 = new QLabel(Q(SizeCaptionOf("").text), host);
  Label44->setObjectName("Label44");
  lay->addWidget(Label44);
  Edit29 = new QLineEdit(host);
  Edit29->setObjectName("Edit29");
  Edit29->setAccessibleName(Q("建具サイズ"));
  Label44->setBuddy(Edit29);
  lay->addWidget(Edit29);

  connect(ListBox3, &QListWidget::itemClicked, this, [this] { ShowChosenOpening(); });
  RadioGroup5->OnClick = [this](int item) { RadioGroup5Click(item); };
  RadioGroup11->OnClick = [this](int item) { RadioGroup11Click(item); };
  // Switching between dummy and general suggests a fresh name of that kind; index 0 is the dummy
  // kind, as SuggestNewOpeningName tests ItemIndex() == 0.
  RadioGroup16->OnClick = [this](int) {
    MakeReady(Edit28, false);
    SuggestNewOpeningName();
  };
  new EventHook(Edit28, [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    if (IsEnterPress(e)) {
      Edit28Enter();
      return true;
    }
    // Any other key means the name is changing, so the caption goes back to the default and loses
    // its red. Returning false lets the key still reach the box.
    const SizeCaption c = SizeCaptionOf("");
    Label44->setText(Q(c.text));
    Label44->setStyleSheet(QString());
    return false;
  });
  new EventHook(Edit29, [this](QEvent* e) {
    if (!IsEnterPress(e)) return false;
    // Index -1 leaves neither dummy nor general chosen once the opening has been created from the
    // two boxes.
    RadioGroup16->SetItemIndex(-1);
    CreateNewOpening();
    return true;
  });
  // The wall tool 開口 and the exterior kinds reach this panel's routines
  // after the arrangement their clicks already make.
  RadioGroup21->OnClick = [this, arrange = RadioGroup21->OnClick](int item) {
    if (arrange) arrange(item);
    if (item == kWallToolOpening) OpeningToolChosen();
  };
  RadioGroup26->OnClick = [this, arrange = RadioGroup26->OnClick](int item) {
    if (arrange) arrange(item);
    ExteriorKindChosen(item);
  };
  FillOpeningList();
}

void TComplexFormula::FillOpeningList() {
  ListBox3->clear();
  // The box is cleared first and then set from list.PositionMarks, so its state always matches the
  // current list.
  CheckBox30->setChecked(false);
  const CfOpeningList list = OpeningListEntries(d_.CfOpeningTypes);
  for (const std::string& entry : list.Entries) ListBox3->addItem(Q(entry));
  // No row is chosen after a refill, so ShowChosenOpening and the placement routines see row -1
  // until a row is clicked.
  ListBox3->setCurrentRow(-1);
  CheckBox30->setChecked(list.PositionMarks);
}

void TComplexFormula::ShowChosenOpening() {
  const int row = ListBox3->currentRow();
  const std::string entry = row >= 0 ? S(ListBox3->item(row)->text()) : std::string();
  TakeChosenOpening(d_, e_, row, entry);
  // The label always shows the chosen name followed by "x1", even when the name is empty.
  Label14->setText(Q(e_.ChosenOpeningName + "x1"));
  // The recorded position and sill override the boxes only when 建具位置リスト優先 is checked and a
  // position exists for the name.
  if (!CheckBox30->isChecked()) return;
  const std::optional<CfOpeningPosition> pos = OpeningPositionOfName(e_.ChosenOpeningName);
  if (!pos) return;
  RadioGroup11->SetItemIndex(pos->Position);
  Edit40->setText(Q(pos->Sill));
}

void TComplexFormula::SuggestNewOpeningName() {
  Edit28->setText(Q(vorb::SuggestNewOpeningName(d_.CfOpeningTypes, RadioGroup16->ItemIndex() == 0)));
  // Moves the cursor to the end without selecting, so typing appends to the suggestion.
  Edit28->end(false);
}

void TComplexFormula::Edit28Enter() {
  const std::string name = S(Edit28->text());
  const SizeCaption c = SizeCaptionOf(name);
  Label44->setText(Q(c.text));
  Label44->setStyleSheet(c.red ? "color: red" : QString());
  // Names are compared exactly. On a duplicate, focus returns to the name box and the size box is
  // left untouched.
  for (const CfOpeningTypeRec& t : d_.CfOpeningTypes)
    if (t.Name() == name) {
      ShowMessage(kNameTakenMessage);
      Edit28->setFocus();
      return;
    }
  Edit29->clear();
  MakeReady(Edit29);
}

void TComplexFormula::CreateNewOpening() {
  if (!vorb::CreateNewOpening(d_, S(Edit28->text()), S(Edit29->text()))) {
    // On failure the size text is selected for retyping. On success the list is refilled, which
    // clears the chosen row.
    Edit29->setFocus();
    Edit29->selectAll();
    return;
  }
  FillOpeningList();
  ShowCoreLineCounts();
}

void TComplexFormula::RadioGroup5Click(int item) {
  // Only delete-all acts here; 配置 and 個消 take effect through the pointer routines.
  if (item == kOpeningDeleteAll) {
    if (UI().Ask(MsgKind::Confirmation, kDeleteAllQuestion, Buttons::YesNo, Answer::No, false) == Answer::Yes) {
      e_.CfCurOpeningIndex.clear();
      e_.CfCurOpeningSegs.clear();
      ShowCoreLineCounts();
      PaintBox1->update();
    }
    // Whatever the answer, the choice returns to placement, so delete-all never stays selected.
    RadioGroup5->SetItemIndex(kOpeningPlace);
  }
}

void TComplexFormula::RadioGroup11Click(int item) {
  // Only the waist position, index 1, needs a sill height, so only it moves focus to Edit40.
  if (item != 1) return;
  Edit40->setFocus();
  Edit40->selectAll();
}

void TComplexFormula::OpeningToolChosen() {
  // Clears the preview and every core line's trace and pick marks so no stale highlight stays on
  // the plan.
  e_.OpeningPreviewFound = false;
  for (CfCoreLineRec& l : e_.CfCurCoreLines) {
    l.SetTrace(0);
    l.SetPick(0);
  }
  FillOpeningList();
  if (ListBox3->count() == 0) {
    ShowMessage(kNoFittingsMessage);
  } else {
    // The first type is chosen at once, so a click can place an opening without first choosing
    // from the list.
    ListBox3->setCurrentRow(0);
    ShowChosenOpening();
  }
  SuggestNewOpeningName();
  PaintBox1->update();
}

bool TComplexFormula::PreviewOpeningOnCoreLine(Qt::KeyboardModifiers s, int x, int y) {
  // Deleting one opening tracks the openings instead; deleting all needs
  // no pointer: neither picks a wall line to place on.
  if (RadioGroup5->ItemIndex() != kOpeningPlace) {
    if (RadioGroup5->ItemIndex() == kOpeningDeleteOne) TrackFittingUnderPointer(s, x, y);
    return false;
  }
  const GeoPoint p = PixelToPlan(PlanTransformOf(e_, PaintBox1->View()), x, y);
  const int before = PickedCoreLine(e_);
  const int row = ListBox3->currentRow();
  const std::string text = row >= 0 ? S(ListBox3->item(row)->text()) : std::string();
  // Returns whether the helper's result differs from the line picked before the call; for example,
  // 3 before and 3 after gives false.
  return vorb::PreviewOpeningOnCoreLine(e_, geo_, p.x, p.y, text) != before;
}

void TComplexFormula::PlaceOrDeleteOpening(Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
  if (RadioGroup5->ItemIndex() != kOpeningPlace) return;
  // CurCoreLine is used when it is in range and still picked. Otherwise the first picked line is
  // used, which is -1 when none is picked.
  const bool current = e_.CurCoreLine >= 0 && static_cast<size_t>(e_.CurCoreLine) < e_.CfCurCoreLines.size() &&
                       e_.CfCurCoreLines[static_cast<size_t>(e_.CurCoreLine)].Pick() == 1;
  const int line = current ? e_.CurCoreLine : PickedCoreLine(e_);
  CfOpeningChoice c;
  c.Row = ListBox3->currentRow();
  if (c.Row >= 0) c.RowText = S(ListBox3->item(c.Row)->text());
  c.Underlay = e_.UnderlayName;
  // With no position chosen (-1), position 0 (掃) is used.
  c.Position = std::max(RadioGroup11->ItemIndex(), 0);
  c.SillText = S(Edit40->text());
  // Any button but the left passes true. Nothing is recounted or repainted when the helper reports
  // no change.
  if (!vorb::PlaceOrDeleteOpening(e_, geo_, line, b != Qt::LeftButton, c)) return;
  ShowCoreLineCounts();
  PaintBox1->update();
}

void TComplexFormula::TrackFittingUnderPointer(Qt::KeyboardModifiers, int x, int y) {
  const GeoPoint p = PixelToPlan(PlanTransformOf(e_, PaintBox1->View()), x, y);
  vorb::TrackFittingUnderPointer(e_, p.x, p.y);
}

void TComplexFormula::DeleteMarkedFittings() {
  // When nothing was deleted, the counts and the plan are left as they are.
  if (vorb::DeleteMarkedFittings(e_) == 0) return;
  ShowCoreLineCounts();
  PaintBox1->update();
}

void TComplexFormula::ExteriorKindChosen(int item) {
  RestoreHeldCoreLines(e_);
  SplitCoreLinesByExteriorKind(e_, currentPage_, item);
  // The outer-frame check happens only for the parapet kind on page 1; other kinds just repaint.
  if (item == kParapetKind && currentPage_ == 1) CheckOuterFrameForParapet();
  PaintBox1->update();
}

void TComplexFormula::CheckOuterFrameForParapet() {
  if (HasOuterFrameRoom(d_, e_.UnderlayName)) {
    BuildOuterFrameReference(d_, e_, geo_, e_.UnderlayName, "");
    return;
  }
  ShowMessage(kNoOuterFrameNotice);
  RadioGroup26->SetItemIndex(0);
  // Calling OnClick(0) runs the arrangement and the split for kind 0 through the wrapper. Kind 0
  // is not the parapet, so the check does not recur.
  RadioGroup26->OnClick(0);
}

}  // namespace vorb
