// The loss-rate dialog of the calculation menu (ロス率設定), which also
// explains the extra-excavation patterns with the fixed width of pattern 4
// (余掘設定) and holds the ground-beam and footing junction view.
#pragma once

#include <QDialog>

#include "calc/CalcMenuData.h"
#include "calc/basis/LossRates.h"

class QLineEdit;
class QTableWidget;
class QWidget;

namespace vorb {

class GridEnterDelegate;

class TLossRateForm : public QDialog {
  Q_OBJECT
 public:
  // Opens as menu.LossRateFormMode says and works on the menu's rates and
  // pattern-4 width.
  TLossRateForm(TCalcMenuData& menu, QWidget* parent = nullptr);

  const TLossRateFormData& Data() const { return d_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildControls();
  QWidget* BuildYoboriPanel();
  void sgrLossRateEnter(int row);
  void GoToRow(int row);
  void EditCurrent();

  TCalcMenuData& menu_;
  TLossRateFormData d_;
  bool shown_ = false;
  QTableWidget* sgrLossRate = nullptr;
  GridEnterDelegate* delegate_ = nullptr;
  QWidget* pnYobori = nullptr;
  QWidget* pnBetween = nullptr;
  QWidget* pbxBetween = nullptr;
  QLineEdit* edYoboriFix = nullptr;
};

}  // namespace vorb
