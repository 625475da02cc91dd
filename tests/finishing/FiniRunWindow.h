// 意匠部材 with the finishing engine on floor entry 2 of two: the 5 × 4 m
// room's walls and its schedule lines, a room made by 部屋 and a click,
// the calculation run through 計算 and 計算実行, and the print jobs kept.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/forms/PrintPreview.h"
#include "finishing/FiniEngine.h"
#include "finishing/FiniFixture.h"
#include "plan/PlanEditorWindow.h"
#include "plan/forms/PlanEditorLaunch.h"
#include "plan/model/PlanView.h"
#include "support/Keyboard.h"

namespace vorb::test {

inline void Pointer(QWidget* box, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
  const QPointF local(at);
  QMouseEvent e(type, local, box->mapToGlobal(local), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                Qt::NoModifier);
  QApplication::sendEvent(box, &e);
}

inline QRadioButton* Item(QWidget* group, const char* caption) {
  for (QRadioButton* b : group->findChildren<QRadioButton*>())
    if (b->text() == QString::fromUtf8(caption)) return b;
  ADD_FAILURE() << caption;
  return nullptr;
}

struct RunWindow {
  PlanEditorWindow win;
  std::vector<PrintJob> jobs;
  PrintRunner keep;

  RunWindow() {
    keep = SetPrintRunner([this](const PrintJob& job, QWidget*) { jobs.push_back(job); });
  }
  ~RunWindow() { SetPrintRunner(keep); }

  // Floor entry 2 of two with the 5 × 4 m room's walls and schedule lines
  // of its room key (0) for the RC walls, none naming a face.
  // A partition wall 0.2 thick across the room starting at this x (none
  // when below 0).
  float partition = -1;

  void Open(int32_t code = 301, std::vector<std::string> names = {"PB", "クロス", "↑"}) {
    PlanFloor plan;
    if (partition < 0) {
      FourWallsOn(plan);
    } else {
      const float a = partition, b = partition + 0.2f;
      FourWallsOn(plan, {a, b}, {a, b});
      AddMember(plan, 5, "W2", {{a, 0}, {b, 0}, {b, 4}, {a, 4}});
    }
    win.p.Write("ComplexFini1.vrb", std::vector<CpxPlanObject>{});
    win.p.Write("ComplexFini2.vrb", plan.PlanObjects);
    win.p.Write("ComplexFiniPt2.vrb", plan.OutlineVertices);
    std::vector<FiniListBzRec> lines(names.size());
    for (size_t k = 0; k < lines.size(); ++k) {
      lines[k].SetI32(112, 0);
      lines[k].SetI32(116, code);
      lines[k].SetStr(120, 100, names[k]);
      lines[k].SetStr(322, 20, "㎡");
    }
    std::string bytes(4, '\0');
    bytes[0] = static_cast<char>(lines.size());
    for (const auto& l : lines) bytes.append(reinterpret_cast<const char*>(l.b.data()), l.b.size());
    WriteBytes(win.p.work / "FiniListBz2.vrb", bytes);
    win.Open(2, {"", "基礎", "1F"});
    SetPlanEditorEngine(win.w.get(), std::make_unique<FiniEngine>());
    win.w->resize(1280, 960);
    win.w->show();
    QApplication::processEvents();
  }
  // 部屋, a room traced and made at the room's middle, given the ceiling
  // height `ch` when there is one (名称, the room picked in the room list,
  // typed over in its C.H. box, Enter), the naming ended.
  void MakeRoom(const char* ch = nullptr) {
    Click(win.Find<QPushButton>("Button5"));
    QWidget* box = win.Find<QWidget>("PaintBox1");
    const PlanViewState& v = win.w->Model().View;
    const QPoint inside(PlanScreenX(v, 2.5), PlanScreenY(v, 2.0));
    Pointer(box, QEvent::MouseMove, inside);
    Pointer(box, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    Pointer(box, QEvent::MouseButtonRelease, inside, Qt::LeftButton);
    if (ch) {
      // A click on the item's round box (the button is wider than its caption).
      QRadioButton* naming = Item(win.Find<QWidget>("RadioGroup5fini"), "名称");
      QTest::mouseClick(naming, Qt::LeftButton, Qt::NoModifier, QPoint(8, naming->height() / 2));
      // The room list (the plan's mode panel has a ListBox1 of its own).
      QListWidget* list = nullptr;
      for (QListWidget* l : win.w->findChildren<QListWidget*>(QStringLiteral("ListBox1")))
        if (l->accessibleName() == QStringLiteral("部屋一覧")) list = l;
      ASSERT_NE(list, nullptr);
      if (list->count() > 0)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
      QLineEdit* height = win.Find<QLineEdit>("Edit22");
      EXPECT_TRUE(height->isVisible());
      Click(height);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      Type(ch);
      Press(Qt::Key_Return);
    }
    Click(win.Find<QPushButton>("Button3"));
  }
  // 計算 going on without exterior faces, 仕上材あいまい適用 and 計算実行
  // confirmed.
  void Calculate() {
    win.p.io.answers = {Answer::Yes};
    Click(win.Find<QPushButton>("BitBtn13"));
    Click(Item(win.Find<QWidget>("RadioGroup28"), "仕上材あいまい適用"));
    win.p.io.answers = {Answer::Yes};
    Click(win.Find<QPushButton>("BitBtn23"));
  }
};

}  // namespace vorb::test
