// The specification files: their sizes, the layered loading with its
// fallbacks, the orders of the parts, the folder chosen when the window
// opens and the save questions when it closes.
#include <gtest/gtest.h>

#include "specs/ShiyoData.h"
#include "specs/ShiyoTestSupport.h"

namespace vorb {
namespace {

using test::PutText;
using test::ReadBytes;
using test::WriteBytes;

// Uses the shared specification fixture as it is. Answers are queued in io before each open and
// close.
struct ShiyoFiles : test::ShiyoFixture {};

// The nine legacy records of five types; record (type t, position p) holds
// the lap-joint text t p "d" and weld-from kind p.
std::string LegacyFile(int types) {
  // Zero-filled, with one set of kShiyoLegacySetSize bytes per type.
  std::string b(static_cast<size_t>(types) * kShiyoLegacySetSize, '\0');
  size_t at = 0;
  for (int t = 0; t < types; ++t)
    for (int pos = 1; pos <= kShiyoStoredParts; ++pos) {
      // Byte 0 is the weld-from kind and the text starts at byte 4. Records are packed in storage
      // order, so the offset advances by the size of the part at each position.
      b[at] = static_cast<char>(pos);
      PutText(b, at + 4, std::to_string(t) + std::to_string(pos) + "d");
      at += ShiyoLegacyRecSize(ShiyoPartAtStorage(pos));
    }
  return b;
}

TEST_F(ShiyoFiles, ASaveWritesEveryFileAtItsSize) {
  TShiyoData d = Data();
  OpenShiyoData(d);
  // With no project files, opening asks nothing.
  EXPECT_TRUE(io.shown.empty()) << "no project files: no question";
  // Closing asks two questions in order: save in the project folder (Yes here), then save as
  // shared data (No here).
  io.answers = {Answer::Yes, Answer::No};
  CloseShiyoData(d);
  const std::pair<const char*, size_t> sizes[] = {
      {"ShiyoTypeNew.vrb", 7908}, {"ShiyoNameReg.vrb", 105},   {"Shiyo.vrb", 600},
      {"ShiyoCanti.vrb", 40},     {"Shiyo2.vrb", 3000},        {"Shiyo2Canti.vrb", 200},
      {"ShiyoKikaku.vrb", 35400}, {"ShiyoKikakuCanti.vrb", 2600}, {"ShiyoFgHokyo.vrb", 1100}};
  // Each of the nine files is written at its fixed size. 35400 is 50 grade sets of 708 bytes.
  for (const auto& [name, size] : sizes) {
    ASSERT_TRUE(fs::exists(work / name)) << name;
    EXPECT_EQ(fs::file_size(work / name), size) << name;
    EXPECT_FALSE(fs::exists(share / name)) << name << " saved as shared data after No";
  }
  EXPECT_EQ(io.Texts(), (std::vector<std::string>{"この仕様データを( テスト )のデータと同じ場所に保存しますか？",
                                                  "この仕様データを共有データとして保存しますか？"}));
}

TEST_F(ShiyoFiles, TwoNoAnswersWriteNothingAndBothYesWriteTheSameBytes) {
  // A project type file makes opening ask, and Yes reads the project's own files.
  WriteBytes(work / "ShiyoTypeNew.vrb", std::string(7908, '\x01'));
  WriteBytes(work / "Shiyo.vrb", LegacyFile(1));
  const auto workBefore = Snapshot(work), shareBefore = Snapshot(share);
  {
    TShiyoData d = Data();
    io.answers = {Answer::Yes};
    OpenShiyoData(d);
    SetSpecText(d.Tables->At(kShiyoGirder, 0, 0), 16, "45d");
    // Two No answers must leave both folders byte for byte as they were, even though a cell was
    // changed.
    io.answers = {Answer::No, Answer::No};
    CloseShiyoData(d);
  }
  EXPECT_EQ(Snapshot(work), workBefore);
  EXPECT_EQ(Snapshot(share), shareBefore);

  TShiyoData d = Data();
  io.answers = {Answer::Yes};
  OpenShiyoData(d);
  io.answers = {Answer::Yes, Answer::Yes};
  CloseShiyoData(d);
  // Answering Yes twice gives both folders the same bytes for every specification file.
  for (const char* name : test::kSpecFiles) EXPECT_EQ(ReadBytes(work / name), ReadBytes(share / name)) << name;
}

TEST_F(ShiyoFiles, OpeningAsksOnlyForAProjectWithItsOwnFiles) {
  {
    TShiyoData d = Data();
    OpenShiyoData(d);
    EXPECT_TRUE(io.shown.empty());
    EXPECT_EQ(d.ShiyoFolder, share);
    EXPECT_EQ(d.Caption, "計算仕様( 共有 )");
    // Without a project type file the shared folder is used with no question, and the types are
    // named 仕様1 onward.
    for (int t = 0; t < kShiyoTypes; ++t) EXPECT_EQ(d.Names.Name[t], "仕様" + std::to_string(t + 1));
  }
  WriteBytes(work / "ShiyoTypeNew.vrb", std::string(7908, '\0'));
  // A project type file, even an all-zero one, brings the question; the answer picks the folder
  // and the caption.
  for (Answer a : {Answer::Yes, Answer::No}) {
    io.Clear();
    io.answers = {a};
    TShiyoData d = Data();
    OpenShiyoData(d);
    ASSERT_EQ(io.Texts(), std::vector<std::string>{"仕様データは( テスト )用のデータを呼び込みますか？\r\n"
                                                   "     [いいえ]の場合は共有データを呼び込みます..."});
    EXPECT_EQ(d.ShiyoFolder, a == Answer::Yes ? work : share);
    EXPECT_EQ(d.Caption, a == Answer::Yes ? "計算仕様( テスト )" : "計算仕様( 共有 )");
  }
}

TEST_F(ShiyoFiles, AProjectWithoutItsTypeFileKeepsItsOwnValues) {
  // The project has its specification set but no type block; the shared
  // folder has other values. Opening and saving with the usual answers
  // must not put the shared values over the project's.
  const std::string own = LegacyFile(1);
  WriteBytes(work / "Shiyo.vrb", own);
  WriteBytes(work / "Shiyo2.vrb", LegacyFile(5));
  std::string sharedSet = LegacyFile(5);
  PutText(sharedSet, 4, "99d");
  // The shared set differs in its first record's text: 99d against the project's 01d.
  WriteBytes(share / "Shiyo.vrb", sharedSet.substr(0, 600));
  WriteBytes(share / "Shiyo2.vrb", sharedSet);
  ShiyoTypeBlockRec shared;
  shared.ConName[0] = "Fc21";
  shared.Entry[ConcreteKindBase(kShiyoColumn) + 2] = 0;
  WriteBlockFile(share / "ShiyoTypeNew.vrb", shared);

  TShiyoData d = Data();
  io.answers = {Answer::Yes};
  OpenShiyoData(d);
  ASSERT_EQ(io.shown.size(), 1u) << "the project's own files are offered";
  EXPECT_EQ(d.ShiyoFolder, work);
  // Footing is storage position 1, so type 0 grade 0 shows 01d from the project's set, not the
  // shared 99d.
  EXPECT_EQ(SpecText(d.Tables->At(kShiyoFooting, 0, 0), 16), "01d");
  EXPECT_EQ(d.TypeBlock.ConName[0], "Fc21") << "the concrete kinds the project used come from the shared folder";
  io.answers = {Answer::Yes, Answer::No};
  CloseShiyoData(d);
  // Saving to the project leaves both of its legacy files unchanged.
  EXPECT_EQ(ReadBytes(work / "Shiyo.vrb"), own);
  EXPECT_EQ(ReadBytes(work / "Shiyo2.vrb"), LegacyFile(5));
}

TEST_F(ShiyoFiles, LegacyFilesGiveGradeZero) {
  WriteBytes(work / "ShiyoTypeNew.vrb", std::string(7908, '\0'));
  std::string legacy = LegacyFile(5);
  // A damaged text length in the legacy column record is held to 5 bytes.
  const size_t columnAt = 2 * kShiyoLegacySetSize + 72 + 40;  // type 2, storage position 3
  legacy[columnAt + 4] = 9;
  WriteBytes(work / "Shiyo2.vrb", legacy);
  TShiyoData d = Data();
  io.answers = {Answer::Yes};
  OpenShiyoData(d);
  // Each part and type takes grade 0 from the legacy record at its storage position, and grades 1
  // onward stay empty.
  for (int32_t part = 1; part <= kShiyoParts; ++part)
    for (int32_t t = 0; t < kShiyoTypes; ++t) {
      // The cantilever slab takes the slab's values without files of its own.
      const int32_t pos = ShiyoStoragePosition(part == kShiyoCantiSlab ? kShiyoSlab : part);
      const ShiyoGradeRec& g0 = d.Tables->At(part, 0, t);
      const std::string want = std::to_string(t) + std::to_string(pos) + "d";
      // Column type 2 reads 23d plus two zero bytes, because its length was held to 5 while the
      // text has 3 characters.
      EXPECT_EQ(SpecText(g0, 16), part == kShiyoColumn && t == 2 ? want + std::string(2, '\0') : want)
          << "part " << part << " type " << t;
      EXPECT_EQ(WeldKind(g0), pos);
      EXPECT_EQ(GradeName(g0), "");
      for (int32_t g = 1; g < kShiyoGrades; ++g) EXPECT_EQ(d.Tables->At(part, g, t), ShiyoGradeRec{});
    }
  // Byte 16 of the grade record holds that length.
  EXPECT_EQ(d.Tables->At(kShiyoColumn, 0, 2).Bytes[16], 5);

  // The next save writes the grades whole; read back, grade 0 stays.
  io.answers = {Answer::Yes, Answer::No};
  CloseShiyoData(d);
  ASSERT_EQ(fs::file_size(work / "ShiyoKikaku.vrb"), 35400u);
  TShiyoData again = Data();
  io.answers = {Answer::Yes};
  OpenShiyoData(again);
  // Wall is position 9, so type 4 reads 49d after the save and reload.
  EXPECT_EQ(SpecText(again.Tables->At(kShiyoWall, 0, 4), 16), "49d");
}

TEST_F(ShiyoFiles, GradeFileKeepsThePartsInStorageOrder) {
  // 35400 is 50 grade sets of 708 bytes, and 2600 is 50 cantilever records of 52 bytes.
  std::string kikaku(35400, '\0'), canti(2600, '\0');
  size_t at = 0;
  // The layout runs grade, then type, then the nine parts in storage order.
  for (int g = 0; g < kShiyoGrades; ++g)
    for (int t = 0; t < kShiyoTypes; ++t) {
      for (int pos = 1; pos <= kShiyoStoredParts; ++pos) {
        PutText(kikaku, at + 16, std::to_string(g) + std::to_string(t) + std::to_string(pos) + "d");
        at += ShiyoGradeRecSize(ShiyoPartAtStorage(pos));
      }
      // The cantilever slab has its own file of 52-byte records, indexed grade × types + type. Its
      // texts end in 0d, matching position 0 in the case list.
      PutText(canti, static_cast<size_t>(g * kShiyoTypes + t) * 52 + 16, std::to_string(g) + std::to_string(t) + "0d");
    }
  WriteBytes(share / "ShiyoKikaku.vrb", kikaku);
  WriteBytes(share / "ShiyoKikakuCanti.vrb", canti);
  TShiyoData d = Data();
  OpenShiyoData(d);
  struct Case {
    int32_t part, pos;
  } cases[] = {{kShiyoFooting, 1}, {kShiyoBColumn, 2}, {kShiyoColumn, 3}, {kShiyoFGirder, 4}, {kShiyoGirder, 5},
               {kShiyoRPlate, 6},  {kShiyoSlab, 7},    {kShiyoDoma, 8},   {kShiyoWall, 9},    {kShiyoCantiSlab, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(SpecText(d.Tables->At(c.part, 7, 3), 16), "73" + std::to_string(c.pos) + "d") << c.part;

  // No for the project and Yes for shared writes the shared files back byte for byte.
  io.answers = {Answer::No, Answer::Yes};
  CloseShiyoData(d);
  EXPECT_EQ(ReadBytes(share / "ShiyoKikaku.vrb"), kikaku);
  EXPECT_EQ(ReadBytes(share / "ShiyoKikakuCanti.vrb"), canti);
}

TEST_F(ShiyoFiles, CantileverSlabFallsBackToTheSlab) {
  // Only a legacy set exists in the shared folder, so the cantilever slab must take the slab's
  // legacy and grade records.
  WriteBytes(share / "Shiyo2.vrb", LegacyFile(5));
  TShiyoData d = Data();
  OpenShiyoData(d);
  for (int t = 0; t < kShiyoTypes; ++t) {
    EXPECT_EQ(d.Tables->LegacyAt(kShiyoCantiSlab, t), d.Tables->LegacyAt(kShiyoSlab, t));
    for (int g = 0; g < kShiyoGrades; ++g)
      EXPECT_EQ(d.Tables->At(kShiyoCantiSlab, g, t), d.Tables->At(kShiyoSlab, g, t));
  }
}

TEST_F(ShiyoFiles, TypeBlockAndJointTableRoundTrip) {
  TShiyoData d = Data();
  OpenShiyoData(d);
  d.TypeBlock.ConName[4] = "Fc24";
  // Far entries such as name 100 and entry 1800 must survive the round trip too.
  d.TypeBlock.ConName[100] = "keep";
  d.TypeBlock.Entry[1800] = 4;
  d.Names.Name[2] = "特記";
  // FgHokyoTable is program-wide, not part of d, yet it is saved with the specification files.
  ShiyoFgHokyoRec& h = FgHokyoTable().Types[3];
  h.Middle = 0.5f;
  h.Bars[2] = {2, 3, 250, 0, 2, 1, "35d+D+35d"};
  // The base column's unedited text is carried through.
  SetSpecText(d.Tables->At(kShiyoBColumn, 4, 1), 32, "ab");
  io.answers = {Answer::No, Answer::Yes};
  CloseShiyoData(d);

  const ShiyoFgHokyoFile saved = FgHokyoTable();
  // The table is cleared before reopening, so only the file can bring its values back.
  FgHokyoTable() = ShiyoFgHokyoFile{};
  TShiyoData r = Data();
  OpenShiyoData(r);
  EXPECT_EQ(r.TypeBlock.ConName[4], "Fc24");
  EXPECT_EQ(r.TypeBlock.ConName[100], "keep");
  EXPECT_EQ(r.TypeBlock.Entry[1800], 4);
  EXPECT_EQ(r.Names.Name[2], "特記");
  EXPECT_EQ(r.Names.Name[0], "仕様1");
  EXPECT_EQ(FgHokyoTable().Types[3], saved.Types[3]);
  EXPECT_EQ(SpecText(r.Tables->At(kShiyoBColumn, 4, 1), 32), "ab");

  // A folder without the joint file leaves the program-wide table as it is.
  fs::remove(share / "ShiyoFgHokyo.vrb");
  TShiyoData again = Data();
  OpenShiyoData(again);
  EXPECT_EQ(FgHokyoTable().Types[3], saved.Types[3]);
}

TEST_F(ShiyoFiles, ShortFilesAreReportedAndNeverReadPast) {
  WriteBytes(share / "Shiyo2.vrb", LegacyFile(5));
  // 708 bytes is one grade set of a single type, far short of 35400.
  WriteBytes(share / "ShiyoKikaku.vrb", std::string(708, '\x05'));  // one type of one grade
  WriteBytes(share / "ShiyoFgHokyo.vrb", std::string(220, '\x01'));
  WriteBytes(share / "ShiyoTypeNew.vrb", std::string(100, '\x01'));
  // A known value here shows that the failed joint read leaves the table alone.
  FgHokyoTable().Types[0].Upper = 2.0f;
  TShiyoData d = Data();
  OpenShiyoData(d);
  std::vector<std::string> reported;
  for (const auto& s : io.shown) {
    EXPECT_EQ(s.kind, MsgKind::Error);
    // Only the first line of each message is compared.
    reported.push_back(s.text.substr(0, s.text.find("\r")));
  }
  EXPECT_EQ(reported, (std::vector<std::string>{"ファイル「ShiyoTypeNew.vrb」が壊れているため読み込めません。",
                                                "ファイル「ShiyoFgHokyo.vrb」が壊れているため読み込めません。",
                                                "ファイル「ShiyoKikaku.vrb」が壊れているため読み込めません。"}))
      << "each short file once";
  // The short grade file is taken as missing: grade 0 from the legacy set.
  EXPECT_EQ(SpecText(d.Tables->At(kShiyoWall, 0, 1), 16), "19d");
  EXPECT_EQ(FgHokyoTable().Types[0].Upper, 2.0f);
  // The short type file leaves the type block empty.
  EXPECT_EQ(d.TypeBlock.ConName[0], "");
}

TEST(ShiyoOrders, FourOrdersOfTheParts) {
  struct Case {
    int32_t part, storage, conBase, typeBase;
    size_t size;
    const char* name;
  } cases[] = {{kShiyoFooting, 1, 0, 900, 84, "基礎"},      {kShiyoBColumn, 2, 100, 1000, 52, "基礎柱"},
               {kShiyoRPlate, 6, 500, 1400, 52, "耐圧版"},   {kShiyoFGirder, 4, 300, 1200, 140, "地中梁"},
               {kShiyoColumn, 3, 200, 1100, 56, "柱"},       {kShiyoGirder, 5, 400, 1300, 128, "梁"},
               {kShiyoSlab, 7, 700, 1600, 52, "床"},         {kShiyoDoma, 8, 600, 1500, 52, "土間"},
               {kShiyoWall, 9, 800, 1700, 92, "壁"},         {kShiyoCantiSlab, 0, -1, -1, 52, "ＣＳスラブ"}};
  size_t set = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(ShiyoStoragePosition(c.part), c.storage) << c.name;
    // The cantilever slab has storage position 0, no reverse lookup and bases of -1, and it is
    // left out of the set size.
    if (c.storage) {
      EXPECT_EQ(ShiyoPartAtStorage(c.storage), c.part);
    }
    EXPECT_EQ(ConcreteKindBase(c.part), c.conBase) << c.name;
    EXPECT_EQ(ShiyoTypeBase(c.part), c.typeBase) << c.name;
    EXPECT_EQ(ShiyoGradeRecSize(c.part), c.size) << c.name;
    EXPECT_EQ(ShiyoPartName(c.part), c.name);
    if (c.storage) set += c.size;
  }
  // 84 + 52 + 52 + 140 + 56 + 128 + 52 + 52 + 92 = 708.
  EXPECT_EQ(set, kShiyoGradeSetSize);
  // Type columns put Doma before Slab, unlike the storage order.
  const int32_t columns[] = {kShiyoFooting, kShiyoBColumn, kShiyoRPlate, kShiyoFGirder, kShiyoColumn,
                             kShiyoGirder,  kShiyoDoma,    kShiyoSlab,   kShiyoWall};
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(ShiyoPartOfTypeColumn(c), columns[c - 1]) << c;
}

}  // namespace
}  // namespace vorb
