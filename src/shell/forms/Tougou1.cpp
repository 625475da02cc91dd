/*
 * Builds a dialog that picks a source project folder in a directory tree and merges its data into
 * the open project's work folder. Picking a folder shows the project name read from the folder's
 * marker file, or a red warning when there is no marker or the folder is the open project itself.
 * The first button merges the ticked families through RunFamilyMerge. The floor-plan button works
 * in two presses: the first shows a grid of floor names to mark, the second merges the marked
 * floors through RunFszMerge. data_ holds the state these steps share: SourceFolder set by
 * SelectFolder, and FloorPickMode switched by btFszClick.
 */
#include "shell/forms/Tougou1.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/Files.h"
#include "shell/ProjectFolders.h"

namespace vorb {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
const QString kCopyMark = QStringLiteral("コピー");
}  // namespace

Tfm_Tougou::Tfm_Tougou(const std::filesystem::path& workFolder, const std::filesystem::path& startFolder,
                       int32_t floorCount, std::vector<std::string> floorNames, QWidget* parent)
    : QDialog(parent) {
  setObjectName("fm_Tougou");
  setWindowTitle("データ統合");
  data_.WorkFolder = workFolder;
  data_.FloorCount = floorCount;
  data_.FloorNames = std::move(floorNames);
  // One entry per floor plus entry 0, so floor n indexes entry n directly; a floor count of 3
  // gives 4 entries, and a negative count gives just entry 0.
  data_.FloorCopyFlag.assign(static_cast<size_t>(std::max(floorCount, 0)) + 1, 0);

  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("物件の存在する場所を指定して下さい。"));
  model_ = new QFileSystemModel(this);
  // Only directories are listed, without the "." and ".." entries.
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QDir::rootPath());
  tree_ = new QTreeView;
  tree_->setObjectName("ftvp_file11");
  tree_->setAccessibleName("物件の存在する場所");
  tree_->setModel(model_);
  // Column 0 is the name; the size, type and date columns are hidden.
  for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
  left->addWidget(tree_);
  top->addLayout(left);

  auto* box = new QGroupBox;
  auto* v = new QVBoxLayout(box);
  pn_File11 = new QLabel;
  pn_File11->setObjectName("pn_File11");
  pn_File11->setAccessibleName("物件名");
  pn_File12 = new QLabel;
  pn_File12->setObjectName("pn_File12");
  pn_File12->setAccessibleName("ﾌｫﾙﾀﾞｰ名");
  v->addWidget(new QLabel("物件名"));
  v->addWidget(pn_File11);
  v->addWidget(new QLabel("ﾌｫﾙﾀﾞｰ名"));
  v->addWidget(pn_File12);
  auto* notice = new QLabel("現在、選択中の物件に\n下記で指定したﾃﾞｰﾀをｺﾋﾟｰします。\n現在、選択中の物件に登録してある\n下記指定ﾃﾞｰﾀは、削除されます。");
  notice->setStyleSheet("color: blue");
  v->addWidget(notice);
  auto* fam = new QGroupBox("   下記で指定したﾃﾞｰﾀを現在の物件にｺﾋﾟｰします。  ");
  auto* fv = new QVBoxLayout(fam);
  const char* caps[] = {"入力初期値", "ﾘｽﾄ部", "建具部", "計算式"};
  for (int i = 0; i < kTougouFamilies; ++i) {
    chb_[i] = new QCheckBox(caps[i]);
    // Object names run chb_File21 to chb_File24 in the order of caps.
    chb_[i]->setObjectName(QString("chb_File2%1").arg(i + 1));
    fv->addWidget(chb_[i]);
  }
  v->addWidget(fam);
  auto* buttons = new QHBoxLayout;
  auto* bt11 = new QPushButton("ﾃﾞｰﾀ統合");
  bt11->setObjectName("bt_File11");
  auto* bt12 = new QPushButton("ｷｬﾝｾﾙ");
  bt12->setObjectName("bt_File12");
  btFsz = new QPushButton("伏図統合指定");
  btFsz->setObjectName("btFsz");
  buttons->addWidget(bt11);
  buttons->addWidget(bt12);
  buttons->addWidget(btFsz);
  v->addLayout(buttons);
  top->addWidget(box);

  // Row 0 holds the prompt in column 1, and rows 1..FloorCount hold the floor names in column 0
  // and the copy marks in column 1.
  sgrFszSelect = new QTableWidget(101, 2);
  sgrFszSelect->setObjectName("sgrFszSelect");
  sgrFszSelect->setAccessibleName("ｺﾋﾟ-階をｸﾘｯｸ");
  sgrFszSelect->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgrFszSelect->horizontalHeader()->hide();
  sgrFszSelect->verticalHeader()->hide();
  sgrFszSelect->setColumnWidth(0, 120);
  sgrFszSelect->setColumnWidth(1, 120);
  sgrFszSelect->verticalHeader()->setDefaultSectionSize(13);
  top->addWidget(sgrFszSelect);

  // A click and a double click both act on the tree's current index.
  connect(tree_, &QTreeView::clicked, this, [this] { ftvp_file11Click(); });
  connect(tree_, &QTreeView::doubleClicked, this, [this] { ftvp_file11Click(); });
  connect(bt11, &QPushButton::clicked, this, [this] { bt_File11Click(); });
  connect(bt12, &QPushButton::clicked, this, &QDialog::reject);
  connect(btFsz, &QPushButton::clicked, this, [this] { btFszClick(); });
  connect(sgrFszSelect, &QTableWidget::cellClicked, this, [this](int r, int c) { sgrFszSelectClick(r, c); });

  // Set before FormShow, because FormShow selects whatever SourceFolder holds.
  data_.SourceFolder = LongPathOf(startFolder);
  FormShow();
}

void Tfm_Tougou::FormShow() {
  btFsz->setFixedWidth(97);
  data_.FloorPickMode = false;
  sgrFszSelect->setVisible(false);
  SelectFolder(data_.SourceFolder);
  // A family starts ticked only when the work folder has no data of it yet.
  for (int i = 0; i < kTougouFamilies; ++i) chb_[i]->setChecked(!FamilyDataExists(i, data_.WorkFolder));
}

void Tfm_Tougou::SelectFolder(const std::filesystem::path& folder) {
  data_.SourceFolder = folder;
  // An invalid index leaves the tree's selection as it was, but the labels below still follow the
  // new folder.
  const auto idx = model_->index(QString::fromStdString(PathText(folder)));
  if (idx.isValid()) {
    tree_->setCurrentIndex(idx);
    tree_->scrollTo(idx);
  }
  // Clears any red warning style left by an earlier folder.
  pn_File11->setStyleSheet({});
  if (ExistsNoCase(folder, kMarkerName)) {
    auto bytes = ReadFileBytes(*FindNoCase(folder, kMarkerName));
    // If the marker cannot be read, the name shown is empty; the marker's bytes are decoded from
    // CP932.
    std::string name = bytes ? FromCp932(std::string(bytes->begin(), bytes->end())) : std::string();
    pn_File11->setText(Q(name).trimmed());
  } else {
    pn_File11->setText(kNoProjectDataWarning);
    pn_File11->setStyleSheet("color: white; background: red");
  }
  pn_File12->setText(Q(PathText(folder.filename())));
  // Runs last so the same-project warning replaces whatever name or warning was set above.
  ShowSamePanel();
}

void Tfm_Tougou::ShowSamePanel() {
  if (!SameProject(data_.WorkFolder, data_.SourceFolder)) return;
  pn_File11->setText(kSameProjectWarning);
  pn_File11->setStyleSheet("color: white; background: red");
}

void Tfm_Tougou::ftvp_file11Click() {
  const auto idx = tree_->currentIndex();
  if (!idx.isValid()) return;
  SelectFolder(PathOf(model_->filePath(idx).toStdString()));
}

void Tfm_Tougou::bt_File11Click() {
  TougouTicks ticks;
  for (int i = 0; i < kTougouFamilies; ++i) ticks[i] = chb_[i]->isChecked();
  const auto result = RunFamilyMerge(data_.SourceFolder, data_.WorkFolder, ticks);
  // The ticks are written back to the boxes after the merge call; only a Done result closes the
  // dialog.
  for (int i = 0; i < kTougouFamilies; ++i) chb_[i]->setChecked(ticks[i]);
  if (result == TougouResult::Done) accept();
}

void Tfm_Tougou::btFszClick() {
  // Neither press does anything unless TougouFoldersUsable accepts both folders.
  if (!TougouFoldersUsable(data_.SourceFolder, data_.WorkFolder)) return;
  // First press: shows the floor grid and returns without merging; the next press reads the marks
  // and merges.
  if (!data_.FloorPickMode) {
    btFsz->setText("伏図統合開始");
    sgrFszSelect->setVisible(true);
    sgrFszSelect->setFixedWidth(280);
    sgrFszSelect->clearContents();
    for (int32_t n = 1; n <= data_.FloorCount; ++n) {
      const std::string name = static_cast<size_t>(n) < data_.FloorNames.size() ? data_.FloorNames[n] : std::string();
      sgrFszSelect->setItem(n, 0, new QTableWidgetItem(Q(name)));
    }
    sgrFszSelect->setItem(0, 1, new QTableWidgetItem("ｺﾋﾟ-階をｸﾘｯｸ"));
    data_.FloorPickMode = true;
    return;
  }
  // A floor is flagged only when its column-1 cell holds exactly kCopyMark; rows without an item
  // count as unmarked.
  std::vector<uint8_t> flags(static_cast<size_t>(std::max(data_.FloorCount, 0)) + 1, 0);
  for (int32_t n = 1; n <= data_.FloorCount; ++n) {
    auto* item = sgrFszSelect->item(n, 1);
    flags[n] = item && item->text() == kCopyMark ? 1 : 0;
  }
  const auto result = RunFszMerge(data_.SourceFolder, data_.WorkFolder, flags, data_.FloorCount);
  // On Cancelled or Refused the grid and pick mode stay, so the marks can be changed and the merge
  // tried again.
  if (result == TougouResult::Cancelled || result == TougouResult::Refused) return;
  data_.FloorCopyFlag = flags;
  btFsz->setText("伏図統合指定");
  sgrFszSelect->setVisible(false);
  data_.FloorPickMode = false;
  if (result == TougouResult::Done) accept();
}

void Tfm_Tougou::sgrFszSelectClick(int row, int column) {
  // Clicks outside column 1, on the prompt row 0 or below the last floor row are ignored.
  if (column != 1 || row < 1 || row > data_.FloorCount) return;
  auto* item = sgrFszSelect->item(row, 1);
  const bool marked = item && item->text() == kCopyMark;
  // Toggles the mark: an empty row 2 becomes "コピー", and a second click empties it again.
  sgrFszSelect->setItem(row, 1, new QTableWidgetItem(marked ? QString() : kCopyMark));
}

}  // namespace vorb
