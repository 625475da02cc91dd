// The plan's popup menu of 意匠部材 (PopupMenu1): the conditions of the
// member groups (名称, 高さ, 同一通り), the group and its dissolution, the cut
// of the group's or the area's openings or slits, and the two section-check
// items that only carry their check mark.
#include <QAction>
#include <QGuiApplication>
#include <QMenu>

#include "plan/view/PlanHover.h"
#include "plan/forms/PlanEditorForm.h"
#include "plan/forms/PlanViewFrame.h"

namespace vorb {

namespace {

QAction* AddItem(QMenu* menu, const char* name, const char* caption, bool checkable) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  a->setObjectName(QString::fromLatin1(name));
  a->setCheckable(checkable);
  return a;
}

}  // namespace

void Tcomplex::BuildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupMenu1"));
  cut_ = AddItem(popup_, "Cut1", "切り取り", false);
  cut_->setEnabled(false);
  AddItem(popup_, "Paste1", "貼り付け", false)->setEnabled(false);  // nothing is ever held to paste
  popup_->addSeparator();
  // The three conditions above the group item they combine ("↑And条件").
  byName_ = AddItem(popup_, "N4", "部材名称表示", true);
  byHeight_ = AddItem(popup_, "N5", "高さ情報表示", true);
  sameLine_ = AddItem(popup_, "N9", "同一通り（Red Line）", true);
  QAction* group = AddItem(popup_, "N6", "グループ化  [↑And条件]", false);
  QAction* ungroup = AddItem(popup_, "N2", "グループ解除", false);
  popup_->addSeparator();
  QAction* sectionHere = AddItem(popup_, "N7", "断面確認（現階）", true);
  QAction* sectionAll = AddItem(popup_, "N8", "断面確認（全階）", true);

  connect(cut_, &QAction::triggered, this, [this] {
    cut_->setEnabled(false);
    RunPopup(kPopupCut);
  });
  connect(group, &QAction::triggered, this, [this] { RunPopup(kPopupGroup); });
  connect(ungroup, &QAction::triggered, this, [this] { RunPopup(kPopupUngroup); });
  connect(byName_, &QAction::triggered, this, [this](bool on) {
    if (on) RunPopup(kPopupShowNames);
    else RepaintViews();
  });
  connect(byHeight_, &QAction::triggered, this, [this](bool on) {
    if (on) RunPopup(kPopupShowHeights);
    else RepaintViews();
  });
  for (QAction* a : {sameLine_, sectionHere, sectionAll})
    connect(a, &QAction::triggered, this, [this] { RepaintViews(); });

  // A plain right click opens it; Ctrl with the right button zooms out.
  QWidget* box = view_->Box();
  box->setAccessibleName(QStringLiteral("伏図"));
  box->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(box, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { OpenPopup(at); });
}

PlanPopupChecks Tcomplex::PopupChecks() const {
  PlanPopupChecks c;
  c.ByName = byName_->isChecked();
  c.ByHeight = byHeight_->isChecked();
  c.SameLine = sameLine_->isChecked();
  return c;
}

void Tcomplex::CollectLikeMember(int32_t index) {
  const auto& objects = m_.Cur().PlanObjects;
  if (index < 0 || index >= static_cast<int32_t>(objects.size())) return;
  const CpxPlanObject& o = objects[static_cast<size_t>(index)];
  CollectSameObjects(m_, PopupChecks(), o.Kind, o.Source, o.Name, (o.Level1 + o.Level2) / 2);
}

bool Tcomplex::OpenPopup(const QPoint& at, bool exec) {
  // The member-face and steel modes give the right button to their tools.
  if (m_.PlanWorkMode >= 1000 || m_.View.PlanScale <= 0) return false;
  if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) return false;
  // As the hover finds them: girders in the thickening mode, walls in the
  // openings mode, any member otherwise.
  const int32_t kind = m_.PlanWorkMode == 1 ? 2 : m_.PlanWorkMode == 2 ? 5 : 0;
  const int32_t found = FindPlanMember(m_, PlanPointerExact(m_.View, at.x(), at.y()), kind);
  if (found >= 0) CollectLikeMember(found);
  const QPoint global = view_->Box()->mapToGlobal(at);
  if (exec)
    popup_->exec(global);
  else
    popup_->popup(global);
  return true;
}

void Tcomplex::RunPopup(int32_t action) {
  RunPopupAction(m_, PopupChecks(), action);
  RepaintViews();
}

void Tcomplex::EnableCut() {
  m_.PlanFiniSubMode = 1;
  cut_->setEnabled(true);
}

}  // namespace vorb
