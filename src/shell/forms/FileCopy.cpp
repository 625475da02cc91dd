/*
 * Runs the project-copy dialog: two folder trees over one shared QFileSystemModel, a source tree
 * and a target tree. Tree changes go to ftvp_file11Change and ftvp_file21Change, which store the
 * static SourceFolder and TargetFolder and refresh the name panels. The target panel shows either
 * the source project's name or a red warning. Typed target names are checked by ed_File22KeyUp.
 * The copy button passes both folders and the typed name to CopyProjectCommand. The selecting_
 * flag marks moves made by the code, so the trees' signals do not re-enter the handlers.
 */
#include "shell/forms/FileCopy.h"

#include "common/draw/QtText.h"
#include "shell/forms/NamePanel.h"

#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/Files.h"
#include "common/UserIO.h"
#include "common/forms/FolderTree.h"
#include "shell/FileInOut.h"
#include "shell/ProjectFolders.h"
#include "shell/forms/FileInOut1.h"

namespace vorb {

// FormShow overwrites both whenever a new dialog is first shown.
std::filesystem::path TDataCopy_Form::SourceFolder;
std::filesystem::path TDataCopy_Form::TargetFolder;

namespace {

}  // namespace

TDataCopy_Form::TDataCopy_Form(const TSecondMenuData& menu, QWidget* parent) : QDialog(parent), menu_(menu) {
  setObjectName("DataCopy_Form");
  setWindowTitle("物件複写");
  setModal(true);
  resize(640, 520);
  model_ = NewFolderModel(this);
  auto* lay = new QVBoxLayout(this);
  auto* trees = new QHBoxLayout;
  auto tree = [&](const char* name, const char* caption, bool source) {
    auto* col = new QVBoxLayout;
    col->addWidget(new QLabel(QString::fromUtf8(caption), this));
    auto* t = new QTreeView(this);
    t->setObjectName(name);
    t->setAccessibleName(QString::fromUtf8(caption));
    SetUpFolderTree(t, model_);
    auto onTree = [this, source](const QModelIndex& i) {
      // Select raises selecting_ while it moves a tree, and the handlers call Select themselves.
      // Without this guard each handler would trigger itself again.
      if (selecting_ || !i.isValid()) return;
      auto f = PathOf(model_->filePath(i).toStdString());
      source ? ftvp_file11Change(f) : ftvp_file21Change(f);
    };
    // The tree's change (also by the keyboard), click and double-click.
    connect(t->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [onTree](const QModelIndex& current) { onTree(current); });
    connect(t, &QTreeView::clicked, this, onTree);
    connect(t, &QTreeView::doubleClicked, this, onTree);
    col->addWidget(t, 1);
    trees->addLayout(col);
    return t;
  };
  ftvp_file11 = tree("ftvp_file11", "複写する物件を選択して下さい。", true);
  ftvp_file21 = tree("ftvp_file21", "複写する場所を選択して下さい。", false);
  lay->addLayout(trees, 1);

  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout(box);
  auto panel = [&](const char* labelText, const char* name, int row, int col) {
    auto np = MakeNamePanel(box, QString::fromUtf8(labelText), name);
    grid->addWidget(np.label, row, col);
    grid->addWidget(np.panel, row + 1, col);
    return np.panel;
  };
  pn_File11 = panel("複写する物件名", "pn_File11", 0, 0);
  pn_File12 = panel("複写するﾌｫﾙﾀﾞｰ名", "pn_File12", 2, 0);
  pn_File21 = panel("複写先の物件名", "pn_File21", 0, 2);
  // The target folder name is the one editable field; the other three are read-only panels.
  auto* l22 = new QLabel("複写先のﾌｫﾙﾀﾞｰ名", box);
  ed_File22 = new QLineEdit(box);
  ed_File22->setObjectName("ed_File22");
  ed_File22->setAccessibleName(l22->text());
  l22->setBuddy(ed_File22);
  grid->addWidget(l22, 2, 2);
  grid->addWidget(ed_File22, 3, 2);
  // The arrows sit in the middle column beside the panel rows, pointing from source to target.
  for (int row : {1, 3}) {
    auto* arrow = new QLabel("→", box);
    arrow->setStyleSheet("font-size: 20px; font-weight: bold;");
    grid->addWidget(arrow, row, 1);
  }
  // textEdited fires only on user edits. ftvp_file11Change filling the field with setText
  // therefore does not run this check.
  connect(ed_File22, &QLineEdit::textEdited, this, [this] { ed_File22KeyUp(); });
  auto* buttons = new QHBoxLayout;
  auto* copy = new QPushButton("物件複写", box);
  copy->setObjectName("bt_File11");
  copy->setAccessibleName(copy->text());
  auto* cancel = new QPushButton("ｷｬﾝｾﾙ", box);
  cancel->setObjectName("bt_File12");
  cancel->setAccessibleName(cancel->text());
  connect(copy, &QPushButton::clicked, this, &TDataCopy_Form::bt_File11Click);
  connect(cancel, &QPushButton::clicked, this, &TDataCopy_Form::bt_File12Click);
  buttons->addWidget(copy);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 4, 0, 1, 3);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  lay->addWidget(box);
}

void TDataCopy_Form::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // FormShow sets shown_ itself, so it runs on the first show only, also when a test calls it
  // directly.
  if (!shown_) FormShow();
}

void TDataCopy_Form::SetPanel(QLabel* p, const QString& text, bool warning) {
  p->setText(text);
  // An empty style sheet restores the label's default look.
  p->setStyleSheet(warning ? "background: red; color: white;" : "");
}

void TDataCopy_Form::Select(QTreeView* tree, const std::filesystem::path& folder) {
  QModelIndex i = model_->index(Q(PathText(folder)));
  // A folder the model cannot index leaves the tree as it is.
  if (!i.isValid()) return;
  selecting_ = true;
  ShowFolderInTree(tree, model_, Q(PathText(folder)));
  selecting_ = false;
}

void TDataCopy_Form::FormShow() {
  shown_ = true;
  fs::path start = LongPathOf(HistoryStartFolder(ReadHistoryEntries(), menu_.ProgDir));
  // Both trees start one level above the start folder: a start of C:\Data\P1 puts both on C:\Data.
  SourceFolder = TargetFolder = start.parent_path();
  Select(ftvp_file11, SourceFolder);
  Select(ftvp_file21, TargetFolder);
}

void TDataCopy_Form::TargetCheck() {
  std::string w = CopyTargetWarning(TargetFolder, ed_File22->text().toStdString());
  // An empty warning means the target is acceptable. The target panel then repeats the source
  // project's name.
  if (w.empty())
    SetPanel(pn_File21, pn_File11->text(), false);
  else
    SetPanel(pn_File21, Q(w), true);
}

void TDataCopy_Form::ftvp_file11Change(const std::filesystem::path& folder) {
  SourceFolder = LongPathOf(folder);
  Select(ftvp_file11, SourceFolder);
  // Cleared first, so a source that holds no project leaves no earlier target name or verdict
  // behind.
  SetPanel(pn_File21, "", false);
  ed_File22->clear();
  if (IsProjectFolder(SourceFolder)) {
    SetPanel(pn_File11, Q(MarkerProjectName(SourceFolder)), false);
    SetPanel(pn_File12, Q(FolderNamePart(SourceFolder)), false);
    ed_File22->setText(Q(FolderNamePart(SourceFolder)));
    if (!TargetFolder.empty())
      TargetCheck();
    else
      SetPanel(pn_File21, "フォルダーが選択されていません。", true);
  } else {
    SetPanel(pn_File11, Q(kNoProjectDataText), true);
    SetPanel(pn_File12, Q(FolderNamePart(SourceFolder)), false);
  }
}

void TDataCopy_Form::ftvp_file21Change(const std::filesystem::path& folder) {
  TargetFolder = LongPathOf(folder);
  Select(ftvp_file21, TargetFolder);
  // The target is only judged once the source holds a marker. Otherwise its panel is blanked.
  if (HasMarker(SourceFolder))
    TargetCheck();
  else
    SetPanel(pn_File21, "", false);
}

void TDataCopy_Form::ed_File22KeyUp() {
  const std::string name = ed_File22->text().toStdString();
  // An emptied name beeps and warns without looking at the disk.
  if (name.empty()) {
    UI().Beep();
    SetPanel(pn_File21, "フォルダー名を入力して下さい。", true);
    return;
  }
  std::error_code ec;
  // The error_code form makes an unreadable path count as absent instead of throwing. With target
  // C:\Data and name P1, an existing C:\Data\P1 gives the warning.
  if (fs::is_directory(TargetFolder / PathOf(name), ec))
    SetPanel(pn_File21, "すでに、同じ名称の物件が存在しています。", true);
  else
    SetPanel(pn_File21, pn_File11->text(), false);
}

void TDataCopy_Form::bt_File11Click() {
  // Hands over the current folders and the name exactly as typed, whatever the panels show.
  CopyProjectCommand(SourceFolder, TargetFolder, ed_File22->text().toStdString());
}

// Closing leaves the static folders as they are.
void TDataCopy_Form::bt_File12Click() { close(); }

}  // namespace vorb
