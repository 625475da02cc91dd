// The readers of the upgrades and the data merge meet short files, impossible
// counts and random bytes: they report the file by name, never read past the
// end and write nothing the file does not hold.
#include <gtest/gtest.h>

#include "app/Tougou.h"
#include "app/UpgradeLists.h"
#include "app/UpgradeOptions.h"
#include "common/Files.h"
#include "lists/LstFiles.h"
#include "lists/LstRecords.h"
#include "shell/BukkenHeader.h"
#include "shell/ShellTestSupport.h"
#include "support/DamagedBytes.h"

namespace vorb {
namespace {

using namespace test;

struct DamagedAppFiles : DamagedFilesTest {
};

// The older option files: counts and records. A failure writes no count
// file, so the step runs again on the next start.
TEST_F(DamagedAppFiles, OlderOptionFilesConvertWholeOrNotAtAll) {
  std::vector<uint8_t> counts(kOptCountSize, 0);
  PutI32(counts, 0, 2);
  PutI32(counts, 4, 1);
  std::vector<uint8_t> two = Pattern(2 * kOptionRecOldSize);
  for (size_t r = 0; r < 2; ++r) PutStr(two, r * kOptionRecOldSize, "OP");
  std::vector<CountAt> countFields;
  for (size_t p = 0; p < 11; ++p) countFields.push_back({4 * p, 1000});
  const auto run = [&] {
    RemoveNoCase(work, kOptCountFileName);
    (void)UpgradeOptionFiles(work);
  };
  const auto check = [&] {
    auto newCounts = FindNoCase(work, kOptCountFileName);
    if (!newCounts) return;
    auto c = Image(*newCounts);
    ASSERT_EQ(c.size(), 4u * kOptionParts);
    for (int p = 1; p <= kOptionParts; ++p) {
      auto f = FindNoCase(work, OptionFileName(p));
      ASSERT_TRUE(f.has_value());
      EXPECT_EQ(fs::file_size(*f), static_cast<uint64_t>(I32At(c, 4 * (p - 1))) * kOptionRecSize);
    }
  };
  Put(work / OptionOldFileName(1), two);
  Put(work / OptionOldFileName(2), Pattern(kOptionRecOldSize));
  std::vector<std::string> optionFiles;
  for (int p = 1; p <= kOptionParts; ++p) optionFiles.push_back(OptionOldFileName(p));
  ExpectReaderSurvives(work / kOptCountOldFileName, DamagedImages(counts, countFields, 0, 0, 100), run, check, true,
                       optionFiles);
  Put(work / kOptCountOldFileName, counts);
  ExpectReaderSurvives(work / OptionOldFileName(1), DamagedImages(two, {}, 0, kOptionRecOldSize, 60), run, check);
}

// The member lists of older projects, the void lists and the opening lists
// built from the framing plans.
TEST_F(DamagedAppFiles, ListUpgradesReportDamageByNameAndWriteMatchingCounts) {
  G().FloorCount = 3;
  std::vector<uint8_t> header(SecNumLstHeader::kSize, 0);
  PutI32(header, 0, 1);    // footings
  PutI32(header, 8, 2);    // columns of entry 2
  PutI32(header, 404, 1);  // girders of entry 1
  PutI32(header, 408, 1);  // girders of entry 2
  PutI32(header, 808, 2);  // slabs
  std::vector<CountAt> counts{{0, 1000}, {8, 1000}, {404, 1000}, {408, 1000}, {808, 1000}};
  auto records = [](size_t size, int n) {
    std::vector<uint8_t> b;
    for (int i = 0; i < n; ++i) {
      auto r = Pattern(size);
      PutStr(r, 0, "M" + std::to_string(i));
      b.insert(b.end(), r.begin(), r.end());
    }
    return b;
  };
  const auto footing = records(kOldFootingLstSize, 1), columns = records(kOldColumnLstSize, 2),
             girders = records(kOldGirderLstSize, 2), slabs = records(kOldSlabLstSize, 2);
  const auto putAll = [&] {
    Put(work / kOldSecNumLstFile, header);
    Put(work / kOldFootingLstFile, footing);
    Put(work / kOldColumnLstFile, columns);
    Put(work / kOldGirderLstFile, girders);
    Put(work / kOldSlabLstFile, slabs);
  };
  const auto run = [&] {
    Remove(work, {kSecNumLstFile, kSlabVoidLstFile, kRPlateVoidLstFile, "FixAll1.vrb", "FixAll2.vrb", "FixAll3.vrb"});
    RunListUpgrades(work);
  };
  // Whatever was written, the current counts match the current files.
  const auto check = [&] {
    auto h = ReadBlockFileNoCase<SecNumLstHeader>(work, kSecNumLstFile);
    if (!h) return;
    LstLists lists;
    ScriptedUserIO quiet;
    for (int32_t kind : {kLstFooting, kLstColumn, kLstGirder, kLstSlab})
      EXPECT_TRUE(LoadLstFiles(lists, kind, work, 3)) << kind;
  };
  putAll();
  struct File {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<CountAt> counts;
    size_t recordSize;
  } files[] = {{kOldSecNumLstFile, header, counts, 0},
               {kOldColumnLstFile, columns, {}, kOldColumnLstSize},
               {kOldGirderLstFile, girders, {}, kOldGirderLstSize},
               {kOldSlabLstFile, slabs, {}, kOldSlabLstSize}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    putAll();
    ExpectReaderSurvives(work / f.name, DamagedImages(f.bytes, f.counts, 0, f.recordSize, 80), run, check, true,
                         {kOldFootingLstFile, kOldColumnLstFile, kOldGirderLstFile, kOldSlabLstFile,
                          kOldRPlateLstFile, kOldWallLstFile});
  }

  // A framing plan of an older project: node and member counts.
  putAll();
  std::vector<uint8_t> fsz;
  AppendI32(fsz, 1);
  fsz.resize(fsz.size() + 84, 0xEE);
  AppendI32(fsz, 1);
  AppendI32(fsz, 2);
  for (int m = 0; m < 2; ++m) {
    auto item = Pattern(292);
    PutI32(item, 120, 1);
    PutStr(item, 204, "AW" + std::to_string(m));
    PutI32(item, 272, 2);
    fsz.insert(fsz.end(), item.begin(), item.end());
  }
  ExpectReaderSurvives(work / "Fsz1.vrb", DamagedImages(fsz, {{0, 1000}, {88, 1000}, {92, 1000}}, 96, 292), run,
                       [&] {
                         if (auto f = FindNoCase(work, "FixAll1.vrb")) {
                           ScriptedUserIO quiet;
                           EXPECT_NO_THROW((void)ReadCountedFile<FixAllRec>(*f, 5 * 10000 * 2));
                         }
                       });
}

// The data merge looks at the leading counts of the lists and reads both
// headers; a damaged header refuses the merge by name.
TEST_F(DamagedAppFiles, MergeChecksAndHeadersSurviveDamage) {
  const fs::path source = home.Sub("Source");
  WriteBukkenHeaderFile(work, SomeHeader());
  WriteBukkenHeaderFile(source, SomeHeader());
  std::vector<uint8_t> lst(SecNumLstHeader::kSize, 0);
  PutI32(lst, 0, 3);
  for (const char* name : {kSecNumLstFile, "Tateg.vrb", "OptSecNumNew.vrb"}) {
    SCOPED_TRACE(name);
    ExpectReaderSurvives(work / name, DamagedImages(lst, {}, 0, 0, 40), [&] {
      for (int fam = 0; fam < kTougouFamilies; ++fam) (void)FamilyDataExists(fam, work);
    });
  }
  TougouResult result = TougouResult::Done;
  ExpectReaderSurvives(
      source / kBukkenFileName, DamagedImages(Image(source / kBukkenFileName), {}, 0, 0, 60),
      [&] {
        TougouTicks ticks{true, false, false, false};
        result = RunFamilyMerge(source, work, ticks, [](const fs::path&, const fs::path&) {
          throw std::runtime_error("no copy in this test");
        });
      },
      [&] {
        bool readable = true;
        try {
          (void)ReadBukkenHeaderFile(source);
        } catch (const FileError&) {
          readable = false;
        }
        if (!readable) {
          EXPECT_EQ(result, TougouResult::Refused);
        }
      },
      false);
}

}  // namespace
}  // namespace vorb
