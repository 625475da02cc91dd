/*
 * Turns a built PlanSection into screen geometry and derived values. AttachSection copies each
 * floor's parts, vertices and non-setback stations into the view. CrossSectionBestRatio then fits
 * the shown floors into a box by setting the view's scale and origin, which SectionScreenX/Y use
 * to map metres to pixels. CalcOpeningOnPart places an opening fitting on a wall part in section
 * coordinates. RoomOpeningOffset and BuildDetailFace relate plan members to detail blocks, whose
 * packed head bytes are read and written through the Block* helpers.
 */
#include "plan/section/PlanSectionGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/Cp932.h"
#include "common/PlaneGeometry.h"
#include "plan/section/PlanDataGrid.h"
#include "plan/network/PlanLinks.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Sentinel for unset extents; a Box that nothing was added to keeps Min > Max.
constexpr float kBig = 9999.0f;

struct Box {
  float MinX = kBig, MaxX = -kBig, MinY = kBig, MaxY = -kBig;
  void Add(float x, float y) {
    MinX = std::min(MinX, x);
    MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y);
    MaxY = std::max(MaxY, y);
  }
};

bool InList(int32_t i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// The vertices of a part; false when its run leaves the vertex list.
bool PartVertices(const SectionFloorView& fv, const CpxPlanObject& part, std::vector<GeoPoint>& out) {
  out.clear();
  for (int32_t j = part.OutlineFirst; j < part.OutlineEnd; ++j) {
    if (!InList(j, fv.Vertices.size())) return false;
    out.push_back({fv.Vertices[static_cast<size_t>(j)].X, fv.Vertices[static_cast<size_t>(j)].Y});
  }
  return true;
}

// Mode 1 keeps only marked parts. Mode 2 keeps walls along the line (Kind 5): all of them when
// settingItem is nonzero, otherwise only marked ones. Other modes keep everything.
bool PassesWidthFilter(int32_t mode, int32_t settingItem, const CpxPlanObject& p) {
  if (mode == 1) return p.Spare48 == kSectionMarked;
  if (mode == 2) return p.Kind == 5 && (settingItem != 0 || p.Spare48 == kSectionMarked);
  return true;
}

float Dist(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// The mean of the largest value and the largest of the others (the
// smallest ones when low).
float MeanOfExtremePair(std::vector<float> v, bool low) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  if (!low) std::reverse(v.begin(), v.end());
  return v.size() == 1 ? v[0] : (v[0] + v[1]) / 2;
}

}  // namespace

float StoreyHeightOf(int32_t floor) {
  const auto& t = G().BukkenHeader.StoreyHeight;
  // Floors outside the header's table count as height 0.
  return InList(floor, t.size()) ? t[static_cast<size_t>(floor)] : 0.0f;
}

// Floor 0 is level 0. With storey heights 3.0 and 3.5, floor 2 lies at 6.5.
float FloorLineLevel(int32_t floor) {
  float level = 0;
  for (int32_t i = 1; i <= floor; ++i) level += StoreyHeightOf(i);
  return level;
}

// Scale is pixels per millimetre, hence the factor 1000 on metres. Screen y grows downward, so
// SectionScreenY subtracts from the origin.
int32_t SectionScreenX(const SectionViewState& s, double x) {
  return static_cast<int32_t>(std::nearbyint(x * s.Scale * 1000)) + s.OriginX;
}
int32_t SectionScreenY(const SectionViewState& s, double y) {
  return s.OriginY - static_cast<int32_t>(std::nearbyint(y * s.Scale * 1000));
}

std::vector<int32_t> SectionFloorsShown(const PlanModel& m, const SectionViewState& s) {
  // All floors appear only in mode 0 with CheckAll, or in mode 3 with SettingItem 1; otherwise
  // only the current floor.
  const bool all = (m.PlanWorkMode == 0 && s.CheckAll) || (m.PlanWorkMode == 3 && s.SettingItem == 1);
  if (!all) return {m.CurFloor};
  std::vector<int32_t> out;
  for (int32_t f = 1; f <= m.FloorCount; ++f) out.push_back(f);
  return out;
}

bool SectionPartSkipped(const CpxPlanObject& part) { return part.Kind == 4 || part.Name == "Dummy"; }

bool CrossSectionBestRatio(const PlanModel& m, SectionViewState& s, int32_t width, int32_t height,
                           std::vector<std::string>& diagnostics) {
  const int32_t mode = m.PlanWorkMode;
  const std::vector<int32_t> floors = SectionFloorsShown(m, s);
  std::vector<GeoPoint> vs;
  Box bx;
  for (int32_t f : floors) {
    const SectionFloorView fv = s.FloorView(f);
    for (const CpxPlanObject& p : fv.Parts) {
      if (SectionPartSkipped(p) || !PassesWidthFilter(mode, s.SettingItem, p)) continue;
      if (!PartVertices(fv, p, vs)) continue;
      // Only x is measured here; y is gathered separately below, by mode.
      for (const GeoPoint& v : vs) bx.Add(v.x, 0);
    }
  }
  float minX = bx.MinX, spanX = bx.MaxX - bx.MinX;
  // Mode 1 widens the span by half and centres the parts in it. Example: span 8 from 0 becomes 12
  // from -2.
  if (mode == 1) {
    minX -= spanX / 4;
    spanX *= 1.5f;
  }
  float minY = kBig, maxY = -kBig, spanY = 0;
  if (mode == 1) {
    const SectionFloorView fv = s.FloorView(m.CurFloor);
    if (!InList(s.SelectedPart, fv.Parts.size())) {
      diagnostics.push_back("CrossSectionBestRatio/vmemnum");
      return false;
    }
    const CpxPlanObject& p = fv.Parts[static_cast<size_t>(s.SelectedPart)];
    // A Dummy selected part contributes no height, so spanY stays 0 and sy below comes out 0.
    if (p.Name == "Dummy") {
      minY = kBig;
      spanY = 0;
    } else {
      if (!PartVertices(fv, p, vs)) {
        diagnostics.push_back("CrossSectionBestRatio/j");
        return false;
      }
      for (const GeoPoint& v : vs) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
      }
      spanY = maxY - minY;
      // Spans beyond 1000 m fall back to the current floor's storey height.
      if (std::fabs(spanY) > 1000) spanY = StoreyHeightOf(m.CurFloor);
    }
  } else {
    for (int32_t f : floors) {
      const SectionFloorView fv = s.FloorView(f);
      for (const CpxPlanObject& p : fv.Parts) {
        if (SectionPartSkipped(p)) continue;
        if (!PartVertices(fv, p, vs)) {
          diagnostics.push_back("CrossSectionBestRatio/j.stnum");
          return false;
        }
        for (const GeoPoint& v : vs) {
          minY = std::min(minY, v.y);
          maxY = std::max(maxY, v.y);
        }
      }
      // maxY runs over all floors seen so far; here it is clipped to the storey height of the
      // floor just scanned.
      if (std::fabs(maxY) > 1000) maxY = StoreyHeightOf(f);
    }
    spanY = maxY - minY;
  }
  // Margins of 80 px across and 60 px down are kept. Example: width 880 and span 8 m give 800 /
  // 8000 = 0.1 px/mm. The smaller of the two scales fits both directions.
  const double sx = spanX != 0 ? (width - 80) / (static_cast<double>(spanX) * 1000) : 0;
  const double sy = spanY != 0 ? (height - 60) / (static_cast<double>(spanY) * 1000) : 0;
  s.Scale = std::min(sx, sy);
  // Centres the span in the box. Continuing the example with minX 0: OriginX = 440 - 400 = 40, so
  // x = 0 maps to 40 and x = 8 maps to 840.
  s.OriginX = width / 2 - static_cast<int32_t>(std::nearbyint((spanX / 2.0 + minX) * s.Scale * 1000));
  s.OriginY = height / 2 + static_cast<int32_t>(std::nearbyint((spanY / 2.0 + minY) * s.Scale * 1000));
  return true;
}

std::string OpeningFittingName(const FixAllRec& op) {
  // A FixPos of 100 or more carries, in its hundreds, a count of trailing characters to drop from
  // the name.
  if (op.FixPos < 100) return op.FixName;
  const size_t cut = static_cast<size_t>(op.FixPos / 100);
  // Characters, not bytes: walk the cp932 image back by whole characters.
  std::string raw = ToCp932(op.FixName);
  std::vector<size_t> starts;
  // starts holds the byte offset of each character, with a lead byte starting a two-byte
  // character. Example: 5 characters and FixPos 203 keep the first 3. A count at or beyond the
  // length yields an empty name.
  for (size_t i = 0; i < raw.size(); i += IsCp932LeadByte(static_cast<uint8_t>(raw[i])) ? 2 : 1) starts.push_back(i);
  if (cut >= starts.size()) return "";
  return FromCp932(raw.substr(0, starts[starts.size() - cut]));
}

bool CalcOpeningOnPart(const PlanModel& m, const SectionViewState& s, int32_t floor, int32_t part, FixAllRec& op) {
  const SectionFloorView fv = s.FloorView(floor);
  if (!InList(part, fv.Parts.size()) || !InList(floor, m.Floors.size())) return false;
  const CpxPlanObject& p = fv.Parts[static_cast<size_t>(part)];
  std::vector<GeoPoint> vs;
  if (!PartVertices(fv, p, vs)) return false;
  Box bx;
  for (const GeoPoint& v : vs) bx.Add(v.x, v.y);
  // The wall's start on the plan: the part's first node of its line.
  const PlanFloor& fl = m.Floor(floor);
  size_t n = 0;
  while (n < fl.Nodes.size() && fl.Nodes[n].Line != p.Source) ++n;
  // The part's run starts RunFirst nodes after the first node of its source line.
  const int64_t at = static_cast<int64_t>(n) + p.RunFirst;
  if (n == fl.Nodes.size() || at < 0 || at >= static_cast<int64_t>(fl.Nodes.size())) return false;
  const int32_t sp = NodePoint(fl.Nodes[static_cast<size_t>(at)].StartPoint);
  if (!InList(sp, fl.Points.size())) return false;
  const CpxPoint& start = fl.Points[static_cast<size_t>(sp)];
  // d is the plan distance from the wall's displaced start to the opening's point (FixA, FixB),
  // reused as the offset from the part's left edge.
  const float d = Dist(start.X + start.DX, start.Y + start.DY, op.FixA, op.FixB);
  const int32_t fit = FindTategIndex(m, OpeningFittingName(op));
  if (!InList(fit, m.PlanFittings.size())) return false;
  const CpxFitting& ft = m.PlanFittings[static_cast<size_t>(fit)];
  const float w = ft.MaxX - ft.MinX, h = std::fabs(ft.MaxY - ft.MinY);
  // The code is FixPos's last two digits. Codes outside 1..15 succeed without touching FixX or
  // FixY.
  const int32_t code = op.FixPos > 99 ? op.FixPos % 100 : op.FixPos;
  if (code <= 0 || code > 15) return true;
  switch (code) {
    // Codes 2, 5, 8 and 14 place the fitting d from the left, pulled inside the part. Example: box
    // 0..5, w 1, d 4.8 gives 4.8 + 0.5 >= 5, so x = 4.4. The left clamp runs last and wins when
    // the part is narrower than the fitting.
    case 2: case 5: case 8: case 14: {
      float x = bx.MinX + d;
      if (x + w / 2 >= bx.MaxX) x = bx.MaxX - w / 2 - w / 10;
      if (x - w / 2 <= bx.MinX) x = bx.MinX + w / 2 + w / 20;
      op.FixX = x;
      break;
    }
    case 3: case 6: case 9: case 15: op.FixX = bx.MaxX - w / 2; break;
    case 10: case 11: case 12: op.FixX = bx.MinX + (bx.MaxX - bx.MinX) / 2; break;
    default: op.FixX = bx.MinX + w / 2; break;  // 1, 4, 7, 13
  }
  switch (code) {
    // Codes 1, 2, 3 and 10 sit on the bottom and 7, 8, 9 and 12 under the top. The rest are
    // centred vertically.
    case 1: case 2: case 3: case 10: op.FixY = bx.MinY + h / 2; break;
    case 7: case 8: case 9: case 12: op.FixY = bx.MaxY - h / 2; break;
    default: op.FixY = (bx.MinY + bx.MaxY) / 2; break;
  }
  return true;
}

void AttachSection(SectionViewState& s, PlanSection& sec, std::vector<std::vector<SectionAxis>>& axes) {
  axes.assign(sec.Floors.size(), {});
  s.Floors.assign(sec.Floors.size(), {});
  for (size_t f = 0; f < sec.Floors.size(); ++f) {
    for (const SectionStation& st : sec.Floors[f].Stations)
      if (st.Name != "setbk") axes[f].push_back({st.Position, st.Name});
    s.Floors[f] = {sec.Floors[f].Parts, sec.Floors[f].Vertices, axes[f]};
  }
}

int32_t BlockKey(const CpxWorkBlock& b) {
  int32_t k = 0;
  // Head28 holds packed ints: key at bytes 0-3, first at 4-7, count at 8-11 and colour at 20-23.
  // memcpy reads them regardless of alignment.
  std::memcpy(&k, b.Head28.data(), 4);
  return k;
}

void SetBlockHead(CpxWorkBlock& b, int32_t key, int32_t first, int32_t count) {
  std::memcpy(b.Head28.data(), &key, 4);
  std::memcpy(b.Head28.data() + 4, &first, 4);
  std::memcpy(b.Head28.data() + 8, &count, 4);
}

int32_t BlockColour(const CpxWorkBlock& b) {
  int32_t c = 0;
  std::memcpy(&c, b.Head28.data() + 20, 4);
  return c;
}

void SetBlockColour(CpxWorkBlock& b, int32_t colour) { std::memcpy(b.Head28.data() + 20, &colour, 4); }

bool RoomOpeningOffset(PlanModel& m, const CpxWorkBlock& block, const FixAllRec& op, float& offset) {
  const auto& objs = m.Cur().PlanObjects;
  // The block's key is an index into the current floor's plan objects, which is taken to be the
  // wall.
  const int32_t wall = BlockKey(block);
  if (!InList(wall, objs.size()) || block.Count < 1) return false;
  // Set to the sentinel first, so a value still at 9000 or more after GetMemberEndPoints means no
  // end points were found.
  m.Edit.MemberEndA = {kBig, kBig};
  GetMemberEndPoints(m, wall);
  if (m.Edit.MemberEndA.x >= 9000) return false;
  ExtendSegment(m.Edit.MemberEndA.x, m.Edit.MemberEndA.y, m.Edit.MemberEndB.x, m.Edit.MemberEndB.y, 10);
  const GeoSeg line = CpxWorkLine;
  std::vector<GeoPoint> hits;
  // Only walls with OutlineForm 0 are intersected with the block's edges, each corner joined to
  // the next and the last back to the first.
  if (objs[static_cast<size_t>(wall)].OutlineForm == 0) {
    for (int32_t j = 0; j < block.Count; ++j) {
      const int32_t k = (j + 1) % block.Count;
      GeoPoint p;
      if (IntersectSegments(line, {block.X[j], block.Y[j], block.X[k], block.Y[k]}, p)) hits.push_back(p);
    }
  }
  // With fewer than two crossings, a four-cornered block falls back to the midpoints of its edges
  // 0-3 and 1-2.
  if (hits.size() < 2 && block.Count == 4) {
    hits = {{(block.X[0] + block.X[3]) / 2, (block.Y[0] + block.Y[3]) / 2},
            {(block.X[1] + block.X[2]) / 2, (block.Y[1] + block.Y[2]) / 2}};
  }
  if (hits.empty()) return false;
  float nearest = kBig, farthest = -kBig;
  for (const GeoPoint& p : hits) {
    // Distances run from the extended line's first end, less the 10 passed to ExtendSegment.
    const float d = Dist(line.x1, line.y1, p.x, p.y) - 10;
    nearest = std::min(nearest, d);
    farthest = std::max(farthest, d);
  }
  // DisplayCode 1 measures from the far crossing back to FixX; any other code measures from the
  // near crossing forward.
  offset = block.DisplayCode == 1 ? farthest - op.FixX : op.FixX - nearest;
  return true;
}

void BuildDetailFace(PlanModel& m, const SectionViewState& s, int32_t boxWidth, DetailView& d) {
  m.DetailBlocks.clear();
  d.OriginX = boxWidth / 2;
  // Shares the section's OriginY so the detail's levels line up with the section drawing.
  d.OriginY = s.OriginY;
  const PlanFloor& fl = m.Cur();
  if (!InList(m.SelectedMember, fl.PlanObjects.size())) return;
  const CpxPlanObject& o = fl.PlanObjects[static_cast<size_t>(m.SelectedMember)];
  // The member's axis: the start points of its nodes and the end of its last.
  size_t n = 0;
  while (n < fl.Nodes.size() && fl.Nodes[n].Line != o.Source) ++n;
  if (n == fl.Nodes.size()) return;
  d.AxisName = fl.Nodes[n].LineName;
  std::vector<GeoPoint> axis;
  auto pos = [&](int32_t stored) {
    const int32_t i = NodePoint(stored);
    // An unknown point maps to the kBig sentinel instead of failing.
    if (!InList(i, fl.Points.size())) return GeoPoint{kBig, kBig};
    const CpxPoint& p = fl.Points[static_cast<size_t>(i)];
    return GeoPoint{p.X + p.DX, p.Y + p.DY};
  };
  // A run of zero nodes still covers one node.
  const int64_t a = static_cast<int64_t>(n) + o.RunFirst, z = a + std::max(o.RunCount, 1) - 1;
  if (a < 0 || z >= static_cast<int64_t>(fl.Nodes.size())) return;
  for (int64_t k = a; k <= z; ++k) axis.push_back(pos(fl.Nodes[static_cast<size_t>(k)].StartPoint));
  axis.push_back(pos(fl.Nodes[static_cast<size_t>(z)].EndPoint));
  const CpxNode& firstNode = fl.Nodes[static_cast<size_t>(a)];
  GeoPoint mid{(axis.front().x + axis.back().x) / 2, (axis.front().y + axis.back().y) / 2};

  // The member's outline edges.
  std::vector<CpxOutlineVertex> ov;
  for (int32_t j = o.OutlineFirst; j < o.OutlineEnd; ++j)
    if (InList(j, fl.OutlineVertices.size())) ov.push_back(fl.OutlineVertices[static_cast<size_t>(j)]);
  const size_t nv = ov.size();
  GeoPoint p1{kBig, kBig}, p2{kBig, kBig};
  int found = 0;
  if (o.OutlineForm == 2) {
    const float cx = firstNode.CentreX, cy = firstNode.CentreY, r = std::fabs(firstNode.Radius);
    // For an arc member, a radial line through mid is drawn toward the centre. mid is moved onto
    // the axis arc, and the radial is crossed with the outline's arc edges.
    ExtendSegment(mid.x, mid.y, cx, cy, 100);
    const GeoSeg radial = CpxWorkLine;
    GeoArc axisArc{cx, cy, 0, 0, 0, r, axis.front().x, axis.front().y, axis.back().x, axis.back().y};
    bool f1 = false, f2 = false;
    GeoPoint q1, q2;
    if (IntersectArcSegment(axisArc, radial, f1, f2, q1, q2)) mid = f1 ? q1 : q2;
    std::vector<GeoPoint> hits;
    for (size_t j = 0; j < nv; ++j) {
      const CpxOutlineVertex& v = ov[j];
      const CpxOutlineVertex& w = ov[(j + 1) % nv];
      if (!(std::fabs(v.ArcR) > 0.001f)) continue;
      GeoArc arc{v.ArcCX, v.ArcCY, 0, 0, 0, std::fabs(v.ArcR), v.X, v.Y, w.X, w.Y};
      // A negative radius reverses the arc, so its end points are swapped.
      if (v.ArcR < 0) arc = {v.ArcCX, v.ArcCY, 0, 0, 0, -v.ArcR, w.X, w.Y, v.X, v.Y};
      f1 = f2 = false;
      if (IntersectArcSegment(arc, radial, f1, f2, q1, q2)) {
        if (f1) hits.push_back(q1);
        if (f2) hits.push_back(q2);
      }
    }
    if (hits.size() >= 2) {
      p1 = hits[0];
      p2 = hits[1];
      // p1 is made the crossing farther from the centre.
      if (Dist(p1.x, p1.y, cx, cy) < Dist(p2.x, p2.y, cx, cy)) std::swap(p1, p2);
      found = 2;
    }
  } else {
    const float dx = axis.back().x - axis.front().x, dy = axis.back().y - axis.front().y;
    const float len = std::hypot(dx, dy);
    if (len > 0) {
      // For a straight member, the cross line is the unit normal through mid, extended by 10. It
      // takes the first two outline edges it crosses.
      const float nx = -dy / len, ny = dx / len;
      ExtendSegment(mid.x - nx, mid.y - ny, mid.x + nx, mid.y + ny, 10);
      const GeoSeg cross = CpxWorkLine;
      for (size_t j = 0; j < nv && found < 2; ++j) {
        const CpxOutlineVertex& v = ov[j];
        const CpxOutlineVertex& w = ov[(j + 1) % nv];
        GeoPoint q;
        if (IntersectSegments(cross, {v.X, v.Y, w.X, w.Y}, q)) (found++ == 0 ? p1 : p2) = q;
      }
    }
  }
  float b = 0, c = 0;
  if (found == 2) {
    b = Dist(mid.x, mid.y, p1.x, p1.y);
    c = Dist(mid.x, mid.y, p2.x, p2.y);
    // Sides are judged by x, or by y when both x offsets are under 0.001. Crossings on opposite
    // sides give b < 0 < c. Example: offsets 0.1 and -0.15 give b = -0.1 and c = 0.15. Crossings
    // on one side are both negated only when b > c.
    float w = mid.x - p1.x, e = mid.x - p2.x;
    if (std::fabs(w) < 0.001f && std::fabs(e) < 0.001f) {
      w = mid.y - p1.y;
      e = mid.y - p2.y;
    }
    if ((w >= 0 && e <= 0) || (e >= 0 && w <= 0)) {
      b = -b;
    } else if (b > c) {
      b = -b;
      c = -c;
    }
  }
  // Levels from the selected section part of the floor.
  const SectionFloorView fv = s.FloorView(m.CurFloor);
  if (InList(s.SelectedPart, fv.Parts.size())) {
    const CpxPlanObject& part = fv.Parts[static_cast<size_t>(s.SelectedPart)];
    std::vector<GeoPoint> vs;
    if (PartVertices(fv, part, vs)) {
      std::vector<float> ys;
      for (const GeoPoint& v : vs) ys.push_back(v.y);
      // Top and bottom are the means of the two highest and the two lowest vertex levels. Example:
      // ys {3, 3, 0, 0} give 3 and 0. With no selected part, the previous values in d are kept.
      d.TopLevel = MeanOfExtremePair(ys, false);
      d.BottomLevel = MeanOfExtremePair(ys, true);
    }
    d.PartName = part.Name;
  }
  CpxWorkBlock blk;
  blk.Count = 4;
  blk.X[0] = b, blk.Y[0] = d.TopLevel;
  blk.X[1] = b, blk.Y[1] = d.BottomLevel;
  blk.X[2] = c, blk.Y[2] = d.BottomLevel;
  blk.X[3] = c, blk.Y[3] = d.TopLevel;
  blk.Flag = 0;
  blk.DisplayCode = 1;
  blk.Kind = o.Kind;
  blk.Name = o.Name;
  // The head stores the member's source line with its run, for later lookup through BlockKey.
  SetBlockHead(blk, o.Source, o.RunFirst, o.RunCount);
  m.DetailBlocks.push_back(blk);
}

}  // namespace vorb

