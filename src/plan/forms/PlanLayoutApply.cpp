/*
 * Turns a ModeLayout into widget changes. ApplyLayout runs each LayoutStep through Apply, which
 * finds the named QAction or QWidget under the root and sets one property according to the step's
 * LayoutProp; afterwards it fills the help memo when the layout shows help. Steps naming nothing
 * that exists are passed over, and a later step on the same component overrides an earlier one.
 * RadioGroup wraps a QButtonGroup of radio buttons whose ids equal their item indexes, so Items
 * and ItemIndex steps can rebuild and select it much like a combo box.
 */
#include "plan/forms/PlanLayoutApply.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"

namespace vorb {

namespace {

QStringList Items(const std::vector<std::string>& items) {
  QStringList out;
  for (const std::string& s : items) out << Q(s);
  return out;
}

// A size of zero or less hides the widget instead of fixing it, and a positive size fixes that
// dimension and shows it again. A Width step of 0 collapses a panel, and a later step of 120
// restores it at 120 pixels.
void SetSize(QWidget* w, bool width, int32_t v) {
  if (v <= 0) {
    w->hide();
    return;
  }
  if (width)
    w->setFixedWidth(v);
  else
    w->setFixedHeight(v);
  w->show();
}

void Apply(QWidget* root, const LayoutStep& s) {
  const QString name = Q(s.Component);
  // Actions are looked up first and take only Enabled and Checked; any other property on an
  // action's name is dropped.
  if (auto* a = root->findChild<QAction*>(name)) {  // popup items
    if (s.Prop == LayoutProp::Enabled) a->setEnabled(s.Value != 0);
    if (s.Prop == LayoutProp::Checked) a->setChecked(s.Value != 0);
    return;
  }
  // A step may name the root itself, which findChild would miss because it searches only the
  // root's children.
  QWidget* w = root->objectName() == name ? root : root->findChild<QWidget*>(name);
  if (!w) return;
  switch (s.Prop) {
    case LayoutProp::Width: SetSize(w, true, s.Value); break;
    case LayoutProp::Height: SetSize(w, false, s.Value); break;
    case LayoutProp::Left: w->move(s.Value, w->y()); break;
    case LayoutProp::Top: w->move(w->x(), s.Value); break;
    case LayoutProp::Align:
      // Undoes the fixed minimum and maximum that SetSize leaves so the widget can expand to fill
      // its space; other Align values change nothing.
      if (s.Value == kAlignClient) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        w->show();
      }
      break;
    case LayoutProp::Caption:
      if (auto* l = qobject_cast<QLabel*>(w)) l->setText(Q(s.Text));
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(Q(s.Text));
      else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(Q(s.Text));
      break;
    case LayoutProp::Items:
      // RadioGroup declares no Q_OBJECT, so it is matched with dynamic_cast rather than
      // qobject_cast.
      if (auto* r = dynamic_cast<RadioGroup*>(w)) r->SetItems(Items(s.Items));
      else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->clear();
        c->addItems(Items(s.Items));
      } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        l->clear();
        l->addItems(Items(s.Items));
      }
      break;
    case LayoutProp::ItemIndex:
      if (auto* r = dynamic_cast<RadioGroup*>(w)) r->SetItemIndex(s.Value);
      else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(s.Value);
      break;
    case LayoutProp::Checked:
      if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(s.Value != 0);
      break;
    case LayoutProp::Pressed:
      if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // A button that is not checkable ignores setChecked, so it is made checkable first.
        b->setCheckable(true);
        b->setChecked(s.Value != 0);
      }
      break;
    case LayoutProp::Enabled: w->setEnabled(s.Value != 0); break;
    case LayoutProp::Text:
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(Q(s.Text));
      else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(Q(s.Text));
      break;
    case LayoutProp::Color: {
      QPalette p = w->palette();
      p.setColor(QPalette::Base, FromWinColor(s.Value));
      p.setColor(QPalette::Window, FromWinColor(s.Value));
      w->setPalette(p);
      break;
    }
    case LayoutProp::Cell:
      if (auto* t = qobject_cast<QTableWidget*>(w)) {
        // Index packs column and row as column*1000+row: 2005 addresses column 2, row 5. Cells
        // outside the table's current size are skipped.
        const int col = s.Index / 1000, row = s.Index % 1000;
        if (row < t->rowCount() && col < t->columnCount()) {
          // An empty cell has no item until one is created here.
          if (!t->item(row, col)) t->setItem(row, col, new QTableWidgetItem);
          t->item(row, col)->setText(Q(s.Text));
        }
      }
      break;
    case LayoutProp::RowCount:
      if (auto* t = qobject_cast<QTableWidget*>(w)) t->setRowCount(s.Value);
      break;
    case LayoutProp::ColumnWidth:
      if (auto* t = qobject_cast<QTableWidget*>(w)) t->setColumnWidth(s.Index, s.Value);
      break;
  }
}

}  // namespace

RadioGroup::RadioGroup(const QString& name, const QStringList& items, QWidget* parent) : QGroupBox(parent) {
  setObjectName(name);
  group_ = new QButtonGroup(this);
  new QVBoxLayout(this);
  layout()->setContentsMargins(4, 2, 4, 2);
  layout()->setSpacing(0);
  // Button ids are item indexes, so OnClick receives the index of the clicked item.
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    if (OnClick) OnClick(id);
  });
  SetItems(items);
}

void RadioGroup::SetItems(const QStringList& items) {
  // The checked index survives a rebuild only while it is still in range. With item 2 chosen and
  // two new items, none is chosen.
  const int chosen = ItemIndex();
  for (QAbstractButton* b : group_->buttons()) {
    group_->removeButton(b);
    delete b;
  }
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    group_->addButton(b, i);
    layout()->addWidget(b);
    b->show();
  }
  SetItemIndex(chosen < items.size() ? chosen : -1);
}

QStringList RadioGroup::Items() const {
  QStringList out;
  for (QAbstractButton* b : group_->buttons()) out << b->text();
  return out;
}

void RadioGroup::SetItemIndex(int index) {
  QAbstractButton* b = group_->button(index);
  if (b) {
    b->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while every button is cleared. This happens for -1 and for any index without a button.
  group_->setExclusive(false);
  for (QAbstractButton* x : group_->buttons()) x->setChecked(false);
  group_->setExclusive(true);
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void ApplyLayout(QWidget* root, const ModeLayout& layout) {
  for (const LayoutStep& s : layout.Steps) Apply(root, s);
  if (layout.HelpShown)
    if (auto* memo = root->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) {
      QStringList lines;
      for (const std::string& l : layout.HelpLines) lines << Q(l);
      memo->setPlainText(lines.join('\n'));
    }
}

}  // namespace vorb
