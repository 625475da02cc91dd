// The project lifecycle end to end on temporary folders: saving plainly and
// compressed, opening either form, working copies left by an unfinished
// run, the save question, refusals, deleting and copying projects, and a
// save killed half-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <chrono>
#include <set>
#include <thread>

#include "common/Cp932.h"
#include "common/Files.h"
#include "shell/FileInOut.h"
#include "shell/Global.h"
#include "shell/ProjectFolders.h"
#include "shell/SecondMenu.h"
#include "shell/forms/FileCopy.h"
#include "shell/forms/FileInOut1.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

std::set<std::string> PlainNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) names.insert(PathText(e.path().filename()));
  return names;
}

// A new project in the program folder's work folder, with a header and two
// data files; the projects are made under home/"Projects".
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    G() = GlobalState{};
    InitMenuFolders(d, home.Path());
    RunNewProject(d);
    BukkenHeaderRec h{};
    h.ProjectName = "テスト物件";
    h.AboveFloors = 2;
    WriteBukkenHeaderFile(d.WorkFolder, h);
    WriteBytes(d.WorkFolder / "Grid.vrb", "grid-1");
    WriteBytes(d.WorkFolder / "Paradox.lck", "lock");
    places = home.Sub("Projects");
  }
  // Saves the new project as places/name.
  fs::path SaveAs(const std::string& name, bool compressed) {
    EXPECT_EQ(SaveAsProjectCommand(d, places, name, compressed, nullptr), kFileDone) << io.LastText();
    return places / name;
  }
  // A second run of the program: its own state, no project yet.
  TSecondMenuData OtherRun() {
    TSecondMenuData o;
    InitMenuFolders(o, home.Path());
    return o;
  }
  // Makes a work file newer than anything saved.
  void Touch(const std::string& name, const std::string& bytes) {
    WriteBytes(d.WorkFolder / name, bytes);
    SetFileTimeSeconds(d.WorkFolder / name, FileTimeSeconds(d.WorkFolder / name) + 100);
  }

  test::TempHome home;
  test::ScriptedUserIO io;
  TSecondMenuData d;
  fs::path places;
};

TEST_F(Lifecycle, PlainAndCompressedSavesOpenAgain) {
  // Plain save: loose files and the marker from the header, lock files
  // left behind.
  fs::path a = SaveAs("A", false);
  EXPECT_EQ(ReadBytes(a / "物件名.Txt"), ToCp932("テスト物件") + "\r\n");
  EXPECT_EQ(ReadBytes(a / "Grid.vrb"), "grid-1");
  EXPECT_FALSE(fs::exists(a / "Paradox.lck"));
  EXPECT_FALSE(fs::exists(d.WorkFolder / "Paradox.lck"));
  EXPECT_EQ(d.SaveFolder, ShortPathOf(a));
  EXPECT_EQ(d.LastFolder, d.ProjectFolder);

  // Compressed save: only the marker and the archive.
  fs::path b = SaveAs("B", true);
  EXPECT_EQ(PlainNames(b), (std::set<std::string>{"物件名.Txt", "VorbData.Lzh"}));

  // Both open in another run, into their own work folder.
  for (const fs::path& p : {a, b}) {
    TSecondMenuData o = OtherRun();
    std::vector<fs::path> added;
    ASSERT_EQ(OpenProjectCommand(o, p, [&](const fs::path& f) { added.push_back(f); }), kFileDone);
    EXPECT_EQ(o.WorkDir, ShortPathOf(p) / "Tmp");
    EXPECT_EQ(ReadBytes(o.WorkDir / "Grid.vrb"), "grid-1");
    EXPECT_EQ(o.ProjectName, "テスト物件");
    EXPECT_EQ(added, std::vector<fs::path>{LongPathOf(p)});
    EXPECT_EQ(o.LastFolder, o.ProjectFolder);

    // Plain save after a compressed one: loose files, no archive anywhere.
    WriteBytes(o.WorkDir / "Grid.vrb", "grid-2");
    ASSERT_EQ(SaveProjectCommand(o, false), kFileDone);
    EXPECT_EQ(ReadBytes(p / "Grid.vrb"), "grid-2");
    EXPECT_FALSE(fs::exists(p / "VorbData.Lzh"));
    EXPECT_FALSE(fs::exists(o.WorkDir / "VorbData.Lzh"));
  }
}

TEST_F(Lifecycle, LeftoverCopyTakenOrReallyDiscarded) {
  fs::path a = SaveAs("A", false);
  auto leave = [&] {
    fs::create_directories(a / "Tmp");
    WriteBytes(a / "Tmp" / "物件名.Txt", ToCp932("テスト物件") + "\r\n");
    WriteBytes(a / "Tmp" / "Extra.vrb", "left");
    WriteBytes(a / "Tmp" / "Grid.vrb", "grid-left");
    SetFileTimeSeconds(a / "Tmp" / "Grid.vrb", FileTimeSeconds(a / "Grid.vrb") + 100);
  };
  leave();
  TSecondMenuData o = OtherRun();
  io.answers = {Answer::Yes};
  ASSERT_EQ(OpenProjectCommand(o, a, nullptr), kFileDone);
  EXPECT_EQ(io.shown.back().text, kLeftoverQuestion);
  EXPECT_EQ(ReadBytes(a / "Tmp" / "Grid.vrb"), "grid-left");
  EXPECT_TRUE(fs::exists(a / "Tmp" / "Extra.vrb"));

  // Declined: the leftover copy goes, even its newer files.
  fs::remove_all(a / "Tmp");
  leave();
  TSecondMenuData o2 = OtherRun();
  io.answers = {Answer::No};
  ASSERT_EQ(OpenProjectCommand(o2, a, nullptr), kFileDone);
  EXPECT_EQ(ReadBytes(a / "Tmp" / "Grid.vrb"), "grid-1");
  EXPECT_FALSE(fs::exists(a / "Tmp" / "Extra.vrb"));
}

// The open project chosen again (from the recent list, or the open page)
// after the save question: its own work folder is no copy left by an
// unfinished run, so nothing is asked and the project is read in afresh.
TEST_F(Lifecycle, ReopeningTheOpenProjectAsksNothing) {
  fs::path a = SaveAs("A", false);
  TSecondMenuData o = OtherRun();
  ASSERT_EQ(OpenProjectCommand(o, a, nullptr), kFileDone);
  Touch("Unused.vrb", "");  // the first run's work folder is not involved
  WriteBytes(o.WorkDir / "Grid.vrb", "grid-2");
  ASSERT_EQ(SaveProjectCommand(o, false), kFileDone);
  io.Clear();
  ASSERT_TRUE(TakeProject(o, a));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{});
  EXPECT_EQ(ReadBytes(o.WorkDir / "Grid.vrb"), "grid-2");

  // Changes the save question let go are gone: the saved project is read.
  WriteBytes(o.WorkDir / "Grid.vrb", "grid-3");
  WriteBytes(o.WorkDir / "New.vrb", "unsaved");
  ASSERT_TRUE(TakeProject(o, a));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{});
  EXPECT_EQ(ReadBytes(o.WorkDir / "Grid.vrb"), "grid-2");
  EXPECT_FALSE(fs::exists(o.WorkDir / "New.vrb"));
}

// What an interrupted save or read-in left in a project folder and its
// work folder (our hidden names only) goes with the next open and save;
// hidden files of the user's own stay.
TEST_F(Lifecycle, OpenAndSaveRemoveOnlyOurLeftovers) {
  fs::path a = SaveAs("A", false);
  const std::vector<std::string> ours = {".vorb12345678.part", ".vorb4711.part", ".vorbabcd1234.save",
                                         ".vorbabcd1234.read", ".vorbabcd1234.aside"};
  const std::vector<std::string> theirs = {".vorbrc", ".vorb12345678.txt", ".Hidden.vrb"};
  for (const auto& n : ours) WriteBytes(a / n / "Grid.vrb", "left");
  for (const auto& n : theirs) WriteBytes(a / n, "mine");
  WriteBytes(a / ".vorb87654321.part", "left");
  TSecondMenuData o = OtherRun();
  ASSERT_EQ(OpenProjectCommand(o, a, nullptr), kFileDone);
  WriteBytes(o.WorkDir / ".vorb11112222.part", "left");
  ASSERT_EQ(SaveProjectCommand(o, false), kFileDone);
  std::set<std::string> hidden;
  for (const fs::path& folder : {a, fs::path(o.WorkDir)})
    for (const auto& e : fs::directory_iterator(folder))
      if (PathText(e.path().filename())[0] == '.') hidden.insert(PathText(e.path().filename()));
  EXPECT_EQ(hidden, std::set<std::string>(theirs.begin(), theirs.end()));
  EXPECT_EQ(ReadBytes(a / "Grid.vrb"), "grid-1");
}

TEST_F(Lifecycle, OpenKeepsCurrentWorkUntilTheNewProjectIsIn) {
  fs::path a = SaveAs("A", false);
  TSecondMenuData o = OtherRun();
  SetNewProjectFolders(o);
  fs::create_directories(o.WorkDir);
  WriteBytes(o.WorkDir / "Mine.vrb", "unsaved");
  // A project whose read-in fails (its archive is damaged) changes nothing.
  fs::path bad = places / "Bad";
  WriteBytes(bad / "物件名.Txt", "x\r\n");
  WriteBytes(bad / "VorbData.Lzh", "not an archive");
  const TSecondMenuData before = o;
  EXPECT_EQ(OpenProjectCommand(o, bad, nullptr), kFileFailed);
  EXPECT_EQ(io.LastText(),
            "ワークファイルの作成に失敗しました。\r\r物件の存在するドライブの領域が\r\r足りない可能性があります。\r\r");
  EXPECT_EQ(o.WorkDir, before.WorkDir);
  EXPECT_EQ(o.ProjectFolder, before.ProjectFolder);
  EXPECT_EQ(ReadBytes(o.WorkDir / "Mine.vrb"), "unsaved");
  EXPECT_FALSE(fs::exists(bad / "Tmp"));
  // A good project: the old work folder goes only now.
  fs::path oldWork = o.WorkDir;
  ASSERT_EQ(OpenProjectCommand(o, a, nullptr), kFileDone);
  EXPECT_FALSE(fs::exists(oldWork));
}

TEST_F(Lifecycle, Refusals) {
  fs::path a = SaveAs("A", false);
  struct Case {
    fs::path folder;
    const char* text;
  };
  fs::create_directories(places / "tmp");
  WriteBytes(places / "tmp" / "物件名.Txt", "x\r\n");
  fs::create_directories(places / "Empty");
  for (const Case& c : {Case{places / "tmp", "このフォルダーは使用できません。\r\r"},
                        Case{ShortPathOf(a) / "Tmp", "このフォルダーは使用できません。\r\r"},
                        Case{places / "Empty", "この場所には物件が存在しません。\r\r"}}) {
    io.Clear();
    TSecondMenuData o = OtherRun();
    EXPECT_EQ(OpenProjectCommand(o, c.folder, nullptr), 0) << c.folder;
    EXPECT_EQ(io.Texts(), std::vector<std::string>{c.text}) << c.folder;
    EXPECT_TRUE(o.WorkDir.empty());
  }

  // The project open in this run cannot be deleted.
  TSecondMenuData o = OtherRun();
  ASSERT_EQ(OpenProjectCommand(o, a, nullptr), kFileDone);
  io.Clear();
  EXPECT_FALSE(DeleteProjectCommand(o, a));
  EXPECT_EQ(io.LastText(), "この物件は、現在編集中です。\r\rこの物件は、削除できません。");
  // Another run sees a working copy left over.
  EXPECT_FALSE(DeleteProjectCommand(OtherRun(), a));
  EXPECT_EQ(io.LastText(), "この物件は前回の作業が、\r\r正常終了していません\r\rこの物件は、削除できません。");
  EXPECT_TRUE(fs::exists(a / "Grid.vrb"));
}

TEST_F(Lifecycle, SaveAsTakesOnePlainFolderNameOnly) {
  fs::path victim = places / "Victim";
  WriteBytes(victim / "Keep.txt", "mine");
  WriteBytes(places / "P" / "物件名.Txt", "p\r\n");
  struct Case {
    fs::path parent;
    std::string name;
    std::string text;
  };
  const std::string unusable = "このフォルダーは使用できません。\r\r他のフォルダー名に変更して下さい。";
  for (const Case& c : {Case{places, "../Victim", unusable}, Case{places, "x/y", unusable},
                        Case{places, "..", unusable}, Case{places, ".", unusable}, Case{places, "tMp", unusable},
                        Case{places, "Victim", "このフォルダーには保存できません\r\r他のフォルダー名に変更して下さい。"},
                        Case{places / "P", "Q",
                             "このフォルダーは物件フォルダーです。\r\r物件フォルダーには保存できません。\r\r"
                             "他のフォルダーを指定して下さい。"}}) {
    io.Clear();
    EXPECT_EQ(SaveAsProjectCommand(d, c.parent, c.name, false, nullptr), 0) << c.name;
    EXPECT_EQ(io.LastText(), c.text) << c.name;
  }
  EXPECT_EQ(PlainNames(victim), std::set<std::string>{"Keep.txt"});
  EXPECT_FALSE(fs::exists(places / "x"));
  EXPECT_EQ(d.ProjectFolder, ShortPathOf(home.Path()));

  // An existing project is overwritten only after the question.
  fs::path a = SaveAs("A", false);
  WriteBytes(a / "Old.vrb", "old");
  io.answers = {Answer::No};
  EXPECT_EQ(SaveAsProjectCommand(d, places, "A", true, nullptr), 0);
  EXPECT_EQ(io.LastText(), "この物件はすでに存在しています。\r\r上書きしますか。上書きすると以前のデータは削除されます。");
  EXPECT_TRUE(fs::exists(a / "Old.vrb"));
  io.answers = {Answer::Yes};
  EXPECT_EQ(SaveAsProjectCommand(d, places, "A", false, nullptr), kFileDone);
  EXPECT_FALSE(fs::exists(a / "Old.vrb"));
  EXPECT_EQ(SaveAsLabelText(places, "A", false), "すでに物件が存在しています。（ テスト物件 ）");
}

TEST_F(Lifecycle, SaveQuestionOnlyForRealChanges) {
  SaveAs("A", false);
  d.MainPanelVisible = true;
  int formRuns = 0;
  auto form = [&](bool) {
    ++formRuns;
    return kFileDone;
  };
  // A changed input-defaults file alone asks nothing.
  Touch("RangeMaxNew2.vrb", "defaults");
  EXPECT_TRUE(RunSaveDecision(d, false, form));
  EXPECT_TRUE(io.shown.empty());

  Touch("Grid.vrb", "grid-2");
  const std::string first = "現在のデータを保存しますか。\r\r";
  // No, No goes back to the first question; then No, Cancel ends.
  io.answers = {Answer::No, Answer::No, Answer::No, Answer::Cancel};
  EXPECT_FALSE(RunSaveDecision(d, false, form));
  ASSERT_EQ(io.shown.size(), 4u);
  EXPECT_EQ(io.shown[0].text, first);
  EXPECT_EQ(io.shown[2].text, first);
  EXPECT_EQ(io.shown[1].text,
            "データを保存せずに他の物件を読み込みます。\r\rこのまま他の物件を読み込むと、現在変更中のデータは削除"
            "されます。\r\rデータを保存せずに､ 他の物件を読み込ますか。\r\r");
  io.answers = {Answer::No, Answer::Yes};
  EXPECT_TRUE(RunSaveDecision(d, true, form));
  EXPECT_EQ(formRuns, 0);
  // Yes saves through the form; only its success lets the command go on.
  io.answers = {Answer::Yes};
  EXPECT_TRUE(RunSaveDecision(d, false, form));
  io.answers = {Answer::Yes};
  EXPECT_FALSE(RunSaveDecision(d, false, [](bool) { return kFileFailed; }));

  // A compressed save is compared by the archive's time.
  SaveAs("C", true);
  io.Clear();
  EXPECT_TRUE(RunSaveDecision(d, false, form));
  Touch("RangeMaxNew2.vrb", "defaults-2");
  io.answers = {Answer::No, Answer::Cancel};
  EXPECT_FALSE(RunSaveDecision(d, false, form));
}

TEST_F(Lifecycle, DeleteNamesTheFolderAndKeepsOtherContent) {
  fs::path a = SaveAs("A", false);
  WriteBytes(a / "Other" / "Private.txt", "someone else's");
  TSecondMenuData o = OtherRun();
  io.answers = {Answer::No};
  EXPECT_FALSE(DeleteProjectCommand(o, a));
  const std::string q = io.LastText();
  EXPECT_EQ(q, "[ テスト物件 ]\r\r" + PathText(LongPathOf(a)) +
                   "\r\r上記の、物件を削除します。\r\rこの物件を削除してよろしいですか。");
  EXPECT_TRUE(fs::exists(a / "Grid.vrb"));
  io.answers = {Answer::Yes};
  EXPECT_TRUE(DeleteProjectCommand(o, a));
  EXPECT_TRUE(PlainNames(a).empty());
  EXPECT_EQ(ReadBytes(a / "Other" / "Private.txt"), "someone else's");
  EXPECT_TRUE(fs::exists(places));

  fs::path b = SaveAs("B", true);
  io.answers = {Answer::Yes};
  EXPECT_TRUE(DeleteProjectCommand(o, b));
  EXPECT_FALSE(fs::exists(b));
}

TEST_F(Lifecycle, ProjectCopy) {
  fs::path b = SaveAs("B", true);
  WriteBytes(b / "Tmp" / "Work.vrb", "working copy");
  fs::path to = home.Sub("Copies");
  io.answers = {Answer::Yes};
  ASSERT_TRUE(CopyProjectCommand(b, to, "B2"));
  EXPECT_EQ(PlainNames(to / "B2"), (std::set<std::string>{"物件名.Txt", "VorbData.Lzh"}));
  EXPECT_FALSE(fs::exists(to / "B2" / "Tmp"));
  EXPECT_EQ(PlainNames(b), (std::set<std::string>{"物件名.Txt", "VorbData.Lzh"}));
  EXPECT_EQ(io.LastText(),
            "テスト物件\r\r上記の物件を指定したフォルダーへ複写します。\r\r物件複写を実行してよろしいですか。\r\r");

  struct Case {
    fs::path source, target;
    std::string name, text;
  };
  for (const Case& c :
       {Case{to, to, "X", "複写する物件が選択されていません。\r\r複写する物件を選択して下さい。"},
        Case{b, fs::path(), "X", "複写する場所が選択されていません。\r\r複写する場所を選択して下さい。"},
        Case{b, to, "", "複写先のフォルダー名が入力されていません。\r\r複写先のフォルダー名を入力して下さい。"},
        Case{b, to, "B2",
             "入力されたフォルダー名はすでに存在しています。\r\r複写先のフォルダー名を変更するか、他の場所へ複写して下さい。"},
        Case{b, b, "X",
             "複写先のフォルダーは物件フォルダーです。\r\r複写先のフォルダーには複写できません。\r\r"
             "複写先のフォルダーを変更して下さい。"}}) {
    io.Clear();
    EXPECT_FALSE(CopyProjectCommand(c.source, c.target, c.name)) << c.text;
    EXPECT_EQ(io.LastText(), c.text);
  }
  EXPECT_EQ(CopyTargetWarning(to, "B2"), "すでに、同じ名称の物件が存在しています。");
  EXPECT_EQ(CopyTargetWarning(b, "Z"), "このフォルダーには複写できません。");
  EXPECT_EQ(CopyTargetWarning(to, "Z"), "");
}

// A save killed at some point while it writes leaves a project that opens
// with either its old or its new files, never without them.
TEST_F(Lifecycle, SaveKilledHalfWayLeavesOldProjectReadable) {
  fs::path a = SaveAs("A", false);
  std::string big(256 * 1024, 'n');
  for (int i = 0; i < 120; ++i) WriteBytes(d.WorkFolder / ("Data" + std::to_string(i) + ".vrb"), big);
  fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SaveProjectCommand(d, false);
    _exit(0);
  }
  // Kill it as soon as it has started writing into the project folder.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool writing = false;
  while (!writing && std::chrono::steady_clock::now() < deadline) {
    std::error_code ec;
    for (fs::directory_iterator it(a, ec), end; !ec && it != end; it.increment(ec))
      if (PathText(it->path().filename()).starts_with(".")) writing = true;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);

  TSecondMenuData o = OtherRun();
  ASSERT_EQ(OpenProjectCommand(o, a, nullptr), kFileDone);
  EXPECT_EQ(ReadBytes(o.WorkDir / "Grid.vrb"), "grid-1");
  EXPECT_EQ(MarkerProjectName(a), "テスト物件");
  for (const auto& name : PlainNames(o.WorkDir))
    if (name.starts_with("Data")) {
      EXPECT_EQ(ReadBytes(o.WorkDir / name), big) << name;
    }
}

TEST_F(Lifecycle, RecentListStartsTheOpenPage) {
  EXPECT_EQ(HistoryStartFolder({"/no/such/a", "/no/such/b"}, d.ProgDir), d.ProgDir);
  fs::path a = SaveAs("A", false);
  fs::path b = SaveAs("B", false);
  AddHistoryFolder(a);
  AddHistoryFolder(b);
  AddHistoryFolder(a);
  EXPECT_EQ(ReadHistoryEntries(), (std::vector<std::string>{PathText(a), PathText(b)}));
  fs::remove_all(a);
  EXPECT_EQ(HistoryStartFolder(ReadHistoryEntries(), d.ProgDir), b);
}

TEST_F(Lifecycle, FileFormPages) {
  fs::path a = SaveAs("A", false);
  d.ProjectName = "テスト物件";
  {
    TFileForm f(d, FilePage::SaveAs, "物件に名前を付けて保存");
    f.FormShow();
    EXPECT_EQ(f.ed_File31->text(), QString("テスト物件"));
    EXPECT_EQ(f.PageFolder(), LongPathOf(places));
    f.SelectFolder(a);
    EXPECT_EQ(f.lbl_File31->text(), QString("このフォルダーには保存できません"));
    f.bt_File32Click();
    EXPECT_EQ(d.FileFormResult, kFileCancelled);
  }
  {
    // A project without a name yet: the page opens without a refusal.
    const int beeps = io.beeps;
    TSecondMenuData unnamed = d;
    unnamed.ProjectName.clear();
    TFileForm f(unnamed, FilePage::SaveAs, "物件に名前を付けて保存");
    f.FormShow();
    EXPECT_EQ(f.lbl_File31->text(), QString());
    EXPECT_EQ(io.beeps, beeps);
  }
  {
    // The controls carry their names, as scripts and assistive tools reach them.
    TFileForm f(d, FilePage::Open, "物件を開く");
    for (const char* name : {"ftvp_file11", "ftvp_file21", "ftvp_file31", "ftvp_file41", "pn_File11", "pn_File12",
                             "pn_File21", "pn_File22", "pn_File31", "pn_File41", "pn_File42", "lbl_File31",
                             "ed_File31", "bt_File11", "bt_File12", "bt_File21", "bt_File22", "bt_File23",
                             "bt_File31", "bt_File32", "bt_File33", "bt_File41", "bt_File42"})
      EXPECT_EQ(f.findChildren<QWidget*>(name).size(), 1) << name;
  }
  {
    // Moving in the tree by the keyboard selects the folder as a click does.
    d.LastFolder = places;
    TFileForm f(d, FilePage::Open, "物件を開く");
    f.FormShow();
    auto* tree = f.findChild<QTreeView*>("ftvp_file11");
    ASSERT_NE(tree, nullptr);
    auto* model = static_cast<QFileSystemModel*>(tree->model());
    tree->setCurrentIndex(model->index(QString::fromStdString(PathText(a))));
    EXPECT_EQ(f.PageFolder(), LongPathOf(a));
    EXPECT_EQ(f.NamePanel()->text(), QString("テスト物件"));
  }
  {
    TDataCopy_Form f(d);
    f.FormShow();
    auto* tree = f.findChild<QTreeView*>("ftvp_file11");
    ASSERT_NE(tree, nullptr);
    auto* model = static_cast<QFileSystemModel*>(tree->model());
    tree->setCurrentIndex(model->index(QString::fromStdString(PathText(a))));
    EXPECT_EQ(TDataCopy_Form::SourceFolder, LongPathOf(a));
    EXPECT_EQ(f.pn_File11->text(), QString("テスト物件"));
    EXPECT_EQ(f.ed_File22->text(), QString("A"));
  }
  {
    d.LastFolder = a;
    TFileForm f(d, FilePage::Open, "物件を開く");
    f.FormShow();
    EXPECT_EQ(f.NamePanel()->text(), QString("テスト物件"));
    EXPECT_EQ(f.FolderPanel()->text(), QString("A"));
    f.SelectFolder(places);
    EXPECT_EQ(f.NamePanel()->text(), QString("物件データが存在しません。"));
    f.bt_File11Click();
    EXPECT_EQ(io.LastText(), "この場所には物件が存在しません。\r\r");
    f.SelectFolder(a);
    f.bt_File11Click();
    EXPECT_EQ(d.FileFormResult, kFileDone);
    EXPECT_EQ(ReadHistoryEntries(), std::vector<std::string>{PathText(LongPathOf(a))});
  }
}

}  // namespace
}  // namespace vorb
