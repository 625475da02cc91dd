/*
 * Checks how LoadGirderExtraData fills a CalcRun's Extra data from binary files in the project's
 * work folder and the program folder. The tests cover girder thickening records, fitting sizes,
 * rule tables and slit tables. ExtraFixture holds the run together with a temporary home and a
 * scripted user IO. Each test lays out floor plans and girder lists, writes the files byte by
 * byte, and calls the loader once or twice. Damaged files either end with a FileError naming the
 * file, or show a message and keep the whole records that were read before the damage.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "calc/basis/CalcExtra.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

namespace fs = std::filesystem;

// The work folder is the home's Tmp subfolder and the program folder is the home itself, so later
// tests can place the same file name in both folders. Floors 1 to 3 are loaded.
struct ExtraFixture {
  test::TempHome home;
  test::ScriptedUserIO io;
  CalcRun run;
  ExtraFixture() {
    run.Work = home.Sub("Tmp");
    run.ProgramDir = home.Path();
    run.W.FloorCount = 3;
  }
  // Floor f's plan: runs of the given segment counts, segment i named and
  // with girder tops as given.
  void Plan(int32_t f, std::vector<int32_t> runs) {
    CalcPlanFloor& p = run.Plans[static_cast<size_t>(f)];
    p.GirderRuns = runs;
    int32_t n = 0;
    for (int32_t r : runs) n += r;
    p.Lines.assign(static_cast<size_t>(n), FszGbwRec{});
  }
  // The index i counts across the whole floor. It does not count within a run.
  FszGbwRec& Seg(int32_t f, int32_t i) { return run.Plans[static_cast<size_t>(f)].Lines[static_cast<size_t>(i)]; }
  // Only the name, the top and the depth are set. These are the only fields the thickening heights
  // in these tests read.
  void Girder(int32_t f, const std::string& name, float top, float depth) {
    GirderLstRec g;
    g.Name = name;
    g.BeamTop = top;
    g.DepthB = depth;
    run.Lists.Girder[static_cast<size_t>(f)].push_back(g);
  }
};

// The fields are laid out in the order WriteMashicon writes them. h1 and h2 are in millimetres,
// and the loader shows them in metres (1500 becomes 1.5).
struct Mashi {
  int32_t run, offset, count;
  float h1, h2;
  int32_t kind;
};

// The file is a 4-byte record count followed by 1704-byte records. Only the offsets written below
// are filled and every other byte stays zero. The file name carries the floor number.
void WriteMashicon(const fs::path& work, int32_t f, const std::vector<Mashi>& recs) {
  std::string b(4 + 1704 * recs.size(), '\0');
  test::PutI32(b, 0, static_cast<int32_t>(recs.size()));
  for (size_t i = 0; i < recs.size(); ++i) {
    const size_t at = 4 + 1704 * i;
    test::PutI32(b, at + 32, recs[i].run);
    test::PutI32(b, at + 36, recs[i].offset);
    test::PutI32(b, at + 40, recs[i].count);
    test::PutF32(b, at + 1280, recs[i].h1);
    test::PutF32(b, at + 1284, recs[i].h2);
    test::PutI32(b, at + 1288, recs[i].kind);
  }
  test::WriteBytes(work / ("ComplexFiniMashiconG" + std::to_string(f) + ".vrb"), b);
}

TEST(CalcExtra, ExtraConcreteIsPlacedOnItsSegmentsWithHeightsInMetresFromTheGirder) {
  ExtraFixture fx;
  fx.Plan(2, {3, 4, 2});
  fx.Seg(2, 8).Name = "G1";  // run 2, offset 1
  fx.Seg(2, 8).TopSt = 3.2f;
  fx.Seg(2, 8).TopEd = 9999;
  fx.Seg(2, 7).Name = "G1";
  fx.Seg(2, 7).TopSt = 3.2f;
  fx.Seg(2, 7).TopEd = 3.0f;
  fx.Seg(2, 0).Name = "FG1";
  fx.Seg(2, 3).Name = "G9";  // in no list
  fx.Girder(2, "G1", 2.8f, 0.5f);
  fx.Girder(1, "FG1", 0.4f, 0.3f);
  WriteMashicon(fx.run.Work, 2,
                {
                    {2, 0, 1, 1500, 200, 1},   // segment 7: |3.1 - 1.5|
                    {2, 1, 1, 1500, 200, 4},   // segment 8: start 3.2, end the girder's 2.8
                    {2, 0, 1, 1500, 200, 2},   // |1.5 - (3.1 - 0.5)|
                    {0, 0, 1, 1000, 200, 5},   // FG1 from the foundation list: |1.0 - (0.4 - 0.3)|
                    {0, 0, 1, 1000, 200, 3},   // other kinds only change unit
                    {1, 0, 1, 1000, 200, 1},   // G9 not found: metres all the same
                });
  // The loader reads floors only up to FloorCount, so floor 2 must be within it.
  ASSERT_TRUE(fx.run.W.FloorCount == 3);
  LoadGirderExtraData(fx.run);
  const auto& m = fx.run.Extra.Mashicon[2];
  ASSERT_EQ(m.size(), 6u);
  const float want[] = {1.6f, 1.5f, 1.1f, 0.9f, 1.0f, 1.0f};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(m[i].Thick1, want[i], 1e-5) << i;
    EXPECT_NEAR(m[i].Thick2, 0.2f, 1e-6) << i;
    // SideInput keeps the raw 200, while Thick2 holds it converted to 0.2 m.
    EXPECT_EQ(m[i].Rec.SideInput, 200) << i;  // the record keeps what was typed
  }
  // A successful load shows nothing to the user.
  EXPECT_TRUE(fx.io.shown.empty());
}

// Each case is placed second among three records. The other two are valid, which shows that only
// the bad record is dropped and the count in the message refers to its position in the file. Run 2
// has positions 0 and 1 only, and runs 0 to 2 exist.
TEST(CalcExtra, ExtraConcreteLeavingThePlanIsNamedAndSkipped) {
  struct Case {
    const char* what;
    Mashi rec;
  } cases[] = {
      {"first segment beyond the floor's", {2, 2, 1, 0, 0, 1}},
      {"last covered segment beyond the floor's", {2, 1, 2, 0, 0, 1}},
      {"negative offset before the floor's first", {0, -1, 1, 0, 0, 1}},
      {"a run the floor does not have", {3, 0, 1, 0, 0, 1}},
      {"no segment covered", {0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    ExtraFixture fx;
    fx.Plan(2, {3, 4, 2});
    // Every segment is named, so no record is skipped for lacking a girder and only the range
    // check can reject one.
    for (int32_t i = 0; i < 9; ++i) fx.Seg(2, i).Name = "G1";
    WriteMashicon(fx.run.Work, 2, {{1, 0, 1, 0, 0, 3}, c.rec, {2, 1, 1, 0, 0, 3}});
    // FixAll3 holds a count of 1 and one 72-byte record. It is loaded after the thickening file
    // and shows that a bad record does not stop the rest of the loading.
    test::WriteBytes(fx.run.Work / "FixAll3.vrb", std::string("\1\0\0\0", 4) + std::string(72, 'x'));
    LoadGirderExtraData(fx.run);
    EXPECT_EQ(fx.io.Texts(), std::vector<std::string>{std::string(kExtraDataCheckMessage) +
                                                      "\r\rファイル「ComplexFiniMashiconG2.vrb」の2番目の梁打ち増しは"
                                                      "伏図にない梁を指しています。この梁打ち増しは計算しません。"})
        << c.what;
    const auto& m = fx.run.Extra.Mashicon[2];
    ASSERT_EQ(m.size(), 2u) << c.what;  // the records before and after it
    EXPECT_EQ(m[0].Run(), 1);
    EXPECT_EQ(m[1].Run(), 2);
    EXPECT_EQ(fx.run.Extra.FixAll[3].size(), 1u) << c.what;  // the loading goes on
  }
}

// The file announces 3 records. Every case shows one message that starts with the file's name and
// includes its full path, keeps only the whole records before the damage, and still loads FixAll3
// afterwards.
TEST(CalcExtra, AShortThickeningFileIsNamedAndItsWholeRecordsTaken) {
  struct Case {
    const char* what;
    std::string bytes;
    size_t loaded;
    const char* message;  // its start
  };
  // Two whole records behind a count of 3. The cut version keeps one whole record plus 100 bytes
  // of the second, so only 1 is loaded.
  std::string two(4 + 1704 * 2, '\0');
  test::PutI32(two, 0, 3);
  for (size_t at : {4u, 4u + 1704}) test::PutI32(two, at + 40, 1);  // on run 0, position 0
  std::string cut = two.substr(0, 4 + 1704 + 100);
  // A count of -1 is handled like a file too short to hold a count, and nothing is loaded.
  std::string negative(4, '\0');
  test::PutI32(negative, 0, -1);
  const Case cases[] = {
      {"a count beyond the file", two, 2,
       "ファイル「ComplexFiniMashiconG1.vrb」の梁打ち増しは3個のはずですが、2個しかありません。"},
      {"a record cut short", cut, 1,
       "ファイル「ComplexFiniMashiconG1.vrb」の梁打ち増しは3個のはずですが、1個しかありません。"},
      {"no whole count", std::string(2, '\0'), 0, "ファイル「ComplexFiniMashiconG1.vrb」が壊れているため"},
      {"a negative count", negative, 0, "ファイル「ComplexFiniMashiconG1.vrb」が壊れているため"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExtraFixture fx;
    fx.Plan(1, {2});
    fx.Seg(1, 0).Name = "FG1";
    test::WriteBytes(fx.run.Work / "ComplexFiniMashiconG1.vrb", c.bytes);
    test::WriteBytes(fx.run.Work / "FixAll3.vrb", std::string("\1\0\0\0", 4) + std::string(72, 'x'));
    LoadGirderExtraData(fx.run);
    EXPECT_EQ(fx.run.Extra.Mashicon[1].size(), c.loaded);
    ASSERT_EQ(fx.io.Texts().size(), 1u);
    EXPECT_TRUE(fx.io.Texts()[0].starts_with(c.message)) << fx.io.Texts()[0];
    EXPECT_NE(fx.io.Texts()[0].find((fx.run.Work / "ComplexFiniMashiconG1.vrb").string()), std::string::npos);
    EXPECT_EQ(fx.run.Extra.FixAll[3].size(), 1u);
  }
}

// Segment 0 has no name, so the first record, on run 0 at position 0, is dropped. The second, on
// position 1 with name FG1, is kept.
TEST(CalcExtra, ARecordOnASegmentWithoutGirderIsSkippedAndLoadingGoesOn) {
  ExtraFixture fx;
  fx.Plan(1, {2});
  fx.Seg(1, 1).Name = "FG1";
  WriteMashicon(fx.run.Work, 1, {{0, 0, 1, 100, 0, 1}, {0, 1, 1, 100, 0, 3}});
  test::WriteBytes(fx.run.Work / "FixAll3.vrb", std::string("\1\0\0\0", 4) + std::string(72, 'x'));
  LoadGirderExtraData(fx.run);
  ASSERT_EQ(fx.run.Extra.Mashicon[1].size(), 1u);
  EXPECT_EQ(fx.run.Extra.Mashicon[1][0].Kind(), 3);
  EXPECT_EQ(fx.run.Extra.FixAll[3].size(), 1u);
}

// The file's header holds k and then n, followed by n records of 164 bytes. The fittings are the 2
// register entries from Tateg, followed by the saved records from index k onward. Taking k = 3 and
// n = 5 adds records 3 and 4, so fit[2] starts with 'a' + 3. Taking k = 5 and n = 5 adds none.
// Taking k = 0 and n = 1 adds record 0.
TEST(CalcExtra, FittingsAreTheRegisterFollowedByTheSavedOnesBeyondIt) {
  for (auto [k, n, added] : {std::tuple{3, 5, 2}, std::tuple{5, 5, 0}, std::tuple{0, 1, 1}}) {
    ExtraFixture fx;
    fx.run.Tateg = {{"AW1", "WG1", "1", {"1800", "900", "", "", ""}}, {"SD2", "", "2", {}}};
    std::string b(8 + 164 * static_cast<size_t>(n), '\0');
    test::PutI32(b, 0, k);
    test::PutI32(b, 4, n);
    // Each saved record is tagged by its first byte, so it can be told which saved record ended up
    // in fit[2].
    for (int32_t i = 0; i < n; ++i) b[8 + 164 * static_cast<size_t>(i)] = static_cast<char>('a' + i);
    test::WriteBytes(fx.run.Work / "ComplexFiniFixSize.vrb", b);
    LoadGirderExtraData(fx.run);
    const auto& fit = fx.run.Extra.Fittings;
    ASSERT_EQ(fit.size(), 2u + static_cast<size_t>(added)) << k << "/" << n;
    // FittingsFromRegister takes k from the file even when the register holds a different number
    // of entries, as in the case where k is 0.
    EXPECT_EQ(fx.run.Extra.FittingsFromRegister, k);
    if (added) {
      EXPECT_EQ(fit[2][0], 'a' + k);
    }
    // The register entry is turned into a 164-byte record. The offsets read below are where its
    // name, count, sizes and wall girder land in that record.
    const std::string first(fit[0].begin(), fit[0].end());
    EXPECT_EQ(test::Str(first, 8), "AW1");
    EXPECT_EQ(test::Str(first, 112), "AW1");
    EXPECT_EQ(test::Str(first, 119), "1");
    EXPECT_EQ(test::Str(first, 122), "1800");
    EXPECT_EQ(test::Str(first, 129), "900");
    EXPECT_EQ(test::Str(first, 157), "WG1");
  }
}

// (A damaged girder thickening file is named in a message instead, above.)
TEST(CalcExtra, DamagedFilesAreNamed) {
  // Each file is too short for what it announces. RegSlit2 has a count of -1. FixAll1 has only
  // half a count. FixSize announces 3 saved records but holds 1.
  struct Case {
    const char* file;
    std::string bytes;
  } cases[] = {
      {"ComplexFiniRegSlit2.vrb", std::string("\xff\xff\xff\xff", 4)},
      {"FixAll1.vrb", std::string("\1\0", 2)},
      {"ComplexFiniFixSize.vrb", std::string("\0\0\0\0\3\0\0\0", 8) + std::string(164, '\0')},
  };
  for (const Case& c : cases) {
    ExtraFixture fx;
    fx.Plan(1, {1});
    test::WriteBytes(fx.run.Work / c.file, c.bytes);
    // Any of these files ends loading with a FileError. A load that returns normally counts as a
    // failure.
    try {
      LoadGirderExtraData(fx.run);
      ADD_FAILURE() << c.file;
    } catch (const FileError& e) {
      EXPECT_EQ(e.File().filename(), c.file);
    }
  }
}

// With a file only in the program folder, that copy is used. Once the work folder holds the same
// name, the work folder's copy wins, even when it holds zero slit types.
TEST(CalcExtra, RulesAndSlitTablesComeFromTheProjectElseTheProgramFolder) {
  ExtraFixture fx;
  test::WriteBytes(fx.run.ProgramDir / "ComplexFiniMashiBasisV2.vrb", std::string(76, 'p'));
  // A count of 1 with one 21-byte slit type record.
  std::string types = std::string("\1\0\0\0", 4) + std::string(21, 't');
  test::WriteBytes(fx.run.ProgramDir / "ComplexFiniSlitTypeV1.vrb", types);
  LoadGirderExtraData(fx.run);
  EXPECT_EQ(fx.run.Extra.MashiBasis[75], 'p');
  EXPECT_EQ(fx.run.Extra.SlitTypes.size(), 1u);
  test::WriteBytes(fx.run.Work / "ComplexFiniMashiBasisV2.vrb", std::string(76, 'w'));
  test::WriteBytes(fx.run.Work / "ComplexFiniSlitTypeV1.vrb", std::string(4, '\0'));
  LoadGirderExtraData(fx.run);
  EXPECT_EQ(fx.run.Extra.MashiBasis[0], 'w');
  EXPECT_TRUE(fx.run.Extra.SlitTypes.empty());
}

// Rules shorter than their layout fill what they hold over the fresh
// values and are named; a project without rule files gets the fresh values,
// not the previous project's.
TEST(CalcExtra, ShortRuleFilesKeepFreshValuesForTheRest) {
  // The ScriptedUserIO created here is the one the two messages are checked on below.
  ExtraFixture fx;
  test::ScriptedUserIO io;
  // Only the first 12 bytes of the 76-byte rule block are given. Every byte after them keeps its
  // fresh value.
  std::string block(12, '\0');
  test::PutStr(block, 0, "90");
  test::PutStr(block, 6, "400");
  test::WriteBytes(fx.run.Work / "ComplexFiniMashiBasisV2.vrb", block);
  // The file is cut inside record 1, so record 1 is only partly filled. Records 2 and 7 lie wholly
  // beyond the cut and keep their fresh values.
  test::WriteBytes(fx.run.Work / "ComplexFiniSlitShiyo.vrb", std::string(424 + 100, '\0'));
  LoadGirderExtraData(fx.run);
  const std::string b(fx.run.Extra.MashiBasis.begin(), fx.run.Extra.MashiBasis.end());
  EXPECT_EQ(test::Str(b, 0), "90");
  EXPECT_EQ(test::Str(b, 12), "D16");
  EXPECT_EQ(test::Str(b, 60), "300");
  EXPECT_EQ(b[72], 1);
  const auto& s1 = fx.run.Extra.SlitShiyo[1];
  EXPECT_EQ(s1[217], 1);  // the part of record 1 beyond the end is fresh: "L"
  EXPECT_EQ(s1[218], 'L');
  EXPECT_EQ(std::string(fx.run.Extra.SlitShiyo[2].begin() + 4, fx.run.Extra.SlitShiyo[2].begin() + 8), "\x03S1H");
  EXPECT_EQ(fx.run.Extra.SlitShiyo[7][7], 'H');
  // Each short rule file gives one message naming it, in loading order.
  ASSERT_EQ(io.shown.size(), 2u);
  EXPECT_NE(io.shown[0].text.find("ComplexFiniMashiBasisV2.vrb"), std::string::npos);
  EXPECT_NE(io.shown[1].text.find("ComplexFiniSlitShiyo.vrb"), std::string::npos);

  // Loading again without rule files must restore the fresh values, not keep those of the previous
  // load, which shows that each load resets the tables before reading.
  fs::remove(fx.run.Work / "ComplexFiniMashiBasisV2.vrb");
  fs::remove(fx.run.Work / "ComplexFiniSlitShiyo.vrb");
  LoadGirderExtraData(fx.run);
  const std::string fresh(fx.run.Extra.MashiBasis.begin(), fx.run.Extra.MashiBasis.end());
  EXPECT_EQ(test::Str(fresh, 0), "70");
  EXPECT_EQ(fx.run.Extra.SlitShiyo[0][32], 2);  // dowels D13
}

}  // namespace
}  // namespace vorb
