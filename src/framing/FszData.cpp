/*
 * Holds the small helpers of the framing records: the corner count of a region, a node lookup
 * guarded by the index range, fresh records, and a name test on the first letter. NewFszGbwOn
 * builds a member record from a grid segment, and the floor builder uses it for every segment.
 */
#include "framing/FszData.h"

namespace vorb {

// Counts from the first slot and stops at the first negative slot or the first slot of 9000 or
// more. For example, {4, 7, 9, 9999, …} gives 3, and so does {4, 7, 9, -1, 5, …}.
int32_t FszSlabRec::CornerCount() const {
  int32_t n = 0;
  while (n < kFszRegionSlots && SPoint[static_cast<size_t>(n)] >= 0 &&
         SPoint[static_cast<size_t>(n)] < static_cast<int32_t>(kFszUnsetLimit))
    ++n;
  return n;
}

// Any index outside 0 … ColumnCount()−1 gives nullptr, so a caller can pass an unchecked span
// field and test the result.
const FszMemberRec* FszFloor::Node(int32_t index) const {
  if (index < 0 || index >= ColumnCount()) return nullptr;
  return &Column[static_cast<size_t>(index)];
}

FszMemberRec* FszFloor::Node(int32_t index) {
  if (index < 0 || index >= ColumnCount()) return nullptr;
  return &Column[static_cast<size_t>(index)];
}

FszMemberRec NewFszNode() { return FszMemberRec{}; }

FszGbwRec NewFszGbw() { return FszGbwRec{}; }

// The girder fields and the wall fields (the W ones) both take the segment's ends, so a girder and
// a wall on the same segment start with the same span. The segment's Rise goes into LineTag.
FszGbwRec NewFszGbwOn(const FszLineRec& l) {
  FszGbwRec m = NewFszGbw();
  m.Kind = l.Kind;
  m.StColumn = m.StColumnW = l.StartPoint;
  m.EdColumn = m.EdColumnW = l.EndPoint;
  m.ArcStColumn = m.ArcStColumnW = l.ArcStart;
  m.ArcEdColumn = m.ArcEdColumnW = l.ArcEnd;
  m.LineTag = l.Rise;
  m.ArcMidX = l.MidX;
  m.ArcMidY = l.MidY;
  m.Radius = l.Radius;
  m.CentreX = l.CentreX;
  m.CentreY = l.CentreY;
  return m;
}

FszSlabRec NewFszRegion() { return FszSlabRec{}; }

// Turns the upper-case letter into its lower-case partner by its offset from 'A'. For example, 'F'
// also matches a name that starts with 'f'.
bool StartsWithLetter(const std::string& name, char upper) {
  if (name.empty()) return false;
  const char c = name[0];
  return c == upper || c == static_cast<char>(upper - 'A' + 'a');
}

}  // namespace vorb
