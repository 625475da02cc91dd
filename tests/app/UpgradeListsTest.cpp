// Upgrade of older member-list and opening files.
#include <gtest/gtest.h>

#include "app/UpgradeLists.h"
#include "common/Files.h"
#include "lists/LstFiles.h"
#include "shell/ShellTestSupport.h"

namespace vorb {
namespace {

using namespace test;

// Bytes [from, from + n) of an image.
std::vector<uint8_t> Sub(const std::vector<uint8_t>& b, size_t from, size_t n) {
  return std::vector<uint8_t>(b.begin() + from, b.begin() + from + n);
}

// An old record: pattern bytes, a name, and short strings whose length
// bytes stay within their capacities.
std::vector<uint8_t> OldRecord(size_t size, size_t addAt, const std::string& name) {
  // Strings are length-prefixed, as ExpectAddBlock reads them. There are three groups of ten
  // 16-byte formula slots, then three groups of ten 11-byte multiplier slots starting 480 bytes
  // later. For example, g = 1 and i = 2 puts "F1*2" at addAt + 176 and "x3" at addAt + 480 + 110 +
  // 22.
  auto b = Pattern(size);
  PutStr(b, 0, name);
  for (size_t i = 0; i < 10; ++i) {
    for (size_t g = 0; g < 3; ++g) {
      PutStr(b, addAt + 160 * g + 16 * i, "F" + std::to_string(g) + "*" + std::to_string(i));
      PutStr(b, addAt + 480 + 110 * g + 11 * i, "x" + std::to_string(g + i));
    }
  }
  return b;
}

// The range is inclusive at both ends, and the check stops at the first non-zero byte.
void ExpectZero(const std::vector<uint8_t>& b, size_t from, size_t to, const char* what) {
  for (size_t i = from; i <= to; ++i) ASSERT_EQ(b[i], 0) << what << " byte " << i;
}

// The converted additional-quantity block: formulas and multipliers as
// short strings in their wider fields, rebar kinds, everything else 0.
void ExpectAddBlock(const std::vector<uint8_t>& old, size_t a, const std::vector<uint8_t>& cur, size_t b,
                    bool footingOrder) {
  // The slots widen from 16 to 26 bytes for formulas and from 11 to 16 bytes for multipliers. For
  // example, g = 2 and i = 3 moves the formula from a + 368 to formula + 598. Footing records put
  // the multipliers first (0..479) and the formulas after them (480..1259); other kinds do the
  // reverse. Only length + 1 bytes are copied, so the rest of each field must be 0. The ten 4-byte
  // rebar kinds move from a + 932 to 1852, which ends the block at 1892.
  const size_t formula = footingOrder ? 480 : 0, times = footingOrder ? 0 : 780;
  std::vector<uint8_t> expect(1892, 0);
  for (size_t i = 0; i < 10; ++i) {
    for (size_t g = 0; g < 3; ++g) {
      size_t len = old[a + 160 * g + 16 * i];
      std::copy_n(old.begin() + a + 160 * g + 16 * i, len + 1, expect.begin() + formula + 260 * g + 26 * i);
      len = old[a + 480 + 110 * g + 11 * i];
      std::copy_n(old.begin() + a + 480 + 110 * g + 11 * i, len + 1, expect.begin() + times + 160 * g + 16 * i);
    }
    std::copy_n(old.begin() + a + 932 + 4 * i, 4, expect.begin() + 1852 + 4 * i);
  }
  EXPECT_EQ(Sub(cur, b, 1892), expect);
}

TEST(UpgradeListsTest, ColumnRecordConvertsByteForByte) {
  auto old = OldRecord(kOldColumnLstSize, 296, "C1");
  auto cur = ConvertOldLstRecord(kLstColumn, old);
  ASSERT_EQ(cur.size(), ColumnLstRec::kSize);
  EXPECT_EQ(StrAt(cur, 0), "C1");
  EXPECT_EQ(Sub(cur, 8, 276), Sub(old, 8, 276));      // shape, sizes, slots 1..9
  EXPECT_EQ(Sub(cur, 284, 28), Sub(old, 172, 28));    // ｷｿ柱ﾌｰﾌﾟ = Ｇフープ
  ExpectZero(cur, 312, 315, "BCHaba");
  EXPECT_EQ(Sub(cur, 316, 4), Sub(old, 284, 4));      // HoopCode
  EXPECT_EQ(Sub(cur, 320, 2), Sub(old, 288, 2));      // CalCon, CalKata
  ExpectZero(cur, 322, 323, "padding");
  EXPECT_EQ(Sub(cur, 324, 4), Sub(old, 292, 4));      // KatawakuKind
  ExpectZero(cur, 328, 331, "ConcreteKind");
  ExpectAddBlock(old, 296, cur, 332, false);
  // Everything after the column's add block is zero.
  ExpectZero(cur, 332 + 1892, cur.size() - 1, "tail");
}

// The kinds whose old record is its current record up to A.
struct KindCase {
  int32_t kind;
  size_t oldSize, a, newSize, newAdd;
  bool footingOrder;
  std::vector<std::pair<size_t, size_t>> kept;  // byte ranges [from, to]
  std::vector<size_t> strings10;                // string[10] fields
};

TEST(UpgradeListsTest, OtherKindsConvertByteForByte) {
  const std::vector<KindCase> cases = {
      {kLstFooting, 1228, 256, 2152, 260, true, {{8, 250}, {252, 255}}, {}},
      {kLstGirder, 1524, 552, 2448, 556, false, {{8, 27}, {40, 71}, {84, 546}, {548, 551}}, {28, 72}},
      {kLstRPlate, 1400, 428, 2324, 432, false, {{8, 408}, {412, 421}, {424, 427}}, {}},
      {kLstSlab, 1400, 428, 2324, 432, false, {{8, 408}, {412, 422}, {424, 427}}, {}},
      {kLstWall, 1300, 328, 2224, 332, false, {{8, 15}, {28, 322}, {324, 327}}, {16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto old = OldRecord(c.oldSize, c.a, "M1");
    for (size_t s : c.strings10) PutStr(old, s, "12345678");
    auto cur = ConvertOldLstRecord(c.kind, old);
    ASSERT_EQ(cur.size(), c.newSize);
    std::vector<uint8_t> expect(c.newAdd, 0);
    // Three bytes hold the name: its length byte and the two characters. Bytes 3..7 must be zero.
    std::copy_n(old.begin(), 3, expect.begin());  // name "M1"
    for (auto [from, to] : c.kept) std::copy(old.begin() + from, old.begin() + to + 1, expect.begin() + from);
    for (size_t s : c.strings10) std::copy_n(old.begin() + s, 9, expect.begin() + s);
    EXPECT_EQ(Sub(cur, 0, c.newAdd), expect);
    ExpectAddBlock(old, c.a, cur, c.newAdd, c.footingOrder);
  }
}

struct UpgradeFolderTest : ShellTest {
  TempHome home;
  fs::path work = home.Sub("Tmp");
  void Put(const std::string& name, const std::vector<uint8_t>& b) { WriteBytes(work / name, AsString(b)); }
  std::vector<uint8_t> Get(const std::string& name) { return AsBytes(ReadBytes(work / name)); }
  bool Has(const std::string& name) { return fs::exists(work / name); }
};

TEST_F(UpgradeFolderTest, MemberListsFollowTheOldCountsAndMissingKindsCountZero) {
  // The header holds 32-bit counts: footings at 0, columns by entry at 4 × entry, girders by entry
  // from 400, and walls at 812. The two column entries give 2 + 1 = 3 records, which matches
  // ColumnLst.vrb.
  std::vector<uint8_t> h(820, 0);
  PutI32(h, 0, 1);         // footings
  PutI32(h, 4 * 2, 2);     // columns of entry 2
  PutI32(h, 4 * 3, 1);     // columns of entry 3
  PutI32(h, 4 * 7, 5);     // entry 7 lies beyond the project's floors
  PutI32(h, 404, 1);       // girders of entry 1
  PutI32(h, 812, 3);       // walls, whose old file is missing
  PutI32(h, 816, 77);      // a value past the counts stays
  Put("SecNumLst.vrb", h);
  Put("FootingLst.vrb", OldRecord(1228, 256, "F1"));
  std::vector<uint8_t> cols;
  for (const char* n : {"C1", "C2", "C3"}) {
    auto r = OldRecord(1268, 296, n);
    cols.insert(cols.end(), r.begin(), r.end());
  }
  Put("ColumnLst.vrb", cols);
  Put("GirderLst.vrb", OldRecord(1524, 552, "G1"));

  // Three is the floor count, so entry 7 is dropped.
  UpgradeMemberLists(work, 3);

  auto nh = Get("SecNumLstNew.vrb");
  ASSERT_EQ(nh.size(), 820u);
  auto expect = h;
  // The expected header equals the old one except for entry 7 and the walls count, which are
  // zeroed. Byte 816 is kept as 77.
  PutI32(expect, 4 * 7, 0);
  PutI32(expect, 812, 0);
  EXPECT_EQ(nh, expect);
  EXPECT_EQ(Get("FootingLstNew.vrb").size(), FootingLstRec::kSize);
  auto c = Get("ColumnLstNew.vrb");
  ASSERT_EQ(c.size(), 3 * ColumnLstRec::kSize);
  EXPECT_EQ(StrAt(c, 2 * ColumnLstRec::kSize), "C3");
  EXPECT_EQ(Get("GirderLstNew.vrb").size(), GirderLstRec::kSize);
  EXPECT_FALSE(Has("WallLstNew.vrb"));
  EXPECT_FALSE(Has("RPlateLstNew.vrb"));
  EXPECT_FALSE(Has("NunoLst.vrb"));
  EXPECT_FALSE(Has("BColumnLstNew.vrb"));
  EXPECT_TRUE(Has("SecNumLst.vrb"));  // old files are kept

  // The editor reads what the counts say.
  LstLists lists;
  // A walls count of 0 with no wall file loads as an empty list and shows no message.
  EXPECT_TRUE(LoadLstFiles(lists, kLstWall, work, 3));
  EXPECT_TRUE(lists.Wall.empty());
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(UpgradeFolderTest, ShortOldFileStopsTheStepBeforeAnyWrite) {
  std::vector<uint8_t> h(820, 0);
  PutI32(h, 0, 2);
  Put("SecNumLst.vrb", h);
  Put("FootingLst.vrb", OldRecord(1228, 256, "F1"));
  // The count of two footings meets a file with one record. The step throws before writing either
  // the new header or the new footing file.
  EXPECT_THROW(UpgradeMemberLists(work, 2), FileError);
  EXPECT_FALSE(Has("SecNumLstNew.vrb"));
  EXPECT_FALSE(Has("FootingLstNew.vrb"));
}

TEST_F(UpgradeFolderTest, IntermediateProjectGetsOnlyTheOpeningLists) {
  G().FloorCount = 1;
  SecNumLstHeader h;
  h.SlabCount = 2;
  h.RPlateCount = 1;
  // A project that already has SecNumLstNew.vrb keeps it byte for byte and only gains void lists
  // and opening files.
  WriteBlockFile(work / "SecNumLstNew.vrb", h);
  std::vector<uint8_t> slabs;
  for (int n = 0; n < 2; ++n) {
    auto r = Pattern(SlabLstRec::kSize);
    slabs.insert(slabs.end(), r.begin(), r.end());
  }
  Put("SlabLstNew.vrb", slabs);
  Put("RPlateLstNew.vrb", Pattern(RPlateLstRec::kSize));
  const auto before = Get("SecNumLstNew.vrb");

  RunListUpgrades(work);

  EXPECT_EQ(Get("SecNumLstNew.vrb"), before);
  for (const char* name : {"SlabVoidLstNew.vrb", "RPlateVoidLstNew.vrb"}) {
    SCOPED_TRACE(name);
    auto v = Get(name);
    const auto main = Pattern(SlabLstRec::kSize);
    ASSERT_EQ(v.size() % VoidLstRec::kSize, 0u);
    std::vector<uint8_t> expect(VoidLstRec::kSize, 0);
    // Four 28-byte ranges at a stride of 84 in the main record (68, 152, 236, 320) pack into the
    // void record at a stride of 28 (4, 32, 60, 88).
    std::copy_n(main.begin() + 68, 28, expect.begin() + 4);
    std::copy_n(main.begin() + 152, 28, expect.begin() + 32);
    std::copy_n(main.begin() + 236, 28, expect.begin() + 60);
    std::copy_n(main.begin() + 320, 28, expect.begin() + 88);
    // Eight flag bytes are set to 1, and four 11-byte fields get "S/4". All other bytes stay zero.
    for (size_t t : {180, 208, 236, 264, 356, 384, 412, 440}) expect[t + 16] = 1;
    for (size_t z : {468, 479, 490, 501}) PutStr(expect, z, "S/4");
    EXPECT_EQ(Sub(v, 0, VoidLstRec::kSize), expect);
  }
  // There is one void record per slab record.
  EXPECT_EQ(Get("SlabVoidLstNew.vrb").size(), 2 * VoidLstRec::kSize);
  // Floor 1 has no framing plan: its opening file holds no record.
  EXPECT_EQ(Get("FixAll1.vrb").size(), 4u);
}

// A framing-plan file with one node, two groups of one item each: the
// first item holds one opening of the given pieces, the second none.
std::vector<uint8_t> FszWithOpening(int32_t pieces, const std::string& name) {
  // The layout is the node count, one 84-byte node, the group count, then both groups' item
  // counts, then the two 292-byte items. The first item therefore starts at byte 100.
  std::vector<uint8_t> b;
  AppendI32(b, 1);
  b.resize(b.size() + 84, 0xEE);
  AppendI32(b, 2);
  AppendI32(b, 1);
  AppendI32(b, 1);
  auto item = Pattern(292);
  // The first opening has its name at 204 and its pieces at 272. The second opening has its name
  // at 217, 13 bytes on, and one piece at 276.
  PutI32(item, 120, 2);  // two openings; the second below
  PutStr(item, 204, name);
  PutI32(item, 272, pieces);
  PutStr(item, 217, "W2");
  PutI32(item, 276, 1);
  b.insert(b.end(), item.begin(), item.end());
  auto empty = Pattern(292);
  PutI32(empty, 120, 0);
  b.insert(b.end(), empty.begin(), empty.end());
  b.resize(b.size() + 100, 0x55);  // the rest of the plan is not read
  return b;
}

// Three pieces of the first opening give three identical 72-byte records. The second opening adds
// a fourth, so the count reads 4.
TEST_F(UpgradeFolderTest, OpeningOfThreePiecesBecomesThreeRecords) {
  G().FloorCount = 3;
  auto fsz = FszWithOpening(3, "AW1");
  Put("Fsz1.vrb", fsz);
  std::vector<uint8_t> own{1, 0, 0, 0};
  own.resize(4 + 72, 0x7A);
  // Floor 2 has no plan, but its existing FixAll2.vrb must survive unchanged.
  Put("FixAll2.vrb", own);  // the framing plan's own file of floor 2

  RunListUpgrades(work);

  auto fix = Get("FixAll1.vrb");
  ASSERT_EQ(fix.size(), 4u + 4 * 72);
  EXPECT_EQ(I32At(fix, 0), 4);
  const size_t item = 4 + 84 + 4 + 8;  // the first item in the plan file
  // Each record copies the name and four values from the item, places fixed 9999 values at 28, 32
  // and 44, and ends with 1 at 68.
  std::vector<uint8_t> expect(72, 0);
  std::copy_n(fsz.begin() + item + 204, 13, expect.begin() + 8);
  std::copy_n(fsz.begin() + item + 184, 4, expect.begin() + 24);
  PutF32(expect, 28, 9999.0f);
  PutF32(expect, 32, 9999.0f);
  std::copy_n(fsz.begin() + item + 124, 4, expect.begin() + 36);
  std::copy_n(fsz.begin() + item + 144, 4, expect.begin() + 40);
  PutI32(expect, 44, 9999);
  std::copy_n(fsz.begin() + item + 124, 4, expect.begin() + 56);
  std::copy_n(fsz.begin() + item + 144, 4, expect.begin() + 60);
  std::copy_n(fsz.begin() + item + 164, 4, expect.begin() + 64);
  PutI32(expect, 68, 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Sub(fix, 4 + 72 * k, 72), expect) << k;
  EXPECT_EQ(StrAt(fix, 4 + 72 * 3 + 8), "W2");
  EXPECT_EQ(Get("FixAll2.vrb"), own);            // never overwritten
  EXPECT_EQ(Get("FixAll3.vrb").size(), 4u);      // no plan: count 0
  EXPECT_EQ(I32At(Get("FixAll3.vrb"), 0), 0);
}

TEST_F(UpgradeFolderTest, DamagedPlanIsReportedAndWritesNothing) {
  G().FloorCount = 2;
  auto fsz = FszWithOpening(1, "AW1");
  // The plan is cut to 200 bytes, less than the header and one item. The damage is reported once,
  // and no floor's opening file is written, not even floor 1, which has no plan.
  fsz.resize(4 + 84 + 4 + 8 + 100);
  Put("Fsz2.vrb", fsz);
  RunListUpgrades(work);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.shown[0].text.find("Fsz2.vrb"), std::string::npos);
  EXPECT_FALSE(Has("FixAll1.vrb"));
  EXPECT_FALSE(Has("FixAll2.vrb"));
}

}  // namespace
}  // namespace vorb
