// The floor pieces of a room (the faces of the columns and walls that bound
// it, "FiniFormFl") and their division into blocks by auxiliary lines: the
// pieces built when a room is made, the edit points and pieces under the
// pointer, the auxiliary lines drawn between them, the blocks they close
// (確認) and the blocks written back as the room's pieces (決定). Each block
// gets its own floor formula.
#pragma once

#include <cstdint>
#include <vector>

#include "finishing/FiniWork.h"
#include "plan/model/PlanModel.h"

namespace vorb {

inline constexpr const char* kAuxLinesCross =
    "式作成補助線同士の交わりは認められません。他のポイントを使って式を完成させてください。";

// The block edit of one room: its pieces being edited (each from its start
// to the next one's start; Tag 1 the first-point pick, Mark 1 the second),
// the auxiliary lines drawn (from an edit point to its foot on a piece),
// the first point picked, and the blocks of the last check (Tag the room,
// Obj the block, Vtx the edge kind: 1 a face, -1 an auxiliary line) with
// their label rows.
struct FiniBlockEdit {
  std::vector<FiniWorkSeg> Aux, Blocks;
  std::vector<FiniListRow> Labels;
  float AuxStartX = 0, AuxStartY = 0;
};

// Builds the floor pieces of `room` (block 0, edge kind 1.0) in place of
// its earlier ones; other rooms keep theirs.
void BuildRoomFaceSegments(PlanFloor& f, FiniWork& w, int32_t room);

// The room of the floor whose pieces hold (x, y), skipping rooms marked
// hidden; 9999 none.
int32_t BlockRoomAt(const PlanFloor& f, float x, float y);

// `edits` := copies of the room's pieces, pick flags cleared.
void LoadRoomPieceEdits(const PlanFloor& f, int32_t room, std::vector<FiniWorkSeg>& edits);

// The first edit point less than 0.1 m from (x, y); 9999 none.
int32_t EditPointAt(const std::vector<FiniWorkSeg>& edits, float x, float y);

// The first edit piece that a probe of `d` metres each way across (x, y)
// crosses, the rising diagonal first; pieces touching (ax, ay) are not
// taken. 9999 none.
int32_t EditPieceAt(const std::vector<FiniWorkSeg>& edits, float x, float y, float d, float ax, float ay);

// The auxiliary line from the picked edit point square onto the picked
// piece (to the piece's start when the foot falls outside it); a line
// crossing an earlier one is refused with a message. The pick flags are
// cleared either way. True when a line was added.
bool AddAuxiliaryLine(std::vector<FiniWorkSeg>& edits, std::vector<FiniWorkSeg>& aux);

// The blocks the auxiliary lines close in the room's edit pieces, each
// listed from its edge starting nearest (-200, 200); their edges merged by
// slope into w.BlockEdges with the blocks of more than four edges marked.
void CheckRoomFaceEdit(FiniWork& w, int32_t room, const std::vector<FiniWorkSeg>& edits,
                       const std::vector<FiniWorkSeg>& aux, std::vector<FiniWorkSeg>& blocks);

// The label rows of the blocks in w.BlockEdges (code -1 for a block of more
// than four edges, whose edges are marked -1; the text the box centre).
void LabelRoomBlocks(FiniWork& w);

// The checked blocks written as the room's pieces; other rooms keep theirs.
void CommitRoomFaceEdit(PlanFloor& f, int32_t room, const std::vector<FiniWorkSeg>& blocks);

// Hides (marks -1) every room, with its pieces, none of whose blocks has more
// than four edges: those rooms need no further division.
void HideFormulaReadyRooms(PlanFloor& f, FiniWork& w);

}  // namespace vorb
