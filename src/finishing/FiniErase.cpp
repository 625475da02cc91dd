/*
 * Carries out the erase of what the finishing side added, one step per function, over the floor
 * list that EraseFloors gives. MarkFiniAddedMembers writes each plan object's Flag, which
 * DropOpeningsOfMarkedMembers reads. DropOpeningsOfMarkedMembers sets FixMark to -1 on the hosted
 * openings, and CompactOpeningList removes those openings. So the three must run in that order:
 * compacting first would find nothing marked. Clearing a floor's lists and deleting files from the
 * work folder are separate steps and read no mark.
 */
#include "finishing/FiniErase.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/Files.h"
#include "framing/MashiRules.h"
#include "plan/model/PlanFiles.h"

namespace vorb {

namespace {

// Lowers ASCII letters only and copies every other byte unchanged, so multi-byte file names are
// never altered by a locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

// rfind starting at 0 can only match at the front, so this is a prefix test that does not scan the
// rest of the name.
bool Begins(const std::string& lower, std::string_view prefix) { return lower.rfind(prefix, 0) == 0; }

// The files of other work or written just before the erase, and the shape
// keys by which the thickenings and slits follow their objects when the
// plan is made again: kept.
bool KeptByName(const std::string& lower) {
  // The prefixes are written in lower case because they are compared against the already-lowered
  // name.
  for (std::string_view p :
       {"complexpfmd", "complexformula", "finilist", "complexfinimashicong", "complexfiniregslit", "complexfiniploc"})
    if (Begins(lower, p)) return true;
  // These are whole-name matches, so each constant is lowered here before the comparison.
  for (const char* n : {"FiniFinal1.vrb", "FiniKouji.vrb", "FiniUnit.vrb", kMashiBasisFile, kSlitTypeFile, kSlitShiyoFile})
    if (lower == Lower(n)) return true;
  return false;
}

// The floor number a per-floor file carries right before ".vrb" (-1 none).
int32_t FloorOfName(const std::string& lower) {
  constexpr std::string_view ext = ".vrb";
  // The name must be longer than ".vrb" and end with it: "complexroom12.vrb" gives 12, while
  // ".vrb" alone or "x.txt" gives -1.
  if (lower.size() <= ext.size() || lower.compare(lower.size() - ext.size(), ext.size(), ext) != 0) return -1;
  const size_t end = lower.size() - ext.size();
  size_t start = end;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(lower[start - 1]))) --start;
  // No digits, a name that is all digits, or more than four digits gives -1. With at most four
  // digits, stoi cannot overflow: "fini12345.vrb" gives -1.
  if (start == end || start == 0 || end - start > 4) return -1;
  return std::stoi(lower.substr(start, end - start));
}

}  // namespace

std::vector<int32_t> EraseFloors(const PlanModel& m, int32_t floor) {
  std::vector<int32_t> out;
  // Any other value outside 1..FloorCount gives an empty list, and a FloorCount of 0 does too, so
  // every later step then does nothing.
  if (floor == kEraseAllFloors) {
    for (int32_t f = 1; f <= m.FloorCount; ++f) out.push_back(f);
  } else if (floor >= 1 && floor <= m.FloorCount) {
    out.push_back(floor);
  }
  return out;
}

bool IsFiniAddedMember(std::string_view name) {
  return (!name.empty() && name.front() == '-') || name.find('*') != std::string_view::npos;
}

void MarkFiniAddedMembers(PlanModel& m, const std::vector<int32_t>& floors) {
  for (int32_t f : floors)
    for (CpxPlanObject& o : m.Floor(f).PlanObjects) o.Flag = IsFiniAddedMember(o.Name) ? -1 : 0;
}

void RenumberRoomOpenings(std::vector<CpxRoom>& rooms, std::vector<CpxRoomOpening>& refs,
                          const std::vector<int32_t>& dropped) {
  std::vector<CpxRoomOpening> out;
  for (CpxRoom& r : rooms) {
    const auto first = static_cast<int32_t>(out.size());
    // A room's range is clamped to the reference list. References that lie in no room's range are
    // not copied, and overlapping ranges are copied once per room.
    const int32_t end = std::min(r.Openings.End, static_cast<int32_t>(refs.size()));
    for (int32_t k = std::max(r.Openings.First, 0); k < end; ++k) {
      CpxRoomOpening o = refs[static_cast<size_t>(k)];
      // For example, with dropped {2, 5}, a reference to opening 6 has two dropped indices below
      // it and becomes 4.
      o.Opening -= static_cast<int32_t>(std::count_if(dropped.begin(), dropped.end(), [&](int32_t j) { return j < o.Opening; }));
      out.push_back(o);
    }
    // The output is built room after room, so each new range is contiguous and follows the
    // previous room's.
    r.Openings = {first, static_cast<int32_t>(out.size())};
  }
  refs = std::move(out);
}

void DropOpeningsOfMarkedMembers(PlanModel& m, const std::vector<int32_t>& floors,
                                 const std::function<void(int32_t, int32_t)>& drop) {
  for (int32_t b : floors) {
    PlanFloor& fl = m.Floor(b);
    std::vector<int32_t> dropped;
    for (size_t mi = 0; mi < fl.PlanObjects.size(); ++mi) {
      if (fl.PlanObjects[mi].Flag != -1) continue;
      for (size_t j = 0; j < fl.FixAll.size(); ++j) {
        FixAllRec& o = fl.FixAll[j];
        // An opening already marked -1 is neither reported nor counted again, even when it is
        // linked to this member.
        if (o.FixLink != static_cast<int32_t>(mi) || o.FixMark == -1) continue;
        o.FixMark = -1;
        // Each earlier drop has taken one opening out of the list before it.
        if (drop) drop(b, static_cast<int32_t>(j) - static_cast<int32_t>(dropped.size()));
        dropped.push_back(static_cast<int32_t>(j));
      }
    }
    // Floors where nothing was dropped leave their room lists unread and unwritten.
    if (dropped.empty()) continue;
    std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(fl, kFiniRooms);
    std::vector<CpxRoomOpening> refs = ReadRoomList<CpxRoomOpening>(fl, kFiniRoomOpenings);
    RenumberRoomOpenings(rooms, refs, dropped);
    WriteRoomList(fl, kFiniRooms, rooms);
    WriteRoomList(fl, kFiniRoomOpenings, refs);
  }
}

void CompactOpeningList(PlanModel& m, const std::vector<int32_t>& floors) {
  // std::erase_if keeps the surviving openings in their order. The files are saved once for the
  // whole model, even when the floor list is empty.
  for (int32_t f : floors) std::erase_if(m.Floor(f).FixAll, [](const FixAllRec& o) { return o.FixMark == -1; });
  SaveMashiconFiles(m);
}

bool IsErasedFiniFile(std::string_view name, int32_t floor) {
  const std::string lower = Lower(name);
  // A name must pass the prefix test before the keep list is consulted.
  if (!Begins(lower, "complex") && !Begins(lower, "fini")) return false;
  if (KeptByName(lower)) return false;
  // For one floor, a name without a trailing floor number gives -1 and is kept.
  return floor == kEraseAllFloors || FloorOfName(lower) == floor;
}

std::vector<std::string> EraseFiniFiles(const std::filesystem::path& work, int32_t floor) {
  std::vector<std::filesystem::path> doomed;
  std::error_code ec;
  // An error on opening the folder or on stepping through it ends the listing quietly. Paths are
  // collected first so that removals do not disturb the iteration.
  for (std::filesystem::directory_iterator it(work, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    // When querying the entry fails, both tests read false and the entry is skipped.
    if (it->is_symlink(kind) || !it->is_regular_file(kind)) continue;
    if (IsErasedFiniFile(PathText(it->path().filename()), floor)) doomed.push_back(it->path());
  }
  std::vector<std::string> erased;
  for (const std::filesystem::path& p : doomed) {
    std::error_code rm;
    // A failed removal is left out of the result; its error code is not used further.
    if (DiskRemove(p, rm)) erased.push_back(PathText(p.filename()));
  }
  return erased;
}

void ClearFloorFiniLists(PlanFloor& fl) {
  // Each record's bytes are emptied but the Fini entries themselves stay, so their count does not
  // change.
  for (WholeRecords& w : fl.Fini) w.Bytes.clear();
  fl.OutFacedSecWork.Bytes.clear();
  fl.OutFacedSecGSWork.Bytes.clear();
  fl.OuterFaceLines.clear();
  fl.RoomEdit = RoomWork{};
}

}  // namespace vorb
