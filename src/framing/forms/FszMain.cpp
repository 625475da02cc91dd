/*
 * A plan editor dialog for one floor at a time. A toolbar chooses the floor, the part, a member
 * step or a tool step. The plan scrolls between two axis strips, and a floating panel of entry
 * boxes sits over it. Mouse events from the plan box go to PlanMouseDown, PlanMouseMove and
 * PlanMouseUp, which hover or pick items through the Fsz functions on Data.Ed and then open the
 * panel. Keys in the entry boxes reach KeyFszEntry through the event filter and end in Commit,
 * which hands an FszEntry to FszInputTreat. Data.Ed.InpGroup and InpMode name the current step
 * everywhere.
 */
#include "framing/forms/FszMain.h"

#include "common/draw/QtText.h"
#include "framing/FszFinishing.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QCursor>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/Files.h"
#include "common/UserIO.h"
#include "common/draw/WinColor.h"
#include "common/forms/InputBehaviour.h"
#include "framing/FszFiles.h"
#include "framing/FszInputPanels.h"
#include "framing/FszLists.h"
#include "framing/FszMembers.h"
#include "framing/FszRegions.h"
#include "framing/FszSpans.h"
#include "framing/GridData.h"
#include "framing/draw/FszDraw.h"
#include "shell/Global.h"
#include "shell/SecondMenu.h"

namespace vorb {

namespace fs = std::filesystem;

namespace {

// Items of cbPart in index order; the handlers pass the chosen index to FszGroupOfPartItem, so the
// position of each item decides which input group it selects.
constexpr const char* kPartItems[] = {"基礎・柱", "   梁", "　 壁", "耐圧版", "スラブ"};
// Object names of the six tool buttons, index k matching bbTool[k] and bbToolClick(k);
// MarkFszActiveButton compares these names with FszActiveButton's result, so renaming one breaks
// its red marking.
constexpr const char* kToolNames[] = {"bbXingOnLine", "bbXingOffLine", "bbStLineAdd",
                                      "bbRLineAdd",   "bbXingDel",     "bbLineDel"};

// Writes the float's four bytes through AppendI32, so a span file holds each float's bit pattern
// as one 32-bit field; memcpy copies the bits without reading a float through an integer pointer.
void AppendFloat(std::vector<uint8_t>& out, float v) {
  uint32_t u = 0;
  std::memcpy(&u, &v, 4);
  AppendI32(out, static_cast<int32_t>(u));
}

}  // namespace

// --- paint box ----------------------------------------------------------------

TFszPaintBox::TFszPaintBox(TFsz* owner, int kind, QWidget* parent) : QWidget(parent), owner_(owner), kind_(kind) {
  // Only the plan box gets moves with no button held, which PlanMouseMove needs for hover
  // feedback; the two axis strips only paint.
  setMouseTracking(kind == kPlan);
}

// All three boxes draw through their owner, so the strips and the plan read the same Data.Ed and
// the same fitted view.
void TFszPaintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (kind_ == kPlan) owner_->PaintPlan(p);
  else if (kind_ == kXStreet) owner_->PaintXStreet(p);
  else owner_->PaintYStreet(p);
}

void TFszPaintBox::mousePressEvent(QMouseEvent* e) {
  // Only the plan takes clicks; the button pressed is passed on so the release can tell a right
  // click from a left one.
  if (kind_ == kPlan) owner_->PlanMouseDown(e->position().toPoint(), e->button());
}
void TFszPaintBox::mouseMoveEvent(QMouseEvent* e) {
  if (kind_ == kPlan) owner_->PlanMouseMove(e->position().toPoint());
}
void TFszPaintBox::mouseReleaseEvent(QMouseEvent* e) {
  if (kind_ == kPlan) owner_->PlanMouseUp(e->position().toPoint());
}

// --- window -------------------------------------------------------------------

TFsz::TFsz(const fs::path& workFolder, const std::string& projectName, QWidget* parent)
    : QDialog(parent), workFolder_(workFolder), projectName_(projectName) {
  setObjectName("Fsz");
  setWindowTitle(QString::fromUtf8("伏図作成"));
  // The project settings come from the work folder's globals before the widgets are built;
  // FormShow later reads FloorCount and BasementFloors from them.
  Data.Ed.Project = FszProjectFromGlobals(workFolder);
  BuildUi();
  // Esc ends the pending input step.
  AllowEscape(this);
  // Gives the dialog a normal size to return to when it leaves the maximized state set next.
  resize(1024, 720);
  setWindowState(Qt::WindowMaximized);
}

TFsz::TFsz(const TSecondMenuData& menu, QWidget* parent) : TFsz(menu.WorkFolder, menu.ProjectName, parent) {}

// Builds one hidden caption-and-box row in pnInfo and records the row in entryRows_.
// ShowFszInfoPanel hides every recorded row and then shows box->parentWidget() for the step's
// boxes, so each box must stay a direct child of its row. The event filter on the box sends
// Return, Enter, Esc, Up and Down to KeyFszEntry.
QComboBox* TFsz::AddEntry(const char* name, const char* label) {
  auto* row = new QWidget(pnInfo);
  auto* l = new QHBoxLayout(row);
  l->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(QString::fromUtf8(label), row);
  auto* box = new QComboBox(row);
  box->setObjectName(name);
  box->setEditable(true);
  // Return does not add the typed text on its own; Commit and CommitOpening add it after trimming
  // and a duplicate check.
  box->setInsertPolicy(QComboBox::NoInsert);
  // What is typed stays as typed: "C1" never completes to a longer name.
  box->setCompleter(nullptr);
  box->setMinimumWidth(110);
  caption->setBuddy(box);
  box->setAccessibleName(QString::fromUtf8(label));
  l->addWidget(caption);
  l->addWidget(box, 1);
  pnInfo->layout()->addWidget(row);
  row->hide();
  entryRows_.push_back(row);
  // Without this filter, Return in a box would reach the dialog's default handling instead of
  // KeyFszEntry.
  box->installEventFilter(this);
  return box;
}

// Builds the toolbar, the plan area with its two axis strips and side panels, and the floating
// info panel with every entry row, and connects each button to its handler. Widgets the handlers
// show and hide by row are created hidden here.
void TFsz::BuildUi() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(2);

  auto* bar = new QFrame(this);
  bar->setObjectName("Panel2");
  auto* bl = new QHBoxLayout(bar);
  bl->setContentsMargins(2, 2, 2, 2);
  bl->setSpacing(2);
  auto* floorLabel = new QLabel(QString::fromUtf8("階"), bar);
  cbFloor = new QComboBox(bar);
  cbFloor->setObjectName("cbFloor");
  cbFloor->setMinimumWidth(90);
  floorLabel->setBuddy(cbFloor);
  cbFloor->setAccessibleName(QString::fromUtf8("階"));
  auto* partLabel = new QLabel(QString::fromUtf8("部材"), bar);
  cbPart = new QComboBox(bar);
  cbPart->setObjectName("cbPart");
  for (const char* t : kPartItems) cbPart->addItem(QString::fromUtf8(t));
  partLabel->setBuddy(cbPart);
  cbPart->setAccessibleName(QString::fromUtf8("部材"));
  bl->addWidget(floorLabel);
  bl->addWidget(cbFloor);
  bl->addWidget(partLabel);
  bl->addWidget(cbPart);
  // Every toolbar button is created by this helper with no focus, so a click leaves the keyboard
  // focus on the entry box or edDumyDel where the key handling lives.
  auto button = [&](const char* name, const char* caption, int width) {
    auto* b = new QPushButton(QString::fromUtf8(caption), bar);
    b->setObjectName(name);
    b->setMinimumWidth(width);
    b->setFocusPolicy(Qt::NoFocus);
    bl->addWidget(b);
    return b;
  };
  // Item button k passes k+1, and bbItemClick adds MemberPage to it: button 3 is step 3 on page 0
  // and step 13 on page 10.
  for (int k = 0; k < 6; ++k) {
    bbItem[static_cast<size_t>(k)] = button(QString("bbItem%1").arg(k + 1).toLatin1().constData(), "", 48);
    connect(bbItem[static_cast<size_t>(k)], &QPushButton::clicked, this, [this, k] { bbItemClick(k + 1); });
  }
  bbObjMaterial = button("bbObjMaterial", "→", 24);
  connect(bbObjMaterial, &QPushButton::clicked, this, [this] { bbObjMaterialClick(); });
  bl->addSpacing(8);
  for (int k = 0; k < 6; ++k) {
    // Tool buttons pass their index; bbToolClick turns it into a step through its own table.
    bbTool[static_cast<size_t>(k)] = button(kToolNames[k], "", 48);
    connect(bbTool[static_cast<size_t>(k)], &QPushButton::clicked, this, [this, k] { bbToolClick(k); });
  }
  bbZoom = button("bbZoom", "Zm", 32);
  bbSizeOrg = button("bbSizeOrg", "全体", 40);
  // The 全体 button ends the pending step and repaints the plan.
  connect(bbSizeOrg, &QPushButton::clicked, this, [this] {
    CancelFszStep();
    pbFszH->update();
  });
  bbStreetName = button("bbStreetName", "→", 24);
  connect(bbStreetName, &QPushButton::clicked, this, [this] { bbStreetNameClick(); });
  cbName = new QCheckBox(QString::fromUtf8("名"), bar);
  cbName->setObjectName("cbName");
  cbName->setFocusPolicy(Qt::NoFocus);
  connect(cbName, &QCheckBox::toggled, this, [this](bool on) {
    Data.Ed.ShowNames = on;
    pbFszH->update();
  });
  cbComrade = new QCheckBox(QString::fromUtf8("同"), bar);
  cbComrade->setObjectName("cbComrade");
  cbComrade->setToolTip(QString::fromUtf8("同じメンバー表示"));
  cbComrade->setFocusPolicy(Qt::NoFocus);
  bl->addWidget(cbName);
  bl->addWidget(cbComrade);
  // A zero-width edit that takes the focus whenever no entry box should have it; eventFilter
  // treats keys arriving here as plan keys (Esc, Return, the zoom step's keys).
  edDumyDel = new QLineEdit(bar);
  edDumyDel->setObjectName("edDumyDel");
  edDumyDel->setAccessibleName("edDumyDel");
  edDumyDel->setFixedWidth(0);
  edDumyDel->installEventFilter(this);
  bl->addWidget(edDumyDel);
  bl->addStretch(1);
  root->addWidget(bar);

  auto* planArea = new QWidget(this);
  auto* grid = new QGridLayout(planArea);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // The top strip sits above the plan column and the left strip beside the plan row, so their
  // ticks line up with the drawing once the offsets measured in PaintXStreet and PaintYStreet are
  // added.
  pbXStreet = new TFszPaintBox(this, TFszPaintBox::kXStreet, planArea);
  pbXStreet->setObjectName("pbXStreet");
  pbXStreet->setFixedHeight(34);
  pbYStreet = new TFszPaintBox(this, TFszPaintBox::kYStreet, planArea);
  pbYStreet->setObjectName("pbYStreet");
  pbYStreet->setFixedWidth(44);
  sbFszH = new QScrollArea(planArea);
  sbFszH->setObjectName("sbFszH");
  sbFszH->setWidgetResizable(true);
  // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
  pbFszH = new TFszPaintBox(this, TFszPaintBox::kPlan, nullptr);
  pbFszH->setObjectName("pbFszH");
  pbFszH->setAccessibleName(QString::fromUtf8("伏図"));
  pbFszH->setMinimumSize(200, 200);
  sbFszH->setWidget(pbFszH);
  grid->addWidget(pbXStreet, 0, 1);
  grid->addWidget(pbYStreet, 1, 0);
  grid->addWidget(sbFszH, 1, 1);
  auto* side = new QWidget(planArea);
  side->setObjectName("pnSide");
  grid->addWidget(side, 0, 2, 2, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);
  root->addWidget(planArea, 1);

  // The info panel is a child of the plan widget, so it floats over the drawing, scrolls with it
  // and is placed from plan points.
  pnInfo = new QFrame(pbFszH);
  pnInfo->setObjectName("pnInfo");
  pnInfo->setFrameShape(QFrame::Box);
  pnInfo->setAutoFillBackground(true);
  auto* il = new QVBoxLayout(pnInfo);
  // Rows stand close, as the step's text and lines are meant to.
  il->setContentsMargins(4, 1, 4, 1);
  il->setSpacing(0);
  lbInfo = new QLabel(pnInfo);
  lbInfo->setObjectName("lbInfo");
  il->addWidget(lbInfo);
  cbxFCName = AddEntry("cbxFCName", "基礎・柱名");
  cbxFCRefFace1 = AddEntry("cbxFCRefFace1", "偏芯1");
  cbxFCRefFace2 = AddEntry("cbxFCRefFace2", "偏芯2");
  // Both face boxes offer 柱芯 and 無効; Commit writes 無効 for the second face whenever its marker is
  // hidden.
  for (QComboBox* b : {cbxFCRefFace1, cbxFCRefFace2}) b->addItems({QString::fromUtf8("柱芯"), QString::fromUtf8("無効")});
  cbxFCHeight = AddEntry("cbxFCHeight", "高低");
  cbxSetBackX = AddEntry("cbxSetBackX", "S.B.X");
  cbxSetBackY = AddEntry("cbxSetBackY", "S.B.Y");
  cbxSetBackH = AddEntry("cbxSetBackH", "S.B.H");
  cbxGL = AddEntry("cbxGL", "G.L.");
  cbxGName = AddEntry("cbxGName", "梁名");
  cbxGRefFace = AddEntry("cbxGRefFace", "偏芯");
  cbxSLSt = AddEntry("cbxSLSt", "始端");
  cbxSLEd = AddEntry("cbxSLEd", "終端");
  cbxSName = AddEntry("cbxSName", "版名");
  cbxSLevel = AddEntry("cbxSLevel", "SL差");
  edSPWFormulaEntry = AddEntry("edSPWFormulaEntry", "開口");
  cbxWName = AddEntry("cbxWName", "壁名");
  cbxWRefFace = AddEntry("cbxWRefFace", "偏芯");
  cbxWallHeightSt = AddEntry("cbxWallHeightSt", "始端高さ");
  cbxWallHeightEd = AddEntry("cbxWallHeightEd", "終端高さ");
  cbxWCBD = AddEntry("cbxWCBD", "端部筋 径");
  cbxWCBN = AddEntry("cbxWCBN", "本数");
  // Fixed choices for the end-bar entry of walls: diameters and counts 1 to 10.
  for (const char* d : {"10", "13", "16", "19", "22", "25"}) cbxWCBD->addItem(d);
  for (int k = 1; k <= 10; ++k) cbxWCBN->addItem(QString::number(k));
  cbxSlantHigh = AddEntry("cbxSlantHigh", "高 (SL+)");
  // The end of the slope input stands under the height box.
  auto* slantEndRow = new QWidget(pnInfo);
  auto* sel = new QHBoxLayout(slantEndRow);
  sel->setContentsMargins(0, 0, 0, 0);
  bbSlantEnd = new QPushButton(QString::fromUtf8("傾斜入力終了"), slantEndRow);
  bbSlantEnd->setObjectName("bbSlantEnd");
  bbSlantEnd->setFocusPolicy(Qt::NoFocus);
  sel->addWidget(bbSlantEnd);
  il->addWidget(slantEndRow);
  slantEndRow->hide();
  entryRows_.push_back(slantEndRow);
  connect(bbSlantEnd, &QPushButton::clicked, this, [this] { bbSlantEndClick(); });
  // Value boxes get a 初期化 choice; FillFszNameCombos gives the name boxes the same first item.
  for (QComboBox* b : {cbxFCHeight, cbxSetBackX, cbxSetBackY, cbxSetBackH, cbxGL, cbxGRefFace, cbxSLSt, cbxSLEd,
                       cbxSLevel, cbxWRefFace, cbxWallHeightSt, cbxWallHeightEd})
    b->addItem(QString::fromUtf8("初期化"));
  // Builds a hidden row of a button and a label, records it in entryRows_ and returns both, so the
  // panel can show the row by the button's parent.
  auto buttonRow = [&](const char* name, const char* labelName, const char* caption, const char* shown) {
    auto* row = new QWidget(pnInfo);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    auto* b = new QPushButton(QString::fromUtf8(caption), row);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    auto* lb = new QLabel(QString::fromUtf8(shown), row);
    lb->setObjectName(labelName);
    l->addWidget(b);
    l->addWidget(lb, 1);
    il->addWidget(row);
    row->hide();
    entryRows_.push_back(row);
    return std::pair{b, lb};
  };
  std::tie(bbExtSt, lbExtSt) = buttonRow("bbExtSt", "lbExtSt", "始端", "外端(A)");
  std::tie(bbExtEd, lbExtEd) = buttonRow("bbExtEd", "lbExtEd", "終端", "外端(A)");
  std::tie(bbSBelow, lbSBelow) = buttonRow("bbSBelow", "lbSBelow", "底", "型  枠");
  // The 回 転 button joins the 軸 button's row, so ShowFszInfoPanel shows or hides both together
  // through bbRevRefLine's parent.
  QLabel* rotShown = nullptr;
  std::tie(bbRevRefLine, rotShown) = buttonRow("bbRevRefLine", "lbRevRefLine", "軸", "");
  bbRevolve = new QPushButton(QString::fromUtf8("回 転"), rotShown->parentWidget());
  bbRevolve->setObjectName("bbRevolve");
  bbRevolve->setFocusPolicy(Qt::NoFocus);
  rotShown->parentWidget()->layout()->addWidget(bbRevolve);
  connect(bbRevRefLine, &QPushButton::clicked, this, [this] { bbRevRefLineClick(); });
  connect(bbRevolve, &QPushButton::clicked, this, [this] { bbRevolveClick(); });
  // Each face button stands beside the offset box of its face.
  auto faceButton = [](QComboBox* box, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), box->parentWidget());
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    box->parentWidget()->layout()->addWidget(b);
    return b;
  };
  bbFCRefFace1 = faceButton(cbxFCRefFace1, "bbFCRefFace1", "面 ｾｯﾄ1");
  bbFCRefFace2 = faceButton(cbxFCRefFace2, "bbFCRefFace2", "面 ｾｯﾄ2");
  bbGRefFace = faceButton(cbxGRefFace, "bbGRefFace", "面 ｾｯﾄ");
  bbWRefFace = faceButton(cbxWRefFace, "bbWRefFace", "面 ｾｯﾄ");
  // The girder and wall face buttons also cycle face 1; CycleFaceDot refuses face 2 outside the
  // node group.
  for (QPushButton* b : {bbFCRefFace1, bbGRefFace, bbWRefFace})
    connect(b, &QPushButton::clicked, this, [this] { CycleFaceDot(1); });
  connect(bbFCRefFace2, &QPushButton::clicked, this, [this] { CycleFaceDot(2); });
  // The two ◆ markers are children of the plan so they can be placed on the drawing; ShowFaceDot
  // places them and ResetFszInput hides them.
  for (QLabel** dot : {&lbFaceDot1, &lbFaceDot2}) {
    *dot = new QLabel(QString::fromUtf8("◆"), pbFszH);
    (*dot)->setObjectName(dot == &lbFaceDot1 ? "lbFaceDot1" : "lbFaceDot2");
    (*dot)->hide();
  }
  connect(bbExtSt, &QPushButton::clicked, this, [this] { bbExtClick(true); });
  connect(bbExtEd, &QPushButton::clicked, this, [this] { bbExtClick(false); });
  connect(bbSBelow, &QPushButton::clicked, this, [this] { bbSBelowClick(); });
  // The panel stays hidden until ShowFszInfoPanel opens it for a step.
  pnInfo->hide();
  BuildPanels(side);

  // activated comes only from the user's choice, so setCurrentIndex in FormShow and cbFloorChange
  // does not call these handlers again.
  connect(cbFloor, &QComboBox::activated, this, [this](int i) { cbFloorChange(i); });
  connect(cbPart, &QComboBox::activated, this, [this](int i) { cbPartChange(i); });
  BuildNetUi();
}

// --- life cycle ---------------------------------------------------------------

void TFsz::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // FormShow runs only on the first show; later shows, such as after a minimise, must not reload
  // the floor.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TFsz::FormShow() {
  // Raised flags telling other modules that the plan must be rebuilt and that this editor was
  // opened in this run.
  G().PlanRebuildNeeded = 1;
  G().FszOpenedThisRun = 1;
  if (!projectName_.empty()) setWindowTitle(windowTitle() + Q("  (" + projectName_ + ")"));
  FszEditor& ed = Data.Ed;
  ed.CurFloor = 1;
  GridModel grid;
  // On a failed load ed.Grid keeps what it had and the local grid stays empty, so the floor is not
  // built from it below.
  if (LoadGridFile(workFolder_, grid)) ed.Grid = grid;
  // The spans of the grid for the modules that size the plan.
  {
    // FnGrid.vrb holds two 32-bit counts of X and Y spans (lines minus one, never below 0), then
    // the X spans, then the Y spans, as 4-byte floats. With 4 X lines and 3 Y lines it holds 3, 2
    // and five floats: 28 bytes. XSpans and YSpans must hold at least that many entries.
    std::vector<uint8_t> out;
    const int32_t xs = std::max(0, ed.Grid.XLineCount - 1), ys = std::max(0, ed.Grid.YLineCount - 1);
    AppendI32(out, xs);
    AppendI32(out, ys);
    for (int32_t i = 0; i < xs; ++i) AppendFloat(out, ed.Grid.XSpans[static_cast<size_t>(i)]);
    for (int32_t i = 0; i < ys; ++i) AppendFloat(out, ed.Grid.YSpans[static_cast<size_t>(i)]);
    // A failed write is shown to the user but does not stop the editor from opening.
    try {
      WriteFileAtomic(ResolveNoCase(workFolder_, "FnGrid.vrb"), out);
    } catch (const FileError& err) {
      ShowError(err.what());
    }
  }
  cbFloor->clear();
  // The floor list runs from the top floor down: index i is floor FloorCount − i. With 3 floors,
  // floor 1 is index 2; cbFloorChange uses the same mapping.
  for (int32_t f = ed.Project.FloorCount; f >= 1; --f) cbFloor->addItem(Q(ed.FloorName(f)));
  cbFloor->setCurrentIndex(ed.Project.FloorCount - ed.CurFloor);
  cbPart->setCurrentIndex(0);
  ed.InpGroup = kGroupNode;
  ed.InpMode = 0;
  Data.MemberPage = Data.ToolPage = 0;
  SetFszModeCaptions();
  ClearFszFloor(ed);
  // Checked before LoadFszFloor, since only the file's existence decides whether the floor is
  // built from the grid.
  const bool own = ExistsNoCase(workFolder_, FszFileName(ed.CurFloor));
  LoadFszFloor(ed);
  // A floor without its own file starts from the grid.
  if (!own && grid.PointCount() > 0) BuildFloorFromGrid(grid, ed.Floor);
  LoadAllFszMemberLists(ed);
  FillFszNameCombos();
  FillFixList();
  // Start values of the step settings; both end types start at −1, the 外端(A) setting bbExtClick
  // and the panel show for −1.
  Data.FixPanelNo = 5;
  ShowFixPanelTexts();
  Data.OpenMultiplier = 1;
  Data.ExtStType = Data.ExtEdType = -1;
  Data.AddOnLineMode = 1;
  Data.BelowMode = 0;
  Data.FixedPosMode = 0;
  cbComrade->setChecked(false);
  // Runs after loading so the panel is hidden and no marks remain from the load.
  CancelFszStep();
  // Opened by the main menu's 一括拾い: the plan editor's files of every
  // floor are made first.
  if (G().BatchPlanMode == 1) {
    // The progress panel shows the floors made while the pass runs.
    const int32_t floors = G().BatchStartFloor < 9001 ? 1 : ed.Project.FloorCount;
    ProgressBar1->setRange(0, floors);
    ProgressBar1->setValue(0);
    Panel29->show();
    int32_t started = 0;
    // The bar is set before the counter grows, so while a floor runs it shows the number of floors
    // already started before it; the optional caption callback is passed each caption.
    BatchDone = RefreshFinishingData(ed, G().BatchStartFloor, [this, &started](const std::string& caption) {
      ProgressBar1->setValue(started++);
      if (BatchCaption) BatchCaption(caption);
    });
    // The bar is filled whatever the callback counted, then the panel closes.
    ProgressBar1->setValue(floors);
    Panel29->hide();
  }
}

void TFsz::closeEvent(QCloseEvent* e) {
  if (!closing_) {
    // Guards against a second close event saving everything again.
    closing_ = true;
    // Picks and highlights belong to the step, not to the floor saved.
    CancelFszStep();
    SaveAllFloors();
  }
  // Esc does not close the editor (reject below); the frame does.
  QDialog::done(QDialog::Rejected);
  e->accept();
}

// QDialog calls reject() for Esc; overriding it keeps the editor open and ends the pending step
// instead.
void TFsz::reject() {
  // Esc ends the pending step; the window closes only from its frame.
  EscapeStep();
}

void TFsz::EscapeStep() {
  FszEditor& ed = Data.Ed;
  // Read before ResetFszInput, which clears the marks but leaves InpMode as it is.
  const bool slopeHeights = ed.InpGroup == kGroupGrid && ed.InpMode == 22;
  ResetFszInput();
  // The key nodes are gone with the marks: the slope starts again from the
  // choice of its lines.
  if (slopeHeights) {
    // Back to choosing lines, with no key node held, and the button marking updated for that step.
    ed.InpMode = 12;
    slantNode_ = kFszNone;
    MarkFszActiveButton();
  }
}

// Saves only the current floor, then loads floors 1 to FloorCount in turn, leaving the top floor
// in memory and CurFloor at FloorCount. The result is that first save's; a failed Fsz.vrb write
// does not change it.
bool TFsz::SaveAllFloors() {
  FszEditor& ed = Data.Ed;
  const bool saved = SaveFszFloor(ed);
  // Loading every floor refreshes each floor's region location files.
  for (int32_t f = 1; f <= ed.Project.FloorCount; ++f) {
    ed.CurFloor = f;
    ClearFszFloor(ed);
    LoadFszFloor(ed);
  }
  // The shared floor follows the editor's, which is now the last floor loaded.
  G().CurFloor = ed.CurFloor;
  // The model as left in memory (read by no module).
  std::vector<uint8_t> out;
  const FszFloor& fl = ed.Floor;
  AppendI32(out, fl.ColumnCount());
  for (const FszMemberRec& n : fl.Column) {
    const auto bytes = EncodeRecord(n);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  AppendI32(out, fl.GroupCount());
  for (int32_t g = 0; g < fl.GroupCount(); ++g) AppendI32(out, fl.MemberNum(g));
  for (const auto& line : fl.GBW)
    for (const FszGbwRec& r : line) {
      const auto bytes = EncodeRecord(r);
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
  try {
    WriteFileAtomic(ResolveNoCase(workFolder_, "Fsz.vrb"), out);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  return saved;
}

// Switches the floor chosen in cbFloor. The outgoing floor is saved before CurFloor changes, so it
// is written under its own number. The incoming floor is loaded and the name boxes are refilled
// from its lists.
void TFsz::cbFloorChange(int index) {
  FszEditor& ed = Data.Ed;
  ed.InpMode = 0;
  MarkFszActiveButton();
  // Region parts reset to the first part and the node group when the floor changes, and the first
  // item button's tooltip is set back.
  if (ed.InpGroup == kGroupRPlate || ed.InpGroup == kGroupSlab) {
    CancelFszStep();
    cbPart->setCurrentIndex(0);
    ed.InpGroup = kGroupNode;
    bbItem[0]->setToolTip(QString::fromUtf8("基礎／柱の名称"));
  }
  SaveFszFloor(ed);
  ClearFszFloor(ed);
  // Inverse of the list order set in FormShow: with 3 floors, index 0 loads floor 3.
  ed.CurFloor = ed.Project.FloorCount - index;
  cbFloor->setCurrentIndex(index);
  LoadFszFloor(ed);
  FillFszNameCombos();
  CancelFszStep();
  pbFszH->update();
}

// A new part starts at its first member step, step 1, on member page 0.
void TFsz::cbPartChange(int index) {
  FszEditor& ed = Data.Ed;
  // Clearing InpMode and the marking before the cancel ensures no button of the old step stays
  // red.
  ed.InpMode = 0;
  MarkFszActiveButton();
  CancelFszStep();
  ed.InpGroup = FszGroupOfPartItem(index);
  ed.InpMode = 1;
  Data.MemberPage = 0;
  SetFszModeCaptions();
  MarkFszActiveButton();
}

// --- buttons --------------------------------------------------------------------

void TFsz::SetFszModeCaptions() {
  FszEditor& ed = Data.Ed;
  // The group comes from the part box rather than InpGroup, so the captions follow the box even
  // while InpGroup is a tool group.
  const int32_t group = FszGroupOfPartItem(cbPart->currentIndex());
  for (int k = 0; k < 6; ++k) {
    const FszButtonText t = FszMemberButtonText(group, Data.MemberPage, k + 1);
    bbItem[static_cast<size_t>(k)]->setText(QString::fromUtf8(t.Caption));
    bbItem[static_cast<size_t>(k)]->setToolTip(QString::fromUtf8(t.Hint));
  }
  for (int k = 0; k < 6; ++k) {
    const FszButtonText t = FszToolButtonText(Data.ToolPage, k, Data.FixedPosMode);
    bbTool[static_cast<size_t>(k)]->setText(QString::fromUtf8(t.Caption));
    bbTool[static_cast<size_t>(k)]->setToolTip(QString::fromUtf8(t.Hint));
  }
  bbObjMaterial->setToolTip(QString::fromUtf8(Data.MemberPage == 0 ? "その他の付加機能へ" : "各部材のメイン機能へ"));
  bbStreetName->setToolTip(
      QString::fromUtf8(Data.ToolPage == 0 ? "追加機能（通り名、傾斜など）" : "基本機能（点、線追加など）"));
  // For region parts the regions are rebuilt with InpGroup set to the part's group for the call
  // only; the step's own group is restored afterwards.
  if (group == kGroupRPlate || group == kGroupSlab) {
    const int32_t keep = ed.InpGroup;
    ed.InpGroup = group;
    RebuildRegions(ed, group == kGroupRPlate ? RegionKind::RPlate : RegionKind::Slab);
    ed.InpGroup = keep;
  }
  pbFszH->update();
}

// Colours red the single button whose object name matches FszActiveButton for the current group
// and step, and every other item, tool and zoom button black.
void TFsz::MarkFszActiveButton() {
  const QString active = QString::fromLatin1(FszActiveButton(Data.Ed.InpGroup, Data.Ed.InpMode));
  auto mark = [&](QPushButton* b) {
    b->setStyleSheet(b->objectName() == active ? "color: #ff0000;" : "color: #000000;");
  };
  for (QPushButton* b : bbItem) mark(b);
  for (QPushButton* b : bbTool) mark(b);
  mark(bbZoom);
}

// Arms a member step of the current part: the step number is the member page plus the button
// number.
void TFsz::bbItemClick(int k) {
  CancelFszStep();
  FszEditor& ed = Data.Ed;
  ed.InpGroup = FszGroupOfPartItem(cbPart->currentIndex());
  // Example: page 10 with button 3 gives step 13; page 0 with button 3 gives step 3.
  ed.InpMode = Data.MemberPage + k;
  Data.ToolArmed = 1;
  if (ed.InpMode == 4 && ed.InpGroup == kGroupNode) {
    // The foundation-column choice is offered where base columns stand.
    const int32_t first = ed.Project.BasementFloors + 2;
    const QString only = QString::fromUtf8("基礎柱のみ");
    if (ed.CurFloor > 1 && ed.CurFloor <= first && cbxFCHeight->findText(only) < 0) cbxFCHeight->addItem(only);
  }
  const bool region = ed.InpGroup == kGroupRPlate || ed.InpGroup == kGroupSlab;
  // The name step opens the list of the part's member names; a right click on it applies one.
  if (ed.InpMode == 1) {
    // The names of the kind's member list; a right click applies one.
    lbxListName->clear();
    for (const std::string& line : FszListNames(ed, ed.InpGroup)) lbxListName->addItem(Q(line));
    lbxListName->setCurrentRow(0);
    pnListName->show();
  }
  // Region steps 3 and 4 and wall step 4 take sizes typed into the formula entry, so their panel
  // is prepared with their lists.
  if ((region && (ed.InpMode == 3 || ed.InpMode == 4)) || (ed.InpGroup == kGroupWall && ed.InpMode == 4))
    PreparePanel(ed.InpMode);
  if (region && ed.InpMode == 6) ShowBoundaryExclusions(ed);
  MarkFszActiveButton();
  edDumyDel->setFocus();
}

// Arms a grid tool step: the tool page (0 or 10) plus the button's entry in kSteps. On page 0 the
// sixth button gives step 7; on page 10 the first button gives step 11.
void TFsz::bbToolClick(int index) {
  // The step of each tool button; on the additional page the fifth button
  // is the fixed-position choice, not a step.
  static constexpr int32_t kSteps[] = {1, 2, 3, 4, 5, 7};
  // On page 10 the fifth button switches the fixed-position setting and arms no step.
  if (index == 4 && Data.ToolPage != 0) {
    bbXingDelFixedClick();
    return;
  }
  CancelFszStep();
  Data.Ed.InpGroup = kGroupGrid;
  // The net tools read InpMode in NetToolClick, so it is set first.
  Data.Ed.InpMode = Data.ToolPage + kSteps[index];
  Data.ToolArmed = 1;
  MarkFszActiveButton();
  edDumyDel->setFocus();
  NetToolClick();
}

// Ends a slope after its heights; the step stays at 22 when FszFinishSlopeInput reports failure,
// so the heights can be corrected.
void TFsz::bbSlantEndClick() {
  FszEditor& ed = Data.Ed;
  if (ed.InpGroup != kGroupGrid || ed.InpMode != 22) return;
  if (!FszFinishSlopeInput(ed)) return;
  // The next slope starts from line picks again.
  ResetFszInput();
  ed.InpMode = 12;
  MarkFszActiveButton();
}

void TFsz::SlopeMouseUp(const QPoint& at) {
  FszEditor& ed = Data.Ed;
  // Step 12 chooses the slope's lines: a left release toggles the line under the pointer, and a
  // right release ends the choice and moves to the height step 22 with an empty height box.
  if (ed.InpMode == 12) {
    if (rightButton_) {
      // The lines chosen, the nodes where they meet take heights.
      FszMarkSlopeKeyNodes(ed);
      ed.InpMode = 22;
      MarkFszActiveButton();
      slantNode_ = kFszNone;
      cbxSlantHigh->setEditText(QString());
      ShowFszInfoPanel(at);
    } else {
      int32_t line = 0, seg = 0;
      // A release away from every segment toggles nothing but still shows the panel.
      if (FszSegmentAt(ed, at.x(), at.y(), line, seg)) FszToggleSlopeLine(ed, line);
      // How the lines are chosen and ended; the panel takes no entry here.
      infoLabel_.clear();
      ShowFszInfoPanel(at);
      // Set after the panel opens, since ShowFszInfoPanel sets it; with it false, Return in
      // edDumyDel does not commit and the panel's buttons do nothing.
      Data.InfoInUse = false;
    }
    pbFszH->update();
    return;
  }
  // In step 22 a right release commits the height typed for the held key node, and does nothing
  // while no node is held.
  if (rightButton_) {
    if (slantNode_ != kFszNone) Commit();
    return;
  }
  // Only key nodes marked by FszMarkSlopeKeyNodes take a height; a release elsewhere keeps the
  // node held before.
  const int32_t node = FszSlopeKeyNodeAt(ed, at.x(), at.y());
  if (node == kFszNone) return;
  slantNode_ = node;
  // The height of this node is typed; the pointer changes nothing meanwhile.
  Data.Frozen = true;
  cbxSlantHigh->setEditText(Q(FszSlopeHeightText(ed, node)));
  infoLabel_ = Q(FszInfoLabel(ed, at.x(), at.y()));
  ShowFszInfoPanel(at);
}

void TFsz::bbObjMaterialClick() {
  Data.Ed.InpGroup = FszGroupOfPartItem(cbPart->currentIndex());
  // Switches the item buttons between member pages 0 and 10 and leaves no step chosen until a
  // button is pressed.
  Data.MemberPage = Data.MemberPage == 0 ? 10 : 0;
  SetFszModeCaptions();
  Data.Ed.InpMode = 0;
  MarkFszActiveButton();
}

void TFsz::bbStreetNameClick() {
  // Switches the tool buttons between pages 0 and 10; bbToolClick adds the page to each step.
  Data.ToolPage = Data.ToolPage == 0 ? 10 : 0;
  SetFszModeCaptions();
  Data.Ed.InpMode = 0;
  MarkFszActiveButton();
}

void TFsz::bbSBelowClick() {
  // The bottom treatment changes only while the panel holds an entry; FszNextBelowMode returns the
  // next mode and its caption.
  if (!Data.InfoInUse) return;
  std::string caption;
  Data.BelowMode = FszNextBelowMode(Data.BelowMode, caption);
  lbSBelow->setText(Q(caption));
}

void TFsz::bbRevRefLineClick() {
  // Several nodes take the direction of their line; one steps through its lines.
  if (!Data.InfoInUse || rotNode_ == kFszNone || rotCands_.empty()) return;
  // Steps cyclically through the node's reference lines: with 3 candidates the index runs 0, 1, 2,
  // 0.
  rotIndex_ = (rotIndex_ + 1) % rotCands_.size();
  // The angle is written into the column at once; rotNode_ must index an existing column, which
  // the guard above and the picking in PlanMouseUp provide.
  Data.Ed.Floor.Column[static_cast<size_t>(rotNode_)].AxisAngle =
      FszCandidateTurns(Data.Ed, rotNode_, rotCands_[rotIndex_]);
  pbFszH->update();
}

void TFsz::CycleFaceDot(int face) {
  FszEditor& ed = Data.Ed;
  if (!Data.InfoInUse || ed.InpMode != 2) return;
  // Only the node group has a second face; girder and wall steps cycle face 1 only.
  if (ed.InpGroup != kGroupNode && face != 1) return;
  int32_t& mode = face == 1 ? Data.FaceMode1 : Data.FaceMode2;
  mode = FszNextFaceMode(mode);
  ShowFaceDot(face, mode);
}

void TFsz::bbRevolveClick() {
  if (!Data.InfoInUse) return;
  // A line held with no node turns along the line; otherwise each picked column turns a quarter.
  if (rotNode_ == kFszNone && rotLine_ != kFszNone) {
    FszRotateAlongLine(Data.Ed, rotLine_);
    pbFszH->update();
    return;
  }
  for (FszMemberRec& n : Data.Ed.Floor.Column)
    if (n.Mark == kFszPicked) FszRotateQuarter(n);
  pbFszH->update();
}

void TFsz::bbExtClick(bool start) {
  if (!Data.InfoInUse) return;
  int32_t& type = start ? Data.ExtStType : Data.ExtEdType;
  // The type is kept as ±1, so negation toggles between −1 (外端(A)) and 1 (内端(C)); FormShow starts
  // both at −1.
  type = -type;
  (start ? lbExtSt : lbExtEd)->setText(QString::fromUtf8(type == -1 ? "外端(A)" : "内端(C)"));
}

void TFsz::FillFszNameCombos() {
  const FszEditor& ed = Data.Ed;
  const LstLists& l = ed.Lists.Lst;
  // The floor is clamped to 0..kLstMaxFloorEntry before it indexes the per-floor column and girder
  // lists.
  const size_t floor = static_cast<size_t>(std::clamp(ed.CurFloor, 0, kLstMaxFloorEntry));
  auto fill = [](QComboBox* box, const QStringList& names) {
    box->clear();
    box->addItem(QString::fromUtf8("初期化"));
    // Names are trimmed; blanks and names already present are skipped, so each box holds 初期化
    // followed by distinct names.
    for (const QString& n : names)
      if (!n.trimmed().isEmpty() && box->findText(n.trimmed()) < 0) box->addItem(n.trimmed());
  };
  QStringList nodes, girders, walls, slabs, rplates;
  for (const auto& r : l.Footing) nodes << Q(r.Name);
  // Column names join the footing names only from floor 2 up; floor 1 offers footings alone.
  if (ed.CurFloor >= 2)
    for (const auto& r : l.Column[floor]) nodes << Q(r.Name);
  for (const auto& r : l.Girder[floor]) girders << Q(r.Name);
  for (const auto& r : l.Wall) walls << Q(r.Name);
  for (const auto& r : l.Slab) slabs << Q(r.Name);
  for (const auto& r : l.RPlate) rplates << Q(r.Name);
  fill(cbxFCName, nodes);
  fill(cbxGName, girders);
  fill(cbxWName, walls);
  // The plate box shows the bearing-plate names when the current group is that group, otherwise
  // the slab names.
  fill(cbxSName, ed.InpGroup == kGroupRPlate ? rplates : slabs);
  // The boxes start empty so a step's proposal or the hovered item's value fills them.
  for (QComboBox* b : {cbxFCName, cbxGName, cbxWName, cbxSName}) b->setEditText(QString());
}

// --- steps ----------------------------------------------------------------------

void TFsz::CancelFszStep() {
  pnListName->hide();
  // The openings' listing goes with it; the names list has the panel back.
  sgrCheck->hide();
  // ShowPanelLists may narrow the names panel for the openings' listing; its 100-pixel width is
  // restored here.
  pnListName->setFixedWidth(100);
  pnFixList->hide();
  Data.ToolArmed = 0;
  // Unlike ResetFszInput alone, a cancel also disarms the tool, so the pointer stops hovering
  // until a step button is pressed.
  ResetFszInput();
}

void TFsz::ResetFszInput() {
  // Clears everything about the pending entry but keeps InpGroup and InpMode, so the same step can
  // pick again at once.
  Data.InfoInUse = false;
  Data.Frozen = false;
  Data.Hover = {};
  edDumyDel->setFocus();
  pnInfo->hide();
  lbFaceDot1->hide();
  lbFaceDot2->hide();
  // Face mode 3 is the start value both faces return to after each step.
  Data.FaceMode1 = Data.FaceMode2 = 3;
  FszClearMarks(Data.Ed);
  Data.OpenMultiplier = 1;
  pnSPWMultiEntry->setText("1");
  // Drops every held node, line and picked region; the rotation and opening handlers then do
  // nothing until a new pick.
  pickItem_ = rotNode_ = rotLine_ = kFszNone;
  infoLabel_.clear();
  if (scrollTimer_) scrollTimer_->stop();
  // With dragging_ false, a button release still pending is ignored by PlanMouseUp.
  dragging_ = false;
  NetReset();
  pbFszH->update();
}

// Maps the current group and step to its entry boxes, in order. The order is used three ways:
// KeyFszEntry moves focus along it, Commit copies it into Text1 to Text3, and ShowInfoValues fills
// it from v.Text. Steps without entries return an empty list; grid steps other than 22 ask the net
// tools.
std::vector<QComboBox*> TFsz::StepEntries() const {
  const FszEditor& ed = Data.Ed;
  switch (ed.InpGroup) {
    case kGroupNode:
      switch (ed.InpMode) {
        case 1: return {cbxFCName};
        case 2: return {cbxFCRefFace1, cbxFCRefFace2};
        case 4: return {cbxFCHeight};
        case 5: return {cbxSetBackX, cbxSetBackY, cbxSetBackH};
        case 6: return {cbxGL};
        default: return {};
      }
    case kGroupGirder:
      switch (ed.InpMode) {
        case 1: return {cbxGName};
        case 2: return {cbxGRefFace};
        case 3: return {cbxSLSt, cbxSLEd};
        default: return {};
      }
    case kGroupRPlate:
    case kGroupSlab:
      switch (ed.InpMode) {
        case 1: return {cbxSName};
        case 2: return {cbxSLevel};
        case 3:
        case 4: return {edSPWFormulaEntry};
        default: return {};
      }
    case kGroupWall:
      switch (ed.InpMode) {
        case 1: return {cbxWName};
        case 2: return {cbxWRefFace};
        case 3: return {cbxWallHeightSt, cbxWallHeightEd};
        case 4: return {edSPWFormulaEntry};
        case 11: return {cbxWCBD, cbxWCBN};
        default: return {};
      }
    case kGroupGrid:
      if (ed.InpMode == 22) return {cbxSlantHigh};
      return NetEntries();
    default:
      return {};
  }
}

void TFsz::ShowFszInfoPanel(const QPoint& at, bool hover) {
  FszEditor& ed = Data.Ed;
  // Every row starts hidden so rows of an earlier step never remain in the panel.
  for (QWidget* row : entryRows_) row->hide();
  const std::vector<QComboBox*> entries = StepEntries();
  // Shows each box's row; the face buttons and captions in the row appear with it.
  for (QComboBox* b : entries) b->parentWidget()->show();
  const bool region = ed.InpGroup == kGroupRPlate || ed.InpGroup == kGroupSlab;
  const bool lists = (region && (ed.InpMode == 3 || ed.InpMode == 4)) || (ed.InpGroup == kGroupWall && ed.InpMode == 4);
  if (lists) {
    // The lines of the region or wall, and the entry while it takes more.
    pnInfoFix->show();
    // isVisibleTo reads the visibility inside pnInfoFix even while pnInfo itself is still hidden;
    // while the warning shows, the entry is hidden and takes nothing more.
    edSPWFormulaEntry->parentWidget()->setVisible(!lbInfoFixWarn->isVisibleTo(pnInfoFix));
  }
  // The span steps of girders and walls show their span panel.
  if ((ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall) && ed.InpMode == 6) pnInfoSpan->show();
  std::string line1, line2;
  if (FszMessageLines(ed.InpGroup, ed.InpMode, line1, line2)) {
    pnInfoMsg1->setText(Q(line1));
    pnInfoMsg2->setText(Q(line2));
    pnInfoMsg->show();
  }
  if (ed.InpGroup == kGroupGirder && ed.InpMode == 4) {
    bbExtSt->parentWidget()->show();
    bbExtEd->parentWidget()->show();
    lbExtSt->setText(QString::fromUtf8(Data.ExtStType == -1 ? "外端(A)" : "内端(C)"));
    lbExtEd->setText(QString::fromUtf8(Data.ExtEdType == -1 ? "外端(A)" : "内端(C)"));
  }
  if (region && ed.InpMode == 5) bbSBelow->parentWidget()->show();
  if (ed.InpGroup == kGroupNode && ed.InpMode == 3) bbRevRefLine->parentWidget()->show();
  if (ed.InpGroup == kGroupGrid && ed.InpMode == 22) bbSlantEnd->parentWidget()->show();
  // The item's own text (streets, length, index), else the step's hint.
  const FszButtonText t = ed.InpGroup == kGroupGrid
                              ? FszToolButtonText(Data.ToolPage, 1, Data.FixedPosMode)
                              : FszMemberButtonText(ed.InpGroup, Data.MemberPage, ed.InpMode - Data.MemberPage);
  // A label found for the item replaces the step's hint; HoverFeedback and PlanMouseUp set
  // infoLabel_ before calling.
  lbInfo->setText(infoLabel_.isEmpty() ? QString::fromUtf8(t.Hint) : infoLabel_);
  SizeInfoPanel(true);
  PlaceInfoPanel(at);
  pnInfo->show();
  pnInfo->raise();
  // Hover only previews: the panel shows, but InfoInUse stays false and the focus stays where it
  // was.
  if (hover) return;
  Data.InfoInUse = true;
  QComboBox* first = nullptr;
  for (QComboBox* b : entries)
    if (b->isVisibleTo(pnInfo)) {
      first = b;
      break;
    }
  // A step with no visible entry keeps the focus on edDumyDel, where Return commits through the
  // event filter.
  if (!first) {
    edDumyDel->setFocus();
    return;
  }
  first->setFocus();
  if (first == edSPWFormulaEntry) {
    // A band position proposes its side; the keypad positions keep the text.
    const std::string prefix = FszFixPanelPrefix(Data.FixPanelNo, ed.InpGroup == kGroupWall);
    if (!prefix.empty()) first->setEditText(Q(prefix));
  }
  // A proposed name or size prefix is continued after its text; a value is
  // replaced.
  if (QLineEdit* edit = first->lineEdit()) {
    if (ed.InpMode == 1 || ed.InpMode == 11 || first == edSPWFormulaEntry) edit->end(false);
    else edit->selectAll();
  }
}

FszInfoValues TFsz::ShowFszInfo(const QPoint& at) {
  const FszInfoValues v = FszInfoAt(Data.Ed, Data.LastNames, at.x(), at.y());
  ShowInfoValues(v);
  return v;
}

void TFsz::ShowInfoValues(const FszInfoValues& v) {
  // An empty spot leaves the boxes as they are.
  if (!v.Found) return;
  const std::vector<QComboBox*> entries = StepEntries();
  for (size_t k = 0; k < entries.size() && k < v.Text.size(); ++k)
    if (entries[k] != edSPWFormulaEntry) entries[k]->setEditText(Q(v.Text[k]));
  const FszEditor& ed = Data.Ed;
  if (!v.HeightCaption.empty()) {
    // Item 0 of the height row's layout is the caption label, as AddEntry adds it first; its text
    // and the box's accessible name follow the item.
    if (auto* caption = qobject_cast<QLabel*>(cbxFCHeight->parentWidget()->layout()->itemAt(0)->widget()))
      caption->setText(Q(v.HeightCaption));
    cbxFCHeight->setAccessibleName(Q(v.HeightCaption));
  }
  if (ed.InpGroup == kGroupGirder && ed.InpMode == 4) {
    Data.ExtStType = v.ExtStType;
    Data.ExtEdType = v.ExtEdType;
  }
  if ((ed.InpGroup == kGroupRPlate || ed.InpGroup == kGroupSlab) && ed.InpMode == 5) {
    // The caption of a treatment is the one its predecessor steps to.
    std::string caption;
    // Passes the predecessor of the item's mode, so the mode stored and its caption are the item's
    // own: mode 0 passes 4, mode 3 passes 2.
    Data.BelowMode = FszNextBelowMode((v.BelowMode + 4) % 5, caption);
    lbSBelow->setText(Q(caption));
  }
  const bool region = ed.InpGroup == kGroupRPlate || ed.InpGroup == kGroupSlab;
  if ((region && (ed.InpMode == 3 || ed.InpMode == 4)) || (ed.InpGroup == kGroupWall && ed.InpMode == 4)) {
    pickItem_ = v.Item;
    ShowPanelLists(v);
  }
  // The span name is always set in step 6 so a name from an earlier span never remains.
  if (!v.SpanName.empty() || ed.InpMode == 6) lbSpanStName->setText(Q(v.SpanName));
}

void TFsz::Commit() {
  FszEditor& ed = Data.Ed;
  // The net tools take the commit first; only when NetCommit declines does the grid go on.
  if (ed.InpGroup == kGroupGrid && NetCommit()) return;
  // Step 22 stores the typed height for the held key node and stays, with the focus and a selected
  // height ready for the next node.
  if (ed.InpGroup == kGroupGrid && ed.InpMode == 22) {
    // The height is kept; the step stays for the next key node.
    if (slantNode_ == kFszNone) return;
    FszSetSlopeHeight(ed, slantNode_, S(cbxSlantHigh->currentText()));
    Data.Frozen = false;
    cbxSlantHigh->setFocus();
    if (QLineEdit* edit = cbxSlantHigh->lineEdit()) edit->selectAll();
    pbFszH->update();
    return;
  }
  // A step whose only entry is the formula box commits through CommitOpening, which keeps the
  // region picked.
  const std::vector<QComboBox*> entries = StepEntries();
  // Up to three boxes map in order to Text1, Text2 and Text3; steps with more boxes pass only the
  // first three.
  if (entries.size() == 1 && entries[0] == edSPWFormulaEntry) {
    CommitOpening();
    return;
  }
  FszEntry e;
  std::array<std::string*, 3> texts{&e.Text1, &e.Text2, &e.Text3};
  for (size_t k = 0; k < entries.size() && k < 3; ++k) *texts[k] = S(entries[k]->currentText().trimmed());
  // With the second face's marker hidden, the node step sends 無効 for face 2 whatever its box
  // shows.
  if (ed.InpGroup == kGroupNode && ed.InpMode == 2 && !lbFaceDot2->isVisible()) e.Text2 = "無効";
  e.FaceMode1 = Data.FaceMode1;
  e.FaceMode2 = Data.FaceMode2;
  e.ExtStType = Data.ExtStType;
  e.ExtEdType = Data.ExtEdType;
  e.BelowMode = Data.BelowMode;
  e.FixPanelNo = Data.FixPanelNo;
  e.OpenMultiplier = Data.OpenMultiplier;
  // The global input condition decides whether girder tops follow columns; any nonzero value
  // counts as on.
  e.GirderTopsFollowColumns = G().InpCondBlock.GirderTopFollowsColumn != 0;
  // A typed name or value joins the box's choices.
  for (QComboBox* b : entries) {
    // Typed values join their box's choices before FszInputTreat, so they stay even when it
    // refuses the entry.
    const QString t = b->currentText().trimmed();
    if (!t.isEmpty() && b->findText(t) < 0) b->addItem(t);
  }
  // On refusal the panel and picks stay for correction; only an accepted entry ends the step.
  if (!FszInputTreat(ed, e, Data.LastNames)) return;
  ResetFszInput();
}

// The next field of an entry takes the focus with its whole text selected.
static void FocusEntry(QComboBox* box) {
  // Selecting the whole text lets typing replace the value rather than extend it.
  box->setFocus();
  if (QLineEdit* edit = box->lineEdit()) edit->selectAll();
}

void TFsz::CommitOpening() {
  FszEditor& ed = Data.Ed;
  const bool wall = ed.InpGroup == kGroupWall;
  const QString text = edSPWFormulaEntry->currentText();
  // An empty entry is ignored, and the panel stays open.
  if (text.trimmed().isEmpty()) return;
  // A size FszOpeningSizeValid rejects is reported and left in the box for correction.
  if (!FszOpeningSizeValid(S(text), wall)) {
    ShowMessage("記述に誤りがあります");
    edSPWFormulaEntry->setFocus();
    return;
  }
  if (edSPWFormulaEntry->findText(text) < 0) edSPWFormulaEntry->addItem(text);
  AddOpeningEntry(text);
  // A wall opening goes at the segment and point of the last wall release; the step ends only when
  // it is placed.
  if (wall) {
    if (FszPlaceWallOpening(ed, openLine_, openSeg_, openClick_.x(), openClick_.y(), S(text), Data.FixPanelNo,
                            Data.OpenMultiplier))
      ResetFszInput();
    return;
  }
  // A region takes further openings or steps while it stays picked.
  FszEntry e;
  e.Text1 = S(text);
  e.FixPanelNo = Data.FixPanelNo;
  e.OpenMultiplier = Data.OpenMultiplier;
  // The region stays picked after the opening, so further sizes can be typed for it.
  FszInputTreat(ed, e, Data.LastNames);
  // The region's lines again; at five the entry gives way to the warning.
  const auto& regions = ed.Floor.Regions(RegionKindOfGroup(ed.InpGroup));
  // pickItem_ is checked against the region list before it is used as an index.
  if (pickItem_ != kFszNone && static_cast<size_t>(pickItem_) < regions.size()) {
    const FszSlabRec& r = regions[static_cast<size_t>(pickItem_)];
    FszInfoValues v;
    v.Lines = FszRegionItemLines(r, ed.InpMode == 3);
    v.ItemCount = ed.InpMode == 3 ? r.OpenCount : r.StepCount;
    const QString typed = edSPWFormulaEntry->currentText();
    ShowPanelLists(v);
    // The typed text is saved before ShowPanelLists and written back after it, so redrawing the
    // lists does not lose it.
    edSPWFormulaEntry->setEditText(typed);
    SizeInfoPanel(true);
  }
  // While the region still takes entries the box keeps the focus with its text selected; after the
  // warning replaces it, edDumyDel takes the focus.
  if (edSPWFormulaEntry->isVisibleTo(pnInfo)) {
    edSPWFormulaEntry->setFocus();
    if (QLineEdit* edit = edSPWFormulaEntry->lineEdit()) edit->selectAll();
  } else {
    edDumyDel->setFocus();
  }
  pbFszH->update();
}

void TFsz::KeyFszEntry(QComboBox* box, int key) {
  FszEditor& ed = Data.Ed;
  // Esc in any entry ends the step the same way as on the plan.
  if (key == Qt::Key_Escape) {
    EscapeStep();
    return;
  }
  const std::vector<QComboBox*> entries = StepEntries();
  const auto it = std::find(entries.begin(), entries.end(), box);
  // Keys in boxes outside the current step are ignored.
  if (it == entries.end()) return;
  const size_t i = static_cast<size_t>(it - entries.begin());
  const bool last = i + 1 == entries.size();
  if (key == Qt::Key_Up) {
    if (i > 0) FocusEntry(entries[i - 1]);
    return;
  }
  if (key == Qt::Key_Down) {
    if (!last) FocusEntry(entries[i + 1]);
    return;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (box == cbxFCName) {
    const QString t = box->currentText().trimmed();
    // On the ground floor only footing names pass: "F1" or "f1" is accepted, "C1" is refused and
    // ends the step; an empty name goes on.
    if (!t.isEmpty() && ed.CurFloor == 1 && !t.startsWith('F') && !t.startsWith('f')) {
      ShowMessage("基礎階で柱は入力できません");
      ResetFszInput();
      return;
    }
  }
  if (box == edSPWFormulaEntry) {
    CommitOpening();
    return;
  }
  // Without a face chosen for the second direction the first one commits.
  if (box == cbxFCRefFace1 && !lbFaceDot2->isVisible()) {
    Commit();
    return;
  }
  // Return in a box that is not the last one moves to the next box instead of committing.
  if (!last) {
    // A start level is proposed for the end.
    if (box == cbxSLSt || box == cbxWallHeightSt) entries[i + 1]->setEditText(box->currentText());
    // A start level is copied into the end box first, so an equal end needs only Return.
    FocusEntry(entries[i + 1]);
    return;
  }
  // Return in the last box commits the whole entry.
  Commit();
}

bool TFsz::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Keys on edDumyDel are plan keys, handled here rather than by the dialog.
    if (watched == edDumyDel) {
      // In the zoom step 9, Esc, Return and Enter end the zoom and restore the whole plan.
      if (Data.Ed.InpGroup == kGroupGrid && Data.Ed.InpMode == 9 &&
          (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // A key in the zoom step ends it with the whole plan in view.
        ResetFszInput();
        RestoreFullView();
        return true;
      }
      if (key == Qt::Key_Escape) {
        EscapeStep();
        return true;
      }
      // The joint step takes the mouse only.
      const bool joints =
          (Data.Ed.InpGroup == kGroupGirder || Data.Ed.InpGroup == kGroupWall) && Data.Ed.InpMode == 26;
      // Return commits only while the panel holds an entry; otherwise it goes on to the dialog's
      // default handling.
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Data.InfoInUse && !joints) {
        Commit();
        return true;
      }
      return false;
    }
    // Delete and Esc in the openings list edit the list instead of reaching the dialog.
    if (watched == lbxSPW && (key == Qt::Key_Delete || key == Qt::Key_Escape)) {
      lbxSPWKey(key);
      return true;
    }
    // The five keys handled by KeyFszEntry are consumed so the combo box does not open or move its
    // choice.
    if (auto* box = qobject_cast<QComboBox*>(watched)) {
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Up ||
          key == Qt::Key_Down) {
        KeyFszEntry(box, key);
        return true;
      }
    }
  }
  // Item views get mouse events on their viewport, so right releases are matched against the
  // viewports of the two lists.
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    if (watched == lbxSPW->viewport()) {
      lbxSPWRightClick();
      return true;
    }
    if (watched == lbxListName->viewport()) {
      lbxListNameRightClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

// --- mouse ----------------------------------------------------------------------

void TFsz::PlanMouseDown(const QPoint& at, Qt::MouseButton button) {
  // A drag past the plan's edges scrolls it while the button is held.
  scrollTimer_->start();
  // Kept until the release, since PlanMouseUp and SlopeMouseUp both read which button started the
  // drag.
  rightButton_ = button == Qt::RightButton;
  dragging_ = true;
  dragStart_ = dragEnd_ = at;
  // Start and end are the same point, so a release with no move counts as a click.
  NetMouseDown(at);
}

void TFsz::PlanMouseMove(const QPoint& at) {
  // Records the drag end for the band and the rectangle pick.
  if (dragging_) dragEnd_ = at;
  NetMouseMove(at);
  // An arc waiting for its rise, or shown for its side, takes no other node.
  const bool arcWaiting = Data.Ed.InpGroup == kGroupGrid && Data.Ed.InpMode == 4 &&
                          (lineTool_.PickEnd != kFszNone || lineTool_.HasArcPreview);
  // Hover stops while dragging, while no tool is armed, while the panel waits for entry, and while
  // an arc waits for its rise.
  if (!dragging_ && Data.ToolArmed && !Data.Frozen && !arcWaiting) HoverFeedback(at);
  // Repaints for the band while dragging and for the hover highlight while a tool is armed.
  if (dragging_ || Data.ToolArmed) pbFszH->update();
}

// The item under the pointer: a new one is highlighted, and the panel
// beside it names it and shows its values (with the others of its name in
// the name step while 同名 is checked). Empty space keeps the last one.
void TFsz::HoverFeedback(const QPoint& at) {
  FszEditor& ed = Data.Ed;
  // Once the span step has its line, the joints are the nodes on that line.
  const bool spanLineChosen =
      (ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall) && ed.InpMode == 26 && spanAxis_ != kFszNone;
  // In the span step with a line chosen, the hover is limited to that line, spanAxis_.
  const FszHoverItem now = FszHoverAt(ed, at.x(), at.y(), spanLineChosen ? spanAxis_ : kFszNone);
  // Nothing changes while the pointer stays on the same item, or while it moves into empty space.
  if (!FszHoverMoved(ed, Data.Hover, now)) return;
  // A region's bounding members are highlighted with it.
  if ((ed.InpGroup == kGroupRPlate || ed.InpGroup == kGroupSlab) && ed.InpMode != 6)
    FszMoveRegionHover(ed, Data.Hover.Region, now.Region);
  // FszMoveRegionHover has just received the old region, so Data.Hover is updated only after it.
  Data.Hover = now;
  // The marks of the names of the item left go with it.
  if (cbComrade->isChecked() && ed.InpGroup != kGroupGrid) FszClearSameNames(ed);
  // The label is built before the span step returns, so both paths show the same item's name.
  infoLabel_ = Q(FszHoverLabel(ed, now));
  // The span step only moves a small panel with the node's streets; the value boxes are left
  // alone.
  if (spanLineChosen) {
    // The panel names the node's streets and follows the pointer; its two
    // lines on the mouse buttons stay as they are.
    if (ed.Floor.Node(now.Node)) {
      lbInfo->setText(infoLabel_);
      SizeInfoPanel(true);
      PlaceInfoPanel(at);
    }
    pbFszH->update();
    return;
  }
  // The hovered item's values fill the boxes as a preview, the same way a click does.
  const FszInfoValues v = FszInfoOf(ed, Data.LastNames, now);
  ShowInfoValues(v);
  // In face step 2 the hovered item becomes the one the face buttons act on, and its markers show
  // its current faces.
  if (ed.InpMode == 2 && (ed.InpGroup == kGroupNode || ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall)) {
    // The faces the item is set to, with their markers.
    rotNode_ = now.Node;
    faceLine_ = now.Line;
    faceSeg_ = now.Seg;
    Data.FaceMode1 = v.EccRef1;
    Data.FaceMode2 = v.EccRef2;
    ShowFaceDot(1, Data.FaceMode1);
    if (ed.InpGroup == kGroupNode) ShowFaceDot(2, Data.FaceMode2);
  }
  // With 同 checked, the name step counts the other items sharing the typed name and adds the count
  // to the label.
  const std::vector<QComboBox*> entries = StepEntries();
  if (ed.InpMode == 1 && ed.InpGroup != kGroupGrid && cbComrade->isChecked() && !entries.empty()) {
    const std::string name = S(entries.front()->currentText().trimmed());
    // Passes the node when one is hovered, else the region, along with the line and segment.
    const int32_t others = FszMarkSameNames(ed, name, now.Node != kFszNone ? now.Node : now.Region, now.Line, now.Seg);
    infoLabel_ = Q(FszSameNameLabel(ed.InpGroup, S(infoLabel_), others));
  }
  // The panel stands by a node or a region's label, else by the pointer.
  QPoint near = at;
  // The panel stands by the node; the slope step uses the node's plain position, other steps its
  // displaced one, as PaintPlan draws them.
  if (const FszMemberRec* n = ed.Floor.Node(now.Node)) {
    const DevPoint d = ed.InpGroup == kGroupGrid && ed.InpMode == 22 ? ToDevice(ed, n->X, n->Y)
                                                                      : ToDevice(ed, n->X + n->DX, n->Y + n->DY);
    near = QPoint(d.x, d.y);
  } else if (now.Region != kFszNone) {
    const FszSlabRec& r = ed.Floor.Regions(RegionKindOfGroup(ed.InpGroup))[static_cast<size_t>(now.Region)];
    const DevPoint d = ToDevice(ed, r.LabelX, r.LabelY);
    near = QPoint(d.x, d.y);
  }
  // Opened as a hover preview, so it neither takes the focus nor sets InfoInUse.
  ShowFszInfoPanel(near, true);
  pbFszH->update();
}

void TFsz::PlanMouseUp(const QPoint& at) {
  // The scroll timer stops on any release, even one the plan does not handle.
  scrollTimer_->stop();
  // A release after ResetFszInput cleared dragging_ is ignored.
  if (!dragging_) return;
  dragging_ = false;
  dragEnd_ = at;
  FszEditor& ed = Data.Ed;
  // The net tools handle the release first while a tool is armed.
  if (Data.ToolArmed && NetMouseUp(at)) return;
  // The slope steps 12 and 22 have their own release handling.
  if (Data.ToolArmed && ed.InpGroup == kGroupGrid && (ed.InpMode == 12 || ed.InpMode == 22)) {
    SlopeMouseUp(at);
    return;
  }
  // Only the member groups kGroupNode to kGroupWall pick items below; any other group just
  // repaints.
  if (!Data.ToolArmed || ed.InpGroup < kGroupNode || ed.InpGroup > kGroupWall) {
    pbFszH->update();
    return;
  }
  const bool region = ed.InpGroup == kGroupRPlate || ed.InpGroup == kGroupSlab;
  // The span step of girders and walls picks nothing on release.
  if ((ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall) && ed.InpMode == 6) {
    // The span step picks no member; its line is only named on the way.
    pbFszH->update();
    return;
  }
  if (region && ed.InpMode == 6) {
    ReformMouseUp(at);
    return;
  }
  // A release within one pixel on both axes is a click: (10,10) to (11,9) picks one item, (10,10)
  // to (12,10) picks by rectangle.
  const bool click = std::abs(dragEnd_.x() - dragStart_.x()) <= 1 && std::abs(dragEnd_.y() - dragStart_.y()) <= 1;
  infoLabel_ = Q(FszInfoLabel(ed, at.x(), at.y()));
  if (ed.InpGroup == kGroupWall && ed.InpMode == 4) {
    // An opening goes where the wall was clicked: the right button places
    // the size already typed or chosen, the left one asks for it.
    int32_t line = 0, seg = 0;
    // A release off every wall segment ends the step on the right button; on the left it changes
    // nothing.
    if (!FszSegmentAt(ed, at.x(), at.y(), line, seg)) {
      if (rightButton_) ResetFszInput();
      return;
    }
    openLine_ = line;
    openSeg_ = seg;
    openClick_ = at;
    // The right button places the size in the box only where FszWallOpeningOffered allows;
    // otherwise the step ends.
    if (rightButton_) {
      if (!edSPWFormulaEntry->currentText().trimmed().isEmpty() && FszWallOpeningOffered(ed, line, seg)) CommitOpening();
      else ResetFszInput();
      return;
    }
    // The left button freezes hover and opens the panel so the size can be typed.
    Data.Frozen = true;
    ShowFszInfo(at);
    ShowFszInfoPanel(at);
    return;
  }
  // A click picks the item under the point; a drag picks everything in the rectangle.
  if (click) FszPickAt(ed, at.x(), at.y());
  else FszPickRect(ed, dragStart_.x(), dragStart_.y(), dragEnd_.x(), dragEnd_.y());
  // The picks are read after picking, since a drag may have picked nothing.
  const bool picked = FszHasPicks(ed);
  if (rightButton_) {
    // The opening and step entries apply only a size typed.
    const bool sized = !(region && (ed.InpMode == 3 || ed.InpMode == 4)) ||
                       !edSPWFormulaEntry->currentText().trimmed().isEmpty();
    // The node step 3 never commits on the right button; it only ends.
    const bool turn = ed.InpGroup == kGroupNode && ed.InpMode == 3;
    // The right button commits at once, without the panel, when something is picked and the step
    // has its size.
    if (picked && sized && !turn) Commit();
    // The step ends after a right release whenever the panel was open or picks remain.
    if (Data.InfoInUse || FszHasPicks(ed)) ResetFszInput();
    return;
  }
  pbFszH->update();
  // A left release that picked nothing leaves the step as it was, apart from the repaint above.
  if (!picked) return;
  // A node pick FszNodePickRefusal rejects is reported and the whole step ends.
  if (const std::string refusal = FszNodePickRefusal(ed); !refusal.empty()) {
    ShowMessage(refusal);
    ResetFszInput();
    return;
  }
  // In face step 2, girders and walls keep the segment under the pointer, or none when the release
  // is off every segment.
  if ((ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall) && ed.InpMode == 2) {
    int32_t line = kFszNone, seg = kFszNone;
    if (!FszSegmentAt(ed, at.x(), at.y(), line, seg)) line = seg = kFszNone;
    faceLine_ = line;
    faceSeg_ = seg;
  }
  // SeveralNodesRotation handles several picked nodes; with no line held the panel is not opened.
  if (ed.InpGroup == kGroupNode && ed.InpMode == 3 && SeveralNodesRotation()) {
    if (rotLine_ == kFszNone) return;
  } else if (ed.InpGroup == kGroupNode && (ed.InpMode == 3 || ed.InpMode == 2)) {
    // The reference lines of the nearest picked node, the horizontal first.
    rotNode_ = click ? FszNodeAt(ed, at.x(), at.y()) : kFszNone;
    // A rectangle pick, or a click off every node, falls back to the first picked column in index
    // order.
    if (rotNode_ == kFszNone)
      for (int32_t i = 0; i < ed.Floor.ColumnCount() && rotNode_ == kFszNone; ++i)
        if (ed.Floor.Column[static_cast<size_t>(i)].Mark == kFszPicked) rotNode_ = i;
    // Candidates start at the first one; bbRevRefLineClick steps from there.
    rotCands_ = FszRotationCandidates(ed, rotNode_);
    rotIndex_ = 0;
  }
  // A clicked item shows what the floor holds for it.
  FszInfoValues v;
  // Only a click reads the floor's values; a rectangle pick leaves v empty, with Found false.
  if (click) v = ShowFszInfo(at);
  else if ((region && (ed.InpMode == 3 || ed.InpMode == 4)))
    ShowPanelLists(v);  // several regions: no lines of one, the entry free
  // Face markers show only for an item the floor already holds.
  if (ed.InpMode == 2 && v.Found) {
    // The faces the item is set to, with their markers.
    Data.FaceMode1 = v.EccRef1;
    Data.FaceMode2 = v.EccRef2;
    ShowFaceDot(1, Data.FaceMode1);
    if (ed.InpGroup == kGroupNode) ShowFaceDot(2, Data.FaceMode2);
  }
  // The name proposed for a first entry.
  auto propose = [](QComboBox* box, const char* text) {
    if (box->currentText().isEmpty()) box->setEditText(QString::fromUtf8(text));
  };
  // Each part gets a name prefix only when its box is empty; on floor 1 nodes get "F", girders
  // "FG" and slabs "DS".
  if (ed.InpMode == 1) {
    if (ed.InpGroup == kGroupNode) propose(cbxFCName, ed.CurFloor == 1 ? "F" : "C");
    else if (ed.InpGroup == kGroupGirder) propose(cbxGName, ed.CurFloor == 1 ? "FG" : "G");
    else if (ed.InpGroup == kGroupWall) propose(cbxWName, "W");
    else if (ed.InpGroup == kGroupRPlate) propose(cbxSName, "FS");
    else propose(cbxSName, ed.CurFloor == 1 ? "DS" : "S");
    // The 同 marks are cleared before the picked item's name is counted, so marks from another name
    // do not remain.
    if (cbComrade->isChecked() && v.Found) {
      // The other items of the same name, counted in the panel's text.
      const std::string name = S(StepEntries().front()->currentText().trimmed());
      FszClearSameNames(ed);
      const int32_t others = FszMarkSameNames(ed, name, v.Item);
      infoLabel_ = Q(FszSameNameLabel(ed.InpGroup, S(infoLabel_), others));
    }
  }
  // Hover stops while the panel waits, so moving the pointer to the panel does not change the
  // item.
  Data.Frozen = true;
  ShowFszInfoPanel(at);
}

// --- painting -------------------------------------------------------------------

void TFsz::PaintPlan(QPainter& p) {
  // PaintFszPlan draws the floor first; the overlays below are drawn over it in order: picks, same
  // names, boundaries, hover, net tools, then the drag band.
  FszEditor& ed = Data.Ed;
  PaintFszPlan(p, ed, pbFszH->size());
  const FszFloor& f = ed.Floor;
  // Maps a node reference to its displaced position; a missing node maps to the default DevPoint.
  auto dev = [&](int32_t ref) {
    const FszMemberRec* n = f.Node(FszNodeIndex(ref));
    const DevPoint d = n ? ToDevice(ed, n->X + n->DX, n->Y + n->DY) : DevPoint{};
    return QPoint(d.x, d.y);
  };
  // Picks in red, the candidate under the pointer in blue.
  p.setBrush(Qt::NoBrush);
  // Picked columns get a 10 × 10 square centred on them, picked members a line between their end
  // nodes, and picked regions a circle around their label.
  p.setPen(QPen(Qt::red, 3));
  // The hover square is 12 × 12, so it stays visible around a pick square of 10 × 10.
  for (int32_t i = 0; i < f.ColumnCount(); ++i)
    if (f.Column[static_cast<size_t>(i)].Mark == kFszPicked) p.drawRect(QRect(dev(i) - QPoint(5, 5), QSize(10, 10)));
  for (const auto& line : f.GBW)
    for (const FszGbwRec& r : line)
      if (r.Sel == kFszPicked || r.SelW == kFszPicked)
        p.drawLine(dev(r.IsArc() ? r.ArcStColumn : r.StColumn), dev(r.IsArc() ? r.ArcEdColumn : r.EdColumn));
  for (const auto* regions : {&f.Slab, &f.RPlate})
    for (const FszSlabRec& r : *regions)
      if (r.Mark == kFszPicked) {
        const DevPoint d = ToDevice(ed, r.LabelX, r.LabelY);
        p.drawEllipse(QPoint(d.x, d.y), 8, 8);
      }
  auto member = [&](const FszGbwRec& r) {
    p.drawLine(dev(r.IsArc() ? r.ArcStColumn : r.StColumn), dev(r.IsArc() ? r.ArcEdColumn : r.EdColumn));
  };
  // The items of the same name as the one picked.
  p.setPen(QPen(FromWinColor(0x00FF00FF), 3));
  for (int32_t i = 0; i < f.ColumnCount(); ++i)
    if (f.Column[static_cast<size_t>(i)].Mark == kFszSameName) p.drawRect(QRect(dev(i) - QPoint(5, 5), QSize(10, 10)));
  for (const auto& line : f.GBW)
    for (size_t k = 0; k < line.size(); ++k)
      if (line[k].Sel == kFszSameName || line[k].SelW == kFszSameName) member(line[k]);
  for (const auto* regions : {&f.Slab, &f.RPlate})
    for (const FszSlabRec& r : *regions)
      if (r.Mark == kFszSameName) {
        const DevPoint d = ToDevice(ed, r.LabelX, r.LabelY);
        p.drawEllipse(QPoint(d.x, d.y), 8, 8);
      }
  // In the region step 6 every member bounding a region is drawn in one of two colours by its Sel
  // value; members of Kind −1 are skipped.
  if ((ed.InpGroup == kGroupRPlate || ed.InpGroup == kGroupSlab) && ed.InpMode == 6) {
    // The members bounding regions in blue, those that bound none in silver.
    for (const auto& line : f.GBW)
      for (const FszGbwRec& r : line) {
        if (r.Kind == -1) continue;
        p.setPen(QPen(FromWinColor(r.Sel == -100 ? 0x00C0C0C0 : 0x00FF0000), 2));
        member(r);
      }
  }
  // Hover is drawn only while a tool is armed and the panel is not waiting; a node takes
  // precedence over a member, and a member over a region.
  if (Data.ToolArmed && !Data.Frozen) {
    // The item the pointer found last, which a release would pick.
    const FszHoverItem& h = Data.Hover;
    p.setPen(QPen(Qt::blue, 2));
    // The slope step marks the key node at its plain position; other steps use the displaced one.
    if (f.Node(h.Node)) {
      if (ed.InpGroup == kGroupGrid && ed.InpMode == 22) {
        // A key node of the slope, in red.
        const FszMemberRec& n = f.Column[static_cast<size_t>(h.Node)];
        const DevPoint d = ToDevice(ed, n.X, n.Y);
        p.setPen(QPen(Qt::red, 2));
        p.drawRect(QRect(QPoint(d.x, d.y) - QPoint(6, 6), QSize(12, 12)));
      } else {
        p.drawRect(QRect(dev(h.Node) - QPoint(6, 6), QSize(12, 12)));
      }
    } else if (f.HasGbw(h.Line, h.Seg)) {
      // The span, or the whole line in the span step.
      const bool whole = ((ed.InpGroup == kGroupGirder || ed.InpGroup == kGroupWall) && ed.InpMode == 6) ||
                         (ed.InpGroup == kGroupGrid && ed.InpMode >= 11 && ed.InpMode <= 13);
      // A whole line runs from member 0 to the last; otherwise the span runs from SpanFirst to
      // SpanLast.
      const int32_t first = whole ? 0 : h.SpanFirst, last = whole ? f.MemberNum(h.Line) - 1 : h.SpanLast;
      // A negative first index is raised to 0, and drawing stops at the first missing member.
      for (int32_t k = std::max(first, 0); k <= last && f.HasGbw(h.Line, k); ++k) member(f.Gbw(h.Line, k));
    } else if (h.Region != kFszNone) {
      // The label in blue, the members bounding the region in yellow.
      p.setPen(QPen(FromWinColor(0x0000FFFF), 2));
      for (const auto& line : f.GBW)
        for (const FszGbwRec& r : line)
          if (r.Kind != -1 && r.Sel == kFszOutlineHover) member(r);
      p.setPen(QPen(Qt::blue, 2));
      const auto& regions = f.Regions(RegionKindOfGroup(ed.InpGroup));
      // The region index is checked against the list before it is read.
      if (static_cast<size_t>(h.Region) < regions.size()) {
        const DevPoint d = ToDevice(ed, regions[static_cast<size_t>(h.Region)].LabelX,
                                    regions[static_cast<size_t>(h.Region)].LabelY);
        p.drawEllipse(QPoint(d.x, d.y), 9, 9);
      }
    }
  }
  // The net tools draw their overlays over the plan's highlights.
  PaintNet(p);
  // The band appears only after the pointer has moved from where it was pressed.
  if (dragging_ && Data.ToolArmed && dragStart_ != dragEnd_) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(QRect(dragStart_, dragEnd_).normalized());
  }
}

// The axis strips: the spans of the grid between ticks at its lines, and
// the names of the floor's axes, those running up and down on the top
// strip, those running across on the left one (turned a quarter).
namespace {

// Up to 7 significant digits: 6000 gives "6000", 4550.5 gives "4550.5", 12345678 gives
// "1.234568e+07".
QString SpanText(float mm) { return QString::number(static_cast<double>(mm), 'g', 7); }

// The device points of an axis's two ends.
bool AxisEnds(const FszEditor& ed, int32_t line, DevPoint& s, DevPoint& e) {
  // Takes the start node of the line's first member and the end node of its last, at their plain
  // positions. It returns false for a line with no members or a missing node; line must be below
  // the count of lines.
  const auto& segs = ed.Floor.Line[static_cast<size_t>(line)];
  if (segs.empty()) return false;
  const FszMemberRec* a = ed.Floor.Node(FszNodeIndex(segs.front().StartPoint));
  const FszMemberRec* b = ed.Floor.Node(FszNodeIndex(segs.back().EndPoint));
  if (!a || !b) return false;
  s = ToDevice(ed, a->X, a->Y);
  e = ToDevice(ed, b->X, b->Y);
  return true;
}

}  // namespace

// Draws the top strip: a base line, a tick at each X grid line, the span centred between each pair
// of ticks, and the names of the mostly vertical axes.
void TFsz::PaintXStreet(QPainter& p) {
  FszEditor& ed = Data.Ed;
  p.fillRect(pbXStreet->rect(), Qt::white);
  // Fits the view to the plan's size, so the strip's ticks use the plan's scale and origin.
  FitFszView(ed, pbFszH->size());
  // Measured in global coordinates, so scrolling the plan inside its scroll area moves the ticks
  // with it.
  const int offset = pbFszH->mapToGlobal(QPoint(0, 0)).x() - pbXStreet->mapToGlobal(QPoint(0, 0)).x();
  const QColor blue(0, 0, 255);
  p.setPen(blue);
  p.drawLine(0, 7, pbXStreet->width(), 7);
  float x = 0;
  std::vector<int> ticks;
  // Spans are in millimetres and positions in metres: spans of 3000 and 4500 put ticks at 0, 3 and
  // 7.5.
  for (int32_t i = 0; i < ed.Grid.XLineCount; ++i) {
    if (i > 0) x += ed.Grid.XSpans[static_cast<size_t>(i - 1)] / 1000.0f;
    ticks.push_back(ToDevice(ed, x, 0).x + offset);
    p.drawLine(ticks.back(), 2, ticks.back(), 17);
  }
  const QFontMetrics fm = p.fontMetrics();
  // One span label for each pair of neighbouring ticks, centred between them.
  for (size_t i = 0; i + 1 < ticks.size(); ++i) {
    const QString t = SpanText(ed.Grid.XSpans[i]);
    // The baseline sits at 5 plus half the ascent, which roughly centres the text around the base
    // line at 7.
    p.drawText(QPoint((ticks[i] + ticks[i + 1] - fm.horizontalAdvance(t)) / 2, 5 + fm.ascent() / 2), t);
  }
  // Bounded by both LineCount and LineName, so a line without a name entry is skipped.
  for (int32_t l = 0; l < ed.Floor.LineCount() && l < static_cast<int32_t>(ed.Floor.LineName.size()); ++l) {
    DevPoint s, e;
    // Only axes with |dx| < |dy| are named here; an axis at exactly 45° goes to the left strip.
    if (!AxisEnds(ed, l, s, e) || std::abs(s.x - e.x) >= std::abs(s.y - e.y)) continue;
    const QString name = Q(ed.Floor.LineName[static_cast<size_t>(l)].Text);
    // The name is centred on the axis's end, along the bottom of the strip.
    p.drawText(QPoint(e.x + offset - fm.horizontalAdvance(name) / 2, pbXStreet->height() - 3), name);
  }
}

// Draws the left strip: a middle line, a tick at each Y grid line, the spans turned between ticks,
// and the names of the mostly horizontal axes.
void TFsz::PaintYStreet(QPainter& p) {
  FszEditor& ed = Data.Ed;
  p.fillRect(pbYStreet->rect(), Qt::white);
  // The same fit as the plan's, so the ticks meet its Y lines.
  FitFszView(ed, pbFszH->size());
  // Includes the plan's scroll position, as for the top strip.
  const int offset = pbFszH->mapToGlobal(QPoint(0, 0)).y() - pbYStreet->mapToGlobal(QPoint(0, 0)).y();
  const QColor pen = FromWinColor(0x00E28B78);
  p.setPen(pen);
  // The middle line runs down the centre of the strip.
  const int mid = pbYStreet->width() / 2;
  p.drawLine(mid, 0, mid, pbYStreet->height());
  float y = 0;
  std::vector<int> ticks;
  // Same millimetre-to-metre running sum as the X strip.
  for (int32_t j = 0; j < ed.Grid.YLineCount; ++j) {
    if (j > 0) y += ed.Grid.YSpans[static_cast<size_t>(j - 1)] / 1000.0f;
    ticks.push_back(ToDevice(ed, 0, y).y + offset);
    p.drawLine(0, ticks.back(), 20, ticks.back());
  }
  const QFontMetrics fm = p.fontMetrics();
  // Rotating by −90° turns the text to read from bottom to top, centred on (x, cy).
  auto turned = [&](int x, int cy, const QString& t) {
    p.save();
    p.translate(x, cy);
    p.rotate(-90);
    // Half the text width is subtracted so the turned text is centred on cy.
    p.drawText(QPoint(-fm.horizontalAdvance(t) / 2, 0), t);
    p.restore();
  };
  // Span labels are drawn just left of the middle line, midway between their ticks.
  for (size_t j = 0; j + 1 < ticks.size(); ++j)
    turned(mid - 3, (ticks[j] + ticks[j + 1]) / 2, SpanText(ed.Grid.YSpans[j]));
  // The loop is bounded by both LineCount and the size of LineName, as in the top strip.
  for (int32_t l = 0; l < ed.Floor.LineCount() && l < static_cast<int32_t>(ed.Floor.LineName.size()); ++l) {
    DevPoint s, e;
    // Axes with |dx| ≥ |dy| are named here, including exact diagonals, so each axis goes to
    // exactly one strip.
    if (!AxisEnds(ed, l, s, e) || std::abs(s.x - e.x) < std::abs(s.y - e.y)) continue;
    // The turned name stands near the strip's right edge, at the axis's start height.
    turned(pbYStreet->width() - 4, s.y + offset, Q(ed.Floor.LineName[static_cast<size_t>(l)].Text));
  }
}

}  // namespace vorb
