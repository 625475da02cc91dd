// Member list files, counts, name rules, copying and floors.
#include <gtest/gtest.h>

#include "common/Files.h"
#include "lists/LstFiles.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;
using test::ScriptedUserIO;
using test::TempHome;
using test::WriteBytes;

std::string I32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return s;
}

// A record image of size bytes named name (length byte + text), rest zero.
std::string Rec(size_t size, const std::string& name) {
  std::string s(size, '\0');
  s[0] = static_cast<char>(name.size());
  s.replace(1, name.size(), name);
  return s;
}

// An 820-byte count block with the counts put at their offsets.
std::string Header(const std::vector<std::pair<size_t, int32_t>>& counts) {
  std::string h(820, '\0');
  for (const auto& [off, v] : counts) h.replace(off, 4, I32(v));
  return h;
}

struct LstFilesTest : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  fs::path work = home.Sub("Tmp");
  std::vector<std::string> floorNames{"", "基礎", "1F/2S", "2F/RS", "x", "y"};
  LstFloors Floors(int32_t count, int32_t basement = 0) {
    return {count, basement, std::span<const std::string>(floorNames)};
  }
};

TEST_F(LstFilesTest, PerFloorFilesFollowTheCountBlock) {
  // Columns: 1 on floor entry 2, 2 on entry 3; girders: 2 on entry 1, 1 on entry 2.
  WriteBytes(work / kSecNumLstFile, Header({{4 * 2, 1}, {4 * 3, 2}, {400 + 4, 2}, {400 + 8, 1}}));
  WriteBytes(work / kColumnLstFile, Rec(2224, "C1") + Rec(2224, "C2") + Rec(2224, "C3"));
  WriteBytes(work / kBColumnLstFile, Rec(2232, "C1") + Rec(2232, "C2") + Rec(2232, "C3"));
  WriteBytes(work / kGirderLstFile, Rec(2448, "FG1") + Rec(2448, "FG2") + Rec(2448, "G1"));
  LstLists L;
  ASSERT_TRUE(LoadLstFiles(L, kLstColumn, work, 3));
  ASSERT_TRUE(LoadLstFiles(L, kLstBColumn, work, 3));
  ASSERT_TRUE(LoadLstFiles(L, kLstGirder, work, 3));
  ASSERT_EQ(L.Column[2].size(), 1u);
  ASSERT_EQ(L.Column[3].size(), 2u);
  EXPECT_EQ(L.Column[2][0].Name, "C1");
  EXPECT_EQ(L.Column[3][1].Name, "C3");
  EXPECT_EQ(L.BColumn[3][0].Name, "C2");
  ASSERT_EQ(L.Girder[1].size(), 2u);
  EXPECT_EQ(L.Girder[1][0].Name, "FG1");
  EXPECT_EQ(L.Girder[2][0].Name, "G1");
  // No NunoLst.vrb: every girder gets "なし".
  ASSERT_EQ(L.Nuno[1].size(), 2u);
  EXPECT_EQ(L.Nuno[1][1].Name, "なし");
  EXPECT_EQ(L.Nuno[2][0].Name, "なし");
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(LstFilesTest, NoCountBlockMeansNoMembersAndNamesAnyCase) {
  WriteBytes(work / "footinglstnew.VRB", Rec(2152, "F1"));
  LstLists L;
  L.Footing.resize(3);
  ASSERT_TRUE(LoadLstFiles(L, kLstFooting, work, 1));
  EXPECT_TRUE(L.Footing.empty());

  WriteBytes(work / "secnumlstnew.vrb", Header({{0, 1}}));
  ASSERT_TRUE(LoadLstFiles(L, kLstFooting, work, 1));
  ASSERT_EQ(L.Footing.size(), 1u);
  EXPECT_EQ(L.Footing[0].Name, "F1");
  // A save keeps the spelling the project has.
  ASSERT_TRUE(SaveLstFiles(L, kLstFooting, work, Floors(1)));
  EXPECT_TRUE(fs::exists(work / "footinglstnew.VRB"));
  EXPECT_FALSE(fs::exists(work / kFootingLstFile));
}

TEST_F(LstFilesTest, ShortFileKeepsWholeRecordsAndIsReported) {
  // Three slabs counted, one and a half in the file, no void file.
  WriteBytes(work / kSecNumLstFile, Header({{808, 3}}));
  WriteBytes(work / kSlabLstFile, Rec(2324, "S1") + Rec(2324, "S2").substr(0, 1000));
  LstLists L;
  EXPECT_FALSE(LoadLstFiles(L, kLstSlab, work, 1));
  ASSERT_EQ(L.Slab.size(), 1u);
  EXPECT_EQ(L.Slab[0].Name, "S1");
  // The parallel void list is kept in step, with new void records.
  ASSERT_EQ(L.SlabVoid.size(), 1u);
  EXPECT_EQ(L.SlabVoid[0].XU, "S/4");
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
  EXPECT_EQ(io.shown[0].text, DamagedFileMessage(work / kSlabLstFile));

  // A short count block keeps the counts it holds.
  io.Clear();
  WriteBytes(work / kSecNumLstFile, Header({{0, 1}}).substr(0, 100));
  WriteBytes(work / kFootingLstFile, Rec(2152, "F1"));
  EXPECT_FALSE(LoadLstFiles(L, kLstFooting, work, 1));
  EXPECT_EQ(L.Footing.size(), 1u);
  EXPECT_EQ(io.Texts(), std::vector<std::string>{DamagedFileMessage(work / kSecNumLstFile)});
}

TEST_F(LstFilesTest, GirderSaveWritesFloorsInOrderAndTheWholeCountBlock) {
  std::string h = Header({{0, 4}, {400 + 4 * 4, 9}, {812, 2}});
  h.replace(816, 4, I32(77));  // spare word, written as held
  WriteBytes(work / kSecNumLstFile, h);
  LstLists L;
  ASSERT_TRUE(LoadLstFiles(L, kLstGirder, work, 3));
  for (int f = 1; f <= 3; ++f) {
    GirderLstRec g;
    g.Name = "G" + std::to_string(f);
    L.Girder[f].push_back(g);
    L.Nuno[f].push_back(NewNunoLstEntry());
  }
  L.Nuno[2][0].Name = "NF1";
  ASSERT_TRUE(SaveLstFiles(L, kLstGirder, work, Floors(3)));
  const std::string girders = ReadBytes(work / kGirderLstFile);
  ASSERT_EQ(girders.size(), 3u * 2448);
  EXPECT_EQ(girders.substr(0, 3), "\x02G1");
  EXPECT_EQ(girders.substr(2 * 2448, 3), "\x02G3");
  const std::string nuno = ReadBytes(work / kNunoLstFile);
  ASSERT_EQ(nuno.size(), 21u);
  EXPECT_EQ(nuno.substr(7, 4), "\x03NF1");
  const std::string out = ReadBytes(work / kSecNumLstFile);
  ASSERT_EQ(out.size(), 820u);
  EXPECT_EQ(out.substr(404, 4), I32(1));
  EXPECT_EQ(out.substr(412, 4), I32(1));
  EXPECT_EQ(out.substr(416, 4), I32(9));  // entry 4 is beyond the floors: kept
  EXPECT_EQ(out.substr(0, 4), I32(4));    // other kinds' counts written as read
  EXPECT_EQ(out.substr(812, 4), I32(2));
  EXPECT_EQ(out.substr(816, 4), I32(77));
}

TEST_F(LstFilesTest, SaveNormalisesSlotsAndReportsEmptyNames) {
  LstLists L;
  L.Column[2].resize(2);
  L.Column[2][0].Name = "C1";
  L.Column[2][0].Slots[0] = {0, 3, 5, 4, 0, 1, 0};  // Kind1 0 with Count1 5
  L.Column[3].resize(1);                             // unnamed, on 2F
  ASSERT_TRUE(SaveLstFiles(L, kLstColumn, work, Floors(3)));
  EXPECT_EQ(L.Column[2][0].Slots[0].Count1, 0);
  EXPECT_EQ(L.Column[2][0].Slots[0].Count2, 4);
  EXPECT_EQ(ReadBytes(work / kColumnLstFile).substr(32 + 8, 4), I32(0));
  const std::string tail = "番目に空文字の名称が登録されています。\r\n正しい名称を入力するか、データを抹消するかしてください。";
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{"1F/2S柱の2" + tail, "2F/RS柱の1" + tail}));
  EXPECT_EQ(ReadBytes(work / kSecNumLstFile).substr(8, 8), I32(2) + I32(1));

  // Base columns are checked only on their floors (basement + 2); one per
  // column record.
  io.Clear();
  L.BColumn[2].resize(2);
  L.BColumn[2][1].Name = "C2";
  L.BColumn[3].resize(1);
  ASSERT_TRUE(SaveLstFiles(L, kLstBColumn, work, Floors(3, 0)));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"1F/2S基礎柱の1" + tail});
  EXPECT_EQ(EmptyLstNameMessage(kLstFooting, 3, ""), "独立基礎の3" + tail);
}

TEST_F(LstFilesTest, FailedSaveLeavesTheCountBlock) {
  LstLists L;
  L.Wall.resize(1);
  L.Wall[0].Name = "W1";
  const fs::path missing = work / "gone";
  EXPECT_FALSE(SaveLstFiles(L, kLstWall, missing, Floors(1)));
  EXPECT_FALSE(fs::exists(missing / kSecNumLstFile));
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
}

TEST_F(LstFilesTest, SlabsRoundTripWithTheirVoidRecords) {
  LstLists L;
  L.RPlate.resize(2);
  L.RPlate[0].Name = "FS1";
  L.RPlate[1].Name = "VS1";
  L.RPlateVoid = {NewVoidLstRec(), NewVoidLstRec()};
  L.RPlateVoid[1].Flag1 = 1;
  L.RPlateVoid[1].OpenPos[0] = "A";
  ASSERT_TRUE(SaveLstFiles(L, kLstRPlate, work, Floors(1)));
  EXPECT_EQ(ReadBytes(work / kRPlateVoidLstFile).size(), 2u * 580);
  LstLists back;
  ASSERT_TRUE(LoadLstFiles(back, kLstRPlate, work, 1));
  ASSERT_EQ(back.RPlate.size(), 2u);
  EXPECT_EQ(back.RPlate[1].Name, "VS1");
  EXPECT_EQ(back.RPlateVoid[1].Flag1, 1);
  EXPECT_EQ(back.RPlateVoid[1].OpenPos[0], "A");
}

// --- names, copies, floors ---------------------------------------------

LstEditorState Footings(std::initializer_list<const char*> names) {
  LstEditorState st;
  st.LstKind = kLstFooting;
  for (const char* n : names) {
    FootingLstRec r;
    r.Name = n;
    st.Lists.Footing.push_back(r);
  }
  return st;
}

// The base-column file is split by the column counts. With a basement,
// B1F and 1F both carry base columns: a column added on B1F moves the split,
// and the edited base column of 1F must stay 1F's, read back whole.
TEST_F(LstFilesTest, ColumnSaveKeepsTheBaseColumnFileSplitByTheNewCounts) {
  const LstFloors floors = Floors(4, 1);
  LstLists L;
  const auto column = [](const std::string& n) { ColumnLstRec c; c.Name = n; return c; };
  L.Column[2] = {column("C1")};
  L.Column[3] = {column("C1")};
  L.Column[4] = {column("C1")};
  ASSERT_TRUE(SaveLstFiles(L, kLstColumn, work, floors));
  // Base columns of B1F and 1F, 1F's edited; none held for 2F.
  const auto bcolumn = [](const std::string& n, float top) {
    BColumnLstRec b;
    b.Name = n;
    b.BaseTop = top;
    return b;
  };
  L.BColumn[2] = {bcolumn("C1", kBColumnToTop)};
  L.BColumn[3] = {bcolumn("C1", 1.5f)};
  ASSERT_TRUE(SaveLstFiles(L, kLstBColumn, work, floors));
  EXPECT_EQ(fs::file_size(work / kBColumnLstFile), 3 * BColumnLstRec::kSize);  // 2F's record too

  LstLists E;  // the editor, another time: a column added on B1F
  ASSERT_TRUE(LoadLstFiles(E, kLstColumn, work, 4));
  E.Column[2].push_back(column("C2"));
  ASSERT_TRUE(SaveLstFiles(E, kLstColumn, work, floors));

  LstLists R;
  ASSERT_TRUE(LoadLstFiles(R, kLstBColumn, work, 4));
  EXPECT_TRUE(io.shown.empty());
  ASSERT_EQ(R.BColumn[2].size(), 2u);
  EXPECT_EQ(R.BColumn[2][0].BaseTop, kBColumnToTop);
  EXPECT_EQ(R.BColumn[2][1].Name, "C2");
  ASSERT_EQ(R.BColumn[3].size(), 1u);
  EXPECT_EQ(R.BColumn[3][0].Name, "C1");
  EXPECT_EQ(R.BColumn[3][0].BaseTop, 1.5f);
  ASSERT_EQ(R.BColumn[4].size(), 1u);
  EXPECT_EQ(R.BColumn[4][0].Name, "");  // above the base-column floors: an empty record

  // A base-column list longer than its floor's columns is cut to them.
  R.BColumn[3].push_back(R.BColumn[3][0]);
  ASSERT_TRUE(SaveLstFiles(R, kLstBColumn, work, floors));
  EXPECT_EQ(fs::file_size(work / kBColumnLstFile), 4 * BColumnLstRec::kSize);
}

TEST_F(LstFilesTest, FindLstByName) {
  LstEditorState st = Footings({"F1", "F2", "F1", "f1"});
  struct Case {
    int32_t index;
    std::string name;
    int32_t floor;
    int32_t result;
  } cases[] = {
      {0, "=", 1, kLstNotFound},
      {2, "=", 1, 1},
      {2, "-", 1, 1},
      {4, "F1", 1, 2},            // the last match wins
      {2, "F1", 1, 0},            // the record being edited does not find itself
      {2, "F1", 5, 2},            // ... unless it is looked up from another floor
      {3, "f1", 1, kLstNotFound},
      {0, "F9", 1, kLstNotFound},
      {0, "X1", 1, kLstNameRefused},
  };
  for (const auto& c : cases) {
    st.LstIndex = c.index;
    EXPECT_EQ(FindLstByName(st, c.name, c.floor, 1), c.result) << c.name << " at " << c.index;
  }
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"基礎名は f か F を先頭につけてください"});

  io.Clear();
  st.LstKind = kLstColumn;
  EXPECT_EQ(FindLstByName(st, "G1", 2, 2), kLstNameRefused);
  st.LstKind = kLstBColumn;
  EXPECT_EQ(FindLstByName(st, "", 2, 2), kLstNameRefused);
  st.LstKind = kLstGirder;
  EXPECT_EQ(FindLstByName(st, "X1", 2, 2), kLstNotFound);
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{"柱名は c か C を先頭につけてください",
                                                  "基礎柱名は c か C を先頭につけてください"}));
}

TEST_F(LstFilesTest, CopyKeepsTheNameAndRegisters) {
  LstEditorState st;
  st.LstKind = kLstGirder;
  GirderLstRec g1;
  g1.Name = "G1";
  g1.WidthA = 0.4f;
  st.Lists.Girder[2].push_back(g1);
  st.Lists.Nuno[2].push_back(NewNunoLstEntry());
  st.Lists.Nuno[2][0].Name = "NF1";
  st.LstIndex = 0;  // new record on floor 1
  st.Edit.Girder.Name = "FG1";
  ASSERT_TRUE(CopyLstRecord(st, 0, 2, 1));
  ASSERT_EQ(st.Lists.Girder[1].size(), 1u);
  EXPECT_EQ(st.Lists.Girder[1][0].Name, "FG1");
  EXPECT_EQ(st.Lists.Girder[1][0].WidthA, 0.4f);
  EXPECT_EQ(st.Lists.Girder[1][0].CalDo, 1);  // a foundation girder gets earthwork
  EXPECT_EQ(st.Lists.Nuno[1][0].Name, "NF1");
  EXPECT_FALSE(CopyLstRecord(st, 5, 2, 1));  // no such record
}

TEST_F(LstFilesTest, CopyBetweenSlabs) {
  LstEditorState st;
  st.LstKind = kLstSlab;
  SlabLstRec vs, s;
  vs.Name = "VS1";
  vs.Thickness = 0.3f;
  s.Name = "S1";
  s.Thickness = 0.15f;
  st.Lists.Slab = {vs, s};
  st.Lists.SlabVoid = {NewVoidLstRec(), NewVoidLstRec()};
  st.Lists.SlabVoid[0].Flag0 = 1;
  st.Lists.SlabVoid[1].XU = "S/3";
  st.Lists.SlabVoid[1].OpenSizeX[0] = 1.0f;
  st.Lists.SlabVoid[1].OpenPos[0] = "A";
  st.Lists.SlabVoid[1].PairSlots[0].Kind1 = 2;

  // A void slab into a normal one: refused, nothing changes.
  st.LstIndex = 2;
  st.Edit.Slab.Name = "S2";
  EXPECT_FALSE(CopyLstRecord(st, 0, 1, 1));
  EXPECT_EQ(io.Texts(), std::vector<std::string>{"通常のスラブとボイドスラブ間でコピーはできません。"});
  EXPECT_EQ(st.Edit.Slab.Name, "S2");
  EXPECT_EQ(st.Edit.Slab.Thickness, 0.0f);
  EXPECT_EQ(st.Lists.Slab.size(), 2u);

  // Normal into normal, answering No: slots and end zones, no openings.
  io.Clear();
  io.answers = {Answer::No};
  ASSERT_TRUE(CopyLstRecord(st, 1, 1, 1));
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.shown[0].text, "開口部もコピーしますか？");
  ASSERT_EQ(st.Lists.Slab.size(), 3u);
  EXPECT_EQ(st.Lists.Slab[2].Name, "S2");
  EXPECT_EQ(st.Lists.Slab[2].Thickness, 0.15f);
  EXPECT_EQ(st.Lists.SlabVoid[2].XU, "S/3");
  EXPECT_EQ(st.Lists.SlabVoid[2].PairSlots[0].Kind1, 2);
  EXPECT_EQ(st.Lists.SlabVoid[2].OpenSizeX[0], 0.0f);
  EXPECT_EQ(st.Lists.SlabVoid[2].OpenPos[0], "");

  io.answers = {Answer::Yes};
  ASSERT_TRUE(CopyLstRecord(st, 1, 1, 1));  // over the record at LstIndex 2
  EXPECT_EQ(st.Lists.Slab.size(), 3u);
  EXPECT_EQ(st.Lists.SlabVoid[2].OpenPos[0], "A");
}

TEST_F(LstFilesTest, FixLstFloor) {
  struct Case {
    int32_t kind, cur, floorCount, basement, fixed;
  } cases[] = {
      {kLstColumn, 1, 5, 0, 2},  {kLstGirder, 1, 5, 0, 1},  {kLstFooting, 0, 5, 0, 1},
      {kLstGirder, 9, 5, 0, 1},  {kLstBColumn, 5, 6, 2, 2}, {kLstBColumn, 4, 6, 2, 4},
      {kLstBColumn, 0, 6, 2, 2},
  };
  for (const auto& c : cases) {
    LstEditorState st;
    st.LstKind = c.kind;
    int32_t cur = c.cur;
    FixLstFloor(st, cur, c.floorCount, c.basement);
    EXPECT_EQ(cur, c.fixed) << c.kind << " " << c.cur;
    EXPECT_EQ(st.LstCopyFloor, c.fixed);
  }
}

TEST_F(LstFilesTest, RecordsBetweenListsAndEditCopies) {
  LstEditorState st = Footings({"F1", "F2"});
  EXPECT_EQ(LstCount(st.Lists, kLstFooting, 1), 2);
  EXPECT_EQ(LstCount(st.Lists, 9, 1), 1);
  st.LstIndex = 1;
  LoadLstRecord(st, 1);
  EXPECT_EQ(st.Edit.Footing.Name, "F2");
  st.LstIndex = 2;
  LoadLstRecord(st, 1);  // new-record position: cleared
  EXPECT_EQ(st.Edit.Footing.Name, "");
  EXPECT_EQ(GetLstName(st, 0, 1), "F1");
  EXPECT_EQ(GetLstName(st, 2, 1), "");
  EXPECT_EQ(ProposeLstName(st, 1), "F");

  st.LstKind = kLstGirder;
  EXPECT_EQ(ProposeLstName(st, 1), "FG");
  st.LstIndex = 0;
  LoadLstRecord(st, 3);  // empty floor: a cleared girder with "なし"
  EXPECT_EQ(st.Edit.Nuno.Name, "なし");
  st.Edit.Girder.Name = "G12A";
  StoreLstRecord(st, 0, 3);
  EXPECT_EQ(ProposeLstName(st, 3), "G");
  EXPECT_EQ(st.Lists.Nuno[3].size(), 1u);
  DeleteLstRecord(st, 3);
  EXPECT_TRUE(st.Lists.Girder[3].empty());
  EXPECT_TRUE(st.Lists.Nuno[3].empty());
}

}  // namespace
}  // namespace vorb
