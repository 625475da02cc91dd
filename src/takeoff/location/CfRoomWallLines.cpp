#include "takeoff/location/CfRoomWallLines.h"

#include <array>
#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "takeoff/geometry/CfFrameOffset.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfWallAlign.h"
#include "takeoff/location/CfBayWindows.h"
#include "takeoff/location/CfDropWalls.h"
#include "takeoff/location/CfInnerOutlines.h"
#include "takeoff/location/CfRoofOverlap.h"
#include "takeoff/location/CfRoomOpenings.h"
#include "takeoff/location/CfSpurWalls.h"
#include "takeoff/quantities/CfMeasureList.h"
#include "takeoff/quantities/CfRecalc.h"
#include "takeoff/quantities/CfRoomBeams.h"

namespace vorb {

namespace {

constexpr int kInnerTab = 0, kExteriorTab = 1, kInsulationTab = 5;
// Core-line fields: the exterior kind it was drawn with (0 outer-wall
// frame, 1 balcony, 2 parapet), its waist-wall height in mm, its top.
constexpr size_t kCoreFrameKind = 68, kCoreWaistMm = 76, kCoreTop = 128;
// Room fields set by the build.
constexpr size_t kRoomBuilt = 4, kRoomBeamFirst = 160, kRoomBeamCount = 164, kRoomUnderlay = 448, kRoomScale = 512,
                 kRoomPlace = 572;
// Line fields beside the measures.
constexpr size_t kLineTab = 12, kLineWallFlag = 24;

float Bearing(const CfSegRec& r) { return LineBearingDeg(r.X1(), r.Y1(), r.X2(), r.Y2()); }

CfNamedEntryRec AttrAt(const std::vector<CfNamedEntryRec>& attrs, size_t i) {
  return i < attrs.size() ? attrs[i] : CfNamedEntryRec{};
}

// What a build reads of the location: the schedule room, its place kind
// and dimensions a to g.
struct Build {
  TComplexFormulaData& d;
  CfEditor& e;
  CfGeoWork& w;
  std::string place;  // the schedule room's name
  int kind = 0;
  std::array<float, 7> dims{};
  CfCoreLineRec none;  // stands in for an index outside the core lines

  bool BayWindow() const { return CfHas(place, "出窓"); }
  CfCoreLineRec& Core(const CfNamedEntryRec& attr) {
    const int32_t i = attr.I32(4);
    if (i < 0 || static_cast<size_t>(i) >= e.CfCurCoreLines.size()) {
      none = CfCoreLineRec{};
      return none;
    }
    return e.CfCurCoreLines[static_cast<size_t>(i)];
  }
  float Waist(const CfCoreLineRec& c) const {
    return c.I32(kCoreWaistMm) > 0 ? static_cast<float>(c.I32(kCoreWaistMm)) / 1000.0f : e.Room.room.F32(kRoomWaistHeight);
  }
};

// A new line along the face edge with its name, height and waist height;
// the area is its length × height.
CfLineRec NewLine(const Build& b, const CfSegRec& face, const std::string& name, float height, float waist) {
  CfLineRec l;
  l.SetI32(kLineTab, b.e.Page1);
  l.SetEnds(face.X1(), face.Y1(), face.X2(), face.Y2());
  l.SetStr(73, 20, name);
  l.SetF32(kLineWallHeight, height);
  l.SetF32(kLineWaistHeight, waist);
  l.SetF32(kLineWallArea, RoomEdgeLength(l) * height);
  return l;
}

// An inner line is a wall unless its name marks a dummy; its face edge is
// dropped from the outline then.
void SetInnerWallFlag(CfLineRec& l, CfSegRec& face) {
  const bool dummy = CfHas(l.KindName(), "Dmy");
  l.b[kLineWallFlag] = dummy ? 0 : 1;
  face.SetLink(dummy ? -1 : 0);
}

std::string GeneralName(Build& b, CfCoreLineRec& c) {
  std::string name = c.Name();
  const size_t cut = name.find('\\');
  if (cut != std::string::npos) {
    name = name.substr(cut + 1);
    c.SetName(name);
  }
  if (CfHas(name, "*RC柱")) name = name.substr(0, name.find('='));
  if (!b.e.Room.lines[CfRoomRecords::kOutLines].empty() && c.I32(kCoreFrameKind) == 0) name = "Dmy_f";
  if (b.BayWindow() && !CfHas(c.Name(), "出窓")) name = "LT0=Dmy";
  return name;
}

float GeneralHeight(const Build& b, const CfCoreLineRec& c, const CfNamedEntryRec& attr, const std::string& name) {
  const auto& v = b.dims;
  if (b.BayWindow()) {
    const bool side = CfHas(name, "ｻｲﾄﾞ");
    const float pa = v[1], pc = v[2], pd = v[3], pe = v[4];
    if (b.e.Page1 == kInnerTab) return side ? ((pa - pd - pe) + (pa + pc - pd - pe)) / 2 : pa - pd - pe;
    if (b.e.Page1 == kExteriorTab) return side ? (pa + (pa + pc)) / 2 : pa;
    return 0;
  }
  const CfRoomRec& room = b.e.Room.room;
  switch (b.e.Page1) {
    case kInnerTab: {
      const float ceiling = room.F32(kRoomCeilingHeight), top = c.F32(kCoreTop);
      return top >= ceiling ? ceiling : top - room.F32(kRoomFloorOffset);
    }
    case kExteriorTab: {
      const float h = b.d.Condition.WallHeightBy == 0 ? CurrentStoreyHeight() : attr.F32(8);
      return b.kind == 1 ? v[1] - v[0] : h;
    }
    case kInsulationTab:
      return c.HeightMm() > 0 ? static_cast<float>(c.HeightMm()) / 1000.0f
                              : CurrentStoreyHeight() - NumberOrZero(b.e.SlabText);
    default:
      return 0;
  }
}

// One inner line per face edge by the general rule.
void BuildInnerLines(Build& b) {
  auto& lines = b.e.Room.lines[CfRoomRecords::kLines];
  lines.clear();
  for (size_t i = 0; i < b.w.WorkFaceEdges.size(); ++i) {
    const CfNamedEntryRec attr = AttrAt(b.w.WorkFrameEdgeAttrs, i);
    CfCoreLineRec& c = b.Core(attr);
    const std::string name = GeneralName(b, c);
    CfLineRec l = NewLine(b, b.w.WorkFaceEdges[i], name, GeneralHeight(b, c, attr, name), b.Waist(c));
    SetInnerWallFlag(l, b.w.WorkFaceEdges[i]);
    lines.push_back(l);
  }
}

// The parapet's inner lines: the core line's name (or "Dmy_f" along the
// outer-wall frame), the height above the eaves, the area kept as the
// upper-wall area too.
void BuildInnerParapetLines(Build& b) {
  auto& lines = b.e.Room.lines[CfRoomRecords::kLines];
  const bool outer = !b.e.Room.lines[CfRoomRecords::kOutLines].empty();
  lines.clear();
  const auto& v = b.dims;
  for (size_t i = 0; i < b.w.WorkFaceEdges.size(); ++i) {
    const CfCoreLineRec& c = b.Core(AttrAt(b.w.WorkFrameEdgeAttrs, i));
    const std::string name = outer && c.I32(kCoreFrameKind) == 0 ? "Dmy_f" : c.Name();
    CfLineRec l = NewLine(b, b.w.WorkFaceEdges[i], name, v[1] - v[0] - v[4], b.e.Room.room.F32(kRoomWaistHeight));
    l.SetF32(kLineUpperArea, l.F32(kLineWallArea));
    SetInnerWallFlag(l, b.w.WorkFaceEdges[i]);
    lines.push_back(l);
  }
  for (CfCoreLineRec& c : b.e.CfCurCoreLines) c.SetTrace(0);
}

// The faces handed back for offsetting by the core lines' thickness
// (times sign, plus the setback when asked); lines of the outer-wall
// frame stay where they are.
void FacesForOffset(Build& b, int sign, bool setback) {
  auto& w = b.w;
  const std::vector<CfSegRec> faces = w.WorkFaceEdges;
  const std::vector<CfNamedEntryRec> attrs = w.WorkFrameEdgeAttrs;
  w.WorkFrameEdges.clear();
  w.WorkOffsetEdgeAttrs.clear();
  for (size_t i = 0; i < faces.size(); ++i) {
    const CfNamedEntryRec attr = AttrAt(attrs, i);
    const CfCoreLineRec& c = b.Core(attr);
    CfSegRec r = faces[i];
    if (c.I32(kCoreFrameKind) == 0) {
      r.SetKind(-1);
      r.SetValue(0);
    } else {
      int32_t t = WallThicknessMm(c.Name());
      if (setback) t += static_cast<int32_t>(std::lround(b.dims[6] * 1000.0f));
      r.SetKind(1);
      r.SetValue(sign * 2 * t);
    }
    w.WorkFrameEdges.push_back(r);
    w.WorkOffsetEdgeAttrs.push_back(attr);
  }
}

// The outer lines of a balcony (height b) or parapet (height √(b² + g²),
// its area widened by the setback).
void BuildOuterLines(Build& b) {
  auto& outs = b.e.Room.lines[CfRoomRecords::kOutLines];
  const auto& inner = b.e.Room.lines[CfRoomRecords::kLines];
  outs.clear();
  b.e.Room.lines[CfRoomRecords::kOutParaLines].clear();
  const float pb = b.dims[1], g = b.dims[6];
  const float h = b.kind == 2 ? std::sqrt(pb * pb + g * g) : pb;
  for (size_t i = 0; i < b.w.WorkFaceEdges.size(); ++i) {
    const CfCoreLineRec& c = b.Core(AttrAt(b.w.WorkFrameEdgeAttrs, i));
    const std::string name = c.I32(kCoreFrameKind) == 0 ? "Dmy_f" : c.Name();
    CfLineRec l = NewLine(b, b.w.WorkFaceEdges[i], name, h, b.e.Room.room.F32(kRoomWaistHeight));
    const float len = RoomEdgeLength(l);
    if (b.kind == 2 && std::fabs(g) > 0.01f && i < inner.size()) {
      const float in = RoomEdgeLength(inner[i]);
      l.SetF32(kLineWallArea, in * h + 2 * h * (len - in));
    }
    l.SetF32(kLineWallLength, len);
    l.SetF32(kLineUpperArea, l.F32(kLineWallArea));
    l.b[kLineWallFlag] = CfHas(name, "Dmy_f") ? 0 : 1;
    outs.push_back(l);
  }
}

// Steps 2 to 5: the frame turned to start at its first corner (edge 0
// when no two following edges turn by more than 10 degrees), then every
// straight run of one wall kind and height merged into its first edge.
void MergeStraightRuns(CfEditor& e, CfGeoWork& w) {
  const auto& frame = w.WorkFrameEdges;
  const size_t n = frame.size();
  size_t start = 0;
  for (size_t i = 0; i + 1 < n; ++i)
    if (std::fabs(Bearing(frame[i]) - Bearing(frame[i + 1])) > 10.0f) {
      start = i + 1;
      break;
    }
  auto& edges = w.WorkTempEdges;
  auto& attrs = w.WorkTempEdgeAttrs;
  edges.clear();
  attrs.clear();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (start + k) % n;
    edges.push_back(frame[i]);
    attrs.push_back(AttrAt(w.WorkFrameEdgeAttrs, i));
  }
  for (size_t i = 0; i < n; ++i) {
    if (edges[i].Flag() != 0 || edges[i].Link() != 0) continue;
    edges[i].SetFlag(1);
    const float b = Bearing(edges[i]);
    const std::string text = attrs[i].Text();
    const float height = attrs[i].F32(8);
    for (size_t j = i + 1; j < n; ++j) {
      float dv = std::fabs(Bearing(edges[j]) - b);
      if (std::fabs(dv - 360.0f) < 1.0f) dv = 0;
      if (!(dv < 1.0f && attrs[j].Text() == text && attrs[j].F32(8) == height)) break;
      edges[j].SetLink(-1);
    }
  }
  w.WorkFrameEdges.clear();
  w.WorkOffsetEdgeAttrs.clear();
  e.Room.room.SetF32(kRoomScale, e.UnderlayScale);
  int32_t number = 0;
  for (size_t i = 0; i < n; ++i) {
    if (edges[i].Link() != 0) continue;
    CfSegRec r = edges[i];
    size_t last = i;
    while (last + 1 < n && edges[last + 1].Link() != 0) ++last;
    r.Set(r.X1(), r.Y1(), edges[last].X2(), edges[last].Y2());
    w.WorkFrameEdges.push_back(r);
    CfNamedEntryRec a = attrs[i];
    a.SetI32(0, number++);
    w.WorkOffsetEdgeAttrs.push_back(a);
  }
}

// Every core line of the frame must carry a whole number as its wall
// thickness; the first that does not is named.
bool FrameThicknessesAreWhole(Build& b) {
  const auto check = [&](const std::vector<CfNamedEntryRec>& attrs) {
    for (const CfNamedEntryRec& a : attrs) {
      const auto t = WallThicknessText(b.Core(a).Name());
      int32_t v = 0;
      if (t && !TryTextToInt(*t, v)) {
        ShowError("'" + *t + "' は有効な整数値ではありません。");
        return false;
      }
    }
    return true;
  };
  return check(b.w.WorkFrameEdgeAttrs) && (!b.e.FrameHasRepeats || check(b.w.WorkDroppedEdgeAttrs));
}

}  // namespace

void BuildBalconyEavesItems(CfGeoWork& w) {
  auto& f = w.WorkFaceEdges;
  const size_t n = f.size();
  for (size_t i = 0; i < n; ++i) {
    if (f[i].Link() == -1) continue;
    const GeoSeg longer = ExtendedSegment(f[i].X1(), f[i].Y1(), f[i].X2(), f[i].Y2(), 0.05f);
    // The first edge's neighbour before it is the last one.
    const size_t end = i == 0 && n > 0 ? n - 1 : n;
    for (size_t j = i + 2; j < end; ++j) {
      GeoPoint p;
      if (!IntersectSegments(longer, GeoOf(f[j]), p, 0)) continue;
      f[j].Set(p.x, p.y, f[j].X2(), f[j].Y2());
      f[i].Set(f[i].X1(), f[i].Y1(), p.x, p.y);
      f[i].SetLink(1);
      for (size_t k = i + 1; k < j; ++k) f[k].SetLink(-1);
      break;
    }
  }
  w.WorkFrameEdges.clear();
  w.WorkFrameRoomRuns.clear();
  for (size_t i = 0; i < n; ++i) {
    if (f[i].Link() == -1) continue;
    CfSegRec r = f[i];
    r.SetLink(0);
    w.WorkFrameEdges.push_back(r);
    w.WorkFrameRoomRuns.push_back(AttrAt(w.WorkFrameEdgeAttrs, i));
  }
  w.WorkFaceEdges = w.WorkFrameEdges;
  w.WorkFrameEdgeAttrs = w.WorkFrameRoomRuns;
}

void ResetRoomItemsAndRecalc(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  e.RoomEditState = 2;
  w.WorkOffsetEdgeAttrs.clear();
  w.WorkTempEdgeAttrs.clear();
  RecalcCurrentRoom(d, e, w);
}

bool BuildRoomWallLinesFromFrame(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  Build b{d, e, w, {}, 0, {}, {}};
  const CfScheduleLink link = FindLinkedScheduleRoom(d, e.Room.room);
  b.place = link.Name();
  b.kind = link.PlaceKind();
  b.dims = link.Dims();
  if (!FrameThicknessesAreWhole(b)) return false;

  w.WorkFrameEdgesCopy = w.WorkFrameEdges;
  MergeStraightRuns(e, w);
  if (b.BayWindow())
    for (size_t i = 0; i < w.WorkFrameEdges.size(); ++i)
      if (!CfHas(b.Core(AttrAt(w.WorkOffsetEdgeAttrs, i)).Name(), "出窓"))
        w.WorkFrameEdges[i].SetValue(-w.WorkFrameEdges[i].Value());
  OffsetFrameToWallFaces(w);
  BuildBalconyEavesItems(w);
  SpliceSpurWallsIntoFaces(e, w);

  if (e.Page1 == kExteriorTab && (b.kind == 1 || b.kind == 2)) {
    w.WorkFrameEdges.clear();
    w.WorkOffsetEdgeAttrs.clear();
    if (b.kind == 2) BuildInnerParapetLines(b);
    FacesForOffset(b, 1, b.kind == 2);
    OffsetFrameToWallFaces(w);
    BuildOuterLines(b);
    if (b.kind == 1) {
      FacesForOffset(b, -1, false);
      OffsetFrameToWallFaces(w);
    } else {
      BuildOuterFrameSegments(d, e, w);
    }
  }
  if (b.kind != 2) {
    BuildInnerLines(b);
    if (e.DropWallPassRow > 0) ApplyDropWallRoomSplit(e);
  }

  CfRoomRec& room = e.Room.room;
  room.SetStr(kRoomUnderlay, 63, e.CurCoreLineSet.Str(16, 63));
  CollectRoomBeams(d, e, w);
  if (e.Page1 == kInnerTab) {
    room.SetI32(kRoomBeamFirst, 0);
    room.SetI32(kRoomBeamCount, static_cast<int32_t>(e.Room.beams.size()));
    AddInnerWallOutlines(d, e, w);
  }
  for (CfCoreLineRec& c : e.CfCurCoreLines) {
    c.SetTrace(0);
    // The mark of a line left out on the insulation tab is a prefix only.
    if (CfStarts(c.Name(), "Excl")) c.SetName(c.Name().substr(4));
  }
  room.SetI32(kRoomBuilt, 1);
  room.SetI32(kRoomPlace, b.kind);
  if (e.Page1 == kInnerTab && b.kind == 1) BuildBayWindowRoom(d, e, w);
  if (CollectRoomWallOpenings(d, e, w)) ResetRoomItemsAndRecalc(d, e, w);
  return true;
}

}  // namespace vorb
