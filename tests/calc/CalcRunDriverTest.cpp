/*
 * Tests RunCalculation and the helpers around it against a small prepared project of three floor
 * entries. Each RunFixture swaps in stub part passes that log "pass F P" and an observer that logs
 * open, close and show lines. The tests compare that log, the returned RunOutcome, the messages
 * the ScriptedUserIO recorded and the files left in run.Work. Error, abort and refusal cases check
 * how far a run got, and which files it must not have written, by where the log stops and which
 * files exist. A few tests call the option checks, SoundConditions or WriteEndOfRunFiles directly,
 * without a full run.
 */
#include <gtest/gtest.h>

#include "calc/CalcRunDriver.h"
#include "calc/basis/CalcSpecs.h"
#include "calc/basis/RunTotals.h"
#include "calc/basis/CalcFiles.h"
#include "framing/FszFiles.h"
#include "specs/OptCalData.h"
#include "calc/SmallRun.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// A project of three floor entries (基礎, 1F, 2F) with the shared
// specification in the program folder, stub part passes that log what
// they are called for, and an observer that logs the progress window.
struct RunFixture {
  // Temporary home for the fixture's folders; its path and its Tmp subfolder are both handed to
  // PrepareSmallRun.
  test::TempHome home;
  // Records every message shown, in order, and hands out the queued answers in io.answers when the
  // run asks a question.
  test::ScriptedUserIO io;
  CalcRun run;
  RunSettings settings;
  // Indexed by part number 1..kPartCount; the constructor fills only those slots, leaving index 0
  // as it was.
  PartCalculators calc;
  RunObserver observer;
  // One entry per call, in call order, so a test can check that "open" comes first and "close"
  // comes last.
  std::vector<std::string> log;
  // Zero-filled specification block of the record's full size; tests may patch bytes in it and
  // then call WriteSpec.
  std::string specType = std::string(ShiyoTypeBlockRec::kSize, '\0');

  RunFixture() {
    test::PrepareSmallRun(run, home.Sub("Tmp"), home.Path(), specType);
    for (int32_t p = 1; p <= kPartCount; ++p)
      calc[static_cast<size_t>(p)] = [this, p](CalcRun& r) {
        log.push_back("pass " + std::to_string(r.W.FloorIndex) + " " + std::to_string(p));
        EXPECT_EQ(r.W.PartIndex, p);
      };
    observer.OpenProgress = [this] { log.push_back("open"); };
    observer.CloseProgress = [this] { log.push_back("close"); };
    observer.ShowPartProgress = [this](const std::string& s) { log.push_back("show " + s); };
  }
  // Edits to specType reach the run only through this call, which overwrites the specification
  // file in ProgramDir.
  void WriteSpec() { test::WriteBytes(run.ProgramDir / "ShiyoTypeNew.vrb", specType); }

  // Argument order is range, part, floor; a whole-project run passes only the range and gets part
  // 0 and floor 1.
  RunOutcome Run(int32_t range, int32_t part = 0, int32_t floor = 1) {
    return RunCalculation(run, {range, part, floor}, settings, calc, observer);
  }
  std::vector<std::string> Passes() const {
    std::vector<std::string> p;
    for (const auto& l : log)
      if (l.starts_with("pass")) p.push_back(l.substr(5));
    return p;
  }
  bool Has(const std::string& name) const { return fs::exists(run.Work / name); }
  // Files the run wrote into the work folder.
  size_t FileCount() const {
    size_t n = 0;
    // Counts every entry one level deep, so a test that expects 0 needs the work folder to be
    // completely empty.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(run.Work)) ++n;
    return n;
  }
};

// Builds the expected entries in Passes() form, e.g. FloorPasses(2, {5, 6}) gives {"2 5", "2 6"}.
std::vector<std::string> FloorPasses(int32_t f, std::initializer_list<int32_t> parts) {
  std::vector<std::string> out;
  for (int32_t p : parts) out.push_back(std::to_string(f) + " " + std::to_string(p));
  return out;
}

TEST(CalcRunDriver, RangesRunTheirPassesInOrderWithTheirProgressLines) {
  struct Case {
    const char* what;
    int32_t range, part, floor;
    std::vector<std::string> passes;
    std::vector<std::string> shown;  // progress lines
  };
  auto concat = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // The order in which a whole floor's eleven parts are expected to run; part 7 comes first, not
  // part 1.
  const std::initializer_list<int32_t> full = {7, 5, 6, 4, 1, 2, 3, 8, 9, 10, 11};
  // Part numbers and floor indexes outside the project (part 0, part 12, floor 4 of three) still
  // complete, but run no pass and show no line.
  const Case cases[] = {
      {"全部", kRangeAll, 0, 1, concat({FloorPasses(1, full), FloorPasses(2, full), FloorPasses(3, full)}), {}},
      {"階別 1F", kRangeFloor, 3, 2, FloorPasses(2, full), {}},
      {"部位別 梁", kRangePart, 4, 1,
       concat({FloorPasses(1, {5, 6, 4}), FloorPasses(2, {5, 6, 4}), FloorPasses(3, {5, 6, 4})}),
       {"show 基礎   梁", "show 1F   梁", "show 2F   梁"}},
      {"場所別 基礎 on 2F", kRangePlace, 1, 3, FloorPasses(3, {7, 4, 1}), {"show 2F   基礎"}},
      {"場所別 基礎柱", kRangePlace, 2, 2, FloorPasses(2, {7, 2}), {"show 1F   基礎柱"}},
      {"場所別 雑部２", kRangePlace, 10, 1, FloorPasses(1, {10}), {"show 基礎   雑２"}},
      {"no part chosen", kRangePart, 0, 1, {}, {}},
      {"part beyond 11", kRangePlace, 12, 1, {}, {}},
      {"floor beyond the project", kRangeFloor, 1, 4, {}, {}},
  };
  for (const Case& c : cases) {
    RunFixture fx;
    EXPECT_EQ(fx.Run(c.range, c.part, c.floor), RunOutcome::Completed) << c.what;
    EXPECT_EQ(fx.Passes(), c.passes) << c.what;
    std::vector<std::string> shown;
    for (const auto& l : fx.log)
      if (l.starts_with("show")) shown.push_back(l);
    // For whole-project and whole-floor runs the show text differs per part, so only the count is
    // checked, plus the first line, which names the chosen floor with 壁.
    if (c.range == kRangeAll || c.range == kRangeFloor) {
      // Every pass of a full floor is announced with its own part.
      EXPECT_EQ(shown.size(), c.passes.size()) << c.what;
      if (!shown.empty()) {
        EXPECT_EQ(shown[0], "show " + fx.run.W.FloorNames[static_cast<size_t>(c.floor)] + "   壁");
      }
    } else {
      EXPECT_EQ(shown, c.shown) << c.what;
    }
    EXPECT_EQ(fx.log.front(), "open") << c.what;
    EXPECT_EQ(fx.log.back(), "close") << c.what;
    // The finish message is the last text shown even when no pass ran.
    EXPECT_EQ(fx.io.LastText(), kRunFinishedMessage) << c.what;
    EXPECT_TRUE(fx.Has("ResultOut4.vrb")) << c.what;  // also when nothing was calculated
  }
}

TEST(CalcRunDriver, MiscRoutingOptionsAreChecked) {
  struct Case {
    const char* what;
    ZatsuRouting slab, wall;
    const char* message;
  };
  // An empty message means the routing was accepted. A prefix needs a nonzero target, and two
  // prefixes of one routing clash when one starts the other, e.g. A and AB. The comparison is
  // case-sensitive ("a" against "A" passes), and the slab and wall routings are checked
  // separately.
  const Case cases[] = {
      {"prefix without target", {"A", "", 0, 0}, {}, kZatsuTargetMissingMessage},
      {"second wall prefix without target", {"A", "", 1, 0}, {"W", "K", 2, 0}, kZatsuTargetMissingMessage},
      {"target without prefix", {"", "", 2, 3}, {}, ""},
      {"slab prefixes A and AB", {"A", "AB", 1, 2}, {}, kZatsuPrefixClashMessage},
      {"wall prefixes equal", {}, {"K", "K", 1, 2}, kZatsuPrefixClashMessage},
      {"slab prefixes A and B", {"A", "B", 1, 2}, {}, ""},
      {"case counts", {"a", "A", 1, 2}, {}, ""},
      {"slab A and wall A", {"A", "", 1, 0}, {"A", "", 2, 0}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckZatsuOptions(c.slab, c.wall), c.message) << c.what;
  // At most two bytes are kept, and a multibyte character is never split: 雑 takes two bytes and
  // fills the cut, while "A雑" keeps only "A".
  EXPECT_EQ(ZatsuPrefixOf("ABC"), "AB");
  EXPECT_EQ(ZatsuPrefixOf("雑部X"), "雑");
  EXPECT_EQ(ZatsuPrefixOf("A雑"), "A");  // never half a character
  EXPECT_EQ(CheckSpanPanel(true), kSpanPanelOpenMessage);
  EXPECT_EQ(CheckSpanPanel(false), "");

  // A refused run stops before the progress window, a pass or a file.
  for (int which = 0; which < 3; ++which) {
    RunFixture fx;
    if (which == 0) fx.settings.Cond.SlabRouting = {"C", "", 0, 0};
    if (which == 1) fx.settings.Cond.WallRouting = {"WXY", "WX", 1, 1};  // cut to "WX" before the check
    if (which == 2) fx.settings.SpanPanelOpen = true;
    EXPECT_EQ(fx.Run(kRangeAll), RunOutcome::Refused);
    EXPECT_TRUE(fx.log.empty());
    EXPECT_EQ(fx.FileCount(), 0u);
    ASSERT_EQ(fx.io.shown.size(), 1u);
    EXPECT_EQ(fx.io.shown[0].kind, MsgKind::Plain);
  }
}

TEST(CalcRunDriver, ASpecificationSetOutsideTheFiveStopsBeforeAnyPass) {
  // Both values lie outside the accepted set; the run opens and closes the progress window, shows
  // only kSpecSetMessage and writes nothing.
  for (int32_t bad : {5, -1}) {
    RunFixture fx;
    // The wall table of the top floor entry.
    test::PutI32(fx.specType, 708 + 4 * static_cast<size_t>(ShiyoTypeBase(kShiyoWall) + 3 - 1), bad);
    fx.WriteSpec();
    EXPECT_EQ(fx.Run(kRangeAll), RunOutcome::SpecSetFault);
    EXPECT_EQ(fx.log, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(fx.io.Texts(), std::vector<std::string>{kSpecSetMessage});
    EXPECT_EQ(fx.FileCount(), 0u);
  }
}

TEST(CalcRunDriver, AnAbortKeepsEarlierFilesAndWritesNoTotals) {
  RunFixture fx;
  // Replaces the logging stub: the wall pass only writes a four-byte file per floor, so its calls
  // do not appear in Passes().
  fx.calc[kPartWall] = [&](CalcRun& r) {
    test::WriteBytes(r.Work / ("W-Level1_" + std::to_string(r.W.FloorIndex) + ".vrb"), std::string(4, '\0'));
  };
  fx.calc[kPartGirder] = [&](CalcRun& r) {
    fx.log.push_back("pass " + std::to_string(r.W.FloorIndex) + " 4");
    // Floor 2's wall pass has already run before its girder pass, so W-Level1_2 survives; floor 3
    // never starts.
    if (r.W.FloorIndex == 2) r.W.CalcAbort = true;
  };
  EXPECT_EQ(fx.Run(kRangeAll), RunOutcome::Aborted);
  auto passes = fx.Passes();
  ASSERT_FALSE(passes.empty());
  EXPECT_EQ(passes.back(), "2 4");
  EXPECT_EQ(fx.log.back(), "close");
  EXPECT_TRUE(fx.Has("W-Level1_2.vrb"));
  EXPECT_FALSE(fx.Has("W-Level1_3.vrb"));
  // An aborted run writes none of the end-of-run files and shows no message at all, not even the
  // finish message.
  for (const char* f : {"ResultOut4.vrb", "ZatsuOption.vrb", "GasString.vrb", "Print.ini"}) EXPECT_FALSE(fx.Has(f)) << f;
  EXPECT_TRUE(fx.io.shown.empty());
}

TEST(CalcRunDriver, ACompletedRunWritesTotalsAndFlagFilesByteForByte) {
  RunFixture fx;
  // Real pass implementations replace the stubs, so the end-of-run files hold the totals of a real
  // run.
  fx.calc = BuiltPartCalculators();  // stairs and misc parts: empty passes
  fx.settings.Cond.GirderSeparate = true;
  fx.settings.Cond.ColumnBarsUp1m = true;
  fx.settings.Cond.GasJointPattern = 2;
  fx.settings.Cond.SlabRouting = {"CK", "雑", 2, 3};
  fx.settings.Cond.WallRouting = {"PA", "", 1, 0};
  fx.settings.Cond.YoboriPattern = 3;
  fx.settings.Cond.KgOutput = 1;
  fx.settings.Cond.LossRateOn = 1;
  EXPECT_EQ(fx.Run(kRangeAll), RunOutcome::Completed);
  EXPECT_EQ(fx.io.Texts(), std::vector<std::string>{kRunFinishedMessage});

  auto bytes = [&](const char* name) { return test::ReadBytes(fx.run.Work / name); };
  EXPECT_EQ(bytes("ResultOut4.vrb").size(), 190960u);
  EXPECT_EQ(bytes("IsGBSeperate.vrb"), std::string(1, '\1'));
  EXPECT_EQ(bytes("IsColumn1m.vrb"), std::string(1, '\1'));
  EXPECT_EQ(bytes("IsGJointSpecial.vrb"), std::string(1, '\0'));
  // A four-byte little-endian integer holding GasJointPattern 2.
  EXPECT_EQ(bytes("GasJointPtn.vrb"), std::string("\2\0\0\0", 4));

  // 28 bytes that interleave the two routings: slab prefix at 0, wall prefix at 3, their third
  // fields at 6 and 10, their second prefixes at 14 and 17, and their fourth fields at 20 and 24.
  // Tracing {"CK","雑",2,3} and {"PA","",1,0} through these offsets gives the expected values
  // below.
  std::string z = bytes("ZatsuOption.vrb");
  ASSERT_EQ(z.size(), 28u);
  EXPECT_EQ(test::Str(z, 0), "CK");
  EXPECT_EQ(test::Str(z, 3), "PA");
  EXPECT_EQ(test::I32(z, 6), 2);
  EXPECT_EQ(test::I32(z, 10), 1);
  EXPECT_EQ(test::Str(z, 14), "\x8e\x47");  // 雑 in cp932
  EXPECT_EQ(test::Str(z, 17), "");
  EXPECT_EQ(test::I32(z, 20), 3);
  EXPECT_EQ(test::I32(z, 24), 0);

  std::string g = bytes("GasString.vrb");
  // 57 labels in fixed 11-byte slots, so label i starts at byte i * 11.
  ASSERT_EQ(g.size(), 57u * 11);
  EXPECT_EQ(test::Str(g, 0), "D10");
  EXPECT_EQ(test::Str(g, 20 * 11), "D10/D13");
  EXPECT_EQ(test::Str(g, 21 * 11), "D10/D16");
  EXPECT_EQ(test::Str(g, 56 * 11), "S16/ABCDE");  // the last label, cut to 9 bytes

  // Nine values, each ended by CR LF.
  EXPECT_EQ(bytes("Print.ini"), "0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n1\r\n2\r\n0\r\n");

  // The stair and misc passes with nothing to count write empty lists.
  for (const char* f : {"STR-Level1_1.vrb", "STR-Level2_3.vrb", "Z1-Level1_2.vrb", "Z3-Sub_3.vrb"})
    EXPECT_EQ(bytes(f), std::string(4, '\0')) << f;
  EXPECT_FALSE(fx.Has("STR-Sub_1.vrb"));
}

TEST(CalcRunDriver, StairOptionItemsReachTheRunTotals) {
  RunFixture fx;
  fx.calc = BuiltPartCalculators();
  OptionRec o;
  o.Name = "ST1";
  o.Member = 2;
  o.FromFL = 2;
  o.ToFL = 3;
  o.ConRows[0] = {1, "0.45", "2", ""};
  OptCountBlock counts;
  counts.Count[kOptStair] = 1;
  // A count file listing one stair option, then the option record itself, both placed in the work
  // folder before the run.
  WriteBlockFile(fx.run.Work / kOptCountFile, counts);
  WriteBlockFile(fx.run.Work / OptFileName(kOptStair), o);
  EXPECT_EQ(fx.Run(kRangeAll), RunOutcome::Completed);
  EXPECT_EQ(DumpResultFile(fx.run.Work, "STR-Level2_2.vrb"), "ST1|2| c0=1.80\n");
  const std::string out4 = test::ReadBytes(fx.run.Work / "ResultOut4.vrb");
  // 3.60 is twice the 1.80 written for a single floor.
  EXPECT_EQ(test::Str(out4, 31 * (11 * 100 + 0)), "3.60");  // stairs, concrete kind 1, both floors
}

// The totals a run hands on are built over those of the thread's earlier
// runs: a run of fewer floors must show nothing of the floors it does not
// have, and a run started from inside the handing-on must not disturb the
// totals being handed on.
TEST(CalcRunDriver, TotalsHoldNothingOfAnEarlierRunOrOfARunInsideTheirHandingOn) {
  RunFixture fx;
  // Part index 5 and floor index 3; the level-2 record is written for floor 3 only.
  const size_t column = 5, floor3 = 3;
  Level2Rec r;
  r.MemberName = "C1";
  r.Concrete[0] = "1.50";
  r.Welds[0] = "4.0";
  r.Earthwork[2] = "0.30";
  WriteResultList(fx.run.Work, ResultFileName(Level2PrefixOfKind(column), 3), std::vector<Level2Rec>{r});
  auto floorTexts = [&](const RunTotals& t, size_t f) {
    std::string s = t.PartFloorConc[column][f][0] + "|" + t.PartFloorWelds[column][f][0] + "|" +
                    t.PartFloorEarth[2][column][f] + "|" + t.PartFloorRebar[column][f][99];
    return s;
  };
  std::vector<std::string> seen;
  // Each call records floor 3's totals next to floor 2's. An empty string shows a floor the run
  // does not have, and "0.00" shows a floor it has but with nothing in it.
  auto keep = [&](const RunTotals& t) { seen.push_back(floorTexts(t, floor3) + " / " + floorTexts(t, 2)); };

  // The callback receives the totals this call has just built.
  WriteEndOfRunFiles(fx.run, keep);
  fx.run.W.FloorCount = 2;
  WriteEndOfRunFiles(fx.run, keep);
  fx.run.W.FloorCount = 3;
  // The nested two-floor call inside the callback must not change the outer totals: keep(outer)
  // still sees 1.50 for floor 3 afterwards.
  WriteEndOfRunFiles(fx.run, [&](const RunTotals& outer) {
    fx.run.W.FloorCount = 2;
    WriteEndOfRunFiles(fx.run, keep);
    keep(outer);
  });
  fx.run.W.FloorCount = 2;
  WriteEndOfRunFiles(fx.run, keep);
  EXPECT_EQ(seen, (std::vector<std::string>{"1.50|4.0|0.30|0.00 / 0.00|0.0|0.00|0.00",
                                            "||| / 0.00|0.0|0.00|0.00",
                                            "||| / 0.00|0.0|0.00|0.00",  // the run inside
                                            "1.50|4.0|0.30|0.00 / 0.00|0.0|0.00|0.00",
                                            "||| / 0.00|0.0|0.00|0.00"}));
}

TEST(CalcRunDriver, ErrorsStopTheRunWithAMessageAndCloseTheProgressWindow) {
  struct Case {
    const char* what;
    std::function<void(RunFixture&)> arrange;
    std::vector<std::string> inMessage;
    bool opened;  // the progress window was opened (and must be closed)
  };
  // Each case breaks one step. The damaged framing plan fails before the progress window opens, so
  // for that case the log stays empty.
  const Case cases[] = {
      {"a formula of a member that cannot be calculated",
       [](RunFixture& fx) {
         fx.calc[kPartGirder] = [](CalcRun& r) {
           // Only the pass for floor index 3, shown as 2F, evaluates the bad formula, so the
           // message names 2F 梁 G1 and the formula.
           if (r.W.FloorIndex < 3) return;
           r.W.Work.MemberName = "G1";
           EvalFormula(r.W.Formula1, "1/0");
         };
       },
       {"2F 梁 G1", "1/0"}, true},
      {"a result file that cannot be written",
       [](RunFixture& fx) {
         fx.calc[kPartWall] = [](CalcRun& r) {
           // The target folder does not exist, so the write fails inside floor 1's wall pass,
           // which is named 基礎 壁.
           WriteResultList(r.Work / "missing-folder", "W-Level1_1.vrb", std::vector<Level1Line>{});
         };
       },
       {"基礎 壁", "W-Level1_1.vrb"}, true},
      {"a short level-2 file when totalling",
       [](RunFixture& fx) { test::WriteBytes(fx.run.Work / "C-Level2_2.vrb", std::string("\5\0\0\0", 4)); },
       {"C-Level2_2.vrb"}, true},
      {"no specification type file",
       [](RunFixture& fx) { fs::remove(fx.run.ProgramDir / "ShiyoTypeNew.vrb"); },
       {"ShiyoTypeNew.vrb"}, true},
      {"a stirrup-joint depth that is no number",
       [](RunFixture& fx) { fx.settings.StirrupJointText = "1.5m"; },
       {"1.5m"}, true},
      {"a damaged framing plan",
       [](RunFixture& fx) { test::WriteBytes(fx.run.Work / "Fsz2.vrb", std::string("\7\0\0\0", 4)); },
       {"Fsz2.vrb"}, false},
  };
  for (const Case& c : cases) {
    RunFixture fx;
    // Set before arrange, so the stirrup case can check below that a rejected text leaves the
    // depth at 1.25.
    fx.settings.Cond.StirrupJointDepth = 1.25f;
    c.arrange(fx);
    EXPECT_EQ(fx.Run(kRangeAll), RunOutcome::Failed) << c.what;
    ASSERT_FALSE(fx.io.shown.empty()) << c.what;
    const std::string& m = fx.io.shown.back().text;
    for (const auto& part : c.inMessage) EXPECT_NE(m.find(part), std::string::npos) << c.what << ": " << m;
    EXPECT_EQ(fx.io.shown.back().kind, MsgKind::Error) << c.what;
    if (c.opened) {
      EXPECT_EQ(fx.log.front(), "open") << c.what;
      EXPECT_EQ(fx.log.back(), "close") << c.what;
    } else {
      EXPECT_TRUE(fx.log.empty()) << c.what;
    }
    for (const char* f : {"ResultOut4.vrb", "ZatsuOption.vrb", "GasString.vrb", "IsGBSeperate.vrb"})
      EXPECT_FALSE(fx.Has(f)) << c.what << " " << f;
    // c.what is a const char*, so it is wrapped in a std::string to compare by content.
    if (c.what == std::string("a stirrup-joint depth that is no number")) {
      EXPECT_EQ(fx.run.W.Cond.StirrupJointDepth, 1.25f);
    }
  }
}

// The passes' files are written beside the run: a write refused on the way
// stops the run as it would have stopped at that write, named by its pass,
// and no file of a later pass is written.
TEST(CalcRunDriver, ARefusedResultWriteStopsTheRunAtItsPass) {
  RunFixture fx;
  fx.calc[kPartWall] = [](CalcRun& r) {
    WriteResultList(r.Work, "W-Level1_" + std::to_string(r.W.FloorIndex) + ".vrb", std::vector<Level1Line>(3));
  };
  // Answering false refuses the change; only the rename of floor 2's wall file is refused, so its
  // write fails while floor 1's file is kept.
  DiskChangeHook previous = SetDiskChangeHook(
      [](DiskChange c, const fs::path& p) { return !(c == DiskChange::Rename && p.filename() == "W-Level1_2.vrb"); });
  const RunOutcome outcome = fx.Run(kRangeAll);
  // The previous hook is put back before any assertion, so an ASSERT that returns early cannot
  // leave this hook installed for later tests.
  SetDiskChangeHook(previous);
  EXPECT_EQ(outcome, RunOutcome::Failed);
  ASSERT_FALSE(fx.io.shown.empty());
  const std::string& m = fx.io.shown.back().text;
  // Floor index 2 is shown as 1F, so the message names the pass 1F 壁.
  EXPECT_TRUE(m.starts_with("1F 壁 の計算中にエラーが発生しました。")) << m;
  EXPECT_NE(m.find("W-Level1_2.vrb"), std::string::npos) << m;
  EXPECT_EQ(fx.log.back(), "close");
  EXPECT_TRUE(fx.Has("W-Level1_1.vrb"));
  for (const char* f : {"W-Level1_2.vrb", "W-Level1_3.vrb", "ResultOut4.vrb", "Print.ini"}) EXPECT_FALSE(fx.Has(f)) << f;
}

TEST(CalcRunDriver, AChoiceOutsideItsRadioGroupTakesTheDefault) {
  CalcConditions c;
  c.ShiyoDrive = 3;
  c.PanelMinus = 0;
  c.YoboriPattern = 7;
  c.EarthMode = -1;
  c.GasJointPattern = 4;
  // Each value outside its group is reset to that group's default, which is not always the lowest
  // value: ShiyoDrive 3 becomes 1, PanelMinus 0 becomes 2, YoboriPattern 7 becomes 3, EarthMode -1
  // becomes 0 and GasJointPattern 4 becomes 0.
  SoundConditions(c);
  EXPECT_EQ(c.ShiyoDrive, 1);
  EXPECT_EQ(c.PanelMinus, 2);
  EXPECT_EQ(c.YoboriPattern, 3);
  EXPECT_EQ(c.EarthMode, 0);
  EXPECT_EQ(c.GasJointPattern, 0);
  CalcConditions sound;
  sound.ShiyoDrive = 2;
  sound.PanelMinus = 1;
  sound.YoboriPattern = 6;
  sound.EarthMode = 2;
  sound.GasJointPattern = 3;
  CalcConditions kept = sound;
  SoundConditions(kept);
  EXPECT_EQ(kept.ShiyoDrive, 2);
  EXPECT_EQ(kept.PanelMinus, 1);
  EXPECT_EQ(kept.YoboriPattern, 6);
  EXPECT_EQ(kept.EarthMode, 2);
  EXPECT_EQ(kept.GasJointPattern, 3);
}

TEST(CalcRunDriver, StirrupJointDepthTakesTheTypedNumberOrKeepsTheCurrentOne) {
  // Empty text keeps the current 1.5, while "2.25" is parsed and reaches Blocks.Condition2.
  for (auto [text, want] : {std::pair{"", 1.5f}, std::pair{"2.25", 2.25f}}) {
    RunFixture fx;
    fx.settings.Cond.StirrupJointDepth = 1.5f;
    fx.settings.StirrupJointText = text;
    // A single-part run on one floor is enough for the typed depth to be applied.
    EXPECT_EQ(fx.Run(kRangePlace, 8, 1), RunOutcome::Completed);
    EXPECT_EQ(fx.run.Blocks.Condition2.StirrupJointDepth, want) << text;
  }
}

TEST(CalcRunDriver, UnmatchedPlanNamesAskWhetherToStop) {
  for (Answer a : {Answer::Yes, Answer::No}) {
    RunFixture fx;
    FszFloor plan;
    FszMemberRec c;
    c.Name = "C9";  // no such column in the lists
    plan.Column = {c};
    const auto bytes = EncodeFszFile(plan);
    test::WriteBytes(fx.run.Work / "Fsz2.vrb", std::string(bytes.begin(), bytes.end()));
    fx.io.answers = {a};
    // Yes stops the run before the progress window opens; No lets it run to completion.
    EXPECT_EQ(fx.Run(kRangeAll), a == Answer::Yes ? RunOutcome::Refused : RunOutcome::Completed);
    ASSERT_FALSE(fx.io.shown.empty());
    EXPECT_EQ(fx.io.shown[0].text, kNamesUnmatchedQuestion);
    EXPECT_EQ(fx.io.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(fx.log.empty(), a == Answer::Yes);
  }
}

TEST(CalcRunDriver, ExtraConcreteOutsideThePlanIsNamedAndTheRunGoesOn) {
  RunFixture fx;
  // A leading count of 1 followed by one zeroed record of 1704 bytes.
  std::string rec(4 + 1704, '\0');
  test::PutI32(rec, 0, 1);
  test::WriteBytes(fx.run.Work / "ComplexFiniMashiconG2.vrb", rec);  // run 0 of a floor without plan
  EXPECT_EQ(fx.Run(kRangeAll), RunOutcome::Completed);
  const auto texts = fx.io.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[0].starts_with("データチェックが必要です。\r\rファイル「ComplexFiniMashiconG2.vrb」の1番目"))
      << texts[0];
  EXPECT_EQ(texts[1], kRunFinishedMessage);
  // The entry that cannot be placed is named in a notice and not kept, and the run still completes
  // with the finish message.
  EXPECT_TRUE(fx.run.Extra.Mashicon[2].empty());
  EXPECT_TRUE(fx.Has("ResultOut4.vrb"));
}

TEST(CalcRunDriver, FiguresAPassCannotKeepAreNamedInANotice) {
  RunFixture fx;
  fx.calc[kPartColumn] = [](CalcRun& r) {
    if (r.W.FloorIndex != 2) return;
    r.W.Work.MemberName = "C1";
    MemberBlock b;
    int rows = 0;
    while (r.W.AppendBarRow(b, {"主筋", "D22", "3.10", "=3.10*1", "", "3.10"})) ++rows;
    EXPECT_EQ(rows, 101);
    // Every weld-label slot is taken: a new label has no slot.
    for (size_t s = 1; s <= kGasSlots; ++s) r.W.GasLabels.Used[s] = 1;
    EXPECT_EQ(r.W.WeldSlot("X1/X2"), 0);
    EXPECT_EQ(r.W.WeldSlot("X1/X2"), 0);  // named once
  };
  EXPECT_EQ(fx.Run(kRangeAll), RunOutcome::Completed);
  ASSERT_EQ(fx.io.shown.size(), 2u);
  const std::string& notice = fx.io.shown[0].text;
  EXPECT_EQ(fx.io.shown[0].kind, MsgKind::Warning);
  for (const char* part : {"1F 柱", "C1", "101", "X1/X2"}) EXPECT_NE(notice.find(part), std::string::npos) << part;
  // find and rfind give the same position only when the label appears once, even though WeldSlot
  // was called twice.
  EXPECT_EQ(notice.find("X1/X2"), notice.rfind("X1/X2"));
  EXPECT_EQ(fx.io.shown[1].text, kRunFinishedMessage);
}

TEST(CalcRunDriver, WithoutAnObserverTheProgressGoesThroughUserIO) {
  RunFixture fx;
  // With an empty observer the progress lines go to io.progressLines instead, each as a list of
  // four strings.
  fx.observer = {};
  EXPECT_EQ(fx.Run(kRangePlace, 4, 2), RunOutcome::Completed);
  ASSERT_EQ(fx.io.progressLines.size(), 2u);
  EXPECT_EQ(fx.io.progressLines[0][1], "計 算 中 で す");
  // Floor index 2 with part 4 is shown as "1F   梁".
  EXPECT_EQ(fx.io.progressLines[1], (std::vector<std::string>{"", "1F   梁", "", "計 算 中 "}));
}

}  // namespace
}  // namespace vorb
