/*
 * Reads and writes the per-floor framing files (Fsz, FszIron, FszSR and FixAll, plus the corner
 * files) and moves them in and out of the editor's FszFloor. The Fsz file holds the counts that
 * shape the other files. The iron file has one record per node, and the side file follows the
 * girder and wall positions, so the Fsz file must be decoded first on load. Saving rebuilds any
 * region kind marked for rebuilding, then marks the continuous-footing ends, then writes the
 * files. A floor can also be rebuilt from the grid, and every floor can be reset this way.
 */
#include "framing/FszFiles.h"

#include <algorithm>
#include <cstring>

#include "common/Files.h"
#include "common/UserIO.h"
#include "framing/FszLists.h"
#include "framing/FszRegions.h"
#include "framing/FszSpans.h"

namespace vorb {

namespace {

// Openings of one earlier-format entry that become records at most.
constexpr int32_t kMaxOpeningPieces = 10000;

// Reads fields one after another, refusing to pass the end of the file.
class Cursor {
 public:
  Cursor(const fs::path& file, std::span<const uint8_t> bytes) : file_(file), b_(bytes) {}
  [[noreturn]] void Fail() const { throw FileError(file_, DamagedFileMessage(file_)); }
  // Every advance is checked against the bytes still left, so at_ never passes the end and the
  // subtraction cannot wrap.
  int32_t I32() {
    if (b_.size() - at_ < 4) Fail();
    const int32_t v = ReadI32At(b_, at_);
    at_ += 4;
    return v;
  }
  // A count within 0 … capacity.
  int32_t Count(int32_t capacity) {
    // Counts are checked before they size anything. A negative value or one above capacity throws
    // the damaged-file error.
    const int32_t n = I32();
    if (n < 0 || n > capacity) Fail();
    return n;
  }
  template <class R>
  std::vector<R> Records(int64_t count, int64_t capacity) {
    // The cursor moves past the whole block, so the next field is read just after the last record.
    auto out = DecodeRecords<R>(file_, b_, at_, count, capacity);
    at_ += static_cast<size_t>(count) * R::kSize;
    return out;
  }

 private:
  const fs::path& file_;
  std::span<const uint8_t> b_;
  size_t at_ = 0;
};

template <class R>
void AppendOne(std::vector<uint8_t>& out, const R& r) {
  // The output grows by one record size, and the record is encoded into the new tail.
  const size_t at = out.size();
  out.resize(at + R::kSize);
  EncodeRecord(r, std::span<uint8_t>(out).subspan(at, R::kSize));
}

// Sections 1 and 2: the nodes, and the girder and wall records by group.
void DecodeNodesAndMembers(Cursor& c, FszFloor& f) {
  // The layout is the node count and the node records, then the group count, then every group's
  // member count, and only then the records group by group. For example, groups of 3 and 5 members
  // give two counts followed by 8 records.
  const int32_t nodes = c.Count(kFszNodeCapacity);
  f.Column = c.Records<FszMemberRec>(nodes, kFszNodeCapacity);
  const int32_t groups = c.Count(kFszLineCapacity);
  std::vector<int32_t> members(static_cast<size_t>(groups));
  for (int32_t& n : members) n = c.Count(kFszSegCapacity);
  f.GBW.assign(static_cast<size_t>(groups), {});
  for (size_t g = 0; g < members.size(); ++g) f.GBW[g] = c.Records<FszGbwRec>(members[g], kFszSegCapacity);
}

// A floor's side records, sized to its girder and wall positions.
void SizeSides(FszFloor& f) {
  // All earlier side data is dropped. Every side record starts default, one per member position of
  // each group.
  f.SlabSide.assign(f.GBW.size(), {});
  f.RPlateSide.assign(f.GBW.size(), {});
  for (size_t g = 0; g < f.GBW.size(); ++g) {
    f.SlabSide[g].assign(f.GBW[g].size(), FszSideRec{});
    f.RPlateSide[g].assign(f.GBW[g].size(), FszSideRec{});
  }
}

// Corner coordinates of every region from its corner nodes.
void CornersFromNodes(const FszFloor& f, RegionKind kind, std::vector<FszCornerRow>& x,
                      std::vector<FszCornerRow>& y) {
  // Each corner is placed from its node through RegionNodePos. The first kFszNone slot ends the
  // row, and the slots after it stay 0.
  const auto& regions = f.Regions(kind);
  x.assign(regions.size(), {});
  y.assign(regions.size(), {});
  for (size_t r = 0; r < regions.size(); ++r)
    for (int32_t k = 0; k < kFszRegionSlots; ++k) {
      const int32_t node = regions[r].SPoint[static_cast<size_t>(k)];
      if (node == kFszNone) break;
      const GeoPoint p = RegionNodePos(f, kind, node);
      x[r][static_cast<size_t>(k)] = p.x;
      y[r][static_cast<size_t>(k)] = p.y;
    }
}

// Finds the file whatever the case of its name. It gives nullopt when there is none, and sets
// found only when a file exists.
std::optional<std::vector<uint8_t>> ReadFloorFile(const fs::path& work, const std::string& name, fs::path& found) {
  auto file = FindNoCase(work, name);
  if (!file) return std::nullopt;
  found = *file;
  return ReadFileBytes(*file);
}

}  // namespace

std::string FszFileName(int floor) { return "Fsz" + std::to_string(floor) + ".vrb"; }
std::string FszIronFileName(int floor) { return "FszIron" + std::to_string(floor) + ".vrb"; }
std::string FszSRFileName(int floor) { return "FszSR" + std::to_string(floor) + ".vrb"; }
std::string FixAllFileName(int32_t floor) { return "FixAll" + std::to_string(floor) + ".vrb"; }

// --- layouts ------------------------------------------------------------------

std::vector<uint8_t> EncodeFszFile(const FszFloor& f) {
  // The order must match DecodeFszFile: nodes, members, pressure slabs, slabs, intersections, the
  // line segment counts and then the segments, and last one name per line. A line without a name
  // gets a default GridName, so the names always number LineCount.
  std::vector<uint8_t> out;
  AppendI32(out, f.ColumnCount());
  AppendRecords(out, f.Column);
  AppendI32(out, f.GroupCount());
  for (const auto& g : f.GBW) AppendI32(out, static_cast<int32_t>(g.size()));
  for (const auto& g : f.GBW) AppendRecords(out, g);
  AppendI32(out, static_cast<int32_t>(f.RPlate.size()));
  AppendRecords(out, f.RPlate);
  AppendI32(out, static_cast<int32_t>(f.Slab.size()));
  AppendRecords(out, f.Slab);
  AppendI32(out, f.XingCount());
  AppendRecords(out, f.Xing);
  AppendI32(out, f.LineCount());
  for (const auto& l : f.Line) AppendI32(out, static_cast<int32_t>(l.size()));
  for (const auto& l : f.Line) AppendRecords(out, l);
  for (size_t l = 0; l < f.Line.size(); ++l) AppendOne(out, l < f.LineName.size() ? f.LineName[l] : GridName{});
  return out;
}

std::vector<uint8_t> EncodeFszIronFile(const FszFloor& f) {
  std::vector<uint8_t> out;
  // There is no count in this file. The record count is the node count, and missing iron records
  // are padded with defaults.
  for (size_t n = 0; n < f.Column.size(); ++n)
    AppendOne(out, n < f.ColumnIron.size() ? f.ColumnIron[n] : FszIronRec{});
  return out;
}

std::vector<uint8_t> EncodeFszSRFile(const FszFloor& f) {
  std::vector<uint8_t> out;
  // All slab sides come first, then all pressure-slab sides, each shaped by GBW with no counts.
  // DecodeFszSRFile reads them in this same order.
  for (const auto* sides : {&f.SlabSide, &f.RPlateSide})
    for (size_t g = 0; g < f.GBW.size(); ++g)
      for (size_t s = 0; s < f.GBW[g].size(); ++s) {
        const bool have = g < sides->size() && s < (*sides)[g].size();
        AppendOne(out, have ? (*sides)[g][s] : FszSideRec{});
      }
  return out;
}

std::vector<uint8_t> EncodeFixAllFile(const std::vector<FixAllRec>& list) {
  std::vector<uint8_t> out;
  AppendI32(out, static_cast<int32_t>(list.size()));
  AppendRecords(out, list);
  return out;
}

// Decodes into a scratch floor and moves its tables into f only after all of them have been read.
// A throw therefore leaves f untouched, and f's other tables are kept either way.
void DecodeFszFile(const fs::path& file, std::span<const uint8_t> bytes, FszFloor& f) {
  Cursor c(file, bytes);
  FszFloor g;
  DecodeNodesAndMembers(c, g);
  const int32_t rplates = c.Count(kFszRegionCapacity);
  g.RPlate = c.Records<FszSlabRec>(rplates, kFszRegionCapacity);
  const int32_t slabs = c.Count(kFszRegionCapacity);
  g.Slab = c.Records<FszSlabRec>(slabs, kFszRegionCapacity);
  const int32_t xings = c.Count(kFszNodeCapacity);
  g.Xing = c.Records<FszXingRec>(xings, kFszNodeCapacity);
  const int32_t lines = c.Count(kFszLineCapacity);
  std::vector<int32_t> segs(static_cast<size_t>(lines));
  for (int32_t& n : segs) n = c.Count(kFszSegCapacity);
  g.Line.assign(static_cast<size_t>(lines), {});
  for (size_t l = 0; l < segs.size(); ++l) g.Line[l] = c.Records<FszLineRec>(segs[l], kFszSegCapacity);
  // The line names follow the segments, one for each line.
  g.LineName = c.Records<GridName>(lines, kFszLineCapacity);
  f.Column = std::move(g.Column);
  f.GBW = std::move(g.GBW);
  f.RPlate = std::move(g.RPlate);
  f.Slab = std::move(g.Slab);
  f.Xing = std::move(g.Xing);
  f.Line = std::move(g.Line);
  f.LineName = std::move(g.LineName);
}

// Reads only the first section, the node count and the node records, and ignores the rest of the
// file.
std::vector<FszMemberRec> DecodeFszNodes(const fs::path& file, std::span<const uint8_t> bytes) {
  Cursor c(file, bytes);
  const int32_t nodes = c.Count(kFszNodeCapacity);
  return c.Records<FszMemberRec>(nodes, kFszNodeCapacity);
}

std::vector<FszIronRec> DecodeFszIronFile(const fs::path& file, std::span<const uint8_t> bytes, int32_t nodes) {
  // The caller gives the node count taken from the Fsz file, and the records are read from the
  // start of the file.
  return DecodeRecords<FszIronRec>(file, bytes, 0, nodes, kFszNodeCapacity);
}

void DecodeFszSRFile(const fs::path& file, std::span<const uint8_t> bytes, FszFloor& f) {
  Cursor c(file, bytes);
  // The sides are shaped from a copy of the current GBW, and f's side tables are replaced only
  // after both kinds have been read.
  FszFloor sized;
  sized.GBW = f.GBW;
  SizeSides(sized);
  for (auto* sides : {&sized.SlabSide, &sized.RPlateSide})
    for (auto& row : *sides) row = c.Records<FszSideRec>(static_cast<int64_t>(row.size()), kFszSegCapacity);
  f.SlabSide = std::move(sized.SlabSide);
  f.RPlateSide = std::move(sized.RPlateSide);
}

std::vector<FixAllRec> DecodeFixAllFile(const fs::path& file, std::span<const uint8_t> bytes) {
  Cursor c(file, bytes);
  const int32_t n = c.I32();
  // The list has no fixed capacity: the file's length bounds it.
  return c.Records<FixAllRec>(n, static_cast<int64_t>(bytes.size() / FixAllRec::kSize));
}

// --- the floor from the grid -----------------------------------------------------

void BuildFloorFromGrid(const GridModel& grid, FszFloor& f) {
  // There is one node per grid point, carrying its status and position, and one member per
  // segment. An end is "A" at the line's end or next to a segment that is not live, and "C"
  // otherwise. For example, three live segments give A/C, C/C and C/A. The regions, corners,
  // openings and bars are emptied, and the iron and side tables are sized to match.
  f.Xing = grid.Points;
  f.Line.clear();
  f.LineName.clear();
  for (const GridLine& l : grid.Lines) {
    f.Line.push_back(l.Segments);
    f.LineName.push_back(l.Name);
  }
  f.Column.clear();
  for (int32_t k = 0; k < grid.PointCount(); ++k) {
    FszMemberRec n = NewFszNode();
    n.NodeState = grid.Points[static_cast<size_t>(k)].Status;
    const GeoPoint p = grid.Pos(k);
    n.X = p.x;
    n.Y = p.y;
    f.Column.push_back(n);
  }
  f.GBW.clear();
  for (const GridLine& l : grid.Lines) {
    std::vector<FszGbwRec> row;
    const size_t count = l.Segments.size();
    for (size_t s = 0; s < count; ++s) {
      const GridSegment& g = l.Segments[s];
      FszGbwRec r = NewFszGbwOn(g);
      r.EndSt = (s == 0 || !l.Segments[s - 1].Live()) ? "A" : "C";
      r.EndEd = (s + 1 == count || !l.Segments[s + 1].Live()) ? "A" : "C";
      row.push_back(r);
    }
    f.GBW.push_back(std::move(row));
  }
  f.RPlate.clear();
  f.Slab.clear();
  f.RPlateRebuild = f.SlabRebuild = false;
  f.RPlateLocX.clear();
  f.RPlateLocY.clear();
  f.SlabLocX.clear();
  f.SlabLocY.clear();
  f.FixAllList.clear();
  f.ColumnIron.assign(f.Column.size(), FszIronRec{});
  SizeSides(f);
}

// The three files of a floor built from the grid, with no regions and no openings.
FramingPlanFiles BuildFramingPlanFiles(const GridModel& m) {
  FszFloor f;
  BuildFloorFromGrid(m, f);
  return {EncodeFszFile(f), EncodeFszIronFile(f), EncodeFszSRFile(f)};
}

// The same bytes are written to floors 1 … floorCount. The FixAll and corner files are not written
// here.
void WriteFramingPlanFiles(const fs::path& workFolder, int floorCount, const GridModel& m) {
  const FramingPlanFiles f = BuildFramingPlanFiles(m);
  for (int n = 1; n <= floorCount; ++n) {
    WriteFileAtomic(ResolveNoCase(workFolder, FszFileName(n)), f.Fsz);
    WriteFileAtomic(ResolveNoCase(workFolder, FszIronFileName(n)), f.FszIron);
    WriteFileAtomic(ResolveNoCase(workFolder, FszSRFileName(n)), f.FszSR);
  }
}

// Turns the openings kept inside member records into FixAll records. Each one is tied to its group
// and position, and the placement point becomes the label point too.
std::vector<FixAllRec> FixAllFromFsz(const fs::path& fszFile, std::span<const uint8_t> bytes) {
  // Only the first two sections are needed: the openings lie in the
  // girder and wall records.
  Cursor c(fszFile, bytes);
  FszFloor f;
  DecodeNodesAndMembers(c, f);
  std::vector<FixAllRec> out;
  for (size_t g = 0; g < f.GBW.size(); ++g)
    for (size_t j = 0; j < f.GBW[g].size(); ++j) {
      const FszGbwRec& m = f.GBW[g][j];
      // Only 0 … 5 openings fit in a member record, so any other count marks the file as damaged.
      if (m.OpenCount < 0 || m.OpenCount > kFszOldOpenings) c.Fail();
      for (int32_t k = 0; k < m.OpenCount; ++k) {
        const size_t q = static_cast<size_t>(k);
        FixAllRec r;
        // The name goes over byte for byte, bytes after its text included.
        std::memcpy(r.Raw.data() + 8, m.Raw.data() + 204 + 13 * q, 13);
        RecordReader(r.Raw).Str(8, 12, r.FixName);
        r.FixPos = m.OpenPos[q];
        r.FixA = r.FixA2 = m.OpenA[q];
        r.FixB = r.FixB2 = m.OpenB[q];
        r.FixC = m.OpenC[q];
        r.FixLine = static_cast<int32_t>(g);
        r.FixSeg = static_cast<int32_t>(j);
        const int32_t pieces = m.OpenNum[q];
        if (pieces > kMaxOpeningPieces) c.Fail();
        // Each opening repeats OpenNum times. A value of 0 or less still gives one record, so
        // OpenNum 3 gives three identical records.
        for (int32_t p = 0; p < std::max(pieces, 1); ++p) out.push_back(r);
      }
    }
  return out;
}

// --- floor operations ----------------------------------------------------------

void ClearFszFloor(FszEditor& ed) {
  // The upper floor's nodes survive the reset.
  std::vector<FszMemberRec> upper = std::move(ed.Floor.UpperColumn);
  ed.Floor = FszFloor{};
  ed.Floor.UpperColumn = std::move(upper);
}

// Builds the floor in a local copy. On a file error the editor's floor is emptied, the upper nodes
// included, the message is shown and the result is false. A missing Fsz file gives an empty floor.
bool LoadFszFloor(FszEditor& ed) {
  ed.UpperColumnFound = false;
  ed.UpperColumnPass = false;
  const fs::path& work = ed.Project.WorkFolder;
  const int32_t floor = ed.CurFloor;
  FszFloor f;
  f.UpperColumn.clear();
  try {
    fs::path file;
    if (auto bytes = ReadFloorFile(work, FszFileName(floor), file)) DecodeFszFile(file, *bytes, f);
    SizeSides(f);
    // These defaults keep one iron record per node when there is no iron file.
    f.ColumnIron.assign(f.Column.size(), FszIronRec{});
    for (RegionKind kind : {RegionKind::Slab, RegionKind::RPlate}) {
      const std::string name = kind == RegionKind::Slab ? FszSlabLocFileName(floor) : FszRPlateLocFileName(floor);
      std::vector<FszCornerRow> x, y;
      bool read = false;
      if (auto bytes = ReadFloorFile(work, name, file)) {
        DecodeCornerFile(file, *bytes, x, y);
        // A stored corner file is used only when its row count matches the regions. Otherwise the
        // corners are worked out again from the nodes.
        read = x.size() == f.Regions(kind).size();
      }
      if (!read) CornersFromNodes(f, kind, x, y);
      f.LocX(kind) = std::move(x);
      f.LocY(kind) = std::move(y);
    }
    if (auto bytes = ReadFloorFile(work, FszIronFileName(floor), file))
      f.ColumnIron = DecodeFszIronFile(file, *bytes, f.ColumnCount());
    if (auto bytes = ReadFloorFile(work, FszSRFileName(floor), file)) DecodeFszSRFile(file, *bytes, f);
    if (auto bytes = ReadFloorFile(work, FixAllFileName(floor), file)) f.FixAllList = DecodeFixAllFile(file, *bytes);
    // The corner coordinates as the floor now has them.
    WriteFileAtomic(ResolveNoCase(work, FszSlabLocFileName(floor)), EncodeCornerFile(f.SlabLocX, f.SlabLocY));
    WriteFileAtomic(ResolveNoCase(work, FszRPlateLocFileName(floor)),
                    EncodeCornerFile(f.RPlateLocX, f.RPlateLocY));
  } catch (const FileError& e) {
    ClearFszFloor(ed);
    ed.Floor.UpperColumn.clear();
    ShowError(e.what());
    return false;
  }
  // A damaged file of the floor above is reported, but the load still succeeds, with no upper
  // nodes.
  if (ed.HasFloorAbove()) {
    try {
      fs::path file;
      if (auto bytes = ReadFloorFile(work, FszFileName(floor + 1), file))
        f.UpperColumn = DecodeFszNodes(file, *bytes);
    } catch (const FileError& e) {
      ShowError(e.what());
    }
  }
  ed.Floor = std::move(f);
  return true;
}

// Floors at or below BasementFloors + 1 are skipped. For each kind, the first named region whose
// Below is 1, 3 or 4 is reported with its 1-based number. This gives at most one message per kind,
// and the save goes on regardless.
void CheckRegionBottoms(const FszEditor& ed) {
  if (ed.CurFloor <= ed.Project.BasementFloors + 1) return;
  const std::string floorName = ed.FloorName(ed.CurFloor);
  const struct {
    const std::vector<FszSlabRec>* regions;
    const char* text;
  } kinds[] = {{&ed.Floor.Slab, "スラブに土工事の設定がされているところがあります。 #"},
               {&ed.Floor.RPlate, "耐圧版に土工事の設定がされているところがあります。 #"}};
  for (const auto& k : kinds)
    for (size_t r = 0; r < k.regions->size(); ++r) {
      const FszSlabRec& reg = (*k.regions)[r];
      if (reg.Name.empty() || reg.Below == 0 || reg.Below == 2) continue;
      ShowMessage(floorName + k.text + std::to_string(r + 1));
      break;
    }
}

bool SaveFszFloor(FszEditor& ed) {
  CheckRegionBottoms(ed);
  const int32_t group = ed.InpGroup;
  const fs::path& work = ed.Project.WorkFolder;
  const int32_t floor = ed.CurFloor;
  try {
    // Each rebuild runs with InpGroup set to its own region group. The caller's group is restored
    // on success and on error.
    ed.InpGroup = kGroupRPlate;
    if (ed.Floor.RPlateRebuild) RebuildRegions(ed, RegionKind::RPlate);
    ed.InpGroup = kGroupSlab;
    if (ed.Floor.SlabRebuild) RebuildRegions(ed, RegionKind::Slab);
    // This comes after the region rebuilds and before encoding, so the DummyN markers are part of
    // the saved nodes.
    PrepareGirderSpans(ed);
    ed.InpGroup = group;
    WriteFileAtomic(ResolveNoCase(work, FszFileName(floor)), EncodeFszFile(ed.Floor));
    WriteFileAtomic(ResolveNoCase(work, FszIronFileName(floor)), EncodeFszIronFile(ed.Floor));
    WriteFileAtomic(ResolveNoCase(work, FszSRFileName(floor)), EncodeFszSRFile(ed.Floor));
    WriteFileAtomic(ResolveNoCase(work, FixAllFileName(floor)), EncodeFixAllFile(ed.Floor.FixAllList));
  } catch (const FileError& e) {
    ed.InpGroup = group;
    ShowError(e.what());
    return false;
  }
  return true;
}

void ResetFszFloorToGrid(FszEditor& ed) {
  GridModel grid;
  // If the grid does not load, the floor and the editor's grid stay as they were.
  if (!LoadGridFile(ed.Project.WorkFolder, grid)) return;
  ed.Grid = grid;
  BuildFloorFromGrid(grid, ed.Floor);
}

void PrepareGirderSpans(FszEditor& ed) {
  FszFloor& f = ed.Floor;
  // Markers from an earlier save are cleared first, so only the current spans leave DummyN nodes.
  for (FszMemberRec& n : f.Column)
    if (n.Name == kFszDummyNode) n.Name.clear();
  const int32_t group = ed.InpGroup;
  ed.InpGroup = kGroupGirder;
  for (int32_t g = 0; g < f.GroupCount(); ++g) {
    int32_t a = 0;
    for (int32_t spans = 0; spans < 100000 && a < f.MemberNum(g); ++spans) {
      const auto [first, last] = FindMemberSpan(ed, g, a);
      PrepareGirderSpan(ed, g, first, last);
      // Taking max(last, a) + 1 always moves forward, even when the span found ends before a, and
      // the spans counter bounds the loop as well.
      a = std::max(last, a) + 1;
    }
  }
  ed.InpGroup = group;
}

// The span's first member gives the name for every member of the span. Nothing is marked unless
// that girder's list entry names a footing that is found.
void PrepareGirderSpan(FszEditor& ed, int32_t line, int32_t first, int32_t last) {
  FszFloor& f = ed.Floor;
  if (!f.HasGbw(line, first) || !f.HasGbw(line, last)) return;
  const std::string name = f.Gbw(line, first).Name;
  const NunoLstEntry* nuno = nullptr;
  const GirderLstRec* girder = FindFszGirder(ed, name, &nuno);
  if (!girder || !nuno || nuno->Name.empty() || nuno->Name == kNunoNone) return;
  const FootingLstRec* footing = FindFszFooting(ed, nuno->Name);
  if (!footing) return;
  // The continuous footing's size is its base height plus its slope height, and it is stored in
  // the marker node's AxisAngle.
  const float size = footing->BaseHeight + footing->SlopeHeight;
  auto depthFor = [&](const std::string& end) {
    if (end == "A") return girder->DepthA;
    if (end == "C") return girder->DepthC;
    return girder->DepthB;
  };
  for (int32_t s = first; s <= last; ++s) {
    FszGbwRec& seg = f.Gbw(line, s);
    seg.Name = name;
    const FszSpanEnds e = SpanFields(seg, false, seg.IsArc());
    const struct {
      int32_t node;
      float level;
    } ends[] = {{FszNodeIndex(e.St), seg.TopSt - depthFor(seg.EndSt)},
                {FszNodeIndex(e.Ed), seg.TopEd - depthFor(seg.EndEd)}};
    for (const auto& end : ends) {
      FszMemberRec* n = f.Node(end.node);
      // A footing or column standing at the end keeps its name and data.
      if (!n || !n->Name.empty()) continue;
      n->Name = kFszDummyNode;
      n->AxisAngle = size;
      n->Level = end.level;
    }
  }
}

// True as soon as any node, girder, wall or region carries a name.
bool HasNamedMembers(const FszFloor& f) {
  for (const FszMemberRec& n : f.Column)
    if (!n.Name.empty()) return true;
  for (const auto& g : f.GBW)
    for (const FszGbwRec& r : g)
      if (!r.Name.empty() || !r.WallName.empty()) return true;
  for (const auto* regions : {&f.RPlate, &f.Slab})
    for (const FszSlabRec& r : *regions)
      if (!r.Name.empty()) return true;
  return false;
}

// --- framing plans ---------------------------------------------------------

bool AnyFramingPlan(const std::filesystem::path& workFolder, int floorCount) {
  // Only the Fsz files of floors 1 … floorCount are looked for, whatever the case of their names.
  for (int n = 1; n <= floorCount; ++n)
    if (ExistsNoCase(workFolder, FszFileName(n))) return true;
  return false;
}

bool ConfirmFramingPlanReinit() {
  // There are two questions, with defaults No and then Cancel, and both must be answered Yes.
  if (UI().Ask(MsgKind::Confirmation, "入力済みの伏図データを初期化しますか？", Buttons::YesNo,
               Answer::No, false) != Answer::Yes)
    return false;
  return UI().Ask(MsgKind::Warning, "伏図のデータがすべて抹消されますが、実行してよろしいですか？",
                  Buttons::YesCancel, Answer::Cancel, true) == Answer::Yes;
}

bool ReinitFramingPlans(const std::filesystem::path& workFolder, int floorCount,
                        const GridModel& m) {
  // The user is asked only when some floor already has a framing file. Otherwise every floor is
  // written at once.
  if (AnyFramingPlan(workFolder, floorCount) && !ConfirmFramingPlanReinit()) return false;
  WriteFramingPlanFiles(workFolder, floorCount, m);
  return true;
}

}  // namespace vorb
