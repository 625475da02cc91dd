// The finish groups of the room panel: after a room's calculation the item
// choice RadioGroup17 offers the five part groups instead of the input
// items, the first chosen.
#include <QAbstractButton>
#include <QButtonGroup>

#include "common/UserIO.h"

#include "plan/forms/RoomPanel.h"

namespace vorb {

void RoomPanel::ShowFinishGroups(int32_t room, const RoomFinishParts& parts) {
  ShowRoomFinishGroups(m_, results_, room, parts, listBox6_, resultView_);
  ShowGroupItems();
  step23_->button(1)->setChecked(true);
  facesPanel_->hide();
  RefreshPlan();
}

void RoomPanel::ShowGroupItems() {
  const QList<QAbstractButton*> buttons = items_->buttons();
  for (QAbstractButton* b : buttons) {
    const int k = items_->id(b);
    const bool shown = k >= 0 && static_cast<size_t>(k) < resultView_.Items.size();
    b->setVisible(shown);
    if (shown) b->setText(QString::fromStdString(resultView_.Items[static_cast<size_t>(k)]));
  }
  if (QAbstractButton* b = items_->button(resultView_.ItemIndex)) b->setChecked(true);
}

void RoomPanel::ShowInputItems() {
  resultView_.Items.assign(kRoomItemKinds.begin(), kRoomItemKinds.end());
  resultView_.ItemIndex = 0;
  ShowGroupItems();
}

void RoomPanel::RadioGroup23Click(int item) {
  Pull();
  if (item == 0) {
    // The input step: its own six items, the results put away.
    ShowInputItems();
    CloseRoomResult();
    if (HideResultPanel) HideResultPanel();
    RadioGroup17Click(kLineItem);
    if (!m_.Cur().RoomEdit.EditRoom.empty()) m_.PlanFiniSubMode = 2;
    return;
  }
  // The result step registers the room first, with the checks of 登録.
  const std::string refused = CheckRoomBasics(st_);
  if (!refused.empty()) ShowError(refused);
  if (!refused.empty() || !RegisterRoom(m_, st_)) {
    step23_->button(0)->setChecked(true);
    Push();
    return;
  }
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m_.Cur(), kFiniRooms);
  int32_t room = rooms.empty() ? kPlanNone : 0;
  for (size_t k = 0; k < rooms.size(); ++k)
    if (rooms[k].TypeText == "edit") {
      room = static_cast<int32_t>(k);
      break;
    }
  FillPages();
  Push();
  if (room == kPlanNone) return;
  if (!CheckSchedule || CheckSchedule(room)) {
    if (FinishGroupsFor) FinishGroupsFor(room);
  }
}

}  // namespace vorb
