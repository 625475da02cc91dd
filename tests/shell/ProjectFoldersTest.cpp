/*
 * Tests how a project folder and its Tmp work folder are read in, saved plainly or as one archive,
 * copied, checked as up to date and deleted, plus the archiver commands, error texts and path
 * helpers. Each test runs in a temporary home. A scripted user IO records the progress windows and
 * messages instead of showing them. The fixture writes files with set times, and the tests then
 * compare the exact set of plain file names, their bytes and their times. Several tests first save
 * or compress with FillWork's files and then check what a later save does to the project.
 */
#include "shell/ProjectFolders.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "common/Files.h"
#include "common/Lha.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

constexpr int64_t kOld = 1500000000;  // even seconds: MS-DOS times keep them
// Also an even number of seconds, so both times come back unchanged after an archive round trip.
constexpr int64_t kNew = 1600000000;

class ProjectFoldersTest : public ::testing::Test {
 protected:
  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path project = home.Sub("物件フォルダ");
  // The work folder sits inside the project folder, but Names lists only regular files, so Tmp
  // never shows among the project's names.
  fs::path work = project / "Tmp";

  void Put(const fs::path& file, const std::string& bytes, int64_t time) {
    WriteBytes(file, bytes);
    // ASSERT_TRUE inside this helper returns from Put alone; gtest still records the failure for
    // the test.
    ASSERT_TRUE(SetFileTimeSeconds(file, time));
  }
  // Plain file names of a folder.
  std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    // Not recursive; the regular-file filter also drops subfolders such as Sub and Tmp.
    for (const auto& e : fs::directory_iterator(folder))
      if (e.is_regular_file()) names.insert(PathText(e.path().filename()));
    return names;
  }
  // Five files, all at kNew: the marker, three .vrb files, one of them empty, and a half-width
  // katakana .DB file of 70005 bytes. The later tests count on exactly three .vrb files.
  void FillWork() {
    Put(work / kMarkerName, "物件A\r\n", kNew);
    Put(work / "BukkenFN1.vrb", std::string(1688, 'b'), kNew);
    Put(work / "ﾚﾍﾞﾙ1.DB", std::string(70000, 'x') + "level", kNew);
    Put(work / "RangeMaxNew2.vrb", std::string(1944, 'r'), kNew);
    Put(work / "Empty.vrb", "", kNew);
  }
};

// The read-in replaces the work folder as a whole: afterwards it holds
// exactly the project's plain files, under their names, with their bytes
// and times, whatever it held before (even a newer file).
TEST_F(ProjectFoldersTest, ReadInGivesExactlyTheProjectsFiles) {
  Put(project / kMarkerName, "物件A\r\n", kOld);
  Put(project / "Grid.vrb", "new grid", kNew);
  Put(project / "Same.vrb", "project", kOld);
  Put(project / ".hidden", "h", kOld);
  WriteBytes(project / "Sub" / "Inner.vrb", "sub");
  // Differs from the project's Grid.vrb only in letter case; after the read-in only the project's
  // spelling may remain.
  Put(work / "GRID.VRB", "old grid", kOld);   // another spelling
  Put(work / "Same.vrb", "work", kNew);       // newer in the work folder
  Put(work / "Extra.vrb", "extra", kNew);     // not in the project
  // Extra.vrb must go, the newer Same.vrb must be overwritten, and the hidden file and the Sub
  // folder must not be copied.
  ASSERT_TRUE(CopyProjectFolder(project, work, kCopyReadIn));

  EXPECT_EQ(Names(work), (std::set<std::string>{kMarkerName, "Grid.vrb", "Same.vrb"}));
  EXPECT_EQ(ReadBytes(work / "Grid.vrb"), "new grid");
  EXPECT_EQ(FileTimeSeconds(work / "Grid.vrb"), kNew);
  // The marker keeps the project's older time, not the time of the copy.
  EXPECT_EQ(FileTimeSeconds(work / kMarkerName), kOld);
  EXPECT_EQ(ReadBytes(work / "Same.vrb"), "project");
  EXPECT_FALSE(fs::exists(work / "Sub"));
  EXPECT_FALSE(fs::exists(work / ".hidden"));
  // Nothing of ours is left beside the work folder either.
  EXPECT_EQ(Names(project), (std::set<std::string>{kMarkerName, "Grid.vrb", "Same.vrb", ".hidden"}));
  // IsOwnTempName catches any temporary file the copy left next to the work folder.
  for (const auto& e : fs::directory_iterator(project))
    EXPECT_FALSE(IsOwnTempName(PathText(e.path().filename()))) << e.path();
  ASSERT_EQ(io.progressLines.size(), 1u);
  // One window, the caption framed by empty lines.
  EXPECT_EQ(io.progressLines[0],
            (std::vector<std::string>{"", "デ ー タ を 読 込 中 で す", "", "し ば ら く お 待 ち 下 さ い"}));
}

TEST_F(ProjectFoldersTest, CompressedSaveRoundTrip) {
  FillWork();
  // A loose file from an earlier plain save; a compressed save must remove it.
  Put(project / "Loose.vrb", "from a plain save", kOld);
  ASSERT_TRUE(ArchiveProjectFolder(work, project, kArchiveCompress));
  EXPECT_EQ(io.progressLines.back()[1], "デ ー タ を 圧 縮 保 存 中 で す");
  // The project folder holds the marker and the archive only; the archive
  // built in the work folder stays there.
  EXPECT_EQ(Names(project), (std::set<std::string>{kMarkerName, kArchiveName}));
  EXPECT_TRUE(fs::exists(work / kArchiveName));
  EXPECT_TRUE(ArchiveUpToDate(work, project));

  std::vector<LhaMember> members;
  ASSERT_EQ(TestLhaArchive(project / kArchiveName, &members), kLhaOk);
  // The five FillWork files, without the archive that was built in the work folder.
  EXPECT_EQ(members.size(), 5u);  // not the archive itself

  fs::path again = home.Sub("again") / "Tmp";
  // The again/Tmp folder does not exist yet; extraction has to create it.
  ASSERT_TRUE(ArchiveProjectFolder(project, again, kArchiveExtract));
  for (const char* name : {kMarkerName, "BukkenFN1.vrb", "ﾚﾍﾞﾙ1.DB", "RangeMaxNew2.vrb", "Empty.vrb"}) {
    EXPECT_EQ(ReadBytes(again / PathOf(name)), ReadBytes(work / PathOf(name))) << name;
    // Times come back as kNew because it is an even second.
    EXPECT_EQ(FileTimeSeconds(again / PathOf(name)), kNew) << name;
  }
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(ProjectFoldersTest, PlainSaveAfterCompressedSaveLeavesLooseFilesOnly) {
  FillWork();
  ASSERT_TRUE(ArchiveProjectFolder(work, project, kArchiveCompress));
  Put(work / "Grid.vrb", "grid", kNew + 10);
  ASSERT_TRUE(CopyProjectFolder(work, project, kCopySave));
  // The plain save removes the archive from both folders.
  EXPECT_FALSE(fs::exists(project / kArchiveName));
  EXPECT_FALSE(fs::exists(work / kArchiveName));
  EXPECT_EQ(Names(project), (std::set<std::string>{kMarkerName, "BukkenFN1.vrb", "ﾚﾍﾞﾙ1.DB",
                                                   "RangeMaxNew2.vrb", "Empty.vrb", "Grid.vrb"}));
  // The newer time of the extra file is carried over as it is.
  EXPECT_EQ(FileTimeSeconds(project / "Grid.vrb"), kNew + 10);
  EXPECT_TRUE(FolderUpToDate(work, project));
}

// Whether a file is written is decided by its bytes and time, not by the
// saved copy being older: a saved file that differs (as a broken earlier
// save left one, newer than its work file, or as old and as long) is
// written again, and the project ends with exactly the work folder's
// files, under their names.
TEST_F(ProjectFoldersTest, SaveEndsWithExactlyTheWorkFiles) {
  FillWork();
  ASSERT_TRUE(CopyProjectFolder(work, project, kCopySave));
  // Newer than its work file, yet it must still be overwritten.
  Put(project / "BukkenFN1.vrb", "another file's bytes", kNew + 50);
  // Same length and time as the work copy, differing only in bytes.
  Put(project / "RangeMaxNew2.vrb", std::string(1944, 's'), kNew);
  // The extra spelling must disappear; Names compares exact strings, so any leftover spelling
  // fails the next check.
  Put(project / "EMPTY.vrb", "", kNew);  // another spelling of a work file
  Put(project / "Gone.vrb", "gone", kNew);
  ASSERT_TRUE(CopyProjectFolder(work, project, kCopySave));
  EXPECT_EQ(Names(project), Names(work));
  for (const auto& name : Names(work)) {
    EXPECT_EQ(ReadBytes(project / PathOf(name)), ReadBytes(work / PathOf(name))) << name;
    EXPECT_EQ(FileTimeSeconds(project / PathOf(name)), kNew) << name;
  }
}

TEST_F(ProjectFoldersTest, ProjectCopyCarriesTheArchive) {
  FillWork();
  ASSERT_TRUE(ArchiveProjectFolder(work, project, kArchiveCompress));
  fs::path copy = home.Path() / "複写先";
  // The target folder does not exist yet; the copy creates it and leaves the source's archive in
  // place.
  ASSERT_TRUE(CopyProjectFolder(project, copy, kCopyProjectCopy));
  EXPECT_EQ(Names(copy), (std::set<std::string>{kMarkerName, kArchiveName}));
  EXPECT_TRUE(fs::exists(project / kArchiveName));
  EXPECT_EQ(io.progressLines.back()[1], "物 件 を 複 写 中 で す");
}

TEST_F(ProjectFoldersTest, FailedPlainSaveKeepsTheCompressedProject) {
  FillWork();
  ASSERT_TRUE(ArchiveProjectFolder(work, project, kArchiveCompress));
  std::string archive = ReadBytes(project / kArchiveName);
  fs::remove(work / kArchiveName);
  // A folder in the way of one file makes that copy fail.
  fs::create_directories(project / "ﾚﾍﾞﾙ1.DB" / "x");
  Put(work / "Grid.vrb", "grid", kNew + 10);
  // The blocked file makes the whole save fail.
  EXPECT_FALSE(CopyProjectFolder(work, project, kCopySave));
  // The archive is left untouched and no partial loose files appear beside it.
  EXPECT_EQ(ReadBytes(project / kArchiveName), archive);
  EXPECT_EQ(Names(project), (std::set<std::string>{kMarkerName, kArchiveName}));
  fs::path check = home.Sub("check");
  // The kept archive still extracts.
  EXPECT_TRUE(ArchiveProjectFolder(project, check, kArchiveExtract));
}

TEST_F(ProjectFoldersTest, FailedCompressedSaveKeepsThePlainProject) {
  FillWork();
  ASSERT_TRUE(CopyProjectFolder(work, project, kCopySave));
  auto before = Names(project);
  Put(work / "BukkenFN1.vrb", std::string(1688, 'c'), kNew + 10);

  // The archive cannot be put in place: the loose files must stay.
  fs::create_directories(project / kArchiveName / "x");
  // The archive cannot be placed, so the plain files must stay as they were.
  EXPECT_FALSE(ArchiveProjectFolder(work, project, kArchiveCompress));
  // Cleared so that the second attempt fails only on building the archive.
  fs::remove_all(project / kArchiveName);
  EXPECT_EQ(Names(project), before);
  EXPECT_EQ(ReadBytes(project / "BukkenFN1.vrb"), std::string(1688, 'b'));

  // The archive cannot be built (a name without a cp932 form): the
  // archiver's error is shown and nothing changes.
  fs::remove(work / kArchiveName);
  // An emoji name has no cp932 form, so the archiver rejects it.
  Put(work / "😀.vrb", "x", kNew);
  // Clear so that LastText comes from this call only.
  io.Clear();
  EXPECT_FALSE(ArchiveProjectFolder(work, project, kArchiveCompress));
  EXPECT_EQ(io.LastText(), "ERROR_NOT_FILENAME\rファイル名の指定が必要です。\r");
  EXPECT_EQ(Names(project), before);
  // No dot-named temporary file may remain in the project.
  for (const auto& e : fs::directory_iterator(project))
    EXPECT_NE(PathText(e.path().filename())[0], '.') << e.path();
}

TEST_F(ProjectFoldersTest, UpToDateTests) {
  FillWork();
  ASSERT_TRUE(CopyProjectFolder(work, project, kCopySave));
  EXPECT_TRUE(FolderUpToDate(work, project));
  EXPECT_EQ(io.progressLines.back()[1], "デ ー タ を チ ェ ッ ク 中 で す");

  // Newer time and other bytes, but only for RangeMaxNew2.vrb.
  Put(work / "RangeMaxNew2.vrb", "changed", kNew + 100);
  EXPECT_TRUE(FolderUpToDate(work, project)) << "input defaults alone never ask";
  Put(work / "Grid.vrb", "grid", kOld);
  // Older than every saved file, yet missing from the project, so the check reports a difference
  // whatever the times.
  EXPECT_FALSE(FolderUpToDate(work, project)) << "a file the project lacks";
  fs::remove(work / "Grid.vrb");
  Put(work / "BukkenFN1.vrb", "changed", kNew + 100);
  EXPECT_FALSE(FolderUpToDate(work, project));

  EXPECT_FALSE(ArchiveUpToDate(work, project)) << "no archive";
  // At kNew+200 the archive is newer than every work file, the newest being at kNew+100, so the
  // archive counts as current.
  Put(project / kArchiveName, "a", kNew + 200);
  EXPECT_TRUE(ArchiveUpToDate(work, project));
  // At kNew+300 this work file is newer than the archive at kNew+200.
  Put(work / "Grid.vrb", "grid", kNew + 300);
  EXPECT_FALSE(ArchiveUpToDate(work, project));

  fs::path empty = home.Sub("empty");
  fs::path other = home.Path() / "created";
  // An empty work folder and a missing project both count as up to date, and the check creates the
  // missing folder.
  EXPECT_TRUE(FolderUpToDate(empty, other));
  EXPECT_TRUE(ArchiveUpToDate(empty, other));
  EXPECT_TRUE(fs::is_directory(other));
}

TEST_F(ProjectFoldersTest, DeleteTempFolder) {
  FillWork();
  WriteBytes(work / ".hidden", "h");
  WriteBytes(work / "Sub" / "deep.vrb", "d");
  // The project must survive the deletion even though this link points at it.
  fs::create_symlink(project, work / "link");  // never followed
  ASSERT_TRUE(DeleteTempFolder(work));
  EXPECT_FALSE(fs::exists(work));
  EXPECT_TRUE(fs::is_directory(project));
  EXPECT_EQ(io.progressLines.back()[1], "テ ン ポ ラ リ フ ァ イ ル を 削 除 中 で す");

  size_t windows = io.progressLines.size();
  // A second call finds the folder already gone and fails without a window or a message.
  EXPECT_FALSE(DeleteTempFolder(work));
  EXPECT_EQ(io.progressLines.size(), windows) << "no window for a missing folder";
  EXPECT_TRUE(io.shown.empty());

  // The program folder itself is never removed.
  EXPECT_FALSE(DeleteTempFolder(home.Path()));
  EXPECT_TRUE(fs::is_directory(project));
  // The refusal is shown as an error message with a beep.
  EXPECT_EQ(io.LastText(), "テンポラリファイルの\r\r削除に失敗しました。\r\r");
  EXPECT_TRUE(io.shown.back().beep);
}

TEST_F(ProjectFoldersTest, DeleteAndCopyByMask) {
  FillWork();
  Put(work / "Other.TXT", "t", kNew);
  // The upper-case mask also matches the lower-case .vrb names.
  EXPECT_TRUE(DeleteFiles(work / "*.VRB", true));
  EXPECT_EQ(Names(work), (std::set<std::string>{kMarkerName, "ﾚﾍﾞﾙ1.DB", "Other.TXT"}));
  EXPECT_EQ(io.progressLines.back()[1], "フ ァ イ ル を 削 除 中 で す");

  fs::path target = home.Path() / "target";
  // Fails because the target folder does not exist.
  EXPECT_FALSE(CopyNewerFiles(work / "*.*", target, true)) << "target missing";
  fs::create_directories(target);
  // At kNew+5 this copy is newer than the work file at kNew, so it must not be overwritten.
  Put(target / "Other.TXT", "newer", kNew + 5);
  Put(target / "Keep.vrb", "keep", kOld);
  ASSERT_TRUE(CopyNewerFiles(work / "*.*", target, false));
  EXPECT_EQ(ReadBytes(target / "Other.TXT"), "newer");
  EXPECT_EQ(ReadBytes(target / "ﾚﾍﾞﾙ1.DB"), ReadBytes(work / "ﾚﾍﾞﾙ1.DB"));
  // Files that are copied keep their source time.
  EXPECT_EQ(FileTimeSeconds(target / "ﾚﾍﾞﾙ1.DB"), kNew);
  EXPECT_TRUE(fs::exists(target / "Keep.vrb")) << "no clean-up step";
}

TEST_F(ProjectFoldersTest, ArchiverCommands) {
  FillWork();
  fs::path arc = home.Path() / "a.lzh";
  // The *.vrb mask picks FillWork's three .vrb files.
  ASSERT_EQ(RunLha("A -m -n1 -gn1 \"" + PathText(arc) + "\" \"" + PathText(work) + "/*.vrb\" "), 0);
  std::vector<LhaMember> members;
  ASSERT_EQ(TestLhaArchive(arc, &members), kLhaOk);
  EXPECT_EQ(members.size(), 3u);
  // Adding to an existing archive replaces members of the same name.
  Put(work / "Empty.vrb", "now filled", kNew + 2);
  // The upper-case name matches Empty.vrb, so the member is replaced and the count stays at three.
  ASSERT_EQ(RunLha("A -m \"" + PathText(arc) + "\" \"" + PathText(work) + "/EMPTY.VRB\""), 0);
  ASSERT_EQ(TestLhaArchive(arc, &members), kLhaOk);
  ASSERT_EQ(members.size(), 3u);
  fs::path out = home.Path() / "out";
  ASSERT_EQ(RunLha("E -m -n1 -gn1 \"" + PathText(arc) + "\" \"" + PathText(out) + "/\""), 0);
  // Extraction gives the replaced content.
  EXPECT_EQ(ReadBytes(out / "Empty.vrb"), "now filled");
  EXPECT_TRUE(io.shown.empty());

  struct Case {
    std::string line;
    int code;
  } cases[] = {
      {"Q \"x.lzh\"", 0x801C},
      {"E -m \"" + PathText(home.Path()) + "/missing.lzh\" \"" + PathText(out) + "/\"", 0x8018},
      {"E -m", 0x8019},
      {"A -m \"" + PathText(arc) + "\" \"" + PathText(out) + "/*.none\"", 0x8031},
  };
  // Each failing command returns its own code and shows exactly one error message with that code's
  // text.
  for (const auto& c : cases) {
    io.Clear();
    EXPECT_EQ(RunLha(c.line), c.code) << c.line;
    ASSERT_EQ(io.shown.size(), 1u) << c.line;
    EXPECT_EQ(io.shown[0].text, LhaErrorText(c.code));
    EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
  }
}

// The code 0 and codes without a text give an empty string. Otherwise the name comes first, each
// part ends in \r, and some codes have only the name or an empty second line.
TEST(LhaErrorTextTest, Texts) {
  EXPECT_EQ(LhaErrorText(0x8011), "");
  EXPECT_EQ(LhaErrorText(0x1234), "");
  EXPECT_EQ(LhaErrorText(0), "");
  EXPECT_EQ(LhaErrorText(0x8015), "ERROR_COMMENT_HEADER\r");
  EXPECT_EQ(LhaErrorText(0x8008), "ERROR_UNKNOWN_TYPE\r\r");
  EXPECT_EQ(LhaErrorText(0x8005), "ERROR_DISK_SPACE\rディスクの空きが足りません。\r");
  EXPECT_EQ(LhaErrorText(0x8006), "ERROR_READ_ONLY\r展開先のファイルは\rリードオンリーです。\r");
  EXPECT_EQ(LhaErrorText(0x8021),
            "ERROR_HARC_ISNOT_OPENED\rUnlhaOpenArchive() で書庫ファイルとハンドルを関連付ける前に \r"
            "UnlhaFindFirst() 等のAPIを使用されました。\r");
  EXPECT_EQ(LhaErrorText(0x8033), "ERROR_NO_DEVICE\rデバイスが見つかりません。\r");
}

TEST(PathHelpers, SeparatorsShortFormsAndFreeSpace) {
  // A separator is added only when missing, and an empty path stays empty.
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(AddBackslash("/data/表"), "/data/表/");
  EXPECT_EQ(AddBackslash("/data/"), "/data/");
  EXPECT_EQ(RemoveBackslash("/data/表"), "/data/表");
  EXPECT_EQ(RemoveBackslash("/data/表/"), "/data/表");

  test::TempHome home;
  fs::path real = home.Sub("Real");
  fs::create_symlink(real, home.Path() / "Alias");
  // Both a symlink and a path through .. resolve to the same form as the real folder.
  EXPECT_EQ(ShortPathOf(home.Path() / "Alias"), ShortPathOf(real));
  EXPECT_EQ(ShortPathOf(home.Path() / "Alias" / ".." / "Real"), ShortPathOf(real));
  fs::path missing = home.Path() / "missing" / "x";
  // A path that does not exist is returned unchanged.
  EXPECT_EQ(ShortPathOf(missing), missing);

  // 1048576 bytes is exactly 1024 × 1024 and is still shown in KB; one byte more switches to MB.
  // 5000000000 / 2^30 gives 4.6566 GB.
  EXPECT_EQ(DiskFreeTextOf(1048576), "1024 KB");
  EXPECT_EQ(DiskFreeTextOf(1048577), "1 MB");
  EXPECT_EQ(DiskFreeTextOf(5000000000.0), "4.6566 GB");
  EXPECT_EQ(DiskFreeTextOf(0), "0 Byte");
  EXPECT_EQ(DiskFreeTextOf(1000), "1000 Byte");
  // A folder that does not exist yet still reports free space.
  EXPECT_GT(DiskFreeBytes(home.Path() / "not" / "yet"), 0);
  EXPECT_FALSE(DiskFreeText(home.Path()).empty());
}

}  // namespace
}  // namespace vorb
