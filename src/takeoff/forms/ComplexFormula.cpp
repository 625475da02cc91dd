/*
 * Builds and runs the maximized take-off dialog. The constructor sets the work and share folders
 * into d_, loads the take-off data, builds every control and then runs FormShow, so start states
 * are set only once all controls exist. The editor state e_ and data d_ are handed to the plan box
 * and report panel created here. Mode group clicks and tab changes recompute a tool arrangement
 * from ToolModes, and ApplyArrangement shows, hides and sizes the tool groups and line-type panels
 * accordingly. Closing the window commits open edits and saves the data.
 */
#include "takeoff/forms/ComplexFormula.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/draw/QtText.h"
#include "takeoff/data/CfWallKinds.h"
#include "common/draw/WinColor.h"
#include "plan/forms/PlanLayoutApply.h"
#include "shell/Global.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/forms/CfFormWidgets.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/CfReportPanel.h"
#include "takeoff/items/CfRoomEdit.h"
#include "takeoff/items/CfWindowSteps.h"
#include "common/Numerics.h"
#include "takeoff/items/CfToolArrangement.h"
#include "takeoff/location/CfExteriorKinds.h"
#include "takeoff/location/CfLocation.h"
#include "takeoff/location/CfUnderlayStore.h"

namespace vorb {

TComplexFormula::TComplexFormula(const fs::path& workFolder, const fs::path& shareFolder, QWidget* parent)
    : QDialog(parent) {
  setObjectName("ComplexFormula");
  setWindowTitle("意匠積算");
  SetTakeoffFolders(d_, workFolder, shareFolder);
  // FormShow reads d_ for the tab captions, wall colours and room lists, so the load must come
  // before it.
  LoadTakeoffData(d_);
  BuildControls();
  FormShow();
  setWindowState(Qt::WindowMaximized);
}

TComplexFormula::~TComplexFormula() = default;

void TComplexFormula::BuildControls() {
  setFont(QFont("MS PGothic", 9));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  PageControl1 = new QTabBar(this);
  PageControl1->setObjectName("PageControl1");
  // Tab indices match the page constants below, from kCfInterior at 0 to kCfInsulation at 5.
  for (const char* t : {"内部", "外部", "軸関連", "外構", "建具周", "断熱他"}) PageControl1->addTab(t);
  outer->addWidget(PageControl1);

  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  outer->addWidget(Panel2, 1);
  auto* row = new QHBoxLayout(Panel2);
  row->setContentsMargins(2, 2, 2, 2);

  LeftTools = new QWidget(Panel2);
  LeftTools->setObjectName("LeftTools");
  LeftTools->setFixedWidth(240);
  LeftToolsLayout = new QVBoxLayout(LeftTools);
  LeftToolsLayout->setContentsMargins(0, 0, 0, 0);
  LeftToolsLayout->setSpacing(2);
  BuildLeftTools();
  row->addWidget(LeftTools);

  auto* centre = new QVBoxLayout;
  HeaderPanel = new QWidget(Panel2);
  HeaderPanel->setObjectName("HeaderPanel");
  centre->addWidget(HeaderPanel);
  PlanOptions = new QWidget(Panel2);  // the plan's display options strip (BuildPlanOptions)
  centre->addWidget(PlanOptions);
  ScrollBox1 = new QScrollArea(Panel2);
  ScrollBox1->setObjectName("ScrollBox1");
  // Created without a parent; ScrollBox1 takes ownership through setWidget.
  PaintBox1 = new CfPlanBox(d_, e_);
  PaintBox1->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { PaintBox1MouseDown(b, m, x, y); };
  PaintBox1->OnMouseMove = [this](Qt::KeyboardModifiers m, int x, int y) { PaintBox1MouseMove(m, x, y); };
  PaintBox1->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { PaintBox1MouseUp(b, m, x, y); };
  ScrollBox1->setWidget(PaintBox1);
  ScrollBox1->setWidgetResizable(true);
  centre->addWidget(ScrollBox1, 4);
  // The counters of the core-line data, under the plan.
  auto* counts = new QHBoxLayout;
  counts->setSpacing(0);
  Label81 = new QLabel(Panel2);
  Label81->setObjectName("Label81");
  Label59 = new QLabel(Panel2);
  Label59->setObjectName("Label59");
  Label82 = new QLabel(Panel2);
  Label82->setObjectName("Label82");
  for (QLabel* l : {Label81, Label59, Label82}) {
    l->setStyleSheet("color: #008000");
    counts->addWidget(l);
  }
  counts->addStretch(1);
  centre->addLayout(counts);
  PageControl2 = new QTabBar(Panel2);
  PageControl2->setObjectName("PageControl2");
  // The index of PageControl2 mirrors e_.Page2: PageControl1Change selects 0 or 2 here.
  for (const char* t : {"床[F1]", "巾木[F2]", "壁[F3]", "天井[F4]", "雑[F5]"}) PageControl2->addTab(t);
  centre->addWidget(PageControl2);
  Panel25 = new QWidget(Panel2);
  Panel25->setObjectName("Panel25");
  centre->addWidget(Panel25, 2);
  // The take-off reports under the item grid: 印刷 opens their choices
  // and commands.
  ReportPanel = new CfReportPanel(d_, e_, geo_, Panel2);
  // A room is committed only when RoomEditState is 2 or more; below that the panel gets true at
  // once and nothing is committed.
  ReportPanel->CommitOpenRoom = [this] { return e_.RoomEditState < 2 || CommitRoomItems(d_, e_); };
  ReportPanel->ShowListEnd = [this] { ResetRoomView(); };
  centre->addWidget(ReportPanel);
  row->addLayout(centre, 1);

  RoomPanel = new QWidget(Panel2);
  RoomPanel->setObjectName("RoomPanel");
  RoomPanel->setFixedWidth(230);
  auto* right = new QVBoxLayout(RoomPanel);
  right->setContentsMargins(0, 0, 0, 0);
  StringGrid1 = new QTableWidget(1, 2, RoomPanel);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  right->addWidget(StringGrid1, 1);
  ListBox4 = new QListWidget(RoomPanel);
  ListBox4->setObjectName("ListBox4");
  right->addWidget(ListBox4, 1);
  row->addWidget(RoomPanel);

  // The remaining builders run after the panels they fill exist, since several take HeaderPanel,
  // PlanOptions or LeftTools built above.
  BuildHeaderPanel(HeaderPanel);
  BuildItemPanel(Panel25);
  BuildPlanOptions(PlanOptions);
  BuildScaleControls(LeftTools);
  BuildRecalcControls(HeaderPanel);
  BuildUnderlayControls(LeftTools, LeftToolsLayout);
  BuildPointerTools(PlanOptions);
  BuildChecksControls();
  BuildLayoutControls();
  BuildRoomModeControls();
  BuildMemberControls();
  BuildSetsControls();
  BuildFittingsPanel();
  BuildMasterControls();
  BuildMemoControls();
  BuildEditAidsControls();
  BuildBoardControls();
  BuildModesControls();
  BuildPlanMarksControls();
  BuildColumnTurnControls();
  BuildSteelWallControls();
  BuildViewsControls();
  BuildArrangeControls();
  BuildSmallControls();
  resize(1280, 900);

  // Changing gets the tab being left, read from currentPage_ before it is updated; Change then
  // gets the new tab. The bar's own index is already the new page when this signal fires.
  connect(PageControl1, &QTabBar::currentChanged, this, [this](int page) {
    PageControl1Changing(currentPage_);
    currentPage_ = page;
    PageControl1Change(page);
  });
  // ListBox1 must exist by now, so this connect follows every builder.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { TakeLineTypeChoice(); });
}

namespace {

// The tabs of PageControl1 and the part tabs of PageControl2.
constexpr int kCfInterior = 0, kCfExterior = 1, kCfAxis = 2, kCfSite = 3, kCfFittings = 4, kCfInsulation = 5;
// Indices of PageControl2's tabs: 0 is 床[F1] and 2 is 壁[F3], in its tab order.
constexpr int kCfFloorPart = 0, kCfWallPart = 2;


// A styled frame with only an object name; callers add the layouts and children.
QWidget* CfToolPanel(const char* name, QWidget* parent) {
  auto* p = new QFrame(parent);
  p->setObjectName(name);
  p->setFrameShape(QFrame::StyledPanel);
  return p;
}



}  // namespace

void TComplexFormula::BuildLeftTools() {
  QWidget* host = LeftTools;
  auto* lay = LeftToolsLayout;

  // The underlay and its floor.
  auto* underlayRow = new QHBoxLayout;
  auto* underlayLabel = new QLabel(Q("壁紙"), host);
  ComboBox5 = new QComboBox(host);
  ComboBox5->setObjectName("ComboBox5");
  ComboBox5->setAccessibleName(Q("壁紙"));
  underlayLabel->setBuddy(ComboBox5);
  underlayRow->addWidget(underlayLabel);
  underlayRow->addWidget(ComboBox5, 1);
  lay->addLayout(underlayRow);
  auto* floorRow = new QHBoxLayout;
  auto* floorLabel = new QLabel(Q("階"), host);
  ComboBox1 = new QComboBox(host);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setAccessibleName(Q("階"));
  ComboBox1->setToolTip(Q("現在選ばれている積算対象場所の階指定を行います。"));
  floorLabel->setBuddy(ComboBox1);
  floorRow->addWidget(floorLabel);
  floorRow->addWidget(ComboBox1, 1);
  lay->addLayout(floorRow);
  auto* deleteRow = new QHBoxLayout;
  BitBtn46 = CfButton("BitBtn46", "表示芯線ﾃﾞｰﾀ抹消", host);
  BitBtn53 = CfButton("BitBtn53", "全壁紙・芯線組抹消", host);
  deleteRow->addWidget(BitBtn46);
  deleteRow->addWidget(BitBtn53);
  lay->addLayout(deleteRow);

  // The mode groups.
  RadioGroup27 = CfSideBySide("RadioGroup27", "芯線組", {"ON", "OFF"}, host);
  RadioGroup27->setFixedHeight(38);
  lay->addWidget(RadioGroup27);
  CheckBox67 = CfCheck("CheckBox67", "内部系データのみ", host);
  lay->addWidget(CheckBox67);
  RadioGroup23 = CfSideBySide("RadioGroup23", "", {"壁", "柱", "梁"}, host);
  RadioGroup21 = CfSideBySide("RadioGroup21", "", {"作成", "線種", "開口", "部屋"}, host);
  RadioGroup26 = new vorb::RadioGroup("RadioGroup26", {"外周・外壁ﾌﾚｰﾑ", "ﾊﾞﾙｺﾆｰ・廊下など", "ﾊﾟﾗﾍﾟｯﾄ・屋根など"}, host);
  RadioGroup8 = CfSideBySide("RadioGroup8", "", {"吹付", "充填"}, host);
  RadioGroup29 = CfSideBySide("RadioGroup29", "", {"仕上", "壁種", "部屋"}, host);

  // The tool groups, in the order of the arrangement's table.
  auto* p173 = CfToolPanel("Panel173", host);
  auto* p178 = CfToolPanel("Panel178", host);
  auto* p125 = new QGroupBox(Q("計測参照線の指定"), host);
  p125->setObjectName("Panel125");
  auto* p180 = CfToolPanel("Panel180", host);
  auto* p177 = new QGroupBox(Q("接着"), host);
  p177->setObjectName("Panel177");
  auto* p50 = CfToolPanel("Panel50", host);
  auto* p35 = CfToolPanel("Panel35", host);
  auto* p179 = CfToolPanel("Panel179", host);
  auto* p176 = CfToolPanel("Panel176", host);
  auto* p101 = CfToolPanel("Panel101", host);
  auto* axisRow = new QHBoxLayout(p101);
  axisRow->setContentsMargins(2, 2, 2, 2);
  BitBtn31 = CfButton("BitBtn31", "現芯線同軸作成", p101);
  CheckBox65 = CfCheck("CheckBox65", "同軸材工種割当", p101);
  axisRow->addWidget(BitBtn31);
  axisRow->addWidget(CheckBox65);
  auto* p111 = CfToolPanel("Panel111", host);
  auto* foldRow = new QVBoxLayout(p111);
  foldRow->setContentsMargins(2, 2, 2, 2);
  RadioGroup19 = CfSideBySide("RadioGroup19", "", {"床", "壁", "天"}, p111);
  foldRow->addWidget(RadioGroup19);
  foldRow->addStretch(1);
  // ApplyArrangement pairs a.height[i] with toolGroups_[i], and PageControl1Change indexes this
  // vector with its kTool constants, so the order here must match both.
  toolGroups_ = {RadioGroup23, RadioGroup21, RadioGroup26, p173, p178, p125, p180, p177,
                 p50,          p35,          p179,         p176, p101, p111, RadioGroup8};
  Panel102 = CfToolPanel("Panel102", host);
  auto* alignRow = new QHBoxLayout(Panel102);
  alignRow->setContentsMargins(2, 2, 2, 2);
  CheckBox109 = CfCheck("CheckBox109", "基準壁面", Panel102);
  BitBtn38 = CfButton("BitBtn38", "確定", Panel102);
  alignRow->addWidget(CheckBox109);
  alignRow->addWidget(BitBtn38);
  for (QWidget* w : toolGroups_) lay->addWidget(w);
  lay->addWidget(RadioGroup29);
  lay->addWidget(Panel102);

  // The line-type panels: one fills the rest of the area.
  auto* p131 = CfToolPanel("Panel131", host);
  auto* columns = new QVBoxLayout(p131);
  columns->setContentsMargins(2, 2, 2, 2);
  Panel175 = CfToolPanel("Panel175", p131);
  ListBox27 = new QListWidget(p131);
  ListBox27->setObjectName("ListBox27");
  columns->addWidget(Panel175);
  columns->addWidget(ListBox27, 1);
  // Panel126 holds the line kinds of the tab (BuildKindPanels fills it).
  Panel126 = CfToolPanel("Panel126", host);
  (new QVBoxLayout(Panel126))->setContentsMargins(2, 2, 2, 2);
  // ApplyArrangement shows the panel at position a.fill - 1, so a.fill counts from 1 and 0 hides
  // them all; the index passed to BuildOpeningPanel uses the same counting.
  lineTypePanels_ = {p131, CfToolPanel("Panel16", host), CfToolPanel("Panel88", host), CfToolPanel("Panel28", host),
                     Panel126};
  // Each panel gets stretch 1 and starts hidden. ApplyArrangement shows one at most, and that one
  // takes the spare height.
  for (QWidget* w : lineTypePanels_) {
    lay->addWidget(w, 1);
    w->hide();
  }
  lay->addStretch(0);
  BuildLineInputTools(host);


  // Every click of a mode group arranges the area again; the program sets
  // them without a click and calls the arrangement itself.
  // 芯線組 and the wall tool close the open room, committed first.
  auto commitRoom = [this] {
    if (e_.RoomEditState > 1) ShowSelectedRoom(StringGrid1->rowCount());
  };
  // Item 0 is ON; any other index turns CoreLineSetOn off before the area is arranged.
  RadioGroup27->OnClick = [this, commitRoom](int item) {
    commitRoom();
    e_.CoreLineSetOn = item == 0;
    ArrangeTabPanels();
  };
  RadioGroup21->OnClick = [this, commitRoom](int) {
    commitRoom();
    ArrangeTabPanels();
  };
  RadioGroup23->OnClick = [this](int) { ArrangeTabPanels(); };
  // Only the line-type panels are rearranged; the tab panels stay as they are.
  RadioGroup8->OnClick = [this](int item) {
    e_.InsulationMethod = item;
    ArrangeLineTypePanels();
  };
  RadioGroup29->OnClick = [this](int) { ArrangeLineTypePanels(); };
  RadioGroup26->OnClick = [this](int item) {
    e_.ExteriorPlace = item;
    ArrangeTabPanels();
  };
  RadioGroup19->OnClick = [this](int item) { e_.FoldBackPart = item; };
  // activated fires only on a user's choice, so the index set in FillFloorBox does not run
  // ComboBox1Change.
  connect(ComboBox5, qOverload<int>(&QComboBox::activated), this, [this](int index) { ComboBox5Change(index); });
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int index) { ComboBox1Change(index); });
  connect(BitBtn46, &QPushButton::clicked, this, [this] { BitBtn46Click(); });
  connect(BitBtn53, &QPushButton::clicked, this, [this] { BitBtn53Click(); });
  BuildOpeningPanel(lineTypePanels_[kLtPanel16 - 1]);
}

void TComplexFormula::FormShow() {
  // Start states: the core-line set mode OFF until an underlay is shown,
  // the wall tool 作成, the collapsed groups.
  RadioGroup21->SetItemIndex(0);
  RadioGroup23->SetItemIndex(0);
  RadioGroup8->SetItemIndex(0);
  RadioGroup27->SetItemIndex(1);
  RadioGroup27->setEnabled(false);
  e_.CoreLineSetOn = false;
  // A height of 1 or 0 hides a group, because SetToolHeight shows only heights above 1, so these
  // groups start collapsed.
  for (vorb::RadioGroup* g : {RadioGroup21, RadioGroup26, RadioGroup23}) SetToolHeight(g, 1);
  for (vorb::RadioGroup* g : {RadioGroup8, RadioGroup29}) SetToolHeight(g, 0);
  SetToolHeight(Panel102, 1);
  e_.CurUnderlayName.clear();
  // 直 starts ticked: the master grids take a master at the first click.
  singleHint_ = compositeHint_ = CheckBox69->isChecked();
  coreLineCounting_ = true;
  FillFloorBox();
  // scheduleRoomSet_ is the tab index plus 2, as PageControl1Change sets it, so 2 stands for the
  // first tab.
  scheduleRoomSet_ = 2;
  FillScheduleRoomList();
  FillUnderlayList();
  ResetRoomView();
  const auto captions = TabRoomCaptions(d_);
  // Captions beyond the tab count, and tabs beyond the captions, keep their built text.
  for (int t = 0; t < PageControl1->count() && t < static_cast<int>(captions.size()); ++t)
    PageControl1->setTabText(t, Q(captions[static_cast<size_t>(t)]));
  e_.Grid.Tag = 2000;
  ArrangeTabPanels();
  FillLineTypeList();
  ShowZoomToolHints(currentPage_);
  ShowCoreLineCounts();
}

// Lists floors from FloorCount down to 2, so the last entry is floor 2, which is selected to match
// CurFloor = 2. For example, FloorCount 4 gives entries 4, 3, 2 with index 2 chosen. A floor
// missing from FloorNameTable shows only its height. With FloorCount below 2 the box stays empty
// and the index becomes -1.
void TComplexFormula::FillFloorBox() {
  const GlobalState& g = G();
  ComboBox1->clear();
  for (int32_t f = g.FloorCount; f >= 2; --f) {
    const std::string name = static_cast<size_t>(f) < g.FloorNameTable.size() ? g.FloorNameTable[static_cast<size_t>(f)] : "";
    ComboBox1->addItem(Q(name + " H=[" + FormatFix3(CfStoreyHeight(f)) + "]"));
  }
  G().CurFloor = 2;
  ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
  e_.FloorBoxText = S(ComboBox1->currentText());
}

// Heights 0 and 1 both fix the height and hide the widget; any larger height shows it at that
// size.
void TComplexFormula::SetToolHeight(QWidget* w, int h) {
  w->setFixedHeight(h);
  w->setVisible(h > 1);
}

// coreLineSet is 0 only for ON, and method is 1 only for the second item. So an unset group (index
// -1) maps to 1 and 0 respectively.
CfToolModes TComplexFormula::ToolModes() const {
  CfToolModes m;
  m.page = currentPage_;
  m.coreLineSet = RadioGroup27->ItemIndex() == 0 ? 0 : 1;
  m.member = RadioGroup23->ItemIndex();
  m.wallTool = RadioGroup21->ItemIndex();
  m.exterior = RadioGroup26->ItemIndex();
  m.method = RadioGroup8->ItemIndex() == 1 ? 1 : 0;
  m.skipLineTypes = panel163Tag_;
  return m;
}

void TComplexFormula::ArrangeTabPanels() { ApplyArrangement(vorb::ArrangeTabPanels(ToolModes())); }

void TComplexFormula::ArrangeLineTypePanels() {
  CfToolArrangement a;
  vorb::ArrangeLineTypePanels(ToolModes(), a);
  ApplyArrangement(a);
}

// Each field acts only when set: a negative height leaves its group alone, and the line-type
// panels change only with lineTypesChanged. Paint modes are synced before anything is resized.
// a.height must have an entry for every tool group.
void TComplexFormula::ApplyArrangement(const CfToolArrangement& a) {
  SyncPlanPaintModes();
  for (size_t i = 0; i < toolGroups_.size(); ++i)
    if (a.height[i] >= 0) SetToolHeight(toolGroups_[i], a.height[i]);
  if (a.coreLineSetOff) {
    RadioGroup27->SetItemIndex(1);
    e_.CoreLineSetOn = false;
  }
  if (a.skipCleared) panel163Tag_ = 0;
  if (a.lineTypesChanged)
    for (size_t i = 0; i < lineTypePanels_.size(); ++i)
      lineTypePanels_[i]->setVisible(static_cast<int>(i) + 1 == static_cast<int>(a.fill));
  if (a.panel175 >= 0) SetToolHeight(Panel175, a.panel175);
  if (a.listBox27 >= 0) SetToolHeight(ListBox27, a.listBox27);
  if (a.refillLineTypes) FillLineTypeList();
}

// The two fixed entries come first, so rows 0 and 1 are not wall colours. With RadioGroup8 on its
// second item every colour is listed; otherwise only colours whose first integer equals the
// current tab. Text is cut at the first backslash, so an entry X\Y is listed as X.
void TComplexFormula::FillLineTypeList() {
  ListBox1->clear();
  ListBox1->addItem(Q("空線(No Name)"));
  ListBox1->addItem(Q("LT0=Dmy"));
  const bool everyTab = RadioGroup8->ItemIndex() == 1;
  for (const CfNamedEntryRec& c : d_.CfWallColors)
    if (everyTab || c.I32(0) == currentPage_) {
      const std::string t = c.Text();
      ListBox1->addItem(Q(t.substr(0, t.find('\\'))));
    }
  ListBox1->setCurrentRow(-1);
  if (PaintBox4) PaintBox4->update();
}

// Leaving the axis tab unticks CheckBox65. Leaving any tab but fittings saves the core-line set
// mode and the wall tool, and leaving fittings restores them, so changes made on the fittings tab
// are not kept. Held core lines come back and the open room is committed on every change.
void TComplexFormula::PageControl1Changing(int leaving) {
  if (leaving == kCfAxis) CheckBox65->setChecked(false);
  if (leaving != kCfFittings) {
    savedCoreLineSetMode_ = RadioGroup27->ItemIndex();
    savedWallTool_ = RadioGroup21->ItemIndex();
  } else {
    RadioGroup27->SetItemIndex(savedCoreLineSetMode_);
    e_.CoreLineSetOn = savedCoreLineSetMode_ == 0;
    RadioGroup21->SetItemIndex(savedWallTool_);
    e_.Grid.Tag = 0;
  }
  RestoreHeldCoreLines(e_);
  CommitOpenRoom();
}

void TComplexFormula::PageControl1Change(int page) {
  // Tab-wide state is reset first (member kind, RadioGroup8 collapsed, trace and slope checks),
  // then the area is arranged, and the per-tab tools follow.
  e_.Page1 = page;
  RadioGroup23->SetItemIndex(0);
  LeaveMemberKind();
  SetToolHeight(RadioGroup8, 0);
  if (CheckBox78) CheckBox78->setChecked(false);
  ShowZoomToolHints(page);
  ArrangeTabPanels();
  if (page == kCfInterior) RadioGroup23->SetItemIndex(0);
  // Interior, site and fittings open on the floor part; the other tabs open on the wall part.
  const bool floorFirst = page == kCfInterior || page == kCfSite || page == kCfFittings;
  e_.Page2 = floorFirst ? kCfFloorPart : kCfWallPart;
  PageControl2->setCurrentIndex(e_.Page2);
  ResetTraceAndSlopeChecks();

  SetElevationForTab(page);
  BitBtn61->setEnabled(page != kCfFittings);
  if (page == kCfFittings) {
    RadioGroup27->setEnabled(false);
  } else {
    RadioGroup27->setEnabled(e_.UnderlayShown);
    FillLineTypeList();
    RadioGroup27->setFixedHeight(38);
    const char* parts[] = {"床[F1]", "巾木[F2]", "壁[F3]", "天井[F4]", "雑[F5]"};
    // parts has one entry per tab built into PageControl2 in BuildControls; a tab added there
    // needs an entry here too.
    for (int k = 0; k < PageControl2->count(); ++k) {
      PageControl2->setTabText(k, Q(parts[k]));
      PageControl2->setTabVisible(k, true);
    }
  }
  // These four start hidden on every tab; the branches below show the ones their tab uses, at
  // heights from 40 to 80.
  for (QWidget* w : {Panel102, toolGroups_[kToolPanel101], toolGroups_[kToolRadioGroup26], toolGroups_[kToolPanel111]})
    SetToolHeight(w, 1);
  HoldNonOuterCoreLines(e_);
  StripTakeNonPrefixes(e_);

  // 線色 is off on the around-fittings tab, on everywhere else.
  if (auto* colours = findChild<QCheckBox*>("CheckBox22")) colours->setChecked(page != kCfFittings);
  // Tab-specific tools are set only outside the fittings tab and with the core-line set mode ON.
  if (page != kCfFittings && RadioGroup27->ItemIndex() == 0) {
    // The wall tool set here arranges the area at once, as its click does.
    auto setWallTool = [this](int item) {
      const bool changed = RadioGroup21->ItemIndex() != item;
      RadioGroup21->SetItemIndex(item);
      if (changed) ArrangeTabPanels();
    };
    if (page == kCfExterior) {
      // With -1 no item is marked in the group, while e_.ExteriorPlace is set to 0.
      RadioGroup26->SetItemIndex(-1);
      e_.ExteriorPlace = 0;
      SetToolHeight(RadioGroup26, 60);
      for (QWidget* w : {toolGroups_[kToolPanel173], static_cast<QWidget*>(RadioGroup21), static_cast<QWidget*>(RadioGroup23)})
        SetToolHeight(w, 1);
      CheckBox67->setText(Q("外部系データのみ"));
    } else if (page == kCfAxis) {
      SetToolHeight(toolGroups_[kToolPanel101], 50);
      // Both axis tools are usable only while an underlay is shown.
      BitBtn31->setEnabled(e_.UnderlayShown);
      CheckBox65->setEnabled(e_.UnderlayShown);
      if (e_.UnderlayShown) {
        // Red while a same-axis wall kind lacks its work type, else blue.
        QPalette pal = CheckBox65->palette();
        pal.setColor(QPalette::WindowText, FromWinColor(ImportScheduleWallKinds(d_) ? 15897137 : 255));
        CheckBox65->setPalette(pal);
      }
      e_.AxisTabWallKinds = CollectAxisTabWallKinds(d_);
      CheckBox67->setText(Q("同軸系データのみ"));
    } else if (page == kCfInsulation) {
      setWallTool(3);
      RadioGroup19->SetItemIndex(1);
      e_.FoldBackPart = 1;
      SetToolHeight(toolGroups_[kToolPanel111], 80);
      CheckBox67->setText(Q("その他データのみ"));
    } else {
      SetToolHeight(Panel102, 40);
      CheckBox109->setEnabled(false);
      BitBtn38->setEnabled(false);
      CheckBox67->setText(Q(page == kCfInterior ? "内部系データのみ" : "外構系データのみ"));
      setWallTool(0);
    }
  }
  for (CfSegRec& s : e_.CfCurOpeningSegs) s.SetLink(0);
  // Matches the start value 2 in FormShow for the first tab.
  scheduleRoomSet_ = page + 2;
  FillScheduleRoomList();
  ShowFittingsPanel(page == kCfFittings);
  if (page != kCfFittings) {
    ResetRoomView();
    // The master grids show the masters of the tab entered.
    RefreshMaterialLists();
  } else {
    // The fittings tab fills the room grid and sets its own mode instead of resetting the room
    // view and master lists.
    EnsureFittingsLocationsNow();
    FillRoomGrid();
    SetFittingsTabMode();
  }
  if (page == kCfAxis) {
    FillWallKindLists();
    // Ticked when the wall kinds lack work types for the listed count; leaving the axis tab
    // unticks it again.
    if (WallKindsLackWorkTypes(d_, static_cast<size_t>(ListBox2->count()))) CheckBox65->setChecked(true);
  }
  // With the core-line set mode OFF, the group of 仕上, 壁種 and 部屋 is put on 部屋 (index 2).
  if (RadioGroup27->ItemIndex() == 1) RadioGroup29->SetItemIndex(2);
}

void TComplexFormula::ResetTraceAndSlopeChecks() {
  SetCheck(CheckBox84, false);
  EndRoofSlopeCheck();
}

void TComplexFormula::EndRoofSlopeCheck() {
  // Unticked through its click, the lines it set aside come back.
  SetCheck(CheckBox90, false);
  RadioGroup36->SetItemIndex(-1);
  e_.RidgeChoice = -1;
}

void TComplexFormula::ShowZoomToolHints(int page) {
  const QString hint =
      page == kCfInterior
          ? Q("既存芯線を◎線種で指定します（必ず閉じたﾌﾚｰﾑ指定）。同指定線分を左の入力値で拡大・縮小して仮芯線を作ります。")
          : Q("作成済み外周フレーム（図内で青色単線表示）を左の指定値で拡大・縮小して仮ﾊﾟﾗﾍﾟ芯線を作ります。");
  BitBtn59->setToolTip(hint);
  Edit43->setToolTip(hint);
}

void TComplexFormula::SetElevationForTab(int page) {
  auto* elevation = findChild<QCheckBox*>("CheckBox20");
  if (!elevation) return;
  // checkBox20Tag_ is saved only while the box is enabled, so it keeps the state from before the
  // fittings tab was entered. Leaving restores that state only if the box is still disabled.
  if (page == kCfFittings) {
    // 立面 is kept aside while the around-fittings tab is active.
    if (elevation->isEnabled()) checkBox20Tag_ = elevation->isChecked() ? 1 : 0;
    elevation->setChecked(false);
    elevation->setEnabled(false);
  } else if (!elevation->isEnabled()) {
    elevation->setChecked(checkBox20Tag_ == 1);
    elevation->setEnabled(true);
  }
}

void TComplexFormula::TakeLineTypeChoice() {
  const int row = ListBox1->currentRow();
  // With no current row the choice is empty.
  e_.LineTypeChoice = row >= 0 && ListBox1->item(row) ? S(ListBox1->item(row)->text()) : std::string();
  // Every entry but the first, and no entry, names the line.
  e_.LineTypeNamed = row != 0;
}

// On closing, the steps run on e_ itself and the roof-slope check is ended. When staying open, the
// room stays open and the same steps run on a copy. SaveTakeoffData comes last in both cases.
void TComplexFormula::SaveFormulaWindowData(bool closing) {
  if (closing) {
    CommitPlacedBeams(e_);
    FinishColumnRotation(e_);
    // The lines the roof-slope check set aside go back before the save.
    EndRoofSlopeCheck();
    CommitOpenRoom();
    SplitUnderlayGridLines(d_, e_);
    SwapUnderlayCoreData(d_, e_);
  } else {
    CommitOpenRoomKeepingItOpen();
    // The merge empties the lists it takes: it takes them from a copy.
    CfEditor shown = e_;
    CommitPlacedBeams(shown);
    FinishColumnRotation(shown);
    SplitUnderlayGridLines(d_, shown);
    SwapUnderlayCoreData(d_, shown);
  }
  SaveTakeoffData(d_);
}

// Saves and accepts on every close, so the close cannot be cancelled here.
void TComplexFormula::closeEvent(QCloseEvent* e) {
  SaveFormulaWindowData(true);
  e->accept();
}

}  // namespace vorb
