// A sheet of the totals window as texts: cells addressed (column, row) as
// the window's grid addresses them, with its fixed rows and columns and the
// current cell. The window shows it and writes edits back into it; the
// exports read it as displayed.
#pragma once

#include <string>
#include <vector>

namespace vorb {

struct ShukeiGrid {
  int FixedCols = 0, FixedRows = 1;
  int Col = 0, Row = 0;  // the current cell
  std::vector<std::vector<std::string>> Cells;  // [row][column]

  int RowCount() const { return static_cast<int>(Cells.size()); }
  int ColCount() const { return Cells.empty() ? cols_ : static_cast<int>(Cells[0].size()); }
  // New size, every cell empty.
  void Reset(int cols, int rows) {
    cols_ = cols;
    Cells.assign(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(cols)));
  }
  // Keeps the texts that still fit.
  void Resize(int cols, int rows) {
    cols_ = cols;
    Cells.resize(static_cast<size_t>(rows));
    for (auto& r : Cells) r.resize(static_cast<size_t>(cols));
  }
  const std::string& At(int col, int row) const {
    static const std::string none;
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return none;
    return Cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
  }
  void Put(int col, int row, std::string text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
    Cells[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(text);
  }

 private:
  int cols_ = 0;
};

}  // namespace vorb
