/*
 * Reads and writes each floor's steel list file: a member count and member records, then a shape
 * count and shape records, all checked against the file's length before decoding.
 * LoadSteelFloorLists merges every floor's file entries into its MemberTypes, keeps the shapes and
 * a copy of them, then builds the steel sections. SaveSteelFloorLists writes each floor back
 * without its Rebuilt entries, skipping floors whose file was refused on load.
 */
#include "plan/model/SteelFloorFiles.h"

#include <algorithm>

#include "common/Files.h"
#include "common/UserIO.h"
#include "plan/model/SteelSections.h"

namespace vorb {

std::string SteelFloorListName(int32_t floor) { return "SteelFloorList" + std::to_string(floor) + ".vrb"; }

std::vector<uint8_t> EncodeSteelFloorList(const std::vector<SteelMemberRec>& members,
                                          const std::vector<SteelShapeRec>& shapes) {
  std::vector<uint8_t> out;
  // The 8 bytes are the two counts.
  out.reserve(8 + members.size() * SteelMemberRec::kSize + shapes.size() * SteelShapeRec::kSize);
  AppendI32(out, static_cast<int32_t>(members.size()));
  AppendRecords(out, members);
  AppendI32(out, static_cast<int32_t>(shapes.size()));
  AppendRecords(out, shapes);
  return out;
}

SteelFloorList DecodeSteelFloorList(const fs::path& file, std::span<const uint8_t> bytes) {
  auto damaged = [&] { return FileError(file, DamagedFileMessage(file)); };
  if (bytes.size() < 8) throw damaged();
  const int32_t m = ReadI32At(bytes, 0);
  // Checking the count against the bytes left after both counts throws on a damaged count before
  // anything is resized.
  if (m < 0 || static_cast<uint64_t>(m) > (bytes.size() - 8) / SteelMemberRec::kSize) throw damaged();
  // The shape count follows directly after the member records.
  const size_t shapesAt = 4 + static_cast<size_t>(m) * SteelMemberRec::kSize;
  const int32_t p = ReadI32At(bytes, shapesAt);
  // The member check guarantees shapesAt + 4 is within the bytes, so this subtraction cannot wrap.
  if (p < 0 || static_cast<uint64_t>(p) > (bytes.size() - shapesAt - 4) / SteelShapeRec::kSize) throw damaged();
  SteelFloorList out;
  out.Members.resize(static_cast<size_t>(m));
  for (size_t i = 0; i < out.Members.size(); ++i) {
    SteelMemberRec& r = out.Members[i];
    DecodeRecord(bytes.subspan(4 + i * SteelMemberRec::kSize), r);
    // Each member's piece range must lie inside the shape list and hold at most kSteelMaxPlates
    // pieces; any other range rejects the whole file.
    const bool runFits = r.FirstPiece >= 0 && r.FirstPiece <= r.EndPiece && r.EndPiece <= p &&
                         r.EndPiece - r.FirstPiece <= kSteelMaxPlates;
    if (!runFits) throw damaged();
  }
  out.Shapes.resize(static_cast<size_t>(p));
  for (size_t i = 0; i < out.Shapes.size(); ++i)
    DecodeRecord(bytes.subspan(shapesAt + 4 + i * SteelShapeRec::kSize), out.Shapes[i]);
  return out;
}

std::optional<SteelFloorList> ReadSteelFloorList(const fs::path& folder, int32_t floor) {
  auto file = FindNoCase(folder, SteelFloorListName(floor));
  if (!file) return std::nullopt;
  auto bytes = ReadFileBytes(*file);
  // A file that cannot be read is treated like a missing one.
  if (!bytes) return std::nullopt;
  return DecodeSteelFloorList(*file, *bytes);
}

void WriteSteelFloorList(const fs::path& folder, int32_t floor, const std::vector<SteelMemberRec>& members,
                         const std::vector<SteelShapeRec>& shapes) {
  WriteFileAtomic(ResolveNoCase(folder, SteelFloorListName(floor)), EncodeSteelFloorList(members, shapes));
}

namespace {

bool OwnsPlates(const SteelMemberRec& r) { return r.SteelFlag != 0 || r.EndPiece > r.FirstPiece; }

// The file entry e merged into floor f's entries.
void MergeSteelEntry(std::vector<SteelMemberRec>& list, int32_t f, const SteelMemberRec& e) {
  auto rebuilt = [&](int32_t kind) {
    return std::find_if(list.begin(), list.end(),
                        [&](const SteelMemberRec& r) { return r.Rebuilt && r.Kind == kind && r.Name == e.Name; });
  };
  // On floor 2 and up, a kind-1 entry overwrites a rebuilt entry of kind 1 with the same name
  // instead of being added.
  if (e.Kind == 1 && f >= 2) {
    auto it = rebuilt(1);
    if (it != list.end()) {
      *it = e;
      return;
    }
  }
  // An entry with no size text and no plates, on floor 1 or of kind 2 to 5, is dropped when a
  // rebuilt entry of its kind and name is already present.
  const bool repeat = (f == 1 || (e.Kind >= 2 && e.Kind <= 5)) && e.SizeText.empty() && !OwnsPlates(e);
  if (repeat && rebuilt(e.Kind) != list.end()) return;
  list.push_back(e);
}

}  // namespace

void LoadSteelFloorLists(PlanModel& m) {
  for (int32_t f = 1; f <= m.FloorCount; ++f) {
    PlanFloor& fl = m.Floor(f);
    fl.SteelShapes.clear();
    // Reset on each load; a damaged file sets it, so saving leaves that floor's file untouched.
    fl.SteelFileRefused = false;
    try {
      if (auto file = ReadSteelFloorList(m.WorkFolder, f)) {
        for (const SteelMemberRec& e : file->Members) MergeSteelEntry(fl.MemberTypes, f, e);
        fl.SteelShapes = std::move(file->Shapes);
      }
    } catch (const FileError& e) {
      fl.SteelFileRefused = true;
      ShowError(e.what());
    }
    // The copy is taken after the load, so a refused or missing file leaves both the shapes and
    // the copy empty.
    fl.SteelShapeCopies = fl.SteelShapes;
  }
  BuildSteelSections(m);
}

void SaveSteelFloorLists(PlanModel& m) {
  for (int32_t f = 1; f <= m.FloorCount; ++f) {
    const PlanFloor& fl = m.Floor(f);
    if (fl.SteelFileRefused) continue;
    std::vector<SteelMemberRec> kept;
    for (const SteelMemberRec& r : fl.MemberTypes)
      if (!r.Rebuilt) kept.push_back(r);
    try {
      WriteSteelFloorList(m.WorkFolder, f, kept, fl.SteelShapes);
    } catch (const FileError& e) {
      ShowError(e.what());
      // A failed write stops the save, so later floors are not written.
      return;
    }
  }
}

}  // namespace vorb
