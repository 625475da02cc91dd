// 意匠部材 over a fresh test project, for form tests: the project, the
// window once opened, and its controls by name.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plan/PlanFixture.h"
#include "plan/forms/PlanEditorForm.h"

namespace vorb::test {

struct PlanEditorWindow {
  PlanProject p;
  std::unique_ptr<Tcomplex> w;

  // The window on floor entry `entry` of the floors named (entry 0 unused).
  void Open(int32_t entry, const std::vector<std::string>& floors) {
    w = std::make_unique<Tcomplex>(p.work, p.home.Path(), entry, floors);
  }
  template <class T = QWidget>
  T* Find(const char* name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
};

}  // namespace vorb::test
