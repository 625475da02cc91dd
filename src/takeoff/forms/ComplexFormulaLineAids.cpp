// The aids of the line input on the plan: the angle choice (R only once a
// core line exists), the arc of a room line (弧 with its bulge or radius),
// the length box's refusals while a scale is awaited, the length panel's
// floating labels and the click that takes a length from it, the position
// of a new opening, and the height boxes by the mode; then the plan's
// display switches and the value boxes made ready for typing (the header's
// boxes loaded with the open room's value first, the height boxes only
// with a picked target).
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"
#include "common/forms/EventHook.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/forms/ComplexFormulaRoomUi.h"
#include "takeoff/geometry/CfCoreHeights.h"
#include "takeoff/items/CfInputModes.h"
#include "takeoff/items/CfLineInput.h"
#include "takeoff/items/CfRoomSteps.h"

namespace vorb {

namespace {

constexpr const char* kRNeedsALine = "最初の芯線作成でははR（垂直線）は利用できません。";
constexpr const char* kPickRidgePoint =
    "最初に棟線交点をクリック指定（赤点）して、指定後単位はメートルでSL基準でプラスあるいはマイナス値を入力します。";
constexpr const char* kPickCoreLineForHeight = "壁・柱高を変更する芯線を指定してください。【芯線】はグループ指定も可能です。";
constexpr const char* kPickCoreLineForWaist = "腰壁高を変更する芯線を指定してください。【芯線】はグループ指定も可能です。";
constexpr const char* kPickRoomLineForWaist =
    "腰壁高を変更する対象線（壁など）を指定してください。【線種】指定時はグループ指定も可能です。";

// A hook that runs act on the release of a mouse button over w.
void OnMouseUp(QWidget* w, std::function<bool(QMouseEvent*)> act) {
  new EventHook(w, [act = std::move(act)](QEvent* ev) {
    return ev->type() == QEvent::MouseButtonRelease && act(static_cast<QMouseEvent*>(ev));
  });
}

bool AnyPickedCoreLine(const std::vector<CfCoreLineRec>& lines) {
  for (const CfCoreLineRec& l : lines)
    if (l.Pick() == 1) return true;
  return false;
}

bool AnyPickedHeightPoint(const std::vector<CfSegRec>& points) {
  for (const CfSegRec& p : points)
    if (p.Kind() == 1) return true;
  return false;
}

}  // namespace

void TComplexFormula::MakeReady(QLineEdit* box, bool select) {
  QGuiApplication::inputMethod()->reset();
  box->setFocus(Qt::MouseFocusReason);
  if (select) box->selectAll();
}

void TComplexFormula::BuildLineAidControls() {
  RoomUi& u = *roomUi_;
  // The arc of a room line and the display switches in the plan input strip.
  auto* row = static_cast<QHBoxLayout*>(PointerTools->layout());
  const int at = row->count() - 1;  // before the closing stretch
  CheckBox11 = CfCheck("CheckBox11", "弧", PointerTools);
  RadioGroup2 = CfSideBySide("RadioGroup2", "", {Q("出長"), Q("半径")}, PointerTools, 2);
  RadioGroup2->SetItemIndex(0);
  Edit5 = CfNumberBox("Edit5", "円弧値", PointerTools, 56);
  CheckBox33 = CfCheck("CheckBox33", "Dbl", PointerTools);
  int k = at;
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox11, RadioGroup2, Edit5, CheckBox33}) row->insertWidget(k++, w);
  // The display switches join the plan's display check boxes.
  auto* shown = findChild<QCheckBox*>("CheckBox28");
  auto* grid = shown && shown->parentWidget() ? qobject_cast<QGridLayout*>(shown->parentWidget()->layout()) : nullptr;
  QWidget* boxes = grid ? shown->parentWidget() : PointerTools;
  CheckBox82 = CfCheck("CheckBox82", "白紙", boxes);
  CheckBox102 = CfCheck("CheckBox102", "外壁面積", boxes);
  for (QCheckBox* c : {CheckBox82, CheckBox102}) {
    if (!grid) {
      row->insertWidget(k++, c);
      continue;
    }
    // The next free cell after the last box, eight to a row.
    int cell = 0;
    while (grid->itemAtPosition(cell / 8, cell % 8)) ++cell;
    grid->addWidget(c, cell / 8, cell % 8);
  }
  // 結果↓ closes the row of the room's measures.
  CheckBox105 = CfCheck("CheckBox105", "結果↓", HeaderPanel);
  for (QBoxLayout* measures : HeaderPanel->findChildren<QBoxLayout*>())
    if (const int after = measures->indexOf(u.CheckBox10); after >= 0) measures->insertWidget(after + 1, CheckBox105);

  // The length panel's floating labels over its lists.
  Label29 = new QLabel(Panel71);
  Label29->setObjectName("Label29");
  Label30 = new QLabel(Panel71);
  Label30->setObjectName("Label30");
  for (QLabel* l : {Label29, Label30}) {
    l->setStyleSheet("background: #ffff00; color: #000000");
    l->setAutoFillBackground(true);
    l->hide();
  }
  for (QListWidget* list : {ListBox12, ListBox15, ListBox13, ListBox16}) {
    list->setMouseTracking(true);
    list->viewport()->setMouseTracking(true);
    new EventHook(list->viewport(), [this, list](QEvent* ev) {
      if (ev->type() == QEvent::MouseMove) LengthListMouseMove(list, static_cast<QMouseEvent*>(ev)->position().toPoint().y());
      return false;
    });
  }
  OnMouseUp(Label29, [this](QMouseEvent* ev) {
    Label29MouseUp(ev->button(), ev->position().toPoint().x(), ev->position().toPoint().y());
    return true;
  });
  OnMouseUp(Panel71, [this](QMouseEvent*) {
    if (e_.CoordPanelShown == 1) {
      Panel71->setFixedWidth(0);
      Panel71->hide();
      e_.CoordPanelShown = 0;
    }
    return false;
  });

  // The angle: R needs a core line to stand at right angles to.
  RadioGroup1->OnClick = [this, before = RadioGroup1->OnClick](int item) {
    if (before) before(item);
    if (CheckBox86->isChecked() || item != kLineAngleRight || !e_.CfCurCoreLines.empty()) return;
    ShowMessage(kRNeedsALine);
    ChooseItem(RadioGroup1, kLineAngleX);
  };
  connect(CheckBox11, &QCheckBox::clicked, this, [this] { CheckBox11Click(); });
  RadioGroup2->OnClick = [this](int item) {
    e_.ArcMode = item;
    Edit5->clear();
    MakeReady(Edit5);
  };
  new EventHook(Edit5, [this](QEvent* ev) {
    if (!IsEnterPress(ev)) return false;
    Edit5KeyDown();
    return true;
  });
  connect(CheckBox33, &QCheckBox::clicked, this, [this] {
    if (e_.CoordPanelShown == 1) ShowCoordinatePanel();
  });
  // Enter in the line-kind list adds the next typed line with that kind.
  new EventHook(ListBox1, [this](QEvent* ev) {
    if (!IsEnterPress(ev)) return false;
    AddTypedLine();
    roomUi_->Edit4->setFocus();
    return true;
  });
  // The length box refuses what cannot be a length in metres while the
  // underlay's scale is awaited.
  new EventHook(u.Edit4, [this](QEvent* ev) {
    if (IsEnterPress(ev)) return Edit4Refused();
    if (ev->type() == QEvent::MouseButtonRelease) MakeReady(roomUi_->Edit4, false);
    return false;
  });
  RadioGroup11->OnClick = [this, before = RadioGroup11->OnClick](int item) {
    static const int32_t colours[3][2] = {{0x00FF0000, 0x00FFFFFF}, {0x00FFFF00, 0x00FF0000}, {0x00FF8080, 0x00FFFFFF}};
    if (item >= 0 && item < 3)
      RadioGroup11->setStyleSheet(QString("QGroupBox, QRadioButton { background: %1; color: %2; }")
                                      .arg(FromWinColor(colours[item][0]).name(), FromWinColor(colours[item][1]).name()));
    if (before) before(item);
  };
  // The height boxes by the mode: the crossing heights, the core lines'
  // (their own Enter) or the open room's header.
  const std::pair<QLineEdit*, bool> heights[] = {{Edit6, false}, {Edit8, true}};
  for (const auto& [box, waist] : heights) {
    new EventHook(box, [this, waist = waist](QEvent* ev) {
      if (ev->type() != QEvent::KeyPress) return false;
      auto* k = static_cast<QKeyEvent*>(ev);
      return HeightBoxKey(waist, k->key(), k->modifiers());
    });
  }
  OnMouseUp(Edit6, [this](QMouseEvent*) {
    Edit6MouseUp();
    return true;
  });
  OnMouseUp(Edit8, [this](QMouseEvent*) {
    Edit8MouseUp();
    return true;
  });

  // The display switches.
  // Every change of 白紙 runs its handler, a tool's as well as a click.
  connect(CheckBox82, &QCheckBox::toggled, this, [this] { CheckBox82Click(); });
  OnMouseUp(CheckBox102, [this](QMouseEvent*) {
    PaintBox1->update();
    return false;
  });
  connect(CheckBox105, &QCheckBox::clicked, this, [this](bool on) {
    if (auto* strip = findChild<QWidget*>("Panel14")) SetToolHeight(strip, on ? 22 : 1);
  });
  if (auto* soffit = findChild<QCheckBox*>("CheckBox89"))
    connect(soffit, &QCheckBox::clicked, this, [this] {
      PaintBox1->update();
      ShowRoomMeasures(geo_, d_, e_, 0);
      ShowRoomMeasureValues();
    });
  // The header's value boxes show the open room's value to type over.
  OnMouseUp(u.Edit2, [this](QMouseEvent*) {
    HeaderValueMouseUp(roomUi_->Edit2, 2);
    return false;
  });
  OnMouseUp(u.Edit3, [this](QMouseEvent*) {
    HeaderValueMouseUp(roomUi_->Edit3, 3);
    return false;
  });
  OnMouseUp(u.Edit7, [this](QMouseEvent*) {
    HeaderValueMouseUp(roomUi_->Edit7, 7);
    return false;
  });
  // The other number boxes are made ready as they are; the name box and
  // the line input only take the focus.
  for (const char* name : {"Edit31", "Edit23", "Edit24", "Edit29", "Edit40", "Edit30", "Edit28", "Edit42"})
    if (auto* box = findChild<QLineEdit*>(name)) {
      const bool select = std::string(name) != "Edit28" && std::string(name) != "Edit42";
      OnMouseUp(box, [box, select](QMouseEvent*) {
        MakeReady(box, select);
        return false;
      });
    }
}

void TComplexFormula::CheckBox11Click() {
  const bool shown = e_.UnderlayShown;
  if (shown) RadioGroup2->SetItemIndex(0);
  RadioGroup2->setEnabled(!shown);
  auto readyArcBox = [this] {
    e_.HighlightedEdge = 9999;
    PaintBox1->View().FrameStartX = PaintBox1->View().FrameStartY = 9999;
    Edit5->setEnabled(true);
    Edit5->clear();
    MakeReady(Edit5);
    e_.LineListTag = 0;
  };
  if (e_.RoomEditState > 0) {
    if (CheckBox11->isChecked()) {
      for (CfLineRec& l : e_.Room.lines[CfRoomRecords::kLines]) l.SetI32(0, 0);
      readyArcBox();
    }
  } else if (UnderlayChosen()) {
    RadioGroup2->setEnabled(true);
    readyArcBox();
    e_.LastCoreLine[2] = e_.LastCoreLine[3] = 0;
    e_.DrawnStartX = e_.DrawnStartY = e_.DrawnEndX = e_.DrawnEndY = 0;
  } else {
    CheckBox11->setChecked(false);
    roomUi_->Edit4->setFocus();
  }
  PaintBox1->update();
}

void TComplexFormula::Edit5KeyDown() {
  if (ApplyArcToRoomLine(geo_, e_, e_.LineListTag, RadioGroup2->ItemIndex() == 1 ? 1 : 0, S(Edit5->text())))
    RecalcOpenRoom();
  PaintBox1->update();
}

bool TComplexFormula::Edit4Refused() {
  if (!e_.UnderlayShown || e_.UnderlayScale != 0) return false;
  QLineEdit* box = roomUi_->Edit4;
  // An empty box is the calibration's to answer.
  if (box->text().isEmpty()) return false;
  const std::string refusal = LengthBoxRefusal(S(box->text()));
  if (refusal.empty()) return false;
  ShowMessage(refusal);
  box->clear();
  MakeReady(box);
  return true;
}

void TComplexFormula::LengthListMouseMove(QListWidget* list, int y) {
  const bool upper = list == ListBox12 || list == ListBox15;
  QLabel* label = upper ? Label29 : Label30;
  QLineEdit* value = upper ? Edit18 : Edit19;
  if (list == ListBox12) label->setFixedWidth(list->width());
  for (int i = 0; i < list->count(); ++i) {
    const QRect r = list->visualItemRect(list->item(i));
    if (r.top() < y && y < r.bottom()) {
      const QPoint at = list->viewport()->mapTo(Panel71, r.topLeft());
      label->setText(list->item(i)->text());
      label->move(at.x() + 2, at.y());
      label->show();
      label->raise();
      value->setText(list->item(i)->text());
      return;
    }
  }
  label->clear();
}

void TComplexFormula::Label29MouseUp(Qt::MouseButton b, int x, int y) {
  const auto close = [this] {
    e_.CoordPanelShown = 0;
    Panel71->setFixedWidth(0);
    Panel71->hide();
  };
  if (b == Qt::RightButton) {
    if (e_.CoordPanelShown == 1) close();
    return;
  }
  if (b != Qt::LeftButton) return;
  if (!Edit18->text().isEmpty()) {
    roomUi_->Edit4->setText(Edit18->text());
    e_.LineInput = S(Edit18->text());
    const Qt::KeyboardModifiers s = QGuiApplication::keyboardModifiers();
    if (!e_.UnderlayShown) {
      // Nothing is drawn without an underlay.
    } else if (CheckBox86->isChecked()) {
      ClickGridLine(b, s, x, y);
    } else if (RadioGroup27->ItemIndex() == 0) {
      if (e_.CfCurCoreLines.empty() || e_.CfCurCoreLines.back().b[12] == 0)
        ClickCoreLine(b, s, x, y);
      else if (e_.HoverIndex <= 8999)
        PickReferenceOrOffsetStart(b, s, x, y);
      else if (e_.MeasureRefPoints[0] > 0)
        StartCoreLineAtMeasuredPoint(b, s, x, y);
      else
        ClickCoreLine(b, s, x, y);
    }
  }
  close();
  PaintBox1->update();
}

bool TComplexFormula::HeightBoxKey(bool waist, int key, Qt::KeyboardModifiers mods) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  QLineEdit* box = waist ? Edit8 : Edit6;
  if (!waist && RadioGroup36->ItemIndex() == 1) {
    if (!enter) return false;
    SetPickedPointHeight(e_.HeightPoints, e_.CfCurCoreLines, S(box->text()));
    PaintBox1->update();
    return true;
  }
  if (RadioGroup27->ItemIndex() == 0) return false;  // the core lines' own Enter
  (waist ? e_.PickedWaistBox : e_.PickedHeightBox) = S(box->text());
  return HandleRoomHeaderKey(box, key, mods);
}

void TComplexFormula::Edit6MouseUp() {
  if (RadioGroup36->ItemIndex() == 1) {
    if (AnyPickedHeightPoint(e_.HeightPoints))
      MakeReady(Edit6);
    else
      ShowMessage(kPickRidgePoint);
    return;
  }
  if (RadioGroup27->ItemIndex() == 0) {
    if (AnyPickedCoreLine(e_.CfCurCoreLines))
      MakeReady(Edit6);
    else
      ShowMessage(kPickCoreLineForHeight);
    return;
  }
  e_.HeaderEditField = 6;
  if (const CfLineRec* l = FirstPickedRoomLine(e_, false)) {
    Edit6->setText(Q(FormatFix3(l->F32(104))));
    MakeReady(Edit6);
    return;
  }
  ShowMessage(
      "線分高さ変更は右上【線種】にCheckを入れて線指定。指定は単線Clickか[Shift]+ドラッグ囲みのグループ指定も可能です。\r\n"
      "また、全線分高さを一挙に同時変更する場合は上のCH欄[" +
      S(roomUi_->Edit2->text()) + "]に変更値を入力します。");
}

void TComplexFormula::Edit8MouseUp() {
  if (RadioGroup27->ItemIndex() == 0) {
    if (AnyPickedCoreLine(e_.CfCurCoreLines))
      MakeReady(Edit8);
    else
      ShowMessage(kPickCoreLineForWaist);
    return;
  }
  e_.HeaderEditField = 8;
  if (const CfLineRec* l = FirstPickedRoomLine(e_, true)) {
    Edit8->setText(Q(FormatFix3(l->F32(60))));
    MakeReady(Edit8);
    return;
  }
  ShowMessage(kPickRoomLineForWaist);
}

void TComplexFormula::HeaderValueMouseUp(QLineEdit* box, int field) {
  e_.HeaderEditField = field;
  const CfRoomRec& r = e_.Room.room;
  if (field == 3)
    box->setText(QString::number(r.I32(140)));
  else
    box->setText(Q(FormatFix3(r.F32(field == 2 ? 132 : 136))));
  MakeReady(box);
}

void TComplexFormula::CheckBox82Click() {
  CfPlanView& v = PaintBox1->View();
  v.BlankPaper = CheckBox82->isChecked();
  if (v.BlankPaper) {
    if (!v.Image2.isNull()) v.Image2.fill(Qt::white);
  } else {
    v.Image2 = v.UnderlayBitmap.copy();
  }
  PaintBox1->update();
}

}  // namespace vorb
