/*
 * Aligns walls (core lines) by their faces and moves fittings to wall thickness. The steps share a
 * WallAlignState. GroupCoreLinesByDirection keeps the picked lines of the largest direction group
 * and builds their outline faces. TrackWallAlignReference marks the outlines under the pointer and
 * makes the nearest face the reference (link 1). PickWallAlignReference needs that reference and
 * records one move per outline. ConfirmWallAlignment applies the moves, reattaches openings and
 * rebuilds the frame. The helpers overwrite WorkLine and CircleHits in CfGeoWork.
 */
#include "takeoff/geometry/CfWallAlign.h"

#include <cmath>

#include "common/Numerics.h"
#include "common/UserIO.h"
#include "takeoff/geometry/CfCoreNetwork.h"
#include "takeoff/geometry/CfPrimitives.h"

namespace vorb {

namespace {

inline float F(double v) { return static_cast<float>(v); }

// These are the segment kinds in Segs: faces are the long sides of a wall outline and caps are its
// ends; only faces are tracked, aligned and moved.
constexpr int32_t kFace = 0;
constexpr int32_t kCap = 9999;

GeoPoint Mid(const CfSegRec& s) {
  return {F((static_cast<double>(s.X1()) + s.X2()) / 2), F((static_cast<double>(s.Y1()) + s.Y2()) / 2)};
}
GeoSeg LineSeg(const CfCoreLineRec& l) { return {l.X1(), l.Y1(), l.X2(), l.Y2()}; }

bool SamePt(float x1, float y1, float x2, float y2) {
  return std::fabs(static_cast<double>(x1) - x2) < 0.001 && std::fabs(static_cast<double>(y1) - y2) < 0.001;
}

// Shifts each end of the line lying within 0.001 of a or b by (dx, dy).
void ShiftEndsAt(CfCoreLineRec& l, const GeoPoint& a, const GeoPoint& b, float dx, float dy) {
  float x1 = l.X1(), y1 = l.Y1(), x2 = l.X2(), y2 = l.Y2();
  // Only the ends at a or b move, so a line joined to the wall at one end stretches rather than
  // shifts.
  if (SamePt(x1, y1, a.x, a.y) || SamePt(x1, y1, b.x, b.y)) x1 += dx, y1 += dy;
  if (SamePt(x2, y2, a.x, a.y) || SamePt(x2, y2, b.x, b.y)) x2 += dx, y2 += dy;
  l.Set(x1, y1, x2, y2);
}

// Where the perpendicular through the segment's middle meets the line.
bool MeetAlongPerpendicular(CfGeoWork& w, const CfSegRec& s, const GeoSeg& line, GeoPoint& x) {
  const GeoPoint m = Mid(s);
  // WorkLine is the perpendicular through the middle, so the meeting point is the middle carried
  // onto the line along that perpendicular.
  OffsetSegment(w, s.X1(), s.Y1(), s.X2(), s.Y2(), m.x, m.y);
  return IntersectSegments(w.WorkLine, line, x, 0);
}

}  // namespace

int32_t WallThicknessMm(const std::string& name) {
  // The thickness is the number between the first two '/', so "W/120/x" gives 120; a missing slash
  // or a non-number gives 0.
  const auto a = name.find('/');
  if (a == std::string::npos) return 0;
  const auto b = name.find('/', a + 1);
  if (b == std::string::npos) return 0;
  int32_t t = 0;
  return TryTextToInt(name.substr(a + 1, b - a - 1), t) ? t : 0;
}

void GroupCoreLinesByDirection(std::vector<CfCoreLineRec>& lines, CfGeoWork& w, WallAlignState& s) {
  struct Entry {
    size_t line;
    float bearing;
    int group = -1;
    int size = -1;
  };
  std::vector<Entry> entries;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].Pick() > 0) {
      float b = LineBearingDeg(lines[i].X1(), lines[i].Y1(), lines[i].X2(), lines[i].Y2());
      // Bearings above 358 are counted as 0, so nearly rightward lines group with rightward ones.
      if (b > 358) b = 0;
      entries.push_back({i, b});
    }
  int best = -1, bestSize = 0;
  for (size_t e = 0; e < entries.size(); ++e) {
    if (entries[e].group >= 0) continue;
    // Each ungrouped entry seeds a group of every still-ungrouped entry within 2 degrees of its
    // bearing or of the opposite bearing, itself included. Bearings 0, 1, 180 and 90 give groups
    // of 3 and 1.
    int size = 0;
    for (auto& f : entries) {
      if (f.group >= 0) continue;
      const double d = std::fabs(static_cast<double>(entries[e].bearing) - f.bearing);
      if (d < 2 || std::fabs(d - 180) < 2) f.group = static_cast<int>(e), ++size;
    }
    entries[e].size = size;
    // Only a strictly larger group wins, so ties go to the earlier seed.
    if (size > bestSize) best = static_cast<int>(e), bestSize = size;
  }
  for (const auto& e : entries)
    if (e.group != best) lines[e.line].SetPick(0);
  BuildPickedWallOutlines(lines, w, s);
}

void WallBodyCorners(CfGeoWork& w, const GeoSeg& l, int32_t t, GeoPoint& p1, GeoPoint& p2, GeoPoint& q1, GeoPoint& q2) {
  const auto sides = [&](float px, float py, GeoPoint& a, GeoPoint& b) {
    OffsetSegment(w, l.x1, l.y1, l.x2, l.y2, px, py);
    // The perpendicular at each end meets a circle of half the thickness in metres (t / 2000,
    // which is 0.06 for 120) on both sides of the core line.
    IntersectLineCircle(w, px, py, F(t / 2000.0));
    a = {w.CircleHits.x1, w.CircleHits.y1};
    b = {w.CircleHits.x2, w.CircleHits.y2};
  };
  GeoPoint x;
  sides(l.x1, l.y1, p1, p2);
  sides(l.x2, l.y2, q1, q2);
  // If p1–q2 crosses p2–q1, the far pair is in the opposite order; swapping it makes p1, p2, q1,
  // q2 run round the outline.
  if (IntersectSegments({p1.x, p1.y, q2.x, q2.y}, {p2.x, p2.y, q1.x, q1.y}, x, 0)) std::swap(q1, q2);
}

void BuildPickedWallOutlines(const std::vector<CfCoreLineRec>& lines, CfGeoWork& w, WallAlignState& s) {
  s.Outlines.clear();
  s.Segs.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& l = lines[i];
    if (l.Pick() <= 0) continue;
    const int32_t t = WallThicknessMm(l.Name());
    CfBeamIndexRec r;
    // Offsets 0 and 4 hold the outline's range in Segs, with the end exclusive. Offset 8 holds the
    // thickness in metres, 12 the core line's index as text, 17 its name and 50 the hover mark.
    r.SetI32(0, static_cast<int32_t>(s.Segs.size()));
    const auto add = [&](int32_t kind, GeoPoint a, GeoPoint b) {
      CfSegRec g = SegOf(a.x, a.y, b.x, b.y);
      g.SetKind(kind);
      g.SetIndex(static_cast<int32_t>(i));
      s.Segs.push_back(g);
    };
    // With a thickness the outline is the wall body, running cap, face, cap, face round it;
    // without one, the core line alone is its single face.
    if (t > 0) {
      GeoPoint p1, p2, q1, q2;
      WallBodyCorners(w, {l.X1(), l.Y1(), l.X2(), l.Y2()}, t, p1, p2, q1, q2);
      add(kCap, p1, p2);
      add(kFace, p2, q1);
      add(kCap, q1, q2);
      add(kFace, q2, p1);
    } else {
      add(kFace, {l.X1(), l.Y1()}, {l.X2(), l.Y2()});
    }
    r.SetI32(4, static_cast<int32_t>(s.Segs.size()));
    r.SetF32(8, F(t / 1000.0));
    r.SetStr(12, 4, std::to_string(i));
    r.SetStr(17, 32, l.Name());
    r.SetStr(50, 63, "");
    s.Outlines.push_back(r);
  }
}

std::string TrackWallAlignReference(const std::vector<CfCoreLineRec>& lines, WallAlignState& s, float x, float y) {
  // Marks left from an earlier pointer position are cleared first.
  for (auto& o : s.Outlines) o.SetStr(50, 63, "");
  size_t best = s.Segs.size();
  float bestDist = kCfNone;
  // A vertical probe and then a horizontal one, each reaching 100 either way from the pointer.
  const GeoSeg probes[] = {{x, y - 100, x, y + 100}, {x - 100, y, x + 100, y}};
  for (const auto& probe : probes)
    for (auto& o : s.Outlines) {
      for (int32_t k = o.I32(0); k < o.I32(4) && static_cast<size_t>(k) < s.Segs.size(); ++k) {
        const auto& g = s.Segs[static_cast<size_t>(k)];
        GeoPoint c;
        if (g.Kind() != kFace || !IntersectSegments(probe, GeoOf(g), c, 0)) continue;
        o.SetStr(50, 63, "*");
        const float d = Dist(c.x, c.y, x, y);
        if (d < bestDist) bestDist = d, best = static_cast<size_t>(k);
      }
      // Once a face is found, each probe stops after the outline it is in. After a vertical hit,
      // the horizontal probe therefore looks only at the first outline.
      if (best != s.Segs.size()) break;
    }
  // Every link is reset, so the old reference and any −1 marks from an earlier pick are gone
  // before the single new reference is set.
  for (auto& g : s.Segs) g.SetLink(0);
  if (best == s.Segs.size()) return {};
  s.Segs[best].SetLink(1);
  const auto line = static_cast<size_t>(s.Segs[best].Index());
  // The result is empty text when no face lies under the pointer or the index falls outside lines.
  return line < lines.size() ? lines[line].Name() : std::string();
}

bool PickWallAlignReference(CfGeoWork& w, WallAlignState& s, float x, float y) {
  size_t ref = s.Segs.size();
  for (size_t k = 0; k < s.Segs.size() && ref == s.Segs.size(); ++k)
    if (s.Segs[k].Link() == 1) ref = k;
  // Without a reference from TrackWallAlignReference the user is told, and nothing changes.
  if (ref == s.Segs.size()) {
    ShowMessage(kAlignClickMessage);
    return false;
  }
  const CfSegRec r = s.Segs[ref];
  const GeoPoint m = Mid(r);
  OffsetSegment(w, r.X1(), r.Y1(), r.X2(), r.Y2(), m.x, m.y);
  // across runs at right angles to the reference face through its middle. pointerLine runs at
  // right angles to across through the pointer, so it is parallel to the reference face.
  const GeoSeg across = w.WorkLine;
  OffsetSegment(w, across.x1, across.y1, across.x2, across.y2, x, y);
  const GeoSeg pointerLine = w.WorkLine;
  const auto faces = [&](const CfBeamIndexRec& o, auto fn) {
    for (int32_t k = o.I32(0); k < o.I32(4) && static_cast<size_t>(k) < s.Segs.size(); ++k)
      if (s.Segs[static_cast<size_t>(k)].Kind() == kFace) fn(s.Segs[static_cast<size_t>(k)], k);
  };
  for (const auto& o : s.Outlines) {
    // Marked outlines, the one holding the reference among them, are not moved.
    if (o.Str(50, 63) == "*") continue;
    CfSegRec* farFace = nullptr;
    float farDist = -9999;
    faces(o, [&](CfSegRec& g, int32_t) {
      GeoPoint c;
      if (!MeetAlongPerpendicular(w, g, pointerLine, c)) return;
      const GeoPoint gm = Mid(g);
      const float d = Dist(c.x, c.y, gm.x, gm.y);
      // The face whose middle lies farthest from the pointer line is marked −1, so each outline is
      // aligned by a face on the pointer's side.
      if (d > farDist) farDist = d, farFace = &g;
    });
    if (farFace) farFace->SetLink(-1);
  }
  const GeoSeg refLine = ExtendedSegment(r.X1(), r.Y1(), r.X2(), r.Y2(), 100.0f);
  s.Moves.clear();
  for (auto& o : s.Outlines) {
    const bool marked = o.Str(50, 63) == "*";
    int32_t core = 0;
    TryTextToInt(o.Str(12, 4), core);
    CfSegRec move;
    // Kind 1 marks an outline that stays put; Value carries the core line's index for
    // ConfirmWallAlignment.
    move.SetKind(marked ? 1 : 0);
    move.SetValue(core);
    if (!marked) {
      float dx = 0, dy = 0;
      faces(o, [&](CfSegRec& g, int32_t k) {
        GeoPoint c;
        // When several faces qualify, the last one scanned sets the shift. The shift brings that
        // face's middle onto the reference line along its own perpendicular, and Index records the
        // face.
        if (g.Link() == -1 || !MeetAlongPerpendicular(w, g, refLine, c)) return;
        const GeoPoint gm = Mid(g);
        dx = F(static_cast<double>(c.x) - gm.x);
        dy = F(static_cast<double>(c.y) - gm.y);
        move.SetIndex(k);
      });
      move.Set(dx, dy, 0, 0);
      for (int32_t k = o.I32(0); k < o.I32(4) && static_cast<size_t>(k) < s.Segs.size(); ++k) {
        auto& g = s.Segs[static_cast<size_t>(k)];
        g.SetLink(0);
        // Only faces follow the shift, caps keep their place, and every link in the outline is
        // reset.
        if (g.Kind() == kFace) g.Set(g.X1() + dx, g.Y1() + dy, g.X2() + dx, g.Y2() + dy);
      }
    }
    s.Moves.push_back(move);
  }
  return true;
}

void ConfirmWallAlignment(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, std::vector<CfSegRec>& openingSegs,
                          WallAlignState& s) {
  for (const auto& m : s.Moves) {
    const auto li = static_cast<size_t>(m.Value());
    if (m.Kind() != 0 || li >= lines.size()) continue;
    const GeoPoint a{lines[li].X1(), lines[li].Y1()}, b{lines[li].X2(), lines[li].Y2()};
    // Neighbours are shifted before the moved lines themselves, because their ends are matched
    // against the moved lines' old ends, which the second pass changes.
    for (size_t k = 0; k < lines.size(); ++k) {
      // Only unpicked lines count as neighbours; picked lines move in the second pass or not at
      // all.
      if (lines[k].Pick() != 0) continue;
      ShiftEndsAt(lines[k], a, b, m.X1(), m.Y1());
      // Openings are reattached for every unpicked line, whether or not its ends moved.
      ReattachOpeningToCoreLine(w, lines, k, openingSegs);
    }
  }
  for (const auto& m : s.Moves) {
    const auto li = static_cast<size_t>(m.Value());
    if (m.Kind() != 0 || li >= lines.size()) continue;
    auto& l = lines[li];
    l.Set(l.X1() + m.X1(), l.Y1() + m.Y1(), l.X2() + m.X1(), l.Y2() + m.Y1());
    ReattachOpeningToCoreLine(w, lines, li, openingSegs);
  }
  for (auto& l : lines) {
    // Picks and traces are cleared on every line, which ends the alignment; Moves is left as it
    // is.
    l.SetPick(0);
    l.SetTrace(0);
  }
  BuildFrameFromCoreLines(w, lines);
  s.Outlines.clear();
  s.Segs.clear();
}

void ReattachOpeningToCoreLine(CfGeoWork& w, const std::vector<CfCoreLineRec>& lines, size_t index,
                               std::vector<CfSegRec>& openingSegs) {
  if (index >= lines.size()) return;
  const GeoSeg line = LineSeg(lines[index]);
  size_t nearest = openingSegs.size();
  float best = kCfNone;
  GeoPoint target;
  for (size_t k = 0; k < openingSegs.size(); ++k) {
    GeoPoint c;
    if (!MeetAlongPerpendicular(w, openingSegs[k], line, c)) continue;
    const GeoPoint m = Mid(openingSegs[k]);
    const float d = Dist(c.x, c.y, m.x, m.y);
    // The opening whose middle lies nearest the line, measured along its own perpendicular, is
    // chosen; openings whose perpendicular misses the line are skipped.
    if (d < best) best = d, nearest = k, target = c;
  }
  // Only an opening closer than 0.1 to the line moves, and only one opening per call.
  if (nearest == openingSegs.size() || !(best < 0.1f)) return;
  auto& g = openingSegs[nearest];
  const GeoPoint m = Mid(g);
  const float dx = target.x - m.x, dy = target.y - m.y;
  // The whole opening shifts so that its middle lands on the line.
  g.Set(g.X1() + dx, g.Y1() + dy, g.X2() + dx, g.Y2() + dy);
}

void FitFittingsToWallThickness(CfGeoWork& w, std::vector<CfCoreLineRec>& lines, std::vector<CfSegRec>& openingSegs) {
  for (size_t p = 0; p < lines.size(); ++p) {
    // Only lines with Pick 1 are fitted, and their pick and trace are cleared even when no column
    // is found.
    if (lines[p].Pick() != 1) continue;
    lines[p].SetTrace(0);
    lines[p].SetPick(0);
    const std::string& name = lines[p].Name();
    const auto first = name.find('/');
    // A name without two '/' is skipped entirely, without reattaching openings.
    if (first == std::string::npos || name.find('/', first + 1) == std::string::npos) continue;
    const float t = F(WallThicknessMm(name) / 1000.0);
    // The shortest column line starting or ending at one of the wall's ends.
    float shortest = kCfNone;
    size_t column = lines.size();
    GeoPoint e, far;
    for (const GeoPoint end : {GeoPoint{lines[p].X1(), lines[p].Y1()}, GeoPoint{lines[p].X2(), lines[p].Y2()}})
      for (size_t k = 0; k < lines.size(); ++k) {
        const auto& c = lines[k];
        // Column lines are those whose name holds the searched character, and a column must share
        // an end with the wall within 0.001.
        if (k == p || c.Name().find("柱") == std::string::npos) continue;
        GeoPoint other;
        if (SamePt(c.X1(), c.Y1(), end.x, end.y))
          other = {c.X2(), c.Y2()};
        else if (SamePt(c.X2(), c.Y2(), end.x, end.y))
          other = {c.X1(), c.Y1()};
        else
          continue;
        const float len = Dist(end.x, end.y, other.x, other.y);
        if (len < shortest) shortest = len, column = k, e = end, far = other;
      }
    if (column != lines.size()) {
      const auto& k = lines[column];
      w.WorkLine = ExtendedSegment(k.X1(), k.Y1(), k.X2(), k.Y2(), 100.0f);
      // WorkLine becomes the column line lengthened, and a circle of half the thickness about the
      // column's far end gives the two points on it at that distance.
      IntersectLineCircle(w, far.x, far.y, t / 2);
      GeoPoint h[2] = {{w.CircleHits.x1, w.CircleHits.y1}, {w.CircleHits.x2, w.CircleHits.y2}};
      for (auto& q : h)
        for (const GeoPoint kEnd : {GeoPoint{k.X1(), k.Y1()}, GeoPoint{k.X2(), k.Y2()}}) {
          // Hits within 0.01 of a column end snap onto that end.
          if (std::fabs(q.x - kEnd.x) < 0.01f) q.x = kEnd.x;
          if (std::fabs(q.y - kEnd.y) < 0.01f) q.y = kEnd.y;
        }
      // The hit nearer the wall's end is the target. A wall end at (0,0.5), a column to (0,0) and
      // t = 0.2 give hits near (0,±0.1), a target near (0,0.1) and a shift of about (0,−0.4).
      const GeoPoint target = Dist(h[0].x, h[0].y, e.x, e.y) <= Dist(h[1].x, h[1].y, e.x, e.y) ? h[0] : h[1];
      const float dx = target.x - e.x, dy = target.y - e.y;
      const GeoPoint a{lines[p].X1(), lines[p].Y1()}, b{lines[p].X2(), lines[p].Y2()};
      auto& l = lines[p];
      l.Set(l.X1() + dx, l.Y1() + dy, l.X2() + dx, l.Y2() + dy);
      for (size_t k2 = 0; k2 < lines.size(); ++k2)
        if (k2 != p) ShiftEndsAt(lines[k2], a, b, dx, dy);
    }
    // This runs even when no column was found, so an opening near the line is still pulled onto
    // it.
    ReattachOpeningToCoreLine(w, lines, p, openingSegs);
  }
}

}  // namespace vorb
