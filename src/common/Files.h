// Files and folders: names matched without regard to case (projects carry
// any case), copies that keep the modification time, saves that never
// destroy the last good copy, and record files read with checked counts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/Record.h"

namespace vorb {

namespace fs = std::filesystem;

// A file that exists but cannot be read as its layout says (short, damaged,
// counts beyond capacity). The message names the file and is ready to show.
class FileError : public std::runtime_error {
 public:
  FileError(const fs::path& file, const std::string& message)
      : std::runtime_error(message), file_(file) {}
  const fs::path& File() const { return file_; }

 private:
  fs::path file_;
};

// The text shown for a damaged or short file.
std::string DamagedFileMessage(const fs::path& file);
// The text shown when a file cannot be written.
std::string WriteFailedMessage(const fs::path& file);

// Path as UTF-8 text, and UTF-8 text as a path.
std::string PathText(const fs::path& p);
fs::path PathOf(std::string_view utf8);

// ASCII letters compared without case, as the original platform does for
// file names.
bool SameNameNoCase(std::string_view a, std::string_view b);

// The entry of folder named name in any case, or nothing.
std::optional<fs::path> FindNoCase(const fs::path& folder, std::string_view name);
bool ExistsNoCase(const fs::path& folder, std::string_view name);
// The existing entry of that name in any case, else folder / name as given.
fs::path ResolveNoCase(const fs::path& folder, std::string_view name);
// Removes the file of that name in any case; true when one was removed.
bool RemoveNoCase(const fs::path& folder, std::string_view name);

// While a scope lives on a thread, the lookups above in its folder answer
// from one listing of the folder, taken at the first lookup and kept up to
// date by the changes this file layer makes (writes, renames, removals,
// temporaries). Only for a folder nothing else changes meanwhile, as the
// work folder during a calculation run, which looks up hundreds of names
// in a folder of thousands of files. Scopes nest.
class FolderListingScope {
 public:
  explicit FolderListingScope(const fs::path& folder);
  ~FolderListingScope();
  FolderListingScope(const FolderListingScope&) = delete;
  FolderListingScope& operator=(const FolderListingScope&) = delete;

 private:
  fs::path folder_;
};

// Whole-file reads and writes. ReadFileBytes gives nothing for a missing
// file and throws FileError when the file exists but cannot be read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& file);
// Writes under a hidden temporary name in the same folder, then renames it
// into place, so the previous file survives any failure. Throws FileError.
void WriteFileAtomic(const fs::path& file, std::span<const uint8_t> bytes);
void WriteFileAtomic(const fs::path& file, std::string_view bytes);
// The same, taking the bytes over (under a DeferredWriteScope they are not
// copied).
void WriteFileAtomic(const fs::path& file, std::vector<uint8_t>&& bytes);

// --- writes handed to a writer thread -------------------------------------
//
// While a scope lives on a thread, WriteFileAtomic and DiskRemove called on
// that thread hand their work to a writer thread of the scope and return at
// once, so that the caller computes on while the disk works. The writer
// does them in the order given. What the scope's thread sees of the disk
// stays what it would see without the scope: a read of a file still to be
// written gets the bytes handed over for it (nothing when it is still to be
// removed), and every other call of this layer there (listings, checks,
// other changes) first waits for everything handed over; the listings of
// FolderListingScope follow a write when it is handed over.
// After a failure nothing handed over later is done, so the files are as
// they would be had the thread stopped at the failing write; the failure is
// thrown, as a DeferredWriteError, from the thread's next write, removal,
// read of a waiting file or Finish, and every change asked for after it is
// refused. Scopes nest (an inner one changes nothing).
class DeferredWriteError : public FileError {
 public:
  DeferredWriteError(const FileError& e, std::string place) : FileError(e), place_(std::move(place)) {}
  // What the thread was doing when it handed over the write (see below).
  const std::string& Place() const { return place_; }

 private:
  std::string place_;
};

class DeferredWriteScope {
 public:
  // place, when given, is asked at every write handed over for the words
  // naming what the thread is doing, kept with the write for its failure.
  explicit DeferredWriteScope(std::function<std::string()> place = {});
  // Waits for the writer; a failure not thrown yet is dropped (call Finish
  // on the way out of a successful operation).
  ~DeferredWriteScope();
  DeferredWriteScope(const DeferredWriteScope&) = delete;
  DeferredWriteScope& operator=(const DeferredWriteScope&) = delete;
  // Waits until everything handed over is done; throws the failure.
  void Finish();

  struct State;

 private:
  std::unique_ptr<State> s_;
};

// Copies a file over any existing one and gives the copy the source's
// modification time. Throws FileError on failure.
void CopyFileKeepTime(const fs::path& from, const fs::path& to);
// Copies from over the file of that name in folder (found in any case)
// through a hidden temporary, so that a failed copy keeps the old file;
// the copy keeps from's modification time. False, with the failure noted
// (LastDiskFailure), when nothing was replaced.
bool CopyFileReplacing(const fs::path& from, const fs::path& folder, std::string_view name);

// --- changes to the disk ----------------------------------------------------
//
// Every change that writing files, saving and reading in projects make to
// the disk passes through the calls below, which first ask the change
// hook. Tests count the changes of an operation, stop the process just
// before one of them, or refuse one to see the operation fail cleanly.
enum class DiskChange { CreateFile, Write, SetTime, Rename, Remove, MakeFolder, Link };
// Returns false to refuse the change (it then fails as "permission denied").
using DiskChangeHook = std::function<bool(DiskChange, const fs::path&)>;
// Installs hook (empty: none) and returns the one it replaces.
DiskChangeHook SetDiskChangeHook(DiskChangeHook hook);

// The first change that failed since ClearDiskFailure: the file and the
// system's reason, so that a failure message can name its real cause.
struct DiskFailure {
  fs::path file;
  std::error_code error;
};
void ClearDiskFailure();
const DiskFailure& LastDiskFailure();
// Notes a failure found without a failing change (something in the way).
void NoteDiskFailure(const fs::path& file, const std::error_code& error);
// The reason of a failure in words ("書き込みが許可されていません。" …);
// empty for an unknown one.
std::string DiskFailureReason(const std::error_code& error);

// Renames from to to (replacing a file, or an empty folder by a folder).
bool DiskRename(const fs::path& from, const fs::path& to, std::error_code& ec);
// Gives file a second name (a hard link), so that its bytes stay reachable
// under to while the first name is replaced; where the file system has no
// links, to becomes a copy keeping the modification time.
bool DiskKeepAs(const fs::path& file, const fs::path& to, std::error_code& ec);
// Removes a file or an empty folder; a missing entry is no failure.
bool DiskRemove(const fs::path& path, std::error_code& ec);
// Creates folder with its missing parents.
bool DiskMakeFolders(const fs::path& folder, std::error_code& ec);
// Writes bytes as the whole content of file (created or truncated).
bool DiskWriteFile(const fs::path& file, std::string_view bytes, std::error_code& ec);
// Copies from into to (created or truncated) and gives it from's
// modification time.
bool DiskCopyFile(const fs::path& from, const fs::path& to, std::error_code& ec);
// Removes folder and everything in it, never following links. True when
// nothing is left.
bool DiskRemoveTree(const fs::path& folder);

// --- temporary names ----------------------------------------------------------
//
// Our temporaries are hidden (their names start with a dot, so plain-file
// listings never see them) and made of ".vorb", eight letters or digits
// and a suffix telling their use (older ones have up to eight digits).
// They are created exclusively, a taken name being drawn again, so two can
// never share a name.
inline constexpr const char* kTempFileSuffix = ".part";     // a file being written
inline constexpr const char* kSaveStageSuffix = ".save";    // a project version being saved
inline constexpr const char* kReadStageSuffix = ".read";    // a folder being read in
inline constexpr const char* kAsideSuffix = ".aside";       // a folder set aside to go

// Creates a new empty hidden file (kind kTempFileSuffix) or folder (any
// other suffix) in folder; empty path and ec set on failure.
fs::path CreateHiddenTemp(const fs::path& folder, const char* suffix, std::error_code& ec);
// True when name is one of our temporary names, of the given suffix (or
// of any when suffix is null).
bool IsOwnTempName(std::string_view name, const char* suffix = nullptr);
// Removes our temporaries (files and folders, of the given suffixes, or of
// every kind when none is given) from folder; nothing else is touched.
void RemoveOwnTemps(const fs::path& folder, std::initializer_list<const char*> suffixes = {});

// A new hidden temporary file in folder (see CreateHiddenTemp), for a file
// written there and renamed into place once complete; empty when none
// could be created.
fs::path HiddenTempPath(const fs::path& folder);

// A file written or copied under a hidden temporary name of a folder,
// waiting to take the place of the file called name.
struct StagedFile {
  fs::path temp;
  std::string name;
};
using RenameFn = std::function<void(const fs::path& from, const fs::path& to)>;

// Puts staged files in place and removes the files named in drop as one
// step: every file about to be replaced or removed is first moved aside
// under a hidden name; when any rename fails, the files already placed are
// removed, the staged ones discarded and every moved file goes back, so the
// folder is as it was. A staged file replaces a file of any spelling under
// that file's spelling. Returns the name that could not be put in place
// (empty when all were). rename may be replaced by tests.
std::string SwapInFiles(const fs::path& folder, const std::vector<StagedFile>& staged,
                        const std::vector<std::string>& drop, const RenameFn& rename = nullptr);
// Removes staged files that will not be used.
void DiscardStaged(const std::vector<StagedFile>& staged);

// Writes several files of one folder as one change (see SwapInFiles).
// Throws FileError naming the file that could not be written or put in
// place; the folder is then as it was.
using NamedBytes = std::vector<std::pair<std::string, std::vector<uint8_t>>>;
void WriteFileGroup(const fs::path& folder, const NamedBytes& files);

// The files of several folders: every file of every folder is written
// under its temporary name first, so that a file that cannot be written
// leaves every folder as it was; then each folder's files are put in place
// as one change, folder after folder (a folder whose files cannot be put
// in place stays as it was, the folders before it keep their new files).
// Throws FileError naming the file.
struct FolderFiles {
  fs::path folder;
  NamedBytes files;
};
void WriteFileGroups(const std::vector<FolderFiles>& groups);

// Modification time in whole seconds since 1970 (0 for a missing file), and
// setting it (false on failure; a change to the disk, see above).
int64_t FileTimeSeconds(const fs::path& file);
bool SetFileTimeSeconds(const fs::path& file, int64_t seconds);

// The program folder: VORBFN_HOME when set, else $XDG_DATA_HOME/VorbFN
// (~/.local/share/VorbFN). Not created here.
fs::path ProgramFolderPath();

// --- record files -----------------------------------------------------

// One fixed block of R at the start of the file. Nothing when the file is
// missing; FileError when it is shorter than the block.
template <class R>
std::optional<R> ReadBlockFile(const fs::path& file) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  if (bytes->size() < R::kSize) throw FileError(file, DamagedFileMessage(file));
  return DecodeRecord<R>(std::span<const uint8_t>(*bytes));
}

template <class R>
void WriteBlockFile(const fs::path& file, const R& r) {
  WriteFileAtomic(file, EncodeRecord(r));
}

// The same for a file of a folder whose name is matched without case; a
// write replaces the existing file of any spelling.
template <class R>
std::optional<R> ReadBlockFileNoCase(const fs::path& folder, std::string_view name) {
  auto file = FindNoCase(folder, name);
  if (!file) return std::nullopt;
  return ReadBlockFile<R>(*file);
}

template <class R>
void WriteBlockFileNoCase(const fs::path& folder, std::string_view name, const R& r) {
  WriteBlockFile(ResolveNoCase(folder, name), r);
}

// count records of R from offset on, checking the count against the
// capacity and the file's length.
template <class R>
std::vector<R> DecodeRecords(const fs::path& file, std::span<const uint8_t> bytes, size_t offset,
                             int64_t count, int64_t capacity) {
  if (count < 0 || count > capacity || offset > bytes.size() ||
      static_cast<uint64_t>(count) > (bytes.size() - offset) / R::kSize)
    throw FileError(file, DamagedFileMessage(file));
  std::vector<R> out(static_cast<size_t>(count));
  for (size_t i = 0; i < out.size(); ++i) DecodeRecord(bytes.subspan(offset + i * R::kSize), out[i]);
  return out;
}

// The common record file: an Int32 count, then that many records.
template <class R>
std::optional<std::vector<R>> ReadCountedFile(const fs::path& file, int64_t capacity) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  if (bytes->size() < 4) throw FileError(file, DamagedFileMessage(file));
  std::span<const uint8_t> b(*bytes);
  return DecodeRecords<R>(file, b, 4, ReadI32At(b, 0), capacity);
}

// The records of a count-prefixed file that the file really holds: at most
// the count (none for a count of 0 or less), at most capacity, and never past
// the end of the file. short_ is set when fewer than the count are kept.
template <class R>
std::optional<std::vector<R>> ReadCountedFileThatExists(const fs::path& file, bool& short_,
                                                        size_t capacity = SIZE_MAX) {
  short_ = false;
  auto bytes = ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  std::vector<R> out;
  if (bytes->size() < 4) {
    short_ = true;
    return out;
  }
  std::span<const uint8_t> b(*bytes);
  const int32_t count = ReadI32At(b, 0);
  if (count <= 0) return out;
  const size_t held = (bytes->size() - 4) / R::kSize;
  const size_t n = std::min({static_cast<size_t>(count), held, capacity});
  short_ = n < static_cast<size_t>(count);
  out.resize(n);
  for (size_t i = 0; i < n; ++i) DecodeRecord(b.subspan(4 + i * R::kSize), out[i]);
  return out;
}

template <class R>
void AppendRecords(std::vector<uint8_t>& out, const std::vector<R>& records) {
  size_t at = out.size();
  out.resize(at + records.size() * R::kSize);
  for (size_t i = 0; i < records.size(); ++i)
    EncodeRecord(records[i], std::span<uint8_t>(out).subspan(at + i * R::kSize, R::kSize));
}

template <class R>
void WriteCountedFile(const fs::path& file, const std::vector<R>& records) {
  std::vector<uint8_t> out;
  AppendI32(out, static_cast<int32_t>(records.size()));
  AppendRecords(out, records);
  WriteFileAtomic(file, out);
}

}  // namespace vorb
