/*
 * Tests the pre-run data check over a CalcRun built in memory. CheckLoadedInputs lists bar pitches
 * below 100 and names found on the floor plans but missing from the member lists, and
 * CheckPlanAgainstLists loads the project's files before checking. The fixture fills run.Plans and
 * run.Extra.FixAll by floor entry. Each missing entry is compared as floor, kind and name, with
 * kind and name left-padded with blanks to 10 characters.
 */
#include <gtest/gtest.h>

#include "calc/basis/DataCheck.h"
#include "framing/FszFiles.h"
#include "shell/Global.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

// A project with one basement floor: entries 1 基礎, 2 B1F, 3 1F, 4 2F.
struct CheckFixture {
  CalcRun run;
  // Floor names are indexed from 1, and entry 0 stays empty; entry 1 is the foundation and entry 2
  // is the one basement floor.
  CheckFixture() {
    run.W.FloorCount = 4;
    run.Header.BasementFloors = 1;
    const char* names[] = {"", "基礎", "B1F", "1F", "2F"};
    for (size_t f = 1; f <= 4; ++f) run.W.FloorNames[f] = names[f];
  }
  CalcPlanFloor& Plan(int32_t f) { return run.Plans[static_cast<size_t>(f)]; }
  void Node(int32_t f, const std::string& name) {
    FszMemberRec m;
    m.Name = name;
    Plan(f).Members.push_back(m);
  }
  // Returns the stored line so that a test can set its Kind or StColumnW after adding it.
  FszGbwRec& Line(int32_t f, const std::string& girder, const std::string& wall = {}) {
    FszGbwRec g;
    g.Name = girder;
    g.WallName = wall;
    Plan(f).Lines.push_back(g);
    return Plan(f).Lines.back();
  }
  void Opening(int32_t f, const std::string& name, int32_t code) {
    // Builds a 72-byte opening record with a 12-byte name field at 8 and a 32-bit code at 24; the
    // other bytes stay zero.
    std::array<uint8_t, 72> raw{};
    RecordWriter w{std::span<uint8_t>(raw)};
    w.Str(8, 12, name);
    w.I32(24, code);
    run.Extra.FixAll[static_cast<size_t>(f)].push_back(raw);
  }
  template <class R>
  static R Named(const std::string& name) {
    R r;
    r.Name = name;
    return r;
  }
  std::vector<std::string> Rows(bool listAll = true) const {
    std::vector<std::string> rows;
    for (const auto& m : CheckLoadedInputs(run, listAll).Missing) rows.push_back(m.FloorName + "|" + m.Kind + "|" + m.Name);
    return rows;
  }
};

// The padding matches how the check stores kind and name, as the loaded-files test reads a padded
// name.
std::string Row(const std::string& floor, const std::string& kind, const std::string& name) {
  return floor + "|" + PadLeftBlanks(kind, 10) + "|" + PadLeftBlanks(name, 10);
}

TEST(DataCheck, BarsAtAPitchBelow100AreListedWithEveryOffendingSlot) {
  CheckFixture fx;
  // A slot is a pitch when IsPitch is 1, and Count1 then holds the pitch; with IsPitch left at 0,
  // Count1 counts bars.
  auto pitch = [](int32_t kind, int32_t p) {
    RebarSlot s;
    s.Kind1 = kind;
    s.Count1 = p;
    s.IsPitch = 1;
    return s;
  };
  FootingLstRec f = CheckFixture::Named<FootingLstRec>("F1");
  f.Slots[2] = pitch(3, 75);
  f.Slots[4] = pitch(3, 50);
  f.Slots[5] = pitch(3, 100);  // 100 is enough
  FootingLstRec counted = CheckFixture::Named<FootingLstRec>("F2");
  counted.Slots[0].Kind1 = 3;
  counted.Slots[0].Count1 = 4;  // four bars, not a pitch
  FootingLstRec noBar = CheckFixture::Named<FootingLstRec>("F3");
  noBar.Slots[0] = pitch(0, 50);
  fx.run.Lists.Footing = {f, counted, noBar};
  ColumnLstRec c = CheckFixture::Named<ColumnLstRec>("C1");
  c.Slots[4] = pitch(2, 90);  // the first of the six examined
  c.Slots[3] = pitch(2, 10);  // not examined
  fx.run.Lists.Column[3] = {c};
  BColumnLstRec bc = CheckFixture::Named<BColumnLstRec>("BC1");
  bc.Slots[9] = pitch(2, 80);
  fx.run.Lists.BColumn[2] = {bc};
  fx.run.Lists.BColumn[4] = {bc};  // above the floors of base columns
  GirderLstRec g = CheckFixture::Named<GirderLstRec>("G1");
  g.Slots[12] = pitch(2, 60);  // slot 13, stored seventh
  g.Slots[0] = pitch(2, 60);   // slot 1, not examined
  fx.run.Lists.Girder[4] = {g};
  SlabLstRec s = CheckFixture::Named<SlabLstRec>("S1");
  VoidLstRec v;
  v.TieSlots[7] = pitch(1, 95);
  fx.run.Lists.Slab = {s};
  fx.run.Lists.SlabVoid = {v};
  WallLstRec w = CheckFixture::Named<WallLstRec>("W1");
  w.Slots[6] = pitch(1, 99);
  w.Slots[7] = pitch(1, 99);  // not examined
  fx.run.Lists.Wall = {w};

  std::vector<std::string> got;
  for (const auto& p : CheckLoadedInputs(fx.run, true).Pitches)
    got.push_back(p.FloorName + "|" + p.Kind + "|" + p.Name + "|" + p.Pitches);
  // A member's pitches are joined in slot order, giving @75@50 for F1. Footings, slabs and walls
  // carry no floor name. The void's tie pitch appears on the row of slab S1, and BC1 is listed
  // only on B1F.
  EXPECT_EQ(got, (std::vector<std::string>{"|基礎|F1|@75@50", "B1F|基礎柱|BC1|@80", "1F|柱|C1|@90", "2F|梁|G1|@60",
                                           "|スラブ|S1|@95", "|壁|W1|@99"}));
}

TEST(DataCheck, PlanNamesMissingFromTheListsAreListedOncePerFloorAndSection) {
  CheckFixture fx;
  auto& l = fx.run.Lists;
  l.Footing = {CheckFixture::Named<FootingLstRec>("F1")};
  l.Column[3] = {CheckFixture::Named<ColumnLstRec>("C1")};
  l.Girder[1] = {CheckFixture::Named<GirderLstRec>("FG1"), CheckFixture::Named<GirderLstRec>("FG2"),
                 CheckFixture::Named<GirderLstRec>("FG3"), CheckFixture::Named<GirderLstRec>("FG4")};
  for (const char* n : {"なし", "", "F5", "F1"}) {
    NunoLstEntry e;
    e.Name = n;
    l.Nuno[1].push_back(e);
  }
  l.Girder[3] = {CheckFixture::Named<GirderLstRec>("G1")};
  l.Wall = {CheckFixture::Named<WallLstRec>("W1")};
  fx.run.Tateg = {{"AW1", "", "", {}}};

  fx.Node(1, "F1");
  fx.Node(1, "f1");  // no case folding
  fx.Node(1, "DummyN");
  fx.Node(1, "C7");  // no columns on the foundation
  for (const char* n : {"FG1", "FG2", "FG3", "FG4", "G1"}) fx.Line(1, n);
  for (int i = 0; i < 3; ++i) fx.Node(2, "F9");
  fx.Node(3, "F9");  // above the floors of footings
  fx.Node(3, "C1");
  fx.Node(3, "C2");
  fx.Node(4, "C2");
  fx.Line(3, "G1", "W1");
  fx.Line(3, "G2", "W2");
  fx.Line(3, "G2");
  fx.Line(3, "FG9");  // looked up among the foundation girders
  fx.Line(3, "G8").Kind = -1;
  fx.Line(3, "", "W3").StColumnW = -2;
  FszSlabRec region;
  region.Name = "S5";
  fx.Plan(3).SlabRegions = {region};
  fx.Plan(3).RPlateRegions = {region};
  for (auto [name, code] : {std::pair{"AW1xx", 200}, std::pair{"AW2", 3}, std::pair{"FX1", 0}, std::pair{"fx-2", 0},
                            std::pair{"A*1", 0}, std::pair{"ab", 200}})
    fx.Opening(3, name, code);

  // Rows follow floor order. f1 is missing because names are not case-folded. F5 comes from the
  // 布基礎 list, while なし and the empty entry are skipped. G2 appears once for two lines, and S5 once
  // for each region kind. Of the openings only AW2 appears, and G8, W3, DummyN and C7 add nothing.
  EXPECT_EQ(fx.Rows(), (std::vector<std::string>{
                           Row("基礎", "基礎", "f1"), Row("基礎", "梁", "G1"), Row("基礎", "布基礎", "F5"),
                           Row("B1F", "基礎", "F9"), Row("1F", "柱", "C2"), Row("1F", "梁", "G2"),
                           Row("1F", "梁", "FG9"), Row("1F", "耐圧版", "S5"), Row("1F", "スラブ", "S5"),
                           Row("1F", "壁", "W2"), Row("1F", "建具開口", "AW2"), Row("2F", "柱", "C2")}));

  // Before a run the check stops at the first missing name.
  DataCheckResult r = CheckLoadedInputs(fx.run, false);
  // With listAll false the check reports only whether every name matched and collects no rows.
  EXPECT_FALSE(r.NamesMatched);
  EXPECT_TRUE(r.Missing.empty());
}

TEST(DataCheck, ProjectsWithoutListsOrPlans) {
  CheckFixture fx;
  EXPECT_TRUE(CheckLoadedInputs(fx.run, false).NamesMatched);  // no plans: nothing missing
  fx.Node(2, "F1");
  // With empty lists, the footing node on entry 2 is missing from the footing section and is
  // listed under B1F.
  EXPECT_EQ(fx.Rows(), std::vector<std::string>{Row("B1F", "基礎", "F1")});
}

TEST(DataCheck, TheCheckLoadsTheProjectsFilesFirst) {
  test::TempHome home;
  test::ScriptedUserIO io;
  CheckFixture fx;
  fx.run.Work = home.Sub("Tmp");
  fx.run.Lists.Footing = {CheckFixture::Named<FootingLstRec>("F1")};  // replaced by the (empty) files
  FszFloor plan;
  FszMemberRec m;
  m.Name = "F1";
  plan.Column = {m};
  auto bytes = EncodeFszFile(plan);
  // Fsz1.vrb holds the plan of entry 1. Its column F1 is reported missing because the check
  // reloads the lists from the work folder, which replaces the F1 set in memory.
  test::WriteBytes(fx.run.Work / "Fsz1.vrb", std::string(bytes.begin(), bytes.end()));
  DataCheckResult r = CheckPlanAgainstLists(fx.run, true);
  EXPECT_TRUE(r.Loaded);
  ASSERT_EQ(r.Missing.size(), 1u);
  EXPECT_EQ(r.Missing[0].Name, PadLeftBlanks("F1", 10));

  // A two-byte Fsz2.vrb cannot be decoded, so loading fails, Loaded is false, and the message
  // shown to the user names the file.
  test::WriteBytes(fx.run.Work / "Fsz2.vrb", std::string(2, '\0'));
  r = CheckPlanAgainstLists(fx.run, true);
  EXPECT_FALSE(r.Loaded);
  EXPECT_NE(io.LastText().find("Fsz2.vrb"), std::string::npos);
}

}  // namespace
}  // namespace vorb
