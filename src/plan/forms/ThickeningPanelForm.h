// The confirm tab of the beam thickening mode (Panel25): the thickness
// boxes of the faces, what the thickening counts (concrete, formwork,
// rebar with their kinds), the three bar groups with their "一般仕様書に
// 従う" boxes and the sketch (PaintBox10).
#pragma once

#include <QWidget>
#include <functional>

#include "plan/section/ThickeningPanel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vorb {

class ThickeningPanelForm : public QWidget {
 public:
  // rule: the program's girder rule; work: the working copy of the
  // thickening being entered or changed.
  ThickeningPanelForm(PlanModel& model, const MashiBasisBlock& rule, MashiconRec& work, QWidget* parent = nullptr);

  // The boxes as the form data holds them, and back.
  void ShowBoxes();
  ThickeningBoxes& Boxes() { return b_; }
  // The boxes read into the form data.
  void ReadBoxes();

  // The items of cbConKind and cbKataKind, then the boxes shown again.
  void SetKindItems(const std::vector<std::string>& concrete, const std::vector<std::string>& formwork);

  // The confirm tab opened: boxes reset; the bar groups filled when a
  // member is picked (fill), and the sketch drawn.
  void OpenConfirmTab(bool fill);
  // A data-grid row chosen for a change.
  bool LoadRecord(int32_t edited);
  // 変更決定.
  bool StoreRecord(int32_t edited);

  // After a face was entered: the girder's segments take the thickness and
  // the focus goes to the span's start box (the window's).
  std::function<void()> OnFaceEntered;

  QLineEdit* TopBottomBox() const { return atsu1_; }
  QLineEdit* SideBox() const { return atsu2_; }
  QWidget* Sketch() const { return sketch_; }
  QLineEdit* KindBox(int group) const { return kind_[group]; }
  QLineEdit* CountBox(int group) const { return count_[group]; }
  QLineEdit* FormulaBox(int group) const { return formula_[group]; }
  QCheckBox* SameAsStirrupBox() const { return same_; }
  QLabel* SameAsStirrupCaption() const { return sameCaption_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowRuleClicked(int group);
  void EnterFace(bool side);
  // Return and Space in the bar boxes; true when the key was theirs.
  bool BarKey(QObject* watched, int key);
  void FocusAtEnd(QLineEdit* box);

  PlanModel& m_;
  const MashiBasisBlock& rule_;
  MashiconRec& w_;
  ThickeningBoxes b_;
  QLineEdit* atsu1_;
  QLineEdit* atsu2_;
  QCheckBox* calc_[3];
  QComboBox* conKind_;
  QComboBox* kataKind_;
  QCheckBox* follow_[3];
  QLineEdit* kind_[3];
  QLineEdit* count_[3];
  QLineEdit* formula_[3];
  QCheckBox* same_;
  QLabel* sameCaption_;
  QWidget* sketch_;
};

}  // namespace vorb
