// VorbFN: quantity surveying of reinforced-concrete buildings.
#include <QApplication>
#include <QFont>

#include "common/Files.h"
#include "common/forms/QtUserIO.h"
#include "app/forms/SecondMenu1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("VorbFN");
  QApplication::setApplicationDisplayName("VorbFN");

  // The program folder holds the shared settings and the work folder.
  std::error_code ec;
  std::filesystem::create_directories(vorb::ProgramFolderPath(), ec);

  vorb::QtUserIO io;
  vorb::SetUI(&io);

  vorb::TSecondMenu menu;
  menu.show();
  int rc = app.exec();
  vorb::SetUI(nullptr);
  return rc;
}
