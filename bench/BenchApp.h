// The application object of the benchmarks that build windows: one for
// the whole process, offscreen unless a platform is set.
#pragma once

#include <QApplication>

namespace vorb::bench {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "vorb_bench";
  static char* argv[] = {name, nullptr};
  // Kept to the end of the process: the database driver's clean-up at
  // exit still needs it.
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace vorb::bench
