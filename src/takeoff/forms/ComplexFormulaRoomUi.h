// The controls of the take-off window's room list and room header, kept
// together as one child object of the window: the header boxes and their
// keys, the line input, the measure captions, the room list's order and
// type controls and the money labels.
#pragma once

#include <QObject>

#include "takeoff/forms/ComplexFormula.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vorb {

struct TComplexFormula::RoomUi : QObject {
  explicit RoomUi(TComplexFormula* w) : QObject(w), win(w) {}
  TComplexFormula* win;

  // Header: name, CH, multiplier, waist-wall height, FL raise, slab.
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit7 = nullptr, *Edit50 = nullptr,
            *Edit30 = nullptr;
  // The line input with its angle mode label.
  QLineEdit* Edit4 = nullptr;
  QLabel* Label23 = nullptr;
  // Measures: 平面積 周囲長 腰見切 壁面積 腰壁面積 壁上面積, the edge labels
  // and the area above the waist wall.
  QCheckBox *CheckBox3 = nullptr, *CheckBox2 = nullptr, *CheckBox8 = nullptr, *CheckBox5 = nullptr,
            *CheckBox9 = nullptr, *CheckBox10 = nullptr;
  QLabel *Label5 = nullptr, *Label11 = nullptr, *Label8 = nullptr, *Label12 = nullptr, *Label13 = nullptr,
         *Label48 = nullptr;
  // Room list: register, manual order with the picked source, types,
  // amounts and the reminder.
  QPushButton* BitBtn20 = nullptr;
  QCheckBox* CheckBox77 = nullptr;
  QLabel* Panel151 = nullptr;
  int MoveSource = -1;  // Panel151's tag
  QListWidget* CheckListBox2 = nullptr;
  QLineEdit* Edit49 = nullptr;
  QPushButton* BitBtn70 = nullptr;
  QCheckBox *CheckBox24 = nullptr, *CheckBox75 = nullptr;
  QLabel *Label88 = nullptr, *Label87 = nullptr, *Label90 = nullptr;
  // 抹消 in the header and 全指定部屋抹消 under the room check list.
  QPushButton *BitBtn3 = nullptr, *BitBtn24 = nullptr;

  // The header box a key or the focus came to (its HeaderEditField
  // number, 0 for none).
  int FieldOf(QObject* box) const;
  bool eventFilter(QObject* watched, QEvent* ev) override;
};

}  // namespace vorb
