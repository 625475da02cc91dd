// The member list table (一覧表), opened from the list editor's
// "一覧表/印刷": the names of one kind and floor in a grid, the duplicate
// warning, range copy and erase, and the print commands of the member
// schedule. It works on the list editor's lists and current kind and on
// the program-wide current floor, and hands the editor back the kind and
// floor it shows when it closes.
#pragma once

#include <QDialog>

#include "specs/MemberLst.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace vorb {

class TListMenu;

class TMemberLst : public QDialog {
  Q_OBJECT

 public:
  explicit TMemberLst(TListMenu& lst, QWidget* parent = nullptr);

  TMemberLstData& Data() { return d_; }
  void done(int r) override;

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  void BuildControls();
  QAction* AddItem(QMenu* menu, const char* name, const std::string& caption);
  int32_t Kind() const;
  LstLists& Lists();
  LstFloors Floors() const;
  // MakeBColumnLst for base columns, LoadLstFiles otherwise.
  void ReloadKind();
  void RefreshMemberTable();
  // The grid's selection, or its current cell when nothing is selected.
  MemberCellRange Selection() const;
  void pcMemberChange(int index);
  void StepFloor(bool up);
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void PrintClick(MemberPrintCommand cmd);

  TListMenu& lst_;
  TMemberLstData d_;
  bool shown_ = false;

  QMenuBar* menuBar_ = nullptr;
  QTabWidget* pcMember = nullptr;
  QTableWidget* sgrMember = nullptr;
  QLineEdit* edRegNum = nullptr;
  QLineEdit* edChoufuku = nullptr;
  QLineEdit* edfloorM = nullptr;
  QToolButton* bbDownM = nullptr;
  QToolButton* bbUpM = nullptr;
};

}  // namespace vorb
