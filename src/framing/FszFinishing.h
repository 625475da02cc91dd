// The architectural plan editor's per-floor files made from the framing
// plan ("一括拾い"): plan points, grid axes, plan nodes, plan objects with
// their outline vertices and shape keys, and the placed openings linked to
// their wall objects. Girder thickenings (梁打ち増し) and structural slits
// (構造スリット) name their plan object by position; they follow an object
// whose key (kind and end points) is unchanged to its new position, and
// those whose object is gone are dropped with a notice.
//
// Each floor's files are written as one change: all of them under hidden
// temporary names first, then put in place together, so a pass stopped by
// an error leaves every floor either as it was or complete.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/Record.h"
#include "framing/FszEditor.h"
#include "framing/MashiconRec.h"

namespace vorb {

// File names of the plan editor's per-floor files.
std::string CpxPointFileName(int32_t floor);       // "ComplexFiniGX<n>.vrb"
std::string CpxNodeFileName(int32_t floor);        // "ComplexFiniGL<n>.vrb"
std::string CpxObjectFileName(int32_t floor);      // "ComplexFini<n>.vrb"
std::string CpxVertexFileName(int32_t floor);      // "ComplexFiniPt<n>.vrb"
std::string CpxKeyFileName(int32_t floor);         // "ComplexFiniPLoc<n>.vrb"
std::string CpxSlitFileName(int32_t floor);        // "ComplexFiniRegSlit<n>.vrb"
inline constexpr const char* kCpxAxisXFile = "ComplexFiniBGX.vrb";
inline constexpr const char* kCpxAxisYFile = "ComplexFiniBGY.vrb";

// A plan point (24 bytes): the first 24 bytes of a node record.
struct CpxPoint {
  static constexpr size_t kSize = 24;
  std::array<uint8_t, kSize> Raw{};
  int32_t Flag = 0, State = 0;
  float X = 0, Y = 0, DX = 0, DY = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Flag);
    v.I32(4, r.State);
    v.F32(8, r.X);
    v.F32(12, r.Y);
    v.F32(16, r.DX);
    v.F32(20, r.DY);
  }
};
VORB_CHECK_RECORD(CpxPoint);

// A grid axis (32 bytes): its name and its first grid crossing.
struct CpxGridAxis {
  static constexpr size_t kSize = 32;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;
  float X = 0, Y = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(8, 6, r.Name);
    v.F32(16, r.X);
    v.F32(20, r.Y);
  }
};
VORB_CHECK_RECORD(CpxGridAxis);

// A plan node (56 bytes): one segment of the line network.
struct CpxNode {
  static constexpr size_t kSize = 56;
  std::array<uint8_t, kSize> Raw{};
  int32_t Flag = 0, Kind = 0, Line = 0, Segment = 0;
  std::string LineName;
  int32_t StartPoint = 0, EndPoint = 0;
  float LineTag = 0;
  float ArcMidX = 0, ArcMidY = 0, Radius = 0, CentreX = 0, CentreY = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Flag);
    v.I32(4, r.Kind);
    v.I32(8, r.Line);
    v.I32(12, r.Segment);
    v.Str(16, 6, r.LineName);
    v.I32(24, r.StartPoint);
    v.I32(28, r.EndPoint);
    v.F32(32, r.LineTag);
    v.F32(36, r.ArcMidX);
    v.F32(40, r.ArcMidY);
    v.F32(44, r.Radius);
    v.F32(48, r.CentreX);
    v.F32(52, r.CentreY);
  }
};
VORB_CHECK_RECORD(CpxNode);

// A plan object (168 bytes): one column, footing, girder or wall.
struct CpxPlanObject {
  static constexpr size_t kSize = 168;
  std::array<uint8_t, kSize> Raw{};
  int32_t Flag = 0, OutlineForm = 0, Kind = 0;
  std::string Name;
  int32_t Source = 0, RunFirst = 0, RunCount = 0;
  float Level1 = 0, Level2 = 0;
  int32_t Spare48 = 0;
  int32_t OutlineFirst = 0, OutlineEnd = 0;
  float Area = 0, LabelX = 0, LabelY = 0;
  float Spare72 = -1.0f;
  int32_t Spare76 = 0;
  std::array<int32_t, 4> Links{kFszNone, kFszNone, kFszNone, kFszNone};
  int32_t Carried = 0;     // attribute carried from a replaced member
  std::string HeightType;  // "S>C", "F>S" …, at most 64 bytes
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Flag);
    v.I32(4, r.OutlineForm);
    v.I32(8, r.Kind);
    v.Str(12, 12, r.Name);
    v.I32(28, r.Source);
    v.I32(32, r.RunFirst);
    v.I32(36, r.RunCount);
    v.F32(40, r.Level1);
    v.F32(44, r.Level2);
    v.I32(48, r.Spare48);
    v.I32(52, r.OutlineFirst);
    v.I32(56, r.OutlineEnd);
    v.F32(60, r.Area);
    v.F32(64, r.LabelX);
    v.F32(68, r.LabelY);
    v.F32(72, r.Spare72);
    v.I32(76, r.Spare76);
    for (size_t k = 0; k < 4; ++k) v.I32(80 + 4 * k, r.Links[k]);
    v.I32(96, r.Carried);
    v.Str(100, 64, r.HeightType);
  }
};
VORB_CHECK_RECORD(CpxPlanObject);

// The key of a plan object (20 bytes): its kind and its end points.
struct CpxShapeKey {
  static constexpr size_t kSize = 20;
  std::array<uint8_t, kSize> Raw{};
  int32_t Kind = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Kind);
    v.F32(4, r.X1);
    v.F32(8, r.Y1);
    v.F32(12, r.X2);
    v.F32(16, r.Y2);
  }
  bool SameAs(const CpxShapeKey& o) const {
    return Kind == o.Kind && X1 == o.X1 && Y1 == o.Y1 && X2 == o.X2 && Y2 == o.Y2;
  }
};
VORB_CHECK_RECORD(CpxShapeKey);

// A structural slit piece (104 bytes) in the wall section of the plan
// editor: its type and pattern, the wall (section part and plan object),
// the kind of edge it runs along and the piece in section coordinates. The
// framing plan reads and rewrites only the position of its plan object.
// Girder thickenings are MashiconRec records.
struct CpxSlit {
  static constexpr size_t kSize = 104;
  std::array<uint8_t, kSize> Raw{};
  int32_t State = 0;     // 1 selected
  int32_t Pattern = 0;   // 0 パタン１, 1 パタン２
  std::string TypeName;  // the slit type, at most 20 bytes
  std::string WallName;  // the wall part's name, at most 6 bytes
  int32_t Object = 0;    // the wall's plan object on its floor
  int32_t LineKey = 0, RunOffset = 0;
  int32_t Floor = 0;
  int32_t PickedObject = 0;
  int32_t Kind = 0;  // 0..11: wall ends and sides (0..3), opening edges (4..11)
  float Length = 0;
  std::array<float, 4> Segment{};  // x1, y1, x2, y2 in the section (m)
  std::string LengthText;          // "H", "W" or the length with three decimals
  float MarkX = 0, MarkY = 0;      // where the plan shows the slit's letter
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.State);
    v.I32(4, r.Pattern);
    v.Str(8, 20, r.TypeName);
    v.Str(29, 6, r.WallName);
    v.I32(36, r.Object);
    v.I32(44, r.LineKey);
    v.I32(48, r.RunOffset);
    v.I32(52, r.Floor);
    v.I32(56, r.PickedObject);
    v.I32(60, r.Kind);
    v.F32(68, r.Length);
    for (size_t k = 0; k < 4; ++k) v.F32(72 + 4 * k, r.Segment[k]);
    v.Str(88, 6, r.LengthText);
    v.F32(96, r.MarkX);
    v.F32(100, r.MarkY);
  }
};
VORB_CHECK_RECORD(CpxSlit);

// The key of plan shape p of the current floor.
CpxShapeKey ShapeKeyOf(const FszEditor& ed, const PlanShapeRec& s);

// Steps 4 to 10 of the pass for one floor entry: load it, write its plan
// points (and the grid axes on the first floor above ground), plan nodes,
// plan objects, outline vertices, keys, thickenings, slits and openings.
// False when a file could not be read or written (reported).
bool WriteFinishingFloor(FszEditor& ed, int32_t floor);

// The batch pass: saves the current floor, then makes the files of floor
// entry batchFloor, or of every floor entry when batchFloor is 9001 or
// more. caption receives "作成中 " and the floor's name for the main
// menu's button. Clears the program-wide "finishing data may be stale"
// flag when every floor was done.
bool RefreshFinishingData(FszEditor& ed, int32_t batchFloor,
                          const std::function<void(const std::string&)>& caption = nullptr);

// The batch pass run from the files of the work folder alone, as the
// framing-plan editor sets itself up when it opens (grid, first floor,
// member lists): what the plan editor's re-creation of its plan asks for.
// False when the pass failed (reported) or the project has no framing plan
// of floor entry 1 (nothing is written then).
bool RefreshFinishingFromFiles(const std::filesystem::path& workFolder, int32_t batchFloor);

// The text of the main menu's button while a floor is made.
std::string FinishingCaption(const std::string& floorName);

}  // namespace vorb
