/*
 * Reads and writes the finishes schedule's files into one TCFRData. Counted record files are read
 * by ReadRaw and ReadSections. When a current file name is missing, the older name is read and
 * converted record by record, and each damaged file is reported once and put in d.Unreadable.
 * Saving queues every file's bytes in a SaveSet, which drops the files in d.Unreadable, and then
 * hands the groups to WriteFileGroups, so a load must come before a save. The rest covers
 * master-set folders, the missing-finishes table and its CSV, the index-aligned favourite lists
 * and the save reminder.
 */
#include "finishes/CFR1.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Record.h"
#include "common/UserIO.h"
#include "finishes/FiniRecordFiles.h"

namespace vorb {

namespace {

// Reads a counted file of R records. Missing: nothing. Damaged (too short,
// a count that disagrees with the length): reported once, remembered so
// that it is not rewritten, and read as empty.
template <class R>
std::optional<std::vector<R>> ReadRaw(TCFRData& d, const fs::path& folder, std::string_view name) {
  // Returning nullopt only for a missing file lets callers fall back to an older file name. A
  // damaged file returns an empty list instead, so no fallback happens.
  auto file = FindNoCase(folder, name);
  if (!file || !fs::is_regular_file(*file)) return std::nullopt;
  try {
    auto bytes = ReadFileBytes(*file);
    if (!bytes) return std::nullopt;
    std::span<const uint8_t> b(*bytes);
    if (b.size() >= 4) {
      int64_t count = ReadI32At(b, 0);
      // The layout is a 32-bit count followed by exactly count records of R::kSize bytes. With a
      // record size of 8, a count of 3 needs 4 + 24 = 28 bytes, and 27 or 29 bytes are damaged.
      if (count >= 0 && static_cast<uint64_t>(count) * R::kSize == b.size() - 4) {
        std::vector<R> out(static_cast<size_t>(count));
        for (size_t i = 0; i < out.size(); ++i) std::memcpy(out[i].b.data(), b.data() + 4 + i * R::kSize, R::kSize);
        return out;
      }
    }
    // Short files and count mismatches are thrown so they take the same reporting path as any
    // FileError.
    throw FileError(*file, DamagedFileMessage(*file));
  } catch (const FileError& e) {
    // insert().second is true only the first time a path is added, so each file is named once per
    // load.
    if (d.Unreadable.insert(*file).second) ShowError(e.what());
    return std::vector<R>{};
  }
}

template <class R>
std::vector<uint8_t> EncodeRaw(const std::vector<R>& list) {
  std::vector<uint8_t> out;
  AppendI32(out, static_cast<int32_t>(list.size()));
  for (const auto& r : list) out.insert(out.end(), r.b.begin(), r.b.end());
  return out;
}

// The files of one save, gathered folder by folder before anything is
// written; files found damaged while loading are left out.
struct SaveSet {
  TCFRData& d;
  std::vector<FolderFiles> groups;

  void Add(const fs::path& folder, std::string_view name, std::vector<uint8_t> bytes) {
    // A file marked damaged keeps its bytes on disk instead of being replaced by the in-memory
    // list. The path is looked up as ResolveNoCase gives it.
    if (d.Unreadable.count(ResolveNoCase(folder, name))) return;
    // Folders are matched by path equality, and the first Add for a folder creates its group.
    auto g = std::find_if(groups.begin(), groups.end(), [&](const FolderFiles& f) { return f.folder == folder; });
    if (g == groups.end()) g = groups.insert(groups.end(), FolderFiles{folder, {}});
    g->files.emplace_back(std::string(name), std::move(bytes));
  }
  template <class R>
  void AddList(const fs::path& folder, std::string_view name, const std::vector<R>& list) {
    Add(folder, name, EncodeRaw(list));
  }
};

// A list whose program-folder copy is the shared default of every
// project: the project's copy, else the program folder's. When either copy
// read is damaged, the list comes from the other one where it can and
// neither copy is written back, so that a damaged file never replaces the
// defaults every project shares.
template <class R>
std::vector<R> ReadSharedList(TCFRData& d, std::string_view name) {
  // Growth of Unreadable signals that this call found a newly damaged copy.
  const size_t damagedBefore = d.Unreadable.size();
  auto list = ReadRaw<R>(d, d.WorkFolder, name);
  // The program folder's copy is read only when the project's copy is missing or was just found
  // damaged. For example, a damaged project copy and a good program copy give the program copy's
  // list.
  if (!list || d.Unreadable.size() != damagedBefore) list = ReadRaw<R>(d, d.ShareFolder, name);
  if (d.Unreadable.size() != damagedBefore) {
    // Marking both names keeps SaveScheduleData, which writes these lists to both folders, from
    // overwriting either copy.
    d.Unreadable.insert(ResolveNoCase(d.WorkFolder, name));
    d.Unreadable.insert(ResolveNoCase(d.ShareFolder, name));
  }
  return list.value_or(std::vector<R>{});
}

// The six sections of a master file; nothing when missing, empty groups
// (reported) when damaged.
template <class R>
std::optional<std::array<std::vector<R>, 10>> ReadSections(TCFRData& d, const fs::path& folder,
                                                          std::string_view name) {
  // A missing file gives nullopt. A damaged file gives engaged empty groups, which ReadMasters
  // returns without trying the older name.
  auto file = FindNoCase(folder, name);
  if (!file || !fs::is_regular_file(*file)) return std::nullopt;
  std::array<std::vector<R>, 10> groups;
  try {
    auto bytes = ReadFileBytes(*file);
    if (!bytes) return std::nullopt;
    std::span<const uint8_t> b(*bytes);
    size_t at = 0;
    bool ok = true;
    // The file is kMasterGroups counted sections back to back, filling slots 1 to kMasterGroups.
    // at never passes b.size(), so the subtraction cannot wrap.
    for (int g = 1; g <= kMasterGroups && ok; ++g) {
      if (b.size() - at < 4) {
        ok = false;
        break;
      }
      int64_t count = ReadI32At(b, at);
      at += 4;
      // Dividing the remaining bytes avoids multiplying a large count.
      if (count < 0 || static_cast<uint64_t>(count) > (b.size() - at) / R::kSize) {
        ok = false;
        break;
      }
      groups[g].resize(static_cast<size_t>(count));
      for (auto& r : groups[g]) {
        std::memcpy(r.b.data(), b.data() + at, R::kSize);
        at += R::kSize;
      }
    }
    // Leftover bytes count as damage too. With a record size of 10, counts 1,0,0,0,0,0 need 6 * 4
    // + 10 = 34 bytes, so a 35-byte file is damaged.
    if (!ok || at != b.size()) throw FileError(*file, DamagedFileMessage(*file));
    return groups;
  } catch (const FileError& e) {
    if (d.Unreadable.insert(*file).second) ShowError(e.what());
    // Returning empty groups makes LoadMasterSet see every group empty and go on to the program
    // folder's set.
    return std::array<std::vector<R>, 10>{};
  }
}

template <class R>
std::vector<uint8_t> EncodeSections(const std::array<std::vector<R>, 10>& groups) {
  std::vector<uint8_t> out;
  for (int g = 1; g <= kMasterGroups; ++g) {
    const std::vector<uint8_t> section = EncodeRaw(groups[g]);
    out.insert(out.end(), section.begin(), section.end());
  }
  return out;
}

// Looks only at slots 1 to kMasterGroups, the ones LoadMasterSet uses to decide on the next
// folder.
template <class R>
bool AllEmpty(const std::array<std::vector<R>, 10>& groups) {
  for (int g = 1; g <= kMasterGroups; ++g)
    if (!groups[g].empty()) return false;
  return true;
}

// Reads a set folder's masters: the current file, else the older one
// converted record by record.
template <class R, class Old, class Conv>
std::array<std::vector<R>, 10> ReadMasters(TCFRData& d, const fs::path& folder, std::string_view name,
                                          std::string_view oldName, Conv convert) {
  // The older file is read only when the current one is missing. A damaged current file yields
  // empty groups and stops here.
  if (auto cur = ReadSections<R>(d, folder, name)) return *cur;
  std::array<std::vector<R>, 10> out;
  if (auto old = ReadSections<Old>(d, folder, oldName))
    for (int g = 1; g <= kMasterGroups; ++g)
      for (const auto& o : (*old)[g]) out[g].push_back(convert(o));
  return out;
}

std::string TabFile(const char* stem, int t) { return std::string(stem) + std::to_string(t) + ".vrb"; }

// Takes the bytes up to the first CR or LF, or the whole file when there is none, and converts
// them from cp932. Nothing read gives an empty string.
std::string FirstLine(const fs::path& file) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) return {};
  std::string s(bytes->begin(), bytes->end());
  size_t e = s.find_first_of("\r\n");
  return FromCp932(s.substr(0, e));
}

std::optional<fs::path> RegularNoCase(const fs::path& folder, std::string_view name) {
  auto f = FindNoCase(folder, name);
  if (f && fs::is_regular_file(*f)) return f;
  return std::nullopt;
}

}  // namespace

// --- loading ---------------------------------------------------------------------

void LoadWorkTypesAndUnits(TCFRData& d) {
  d.WorkTypes = ReadSharedList<WorkTypeRec>(d, "FiniKouji.vrb");
  d.Units = ReadSharedList<UnitRec>(d, "FiniUnit.vrb");
}

void LoadTakeoffRooms(TCFRData& d) {
  d.TakeoffRooms.clear();
  // The older file is read only when the current one is missing, and its rooms are converted one
  // by one.
  if (auto rooms = ReadRaw<CfRoomRec>(d, d.WorkFolder, "ComplexformulaFiniRoomFm4.vrb")) {
    d.TakeoffRooms = *rooms;
  } else if (auto old = ReadRaw<CfRoomRecOld>(d, d.WorkFolder, "ComplexformulaFiniRoomFm3.vrb")) {
    for (auto& o : *old) {
      // Offset 0 is zeroed before conversion and again on every room afterwards, so no loaded room
      // keeps the file's value there.
      o.SetI32(0, 0);
      d.TakeoffRooms.push_back(ConvertCfRoom(o));
    }
  }
  for (auto& r : d.TakeoffRooms) r.SetI32(0, 0);
}

void LoadRoomCoresAndFinals(TCFRData& d) {
  d.RoomCores.clear();
  if (auto cores = ReadRaw<CfRoomCoreRec>(d, d.WorkFolder, "ComplexformulaRoomCore1.vrb")) {
    d.RoomCores = *cores;
  } else if (auto old = ReadRaw<CfRoomCoreRecOld>(d, d.WorkFolder, "ComplexformulaRoomCore.vrb")) {
    for (const auto& o : *old) d.RoomCores.push_back(ConvertCfRoomCore(o));
  }
  for (auto& r : d.RoomCores) r.SetI32(0, 0);

  d.RoomItems.clear();
  if (auto items = ReadRaw<CfItemRec>(d, d.WorkFolder, "ComplexformulaRoomCoreContent2.vrb")) {
    d.RoomItems = *items;
  } else if (auto file = RegularNoCase(d.WorkFolder, "ComplexformulaRoomCoreContent1.vrb")) {
    // Two programs wrote this name with records of different sizes.
    try {
      // ReadOlderItemFile handles the record size itself. Nothing read means no items, and a
      // FileError is reported once per file, as in ReadRaw.
      d.RoomItems = ReadOlderItemFile(*file).value_or(std::vector<CfItemRec>{});
    } catch (const FileError& e) {
      if (d.Unreadable.insert(*file).second) ShowError(e.what());
    }
  }
  d.FiniFinals = ReadRaw<FiniFinalRec>(d, d.WorkFolder, "FiniFinal1.vrb").value_or(std::vector<FiniFinalRec>{});
}

void LoadScheduleLists(TCFRData& d) {
  // Only slots kFirstPlaceTab to kLastPlaceTab (2 to 7) are cleared and loaded.
  for (int t = kFirstPlaceTab; t <= kLastPlaceTab; ++t) {
    auto& rooms = d.ScheduleRooms[t];
    rooms.clear();
    if (auto cur = ReadRaw<ScheduleRoomRec>(d, d.WorkFolder, TabFile("FiniListRoom2", t))) {
      rooms = *cur;
    } else if (auto old = ReadRaw<ScheduleRoomRecOld>(d, d.WorkFolder, TabFile("FiniListRoom1", t))) {
      for (const auto& o : *old) rooms.push_back(ConvertScheduleRoom(o));
    }
    // Taken-off flags from the file are discarded and rebuilt below from TakeoffRooms, so
    // LoadTakeoffRooms must run first.
    for (auto& r : rooms) r.SetTakenOff(0);
  }
  for (const auto& room : d.TakeoffRooms) {
    int32_t v = room.ScheduleRef();
    // ScheduleRef packs tab * 1000 + row, so 3012 is row 12 of tab 3. Kinds 0 and 4, kinds outside
    // the place tabs, negative rows and rows past the tab's list mark nothing.
    int32_t kind = v / 1000, index = v % 1000;
    if (kind == 0 || kind == 4 || kind < kFirstPlaceTab || kind > kLastPlaceTab || index < 0) continue;
    auto& rooms = d.ScheduleRooms[kind];
    if (static_cast<size_t>(index) < rooms.size()) rooms[index].SetTakenOff(1);
  }
  for (int t = kFirstPlaceTab; t <= kLastPlaceTab; ++t) {
    auto& rows = d.ScheduleMaterials[t];
    rows.clear();
    if (auto cur = ReadRaw<ScheduleMaterialRec>(d, d.WorkFolder, TabFile("FiniList1Bz", t))) {
      rows = *cur;
    } else if (auto old = ReadRaw<ScheduleMaterialRecOld>(d, d.WorkFolder, TabFile("FiniListBz", t))) {
      rows = ConvertScheduleMaterials(*old);
      // Only the older materials format needs the tab's room runs rebuilt, which relies on the
      // rooms loaded in the first loop.
      RebuildRoomRuns(d.ScheduleRooms[t], rows);
    }
  }
  d.WallBzIds = ReadRaw<CfrWorkEntry>(d, d.WorkFolder, "FiniListWallBzZcId.vrb").value_or(std::vector<CfrWorkEntry>{});
  d.WallBzMaterials =
      ReadRaw<ScheduleMaterialRec>(d, d.WorkFolder, "FiniListWallBzZc.vrb").value_or(std::vector<ScheduleMaterialRec>{});
}

// Skips "DR" and the one character after it, then tests for '0'. "DR_0\" gives true, "DR_1\" false
// and a bare "DR" false, while a line without "DR" has its first character tested.
bool ConditionTicksDirect(const std::string& line) {
  size_t at = line.find("DR");
  std::string rest = at == std::string::npos ? line : line.substr(std::min(line.size(), at + 3));
  return !rest.empty() && rest[0] == '0';
}

void LoadScheduleCondition(TCFRData& d) {
  // The default line makes direct registration start ticked when the file is missing. A read error
  // is shown but the file is not put in Unreadable, so saving still rewrites it.
  std::string line = "DR_0\\";
  if (auto f = RegularNoCase(d.ShareFolder, "CFRCondition.txt")) {
    try {
      line = FirstLine(*f);
    } catch (const FileError& e) {
      ShowError(e.what());
    }
  }
  d.DirectRegister = ConditionTicksDirect(line);
}

void LoadFavouritePages(TCFRData& d) {
  // Both lists come from the program folder, so every project shows the same favourites.
  d.FavNames = ReadRaw<CfNamedEntryRec>(d, d.ShareFolder, "ComplexformulaHPName.vrb").value_or(std::vector<CfNamedEntryRec>{});
  d.FavAddresses =
      ReadRaw<CfNamedEntryRec>(d, d.ShareFolder, "ComplexformulaHPAddress.vrb").value_or(std::vector<CfNamedEntryRec>{});
  // Entry i of one list goes with entry i of the other; lists of unequal
  // length are kept whole (a name without an address shows none).
}

void LoadScheduleData(TCFRData& d) {
  // Clearing first makes each load report and skip only what it finds damaged. Takeoff rooms load
  // before the schedule lists that take flags from them, and cores and items load before the table
  // built from them.
  d.Unreadable.clear();
  LoadWorkTypesAndUnits(d);
  LoadTakeoffRooms(d);
  LoadRoomCoresAndFinals(d);
  LoadScheduleLists(d);
  LoadMasterSet(d, ReadMasterSetName(d.WorkFolder));
  d.WallColors =
      ReadRaw<CfNamedEntryRec>(d, d.WorkFolder, "ComplexformulaWallColor.vrb").value_or(std::vector<CfNamedEntryRec>{});
  LoadScheduleCondition(d);
  LoadFavouritePages(d);
  d.UnitPriceRows = BuildMissingFinishes(d.RoomCores, d.RoomItems);
}

// --- saving ----------------------------------------------------------------------

namespace {

void AddMasterSetFiles(SaveSet& out) {
  TCFRData& d = out.d;
  // Nothing is queued for the default set or an unusable name, so no set name file or set folder
  // is written then.
  if (IsDefaultMasterSet(d.MasterSetName) || !IsUsableSetName(d.MasterSetName)) return;
  const std::string line = ToCp932(d.MasterSetName) + "\r\n";
  out.Add(d.WorkFolder, "ComplexPFMD.txt", std::vector<uint8_t>(line.begin(), line.end()));
  // The masters go to both the project's and the program folder's set folder. The folders are
  // created at queue time because a new set's folders may not exist yet.
  for (const fs::path& folder : {ProjectSetFolder(d, d.MasterSetName), ProgramSetFolder(d, d.MasterSetName)}) {
    std::error_code ec;
    DiskMakeFolders(folder, ec);
    out.Add(folder, "FiniMaster1.vrb", EncodeSections(d.SingleMasters));
    out.Add(folder, "FiniFukugouMaster1.vrb", EncodeSections(d.CompositeMasters));
  }
}

}  // namespace

bool SaveScheduleData(TCFRData& d) {
  SaveSet out{d, {}};
  // Both folders get these lists, matching ReadSharedList's two copies, and SaveSet drops any copy
  // marked damaged.
  for (const fs::path& folder : {d.WorkFolder, d.ShareFolder}) {
    out.AddList(folder, "FiniKouji.vrb", d.WorkTypes);
    out.AddList(folder, "FiniUnit.vrb", d.Units);
  }
  out.AddList(d.WorkFolder, "ComplexformulaFiniRoomFm4.vrb", d.TakeoffRooms);
  out.AddList(d.WorkFolder, "ComplexformulaRoomCoreContent2.vrb", d.RoomItems);
  out.AddList(d.WorkFolder, "ComplexformulaRoomCore1.vrb", d.RoomCores);
  out.AddList(d.WorkFolder, "FiniFinal1.vrb", d.FiniFinals);
  for (int t = kFirstPlaceTab; t <= kLastPlaceTab; ++t) {
    out.AddList(d.WorkFolder, TabFile("FiniListRoom2", t), d.ScheduleRooms[t]);
    out.AddList(d.WorkFolder, TabFile("FiniList1Bz", t), d.ScheduleMaterials[t]);
  }
  out.AddList(d.WorkFolder, "FiniListWallBzZcId.vrb", d.WallBzIds);
  out.AddList(d.WorkFolder, "FiniListWallBzZc.vrb", d.WallBzMaterials);
  AddMasterSetFiles(out);
  // This is the inverse of ConditionTicksDirect: ticked writes "DR_0\", which reads back as true.
  const std::string cond = d.DirectRegister ? "DR_0\\\r\n" : "DR_1\\\r\n";
  out.Add(d.ShareFolder, "CFRCondition.txt", std::vector<uint8_t>(cond.begin(), cond.end()));
  out.AddList(d.ShareFolder, "ComplexformulaHPName.vrb", d.FavNames);
  out.AddList(d.ShareFolder, "ComplexformulaHPAddress.vrb", d.FavAddresses);
  try {
    // A failure is shown here and returned as false; SaveMasterSet lets it propagate instead.
    WriteFileGroups(out.groups);
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
  return true;
}

// --- master sets -------------------------------------------------------------------

fs::path ProjectSetFolder(const TCFRData& d, const std::string& name) {
  fs::path work = d.WorkFolder;
  // A trailing separator leaves an empty file name. Dropping it makes parent_path the project
  // folder, so "C:/P/Work/" gives "C:/P/PFMD_name".
  if (!work.has_filename()) work = work.parent_path();
  return work.parent_path() / PathOf(kMasterSetPrefix + name);
}

fs::path ProgramSetFolder(const TCFRData& d, const std::string& name) {
  return d.ShareFolder / PathOf(kMasterSetPrefix + name);
}

bool IsDefaultMasterSet(const std::string& name) { return SameNameNoCase(name, kDefaultMasterSet); }

bool IsUsableSetName(const std::string& name) {
  // An empty name passes, and ".." anywhere, as in "a..b", fails. Bytes of 0x80 and up, as in
  // multibyte names, are allowed.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos)
    return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string ReadMasterSetName(const fs::path& workFolder) {
  auto f = RegularNoCase(workFolder, "ComplexPFMD.txt");
  if (!f) return kDefaultMasterSet;
  std::string name;
  try {
    name = FirstLine(*f);
  } catch (const FileError& e) {
    ShowError(e.what());
    return kDefaultMasterSet;
  }
  // A read error or an empty or unusable first line falls back to the default set.
  if (name.empty() || !IsUsableSetName(name)) return kDefaultMasterSet;
  return name;
}

std::vector<std::string> MasterSetFolderNames(const fs::path& shareFolder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A directory error ends the listing with the names found so far, and entries whose type cannot
  // be read are skipped.
  for (fs::directory_iterator it(shareFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec)) continue;
    std::string n = PathText(it->path().filename());
    // The prefix is matched case-insensitively on the first five bytes, the length of "PFMD_". The
    // rest keeps the folder's spelling.
    if (n.size() >= 5 && SameNameNoCase(n.substr(0, 5), kMasterSetPrefix)) names.push_back(n.substr(5));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> MasterSetItems(const fs::path& shareFolder, const std::string& current, int& selected) {
  std::vector<std::string> items{kDefaultMasterSet};
  for (auto& n : MasterSetFolderNames(shareFolder)) items.push_back(n);
  // Folders "A" and "B" with current "b" give [default, A, B] with 2 selected. Current "X" gives
  // [X, default, A, B] with 0 selected.
  selected = -1;
  for (size_t i = 0; i < items.size() && selected < 0; ++i)
    if (SameNameNoCase(items[i], current)) selected = static_cast<int>(i);
  if (selected < 0) {
    items.insert(items.begin(), current);
    selected = 0;
  }
  return items;
}

bool IsMasterSetNameFree(const fs::path& shareFolder, const std::string& name) {
  for (auto& n : MasterSetFolderNames(shareFolder))
    if (SameNameNoCase(n, name)) return false;
  return true;
}

void LoadMasterSet(TCFRData& d, const std::string& name) {
  d.MasterSetName = name;
  // Clearing first means an unusable name leaves both kinds empty.
  for (auto& g : d.SingleMasters) g.clear();
  for (auto& g : d.CompositeMasters) g.clear();
  if (!IsUsableSetName(name)) return;
  for (const fs::path& folder : {ProjectSetFolder(d, name), ProgramSetFolder(d, name)}) {
    // The project folder is read first, and the program folder only while every group is still
    // empty. A project file that is missing, damaged or holds no records therefore falls back to
    // the program folder's copy.
    if (!AllEmpty(d.SingleMasters)) break;
    d.SingleMasters = ReadMasters<FiniMasterItem, FiniMasterItemOld>(
        d, folder, "FiniMaster1.vrb", "FiniMaster.vrb", [](const FiniMasterItemOld& o) { return ConvertMasterItem(o); });
  }
  for (const fs::path& folder : {ProjectSetFolder(d, name), ProgramSetFolder(d, name)}) {
    if (!AllEmpty(d.CompositeMasters)) break;
    d.CompositeMasters = ReadMasters<FiniMasterLayer, FiniMasterLayerOld>(
        d, folder, "FiniFukugouMaster1.vrb", "FiniFukugouMaster.vrb",
        [](const FiniMasterLayerOld& o) { return ConvertMasterLayer(o); });
  }
}

void LoadProgramMasterSet(TCFRData& d) {
  // Clearing first means an unusable name leaves both kinds empty. Otherwise each kind is replaced
  // by the program folder's read alone.
  for (auto& g : d.SingleMasters) g.clear();
  for (auto& g : d.CompositeMasters) g.clear();
  if (!IsUsableSetName(d.MasterSetName)) return;
  const fs::path folder = ProgramSetFolder(d, d.MasterSetName);
  d.SingleMasters = ReadMasters<FiniMasterItem, FiniMasterItemOld>(
      d, folder, "FiniMaster1.vrb", "FiniMaster.vrb", [](const FiniMasterItemOld& o) { return ConvertMasterItem(o); });
  d.CompositeMasters = ReadMasters<FiniMasterLayer, FiniMasterLayerOld>(
      d, folder, "FiniFukugouMaster1.vrb", "FiniFukugouMaster.vrb",
      [](const FiniMasterLayerOld& o) { return ConvertMasterLayer(o); });
}

void SaveMasterSet(TCFRData& d) {
  SaveSet out{d, {}};
  AddMasterSetFiles(out);
  // Unlike SaveScheduleData, this does not catch a FileError, so it reaches the caller.
  WriteFileGroups(out.groups);
}

bool HasSingleMasters(const TCFRData& d) {
  // Checks every slot from 0 to 9, not only those AllEmpty looks at.
  for (const auto& g : d.SingleMasters)
    if (!g.empty()) return true;
  return false;
}

SetNameCheck CheckNewSetName(const fs::path& shareFolder, const std::string& name) {
  // A name failing several checks gets the first one's result. A name equal to the default only by
  // SameNameNoCase counts as Taken.
  if (name == kDefaultMasterSet) return SetNameCheck::Reserved;
  if (name.empty()) return SetNameCheck::Empty;
  if (!IsUsableSetName(name)) return SetNameCheck::Unusable;
  if (IsDefaultMasterSet(name) || !IsMasterSetNameFree(shareFolder, name)) return SetNameCheck::Taken;
  return SetNameCheck::Ok;
}

std::string ReservedSetNameMessage() {
  return "新規マスタというマスタ管理タイプ名称は使用できません！\n\r\n"
         "マスタ管理名称の付け方の例　：　＜マンション＞　＜S造工場＞など・・・";
}

std::string EmptySetNameQuestion() {
  return "保存するマスタ名称が未入力です。\r\n"
         "現データを保存する場合は[はい]をクリック後、マスタ名称をPFMD欄に入力後[Enter]で保存してください。\r\n"
         "保存しない場合は[いいえ]をクリックしてください。";
}

std::string UnusableSetNameMessage() { return "マスタ管理名に使用できない文字が含まれています。"; }

std::string TakenSetNameMessage(const std::string& name) {
  return "入力されたマスタ管理名　［　" + name + "　］は既に使用されています！\r\n\r\n別のマスタ管理名称を入力してください。";
}

std::string SwitchFromDefaultQuestion() {
  return "マスタデータとして保存する場合は左上赤欄のPFMDに続く入力欄に名称(例えば：「住宅タイプ」）を入力後[Enter]で決定・保存。\r\n"
         "保存されるデータは（PFMD_****）のようにPFMD_に続く入力名フォルダが作成されます。\r\n"
         "保存しますか？";
}

std::string NewMasterGroupOffer() {
  return "     ★新マスタ管理グループを作成・保存しまか？★\r\n\r\n"
         "　＜マンションタイプ＞　＜S造工場タイプ＞のように\r\n\r\n"
         "登録済み材料に新管理名称を入力後Enter］で保存します。";
}

// --- missing finishes ----------------------------------------------------------------

std::vector<CfrWorkEntry> BuildMissingFinishes(const std::vector<CfRoomCoreRec>& cores,
                                               const std::vector<CfItemRec>& items) {
  std::vector<CfrWorkEntry> out;
  const int64_t n = static_cast<int64_t>(items.size());
  for (size_t i = 0; i < cores.size(); ++i) {
    // Each core owns items from FirstItem up to but not including EndItem, clamped to 0 and the
    // item count. A core whose first item is at or past its end adds nothing.
    int64_t first = std::max<int32_t>(cores[i].FirstItem(), 0);
    int64_t end = std::min<int64_t>(cores[i].EndItem(), n);
    for (int64_t j = first; j < end; ++j) {
      // The header needs a following item to test, so the last item never counts.
      if (j + 1 >= n) break;
      const std::string name = items[j].Name();
      if (name.empty() || name[0] != '*') continue;
      // The following item's text must begin with the cp932 bytes of "↑". That end row comes
      // straight after the header, so the part has no material rows.
      if (items[j + 1].StrBytes(16, 100).rfind(ToCp932(kLayerEndName), 0) != 0) continue;
      CfrWorkEntry e;
      // An item code of 305 gives part 3, which MissingFinishGrid shows under 壁.
      e.SetI32(0, items[j].Code() / 100);
      e.SetI32(4, static_cast<int32_t>(i));
      // MissingFinishGrid splits this text at the first backslash.
      std::string text = CutToBytes(cores[i].Name(), 100) + "\\" + name;
      e.SetText(CutToBytes(text, 201));
      out.push_back(e);
    }
  }
  return out;
}

std::vector<std::vector<std::string>> MissingFinishGrid(const std::vector<CfrWorkEntry>& entries) {
  std::vector<std::vector<std::string>> rows{{"部屋名", "床", "巾木", "壁", "天井", "雑"}};
  // Part code to grid column: 1 床, 2 天井, 3 壁, 4 巾木, 5 雑.
  static const int kColumnOfPart[6] = {0, 1, 4, 3, 2, 5};
  for (const auto& e : entries) {
    std::vector<std::string> row(6);
    std::string text = e.Text();
    size_t cut = text.find('\\');
    row[0] = text.substr(0, cut);
    int part = e.I32(0);
    // A part outside 1 to 5, or text without a backslash, leaves only the room cell filled.
    if (part >= 1 && part <= 5 && cut != std::string::npos) row[kColumnOfPart[part]] = text.substr(cut + 1);
    rows.push_back(row);
  }
  return rows;
}

std::string CsvLine(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) line += ',';
    const std::string& c = cells[i];
    // The test works per byte, so bytes of multibyte characters never force quoting. The cells a,
    // b"c and x y give a,"b""c","x y".
    bool quote = std::any_of(c.begin(), c.end(), [](char ch) {
      unsigned char u = static_cast<unsigned char>(ch);
      return u <= 0x20 || u == 0x7f || ch == '"' || ch == ',';
    });
    if (!quote) {
      line += c;
      continue;
    }
    line += '"';
    for (char ch : c) {
      if (ch == '"') line += '"';
      line += ch;
    }
    line += '"';
  }
  return line;
}

std::string SafeFileNamePart(const std::string& name) {
  std::string out = name;
  // "A/B:C" becomes "A_B_C", and an empty name stays empty.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
      c = '_';
  // A name of "." or ".." alone would name the folder or its parent, so it becomes "_" or "__".
  if (out == "." || out == "..") out = std::string(out.size(), '_');
  return out;
}

std::string MissingFinishCsvName(const std::string& projectName) { return SafeFileNamePart(projectName) + "_単価表.CSV"; }

void SaveGridRowsAsCsv(const std::vector<std::vector<std::string>>& rows, const fs::path& file) {
  std::string out;
  // Cells are quoted before conversion to cp932, and the file is written in one call.
  for (const auto& r : rows) out += ToCp932(CsvLine(r)) + "\r\n";
  WriteFileAtomic(file, out);
}

// --- favourites -------------------------------------------------------------------

std::vector<std::string> FavouriteItems(const std::vector<CfNamedEntryRec>& names) {
  // Box item 0 is kNoFavourite, so box item i shows list entry i - 1; FavouriteText undoes this
  // mapping.
  std::vector<std::string> items{kNoFavourite};
  for (const auto& e : names) items.push_back(e.Text());
  return items;
}

std::string FavouriteText(const std::vector<CfNamedEntryRec>& list, int item) {
  // Item 2 gives list[1]. Item 0, a negative item, or one past the list gives an empty string.
  return item >= 1 && static_cast<size_t>(item) <= list.size() ? list[item - 1].Text() : std::string();
}

std::vector<std::string> FavouriteItems(const TCFRData& d) { return FavouriteItems(d.FavNames); }
std::string FavouriteName(const TCFRData& d, int item) { return FavouriteText(d.FavNames, item); }
std::string FavouriteAddress(const TCFRData& d, int item) { return FavouriteText(d.FavAddresses, item); }
bool RegisterFavourite(TCFRData& d, const std::string& name, const std::string& address) {
  return RegisterFavourite(d.FavNames, d.FavAddresses, name, address);
}
void RemoveFavourite(TCFRData& d, int item) { RemoveFavourite(d.FavNames, d.FavAddresses, item); }

bool RegisterFavourite(std::vector<CfNamedEntryRec>& names, std::vector<CfNamedEntryRec>& addresses,
                       const std::string& name, const std::string& address) {
  const std::string example = kDefaultFavAddress;
  const std::string nameHint = "参照しているホームページの略称名（例えば、「グーグル」などと）を左欄に記入してください";
  const std::string tail = "」を記入してください。\r\n記入は一旦他のブラウザーで対象ページを開き、アドレス欄をｺﾋﾟｰ・ﾍﾟｰｽﾄでも可能です。";
  if (name.empty() && address.empty()) {
    ShowMessage(nameHint + "\r\nまた、右欄には同ホームページの実際のアドレス（例えば、「" + example + tail);
    return false;
  }
  if (name.empty()) {
    ShowMessage(nameHint);
    return false;
  }
  if (address.empty()) {
    ShowMessage("右欄にホームページの実際のアドレス（例えば、「" + example + tail);
    return false;
  }
  // A name list longer than the address list (or the other way round)
  // gets empty entries first, so that the new pair stands at one index.
  const size_t at = std::max(names.size(), addresses.size());
  names.resize(at);
  addresses.resize(at);
  CfNamedEntryRec n, a;
  n.SetText(name);
  a.SetText(address);
  names.push_back(n);
  addresses.push_back(a);
  return true;
}

void RemoveFavourite(std::vector<CfNamedEntryRec>& names, std::vector<CfNamedEntryRec>& addresses, int item) {
  // The item is checked against names only, and an address is erased only when that list reaches
  // that far.
  if (item < 1 || static_cast<size_t>(item) > names.size()) return;
  names.erase(names.begin() + (item - 1));
  if (static_cast<size_t>(item) <= addresses.size()) addresses.erase(addresses.begin() + (item - 1));
}

std::string RemoveFavouriteQuestion(const std::string& shown) {
  return "現在表示中の「" + shown + "」をお気に入りから削除します。";
}

std::vector<std::string> ManualFileNames(const fs::path& shareFolder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(shareFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    std::string n = PathText(it->path().filename());
    std::string upper = n;
    // The ASCII upper-case copy lets "PDF" match anywhere in the name, so "Manual.pdf" is kept and
    // "Manual_A.pdf" is dropped for its "_".
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper.find("PDF") == std::string::npos || n.find('_') != std::string::npos || IsOwnTempName(n)) continue;
    names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// --- save reminder --------------------------------------------------------------

ReminderColour SaveReminderColour(int minutes) {
  // 10 minutes gives Green, exactly 15 leaves the colour unchanged, 20 gives Blue and 31 gives
  // Red.
  if (minutes < 15) return ReminderColour::Green;
  if (minutes == 15) return ReminderColour::Unchanged;
  if (minutes <= 30) return ReminderColour::Blue;
  return ReminderColour::Red;
}

std::string SaveReminderHint(int minutes) {
  return "最後に入力データを保存してから「約" + std::to_string(minutes) + "分」経過しています。\r\n"
         "停電あるいはプログラムミスに起因するなどの不測事態に備え、作業が一段落したらデータ保存をお勧めします。";
}

}  // namespace vorb
