// The unit and work-type lists beside the part grids of the result view:
// sgrUnit under Panel99 "単位" and sgrKouji under Panel100 "工事種類". A
// click on the header switches a list between picking (Enter puts the
// value into the active part grid) and editing its records; CheckBox15
// "マスタ登録" registers the grid row as a master before a work type is
// put. The material list ListBox7 follows the text typed in Edit16.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "plan/FinishingEngine.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace vorb {

class FinishingListsPanel : public QWidget {
 public:
  FinishingListsPanel(FiniHost& host, QWidget* parent);

  QTableWidget* Units() const { return units_; }   // sgrUnit
  QTableWidget* Kouji() const { return kouji_; }   // sgrKouji
  QListWidget* Materials() const { return list7_; }  // ListBox7
  bool Editing(int list) const { return tags_[list] == 1; }

  // Both lists from the masters (FillUnitGrid, FillKoujiGrid), cursor on row 0.
  void FillLists();
  // The edit-mode toggle of list 0 (units, Panel99 and Panel88) or 1 (work
  // types, Panel100).
  void Panel99Click() { ToggleEdit(0); }
  void Panel100Click() { ToggleEdit(1); }
  // Enter in list 0 or 1.
  void ListEnter(int list);
  // The material list for the editor's text, refilled only when it changed.
  void FilterMaterials(const std::string& text);
  // Called after a unit or work type was put into the part grid.
  std::function<void()> OnPut;

 private:
  void ToggleEdit(int list);
  void Fill(int list);
  std::vector<std::string>& Records(int list);

  FiniHost& h_;
  QPushButton* headers_[2] = {};
  QTableWidget* units_ = nullptr;
  QTableWidget* kouji_ = nullptr;
  QCheckBox* check15_ = nullptr;
  QListWidget* list7_ = nullptr;
  int tags_[2] = {0, 0};
};

}  // namespace vorb
