#include "shell/ProjectFolders.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "common/Lha.h"
#include "common/Numerics.h"
#include "common/UserIO.h"

namespace vorb {
namespace {

const char* const kTextDelete = "ファイルを削除中です";
const char* const kTextCopy = "ファイルをコピー中です";
const char* const kTextDeleteTemp = "テンポラリファイルを削除中です";
const char* const kTextCheck = "データをチェック中です";
const char* const kTextReadIn = "データを読込中です";
const char* const kTextSave = "データを保存中です";
const char* const kTextProjectCopy = "物件を複写中です";
const char* const kTextCompress = "データを圧縮保存中です";

struct PlainFile {
  fs::path path;
  std::string name;
  uint64_t size = 0;
  int64_t timeNs = 0;  // modification time, nanoseconds since 1970
};

// Size and time of a plain file (no link), from one look at the disk.
bool StatPlain(const fs::path& p, PlainFile& f) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  f.size = static_cast<uint64_t>(st.st_size);
  f.timeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// "*.*" takes every file, as it does on the original platform, also those
// without a dot.
bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  return ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

// The plain files of folder matching pattern, by name. ok is false when
// the folder could not be read.
std::vector<PlainFile> PlainFiles(const fs::path& folder, const std::string& pattern = "*.*", bool* ok = nullptr) {
  std::vector<PlainFile> files;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  if (ok) *ok = !ec;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = PathText(it->path().filename());
    if (name.empty() || name[0] == '.') continue;
    if (!MatchesPattern(name, pattern)) continue;
    PlainFile f{it->path(), name};
    if (StatPlain(f.path, f)) files.push_back(std::move(f));
  }
  if (ec && ok) *ok = false;
  std::sort(files.begin(), files.end(), [](const PlainFile& a, const PlainFile& b) { return a.name < b.name; });
  return files;
}

uint64_t TotalSize(const std::vector<PlainFile>& files) {
  uint64_t total = 0;
  for (const auto& f : files) total += f.size;
  return total;
}

// The files of a folder by name without regard to case.
std::map<std::string, PlainFile> ByName(const std::vector<PlainFile>& files) {
  std::map<std::string, PlainFile> m;
  for (const auto& f : files) m.emplace(Lower(f.name), f);
  return m;
}

std::unique_ptr<ProgressSink> Progress(const char* operation, uint64_t maximum, bool gauge = true) {
  auto p = UI().BeginProgress(false);
  p->SetLines(ProgressLines(operation));
  if (gauge) p->SetMaximum(static_cast<int64_t>(maximum));
  return p;
}

// Copies one file under a hidden temporary name in target's folder; the
// caller renames it into place.
bool StageCopy(const fs::path& from, const fs::path& temp) {
  try {
    CopyFileKeepTime(from, temp);
    return true;
  } catch (const std::exception&) {
    std::error_code ec;
    fs::remove(temp, ec);
    return false;
  }
}

// The copy loop shared by the folder copies: every file that target lacks
// or holds older is copied under a temporary name; only when all copies
// succeeded are they renamed into place, so a failure (or an interruption)
// leaves target's files as they were. After the first failure no further
// file is copied, but the gauge still advances.
bool CopyFiles(const std::vector<PlainFile>& files, const fs::path& target, ProgressSink* progress) {
  auto existing = ByName(PlainFiles(target));
  std::vector<std::pair<fs::path, fs::path>> staged;  // temporary, final
  bool ok = true;
  int64_t done = 0;
  for (const PlainFile& f : files) {
    if (ok) {
      auto it = existing.find(Lower(f.name));
      if (it == existing.end() || it->second.timeNs < f.timeNs) {
        fs::path final = it == existing.end() ? target / PathOf(f.name) : it->second.path;
        std::error_code e;
        // Something other than a file in the way fails now, not halfway
        // through the renames.
        bool blocked = fs::exists(fs::symlink_status(final, e)) && !fs::is_regular_file(fs::symlink_status(final, e));
        fs::path temp = blocked ? fs::path() : HiddenTempPath(target);
        if (!blocked && StageCopy(f.path, temp))
          staged.emplace_back(temp, final);
        else
          ok = false;
      }
    }
    done += static_cast<int64_t>(f.size);
    if (progress) progress->SetProgress(done);
  }
  std::error_code ec;
  for (auto& [temp, final] : staged) {
    if (ok) {
      fs::rename(temp, final, ec);
      if (ec) ok = false;
    }
    if (!ok) fs::remove(temp, ec);
  }
  return ok;
}

bool CreateFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

// --- a new version of a project folder ----------------------------------------
//
// A save stages the new version's files in a hidden folder of the project
// folder and then writes, in that folder, the list of every name the new
// version holds (the journal). Writing the journal is the moment the new
// version counts: before it the project folder is untouched, after it the
// switch can always be finished from what is on the disk. The switch puts
// each staged file in place with one rename, over the file it replaces
// (kept under a second name in the stage's ".old" folder), so no name of
// the project, the marker first of all, is ever missing; files the new
// version lacks move into ".old". A failure takes everything back. Once
// done, the journal goes first, then the stage.
//
// RecoverProjectFolder, run before every save and open of the folder,
// finishes a switch whose journal exists (the staged files still waiting
// are moved in, files the list lacks are removed) and throws away a stage
// without one. So whenever a save is killed, the next open reads exactly
// the old or exactly the new version.

const char* const kJournalName = ".journal";
const char* const kOldFolderName = ".old";
const std::string_view kJournalLeader = "VorbFN project version";
const std::string_view kJournalEnd = "end";

std::string JournalText(const std::vector<std::string>& names) {
  std::string text(kJournalLeader);
  text.push_back('\0');
  for (const auto& n : names) {
    text += n;
    text.push_back('\0');
  }
  text += kJournalEnd;
  return text;
}

// The names of a journal; nothing when it is missing or incomplete.
std::optional<std::vector<std::string>> ReadJournal(const fs::path& file) {
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = ReadFileBytes(file);
  } catch (const FileError&) {
    return std::nullopt;
  }
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  std::vector<std::string> parts;
  size_t at = 0;
  for (size_t nul; (nul = text.find('\0', at)) != std::string::npos; at = nul + 1)
    parts.push_back(text.substr(at, nul - at));
  if (parts.empty() || parts.front() != kJournalLeader || text.substr(at) != kJournalEnd) return std::nullopt;
  parts.erase(parts.begin());
  return parts;
}

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(p, ec));
}

bool EntryExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// True when target is a file of source's size, time and bytes.
bool SameFile(const PlainFile& source, const fs::path& target) {
  PlainFile t;
  if (!StatPlain(target, t) || t.size != source.size || t.timeNs != source.timeNs) return false;
  const int x = ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
  const int y = x < 0 ? -1 : ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  bool same = x >= 0 && y >= 0;
  char bx[16384], by[16384];
  for (uint64_t left = source.size; same && left > 0;) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(left, sizeof bx));
    same = ::read(x, bx, want) == static_cast<ssize_t>(want) && ::read(y, by, want) == static_cast<ssize_t>(want) &&
           std::memcmp(bx, by, want) == 0;
    left -= want;
  }
  if (x >= 0) ::close(x);
  if (y >= 0) ::close(y);
  return same;
}

// Finishes the switch of a stage whose journal lists names. True when
// nothing is left to do.
bool FinishSwitch(const fs::path& project, const fs::path& stage, const std::vector<std::string>& names) {
  std::error_code ec;
  bool ok = true;
  for (const auto& n : names) {
    const fs::path staged = stage / PathOf(n);
    if (EntryExists(staged)) ok = DiskRename(staged, project / PathOf(n), ec) && ok;
  }
  const std::set<std::string> keep(names.begin(), names.end());
  for (const auto& f : PlainFiles(project))
    if (!keep.count(f.name)) ok = DiskRemove(f.path, ec) && ok;
  return ok && DiskRemove(stage / kJournalName, ec);
}

// The new version of a project folder's plain files (see above).
class ProjectVersion {
 public:
  explicit ProjectVersion(fs::path project) : project_(std::move(project)) {}
  ~ProjectVersion() {
    if (!stage_.empty()) DiskRemoveTree(stage_);
  }
  ProjectVersion(const ProjectVersion&) = delete;
  ProjectVersion& operator=(const ProjectVersion&) = delete;

  bool Begin() {
    std::error_code ec;
    if (!DiskMakeFolders(project_, ec) || !RecoverProjectFolder(project_)) return false;
    stage_ = CreateHiddenTemp(project_, kSaveStageSuffix, ec);
    return !ec;
  }

  // Adds source to the new version under its name. It is copied into the
  // stage unless the project folder holds that name with the same time
  // and bytes already.
  bool Add(const PlainFile& source) { return Add(source.name, source); }
  bool Add(const std::string& nameIn, const PlainFile& source) {
    // The marker replaces the project's marker under its spelling, in one
    // step; any other file takes the new version's spelling.
    std::string name = nameIn;
    if (SameNameNoCase(name, kMarkerName))
      if (auto m = FindNoCase(project_, kMarkerName); m && IsRegularFile(*m)) name = PathText(m->filename());
    names_.push_back(name);
    if (SameFile(source, project_ / PathOf(name))) return true;
    std::error_code ec;
    if (!DiskCopyFile(source.path, stage_ / PathOf(name), ec)) return false;
    staged_.push_back(name);
    return true;
  }

  bool Commit() {
    std::error_code ec;
    const fs::path journal = stage_ / kJournalName;
    const fs::path part = CreateHiddenTemp(stage_, kTempFileSuffix, ec);
    if (ec || !DiskWriteFile(part, JournalText(names_), ec) || !DiskRename(part, journal, ec)) return false;
    // The new version counts from here.
    const fs::path old = stage_ / kOldFolderName;
    // Each step, and how it is taken back: a staged file that replaces
    // one takes its place in one rename, the replaced file having been
    // kept under a second name in ".old" (so the folder never lacks the
    // name, the marker above all); a new file is renamed in; a file the
    // new version lacks is moved into ".old".
    struct Step {
      fs::path from, to, kept;
    };
    std::vector<Step> done;
    bool ok = DiskMakeFolders(old, ec);
    // The marker first: from the journal on, the folder's marker names
    // the new version as early as possible.
    std::stable_partition(staged_.begin(), staged_.end(),
                          [](const std::string& n) { return SameNameNoCase(n, kMarkerName); });
    for (const auto& n : staged_) {
      if (!ok) break;
      const fs::path target = project_ / PathOf(n), staged = stage_ / PathOf(n);
      fs::path kept;
      if (EntryExists(target)) {
        // Something other than a file in the way is never replaced.
        if (!IsRegularFile(target)) {
          ec = std::make_error_code(std::errc::is_a_directory);
          ok = false;
          NoteDiskFailure(target, ec);
          break;
        }
        kept = old / PathOf(n);
        ok = DiskKeepAs(target, kept, ec);
      }
      if (ok && (ok = DiskRename(staged, target, ec))) done.push_back({staged, target, kept});
    }
    const std::set<std::string> keep(names_.begin(), names_.end());
    for (const auto& f : PlainFiles(project_)) {
      if (!ok) break;
      if (keep.count(f.name)) continue;
      const fs::path aside = old / PathOf(f.name);
      if ((ok = DiskRename(f.path, aside, ec))) done.push_back({f.path, aside, {}});
    }
    if (!ok) {
      // Everything goes back, each new file to the stage, so that the
      // journal stays true; only then is the journal withdrawn. Should a
      // step back fail, the journal stays and the next open finishes the
      // switch instead.
      bool back = true;
      for (auto it = done.rbegin(); it != done.rend() && back; ++it) {
        if (it->kept.empty())
          back = DiskRename(it->to, it->from, ec);
        else
          back = DiskKeepAs(it->to, it->from, ec) && DiskRename(it->kept, it->to, ec);
      }
      if (!back || !DiskRemove(journal, ec)) stage_.clear();
      return false;
    }
    DiskRemove(journal, ec);
    DiskRemoveTree(stage_);
    stage_.clear();
    return true;
  }

 private:
  fs::path project_, stage_;
  std::vector<std::string> names_;   // every name of the new version
  std::vector<std::string> staged_;  // the names copied into the stage
};

// --- reading a project in ------------------------------------------------------

// Fills a new hidden folder beside target and then puts it in target's
// place as one step: the old target is set aside under a hidden name and
// removed once the new one is in. A read-in that fails or is killed leaves
// the old target (or none) and hidden leftovers that the next read-in or
// open removes.
bool ReadInFolder(const fs::path& targetIn, const std::function<bool(const fs::path&)>& fill) {
  const fs::path target = PathOf(RemoveBackslash(PathText(targetIn)));
  const fs::path parent = target.parent_path();
  std::error_code ec;
  if (!DiskMakeFolders(parent, ec)) return false;
  RemoveOwnTemps(parent, {kReadStageSuffix, kAsideSuffix});
  const fs::path stage = CreateHiddenTemp(parent, kReadStageSuffix, ec);
  if (ec) return false;
  if (!fill(stage)) {
    DiskRemoveTree(stage);
    return false;
  }
  if (!EntryExists(target)) {
    if (DiskRename(stage, target, ec)) return true;
    DiskRemoveTree(stage);
    return false;
  }
  const fs::path aside = CreateHiddenTemp(parent, kAsideSuffix, ec);
  if (ec || !DiskRename(target, aside, ec)) {
    DiskRemoveTree(stage);
    if (!aside.empty()) DiskRemove(aside, ec);
    return false;
  }
  if (!DiskRename(stage, target, ec)) {
    std::error_code e2;
    DiskRename(aside, target, e2);
    DiskRemoveTree(stage);
    return false;
  }
  DiskRemoveTree(aside);
  return true;
}

// Splits a command line into words; double quotes group blanks.
std::vector<std::string> CommandWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, inWord = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool SamePath(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

int RunArchiver(const std::string& commandLine) {
  auto words = CommandWords(commandLine);
  if (words.empty()) return kLhaCommandName;
  std::string command = Lower(words[0]);
  std::vector<std::string> args;
  for (size_t i = 1; i < words.size(); ++i)
    if (words[i].empty() || words[i][0] != '-') args.push_back(words[i]);
  if (command != "e" && command != "a") return kLhaCommandName;
  if (args.empty()) return kLhaNotArcFile;
  fs::path archive = PathOf(args[0]);
  if (command == "e") {
    fs::path folder = args.size() > 1 ? PathOf(args[1]) : fs::current_path();
    return ExtractLhaArchive(archive, folder);
  }
  if (args.size() < 2) return kLhaNotFilename;
  std::vector<fs::path> files;
  for (size_t i = 1; i < args.size(); ++i) {
    fs::path mask = PathOf(args[i]);
    for (const auto& f : PlainFiles(mask.parent_path(), PathText(mask.filename())))
      if (!SamePath(f.path, archive)) files.push_back(f.path);
  }
  if (files.empty()) return kLhaNotFindFile;
  return AddToLhaArchive(archive, files);
}

struct LhaError {
  int code;
  const char* name;
  std::vector<const char*> lines;
};

const std::vector<LhaError>& LhaErrors() {
  static const std::vector<LhaError> table = {
      {0x8005, "ERROR_DISK_SPACE", {"ディスクの空きが足りません。"}},
      {0x8006, "ERROR_READ_ONLY", {"展開先のファイルは", "リードオンリーです。"}},
      {0x8007, "ERROR_USER_SKIP", {"ユーザーによって処理が", "スキップされました。"}},
      {0x8008, "ERROR_UNKNOWN_TYPE", {}},
      {0x8009, "ERROR_METHOD", {}},
      {0x800A, "PASSWORD_FILE", {}},
      {0x800B, "ERROR_VERSION", {}},
      {0x800C, "ERROR_FILE_CRC", {"格納ファイルのチェックサムが", "合っていません。"}},
      {0x800D, "ERROR_FILE_OPEN", {"ファイルを開けませんでした。"}},
      {0x800E, "ERROR_MORE_FRESH", {"より新しいファイルが", "展開先に存在しています。"}},
      {0x800F, "ERROR_NOT_EXIST", {"ファイルは展開先に", "存在していません。"}},
      {0x8010, "ERROR_ALREADY_EXIST", {"ファイルは既に存在しています。"}},
      {0x8012, "ERROR_MAKEDIRECTORY", {"ディレクトリが作成できません。"}},
      {0x8013, "ERROR_CANNOT_WRITE", {"書き込みエラーが生じました。"}},
      {0x8014, "ERROR_HUFFMAN_CODE", {"格納ファイルのハフマンコードが", "壊れています。"}},
      {0x8015, "ERROR_COMMENT_HEADER", {}},
      {0x8016, "ERROR_HEADER_CRC", {"書庫のヘッダのチェックサムが", "合っていません。"}},
      {0x8017, "ERROR_HEADER_BROKEN", {"書庫のヘッダが壊れています。"}},
      {0x8018, "ERROR_ARC_FILE_OPEN", {"書庫を開く事が出来ません。"}},
      {0x8019, "ERROR_NOT_ARC_FILE", {"書庫のファイル名が", "指定がされていません。"}},
      {0x801A, "ERROR_CANNOT_READ", {"ファイルの読み込み時に", "エラーが生じました。"}},
      {0x801B, "ERROR_FILE_STYLE", {"指定されたファイルは", "有効なLZH書庫ではありません。"}},
      {0x801C, "ERROR_COMMAND_NAME", {"コマンド指定が間違っています。"}},
      {0x801D, "ERROR_MORE_HEAP_MEMORY", {"作業用のためのヒープメモリが", "不足しています。"}},
      {0x801E, "ERROR_ENOUGH_MEMORY", {"グローバルメモリが不足しています。"}},
      {0x801F, "ERROR_ALREADY_RUNNING", {"既にUNLHA32.DLLが動作中です。"}},
      {0x8020, "ERROR_USER_CANCEL", {"ユーザーによって展開を中断されました。"}},
      {0x8021, "ERROR_HARC_ISNOT_OPENED",
       {"UnlhaOpenArchive() で書庫ファイルとハンドルを関連付ける前に ", "UnlhaFindFirst() 等のAPIを使用されました。"}},
      {0x8022, "ERROR_NOT_SEARCH_MODE",
       {"UnlhaFindFirst() を使用する前に UnlhaFindNext() が呼ばれた。",
        "または，これらを呼び出す前に UnlhaGetFileName() 等のAPIが呼ばれました。"}},
      {0x8023, "ERROR_NOT_SUPPORT", {"UNLHA32.DLLでサポートされていない", "APIが使用されました。"}},
      {0x8024, "ERROR_TIME_STAMP", {"日付及び時間の指定形式が間違っています。"}},
      {0x8025, "ERROR_TMP_OPEN", {"作業ファイルが作成できません。"}},
      {0x8026, "ERROR_LONG_FILE_NAME", {"ディレクトリのパスが長すぎます。"}},
      {0x8027, "ERROR_ARC_READ_ONLY", {"書き込み専用属性の書庫に対する", "操作はできません。"}},
      {0x8028, "ERROR_SAME_NAME_FILE", {"すでに同じ名前のファイルが書庫に", "格納されています。"}},
      {0x8029, "ERROR_NOT_FIND_ARC_FILE", {"指定されたディレクトリには", "書庫がありませんでした。"}},
      {0x802A, "ERROR_RESPONSE_READ", {"レスポンスファイルの読み込み時に", "エラーが生じました。"}},
      {0x802B, "ERROR_NOT_FILENAME", {"ファイル名の指定が必要です。"}},
      {0x802C, "ERROR_TMP_COPY", {"作業ファイルの書庫への書き戻しが", "できませんでした。"}},
      {0x802D, "ERROR_EOF", {"書庫のデータが欠落しています。"}},
      {0x802E, "ERROR_ADD_TO_LARC", {"このSFXへの書庫操作は行えません。"}},
      {0x802F, "ERROR_TMP_BACK_SPACE", {"作業ファイルの書き戻しに必要な", "ディスクの空きがありません。"}},
      {0x8030, "ERROR_SHARING", {"ファイルへのアクセスが", "許可されていません。"}},
      {0x8031, "ERROR_NOT_FIND_FILE", {"ファイルが見つかりません。"}},
      {0x8032, "ERROR_LOG_FILE", {"ログファイルのエラーです。"}},
      {0x8033, "ERROR_NO_DEVICE", {"デバイスが見つかりません。"}},
  };
  return table;
}

// Folders a removal must never take, whatever a caller passes.
bool ProtectedFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (c.empty() || c == c.root_path() || !c.has_relative_path()) return true;
  auto same = [&](const fs::path& other) {
    std::error_code e;
    return !other.empty() && fs::exists(other, e) && fs::equivalent(c, other, e);
  };
  const char* home = std::getenv("HOME");
  return same(ProgramFolderPath()) || (home && *home && same(fs::path(home)));
}

}  // namespace

bool RecoverProjectFolder(const fs::path& project) {
  std::error_code ec;
  bool ok = true;
  std::vector<fs::path> stages;
  for (fs::directory_iterator it(project, ec), end; !ec && it != end; it.increment(ec))
    if (IsOwnTempName(PathText(it->path().filename()), kSaveStageSuffix)) stages.push_back(it->path());
  for (const auto& stage : stages) {
    const fs::path journal = stage / kJournalName;
    if (EntryExists(journal)) {
      // An unreadable journal cannot be finished; it was never complete,
      // as it is renamed into place whole.
      auto names = ReadJournal(journal);
      if (names && !FinishSwitch(project, stage, *names)) {
        ok = false;
        continue;
      }
    }
    DiskRemoveTree(stage);
  }
  RemoveOwnTemps(project, {kTempFileSuffix, kReadStageSuffix, kAsideSuffix});
  if (auto work = FindNoCase(project, kWorkFolderName); work && fs::is_directory(*work, ec))
    RemoveOwnTemps(*work, {kTempFileSuffix, kReadStageSuffix});
  return ok;
}

fs::path ShownPath(const fs::path& path) {
  fs::path shown;
  for (const auto& part : path) {
    const std::string name = PathText(part);
    if (IsOwnTempName(name) || name == kJournalName || name == kOldFolderName) continue;
    shown /= part;
  }
  return shown;
}

bool CopyProjectFolder(const fs::path& source, const fs::path& target, int mode) {
  const char* text = mode == kCopyReadIn ? kTextReadIn : mode == kCopySave ? kTextSave : kTextProjectCopy;
  auto files = PlainFiles(source);
  auto progress = Progress(text, TotalSize(files));
  if (mode == kCopyReadIn || mode == kCopySave) {
    // A plain read-in or save carries loose files only: an archive in the
    // work folder is left from a compressed save, and the project's own
    // archive is replaced by the loose files.
    std::erase_if(files, [](const PlainFile& f) { return SameNameNoCase(f.name, kArchiveName); });
  }
  int64_t done = 0;
  auto advance = [&](const PlainFile& f) {
    done += static_cast<int64_t>(f.size);
    progress->SetProgress(done);
  };
  if (mode == kCopyReadIn) {
    return ReadInFolder(target, [&](const fs::path& stage) {
      std::error_code ec;
      for (const PlainFile& f : files) {
        if (!DiskCopyFile(f.path, stage / PathOf(f.name), ec)) return false;
        advance(f);
      }
      return true;
    });
  }
  ProjectVersion version(target);
  bool ok = version.Begin();
  for (const PlainFile& f : files) {
    if (!ok) break;
    ok = version.Add(f);
    advance(f);
  }
  if (!ok || !version.Commit()) return false;
  // The work folder's archive is left from an earlier compressed save.
  if (mode == kCopySave) {
    if (auto archive = FindNoCase(source, kArchiveName)) {
      std::error_code ec;
      DiskRemove(*archive, ec);
    }
  }
  return true;
}

bool ArchiveProjectFolder(const fs::path& source, const fs::path& target, int mode) {
  if (mode != kArchiveExtract && mode != kArchiveCompress) return false;
  auto progress = Progress(mode == kArchiveExtract ? kTextReadIn : kTextCompress, 0, false);
  std::string src = RemoveBackslash(PathText(ShortPathOf(source)));
  if (mode == kArchiveExtract) {
    const fs::path archive = ResolveNoCase(PathOf(src), kArchiveName);
    return ReadInFolder(target, [&](const fs::path& stage) {
      return RunLha("E -m -n1 -gn1 \"" + PathText(archive) + "\" \"" + AddBackslash(PathText(stage)) + "\"") == 0;
    });
  }
  // Compress: the archive is built in the work folder, of the current
  // files only, then it and the marker become the project's new version;
  // the loose files they replace go with the switch.
  std::error_code ec;
  if (auto old = FindNoCase(PathOf(src), kArchiveName); old && !DiskRemove(*old, ec)) return false;
  const fs::path built = PathOf(src) / kArchiveName;
  int rc = RunLha("A -m -n1 -gn1 \"" + PathText(built) + "\" \"" + src + "/*.*\" ");
  if (rc != 0 || !fs::exists(built, ec)) return false;
  PlainFile marker, archive{built, kArchiveName};
  if (auto m = FindNoCase(PathOf(src), kMarkerName)) marker = {*m, PathText(m->filename())};
  if (!StatPlain(marker.path, marker) || !StatPlain(archive.path, archive)) {
    NoteDiskFailure(PathOf(src) / kMarkerName, std::make_error_code(std::errc::no_such_file_or_directory));
    return false;
  }
  ProjectVersion version(target);
  return version.Begin() && version.Add(marker) && version.Add(archive) && version.Commit();
}

bool FolderUpToDate(const fs::path& work, const fs::path& project) {
  auto files = PlainFiles(work);
  auto progress = Progress(kTextCheck, TotalSize(files));
  CreateFolder(project);
  auto saved = ByName(PlainFiles(project));
  bool upToDate = true;
  int64_t done = 0;
  for (const auto& f : files) {
    auto it = saved.find(Lower(f.name));
    bool older = it == saved.end() || it->second.timeNs < f.timeNs;
    // The input defaults are never a reason to ask.
    if (older && PathText(f.path).find("RangeMax") == std::string::npos) upToDate = false;
    done += static_cast<int64_t>(f.size);
    progress->SetProgress(done);
  }
  return upToDate;
}

bool ArchiveUpToDate(const fs::path& work, const fs::path& project) {
  auto files = PlainFiles(work);
  auto progress = Progress(kTextCheck, TotalSize(files));
  CreateFolder(project);
  PlainFile archive;
  auto found = FindNoCase(project, kArchiveName);
  const bool exists = found && StatPlain(*found, archive);
  bool upToDate = true;
  int64_t done = 0;
  for (const auto& f : files) {
    if (!exists || archive.timeNs < f.timeNs) upToDate = false;
    done += static_cast<int64_t>(f.size);
    progress->SetProgress(done);
  }
  return upToDate;
}

bool DeleteTempFolder(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;
  auto files = PlainFiles(folder);
  auto progress = Progress(kTextDeleteTemp, TotalSize(files));
  bool ok = !ProtectedFolder(folder);
  int64_t done = 0;
  for (const auto& f : files) {
    if (ok && !fs::remove(f.path, ec)) ok = false;
    done += static_cast<int64_t>(f.size);
    progress->SetProgress(done);
  }
  if (ok) ok = RemoveFolderTree(ShortPathOf(folder));
  if (!ok) ShowError(std::string("テンポラリファイルの") + "\r\r" + "削除に失敗しました。" + "\r\r");
  return ok;
}

bool DeleteFiles(const fs::path& mask, bool showProgress) {
  bool listed = true;
  auto files = PlainFiles(mask.parent_path(), PathText(mask.filename()), &listed);
  std::unique_ptr<ProgressSink> progress;
  if (showProgress) progress = Progress(kTextDelete, TotalSize(files));
  bool ok = listed;
  int64_t done = 0;
  std::error_code ec;
  for (const auto& f : files) {
    if (ok && !fs::remove(f.path, ec)) ok = false;
    done += static_cast<int64_t>(f.size);
    if (progress) progress->SetProgress(done);
  }
  return ok;
}

bool CopyNewerFiles(const fs::path& mask, const fs::path& target, bool showProgress) {
  std::error_code ec;
  if (!fs::is_directory(target, ec)) return false;
  auto files = PlainFiles(mask.parent_path(), PathText(mask.filename()));
  std::unique_ptr<ProgressSink> progress;
  if (showProgress) progress = Progress(kTextCopy, TotalSize(files));
  return CopyFiles(files, target, progress.get());
}

bool RemoveFolderTree(const fs::path& folder) {
  fs::path d = PathOf(RemoveBackslash(PathText(folder)));
  std::error_code ec;
  bool ok = true;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(d, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  for (const auto& e : entries) {
    std::error_code e2;
    if (!e.is_symlink(e2) && e.is_directory(e2)) {
      ok = RemoveFolderTree(e.path());
    } else if (ok && !fs::remove(e.path(), e2)) {
      ok = false;
    }
  }
  if (ok && !fs::remove(d, ec)) ok = false;
  return ok;
}

int RunLha(const std::string& commandLine) {
  int rc;
  try {
    rc = RunArchiver(commandLine);
  } catch (const std::exception&) {
    return -1;
  }
  if (rc != 0) ShowError(LhaErrorText(rc));
  return rc;
}

std::string LhaErrorText(int code) {
  for (const auto& e : LhaErrors()) {
    if (e.code != code) continue;
    std::string text = std::string(e.name) + "\r";
    for (const char* line : e.lines) text += std::string(line) + "\r";
    if (e.lines.empty() && code != 0x8015) text += "\r";
    return text;
  }
  return std::string();
}

fs::path ShortPathOf(const fs::path& path) {
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) return path;
  fs::path c = fs::canonical(path, ec);
  return ec ? path : c;
}

fs::path LongPathOf(const fs::path& path) {
  std::error_code ec;
  if (path.empty()) return path;
  fs::path c = fs::weakly_canonical(path, ec);
  return ec ? path : c;
}

std::string AddBackslash(std::string_view path) {
  if (path.empty() || path.back() == '/') return std::string(path);
  return std::string(path) + "/";
}

std::string RemoveBackslash(std::string_view path) {
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

double DiskFreeBytes(const fs::path& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  while (!p.empty() && !fs::exists(p, ec) && p != p.parent_path()) p = p.parent_path();
  struct statvfs st {};
  if (p.empty() || ::statvfs(p.c_str(), &st) != 0) return 0;
  return static_cast<double>(st.f_bavail) * static_cast<double>(st.f_frsize);
}

std::string DiskFreeText(const fs::path& path) { return DiskFreeTextOf(DiskFreeBytes(path)); }

std::string DiskFreeTextOf(double bytes) {
  double v = std::nearbyint(bytes * 10000.0);
  int unit = 1;
  while (v > 10240000.0) {
    v = std::nearbyint(v / 1024.0);
    ++unit;
  }
  static const char* const kUnits[] = {"", " Byte", " KB", " MB", " GB"};
  return FormatFloatGeneral(v / 10000.0) + (unit <= 4 ? kUnits[unit] : "");
}

}  // namespace vorb
