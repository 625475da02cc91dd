// The drawing of the framing plan's members: footings and columns on their
// nodes (and, on a floor with a floor above, the column standing on each
// footing), girder and wall runs, region labels and name labels. The
// routines decide colours and shapes and hand device primitives to a
// canvas; while the collection switch of a kind is on they draw nothing
// and register the member as a plan shape instead.
//
// Drawing reads the floor model and never changes it; the only mark it
// moves is the erase request −200 of a node, which becomes −2 (picked) once
// the node has been drawn in the background colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framing/FszEditor.h"

namespace vorb {

// Windows colours (0x00BBGGRR).
inline constexpr uint32_t kFszBlack = 0x00000000;
inline constexpr uint32_t kFszMaroon = 0x00000080;
inline constexpr uint32_t kFszRed = 0x000000FF;
inline constexpr uint32_t kFszGreen = 0x00008000;
inline constexpr uint32_t kFszNavy = 0x00800000;
inline constexpr uint32_t kFszBlue = 0x00FF0000;
inline constexpr uint32_t kFszYellow = 0x0000FFFF;
inline constexpr uint32_t kFszFuchsia = 0x00FF00FF;
inline constexpr uint32_t kFszLime = 0x0000FF00;
inline constexpr uint32_t kFszGrey = 0x00808080;
inline constexpr uint32_t kFszBackground = 0x00E9DBB8;

// Node marks.
inline constexpr int32_t kMarkPicked = -2;
inline constexpr int32_t kMarkHover = -99;
inline constexpr int32_t kMarkStart = -100;
inline constexpr int32_t kMarkEnd = -101;
inline constexpr int32_t kMarkSameName = 7;
inline constexpr int32_t kMarkErase = -200;

struct DevPoint {
  int32_t x = 0, y = 0;
  bool operator==(const DevPoint&) const = default;
};

// What the drawing routines draw on, in device pixels.
class FszCanvas {
 public:
  virtual ~FszCanvas() = default;
  virtual void SetPen(uint32_t color) = 0;
  // A solid brush of the colour, or no fill.
  virtual void SetBrush(uint32_t color, bool solid) = 0;
  // A closed polygon, filled with the brush.
  virtual void Polygon(const std::vector<DevPoint>& points) = 0;
  virtual void Polyline(const std::vector<DevPoint>& points) = 0;
  // The arc of the circle in the box from the ray through `from` counter-
  // clockwise to the ray through `to`; equal rays give the whole circle.
  virtual void Arc(DevPoint topLeft, DevPoint bottomRight, DevPoint from, DevPoint to) = 0;
  virtual void Ellipse(DevPoint topLeft, DevPoint bottomRight) = 0;
  // Text with its top-left corner at p, turned by tenths of a degree.
  virtual void Text(DevPoint p, const std::string& text, int32_t height, int32_t escapement,
                    uint32_t color) = 0;
};

// Plan metres to device pixels with the editor's scale and origin.
DevPoint ToDevice(const FszEditor& ed, float x, float y);
int32_t DeviceLength(const FszEditor& ed, float metres);

// The footing or column of node `node` (canvas may be null while
// collecting).
void DrawFszColumn(FszEditor& ed, FszCanvas* canvas, int32_t node);
// The girder (group 2) or wall (group 5) run first … last of line.
void DrawFszMember(FszEditor& ed, FszCanvas* canvas, int32_t line, int32_t first, int32_t last);
// Every run of the current kind (InpGroup), line by line.
void DrawAllMembers(FszEditor& ed, FszCanvas* canvas);
// The labels of the regions of the current region group (3 or 4).
void DrawRegionLabels(FszEditor& ed, FszCanvas* canvas);

// The label text of a girder or wall run as the name check box writes it.
std::string MemberLabelText(const FszEditor& ed, int32_t line, int32_t first);

// Empties the shape list and collects the current floor: columns and
// footings by node, then girders and walls line by line and run by run.
// Every collection switch is set first and cleared after its kind.
void CollectPlanShapes(FszEditor& ed);

}  // namespace vorb
