/*
 * Merges data from another project folder into the work folder. The user picks the source in a
 * folder tree, and two panels show its project and folder names; a red panel flags a folder that
 * is not a project, or the same project as the work folder. The checked families are merged with
 * one button. The floor-plan merge takes two clicks on btFsz: the first shows the floor grid for
 * marking floors, and the second merges the marked floors. Tree events and the buttons share
 * data_.SourceFolder, which the later merges read.
 */
#include "app/forms/Tougou1.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/Files.h"
#include "common/draw/QtText.h"
#include "common/forms/FolderTree.h"
#include "shell/FileInOut.h"
#include "shell/ProjectFolders.h"

namespace vorb {

namespace {
// The text a floor row's column 1 holds when that floor is marked for copying; both the toggle and
// the merge compare against it exactly.
const QString kCopyMark = QStringLiteral("コピー");
constexpr int kFloorRows = 100;
}  // namespace

Tfm_Tougou::Tfm_Tougou(const std::filesystem::path& workFolder, const std::filesystem::path& startFolder,
                       int32_t floorCount, std::vector<std::string> floorNames, QWidget* parent)
    : QDialog(parent) {
  setObjectName("fm_Tougou");
  setWindowTitle("データ統合");
  data_.WorkFolder = workFolder;
  // Keeps item(n, 0) valid in btFszClick: a count of 150 becomes 100, and a negative count becomes
  // 0.
  data_.FloorCount = std::clamp(floorCount, 0, kFloorRows);
  data_.FloorNames = std::move(floorNames);
  // One flag per floor, indexed by floor number, with slot 0 unused; three floors give four
  // entries.
  data_.FloorCopyFlag.assign(static_cast<size_t>(data_.FloorCount) + 1, 0);

  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* caption = new QLabel("物件の存在する場所を指定して下さい。", this);
  left->addWidget(caption);
  model_ = NewFolderModel(this);
  ftvp_file11 = new QTreeView(this);
  ftvp_file11->setObjectName("ftvp_file11");
  ftvp_file11->setAccessibleName(caption->text());
  SetUpFolderTree(ftvp_file11, model_);
  caption->setBuddy(ftvp_file11);
  left->addWidget(ftvp_file11, 1);
  top->addLayout(left, 1);

  auto* box = new QGroupBox(this);
  auto* v = new QVBoxLayout(box);
  auto panel = [&](const char* name, const char* label) {
    auto* l = new QLabel(label, box);
    auto* p = new QLabel(box);
    p->setObjectName(name);
    p->setAccessibleName(label);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    l->setBuddy(p);
    v->addWidget(l);
    v->addWidget(p);
    return p;
  };
  pn_File11 = panel("pn_File11", "物件名");
  pn_File12 = panel("pn_File12", "ﾌｫﾙﾀﾞｰ名");
  auto* notice = new QLabel("現在、選択中の物件に\n下記で指定したﾃﾞｰﾀをｺﾋﾟｰします。\n現在、選択中の物件に登録してある\n"
                            "下記指定ﾃﾞｰﾀは、削除されます。",
                            box);
  notice->setObjectName("Memo1");
  notice->setStyleSheet("color: blue");
  notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
  v->addWidget(notice);
  auto* fam = new QGroupBox("   下記で指定したﾃﾞｰﾀを現在の物件にｺﾋﾟｰします。  ", box);
  auto* fv = new QVBoxLayout(fam);
  const char* caps[] = {"入力初期値", "ﾘｽﾄ部", "建具部", "計算式"};
  for (int i = 0; i < kTougouFamilies; ++i) {
    chb_[i] = new QCheckBox(caps[i], fam);
    chb_[i]->setObjectName(QString("chb_File2%1").arg(i + 1));
    chb_[i]->setAccessibleName(caps[i]);
    fv->addWidget(chb_[i]);
  }
  v->addWidget(fam);
  auto* buttons = new QHBoxLayout;
  auto button = [&](const char* name, const char* text) {
    auto* b = new QPushButton(text, box);
    b->setObjectName(name);
    b->setAccessibleName(text);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  auto* bt_File11 = button("bt_File11", "ﾃﾞｰﾀ統合");
  auto* bt_File12 = button("bt_File12", "ｷｬﾝｾﾙ");
  btFsz = button("btFsz", "伏図統合指定");
  v->addLayout(buttons);
  v->addStretch(1);
  top->addWidget(box);

  // Row 0 is the heading row; rows 1..100 the floor entries.
  sgrFszSelect = new QTableWidget(kFloorRows + 1, 2, this);
  sgrFszSelect->setObjectName("sgrFszSelect");
  sgrFszSelect->setAccessibleName("ｺﾋﾟ-階をｸﾘｯｸ");
  sgrFszSelect->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgrFszSelect->setSelectionMode(QAbstractItemView::SingleSelection);
  sgrFszSelect->horizontalHeader()->hide();
  sgrFszSelect->verticalHeader()->hide();
  sgrFszSelect->verticalHeader()->setMinimumSectionSize(1);
  sgrFszSelect->verticalHeader()->setDefaultSectionSize(std::max(13, sgrFszSelect->fontMetrics().height() + 3));
  sgrFszSelect->setColumnWidth(0, 120);
  sgrFszSelect->setColumnWidth(1, 120);
  top->addWidget(sgrFszSelect);

  // Click, double click and current change share this handler; the selecting_ guard stops
  // SelectInTree's own selection from re-entering ftvp_file11Click.
  const auto onTree = [this](const QModelIndex& i) {
    if (!selecting_ && i.isValid()) ftvp_file11Click(PathOf(model_->filePath(i).toStdString()));
  };
  connect(ftvp_file11, &QTreeView::clicked, this, onTree);
  connect(ftvp_file11, &QTreeView::doubleClicked, this, onTree);
  // currentChanged also follows keyboard moves in the tree, so the panels track them.
  connect(ftvp_file11->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [onTree](const QModelIndex& i) { onTree(i); });
  connect(bt_File11, &QPushButton::clicked, this, [this] { bt_File11Click(); });
  connect(bt_File12, &QPushButton::clicked, this, &QDialog::reject);
  connect(btFsz, &QPushButton::clicked, this, [this] { btFszClick(); });
  connect(sgrFszSelect, &QTableWidget::cellClicked, this, [this](int r, int c) { sgrFszSelectClick(r, c); });

  FormShow(startFolder);
}

void Tfm_Tougou::SetPanel(QLabel* panel, const QString& text, bool warning) {
  panel->setText(text);
  // An empty style sheet restores the default look after a warning.
  panel->setStyleSheet(warning ? "background: red; color: white;" : "");
}

void Tfm_Tougou::SelectInTree(const std::filesystem::path& folder) {
  const QModelIndex i = model_->index(Q(PathText(folder)));
  // If the folder is not in the model, the tree is left as it is.
  if (!i.isValid()) return;
  // The guard stays set only while the programmatic selection runs.
  selecting_ = true;
  ShowFolderInTree(ftvp_file11, model_, Q(PathText(folder)));
  selecting_ = false;
}

void Tfm_Tougou::FormShow(const std::filesystem::path& startFolder) {
  btFsz->setFixedWidth(97);
  // Each showing starts outside floor-pick mode, with the grid hidden.
  data_.FloorPickMode = false;
  sgrFszSelect->hide();
  data_.SourceFolder = LongPathOf(startFolder);
  SelectInTree(data_.SourceFolder);
  const bool marked = IsProjectFolder(data_.SourceFolder);
  // Unlike a tree click, a start folder that is not a project leaves both panels empty rather than
  // showing a warning.
  SetPanel(pn_File11, marked ? Q(MarkerProjectName(data_.SourceFolder)) : QString(), false);
  SetPanel(pn_File12, marked ? Q(FolderNamePart(data_.SourceFolder)) : QString(), false);
  // A family starts ticked only when FamilyDataExists reports false for the work folder.
  for (int i = 0; i < kTougouFamilies; ++i) chb_[i]->setChecked(!FamilyDataExists(i, data_.WorkFolder));
  // Runs last so the same-project warning replaces the project name in pn_File11.
  ShowSamePanel();
}

void Tfm_Tougou::ftvp_file11Click(const std::filesystem::path& folder) {
  data_.SourceFolder = LongPathOf(folder);
  SelectInTree(data_.SourceFolder);
  if (IsProjectFolder(data_.SourceFolder))
    SetPanel(pn_File11, Q(MarkerProjectName(data_.SourceFolder)), false);
  else
    SetPanel(pn_File11, Q(kNoProjectDataText), true);
  SetPanel(pn_File12, Q(FolderNamePart(data_.SourceFolder)), false);
  ShowSamePanel();
}

void Tfm_Tougou::ShowSamePanel() {
  if (SameProject(data_.WorkFolder, data_.SourceFolder)) SetPanel(pn_File11, kSameProjectWarning, true);
}

void Tfm_Tougou::bt_File11Click() {
  TougouTicks ticks;
  for (int i = 0; i < kTougouFamilies; ++i) ticks[i] = chb_[i]->isChecked();
  const auto result = RunFamilyMerge(data_.SourceFolder, data_.WorkFolder, ticks);
  // Copies ticks back so the boxes match them as they stand after the merge call.
  for (int i = 0; i < kTougouFamilies; ++i) chb_[i]->setChecked(ticks[i]);
  // On any other result the dialog stays open.
  if (result == TougouResult::Done) accept();
}

void Tfm_Tougou::btFszClick() {
  // Checked in both modes, before the grid is shown and before merging.
  if (!TougouFoldersUsable(data_.SourceFolder, data_.WorkFolder)) return;
  if (!data_.FloorPickMode) {
    btFsz->setText("伏図統合開始");
    sgrFszSelect->setFixedWidth(280);
    sgrFszSelect->show();
    // Fresh empty items on each entry into pick mode clear earlier marks; rows past FloorCount
    // stay blank.
    for (int r = 1; r <= kFloorRows; ++r)
      for (int c = 0; c < 2; ++c) sgrFszSelect->setItem(r, c, new QTableWidgetItem);
    for (int32_t n = 1; n <= data_.FloorCount; ++n) {
      // FloorNames is indexed by floor number, and a missing name shows blank: with 3 floors and 2
      // names, floors 2 and 3 are blank.
      const std::string name = static_cast<size_t>(n) < data_.FloorNames.size() ? data_.FloorNames[n] : std::string();
      sgrFszSelect->item(n, 0)->setText(Q(name));
    }
    auto* heading = new QTableWidgetItem("ｺﾋﾟ-階をｸﾘｯｸ");
    // Enabled but not selectable, so the heading cell cannot be picked.
    heading->setFlags(Qt::ItemIsEnabled);
    sgrFszSelect->setItem(0, 1, heading);
    // The next click takes the merge branch below.
    data_.FloorPickMode = true;
    return;
  }
  std::vector<uint8_t> flags(static_cast<size_t>(data_.FloorCount) + 1, 0);
  for (int32_t n = 1; n <= data_.FloorCount; ++n) {
    auto* item = sgrFszSelect->item(n, 1);
    flags[n] = item && item->text() == kCopyMark ? 1 : 0;
  }
  const auto result = RunFszMerge(data_.SourceFolder, data_.WorkFolder, flags, data_.FloorCount);
  // Cancelled or Refused keeps pick mode and the marks, so the user can adjust them and click
  // again.
  if (result == TougouResult::Cancelled || result == TougouResult::Refused) return;
  // Any other result stores the flags and leaves pick mode, but only Done closes the dialog.
  data_.FloorCopyFlag = flags;
  btFsz->setText("伏図統合指定");
  sgrFszSelect->hide();
  data_.FloorPickMode = false;
  if (result == TougouResult::Done) accept();
}

void Tfm_Tougou::sgrFszSelectClick(int row, int column) {
  // Only column 1 of rows 1..FloorCount toggles; the heading row and blank rows past the floor
  // count are ignored.
  if (column != 1 || row < 1 || row > data_.FloorCount) return;
  auto* item = sgrFszSelect->item(row, 1);
  if (!item) return;
  item->setText(item->text() == kCopyMark ? QString() : kCopyMark);
}

}  // namespace vorb
