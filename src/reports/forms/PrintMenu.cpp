/*
 * Implements the print menu: a grid of floors by parts where cells are marked for printing, and a
 * print run that turns each checked level into its own print job. PrintMenu serves as the cell
 * store (PrintGridCells) for the page builders, which write into the grid while they walk the
 * tables, so the grid shows the run's progress. RunOrStop drives the run: it loads the tables,
 * calls RunLevel for each checked level to build page closures, then calls PrintLevel to print
 * them. The run and any stop click share PrintMenuData::PrintRunning, which processEvents lets a
 * second click on the same button clear mid-run. InstallPrintMenuOpeners connects all of this to
 * the calculation menu.
 */
#include "reports/forms/PrintMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

#include "calc/forms/CalcMenu1.h"
#include "common/UserIO.h"
#include "common/Files.h"
#include "common/forms/PrintPreview.h"
#include "reports/draw/PrintSheetDraw.h"
#include "reports/forms/PrintMenuTables.h"
#include "shell/TextUtils.h"

namespace vorb {

namespace {

// One corner column for floor names plus fifteen part columns: twelve fixed headers and three
// taken from MiscNames.
constexpr int kCols = 16;
const char* const kCorner = "全て";
const std::array<const char*, 12> kHeaders = {"基礎", "基礎柱", "耐圧版", "地中\r大梁", "地中\r小梁", "柱",
                                              "大梁", "小梁",   "床",     "土間",       "壁",         "階段"};

// Header texts carry '\r' where they break, so "地中\r大梁" is shown on two lines.
QString Shown(const QString& t) { return QString(t).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// Cells with text are filled and drawn centred in the largest font that
// fits, red while they are being printed.
class MarkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    // The item is first drawn with its text cleared, so the style paints only the background and
    // selection; the text is then drawn by hand at a fitted size.
    QStyleOptionViewItem o = opt;
    initStyleOption(&o, index);
    const QString text = o.text;
    o.text.clear();
    const QWidget* w = opt.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    if (text.isEmpty()) return;
    const QString shown = Shown(text);
    QRect r = opt.rect.adjusted(1, 2, -1, -1);
    QFont f = o.font;
    f.setPixelSize(FittedSize(f, shown, r.size()));
    p->save();
    p->setFont(f);
    const bool selected = opt.state & QStyle::State_Selected;
    // A cell whose text contains 印刷中 is always red, even when selected; otherwise the palette's
    // selected or normal text colour is used.
    p->setPen(text.contains(QStringLiteral("印刷中")) ? QColor(Qt::red)
              : selected ? opt.palette.color(QPalette::HighlightedText)
                         : opt.palette.color(QPalette::Text));
    p->drawText(r, Qt::AlignCenter, shown);
    p->restore();
  }

 private:
  // The largest pixel size, 40 down to 5, at which the text fits the box.
  // Measuring a text at every size loads a font for each, so the grid's few
  // texts keep their sizes per cell size and font.
  int FittedSize(QFont f, const QString& text, QSize box) const {
    // The key joins the font, the text and the box size, so a resized grid or a new font measures
    // again rather than reusing a stale size.
    const QString key = f.key() + QLatin1Char('|') + text + QLatin1Char('|') + QString::number(box.width()) +
                        QLatin1Char('x') + QString::number(box.height());
    if (auto it = fitted_.constFind(key); it != fitted_.cend()) return *it;
    int size = 40;
    for (; size > 4; --size) {
      f.setPixelSize(size);
      const QRect need = QFontMetrics(f).boundingRect(QRect(), Qt::AlignHCenter, text);
      if (need.width() <= box.width() && need.height() <= box.height()) break;
    }
    // The cache is emptied whole once it reaches 512 entries, which keeps it bounded without
    // tracking which entries are old.
    if (fitted_.size() >= 512) fitted_.clear();
    fitted_.insert(key, size);
    return size;
  }

  mutable QHash<QString, int> fitted_;
};

// The document title of a level's print job.
QString PrintLevelJobTitle(int level, PrintOrder order) {
  const bool byFloor = order == PrintOrder::ByFloor;
  // Levels 3 and 4 are named after the order chosen; any level outside 1..4 gets an empty title.
  switch (level) {
    case 1: return QStringLiteral("Vorb 計算式詳細");
    case 2: return QStringLiteral("Vorb 部位別階別集計表");
    case 3: return byFloor ? QStringLiteral("Vorb 部位別集計表") : QStringLiteral("Vorb 階別集計表");
    case 4: return byFloor ? QStringLiteral("Vorb 部位別総集計表") : QStringLiteral("Vorb 階別総集計表");
    default: return {};
  }
}

// The file proposed for a level's document when the previous level of the
// run went to the PDF file previousPdf: the same folder, the document's
// title as its name; empty when the previous level went to no file.
QString NextLevelPdf(const QString& previousPdf, const QString& title) {
  if (previousPdf.isEmpty()) return {};
  // For example, a previous file /out/a.pdf and the title "Vorb 部位別階別集計表" give /out/Vorb
  // 部位別階別集計表.pdf.
  return QFileInfo(previousPdf).absoluteDir().filePath(title + QStringLiteral(".pdf"));
}

}  // namespace

PrintMenuGrid::PrintMenuGrid(QWidget* parent) : QTableWidget(parent) {
  setObjectName(QStringLiteral("sgr_Prt_01"));
  setAccessibleName(QStringLiteral("印刷する階と部位"));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Contiguous selection lets a header click or drag replace the selection with one rectangle.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setItemDelegate(new MarkDelegate(this));
  setColumnCount(kCols);
  // The grid starts with the header row alone; FillHeaders adds one row per floor.
  setRowCount(1);
}

QTableWidgetSelectionRange PrintMenuGrid::Current() const {
  const auto ranges = selectedRanges();
  return ranges.isEmpty() ? QTableWidgetSelectionRange() : ranges.first();
}

void PrintMenuGrid::SelectData(int top, int left, int bottom, int right) {
  clearSelection();
  // With only the header row there is no data to select, so the selection stays empty.
  if (rowCount() < 2) return;
  // Corners are clamped into the data area and may come in either order: on a 4-row grid,
  // SelectData(0, 0, 5, 20) selects rows 1..3 and columns 1..15.
  top = std::clamp(top, 1, rowCount() - 1);
  bottom = std::clamp(bottom, 1, rowCount() - 1);
  left = std::clamp(left, 1, kCols - 1);
  right = std::clamp(right, 1, kCols - 1);
  // NoUpdate moves the current cell without letting the selection model replace the range set
  // next.
  setCurrentCell(top, left, QItemSelectionModel::NoUpdate);
  setRangeSelected(QTableWidgetSelectionRange(std::min(top, bottom), std::min(left, right), std::max(top, bottom),
                                              std::max(left, right)),
                   true);
}

void PrintMenuGrid::mousePressEvent(QMouseEvent* e) {
  const QModelIndex ix = indexAt(e->position().toPoint());
  if (ix.isValid() && e->button() == Qt::LeftButton && (ix.row() == 0 || ix.column() == 0)) {
    setFocus(Qt::MouseFocusReason);
    // The corner selects every data cell, a floor name its row, and a part header its column; the
    // base handler is skipped so header cells themselves are never selected.
    if (ix.row() == 0 && ix.column() == 0)
      SelectData(1, 1, rowCount() - 1, kCols - 1);
    else if (ix.column() == 0)
      SelectData(ix.row(), 1, ix.row(), kCols - 1);
    else
      SelectData(1, ix.column(), rowCount() - 1, ix.column());
    return;
  }
  QTableWidget::mousePressEvent(e);
}

void PrintMenuGrid::mouseMoveEvent(QMouseEvent* e) {
  const QModelIndex ix = indexAt(e->position().toPoint());
  const auto cur = Current();
  if ((e->buttons() & Qt::LeftButton) && ix.isValid() && cur.rowCount() > 0) {
    if (ix.column() == 0 && ix.row() > 0) {
      // The current range's top row acts as the anchor: with rows 3..3 selected, dragging to row 5
      // gives 3..5, and moving then to row 2 gives 2..5.
      const int top = ix.row() > cur.topRow() ? cur.topRow() : ix.row();
      const int bottom = ix.row() > cur.topRow() ? ix.row() : cur.bottomRow();
      SelectData(top, 1, bottom, kCols - 1);
      return;
    }
    if (ix.row() == 0 && ix.column() > 0) {
      // Columns follow the same anchor rule as rows, with the left column of the range as the
      // anchor.
      const int left = ix.column() > cur.leftColumn() ? cur.leftColumn() : ix.column();
      const int right = ix.column() > cur.leftColumn() ? ix.column() : cur.rightColumn();
      SelectData(1, left, rowCount() - 1, right);
      return;
    }
  }
  QTableWidget::mouseMoveEvent(e);
}

void PrintMenuGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  const QModelIndex ix = indexAt(e->position().toPoint());
  // The base handler is not called; header cells are emitted too, and ToggleCell ignores them.
  if (ix.isValid()) emit CellDoubleClicked(ix.row(), ix.column());
}

PrintMenu::PrintMenu(PrintMenuData data, QWidget* parent) : QDialog(parent), data_(std::move(data)) {
  setObjectName(QStringLiteral("Print_Form"));
  setWindowTitle(QString::fromStdString("積算基準印刷メニュー  （ " + data_.ProjectName + " ）"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(728, 492);

  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("pn_Prt_02"));
  auto* top = new QHBoxLayout(panel);
  top->setContentsMargins(4, 2, 4, 2);

  auto* levelBox = new QGroupBox(QStringLiteral("出力レベル "), panel);
  levelBox->setObjectName(QStringLiteral("rg_Prt_11"));
  auto* lv = new QVBoxLayout(levelBox);
  lv->setSpacing(0);
  const std::array<const char*, 4> captions = {"計算式詳細                   （レベル１）",
                                                "部位別階別集計             （レベル２）",
                                                "部位別集計／階別集計    （レベル３）",
                                                "部位別総集計表             （レベル４）"};
  for (size_t i = 0; i < 4; ++i) {
    levels_[i] = new QCheckBox(QString::fromUtf8(captions[i]), levelBox);
    levels_[i]->setObjectName(QStringLiteral("chb_Prt_1%1").arg(i + 1));
    lv->addWidget(levels_[i]);
  }
  top->addWidget(levelBox);

  auto* orderBox = new QGroupBox(QStringLiteral("出力順序"), panel);
  orderBox->setObjectName(QStringLiteral("rg_Prt_12"));
  auto* ov = new QVBoxLayout(orderBox);
  byFloor_ = new QRadioButton(QStringLiteral("階別"), orderBox);
  byPart_ = new QRadioButton(QStringLiteral("部材別"), orderBox);
  // Floor order is the default, and the date option below starts checked.
  byFloor_->setChecked(true);
  ov->addWidget(byFloor_);
  ov->addWidget(byPart_);
  top->addWidget(orderBox);

  auto* buttonBox = new QGroupBox(panel);
  buttonBox->setObjectName(QStringLiteral("rg_Prt_22"));
  auto* bg = new QGridLayout(buttonBox);
  auto button = [&](const char* name, const char* caption, int row, int col) {
    auto* b = new QPushButton(QString::fromUtf8(caption), buttonBox);
    b->setObjectName(QString::fromUtf8(name));
    b->setMinimumSize(100, 25);
    // Not auto-default, so Enter in the dialog does not trigger 印刷実行 or the other buttons.
    b->setAutoDefault(false);
    bg->addWidget(b, row, col);
    return b;
  };
  auto* clear = button("bt_Prt_31", "印刷解除", 0, 0);
  auto* mark = button("bt_Prt_32", "印刷設定", 1, 0);
  auto* setup = button("bt_Prt_00", "ﾌﾟﾘﾝﾀｰ設定", 0, 1);
  run_ = button("bt_Prt_34", "印刷実行", 1, 1);
  top->addWidget(buttonBox);

  dated_ = new QCheckBox(QStringLiteral("実行日付印刷"), panel);
  dated_->setObjectName(QStringLiteral("cb_Prt_41"));
  dated_->setChecked(true);
  top->addWidget(dated_, 0, Qt::AlignTop);
  top->addStretch();

  grid_ = new PrintMenuGrid(this);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(panel);
  v->addWidget(grid_, 1);

  connect(clear, &QPushButton::clicked, this, &PrintMenu::ClearSelected);
  connect(mark, &QPushButton::clicked, this, &PrintMenu::MarkSelected);
  connect(setup, &QPushButton::clicked, this, [this] {
    QPrinter printer;
    QPrintDialog(&printer, this).exec();
  });
  connect(run_, &QPushButton::clicked, this, &PrintMenu::RunOrStop);
  connect(grid_, &PrintMenuGrid::CellDoubleClicked, this, &PrintMenu::ToggleCell);
  // Checking level 1 marks the whole linked group in any row where part of it is marked.
  connect(levels_[0], &QCheckBox::toggled, this, [this](bool on) {
    if (on) AlignGroups();
  });
}

std::string PrintMenu::Cell(int col, int row) const {
  // Out-of-range positions and cells never written both read as an empty string, so the builders
  // can probe any cell.
  if (row < 0 || row >= grid_->rowCount() || col < 0 || col >= kCols) return {};
  const QTableWidgetItem* it = grid_->item(row, col);
  return it ? it->text().toStdString() : std::string();
}

void PrintMenu::SetCell(int col, int row, const std::string& text) {
  if (row < 0 || row >= grid_->rowCount() || col < 0 || col >= kCols) return;
  QTableWidgetItem* it = grid_->item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    it->setTextAlignment(Qt::AlignCenter);
    // Header cells take the button colour when they are first created; later writes change only
    // their text.
    if (row == 0 || col == 0) it->setBackground(palette().button());
    grid_->setItem(row, col, it);
  }
  // The builders mark the cells of a part and floor for every line they
  // take; only a change is drawn, at once and only the cell, so the marks
  // follow the run.
  const QString now = QString::fromStdString(text);
  if (it->text() == now) return;
  it->setText(now);
  grid_->viewport()->repaint(grid_->visualItemRect(it));
}

void PrintMenu::FillHeaders(const PrintTableData* data) {
  if (data && data->HasName) {
    // The floor count is clamped to 0..100 before it sizes the grid, so a bad count cannot make a
    // huge or negative row count.
    const int floors = std::clamp(data->Name.FloorCount, 0, 100);
    grid_->setRowCount(floors + 1);
    SetCell(0, 0, kCorner);
    // Row r shows the floor name of field 階名称 + r in three digits.
    for (int r = 1; r <= floors; ++r) SetCell(0, r, data->Name.FloorNames[static_cast<size_t>(r - 1)]);
  }
  // Columns 13..15 take MiscNames[1..3], so MiscNames[0] is never shown. Without tables, the floor
  // rows are left as they were.
  for (int c = 1; c <= 15; ++c)
    SetCell(c, 0, c <= 12 ? std::string(kHeaders[static_cast<size_t>(c - 1)]) : data_.MiscNames[static_cast<size_t>(c - 12)]);
}

void PrintMenu::SizeCells() {
  // The viewport is split into 16 columns and 11 rows, with a floor of 10 px per cell: a 720 × 440
  // viewport gives columns of 44 px and rows of 39 px.
  const int w = std::max(grid_->viewport()->width(), 16 * 10);
  const int h = std::max(grid_->viewport()->height(), 11 * 10);
  grid_->horizontalHeader()->setDefaultSectionSize(w / 16 - 1);
  grid_->verticalHeader()->setDefaultSectionSize(h / 11 - 1);
  grid_->verticalHeader()->setMinimumSectionSize(1);
}

void PrintMenu::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  try {
    // The tables are built if absent and then read; if either step throws PrintTableError, only
    // the part headers are filled and the error is shown.
    EnsurePrintTables(data_.WorkFolder);
    const PrintTableData d = LoadPrintTables(data_.WorkFolder);
    FillHeaders(&d);
  } catch (const PrintTableError& err) {
    FillHeaders(nullptr);
    ShowError(err.what());
  }
  SizeCells();
}

void PrintMenu::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  SizeCells();
}

void PrintMenu::ClearSelected() {
  // Row and column 0 are skipped, so header texts survive when a selection includes them.
  for (const auto& r : grid_->selectedRanges())
    for (int row = std::max(r.topRow(), 1); row <= r.bottomRow(); ++row)
      for (int col = std::max(r.leftColumn(), 1); col <= r.rightColumn(); ++col) SetCell(col, row, "");
}

void PrintMenu::MarkSelected() {
  for (const auto& r : grid_->selectedRanges())
    for (int row = std::max(r.topRow(), 1); row <= r.bottomRow(); ++row)
      for (int col = std::max(r.leftColumn(), 1); col <= r.rightColumn(); ++col) SetCell(col, row, kPrintMark);
}

void PrintMenu::ToggleCell(int row, int col) {
  if (row < 1 || col < 1) return;
  // The toggle depends on the clicked cell alone: an unmarked cell marks every linked column, even
  // ones already marked.
  const std::string now = Cell(col, row) == kPrintMark ? "" : kPrintMark;
  const std::vector<int> cols = levels_[0]->isChecked() ? Level1LinkedColumns(col) : std::vector<int>{col};
  for (int c : cols) SetCell(c, row, now);
}

void PrintMenu::AlignGroups() {
  for (int row = 1; row < grid_->rowCount(); ++row) {
    // The groups starting at columns 4 and 9 are made all-or-nothing per row, following
    // Level1LinkedColumns.
    for (int first : {4, 9}) {
      const std::vector<int> cols = Level1LinkedColumns(first);
      if (std::any_of(cols.begin(), cols.end(), [&](int c) { return Cell(c, row) == kPrintMark; }))
        for (int c : cols) SetCell(c, row, kPrintMark);
    }
  }
}

void PrintMenu::GridDispClear(const PrintTableData* tables) {
  FillHeaders(tables);
  // Every cell with any text, including one a builder has turned red, goes back to the plain mark;
  // empty cells stay empty.
  for (int row = 1; row < grid_->rowCount(); ++row)
    for (int col = 1; col < kCols; ++col)
      if (!Cell(col, row).empty()) SetCell(col, row, kPrintMark);
}

bool PrintMenu::RunLevel(int level, const PrintTableData& tables, std::vector<std::function<void(PageCanvas&)>>& pages) {
  const PrintOrder order = byPart_->isChecked() ? PrintOrder::ByPart : PrintOrder::ByFloor;
  PrintLevelCursor cur(tables, level, order);
  PrtOptions opt;
  opt.Dated = dated_->isChecked();
  // The time is read once per level, so every page of a level carries the same date.
  opt.When = QDateTime::currentDateTime();
  opt.BindingOffset = data_.BindingOffset;
  std::vector<std::function<void(PageCanvas&)>> held;
  int pageNumber = 0;
  QCheckBox* box = levels_[static_cast<size_t>(level - 1)];
  // The builders return false once the level is exhausted; a stop click or unchecking this level
  // during processEvents also ends the loop.
  while (box->isChecked() && data_.PrintRunning) {
    if (level == 1) {
      Level1Page page;
      if (!BuildLevel1Page(cur, *this, data_.ProjectName, page)) break;
      const Level1Sheet sheet = MakeLevel1Sheet(page);
      if (!sheet.Empty) {
        // Numbers count only sheets that are not empty, starting at 1 within each level.
        const int n = ++pageNumber;
        // Each closure captures its sheet, options and number by value, so the pages outlive the
        // builders' state and can be drawn later by the print job.
        held.push_back([sheet, opt, n](PageCanvas& c) { DrawLevel1Sheet(c, opt, sheet, n); });
      }
    } else {
      QuantityPage page;
      if (!BuildQuantityPage(cur, *this, data_.ProjectName, data_.MiscNames, page)) break;
      if (level != 4) {
        const QuantitySheet sheet = MakeQuantitySheet(page);
        if (!sheet.Empty) {
          const int n = ++pageNumber;
          held.push_back([sheet, opt, n](PageCanvas& c) { DrawQuantitySheet(c, opt, sheet, n); });
        }
        for (const OtherSheet& other : MakeOtherSheets(page)) {
          if (other.Empty) continue;
          const int n = ++pageNumber;
          held.push_back([other, opt, n](PageCanvas& c) { DrawOtherSheet(c, opt, other, n); });
        }
        const EarthworkSheet earth = MakeEarthworkSheet(page);
        if (!earth.Empty) {
          const int n = ++pageNumber;
          held.push_back([earth, opt, n](PageCanvas& c) { DrawEarthworkSheet(c, opt, earth, n); });
        }
      } else {
        const GrandTotalSheet sheet = MakeGrandTotalSheet(page);
        if (!sheet.Empty) {
          const int n = ++pageNumber;
          held.push_back([sheet, opt, n](PageCanvas& c) { DrawGrandTotalSheet(c, opt, sheet, n); });
        }
        const TotalsEarthworkSheet earth = MakeTotalsEarthworkSheet(page);
        if (!earth.Empty) {
          const int n = ++pageNumber;
          held.push_back([earth, opt, n](PageCanvas& c) { DrawTotalsEarthworkSheet(c, opt, earth, n); });
        }
        const RebarKindSheet byKind = MakeRebarKindSheet(page);
        // The rebar-by-kind sheet yields up to two pages, one per half, and skips each half that
        // is empty.
        for (int half = 0; half < 2; ++half) {
          if (byKind.Empty[static_cast<size_t>(half)]) continue;
          const int n = ++pageNumber;
          held.push_back([byKind, opt, half, n](PageCanvas& c) { DrawRebarKindSheet(c, opt, byKind, half, n); });
        }
      }
    }
    // Lets the grid repaint and lets a click on 印刷中止 reach RunOrStop while the level is being
    // built.
    QCoreApplication::processEvents();
  }
  // A stopped or unchecked level hands back nothing, so a partial level is never printed.
  if (!data_.PrintRunning || !box->isChecked()) return false;
  for (auto& p : held) pages.push_back(std::move(p));
  return true;
}

void PrintMenu::PrintLevel(int level, std::vector<std::function<void(PageCanvas&)>> pages) {
  if (pages.empty()) return;
  PrintJob job;
  job.title = PrintLevelJobTitle(level, byPart_->isChecked() ? PrintOrder::ByPart : PrintOrder::ByFloor);
  // Level-1 sheets are portrait pages, the others landscape.
  job.landscape = level != 1;
  job.draw = [pages = std::move(pages)](PageCanvas& c) {
    for (size_t i = 0; i < pages.size(); ++i) {
      // Every closure after the first starts a new page, so n closures give n pages.
      if (i > 0) c.NewPage();
      pages[i](c);
    }
  };
  // A level printed to a file proposes the next level's file beside it,
  // named after that level's document.
  QPrinter printer(QPrinter::PrinterResolution);
  // lastPdf_ is cleared at the start of each run, so the first level proposes no file name.
  if (const QString next = NextLevelPdf(lastPdf_, job.title); !next.isEmpty()) printer.setOutputFileName(next);
  RunPrintJob(job, this, &printer);
  // Only a PDF that now exists on disk is remembered; printing to paper, or cancelling, keeps the
  // previous file.
  if (printer.outputFormat() == QPrinter::PdfFormat && QFileInfo::exists(printer.outputFileName()))
    lastPdf_ = printer.outputFileName();
}

void PrintMenu::RunOrStop() {
  // The selection is narrowed to the first data cell before the run starts or stops.
  if (grid_->rowCount() > 1) grid_->SelectData(1, 1, 1, 1);
  // This call happens inside processEvents of the running call, so it only clears the flag and
  // disables the button; the outer call then finishes and restores the button.
  if (data_.PrintRunning) {
    run_->setEnabled(false);
    data_.PrintRunning = false;
    return;
  }
  run_->setText(QStringLiteral("印刷中止"));
  data_.PrintRunning = true;
  lastPdf_.clear();
  QString error;
  // Left empty if loading throws, which tells GridDispClear that no tables were read.
  std::optional<PrintTableData> tables;
  try {
    // Tables are read fresh for each run, and a PrintTableError thrown here or while building ends
    // the whole run.
    tables = LoadPrintTables(data_.WorkFolder);
    // Each checked level is a print job of its own, its pages numbered
    // from 1; a stop drops the running level and skips the rest.
    for (int level = 1; level <= 4 && data_.PrintRunning; ++level) {
      if (!levels_[static_cast<size_t>(level - 1)]->isChecked()) continue;
      std::vector<std::function<void(PageCanvas&)>> pages;
      if (RunLevel(level, *tables, pages)) PrintLevel(level, std::move(pages));
    }
  } catch (const PrintTableError& e) {
    error = QString::fromStdString(e.what());
  }
  // Whatever happened, the menu is idle again.
  GridDispClear(tables ? &*tables : nullptr);
  run_->setText(QStringLiteral("印刷開始"));
  run_->setEnabled(true);
  data_.PrintRunning = false;
  // The error is shown only after the grid and button are back to idle.
  if (!error.isEmpty()) ShowError(error.toStdString());
}

bool PrintTablesExist(const fs::path& workFolder) {
  bool name = false, level = false;
  std::error_code ec;
  // If the folder cannot be read, ec is set, the loop does not run, and the result is false.
  for (const auto& e : fs::directory_iterator(workFolder, ec)) {
    const std::string f = e.path().filename().string();
    // The Name prefix is compared without case; the ﾚﾍﾞﾙ prefix must match exactly, since rfind at
    // 0 is a starts-with test.
    name = name || (f.size() >= 4 && SameNameNoCase(f.substr(0, 4), "Name"));
    level = level || f.rfind("ﾚﾍﾞﾙ", 0) == 0;
  }
  return name && level;
}

void OpenPrintMenu(QWidget* parent, const fs::path& workFolder, const std::string& projectName,
                   const std::array<std::string, 4>& miscNames) {
  PrintMenuData d;
  d.WorkFolder = workFolder;
  d.ProjectName = projectName;
  d.MiscNames = miscNames;
  // The menu lives on the stack and is modal, so it is gone once exec returns.
  PrintMenu menu(std::move(d), parent);
  menu.exec();
}

void InstallPrintMenuOpeners() {
  // Three callbacks are registered in the calculation menu's table: the existence test, opening
  // the menu, and writing the print tables after each completed run.
  CalcMenuOpeners& o = CalcMenuWindows();
  o.PrintTablesExist = [](const TCalcMenu& menu) {
    return PrintTablesExist(menu.Data().WorkFolder);
  };
  o.PrintMenu = [](TCalcMenu& menu) {
    const TCalcMenuData& d = menu.Data();
    OpenPrintMenu(&menu, d.WorkFolder, d.ProjectName, d.ZatsuPartNames);
  };
  o.RunCompleted = [](TCalcMenu& menu, const RunTotals& totals) {
    const TCalcMenuData& d = menu.Data();
    WritePrintTables(d.WorkFolder, totals, d.ZatsuPartNames);
  };
}

}  // namespace vorb
