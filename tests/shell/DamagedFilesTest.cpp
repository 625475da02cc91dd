// Every reader of the shell meets short files, impossible counts and random
// bytes: it reports the file by name (or throws FileError naming it), never
// reads past the end and loads nothing the file does not hold.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "common/Files.h"
#include "shell/BukkenHeader.h"
#include "shell/FileInOut.h"
#include "shell/HeadData.h"
#include "shell/InpCond.h"
#include "shell/ProjectFolders.h"
#include "shell/RangeMax.h"
#include "shell/Settings.h"
#include "shell/Upgrade.h"
#include "support/DamagedBytes.h"

namespace vorb {
namespace {

using namespace test;

// Adds a "Share" folder under the test home, passed to the readers as the shared program folder,
// beside the work folder of DamagedFilesTest.
struct DamagedShellFiles : DamagedFilesTest {
  fs::path share = home.Sub("Share");
};

// The block and counted files that the project start reads, each written by
// its own writer and read by its own reader.
TEST_F(DamagedShellFiles, BlockAndCountedFilesLoadWholeOrThrowNamingTheFile) {
  // Each case pairs a writer that makes a valid file with a reader to run on every damaged image
  // of it; counts, recordStart and recordSize are handed to DamagedImages for that file.
  struct Case {
    const char* name;
    std::function<void()> write;
    std::function<void()> read;
    std::vector<CountAt> counts;
    size_t recordStart, recordSize;
  };
  // Entry 0 stays empty and entries 1..6 are filled, matching the count of 6 written below.
  FloorNames names{};
  for (size_t k = 1; k <= 6; ++k) names[k] = "階" + std::to_string(k);
  std::optional<std::vector<std::string>> floorNames;
  // Most cases give no counts and a record size of 0. The floor-name case names a count at offset
  // 0 bounded by kMaxFloorEntries, followed by 11-byte records from offset 4, the same layout
  // FloorNamesTest builds by hand as 4 + n * 11 bytes.
  const Case cases[] = {
      {kBukkenFileName, [&] { WriteBukkenHeaderFile(work, SomeHeader()); },
       [&] { (void)ReadBukkenHeaderFile(work); }, {}, 0, 0},
      {kFloorNameFileName, [&] { WriteFloorNameFile(work, 6, names); },
       [&] {
         // Reset before the read: if ReadFloorNameFile throws, the names of the previous image are
         // not checked again.
         floorNames.reset();
         floorNames = ReadFloorNameFile(work);
         if (floorNames) {
           // Whatever an image holds, a read that succeeds yields no more entries than the table
           // limit and no name longer than kFloorNameBytes once encoded in CP932.
           EXPECT_LE(floorNames->size(), static_cast<size_t>(kMaxFloorEntries));
           for (const auto& n : *floorNames) EXPECT_LE(ToCp932(n).size(), kFloorNameBytes);
         }
       },
       {{0, kMaxFloorEntries}}, 4, 11},
      {kWallModeFileName, [&] { WriteWallModeFile(work, kWallModeCode); }, [&] { (void)ReadWallModeFile(work); }, {},
       0, 0},
      {kRangeMaxFileName, [&] {
         RangeMaxRec r;
         PutBuiltInRangeMax(r);
         WriteRangeMaxFile(work, r);
       },
       [&] { (void)ReadRangeMaxFile(work); }, {}, 0, 0},
      {kReinBarTypeFileName, [&] {
         ReinBarTypeRec t;
         ClearGrades(t);
         WriteReinBarTypeFile(work, t);
       },
       [&] { (void)ReadReinBarTypeFile(work); }, {}, 0, 0},
      {kInpCondFileName, [&] {
         InpCondRec r;
         PutInpCondDefaults(r);
         WriteInpCondFile(work, r);
       },
       [&] { (void)ReadInpCondFile(work); }, {}, 0, 0},
      {kZatsuNameFileName, [&] {
         ZatsuNameRec z;
         // Entry 0 is left empty, as in the other name tables whose entries start at 1.
         z.Names = {"", "庇", "笠木", "雑３"};
         WriteZatsuNameFile(work, z);
       },
       [&] { (void)ReadZatsuNameFile(work); }, {}, 0, 0},
  };
  // Each case rewrites its own file first, so its images are built from a valid file and not from
  // damage left by an earlier case; SCOPED_TRACE tags failures with the file name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    ExpectReaderSurvives(work / c.name, DamagedImages(Image(work / c.name), c.counts, c.recordStart, c.recordSize),
                         c.read);
  }
}

// The whole project read: a damaged header or floor-name file is reported,
// and the floor names never come from beyond the table.
TEST_F(DamagedShellFiles, ProjectReadReportsDamageAndKeepsAPlausibleHeader) {
  // Both files are written once and their bytes kept in header and floors, from which the damaged
  // images are made and the files restored.
  WriteBukkenHeaderFile(work, SomeHeader());
  FloorNames names{};
  for (size_t k = 1; k <= 6; ++k) names[k] = "F" + std::to_string(k);
  WriteFloorNameFile(work, 6, names);
  const auto header = Image(work / kBukkenFileName), floors = Image(work / kFloorNameFileName);
  // The three counts are the header fields at offsets 96, 100 and 104 damaged below, each bounded
  // by 9999; after any image the counts in memory must lie in 0..9999.
  const auto plausible = [] {
    const auto& h = G().BukkenHeader;
    for (int32_t n : {h.BasementFloors, h.AboveFloors, h.PenthouseFloors}) {
      EXPECT_GE(n, 0);
      EXPECT_LE(n, 9999);
    }
  };
  // A header whose floor counts are impossible is reported in general
  // terms and removed; put it back for the next image.
  ExpectReaderSurvives(
      work / kBukkenFileName, DamagedImages(header, {{96, 9999}, {100, 9999}, {104, 9999}}, 0, 0, 120),
      [&] {
        // The state is reset before each read, so values left from an earlier image cannot pass
        // the check.
        G() = GlobalState{};
        Data_Read(work, share);
      },
      [&] {
        // Runs after each image: it checks the counts, then rewrites the floor-name file from its
        // saved bytes before the next image.
        plausible();
        Put(work / kFloorNameFileName, floors);
      },
      false);
  // The valid header goes back so that the second pass damages only the floor-name file.
  Put(work / kBukkenFileName, header);
  // Same count-plus-11-byte-record layout as in the first test.
  ExpectReaderSurvives(work / kFloorNameFileName, DamagedImages(floors, {{0, kMaxFloorEntries}}, 4, 11), [&] {
    G() = GlobalState{};
    Data_Read(work, share);
  });
}

TEST_F(DamagedShellFiles, ColourAndMarkerTextsTakeWhatIsReadable) {
  WriteColorFile(share, ColorSettings{});
  ExpectReaderSurvives(share / kColorFileName, DamagedImages(Image(share / kColorFileName)),
                       [&] { (void)LoadColorSettings(share); });
  // The marker is one CP932 line ending in CR LF.
  WriteFileAtomic(work / kMarkerName, ToCp932("テスト物件") + "\r\n");
  // Receives each read's name; whatever the image, the name must not keep the carriage return of
  // the line end.
  std::string name;
  ExpectReaderSurvives(
      work / kMarkerName, DamagedImages(Image(work / kMarkerName)), [&] { name = MarkerProjectName(work); },
      [&] { EXPECT_EQ(name.find('\r'), std::string::npos); });
}

// The older defaults files, converted at the project start.
TEST_F(DamagedShellFiles, OlderDefaultsAreConvertedWholeOrReportedByName) {
  // Each older defaults file with the size its converter expects.
  struct Case {
    const char* name;
    size_t size;
  } cases[] = {{kRangeMaxOldFileName, kRangeMaxOldSize},
               {kRangeMaxMidFileName, kRangeMaxMidSize},
               {kReinBarTypeOldFileName, kReinBarTypeOldSize},
               {kShiyoTypeOldFileName, kShiyoTypeOldSize}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All four older files are removed before each case, so only the file under test and the one
    // placed below are present.
    Remove(work, {kRangeMaxOldFileName, kRangeMaxMidFileName, kReinBarTypeOldFileName, kShiyoTypeOldFileName});
    // For every case except the middle range file, a pattern of the oldest range file's full size
    // is placed as well.
    if (c.name != std::string(kRangeMaxMidFileName)) Put(work / kRangeMaxOldFileName, Pattern(kRangeMaxOldSize));
    ExpectReaderSurvives(
        work / c.name, DamagedImages(Pattern(c.size)),
        [&] {
          // For cases other than the middle file, any middle file, matched without case, is
          // removed before converting.
          if (c.name != std::string(kRangeMaxMidFileName)) RemoveNoCase(work, kRangeMaxMidFileName);
          // The converted files are removed, so any that exist afterwards come from this
          // conversion.
          Remove(work, {kRangeMaxFileName, kReinBarTypeFileName, kShiyoTypeFileName});
          MxRangeDataConvertForData(work);
        },
        [&] {
          // A converted file, when present, must have the full record size.
          if (auto f = FindNoCase(work, kRangeMaxFileName)) {
            EXPECT_EQ(fs::file_size(*f), RangeMaxRec::kSize);
          }
          if (auto f = FindNoCase(work, kShiyoTypeFileName)) {
            EXPECT_EQ(fs::file_size(*f), kShiyoTypeSize);
          }
        });
  }
}

// The shared specification blocks seeded into a new project.
TEST_F(DamagedShellFiles, SharedSpecificationBlocksAreWholeOrNamed) {
  for (const char* name : {"Shiyo.vrb", "Shiyo2.vrb", "ShiyoCanti.vrb", kShiyoTypeFileName}) {
    SCOPED_TRACE(name);
    // Shiyo2.vrb is 3000 bytes, ShiyoCanti.vrb 40, the type file kShiyoTypeSize, and Shiyo.vrb
    // 600.
    const size_t size = std::string(name) == "Shiyo2.vrb"        ? 3000
                        : std::string(name) == "ShiyoCanti.vrb"  ? 40
                        : std::string(name) == kShiyoTypeFileName ? kShiyoTypeSize
                                                                  : 600;
    ExpectReaderSurvives(share / name, DamagedImages(Pattern(size), {}, 0, 0, 40), [&] {
      // The project's copies are removed, so each close writes them again from the shared folder.
      Remove(work, {"Shiyo.vrb", kShiyoTypeFileName});
      // A valid header is set in memory because closing writes it.
      G().BukkenHeader = SomeHeader();
      HeadDataCloseWrite(work, share);
    });
    // The damaged shared file is removed after its case, so later cases do not meet it.
    RemoveNoCase(share, name);
  }
}

}  // namespace
}  // namespace vorb
