// A save or read-in of a project stopped at any moment, killed or failing,
// leaves exactly the old or exactly the new project, and every command that
// looks at the project folder afterwards sees that one version: a project
// (A) is saved over by a version (B) in which every file differs, some are
// new and some gone; the save is killed (SIGKILL) just before one of its
// changes to the disk, or that change is refused, and the project is then
// opened, taken from the recent list, saved again under its name, copied
// and looked at as the data merge does, each compared file by file.
//
// A small project is stopped before every one of its changes; a project of
// two hundred files at a seeded sample spread over its changes, every kind
// of change (staging, the list of the new version, setting aside, moving
// in, cleaning up) among them. VORB_SWITCH_SEED repeats a sample.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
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

// The markers of a folder, in any spelling.
int MarkerCount(const fs::path& folder) {
  int n = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    n += SameNameNoCase(PathText(it->path().filename()), kMarkerName) && it->is_regular_file();
  return n;
}

std::string Describe(const Version& v, const Version& a, const Version& b) {
  size_t fromA = 0, fromB = 0;
  for (const auto& [name, bytes] : v) {
    if (a.count(name) && a.at(name) == bytes) ++fromA;
    if (b.count(name) && b.at(name) == bytes) ++fromB;
  }
  return std::to_string(v.size()) + " files, " + std::to_string(fromA) + " of A, " + std::to_string(fromB) + " of B";
}

// Copies a tree as hard links (nothing here writes a file in place).
void LinkTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from)) {
    if (e.is_directory() && !e.is_symlink())
      LinkTree(e.path(), to / e.path().filename());
    else
      fs::create_hard_link(e.path(), to / e.path().filename());
  }
}

constexpr int kSmallFiles = 4;
constexpr int kLargeFiles = 200;
constexpr int kSampleStrata = 10;  // kills spread over the large project's changes
constexpr int64_t kTimeA = 1500000000;
constexpr int64_t kTimeB = 1600000000;

enum class Kind {
  Save,                      // 上書保存 with 保存 over a plain project
  SaveOverCompressed,        // 保存 over a compressed project
  CompressedSave,            // 圧縮保存 over a plain project
  CompressedOverCompressed,  // 圧縮保存 over a compressed project
  SaveAsOverExisting,        // 名前を付けて保存 over an existing project
  SaveAsCompressed,          // the same, compressed
  SaveAsNew,                 // 名前を付けて保存 into a new folder
  ReadIn,                    // opening a plain project over a left working copy
  ReadInCompressed,          // the same from the archive
};

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Save: return "Save";
    case Kind::SaveOverCompressed: return "SaveOverCompressed";
    case Kind::CompressedSave: return "CompressedSave";
    case Kind::CompressedOverCompressed: return "CompressedOverCompressed";
    case Kind::SaveAsOverExisting: return "SaveAsOverExisting";
    case Kind::SaveAsCompressed: return "SaveAsCompressed";
    case Kind::SaveAsNew: return "SaveAsNew";
    case Kind::ReadIn: return "ReadIn";
    case Kind::ReadInCompressed: return "ReadInCompressed";
  }
  return "";
}

bool IsReadIn(Kind k) { return k == Kind::ReadIn || k == Kind::ReadInCompressed; }
bool IsSaveAs(Kind k) { return k == Kind::SaveAsOverExisting || k == Kind::SaveAsCompressed || k == Kind::SaveAsNew; }
bool SavesCompressed(Kind k) {
  return k == Kind::CompressedSave || k == Kind::CompressedOverCompressed || k == Kind::SaveAsCompressed;
}
bool StartsCompressed(Kind k) {
  return k == Kind::SaveOverCompressed || k == Kind::CompressedOverCompressed || k == Kind::ReadInCompressed;
}

// What a change does for the switch.
enum class Step { Stage, List, Aside, MoveIn, CleanUp };
constexpr Step kSteps[] = {Step::Stage, Step::List, Step::Aside, Step::MoveIn, Step::CleanUp};

const char* StepName(Step s) {
  switch (s) {
    case Step::Stage: return "stage";
    case Step::List: return "list";
    case Step::Aside: return "set aside";
    case Step::MoveIn: return "move in";
    case Step::CleanUp: return "clean up";
  }
  return "";
}

bool InFolderOf(const fs::path& p, const char* suffix) {
  for (const auto& part : p)
    if (IsOwnTempName(PathText(part), suffix)) return true;
  return false;
}

// The step a change of an uninterrupted run belongs to.
Step StepOf(DiskChange c, const fs::path& p, const fs::path& project) {
  const std::string name = PathText(p.filename());
  const bool inSave = InFolderOf(p, kSaveStageSuffix);
  if (c == DiskChange::Link || name == ".old" || IsOwnTempName(name, kAsideSuffix) ||
      PathText(p.parent_path().filename()) == ".old")
    return Step::Aside;
  if (inSave && (name == ".journal" || IsOwnTempName(name, kTempFileSuffix) ||
                 (c == DiskChange::CreateFile && IsOwnTempName(name, kSaveStageSuffix))))
    return Step::List;
  if (c == DiskChange::Remove) return inSave || InFolderOf(p, kAsideSuffix) ? Step::CleanUp : Step::Stage;
  if (c == DiskChange::Rename && p.parent_path().lexically_normal() == project.lexically_normal())
    return Step::MoveIn;
  return Step::Stage;
}

struct Change {
  Step step;
  std::string path;
};

class ProjectSwitch : public ::testing::TestWithParam<Kind> {
 protected:
  Kind K() const { return GetParam(); }

  // Version A, version B (every file changed, a few gone, a few new, one
  // spelled anew, one the same) and a small working copy left over.
  void MakeVersions(int files) {
    fs::path a = Sub("tA"), b = Sub("tB"), l = Sub("tL");
    WriteVersion(a, "物件A", "A", {"OnlyA1.vrb", "OnlyA2.vrb", "OnlyA3.vrb", "CASE.vrb"}, kTimeA, files);
    WriteVersion(b, "物件B", "B", {"OnlyB1.vrb", "OnlyB2.vrb", "Case.vrb"}, kTimeB, files);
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
    ASSERT_EQ(versionA.size(), static_cast<size_t>(files) + 7u);
    io.Clear();
  }

  void WriteVersion(const fs::path& folder, const std::string& name, const std::string& tag,
                    const std::vector<std::string>& extra, int64_t time, int files) {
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

  // Lays out one run: the project folder P (missing for a save into a new
  // folder) and the work folder of the kind, linked from the versions.
  void Layout() {
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(project.parent_path());
    if (K() != Kind::SaveAsNew) LinkTree(base / (StartsCompressed(K()) ? "tAz" : "tA"), project);
    if (IsReadIn(K()))
      LinkTree(base / "tL", project / "Tmp");
    else
      LinkTree(base / "tB", Work());
    fs::create_directories(prog);
    G() = GlobalState{};
  }

  // The operation of the kind, as the file form runs it.
  int Run() {
    TSecondMenuData d;
    InitMenuFolders(d, prog);
    if (IsReadIn(K())) {
      io.answers = {Answer::No};  // the left working copy is not taken
      return OpenProjectCommand(d, project, nullptr);
    }
    if (IsSaveAs(K())) {
      SetNewProjectFolders(d);
      io.answers = {Answer::Yes};  // overwrite the existing project
      return SaveAsProjectCommand(d, project.parent_path(), "P", SavesCompressed(K()), nullptr);
    }
    SetProjectFolders(d, project);
    return SaveProjectCommand(d, SavesCompressed(K()));
  }

  // The work folder the operation works from or reads into.
  fs::path Work() const { return IsSaveAs(K()) ? prog / "Tmp" : project / "Tmp"; }

  // The version a work folder holds ('?' for a mixture).
  char Which(const Version& got, const std::string& where) const {
    const char which = got == versionA ? 'A' : got == versionB ? 'B' : '?';
    EXPECT_NE(which, '?') << where << ": the project reads as a mixture: " << Describe(got, versionA, versionB);
    if (IsReadIn(K())) {
      EXPECT_EQ(which, 'A') << where;
    }
    return which;
  }

  // After an open: the folder holds one marker, naming what was read.
  void ExpectMarkerOf(char which, const std::string& where) const {
    EXPECT_EQ(MarkerCount(project), 1) << where;
    EXPECT_EQ(MarkerProjectName(project), which == 'A' ? "物件A" : "物件B") << where;
  }

  // No project in the folder of a save-as that never took place: nothing
  // of ours is left either, and the folder takes a save.
  bool NoProjectYet(const std::string& where) const {
    if (K() != Kind::SaveAsNew || HasMarker(project)) return false;
    EXPECT_EQ(PlainVersion(project), Version{}) << where;
    EXPECT_EQ(Leftovers(project), std::vector<std::string>{}) << where;
    return true;
  }

  // Opens the project as the next run does (declining a left working
  // copy), checks that it reads exactly A or exactly B, saves it again
  // and checks that nothing of ours is left. Returns the version read
  // ('A' also for no project where none was before).
  char OpenAgainAndSave(const std::string& where) {
    TSecondMenuData o;
    InitMenuFolders(o, prog);
    io.answers = {Answer::No};
    const int r = OpenProjectCommand(o, project, nullptr);
    io.answers.clear();
    if (NoProjectYet(where)) {
      EXPECT_EQ(r, 0) << where;
      EXPECT_EQ(io.LastText(), "この場所には物件が存在しません。\r\r") << where;
      readFrom = Version{};
      return 'A';
    }
    EXPECT_EQ(r, kFileDone) << where << ": " << io.LastText();
    const char which = Which(PlainVersion(o.WorkDir), where);
    ExpectMarkerOf(which, where);
    readFrom = PlainVersion(project);
    EXPECT_EQ(SaveProjectCommand(o, false), kFileDone) << where << ": " << io.LastText();
    EXPECT_EQ(Leftovers(project), std::vector<std::string>{}) << where;
    EXPECT_EQ(Leftovers(o.WorkDir), std::vector<std::string>{}) << where;
    EXPECT_TRUE(PlainVersion(project) == PlainVersion(o.WorkDir))
        << where << ": saved " << Describe(PlainVersion(project), versionA, versionB);
    return which;
  }

  // The other commands that look at the project folder, each on the
  // state the kill left (see Snapshot), must see the version the open
  // read (which).
  enum class Entry { Recent, SaveAsAgain, Copy, MergeSource };

  void CheckEntry(Entry e, char which, const std::string& at) {
    Restore();
    TSecondMenuData d;
    InitMenuFolders(d, prog);
    switch (e) {
      case Entry::Recent: {
        const std::string where = at + ", recent list";
        // The recent list takes a project only when the folder shows one.
        if (!IsProjectFolder(project)) {
          EXPECT_TRUE(NoProjectYet(where)) << where << ": the folder shows no project";
          return;
        }
        io.answers = {Answer::No};
        ASSERT_TRUE(TakeProject(d, project)) << where << ": " << io.LastText();
        io.answers.clear();
        EXPECT_EQ(Which(PlainVersion(d.WorkDir), where), which) << where;
        ExpectMarkerOf(which, where);
        return;
      }
      case Entry::SaveAsAgain: {
        const std::string where = at + ", save-as to the same folder";
        if (IsSaveAs(K()))
          SetNewProjectFolders(d);
        else
          SetProjectFolders(d, project);
        io.answers = {Answer::Yes};
        EXPECT_EQ(SaveAsProjectCommand(d, project.parent_path(), "P", SavesCompressed(K()), nullptr), kFileDone)
            << where << ": " << io.LastText();
        io.answers.clear();
        EXPECT_EQ(OpenAgainAndSave(where), 'B') << where;
        return;
      }
      case Entry::Copy: {
        const std::string where = at + ", project copy";
        const fs::path copies = root / "Copies";
        fs::create_directories(copies);
        io.answers = {Answer::Yes};
        const bool copied = CopyProjectCommand(project, copies, "Q");
        io.answers.clear();
        if (NoProjectYet(where)) {
          EXPECT_FALSE(copied) << where;
          return;
        }
        ASSERT_TRUE(copied) << where << ": " << io.LastText();
        EXPECT_EQ(MarkerCount(copies / "Q"), 1) << where;
        TSecondMenuData o;
        InitMenuFolders(o, prog);
        ASSERT_EQ(OpenProjectCommand(o, copies / "Q", nullptr), kFileDone) << where << ": " << io.LastText();
        EXPECT_EQ(Which(PlainVersion(o.WorkDir), where), which) << where;
        return;
      }
      case Entry::MergeSource: {
        // The data merge reads the source project's files in place, once
        // the folder is settled.
        const std::string where = at + ", merge source";
        RecoverProjectFolder(project);
        EXPECT_TRUE(PlainVersion(project) == readFrom) << where << ": the merge would read "
                                                        << Describe(PlainVersion(project), versionA, versionB);
        return;
      }
    }
  }

  // The state a kill left, kept to start each command from it.
  void Snapshot() {
    std::error_code ec;
    fs::remove_all(snap, ec);
    LinkTree(root, snap);
  }
  void Restore() {
    std::error_code ec;
    fs::remove_all(root, ec);
    LinkTree(snap, root);
    G() = GlobalState{};
    io.Clear();
  }

  // The work folder keeps the work (a save's archive may stay beside it);
  // a read-in killed may also have put the whole project in its place.
  void ExpectWorkKept(const std::string& where, bool killed) {
    Version work = PlainVersion(Work());
    if (IsReadIn(K())) {
      EXPECT_TRUE(work == versionL || (killed && (work.empty() || work == versionA)))
          << where << ": work folder " << Describe(work, versionA, versionL);
    } else {
      work.erase("VorbData.Lzh");
      EXPECT_TRUE(work == versionB) << where << ": work folder " << Describe(work, versionA, versionB);
    }
  }

  // The changes to the disk of an uninterrupted run, with their steps.
  std::vector<Change> CountChanges() {
    Layout();
    std::vector<Change> changes;
    SetDiskChangeHook([&](DiskChange c, const fs::path& p) {
      changes.push_back({StepOf(c, p, project), PathText(p.lexically_relative(root))});
      return true;
    });
    const int r = Run();
    SetDiskChangeHook(nullptr);
    EXPECT_EQ(r, kFileDone) << io.LastText();
    EXPECT_EQ(OpenAgainAndSave("uninterrupted"), IsReadIn(K()) ? 'A' : 'B');
    // Every step of the switch is there to be stopped at.
    std::set<Step> seen;
    for (const auto& c : changes) seen.insert(c.step);
    for (Step s : kSteps) {
      if (!(IsReadIn(K()) && s == Step::List)) {
        EXPECT_TRUE(seen.count(s)) << KindName(K()) << " has no change to " << StepName(s);
      }
    }
    return changes;
  }

  // The changes (1-based) to stop at: every one, or a sample: the first,
  // the last and one drawn of each step, where an order that is not one
  // step shows first, and one drawn in each stretch of the run.
  static std::vector<int> ChangesToStop(const std::vector<Change>& changes, bool all, uint64_t seed) {
    const int n = static_cast<int>(changes.size());
    std::vector<int> picks;
    if (all || n <= kSampleStrata * 2) {
      for (int k = 1; k <= n; ++k) picks.push_back(k);
      return picks;
    }
    std::mt19937_64 rng(seed);
    for (Step s : kSteps) {
      std::vector<int> of;
      for (int k = 1; k <= n; ++k)
        if (changes[static_cast<size_t>(k - 1)].step == s) of.push_back(k);
      if (of.empty()) continue;
      picks.insert(picks.end(), {of.front(), of.back()});
      picks.push_back(of[std::uniform_int_distribution<size_t>(0, of.size() - 1)(rng)]);
    }
    for (int i = 0; i < kSampleStrata; ++i) {
      const int lo = n * i / kSampleStrata + 1, hi = n * (i + 1) / kSampleStrata;
      picks.push_back(std::uniform_int_distribution<int>(lo, hi)(rng));
    }
    picks.push_back(1);
    picks.push_back(n);
    std::sort(picks.begin(), picks.end());
    picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
    return picks;
  }

  static uint64_t SampleSeed() {
    if (const char* s = std::getenv("VORB_SWITCH_SEED"); s && *s) return std::strtoull(s, nullptr, 10);
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
  }

  std::string At(const char* what, int k, const std::vector<Change>& changes) const {
    const Change& c = changes[static_cast<size_t>(k - 1)];
    return std::string(KindName(K())) + ", " + what + " change " + std::to_string(k) + " of " +
           std::to_string(changes.size()) + " (" + StepName(c.step) + ": " + c.path + ")";
  }

  // Kills the run just before each chosen change; after each kill every
  // command that looks at the folder (all of them, or one in turn) sees
  // exactly the old or exactly the new version.
  void KillSweep(int files, bool all) {
    ASSERT_NO_FATAL_FAILURE(MakeVersions(files));
    const uint64_t seed = SampleSeed();
    SCOPED_TRACE("sample seed " + std::to_string(seed) + " (VORB_SWITCH_SEED repeats it)");
    const std::vector<Change> changes = CountChanges();
    // Each file is a change of its own (but in an archive replaced by one).
    if (!(StartsCompressed(K()) && SavesCompressed(K()))) {
      ASSERT_GT(changes.size(), static_cast<size_t>(files));
    }
    std::map<char, int> outcomes;
    std::set<Step> stopped;
    const std::vector<int> picks = ChangesToStop(changes, all, seed);
    for (size_t i = 0; i < picks.size(); ++i) {
      const int k = picks[i];
      const std::string where = At("killed before", k, changes);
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
      stopped.insert(changes[static_cast<size_t>(k - 1)].step);
      // The work folder keeps its files, and never a visible temporary; the
      // project folder never lacks its marker, nor holds two.
      ExpectWorkKept(where, true);
      if (K() == Kind::SaveAsNew) {
        EXPECT_LE(MarkerCount(project), 1) << where;
      } else {
        EXPECT_EQ(MarkerCount(project), 1) << where;
      }
      Snapshot();
      const char which = OpenAgainAndSave(where);
      ++outcomes[which];
      std::vector<Entry> entries = {Entry::Recent, Entry::Copy, Entry::MergeSource};
      if (!IsReadIn(K())) entries.push_back(Entry::SaveAsAgain);
      if (all) {
        for (Entry e : entries) CheckEntry(e, which, where);
      } else {
        CheckEntry(entries[i % entries.size()], which, where);
      }
      if (HasFailure()) break;
    }
    // Early kills keep A; late ones (after the switch counts) give B.
    EXPECT_GT(outcomes['A'], 0);
    if (!IsReadIn(K())) {
      EXPECT_GT(outcomes['B'], 0);
    }
    for (Step s : kSteps) {
      if (!(IsReadIn(K()) && s == Step::List)) {
        EXPECT_TRUE(stopped.count(s)) << "never killed before a change to " << StepName(s);
      }
    }
    std::printf("%s: %zu changes, %zu killed, %d open as A, %d as B\n", KindName(K()), changes.size(),
                picks.size(), outcomes['A'], outcomes['B']);
  }

  // Refuses each chosen change in turn: the run fails with the message
  // naming the cause, or (a leftover's removal) succeeds; either way the
  // project reads as one version.
  void RefusalSweep(int files, bool all) {
    ASSERT_NO_FATAL_FAILURE(MakeVersions(files));
    const uint64_t seed = SampleSeed();
    SCOPED_TRACE("sample seed " + std::to_string(seed) + " (VORB_SWITCH_SEED repeats it)");
    const std::vector<Change> changes = CountChanges();
    const std::string head = IsReadIn(K()) ? "ワークファイルの作成に失敗しました。\r\r"
                                           : "データの保存に失敗しました。\r\r";
    for (int k : ChangesToStop(changes, all, seed)) {
      const std::string where = At("refused", k, changes);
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
        EXPECT_EQ(OpenAgainAndSave(where), IsReadIn(K()) ? 'A' : 'B') << where;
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

  void TearDown() override {
    SetDiskChangeHook(nullptr);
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
  fs::path snap = base / "killed";
  fs::path project = root / "Projects" / "P";
  fs::path prog = root / "Prog";
  Version versionA, versionB, versionL;
  Version readFrom;  // the project folder's files the last open read
};

TEST_P(ProjectSwitch, KilledBeforeEveryChangeOfASmallProject) { KillSweep(kSmallFiles, true); }

TEST_P(ProjectSwitch, KilledAtASampleOfChangesOfALargeProject) { KillSweep(kLargeFiles, false); }

TEST_P(ProjectSwitch, RefusedChangeOfASmallProjectFailsAndKeepsTheOld) { RefusalSweep(kSmallFiles, true); }

TEST_P(ProjectSwitch, RefusedSampleOfALargeProjectFailsAndKeepsTheOld) { RefusalSweep(kLargeFiles, false); }

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectSwitch,
                         ::testing::Values(Kind::Save, Kind::SaveOverCompressed, Kind::CompressedSave,
                                           Kind::CompressedOverCompressed, Kind::SaveAsOverExisting,
                                           Kind::SaveAsCompressed, Kind::SaveAsNew, Kind::ReadIn,
                                           Kind::ReadInCompressed),
                         [](const ::testing::TestParamInfo<Kind>& info) { return KindName(info.param); });

}  // namespace
}  // namespace vorb
