// One room of the current floor read out of the floor's room lists for
// the sub-part formulas: the room, its outline lines, beam pieces and
// column points, each run clipped to its list, and the small measures
// every formula shares.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "finishing/FiniWork.h"
#include "plan/model/PlanModel.h"
#include "plan/model/PlanRoomsData.h"
#include "plan/rooms/PlanRoomFaces.h"
#include "shell/Global.h"

namespace vorb {

struct FiniRoomView {
  CpxRoom Room;
  std::vector<CpxRoomLine> Lines;     // the floor's outline lines
  std::vector<RoomPartRec> Beams;     // the floor's beam pieces
  int32_t L0 = 0, L1 = 0, B0 = 0, B1 = 0;  // the room's runs, clipped

  FiniRoomView(const PlanFloor& f, int32_t room) {
    const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
    if (room >= 0 && static_cast<size_t>(room) < rooms.size()) Room = rooms[static_cast<size_t>(room)];
    Lines = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
    Beams = ReadRoomList<RoomPartRec>(f, kFiniRoomBeams);
    Clip(Room.Lines, Lines.size(), L0, L1);
    Clip(Room.Beams, Beams.size(), B0, B1);
  }
  static void Clip(RoomRange r, size_t count, int32_t& first, int32_t& end) {
    const int32_t n = static_cast<int32_t>(count);
    first = std::clamp(r.First, 0, n);
    end = std::clamp(r.End, first, n);
  }
  // The floor's wall faces, with the run [first, end) of them that belongs
  // to room r.
  static std::vector<CpxRoomLine> WallFaces(const PlanFloor& f, const CpxRoom& r, int32_t& first, int32_t& end) {
    std::vector<CpxRoomLine> all = ReadRoomList<CpxRoomLine>(f, kFiniRoomWallLines);
    Clip(r.WallLines, all.size(), first, end);
    return all;
  }
  int32_t LineCount() const { return L1 - L0; }
  // Outline line k of the room (0 … LineCount − 1) and the start of the
  // line after it, wrapping at the room's end.
  const CpxRoomLine& Line(int32_t k) const { return Lines[static_cast<size_t>(L0 + k)]; }
  const CpxRoomLine& NextLine(int32_t k) const { return Line((k + 1) % LineCount()); }
  float LineLength(int32_t k) const {
    const CpxRoomLine &a = Line(k), &b = NextLine(k);
    return std::hypot(b.X1 - a.X1, b.Y1 - a.Y1);
  }
  // A beam piece's room line as the formulas read it: -1 when its edge lies
  // inside the room (a shared edge with a crossing beam included).
  static int32_t PieceLine(const RoomPartRec& p) { return p.Kind >= 0 ? -1 : p.Line; }
  // The piece on the other side of a piece's edge (-1 none).
  static int32_t PieceNeighbour(const RoomPartRec& p) { return p.Kind >= 0 ? p.Kind : -1; }
  static bool PieceDropped(const RoomPartRec& p) { return p.Zero4 == -1; }
};

inline float SegLength(const FiniWorkSeg& s) { return std::hypot(s.X2 - s.X1, s.Y2 - s.Y1); }

// The running letters of the formula items: "a" + n and "A" + n.
inline std::string ItemLetter(int32_t n, char first) {
  const int32_t code = first + n;
  return std::string(1, code < 0x7F ? static_cast<char>(code) : '?');
}

// A plan length in millimetres as a whole-number text.
inline std::string MillimetreText(float metres) { return FormatFix0(metres * 1000); }

}  // namespace vorb

namespace vorb {

// The selected exterior parts of one kind in the room's run of the floor's
// exterior parts (as the editor holds them).
inline std::vector<CpxOuterFaceSec> RoomOuterParts(const PlanFloor& f, const CpxRoom& room, int32_t kind) {
  const WholeRecords& list = f.OutFacedSecWork.Bytes.empty() ? f.Fini[kFiniOutFacedSec] : f.OutFacedSecWork;
  const size_t n = list.Bytes.size() / CpxOuterFaceSec::kSize;
  int32_t first = 0, end = 0;
  FiniRoomView::Clip({room.Exterior[0], room.Exterior[1]}, n, first, end);
  std::vector<CpxOuterFaceSec> out;
  for (int32_t k = first; k < end; ++k) {
    CpxOuterFaceSec r;
    DecodeRecord(std::span<const uint8_t>(list.Bytes.data() + static_cast<size_t>(k) * CpxOuterFaceSec::kSize,
                                          CpxOuterFaceSec::kSize),
                 r);
    if (r.Shown == 1 && r.Kind == kind) out.push_back(r);
  }
  return out;
}

// The floor's list `list` with room `room`'s run replaced by `recs`: every
// room's records in room order, records outside every run dropped, each
// room's run (the member `run` of CpxRoom) pointing at its own records.
template <class R>
void ReplaceRoomRun(PlanFloor& f, size_t list, int32_t room, const std::vector<R>& recs, RoomRange CpxRoom::*run) {
  std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  const std::vector<R> old = ReadRoomList<R>(f, list);
  std::vector<R> out;
  for (size_t i = 0; i < rooms.size(); ++i) {
    RoomRange& r = rooms[i].*run;
    int32_t first = 0, end = 0;
    FiniRoomView::Clip(r, old.size(), first, end);
    r.First = static_cast<int32_t>(out.size());
    if (static_cast<int32_t>(i) == room)
      out.insert(out.end(), recs.begin(), recs.end());
    else
      out.insert(out.end(), old.begin() + first, old.begin() + end);
    r.End = static_cast<int32_t>(out.size());
  }
  WriteRoomList(f, list, out);
  WriteRoomList(f, kFiniRooms, rooms);
}

}  // namespace vorb
