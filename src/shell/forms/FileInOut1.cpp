/*
 * Holds the recent-projects list in the registry and the TFileForm dialog, which stacks four pages
 * (open, save, save-as, delete). All four pages share one folder model, and only the current
 * page's tree acts. Each page's selected folder is kept in gPageFolder for the run, so a later
 * form on the same page starts from it. Tree changes go to SelectFolder, and the name field goes
 * through SaveAsCheck. The buttons call the project commands and end through Finish, which stores
 * the result in menu_.FileFormResult before closing. closeEvent turns any other way of closing
 * into a cancel.
 */
#include "shell/forms/FileInOut1.h"

#include "common/draw/QtText.h"
#include "shell/forms/NamePanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/Files.h"
#include "common/UserIO.h"
#include "common/forms/FolderTree.h"
#include "shell/FileInOut.h"
#include "shell/ProjectFolders.h"
#include "shell/TextUtils.h"
#include "shell/forms/Registry.h"

namespace vorb {

namespace {

// The folder each page last showed; they live for the run.
fs::path gPageFolder[4];

QString Q(const fs::path& p) { return QString::fromStdString(PathText(p)); }

}  // namespace

std::vector<std::string> ReadHistoryEntries() {
  std::vector<std::string> entries;
  // The count is filtered to number characters, so a garbled value reads as 0 and "3.5" as 3. At
  // most 100 entries are read.
  int count = std::atoi(NumCharsOnly(ReadRegString(kHistoryCountPath)).c_str());
  for (int k = 0; k < count && k < 100; ++k)
    entries.push_back(ReadRegString(kHistoryEntryPath + std::to_string(k)));
  return entries;
}

fs::path BrowseStartFolder(const fs::path& lastFolder, const fs::path& progDir) {
  return lastFolder.empty() ? HistoryStartFolder(ReadHistoryEntries(), progDir) : lastFolder;
}

void AddHistoryFolder(const fs::path& folder) {
  std::vector<std::string> entries = ReadHistoryEntries();
  // Empty entries are dropped before the new folder goes first. Count and H0.. are then rewritten,
  // and any higher-numbered old entries lie beyond the new count.
  std::erase(entries, std::string());
  AddHistoryEntry(entries, folder);
  WriteRegString(kHistoryCountPath, std::to_string(entries.size()));
  for (size_t k = 0; k < entries.size(); ++k) WriteRegString(kHistoryEntryPath + std::to_string(k), entries[k]);
}

TFileForm::TFileForm(TSecondMenuData& menu, FilePage page, const QString& caption, QWidget* parent)
    : QDialog(parent), menu_(menu), page_(page) {
  setObjectName("FileForm");
  setWindowTitle(caption);
  setModal(true);
  resize(420, 520);
  model_ = NewFolderModel(this);
  auto* lay = new QVBoxLayout(this);
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("PageControl1");
  lay->addWidget(pages_);
  const char* captions[4] = {"物件の存在する場所を指定して下さい。", "保存するタイプを選択して下さい",
                             "保存する場所を指定して下さい。", "物件の存在する場所を指定して下さい。"};
  // All four pages are built, and the FilePage value doubles as the page index that is shown.
  for (int i = 0; i < 4; ++i) pages_->addWidget(BuildPage(i, captions[i]));
  pages_->setCurrentIndex(static_cast<int>(page));
  // Cleared so closeEvent cannot mistake an earlier run's result for this one.
  menu_.FileFormResult = 0;
}

QWidget* TFileForm::BuildPage(int index, const char* caption) {
  auto* page = new QWidget(pages_);
  auto* lay = new QVBoxLayout(page);
  lay->addWidget(new QLabel(QString::fromUtf8(caption), page));
  auto* tree = new QTreeView(page);
  // Page index 2 gives "ftvp_file31", index 0 gives "ftvp_file11".
  tree->setObjectName(QString("ftvp_file%1%2").arg(index + 1).arg(1));
  tree->setAccessibleName(QString::fromUtf8(caption));
  SetUpFolderTree(tree, model_);
  lay->addWidget(tree, 1);
  w_[index].tree = tree;
  auto onTree = [this, tree](const QModelIndex& i) {
    // Every page's tree shares the model, so only the tree of the page being shown may drive
    // SelectFolder.
    if (!selecting_ && i.isValid() && tree == w_[static_cast<int>(page_)].tree)
      SelectFolder(PathOf(model_->filePath(i).toStdString()));
  };
  // The tree's change (also by the keyboard), click and double-click.
  connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [onTree](const QModelIndex& current) { onTree(current); });
  connect(tree, &QTreeView::clicked, this, onTree);
  connect(tree, &QTreeView::doubleClicked, this, onTree);

  auto* box = new QGroupBox(page);
  auto* grid = new QVBoxLayout(box);
  auto panel = [&](const char* labelText, const QString& name) {
    auto np = MakeNamePanel(box, QString::fromUtf8(labelText), name);
    np.panel->setAutoFillBackground(true);
    grid->addWidget(np.label);
    grid->addWidget(np.panel);
    return np.panel;
  };
  const int n = index + 1;
  // The save-as page has a status label and an editable folder name instead of a folder panel. Its
  // w_[2].folder stays null, and SetLabel's null check makes FolderPanel updates there do nothing.
  if (index == 2) {
    lbl_File31 = new QLabel(box);
    lbl_File31->setObjectName("lbl_File31");
    lbl_File31->setAlignment(Qt::AlignCenter);
    grid->addWidget(lbl_File31);
    w_[index].name = panel("物件名", "pn_File31");
    auto* l = new QLabel("ﾌｫﾙﾀﾞｰ名　（指定したﾌｫﾙﾀﾞｰの中に作成します。）", box);
    ed_File31 = new QLineEdit(box);
    ed_File31->setObjectName("ed_File31");
    ed_File31->setAccessibleName(l->text());
    l->setBuddy(ed_File31);
    grid->addWidget(l);
    grid->addWidget(ed_File31);
    connect(ed_File31, &QLineEdit::textEdited, this, [this] { ed_File31KeyUp(); });
  } else {
    w_[index].name = panel("物件名", QString("pn_File%1%2").arg(n).arg(1));
    w_[index].folder = panel("ﾌｫﾙﾀﾞｰ名", QString("pn_File%1%2").arg(n).arg(2));
  }
  auto* buttons = new QHBoxLayout;
  auto button = [&](const char* name, const char* text, void (TFileForm::*slot)()) {
    auto* b = new QPushButton(QString::fromUtf8(text), box);
    b->setObjectName(name);
    b->setAccessibleName(QString::fromUtf8(text));
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  };
  switch (index) {
    case 0:
      button("bt_File11", "開く", &TFileForm::bt_File11Click);
      button("bt_File12", "ｷｬﾝｾﾙ", &TFileForm::bt_File12Click);
      break;
    case 1:
      button("bt_File21", "保存", &TFileForm::bt_File21Click);
      button("bt_File23", "圧縮保存", &TFileForm::bt_File23Click);
      button("bt_File22", "ｷｬﾝｾﾙ", &TFileForm::bt_File22Click);
      break;
    case 2:
      button("bt_File31", "保存", &TFileForm::bt_File31Click);
      button("bt_File33", "圧縮保存", &TFileForm::bt_File33Click);
      button("bt_File32", "ｷｬﾝｾﾙ", &TFileForm::bt_File32Click);
      break;
    // The delete page reuses the open page's cancel handler.
    default:
      button("bt_File41", "物件削除", &TFileForm::bt_File41Click);
      button("bt_File42", "ｷｬﾝｾﾙ", &TFileForm::bt_File12Click);
      break;
  }
  grid->addLayout(buttons);
  lay->addWidget(box);
  return page;
}

// Reads the per-page folder shared by all forms in the run, not one kept by this dialog.
fs::path TFileForm::PageFolder() const { return gPageFolder[static_cast<int>(page_)]; }

QLabel* TFileForm::NamePanel() const { return w_[static_cast<int>(page_)].name; }
QLabel* TFileForm::FolderPanel() const { return w_[static_cast<int>(page_)].folder; }

void TFileForm::SetLabel(QLabel* label, const std::string& text, bool warning) {
  if (!label) return;
  label->setText(Q(text));
  label->setStyleSheet(warning ? "background: red; color: white;" : "");
}

void TFileForm::SelectInTree(const fs::path& folder) {
  QTreeView* tree = w_[static_cast<int>(page_)].tree;
  QModelIndex i = model_->index(Q(folder));
  // A folder the model cannot index leaves the tree unchanged.
  if (!i.isValid()) return;
  selecting_ = true;
  ShowFolderInTree(tree, model_, Q(folder));
  selecting_ = false;
}

void TFileForm::ShowPanels(const fs::path& folder) {
  if (IsProjectFolder(folder))
    SetLabel(NamePanel(), MarkerProjectName(folder), false);
  else
    SetLabel(NamePanel(), kNoProjectDataText, true);
  SetLabel(FolderPanel(), FolderNamePart(folder), false);
}

void TFileForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // FormShow also sets shown_, so a direct call before the first show keeps it from running twice.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TFileForm::FormShow() {
  shown_ = true;
  // A reference, so the start folder chosen below is stored for the page.
  fs::path& folder = gPageFolder[static_cast<int>(page_)];
  auto fillIfProject = [&](const fs::path& f) {
    if (IsProjectFolder(f)) {
      SetLabel(NamePanel(), MarkerProjectName(f), false);
      SetLabel(FolderPanel(), FolderNamePart(f), false);
    } else {
      SetLabel(NamePanel(), "", false);
      SetLabel(FolderPanel(), "", false);
    }
  };
  switch (page_) {
    case FilePage::Open:
    case FilePage::Delete: {
      folder = LongPathOf(BrowseStartFolder(menu_.LastFolder, menu_.ProgDir));
      if (page_ == FilePage::Delete) {
        SelectInTree(folder.parent_path());
      }
      SelectInTree(folder);
      fillIfProject(folder);
      break;
    }
    case FilePage::Save:
      folder = LongPathOf(menu_.SaveFolder.empty() ? menu_.ProgDir : menu_.SaveFolder);
      SelectInTree(folder);
      fillIfProject(folder);
      break;
    case FilePage::SaveAs:
      // A project in the program folder, or none, starts at the program folder. A project at
      // C:\Data\P1 starts at C:\Data.
      folder = LongPathOf(SameFolder(menu_.ProjectFolder, menu_.ProgDir) || menu_.ProjectFolder.empty()
                              ? menu_.ProgDir
                              : menu_.ProjectFolder.parent_path());
      SelectInTree(folder);
      SetLabel(NamePanel(), menu_.ProjectName, false);
      ed_File31->setText(Q(menu_.ProjectName));
      // Only whether the proposed name already holds a project: a project
      // without a name yet is not greeted with a refusal.
      if (ed_File31->text().isEmpty())
        SetLabel(lbl_File31, "", false);
      else
        SaveAsCheck(false);
      break;
  }
}

void TFileForm::SelectFolder(const fs::path& folder) {
  // The long form is stored, while the tree is moved to the folder as given.
  gPageFolder[static_cast<int>(page_)] = LongPathOf(folder);
  SelectInTree(folder);
  switch (page_) {
    case FilePage::Open:
    case FilePage::Delete:
      ShowPanels(folder);
      break;
    case FilePage::Save:
      break;  // the save always goes to the project's own folder
    case FilePage::SaveAs:
      SaveAsCheck(true);
      break;
  }
}

void TFileForm::SaveAsCheck(bool fromTree) {
  std::string text = SaveAsLabelText(PageFolder(), ed_File31->text().toStdString(), fromTree);
  // Only these two refusals beep. Any other non-empty text is shown red without a sound.
  bool refused = text == "フォルダー名称を入力して下さい" || text == "このフォルダーには保存できません";
  if (refused) UI().Beep();
  SetLabel(lbl_File31, text, !text.empty());
}

void TFileForm::ed_File31KeyUp() { SaveAsCheck(false); }

void TFileForm::Finish(int result) {
  menu_.FileFormResult = result;
  // kFileDone accepts the dialog and every other result rejects it; the exact code stays in menu_.
  done(result == kFileDone ? QDialog::Accepted : QDialog::Rejected);
}

void TFileForm::bt_File11Click() {
  // A refused folder (0) keeps the form open.
  int r = OpenProjectCommand(menu_, PageFolder(), [](const fs::path& f) { AddHistoryFolder(f); });
  if (r != 0) Finish(r);
}

void TFileForm::bt_File12Click() { Finish(kFileCancelled); }
void TFileForm::bt_File22Click() { Finish(kFileCancelled); }
void TFileForm::bt_File32Click() { Finish(kFileCancelled); }

void TFileForm::SaveClick(bool compressed) {
  // The form is hidden and the parent redrawn before the save runs, so the save runs with the form
  // off screen. Every result of the save ends the form.
  hide();
  if (parentWidget()) parentWidget()->repaint();
  Finish(SaveProjectCommand(menu_, compressed));
}

void TFileForm::bt_File21Click() { SaveClick(false); }
void TFileForm::bt_File23Click() { SaveClick(true); }

void TFileForm::SaveAsClick(bool compressed) {
  const std::string name = ed_File31->text().toStdString();
  // An empty name warns and keeps the form open without calling the command.
  if (name.empty()) {
    SetLabel(lbl_File31, "フォルダー名称を入力して下さい", true);
    UI().Beep();
    return;
  }
  int r = SaveAsProjectCommand(menu_, PageFolder(), name, compressed,
                               [](const fs::path& f) { AddHistoryFolder(f); });
  if (r != 0) Finish(r);
}

void TFileForm::bt_File31Click() { SaveAsClick(false); }
void TFileForm::bt_File33Click() { SaveAsClick(true); }

void TFileForm::bt_File41Click() {
  const fs::path folder = PageFolder();
  if (!DeleteProjectCommand(menu_, folder)) return;
  // After a deletion the page moves to the removed folder's parent. The panels show the no-project
  // text with the removed folder's name.
  gPageFolder[3] = folder.parent_path();
  SelectInTree(gPageFolder[3]);
  SetLabel(NamePanel(), kNoProjectDataText, true);
  SetLabel(FolderPanel(), FolderNamePart(folder), false);
}

void TFileForm::closeEvent(QCloseEvent* e) {
  // Done and failed results survive a close; any other value, including the 0 set at construction,
  // becomes a cancel.
  if (menu_.FileFormResult != kFileDone && menu_.FileFormResult != kFileFailed)
    menu_.FileFormResult = kFileCancelled;
  QDialog::closeEvent(e);
}

}  // namespace vorb
