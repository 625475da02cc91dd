// The grid lines (通り芯) of a project: the base grid built from the X and
// Y spans, its intersections, the lines made of straight and arc segments,
// their names, and the file Grid.vrb that keeps them. Closing the grid-line
// editor also seeds the framing-plan files of every floor from the grid.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/PlaneGeometry.h"
#include "common/Record.h"

namespace vorb {

// Capacities of the grid tables.
inline constexpr int32_t kGridPointCapacity = 5001;
inline constexpr int32_t kGridLineCapacity = 501;
inline constexpr int32_t kGridSegmentCapacity = 101;
inline constexpr int32_t kGridSpanCapacity = 501;
// "None" for a point, line or segment index.
inline constexpr int32_t kGridNone = 9999;

// Segment kinds.
inline constexpr int32_t kSegStraight = 0;
inline constexpr int32_t kSegArc = 2;
inline constexpr int32_t kSegDeleted = -1;

// Point states.
inline constexpr int32_t kPointPlain = 0;
inline constexpr int32_t kPointHover = -2;
inline constexpr int32_t kPointMarked = -90;
inline constexpr int32_t kPointSegStart = -100;
inline constexpr int32_t kPointSegEnd = -101;

// Segment states.
inline constexpr int32_t kSegPlain = 0;
inline constexpr int32_t kSegMarked = 99;
inline constexpr int32_t kSegMarkedHover = 98;
inline constexpr int32_t kSegHover = -99;

// A base-grid intersection (16 bytes).
struct BaseNode {
  static constexpr size_t kSize = 16;
  float X = 0, Y = 0;
  int32_t ScreenX = 0, ScreenY = 0;
  std::array<uint8_t, kSize> Raw{};
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.F32(0, r.X);
    v.F32(4, r.Y);
    v.I32(8, r.ScreenX);
    v.I32(12, r.ScreenY);
  }
};
VORB_CHECK_RECORD(BaseNode);

// An intersection (40 bytes). Its position is (X + DX, Y + DY).
struct GridPoint {
  static constexpr size_t kSize = 40;
  int32_t State = 0;
  int32_t Status = 0;  // negative: removed
  float X = 0, Y = 0, DX = 0, DY = 0;
  int32_t ScreenX = 0, ScreenY = 0, PixelDX = 0, PixelDY = 0;
  std::array<uint8_t, kSize> Raw{};
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.State);
    v.I32(4, r.Status);
    v.F32(8, r.X);
    v.F32(12, r.Y);
    v.F32(16, r.DX);
    v.F32(20, r.DY);
    v.I32(24, r.ScreenX);
    v.I32(28, r.ScreenY);
    v.I32(32, r.PixelDX);
    v.I32(36, r.PixelDY);
  }
};
VORB_CHECK_RECORD(GridPoint);

// A piece of a grid line (48 bytes): straight, arc or deleted. An arc runs
// counter-clockwise from ArcStart to ArcEnd.
struct GridSegment {
  static constexpr size_t kSize = 48;
  int32_t State = 0;
  int32_t Kind = kSegStraight;
  int32_t StartPoint = 0, EndPoint = 0;
  float Rise = 0, MidX = 0, MidY = 0, Radius = 0, CentreX = 0, CentreY = 0;
  int32_t ArcStart = 0, ArcEnd = 0;
  std::array<uint8_t, kSize> Raw{};
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.State);
    v.I32(4, r.Kind);
    v.I32(8, r.StartPoint);
    v.I32(12, r.EndPoint);
    v.F32(16, r.Rise);
    v.F32(20, r.MidX);
    v.F32(24, r.MidY);
    v.F32(28, r.Radius);
    v.F32(32, r.CentreX);
    v.F32(36, r.CentreY);
    v.I32(40, r.ArcStart);
    v.I32(44, r.ArcEnd);
  }
  bool Live() const { return Kind != kSegDeleted; }
  bool IsArc() const { return Kind == kSegArc; }
};
VORB_CHECK_RECORD(GridSegment);

// A line or street name: a short string of at most 6 bytes (7 bytes).
struct GridName {
  static constexpr size_t kSize = 7;
  static constexpr size_t kCapacity = 6;
  std::string Text;
  std::array<uint8_t, kSize> Raw{};
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, kCapacity, r.Text);
  }
};
VORB_CHECK_RECORD(GridName);

// A grid line (street): an ordered chain of segments and its name.
struct GridLine {
  std::vector<GridSegment> Segments;
  GridName Name;
  int32_t Count() const { return static_cast<int32_t>(Segments.size()); }
};

// The grid model.
struct GridModel {
  int32_t XLineCount = 0;  // nX: vertical lines of the base grid
  int32_t YLineCount = 0;  // nY: horizontal lines
  std::vector<BaseNode> BaseNodes;  // nX·nY, row by row
  std::vector<GridPoint> Points;    // nP
  std::vector<GridLine> Lines;      // nL
  std::vector<float> XSpans = std::vector<float>(kGridSpanCapacity, 0.0f);  // mm
  std::vector<float> YSpans = std::vector<float>(kGridSpanCapacity, 0.0f);
  std::vector<GridName> XStreetNames = std::vector<GridName>(kGridSpanCapacity);
  std::vector<GridName> YStreetNames = std::vector<GridName>(kGridSpanCapacity);
  // Set when Grid.vrb was loaded or the span input was confirmed; while it
  // is clear, rebuilding the base grid also rebuilds the base lines.
  bool BaseLinesDone = false;

  int32_t PointCount() const { return static_cast<int32_t>(Points.size()); }
  int32_t LineCount() const { return static_cast<int32_t>(Lines.size()); }
  // Position of point k: base plus offset.
  GeoPoint Pos(int32_t k) const;
  // Total of the X (Y) spans over nX (nY) entries, metres.
  double XTotal() const;
  double YTotal() const;
  // A straight segment's ends (StartPoint, EndPoint) as a GeoSeg; an arc as
  // a GeoArc from ArcStart to ArcEnd.
  GeoSeg SegOf(const GridSegment& s) const;
  GeoArc ArcOf(const GridSegment& s) const;
};

// Empties the model.
void ClearGridModel(GridModel& m);

// Grid.vrb in the work folder.
inline constexpr const char* kGridFileName = "Grid.vrb";

// The bytes of Grid.vrb for the model (fields 1 to 13 and the trailer 1).
std::vector<uint8_t> EncodeGridFile(const GridModel& m);
// Reads fields 1 to 13; the trailer is not needed. Throws FileError for a
// file whose counts exceed the capacities or its length.
void DecodeGridFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                    GridModel& m);
// Loads Grid.vrb from the work folder into a cleared model: false (empty
// model, BaseLinesDone clear) when there is no file; BaseLinesDone is set
// when it was read. Throws FileError.
bool LoadGridFile(const std::filesystem::path& workFolder, GridModel& m);
void SaveGridFile(const std::filesystem::path& workFolder, const GridModel& m);

// The length labels of the tool bar: "X=13.500m", "Y=5.000m".
std::string XLengthLabel(const GridModel& m);
std::string YLengthLabel(const GridModel& m);

}  // namespace vorb
