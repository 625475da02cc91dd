// The framing plan (伏図) of one floor entry: the line network copied from
// the grid, the footings and columns standing on its nodes, the girders and
// walls laid along its segments, the slab and pressure-slab regions closed
// by the segments, the wall stop bars of the nodes and the openings placed
// in the walls; the records they are stored in and the markers those
// records use.
//
// The intersection and segment records are those of the grid file: the
// framing plan of a floor starts as a copy of the grid.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Record.h"
#include "framing/GridData.h"

namespace vorb {

// Capacities of a floor.
inline constexpr int32_t kFszNodeCapacity = 10001;
inline constexpr int32_t kFszLineCapacity = 401;
inline constexpr int32_t kFszSegCapacity = 101;
inline constexpr int32_t kFszRegionCapacity = 1500;
// Corners of a region (the last slot always ends the list).
inline constexpr int32_t kFszRegionSlots = 20;

// No index, end of a list.
inline constexpr int32_t kFszNone = 9999;
// A level not set (9000 or more counts as not set).
inline constexpr float kFszUnsetLevel = 9999.0f;
inline constexpr float kFszUnsetLimit = 9000.0f;
// A region level not set.
inline constexpr float kFszNoRegionLevel = 6666.0f;
// A node index stored as index − 10000 marks a segment inside a span.
inline constexpr int32_t kFszInnerShift = 10000;
// The level of a node that holds a base column only (基礎柱のみ).
inline constexpr float kFszBaseColumnOnly = -5555.0f;
// The node name that marks the end of a continuous footing.
inline constexpr const char* kFszDummyNode = "DummyN";

// The node index a span field stands for: a negative value v is v + 10000.
constexpr int32_t FszNodeIndex(int32_t v) { return v < 0 ? v + kFszInnerShift : v; }

// An intersection (40 bytes) and a line segment (48 bytes), as in Grid.vrb.
using FszXingRec = GridPoint;
using FszLineRec = GridSegment;

// The node record (84 bytes): the footing or column standing on a node.
struct FszMemberRec {
  static constexpr size_t kSize = 84;
  std::array<uint8_t, kSize> Raw{};
  int32_t Mark = 0;
  int32_t NodeState = 0;  // −1: no node in use here
  float X = 0, Y = 0;     // node position
  float DX = 0, DY = 0;   // column set-back
  float Rise = 0;
  int32_t PixX = 0, PixY = 0, PixDX = 0, PixDY = 0;
  std::string Name;  // "F…" footing, "C…" column, "DummyN" end of a continuous footing
  int32_t EccModeY = 3, EccModeX = 3;
  float EccY = 0, EccX = 0;
  float AxisAngle = 0;  // turns; on "DummyN" nodes the continuous footing's size
  float Rotation = 0;   // 0, 0.25, 0.5 or 0.75
  float Level = kFszUnsetLevel;
  float GLLevel = kFszUnsetLevel;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Mark);
    v.I32(4, r.NodeState);
    v.F32(8, r.X);
    v.F32(12, r.Y);
    v.F32(16, r.DX);
    v.F32(20, r.DY);
    v.F32(24, r.Rise);
    v.I32(28, r.PixX);
    v.I32(32, r.PixY);
    v.I32(36, r.PixDX);
    v.I32(40, r.PixDY);
    v.Str(44, 6, r.Name);
    v.I32(52, r.EccModeY);
    v.I32(56, r.EccModeX);
    v.F32(60, r.EccY);
    v.F32(64, r.EccX);
    v.F32(68, r.AxisAngle);
    v.F32(72, r.Rotation);
    v.F32(76, r.Level);
    v.F32(80, r.GLLevel);
  }
};
VORB_CHECK_RECORD(FszMemberRec);

// Openings of the earlier format kept in a girder/wall record.
inline constexpr int32_t kFszOldOpenings = 5;

// The girder and wall record of one segment (292 bytes).
struct FszGbwRec {
  static constexpr size_t kSize = 292;
  std::array<uint8_t, kSize> Raw{};
  int32_t Sel = 0;
  int32_t Kind = 0;
  int32_t StColumn = 0, EdColumn = 0;  // girder span ends, straight segments
  float LineTag = 0;                   // carried with the segment
  float ArcMidX = 0, ArcMidY = 0, Radius = 0, CentreX = 0, CentreY = 0;
  int32_t ArcStColumn = 0, ArcEdColumn = 0;  // girder span ends, arcs
  std::string Name;
  float TopSt = kFszUnsetLevel, TopEd = kFszUnsetLevel;
  std::string EndSt, EndEd;  // "A" outer end, "C" inner end
  int32_t EccMode = 3;
  float EccValue = 0;
  int32_t SelW = 0;
  int32_t StColumnW = 0, EdColumnW = 0;
  std::string WallName;
  float HeightSt = kFszUnsetLevel, HeightEd = kFszUnsetLevel;
  int32_t EccModeW = 3;
  float EccValueW = 0;
  int32_t ArcStColumnW = 0, ArcEdColumnW = 0;
  int32_t OpenCount = 0;
  std::array<float, kFszOldOpenings> OpenA{}, OpenB{};
  std::array<int32_t, kFszOldOpenings> OpenC{}, OpenPos{};
  std::array<std::string, kFszOldOpenings> OpenName;
  std::array<int32_t, kFszOldOpenings> OpenNum{};

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Sel);
    v.I32(4, r.Kind);
    v.I32(8, r.StColumn);
    v.I32(12, r.EdColumn);
    v.F32(16, r.LineTag);
    v.F32(20, r.ArcMidX);
    v.F32(24, r.ArcMidY);
    v.F32(28, r.Radius);
    v.F32(32, r.CentreX);
    v.F32(36, r.CentreY);
    v.I32(40, r.ArcStColumn);
    v.I32(44, r.ArcEdColumn);
    v.Str(48, 6, r.Name);
    v.F32(56, r.TopSt);
    v.F32(60, r.TopEd);
    v.Str(64, 1, r.EndSt);
    v.Str(66, 1, r.EndEd);
    v.I32(68, r.EccMode);
    v.F32(72, r.EccValue);
    v.I32(76, r.SelW);
    v.I32(80, r.StColumnW);
    v.I32(84, r.EdColumnW);
    v.Str(88, 6, r.WallName);
    v.F32(96, r.HeightSt);
    v.F32(100, r.HeightEd);
    v.I32(104, r.EccModeW);
    v.F32(108, r.EccValueW);
    v.I32(112, r.ArcStColumnW);
    v.I32(116, r.ArcEdColumnW);
    v.I32(120, r.OpenCount);
    for (size_t k = 0; k < kFszOldOpenings; ++k) {
      v.F32(124 + 4 * k, r.OpenA[k]);
      v.F32(144 + 4 * k, r.OpenB[k]);
      v.I32(164 + 4 * k, r.OpenC[k]);
      v.I32(184 + 4 * k, r.OpenPos[k]);
      v.Str(204 + 13 * k, 12, r.OpenName[k]);
      v.I32(272 + 4 * k, r.OpenNum[k]);
    }
  }
  bool IsArc() const { return Kind != kSegStraight; }
};
VORB_CHECK_RECORD(FszGbwRec);

// Openings and steps a region holds.
inline constexpr int32_t kFszRegionItems = 5;

// A slab or pressure-slab region (496 bytes).
struct FszSlabRec {
  static constexpr size_t kSize = 496;
  std::array<uint8_t, kSize> Raw{};
  int32_t Mark = 0;
  int32_t Mark2 = 0;
  std::array<int32_t, kFszRegionSlots> SPoint{};  // corner nodes, 9999 after the last
  std::array<int32_t, kFszRegionSlots> SLine{};
  std::array<int32_t, kFszRegionSlots> SSeg{};
  float LabelX = 0, LabelY = 0;
  std::string Name;
  float Level = kFszNoRegionLevel;
  int32_t OpenCount = 0;
  std::array<int32_t, kFszRegionItems> OpenPos{};
  std::array<std::string, kFszRegionItems> OpenName;
  std::array<int32_t, kFszRegionItems> OpenNum{};
  int32_t StepCount = 0;
  std::array<int32_t, kFszRegionItems> StepPos{};
  std::array<std::string, kFszRegionItems> StepName;
  std::array<int32_t, kFszRegionItems> StepValue{};
  int32_t Below = 0;  // 0 型枠, 1 地業, 2 対象外, 3 捨コン, 4 捨ｺﾝ+地

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Mark);
    v.I32(4, r.Mark2);
    for (size_t k = 0; k < kFszRegionSlots; ++k) {
      v.I32(8 + 4 * k, r.SPoint[k]);
      v.I32(88 + 4 * k, r.SLine[k]);
      v.I32(168 + 4 * k, r.SSeg[k]);
    }
    v.F32(248, r.LabelX);
    v.F32(252, r.LabelY);
    v.Str(256, 6, r.Name);
    v.F32(264, r.Level);
    v.I32(268, r.OpenCount);
    v.I32(380, r.StepCount);
    for (size_t k = 0; k < kFszRegionItems; ++k) {
      v.I32(272 + 4 * k, r.OpenPos[k]);
      v.Str(292 + 13 * k, 12, r.OpenName[k]);
      v.I32(360 + 4 * k, r.OpenNum[k]);
      v.I32(384 + 4 * k, r.StepPos[k]);
      v.Str(404 + 13 * k, 12, r.StepName[k]);
      v.I32(472 + 4 * k, r.StepValue[k]);
    }
    v.I32(492, r.Below);
  }
  // Corners before the first slot of 9000 or more.
  int32_t CornerCount() const;
};
VORB_CHECK_RECORD(FszSlabRec);

// Boundary flags of one segment for one region kind (8 bytes).
struct FszSideRec {
  static constexpr size_t kSize = 8;
  std::array<uint8_t, kSize> Raw{};
  int32_t SideSpare = 0;
  int32_t NoBoundary = 0;  // 1: the region search passes over the segment

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.SideSpare);
    v.I32(4, r.NoBoundary);
  }
};
VORB_CHECK_RECORD(FszSideRec);

// Wall stop bars (止筋) of one node (28 bytes).
struct FszIronRec {
  static constexpr size_t kSize = 28;
  std::array<uint8_t, kSize> Raw{};
  int32_t BarDiaA = 0, BarDiaB = 0;
  int32_t BarNumA = 0, BarNumB = 0;
  std::array<int32_t, 3> Reserved{};

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.BarDiaA);
    v.I32(4, r.BarDiaB);
    v.I32(8, r.BarNumA);
    v.I32(12, r.BarNumB);
    for (size_t k = 0; k < 3; ++k) v.I32(16 + 4 * k, r.Reserved[k]);
  }
};
VORB_CHECK_RECORD(FszIronRec);

// One opening placed in a wall (72 bytes, "FixAll<n>.vrb").
struct FixAllRec {
  static constexpr size_t kSize = 72;
  std::array<uint8_t, kSize> Raw{};
  int32_t FixMark = 0;  // −1: to be dropped
  int32_t Head4 = 0;
  std::string FixName;  // string[12]
  int32_t FixPos = 0;   // position code; above 99 the code is in the last two digits
  float FixX = kFszUnsetLevel, FixY = kFszUnsetLevel;
  float FixA = 0, FixB = 0;  // placement point
  int32_t FixLink = kFszNone;  // position of the wall's plan object
  int32_t FixLine = 0, FixSeg = 0;
  float FixA2 = 0, FixB2 = 0;  // label point
  int32_t FixC = 0;
  int32_t FixNum = 1;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.FixMark);
    v.I32(4, r.Head4);
    v.Str(8, 12, r.FixName);
    v.I32(24, r.FixPos);
    v.F32(28, r.FixX);
    v.F32(32, r.FixY);
    v.F32(36, r.FixA);
    v.F32(40, r.FixB);
    v.I32(44, r.FixLink);
    v.I32(48, r.FixLine);
    v.I32(52, r.FixSeg);
    v.F32(56, r.FixA2);
    v.F32(60, r.FixB2);
    v.I32(64, r.FixC);
    v.I32(68, r.FixNum);
  }
};
VORB_CHECK_RECORD(FixAllRec);

// Corner coordinates of the regions of one kind as last stored.
using FszCornerRow = std::array<float, kFszRegionSlots>;

// The two region kinds.
enum class RegionKind { RPlate, Slab };

// The framing plan of the current floor. The counts of the original are
// the sizes of the tables; a region kind marked for rebuilding (its count
// stored as count − 10000) has its flag set.
struct FszFloor {
  std::vector<FszXingRec> Xing;
  std::vector<std::vector<FszLineRec>> Line;  // LineCount lines of LineSegNum segments
  std::vector<GridName> LineName;             // parallel to Line
  std::vector<FszMemberRec> Column;           // one node per intersection
  std::vector<FszMemberRec> UpperColumn;      // nodes of the floor above, read only
  std::vector<std::vector<FszGbwRec>> GBW;    // parallel to Line
  std::vector<FszSlabRec> RPlate, Slab;
  bool RPlateRebuild = false, SlabRebuild = false;
  std::vector<std::vector<FszSideRec>> RPlateSide, SlabSide;  // parallel to GBW
  std::vector<FszCornerRow> RPlateLocX, RPlateLocY, SlabLocX, SlabLocY;
  std::vector<FixAllRec> FixAllList;
  std::vector<FszIronRec> ColumnIron;  // parallel to Column

  int32_t ColumnCount() const { return static_cast<int32_t>(Column.size()); }
  int32_t XingCount() const { return static_cast<int32_t>(Xing.size()); }
  int32_t LineCount() const { return static_cast<int32_t>(Line.size()); }
  int32_t GroupCount() const { return static_cast<int32_t>(GBW.size()); }
  int32_t MemberNum(int32_t g) const { return static_cast<int32_t>(GBW[static_cast<size_t>(g)].size()); }

  // The node of an index, or nullptr when the index names none.
  const FszMemberRec* Node(int32_t index) const;
  FszMemberRec* Node(int32_t index);
  const FszGbwRec& Gbw(int32_t g, int32_t s) const {
    return GBW[static_cast<size_t>(g)][static_cast<size_t>(s)];
  }
  FszGbwRec& Gbw(int32_t g, int32_t s) { return GBW[static_cast<size_t>(g)][static_cast<size_t>(s)]; }
  bool HasGbw(int32_t g, int32_t s) const {
    return g >= 0 && g < GroupCount() && s >= 0 && s < MemberNum(g);
  }

  std::vector<FszSlabRec>& Regions(RegionKind k) { return k == RegionKind::Slab ? Slab : RPlate; }
  const std::vector<FszSlabRec>& Regions(RegionKind k) const {
    return k == RegionKind::Slab ? Slab : RPlate;
  }
  std::vector<std::vector<FszSideRec>>& Sides(RegionKind k) {
    return k == RegionKind::Slab ? SlabSide : RPlateSide;
  }
  const std::vector<std::vector<FszSideRec>>& Sides(RegionKind k) const {
    return k == RegionKind::Slab ? SlabSide : RPlateSide;
  }
  bool& Rebuild(RegionKind k) { return k == RegionKind::Slab ? SlabRebuild : RPlateRebuild; }
  std::vector<FszCornerRow>& LocX(RegionKind k) { return k == RegionKind::Slab ? SlabLocX : RPlateLocX; }
  std::vector<FszCornerRow>& LocY(RegionKind k) { return k == RegionKind::Slab ? SlabLocY : RPlateLocY; }
};

// Fresh records with the initial values of an emptied floor.
FszMemberRec NewFszNode();
FszGbwRec NewFszGbw();
// A fresh member record on line segment l: its kind, ends and arc shape.
FszGbwRec NewFszGbwOn(const FszLineRec& l);
FszSlabRec NewFszRegion();


// True when a text begins with the letter, in either case.
bool StartsWithLetter(const std::string& name, char upper);

}  // namespace vorb
