// A picked room's openings and dimension lines on the plan, with their
// labels written along the wall or side they belong to in a small rotated
// font: each opening filled (blue for the door kinds, aqua otherwise) with
// its name and size ("0.90x2.10") beyond the wall, each dimension line in
// black with its length in millimetres.
#pragma once

#include <QPainter>
#include <cstdint>
#include <string>

#include "common/PlaneGeometry.h"
#include "plan/model/PlanModel.h"
#include "plan/model/PlanRoomsData.h"

namespace vorb {

inline constexpr QRgb kOpeningDark = qRgb(0, 0, 255);
inline constexpr QRgb kOpeningLight = qRgb(0, 255, 255);
inline constexpr QRgb kRoomLabelColour = qRgb(0, 0, 255);
inline constexpr int32_t kRoomLabelHeight = 11;  // pixels

// The door kinds, filled dark and labelled underlined.
bool IsDarkOpeningKind(int32_t kind);

// A label's text, where it starts (plan metres, its top left before the
// turn) and its turn in tenths of a degree.
struct RoomLabel {
  std::string Text;
  GeoPoint At;
  int32_t Escapement = 0;
};

// Label line i (0 the name, 1 the size) of an opening with corners c[0] …
// c[3] (0 and 1 on the room's face, 2 and 3 on the far face), at the plan
// scale given (pixels per millimetre).
RoomLabel OpeningLabel(const std::string& text, int32_t line, const GeoPoint (&c)[4], double scale);
// The length label of a dimension line (side 0 and 2 along x, 1 and 3 along
// y; any other side is placed as 0).
RoomLabel DimensionLabel(const CpxRoomDimLine& d, double scale);
// The size text of a fitting: twice its smallest x and y ("0.90x2.10").
std::string FittingSizeText(const PlanModel& m, const std::string& name);

// The room's openings with their two labels (not-xor fills).
void DrawRoomOpenings(QPainter& p, const PlanModel& m, int32_t room);
// The room's dimension lines, with end dots and lengths unless marked -1.
void DrawRoomDimensions(QPainter& p, const PlanModel& m, int32_t room);

}  // namespace vorb
