// The wall kinds and line kinds of the take-off window: the line-kind list
// of the tab with its colour samples, the registration of a new line kind,
// the steel-frame wall labels' choice, the same-axis wall kinds with their
// work-type codes and the user colours of the line kinds.
#include <QColorDialog>
#include <QComboBox>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "common/forms/EventHook.h"
#include "takeoff/data/CfWallKinds.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/location/CfCoreLineNames.h"

namespace vorb {

namespace {

constexpr int kSampleRow = 12;  // one colour sample per 12 pixels
constexpr int kAxisTab = 2;     // 軸関連

// The int32 colour holds red in the low byte, green in the next and blue in bits 16–23, so
// 0x0000FF gives pure red; PickLineColor packs the chosen colour back in this same order.
QColor WinColour(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QListWidget* SampleList(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setAccessibleName(caption);
  // Uniform rows, together with the fixed row height set in FillSampleList, let the paint boxes
  // find each row's centre by arithmetic alone.
  l->setUniformItemSizes(true);
  return l;
}

void FillSampleList(QListWidget* l, const std::vector<std::string>& items) {
  l->clear();
  for (const auto& t : items) {
    auto* it = new QListWidgetItem(QString::fromStdString(t), l);
    // Width 0 with height kSampleRow makes every row exactly as tall as one painted sample.
    it->setSizeHint(QSize(0, kSampleRow));
  }
}

QLabel* Caption(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

}  // namespace

void TComplexFormula::BuildKindPanels(QVBoxLayout* host) {
  QWidget* parent = host->parentWidget();
  // Panel126 (one of the tool area's line-type panels): the line kinds of
  // the tab and a new line kind.
  auto* v = static_cast<QVBoxLayout*>(Panel126->layout());
  v->setSpacing(2);
  auto* list = new QHBoxLayout;
  ListBox1 = SampleList(Panel126, "ListBox1", "線種");
  ListBox1->setMouseTracking(true);
  PaintBox4 = new QWidget(Panel126);
  PaintBox4->setObjectName("PaintBox4");
  PaintBox4->setFixedWidth(20);
  list->addWidget(ListBox1, 1);
  list->addWidget(PaintBox4);
  v->addWidget(Caption(Panel126, "Label126", "線種"));
  v->addLayout(list, 1);
  ComboBox10 = new QComboBox(Panel126);
  ComboBox10->setObjectName("ComboBox10");
  ComboBox10->setAccessibleName("共通壁種");
  ComboBox10->setEditable(true);
  // The combo starts with an empty first entry, followed by the common wall items of d_.
  ComboBox10->addItem("");
  for (const auto& t : CommonWallItems(d_)) ComboBox10->addItem(QString::fromStdString(t));
  Edit27 = new QLineEdit(Panel126);
  Edit27->setObjectName("Edit27");
  Edit27->setAccessibleName("新線種名");
  auto* add = new QGridLayout;
  add->addWidget(Caption(Panel126, "Label127", "共通壁種"), 0, 0);
  add->addWidget(ComboBox10, 0, 1);
  add->addWidget(Caption(Panel126, "Label128", "新線種"), 1, 0);
  add->addWidget(Edit27, 1, 1);
  // Starts at 75; LineKindChosen replaces it with the kind's own offset while an underlay is
  // shown.
  Edit34 = new QLineEdit("75", Panel126);
  Edit34->setObjectName("Edit34");
  Edit34->setAccessibleName("壁面ｵﾌｾｯﾄ");
  add->addWidget(Caption(Panel126, "Label129", "ｵﾌｾｯﾄ(mm)"), 2, 0);
  add->addWidget(Edit34, 2, 1);
  v->addLayout(add);
  Label40 = Caption(Panel126, "Label40", "外壁[ ? ]");
  Label55 = Caption(Panel126, "Label55", "鉄骨周[ ? ]");
  RadioGroup10Outer = new QRadioButton("外壁材", Panel126);
  RadioGroup10Outer->setObjectName("RadioGroup10Outer");
  RadioGroup10Steel = new QRadioButton("鉄骨周", Panel126);
  RadioGroup10Steel->setObjectName("RadioGroup10Steel");
  RadioGroup10Outer->setChecked(true);
  auto* steel = new QGridLayout;
  steel->addWidget(Label40, 0, 0);
  steel->addWidget(RadioGroup10Outer, 0, 1);
  steel->addWidget(Label55, 1, 0);
  steel->addWidget(RadioGroup10Steel, 1, 1);
  v->addLayout(steel);

  // The same-axis wall kinds with their work-type codes, or the line kinds
  // with their colours.
  auto* Panel163 = new QWidget(parent);
  Panel163->setObjectName("Panel163");
  auto* w = new QVBoxLayout(Panel163);
  w->setContentsMargins(0, 0, 0, 0);
  w->setSpacing(2);
  CheckBox74 = new QCheckBox("線色カスタマイズ", Panel163);
  CheckBox74->setObjectName("CheckBox74");
  w->addWidget(CheckBox74);
  auto* kinds = new QHBoxLayout;
  ListBox2 = SampleList(Panel163, "ListBox2", "壁種");
  PaintBox5 = new QWidget(Panel163);
  PaintBox5->setObjectName("PaintBox5");
  PaintBox5->setFixedWidth(24);
  ListBox17 = SampleList(Panel163, "ListBox17", "工種");
  ListBox17->setFixedWidth(40);
  kinds->addWidget(ListBox2, 1);
  kinds->addWidget(PaintBox5);
  kinds->addWidget(ListBox17);
  w->addLayout(kinds, 1);

  // Inserts in front of the host's last item; with an empty host, count() - 1 is -1 and std::max
  // clamps it to 0.
  const int at = std::max(0, host->count() - 1);  // before the tool area's stretch
  host->insertWidget(at, Panel163, 1);

  // Each hook returns true only for the events it handles fully and false for all others.
  new EventHook(PaintBox4, [this](QEvent* e) {
    if (e->type() != QEvent::Paint) return false;
    // The line kinds' samples: the empty kind dotted, the others in their colour.
    QPainter p(PaintBox4);
    for (int i = 0; i < ListBox1->count(); ++i) {
      // Row i's centre is 12*i+6, shifted up one row per scroll step. With scroll value 1, item 3
      // sits at 36+6-12 = 30, the centre of the third visible row.
      const int y = kSampleRow * i + 6 - ListBox1->verticalScrollBar()->value() * kSampleRow;
      // Row 0 is the empty kind, drawn as a thin dotted black line; every other row uses a 3-pixel
      // pen in the colour looked up by its text.
      if (i == 0) p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      else
        p.setPen(QPen(WinColour(GetLineKindColor(d_.CfWallColors, ListBox1->item(i)->text().toStdString())), 3));
      p.drawLine(0, y, PaintBox4->width(), y);
    }
    return true;
  });
  new EventHook(PaintBox5, [this](QEvent* e) {
    if (e->type() != QEvent::Paint) return false;
    // While ListBox2 holds wall kinds rather than colours, the paint event is still consumed, but
    // nothing is drawn.
    if (!listBox2ShowsColors_) return true;
    QPainter p(PaintBox5);
    for (size_t i = 0; i < d_.CfWallColors.size(); ++i) {
      const std::string text = d_.CfWallColors[i].Text();
      // The name is the text before the first backslash, so "A\B" gives "A". Without a backslash,
      // find returns npos and the whole text is kept.
      const std::string name = text.substr(0, text.find('\\'));
      const QColor c = WinColour(GetWallColorByName(d_.CfWallColors, name));
      // Kinds whose name contains 通り芯 get a thin dash-dot line; all others get a 3-pixel solid
      // line.
      const bool axis = name.find("通り芯") != std::string::npos;
      p.setPen(axis ? QPen(c, 1, Qt::DashDotLine) : QPen(c, 3));
      // Rows are indexed by CfWallColors, which lines up with ListBox2 because FillLineColorList
      // adds one item per entry in the same order.
      const int y = kSampleRow * static_cast<int>(i) + 6 - ListBox2->verticalScrollBar()->value() * kSampleRow;
      p.drawLine(0, y, PaintBox5->width(), y);
    }
    return true;
  });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { LineKindChosen(); });
  new EventHook(ListBox1->viewport(), [this](QEvent* e) {
    if (e->type() != QEvent::MouseMove) return false;
    // The hint follows the kind under the pointer.
    QListWidgetItem* it = ListBox1->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    // The tooltip is reset only when the pointer moves onto a different item. Returning false lets
    // the move reach the list.
    if (!it || it->text().toStdString() == listBox1Hover_) return false;
    listBox1Hover_ = it->text().toStdString();
    ListBox1->setToolTip(it->text());
    return false;
  });
  new EventHook(Edit27, [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Only Return and Enter are consumed; every other key reaches the edit.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    RegisterNewLineKind();
    return true;
  });
  connect(RadioGroup10Outer, &QRadioButton::clicked, this, [this] { SteelWallChoiceChanged(); });
  connect(RadioGroup10Steel, &QRadioButton::clicked, this, [this] { SteelWallChoiceChanged(); });
  // Checking shows the line colours in ListBox2; unchecking restores the wall kinds and work-type
  // codes.
  connect(CheckBox74, &QCheckBox::clicked, this, [this](bool on) {
    if (on) FillLineColorList();
    else FillWallKindLists();
  });
  // PickLineColor ignores these clicks unless ListBox2 is showing colours.
  connect(ListBox2, &QListWidget::itemClicked, this, [this] { PickLineColor(); });
}


void TComplexFormula::FillWallKindLists() {
  // Runs before ListWallKinds, so the listing reads d_ after the import.
  ImportScheduleWallKinds(d_);
  const WallKindLists lists = ListWallKinds(d_);
  FillSampleList(ListBox2, lists.kinds);
  FillSampleList(ListBox17, lists.codes);
  // With the flag clear, PaintBox5 draws nothing and PickLineColor returns at once.
  listBox2ShowsColors_ = false;
  if (ListBox2->count() > 0) ListBox2->setCurrentRow(0);
  if (ListBox17->count() > 0) ListBox17->setCurrentRow(0);
  PaintBox5->update();
}

void TComplexFormula::FillLineColorList() {
  std::vector<std::string> names;
  for (const auto& c : d_.CfWallColors) names.push_back(c.Text().substr(0, c.Text().find('\\')));
  FillSampleList(ListBox2, names);
  // No row is selected, so no colour appears chosen until one is clicked.
  ListBox2->setCurrentRow(-1);
  listBox2ShowsColors_ = true;
  PaintBox5->update();
}

void TComplexFormula::PickLineColor() {
  const int row = ListBox2->currentRow();
  // Acts only in colour mode and for a row inside CfWallColors; a click on an empty area, row -1,
  // does nothing.
  if (!listBox2ShowsColors_ || row < 0 || row >= static_cast<int>(d_.CfWallColors.size())) return;
  const std::string text = d_.CfWallColors[static_cast<size_t>(row)].Text();
  const QColor old = WinColour(GetWallColorByName(d_.CfWallColors, text.substr(0, text.find('\\'))));
  const QColor c = QColorDialog::getColor(old, this, "線色", QColorDialog::DontUseNativeDialog);
  // A cancelled dialog keeps the colour the kind had.
  if (!c.isValid()) return;
  // Packed in WinColour's byte order. For example, red 255, green 128, blue 0 gives 255 | 128<<8 =
  // 0x0080FF.
  SetLineKindColor(d_, static_cast<size_t>(row), c.red() | (c.green() << 8) | (c.blue() << 16));
  PaintBox5->update();
  PaintBox4->update();
  // Every box that paints in the kinds' colours is redrawn.
  PaintBox1->update();
  PaintBox2->update();  // the elevation draws its walls in the kinds' colours
}

void TComplexFormula::LineKindChosen() {
  QListWidgetItem* it = ListBox1->currentItem();
  if (!it) return;
  const std::string item = it->text().toStdString();
  // The wall's offset follows its thickness only while lines are drawn on an underlay.
  if (e_.UnderlayShown)
    if (auto offset = LineKindOffsetText(item)) Edit34->setText(QString::fromStdString(*offset));
  // The choice names a room and core lines only when SteelWallKindPicked returns false for the
  // row. Row 0 passes an empty kind, so the lines are named with no kind.
  if (!SteelWallKindPicked(ListBox1->currentRow())) {
    PickLineTypeRoom(item);
    NameCoreLinesFromList(ListBox1->currentRow() == 0 ? std::string() : item);
  }
  // On the axis tab, the chosen kind is copied into the new-kind edit.
  if (PageControl1->currentIndex() == kAxisTab) Edit27->setText(it->text());
  PaintBox1->update();
}

void TComplexFormula::NameCoreLinesFromList(const std::string& kind) {
  if (!e_.UnderlayShown) return;
  // With tool 1, a found and checked CheckBox107 toggles the picks of the kind and is unchecked
  // when TogglePicksOfKind returns true. If the box is missing or unchecked, the picked lines are
  // named instead.
  const int tool = RadioGroup21->ItemIndex();
  if (tool == 1) {
    auto* direct = findChild<QCheckBox*>("CheckBox107");
    if (direct && direct->isChecked()) {
      if (TogglePicksOfKind(e_.CfCurCoreLines, kind)) direct->setChecked(false);
    } else {
      NamePickedCoreLines(e_.CfCurCoreLines, kind);
    }
    ShowCoreLineCounts();
    return;
  }
  // 作成 without a room open and not filling a room from the kind.
  if (tool != 0 || e_.RoomEditState == 2 || CheckBox32->isChecked() || RadioGroup8->ItemIndex() == 1) return;
  NameUnnamedCoreLines(e_.CfCurCoreLines, kind);
  ShowCoreLineCounts();
}

void TComplexFormula::RegisterNewLineKind() {
  // The line-kind list is rebuilt only when registration succeeds. Focus and selection return to
  // the edit either way, so the next name can be typed over it.
  if (RegisterLineKind(d_, ComboBox10->currentText().toStdString(), Edit27->text().toStdString()))
    FillLineTypeList();
  Edit27->setFocus();
  Edit27->selectAll();
}

void TComplexFormula::SteelWallChoiceChanged() {
  const QString green = "color: #008000;", red = "color: #FF0000;";
  // The label of the checked choice turns red and the other green. Both stay unstyled until a
  // radio button is first clicked.
  Label40->setStyleSheet(RadioGroup10Outer->isChecked() ? red : green);
  Label55->setStyleSheet(RadioGroup10Steel->isChecked() ? red : green);
}

}  // namespace vorb
