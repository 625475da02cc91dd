// The display ticks of the finishing plan. The room strip Panel132 (長さ,
// 面積, 外面, 建具, on the room panel beside the mouse step) and the room
// panel Panel114 of the result view (部屋寸法, 部屋面積, 部屋外面, 部屋建具)
// show the same four choices: a click on either box of a pair carries its
// state to the partner and repaints the plan. CheckBox59 colours every
// calculated room. Beside them the layout ticks of the part grids.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "plan/view/PlanPaintRules.h"
#include "plan/forms/FinishingResults.h"
#include "plan/forms/RoomPanel.h"

namespace vorb {

void RoomPanel::BuildDisplayBoxes() {
  auto* row = new QWidget(this);
  row->setObjectName(QStringLiteral("Panel132"));
  auto* lay = new QHBoxLayout(row);
  lay->setContentsMargins(0, 0, 0, 0);
  outerFaces_ = new QCheckBox(QStringLiteral("外面"), row);
  outerFaces_->setObjectName(QStringLiteral("CheckBox29"));
  fittings_ = new QCheckBox(QStringLiteral("建具"), row);
  fittings_->setObjectName(QStringLiteral("CheckBox35"));
  for (QCheckBox* c : {outerFaces_, fittings_}) {
    connect(c, &QCheckBox::toggled, this, [this] { RefreshPlan(); });
    lay->addWidget(c);
  }
  lay->addStretch(1);
  // Under the row of 長さ and 面積.
  if (auto* panel = qobject_cast<QVBoxLayout*>(layout()))
    for (int i = 0; i < panel->count(); ++i)
      if (auto* stepRow = qobject_cast<QHBoxLayout*>(panel->itemAt(i)->layout());
          stepRow && stepRow->indexOf(lengths_) >= 0) {
        panel->insertWidget(i + 1, row);
        return;
      }
}

QWidget* FinishingResultsPanel::BuildPanel114() {
  // Two rows, so that the result view leaves the plan its room: the room
  // panel's ticks, then the layout ticks (Panel135).
  auto* rows = new QWidget(this);
  auto* rowsLay = new QVBoxLayout(rows);
  rowsLay->setContentsMargins(0, 0, 0, 0);
  rowsLay->setSpacing(0);
  auto* panel = new QWidget(rows);
  panel->setObjectName(QStringLiteral("Panel114"));
  rowsLay->addWidget(panel);
  auto* row = new QWidget(rows);
  row->setObjectName(QStringLiteral("Panel135"));
  rowsLay->addWidget(row);
  auto* rowLay = new QHBoxLayout(row);
  rowLay->setContentsMargins(0, 0, 0, 0);
  auto* lay = new QHBoxLayout(panel);
  lay->setContentsMargins(0, 0, 0, 0);
  const char* names[] = {"CheckBox55", "CheckBox56", "CheckBox58", "CheckBox57"};
  const char* captions[] = {"部屋寸法", "部屋面積", "部屋外面", "部屋建具"};
  for (size_t k = 0; k < panel114_.size(); ++k) {
    panel114_[k] = new QCheckBox(QString::fromUtf8(captions[k]), panel);
    panel114_[k]->setObjectName(QString::fromLatin1(names[k]));
    lay->addWidget(panel114_[k]);
  }
  check59_ = new QCheckBox(QStringLiteral("全計算済部屋の彩色表示"), panel);
  check59_->setObjectName(QStringLiteral("CheckBox59"));
  connect(check59_, &QCheckBox::clicked, this, [this] {
    if (h_.Repaint) h_.Repaint();
  });
  lay->addWidget(check59_);
  lay->addStretch(1);
  // How the part grids are laid out.
  check16_ = new QCheckBox(QStringLiteral("部位別確認"), row);
  check16_->setObjectName(QStringLiteral("CheckBox16"));
  check16_->setChecked(true);
  connect(check16_, &QCheckBox::clicked, this, [this] { CheckBox16Click(); });
  check43_ = new QCheckBox(QStringLiteral("仕上レイヤ"), row);
  check43_->setObjectName(QStringLiteral("CheckBox43"));
  connect(check43_, &QCheckBox::clicked, this, [this] { CheckBox43Click(); });
  rowLay->addWidget(check16_);
  rowLay->addWidget(check43_);
  // The basis views: formulas beside the grids, the sketch, and whether the
  // plan (実図) or the sketch panel takes the plan's place.
  check14_ = new QCheckBox(QStringLiteral("根拠式"), row);
  check14_->setObjectName(QStringLiteral("CheckBox14"));
  connect(check14_, &QCheckBox::clicked, this, [this] { CheckBox14Click(); });
  check42_ = new QCheckBox(QStringLiteral("根拠図"), row);
  check42_->setObjectName(QStringLiteral("CheckBox42"));
  connect(check42_, &QCheckBox::clicked, this, [this] { CheckBox42Click(); });
  panel141_ = new QWidget(row);
  panel141_->setObjectName(QStringLiteral("Panel141"));
  auto* lay141 = new QHBoxLayout(panel141_);
  lay141->setContentsMargins(0, 0, 0, 0);
  check40_ = new QCheckBox(QStringLiteral("実図"), panel141_);
  check40_->setObjectName(QStringLiteral("CheckBox40"));
  check40_->setChecked(true);
  connect(check40_, &QCheckBox::clicked, this, [this] { CheckBox40Click(); });
  lay141->addWidget(check40_);
  rowLay->addWidget(check14_);
  rowLay->addWidget(check42_);
  rowLay->addWidget(panel141_);
  rowLay->addStretch(1);
  return rows;
}

// 部位別確認 cleared shows every part group at once; 仕上レイヤ needs the
// groups one at a time.
void FinishingResultsPanel::CheckBox16Click() {
  if (!check16_->isChecked()) check43_->setChecked(false);
  CheckBox43Click();
}

void FinishingResultsPanel::CheckBox43Click() {
  if (check43_->isChecked()) check16_->setChecked(true);
  FiniContext c = C();
  h_.E().GotoNextEmptyRow(c);
  ShowGrids();
  edit16_->setFocus();
}

void FinishingResultsPanel::ConnectRoomStrip(const std::array<QCheckBox*, 4>& strip) {
  strip_ = strip;
  auto repaint = [this] {
    if (h_.Repaint) h_.Repaint();
  };
  for (size_t k = 0; k < strip_.size(); ++k) {
    QCheckBox* own = strip_[k];
    QCheckBox* partner = panel114_[k];
    connect(own, &QCheckBox::clicked, this, [this, own, partner, repaint] {
      partner->setChecked(own->isChecked());
      repaint();
      edit16_->setFocus();
    });
    connect(partner, &QCheckBox::clicked, this, [own, partner, repaint] {
      own->setChecked(partner->isChecked());
      repaint();
    });
  }
}

void FinishingResultsPanel::ReadDisplayOptions(PlanPaintOptions& o) const {
  auto on = [](QCheckBox* c) { return c && c->isChecked(); };
  o.AllRoomsColoured = on(check59_);
  o.RoomDimensions = on(panel114_[0]);
  o.RoomAreas = on(panel114_[1]) || on(strip_[1]);
  o.OuterFaces = on(panel114_[2]) || on(strip_[2]);
  o.RoomOuterFaces = on(panel114_[2]);
  o.Openings = on(panel114_[3]) || on(strip_[3]);
}

}  // namespace vorb
