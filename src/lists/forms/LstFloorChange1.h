// The floor move of the member lists: the mapping grid in which each new
// floor entry is given the old floor whose column and girder lists it
// takes, and the run of the move.
#pragma once

// The engine header comes before Qt's, whose "slots" keyword would
// otherwise rewrite its parameter names.
#include "lists/LstFloorMove.h"

#include <QDialog>
#include <filesystem>

class QTableWidget;

namespace vorb {

struct TLstFloorChangeData {
  std::filesystem::path WorkFolder;
  int32_t OldFloorCount = 0;
  int32_t NewFloorCount = 0;
  FloorNameList OldFloorNames;
  FloorNameList NewFloorNames;
  uint8_t FloorMoveMode = 0;
  FloorMoveResult Result = FloorMoveResult::NotConfirmed;
};

class TLstFloorChange : public QDialog {
  Q_OBJECT
 public:
  TLstFloorChange(const std::filesystem::path& workFolder, int32_t oldFloorCount, const FloorNameList& oldNames,
                  int32_t newFloorCount, const FloorNameList& newNames, QWidget* parent = nullptr);
  TLstFloorChangeData& Data() { return data_; }
  // A source typed into the cell (row, column).
  void EnterCell(int row, int column);
  // The run button ("リスト部データ移動開始").
  void RunMove();

 private:
  void SetupFloorMoveGrid();
  void ReadCells();
  TLstFloorChangeData data_;
  QTableWidget* grid_ = nullptr;
  bool filling_ = false;
};

}  // namespace vorb
