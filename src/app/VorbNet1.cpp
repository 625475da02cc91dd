/*
 * Joins the room and result-row files of several picked project folders into one new project
 * folder. ReadRecords parses a counted file and Counted writes one back. JoinMergeResults appends
 * each pick's rooms and rewrites every row's room index to the room's merged position.
 * RunResultMerge creates the folder, copies the base project into it, and overwrites the two
 * joined files. It removes the folder again if either of those steps fails.
 */
#include "app/VorbNet1.h"

#include <system_error>

#include "common/Files.h"
#include "common/Record.h"
#include "shell/FileInOut.h"
#include "shell/ProjectFolders.h"

namespace vorb {

namespace {

constexpr size_t kRoomBytes = 588;   // the room record the merged folder holds
constexpr size_t kRowBytes = 880;    // a result row
constexpr int64_t kMergeCapacity = 1'000'000;

struct RoomFile {
  const char* name;
  size_t size;
};
// The newest generation first; the fields used lie at the same offsets.
constexpr RoomFile kRoomFiles[] = {{"ComplexformulaFiniRoomFm4.vrb", 864},
                                   {"ComplexformulaFiniRoomFm3.vrb", 860},
                                   {"ComplexformulaFiniRoomFm2.vrb", kRoomBytes}};

// The records of a counted file of size-byte records (nothing when missing).
std::vector<std::vector<uint8_t>> ReadRecords(const fs::path& folder, const char* name, size_t size) {
  std::vector<std::vector<uint8_t>> out;
  auto file = FindNoCase(folder, name);
  if (!file) return out;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return out;
  if (bytes->size() < 4) throw FileError(*file, DamagedFileMessage(*file));
  const int32_t count = ReadI32At(*bytes, 0);
  // Dividing avoids a product that could overflow: a 1764-byte file (4 + 2 * 880) allows at most 2
  // rows. A missing or unreadable file gives nothing, but a present file with a bad count throws.
  if (count < 0 || count > kMergeCapacity || static_cast<size_t>(count) > (bytes->size() - 4) / size)
    throw FileError(*file, DamagedFileMessage(*file));
  for (size_t i = 0; i < static_cast<size_t>(count); ++i)
    out.emplace_back(bytes->begin() + static_cast<std::ptrdiff_t>(4 + i * size),
                     bytes->begin() + static_cast<std::ptrdiff_t>(4 + (i + 1) * size));
  return out;
}

std::vector<uint8_t> Counted(const std::vector<std::vector<uint8_t>>& records) {
  std::vector<uint8_t> out;
  AppendI32(out, static_cast<int32_t>(records.size()));
  for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

}  // namespace

std::string ReadMergeProjectName(const fs::path& folder) { return MarkerProjectName(folder); }

// A duplicate is reported before the capacity check, so re-picking at the limit gives
// AlreadyPicked.
PickCheck CheckMergePick(const std::vector<MergePickRec>& picks, const fs::path& folder, const std::string& name) {
  if (name.empty()) return PickCheck::NoProject;
  for (const auto& p : picks)
    if (p.Name == name && SameFolder(p.Folder, folder)) return PickCheck::AlreadyPicked;
  if (picks.size() >= kMergeMaxPicks) return PickCheck::TooMany;
  return PickCheck::Ok;
}

fs::path DefaultMergeDestination(const MergePickRec& base) { return base.Folder.parent_path(); }

std::string DefaultMergeFolderName(const MergePickRec& base) { return base.Name + "統合"; }

// offset is the number of rooms already merged, so pick-local index i becomes offset + i: after a
// first pick of 5 rooms, a second pick's index 2 becomes 7. A row whose index falls outside its
// own pick's rooms is counted as unmatched.
MergedResults JoinMergeResults(const std::vector<MergePickRec>& picks) {
  MergedResults out;
  for (const auto& pick : picks) {
    const size_t offset = out.Rooms.size();
    size_t rooms = 0;
    for (const auto& f : kRoomFiles) {
      if (!ExistsNoCase(pick.Folder, f.name)) continue;
      for (auto& r : ReadRecords(pick.Folder, f.name, f.size)) {
        r.resize(kRoomBytes);
        RecordWriter(r).I32(0, 0);  // the work mark
        out.Rooms.push_back(std::move(r));
        ++rooms;
      }
      // The search stops at the first existing room file, even one holding zero records.
      break;
    }
    for (auto& row : ReadRecords(pick.Folder, "FiniFinal1.vrb", kRowBytes)) {
      std::string name, type;
      int32_t index = 0;
      RecordReader in(row);
      in.Str(160, 100, name);
      // Rows with an empty name at 160 are dropped without being counted.
      if (name.empty()) continue;
      in.I32(152, index);
      if (index < 0 || static_cast<size_t>(index) >= rooms) {
        ++out.UnmatchedRows;
        continue;
      }
      const size_t merged = offset + static_cast<size_t>(index);
      std::string roomName;
      // The merged room's name at 28 is copied into the row at 49, and an empty type at 8 becomes
      // kMergeNoType.
      RecordReader(out.Rooms[merged]).Str(28, 100, roomName);
      in.Str(8, 40, type);
      RecordWriter w(row);
      w.I32(152, static_cast<int32_t>(merged));
      w.Str(49, 100, roomName);
      if (type.empty()) w.Str(8, 40, kMergeNoType);
      out.Rows.push_back(std::move(row));
    }
  }
  return out;
}

std::string MergeDoneMessage(const fs::path& merged, size_t picks, size_t unmatched) {
  std::string s = "結果集計データの統合が終了しました。\r\n統合物件数：" + std::to_string(picks) +
                  "\r\n統合データフォルダ：" + PathText(merged);
  if (unmatched > 0)
    s += "\r\n部屋の見つからない明細 " + std::to_string(unmatched) + " 行は統合されていません。";
  return s;
}

MergeOutcome RunResultMerge(const std::vector<MergePickRec>& picks, const fs::path& merged) {
  // No picks gives a default outcome: not done, with an empty message.
  if (picks.empty()) return {};
  if (picks.size() > kMergeMaxPicks) return {false, kMergeTooManyPicks};
  MergedResults joined;
  try {
    joined = JoinMergeResults(picks);
  } catch (const FileError& e) {
    return {false, e.what()};
  }
  std::error_code ec;
  // An existing destination is refused, so fail only ever removes a folder this call created.
  if (fs::exists(merged, ec) || !DiskMakeFolders(merged, ec))
    return {false, "統合データフォルダを作成できません。\r\n" + PathText(merged)};
  auto fail = [&](const std::string& why) {
    DiskRemoveTree(merged);
    return MergeOutcome{false, why};
  };
  if (!CopyProjectFolder(picks.front().Folder, merged, kCopyProjectCopy))
    return fail("統合元物件の複写に失敗しました。統合は中止されました。\r\n" + PathText(picks.front().Folder));
  try {
    WriteFileGroup(merged, {{"ComplexformulaFiniRoomFm2.vrb", Counted(joined.Rooms)},
                            {"FiniFinal1.vrb", Counted(joined.Rows)}});
  } catch (const FileError& e) {
    return fail(e.what());
  }
  return {true, MergeDoneMessage(merged, picks.size(), joined.UnmatchedRows)};
}

}  // namespace vorb
