// The print panel of the take-off window: which rooms (個別 / 全部屋),
// which reports, the page options, 印刷実行, the printer choice and
// Excelへ出力. It works on the take-off data and the editor it is given.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "takeoff/draw/CfTypeAReports.h"

class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace vorb {

class CfReportPanel : public QWidget {
 public:
  CfReportPanel(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, QWidget* parent = nullptr);
  ~CfReportPanel() override;

  // The choices as the controls show them.
  CfReportChoice Choice() const;
  // True while an export runs.
  bool Exporting() const { return exporting_; }
  // Folded, the choices show only while 印刷 is ticked: the commands alone
  // take a line under the item grid.
  void FoldOptions(bool fold);

  QCheckBox* CheckBox34;  // 印刷: opens the panel's commands
  QPushButton* BitBtn21;  // 印刷実行
  QPushButton* BitBtn23;  // ﾌﾟﾘﾝﾀ
  QPushButton* BitBtn27;  // Excelへ出力
  QRadioButton* SingleRoom;  // RadioGroup12 個別
  QRadioButton* AllRooms;    // RadioGroup12 全部屋
  QCheckBox *CheckBox35, *CheckBox42, *CheckBox36, *CheckBox40, *CheckBox41;
  QCheckBox *CheckBox39, *CheckBox43, *CheckBox38;
  QLineEdit *Edit51, *Edit52, *Edit25;

  // Set by the window. 全部屋 loads every room of the tab into the editor
  // in turn: before the walk the open room is committed (false: it could
  // not be, and nothing runs); after it the window shows the room list's
  // empty last row.
  std::function<bool()> CommitOpenRoom;
  std::function<void()> ShowListEnd;

 private:
  void CheckBox34Click(bool on);
  void BitBtn21Click();
  void BitBtn23Click();
  void BitBtn27Click();
  CfReportSource Source();
  bool StartAllRooms(const CfReportChoice& c);
  // Enter in a condition box (Edit52 a whole number, Edit25 a number): the
  // project's conditions take it, and the window's save writes them;
  // anything else is refused and the box shows the kept value again.
  bool TakeCondition(QLineEdit* box, std::string& stored, bool whole);
  // The commands first take what the boxes show but was not entered.
  bool TakeTypedConditions();

  TComplexFormulaData& d_;
  CfEditor& e_;
  CfGeoWork& w_;
  std::unique_ptr<QPrinter> printer_;
  bool exporting_ = false;
  QWidget* options_ = nullptr;
  bool fold_ = false;
};

}  // namespace vorb
