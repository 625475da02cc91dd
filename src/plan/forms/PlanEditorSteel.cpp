// The steel panel of 意匠部材 (Panel59ms "鉄骨情報"), entered by 鉄骨系 and
// left by its 処理終了: the target members and the material master
// (pnMasterms), shown by マスタ beside the plan or, with 表示拡大, in the
// plan's place; the fire-resistive covering (耐火被覆) and its grid, and
// the totals (pnResultShowms) by floor or for the whole building. The
// master lives in the editor's list and is never
// written back to "EMMaster.vrb".
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "plan/FinishingEngine.h"
#include "plan/forms/MaterialMasterPanel.h"
#include "plan/forms/PlanDataGridPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanLayoutApply.h"
#include "plan/forms/PlanModePanel.h"
#include "plan/forms/PlanViewFrame.h"

namespace vorb {

namespace {

constexpr int kCoveringRows = 50;
constexpr int32_t kWholeBuilding = 1000;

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
  BuildSteelCoverings(panel, box);
  box->addStretch(1);
  panel->hide();

  connect(steelTarget_, &QComboBox::activated, this, [this](int item) {
    tags_.SteelTarget = item;
    // A new target starts with an empty covering grid.
    wallRoom_->clear();
    steelMaterialLabel_->clear();
    ClearCoveringGrid();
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
  fini_.E().BuildSteelObjects(m_);
  FillCoveringMaterials();
  FillResultFloors();
  ApplySteelLayout();
  steelResult_->show();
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
  steelMaterial_->setCurrentIndex(-1);
  steelResult_->hide();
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

void Tcomplex::BuildSteelCoverings(QWidget* panel, QVBoxLayout* box) {
  auto* materialLabel = new QLabel(QStringLiteral("耐火被覆"), panel);
  steelMaterial_ = new QComboBox(panel);
  steelMaterial_->setObjectName(QStringLiteral("ComboBox7ms"));
  materialLabel->setBuddy(steelMaterial_);
  steelMaterial_->setAccessibleName(materialLabel->text());
  steelMaterialLabel_ = new QLabel(panel);
  steelMaterialLabel_->setObjectName(QStringLiteral("Label38ms"));
  auto* roomLabel = new QLabel(QStringLiteral("壁部屋名"), panel);
  wallRoom_ = new QLineEdit(panel);
  wallRoom_->setObjectName(QStringLiteral("Edit11ms"));
  roomLabel->setBuddy(wallRoom_);
  wallRoom_->setAccessibleName(roomLabel->text());
  coverings_ = new QTableWidget(kCoveringRows, 1, panel);
  coverings_->setObjectName(QStringLiteral("StringGrid1ms"));
  coverings_->setAccessibleName(QStringLiteral("被覆一覧"));
  coverings_->horizontalHeader()->hide();
  coverings_->verticalHeader()->hide();
  coverings_->horizontalHeader()->setStretchLastSection(true);
  coverings_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (QWidget* w : std::initializer_list<QWidget*>{materialLabel, steelMaterial_, steelMaterialLabel_, roomLabel,
                                                    wallRoom_, coverings_})
    box->addWidget(w);

  // The totals (pnResultShowms): shown while the steel mode runs.
  steelResult_ = new QGroupBox(panel);
  steelResult_->setObjectName(QStringLiteral("pnResultShowms"));
  auto* result = new QVBoxLayout(steelResult_);
  auto* floorLabel = new QLabel(QStringLiteral("階指定"), steelResult_);
  resultFloors_ = new QComboBox(steelResult_);
  resultFloors_->setObjectName(QStringLiteral("cbResultFLms"));
  floorLabel->setBuddy(resultFloors_);
  resultFloors_->setAccessibleName(floorLabel->text());
  showTotals_ = new QPushButton(QStringLiteral("画面表示"), steelResult_);
  showTotals_->setObjectName(QStringLiteral("Button31ms"));
  showTotals_->setAutoDefault(false);
  auto* csv = new QPushButton(QStringLiteral("CSV作成"), steelResult_);
  csv->setObjectName(QStringLiteral("Button32ms"));
  csv->setAutoDefault(false);
  for (QWidget* w : std::initializer_list<QWidget*>{floorLabel, resultFloors_, showTotals_, csv}) result->addWidget(w);
  box->addWidget(steelResult_);
  steelResult_->hide();

  connect(steelMaterial_, &QComboBox::activated, this, [this](int item) { ComboBox7msChange(item); });
  connect(resultFloors_, &QComboBox::activated, this, [this](int item) { cbResultFLmsChange(item); });
  connect(showTotals_, &QPushButton::clicked, this, [this] { Button31msClick(); });
  connect(csv, &QPushButton::clicked, this, [this] { Button32msClick(); });
}

void Tcomplex::ClearCoveringGrid() {
  for (int r = 0; r < coverings_->rowCount(); ++r) coverings_->setItem(r, 0, nullptr);
  coveringRows_.clear();
}

void Tcomplex::FillCoveringMaterials() {
  steelMaterial_->clear();
  for (const std::string& s : fini_.E().CoveringMaterials(m_)) steelMaterial_->addItem(QString::fromStdString(s));
  steelMaterial_->setCurrentIndex(-1);
}

void Tcomplex::FillResultFloors() {
  // The floors from the top down, then the whole building.
  resultFloors_->clear();
  for (int32_t f = m_.FloorCount; f >= 1; --f)
    resultFloors_->addItem(QString::fromStdString(floorNames_[static_cast<size_t>(f)]));
  resultFloors_->addItem(QStringLiteral("全階"));
  resultFloors_->setCurrentIndex(-1);
  showTotals_->setText(QStringLiteral("画面表示"));
}

void Tcomplex::ComboBox7msChange(int item) {
  // Item 0 is the bare section: its box of sides closes.
  steelMaterialLabel_->setText(item >= 0 ? steelMaterial_->itemText(item) : QString());
  RepaintViews();
}

void Tcomplex::cbResultFLmsChange(int item) {
  if (item < 0) return;
  if (item >= m_.FloorCount) {
    steelResultFloor_ = kWholeBuilding;
    showTotals_->setText(QStringLiteral("総集計表示"));
  } else {
    steelResultFloor_ = m_.FloorCount - item;
    showTotals_->setText(resultFloors_->itemText(item) + QStringLiteral("集計表示"));
  }
  fini_.E().ShowSteelResultDetail(m_, steelResultFloor_);
}

void Tcomplex::Button31msClick() { fini_.E().ShowSteelResultTotals(m_, steelResultFloor_); }

void Tcomplex::Button32msClick() { fini_.E().ExportSteelTotalsCsv(m_, steelResultFloor_); }

}  // namespace vorb
