// The input defaults of a project (入力初期値): rebar kinds with their unit
// weights, formwork types, thicknesses under the members, web bars and ties
// of deep beams, automatic joints; and the grade (規格) of each rebar kind.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/Files.h"
#include "common/Record.h"

namespace vorb {

inline constexpr const char* kRangeMaxFileName = "RangeMaxNew2.vrb";
inline constexpr const char* kReinBarTypeFileName = "ReinBarTypeNew2.vrb";

// Rebar kind numbers run 0..100 (0 = none, 1..9 fixed, 10..100 the user's).
inline constexpr int32_t kMaxRebarKind = 100;

// Order of RangeMaxRec::JointFlags.
enum JointFlag : size_t {
  kJotColumnL = 0,   // 柱でＬを使用したとき
  kJotGirderL = 1,   // 梁でＬを使用したとき
  kJotRplateL = 2,   // 耐圧版でＬを使用したとき
  kJotRplateS = 3,   // 耐圧版でＳを使用したとき
  kJotSlabL = 4,     // スラブでＬを使用したとき
  kJotSlabS = 5,     // スラブでＳを使用したとき
  kJotWallW = 6,     // 壁でＷを使用したとき
  kJotWallH = 7,     // 壁でＨを使用したとき
  kJotFooting = 8,   // numbers entered: 基礎
  kJotColumn = 9,    // 柱
  kJotGirder = 10,   // 梁
  kJotRplate = 11,   // 耐圧版
  kJotSlab = 12,     // スラブ
  kJotWall = 13,     // 壁
};

// The defaults record, one block of 1,944 bytes in "RangeMaxNew2.vrb".
// Arrays keep the index ranges of the layout: RebarName, RebarWeight and
// FormworkName [0..100]; LeanConcThick and GravelThick [1..5] (1 footing,
// 2 girder, 3 pressure slab, 4 slab, 5 wall); WebBarKind and WebBarCount
// [1..4]; element 0 of the 1-based arrays is not stored. JointFlags[0..13]
// in the order of JointFlag.
struct RangeMaxRec {
  static constexpr size_t kSize = 1944;
  std::array<uint8_t, kSize> Raw{};

  std::array<std::string, 101> RebarName;    // 径, string[4]
  std::array<float, 101> RebarWeight{};      // 単位重量 kg/m
  std::array<std::string, 101> FormworkName; // タイプ名, string[8]
  std::array<float, 6> LeanConcThick{};      // 捨コン厚 m
  std::array<float, 6> GravelThick{};        // 地業厚 m
  float RubbleThick = 0;                     // ラップル厚 m (footings)
  float WebDepthFrom1 = 0;
  float WebDepthFrom2 = 0;  // always equal to WebDepthTo1
  float WebDepthFrom3 = 0;  // always equal to WebDepthTo2
  float WebDepthTo1 = 0;
  float WebDepthTo2 = 0;
  std::array<int32_t, 5> WebBarKind{};
  std::array<int32_t, 5> WebBarCount{};
  int32_t TieBarKind = 0;   // 巾止筋
  int32_t TieBarPitch = 0;  // @
  std::array<uint8_t, 14> JointFlags{};

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    for (size_t i = 0; i <= 100; ++i) v.Str(5 * i, 4, r.RebarName[i]);
    for (size_t i = 0; i <= 100; ++i) v.F32(508 + 4 * i, r.RebarWeight[i]);
    for (size_t i = 0; i <= 100; ++i) v.Str(912 + 9 * i, 8, r.FormworkName[i]);
    for (size_t k = 1; k <= 5; ++k) v.F32(1824 + 4 * (k - 1), r.LeanConcThick[k]);
    for (size_t k = 1; k <= 5; ++k) v.F32(1844 + 4 * (k - 1), r.GravelThick[k]);
    v.F32(1864, r.RubbleThick);
    v.F32(1868, r.WebDepthFrom1);
    v.F32(1872, r.WebDepthFrom2);
    v.F32(1876, r.WebDepthFrom3);
    v.F32(1880, r.WebDepthTo1);
    v.F32(1884, r.WebDepthTo2);
    for (size_t k = 1; k <= 4; ++k) v.I32(1888 + 4 * (k - 1), r.WebBarKind[k]);
    for (size_t k = 1; k <= 4; ++k) v.I32(1904 + 4 * (k - 1), r.WebBarCount[k]);
    v.I32(1920, r.TieBarKind);
    v.I32(1924, r.TieBarPitch);
    v.Bytes(1928, r.JointFlags);
  }
};
VORB_CHECK_RECORD(RangeMaxRec);

// The grades of rebar kinds 1..100, 100 string[10] in "ReinBarTypeNew2.vrb"
// (1,100 bytes, no count): Grade[i] (0..99) belongs to rebar kind i + 1.
struct ReinBarTypeRec {
  static constexpr size_t kSize = 1100;
  static constexpr size_t kGradeBytes = 10;
  std::array<uint8_t, kSize> Raw{};

  std::array<std::string, 100> Grade;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    for (size_t i = 0; i < 100; ++i) v.Str(11 * i, kGradeBytes, r.Grade[i]);
  }
};
VORB_CHECK_RECORD(ReinBarTypeRec);

// The built-in rebar kinds 1..9, weights, the five formwork types and the
// thicknesses (the project overview puts these in when it closes). Every
// other field keeps its value.
void PutBuiltInRangeMax(RangeMaxRec& r);
// The start-up defaults: the built-in values above and all joint flags 0.
void PutStartupRangeMax(RangeMaxRec& r);
// Every grade emptied (length 0).
void ClearGrades(ReinBarTypeRec& t);

// "RangeMaxNew2.vrb" / "ReinBarTypeNew2.vrb" of a folder (work or program
// folder). Reads give nothing for a missing file and throw FileError for a
// short one; writes replace the file (FileError on failure).
std::optional<RangeMaxRec> ReadRangeMaxFile(const fs::path& folder);
void WriteRangeMaxFile(const fs::path& folder, const RangeMaxRec& r);
std::optional<ReinBarTypeRec> ReadReinBarTypeFile(const fs::path& folder);
void WriteReinBarTypeFile(const fs::path& folder, const ReinBarTypeRec& t);

}  // namespace vorb
