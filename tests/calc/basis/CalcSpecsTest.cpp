#include <gtest/gtest.h>

#include "calc/basis/CalcSpecs.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Offsets of the general blocks in a 600-byte set, in storage order.
size_t LegacyOffset(int32_t part) {
  size_t at = 0;
  for (int32_t pos = 1; pos < ShiyoStoragePosition(part); ++pos) at += ShiyoLegacyRecSize(ShiyoPartAtStorage(pos));
  return at;
}

// A specification folder: every set's general blocks start with a marker
// byte 10 * set + storage position; the type block puts set t on floor t.
struct SpecFolder {
  test::TempHome home;
  fs::path dir = home.Sub("Spec");

  SpecFolder() {
    std::string type(ShiyoTypeBlockRec::kSize, '\0');
    for (int32_t part = 1; part <= 9; ++part)
      for (int32_t f = 1; f <= 5; ++f) test::PutI32(type, 708 + 4 * (ShiyoTypeBase(part) + f - 1), f - 1);
    test::WriteBytes(dir / "ShiyoTypeNew.vrb", type);
    test::WriteBytes(dir / "Shiyo.vrb", Set(0));
    std::string all;
    for (int32_t t = 0; t < 5; ++t) all += Set(t);
    test::WriteBytes(dir / "Shiyo2.vrb", all);
  }
  static std::string Set(int32_t t) {
    std::string set(kShiyoLegacySetSize, '\0');
    for (int32_t pos = 1; pos <= 9; ++pos)
      set[LegacyOffset(ShiyoPartAtStorage(pos))] = static_cast<char>(10 * t + pos);
    return set;
  }
};

TEST(CalcSpecs, TheTypeAndFirstSetFilesAreRequired) {
  for (const char* name : {"ShiyoTypeNew.vrb", "Shiyo.vrb"}) {
    SpecFolder s;
    fs::remove(s.dir / name);
    CalcSpecTables t;
    try {
      LoadSpecifications(t, s.dir);
      ADD_FAILURE() << name;
    } catch (const FileError& e) {
      EXPECT_EQ(e.File().filename(), name);
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos);
    }
  }
  SpecFolder s;
  test::WriteBytes(s.dir / "Shiyo.vrb", std::string(599, '\0'));
  CalcSpecTables t;
  EXPECT_THROW(LoadSpecifications(t, s.dir), FileError);
}

TEST(CalcSpecs, WithoutGradeFilesEveryGradeRowIsItsSet) {
  SpecFolder s;
  CalcSpecTables t;
  LoadSpecifications(t, s.dir);
  struct Case {
    int32_t part, set;
  } cases[] = {{kShiyoFooting, 0}, {kShiyoWall, 3}, {kShiyoFGirder, 4}, {kShiyoSlab, 2}};
  for (const auto& c : cases) {
    auto rows = GradeRowsOf(t, c.part, c.set);
    for (int32_t g = 0; g < kShiyoGrades; ++g) {
      EXPECT_EQ(rows[g].Bytes[kShiyoGradeHead], 10 * c.set + ShiyoStoragePosition(c.part)) << c.part << " " << g;
      EXPECT_EQ(GradeName(rows[g]), "");
    }
  }
  // Cantilever and void slabs default to the slab of the same set and row.
  EXPECT_EQ(t.Tables->LegacyAt(kShiyoCantiSlab, 3), t.Tables->LegacyAt(kShiyoSlab, 3));
  EXPECT_EQ(t.Tables->At(kShiyoCantiSlab, 9, 3), t.Tables->At(kShiyoSlab, 9, 3));
  EXPECT_EQ(t.VoidBlocks[3], t.Tables->LegacyAt(kShiyoSlab, 3));
  EXPECT_EQ(t.VoidGrades[7][2], t.Tables->At(kShiyoSlab, 7, 2));
}

TEST(CalcSpecs, GradeAndVoidFilesAreReadWhenPresent) {
  SpecFolder s;
  std::string kikaku(kShiyoGrades * kShiyoTypes * kShiyoGradeSetSize, '\0');
  // Grade row 7 of set 2, the wall (last record of the set): grade name "SD390".
  const size_t wall = (7 * kShiyoTypes + 2) * kShiyoGradeSetSize + kShiyoGradeSetSize - 92;
  test::PutStr(kikaku, wall, "SD390");
  test::WriteBytes(s.dir / "ShiyoKikaku.vrb", kikaku);
  std::string voids(kShiyoTypes * kShiyoCantiLegacySize, '\0');
  voids[3 * kShiyoCantiLegacySize] = 77;
  test::WriteBytes(s.dir / "Shiyo2Void.vrb", voids);
  std::string voidGrades(kShiyoGrades * kShiyoTypes * kShiyoCantiGradeSize, '\0');
  test::PutStr(voidGrades, (1 * kShiyoTypes + 4) * kShiyoCantiGradeSize, "V");
  test::WriteBytes(s.dir / "ShiyoKikakuVoid.vrb", voidGrades);

  CalcSpecTables t;
  LoadSpecifications(t, s.dir);
  EXPECT_EQ(GradeName(GradeRowsOf(t, kShiyoWall, 2)[7]), "SD390");
  EXPECT_EQ(GradeName(GradeRowsOf(t, kShiyoWall, 2)[6]), "");
  EXPECT_EQ(t.VoidBlocks[3].Bytes[0], 77);
  EXPECT_EQ(t.VoidBlocks[2].Bytes[0], 0);
  EXPECT_EQ(GradeName(t.VoidGrades[1][4]), "V");

  // A void file shorter than its layout is named, not half read.
  test::WriteBytes(s.dir / "Shiyo2Void.vrb", voids.substr(0, 100));
  EXPECT_THROW(LoadSpecifications(t, s.dir), FileError);
}

TEST(CalcSpecs, GroundBeamJointsComeFromTheFolderOrTheirDefaults) {
  SpecFolder s;
  // Whatever the specification window left in the shared table is not
  // taken for a folder that has no joint file.
  FgHokyoTable().Types[1].Upper = 3.5f;
  FgHokyoTable().Types[1].Bars[0].Kind1 = 4;
  CalcSpecTables t;
  LoadSpecifications(t, s.dir);
  for (const ShiyoFgHokyoRec& r : FgHokyoTable().Types) {
    EXPECT_EQ(r.Upper, 1.0f);
    EXPECT_EQ(r.Bars[0].Kind1, 0);
    EXPECT_EQ(r.Bars[1].Mode, 0);
    EXPECT_EQ(r.Bars[2].Mode, 1);
    EXPECT_EQ(r.Bars[3].Mode, 1);
  }

  std::string joints(ShiyoFgHokyoFile::kSize, '\0');
  test::PutF32(joints, 220 * 2 + 8, 2.25f);
  test::PutI32(joints, 220 * 2 + 12, 7);
  test::WriteBytes(s.dir / "shiyofghokyo.vrb", joints);
  LoadSpecifications(t, s.dir);
  EXPECT_EQ(FgHokyoTable().Types[2].Upper, 2.25f);
  EXPECT_EQ(FgHokyoTable().Types[2].Bars[0].Kind1, 7);
  EXPECT_EQ(FgHokyoTable().Types[2].Bars[2].Mode, 0);
}

TEST(CalcSpecs, FloorSetsAreLookedUpAndChecked) {
  SpecFolder s;
  CalcSpecTables t;
  LoadSpecifications(t, s.dir);
  for (int32_t part = 1; part <= 9; ++part)
    for (int32_t f = 1; f <= 5; ++f) EXPECT_EQ(SpecSetOf(t, part, f), f - 1) << part << " " << f;
  EXPECT_TRUE(SpecSetsSound(t, 5));
  // Set number 5 (仕様６) does not exist: on a counted floor the run stops.
  t.Type.Entry[static_cast<size_t>(ShiyoTypeBase(kShiyoWall) + 7)] = 5;
  EXPECT_TRUE(SpecSetsSound(t, 6));
  EXPECT_FALSE(SpecSetsSound(t, 7));
  t.Type.Entry[static_cast<size_t>(ShiyoTypeBase(kShiyoWall) + 7)] = -1;
  EXPECT_FALSE(SpecSetsSound(t, 7));
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

TEST(CalcSpecPreparation, AProjectWithItsOwnSpecificationIsLeftAlone) {
  SpecFolder share;
  test::TempHome home;
  fs::path work = home.Sub("Work");
  test::WriteBytes(work / "shiyotypenew.vrb", std::string(ShiyoTypeBlockRec::kSize, '\1'));
  test::WriteBytes(work / "Shiyo.vrb", std::string(kShiyoLegacySetSize, '\2'));
  SpecPreparation p = PrepareSpecifications(work, share.dir);
  EXPECT_EQ(p.ShiyoDrive, 2);
  EXPECT_TRUE(p.ShiyoDataFlag);
  EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 2);
}

TEST(CalcSpecPreparation, TheSharedSpecificationFillsOnlyWhatTheProjectLacks) {
  SpecFolder share;
  test::TempHome home;
  fs::path work = home.Sub("Work");
  // The project's own first set without a type file: used by no run, but kept.
  const std::string own(kShiyoLegacySetSize, '\2');
  test::WriteBytes(work / "shiyo.VRB", own);
  SpecPreparation p = PrepareSpecifications(work, share.dir);
  EXPECT_EQ(p.ShiyoDrive, 1);
  EXPECT_TRUE(p.ShiyoDataFlag);
  EXPECT_EQ(test::ReadBytes(work / "shiyo.VRB"), own);
  EXPECT_FALSE(fs::exists(work / "Shiyo.vrb"));
  EXPECT_EQ(test::ReadBytes(work / "Shiyo2.vrb"), test::ReadBytes(share.dir / "Shiyo2.vrb"));
  // Cantilever and void blocks the shared folder lacks are its slab blocks.
  const size_t slab = LegacyOffset(kShiyoSlab);
  std::string canti = test::ReadBytes(work / "Shiyo2Canti.vrb");
  std::string voids = test::ReadBytes(work / "Shiyo2Void.vrb");
  ASSERT_EQ(canti.size(), 5 * kShiyoCantiLegacySize);
  ASSERT_EQ(voids.size(), 5 * kShiyoCantiLegacySize);
  for (size_t set = 0; set < 5; ++set) {
    EXPECT_EQ(canti[set * kShiyoCantiLegacySize], SpecFolder::Set(int32_t(set))[slab]) << set;
    EXPECT_EQ(voids[set * kShiyoCantiLegacySize], SpecFolder::Set(int32_t(set))[slab]) << set;
  }
  for (const char* name : kPreparedSpecFiles) EXPECT_TRUE(ExistsNoCase(work, name)) << name;
  EXPECT_FALSE(ExistsNoCase(work, "ShiyoTypeNew.vrb"));
  EXPECT_FALSE(ExistsNoCase(work, "ShiyoFgHokyo.vrb"));
  // No stage folder is left behind.
  size_t entries = static_cast<size_t>(std::distance(fs::directory_iterator(work), fs::directory_iterator()));
  EXPECT_EQ(entries, std::size(kPreparedSpecFiles));
}

TEST(CalcSpecPreparation, WithoutSharedFilesThereIsNoSpecificationData) {
  test::TempHome home;
  fs::path work = home.Sub("Work");
  fs::path share = home.Sub("Share");
  SpecPreparation p = PrepareSpecifications(work, share);
  EXPECT_EQ(p.ShiyoDrive, 1);
  EXPECT_FALSE(p.ShiyoDataFlag);
}

}  // namespace
}  // namespace vorb
