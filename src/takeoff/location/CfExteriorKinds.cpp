/*
 * Moves core lines between CfCurCoreLines and HeldCoreLines by exterior kind. It also walks the
 * outer-wall rooms of one or two underlays and builds numbered closed frames in FrameSegsA. A
 * split must come after a restore, because the split empties the hold first. While it walks, the
 * frame build marks rooms in their Int32 at 0, and it writes 0 there afterwards.
 */
#include "takeoff/location/CfExteriorKinds.h"

#include <algorithm>

#include "common/Numerics.h"
#include "takeoff/geometry/CfFrameOffset.h"
#include "takeoff/geometry/CfTriangles.h"

namespace vorb {

namespace {

constexpr int32_t kExteriorKindAt = 68;  // of a core line
constexpr size_t kRoomExteriorKindAt = 572;
constexpr int kExteriorTab = 1;
constexpr int32_t kVisited = -1;
// Caps the room walk; each pass takes one room.
constexpr int kFrameWalkLimit = 10000;

// Whether a line of the exterior kind is kept for the tab and the choice.
bool KeptFor(int32_t kind, int page, int item) {
  // Off the 外部 tab, or with no choice made, only kinds below 1 are kept. Item 1 keeps kinds below
  // 2, and item 2 or more keeps kinds above 1.
  if (page != kExteriorTab || item <= 0) return kind < 1;
  if (item == 1) return kind < 2;
  return kind > 1;
}

bool Matches(const CfRoomRec& r, const std::string& current, const std::string& given) {
  return (r.UnderlayName() == current || r.UnderlayName() == given) && r.TabKind() == kExteriorTab &&
         r.I32(kRoomExteriorKindAt) == 0;
}

}  // namespace

void RestoreHeldCoreLines(CfEditor& e) {
  // Held lines go after the shown ones, so the order can differ from the order before the split.
  e.CfCurCoreLines.insert(e.CfCurCoreLines.end(), e.HeldCoreLines.begin(), e.HeldCoreLines.end());
  e.HeldCoreLines.clear();
}

void SplitCoreLinesByExteriorKind(CfEditor& e, int page, int item) {
  e.HeldCoreLines.clear();
  std::vector<CfCoreLineRec> kept;
  // Each line is copied, so the work mark is cleared on the copy, whether it is kept or held.
  for (CfCoreLineRec l : e.CfCurCoreLines) {
    l.SetTrace(0);
    (KeptFor(l.I32(kExteriorKindAt), page, item) ? kept : e.HeldCoreLines).push_back(l);
  }
  e.CfCurCoreLines = std::move(kept);
}

bool IsOuterFrameRoomOf(const CfRoomRec& r, const std::string& underlay) { return Matches(r, underlay, underlay); }

bool HasOuterFrameRoom(const TComplexFormulaData& d, const std::string& underlay) {
  return std::any_of(d.CfRooms.begin(), d.CfRooms.end(), [&](const CfRoomRec& r) { return IsOuterFrameRoomOf(r, underlay); });
}

void BuildOuterFrameReference(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w, const std::string& current,
                              const std::string& given) {
  e.FrameSegsA.clear();
  int32_t frame = 0;
  for (int walk = 0; walk < kFrameWalkLimit; ++walk) {
    // Each pass takes the first matching room not yet visited and marks it. Rooms are therefore
    // handled in container order, each once.
    auto room = std::find_if(d.CfRooms.begin(), d.CfRooms.end(),
                             [&](const CfRoomRec& r) { return Matches(r, current, given) && r.I32(0) != kVisited; });
    if (room == d.CfRooms.end()) break;
    room->SetI32(0, kVisited);
    w.WorkFaceEdges.clear();
    // A room's lines are the range [Int32 at 144, Int32 at 148) of CfRoomLines, clamped to that
    // list.
    const int32_t first = std::max(room->I32(144), 0);
    const int32_t end = std::min(room->I32(148), static_cast<int32_t>(d.CfRoomLines.size()));
    for (int32_t i = first; i < end; ++i) {
      const CfLineRec& l = d.CfRoomLines[static_cast<size_t>(i)];
      w.WorkFaceEdges.push_back(SegOf(l.X1(), l.Y1(), l.X2(), l.Y2()));
    }
    // The merge reads WorkFaceEdges, and its result is read back from WorkFrameEdges. That result
    // also fills WorkPolygon for the area.
    MergeCollinearFrameEdges(w);
    w.WorkPolygon.clear();
    const size_t frameStart = e.FrameSegsA.size();
    for (const CfSegRec& edge : w.WorkFrameEdges) {
      CfSegRec s = SegOf(edge.X1(), edge.Y1(), edge.X2(), edge.Y2());
      s.SetIndex(frame);
      e.FrameSegsA.push_back(s);
      w.WorkPolygon.push_back(SegOf(edge.X1(), edge.Y1(), edge.X2(), edge.Y2()));
    }
    // Example: a plan area of 52.3456 m² is stored as 52346. A room with no edges still uses up a
    // frame number.
    if (e.FrameSegsA.size() > frameStart)
      e.FrameSegsA[frameStart].SetValue(RoundI32(static_cast<double>(PolygonAreaByTriangles(w)) * 1000));
    ++frame;
  }
  // The visit marks are undone by writing 0 over the Int32 at 0 of every matching room.
  for (CfRoomRec& r : d.CfRooms)
    if (Matches(r, current, given)) r.SetI32(0, 0);
}

}  // namespace vorb
