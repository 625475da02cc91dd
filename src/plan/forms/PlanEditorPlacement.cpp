// Tcomplex's member panel (Panel17ms): its construction, the measuring
// ruler it opens on the plan, and the pointer of the placement modes 1001,
// 1002 and 1005 on the plan box.
#include <QMouseEvent>
#include <QPainter>

#include "plan/PlanHover.h"
#include "plan/PlanPlacement.h"
#include "plan/draw/PlanPlacementPaint.h"
#include "plan/forms/MeasureRulerPopup.h"
#include "plan/forms/MemberInputPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanViewFrame.h"
#include "shell/Global.h"

namespace vorb {

namespace {

bool PlacementMode(int32_t mode) { return mode == 1001 || mode == 1002 || mode == 1005; }

uint8_t PressBits(const QMouseEvent* e) {
  uint8_t bits = 0;
  if (e->modifiers() & Qt::ShiftModifier) bits |= kPressShift;
  if (e->modifiers() & Qt::AltModifier) bits |= kPressAlt;
  if (e->modifiers() & Qt::ControlModifier) bits |= kPressCtrl;
  if (e->button() == Qt::LeftButton) bits |= kPressLeft;
  if (e->button() == Qt::RightButton) bits |= kPressRight;
  if (e->button() == Qt::MiddleButton) bits |= kPressMiddle;
  return bits;
}

}  // namespace

void Tcomplex::BuildMemberPanel() {
  memberPanel_ = new MemberInputPanel(m_, tags_, placementPointer_.SubMode, placementPointer_.HoverHit, this);
  memberPanel_->hide();
  ruler_ = new MeasureRulerPopup(view_->Box(), memberPanel_->Data());
  MemberPanelHooks& h = memberPanel_->Hooks;
  h.TargetChanged = [this] { ApplyModeLayout(); };
  h.Repaint = [this] {
    if (ruler_->IsOpen()) ruler_->Rebuild();
    RepaintViews();
  };
  h.ResetWall2Input = [this] {
    ResetPlacementInput(m_, placementPointer_);
    ruler_->Close();
  };
  h.Finish = [this] {
    ruler_->Close();
    ResetPlacementInput(m_, placementPointer_);
    Button3Click();
  };
  ruler_->Hooks.Changed = [this] { memberPanel_->ShowData(); };
  ruler_->Hooks.Repaint = [this] { RepaintViews(); };
}

void Tcomplex::ConnectPlacement() {
  auto paint = view_->PaintLayers;
  view_->PaintLayers = [this, paint](QPainter& p) {
    if (paint) paint(p);
    PlacementMarks k;
    k.WorkMode = m_.PlanWorkMode;
    k.SubMode = placementPointer_.SubMode;
    k.HoverHit = placementPointer_.HoverHit;
    k.HoverIndex = placementPointer_.HoverIndex;
    k.HoverOwner = placementPointer_.HoverOwner;
    k.FaceMode = memberPanel_->Data().FaceMode;
    k.MemberEntry = memberPanel_->Data().EntryIndex >= 2;
    PaintPlacementMarks(p, m_, k);
  };
  auto press = view_->MousePress;
  view_->MousePress = [this, press](QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (!PlacementPress(PressBits(e), at.x(), at.y()) && press) press(e);
  };
  auto move = view_->MouseMove;
  view_->MouseMove = [this, move](QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (!PlacementMove(at.x(), at.y()) && move) move(e);
  };
  auto release = view_->MouseRelease;
  view_->MouseRelease = [this, release](QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (!PlacementRelease(at.x(), at.y()) && release) release(e);
  };
}

bool Tcomplex::PlacementPress(uint8_t bits, int32_t x, int32_t y) {
  if (!PlacementMode(m_.PlanWorkMode)) return false;
  PlanPress(placementPointer_, m_.PlanWorkMode, bits, x, y);
  return true;
}

bool Tcomplex::PlacementMove(int32_t x, int32_t y) {
  if (!PlacementMode(m_.PlanWorkMode)) return false;
  PlanPointerState& s = placementPointer_;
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
  PlanPointerState& s = placementPointer_;
  PlacementHooks hooks;
  const auto& storeys = G().BukkenHeader.StoreyHeight;
  if (m_.CurFloor >= 0 && static_cast<size_t>(m_.CurFloor) < storeys.size())
    hooks.StoreyHeight = storeys[static_cast<size_t>(m_.CurFloor)];
  MemberPanelInput& data = memberPanel_->Data();
  bool repaint = false;
  if (s.PressShift & kPressRight) {
    // The right button opens the measuring ruler beside the pointer, or
    // closes it.
    if (ruler_->IsOpen())
      ruler_->Close();
    else
      ruler_->Open(x, y, s.SubMode, false, false);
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
