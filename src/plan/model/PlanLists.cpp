/*
 * Loads the editor's copies of the structural member lists one part at a time, and seeds each
 * floor's steel member list from them. LoadMemberLists sends a part code to its loader, then
 * writes the fitting count into the count block's spare word. SeedSteelMemberLists reads the
 * loaded lists, so the parts it uses must be loaded first. Steel records are built by copying
 * chosen 32-bit words from a list record's encoded image into the steel record's bytes, then
 * decoding those bytes.
 */
#include "plan/model/PlanLists.h"

#include <cstring>

#include "common/Files.h"
#include "common/UserIO.h"
#include "framing/FszFiles.h"
#include "plan/model/PlanFileRead.h"

namespace vorb {

namespace {

constexpr size_t kSpareCountWord = 816;  // the count block's spare word

// The header word that holds the number of register fittings.
void NoteFittingCount(PlanModel& m) {
  // Writes LegacyFittingCount, as last set, into byte 816 of the count block's raw bytes.
  RecordWriter(std::span<uint8_t>(m.Lists.LstHeader.Raw)).I32(kSpareCountWord, m.LegacyFittingCount);
}

void LoadFittingLists(PlanModel& m) {
  m.LegacyFittings.clear();
  m.LegacyFittingWallBeams.clear();
  RegisterFileRead reg = ReadRegisterFile(m.WorkFolder);
  // A non-empty notice is shown as a warning, and the fittings that were read are still used.
  if (!reg.Notice.empty()) ShowWarning(reg.Notice);
  for (const TategFN1Rec& r : reg.Fittings) {
    // Each register fitting keeps only its name (cut to 6 bytes), its shape and its size.
    TategLegacyRec l;
    l.Name = CutToBytes(r.Name, 6);
    l.Shape = r.Shape;
    l.Size = r.Size;
    m.LegacyFittings.push_back(std::move(l));
  }
  m.LegacyFittingCount = static_cast<int32_t>(m.LegacyFittings.size());
  // The wall beams pair with the earlier register "Tateg.vrb": a project
  // without them gets one empty wall beam per fitting of that file (none
  // when it is missing).
  // The fittings of "TategFN1.vrb" carry no wall beam of that file.
  if (ExistsNoCase(m.WorkFolder, kLegacyWallBeamFileName)) {
    // With the wall beam file present, it is read only when the newer register is absent;
    // otherwise the wall beams stay empty.
    if (!ExistsNoCase(m.WorkFolder, kRegisterFileName))
      m.LegacyFittingWallBeams = ReadPlanFile<TategWallGRec>(m.WorkFolder, kLegacyWallBeamFileName);
    return;
  }
  // Without a wall beam file, one default wall beam is made per record of the earlier register,
  // and the file is written at once.
  m.LegacyFittingWallBeams.assign(ReadLegacyRegister(m.WorkFolder).size(), TategWallGRec{});
  WriteLegacyWallBeams(m.WorkFolder, m.LegacyFittingWallBeams);
}

void LoadColumns(PlanModel& m) {
  LoadLstFiles(m.Lists, kLstColumn, m.WorkFolder, m.FloorCount);
  if (ExistsNoCase(m.WorkFolder, kBColumnLstFile)) {
    LoadLstFiles(m.Lists, kLstBColumn, m.WorkFolder, m.FloorCount);
    return;
  }
  // Without the base column file, every entry from 0 to kLstMaxFloorEntry gets one base column per
  // column, in the same order.
  for (int32_t f = 0; f <= kLstMaxFloorEntry; ++f) {
    auto& bcols = m.Lists.BColumn[static_cast<size_t>(f)];
    bcols.clear();
    for (const ColumnLstRec& c : m.Lists.Column[static_cast<size_t>(f)]) bcols.push_back(BaseColumnFromColumn(c));
  }
}

// A steel member record of the kind and name with the 32-bit words at 28,
// 32, 36 and 40 copied from the given offsets of the list record's image
// (−1: zero).
template <class R>
SteelMemberRec SteelRecord(int32_t kind, const R& rec, std::array<int, 4> from) {
  // The record is encoded so that the offsets in from refer to its file image.
  const std::vector<uint8_t> image = EncodeRecord(rec);
  SteelMemberRec s;
  for (size_t k = 0; k < 4; ++k)
    if (from[k] >= 0) std::memcpy(s.Raw.data() + 28 + 4 * k, image.data() + from[k], 4);
  // Decoding Raw fills the typed fields from the copied words. Kind and Name are set after it, so
  // they take the given kind and the list record's name.
  DecodeRecord(std::span<const uint8_t>(s.Raw), s);
  s.Kind = kind;
  s.Name = rec.Name;
  return s;
}

}  // namespace

BColumnLstRec BaseColumnFromColumn(const ColumnLstRec& c) {
  const std::vector<uint8_t> column = EncodeRecord(c);
  std::vector<uint8_t> image(BColumnLstRec::kSize, 0);
  // Bytes 7, 322 and 323, and everything from 332 on, stay zero.
  std::memcpy(image.data(), column.data(), 7);               // name
  std::memcpy(image.data() + 8, column.data() + 8, 314);     // 8 … 321
  std::memcpy(image.data() + 324, column.data() + 324, 8);   // 324 … 331
  return DecodeRecord<BColumnLstRec>(std::span<const uint8_t>(image));
}

void LoadMemberLists(PlanModel& m, int32_t part) {
  switch (part) {
    case kPartFootings: LoadLstFiles(m.Lists, kLstFooting, m.WorkFolder, m.FloorCount); break;
    case kPartColumns: LoadColumns(m); break;
    case kPartGirders: LoadLstFiles(m.Lists, kLstGirder, m.WorkFolder, m.FloorCount); break;
    case kPartRPlates: LoadLstFiles(m.Lists, kLstRPlate, m.WorkFolder, m.FloorCount); break;
    case kPartSlabs: LoadLstFiles(m.Lists, kLstSlab, m.WorkFolder, m.FloorCount); break;
    case kPartWalls: LoadLstFiles(m.Lists, kLstWall, m.WorkFolder, m.FloorCount); break;
    case kPartFittings: LoadFittingLists(m); break;
    // An unknown part returns before the count word is written.
    default: return;
  }
  // The count word is written after every known part, not only after the fittings.
  NoteFittingCount(m);
}

void SeedSteelMemberLists(PlanModel& m) {
  const LstLists& L = m.Lists;
  for (int32_t f = 1; f <= m.FloorCount; ++f) {
    auto& list = m.Floor(f).MemberTypes;
    list.clear();
    const auto fi = static_cast<size_t>(f);
    if (f == 1)
      for (const auto& r : L.Footing) list.push_back(SteelRecord(1, r, {8, 12, 16, -1}));
    else
      for (const auto& r : L.Column[fi]) list.push_back(ColumnSteelMember(r));
    for (const auto& r : L.Girder[fi]) list.push_back(GirderSteelMember(2, r));
    // Pressure slabs, slabs and walls are whole lists rather than per-floor lists, so every floor
    // gets all of them; walls take words 308, 8 and 12.
    for (const auto& r : L.RPlate) list.push_back(SteelRecord(3, r, {-1, 8, -1, -1}));
    for (const auto& r : L.Slab) list.push_back(SteelRecord(4, r, {-1, 8, -1, -1}));
    for (const auto& r : L.Wall) list.push_back(SteelRecord(5, r, {308, 8, 12, -1}));
    // Every seeded record is flagged Rebuilt.
    for (SteelMemberRec& r : list) r.Rebuilt = true;
  }
}

SteelMemberRec ColumnSteelMember(const ColumnLstRec& c) { return SteelRecord(1, c, {8, 12, 16, 20}); }

SteelMemberRec GirderSteelMember(int32_t kind, const GirderLstRec& g) {
  return SteelRecord(kind, g, {-1, 40, 44, -1});
}

}  // namespace vorb
