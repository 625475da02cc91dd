// Test entry point: a QApplication exists for the form tests (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "common/forms/InputBehaviour.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName("VorbFN");
  vorb::LoadQtTranslations(app);
  vorb::InstallInputBehaviour(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
