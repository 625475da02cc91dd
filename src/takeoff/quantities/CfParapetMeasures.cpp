/*
 * Appends measure entries to e.CfLineTypes, built from the room lines and outer lines in e.Room.
 * Offset lengths go through the shared CfGeoWork: OffsetOuterLines refills the frame edges and
 * edge attributes and then calls OffsetFrameToWallFaces. FaceLength and AddCopyAndHandrailTop then
 * read w.WorkFaceEdges, so each of them must follow an offset. Highlight segments pile up in
 * e.MeasureHighlightSegs, which only AddParapetLines clears. AddCopyAndHandrailTop copies whatever
 * entry is last, so its result depends on which Add call ran before it.
 */
#include "takeoff/quantities/CfParapetMeasures.h"

#include <cmath>

#include "common/Numerics.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfAreaFormula.h"
#include "takeoff/geometry/CfFrameOffset.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfTriangles.h"

namespace vorb {

namespace {

const std::vector<CfLineRec>& RoomLines(const CfEditor& e) { return e.Room.lines[CfRoomRecords::kLines]; }
const std::vector<CfLineRec>& OutLines(const CfEditor& e) { return e.Room.lines[CfRoomRecords::kOutLines]; }

// Metres to whole millimetres, e.g. 0.15 gives "150".
std::string Mm(float m) { return std::to_string(Round(static_cast<double>(m) * 1000.0)); }

// The lines in walk order: from the first dummy line after the first real
// line, every line once round (from the first line when there is no real
// line or no dummy after it).
std::vector<size_t> WalkFromDummy(const std::vector<CfLineRec>& lines) {
  const size_t n = lines.size();
  size_t start = 0;
  for (size_t i = 0; i < n; ++i)
    if (!IsDummyLine(lines[i])) {
      // Example: for lines D, R, R, D, R, the first real line is 1, the dummy search reaches 3,
      // and the order is 3, 4, 0, 1, 2.
      for (size_t k = 1; k <= n; ++k)
        if (IsDummyLine(lines[(i + k) % n])) {
          start = (i + k) % n;
          break;
        }
      break;
    }
  std::vector<size_t> order;
  for (size_t k = 0; k < n; ++k) order.push_back((start + k) % n);
  return order;
}

// The length of face edges whose line is no dummy, the edges kept as the
// parapet edges of the code.
float FaceLength(CfEditor& e, CfGeoWork& w, int32_t code) {
  const auto& out = OutLines(e);
  float total = 0;
  for (const CfSegRec& f : w.WorkFaceEdges) {
    const size_t i = static_cast<size_t>(f.Index());
    // Kind −1 marks a dummy set by OffsetOuterLines; an index beyond the outer lines also counts
    // as a dummy. Dummies still get a highlight, with link −1, but add no length.
    const bool dummy = f.Kind() == -1 || i >= out.size() || IsDummyLine(out[i]);
    if (!dummy) total += Dist(f.X1(), f.Y1(), f.X2(), f.Y2());
    CfSegRec h = SegOf(f.X1(), f.Y1(), f.X2(), f.Y2());
    h.SetKind(code);
    h.SetLink(dummy ? -1 : 0);
    e.MeasureHighlightSegs.push_back(h);
  }
  return total;
}

// The frame edges of the outer lines, each line with its own width in mm
// (a dummy kind −1 and width 0), then moved to the faces.
void OffsetOuterLines(CfEditor& e, CfGeoWork& w, const std::function<int32_t(size_t)>& widthCode) {
  const auto& out = OutLines(e);
  w.WorkFrameEdges.clear();
  for (size_t i = 0; i < out.size(); ++i) {
    CfSegRec s = SegOf(out[i].X1(), out[i].Y1(), out[i].X2(), out[i].Y2());
    const bool dummy = IsDummyLine(out[i]);
    s.SetKind(dummy ? -1 : 1);
    // widthCode receives the outer-line index, so each line can take its own width.
    s.SetValue(dummy ? 0 : widthCode(i));
    s.SetIndex(static_cast<int32_t>(i));
    w.WorkFrameEdges.push_back(s);
  }
  // One attribute per outer line, holding its kind name and its index in field 4, in the same
  // order as the frame edges.
  w.WorkOffsetEdgeAttrs.clear();
  for (size_t i = 0; i < out.size(); ++i) {
    CfNamedEntryRec a = NamedEntry(0, out[i].KindName());
    a.SetI32(4, static_cast<int32_t>(i));
    w.WorkOffsetEdgeAttrs.push_back(a);
  }
  // The face edges read after this call carry each outer line's index in Index().
  OffsetFrameToWallFaces(w);
}

// The whole number between the first and the second "/" of a name (0 when
// there is none).
int32_t WidthInName(const std::string& name) {
  // "RC/150/x" gives 150; a name with fewer than two "/" gives 0.
  const size_t a = name.find('/');
  if (a == std::string::npos) return 0;
  const size_t b = name.find('/', a + 1);
  if (b == std::string::npos) return 0;
  return RoundI32(NumberOrZero(name.substr(a + 1, b - a - 1)));
}

}  // namespace

void AddSoffitMeasure(CfEditor& e, CfGeoWork& w, int placeKind) {
  CfRoomRec& room = e.Room.room;
  // Kind 1 takes the stored soffit height in thousandths, e.g. 2500 gives 2.5.
  if (placeKind == 1) {
    e.CfLineTypes.push_back(MeasureEntry(102, static_cast<float>(room.I32(kRoomSoffitX1000)) / 1000.0f, "上げ裏HTA"));
    return;
  }
  const auto& para = e.Room.lines[CfRoomRecords::kOutParaLines];
  // Only kind 2 with parapet lines goes on; every other kind adds nothing.
  if (placeKind != 2 || para.empty()) return;
  const float frame = OuterOutlineArea(w, OutLines(e), RoomLines(e));
  float bodies = 0;
  int m = 0;
  // Groups are read by field 12, counting up from 0, and the loop stops at the first number with
  // no lines. Group numbers must therefore run without gaps; m ends as the count shown in the
  // text.
  for (; m < 10000; ++m) {
    std::vector<GeoPoint> pts;
    std::vector<CfLineRec> lines;
    for (const auto& l : para)
      if (l.I32(12) == m) {
        pts.push_back({l.X1(), l.Y1()});
        lines.push_back(l);
      }
    if (pts.empty()) break;
    FillWorkPolygon(w, pts);
    // Each group's polygon is made of its lines' start points, plus the area of any arcs among
    // those lines.
    bodies += PolygonAreaByTriangles(w) + ArcSegmentsArea(w, lines);
  }
  // Example: a frame of 40.00 m² less bodies of 12.50 m² gives 27.50.
  const float q = frame - bodies;
  e.CfLineTypes.push_back(MeasureEntry(102, q,
                                       "屋根上裏=ﾊﾟﾗﾍﾟ外壁ﾌﾚｰﾑ面積[" + FormatUp2(frame) + "m2]-ﾌﾚｰﾑ内躯体" +
                                           std::to_string(m) + "ヵ所面積計[" + FormatUp2(bodies) + "m2]"));
  // Stored in thousandths, so 27.5 is stored as 27500.
  room.SetI32(kRoomRoofSoffitX1000, RoundI32(static_cast<double>(q) * 1000.0));
}

void AddBalconyDrain(CfEditor& e) {
  const auto& lines = RoomLines(e);
  if (lines.empty()) return;
  const auto order = WalkFromDummy(lines);
  std::vector<bool> dropped(lines.size(), false);
  // Dummies start out dropped, so they count in neither total.
  for (size_t i : order) dropped[i] = IsDummyLine(lines[i]);
  float sides = 0;
  auto drop = [&](size_t i) {
    sides += RoomEdgeLength(lines[i]);
    dropped[i] = true;
  };
  // The first real line in walk order and, at 269, the last line in walk order are taken off as
  // the two sides. Half of their summed length is shown as the projection. With only one real
  // line, that line is dropped once and q stays 0.
  for (size_t i : order)
    if (!dropped[i]) {
      drop(i);
      break;
    }
  if (!dropped[order.back()]) drop(order.back());
  float q = 0;
  std::string text = "L[";
  for (size_t i : order)
    if (!dropped[i]) {
      q += RoomEdgeLength(lines[i]);
      text += std::to_string(i + 1) + "+";
    }
  // The trailing "+" is removed only when a line was listed; with none the text is "L[]".
  if (CfStarts(text, "L[") && text.size() > 2) text.pop_back();
  e.CfLineTypes.push_back(MeasureEntry(404, q, text + "] *持出L=" + FormatFix3(sides / 2) + "m"));
}

void AddParapetLines(CfEditor& e, CfGeoWork& w, const CfScheduleLink& link) {
  const auto dim = link.Dims();
  // Only d, f and g set offsets; ef appears only in the entry's text.
  const float d = dim[3], ef = dim[4], f = dim[5], g = dim[6];
  e.MeasureHighlightSegs.clear();
  auto pass = [&](int32_t code, float offset, const std::string& text) {
    // Twice the offset in millimetres, negated: d 0.2 and g 0.05 give an offset of 0.15 and a
    // width of −300.
    const int32_t width = -RoundI32(static_cast<double>(offset) * 2000.0);
    // Each pass rebuilds the work edges, so the face length reflects only this pass's offset.
    OffsetOuterLines(e, w, [&](size_t) { return width; });
    e.CfLineTypes.push_back(MeasureEntry(code, FaceLength(e, w, code), text));
  };
  // The room or the outer lines themselves, dummies listed but not measured.
  auto own = [&](int32_t code, const std::vector<CfLineRec>& lines) {
    float q = 0;
    std::string text = "L[";
    for (size_t i = 0; i < lines.size(); ++i) {
      const bool dummy = IsDummyLine(lines[i]);
      if (!dummy) q += RoomEdgeLength(lines[i]);
      text += "+" + std::to_string(i + 1);
      CfSegRec h = SegOf(lines[i].X1(), lines[i].Y1(), lines[i].X2(), lines[i].Y2());
      h.SetKind(code);
      h.SetLink(dummy ? -1 : 0);
      e.MeasureHighlightSegs.push_back(h);
    }
    e.CfLineTypes.push_back(MeasureEntry(code, q, text + "]"));
  };
  pass(404, d / 2 + g, "[天端幅=" + Mm(d) + "mm]");
  pass(405, d + g, "[見付高=" + Mm(ef) + "mm]");
  pass(406, (d - f) / 2 + f + g, "[顎裏幅=" + Mm(d - f) + "mm]");
  pass(407, f + g, "[ﾊﾟﾗﾍﾟｯﾄ壁厚=" + Mm(f) + "mm]");
  // Unlike the passes, these lines are measured without an offset, and the text starts with a "+":
  // three lines give "L[+1+2+3]".
  own(408, RoomLines(e));
  pass(409, g, "");
  own(410, OutLines(e));
}

void AddOuterCorners(CfEditor& e, const CfScheduleLink& link) {
  const auto& out = OutLines(e);
  if (out.empty()) return;
  const auto order = WalkFromDummy(out);
  int n = 0;
  float h = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    const CfLineRec& l = out[order[k]];
    const CfLineRec& next = out[order[(k + 1) % order.size()]];
    // Each line is paired with the next in walk order, the last with the first. A pair is a corner
    // only when both lines are real, so four real lines in a closed loop give four corners.
    if (IsDummyLine(l) || IsDummyLine(next)) continue;
    ++n;
    h += l.F32(kLineWallHeight);
  }
  if (n == 0) return;
  if (link.PlaceKind() == 2) {
    const auto dim = link.Dims();
    // For kind 2, each corner is the hypotenuse of dims 1 and 6, e.g. 0.9 and 0.12 give 0.908.
    const float v = static_cast<float>(std::hypot(static_cast<double>(dim[1]), static_cast<double>(dim[6])));
    e.CfLineTypes.push_back(MeasureEntry(411, static_cast<float>(n) * v,
                                         "[外面出隅=" + FormatFix3(v) + "m*" + std::to_string(n) + "]"));
    return;
  }
  // Every other place measures its corners at their mean wall height.
  e.CfLineTypes.push_back(
      MeasureEntry(411, h, "[外面出隅=" + FormatFix3(h / static_cast<float>(n)) + "m*" + std::to_string(n) + "]"));
}

void AddCopyAndHandrailTop(CfEditor& e, CfGeoWork& w) {
  if (!e.CfLineTypes.empty()) {
    CfNamedEntryRec copy = e.CfLineTypes.back();
    // The copy is taken before any offset, from whatever entry an earlier call appended last.
    copy.SetI32(0, copy.I32(0) + 3);
    e.CfLineTypes.push_back(copy);
  }
  const auto& out = OutLines(e);
  // Each outer line is offset by the width in its own name; a name with no width gives no offset.
  OffsetOuterLines(e, w, [&](size_t i) { return -WidthInName(out[i].KindName()); });
  float len = 0;
  int64_t widths = 0;
  int j = 0;
  for (const CfSegRec& f : w.WorkFaceEdges) {
    const size_t i = static_cast<size_t>(f.Index());
    // The same dummy test as FaceLength, but dummies are skipped here without a highlight.
    if (f.Kind() == -1 || i >= out.size() || IsDummyLine(out[i])) continue;
    len += Dist(f.X1(), f.Y1(), f.X2(), f.Y2());
    widths += WidthInName(out[i].KindName());
    ++j;
  }
  // The width is averaged over the face edges counted, not over lines: 150, 150 and 200 give
  // 500/3, rounded to 167. With no real edge, no entry is added.
  if (j > 0)
    e.CfLineTypes.push_back(MeasureEntry(
        415, len, "[天端幅=" + std::to_string(Round(static_cast<double>(widths) / j)) + "mm]"));
}

}  // namespace vorb
