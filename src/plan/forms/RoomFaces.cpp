// The outer-face panel of the room panel (【外面】): what the outer-face
// work does (RadioGroup25 作成 / 編集 / 初期化), BitBtn19 "自動作成", the
// face check boxes and the fold-back distances "折返部詳細(単位m)"; and the
// area tick CheckBox28 "面積".
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "plan/forms/RoomPanel.h"

namespace vorb {

// Builds the outer-face panel and places it under list13_ in the panel's vertical layout. It then
// puts the 面積 tick on the layout row that holds lengths_.
void RoomPanel::BuildFacesPanel() {
  facesPanel_ = new QWidget(this);
  facesPanel_->setObjectName(QStringLiteral("Panel84"));
  auto* col = new QVBoxLayout(facesPanel_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  auto* work = new QHBoxLayout;
  faceWork_ = new QButtonGroup(facesPanel_);
  faceWork_->setObjectName(QStringLiteral("RadioGroup25"));
  const char* works[] = {"作成", "編集", "初期化"};
  for (int k = 0; k < 3; ++k) {
    auto* b = new QRadioButton(QString::fromUtf8(works[k]), facesPanel_);
    b->setObjectName(QStringLiteral("RadioGroup25_%1").arg(k));
    faceWork_->addButton(b, k);
    work->addWidget(b);
  }
  faceWork_->button(0)->setChecked(true);
  connect(faceWork_, &QButtonGroup::idClicked, this, [this](int k) { RadioGroup25Click(k); });
  col->addLayout(work);
  bitBtn19_ = new QPushButton(QStringLiteral("自動作成"), facesPanel_);
  bitBtn19_->setObjectName(QStringLiteral("BitBtn19"));
  bitBtn19_->setAutoDefault(false);
  connect(bitBtn19_, &QPushButton::clicked, this, [this] { BitBtn19Click(); });
  col->addWidget(bitBtn19_);

  // Kept so ShowFacesPanel can move the face conditions panel into this column later.
  facesBox_ = col;
  facesPanel_->hide();
  // If list13_ is not in the layout, indexOf gives -1 and the panel goes to the top.
  if (auto* panel = qobject_cast<QVBoxLayout*>(layout())) panel->insertWidget(panel->indexOf(list13_) + 1, facesPanel_);

  areas_ = new QCheckBox(QStringLiteral("面積"), this);
  areas_->setObjectName(QStringLiteral("CheckBox28"));
  connect(areas_, &QCheckBox::toggled, this, [this] { RefreshPlan(); });
  // The tick joins the first horizontal row containing lengths_. If there is none, it stays a
  // child of the panel outside any layout.
  if (auto* panel = qobject_cast<QVBoxLayout*>(layout()))
    for (int i = 0; i < panel->count(); ++i)
      if (auto* stepRow = qobject_cast<QHBoxLayout*>(panel->itemAt(i)->layout());
          stepRow && stepRow->indexOf(lengths_) >= 0) {
        stepRow->addWidget(areas_);
        break;
      }
}

// Only stores the widgets. Until this is called, conditions_ is null and PullFaces leaves the
// choices as they were.
void RoomPanel::UseFaceConditions(QWidget* panel, const std::array<QCheckBox*, 3>& faces,
                                  const std::array<QCheckBox*, 4>& folds, const std::array<QLineEdit*, 4>& depths) {
  conditions_ = panel;
  faceChecks_ = faces;
  foldChecks_ = folds;
  foldEdits_ = depths;
}

void RoomPanel::PullFaces() {
  if (!conditions_) return;  // the choices keep their defaults
  for (size_t k = 0; k < 4; ++k) faceChoices_.Fold[k] = foldEdits_[k]->text().toStdString();
  faceChoices_.WallFaces = faceChecks_[0]->isChecked();
  faceChoices_.ColumnFaces = faceChecks_[1]->isChecked();
  faceChoices_.BeamFaces = faceChecks_[2]->isChecked();
  faceChoices_.FoldWalls = foldChecks_[0]->isChecked();
  faceChoices_.FoldBeams = foldChecks_[1]->isChecked();
  faceChoices_.FoldCeilings = foldChecks_[2]->isChecked();
  faceChoices_.FoldFloors = foldChecks_[3]->isChecked();
  // Batch is on only when kind_'s checked id is 0.
  faceChoices_.Batch = kind_->checkedId() == 0;
}

void RoomPanel::ShowFacesPanel() {
  // The panel shows only for the outer-face item in sub mode 9.
  const bool shown = st_.ItemKind == kOuterFaceItem && m_.PlanFiniSubMode == 9;
  // The conditions panel is moved once. Adding it to the layout reparents it, and the parent check
  // stops a second add.
  if (shown && conditions_ && conditions_->parentWidget() != facesPanel_) {
    facesBox_->addWidget(conditions_);
    conditions_->show();
  }
  facesPanel_->setVisible(shown);
  if (QAbstractButton* b = faceWork_->button(st_.OuterFaceWork)) b->setChecked(true);
  const bool create = st_.OuterFaceWork == 0;
  bitBtn19_->setEnabled(create);
  // Outside 作成 the button is disabled and its caption left empty.
  bitBtn19_->setText(create ? QStringLiteral("自動作成") : QString());
}

// 編集 clears the picks. 初期化 asks with No as the default and resets the faces only on Yes. In both
// answers the work goes back to 作成.
void RoomPanel::RadioGroup25Click(int item) {
  st_.OuterFaceWork = item;
  if (item == 1) ClearOuterFacePicks(st_);
  if (item == 2) {
    ShowFacesPanel();  // 自動作成 put away while the question stands
    if (UI().Ask(MsgKind::Warning, kResetOuterFacesQuestion, Buttons::YesNo, Answer::No, false) == Answer::Yes)
      ResetRoomOuterFaces(m_, st_);
    st_.OuterFaceWork = 0;
  }
  ShowFacesPanel();
  RefreshPlan();
}

void RoomPanel::RadioGroup22Click() {
  Pull();
  if (RecollectOuterFaceCandidates(m_, st_)) RefreshPlan();
}

void RoomPanel::BitBtn19Click() {
  Pull();
  PullFaces();
  if (AutoCreateButton(m_, st_, faceChoices_)) {
    // On failure, RefusedFold names the distance box to correct; a negative value means no
    // distance was refused, so the focus stays where it is.
    ShowFacesPanel();
  } else if (faceChoices_.RefusedFold >= 0 && foldEdits_[static_cast<size_t>(faceChoices_.RefusedFold)]) {
    // The refused distance keeps its text and the focus.
    QLineEdit* e = foldEdits_[static_cast<size_t>(faceChoices_.RefusedFold)];
    e->setFocus();
    e->selectAll();
  }
  RefreshPlan();
}

}  // namespace vorb
