/*
 * Checks how Data_Init, for a new project, and Data_Read, for an opened one, fill the global state
 * from the work folder and the shared program folder. The fixture first loads the state with a
 * previous project's values, so each test can see which values are replaced and which survive. Its
 * static helpers build records that the tests write as files. The tests cover which folder's file
 * wins, the floor-count check of the header, the messages shown through io for damaged files, and
 * file names matched without case.
 */
#include "ShellTestSupport.h"

namespace vorb::test {
namespace {

// A work folder and a program folder, and a state that still holds the
// values of a project loaded before.
class DataLoad : public ShellTest {
 protected:
  // Every field here gets a value that loading should replace, except RebarName[10]; the
  // new-project test expects that one kept.
  void SetUp() override {
    ShellTest::SetUp();
    GlobalState& g = G();
    for (auto& n : g.RangeMaxData.RebarName) n = "old";
    g.RangeMaxData.RebarName[10] = "D38";
    g.RangeMaxData.JointFlags.fill(1);
    g.ReinBarTypeTable.Grade.fill("SD345");
    g.ZatsuPartNames = {"", "a", "b", "c"};
    g.WallModeCode = kWallModeCode;
    g.BukkenHeader.ProjectName = "前の物件";
    g.FloorCount = 7;
  }

  // Startup defaults with entry 10, the first user kind, set to a marker, so a test can tell which
  // folder's file was read.
  static RangeMaxRec Defaults(const std::string& kind10) {
    RangeMaxRec r;
    PutStartupRangeMax(r);
    r.RebarName[10] = kind10;
    return r;
  }
  static ReinBarTypeRec Grades(const std::string& grade) {
    ReinBarTypeRec t;
    t.Grade.fill(grade);
    return t;
  }
  static ZatsuNameRec Zatsu(const std::string& prefix) {
    ZatsuNameRec z;
    z.Names = {"", prefix + "1", prefix + "2", prefix + "3"};
    return z;
  }
  // b, a and p are the basement, above-ground and penthouse floor counts.
  static BukkenHeaderRec Header(const std::string& name, int32_t b, int32_t a, int32_t p) {
    BukkenHeaderRec h;
    h.ProjectName = name;
    h.BasementFloors = b;
    h.AboveFloors = a;
    h.PenthouseFloors = p;
    return h;
  }

  // share is the home itself and work its "Tmp" subfolder.
  TempHome home;
  fs::path share = home.Path();
  fs::path work = home.Sub("Tmp");
};

TEST_F(DataLoad, NewProjectInAnEmptyProgramFolder) {
  G().BukkenHeader = BukkenHeaderRec{};  // New zeroes the header first
  Data_Init(work, share);
  const GlobalState& g = G();
  // Entries 0..9 are the fixed kinds; entry 0 is three spaces with weight 0.
  const char* names[] = {"   ", "D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35"};
  const float weights[] = {0, 0.56f, 0.995f, 1.56f, 2.25f, 3.04f, 3.98f, 5.04f, 6.23f, 7.51f};
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(g.RangeMaxData.RebarName[i], names[i]);
    EXPECT_EQ(g.RangeMaxData.RebarWeight[i], weights[i]);
  }
  EXPECT_EQ(g.RangeMaxData.FormworkName[4], "型枠Ｂ＊");
  for (size_t k = 1; k <= 5; ++k) {
    EXPECT_EQ(g.RangeMaxData.LeanConcThick[k], 0.05f);
    EXPECT_EQ(g.RangeMaxData.GravelThick[k], 0.05f);
  }
  EXPECT_EQ(g.RangeMaxData.RubbleThick, 0.0f);
  for (auto f : g.RangeMaxData.JointFlags) EXPECT_EQ(f, 0);
  EXPECT_EQ(g.RangeMaxData.RebarName[10], "D38");  // user kinds are not reset
  for (const auto& grade : g.ReinBarTypeTable.Grade) EXPECT_EQ(grade, "");
  // The 52-byte block as bytes: bytes 0..9 are 1 and bytes 12..51 are 0; bytes 10 and 11 are not
  // checked.
  auto cond = EncodeRecord(g.InpCondBlock);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(cond[i], 1) << i;
  for (size_t i = 12; i < 52; ++i) EXPECT_EQ(cond[i], 0) << i;
  EXPECT_EQ(g.ZatsuPartNames, (std::array<std::string, 4>{"", "雑１", "雑２", "雑３"}));
  // A new project has one floor, the foundation.
  EXPECT_EQ(g.FloorCount, 1);
  EXPECT_EQ(g.FloorNameTable[1], "基礎");
  EXPECT_EQ(g.WallModeCode, 0);  // not inherited from the project before
  EXPECT_TRUE(io.shown.empty());
}

// The work folder's range file wins over the shared one. The shared grades are not used while the
// project has its own range file, so they stay empty until the project's grade file is read.
TEST_F(DataLoad, ProjectDefaultsTakeGradesOnlyFromTheProject) {
  WriteRangeMaxFile(work, Defaults("W10"));
  WriteRangeMaxFile(share, Defaults("S10"));
  WriteReinBarTypeFile(share, Grades("SD295"));
  Data_Init(work, share);
  EXPECT_EQ(G().RangeMaxData.RebarName[10], "W10");
  for (const auto& grade : G().ReinBarTypeTable.Grade) EXPECT_EQ(grade, "");

  WriteReinBarTypeFile(work, Grades("SD390"));
  Data_Read(work, share);
  EXPECT_EQ(G().ReinBarTypeTable.Grade[99], "SD390");
}

TEST_F(DataLoad, WithoutProjectDefaultsTheSharedOnesApply) {
  WriteRangeMaxFile(share, Defaults("S10"));
  WriteReinBarTypeFile(share, Grades("SD295"));
  // Without the project's range file, both the range defaults and the grades come from the shared
  // folder.
  WriteReinBarTypeFile(work, Grades("SD390"));  // ignored without the project's RangeMax
  Data_Read(work, share);
  EXPECT_EQ(G().RangeMaxData.RebarName[10], "S10");
  EXPECT_EQ(G().ReinBarTypeTable.Grade[0], "SD295");
}

// The input conditions come only from the shared folder: the shared GirderTopFollowsColumn of 0 is
// applied, and the local RedrawEachInput of 0 is not. The zatsu names come from the shared folder
// until the project has its own file.
TEST_F(DataLoad, SettingsComeFromTheProgramFolderAndZatsuNamesFromBoth) {
  InpCondRec shared;
  PutInpCondDefaults(shared);
  shared.GirderTopFollowsColumn = 0;
  InpCondRec local = shared;
  local.RedrawEachInput = 0;
  WriteInpCondFile(work, local);  // not read: the settings are shared
  WriteInpCondFile(share, shared);
  WriteZatsuNameFile(share, Zatsu("共有"));
  Data_Init(work, share);
  EXPECT_EQ(G().InpCondBlock.GirderTopFollowsColumn, 0);
  EXPECT_EQ(G().InpCondBlock.RedrawEachInput, 1);
  EXPECT_EQ(G().ZatsuPartNames[2], "共有2");

  WriteZatsuNameFile(work, Zatsu("物件"));
  Data_Read(work, share);
  EXPECT_EQ(G().ZatsuPartNames, (std::array<std::string, 4>{"", "物件1", "物件2", "物件3"}));
}

TEST_F(DataLoad, HeaderAndFloorNamesOfTheProject) {
  // An encoded header under the name "bukken.vrb". Counts 1, 3 and 1 give 1 foundation + 1 + 3 + 1
  // = 6 floors, the last being "PH1F/PRS".
  WriteBytes(work / "bukken.vrb", AsString(EncodeRecord(Header("旧形式", 1, 3, 1))));
  Data_Init(work, share);
  EXPECT_EQ(G().BukkenHeader.ProjectName, "旧形式");
  EXPECT_EQ(G().FloorCount, 6);
  EXPECT_EQ(G().FloorNameTable[6], "PH1F/PRS");

  // Counts 0, 2 and 0 give 3 floors. The floor-name file's 2 names replace entries 1 and 2, and
  // entry 3 keeps its built name "2F/RS".
  WriteBukkenHeaderFile(work, Header("物件", 0, 2, 0));
  FloorNames names;
  names[1] = "基礎";
  names[2] = "地上1階";
  WriteFloorNameFile(work, 2, names);
  Data_Read(work, share);
  EXPECT_EQ(G().BukkenHeader.ProjectName, "物件");
  EXPECT_EQ(G().FloorCount, 3);
  EXPECT_EQ(G().FloorNameTable[2], "地上1階");
  EXPECT_EQ(G().FloorNameTable[3], "2F/RS");
  EXPECT_TRUE(io.shown.empty());
}

// Data_Read reads the wall mode, Data_Init resets it to 0, and without the file Data_Read also
// resets a previous code to 0.
TEST_F(DataLoad, WallModeIsReadOnOpenOnly) {
  WriteWallModeFile(work, kWallModeCode);
  Data_Read(work, share);
  EXPECT_EQ(G().WallModeCode, 8461);
  Data_Init(work, share);
  EXPECT_EQ(G().WallModeCode, 0);

  fs::remove(work / "Kabe8461.vrb");
  G().WallModeCode = kWallModeCode;
  Data_Read(work, share);
  EXPECT_EQ(G().WallModeCode, 0);
}

TEST_F(DataLoad, ImplausibleFloorCountDeletesTheHeader) {
  // Each triple has one count outside 0..9999. Reserved is filled with 0x5A, so the all-zero
  // header in memory shows that nothing of the file was kept.
  for (auto [b, a, p] : {std::tuple{0, 10000, 0}, std::tuple{-1, 3, 0}, std::tuple{0, 3, 10000}}) {
    io.Clear();
    G().FloorCount = 7;
    BukkenHeaderRec h = Header("壊れた物件", b, a, p);
    h.Reserved.fill(0x5A);
    WriteBukkenHeaderFile(work, h);
    Data_Read(work, share);
    ASSERT_EQ(io.shown.size(), 1u);
    EXPECT_EQ(io.shown[0].text, "物件概要データに異常があります\r\r物件概要を再度入力して下さい。\r");
    EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
    EXPECT_TRUE(io.shown[0].beep);
    EXPECT_FALSE(ExistsNoCase(work, "BukkenFN1.vrb"));
    EXPECT_EQ(EncodeRecord(G().BukkenHeader), std::vector<uint8_t>(BukkenHeaderRec::kSize, 0));
    EXPECT_EQ(G().FloorCount, 7);  // floor names not rebuilt
  }
}

// Each count lies within 0..9999, so the header is kept. Their sum, 50 + 50 + 5 = 105, exceeds the
// table, so the floor names fall back to the foundation alone.
TEST_F(DataLoad, CountsBeyondTheFloorTablesLeaveTheFoundationAlone) {
  G().FloorCount = 7;
  WriteBukkenHeaderFile(work, Header("大きすぎる物件", 50, 50, 5));
  Data_Read(work, share);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.shown[0].text.find("階数の合計が多すぎます。"), std::string::npos);
  EXPECT_TRUE(ExistsNoCase(work, "BukkenFN1.vrb"));  // the header itself is kept
  EXPECT_EQ(G().FloorCount, 1);                        // not the previous project's 7
  EXPECT_EQ(G().FloorNameTable[1], "基礎");
}

// Every file is too short or has an impossible count. The range file has 360 bytes against 1944,
// the wall file 2 bytes against 4, and the floor-name file a count of 500 with room for only one
// 11-byte record.
TEST_F(DataLoad, DamagedFilesAreReportedAndDefaultsKept) {
  WriteBytes(work / "RangeMaxNew2.vrb", std::string(360, '\x11'));
  WriteBytes(work / "ReinBarTypeNew2.vrb", std::string(500, '\x11'));
  WriteBytes(share / "InpCond.vrb", std::string(10, '\x11'));
  WriteBytes(share / "ZatsuName.vrb", std::string(11, '\x11'));
  WriteBytes(work / "BukkenFN1.vrb", std::string(100, '\x11'));
  std::vector<uint8_t> floors(4 + 11);
  PutI32(floors, 0, 500);
  WriteBytes(work / "FloorName.vrb", AsString(floors));
  WriteBytes(work / "Kabe8461.vrb", "\x0D\x21");

  Data_Read(work, share);
  std::vector<std::string> expected;
  for (const char* f : {"RangeMaxNew2.vrb", "ReinBarTypeNew2.vrb", "InpCond.vrb", "ZatsuName.vrb",
                        "BukkenFN1.vrb", "FloorName.vrb", "Kabe8461.vrb"}) {
    fs::path folder = (std::string(f) == "InpCond.vrb" || std::string(f) == "ZatsuName.vrb") ? share : work;
    // InpCond.vrb and ZatsuName.vrb were damaged in the shared folder, the rest in the work
    // folder; the messages must come in this order.
    expected.push_back(DamagedFileMessage(folder / f));
  }
  EXPECT_EQ(io.Texts(), expected);

  // After every failure the defaults stand, and nothing remains from the previous project.
  const GlobalState& g = G();
  EXPECT_EQ(g.RangeMaxData.RebarName[1], "D10");
  EXPECT_EQ(g.ReinBarTypeTable.Grade[0], "");
  EXPECT_EQ(g.InpCondBlock.GirderTopFollowsColumn, 1);
  EXPECT_EQ(g.ZatsuPartNames[1], "雑１");
  EXPECT_EQ(g.BukkenHeader.ProjectName, "");  // not the project before
  EXPECT_EQ(g.FloorCount, 1);
  EXPECT_EQ(g.FloorNameTable[1], "基礎");
  EXPECT_EQ(g.WallModeCode, 0);
}

TEST_F(DataLoad, FileNamesMatchWithoutCase) {
  WriteBytes(work / "rangemaxnew2.VRB", AsString(EncodeRecord(Defaults("W10"))));
  WriteRangeMaxFile(share, Defaults("S10"));
  // The bytes 0x0D 0x21 0 0, read little-endian, give 0x210D = 8461.
  WriteBytes(work / "KABE8461.VRB", std::string("\x0D\x21\0\0", 4));
  Data_Read(work, share);
  EXPECT_EQ(G().RangeMaxData.RebarName[10], "W10");
  EXPECT_EQ(G().WallModeCode, 8461);
}

}  // namespace
}  // namespace vorb::test
