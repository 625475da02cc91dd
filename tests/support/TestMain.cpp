// Test entry point: a QApplication exists for the form tests (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <unistd.h>
#include <string>

namespace {

// The offscreen screen takes the size of the screens the windows are made
// for (1280 × 1024), so that maximised windows open at the size a user sees.
// Returns the screen file, which the application reads when it starts.
QString UseDesktopSizedScreen() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && std::string(platform) != "offscreen") return {};
  const QString config = QDir::temp().filePath(QString("vorbfn-test-screen-%1.json").arg(getpid()));
  QFile f(config);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  f.write(R"({"screens":[{"name":"screen","x":0,"y":0,"width":1280,"height":1024,)"
          R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
  f.close();
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit().constData(), 1);
  return config;
}

}  // namespace

#include "common/forms/InputBehaviour.h"

int main(int argc, char** argv) {
  const QString screen = UseDesktopSizedScreen();
  QApplication app(argc, argv);
  if (!screen.isEmpty()) QFile::remove(screen);
  QApplication::setApplicationName("VorbFN");
  vorb::LoadQtTranslations(app);
  vorb::InstallInputBehaviour(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
