// The room finishing panel Panel73fini of 意匠部材's finishing mode (部屋,
// work mode 20): the floor's bulk rooms in ListBox1, their names, SL-FL and
// CH from the schedule's room master (ComboBox9Fini, or the registered-name
// list ListBox14), the sub-mode choice RadioGroup5fini (指定, 名称, Block,
// 削除), the block editor's 確認/戻す, the deletion's 削除実行 and 処理終了.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "plan/FinishingEngine.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vorb {

class RadioGroup;

inline constexpr const char* kNoRoomsRegistered = "現在登録されている部屋はありません。";
inline constexpr const char* kClickRoomFirst = "部屋の位置をクリックしてください。";
inline constexpr const char* kShapeRoomFirst = "最初に部屋を指定し形状を決定してください！";
inline constexpr const char* kNameHere = "ここに部屋名！";
inline constexpr const char* kClickAssignsName =
    "部屋内のクリックで選択部屋が同時設定されます。クリック前に部屋選択を行ってください。";

class FinishingNamingPanel : public QWidget {
 public:
  FinishingNamingPanel(FiniHost& host, QWidget* parent);

  // 部屋: the panel's items and lists for the floor shown.
  void Enter();
  // The rooms of the floor (kind 0) into ListBox1; BulkRoomIndex rebuilt.
  void FillRoomListBox();
  void BuildBulkRoomIndex();
  int32_t BulkRoomAt(int32_t n) const;
  int32_t FindBulkRoomEntry(int32_t room) const;
  // Makes HoverIndex the room cursor and shows its line and values.
  void ShowRoomProps();
  void ClearRoomMarks();

  // The handlers.
  void RadioGroup5finiClick(int item);
  void ComboBox9FiniChange(int item);
  void ListBox14Click(int row);
  void ListBox1Click(int row);
  // CheckBox10 in the finishing mode: all rooms marked for deletion
  // (削除), the rooms walked in registration order, or the click naming
  // (指定) announced.
  void CheckBox10Click(bool checked);
  // 部屋分割（補助線を引く）: sub-mode 1 (ticked) or 0.
  void CheckBox9Click(bool on);
  // Return in SL-FL (Edit23) and CH (Edit22): the value into the room
  // picked in ListBox1.
  void Edit23Return();
  void Edit22Return();
  // ComboBox4: the name typed and the room type chosen go into the room
  // cursor's room (ApplyRoomTypeText).
  void ComboBox4Change(int item);
  QComboBox* TypeBox() const { return combo4_; }   // ComboBox4
  QLabel* TypeLabel() const { return panel55_; }   // Panel55
  void SetEditColour(uint32_t rgb);  // Edit23, Edit22, Edit21
  void CheckBox60Click(bool checked);
  void CheckBox30Click(bool checked);
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn10Click();
  void Button26finiClick();

  QComboBox* NameBox() const { return combo9_; }       // ComboBox9Fini
  QWidget* NameBoxHome() const { return panel54_; }    // Panel54
  QListWidget* RoomList() const { return list1_; }     // ListBox1
  QListWidget* NameList() const { return list14_; }    // ListBox14
  RadioGroup* SubModes() const { return radio5_; }     // RadioGroup5fini
  QCheckBox* InOrder() const { return check10_; }      // CheckBox10fini
  QCheckBox* SmallBlocks() const { return check30_; }  // CheckBox30
  QPushButton* Confirm() const { return bit1_; }       // BitBtn1
  QLineEdit* SlFlEdit() const { return edit23_; }
  QLineEdit* ChEdit() const { return edit22_; }
  QLineEdit* NameEdit() const { return edit21_; }
  // Puts ComboBox9Fini back into Panel54.
  void TakeBackNameBox();
  // What a click on the plan takes from the panel (CheckBox10, the rooms
  // listed, the name chosen), and the panel after a click of 指定: the
  // room made or found again and renamed, or the name asked for first.
  FiniClick ClickChoice() const;
  void TraceClicked(const FiniClick& click, const FiniClickOutcome& out);

  // 処理終了's work on the window (tool buttons, panels, the section).
  std::function<void()> OnLeave;
  // ComboBox9Fini's change while the result view shows it.
  std::function<void(int)> OnResultRoom;
  // The section view repainted (Return in the height boxes outside the
  // finishing mode).
  std::function<void()> RepaintSection;

 private:
  std::vector<CpxRoom> Rooms() const;
  void StoreRooms(const std::vector<CpxRoom>& rooms);
  void AssignName(int32_t number, const std::string& text, int32_t master);
  void Repaint();
  bool ReadHeight(QLineEdit* box, float& value);
  bool StoreHeight(bool ch);

  FiniHost& h_;
  QPushButton* button26_ = nullptr;
  QListWidget* list1_ = nullptr;
  QWidget* panel54_ = nullptr;
  QLineEdit *edit23_ = nullptr, *edit22_ = nullptr, *edit21_ = nullptr;
  QComboBox* combo4_ = nullptr;
  QLabel* panel55_ = nullptr;
  QComboBox* combo9_ = nullptr;
  QCheckBox* check60_ = nullptr;
  QWidget* panel168_ = nullptr;
  QListWidget* list14_ = nullptr;
  RadioGroup* radio5_ = nullptr;
  QCheckBox* check10_ = nullptr;
  QCheckBox* check9_ = nullptr;
  QWidget* panel109_ = nullptr;
  QCheckBox* check30_ = nullptr;
  QPushButton *bit1_ = nullptr, *bit2_ = nullptr;
  QWidget* panel127_ = nullptr;
  QPushButton* bit10_ = nullptr;
};

}  // namespace vorb
