// Openings (doors, windows) in the walls of the room being edited.
//
// A click on a room line selects it and starts the opening tool (sub-mode
// 3). While the pointer moves, the fitting chosen in the item list is
// previewed as a quadrilateral across the wall body of that line: its
// extent on the room line and on the far face is the fitting's width,
// centred on the pointer's foot on each face, or pushed flush against the
// nearer end of the face when it would reach past it. The release turns
// the preview into a placed opening of the floor (PlanFloor::FixAll) and a
// room opening pointing at it, or, when an opening of the line lies under
// the pointer, offers to delete that one; a deletion renumbers every
// reference to later placed openings, in the edited room and in the
// floor's registered rooms.
#pragma once

#include <string>
#include <vector>

#include "plan/rooms/RoomModeState.h"

namespace vorb {

inline constexpr const char* kNoOpeningKindMessage = "設置する開口の種類を右から選択してください！";

// The question before an opening shown red is deleted.
std::string DeleteOpeningQuestion(const std::string& name);

// A typed number of the room tools; false after the conversion message.
bool ReadRoomNumber(const std::string& text, float& v);

// An item of the fitting list ("AW1[0.900x2.000]"): the fitting name (the
// text before the first "[", at most 12 bytes) and the width in metres
// (between the first "[" and the first "x" after it). False after the
// conversion message when the width is not a number ("[R=…", "[Wx…").
bool ReadOpeningItem(const std::string& item, std::string& name, float& width);

// --- small plane helpers shared by the room tools ---------------------------

GeoSeg SegOf(const CpxRoomLine& l);
float Dist(const GeoPoint& a, const GeoPoint& b);
// Where the perpendicular through p to g meets g lengthened by ext at both
// ends (ext 0: g itself); false when it does not.
bool FootOn(const GeoSeg& g, const GeoPoint& p, float ext, GeoPoint& foot);
// The two points at distance r from c on the line through c at right
// angles to g's direction, in the order the circle routine gives them.
void PerpendicularPoints(const GeoSeg& g, const GeoPoint& c, float r, GeoPoint& first, GeoPoint& second);
// Of two points the one nearer to p; the second at equal distances.
GeoPoint NearerTo(const GeoPoint& p, const GeoPoint& a, const GeoPoint& b);
// Each coordinate of q within tol of the same coordinate of ref takes it.
GeoPoint SnapTo(GeoPoint q, const GeoPoint& ref, float tol);

// --- the tool ------------------------------------------------------------------

// Pointer move in sub-mode 3 (pixels of the room view): the preview of the
// chosen fitting on the selected line st.HoverOwner into st.OpeningSides
// (st.OpeningPreviewed says whether this move made one), then the mark of
// the opening of that line under the pointer.
void TrackOpening(PlanModel& m, RoomModeState& st, int32_t x, int32_t y);

// Release in sub-mode 3: places the previewed fitting, or deletes the
// opening under the pointer when the user confirms. The line is no longer
// selected afterwards. False when Edit30 is not a number: nothing was
// placed and the line stays selected.
bool PlaceOrDeleteOpening(PlanModel& m, RoomModeState& st, int32_t x, int32_t y);

// Deletes the marked openings of the edited room and their placed
// openings; every later reference to a placed opening (edited room,
// registered rooms) falls by one, registered openings of a deleted one
// are removed and every registered room's opening range recomputed.
void DeleteMarkedOpening(PlanModel& m);


}  // namespace vorb
