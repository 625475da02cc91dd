/*
 * Gathers several projects into one list and prints their merged totals. The folder tree on the
 * left picks a folder, and its project name and folder name appear in two panels. The grid on the
 * right mirrors data_.List. The decide button adds the picked folder to the list, the cancel
 * button clears the selected band of rows, and the print button merges the listed projects and
 * hands a drawing callback to the print preview. A second route over the print tables loads the
 * program folder's merged tables into merged_ and a project's copies into project_. It merges
 * names, sorts them, then merges level-4 totals, writing the merged tables back after each step.
 * mergeStarted_ decides when a name merge starts from empty tables, and selecting_ stops the
 * tree's own selection moves from re-entering the click handler.
 */
#include "reports/forms/AllPrintForm.h"

#include <QEvent>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/draw/QtText.h"
#include "common/forms/FolderTree.h"
#include "common/forms/PrintPreview.h"
#include "reports/draw/AllPrintDbSheets.h"
#include "reports/draw/AllPrintSheets.h"
#include "reports/forms/PrintMenuTables.h"
#include "shell/FileInOut.h"
#include "shell/Global.h"
#include "shell/ProjectFolders.h"

namespace vorb {

namespace {

// The merged sheets caption the miscellaneous parts 1-3 by this program's
// own names.
MiscPartNames MergedMiscNames() {
  // Only slots 1 to 3 are copied; slot 0 keeps its default value.
  MiscPartNames misc;
  for (size_t m = 1; m <= 3; ++m) misc[m] = G().ZatsuPartNames[m];
  return misc;
}

// A location longer than its column keeps its end, the project's own
// folders, and loses its beginning; the whole path is the cell's tooltip.
class LocationDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // Runs for every cell of the location column as it is drawn, so eliding from the left also
  // applies to rows that ShowList refills later.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideLeft;
    // One line: a wrapped path would show only its beginning.
    option->features &= ~QStyleOptionViewItem::WrapText;
  }
};

}  // namespace

Tfm_All_Print_Form::Tfm_All_Print_Form(const std::filesystem::path& startFolder, QWidget* parent)
    : QDialog(parent) {
  setObjectName("fm_All_Print_Form");
  setWindowTitle("躯体積算（ＶＯＲＢ）");
  QFont f(QStringLiteral("IPAPGothic"));
  f.setPointSize(9);
  setFont(f);

  auto* top = new QHBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  auto* pn_Prt_10 = new QWidget(this);
  pn_Prt_10->setObjectName("pn_Prt_10");
  pn_Prt_10->setFixedWidth(289);
  auto* left = new QVBoxLayout(pn_Prt_10);
  left->setContentsMargins(2, 2, 2, 2);
  auto* lbl_File30 = new QLabel("物件の存在する場所を指定して下さい。", pn_Prt_10);
  lbl_File30->setObjectName("lbl_File30");
  left->addWidget(lbl_File30);
  // The model is made before the tree, because SetUpFolderTree attaches it to the view, and onTree
  // and SelectInTree map between paths and indexes through it.
  model_ = NewFolderModel(this);
  ftvp_file11 = new QTreeView(pn_Prt_10);
  ftvp_file11->setObjectName("ftvp_file11");
  ftvp_file11->setAccessibleName(lbl_File30->text());
  SetUpFolderTree(ftvp_file11, model_);
  lbl_File30->setBuddy(ftvp_file11);
  left->addWidget(ftvp_file11, 1);

  auto* grp = new QGroupBox(pn_Prt_10);
  grp->setObjectName("grp_File30");
  grp->setMinimumHeight(186);
  auto* v = new QVBoxLayout(grp);
  lbl_File11 = new QLabel(grp);
  lbl_File11->setObjectName("lbl_File11");
  lbl_File11->setAlignment(Qt::AlignCenter);
  v->addWidget(lbl_File11);
  // Each call adds a caption label and a sunken panel label below it, links the two as buddies and
  // returns the panel, whose text ftvp_file11Click sets later.
  auto panel = [&](const char* name, const char* labelName, const char* label) {
    auto* l = new QLabel(label, grp);
    l->setObjectName(labelName);
    auto* p = new QLabel(grp);
    p->setObjectName(name);
    p->setAccessibleName(label);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setAutoFillBackground(true);
    p->setBackgroundRole(QPalette::Base);
    l->setBuddy(p);
    v->addWidget(l);
    v->addWidget(p);
    return p;
  };
  pn_File11 = panel("pn_File11", "lbl_File32", "物件名");
  pn_File12 = panel("pn_File12", "lbl_File33", "ﾌｫﾙﾀﾞｰ名　（指定したﾌｫﾙﾀﾞｰの中に作成します。）");
  // autoDefault is off, so Enter in the dialog presses none of these buttons.
  auto button = [&](const char* name, const char* text) {
    auto* b = new QPushButton(text, grp);
    b->setObjectName(name);
    b->setAccessibleName(text);
    b->setAutoDefault(false);
    return b;
  };
  auto* row1 = new QHBoxLayout;
  auto* bt_File31 = button("bt_File31", "物件決定");
  auto* bt_File32 = button("bt_File32", "物件取消");
  auto* bt_File33 = button("bt_File33", "ｷｬﾝｾﾙ");
  row1->addWidget(bt_File31);
  row1->addWidget(bt_File32);
  row1->addWidget(bt_File33);
  auto* row2 = new QHBoxLayout;
  auto* bt_File34 = button("bt_File34", "ﾌﾟﾘﾝﾀｰ設定");
  auto* bt_File35 = button("bt_File35", "印刷実行");
  row2->addWidget(bt_File34);
  row2->addWidget(bt_File35);
  v->addLayout(row1);
  v->addLayout(row2);
  left->addWidget(grp);
  top->addWidget(pn_Prt_10);

  // Row 0 holds the headings and rows 1..kAllPrintRows show data_.List.Rows[r-1]; column 0 is the
  // row number, column 1 the project name and column 2 the location.
  sgr_Prt_21 = new QTableWidget(kAllPrintRows + 1, 3, this);
  sgr_Prt_21->setObjectName("sgr_Prt_21");
  sgr_Prt_21->setAccessibleName("物件一覧");
  sgr_Prt_21->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the list for the next control, as in a grid without tab moves.
  sgr_Prt_21->setTabKeyNavigation(false);
  sgr_Prt_21->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A contiguous selection lets bt_File32Click clear one band from its top row to its bottom row.
  sgr_Prt_21->setSelectionMode(QAbstractItemView::ContiguousSelection);
  sgr_Prt_21->horizontalHeader()->hide();
  sgr_Prt_21->verticalHeader()->hide();
  // Rows are at least 18 pixels high, or the font height plus 4 if that is taller.
  sgr_Prt_21->verticalHeader()->setDefaultSectionSize(std::max(18, sgr_Prt_21->fontMetrics().height() + 4));
  sgr_Prt_21->setItemDelegateForColumn(2, new LocationDelegate(sgr_Prt_21));
  top->addWidget(sgr_Prt_21, 1);
  sgr_Prt_21->installEventFilter(this);
  // Heading and number cells can be enabled but not selected, and take the button colour, so a row
  // selection never includes them.
  auto fixed = [&](int r, int c, const QString& text) {
    auto* it = new QTableWidgetItem(text);
    it->setFlags(Qt::ItemIsEnabled);
    it->setTextAlignment(Qt::AlignCenter);
    it->setBackground(palette().button());
    sgr_Prt_21->setItem(r, c, it);
  };
  fixed(0, 0, "");
  fixed(0, 1, "物件名");
  fixed(0, 2, "フォルダー名");
  // Row numbers are zero-padded to three digits, so row 7 shows "007".
  for (int r = 1; r <= kAllPrintRows; ++r) fixed(r, 0, QString("%1").arg(r, 3, 10, QChar('0')));
  ShowList();

  // The selecting_ flag and the validity check stop SelectInTree's own moves, and clicks on
  // nothing, from calling ftvp_file11Click again.
  const auto onTree = [this](const QModelIndex& i) {
    if (!selecting_ && i.isValid()) ftvp_file11Click(PathOf(model_->filePath(i).toStdString()));
  };
  connect(ftvp_file11, &QTreeView::clicked, this, onTree);
  connect(ftvp_file11, &QTreeView::doubleClicked, this, onTree);
  // currentChanged also covers moves made with the keyboard, which send no clicked signal.
  connect(ftvp_file11->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [onTree](const QModelIndex& i) { onTree(i); });
  // Only data rows update Current; moving onto heading row 0 leaves it unchanged.
  connect(sgr_Prt_21, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
    if (r >= 1 && r <= kAllPrintRows) data_.List.Current = r;
  });
  connect(bt_File31, &QPushButton::clicked, this, [this] { bt_File31Click(); });
  connect(bt_File32, &QPushButton::clicked, this, [this] { bt_File32Click(); });
  connect(bt_File33, &QPushButton::clicked, this, &QDialog::reject);
  connect(bt_File34, &QPushButton::clicked, this, [this] {
    QPrinter printer;
    QPrintDialog(&printer, this).exec();
  });
  connect(bt_File35, &QPushButton::clicked, this, [this] { bt_File35Click(); });

  resize(622, 387);
  // An empty start folder stays empty and nothing is shown. Any other folder goes through
  // LongPathOf and is then shown as if it had been clicked.
  data_.SelectedFolder = startFolder.empty() ? startFolder : LongPathOf(startFolder);
  if (!data_.SelectedFolder.empty()) ftvp_file11Click(data_.SelectedFolder);
}

bool Tfm_All_Print_Form::eventFilter(QObject* watched, QEvent* e) {
  // The columns share the list's width 1 : 4 : 5 whenever it changes.
  if (watched == sgr_Prt_21 && e->type() == QEvent::Resize) {
    // Worked example: a list 550 pixels wide gives w = 50 and columns of at least 50, then 200 and
    // 250. Because 1 + 4 + 5 is 10 elevenths, one eleventh of the width is left over.
    const int w = sgr_Prt_21->width() / 11;
    // The row numbers stay whole in a narrow list.
    sgr_Prt_21->setColumnWidth(0, std::max(w, sgr_Prt_21->fontMetrics().horizontalAdvance("0000") + 8));
    sgr_Prt_21->setColumnWidth(1, 4 * w);
    sgr_Prt_21->setColumnWidth(2, 5 * w);
  }
  // The event still goes on to the base filter, so the grid resizes normally.
  return QDialog::eventFilter(watched, e);
}

void Tfm_All_Print_Form::SelectInTree(const std::filesystem::path& folder) {
  // A path the model has no index for leaves the tree as it is.
  if (!model_->index(Q(PathText(folder))).isValid()) return;
  selecting_ = true;
  ShowFolderInTree(ftvp_file11, model_, Q(PathText(folder)));
  selecting_ = false;
}

// The folder is kept as the one to add even when it holds no project. In that case the name panel
// is emptied and the red warning label tells the user.
void Tfm_All_Print_Form::ftvp_file11Click(const std::filesystem::path& folder) {
  data_.SelectedFolder = folder;
  SelectInTree(folder);
  if (IsProjectFolder(folder)) {
    pn_File11->setText(Q(MarkerProjectName(folder)));
    lbl_File11->clear();
    lbl_File11->setStyleSheet("");
  } else {
    pn_File11->clear();
    lbl_File11->setText(Q(kNoProjectDataText));
    lbl_File11->setStyleSheet("background: red; color: white;");
  }
  pn_File12->setText(Q(FolderNamePart(folder)));
}

// Builds new items for the name and location columns from data_.List.Rows; the row-number column
// and the heading row are left untouched.
void Tfm_All_Print_Form::ShowList() {
  for (int r = 1; r <= kAllPrintRows; ++r) {
    const AllPrintRow& row = data_.List.Rows[static_cast<size_t>(r - 1)];
    for (int c = 1; c <= 2; ++c) {
      auto* it = new QTableWidgetItem(Q(c == 1 ? row.Name : row.Location));
      it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (c == 2) it->setToolTip(it->text());
      sgr_Prt_21->setItem(r, c, it);
    }
  }
  // If Current is outside 1..kAllPrintRows, the grid's current cell stays where it was.
  if (data_.List.Current >= 1 && data_.List.Current <= kAllPrintRows)
    sgr_Prt_21->setCurrentCell(data_.List.Current, 1);
}

void Tfm_All_Print_Form::bt_File31Click() {
  if (data_.List.Add(data_.SelectedFolder, UI())) ShowList();
}

void Tfm_All_Print_Form::bt_File32Click() {
  // The band starts at the current row and grows to cover every selected range. For example,
  // current row 3 with rows 2 to 5 selected gives Clear(2, 5).
  const auto ranges = sgr_Prt_21->selectedRanges();
  int top = sgr_Prt_21->currentRow(), bottom = top;
  for (const auto& r : ranges) {
    top = std::min(top, r.topRow());
    bottom = std::max(bottom, r.bottomRow());
  }
  data_.List.Clear(top, bottom);
  // The Current value that Clear leaves is put back after ShowList, so a current-cell change
  // signalled while the grid is refilled cannot overwrite it.
  const int keep = data_.List.Current;
  ShowList();
  data_.List.Current = keep;
}

void Tfm_All_Print_Form::bt_File35Click() {
  auto merged = MergeProjects(data_.List, UI());
  // When MergeProjects returns nothing, no print job is made.
  if (!merged) return;
  PrintJob job;
  job.title = "部位別総集計表＜統合＞";
  job.landscape = true;
  // The preview may draw the document more than once: each drawing starts
  // from the merged totals (the rebar sheet recomputes the weld total).
  job.draw = [merged = *merged, misc = MergedMiscNames()](PageCanvas& canvas) {
    AllPrintTotals totals = merged;
    MemoCanvasTarget target(canvas);
    DrawAllPrintSheets(target, totals, misc);
  };
  RunPrintJob(job, this);
}

// --- the route over the print tables ---------------------------------------

bool Tfm_All_Print_Form::PrtData_TmpCopy(const std::filesystem::path& location) {
  // Kept for the table route; it returns the result of the copy.
  return CopyPrintTablesToTemp(location);
}

void Tfm_All_Print_Form::PrtData_TmpDelete(const std::filesystem::path& location) {
  DeletePrintTablesTemp(location);
}

void Tfm_All_Print_Form::CheckTables(const std::filesystem::path& folder) { EnsurePrintTables(folder); }

namespace {

// Only PrintTableError is turned into a message and an empty result; any other exception goes on
// to the caller.
std::optional<PrintTableData> OpenTables(const std::filesystem::path& folder) {
  try {
    return LoadPrintTables(folder);
  } catch (const PrintTableError&) {
    ShowError("ﾃｰﾌﾞﾙを開けません");
    return std::nullopt;
  }
}

}  // namespace

bool Tfm_All_Print_Form::TmpOpenTables() {
  // Reloading the merged tables makes the next Name_DataSyukei start again from empty tables.
  mergeStarted_ = false;
  merged_ = OpenTables(ProgramFolderPath());
  return merged_.has_value();
}

void Tfm_All_Print_Form::TmpCloseTables() { merged_.reset(); }

bool Tfm_All_Print_Form::DataOpenTables(const std::filesystem::path& location) {
  // The project tables are closed first, so an empty location or a failed open leaves nothing
  // open.
  project_.reset();
  if (location.empty()) return false;
  // The project's copies are read from its kPrnTmpFolder subfolder, not from the location itself.
  project_ = OpenTables(location / kPrnTmpFolder);
  return project_.has_value();
}

void Tfm_All_Print_Form::DataCloseTables() { project_.reset(); }

// Each merge step writes the merged tables back at once, as a posted row
// would be.
void Tfm_All_Print_Form::Name_DataSyukei() {
  // A step runs only while both the merged tables and a project's tables are open; otherwise it
  // does nothing and writes nothing.
  if (!merged_ || !project_) return;
  if (!mergeStarted_) {
    // What an earlier merge left is not added to again.
    merged_ = PrintTableData{};
    mergeStarted_ = true;
  }
  MergeNameRows(*merged_, *project_);
  WritePrintTables(ProgramFolderPath(), *merged_);
}

void Tfm_All_Print_Form::Name_Data_Sort() {
  if (!merged_) return;
  // The sorted names are written back at once, so the tables on disk match merged_.
  SortMergedNames(*merged_);
  WritePrintTables(ProgramFolderPath(), *merged_);
}

void Tfm_All_Print_Form::Lvl2_DataSyukei() {
  // The flag is cleared before the open check, so even a skipped level merge makes the next name
  // merge start afresh.
  mergeStarted_ = false;
  if (!merged_ || !project_) return;
  MergeLevel4Rows(*merged_, *project_, MergedMiscNames());
  WritePrintTables(ProgramFolderPath(), *merged_);
}

PrintSettings Tfm_All_Print_Form::Read_Data(const std::filesystem::path& folder) {
  return ReadPrintSettings(folder);
}

bool Tfm_All_Print_Form::Data_Check(const PrintSettings& first, const PrintSettings& second) {
  std::string text = PrintSettingsMismatch(first, second);
  // An empty mismatch text means the two settings agree.
  if (text.empty()) return true;
  ShowError(text);
  return false;
}

AllPrintNamePage Tfm_All_Print_Form::Print_NameMove() const { return MakeAllPrintNamePage(data_.List); }

AllPrintDataPage Tfm_All_Print_Form::Print_DataMove() const {
  // With the merged tables closed, the data page is empty.
  return merged_ ? MakeAllPrintDataPage(*merged_) : AllPrintDataPage{};
}

// The pages are built while the merged tables are open, and the callback captures them by value.
// That is why TmpCloseTables can run before the job is printed.
void Tfm_All_Print_Form::Lvl_All_Print() {
  if (!TmpOpenTables()) return;
  PrtOptions opt;
  // The time is taken once, so every drawing of the document shows the same moment.
  opt.When = QDateTime::currentDateTime();
  opt.BindingOffset = data_.PageLeftOffset;
  PrintJob job;
  job.title = QStringLiteral("Vorb 総集計表");
  job.landscape = true;
  job.draw = [opt, names = Print_NameMove(), page = Print_DataMove(), misc = MergedMiscNames()](PageCanvas& c) {
    DrawAllPrintDbDocument(c, opt, names, page, misc);
  };
  TmpCloseTables();
  RunPrintJob(job, this);
}

}  // namespace vorb
