/*
 * Builds, reads and converts the per-floor multiplier codes of room type groups, and keeps each
 * room's TypeGroup name in step with the group list. A code is "**" followed by one two-hex-digit
 * pair per floor entry from 2 on: PairAt finds a floor's pair, HexValue reads it, Hex2 writes it,
 * and TypeGroupLine sums every pair for the list line. Grouping, ungrouping, renaming and deleting
 * match groups and rooms by name only. Loading takes a floor's new file when there is one and
 * converts the older file otherwise; any conversion saves the new files of every floor.
 */
#include "plan/rooms/PlanRoomTypes.h"

#include <algorithm>
#include <cstdio>

#include "common/Cp932.h"
#include "common/Files.h"
#include "plan/model/PlanFiles.h"

namespace vorb {

namespace {

// Entries 2 … 100 give 99 pairs, so a new code is 2 + 198 = 200 characters, the size of the Code
// field.
constexpr int32_t kLastCodedFloor = 100;

// The position of floor entry n's pair in a code.
size_t PairAt(int32_t floor) { return 2 + 2 * static_cast<size_t>(floor - 2); }

// Only the low byte is written, in upper case: 250 gives "FA".
std::string Hex2(int32_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(v & 0xFF));
  return buf;
}

// A pair holding any character that is not a hex digit reads as 0 as a whole; "1A" gives 26.
int32_t HexValue(const std::string& pair) {
  int32_t v = 0;
  for (char c : pair) {
    v *= 16;
    if (c >= '0' && c <= '9') v += c - '0';
    else if (c >= 'A' && c <= 'F') v += c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') v += c - 'a' + 10;
    else return 0;
  }
  return v;
}

// Only spaces and tabs are stripped; an all-blank string gives an empty one.
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

std::string GTypeAssignFileName(int32_t floor) { return "FiniGTypeAsnNew" + std::to_string(floor) + ".vrb"; }

// For floor 3 the code begins "**0001" and the rest is "00". Floor 1, or any floor above 100,
// gives "00" everywhere.
std::string NewTypeCode(int32_t floor) {
  std::string code = "**";
  for (int32_t n = 2; n <= kLastCodedFloor; ++n) code += n == floor ? "01" : "00";
  return code;
}

// PairAt(2) is 2; floor 100 needs characters 198 and 199, so a shorter code gives 0 there instead
// of reading past its end.
int32_t TypeMultiplier(const std::string& code, int32_t floor) {
  if (floor < 2 || PairAt(floor) + 2 > code.size()) return 0;
  return HexValue(code.substr(PairAt(floor), 2));
}

std::string TypeGroupLine(const FiniGTypeAsnRec& g) {
  int32_t sum = 0;
  for (int32_t n = 2; n <= kLastCodedFloor; ++n) sum += TypeMultiplier(g.Code, n);
  return g.Name + " <*" + std::to_string(sum) + ">";
}

// A line without "<" is trimmed whole, because substr with npos takes everything.
std::string TypeNameOfLine(const std::string& line) { return Trimmed(line.substr(0, line.find('<'))); }

std::string ApplyFloorMultipliers(const std::string& code, int32_t floorCount,
                                  const std::vector<std::string>& rows, bool& capped) {
  capped = false;
  std::string head = "**";
  for (int32_t n = 2; n <= floorCount; ++n) {
    // Rows run downwards from the top floor: with floorCount 5, entry 5 reads rows[0] and entry 2
    // reads rows[3].
    const size_t r = static_cast<size_t>(floorCount - n);
    const std::string cell = r < rows.size() ? Trimmed(rows[r]) : std::string();
    if (cell.empty()) {
      head += "00";
      continue;
    }
    // Only a whole number counts; anything else leaves the floor out.
    if (!std::all_of(cell.begin(), cell.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
      head += "00";
      continue;
    }
    // The significant digits are counted before stoi is called, so a long digit string cannot
    // overflow it. "0007" has one digit and gives 7. "000" has none and gives 0, which is written
    // as "00".
    const size_t digits = cell.find_first_not_of('0') == std::string::npos ? 0 : cell.size() - cell.find_first_not_of('0');
    int32_t v = digits > 3 ? kMaxTypeMultiplier + 1 : std::stoi(cell);
    // For example, 300 sets capped and is stored as "01".
    if (v > kMaxTypeMultiplier) {
      capped = true;
      v = 1;
    }
    head += Hex2(v);
  }
  // "**" plus floorCount − 1 pairs is floorCount × 2 characters. The pairs of the higher floor
  // entries after them are kept unchanged.
  const size_t replaced = static_cast<size_t>(floorCount) * 2;
  return head + (code.size() > replaced ? code.substr(replaced) : std::string());
}

std::vector<std::string> GroupRoomsByType(std::vector<FiniGTypeAsnRec>& groups, std::vector<CpxRoom>& rooms,
                                          const std::vector<CpxListRow>& picks, const std::string& name,
                                          int32_t floor) {
  FiniGTypeAsnRec g;
  g.Name = CutToBytes(Trimmed(name), 40);
  g.Code = NewTypeCode(floor);
  std::vector<std::string> skipped;
  bool named = false;
  // If a room is picked twice, the second pick finds the new name already set and is reported as
  // already grouped.
  for (const CpxListRow& p : picks) {
    if (p.Index < 0 || static_cast<size_t>(p.Index) >= rooms.size()) continue;
    std::string& type = rooms[static_cast<size_t>(p.Index)].TypeGroup;
    if (!type.empty()) {
      skipped.push_back("この部屋は " + type + " というタイプ名で既にグループ化されています！");
      continue;
    }
    type = g.Name;
    named = true;
  }
  if (named) groups.push_back(g);
  return skipped;
}

void UngroupMarkedRooms(std::vector<CpxRoom>& rooms, const std::vector<CpxListRow>& picks) {
  for (const CpxListRow& p : picks)
    if (p.Code == -1 && p.Index >= 0 && static_cast<size_t>(p.Index) < rooms.size())
      rooms[static_cast<size_t>(p.Index)].TypeGroup.clear();
}

void RenameRoomTypeGroup(std::vector<FiniGTypeAsnRec>& groups, std::vector<CpxRoom>& rooms,
                         const std::string& from, const std::string& to) {
  const std::string name = CutToBytes(to, 40);
  for (FiniGTypeAsnRec& g : groups)
    if (g.Name == from) g.Name = name;
  for (CpxRoom& r : rooms)
    if (r.TypeGroup == from) r.TypeGroup = name;
}

void DeleteRoomTypeGroup(std::vector<FiniGTypeAsnRec>& groups, std::vector<CpxRoom>& rooms,
                         const std::string& name) {
  // Every group with that name is removed, not only the first one.
  std::erase_if(groups, [&](const FiniGTypeAsnRec& g) { return g.Name == name; });
  for (CpxRoom& r : rooms)
    if (r.TypeGroup == name) r.TypeGroup.clear();
}

std::string OldGTypeAssignFileName(int32_t floor) { return "FiniGTypeAsn" + std::to_string(floor) + ".vrb"; }

std::string ConvertOldTypeCode(const std::string& old) {
  std::string code = "**";
  // An old code "0213" becomes "**020103". A code that does not start with "0" gives "00" for each
  // character after the first.
  const bool digits = !old.empty() && old[0] == '0';
  for (size_t i = 1; i < old.size(); ++i) {
    const char ch = old[i];
    const int v = digits && ch >= '0' && ch <= '9' ? ch - '0' : 0;
    code += "0";
    code += static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10);
  }
  return code;
}

FiniGTypeAsnRec ConvertOldTypeGroup(const FiniOldGTypeAsnRec& old) {
  FiniGTypeAsnRec g;
  g.Word0 = old.Word0;
  g.Word1 = old.Word1;
  g.Name = old.Name;
  g.Code = ConvertOldTypeCode(old.Code);
  return g;
}

std::vector<std::vector<FiniGTypeAsnRec>> LoadGTypeAssign(const std::filesystem::path& work, int32_t floorCount,
                                                         bool* converted) {
  // Entry 0 is never filled. With floorCount 0 the result is two empty lists.
  std::vector<std::vector<FiniGTypeAsnRec>> out(static_cast<size_t>(std::max(floorCount, 1)) + 1);
  bool anyOld = false;
  for (int32_t f = 1; f <= floorCount; ++f) {
    auto& groups = out[static_cast<size_t>(f)];
    if (ExistsNoCase(work, GTypeAssignFileName(f))) {
      groups = ReadPlanFileWhole<FiniGTypeAsnRec>(work, GTypeAssignFileName(f));
    } else if (ExistsNoCase(work, OldGTypeAssignFileName(f))) {
      anyOld = true;
      for (const FiniOldGTypeAsnRec& old : ReadPlanFileWhole<FiniOldGTypeAsnRec>(work, OldGTypeAssignFileName(f)))
        groups.push_back(ConvertOldTypeGroup(old));
    }
  }
  if (converted) *converted = anyOld;
  // The converted groups are written at once, every floor's new file.
  if (anyOld) SaveGTypeAssign(work, out);
  return out;
}

void SaveGTypeAssign(const std::filesystem::path& work, const std::vector<std::vector<FiniGTypeAsnRec>>& groups) {
  // Entry 0 is skipped, so floor f always goes to the file named for f, written whole with its
  // count even when it holds no groups.
  for (size_t f = 1; f < groups.size(); ++f) {
    WriteCountedFile(ResolveNoCase(work, GTypeAssignFileName(static_cast<int32_t>(f))), groups[f]);
  }
}

}  // namespace vorb
