// The overview plan of the finishing result view: PaintBox14 set above the
// plan. For the bulk rooms it draws the whole floor small, follows the
// pointer from room to room and shows the room clicked; for the individual
// rooms it is their room list, whose click shows the room.
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>

#include "plan/rooms/PlanRooms.h"
#include "plan/draw/OverviewPaint.h"
#include "plan/forms/FinishingNaming.h"
#include "plan/forms/FinishingResults.h"

namespace vorb {

namespace {

QString RoomName(const PlanFloor& fl, int32_t room) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return {};
  return QString::fromStdString(rooms[static_cast<size_t>(room)].Name);
}

}  // namespace

void FinishingResultsPanel::PlaceOverview() {
  const bool shown =
      h_.State.ResultOpen && check42_->isChecked() && check40_->isChecked() && h_.Model.PlanWorkMode != 30;
  if (shown == overviewShown_) {
    if (shown && RepaintOverview) RepaintOverview();
    return;
  }
  overviewShown_ = shown;
  if (ShowOverview) ShowOverview(shown);
}

bool FinishingResultsPanel::PaintBox14Paint(QPainter& p, int w, int h) {
  PaintBox14finiPaint();  // while the view is open Edit16 keeps the keys
  if (!overviewShown_ || h_.State.RoomKind != 0) return false;  // the room list paints itself
  mini_ = PaintRoomOverview(p, h_.Model, w, h, h_.State.HoverIndex, h_.State.HoverOwner);
  return true;
}

bool FinishingResultsPanel::PaintBox14MouseMove(int x, int y) {
  if (!overviewShown_ || h_.State.RoomKind != 0) return false;
  PlanModel& m = h_.Model;
  // The exterior-face sub-modes keep the pointer to themselves.
  if (m.PlanWorkMode != 20 || m.PlanFiniSubMode == 3 || m.PlanFiniSubMode == 4) return true;
  if (!PickOverviewRoom(m.Cur(), mini_, x, y, h_.State.HoverOwner)) return true;
  const int32_t shown = h_.State.HoverIndex, hovered = h_.State.HoverOwner;
  if (ShowHoverName) {
    if (shown < kPlanNoneLimit) ShowHoverName(RoomName(m.Cur(), shown), kOverviewNameShown);
    if (hovered < kPlanNoneLimit)
      ShowHoverName(RoomName(m.Cur(), hovered), hovered == shown ? kOverviewNameShown : kOverviewHoverColour);
  }
  if (RepaintOverview) RepaintOverview();
  return true;
}

bool FinishingResultsPanel::PaintBox14MouseUp(int, int) {
  if (!overviewShown_) return false;
  if (h_.Model.PlanWorkMode != 20) return true;
  int32_t item = -1;
  if (h_.State.RoomKind == 0) {
    if (h_.State.HoverOwner < kPlanNoneLimit) item = RoomPositionInKind(h_.Model.Cur(), h_.State.HoverOwner, 0);
  } else if (ListHover) {
    const int32_t k = ListHover();
    if (k < kPlanNoneLimit) item = k;
  }
  if (item >= 0 && item < naming_.NameBox()->count()) SwitchToPick(item);
  return true;
}

void FinishingResultsPanel::SwitchToPick(int32_t item) {
  FiniContext c = C();
  QComboBox* box = naming_.NameBox();
  // The grids of the room shown so far are written before the box moves on.
  h_.State.Edit.StoreRefused = false;
  h_.E().SaveRoomGrids(c, RoomOfKindAt(box->currentIndex()));
  if (h_.State.Edit.StoreRefused) return;
  box->setCurrentIndex(item);
  h_.State.HoverOwner = kPlanNone;
  h_.State.HoverIndex = RoomOfKindAt(box->currentIndex());
  ShowRoom(h_.State.HoverIndex);
  FollowRadioGroup5();
  ShowGrids();
  RepaintSketches();
  if (RepaintOverview) RepaintOverview();
}

}  // namespace vorb
