/*
 * Loads and saves the formula-option files of a work folder, and maps part and group numbers to
 * their files, captions and row counts. LoadOptFiles reads the count block first, because the
 * current part's count decides how many records are taken from its option file; it then reads the
 * three section lists. SaveOptFiles writes all of these back, and only afterwards rewrites the
 * parapet links in the other miscellaneous parts' files. Damage reports go through the Reported
 * set, so a key already in it is not shown again. ClearOptRow keeps a record's decoded rows and
 * its Raw bytes in step.
 */
#include "specs/OptCalData.h"

#include <algorithm>
#include <cstring>

#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Indexed by part number, so entry 0 is an unused blank and kOptFooting (1) maps straight to its
// file.
const char* const kOptFiles[kOptParts + 1] = {"",
                                              "FootingOptNew.vrb",
                                              "BaseColumnOptNew.vrb",
                                              "ColumnOptNew.vrb",
                                              "GirderOptNew.vrb",
                                              "RPlateOptNew.vrb",
                                              "SlabOptNew.vrb",
                                              "WallOptNew.vrb",
                                              "StairOptNew.vrb",
                                              "Zatu1OptNew.vrb",
                                              "Zatu2OptNew.vrb",
                                              "Zatu3OptNew.vrb"};
// Only parts 1..8 have fixed captions; the miscellaneous parts take theirs from the program-wide
// state in OptPartCaption.
const char* const kPartCaptions[kOptStair + 1] = {"", "基礎", "基礎柱", "柱", "梁", "耐圧版", "スラブ", "壁", "階段"};

// One quantity group: its grid row count, the formula-column heading and the printed label.
struct GroupDef {
  int32_t rows;
  const char* heading;
  const char* label;
};
// Indexed by group number with a blank entry 0. These row counts size the editor grids and bound
// every row index given to ClearOptRow and PutOptCell.
const GroupDef kGroups[kOptGroups + 1] = {{0, "", ""},
                                          {20, "コンクリ計算式", "コンクリート"},
                                          {20, "型枠計算式", "型枠"},
                                          {30, "鉄筋計算式", "鉄筋"},
                                          {10, "根伐計算式", "根伐"},
                                          {10, "盛土計算式", "盛土"},
                                          {10, "残土計算式", "残土"},
                                          {10, "埋戻計算式", "埋戻"},
                                          {10, "捨コン計算式", "捨コン"},
                                          {10, "地業計算式", "地業"},
                                          {10, "ラップルコン計算式", "ラップルコン"},
                                          {10, "スキ取計算式", "鋤取"}};

bool ValidGroup(int32_t g) { return g >= 1 && g <= kOptGroups; }

// Writes zeros straight into the record's Raw image; the caller passes an offset and length taken
// from the record layout, with no bounds check here.
void ZeroBytes(OptionRec& r, size_t at, size_t n) { std::memset(r.Raw.data() + at, 0, n); }

// Reads the records a file holds, up to count; a file shorter than the count
// says is reported once.
template <class R>
std::vector<R> ReadRecordsUpTo(TOptCalData& d, const fs::path& file, std::span<const uint8_t> bytes, size_t offset,
                               int64_t count) {
  // Only records that fully fit after the offset are counted, and a trailing partial record is
  // dropped: a 20000-byte option file at offset 0 holds 20000 / 8200 = 2 whole records.
  const size_t room = bytes.size() > offset ? (bytes.size() - offset) / R::kSize : 0;
  // A zero or negative count reads nothing.
  size_t n = count > 0 ? static_cast<size_t>(count) : 0;
  if (n > room) {
    n = room;
    // The key is the found file's name, so a second short read of the same file in this opening
    // stays silent.
    const std::string key = PathText(file.filename());
    if (d.Reported.insert(key).second) ShowError(DamagedFileMessage(file));
  }
  std::vector<R> out(n);
  for (size_t i = 0; i < n; ++i) DecodeRecord(bytes.subspan(offset + i * R::kSize), out[i]);
  return out;
}

template <class R>
void LoadSectionFile(TOptCalData& d, const char* name, std::vector<R>& list) {
  list.clear();
  const auto file = FindNoCase(d.WorkFolder, name);
  if (!file) return;
  const auto bytes = ReadFileBytes(*file);
  if (!bytes) return;
  // Four bytes are the minimum, the leading 32-bit record count; anything shorter is reported and
  // leaves the list empty.
  if (bytes->size() < 4) {
    if (d.Reported.insert(name).second) ShowError(DamagedFileMessage(*file));
    return;
  }
  const std::span<const uint8_t> b(*bytes);
  // Records start right after the count; a count larger than the bytes that follow is cut to the
  // records present.
  list = ReadRecordsUpTo<R>(d, *file, b, 4, ReadI32At(b, 0));
}

template <class R>
void SaveSectionFile(const TOptCalData& d, const char* name, const std::vector<R>& list) {
  WriteCountedFile(ResolveNoCase(d.WorkFolder, name), list);
}

// Moves the parapet links of one miscellaneous part's file past the removed
// entries (in the order they were removed): a link to a removed entry is
// cleared, a link above it goes down by one.
void ShiftParaLinksOfPart(const TOptCalData& d, int32_t part, const std::vector<int32_t>& removed) {
  // This rewrites another part's file on disk, not the in-memory list, which only holds the
  // current part.
  const fs::path file = ResolveNoCase(d.WorkFolder, OptFileName(part));
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return;
  // The count comes from the count block loaded with the current part; a negative count is taken
  // as zero, and the file's size caps it.
  const int32_t count = std::max(0, d.OptCount.Count[static_cast<size_t>(part)]);
  const size_t n = std::min<size_t>(static_cast<size_t>(count), bytes->size() / OptionRec::kSize);
  std::vector<OptionRec> recs(n);
  for (size_t i = 0; i < n; ++i) DecodeRecord(std::span<const uint8_t>(*bytes).subspan(i * OptionRec::kSize), recs[i]);
  bool changed = false;
  for (OptionRec& r : recs) {
    if (r.LinkKind != kLinkParapet) continue;
    for (int32_t gone : removed) {
      // A link already cleared or never set (9000 or more) stops here, so later removals cannot
      // lower the marker. For removals {2, 5}, a link of 6 becomes 5 after the first and is
      // cleared at the second, because the later index already counts the earlier removal.
      if (r.LinkIndex >= kNoLinkFrom) break;
      if (r.LinkIndex == gone) {
        r.LinkKind = kLinkNone;
        r.LinkIndex = kNoLink;
        changed = true;
      } else if (r.LinkIndex > gone) {
        --r.LinkIndex;
        changed = true;
      }
    }
  }
  if (!changed) return;
  // The output starts as a copy of the file, so bytes past the n re-encoded records are written
  // back unchanged.
  std::vector<uint8_t> out(*bytes);
  for (size_t i = 0; i < n; ++i) EncodeRecord(recs[i], std::span<uint8_t>(out).subspan(i * OptionRec::kSize));
  WriteFileAtomic(file, out);
}

}  // namespace

const char* OptFileName(int32_t part) {
  return part >= 1 && part <= kOptParts ? kOptFiles[part] : "";
}

std::string OptPartCaption(int32_t part) {
  if (part >= 1 && part <= kOptStair) return kPartCaptions[part];
  // Parts 9..11 read ZatsuPartNames at 1..3 (part minus kOptStair, which is 8); any other part
  // gives an empty caption.
  if (part >= kOptZatsu1 && part <= kOptZatsu3) return G().ZatsuPartNames[static_cast<size_t>(part - kOptStair)];
  return {};
}

int32_t OptGroupRows(int32_t group) { return ValidGroup(group) ? kGroups[group].rows : 0; }
const char* OptGroupHeading(int32_t group) { return ValidGroup(group) ? kGroups[group].heading : ""; }
const char* OptGroupLabel(int32_t group) { return ValidGroup(group) ? kGroups[group].label : ""; }

std::span<OptEarthRow> EarthRowsOf(OptionRec& r, int32_t group) {
  // Earthwork groups 4..11 map to EarthRows[0..7]; a group outside that range is clamped, so group
  // 2 would give the rows of group 4.
  return std::span<OptEarthRow>(r.EarthRows[static_cast<size_t>(std::clamp(group, 4, 11) - 4)]);
}
std::span<const OptEarthRow> EarthRowsOf(const OptionRec& r, int32_t group) {
  return std::span<const OptEarthRow>(r.EarthRows[static_cast<size_t>(std::clamp(group, 4, 11) - 4)]);
}

void ClearOptRow(OptionRec& r, int32_t group, int32_t row) {
  // Out-of-range rows are ignored, and so is every row of an invalid group, which has zero rows.
  if (row < 0 || row >= OptGroupRows(group)) return;
  const size_t i = static_cast<size_t>(row);
  // Each case empties the decoded row and zeroes its slice of Raw, so the fields and the byte
  // image agree.
  switch (group) {
    case kGrpConcrete:
      r.ConRows[i] = {};
      ZeroBytes(r, kOptConAt + kOptKindRowSize * i, kOptKindRowSize);
      break;
    case kGrpFormwork:
      r.KataRows[i] = {};
      ZeroBytes(r, kOptKataAt + kOptKindRowSize * i, kOptKindRowSize);
      break;
    case kGrpRebar:
      r.IronRows[i] = {};
      ZeroBytes(r, kOptIronAt + kOptBarRowSize * i, kOptBarRowSize);
      break;
    default:
      if (!IsEarthGroup(group)) return;
      EarthRowsOf(r, group)[i] = {};
      // Each earthwork group takes 420 bytes (10 rows of 42): group 5, row 2 starts at 4840 + 420
      // + 84 = 5344.
      ZeroBytes(r, kOptEarthAt + 420 * static_cast<size_t>(group - 4) + kOptEarthRowSize * i, kOptEarthRowSize);
      break;
  }
}

void ClearOptRows(OptionRec& r) {
  // Walks every row of groups 1..11, 150 rows in all (20 + 20 + 30 + 8 × 10).
  for (int32_t g = 1; g <= kOptGroups; ++g)
    for (int32_t i = 0; i < OptGroupRows(g); ++i) ClearOptRow(r, g, i);
}

TOptCalData::TOptCalData() {
  for (int32_t g = 1; g <= kOptGroups; ++g) {
    OptGridTexts& t = Grids[static_cast<size_t>(g)];
    // Columns per group: 5 for concrete and formwork, 8 for rebar, 3 for each earthwork group.
    // Rebar thus has 8 × 30 = 240 cells, stored row by row as OptGridTexts::At indexes them.
    t.Cols = g == kGrpConcrete || g == kGrpFormwork ? 5 : g == kGrpRebar ? 8 : 3;
    t.Rows = OptGroupRows(g);
    t.Cells.assign(static_cast<size_t>(t.Cols * t.Rows), std::string());
  }
}

void LoadOptShiyoType(TOptCalData& d) {
  const auto file = FindNoCase(d.WorkFolder, kShiyoTypeNewFileName);
  if (!file) return;
  try {
    // A read error is reported once under the file's name and leaves the previous ShiyoType in
    // place.
    if (auto block = ReadBlockFile<ShiyoTypeBlockRec>(*file)) d.ShiyoType = *block;
  } catch (const FileError& e) {
    if (d.Reported.insert(kShiyoTypeNewFileName).second) ShowError(e.what());
  }
}

void LoadOptFiles(TOptCalData& d) {
  if (const auto file = FindNoCase(d.WorkFolder, kOptCountFile)) {
    try {
      // On a read error the counts held before stay as they were.
      if (auto block = ReadBlockFile<OptCountBlock>(*file)) d.OptCount = *block;
    } catch (const FileError& e) {
      if (d.Reported.insert(kOptCountFile).second) ShowError(e.what());
    }
  }
  // The lists are emptied first, so a missing file leaves its list empty rather than holding the
  // previous part's records.
  d.OptList.clear();
  d.StepList.clear();
  d.ParaList.clear();
  d.BalconyList.clear();

  // The number of records read comes from the count block just loaded; a missing or unreadable
  // option file leaves OptList empty, and the count becomes 0 below.
  if (const auto file = FindNoCase(d.WorkFolder, OptFileName(d.PartNo))) {
    if (const auto bytes = ReadFileBytes(*file))
      d.OptList = ReadRecordsUpTo<OptionRec>(d, *file, std::span<const uint8_t>(*bytes), 0, d.Count());
  }
  // The count is the list: a short file holds fewer records than its count.
  d.SetCount(static_cast<int32_t>(d.OptList.size()));
  LoadSectionFile(d, kStepKindFile, d.StepList);
  LoadSectionFile(d, kParaKindFile, d.ParaList);
  LoadSectionFile(d, kBalconyKindFile, d.BalconyList);
}

void SaveOptFiles(TOptCalData& d) {
  std::vector<uint8_t> out;
  // The file is rebuilt from OptList alone, so its record count and the count written next agree.
  AppendRecords(out, d.OptList);
  WriteFileAtomic(ResolveNoCase(d.WorkFolder, OptFileName(d.PartNo)), out);
  d.SetCount(static_cast<int32_t>(d.OptList.size()));
  WriteBlockFileNoCase(d.WorkFolder, kOptCountFile, d.OptCount);
  SaveSectionFile(d, kStepKindFile, d.StepList);
  SaveSectionFile(d, kParaKindFile, d.ParaList);
  SaveSectionFile(d, kBalconyKindFile, d.BalconyList);
  // Links are shifted only after the parapet list is written. The removed indices are then
  // cleared, so a later save does not shift the same links again.
  if (!d.RemovedParaEntries.empty()) {
    for (int32_t part = kOptZatsu1; part <= kOptZatsu3; ++part)
      if (part != d.PartNo) ShiftParaLinksOfPart(d, part, d.RemovedParaEntries);
    d.RemovedParaEntries.clear();
  }
}

}  // namespace vorb
