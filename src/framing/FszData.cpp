#include "framing/FszData.h"

namespace vorb {

int32_t FszSlabRec::CornerCount() const {
  int32_t n = 0;
  while (n < kFszRegionSlots && SPoint[static_cast<size_t>(n)] >= 0 &&
         SPoint[static_cast<size_t>(n)] < static_cast<int32_t>(kFszUnsetLimit))
    ++n;
  return n;
}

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

FszSlabRec NewFszRegion() { return FszSlabRec{}; }

bool StartsWithLetter(const std::string& name, char upper) {
  if (name.empty()) return false;
  const char c = name[0];
  return c == upper || c == static_cast<char>(upper - 'A' + 'a');
}

}  // namespace vorb
