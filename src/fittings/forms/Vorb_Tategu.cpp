/*
 * Builds and runs the fittings register dialog. A splitter holds a dockable reference-drawing pane
 * and the content: shape sketches, drawing chooser, hint lines and grid. The grid mirrors d_ both
 * ways. itemChanged writes edits into d_ unless showing_ is set, and ShowCell/ShowRows fill the
 * grid from d_ with showing_ set, so that echo is skipped. Enter and Shift+Delete arrive from the
 * cell delegate or from the grid's own key filter; they run the data's step, redraw, and reopen an
 * editor through GoTo. The register is read on first show and written on close and before
 * printing, each time after PullGrid commits any open editor.
 */
#include "fittings/forms/Vorb_Tategu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "common/forms/PrintPreview.h"
#include "shell/draw/FitFont.h"
#include "fittings/TategOutline.h"
#include "fittings/draw/TateguPrint.h"
#include "fittings/draw/TateguSketch.h"
#include "fittings/forms/TateguCells.h"
#include "lists/LstFiles.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// One shape's sketch.
class SketchView : public QWidget {
 public:
  // The fixed 108-pixel square gives the sketch strip a known size hint, from which the scroll box
  // takes its height.
  SketchView(int shape, QWidget* parent) : QWidget(parent), shape_(shape) {
    setObjectName(QString("Image%1").arg(shape));
    setAccessibleName(QString("形状%1").arg(shape));
    setFixedSize(108, 108);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    DrawFittingSketch(p, rect(), shape_);
  }

 private:
  int shape_;
};

// Each entry becomes one line of the read-only hint memo; the empty entry gives a blank line.
const char* kHints[] = {"<SHIFT>+<DEL>で一行抹消ができます。", "",
                        "VorbFN ver3.**は異形建具に未対応です。（1）のみ利用できます。",
                        "VorbJSなどで作成された異形建具は自動的に名称先頭にCHG_が付加され形状は（1）に変更され呼び込まれます",
                        "。"};

// The wall-beam column, its width share, the advice button and the girder picker all follow this
// global test, which is read afresh at each call.
bool WallMode() { return G().WallModeCode == kWallModeCode; }

}  // namespace

std::function<bool(const fs::path&)>& Tfm_Tategu::DrawingOpener() {
  // A function-local static, so a replacement set once serves every window. The default hands the
  // file to the desktop as a local-file URL and returns whether that worked.
  static std::function<bool(const fs::path&)> open = [](const fs::path& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(PathText(file))));
  };
  return open;
}

Tfm_Tategu::Tfm_Tategu(const fs::path& workFolder, const fs::path& shareFolder, QWidget* parent)
    : QDialog(parent), work_(workFolder), share_(shareFolder) {
  setObjectName("fm_Tategu");
  setWindowTitle("建具開口");
  BuildControls();
  resize(1024, 700);
  // Maximized after the 1024x700 resize, so that size is the one the window returns to when
  // restored.
  setWindowState(Qt::WindowMaximized);
}

// An editor still open when the window goes commits its text into the
// grid; the data it would reach is gone by then.
Tfm_Tategu::~Tfm_Tategu() { disconnect(sgrTategu, nullptr, this, nullptr); }

void Tfm_Tategu::BuildControls() {
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(2);
  auto* bar = new QMenuBar(this);
  bar->setObjectName("MainMenu1");
  bar->setNativeMenuBar(false);
  top->setMenuBar(bar);
  QAction* print = bar->addAction("印刷");
  print->setObjectName("Print1");
  connect(print, &QAction::triggered, this, &Tfm_Tategu::Print1Click);
  QMenu* sort = bar->addMenu("並べ替え");
  sort->setObjectName("N1");
  QAction* byName = sort->addAction("名称ごと");
  byName->setObjectName("N2");
  connect(byName, &QAction::triggered, this, &Tfm_Tategu::N2Click);

  // The reference pane docks on any side of the rest of the window.
  split_ = new QSplitter(Qt::Vertical, this);
  split_->setObjectName("Splitter1");
  split_->setChildrenCollapsible(false);
  Panel3 = new QFrame(split_);
  Panel3->setObjectName("Panel3");
  Panel3->setFrameShape(QFrame::StyledPanel);
  auto* pl = new QVBoxLayout(Panel3);
  pl->setContentsMargins(4, 0, 4, 0);
  drawingName_ = new QLabel(Panel3);
  drawingName_->setObjectName("WebBrowser1");
  drawingName_->setWordWrap(true);
  pl->addWidget(drawingName_);
  // The 1x1 minimum lets DockPane shrink the reference pane to a sliver when no drawing is chosen.
  Panel3->setMinimumSize(1, 1);

  content_ = new QWidget(split_);
  auto* cl = new QVBoxLayout(content_);
  cl->setContentsMargins(0, 0, 0, 0);
  cl->setSpacing(2);
  auto* upper = new QHBoxLayout;
  upper->addWidget(BuildSketches(), 1);
  auto* side = new QVBoxLayout;
  side->addWidget(BuildChooser());
  Memo1 = new QPlainTextEdit(content_);
  Memo1->setObjectName("Memo1");
  Memo1->setAccessibleName("説明");
  Memo1->setReadOnly(true);
  for (const char* l : kHints) Memo1->appendPlainText(QString::fromUtf8(l));
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setFixedWidth(340);
  side->addWidget(Memo1, 1);
  upper->addLayout(side);
  cl->addLayout(upper);

  auto* lower = new QHBoxLayout;
  // The grid leaves out the data's column 0 and row 0: those supply the row-number header and the
  // column headings. Data cell (r, c) therefore sits at grid cell (r-1, c-1).
  sgrTategu = new QTableWidget(kTateguRows, kTateguColumns - 1, content_);
  sgrTategu->setObjectName("sgrTategu");
  sgrTategu->setAccessibleName("建具開口");
  QStringList heads, numbers;
  for (int c = 1; c < kTateguColumns; ++c) heads << Q(d_.Cell(0, c));
  for (int r = 1; r <= kTateguRows; ++r) numbers << Q(d_.Cell(r, 0));
  sgrTategu->setHorizontalHeaderLabels(heads);
  sgrTategu->setVerticalHeaderLabels(numbers);
  sgrTategu->verticalHeader()->setDefaultSectionSize(20);
  sgrTategu->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgrTategu->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgrTategu->setSelectionMode(QAbstractItemView::SingleSelection);
  sgrTategu->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  sgrTategu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The delegate reports 0-based grid coordinates, while CellEnter takes 1-based data ones.
  delegate_ = new TateguCellDelegate([this](int r, int c) { CellEnter(r + 1, c + 1); }, [this] { ShiftDelete(); },
                                     sgrTategu);
  sgrTategu->setItemDelegate(delegate_);
  // The grid filter sees Enter and Shift+Delete when no editor is open; the viewport filter
  // follows resizes and double clicks.
  sgrTategu->installEventFilter(this);
  sgrTategu->viewport()->installEventFilter(this);
  connect(sgrTategu, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    // Filling the grid from d_ also fires this signal; the showing_ guard keeps those echoes from
    // being written back.
    if (!showing_) d_.Cell(it->row() + 1, it->column() + 1) = it->text().toStdString();
  });
  lower->addWidget(sgrTategu, 1);

  Panel1 = new QFrame(content_);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::StyledPanel);
  auto* p1 = new QVBoxLayout(Panel1);
  lbxWallG = new QListWidget(Panel1);
  lbxWallG->setObjectName("lbxWallG");
  lbxWallG->setAccessibleName("壁梁");
  lbxWallG->setSortingEnabled(true);
  Button1 = new QPushButton("閉じる", Panel1);
  Button1->setObjectName("Button1");
  p1->addWidget(lbxWallG);
  p1->addWidget(Button1);
  Panel1->setFixedHeight(300);
  // The girder picker stays hidden until a double click in wall mode shows it; its close button
  // only hides it again.
  Panel1->hide();
  connect(Button1, &QPushButton::clicked, Panel1, &QWidget::hide);
  connect(lbxWallG, &QListWidget::itemClicked, this, &Tfm_Tategu::lbxWallGClick);
  auto* pickerColumn = new QVBoxLayout;
  pickerColumn->addWidget(Panel1);
  pickerColumn->addStretch();
  lower->addLayout(pickerColumn);
  cl->addLayout(lower, 1);

  // Sits over the grid's header; LayOutColumns positions it and gives it zero width outside wall
  // mode.
  btAdvice = new QToolButton(sgrTategu);
  btAdvice->setObjectName("btAdvice");
  btAdvice->setText("？");
  btAdvice->setAccessibleName("壁梁の説明");
  btAdvice->installEventFilter(this);

  split_->addWidget(Panel3);
  split_->addWidget(content_);
  split_->setStretchFactor(1, 1);
  top->addWidget(split_, 1);
}

QWidget* Tfm_Tategu::BuildSketches() {
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  // Two rows of eight sketches, all in view at the window's size.
  auto* strip = new QWidget;
  auto* g = new QGridLayout(strip);
  g->setContentsMargins(2, 2, 2, 2);
  g->setSpacing(2);
  // Shape s goes to row (s-1)/8 and column (s-1)%8, so shape 9 lands at row 1, column 0.
  for (int s = 1; s <= kFittingShapes; ++s) g->addWidget(new SketchView(s, strip), (s - 1) / 8, (s - 1) % 8);
  ScrollBox1->setWidget(strip);
  ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Fixed to the strip's natural height plus the frame on both sides, so both rows of sketches fit
  // its height.
  ScrollBox1->setFixedHeight(strip->sizeHint().height() + 2 * ScrollBox1->frameWidth());
  // Its full width when the window has room; narrower (scrolling) beside
  // a reference pane docked left or right.
  ScrollBox1->setMinimumWidth(0);
  ScrollBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return ScrollBox1;
}

QWidget* Tfm_Tategu::BuildChooser() {
  auto* Panel5 = new QWidget(this);
  Panel5->setObjectName("Panel5");
  auto* h = new QHBoxLayout(Panel5);
  h->setContentsMargins(0, 0, 0, 0);
  ComboBox1 = new QComboBox(Panel5);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setAccessibleName("参考図面");
  ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  h->addWidget(ComboBox1, 1);
  auto* Panel4 = new QWidget(Panel5);
  Panel4->setObjectName("Panel4");
  auto* a = new QHBoxLayout(Panel4);
  a->setContentsMargins(0, 0, 0, 0);
  const char* arrows[4] = {"↑", "↓", "←", "→"};
  const char* names[4] = {"上に表示", "下に表示", "左に表示", "右に表示"};
  for (int side = 0; side < 4; ++side) {
    auto* b = new QToolButton(Panel4);
    b->setObjectName(QString("BitBtn%1").arg(side + 1));
    b->setText(QString::fromUtf8(arrows[side]));
    b->setAccessibleName(QString::fromUtf8(names[side]));
    // The side index follows the arrow order (0 top, 1 bottom, 2 left, 3 right), matching how
    // DockPane reads it.
    connect(b, &QToolButton::clicked, this, [this, side] { DockPane(side); });
    a->addWidget(b);
  }
  h->addWidget(Panel4);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &Tfm_Tategu::ComboBox1Change);
  return Panel5;
}

int Tfm_Tategu::PaneSide() const { return paneSide_; }
int Tfm_Tategu::PaneSize() const { return paneSize_; }

void Tfm_Tategu::DockPane(int side) {
  paneSide_ = side;
  ComboBox1->setProperty("tag", side);
  // Sides 0 and 1 stack vertically and sides 2 and 3 sit side by side. Sides 0 and 2 put the pane
  // first.
  split_->setOrientation(side <= 1 ? Qt::Vertical : Qt::Horizontal);
  split_->insertWidget(side == 0 || side == 2 ? 0 : 1, Panel3);
  const int whole = side <= 1 ? split_->height() : split_->width();
  const bool first = side == 0 || side == 2;
  // The content gets what is left after the pane and the handle, at least 1. For example, a
  // 700-pixel-high splitter with a 5-pixel handle and paneSize_ 100 docked on top gives {100,
  // 595}.
  const int rest = std::max(1, whole - paneSize_ - split_->handleWidth());
  split_->setSizes(first ? QList<int>{paneSize_, rest} : QList<int>{rest, paneSize_});
}

void Tfm_Tategu::ComboBox1Change(int index) {
  // Index 0 is the "none" entry and collapses the pane to 1 pixel. Any other entry names a file in
  // the share folder: it is shown in the label, handed to the opener, and the pane gets 100
  // pixels.
  if (index <= 0) {
    drawingName_->clear();
    paneSize_ = 1;
  } else {
    const fs::path file = share_ / PathOf(ComboBox1->itemText(index).toStdString());
    drawingName_->setText(ComboBox1->itemText(index));
    paneSize_ = 100;
    DrawingOpener()(file);
  }
  DockPane(paneSide_);
}

void Tfm_Tategu::LayOutColumns() {
  // The row numbers and the columns take 18 units with the wall-beam
  // column, 15 without, so that they fill the grid beside its scroll bar.
  const int inner = sgrTategu->width() - 2 * sgrTategu->frameWidth() - sgrTategu->verticalScrollBar()->sizeHint().width();
  // Example: with 900 pixels inside in wall mode, u = 50. The header and column 0 take 50 each,
  // the next two 150 each, and the five others 100 each, making 18 units.
  const int u = inner / (WallMode() ? 18 : 15);
  sgrTategu->verticalHeader()->setFixedWidth(u);
  const int widths[kTateguColumns - 1] = {u, 3 * u, WallMode() ? 3 * u : 0, 2 * u, 2 * u, 2 * u, 2 * u, 2 * u};
  for (int c = 0; c < kTateguColumns - 1; ++c) sgrTategu->setColumnWidth(c, widths[c]);
  sgrTategu->setColumnHidden(kColWallBeam - 1, !WallMode());
  // This puts the button 10 pixels into the third grid column, which is the one given zero width
  // outside wall mode.
  const int x = u + widths[0] + widths[1] + 10;
  btAdvice->setGeometry(x, 2, WallMode() ? sgrTategu->horizontalHeader()->height() - 2 : 0,
                        sgrTategu->horizontalHeader()->height() - 4);
}

void Tfm_Tategu::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  LayOutColumns();
}

void Tfm_Tategu::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Setup runs only on the first show; later shows leave the grid and data as they are.
  if (shown_) return;
  shown_ = true;
  setWindowTitle("建具開口");
  // The data keeps the wall mode as it stood at first show.
  d_.WallStructureMode = WallMode();
  LayOutColumns();
  {
    // The grid's letters: twice the size at which ten wide digits fit the
    // name column and half a row, less two.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    painter.setFont(sgrTategu->font());
    const int s = FitFontToRect(painter, QRect(0, 0, sgrTategu->columnWidth(kColName - 1), 20),
                                QStringLiteral("１２３４５６７８９０"));
    painter.end();
    QFont font = sgrTategu->font();
    // For example, if 9-point text fits, the grid uses 16 points; the size is never below 1 point.
    font.setPointSize(std::max(1, 2 * s - 2));
    sgrTategu->setFont(font);
  }
  LoadRegisterGirders();
  // A failed read is reported, and the window still opens showing whatever d_ holds.
  try {
    d_.Tategu_Read(work_);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  ShowRows();
  {
    // Blocked so that filling the list does not run ComboBox1Change and open a drawing.
    const QSignalBlocker block(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItem("参考図面None");
    QStringList files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(share_, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      const QString name = Q(PathText(entry.path().filename()));
      // Only regular files whose name contains PDF in any case and has no underscore are listed. A
      // directory error ends the listing silently.
      if (name.toUpper().contains("PDF") && !name.contains('_')) files << name;
    }
    files.sort();
    ComboBox1->addItems(files);
    ComboBox1->setCurrentIndex(0);
  }
  // With no drawing chosen, the pane starts docked on top at 1 pixel.
  paneSize_ = 1;
  DockPane(0);
  sgrTategu->setFocus();
  GoTo(1, kColName);
}

void Tfm_Tategu::LoadRegisterGirders() {
  lbxWallG->clear();
  LstLists lists;
  LoadLstFiles(lists, kLstGirder, work_, G().FloorCount);
  QStringList names;
  // Girder names from every floor up to the list limit are merged in floor order without
  // duplicates; the list widget then sorts them.
  for (int32_t f = 1; f <= std::min<int32_t>(G().FloorCount, kLstMaxFloorEntry); ++f)
    for (const GirderLstRec& g : lists.Girder[static_cast<size_t>(f)])
      if (!names.contains(Q(g.Name))) names << Q(g.Name);
  lbxWallG->addItems(names);
}

// An empty cell with no item gets no item. An existing item is rewritten only when its text
// differs, which avoids needless itemChanged signals.
void Tfm_Tategu::ShowCell(int row, int col) {
  QTableWidgetItem* it = sgrTategu->item(row - 1, col - 1);
  const QString text = Q(d_.Cell(row, col));
  if (!it) {
    if (text.isEmpty()) return;
    sgrTategu->setItem(row - 1, col - 1, new QTableWidgetItem(text));
  } else if (it->text() != text) {
    it->setText(text);
  }
}

void Tfm_Tategu::ShowRows() {
  // Without this flag, each filled cell would be written straight back into d_.
  showing_ = true;
  for (int r = 1; r <= kTateguRows; ++r)
    for (int c = 1; c < kTateguColumns; ++c) ShowCell(r, c);
  showing_ = false;
}

void Tfm_Tategu::PullGrid() {
  // Commits an open cell editor (its text reaches the data through
  // itemChanged).
  if (QWidget* f = QApplication::focusWidget(); f && f->parentWidget() == sgrTategu->viewport()) {
    emit delegate_->commitData(f);
    emit delegate_->closeEditor(f, QAbstractItemDelegate::NoHint);
  }
}

// The cell becomes current with its editor open, so that typing goes on.
void Tfm_Tategu::GoTo(int row, int col) {
  if (sgrTategu->currentRow() != row - 1 || sgrTategu->currentColumn() != col - 1)
    sgrTategu->setCurrentCell(row - 1, col - 1);
  EditCurrent();
}

void Tfm_Tategu::EditCurrent() {
  // Deferred to the next event-loop turn, so the editor opens after the current key or click
  // handling is done. It is skipped if an editor already has focus or the grid is hidden.
  QTimer::singleShot(0, sgrTategu, [grid = sgrTategu] {
    const QWidget* f = QApplication::focusWidget();
    const bool editing = f && f->parentWidget() == grid->viewport();
    const QModelIndex index = grid->currentIndex();
    if (index.isValid() && !editing && grid->isVisible()) grid->edit(index);
  });
}

void Tfm_Tategu::CellEnter(int row, int col) {
  // Row or column 0 means there is no current cell. EnterKey leaves the next position in d_.Row
  // and d_.Col, and only the entered row is redrawn.
  if (row < 1 || col < 1) return;
  d_.EnterKey(row, col);
  showing_ = true;
  for (int c = 1; c < kTateguColumns; ++c) ShowCell(row, c);
  showing_ = false;
  sgrTategu->setFocus();
  GoTo(d_.Row, d_.Col);
}

void Tfm_Tategu::ShiftDelete() {
  const int row = sgrTategu->currentRow() + 1;
  const int col = sgrTategu->currentColumn() + 1;
  // The top visible row is taken before deletion and restored after the redraw, so the view does
  // not jump. rowAt gives -1 on an empty view, hence the clamp to 0.
  const int topRow = sgrTategu->rowAt(0);
  d_.DeleteRow(row);
  ShowRows();
  sgrTategu->scrollTo(sgrTategu->model()->index(std::max(topRow, 0), 0), QAbstractItemView::PositionAtTop);
  sgrTategu->setFocus();
  GoTo(row, std::max(col, 1));
}

bool Tfm_Tategu::eventFilter(QObject* watched, QEvent* event) {
  // These keys reach the grid itself only when no editor is open; inside an editor the delegate
  // handles them.
  if (watched == sgrTategu && event->type() == QEvent::KeyPress) {
    if (IsShiftDelete(event)) {
      ShiftDelete();
      return true;
    }
    if (IsEnterPress(event)) {
      CellEnter(sgrTategu->currentRow() + 1, sgrTategu->currentColumn() + 1);
      return true;
    }
  }
  if (watched == sgrTategu->viewport() && event->type() == QEvent::Resize) LayOutColumns();
  // The event is still passed on, so the cell editor opens as well as the picker.
  if (watched == sgrTategu->viewport() && event->type() == QEvent::MouseButtonDblClick && WallMode())
    sgrTateguDblClick();
  if (watched == btAdvice && event->type() == QEvent::FocusIn && WallMode())
    QTimer::singleShot(0, this, [] { ShowMessage(kWallBeamAdvice); });
  return QDialog::eventFilter(watched, event);
}

void Tfm_Tategu::sgrTateguDblClick() { Panel1->show(); }

void Tfm_Tategu::lbxWallGClick() {
  QListWidgetItem* it = lbxWallG->currentItem();
  // Picks land only in the wall-beam column; a click with another column current, or outside wall
  // mode, does nothing.
  if (!it || !WallMode() || sgrTategu->currentColumn() != kColWallBeam - 1) return;
  // An open editor is committed first, so its text cannot later overwrite the pick.
  PullGrid();
  const int row = sgrTategu->currentRow() + 1;
  d_.Cell(row, kColWallBeam) = it->text().toStdString();
  showing_ = true;
  ShowCell(row, kColWallBeam);
  showing_ = false;
  sgrTategu->setFocus();
  // Moves down one row in the same column and stays on the last row at the end, so names can be
  // picked down a column.
  GoTo(std::min(row + 1, kTateguRows), kColWallBeam);
}

void Tfm_Tategu::N2Click() {
  // Committed first, so a cell being typed is sorted with the rest.
  PullGrid();
  d_.SortByName();
  ShowRows();
}

void Tfm_Tategu::Write() {
  PullGrid();
  // Errors are shown rather than thrown, so closing and printing go on after a failed write.
  try {
    d_.Tategu_Write(work_);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
}

void Tfm_Tategu::Print1Click() {
  Write();
  // Written and read back, so the sheet shows the register as stored. Nothing prints when
  // RegisterPrintedRows returns 0.
  d_.ClearRows();
  try {
    d_.Tategu_Read(work_);
  } catch (const FileError& err) {
    ShowError(err.what());
  }
  ShowRows();
  if (RegisterPrintedRows(d_) == 0) return;
  PrintJob job;
  job.title = "建具開口印刷";
  job.landscape = true;
  const Tfm_TateguData snapshot = d_;
  const std::string project = G().BukkenHeader.ProjectName;
  // The callback holds copies of the data and project name, so edits made afterwards do not reach
  // the pages.
  job.draw = [snapshot, project](PageCanvas& c) { DrawRegisterPages(c, snapshot, project); };
  RunPrintJob(job, this);
}

void Tfm_Tategu::closeEvent(QCloseEvent* e) {
  // Every close writes the register, however it is triggered.
  Write();
  QDialog::closeEvent(e);
}

}  // namespace vorb
