#include "takeoff/location/CfCoreLineOpenings.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/items/CfOpeningNames.h"
#include "takeoff/location/CfRoomOpenings.h"

namespace vorb {

namespace {

constexpr int32_t kExteriorKindAt = 68;
constexpr float kPickRange = 0.3f;     // the wall line must pass this near the pointer
constexpr float kAxisSnap = 0.1f;      // an end this near the foot in x (or y) takes its x (or y)
constexpr float kMarkRange = 0.1f;     // an opening outline this near the pointer is marked

GeoSeg SegOfLine(const CfCoreLineRec& l) { return {l.X1(), l.Y1(), l.X2(), l.Y2()}; }

bool TakesOpenings(const CfCoreLineRec& l) {
  const std::string n = l.Name();
  return !CfHas(n, "柱") && !CfHas(n, "Dmy");
}

// The reach of an opening onto a wall: the adjacency value (mm) of the
// window, or without one half the line's thickness (the mm between the
// first two "/" of its name; 0 without them).
float OpeningReach(const CfEditor& e, const CfCoreLineRec& l) {
  double mm = 0;
  TryTextToReal(e.OpeningReachText, mm);
  const auto h = static_cast<float>(mm / 1000);
  if (std::fabs(h) >= 0.001f) return h;
  int32_t t = 0;
  TryTextToInt(WallThicknessText(l.Name()).value_or(""), t);
  return static_cast<float>(t) / 2000.0f;
}

// The two points of the line (x1, y1)–(x2, y2), lengthened by 100 m, at
// distance r from (cx, cy), the one nearer to the line's start first (the
// second one first on a tie); false when the circle misses the line.
bool EndsAround(CfGeoWork& w, const std::array<float, 4>& line, float cx, float cy, float r, std::array<float, 4>& ends) {
  w.WorkLine = ExtendedSegment(line[0], line[1], line[2], line[3], 100.0f);
  IntersectLineCircle(w, cx, cy, r);
  const CircleHitPair h = w.CircleHits;
  if (h.x1 >= kCfNone || h.y1 >= kCfNone || h.x2 >= kCfNone || h.y2 >= kCfNone) return false;
  ends = {h.x1, h.y1, h.x2, h.y2};
  if (Dist(h.x1, h.y1, line[0], line[1]) >= Dist(h.x2, h.y2, line[0], line[1])) ends = {h.x2, h.y2, h.x1, h.y1};
  return true;
}

}  // namespace

int PreviewOpeningOnCoreLine(CfEditor& e, CfGeoWork& w, float px, float py, const std::string& rowText) {
  e.OpeningPreviewFound = false;
  for (CfCoreLineRec& l : e.CfCurCoreLines) l.SetPick(0);
  if (rowText.empty()) return -1;
  const std::optional<float> width = OpeningRowWidth(rowText);
  if (!width) return -1;
  const size_t open = rowText.find('[');
  e.OpeningTypeText = rowText.substr(open + 1);
  const float half = *width / 2;

  // The wall line whose foot lies nearest to the pointer.
  int best = -1;
  float bestDist = kPickRange;
  GeoPoint foot;
  for (size_t i = 0; i < e.CfCurCoreLines.size(); ++i) {
    const CfCoreLineRec& l = e.CfCurCoreLines[i];
    if (l.I32(kExteriorKindAt) != 0 || !TakesOpenings(l)) continue;
    OffsetSegment(w, l.X1(), l.Y1(), l.X2(), l.Y2(), px, py);
    GeoPoint f;
    if (!IntersectSegments(w.WorkLine, SegOfLine(l), f)) continue;
    const float d = Dist(f.x, f.y, px, py);
    if (d < bestDist) {
      best = static_cast<int>(i);
      bestDist = d;
      foot = f;
    }
  }
  if (best < 0) return -1;
  CfCoreLineRec& wall = e.CfCurCoreLines[static_cast<size_t>(best)];
  wall.SetPick(1);
  e.OpeningWallLine = {wall.X1(), wall.Y1(), wall.X2(), wall.Y2()};

  // A wall drawn with two faces: the opening goes on the line between them.
  OffsetSegment(w, wall.X1(), wall.Y1(), wall.X2(), wall.Y2(), foot.x, foot.y);
  const GeoSeg across = w.WorkLine;
  std::optional<GeoPoint> slot1, slot2;
  for (const CfCoreLineRec& l : e.CfCurCoreLines) {
    if (!TakesOpenings(l)) continue;
    GeoPoint c;
    if (!IntersectSegments(across, SegOfLine(l), c)) continue;
    if (Dist(c.x, c.y, foot.x, foot.y) >= OpeningReach(e, l)) continue;
    (slot1 ? slot2 : slot1) = c;
  }
  e.OpeningCentred = slot1 && slot2 ? 1 : 0;
  if (e.OpeningCentred) {
    const GeoPoint m{(slot1->x + slot2->x) / 2, (slot1->y + slot2->y) / 2};
    const float dx = m.x - foot.x, dy = m.y - foot.y;
    auto& wl = e.OpeningWallLine;
    wl = {wl[0] + dx, wl[1] + dy, wl[2] + dx, wl[3] + dy};
    foot = m;
  }

  std::array<float, 4> ends{};
  if (!EndsAround(w, e.OpeningWallLine, foot.x, foot.y, half, ends)) return best;
  // Ends that lie level (or plumb) with the foot within the snap take its
  // value; never so near that a narrow opening would close up.
  const float snap = std::min(kAxisSnap, half / 2);
  for (int k = 0; k < 4; ++k) {
    const float f = k % 2 == 0 ? foot.x : foot.y;
    if (std::fabs(ends[static_cast<size_t>(k)] - f) < snap) ends[static_cast<size_t>(k)] = f;
  }
  e.OpeningEnds = ends;
  e.OpeningPreviewFound = true;
  return best;
}

int PlacedOpeningAt(const CfEditor& e, const CfCoreLineRec& along, float mx, float my, float reach) {
  CfGeoWork w;
  OffsetSegment(w, along.X1(), along.Y1(), along.X2(), along.Y2(), mx, my);
  const GeoSeg across = w.WorkLine;
  for (size_t k = 0; k < e.CfCurOpeningSegs.size() && k < e.CfCurOpeningIndex.size(); ++k) {
    GeoPoint c;
    if (IntersectSegments(across, GeoOf(e.CfCurOpeningSegs[k]), c) && Dist(c.x, c.y, mx, my) <= reach)
      return static_cast<int>(k);
  }
  return -1;
}

bool PlaceOrDeleteOpening(CfEditor& e, CfGeoWork& w, int line, bool midLine, const CfOpeningChoice& c) {
  if (line < 0 || static_cast<size_t>(line) >= e.CfCurCoreLines.size() || c.Row < 0) return false;
  const CfCoreLineRec& l = e.CfCurCoreLines[static_cast<size_t>(line)];
  const float reach = OpeningReach(e, l);
  std::array<float, 4> ends = e.OpeningEnds;
  if (midLine) {
    const std::optional<float> width = OpeningRowWidth(c.RowText);
    if (!width) {
      const size_t open = c.RowText.find('['), x = c.RowText.find('x', open);
      if (open != std::string::npos && x != std::string::npos) ShowError(NotRealMessage(c.RowText.substr(open + 1, x - open - 1)));
      return false;
    }
    const std::array<float, 4> seg{l.X1(), l.Y1(), l.X2(), l.Y2()};
    if (!EndsAround(w, seg, (l.X1() + l.X2()) / 2, (l.Y1() + l.Y2()) / 2, *width / 2, ends)) return false;
  } else if (!e.OpeningPreviewFound) {
    return false;
  }

  // The ends lie along the wall line, so its direction stands for theirs
  // (also for an opening of no width).
  const int found = PlacedOpeningAt(e, l, (ends[0] + ends[2]) / 2, (ends[1] + ends[3]) / 2, reach);
  if (found >= 0) {
    const std::string question =
        "既に配置されている" + e.CfCurOpeningIndex[static_cast<size_t>(found)].TypeName() + "を削除します。\r\nよろしいですか？";
    if (UI().Ask(MsgKind::Confirmation, question, Buttons::YesNo, Answer::Yes, false) != Answer::Yes) return false;
    e.CfCurOpeningIndex.erase(e.CfCurOpeningIndex.begin() + found);
    if (static_cast<size_t>(found) < e.CfCurOpeningSegs.size()) e.CfCurOpeningSegs.erase(e.CfCurOpeningSegs.begin() + found);
    return true;
  }

  CfOpeningIndexRec o;
  o.SetF32(0, 0.0f);
  o.SetI32(4, c.Row);
  o.SetF32(8, e.OpeningCentred ? 1.0f : 0.0f);
  if (!c.Underlay.empty()) o.SetStr(12, 255, c.Underlay);
  o.SetI32(268, c.Position);
  o.SetI32(272, 0);
  float sill = 0;
  if (c.Position == 1) {
    double v = 0;
    const bool standard = c.SillText.empty() || c.SillText == "C" || c.SillText == "c";
    if (!standard && !TryTextToReal(c.SillText, v)) {
      ShowError(NotRealMessage(c.SillText));
      return false;
    }
    sill = standard ? 1.0f : static_cast<float>(v * 1000);
  }
  o.SetF32(276, sill);
  o.SetStr(280, 127, c.RowText);
  CfSegRec s;
  if (CfStarts(c.RowText, "OPB") || CfStarts(c.RowText, "OPC"))
    s.Set(l.X1(), l.Y1(), l.X2(), l.Y2());
  else
    s.Set(ends[0], ends[1], ends[2], ends[3]);
  // The two lists stay parallel even when an older file left them uneven.
  e.CfCurOpeningSegs.resize(e.CfCurOpeningIndex.size());
  e.CfCurOpeningIndex.push_back(o);
  e.CfCurOpeningSegs.push_back(s);
  return true;
}

int TrackFittingUnderPointer(CfEditor& e, float px, float py) {
  int best = -1;
  float bestDist = 0;
  for (size_t k = 0; k < e.CfCurOpeningSegs.size(); ++k) {
    CfSegRec& s = e.CfCurOpeningSegs[k];
    s.SetLink(0);
    const float d = SegmentDistance(s, px, py);
    if (k < e.CfCurOpeningIndex.size() && d <= kMarkRange && (best < 0 || d < bestDist)) {
      best = static_cast<int>(k);
      bestDist = d;
    }
  }
  if (best >= 0) e.CfCurOpeningSegs[static_cast<size_t>(best)].SetLink(1);
  return best;
}

int DeleteMarkedFittings(CfEditor& e) {
  std::vector<CfOpeningIndexRec> index;
  std::vector<CfSegRec> segs;
  int removed = 0;
  for (size_t k = 0; k < e.CfCurOpeningIndex.size(); ++k) {
    const bool marked = k < e.CfCurOpeningSegs.size() && e.CfCurOpeningSegs[k].Link() != 0;
    if (marked) {
      ++removed;
      continue;
    }
    index.push_back(e.CfCurOpeningIndex[k]);
    segs.push_back(k < e.CfCurOpeningSegs.size() ? e.CfCurOpeningSegs[k] : CfSegRec{});
  }
  e.CfCurOpeningIndex = std::move(index);
  e.CfCurOpeningSegs = std::move(segs);
  return removed;
}

}  // namespace vorb
