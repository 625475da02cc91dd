/*
 * Builds Panel25, where a thickening is entered: the SL and W face boxes, three calculation ticks
 * with the concrete and formwork kind boxes, three bar groups (肩筋, 副帯, 副腹), each with a
 * follow-rule tick and kind, count and formula boxes, the stirrup tick, and a sketch. The values
 * live in b_, and w_ is the work record that the sketch draws. Each action runs in the same order:
 * ReadBoxes copies the controls into b_, an engine call changes b_ or w_, and ShowBoxes writes
 * them back and repaints the sketch. Keys and focus changes reach the form through the event
 * filter it installs on its boxes.
 */
#include "plan/forms/ThickeningPanelForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "common/draw/QtText.h"
#include "plan/draw/ThickeningSketch.h"

namespace vorb {

namespace {

// PaintBox10: the sketch of the thickening being entered.
class SketchBox : public QWidget {
 public:
  // Holds only a reference to the work record, so each repaint draws the record as the form last
  // changed it; the record must outlive the box.
  SketchBox(QWidget* parent, const MashiconRec& w) : QWidget(parent), w_(w) {
    setObjectName(QStringLiteral("PaintBox10"));
    setMinimumHeight(110);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    DrawThickeningSketch(p, width(), height(), SketchConfiguration(w_));
  }

 private:
  const MashiconRec& w_;
};

// The accessible name is given so that a box can be told apart without its label.
QLineEdit* Edit(QWidget* parent, const char* name, const QString& label) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setAccessibleName(label);
  return e;
}

// One row per bar group, in the order of kGroupCaptions and kGroupParts: the tick's name, then the
// kind, count and formula boxes' names.
const char* const kGroupNames[3][4] = {
    {"cbIsKataOriginal", "edKataKei", "edKataHonsu", "edKataFormula"},
    {"cbIsHoopOriginal", "edHoopKei", "edHoopHonsu", "edHoopFormula"},
    {"cbIsHaraOriginal", "edHaraKei", "edHaraHonsu", "edHaraFormula"},
};
const char* const kGroupCaptions[3] = {"肩筋　一般仕様書に従う", "副帯　一般仕様書に従う", "副腹　一般仕様書に従う"};
const char* const kGroupParts[3] = {"肩筋", "副帯", "副腹"};

}  // namespace

ThickeningPanelForm::ThickeningPanelForm(PlanModel& model, const MashiBasisBlock& rule, MashiconRec& work,
                                         QWidget* parent)
    : QWidget(parent), m_(model), rule_(rule), w_(work) {
  setObjectName(QStringLiteral("Panel25"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);

  auto* faces = new QGridLayout;
  auto* l1 = new QLabel(QStringLiteral("SL -"), this);
  atsu1_ = Edit(this, "edAtsu1", QStringLiteral("SL -"));
  l1->setBuddy(atsu1_);
  auto* l2 = new QLabel(QStringLiteral("W ="), this);
  atsu2_ = Edit(this, "edAtsu2", QStringLiteral("W ="));
  l2->setBuddy(atsu2_);
  faces->addWidget(l1, 0, 0);
  faces->addWidget(atsu1_, 0, 1);
  faces->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 2);
  faces->addWidget(l2, 1, 0);
  faces->addWidget(atsu2_, 1, 1);
  faces->addWidget(new QLabel(QStringLiteral("mm"), this), 1, 2);
  layout->addLayout(faces);
  // Filtered so that Enter in these boxes applies the face, in eventFilter.
  atsu1_->installEventFilter(this);
  atsu2_->installEventFilter(this);

  auto* counts = new QGridLayout;
  const char* calcNames[3] = {"cbIsCon", "cbIsKata", "cbIsIron"};
  const char* calcCaptions[3] = {"ｺﾝｸリ", "型枠", "鉄筋"};
  for (int i = 0; i < 3; ++i) {
    calc_[i] = new QCheckBox(QString::fromUtf8(calcCaptions[i]), this);
    calc_[i]->setObjectName(QString::fromLatin1(calcNames[i]));
    counts->addWidget(calc_[i], i, 0);
  }
  conKind_ = new QComboBox(this);
  conKind_->setObjectName(QStringLiteral("cbConKind"));
  conKind_->setAccessibleName(QStringLiteral("ｺﾝｸリ種類"));
  kataKind_ = new QComboBox(this);
  kataKind_->setObjectName(QStringLiteral("cbKataKind"));
  kataKind_->setAccessibleName(QStringLiteral("型枠種類"));
  counts->addWidget(conKind_, 0, 1);
  counts->addWidget(kataKind_, 1, 1);
  counts->setColumnStretch(1, 1);
  layout->addLayout(counts);

  for (int g = 0; g < 3; ++g) {
    follow_[g] = new QCheckBox(QString::fromUtf8(kGroupCaptions[g]), this);
    follow_[g]->setObjectName(QString::fromLatin1(kGroupNames[g][0]));
    layout->addWidget(follow_[g]);
    auto* row = new QGridLayout;
    const QString part = QString::fromUtf8(kGroupParts[g]);
    kind_[g] = Edit(this, kGroupNames[g][1], part + QStringLiteral("径"));
    count_[g] = Edit(this, kGroupNames[g][2], part + QStringLiteral("本数・ピッチ"));
    formula_[g] = Edit(this, kGroupNames[g][3], part + QStringLiteral("長さ式"));
    row->addWidget(kind_[g], 0, 0);
    row->addWidget(count_[g], 0, 1);
    row->addWidget(formula_[g], 1, 0, 1, 2);
    layout->addLayout(row);
    // same_ exists only once this branch has run for g = 1; the connect below depends on it.
    if (g == 1) {
      // The caption wraps under its box in the 180-pixel panel; a click on
      // it ticks the box as a click on a check box's own caption does.
      const QString caption = QStringLiteral("スターラップと同径同ピッチ");
      same_ = new QCheckBox(this);
      same_->setObjectName(QStringLiteral("CheckBox3"));
      same_->setAccessibleName(caption);
      sameCaption_ = new QLabel(caption, this);
      sameCaption_->setWordWrap(true);
      sameCaption_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
      sameCaption_->setBuddy(same_);
      sameCaption_->installEventFilter(this);
      auto* sameRow = new QHBoxLayout;
      sameRow->addWidget(same_, 0, Qt::AlignTop);
      sameRow->addWidget(sameCaption_, 1);
      layout->addLayout(sameRow);
    }
    connect(follow_[g], &QCheckBox::clicked, this, [this, g] { FollowRuleClicked(g); });
    // The kind and count boxes are filtered for the bar keys, and the formula box for losing
    // focus.
    for (QLineEdit* e : {kind_[g], count_[g], formula_[g]}) e->installEventFilter(this);
  }
  connect(same_, &QCheckBox::clicked, this, [this](bool ticked) {
    ReadBoxes();
    SetSameAsStirrup(b_, ticked);
    ShowBoxes();
  });
  // Created before the closing ShowBoxes, which calls sketch_->update().
  sketch_ = new SketchBox(this, w_);
  layout->addWidget(sketch_, 1);
  ShowBoxes();
}

// Clearing a box drops its selection; the ShowBoxes after refilling picks the stored kind index
// again.
void ThickeningPanelForm::SetKindItems(const std::vector<std::string>& concrete,
                                       const std::vector<std::string>& formwork) {
  for (auto [box, items] : {std::pair{conKind_, &concrete}, std::pair{kataKind_, &formwork}}) {
    box->clear();
    for (const std::string& item : *items) box->addItem(Q(item));
  }
  ShowBoxes();
}

void ThickeningPanelForm::ShowBoxes() {
  atsu1_->setText(Q(b_.Atsu1));
  atsu2_->setText(Q(b_.Atsu2));
  calc_[0]->setChecked(b_.CalcConcrete);
  calc_[1]->setChecked(b_.CalcFormwork);
  calc_[2]->setChecked(b_.CalcRebar);
  // An index past the items shows no selection: a ConcreteKind of 3 with three items gives -1.
  conKind_->setCurrentIndex(b_.ConcreteKind < conKind_->count() ? b_.ConcreteKind : -1);
  kataKind_->setCurrentIndex(b_.FormworkKind < kataKind_->count() ? b_.FormworkKind : -1);
  for (int g = 0; g < 3; ++g) {
    const size_t i = static_cast<size_t>(g);
    follow_[g]->setChecked(b_.FollowRule[i]);
    kind_[g]->setText(Q(b_.Kind[i]));
    count_[g]->setText(Q(b_.Count[i]));
    formula_[g]->setText(Q(b_.Formula[i]));
    formula_[g]->setEnabled(b_.Enabled[i]);
    // The kind and count boxes open by BarBoxesOpen, while the formula box follows Enabled alone.
    for (QLineEdit* e : {kind_[g], count_[g]}) e->setEnabled(BarBoxesOpen(b_, g));
  }
  same_->setChecked(b_.SameAsStirrup);
  sketch_->update();
}

// The reverse of ShowBoxes, except for Enabled, which only the engine calls and FollowRuleClicked
// set. A kind box with no selection stores -1.
void ThickeningPanelForm::ReadBoxes() {
  b_.Atsu1 = S(atsu1_->text());
  b_.Atsu2 = S(atsu2_->text());
  b_.CalcConcrete = calc_[0]->isChecked();
  b_.CalcFormwork = calc_[1]->isChecked();
  b_.CalcRebar = calc_[2]->isChecked();
  b_.ConcreteKind = conKind_->currentIndex();
  b_.FormworkKind = kataKind_->currentIndex();
  for (int g = 0; g < 3; ++g) {
    const size_t i = static_cast<size_t>(g);
    b_.FollowRule[i] = follow_[g]->isChecked();
    b_.Kind[i] = S(kind_[g]->text());
    b_.Count[i] = S(count_[g]->text());
    b_.Formula[i] = S(formula_[g]->text());
  }
  b_.SameAsStirrup = same_->isChecked();
}

void ThickeningPanelForm::OpenConfirmTab(bool fill) {
  ReadBoxes();
  // Every bar group is reset and the stirrup tick cleared; only when fill is true are the groups
  // filled again by FillBarGroups.
  for (int g = 0; g < 3; ++g) ResetBarBoxes(b_, g);
  b_.SameAsStirrup = false;
  if (fill) FillBarGroups(m_, rule_, w_, b_);
  ShowBoxes();
}

bool ThickeningPanelForm::LoadRecord(int32_t edited) {
  ReadBoxes();
  // On failure the controls are left as they were, since ShowBoxes is skipped.
  if (!LoadThickeningIntoPanel(m_, edited, w_, b_)) return false;
  ShowBoxes();
  return true;
}

bool ThickeningPanelForm::StoreRecord(int32_t edited) {
  ReadBoxes();
  const bool stored = StoreThickeningFromPanel(m_, edited, w_, b_);
  ShowBoxes();
  return stored;
}

void ThickeningPanelForm::FollowRuleClicked(int group) {
  ReadBoxes();
  // The group is enabled before its rule-based fill runs; group 0 is the shoulder bars, 1 the
  // sub-hoop and 2 the sub-web.
  b_.Enabled[static_cast<size_t>(group)] = true;
  if (group == 0) FillShoulderBarsFromRule(m_, rule_, w_, b_);
  if (group == 1) FillSubHoopFromRule(m_, rule_, w_, b_);
  if (group == 2) FillSubWebFromRule(m_, rule_, w_, b_);
  ShowBoxes();
}

// side is true for the W box and false for the SL box, which also takes the current floor's SL.
// Without a section of the detail nothing changes.
void ThickeningPanelForm::EnterFace(bool side) {
  ReadBoxes();
  ThickeningSection s;
  if (!SectionOfDetail(m_, s)) return;
  const FaceEntry r = side ? ApplySideThickening(w_, b_, s) : ApplyTopBottomThickening(w_, b_, s, ThickeningSL(m_.CurFloor));
  ShowBoxes();
  QLineEdit* box = side ? atsu2_ : atsu1_;
  if (r == FaceEntry::Accepted) {
    if (OnFaceEntered) OnFaceEntered();
  } else {
    box->setFocus(Qt::OtherFocusReason);  // the typed text stays to be mended
    box->selectAll();
  }
}

// Enter in a kind box enters the kind and moves to its count box. Space in a count box toggles the
// count mode and stays there; Enter moves to the formula box only when EnterBarCount accepts. Both
// keys are taken even when the count is refused, so a Space is never typed into the box. Any other
// key or box returns false and goes on as usual.
bool ThickeningPanelForm::BarKey(QObject* watched, int key) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  for (int g = 0; g < 3; ++g) {
    if (watched == kind_[g] && enter) {
      ReadBoxes();
      EnterBarKind(w_, b_, g);
      ShowBoxes();
      FocusAtEnd(count_[g]);
      return true;
    }
    if (watched == count_[g] && (enter || key == Qt::Key_Space)) {
      ReadBoxes();
      if (key == Qt::Key_Space) {
        ToggleBarCountMode(w_, b_, g);
        ShowBoxes();
        FocusAtEnd(count_[g]);
      } else if (EnterBarCount(w_, b_, g)) {
        ShowBoxes();
        FocusAtEnd(formula_[g]);
      }
      return true;
    }
  }
  return false;
}

// The selection is dropped and the caret put at the end, so further typing adds to the text
// instead of replacing it.
void ThickeningPanelForm::FocusAtEnd(QLineEdit* box) {
  box->setFocus(Qt::OtherFocusReason);
  box->deselect();
  box->setCursorPosition(static_cast<int>(box->text().size()));
}

bool ThickeningPanelForm::eventFilter(QObject* watched, QEvent* event) {
  // A release on the wrapped caption clicks the box, but only while the box is enabled.
  if (watched == sameCaption_ && event->type() == QEvent::MouseButtonRelease && same_->isEnabled()) {
    same_->click();
    return true;
  }
  // The face boxes act on the key's release, while the bar boxes act on its press, below.
  if (event->type() == QEvent::KeyRelease && (watched == atsu1_ || watched == atsu2_)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      EnterFace(watched == atsu2_);
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && BarKey(watched, static_cast<QKeyEvent*>(event)->key())) return true;
  // The focus-out event is not consumed, so the box still loses focus in the usual way after
  // LeaveBarFormula has run.
  if (event->type() == QEvent::FocusOut) {
    for (int g = 0; g < 3; ++g)
      if (watched == formula_[g]) {
        ReadBoxes();
        LeaveBarFormula(w_, b_, g);
      }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vorb
