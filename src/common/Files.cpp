/*
 * Performs every disk change and read of the engine through one layer so that a hook can refuse or
 * observe it, the first failure is recorded, and per-thread folder listings stay in step with what
 * this layer itself adds or removes. Under a DeferredWriteScope, writes and removals go to a
 * writer thread, and reads of the same thread see the handed-over bytes or wait for them. Whole
 * files are written atomically: they are written to a hidden temporary name in the same folder and
 * then renamed over the target. Groups of files are staged first, then swapped in with the old
 * files moved aside so a failed swap can restore them. Name lookups ignore ASCII case.
 */
#include "common/Files.h"
#include "common/FilesTrace.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace vorb {

namespace {

// Function-local statics, so each hook is created on first use whatever the order of static
// initialisation; an empty hook means nothing is asked or told.
DiskChangeHook& Hook() {
  static DiskChangeHook hook;
  return hook;
}

DiskReadHook& ReadHook() {
  static DiskReadHook hook;
  return hook;
}

void NoteRead(DiskRead kind, const fs::path& path) {
  if (ReadHook()) ReadHook()(kind, path);
}

DiskHandOverHook& HandOverHook() {
  static DiskHandOverHook hook;
  return hook;
}

// The first failure since ClearDiskFailure, read back by LastDiskFailure.
DiskFailure& Failure() {
  static DiskFailure failure;
  return failure;
}

// Notes the first failure since the last clearing.
bool Failed(const fs::path& file, std::error_code& ec) {
  // An empty code still records a failure, as an I/O error. Returning false lets callers write
  // "return Failed(...)".
  if (!ec) ec = std::make_error_code(std::errc::io_error);
  if (!Failure().error) Failure() = {file, ec};
  return false;
}

// Under a DeferredWriteScope of this thread: waits until the writer has
// done everything handed over (see below).
void SettleDeferred();
// The same, then whether a handed-over write failed (ec set), after which
// the thread changes nothing more.
bool DeferredFailed(std::error_code& ec);

// Asks the hook; a refused change fails as the system would refuse it.
bool Allowed(DiskChange change, const fs::path& path, std::error_code& ec) {
  ec.clear();
  // Under a scope this waits for the writer to finish, so a direct change never overtakes a write
  // handed over earlier. After a handed-over write has failed, every further change is refused
  // with that error.
  if (DeferredFailed(ec)) return false;
  if (Hook() && !Hook()(change, path)) {
    ec = std::make_error_code(std::errc::permission_denied);
    return Failed(path, ec);
  }
  return true;
}

}  // namespace

// The file name in brackets, then the full path after two carriage returns, all as UTF-8.
std::string DamagedFileMessage(const fs::path& file) {
  return "ファイル「" + PathText(file.filename()) + "」が壊れているため読み込めません。\r\r" +
         PathText(file);
}

std::string WriteFailedMessage(const fs::path& file) {
  return "ファイル「" + PathText(file.filename()) + "」を書き込めませんでした。\r\r" + PathText(file);
}

std::string PathText(const fs::path& p) {
  auto u8 = p.u8string();
  return std::string(u8.begin(), u8.end());
}

fs::path PathOf(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Only A–Z are folded, so bytes of Japanese names must match exactly; "Data.BIN" equals
// "data.bin", but texts of different byte length never match.
bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

namespace {

// The listing of a folder under a FolderListingScope: every entry name by
// its ASCII-lower-case form, each spelling present in listing order.
struct Listing {
  fs::path folder;
  std::string key;
  // How many FolderListingScopes of this thread name the folder; the entry is dropped when this
  // count reaches zero.
  int scopes = 1;
  // Set once the folder has been read without error; cleared by ForgetListings so the next lookup
  // lists again.
  bool loaded = false;
  // Several spellings can share one key, for example "a.txt" and "A.TXT" on a case-sensitive disk.
  std::unordered_map<std::string, std::vector<std::string>> names;
};

thread_local std::vector<Listing> tListings;

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The folder as one text, whatever its spelling of "." or trailing "/".
std::string FolderKey(const fs::path& folder) {
  // For example "data/./x/" normalises to "data/x/", and the loop strips the slash to give
  // "data/x"; a lone "/" is kept.
  std::string s = folder.lexically_normal().native();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

Listing* ListingOf(const fs::path& folder) {
  // The cheap exact comparison is tried first; the normalised key is built only when that finds
  // nothing.
  if (tListings.empty()) return nullptr;
  for (Listing& l : tListings)
    if (l.folder.native() == folder.native()) return &l;
  const std::string key = FolderKey(folder);
  for (Listing& l : tListings)
    if (l.key == key) return &l;
  return nullptr;
}

void AddName(Listing& l, const std::string& name) {
  auto& spellings = l.names[LowerAscii(name)];
  if (std::find(spellings.begin(), spellings.end(), name) == spellings.end()) spellings.push_back(name);
}

// Lists the folder once; false when it cannot be listed (the lookup then
// asks the disk as it would without a scope).
bool Loaded(Listing& l) {
  // SettleDeferred first, so jobs the writer has not yet done are on disk before the folder is
  // read and the names match what the lookup will later find.
  if (l.loaded) return true;
  SettleDeferred();
  l.names.clear();
  NoteRead(DiskRead::Listing, l.folder);
  std::error_code ec;
  for (fs::directory_iterator it(l.folder, ec), end; !ec && it != end; it.increment(ec))
    AddName(l, PathText(it->path().filename()));
  l.loaded = !ec;
  return l.loaded;
}

// Entries this layer made or removed, kept in the listing of their folder.
void NoteEntryAdded(const fs::path& path) {
  // Only a listing already read is updated: one not yet read will see the entry when it is read.
  if (Listing* l = ListingOf(path.parent_path()); l && l->loaded) AddName(*l, PathText(path.filename()));
}

void NoteEntryRemoved(const fs::path& path) {
  Listing* l = ListingOf(path.parent_path());
  if (!l || !l->loaded) return;
  const std::string name = PathText(path.filename());
  const auto it = l->names.find(LowerAscii(name));
  if (it == l->names.end()) return;
  // Only this exact spelling goes; the key is erased when no spelling is left, so a lookup then
  // reports the name absent.
  std::erase(it->second, name);
  if (it->second.empty()) l->names.erase(it);
}

// Changes not followed one by one: every listing is taken afresh when
// next needed.
void ForgetListings() {
  // Entries stay, with their scope counts; only their contents are dropped.
  for (Listing& l : tListings) l.loaded = false;
}

// A plain entry name the listing can answer for.
bool ListedName(std::string_view name) {
  // Names with a folder part, "." or ".." are looked up on the disk instead, since a listing holds
  // single entry names only.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// --- the writer of a DeferredWriteScope ---------------------------------------

// Bytes handed over and not yet written before a write waits for the writer.
constexpr size_t kDeferredBytesLimit = size_t{64} << 20;

}  // namespace

// Shared between the thread that owns the scope and its writer thread; every field below is
// guarded by the mutex.
struct DeferredWriteScope::State {
  using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
  struct Job {
    fs::path file;
    Bytes bytes;  // none for a removal
    std::string place;
    std::string name;  // the file name in lower case
  };
  // What a path holds once its jobs not done yet are done: the bytes of
  // its last write (none after a removal), and how many jobs are left.
  struct Latest {
    // Kept by shared pointer, so the job and this entry share one copy and a read can copy it out
    // while the writer writes it.
    Bytes bytes;
    int jobs = 0;
  };

  std::function<std::string()> place;
  std::mutex mutex;
  std::condition_variable changed;  // a job handed over or done, or the end
  std::deque<Job> jobs;
  // Lower-case names of the files of jobs not done yet (waiting or under way).
  std::unordered_map<std::string, int> waiting;
  // The same by the path exactly as handed over.
  std::unordered_map<std::string, Latest> latest;
  // The sum of the sizes of the writes queued or under way; removals add nothing.
  size_t waitingBytes = 0;
  bool busy = false;  // the writer is doing a job
  bool ending = false;
  std::optional<DeferredWriteError> failure;
  std::thread writer;

  // Writer loop: takes jobs in the order handed over and does the disk work with the lock
  // released. It returns only when ending is set and the queue is empty, so every job is done
  // before the writer stops.
  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return ending || !jobs.empty(); });
      if (jobs.empty()) return;
      Job job = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
      // After the first failure, later jobs are still taken off and counted down but not done, so
      // Settle can end.
      const bool skip = failure.has_value();
      lock.unlock();
      std::optional<FileError> error;
      if (!skip) {
        try {
          // The writer thread has no scope of its own, so these calls act on the disk directly
          // instead of handing the job over again.
          if (!job.bytes) {
            std::error_code ec;
            DiskRemove(job.file, ec);
          } else {
            WriteFileAtomic(job.file, std::span<const uint8_t>(*job.bytes));
          }
        } catch (const FileError& e) {
          error = e;
        } catch (const std::exception&) {
          error.emplace(job.file, WriteFailedMessage(job.file));
        }
      }
      lock.lock();
      // Only the first error is kept, with the place text taken when the job was handed over.
      if (error && !failure) failure.emplace(*error, std::move(job.place));
      busy = false;
      if (job.bytes) waitingBytes -= job.bytes->size();
      if (const auto it = waiting.find(job.name); it != waiting.end() && --it->second == 0) waiting.erase(it);
      // An entry leaves when its last outstanding job is done, so a read then goes to the disk.
      if (const auto it = latest.find(job.file.native()); it != latest.end() && --it->second.jobs == 0) latest.erase(it);
      changed.notify_all();
    }
  }

  // Waits until every job is done (lock held).
  void Settle(std::unique_lock<std::mutex>& lock) {
    // Both conditions are needed: the queue can be empty while the writer is still doing the last
    // job it took.
    changed.wait(lock, [&] { return jobs.empty() && !busy; });
  }

  void ThrowFailure() const {
    if (failure) throw *failure;
  }

  // Queues job; after a failure a write throws it and a removal is dropped
  // (false).
  bool Hand(Job job) {
    std::unique_lock<std::mutex> lock(mutex);
    // A removal after a failure is dropped quietly, while a write throws the stored failure.
    if (failure && !job.bytes) return false;
    ThrowFailure();
    // Back-pressure: this thread waits while 64 MiB or more are queued. An idle writer with an
    // empty queue always admits a job, so a single job larger than the limit can still go.
    changed.wait(lock, [&] { return waitingBytes < kDeferredBytesLimit || (jobs.empty() && !busy); });
    if (job.bytes) waitingBytes += job.bytes->size();
    ++waiting[job.name];
    // The newest job for the path decides what a read of it returns.
    Latest& l = latest[job.file.native()];
    l.bytes = job.bytes;
    ++l.jobs;
    jobs.push_back(std::move(job));
    changed.notify_all();
    return true;
  }
};

namespace {

// The scope of this thread, when one lives (the writer has none).
thread_local DeferredWriteScope::State* tDeferred = nullptr;

// Does nothing outside a scope and on the writer thread, where tDeferred is null.
void SettleDeferred() {
  if (!tDeferred) return;
  std::unique_lock<std::mutex> lock(tDeferred->mutex);
  tDeferred->Settle(lock);
}

bool DeferredFailed(std::error_code& ec) {
  if (!tDeferred) return false;
  std::unique_lock<std::mutex> lock(tDeferred->mutex);
  tDeferred->Settle(lock);
  if (!tDeferred->failure) return false;
  ec = std::make_error_code(std::errc::io_error);
  return true;
}

// Hands a write or removal to the writer; false when there is no scope. A
// removal asked for after a failure is dropped.
bool HandOver(bool remove, const fs::path& file, std::vector<uint8_t>&& bytes) {
  // Returns before the bytes are touched, so a caller without a scope still has them to write
  // directly.
  if (!tDeferred) return false;
  DeferredWriteScope::State::Job job;
  job.file = file;
  if (!remove) job.bytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  // The hook sees each job as it is handed over, with an empty span for a removal.
  if (HandOverHook())
    HandOverHook()(remove ? DiskHandOver::Remove : DiskHandOver::Write, file,
                   job.bytes ? std::span<const uint8_t>(*job.bytes) : std::span<const uint8_t>());
  job.name = LowerAscii(PathText(file.filename()));
  // Taken now, on the owner's thread, so a failure reported later names the place where the write
  // was asked for.
  if (tDeferred->place) job.place = tDeferred->place();
  // A dropped removal still counts as handed over, so DiskRemove reports success and the listing
  // is left unchanged.
  if (!tDeferred->Hand(std::move(job))) return true;
  if (remove)
    NoteEntryRemoved(file);
  else
    NoteEntryAdded(file);
  return true;
}

// Before a read of file: a file of that very path still to be written is
// read from the bytes handed over (nothing for one still to be removed);
// for one of another spelling of the name the read waits until it is done.
// False when the disk is to be read.
bool ReadDeferred(const fs::path& file, std::optional<std::vector<uint8_t>>& out) {
  if (!tDeferred) return false;
  std::unique_lock<std::mutex> lock(tDeferred->mutex);
  tDeferred->ThrowFailure();
  // Exact path match: a pending write is read from memory and a pending removal reads as no file,
  // without waiting for the writer.
  if (const auto it = tDeferred->latest.find(file.native()); it != tDeferred->latest.end()) {
    if (it->second.bytes)
      out = *it->second.bytes;
    else
      out.reset();
    return true;
  }
  const std::string name = LowerAscii(PathText(file.filename()));
  // Keyed by file name only, so a read of any path whose file name matches a pending job, in any
  // case or folder, waits until that job is done.
  tDeferred->changed.wait(lock, [&] { return !tDeferred->waiting.contains(name); });
  tDeferred->ThrowFailure();
  return false;
}

}  // namespace

DeferredWriteScope::DeferredWriteScope(std::function<std::string()> place) {
  // A nested scope on the same thread leaves s_ empty, so its destructor and Finish do nothing and
  // the outer scope owns the writer.
  if (tDeferred) return;
  s_ = std::make_unique<State>();
  s_->place = std::move(place);
  s_->writer = std::thread([s = s_.get()] { s->Run(); });
  // Set only after the writer runs; from here on this thread's writes and removals are handed
  // over.
  tDeferred = s_.get();
}

DeferredWriteScope::~DeferredWriteScope() {
  if (!s_) return;
  {
    std::unique_lock<std::mutex> lock(s_->mutex);
    // Settled before ending, so each queued job is done before the writer is joined. A failure is
    // not thrown here; Finish is the call that reports it.
    s_->Settle(lock);
    s_->ending = true;
    s_->changed.notify_all();
  }
  s_->writer.join();
  // Cleared after the join, so this thread goes back to direct writes only once the writer has
  // stopped.
  tDeferred = nullptr;
}

void DeferredWriteScope::Finish() {
  if (!s_) return;
  std::unique_lock<std::mutex> lock(s_->mutex);
  s_->Settle(lock);
  // Throws the first failure of any handed-over job, a FileError together with its place.
  s_->ThrowFailure();
}

FolderListingScope::FolderListingScope(const fs::path& folder) : folder_(folder) {
  // A folder already listed by an outer scope shares that listing and raises its count.
  if (Listing* l = ListingOf(folder_)) {
    ++l->scopes;
    return;
  }
  Listing fresh;
  fresh.folder = folder_;
  fresh.key = FolderKey(folder_);
  tListings.push_back(std::move(fresh));
}

FolderListingScope::~FolderListingScope() {
  Listing* l = ListingOf(folder_);
  // Found again by folder, since earlier entries of the vector may have been erased and moved
  // since construction.
  if (l && --l->scopes == 0) std::erase_if(tListings, [](const Listing& x) { return x.scopes == 0; });
}

std::optional<fs::path> FindNoCase(const fs::path& folder, std::string_view name) {
  // With a listing: the same spelling is preferred, otherwise the first spelling met; a name not
  // listed is absent without asking the disk.
  if (Listing* l = ListingOf(folder); l && ListedName(name) && Loaded(*l)) {
    const auto it = l->names.find(LowerAscii(name));
    if (it == l->names.end()) return std::nullopt;
    for (const std::string& s : it->second)
      if (s == name) return folder / PathOf(name);
    return folder / PathOf(it->second.front());
  }
  // Without a listing: the exact name is probed first, and the whole folder is read only when that
  // probe fails.
  SettleDeferred();
  std::error_code ec;
  fs::path exact = folder / PathOf(name);
  NoteRead(DiskRead::Probe, exact);
  if (fs::exists(exact, ec)) return exact;
  NoteRead(DiskRead::Listing, folder);
  // A listing error ends the loop and the name counts as not found.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameNameNoCase(PathText(it->path().filename()), name)) return it->path();
  }
  return std::nullopt;
}

bool ExistsNoCase(const fs::path& folder, std::string_view name) {
  return FindNoCase(folder, name).has_value();
}

fs::path ResolveNoCase(const fs::path& folder, std::string_view name) {
  if (auto p = FindNoCase(folder, name)) return *p;
  // A name not found keeps the caller's spelling, so a new file is created as asked.
  return folder / PathOf(name);
}

bool RemoveNoCase(const fs::path& folder, std::string_view name) {
  auto p = FindNoCase(folder, name);
  if (!p) return false;
  std::error_code ec;
  return DiskRemove(*p, ec);
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& file) {
  NoteRead(DiskRead::File, file);
  // Under a scope, pending bytes are returned before the disk is checked; a pending removal gives
  // nullopt.
  if (std::optional<std::vector<uint8_t>> handedOver; ReadDeferred(file, handedOver)) return handedOver;
  std::error_code ec;
  // A missing file, a folder or an unreadable status gives nullopt; only a failed open or read
  // throws.
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(file, DamagedFileMessage(file));
  // The size the file has now, then whatever it holds beyond that.
  struct stat st {};
  // Sized by fstat, and read in place up to that size; anything beyond it comes through the small
  // buffer. For example, with a stat size of 10 and 12 bytes in the file, the first read fills 10,
  // the next brings 2 through more, and have ends at 12.
  std::vector<uint8_t> bytes(::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
  size_t have = 0;
  uint8_t more[4096];
  for (;;) {
    const bool inPlace = have < bytes.size();
    const ssize_t n = inPlace ? ::read(fd, bytes.data() + have, bytes.size() - have) : ::read(fd, more, sizeof more);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      throw FileError(file, DamagedFileMessage(file));
    }
    if (n == 0) break;
    if (!inPlace) bytes.insert(bytes.end(), more, more + n);
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  // Shrinks the vector when the file held fewer bytes than its stat size said.
  bytes.resize(have);
  return bytes;
}

void WriteFileAtomic(const fs::path& file, std::vector<uint8_t>&& bytes) {
  // Outside a scope, HandOver returns before moving the vector, so the fallback still writes the
  // full bytes.
  if (!HandOver(false, file, std::move(bytes))) WriteFileAtomic(file, std::span<const uint8_t>(bytes));
}

void WriteFileAtomic(const fs::path& file, std::span<const uint8_t> bytes) {
  WriteFileAtomic(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void WriteFileAtomic(const fs::path& file, std::string_view bytes) {
  if (tDeferred) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    // The view's bytes are copied, because the caller's buffer need not live until the writer gets
    // to them.
    HandOver(false, file, std::vector<uint8_t>(p, p + bytes.size()));
    return;
  }
  std::error_code ec;
  // The temporary name is in the target's own folder, so the rename stays on one file system and
  // replaces the target in one step. Readers see the old file or the new one, never a partial
  // write.
  const fs::path tmp = CreateHiddenTemp(file.parent_path(), kTempFileSuffix, ec);
  if (ec || !DiskWriteFile(tmp, bytes, ec) || !DiskRename(tmp, file, ec)) {
    std::error_code e2;
    if (!tmp.empty()) DiskRemove(tmp, e2);
    throw FileError(file, WriteFailedMessage(file));
  }
}

void CopyFileKeepTime(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // The target is overwritten, and its modification time is set to the source's.
  if (!DiskCopyFile(from, to, ec)) throw FileError(to, WriteFailedMessage(to));
}

bool CopyFileReplacing(const fs::path& from, const fs::path& folder, std::string_view name) {
  std::error_code ec;
  // The temporary name is created before the target is resolved, so it is a fresh hidden name and
  // can never be the target.
  const fs::path tmp = CreateHiddenTemp(folder, kTempFileSuffix, ec);
  if (tmp.empty()) return false;
  const fs::path target = ResolveNoCase(folder, name);
  // The target is resolved without regard to case, so an existing "NAME.DAT" is replaced when
  // "name.dat" is asked for.
  if (DiskCopyFile(from, tmp, ec) && DiskRename(tmp, target, ec)) return true;
  std::error_code ignored;
  DiskRemove(tmp, ignored);
  return false;
}

// --- changes to the disk ----------------------------------------------------

DiskChangeHook SetDiskChangeHook(DiskChangeHook hook) {
  // The previous hook is returned so a caller can put it back when done.
  DiskChangeHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

DiskReadHook SetDiskReadHook(DiskReadHook hook) {
  DiskReadHook previous = std::move(ReadHook());
  ReadHook() = std::move(hook);
  return previous;
}

DiskHandOverHook SetDiskHandOverHook(DiskHandOverHook hook) {
  DiskHandOverHook previous = std::move(HandOverHook());
  HandOverHook() = std::move(hook);
  return previous;
}

void ClearDiskFailure() { Failure() = {}; }
const DiskFailure& LastDiskFailure() { return Failure(); }

void NoteDiskFailure(const fs::path& file, const std::error_code& error) {
  std::error_code ec = error;
  Failed(file, ec);
}

// Errors of other categories use their own message; the common errno values map to fixed Japanese
// sentences, and any other value falls back to the system message.
std::string DiskFailureReason(const std::error_code& error) {
  if (!error) return std::string();
  if (error.category() != std::generic_category() && error.category() != std::system_category())
    return error.message();
  switch (error.value()) {
    case ENOSPC:
    case EDQUOT:
      return "ドライブの領域が足りません。";
    case EACCES:
    case EPERM:
      return "書き込みが許可されていません。";
    case EROFS:
      return "読み取り専用のドライブです。";
    case EISDIR:
    case ENOTDIR:
    case ENOTEMPTY:
    case EEXIST:
      return "同じ名前のフォルダーまたはファイルがあるため書き込めません。";
    case ENOENT:
      return "ファイルまたはフォルダーが見つかりません。";
    case ENAMETOOLONG:
      return "パスが長すぎます。";
    case EIO:
      return "ディスクの読み書きでエラーが生じました。";
    default:
      return error.message();
  }
}

bool DiskRename(const fs::path& from, const fs::path& to, std::error_code& ec) {
  // The hook is asked about the destination only.
  if (!Allowed(DiskChange::Rename, to, ec)) return false;
  fs::rename(from, to, ec);
  if (ec) return Failed(to, ec);
  NoteEntryRemoved(from);
  NoteEntryAdded(to);
  return true;
}

// Keeps a second name for the file as a hard link. Where the file system refuses links, for
// example across devices or without link support, it copies instead and keeps the modification
// time.
bool DiskKeepAs(const fs::path& file, const fs::path& to, std::error_code& ec) {
  if (!Allowed(DiskChange::Link, to, ec)) return false;
  fs::create_hard_link(file, to, ec);
  const int e = ec.value();
  if (ec && (e == EXDEV || e == EPERM || e == ENOTSUP || e == EOPNOTSUPP || e == EMLINK || e == ENOSYS)) {
    // On success each call with an error_code clears ec, so the copy runs only when reading the
    // time worked.
    auto time = fs::last_write_time(file, ec);
    if (!ec) fs::copy_file(file, to, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::last_write_time(to, time, ec);
  }
  return ec ? Failed(to, ec) : true;
}

bool DiskRemove(const fs::path& path, std::error_code& ec) {
  // Under a scope the removal is queued and reported as done at once.
  if (HandOver(true, path, {})) {
    ec.clear();
    return true;
  }
  if (!Allowed(DiskChange::Remove, path, ec)) return false;
  fs::remove(path, ec);
  if (ec) return Failed(path, ec);
  NoteEntryRemoved(path);
  return true;
}

bool DiskMakeFolders(const fs::path& folder, std::error_code& ec) {
  ec.clear();
  // An existing folder needs no permission and triggers no hook.
  if (fs::is_directory(folder, ec)) return true;
  if (!Allowed(DiskChange::MakeFolder, folder, ec)) return false;
  fs::create_directories(folder, ec);
  // create_directories may make several levels, none of them followed here, so every listing is
  // read afresh.
  ForgetListings();
  if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  return ec ? Failed(folder, ec) : true;
}

bool DiskWriteFile(const fs::path& file, std::string_view bytes, std::error_code& ec) {
  if (!Allowed(DiskChange::Write, file, ec)) return false;
  // Writes in place, truncating; the atomic replacement is done by WriteFileAtomic around this
  // call.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    ec.assign(errno, std::generic_category());
    return Failed(file, ec);
  }
  // Noted right after the open, since O_CREAT may already have made the entry even if the writes
  // fail.
  NoteEntryAdded(file);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that makes no progress is taken as a full drive.
      ec.assign(n < 0 ? errno : ENOSPC, std::generic_category());
      ::close(fd);
      return Failed(file, ec);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Close can report a delayed write error, so its result counts too.
  if (::close(fd) != 0) {
    ec.assign(errno, std::generic_category());
    return Failed(file, ec);
  }
  return true;
}

bool DiskCopyFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
  if (!Allowed(DiskChange::Write, to, ec)) return false;
  auto time = fs::last_write_time(from, ec);
  if (!ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (!ec)
    NoteEntryAdded(to);
  else
    ForgetListings();
  if (!ec) fs::last_write_time(to, time, ec);
  return ec ? Failed(to, ec) : true;
}

bool DiskRemoveTree(const fs::path& folder) {
  SettleDeferred();
  std::error_code ec;
  // symlink_status, so a link is removed itself and its target is never followed. A path that does
  // not exist counts as removed.
  auto status = fs::symlink_status(folder, ec);
  if (ec || !fs::exists(status)) return true;
  bool ok = true;
  if (fs::is_directory(status)) {
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) return false;
    // Each child is tried even after one fails; ok stays false from then on, and the folder is
    // removed only when every child went.
    for (const auto& e : entries) ok = DiskRemoveTree(e) && ok;
  }
  return ok && DiskRemove(folder, ec);
}

// --- temporary names ----------------------------------------------------------

namespace {

constexpr size_t kTempLetters = 8;
constexpr const char* kTempPrefix = ".vorb";

// Eight letters or digits; drawn afresh in a forked process too. Each
// thread draws from its own generator (a writer thread writes beside the
// thread that started it).
std::string TempLetters() {
  thread_local std::mt19937_64 rng;
  thread_local pid_t seededFor = 0;
  // Reseeds when the process id changes, so a forked child does not draw the same names as its
  // parent.
  if (seededFor != ::getpid()) {
    seededFor = ::getpid();
    std::random_device rd;
    rng.seed((static_cast<uint64_t>(rd()) << 32) ^ rd() ^ static_cast<uint64_t>(seededFor));
  }
  static const char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string s(kTempLetters, '0');
  // One of 36 letters and digits for each of the 8 places.
  for (char& c : s) c = kChars[rng() % 36];
  return s;
}

}  // namespace

fs::path CreateHiddenTemp(const fs::path& folder, const char* suffix, std::error_code& ec) {
  // The suffix decides the kind: kTempFileSuffix makes an empty file, and any other suffix makes a
  // folder. The hook is asked about the containing folder.
  const bool isFile = std::string_view(suffix) == kTempFileSuffix;
  if (!Allowed(isFile ? DiskChange::CreateFile : DiskChange::MakeFolder, folder, ec)) return {};
  for (int attempt = 0; attempt < 1000; ++attempt) {
    fs::path p = folder / (kTempPrefix + TempLetters() + suffix);
    int rc;
    if (isFile) {
      // O_EXCL and mkdir both fail with EEXIST when the name is taken, so the returned name is
      // reserved for this caller alone.
      rc = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (rc >= 0) ::close(rc);
    } else {
      rc = ::mkdir(p.c_str(), 0755);
    }
    if (rc >= 0) {
      NoteEntryAdded(p);
      return p;
    }
    // Only a taken name is retried; any other error is recorded and an empty path returned.
    if (errno != EEXIST) {
      ec.assign(errno, std::generic_category());
      Failed(p, ec);
      return {};
    }
  }
  // All 1000 names drawn were taken.
  ec = std::make_error_code(std::errc::file_exists);
  Failed(folder, ec);
  return {};
}

bool IsOwnTempName(std::string_view name, const char* suffix) {
  const std::string_view prefix(kTempPrefix);
  if (!name.starts_with(prefix)) return false;
  // Eight letters now; names of up to eight digits were drawn before.
  size_t n = prefix.size();
  while (n < name.size() && ((name[n] >= '0' && name[n] <= '9') || (name[n] >= 'a' && name[n] <= 'z'))) ++n;
  // Between one and eight letters or digits are accepted. The prefix with no letters, or with nine
  // or more, is not one of these names.
  if (n == prefix.size() || n > prefix.size() + kTempLetters) return false;
  const std::string_view rest = name.substr(n);
  // With a suffix, the rest must equal it exactly; without one, any of the four known suffixes
  // matches.
  if (suffix) return rest == suffix;
  for (const char* s : {kTempFileSuffix, kSaveStageSuffix, kReadStageSuffix, kAsideSuffix})
    if (rest == s) return true;
  return false;
}

void RemoveOwnTemps(const fs::path& folder, std::initializer_list<const char*> suffixes) {
  SettleDeferred();
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathText(it->path().filename());
    // An empty suffix list means any of the known suffixes.
    bool ours = suffixes.size() == 0 && IsOwnTempName(name);
    for (const char* s : suffixes) ours = ours || IsOwnTempName(name, s);
    // Names are collected first and removed afterwards, so the folder is not changed while it is
    // being read.
    if (ours) found.push_back(it->path());
  }
  for (const auto& p : found) DiskRemoveTree(p);
}

fs::path HiddenTempPath(const fs::path& folder) {
  std::error_code ec;
  return CreateHiddenTemp(folder, kTempFileSuffix, ec);
}

int64_t FileTimeSeconds(const fs::path& file) {
  SettleDeferred();
  struct stat st {};
  // A file that cannot be examined gives 0. The settling above lets a pending write's own time be
  // seen.
  if (::stat(file.c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_mtime);
}

bool SetFileTimeSeconds(const fs::path& file, int64_t seconds) {
  std::error_code ec;
  if (!Allowed(DiskChange::SetTime, file, ec)) return false;
  // UTIME_OMIT keeps the access time; only the modification time is set, to whole seconds.
  struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
  if (::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0) return true;
  ec.assign(errno, std::generic_category());
  return Failed(file, ec);
}

fs::path ProgramFolderPath() {
  // Order: VORBFN_HOME as given, then XDG_DATA_HOME/VorbFN, then HOME/.local/share/VorbFN, or
  // ./.local/share/VorbFN when HOME is unset or empty.
  if (const char* home = std::getenv("VORBFN_HOME"); home && *home) return fs::path(home);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "VorbFN";
  const char* h = std::getenv("HOME");
  return fs::path(h && *h ? h : ".") / ".local" / "share" / "VorbFN";
}

namespace {

void RenameWith(const fs::path& from, const fs::path& to, const RenameFn& rename) {
  if (rename)
    rename(from, to);
  else
    fs::rename(from, to);
}

// Moves a file of folder to a fresh hidden name there. The name is not
// made beforehand: renaming over an existing file, even an empty one, makes
// the file system start writing out the moved file's unwritten data, and
// removing the file a moment later then waits for that write.
fs::path MoveAside(const fs::path& folder, const fs::path& file, const RenameFn& rename) {
  std::error_code ec;
  // The hook is asked with the folder, as for a created file.
  if (!Allowed(DiskChange::CreateFile, folder, ec)) throw fs::filesystem_error("move aside", file, ec);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const fs::path to = folder / (kTempPrefix + TempLetters() + kTempFileSuffix);
    if (rename) {
      // With a caller's rename, a name is only checked to be free; that rename then does the move.
      if (fs::exists(to, ec)) continue;
      rename(file, to);
      return to;
    }
    // RENAME_NOREPLACE fails with EEXIST instead of overwriting, so a taken name is simply drawn
    // again.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return to;
    if (errno == EEXIST) continue;
    // EINVAL or ENOSYS means the file system lacks this kind of rename; any other error is
    // recorded and thrown.
    if (errno != EINVAL && errno != ENOSYS) {
      ec.assign(errno, std::generic_category());
      Failed(to, ec);
      throw fs::filesystem_error("rename", file, to, ec);
    }
    // A file system without the no-replace rename: the name is free as far
    // as a look can tell.
    if (fs::exists(to, ec)) continue;
    fs::rename(file, to);
    return to;
  }
  throw fs::filesystem_error("rename", file, std::make_error_code(std::errc::file_exists));
}

}  // namespace

void DiscardStaged(const std::vector<StagedFile>& staged) {
  std::error_code ec;
  // Errors are ignored, so temporaries already gone or renamed away cause no failure.
  for (const auto& s : staged) fs::remove(s.temp, ec);
}

// Replaces the named files of folder by the staged temporaries, and also moves aside the files
// named in drop. Returns an empty text on success, or else the name being handled when it failed
// ("?" when none was).
std::string SwapInFiles(const fs::path& folder, const std::vector<StagedFile>& staged,
                        const std::vector<std::string>& drop, const RenameFn& rename) {
  // Settled first, so the writer is not writing into the folder while files are moved aside and
  // renamed.
  SettleDeferred();
  struct Aside {
    fs::path original, backup;
  };
  std::vector<fs::path> targets;
  // Targets are resolved before anything moves, so each staged file replaces the existing spelling
  // of its name.
  for (const auto& s : staged) targets.push_back(ResolveNoCase(folder, s.name));
  std::vector<fs::path> existing;
  auto noteExisting = [&](const std::optional<fs::path>& p) {
    if (p && std::find(existing.begin(), existing.end(), *p) == existing.end()) existing.push_back(*p);
  };
  // A file named in both staged and drop, or twice, is moved aside once.
  for (const auto& s : staged) noteExisting(FindNoCase(folder, s.name));
  for (const auto& n : drop) noteExisting(FindNoCase(folder, n));

  std::vector<Aside> aside;
  std::vector<fs::path> placed;
  std::string current;
  try {
    for (const auto& p : existing) {
      current = PathText(p.filename());
      // A folder of that name is no file to replace.
      std::error_code kindEc;
      // Also refuses links, since symlink_status does not follow them.
      if (!fs::is_regular_file(fs::symlink_status(p, kindEc)))
        throw fs::filesystem_error("not a plain file", p, std::make_error_code(std::errc::is_a_directory));
      // Every existing file is set aside before any staged file is placed, so a failure part-way
      // leaves each old file either in place or at a backup name.
      aside.push_back({p, MoveAside(folder, p, rename)});
    }
    for (size_t i = 0; i < staged.size(); ++i) {
      current = staged[i].name;
      RenameWith(staged[i].temp, targets[i], rename);
      placed.push_back(targets[i]);
    }
  } catch (const std::exception&) {
    std::error_code ec;
    // Rollback: placed files are removed and the remaining temporaries deleted, then backups are
    // renamed back in reverse order, so the folder returns to its old files.
    for (const auto& p : placed) fs::remove(p, ec);
    DiscardStaged(staged);
    for (auto it = aside.rbegin(); it != aside.rend(); ++it) fs::rename(it->backup, it->original, ec);
    return current.empty() ? std::string("?") : current;
  }
  std::error_code ec;
  // Backups are removed only after every staged file has been placed.
  for (const auto& a : aside) fs::remove(a.backup, ec);
  return {};
}

void WriteFileGroup(const fs::path& folder, const NamedBytes& files) { WriteFileGroups({{folder, files}}); }

// All files of all groups are written to temporaries first, so a failed write changes no target.
// Swapping then goes group by group, and groups already swapped stay in place when a later group
// fails.
void WriteFileGroups(const std::vector<FolderFiles>& groups) {
  std::vector<std::vector<StagedFile>> staged(groups.size());
  auto discardAll = [&staged] {
    for (const auto& s : staged) DiscardStaged(s);
  };
  for (size_t g = 0; g < groups.size(); ++g) {
    const fs::path& folder = groups[g].folder;
    for (const auto& [name, bytes] : groups[g].files) {
      std::error_code ec;
      // Each temporary is created in its own group's folder, so the later rename stays within that
      // folder.
      const fs::path temp = CreateHiddenTemp(folder, kTempFileSuffix, ec);
      const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      if (ec || !DiskWriteFile(temp, text, ec)) {
        std::error_code ignored;
        if (!temp.empty()) fs::remove(temp, ignored);
        discardAll();
        throw FileError(folder / PathOf(name), WriteFailedMessage(folder / PathOf(name)));
      }
      staged[g].push_back({temp, name});
    }
  }
  for (size_t g = 0; g < groups.size(); ++g) {
    const std::string failed = SwapInFiles(groups[g].folder, staged[g], {});
    if (failed.empty()) {
      // Cleared so that discardAll, run for a later failure, does not delete files already renamed
      // into place.
      staged[g].clear();
      continue;
    }
    // SwapInFiles has already discarded this group's temporaries; this removes those of the groups
    // not yet swapped.
    discardAll();
    const fs::path file = groups[g].folder / PathOf(failed);
    throw FileError(file, WriteFailedMessage(file));
  }
}

}  // namespace vorb
