// 鉄骨+付帯材料リスト: the steel and material list the main menu opens. Per
// floor and kind the members with their concrete sizes; a typed steel size
// gives the member in the editor its plates, drawn on the section sketch;
// 登録・次へ stores it and moves on; the popup copies members to other
// floors and deletes them; 登録済み鋼材 keeps the sizes for every project.
#pragma once

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "finishing/steel/SteelLists.h"
#include "finishing/steel/SteelTypeSizeMaster.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vorb {

class SteelSketchBox;

class TComplexSteelForm : public QDialog {
 public:
  // floorNames: entries 0 … floorCount (entry 0 unused). curFloor is the
  // program-wide current floor: the form moves it with its floor choice and
  // gives it back as it found it when it closes.
  TComplexSteelForm(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
                    int32_t floorCount, std::vector<std::string> floorNames, int32_t& curFloor,
                    QWidget* parent = nullptr);

  const SteelListData& Data() const { return data_; }

  int32_t GridPitch() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void BuildUi();
  QWidget* BuildMemberPanel();
  QWidget* BuildEditorPanel();
  QWidget* BuildPicturePanel();
  QWidget* BuildMasterPanel();
  void Opening();
  void FormClose();
  // The member grid and the editor.
  void FillSteelMemberGrid();
  void LoadEditMember();
  void ShowEntryRow();
  void PrepareNewMember();
  void StringGrid2Click();
  void EnterMemberRow(int col);
  void TakeRow();
  void SetEntryHeadings();
  void Button2Click();
  void Button1Click();
  void Button3Click();
  void ComboBox3Click();
  void ComboBox1Click();
  void ApplySize();
  void CheckBox1Click();
  void ThicknessBoxClick(QCheckBox* box);
  void PlateThicknessCheck();
  void FocusSizeBox();
  // Copy, paste, delete.
  void ShowFloorList();
  void Copy1Click();
  void PasteClick();
  void Delete2Click();
  void MemberGridRightUp();
  std::vector<std::string> SelectedNames() const;
  // The master.
  void LoadMaster();
  void SaveMaster();
  std::vector<SteelMasterRow> MasterRows() const;
  void ShowMasterRows(const std::vector<SteelMasterRow>& rows);
  void CheckBox6Click();
  void Button4Click();
  void StringGrid3Click();
  void Repaint();
  SteelEntryRow EntryRow() const;
  void SetEntryRow(const SteelEntryRow& row);
  void Show(const std::vector<std::string>& messages);

  std::filesystem::path shareFolder_;
  std::vector<std::string> floorNames_;
  int32_t& curFloor_;
  int32_t curFloorAtOpening_ = 0;
  SteelListData data_;
  bool opened_ = false, closed_ = false, filling_ = false, justChanged_ = false;
  bool copyPending_ = false;

  QComboBox* ComboBox3 = nullptr;   // floor
  QComboBox* ComboBox1 = nullptr;   // kind
  QTableWidget* StringGrid2 = nullptr;  // members
  QListWidget* ListBox1 = nullptr;      // floors to paste to
  QMenu* PopupMenu1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Delete1 = nullptr;  // 貼り付け
  QAction* Delete2 = nullptr;  // 削除
  QTableWidget* StringGrid1 = nullptr;  // entry row
  QCheckBox* CheckBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // clearance
  QLineEdit* Edit2 = nullptr;  // steel size
  SteelSketchBox* PaintBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLineEdit* Edit7 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // grid pitch
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QWidget* Panel7 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QWidget* Panel15 = nullptr;
  QCheckBox* CheckBox6 = nullptr;
  QPushButton* Button4 = nullptr;
  QTableWidget* StringGrid3 = nullptr;
};

}  // namespace vorb
