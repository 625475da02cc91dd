// The finishing mode's room drawings on the plan: what the panels hold for
// them handed to the window's painter, and the material swatches of the
// secondary-wall types shown beside their items.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QPixmap>

#include "plan/forms/FinishingTypes.h"
#include "plan/forms/MemberInputPanel.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanLayoutApply.h"

namespace vorb {

void Tcomplex::PaintRoomOverlay(QPainter& p, PlanOverlay overlay, int32_t arg) {
  FiniPlanPanel panel;
  if (QListWidget* list = memberPanel_ ? memberPanel_->List() : nullptr) {
    for (int k = 0; k < list->count(); ++k) {
      panel.WallTypeItems.push_back(list->item(k)->text().toStdString());
      panel.WallTypeRects.push_back(list->visualItemRect(list->item(k)));
    }
    panel.WallTypeItem = list->currentRow();
  }
  if (types_) {
    panel.GroupStep = std::max(0, types_->Step()->ItemIndex());
    if (QListWidgetItem* it = types_->Groups()->currentItem(); it && it->isSelected()) {
      // The group's name is its line up to the first "<".
      panel.GroupChosen = it->text().section(QLatin1Char('<'), 0, 0).trimmed().toStdString();
    }
  }
  if (auto* slab = findChild<RadioGroup*>(QStringLiteral("RadioGroup26"))) panel.SlabItem = std::max(0, slab->ItemIndex());
  {
    auto* open = findChild<QCheckBox*>(QStringLiteral("CheckBox51"));
    auto* view = findChild<RadioGroup*>(QStringLiteral("RadioGroup27"));
    panel.RoomQuantityNames = open && open->isChecked() && view && view->ItemIndex() == 1;
  }
  FiniContext c = fini_.Context();
  if (!finiPainter_->PaintRoomOverlay(p, c, overlay, arg, panel)) return;
  if (overlay == PlanOverlay::DrawSecondaryWallsByType) ShowWallSwatches(panel.Swatches);
}

void Tcomplex::ShowWallSwatches(const std::vector<std::pair<int32_t, QRgb>>& swatches) {
  QListWidget* list = memberPanel_ ? memberPanel_->List() : nullptr;
  if (!list) return;
  // A 10-pixel swatch at the left of each item whose type a wall carries.
  for (int k = 0; k < list->count(); ++k) {
    QListWidgetItem* it = list->item(k);
    QColor colour;
    for (const auto& [item, rgb] : swatches)
      if (item == k) colour = QColor(rgb);
    const QVariant now = it->data(Qt::UserRole + 7);
    const QVariant want = colour.isValid() ? QVariant(colour) : QVariant();
    if (now == want) continue;
    it->setData(Qt::UserRole + 7, want);
    if (colour.isValid()) {
      QPixmap swatch(10, std::max(1, list->visualItemRect(it).height()));
      swatch.fill(colour);
      it->setIcon(QIcon(swatch));
    } else {
      it->setIcon(QIcon());
    }
  }
}

void Tcomplex::SetFiniModeButtons(int item) {
  for (const char* name : {"N7", "N8"})
    if (auto* a = findChild<QAction*>(QString::fromLatin1(name))) a->setChecked(false);
  HidePanel4();
  auto enable = [this](std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
      if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name))) b->setEnabled(on);
  };
  if (m_.PlanWorkMode == 20) {
    enable({"Button1", "Button9", "Button2", "Button11", "Button27", "Button5", "Button24ms"}, false);
    enable({"Button32"}, true);
  } else if (item == 0) {
    enable({"Button1", "Button9", "Button2", "Button11", "Button27", "Button28", "Button38", "Button5", "Button24ms"},
           true);
  } else {
    // 初期化 keeps its state.
    enable({"Button1", "Button9", "Button2", "Button11", "Button27", "Button38", "Button5", "Button24ms"}, false);
  }
}

void Tcomplex::FillWallTypeCombo() {
  auto* combo = findChild<QComboBox*>(QStringLiteral("ComboBox12"));
  if (!combo) return;
  combo->clear();
  combo->addItem(QStringLiteral("W"));
  FiniContext c = fini_.Context();
  for (const std::string& type : fini_.E().SecondaryWallTypes(c)) combo->addItem(QString::fromStdString(type));
  // Nothing chosen until a kind is: 2次壁 without types leaves Edit17 empty.
  combo->setCurrentIndex(-1);
}

}  // namespace vorb
