// The glue run of the secondary-wall work (接着): the walls left loose by a
// deletion are listed with a join notation "(a op b)(c op d)" over their
// joint vertices, one part per wall end: "-" to be glued, "*" left as it
// is, "+" joined. A run lengthens every "-" end to the first column or wall
// face beyond it, cuts the glued wall into its neighbours' outlines and
// takes the wall off the list once both ends are joined.
#pragma once

#include <string>
#include <vector>

#include "plan/model/PlanModel.h"

namespace vorb {

// The absolute indices of the wall's joint vertices in run order.
std::vector<int32_t> WallJointVertices(const PlanFloor& fl, int32_t wall);

// The plan of the current floor as the 接着 action is chosen, put back by
// 接着前に戻す with the glue list (kept in the model's GlueNeededBackup).
struct GlueSnapshot {
  std::vector<CpxPlanObject> Objects;
  std::vector<CpxOutlineVertex> Vertices;
};
void SaveGlueSnapshot(PlanModel& m, GlueSnapshot& s);
void RestoreGlueSnapshot(PlanModel& m, const GlueSnapshot& s);

// An entry's notation built (empty notation) or rewritten with the wall's
// current joint vertices; both ends joined mark the entry done (wall -1).
// An entry whose wall has fewer than four joint vertices is left as it is.
void RebuildGlueNotation(PlanModel& m, size_t entry);

// One end of an entry's wall as the plan shows it: the face from vertex a
// to vertex b and its operator ('-' to glue, '*' left; '+' ends are not
// shown). False for an entry without a readable notation or a face outside
// the vertex list.
struct GlueFace {
  GeoSeg Face{};
  char Op = '-';
};
bool GlueEntryFace(const PlanModel& m, size_t entry, size_t part, GlueFace& face);
// The first end (entry, part) whose face the two diagonal probes through
// the pointer cross (h: 3 pixels in metres); false when none.
bool FindGlueFace(const PlanModel& m, GeoPoint pointer, float h, int32_t& entry, int32_t& part);
// The end's operator toggled between '-' and '*'; false when it is neither.
bool ToggleGlueEnd(PlanModel& m, size_t entry, size_t part);

// The run over every entry, in order of wall index; entries that cannot be
// glued (no notation, fewer than four joint vertices) stay listed, following
// their wall; finished entries leave the list.
void RunGlue(PlanModel& m);

}  // namespace vorb
