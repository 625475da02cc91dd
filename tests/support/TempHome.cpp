/*
 * Gives each test its own program folder. The constructor makes a randomly named folder under the
 * system temp directory and points VORBFN_HOME at it. The destructor restores or unsets the old
 * value and deletes the folder. WriteBytes and ReadBytes move raw bytes to and from files.
 */
#include "support/TempHome.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace vorb::test {

TempHome::TempHome() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("vorbfn-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
  // An earlier value is remembered so that the destructor can restore it rather than unset it.
  if (const char* h = std::getenv("VORBFN_HOME")) {
    hadHome_ = true;
    oldHome_ = h;
  }
  setenv("VORBFN_HOME", path_.c_str(), 1);
}

TempHome::~TempHome() {
  if (hadHome_)
    setenv("VORBFN_HOME", oldHome_.c_str(), 1);
  else
    unsetenv("VORBFN_HOME");
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempHome::Sub(const std::string& name) const {
  auto p = path_ / name;
  std::filesystem::create_directories(p);
  return p;
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // Makes the parent folders first, so tests can write into folders that do not exist yet.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vorb::test
