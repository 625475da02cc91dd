// Helpers of the shell tests: a clean program-wide state for each test and
// little-endian access to record images.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/Files.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "shell/SubRoutine.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {

// Every test starts from a fresh GlobalState and check variables, with a
// scripted user interface that keeps the texts shown.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    G() = GlobalState{};
    ChkError = 0;
    ChkIsInt = 0;
    ChkMinReal = ChkMaxReal = 0;
    ChkMinInt = ChkMaxInt = 0;
  }
  ScriptedUserIO io;
};


inline int32_t I32At(const std::vector<uint8_t>& b, size_t off) {
  int32_t v;
  std::memcpy(&v, b.data() + off, 4);
  return v;
}
inline float F32At(const std::vector<uint8_t>& b, size_t off) {
  float v;
  std::memcpy(&v, b.data() + off, 4);
  return v;
}
inline void PutI32(std::vector<uint8_t>& b, size_t off, int32_t v) { std::memcpy(b.data() + off, &v, 4); }
inline void PutF32(std::vector<uint8_t>& b, size_t off, float v) { std::memcpy(b.data() + off, &v, 4); }
// A short string (length byte + cp932 text) at off.
inline void PutStr(std::vector<uint8_t>& b, size_t off, const std::string& utf8) {
  std::string s = ToCp932(utf8);
  b[off] = static_cast<uint8_t>(s.size());
  std::memcpy(b.data() + off + 1, s.data(), s.size());
}
inline std::string StrAt(const std::vector<uint8_t>& b, size_t off) {
  return FromCp932(std::string(reinterpret_cast<const char*>(b.data() + off + 1), b[off]));
}
inline std::string AsString(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
inline std::vector<uint8_t> AsBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// An image of n bytes filled with a pattern that no field leaves alone by
// accident (distinct, never zero).
inline std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(0x21 + (i * 7) % 0x5D);
  return b;
}

// A shell test over a temporary program folder that writes damaged images
// of files and reads them back.
class DamagedFilesTest : public ShellTest {
 protected:
  TempHome home;
  std::filesystem::path work = home.Sub("Tmp");
  std::vector<uint8_t> Image(const std::filesystem::path& f) { return AsBytes(ReadBytes(f)); }
  void Put(const std::filesystem::path& f, const std::vector<uint8_t>& b) { WriteBytes(f, AsString(b)); }
  // Removes the files a conversion writes, so that every image runs it again.
  void Remove(const std::filesystem::path& folder, std::initializer_list<const char*> names) {
    for (const char* n : names) RemoveNoCase(folder, n);
  }
};

// A project header with floors of every kind.
inline BukkenHeaderRec SomeHeader() {
  BukkenHeaderRec h;
  h.ProjectName = "テスト物件";
  h.BasementFloors = 1;
  h.AboveFloors = 3;
  h.PenthouseFloors = 1;
  return h;
}

}  // namespace vorb::test
