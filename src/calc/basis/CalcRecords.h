// Result records of a calculation run: the calculation block of one member,
// the summed result of one member name, the printed detail lines, the
// per-name summary records of the files, the free-form breakdown lines and
// the small run-header blocks written beside them. Every record lies in its
// file exactly as laid out here, padding included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/basis/Recycled.h"
#include "common/Record.h"

namespace vorb {

// Writes or reads n short strings of capacity cap back to back from at.
template <class V, class Arr>
constexpr void StrRun(V& v, size_t at, size_t cap, Arr& arr) {
  for (size_t i = 0; i < arr.size(); ++i) v.Str(at + (cap + 1) * i, cap, arr[i]);
}
template <class V, class Arr>
constexpr void I32Run(V& v, size_t at, Arr& arr) {
  for (size_t i = 0; i < arr.size(); ++i) v.I32(at + 4 * i, arr[i]);
}

constexpr size_t kConcRows = 100;   // concrete and formwork rows of a member
constexpr size_t kAddItems = 10;    // added items per group
constexpr size_t kBarRows = 101;    // bar rows 0-100
constexpr size_t kEarthGroups = 10;
constexpr size_t kKinds = 100;      // concrete, formwork and rebar kinds
constexpr size_t kGasSlots = 57;    // pressure-weld label slots

// The concrete or the formwork of one member: the main line, ten added
// items and a hundred rows. The formwork group lies 16,640 bytes after the
// concrete group and has the same shape.
struct QuantityGroup {
  static constexpr size_t kSpan = 16640;
  int32_t Kind = 0;
  std::string Formula, Product, Qty;
  std::array<int32_t, kAddItems> AddKind{};
  std::array<int32_t, kConcRows> RowKind{};
  std::array<std::string, kAddItems> AddFormula, AddProduct, AddQty, AddName;
  std::array<std::string, kConcRows> RowFormula, RowProduct, RowQty, RowName;

  template <class V, class S>
  static constexpr void Fields(V& v, size_t at, S& s) {
    v.I32(at + 0, s.Kind);
    v.Str(at + 4, 100, s.Formula);
    v.Str(at + 105, 20, s.Product);
    v.Str(at + 126, 10, s.Qty);
    I32Run(v, at + 140, s.AddKind);
    I32Run(v, at + 180, s.RowKind);
    StrRun(v, at + 580, 100, s.AddFormula);
    StrRun(v, at + 1590, 100, s.RowFormula);
    StrRun(v, at + 11690, 20, s.AddProduct);
    StrRun(v, at + 11900, 20, s.RowProduct);
    StrRun(v, at + 14000, 10, s.AddQty);
    StrRun(v, at + 14110, 10, s.RowQty);
    StrRun(v, at + 15210, 12, s.AddName);
    StrRun(v, at + 15340, 12, s.RowName);
  }
};

// One earthwork group of a member: formula, product and quantity texts.
struct EarthItem {
  static constexpr size_t kSize = 133;
  std::string Formula, Product, Qty;
  template <class V, class S>
  static constexpr void Fields(V& v, size_t at, S& s) {
    v.Str(at + 0, 100, s.Formula);
    v.Str(at + 101, 20, s.Product);
    v.Str(at + 122, 10, s.Qty);
  }
};

// Member blocks whose storage waits for the next run's members: a floor's
// largest pass, with its spares, holds fewer.
constexpr size_t kKeptMemberBlocks = 512;

// The calculation block of one member (53,508 bytes). Product texts hold
// "=" + the figure per member + "*" + the member count; quantity texts
// decide whether a detail line is printed.
struct MemberBlock {
  static constexpr size_t kSize = 53508;
  VORB_RECYCLED_STORAGE(MemberBlock, kKeptMemberBlocks)
  std::array<uint8_t, kSize> Raw{};
  std::string Name;  // string[6]
  std::string Memo;  // string[100]
  QuantityGroup Conc, Form;
  // 捨コン, 捨コン型枠, 地業, ラップルコンクリ, ラップル型枠, 根伐, 盛土,
  // 鋤取, 埋戻, 残土
  std::array<EarthItem, kEarthGroups> Earth;
  std::array<std::string, kBarRows> BarRowName, BarRowKind, BarRowFormula, BarRowProduct,
      BarRowWelds, BarRowQty;
  std::array<std::string, kAddItems> BarAddKind, BarAddFormula, BarAddProduct, BarAddQty,
      BarAddName, BarAddWelds;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 6, r.Name);
    v.Str(7, 100, r.Memo);
    QuantityGroup::Fields(v, 108, r.Conc);
    QuantityGroup::Fields(v, 108 + QuantityGroup::kSpan, r.Form);
    for (size_t i = 0; i < kEarthGroups; ++i) EarthItem::Fields(v, 33388 + EarthItem::kSize * i, r.Earth[i]);
    StrRun(v, 34718, 20, r.BarRowName);
    StrRun(v, 36839, 4, r.BarRowKind);
    StrRun(v, 37344, 100, r.BarRowFormula);
    StrRun(v, 47545, 20, r.BarRowProduct);
    StrRun(v, 49666, 10, r.BarRowWelds);
    StrRun(v, 50777, 10, r.BarRowQty);
    StrRun(v, 51888, 4, r.BarAddKind);
    StrRun(v, 51938, 100, r.BarAddFormula);
    StrRun(v, 52948, 20, r.BarAddProduct);
    StrRun(v, 53158, 10, r.BarAddQty);
    StrRun(v, 53268, 12, r.BarAddName);
    StrRun(v, 53398, 10, r.BarAddWelds);
  }
};
VORB_CHECK_RECORD(MemberBlock);

// The summed result of one member name (7,720 bytes).
struct ResultRec {
  static constexpr size_t kSize = 7720;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;  // string[6]
  // Members of this name; the girder pass puts its summary markers here.
  int32_t MemberCount = 0;
  std::array<std::string, kKinds> Concrete, Formwork;
  std::array<std::string, kEarthGroups> Earthwork;
  std::array<std::string, kKinds> Rebar;  // element k-1 holds rebar kind k
  std::array<std::string, kGasSlots> Welds;

  // The item fields, shared with Level2Rec which holds them shift bytes later.
  template <class V, class R>
  static constexpr void ItemFields(V& v, size_t shift, R& r) {
    StrRun(v, shift + 12, 20, r.Concrete);
    StrRun(v, shift + 2112, 20, r.Formwork);
    StrRun(v, shift + 4212, 20, r.Earthwork);
    StrRun(v, shift + 4422, 20, r.Rebar);
    StrRun(v, shift + 6522, 20, r.Welds);
  }
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 6, r.Name);
    v.I32(8, r.MemberCount);
    ItemFields(v, 0, r);
  }
};
VORB_CHECK_RECORD(ResultRec);

// Two free texts of breakdowns that the memo parses (402 bytes).
struct SubLine {
  static constexpr size_t kSize = 402;
  std::array<uint8_t, kSize> Raw{};
  std::string Text1, Text2;  // string[200] each
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 200, r.Text1);
    v.Str(201, 200, r.Text2);
  }
};
VORB_CHECK_RECORD(SubLine);

// Classes of the printed detail lines.
enum Level1Class : int32_t {
  kLineHeader = 0,
  kLineConcrete = 101,
  kLineConcreteRow = 102,  // rows and added items
  kLineFormwork = 201,
  kLineFormworkRow = 202,
  kLineEarthFirst = 301,   // earth group g has class 301 + 100 g
  kLineBar = 2101,
  kLineBarAdded = 2102,
};

// One printed detail line (280 bytes).
struct Level1Line {
  static constexpr size_t kSize = 280;
  std::array<uint8_t, kSize> Raw{};
  int32_t PartCode = 0;
  std::string PartName;  // string[10]
  int32_t Floor = 0;
  std::string FloorName;  // string[10]
  int32_t LineClass = 0;
  std::string ItemName, KindText;  // string[20]
  std::string BarKind;             // string[4]
  std::string Formula;             // string[100]
  std::string ProductText, Quantity, WeldCount;  // string[30]
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.PartCode);
    v.Str(4, 10, r.PartName);
    v.I32(16, r.Floor);
    v.Str(20, 10, r.FloorName);
    v.I32(32, r.LineClass);
    v.Str(36, 20, r.ItemName);
    v.Str(57, 20, r.KindText);
    v.Str(78, 4, r.BarKind);
    v.Str(83, 100, r.Formula);
    v.Str(184, 30, r.ProductText);
    v.Str(215, 30, r.Quantity);
    v.Str(246, 30, r.WeldCount);
  }
};
VORB_CHECK_RECORD(Level1Line);

// The file form of a ResultRec (7,752 bytes): a 44-byte head, then the
// result's item fields each 32 bytes later than in the ResultRec.
struct Level2Rec {
  static constexpr size_t kSize = 7752;
  static constexpr size_t kShift = 32;
  std::array<uint8_t, kSize> Raw{};
  int32_t PartCode = 0;
  std::string PartName;  // string[10]
  int32_t Floor = 0;
  std::string FloorName;   // string[10]
  std::string MemberName;  // string[6]
  int32_t MemberCount = 0;
  std::array<std::string, kKinds> Concrete, Formwork;
  std::array<std::string, kEarthGroups> Earthwork;
  std::array<std::string, kKinds> Rebar;  // m, or kg when the run's output is in kg
  std::array<std::string, kGasSlots> Welds;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.PartCode);
    v.Str(4, 10, r.PartName);
    v.I32(16, r.Floor);
    v.Str(20, 10, r.FloorName);
    v.Str(31, 6, r.MemberName);
    v.I32(40, r.MemberCount);
    ResultRec::ItemFields(v, kShift, r);
  }
};
VORB_CHECK_RECORD(Level2Rec);

// "BukkenMain.vrb" (8,200 bytes): what the readers need to label a run.
struct BukkenMainBlock {
  static constexpr size_t kSize = 8200;
  std::array<uint8_t, kSize> Raw{};
  std::string ProjectName;  // string[40]
  std::string KgOutput;     // "1" when rebar output is in kg, else "0"
  std::array<std::string, kKinds> ConcNames;  // string[6], kinds 0-99
  std::array<std::string, kKinds> FormNames;  // string[8], kinds 0-99
  std::array<std::string, 3> Areas;           // building, total floor, construction
  std::array<std::string, kKinds> RebarNames, UnitWeights, LossRates;  // kinds 1-100
  std::array<std::string, kGasSlots> GasLabels;
  std::array<std::string, 100> FloorNames;  // floor entries 1-100
  int32_t FloorCount = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 40, r.ProjectName);
    v.Str(41, 1, r.KgOutput);
    StrRun(v, 43, 6, r.ConcNames);
    StrRun(v, 743, 8, r.FormNames);
    StrRun(v, 1643, 40, r.Areas);
    StrRun(v, 1766, 4, r.RebarNames);
    StrRun(v, 2266, 20, r.UnitWeights);
    StrRun(v, 4366, 20, r.LossRates);
    StrRun(v, 6466, 10, r.GasLabels);
    StrRun(v, 7093, 10, r.FloorNames);
    v.I32(8196, r.FloorCount);
  }
};
VORB_CHECK_RECORD(BukkenMainBlock);

// "CalcCondition.vrb" (20 bytes): the settings of the run.
struct CalcConditionBlock {
  static constexpr size_t kSize = 20;
  std::array<uint8_t, kSize> Raw{};
  int32_t ShiyoDrive = 0;  // 1 shared, 2 this project's specification
  int32_t PanelMinus = 0;
  uint8_t KgOutput = 0, KisoConSeparate = 0, SuteconFormwork = 0, OpenInsideFormwork = 0,
          UpperFormwork = 0, LossRateOn = 0;
  int32_t YoboriPattern = 0;  // 1-6
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.ShiyoDrive);
    v.I32(4, r.PanelMinus);
    v.U8(8, r.KgOutput);
    v.U8(9, r.KisoConSeparate);
    v.U8(10, r.SuteconFormwork);
    v.U8(11, r.OpenInsideFormwork);
    v.U8(12, r.UpperFormwork);
    v.U8(13, r.LossRateOn);
    v.I32(16, r.YoboriPattern);
  }
};
VORB_CHECK_RECORD(CalcConditionBlock);

// "CalcCondition2.vrb" (56 bytes); bytes 12-55 are reserved.
struct CalcCondition2Block {
  static constexpr size_t kSize = 56;
  std::array<uint8_t, kSize> Raw{};
  uint8_t OpenLackDeduct = 0;
  int32_t EarthMode = 0;           // 0-2
  float StirrupJointDepth = 0.0f;  // m
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.U8(0, r.OpenLackDeduct);
    v.I32(4, r.EarthMode);
    v.F32(8, r.StirrupJointDepth);
  }
};
VORB_CHECK_RECORD(CalcCondition2Block);

// "YoboriData.vrb" (11 bytes): the fixed extra-excavation width text.
struct YoboriDataBlock {
  static constexpr size_t kSize = 11;
  std::array<uint8_t, kSize> Raw{};
  std::string YoboriFixed;  // string[10]
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) { v.Str(0, 10, r.YoboriFixed); }
};
VORB_CHECK_RECORD(YoboriDataBlock);

}  // namespace vorb
