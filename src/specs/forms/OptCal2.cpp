// The section-list page of the formula editor window.
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/draw/QtText.h"
#include "specs/OptCalSection.h"
#include "specs/draw/OptCalPicture.h"
#include "specs/forms/OptCal1.h"
#include "specs/forms/ShiyoGrid.h"

namespace vorb {

namespace {

// Each string goes through Q in order, so the labels keep the order of the vector they come from.
QStringList Texts(const std::vector<std::string>& v) {
  QStringList out;
  for (const std::string& s : v) out << Q(s);
  return out;
}

// A centred grey caption strip with a fixed 20-pixel height, used as the heading above each
// picture box.
QLabel* Head(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignCenter);
  l->setStyleSheet("background: #c0c0c0; border: 1px solid #808080;");
  l->setFixedHeight(20);
  return l;
}

// A one-row size grid. The row header is hidden, columns are fixed, and there are no scroll bars,
// so its whole content must fit: the fixed height of 44 leaves room for the 20-pixel header and
// one 20-pixel row. The input hints ask for Latin input without prediction, since the cells take
// sizes.
TShiyoGrid* SizeGrid(QWidget* parent, const char* name, const char* accessible, int cols) {
  auto* g = new TShiyoGrid(1, cols, parent);
  g->setObjectName(name);
  g->setAccessibleName(QString::fromUtf8(accessible));
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(20);
  g->horizontalHeader()->setFixedHeight(20);
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setFixedHeight(44);
  g->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
  return g;
}

}  // namespace

// The page is built hidden, with one column per picture and the bar grid on the right. Every
// callback wired below reads the page's state from d_, so the same widgets serve both the stair
// and the parapet page.
QWidget* TOptCal::BuildSectionPage() {
  pnListBase = new QWidget(this);
  pnListBase->setObjectName("pnListBase");
  pnListBase->hide();
  pnListBase->installEventFilter(this);
  auto* h = new QHBoxLayout(pnListBase);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(2);

  // Builds a column with its heading on top and a stretching paint box. The heading and box are
  // returned through the member references. The panel and its layout come back as a pair so the
  // caller can append a size grid under the picture.
  auto picture = [this](const char* panel, const char* head, const char* box, QLabel*& headLabel,
                        TOptPaintBox*& paintBox) {
    auto* w = new QWidget(pnListBase);
    w->setObjectName(panel);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    headLabel = Head(w, head);
    paintBox = new TOptPaintBox(w);
    paintBox->setObjectName(box);
    paintBox->setMouseTracking(true);
    paintBox->setMinimumSize(40, 40);
    v->addWidget(headLabel);
    v->addWidget(paintBox, 1);
    return std::make_pair(w, v);
  };
  // The main picture's heading also passes its events through this dialog's eventFilter. Its grid
  // starts with 9 columns, and LayoutSectionPage resets that count from SectionSizeColumns.
  auto [one, oneV] = picture("pnMice_ReBar1", "pnReBar1Head", "pbMice_ReBar1", pnReBar1Head, pbMice_ReBar1);
  pnMice_ReBar1 = one;
  pnReBar1Head->installEventFilter(this);
  sgrReBar1Edit = SizeGrid(one, "sgrReBar1Edit", "基本サイズ", 9);
  oneV->addWidget(sgrReBar1Edit);
  // The second column is the rail picture, with a fixed heading and a 3-column size grid.
  // LayoutSectionPage hides it on a parapet page.
  auto [two, twoV] = picture("pnMice_ReBar2", "Panel2", "pbMice_ReBar2", Panel2, pbMice_ReBar2);
  pnMice_ReBar2 = two;
  Panel2->setText(QString::fromUtf8(kRailHead));
  sgrReBar2Edit = SizeGrid(two, "sgrReBar2Edit", "手摺のサイズ", 3);
  twoV->addWidget(sgrReBar2Edit);

  pnListEdit = new QWidget(pnListBase);
  pnListEdit->setObjectName("pnListEdit");
  auto* lv = new QVBoxLayout(pnListEdit);
  lv->setContentsMargins(0, 0, 0, 0);
  // The grid starts at 17 rows by 4 columns until ShowSectionHeadings and LayoutSectionPage set
  // the real row count. It has no edit triggers, because typing goes through the edStepList box
  // laid over the cell.
  sgrListEdit = new QTableWidget(17, 4, pnListEdit);
  sgrListEdit->setObjectName("sgrListEdit");
  sgrListEdit->setAccessibleName("配筋");
  sgrListEdit->setToolTip("計算式です");
  sgrListEdit->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgrListEdit->setSelectionMode(QAbstractItemView::SingleSelection);
  sgrListEdit->setTabKeyNavigation(false);
  sgrListEdit->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgrListEdit->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgrListEdit->horizontalHeader()->setFixedHeight(22);
  sgrListEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgrListEdit->setStyleSheet("QHeaderView::section { background: #c0c0c0; padding: 0px; }");
  lv->addWidget(sgrListEdit);
  // The combo box is a child of the grid, not of the viewport. LayoutSectionPage sets it at (0,0)
  // with the row header's width, so it covers the grid's corner cell.
  cbStepType = new QComboBox(sgrListEdit);
  cbStepType->setObjectName("cbStepType");
  cbStepType->setAccessibleName("断面の選択");
  // The box is a child of the viewport, so the rectangles from visualRect can be used as its
  // geometry unchanged. Its key events pass through this dialog's eventFilter.
  edStepList = new QLineEdit(sgrListEdit->viewport());
  edStepList->setObjectName("edStepList");
  edStepList->setAccessibleName("配筋の入力");
  edStepList->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
  edStepList->hide();
  edStepList->installEventFilter(this);

  // These stretch factors, 10:4:6, suit the stair layout. LayoutSectionPage changes them when the
  // rail column is hidden.
  h->addWidget(pnMice_ReBar1, 10);
  h->addWidget(pnMice_ReBar2, 4);
  h->addWidget(pnListEdit, 6);

  // A stair picture spans both boxes, so its geometry takes both sizes. The markers are placed
  // again on every paint, which keeps PictureMove's hit tests in step with the drawn picture after
  // any resize.
  pbMice_ReBar1->OnPaint = [this](QPainter& p) {
    const int w = pbMice_ReBar1->width(), hh = pbMice_ReBar1->height();
    if (IsStairPage(d_)) {
      const StairPictureGeometry g = StairGeometry(w, hh, pbMice_ReBar2->width(), pbMice_ReBar2->height());
      PlaceStairMarkers(markers_, g);
      DrawStairMain(p, w, hh, g, markers_);
    } else {
      const ParapetPictureGeometry g = ParapetGeometry(w, hh);
      PlaceParapetMarkers(markers_, g);
      DrawParapet(p, w, hh, g, markers_);
    }
  };
  // The rail box draws only on a stair page. It computes the same geometry from both sizes, so the
  // markers it places agree with those of the main box.
  pbMice_ReBar2->OnPaint = [this](QPainter& p) {
    if (!IsStairPage(d_)) return;
    const int w = pbMice_ReBar2->width(), hh = pbMice_ReBar2->height();
    const StairPictureGeometry g = StairGeometry(pbMice_ReBar1->width(), pbMice_ReBar1->height(), w, hh);
    PlaceStairMarkers(markers_, g);
    DrawStairRail(p, w, hh, g, markers_);
  };
  pbMice_ReBar1->OnMove = [this](QPoint at) { PictureMove(false, at); };
  pbMice_ReBar2->OnMove = [this](QPoint at) { PictureMove(true, at); };

  // Enter in a size grid commits through SizeEnter. SizeKey decides which keys the grid keeps.
  sgrReBar1Edit->OnEnter = [this](int row, int col, const QString& t) { SizeEnter(1, row, col, t); };
  sgrReBar1Edit->OnKey = [this](int key, int, int) { return SizeKey(1, key); };
  sgrReBar2Edit->OnEnter = [this](int row, int col, const QString& t) { SizeEnter(2, row, col, t); };
  sgrReBar2Edit->OnKey = [this](int key, int, int) { return SizeKey(2, key); };
  // The click gives 0-based indices, which are turned into the 1-based cell PlaceStepListEditor
  // takes. A row for which SectionLineOfRow gives 0 has no bar line, so clicking it opens no box.
  connect(sgrListEdit, &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (SectionLineOfRow(d_, row + 1) == 0) return;
    PlaceStepListEditor(col + 1, row + 1);
  });
  connect(cbStepType, qOverload<int>(&QComboBox::activated), this, &TOptCal::StepTypeChanged);
  return pnListBase;
}

// --- opening and closing ---------------------------------------------------------------

void TOptCal::ToListClick() {
  // While the page is open, this button acts as cancel: CancelSectionPage runs and the page closes
  // without MakeSectionFormulas.
  if (d_.SectionPageOpen) {
    CancelSectionPage(d_);
    ClosePage();
    edName->setFocus();
    return;
  }
  OpenPage();
}

// This does nothing unless the page is open. MakeSectionFormulas writes the section into d_ before
// the page closes, and ShowRecord then redraws the formula window from that data.
void TOptCal::ToFormulaClick() {
  if (!d_.SectionPageOpen) return;
  MakeSectionFormulas(d_);
  ClosePage();
  ShowRecord();
  edName->setFocus();
}

// Any grid cell editor is hidden first, so none stays over the formula grids while the page shows.
// If OpenSectionPage returns false, nothing on screen changes except that focus goes back to the
// name box.
void TOptCal::OpenPage() {
  HideCellEditors();
  if (!OpenSectionPage(d_)) {
    edName->setFocus();
    return;
  }
  SetPageButtons(true);
  LayoutPanels();
  ShowSectionHeadings();
  LayoutSectionPage();
  {
    // Signals are blocked while the list is refilled. Index -1 leaves no item chosen, so the
    // placeholder, the working option's name, is shown.
    const QSignalBlocker b(cbStepType);
    cbStepType->clear();
    for (const std::string& item : SectionChoiceItems(d_)) cbStepType->addItem(Q(item));
    cbStepType->setPlaceholderText(Q(d_.WorkOpt.Name));
    cbStepType->setCurrentIndex(-1);
  }
  ShowSectionSizes();
  ShowSectionBars();
  // The hover state is reset before the first repaint, so the new page starts from these values
  // rather than from the previous page's.
  markers_.Highlighted = 9999;
  markers_.LastHit = -1;
  pbMice_ReBar1->update();
  pbMice_ReBar2->update();
  sgrReBar1Edit->setCurrentCell(0, 0);
  sgrReBar1Edit->setFocus();
}

// ClosePage changes no data; each caller cancels or makes the formulas before calling it.
void TOptCal::ClosePage() {
  edStepList->hide();
  SetPageButtons(false);
  LayoutPanels();
}

// The record buttons (and printing, which would store the option while
// the page still shows its section) rest while the page is open.
void TOptCal::SetPageButtons(bool open) {
  // The list button's caption switches to the cancel caption while the page is open, and the
  // to-formula button is shown only then.
  bnToList->setText(QString::fromUtf8(open ? kSectionCancelCaption : kSectionListCaption));
  bnToFormula->setVisible(open);
  for (QWidget* w : std::initializer_list<QWidget*>{btnErase, btBack, btFore, btNext, btnIni, cbCopyOpt, btREinput,
                                                    Button1})
    w->setEnabled(!open);
}

// This does nothing while the page is closed or before it is built. With a grid width of 503,
// colWidth is (503-3)/5 = 100: the row header and three columns get 100 each and the last column
// gets 96. A height of 376 gives rows of (376-16)/18 = 20 pixels, or 19 on a stair page, and never
// fewer than 16.
void TOptCal::LayoutSectionPage() {
  if (!d_.SectionPageOpen || !pnListBase) return;
  const bool stair = IsStairPage(d_);
  pnReBar1Head->setText(QString::fromUtf8(stair ? kStairHead : kParapetHead));
  pnMice_ReBar2->setVisible(stair);
  auto* h = static_cast<QHBoxLayout*>(pnListBase->layout());
  // On a parapet page the rail column is hidden, so the main picture and the bar grid share the
  // width 20:10.
  h->setStretchFactor(pnMice_ReBar1, stair ? 10 : 20);
  h->setStretchFactor(pnListEdit, stair ? 6 : 10);

  const int rows = SectionLastBarRow(d_);
  if (sgrListEdit->rowCount() != rows) sgrListEdit->setRowCount(rows);
  const int w = sgrListEdit->width(), hh = sgrListEdit->height();
  const int colWidth = std::max(30, (w - 3) / 5);
  sgrListEdit->verticalHeader()->setFixedWidth(colWidth);
  for (int c = 0; c < 4; ++c) sgrListEdit->setColumnWidth(c, colWidth - (c == 3 ? 4 : 0));
  const int rowHeight = std::max(16, (hh - 16) / 18 - (stair ? 1 : 0));
  for (int r = 0; r < rows; ++r) sgrListEdit->setRowHeight(r, rowHeight);
  cbStepType->setGeometry(0, 0, colWidth - 1, sgrListEdit->horizontalHeader()->height() - 1);
  cbStepType->raise();

  const int cols1 = SectionSizeColumns(d_);
  if (sgrReBar1Edit->columnCount() != cols1) sgrReBar1Edit->setColumnCount(cols1);
  const int w1 = sgrReBar1Edit->viewport()->width();
  // With a viewport 450 wide and 9 columns, each column gets 50 and the last gets 48, with at
  // least 20 each.
  for (int c = 0; c < cols1; ++c) sgrReBar1Edit->setColumnWidth(c, std::max(20, w1 / cols1 - (c == cols1 - 1 ? 2 : 0)));
  const int w2 = sgrReBar2Edit->viewport()->width();
  for (int c = 0; c < 3; ++c) sgrReBar2Edit->setColumnWidth(c, std::max(20, w2 / 3));
  // If the box is showing, it is placed again so it follows its resized cell.
  if (edStepList->isVisible()) PlaceStepListEditor(listCol_, listRow_);
}

// --- the page's texts ------------------------------------------------------------------------

void TOptCal::ShowSectionHeadings() {
  // The row count here comes from the headings. LayoutSectionPage may later set it to
  // SectionLastBarRow.
  const std::vector<std::string> heads = SectionRowHeadings(d_);
  sgrListEdit->setRowCount(static_cast<int>(heads.size()));
  sgrListEdit->setVerticalHeaderLabels(Texts(heads));
  sgrListEdit->setHorizontalHeaderLabels(Texts(SectionBarHeadings()));
  sgrReBar1Edit->setColumnCount(SectionSizeColumns(d_));
  sgrReBar1Edit->setHorizontalHeaderLabels(Texts(SectionSizeHeadings(d_)));
  sgrReBar2Edit->setHorizontalHeaderLabels(Texts(RailSizeHeadings()));
}

void TOptCal::ShowSectionSizes() {
  const std::vector<std::string> sizes = SectionSizeTexts(d_);
  // The main grid fills as many columns as there are texts. The rail grid always gets its 3 cells,
  // and those without a text are blanked.
  for (size_t c = 0; c < sizes.size(); ++c) sgrReBar1Edit->SetCell(0, static_cast<int>(c), Q(sizes[c]));
  const std::vector<std::string> rail = RailSizeTexts(d_);
  for (size_t c = 0; c < 3; ++c) sgrReBar2Edit->SetCell(0, static_cast<int>(c), c < rail.size() ? Q(rail[c]) : QString());
}

void TOptCal::ShowSectionBars() {
  // Missing items are created enabled and selectable but never editable. A row with a bar line
  // shows bars[line-1][c]; any other row stays blank.
  const auto bars = SectionBarTexts(d_);
  for (int r = 0; r < sgrListEdit->rowCount(); ++r)
    for (int c = 0; c < 4; ++c) {
      QTableWidgetItem* it = sgrListEdit->item(r, c);
      if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        sgrListEdit->setItem(r, c, it);
      }
      const int32_t line = SectionLineOfRow(d_, r + 1);
      it->setText(line > 0 ? Q(bars[static_cast<size_t>(line - 1)][static_cast<size_t>(c)]) : QString());
    }
}

// --- the bar grid's box ----------------------------------------------------------------------

void TOptCal::PlaceStepListEditor(int32_t col, int32_t row) {
  // The 1-based cell is kept so LayoutSectionPage can place the box again. Scrolling comes before
  // visualRect so the rectangle lies in the visible viewport. end(false) puts the caret after the
  // text without selecting it.
  listCol_ = col;
  listRow_ = row;
  const QModelIndex index = sgrListEdit->model()->index(row - 1, col - 1);
  sgrListEdit->setCurrentCell(row - 1, col - 1);
  sgrListEdit->scrollTo(index);
  edStepList->setGeometry(sgrListEdit->visualRect(index));
  const QTableWidgetItem* it = sgrListEdit->item(row - 1, col - 1);
  edStepList->setText(it ? it->text() : QString());
  edStepList->show();
  edStepList->raise();
  edStepList->setFocus();
  edStepList->end(false);
}

// Returns true when the key is used up here, and false to leave it to the edit box. Enter on a row
// without a bar line is swallowed. Otherwise the column picks the commit: 1 kind, 2 count, 3 first
// anchor, any other the second anchor. The text the commit returns goes into the grid, and
// BarCursorAfterEnter picks the next cell from it.
bool TOptCal::StepListKey(QKeyEvent* e) {
  const int32_t line = SectionLineOfRow(d_, listRow_);
  BarCursor to{listCol_, listRow_};
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      if (line == 0) return true;
      const std::string text = S(edStepList->text());
      std::string shown;
      switch (listCol_) {
        case 1: shown = CommitBarKindCell(d_, text, line); break;
        case 2: shown = CommitBarCountCell(d_, text, line); break;
        case 3: shown = CommitAnchor1Cell(d_, text, line); break;
        default: shown = CommitAnchor2Cell(d_, text, line); break;
      }
      sgrListEdit->item(listRow_ - 1, listCol_ - 1)->setText(Q(shown));
      to = BarCursorAfterEnter(d_, listCol_, listRow_, shown);
      break;
    }
    // Space only toggles the pitch in column 2 of a bar line. Anywhere else it goes to the edit
    // box as typed text.
    case Qt::Key_Space:
      if (listCol_ != 2 || line == 0) return false;
      edStepList->setText(Q(ToggleBarPitch(d_, line)));
      edStepList->end(false);
      return true;
    case Qt::Key_Left: to = MoveBarCursor(d_, listCol_, listRow_, OptMove::Left); break;
    case Qt::Key_Right: to = MoveBarCursor(d_, listCol_, listRow_, OptMove::Right); break;
    case Qt::Key_Up: to = MoveBarCursor(d_, listCol_, listRow_, OptMove::Up); break;
    case Qt::Key_Down: to = MoveBarCursor(d_, listCol_, listRow_, OptMove::Down); break;
    default: return false;
  }
  PlaceStepListEditor(to.Column, to.Row);
  return true;
}

// --- the size grids --------------------------------------------------------------------------

void TOptCal::SizeEnter(int32_t which, int row, int col, const QString& text) {
  TShiyoGrid* g = which == 1 ? sgrReBar1Edit : sgrReBar2Edit;
  const int32_t column = which == 1 ? col + 1 : col + 10;
  g->SetCell(row, col, Q(CommitSectionSize(d_, S(text), column)));
  if (col + 1 < g->columnCount()) {
    g->setCurrentCell(0, col + 1);
    return;
  }
  g->setCurrentCell(0, 0);
  if (which == 1 && IsStairPage(d_)) {
    sgrReBar2Edit->setCurrentCell(0, 0);
    sgrReBar2Edit->setFocus();
    return;
  }
  PlaceStepListEditor(1, 1);
}

bool TOptCal::SizeKey(int32_t, int key) {
  // Space, up and down keep the cell; left and right move along the row.
  return key == Qt::Key_Space || key == Qt::Key_Up || key == Qt::Key_Down;
}

// The index is the item the user picked. CopySectionBars copies bars from that choice into d_, and
// the whole bar grid is redrawn from it.
void TOptCal::StepTypeChanged(int index) {
  CopySectionBars(d_, index);
  ShowSectionBars();
}

// On a stair page the main picture tests markers 0 to 12 and the rail tests 13 to Count-1. On a
// parapet page only the main picture tests, markers 0 to 10, so the rail leaves hit at -1. When
// HoverMarker returns false nothing is repainted. Otherwise both boxes repaint, since they share
// markers_.
void TOptCal::PictureMove(bool rail, QPoint at) {
  int32_t hit = -1;
  if (IsStairPage(d_)) hit = rail ? HitMarker(markers_, 13, markers_.Count - 1, at.x(), at.y())
                                  : HitMarker(markers_, 0, 12, at.x(), at.y());
  else if (!rail) hit = HitMarker(markers_, 0, 10, at.x(), at.y());
  if (!HoverMarker(markers_, hit)) return;
  pbMice_ReBar1->update();
  pbMice_ReBar2->update();
}

}  // namespace vorb
