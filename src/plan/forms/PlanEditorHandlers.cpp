// The handlers of 意匠部材's own boxes beside the tool buttons: the section
// setting (RadioGroup1), the slit bar pattern (RadioGroup4), the section
// step box (ComboBox2), the free opening's check box (CheckBox10) and the
// fittings list (ListBox1).
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

#include "plan/view/PlanToolCells.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanLayoutApply.h"
#include "plan/forms/PlanModePanel.h"
#include "plan/forms/FinishingLists.h"
#include "plan/forms/FinishingNaming.h"
#include "plan/forms/FinishingResults.h"
#include "plan/forms/FinishingRun.h"
#include "plan/forms/PlanViewFrame.h"

namespace vorb {

namespace {

constexpr int32_t kCurrentObject = 0xFFFF;  // the highlight of the current member
const QColor kInputYellow(0xFF, 0xFF, 0x00);

void Paint(QLineEdit* box, const QColor& c) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, c);
  box->setPalette(p);
}

}  // namespace

void Tcomplex::ConnectHandlers() {
  modePanel_->ModeGroup()->OnClick = [this](int index) { RadioGroup1Click(index); };
  modePanel_->SlitPattern()->OnClick = [this](int index) { RadioGroup4Click(index); };
  if (auto* make = modePanel_->findChild<QCheckBox*>(QStringLiteral("CheckBox10")))
    connect(make, &QCheckBox::clicked, this, [this](bool on) { CheckBox10Click(on); });
  // 伏図内に開口名称を表示: the plan shows or drops the openings' names.
  if (auto* names = modePanel_->findChild<QCheckBox*>(QStringLiteral("CheckBox2")))
    connect(names, &QCheckBox::toggled, this, [this] { view_->Box()->update(); });
  connect(modePanel_->Fittings(), &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListBox1Click(modePanel_->Fittings()->row(item)); });
  // The finishing mode's CheckBox10 and 結果.
  connect(finiNaming_->InOrder(), &QCheckBox::clicked, this, [this](bool on) { CheckBox10Click(on); });
  connect(finiRun_->ResultCheck(), &QCheckBox::clicked, this, [this](bool on) { CheckBox11Click(on); });
  finiNaming_->RepaintSection = [this] { section_->Box()->update(); };
  if (auto* names = modePanel_->findChild<QCheckBox*>(QStringLiteral("CheckBox2")))
    connect(names, &QCheckBox::clicked, this, [this] {
      FiniContext c = fini_.Context();
      fini_.E().ResetFiniScratch(c);
      RepaintViews();
    });
  if (auto* master = finiLists_->findChild<QCheckBox*>(QStringLiteral("CheckBox15")))
    connect(master, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
}

void Tcomplex::CheckBox1Click() {
  // Nothing stays picked under the pointer; the keys go to the window.
  pointer_.Plan.HoverHit = false;
  pointer_.Plan.HoverIndex = kPlanNone;
  fini_.State.HoverHit = false;
  fini_.State.HoverIndex = kPlanNone;
  RepaintViews();
  setFocus(Qt::OtherFocusReason);
}

void Tcomplex::RadioGroup1Click(int index) {
  // The section shows the picked wall's floor (階毎入力) or every floor
  // (全階入力).
  sectionView_.SettingItem = index;
  if (m_.PlanWorkMode == 2) {
    m_.SelectedMember = kPlanNone;
    pointer_.Plan.HoverHit = false;
    if (index == 1)
      for (CpxPlanObject& o : m_.Cur().PlanObjects)
        if (o.Spare48 == kCurrentObject) {
          o.Spare48 = 0;
          break;
        }
  }
  RepaintViews();
}

void Tcomplex::RadioGroup4Click(int index) {
  pointer_.Wall.SlitPattern = index;
  ModeLayout caption;
  caption.SlitCaption = true;
  modePanel_->Apply(caption);
}

int32_t Tcomplex::SlitPattern() const { return modePanel_->SlitPattern()->ItemIndex(); }

void Tcomplex::ComboBox2Change(int item) { pointer_.Sec.SnapStep = SnapStepOfItem(item, pointer_.Sec.SnapStep); }

void Tcomplex::CheckBox10Click(bool checked) {
  if (m_.PlanWorkMode == 20) {
    finiNaming_->CheckBox10Click(checked);
  } else {
    if (tags_.KeepZoom != 9) view_->Zoom(0, 0, 0);
    auto* size = modePanel_->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    if (m_.PlanWorkMode == 2 && size) {
      size->clear();
      if (!checked) {
        Paint(size, Qt::white);
        modePanel_->Fittings()->setFocus(Qt::OtherFocusReason);
      } else if (pointer_.SectionShown) {
        Paint(size, kInputYellow);
        size->setFocus(Qt::OtherFocusReason);
        SectionPointerState& sp = pointer_.Sec;
        sp.FreeW = sp.FreeH = kPlanNone;
        sp.FreeSizeText.clear();
        // The fitting preview goes: the next move draws the free opening.
        sp.PickedFitting = kPlanNone;
        sp.PreviewShown = false;
        sp.ListTag = 1;
      }
    }
  }
  RepaintViews();
}

void Tcomplex::ListBox1Click(int row) {
  if (auto* make = modePanel_->findChild<QCheckBox*>(QStringLiteral("CheckBox10"))) make->setChecked(false);
  if (m_.PlanWorkMode == 2 && row >= 0) {
    // The list changed: the next move over the section clears the old
    // preview and takes this fitting.
    pointer_.Sec.PickedFitting = row;
    pointer_.Sec.ListTag = 3;
    section_->Box()->update();
  }
}

}  // namespace vorb

namespace vorb {

void Tcomplex::CheckBox11Click(bool checked) {
  FiniPanelState& st = fini_.State;
  st.HoverHit = false;
  pointer_.Plan.HoverHit = false;
  st.HoverIndex = st.HoverOwner = kPlanNone;
  m_.SelectedMember = kPlanNone;
  QPushButton* open = finiResults_->OpenButton();
  if (!checked) {
    // The results stay while the view shows their grids (図).
    if (open->text() != QStringLiteral("式")) {
      finiRun_->ResultCheck()->setChecked(true);
      return;
    }
    ToggleToolButtons();
    ShowBulkRoomPanel(false);
    m_.PlanWorkMode = 0;
    m_.PlanFiniSubMode = 0;
    if (tags_.ToolbarLock == 1) ToggleToolButtons();
    open->setEnabled(false);
    view_->Zoom(0, 0, 0);
    pointer_.Plan.PressShift = 0;
  } else {
    m_.PlanWorkMode = 20;
    m_.PlanFiniSubMode = 8;
    if (tags_.ToolbarLock == 0) ToggleToolButtons();
    ReadyBulkRoomCheck();
    finiRun_->Recalc()->SetItemIndex(results_.Results.empty() ? 1 : 0);
    if (open->text() == QStringLiteral("式")) ShowBulkRoomPanel(true);
    open->setEnabled(true);
  }
  RepaintViews();
}

}  // namespace vorb
