// The bulk-room panel of the finishing result check in 意匠部材: Panel110
// at the side, opened while 結果 shows the bulk rooms and their grids are
// not open, with Panel75fini in it. Panel75fini holds 名称 (CheckBox1),
// whose tick writes the room names on the plan and, in the finishing mode,
// draws the room section in the section box. Entering 部屋 and the result
// check tick it.
#include <QCheckBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "plan/draw/SectionPaint.h"
#include "plan/forms/FinishingNaming.h"
#include "plan/forms/FinishingResults.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanViewFrame.h"
#include "plan/forms/RoomPanel.h"

namespace vorb {

namespace {

constexpr int32_t kBulkRoomPanelWidth = 180;
constexpr uint32_t kResultEdits = 0xD7F9EE;  // $EEF9D7: the room boxes while results are shown

// A height box's value; a text that is not a number leaves the default.
float BoxValue(const QLineEdit* box, float fallback) {
  bool ok = false;
  const float v = box ? box->text().trimmed().toFloat(&ok) : 0.0f;
  return ok ? v : fallback;
}

}  // namespace

void Tcomplex::BuildRoomCheckPanel(QHBoxLayout* body) {
  panel110_ = new QWidget(this);
  panel110_->setObjectName(QStringLiteral("Panel110"));
  auto* col = new QVBoxLayout(panel110_);
  col->setContentsMargins(2, 2, 2, 2);
  panel75_ = new QWidget(panel110_);
  panel75_->setObjectName(QStringLiteral("Panel75fini"));
  auto* inner = new QVBoxLayout(panel75_);
  inner->setContentsMargins(0, 0, 0, 0);
  names_ = new QCheckBox(QStringLiteral("名称"), panel75_);
  names_->setObjectName(QStringLiteral("CheckBox1"));
  names_->setAccessibleName(QStringLiteral("名称"));
  inner->addWidget(names_);
  // StringGrid1fini: the areas and lengths of the room calculated.
  areaGrid_ = new QTableWidget(22, 2, panel75_);
  areaGrid_->setObjectName(QStringLiteral("StringGrid1fini"));
  areaGrid_->setAccessibleName(QStringLiteral("面積関係"));
  areaGrid_->horizontalHeader()->hide();
  areaGrid_->verticalHeader()->hide();
  areaGrid_->verticalHeader()->setDefaultSectionSize(18);
  areaGrid_->setColumnWidth(0, 80);
  areaGrid_->setColumnWidth(1, 62);
  areaGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const char* captions[] = {"［面積関係］", "①床", "②RC外壁", "③RC内壁", "④柱", "⑤梁", "⑥天井", "⑦",
                            "⑧", "⑨", "⑩", "［長さ/周囲長］", "①RC外壁", "②RC内壁", "④A", "⑤B",
                            "⑥C", "⑦D", "⑧柱周囲", "⑨柱出隅Ｈ", "⑩梁出隅Ｌ", "⑪回縁Ｌ"};
  for (int r = 0; r < 22; ++r) {
    areaGrid_->setItem(r, 0, new QTableWidgetItem(QString::fromUtf8(captions[r])));
    const char* unit = r == 0 ? "   ↓㎡" : r == 11 ? "   ↓ｍ" : "";
    areaGrid_->setItem(r, 1, new QTableWidgetItem(QString::fromUtf8(unit)));
  }
  // The captions whole: the first column as wide as its longest.
  areaGrid_->resizeColumnToContents(0);
  areaGrid_->setColumnWidth(0, std::max(80, areaGrid_->columnWidth(0)));
  areaGrid_->setFixedWidth(areaGrid_->columnWidth(0) + areaGrid_->columnWidth(1) + 2 * areaGrid_->frameWidth());
  inner->addWidget(areaGrid_, 1);
  col->addWidget(panel75_);
  col->addStretch(1);
  body->addWidget(panel110_);
  ShowBulkRoomPanel(false);
  SetPanel75Height(0);
}

void Tcomplex::ShowBulkRoomPanel(bool shown) {
  panel110_->setFixedWidth(shown ? kBulkRoomPanelWidth : 0);
  panel110_->setVisible(shown);
}

void Tcomplex::SetPanel75Height(int32_t height) {
  panel75_->setFixedHeight(height);
  panel75_->setVisible(height > 0);
}

void Tcomplex::ReadyBulkRoomCheck() {
  SetPanel75Height(444);
  finiNaming_->SetEditColour(kResultEdits);
  names_->setChecked(true);
}

void Tcomplex::ConnectRoomCheck() {
  connect(names_, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  // The result grids take the place of the bulk-room panel while they are
  // open; closed on the bulk rooms, the panel comes back ready for the
  // next room.
  finiResults_->OnOpening = [this] {
    ShowBulkRoomPanel(false);
    rooms_->CollapseForResults();
  };
  finiResults_->OnClosed = [this, closed = finiResults_->OnClosed] {
    if (closed) closed();
    if (fini_.State.RoomKind != 0) return;
    ShowBulkRoomPanel(true);
    ReadyBulkRoomCheck();
  };
  finiResults_->OnEndResults = [this, ended = finiResults_->OnEndResults] {
    if (ended) ended();
    ShowBulkRoomPanel(false);
  };
}

bool Tcomplex::RoomSectionInputNow(RoomSectionInput& in) const {
  if (!names_ || !names_->isChecked()) return false;
  const RoomSectionInput defaults;
  in.CeilingHeight = BoxValue(finiNaming_->ChEdit(), defaults.CeilingHeight);
  in.SlabToFloor = BoxValue(finiNaming_->SlFlEdit(), defaults.SlabToFloor);
  in.FormWidth = width();
  in.PanelHeight = section_->height();
  // The C.H. and F.L. texts stand inside the side panel's width.
  in.Panel18Width = kBulkRoomPanelWidth;
  return true;
}

}  // namespace vorb
