// A save or read-in of a project stopped at any moment, killed or failing,
// leaves exactly the old or exactly the new project: a project (A) of a
// few hundred files is saved over by a version (B) in which every file
// differs, some are new and some gone; the save is killed (SIGKILL) just
// before each of its changes to the disk in turn, or that change is
// refused, and the project is opened again and compared file by file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/Cp932.h"
#include "common/Files.h"
#include "shell/BukkenHeader.h"
#include "shell/FileInOut.h"
#include "shell/Global.h"
#include "shell/ProjectFolders.h"
#include "shell/SecondMenu.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Every plain file of a folder: name -> bytes.
using Version = std::map<std::string, std::string>;

Version PlainVersion(const fs::path& folder) {
  Version v;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathText(it->path().filename());
    if (name[0] != '.' && it->is_regular_file()) v[name] = ReadBytes(it->path());
  }
  return v;
}

// Entries of ours left in a folder (any hidden name we draw).
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathText(it->path().filename());
    if (name.starts_with(".vorb")) found.push_back(name);
  }
  return found;
}

std::string Describe(const Version& v, const Version& a, const Version& b) {
  size_t fromA = 0, fromB = 0;
  for (const auto& [name, bytes] : v) {
    if (a.count(name) && a.at(name) == bytes) ++fromA;
    if (b.count(name) && b.at(name) == bytes) ++fromB;
  }
  return std::to_string(v.size()) + " files, " + std::to_string(fromA) + " of A, " + std::to_string(fromB) + " of B";
}

constexpr int kFiles = 200;
constexpr int64_t kTimeA = 1500000000;
constexpr int64_t kTimeB = 1600000000;

enum class Kind {
  Save,                // 上書保存 with 保存 over a plain project
  SaveOverCompressed,  // 保存 over a compressed project
  CompressedSave,      // 圧縮保存 over a plain project
  SaveAsOverExisting,  // 名前を付けて保存 over an existing project
  ReadIn,              // opening a plain project over a left working copy
  ReadInCompressed,    // the same from the archive
};

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Save: return "Save";
    case Kind::SaveOverCompressed: return "SaveOverCompressed";
    case Kind::CompressedSave: return "CompressedSave";
    case Kind::SaveAsOverExisting: return "SaveAsOverExisting";
    case Kind::ReadIn: return "ReadIn";
    case Kind::ReadInCompressed: return "ReadInCompressed";
  }
  return "";
}

bool IsReadIn(Kind k) { return k == Kind::ReadIn || k == Kind::ReadInCompressed; }

class ProjectSwitch : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    // Version A, version B (every file changed, a few gone, a few new, one
    // spelled anew, one the same) and a small working copy left over.
    fs::path a = Sub("tA"), b = Sub("tB"), l = Sub("tL");
    WriteVersion(a, "物件A", "A", {"OnlyA1.vrb", "OnlyA2.vrb", "OnlyA3.vrb", "CASE.vrb"}, kTimeA);
    WriteVersion(b, "物件B", "B", {"OnlyB1.vrb", "OnlyB2.vrb", "Case.vrb"}, kTimeB);
    for (const fs::path& f : {a, b}) {
      WriteBytes(f / "Same.vrb", "unchanged");
      SetFileTimeSeconds(f / "Same.vrb", kTimeA);
    }
    WriteVersion(l, "物件L", "L", {}, kTimeB, 3);
    // The compressed form of A.
    fs::path aw = Sub("tAw"), az = Sub("tAz");
    for (const auto& e : fs::directory_iterator(a)) fs::copy_file(e.path(), aw / e.path().filename());
    for (const auto& e : fs::directory_iterator(aw)) SetFileTimeSeconds(e.path(), kTimeA);
    ASSERT_TRUE(ArchiveProjectFolder(aw, az, kArchiveCompress));
    versionA = PlainVersion(a);
    versionB = PlainVersion(b);
    versionL = PlainVersion(l);
    ASSERT_EQ(versionA.size(), kFiles + 7u);
    io.Clear();
  }

  void WriteVersion(const fs::path& folder, const std::string& name, const std::string& tag,
                    const std::vector<std::string>& extra, int64_t time, int files = kFiles) {
    BukkenHeaderRec h{};
    h.ProjectName = name;
    WriteBukkenHeaderFile(folder, h);
    WriteBytes(folder / "物件名.Txt", ToCp932(name) + "\r\n");
    for (int i = 0; i < files; ++i) {
      char n[32];
      std::snprintf(n, sizeof n, "D%03d.vrb", i);
      WriteBytes(folder / n, tag + "-" + std::to_string(i) + std::string(static_cast<size_t>(i % 7) * 13, 'x'));
    }
    for (const auto& e : extra) WriteBytes(folder / PathOf(e), tag + "-" + e);
    for (const auto& e : fs::directory_iterator(folder)) SetFileTimeSeconds(e.path(), time);
  }

  // Lays out one run: the project folder P and the work folder W of the
  // kind, linked from the versions (nothing writes a file in place).
  void Layout() {
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(project);
    const Kind k = GetParam();
    const bool compressedA = k == Kind::SaveOverCompressed || k == Kind::ReadInCompressed;
    LinkAll(base / (compressedA ? "tAz" : "tA"), project);
    if (IsReadIn(k))
      LinkAll(base / "tL", project / "Tmp");
    else
      LinkAll(base / "tB", k == Kind::SaveAsOverExisting ? prog / "Tmp" : project / "Tmp");
    fs::create_directories(prog);
    G() = GlobalState{};
  }

  static void LinkAll(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) fs::create_hard_link(e.path(), to / e.path().filename());
  }

  // The operation of the kind, as the file form runs it.
  int Run() {
    TSecondMenuData d;
    InitMenuFolders(d, prog);
    switch (GetParam()) {
      case Kind::Save:
      case Kind::SaveOverCompressed:
      case Kind::CompressedSave:
        SetProjectFolders(d, project);
        return SaveProjectCommand(d, GetParam() == Kind::CompressedSave);
      case Kind::SaveAsOverExisting:
        SetNewProjectFolders(d);
        io.answers = {Answer::Yes};  // overwrite the existing project
        return SaveAsProjectCommand(d, project.parent_path(), "P", false, nullptr);
      case Kind::ReadIn:
      case Kind::ReadInCompressed:
        io.answers = {Answer::No};  // the left working copy is not taken
        return OpenProjectCommand(d, project, nullptr);
    }
    return 0;
  }

  // The work folder the operation works from or reads into.
  fs::path Work() const { return GetParam() == Kind::SaveAsOverExisting ? prog / "Tmp" : project / "Tmp"; }

  // Opens the project as the next run does (declining a left working
  // copy), checks that it reads exactly A or exactly B, saves it again
  // and checks that nothing of ours is left. Returns the version read.
  char OpenAgainAndSave(const std::string& where) {
    TSecondMenuData o;
    InitMenuFolders(o, prog);
    io.answers = {Answer::No};
    const int r = OpenProjectCommand(o, project, nullptr);
    io.answers.clear();
    EXPECT_EQ(r, kFileDone) << where << ": " << io.LastText();
    const Version got = PlainVersion(o.WorkDir);
    const char which = got == versionA ? 'A' : got == versionB ? 'B' : '?';
    EXPECT_NE(which, '?') << where << ": the project reads as a mixture: "
                          << Describe(got, versionA, versionB);
    if (IsReadIn(GetParam())) {
      EXPECT_EQ(which, 'A') << where;
    }
    EXPECT_EQ(SaveProjectCommand(o, false), kFileDone) << where << ": " << io.LastText();
    EXPECT_EQ(Leftovers(project), std::vector<std::string>{}) << where;
    EXPECT_EQ(Leftovers(o.WorkDir), std::vector<std::string>{}) << where;
    EXPECT_TRUE(PlainVersion(project) == got) << where << ": saved " << Describe(PlainVersion(project), versionA, versionB);
    return which;
  }

  // The work folder keeps the work (a save's archive may stay beside it);
  // a read-in killed may also have put the whole project in its place.
  void ExpectWorkKept(const std::string& where, bool killed) {
    Version work = PlainVersion(Work());
    if (IsReadIn(GetParam())) {
      EXPECT_TRUE(work == versionL || (killed && (work.empty() || work == versionA)))
          << where << ": work folder " << Describe(work, versionA, versionL);
    } else {
      work.erase("VorbData.Lzh");
      EXPECT_TRUE(work == versionB) << where << ": work folder " << Describe(work, versionA, versionB);
    }
  }

  // The number of changes to the disk of an uninterrupted run.
  int CountChanges() {
    Layout();
    int changes = 0;
    SetDiskChangeHook([&](DiskChange, const fs::path&) { return ++changes, true; });
    const int r = Run();
    SetDiskChangeHook(nullptr);
    EXPECT_EQ(r, kFileDone) << io.LastText();
    EXPECT_EQ(OpenAgainAndSave("uninterrupted"), IsReadIn(GetParam()) ? 'A' : 'B');
    return changes;
  }

  void TearDown() override {
    std::error_code ec;
    fs::remove_all(base, ec);
  }

  fs::path Sub(const std::string& name) const {
    fs::create_directories(base / name);
    return base / name;
  }

  // Runs are many: a memory file system, where there is one, keeps them
  // quick.
  static fs::path RunRoot() {
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 ? shm
                                                                                          : fs::temp_directory_path();
    return base / ("vorbfn-switch-" + std::to_string(::getpid()));
  }

  test::TempHome home;
  test::ScriptedUserIO io;
  fs::path base = RunRoot();  // the versions, and the runs in "run"
  fs::path root = base / "run";
  fs::path project = root / "Projects" / "P";
  fs::path prog = root / "Prog";
  Version versionA, versionB, versionL;
};

TEST_P(ProjectSwitch, KilledBeforeEachChangeOpensAsOldOrNew) {
  const int changes = CountChanges();
  ASSERT_GT(changes, kFiles);
  std::map<char, int> outcomes;
  for (int k = 1; k <= changes; ++k) {
    const std::string where = std::string(KindName(GetParam())) + ", killed before change " + std::to_string(k) +
                              " of " + std::to_string(changes);
    Layout();
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int n = 0;
      SetDiskChangeHook([&](DiskChange, const fs::path&) {
        if (++n == k) raise(SIGKILL);
        return true;
      });
      Run();
      _exit(3);  // never reached when the change was made
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << where;
    // The work folder keeps its files, and never a visible temporary.
    ExpectWorkKept(where, true);
    ++outcomes[OpenAgainAndSave(where)];
    if (HasFailure()) break;
  }
  // Early kills keep A; late ones (after the switch counts) give B.
  EXPECT_GT(outcomes['A'], 0);
  if (!IsReadIn(GetParam())) {
    EXPECT_GT(outcomes['B'], 0);
  }
  std::printf("%s: %d changes, %d open as A, %d as B\n", KindName(GetParam()), changes, outcomes['A'],
              outcomes['B']);
}

TEST_P(ProjectSwitch, RefusedChangeFailsAndKeepsTheOldProject) {
  const int changes = CountChanges();
  const std::string head = IsReadIn(GetParam()) ? "ワークファイルの作成に失敗しました。\r\r"
                                                 : "データの保存に失敗しました。\r\r";
  for (int k = 1; k <= changes; ++k) {
    const std::string where = std::string(KindName(GetParam())) + ", change " + std::to_string(k) + " refused";
    Layout();
    io.Clear();
    int n = 0;
    fs::path refused;
    SetDiskChangeHook([&](DiskChange, const fs::path& p) {
      if (++n != k) return true;
      refused = p;
      return false;
    });
    const int r = Run();
    SetDiskChangeHook(nullptr);
    io.answers.clear();
    if (r == kFileDone) {
      // Only the removal of our own leftovers may fail without failing the
      // operation; the next one removes them.
      EXPECT_NE(PathText(refused).find("/.vorb"), std::string::npos) << where << ": " << refused;
      EXPECT_EQ(OpenAgainAndSave(where), IsReadIn(GetParam()) ? 'A' : 'B') << where;
      continue;
    }
    ASSERT_EQ(r, kFileFailed) << where;
    const std::string text = io.LastText();
    EXPECT_TRUE(text.starts_with(head)) << where << ": " << text;
    EXPECT_NE(text.find("書き込みが許可されていません。"), std::string::npos) << where << ": " << text;
    EXPECT_EQ(text.find(".vorb"), std::string::npos) << where << ": " << text;
    ExpectWorkKept(where, false);
    EXPECT_EQ(OpenAgainAndSave(where), 'A') << where;
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectSwitch,
                         ::testing::Values(Kind::Save, Kind::SaveOverCompressed, Kind::CompressedSave,
                                           Kind::SaveAsOverExisting, Kind::ReadIn, Kind::ReadInCompressed),
                         [](const ::testing::TestParamInfo<Kind>& info) { return KindName(info.param); });

}  // namespace
}  // namespace vorb
