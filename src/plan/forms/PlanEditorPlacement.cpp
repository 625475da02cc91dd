// Tcomplex's member panel (Panel17ms): its construction, the measuring
// ruler it opens on the plan, and the pointer of the placement modes 1001,
// 1002 and 1005 on the plan box.
#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>

#include "plan/view/PlanHover.h"
#include "plan/view/PlanMouse.h"
#include "plan/view/PlanPlacement.h"
#include "plan/rooms/SecondWall.h"
#include "common/UserIO.h"
#include "plan/forms/FinishingHost.h"
#include "plan/draw/PlanPlacementPaint.h"
#include "plan/forms/MeasureRulerPopup.h"
#include "plan/forms/MemberInputPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanViewFrame.h"
#include "shell/Global.h"

namespace vorb {

namespace {

bool PlacementMode(int32_t mode) { return mode == 1001 || mode == 1002 || mode == 1005; }

}  // namespace

void Tcomplex::BuildMemberPanel() {
  memberPanel_ = new MemberInputPanel(m_, tags_, pointer_.Plan.SubMode, pointer_.Plan.HoverHit, this);
  memberPanel_->hide();
  ruler_ = new MeasureRulerPopup(view_->Box(), memberPanel_->Data());
  MemberPanelHooks& h = memberPanel_->Hooks;
  h.TargetChanged = [this] { ApplyModeLayout(); };
  h.Repaint = [this] {
    if (ruler_->IsOpen()) ruler_->Rebuild();
    RepaintViews();
  };
  h.ResetWall2Input = [this] {
    ResetPlacementInput(m_, pointer_.Plan);
    ruler_->Close();
  };
  h.Finish = [this] {
    memberNames_->hide();
    ruler_->Close();
    ResetPlacementInput(m_, pointer_.Plan);
    // The rooms the new walls cut are named and marked; their re-creation
    // follows, and the finishing results wait for a recalculation.
    if (const std::string cut = MarkAffectedRooms(m_, wall2_); !cut.empty()) {
      ShowMessage(cut);
      RecreateRooms();
    }
    Button3Click();
  };
  h.LockResults = [this] { RefitPlanView(); };
  h.ShowCalcSheet = [this](bool on) {
    if (on)
      ShowCalcSheetPanel();
    else
      RefitPlanView();
  };
  ruler_->Hooks.Changed = [this] { memberPanel_->ShowData(); };
  // Measured from the line being entered: along the reference line from
  // the start, or from the first point towards the second.
  ruler_->Hooks.ApplyRulerCoordinates = [this] {
    const LineInputCells& c = m_.Edit.Line;
    ApplyRulerCoordinates(c.RefLine, c.InputStart, memberPanel_->Data());
  };
  ruler_->Hooks.UpdateRulerPoint = [this] {
    const LineInputCells& c = m_.Edit.Line;
    if (c.InputSecond.x < kPlanNoneLimit)
      UpdateRulerPoint({c.InputEnd.x, c.InputEnd.y, c.InputSecond.x, c.InputSecond.y}, memberPanel_->Data());
  };
  ruler_->Hooks.Repaint = [this] { RepaintViews(); };
}

void Tcomplex::ConnectPlacement() {
  auto paint = view_->PaintLayers;
  view_->PaintLayers = [this, paint](QPainter& p) {
    if (paint) paint(p);
    PlacementMarks k;
    k.WorkMode = m_.PlanWorkMode;
    k.SubMode = pointer_.Plan.SubMode;
    k.HoverHit = pointer_.Plan.HoverHit;
    k.HoverIndex = pointer_.Plan.HoverIndex;
    k.HoverOwner = pointer_.Plan.HoverOwner;
    k.FaceMode = memberPanel_->Data().FaceMode;
    k.MemberEntry = memberPanel_->Data().EntryIndex >= 2;
    PaintPlacementMarks(p, m_, k);
  };
  PlanModeMouse mouse;
  mouse.Move = [this](QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    return PlacementMove(at.x(), at.y());
  };
  mouse.Release = [this](QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    return PlacementRelease(at.x(), at.y());
  };
  for (int32_t mode : {1001, 1002, 1005}) SetModeMouse(mode, mouse);
}

bool Tcomplex::PlacementPress(uint8_t bits, int32_t x, int32_t y) {
  if (!PlacementMode(m_.PlanWorkMode)) return false;
  PlanPress(pointer_.Plan, m_.PlanWorkMode, bits, x, y);
  return true;
}

bool Tcomplex::PlacementMove(int32_t x, int32_t y) {
  if (!PlacementMode(m_.PlanWorkMode)) return false;
  PlanPointerState& s = pointer_.Plan;
  if (s.RectSelectArmed && (s.PressShift & kPressLeft)) {
    const auto corners = DragRectTo(s, x, y);
    view_->SetDragRect(QRect(QPoint(std::min(corners[0][0], corners[2][0]), std::min(corners[0][1], corners[2][1])),
                             QPoint(std::max(corners[0][0], corners[2][0]), std::max(corners[0][1], corners[2][1]))));
    return true;
  }
  if (vorb::PlacementMove(m_, s, memberPanel_->Data(), m_.PlanWorkMode, PlanPointerExact(m_.View, x, y))) {
    memberPanel_->ShowData();
    view_->Box()->update();
  }
  return true;
}

bool Tcomplex::PlacementRelease(int32_t x, int32_t y) {
  if (!PlacementMode(m_.PlanWorkMode)) return false;
  PlanPointerState& s = pointer_.Plan;
  PlacementHooks hooks;
  // A line member placed: the rooms around its centre are listed.
  hooks.FindRooms = [this] { fini_.E().FindRoomsAtMemberPoint(m_); };
  const auto& storeys = G().BukkenHeader.StoreyHeight;
  if (m_.CurFloor >= 0 && static_cast<size_t>(m_.CurFloor) < storeys.size())
    hooks.StoreyHeight = storeys[static_cast<size_t>(m_.CurFloor)];
  MemberPanelInput& data = memberPanel_->Data();
  bool repaint = false;
  if ((s.PressShift & kPressRight) && !(s.PressShift & (kPressShift | kPressAlt | kPressCtrl))) {
    // The right button toggles the input panel beside the pointer: the
    // focus goes where the next typed value belongs, and for girders and
    // walls the measuring ruler opens beside the click.
    if (PlanMouseUp(m_, s, m_.PlanWorkMode).Act == PlanClick::Action::PanelToggled) {
      memberPanel_->FocusForInputPanel(s.InputPanelTag, m_.PlanWorkMode, s.SubMode);
      if (s.InputPanelTag == 1 && m_.PlanWorkMode != 1001) {
        pointer_.Sec.SlitHoverShown = false;  // the ruler shares the section mark's flag
        if (s.SubMode == 1) {
          s.HoverHit = false;
          s.HoverIndex = kPlanNone;
        }
        ruler_->Open(x, y, s.SubMode, false, false);
      }
    }
  } else if ((s.PressShift & kPressShift) && s.RectTag == 1) {
    repaint = PlacementRect(m_, s, data, m_.PlanWorkMode, hooks);
    view_->SetDragRect({});
  } else if (s.PressShift & kPressLeft) {
    repaint = PlacementClick(m_, s, data, m_.PlanWorkMode, PlanPointerExact(m_.View, x, y), hooks);
  }
  s.PressShift = 0;
  s.RectSelectArmed = false;
  s.RectTag = 0;
  memberPanel_->ShowData();
  if (repaint) RepaintViews();
  return true;
}

}  // namespace vorb
