/*
 * Checks BuildFloorNames, which fills the global floor-name table from basement, above-ground and
 * penthouse counts; LoadFloorNames, which overlays names read from the work folder; and
 * RebarKindText. Table entries start at 1, so Names returns entries 1..n.
 */
#include "ShellTestSupport.h"

namespace vorb::test {
namespace {

class FloorNameTest : public ShellTest {
 protected:
  // Entries 1..n of the table.
  std::vector<std::string> Names(int32_t n) const {
    const auto& t = G().FloorNameTable;
    return std::vector<std::string>(t.begin() + 1, t.begin() + 1 + n);
  }
};

TEST_F(FloorNameTest, StandardNames) {
  // Example: 1, 3, 1 gives the foundation + 1 basement + 3 above + 1 penthouse = 6 names, each
  // naming a floor and the storey above it.
  struct Case {
    int32_t b, a, p;
    std::vector<std::string> names;
  } cases[] = {
      {1, 3, 1, {"基礎", "B1F/1S", "1F/2S", "2F/3S", "3F/PH1S", "PH1F/PRS"}},
      {0, 2, 0, {"基礎", "1F/2S", "2F/RS"}},
      {2, 0, 0, {"基礎", "B2F/B1S", "B1F/RS"}},
      {0, 0, 1, {"基礎", "PH1F/PRS"}},
      {0, 0, 0, {"基礎"}},
  };
  for (const auto& c : cases) {
    // The table is filled with "old" first, so the check on entry n+1 shows that a build writes
    // only entries 1..n.
    G().FloorNameTable.fill("old");
    ASSERT_TRUE(BuildFloorNames(c.b, c.a, c.p));
    const int32_t n = static_cast<int32_t>(c.names.size());
    EXPECT_EQ(G().FloorCount, n);
    EXPECT_EQ(Names(n), c.names) << c.b << "/" << c.a << "/" << c.p;
    EXPECT_EQ(G().FloorNameTable[static_cast<size_t>(n) + 1], "old");  // entries above stay
  }
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(FloorNameTest, LongNamesAreCutAndTheTableHoldsAHundredEntries) {
  // With 1 above-ground floor, the penthouses start at entry 3, so PH10 is entry 12 and PH20 entry
  // 22. Then 10 + 80 + 9 = 99 floors plus the foundation fill 100 entries.
  ASSERT_TRUE(BuildFloorNames(0, 1, 20));
  EXPECT_EQ(G().FloorNameTable[12], "PH10F/PH11");  // "PH10F/PH11S" cut to 10 bytes
  EXPECT_EQ(G().FloorNameTable[22], "PH20F/PRS");

  ASSERT_TRUE(BuildFloorNames(10, 80, 9));
  EXPECT_EQ(G().FloorCount, 100);
  EXPECT_EQ(G().FloorNameTable[2], "B10F/B9S");
  EXPECT_EQ(G().FloorNameTable[11], "B1F/1S");
  EXPECT_EQ(G().FloorNameTable[91], "80F/PH1S");
  EXPECT_EQ(G().FloorNameTable[100], "PH9F/PRS");
}

TEST_F(FloorNameTest, CountsBeyondTheTableAreRefused) {
  ASSERT_TRUE(BuildFloorNames(0, 2, 0));
  struct Case {
    int32_t b, a, p;
  } cases[] = {{0, 99, 1}, {10, 100, 50}, {-1, 2, 0}, {0, 0, -3}, {INT32_MAX, INT32_MAX, 1}};
  // Every case is refused with one error message. The cases are 99 + 1 = 100 floors, negative
  // counts, and sums that overflow int32. The table from the first build, 3 entries, stays.
  for (const auto& c : cases) {
    io.Clear();
    EXPECT_FALSE(BuildFloorNames(c.b, c.a, c.p));
    ASSERT_EQ(io.shown.size(), 1u);
    EXPECT_EQ(io.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(G().FloorCount, 3);
    EXPECT_EQ(Names(3), (std::vector<std::string>{"基礎", "1F/2S", "2F/RS"}));
  }
  EXPECT_EQ(BuildFloorNames(0, 99, 1), false);
  EXPECT_EQ(io.LastText(), "階数の合計が多すぎます。\r\r地下・地上・ＰＨの階数の合計は99までです。");
}

TEST_F(FloorNameTest, LoadFloorNamesReplacesTheCountedEntries) {
  TempHome home;
  fs::path work = home.Sub("Tmp");
  ASSERT_TRUE(BuildFloorNames(0, 3, 0));
  EXPECT_TRUE(LoadFloorNames(work));  // no file: built names stay
  EXPECT_EQ(Names(4), (std::vector<std::string>{"基礎", "1F/2S", "2F/3S", "3F/RS"}));

  std::vector<uint8_t> b(4 + 2 * 11);
  // A count of 2, with names at offset 4 and at 4 + 11 = 15; the name lookup ignores case.
  PutI32(b, 0, 2);
  PutStr(b, 4, "基礎");
  PutStr(b, 15, "１階");
  WriteBytes(work / "FLOORNAME.VRB", AsString(b));
  EXPECT_TRUE(LoadFloorNames(work));
  // Only entries 1 and 2 are replaced, and FloorCount keeps the 4 of the build.
  EXPECT_EQ(G().FloorCount, 4);
  EXPECT_EQ(Names(4), (std::vector<std::string>{"基礎", "１階", "2F/3S", "3F/RS"}));
  EXPECT_TRUE(io.shown.empty());

  // More entries than the table holds: reported, nothing replaced.
  std::vector<uint8_t> big(4 + 101 * 11);
  // A count of 101 with 101 records, so the size agrees, yet the count is still refused.
  PutI32(big, 0, 101);
  WriteBytes(work / "FLOORNAME.VRB", AsString(big));
  EXPECT_FALSE(LoadFloorNames(work));
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.shown[0].text, DamagedFileMessage(work / "FLOORNAME.VRB"));
  EXPECT_EQ(G().FloorNameTable[2], "１階");
}

TEST_F(FloorNameTest, RebarKindText) {
  PutStartupRangeMax(G().RangeMaxData);
  G().RangeMaxData.RebarName[100] = "X51";
  struct Case {
    int32_t k1, k2;
    const char* text;
  } cases[] = {
      {3, 0, "D16"},      {0, 0, "D"},        {2, 4, "D13.D19"}, {0, 2, "   .D13"},
      {100, 1, "X51.D10"}, {5, -1, ""},       {101, 0, ""},      {-1, 0, ""},
      {1, 101, "D10."},
  };
  // Two kinds are joined by "."; a second kind of 0 gives the first alone. A first kind out of
  // range, or a negative second kind, gives empty text, and a second kind out of range leaves a
  // trailing dot.
  for (const auto& c : cases) EXPECT_EQ(RebarKindText(c.k1, c.k2), c.text) << c.k1 << "," << c.k2;
}

}  // namespace
}  // namespace vorb::test
