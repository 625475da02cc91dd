/*
 * Handles the pointer and clicks in the vertical wall section. It finds the marked section part
 * under the pointer, highlights it and picks the plan object that matches it. It places a fixture
 * along every picked or grouped wall, and cuts a slit line into pieces around openings and earlier
 * slits before storing them. Section parts are tied to plan objects by kind, name, line key and
 * run offset. The hovered floor and index and the picked object are kept in WallSectionState
 * between calls, and the placing functions read what HighlightObjectAtPointer left there.
 */
#include "plan/section/WallSection.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/OutlineKernel.h"
#include "common/PlanHelpers.h"
#include "common/UserIO.h"
#include "plan/section/GirderMashi.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Angles from ArcAngleTurns are in turns: an arc length d becomes d / (kTwoPi·|r|) turns, and
// turns times kTwoPi become radians for cos and sin.
constexpr float kTwoPi = 6.2831853f;

float Dist(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// Floors are numbered from 1 to FloorCount.
bool ValidFloor(const PlanModel& m, int32_t f) { return f >= 1 && f <= m.FloorCount; }

// Points into the section floor's Parts; nullptr when the hovered floor is outside the model or
// the section's floor list, or the index is outside that floor's parts.
const CpxPlanObject* HoveredPart(PlanModel& m, PlanSection& sec, const WallSectionState& s) {
  if (!ValidFloor(m, s.HoveredPartFloor) || static_cast<size_t>(s.HoveredPartFloor) >= sec.Floors.size())
    return nullptr;
  const auto& parts = sec.Floor(s.HoveredPartFloor).Parts;
  if (s.HoveredPartIndex < 0 || static_cast<size_t>(s.HoveredPartIndex) >= parts.size()) return nullptr;
  return &parts[static_cast<size_t>(s.HoveredPartIndex)];
}

// The part's vertices (section coordinates).
std::vector<GeoPoint> PartOutline(PlanSection& sec, int32_t floor, const CpxPlanObject& p) {
  std::vector<GeoPoint> out;
  const auto& v = sec.Floor(floor).Vertices;
  for (int32_t i = p.OutlineFirst; i < p.OutlineEnd; ++i)
    if (i >= 0 && static_cast<size_t>(i) < v.size()) out.push_back({v[static_cast<size_t>(i)].X, v[static_cast<size_t>(i)].Y});
  return out;
}

// A point's position is its base plus its DX, DY offset; p is left unchanged on false.
bool NodePointAt(const PlanFloor& f, int32_t stored, GeoPoint& p) {
  const int32_t i = NodePoint(stored);
  if (i < 0 || static_cast<size_t>(i) >= f.Points.size()) return false;
  const CpxPoint& q = f.Points[static_cast<size_t>(i)];
  p = {q.X + q.DX, q.Y + q.DY};
  return true;
}

// The object's line: its first node, and the first and last node of its run.
bool RunNodes(const PlanFloor& f, const CpxPlanObject& o, const CpxNode*& line0, const CpxNode*& a, const CpxNode*& b) {
  for (size_t i = 0; i < f.Nodes.size(); ++i) {
    if (f.Nodes[i].Line != o.Source) continue;
    const int64_t ia = static_cast<int64_t>(i) + o.RunFirst, ib = ia + o.RunCount - 1;
    if (ia < 0 || ib < ia || ib >= static_cast<int64_t>(f.Nodes.size())) return false;
    line0 = &f.Nodes[i];
    a = &f.Nodes[static_cast<size_t>(ia)];
    b = &f.Nodes[static_cast<size_t>(ib)];
    return true;
  }
  return false;
}

// The first n corner vertices of an object.
std::vector<const CpxOutlineVertex*> CornerVertices(const PlanFloor& f, const CpxPlanObject& o, size_t n) {
  std::vector<const CpxOutlineVertex*> out;
  for (int32_t i = o.OutlineFirst; i < o.OutlineEnd && out.size() < n; ++i) {
    if (i < 0 || static_cast<size_t>(i) >= f.OutlineVertices.size()) break;
    if (f.OutlineVertices[static_cast<size_t>(i)].VertexFlag != 0) out.push_back(&f.OutlineVertices[static_cast<size_t>(i)]);
  }
  return out;
}

// The text without its last n characters.
std::string DropLastChars(std::string s, size_t n) {
  for (; n > 0 && !s.empty(); --n) {
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
  }
  return s;
}

// State, Pattern, TypeName and Length are not compared, so slits differing only in those count as
// the same.
bool SameSlit(const CpxSlit& a, const CpxSlit& b) {
  return a.Object == b.Object && a.WallName == b.WallName && a.LineKey == b.LineKey && a.RunOffset == b.RunOffset &&
         a.Floor == b.Floor && a.PickedObject == b.PickedObject && a.Kind == b.Kind && a.Segment == b.Segment &&
         a.LengthText == b.LengthText && a.MarkX == b.MarkX && a.MarkY == b.MarkY;
}

// The fitting of a placed opening, by name; nullptr for none.
const CpxFitting* FittingNamed(const PlanModel& m, const std::string& name) {
  for (const CpxFitting& f : m.PlanFittings)
    if (f.Name == name) return &f;
  return nullptr;
}

}  // namespace

// The first object of the floor with all four fields equal wins.
int32_t MatchingPlanObject(const PlanModel& m, int32_t floor, const CpxPlanObject& part) {
  if (!ValidFloor(m, floor)) return -1;
  const auto& objs = m.Floor(floor).PlanObjects;
  for (size_t i = 0; i < objs.size(); ++i) {
    const CpxPlanObject& o = objs[i];
    if (o.Kind == part.Kind && o.Name == part.Name && o.Source == part.Source && o.RunFirst == part.RunFirst)
      return static_cast<int32_t>(i);
  }
  return -1;
}

// Mode 2 searches the current floor and highlights only with AllFloors. Mode 3 always highlights
// and searches every floor with AllFloors. Any other mode searches floor 1 without highlighting.
void HighlightObjectAtPointer(PlanModel& m, PlanSection& sec, WallSectionState& s) {
  int32_t lo = 1, hi = 1;
  bool highlight = false;
  if (s.WorkMode == 2) {
    lo = hi = s.HoveredPartFloor = m.CurFloor;
    highlight = s.AllFloors;
  } else if (s.WorkMode == 3) {
    highlight = true;
    if (s.AllFloors)
      lo = 1, hi = m.FloorCount;
    else
      lo = hi = s.HoveredPartFloor = m.CurFloor;
  }
  // Keeps f within the section's floor list whatever FloorCount says.
  hi = std::min<int32_t>(hi, static_cast<int32_t>(sec.Floors.size()) - 1);
  for (int32_t f = lo; f <= hi; ++f) {
    const auto& parts = sec.Floor(f).Parts;
    bool found = false;
    for (size_t i = 0; i < parts.size(); ++i) {
      const CpxPlanObject& p = parts[i];
      // Only parts already carrying a section mark, bright or faded, can be hovered.
      if (p.Spare48 != kSectionMarked && p.Spare48 != kSectionMarkedFaded) continue;
      const auto pts = PartOutline(sec, f, p);
      // Fewer than three vertices enclose nothing.
      if (pts.size() < 3) continue;
      // PointInOutline reads the shared work outline, so the part's vertices are copied into it
      // first.
      CpxWorkOutline.Resize(static_cast<int32_t>(pts.size()));
      for (int32_t k = 0; k < CpxWorkOutline.Count; ++k)
        CpxWorkOutline.X[static_cast<size_t>(k)] = pts[static_cast<size_t>(k)].x,
        CpxWorkOutline.Y[static_cast<size_t>(k)] = pts[static_cast<size_t>(k)].y;
      if (!PointInOutline(s.PointerX, s.PointerY, 300)) continue;
      // Vertex 0 and vertex 2 are taken as the box's opposite corners.
      s.HoveredPartBox = {pts[0].x, pts[2].y, pts[2].x, pts[0].y};
      s.HoveredPartFloor = f;
      s.HoveredPartIndex = static_cast<int32_t>(i);
      // Edit1 shows the pick as it stands before this hover changes it further down.
      s.Edit1 = std::to_string(s.PickedPlanObject);
      found = true;
      break;
    }
    if (found) break;
  }
  // Without highlighting, the hovered part is recorded but nothing is marked or redrawn, and the
  // previous part is not updated.
  if (!highlight) return;
  // While the pointer stays on the same part nothing is faded, marked or redrawn.
  const bool same = s.PrevHoveredFloor == s.HoveredPartFloor && s.PrevHoveredIndex == s.HoveredPartIndex;
  if (s.PrevHoveredFloor < kPlanNoneLimit && !same && ValidFloor(m, s.PrevHoveredFloor) &&
      static_cast<size_t>(s.PrevHoveredFloor) < sec.Floors.size()) {
    auto& prev = sec.Floor(s.PrevHoveredFloor).Parts;
    if (s.PrevHoveredIndex >= 0 && static_cast<size_t>(s.PrevHoveredIndex) < prev.size()) {
      prev[static_cast<size_t>(s.PrevHoveredIndex)].Spare48 = kSectionMarkedFaded;
      // In mode 2 the faded part is not redrawn alone; the whole section is repainted once the new
      // part is marked.
      if (s.WorkMode != 2 && s.RedrawPart) s.RedrawPart(s.PrevHoveredFloor, s.PrevHoveredIndex);
    }
  }
  if (!same) {
    const CpxPlanObject* hp = HoveredPart(m, sec, s);
    if (!hp) return;  // the previous part stays recorded
    sec.Floor(s.HoveredPartFloor).Parts[static_cast<size_t>(s.HoveredPartIndex)].Spare48 = kSectionMarked;
    if (s.WorkMode == 2) {
      if (s.RepaintSection) s.RepaintSection();
    } else if (s.RedrawPart) {
      s.RedrawPart(s.HoveredPartFloor, s.HoveredPartIndex);
    }
    if (s.RefreshGrid) s.RefreshGrid();
    // Picking the plan object resets the old pick to the grouped mark when it belongs to a group,
    // else to 0.
    const int32_t match = MatchingPlanObject(m, s.HoveredPartFloor, *hp);
    if (match >= 0) {
      auto& cur = m.Floor(m.CurFloor).PlanObjects;
      if (s.PickedPlanObject >= 0 && static_cast<size_t>(s.PickedPlanObject) < cur.size()) {
        CpxPlanObject& old = cur[static_cast<size_t>(s.PickedPlanObject)];
        old.Spare48 = GroupMark(old) >= kGroupMarked ? kObjectGrouped : 0;
      }
      s.PickedPlanObject = match;
      // The match indexes the hovered floor's objects, so it is marked on the current floor's list
      // only when the two floors are the same.
      if (s.HoveredPartFloor == m.CurFloor) cur[static_cast<size_t>(match)].Spare48 = kObjectPicked;
      if (s.RepaintPlan) s.RepaintPlan();
    }
  }
  // Recorded even when unchanged, so the next call compares against this part.
  s.PrevHoveredFloor = s.HoveredPartFloor;
  s.PrevHoveredIndex = s.HoveredPartIndex;
}

// Nodes come from the hovered floor, while objects, arc corners and the new records belong to the
// current floor. PickedPlanObject is set to each object in turn so the callbacks see it, and it is
// restored at the end. Objects whose nodes cannot be found, or whose form is neither 0 nor 2, are
// skipped.
void PlaceFixtureInWallSection(PlanModel& m, PlanSection& sec, WallSectionState& s, float leftX) {
  (void)sec;
  // The fixture's offset from the section's left edge; only curved walls use it.
  const float d = s.FixtureTemplate.FixX - leftX;
  const int32_t pickedSave = s.PickedPlanObject;
  if (!ValidFloor(m, s.HoveredPartFloor)) return;
  const PlanFloor& nodesFloor = m.Floor(s.HoveredPartFloor);
  PlanFloor& cur = m.Floor(m.CurFloor);
  for (size_t i = 0; i < cur.PlanObjects.size(); ++i) {
    const CpxPlanObject o = cur.PlanObjects[i];
    if (o.Spare48 != kObjectPicked && o.Spare48 != kObjectGrouped) continue;
    s.PickedPlanObject = static_cast<int32_t>(i);
    const CpxNode *line0 = nullptr, *a = nullptr, *b = nullptr;
    GeoPoint L0, PS, PE;
    if (!RunNodes(nodesFloor, o, line0, a, b) || !NodePointAt(nodesFloor, line0->StartPoint, L0) ||
        !NodePointAt(nodesFloor, a->StartPoint, PS) || !NodePointAt(nodesFloor, b->EndPoint, PE))
      continue;
    GeoPoint pos{0, 0};
    // Straight wall: the work line runs from the line's first node to the run's end, and a circle
    // of radius FixX around L0 is crossed with it.
    if (o.OutlineForm == 0) {
      CpxWorkLine = {L0.x, L0.y, PE.x, PE.y};
      IntersectCircleWorkLine(L0.x, L0.y, s.FixtureTemplate.FixX);
      CircleHitPair h = CircleHits;
      // The circle's sampled crossings lie off the line by up to half a
      // sample step; each is put back on the wall line at the radius from
      // L0, on the side the crossing was found.
      const double ux = static_cast<double>(PE.x) - L0.x, uy = static_cast<double>(PE.y) - L0.y;
      const double len = std::hypot(ux, uy);
      auto onLine = [&](float& x, float& y) {
        if (x >= kNoHit || len < 1e-9) return;
        // A crossing on PE's side of L0 goes forward, else backward. Example: L0 (0,0), PE (10,0),
        // FixX 3: crossing (2.98, 0.01) becomes (3, 0).
        const double along = ((x - L0.x) * ux + (y - L0.y) * uy) >= 0 ? std::fabs(s.FixtureTemplate.FixX) : -std::fabs(s.FixtureTemplate.FixX);
        x = static_cast<float>(L0.x + along * ux / len);
        y = static_cast<float>(L0.y + along * uy / len);
      };
      onLine(h.x1, h.y1);
      onLine(h.x2, h.y2);
      // Coordinates within 0.01 of the run's start are set exactly to it.
      auto snap = [&](float& x, float& y) {
        if (x >= kNoHit) return;
        if (std::fabs(x - PS.x) < 0.01f) x = PS.x;
        if (std::fabs(y - PS.y) < 0.01f) y = PS.y;
      };
      snap(h.x1, h.y1);
      snap(h.x2, h.y2);
      // The second crossing is preferred; with no crossing pos stays (0,0) and the record is still
      // added.
      if (h.x2 < kNoHit)
        pos = {h.x2, h.y2};
      else if (h.x1 < kNoHit)
        pos = {h.x1, h.y1};
    } else if (o.OutlineForm == 2) {
      // Curved wall: the centre comes from the run's last node. The radius is corner 0's arc
      // radius, or corner 2's when that is not positive. The point is placed on the larger face
      // radius. Example: rho 5 and d ≈ 7.85 move it a quarter turn from the corner.
      const auto k = CornerVertices(cur, o, 4);
      if (k.size() < 4) continue;
      const float cx = b->CentreX, cy = b->CentreY;
      const float r1 = k[0]->ArcR, r2 = k[2]->ArcR;
      const float rho = r1 > 0 ? r1 : r2;
      const CpxOutlineVertex* corner = r1 > 0 ? k[0] : k[2];
      const float th0 = ArcAngleTurns(cx + rho, cy, cx, cy, corner->X, corner->Y, rho);
      const float th = th0 + d / (kTwoPi * std::fabs(rho));
      const float R = std::max(std::fabs(r1), std::fabs(r2));
      pos = {cx + R * std::cos(kTwoPi * th), cy + R * std::sin(kTwoPi * th)};
    } else {
      continue;
    }
    FixAllRec r = s.FixtureTemplate;
    r.FixLink = static_cast<int32_t>(i);
    r.FixLine = o.Source;
    r.FixSeg = o.RunFirst;
    r.FixA = r.FixA2 = pos.x;
    r.FixB = r.FixB2 = pos.y;
    cur.FixAll.push_back(r);
    // The callbacks receive the new record's index in FixAll.
    const int32_t index = static_cast<int32_t>(cur.FixAll.size() - 1);
    if (s.RefreshGrid) s.RefreshGrid();
    if (s.DrawOpeningLabel) s.DrawOpeningLabel(index);
    if (s.LinkOpeningToRoomFaces) s.LinkOpeningToRoomFaces(index);
    if (s.RebuildFixtureIndex) s.RebuildFixtureIndex();
    if (s.BuildFixtureRecords) s.BuildFixtureRecords(index);
  }
  s.PickedPlanObject = pickedSave;
}

bool SplitSlitLine(PlanModel& m, PlanSection& sec, WallSectionState& s) {
  const CpxPlanObject* hp = HoveredPart(m, sec, s);
  if (!hp) return false;
  const auto part = PartOutline(sec, s.HoveredPartFloor, *hp);
  // Example of the cut: a line from 0 to 10 along x with gaps [3,4] and [7,7] gives the pieces
  // 0–3, 4–7 and 7–10.
  GeoSeg line{s.SlitLine[0], s.SlitLine[1], s.SlitLine[2], s.SlitLine[3]};
  if (s.SlitKind >= 4 && s.SlitKind < 9000) {
    // Along an opening's edge: the slit runs across the whole wall part.
    ExtendSegment(line.x1, line.y1, line.x2, line.y2, 50);
    // The lengthened line is read back from the shared work line.
    const GeoSeg longLine = CpxWorkLine;
    std::vector<GeoPoint> hits;
    // The first two crossings with the part's edges, wrapping from the last vertex to the first,
    // replace the line; with fewer, the line is not replaced here.
    for (size_t j = 0; j < part.size() && hits.size() < 2; ++j) {
      const GeoPoint& a = part[j];
      const GeoPoint& b = part[(j + 1) % part.size()];
      GeoPoint q;
      if (IntersectSegments(longLine, GeoSeg{a.x, a.y, b.x, b.y}, q)) hits.push_back(q);
    }
    if (hits.size() == 2) line = {hits[0].x, hits[0].y, hits[1].x, hits[1].y};
  }
  struct Gap {
    GeoPoint a, b;
  };
  std::vector<Gap> gaps;
  // Openings and slits come from the hovered floor and must be linked to the picked plan object.
  const PlanFloor& fl = m.Floor(s.HoveredPartFloor);
  for (const FixAllRec& op : fl.FixAll) {
    if (op.FixLink != s.PickedPlanObject) continue;
    int32_t c = op.FixPos;
    std::string name = op.FixName;
    // A FixPos of 100 or more holds in its hundreds the number of characters to drop from the
    // name. Example: 210 drops 2 characters and leaves code 10.
    if (c >= 100) {
      name = DropLastChars(name, static_cast<size_t>(c / 100));
      c %= 100;
    }
    const CpxFitting* found = FittingNamed(m, name);
    if (!found) continue;
    // Openings as wide or as high as the wall take the part's size: on a
    // copy, the fittings list keeps its outlines.
    CpxFitting fit = *found;
    // Codes 10 to 12 span the part's width and 13 to 15 its height, centred on the opening's
    // position.
    if (c >= 10 && c <= 12 && part.size() >= 3 && fit.VertexCount >= 4) {
      const float w = std::fabs(part[2].x - part[0].x);
      const float xs[4] = {-w / 2, -w / 2, w / 2, w / 2};
      for (size_t j = 0; j < 4; ++j) fit.X[j] = xs[j];
    }
    if (c >= 13 && c <= 15 && part.size() >= 2 && fit.VertexCount >= 4) {
      const float h = std::fabs(part[1].y - part[0].y);
      const float ys[4] = {-h / 2, h / 2, h / 2, -h / 2};
      for (size_t j = 0; j < 4; ++j) fit.Y[j] = ys[j];
    }
    // The vertex count is held to 0…kSlots, the size of the fitting's X and Y slots.
    const int32_t n = std::clamp(fit.VertexCount, 0, CpxFitting::kSlots);
    std::vector<GeoPoint> hits;
    for (int32_t j = 0; j < n; ++j) {
      const size_t a = static_cast<size_t>(j), b = static_cast<size_t>((j + 1) % n);
      const GeoSeg edge{op.FixX + fit.X[a], op.FixY + fit.Y[a], op.FixX + fit.X[b], op.FixY + fit.Y[b]};
      GeoPoint q;
      // IntersectSegments reads IntersectMode, so it is set for the opening edges and put back to
      // 0 afterwards.
      IntersectMode = kIntersectSecondStart;
      if (IntersectSegments(line, edge, q)) hits.push_back(q);
    }
    IntersectMode = 0;
    // An opening cuts the line only when exactly two of its edges are crossed.
    if (hits.size() == 2) gaps.push_back({hits[0], hits[1]});
  }
  // An earlier slit crossing the line makes a zero-length gap, so the line is cut at that point.
  for (const CpxSlit& sl : fl.Slits) {
    if (sl.Object != s.PickedPlanObject) continue;
    GeoPoint q;
    if (IntersectSegments(line, GeoSeg{sl.Segment[0], sl.Segment[1], sl.Segment[2], sl.Segment[3]}, q))
      gaps.push_back({q, q});
  }
  // 100 pieces allow at most 99 gaps; with 100 or more gaps a warning is shown and Pieces is left
  // as it was.
  if (gaps.size() >= static_cast<size_t>(kSlitPieceCapacity)) {
    ShowWarning(kTooManySlitPieces);
    return false;
  }
  auto fromStart = [&](const GeoPoint& p) { return Dist(line.x1, line.y1, p.x, p.y); };
  // Each gap is first ordered from the line's start, then gaps are sorted by their far end; the
  // stable sort keeps ties in their found order.
  for (Gap& g : gaps)
    if (fromStart(g.b) < fromStart(g.a)) std::swap(g.a, g.b);
  std::stable_sort(gaps.begin(), gaps.end(), [&](const Gap& x, const Gap& y) { return fromStart(x.b) < fromStart(y.b); });
  s.SlitGapCount = static_cast<int32_t>(gaps.size());
  s.Pieces.clear();
  GeoPoint from{line.x1, line.y1};
  for (const Gap& g : gaps) {
    s.Pieces.push_back({from.x, from.y, g.a.x, g.a.y});
    from = g.b;
  }
  s.Pieces.push_back({from.x, from.y, line.x2, line.y2});
  return true;
}

// Straight wall: t = position / corner distance, interpolated from corner 0. Example: corners
// (0,0) and (4,0), position 1 gives (1,0). Curved wall: the run's start angle is advanced by
// position / (2π|r|) turns and the point is placed on the larger face radius.
bool LocateSlitOnWall(PlanModel& m, PlanSection& sec, WallSectionState& s, float& position, float& y) {
  const CpxPlanObject* hp = HoveredPart(m, sec, s);
  if (!hp) return false;
  const int32_t wi = MatchingPlanObject(m, s.HoveredPartFloor, *hp);
  if (wi < 0) return false;
  const PlanFloor& fl = m.Floor(s.HoveredPartFloor);
  const CpxPlanObject& wall = fl.PlanObjects[static_cast<size_t>(wi)];
  const CpxNode *line0 = nullptr, *a = nullptr, *b = nullptr;
  GeoPoint P;
  if (!RunNodes(fl, wall, line0, a, b) || !NodePointAt(fl, a->StartPoint, P)) return false;
  if (wall.OutlineForm == 0) {
    const auto k = CornerVertices(fl, wall, 2);
    if (k.size() < 2) return false;
    const float len = Dist(k[0]->X, k[0]->Y, k[1]->X, k[1]->Y);
    if (len <= 0) return false;
    const float t = position / len;
    position = k[0]->X + (k[1]->X - k[0]->X) * t;
    y = k[0]->Y + (k[1]->Y - k[0]->Y) * t;
    return true;
  }
  if (wall.OutlineForm == 2) {
    // The face radii of the wall itself, on its own floor.
    const auto k = CornerVertices(fl, wall, 3);
    const float cx = line0->CentreX, cy = line0->CentreY, r = line0->Radius;
    if (k.size() < 3 || std::fabs(r) <= 0.001f) return false;
    const float th0 = ArcAngleTurns(cx + r, cy, cx, cy, P.x, P.y, r);
    const float th = th0 + position / (kTwoPi * std::fabs(r));
    const float R = std::max(std::fabs(k[0]->ArcR), std::fabs(k[2]->ArcR));
    position = cx + R * std::cos(kTwoPi * th);
    y = cy + R * std::sin(kTwoPi * th);
    return true;
  }
  return false;
}

bool PlaceSlitInWallSection(PlanModel& m, PlanSection& sec, WallSectionState& s, bool drawTicks) {
  if (s.SlitTypeName.empty()) return false;
  const CpxPlanObject* hp = HoveredPart(m, sec, s);
  if (!hp) return false;
  const int32_t wall = MatchingPlanObject(m, s.HoveredPartFloor, *hp);
  if (wall < 0) return false;
  CpxSlit tmpl;
  tmpl.State = 0;
  tmpl.Pattern = s.SlitPattern;
  // Type and wall names are cut to 20 and 6 bytes.
  tmpl.TypeName = CutToBytes(s.SlitTypeName, 20);
  tmpl.WallName = CutToBytes(hp->Name, 6);
  tmpl.Object = wall;
  tmpl.LineKey = hp->Source;
  tmpl.RunOffset = hp->RunFirst;
  tmpl.Floor = s.HoveredPartFloor;
  tmpl.PickedObject = s.PickedPlanObject;
  tmpl.Kind = s.SlitKind;
  // The x of the part's first section vertex, or 0 when there is none, makes vertical slit
  // positions relative to the part.
  const float partX0 = sec.Floor(s.HoveredPartFloor).Vertices.empty() || hp->OutlineFirst < 0
                           ? 0
                           : sec.Floor(s.HoveredPartFloor).Vertices[static_cast<size_t>(hp->OutlineFirst)].X;
  // When the split fails, no slit is stored.
  if (!SplitSlitLine(m, sec, s)) return false;
  auto& slits = m.Floor(s.HoveredPartFloor).Slits;
  for (const auto& piece : s.Pieces) {
    CpxSlit r = tmpl;
    r.Segment = piece;
    r.Length = Dist(piece[0], piece[1], piece[2], piece[3]);
    r.LengthText = FormatFix3(r.Length);
    // A single piece along the wall's end, bottom or top is labelled 'H' for even (vertical) kinds
    // and 'W' for odd.
    if (s.Pieces.size() == 1 && s.SlitKind >= 0 && s.SlitKind <= 3) r.LengthText.assign(1, s.SlitKind % 2 == 0 ? 'H' : 'W');
    if (drawTicks && s.DrawTick) s.DrawTick(piece);
    // Vertical kinds: the piece's mid x relative to the part; horizontal: half its x extent. When
    // LocateSlitOnWall fails, pos stays so and y stays kPlanNotSet.
    float pos = s.SlitKind % 2 == 0 ? (piece[0] + piece[2]) / 2 - partX0 : std::fabs(piece[2] - piece[0]) / 2;
    float y = kPlanNotSet;
    LocateSlitOnWall(m, sec, s, pos, y);
    r.MarkX = pos, r.MarkY = y;
    tmpl = r;
    // A piece equal to a stored slit is not added again, but the grid and plan callbacks still
    // run.
    const bool repeated = std::any_of(slits.begin(), slits.end(), [&](const CpxSlit& e) { return SameSlit(e, r); });
    if (!repeated) slits.push_back(r);
    if (s.RefreshGrid) s.RefreshGrid();
    if (s.HoveredPartFloor == m.CurFloor && s.RepaintPlan) s.RepaintPlan();
  }
  return true;
}

}  // namespace vorb
