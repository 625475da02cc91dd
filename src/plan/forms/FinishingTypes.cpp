/*
 * Runs the room-type step of the finishing plan: rooms of the current floor are gathered under a
 * type name, a type is renamed, thinned or dissolved, and each type's per-floor multipliers are
 * edited. RadioGroup10 picks the step, and each step sets the model's PlanFiniSubMode (20, 21 or
 * 22) and the caption of the single run button. Clicks in the type list fill PickListA with that
 * type's rooms; the run button reads the picks and the name edit and writes the floor's room list
 * back. The type records live in the context's Groups(); the multipliers are kept in each record's
 * Code string.
 */
#include "plan/forms/FinishingTypes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/UserIO.h"
#include "common/Cp932.h"
#include "common/draw/QtText.h"
#include "plan/rooms/PlanRooms.h"
#include "plan/forms/PlanLayoutApply.h"

namespace vorb {

namespace {

// Item indexes of RadioGroup10; kRunCaptions is indexed by the same numbers, so the two must stay
// in step.
constexpr int kTypeG = 0, kFix = 1, kMultiply = 2;
constexpr const char* kRunCaptions[] = {"登録実行", "修正実行", "階倍実行"};

}  // namespace

// Panel119 and Panel122 start hidden and are shown only in the 階倍 step, where the floor list and
// the number grid stand side by side.
FinishingTypesPanel::FinishingTypesPanel(FinishingContext& c, QWidget* parent) : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("pnGrpType"));
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(2, 2, 2, 2);
  box->setSpacing(2);
  auto* title = new QLabel(QStringLiteral("部屋グループのタイプ化と階倍"), this);
  title->setWordWrap(true);
  box->addWidget(title);
  step_ = new RadioGroup(QStringLiteral("RadioGroup10"), {QStringLiteral("TypeG"), QStringLiteral("修正"),
                                                          QStringLiteral("階倍")}, this);
  box->addWidget(step_);
  auto* nameLabel = new QLabel(QStringLiteral("タイプ名"), this);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("Edit18"));
  nameLabel->setBuddy(name_);
  name_->setAccessibleName(nameLabel->text());
  box->addWidget(nameLabel);
  box->addWidget(name_);
  run_ = new QPushButton(QString::fromUtf8(kRunCaptions[0]), this);
  run_->setObjectName(QStringLiteral("BitBtn4"));
  run_->setAutoDefault(false);
  box->addWidget(run_);
  allPanel_ = new QWidget(this);
  allPanel_->setObjectName(QStringLiteral("Panel119"));
  auto* allBox = new QHBoxLayout(allPanel_);
  allBox->setContentsMargins(0, 0, 0, 0);
  all_ = new QCheckBox(QStringLiteral("全階Check"), allPanel_);
  all_->setObjectName(QStringLiteral("CheckBox32"));
  allBox->addWidget(all_);
  box->addWidget(allPanel_);

  auto* lists = new QHBoxLayout;
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox8"));
  list_->setAccessibleName(QStringLiteral("タイプ一覧"));
  lists->addWidget(list_, 2);
  floorsPanel_ = new QWidget(this);
  floorsPanel_->setObjectName(QStringLiteral("Panel122"));
  auto* floors = new QHBoxLayout(floorsPanel_);
  floors->setContentsMargins(0, 0, 0, 0);
  floors->setSpacing(0);
  checks_ = new QListWidget(floorsPanel_);
  checks_->setObjectName(QStringLiteral("CheckListBox1"));
  checks_->setAccessibleName(QStringLiteral("階倍階"));
  grid_ = new QTableWidget(0, 1, floorsPanel_);
  grid_->setObjectName(QStringLiteral("StringGrid10"));
  grid_->setAccessibleName(QStringLiteral("階倍"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setStretchLastSection(true);
  // The floor rows of the checks and of the numbers side by side.
  const int rowHeight = fontMetrics().height() + 8;
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
  checks_->setUniformItemSizes(true);
  checks_->setProperty("rowHeight", rowHeight);
  floors->addWidget(checks_, 3);
  floors->addWidget(grid_, 2);
  lists->addWidget(floorsPanel_, 3);
  box->addLayout(lists, 1);
  floorsPanel_->hide();
  allPanel_->hide();

  step_->OnClick = [this](int item) { RadioGroup10Click(item); };
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { ListBox8Click(list_->row(it)); });
  connect(run_, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(all_, &QCheckBox::clicked, this, [this](bool on) { CheckBox32Click(on); });
}

// Enters the type work mode (PlanWorkMode 20) and always starts at TypeG with sub-mode 20, no
// picks, an empty name and the group list rebuilt.
void FinishingTypesPanel::Button35Click() {
  PlanModel& m = c_.Model;
  m.PlanWorkMode = 20;
  c_.ToggleToolButtons();
  c_.ShowCondition(this);
  floorsPanel_->hide();
  step_->SetItemIndex(kTypeG);
  m.PlanFiniSubMode = 20;
  run_->setText(QString::fromUtf8(kRunCaptions[0]));
  m.PickListA.clear();
  name_->clear();
  allPanel_->hide();
  all_->setChecked(false);
  ListGroups();
  c_.Repaint();
}

// Each step clears the picks except 階倍, which needs at least one type; with none it shows a
// message and leaves PlanFiniSubMode as it was.
void FinishingTypesPanel::RadioGroup10Click(int item) {
  PlanModel& m = c_.Model;
  floorsPanel_->hide();
  allPanel_->hide();
  all_->setChecked(false);
  if (item == kTypeG) {
    m.PlanFiniSubMode = 20;
    m.PickListA.clear();
  } else if (item == kFix) {
    m.PlanFiniSubMode = 21;
    m.PickListA.clear();
    name_->clear();
    if (c_.State) c_.State->HoverIndex = kPlanNone;
  } else if (item == kMultiply) {
    if (c_.Groups().empty()) {
      ShowMessage("階倍は部屋のタイプ毎に行います。最初に各部屋をタイプ別に仕訳してください。");
      list_->setCurrentRow(-1);
    } else {
      m.PlanFiniSubMode = 22;
      allPanel_->show();
      floorsPanel_->show();
      list_->setCurrentRow(0);
      ShowMultipliers(c_.Groups().front().Code);
    }
  }
  // The caption changes only when the step really took effect: choosing 階倍 with no types keeps the
  // previous caption, because PlanFiniSubMode is still not 22.
  if (item >= 0 && item <= kMultiply && (item != kMultiply || m.PlanFiniSubMode == 22))
    run_->setText(QString::fromUtf8(kRunCaptions[item]));
  c_.Repaint();
}

// Picks every room of the current floor whose TypeGroup equals the clicked type, storing each as
// Code 0 with its index in the room list; in 修正 the name goes into the edit so it can be changed.
void FinishingTypesPanel::ListBox8Click(int row) {
  PlanModel& m = c_.Model;
  if (m.PlanFiniSubMode != 21 && m.PlanFiniSubMode != 22) return;
  if (row < 0 || row >= list_->count()) return;
  m.PickListA.clear();
  const std::string name = TypeNameOfLine(S(list_->item(row)->text()));
  // The group whose rooms 修正 offers; nothing stays under the pointer.
  if (c_.State) {
    c_.State->TypeGroupChosen = name;
    c_.State->HoverIndex = kPlanNone;
  }
  // In 階倍 the multipliers of the group with the clicked name are shown, and CheckBox32 is cleared
  // because the grid now holds that group's values.
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
  for (size_t k = 0; k < rooms.size(); ++k)
    if (rooms[k].TypeGroup == name) m.PickListA.push_back({0, static_cast<int32_t>(k)});
  if (m.PlanFiniSubMode == 21) name_->setText(Q(name));
  if (m.PlanFiniSubMode == 22) {
    for (const FiniGTypeAsnRec& g : c_.Groups())
      if (g.Name == name) ShowMultipliers(g.Code);
    all_->setChecked(false);
  }
  c_.Repaint();
}

// Only TypeG and 修正 fall through to WriteRoomList at the end; 階倍 changes the group record alone
// and returns early, and any refused confirmation returns before anything is written.
void FinishingTypesPanel::BitBtn4Click() {
  PlanModel& m = c_.Model;
  std::vector<FiniGTypeAsnRec>& groups = c_.Groups();
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(m.Cur(), kFiniRooms);
  const std::string typed = S(name_->text());
  const int step = step_->ItemIndex();
  // The checks run in order: an empty name, a name already used by another type, then no picked
  // rooms. Each one stops with a message.
  if (step == kTypeG) {
    if (typed.empty()) {
      ShowMessage("タイプ名入力欄にグループ化するタイプ名称を入力してください。");
      return;
    }
    for (const FiniGTypeAsnRec& g : groups)
      if (g.Name == typed) {
        ShowMessage("指定のタイプ名は既に他で使用されています。未使用のタイプ名を入力してください。");
        return;
      }
    if (m.PickListA.empty()) {
      ShowMessage("グループ化する部屋をクリックして決定してください。");
      return;
    }
    // A picked room already in a group is reported and keeps its type.
    for (const std::string& skipped : GroupRoomsByType(groups, rooms, m.PickListA, typed, m.CurFloor))
      ShowMessage(skipped);
    m.PickListA.clear();
    if (c_.State) c_.State->HoverIndex = kPlanNone;
  } else if (step == kFix) {
    // Counts the picks whose Code is -1 in `out`. `current` takes the TypeGroup of the last picked
    // room that has one.
    std::string current;
    int32_t out = 0;
    const auto count = static_cast<int32_t>(m.PickListA.size());
    for (const CpxListRow& p : m.PickListA) {
      if (p.Code == -1) ++out;
      if (p.Index >= 0 && static_cast<size_t>(p.Index) < rooms.size() && !rooms[static_cast<size_t>(p.Index)].TypeGroup.empty())
        current = rooms[static_cast<size_t>(p.Index)].TypeGroup;
    }
    auto yes = [](const std::string& q) { return UI().Ask(MsgKind::Confirmation, q, Buttons::YesNo, Answer::No, false) == Answer::Yes; };
    // With no grouped room among the picks, the type chosen in the list is dissolved.
    if (current.empty()) {
      if (!yes("このタイプ名で指定されている部屋グループとタイプ名を抹消します！よろしいですか？")) return;
      UngroupMarkedRooms(rooms, m.PickListA);
      DeleteRoomTypeGroup(groups, rooms, ChosenName());
      m.PickListA.clear();
      m.PickListB.clear();
    } else if (out == 0 && typed != current) {
      if (!yes("<現タイプ名" + current + ">を＜新タイプ名" + typed + "＞に変更します！よろしいですか？")) return;
      RenameRoomTypeGroup(groups, rooms, current, typed);
    } else if (out > 0 && out < count) {
      const std::string kept = std::to_string(count - out);
      if (typed != current) {
        if (!yes("表示 " + kept + " 部屋のみを＜新タイプ名" + typed + "＞で再登録します！よろしいですか？")) return;
        UngroupMarkedRooms(rooms, m.PickListA);
        RenameRoomTypeGroup(groups, rooms, current, typed);
      } else {
        if (!yes("表示 " + kept + " 部屋を＜現タイプ名" + current + "＞で再登録します！よろしいですか？")) return;
        UngroupMarkedRooms(rooms, m.PickListA);
      }
    }
  } else if (step == kMultiply) {
    const std::string name = ChosenName();
    auto g = std::find_if(groups.begin(), groups.end(), [&](const FiniGTypeAsnRec& x) { return x.Name == name; });
    if (list_->currentRow() < 0 || g == groups.end()) {
      ShowMessage("左のコラムで階倍するグループタイプを指定してください。");
      return;
    }
    // Reads column 0 of every grid row, using an empty string for a cell never filled. Rows run
    // from the top floor down, as ShowMultipliers laid them out.
    std::vector<std::string> cells;
    for (int r = 0; r < grid_->rowCount(); ++r)
      cells.push_back(grid_->item(r, 0) ? S(grid_->item(r, 0)->text()) : std::string());
    bool capped = false;
    // The code is rebuilt from the cells and cut to 200 bytes; `capped` reports that a multiplier
    // was limited.
    g->Code = CutToBytes(ApplyFloorMultipliers(g->Code, m.FloorCount, cells, capped), 200);
    if (capped) ShowMessage(kTypeMultiplierCapped);
    // ListGroups clears the list, so the selected row is saved first and restored afterwards.
    const int row = list_->currentRow();
    ListGroups();
    list_->setCurrentRow(row);
    ShowMultipliers(g->Code);
    return;
  }
  WriteRoomList(m.Cur(), kFiniRooms, rooms);
  ListGroups();
  c_.Repaint();
}

void FinishingTypesPanel::CheckBox32Click(bool checked) {
  // Rows hold floors from FloorCount down to 2, so the current floor's row is FloorCount -
  // CurFloor; with 5 floors and floor 3 current that is row 2. On the first floor this is past the
  // last row, so no row stays checked.
  const int current = c_.Model.FloorCount - c_.Model.CurFloor;
  for (int r = 0; r < checks_->count(); ++r) {
    checks_->item(r)->setCheckState(checked || r == current ? Qt::Checked : Qt::Unchecked);
    // Checking sets every floor to 1. Unchecking leaves the numbers alone and only drops the
    // checks of the other floors.
    if (checked) grid_->setItem(r, 0, new QTableWidgetItem(QStringLiteral("1")));
  }
}

void FinishingTypesPanel::ListGroups() {
  list_->clear();
  for (const FiniGTypeAsnRec& g : c_.Groups()) list_->addItem(Q(TypeGroupLine(g)));
}

// Lists floors n down to 2 (floor 1 never gets a row). With n = 4, rows 0, 1 and 2 hold floors 4,
// 3 and 2.
void FinishingTypesPanel::ShowMultipliers(const std::string& code) {
  const int32_t n = c_.Model.FloorCount;
  checks_->clear();
  grid_->setRowCount(std::max(n - 1, 0));
  for (int32_t f = n; f >= 2; --f) {
    const int r = n - f;
    auto* it = new QListWidgetItem(
        static_cast<size_t>(f) < c_.FloorNames.size() ? Q(c_.FloorNames[static_cast<size_t>(f)]) : QString::number(f),
        checks_);
    it->setSizeHint(QSize(0, checks_->property("rowHeight").toInt()));
    // A multiplier of 0 shows as an unchecked floor with an empty cell.
    const int32_t v = TypeMultiplier(code, f);
    it->setCheckState(v != 0 ? Qt::Checked : Qt::Unchecked);
    grid_->setItem(r, 0, new QTableWidgetItem(v != 0 ? QString::number(v) : QString()));
  }
}

// Takes the type name from the selected list line; it is empty when nothing is selected.
std::string FinishingTypesPanel::ChosenName() const {
  return list_->currentItem() ? TypeNameOfLine(S(list_->currentItem()->text())) : std::string();
}

}  // namespace vorb
