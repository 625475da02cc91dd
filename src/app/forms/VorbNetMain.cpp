/*
 * Runs the VorbNet merge dialog in two states. In state 0 the user checks a kind, chooses project
 * folders in the tree and adds each one as a pick; only the results kind is accepted. The first
 * press of BitBtn1 moves to state 1. From then on, tree clicks set the destination, and a second
 * press runs RunResultMerge on the picks. picks_, the candidate folder and name, and state_ are
 * shared by every handler, and ShowPicks redraws the grid from them after each change.
 */
#include "app/forms/VorbNetMain.h"

#include <QButtonGroup>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/Files.h"
#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "common/forms/FolderTree.h"
#include "shell/FileInOut.h"

namespace vorb {

namespace {

// Help lines for ShowMergeHelp, each shown after a blank line.
const char* kHelp[] = {
    "★VorbNetを利用して分散入力されたVorbFN物件データを統合することが可能です。",
    "【手順１】 左のラジオグループから統合対象ファイルを指定します。",
    "[○仕上表]が選択されると部屋別共通仕上表内容を統合できます。",
    "[○意匠積算]が選択されると意匠拾いデータ(部屋形状・計算式など)を統合できます。",
    "[○結果集計]の選択では工種別明細を含む集計結果を統合します。",
    "【手順２】 左のエクスプローラ的なツリーから統合対象物件フォルダを指定します。統合選択物件は１０物件までです",
    "統合は一番目に選択された物件データの後に、順次指定される物件データが追加統合される形式になります。"};

// Index of the results button in kinds_ and its id in the button group; KindClick turns every
// other kind into this one.
constexpr int kResultsKind = 2;

}  // namespace

// Lays out the tree on the left and the grid, buttons, edits and memo on the right, then connects
// the handlers. It ends with ResetForm, so the form starts with every button disabled and no kind
// checked.
TVorbNet::TVorbNet(const fs::path& startFolder, QWidget* parent) : QDialog(parent) {
  setObjectName("VorbNet");
  setWindowTitle("VorbNet");
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* kindBox = new QGroupBox(this);
  kindBox->setObjectName("RadioGroup1");
  auto* kh = new QHBoxLayout(kindBox);
  auto* group = new QButtonGroup(this);
  const char* kindNames[] = {"仕上表", "意匠積算", "結果集計"};
  for (int i = 0; i < 3; ++i) {
    kinds_[i] = new QRadioButton(kindNames[i], kindBox);
    // The id is the button's index, so idClicked hands KindClick 0, 1 or 2.
    group->addButton(kinds_[i], i);
    kh->addWidget(kinds_[i]);
  }
  left->addWidget(kindBox);
  model_ = NewFolderModel(this);
  DirectoryListBox1 = new QTreeView(this);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  DirectoryListBox1->setAccessibleName("物件フォルダー");
  SetUpFolderTree(DirectoryListBox1, model_);
  // The start folder is only shown here: the tree's handlers are connected later, so it does not
  // become a candidate.
  ShowFolder(Q(PathText(startFolder)));
  left->addWidget(DirectoryListBox1, 1);
  top->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  // One row per possible pick. ShowPicks writes nothing past the last row, so once the grid is
  // full the candidate row is not shown.
  StringGrid4 = new QTableWidget(kMergeMaxPicks, 3, this);
  StringGrid4->setObjectName("StringGrid4");
  StringGrid4->setAccessibleName("統合物件");
  StringGrid4->setHorizontalHeaderLabels({"No.", "物件フォルダー", "物件名称"});
  StringGrid4->verticalHeader()->hide();
  StringGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid4->setColumnWidth(0, 40);
  StringGrid4->setColumnWidth(1, 300);
  StringGrid4->horizontalHeader()->setStretchLastSection(true);
  StringGrid4->setMinimumWidth(560);
  right->addWidget(StringGrid4, 1);
  auto* buttons = new QHBoxLayout;
  auto button = [&](const char* name, const char* text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Not auto-default, so Enter in an edit does not press one of these buttons.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  BitBtn3 = button("BitBtn3", "次物件指定");
  BitBtn5 = button("BitBtn5", "指定済物件ｸﾘｱ");
  BitBtn1 = button("BitBtn1", "保存先指定");
  BitBtn2 = button("BitBtn2", "ネットワーク");
  right->addLayout(buttons);
  auto box = [&](const char* name, const char* label) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setAccessibleName(label);
    auto* l = new QLabel(label, this);
    l->setBuddy(e);
    right->addWidget(l);
    right->addWidget(e);
    return e;
  };
  Edit1 = box("Edit1", "統合ﾃﾞｰﾀﾌｫﾙﾀﾞ名");
  Edit2 = box("Edit2", "統合データ保存先");
  // The destination comes from tree clicks in state 1 and from DestinationOrRun, never from
  // typing.
  Edit2->setReadOnly(true);
  right->addWidget(new QLabel("Help and Message", this));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setAccessibleName("Help and Message");
  Memo1->setReadOnly(true);
  right->addWidget(Memo1, 1);
  top->addLayout(right, 2);

  connect(group, &QButtonGroup::idClicked, this, &TVorbNet::KindClick);
  // A folder is taken when the tree's line changes, by the mouse or the
  // keys, and when the current line is clicked again.
  const auto onTree = [this](const QModelIndex& i) {
    // showing_ also drops the currentChanged signals that ShowFolder's own tree moves raise.
    if (!showing_ && i.isValid()) FolderClick(PathOf(S(model_->filePath(i))));
  };
  connect(DirectoryListBox1, &QTreeView::clicked, this, onTree);
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [onTree](const QModelIndex& i) { onTree(i); });
  connect(BitBtn3, &QPushButton::clicked, this, &TVorbNet::AddPick);
  connect(BitBtn5, &QPushButton::clicked, this, &TVorbNet::ClearPicks);
  connect(BitBtn1, &QPushButton::clicked, this, &TVorbNet::DestinationOrRun);
  resize(980, 620);
  ResetForm();
}

void TVorbNet::ShowFolder(const QString& folder) {
  // Set around the tree move so onTree ignores the line change it causes.
  showing_ = true;
  ShowFolderInTree(DirectoryListBox1, model_, folder);
  showing_ = false;
}

void TVorbNet::ShowMergeHelp() {
  Memo1->clear();
  // While the results kind is checked the memo stays empty; otherwise it shows the help.
  if (kinds_[kResultsKind]->isChecked()) return;
  QStringList lines;
  for (const char* t : kHelp) lines << "" << QString::fromUtf8(t);
  Memo1->setPlainText(lines.join("\n"));
}

void TVorbNet::ResetForm() {
  state_ = 0;
  picks_.clear();
  candidateFolder_.clear();
  candidateName_.clear();
  for (auto* k : kinds_) {
    // An auto-exclusive radio button cannot be unchecked on its own, so exclusivity is lifted
    // while it is unchecked.
    k->setAutoExclusive(false);
    k->setChecked(false);
    k->setAutoExclusive(true);
  }
  ShowMergeHelp();
  Edit1->clear();
  Edit2->clear();
  Edit1->setStyleSheet("");
  Edit2->setStyleSheet("");
  BitBtn1->setText("保存先指定");
  BitBtn1->setStyleSheet("QPushButton { color: #008000; }");
  // Every button stays disabled until KindClick enables BitBtn1, BitBtn3 and BitBtn5.
  for (auto* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn5}) b->setEnabled(false);
  ShowPicks();
}

void TVorbNet::KindClick(int kind) {
  // Any other kind is refused with a message and the results button is checked in its place.
  if (kind != kResultsKind) {
    ShowMessage(kMergeOnlyResults);
    kinds_[kResultsKind]->setChecked(true);
  }
  // Choosing a kind restarts picking: the picks and the candidate are dropped and state_ returns
  // to 0.
  picks_.clear();
  state_ = 0;
  candidateFolder_.clear();
  candidateName_.clear();
  for (auto* b : {BitBtn1, BitBtn3, BitBtn5}) b->setEnabled(true);
  BitBtn1->setText("保存先指定");
  ShowMergeHelp();
  ShowPicks();
}

void TVorbNet::ShowPicks() {
  StringGrid4->clearContents();
  auto set = [this](int r, int c, const QString& t) {
    // Rows past the grid's end are skipped rather than added.
    if (r < StringGrid4->rowCount()) StringGrid4->setItem(r, c, new QTableWidgetItem(t));
  };
  for (size_t i = 0; i < picks_.size(); ++i) {
    const int r = static_cast<int>(i);
    set(r, 0, QString::number(r + 1));
    set(r, 1, Q(PathText(picks_[i].Folder)));
    set(r, 2, Q(picks_[i].Name));
  }
  // The candidate row, marked >>, follows the picks only while picking on the results kind. For
  // example, with two picks it goes in row 2, the third line.
  if (state_ == 0 && kinds_[kResultsKind]->isChecked()) {
    const int r = static_cast<int>(picks_.size());
    set(r, 0, ">>");
    set(r, 1, Q(PathText(candidateFolder_)));
    set(r, 2, Q(candidateName_));
  }
}

void TVorbNet::FolderClick(const fs::path& folder) {
  // After the destination step, a tree click only fills the destination edit.
  if (state_ == 1) {
    Edit2->setText(Q(PathText(folder)));
    return;
  }
  const std::string name = ReadMergeProjectName(folder);
  // A folder with no project name read from it is ignored, and the earlier candidate stays.
  if (name.empty()) return;
  const PickCheck check = CheckMergePick(picks_, folder, name);
  // Only an already picked folder clears the candidate; a TooMany result still sets it, and
  // AddPick refuses it later.
  candidateFolder_ = check == PickCheck::AlreadyPicked ? fs::path() : folder;
  candidateName_ = check == PickCheck::AlreadyPicked ? std::string() : name;
  ShowPicks();
}

void TVorbNet::AddPick() {
  // The pick check is repeated because picks_ may have grown since the candidate was set.
  if (candidateName_.empty() || candidateFolder_.empty() || state_ != 0) return;
  if (CheckMergePick(picks_, candidateFolder_, candidateName_) == PickCheck::TooMany) {
    ShowMessage(kMergeTooManyPicks);
    return;
  }
  // The candidate is used once; clearing it stops a second press from adding the same folder.
  picks_.push_back({candidateName_, candidateFolder_});
  candidateFolder_.clear();
  candidateName_.clear();
  ShowPicks();
}

void TVorbNet::ClearPicks() {
  picks_.clear();
  // This also leaves the destination step, so BitBtn1's next press proposes a destination again.
  state_ = 0;
  BitBtn1->setText("保存先指定");
  ShowPicks();
}

void TVorbNet::DestinationOrRun() {
  if (picks_.empty()) return;
  // First press: the candidate row goes, a folder name and destination are proposed from the first
  // pick, the tree moves to that destination and the button becomes the run button.
  if (state_ == 0) {
    state_ = 1;
    ShowPicks();
    Edit1->setStyleSheet("QLineEdit { background: #FFFF00; }");
    Edit2->setStyleSheet("QLineEdit { background: #80FF00; }");
    Edit1->setText(Q(DefaultMergeFolderName(picks_.front())));
    const fs::path dest = DefaultMergeDestination(picks_.front());
    Edit2->setText(Q(PathText(dest)));
    ShowFolder(Q(PathText(dest)));
    BitBtn1->setText("統合実行");
    BitBtn1->setStyleSheet("QPushButton { color: #FF0000; }");
    return;
  }
  // Second press: the name must pass PlainFolderName, and the merged folder is the destination
  // joined with that name.
  const std::string name = S(Edit1->text());
  if (!PlainFolderName(name)) {
    ShowError("統合データフォルダ名を入力してください。");
    Edit1->setFocus(Qt::OtherFocusReason);
    return;
  }
  const fs::path merged = PathOf(S(Edit2->text())) / PathOf(name);
  const MergeOutcome out = RunResultMerge(picks_, merged);
  // A failed merge keeps state 1 and the picks, so the name or destination can be changed and the
  // merge run again.
  if (!out.Done) {
    ShowError(out.Message);
    return;
  }
  ShowInformation(out.Message);
  // After success the form starts over, and the tree shows the new merged folder.
  ResetForm();
  ShowFolder(Q(PathText(merged)));
}

}  // namespace vorb
