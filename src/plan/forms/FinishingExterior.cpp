/*
 * Builds the exterior-insulation condition panel of the finishing mode and its result strip
 * (Panel155) below the plan. Work runs in two steps held by RadioGroup6. Step 0 traces the outer
 * perimeter and creates outer-face zones through trace, adjust-wall choices and 外面作成. Step 1
 * computes the rooms' exterior parts for the checked zones from the condition boxes and fold-back
 * depths, then shows totals per master row. Button36 changes role by step and caption between
 * resetting the trace, clearing computed results and computing. The outer-face master is loaded
 * once into the context and shared by the result grid, the master grid and the calculation's
 * texts; ShareTraceSteps copies step, trace item and computed flag into the context's State.
 */
#include "plan/forms/FinishingExterior.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Files.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"
#include "shell/Global.h"
#include "plan/rooms/PlanRoomFaces.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/forms/PlanLayoutApply.h"

namespace vorb {

namespace {

constexpr const char* kReset = "再設定";
constexpr int kResultHeight = 200;  // Panel155 below the plan
constexpr const char* kCompute = "自動計算";
// Button36's caption doubles as its mode: Button36Click compares the text with this string to
// choose between clearing results and computing.
constexpr const char* kRecompute = "再計算[現結果抹消]";

// The conditions of the face calculation: check box, caption.
constexpr std::pair<const char*, const char*> kConditions[] = {
    {"CheckBox44", "壁面"}, {"CheckBox45", "柱面"}, {"CheckBox46", "梁面"}, {"CheckBox48", "壁"},
    {"CheckBox49", "梁"},   {"CheckBox47", "天井"}, {"CheckBox50", "床"},   {"CheckBox52", "天井全面"},
    {"CheckBox54", "梁全面"},
};

// Clicking the first box (cleared or checked as given) clears the others.
struct Exclusion {
  // Object name of the box whose click fires the clearing.
  const char* Box;
  // The new checked state that fires it: false for CheckBox44 means unchecking wall faces clears
  // wall fold-back (CheckBox48).
  bool WhenChecked;
  std::vector<const char*> Clears;
};
// Beam faces and whole beams clear each other, as do whole ceilings and ceiling fold-back;
// checking whole beams also clears beam fold-back, and checking beam fold-back clears whole beams.
const Exclusion kExclusions[] = {
    {"CheckBox44", false, {"CheckBox48"}},
    {"CheckBox46", true, {"CheckBox54"}},
    {"CheckBox54", true, {"CheckBox46", "CheckBox49"}},
    {"CheckBox49", true, {"CheckBox54"}},
    {"CheckBox52", true, {"CheckBox47"}},
    {"CheckBox47", true, {"CheckBox52"}},
};

// The two steps' instructions (ListBox9).
constexpr const char* kGuide[] = {
    "",
    "■断熱材は部屋指定後計算■",
    "",
    "　★外面断熱指定・計算★",
    "○外周線設定で外面部指定",
    "○面計算・編集で計算と修正",
    "",
    "Step#1■外周線設定■手順",
    "1＞外面指定にジャマな壁指定は",
    "2＞○対象外壁にCheckを入れる",
    "3＞ジャマな壁をClick→薄色表示",
    "4＞間違い指定は再度Clickする",
    "",
    "1＞○トレース実行にCheck",
    "2＞壁外周付近で外周線Red反応",
    "3＞左Clickで外面を決定します",
    "4＞その後、壁と柱がBlue表示",
    "",
    "1＞○調整壁指定のCheck確認",
    "2＞不要壁を左Click→Red表示",
    "3＞指定壁の間違は再Click",
    "4＞○調整壁確認にCheckを入る",
    "5＞Red壁の状況が適切ならば",
    "6＞【外面作成】で対外面壁指定",
    "【再設定】で上記手順でやり直し",
    "",
    "Step#2■面計算・編集■手順",
    "1＞画面左上の計算条件を設定",
    "2＞【自動計算】で断熱部計算",
    "3＞修正・編集画面が自動表示",
    "4＞必要に応じて値を修正する",
    "6＞【再計算】ボタン結果初期化",
    "",
    "★いつでも再指定・再計算可能★",
    "",
    "■断熱材の集計工種は変更可能■",
    "",
    "簡易マスタ上の工種欄に直接記入",
    "記入工種名は登録済工種名を使用",
    "これで断熱材は今後同工種に集計",
    "されます。",
};

// The panels that 部屋単位での外面部修正 colours: a filled background.
QWidget* ColourPanel(const char* name, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(name));
  // Without auto-fill the Window colour set in CheckBox53Click would not be painted behind the
  // children.
  w->setAutoFillBackground(true);
  return w;
}

// A caption on a coloured strip.
QWidget* CaptionStrip(const char* name, const char* caption, QWidget* parent) {
  QWidget* w = ColourPanel(name, parent);
  auto* lay = new QHBoxLayout(w);
  lay->setContentsMargins(3, 1, 3, 1);
  auto* l = new QLabel(Q(caption), w);
  l->setStyleSheet(QStringLiteral("color: white"));
  lay->addWidget(l);
  return w;
}

// Takes std::string so questions built by concatenation can be passed; No is the default and only
// Yes returns true.
bool Confirmed(const std::string& question) {
  return UI().Ask(MsgKind::Confirmation, question, Buttons::YesNo, Answer::No, false) == Answer::Yes;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

// Return in an edit box calls back.
class ReturnFilter : public QObject {
 public:
  ReturnFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  // Return and keypad Enter presses are consumed and replaced by the callback; every other event,
  // including other keys, passes on unchanged.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    f_();
    return true;
  }

 private:
  std::function<void()> f_;
};

}  // namespace

FinishingExteriorPanel::FinishingExteriorPanel(FinishingContext& c, QWidget* parent) : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("pnFrmCond"));
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(2, 2, 2, 2);
  box->setSpacing(2);
  box->addWidget(new QLabel(Q("対外面部材指定"), this));
  step_ = new RadioGroup(QStringLiteral("RadioGroup6"), {Q("外周線設定"), Q("面計算・編集")}, this);
  trace_ = new RadioGroup(QStringLiteral("RadioGroup30"), {Q("ﾄﾚｰｽ実行"), Q("対象外壁")}, this);
  adjust_ = new RadioGroup(QStringLiteral("RadioGroup31"), {Q("調整壁指定"), Q("調整壁確認")}, this);
  create_ = Button("BitBtn29", "外面作成", this);
  button36_ = Button("Button36", kReset, this);
  auto_ = Button("BitBtn20", "自動作成", this);
  zones_ = new QListWidget(this);
  zones_->setObjectName(QStringLiteral("CheckListBox2"));
  zones_->setAccessibleName(Q("計算対象Zone"));
  zones_->setMaximumHeight(90);
  slab_ = new RadioGroup(QStringLiteral("RadioGroup26"), {Q("天井上ｽﾗﾌﾞ"), Q("床下スラブ")}, this);
  faces_ = new RadioGroup(QStringLiteral("RadioGroup29"), {Q("壁・柱編集"), Q("梁・天井・床")}, this);
  showResult_ = new QCheckBox(Q("外面結果・材料入力欄を開く"), this);
  showResult_->setObjectName(QStringLiteral("CheckBox51"));
  byRoom_ = new QCheckBox(Q("部屋単位での外面部修正"), this);
  byRoom_->setObjectName(QStringLiteral("CheckBox53"));
  // Panel150: the step and its buttons; Panel151: the zones to compute.
  auto* panel150 = ColourPanel("Panel150", this);
  auto* box150 = new QVBoxLayout(panel150);
  box150->setContentsMargins(1, 1, 1, 1);
  box150->setSpacing(2);
  // These widgets were created with the panel as parent and are moved into Panel150 so they sit on
  // its coloured background.
  for (QWidget* w : std::initializer_list<QWidget*>{step_, trace_, adjust_, create_, button36_, auto_}) {
    w->setParent(panel150);
    box150->addWidget(w);
  }
  box->addWidget(panel150);
  auto* panel151 = ColourPanel("Panel151", this);
  auto* box151 = new QVBoxLayout(panel151);
  box151->setContentsMargins(1, 1, 1, 1);
  zones_->setParent(panel151);
  box151->addWidget(zones_);
  box->addWidget(panel151);
  for (QWidget* w : std::initializer_list<QWidget*>{slab_, faces_, showResult_, byRoom_}) box->addWidget(w);

  auto* foldLabel = new QLabel(Q("折返部物件標準値               m"), this);
  // Default fold-back depth that CopyFoldDefault writes into the four part edits on Return and on
  // entering the mode.
  foldDefault_ = new QLineEdit(QStringLiteral("-1.5"), this);
  foldDefault_->setObjectName(QStringLiteral("Edit38"));
  foldLabel->setBuddy(foldDefault_);
  foldDefault_->setAccessibleName(Q("折返部物件標準値"));
  box->addWidget(foldLabel);
  box->addWidget(foldDefault_);
  foldDefault_->installEventFilter(new ReturnFilter(this, [this] { Edit38Return(); }));

  // Panel164: the faces, under 折返部詳細 (Panel152) each part with its
  // fold-back depth (Panel153: 壁 Edit33, 梁 Edit34, 天井 Edit35, 床 Edit36),
  // under 天井と梁 (Panel154) the whole-face choices.
  auto* conditions = new QWidget(this);
  conditions->setObjectName(QStringLiteral("Panel164"));
  // conditions_ and box_ are kept so ReclaimConditions can put Panel164 back above the guide after
  // another panel has borrowed it.
  conditions_ = conditions;
  box_ = box;
  auto* cbox = new QVBoxLayout(conditions);
  cbox->setContentsMargins(0, 0, 0, 0);
  cbox->setSpacing(1);
  // Makes the check box named in kConditions with its caption; a name missing from the table gives
  // nullptr.
  auto check = [](const char* name, QWidget* parent) {
    for (auto [n, caption] : kConditions)
      if (std::string(n) == name) {
        auto* b = new QCheckBox(Q(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
      }
    return static_cast<QCheckBox*>(nullptr);
  };
  auto* faceRow = new QHBoxLayout;
  // The general faces are all taken until the user leaves one out.
  for (const char* n : {"CheckBox44", "CheckBox45", "CheckBox46"}) {
    QCheckBox* b = check(n, conditions);
    b->setChecked(true);
    faceRow->addWidget(b);
  }
  cbox->addLayout(faceRow);
  cbox->addWidget(CaptionStrip("Panel152", "折返部詳細(単位m)", conditions));
  auto* panel153 = ColourPanel("Panel153", conditions);
  auto* grid = new QGridLayout(panel153);
  grid->setContentsMargins(1, 1, 1, 1);
  grid->setSpacing(1);
  // Table order 壁, 梁, 天井, 床 pairs with Edit33 … Edit36, so folds_[k] holds the depth of folded[k];
  // ReadPartConditions reads the depths in this order.
  const char* folded[] = {"CheckBox48", "CheckBox49", "CheckBox47", "CheckBox50"};
  for (int k = 0; k < 4; ++k) {
    QCheckBox* b = check(folded[k], panel153);
    folds_[k] = new QLineEdit(QStringLiteral("-1.5"), panel153);
    folds_[k]->setObjectName(QStringLiteral("Edit%1").arg(33 + k));
    folds_[k]->setAccessibleName(Q("折返部") + b->text());
    grid->addWidget(b, k, 0);
    grid->addWidget(folds_[k], k, 1);
  }
  cbox->addWidget(panel153);
  cbox->addWidget(CaptionStrip("Panel154", "天井と梁（最上階時など）", conditions));
  auto* wholeRow = new QHBoxLayout;
  for (const char* n : {"CheckBox52", "CheckBox54"}) wholeRow->addWidget(check(n, conditions));
  cbox->addLayout(wholeRow);
  box->addWidget(conditions);
  // Runs only after all five coloured panels exist, because CheckBox53Click looks each of them up
  // by name.
  CheckBox53Click(false);
  guide_ = new QListWidget(this);
  guide_->setObjectName(QStringLiteral("ListBox9"));
  guide_->setAccessibleName(Q("外面断熱の手順"));
  box->addWidget(guide_, 1);

  // Parented to the panel's parent rather than to the panel, so the strip can sit below the plan
  // at a fixed height; it stays hidden until a result is shown.
  result_ = new QWidget(parent);
  result_->setObjectName(QStringLiteral("Panel155"));
  auto* rbox = new QVBoxLayout(result_);
  rbox->setContentsMargins(0, 0, 0, 0);
  rbox->addWidget(new QLabel(Q("外面結果・材料入力欄"), result_));
  // Starts with 6 columns; ShowRoomOuterResult sets 7 with their headers.
  resultGrid_ = new QTableWidget(0, 6, result_);
  resultGrid_->setObjectName(QStringLiteral("StringGrid6"));
  resultGrid_->setAccessibleName(Q("外面結果"));
  resultGrid_->verticalHeader()->hide();
  resultGrid_->setWordWrap(false);
  auto* grids = new QHBoxLayout;
  grids->addWidget(resultGrid_, 3);
  auto* side = new QVBoxLayout;
  auto* sideBar = new QHBoxLayout;
  masterKind_ = new RadioGroup(QStringLiteral("RadioGroup27"), {Q("簡易ﾏｽﾀ"), Q("個別数量")}, result_);
  masterKind_->SetItemIndex(0);
  toMaster_ = Button("Panel160", ">>", result_);
  toMaster_->setAccessibleName(Q("現物件の材料をマスタへ"));
  auto* workLabel = new QLabel(Q("工種"), result_);
  workType_ = new QLineEdit(Q("内外装"), result_);
  workType_->setObjectName(QStringLiteral("Edit37"));
  workLabel->setBuddy(workType_);
  workType_->setAccessibleName(workLabel->text());
  workType_->installEventFilter(new ReturnFilter(this, [this] { Edit37Return(); }));
  roomName_ = new QLabel(result_);
  roomName_->setObjectName(QStringLiteral("Label70"));
  roomName_->hide();
  sideBar->addWidget(masterKind_);
  sideBar->addWidget(toMaster_);
  sideBar->addWidget(workLabel);
  sideBar->addWidget(workType_);
  sideBar->addWidget(roomName_, 1);
  side->addLayout(sideBar);
  // One row per exterior master row; columns 1 and 2 hold either the master's name and
  // specification or a room's quantities in column 1.
  masterGrid_ = new QTableWidget(static_cast<int>(kOuterMasterRows), 3, result_);
  masterGrid_->setObjectName(QStringLiteral("StringGrid7"));
  masterGrid_->setAccessibleName(Q("外面材料"));
  masterGrid_->verticalHeader()->hide();
  masterGrid_->horizontalHeader()->hide();
  masterGrid_->setWordWrap(false);
  side->addWidget(masterGrid_, 1);
  grids->addLayout(side, 2);
  rbox->addLayout(grids, 1);
  result_->setFixedHeight(kResultHeight);
  result_->hide();

  step_->OnClick = [this](int item) { RadioGroup6Click(item); };
  trace_->OnClick = [this](int item) { RadioGroup30Click(item); };
  adjust_->OnClick = [this](int item) { RadioGroup31Click(item); };
  // The chained assignment gives both groups the same repaint handler.
  slab_->OnClick = faces_->OnClick = [this](int) { c_.Repaint(); };
  masterKind_->OnClick = [this](int item) { RadioGroup27Click(item); };
  connect(toMaster_, &QPushButton::clicked, this, [this] { Panel160Click(); });
  connect(create_, &QPushButton::clicked, this, [this] { BitBtn29Click(); });
  connect(button36_, &QPushButton::clicked, this, [this] { Button36Click(); });
  connect(auto_, &QPushButton::clicked, this, [this] { BitBtn20Click(); });
  connect(zones_, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { CheckListBox2ClickCheck(zones_->row(it)); });
  connect(showResult_, &QCheckBox::clicked, this, [this](bool on) { CheckBox51Click(on); });
  connect(byRoom_, &QCheckBox::clicked, this, [this](bool on) { CheckBox53Click(on); });
  // Each lambda keeps a reference to its entry in the static kExclusions table. setChecked does
  // not emit clicked, so clearing the other boxes does not set off their own exclusions.
  for (const Exclusion& x : kExclusions) {
    QCheckBox* b = Condition(x.Box);
    connect(b, &QCheckBox::clicked, this, [this, &x](bool on) {
      if (on != x.WhenChecked) return;
      for (const char* other : x.Clears) Condition(other)->setChecked(false);
    });
  }
}

QCheckBox* FinishingExteriorPanel::Condition(const char* name) const {
  // Panel164 may stand in the room panel's outer-face tool.
  return conditions_->findChild<QCheckBox*>(QString::fromLatin1(name));
}

// k must lie in 0 … 3.
QLineEdit* FinishingExteriorPanel::FoldDepth(int k) const { return folds_[k]; }

void FinishingExteriorPanel::ReclaimConditions() {
  // Already home, nothing happens. Reparenting hides a widget in Qt, so Panel164 is reinserted
  // before the guide and shown again.
  if (conditions_->parentWidget() == this) return;
  conditions_->setParent(this);
  box_->insertWidget(box_->indexOf(guide_), conditions_);
  conditions_->show();
}

void FinishingExteriorPanel::Button27Click() {
  ReclaimConditions();
  PlanModel& m = c_.Model;
  PlanFloor& fl = m.Cur();
  m.PlanWorkMode = 20;
  c_.ToggleToolButtons();
  adjust_->hide();
  byRoom_->setChecked(false);
  CheckBox53Click(false);
  // The calculation's check (Panel163, with its text) shares Panel155.
  for (const char* name : {"Panel163", "Label69"})
    if (QWidget* w = result_->findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
  result_->setFixedHeight(kResultHeight);
  c_.ShowCondition(this);
  // Entering the mode copies the default depth into the four edits and loads the master if the
  // context has none yet.
  CopyFoldDefault();
  ReadOuterMaster();
  // The stored outer-faced record chooses the step. Empty gives sub-mode 3, step 0 and not
  // computed; otherwise sub-mode 4, step 1, computed and the result strip shown.
  if (fl.Fini[kFiniOutFacedSec].Bytes.empty()) {
    m.PlanFiniSubMode = 3;
    computed_ = 0;
    step_->SetItemIndex(0);
    ShowFaceViews(false);
  } else {
    m.PlanFiniSubMode = 4;
    computed_ = 1;
    step_->SetItemIndex(1);
    button36_->setText(Q(kReset));
    // The work copy is seeded from the stored record only when it is empty, so work-copy contents
    // already there are kept on re-entry.
    if (fl.OutFacedSecWork.Bytes.empty()) fl.OutFacedSecWork = fl.Fini[kFiniOutFacedSec];
    ShowFaceViews(true);
    ShowRoomOuterResult();
  }
  ShareTraceSteps();
  ListOutFacedZones();
  guide_->clear();
  for (const char* line : kGuide) guide_->addItem(Q(line));
  if (c_.ShowWholePlan) c_.ShowWholePlan();
  c_.Repaint();
}

void FinishingExteriorPanel::ToTraceStep() {
  // Back to step 0: the result strip is hidden, the trace tools are shown and the slab and face
  // choices are hidden.
  step_->SetItemIndex(0);
  button36_->setText(Q(kReset));
  button36_->show();
  create_->show();
  showResult_->setChecked(false);
  result_->hide();
  trace_->show();
  ShowFaceViews(false);
  // Walls left out of the trace (対象外壁) take part again.
  for (CpxPlanObject& o : c_.Model.Cur().PlanObjects) o.Flag = 0;
}

void FinishingExteriorPanel::RadioGroup6Click(int item) {
  PlanModel& m = c_.Model;
  const StepsShared shared(*this);
  if (item == 0) {
    ToTraceStep();
  } else {
    // The offset lines are rebuilt from every zone of the floor before they are checked, so step 1
    // opens only when some zone produced a line.
    m.Cur().RoomEdit.Lines.clear();
    for (const OutFacedZoneRec& z : c_.FloorZones()) c_.E().BuildOuterFaceOffsetLine(m, z.First, z.End);
    const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
    // A room of Kind 0 is what the step-1 calculation runs on; without any, the step falls back to
    // 0 after the message.
    const bool bulk = std::any_of(rooms.begin(), rooms.end(), [](const CpxRoom& r) { return r.Kind == 0; });
    if (m.Cur().RoomEdit.Lines.empty()) {
      ShowMessage("外周線が未設定です。外面断熱計算では基準外周線が決定されていなければなりません。");
      ToTraceStep();
    } else if (!bulk) {
      trace_->hide();
      adjust_->hide();
      ShowMessage("現階で計算対象部屋がありません。外面部の計算は部屋単位で行います。部屋指定後に実行できます。");
      ToTraceStep();
    } else {
      trace_->hide();
      adjust_->hide();
      create_->hide();
      // The caption is chosen by whether the work buffer already holds computed parts: 再計算 when it
      // does, 自動計算 when it is empty.
      const bool has = !m.Cur().OutFacedSecWork.Bytes.empty();
      button36_->setText(Q(has ? kRecompute : kCompute));
      ShowFaceViews(has);
      showResult_->setChecked(true);
      CheckBox51Click(true);
    }
  }
  c_.Repaint();
}

void FinishingExteriorPanel::RadioGroup30Click(int item) {
  const StepsShared shared(*this);
  // The adjust choice restarts at 0 and is shown only for item 1.
  adjust_->SetItemIndex(0);
  // The walls to adjust are chosen for the walls left out of the trace.
  adjust_->setVisible(item == 1);
}

void FinishingExteriorPanel::RadioGroup31Click(int item) {
  // Item 0 does nothing here.
  if (item == 1) c_.E().SetAdjustWalls(c_.Model);
}

void FinishingExteriorPanel::ClearRoomExteriorWords() {
  // Read, change, write back: only Kind 0 rooms lose their exterior words, and the whole list is
  // stored again.
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(c_.Model.Cur(), kFiniRooms);
  for (CpxRoom& r : rooms)
    if (r.Kind == 0) r.Exterior = {};
  WriteRoomList(c_.Model.Cur(), kFiniRooms, rooms);
}

void FinishingExteriorPanel::Button36Click() {
  PlanModel& m = c_.Model;
  PlanFloor& fl = m.Cur();
  const QString caption = button36_->text();
  // In step 0, after Yes, the outer-face forms, lines, zones, members, the rooms' exterior words
  // and both work buffers are cleared, and sub-mode 4 is set for a new trace. In step 1 the
  // caption picks between clearing the computed results and computing; a refused question returns
  // before any relist or repaint.
  if (step_->ItemIndex() == 0) {
    if (!Confirmed("現在階の指定済外周面(外周フレーム)と設定されている外面材料を全て初期化します！\r\n実行しますか？")) return;
    if (c_.ClearOuterFaceForms) c_.ClearOuterFaceForms();
    fl.RoomEdit.Lines.clear();
    fl.OuterFaceLines.clear();
    c_.FloorZones().clear();
    computed_ = 0;
    fl.FiniMembers.clear();
    fl.FiniMemberVertices.clear();
    ClearRoomExteriorWords();
    fl.OutFacedSecWork.Bytes.clear();
    fl.OutFacedSecGSWork.Bytes.clear();
    c_.RaiseRecalc();
    button36_->setText(Q(kReset));
    create_->show();
    m.PlanFiniSubMode = 4;
    adjust_->SetItemIndex(0);
    trace_->show();
    ShareTraceSteps();
  } else if (caption == Q(kRecompute)) {
    if (!Confirmed("現階外面部の全積算数量・材料を抹消・初期化します！\r\n実行しますか？")) return;
    computed_ = 0;
    ClearRoomExteriorWords();
    fl.OutFacedSecWork.Bytes.clear();
    fl.OutFacedSecGSWork.Bytes.clear();
    c_.RaiseRecalc();
    ShowFaceViews(false);
    // Each zone's name is passed through ZoneNameUnmarked before ListOutFacedZones rebuilds the
    // check list from those names.
    for (OutFacedZoneRec& z : c_.FloorZones()) z.Name = ZoneNameUnmarked(z.Name);
    ShowRoomOuterResult();
    button36_->setText(Q(kCompute));
  } else if (AutoCreateParts()) {
    button36_->setText(Q(kRecompute));
  }
  ListOutFacedZones();
  c_.Repaint();
}

void FinishingExteriorPanel::BitBtn29Click() {
  PlanModel& m = c_.Model;
  // The zone is created only with 調整壁確認 chosen and the plan in sub-mode 44; in sub-mode 44 with
  // anything else the message is shown, otherwise the click is silently ignored.
  if (adjust_->ItemIndex() != 1) {
    ShowMessage("上の[調整壁確認]にCheckを入れ、状況確認後にこの外周面作成ボタンが押せます。");
    return;
  }
  if (m.PlanFiniSubMode != 44) return;
  const StepsShared shared(*this);
  c_.E().CreateOuterFaceZone(m, c_.FloorZones());
  ListOutFacedZones();
  // After creation the trace and adjust choices restart at 0 and sub-mode 3 returns to tracing.
  trace_->SetItemIndex(0);
  adjust_->SetItemIndex(0);
  m.PlanFiniSubMode = 3;
  c_.Repaint();
}

// --- automatic exterior parts of the rooms (自動作成, 自動計算) ---------

void FinishingExteriorPanel::BitBtn20Click() {
  const StepsShared shared(*this);
  if (AutoCreateParts()) ListOutFacedZones();
  c_.Repaint();
}

bool FinishingExteriorPanel::ReadPartConditions(OuterPartConditions& out) {
  OuterFaceChoices choice;
  for (int k = 0; k < 4; ++k) choice.Fold[static_cast<size_t>(k)] = folds_[k]->text().toStdString();
  std::array<float, 4> fold{};
  // The four depth texts are parsed together. On refusal the edit named by RefusedFold gets the
  // focus with its text selected, and false returns with out left untouched.
  if (!ReadFoldDistances(choice, fold)) {
    // The refused width keeps its text and the focus.
    if (choice.RefusedFold >= 0) {
      folds_[choice.RefusedFold]->setFocus();
      folds_[choice.RefusedFold]->selectAll();
    }
    return false;
  }
  out.Fold = fold;
  auto on = [this](const char* name) { return Condition(name)->isChecked(); };
  // The comma operator chains three assignments per line; each flag is its box's checked state,
  // read by name through Condition.
  out.WallFaces = on("CheckBox44"), out.ColumnFaces = on("CheckBox45"), out.BeamFaces = on("CheckBox46");
  out.FoldWalls = on("CheckBox48"), out.FoldBeams = on("CheckBox49"), out.FoldCeilings = on("CheckBox47");
  out.FoldFloors = on("CheckBox50"), out.WholeCeilings = on("CheckBox52"), out.WholeBeams = on("CheckBox54");
  return true;
}

bool FinishingExteriorPanel::AutoCreateParts() {
  std::vector<std::string> names;
  std::vector<int32_t> chosen;
  // Names and row indices are gathered in the same order, so chosen[i] is the row of names[i].
  for (int r = 0; r < zones_->count(); ++r)
    if (zones_->item(r)->checkState() == Qt::Checked) {
      names.push_back(zones_->item(r)->text().toStdString());
      chosen.push_back(r);
    }
  if (names.empty()) {
    ShowMessage("断熱計算対象Zoneが指定されていません。対象ZoneにCheckを入れてください。");
    return false;
  }
  if (!Confirmed("指定Zone" + ZoneListText(names) + "を左上の条件で計算します。\r\n計算実行してもよろしいですか？"))
    return false;
  OuterPartConditions cond;
  // Runs after the confirmation, so a rejected depth shows only after the user said Yes. true
  // returns only once the engine pass has run.
  if (!ReadPartConditions(cond)) return false;
  c_.E().AutoCreateRoomOuterParts(c_.Model, c_.FloorZones(), chosen, cond);
  computed_ = 1;
  ShowFaceViews(true);
  ShowRoomOuterResult();
  c_.RaiseRecalc();
  return true;
}

void FinishingExteriorPanel::CheckListBox2ClickCheck(int row) {
  if (row < 0 || row >= zones_->count()) return;
  QListWidgetItem* it = zones_->item(row);
  // Checking a zone already computed is refused and undone. The blocker keeps the unchecking from
  // re-entering this handler through itemChanged. Any other change, including unchecking, resets
  // Button36 to 自動計算.
  if (it->checkState() == Qt::Checked && ZoneComputed(it->text().toStdString())) {
    ShowMessage("指定Zoneは計算済みです。全Zoneの計算を初期化してから再計算してください。");
    const QSignalBlocker quiet(zones_);
    it->setCheckState(Qt::Unchecked);
  } else {
    button36_->setText(Q(kCompute));
  }
  c_.Repaint();
}

void FinishingExteriorPanel::CheckBox51Click(bool checked) {
  if (checked)
    ShowRoomOuterResult();
  else
    result_->hide();
  // The plan's box changed its height: the whole plan again.
  if (c_.ShowWholePlan) c_.ShowWholePlan();
  c_.Repaint();
}

void FinishingExteriorPanel::CheckBox53Click(bool checked) {
  // Stored colours ($00BBGGRR): the panels and the caption strips.
  const int32_t panels = checked ? 0xE1E1FF : 0xFFFAEE, strips = checked ? 0x0000FF : 0x808000;
  for (const char* name : {"Panel150", "Panel151", "Panel152", "Panel153", "Panel154"}) {
    QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
    // Panels 152–154 live in Panel164, which may be reparented away from this panel, so they are
    // looked up there when this panel's own search fails.
    if (!w) w = conditions_->findChild<QWidget*>(QString::fromLatin1(name));
    const bool strip = std::string(name) == "Panel152" || std::string(name) == "Panel154";
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, FromWinColor(strip ? strips : panels));
    w->setPalette(pal);
  }
}

void FinishingExteriorPanel::Edit38Return() { CopyFoldDefault(); }

void FinishingExteriorPanel::CopyFoldDefault() {
  // An empty default leaves the four depths as they are; otherwise the same text goes to all four,
  // to be parsed only by ReadPartConditions.
  if (foldDefault_->text().isEmpty()) return;
  for (QLineEdit* e : folds_) e->setText(foldDefault_->text());
}

void FinishingExteriorPanel::RadioGroup27Click(int item) {
  // Item 0 fills columns 1 and 2 from the master, and rows past the loaded master show empty
  // texts. Item 1 empties them and shows the first Kind 0 room; with no such room the name stays
  // blank and shownRoom_ is unchanged.
  if (item == 0) {
    toMaster_->show();
    roomName_->hide();
    for (size_t r = 0; r < kOuterMasterRows; ++r) {
      const OuterMasterRow row = r < c_.OuterMaster.size() ? ReadOuterMasterRow(c_.OuterMaster[r]) : OuterMasterRow{};
      masterGrid_->setItem(static_cast<int>(r), 1, new QTableWidgetItem(Q(row.Name)));
      masterGrid_->setItem(static_cast<int>(r), 2, new QTableWidgetItem(Q(row.Spec)));
    }
  } else {
    toMaster_->hide();
    for (int r = 0; r < masterGrid_->rowCount(); ++r)
      for (int k : {1, 2}) masterGrid_->setItem(r, k, nullptr);
    // The floor's first bulk room until another is picked on the plan.
    const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(c_.Model.Cur(), kFiniRooms);
    roomName_->clear();
    for (size_t i = 0; i < rooms.size(); ++i)
      if (rooms[i].Kind == 0) {
        ShowRoomQuantities(static_cast<int32_t>(i));
        break;
      }
    roomName_->show();
  }
}

void FinishingExteriorPanel::ShowRoomQuantities(int32_t room) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(c_.Model.Cur(), kFiniRooms);
  // An out-of-range room changes nothing, not even shownRoom_.
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  shownRoom_ = room;
  roomName_->setText(Q(rooms[static_cast<size_t>(room)].Name));
  // Without a calculation context the opening-area limit is 0.5. Rows past the returned quantities
  // show a formatted 0.
  const float limit = c_.Calc ? c_.Calc->OpeningAreaLimit : 0.5f;
  const std::vector<float> q = c_.E().RoomOuterQuantities(c_.Model, room, limit);
  for (size_t r = 0; r < kOuterMasterRows; ++r)
    masterGrid_->setItem(static_cast<int>(r), 1, new QTableWidgetItem(Q(FormatUp2(r < q.size() ? q[r] : 0))));
}

void FinishingExteriorPanel::PickRoomQuantities(int32_t room) {
  // Picking a room on the plan updates the grids only in step 1, with the results open and 個別数量
  // chosen.
  if (step_->ItemIndex() != 1 || !showResult_->isChecked() || masterKind_->ItemIndex() != 1) return;
  ShowRoomQuantities(room);
  ShowRoomOuterResult();
}

void FinishingExteriorPanel::Panel160Click() {
  if (!Confirmed("右側のマスタデータが現物件の材料データに変更されます。\r\n今後は現物件データが表示されます。よろしいですか？")) return;
  auto cell = [](QTableWidget* t, int r, int k) { return t->item(r, k) ? t->item(r, k)->text().toStdString() : std::string(); };
  // The master is grown to at least kOuterMasterRows entries and never shrunk here.
  c_.OuterMaster.resize(std::max(c_.OuterMaster.size(), kOuterMasterRows));
  for (int r = 0; r < static_cast<int>(kOuterMasterRows); ++r) {
    // The result grid's row r + 1 is the table's row r.
    masterGrid_->setItem(r, 1, new QTableWidgetItem(Q(cell(resultGrid_, r, 2))));
    masterGrid_->setItem(r, 2, new QTableWidgetItem(Q(cell(resultGrid_, r, 3))));
    // Each row stores the name and specification just copied, the unit in the result grid's row 0
    // column 5, and the typed work type.
    SetOuterMasterRow(c_.OuterMaster[static_cast<size_t>(r)],
                      {cell(masterGrid_, r, 1), cell(masterGrid_, r, 2), cell(resultGrid_, 0, 5),
                       workType_->text().toStdString()});
  }
  // The context's master is already changed when saving fails; the error is only shown.
  try {
    SaveFiniMasterOutFaced(c_.Share, c_.OuterMaster);
  } catch (const FileError& e) {
    ShowError(e.what());
  }
}

void FinishingExteriorPanel::TakeBackMasterEdit() {
  auto cell = [this](int r, int k) {
    const QTableWidgetItem* i = resultGrid_->item(r, k);
    return i ? i->text().toStdString() : std::string();
  };
  // The edit copy is replaced with exactly kOuterMasterRows entries, each taken from the result
  // grid's columns 2, 3 and 5 of the same row; missing cells read as empty text.
  c_.OuterMasterEdit.assign(kOuterMasterRows, FiniMasterItem{});
  for (int r = 0; r < static_cast<int>(kOuterMasterRows); ++r) {
    // The result grid's row r is the table's row r + 1.
    OuterMasterRow row;
    row.Name = cell(r, 2);
    row.Spec = cell(r, 3);
    row.Unit = cell(r, 5);
    SetOuterMasterRow(c_.OuterMasterEdit[static_cast<size_t>(r)], row);
  }
}

void FinishingExteriorPanel::Edit37Return() {
  const std::string typed = workType_->text().toStdString();
  const std::vector<std::string> none;
  const std::vector<std::string>& kinds = c_.WorkTypes ? *c_.WorkTypes : none;
  // Only an exact match with a registered work type is accepted; without a WorkTypes list every
  // name is refused and the edit is emptied.
  if (std::find(kinds.begin(), kinds.end(), typed) == kinds.end()) {
    ShowMessage("工種マスタと同じ名称しか使えません。入力名称をマスタに合わせてください！");
    workType_->clear();
    workType_->setFocus();
    return;
  }
  // The accepted work type is written into every in-memory master row; the file is written by
  // Panel160Click.
  for (FiniMasterItem& r : c_.OuterMaster) {
    OuterMasterRow row = ReadOuterMasterRow(r);
    row.WorkType = typed;
    SetOuterMasterRow(r, row);
  }
}

// --- the outer perimeter's trace on the plan ---

void FinishingExteriorPanel::ShareTraceSteps() {
  // Without State nothing is shared. A step of -1 is stored as 0, while the trace item keeps its
  // -1.
  if (!c_.State) return;
  c_.State->OuterStep = step_->ItemIndex() < 0 ? 0 : step_->ItemIndex();
  c_.State->OuterTraceItem = trace_->ItemIndex();  // -1: neither chosen yet
  c_.State->OuterAutoTag = computed_;
}

void FinishingExteriorPanel::TraceTaken() {
  // The traced members are shown: the walls to adjust are marked next.
  adjust_->SetItemIndex(0);
  adjust_->show();
}

void FinishingExteriorPanel::ListOutFacedZones() {
  // The blocker stops itemChanged from reaching CheckListBox2ClickCheck while items are created;
  // every zone starts unchecked.
  const QSignalBlocker quiet(zones_);
  zones_->clear();
  for (const OutFacedZoneRec& z : c_.FloorZones()) {
    auto* it = new QListWidgetItem(Q(z.Name), zones_);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
}

void FinishingExteriorPanel::ShowRoomOuterResult() {
  // The seven rows: 該当, 部位 and 備考 fixed, name, specification and unit
  // from the exterior master, the area the floor's bulk rooms add up to.
  static constexpr std::array<std::array<const char*, 3>, kOuterMasterRows> kRows{{
      {"一般", "壁", "開口○"}, {"", "柱", "仕口X"}, {"", "梁", "仕口X"}, {"折返", "天井", "実面積"},
      {"", "床", "　　〃"}, {"", "壁", "開口○"}, {"", "梁", "仕口X"}}};
  // Quantities of every Kind 0 room are summed per row; each partial sum goes through FormatUp2's
  // text and back, so the total keeps only what that format shows at each step.
  std::array<float, kOuterMasterRows> total{};
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(c_.Model.Cur(), kFiniRooms);
  const float limit = c_.Calc ? c_.Calc->OpeningAreaLimit : 0.5f;
  for (size_t i = 0; i < rooms.size(); ++i) {
    if (rooms[i].Kind != 0) continue;
    const std::vector<float> q = c_.E().RoomOuterQuantities(c_.Model, static_cast<int32_t>(i), limit);
    for (size_t k = 0; k < q.size() && k < total.size(); ++k) total[k] = Q(FormatUp2(total[k] + q[k])).toFloat();
  }
  // Seven columns replace the constructor's six, and each row joins the fixed texts with the
  // master's name, specification and unit.
  resultGrid_->setColumnCount(7);
  resultGrid_->setHorizontalHeaderLabels({Q("該当"), Q("部位"), Q("名称"), Q("仕様"), Q("面積"), Q("単位"), Q("備考")});
  resultGrid_->setRowCount(static_cast<int>(kOuterMasterRows));
  for (size_t r = 0; r < kOuterMasterRows; ++r) {
    const OuterMasterRow m = r < c_.OuterMaster.size() ? ReadOuterMasterRow(c_.OuterMaster[r]) : OuterMasterRow{};
    const std::string cells[7] = {kRows[r][0], kRows[r][1], m.Name, m.Spec, FormatUp2(total[r]), m.Unit, kRows[r][2]};
    for (int k = 0; k < 7; ++k)
      resultGrid_->setItem(static_cast<int>(r), k, new QTableWidgetItem(Q(cells[k])));
  }
  // The calculation's texts and work type are refreshed from the master each time the result is
  // shown.
  KeepOuterRowTexts();
  // Once the first row has a material, the view turns to the rooms'
  // own quantities; without one it stays on the master to pick from.
  const QTableWidgetItem* first = resultGrid_->item(0, 2);
  const int kind = first && !first->text().isEmpty() ? 1 : 0;
  // A change of view goes through RadioGroup27Click so the grids follow; with 個別数量 already shown,
  // only the shown room's figures are refreshed.
  if (masterKind_->ItemIndex() != kind) {
    masterKind_->SetItemIndex(kind);
    RadioGroup27Click(kind);
  } else if (kind == 1) {
    // The parts may have changed: the shown room's figures follow them.
    ShowRoomQuantities(shownRoom_);
  }
  resultGrid_->resizeColumnsToContents();
  masterGrid_->resizeColumnsToContents();
  result_->show();
}

void FinishingExteriorPanel::ReadOuterMaster() {
  // Loads once per context. Missing work type or unit lists load with empty ones; the master grid
  // is refreshed, and the edit copy is seeded with at most kOuterMasterRows rows.
  if (!c_.OuterMaster.empty()) return;
  c_.OuterMaster = LoadFiniMasterOutFaced(c_.Share, c_.WorkTypes ? *c_.WorkTypes : std::vector<std::string>{},
                                          c_.Units ? *c_.Units : std::vector<std::string>{});
  RadioGroup27Click(masterKind_->ItemIndex());
  c_.OuterMasterEdit.assign(c_.OuterMaster.begin(),
                            c_.OuterMaster.begin() + static_cast<std::ptrdiff_t>(std::min(c_.OuterMaster.size(), kOuterMasterRows)));
}

void FinishingExteriorPanel::KeepOuterRowTexts() {
  if (!c_.Calc) return;
  ReadOuterMaster();
  // The grid's rows 1 … 7 (row 0 its header) as the insulation rows read them.
  c_.Calc->OuterTexts.assign(1, {});
  for (size_t r = 0; r < kOuterMasterRows; ++r) {
    const OuterMasterRow m = r < c_.OuterMaster.size() ? ReadOuterMasterRow(c_.OuterMaster[r]) : OuterMasterRow{};
    c_.Calc->OuterTexts.push_back({m.Name, m.Spec, m.Unit});
  }
  c_.Calc->OuterWorkType = workType_->text().toStdString();
}

void FinishingExteriorPanel::ShowFaceViews(bool shown) {
  slab_->setVisible(shown);
  faces_->setVisible(shown);
}

}  // namespace vorb
