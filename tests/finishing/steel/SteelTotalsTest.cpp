// The quantities and lists of the steel coverings: a formula evaluated with
// the section's sizes, a wall's formula less its openings, the covering
// files written and read back (and refused when damaged), the detail and
// totals lists of a floor or of every floor, and their CSV text.
#include <gtest/gtest.h>

#include <functional>

#include "common/Cp932.h"
#include "common/Files.h"
#include "finishing/steel/SteelModeFixture.h"
#include "finishing/steel/SteelTotals.h"
#include "support/DamagedBytes.h"

namespace vorb::test {
namespace {

// Builds a covering with the fixed material, unit and work type, so the lists below group every
// such record together; SetPrice takes the unit price scaled by 10000, so 1500 × 10000 lists as
// 1500.
SteelCoveringRec Covering(int32_t kind, const std::string& formula, float a, float b, float hl = 0, float t = 0) {
  SteelCoveringRec r;
  r.Kind = kind;
  r.Formula = formula;
  r.A = a;
  r.B = b;
  r.HL = hl;
  r.T = t;
  r.Abbrev = "ロックウール";
  r.Unit = "m2";
  r.WorkType = "耐火被覆";
  r.SetPrice(1500 * 10000LL);
  return r;
}

TEST(SteelQuantities, AFormulaIsEvaluatedWithTheSectionSizes) {
  SteelFloorWork f;
  SteelObjectRec o;
  // The floor's one member gives the section sizes used for t1 and the other size letters in the
  // formulas.
  o.SizeText = kHSize;
  f.Objects.push_back(o);
  struct Case {
    SteelCoveringRec r;
    double value;
    bool ok;
    const char* label;
  } cases[] = {
      // 2 × (0.3 + 0.3 − 0.0065 + 0.09) × 3
      {Covering(1, "2*(A+2*B-t1+3*t)*H", 0.3f, 0.15f, 3, 0.03f), 4.101, true, "ロックウール=4.101m2"},
      {Covering(7, "w*h-2.16", 3.6f, 2.7f), 7.56, true, "ロックウール=7.560m2"},
      {Covering(6, "A", 1, 1), 0, true, "ロックウール=0.000m2"},
      // Not a formula: no value, and the label shows the text itself.
      {Covering(1, "2*(A+", 1, 1), 0, false, "ロックウール=2*(A+m2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r.Formula);
    const SteelQuantity q = EvaluateSteelCovering(f, c.r);
    EXPECT_NEAR(q.Value, c.value, 1e-4);
    EXPECT_EQ(q.Ok, c.ok);
    // The label is the abbreviation, "=", the value to three decimals and the unit; a formula that
    // fails to evaluate shows its own text in place of the value.
    EXPECT_EQ(SteelQuantityLabel(f, c.r), c.label);
  }
  // The H size yields its four numbers in millimetres, while a text with a prefix before the type
  // digit yields all zeros.
  EXPECT_EQ(ParseSteelSizeDims(kHSize), (std::array<float, 4>{300, 150, 6.5f, 9}));
  EXPECT_EQ(ParseSteelSizeDims("rdy_5-200*200*9"), (std::array<float, 4>{}));
}

TEST(SteelQuantities, AnOpeningsAreaTermFollowsItsShapeCode) {
  struct Case {
    const char* code;
    std::array<const char*, 4> size;
    const char* area;
  } cases[] = {
      {"1", {"1.8", "1.2", "", ""}, "2.16"},
      {"", {"1.8", "1.2", "0.5", "0.2"}, "2.06"},  // no code counts 1; less c × d
      {"16", {"2", "1", "", ""}, "1.00"},
      {"15", {"1", "", "", ""}, "3.14"},
      {"1", {"9000", "1", "", ""}, "3.60"},  // the wall's whole width
      {"17", {"1", "1", "", ""}, "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    SteelPlan p;
    CpxFitting x;
    x.Name = "W1";
    x.ShapeText = c.code;
    for (size_t k = 0; k < 4; ++k) x.SizeText[k] = c.size[k];
    p.m.PlanFittings = {x};
    EXPECT_EQ(OpeningAreaText(p.m, "W1", 3.6f, 2.7f), c.area);
  }
}

TEST(SteelQuantities, AWallsFormulaIsItsAreaLessItsOpenings) {
  SteelPlan p;
  CpxFitting x;
  x.Name = "W1";
  x.ShapeText = "1";
  x.SizeText = {"1.8", "1.2", "", "", ""};
  p.m.PlanFittings = {x};
  for (int32_t wall : {0, 3}) {
    FixAllRec o;
    o.FixName = "W1";
    o.FixLink = wall;
    p.m.Cur().FixAll.push_back(o);
  }
  // A placement whose fitting name has no match in the plan's fittings adds nothing to any wall's
  // formula.
  FixAllRec unknown;
  unknown.FixName = "ZZ";
  unknown.FixLink = 0;
  p.m.Cur().FixAll.push_back(unknown);
  // Wall 0 holds W1 (2.16) and the unmatched ZZ, so only 2.16 is subtracted; wall 1 holds no
  // opening, so its formula stays W*H.
  EXPECT_EQ(WallCoveringFormula(p.m, 2, 0, 3.6f, 2.7f), "W*H-2.16");
  EXPECT_EQ(WallCoveringFormula(p.m, 2, 1, 3.6f, 2.7f), "W*H");
}

// Two floors' coverings: floor 2 one column covering of 12 faces, floor 3
// two; the plan keeps no members, so that the lists build no objects.
void TwoFloors(SteelPlan& p) {
  // With floor 2's members cleared, the lists build no objects and show only the coverings set
  // here.
  p.m.Floor(2).PlanObjects.clear();
  for (int32_t fl : {2, 3}) {
    SteelFloorWork& f = p.s.Floor(fl);
    // Floor fl gets fl − 1 coverings, and each one owns a fresh run of 12 faces from FirstFace to
    // EndFace: floor 3's runs are 0–12 and 12–24.
    for (int k = 0; k < fl - 1; ++k) {
      SteelCoveringRec r = Covering(1, "A*2", 1.5f, 0);
      r.FirstFace = static_cast<int32_t>(f.Faces.size());
      f.Faces.resize(f.Faces.size() + 12);
      r.EndFace = static_cast<int32_t>(f.Faces.size());
      f.Coverings.push_back(r);
    }
  }
}

TEST(SteelFiles, CoveringsAreWrittenPerFloorAndReadBack) {
  SteelPlan p;
  TwoFloors(p);
  SaveSteelEstimates(p.m, p.s);
  const fs::path work = p.m.WorkFolder;
  // Each covering file is a 4-byte count followed by 248 bytes per covering; floor 1, which has no
  // coverings, is still written with a count of 0.
  EXPECT_EQ(fs::file_size(work / "SteelEst1.vrb"), 4u);
  EXPECT_EQ(fs::file_size(work / "SteelEst2.vrb"), 4u + 248u);
  EXPECT_EQ(fs::file_size(work / "SteelEst3.vrb"), 4u + 2 * 248u);
  // Floor 3's face file holds its 24 faces at 32 bytes each, after the 4-byte count.
  EXPECT_EQ(fs::file_size(work / "SteelEstSpH3.vrb"), 4u + 24 * 32u);
  SteelMode back;
  LoadSteelEstimates(p.m, back);
  ASSERT_EQ(back.Floor(3).Coverings.size(), 2u);
  EXPECT_EQ(back.Floor(3).Coverings[1].FirstFace, 12);
  EXPECT_EQ(back.Floor(3).Coverings[1].Abbrev, "ロックウール");
  EXPECT_EQ(back.Floor(3).Faces.size(), 24u);
  // A clean round trip shows no message.
  EXPECT_TRUE(p.io.shown.empty());
}

TEST(SteelFiles, ADamagedCoveringFileIsRefusedWithItsName) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
  } cases[] = {
      {"count past the end", [](const fs::path& w) { WriteFileAtomic(w / "SteelEst2.vrb", std::string("\x05\0\0\0", 4)); }},
      {"a negative count", [](const fs::path& w) { WriteFileAtomic(w / "SteelEst2.vrb", std::string("\xff\xff\xff\xff", 4)); }},
      {"a face run past the faces",
       [](const fs::path& w) { WriteCountedFile(w / "SteelEstSpH2.vrb", std::vector<SteelPointRec>(1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SteelPlan p;
    TwoFloors(p);
    SaveSteelEstimates(p.m, p.s);
    c.damage(p.m.WorkFolder);
    SteelMode back;
    LoadSteelEstimates(p.m, back);
    // Each damaged file gives exactly one message, naming the file; only floor 2 is left empty,
    // and floor 3 still loads.
    ASSERT_EQ(p.io.shown.size(), 1u);
    EXPECT_NE(p.io.shown[0].text.find("SteelEst"), std::string::npos);
    EXPECT_TRUE(back.Floor(2).Coverings.empty());
    EXPECT_EQ(back.Floor(3).Coverings.size(), 2u);
  }
}

TEST(SteelLists, TheDetailListsEveryRecordOfTheChosenFloors) {
  SteelPlan p(3);
  TwoFloors(p);
  // Kind 7 with W*H = 2 × 3 gives 6.000, so with TwoFloors the three floors hold 1 + 1 + 2
  // records.
  p.s.Floor(1).Coverings.push_back(Covering(7, "W*H", 2, 3));
  const SteelGrid all = SteelResultDetail(p.m, p.s, kSteelAllFloors);
  ASSERT_EQ(all.size(), 1u + 4u);
  EXPECT_EQ(all[0][0], "No");
  EXPECT_EQ(all[0][17], " t");
  // Rows are numbered from 1 across every chosen floor, after one header row.
  for (size_t r = 1; r < all.size(); ++r) EXPECT_EQ(all[r][0], std::to_string(r));
  // Floor 1 is listed as the foundation (基礎), kind 7 as a wall (壁) and kind 1 as a column (柱); the
  // last record is on floor 3, shown as 2F, with its 1500 unit price in column 12.
  EXPECT_EQ(all[1][2], "基礎");
  EXPECT_EQ(all[1][3], "壁");
  EXPECT_EQ(all[1][5], "6.000");
  EXPECT_EQ(all[2][3], "柱");
  EXPECT_EQ(all[4][2], "2F");
  EXPECT_EQ(all[4][12], "1500");
  // Choosing only floor 2 gives the header and its one record.
  EXPECT_EQ(SteelResultDetail(p.m, p.s, 2).size(), 2u);
}

TEST(SteelLists, TotalsGroupByWorkTypeAndMaterialWithFloorsAndMoney) {
  SteelPlan p(3);
  TwoFloors(p);  // 3.000 on 1F, 3.000 twice on 2F
  SteelCoveringRec other = Covering(1, "A", 2, 0);
  other.WorkType = "塗装";
  other.Abbrev = "錆止め";
  other.SetPrice(1234 * 10000LL);
  p.s.Floor(3).Coverings.push_back(other);
  const SteelGrid g = SteelResultTotals(p.m, p.s, kSteelAllFloors);
  // The grid is a numbering row, then each work type's heading row and material rows; a blank row
  // separates the two groups.
  ASSERT_EQ(g.size(), 1u + 2u + 1u + 2u);
  EXPECT_EQ(g[0][1], "1");
  EXPECT_EQ(g[1], (std::vector<std::string>{"1", "耐火被覆", "合計", "単位", "合計金額", "基礎", "1F", "2F"}));
  // A*2 with A = 1.5 is 3.000 per record: 3.000 on 1F and 6.000 on 2F, 9.000 in all, and 9 × 1500
  // = 13,500.
  EXPECT_EQ(g[2], (std::vector<std::string>{"2", "ロックウール", "9.000", "m2", "13,500", "", "3.000", "6.000"}));
  EXPECT_EQ(g[3][0], "3");
  EXPECT_EQ(g[3][1], "");
  // 2 × 1234 = 2,468, and the material appears only in the 2F column.
  EXPECT_EQ(g[5], (std::vector<std::string>{"5", "錆止め", "2.000", "m2", "2,468", "", "", "2.000"}));
}

TEST(SteelLists, OneRecordGivesAHeaderAndOneRowAndTheCsvTwoLines) {
  SteelPlan p(2);
  p.m.Floor(2).PlanObjects.clear();
  SteelCoveringRec r = Covering(1, "A", 1, 0);
  r.Abbrev = "被覆\"A\"";
  p.s.Floor(2).Coverings.push_back(r);
  const SteelGrid g = SteelResultTotals(p.m, p.s, 2);
  ASSERT_EQ(g.size(), 3u);
  const std::string csv = SteelGridCsv(g);
  // The numbering row is not written; each field is quoted with inner quotes doubled, each line
  // ends with a comma and CRLF, and one empty line closes the text.
  EXPECT_EQ(csv,
            "\"耐火被覆\",\"合計\",\"単位\",\"合計金額\",\"基礎\",\"1F\",\r\n"
            "\"被覆\"\"A\"\"\",\"1.000\",\"m2\",\"1,500\",\"\",\"1.000\",\r\n\r\n");
  WriteSteelTotalsCsv(p.m, g);
  auto bytes = ReadFileBytes(p.m.WorkFolder / "総集計.csv");
  ASSERT_TRUE(bytes.has_value());
  // The file holds the CSV text converted to CP932.
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), ToCp932(csv));
}

TEST(SteelLists, MoreWorkTypesThanTheListHoldsAreRefused) {
  SteelPlan p(2);
  p.m.Floor(2).PlanObjects.clear();
  // kSteelMaxWorkTypes + 1 distinct work types are one more than the list can hold, so no grid is
  // built and one message is shown.
  for (int k = 0; k <= kSteelMaxWorkTypes; ++k) {
    SteelCoveringRec r = Covering(1, "A", 1, 0);
    r.WorkType = "工種" + std::to_string(k);
    p.s.Floor(2).Coverings.push_back(r);
  }
  EXPECT_TRUE(SteelResultTotals(p.m, p.s, 2).empty());
  EXPECT_EQ(p.io.shown.size(), 1u);
}

}  // namespace
}  // namespace vorb::test
