/*
 * Tests the member lists built when a plan is shown. It covers the per-floor base-column and
 * continuous-footing copies, each floor's MemberTypes from the section-count header and the
 * per-kind list files, and the fitting list made from the legacy register, the TategFN1 register
 * and the fitting-size file. A missing base-column or continuous-footing file gets defaults, and a
 * missing wall-beam file is created.
 */
#include <gtest/gtest.h>

#include "lists/LstFiles.h"
#include "plan/PlanFixture.h"
#include "plan/model/PlanLists.h"
#include "plan/model/PlanOpenings.h"
#include "support/StringBytes.h"

namespace vorb {
namespace {

// Three floor entries: a footing, columns C1 and C2 on floor 3, a girder on
// floors 2 and 3, one pressure slab, two slabs and a wall.
void WriteMemberLists(test::PlanProject& p) {
  // The header's per-floor counts decide how many back-to-back records of each list file belong to
  // each floor; here there are two columns on floor 3 and one girder each on floors 2 and 3.
  SecNumLstHeader h;
  h.FootingCount = 1;
  h.ColumnCount[3] = 2;
  h.GirderCount[2] = 1;
  h.GirderCount[3] = 1;
  h.RPlateCount = 1;
  h.SlabCount = 2;
  h.WallCount = 1;
  WriteFileAtomic(p.work / kSecNumLstFile, EncodeRecord(h));
  FootingLstRec fo;
  fo.Name = "F1";
  WriteFileAtomic(p.work / kFootingLstFile, EncodeRecord(fo));
  std::vector<uint8_t> cols;
  for (const char* n : {"C1", "C2"}) {
    ColumnLstRec c;
    c.Name = n;
    c.ShapeType = 1;
    c.SizeX = n[1] == '1' ? 0.6f : 0.7f;
    c.SizeY = 0.8f;
    const auto b = EncodeRecord(c);
    cols.insert(cols.end(), b.begin(), b.end());
  }
  WriteFileAtomic(p.work / kColumnLstFile, cols);
  std::vector<uint8_t> girders;
  for (const char* n : {"G2", "G3"}) {
    GirderLstRec g;
    g.Name = n;
    const auto b = EncodeRecord(g);
    girders.insert(girders.end(), b.begin(), b.end());
  }
  WriteFileAtomic(p.work / kGirderLstFile, girders);
  std::vector<uint8_t> slabs;
  for (const char* n : {"S1", "S2"}) {
    SlabLstRec s;
    s.Name = n;
    const auto b = EncodeRecord(s);
    slabs.insert(slabs.end(), b.begin(), b.end());
  }
  WriteFileAtomic(p.work / kSlabLstFile, slabs);
  RPlateLstRec r;
  r.Name = "R1";
  WriteFileAtomic(p.work / kRPlateLstFile, EncodeRecord(r));
  WallLstRec w;
  w.Name = "W18";
  WriteFileAtomic(p.work / kWallLstFile, EncodeRecord(w));
}

TEST(PlanLists, MemberCopiesAndSteelLists) {
  test::PlanProject p;
  WriteMemberLists(p);
  PlanModel m;
  ShowPlan(m, p.work, 3);
  // No base-column file: floor 3's columns give base columns of the same
  // name and section.
  ASSERT_EQ(m.Lists.BColumn[3].size(), 2u);
  EXPECT_EQ(m.Lists.BColumn[3][0].Name, "C1");
  EXPECT_EQ(m.Lists.BColumn[3][1].Name, "C2");
  EXPECT_FLOAT_EQ(m.Lists.BColumn[3][1].SizeX, 0.7f);
  EXPECT_FLOAT_EQ(m.Lists.BColumn[3][1].SizeY, 0.8f);
  // No continuous-footing file: "なし" for every girder.
  ASSERT_EQ(m.Lists.Nuno[2].size(), 1u);
  EXPECT_EQ(m.Lists.Nuno[2][0].Name, "なし");

  const auto names = [&](int32_t f) {
    std::vector<std::string> out;
    for (const auto& s : m.Floor(f).MemberTypes) out.push_back(std::to_string(s.Kind) + s.Name);
    return out;
  };
  // Each entry is a kind digit then a name: the footing only on floor 1, columns and girders on
  // their floors, and the pressure slab, slabs and wall on every floor.
  EXPECT_EQ(names(1), (std::vector<std::string>{"1F1", "3R1", "4S1", "4S2", "5W18"}));
  EXPECT_EQ(names(2), (std::vector<std::string>{"2G2", "3R1", "4S1", "4S2", "5W18"}));
  EXPECT_EQ(names(3), (std::vector<std::string>{"1C1", "1C2", "2G3", "3R1", "4S1", "4S2", "5W18"}));
  const SteelMemberRec& c2 = m.Floor(3).MemberTypes[1];
  // The column's shape and sizes are copied into the member record.
  EXPECT_EQ(c2.Shape, 1);
  EXPECT_FLOAT_EQ(c2.Size[0], 0.7f);
  EXPECT_FLOAT_EQ(c2.Size[1], 0.8f);
}

TEST(PlanLists, WallBeamsPairWithTheEarlierRegister) {
  struct Case {
    int legacy;        // fittings in "Tateg.vrb" (−1: no file)
    bool register1;    // "TategFN1.vrb" present
    int64_t wallFile;  // size of "TategWallG.vrb" afterwards (−1: none)
    size_t fittings;
  } cases[] = {{4, false, 32, 4}, {-1, false, 4, 0}, {2, true, 18, 1}};  // always made when missing
  // The wall-beam file is 4 bytes plus 7 per legacy fitting in these cases: 4 + 4 × 7 = 32, 4, and
  // 4 + 2 × 7 = 18; with TategFN1 present, its single fitting replaces the legacy list.
  for (const auto& c : cases) {
    test::PlanProject p;
    std::vector<TategLegacyRec> legacy;
    for (int k = 0; k < c.legacy; ++k) legacy.push_back(test::Fitting("W" + std::to_string(k), "1", "0.9", "2.0"));
    if (c.legacy >= 0) p.Write(kLegacyRegisterFileName, legacy);
    if (c.register1) {
      TategFN1Rec r;
      r.Name = "両開き扉ABCDEF";  // cut to six bytes at a character boundary
      r.Shape = "01";
      r.Size[0] = "1.800";
      WriteRegisterFile(p.work, {r});
    }
    PlanModel m;
    ShowPlan(m, p.work, 1);
    EXPECT_EQ(m.PlanFittings.size(), c.fittings);
    EXPECT_EQ(m.LegacyFittingCount, static_cast<int32_t>(c.fittings));
    // The fitting count is also written into the list header's raw bytes at offset 816.
    EXPECT_EQ(test::I32(std::string(m.Lists.LstHeader.Raw.begin(), m.Lists.LstHeader.Raw.end()), 816),
              static_cast<int32_t>(c.fittings));
    if (c.wallFile < 0)
      EXPECT_FALSE(p.Has(kLegacyWallBeamFileName));
    else
      EXPECT_EQ(static_cast<int64_t>(p.Bytes(kLegacyWallBeamFileName).size()), c.wallFile);
    if (c.register1) {
      // A fitting from TategFN1 carries no wall beam.
      EXPECT_EQ(m.PlanFittings[0].Name, "両開き");
      EXPECT_TRUE(m.PlanFittings[0].WallBeam.empty());
    }
  }
}

TEST(PlanLists, CreatedFittingsSurviveAShrunkRegister) {
  test::PlanProject p;
  p.Write(kLegacyRegisterFileName, std::vector<TategLegacyRec>{test::Fitting("A1", "1", "0.9", "2.0"),
                                                               test::Fitting("A2", "1", "0.8", "2.0"),
                                                               test::Fitting("A3", "1", "0.7", "2.0")});
  FixSizeFile f;
  // The base of 5 is larger than the three-entry register, so A4 and A5 no longer match and are
  // dropped, while the created Fx5 and Fx6 are kept.
  f.BaseCount = 5;
  for (const char* n : {"A1", "A2", "A3", "A4", "A5", "Fx5", "Fx6"}) {
    CpxFitting x;
    x.Name = x.RegisterName = n;
    x.ShapeText = "1";
    x.SizeText = {n[1] == 'x' ? "1.200" : "0.500", "1.000", "", "", ""};
    f.Fittings.push_back(x);
  }
  WriteFixSizeFile(p.work, f);
  FixAllRec o;
  o.FixName = "0.6*1.0";
  p.Write(FixAllFileName(1), std::vector<FixAllRec>{o});
  PlanModel m;
  ShowPlan(m, p.work, 1);
  std::vector<std::string> names;
  for (const auto& x : m.PlanFittings) names.push_back(x.Name);
  // The opening named by its size "0.6*1.0" gets a newly created fitting, numbered after the
  // highest created one.
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "A2", "A3", "Fx5", "Fx6", "Fx7"}));
  EXPECT_EQ(m.Floor(1).FixAll[0].FixName, "Fx7") << "a new number, not Fx5 again";
}

}  // namespace
}  // namespace vorb
