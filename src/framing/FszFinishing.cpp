/*
 * Rebuilds the finishing-plan files of one floor, or of every floor, from the framing plan. For
 * each floor the plan is loaded again and its input marks are cleared. Lists of plan points, plan
 * nodes, plan objects with their outline vertices, and object keys are then built from it. Grid
 * axes are added on the first floor above ground. Thickening and slit records are moved to the new
 * object positions by matching the stored keys against the new ones. All images are gathered first
 * and handed to WriteFileGroup together, and the notices appear only after that succeeds.
 */
#include "framing/FszFinishing.h"

#include <cstring>
#include <memory>

#include "common/Files.h"
#include "common/UserIO.h"
#include "framing/FszFiles.h"
#include "framing/FszLists.h"
#include "framing/GridData.h"
#include "framing/FszMembers.h"
#include "framing/FszShapes.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Records a thickening or slit file may hold at most (its length limits
// the count further).
constexpr int64_t kCpxListCapacity = 1000000;

// The image is an int32 record count followed by the records.
template <class R>
std::vector<uint8_t> CountedImage(const std::vector<R>& records) {
  std::vector<uint8_t> out;
  AppendI32(out, static_cast<int32_t>(records.size()));
  AppendRecords(out, records);
  return out;
}

// A missing file gives nullopt rather than an empty list, so callers can tell "no file" from "no
// records".
template <class R>
std::optional<std::vector<R>> ReadCpxList(const fs::path& work, const std::string& name) {
  auto file = FindNoCase(work, name);
  if (!file) return std::nullopt;
  return ReadCountedFile<R>(*file, kCpxListCapacity);
}

// The marks of an input step end with the step: none is handed on.
void ClearInputMarks(FszFloor& f) {
  for (FszXingRec& x : f.Xing) x.State = 0;
  for (auto& line : f.Line)
    for (FszLineRec& s : line) s.State = 0;
  for (FszMemberRec& n : f.Column) n.Mark = 0;
  for (auto& g : f.GBW)
    for (FszGbwRec& r : g) {
      r.Sel = 0;
      r.SelW = 0;
    }
  // Both region tables, pressure slabs and slabs, lose their marks.
  for (auto* regions : {&f.RPlate, &f.Slab})
    for (FszSlabRec& r : *regions) r.Mark = 0;
}

std::string NameOfLine(const FszEditor& ed, int32_t line) {
  if (line >= 0 && line < static_cast<int32_t>(ed.Floor.LineName.size()))
    return ed.Floor.LineName[static_cast<size_t>(line)].Text;
  if (line >= 0 && line < ed.Grid.LineCount()) return ed.Grid.Lines[static_cast<size_t>(line)].Name.Text;
  return {};
}

// These overloads let FollowObjects read and rewrite the object index of either record type.
int32_t& ObjectOf(MashiconRec& r) { return r.ObjectIndex; }
int32_t& ObjectOf(CpxSlit& r) { return r.Object; }

// Moves the records whose plan object kept its key to the object's new
// position and drops the others; returns how many were dropped.
template <class R>
int32_t FollowObjects(std::vector<R>& records, const std::vector<CpxShapeKey>& oldKeys,
                      const std::vector<CpxShapeKey>& newKeys) {
  // moved keeps a record from being remapped twice. With old keys [A,B] and new keys [B,A],
  // records on 1 go to 0 first; later, when old 0 maps to new 1, those same records are already
  // marked and stay on 0.
  std::vector<bool> moved(records.size(), false);
  for (size_t n = 0; n < newKeys.size(); ++n) {
    size_t o = 0;
    while (o < oldKeys.size() && !oldKeys[o].SameAs(newKeys[n])) ++o;
    if (o == oldKeys.size()) continue;
    for (size_t r = 0; r < records.size(); ++r)
      if (!moved[r] && ObjectOf(records[r]) == static_cast<int32_t>(o)) {
        ObjectOf(records[r]) = static_cast<int32_t>(n);
        moved[r] = true;
      }
  }
  // Kept records keep their original order; records whose old object matched no new key are the
  // ones dropped.
  std::vector<R> kept;
  for (size_t r = 0; r < records.size(); ++r)
    if (moved[r]) kept.push_back(records[r]);
  const int32_t dropped = static_cast<int32_t>(records.size() - kept.size());
  records = std::move(kept);
  return dropped;
}

}  // namespace

std::string CpxPointFileName(int32_t floor) { return "ComplexFiniGX" + std::to_string(floor) + ".vrb"; }
std::string CpxNodeFileName(int32_t floor) { return "ComplexFiniGL" + std::to_string(floor) + ".vrb"; }
std::string CpxObjectFileName(int32_t floor) { return "ComplexFini" + std::to_string(floor) + ".vrb"; }
std::string CpxVertexFileName(int32_t floor) { return "ComplexFiniPt" + std::to_string(floor) + ".vrb"; }
std::string CpxKeyFileName(int32_t floor) { return "ComplexFiniPLoc" + std::to_string(floor) + ".vrb"; }
std::string CpxSlitFileName(int32_t floor) { return "ComplexFiniRegSlit" + std::to_string(floor) + ".vrb"; }

// Uses the floor name up to its first '/', or the whole name when it has none.
std::string FinishingCaption(const std::string& floorName) {
  return "作成中 " + floorName.substr(0, floorName.find('/'));
}

// The key holds the object kind and the coordinates of its end nodes. A node uses its own
// position. A girder or wall run uses the start node of its first segment and the end node of its
// last segment; RunFirst 2 with RunCount 3 reads segments 2 and 4. Walls use the W columns.
// Coordinates stay at their defaults when a node or segment is missing, and other kinds carry only
// the kind.
CpxShapeKey ShapeKeyOf(const FszEditor& ed, const PlanShapeRec& s) {
  CpxShapeKey k;
  k.Kind = s.Kind;
  const FszFloor& f = ed.Floor;
  auto at = [&](int32_t node, float& x, float& y) {
    if (const FszMemberRec* n = f.Node(FszNodeIndex(node))) {
      x = n->X;
      y = n->Y;
    }
  };
  if (s.Kind == kGroupNode) {
    at(s.Source, k.X1, k.Y1);
  } else if (s.Kind == kGroupGirder || s.Kind == kGroupWall) {
    const int32_t last = s.RunFirst + s.RunCount - 1;
    if (f.HasGbw(s.Source, s.RunFirst) && f.HasGbw(s.Source, last)) {
      const FszGbwRec& a = f.Gbw(s.Source, s.RunFirst);
      const FszGbwRec& z = f.Gbw(s.Source, last);
      const bool wall = s.Kind == kGroupWall;
      at(wall ? a.StColumnW : a.StColumn, k.X1, k.Y1);
      at(wall ? z.EdColumnW : z.EdColumn, k.X2, k.Y2);
    }
  } else {
    k.Kind = s.Kind;
  }
  return k;
}

bool WriteFinishingFloor(FszEditor& ed, int32_t floor) {
  const fs::path& work = ed.Project.WorkFolder;
  // CurFloor must be set before the clear and load, which read the files of that floor. A failed
  // load has already been reported.
  ed.CurFloor = floor;
  ClearFszFloor(ed);
  if (!LoadFszFloor(ed)) return false;
  ClearInputMarks(ed.Floor);
  const FszFloor& f = ed.Floor;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  std::vector<std::string> notices;
  try {
    // Plan points.
    std::vector<CpxPoint> points;
    // Each node record is encoded and decoded again as a point, so a point takes the node's
    // leading bytes.
    for (const FszMemberRec& n : f.Column) {
      const std::vector<uint8_t> image = EncodeRecord(n);
      points.push_back(DecodeRecord<CpxPoint>(std::span<const uint8_t>(image)));
    }
    files.emplace_back(CpxPointFileName(floor), CountedImage(points));
    // Grid axes, on the first floor above ground only.
    if (floor == ed.Project.BasementFloors + 2) {
      const GridModel& g = ed.Grid;
      std::vector<CpxGridAxis> xs, ys;
      for (int32_t i = 0; i < g.XLineCount; ++i) {
        CpxGridAxis a;
        a.Name = NameOfLine(ed, g.YLineCount + i);
        if (static_cast<size_t>(i) < g.BaseNodes.size()) {
          a.X = g.BaseNodes[static_cast<size_t>(i)].X;
          a.Y = g.BaseNodes[static_cast<size_t>(i)].Y;
        }
        xs.push_back(a);
      }
      for (int32_t j = 0; j < g.YLineCount; ++j) {
        CpxGridAxis a;
        a.Name = NameOfLine(ed, j);
        const size_t cell = static_cast<size_t>(j) * static_cast<size_t>(g.XLineCount);
        if (cell < g.BaseNodes.size()) {
          a.X = g.BaseNodes[cell].X;
          a.Y = g.BaseNodes[cell].Y;
        }
        ys.push_back(a);
      }
      files.emplace_back(kCpxAxisXFile, CountedImage(xs));
      files.emplace_back(kCpxAxisYFile, CountedImage(ys));
    }
    // Plan nodes, one per girder and wall position.
    std::vector<CpxNode> nodes;
    for (int32_t l = 0; l < f.GroupCount(); ++l)
      for (int32_t s = 0; s < f.MemberNum(l); ++s) {
        const FszGbwRec& r = f.Gbw(l, s);
        CpxNode n;
        n.Flag = r.Sel;
        n.Kind = r.Kind;
        n.Line = l;
        n.Segment = s;
        n.LineName = NameOfLine(ed, l);
        n.StartPoint = r.StColumn;
        n.EndPoint = r.EdColumn;
        n.LineTag = r.LineTag;
        n.ArcMidX = r.ArcMidX;
        n.ArcMidY = r.ArcMidY;
        n.Radius = r.Radius;
        n.CentreX = r.CentreX;
        n.CentreY = r.CentreY;
        nodes.push_back(n);
      }
    files.emplace_back(CpxNodeFileName(floor), CountedImage(nodes));

    // Plan objects, their outline vertices and keys.
    const int32_t group = ed.InpGroup;
    CollectPlanShapes(ed);
    ed.InpGroup = group;
    BuildOutlineVertices(ed);
    std::vector<CpxPlanObject> objects;
    std::vector<CpxShapeKey> keys;
    for (const PlanShapeRec& s : ed.PlanShapes) {
      CpxPlanObject o;
      o.OutlineForm = s.OutlineForm;
      o.Kind = s.Kind;
      o.Name = s.Name;
      o.Source = s.Source;
      o.RunFirst = s.RunFirst;
      o.RunCount = s.RunCount;
      o.Level1 = s.Level1;
      o.Level2 = s.Level2;
      o.OutlineFirst = s.OutlineFirst;
      o.OutlineEnd = s.OutlineEnd;
      o.Area = s.Area;
      o.LabelX = s.LabelX;
      o.LabelY = s.LabelY;
      objects.push_back(o);
      keys.push_back(ShapeKeyOf(ed, s));
    }
    files.emplace_back(CpxObjectFileName(floor), CountedImage(objects));
    files.emplace_back(CpxVertexFileName(floor), CountedImage(ed.OutlineVertices));
    // The keys of the last write are read from disk; the new keys are only queued, so the
    // comparison below is against the previous plan.
    const auto oldKeys = ReadCpxList<CpxShapeKey>(work, CpxKeyFileName(floor));
    files.emplace_back(CpxKeyFileName(floor), CountedImage(keys));

    // Thickenings and slits follow their objects.
    auto thickenings = ReadCpxList<MashiconRec>(work, MashiconFileName(floor));
    auto slits = ReadCpxList<CpxSlit>(work, CpxSlitFileName(floor));
    // Without stored keys, or with an empty key file, the thickening and slit files are not
    // rewritten and stay as they are on disk.
    if (oldKeys && !oldKeys->empty()) {
      if (thickenings) {
        const int32_t dropped = FollowObjects(*thickenings, *oldKeys, keys);
        if (dropped > 0)
          notices.push_back("伏図の変更により" + std::to_string(dropped) + "個の梁打ち増しが消去されました。");
        files.emplace_back(MashiconFileName(floor), CountedImage(*thickenings));
      }
      if (slits) {
        const int32_t dropped = FollowObjects(*slits, *oldKeys, keys);
        if (dropped > 0)
          notices.push_back("伏図の変更により" + std::to_string(dropped) + "個の構造スリットが消去されました。");
        files.emplace_back(CpxSlitFileName(floor), CountedImage(*slits));
      }
    }

    // Openings linked to the plan objects of their walls.
    for (FixAllRec& o : ed.Floor.FixAllList)
      for (size_t p = 0; p < ed.PlanShapes.size(); ++p) {
        const PlanShapeRec& s = ed.PlanShapes[p];
        if (s.Kind == kGroupWall && s.Source == o.FixLine && s.RunFirst == o.FixSeg) {
          o.FixLink = static_cast<int32_t>(p);
          break;
        }
      }
    files.emplace_back(FixAllFileName(floor), EncodeFixAllFile(ed.Floor.FixAllList));

    WriteFileGroup(work, files);
  } catch (const FileError& e) {
    ShowError(e.what());
    return false;
  }
  for (const std::string& n : notices) ShowMessage(n);
  return true;
}

bool RefreshFinishingData(FszEditor& ed, int32_t batchFloor,
                          const std::function<void(const std::string&)>& caption) {
  // The open floor is saved first, so the finishing data is built from what is on disk.
  if (!SaveFszFloor(ed)) return false;
  std::vector<int32_t> floors;
  // Values below 9001 name a single floor; any other value processes floors 1 to FloorCount. The
  // editor is left on the last floor processed.
  if (batchFloor < 9001)
    floors.push_back(batchFloor);
  else
    for (int32_t f = 1; f <= ed.Project.FloorCount; ++f) floors.push_back(f);
  for (int32_t f : floors) {
    if (caption) caption(FinishingCaption(ed.FloorName(f)));
    // The first floor that fails stops the batch, and the global flags below stay as they were.
    if (!WriteFinishingFloor(ed, f)) return false;
  }
  G().PlanRebuildNeeded = 0;
  G().FszOpenedThisRun = 0;
  G().PlanButtonState = kPlanButtonFresh;
  return true;
}

bool RefreshFinishingFromFiles(const std::filesystem::path& workFolder, int32_t batchFloor) {
  // Nothing is done without floor 1's framing plan. Without a grid file the editor keeps an empty
  // grid.
  if (!ExistsNoCase(workFolder, FszFileName(1))) return false;
  auto ed = std::make_unique<FszEditor>();
  ed->Project = FszProjectFromGlobals(workFolder);
  ed->CurFloor = 1;
  GridModel grid;
  if (LoadGridFile(workFolder, grid)) ed->Grid = grid;
  ClearFszFloor(*ed);
  if (!LoadFszFloor(*ed)) return false;
  LoadAllFszMemberLists(*ed);
  return RefreshFinishingData(*ed, batchFloor);
}

}  // namespace vorb
