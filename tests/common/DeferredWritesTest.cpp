#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "common/Files.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& file) {
  auto b = ReadFileBytes(file);
  return b ? std::string(b->begin(), b->end()) : std::string("(none)");
}

// What the scope's thread reads, looks up and finally finds on the disk is
// what it would be had every write and removal been done on the spot, in
// the order asked.
TEST(DeferredWrites, TheThreadSeesItsWritesAndRemovalsInTheirOrder) {
  test::TempHome home;
  const fs::path dir = home.Sub("Tmp");
  test::WriteBytes(dir / "Old.vrb", "old");
  test::WriteBytes(dir / "Gone.vrb", "gone");
  {
    const FolderListingScope listing(dir);
    DeferredWriteScope writes;
    ASSERT_TRUE(FindNoCase(dir, "old.vrb"));  // the listing is taken before any write
    std::error_code ec;
    for (int i = 0; i < 50; ++i) WriteFileAtomic(dir / "A.vrb", "a" + std::to_string(i));
    EXPECT_EQ(Text(dir / "A.vrb"), "a49");
    EXPECT_EQ(FindNoCase(dir, "a.VRB"), dir / "A.vrb");
    WriteFileAtomic(dir / "B.vrb", std::string(3 << 20, 'b'));
    EXPECT_TRUE(DiskRemove(dir / "B.vrb", ec));
    EXPECT_FALSE(FindNoCase(dir, "b.vrb"));
    EXPECT_EQ(Text(dir / "B.vrb"), "(none)");
    EXPECT_TRUE(DiskRemove(dir / "Gone.vrb", ec));
    WriteFileAtomic(dir / "Gone.vrb", "back");
    WriteFileAtomic(dir / "Old.vrb", "new");
    DiskRemove(dir / "Old.vrb", ec);
    // Another thread's writes are its own, done on the spot.
    std::async(std::launch::async, [&] { WriteFileAtomic(dir / "Other.vrb", "x"); }).get();
    EXPECT_EQ(Text(dir / "Other.vrb"), "x");
    // An inner scope hands to the same writer.
    DeferredWriteScope inner;
    WriteFileAtomic(dir / "C.vrb", "c");
    inner.Finish();
    EXPECT_EQ(Text(dir / "C.vrb"), "c");
    writes.Finish();
  }
  EXPECT_EQ(Text(dir / "A.vrb"), "a49");
  EXPECT_FALSE(fs::exists(dir / "B.vrb"));
  EXPECT_EQ(Text(dir / "Gone.vrb"), "back");
  EXPECT_FALSE(fs::exists(dir / "Old.vrb"));
  // No temporary is left behind.
  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir)) entries += IsOwnTempName(PathText(e.path().filename())) ? 100 : 1;
  EXPECT_EQ(entries, 4u);
}

// A write that fails stops everything handed over after it: the files are
// as they would be had the thread stopped at that write, and the failure,
// with what the thread was doing when it handed the write over, comes back
// at the thread's next write, read of a waiting file or Finish.
TEST(DeferredWrites, AFailedWriteStopsWhatFollowsAndComesBackWithItsPlace) {
  test::TempHome home;
  const fs::path dir = home.Sub("Tmp");
  test::WriteBytes(dir / "Keep.vrb", "keep");
  DiskChangeHook previous = SetDiskChangeHook(
      [](DiskChange c, const fs::path& p) { return !(c == DiskChange::Rename && p.filename() == "B.vrb"); });
  std::string place = "1F 梁";
  bool thrown = false;
  {
    DeferredWriteScope writes([&] { return place; });
    WriteFileAtomic(dir / "A.vrb", "a");
    WriteFileAtomic(dir / "B.vrb", "b");
    place = "2F 梁";
    try {
      WriteFileAtomic(dir / "C.vrb", "c");  // handed over, or refused at once when B has failed already
      std::error_code ec;
      DiskRemove(dir / "Keep.vrb", ec);
      writes.Finish();
    } catch (const DeferredWriteError& e) {
      thrown = true;
      EXPECT_EQ(e.Place(), "1F 梁");
      EXPECT_EQ(e.File(), dir / "B.vrb");
      EXPECT_NE(std::string(e.what()).find("B.vrb"), std::string::npos) << e.what();
    }
    ASSERT_TRUE(thrown);
    // Later calls fail too: a write throws again, a change is refused.
    EXPECT_THROW(WriteFileAtomic(dir / "D.vrb", "d"), DeferredWriteError);
    EXPECT_THROW(ReadFileBytes(dir / "C.vrb"), DeferredWriteError);
    std::error_code ec;
    EXPECT_FALSE(DiskMakeFolders(dir / "Sub", ec));
    EXPECT_THROW(writes.Finish(), DeferredWriteError);
  }
  SetDiskChangeHook(previous);
  EXPECT_EQ(Text(dir / "A.vrb"), "a");
  for (const char* gone : {"B.vrb", "C.vrb", "D.vrb", "Sub"}) EXPECT_FALSE(fs::exists(dir / gone)) << gone;
  EXPECT_EQ(Text(dir / "Keep.vrb"), "keep");
}

}  // namespace
}  // namespace vorb
