// The project overview form (物件概要): project header, floor counts,
// storey heights, GL settings and floor names; closing writes the header
// and seeds the work folder (engine: shell/HeadData.h).
#pragma once

#include <QDialog>
#include <filesystem>
#include <vector>

#include "shell/FloorMove.h"
#include "shell/HeadData.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QLabel;

namespace vorb {

class GridEnterDelegate;
class GridFit;

class THeadData : public QDialog {
  Q_OBJECT
 public:
  THeadData(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
            QWidget* parent = nullptr);
  // Leaves the application's focus signal first: the base destructor hides
  // the window, which moves the focus while this part is already gone.
  ~THeadData() override;

  THeadDataData& Data() { return data_; }

  // Rewrites the member lists for the floor move; the window that opens
  // the overview hands it in.
  FloorListMover MoveLists;

  // btListFloorChange: after a change of the floor counts, first turns the
  // floor-name grid into the mapping of the floor move (each new floor
  // entry names the old floor whose column and girder lists it takes),
  // then, clicked again, runs the move.
  void btListFloorChangeClick();
  // btListCancel: leaves the mapping; the mappings keep their values.
  void btListCancelClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  QMetaObject::Connection focusWatch_;
  QLineEdit* MakeEdit(const char* name, const QString& label, int maxLength = 0);
  void Shade(QLineEdit* ed, bool active);
  void FormShow();
  void FillEdits();
  bool TakeEdit(QLineEdit* ed);
  bool TakeFloorCount(QLineEdit* ed);
  void FillStoreyGrid();
  void FillGLGrid();
  void FillFloorNameGrid();
  bool TakeStorey(int row);
  bool TakeGL(int row);
  void TakeFloorName(int row);
  void StoreyEnter(int row);
  void GLEnter(int row);
  void FloorNameEnter(int row);
  void FocusNext(QWidget* from, int step);
  void Button2Click();
  void Button3Click();
  void Button1Click();
  void SetupFloorMoveGrid();
  void FloorMoveEnter(int row, int column);
  void FloorMoveLeave();
  void EndFloorMove();
  void ShowStoreyGrid();

  std::filesystem::path work_, share_;
  THeadDataData& data_;
  std::vector<QWidget*> order_;
  QLineEdit *edBuild_, *edCode_, *edAreaK_, *edAreaN_, *edAreaS_, *edKaisu1_, *edKaisu2_, *edKaisu3_,
      *edYear_, *edMonth_, *edDay_, *edMan_, *Edit1_;
  QTableWidget *sgrKaiDaka_, *sgrGLine_, *sgrFloorName_;
  QPushButton *Button1_, *Button2_, *Button3_, *btListFloorChange_, *btListCancel_, *btClose_;
  QLabel* nameNote_;
  GridEnterDelegate *storeyDelegate_, *glDelegate_, *nameDelegate_;
  GridFit *storeyFit_, *glFit_, *nameFit_;
  bool filling_ = false;
};

}  // namespace vorb
