/*
 * Loads and saves the member list files of the work folder, one kind at a time, and moves records
 * between those lists and the editor's edit copies. LoadLstFiles first reads the count block, then
 * cuts each kind's file into per-floor runs by those counts through LstFileReader. SaveLstFiles
 * writes the record files and then the count block. VisitKind maps a kind to its list, its edit
 * copy and, for girders and the two slab kinds, a parallel list and edit copy. The load, store,
 * copy and delete functions use FitParallel so that each parallel list has as many entries as its
 * main list and the same index reaches both.
 */
#include "lists/LstFiles.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "common/Files.h"
#include "common/UserIO.h"

namespace vorb {

namespace {

// Kinds without a parallel list.
struct NoParallel {};

// Caps the loops over per-floor arrays at the last entry they hold, however many floors the
// building has.
int32_t LastFloorEntry(int32_t floorCount) { return std::min(floorCount, kLstMaxFloorEntry); }

bool FloorInRange(int32_t floor) { return floor >= 0 && floor <= kLstMaxFloorEntry; }

// Calls f(list, editCopy, parallelList, parallelEdit) for the list of the
// kind (of floor for per-floor kinds); the parallel arguments are null
// pointers to NoParallel for kinds without one. False for an unknown kind
// or a floor outside the lists.
template <class F>
bool VisitKind(LstEditorState& st, int32_t kind, int32_t floor, F&& f) {
  // The floor is checked only for per-floor kinds. Footing, pressure slab, slab and wall ignore
  // it, so any floor value reaches their single list.
  auto& L = st.Lists;
  auto& E = st.Edit;
  // The pointers are typed but null, so a generic lambda can test the pointee type with if
  // constexpr and never dereference them for kinds without a parallel list.
  std::vector<NoParallel>* noList = nullptr;
  NoParallel* noEdit = nullptr;
  if (IsPerFloorKind(kind) && !FloorInRange(floor)) return false;
  switch (kind) {
    case kLstFooting: f(L.Footing, E.Footing, noList, noEdit); return true;
    case kLstColumn: f(L.Column[floor], E.Column, noList, noEdit); return true;
    case kLstGirder: f(L.Girder[floor], E.Girder, &L.Nuno[floor], &E.Nuno); return true;
    case kLstRPlate: f(L.RPlate, E.RPlate, &L.RPlateVoid, &E.RPlateVoid); return true;
    case kLstSlab: f(L.Slab, E.Slab, &L.SlabVoid, &E.SlabVoid); return true;
    case kLstWall: f(L.Wall, E.Wall, noList, noEdit); return true;
    case kLstBColumn: f(L.BColumn[floor], E.BColumn, noList, noEdit); return true;
    default: return false;
  }
}

template <class F>
bool VisitKind(const LstEditorState& st, int32_t kind, int32_t floor, F&& f) {
  // Lets read-only callers use the same dispatch. Every lambda passed through this overload in
  // this file only reads the list.
  return VisitKind(const_cast<LstEditorState&>(st), kind, floor, std::forward<F>(f));
}

// A new parallel entry for a record that lacks one.
template <class P>
P NewParallel() {
  // Girder and void entries start from their own constructors' defaults, and any other type starts
  // value-initialised.
  if constexpr (std::is_same_v<P, NunoLstEntry>) return NewNunoLstEntry();
  else if constexpr (std::is_same_v<P, VoidLstRec>) return NewVoidLstRec();
  else return P{};
}

// Gives the parallel list exactly n entries (new ones where missing).
template <class P>
void FitParallel(std::vector<P>& par, size_t n) {
  // Truncates or pads. For example, 3 slabs with 5 void records drops the last 2, and 3 slabs with
  // 1 void record adds 2 new ones.
  if (par.size() > n) par.resize(n);
  while (par.size() < n) par.push_back(NewParallel<P>());
}

// Reads consecutive runs of records from one file of the work folder.
// Only whole records are taken: a file shorter than its counts yields the
// records it holds and is reported once as damaged.
class LstFileReader {
 public:
  LstFileReader(const fs::path& folder, const char* name) {
    auto found = FindNoCase(folder, name);
    // A missing file leaves bytes_ empty. Take then does nothing, Exists is false and Report
    // returns true without a message.
    if (!found) return;
    path_ = *found;
    try {
      bytes_ = ReadFileBytes(path_);
    } catch (const FileError&) {
      // A file that cannot be read counts as existing but empty and damaged, so every Take yields
      // no records and Report shows the message.
      bytes_ = std::vector<uint8_t>();
      damaged_ = true;
    }
  }

  bool Exists() const { return bytes_.has_value(); }
  bool Damaged() const { return damaged_; }
  const fs::path& Path() const { return path_; }

  template <class R>
  void Take(int64_t count, std::vector<R>& out) {
    if (!bytes_) return;
    // A negative count consumes nothing and only marks the file damaged.
    if (count < 0) {
      damaged_ = true;
      return;
    }
    // Only whole records are counted. With 2.5 records left and count 4, n is 2 and the half
    // record is never decoded.
    const size_t avail = (bytes_->size() - pos_) / R::kSize;
    const size_t n = static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(avail)));
    std::span<const uint8_t> b(*bytes_);
    for (size_t i = 0; i < n; ++i) out.push_back(DecodeRecord<R>(b.subspan(pos_ + i * R::kSize)));
    pos_ += n * R::kSize;
    if (n < static_cast<size_t>(count)) {
      damaged_ = true;
      // Jumps to the end so that the runs of later floors take nothing instead of records shifted
      // out of line.
      pos_ = bytes_->size();
    }
  }

  // Reports a damaged file; true when it was intact.
  bool Report() const {
    // Shows at most one message per reader, however many runs came up short.
    if (damaged_) ShowError(DamagedFileMessage(path_));
    return !damaged_;
  }

 private:
  fs::path path_;
  std::optional<std::vector<uint8_t>> bytes_;
  size_t pos_ = 0;
  bool damaged_ = false;
};

// Reads the count block; a short block keeps the counts it holds (the rest
// read as 0) and is reported.
bool LoadLstHeader(SecNumLstHeader& header, const fs::path& folder) {
  // Zero counts when the file is absent, so every list then loads empty, and an absent file still
  // counts as intact.
  header = SecNumLstHeader{};
  auto found = FindNoCase(folder, kSecNumLstFile);
  if (!found) return true;
  // A short file fills the front of this zeroed buffer. Counts past its end decode as 0, and the
  // full-size buffer keeps DecodeRecord in bounds.
  std::vector<uint8_t> image(SecNumLstHeader::kSize, 0);
  bool intact = true;
  try {
    auto bytes = ReadFileBytes(*found);
    if (bytes) {
      std::copy_n(bytes->begin(), std::min(bytes->size(), image.size()), image.begin());
      intact = bytes->size() >= SecNumLstHeader::kSize;
    }
  } catch (const FileError&) {
    intact = false;
  }
  DecodeRecord(std::span<const uint8_t>(image), header);
  if (!intact) ShowError(DamagedFileMessage(*found));
  return intact;
}

template <class R>
bool LoadFlat(std::vector<R>& list, const fs::path& folder, const char* name, int32_t count) {
  // Cleared first, so a missing file leaves an empty list, not the previous contents.
  list.clear();
  LstFileReader in(folder, name);
  in.Take(count, list);
  return in.Report();
}

template <class R>
bool LoadPerFloor(LstFloorLists<R>& lists, const fs::path& folder, const char* name, int32_t firstFloor,
                  int32_t lastFloor, const std::array<int32_t, kLstMaxFloorEntry + 1>& counts) {
  // The file is the floors' runs written back to back from firstFloor upward. All floors are
  // emptied first, then each takes its count in that order.
  for (int32_t f = firstFloor; f <= lastFloor; ++f) lists[f].clear();
  LstFileReader in(folder, name);
  for (int32_t f = firstFloor; f <= lastFloor; ++f) in.Take(counts[f], lists[f]);
  return in.Report();
}

// The void records of a slab kind: one per main record.
bool LoadVoids(std::vector<VoidLstRec>& voids, size_t mainCount, const fs::path& folder, const char* name,
               int32_t count) {
  voids.clear();
  LstFileReader in(folder, name);
  // Only a file that exists is read and reported. Otherwise FitParallel below gives every main
  // record a new void entry.
  bool intact = true;
  if (in.Exists()) {
    in.Take(count, voids);
    intact = in.Report();
  }
  FitParallel(voids, mainCount);
  return intact;
}

// Must run after the girders are loaded. Each floor's entries are read by GirderCount and then
// fitted to that floor's girder list, which also covers a missing file.
bool LoadNuno(LstLists& L, const fs::path& folder, int32_t last) {
  LstFileReader in(folder, kNunoLstFile);
  for (int32_t f = 1; f <= last; ++f) {
    L.Nuno[f].clear();
    in.Take(L.LstHeader.GirderCount[f], L.Nuno[f]);
    FitParallel(L.Nuno[f], L.Girder[f].size());
  }
  return in.Exists() ? in.Report() : true;
}

// --- save --------------------------------------------------------------

// A floor's base columns fitted to n records: empty ones added at the end,
// surplus ones dropped from it.
void FitBColumns(std::vector<BColumnLstRec>& bcols, int64_t n) {
  // A negative count is treated as zero records.
  const size_t want = static_cast<size_t>(std::max<int64_t>(n, 0));
  if (bcols.size() > want) bcols.resize(want);
  while (bcols.size() < want) bcols.push_back(BColumnLstRec{});
}

void NormaliseSlot(RebarSlot& s) {
  // A bar count without a bar kind is dropped, so an emptied kind never leaves a stray count in
  // the file.
  if (s.Kind1 == 0) s.Count1 = 0;
  if (s.Kind2 == 0) s.Count2 = 0;
}

template <class Arr>
void NormaliseSlots(Arr& slots) {
  for (auto& s : slots) NormaliseSlot(s);
}

void Normalise(FootingLstRec& r) { NormaliseSlots(r.Slots); }
void Normalise(ColumnLstRec& r) { NormaliseSlots(r.Slots); }
void Normalise(GirderLstRec& r) { NormaliseSlots(r.Slots); }
void Normalise(SlabLstBase& r) { NormaliseSlots(r.Slots); }
void Normalise(WallLstRec& r) { NormaliseSlots(r.Slots); }
void Normalise(VoidLstRec& r) {
  NormaliseSlots(r.PairSlots);
  NormaliseSlots(r.TieSlots);
}
void Normalise(BColumnLstRec& r) {
  // Slots 3, 4, 5 and 10 are not edited on a base column.
  for (int n : {1, 2, 6, 7, 8, 9}) NormaliseSlot(r.Slots[n - 1]);
}

// Normalises the records, reports those without a name, and appends them.
template <class R>
void PrepareList(std::vector<uint8_t>& out, std::vector<R>& list, int32_t kind, bool checkNames,
                 const std::string& floorName) {
  // Positions in the message are numbered from 1, so the first record is reported as 1.
  for (size_t i = 0; i < list.size(); ++i) {
    Normalise(list[i]);
    if (checkNames && list[i].Name.empty())
      ShowMessage(EmptyLstNameMessage(kind, static_cast<int32_t>(i + 1), floorName));
  }
  AppendRecords(out, list);
}

std::string FloorName(const LstFloors& floors, int32_t f) {
  // Gives an empty prefix for a floor without a name, and the message then starts with the kind
  // alone.
  return f >= 0 && static_cast<size_t>(f) < floors.FloorNames.size() ? floors.FloorNames[f] : std::string();
}

void WriteLstFile(const fs::path& folder, const char* name, const std::vector<uint8_t>& bytes) {
  WriteFileAtomic(ResolveNoCase(folder, name), bytes);
}

void SaveVoids(const fs::path& folder, const char* name, std::vector<VoidLstRec>& voids, size_t mainCount) {
  // Fitted to the main list before writing, so the void file holds one entry per main record and
  // reads back with the main count.
  FitParallel(voids, mainCount);
  for (auto& v : voids) Normalise(v);
  std::vector<uint8_t> out;
  AppendRecords(out, voids);
  WriteLstFile(folder, name, out);
}

void SaveKindFiles(LstLists& L, int32_t kind, const fs::path& folder, const LstFloors& floors) {
  // Updates the counts in the header in memory only. SaveLstFiles writes the header after this
  // returns.
  const int32_t last = LastFloorEntry(floors.FloorCount);
  auto& H = L.LstHeader;
  std::vector<uint8_t> out;
  switch (kind) {
    case kLstFooting:
      PrepareList(out, L.Footing, kind, true, {});
      WriteLstFile(folder, kFootingLstFile, out);
      H.FootingCount = static_cast<int32_t>(L.Footing.size());
      break;
    case kLstColumn: {
      // The base-column file is split by the counts it was written with:
      // read it by them before they change.
      std::optional<LstFloorLists<BColumnLstRec>> bcols;
      if (ExistsNoCase(folder, kBColumnLstFile)) {
        bcols.emplace();
        // At this point H.ColumnCount still holds the counts the base-column file was split by.
        // The loop below overwrites them.
        LoadPerFloor(*bcols, folder, kBColumnLstFile, 2, last, H.ColumnCount);
      }
      // Columns start at floor 2, and floor 1 never holds any (FixLstFloor moves both column kinds
      // off it).
      for (int32_t f = 2; f <= last; ++f) {
        PrepareList(out, L.Column[f], kind, true, FloorName(floors, f));
        H.ColumnCount[f] = static_cast<int32_t>(L.Column[f].size());
      }
      WriteLstFile(folder, kColumnLstFile, out);
      if (bcols) {
        // The base columns held in memory for these floors are replaced by the ones read from the
        // file and aligned to the new column lists. Names are not checked here.
        AlignBColumnLists(*bcols, L.Column, floors.FloorCount, floors.BasementFloors);
        std::vector<uint8_t> bout;
        for (int32_t f = 2; f <= last; ++f) {
          L.BColumn[f] = (*bcols)[f];
          PrepareList(bout, L.BColumn[f], kLstBColumn, false, {});
        }
        WriteLstFile(folder, kBColumnLstFile, bout);
      }
      break;
    }
    case kLstGirder: {
      std::vector<uint8_t> nuno;
      // The girder entries of all floors are written in the same floor order as the girders and
      // fitted to their counts, because LoadNuno reads them back by GirderCount.
      for (int32_t f = 1; f <= last; ++f) {
        PrepareList(out, L.Girder[f], kind, true, FloorName(floors, f));
        H.GirderCount[f] = static_cast<int32_t>(L.Girder[f].size());
        FitParallel(L.Nuno[f], L.Girder[f].size());
        AppendRecords(nuno, L.Nuno[f]);
      }
      WriteLstFile(folder, kGirderLstFile, out);
      WriteLstFile(folder, kNunoLstFile, nuno);
      break;
    }
    case kLstRPlate:
      PrepareList(out, L.RPlate, kind, true, {});
      WriteLstFile(folder, kRPlateLstFile, out);
      H.RPlateCount = static_cast<int32_t>(L.RPlate.size());
      SaveVoids(folder, kRPlateVoidLstFile, L.RPlateVoid, L.RPlate.size());
      break;
    case kLstSlab:
      PrepareList(out, L.Slab, kind, true, {});
      WriteLstFile(folder, kSlabLstFile, out);
      H.SlabCount = static_cast<int32_t>(L.Slab.size());
      SaveVoids(folder, kSlabVoidLstFile, L.SlabVoid, L.Slab.size());
      break;
    case kLstWall:
      PrepareList(out, L.Wall, kind, true, {});
      WriteLstFile(folder, kWallLstFile, out);
      H.WallCount = static_cast<int32_t>(L.Wall.size());
      break;
    case kLstBColumn:
      // Base columns are counted by the column counts: each floor holds as
      // many records as it has columns, so that the file reads back whole.
      // Only the floors that carry base columns are checked for names.
      for (int32_t f = 2; f <= last; ++f) {
        FitBColumns(L.BColumn[f], H.ColumnCount[f]);
        PrepareList(out, L.BColumn[f], kind, f <= floors.BasementFloors + 2, FloorName(floors, f));
      }
      WriteLstFile(folder, kBColumnLstFile, out);
      break;
    default:
      break;
  }
}

bool StartsWithLetter(const std::string& s, char upper) {
  // An ASCII case-insensitive test of the first byte. For 'F', upper - 'A' + 'a' gives 'f'.
  return !s.empty() && (s[0] == upper || s[0] == static_cast<char>(upper - 'A' + 'a'));
}

}  // namespace

// --- files -------------------------------------------------------------

bool LoadLstFiles(LstLists& lists, int32_t kind, const fs::path& workFolder, int32_t floorCount) {
  auto& L = lists;
  // The count block is reread on every load, even though only the files of the requested kind
  // follow. Each loader's result is AND-ed into intact.
  bool intact = LoadLstHeader(L.LstHeader, workFolder);
  const auto& H = L.LstHeader;
  const int32_t last = LastFloorEntry(floorCount);
  switch (kind) {
    case kLstFooting:
      intact &= LoadFlat(L.Footing, workFolder, kFootingLstFile, H.FootingCount);
      break;
    case kLstColumn:
      intact &= LoadPerFloor(L.Column, workFolder, kColumnLstFile, 2, last, H.ColumnCount);
      break;
    case kLstGirder:
      intact &= LoadPerFloor(L.Girder, workFolder, kGirderLstFile, 1, last, H.GirderCount);
      intact &= LoadNuno(L, workFolder, last);
      break;
    case kLstRPlate:
      intact &= LoadFlat(L.RPlate, workFolder, kRPlateLstFile, H.RPlateCount);
      intact &= LoadVoids(L.RPlateVoid, L.RPlate.size(), workFolder, kRPlateVoidLstFile, H.RPlateCount);
      break;
    case kLstSlab:
      intact &= LoadFlat(L.Slab, workFolder, kSlabLstFile, H.SlabCount);
      intact &= LoadVoids(L.SlabVoid, L.Slab.size(), workFolder, kSlabVoidLstFile, H.SlabCount);
      break;
    case kLstWall:
      intact &= LoadFlat(L.Wall, workFolder, kWallLstFile, H.WallCount);
      break;
    case kLstBColumn:
      // Base columns are split by the column counts, matching how the save case writes them.
      intact &= LoadPerFloor(L.BColumn, workFolder, kBColumnLstFile, 2, last, H.ColumnCount);
      break;
    default:
      break;
  }
  return intact;
}

bool SaveLstFiles(LstLists& lists, int32_t kind, const fs::path& workFolder, const LstFloors& floors) {
  try {
    // Any FileError from a record file skips the count block write. Exceptions of other types are
    // not caught here.
    SaveKindFiles(lists, kind, workFolder, floors);
    WriteLstFile(workFolder, kSecNumLstFile, EncodeRecord(lists.LstHeader));
  } catch (const FileError& e) {
    // The count block is written last, so a failed record file never
    // leaves counts that do not match the files.
    ShowError(e.what());
    return false;
  }
  return true;
}

BColumnLstRec ColumnToBColumn(const ColumnLstRec& c) {
  BColumnLstRec b;
  // Copies only the ColumnHead part of the column. Bars and the fields after it are set below.
  static_cast<ColumnHead&>(b) = c;
  // Of the bars a base column takes only the main bars, the hoop (from the
  // column's base-column hoop slot) and, with width ties, their two slots;
  // the width-tie switch itself stays at its default.
  b.Slots = {};
  b.BCHaba = 0;
  b.Slots[0] = c.Slots[0];
  b.Slots[1] = c.Slots[1];
  b.Slots[5] = c.Slots[9];
  if (c.BCHaba == 0) {
    b.Slots[7] = c.Slots[7];
    b.Slots[8] = c.Slots[8];
  }
  // Both heights start at kBColumnToTop, whatever the column had.
  b.BaseTop = kBColumnToTop;
  b.MainBarRise = kBColumnToTop;
  return b;
}

void AlignBColumnLists(LstFloorLists<BColumnLstRec>& bcols, const LstFloorLists<ColumnLstRec>& cols,
                       int32_t floorCount, int32_t basementFloors) {
  // Floors above basementFloors + 2 keep their records by position and are only fitted to the
  // number of columns.
  const int32_t last = LastFloorEntry(floorCount);
  for (int32_t f = 2; f <= last; ++f) {
    auto& held = bcols[f];
    const auto& columns = cols[f];
    if (f > basementFloors + 2) {
      FitBColumns(held, static_cast<int64_t>(columns.size()));
      continue;
    }
    // Basement floors are rebuilt in column order. With columns C1, C2, C3 and held C2, C9, C2 is
    // kept, C1 and C3 come from ColumnToBColumn and C9 is dropped. Two columns with one name both
    // get the first held match.
    std::vector<BColumnLstRec> rebuilt;
    rebuilt.reserve(columns.size());
    for (const ColumnLstRec& c : columns) {
      auto it = std::find_if(held.begin(), held.end(), [&](const BColumnLstRec& b) { return b.Name == c.Name; });
      rebuilt.push_back(it != held.end() ? *it : ColumnToBColumn(c));
    }
    held = std::move(rebuilt);
  }
}

std::string EmptyLstNameMessage(int32_t kind, int32_t n, const std::string& floorName) {
  std::string subject;
  switch (kind) {
    case kLstFooting: subject = "独立基礎の"; break;
    case kLstColumn: subject = floorName + "柱の"; break;
    case kLstGirder: subject = floorName + "梁の"; break;
    case kLstRPlate: subject = "耐圧版の"; break;
    case kLstSlab: subject = "スラブの"; break;
    case kLstWall: subject = "壁の"; break;
    case kLstBColumn: subject = floorName + "基礎柱の"; break;
    default: break;
  }
  // n is the 1-based position that PrepareList passes in.
  return subject + std::to_string(n) + "番目に空文字の名称が登録されています。\r\n" +
         "正しい名称を入力するか、データを抹消するかしてください。";
}

// --- counts, floors, names ---------------------------------------------

int32_t LstCount(const LstLists& lists, int32_t kind, int32_t curFloor) {
  // A per-floor kind outside the floor entries counts 0, and an unknown kind counts 1.
  const auto& L = lists;
  const bool floorOk = FloorInRange(curFloor);
  switch (kind) {
    case kLstFooting: return static_cast<int32_t>(L.Footing.size());
    case kLstColumn: return floorOk ? static_cast<int32_t>(L.Column[curFloor].size()) : 0;
    case kLstGirder: return floorOk ? static_cast<int32_t>(L.Girder[curFloor].size()) : 0;
    case kLstRPlate: return static_cast<int32_t>(L.RPlate.size());
    case kLstSlab: return static_cast<int32_t>(L.Slab.size());
    case kLstWall: return static_cast<int32_t>(L.Wall.size());
    case kLstBColumn: return floorOk ? static_cast<int32_t>(L.BColumn[curFloor].size()) : 0;
    default: return 1;
  }
}

void FixLstFloor(LstEditorState& st, int32_t& curFloor, int32_t floorCount, int32_t basementFloors) {
  // A floor out of 1..floorCount falls to 1. For base columns with basementFloors 1, floor 4
  // exceeds 3 and becomes 2. The result is also kept as LstCopyFloor.
  if (curFloor <= 0 || curFloor > floorCount) curFloor = 1;
  if (curFloor == 1 && (st.LstKind == kLstColumn || st.LstKind == kLstBColumn)) curFloor = 2;
  if (st.LstKind == kLstBColumn && curFloor > basementFloors + 2) curFloor = 2;
  st.LstCopyFloor = curFloor;
}

std::string LstNamePrefixMessage(int32_t kind, const std::string& name) {
  // An empty result means the name is accepted. Kinds other than footings, columns and base
  // columns are never checked.
  switch (kind) {
    case kLstFooting:
      return StartsWithLetter(name, 'F') ? std::string() : "基礎名は f か F を先頭につけてください";
    case kLstColumn:
      return StartsWithLetter(name, 'C') ? std::string() : "柱名は c か C を先頭につけてください";
    case kLstBColumn:
      return StartsWithLetter(name, 'C') ? std::string() : "基礎柱名は c か C を先頭につけてください";
    default:
      return {};
  }
}

int32_t FindLstByName(const LstEditorState& st, const std::string& name, int32_t floor, int32_t curFloor) {
  // "=" or "-" means the record just before the current one. At index 0 there is none.
  if (name == "=" || name == "-") return st.LstIndex > 0 ? st.LstIndex - 1 : kLstNotFound;
  const std::string refusal = LstNamePrefixMessage(st.LstKind, name);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return kLstNameRefused;
  }
  int32_t result = kLstNotFound;
  // Keeps the last matching index. The current record on the current floor is skipped, so a record
  // keeping its own name is not reported as taken.
  VisitKind(st, st.LstKind, floor, [&](auto& list, auto&, auto*, auto*) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].Name != name) continue;
      if (static_cast<int32_t>(i) == st.LstIndex && floor == curFloor) continue;
      result = static_cast<int32_t>(i);
    }
  });
  return result;
}

bool CopyLstRecord(LstEditorState& st, int32_t sourceIndex, int32_t sourceFloor, int32_t curFloor) {
  const int32_t kind = st.LstKind;
  bool copied = false;
  VisitKind(st, kind, sourceFloor, [&](auto& list, auto& edit, auto* parList, auto* parEdit) {
    // An index outside the source floor's list copies nothing and stores nothing.
    if (sourceIndex < 0 || static_cast<size_t>(sourceIndex) >= list.size()) return;
    const auto& src = list[sourceIndex];
    using P = std::remove_pointer_t<decltype(parEdit)>;
    if constexpr (std::is_same_v<P, VoidLstRec>) {
      // Refused before anything changes: the edit copy stays as it was.
      FitParallel(*parList, list.size());
      const VoidLstRec& srcVoid = (*parList)[sourceIndex];
      // The check runs before the question and before any assignment. A refusal returns with
      // copied still false.
      if (VoidFlag(kind, srcVoid) != VoidFlag(kind, *parEdit)) {
        ShowMessage(kind == kLstRPlate ? "通常の耐圧版とボイド耐圧版間でコピーはできません。"
                                       : "通常のスラブとボイドスラブ間でコピーはできません。");
        return;
      }
      const bool withOpenings = UI().Ask(MsgKind::Confirmation, "開口部もコピーしますか？", Buttons::YesNo,
                                         Answer::Yes, false) == Answer::Yes;
      *parEdit = srcVoid;
      if (!withOpenings) ClearOpenings(*parEdit);
    }
    // The target keeps its own name. Only the record body comes from the source.
    const std::string name = edit.Name;
    edit = src;
    if constexpr (std::is_same_v<P, NunoLstEntry>) {
      // When a name starting with F takes a girder whose name does not, CalDo is set to 1 on the
      // copy.
      if (!name.empty() && !src.Name.empty() && StartsWithLetter(name, 'F') && !StartsWithLetter(src.Name, 'F'))
        edit.CalDo = 1;
      FitParallel(*parList, list.size());
      *parEdit = (*parList)[sourceIndex];
    }
    edit.Name = name;
    copied = true;
  });
  // Stored at LstIndex on curFloor. An index past the end appends the copy as a new record.
  if (copied) StoreLstRecord(st, st.LstIndex, curFloor);
  return copied;
}

void ClearLstRecord(LstEditorState& st) {
  // Parallel edit copies get their constructors' defaults rather than value-initialised records.
  auto& E = st.Edit;
  switch (st.LstKind) {
    case kLstFooting: E.Footing = {}; break;
    case kLstColumn: E.Column = {}; break;
    case kLstGirder:
      E.Girder = {};
      E.Nuno = NewNunoLstEntry();
      break;
    case kLstRPlate:
      E.RPlate = {};
      E.RPlateVoid = NewVoidLstRec();
      break;
    case kLstSlab:
      E.Slab = {};
      E.SlabVoid = NewVoidLstRec();
      break;
    case kLstWall: E.Wall = {}; break;
    case kLstBColumn: E.BColumn = {}; break;
    default: break;
  }
}

// --- records between the lists and the edit copies -----------------------

void LoadLstRecord(LstEditorState& st, int32_t curFloor) {
  // An index outside the list, or a floor outside the lists, leaves an empty edit copy instead of
  // the previous record.
  bool loaded = false;
  VisitKind(st, st.LstKind, curFloor, [&](auto& list, auto& edit, auto* parList, auto* parEdit) {
    if (st.LstIndex < 0 || static_cast<size_t>(st.LstIndex) >= list.size()) return;
    edit = list[st.LstIndex];
    using P = std::remove_pointer_t<decltype(parEdit)>;
    if constexpr (!std::is_same_v<P, NoParallel>) {
      FitParallel(*parList, list.size());
      *parEdit = (*parList)[st.LstIndex];
    }
    loaded = true;
  });
  if (!loaded) ClearLstRecord(st);
}

void StoreLstRecord(LstEditorState& st, int32_t position, int32_t floor) {
  VisitKind(st, st.LstKind, floor, [&](auto& list, auto& edit, auto* parList, auto* parEdit) {
    using P = std::remove_pointer_t<decltype(parEdit)>;
    // Fitted before appending, so the new parallel entry lands at the same index as the new main
    // record.
    if constexpr (!std::is_same_v<P, NoParallel>) FitParallel(*parList, list.size());
    // Any position outside the list, including a negative one, appends instead of replacing.
    if (position < 0 || static_cast<size_t>(position) >= list.size()) {
      list.push_back(edit);
      if constexpr (!std::is_same_v<P, NoParallel>) parList->push_back(*parEdit);
    } else {
      list[position] = edit;
      if constexpr (!std::is_same_v<P, NoParallel>) (*parList)[position] = *parEdit;
    }
  });
}

void DeleteLstRecord(LstEditorState& st, int32_t curFloor) {
  VisitKind(st, st.LstKind, curFloor, [&](auto& list, auto&, auto* parList, auto* parEdit) {
    if (st.LstIndex < 0 || static_cast<size_t>(st.LstIndex) >= list.size()) return;
    using P = std::remove_pointer_t<decltype(parEdit)>;
    if constexpr (!std::is_same_v<P, NoParallel>) {
      // Both lists are erased at the same index, so the parallel entries stay aligned with the
      // main records after them.
      FitParallel(*parList, list.size());
      parList->erase(parList->begin() + st.LstIndex);
    }
    list.erase(list.begin() + st.LstIndex);
  });
  // The edit copy is cleared even when the index matched no record.
  ClearLstRecord(st);
}

std::string GetLstName(const LstEditorState& st, int32_t n, int32_t curFloor) {
  std::string name;
  VisitKind(st, st.LstKind, curFloor, [&](auto& list, auto&, auto*, auto*) {
    if (n >= 0 && static_cast<size_t>(n) < list.size()) name = list[n].Name;
  });
  return name;
}

std::vector<std::string> LstNames(const LstEditorState& st, int32_t curFloor) {
  std::vector<std::string> names;
  VisitKind(st, st.LstKind, curFloor, [&](auto& list, auto&, auto*, auto*) {
    for (const auto& r : list) names.push_back(r.Name);
  });
  return names;
}

std::string ProposeLstName(const LstEditorState& st, int32_t curFloor) {
  std::string last;
  VisitKind(st, st.LstKind, curFloor, [&](auto& list, auto&, auto*, auto*) {
    if (!list.empty()) last = list.back().Name;
  });
  // Keeps the letters before the first digit or '.'. "G12A" gives "G", and "2G" gives "", which
  // falls to the kind's default.
  const size_t cut = last.find_first_of("0123456789.");
  std::string proposal = last.substr(0, cut);
  if (!proposal.empty()) return proposal;
  switch (st.LstKind) {
    case kLstFooting: return "F";
    case kLstColumn: return "C";
    // On floor 1 a girder with no earlier name gets "FG", and on other floors it gets "G".
    case kLstGirder: return curFloor == 1 ? "FG" : "G";
    case kLstRPlate: return "FS";
    case kLstSlab: return "S";
    case kLstWall: return "W";
    case kLstBColumn: return "C";
    default: return {};
  }
}

// An unknown kind falls to the footing's name, and the returned reference points into e.
const std::string& EditName(const LstEditCopies& e, int32_t kind) {
  switch (kind) {
    case kLstColumn: return e.Column.Name;
    case kLstGirder: return e.Girder.Name;
    case kLstRPlate: return e.RPlate.Name;
    case kLstSlab: return e.Slab.Name;
    case kLstWall: return e.Wall.Name;
    case kLstBColumn: return e.BColumn.Name;
    default: return e.Footing.Name;
  }
}

}  // namespace vorb
