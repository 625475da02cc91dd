// A girder thickening (梁増打, extra concrete cast onto a girder below its
// bottom, above its top or on one of its sides, over the whole girder or
// part of it): the 1,704-byte record the plan editor keeps per floor in
// "ComplexFiniMashiconG<n>.vrb" (an Int32 count, then the records). The
// framing plan's finishing pass re-points it to its plan object, the
// calculation places it on the girder runs and the plan editor edits it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Record.h"
#include "lists/LstRecords.h"

namespace vorb {

inline constexpr float kMashiNotSet = 9999;
// Position codes of a thickening's span on its girder.
inline constexpr float kMashiFromStart = 11111;  // starts at the girder's start
inline constexpr float kMashiToEnd = 22222;      // ends at the girder's end
inline constexpr float kMashiWhole = 55555;      // the whole girder

struct MashiconRec {
  static constexpr size_t kSize = 1704;
  static constexpr size_t kOutlines = 2, kOutlineVertices = 23, kFaces = 2, kSketchVertices = 23;
  std::array<uint8_t, kSize> Raw{};

  int32_t Status = 0;       // 1 highlighted in the editor's list; negative: kept out of a rebuild
  int32_t MemberShape = 0;  // 0 straight girder, 2 arc girder
  int32_t ObjectIndex = 0;  // the girder's plan object on its floor
  int32_t ObjectKind = 0;   // the plan object's kind word (1, 2 or 5)
  std::string GirderName;   // at most 12 bytes
  int32_t LineKey = 0;      // the girder's line: its continuous run of the floor
  int32_t RunOffset = 0;    // first segment of the girder on its line, from 0
  int32_t RunLength = 0;    // segments the girder covers
  float BottomHeight = 0;   // the plan object's first level: girder top at its first end (m)
  float TopHeight = 0;      // the plan object's second level: girder top at its second end (m)
  int32_t Colour = 0;       // 0x00BBGGRR
  float StartOffset = 0;    // span start from the girder's first node, along the line (m)
  float SpanLength = 0;     // span length (m)
  std::string LengthText;   // "L" for the whole girder, else the length with three decimals
  std::array<float, 4> AxisSegment{};  // x1, y1, x2, y2 of the span's ends on the girder axis
  std::array<int32_t, kOutlines> OutlineCount{};
  std::array<std::array<float, kOutlineVertices>, kOutlines> OutlineX{}, OutlineY{};
  std::array<float, 2> ArcCentre{};
  std::array<std::array<float, kOutlineVertices - 1>, kOutlines> EdgeRadius{};
  float SpanStartX = 0, SpanEndX = 0;  // span in the girder's section (m)
  int32_t FaceCount = 0;
  std::array<int32_t, kFaces> Face{};  // 0 left, 1 bottom, 2 right, 3 top; 9999 none
  std::array<float, kFaces> FaceThickness{};
  std::array<int32_t, kFaces> SketchCount{};
  std::array<std::array<float, kSketchVertices>, kFaces> SketchX{}, SketchY{};
  float LevelInput = 0;    // level of the thickened top or bottom below SL, as typed (mm)
  float SideInput = 0;     // side thickness, as typed (mm)
  int32_t ShapeCode = 0;   // 0 none, 1 top, 2 bottom, 3 side, 4 top and side, 5 bottom and side
  int32_t SideCode = 0;    // -1 none, 0 left, 2 right
  float PositionCode = 0;  // kMashiFromStart, kMashiToEnd, kMashiWhole or the span start (m)
  int32_t ConcreteKind = 0, FormworkKind = 0;  // item indices, 0 = the girder's own
  uint8_t CalcConcrete = 0, CalcFormwork = 0, CalcRebar = 0;
  RebarSlot KataSlot, HoopSlot, HaraSlot;  // shoulder bars, stirrup and web reinforcement
  std::string KataFormula, HoopFormula, HaraFormula;
  uint8_t KataStandard = 0, HoopStandard = 0, HaraStandard = 0;  // 1 = follow the general specification

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Status);
    v.I32(4, r.MemberShape);
    v.I32(8, r.ObjectIndex);
    v.I32(12, r.ObjectKind);
    v.Str(16, 12, r.GirderName);
    v.I32(32, r.LineKey);
    v.I32(36, r.RunOffset);
    v.I32(40, r.RunLength);
    v.F32(44, r.BottomHeight);
    v.F32(48, r.TopHeight);
    v.I32(52, r.Colour);
    v.F32(56, r.StartOffset);
    v.F32(60, r.SpanLength);
    v.Str(64, 20, r.LengthText);
    for (size_t i = 0; i < 4; ++i) v.F32(88 + 4 * i, r.AxisSegment[i]);
    for (size_t o = 0; o < kOutlines; ++o) {
      v.I32(104 + 4 * o, r.OutlineCount[o]);
      for (size_t i = 0; i < kOutlineVertices; ++i) {
        v.F32(112 + 4 * (kOutlineVertices * o + i), r.OutlineX[o][i]);
        v.F32(296 + 4 * (kOutlineVertices * o + i), r.OutlineY[o][i]);
      }
      for (size_t i = 0; i < kOutlineVertices - 1; ++i)
        v.F32(496 + 4 * ((kOutlineVertices - 1) * o + i), r.EdgeRadius[o][i]);
    }
    v.F32(488, r.ArcCentre[0]);
    v.F32(492, r.ArcCentre[1]);
    v.F32(672, r.SpanStartX);
    v.F32(676, r.SpanEndX);
    v.I32(872, r.FaceCount);
    for (size_t k = 0; k < kFaces; ++k) {
      v.I32(876 + 4 * k, r.Face[k]);
      v.F32(884 + 4 * k, r.FaceThickness[k]);
      v.I32(892 + 4 * k, r.SketchCount[k]);
      for (size_t i = 0; i < kSketchVertices; ++i) {
        v.F32(900 + 4 * (kSketchVertices * k + i), r.SketchX[k][i]);
        v.F32(1084 + 4 * (kSketchVertices * k + i), r.SketchY[k][i]);
      }
    }
    v.F32(1280, r.LevelInput);
    v.F32(1284, r.SideInput);
    v.I32(1288, r.ShapeCode);
    v.I32(1292, r.SideCode);
    v.F32(1296, r.PositionCode);
    v.I32(1300, r.ConcreteKind);
    v.I32(1304, r.FormworkKind);
    v.U8(1308, r.CalcConcrete);
    v.U8(1309, r.CalcFormwork);
    v.U8(1310, r.CalcRebar);
    RebarSlot::Fields(v, 1312, r.KataSlot);
    RebarSlot::Fields(v, 1340, r.HoopSlot);
    RebarSlot::Fields(v, 1368, r.HaraSlot);
    v.Str(1396, 100, r.KataFormula);
    v.Str(1497, 100, r.HoopFormula);
    v.Str(1598, 100, r.HaraFormula);
    v.U8(1699, r.KataStandard);
    v.U8(1700, r.HoopStandard);
    v.U8(1701, r.HaraStandard);
  }
};
VORB_CHECK_RECORD(MashiconRec);
static_assert(RecordExtentIs<MashiconRec>(MashiconRec::kSize - 2), "the last named field ends before the two spare bytes");

// "ComplexFiniMashiconG<n>.vrb"
std::string MashiconFileName(int32_t floor);

// The records of a thickening file as far as they are whole. problem is
// left empty for a sound file; for a file too short for its count, or for
// its count's field, it names the file and how many records were read (the
// records beyond the file's end are left out). Nothing for a missing file.
std::vector<MashiconRec> ReadMashiconFile(const std::filesystem::path& file, std::string& problem);

}  // namespace vorb
