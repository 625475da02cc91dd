#include "common/Files.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

namespace vorb {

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

std::optional<fs::path> FindNoCase(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  fs::path exact = folder / PathOf(name);
  if (fs::exists(exact, ec)) return exact;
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
  return folder / PathOf(name);
}

bool RemoveNoCase(const fs::path& folder, std::string_view name) {
  auto p = FindNoCase(folder, name);
  if (!p) return false;
  std::error_code ec;
  return fs::remove(*p, ec);
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError(file, DamagedFileMessage(file));
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError(file, DamagedFileMessage(file));
  return bytes;
}

void WriteFileAtomic(const fs::path& file, std::span<const uint8_t> bytes) {
  WriteFileAtomic(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void WriteFileAtomic(const fs::path& file, std::string_view bytes) {
  static thread_local std::mt19937 rng{std::random_device{}()};
  fs::path tmp = file;
  tmp += ".tmp" + std::to_string(rng() % 1000000);
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      throw FileError(file, WriteFailedMessage(file));
    }
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw FileError(file, WriteFailedMessage(file));
  }
}

void CopyFileKeepTime(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  auto time = fs::last_write_time(from, ec);
  if (!ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::last_write_time(to, time, ec);
  if (ec) throw FileError(to, WriteFailedMessage(to));
}

fs::path HiddenTempPath(const fs::path& folder) {
  static thread_local std::mt19937 rng{std::random_device{}()};
  return folder / (".vorb" + std::to_string(rng() % 100000000) + ".part");
}

int64_t FileTimeSeconds(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_mtime);
}

bool SetFileTimeSeconds(const fs::path& file, int64_t seconds) {
  struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
  return ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

fs::path ProgramFolderPath() {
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

}  // namespace

void DiscardStaged(const std::vector<StagedFile>& staged) {
  std::error_code ec;
  for (const auto& s : staged) fs::remove(s.temp, ec);
}

std::string SwapInFiles(const fs::path& folder, const std::vector<StagedFile>& staged,
                        const std::vector<std::string>& drop, const RenameFn& rename) {
  struct Aside {
    fs::path original, backup;
  };
  std::vector<fs::path> targets;
  for (const auto& s : staged) targets.push_back(ResolveNoCase(folder, s.name));
  std::vector<fs::path> existing;
  auto noteExisting = [&](const std::optional<fs::path>& p) {
    if (p && std::find(existing.begin(), existing.end(), *p) == existing.end()) existing.push_back(*p);
  };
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
      if (!fs::is_regular_file(fs::symlink_status(p, kindEc)))
        throw fs::filesystem_error("not a plain file", p, std::make_error_code(std::errc::is_a_directory));
      const fs::path backup = HiddenTempPath(folder);
      RenameWith(p, backup, rename);
      aside.push_back({p, backup});
    }
    for (size_t i = 0; i < staged.size(); ++i) {
      current = staged[i].name;
      RenameWith(staged[i].temp, targets[i], rename);
      placed.push_back(targets[i]);
    }
  } catch (const std::exception&) {
    std::error_code ec;
    for (const auto& p : placed) fs::remove(p, ec);
    DiscardStaged(staged);
    for (auto it = aside.rbegin(); it != aside.rend(); ++it) fs::rename(it->backup, it->original, ec);
    return current.empty() ? std::string("?") : current;
  }
  std::error_code ec;
  for (const auto& a : aside) fs::remove(a.backup, ec);
  return {};
}

void WriteFileGroup(const fs::path& folder,
                    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
  std::vector<StagedFile> staged;
  for (const auto& [name, bytes] : files) {
    const fs::path temp = HiddenTempPath(folder);
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      DiscardStaged(staged);
      throw FileError(folder / PathOf(name), WriteFailedMessage(folder / PathOf(name)));
    }
    staged.push_back({temp, name});
  }
  const std::string failed = SwapInFiles(folder, staged, {});
  if (!failed.empty()) throw FileError(folder / PathOf(failed), WriteFailedMessage(folder / PathOf(failed)));
}

}  // namespace vorb
