/*
 * Wires paint functions into the plan and section boxes and defers what each paint reports to a
 * zero-delay timer, so it is handled after the paint has returned.
 */
#include "plan/forms/PlanPaintHost.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace vorb {

namespace {

// Runs after the paint that raised the notes has ended.
void PostAfterPaint(QWidget* owner, PlanModel& m, PlanPaintNotes notes, std::function<void()> done) {
  // Nothing is posted when the paint reported neither a refusal nor diagnostics.
  if (!notes.NoTargetMembers && notes.Diagnostics.empty()) return;
  QPointer<QWidget> guard(owner);
  // The QPointer drops the call if the owner is gone when the timer fires, and m is held by
  // reference, so it must outlive the call. done runs only when PostPlanPaint answers true.
  QTimer::singleShot(0, owner, [guard, &m, notes = std::move(notes), done = std::move(done)] {
    if (!guard) return;
    if (PostPlanPaint(m, notes) && done) done();
  });
}

}  // namespace

void ConnectPlanPainter(PlanViewFrame& frame, PlanModel& m, PlanPaintHost host) {
  PlanViewFrame* f = &frame;
  frame.PaintLayers = [f, &m, host](QPainter& p) {
    // Input comes fresh from the host at each paint, and the box's current size overrides its
    // width and height.
    PlanPaintInput in = host.PlanInput ? host.PlanInput() : PlanPaintInput{};
    in.Width = f->Box()->width();
    in.Height = f->Box()->height();
    PostAfterPaint(f, m, PaintPlanLayers(p, m, in), [f, host] {
      if (host.ReturnToPlan) host.ReturnToPlan();
      f->Box()->update();
    });
  };
}

void ConnectSectionPainter(SectionZoomPanel& panel, PlanModel& m, SectionViewState& s,
                           std::function<bool(RoomSectionInput&)> roomSection) {
  SectionZoomPanel* sp = &panel;
  panel.PaintSection = [sp, &m, &s, roomSection = std::move(roomSection)](QPainter& p) {
    if (m.PlanWorkMode == 20) {
      RoomSectionInput in;
      if (roomSection && roomSection(in)) PaintRoomSection(p, m, s, in);
      return;
    }
    // Nothing is shown before a member's section has been built.
    if (std::none_of(s.Floors.begin(), s.Floors.end(), [](const SectionFloorView& f) { return !f.Parts.empty(); }))
      return;
    PlanPaintNotes notes;
    const int32_t w = sp->Box()->width(), h = sp->Box()->height();
    CrossSectionBestRatio(m, s, w, h, notes.Diagnostics);
    PaintWallSections(p, m, s, {w, h, nullptr}, notes.Diagnostics);
    PostAfterPaint(sp, m, std::move(notes), nullptr);
  };
}

}  // namespace vorb
