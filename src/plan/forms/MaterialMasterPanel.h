// The material master panel of the plan editor (pnMasterms): the grid
// sgrMasterms over the editor's EMMasterList with the buttons 行の挿入 and
// 行削除. Enter stores the cell and moves on (after the price to the
// abbreviation of the next row), Shift+Delete removes the row's record.
// Nothing is written to a file.
#pragma once

#include <QWidget>

#include "plan/model/PlanModel.h"

class QPushButton;

namespace vorb {

class TShiyoGrid;

class MaterialMasterPanel : public QWidget {
 public:
  explicit MaterialMasterPanel(PlanModel& model, QWidget* parent = nullptr);

  // ShowMaterialMasterGrid: hidden (width 0), enlarged (the host's whole
  // client area) or beside the plan with half the plan box's width; the
  // grid is refilled and takes the focus on the input row.
  void ShowGrid(bool shown, bool enlarged, int planBoxWidth);
  // Refills the grid from the list, keeping the top row.
  void Refill();
  TShiyoGrid* Grid() const { return grid_; }
  bool Enlarged() const { return enlarged_; }

 protected:
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void OnEnter(int row, int column, const QString& text);
  void DeleteRow(int row);
  void InsertRow();
  void FitColumns();

  PlanModel& m_;
  TShiyoGrid* grid_;
  QPushButton* insert_;
  QPushButton* delete_;
  bool enlarged_ = false;
};

}  // namespace vorb
