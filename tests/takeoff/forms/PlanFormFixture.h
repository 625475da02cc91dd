// The 意匠積算 window over a small project (a header in the work folder),
// shown, with the plan's paint box watched for repaints.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <memory>

#include "common/Files.h"
#include "shell/BukkenHeader.h"
#include "shell/FileInOut.h"
#include "support/Keyboard.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"
#include "takeoff/forms/ComplexFormula.h"

namespace vorb::test {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(o, e);
  }
};

struct PlanFormFixture : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  std::unique_ptr<TComplexFormula> w;
  PaintCounter counter;

  void SetUp() override {
    BukkenHeaderRec h{};
    h.ProjectName = "平面テスト";
    h.AboveFloors = 2;
    WriteBlockFile(home.Sub("proj/Tmp") / "BukkenFN1.vrb", h);
    w = std::make_unique<TComplexFormula>(home.Sub("proj/Tmp"), home.Sub("prog"));
    w->show();
    QApplication::processEvents();
    w->findChild<QWidget*>("PaintBox1")->installEventFilter(&counter);
  }
  template <class T>
  T* Find(const char* name) {
    auto* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Paint events of the plan while the action runs and the events settle.
  template <class F>
  int PaintsDuring(F&& act) {
    QApplication::processEvents();
    const int before = counter.paints;
    act();
    QApplication::processEvents();
    return counter.paints - before;
  }
};

}  // namespace vorb::test
