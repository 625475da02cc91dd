// Data merge from another project.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "app/Tougou.h"
#include "common/Files.h"
#include "shell/FileInOut.h"
#include "shell/SecondMenu.h"
#include "shell/ShellTestSupport.h"

namespace vorb {
namespace {

using namespace test;

// Fixture with a temporary home in which the work folder and the source folder start with the same
// project header, so only QuestionsAndRefusals, which rewrites the source's header, meets the
// question about differing overviews.
struct TougouTest : ShellTest {
  TempHome home;
  // The work folder lies under Open, which the refusal test gives a header of its own so that Open
  // can be offered as a source and refused as the same project.
  fs::path work = home.Sub("Open/Tmp");
  fs::path source = home.Sub("Other");
  BukkenHeaderRec header;

  void SetUp() override {
    ShellTest::SetUp();
    header.ProjectName = "本館";
    WriteBukkenHeaderFile(work, header);
    WriteBukkenHeaderFile(source, header);
  }
  void Put(const fs::path& folder, const std::string& name, const std::string& text) {
    WriteBytes(folder / name, text);
  }
  // An absent file reads as "-", so a removal is checked like any other content, as in the removed
  // lists below.
  std::string Get(const std::string& name) { return fs::exists(work / name) ? ReadBytes(work / name) : "-"; }
};

TEST_F(TougouTest, EachFamilyReplacesItsFiles) {
  struct Case {
    int family;
    std::vector<std::string> copied, kept, removed;
  };
  // Ticks index as defaults, lists, fittings, formulas. The lists case also brings
  // RangeMaxNew2.vrb, because ticking lists ticks defaults too. A work file that the source lacks
  // is kept in some cases, such as GirderLstNew.vrb, and removed in others, such as NunoLst.vrb,
  // OptSecNumNew.vrb and StepKind.vrb.
  const std::vector<Case> cases = {
      {kFamDefaults, {"RangeMaxNew2.vrb", "RangeMax.vrb"}, {"Tateg.vrb", "ColumnLstNew.vrb"}, {}},
      {kFamLists, {"ColumnLstNew.vrb", "SecNumLst.vrb", "RangeMaxNew2.vrb"}, {"GirderLstNew.vrb"}, {"NunoLst.vrb"}},
      {kFamFittings, {"Tateg.vrb"}, {"RangeMaxNew2.vrb"}, {}},
      {kFamFormulas, {"FootingOptNew.vrb", "ParaKind.vrb", "OptSecNum.vrb"}, {"Tateg.vrb"},
       {"OptSecNumNew.vrb", "StepKind.vrb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    // These names are rewritten on every pass, so each case starts from the same contents. Other
    // files left by an earlier case stay in place.
    for (const char* n : {"RangeMaxNew2.vrb", "RangeMax.vrb", "Tateg.vrb", "ColumnLstNew.vrb", "SecNumLst.vrb",
                          "FootingOptNew.vrb", "ParaKind.vrb", "OptSecNum.vrb"})
      Put(source, n, std::string("new ") + n);
    for (const char* n : {"RangeMaxNew2.vrb", "Tateg.vrb", "ColumnLstNew.vrb", "GirderLstNew.vrb", "NunoLst.vrb",
                          "OptSecNumNew.vrb", "StepKind.vrb"})
      Put(work, n, std::string("old ") + n);
    // Value-initialised ticks are all false, so only this case's family is merged.
    TougouTicks ticks{};
    ticks[c.family] = true;
    io.Clear();
    // Clear drops the earlier case's texts so that LastText belongs to this run. Eight Ok answers
    // are more than the questions a single merge asks here.
    io.answers.assign(8, Answer::Ok);
    EXPECT_EQ(RunFamilyMerge(source, work, ticks, nullptr), TougouResult::Done);
    EXPECT_EQ(io.LastText(), kTougouDoneMessage);
    for (const auto& n : c.copied) EXPECT_EQ(Get(n), "new " + n) << n;
    for (const auto& n : c.kept) EXPECT_EQ(Get(n), "old " + n) << n;
    for (const auto& n : c.removed) EXPECT_EQ(Get(n), "-") << n;
  }
}

// The register of a project whose 建具開口 wrote "TategFN1.vrb" is fittings
// data, and it moves whole: the earlier pair of the open project goes.
TEST_F(TougouTest, FittingsMoveAsTheRegisterOfEitherGeneration) {
  std::string count1("\1\0\0\0", 4);
  Put(source, "TategFN1.vrb", count1 + std::string(54, 'n'));
  Put(work, "Tateg.vrb", count1 + std::string(45, 'o'));
  Put(work, "TategWallG.vrb", count1 + std::string(7, 'o'));
  EXPECT_TRUE(Tategu_Check(source));
  EXPECT_TRUE(Tategu_Check(work));
  Put(home.Sub("None"), "TategFN1.vrb", std::string(4, '\0'));
  EXPECT_FALSE(Tategu_Check(home.Sub("None")));

  TougouTicks ticks{};
  ticks[kFamFittings] = true;
  io.answers.assign(8, Answer::Ok);
  // Fittings move as one set: the source's TategFN1.vrb arrives and the work folder's Tateg.vrb
  // and TategWallG.vrb are both removed, although the source has neither.
  EXPECT_EQ(RunFamilyMerge(source, work, ticks, nullptr), TougouResult::Done);
  EXPECT_EQ(Get("TategFN1.vrb"), count1 + std::string(54, 'n'));
  EXPECT_EQ(Get("Tateg.vrb"), "-");
  EXPECT_EQ(Get("TategWallG.vrb"), "-");
}

TEST_F(TougouTest, FailedCopyIsNamedAndChangesNothing) {
  Put(source, "ColumnLstNew.vrb", "new");
  Put(source, "GirderLstNew.vrb", "new");
  Put(work, "NunoLst.vrb", "old");
  Put(work, "ColumnLstNew.vrb", "old");
  // The copy hook throws for GirderLstNew.vrb only, so ColumnLstNew.vrb copies fine but must still
  // not reach the work folder.
  const auto failing = [](const fs::path& from, const fs::path& to) {
    if (from.filename() == "GirderLstNew.vrb") throw FileError(from, "no");
    CopyFileKeepTime(from, to);
  };
  TougouTicks ticks{true, true, false, false};
  io.answers.assign(4, Answer::Ok);
  EXPECT_EQ(RunFamilyMerge(source, work, ticks, failing), TougouResult::Failed);
  EXPECT_EQ(io.LastText(), TougouFailedMessage({"GirderLstNew.vrb"}));
  EXPECT_NE(io.LastText().find("GirderLstNew.vrb"), std::string::npos);
  EXPECT_EQ(Get("ColumnLstNew.vrb"), "old");
  EXPECT_EQ(Get("NunoLst.vrb"), "old");
  for (const auto& e : fs::directory_iterator(work))  // no copy left behind
    EXPECT_NE(e.path().filename().string()[0], '.');
}

// The whole work folder: name → content.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out[e.path().filename().string()] = ReadBytes(e.path());
  return out;
}

// With defaults and lists ticked there are eight renames: five work files move aside and three
// staged copies move in. failAt 1, 3 and 5 hit the moving aside, and 6 and 8 hit the moving in.
TEST_F(TougouTest, FailureWhilePuttingInPlaceRestoresEveryFile) {
  // Lists and defaults: the old files move aside (3 present + 2 dropped),
  // then three copies are renamed in; fail at each point in turn.
  Put(source, "ColumnLstNew.vrb", "new");
  Put(source, "GirderLstNew.vrb", "new");
  Put(source, "RangeMaxNew2.vrb", "new");
  Put(work, "ColumnLstNew.vrb", "old");
  Put(work, "girderlstnew.vrb", "old");  // another spelling is replaced under its own
  Put(work, "RangeMaxNew2.vrb", "old");
  Put(work, "SecNumLstNew.vrb", "old");
  Put(work, "NunoLst.vrb", "old");
  const auto before = Snapshot(work);
  const TougouTicks ticks{true, true, false, false};
  for (int failAt : {1, 3, 5, 6, 8}) {
    SCOPED_TRACE(failAt);
    int calls = 0;
    std::string failedName;
    const auto rename = [&](const fs::path& from, const fs::path& to) {
      if (++calls == failAt) {
        // A rename whose target starts with a dot moves a work file aside, so the file is named by
        // its source. Otherwise a copy is being put in place and is named by its target.
        failedName = (to.filename().string()[0] == '.' ? from : to).filename().string();
        throw fs::filesystem_error("no", from, to, std::make_error_code(std::errc::io_error));
      }
      fs::rename(from, to);
    };
    const auto failed = Tougou(source, work, ticks, nullptr, rename);
    EXPECT_EQ(failed, std::vector<std::string>{failedName});
    // Every moved-aside file is back and every staged copy is gone, whichever rename failed.
    EXPECT_EQ(Snapshot(work), before);  // nothing lost, nothing left behind
  }
  // With no hook the same merge succeeds, leaving the header file, ColumnLstNew.vrb,
  // girderlstnew.vrb and RangeMaxNew2.vrb.
  EXPECT_TRUE(Tougou(source, work, ticks).empty());
  auto after = Snapshot(work);
  EXPECT_EQ(after.count("SecNumLstNew.vrb") + after.count("NunoLst.vrb") + after.count("GirderLstNew.vrb"), 0u);
  EXPECT_EQ(after["girderlstnew.vrb"], "new");
  EXPECT_EQ(after["ColumnLstNew.vrb"], "new");
  EXPECT_EQ(after.size(), 4u);  // the header file, the two lists and the defaults

  // A framing-plan floor is restored whole as well.
  Put(source, "Fsz2.vrb", "new");
  for (const auto& name : FszFileNames(2)) Put(work, name, "old");
  const auto floorBefore = Snapshot(work);
  int calls = 0;
  const auto failLast = [&](const fs::path& from, const fs::path& to) {
    if (++calls == 6) throw fs::filesystem_error("no", from, to, std::make_error_code(std::errc::io_error));
    fs::rename(from, to);
  };
  // Flags are indexed by floor number, so {0, 0, 1} marks floor 2 of 2. The sixth rename fails,
  // and the floor is reported by its plan file Fsz2.vrb.
  const auto failed = FszTougou(source, work, {0, 0, 1}, 2, nullptr, failLast);
  EXPECT_EQ(failed, std::vector<std::string>{"Fsz2.vrb"});
  EXPECT_EQ(Snapshot(work), floorBefore);
}

TEST_F(TougouTest, QuestionsAndRefusals) {
  // Member lists alone: input defaults are ticked and it is said first.
  TougouTicks ticks{false, true, false, false};
  // A cancel at the first question stops the merge, but the ticks passed by reference already
  // carry the added defaults tick.
  io.answers = {Answer::Cancel};
  EXPECT_EQ(RunFamilyMerge(source, work, ticks), TougouResult::Cancelled);
  EXPECT_TRUE(ticks[kFamDefaults]);
  EXPECT_EQ(io.LastText(), "リスト部を統合指定では、入力初期値も同時に統合されます。\r\r");

  // Two and three families: "を、" on the line, or "を" and a break.
  BukkenHeaderRec other = header;
  other.ProjectName = "別館";
  WriteBukkenHeaderFile(source, other);
  io.Clear();
  io.answers = {Answer::Ok, Answer::Cancel};
  ticks = {true, false, true, false};
  EXPECT_EQ(RunFamilyMerge(source, work, ticks), TougouResult::Cancelled);
  ASSERT_EQ(io.shown.size(), 2u);
  EXPECT_EQ(io.shown[0].text,
            "［ 本館 ]\r\r上記の物件と、選択した物件の物件概要の内容が\r\r同一ではありません。\r\r"
            "データ統合を実行してよろしいですか。\r\r");
  EXPECT_EQ(io.shown[1].text,
            "［ 本館 ]に、\r\r［ 別館 ]の\r\r［ 入力初期値データ ］［ 建具データ ］を、データ統合します\r\r"
            "データ統合を実行してよろしいですか。\r\r");
  io.Clear();
  io.answers = {Answer::Ok, Answer::Cancel};
  ticks = {true, false, true, true};
  RunFamilyMerge(source, work, ticks);
  EXPECT_NE(io.LastText().find("［ 計算式データ ］を\r\rデータ統合します\r\r"), std::string::npos);

  // One storey height apart is a different overview.
  other = header;
  // Bukken_Check compares storey heights but not Reserved, so a changed reserved byte still counts
  // as the same overview.
  other.StoreyHeight[3] = 3.5f;
  EXPECT_FALSE(Bukken_Check(header, other));
  other = header;
  other.Reserved[0] = 1;
  EXPECT_TRUE(Bukken_Check(header, other));

  struct Refusal {
    fs::path src;
    TougouTicks ticks;
    std::string text;
  };
  // Packed holds a marker file and an archive but no header file, which gives the "missing or
  // compressed" refusal.
  const fs::path packed = home.Sub("Packed");
  Put(packed, "物件名.Txt", "x");
  Put(packed, "VorbData.Lzh", "x");
  WriteBukkenHeaderFile(home.Sub("Open"), header);
  const std::vector<Refusal> refusals = {
      {source, {}, "統合する内容が、指定されていません。\r\r"},
      {packed, {true, false, false, false}, "選択した場所には物件が存在しないか、\r\r圧縮保存されているため、統合できません。"},
      {home.Sub("Open"), {true, false, false, false}, "同一物件には、統合できません。\r\r"},
  };
  for (const auto& r : refusals) {
    io.Clear();
    auto t = r.ticks;
    EXPECT_EQ(RunFamilyMerge(r.src, work, t), TougouResult::Refused);
    EXPECT_EQ(io.LastText(), r.text);
  }
}

TEST_F(TougouTest, FramingPlansMoveWholeFloorsOnly) {
  for (int n : {2, 3}) {
    // Floors 2 and 3 of the work folder hold every plan file, while the source holds only the
    // first two names of each floor.
    for (const auto& name : FszFileNames(n)) Put(work, name, "old");
    Put(source, FszFileNames(n)[0], "new");
    Put(source, FszFileNames(n)[1], "new");
  }
  Put(work, "Fsz1.vrb", "old");
  const auto failing = [](const fs::path& from, const fs::path& to) {
    if (from.filename() == "FszIron3.vrb") throw FileError(from, "no");
    CopyFileKeepTime(from, to);
  };
  std::vector<uint8_t> flags{0, 1, 1, 1};  // floor 1: the source has no plan
  io.answers = {Answer::Ok};
  // Floor 1 is marked but the source has no Fsz1.vrb, and the copy of FszIron3.vrb throws. Both
  // are named and both floors stay as they were, while floor 2 is replaced whole.
  EXPECT_EQ(RunFszMerge(source, work, flags, 3, failing), TougouResult::Failed);
  EXPECT_EQ(io.LastText(), TougouFailedMessage({"Fsz1.vrb", "FszIron3.vrb"}));
  EXPECT_EQ(Get("Fsz1.vrb"), "old");
  EXPECT_EQ(Get("Fsz2.vrb"), "new");
  EXPECT_EQ(Get("FszIron2.vrb"), "new");
  EXPECT_EQ(Get("FszSR2.vrb"), "-");  // the source's floor 2 has none
  for (const auto& name : FszFileNames(3)) EXPECT_EQ(Get(name), "old") << name;

  // No floor marked: nothing copied, the merge still ends normally.
  io.Clear();
  io.answers = {Answer::Ok};
  EXPECT_EQ(RunFszMerge(source, work, {0, 0, 0, 0}, 3), TougouResult::Done);
  EXPECT_EQ(io.LastText(), kTougouDoneMessage);
  // With nothing marked the confirmation is still shown once. Both names are 本館 because the source
  // and work headers are the same.
  EXPECT_EQ(io.shown[0].text,
            "［ 本館 ]に、\r\r［ 本館 ]の\r\r［ 伏図データ ］をデータ統合します\r\rデータ統合を実行してよろしいですか。\r\r");
}

// A save of the source killed once its new version counts, before any of
// its files has moved in: the merge reads the new version, as an open of
// the source would, not the old files still in place.
TEST_F(TougouTest, SourceSaveCutShortIsFinishedBeforeTheMerge) {
  // Other/Tmp is the source project's own work folder and holds its newer version of the files.
  const fs::path next = home.Sub("Other/Tmp");
  WriteBukkenHeaderFile(next, header);
  Put(source, "ColumnLstNew.vrb", "old");
  Put(next, "ColumnLstNew.vrb", "new");
  Put(next, "SecNumLst.vrb", "new");
  // Output is flushed before fork so that no buffered text is written twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child kills itself at the first rename inside the source folder, cutting the save short
    // after it has begun moving files in. Returning true lets every other disk change go ahead.
    SetDiskChangeHook([&](DiskChange c, const fs::path& p) {
      std::error_code ec;
      if (c == DiskChange::Rename && fs::equivalent(p.parent_path(), source, ec)) raise(SIGKILL);
      return true;
    });
    TSecondMenuData d;
    InitMenuFolders(d, home.Sub("Prog"));
    SetProjectFolders(d, source);
    SaveProjectCommand(d, false);
    _exit(3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The old file is still in place, so the merge must take ColumnLstNew.vrb and SecNumLst.vrb from
  // Other/Tmp.
  ASSERT_EQ(ReadBytes(source / "ColumnLstNew.vrb"), "old");
  TougouTicks ticks{};
  ticks[kFamLists] = true;
  io.answers.assign(8, Answer::Ok);
  EXPECT_EQ(RunFamilyMerge(source, work, ticks, nullptr), TougouResult::Done) << io.LastText();
  EXPECT_EQ(Get("ColumnLstNew.vrb"), "new");
  EXPECT_EQ(Get("SecNumLst.vrb"), "new");
}

}  // namespace
}  // namespace vorb
