// Our hidden temporary names: created exclusively, so two can never share
// one, recognised exactly, and the only entries a clean-up removes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/Files.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(PathText(e.path().filename()));
  return names;
}

// Each name handed out exists already, created by that call: a file
// written under it can never land on another one's name.
TEST(TempNames, EveryNameIsCreatedAndDistinct) {
  test::TempHome home;
  constexpr int kCount = 5000;
  std::set<std::string> names;
  for (int i = 0; i < kCount; ++i) {
    const fs::path p = HiddenTempPath(home.Path());
    ASSERT_TRUE(fs::is_regular_file(p)) << p;
    EXPECT_TRUE(IsOwnTempName(PathText(p.filename()), kTempFileSuffix)) << p;
    names.insert(PathText(p.filename()));
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(kCount));
  EXPECT_EQ(Entries(home.Path()).size(), static_cast<size_t>(kCount));

  std::error_code ec;
  const fs::path stage = CreateHiddenTemp(home.Path(), kSaveStageSuffix, ec);
  EXPECT_FALSE(ec);
  EXPECT_TRUE(fs::is_directory(stage));
  EXPECT_TRUE(IsOwnTempName(PathText(stage.filename()), kSaveStageSuffix));
}

// A file is written under a hidden name of its folder; a refused step
// leaves the old file and no temporary, visible or hidden.
TEST(TempNames, AtomicWriteGoesThroughAHiddenName) {
  test::TempHome home;
  const fs::path file = home.Path() / "物件名.Txt";
  WriteBytes(file, "old");
  std::vector<std::string> changed;
  SetDiskChangeHook([&](DiskChange, const fs::path& p) {
    changed.push_back(PathText(p.filename()));
    return true;
  });
  WriteFileAtomic(file, std::string_view("new"));
  SetDiskChangeHook(nullptr);
  EXPECT_EQ(ReadBytes(file), "new");
  ASSERT_EQ(changed.size(), 3u);  // create, write, rename
  EXPECT_TRUE(IsOwnTempName(changed[1], kTempFileSuffix)) << changed[1];

  for (int refused = 1; refused <= 3; ++refused) {
    int n = 0;
    SetDiskChangeHook([&](DiskChange, const fs::path&) { return ++n != refused; });
    EXPECT_THROW(WriteFileAtomic(file, std::string_view("newer")), FileError) << refused;
    SetDiskChangeHook(nullptr);
    EXPECT_EQ(ReadBytes(file), "new") << refused;
    EXPECT_EQ(Entries(home.Path()), std::set<std::string>{"物件名.Txt"}) << refused;
  }
}

// Only our own names go, whatever looks like them stays.
TEST(TempNames, CleanUpTakesOnlyOurNames) {
  test::TempHome home;
  const fs::path d = home.Path();
  const std::vector<std::string> ours = {".vorb12345678.part", ".vorb1234.part", ".vorbabc12xyz.save",
                                         ".vorb0000zzzz.read", ".vorbk2k2k2k2.aside"};
  const std::vector<std::string> theirs = {".vorbrc", ".vorb12345678.txt", "vorb12345678.part",
                                           ".vorbABCDEFGH.part", ".vorb123456789.part", ".vorb.part",
                                           ".vorb12345678.part.bak", "Data.vrb"};
  for (const auto& n : ours) {
    EXPECT_TRUE(IsOwnTempName(n)) << n;
    if (n.ends_with(".part"))
      WriteBytes(d / n, "x");
    else
      WriteBytes(d / n / "Inner.vrb", "x");
  }
  for (const auto& n : theirs) {
    EXPECT_FALSE(IsOwnTempName(n)) << n;
    WriteBytes(d / n, "mine");
  }
  EXPECT_FALSE(IsOwnTempName(".vorb12345678.save", kTempFileSuffix));

  RemoveOwnTemps(d, {kSaveStageSuffix});
  EXPECT_FALSE(fs::exists(d / ".vorbabc12xyz.save"));
  EXPECT_TRUE(fs::exists(d / ".vorb0000zzzz.read"));
  RemoveOwnTemps(d);
  EXPECT_EQ(Entries(d), std::set<std::string>(theirs.begin(), theirs.end()));
}

}  // namespace
}  // namespace vorb
