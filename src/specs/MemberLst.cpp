/*
 * Maps list indexes to cells of the member grid and handles floor navigation, copying, erasing and
 * printing of the member list. Copy and erase work on LstLists and keep the parallel lists in step
 * with their records: opening records for pressure plates and slabs, and Nuno entries for girders
 * per floor. A copy appends the chosen records to the end of the target list; an erase walks down
 * from the highest index. The print functions sort each command into a content group, then build
 * its caption, its confirmation text and the per-kind, per-floor sheet requests.
 */
#include "specs/MemberLst.h"

#include <algorithm>

namespace vorb {

namespace {

// Full-width blanks of the print captions and questions.
std::string Blanks(int n) {
  std::string s;
  // Appends n ideographic spaces; n of 0 or less gives an empty text.
  for (int i = 0; i < n; ++i) s += "\u3000";
  return s;
}

// Floor entries that the per-floor lists can hold: 1 to kLstMaxFloorEntry.
bool FloorOk(int32_t floor) { return floor >= 1 && floor <= kLstMaxFloorEntry; }

template <class R>
void AppendCopy(std::vector<R>& to, const R& from) {
  R copy = from;  // from may lie in `to`, which the append may move
  to.push_back(std::move(copy));
}

// The parallel entry of record i, or a new one where the list lacks it.
template <class P>
P ParallelAt(const std::vector<P>& list, size_t i, P fresh) {
  // Returns a copy, so the caller holds it safely while the list is resized.
  return i < list.size() ? list[i] : fresh;
}

void AppendMember(LstLists& l, int32_t kind, int32_t from, size_t i, int32_t to) {
  switch (kind) {
    case kLstFooting: AppendCopy(l.Footing, l.Footing[i]); break;
    case kLstWall: AppendCopy(l.Wall, l.Wall[i]); break;
    case kLstRPlate: {
      // The opening entry is taken before the resize below can drop it; the resize pads or cuts
      // the opening list to the record count. Example: 5 plates and 3 openings, i = 4: a fresh
      // entry is taken, openings grow to 5, and both lists end at 6.
      VoidLstRec v = ParallelAt(l.RPlateVoid, i, NewVoidLstRec());
      l.RPlateVoid.resize(l.RPlate.size(), NewVoidLstRec());
      AppendCopy(l.RPlate, l.RPlate[i]);
      l.RPlateVoid.push_back(std::move(v));
      break;
    }
    case kLstSlab: {
      VoidLstRec v = ParallelAt(l.SlabVoid, i, NewVoidLstRec());
      l.SlabVoid.resize(l.Slab.size(), NewVoidLstRec());
      AppendCopy(l.Slab, l.Slab[i]);
      l.SlabVoid.push_back(std::move(v));
      break;
    }
    // Columns have no parallel list; the record moves from floor from to the end of floor to.
    case kLstColumn: AppendCopy(l.Column[to], l.Column[from][i]); break;
    case kLstBColumn: AppendCopy(l.BColumn[to], l.BColumn[from][i]); break;
    case kLstGirder: {
      // The girder's Nuno entry comes from the source floor, and the target floor's Nuno list is
      // padded to its girder count before both are appended.
      NunoLstEntry n = ParallelAt(l.Nuno[from], i, NewNunoLstEntry());
      l.Nuno[to].resize(l.Girder[to].size(), NewNunoLstEntry());
      AppendCopy(l.Girder[to], l.Girder[from][i]);
      l.Nuno[to].push_back(std::move(n));
      break;
    }
    default: break;
  }
}

template <class R>
void EraseAt(std::vector<R>& list, size_t i) {
  // An index past the end is ignored, so a shorter parallel list loses nothing.
  if (i < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void RemoveMember(LstLists& l, int32_t kind, int32_t floor, size_t i) {
  switch (kind) {
    case kLstFooting: EraseAt(l.Footing, i); break;
    case kLstWall: EraseAt(l.Wall, i); break;
    case kLstRPlate:
      EraseAt(l.RPlate, i);
      EraseAt(l.RPlateVoid, i);
      break;
    case kLstSlab:
      EraseAt(l.Slab, i);
      EraseAt(l.SlabVoid, i);
      break;
    case kLstColumn: EraseAt(l.Column[floor], i); break;
    case kLstBColumn: EraseAt(l.BColumn[floor], i); break;
    case kLstGirder:
      EraseAt(l.Girder[floor], i);
      EraseAt(l.Nuno[floor], i);
      break;
    default: break;
  }
}

// Records of the kind's list on the floor (the single list for kinds
// without floors); 0 for a floor outside the lists or an unknown kind.
int32_t ListSize(const LstLists& l, int32_t kind, int32_t floor) {
  // Kinds outside kLstFooting..kLstBColumn give 0, so loops over them run no steps.
  if (kind < kLstFooting || kind > kLstBColumn) return 0;
  if (MemberKindHasFloors(kind) && !FloorOk(floor)) return 0;
  return LstCount(l, kind, floor);
}

}  // namespace

// Example with 20 rows: index 0 is column 1, row 1; index 25 is column 25 / 20 + 1 = 2, row 25 %
// 20 + 1 = 6.
MemberCell MemberCellOf(int32_t index) { return {index / kMemberGridRows + 1, index % kMemberGridRows + 1}; }

bool InMemberRange(int32_t index, const MemberCellRange& r) {
  const MemberCell c = MemberCellOf(index);
  // Cells count from 1, so the all-zero range never matches.
  return c.Col >= r.Left && c.Col <= r.Right && c.Row >= r.Top && c.Row <= r.Bottom;
}

std::string MemberKindCaption(int32_t kind) {
  switch (kind) {
    case kLstFooting: return "基礎";
    case kLstColumn: return "柱";
    case kLstGirder: return "梁";
    case kLstRPlate: return "耐圧版";
    case kLstSlab: return "スラブ";
    case kLstWall: return "壁";
    case kLstBColumn: return "基礎柱";
    default: return {};
  }
}

bool HasDuplicateNames(const std::vector<std::string>& names) {
  // Compares every pair and stops at the first equal pair.
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      if (names[i] == names[j]) return true;
  return false;
}

// --- floors ----------------------------------------------------------------

bool MemberKindHasFloors(int32_t kind) { return IsPerFloorKind(kind); }

int32_t MemberTableFloor(int32_t kind, int32_t floor, int32_t floorCount, int32_t basementFloors) {
  // Example: a column on floor 0 with 5 floors goes to 1, then to 2; a base column on floor 5 with
  // 1 basement floor is clamped to 3.
  if (floor < 1 || floor > floorCount) floor = 1;
  if ((kind == kLstColumn || kind == kLstBColumn) && floor == 1) floor = 2;
  if (kind == kLstBColumn && floor > basementFloors + 2) floor = basementFloors + 2;
  return floor;
}

int32_t MemberFloorUp(int32_t kind, int32_t floor, int32_t floorCount, int32_t basementFloors) {
  // Example: 5 floors and 1 basement floor, a base column on 3 goes to 4 and is clamped back to 3,
  // so it stays.
  floor = floor >= floorCount ? 1 : floor + 1;
  if ((kind == kLstColumn || kind == kLstBColumn) && floor == 1) floor = 2;
  if (kind == kLstBColumn && floor > basementFloors + 2) floor = basementFloors + 2;
  return floor;
}

int32_t MemberFloorDown(int32_t kind, int32_t floor, int32_t floorCount, int32_t basementFloors) {
  // Example: 5 floors and 1 basement floor, a base column on 2 wraps to 5 and then drops to 3; on
  // 3 it simply goes to 2.
  const bool wraps = floor <= 1 || ((kind == kLstColumn || kind == kLstBColumn) && floor == 2);
  floor = wraps ? floorCount : floor - 1;
  if (kind == kLstBColumn && floor == floorCount) floor = basementFloors + 2;
  return floor;
}

// --- copy and erase ----------------------------------------------------------

int32_t CopyMemberRange(LstLists& lists, int32_t kind, const MemberCellRange& range, int32_t sourceFloor,
                        int32_t targetFloor) {
  const bool perFloor = MemberKindHasFloors(kind);
  // Floors matter only for per-floor kinds; other kinds use their single list, and both floors are
  // then ignored.
  if (perFloor && (!FloorOk(sourceFloor) || !FloorOk(targetFloor))) return 0;
  // The source count is taken once: a copy within one list never copies
  // what it has just appended.
  const int32_t n = ListSize(lists, kind, sourceFloor);
  int32_t copied = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (!InMemberRange(i, range)) continue;
    // For kinds without floors the source floor is passed as the target, and AppendMember ignores
    // floors for them.
    AppendMember(lists, kind, sourceFloor, static_cast<size_t>(i), perFloor ? targetFloor : sourceFloor);
    ++copied;
  }
  return copied;
}

int32_t EraseMemberRange(LstLists& lists, int32_t kind, int32_t floor, const MemberCellRange& range) {
  int32_t erased = 0;
  // Going downward means an erase never shifts an index still to be visited: a range holding 2 and
  // 3 removes 3, then 2.
  for (int32_t i = ListSize(lists, kind, floor) - 1; i >= 0; --i) {
    if (!InMemberRange(i, range)) continue;
    RemoveMember(lists, kind, floor, static_cast<size_t>(i));
    ++erased;
  }
  return erased;
}

// --- print commands ------------------------------------------------------------

namespace {

// Which sheets a command asks for.
enum class Content { All, Basic, Rebar, Additions };

// N7, N11 and N15 print everything, N8, N12 and N16 only basic data, N9, N13 and N17 only rebar,
// and N18 only additions.
Content ContentOf(MemberPrintCommand cmd) {
  using C = MemberPrintCommand;
  switch (cmd) {
    case C::N7:
    case C::N11:
    case C::N15: return Content::All;
    case C::N8:
    case C::N12:
    case C::N16: return Content::Basic;
    case C::N9:
    case C::N13:
    case C::N17: return Content::Rebar;
    case C::N18: return Content::Additions;
  }
  return Content::All;
}

std::string Ending(Content c) {
  switch (c) {
    case Content::All: return "（全項目）";
    case Content::Basic: return "（基本データのみ）";
    case Content::Rebar: return "（鉄筋のみ）";
    case Content::Additions: return "（追加部のみ）";
  }
  return {};
}

bool AllKinds(MemberPrintCommand c) {
  return c == MemberPrintCommand::N7 || c == MemberPrintCommand::N8 || c == MemberPrintCommand::N9;
}
bool GivenFloor(MemberPrintCommand c) {
  using C = MemberPrintCommand;
  return c == C::N15 || c == C::N16 || c == C::N17 || c == C::N18;
}

// Kinds that have a rebar sheet of their own; the others carry their bars
// on the basic sheet.
bool HasRebarSheet(int32_t kind) {
  return kind == kLstFooting || kind == kLstColumn || kind == kLstGirder || kind == kLstBColumn;
}

MemberSheetRequest SheetsOf(Content c, int32_t kind, int32_t floor) {
  // Kind and floor are set; every sheet flag starts false.
  MemberSheetRequest r{kind, floor};
  switch (c) {
    case Content::All:
      r.Basic = true;
      r.Rebar = HasRebarSheet(kind);
      r.Additions = true;
      break;
    case Content::Basic: r.Basic = true; break;
    // A kind without its own rebar sheet prints its basic sheet instead, since its bars are on
    // that sheet.
    case Content::Rebar:
      r.Rebar = HasRebarSheet(kind);
      r.Basic = !r.Rebar;
      break;
    case Content::Additions: r.Additions = true; break;
  }
  return r;
}

}  // namespace

// Fewer full-width blanks follow the longer prefixes.
std::string MemberPrintCaption(MemberPrintCommand cmd) {
  using C = MemberPrintCommand;
  switch (cmd) {
    case C::N7: return "全部位印刷" + Blanks(8) + "全項目";
    case C::N8: return "全部位印刷" + Blanks(8) + "基本データのみ";
    case C::N9: return "全部位印刷" + Blanks(8) + "鉄筋のみ";
    case C::N11: return "部位毎印刷（全階）" + Blanks(4) + "全項目";
    case C::N12: return "部位毎印刷(全階）" + Blanks(4) + "基本データのみ";
    case C::N13: return "部位毎印刷（全階）" + Blanks(4) + "鉄筋のみ";
    case C::N15: return "部位毎印刷（指定階）" + Blanks(2) + "全項目";
    case C::N16: return "部位毎印刷（指定階）" + Blanks(2) + "基本データのみ";
    case C::N17: return "部位毎印刷（指定階）" + Blanks(2) + "鉄筋のみ";
    case C::N18: return "部位毎印刷（指定階）" + Blanks(2) + "追加部のみ";
  }
  return {};
}

std::string MemberPrintObjectName(MemberPrintCommand cmd) {
  using C = MemberPrintCommand;
  switch (cmd) {
    case C::N7: return "N7";
    case C::N8: return "N8";
    case C::N9: return "N9";
    case C::N11: return "N11";
    case C::N12: return "N12";
    case C::N13: return "N13";
    case C::N15: return "N15";
    case C::N16: return "N16";
    case C::N17: return "N17";
    case C::N18: return "N18";
  }
  return {};
}

std::string MemberPrintQuestion(MemberPrintCommand cmd, int32_t kind, const std::string& floorName) {
  const Content content = ContentOf(cmd);
  // The all-kinds commands ignore both kind and floorName.
  if (AllKinds(cmd)) {
    switch (content) {
      case Content::Basic: return "全部位を全階印刷します！<基本データのみ>";
      case Content::Rebar: return "全部位を全階印刷します！<鉄筋のみ>";
      default: return "全部位を全階印刷します！<全項目>";
    }
  }
  const std::string head = MemberKindCaption(kind) + "のデータを印刷します。";
  switch (kind) {
    case kLstFooting: return head + Blanks(5) + Ending(content);
    case kLstColumn:
    case kLstGirder:
    case kLstBColumn:
      // Per-floor kinds name the floor in brackets for given-floor commands and say all floors
      // otherwise.
      return head + (GivenFloor(cmd) ? "（" + floorName + "）" : std::string("（全階）")) + Ending(content);
    case kLstRPlate:
    case kLstSlab:
    case kLstWall: {
      // Their basic sheet carries the bars: every all-floors command and
      // the given-floor 全項目 name the whole sheet; the given-floor basic
      // and rebar commands say no more than the kind.
      const std::string blanks = Blanks(kind == kLstWall ? 7 : 5);
      if (cmd == MemberPrintCommand::N16 || cmd == MemberPrintCommand::N17) return head;
      if (cmd == MemberPrintCommand::N18) return head + blanks + Ending(Content::Additions);
      return head + blanks + Ending(Content::All);
    }
    // An unknown kind has an empty caption, so only the fixed part of head is left.
    default: return head;
  }
}

std::vector<MemberSheetRequest> MemberPrintPlan(MemberPrintCommand cmd, int32_t shownKind, int32_t curFloor,
                                                int32_t floorCount, int32_t basementFloors) {
  const Content content = ContentOf(cmd);
  std::vector<int32_t> kinds;
  if (AllKinds(cmd))
    for (int32_t k = kLstFooting; k <= kLstBColumn; ++k) kinds.push_back(k);
  else
    kinds.push_back(shownKind);
  // Floors past kLstMaxFloorEntry are never planned.
  const int32_t lastFloor = std::min(floorCount, kLstMaxFloorEntry);
  std::vector<MemberSheetRequest> plan;
  for (int32_t kind : kinds) {
    // Invalid kinds add no request.
    if (kind < kLstFooting || kind > kLstBColumn) continue;
    if (!MemberKindHasFloors(kind)) {
      // Kinds without floors get one request: on curFloor for given-floor commands, else on floor
      // 1.
      plan.push_back(SheetsOf(content, kind, GivenFloor(cmd) ? curFloor : 1));
      continue;
    }
    if (GivenFloor(cmd)) {
      plan.push_back(SheetsOf(content, kind, curFloor));
      continue;
    }
    // Girders start at floor 1, columns and base columns at 2, and base columns stop at basement +
    // 2. Example: 6 floors, 1 basement floor, N11 on base columns gives floors 2 and 3.
    const int32_t first = kind == kLstGirder ? 1 : 2;
    const int32_t last = kind == kLstBColumn ? std::min(lastFloor, basementFloors + 2) : lastFloor;
    for (int32_t f = first; f <= last; ++f) plan.push_back(SheetsOf(content, kind, f));
  }
  return plan;
}

}  // namespace vorb
