// The steel panel of 意匠部材 (Panel59ms "鉄骨情報"), entered by 鉄骨系 and
// left by its 処理終了: the target members and the material master
// (pnMasterms), shown by マスタ beside the plan or, with 表示拡大, in the
// plan's place; the fire-resistive covering (耐火被覆) and its grid, and
// the totals (pnResultShowms) by floor or for the whole building. The
// master lives in the editor's list and is never
// written back to "EMMaster.vrb".
#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Cp932.h"
#include "common/forms/EventHook.h"
#include "framing/draw/FszDraw.h"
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
constexpr int kMemberFramesWidth = 80;  // 部材枠表示 in the steel mode
constexpr int kWallTarget = 2;         // ComboBox6ms's 壁
constexpr int32_t kNoSlit = 9000;      // a covering's slit index from here up: none

// Hands a widget's key presses to a function; true swallows the key.
class KeyHook : public QObject {
 public:
  KeyHook(QObject* parent, std::function<bool(const QKeyEvent&)> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    return e->type() == QEvent::KeyPress && f_(*static_cast<QKeyEvent*>(e));
  }

 private:
  std::function<bool(const QKeyEvent&)> f_;
};

// The lengths grid's cell editor: Enter stores the typed value in its cell
// at once, so the grid's own key handling (the key goes on to the grid)
// reads it.
class LengthDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QWidget* ed = QStyledItemDelegate::createEditor(parent, o, i);
    if (auto* line = qobject_cast<QLineEdit*>(ed))
      line->installEventFilter(new KeyHook(line, [this, line, i](const QKeyEvent& k) {
        if (k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter)
          setModelData(line, const_cast<QAbstractItemModel*>(i.model()), i);
        return false;
      }));
    return ed;
  }
};

float CellMetres(const QTableWidget& g, int row, int col) {
  const QTableWidgetItem* it = g.item(row, col);
  return it == nullptr ? 0.0f : it->text().trimmed().toFloat() / 1000.0f;
}

// A panel of the steel panel that the mode's layout collapses to one
// pixel: its controls go out of sight rather than show a cut sliver.
class CollapsingPanel : public QWidget {
 public:
  CollapsingPanel(const char* name, QWidget* parent) : QWidget(parent) { setObjectName(QString::fromLatin1(name)); }

 protected:
  void resizeEvent(QResizeEvent*) override {
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setVisible(height() > 1);
  }
};

}  // namespace

// The object view and the section sketch of the steel panel: their
// painting and pointer are the window's.
class SteelBox : public QWidget {
 public:
  SteelBox(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
  }
  std::function<void(QPainter&)> OnPaint;
  std::function<void(int32_t, int32_t)> OnMove, OnRelease;
  std::function<void()> OnResize;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (OnPaint) OnPaint(p);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (OnMove) OnMove(e->position().toPoint().x(), e->position().toPoint().y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (OnRelease) OnRelease(e->position().toPoint().x(), e->position().toPoint().y());
  }
  void resizeEvent(QResizeEvent*) override {
    if (OnResize) OnResize();
  }
};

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
    SyncSteelPanel();
    // Only the wall coverings work on the wall's section.
    if (item != kWallTarget) HidePanel4();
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
  // 部材枠表示 takes 名称表示's place, cleared: the plan leaves the member
  // frames out until it is ticked.
  namesShownBeforeSteel_ = !memberNames_->isHidden();
  memberNames_->hide();
  memberFrames_->setChecked(false);
  memberFrames_->setFixedWidth(kMemberFramesWidth);
  memberFrames_->show();
  ToggleToolButtons();
  m_.PlanWorkMode = 1020;
  m_.PlanFiniSubMode = 0;
  steelTarget_->setCurrentIndex(0);
  tags_.SteelTarget = 0;
  SyncSteelPanel();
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
  HidePanel4();
  // A specification change begun on the wall coverings' data ends too.
  EndSpecChange();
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
  // The member frames are drawn again; the boxes go back where they were.
  memberFrames_->setChecked(true);
  memberFrames_->hide();
  memberNames_->setVisible(namesShownBeforeSteel_);
  // The plan is fitted again to the view the panels leave it.
  QCoreApplication::sendPostedEvents();
  RefitPlanView();
  RepaintViews();
}

void Tcomplex::CheckBox7msClick(bool checked) {
  // Closing the master offers its materials (as edited) to 耐火被覆.
  if (!checked) FillCoveringMaterials();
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
  // The covering's quantity label and, beside it, its thickness t in
  // millimetres.
  auto* thicknessRow = new QWidget(panel);
  auto* thicknessBox = new QHBoxLayout(thicknessRow);
  thicknessBox->setContentsMargins(0, 0, 0, 0);
  auto* thicknessLabel = new QLabel(QStringLiteral("t"), thicknessRow);
  thickness_ = new QLineEdit(QStringLiteral("30"), thicknessRow);
  thickness_->setFixedWidth(60);
  thickness_->setObjectName(QStringLiteral("Edit10ms"));
  thicknessLabel->setBuddy(thickness_);
  thickness_->setAccessibleName(QStringLiteral("t"));
  thicknessBox->addWidget(steelMaterialLabel_, 1);
  thicknessBox->addWidget(thicknessLabel);
  thicknessBox->addWidget(thickness_);
  // The wall's room name (Panel70ms), open only for the wall coverings.
  auto* roomPanel = new CollapsingPanel("Panel70ms", panel);
  auto* roomRow = new QHBoxLayout(roomPanel);
  roomRow->setContentsMargins(0, 0, 0, 0);
  auto* roomLabel = new QLabel(QStringLiteral("壁部屋名"), roomPanel);
  wallRoom_ = new QLineEdit(roomPanel);
  roomRow->addWidget(roomLabel);
  roomRow->addWidget(wallRoom_, 1);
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
  coverings_->installEventFilter(new KeyHook(coverings_, [this](const QKeyEvent& k) { return CoveringsKey(k); }));
  lengths_ = new QTableWidget(2, 4, panel);
  lengths_->setObjectName(QStringLiteral("sgrLengthSetms"));
  lengths_->setAccessibleName(QStringLiteral("被覆寸法"));
  lengths_->horizontalHeader()->hide();
  lengths_->verticalHeader()->hide();
  lengths_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Rows of 16 pixels, as the mode's layout sizes the grid (16 a row).
  lengths_->verticalHeader()->setMinimumSectionSize(16);
  lengths_->verticalHeader()->setDefaultSectionSize(16);
  lengths_->setFrameShape(QFrame::NoFrame);
  lengths_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lengths_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lengths_->setFixedHeight(32);
  lengths_->setItemDelegate(new LengthDelegate(lengths_));
  lengths_->installEventFilter(new KeyHook(lengths_, [this](const QKeyEvent& k) {
    LengthsKey(k);
    return false;
  }));
  auto* rotate = new QPushButton(QStringLiteral("90回転"), panel);
  rotate->setObjectName(QStringLiteral("Button29ms"));
  auto* needed = new QPushButton(QStringLiteral("必要面適用"), panel);
  needed->setObjectName(QStringLiteral("BitBtn1ms"));
  auto* unneeded = new QPushButton(QStringLiteral("不要面適用"), panel);
  unneeded->setObjectName(QStringLiteral("BitBtn2ms"));
  for (QPushButton* b : {rotate, needed, unneeded}) b->setAutoDefault(false);
  auto* keep = new QCheckBox(QStringLiteral("選択Keep"), panel);
  keep->setObjectName(QStringLiteral("CheckBox13ms"));
  // The picked object's view (Panel62ms) and the section sketch of the
  // sides to cover (Panel64ms).
  auto* viewPanel = new CollapsingPanel("Panel62ms", panel);
  auto* viewBox = new QVBoxLayout(viewPanel);
  viewBox->setContentsMargins(0, 0, 0, 0);
  objectView_ = new SteelBox("PaintBox11ms", viewPanel);
  viewBox->addWidget(objectView_);
  auto* sketchPanel = new CollapsingPanel("Panel64ms", panel);
  auto* sketchBox = new QVBoxLayout(sketchPanel);
  sketchBox->setContentsMargins(0, 0, 0, 0);
  sideSketch_ = new SteelBox("PaintBox12ms", sketchPanel);
  sketchBox->addWidget(sideSketch_);
  steelSize_ = new QLabel(QStringLiteral("Size"), panel);
  steelSize_->setObjectName(QStringLiteral("Label29ms"));
  for (QWidget* w : std::initializer_list<QWidget*>{materialLabel, steelMaterial_, thicknessRow, viewPanel,
                                                    sketchPanel, rotate, needed, unneeded, keep, steelSize_, lengths_,
                                                    roomPanel, coverings_})
    box->addWidget(w);
  ConnectSteelViews();
  wallRoom_->installEventFilter(new KeyHook(wallRoom_, [this](const QKeyEvent& k) {
    if (!IsEnterKey(k.key())) return false;
    Edit11msEnter();
    return true;
  }));
  // The grid takes no input method; a click or the pointer over a listed
  // row shows that covering's quantity.
  coverings_->setAttribute(Qt::WA_InputMethodEnabled, false);
  coverings_->viewport()->setMouseTracking(true);
  connect(coverings_, &QTableWidget::cellClicked, this, [this](int row, int) { ShowCoveringQuantity(row); });
  new EventHook(coverings_->viewport(), [this](QEvent* e) {
    if (e->type() == QEvent::MouseMove)
      ShowCoveringQuantity(coverings_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).row());
    if (e->type() == QEvent::MouseButtonRelease) coveringsTag_ = 1;
    return false;
  });
  connect(rotate, &QPushButton::clicked, this, [this] { Button29msClick(); });
  connect(needed, &QPushButton::clicked, this, [this] { ApplyCoveringFaces(false); });
  connect(unneeded, &QPushButton::clicked, this, [this] { ApplyCoveringFaces(true); });
  connect(keep, &QCheckBox::clicked, this, [this](bool on) { CheckBox13msClick(on); });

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
  resultGrid_ = new QTableWidget(steelResult_);
  resultGrid_->setObjectName(QStringLiteral("sgrResultShowms"));
  resultGrid_->setAccessibleName(QStringLiteral("集計結果"));
  resultGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  resultGrid_->horizontalHeader()->hide();
  resultGrid_->verticalHeader()->hide();
  // The list takes the room the group has left.
  resultGrid_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  for (QWidget* w : std::initializer_list<QWidget*>{floorLabel, resultFloors_, showTotals_, csv, resultGrid_})
    result->addWidget(w);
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
  // Item 0 is chosen, as the box opens.
  steelMaterial_->setCurrentIndex(steelMaterial_->count() > 0 ? 0 : -1);
  SyncSteelPanel();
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
  // Item 0 is the bare section: its sketch of sides closes.
  if (item == 0) {
    auto* sketch = findChild<QWidget*>(QStringLiteral("Panel64ms"));
    sketch->setFixedHeight(1);
  }
  steelMaterialLabel_->setText(item >= 0 ? steelMaterial_->itemText(item) : QString());
  SyncSteelPanel();
  objectView_->update();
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
  SyncSteelPanel();
  fini_.E().ShowSteelResultDetail(m_, steelResultFloor_);
  ShowSteelResultGrid();
  RepaintViews();
}

void Tcomplex::Button31msClick() {
  SyncSteelPanel();
  fini_.E().ShowSteelResultTotals(m_, steelResultFloor_);
  ShowSteelResultGrid();
}

void Tcomplex::Button32msClick() {
  SyncSteelPanel();
  fini_.E().ExportSteelTotalsCsv(m_, steelResultFloor_);
}

void Tcomplex::ShowSteelResultGrid() {
  const auto rows = fini_.E().SteelResultGrid();
  resultGrid_->clear();
  resultGrid_->setRowCount(static_cast<int>(rows.size()));
  int cols = 0;
  for (const auto& r : rows) cols = std::max(cols, static_cast<int>(r.size()));
  resultGrid_->setColumnCount(cols);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      resultGrid_->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(QString::fromStdString(rows[r][c])));
}

void Tcomplex::SyncSteelPanel() {
  SteelPanelValues v;
  v.Thickness = thickness_->text().trimmed().toStdString();
  v.MaterialItem = steelMaterial_->currentIndex();
  v.MaterialText = steelMaterial_->currentText().toStdString();
  const int cells[4][2] = {{0, 1}, {0, 3}, {1, 1}, {1, 3}};
  for (size_t k = 0; k < 4; ++k) {
    const QTableWidgetItem* it = cells[k][0] < lengths_->rowCount() ? lengths_->item(cells[k][0], cells[k][1]) : nullptr;
    v.Lengths[k] = it ? it->text().trimmed().toStdString() : std::string();
  }
  const auto* keep = findChild<QCheckBox*>(QStringLiteral("CheckBox13ms"));
  v.Keep = keep && keep->isChecked();
  v.TargetItem = steelTarget_->currentIndex();
  v.FloorNames = floorNames_;
  v.CoveringRow = coverings_->currentRow();
  const QTableWidgetItem* cell = v.CoveringRow >= 0 ? coverings_->item(v.CoveringRow, 0) : nullptr;
  v.CoveringText = cell ? cell->text().toStdString() : std::string();
  v.CoveringRows = coveringRows_;
  v.WallPicked = steelWallPicked_;
  v.WallKind = steelWallPart_[0];
  v.WallKey = steelWallPart_[1];
  v.WallRun = steelWallPart_[2];
  v.WallBox = steelWallBox_;
  fini_.E().SetSteelPanel(v);
}

void Tcomplex::TakeSteelWall() {
  if (steelPanel_->isHidden() || tags_.SteelTarget != kWallTarget) return;
  const WallSectionState& w = pointer_.Wall;
  const auto& floors = pointer_.Section.Floors;
  if (w.HoveredPartFloor < 1 || w.HoveredPartFloor > m_.FloorCount ||
      static_cast<size_t>(w.HoveredPartFloor) >= floors.size())
    return;
  const auto& parts = floors[static_cast<size_t>(w.HoveredPartFloor)].Parts;
  if (w.HoveredPartIndex < 0 || static_cast<size_t>(w.HoveredPartIndex) >= parts.size()) return;
  const CpxPlanObject& part = parts[static_cast<size_t>(w.HoveredPartIndex)];
  m_.SectionWallFloor = w.HoveredPartFloor;
  m_.SectionWallIndex = w.HoveredPartIndex;
  steelWallPicked_ = true;
  steelWallPart_ = {part.Kind, part.Source, part.RunFirst};
  steelWallBox_ = w.HoveredPartBox;
  coverings_->setCurrentCell(-1, -1);
  FillCoveringGrid();
}

int32_t Tcomplex::CoveringFloor() const {
  // Wall coverings belong to the floor of the wall view.
  return tags_.SteelTarget == kWallTarget ? m_.SectionWallFloor : m_.CurFloor;
}

void Tcomplex::FillCoveringGrid() {
  ClearCoveringGrid();
  SyncSteelPanel();
  const bool wall = tags_.SteelTarget == kWallTarget;
  const auto rows = fini_.E().SteelCoveringRows(m_, CoveringFloor(), wall);
  for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(kCoveringRows); ++r) {
    coverings_->setItem(static_cast<int>(r), 0, new QTableWidgetItem(QString::fromStdString(rows[r].second)));
    coveringRows_.push_back(rows[r].first);
  }
  if (!wall || !steelWallPicked_) return;
  // The wall's name and its W and H (its first covering's, else the box's).
  const WallCoveringView v = fini_.E().ShowWallCovering(m_, CoveringFloor());
  wallRoom_->setText(QString::fromStdString(v.Name));
  for (const auto& [col, value] : {std::pair{1, v.W}, std::pair{3, v.H}})
    lengths_->setItem(0, col, new QTableWidgetItem(QString::number(std::lround(value * 1000))));
  SyncSteelPanel();
}

void Tcomplex::LengthsKey(const QKeyEvent& key) {
  const int col = lengths_->currentColumn();
  const bool wall = tags_.SteelTarget == kWallTarget;
  if (col == 0 || col == 2) {
    const char* labels[2][2] = {{"A*", "B*"}, {"C*", "H*"}};
    if (wall) {
      labels[0][0] = "W*";
      labels[0][1] = "H*";
      labels[1][0] = labels[1][1] = "";
    }
    // A wall target's grid has one row: a label for a row the grid lacks
    // would find no owner.
    for (int r = 0; r < std::min(2, lengths_->rowCount()); ++r)
      for (int c = 0; c < 2; ++c) {
        auto* label = new QTableWidgetItem(QString::fromUtf8(labels[r][c]));
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        lengths_->setItem(r, 2 * c, label);
      }
  }
  if (!IsEnterKey(key.key()) || (col != 1 && col != 3)) return;
  // Typed in millimetres, kept in metres, for every covering of the grid.
  FinishingEngine::CoveringLengths len;
  len.A = CellMetres(*lengths_, 0, 1);
  len.B = CellMetres(*lengths_, 0, 3);
  len.C = CellMetres(*lengths_, 1, 1);
  len.H = CellMetres(*lengths_, 1, 3);
  len.WithCH = !wall;
  for (int32_t index : coveringRows_) fini_.E().SetCoveringLengths(m_, CoveringFloor(), index, len);
}

bool Tcomplex::CoveringsKey(const QKeyEvent& key) {
  const int row = coverings_->currentRow();
  const bool wall = tags_.SteelTarget == kWallTarget;
  const int32_t floor = CoveringFloor();
  if (IsEnterKey(key.key())) {
    coveringsTag_ = 0;
    SyncSteelPanel();
    if (wall) {
      if (fini_.E().ApplyWallCoveringCell(m_, floor, row) != FiniRun::Done) wallRoom_->clear();
      FillCoveringGrid();
    } else {
      fini_.E().UpdateSteelCoverings(m_, floor);
      FillCoveringGrid();
    }
    return true;
  }
  // Delete alone does nothing.
  if (key.key() != Qt::Key_Delete || !(key.modifiers() & Qt::ShiftModifier)) return false;
  if (row < 0 || static_cast<size_t>(row) >= coveringRows_.size()) return true;
  const int32_t index = coveringRows_[static_cast<size_t>(row)];
  if (!wall) {
    fini_.E().DeleteSteelCovering(m_, floor, index);
    FillCoveringGrid();
    return true;
  }
  // A wall covering takes its slit along; the coverings of later slits
  // follow the list down by one.
  const int32_t slit = fini_.E().CoveringSlit(m_, floor, index);
  fini_.E().DeleteSteelCovering(m_, floor, index);
  auto& slits = m_.Floor(floor).Slits;
  if (slit >= 0 && slit < kNoSlit && static_cast<size_t>(slit) < slits.size()) {
    slits.erase(slits.begin() + slit);
    const int32_t n = fini_.E().CoveringCount(m_, floor);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t k = fini_.E().CoveringSlit(m_, floor, i);
      if (k > slit && k < kNoSlit) fini_.E().SetCoveringSlit(m_, floor, i, k - 1);
    }
  }
  FillCoveringGrid();
  RepaintViews();
  return true;
}

void Tcomplex::Button29msClick() {
  SyncSteelPanel();
  fini_.E().RotateSteelSection90(m_);
  fini_.E().ClearSteelObjectFlags(m_);
  fini_.E().ClearSteelCoveringFlags(m_);
  RepaintSteelViews();
}

void Tcomplex::ApplyCoveringFaces(bool unneeded) {
  SyncSteelPanel();
  // 必要面適用 first makes the coverings of the flagged objects.
  if (!unneeded) fini_.E().CreateSteelCoverings(m_);
  fini_.E().ApplySteelCoveringFaces(m_, unneeded);
  fini_.E().SelectFirstFlaggedSteelObject(m_);
  RepaintSteelViews();
}

void Tcomplex::CheckBox13msClick(bool checked) {
  if (checked) return;
  // Released: no object stays picked.
  fini_.E().ClearSteelObjectFlags(m_);
  fini_.E().ClearObjectFlagsAllFloors(m_);
  m_.SelectedMember = kPlanNone;
  RepaintSteelViews();
}

void Tcomplex::RepaintSteelViews() {
  // The picked object's coverings are listed afresh with its view; the
  // sketch starts again with every side covered.
  FillCoveringGrid();
  sidesFresh_ = true;
  objectView_->update();
  sideSketch_->update();
  RepaintViews();
}

void Tcomplex::ConnectSteelViews() {
  objectView_->OnPaint = [this](QPainter& p) { PaintObjectView(p); };
  objectView_->OnRelease = [this](int32_t x, int32_t y) {
    SyncSteelPanel();
    fini_.E().PreviewSteelCoveringOutline(m_, x, y);
    objectView_->update();
  };
  sideSketch_->OnResize = [this] { sidesFresh_ = true; };
  sideSketch_->OnPaint = [this](QPainter& p) {
    // The sides are laid out afresh only when the sketch is shown anew, so
    // that the side the pointer marks and a click flips stay as they are.
    if (sidesFresh_) fini_.E().InitSteelSectionSides(m_, sideSketch_->width(), sideSketch_->height());
    sidesFresh_ = false;
    QtFszCanvas canvas(p);
    fini_.E().DrawSteelSectionSides(m_, canvas);
  };
  sideSketch_->OnMove = [this](int32_t x, int32_t y) {
    if (fini_.E().HoverSteelSectionSide(m_, x, y) == FiniRun::Done) sideSketch_->update();
  };
  sideSketch_->OnRelease = [this](int32_t, int32_t) {
    if (fini_.E().ToggleSteelSectionSide(m_) == FiniRun::Done) sideSketch_->update();
  };
}

void Tcomplex::PaintObjectView(QPainter& p) {
  // The covering grid is listed when the object shown changes
  // (RepaintSteelViews), not here: a paint would undo the emptying of a
  // target change.
  QtFszCanvas canvas(p);
  SyncSteelPanel();
  FinishingEngine& e = fini_.E();
  e.DrawSelectedSteelObject(m_, canvas, objectView_->width(), objectView_->height());
  e.DrawSteelCoveringFaces(m_, canvas, steelMaterial_->currentIndex());
  const FinishingEngine::SteelObjectInfo info = e.ShowSteelObjectInfo(m_);
  if (info.Run != FiniRun::Done) return;
  findChild<QLabel*>(QStringLiteral("Label16ms"))->setText(QString::fromStdString(info.Title));
  // The value cells: A and B in row 0, C and H (or L) in row 1.
  const int cells[4][2] = {{0, 1}, {0, 3}, {1, 1}, {1, 3}};
  for (int k = 0; k < 4; ++k)
    if (cells[k][0] < lengths_->rowCount())
      lengths_->setItem(cells[k][0], cells[k][1], new QTableWidgetItem(QString::fromStdString(info.Lengths[size_t(k)])));
  if (!info.Size.empty()) steelSize_->setText(QString::fromStdString(info.Size));
}

void Tcomplex::ShowCoveringQuantity(int row) {
  if (row < 0 || static_cast<size_t>(row) >= coveringRows_.size()) return;
  const std::string label =
      fini_.E().ShowSteelCoveringQuantity(m_, CoveringFloor(), coveringRows_[static_cast<size_t>(row)]);
  if (!label.empty()) steelMaterialLabel_->setText(QString::fromStdString(label));
  // The covering's own t goes back into the t box.
  const std::string t =
      fini_.E().SteelCoveringThickness(m_, CoveringFloor(), coveringRows_[static_cast<size_t>(row)]);
  if (!t.empty()) thickness_->setText(QString::fromStdString(t));
}

void Tcomplex::Edit11msEnter() {
  SyncSteelPanel();
  const std::string name = wallRoom_->text().toStdString();
  if (fini_.E().SetWallCoveringFormula(m_, CoveringFloor(), coverings_->currentRow(), name) != FiniRun::Done) {
    wallRoom_->clear();
    return;
  }
  // The wall's part in the section takes the name too.
  auto& floors = pointer_.Section.Floors;
  if (static_cast<size_t>(m_.SectionWallFloor) < floors.size()) {
    auto& parts = floors[static_cast<size_t>(m_.SectionWallFloor)].Parts;
    if (m_.SectionWallIndex >= 0 && static_cast<size_t>(m_.SectionWallIndex) < parts.size())
      parts[static_cast<size_t>(m_.SectionWallIndex)].Name = CutToBytes(name, 12);
  }
  steelMaterialLabel_->setText(steelMaterial_->currentText());
  FillCoveringGrid();
}

}  // namespace vorb
