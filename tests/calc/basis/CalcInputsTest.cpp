#include <gtest/gtest.h>

#include <cstring>

#include "calc/basis/CalcInputs.h"
#include "common/Files.h"
#include "framing/FszFiles.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// Columns C1, C2 on floor entry 2 and C3 on floor entry 3; base columns
// only when asked.
void WriteColumns(const fs::path& work, bool withBaseColumns) {
  SecNumLstHeader h;
  h.ColumnCount[2] = 2;
  h.ColumnCount[3] = 1;
  auto hb = EncodeRecord(h);
  WriteFileAtomic(work / kSecNumLstFile, std::span<const uint8_t>(hb));
  std::vector<uint8_t> cols, bcols;
  for (const char* name : {"C1", "C2", "C3"}) {
    ColumnLstRec c;
    c.Name = name;
    c.SizeX = 0.6f;
    auto b = EncodeRecord(c);
    cols.insert(cols.end(), b.begin(), b.end());
    BColumnLstRec bc;
    bc.Name = std::string("K") + name;
    auto bb = EncodeRecord(bc);
    bcols.insert(bcols.end(), bb.begin(), bb.end());
  }
  WriteFileAtomic(work / kColumnLstFile, std::span<const uint8_t>(cols));
  if (withBaseColumns) WriteFileAtomic(work / kBColumnLstFile, std::span<const uint8_t>(bcols));
}

TEST(CalcInputs, BaseColumnsComeFromTheirFileOrFromTheColumns) {
  struct Case {
    bool file;
    std::vector<std::string> floor2, floor3;
    float top;
  } cases[] = {{true, {"KC1", "KC2"}, {"KC3"}, 0.0f}, {false, {"C1", "C2"}, {"C3"}, 9999.0f}};
  for (const auto& c : cases) {
    test::TempHome home;
    fs::path work = home.Sub("Tmp");
    WriteColumns(work, c.file);
    LstLists lists;
    lists.BColumn[5].resize(3);  // left by an earlier run
    EXPECT_TRUE(LoadMemberLists(lists, work, 4));
    auto names = [](const std::vector<BColumnLstRec>& v) {
      std::vector<std::string> n;
      for (const auto& r : v) n.push_back(r.Name);
      return n;
    };
    EXPECT_EQ(names(lists.BColumn[2]), c.floor2) << c.file;
    EXPECT_EQ(names(lists.BColumn[3]), c.floor3) << c.file;
    EXPECT_TRUE(lists.BColumn[5].empty());
    EXPECT_TRUE(lists.BColumn[1].empty());  // the foundation has no columns
    EXPECT_EQ(lists.BColumn[2][1].BaseTop, c.top);
    EXPECT_EQ(lists.BColumn[2][1].MainBarRise, c.top);
    if (!c.file) {
      EXPECT_EQ(lists.BColumn[3][0].SizeX, 0.6f);
    }
  }
}

TEST(CalcInputs, PlansGiveRunsLinesRegionsAndMemberRecords) {
  test::TempHome home;
  fs::path work = home.Sub("Tmp");
  FszFloor f;
  f.Column.resize(3);
  f.GBW.resize(2);
  f.GBW[0].resize(2);
  f.GBW[1].resize(3);
  f.GBW[1][0].Name = "G3";  // third segment in run order
  f.Slab.resize(1);
  auto bytes = EncodeFszFile(f);
  WriteFileAtomic(work / FszFileName(2), std::span<const uint8_t>(bytes));
  // Floor 1 has member records but no plan: it gets none.
  WriteFileAtomic(work / FszIronFileName(1), std::string(28 * 3, '\1'));

  PlanFloors plans;
  plans[3].Members.resize(4);  // left by an earlier run
  LoadFramingPlans(plans, work, 3);
  EXPECT_TRUE(plans[1].Members.empty());
  EXPECT_TRUE(plans[1].MemberIron.empty());
  EXPECT_TRUE(plans[3].Members.empty());
  const CalcPlanFloor& p = plans[2];
  EXPECT_EQ(p.Members.size(), 3u);
  EXPECT_EQ(p.GirderRuns, (std::vector<int32_t>{2, 3}));
  ASSERT_EQ(p.Lines.size(), 5u);
  EXPECT_EQ(p.Lines[2].Name, "G3");
  EXPECT_EQ(p.SlabRegions.size(), 1u);
  EXPECT_TRUE(p.RPlateRegions.empty());
  // Without its member-record file every member gets a zeroed record.
  ASSERT_EQ(p.MemberIron.size(), 3u);
  EXPECT_EQ(p.MemberIron[2].Raw, FszIronRec{}.Raw);

  // A plan file cut short is named.
  WriteFileAtomic(work / FszFileName(2), std::string_view(reinterpret_cast<const char*>(bytes.data()), 10));
  try {
    LoadFramingPlans(plans, work, 3);
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(e.File().filename(), FszFileName(2));
  }
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

std::string Counted(int32_t n, const std::string& records) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &n, 4);
  return b + records;
}

TEST(CalcInputs, FittingsTakeTheNewRegisterOrTheOldOneWithItsWallGirders) {
  test::TempHome home;
  fs::path work = home.Sub("Tmp");
  std::string legacy;
  for (const char* name : {"SD1", "SD2", "AW1"}) {
    TategLegacyRec r;
    r.Name = name;
    r.Size[0] = "0.9";
    auto b = EncodeRecord(r);
    legacy += std::string(b.begin(), b.end());
  }
  test::WriteBytes(work / "Tateg.vrb", Counted(3, legacy));
  // Four names, a count that says one: the first three go to the entries.
  test::WriteBytes(work / "TategWallG.vrb", Counted(1, std::string("\x03WG1\0\0\0\x03WG2\0\0\0\x03WG3\0\0\0\x03WG4\0\0\0", 28)));
  auto fits = LoadCalcFittings(work);
  ASSERT_EQ(fits.size(), 3u);
  EXPECT_EQ(fits[0].Name, "SD1");
  EXPECT_EQ(fits[0].Size[0], "0.9");
  EXPECT_EQ(fits[0].WallGirder, "WG1");
  EXPECT_EQ(fits[2].WallGirder, "WG3");

  // Fewer names than entries: the rest keep none.
  test::WriteBytes(work / "TategWallG.vrb", Counted(1, std::string("\x03WG1\0\0\0", 7)));
  fits = LoadCalcFittings(work);
  EXPECT_EQ(fits[0].WallGirder, "WG1");
  EXPECT_EQ(fits[1].WallGirder, "");

  // The register editor's file comes first, without wall girders; its
  // names are cut to the calculation's 6 bytes.
  TategFN1Rec n;
  n.Name = "LONGNAME-123456";
  auto nb = EncodeRecord(n);
  test::WriteBytes(work / "TategFN1.vrb", Counted(1, std::string(nb.begin(), nb.end())));
  fits = LoadCalcFittings(work);
  ASSERT_EQ(fits.size(), 1u);
  EXPECT_EQ(fits[0].Name, "LONGNA");
  EXPECT_EQ(fits[0].WallGirder, "");

  test::TempHome empty;
  EXPECT_TRUE(LoadCalcFittings(empty.Sub("Tmp")).empty());
}

}  // namespace
}  // namespace vorb
