/*
 * Copies a framing floor's data between floors through one FszEditor, whose CurFloor and loaded
 * Floor are switched and restored around each step. Floor 1 marks names with a lead letter. Going
 * to it, columns change lead C to F, GBW members gain F and slabs gain D. Coming from it, the
 * reverse runs and the RPlate lists are emptied. Once loading starts, each copy ends by reloading
 * the editor's own floor.
 */
#include "framing/FszCopy.h"

#include "common/Cp932.h"
#include "common/UserIO.h"
#include "framing/FszFiles.h"

namespace vorb {

namespace {

constexpr size_t kNameBytes = 6;

// The name with its first letter exchanged, keeping its case.
std::string SwapLead(const std::string& name, char upper) {
  // Only the first character's case is kept: 'f12' with 'C' becomes 'c12'. The name must not be
  // empty.
  const bool lower = name[0] >= 'a' && name[0] <= 'z';
  return std::string(1, lower ? static_cast<char>(upper - 'A' + 'a') : upper) + name.substr(1);
}

void ClearDummyNodes(FszFloor& f) {
  for (FszMemberRec& n : f.Column)
    if (n.Name == kFszDummyNode) {
      n.Name.clear();
      n.Level = kFszUnsetLevel;
    }
}

}  // namespace

void FszConvertFromFoundation(FszFloor& f) {
  ClearDummyNodes(f);
  for (FszMemberRec& n : f.Column)
    if (StartsWithLetter(n.Name, 'F')) {
      n.Name = SwapLead(n.Name, 'C');
      n.Level = n.GLLevel = kFszUnsetLevel;
    }
  for (auto& row : f.GBW)
    for (FszGbwRec& m : row) {
      if (StartsWithLetter(m.Name, 'F')) m.Name = m.Name.substr(1);
      m.TopSt = m.TopEd = kFszUnsetLevel;
    }
  for (FszSlabRec& s : f.Slab)
    if (StartsWithLetter(s.Name, 'D')) {
      s.Name = s.Name.substr(1);
      s.Below = 0;
    }
  for (FszSlabRec& s : f.RPlate) {
    s.Name.clear();
    s.Below = 2;
  }
  f.RPlate.clear();
  f.RPlateLocX.clear();
  f.RPlateLocY.clear();
  f.RPlateRebuild = false;
}

void FszConvertToFoundation(FszFloor& f) {
  ClearDummyNodes(f);
  for (FszMemberRec& n : f.Column)
    if (StartsWithLetter(n.Name, 'C')) {
      n.Name = SwapLead(n.Name, 'F');
      n.Level = n.GLLevel = kFszUnsetLevel;
    }
  for (auto& row : f.GBW)
    for (FszGbwRec& m : row) {
      if (StartsWithLetter(m.Name, 'F')) continue;
      // Levels are unset whether or not the name is empty; names gain an F and are then cut to six
      // bytes.
      if (!m.Name.empty()) m.Name = CutToBytes("F" + m.Name, kNameBytes);
      m.TopSt = m.TopEd = kFszUnsetLevel;
    }
  for (FszSlabRec& s : f.Slab)
    if (!s.Name.empty() && !StartsWithLetter(s.Name, 'D')) {
      s.Name = CutToBytes("D" + s.Name, kNameBytes);
      s.Below = 4;
    }
}

std::vector<FszCopyFloorItem> FszCopyFloorList(FszEditor& ed) {
  const int32_t current = ed.CurFloor;
  std::vector<FszCopyFloorItem> out;
  // Floors are listed from the top down. Each test load replaces ed.Floor, so the current floor is
  // loaded again at the end.
  for (int32_t floor = ed.Project.FloorCount; floor >= 1; --floor) {
    ed.CurFloor = floor;
    FszCopyFloorItem item;
    item.Floor = floor;
    item.HasData = LoadFszFloor(ed) && HasNamedMembers(ed.Floor);
    item.Text = std::string(item.HasData ? "  ○  " : "  ×  ") + ed.FloorName(floor);
    out.push_back(item);
  }
  ed.CurFloor = current;
  LoadFszFloor(ed);
  return out;
}

std::string FszCopySourceNotice(const FszEditor& ed, const FszCopyFloorItem& item) {
  if (item.Floor == ed.CurFloor) return kMsgFszCopySameFloor;
  if (!item.HasData) return kMsgFszCopyNoSource;
  return {};
}

bool FszCopyFromFloor(FszEditor& ed, int32_t src) {
  const int32_t target = ed.CurFloor;
  if (src < 1 || src > ed.Project.FloorCount) return false;
  ed.CurFloor = src;
  bool done = LoadFszFloor(ed);
  if (done) {
    if (target == 1) FszConvertToFoundation(ed.Floor);
    if (src == 1) FszConvertFromFoundation(ed.Floor);
    // The target floor is restored before saving, so the converted source data is saved as the
    // target floor.
    ed.CurFloor = target;
    done = SaveFszFloor(ed);
  }
  ed.CurFloor = target;
  LoadFszFloor(ed);
  return done;
}

bool FszCopyToFloors(FszEditor& ed, const std::vector<FszCopyFloorItem>& targets) {
  if (targets.empty()) return false;
  // One confirmation covers all targets and is asked only if some target already has data; No
  // cancels before anything is written.
  for (const FszCopyFloorItem& t : targets)
    if (t.HasData) {
      if (UI().Ask(MsgKind::Confirmation, kMsgFszCopyOverwrite, Buttons::YesNo, Answer::Yes, false) != Answer::Yes)
        return false;
      break;
    }
  const int32_t src = ed.CurFloor;
  bool done = true;
  for (const FszCopyFloorItem& t : targets) {
    ed.CurFloor = src;
    // The source is reloaded for each target, because the previous conversion changed ed.Floor in
    // place.
    if (!LoadFszFloor(ed)) {
      done = false;
      break;
    }
    ed.CurFloor = t.Floor;
    if (src == 1) FszConvertFromFoundation(ed.Floor);
    if (t.Floor == 1) FszConvertToFoundation(ed.Floor);
    // A failed save stops the loop, and targets saved before it keep the copy.
    if (!SaveFszFloor(ed)) {
      done = false;
      break;
    }
  }
  ed.CurFloor = src;
  LoadFszFloor(ed);
  return done;
}

}  // namespace vorb
