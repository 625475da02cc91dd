#include "plan/forms/PlanEditorForm.h"

#include "common/draw/QtText.h"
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
#include "common/forms/InputBehaviour.h"
#include "plan/network/PlanCrossings.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/network/PlanErase.h"
#include "plan/model/MaterialMaster.h"
#include "plan/model/PlanFiles.h"
#include "plan/section/MashiBasis.h"
#include "plan/model/PlanRules.h"
#include "plan/network/PlanSplits.h"
#include "plan/view/PlanOverview.h"
#include "plan/view/PlanToolCells.h"
#include "plan/section/ThickeningPanel.h"
#include "plan/forms/ThickeningPanelForm.h"
#include "plan/forms/MashiBasisForm.h"
#include "plan/forms/MaterialMasterPanel.h"
#include "plan/forms/MemberInputPanel.h"
#include "plan/forms/PlanDataGridPanel.h"
#include "plan/forms/FinishingExterior.h"
#include "plan/FinishingEngine.h"
#include "plan/forms/FinishingHost.h"
#include "plan/forms/FinishingNaming.h"
#include "plan/forms/FinishingResults.h"
#include "plan/forms/FinishingRun.h"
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

constexpr const char* kCloseRefused = "【処理終了】Clickなどで作業を終了してから画面を閉じてください。";
constexpr const char* kOuterLinesComputed = "計算済みの外面材料を抹消してから外面線の再指定は可能です！";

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

// The sub-modes that 処理終了 ends together with their work mode; in the
// others (the steps of the room naming) it ends only the step.
bool EndsWork(int32_t sub) {
  for (int32_t s : {0, 3, 4, 20, 21, 22, 52, 53, 55})
    if (s == sub) return true;
  return false;
}

}  // namespace

QDialog* NewPlanEditor(const std::filesystem::path& work, const std::filesystem::path& share, int32_t floorCount,
                       std::vector<std::string> floorNames, QWidget* parent,
                       std::unique_ptr<FinishingEngine> engine) {
  auto* w = new Tcomplex(work, share, floorCount, std::move(floorNames), parent);
  if (engine) w->SetFinishingEngine(std::move(engine));
  return w;
}

void SetPlanEditorEngine(QDialog* editor, std::unique_ptr<FinishingEngine> engine) {
  if (auto* t = dynamic_cast<Tcomplex*>(editor)) t->SetFinishingEngine(std::move(engine));
}

void SetPlanEditorPainter(QDialog* editor, std::unique_ptr<FiniPlanPainter> painter) {
  if (auto* t = dynamic_cast<Tcomplex*>(editor)) t->SetFinishingPainter(std::move(painter));
}

Tcomplex::Tcomplex(const std::filesystem::path& work, const std::filesystem::path& share, int32_t floorCount,
                   std::vector<std::string> floorNames, QWidget* parent)
    : QDialog(parent), work_(work), share_(share), floorNames_(std::move(floorNames)) {
  setObjectName(QStringLiteral("complex"));
  setWindowTitle(QStringLiteral("意匠部材"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  // Escape reaches the window's own key handler, which never closes it.
  AllowEscape(this);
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
  // The member display boxes of the top bar: 名称表示, and 部材枠表示, which
  // the plan paint reads; it stays hidden and ticked until the steel mode
  // puts it in 名称表示's place.
  memberNames_ = new QCheckBox(QStringLiteral("名称表示"), this);
  memberNames_->setObjectName(QStringLiteral("CheckBox12ms"));
  memberFrames_ = new QCheckBox(QStringLiteral("部材枠表示"), this);
  memberFrames_->setObjectName(QStringLiteral("CheckBox6ms"));
  memberFrames_->setChecked(true);
  memberFrames_->hide();
  for (QCheckBox* c : {memberNames_, memberFrames_}) {
    bar->addWidget(c);
    connect(c, &QCheckBox::clicked, this, [this] { view_->Box()->update(); });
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
  // One set of face conditions: the 断熱 panel's, read by the room panel's
  // outer-face tool too.
  rooms_->UseFaceConditions(
      exterior_->ConditionsPanel(),
      {exterior_->Condition("CheckBox44"), exterior_->Condition("CheckBox45"), exterior_->Condition("CheckBox46")},
      {exterior_->Condition("CheckBox48"), exterior_->Condition("CheckBox49"), exterior_->Condition("CheckBox47"),
       exterior_->Condition("CheckBox50")},
      {exterior_->FoldDepth(0), exterior_->FoldDepth(1), exterior_->FoldDepth(2), exterior_->FoldDepth(3)});
  BuildRoomCheckPanel(body);
  fittings_->SetPartGrids(&fini_, finiResults_);

  PlanPaintHost host;
  host.PlanInput = [this] {
    PlanPaintInput in;
    if (m_.PlanWorkMode == 1) in.ThickeningWork = &thickeningWork_;
    if (finiResults_) finiResults_->ReadDisplayOptions(in.Options);
    // The room picked or hovered in the finishing mode, with its kind.
    in.Options.SelectedRoom = fini_.State.HoverIndex;
    in.Options.SelectedRoomWord = RoomPositionInKind(m_.Cur(), fini_.State.HoverIndex, 0) >= 0 ? 0 : 1;
    in.Options.Names = names_ && names_->isChecked();
    in.Options.ShowMembers = memberFrames_->isChecked();
    in.Options.GlueWalls = memberPanel_ && memberPanel_->GlueBox()->isChecked();
    // 伏図内に開口名称を表示 (指定されている外面ライン表示 in 部屋).
    if (auto* names = modePanel_->findChild<QCheckBox*>(QStringLiteral("CheckBox2")))
      in.Options.Check2 = names->isChecked();
    in.Overlay = [this](QPainter& p, PlanOverlay ov, int32_t arg) { PaintPlanOverlay(p, ov, arg); };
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
  ConnectSectionPainter(*section_, m_, sectionView_, [this](RoomSectionInput& in) { return RoomSectionInputNow(in); });
  ConnectFaceTrace();
  ConnectMouse();
  BuildPopup();
  ConnectHandlers();
  ConnectRoomCheck();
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
  FillSlitTypes(0);
  modePanel_->Thickening()->SetKindItems(ThickeningKindItems(ProjectConcreteKindNames(work_)),
                                         ThickeningKindItems(G().RangeMaxData.FormworkName));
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
    LoadFiniFloorFiles();
  } catch (const FileError& e) {
    ShowError(e.what());
  }
  // The calculation conditions into pnCalCond.
  const FiniShiyoBlock shiyo = LoadFiniShiyo(work_, share_);
  finiRun_->ShowFiniShiyo(shiyo);
  fini_.State.OpeningAreaLimit = shiyo.OpeningArea;
  fini_.State.JointAreaLimit = shiyo.JointArea;
  FillFloorBox();
  ResetWorkMode(m_);
  tags_ = ModeTags{};
  Apply(HideModePanels());
  modePanel_->FillLists();
  // No recalculation is pending as the editor opens: リセット.
  finiRun_->ApplyFiniRecalcFlag();
  // 式 waits for 結果. 印刷 stays usable: nothing would ever enable it again.
  finiResults_->OpenButton()->setEnabled(false);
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
  if (auto* free = modePanel_->findChild<QCheckBox*>(QStringLiteral("CheckBox9")))
    free->setText(QStringLiteral("任意開口の作成と設定"));
  m_.SelectedMember = kPlanNone;
  tags_.KeepZoom = 9;
  EnterMode(2);
  tags_.KeepZoom = 0;
  modePanel_->FillLists();
  finiNaming_->SubModes()->setFixedHeight(1);
  SetPanel75Height(1);
}

void Tcomplex::Button2Click() {
  tags_.KeepZoom = 0;
  EnterMode(3);
  modePanel_->FillLists();
}

void Tcomplex::Button5Click() {
  // The foundation level has no rooms.
  if (m_.CurFloor == 1) return;
  FiniContext c = fini_.Context();
  fini_.E().ResetFiniScratch(c);
  tags_.KeepZoom = 9;
  EnterMode(20);
  tags_.KeepZoom = 0;
  SetPanel75Height(0);
  CopyMembersForFinishing(m_.Cur());
  EnterFinishing();
  // The room names are written on the plan while the rooms are named.
  names_->setChecked(true);
}

void Tcomplex::Button11Click() {
  FillWallTypeCombo();
  m_.PickListA.clear();
  wall2_.AffectedRooms.clear();
  memberPanel_->ResetGlueBox();
  m_.GlueNeeded.clear();
  m_.GlueNeededBackup.clear();
  if (m_.CurFloor == 1) return;
  tags_.KeepZoom = 9;
  tags_.MemberTarget = 2;  // 壁
  EnterMode(1000);
  tags_.KeepZoom = 0;
  memberPanel_->Enter();
  ResetWall2Input(wall2_);
  wall2_.SubMode = 0;
  // The floor as it stood when the work began, and its members tagged with
  // their indexes until the work ends.
  SnapshotFloorNetwork(m_, m_.CurFloor, m_.CurFloor);
  fini_.E().TagPlanObjectIndexes(m_);
  wall2TaggedFloor_ = m_.CurFloor;
}

void Tcomplex::LeaveSecondWallWork() {
  if (wall2TaggedFloor_ == 0) return;
  // The tags come off on the floor that carries them.
  if (wall2TaggedFloor_ == m_.CurFloor) fini_.E().RelinkOpeningsToObjects(m_);
  wall2TaggedFloor_ = 0;
  m_.GlueNeeded.clear();
  m_.GlueNeededBackup.clear();
}

void Tcomplex::Button3Click() {
  {
    FiniContext c = fini_.Context();
    fini_.E().ClearFiniScratchList(c);
  }
  // The steel mode is left as its own 処理終了 leaves it: the member frames
  // drawn again and the plan fitted.
  if (!memberFrames_->isHidden()) {
    Button25msClick();
    return;
  }
  LeaveSecondWallWork();
  fini_.State.HoverIndex = kPlanNone;
  // The buttons come free whatever their state: a second 処理終了 must not
  // hold them again with no work to end.
  tags_.ToolbarLock = 1;
  ToggleToolButtons();
  const int32_t sub = m_.PlanFiniSubMode;
  if (EndsWork(sub)) {
    ResetWorkMode(m_);
    dataTag_ = 0;
    dataPanel_->hide();
    Apply(HideModePanels());
    modePanel_->setFixedWidth(0);
    section_->ResetZoom();
    HideFinishingPanels();
    if (sub == 3 || sub == 4) {
      for (CpxPlanObject& o : m_.Cur().PlanObjects) o.Flag = 0;
      exterior_->TakeBackMasterEdit();
    }
    if (sub == 3 || sub == 4 || sub == 55) {
      view_->Zoom(0, 0, 0);
      pointer_.Plan.PressShift = 0;
    }
  } else {
    // A step of the room naming ends: the rooms' panel stays.
    finiNaming_->setFixedWidth(180);
    fini_.State.HoverHit = false;
  }
  m_.PlanFiniSubMode = 0;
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

void Tcomplex::FillSlitTypes(int32_t previous) {
  std::vector<std::string> names;
  const int32_t index = SlitTypeChoice(ProgramMashiRules(), previous, names);
  modePanel_->FillSlitTypes(names, index);
}

void Tcomplex::Button10Click() {
  HidePanel4();
  TMashiBasisform form(ProgramMashiRules(), work_, share_, G().RangeMaxData.RebarName, m_.PlanWorkMode,
                       WallBarArrangement(m_, modePanel_->SlitWall), this);
  rulesForm_ = &form;
  form.exec();
  rulesForm_ = nullptr;
  // The slit types as the rules now register them, the choice kept.
  FillSlitTypes(modePanel_->SlitTypeBox()->currentIndex());
  modePanel_->FillLists();
}

void Tcomplex::ChangeFloor(int32_t floor) {
  floor = std::clamp(floor, 1, m_.FloorCount);
  dataTag_ = 0;
  dataPanel_->hide();
  LeaveFinishingResults();
  LeaveSecondWallWork();
  try {
    WriteFiniFinal(results_, work_, m_.CurFloor, m_.Cur().Fini[kFiniRooms]);
    SaveFiniFloorFiles();
    ChangePlanFloor(m_, floor);
  } catch (const FileError& e) {
    // The floor that could not be saved stays shown.
    ShowError(e.what());
    floors_->setCurrentIndex(m_.FloorCount - m_.CurFloor);
    return;
  }
  try {
    ReadFiniLists(results_, work_, m_.CurFloor);
    ReadFiniFinal(results_, work_, m_.CurFloor);
    LoadFiniFloorFiles();
  } catch (const FileError& e) {
    ShowError(e.what());
  }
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
  // Nothing picked or marked on the floor shown, and 結果 cleared with its
  // bulk-room panel.
  finiRun_->ResultCheck()->setChecked(false);
  ShowBulkRoomPanel(false);
  fini_.State.HoverIndex = fini_.State.HoverOwner = kPlanNone;
  fini_.State.HoverHit = false;
  pointer_.Plan.PressShift = 0;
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
    try {
      ClosePlan(m_);
      WriteFiniFinal(results_, work_, m_.CurFloor, m_.Cur().Fini[kFiniRooms]);
      SaveFiniFloorFiles();
      SaveFinishingFiles();
    } catch (const FileError& err) {
      // Nothing is lost yet: the window stays open with the plan in it.
      ShowError(err.what());
      e->ignore();
      return;
    }
    saved_ = true;
  }
  e->accept();
  QDialog::closeEvent(e);
}

void Tcomplex::keyPressEvent(QKeyEvent* e) {
  // Dialog keys never move the focus or press a default button here, and
  // Escape does not close the window: it takes back the last step of the
  // line input under way.
  switch (e->key()) {
    case Qt::Key_Escape:
      DialogEscape();
      e->accept();
      return;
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

void Tcomplex::DialogEscape() {
  if (m_.PlanWorkMode == 20 && m_.PlanFiniSubMode == 4) {
    // The exterior face lines: the last one drawn is dropped while they are
    // being traced, never once faces were computed from them.
    if (exterior_->Computed() == 1) {
      ShowMessage(kOuterLinesComputed);
    } else if (exterior_->Computed() == 0 && exterior_->Step()->ItemIndex() == 0 && !m_.Cur().RoomEdit.Lines.empty()) {
      m_.Cur().RoomEdit.Lines.pop_back();
      RepaintViews();
    }
  } else if (m_.PlanWorkMode == kRoomWorkMode) {
    rooms_->EscapeKey();
  }
}

}  // namespace vorb
