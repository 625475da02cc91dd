// The finishing engine's own records and work lists: the working segment
// and list row of the tracing and formula passes, the column point and
// beam piece of a room (52 bytes, "FiniFormCL" / "FiniFormGB"), the formula
// lines stored per calculated room, and the one set of single work lists
// the passes share. Every pass empties the lists it uses before it fills
// them; only the hand-overs named beside a list carry meaning from one pass
// to the next.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Record.h"
#include "plan/model/PlanModel.h"

namespace vorb {

// A working segment or point (the 36-byte work record): a tag (object kind
// or index, a key), a mark (0; -1 taken or dropped), a flag byte, the
// segment, an object or piece index and a vertex index (or a number).
struct FiniWorkSeg {
  int32_t Tag = 0;
  int32_t Mark = 0;
  uint8_t Flag = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t Obj = 0;
  int32_t Vtx = 0;
};

// A general row: a code, an index, a third value and a short text.
struct FiniListRow {
  int32_t Code = 0;
  int32_t Index = 0;
  float Value = 0;
  std::string Text;
};

// A column point or a beam piece of a room (52 bytes).
struct RoomPartRec {
  static constexpr size_t kSize = 52;
  std::array<uint8_t, kSize> Raw{};
  int32_t Mark = 0;
  int32_t Zero4 = 0;
  int32_t Kind = 0;    // column point 1; beam piece -1 or the shared piece's index
  int32_t Line = -1;   // column point -1; beam piece: room line, -1 inside, or the other beam
  int32_t Member = 0;  // plan object
  int32_t Piece = 0;   // beam piece number within its beam
  int32_t Zero24 = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float Level = 0;     // column point: the room's SL-FL
  uint8_t Selected = 0;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Mark);
    v.I32(4, r.Zero4);
    v.I32(8, r.Kind);
    v.I32(12, r.Line);
    v.I32(16, r.Member);
    v.I32(20, r.Piece);
    v.I32(24, r.Zero24);
    v.F32(28, r.X1);
    v.F32(32, r.Y1);
    v.F32(36, r.X2);
    v.F32(40, r.Y2);
    v.F32(44, r.Level);
    v.U8(48, r.Selected);
  }
};
VORB_CHECK_RECORD(RoomPartRec);

// The formula lines stored for one calculated room: its place among the
// floor's rooms, its name-list position, name, SL-FL and CH, and its lines
// (UTF-8, fields split on "\").
struct FiniRoomFormula {
  int32_t Room = 0;
  int32_t NameItem = 0;
  std::string Name;
  float SlFl = 0, Ch = 0;
  std::vector<std::string> Lines;
};

// The single work lists and the trace state.
struct FiniWork {
  std::vector<FiniWorkSeg> TraceSegments, CutSegments, PerimeterSegments, WallSegments, RegionSegments,
      PieceSegments, JunctionCandidates;
  std::vector<FiniListRow> PickRows, ScratchRows, ObjectRows, FiniPartList;
  // The trace in TraceSegments reached its first point again.
  bool TraceClosed = false;
  // The start of the trace (object and outline vertex; 9999 none).
  int32_t HitObject = kPlanNone, HitItem = kPlanNone;
  // The block edges of the room whose floor formula runs (mark, room, key,
  // x1, y1, x2, y2 and 1.0 as last word, in the segment fields).
  std::vector<FiniWorkSeg> BlockEdges;
  // The lines of the room being calculated (ListBox6).
  std::vector<std::string> FormulaLines;
  // The stored lines of the calculated rooms, by floor entry, in room order.
  std::map<int32_t, std::vector<FiniRoomFormula>> Stored;

  // The dividing line of an individual room (sub-modes 1 and 2): the corner
  // marked under the pointer and the first corner picked (room lines, 9999
  // none), and the rubber line from the first corner to the pointer.
  int32_t SplitMark = kPlanNone, SplitFrom = kPlanNone;
  float RubberX1 = 0, RubberY1 = 0, RubberX2 = 0, RubberY2 = 0;
  bool RubberShown = false;

  // The block editor's lists by floor entry: the pieces of the room face
  // being edited and the edges of its blocks.
  std::map<int32_t, std::vector<FiniWorkSeg>> RoomPieceEdits, RoomBlockEdges;
  // A piece of the block editor is picked (its first edit point taken).
  bool PieceEditPicked = false;
  // Three scratch lists and a flag of the finishing panels, emptied and
  // cleared when a finishing step starts or ends.
  std::vector<FiniListRow> ScratchA, ScratchB, Scratch;
  bool ScratchFlag = false;
  void ClearFiniScratchListA() { ScratchA.clear(); }
  void ClearFiniScratchListB() { ScratchB.clear(); }
  void ClearFiniScratchList() { Scratch.clear(); }
  void ResetFiniScratch() {
    ScratchFlag = false;
    ClearFiniScratchListA();
    ClearFiniScratchListB();
    ClearFiniScratchList();
  }
};

}  // namespace vorb
