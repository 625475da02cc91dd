// The joint sub-form (地中梁の基礎接合部の補強): the limits of the extra
// concrete height D and the bar groups of the two sketches, for the current
// specification type. It edits the program-wide joint table in place: every
// Enter stores at once.
#pragma once

#include <QDialog>
#include <array>

#include "common/Formula.h"
#include "specs/ShiyoData.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vorb {

class TShiyoGrid;

class TShiyoHokyoForm : public QDialog {
  Q_OBJECT
 public:
  TShiyoHokyoForm(ShiyoFgHokyoRec& rec, QWidget* parent = nullptr);
  ~TShiyoHokyoForm() override;

  void ShowHokyoData();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildPanel(int sketch);
  bool LimitKey(QLineEdit* edit, int key);
  void GridEnter(TShiyoGrid* grid, int row, const QString& text);
  bool GridKey(TShiyoGrid* grid, int key, int row);
  // Group 1..4 and the kind of row (0 kinds, 1 formula, 2 count) of a
  // grid row.
  static int GroupOf(const TShiyoGrid* grid, const TShiyoGrid* first, int row);

  ShiyoFgHokyoRec& rec_;
  TFormula formula1_;

  QWidget* pbHokyoF1 = nullptr;
  QWidget* pbHokyoF2 = nullptr;
  QLineEdit* edHokyo11 = nullptr;
  QLineEdit* edHokyo12 = nullptr;
  QLineEdit* edHokyo21 = nullptr;
  QLineEdit* edHokyo22 = nullptr;
  TShiyoGrid* sgrHokyoF1 = nullptr;
  TShiyoGrid* sgrHokyoF2 = nullptr;
  QPushButton* btnNormalSet = nullptr;
  QPushButton* btnHokyoIni = nullptr;
};

}  // namespace vorb
