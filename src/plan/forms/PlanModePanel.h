// The right-hand panel of the member modes (Panel17): the radio group of
// the mode, the three side tabs (the mode's first tab, 確認, ヘルプ) and
// their pages — the thickening overview, the thickening panel, the help
// memo, the fittings list of the opening mode and the slit page of the
// slit mode. The window lays it out with the mode layouts.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "plan/view/PlanModeLayout.h"
#include "plan/forms/ThickeningPanelForm.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vorb {

class RadioGroup;

class PlanModePanel : public QWidget {
 public:
  PlanModePanel(PlanModel& model, ModeTags& tags, const MashiBasisBlock& rule, MashiconRec& work,
                QWidget* parent = nullptr);

  // A tab chosen (0 the first, 1 確認, 2 ヘルプ): ShowSideTab and what it asks.
  void ChooseTab(int tab);
  // Applies a mode layout and what it asks of the panel.
  void Apply(const ModeLayout& layout);
  // The fittings and slit lists of the current floor.
  void FillLists();
  // The wall whose slits are entered (Panel47's caption).
  std::string SlitWall;

  ThickeningPanelForm* Thickening() const { return thickening_; }
  QListWidget* Fittings() const { return fittings_; }
  QListWidget* Slits() const { return slits_; }
  QPlainTextEdit* Help() const { return help_; }
  RadioGroup* SlitPattern() const { return pattern_; }  // RadioGroup4
  RadioGroup* ModeGroup() const { return modeGroup_; }   // RadioGroup1
  // スリットタイプ (ComboBox3): the registered slit types, one chosen.
  void FillSlitTypes(const std::vector<std::string>& names, int32_t index);
  QComboBox* SlitTypeBox() const { return slitType_; }

 private:
  PlanModel& m_;
  ModeTags& tags_;
  QPushButton* tabs_[3];
  ThickeningPanelForm* thickening_;
  QPlainTextEdit* help_;
  QListWidget* fittings_;
  QListWidget* slits_;
  QLabel* slitCaption_;
  RadioGroup* pattern_;
  RadioGroup* modeGroup_;
  QComboBox* slitType_ = nullptr;
};

// The member types of the member-face panel: the same texts in the list
// (ListBox1ms) and the box (ComboBox5ms); the list keeps its chosen item
// (item 0 when none) and the box shows the same.
void ShowMemberTypes(QListWidget* list, QComboBox* box, const std::vector<std::string>& items);

}  // namespace vorb
