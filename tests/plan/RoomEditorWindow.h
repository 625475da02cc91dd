// 意匠部材 opened on 1F of a three-storey test project with a new room
// started in the room editor: the window, its controls by name and the
// room view's mapping from metres to the plan box's pixels, for form tests
// of the room tools.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "plan/PlanEditorWindow.h"
#include "plan/PlanFixture.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/RoomPanel.h"
#include "shell/Global.h"
#include "shell/RangeMax.h"
#include "support/Keyboard.h"

namespace vorb::test {

struct RoomEditorWindow : PlanEditorWindow {

  // types: member types of 1F there before the window starts the room.
  explicit RoomEditorWindow(float storeyHeight = 3.5f, const std::vector<SteelMemberRec>& types = {}) {
    PutBuiltInRangeMax(G().RangeMaxData);
    G().BukkenHeader.StoreyHeight[2] = storeyHeight;
    Open(3, std::vector<std::string>{"", "基礎", "1F", "2F", "RF"});
    w->resize(1280, 1000);
    StartTyping(w.get());
    for (const SteelMemberRec& t : types) w->Model().Cur().MemberTypes.push_back(t);
    Click(Find<QAbstractButton>("RadioGroup24_1"));
    Click(Find<QPushButton>("Button37"));
  }
  // The outline of 4 × 3 m typed into the offsets editor and closed.
  void CloseRoom() {
    for (const char* entry : {"4", "3", "-4", "/"}) TypeEnter(entry);
  }
  // The shown one of the controls of that name (the member panel's ruler
  // pop-up has controls of the same names).
  template <class T = QWidget>
  T* Shown(const char* name) {
    for (T* c : w->findChildren<T*>(name))
      if (c->isVisible()) return c;
    ADD_FAILURE() << "no " << name << " shown";
    return nullptr;
  }
  RoomPanel& Rooms() { return *w->Rooms(); }
  const RoomModeState& St() { return Rooms().State(); }
  RoomWork& Work() { return w->Model().Cur().RoomEdit; }
  // The plan box's pixel of the room view's point (metres).
  QPoint At(float x, float y) {
    return {static_cast<int>(std::lround(St().OriginX + x * St().Scale * 1000)),
            static_cast<int>(std::lround(St().OriginY - y * St().Scale * 1000))};
  }
  void MoveOnPlan(QPoint at) {
    QWidget* box = Find("PaintBox1");
    QMouseEvent move(QEvent::MouseMove, QPointF(at), box->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
  }
  void ClickOnPlan(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    MoveOnPlan(at);
    QTest::mouseClick(Find("PaintBox1"), b, {}, at);
  }
};

}  // namespace vorb::test
