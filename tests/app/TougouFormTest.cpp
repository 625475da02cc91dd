// The data merge form driven as a user would: a source project picked in
// the folder tree, families ticked or floors marked, the merge run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include "app/Tougou.h"
#include "app/forms/Tougou1.h"
#include "common/Files.h"
#include "shell/FileInOut.h"
#include "shell/ProjectFolders.h"
#include "shell/ShellTestSupport.h"

namespace vorb {
namespace {

using namespace test;

// The fixture has an open project in Open, whose work folder is Open/Tmp, and a merge source in
// Other. floorNames keeps index 0 blank, so grid row n shows name n, for example row 2 shows
// "1F/2S".
struct TougouFormTest : ShellTest {
  TempHome home;
  fs::path open = home.Sub("Open");
  fs::path work = home.Sub("Open/Tmp");
  fs::path source = home.Sub("Other");
  std::vector<std::string> floorNames{"", "基礎", "1F/2S", "2F/RS"};

  // All three headers carry the project name 本館, but the two marker files differ. The panel later
  // reads 別館 for Other, which only its marker holds, while the confirmation texts name 本館 from the
  // headers.
  void SetUp() override {
    ShellTest::SetUp();
    BukkenHeaderRec header;
    header.ProjectName = "本館";
    WriteBukkenHeaderFile(work, header);
    WriteBukkenHeaderFile(source, header);
    WriteBukkenHeaderFile(open, header);
    WriteBytes(source / kMarkerName, ToCp932("別館\r\n"));
    WriteBytes(open / kMarkerName, ToCp932("本館\r\n"));
  }
  // Waiting for the window to become active lets the later simulated mouse clicks reach the form.
  std::unique_ptr<Tfm_Tougou> Open(const fs::path& start) {
    auto form = std::make_unique<Tfm_Tougou>(work, start, 3, floorNames);
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
  }
  // Clicks the folder's line in the tree, as the user picks a project.
  void Pick(Tfm_Tougou& form, const fs::path& folder) {
    // The folder is located in the form's own tree by its path text, so the click goes through the
    // same selection handling a user's click would.
    auto* tree = form.findChild<QTreeView*>("ftvp_file11");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    const QModelIndex i = model->index(QString::fromStdString(PathText(folder)));
    ASSERT_TRUE(i.isValid());
    tree->scrollTo(i);
    // The tree must lay the row out before it can be clicked. QTRY_VERIFY polls until the row has
    // a valid rectangle, because QFileSystemModel fills its folders in the background.
    QTRY_VERIFY(tree->visualRect(i).isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(i).center());
  }
  QString Panel(Tfm_Tougou& f, const char* name) { return f.findChild<QLabel*>(name)->text(); }
  QCheckBox* Box(Tfm_Tougou& f, int n) { return f.findChild<QCheckBox*>(QString("chb_File2%1").arg(n)); }
  void Click(Tfm_Tougou& f, const char* name) { QTest::mouseClick(f.findChild<QPushButton*>(name), Qt::LeftButton); }
  // A missing file reads as "-", which keeps "removed or never copied" apart from a file that
  // exists but is empty.
  std::string Get(const std::string& name) { return fs::exists(work / name) ? ReadBytes(work / name) : "-"; }
};

TEST_F(TougouFormTest, PickedProjectMergesTheTickedFamilies) {
  // The work folder already holds these two files, and box 1 starts unticked, while boxes 2 to 4
  // start ticked.
  WriteBytes(work / "RangeMaxNew2.vrb", "old defaults");
  WriteBytes(work / "NunoLst.vrb", "old nuno");
  for (const char* n : {"RangeMaxNew2.vrb", "ColumnLstNew.vrb", "Tateg.vrb", "FootingOptNew.vrb"})
    WriteBytes(source / n, std::string("new ") + n);

  // The start folder holds no project: both panels stay empty; the boxes
  // are ticked for the families the open project lacks.
  auto form = Open(home.Path());
  EXPECT_EQ(Panel(*form, "pn_File11"), "");
  EXPECT_EQ(Panel(*form, "pn_File12"), "");
  EXPECT_EQ(form->Data().SourceFolder, LongPathOf(home.Path()));
  EXPECT_FALSE(Box(*form, 1)->isChecked());
  for (int n = 2; n <= 4; ++n) EXPECT_TRUE(Box(*form, n)->isChecked()) << n;
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Box(*form, n)->accessibleName(), Box(*form, n)->text());

  Pick(*form, source);
  EXPECT_EQ(form->Data().SourceFolder, LongPathOf(source));
  EXPECT_EQ(Panel(*form, "pn_File11"), "別館");
  EXPECT_EQ(Panel(*form, "pn_File12"), "Other");

  // Member lists without input defaults: said first, then the open
  // project's defaults question and the confirmation.
  Box(*form, 1)->setChecked(false);
  Box(*form, 3)->setChecked(false);
  Box(*form, 4)->setChecked(false);
  // Three Ok answers cover the three questions. The fourth text is the closing notice.
  io.answers.assign(3, Answer::Ok);
  Click(*form, "bt_File11");
  const auto texts = io.Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "リスト部を統合指定では、入力初期値も同時に統合されます。\r\r");
  EXPECT_NE(texts[1].find("すでに入力初期値データが、存在します。"), std::string::npos);
  EXPECT_EQ(texts[2],
            "［ 本館 ]に、\r\r［ 本館 ]の\r\r［ 入力初期値データ ］［ リストデータ ］を、データ統合します\r\r"
            "データ統合を実行してよろしいですか。\r\r");
  EXPECT_EQ(texts[3], "データ統合は、終了しました\r\r");
  // Two source files arrive in the work folder, and NunoLst.vrb, which Other lacks, is gone.
  // Tateg.vrb and FootingOptNew.vrb stay absent because boxes 3 and 4 were unticked.
  EXPECT_EQ(Get("RangeMaxNew2.vrb"), "new RangeMaxNew2.vrb");
  EXPECT_EQ(Get("ColumnLstNew.vrb"), "new ColumnLstNew.vrb");
  EXPECT_EQ(Get("NunoLst.vrb"), "-");
  EXPECT_EQ(Get("Tateg.vrb"), "-");
  EXPECT_EQ(Get("FootingOptNew.vrb"), "-");
  // A completed merge accepts the dialog and hides the form.
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(TougouFormTest, PanelsRefusalsAndTheFailureReport) {
  // A long path form is shown for the start folder given another way.
  auto form = Open(source / ".." / "Other");
  EXPECT_EQ(form->Data().SourceFolder, LongPathOf(source));
  EXPECT_EQ(Panel(*form, "pn_File11"), "別館");

  Pick(*form, home.Path());
  EXPECT_EQ(Panel(*form, "pn_File11"), "物件データが存在しません。");
  // Other's header also names 本館 yet is accepted, so the same-project verdict here does not come
  // from the header name alone.
  Pick(*form, open);
  EXPECT_EQ(Panel(*form, "pn_File11"), "同一物件です。他の物件を選択して下さい");
  EXPECT_EQ(Panel(*form, "pn_File12"), "Open");

  struct Refusal {
    fs::path folder;
    bool tick;
    std::string text;
  };
  // Each refusal gives exactly one message and leaves the form open. When tick is set, only box 3
  // is ticked, so an empty selection and a bad folder are refused separately.
  const std::vector<Refusal> refusals = {
      {source, false, "統合する内容が、指定されていません。\r\r"},
      {open, true, "同一物件には、統合できません。\r\r"},
      {home.Path(), true, "選択した場所には物件が存在しないか、\r\r圧縮保存されているため、統合できません。"},
  };
  for (const auto& r : refusals) {
    Pick(*form, r.folder);
    for (int n = 1; n <= 4; ++n) Box(*form, n)->setChecked(n == 3 && r.tick);
    io.Clear();
    Click(*form, "bt_File11");
    EXPECT_EQ(io.Texts(), std::vector<std::string>{r.text});
    EXPECT_TRUE(form->isVisible());
  }

  // A file that cannot be put in place is named; the form stays open.
  WriteBytes(source / "Tateg.vrb", "new");
  // A directory that holds a child now sits where Tateg.vrb must go, so that file cannot be put in
  // place. The failure report names it and beeps.
  fs::create_directories(work / "Tateg.vrb" / "x");
  Pick(*form, source);
  for (int n = 1; n <= 4; ++n) Box(*form, n)->setChecked(n == 3);
  io.Clear();
  io.answers.assign(2, Answer::Ok);
  Click(*form, "bt_File11");
  EXPECT_EQ(io.LastText(), TougouFailedMessage({"Tateg.vrb"}));
  EXPECT_TRUE(io.shown.back().beep);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(TougouFormTest, FramingPlansOfTheMarkedFloors) {
  // Every framing-plan file of floors 1 to 3 exists in the source, so any floor left uncopied
  // shows up as absent.
  for (int n = 1; n <= 3; ++n)
    for (const auto& name : FszFileNames(n)) WriteBytes(source / name, "new " + name);
  auto form = Open(source);
  auto* grid = form->findChild<QTableWidget*>("sgrFszSelect");
  auto* button = form->findChild<QPushButton*>("btFsz");
  EXPECT_FALSE(grid->isVisible());
  EXPECT_EQ(button->width(), 97);

  Click(*form, "btFsz");
  ASSERT_TRUE(grid->isVisible());
  EXPECT_EQ(button->text(), "伏図統合開始");
  EXPECT_EQ(grid->width(), 280);
  EXPECT_EQ(grid->item(0, 1)->text(), "ｺﾋﾟ-階をｸﾘｯｸ");
  EXPECT_EQ(grid->item(2, 0)->text(), "1F/2S");
  const auto click = [&](int row, int col) {
    grid->scrollToItem(grid->item(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, col)).center());
  };
  // The clicks show the marking rules. Row 2 is marked, row 3 is clicked twice and ends unmarked,
  // and row 4 lies past the three floors and stays blank. A click in the name column of row 1
  // leaves 基礎 unchanged.
  click(2, 1);
  EXPECT_EQ(grid->item(2, 1)->text(), "コピー");
  click(3, 1);
  click(3, 1);  // marked and unmarked again
  click(4, 1);  // beyond the floors: nothing
  click(1, 0);
  EXPECT_EQ(grid->item(3, 1)->text(), "");
  EXPECT_EQ(grid->item(4, 1)->text(), "");
  EXPECT_EQ(grid->item(1, 0)->text(), "基礎");

  // Cancelled: nothing copied, the floors stay marked.
  io.answers = {Answer::Cancel};
  // Answering Cancel copies nothing and keeps the grid, and its marks, shown.
  Click(*form, "btFsz");
  EXPECT_EQ(io.LastText(),
            "［ 本館 ]に、\r\r［ 本館 ]の\r\r［ 伏図データ ］をデータ統合します\r\rデータ統合を実行してよろしいですか。\r\r");
  EXPECT_EQ(Get("Fsz2.vrb"), "-");
  EXPECT_TRUE(grid->isVisible());

  io.answers = {Answer::Ok};
  Click(*form, "btFsz");
  EXPECT_EQ(io.LastText(), "データ統合は、終了しました\r\r");
  for (const auto& name : FszFileNames(2)) EXPECT_EQ(Get(name), "new " + name);
  EXPECT_EQ(Get("Fsz1.vrb"), "-");
  EXPECT_EQ(Get("Fsz3.vrb"), "-");
  // The flags are indexed by grid row, so only index 2 is set. This matches the copy of floor 2's
  // files alone.
  EXPECT_EQ(form->Data().FloorCopyFlag, (std::vector<uint8_t>{0, 0, 1, 0}));
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace vorb
