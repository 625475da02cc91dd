/*
 * Empties a pass's result lists, fills the slab slots of new member work with fixed values, and
 * copies the workspace fields that added-item code reads into one AddContext value returned to the
 * caller.
 */
#include "calc/CalcWorkspace.h"

namespace vorb {

void PassLists::FreeAll() {
  MemberBlocks.clear();
  SubLines.clear();
  ResultRecs.clear();
  for (int i = 0; i < kMiscLists; ++i) {
    MiscMemberBlocks[i].clear();
    MiscSubLines[i].clear();
    MiscResultRecs[i].clear();
  }
  Level1List.clear();
  for (auto& l : Level2Lists) l.clear();
}

MemberWork::MemberWork() {
  SlabRegions1.fill(9999);
  SlabRegions2.fill(9999);
  SlabMarkers.fill(5555);
}

AddContext CalcWorkspace::AddContextOfMember() const {
  AddContext c;
  c.Part = PartIndex;
  c.MemberCount = Work.MemberCount;
  c.Vars = Work.Vars;
  c.Range = Range;
  c.GradeWeldFrom = Work.AddGradeWeldFrom;
  c.GradeJoint = Work.AddGradeJoint;
  return c;
}

}  // namespace vorb
