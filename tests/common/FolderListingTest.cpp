#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/FilesTrace.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// Names asked after each change; none of them matches two spellings at
// once (the disk's order would then decide which is found).
const std::vector<std::string> kAsked = {"Abc.vrb", "abc.vrb", "New.vrb", "new.vrb",     "NEW.VRB", "Sub",
                                         "SUB",     "gone.vrb", "COPY.vrb", "missing.vrb", ""};

std::vector<std::optional<fs::path>> Answers(const fs::path& folder) {
  std::vector<std::optional<fs::path>> out;
  for (const auto& n : kAsked) out.push_back(FindNoCase(folder, n));
  return out;
}

// The answers of the disk itself: asked on a thread of its own, where no
// listing scope is open.
std::vector<std::optional<fs::path>> DiskAnswers(const fs::path& folder) {
  return std::async(std::launch::async, [&] { return Answers(folder); }).get();
}

// Under a listing scope the lookups answer as the disk does after every
// change this layer makes: writes of new names and of other spellings,
// renames, removals, temporaries and new folders.
TEST(FolderListing, AnswersAsTheDiskAfterEveryChangeOfTheFileLayer) {
  test::TempHome home;
  const fs::path dir = home.Sub("Tmp");
  test::WriteBytes(dir / "Abc.vrb", "a");
  test::WriteBytes(dir / "Gone.vrb", "g");
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  std::error_code ec;
  fs::path temp;
  const Step steps[] = {
      {"nothing yet", [] {}},
      {"a new file", [&] { WriteFileAtomic(dir / "NEW.VRB", std::string_view("n")); }},
      {"a second spelling", [&] { WriteFileAtomic(dir / "abc.vrb", std::string_view("b")); }},
      {"a file removed", [&] { EXPECT_TRUE(RemoveNoCase(dir, "gone.VRB")); }},
      {"the first spelling removed", [&] { DiskRemove(dir / "Abc.vrb", ec); }},
      {"a rename to another spelling", [&] { DiskRename(dir / "NEW.VRB", dir / "New.vrb", ec); }},
      {"a hidden temporary", [&] { temp = HiddenTempPath(dir); }},
      {"the temporary renamed into place", [&] { DiskRename(temp, dir / "GONE.vrb", ec); }},
      {"a folder made", [&] { DiskMakeFolders(dir / "sub" / "deeper", ec); }},
      {"a copy", [&] { CopyFileKeepTime(dir / "New.vrb", dir / "Copy.vrb"); }},
  };
  const FolderListingScope scope(dir);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(Answers(dir), DiskAnswers(dir));
  }
}

// The same folder spelled another way shares the listing; another folder
// and names with a path in them ask the disk; after the last scope ends
// the disk is asked again.
TEST(FolderListing, SpellingsOfTheFolderNestingAndEnd) {
  test::TempHome home;
  const fs::path dir = home.Sub("Tmp");
  const fs::path other = home.Sub("Other");
  test::WriteBytes(dir / "Abc.vrb", "a");
  {
    const FolderListingScope outer(dir);
    EXPECT_EQ(FindNoCase(dir, "ABC.vrb"), dir / "Abc.vrb");
    {
      const FolderListingScope inner(dir / "");
      // Made behind the file layer's back: the listing does not see it.
      test::WriteBytes(dir / "Late.vrb", "l");
      EXPECT_FALSE(FindNoCase(dir / "." / "", "late.vrb"));
    }
    EXPECT_FALSE(FindNoCase(dir, "late.vrb"));
    test::WriteBytes(other / "Late.vrb", "l");
    EXPECT_EQ(FindNoCase(other, "LATE.vrb"), other / "Late.vrb");
    test::WriteBytes(dir / "Sub" / "In.vrb", "i");
    EXPECT_EQ(FindNoCase(dir, "Sub/In.vrb"), dir / "Sub" / "In.vrb");
  }
  EXPECT_EQ(FindNoCase(dir, "late.VRB"), dir / "Late.vrb");
}

// The read hook sees what the disk is asked, in order: a whole-file read
// (found or not), a lookup without a scope (the exact name checked, then
// the folder listed when that misses), and under a scope one listing for
// every lookup after it, until a change the listing cannot follow.
TEST(FolderListing, ReadHookSeesEveryReadListingAndCheck) {
  test::TempHome home;
  const fs::path dir = home.Sub("Tmp");
  test::WriteBytes(dir / "Abc.vrb", "a");
  std::vector<std::pair<DiskRead, fs::path>> seen;
  const DiskReadHook previous = SetDiskReadHook([&](DiskRead r, const fs::path& p) { seen.emplace_back(r, p); });
  using Seen = std::vector<std::pair<DiskRead, fs::path>>;
  struct Case {
    const char* what;
    std::function<void()> act;
    Seen expected;
  };
  std::error_code ec;
  const Case cases[] = {
      {"a file read", [&] { EXPECT_TRUE(ReadFileBytes(dir / "Abc.vrb")); }, {{DiskRead::File, dir / "Abc.vrb"}}},
      {"a missing file read", [&] { EXPECT_FALSE(ReadFileBytes(dir / "No.vrb")); }, {{DiskRead::File, dir / "No.vrb"}}},
      {"an exact name", [&] { EXPECT_TRUE(FindNoCase(dir, "Abc.vrb")); }, {{DiskRead::Probe, dir / "Abc.vrb"}}},
      {"another spelling",
       [&] { EXPECT_TRUE(FindNoCase(dir, "ABC.vrb")); },
       {{DiskRead::Probe, dir / "ABC.vrb"}, {DiskRead::Listing, dir}}},
      {"lookups under a scope",
       [&] {
         const FolderListingScope scope(dir);
         EXPECT_TRUE(FindNoCase(dir, "abc.VRB"));
         EXPECT_FALSE(FindNoCase(dir, "no.vrb"));
         WriteFileAtomic(dir / "New.vrb", std::string_view("n"));
         EXPECT_TRUE(FindNoCase(dir, "NEW.vrb"));
         DiskMakeFolders(dir / "Sub", ec);
         EXPECT_TRUE(FindNoCase(dir, "sub"));
       },
       {{DiskRead::Listing, dir}, {DiskRead::Listing, dir}}},
  };
  for (const Case& c : cases) {
    seen.clear();
    c.act();
    EXPECT_EQ(seen, c.expected) << c.what;
  }
  SetDiskReadHook(previous);
  seen.clear();
  ReadFileBytes(dir / "Abc.vrb");
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace vorb
