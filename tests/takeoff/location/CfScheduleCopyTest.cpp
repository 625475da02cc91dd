/*
 * Exercises copying a finish schedule and its underlay images from another folder into the
 * project. It covers the name rules of the JPEG and schedule listings, the image copy that never
 * overwrites, the question MergeFiniSchedule asks and each outcome it returns. Each merge test
 * queues its answers in io.answers before calling MergeFiniSchedule. It then checks the files in
 * work and share, the fields of d and the texts io recorded. The source folder lies under the
 * fixture's home, and Put writes a file there or in work after creating its parent folders.
 */
#include "takeoff/location/CfScheduleCopy.h"

#include "../TakeoffFixture.h"
#include "common/Files.h"

#include <algorithm>

namespace vorb::test {
namespace {

struct ScheduleCopyTest : TakeoffFixture {
  fs::path source;
  void SetUp() override {
    TakeoffFixture::SetUp();
    source = home.Sub("other/Tmp");
  }
  void Put(const fs::path& folder, const std::string& name, const std::string& bytes) {
    // Creating the parents first lets a name with a folder part, such as PFMD_A/FiniMaster1.vrb,
    // be written in one call.
    fs::create_directories((folder / PathOf(name)).parent_path());
    WriteBytes(folder / PathOf(name), bytes);
  }
  // A single-master file of six sections with n records in the first.
  static std::string Masters(int n, char fill) {
    // Each record of the first section is 340 bytes of fill, so Masters(2, 'b') gives a first
    // section of 680 bytes, and sections 2 to 6 are empty; Masters(0, 0) is six empty sections.
    std::string s = Counted(n, std::string(340 * static_cast<size_t>(n), fill));
    for (int k = 2; k <= 6; ++k) s += Counted(0, "");
    return s;
  }
};

TEST_F(ScheduleCopyTest, ListsImagesOfTheSourceAndOfTheProject) {
  for (const char* name : {"plan.jpg", "b.JPG", "plan.jpg.bak", "JPGnotes.txt", "c.bmp"}) Put(source, name, "x");
  fs::create_directories(source / "d.jpg");
  // The source listing is sorted and ignores case: it keeps the directory d.jpg and plan.jpg.bak,
  // and drops JPGnotes.txt and c.bmp.
  EXPECT_EQ(ListFolderJpegs(source), (std::vector<std::string>{"b.JPG", "d.jpg", "plan.jpg", "plan.jpg.bak"}));
  for (const char* name : {"a.jpg", "JPGnotes.txt", "c.bmp"}) Put(work, name, "x");
  fs::create_directories(work / "e.jpg");
  // The project listing follows other rules: it keeps JPGnotes.txt and drops the directory e.jpg.
  EXPECT_EQ(ListProjectJpegs(work), (std::vector<std::string>{"a.jpg", "JPGnotes.txt"}));
}

TEST_F(ScheduleCopyTest, AnImageIsCopiedOnceAndNeverOverAProjectFile) {
  Put(source, "plan.jpg", "new");
  Put(work, "PLAN.JPG", "mine");
  // The project already holds this name in another case, so false is returned, nothing is copied
  // and neither spelling is written.
  EXPECT_FALSE(CopyUnderlayImages(source, "plan.jpg", work));
  EXPECT_EQ(ReadBytes(work / "PLAN.JPG"), "mine");
  EXPECT_FALSE(fs::exists(work / "plan.jpg"));
  Put(source, "b.jpg", "picture");
  EXPECT_TRUE(CopyUnderlayImages(source, "b.jpg", work));
  EXPECT_EQ(ReadBytes(work / "b.jpg"), "picture");
  // The copy leaves the source file in place.
  EXPECT_TRUE(fs::exists(source / "b.jpg"));
  // A name with a parent step is refused even though it would reach the same b.jpg.
  EXPECT_FALSE(CopyUnderlayImages(source, "../Tmp/b.jpg", work));
}

TEST_F(ScheduleCopyTest, ScheduleEntriesByName) {
  for (const char* name : {"FiniKoujiBui2.vrb", "FiniListRoom2.vrb", "finiunit.vrb", "FiniUnit.vrb", "FiniList1Bz3.vrb",
                           "FiniMaster1.vrb", "Complexformula1.vrb", "x.FiniListRoom"})
    Put(source, name, "x");
  fs::create_directories(source / "PFMD_A");
  // Only the Fini families and PFMD_ folders are listed, sorted; Complexformula1.vrb and
  // x.FiniListRoom are not, and of the two spellings only FiniUnit.vrb appears.
  EXPECT_EQ(ScheduleEntriesOf(source),
            (std::vector<std::string>{"FiniKoujiBui2.vrb", "FiniList1Bz3.vrb", "FiniListRoom2.vrb", "FiniMaster1.vrb",
                                      "FiniUnit.vrb", "PFMD_A"}));
}

TEST_F(ScheduleCopyTest, AFolderWithoutScheduleIsNamed) {
  Put(source, "plan.jpg", "x");
  io.answers = {Answer::Yes};
  // With only an image in the folder the merge stops with NoSchedule, names the folder's path and
  // leaves MergedFileList empty.
  const MergeResult r = MergeFiniSchedule(d, source);
  EXPECT_EQ(r.outcome, MergeOutcome::NoSchedule);
  EXPECT_EQ(io.LastText(), "指定フォルダ【" + PathText(source) + "】内には仕上表データがありません。\r\nフォルダを再指定してください。");
  EXPECT_TRUE(d.MergedFileList.empty());
}

TEST_F(ScheduleCopyTest, TheQuestionFollowsTheLastMergeAndTheRooms) {
  const std::string shown = PathText(source);
  const std::string tail = "理解したうえで仕上表のコピー・統合を実行しますか？";
  // Each case sets the last merged list and whether any room exists; the question names an earlier
  // folder with its trailing \*.* cut off, and the same folder as the last merge asks nothing.
  struct Case {
    std::string merged;
    bool rooms;
    std::string question;
  } cases[] = {
      {"", true,
       "以前の仕上表データを元に作成された部屋・場所が登録されています。\r\n【" + shown +
           "】を取込と\r\n芯線名や部屋の一致性を保てない可能性があります。ご注意ください。\r\n" + tail},
      {"", false, "【" + shown + "】の仕上表を取込と\r\n芯線名の一致性を保てない可能性があります。ご注意ください。\r\n" + tail},
      {shown + "\\*.*", true, ""},
      {"C:\\old\\*.*", true,
       "最後に【C:\\old】の\r\n仕上表を元に作成された部屋・場所が登録されています。\r\n【" + shown +
           "】を取込と\r\n芯線名や部屋の一致性を保てない可能性があります。ご注意ください。\r\n" + tail},
      {"C:\\old\\*.*", false,
       "【" + shown + "】の仕上表を取り込むと\r\n現【C:\\old】の芯線名と\r\n名称の一致性を保てない可能性があります。ご注意ください。\r\n" +
           tail},
  };
  for (const Case& c : cases) {
    d.MergedFileList = c.merged;
    // Only whether CfRooms is empty matters here, so one default record stands for any rooms.
    d.CfRooms.assign(c.rooms ? 1 : 0, CfRoomRec{});
    EXPECT_EQ(MergeQuestion(d, source), c.question) << c.merged << " " << c.rooms;
  }
}

TEST_F(ScheduleCopyTest, TheSameFolderTwiceChangesNothingAndNoKeepsAll) {
  Put(source, "FiniUnit.vrb", "theirs");
  Put(work, "FiniUnit.vrb", "mine");
  // Answering No declines the merge and the project's file stays as it was.
  io.answers = {Answer::No};
  EXPECT_EQ(MergeFiniSchedule(d, source).outcome, MergeOutcome::Declined);
  EXPECT_EQ(ReadBytes(work / "FiniUnit.vrb"), "mine");
  // The last merge now names this very folder, so the second merge returns SameSource without
  // showing anything or copying.
  d.MergedFileList = MergeSourceText(source);
  io.Clear();
  EXPECT_EQ(MergeFiniSchedule(d, source).outcome, MergeOutcome::SameSource);
  EXPECT_TRUE(io.shown.empty());
  EXPECT_EQ(ReadBytes(work / "FiniUnit.vrb"), "mine");
}

TEST_F(ScheduleCopyTest, AMergeCopiesTheFilesAndTheLastMasterSetIntoTheSelectedSet) {
  Put(source, "FiniKoujiBui2.vrb", "kouji");
  // The lower-case spelling is the one the merge must keep when it writes the source's file.
  Put(work, "finikoujibui2.vrb", "old");
  Put(source, "FiniList1Bz2.vrb", "");
  Put(work, "ComplexformulaWallColor.vrb", "kinds");
  Put(source, "PFMD_A/FiniMaster1.vrb", Masters(1, 'a'));
  Put(source, "PFMD_A/FiniFukugouMaster1.vrb", Masters(0, 0));
  Put(source, "PFMD_B/FiniMaster1.vrb", Masters(2, 'b'));
  // The set is named both in ComplexPFMD.txt, as CP932 text, and in MasterSetName; the masters are
  // expected under share/PFMD_マンション.
  WriteBytes(work / "ComplexPFMD.txt", ToCp932("マンション\r\n"));
  d.Schedule.MasterSetName = "マンション";
  const fs::path set = share / PathOf("PFMD_マンション");
  // A layer file already in the set, which the merge is expected to remove because B brings none.
  Put(set, "FiniFukugouMaster1.vrb", "old layers");
  io.answers = {Answer::Yes};
  const MergeResult r = MergeFiniSchedule(d, source);
  ASSERT_EQ(r.outcome, MergeOutcome::Merged);
  EXPECT_EQ(d.MergedFileList, PathText(source) + "\\*.*");
  // The project's file is replaced under its own spelling.
  EXPECT_EQ(ReadBytes(work / "finikoujibui2.vrb"), "kouji");
  EXPECT_FALSE(fs::exists(work / "FiniKoujiBui2.vrb"));
  // B is listed after A: its masters are the set's, and B has no layer file.
  EXPECT_EQ(ReadBytes(set / "FiniMaster1.vrb"), Masters(2, 'b'));
  EXPECT_FALSE(fs::exists(set / "FiniFukugouMaster1.vrb"));
  // The schedule in d now holds the two first-section records of B's master file.
  EXPECT_EQ(d.Schedule.SingleMasters[1].size(), 2u);
  EXPECT_TRUE(r.lineKindsRebuilt);
  // The rebuild of line kinds removes the project's ComplexformulaWallColor.vrb, found in any
  // case.
  EXPECT_FALSE(ExistsNoCase(work, "ComplexformulaWallColor.vrb"));
}

TEST_F(ScheduleCopyTest, TheDefaultSetTakesNoMastersAndSaysSo) {
  Put(source, "FiniUnit.vrb", "u");
  Put(source, "PFMD_A/FiniMaster1.vrb", Masters(1, 'a'));
  // With the default set the schedule files are still copied, but no set folder is made in share
  // and a message names the skipped PFMD_A.
  d.Schedule.MasterSetName = kDefaultMasterSet;
  io.answers = {Answer::Yes};
  EXPECT_EQ(MergeFiniSchedule(d, source).outcome, MergeOutcome::Merged);
  EXPECT_EQ(ReadBytes(work / "FiniUnit.vrb"), "u");
  EXPECT_FALSE(fs::exists(share / PathOf(std::string("PFMD_") + kDefaultMasterSet)));
  const auto texts = io.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "マスタ管理タイプが【新規マスタ】のため、マスタ（PFMD_A）は取り込みませんでした。"),
            texts.end());
}

TEST_F(ScheduleCopyTest, AFailedCopyKeepsTheProjectFileAndIsReported) {
  Put(source, "FiniUnit.vrb", "theirs");
  Put(work, "FiniUnit.vrb", "mine");
  // The hook refuses every rename into work and allows every other change, so putting the copied
  // file in place fails.
  const DiskChangeHook previous = SetDiskChangeHook([this](DiskChange c, const fs::path& p) {
    return !(c == DiskChange::Rename && p.parent_path() == work);
  });
  io.answers = {Answer::Yes};
  MergeFiniSchedule(d, source);
  // The previous hook is restored before any assertion can return, so later tests run with it.
  SetDiskChangeHook(previous);
  EXPECT_EQ(ReadBytes(work / "FiniUnit.vrb"), "mine");
  // The failure report is expected as the second text shown.
  ASSERT_GE(io.shown.size(), 2u);
  EXPECT_NE(io.shown[1].text.find("【" + PathText(source / "FiniUnit.vrb") + "】をコピーできませんでした。"),
            std::string::npos);
  // No temporary file of the failed copy may remain in work.
  for (const auto& e : fs::directory_iterator(work)) EXPECT_FALSE(IsOwnTempName(PathText(e.path().filename())));
}

}  // namespace
}  // namespace vorb::test
