#include "common/Files.h"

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

}  // namespace vorb
