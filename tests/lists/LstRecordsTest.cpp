// The member-list records against byte images built from their layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "lists/LstRecords.h"

namespace vorb {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes v as four little-endian bytes with no bounds check: byte off+i takes bits 8i to 8i+7, so
// 258 becomes 02 01 00 00 and the caller must keep off+4 within b.
void PutI32(Bytes& b, size_t off, int32_t v) {
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
// Copies the float's bit pattern into an integer so floats share the integer byte order, and
// memcpy avoids reading a float through a uint32_t.
void PutF32(Bytes& b, size_t off, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  PutI32(b, off, static_cast<int32_t>(u));
}
// A short string: length byte, then the (ASCII) text.
void PutStr(Bytes& b, size_t off, const std::string& s) {
  // The length goes into one byte, so the caller must leave room for off+1+size bytes and keep
  // strings under 256.
  b[off] = static_cast<uint8_t>(s.size());
  std::memcpy(b.data() + off + 1, s.data(), s.size());
}

// off is where the length byte sits; cap is the largest text length the field may claim, not
// counting the length byte.
struct StrField {
  size_t off, cap;
};

// The short strings of an additional-quantity block at base.
std::vector<StrField> AddStrings(size_t base, bool footing) {
  std::vector<StrField> out;
  // The formula and multiplier columns swap places between footings and the other kinds: for a
  // footing block at 260, formula row 0 of column 0 is 260+480 = 740 and multiplier row 0 is 260
  // itself, while for other kinds the multipliers start at base+780.
  const size_t formula = footing ? 480 : 0, times = footing ? 0 : 780;
  for (size_t i = 0; i < 10; ++i) {
    for (size_t k = 0; k < 3; ++k) {
      // Worked example for a footing at base 260: formula column 1, row 1 lies at 260+480+260+26 =
      // 1026.
      out.push_back({base + formula + 260 * k + 26 * i, 25});
      out.push_back({base + times + 160 * k + 16 * i, 15});
      // The third string of each cell lies at base+1340 with 130 bytes per column and 13 per row,
      // so footing memo row 0 is 1600.
      out.push_back({base + 1340 + 130 * k + 13 * i, 12});
    }
  }
  return out;
}

// Random bytes everywhere (so every unnamed byte is non-zero somewhere),
// with valid short strings at the given places: a length within the
// capacity and ASCII text, the bytes past the length left random.
Bytes Fixture(size_t size, const std::vector<StrField>& strings, unsigned seed) {
  // A fixed seed makes each image reproducible, so a failing seed can be rerun.
  std::mt19937 rng(seed);
  Bytes b(size);
  for (auto& x : b) x = static_cast<uint8_t>(rng());
  for (const auto& s : strings) {
    // The length is drawn from 0 through cap inclusive, so an empty string and a full one can both
    // occur.
    const size_t len = rng() % (s.cap + 1);
    b[s.off] = static_cast<uint8_t>(len);
    // Only len text bytes are overwritten, so the rest of the capacity keeps random bytes that the
    // round trip must carry through unchanged.
    for (size_t i = 0; i < len; ++i) b[s.off + 1 + i] = static_cast<uint8_t>('A' + rng() % 26);
  }
  return b;
}

template <class R>
void ExpectRoundTrip(const Bytes& image) {
  // On a size mismatch the ASSERT returns from this helper only, so decoding never reads past a
  // short image.
  ASSERT_EQ(image.size(), R::kSize);
  R r = DecodeRecord<R>(std::span<const uint8_t>(image));
  // The re-encoded bytes must equal the image exactly, including unnamed bytes and bytes past each
  // string length.
  EXPECT_EQ(EncodeRecord(r), image);
}

// a is taken by value, so the caller's list is not changed.
std::vector<StrField> With(std::vector<StrField> a, const std::vector<StrField>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(LstRecords, SizesMatchTheFiles) {
  EXPECT_EQ(FootingLstRec::kSize, 2152u);
  EXPECT_EQ(ColumnLstRec::kSize, 2224u);
  EXPECT_EQ(BColumnLstRec::kSize, 2232u);
  EXPECT_EQ(GirderLstRec::kSize, 2448u);
  EXPECT_EQ(RPlateLstRec::kSize, 2324u);
  EXPECT_EQ(SlabLstRec::kSize, 2324u);
  EXPECT_EQ(WallLstRec::kSize, 2224u);
  EXPECT_EQ(VoidLstRec::kSize, 580u);
  EXPECT_EQ(SecNumLstHeader::kSize, 820u);
  EXPECT_EQ(NunoLstEntry::kSize, 7u);
}

TEST(LstRecords, EveryRecordRoundTripsByteForByte) {
  // Most records start with a name string at offset 0 that holds up to 6 characters.
  const StrField name{0, 6};
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ExpectRoundTrip<FootingLstRec>(Fixture(2152, With({name}, AddStrings(260, true)), seed));
    ExpectRoundTrip<ColumnLstRec>(Fixture(2224, With({name}, AddStrings(332, false)), seed));
    ExpectRoundTrip<BColumnLstRec>(Fixture(2232, With({name}, AddStrings(340, false)), seed));
    // The girder has two more 10-character strings, at 28 and 72, which the girder test reads as
    // HaunchA and HaunchC.
    ExpectRoundTrip<GirderLstRec>(Fixture(2448, With({name, {28, 10}, {72, 10}}, AddStrings(556, false)), seed));
    ExpectRoundTrip<RPlateLstRec>(Fixture(2324, With({name}, AddStrings(432, false)), seed));
    ExpectRoundTrip<SlabLstRec>(Fixture(2324, With({name}, AddStrings(432, false)), seed));
    ExpectRoundTrip<WallLstRec>(Fixture(2224, With({name, {16, 10}}, AddStrings(332, false)), seed));
    // The void record has no additional-quantity block: it holds four 10-character strings at 468,
    // then step 11, and five 1-character strings from 512 in steps of 2.
    ExpectRoundTrip<VoidLstRec>(Fixture(
        580, {{468, 10}, {479, 10}, {490, 10}, {501, 10}, {512, 1}, {514, 1}, {516, 1}, {518, 1}, {520, 1}}, seed));
    // The count header has no strings, so every byte stays random.
    ExpectRoundTrip<SecNumLstHeader>(Fixture(820, {}, seed));
    ExpectRoundTrip<NunoLstEntry>(Fixture(7, {name}, seed));
  }
}

TEST(LstRecords, FootingStoresMultipliersBeforeFormulas) {
  // An all-zero image, so every non-zero field the decoder reads comes from one of the writes
  // below.
  Bytes b(2152, 0);
  PutStr(b, 0, "F1");
  PutI32(b, 8, 3);
  PutF32(b, 52, 0.25f);                  // d縦
  // Slots start at 68 with 28 bytes each and Count1 at +8, so slot index 5 puts Count1 at 216.
  PutI32(b, 68 + 28 * 5 + 8, 150);       // slot 6 Count1
  PutF32(b, 244, 0.1f);                  // RubbleThick
  b[250] = 1;                            // CalDo
  PutStr(b, 260, "2");                   // AddCTimes row 0
  PutStr(b, 580 + 16 * 9, "n");          // AddTCount row 9
  PutStr(b, 740, "X*Y");                 // AddCFormula row 0
  PutStr(b, 1260 + 26, "L+d");           // AddTFormula row 1
  PutStr(b, 1600, "memo");               // AddCMemo row 0
  // The kind integers follow the strings at block offset 1852, 4 bytes per row, so row 9 is at
  // 2148.
  PutI32(b, 260 + 1852 + 4 * 9, 9);      // AddTKind row 9
  auto r = DecodeRecord<FootingLstRec>(std::span<const uint8_t>(b));
  EXPECT_EQ(r.Name, "F1");
  EXPECT_EQ(r.ShapeType, 3);
  EXPECT_EQ(r.CutSize[7], 0.25f);
  EXPECT_EQ(r.Slots[5].Count1, 150);
  EXPECT_EQ(r.RubbleThick, 0.1f);
  EXPECT_EQ(r.CalDo, 1);
  EXPECT_EQ(r.Add.AddCTimes[0], "2");
  EXPECT_EQ(r.Add.AddTCount[9], "n");
  EXPECT_EQ(r.Add.AddCFormula[0], "X*Y");
  EXPECT_EQ(r.Add.AddTFormula[1], "L+d");
  EXPECT_EQ(r.Add.AddCMemo[0], "memo");
  EXPECT_EQ(r.Add.AddTKind[9], 9);
}

TEST(LstRecords, GirderSlotsLieInRecordOrder) {
  Bytes b(2448, 0);
  // Record order: 1..6, web bars 13, ties 14..16, stirrups 7..9, aux 10..12.
  const int order[] = {1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 7, 8, 9, 10, 11, 12};
  // Slots start at 84 with 28 bytes each, and each gets 100 plus the number it has in record
  // order. Record position 6 (offset 252) holds slot 13, so the decoder must place it in
  // Slots[12].
  for (int i = 0; i < 16; ++i) PutI32(b, 84 + 28 * i, 100 + order[i]);
  PutStr(b, 28, "1.5m");
  PutStr(b, 72, "40d");
  b[546] = 1;
  // The girder block starts at 556, and its multiplier column lies 780 bytes in.
  PutStr(b, 556 + 780, "3");  // AddCTimes row 0 of the common order
  auto r = DecodeRecord<GirderLstRec>(std::span<const uint8_t>(b));
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(r.Slots[n - 1].Kind1, 100 + n) << "slot " << n;
  EXPECT_EQ(r.HaunchA, "1.5m");
  EXPECT_EQ(r.HaunchC, "40d");
  EXPECT_EQ(r.CalDo, 1);
  EXPECT_EQ(r.Add.AddCTimes[0], "3");
}

TEST(LstRecords, SlabFlagsDifferByKind) {
  Bytes b(2324, 0);
  // The same three bytes decode under different names: pressure slab 420 and 421 are CalCon and
  // CalDo, while slab 421 and 422 are CalKata and CalDo.
  b[420] = 1;
  b[421] = 2;
  b[422] = 3;
  auto rp = DecodeRecord<RPlateLstRec>(std::span<const uint8_t>(b));
  auto sl = DecodeRecord<SlabLstRec>(std::span<const uint8_t>(b));
  EXPECT_EQ(rp.CalCon, 1);
  EXPECT_EQ(rp.CalDo, 2);
  EXPECT_EQ(sl.CalKata, 2);
  EXPECT_EQ(sl.CalDo, 3);
  // The pressure slab does not use byte 422, and keeps it.
  EXPECT_EQ(EncodeRecord(rp)[422], 3);

  Bytes v(580, 0);
  v[0] = 1;  // slab: IsVoid; pressure slab: its formwork switch
  auto vr = DecodeRecord<VoidLstRec>(std::span<const uint8_t>(v));
  // VoidFlag picks a byte by kind: the slab reads byte 0, and the pressure slab reads byte 1, as
  // the encode check below shows.
  EXPECT_EQ(VoidFlag(kLstSlab, vr), 1);
  EXPECT_EQ(VoidFlag(kLstRPlate, vr), 0);
  SetVoidFlag(kLstRPlate, vr, 1);
  EXPECT_EQ(EncodeRecord(vr)[1], 1);
}

TEST(LstRecords, VoidRecordSlotsCountsAndOpenings) {
  Bytes b(580, 0);
  // Pair slots start at 4 with 28 bytes each, so index 3 holds slot 18 and index 0 holds slot 15.
  PutI32(b, 4 + 28 * 3, 18);     // slot 18 Kind1
  // The second counts are split into two runs of eight 8-byte pairs: slots 19 to 26 at 116, and
  // slots 27 to 34 at 292. Between them sit tie slots 35 to 38 at 180, and tie slots 39 to 42
  // follow at 356.
  PutI32(b, 116, 19);            // slot 19 first count
  PutI32(b, 116 + 8 * 7 + 4, 26);  // slot 26 second count
  PutI32(b, 180, 35);            // slot 35
  PutI32(b, 292, 27);            // slot 27
  PutI32(b, 356 + 28 * 3, 42);   // slot 42
  PutStr(b, 468, "S/4");
  // Opening positions are 1-character strings at 512 in steps of 2, so index 2 is at 516.
  PutStr(b, 516, "A");           // opening 3 position
  PutF32(b, 544 + 4 * 4, 1.5f);  // opening 5 Y size
  b[578] = 1;                    // opening 5 deducted from rebar
  auto r = DecodeRecord<VoidLstRec>(std::span<const uint8_t>(b));
  EXPECT_EQ(r.PairSlots[3].Kind1, 18);
  EXPECT_EQ(r.SecondCounts[0].Count1, 19);
  EXPECT_EQ(r.SecondCounts[7].Count2, 26);
  EXPECT_EQ(r.SecondCounts[8].Count1, 27);
  EXPECT_EQ(r.TieSlots[0].Kind1, 35);
  EXPECT_EQ(r.TieSlots[7].Kind1, 42);
  EXPECT_EQ(r.XU, "S/4");
  EXPECT_EQ(r.OpenPos[2], "A");
  EXPECT_EQ(r.OpenSizeY[4], 1.5f);
  EXPECT_EQ(r.OpenDedRebar[4], 1);
}

TEST(LstRecords, NewRecordsAndCountBlock) {
  auto v = EncodeRecord(NewVoidLstRec());
  // Each of the four strings of a new void record must encode to exactly these four bytes.
  for (size_t off : {468u, 479u, 490u, 501u}) EXPECT_EQ(std::string(v.begin() + off, v.begin() + off + 4), "\x03S/4");
  EXPECT_EQ(EncodeRecord(NewNunoLstEntry()), (Bytes{4, 0x82, 0xC8, 0x82, 0xB5, 0, 0}));  // なし

  Bytes h(820, 0);
  PutI32(h, 4 * 2, 1);
  PutI32(h, 4 * 100, 7);
  PutI32(h, 400 + 4 * 1, 3);
  PutI32(h, 812, 5);
  PutI32(h, 816, 99);  // spare word
  auto r = DecodeRecord<SecNumLstHeader>(std::span<const uint8_t>(h));
  EXPECT_EQ(r.ColumnCount[2], 1);
  EXPECT_EQ(r.ColumnCount[100], 7);
  EXPECT_EQ(r.GirderCount[1], 3);
  EXPECT_EQ(r.WallCount, 5);
  // Changing one field must re-encode only that word and leave the spare word at 816 as it was
  // read.
  r.WallCount = 6;
  auto out = EncodeRecord(r);
  EXPECT_EQ(out[812], 6);
  EXPECT_EQ(out[816], 99);
}

TEST(LstRecords, HoopCodes) {
  struct Case {
    int32_t code, c, g, rewritten;
  } cases[] = {{3, 3, 3, 404}, {1, 1, 0, 201}, {305, 2, 4, 305}, {101, 0, 0, 101}};
  for (const auto& k : cases) {
    auto h = DecodeHoopCode(k.code);
    EXPECT_EQ(h.CItem, k.c) << k.code;
    EXPECT_EQ(h.GItem, k.g) << k.code;
    EXPECT_EQ(h.Code, k.rewritten) << k.code;
  }
  // Worked values: 0 gives item 0 and 102 gives item 2.
  EXPECT_EQ(WidthTieRangeItem(0), 0);
  EXPECT_EQ(WidthTieRangeItem(102), 2);
}

}  // namespace
}  // namespace vorb
