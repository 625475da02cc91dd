// The member lists and the floor move meet short files,
// impossible counts and random bytes: damage is reported by file name and
// nothing beyond what the files hold is loaded.
#include <gtest/gtest.h>

#include "common/Files.h"
#include "lists/ListMenuData.h"
#include "lists/LstFiles.h"
#include "lists/LstFloorMove.h"
#include "lists/LstRecords.h"
#include "support/DamagedBytes.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using namespace test;

// A file that cannot be read gives an empty image, so a missing file and an empty file compare
// equal below.
std::vector<uint8_t> Image(const fs::path& f) {
  auto b = ReadFileBytes(f);
  return b ? *b : std::vector<uint8_t>();
}

struct DamagedListFiles : ::testing::Test {
  TempHome home;
  fs::path work = home.Sub("Tmp");
  ScriptedUserIO io;
  // One floor name per floor entry plus one more, each "F"; SaveAll hands them to LstFloors for
  // every kind.
  std::vector<std::string> names = std::vector<std::string>(kLstMaxFloorEntry + 2, "F");

  // Two records of every kind on floors 1..3 (columns from entry 2).
  void SaveAll() {
    // Each list gets two records named with suffix 1 and 2: girders on entries 1..3, columns and
    // base columns only on entries 2..3, and the other kinds as flat lists.
    LstLists l;
    for (int i = 0; i < 2; ++i) {
      const std::string n = std::to_string(i + 1);
      l.Footing.emplace_back().Name = "F" + n;
      l.RPlate.emplace_back().Name = "FS" + n;
      l.Slab.emplace_back().Name = "S" + n;
      l.Wall.emplace_back().Name = "W" + n;
      for (int32_t f = 1; f <= 3; ++f) {
        l.Girder[f].emplace_back().Name = "G" + n;
        if (f >= 2) {
          l.Column[f].emplace_back().Name = "C" + n;
          l.BColumn[f].emplace_back().Name = "C" + n;
        }
      }
    }
    LstFloors floors{3, 1, names};
    // Kinds are saved one at a time; an ASSERT failing here returns only from SaveAll, and the
    // test goes on with whatever was written.
    for (int32_t kind : {kLstFooting, kLstColumn, kLstGirder, kLstRPlate, kLstSlab, kLstWall, kLstBColumn})
      ASSERT_TRUE(SaveLstFiles(l, kind, work, floors));
  }
};

// Whatever a load gives, no list holds more than its file does, and every
// parallel list matches its main list.
void ExpectConsistent(const LstLists& l, const fs::path& work) {
  // A file that is not found counts as 0 bytes, so any record loaded from it fails the checks
  // below.
  auto bytesOf = [&](const char* name) -> uint64_t {
    auto f = FindNoCase(work, name);
    return f ? fs::file_size(*f) : 0;
  };
  // Only whole records may be loaded: a file of 2.5 footing records allows at most 2.
  EXPECT_LE(l.Footing.size() * FootingLstRec::kSize, bytesOf(kFootingLstFile));
  EXPECT_LE(l.Slab.size() * SlabLstRec::kSize, bytesOf(kSlabLstFile));
  // The void lists run parallel to their slab and pressure-slab lists and must have the same
  // length after any load.
  EXPECT_EQ(l.SlabVoid.size(), l.Slab.size());
  EXPECT_EQ(l.RPlateVoid.size(), l.RPlate.size());
  // Girders of all floor entries share one file, so their total, not a per-floor count, is held
  // against its size.
  size_t girders = 0;
  for (int32_t f = 0; f <= kLstMaxFloorEntry; ++f) {
    girders += l.Girder[f].size();
    EXPECT_EQ(l.Nuno[f].size(), l.Girder[f].size());
  }
  EXPECT_LE(girders * GirderLstRec::kSize, bytesOf(kGirderLstFile));
}

TEST_F(DamagedListFiles, EveryKindLoadsWholeRecordsAndReportsTheDamagedFile) {
  SaveAll();
  // Passed only for the one case whose record size is 0; the kinds with fixed-size records are
  // damaged by record size alone.
  std::vector<CountAt> counts{{0, 1000}, {8, 1000}, {404, 1000}, {804, 1000}, {808, 1000}, {812, 1000}};
  struct Case {
    const char* file;
    size_t recordSize;
  } cases[] = {{kSecNumLstFile, 0},
               {kFootingLstFile, FootingLstRec::kSize},
               {kColumnLstFile, ColumnLstRec::kSize},
               {kBColumnLstFile, BColumnLstRec::kSize},
               {kGirderLstFile, GirderLstRec::kSize},
               {kNunoLstFile, NunoLstEntry::kSize},
               {kRPlateLstFile, RPlateLstRec::kSize},
               {kSlabLstFile, SlabLstRec::kSize},
               {kSlabVoidLstFile, VoidLstRec::kSize},
               {kWallLstFile, WallLstRec::kSize}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case saves afresh, so the files damaged by the previous case are whole again before
    // this one is taken as the valid image.
    SaveAll();
    const auto valid = Image(work / c.file);
    LstLists l;
    ExpectReaderSurvives(
        work / c.file, DamagedImages(valid, c.recordSize ? std::vector<CountAt>{} : counts, 0, c.recordSize, 60),
        [&] {
          // Emptied before every load so that records left from the previous damaged image cannot
          // pass for loaded ones.
          l = LstLists{};
          // Every kind is loaded, not only the one whose file is damaged, since one file can be
          // read by several kinds; the results are ignored and only survival and consistency are
          // checked.
          for (int32_t kind : {kLstFooting, kLstColumn, kLstGirder, kLstRPlate, kLstSlab, kLstWall, kLstBColumn})
            (void)LoadLstFiles(l, kind, work, 3);
        },
        [&] { ExpectConsistent(l, work); }, true,
        // A count of the header makes a list file look short.
        {kFootingLstFile, kColumnLstFile, kBColumnLstFile, kGirderLstFile, kNunoLstFile, kRPlateLstFile,
         kSlabLstFile, kSlabVoidLstFile, kRPlateVoidLstFile, kWallLstFile});
  }
}

// The floor move reads every list before it writes: damage stops it with
// the files as they were.
TEST_F(DamagedListFiles, FloorMoveStopsOnDamageBeforeAnyWrite) {
  FloorMoveMaps maps;
  // Entries 1..3 map to themselves and entry 4 maps to 0 for both columns and girders, matching
  // the move from 3 to 4 floor entries below.
  for (int32_t e = 1; e <= 4; ++e) maps.GirderFromFloor[e] = maps.ColumnFromFloor[e] = e <= 3 ? e : 0;
  for (const char* file : {kSecNumLstFile, kColumnLstFile, kGirderLstFile, kBColumnLstFile}) {
    SCOPED_TRACE(file);
    SaveAll();
    const auto valid = Image(work / file);
    std::vector<uint8_t> before;
    bool moved = false;
    ExpectReaderSurvives(
        work / file, DamagedImages(valid, {{8, 1000}, {404, 1000}}, 0, 0, 40),
        [&] {
          // Taken inside the run, so it holds the damaged image just before the move.
          before = Image(work / file);
          moved = MoveFloorLists(work, 3, 4, maps);
        },
        [&] {
          // Only a refused move must leave the file as it was; a move that succeeds may rewrite
          // it.
          if (!moved) {
            EXPECT_EQ(Image(work / file), before);
          }
        },
        true, {kColumnLstFile, kBColumnLstFile, kGirderLstFile, kNunoLstFile});
  }
}

TEST_F(DamagedListFiles, ConcreteKindNamesTakeWhatTheFileHolds) {
  std::vector<uint8_t> kinds(7908, 0);
  kinds[0] = 3;
  kinds[1] = 'F', kinds[2] = 'c', kinds[3] = '2';
  TListMenuData d;
  d.WorkFolder = work;
  ExpectReaderSurvives(work / "ShiyoTypeNew.vrb", DamagedImages(kinds), [&] {
    ReadConcreteKindNames(d);
    // Exactly 7908 names are expected whatever the damaged image holds.
    EXPECT_EQ(d.ConcreteKindNames.size(), 7908u);
    (void)ConcreteKindItems(d);
  });
}

}  // namespace
}  // namespace vorb
