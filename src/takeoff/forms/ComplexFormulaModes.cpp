// The input modes of the plan over an underlay: 芯線組 ON (the core-line set
// is edited) or OFF (rooms are taken off), the wall tools 作成, 線種, 開口
// and 部屋, the exterior kinds of the 外部 tab, and what each switch resets,
// shows and asks; the option boxes of the core-line drawing (offset, snap
// range, measuring reference, group frame, roof-slope check), the start of
// a drop-wall pass with its rows' ceiling heights, and the function keys
// the header boxes take by the mode the plan is in.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/geometry/CfCoreHeights.h"
#include "takeoff/geometry/CfCoreNetwork.h"
#include "takeoff/items/CfInputModes.h"
#include "takeoff/items/CfLineInput.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfToolArrangement.h"
#include "takeoff/location/CfDropWalls.h"
#include "takeoff/location/CfLocation.h"

namespace vorb {

namespace {

enum { kToolCreate = 0, kToolLineKind = 1, kToolOpening = 2, kToolRoom = 3 };
enum { kSideFinishes = 0, kSideWallKinds = 1, kSideRooms = 2 };
constexpr int kExteriorPage = 1, kInsulationPage = 5;
constexpr int kParapet = 2;
constexpr const char* kYellowBox = "background: #ffff00; color: #000000";


QCheckBox* CheckNamed(const QObject* w, const char* name) { return w->findChild<QCheckBox*>(name); }

}  // namespace

// Which of F1 to F5 and F10 the keyboard holds: every key press and release
// of the application passes by, none is kept.
class TComplexFormula::HeldKeys : public QObject {
 public:
  explicit HeldKeys(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }
  bool Held(int key) const { return held_.count(key) > 0; }

 protected:
  bool eventFilter(QObject*, QEvent* ev) override {
    // Keys released while another program had the keyboard never come.
    if (ev->type() == QEvent::ApplicationDeactivate) held_.clear();
    if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::KeyRelease) return false;
    auto* k = static_cast<QKeyEvent*>(ev);
    if (k->isAutoRepeat()) return false;
    const int key = k->key();
    if ((key >= Qt::Key_F1 && key <= Qt::Key_F5) || key == Qt::Key_F10) {
      if (ev->type() == QEvent::KeyPress)
        held_.insert(key);
      else
        held_.erase(key);
    }
    return false;
  }

 private:
  std::set<int> held_;
};

void TComplexFormula::BuildModesControls() {
  heldKeys_ = new HeldKeys(this);
  // A click on the plan leaves the keyboard where it was: a length typed
  // into the line input is taken by the next click on the plan.
  ScrollBox1->setFocusPolicy(Qt::TabFocus);
  // The option boxes of the core-line drawing close the plan input strip.
  auto* strip = static_cast<QHBoxLayout*>(PointerTools->layout());
  CheckBox83 = CfCheck("CheckBox83", "ｸﾞﾙｰﾌ「枠」線種指定", PointerTools);
  CheckBox90 = CfCheck("CheckBox90", "屋根勾配設定確認", PointerTools);
  strip->insertWidget(strip->count() - 1, CheckBox83);
  strip->insertWidget(strip->count() - 1, CheckBox90);

  // The drop-wall pass: its rows' ceiling heights and the start of the
  // pass, collapsed until a pass is under way.
  StringGrid12 = new QTableWidget(1, 2, LeftTools);
  StringGrid12->setObjectName("StringGrid12");
  StringGrid12->setAccessibleName(Q("垂壁位置高"));
  StringGrid12->horizontalHeader()->hide();
  StringGrid12->verticalHeader()->hide();
  StringGrid12->setItem(0, 0, new QTableWidgetItem(Q("位置")));
  StringGrid12->setItem(0, 1, new QTableWidgetItem(Q("C.H.")));
  Panel174 = new QWidget(LeftTools);
  Panel174->setObjectName("Panel174");
  auto* row = new QHBoxLayout(Panel174);
  row->setContentsMargins(2, 0, 2, 0);
  BitBtn52 = new QPushButton(Q("?位置高[C.H.]確定"), Panel174);
  BitBtn52->setObjectName("BitBtn52");
  BitBtn52->setToolTip(Q("垂壁のある部分とない部分に部屋を分割して計算します。"));
  row->addWidget(BitBtn52);
  const int at = LeftToolsLayout->indexOf(RadioGroup29);
  LeftToolsLayout->insertWidget(at < 0 ? LeftToolsLayout->count() : at + 1, Panel174);
  LeftToolsLayout->insertWidget(at < 0 ? LeftToolsLayout->count() : at + 1, StringGrid12);
  SetToolHeight(Panel174, 1);
  SetToolHeight(StringGrid12, 1);

  // The mode groups: each click first commits and arranges as it did, then
  // resets what the new mode needs.
  RadioGroup21->OnClick = [this, before = RadioGroup21->OnClick](int item) {
    if (RadioGroup1->ItemIndex() == kLineAngleRight) ChooseItem(RadioGroup1, kLineAngleX);
    SetCheck(CheckNamed(this, "CheckBox78"), false);
    if (before) before(item);
    RadioGroup21Click(item);
  };
  RadioGroup27->OnClick = [this, before = RadioGroup27->OnClick](int item) {
    if (before) before(item);
    RadioGroup27Click(item);
  };
  RadioGroup26->OnClick = [this, before = RadioGroup26->OnClick](int item) {
    ChooseItem(RadioGroup21, item == 0 ? kToolRoom : kToolCreate);
    if (before) before(item);
    RadioGroup26Click(item);
  };

  connect(CheckBox80, &QCheckBox::clicked, this, [this] { CheckBox80Click(); });
  connect(CheckBox79, &QCheckBox::clicked, this, [this] { e_.SecondRefIndex = -1; });
  connect(CheckBox83, &QCheckBox::clicked, this, [this] { CheckBox83Click(); });
  connect(CheckBox90, &QCheckBox::clicked, this, [this] { CheckBox90Click(); });
  // Every tick and untick, the window's own included, reaches the plan.
  connect(CheckBox90, &QCheckBox::toggled, this, [this](bool on) {
    PaintBox1->View().RoofSlopeCheck = on;
    PaintBox1->update();
  });
  connect(BitBtn52, &QPushButton::clicked, this, [this] { BitBtn52Click(); });
  // The snap range and the offset: a click readies the box for typing and
  // ends the other's entry; Enter ends the offset's.
  new EventHook(Edit33, [this](QEvent* ev) {
    if (ev->type() == QEvent::MouseButtonRelease) {
      MakeReady(Edit33, false);
      Edit34->setProperty("tag", 0);
    }
    return false;
  });
  new EventHook(Edit34, [this](QEvent* ev) {
    if (ev->type() == QEvent::MouseButtonRelease) {
      // The snap range kept while the offset is on stays kept.
      MakeReady(Edit34, false);
      Edit34->setProperty("tag", 1);
    } else if (ev->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(ev)->key())) {
      Edit34->setProperty("tag", 0);
    }
    return false;
  });
  // The ceiling heights show three decimals once a row is left or entered.
  connect(StringGrid12, &QTableWidget::currentCellChanged, this, [this] { StringGrid12Format(); });
  new EventHook(StringGrid12, [this](QEvent* ev) {
    if (ev->type() == QEvent::KeyRelease && IsEnterKey(static_cast<QKeyEvent*>(ev)->key())) StringGrid12Format();
    return false;
  });
  BuildLineAidControls();
}

void TComplexFormula::ChooseItem(vorb::RadioGroup* g, int item) {
  if (!g || g->ItemIndex() == item) return;
  g->SetItemIndex(item);
  if (item >= 0 && g->OnClick) g->OnClick(item);
}

void TComplexFormula::SetCheck(QCheckBox* box, bool on) {
  if (box && box->isChecked() != on) box->click();
}

void TComplexFormula::RadioGroup21Click(int item) {
  CfPlanView& v = PaintBox1->View();
  if (item >= kToolOpening) SetCheck(CheckBox74, false);
  // 開口詳細 and 済所 come back as they were before 開口 and 部屋 forced them.
  if (auto* detail = CheckNamed(this, "CheckBox13")) detail->setChecked(checkBox13Tag_ == 1);
  if (auto* done = CheckNamed(this, "CheckBox51")) done->setChecked(checkBox51Tag_ == 1);
  e_.OpeningPreviewFound = false;
  Edit34->setProperty("tag", 0);
  Edit35->setProperty("tag", 0);
  PaintBox4->update();
  CheckBox81->setChecked(true);
  Edit33->setStyleSheet(kYellowBox);
  e_.MeasureRefLine = -1;
  SetCheck(CheckBox80, false);
  if (item != kToolRoom && DropWallGridOpen()) {
    AbandonDropWallPass(e_);
    CloseDropWallGrid();
    ResetRoomView();
  }
  if (item != kToolOpening) lineTypePanels_[kLtPanel16 - 1]->hide();
  if (!e_.CfCurCoreLines.empty() && e_.CfCurCoreLines.back().b[12] == 0) e_.CfCurCoreLines.pop_back();
  CloseEditedRoom();
  BuildFrameFromCoreLines(geo_, e_.CfCurCoreLines, !(currentPage_ == kExteriorPage && RadioGroup26->ItemIndex() == kParapet));
  SetCheck(CheckNamed(this, "CheckBox37"), false);
  switch (item) {
    case kToolCreate:
      BuildGridIntersections(e_);
      Edit33->setEnabled(true);
      ClearCoreLineStates(e_.CfCurCoreLines);
      MergeCollinearCoreLines(e_.CfCurCoreLines);
      ChooseItem(RadioGroup29, kSideWallKinds);
      break;
    case kToolLineKind:
      SetCheck(CheckBox83, true);
      if (auto* direct = CheckNamed(this, "CheckBox107")) direct->setEnabled(true);
      Edit33->setEnabled(false);
      ChooseItem(RadioGroup29, kSideWallKinds);
      break;
    case kToolOpening:
      if (auto* detail = CheckNamed(this, "CheckBox13")) {
        checkBox13Tag_ = detail->isChecked() ? 1 : 0;
        if (ListBox3->count() > 0) detail->setChecked(true);
      }
      ClearCoreLineStates(e_.CfCurCoreLines);
      break;
    case kToolRoom: {
      if (auto* done = CheckNamed(this, "CheckBox51")) {
        checkBox51Tag_ = done->isChecked() ? 1 : 0;
        done->setChecked(true);
      }
      if (!MarkNamedCoreLines(e_.CfCurCoreLines)) {
        const std::string question =
            RoomToolTrimQuestion(currentPage_, RadioGroup26->ItemIndex(), Checked("CheckBox22"));
        if (UI().Ask(MsgKind::Confirmation, question, Buttons::YesNo, Answer::Yes, false) == Answer::Yes)
          TrimUnnamedCoreLines(geo_, e_.CfCurCoreLines, e_.CfCurOpeningIndex, e_.CfCurOpeningSegs, e_.OpeningReachText);
      }
      ClearCoreLineStates(e_.CfCurCoreLines);
      if (currentPage_ == kExteriorPage && RadioGroup26->ItemIndex() == kParapet) {
        if (e_.CfCurCoreLines.empty()) {
          ShowMessage(kParapetNeedsFrameMessage);
          ChooseItem(RadioGroup21, kToolCreate);
          ShowCoreLineCounts();
          PaintBox1->update();
          return;
        }
      } else {
        MergeCollinearCoreLines(e_.CfCurCoreLines);
      }
      ChooseItem(RadioGroup29, kSideFinishes);
      break;
    }
    default: break;
  }
  v.FrameStartX = v.FrameStartY = v.FrameEndX = v.FrameEndY = 9999;
  ShowCoreLineCounts();
  PaintBox1->update();
}

void TComplexFormula::CloseEditedRoom() {
  // A room open or being drawn is closed (the click committed an open one
  // first); a schedule room only chosen for the next room click stays.
  const bool drawing = e_.RoomEditState == 1 && !e_.Room.lines[CfRoomRecords::kLines].empty();
  if (e_.RoomEditState < 2 && !drawing) return;
  roomUi_->Edit1->clear();
  e_.RoomEditState = 0;
  ResetRoomView();
}

void TComplexFormula::RadioGroup27Click(int item) {
  CfPlanView& v = PaintBox1->View();
  SetCheck(CheckNamed(this, "CheckBox78"), false);
  StripPassNamePrefix(e_);
  Edit34->setProperty("tag", 0);
  Edit35->setProperty("tag", 0);
  e_.PlanFrameActive = false;
  v.FrameStartX = v.FrameStartY = v.FrameEndX = v.FrameEndY = 9999;
  if (auto* box = findChild<QWidget*>("Panel39")) box->setProperty("tag", 0);
  e_.LineAnchorX = 0;
  SetToolHeight(RadioGroup26, 1);
  SetCheck(CheckBox90, false);
  SetToolHeight(toolGroups_[kToolPanel111], 1);
  FillLineTypeList();
  const bool on = item == 0;
  if (on) {
    ChooseItem(RadioGroup23, 0);
    BitBtn46->setEnabled(true);
    ChooseItem(RadioGroup21, kToolCreate);
    Edit33->setEnabled(true);
    e_.MeasureRefLine = -1;
    if (auto* adjust = CheckNamed(this, "CheckBox88")) adjust->setEnabled(true);
    ChooseItem(RadioGroup29, kSideWallKinds);
  } else {
    // Out of the core-line set no tool forces 開口詳細 or 済所 any more.
    if (auto* detail = CheckNamed(this, "CheckBox13")) detail->setChecked(checkBox13Tag_ == 1);
    if (auto* done = CheckNamed(this, "CheckBox51")) done->setChecked(checkBox51Tag_ == 1);
    SetCheck(CheckBox74, false);
    lineTypePanels_[kLtPanel28 - 1]->hide();
    Panel126->hide();
    BitBtn46->setEnabled(false);
    CloseEditedRoom();
    ChooseItem(RadioGroup29, kSideRooms);
  }
  PaintBox1->update();
  if (currentPage_ == kInsulationPage) ChooseItem(RadioGroup21, kToolRoom);
  // The placed openings lose their marks.
  for (CfSegRec& s : e_.CfCurOpeningSegs) s.SetLink(0);
  if (currentPage_ == kExteriorPage && on) {
    SetToolHeight(RadioGroup26, 60);
    ChooseItem(RadioGroup21, kToolRoom);
  }
  ShowSelectedRoom(StringGrid1->rowCount() - 1);
  RadioGroup26->SetItemIndex(-1);
}

void TComplexFormula::RadioGroup26Click(int item) {
  SetCheck(CheckBox84, false);
  BuildFrameFromCoreLines(geo_, e_.CfCurCoreLines, !(currentPage_ == kExteriorPage && item == kParapet));
  EndRoofSlopeCheck();
  PaintBox4->setFixedWidth(20);
  if (auto* roof = findChild<QPushButton*>("BitBtn65")) {
    roof->setText(Q("上裏>"));
    roof->setProperty("tag", 0);
    PaintBox1->View().SoffitListTag = 0;
  }
  if (item != 0) ChooseItem(RadioGroup29, RadioGroup21->ItemIndex() == kToolRoom ? kSideFinishes : kSideWallKinds);
  ArrangeLineTypePanels();
  ShowCoreLineCounts();
  PaintBox1->update();
}

void TComplexFormula::CheckBox80Click() {
  if (CheckBox80->isChecked()) {
    double offset = 0;
    if (!Edit34->text().isEmpty() && TryTextToReal(S(Edit34->text()), offset)) {
      Edit33->setProperty("tag", Edit33->text());
      Edit33->setText(Q(FormatFix0(static_cast<float>(offset / 2))));
    }
    Edit34->setStyleSheet("color: #000000");
    MakeReady(Edit34);
    return;
  }
  if (!e_.CfCurCoreLines.empty() && e_.CfCurCoreLines.back().b[12] == 0) e_.CfCurCoreLines.pop_back();
  const QVariant saved = Edit33->property("tag");
  if (saved.isValid() && saved.typeId() == QMetaType::QString) Edit33->setText(saved.toString());
  PaintBox1->update();
}

void TComplexFormula::CheckBox83Click() {
  CfPlanView& v = PaintBox1->View();
  e_.PlanFrameActive = false;
  v.FrameStartX = v.FrameStartY = v.FrameEndX = v.FrameEndY = 9999;
  PaintBox1->update();
}

void TComplexFormula::CheckBox90Click() {
  Edit6->setStyleSheet(kYellowBox);
  if (CheckBox90->isChecked()) {
    SetAsideNonLines(e_.CfCurCoreLines, setAsideNonLines_);
    RadioGroup36->SetItemIndex(0);
    e_.RidgeChoice = 0;
    // The underlay is blank while the slope is checked.
    checkBox82Tag_ = CheckBox82->isChecked() ? 0 : 1;
    SetCheck(CheckBox82, true);
  } else {
    RestoreNonLines(e_.CfCurCoreLines, setAsideNonLines_);
    setAsideNonLines_.clear();
    RadioGroup36->SetItemIndex(-1);
    e_.RidgeChoice = -1;
    if (checkBox82Tag_ == 1) SetCheck(CheckBox82, false);
  }
  ShowCoreLineCounts();
  PaintBox1->update();
}

bool TComplexFormula::DropWallGridOpen() const { return StringGrid12->height() > 1; }

void TComplexFormula::CloseDropWallGrid() {
  SetToolHeight(StringGrid12, 1);
  SetToolHeight(Panel174, 1);
  PaintBox1->update();
}

void TComplexFormula::BitBtn52Click() {
  SetToolHeight(Panel174, 1);
  if (e_.DropWallSeeds.empty()) return;
  e_.DropWallPassOn = true;
  ++e_.DropWallPassRow;
  RunDropWallRowPass(d_, e_, geo_);
  ShowRoomHeaderValues();
  RecalcOpenRoom();
  PaintBox1->update();
}

void TComplexFormula::StringGrid12Format() {
  CfGrid& rows = e_.DropWallRows;
  rows.SetRowCount(StringGrid12->rowCount());
  for (int r = 0; r < StringGrid12->rowCount(); ++r)
    for (int c = 0; c < 2; ++c) {
      const QTableWidgetItem* cell = StringGrid12->item(r, c);
      rows.At(c, r) = cell ? S(cell->text()) : std::string();
    }
  const int bad = FormatDropWallHeights(rows);
  if (bad > 0) {
    ShowMessage(NotRealMessage(rows.At(1, bad)));
    return;
  }
  for (int r = 1; r < StringGrid12->rowCount(); ++r) {
    QTableWidgetItem* cell = StringGrid12->item(r, 1);
    if (!cell) StringGrid12->setItem(r, 1, cell = new QTableWidgetItem);
    if (cell->text() != Q(rows.At(1, r))) cell->setText(Q(rows.At(1, r)));
  }
}

bool TComplexFormula::FunctionKeyHeld(int key) const { return heldKeys_ && heldKeys_->Held(key); }

bool TComplexFormula::RouteHeaderBoxKey(QWidget* box, int key, Qt::KeyboardModifiers mods) {
  if (Edit1KeyDown(key)) return true;
  const bool drawing = RadioGroup27->ItemIndex() == 0 && RadioGroup21->ItemIndex() == kToolCreate;
  if (!drawing && !CheckBox86->isChecked()) return HandleRoomHeaderKey(box, key, mods);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F5) return HandleEditFunctionKeys(key);
  return false;
}

}  // namespace vorb
