// The finish groups of the room panel: after a room's calculation the item
// choice RadioGroup17 offers the five part groups instead of the input
// items, the first chosen.
#include <QAbstractButton>
#include <QButtonGroup>

#include "plan/forms/RoomPanel.h"

namespace vorb {

void RoomPanel::ShowFinishGroups(int32_t room, const RoomFinishParts& parts) {
  ShowRoomFinishGroups(m_, results_, room, parts, listBox6_, resultView_);
  const QList<QAbstractButton*> buttons = items_->buttons();
  for (QAbstractButton* b : buttons) {
    const int k = items_->id(b);
    const bool shown = k >= 0 && static_cast<size_t>(k) < resultView_.Items.size();
    b->setVisible(shown);
    if (shown) b->setText(QString::fromStdString(resultView_.Items[static_cast<size_t>(k)]));
  }
  if (QAbstractButton* b = items_->button(resultView_.ItemIndex)) b->setChecked(true);
  facesPanel_->hide();
  RefreshPlan();
}

}  // namespace vorb
