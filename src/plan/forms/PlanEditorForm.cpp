#include "plan/forms/PlanEditorForm.h"

#include "plan/forms/FinishingFittings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "common/Files.h"
#include "common/UserIO.h"
#include "plan/PlanCrossings.h"
#include "plan/PlanDataGrid.h"
#include "plan/PlanErase.h"
#include "plan/MaterialMaster.h"
#include "plan/PlanFiles.h"
#include "plan/PlanRules.h"
#include "plan/PlanToolCells.h"
#include "plan/forms/MashiBasisForm.h"
#include "plan/forms/MaterialMasterPanel.h"
#include "plan/forms/MemberInputPanel.h"
#include "plan/forms/PlanDataGridPanel.h"
#include "plan/FinishingEngine.h"
#include "plan/forms/FinishingHost.h"
#include "plan/forms/FinishingResults.h"
#include "plan/forms/PlanEditorLaunch.h"
#include "plan/forms/PlanLayoutApply.h"
#include "plan/forms/PlanModePanel.h"
#include "plan/forms/PlanPaintHost.h"
#include "plan/forms/PlanViewFrame.h"
#include "plan/forms/RoomPanel.h"
#include "plan/forms/SpanBar.h"
#include "shell/Global.h"

namespace vorb {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kCloseRefused = "【処理終了】Clickなどで作業を終了してから画面を閉じてください。";

// The tool buttons: object name, caption.
struct ToolButton {
  const char* Name;
  const char* Caption;
};
constexpr ToolButton kToolButtons[] = {
    {"Button1", "梁増打"},      {"Button9", "開口"},       {"Button2", "構造SLIT"},
    {"Button5", "部屋"},        {"Button11", "２次壁"},     {"Button3", "処理終了"},
    {"Button4", "ﾃﾞｰﾀ表示"},    {"Button10", "一般仕様書　　確認・変更"},
    {"Button24ms", "鉄骨系"},
};

}  // namespace

QDialog* NewPlanEditor(const std::filesystem::path& work, const std::filesystem::path& share, int32_t floorCount,
                       std::vector<std::string> floorNames, QWidget* parent) {
  return new Tcomplex(work, share, floorCount, std::move(floorNames), parent);
}

Tcomplex::Tcomplex(const std::filesystem::path& work, const std::filesystem::path& share, int32_t floorCount,
                   std::vector<std::string> floorNames, QWidget* parent)
    : QDialog(parent), work_(work), share_(share), floorNames_(std::move(floorNames)) {
  setObjectName(QStringLiteral("complex"));
  setWindowTitle(QStringLiteral("意匠部材"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  floorNames_.resize(static_cast<size_t>(std::max(floorCount, 1)) + 1);
  ResetPlanModel(m_, work, std::max(floorCount, 1));

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(2);
  auto* bar = new QHBoxLayout;
  auto* floorLabel = new QLabel(QStringLiteral("階"), this);
  bar->addWidget(floorLabel);
  floors_ = new QComboBox(this);
  floors_->setObjectName(QStringLiteral("ComboBox1"));
  floors_->setMinimumContentsLength(8);
  bar->addWidget(floors_);
  floorCopy_ = new QComboBox(this);
  floorCopy_->setObjectName(QStringLiteral("ComboBox5"));
  floorCopy_->setAccessibleName(QStringLiteral("梁増打階コピー"));
  floorCopy_->setMinimumContentsLength(8);
  floorCopy_->setPlaceholderText(QStringLiteral("梁増打階コピー"));
  floorCopy_->setMinimumWidth(floorCopy_->fontMetrics().horizontalAdvance(floorCopy_->placeholderText()) + 40);
  floorCopy_->hide();
  bar->addWidget(floorCopy_);
  const std::function<void()> clicks[] = {
      [this] { Button1Click(); },  [this] { Button9Click(); }, [this] { Button2Click(); },
      [this] { Button5Click(); },  [this] { Button11Click(); }, [this] { Button3Click(); },
      [this] { Button4Click(); },  [this] { Button10Click(); },
      [this] { Button24msClick(); },
  };
  size_t k = 0;
  for (const ToolButton& t : kToolButtons) {
    auto* b = new QPushButton(Q(t.Caption), this);
    b->setObjectName(QString::fromLatin1(t.Name));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, clicks[k++]);
    bar->addWidget(b);
    if (std::string(t.Name) == "Button11") button11_ = b;
  }
  // The information box: what the pointer finds on the plan (collapsed,
  // as the window opens).
  auto* info = new QLineEdit(this);
  info->setObjectName(QStringLiteral("Edit1"));
  info->setAccessibleName(QStringLiteral("情報"));
  info->setReadOnly(true);
  info->setFocusPolicy(Qt::NoFocus);
  info->setFixedWidth(0);
  bar->addWidget(info);
  bar->addStretch(1);
  root->addLayout(bar);

  auto* body = new QHBoxLayout;
  auto* split = new QSplitter(Qt::Vertical, this);
  view_ = new PlanViewFrame(m_, split);
  section_ = new SectionZoomPanel(m_, split);
  section_->setObjectName(QStringLiteral("Panel4"));
  split->addWidget(view_);
  split->addWidget(section_);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  rooms_ = new RoomPanel(m_, results_, *view_, this);
  bar->insertWidget(bar->count() - 1, rooms_->KindBox());
  auto* planColumn = new QVBoxLayout;
  planColumn->addWidget(rooms_->ListBar());
  planColumn->addWidget(split, 1);
  spanBar_ = new SpanBar(this);
  planColumn->addWidget(spanBar_);
  body->addLayout(planColumn, 1);
  planSplit_ = split;
  master_ = new MaterialMasterPanel(m_, this);
  master_->ShowGrid(false, false, 0);
  body->addWidget(master_, 1);
  dataPanel_ = new PlanDataGridPanel(this);
  dataPanel_->setObjectName(QStringLiteral("Panel56"));
  dataPanel_->hide();
  body->addWidget(dataPanel_);
  modePanel_ = new PlanModePanel(m_, tags_, ProgramMashiRules().Basis, thickeningWork_, this);
  modePanel_->setObjectName(QStringLiteral("Panel17"));
  modePanel_->setFixedWidth(0);
  body->addWidget(modePanel_);
  body->addWidget(rooms_);
  steelPanel_ = BuildSteelPanel();
  body->addWidget(steelPanel_);
  root->addLayout(body, 1);
  BuildMemberPanel();
  body->insertWidget(0, memberPanel_);
  BuildFinishingPanels(body);
  BuildFinishingTools(body, planColumn);
  fittings_->SetPartGrids(&fini_, finiResults_);

  PlanPaintHost host;
  host.PlanInput = [this] {
    PlanPaintInput in;
    if (m_.PlanWorkMode == 1) in.ThickeningWork = &thickeningWork_;
    if (finiResults_) finiResults_->ReadDisplayOptions(in.Options);
    return in;
  };
  // A mode without members to edit ends as 処理終了 ends it.
  host.ReturnToPlan = [this] {
    if (tags_.ToolbarLock != 0) Button3Click();
  };
  ConnectPlanPainter(*view_, m_, std::move(host));
  ConnectPlacement();
  ConnectSecondWall();
  // The room mode paints and takes the mouse on the plan box.
  view_->PaintLayers = [this, plan = view_->PaintLayers](QPainter& p) {
    if (rooms_->Shows())
      rooms_->PaintPlan(p, view_->Box()->width(), view_->Box()->height());
    else if (plan)
      plan(p);
  };
  SetModeMouse(kRoomWorkMode, PlanModeMouse{
                                 [this](QMouseEvent* e) {
                                   if (rooms_->Shows()) rooms_->PlanMousePress(e);
                                   return true;
                                 },
                                 [this](QMouseEvent* e) {
                                   if (rooms_->Shows()) rooms_->PlanMouseMove(e);
                                   return true;
                                 },
                                 [this](QMouseEvent* e) {
                                   if (rooms_->Shows()) rooms_->PlanMouseRelease(e);
                                   return true;
                                 },
                                 nullptr});
  rooms_->Repaint = [this] { view_->Box()->update(); };
  ConnectSectionPainter(*section_, m_, sectionView_);
  ConnectMouse();
  BuildPopup();
  ConnectHandlers();
  connect(dataPanel_->ShowButton(), &QPushButton::clicked, this, [this] { Button14Click(); });
  dataPanel_->OnFilter = [this] { dataPanel_->Show(ShowSlitOpeningGrid(m_, dataPanel_->Filter(), false)); };

  Open();
  ConnectMemberData();
  connect(floors_, &QComboBox::activated, this, [this](int item) { ChangeFloor(m_.FloorCount - item); });
  setWindowState(windowState() | Qt::WindowMaximized);
}

Tcomplex::~Tcomplex() = default;

void Tcomplex::Open() {
  ShowPlan(m_, work_, m_.FloorCount);
  const std::string failed = LoadMashiRules(ProgramMashiRules(), work_, share_);
  if (!failed.empty()) ShowError(failed);
  // Plan files just made by the batch pass: their openings are the framing
  // plan's, kept as the reserve that 壁開口更新 goes back to.
  if (G().PlanButtonState == kPlanButtonFresh) ReserveFramingOpenings(m_);
  RunPlanOpeningPasses(m_);
  LoadMaterialMaster(m_.EMMasterList, work_, share_);
  try {
    const std::string refused = ReadFiniMasterSetName(results_, work_);
    if (!refused.empty()) ShowError(refused);
    ReadFiniLists(results_, work_, m_.CurFloor);
    ReadFiniMasters(results_, share_);
    ReadFiniFinal(results_, work_, m_.CurFloor);
  } catch (const FileError& e) {
    ShowError(e.what());
  }
  FillFloorBox();
  ResetWorkMode(m_);
  tags_ = ModeTags{};
  Apply(HideModePanels());
  modePanel_->FillLists();
  view_->ShowFloor();
}

void Tcomplex::FillFloorBox() {
  floors_->clear();
  floorCopy_->clear();
  for (int32_t f = m_.FloorCount; f >= 1; --f) {
    floors_->addItem(Q(floorNames_[static_cast<size_t>(f)]));
    floorCopy_->addItem(Q(floorNames_[static_cast<size_t>(f)]));
  }
  floorCopy_->setCurrentIndex(-1);
  floors_->setCurrentIndex(m_.FloorCount - m_.CurFloor);
}

void Tcomplex::Apply(const ModeLayout& layout) {
  // The floor copy box sits in the tool bar at its own size, shown in the
  // thickening mode; the layout's place for it (a side panel's height)
  // would stretch the tool bar and the window.
  ModeLayout steps = layout;
  std::erase_if(steps.Steps, [](const LayoutStep& s) { return s.Component == "ComboBox5"; });
  ApplyLayout(this, steps);
  modePanel_->Apply(layout);
  floorCopy_->setVisible(m_.PlanWorkMode == 1);
  if (memberPanel_) memberPanel_->Relayout();
  if (layout.HideSectionPanel) HidePanel4();
  if (layout.RepaintPlan) RepaintViews();
}

void Tcomplex::ApplyModeLayout() {
  PanelSizes sizes;
  sizes.Panel7Height = std::max(0, height() - 40);
  sizes.Panel6Height = sizes.Panel25Height = sizes.Panel7Height;
  Apply(ApplyWorkModeLayout(m_, tags_, sizes));
  modePanel_->setFixedWidth(m_.PlanWorkMode == 0 ? 0 : sizes.Panel17Width);
  // The openings mode's fittings list is on this panel, which a mode left
  // before has hidden.
  if (m_.PlanWorkMode == 2) modePanel_->show();
}

void Tcomplex::ToggleToolButtons() {
  Apply(ToggleToolbarLock(tags_));
  if (tags_.ToolbarLock == 0) modePanel_->setFixedWidth(0);
}

void Tcomplex::RepaintViews() {
  view_->ApplyView();
  section_->Box()->update();
}

void Tcomplex::EnterMode(int32_t mode) {
  rooms_->LeaveRoomMode();
  ToggleToolButtons();
  m_.PlanWorkMode = mode;
  m_.PlanFiniSubMode = 0;
  ApplyModeLayout();
  RepaintViews();
}

void Tcomplex::Button1Click() {
  ResetWorkMode(m_);
  tags_.KeepZoom = 0;
  tags_.SideTab = 1;
  EnterMode(1);
}

void Tcomplex::Button9Click() {
  // The finishing mode gives CheckBox9 a caption of its own.
  if (auto* free = findChild<QCheckBox*>(QStringLiteral("CheckBox9")))
    free->setText(QStringLiteral("任意開口の作成と設定"));
  m_.SelectedMember = kPlanNone;
  tags_.KeepZoom = 9;
  EnterMode(2);
  tags_.KeepZoom = 0;
  modePanel_->FillLists();
}

void Tcomplex::Button2Click() {
  tags_.KeepZoom = 0;
  EnterMode(3);
  modePanel_->FillLists();
}

void Tcomplex::Button5Click() {
  // The foundation level has no rooms.
  if (m_.CurFloor == 1) return;
  tags_.KeepZoom = 9;
  EnterMode(20);
  tags_.KeepZoom = 0;
  CopyMembersForFinishing(m_.Cur());
  EnterFinishing();
}

void Tcomplex::Button11Click() {
  m_.PickListA.clear();
  wall2_.AffectedRooms.clear();
  if (m_.CurFloor == 1) return;
  tags_.KeepZoom = 9;
  tags_.MemberTarget = 2;  // 壁
  EnterMode(1000);
  tags_.KeepZoom = 0;
  memberPanel_->Enter();
}

void Tcomplex::Button3Click() {
  ToggleToolButtons();
  ResetWorkMode(m_);
  m_.PlanFiniSubMode = 0;
  dataTag_ = 0;
  dataPanel_->hide();
  Apply(HideModePanels());
  modePanel_->setFixedWidth(0);
  section_->ResetZoom();
  HideFinishingPanels();
  RepaintViews();
}

void Tcomplex::Button4Click() {
  tags_.KeepZoom = 0;
  EndSpecChange();
  if (m_.PlanWorkMode >= 1 && m_.PlanWorkMode <= 3) {
    dataTag_ = dataTag_ == 1 ? 0 : 1;
    if (dataTag_ == 1) {
      dataPanel_->setFixedSize(450, 415);
      ShowDataGrid();
      dataPanel_->show();
    } else {
      dataPanel_->hide();
    }
  }
  RepaintViews();
}

void Tcomplex::Button14Click() {
  EndSpecChange();
  if (m_.PlanWorkMode >= 1 && m_.PlanWorkMode <= 3) {
    dataTag_ = 0;
    dataPanel_->hide();
  }
  tags_.KeepZoom = 0;
  RepaintViews();
}

void Tcomplex::Button10Click() {
  section_->ResetZoom();
  TMashiBasisform form(ProgramMashiRules(), work_, share_, G().RangeMaxData.RebarName, m_.PlanWorkMode,
                       WallBarArrangement(m_, modePanel_->SlitWall), this);
  rulesForm_ = &form;
  form.exec();
  rulesForm_ = nullptr;
  modePanel_->FillLists();
}

void Tcomplex::ChangeFloor(int32_t floor) {
  floor = std::clamp(floor, 1, m_.FloorCount);
  dataTag_ = 0;
  dataPanel_->hide();
  LeaveFinishingResults();
  WriteFiniFinal(results_, work_, m_.CurFloor, m_.Cur().Fini[kFiniRooms]);
  ChangePlanFloor(m_, floor);
  ReadFiniLists(results_, work_, m_.CurFloor);
  ReadFiniFinal(results_, work_, m_.CurFloor);
  floors_->setCurrentIndex(m_.FloorCount - m_.CurFloor);
  wall2_.Undo.clear();  // the undo list holds counts of the floor left
  ResetAfterFloorChange();
}

void Tcomplex::ResetAfterFloorChange() {
  rooms_->LeaveRoomMode();
  ResetWorkMode(m_);
  m_.PlanFiniSubMode = 0;
  tags_.ToolbarLock = 1;
  ToggleToolButtons();
  Apply(HideModePanels());
  modePanel_->setFixedWidth(0);
  HideFinishingPanels();
  modePanel_->FillLists();
  view_->ShowFloor();
  section_->ResetZoom();
}

void Tcomplex::closeEvent(QCloseEvent* e) {
  if (button11_ && !button11_->isEnabled()) {
    ShowMessage(kCloseRefused);
    e->ignore();
    return;
  }
  if (!saved_) {
    ClosePlan(m_);
    WriteFiniFinal(results_, work_, m_.CurFloor, m_.Cur().Fini[kFiniRooms]);
    SaveFinishingFiles();
    saved_ = true;
  }
  e->accept();
  QDialog::closeEvent(e);
}

void Tcomplex::keyPressEvent(QKeyEvent* e) {
  // Dialog keys never move the focus or press a default button here, and
  // Escape does not close the window.
  switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      e->accept();
      return;
    default:
      QDialog::keyPressEvent(e);
  }
}

bool Tcomplex::focusNextPrevChild(bool) { return false; }

}  // namespace vorb
