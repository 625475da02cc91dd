/*
 * Builds the two finishing-mode condition panels that undo work, and the shared pass that remakes
 * a floor's plan after an erase. The erase panel refills its warning list for the chosen item. On
 * 抹消実行 it dispatches by item: item 0 erases the floor's openings through the engine, while items
 * 1–4 ask once and then erase engine data, window-side groups or finishing lists, regenerate where
 * needed and rebuild fixtures. The glue panel switches PlanFiniSubMode between 52 (automatic joint
 * correction) and 53 (manual wall gluing). ShowWallFixGuide retitles the range choices, the
 * buttons and the guide from that sub-mode, so the sub-mode must be set before the guide or the
 * run buttons read it.
 */
#include "plan/forms/FinishingErase.h"

#include <QCheckBox>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "plan/model/PlanRoomsData.h"
#include "plan/forms/PlanLayoutApply.h"

namespace vorb {

namespace {

// Floor argument meaning every floor; EraseFloors compares against it to clear every per-floor
// entry instead of one, and it is passed on to the engine and to RegenerateFinishingPlan.
constexpr int32_t kAllFloors = 9999;

// The warnings of ListBox10 by item of RadioGroup15 ("" an empty line).
const std::vector<const char*> kTail = {"", "★但し、Zelmアクセス済データの", "  再アクセスは必要ありません。", "",
                                        "それでも良ければ上の", "抹消実行ボタンを", "クリックしてください。"};

// Assembles an item's warning as a blank, heading, blank head, then the item's own lines, then
// kTail for items 1–4. Item 0 returns before the tail, and any item outside 0–4 (such as -1) gives
// an empty list, so the list box is left blank. Items 3 and 4 share one text that differs only in
// the three lines chosen by item == 3.
std::vector<const char*> WarningLines(int item) {
  std::vector<const char*> l = {"", "［警告］", ""};
  auto add = [&l](std::initializer_list<const char*> more) { l.insert(l.end(), more); };
  switch (item) {
    case 0:
      add({"★現在階の全建具を抹消", "  初期化します。", "", "それで良ければ上の", "抹消実行ボタンを", "クリックしてください。"});
      return l;
    case 1:
      add({"★VorbFNで設定された、", "  現在階の全ての２次壁を抹消", "  初期化します。", "", "★それに伴い全部屋が抹消されます。",
           "  全部屋の抹消に伴い、", "  外面指定も初期化され", "  設定開口部も抹消されます。", "", "★言い換えれば、現在階のみ",
           "  VorbJS（躯体データ）の状態", "  戻ると言うことです。"});
      break;
    case 2:
      add({"★VorbFNで設定された、", "  現在階のデータを抹消", "  初期化します。", "", "★全部屋の抹消に伴い、",
           "　外面指定も初期化され", "  設定開口部も抹消されます。", "", "★即ち、設定済2次壁と開口部", "  および共通仕様書データを除き",
           "  全ての現階データが抹消される", "  ということです。"});
      break;
    case 3:
    case 4:
      add({"★VorbFNで設定された、", item == 3 ? "  ［現在階］全データを抹消" : "  全てのデータ[全階］を抹消", "  初期化します。", "",
           "★このことは部屋詳細データ", "  部屋名と使用材料を除き",
           item == 3 ? "  全ての現階データが抹消される" : "  全てのデータが抹消される", "  ということです。", "",
           item == 3 ? "★言い換えれば、現在階のみ" : "★言い換えれば、", "  VorbJS（躯体データ）の状態", "  戻ると言うことです。"});
      break;
    default:
      return {};
  }
  l.insert(l.end(), kTail.begin(), kTail.end());
  return l;
}

// No is the default button, and only an explicit Yes returns true, so closing the box counts as a
// refusal.
bool Confirmed(const char* question) {
  return UI().Ask(MsgKind::Confirmation, question, Buttons::YesNo, Answer::No, false) == Answer::Yes;
}

// Every finishing list of the floor: rooms and their parts, exterior faces
// and the room type groups.
void ClearAllFiniLists(FinishingContext& c) {
  // Only the finishing records, both exterior-face work buffers, the room editing state and the
  // context's groups are emptied; the floor's plan is left as it is, which is why item 2 skips the
  // regeneration.
  PlanFloor& fl = c.Model.Cur();
  for (WholeRecords& w : fl.Fini) w.Bytes.clear();
  fl.OutFacedSecWork.Bytes.clear();
  fl.OutFacedSecGSWork.Bytes.clear();
  fl.RoomEdit = RoomWork{};
  c.Groups().clear();
}

// Builds the fixtures of the current floor again from its openings.
void ReindexFixtures(FinishingContext& c) {
  // The index is rebuilt first because BuildFixtureRecords then runs once per entry of the current
  // floor's FixAll, from 0 to size - 1.
  c.E().RebuildFixtureIndex(c.Model);
  for (size_t i = 0; i < c.Model.Cur().FixAll.size(); ++i)
    c.E().BuildFixtureRecords(c.Model, static_cast<int32_t>(i));
}

// autoDefault off keeps the button from becoming the default one that Return would press.
QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

void RegenerateFinishingPlan(FinishingContext& c, int32_t floor, int32_t first, int32_t last, bool correct) {
  PlanModel& m = c.Model;
  // Stops at once unless the engine reports Done, so a pass that did not run neither reloads nor
  // corrects. For an all-floor run the callers pass 2 and FloorCount as first and last, so the
  // loop covers entries 2 … FloorCount inclusive; a single floor gives first == last.
  if (c.E().RegeneratePlan(m, floor) != FiniRun::Done) return;
  c.ReloadPlan(first, last);
  if (!correct) return;
  for (int32_t f = first; f <= last; ++f) {
    c.E().AutoCorrectMemberJoints(m, f);
    m.Floor(f).Fini[kFiniOutFacedSec].Bytes.clear();
    c.E().ClearFixtures(m, f);
  }
}

FinishingErasePanel::FinishingErasePanel(FinishingContext& c, QWidget* parent) : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("pnIniCond"));
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(2, 2, 2, 2);
  items_ = new RadioGroup(QStringLiteral("RadioGroup15"),
                          {Q("現階の設定済建具開口抹消"), Q("現階の設定済２次壁抹消"), Q("現階の設定済全部屋抹消"),
                           Q("現階のVorbFN全設定抹消"), Q("全階のVorbFN全設定抹消")},
                          this);
  box->addWidget(items_);
  QPushButton* run = Button("Button34", "抹消実行", this);
  box->addWidget(run);
  warning_ = new QListWidget(this);
  warning_->setObjectName(QStringLiteral("ListBox10"));
  warning_->setAccessibleName(Q("抹消の警告"));
  box->addWidget(warning_, 1);
  // Wide enough for the longest warning line.
  int widest = 0;
  // Every line of all five warnings is measured, so the list keeps one width while items are
  // switched; the frame on both sides plus 8 pixels are added.
  for (int item = 0; item < 5; ++item)
    for (const char* line : WarningLines(item)) widest = std::max(widest, warning_->fontMetrics().horizontalAdvance(Q(line)));
  warning_->setMinimumWidth(widest + 2 * warning_->frameWidth() + 8);
  items_->OnClick = [this](int item) { RadioGroup15Click(item); };
  connect(run, &QPushButton::clicked, this, [this] { Button34Click(); });
}

// Sets the mode numbers the plan view is driven by, then refreshes the tool buttons and shows this
// panel as the condition.
void FinishingErasePanel::Button28Click() {
  c_.Model.PlanWorkMode = 20;
  c_.Model.PlanFiniSubMode = 55;
  c_.ToggleToolButtons();
  c_.ShowCondition(this);
}

void FinishingErasePanel::RadioGroup15Click(int item) {
  warning_->clear();
  for (const char* line : WarningLines(item)) warning_->addItem(Q(line));
  // For item 1 only, objects whose name contains '=' get Spare48 = -1 and all others 0, before the
  // repaint shows the choice.
  if (item == 1)
    for (CpxPlanObject& o : c_.Model.Cur().PlanObjects)
      o.Spare48 = o.Name.find('=') != std::string::npos ? -1 : 0;
  c_.Repaint();
}

// The engine erases the floors' finishing data and files; the type groups,
// exterior zones and result rows the window keeps go with them.
void FinishingErasePanel::EraseFloors(int32_t floor) {
  // Per-floor containers are indexed by floor entry: with kAllFloors every entry is cleared,
  // otherwise only the entry equal to floor, and a floor past a container's size clears nothing
  // there. ClearResults runs only if the window set it.
  c_.E().EraseFiniData(c_.Model, floor);
  for (size_t f = 0; f < c_.TypeGroups.size(); ++f)
    if (floor == kAllFloors || static_cast<int32_t>(f) == floor) c_.TypeGroups[f].clear();
  for (size_t f = 0; f < c_.Zones.size(); ++f)
    if (floor == kAllFloors || static_cast<int32_t>(f) == floor) c_.Zones[f].clear();
  if (ClearResults) ClearResults();
}

void FinishingErasePanel::Button34Click() {
  PlanModel& m = c_.Model;
  FinishingEngine& e = c_.E();
  const int item = items_->ItemIndex();
  // -1 means no item is chosen yet, and the button then does nothing.
  if (item < 0) return;
  const int32_t floor = m.CurFloor;
  if (item == 0) {
    // The openings' names are on the plan while the question is asked.
    if (auto* names = window()->findChild<QCheckBox*>(QStringLiteral("CheckBox2"))) names->setChecked(true);
    c_.Repaint();
    // Item 0 has no confirmation of its own here; fixtures are cleared and recalculation raised
    // only when the engine's erase reports Done.
    if (e.EraseFloorOpenings(m) == FiniRun::Done) {
      e.ClearFixtures(m, floor);
      c_.RaiseRecalc();
    }
    c_.Repaint();
    return;
  }
  // Items 1–4 share this one confirmation. Items 1 and 3 erase the current floor, item 2 only
  // empties the finishing lists, and item 4 erases every floor and then leaves the finishing mode
  // if the window set that step.
  if (!Confirmed(kEraseQuestion)) return;
  if (item == 1 || item == 3) EraseFloors(floor);
  if (item == 2) ClearAllFiniLists(c_);
  if (item == 4) {
    EraseFloors(kAllFloors);
    if (LeaveFinishing) LeaveFinishing();
  }
  // Every item but 2 regenerates with correction. Item 4 passes kAllFloors with the range 2 …
  // FloorCount (with FloorCount 4, floors 2, 3 and 4 are reloaded and corrected); items 1 and 3
  // pass the current floor alone.
  if (item != 2) {
    const bool all = item == 4;
    RegenerateFinishingPlan(c_, all ? kAllFloors : floor, all ? 2 : floor, all ? m.FloorCount : floor, true);
  }
  // CurFloor is set back to the floor saved at the start, so ReindexFixtures works on that floor
  // whatever the regeneration left in it.
  m.CurFloor = floor;
  ReindexFixtures(c_);
  // リセット, the flag raised only when the plan itself was kept.
  c_.SetRecalc(item == 2 ? 1 : 0, true);
  c_.Repaint();
}

namespace {

// The guide of the joint panel: the automatic correction, manual gluing.
constexpr const char* kAutoFixGuide[] = {
    "★部材間の取合いを自動補正★",
    "",
    "　以下のような場合有効です。",
    "",
    "■平面図で部材同士が重複■",
    "",
    "これはVorb構造入力において、",
    "部材間関係の不具合に起因する",
    "症状です。",
    "但し、Vorb構造のデータミス",
    "ではありません。",
    "",
    "この機能でテスト的に自動補正",
    "することができます。しかし、",
    "物件の入力状況によっては",
    "正確な補正はできません。",
    "そのような時は、",
    "接着機能などと併用してください",
    "                                ",
    "★作業手順は以下の通りです★  ",
    "                                ",
    "1＞現在階か全階補正か指定 ",
    "2＞自動補正ボタンをクリック   ",
    "                                ",
    "★補正後、元データに戻したい時は",
    "　［元に戻す]をクリックします。",
    "  これは［初期化]と同じ機能です。",
};
constexpr const char* kGlueGuide[] = {
    "★ここで壁接着面を補正可能★    ",
    "                                ",
    "　以下のような場合有効です。    ",
    "                                ",
    "■外壁面を指定してもトレース    ",
    "　できない。                    ",
    "■部屋を指定しても思う通り      ",
    "　囲めない。                    ",
    "                                ",
    "これらは、壁が他部材（柱・壁）と",
    "何らかの理由で接合していない    ",
    "ことで症状が起こります。        ",
    "                                ",
    "　★作業手順は以下の通りです★  ",
    "                                ",
    "1＞接着したい壁面をクリック指定 ",
    "2＞接着先の柱・壁面をクリック   ",
    "3＞［接着実行]ボタンで修正実行 ",
    "                                ",
    "★指定間違は［キャンセル]で    ",
    "　接着面を再指定します。        ",
    "                                ",
};

}  // namespace

// kind_ starts at item 0 while range_ starts without items; the closing ShowWallFixGuide gives
// range_ its captions from the current PlanFiniSubMode.
FinishingGluePanel::FinishingGluePanel(FinishingContext& c, QWidget* parent) : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("pnGlueCond"));
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(2, 2, 2, 2);
  kind_ = new RadioGroup(QStringLiteral("RadioGroup11"), {Q("試験的部材間自動補正確認"), Q("手動による壁仕口面の接着")}, this);
  kind_->SetItemIndex(0);
  box->addWidget(kind_);
  range_ = new RadioGroup(QStringLiteral("RadioGroup13"), {}, this);
  box->addWidget(range_);
  undo_ = Button("BitBtn8", "元に戻す", this);
  run_ = Button("BitBtn9", "自動補正", this);
  box->addWidget(undo_);
  box->addWidget(run_);
  guide_ = new QListWidget(this);
  guide_->setObjectName(QStringLiteral("ListBox11"));
  guide_->setAccessibleName(Q("接着の案内"));
  box->addWidget(guide_, 1);
  kind_->OnClick = [this](int item) { RadioGroup11Click(item); };
  range_->OnClick = [this](int) { c_.Repaint(); };
  connect(undo_, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(run_, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  ShowWallFixGuide();
}

void FinishingGluePanel::Button38Click() {
  c_.Model.PlanWorkMode = 20;
  // Item 1 gives sub-mode 53 and anything else 52, including no choice. The pick flags and the
  // engine's glue picks are then reset, so a glue half made earlier is dropped on entry.
  c_.Model.PlanFiniSubMode = kind_->ItemIndex() == 1 ? 53 : 52;
  c_.ToggleToolButtons();
  c_.ShowCondition(this);
  ShowWallFixGuide();
  SourcePicked = TargetPicked = false;
  c_.E().ResetGluePicks(c_.Model);
}

void FinishingGluePanel::RadioGroup11Click(int item) {
  // Only the sub-mode and the texts change; glue picks already made are kept.
  c_.Model.PlanFiniSubMode = item == 1 ? 53 : 52;
  ShowWallFixGuide();
}

void FinishingGluePanel::ShowWallFixGuide() {
  const bool glue = c_.Model.PlanFiniSubMode == 53;
  // The range choice is saved before SetItems and put back after it, so switching mode keeps
  // position 0 or 1 while the captions change; no choice (-1) becomes 0.
  const int chosen = std::max(range_->ItemIndex(), 0);
  range_->SetItems(glue ? QStringList{Q("柱と壁表示"), Q("壁のみ表示")} : QStringList{Q("現在階対象"), Q("全階を対象")});
  range_->SetItemIndex(chosen);
  undo_->setText(glue ? Q("キャンセル") : Q("元に戻す"));
  run_->setText(glue ? Q("接着実行") : Q("自動補正"));
  guide_->clear();
  const int32_t sub = c_.Model.PlanFiniSubMode;
  // A sub-mode other than 52 or 53 leaves the guide empty.
  if (sub == 52)
    for (const char* line : kAutoFixGuide) guide_->addItem(Q(line));
  if (sub == 53)
    for (const char* line : kGlueGuide) guide_->addItem(Q(line));
}

std::pair<int32_t, int32_t> FinishingGluePanel::Floors() const {
  // Item 1 gives entries 2 … FloorCount; anything else, including no choice, gives the current
  // floor alone, e.g. (3, 3) when CurFloor is 3.
  if (range_->ItemIndex() == 1) return {2, c_.Model.FloorCount};
  return {c_.Model.CurFloor, c_.Model.CurFloor};
}

void FinishingGluePanel::BitBtn9Click() {
  // In glue mode a single GlueWalls call works from the engine's picks; otherwise each floor from
  // Floors() is corrected in turn. The picks flags are cleared either way.
  if (c_.Model.PlanFiniSubMode == 53) {
    c_.E().GlueWalls(c_.Model);
  } else {
    const auto [first, last] = Floors();
    for (int32_t f = first; f <= last; ++f) c_.E().AutoCorrectMemberJoints(c_.Model, f);
  }
  SourcePicked = TargetPicked = false;
  c_.Repaint();
}

void FinishingGluePanel::BitBtn8Click() {
  PlanModel& m = c_.Model;
  // 元に戻す erases every setting of the floors it covers: asked first.
  if (m.PlanFiniSubMode != 53 && Confirmed(kEraseQuestion)) {
    // CurFloor is saved and written back after the regeneration, as in the erase panel.
    const int32_t floor = m.CurFloor;
    const bool all = range_->ItemIndex() == 1;
    const auto [first, last] = Floors();
    c_.E().EraseFiniData(m, all ? kAllFloors : floor);
    RegenerateFinishingPlan(c_, all ? kAllFloors : floor, first, last, false);
    m.CurFloor = floor;
  }
  SourcePicked = TargetPicked = false;
  if (m.PlanFiniSubMode == 53) c_.E().ResetGluePicks(m);
  c_.Repaint();
}

}  // namespace vorb
