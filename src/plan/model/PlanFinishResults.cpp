/*
 * Reads and writes the plan editor's finishing data held in a FinishResults. The master set name
 * from the work folder's text file decides which set folder ReadFiniMasters searches, so it is
 * read first. Schedule rows are taken only from files whose length matches their count exactly.
 * The floor's result rows are read from "FiniFinal<floor>.vrb" and written back to it. The local
 * readers parse files as a little-endian Int32 count followed by fixed-size records.
 * WriteFiniFinal relabels rows from RoomTypeGroups before writing, and ReplaceRoomFinals swaps one
 * room's rows for the ones just calculated.
 */
#include "plan/model/PlanFinishResults.h"

#include <algorithm>
#include <cstring>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/UserIO.h"
#include "plan/model/PlanFileRead.h"

namespace vorb {

namespace fs = std::filesystem;

namespace {

constexpr size_t kRoomRecord = CpxRoom::kSize;
constexpr size_t kRoomTypeGroup = CpxRoom::kTypeGroup;  // after the name and the type text

// Assembles the four bytes low byte first, so bytes 01 02 00 00 give 513. The caller must leave
// four bytes from at, because nothing is checked here.
int32_t I32At(const std::vector<uint8_t>& b, size_t at) {
  uint32_t u = 0;
  for (int k = 3; k >= 0; --k) u = (u << 8) | b[at + static_cast<size_t>(k)];
  return static_cast<int32_t>(u);
}

// Sections of Int32 count + records from at; a section cut short keeps its
// whole records and ends the reading.
template <class R>
size_t ReadSection(const std::vector<uint8_t>& b, size_t at, std::vector<R>& out, bool& ended) {
  // With fewer than four bytes left there is no count, so reading stops here with ended set.
  if (at + 4 > b.size()) {
    ended = true;
    return at;
  }
  const int32_t count = I32At(b, at);
  at += 4;
  // A negative count runs no iteration, and the section is empty.
  for (int32_t i = 0; i < count; ++i) {
    if (at + R::kSize > b.size()) {
      ended = true;
      return at;
    }
    R r;
    std::memcpy(r.b.data(), b.data() + at, R::kSize);
    out.push_back(r);
    at += R::kSize;
  }
  return at;
}

// A counted file read whole; one whose count it cannot hold is named in
// an error message and gives no records.
template <class R>
std::vector<R> ReadRecords(const std::optional<fs::path>& file) {
  std::vector<R> out;
  ReadRawRecords(file, out);
  return out;
}

// The short strings of a names file (count + records of 1 + cap bytes).
std::vector<std::string> ReadNames(const fs::path& folder, const char* name, size_t cap) {
  std::vector<std::string> out;
  auto file = FindNoCase(folder, name);
  if (!file) return out;
  auto bytes = ReadFileBytes(*file);
  if (!bytes || bytes->size() < 4) return out;
  const int32_t count = I32At(*bytes, 0);
  // Record i starts at 4 + i × (cap + 1), so with cap 20 record 2 starts at byte 46. Reading stops
  // at the first record that runs past the end of the file.
  for (int32_t i = 0; i < count; ++i) {
    const size_t at = 4 + static_cast<size_t>(i) * (cap + 1);
    if (at + cap + 1 > bytes->size()) break;
    // The leading byte is the text length, clamped to cap so that a bad byte cannot read into the
    // next record.
    const size_t len = std::min<size_t>((*bytes)[at], cap);
    out.push_back(FromCp932(std::string_view(reinterpret_cast<const char*>(bytes->data() + at + 1), len)));
  }
  return out;
}

// A schedule file read only when its length is its count of rows of R.
template <class R>
void ReadExact(const fs::path& work, const std::string& name, std::vector<R>& out) {
  out.clear();
  auto file = FindNoCase(work, name);
  if (!file) return;
  auto bytes = ReadFileBytes(*file);
  if (!bytes || bytes->size() < 4) return;
  const int32_t count = I32At(*bytes, 0);
  // With 392-byte rows, a count of 3 needs exactly 1180 bytes. Any other length, or a negative
  // count, leaves out empty.
  if (count < 0 || bytes->size() != 4 + static_cast<size_t>(count) * R::kSize) return;
  bool ended = false;
  // The length check above means the whole section fits, so ended is not looked at.
  ReadSection(*bytes, 0, out, ended);
}

template <class R>
void ReadSixSections(const std::optional<fs::path>& file, std::array<std::vector<R>, 10>& lists) {
  for (auto& l : lists) l.clear();
  if (!file) return;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return;
  size_t at = 0;
  bool ended = false;
  // Sections fill groups 1 to 6 in order. Once one ends early, the later groups stay empty, and
  // groups 0 and 7 to 9 are always left cleared.
  for (size_t g = 1; g <= 6 && !ended; ++g) at = ReadSection(*bytes, at, lists[g], ended);
}

}  // namespace

void FiniResultRow::SetLabel(const std::string& utf8) {
  const std::string b = ToCp932(CutToBytes(utf8, 40));
  // Clears the length byte and all 40 text bytes first, so a shorter label leaves no tail of the
  // old one.
  std::fill(this->b.begin() + kLabel, this->b.begin() + kLabel + 41, uint8_t{0});
  this->b[kLabel] = static_cast<uint8_t>(b.size());
  std::copy(b.begin(), b.end(), this->b.begin() + kLabel + 1);
}

std::string FiniFinalFileName(int32_t floor) { return "FiniFinal" + std::to_string(floor) + ".vrb"; }

std::string ReadFiniMasterSetName(FinishResults& r, const fs::path& work) {
  r.MasterSetRefused = false;
  r.MasterSetName = kNewMasterSet;
  auto file = FindNoCase(work, "ComplexPFMD.txt");
  // A missing file, or a folder of that name, keeps the default set name and returns no message.
  if (!file || fs::is_directory(*file)) return "";
  auto bytes = ReadFileBytes(*file);
  if (!bytes) throw FileError(*file, DamagedFileMessage(*file));
  std::string line(bytes->begin(), bytes->end());
  // Only the first line is used; a file with no line break is taken whole.
  line = line.substr(0, line.find_first_of("\r\n"));
  const std::string name = FromCp932(line);
  // Besides separators and "..", the name must convert back to exactly the same bytes and must not
  // contain the three-byte sequence tested last.
  const bool strays = line.find('/') != std::string::npos || line.find('\\') != std::string::npos ||
                      line.find("..") != std::string::npos || ToCp932(name) != line ||
                      name.find("\xEF\xBF\xBD") != std::string::npos;
  if (strays) {
    r.MasterSetRefused = true;
    r.MasterSetName.clear();
    return "仕上マスタ名が正しくありません: " + PathText(*file);
  }
  r.MasterSetName = name;
  return "";
}

void ReadFiniLists(FinishResults& r, const fs::path& work, int32_t floor) {
  ReadExact(work, "FiniListRoom" + std::to_string(floor) + ".vrb", r.ListRooms);
  ReadExact(work, "FiniListBz" + std::to_string(floor) + ".vrb", r.ListMaterials);
}

void ReadFiniMasters(FinishResults& r, const fs::path& share) {
  r.KoujiNames = ReadNames(share, "FiniKouji.vrb", 100);
  r.UnitNames = ReadNames(share, "FiniUnit.vrb", 20);
  std::optional<fs::path> items, layers;
  if (!r.MasterSetRefused) {
    // Only a directory named "PFMD_" plus the set name, found without regard to case, supplies the
    // two master files. Otherwise both stay unset, and ReadSixSections leaves every group empty.
    if (auto set = FindNoCase(share, "PFMD_" + r.MasterSetName); set && fs::is_directory(*set)) {
      items = FindNoCase(*set, "FiniMaster1.vrb");
      layers = FindNoCase(*set, "FiniFukugouMaster1.vrb");
    }
  }
  ReadSixSections(items, r.MasterItems);
  ReadSixSections(layers, r.MasterLayers);
}

void ReadFiniFinal(FinishResults& r, const fs::path& work, int32_t floor) {
  r.Results.clear();
  // Entries below 2 leave Results empty without touching any file.
  if (floor < 2) return;
  r.Results = ReadRecords<FiniResultRow>(FindNoCase(work, FiniFinalFileName(floor)));
}

void WriteFiniFinal(FinishResults& r, const fs::path& work, int32_t floor, const WholeRecords& rooms) {
  if (floor < 2) return;
  const std::vector<std::string> groups = RoomTypeGroups(rooms);
  // A row whose room index falls outside the room records keeps its stored label.
  for (FiniResultRow& row : r.Results) {
    const int32_t room = row.Room();
    if (room >= 0 && static_cast<size_t>(room) < groups.size()) row.SetLabel(groups[static_cast<size_t>(room)]);
  }
  std::vector<uint8_t> out(4 + r.Results.size() * FiniResultRow::kSize);
  const auto n = static_cast<uint32_t>(r.Results.size());
  // The count is written low byte first, matching I32At. Two rows give a file of 4 + 2 × 824 =
  // 1652 bytes.
  for (size_t k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(n >> (8 * k));
  for (size_t i = 0; i < r.Results.size(); ++i)
    std::copy(r.Results[i].b.begin(), r.Results[i].b.end(), out.begin() + 4 + i * FiniResultRow::kSize);
  WriteFileAtomic(ResolveNoCase(work, FiniFinalFileName(floor)), out);
}

void ReplaceRoomFinals(FinishResults& r, int32_t room) {
  // Removing before appending puts the room's new rows after every other room's rows. The loop
  // copies each row, so RoomResults itself is unchanged.
  std::erase_if(r.Results, [room](const FiniResultRow& row) { return row.Room() == room; });
  for (FiniResultRow row : r.RoomResults) {
    row.SetLabel("");
    r.Results.push_back(row);
  }
}

std::vector<std::string> RoomTypeGroups(const WholeRecords& rooms) {
  std::vector<std::string> out;
  // Records smaller than a room record give no names, so WriteFiniFinal then relabels nothing.
  if (rooms.Size < kRoomRecord) return out;
  for (size_t i = 0; i < rooms.Count(); ++i) {
    const uint8_t* rec = rooms.Bytes.data() + i * rooms.Size;
    // Entry i of the result belongs to room i, which is the index that Room() holds in result
    // rows.
    const size_t len = std::min<size_t>(rec[kRoomTypeGroup], 40);
    out.push_back(FromCp932(std::string_view(reinterpret_cast<const char*>(rec + kRoomTypeGroup + 1), len)));
  }
  return out;
}

}  // namespace vorb
