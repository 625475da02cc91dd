/*
 * Runs the grid-line editor dialog: a tool bar of mode buttons, an X ruler and a Y ruler that
 * scroll in step with a drawing area, a two-row span grid for entering the spacings of the base
 * lines, and a small info panel with input boxes that floats over the drawing. Mouse events from
 * the drawing box are passed to the pbGrid handlers, which act according to Data.EditMode and
 * change Data.Model through helper functions. Every model or state change goes through Invalidate,
 * which bumps a generation counter so that the cached background image is redrawn on the next
 * paint. Showing the dialog loads the grid; closing it runs the close checks and saves, and only
 * after that may the dialog actually close. Zooming resizes the drawing box inside its scroll
 * area, and FillView fits it back to the visible area.
 */
#include "framing/forms/GridLine1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "common/Files.h"
#include "common/draw/QtText.h"
#include "common/forms/GridFit.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "common/draw/WinColor.h"
#include "framing/draw/GridDraw.h"
#include "shell/Global.h"
#include "shell/SecondMenu.h"
#include "shell/SubRoutine.h"

namespace vorb {

namespace {

// The editor opens with no mode on its first use in a run and in the
// base-line mode (span grid hidden) afterwards.
int32_t g_openMode = kModeNone;

// Columns of the span grid. Column 0 holds the row labels, so at most 49 spans can be entered per
// row.
constexpr int kSpanColumns = 50;
// Pixels moved per scroll-bar step, and per auto-scroll tick while dragging past the edge of the
// view.
constexpr int kScrollStep = 20;
// Smallest width of a span column. FitSpanColumns widens a column when its text needs more room.
constexpr int kSpanColumnWidth = 50;

// Mode of each tool-bar button 1 … 13 (0: no mode).
constexpr std::array<int32_t, 14> kButtonMode = {0, kModeBaseLines, kModeMovePoint,
                                                 kModePointsOnLine, kModePointOffLine,
                                                 kModeAddLine, kModeAddArc,
                                                 kModeDeletePointAndLines, kModeDeletePoint,
                                                 kModeDeleteSegments, kModeStreet, 0, kModeZoom,
                                                 0};


// Rounds a scaled pixel value to an integer through RoundI32.
int32_t Pix(double v) { return RoundI32(v); }

}  // namespace

// --- paint boxes and span grid ------------------------------------------------

TGridPaintBox::TGridPaintBox(TGridLine* owner, int kind, QWidget* parent)
    : QWidget(parent), owner_(owner), kind_(kind) {
  // Only the drawing tracks the mouse with no button held, which hover highlighting needs. The
  // rulers only paint.
  setMouseTracking(kind == kDrawing);
  setAutoFillBackground(false);
}

// One class serves three boxes. kind_ picks which owner routine paints this one.
void TGridPaintBox::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (kind_ == kDrawing)
    owner_->pbGridPaint(p, e->rect());
  else if (kind_ == kXRuler)
    owner_->pbStreetXPaint(p);
  else
    owner_->pbStreetYPaint(p);
}

// Positions are in the drawing box's own coordinates, which change as it scrolls. Ruler boxes
// ignore the mouse.
void TGridPaintBox::mousePressEvent(QMouseEvent* e) {
  if (kind_ == kDrawing) owner_->pbGridMouseDown(e->position().toPoint(), e->button());
}

void TGridPaintBox::mouseMoveEvent(QMouseEvent* e) {
  if (kind_ == kDrawing) owner_->pbGridMouseMove(e->position().toPoint());
}

void TGridPaintBox::mouseReleaseEvent(QMouseEvent* e) {
  if (kind_ == kDrawing) owner_->pbGridMouseUp(e->position().toPoint());
}

TGridSpanGrid::TGridSpanGrid(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent) {}

// When no onEnter handler is set, Enter keeps the table's normal handling.
void TGridSpanGrid::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onEnter) {
    // From an open cell editor the key arrives here before the cell is
    // committed; the span input then runs when the editor closes.
    if (state() != QAbstractItemView::EditingState) onEnter();
    e->accept();
    return;
  }
  QTableWidget::keyPressEvent(e);
}

// The base class closes the editor first, so the committed text is already in the cell when
// onEnter reads it.
void TGridSpanGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableWidget::closeEditor(editor, hint);
  // Enter in the cell editor commits the cell and then is the span input's.
  if (hint == QAbstractItemDelegate::SubmitModelCache && onEnter) onEnter();
}

// --- creation ----------------------------------------------------------------------

TGridLine::TGridLine(const std::filesystem::path& workFolder, int32_t gridColor, QWidget* parent)
    : QDialog(parent), workFolder_(workFolder), gridColor_(gridColor) {
  // The object name and the widget names set below are the ones the form's parts are looked up by.
  setObjectName("GridLine");
  setWindowTitle(QString::fromUtf8("通り芯（基準線）"));
  QFont f(QString::fromUtf8("ＭＳ Ｐゴシック"));
  f.setPixelSize(12);
  setFont(f);
  // Must run before the Hide and colour calls below, which use the widgets it creates.
  BuildUi();
  // FormCreate: span grid and info panel hidden, drawing and rulers fill
  // their boxes, the colour settings on the drawing area.
  HideSpanGrid();
  HideInfoPanel();
  dragging_ = false;
  // The colour passed in applies until showEvent repaints with 0xFFFFFF.
  DisplayColorSet(gridColor_);
  scrollTimer_.setInterval(60);
  // Ticks every 60 ms while a left-button drag is in progress. It is started on press and stopped
  // on release, on close, or by AutoScroll itself.
  connect(&scrollTimer_, &QTimer::timeout, this, [this] { AutoScroll(); });
  // Maximising resizes the viewport, which refits the drawing through resizeEvent and the viewport
  // event filter.
  setWindowState(Qt::WindowMaximized);
}

// Takes the work folder and grid colour from the second menu's data.
TGridLine::TGridLine(const TSecondMenuData& menu, QWidget* parent)
    : TGridLine(menu.WorkFolder, menu.GridColor, parent) {}

// Buttons are stored in BitBtn at their own index, 1 to 13, and slot 0 stays unused. Button 11 has
// no caption and no mode and is given zero width, so it takes no room in the bar.
QPushButton* TGridLine::ModeButton(int index, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), Panel2);
  b->setObjectName(QString("BitBtn%1").arg(index));
  b->setFixedSize(index == 11 ? 0 : 49, 22);
  b->setAccessibleName(b->text().isEmpty() ? b->objectName() : b->text());
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoDefault(false);  // Enter belongs to the boxes and the span grid
  BitBtn[static_cast<size_t>(index)] = b;
  return b;
}

// Builds one labelled input: a 40-pixel label and a 58-pixel box at height y, 98 pixels together,
// which is the info panel's width. The dialog filters the box's keys, so BoxKey sees Enter, Esc
// and the arrow keys first.
QLineEdit* TGridLine::AddBox(QWidget* panel, const char* name, const char* label, int y) {
  auto* l = new QLabel(QString::fromUtf8(label), panel);
  l->setGeometry(0, y, 40, 13);
  l->setAutoFillBackground(true);
  QPalette pl = l->palette();
  pl.setColor(QPalette::Window, FromWinColor(8421440));
  pl.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(pl);
  l->setAlignment(Qt::AlignCenter);
  auto* e = new QLineEdit("0", panel);
  e->setObjectName(name);
  e->setGeometry(40, y, 58, 13);
  e->setAttribute(Qt::WA_InputMethodEnabled, false);
  l->setBuddy(e);
  e->setAccessibleName(l->text());
  e->installEventFilter(this);
  return e;
}

// Layout cells: row 0 is the tool bar across both columns; row 1 is the corner label and the X
// ruler; row 2 is the Y ruler and the drawing; row 3 is the span grid across both columns.
void TGridLine::BuildUi() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);

  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  auto* bar = new QHBoxLayout(Panel2);
  bar->setContentsMargins(2, 2, 2, 2);
  bar->setSpacing(1);
  // Slots 0 and 11 are empty, matching the buttons that have no mode.
  const char* captions[14] = {"",       "基準線", "点移動", "線上点", "線外点", "線追加", "Ｒ追加",
                              "点線削", "点削除", "線削除", "通り名", "",       "Zoom",   "全図"};
  // Button 13 fits the whole drawing. Buttons whose mode is 0 (only 11 apart from 13) get no click
  // handler.
  for (int i = 1; i <= 13; ++i) {
    QPushButton* b = ModeButton(i, captions[i]);
    bar->addWidget(b);
    if (i == 13) {
      connect(b, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    } else if (kButtonMode[static_cast<size_t>(i)] != 0) {
      const int32_t mode = kButtonMode[static_cast<size_t>(i)];
      connect(b, &QPushButton::clicked, this, [this, mode] { EnterMode(mode); });
    }
  }
  lblXspn = new QLabel("X=0.000m", Panel2);
  lblXspn->setObjectName("lblXspn");
  lblYspn = new QLabel("Y=0.000m", Panel2);
  lblYspn->setObjectName("lblYspn");
  bar->addSpacing(8);
  bar->addWidget(lblXspn);
  bar->addSpacing(8);
  bar->addWidget(lblYspn);
  // A zero-size box that receives focus when the info panel is hidden, so keystrokes stop reaching
  // the panel's input boxes.
  edDummy = new QLineEdit(Panel2);
  edDummy->setObjectName("edDummy");
  edDummy->setAccessibleName("edDummy");
  edDummy->setFixedSize(0, 0);
  bar->addWidget(edDummy);
  // Zero width, so it cannot be seen. Its click reports duplicate grid points.
  btcheckg = new QPushButton(Panel2);
  btcheckg->setObjectName("btcheckg");
  btcheckg->setAccessibleName("btcheckg");
  btcheckg->setFixedSize(0, 22);
  btcheckg->setAutoDefault(false);
  connect(btcheckg, &QPushButton::clicked, this, [this] { btcheckgClick(); });
  bar->addWidget(btcheckg);
  bar->addStretch(1);
  grid->addWidget(Panel2, 0, 0, 1, 2);

  Panel7 = new QLabel("XY", this);
  Panel7->setObjectName("Panel7");
  Panel7->setFixedSize(18, 18);
  Panel7->setAlignment(Qt::AlignCenter);
  Panel7->setAutoFillBackground(true);
  grid->addWidget(Panel7, 1, 0);

  // The ruler boxes show no scroll bars. AlignRulers scrolls them to the drawing's scroll values.
  auto makeRulerBox = [this](const char* name) {
    auto* box = new QScrollArea(this);
    box->setObjectName(name);
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not resizable, so the paint box keeps the size ResizeDrawing gives it instead of being
    // fitted to the viewport.
    box->setWidgetResizable(false);
    return box;
  };
  sbxStreetX = makeRulerBox("sbxStreetX");
  sbxStreetX->setFixedHeight(18);
  pbStreetX = new TGridPaintBox(this, TGridPaintBox::kXRuler, nullptr);
  pbStreetX->setObjectName("pbStreetX");
  sbxStreetX->setWidget(pbStreetX);
  grid->addWidget(sbxStreetX, 1, 1);

  sbxStreetY = makeRulerBox("sbxStreetY");
  sbxStreetY->setFixedWidth(18);
  pbStreetY = new TGridPaintBox(this, TGridPaintBox::kYRuler, nullptr);
  pbStreetY->setObjectName("pbStreetY");
  sbxStreetY->setWidget(pbStreetY);
  grid->addWidget(sbxStreetY, 2, 0);

  sbxPBbase = new QScrollArea(this);
  sbxPBbase->setObjectName("sbxPBbase");
  sbxPBbase->setFrameShape(QFrame::NoFrame);
  sbxPBbase->setWidgetResizable(false);
  sbxPBbase->horizontalScrollBar()->setSingleStep(kScrollStep);
  sbxPBbase->verticalScrollBar()->setSingleStep(kScrollStep);
  pbGrid = new TGridPaintBox(this, TGridPaintBox::kDrawing, nullptr);
  pbGrid->setObjectName("pbGrid");
  sbxPBbase->setWidget(pbGrid);
  // Lets eventFilter refit the drawing whenever the visible area changes size.
  sbxPBbase->viewport()->installEventFilter(this);
  // Each scroll of the drawing, by bar or by AutoScroll, moves the rulers with it.
  connect(sbxPBbase->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { AlignRulers(); });
  connect(sbxPBbase->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { AlignRulers(); });
  grid->addWidget(sbxPBbase, 2, 1);
  // Only the drawing's row and column stretch, so the rulers and the span grid keep their fixed
  // sizes.
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(1, 1);

  // Row 0 holds the X spans and row 1 the Y spans.
  sgrSpan = new TGridSpanGrid(2, kSpanColumns, this);
  sgrSpan->setObjectName("sgrSpan");
  sgrSpan->setAccessibleName(QString::fromUtf8("スパン"));
  sgrSpan->horizontalHeader()->hide();
  sgrSpan->verticalHeader()->hide();
  sgrSpan->horizontalHeader()->setDefaultSectionSize(kSpanColumnWidth);
  QFont sf(QString::fromUtf8("ＭＳ Ｐゴシック"));
  sf.setPixelSize(13);
  sf.setFixedPitch(true);
  sgrSpan->setFont(sf);
  // Rows of 18 pixels, or as high as a line of the font takes.
  sgrSpan->verticalHeader()->setMinimumSectionSize(1);
  // For example, a 13-pixel font line gives max(18, 17) = 18, and a 16-pixel line gives 20.
  sgrSpan->verticalHeader()->setDefaultSectionSize(std::max(18, sgrSpan->fontMetrics().height() + 4));
  // Any key or click starts editing a cell, so a span can be typed straight in.
  sgrSpan->setEditTriggers(QAbstractItemView::AllEditTriggers);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < kSpanColumns; ++c) sgrSpan->setItem(r, c, new QTableWidgetItem());
  sgrSpan->onEnter = [this] { SpanEnter(); };
  grid->addWidget(sgrSpan, 3, 0, 1, 2);

  // The info panel on the drawing's visible area.
  pnInfo = new QFrame(sbxPBbase->viewport());
  pnInfo->setObjectName("pnInfo");
  pnInfo->setFrameShape(QFrame::Box);
  lbInfo = new QLabel(pnInfo);
  lbInfo->setObjectName("lbInfo");
  lbInfo->setAlignment(Qt::AlignCenter);
  lbInfo->setAutoFillBackground(true);
  QPalette ip = lbInfo->palette();
  ip.setColor(QPalette::Window, FromWinColor(0xD5FBF9));
  lbInfo->setPalette(ip);
  // All sub-panels start hidden. PlaceInfoPanel shows the one that belongs to the current mode.
  auto sub = [this](const char* name) {
    auto* f = new QFrame(pnInfo);
    f->setObjectName(name);
    f->hide();
    return f;
  };
  // Boxes at y 0 and 13 stack to 26 pixels, the extra height PlaceInfoPanel gives these two modes.
  pnInfoXingMove = sub("pnInfoXingMove");
  edXingMoveX = AddBox(pnInfoXingMove, "edXingMoveX", "←X→", 0);
  edXingMoveY = AddBox(pnInfoXingMove, "edXingMoveY", "↑Y↓", 13);
  pnInfoXY = sub("pnInfoXY");
  edLocalX = AddBox(pnInfoXY, "edLocalX", "←X→", 0);
  edLocalY = AddBox(pnInfoXY, "edLocalY", "↑Y↓", 13);
  pnInfoAddOnLine = sub("pnInfoAddOnLine");
  // Clicking this button cycles through the kinds of points to add on a segment. Its caption names
  // the chosen kind.
  bbAddOnLine = new QPushButton(QString::fromUtf8("実    長"), pnInfoAddOnLine);
  bbAddOnLine->setObjectName("bbAddOnLine");
  bbAddOnLine->setAccessibleName(bbAddOnLine->text());
  bbAddOnLine->setGeometry(0, 0, 40, 12);
  bbAddOnLine->setAutoDefault(false);
  connect(bbAddOnLine, &QPushButton::clicked, this, [this] { bbAddOnLineClick(); });
  edLocalXY = new QLineEdit("0", pnInfoAddOnLine);
  edLocalXY->setObjectName("edLocalXY");
  edLocalXY->setGeometry(40, 0, 58, 12);
  edLocalXY->setAttribute(Qt::WA_InputMethodEnabled, false);
  edLocalXY->setAccessibleName(bbAddOnLine->text());
  edLocalXY->installEventFilter(this);
  pnInfoR = sub("pnInfoR");
  edLocalR = AddBox(pnInfoR, "edLocalR", "R出面長", 0);
  pnInfoStreetName = sub("pnInfoStreetName");
  edStreetName = AddBox(pnInfoStreetName, "edStreetName", "通り名", 0);
  pnInfoMsg = sub("pnInfoMsg");
  // Two 15-pixel hint rows, 30 pixels in all, which is the street mode's extra height.
  auto hint = [this](const char* name, int y) {
    auto* l = new QLabel(pnInfoMsg);
    l->setObjectName(name);
    l->setGeometry(0, y, 98, 15);
    l->setAutoFillBackground(true);
    QPalette hp = l->palette();
    hp.setColor(QPalette::Window, FromWinColor(0x80FFFF));
    l->setPalette(hp);
    return l;
  };
  pnInfoMsg1 = hint("pnInfoMsg1", 0);
  pnInfoMsg2 = hint("pnInfoMsg2", 15);
}

// The background cache is filled with pbGrid's window colour, so Invalidate is needed to rebuild
// it in the new colour.
void TGridLine::DisplayColorSet(int32_t bgr) {
  const QColor c = FromWinColor(bgr);
  for (QWidget* w : {static_cast<QWidget*>(Panel7), static_cast<QWidget*>(pbStreetX),
                     static_cast<QWidget*>(pbStreetY), static_cast<QWidget*>(pbGrid)}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
  }
  Invalidate();
}

// --- show and close ------------------------------------------------------------------

void TGridLine::showEvent(QShowEvent* e) {
  // Spontaneous shows come from the window system, for example a restore, and must not reload the
  // grid or reset the mode.
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  try {
    // After a successful load, button 1 changes its caption to the re-input one. On a FileError
    // the message is shown and the editor still opens.
    if (LoadGridLine(Data, workFolder_)) BitBtn[1]->setText(QString::fromUtf8("再入力"));
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  UpdateLengthLabels();
  DisplayColorSet(0xFFFFFF);
  // kModeNone on the first opening in a run, and kModeBaseLines after any accepted close.
  Data.EditMode = g_openMode;
  HighlightModeButton();
  FillView();
}

void TGridLine::btcheckgClick() { ReportDuplicatePoints(Data.Model); }

// QDialog's own closeEvent calls reject while the dialog is visible. closing_ is set before that
// call, so reject lets the close through and the checks are not run a second time.
void TGridLine::closeEvent(QCloseEvent* e) {
  if (!closing_) {
    // Either check can keep the editor open by ignoring the event. A FileError during the save
    // keeps it open as well.
    if (CloseKeepsOpen(Data.Model)) {
      e->ignore();
      return;
    }
    try {
      if (!CloseGridLine(Data, workFolder_, G().FloorCount)) {
        e->ignore();
        return;
      }
    } catch (const FileError& err) {
      ShowError(err.what());
      e->ignore();
      return;
    }
    // Later openings start in base-line mode.
    g_openMode = kModeBaseLines;
    closing_ = true;
  }
  scrollTimer_.stop();
  QDialog::closeEvent(e);
}

// Esc reaches this method through QDialog's key handling. While closing_ is false, nothing
// happens.
void TGridLine::reject() {
  // The editor has no cancel: Esc outside the boxes does nothing, and the
  // window's close box ends it through the close checks.
  if (closing_) QDialog::reject();
}

// A zoomed drawing keeps its size and scrolls instead. Only the fitted view follows the window.
void TGridLine::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (!zoomed_) FillView();
}

// --- modes ---------------------------------------------------------------------------

void TGridLine::HighlightModeButton() {
  for (int i = 1; i <= 13; ++i) {
    QPushButton* b = BitBtn[static_cast<size_t>(i)];
    QPalette p = b->palette();
    const bool current = kButtonMode[static_cast<size_t>(i)] != 0 &&
                         kButtonMode[static_cast<size_t>(i)] == Data.EditMode;
    p.setColor(QPalette::ButtonText, current ? Qt::red : Qt::black);
    b->setPalette(p);
  }
}

// Keeps the mode but clears the edit state in progress, the span grid, the info panel and the zoom
// band.
void TGridLine::ResetEdit() {
  ResetEditState(Data);
  HideSpanGrid();
  HideInfoPanel();
  zoomBand_ = false;
  Invalidate();
}

// Like ResetEdit, but also leaves every mode.
void TGridLine::ResetMode() {
  Data.EditMode = kModeNone;
  ResetEdit();
}

// Zoom only clears the edit state; every other mode first leaves the old one. Base-line mode then
// shows the span grid and offers re-input. If re-input is declined and a grid file exists with
// more than one line, the grid is hidden again. Otherwise it stays open for the first input.
void TGridLine::EnterMode(int32_t mode) {
  if (mode == kModeZoom) {
    ResetEdit();
    Data.EditMode = kModeZoom;
    zoomBand_ = true;
    HighlightModeButton();
    return;
  }
  ResetMode();
  Data.EditMode = mode;
  HighlightModeButton();
  if (mode != kModeBaseLines) return;
  // Evaluated before AskReinput runs, from the grid file's presence and the line count at that
  // moment.
  const bool asks = ExistsNoCase(workFolder_, kGridFileName) && Data.Model.LineCount() > 1;
  ShowSpanGrid();
  if (AskReinput(Data, workFolder_)) {
    BlankSpanGrid();
    UpdateLengthLabels();
    ShowSpanGrid();
    Invalidate();
  } else if (asks) {
    HideSpanGrid();
  }
}

// Also zeroes the remembered ruler offsets, so AlignRulers compares against 0 and sets the rulers
// again wherever they differ.
void TGridLine::BitBtn13Click() {
  FillView();
  rulerOffsetX_ = rulerOffsetY_ = 0;
  AlignRulers();
}

// After the caption changes, focus goes back to the length box so typing can go on.
void TGridLine::bbAddOnLineClick() {
  Data.AddOnLineKind = NextAddOnLineKind(Data.AddOnLineKind);
  bbAddOnLine->setText(Q(AddOnLineKindCaption(Data.AddOnLineKind)));
  edLocalXY->setAccessibleName(bbAddOnLine->text());
  edLocalXY->setFocus();
}

// --- span grid -----------------------------------------------------------------------

void TGridLine::ShowSpanGrid() {
  // Example: two 18-pixel rows, a 1-pixel frame on each side and a 16-pixel scroll bar give 54, so
  // the grid takes 55 pixels.
  if (Data.EditMode != kModeBaseLines) return;
  // 55 pixels, or the two rows with the sideways scroll bar when they take
  // more.
  const int rows = sgrSpan->rowHeight(0) + sgrSpan->rowHeight(1) + 2 * sgrSpan->frameWidth() +
                   sgrSpan->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sgrSpan);
  sgrSpan->setFixedHeight(std::max(55, rows));
  // Starts at the first span cell of the X row. Column 0 holds the labels.
  sgrSpan->setCurrentCell(0, 1);
  sgrSpan->setFocus();
}

// A zero height keeps the grid in its layout row while giving it no room.
void TGridLine::HideSpanGrid() { sgrSpan->setFixedHeight(0); }

// Clears columns 1 to 49 of both rows. The labels in column 0 stay.
void TGridLine::BlankSpanGrid() {
  for (int r = 0; r < 2; ++r)
    for (int c = 1; c <= std::min(100, kSpanColumns - 1); ++c) sgrSpan->item(r, c)->setText(QString());
  FitSpanColumns();
}

// Reads the spans between count lines, from columns 1 to count-1. For example, count 4 reads
// columns 1, 2 and 3, giving three spans. Reading stops at column 49. A blank cell is written back
// as "0". On text that is not a number, the error is shown and false is returned, leaving cells
// only partly filled.
bool TGridLine::SpanCells(int row, int count, std::vector<double>& cells) {
  cells.clear();
  for (int c = 1; c < count && c < kSpanColumns; ++c) {
    QTableWidgetItem* it = sgrSpan->item(row, c);
    if (it->text().trimmed().isEmpty()) it->setText("0");
    double v = 0;
    if (!TryTextToReal(it->text().trimmed().toStdString(), v)) {
      ShowError("'" + it->text().toStdString() + "' is not a valid floating point value");
      return false;
    }
    cells.push_back(v);
  }
  return true;
}

// Each span column is as wide as its texts, at least the designed 50
// pixels; the grid scrolls sideways through them.
void TGridLine::FitSpanColumns() {
  for (int c = 0; c < sgrSpan->columnCount(); ++c)
    sgrSpan->setColumnWidth(c, std::max(kSpanColumnWidth, GridColumnNeed(sgrSpan, c)));
}

// The tool-bar labels show the model's total X and Y lengths.
void TGridLine::UpdateLengthLabels() {
  lblXspn->setText(Q(XLengthLabel(Data.Model)));
  lblYspn->setText(Q(YLengthLabel(Data.Model)));
}

// Enter on a filled cell writes back its formatted value and moves one column right, but not past
// column 49. Enter on an empty cell whose right neighbour is also empty ends the row: row 0 goes
// to the start of row 1, and row 1 finishes the input. Whatever happens, the base grid is then
// rebuilt from both rows.
void TGridLine::SpanEnter() {
  if (Data.EditMode != kModeBaseLines) return;
  int row = std::max(0, sgrSpan->currentRow());
  int col = std::max(1, sgrSpan->currentColumn());
  auto cellText = [this](int r, int c) {
    return c < kSpanColumns ? sgrSpan->item(r, c)->text().trimmed() : QString();
  };
  const QString text = cellText(row, col);
  GridModel& m = Data.Model;
  if (!text.isEmpty()) {
    double v = 0;
    if (!TryTextToReal(text.toStdString(), v)) {
      ShowError("'" + text.toStdString() + "' is not a valid floating point value");
      return;
    }
    if (const auto shown = SpanCellText(v)) {
      sgrSpan->item(row, col)->setText(Q(*shown));
      if (col + 1 < kSpanColumns) ++col;
    }
  } else if (cellText(row, col + 1).isEmpty()) {
    if (row == 0) {
      row = 1;
      col = 1;
    } else {
      // The end of the span input.
      if (!FindDuplicatePoints(m).empty()) {
        FinishSpanInput(m);  // reports the pairs and refuses
        return;
      }
      // The cursor returns to the start of row 0 whether the finish succeeded or not.
      if (FinishSpanInput(m)) {
        HideSpanGrid();
        BitBtn[1]->setText(QString::fromUtf8("再入力"));
        UpdateLengthLabels();
      }
      row = 0;
      col = 1;
    }
  }
  sgrSpan->setCurrentCell(row, col);
  // The line count grows with the cursor. For example, in row 0 at column 3 the X count becomes at
  // least 3, so SpanCells reads columns 1 and 2.
  int32_t nX = m.XLineCount, nY = m.YLineCount;
  if (row == 0)
    nX = std::max(nX, col);
  else
    nY = std::max(nY, col);
  sgrSpan->item(0, 0)->setText(QString("X%1").arg(nX) + QString::fromUtf8("通"));
  sgrSpan->item(1, 0)->setText(QString("Y%1").arg(nY) + QString::fromUtf8("通"));
  std::vector<double> xCells, yCells;
  // If a cell holds text that is not a number, the model is not rebuilt on this Enter.
  if (!SpanCells(0, nX, xCells) || !SpanCells(1, nY, yCells)) return;
  BuildBaseGrid(m, nX, nY, xCells, yCells);
  FitSpanColumns();
  UpdateLengthLabels();
  Invalidate();
}

// --- info panel ------------------------------------------------------------------------

void TGridLine::HideInfoPanel() {
  // Focus moves to edDummy, so the hidden boxes get no more keys. The title label is moved far to
  // the left with empty text.
  pnInfo->setGeometry(0, 0, 0, 0);
  pnInfo->hide();
  edDummy->setFocus();
  lbInfo->setText(QString());
  lbInfo->move(-1000, lbInfo->y());
}

// extra is the height of the sub-panel below the 12-pixel title. Modes without a sub-panel keep
// -2, which gives a 10-pixel panel. The panel sits 18 pixels right of and below the pointer, and
// flips to the other side when it would come within 4 pixels of the view's edge. Example: in an
// 800-pixel-wide view with the pointer at x 700, 718 + 98 = 816 is more than 796, so x becomes 700
// - 18 - 98 = 584.
void TGridLine::PlaceInfoPanel() {
  int extra = -2;
  QFrame* panel = nullptr;
  switch (Data.EditMode) {
    case kModeMovePoint: extra = 26; panel = pnInfoXingMove; break;
    case kModePointOffLine: extra = 26; panel = pnInfoXY; break;
    case kModePointsOnLine: extra = 12; panel = pnInfoAddOnLine; break;
    case kModeAddArc: extra = 12; panel = pnInfoR; break;
    case kModeStreet: extra = 30; panel = pnInfoMsg; break;
    case kModeStreetName: extra = 12; panel = pnInfoStreetName; break;
    default: break;
  }
  for (QFrame* f : {pnInfoXingMove, pnInfoXY, pnInfoAddOnLine, pnInfoR, pnInfoStreetName, pnInfoMsg})
    f->setVisible(f == panel);
  const int w = 98, h = extra + 12;
  const QPoint at = PointerInView();
  const QSize vis = sbxPBbase->viewport()->size();
  int x = at.x() + 18, y = at.y() + 18;
  if (x + w > vis.width() - 4) x = at.x() - 18 - w;
  if (y + h > vis.height() - 4) y = at.y() - 18 - h;
  pnInfo->setGeometry(x, y, w, h);
  lbInfo->setGeometry(0, 0, w, 12);
  lbInfo->setText(Q(Data.InfoText));
  // max(0, …) keeps the -2 of modes without a sub-panel from giving a negative height.
  if (panel) panel->setGeometry(0, 12, w, std::max(0, extra));
  pnInfo->show();
  // Keeps the panel above the drawing box, which shares the viewport as its parent.
  pnInfo->raise();
}

// An empty box counts as 0 and is shown as "0". False means the text is not a number, and the
// error has already been shown.
bool TGridLine::BoxValue(QLineEdit* box, double& value) {
  if (box->text().trimmed().isEmpty()) box->setText("0");
  if (TryTextToReal(box->text().trimmed().toStdString(), value)) return true;
  ShowError("'" + box->text().toStdString() + "' is not a valid floating point value");
  return false;
}

namespace {

// Returns the index of the first point in the kPointMarked state, or kGridNone when there is none.
int32_t SelectedPoint(const GridModel& m) {
  for (int32_t k = 0; k < m.PointCount(); ++k)
    if (m.Points[static_cast<size_t>(k)].State == kPointMarked) return k;
  return kGridNone;
}

}  // namespace

// A true result means the key was consumed and does not reach the box. Esc clears the edit but
// keeps the mode. In the X boxes, Enter or Down moves to the Y box, and in the Y boxes Up moves
// back. Enter in a Y box applies the values to the marked point, or adds an off-line point. Keys
// not handled here return false and edit the box normally.
bool TGridLine::BoxKey(QLineEdit* box, int key) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (key == Qt::Key_Escape) {
    ResetEdit();
    return true;
  }
  double v = 0, w = 0;
  if (box == edXingMoveX || box == edLocalX) {
    if (enter || key == Qt::Key_Down) {
      (box == edXingMoveX ? edXingMoveY : edLocalY)->setFocus();
      return true;
    }
  } else if (box == edXingMoveY || box == edLocalY) {
    if (key == Qt::Key_Up) {
      (box == edXingMoveY ? edXingMoveX : edLocalX)->setFocus();
      return true;
    }
    if (enter) {
      if (box == edXingMoveY) {
        const int32_t k = SelectedPoint(Data.Model);
        if (k != kGridNone && BoxValue(edXingMoveX, v) && BoxValue(edXingMoveY, w))
          ApplyPointMove(Data.Model, k, static_cast<float>(v), static_cast<float>(w));
      } else if (BoxValue(edLocalX, v) && BoxValue(edLocalY, w)) {
        AddPointOffLine(Data, static_cast<float>(v), static_cast<float>(w));
      }
      // The edit is reset even when a value failed to parse. The error has been shown by then.
      ResetEdit();
      return true;
    }
  } else if (box == edLocalXY && enter) {
    if (BoxValue(edLocalXY, v))
      AddPointsOnSegment(Data, Data.PickedSegment, Data.AddOnLineKind, static_cast<float>(v));
    ResetEdit();
    return true;
  } else if (box == edLocalR && enter) {
    if (!BoxValue(edLocalR, v)) return true;
    // Rises within ±0.1 are refused. For example, 0.05 is refused and -0.5 gives a preview.
    if (std::fabs(v) <= 0.1) {
      ShowError(kMsgNoCircle);
      return true;
    }
    Data.ArcPhase = 2;
    ComputeArcPreview(Data, Data.FirstPoint, Data.SecondPoint, static_cast<float>(v));
    Invalidate();
    return true;
  } else if (box == edStreetName && enter) {
    // The name goes to the hovered line, if there is one. The mode then returns from name entry to
    // street selection.
    if (Data.HoverLine != kGridNone)
      SetLineName(Data.Model, Data.HoverLine, edStreetName->text().toStdString());
    Data.EditMode = kModeStreet;
    ResetEdit();
    return true;
  }
  return false;
}

// Catches key presses from every filtered line edit, and resizes of the drawing's visible area.
bool TGridLine::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
      if (BoxKey(box, static_cast<QKeyEvent*>(e)->key())) return true;
    }
  } else if (watched == sbxPBbase->viewport() && e->type() == QEvent::Resize) {
    if (!zoomed_) FillView();
  }
  return QDialog::eventFilter(watched, e);
}

// --- drawing ------------------------------------------------------------------------------

void TGridLine::Invalidate() {
  ++generation_;
  if (pbGrid) pbGrid->update();
  if (pbStreetX) pbStreetX->update();
  if (pbStreetY) pbStreetY->update();
}

// Copies the drawing's scroll values to the rulers. A ruler is set only when its remembered offset
// or its own scroll value differs.
void TGridLine::AlignRulers() {
  const int h = sbxPBbase->horizontalScrollBar()->value();
  const int v = sbxPBbase->verticalScrollBar()->value();
  if (h != rulerOffsetX_ || sbxStreetX->horizontalScrollBar()->value() != h) {
    sbxStreetX->horizontalScrollBar()->setValue(h);
    rulerOffsetX_ = h;
  }
  if (v != rulerOffsetY_ || sbxStreetY->verticalScrollBar()->value() != v) {
    sbxStreetY->verticalScrollBar()->setValue(v);
    rulerOffsetY_ = v;
  }
}

// Example: with a 16-pixel scroll bar, extra is 18, so a 1000×700 drawing gets a 1018-pixel X
// ruler and a 718-pixel Y ruler.
void TGridLine::ResizeDrawing(int w, int h) {
  pbGrid->resize(w, h);
  // The rulers are as long as the drawing plus the room of a scroll bar, so
  // that they can follow it to its far end.
  const int extra = sbxPBbase->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
  pbStreetX->resize(w + extra, 18);
  pbStreetY->resize(18, h + extra);
  Invalidate();
}

// The scroll bars are turned off before the viewport is measured, so the drawing fills the whole
// area.
void TGridLine::FillView() {
  zoomed_ = false;
  sbxPBbase->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sbxPBbase->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ResizeDrawing(sbxPBbase->viewport()->width(), sbxPBbase->viewport()->height());
  sbxPBbase->horizontalScrollBar()->setValue(0);
  sbxPBbase->verticalScrollBar()->setValue(0);
  AlignRulers();
}

// The rulers are aligned during each paint, so they keep in step however the drawing was moved.
// The layout is recomputed for the box's current size.
void TGridLine::pbGridPaint(QPainter& p, const QRect& area) {
  AlignRulers();
  const int w = pbGrid->width(), h = pbGrid->height();
  LayoutGrid(Data, w, h);
  // The plain drawing of the visible part, redrawn when the model, the
  // states or the view changed.
  const QRect visible =
      QRect(-pbGrid->pos(), sbxPBbase->viewport()->size()).intersected(pbGrid->rect());
  // The cache is rebuilt when the generation, the visible area or the box size changed.
  // pbGrid->pos() is minus the scroll offset: scrolled to (200, 100), the box sits at (-200,
  // -100), so the visible part starts at (200, 100) in drawing coordinates.
  if (backgroundGeneration_ != generation_ || backgroundArea_ != visible ||
      backgroundSize_ != pbGrid->size() || background_.isNull()) {
    // Growing the image to at least 1×1 keeps it from being a null image when nothing is visible.
    background_ = QImage(visible.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    background_.fill(pbGrid->palette().color(QPalette::Window));
    QPainter bp(&background_);
    bp.translate(-visible.topLeft());
    PaintGrid(bp, Data, w, h);
    backgroundGeneration_ = generation_;
    backgroundArea_ = visible;
    backgroundSize_ = pbGrid->size();
  }
  // The rubber line and the zoom band are drawn on every paint outside the cache. A pointer move
  // therefore needs only update(), not a rebuild.
  p.setClipRect(area);
  p.drawImage(visible.topLeft(), background_);
  // Overlays.
  if (Data.RubberLine) DrawRubberLine(p, rubberFrom_, pointer_);
  if (dragging_ && zoomBand_) DrawZoomBand(p, QRect(dragStart_, dragEnd_));
}

// The rulers take the drawing's present layout themselves: they may be
// painted before the drawing after its size changed.
void TGridLine::pbStreetXPaint(QPainter& p) {
  LayoutGrid(Data, pbGrid->width(), pbGrid->height());
  p.fillRect(pbStreetX->rect(), pbStreetX->palette().color(QPalette::Window));
  // The ruler is painted across the box's width, which ResizeDrawing makes a scroll bar's width
  // longer than the drawing.
  PaintXRuler(p, Data.Model, pbStreetX->width());
  PaintXRulerNames(p, Data.Model);
}

void TGridLine::pbStreetYPaint(QPainter& p) {
  LayoutGrid(Data, pbGrid->width(), pbGrid->height());
  p.fillRect(pbStreetY->rect(), pbStreetY->palette().color(QPalette::Window));
  PaintYRuler(p, Data.Model, pbStreetY->width(), pbStreetY->height());
  PaintYRulerNames(p, Data.Model);
}

// Converts from drawing to visible-area coordinates. For example, a pointer at (500, 300) scrolled
// by (200, 100) is at (300, 200) in the view.
QPoint TGridLine::PointerInView() const { return pointer_ + pbGrid->pos(); }

// --- mouse ------------------------------------------------------------------------------

void TGridLine::pbGridMouseDown(const QPoint& pos, Qt::MouseButton button) {
  rightButton_ = button == Qt::RightButton;
  pointer_ = pos;
  if (!dragging_ && !rightButton_) {
    dragStart_ = dragEnd_ = pos;
    dragging_ = true;
    scrollTimer_.start();
  }
  GridModel& m = Data.Model;
  auto startFirstPoint = [&] {
    Data.FirstPoint = Data.PickedPoint;
    if (Data.FirstPoint == kGridNone) return;
    GridPoint& pt = m.Points[static_cast<size_t>(Data.FirstPoint)];
    rubberFrom_ = PointPixel(pt);
    pt.State = kPointHover;
    Data.FirstPointSet = true;
  };
  if (Data.EditMode == kModeAddLine && !rightButton_) {
    startFirstPoint();
  } else if (Data.EditMode == kModeAddArc && !rightButton_) {
    // Phase 0 takes the arc's first point. Once a preview exists, each left click flips the arc's
    // side and recomputes it with the rise in the box.
    if (Data.ArcPhase == 0) {
      startFirstPoint();
    } else if (Data.HasArcPreview) {
      Data.ArcSide = -Data.ArcSide;
      double h = 0;
      if (BoxValue(edLocalR, h))
        ComputeArcPreview(Data, Data.FirstPoint, Data.SecondPoint, static_cast<float>(h));
    }
  } else if (Data.EditMode == kModeAddArc && rightButton_) {
    // With the rise box empty, a message is shown. Otherwise, once the arc is ready, it is
    // inserted and the edit ends.
    if (edLocalR->text().isEmpty()) {
      ShowMessage(kMsgEnterRise);
    } else if (Data.ArcReady) {
      HideInfoPanel();
      Data.FirstPointSet = Data.RubberLine = false;
      // Bounds-checked because FirstPoint may be kGridNone when no point was found on the press.
      if (Data.FirstPoint >= 0 && Data.FirstPoint < m.PointCount())
        m.Points[static_cast<size_t>(Data.FirstPoint)].State = kPointPlain;
      Data.ArcPhase = 0;
      Data.ExtendLine = {};
      InsertArcPreview(Data);
      ResetEdit();
    }
  }
  Invalidate();
}

// Without a button held, this keeps the hover state up to date. HoverLock freezes the hover state.
// Point modes highlight the point under the pointer, and the pointer snaps to that point's pixel,
// so the panel and the rubber line start from the point itself. Segment modes keep the last
// hovered segment when the pointer leaves every segment.
void TGridLine::pbGridMouseMove(const QPoint& pos) {
  if (dragging_ && zoomBand_) dragEnd_ = pos;
  pointer_ = pos;
  GridModel& m = Data.Model;
  bool changed = false;
  if (!Data.HoverLock) {
    switch (Data.EditMode) {
      case kModeMovePoint:
      case kModePointOffLine:
      case kModeAddLine:
      case kModeAddArc:
      case kModeDeletePointAndLines:
      case kModeDeletePoint: {
        if ((Data.EditMode == kModeAddLine || Data.EditMode == kModeAddArc) && Data.FirstPointSet)
          Data.RubberLine = true;
        const int32_t k = PointAtPixel(m, pos.x(), pos.y());
        if (k != Data.HoverPoint) {
          const int32_t first = Data.FirstPointSet ? Data.FirstPoint : kGridNone;
          HoverPoint(Data, k);
          // The first point of a line keeps its highlight.
          if (first != kGridNone) m.Points[static_cast<size_t>(first)].State = kPointHover;
          if (k != kGridNone) {
            pointer_ = PointPixel(m.Points[static_cast<size_t>(k)]);
            PlaceInfoPanel();
          }
          changed = true;
        }
        break;
      }
      case kModePointsOnLine:
      case kModeDeleteSegments: {
        const QPointF at = PixelToModel(Data, pos);
        const SegRef ref = SegmentAt(m, static_cast<float>(at.x()), static_cast<float>(at.y()),
                                     SegmentTolerance(Data.ViewScale));
        if (!ref.None() && !(ref == Data.HoverSegment)) {
          HoverSegment(Data, ref);
          PlaceInfoPanel();
          changed = true;
        }
        break;
      }
      case kModeStreet: {
        const QPointF at = PixelToModel(Data, pos);
        const SegRef ref = SegmentAt(m, static_cast<float>(at.x()), static_cast<float>(at.y()),
                                     SegmentTolerance(Data.ViewScale));
        if (HoverLine(Data, ref)) {
          pnInfoMsg1->setText(QString::fromUtf8("統 合  ［左ﾏｳｽ］"));
          pnInfoMsg2->setText(QString::fromUtf8("決   定  ［右ﾏｳｽ］"));
          PlaceInfoPanel();
          changed = true;
        }
        break;
      }
      default:
        break;
    }
  }
  // A hover change rebuilds the background. A plain move only repaints the overlays over the
  // cached image.
  if (changed)
    Invalidate();
  else
    pbGrid->update();
}

// Ends any drag, then completes the step for the current mode. Left releases pick or toggle; right
// releases apply or confirm. Every branch ends with a full Invalidate.
void TGridLine::pbGridMouseUp(const QPoint& pos) {
  pointer_ = pos;
  if (dragging_) {
    scrollTimer_.stop();
    dragging_ = false;
    pbGrid->update();
  }
  GridModel& m = Data.Model;
  const bool right = rightButton_;
  const int32_t picked = Data.PickedPoint;
  const bool pickedValid = picked >= 0 && picked < m.PointCount();
  switch (Data.EditMode) {
    case kModeMovePoint:
      if (right) {
        const int32_t k = SelectedPoint(m);
        double v = 0, w = 0;
        if (k != kGridNone && BoxValue(edXingMoveX, v) && BoxValue(edXingMoveY, w))
          ApplyPointMove(m, k, static_cast<float>(v), static_cast<float>(w));
        ResetEdit();
      } else if (pickedValid && CheckPointMovable(m, picked)) {
        GridPoint& pt = m.Points[static_cast<size_t>(picked)];
        pt.State = kPointMarked;
        PlaceInfoPanel();
        edXingMoveX->setText(Q(FormatFloatFixed(pt.DX, 3)));
        edXingMoveY->setText(Q(FormatFloatFixed(pt.DY, 3)));
        edXingMoveX->setFocus();
      }
      break;
    case kModePointOffLine:
      if (right) {
        double v = 0, w = 0;
        if (BoxValue(edLocalX, v) && BoxValue(edLocalY, w))
          AddPointOffLine(Data, static_cast<float>(v), static_cast<float>(w));
        ResetEdit();
      } else if (pickedValid) {
        m.Points[static_cast<size_t>(picked)].State = kPointMarked;
        PlaceInfoPanel();
        edLocalX->setFocus();
      }
      break;
    case kModePointsOnLine:
      if (right) {
        double v = 0;
        if (BoxValue(edLocalXY, v))
          AddPointsOnSegment(Data, Data.PickedSegment, Data.AddOnLineKind, static_cast<float>(v));
        ResetEdit();
      } else if (!Data.HoverSegment.None()) {
        Data.PickedSegment = Data.HoverSegment;
        m.Lines[static_cast<size_t>(Data.PickedSegment.Line)]
            .Segments[static_cast<size_t>(Data.PickedSegment.Segment)]
            .State = kSegMarked;
        bbAddOnLine->setText(Q(AddOnLineKindCaption(Data.AddOnLineKind)));
        edLocalXY->setAccessibleName(bbAddOnLine->text());
        PlaceInfoPanel();
        edLocalXY->setFocus();
      }
      break;
    case kModeAddLine:
      // The point under the release becomes the second end. The line is added only when both ends
      // exist.
      Data.SecondPoint = picked;
      if (Data.FirstPointSet && Data.FirstPoint != kGridNone && Data.SecondPoint != kGridNone) {
        Data.FirstPointSet = Data.RubberLine = false;
        m.Points[static_cast<size_t>(Data.FirstPoint)].State = kPointPlain;
        AddStraightLine(Data, Data.FirstPoint, Data.SecondPoint);
        ResetEdit();
      }
      break;
    case kModeAddArc:
      // A release off the points (or a press that found none) leaves an end
      // missing, which is refused as a full circle as well.
      if (!right && Data.ArcPhase == 0) {
        Data.SecondPoint = picked;
        Data.RubberLine = false;
        if (!CheckArcEnds(Data.FirstPoint, Data.SecondPoint)) {
          ResetEdit();
        } else {
          Data.ArcPhase = 1;
          Data.ArcReady = false;
          PlaceInfoPanel();
          edLocalR->setFocus();
        }
      }
      break;
    case kModeDeletePointAndLines:
      if (right)
        ConfirmPointAndLinesDelete(Data);
      else if (pickedValid)
        TogglePointAndLines(m, picked);
      break;
    case kModeDeleteSegments:
      if (right)
        ConfirmSegmentDelete(Data);
      else if (!Data.HoverSegment.None())
        ToggleSegmentMark(m, Data.HoverSegment);
      break;
    case kModeStreet:
      if (right) {
        if (const auto name = BeginStreetName(Data)) {
          edStreetName->setText(Q(*name));
          PlaceInfoPanel();
          edStreetName->setFocus();
        }
      } else if (Data.HoverLine != kGridNone) {
        ToggleChainLine(Data, Data.HoverLine);
      }
      break;
    case kModeDeletePoint:
      if (right)
        ConfirmPointDelete(Data);
      else if (pickedValid)
        TogglePointDelete(m, picked);
      break;
    // Both buttons zoom. rightButton_ decides in ZoomToRect whether a click zooms in or out.
    case kModeZoom:
      ZoomToRect();
      break;
    case kModeStreetName:
      if (right) {
        MergeChain(Data, edStreetName->text().toStdString());
        Data.EditMode = kModeStreet;
        ResetEdit();
      }
      break;
    default:
      break;
  }
  Invalidate();
}

// --- zoom and scrolling --------------------------------------------------------------

void TGridLine::ZoomToRect() {
  const QRect r = QRect(dragStart_, dragEnd_).normalized();
  // Clearing the band ends points stops the band from being drawn again.
  dragStart_ = dragEnd_ = QPoint();
  const QSize vis = sbxPBbase->viewport()->size();
  const QPoint scroll(sbxPBbase->horizontalScrollBar()->value(),
                      sbxPBbase->verticalScrollBar()->value());
  double g = 1;
  QPoint c;
  const bool click = r.width() <= 20 || r.height() <= 20;
  if (click) {
    g = rightButton_ ? 0.8 : 1.2;
    c = pointer_;
  } else {
    g = std::min(static_cast<double>(vis.width()) / r.width(),
                 static_cast<double>(vis.height()) / r.height());
    c = r.center();
  }
  const int w = Pix(g * pbGrid->width()), h = Pix(g * pbGrid->height());
  // Sizes of ten views or more are refused, and nothing changes. A size smaller than the view in
  // either direction falls back to the fitted view.
  if (w >= 10 * vis.width() || h >= 10 * vis.height()) return;
  if (w < vis.width() || h < vis.height()) {
    FillView();
    return;
  }
  zoomed_ = true;
  sbxPBbase->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sbxPBbase->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ResizeDrawing(w, h);
  const QPoint o = c - scroll;  // the centre within the visible area
  // A click keeps the zoomed point under the pointer. Example: c = (400, 300) with no scroll and g
  // = 1.2 moves the point to (480, 360), so scrolling by (80, 60) leaves it at (400, 300) on
  // screen. A band instead puts its centre in the middle of the view.
  int sx = Pix(g * c.x()) - o.x(), sy = Pix(g * c.y()) - o.y();
  if (!click) {
    sx += o.x() - vis.width() / 2;
    sy += o.y() - vis.height() / 2;
  }
  sbxPBbase->horizontalScrollBar()->setValue(sx);
  sbxPBbase->verticalScrollBar()->setValue(sy);
  AlignRulers();
}

// While the pointer is outside the visible area during a drag, each tick scrolls 20 pixels toward
// it. Once the drag has ended, the timer stops itself.
void TGridLine::AutoScroll() {
  if (!dragging_) {
    scrollTimer_.stop();
    return;
  }
  const QPoint at = PointerInView();
  const QSize vis = sbxPBbase->viewport()->size();
  QScrollBar* hb = sbxPBbase->horizontalScrollBar();
  QScrollBar* vb = sbxPBbase->verticalScrollBar();
  const QPoint before(hb->value(), vb->value());
  if (at.x() < 0) hb->setValue(hb->value() - kScrollStep);
  if (at.x() > vis.width()) hb->setValue(hb->value() + kScrollStep);
  if (at.y() < 0) vb->setValue(vb->value() - kScrollStep);
  if (at.y() > vis.height()) vb->setValue(vb->value() + kScrollStep);
  const QPoint moved = QPoint(hb->value(), vb->value()) - before;
  if (moved.isNull()) return;
  // The pointer stays where it is on the screen: in the drawing it moved.
  pointer_ += moved;
  if (zoomBand_) dragEnd_ = pointer_;
  pbGrid->update();
}

}  // namespace vorb
