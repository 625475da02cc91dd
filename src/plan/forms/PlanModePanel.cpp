/*
 * Builds the side panel of the member modes as named, mostly hidden widgets that mode layouts then
 * drive. The constructor creates the mode radio group, three checkable tab buttons and the pages,
 * each under the object name that layout steps address. A tab click records the tab in the shared
 * ModeTags, asks ShowSideTab for a ModeLayout sized to the panel, and passes it to Apply. Apply
 * hands the layout to ApplyLayout and then does what ApplyLayout cannot: the confirm tab of the
 * thickening form, the help text and the slit caption. FillLists and FillSlitTypes refill the
 * lists from the model.
 */
#include "plan/forms/PlanModePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/draw/QtText.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/forms/PlanLayoutApply.h"

namespace vorb {

namespace {

// Pages start hidden with a zero-margin vertical layout. A layout step that sizes or aligns them
// is what shows them, and callers add children through the page's layout().
QWidget* Page(QWidget* parent, const char* name) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(name));
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  w->hide();
  return w;
}

}  // namespace

PlanModePanel::PlanModePanel(PlanModel& model, ModeTags& tags, const MashiBasisBlock& rule, MashiconRec& work,
                             QWidget* parent)
    : QWidget(parent), m_(model), tags_(tags) {
  setObjectName(QStringLiteral("Panel17"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  // Created empty and hidden; its items and visibility come from the steps naming RadioGroup1.
  modeGroup_ = new RadioGroup(QStringLiteral("RadioGroup1"), {}, this);
  modeGroup_->hide();
  layout->addWidget(modeGroup_);

  auto* strip = new QWidget(this);  // Panel24: the tabs
  strip->setObjectName(QStringLiteral("Panel24"));
  auto* tabs = new QHBoxLayout(strip);
  tabs->setContentsMargins(0, 0, 0, 0);
  tabs->setSpacing(0);
  const char* names[3] = {"Panel11", "Panel26", "Panel8"};
  const char* captions[3] = {"一般仕様　", "確認", "ヘルプ"};
  for (int i = 0; i < 3; ++i) {
    tabs_[i] = new QPushButton(QString::fromUtf8(captions[i]), strip);
    tabs_[i]->setObjectName(QString::fromLatin1(names[i]));
    tabs_[i]->setCheckable(true);
    tabs->addWidget(tabs_[i]);
    // i is captured by value so each button reports its own tab.
    connect(tabs_[i], &QPushButton::clicked, this, [this, i] { ChooseTab(i); });
  }
  layout->addWidget(strip);

  QWidget* overview = Page(this, "Panel7");
  layout->addWidget(overview, 1);

  thickening_ = new ThickeningPanelForm(model, rule, work, this);
  thickening_->hide();
  layout->addWidget(thickening_, 1);

  help_ = new QPlainTextEdit(this);
  help_->setObjectName(QStringLiteral("Memo1"));
  help_->setAccessibleName(QStringLiteral("ヘルプ"));
  help_->setReadOnly(true);
  help_->hide();
  layout->addWidget(help_, 1);

  QWidget* openings = Page(this, "Panel15");
  auto* listCaption = new QLabel(openings);
  listCaption->setObjectName(QStringLiteral("Panel28"));
  fittings_ = new QListWidget(openings);
  fittings_->setObjectName(QStringLiteral("ListBox1"));
  fittings_->setAccessibleName(QStringLiteral("建具リスト"));
  auto* showNames = new QCheckBox(openings);
  showNames->setObjectName(QStringLiteral("CheckBox2"));
  auto* makeOpening = new QCheckBox(openings);
  makeOpening->setObjectName(QStringLiteral("CheckBox10"));
  auto* size = new QLineEdit(openings);
  size->setObjectName(QStringLiteral("Edit4"));
  size->setAccessibleName(QStringLiteral("開口作成 W*H"));
  // The opening page stacks its caption, fittings list, two check boxes and size edit top to
  // bottom in this order.
  for (QWidget* w : std::initializer_list<QWidget*>{listCaption, fittings_, showNames, makeOpening, size})
    openings->layout()->addWidget(w);
  layout->addWidget(openings, 1);

  QWidget* slitPage = Page(this, "Panel46");
  slitCaption_ = new QLabel(slitPage);
  slitCaption_->setObjectName(QStringLiteral("Panel47"));
  slits_ = new QListWidget(slitPage);
  slits_->setObjectName(QStringLiteral("ListBox3"));
  slits_->setAccessibleName(QStringLiteral("スリット"));
  slitPage->layout()->addWidget(slitCaption_);
  slitPage->layout()->addWidget(slits_);
  pattern_ = new RadioGroup(QStringLiteral("RadioGroup4"), {QStringLiteral("パタン１"), QStringLiteral("パタン２")},
                            slitPage);
  pattern_->setTitle(QStringLiteral("壁・スリット配筋パタン"));
  pattern_->SetItemIndex(0);
  // The slit type the next slit takes.
  auto* typeGroup = new QGroupBox(QStringLiteral("スリットタイプ"), slitPage);
  // setLayout takes ownership of the new layout and installs it on the group box.
  typeGroup->setLayout(new QVBoxLayout);
  slitType_ = new QComboBox(typeGroup);
  slitType_->setObjectName(QStringLiteral("ComboBox3"));
  slitType_->setAccessibleName(QStringLiteral("スリットタイプ"));
  typeGroup->layout()->addWidget(slitType_);
  slitPage->layout()->addWidget(typeGroup);
  slitPage->layout()->addWidget(pattern_);
  layout->addWidget(slitPage, 1);
}

void PlanModePanel::ChooseTab(int tab) {
  // The tab is stored in the shared tags before ShowSideTab receives them. The panel's current
  // width and height go in as the sizes of the panels it lays out.
  tags_.SideTab = tab;
  ModeLayout layout;
  PanelSizes sizes;
  sizes.Panel17Width = width();
  sizes.Panel7Height = sizes.Panel25Height = height();
  ShowSideTab(m_, tags_, sizes, layout);
  Apply(layout);
}

void PlanModePanel::Apply(const ModeLayout& layout) {
  ApplyLayout(this, layout);
  // The confirm tab receives the layout's fill-bar groups only when the layout shows it.
  if (layout.ConfirmShown) thickening_->OpenConfirmTab(layout.FillBarGroups);
  if (layout.HelpShown) {
    QStringList lines;
    for (const std::string& l : layout.HelpLines) lines << Q(l);
    help_->setPlainText(lines.join('\n'));
  }
  // The caption is computed from SlitWall at apply time, so SlitWall must be set before a layout
  // that asks for it is applied.
  if (layout.SlitCaption) slitCaption_->setText(Q(ShowSlitSpecCaption(m_, SlitWall)));
}

void PlanModePanel::FillLists() {
  fittings_->clear();
  for (const std::string& t : FillFittingsListBox(m_)) fittings_->addItem(Q(t));
  // The first fitting is selected when the list is not empty; the slit list is left with no
  // selection.
  if (fittings_->count() > 0) fittings_->setCurrentRow(0);
  slits_->clear();
  for (const std::string& t : FillSlitListBox(m_)) slits_->addItem(Q(t));
}

void ShowMemberTypes(QListWidget* list, QComboBox* box, const std::vector<std::string>& items) {
  // The row is read before clear() resets it. With row 3 chosen and two new items, row 0 is
  // chosen, and the box then copies the list's row.
  const int chosen = list->currentRow();
  list->clear();
  box->clear();
  for (const std::string& t : items) {
    list->addItem(Q(t));
    box->addItem(Q(t));
  }
  list->setCurrentRow(chosen >= 0 && chosen < list->count() ? chosen : 0);
  box->setCurrentIndex(list->currentRow());
}

}  // namespace vorb

namespace vorb {

void PlanModePanel::FillSlitTypes(const std::vector<std::string>& names, int32_t index) {
  slitType_->clear();
  for (const std::string& n : names) slitType_->addItem(Q(n));
  // index is passed through as given; with no names the box is set to no selection.
  slitType_->setCurrentIndex(names.empty() ? -1 : index);
}

}  // namespace vorb
