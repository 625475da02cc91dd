/*
 * Holds the workspace helpers the part passes call: emptying the pass lists, setting member work
 * to its start values, bundling the current member's values for added items, naming parts, and
 * collecting notices. Weld-label and bar-row overflows go into Notices, once per distinct text,
 * for the user to see after the run.
 */
#include "calc/basis/CalcWorkspace.h"

#include <algorithm>

namespace vorb {

void PassLists::FreeAll() {
  MemberBlocks.clear();
  SubLines.clear();
  ResultRecs.clear();
  for (int i = 0; i < kMiscLists; ++i) {
    MemberBlocks.TakeSpares(MiscMemberBlocks[i]);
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

std::string CalcWorkspace::PartName(int32_t p) const {
  // Misc parts take the user's names from ZatsuPartNames, indexed by their offset from kPartStair;
  // every other part gets its fixed name.
  if (p >= kPartMisc1 && p <= kPartMisc3) return ZatsuPartNames[static_cast<size_t>(p - kPartStair)];
  return FixedPartName(p);
}

void CalcWorkspace::AddNotice(const std::string& text) {
  // A linear search keeps each text once. Because the overflow texts name the member, each member
  // still gets its own notice.
  if (std::find(Notices.begin(), Notices.end(), text) == Notices.end()) Notices.push_back(text);
}

int32_t CalcWorkspace::WeldSlot(std::string_view label) {
  const int32_t slot = GasStringSlot(GasLabels, label);
  // Slot 0 means the label table had no room. The notice is queued, and 0 is still returned so
  // that the caller does not count the weld.
  if (slot == 0)
    AddNotice(FloorName() + " " + PartName(PartIndex) + " " + Work.MemberName + "：圧接ラベル「" +
              std::string(label) + "」は圧接ラベル表(57種)が満杯のため、圧接箇所数が集計されません。");
  return slot;
}

bool CalcWorkspace::AppendBarRow(MemberBlock& b, const BarRow& row) {
  // Appends at the member's current bar-row counter; on false the block has no free row, so the
  // row is lost and a notice stands in its place.
  if (vorb::AppendBarRow(b, Work.BarLineCount, row)) return true;
  AddNotice(FloorName() + " " + PartName(PartIndex) + "：" + BarRowsFullNotice(Work.MemberName));
  return false;
}

}  // namespace vorb
