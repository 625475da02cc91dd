// Panel143 of the room panel: the distance box Edit30 with, for 【梁】, the
// rounding box CheckBox39 "右mm未満丸める" (faces within that many
// millimetres of a room corner are moved onto it) and, for 【開口】, the
// opening kind RadioGroup21 "掃出" / "腰有" (Edit30 then holds the sill
// height). The beam and opening tools themselves run on the plan box's
// mouse through the room mode's dispatcher.
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "plan/forms/RoomPanel.h"

namespace vorb {

QWidget* RoomPanel::BuildPanel143() {
  panel143_ = new QWidget(this);
  panel143_->setObjectName(QStringLiteral("Panel143"));
  auto* row = new QHBoxLayout(panel143_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  edit30_ = new QLineEdit(panel143_);
  edit30_->setObjectName(QStringLiteral("Edit30"));
  edit30_->setAccessibleName(QStringLiteral("腰高・丸め(mm)"));
  edit30_->setFixedWidth(56);
  row->addWidget(edit30_);
  check39_ = new QCheckBox(QStringLiteral("右mm未満丸める"), panel143_);
  check39_->setObjectName(QStringLiteral("CheckBox39"));
  check39_->setChecked(true);
  row->addWidget(check39_);
  kind21_ = new QButtonGroup(panel143_);
  kind21_->setObjectName(QStringLiteral("RadioGroup21"));
  const char* kinds[] = {"掃出", "腰有"};
  for (int k = 0; k < 2; ++k) {
    auto* b = new QRadioButton(QString::fromUtf8(kinds[k]), panel143_);
    b->setObjectName(QStringLiteral("RadioGroup21_%1").arg(k));
    kind21_->addButton(b, k);
    row->addWidget(b);
  }
  kind21_->button(0)->setChecked(true);
  row->addStretch(1);
  connect(kind21_, &QButtonGroup::idClicked, this, [this](int item) { RadioGroup21Click(item); });
  panel143_->hide();
  return panel143_;
}

void RoomPanel::ShowPanel143() {
  const int item = st_.ItemKind;
  // 【外面】 shows the panel as 【開口】 does, without the opening kinds.
  panel143_->setVisible(item == kBeamItem || item == kOpeningItem || item == kOuterFaceItem);
  check39_->setVisible(item == kBeamItem);
  for (QAbstractButton* b : kind21_->buttons()) b->setVisible(item == kOpeningItem);
}

void RoomPanel::PullTools() {
  st_.OpeningKind = std::max(0, kind21_->checkedId());
  st_.ToolMm = edit30_->text().toStdString();
  st_.RoundToCorner = check39_->isChecked();
}

void RoomPanel::PushTools() {
  edit30_->setText(QString::fromStdString(st_.ToolMm));
  if (QAbstractButton* b = kind21_->button(st_.OpeningKind)) b->setChecked(true);
  check39_->setChecked(st_.RoundToCorner);
}

void RoomPanel::RadioGroup21Click(int item) {
  Pull();
  panel137_->hide();
  st_.OpeningKind = item;
  if (st_.ItemKind == kOpeningItem) st_.ToolMm = item == 1 ? "1000" : "0";
  Push();
  edit32_->setFocus();
  RefreshPlan();
}

}  // namespace vorb
