/*
 * Builds the thickening section's span bar: a one-row, ten-column ruler with a movable marker
 * label, the GD and RL captions, three length labels, the start and end boxes, UnDo, OK and a unit
 * box. The constructor leaves the bar hidden at zero height. ShowBar opens it 45 pixels high with
 * its measuring state reset, and ShowStepOnly keeps a single 22-pixel row. Place lays every child
 * out from the ruler's column width on each resize. The event filter moves the marker with the
 * pointer, highlights the label row the pointer crosses, and reports the cell under the marker's
 * middle through OnMarkerReleased.
 */
#include "plan/forms/SpanBar.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "plan/section/ThickeningPanel.h"

namespace vorb {

namespace {

// kRow is both the ruler row's height and the top of the lower row, whose height is kBarHeight -
// kRow - 1 = 22.
constexpr int kRow = 22;
constexpr int kBarHeight = 45;

// The background is auto-filled so that the Window colour set by Paint shows; the marker, GD, RL
// and the three length labels are all made this way.
QLabel* Box(QWidget* parent, const char* name, const QString& caption = {}) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setAlignment(Qt::AlignCenter);
  l->setAutoFillBackground(true);
  l->setFrameShape(QFrame::Panel);
  return l;
}

// Takes effect only on labels whose background is auto-filled, as Box makes them.
void Paint(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::Window, c);
  l->setPalette(p);
}

}  // namespace

SpanBar::SpanBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel30"));
  rulerPanel_ = new QWidget(this);
  rulerPanel_->setObjectName(QStringLiteral("Panel32"));
  // The ruler only shows the cell numbers: no headers, scroll bars, editing or focus. Mouse
  // tracking on the ruler and its viewport lets plain moves, with no button held, reach the
  // filter.
  ruler_ = new QTableWidget(1, 10, rulerPanel_);
  ruler_->setObjectName(QStringLiteral("StringGrid3"));
  ruler_->horizontalHeader()->hide();
  ruler_->verticalHeader()->hide();
  ruler_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ruler_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ruler_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ruler_->setFocusPolicy(Qt::NoFocus);
  ruler_->setMouseTracking(true);
  ruler_->viewport()->setMouseTracking(true);
  ruler_->viewport()->installEventFilter(this);
  // A child of the viewport, so its geometry is in the same coordinates as the visualRect used in
  // MoveMarker.
  marker_ = Box(ruler_->viewport(), "Panel36", QStringLiteral("0"));
  marker_->installEventFilter(this);
  grid_ = Box(this, "Panel37", QStringLiteral("GD"));
  frame_ = Box(this, "Panel38", QStringLiteral("RL"));
  const char* names[3] = {"Panel33", "Panel34", "Panel35"};
  for (int i = 0; i < 3; ++i) {
    // Tracking lets a hover alone, without a press, choose the row in the event filter.
    labels_[i] = Box(this, names[i]);
    labels_[i]->setMouseTracking(true);
    labels_[i]->installEventFilter(this);
  }
  startLabel_ = new QLabel(QStringLiteral("始点"), this);
  startLabel_->setObjectName(QStringLiteral("Label1"));
  endLabel_ = new QLabel(QStringLiteral("終点"), this);
  endLabel_->setObjectName(QStringLiteral("Label2"));
  start_ = new QLineEdit(this);
  start_->setObjectName(QStringLiteral("Edit2"));
  start_->setAccessibleName(QStringLiteral("始点"));
  startLabel_->setBuddy(start_);
  end_ = new QLineEdit(this);
  end_->setObjectName(QStringLiteral("Edit3"));
  end_->setAccessibleName(QStringLiteral("終点"));
  endLabel_->setBuddy(end_);
  undo_ = new QPushButton(QStringLiteral("UnDo"), this);
  undo_->setObjectName(QStringLiteral("Button6"));
  undo_->setAutoDefault(false);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("Button7"));
  ok_->setAutoDefault(false);
  unit_ = new QComboBox(this);
  unit_->setObjectName(QStringLiteral("ComboBox2"));
  unit_->setAccessibleName(QStringLiteral("単位"));
  unit_->addItems({QStringLiteral("100mm"), QStringLiteral("10mm"), QStringLiteral("1mm")});
  unit_->setCurrentIndex(0);
  // Closed, the bar and its boxes are out of the window, not below it.
  HideBar();
}

// A tenth of the ruler panel's width, never below 1, so the divisions in CellAt and on the
// marker's release never divide by zero; a 305-pixel panel gives 30.
int SpanBar::ColumnWidth() const { return std::max(rulerPanel_->width() / 10, 1); }

void SpanBar::ShowBar() {
  spanShown_ = true;
  Measuring = false;
  setFixedHeight(kBarHeight);
  show();
  RulerState = 1;
  ChooseRow(1);
  for (QLabel* l : labels_) l->clear();
  // Each cell's text is its own number after a space, " 0" to " 9".
  for (int c = 0; c < 10; ++c) ruler_->setItem(0, c, new QTableWidgetItem(QStringLiteral(" %1").arg(c)));
  Paint(marker_, Qt::green);
  Paint(grid_, palette().button().color());
  Paint(frame_, palette().button().color());
  MoveMarker(0);
  // Runs last, after spanShown_ is set, so Place makes every child visible again.
  Place();
}

void SpanBar::HideBar() {
  setFixedHeight(0);
  hide();
}

void SpanBar::ShowStepOnly() {
  spanShown_ = false;
  // spanShown_ is false, so the Place below hides every direct child except the unit box.
  setFixedHeight(kRow);
  show();
  Place();
}

void SpanBar::MarkPickedLine(bool thickeningLine, const QColor& other) {
  Paint(grid_, thickeningLine ? Qt::red : other);
  Paint(frame_, thickeningLine ? other : Qt::red);
}

void SpanBar::ChooseRow(int row) {
  // Out-of-range rows are clamped: ChooseRow(5) picks row 2.
  rulerRow_ = std::clamp(row, 0, 2);
  for (int i = 0; i < 3; ++i) Paint(labels_[i], i == rulerRow_ ? Qt::green : Qt::white);
}

void SpanBar::UpdateLabels(double length) {
  // The unit index follows the order of addItems: 0 for 100mm, 1 for 10mm, 2 for 1mm.
  const auto texts = SpanRulerLabels(unit_->currentIndex(), length);
  for (int i = 0; i < 3; ++i) labels_[i]->setText(QString::fromStdString(texts[static_cast<size_t>(i)]));
}

// Each cell counts as w + 1 pixels; with w = 30, x = 95 gives 95 / 31 = 3, and any x past the end
// stays on cell 9.
int SpanBar::CellAt(int x) const { return std::clamp(x / (ColumnWidth() + 1), 0, 9); }

void SpanBar::MoveMarker(int n) {
  // Stored so that Place can put the marker back over the same cell after a resize; n itself is
  // not clamped here.
  markerCell_ = n;
  const QRect cell = ruler_->visualRect(ruler_->model()->index(0, n));
  marker_->setGeometry(cell.x(), cell.y() - 1, ColumnWidth() + 1, std::max(ruler_->rowHeight(0) - 4, 4));
  marker_->setText(QString::number(n));
  marker_->raise();
}

void SpanBar::resizeEvent(QResizeEvent*) { Place(); }

// The ruler across the bar's top row with the unit box at its right end;
// below it the two snap captions, the three labels, start and end, UnDo
// and OK, each a ruler column (or several) wide.
void SpanBar::Place() {
  const int unitWidth = unit_->sizeHint().width();
  // The ruler panel takes the width left of the unit box, at least 10 pixels.
  rulerPanel_->setGeometry(0, 0, std::max(width() - unitWidth, 10), kRow);
  unit_->setGeometry(rulerPanel_->width(), 0, unitWidth, kRow);
  const int w = ColumnWidth();
  ruler_->setGeometry(0, 0, rulerPanel_->width(), kRow);
  for (int c = 0; c < 10; ++c) ruler_->setColumnWidth(c, w);
  ruler_->setRowHeight(0, kRow - 2);
  int x = 0;
  const int y = kRow + 1, h = kBarHeight - kRow - 1;
  // Places widgets left to right along the lower row, advancing x by each width.
  auto put = [&](QWidget* wdg, int width) {
    wdg->setGeometry(x, y, width, h);
    x += width;
  };
  put(grid_, w);
  put(frame_, w);
  for (QLabel* l : labels_) put(l, w + 1);
  put(startLabel_, startLabel_->sizeHint().width() + 2);
  put(start_, w);
  put(endLabel_, endLabel_->sizeHint().width() + 2);
  put(end_, w);
  put(undo_, w);
  put(ok_, w);
  MoveMarker(markerCell_);
  // The marker is a child of the ruler's viewport, so it is not touched here; the unit box keeps
  // its visibility in both modes.
  for (QWidget* wdg : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (wdg != unit_) wdg->setVisible(spanShown_);
}

bool SpanBar::eventFilter(QObject* watched, QEvent* event) {
  // Events reach the filter while the bar is still being built.
  if (!ruler_ || !marker_) return QWidget::eventFilter(watched, event);
  if (watched == ruler_->viewport() && event->type() == QEvent::MouseMove)
    MoveMarker(CellAt(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
  for (int i = 0; i < 3; ++i)
    if (watched == labels_[i] && event->type() == QEvent::MouseMove && rulerRow_ != i) ChooseRow(i);
  // The marker takes its own press so that the release comes back to it.
  if (watched == marker_ && event->type() == QEvent::MouseButtonPress) return true;
  if (watched == marker_ && event->type() == QEvent::MouseButtonRelease) {
    const int w = ColumnWidth();
    // Rounds to the nearest cell: with w = 30 and the marker at x = 62, (62 + 15) / 31 = 2.
    if (OnMarkerReleased) OnMarkerReleased(std::clamp((marker_->x() + w / 2) / (w + 1), 0, 9));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vorb
