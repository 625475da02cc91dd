// VorbFN: quantity surveying of reinforced-concrete buildings.
#include <QApplication>
#include <QFont>

#include "common/Files.h"
#include "common/forms/InputBehaviour.h"
#include "common/forms/QtUserIO.h"
#include "app/forms/SecondMenu1.h"
#include "reports/forms/CalcMemo1.h"
#include "reports/forms/PrintMenu.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Window titles are exactly the windows' captions: no display name is
  // appended to them.
  QApplication::setApplicationName("VorbFN");
  vorb::LoadQtTranslations(app);
  vorb::InstallInputBehaviour(app);
  // Windows the calculation menu opens from later groups.
  vorb::InstallCalcMemoOpener();
  vorb::InstallPrintMenuOpeners();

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
