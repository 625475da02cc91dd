// Records of the member lists (リスト部): footings, columns, base columns,
// girders, pressure slabs, slabs and walls, their void records, the
// continuous-footing names of the girders and the count block.
//
// Every record lists its fields at their file offsets; the bytes a record
// was read from are kept in Raw, so padding and unused bytes go back to the
// file unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/Record.h"

namespace vorb {

// Member kind codes of the list editor and its files.
enum LstKindCode : int32_t {
  kLstFooting = 1,
  kLstColumn = 2,
  kLstGirder = 3,
  kLstRPlate = 4,
  kLstSlab = 5,
  kLstWall = 6,
  kLstBColumn = 7,
};

// Floor entries provided for by the per-floor lists and the count block.
constexpr int32_t kLstMaxFloorEntry = 100;

// One line of bars: up to two rebar kinds with their counts, or a pitch.
// Not a record of its own: it lies inside the member records, which keep
// its padding bytes.
struct RebarSlot {
  static constexpr size_t kSize = 28;
  int32_t Kind1 = 0;      // first rebar kind, 0 = none
  int32_t Kind2 = 0;      // second kind of a mixed line, 0 = none
  int32_t Count1 = 0;     // bars of Kind1, or the pitch (mm) when IsPitch
  int32_t Count2 = 0;     // bars of Kind2
  uint8_t IsPitch = 0;    // 0 count ("本"), 1 pitch ("@")
  int32_t KindCount = 0;  // 0 no kind, 1 one kind, 2 two kinds
  int32_t Times = 0;      // multiplier, where the slot has one

  template <class V, class S>
  static constexpr void Fields(V& v, size_t at, S& s) {
    v.I32(at + 0, s.Kind1);
    v.I32(at + 4, s.Kind2);
    v.I32(at + 8, s.Count1);
    v.I32(at + 12, s.Count2);
    v.U8(at + 16, s.IsPitch);
    v.I32(at + 20, s.KindCount);
    v.I32(at + 24, s.Times);
  }
  bool operator==(const RebarSlot&) const = default;
};

// The ten additional concrete, formwork and rebar rows that end every
// member record.
struct AddBlock {
  static constexpr size_t kSize = 1892;
  static constexpr int kRows = 10;
  std::array<std::string, kRows> AddCFormula, AddKFormula, AddTFormula;
  std::array<std::string, kRows> AddCTimes, AddKTimes, AddTCount;
  std::array<int32_t, kRows> AddCKind{}, AddKKind{};
  std::array<std::string, kRows> AddCMemo, AddKMemo, AddTMemo;
  std::array<float, kRows> AddCResult{}, AddKResult{}, AddTResult{};
  std::array<int32_t, kRows> AddTKind{};

  // The footing block holds the three multiplier texts before the three
  // formulas; every other kind the other way round.
  template <class V, class S>
  static constexpr void Fields(V& v, size_t at, S& s, bool footingOrder) {
    const size_t formula = footingOrder ? 480 : 0;
    const size_t times = footingOrder ? 0 : 780;
    for (size_t i = 0; i < kRows; ++i) {
      v.Str(at + formula + 26 * i, 25, s.AddCFormula[i]);
      v.Str(at + formula + 260 + 26 * i, 25, s.AddKFormula[i]);
      v.Str(at + formula + 520 + 26 * i, 25, s.AddTFormula[i]);
      v.Str(at + times + 16 * i, 15, s.AddCTimes[i]);
      v.Str(at + times + 160 + 16 * i, 15, s.AddKTimes[i]);
      v.Str(at + times + 320 + 16 * i, 15, s.AddTCount[i]);
      v.I32(at + 1260 + 4 * i, s.AddCKind[i]);
      v.I32(at + 1300 + 4 * i, s.AddKKind[i]);
      v.Str(at + 1340 + 13 * i, 12, s.AddCMemo[i]);
      v.Str(at + 1470 + 13 * i, 12, s.AddKMemo[i]);
      v.Str(at + 1600 + 13 * i, 12, s.AddTMemo[i]);
      v.F32(at + 1732 + 4 * i, s.AddCResult[i]);
      v.F32(at + 1772 + 4 * i, s.AddKResult[i]);
      v.F32(at + 1812 + 4 * i, s.AddTResult[i]);
      v.I32(at + 1852 + 4 * i, s.AddTKind[i]);
    }
  }
};

// Slots at base + 28 * i, slot n in Slots[n - 1].
template <class V, class Arr>
constexpr void SlotRunFields(V& v, size_t base, Arr& run) {
  for (size_t i = 0; i < run.size(); ++i) RebarSlot::Fields(v, base + RebarSlot::kSize * i, run[i]);
}

// --- the count block ---------------------------------------------------

struct SecNumLstHeader {
  static constexpr size_t kSize = 820;
  std::array<uint8_t, kSize> Raw{};
  int32_t FootingCount = 0;
  std::array<int32_t, kLstMaxFloorEntry + 1> ColumnCount{};  // entries 2..100
  std::array<int32_t, kLstMaxFloorEntry + 1> GirderCount{};  // entries 1..100
  int32_t RPlateCount = 0;
  int32_t SlabCount = 0;
  int32_t WallCount = 0;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.FootingCount);
    for (size_t f = 2; f <= kLstMaxFloorEntry; ++f) v.I32(4 * f, r.ColumnCount[f]);
    for (size_t f = 1; f <= kLstMaxFloorEntry; ++f) v.I32(400 + 4 * f, r.GirderCount[f]);
    v.I32(804, r.RPlateCount);
    v.I32(808, r.SlabCount);
    v.I32(812, r.WallCount);
  }
};
VORB_CHECK_RECORD(SecNumLstHeader);

// --- footing -----------------------------------------------------------

struct FootingLstRec {
  static constexpr size_t kSize = 2152;
  static constexpr size_t kAddBase = 260;
  static constexpr int kSlots = 6;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;
  int32_t ShapeType = 0;
  float SizeX = 0, SizeY = 0, SizeZ = 0;
  // a横, a縦, b横, b縦, c横, c縦, d横, d縦
  std::array<float, 8> CutSize{};
  float BaseHeight = 0, SlopeHeight = 0, SLToBaseBottom = 0;
  std::array<RebarSlot, kSlots> Slots{};
  float LeanConcThick = 0, GravelThick = 0, RubbleThick = 0;
  uint8_t CalCon = 0, CalKata = 0, CalDo = 0;
  int32_t KatawakuKind = 0, ConcreteKind = 0;
  AddBlock Add;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 6, r.Name);
    v.I32(8, r.ShapeType);
    v.F32(12, r.SizeX);
    v.F32(16, r.SizeY);
    v.F32(20, r.SizeZ);
    for (size_t i = 0; i < 8; ++i) v.F32(24 + 4 * i, r.CutSize[i]);
    v.F32(56, r.BaseHeight);
    v.F32(60, r.SlopeHeight);
    v.F32(64, r.SLToBaseBottom);
    SlotRunFields(v, 68, r.Slots);
    v.F32(236, r.LeanConcThick);
    v.F32(240, r.GravelThick);
    v.F32(244, r.RubbleThick);
    v.U8(248, r.CalCon);
    v.U8(249, r.CalKata);
    v.U8(250, r.CalDo);
    v.I32(252, r.KatawakuKind);
    v.I32(256, r.ConcreteKind);
    AddBlock::Fields(v, kAddBase, r.Add, true);
  }
};
VORB_CHECK_RECORD(FootingLstRec);

// --- column and base column --------------------------------------------

// The part shared by columns and base columns (offsets 0..331).
template <class V, class R>
constexpr void ColumnHeadFields(V& v, R& r) {
  v.Str(0, 6, r.Name);
  v.I32(8, r.ShapeType);
  v.F32(12, r.SizeX);
  v.F32(16, r.SizeY);
  v.F32(20, r.SizeZ);
  v.F32(24, r.HoopX);
  v.F32(28, r.HoopY);
  SlotRunFields(v, 32, r.Slots);
  v.I32(312, r.BCHaba);
  v.I32(316, r.HoopCode);
  v.U8(320, r.CalCon);
  v.U8(321, r.CalKata);
  v.I32(324, r.KatawakuKind);
  v.I32(328, r.ConcreteKind);
}

// The members both share; each record adds its own size, raw image and
// fields after them.
struct ColumnHead {
  static constexpr int kSlots = 10;
  std::string Name;
  int32_t ShapeType = 0;
  float SizeX = 0, SizeY = 0, SizeZ = 0, HoopX = 0, HoopY = 0;
  // Column: slot 5's Times holds the width-tie range (below 100: item 0,
  // else Times - 100); slots 8 and 9 have multipliers. Base column: used
  // slots 1, 2, 6 (base-column hoop), 7, 8 and 9 (multipliers).
  std::array<RebarSlot, kSlots> Slots{};
  int32_t BCHaba = 0;    // 0 "はい", 1 "いいえ"
  int32_t HoopCode = 0;  // (C item + 1) * 100 + (G item + 1)
  uint8_t CalCon = 0, CalKata = 0;
  int32_t KatawakuKind = 0, ConcreteKind = 0;
};

struct ColumnLstRec : ColumnHead {
  static constexpr size_t kSize = 2224;
  static constexpr size_t kAddBase = 332;
  std::array<uint8_t, kSize> Raw{};
  AddBlock Add;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    ColumnHeadFields(v, r);
    AddBlock::Fields(v, kAddBase, r.Add, false);
  }
};
VORB_CHECK_RECORD(ColumnLstRec);

// The value of BaseTop and MainBarRise that means "up to the girder top"
// and "up to the base-column top".
constexpr float kBColumnToTop = 9999.0f;

struct BColumnLstRec : ColumnHead {
  static constexpr size_t kSize = 2232;
  static constexpr size_t kAddBase = 340;
  std::array<uint8_t, kSize> Raw{};
  float BaseTop = 0;      // kBColumnToTop or the height above SL
  float MainBarRise = 0;  // kBColumnToTop or the rise above the top
  AddBlock Add;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    ColumnHeadFields(v, r);
    v.F32(332, r.BaseTop);
    v.F32(336, r.MainBarRise);
    AddBlock::Fields(v, kAddBase, r.Add, false);
  }
};
VORB_CHECK_RECORD(BColumnLstRec);

// --- girder ------------------------------------------------------------

struct GirderLstRec {
  static constexpr size_t kSize = 2448;
  static constexpr size_t kAddBase = 556;
  static constexpr int kSlots = 16;
  // Slot numbers in the order the record stores them: top bars A B C,
  // bottom bars A B C, web bars, width ties A B C, stirrups A B C,
  // auxiliary stirrups A B C.
  static constexpr std::array<int, kSlots> kSlotOrder{1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 7, 8, 9, 10, 11, 12};
  std::array<uint8_t, kSize> Raw{};
  std::string Name;
  float WidthA = 0, DepthA = 0, StpWidthA = 0, StpHeightA = 0;
  float BeamTop = 0;
  std::string HaunchA;
  float WidthB = 0, DepthB = 0, StpWidthB = 0, StpHeightB = 0;
  float WidthC = 0, DepthC = 0, StpWidthC = 0, StpHeightC = 0;
  std::string HaunchC;
  std::array<RebarSlot, kSlots> Slots{};  // slot n in Slots[n - 1]
  int32_t StrShape = 0;
  float LeanConcThick = 0, GravelThick = 0;
  uint8_t CalCon = 0, CalKata = 0, CalDo = 0;
  int32_t KatawakuKind = 0, ConcreteKind = 0;
  AddBlock Add;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 6, r.Name);
    v.F32(8, r.WidthA);
    v.F32(12, r.DepthA);
    v.F32(16, r.StpWidthA);
    v.F32(20, r.StpHeightA);
    v.F32(24, r.BeamTop);
    v.Str(28, 10, r.HaunchA);
    v.F32(40, r.WidthB);
    v.F32(44, r.DepthB);
    v.F32(48, r.StpWidthB);
    v.F32(52, r.StpHeightB);
    v.F32(56, r.WidthC);
    v.F32(60, r.DepthC);
    v.F32(64, r.StpWidthC);
    v.F32(68, r.StpHeightC);
    v.Str(72, 10, r.HaunchC);
    for (size_t i = 0; i < kSlots; ++i) RebarSlot::Fields(v, 84 + 28 * i, r.Slots[kSlotOrder[i] - 1]);
    v.I32(532, r.StrShape);
    v.F32(536, r.LeanConcThick);
    v.F32(540, r.GravelThick);
    v.U8(544, r.CalCon);
    v.U8(545, r.CalKata);
    v.U8(546, r.CalDo);
    v.I32(548, r.KatawakuKind);
    v.I32(552, r.ConcreteKind);
    AddBlock::Fields(v, kAddBase, r.Add, false);
  }
};
VORB_CHECK_RECORD(GirderLstRec);

// The continuous footing (布基礎) under the girder of the same position.
struct NunoLstEntry {
  static constexpr size_t kSize = 7;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 6, r.Name);
  }
};
VORB_CHECK_RECORD(NunoLstEntry);

// The entry of a girder without a continuous footing.
constexpr const char* kNunoNone = "なし";
NunoLstEntry NewNunoLstEntry();

// --- pressure slab and slab --------------------------------------------

// Offsets shared by both slab kinds; the byte flags at 421 and 422 differ
// and are listed by each record.
template <class V, class R>
constexpr void SlabHeadFields(V& v, R& r) {
  v.Str(0, 6, r.Name);
  v.F32(8, r.Thickness);
  SlotRunFields(v, 12, r.Slots);
  v.U8(404, r.Mochi);
  v.U8(405, r.BendS1);
  v.U8(406, r.BendL1);
  v.U8(407, r.BendS2);
  v.U8(408, r.BendL2);
  v.F32(412, r.LeanConcThick);
  v.F32(416, r.GravelThick);
  v.U8(420, r.CalCon);
  v.I32(424, r.KatawakuKind);
  v.I32(428, r.ConcreteKind);
}

// The fields both slab kinds share.
struct SlabLstBase {
  static constexpr size_t kSize = 2324;
  static constexpr size_t kAddBase = 432;
  static constexpr int kSlots = 14;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;  // a name beginning with "VS" (any case) is a void slab
  float Thickness = 0;
  // Slots 1..14: 短.上, 短.下, 長.上, 長.下 pairs 1-3, then 短.肩, 長.肩.
  std::array<RebarSlot, kSlots> Slots{};
  uint8_t Mochi = 0, BendS1 = 0, BendL1 = 0, BendS2 = 0, BendL2 = 0;
  float LeanConcThick = 0, GravelThick = 0;
  uint8_t CalCon = 0;
  int32_t KatawakuKind = 0, ConcreteKind = 0;
  AddBlock Add;
};

// Pressure slab (耐圧版); its formwork switch lies in its void record.
struct RPlateLstRec : SlabLstBase {
  uint8_t CalDo = 0;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    SlabHeadFields(v, r);
    v.U8(421, r.CalDo);
    AddBlock::Fields(v, kAddBase, r.Add, false);
  }
};
VORB_CHECK_RECORD(RPlateLstRec);

struct SlabLstRec : SlabLstBase {
  uint8_t CalKata = 0, CalDo = 0;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    SlabHeadFields(v, r);
    v.U8(421, r.CalKata);
    v.U8(422, r.CalDo);
    AddBlock::Fields(v, kAddBase, r.Add, false);
  }
};
VORB_CHECK_RECORD(SlabLstRec);

// A second-row count pair of a void slab (slots 19..34).
struct SlabCountPair {
  int32_t Count1 = 0;
  int32_t Count2 = 0;
  bool operator==(const SlabCountPair&) const = default;
};

// The rest of a pressure slab or slab: the fourth column pair, the void
// slab's second rows and width ties, the end-zone texts and the openings.
struct VoidLstRec {
  static constexpr size_t kSize = 580;
  static constexpr int kOpenings = 5;
  std::array<uint8_t, kSize> Raw{};
  // Slab: IsVoid. Pressure slab: its CalKata.
  uint8_t Flag0 = 0;
  // Pressure slab: IsVoid. Slab: unused.
  uint8_t Flag1 = 0;
  std::array<RebarSlot, 4> PairSlots{};           // slots 15..18
  std::array<SlabCountPair, 16> SecondCounts{};   // slots 19..34
  std::array<RebarSlot, 8> TieSlots{};            // slots 35..42
  std::string XU, YU, XD, YD;                     // end-zone extents
  std::array<std::string, kOpenings> OpenPos;
  std::array<float, kOpenings> OpenSizeX{}, OpenSizeY{};
  std::array<uint8_t, kOpenings> OpenDedCon{}, OpenDedKata{}, OpenDedRebar{};

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.U8(0, r.Flag0);
    v.U8(1, r.Flag1);
    for (size_t k = 0; k < 4; ++k) {
      RebarSlot::Fields(v, 4 + 28 * k, r.PairSlots[k]);
      RebarSlot::Fields(v, 180 + 28 * k, r.TieSlots[k]);
      RebarSlot::Fields(v, 356 + 28 * k, r.TieSlots[4 + k]);
    }
    for (size_t k = 0; k < 8; ++k) {
      v.I32(116 + 8 * k, r.SecondCounts[k].Count1);
      v.I32(120 + 8 * k, r.SecondCounts[k].Count2);
      v.I32(292 + 8 * k, r.SecondCounts[8 + k].Count1);
      v.I32(296 + 8 * k, r.SecondCounts[8 + k].Count2);
    }
    v.Str(468, 10, r.XU);
    v.Str(479, 10, r.YU);
    v.Str(490, 10, r.XD);
    v.Str(501, 10, r.YD);
    for (size_t j = 0; j < kOpenings; ++j) {
      v.Str(512 + 2 * j, 1, r.OpenPos[j]);
      v.F32(524 + 4 * j, r.OpenSizeX[j]);
      v.F32(544 + 4 * j, r.OpenSizeY[j]);
      v.U8(564 + j, r.OpenDedCon[j]);
      v.U8(569 + j, r.OpenDedKata[j]);
      v.U8(574 + j, r.OpenDedRebar[j]);
    }
  }
};
VORB_CHECK_RECORD(VoidLstRec);

// A new void record: zero bytes with "S/4" in the four end-zone texts.
VoidLstRec NewVoidLstRec();
// Empties the five openings (position text, sizes, deduction flags).
void ClearOpenings(VoidLstRec& v);

// The void flag of a slab kind (pressure slab: Flag1, slab: Flag0).
uint8_t VoidFlag(int32_t kind, const VoidLstRec& v);
void SetVoidFlag(int32_t kind, VoidLstRec& v, uint8_t flag);

// --- wall --------------------------------------------------------------

struct WallLstRec {
  static constexpr size_t kSize = 2224;
  static constexpr size_t kAddBase = 332;
  static constexpr int kSlots = 10;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;
  float ThickTop = 0, ThickBottom = 0;
  std::string TaperHeight;
  std::array<RebarSlot, kSlots> Slots{};
  int32_t WallType = 0;  // 1 single, 2 double
  float LeanConcThick = 0, GravelThick = 0;
  uint8_t CalCon = 0, CalKata = 0, CalDo = 0;
  int32_t KatawakuKind = 0, ConcreteKind = 0;
  AddBlock Add;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 6, r.Name);
    v.F32(8, r.ThickTop);
    v.F32(12, r.ThickBottom);
    v.Str(16, 10, r.TaperHeight);
    SlotRunFields(v, 28, r.Slots);
    v.I32(308, r.WallType);
    v.F32(312, r.LeanConcThick);
    v.F32(316, r.GravelThick);
    v.U8(320, r.CalCon);
    v.U8(321, r.CalKata);
    v.U8(322, r.CalDo);
    v.I32(324, r.KatawakuKind);
    v.I32(328, r.ConcreteKind);
    AddBlock::Fields(v, kAddBase, r.Add, false);
  }
};
VORB_CHECK_RECORD(WallLstRec);

// --- column hoop code --------------------------------------------------

// The C-hoop and G-hoop items of a HoopCode (items of "標準", "ｽﾊﾟｲﾗﾙ",
// "溶接１" … "溶接６"). An older code below 11 is a single item c: C item c
// and G item 0 when c = 1, otherwise c; Code is then the code in the
// current form, (c + 1) * 100 + G item + 1.
struct HoopItems {
  int32_t CItem = 0;
  int32_t GItem = 0;
  int32_t Code = 0;
};
HoopItems DecodeHoopCode(int32_t hoopCode);

// Width-tie range item of a column's slot 5 Times (below 100: item 0).
int32_t WidthTieRangeItem(int32_t times);

}  // namespace vorb
