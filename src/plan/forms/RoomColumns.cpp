// The item tools of the room panel for columns and beams: the new member
// size (CheckBox36 opening Panel137 with Edit29), the item list's click,
// and the deletion of columns (CheckBox38 "設定済柱の削除" with "削除実行").
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "plan/rooms/PlanRoomColumns.h"
#include "plan/rooms/PlanRoomItems.h"
#include "plan/rooms/PlanRoomWalls.h"
#include "plan/forms/RoomPanel.h"

namespace vorb {

namespace {

// A row of radio buttons in a box of its own; the first one checked.
QButtonGroup* RadioRow(QWidget* parent, QWidget*& box, const char* name, std::initializer_list<const char*> items) {
  // The box and the group share the given name; each button is named name_id and gets ids 0, 1, …
  // in list order, so checkedId() is the item's position (RadioGroup19's "F>S" is RadioGroup19_2
  // with id 2).
  box = new QWidget(parent);
  box->setObjectName(QString::fromLatin1(name));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  auto* g = new QButtonGroup(box);
  g->setObjectName(QString::fromLatin1(name));
  int id = 0;
  for (const char* text : items) {
    auto* b = new QRadioButton(QString::fromUtf8(text), box);
    b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(id));
    g->addButton(b, id++);
    row->addWidget(b);
  }
  g->button(0)->setChecked(true);
  return g;
}

// Auto-default is off so that Return pressed in an edit box of a dialog does not also click 削除実行.
QPushButton* DeleteButton(QWidget* parent, const char* name) {
  auto* b = new QPushButton(QStringLiteral("削除実行"), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Builds three rows: the new-size box with BitBtn18; Panel137, hidden until CheckBox36 opens it;
// and the deletion row Panel146, which ShowItemTools shows. list13_ must already exist, because
// the last connect uses it.
void RoomPanel::BuildColumnTools(QVBoxLayout* col) {
  auto* panel136 = new QWidget(this);
  panel136->setObjectName(QStringLiteral("Panel136"));
  auto* row136 = new QHBoxLayout(panel136);
  row136->setContentsMargins(0, 0, 0, 0);
  check36_ = new QCheckBox(panel136);
  check36_->setObjectName(QStringLiteral("CheckBox36"));
  bitBtn18_ = DeleteButton(panel136, "BitBtn18");
  bitBtn18_->hide();
  row136->addWidget(check36_);
  row136->addWidget(bitBtn18_);
  row136->addStretch(1);
  col->addWidget(panel136);

  panel137_ = new QWidget(this);
  panel137_->setObjectName(QStringLiteral("Panel137"));
  auto* grid = new QGridLayout(panel137_);
  grid->setContentsMargins(0, 0, 0, 0);
  // RadioGroup16 ids are 0–1 and RadioGroup19 ids 0–3; both feed AddSecondaryWallType in
  // Edit29Enter.
  radio16_ = RadioRow(panel137_, radio16Box_, "RadioGroup16", {"RC壁", "2次壁"});
  radio19_ = RadioRow(panel137_, radio19Box_, "RadioGroup19", {"S>S", "S>C", "F>S", "F>C"});
  label67_ = new QLabel(panel137_);
  label67_->setObjectName(QStringLiteral("Label67"));
  edit29_ = new QLineEdit(panel137_);
  edit29_->setObjectName(QStringLiteral("Edit29"));
  edit29_->setAccessibleName(QStringLiteral("部材新規作成"));
  label67_->setBuddy(edit29_);
  grid->addWidget(radio16Box_, 0, 0, 1, 2);
  grid->addWidget(radio19Box_, 1, 0, 1, 2);
  grid->addWidget(label67_, 2, 0);
  grid->addWidget(edit29_, 2, 1);
  panel137_->hide();
  col->addWidget(panel137_);

  panel146_ = new QWidget(this);
  panel146_->setObjectName(QStringLiteral("Panel146"));
  auto* row146 = new QHBoxLayout(panel146_);
  row146->setContentsMargins(0, 0, 0, 0);
  auto* bitBtn15 = DeleteButton(panel146_, "BitBtn15");
  check38_ = new QCheckBox(QStringLiteral("設定済柱の削除"), panel146_);
  check38_->setObjectName(QStringLiteral("CheckBox38"));
  row146->addWidget(bitBtn15);
  row146->addWidget(check38_);
  row146->addStretch(1);
  panel146_->hide();
  col->addWidget(panel146_);

  connect(check36_, &QCheckBox::clicked, this, [this] { CheckBox36Click(); });
  // Either group only returns the focus to Edit29, so Return there adds the wall type with the new
  // choice.
  for (QButtonGroup* g : {radio16_, radio19_})
    connect(g, &QButtonGroup::idClicked, this, [this] { RadioGroup16Click(); });
  connect(edit29_, &QLineEdit::returnPressed, this, [this] { Edit29Enter(); });
  connect(check38_, &QCheckBox::clicked, this, [this] { CheckBox38Click(); });
  // Both delete buttons share one handler, which does nothing outside the column deletion sub
  // mode.
  for (QPushButton* b : {bitBtn18_, bitBtn15}) connect(b, &QPushButton::clicked, this, [this] { BitBtn18Click(); });
  connect(list13_, &QListWidget::itemClicked, this, [this] { ListBox13MouseUp(); });
}

// Resets both boxes, the column rectangle and Panel137 on each item change. Kind 0 hides the
// new-size box; the deletion row appears only for columns and beams.
void RoomPanel::ShowItemTools() {
  const int item = st_.ItemKind;
  check36_->setChecked(false);
  check38_->setChecked(false);
  st_.ColumnRectShown = false;
  panel137_->hide();
  check36_->setText(item == kColumnItem  ? QStringLiteral("新サイズの柱を作成する")
                    : item == kBeamItem ? QStringLiteral("新サイズの梁を作成する")
                                        : QStringLiteral("新壁種(RC壁含む)を作成する"));
  check36_->setVisible(item != 0);
  panel146_->setVisible(item == kColumnItem || item == kBeamItem);
}

void RoomPanel::CheckBox36Click() {
  Pull();
  panel137_->hide();
  edit32_->setFocus();
  const int item = st_.ItemKind;
  const bool on = check36_->isChecked();
  if (item == kWallItem && on) {
    radio16Box_->show();
    radio19Box_->show();
    label67_->setText(QStringLiteral("例：LGS80"));
  } else if ((item == kColumnItem || item == kBeamItem) && on) {
    radio16Box_->hide();
    radio19Box_->hide();
    // The size hint is chosen with the row by beam or column and the column by Basis 1 or not: a
    // beam with Basis 1 shows "(出*下ﾘ):80*50", a column with Basis 0 shows "(X*Y):800*800".
    static const char* const kPatterns[2][2] = {{"(X*Y):800*800", "(x*y):120*50"},
                                                {"(B*D):450*1200", "(出*下ﾘ):80*50"}};
    label67_->setText(QString::fromUtf8(kPatterns[item == kBeamItem ? 1 : 0][st_.Basis == 1 ? 1 : 0]));
  } else if (item == kOpeningItem) {
    // The sill height box by the opening kind: 掃出 0, 腰有 1000.
    st_.ToolMm = st_.OpeningKind == 1 ? "1000" : "0";
    // Writes the new ToolMm into Edit30.
    PushTools();
  }
  // Panel137 opens for any ticked kind whose value lies between kWallItem and kBeamItem, so this
  // relies on the order of those constants.
  if (on && item >= kWallItem && item <= kBeamItem) {
    panel137_->show();
    edit29_->setFocus();
  }
  RefreshPlan();
}

void RoomPanel::RadioGroup16Click() { edit29_->setFocus(); }

void RoomPanel::Edit29Enter() {
  Pull();
  if (st_.ItemKind == kWallItem) {
    std::string letters;
    // The wall class ids go through std::max, which turns -1 (none checked) into 0. The second
    // group is shifted to 1–4. On success the box shows the letters returned.
    if (AddSecondaryWallType(m_, edit29_->text().toStdString(), std::max(0, radio16_->checkedId()),
                             std::max(0, radio19_->checkedId()) + 1, letters))
      edit29_->setText(QString::fromStdString(letters));
    list13_->clear();
    for (const std::string& s : RoomItemList(m_, st_.ItemKind)) list13_->addItem(QString::fromStdString(s));
    list13_->setCurrentRow(-1);
    edit29_->setFocus();
    // The list is rebuilt whether or not the add succeeded; the cursor goes to the end of the text
    // without a selection.
    edit29_->end(false);
    return;
  }
  // Other item kinds ignore Return. AddMemberSize is passed 1 for columns and 2 for beams.
  if (st_.ItemKind != kColumnItem && st_.ItemKind != kBeamItem) return;
  // A text that is not two sizes stays in the box to be put right.
  if (!AddMemberSize(m_, st_, edit29_->text().toStdString(), st_.ItemKind == kColumnItem ? 1 : 2)) {
    edit29_->setFocus();
    edit29_->selectAll();
    return;
  }
  list13_->clear();
  for (const std::string& s : RoomItemList(m_, st_.ItemKind)) list13_->addItem(QString::fromStdString(s));
  list13_->setCurrentRow(-1);
  // The list is shown only when it has rows, and the box is emptied for the next size.
  list13_->setVisible(list13_->count() > 0);
  edit29_->clear();
  edit29_->setFocus();
}

// Ticking switches the plan to column deletion and clears the list choice and the hover. Unticking
// goes back to placing. Either way the room marks are cleared so no old picks remain.
void RoomPanel::CheckBox38Click() {
  Pull();
  if (check38_->isChecked()) {
    list13_->setCurrentRow(-1);
    list13_->clearSelection();
    m_.PlanFiniSubMode = kColumnDeleteSubMode;
    st_.HoverHit = 0;
    st_.HoverOwner = kPlanNone;
  } else {
    m_.PlanFiniSubMode = kColumnPlaceSubMode;
  }
  st_.ColumnRectShown = false;
  ClearRoomMarks(m_.Cur().RoomEdit);
  RefreshPlan();
}

// After deletion the room lines are rebuilt from the outline, since the removed columns may have
// shaped them.
void RoomPanel::BitBtn18Click() {
  if (m_.PlanFiniSubMode != kColumnDeleteSubMode) return;
  Pull();
  DeleteMarkedColumns(m_, st_);
  BuildRoomLinesFromOutline(m_, st_);
  RefreshPlan();
}

void RoomPanel::ListBox13MouseUp() {
  Pull();
  // Clears the hover and the centre and candidate marks so nothing from the previous member stays
  // on the plan.
  st_.HoverHit = st_.CentreMarkShown = st_.CandidateMarkShown = 0;
  st_.HoverOwner = st_.HoverAux = st_.HoverIndex2 = kPlanNone;
  if (st_.ItemKind == kColumnItem || st_.ItemKind == kBeamItem) {
    // Columns go to the column placing sub mode and beams to sub mode 5.
    m_.PlanFiniSubMode = st_.ItemKind == kColumnItem ? kColumnPlaceSubMode : 5;
    // Back to placing: the deletion box no longer applies.
    check38_->setChecked(false);
  }
  st_.ColumnRectShown = false;
  RefreshPlan();
}

}  // namespace vorb
