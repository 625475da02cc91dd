// The steel panel of 意匠部材 (Panel59ms "鉄骨情報"), entered by 鉄骨系 and
// left by its 処理終了: the target members and the material master
// (pnMasterms), shown by マスタ beside the plan or, with 表示拡大, in the
// plan's place. The master lives in the editor's list and is never
// written back to "EMMaster.vrb".
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "plan/forms/MaterialMasterPanel.h"
#include "plan/forms/PlanDataGridPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanLayoutApply.h"
#include "plan/forms/PlanModePanel.h"
#include "plan/forms/PlanViewFrame.h"

namespace vorb {

namespace {

constexpr const char* kSteelTargets[] = {"基礎・柱", "大梁・小梁", "壁", "耐圧版", "スラブ"};

}  // namespace

QWidget* Tcomplex::BuildSteelPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel59ms"));
  auto* box = new QVBoxLayout(panel);
  box->setContentsMargins(2, 2, 2, 2);
  auto* title = new QLabel(QStringLiteral("鉄骨情報"), panel);
  title->setObjectName(QStringLiteral("Label16ms"));
  box->addWidget(title);
  box->addWidget(new QLabel(QStringLiteral("対象部材"), panel));
  steelTarget_ = new QComboBox(panel);
  steelTarget_->setObjectName(QStringLiteral("ComboBox6ms"));
  for (const char* t : kSteelTargets) steelTarget_->addItem(QString::fromUtf8(t));
  box->addWidget(steelTarget_);
  masterShown_ = new QCheckBox(QStringLiteral("マスタ"), panel);
  masterShown_->setObjectName(QStringLiteral("CheckBox7ms"));
  masterEnlarged_ = new QCheckBox(QStringLiteral("表示拡大"), panel);
  masterEnlarged_->setObjectName(QStringLiteral("CheckBox8ms"));
  box->addWidget(masterShown_);
  box->addWidget(masterEnlarged_);
  auto* leave = new QPushButton(QStringLiteral("処理終了"), panel);
  leave->setObjectName(QStringLiteral("Button25ms"));
  leave->setAutoDefault(false);
  box->addWidget(leave);
  box->addStretch(1);
  panel->hide();

  connect(steelTarget_, &QComboBox::activated, this, [this](int item) {
    tags_.SteelTarget = item;
    m_.PlanWorkMode = 1020;
    m_.PlanFiniSubMode = 0;
    tags_.KeepZoom = 9;
    ApplySteelLayout();
    tags_.KeepZoom = 0;
    RepaintViews();
  });
  connect(masterShown_, &QCheckBox::clicked, this, [this](bool on) { CheckBox7msClick(on); });
  connect(masterEnlarged_, &QCheckBox::clicked, this, [this](bool on) { CheckBox8msClick(on); });
  connect(leave, &QPushButton::clicked, this, [this] { Button25msClick(); });
  return panel;
}

void Tcomplex::ApplySteelLayout() {
  ApplyModeLayout();
  // The target refines the mode (1021 基礎・柱, 1022 大梁・小梁, 3 壁 …).
  ModeLayout refined;
  ApplyMemberFaceModeLayout(m_, tags_, refined);
  Apply(refined);
}

void Tcomplex::Button24msClick() {
  m_.SelectedMember = kPlanNone;
  ToggleToolButtons();
  m_.PlanWorkMode = 1020;
  m_.PlanFiniSubMode = 0;
  steelTarget_->setCurrentIndex(0);
  tags_.SteelTarget = 0;
  ApplySteelLayout();
  RepaintViews();
}

void Tcomplex::Button25msClick() {
  if (m_.PlanWorkMode >= 1 && m_.PlanWorkMode <= 3) {
    dataTag_ = 0;
    dataPanel_->hide();
  }
  ToggleToolButtons();
  ResetWorkMode(m_);
  m_.PlanFiniSubMode = 0;
  Apply(HideModePanels());
  modePanel_->setFixedWidth(0);
  section_->ResetZoom();
  for (CpxPlanObject& o : m_.Cur().PlanObjects) {
    o.Spare48 = 0;
    o.Spare72 = 0;
  }
  for (const char* on : {"N4", "N5", "N7", "N8"}) popup_->findChild<QAction*>(QString::fromLatin1(on))->setEnabled(true);
  for (const char* off : {"N9", "N6", "N2"}) popup_->findChild<QAction*>(QString::fromLatin1(off))->setEnabled(false);
  steelTarget_->setCurrentIndex(-1);
  // The master's switch goes with the panel: the master closes too.
  masterShown_->setChecked(false);
  CheckBox7msClick(false);
  RepaintViews();
}

void Tcomplex::CheckBox7msClick(bool checked) {
  master_->ShowGrid(checked, masterEnlarged_->isChecked(), view_->Box()->width());
  planSplit_->setVisible(!(checked && masterEnlarged_->isChecked()));
}

void Tcomplex::CheckBox8msClick(bool) { CheckBox7msClick(masterShown_->isChecked()); }

}  // namespace vorb
