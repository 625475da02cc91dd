// The shape edits of the room panel: RadioGroup18 chooses the operation on
// the outline, Panel138 holds the distance Edit28 (mm) with BitBtn21
// ("拡大", or "指定線に揃える" for the alignment) and BitBtn22 "戻す". They
// belong to the item 【線】 and are hidden for the other items.
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "plan/rooms/PlanRoomShape.h"
#include "plan/forms/RoomPanel.h"

namespace vorb {

void RoomPanel::BuildShapeControls(QVBoxLayout* col) {
  shapeBox_ = new QWidget(this);
  shapeBox_->setObjectName(QStringLiteral("RadioGroup18"));
  auto* grid = new QGridLayout(shapeBox_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(1);
  shapeOps_ = RoomRadioGroup(shapeBox_, grid, "RadioGroup18", {kRoomShapeOps.begin(), kRoomShapeOps.end()}, 2);
  shapeOps_->button(kShapeOffset)->setChecked(true);
  connect(shapeOps_, &QButtonGroup::idClicked, this, [this](int item) { RadioGroup18Click(item); });
  col->addWidget(shapeBox_);

  // The controls keep their places: BitBtn21 moves over Edit28 for the
  // alignment, whose caption is longer.
  panel138_ = new QWidget(this);
  panel138_->setObjectName(QStringLiteral("Panel138"));
  panel138_->setFixedSize(196, 26);
  edit28_ = new QLineEdit(QStringLiteral("0"), panel138_);
  edit28_->setObjectName(QStringLiteral("Edit28"));
  edit28_->setGeometry(3, 2, 38, 22);
  edit28_->setAlignment(Qt::AlignRight);
  auto* mm = new QLabel(QStringLiteral("mm"), panel138_);
  mm->setObjectName(QStringLiteral("Label58"));
  mm->setGeometry(42, 2, 22, 22);
  mm->setBuddy(edit28_);
  edit28_->setAccessibleName(QStringLiteral("mm"));
  bitBtn21_ = new QPushButton(QStringLiteral("拡大"), panel138_);
  bitBtn21_->setObjectName(QStringLiteral("BitBtn21"));
  bitBtn21_->setGeometry(64, 2, 55, 22);
  auto* undo = new QPushButton(QStringLiteral("戻す"), panel138_);
  undo->setObjectName(QStringLiteral("BitBtn22"));
  undo->setGeometry(122, 2, 55, 22);
  for (QPushButton* b : {bitBtn21_, undo}) b->setAutoDefault(false);
  connect(bitBtn21_, &QPushButton::clicked, this, [this] { BitBtn21Click(); });
  connect(undo, &QPushButton::clicked, this, [this] { BitBtn22Click(); });
  col->addWidget(panel138_);
}

void RoomPanel::ShowShapeControls() {
  const bool lines = st_.ItemKind == kLineItem;
  shapeBox_->setVisible(lines);
  panel138_->setVisible(lines);
}

void RoomPanel::RadioGroup18Click(int item) {
  ChooseRoomShapeOp(st_, item);
  if (item == kShapeOffset) {
    bitBtn21_->setText(QStringLiteral("拡大"));
    bitBtn21_->setGeometry(64, 2, 55, 22);
  } else if (item == kShapeAlign) {
    bitBtn21_->setText(QStringLiteral("指定線に揃える"));
    bitBtn21_->setGeometry(3, 2, 114, 22);
    bitBtn21_->raise();
  }
  RefreshPlan();
}

void RoomPanel::BitBtn21Click() {
  Pull();
  st_.ShapeDistance = edit28_->text().toStdString();
  RunRoomShapeOp(m_, st_);
  Push();
  RefreshPlan();
}

void RoomPanel::BitBtn22Click() {
  if (UndoRoomShape(m_.Cur().RoomEdit)) RefreshPlan();
}

}  // namespace vorb
