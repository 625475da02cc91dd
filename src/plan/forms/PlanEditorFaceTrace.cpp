// 全部屋の入力状況 of the secondary-wall panel: the floor's rooms in the
// panel's list, a click on the plan tracing a room along the faces of its
// columns and walls (the room found again or made), and the chosen room's
// faces unfolded in the section box below the plan.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

#include "common/draw/QtText.h"
#include "framing/draw/FszDraw.h"
#include "plan/forms/FinishingNaming.h"
#include "plan/forms/MemberInputPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanViewFrame.h"

namespace vorb {

void Tcomplex::ConnectFaceTrace() {
  MemberPanelHooks& h = memberPanel_->Hooks;
  h.RoomsView = [this](bool on) { RoomsViewClick(on); };
  h.RoomChosen = [this](int row) {
    ShowRoomElevation(row);
    section_->Box()->update();
  };
  section_->PaintSection = [this, paint = section_->PaintSection](QPainter& p) {
    if (!FaceTraceActive()) {
      if (paint) paint(p);
      return;
    }
    QtFszCanvas canvas(p);
    FiniContext c = fini_.Context();
    fini_.E().DrawRoomElevation(c, canvas);
  };
}

bool Tcomplex::FaceTraceActive() const {
  return memberPanel_ && memberPanel_->RoomsShown() && m_.PlanWorkMode == 20 && m_.PlanFiniSubMode == 0;
}

namespace {

std::vector<std::string> RoomNames(const PlanFloor& f) {
  std::vector<std::string> names;
  for (const CpxRoom& r : ReadRoomList<CpxRoom>(f, kFiniRooms)) names.push_back(r.Name);
  return names;
}

}  // namespace

void Tcomplex::RoomsViewClick(bool on) {
  FiniContext c = fini_.Context();
  if (on) {
    roomsViewMode_ = m_.PlanWorkMode;
    roomsViewSubMode_ = m_.PlanFiniSubMode;
    m_.PlanWorkMode = 20;
    m_.PlanFiniSubMode = 0;
    if (!pointer_.SectionShown) RelayoutSectionPanel();
    const int32_t room = fini_.State.RoomCursor;
    memberPanel_->ShowRooms(RoomNames(m_.Cur()), room < kPlanNoneLimit ? room : -1);
    ShowRoomElevation(memberPanel_->List()->currentRow());
  } else {
    fini_.E().FreeSectionWorkBlocks(c);
    if (m_.PlanWorkMode == 20 && m_.PlanFiniSubMode == 0) {
      m_.PlanWorkMode = roomsViewMode_;
      m_.PlanFiniSubMode = roomsViewSubMode_;
    }
  }
  RepaintViews();
}

void Tcomplex::FaceTraceRelease(GeoPoint at) {
  FiniContext c = fini_.Context();
  const FinishingEngine::FaceTraceOutcome out = fini_.E().TraceRoomAlongFaces(c, at.x, at.y);
  if (out.Room == kPlanNone) return;
  // The room made or found is the one the naming panel shows: its row of
  // ListBox1, its name and its kind.
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m_.Cur(), kFiniRooms);
  const CpxRoom& r = rooms.at(static_cast<size_t>(out.Room));
  finiNaming_->FillRoomListBox();
  QListWidget* list1 = finiNaming_->RoomList();
  list1->setProperty("Tag", 2);
  if (const int32_t row = finiNaming_->FindBulkRoomEntry(out.Room); row != kPlanNone) list1->setCurrentRow(row);
  finiNaming_->NameEdit()->setText(Q(r.Name));
  if (!r.TypeText.empty() && r.TypeText[0] >= '0' && r.TypeText[0] <= '9') {
    QComboBox* type = finiNaming_->TypeBox();
    const QSignalBlocker quiet(type);
    type->setCurrentIndex(std::min(r.TypeText[0] - '0', type->count() - 1));
  }
  fini_.State.HoverIndex = out.Room;
  memberPanel_->ShowRooms(RoomNames(m_.Cur()), out.Room);
  ShowRoomElevation(out.Room);
  RepaintViews();
}

void Tcomplex::ShowRoomElevation(int32_t room) {
  FiniContext c = fini_.Context();
  fini_.E().FreeSectionWorkBlocks(c);
  if (room < 0) return;
  fini_.E().ShowAllRoomsInputStatus(c, room, section_->Box()->width(), section_->Box()->height());
}

}  // namespace vorb
