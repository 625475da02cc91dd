/*
 * Runs the room mode of the plan. It shows the floor's individual rooms as cells across pages,
 * takes a new outline corner by corner (by mouse or by typed offsets), edits the working room's
 * lines and registers that room into the floor's lists. The working room lives in the current
 * floor's RoomEdit, while RoomModeState holds the view, hover marks and typed text. Mouse up and
 * move are routed by st.Editing and the SubMode value to the list, outline, line, wall, opening,
 * beam or column tools. Registration rewrites every list of the floor so that each room's
 * half-open part ranges stay contiguous and are rebuilt from the copies.
 */
#include "plan/rooms/PlanRooms.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

#include "common/Numerics.h"
#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "common/UserIO.h"
#include "plan/rooms/PlanRoomColumns.h"
#include "plan/rooms/PlanRoomGroups.h"
#include "plan/rooms/PlanRoomBeams.h"
#include "plan/rooms/PlanRoomHover.h"
#include "plan/rooms/PlanRoomOffsets.h"
#include "plan/rooms/PlanRoomShape.h"
#include "plan/rooms/PlanRoomOpenings.h"
#include "plan/rooms/PlanRoomWalls.h"
#include "plan/section/PlanSectionGeometry.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// The sub-mode values this file sets itself; RoomMouseUp and RoomMouseMove also dispatch on 5, 9,
// 44 and the column sub modes.
constexpr int32_t kSubModeCorner = 0, kSubModeOutline = 1, kSubModeEdit = 2, kSubModeOpening = 3;

// Returned by reference so callers can both read and set the model's sub mode through it.
int32_t& SubMode(PlanModel& m) { return m.PlanFiniSubMode; }

// A typed number: the whole text must be one, else the conversion message.
bool ParseReal(const std::string& text, float& v) {
  // Accepts trailing spaces but nothing else after the number: "1.5 " gives 1.5, while "1.5m", ""
  // and an out-of-range value show the message and leave v untouched.
  const char* s = text.c_str();
  char* end = nullptr;
  // Cleared first so that an ERANGE left by an earlier call is not taken for this conversion's.
  errno = 0;
  const double d = std::strtod(s, &end);
  while (end && *end == ' ') ++end;
  if (text.empty() || end == s || *end != 0 || errno == ERANGE) {
    ShowError(NotRealMessage(text));
    return false;
  }
  v = static_cast<float>(d);
  return true;
}


// The test is strict: a difference equal to tol is not near.
bool Near(float a, float b, float tol) { return std::fabs(a - b) < tol; }
bool NearPoint(const GeoPoint& p, float x, float y, float tol) { return Near(p.x, x, tol) && Near(p.y, y, tol); }

// Only the start is known when a corner is taken; the end stays kPlanNotSet until AddOutlinePoint
// writes the next corner into it.
CpxRoomLine NewOutlineLine(const GeoPoint& p) {
  CpxRoomLine l;
  l.New = 1;
  l.X1 = p.x;
  l.Y1 = p.y;
  l.X2 = l.Y2 = kPlanNotSet;
  return l;
}

// The two numbers of "AxB" split at the first sep.
void SplitPair(const std::string& s, char sep, float& a, float& b) {
  // "1500x-300" gives 1500 and -300. With no separator b is 0, and atof makes any non-number 0, so
  // "/" gives 0 and 0.
  const size_t k = s.find(sep);
  a = static_cast<float>(std::atof(s.substr(0, k).c_str()));
  b = k == std::string::npos ? 0.0f : static_cast<float>(std::atof(s.substr(k + 1).c_str()));
}

// Builds the millimetre step text "dx" + "x" + "dy" that AddOutlinePoint and AppendOffsetRow split
// again at 'x'.
std::string StepText(float dxMm, float dyMm) { return FormatUp2(dxMm) + "x" + FormatUp2(dyMm); }

// The range of rec's parts appended from src to dst.
template <class R>
RoomRange AppendRange(std::vector<R>& dst, const std::vector<R>& src, const RoomRange& from) {
  // Copies the source slice and returns where it now sits in dst. First is clamped to 0 and the
  // copy stops at src's end, so the result can be shorter: from {2,5} on a 4-element src with dst
  // of size 10 copies items 2 and 3 and returns {10,12}.
  RoomRange r;
  r.First = static_cast<int32_t>(dst.size());
  for (int32_t i = std::max(0, from.First); i < from.End && i < static_cast<int32_t>(src.size()); ++i)
    dst.push_back(src[static_cast<size_t>(i)]);
  r.End = static_cast<int32_t>(dst.size());
  return r;
}
template <class R>
RoomRange AppendAll(std::vector<R>& dst, const std::vector<R>& src) {
  // Copies the whole of src, for the working room's lists, which belong to one room.
  return AppendRange(dst, src, RoomRange{0, static_cast<int32_t>(src.size())});
}

// The floor's registered lists, typed.
struct RegisteredRooms {
  // One vector per floor list, read by ReadRoomList under its key; Write puts each one back under
  // the same key, replacing the list.
  std::vector<CpxRoom> Rooms;
  std::vector<CpxRoomLine> Lines, WallLines, CentreLines;
  std::vector<CpxRoomMember> Columns, Beams;
  std::vector<CpxRoomOpening> Openings;
  std::vector<CpxRoomWall> Walls;
  std::vector<CpxRoomFaceSeg> Pieces;

  RegisteredRooms() = default;
  explicit RegisteredRooms(const PlanFloor& fl)
      : Rooms(ReadRoomList<CpxRoom>(fl, kFiniRooms)),
        Lines(ReadRoomList<CpxRoomLine>(fl, kFiniRoomLines)),
        WallLines(ReadRoomList<CpxRoomLine>(fl, kFiniRoomWallLines)),
        CentreLines(ReadRoomList<CpxRoomLine>(fl, kFiniCentreLines)),
        Columns(ReadRoomList<CpxRoomMember>(fl, kFiniRoomColumns)),
        Beams(ReadRoomList<CpxRoomMember>(fl, kFiniRoomBeams)),
        Openings(ReadRoomList<CpxRoomOpening>(fl, kFiniRoomOpenings)),
        Walls(ReadRoomList<CpxRoomWall>(fl, kFiniRoomWalls)),
        Pieces(ReadRoomList<CpxRoomFaceSeg>(fl, kFiniRoomPieces)) {}

  void Write(PlanFloor& fl) const {
    WriteRoomList(fl, kFiniRooms, Rooms);
    WriteRoomList(fl, kFiniRoomLines, Lines);
    WriteRoomList(fl, kFiniRoomWallLines, WallLines);
    WriteRoomList(fl, kFiniCentreLines, CentreLines);
    WriteRoomList(fl, kFiniRoomColumns, Columns);
    WriteRoomList(fl, kFiniRoomBeams, Beams);
    WriteRoomList(fl, kFiniRoomOpenings, Openings);
    WriteRoomList(fl, kFiniRoomWalls, Walls);
    WriteRoomList(fl, kFiniRoomPieces, Pieces);
  }
};

// The room with every part range of it copied from one set of lists to the
// end of another, its ranges pointing at the copies.
// The parts every room edit holds (the wall-face lines only the registered
// lists do).
template <class To>
void AppendRoomParts(CpxRoom& c, To& to, const RegisteredRooms& from) {
  // Templated so the target can be a RoomWork, as in LoadRoomForEdit, or another RegisteredRooms.
  // c is rewritten in place, so afterwards its ranges index the target's lists instead of the
  // source's.
  c.Lines = AppendRange(to.Lines, from.Lines, c.Lines);
  c.Columns = AppendRange(to.Columns, from.Columns, c.Columns);
  c.Beams = AppendRange(to.Beams, from.Beams, c.Beams);
  c.Openings = AppendRange(to.Openings, from.Openings, c.Openings);
  c.Walls = AppendRange(to.Walls, from.Walls, c.Walls);
  c.CentreLines = AppendRange(to.CentreLines, from.CentreLines, c.CentreLines);
}
// Takes the room by value so the caller's copy keeps its old ranges.
CpxRoom WithPartsAppended(CpxRoom c, RegisteredRooms& to, const RegisteredRooms& from) {
  AppendRoomParts(c, to, from);
  c.WallLines = AppendRange(to.WallLines, from.WallLines, c.WallLines);
  return c;
}

// True when every range of the room lies within the floor's lists.
bool RangesFit(const CpxRoom& r, const RegisteredRooms& reg) {
  // Ranges are half-open: {3,3} is an empty fit, and {2,5} needs at least 5 items. The Pieces
  // range is not checked, because registration rebuilds it.
  auto fits = [](const RoomRange& g, size_t n) {
    return g.First >= 0 && g.First <= g.End && static_cast<size_t>(g.End) <= n;
  };
  return fits(r.Lines, reg.Lines.size()) && fits(r.Columns, reg.Columns.size()) && fits(r.Beams, reg.Beams.size()) &&
         fits(r.Openings, reg.Openings.size()) && fits(r.Walls, reg.Walls.size()) &&
         fits(r.CentreLines, reg.CentreLines.size()) && fits(r.WallLines, reg.WallLines.size());
}

// A room whose ranges leave the lists is refused, never indexed.
bool RoomsFit(const std::vector<CpxRoom>& rooms, const RegisteredRooms& reg, int32_t floor) {
  // Stops at the first room that does not fit, after showing the message naming the floor.
  for (const CpxRoom& r : rooms)
    if (!RangesFit(r, reg)) {
      ShowError(RoomRangeMessage(floor));
      return false;
    }
  return true;
}

}  // namespace

std::string RoomRangeMessage(int32_t floor) {
  // The message names the floor's file by its number.
  return "FiniFormRI" + std::to_string(floor) + ".vrb の部屋の範囲が部屋の線などのデータを越えています。";
}

// --- the room list ----------------------------------------------------------

int32_t CountIndividualRooms(const PlanFloor& fl) {
  // Only rooms of Kind 1 count as individual rooms; the list menu pages over this number.
  const auto rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  return static_cast<int32_t>(std::count_if(rooms.begin(), rooms.end(), [](const CpxRoom& r) { return r.Kind == 1; }));
}

// Finds the storage index of the n-th room (counting from zero) of the given kind. seq only counts
// up for rooms of that kind because && stops early: with kinds [1,2,1], kind 1 and n 1 give index
// 2.
int32_t RoomOfKindAt(const std::vector<CpxRoom>& rooms, int32_t kind, int32_t n) {
  int32_t seq = 0;
  for (size_t k = 0; k < rooms.size(); ++k)
    if (rooms[k].Kind == kind && seq++ == n) return static_cast<int32_t>(k);
  return kPlanNone;
}

std::vector<std::string> RoomNamesOfKind(const PlanFloor& fl, int32_t kind) {
  std::vector<std::string> names;
  for (const CpxRoom& r : ReadRoomList<CpxRoom>(fl, kFiniRooms))
    if (r.Kind == kind) names.push_back(r.Name);
  return names;
}

// Maps an individual room's sequence number to its storage index, giving -1 in place of kPlanNone.
int32_t IndividualRoomPosition(const std::vector<CpxRoom>& rooms, int32_t j) {
  const int32_t k = RoomOfKindAt(rooms, 1, j);
  return k == kPlanNone ? -1 : k;
}

std::vector<std::string> RoomPageItems(int32_t n) {
  // There is always at least one page, and an empty extra page when n is an exact multiple of
  // kRoomsPerPage, since the division truncates before the +1.
  const int32_t pages = n / kRoomsPerPage + 1;
  std::vector<std::string> items;
  for (int32_t k = 1; k <= pages; ++k) items.push_back(std::to_string(k) + "/" + std::to_string(pages) + "頁");
  return items;
}

std::string RoomListCaption(const PlanFloor& fl) {
  // Counts every stored room of any kind, not only the individual ones.
  return "個別部屋登録[" + std::to_string(fl.Fini[kFiniRooms].Count()) + "]";
}

GeoPoint RoomCellOrigin(int32_t k, int32_t w, int32_t h) {
  // Cells are laid out row by row: column k % kRoomCellColumns, row k / kRoomCellColumns. Integer
  // division leaves any spare pixels past the last cell.
  const int32_t cw = w / kRoomCellColumns, ch = h / kRoomCellRows;
  return {static_cast<float>(cw * (k % kRoomCellColumns)), static_cast<float>(ch * (k / kRoomCellColumns))};
}

void FitRoomCell(RoomModeState& st, float dx, float dy, int32_t w, int32_t h) {
  const int32_t cw = w / kRoomCellColumns, ch = h / kRoomCellRows;
  // The room's extent plus one metre, in millimetres, must fit the cell less a 20-pixel margin;
  // the smaller of the two ratios keeps the whole room inside.
  const float sx = static_cast<float>(cw - 20) / ((dx + 1) * 1000);
  const float sy = static_cast<float>(ch - 20) / ((dy + 1) * 1000);
  st.Scale = std::min(sx, sy);
  // Centres the dx by dy extent on the cell's centre, taking Y with the opposite sign to X.
  st.OriginX = cw / 2 - RoundI32(dx * st.Scale * 1000 / 2);
  st.OriginY = RoundI32(dy * st.Scale * 1000 / 2) + ch / 2;
}

bool HoverRoomList(RoomModeState& st, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Only the cells of the current page are tested; n is clamped so the last page's empty cells and
  // a page past the end give no hit.
  const int32_t first = st.Page * kRoomsPerPage;
  const int32_t n = std::clamp(st.ListRooms - first, 0, kRoomsPerPage);
  const int32_t cw = w / kRoomCellColumns, ch = h / kRoomCellRows;
  int32_t hit = -1;
  for (int32_t k = 0; k < n && hit < 0; ++k) {
    const GeoPoint o = RoomCellOrigin(k, w, h);
    const float l = o.x, t = o.y;
    // The cell, inset by 2 pixels, is loaded into the shared CpxWorkOutline that PointInOutline
    // tests against, so it is refilled for every cell.
    CpxWorkOutline.Resize(4);
    CpxWorkOutline.X[0] = l + 2, CpxWorkOutline.Y[0] = t + 2;
    CpxWorkOutline.X[1] = l + 2, CpxWorkOutline.Y[1] = t + ch - 2;
    CpxWorkOutline.X[2] = l + cw - 2, CpxWorkOutline.Y[2] = t + ch - 2;
    CpxWorkOutline.X[3] = l + cw - 2, CpxWorkOutline.Y[3] = t + 2;
    IntersectMode = kIntersectWithEnds;
    if (PointInOutline(static_cast<float>(x), static_cast<float>(y), 300)) hit = k;
  }
  // Returns true only when the hovered cell changed, so the caller can skip repainting on plain
  // moves within a cell.
  const int32_t before = st.HoverHit ? st.HoverIndex : kPlanNone;
  if (hit >= 0) {
    st.HoverHit = 1;
    st.HoverIndex = first + hit;
  } else {
    st.HoverHit = 0;
    st.HoverIndex = kPlanNone;
  }
  return before != (st.HoverHit ? st.HoverIndex : kPlanNone);
}

std::string HoveredRoomName(const RoomModeState& st, const PlanFloor& fl) {
  // No finishing room is chosen in the room mode: without a hovered cell
  // the name is empty (never the room one past the individual rooms).
  if (!st.HoverHit || st.HoverIndex >= kPlanNoneLimit) return {};
  // HoverIndex counts individual rooms, so it is mapped to a storage index before the name is
  // read.
  const auto rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  const int32_t k = IndividualRoomPosition(rooms, st.HoverIndex);
  return k < 0 ? std::string() : rooms[static_cast<size_t>(k)].Name;
}

bool RoomListMouseUp(PlanModel& m, RoomModeState& st, int32_t button) {
  // Any button on a cell switches to the edit sub mode; only the left button loads a room.
  if (st.HoverIndex >= kPlanNoneLimit) return false;
  SubMode(m) = kSubModeEdit;
  if (button != 0) return true;
  const int32_t j = st.HoverIndex;
  {
    const PlanFloor& fl = m.Cur();
    const auto rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
    const int32_t k = IndividualRoomPosition(rooms, j);
    // A room whose ranges overrun the floor's lists is refused with a message before anything is
    // cleared.
    if (k < 0 || !RoomsFit({rooms[static_cast<size_t>(k)]}, RegisteredRooms(fl), m.CurFloor)) return true;
  }
  // The order matters: StartNewRoom empties the working room, SelectRoomFromList marks and loads
  // the chosen one, ShowWorkingRoom then copies its name and levels into the text boxes, and the
  // offsets grid is rebuilt from its lines.
  StartNewRoom(m, st);
  SelectRoomFromList(m, st, j);
  ShowWorkingRoom(m, st);
  st.HoverHit = 0;
  st.HoverIndex = kPlanNone;
  ShowRoomOffsetsGrid(m, st);
  return true;
}

bool StepRoomPage(RoomModeState& st, const PlanFloor& fl, int32_t d) {
  // Uses the same page count as RoomPageItems, counted afresh from the floor. A step past either
  // end is refused and the hover is kept.
  const int32_t pages = CountIndividualRooms(fl) / kRoomsPerPage + 1;
  const int32_t page = st.Page + d;
  if (page < 0 || page >= pages) return false;
  st.Page = page;
  st.HoverHit = 0;
  st.HoverIndex = kPlanNone;
  return true;
}

// --- outline input ------------------------------------------------------------

void ShowRoomListMenu(PlanModel& m, RoomModeState& st) {
  // Editing 0 routes mouse-up events to the room list and makes RoomMouseMove ignore moves.
  m.PlanWorkMode = kRoomWorkMode;
  SubMode(m) = kSubModeCorner;
  st.Editing = 0;
  st.Page = 0;
  st.ListRooms = CountIndividualRooms(m.Cur());
  st.HoverHit = 0;
  st.HoverIndex = st.HoverOwner = kPlanNone;
}

// Resets the working outline and the outline-input state, restarts column and beam chain numbering
// at fixed values, and begins the outline.
void StartNewRoom(PlanModel& m, RoomModeState& st) {
  m.PlanWorkMode = kRoomWorkMode;
  SubMode(m) = kSubModeCorner;
  st.Editing = 1;
  RoomWork& w = m.Cur().RoomEdit;
  w.EditRoom.clear();
  w.Openings.clear();
  st.ItemKind = 0;
  st.ColumnChainNext = 1500;
  st.BeamChainNext = 2500;
  w.Lines.clear();
  st.PrevRubberEnd = {kPlanNotSet, 0};
  st.MouseStep = 0;
  st.FrameClosed = 0;
  st.Offsets = {{"x", ""}};
  st.OffsetRow = 0;
  st.OrgX = "OrgX[0]";
  st.LastOutlinePoint = {0, 0};
  st.DimLabelShown = false;
  // With no lines yet, AddOutlinePoint takes the step "0x0" as an absolute point, so the outline's
  // first corner is the origin and the first line opens there.
  st.DimLabel = StepText(0, 0);
  st.HitMarkShown = 0;
  AddOutlinePoint(m, st);
  st.DirectionTag = 0;
  st.Direction = kDirX;
  // AddOutlinePoint does not change the sub mode for a first corner; the outline sub mode is set
  // here so that mouse moves start tracking.
  SubMode(m) = kSubModeOutline;
  st.HitMarkShown = 0;
  st.HoverHit = 0;
  st.HoverOwner = kPlanNone;
}

GeoPoint ApproxFrameSize(const RoomModeState& st) {
  // Frame text like "9000*6000" in millimetres gives 9 by 6 metres.
  float x = 0, y = 0;
  SplitPair(st.Frame, '*', x, y);
  return {x / 1000, y / 1000};
}

void FitRoomView(RoomModeState& st, int32_t w, int32_t h) {
  const GeoPoint f = ApproxFrameSize(st);
  // Fits the frame plus a two-metre margin into the view and centres it, as FitRoomCell does for a
  // list cell.
  st.Scale = std::min(static_cast<float>(w) / ((f.x + 2) * 1000), static_cast<float>(h) / ((f.y + 2) * 1000));
  st.OriginX = w / 2 - RoundI32(f.x * st.Scale * 1000 / 2);
  st.OriginY = RoundI32(f.y * st.Scale * 1000 / 2) + h / 2;
}

void PlaceFrameCorners(RoomModeState& st) {
  const GeoPoint f = ApproxFrameSize(st);
  // The frame's corners run from the origin along X, across and back along Y.
  const std::array<GeoPoint, 4> at{GeoPoint{0, 0}, GeoPoint{f.x, 0}, GeoPoint{f.x, f.y}, GeoPoint{0, f.y}};
  for (size_t i = 0; i < 4; ++i) {
    // A corner's pick mark is cleared only when the corner moved, so a picked corner survives a
    // refresh with the same frame.
    if (!SamePoint(st.Corners[i].P, at[i])) st.Corners[i].Mark = 0;
    st.Corners[i].P = at[i];
  }
}

bool PickFrameCorner(RoomModeState& st, int32_t x, int32_t y) {
  // Scale 0 means the view has not been fitted, so pixel positions cannot be converted.
  if (st.Scale == 0) return false;
  const GeoPoint p = RoomPixelToMetres(st, x, y);
  int32_t best = -1;
  // Only corners within 0.3 m of the pointer are candidates; the nearest one is marked -1
  // (picked).
  float bestD = 0.3f;
  for (int32_t i = 0; i < 4; ++i) {
    const GeoPoint c = st.Corners[static_cast<size_t>(i)].P;
    const float d = std::hypot(c.x - p.x, c.y - p.y);
    if (d < bestD) best = i, bestD = d;
  }
  if (best >= 0) {
    // Returns true only when the mark changed, so the caller repaints only then.
    const bool changed = st.Corners[static_cast<size_t>(best)].Mark != -1;
    st.Corners[static_cast<size_t>(best)].Mark = -1;
    return changed;
  }
  // With the pointer away from every corner, the first picked corner found is unmarked.
  for (FrameCorner& c : st.Corners)
    if (c.Mark == -1) {
      c.Mark = 0;
      return true;
    }
  return false;
}

float RoomMouseStep(float d, int32_t step) {
  // d in metres becomes millimetres rounded to the step: 0 gives 100 mm (1.234 → 1200), 1 gives 10
  // mm, 3 gives 1 mm. Step 2 appends the digit 5 to the text of the rounded hundredths. Any other
  // step returns d unchanged.
  switch (step) {
    case 0: return static_cast<float>(Round(d * 10) * 100);
    case 1: return static_cast<float>(Round(d * 100) * 10);
    case 2: return static_cast<float>(std::atof((std::to_string(Round(d * 100)) + "5").c_str()));
    case 3: return static_cast<float>(Round(d * 1000));
    default: return d;
  }
}

void TrackOutlinePoint(PlanModel& m, RoomModeState& st, int32_t x, int32_t y) {
  std::vector<CpxRoomLine>& lines = m.Cur().RoomEdit.Lines;
  const GeoPoint p = RoomPixelToMetres(st, x, y);
  st.HitMarkShown = 0;
  // Within 0.1 m of the outline's first corner the closing mark is shown and the click will close
  // the outline there.
  if (!lines.empty() && NearPoint(p, lines.front().X1, lines.front().Y1, 0.1f)) {
    st.HitMarkShown = 1;
    st.ClosingPoint = {lines.front().X1, lines.front().Y1};
  }
  // The 90° direction needs a previous line, so on an empty outline it falls back to free tracking
  // with a message.
  if (st.Direction == kDir90 && lines.empty()) {
    ShowMessage(kRoomNo90Message);
    st.Direction = kDirFree;
  }
  // c is the open last line's start (the current corner) and prev the start of the line before it;
  // with fewer than two lines prev equals c.
  const GeoPoint c = lines.empty() ? st.LastOutlinePoint : GeoPoint{lines.back().X1, lines.back().Y1};
  const GeoPoint prev =
      lines.size() < 2 ? c : GeoPoint{lines[lines.size() - 2].X1, lines[lines.size() - 2].Y1};
  GeoPoint r = p;
  switch (st.Direction) {
    case kDir90: {
      const float ax = c.x - prev.x, ay = c.y - prev.y;
      const float len = std::hypot(ax, ay);
      if (len < 1e-6f) {
        // With no previous segment there is no direction to turn from, so the rubber line goes
        // vertically from c.
        r = {c.x, p.y};
      } else {
        const float ux = -ay / len, uy = ax / len;  // along the perpendicular
        // Projects the pointer onto the perpendicular of prev→c through c. For prev (0,0), c (4,0)
        // and pointer (4.3,2), the perpendicular is (0,1), t is 2 and the end is (4,2).
        const float t = (p.x - c.x) * ux + (p.y - c.y) * uy;
        r = {c.x + ux * t, c.y + uy * t};
      }
      break;
    }
    case kDirX: r = {p.x, c.y}; break;
    case kDirY: r = {c.x, p.y}; break;
    default: break;
  }
  st.RubberEnd = r;
  const float dx = RoomMouseStep(r.x - c.x, st.MouseStep);
  const float dy = RoomMouseStep(r.y - st.LastOutlinePoint.y, st.MouseStep);
  // The label is the millimetre step text that AddOutlinePoint parses; for the X and Y directions
  // the unused axis is written as 0.
  if (st.Direction == kDirX)
    st.DimLabel = FormatFix0(dx) + "x0";
  else if (st.Direction == kDirY)
    st.DimLabel = "0x" + FormatFix0(dy);
  else
    st.DimLabel = FormatFix0(dx) + "x" + FormatFix0(dy);
  st.DimLabelShown = true;
  // Checks whether the rubber line crosses any finished line, skipping the open last line, whose
  // start is c. The first crossing found becomes the closing point.
  if (st.HitMarkShown == 0 && lines.size() > 1) {
    const GeoSeg rubber{c.x, c.y, r.x, r.y};
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      const CpxRoomLine& l = lines[i];
      GeoPoint at;
      if (!IntersectSegments(rubber, GeoSeg{l.X1, l.Y1, l.X2, l.Y2}, at)) continue;
      // The rubber line starts on the end of the line before it.
      if (i + 2 == lines.size() && NearPoint(at, c.x, c.y, 0.001f)) continue;
      st.ClosingPoint = at;
      st.HitMarkShown = 1;
      break;
    }
  }
}

// Takes DimLabel's millimetre step to the next corner. It closes the open line there and opens a
// new line, or, when the closing mark is shown, closes the outline and sets up the working room.
void AddOutlinePoint(PlanModel& m, RoomModeState& st) {
  RoomWork& w = m.Cur().RoomEdit;
  std::vector<CpxRoomLine>& lines = w.Lines;
  float dx = 0, dy = 0;
  SplitPair(st.DimLabel, 'x', dx, dy);
  GeoPoint n{dx / 1000, dy / 1000};
  if (!lines.empty()) {
    // Relative to the open line's start. On an empty outline the step is used as an absolute
    // point, which is how StartNewRoom and a picked frame corner place the first corner.
    n = {lines.back().X1 + n.x, lines.back().Y1 + n.y};
    lines.back().X2 = n.x;
    lines.back().Y2 = n.y;
  }
  if (st.HitMarkShown == 0 || lines.empty()) {
    lines.push_back(NewOutlineLine(n));
    // Returns without closing: the new open line's start is the current corner for the next step.
    if (lines.size() > 1) st.LastOutlinePoint = n;
    return;
  }
  // Both the first start and the last end are moved to the closing point, so the last line pushed
  // becomes the closing line and no new open line is added.
  lines.front().X1 = st.ClosingPoint.x;
  lines.front().Y1 = st.ClosingPoint.y;
  lines.back().X2 = st.ClosingPoint.x;
  lines.back().Y2 = st.ClosingPoint.y;
  const GeoPoint f = ApproxFrameSize(st);
  // Bounds come from the line starts, which are all the corners of a closed outline. The ±9999
  // start values assume coordinates inside that range.
  float minX = 9999, minY = 9999, maxX = -9999, maxY = -9999;
  for (const CpxRoomLine& l : lines) {
    minX = std::min(minX, l.X1), maxX = std::max(maxX, l.X1);
    minY = std::min(minY, l.Y1), maxY = std::max(maxY, l.Y1);
  }
  // Shifts the outline so that its bounding box is centred on the frame. For a 9×6 frame and
  // corners spanning x 0..4 and y 0..3, it moves by (2.5, 1.5).
  const float mx = f.x / 2 - (minX + (maxX - minX) / 2), my = f.y / 2 - (minY + (maxY - minY) / 2);
  for (CpxRoomLine& l : lines) {
    l.X1 += mx, l.Y1 += my, l.X2 += mx, l.Y2 += my;
  }
  // The centre lines are copied before OuterFace is cleared, so they keep it; LinesBackup and the
  // room lines get it cleared.
  w.CentreLines = lines;
  for (CpxRoomLine& l : lines) l.OuterFace = 0;
  w.LinesBackup = lines;
  ForgetShapeBackup(w);
  CpxRoom room;
  room.Kind = 1;
  room.Flag = 1;
  room.MasterIndex = kPlanNone;
  room.TypeText = "new";
  // The new room covers every line; TypeText "new" makes RegisterRoom append it rather than
  // replace a stored room.
  room.Lines = {0, static_cast<int32_t>(lines.size())};
  w.EditRoom = {room};
  w.Walls.clear();
  // One wall body per line, at the same index, with no thickness yet: corners 0 and 1 on the
  // line's start, 2 and 3 on its end.
  for (const CpxRoomLine& l : lines) {
    CpxRoomWall b;
    b.X = {l.X1, l.X1, l.X2, l.X2};
    b.Y = {l.Y1, l.Y1, l.Y2, l.Y2};
    w.Walls.push_back(b);
  }
  SubMode(m) = kSubModeEdit;
  // "/" is the label AppendOffsetRow stores as a closing row, which TakeOutlinePoint relies on
  // since it calls it after this.
  st.DimLabel = "/";
  st.DimLabelShown = false;
  st.FrameClosed = 1;
}

// A point added to the outline: the first one turns the tracking to 90°,
// and every one opens the next row of the offsets grid.
static void TakeOutlinePoint(PlanModel& m, RoomModeState& st) {
  AddOutlinePoint(m, st);
  if (st.DirectionTag == 0) {
    st.Direction = kDir90;
    st.DirectionTag = 1;
  }
  AppendOffsetRow(st);
}

bool InputRoomOffset(PlanModel& m, RoomModeState& st, const std::string& text) {
  // Three forms are accepted: "a*b" is a diagonal step in metres, "/" closes at the first corner,
  // and a single number is a step along the current row's axis.
  if (text.empty()) {
    ShowMessage(kRoomRulesMessage);
    return false;
  }
  float sx = 0, sy = 0;
  const size_t star = text.find('*');
  if (star != std::string::npos) {
    const std::string a = text.substr(0, star), b = text.substr(star + 1);
    if (a.empty() || b.empty()) {
      ShowMessage(kRoomDiagonalMessage);
      return false;
    }
    if (!ParseReal(a, sx) || !ParseReal(b, sy)) return false;
  } else if (text == "/") {
    const auto& lines = m.Cur().RoomEdit.Lines;
    // Closing needs at least one corner. The step below is then 0x0, and AddOutlinePoint replaces
    // the end with the first corner.
    if (lines.empty()) return false;
    st.HitMarkShown = 1;
    st.ClosingPoint = {lines.front().X1, lines.front().Y1};
  } else {
    float v = 0;
    if (!ParseReal(text, v)) return false;
    const size_t row = static_cast<size_t>(st.OffsetRow);
    // A row whose axis is not "x" (or a row index past the grid) takes the number as a Y step: on
    // a "y" row, "2.4" gives 0x2400.
    const bool x = row < st.Offsets.size() && st.Offsets[row].Axis == "x";
    (x ? sx : sy) = v;
  }
  // Metres to millimetres, the unit DimLabel carries for AddOutlinePoint.
  st.DimLabel = StepText(sx * 1000, sy * 1000);
  TakeOutlinePoint(m, st);
  return true;
}

void AppendOffsetRow(RoomModeState& st) {
  // Keeps the row index valid even when the grid was emptied, so the current row can be written.
  if (st.Offsets.empty()) st.Offsets.push_back({"x", ""});
  st.OffsetRow = std::clamp<int32_t>(st.OffsetRow, 0, static_cast<int32_t>(st.Offsets.size()) - 1);
  RoomOffsetRow& cur = st.Offsets[static_cast<size_t>(st.OffsetRow)];
  if (st.DimLabel == "/") {
    cur.Step = "/";
  } else {
    float dx = 0, dy = 0;
    SplitPair(st.DimLabel, 'x', dx, dy);
    // Stores the step just taken in metres with three decimals: "1200x0" becomes "1.200*0.000".
    cur.Step = FormatFix3(dx / 1000) + "*" + FormatFix3(dy / 1000);
  }
  const std::string above = st.Offsets.back().Axis;
  // The new current row takes the axis opposite to the last row, matching the alternation of
  // right-angled steps.
  st.Offsets.push_back({above == "x" ? "y" : "x", ""});
  st.OffsetRow = static_cast<int32_t>(st.Offsets.size()) - 1;
  float sum = 0;
  // Sums only the X parts of every row before the new one; rows "1.000*0.000" and "0.000*2.000"
  // give "OrgX[1.000]".
  for (size_t r = 0; r + 1 < st.Offsets.size(); ++r) {
    if (st.Offsets[r].Step == "/") continue;
    sum += static_cast<float>(std::atof(st.Offsets[r].Step.substr(0, st.Offsets[r].Step.find('*')).c_str()));
  }
  st.OrgX = "OrgX[" + FormatFix3(sum) + "]";
}

void ShowRoomOffsetsGrid(PlanModel& m, RoomModeState& st) {
  const auto& lines = m.Cur().RoomEdit.Lines;
  st.Offsets.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    const CpxRoomLine& l = lines[i];
    const float ax = std::fabs(l.X2 - l.X1), ay = std::fabs(l.Y2 - l.Y1);
    RoomOffsetRow row;
    // Lines changing only in Y are "y" rows and lines changing only in X are "x" rows, with a 1 mm
    // threshold; any other line is "f".
    row.Axis = ax < 0.001f && ay > 0.001f ? "y" : ax > 0.001f && ay < 0.001f ? "x" : "f";
    // The last line is the closing one, so its row holds "/" rather than a step.
    row.Step = i + 1 == lines.size() ? "/" : FormatFix3(l.X2 - l.X1) + "*" + FormatFix3(l.Y2 - l.Y1);
    st.Offsets.push_back(row);
  }
  // An empty row after the lines becomes current, ready for the next typed step.
  st.Offsets.push_back({});
  st.OffsetRow = static_cast<int32_t>(st.Offsets.size()) - 1;
}

void UndoOutlinePoint(PlanModel& m, RoomModeState& st) {
  std::vector<CpxRoomLine>& lines = m.Cur().RoomEdit.Lines;
  // With only the first corner left, undo drops it and goes back to picking a frame corner.
  if (lines.size() < 2) {
    lines.clear();
    st.DimLabel.clear();
    st.DimLabelShown = false;
    SubMode(m) = kSubModeCorner;
    return;
  }
  // Removes the open line, so the line before it becomes open again, its start the current corner
  // and its old end the rubber line's previous end.
  lines.pop_back();
  st.LastOutlinePoint = {lines.back().X1, lines.back().Y1};
  st.PrevRubberEnd = {lines.back().X2, lines.back().Y2};
  // With one line there is no previous segment for 90° tracking, so tracking returns to X.
  if (lines.size() == 1) st.Direction = kDirX;
}

bool NextOffsetRow(RoomModeState& st, int32_t d) {
  const int32_t last = static_cast<int32_t>(st.Offsets.size()) - 1;
  // Returns false at either end of the grid so the caller can keep focus where it is.
  if ((d > 0 && st.OffsetRow >= last) || (d < 0 && st.OffsetRow <= 0)) return false;
  st.OffsetRow += d;
  return true;
}

void RoomMouseDown(RoomModeState& st, bool shiftOrAlt, int32_t x, int32_t y) {
  // Shift or Alt arms a rectangle selection; the drag corner starts on the press point.
  st.RectArmed = shiftOrAlt ? 1 : 0;
  st.RectShown = false;
  st.PressX = st.DragX = x;
  st.PressY = st.DragY = y;
}

RoomRectRows SelectLinesInRectangle(const PlanModel& m, RoomModeState& st) {
  // Disarms the rectangle and hides it before converting both corners to metres.
  st.RectArmed = 0;
  st.RectShown = false;
  const GeoPoint a = RoomPixelToMetres(st, st.PressX, st.PressY), b = RoomPixelToMetres(st, st.DragX, st.DragY);
  const std::vector<GeoPoint> rect{{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}};
  RoomRectRows rows;
  const auto& lines = m.Floor(m.CurFloor).RoomEdit.Lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CpxRoomLine& l = lines[i];
    // The rectangle is refilled into the shared CpxWorkOutline before every test, with the
    // intersect mode set each time.
    auto inside = [&rect](float x, float y) {
      CpxWorkOutline.Resize(4);
      for (size_t k = 0; k < 4; ++k) CpxWorkOutline.X[k] = rect[k].x, CpxWorkOutline.Y[k] = rect[k].y;
      IntersectMode = kIntersectWithEnds;
      return PointInOutline(x, y, 300);
    };
    // StartInside lists lines whose start is inside; BothInside lists the subset whose end is
    // inside as well.
    if (!inside(l.X1, l.Y1)) continue;
    rows.StartInside.push_back(static_cast<int32_t>(i));
    if (inside(l.X2, l.Y2)) rows.BothInside.push_back(static_cast<int32_t>(i));
  }
  return rows;
}

bool RoomMouseUp(PlanModel& m, RoomModeState& st, int32_t button, int32_t x, int32_t y) {
  // In the list view every release is a click on the room list.
  if (st.Editing == 0) return RoomListMouseUp(m, st, button);
  RoomWork& w = m.Cur().RoomEdit;
  if (st.RectArmed == 1) {
    st.DragX = x;
    st.DragY = y;
    st.HighlightRows.clear();
    // Lines wholly inside the rectangle have flags 0 and 1 swapped; any other flag value is left
    // alone.
    for (int32_t i : SelectLinesInRectangle(m, st).BothInside) {
      CpxRoomLine& l = w.Lines[static_cast<size_t>(i)];
      // Column outlines are marked by the column tools, each column once.
      if (SubMode(m) == kColumnDeleteSubMode && l.Kind == 1) {
        // Rows already in HighlightRows are skipped, so a column marked through one of its lines
        // is not marked again.
        if (std::find(st.HighlightRows.begin(), st.HighlightRows.end(), i) != st.HighlightRows.end()) continue;
        st.HoverOwner = i;
        MarkColumnChain(m, st);
        continue;
      }
      if (l.Flag == 0 || l.Flag == 1) l.Flag = l.Flag == 0 ? 1 : 0;
    }
    // The wall kind and column-face actions run once, on the whole selection, after every flag is
    // set.
    if (SubMode(m) == kSubModeEdit && st.ItemKind == kWallItem) SetWallKindOnLines(m, st, button, st.ListIndex, st.ListItem);
    if (SubMode(m) == kColumnPlaceSubMode && st.ItemKind == kColumnItem && st.ListIndex == 0) SetColumnFaceLines(m, st);
    return true;
  }
  switch (SubMode(m)) {
    case kSubModeCorner: {
      if (button != 0) return false;
      // A corner picked by PickFrameCorner becomes the first corner. DimLabel carries its absolute
      // position in millimetres, which AddOutlinePoint takes as absolute only when the lines are
      // empty, as UndoOutlinePoint leaves them.
      auto c = std::find_if(st.Corners.begin(), st.Corners.end(), [](const FrameCorner& k) { return k.Mark == -1; });
      if (c == st.Corners.end()) return false;
      st.LastOutlinePoint = c->P;
      st.DimLabelShown = false;
      st.DimLabel = StepText(c->P.x * 1000, c->P.y * 1000);
      st.HitMarkShown = 0;
      AddOutlinePoint(m, st);
      st.DirectionTag = 0;
      st.Direction = kDirX;
      SubMode(m) = kSubModeOutline;
      st.HoverHit = 0;
      st.HoverOwner = kPlanNone;
      c->Mark = 0;
      return true;
    }
    case kSubModeOutline:
      if (button != 0) return false;
      TakeOutlinePoint(m, st);
      return true;
    case kSubModeEdit: {
      // Does nothing unless a line is hovered and the index is within the working lines.
      if (st.HoverOwner >= kPlanNoneLimit || st.HoverOwner >= static_cast<int32_t>(w.Lines.size())) return false;
      CpxRoomLine& l = w.Lines[static_cast<size_t>(st.HoverOwner)];
      auto toggle = [](auto& v) {
        // Only flags 0 and 1 toggle; other values mark lines the toggle must not change.
        if (v == 0 || v == 1) v = v == 0 ? 1 : 0;
      };
      if (st.ItemKind == kLineItem) {
        toggle(l.Flag);
        // A right click that selects a line under 線ｱﾗｲﾝﾒﾝﾄ designates it as
        // the alignment line.
        if (l.Flag == 1 && button == 1 && st.ShapeOp == kShapeAlign) return SetAlignLine(w, st);
        return false;
      }
      if (st.ItemKind == kWallItem) {
        toggle(l.Flag);
        // Choosing a line applies the chosen wall kind to every selected line at once; deselecting
        // does not.
        if (l.Flag == 1) SetWallKindOnLines(m, st, button, st.ListIndex, st.ListItem);
        return true;
      }
      if (st.ItemKind == 4) {
        toggle(l.Flag);
        // A line chosen with item kind 4 leads to the opening sub mode, whose clicks go to
        // PlaceOrDeleteOpening.
        st.OpeningPreviewed = false;
        SubMode(m) = kSubModeOpening;
        return true;
      }
      if (st.ItemKind == 5) {
        toggle(l.OuterFace);
        return true;
      }
      return false;
    }
    case kSubModeOpening:
      // Stays in the opening sub mode until PlaceOrDeleteOpening reports that it is done.
      if (PlaceOrDeleteOpening(m, st, x, y)) SubMode(m) = kSubModeEdit;
      return true;
    case 5:
      // The right button takes the hovered line's ends. The left button snaps the beam's two ends
      // to the hovered lines, places it and renumbers chains from BeamChainNext.
      if (button == 1) {
        if (st.HoverOwner < kPlanNoneLimit) GetRoomLineEnds(w, st, st.HoverOwner);
      } else {
        if (st.HoverAux < kPlanNoneLimit) SnapBeamToLine(m, st, 0);
        if (st.HoverIndex2 < kPlanNoneLimit) SnapBeamToLine(m, st, 1);
        PlaceBeam(m, st);
        RenumberBeamChains(w.Beams, st.BeamChainNext);
        st.BeamFaces.clear();
      }
      // Every hover and candidate mark is reset after a click, so the next move starts clean.
      st.HoverHit = st.CentreMarkShown = st.CandidateMarkShown = 0;
      st.HoverOwner = st.HoverAux = st.HoverIndex2 = kPlanNone;
      st.BeamFacesShown = 0;
      return true;
    case kColumnPlaceSubMode:
      // The first item, and a click with no item chosen, designate lines.
      if (st.ListIndex <= 0) {
        if (st.HoverOwner >= 0 && st.HoverOwner < static_cast<int32_t>(w.Lines.size())) {
          int32_t& f = w.Lines[static_cast<size_t>(st.HoverOwner)].Flag;
          if (f == 0 || f == 1) f = f == 0 ? 1 : 0;
        }
        SetColumnFaceLines(m, st);
      } else {
        PlaceColumn(m, st);
      }
      // The rectangle preview of the column is hidden after every click.
      st.ColumnRectShown = false;
      return true;
    case kColumnDeleteSubMode:
      MarkColumnChain(m, st);
      return true;
    default:
      return false;
  }
}

void RoomMouseMove(PlanModel& m, RoomModeState& st, int32_t x, int32_t y) {
  // List hover is handled by HoverRoomList, not here.
  if (st.Editing == 0) return;
  // While a rectangle is dragged only its corner follows the pointer; other hovering is suspended.
  if (st.RectArmed == 1) {
    st.DragX = x;
    st.DragY = y;
    st.RectShown = true;
    return;
  }
  // RectArmed values other than 0 and 1 block hovering altogether.
  if (st.RectArmed != 0) return;
  // Corner picking and outline tracking run before the switch, which has no cases for those sub
  // modes.
  if (SubMode(m) == kSubModeCorner) PickFrameCorner(st, x, y);
  if (SubMode(m) == kSubModeOutline) TrackOutlinePoint(m, st, x, y);
  switch (SubMode(m)) {
    case kSubModeEdit:
      HoverRoomLine(m, st, x, y);
      break;
    case kSubModeOpening:
      TrackOpening(m, st, x, y);
      break;
    case 5:
      HoverRoomLine(m, st, x, y);
      TrackBeam(m, st, x, y);
      HoverCentreLine(m, st, x, y);
      HoverCandidateLine(st, x, y);
      break;
    case kColumnPlaceSubMode:
      if (st.ListIndex == 0)
        HoverRoomLine(m, st, x, y);
      else
        TrackColumn(m, st, x, y);
      break;
    case 9:
      // OuterFaceWork 0 hovers candidate lines; 1 hovers room lines and, when none is hit, an
      // outline group.
      if (st.OuterFaceWork == 0) HoverCandidateLine(st, x, y);
      if (st.OuterFaceWork == 1) HoverRoomLine(m, st, x, y);
      if (st.OuterFaceWork == 1 && st.HoverHit == 0) HoverOutlineGroup(st, x, y);
      break;
    case 44:
      HoverColumnLine(m, st, x, y);
      break;
    default:
      break;
  }
}

// --- registration -------------------------------------------------------------

void NumberRoomLines(std::vector<CpxRoomLine>& lines) {
  // Consecutive Kind 1 lines share one Back number, starting at 1000, and each Kind 5 line gets
  // its own from 5000. Kinds [1,1,5,1,0,5] give 1000, 1000, 5000, 1001, kPlanNone, 5001; other
  // kinds keep Back.
  int32_t wall = 5000, run = 999;
  bool inRun = false;
  for (CpxRoomLine& l : lines) {
    if (l.Kind == 1) {
      if (!inRun) ++run;
      inRun = true;
      l.Back = run;
    } else {
      inRun = false;
      if (l.Kind == 5)
        l.Back = wall++;
      else if (l.Kind == 0)
        l.Back = kPlanNone;
    }
    // Every flag is cleared, including selections, since BuildRoomBoundaryPieces uses Flag -1 to
    // mark lines it has used.
    l.Flag = 0;
  }
}

void BuildRoomBoundaryPieces(std::vector<CpxRoom>& rooms, int32_t k, std::vector<CpxRoomLine>& regLines,
                             std::vector<CpxRoomFaceSeg>& pieces) {
  CpxRoom& r = rooms[static_cast<size_t>(k)];
  // Clamps the room's range to the list; n is the number of lines walked, cyclically, from the
  // first Kind 5 line.
  const int32_t a = std::max(0, r.Lines.First), z = std::min<int32_t>(r.Lines.End, static_cast<int32_t>(regLines.size()));
  const int32_t n = z - a;
  std::vector<GeoSeg> chain;
  int32_t start = -1;
  for (int32_t i = a; i < z && start < 0; ++i)
    if (regLines[static_cast<size_t>(i)].Kind == 5) start = i;
  if (start >= 0) {
    // Wraps any index onto the room's range, so the walk can go past its end back to a.
    auto line = [&](int32_t i) -> CpxRoomLine& { return regLines[static_cast<size_t>(a + (i - a + n) % n)]; };
    auto seg = [](const CpxRoomLine& l) { return GeoSeg{l.X1, l.Y1, l.X2, l.Y2}; };
    line(start).Flag = -1;
    chain.push_back(seg(line(start)));
    const GeoPoint s{chain.front().x1, chain.front().y1};
    std::set<int32_t> refused;
    int32_t i = start + 1;
    // Bounds the walk at n × 10000 visits, so a chain that never closes still ends.
    const int64_t limit = static_cast<int64_t>(n) * 10000;
    for (int64_t visit = 0; visit < limit; ++visit, ++i) {
      CpxRoomLine& l = line(i);
      bool appended = false;
      const int32_t at = a + (i - a + n) % n;
      if (l.Kind == 5 && l.Flag != -1 && !refused.count(at)) {
        const GeoSeg c = chain.back();
        GeoPoint x;
        // A line is joined to the chain's end in one of three ways: appended when its start meets
        // the end, extended over when it runs at the same angle, or else both lines are lengthened
        // by 10 and met at their crossing.
        if (NearPoint({c.x2, c.y2}, l.X1, l.Y1, 0.001f)) {
          chain.push_back(seg(l));
          appended = true;
        } else if (Near(SegAngleDeg(c.x1, c.y1, c.x2, c.y2), SegAngleDeg(l.X1, l.Y1, l.X2, l.Y2), 0.001f)) {
          chain.push_back({c.x2, c.y2, l.X2, l.Y2});
          appended = true;
        } else {
          // ExtendSegment leaves its result in the shared CpxWorkLine, so each result is copied
          // before the next call overwrites it.
          ExtendSegment(c.x1, c.y1, c.x2, c.y2, 10);
          const GeoSeg ce = CpxWorkLine;
          ExtendSegment(l.X1, l.Y1, l.X2, l.Y2, 10);
          const GeoSeg le = CpxWorkLine;
          if (IntersectSegments(ce, le, x)) {
            chain.back().x2 = x.x;
            chain.back().y2 = x.y;
            chain.push_back({x.x, x.y, l.X2, l.Y2});
            appended = true;
          }
        }
        if (appended) {
          l.Flag = -1;
        } else {
          // A line that cannot be joined is refused once and not tried again in later laps, with a
          // message.
          refused.insert(at);
          ShowMessage(kRoomJoinMessage);
        }
      }
      const GeoSeg c = chain.back();
      // The chain is finished when its end is back at the first line's start.
      if (NearPoint(s, c.x2, c.y2, 0.001f)) break;
      // Closing is tried only when the next line has been used, meaning the walk has come round to
      // the chain's lines.
      if (line(i + 1).Flag != -1) continue;
      const GeoSeg& f = chain.front();
      // A last piece in line with the first is run on to the start point.
      if (Near(SegAngleDeg(c.x1, c.y1, c.x2, c.y2), SegAngleDeg(f.x1, f.y1, f.x2, f.y2), 0.001f)) {
        chain.back().x2 = s.x;
        chain.back().y2 = s.y;
        break;
      }
      // After an append the loop goes once more, so the now-used line comes up again with nothing
      // appended, and closing by crossing is tried then.
      if (appended) continue;
      // The first and last pieces are lengthened by 100 and both cut at their crossing, or a
      // message is shown.
      ExtendSegment(f.x1, f.y1, f.x2, f.y2, 100);
      const GeoSeg fe = CpxWorkLine;
      ExtendSegment(c.x1, c.y1, c.x2, c.y2, 100);
      const GeoSeg ce = CpxWorkLine;
      GeoPoint x;
      if (IntersectSegments(fe, ce, x)) {
        chain.front().x1 = x.x;
        chain.front().y1 = x.y;
        chain.back().x2 = x.x;
        chain.back().y2 = x.y;
      } else {
        ShowMessage(kRoomJoinMessage);
      }
      break;
    }
  }
  // Pieces are appended in chain order, each tagged with room index k; with no Kind 5 line the
  // room gets an empty range.
  r.Pieces.First = static_cast<int32_t>(pieces.size());
  for (const GeoSeg& g : chain) {
    CpxRoomFaceSeg p;
    p.Room = k;
    p.X1 = g.x1, p.Y1 = g.y1, p.X2 = g.x2, p.Y2 = g.y2;
    p.Last = 1.0f;
    pieces.push_back(p);
  }
  r.Pieces.End = static_cast<int32_t>(pieces.size());
  // Restores the flags that the walk set to -1.
  for (int32_t i = a; i < z; ++i) regLines[static_cast<size_t>(i)].Flag = 0;
}

bool OutlineCrossesItself(const std::vector<CpxRoomLine>& lines) {
  // The corners in order, a step of no length left out.
  std::vector<GeoPoint> pts;
  for (const CpxRoomLine& l : lines) {
    // Corners come from the line starts; unset starts, above kPlanNoneLimit, are skipped, as are
    // repeats within 0.5 mm.
    if (l.X1 > kPlanNoneLimit || l.Y1 > kPlanNoneLimit) continue;
    if (!pts.empty() && NearPoint(pts.back(), l.X1, l.Y1, 0.0005f)) continue;
    pts.push_back({l.X1, l.Y1});
  }
  while (pts.size() > 1 && NearPoint(pts.front(), pts.back().x, pts.back().y, 0.0005f)) pts.pop_back();
  const size_t n = pts.size();
  // Fewer than three distinct corners enclose no area to cross.
  if (n < 3) return false;
  auto seg = [&pts, n](size_t i) {
    const GeoPoint& a = pts[i];
    const GeoPoint& b = pts[(i + 1) % n];
    return GeoSeg{a.x, a.y, b.x, b.y};
  };
  for (size_t i = 0; i < n; ++i) {
    // A step that turns straight back runs over the one before it.
    const GeoSeg a = seg(i), b = seg((i + 1) % n);
    const float ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
    // Parallel consecutive steps with a negative dot product turn straight back.
    if (std::fabs(ax * by - ay * bx) < 1e-6f && ax * bx + ay * by < 0) return true;
    // Tests every pair of non-adjacent edges, ends included. The bow-tie (0,0), (2,0), (0,2),
    // (2,2) crosses at (1,1) between edges 1 and 3.
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing step meets the first at the start
      GeoPoint p;
      IntersectMode = kIntersectWithEnds;
      if (IntersectSegments(a, seg(j), p)) return true;
    }
  }
  return false;
}

std::string CheckRoomBasics(const RoomModeState& st) {
  // The name and a non-empty ceiling height other than "0" are required; an empty result means the
  // room may be registered.
  if (st.Name.empty() || st.Ch.empty() || st.Ch == "0") return kRoomBasicsMessage;
  return {};
}

bool RegisterRoom(PlanModel& m, RoomModeState& st) {
  PlanFloor& fl = m.Cur();
  RoomWork& w = fl.RoomEdit;
  // Needs a closed outline (the edit sub mode or later) and a working room.
  if (SubMode(m) < kSubModeEdit || w.EditRoom.empty()) {
    ShowError(kRoomNameOnlyMessage);
    return false;
  }
  // An outline that crosses itself has no sound area: refused before the
  // levels are read.
  if (OutlineCrossesItself(w.Lines)) {
    ShowError(kRoomCrossingMessage);
    return false;
  }
  // The typed levels are checked before anything is staged: an empty box
  // is no number either.
  float slFl = 0, ch = 0, upper = 0;
  if (!ParseReal(st.SlFl, slFl) || !ParseReal(st.Ch, ch) || !ParseReal(st.UpperSlab, upper)) return false;

  // Every stored room's ranges are checked before any are copied, so a bad room refuses the whole
  // registration.
  RegisteredRooms reg(fl);
  if (!RoomsFit(reg.Rooms, reg, m.CurFloor)) return false;
  RegisteredRooms staged;
  const CpxRoom& working = w.EditRoom.front();
  // Copies a stored room's parts to the end of the staging lists, so the staged parts stay
  // contiguous per room.
  auto stageStored = [&](const CpxRoom& room) { staged.Rooms.push_back(WithPartsAppended(room, staged, reg)); };
  auto stageWorking = [&] {
    CpxRoom c = working;
    c.Mark = 0;
    c.Kind = 1;
    c.Flag = 1;
    c.Name = st.Name;
    // A newly drawn room takes the schedule index set by ApplyScheduleRoom and is marked "edit"; a
    // loaded room keeps both.
    if (working.TypeText == "new") {
      c.MasterIndex = st.NameTag;
      c.TypeText = "edit";
    }
    c.Calculated = 0;
    c.TypeGroup.clear();
    c.SlFl = slFl;
    c.Ch = ch;
    c.Spare = {0, 0};
    // The slab level is the storey height less 0.15. The typed upper slab is in millimetres and
    // stored in metres.
    c.SlabLevel = StoreyHeightOf(m.CurFloor) - 0.15f;
    c.UpperSlab = upper / 1000;
    // Numbers and deselects the working lines themselves before they are copied.
    NumberRoomLines(w.Lines);
    c.Lines = AppendAll(staged.Lines, w.Lines);
    c.Columns = AppendAll(staged.Columns, w.Columns);
    c.Beams = AppendAll(staged.Beams, w.Beams);
    c.Openings = AppendAll(staged.Openings, w.Openings);
    c.InnerX = c.InnerY = 0;
    c.Walls = AppendAll(staged.Walls, w.Walls);
    c.CentreLines = AppendAll(staged.CentreLines, w.CentreLines);
    c.WallLines.First = static_cast<int32_t>(staged.WallLines.size());
    // One wall-face line per Kind 5 line: Back and Offset hold the line's index, and After the
    // wall type of the body at the same index.
    for (size_t i = 0; i < w.Lines.size(); ++i) {
      const CpxRoomLine& l = w.Lines[i];
      if (l.Kind != 5) continue;
      CpxRoomLine v;
      v.Back = static_cast<int32_t>(i);
      v.Aux = 1;
      v.After = i < w.Walls.size() ? w.Walls[i].WallType : 0;
      v.X1 = l.X1, v.Y1 = l.Y1, v.X2 = l.X2, v.Y2 = l.Y2;
      v.Offset = static_cast<float>(i);
      v.OuterFace = l.OuterFace;
      staged.WallLines.push_back(v);
    }
    c.WallLines.End = static_cast<int32_t>(staged.WallLines.size());
    staged.Rooms.push_back(c);
  };
  // A new room is added after all stored rooms; an edited room takes the place of the stored room
  // marked "edit", keeping the order.
  if (working.TypeText == "new") {
    for (const CpxRoom& r : reg.Rooms) stageStored(r);
    stageWorking();
  } else {
    for (const CpxRoom& r : reg.Rooms) r.TypeText == "edit" ? stageWorking() : stageStored(r);
  }

  RegisteredRooms out;
  // Copies every staged room once more into fresh lists and rebuilds its boundary pieces from the
  // copied lines. Stored pieces are never carried over, only rebuilt.
  for (const CpxRoom& s : staged.Rooms) {
    out.Rooms.push_back(WithPartsAppended(s, out, staged));
    BuildRoomBoundaryPieces(out.Rooms, static_cast<int32_t>(out.Rooms.size()) - 1, out.Lines, out.Pieces);
  }
  // Writing every list replaces the floor's room data as a whole.
  out.Write(fl);
  // The working room is now the registered one: a later registration
  // replaces it instead of adding it once more.
  w.EditRoom.front().TypeText = "edit";
  return true;
}

bool RegisterButton(PlanModel& m, RoomModeState& st) {
  const std::string refused = CheckRoomBasics(st);
  if (!refused.empty()) {
    ShowError(refused);
    return false;
  }
  if (!RegisterRoom(m, st)) return false;
  PlanFloor& fl = m.Cur();
  auto rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  // Clears the "edit" mark that RegisterRoom left, so the next room drawn is added, not put in
  // this one's place.
  auto edit = std::find_if(rooms.begin(), rooms.end(), [](const CpxRoom& r) { return r.TypeText == "edit"; });
  if (edit != rooms.end()) {
    edit->TypeText.clear();
    WriteRoomList(fl, kFiniRooms, rooms);
  }
  // Empties the working room's lists and texts, then begins a new outline.
  RoomWork& w = fl.RoomEdit;
  w.Lines.clear();
  w.CentreLines.clear();
  w.Columns.clear();
  w.Beams.clear();
  w.Openings.clear();
  w.Walls.clear();
  st.Name.clear();
  st.Ch.clear();
  st.SlFl.clear();
  st.ItemKind = 0;
  st.FrameClosed = 0;
  SubMode(m) = kSubModeCorner;
  StartNewRoom(m, st);
  return true;
}

bool SelectRoomFromList(PlanModel& m, RoomModeState& st, int32_t j) {
  (void)st;
  PlanFloor& fl = m.Cur();
  auto rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
  const int32_t k = IndividualRoomPosition(rooms, j);
  // A room whose ranges overrun the lists is refused before any mark changes.
  if (k >= 0 && !RoomsFit({rooms[static_cast<size_t>(k)]}, RegisteredRooms(fl), m.CurFloor)) return false;
  // At most the chosen room carries "edit", which RegisterRoom uses to put the edited room back in
  // its place. With an index out of range every mark is cleared and nothing is loaded.
  for (CpxRoom& r : rooms) r.TypeText.clear();
  if (k >= 0) rooms[static_cast<size_t>(k)].TypeText = "edit";
  WriteRoomList(fl, kFiniRooms, rooms);
  // Loaded after the write, so the copy in the working room carries the "edit" mark too.
  if (k >= 0) LoadRoomForEdit(m, k);
  if (m.PlanWorkMode == kRoomWorkMode) SubMode(m) = kSubModeEdit;
  return k >= 0;
}

void LoadRoomForEdit(PlanModel& m, int32_t k) {
  PlanFloor& fl = m.Cur();
  const RegisteredRooms reg(fl);
  RoomWork& w = fl.RoomEdit;
  // Resets every working list first, so nothing of the previous room stays. at() throws on an
  // index outside the list.
  w = RoomWork{};
  CpxRoom c = reg.Rooms.at(static_cast<size_t>(k));
  // The room's ranges are rewritten to index the working lists from 0; its WallLines range still
  // points into the floor's list.
  AppendRoomParts(c, w, reg);
  w.EditRoom.push_back(c);
}

void ShowWorkingRoom(PlanModel& m, RoomModeState& st) {
  const RoomWork& w = m.Cur().RoomEdit;
  if (w.EditRoom.empty()) return;
  const CpxRoom& r = w.EditRoom.front();
  st.Name = r.Name;
  st.SlFl = FormatFix3(r.SlFl);
  st.Ch = FormatFix3(r.Ch);
  // The upper slab is stored in metres and shown in millimetres, the unit RegisterRoom reads back.
  st.UpperSlab = FormatFix0(r.UpperSlab * 1000);
}

std::vector<std::string> RegisteredRoomNames(const PlanFloor& fl) { return RoomNamesOfKind(fl, 1); }

void ApplyScheduleRoom(RoomModeState& st, const std::string& name, int32_t index, float slFl, float ch,
                       float storeyHeight) {
  st.Name = name;
  st.NameTag = index;
  st.SlFl = FormatFix3(slFl);
  // A ceiling height above 9000 is replaced by the room's free height. For storey 3.0, floor level
  // 0.05 and UpperSlab "150", it becomes 3.0 − 0.05 − 0.15 = 2.8.
  if (ch > 9000) ch = storeyHeight - slFl - static_cast<float>(std::atof(st.UpperSlab.c_str())) / 1000;
  st.Ch = FormatFix3(ch);
}

// --- painting rules -------------------------------------------------------------

uint32_t WallKindColour(int32_t kind, const std::string& name, uint32_t prev) {
  if (kind == 0) return 0xC0C0C0;
  if (kind == 9999) return 0xFF0000;
  // Kinds other than 0, 9999 and 1 keep the colour given in prev.
  if (kind != 1) return prev;
  struct Word {
    const char* Text;
    uint32_t Colour;
  };
  static constexpr Word kWords[] = {{"ALC", 0x4080FF}, {"押出", 0xE1E1FF}, {"LGS", 0xFF0000}, {"CB", 0xFFFF00},
                                    {"遮音", 0x008000}, {"耐火", 0x0000FF}, {"木軸", 0x1B59C0}};
  uint32_t c = 0x008080;
  // The last listed word found in the name decides the colour, so a name holding both "ALC" and
  // "LGS" takes LGS's colour; a name with none keeps the default.
  for (const Word& w : kWords)
    if (name.find(w.Text) != std::string::npos) c = w.Colour;
  return c;
}

void ShiftRoomGeometryInside(PlanFloor& fl, float dx, float dy) {
  auto move = [dx, dy](float& x, float& y) {
    // Moves only points inside the outline set up for PointInOutline before the call. Each
    // endpoint is tested alone, so a line that crosses the boundary gets only its inner end moved.
    if (!PointInOutline(x, y, 300)) return;
    x += dx;
    y += dy;
  };
  // Room lines, wall-face lines, centre lines, wall corners and boundary pieces move; columns,
  // beams and openings are left where they are.
  for (size_t list : {kFiniRoomLines, kFiniRoomWallLines, kFiniCentreLines}) {
    auto lines = ReadRoomList<CpxRoomLine>(fl, list);
    for (CpxRoomLine& l : lines) {
      move(l.X1, l.Y1);
      move(l.X2, l.Y2);
    }
    WriteRoomList(fl, list, lines);
  }
  auto walls = ReadRoomList<CpxRoomWall>(fl, kFiniRoomWalls);
  for (CpxRoomWall& b : walls)
    for (size_t k = 0; k < 4; ++k) move(b.X[k], b.Y[k]);
  WriteRoomList(fl, kFiniRoomWalls, walls);
  auto pieces = ReadRoomList<CpxRoomFaceSeg>(fl, kFiniRoomPieces);
  for (CpxRoomFaceSeg& p : pieces) {
    move(p.X1, p.Y1);
    move(p.X2, p.Y2);
  }
  WriteRoomList(fl, kFiniRoomPieces, pieces);
}

}  // namespace vorb
