/*
 * Checks the stair pass and the misc-part pass Zatsu_Calc against files in a temporary work
 * folder. PassFixture gives both passes floor entry 3 named 2F, misc part names by number, rebar
 * kind 2 as D13 and concrete kind 0 as Fc21. Each test sets PartIndex before calling a pass. The
 * second test writes the slab and wall files that a misc part reads, then checks what the pass
 * turns them into.
 */
#include <gtest/gtest.h>

#include "calc/basis/CalcFiles.h"
#include "calc/MiscPass.h"
#include "calc/StairPass.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

struct PassFixture {
  test::TempHome home;
  test::ScriptedUserIO io;
  CalcRun run;
  PassFixture() {
    run.Work = home.Sub("Tmp");
    run.W.FloorCount = 3;
    run.W.FloorIndex = 3;
    run.W.FloorNames[3] = "2F";
    // Index n names misc part n; part 2 appears in its output as ﾊﾞﾙｺﾆｰ.
    run.W.ZatsuPartNames = {"", "庇", "ﾊﾞﾙｺﾆｰ", "雑３"};
    run.W.Range = &run.RangeData;
    run.RangeData.RebarName[2] = "D13";
    run.W.Specs.Type.ConName[0] = "Fc21";
  }
  std::string Bytes(const std::string& name) const { return test::ReadBytes(run.Work / name); }
};

TEST(StairMiscPass, EmptyPassesWriteEmptyListsAndStairsNoSubFile) {
  PassFixture fx;
  fx.run.W.PartIndex = kPartStair;
  fx.run.W.Lists.SubLines.resize(2);  // what an earlier pass left: not the stair's
  Stair_Calc(fx.run);
  const std::string first = fx.Bytes("STR-Level1_3.vrb") + fx.Bytes("STR-Level2_3.vrb");
  // An empty list file is a 4-byte zero count, so two empty lists give eight zero bytes. No stair
  // sub file appears even though SubLines is not empty.
  EXPECT_EQ(first, std::string(8, '\0'));
  EXPECT_FALSE(fs::exists(fx.run.Work / "STR-Sub_3.vrb"));
  EXPECT_TRUE(fs::exists(fx.run.Work / "BukkenMain.vrb"));
  Stair_Calc(fx.run);  // nothing accumulates
  EXPECT_EQ(fx.Bytes("STR-Level1_3.vrb") + fx.Bytes("STR-Level2_3.vrb"), first);

  for (int32_t n = 1; n <= 3; ++n) {
    // Misc part n runs with part index kPartStair + n and writes three empty Zn- files.
    fx.run.W.PartIndex = kPartStair + n;
    Zatsu_Calc(fx.run, n);
    const std::string z = "Z" + std::to_string(n);
    for (const char* kind : {"-Level1_3.vrb", "-Level2_3.vrb", "-Sub_3.vrb"})
      EXPECT_EQ(fx.Bytes(z + kind), std::string(4, '\0')) << z << kind;
  }
}

TEST(StairMiscPass, SlabsAndWallsDivertedToAMiscPartAreItsResults) {
  PassFixture fx;
  const int32_t f = 3;
  auto block = [](const std::string& name) {
    MemberBlock b;
    b.Name = name;
    b.Conc.Kind = 0;
    b.Conc.Formula = "6.00*4.00*0.15";
    b.Conc.Product = "=3.60*1";
    b.Conc.Qty = "3.60";
    b.BarRowName[0] = "短辺";
    b.BarRowKind[0] = "D13";
    b.BarRowQty[0] = "10.00";
    return b;
  };
  auto result = [](const std::string& name, const char* conc) {
    ResultRec r;
    r.Name = name;
    r.MemberCount = 1;
    r.Concrete[0] = conc;
    return r;
  };
  SubLine sub;
  sub.Text1 = "CK1 内訳";
  // Misc part 2 gets block, sub and result files diverted from slabs, and block and result files
  // from walls, all for member CK1 on floor 3.
  WriteResultList(fx.run.Work, ZatsuBlockFileName(kPartSlab, 2, f), std::vector<MemberBlock>{block("CK1")});
  WriteResultList(fx.run.Work, ZatsuSubFileName(kPartSlab, 2, f), std::vector<SubLine>{sub});
  WriteResultList(fx.run.Work, ZatsuResultFileName(kPartSlab, 2, f), std::vector<ResultRec>{result("CK1", "3.60")});
  WriteResultList(fx.run.Work, ZatsuBlockFileName(kPartWall, 2, f), std::vector<MemberBlock>{block("CK1")});
  WriteResultList(fx.run.Work, ZatsuResultFileName(kPartWall, 2, f), std::vector<ResultRec>{result("CK1", "1.20")});
  // Another misc part's files are not this one's.
  WriteResultList(fx.run.Work, ZatsuResultFileName(kPartSlab, 1, f), std::vector<ResultRec>{result("XX", "9.00")});

  fx.run.W.PartIndex = kPartMisc2;
  Zatsu_Calc(fx.run, 2);
  auto l1 = ReadResultList<Level1Line>(fx.run.Work, "Z2-Level1_3.vrb");
  ASSERT_EQ(l1.size(), 6u);  // header, concrete and bar of each block
  for (const auto& l : l1) {
    // Every line carries part code 9 and the name from ZatsuPartNames[2], not that of the slab or
    // wall part.
    EXPECT_EQ(l.PartCode, 9);
    EXPECT_EQ(l.PartName, "ﾊﾞﾙｺﾆｰ");
  }
  // Concrete kind 0 prints as Fc21 from the specification; lines are classed 0 for the header, 101
  // for concrete and 2101 for bars.
  EXPECT_EQ(DumpLevel1({l1.begin(), l1.begin() + 3}),
            "0|CK1||||||\n101|コンクリート|Fc21||6.00*4.00*0.15|=3.60*1|3.60|\n2101|鉄筋|短辺|D13|||10.00|\n");
  // Slab and wall records of the same name stay apart.
  auto l2 = ReadResultList<Level2Rec>(fx.run.Work, "Z2-Level2_3.vrb");
  ASSERT_EQ(l2.size(), 2u);
  EXPECT_EQ(l2[0].Concrete[0], "3.60");
  EXPECT_EQ(l2[1].Concrete[0], "1.20");
  EXPECT_EQ(l2[0].PartCode, 9);
  // Only the slab wrote a sub file, so a single sub line comes through.
  auto subs = ReadResultList<SubLine>(fx.run.Work, "Z2-Sub_3.vrb");
  ASSERT_EQ(subs.size(), 1u);
  EXPECT_EQ(subs[0].Text1, "CK1 内訳");
}

}  // namespace
}  // namespace vorb
