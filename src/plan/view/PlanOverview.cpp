/*
 * Maps a floor into the small overview and back. FitMiniPlan builds the MiniPlan transform, and
 * OverviewRoomAt inverts it to plan metres. BulkRoomAt then tests each kind-0 room's outline,
 * built by RoomOutlines from its lines' start points. The point test reads shared state: the work
 * outline loaded by planops::LoadWorkOutline and the global IntersectMode, both set before every
 * test. ZoomPlanToRoom writes the main view's scale and origin from a room's dimension lines,
 * falling back to its outline. RoomPositionInKind gives a room's place among rooms of its kind.
 */
#include "plan/view/PlanOverview.h"

#include <algorithm>

#include "common/Numerics.h"
#include "common/OutlineKernel.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/rooms/PlanRooms.h"

namespace vorb {

// Example: Scale 0.02 px/mm and x = 2.5 m give 2.5 × 0.02 × 1000 = 50 pixels, plus OriginX.
int32_t MiniPlan::X(float x) const {
  return RoundI32(static_cast<double>(x) * Scale * 1000 + OriginX);
}

int32_t MiniPlan::Y(float y) const {
  // The y axis is flipped, so larger plan y is drawn higher up.
  return OriginY - RoundI32(static_cast<double>(y) * Scale * 1000);
}

MiniPlan FitMiniPlan(const PlanFloor& fl, int32_t w, int32_t h) {
  // The start values only hold until the clamp to 0 below.
  float maxX = -9999, maxY = -9999;
  for (const CpxPlanObject& o : fl.PlanObjects)
    for (const GeoPoint& p : planops::OutlinePoints(fl, o)) maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  // The box starts at the origin: a floor without members (or all of them
  // below zero) would otherwise give a negative scale and a mirrored plan.
  maxX = std::max(maxX, 0.0f);
  maxY = std::max(maxY, 0.0f);
  MiniPlan t;
  // w − 20 leaves 10 pixels on each side. The extra metre keeps the divisor above zero when the
  // box is (0, 0)–(0, 0). Example: w = 220 and maxX = 9 give 200 / 10000 = 0.02 px/mm.
  const float sx = static_cast<float>(w - 20) / ((maxX + 1) * 1000);
  const float sy = static_cast<float>(h - 20) / ((maxY + 1) * 1000);
  // The smaller of the two scales keeps the aspect ratio. A box narrower than 20 pixels gives a
  // negative scale, which is clamped to 0.
  t.Scale = std::max(0.0f, sx <= sy ? sx : sy);
  // Half the drawn width sits left of the box's centre. With w = 220, maxX = 9 and Scale 0.02 that
  // is 110 − 90 = 20, so x = 9 is drawn at 200.
  t.OriginX = w / 2 - RoundI32(static_cast<double>(maxX) * t.Scale * 1000 / 2);
  // The same centring applies vertically, with the origin below the centre because y is flipped.
  t.OriginY = RoundI32(static_cast<double>(maxY) * t.Scale * 1000 / 2) + h / 2;
  return t;
}

RoomOutlines::RoomOutlines(const PlanFloor& fl)
    : Rooms(ReadRoomList<CpxRoom>(fl, kFiniRooms)), Lines(ReadRoomList<CpxRoomLine>(fl, kFiniRoomLines)) {}

std::vector<GeoPoint> RoomOutlines::Of(int32_t room) const {
  std::vector<GeoPoint> pts;
  // An invalid room index yields an empty outline.
  if (!planops::ValidIndex(room, Rooms.size())) return pts;
  const CpxRoom& r = Rooms[static_cast<size_t>(room)];
  // Lines run from First up to End, End excluded. Indexes outside the line list are skipped
  // silently.
  for (int32_t k = r.Lines.First; k < r.Lines.End; ++k)
    if (planops::ValidIndex(k, Lines.size()))
      pts.push_back({Lines[static_cast<size_t>(k)].X1, Lines[static_cast<size_t>(k)].Y1});
  return pts;
}

int32_t BulkRoomAt(const PlanFloor& fl, float x, float y) {
  const RoomOutlines all(fl);
  for (size_t k = 0; k < all.Rooms.size(); ++k) {
    // Only kind 0 rooms with at least three outline points are tested. The first hit in list order
    // wins.
    if (all.Rooms[k].Kind != 0) continue;
    const std::vector<GeoPoint> outline = all.Of(static_cast<int32_t>(k));
    if (outline.size() < 3) continue;
    // The point test reads the loaded outline and IntersectMode, so both are set again for every
    // room.
    planops::LoadWorkOutline(outline);
    IntersectMode = kIntersectWithEnds;
    if (PointInOutline(x, y, 300)) return static_cast<int32_t>(k);
  }
  return kPlanNone;
}

int32_t OverviewRoomAt(const PlanFloor& fl, const MiniPlan& t, int32_t x, int32_t y) {
  // A zero scale would divide by zero, so no room is reported.
  if (t.Scale <= 0) return kPlanNone;
  // The point in whole millimetres.
  const float px = static_cast<float>(Round((x - t.OriginX) / static_cast<double>(t.Scale))) / 1000;
  const float py = static_cast<float>(Round((t.OriginY - y) / static_cast<double>(t.Scale))) / 1000;
  return BulkRoomAt(fl, px, py);
}

bool PickOverviewRoom(const PlanFloor& fl, const MiniPlan& t, int32_t x, int32_t y, int32_t& hovered) {
  const int32_t room = OverviewRoomAt(fl, t, x, y);
  if (room != kPlanNone) {
    hovered = room;
    return true;
  }
  // A hover already at none needs no redraw. The first move off a room sets none and asks for one
  // redraw.
  if (hovered >= kPlanNoneLimit) return false;
  hovered = kPlanNone;
  return true;
}

bool ZoomPlanToRoom(PlanViewState& v, const PlanFloor& fl, int32_t room, int32_t w, int32_t h) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  if (!planops::ValidIndex(room, rooms.size())) return false;
  const std::vector<CpxRoomDimLine> dims = ReadRoomList<CpxRoomDimLine>(fl, kFiniRoomDimLines);
  const RoomRange& run = rooms[static_cast<size_t>(room)].DimLines;
  // The box covers both ends of every dimension line in the room's run. Out-of-range line indexes
  // are skipped.
  float minX = 9999, minY = 9999, maxX = -9999, maxY = -9999;
  for (int32_t k = run.First; k < run.End; ++k) {
    if (!planops::ValidIndex(k, dims.size())) continue;
    const CpxRoomDimLine& d = dims[static_cast<size_t>(k)];
    minX = std::min({minX, d.X1, d.X2}), maxX = std::max({maxX, d.X1, d.X2});
    minY = std::min({minY, d.Y1, d.Y2}), maxY = std::max({maxY, d.Y1, d.Y2});
  }
  // No lines, or lines that span no width or height: the room's outline
  // gives the box instead.
  if (maxX - minX <= 0 || maxY - minY <= 0) {
    minX = minY = 9999, maxX = maxY = -9999;
    for (const GeoPoint& p : RoomOutlines(fl).Of(room))
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  if (maxX - minX <= 0 || maxY - minY <= 0) return false;
  // The 10 pixels of margin are split as 5 on each side.
  const double sx = (w - 10) / ((static_cast<double>(maxX) - minX) * 1000);
  const double sy = (h - 10) / ((static_cast<double>(maxY) - minY) * 1000);
  const double scale = sx <= sy ? sx : sy;
  if (scale <= 0) return false;
  v.PlanScale = scale;
  v.PlanPixPerMetre = scale * 1000;
  // The room's left edge lands 5 pixels from the left edge of the box.
  v.PlanOriginX = 5 - RoundI32(minX * scale * 1000);
  // The room's vertical middle lands at h / 2 + 5.
  v.PlanOriginY = RoundI32((minY + (static_cast<double>(maxY) - minY) / 2) * scale * 1000) + h / 2 + 5;
  return true;
}

int32_t RoomPositionInKind(const PlanFloor& fl, int32_t room, int32_t kind) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  if (!planops::ValidIndex(room, rooms.size()) || rooms[static_cast<size_t>(room)].Kind != kind) return -1;
  int32_t n = 0;
  // Counts earlier rooms of the same kind. Example: kinds [0, 1, 0, 0] and room 3 give 2.
  for (int32_t k = 0; k < room; ++k) n += rooms[static_cast<size_t>(k)].Kind == kind ? 1 : 0;
  return n;
}

}  // namespace vorb
