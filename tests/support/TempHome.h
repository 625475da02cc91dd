// A fresh program folder for one test: VORBFN_HOME points at a temporary
// folder that is removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace vorb::test {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // A sub-folder, created when missing.
  std::filesystem::path Sub(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::string oldHome_;
  bool hadHome_ = false;
};

// Writes bytes to a file (creating its folder).
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& file);

}  // namespace vorb::test
