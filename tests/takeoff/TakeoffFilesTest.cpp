// The take-off data set on disk: every file back byte for byte, the older
// files converted, the corrections made while loading, a save that fails
// half-way and damaged files.
#include <cmath>

#include "common/Files.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/data/CfResults.h"
#include "takeoff/TakeoffFixture.h"

namespace vorb {
namespace {

using test::Counted;
using test::PutF32;
using test::PutI32;
using test::PutStr;
using test::ReadBytes;
using test::WriteBytes;
using Files = test::TakeoffFixture;

// Two records of a file, filled with a pattern that differs per file and
// per byte, so that any field moved, lost or swapped shows.
std::string Pattern(size_t size, int seed) {
  // Byte i is (i × 31 + seed × 7 + 1) mod 256. With seed 1 the first bytes are 8 and 39, so two
  // files or two offsets rarely agree.
  std::string s(2 * size, '\0');
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>((i * 31 + static_cast<size_t>(seed) * 7 + 1) & 0xff);
  return s;
}

// The file name and the length of one record in bytes.
struct RecordFile {
  const char* name;
  size_t size;
};

// The record files of the work folder that come back as they were read.
const RecordFile kWorkFiles[] = {
    {"ComplexformulaFiniRoomFm4.vrb", 864},       {"ComplexformulaFiniRoomDt1.vrb", 184},
    {"ComplexformulaFiniRoomDtOut1.vrb", 184},    {"ComplexformulaFiniRoomDtOutPara1.vrb", 184},
    {"ComplexformulaFiniInPartsDt1.vrb", 184},    {"ComplexformulaFiniFacilityDt1.vrb", 184},
    {"ComplexformulaFiniHMFloorDt1.vrb", 184},    {"ComplexformulaFiniHMWallDt1.vrb", 184},
    {"ComplexformulaFiniHMCeilingDt1.vrb", 184},  {"ComplexformulaFiniBeamsInRoom1.vrb", 268},
    {"ComplexformulaFiniBeamsFrame1.vrb", 184},   {"ComplexformulaFiniTopVertLine1.vrb", 80},
    {"ComplexformulaFixAll.vrb", 72},             {"ComplexformulaFixAllAU.vrb", 408},
    {"ComplexformulaFixAllAP.vrb", 36},           {"ComplexformulaRoomCore1.vrb", 128},
    {"ComplexformulaRoomCoreContent2.vrb", 1268}, {"ComplexformulaBzRoom.vrb", 136},
    {"ComplexformulaPmem.vrb", 268},              {"ComplexformulaWallHeader.vrb", 268},
    {"ComplexformulaWallPaper2.vrb", 140},        {"ComplexformulaWallpapermul.vrb", 28},
    {"ComplexformulaSubWallPaper.vrb", 268},      {"ComplexformulaStreetLines2.vrb", 132},
    {"ComplexformulaCLineIndex.vrb", 84},         {"ComplexformulaCenterLines2.vrb", 132},
    {"ComplexformulaCLineFxIndex1.vrb", 408},     {"ComplexformulaCLineFxLoc.vrb", 36},
    {"ComplexformulaBayWindow.vrb", 268},         {"ComplexformulaBeamsMember.vrb", 32},
    {"ComplexformulaBeamsIndex.vrb", 116},        {"ComplexformulaBeams.vrb", 36},
    {"ComplexformulaColumnsMember.vrb", 32},      {"ComplexformulaCopyAndPasteIndex.vrb", 268},
    {"ComplexformulaCopyAndPasteItems.vrb", 1268},
};

// Sets the fields the loader corrects to what the correction leaves, so
// that the pattern is a file as a save writes it.
void AsSaved(const std::string& name, std::string& recs, size_t size) {
  // p points at record r. i32 copies a value into it in the host's byte order.
  for (size_t r = 0; r < 2; ++r) {
    char* p = recs.data() + r * size;
    auto i32 = [&](size_t off, int32_t v) { std::memcpy(p + off, &v, 4); };
    if (name == "ComplexformulaFiniRoomFm4.vrb") {
      i32(0, 0);
      // Each record gets a different tab kind.
      i32(20, static_cast<int32_t>(r));  // tab kinds 0 and 1
    } else if (name == "ComplexformulaFixAll.vrb" || name == "ComplexformulaRoomCore1.vrb" ||
               name == "ComplexformulaBzRoom.vrb") {
      i32(0, 0);
    } else if (name == "ComplexformulaRoomCoreContent2.vrb") {
      i32(0, 0);
      // Code 101 keeps the save from re-coding the row.
      i32(8, 101);  // no wall rows: the save re-codes none
      p[953] = 0;   // no link text to correct
    } else if (name == "ComplexformulaStreetLines2.vrb") {
      // These offsets are zeroed because the loader would correct them.
      for (size_t off : {0, 4, 68, 72, 76, 80, 84, 124, 128}) i32(off, 0);
      p[88] = 0;
    } else if (name == "ComplexformulaCenterLines2.vrb") {
      p[88] = 0;
      p[32] = 0;
    } else if (name == "ComplexformulaCLineFxIndex1.vrb") {
      // Two openings of different owners, each with a type name.
      PutStr(recs, r * size + 12, r ? "B" : "A");
      PutStr(recs, r * size + 280, "AW1");
    } else if (name == "ComplexformulaCopyAndPasteIndex.vrb") {
      // The value -1 is stored so the load leaves the field as it is.
      PutF32(recs, r * size + 8, -1.0f);
    } else if (name == "ComplexformulaWallPaper2.vrb") {
      p[0] = 0;  // no room names these underlays
    }
  }
}

// Loads a whole patterned set and saves it again. Every file written must come back with the same
// bytes, and no message may be shown.
TEST_F(Files, EveryFileComesBackByteForByte) {
  std::map<std::string, std::string> written;
  int seed = 0;
  for (const auto& f : kWorkFiles) {
    std::string recs = Pattern(f.size, ++seed);
    AsSaved(f.name, recs, f.size);
    written[f.name] = Counted(2, recs);
  }
  // The wall colours with the grid line's own entry, so the schedule adds
  // nothing to them.
  std::string colours = RecWithText(268, 12, "通り芯\\clRed") + RecWithText(268, 12, "RC壁\\$00112233");
  // Overwrites the first 4 bytes of the first colour record with 99.
  PutI32(colours, 0, 99);
  written["ComplexformulaWallColor.vrb"] = Counted(2, colours);
  // A CP932 memo with a quoted comma and doubled quotes, which must be written back unchanged.
  written["MyMemo.csv"] = ToCp932("\"12/14\",\"居室\",\"内/床\",\"確認, \"\"済\"\"\",\r\n");
  written["MeasureUnit.txt"] = "2\r\n";
  written["ComplexformulaMergedFnList.txt"] = ToCp932("他物件.vrb\r\n");
  written["FiniACCondition.txt"] =
      "150\\2\\_EDL/yes_MDL/ml_5/yes_Bm/no_wlalgn/300_FXNWL/yes_LINC/1_PRIG/1_OFWH/1_SQHRN/0.4_CPLS/0.6_FXMIN/"
      "0.7_BMMIN/8_VHRATIO/\r\n";
  std::string fitting(54, '\0');
  PutStr(fitting, 0, "AW1");
  PutStr(fitting, 16, "1");
  PutStr(fitting, 19, "900");
  written["TategFN1.vrb"] = Counted(1, fitting);
  std::string room(420, '\x11');
  // A zero at byte 109 ends a text that would otherwise run through the whole record.
  room[109] = 0;
  written["FiniListRoom22.vrb"] = Counted(1, room);
  written["FiniList1Bz22.vrb"] = Counted(1, std::string(720, '\x22'));
  // All work files are written before the load.
  for (const auto& [name, bytes] : written) WriteBytes(work / name, bytes);
  std::map<std::string, std::string> shared{{"FxEstimation.vrb", Counted(1, RecWithText(268, 12, "AD/"))},
                                            {"FxFormula.vrb", Counted(1, RecWithText(268, 12, "W*H*2"))}};
  for (const auto& [name, bytes] : shared) WriteBytes(share / name, bytes);

  // The shared folder is checked like the work folder, below.
  LoadTakeoffData(d);
  ASSERT_TRUE(SaveTakeoffData(d));
  for (const auto& [name, bytes] : written) EXPECT_EQ(ReadBytes(work / name), bytes) << name;
  for (const auto& [name, bytes] : shared) EXPECT_EQ(ReadBytes(share / name), bytes) << name;
  // The estimate openings are only ever emptied.
  EXPECT_EQ(ReadBytes(work / "ComplexformulaFixEstAu.vrb"), Counted(0, ""));
  EXPECT_EQ(ReadBytes(work / "ComplexformulaFixEstAp.vrb"), Counted(0, ""));
  EXPECT_TRUE(io.shown.empty()) << io.LastText();
}

// Older generations of six files are loaded and converted. The save writes them at the current
// names and sizes and leaves the older files as they were.
TEST_F(Files, OlderFilesLoadConvertedAndTheSaveWritesCurrentNames) {
  std::string room(860, '\x5a');
  PutStr(room, 28, ToCp932("居室"));
  PutI32(room, 20, 0);
  PutI32(room, 140, 1);
  PutI32(room, 160, 7);
  PutI32(room, 164, 9);
  WriteBytes(work / "ComplexformulaFiniRoomFm3.vrb", Counted(1, room));
  std::string line(136, '\x33');
  WriteBytes(work / "ComplexformulaFiniRoomDt.vrb", Counted(1, line));
  std::string core(48, '\0');
  PutStr(core, 16, "core");
  PutI32(core, 40, 0);
  PutI32(core, 44, 1);
  WriteBytes(work / "ComplexformulaRoomCore.vrb", Counted(1, core));
  std::string item(1060, '\0');
  PutI32(item, 8, 101);
  PutF32(item, 12, 2.0f);
  PutStr(item, 16, ToCp932("床材"));
  PutStr(item, 953, "a+-b+-c");
  WriteBytes(work / "ComplexformulaRoomCoreContent1.vrb", Counted(1, item));
  std::string under;
  for (const char* n : {"1F.jpg", "2F.jpg", "3F.jpg"}) {
    std::string u(112, '\x44');
    PutStr(u, 0, n);
    under += u;
  }
  WriteBytes(work / "ComplexformulaWallPaper1.vrb", Counted(3, under));
  std::string cl(124, '\0');
  PutStr(cl, 32, "extW1");
  PutStr(cl, 88, "work");
  WriteBytes(work / "ComplexformulaCenterLines1.vrb", Counted(1, cl));

  LoadTakeoffData(d);
  ASSERT_EQ(d.CfRooms.size(), 1u);
  const CfRoomRec& r = d.CfRooms[0];
  EXPECT_EQ(r.Name(), "居室");
  EXPECT_EQ(r.I32(160), 0);
  EXPECT_EQ(r.I32(164), 0);
  // After the conversion, offsets 516 to 600 and byte 604 are zero, and the 4 bytes added at 860
  // read as 0.0.
  for (size_t off = 516; off <= 600; off += 4) EXPECT_EQ(r.I32(off), 0) << off;
  EXPECT_EQ(r.b[604], 0);
  EXPECT_EQ(r.F32(860), 0.0f);
  ASSERT_EQ(d.CfRoomLines.size(), 1u);
  // The 136-byte line record grows to 184. Its top-line range starts at zero, while offset 116
  // keeps the pattern.
  EXPECT_EQ(d.CfRoomLines[0].TopLineFirst(), 0);
  EXPECT_EQ(d.CfRoomLines[0].TopLineEnd(), 0);
  EXPECT_EQ(d.CfRoomLines[0].I32(116), 0x33333333);
  ASSERT_EQ(d.CfRoomCores.size(), 1u);
  // The range of items comes from the values written at 40 and 44.
  EXPECT_EQ(d.CfRoomCores[0].FirstItem(), 0);
  EXPECT_EQ(d.CfRoomCores[0].EndItem(), 1);
  ASSERT_EQ(d.CfRoomItems.size(), 1u);
  EXPECT_EQ(d.CfRoomItems[0].UnitPrice(), 0.0f);
  EXPECT_EQ(d.CfRoomItems[0].Str(596, 255), "");
  // The older item file keeps its link texts as they are.
  EXPECT_EQ(d.CfRoomItems[0].LinkText(), "a+-b+-c");
  ASSERT_EQ(d.CfUnderlays.size(), 3u);
  // Each underlay's set name is a copy of its name.
  for (const auto& u : d.CfUnderlays) EXPECT_EQ(u.SetName(), u.Name());
  ASSERT_EQ(d.CfUnderlayMuls.size(), 3u);
  for (const auto& m : d.CfUnderlayMuls) EXPECT_EQ(m.Multiplier(), 1);
  ASSERT_EQ(d.CfCoreLines.size(), 1u);
  EXPECT_EQ(d.CfCoreLines[0].Name(), "extW1");
  // The text at 88 ("work") is cleared, and both heights start at zero.
  EXPECT_EQ(d.CfCoreLines[0].Str(88, 32), "");
  EXPECT_EQ(d.CfCoreLines[0].StartHeight(), 0.0f);
  EXPECT_EQ(d.CfCoreLines[0].EndHeight(), 0.0f);

  ASSERT_TRUE(SaveTakeoffData(d));
  const struct {
    const char* current;
    const char* older;
    size_t size;
  } kPairs[] = {
      {"ComplexformulaFiniRoomFm4.vrb", "ComplexformulaFiniRoomFm3.vrb", 864},
      {"ComplexformulaFiniRoomDt1.vrb", "ComplexformulaFiniRoomDt.vrb", 184},
      {"ComplexformulaRoomCore1.vrb", "ComplexformulaRoomCore.vrb", 128},
      {"ComplexformulaRoomCoreContent2.vrb", "ComplexformulaRoomCoreContent1.vrb", 1268},
      {"ComplexformulaWallPaper2.vrb", "ComplexformulaWallPaper1.vrb", 140},
      {"ComplexformulaCenterLines2.vrb", "ComplexformulaCenterLines1.vrb", 132},
  };
  const std::string olderBefore[] = {Counted(1, room), Counted(1, line), Counted(1, core), Counted(1, item),
                                     Counted(3, under), Counted(1, cl)};
  for (size_t i = 0; i < std::size(kPairs); ++i) {
    std::string cur = ReadBytes(work / kPairs[i].current);
    ASSERT_GE(cur.size(), 4u) << kPairs[i].current;
    // The file size must be 4 bytes of count plus the stated number of records at the current
    // size.
    EXPECT_EQ(cur.size(), 4 + kPairs[i].size * static_cast<size_t>(test::I32(cur, 0))) << kPairs[i].current;
    // The older file is left exactly as it was written.
    EXPECT_EQ(ReadBytes(work / kPairs[i].older), olderBefore[i]) << kPairs[i].older;
  }
  EXPECT_EQ(ReadBytes(work / "ComplexformulaWallpapermul.vrb").size(), 4u + 3 * 28);
}

TEST_F(Files, CurrentFilesWinOverOlderOnesAndCarryTheCorrections) {
  std::string cur = RecWithText(1268, 16, "床材");
  PutStr(cur, 953, "a+-b");
  WriteBytes(work / "ComplexformulaRoomCoreContent2.vrb", Counted(1, cur));
  // An older item file with two records sits next to the current one. Only the current file's one
  // record must load.
  WriteBytes(work / "ComplexformulaRoomCoreContent1.vrb", Counted(2, std::string(2 * 1060, '\0')));
  std::string cl = RecWithText(132, 32, "extW1");
  std::string plain = RecWithText(132, 32, "W2ext");
  WriteBytes(work / "ComplexformulaCenterLines2.vrb", Counted(2, cl + plain));
  LoadFormulaData(d);
  ASSERT_EQ(d.CfRoomItems.size(), 1u);
  EXPECT_EQ(d.CfRoomItems[0].Name(), "床材");
  // The link "a+-b" of the current file is corrected to "a+b".
  EXPECT_EQ(d.CfRoomItems[0].LinkText(), "a+b");
  ASSERT_EQ(d.CfCoreLines.size(), 2u);
  // "extW1" loses its "ext" prefix. "W2ext", which ends with it, keeps its name.
  EXPECT_EQ(d.CfCoreLines[0].Name(), "W1");
  EXPECT_EQ(d.CfCoreLines[1].Name(), "W2ext");
}

TEST_F(Files, OlderItemFilesOfEitherProgramAreTold) {
  // 804-byte rows of the schedule's generation: the link text sits at 697.
  std::string old(804, '\0');
  PutStr(old, 16, "A");
  PutStr(old, 596, "1-3");
  PutI32(old, 800, 42);
  WriteBytes(work / "ComplexformulaRoomCoreContent1.vrb", Counted(1, old));
  LoadRoomCoreFiles(d);
  ASSERT_EQ(d.CfRoomItems.size(), 1u);
  // The text written at 596 in the 804-byte row is read at 852 in the current row, and the value
  // at 800 is read at 1056. Both move by 256.
  EXPECT_EQ(d.CfRoomItems[0].Str(852, 100), "1-3");
  EXPECT_EQ(d.CfRoomItems[0].I32(1056), 42);
  // A length that fits neither is named and read as nothing.
  WriteBytes(work / "ComplexformulaRoomCoreContent1.vrb", Counted(1, std::string(900, '\0')));
  // The earlier load's list of unreadable files is cleared, so the 900-byte file can be named
  // again.
  d.Unreadable.clear();
  LoadRoomCoreFiles(d);
  EXPECT_TRUE(d.CfRoomItems.empty());
  // The file is named in exactly one message.
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.LastText().find("ComplexformulaRoomCoreContent1.vrb"), std::string::npos);
}

TEST(TakeoffLinks, CurrentItemFileLinksAreCorrected) {
  const struct {
    const char* from;
    const char* to;
  } kCases[] = {
      {"a+-b+-c", "a+b+-c"}, {"x_AC_y", "AC"}, {"+-AC", "AC"}, {"\\1-3", ""},
      {"床_1-2_-0.5\\", "床_1-2_-0.5\\"}, {"", ""},
  };
  // Each case gives the input and the text CorrectedLinkText must return. An empty link stays
  // empty.
  for (const auto& c : kCases) EXPECT_EQ(CorrectedLinkText(c.from), c.to) << c.from;
}

TEST(TakeoffAmount, ProjectAmountRoundsToEvenThousands) {
  const struct {
    float quantity, price, amount;
  } kCases[] = {{1, 2500, 2000}, {1, 3500, 4000}, {2.5f, 1000, 2000}, {1, 499, 0}, {1, 1501, 2000}};
  for (const auto& c : kCases) {
    CfItemRec it;
    it.SetF32(12, c.quantity);
    it.SetF32(1060, c.price);
    EXPECT_EQ(ProjectAmountOf({it}), c.amount) << c.quantity << " x " << c.price;
  }
}

TEST_F(Files, TheAmountIsSummedOnlyFromTheCurrentItemFile) {
  std::string cur(1268, '\0');
  PutF32(cur, 12, 1.0f);
  PutF32(cur, 1060, 3500.0f);
  WriteBytes(work / "ComplexformulaRoomCoreContent2.vrb", Counted(1, cur));
  LoadRoomCoreFiles(d);
  // 1 × 3500 rounds to 4000.
  EXPECT_EQ(d.ProjectAmount, 4000.0f);
}

TEST_F(Files, ASaveFailingHalfWayLeavesTheLastSetWhole) {
  std::string rooms = Counted(1, std::string(864, '\0'));
  WriteBytes(work / "ComplexformulaFiniRoomFm4.vrb", rooms);
  LoadTakeoffData(d);
  ASSERT_TRUE(SaveTakeoffData(d));
  // The results file cannot be put in place: a folder stands in its way.
  fs::remove(work / "FiniFinal1.vrb");
  fs::create_directory(work / "FiniFinal1.vrb");
  auto before = test::FolderFiles(work);
  // Changes the data so that a successful save would write different rooms and cores.
  d.CfRooms.push_back(CfRoomRec{});
  d.CfRoomCores.resize(2);
  io.Clear();
  EXPECT_FALSE(SaveTakeoffData(d));
  // Not one file of the set changed, and no temporary is left.
  EXPECT_EQ(test::FolderFiles(work), before);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.LastText().find("FiniFinal1.vrb"), std::string::npos);
  // The failure is reported once, as an Error, naming the file that could not be put in place.
  EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
}

TEST_F(Files, ADamagedFileIsNamedOnceAndNotOverwritten) {
  // The count says 3 but the file holds one record.
  const std::string damaged = Counted(3, std::string(184, '\0'));
  WriteBytes(work / "ComplexformulaFiniRoomDt1.vrb", damaged);
  LoadTakeoffData(d);
  // The damaged file loads as nothing, and one message names it.
  EXPECT_TRUE(d.CfRoomLines.empty());
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.LastText().find("ComplexformulaFiniRoomDt1.vrb"), std::string::npos);
  ASSERT_TRUE(SaveTakeoffData(d));
  // The save leaves the damaged file's bytes unchanged instead of writing back an empty set.
  EXPECT_EQ(ReadBytes(work / "ComplexformulaFiniRoomDt1.vrb"), damaged);
}

TEST_F(Files, ResultRowsOfAnotherLayoutAreRefusedByName) {
  // Rows of 824 bytes (the plan editor's layout) under the take-off's name.
  WriteBytes(work / "FiniFinal1.vrb", Counted(2, std::string(2 * 824, '\0')));
  try {
    // The read must throw a FileError whose text names the file. A normal return fails the test.
    ReadRawRecordFile<FiniFinalRec>(work / "FiniFinal1.vrb");
    FAIL() << "read";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("FiniFinal1.vrb"), std::string::npos);
  }
  WriteBytes(work / "FiniFinal1.vrb", Counted(1, std::string(880, '\0')));
  // A row of 880 bytes is the results' own size and reads as one record.
  EXPECT_EQ(ReadRawRecordFile<FiniFinalRec>(work / "FiniFinal1.vrb")->size(), 1u);
}

TEST_F(Files, CoincidingOpeningsOnACoreLineKeepOnlyTheFirst) {
  auto opening = [](const char* owner, const char* type) {
    CfOpeningIndexRec o;
    o.SetStr(12, 255, owner);
    o.SetStr(280, 127, type);
    return o;
  };
  auto seg = [](float x1, float x2) {
    CfSegRec s;
    s.Set(x1, 0, x2, 0);
    return s;
  };
  std::vector<CfOpeningIndexRec> index{opening("A", "AW1"), opening("A", "AW2"), opening("B", "AW3"),
                                       opening("A", ""), opening("A", "AW4")};
  // AW2 lies on AW1 (0.05 off its middle); AW3 does too but on another set;
  // the unnamed one goes; AW4 lies 1 m away.
  std::vector<CfSegRec> segs{seg(0, 1), seg(0.05f, 1.05f), seg(0, 1), seg(0, 1), seg(1.5f, 2.5f)};
  DropDuplicateOpenings(index, segs);
  std::vector<std::string> names;
  for (const auto& o : index) names.push_back(o.TypeName());
  // Same owner and coinciding middles drop AW2. AW3 stays because its owner is different, and the
  // unnamed opening goes.
  EXPECT_EQ(names, (std::vector<std::string>{"AW1", "AW3", "AW4"}));
  ASSERT_EQ(segs.size(), 3u);
  // The segments are pruned together with the index, so the third one left still belongs to AW4.
  EXPECT_EQ(segs[2].X1(), 1.5f);
}

}  // namespace
}  // namespace vorb
