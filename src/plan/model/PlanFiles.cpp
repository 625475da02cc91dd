/*
 * Loads and saves the plan editor's files in the work folder: points, nodes, outline vertices,
 * members, grid lines, fittings, openings and the whole-record files of the current floor.
 * ShowPlan resets the model and reads everything; ChangePlanFloor saves, switches CurFloor and
 * rereads; ClosePlan saves without rereading. Readers keep what a short file holds and warn, and
 * coordinates out of range are zeroed as they are read. The mashicon records and whole-record
 * files are written under CurFloor, so every save must run before CurFloor is changed.
 */
#include "plan/model/PlanFiles.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/Files.h"
#include "common/UserIO.h"
#include "fittings/TategOutline.h"
#include "framing/FszFiles.h"
#include "plan/model/PlanLists.h"
#include "plan/model/PlanOpenings.h"
#include "plan/model/SteelFloorFiles.h"

namespace vorb {

namespace {

// Stamped into the FixNum of every opening as it is saved.
constexpr int32_t kSavedOpening = 1;

template <class R>
void WritePlanFile(const fs::path& folder, const std::string& name, const std::vector<R>& records) {
  WriteCountedFile(ResolveNoCase(folder, name), records);
}

// A file of records held whole, read as it lies.
WholeRecords ReadWholeRecords(const fs::path& folder, const std::string& name, size_t size) {
  // Size is set before any early return so even an empty result keeps its record size.
  WholeRecords out;
  out.Size = size;
  auto file = FindNoCase(folder, name);
  if (!file) return out;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return out;
  // A file too short to hold its count word is treated as short with nothing kept.
  if (bytes->size() < 4) {
    ShowWarning(ShortFileMessage(*file, 0));
    return out;
  }
  const int32_t count = ReadI32At(*bytes, 0);
  // A zero or negative count keeps nothing without a warning; a count of 5 with bytes for only 3
  // records keeps 3 and the warning says 3.
  const size_t n = count > 0 ? std::min(static_cast<size_t>(count), (bytes->size() - 4) / size) : 0;
  if (count > 0 && n < static_cast<size_t>(count)) ShowWarning(ShortFileMessage(*file, n));
  out.Bytes.assign(bytes->begin() + 4, bytes->begin() + 4 + static_cast<std::ptrdiff_t>(n * size));
  return out;
}

void WriteWholeRecords(const fs::path& folder, const std::string& name, const WholeRecords& r) {
  std::vector<uint8_t> out;
  // The count word written comes from the bytes held, so a short file read earlier is saved with
  // its reduced count.
  AppendI32(out, static_cast<int32_t>(r.Count()));
  out.insert(out.end(), r.Bytes.begin(), r.Bytes.end());
  WriteFileAtomic(ResolveNoCase(folder, name), out);
}

// Runs a loader over every floor entry 1 … FloorCount.
template <class Fn>
void EachFloor(PlanModel& m, Fn fn) {
  // Floors are numbered from 1; entry 0 of Floors is allocated but never visited.
  for (int32_t f = 1; f <= m.FloorCount; ++f) fn(f, m.Floor(f));
}

// The floors whose network is saved now: the current one and every floor
// an operation changed meanwhile.
std::set<int32_t> FloorsToSave(const PlanModel& m) {
  // The current floor is always saved, since MarkFloorChanged never records it in ChangedFloors.
  std::set<int32_t> floors = m.ChangedFloors;
  floors.insert(m.CurFloor);
  return floors;
}

void SaveNetwork(PlanModel& m) {
  for (int32_t f : FloorsToSave(m)) {
    if (f < 1 || f > m.FloorCount) continue;
    SavePlanPoints(m, f);
    SavePlanNodes(m, f);
    SavePlanObjects(m, f);
    SaveOutlineVertices(m, f);
  }
  // Grid lines belong to no single floor and are written once per save.
  SavePlanGridLines(m);
  // Cleared only after every marked floor has been written.
  m.ChangedFloors.clear();
}

// Reads the framing-plan sections the editor keeps: the members (first)
// and the slab areas (fourth); the others are passed over by their sizes.
// False when the file ends early (what was read is kept).
bool ReadFszSections(std::span<const uint8_t> b, PlanFloor& fl) {
  size_t at = 0;
  const auto count = [&](int32_t& n) {
    // Fails when fewer than 4 bytes remain; a negative value also fails, though it is still stored
    // in n.
    if (b.size() - at < 4) return false;
    n = ReadI32At(b, at);
    at += 4;
    return n >= 0;
  };
  const auto skip = [&](int64_t n, size_t size) {
    // The size test divides instead of multiplying, so a huge count cannot overflow.
    if (n < 0 || static_cast<uint64_t>(n) > (b.size() - at) / size) return false;
    at += static_cast<size_t>(n) * size;
    return true;
  };
  const auto records = [&](auto& list, int32_t n) {
    using R = typename std::decay_t<decltype(list)>::value_type;
    // Reads as many whole records as remain and reports true only when all n were present.
    const size_t held = std::min(static_cast<size_t>(n), (b.size() - at) / R::kSize);
    for (size_t i = 0; i < held; ++i, at += R::kSize) list.push_back(DecodeRecord<R>(b.subspan(at)));
    return held == static_cast<size_t>(n);
  };
  int32_t n = 0;
  if (!count(fl.FszMemberCount) || !records(fl.FszNodes, fl.FszMemberCount)) return false;
  // Girder and wall groups: K counts, then that many records per count.
  if (!count(n)) return false;
  // The vector is limited by the bytes left, so a wild count cannot allocate past the file; a
  // shortfall then fails at the size check below.
  std::vector<int32_t> groups(static_cast<size_t>(std::min<int64_t>(n, (b.size() - at) / 4)));
  for (int32_t& g : groups)
    if (!count(g)) return false;
  if (groups.size() != static_cast<size_t>(n)) return false;
  for (int32_t g : groups)
    if (!skip(g, 292)) return false;
  if (!count(n) || !skip(n, 496)) return false;
  return count(fl.FszSlabCount) && records(fl.FszSlabAreas, fl.FszSlabCount);
}

}  // namespace

std::string FiniFileName(size_t file, int32_t floor) {
  // The spec's base name followed by the floor number, so floor 3 gives the base plus "3.vrb"; a
  // file index beyond the specs throws from at.
  return std::string(kFiniFileSpecs.at(file).Base) + std::to_string(floor) + ".vrb";
}

std::string WildCoordinatesMessage(const fs::path& file) {
  return "ファイル「" + PathText(file.filename()) +
         "」に図面の範囲（±1000km）を超える座標があります。その座標は 0 として読み込みました。";
}

namespace {

// Plan coordinates are metres. A value beyond ±1,000 km, NaN or infinite
// is no plan's: it would make the fitted scales near zero and the pixel
// positions beyond any integer. Such values are refused as the file is
// read (they become 0) and the file is named.
constexpr float kPlanCoordinateLimit = 1.0e6f;

template <class R, class... Coordinates>
void RefuseWildCoordinates(const fs::path& folder, const std::string& name, std::vector<R>& records,
                           Coordinates... coordinates) {
  bool refused = false;
  for (R& r : records)
    for (float R::*c : {coordinates...})
      if (!(std::fabs(r.*c) <= kPlanCoordinateLimit)) {
        r.*c = 0;
        refused = true;
      }
  // One message per file, however many values were zeroed.
  if (refused) ShowError(WildCoordinatesMessage(ResolveNoCase(folder, name)));
}

}  // namespace

void ResetPlanModel(PlanModel& m, const fs::path& workFolder, int32_t floorCount) {
  m.WorkFolder = workFolder;
  // The floor count is held between 1 and kLstMaxFloorEntry.
  m.FloorCount = std::max(1, std::min(floorCount, kLstMaxFloorEntry));
  m.CurFloor = 1;
  // One extra entry so floors can be indexed 1 … FloorCount directly.
  m.Floors.assign(static_cast<size_t>(m.FloorCount) + 1, PlanFloor{});
  for (auto& fl : m.Floors) {
    // Each whole-record slot learns its record size before anything is loaded into it.
    for (size_t k = 0; k < kFiniFiles; ++k) fl.Fini[k].Size = kFiniFileSpecs[k].RecordSize;
    fl.OutFacedSecWork.Size = fl.OutFacedSecGSWork.Size = kFiniFileSpecs[kFiniOutFacedSec].RecordSize;
  }
  m.PlanGridX.clear();
  m.PlanGridY.clear();
  m.PlanMashicons.clear();
  m.PlanFittings.clear();
  m.FixSizeBaseCount = 0;
  m.ChangedFloors.clear();
}

void FreeOutlineSegments(PlanModel& m) { m.Cur().OutlineSegments.Bytes.clear(); }

void FreePlanObjectCopies(PlanModel& m) {
  for (PlanFloor& fl : m.Floors) fl.PendingObjects.clear();
}

void MarkFloorChanged(PlanModel& m, int32_t floor) {
  // The current floor is left out because FloorsToSave adds it anyway.
  if (floor != m.CurFloor) m.ChangedFloors.insert(floor);
}

// --- savers ------------------------------------------------------------

void SavePlanObjects(PlanModel& m, int32_t floor) {
  for (CpxPlanObject& o : m.Floor(floor).PlanObjects) {
    // Kind values of 10000 or more are saved with 10000 taken off.
    if (o.Kind >= 10000) o.Kind -= 10000;
    o.Spare72 = 0;  // the bottom level is found again from the slabs
  }
  WritePlanFile(m.WorkFolder, CpxObjectFileName(floor), m.Floor(floor).PlanObjects);
}

void SavePlanNodes(const PlanModel& m, int32_t floor) {
  WritePlanFile(m.WorkFolder, CpxNodeFileName(floor), m.Floor(floor).Nodes);
}

void SavePlanPoints(const PlanModel& m, int32_t floor) {
  WritePlanFile(m.WorkFolder, CpxPointFileName(floor), m.Floor(floor).Points);
}

void SaveOutlineVertices(const PlanModel& m, int32_t floor) {
  WritePlanFile(m.WorkFolder, CpxVertexFileName(floor), m.Floor(floor).OutlineVertices);
}

void SavePlanGridLines(const PlanModel& m) {
  WritePlanFile(m.WorkFolder, kCpxAxisXFile, m.PlanGridX);
  WritePlanFile(m.WorkFolder, kCpxAxisYFile, m.PlanGridY);
}

void SaveFixSize(const PlanModel& m) {
  // The register's entry count is written ahead of the fittings.
  WriteFixSizeFile(m.WorkFolder, {static_cast<int32_t>(m.LegacyFittings.size()), m.PlanFittings});
}

void SaveMashiconFiles(PlanModel& m) {
  WritePlanFile(m.WorkFolder, MashiconFileName(m.CurFloor), m.PlanMashicons);
  EachFloor(m, [&](int32_t f, PlanFloor& fl) {
    WritePlanFile(m.WorkFolder, CpxSlitFileName(f), fl.Slits);
    // Every opening is saved with this FixNum, whatever it held in memory.
    for (FixAllRec& r : fl.FixAll) r.FixNum = kSavedOpening;
    WritePlanFile(m.WorkFolder, FixAllFileName(f), fl.FixAll);
  });
}

void SaveFiniFormFiles(PlanModel& m) {
  PlanFloor& fl = m.Cur();
  for (size_t k = 0; k < kFiniFiles; ++k) {
    // The two working copies replace the saved bytes only here, so their edits reach the files
    // just at save time.
    if (k == kFiniOutFacedSec) fl.Fini[k].Bytes = fl.OutFacedSecWork.Bytes;
    if (k == kFiniOutFacedSecGS) fl.Fini[k].Bytes = fl.OutFacedSecGSWork.Bytes;
    WriteWholeRecords(m.WorkFolder, FiniFileName(k, m.CurFloor), fl.Fini[k]);
  }
}

// --- loaders -----------------------------------------------------------

void LoadPlanPoints(PlanModel& m) {
  EachFloor(m, [&](int32_t f, PlanFloor& fl) {
    fl.Points = ReadPlanFile<CpxPoint>(m.WorkFolder, CpxPointFileName(f));
    RefuseWildCoordinates(m.WorkFolder, CpxPointFileName(f), fl.Points, &CpxPoint::X, &CpxPoint::Y, &CpxPoint::DX,
                          &CpxPoint::DY);
  });
}

void LoadPlanNodes(PlanModel& m) {
  EachFloor(m, [&](int32_t f, PlanFloor& fl) {
    fl.Nodes = ReadPlanFile<CpxNode>(m.WorkFolder, CpxNodeFileName(f));
    RefuseWildCoordinates(m.WorkFolder, CpxNodeFileName(f), fl.Nodes, &CpxNode::ArcMidX, &CpxNode::ArcMidY,
                          &CpxNode::Radius, &CpxNode::CentreX, &CpxNode::CentreY);
  });
}

void LoadOutlineVertices(PlanModel& m) {
  EachFloor(m, [&](int32_t f, PlanFloor& fl) {
    fl.OutlineVertices = ReadPlanFile<CpxOutlineVertex>(m.WorkFolder, CpxVertexFileName(f));
    RefuseWildCoordinates(m.WorkFolder, CpxVertexFileName(f), fl.OutlineVertices, &CpxOutlineVertex::X,
                          &CpxOutlineVertex::Y, &CpxOutlineVertex::ArcCX, &CpxOutlineVertex::ArcCY,
                          &CpxOutlineVertex::ArcR);
    // Radii under 0.001 in magnitude are stored as exactly 0, so later tests against zero treat
    // them as zero.
    for (CpxOutlineVertex& v : fl.OutlineVertices)
      if (std::fabs(v.ArcR) < 0.001f) v.ArcR = 0;
  });
}

void LoadPlanObjectFiles(PlanModel& m) {
  EachFloor(m, [&](int32_t f, PlanFloor& fl) {
    fl.PlanObjects = ReadPlanFile<CpxPlanObject>(m.WorkFolder, CpxObjectFileName(f));
    RefuseWildCoordinates(m.WorkFolder, CpxObjectFileName(f), fl.PlanObjects, &CpxPlanObject::LabelX,
                          &CpxPlanObject::LabelY);
    // Cleared on every load so no value from the file is carried over.
    for (CpxPlanObject& o : fl.PlanObjects) o.Spare48 = 0;  // display colour
  });
}

void LoadPlanGridLines(PlanModel& m) {
  m.PlanGridX = ReadPlanFile<PlanGridLineRec>(m.WorkFolder, kCpxAxisXFile);
  m.PlanGridY = ReadPlanFile<PlanGridLineRec>(m.WorkFolder, kCpxAxisYFile);
}

void FittingsFromRegister(PlanModel& m) {
  m.PlanFittings.clear();
  for (size_t i = 0; i < m.LegacyFittings.size(); ++i) {
    const TategLegacyRec& r = m.LegacyFittings[i];
    CpxFitting c;
    c.Name = c.RegisterName = CutToBytes(r.Name, 6);
    c.ShapeText = CutToBytes(r.Shape, 2);
    for (size_t k = 0; k < 5; ++k) c.SizeText[k] = CutToBytes(r.Size[k], 6);
    // A wall beam name is taken only while the parallel wall-beam list has an entry for this
    // index.
    if (i < m.LegacyFittingWallBeams.size()) c.WallBeam = CutToBytes(m.LegacyFittingWallBeams[i].Name, 6);
    // An empty or non-number size counts 0 (SizeValue), so one bad entry
    // does not stop the rebuild.
    c.HalfWidth = SizeValue(c.SizeText[0]) / 2;
    // An empty second size makes the half height equal the half width: sizes "300" and "" give 150
    // and 150.
    c.HalfHeight = c.SizeText[1].empty() ? c.HalfWidth : SizeValue(c.SizeText[1]) / 2;
    m.PlanFittings.push_back(std::move(c));
  }
}

void LoadFixSize(PlanModel& m) {
  FittingsFromRegister(m);
  auto file = FindNoCase(m.WorkFolder, kFixSizeFileName);
  if (!file) return;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return;
  // The header holds two words, the base count and the total count.
  if (bytes->size() < 8) {
    ShowWarning(ShortFileMessage(*file, 0));
    return;
  }
  std::span<const uint8_t> b(*bytes);
  m.FixSizeBaseCount = ReadI32At(b, 0);
  const int32_t count = ReadI32At(b, 4);
  // The file adds only the fittings past the base count; those before it come from the register:
  // base 4, count 6 appends records 4 and 5.
  if (count <= m.FixSizeBaseCount) return;
  const size_t held = (bytes->size() - 8) / CpxFitting::kSize;
  const size_t n = std::min(static_cast<size_t>(count), held);
  if (n < static_cast<size_t>(count)) ShowWarning(ShortFileMessage(*file, n));
  // A negative base count starts at record 0.
  for (size_t i = static_cast<size_t>(std::max(m.FixSizeBaseCount, 0)); i < n; ++i)
    m.PlanFittings.push_back(DecodeRecord<CpxFitting>(b.subspan(8 + i * CpxFitting::kSize)));
}

void LoadMashiconFile(PlanModel& m) {
  m.PlanMashicons.clear();
  const auto objects = static_cast<int32_t>(m.Cur().PlanObjects.size());
  // Records whose ObjectIndex is outside the current floor's objects are dropped, so the objects
  // must already be loaded.
  for (MashiconRec& r : ReadPlanFile<MashiconRec>(m.WorkFolder, MashiconFileName(m.CurFloor)))
    if (r.ObjectIndex >= 0 && r.ObjectIndex < objects) m.PlanMashicons.push_back(std::move(r));
}

void LoadOpeningFiles(PlanModel& m) {
  LoadMashiconFile(m);
  EachFloor(m, [&](int32_t f, PlanFloor& fl) { fl.FixAll = ReadPlanFile<FixAllRec>(m.WorkFolder, FixAllFileName(f)); });
  // Run after the FixAll lists of every floor are read.
  CheckUnlistedOpenings(m);
  PrepareTategRecords(m.PlanFittings);
  EachFloor(m, [&](int32_t f, PlanFloor& fl) { fl.Slits = ReadPlanFile<CpxSlit>(m.WorkFolder, CpxSlitFileName(f)); });
}

void LoadFiniFormFiles(PlanModel& m) {
  PlanFloor& fl = m.Cur();
  for (size_t k = 0; k < kFiniFiles; ++k) {
    fl.Fini[k] = ReadWholeRecords(m.WorkFolder, FiniFileName(k, m.CurFloor), kFiniFileSpecs[k].RecordSize);
    if (k == kFiniOutFacedSec) fl.OutFacedSecWork = fl.Fini[k];
    if (k == kFiniOutFacedSecGS) fl.OutFacedSecGSWork = fl.Fini[k];
  }
  // The room check is optional and runs once for each room record.
  if (m.CheckRoomBeamClearance)
    for (size_t room = 0; room < fl.Fini[kFiniRooms].Count(); ++room)
      m.CheckRoomBeamClearance(m, static_cast<int32_t>(room));
}

// --- sequences ---------------------------------------------------------

void ShowPlan(PlanModel& m, const fs::path& workFolder, int32_t floorCount) {
  ResetPlanModel(m, workFolder, floorCount);
  for (int32_t part = 1; part <= 7; ++part) LoadMemberLists(m, part);
  SeedSteelMemberLists(m);
  m.CurFloor = 1;
  m.FixSizeBaseCount = 0;
  LoadFixSize(m);
  LoadPlanPoints(m);
  LoadPlanGridLines(m);
  LoadPlanNodes(m);
  LoadFszAndPlanObjects(m);
  LoadOutlineVertices(m);
  LoadSteelFloorLists(m);
  // After the all-floor loads, the current floor becomes 2, or 1 when there is only one floor; the
  // current-floor loaders below read that floor.
  m.CurFloor = std::min(2, m.FloorCount);
  // The rooms first: an opening dropped as it is read leaves them too.
  LoadFiniFormFiles(m);
  LoadOpeningFiles(m);
}

void ChangePlanFloor(PlanModel& m, int32_t floor) {
  // Every save runs while CurFloor still names the floor being left.
  SaveSteelFloorLists(m);
  SaveMashiconFiles(m);
  SaveNetwork(m);
  SaveFiniFormFiles(m);
  m.CurFloor = std::max(1, std::min(floor, m.FloorCount));
  // Points, nodes and grid lines are reread for every floor from the files just written; plan
  // objects and outline vertices stay as held in memory.
  LoadPlanPoints(m);
  LoadPlanGridLines(m);
  LoadPlanNodes(m);
  LoadMashiconFile(m);
  LoadFiniFormFiles(m);
}

void ClosePlan(PlanModel& m) {
  SaveSteelFloorLists(m);
  SaveMashiconFiles(m);
  SaveNetwork(m);
  // Only closing saves the fittings; a floor change leaves them unwritten.
  SaveFixSize(m);
  SaveFiniFormFiles(m);
}

void LoadFszAndPlanObjects(PlanModel& m) {
  for (int32_t f = 1; f <= m.FloorCount; ++f) {
    PlanFloor& fl = m.Floor(f);
    // Cleared first so a floor without a file ends up empty.
    fl.FszNodes.clear();
    fl.FszSlabAreas.clear();
    fl.FszMemberCount = fl.FszSlabCount = 0;
    auto file = FindNoCase(m.WorkFolder, FszFileName(f));
    if (!file) continue;
    auto bytes = ReadFileBytes(*file);
    // Bytes that cannot be read are passed over silently; a short file warns with the sum of
    // members and slab areas kept.
    if (bytes && !ReadFszSections(*bytes, fl))
      ShowWarning(ShortFileMessage(*file, fl.FszNodes.size() + fl.FszSlabAreas.size()));
  }
  // Plan objects are read only after every floor's sections are in.
  LoadPlanObjectFiles(m);
}

}  // namespace vorb
