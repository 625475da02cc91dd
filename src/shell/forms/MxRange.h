// The input defaults form (入力初期値設定): formwork types, rebar kinds,
// thicknesses, web bars of deep beams and automatic joints (engine:
// shell/MxRange.h). Works on G().RangeMaxData and G().ReinBarTypeTable;
// closing writes them to the work folder and offers them as shared data.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <vector>

#include "shell/MxRange.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;
class QTabWidget;

namespace vorb {

class GridEnterDelegate;
class GridFit;

class TMxRange : public QDialog {
  Q_OBJECT
 public:
  TMxRange(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
           QWidget* parent = nullptr);
  TMxRangeData& Data() { return data_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  void FillMxRangePage();
  void FormworkEnter(int row);
  void ThickEnter(QTableWidget* grid, int row);
  void ShowIronEdit();
  void IronEnter();
  QLineEdit* DepthOrKindEdit(const char* name, const QString& label);
  void WebEditEnter(QLineEdit* ed);

  std::filesystem::path work_, share_;
  TMxRangeData data_;
  QTabWidget* pages_;
  QTableWidget *sgrKataName_, *sgrIronKind_, *sgrSuteA_, *sgrChiA_, *sgrRaA_;
  QLineEdit *edKei_, *edWeight_;
  std::array<QLineEdit*, 5> edMm_{}, edMx_{}, edKeiH_{}, edHonH_{};  // index 1..4 (edMm/edMx 1..3, 1..2)
  QLineEdit *edHabaD_, *edHabaH_;
  std::array<QCheckBox*, 14> joints_{};
  GridFit *kataFit_, *ironFit_;
  std::vector<GridFit*> thickFits_;
  bool filling_ = false;
};

}  // namespace vorb
