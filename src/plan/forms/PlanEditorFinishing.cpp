// The finishing panels in 意匠部材: the room naming panel, the result view
// with its unit and work-type lists, and the calculation strips with their
// condition panels, all on the window's finishing state and engine.
#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QComboBox>
#include <QMouseEvent>
#include <QTableWidget>

#include "plan/forms/FinishingExterior.h"
#include "plan/view/PlanOverview.h"
#include "plan/model/PlanView.h"
#include "common/Numerics.h"
#include "common/draw/QtText.h"
#include "framing/draw/FszDraw.h"
#include "plan/view/PlanHover.h"
#include "plan/forms/FinishingLists.h"
#include "plan/forms/FinishingNaming.h"
#include "plan/forms/FinishingResults.h"
#include "plan/forms/FinishingRun.h"
#include "plan/forms/MemberInputPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanModePanel.h"
#include "plan/forms/PlanViewFrame.h"
#include "plan/forms/RoomPanel.h"

namespace vorb {

void Tcomplex::BuildFinishingPanels(QHBoxLayout* body) {
  fini_.Repaint = [this] { view_->Box()->update(); };
  finiNaming_ = new FinishingNamingPanel(fini_, this);
  finiResults_ = new FinishingResultsPanel(fini_, *finiNaming_, this);
  finiLists_ = new FinishingListsPanel(fini_, finiResults_);
  finiResults_->AddBeside(finiLists_);
  finiRun_ = new FinishingRunPanel(fini_, this);
  // The finishing strips take a row of their own under the tool bar, which
  // has no room left for them on a screen 1280 pixels wide.
  finiRow_ = new QHBoxLayout;
  finiRow_->setSpacing(4);
  for (QWidget* w : FinishingStrips()) finiRow_->addWidget(w);
  finiRow_->addStretch(1);
  static_cast<QVBoxLayout*>(layout())->insertLayout(1, finiRow_);
  body->addWidget(finiResults_, 2);
  for (QWidget* w : {finiRun_->CalcConditions(), finiRun_->PrintConditions()}) body->addWidget(w);
  body->addWidget(finiNaming_);

  finiNaming_->OnLeave = [this] {
    ShowConditionPanel(this, "");
    finiRun_->hide();
    Button3Click();
  };
  finiNaming_->OnResultRoom = [this](int item) { finiResults_->ShowChosenRoom(item); };
  finiResults_->OnClosed = [this] {
    if (fini_.State.RoomKind != 0) return;
    finiRun_->ShowRecalcChoice();
    // The whole plan again.
    ZoomPlanView(m_.View, 0, 0, 0);
    RepaintViews();
  };
  finiResults_->OnEndResults = [this] {
    finiRun_->ResultCheck()->setChecked(false);
    ZoomPlanView(m_.View, 0, 0, 0);
    ToggleToolButtons();
    RepaintViews();
  };
  finiResults_->MaterialLines = [this] { return finiLists_->Materials()->count(); };
  finiResults_->MaterialRow = [this] { return finiLists_->Materials()->currentRow(); };
  finiResults_->SetMaterialRow = [this](int row) { finiLists_->Materials()->setCurrentRow(row); };
  finiResults_->FocusList = [this](int list) { (list == 0 ? finiLists_->Units() : finiLists_->Kouji())->setFocus(); };
  finiLists_->OnPut = [this] {
    finiResults_->ShowGrids();
    // On the work-type column the list keeps the focus, else the editor takes it.
    if (fini_.State.Active().Col == 6)
      finiLists_->Kouji()->setFocus();
    else
      finiResults_->Editor()->setFocus();
  };
  connect(finiResults_->Editor(), &QLineEdit::textChanged, this,
          [this](const QString& t) { finiLists_->FilterMaterials(t.toStdString()); });
  finiLists_->FillLists();
  finiResults_->ConnectRoomStrip(rooms_->DisplayBoxes());
  // PaintBox14 is the room panel's room list box, lent to the result view
  // as its overview plan above the plan box.
  finiResults_->ShowOverview = [this](bool shown) {
    rooms_->LendListBox(shown ? qobject_cast<QSplitter*>(planSplit_) : nullptr, fini_.State.RoomKind == 0);
  };
  finiResults_->RepaintOverview = [this] { rooms_->ListBox()->update(); };
  finiResults_->ShowHoverName = [this](const QString& name, QRgb colour) {
    QLabel* label = rooms_->HoverLabel();
    label->setStyleSheet(QStringLiteral("color: %1").arg(QColor(colour).name()));
    label->setText(name);
  };
  finiResults_->ListHover = [this] {
    const RoomModeState& st = rooms_->State();
    return st.HoverHit ? st.HoverIndex : kPlanNone;
  };
  finiResults_->ShowRulers = [this](bool shown) { view_->ShowRulers(shown); };
  // While the bulk rooms' results are shown the plan is zoomed onto the
  // room shown.
  view_->BeforePaint = [this] {
    const FiniPanelState& st = fini_.State;
    if (st.ResultOpen && st.RoomKind == 0 && st.HoverIndex < kPlanNoneLimit)
      ZoomPlanToRoom(m_.View, m_.Cur(), st.HoverIndex, view_->Box()->width(), view_->Box()->height());
  };
  finiResults_->ShowRoomList = [this] { rooms_->ShowFinishingList(); };
  rooms_->LentPaint = [this](QPainter& p, int w, int h) { return finiResults_->PaintBox14Paint(p, w, h); };
  rooms_->LentMove = [this](int x, int y) { return finiResults_->PaintBox14MouseMove(x, y); };
  rooms_->LentUp = [this](int x, int y, Qt::MouseButton) { return finiResults_->PaintBox14MouseUp(x, y); };
  // The result view lists the rooms of the kind chosen in RadioGroup24.
  if (auto* single = rooms_->KindBox()->findChild<QAbstractButton*>(QStringLiteral("RadioGroup24_1")))
    connect(single, &QAbstractButton::toggled, this, [this](bool on) { fini_.State.RoomKind = on ? 1 : 0; });

  finiRun_->ToggleToolButtons = [this] { ToggleToolButtons(); };
  // A room's finish groups: calculated, RadioGroup17 turned into the part
  // groups and the room's results at the side.
  auto groups = [this](int32_t room) {
    FiniContext c = fini_.Context();
    rooms_->ShowFinishGroups(room, fini_.E().RoomFinishPartMakers(c));
    finiResults_->ShowRoomResultPanel(room);
  };
  finiRun_->ShowFinishGroups = groups;
  rooms_->FinishGroupsFor = groups;
  rooms_->CheckSchedule = [this](int32_t room) { return finiRun_->CheckRoomSchedule(room); };
  rooms_->ShowResultPanel = [this](int32_t room) { finiResults_->ShowRoomResultPanel(room); };
  rooms_->HideResultPanel = [this] { finiResults_->HideRoomResultPanel(); };
  rooms_->ChooseResultGroup = [this](int item) { finiResults_->RadioGroup5Click(item); };
  rooms_->OnFinishingList = [this] { finiNaming_->setFixedWidth(0); };
  rooms_->OnKindClick = [this](int item) { SetFiniModeButtons(item); };
  rooms_->LeaveFinishing = [this] {
    LeaveFinishingResults();
    LeaveFinishingMode();
    rooms_->LeaveRoomMode();
    RepaintViews();
  };
  finiRun_->HidePanels = [this] {
    ShowConditionPanel(this, "");
    Apply(HideModePanels());
    modePanel_->setFixedWidth(0);
    HidePanel4();
  };
  finiRun_->ShowWholePlan = [this] {
    ZoomPlanView(m_.View, 0, 0, 0);
    RepaintViews();
  };
  finiRun_->PrinterDialog = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    dialog.exec();
  };
  finiRun_->ShowFloorArea = [this](const std::string& area) {
    if (areaGrid_) areaGrid_->item(1, 1)->setText(Q(area));
  };
  // The summary of the room whose rows the grids show.
  finiResults_->OnRoomShown = [this](int32_t room) {
    FiniContext c = fini_.Context();
    const std::vector<std::array<std::string, 2>> rows = fini_.E().RoomSummary(c, room);
    if (!areaGrid_) return;
    for (size_t r = 0; r < rows.size() && static_cast<int>(r) < areaGrid_->rowCount(); ++r) {
      if (r == 0 || r == 11) continue;
      const int k = static_cast<int>(r);
      if ((k >= 7 && k <= 10) || (k >= 14 && k <= 17)) areaGrid_->item(k, 0)->setText(Q(rows[r][0]));
      areaGrid_->item(k, 1)->setText(Q(rows[r][1]));
    }
  };
  ConnectFinishingPointer();
}

void Tcomplex::ConnectFinishingPointer() {
  PlanModeMouse mouse;
  mouse.Move = [this](QMouseEvent* e) {
    if (m_.View.PlanScale == 0 || FaceTraceActive()) return false;
    const GeoPoint at = PlanPointerExact(m_.View, e->position().toPoint().x(), e->position().toPoint().y());
    FiniContext c = fini_.Context();
    if (fini_.E().FiniMouseMove(c, at.x, at.y) == FiniRun::Done) {
      // 対象外壁: the wall under the pointer shows its type in the member lists.
      const int32_t sub = m_.PlanFiniSubMode, wall = fini_.State.HoverOwner;
      if ((sub == 3 || sub == 4) && fini_.State.OuterTraceItem == 1 && fini_.State.HoverHit && memberPanel_ &&
          wall >= 0 && static_cast<size_t>(wall) < m_.Cur().PlanObjects.size())
        memberPanel_->SelectWallType(m_.Cur().PlanObjects[static_cast<size_t>(wall)].Name);
      view_->Box()->update();
    }
    return false;
  };
  mouse.Release = [this](QMouseEvent* e) {
    FinishingRelease(e);
    return false;
  };
  SetModeMouse(20, mouse);
}

void Tcomplex::FinishingRelease(QMouseEvent* e) {
  if (m_.View.PlanScale == 0) return;
  const QPoint px = e->position().toPoint();
  const GeoPoint at = PlanPointerExact(m_.View, px.x(), px.y());
  if (FaceTraceActive()) {
    if (e->button() == Qt::LeftButton) FaceTraceRelease(at);
    return;
  }
  FiniClick click = finiNaming_->ClickChoice();
  click.Button = e->button() == Qt::RightButton ? 2 : e->button() == Qt::MiddleButton ? 4 : 1;
  click.X = at.x;
  click.Y = at.y;
  const int32_t sub = m_.PlanFiniSubMode;
  FiniContext c = fini_.Context();
  const FiniClickOutcome out = fini_.E().FiniMouseUp(c, click);
  if (sub == 0) finiNaming_->TraceClicked(click, out);
  if ((sub == 5 || sub == 6) && out.Room < kPlanNoneLimit) {
    if (click.Button == 2) {
      const int32_t row = finiNaming_->FindBulkRoomEntry(out.Room);
      if (row != kPlanNone) finiNaming_->RoomList()->setCurrentRow(row);
    } else {
      // The room under the pointer is named next.
      finiNaming_->ShowRoomProps();
      m_.PlanFiniSubMode = 6;
    }
  }
  if (sub == 8 && out.Room < kPlanNoneLimit) finiNaming_->NameBox()->setCurrentIndex(out.Room);
  if ((sub == 3 || sub == 4) && m_.PlanFiniSubMode == 44) exterior_->TraceTaken();
  if ((sub == 3 || sub == 4) && click.Button == 2 && out.Room < kPlanNoneLimit) exterior_->PickRoomQuantities(out.Room);
  if (out.Run == FiniRun::Done) view_->Box()->update();
}

void Tcomplex::PaintFinishingOverlay(QPainter& p, FiniOverlay overlay, int32_t arg) {
  QtFszCanvas canvas(p);
  FiniContext c = fini_.Context();
  p.save();
  fini_.E().PaintFiniOverlay(c, canvas, overlay, arg);
  p.restore();
}

void Tcomplex::EnterFinishing() {
  // The room finishing panel takes the side in place of the mode panel.
  modePanel_->setFixedWidth(0);
  finiNaming_->Enter();
}

std::vector<QWidget*> Tcomplex::FinishingStrips() const {
  return {finiResults_->OpenButton(), finiRun_->CalcStrip(), finiRun_->PrintStrip()};
}

void Tcomplex::LeaveFinishingResults() {
  if (fini_.State.ResultOpen) finiResults_->Button30finiClick();
  finiNaming_->setFixedWidth(0);
}

}  // namespace vorb
