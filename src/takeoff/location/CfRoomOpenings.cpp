/*
 * Works out which placed openings lie on each wall line of the edited room and records them as
 * fixtures, opening entries and elevation outlines. Wall thicknesses and opening heights are
 * checked first, so bad text stops the run before the room's lists are cleared. Each opening
 * segment is paired by position with its index record and projected onto the wall within a reach
 * equal to the larger of the reach text and the wall thickness. The two ends found along the wall
 * give the x range of its outline, and its placement sets its centre height.
 */
#include "takeoff/location/CfRoomOpenings.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/quantities/CfMeasureList.h"

namespace vorb {

namespace {

float OpeningGap(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// Walls whose kind names hold RC柱, Dmy or 垂壁 are neither checked nor given openings.
bool WallTakesOpenings(const CfLineRec& l) {
  const std::string n = l.KindName();
  return !CfHas(n, "RC柱") && !CfHas(n, "Dmy") && !CfHas(n, "垂壁");
}

// The opening's height text: size b of its type.
std::string OpeningHeightText(const CfOpeningTypeRec& t) { return t.SizeText(1); }

// Where the perpendicular to (a1, a2) through a1 meets the segment b, when
// it does within the reach (up to and including it when inclusive).
bool ProjectOpeningEnd(CfGeoWork& w, GeoPoint a1, GeoPoint a2, const GeoSeg& b, float reach, bool inclusive, GeoPoint& p) {
  OffsetSegment(w, a1.x, a1.y, a2.x, a2.y, a1.x, a1.y);
  if (!IntersectSegments(w.WorkLine, b, p)) return false;
  const float d = OpeningGap(p.x, p.y, a1.x, a1.y);
  // Openings use the strict test; a wall end projected onto an opening span uses the inclusive
  // one.
  return inclusive ? d <= reach : d < reach;
}

// Whether every wall thickness and every used opening height reads as a
// number; the first that does not is shown.
bool OpeningInputsRead(const TComplexFormulaData& d, const CfEditor& e) {
  // Walls without a thickness between slashes pass; only a thickness that is present but not an
  // integer stops the run.
  for (const auto& l : e.Room.lines[CfRoomRecords::kLines]) {
    if (!WallTakesOpenings(l) || !WallThicknessIsBad(l.KindName())) continue;
    ShowError("'" + WallThicknessText(l.KindName()).value_or("") + "' は有効な整数値ではありません。");
    return false;
  }
  for (const auto& o : e.CfCurOpeningIndex) {
    const int32_t t = o.I32(4);
    if (t < 0 || static_cast<size_t>(t) >= d.CfOpeningTypes.size()) continue;
    double v = 0;
    const std::string h = OpeningHeightText(d.CfOpeningTypes[static_cast<size_t>(t)]);
    if (TryTextToReal(h, v)) continue;
    ShowError(NotRealMessage(h));
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> WallThicknessText(const std::string& name) {
  // The thickness is the text between the first two '/': "RC/150/x" gives "150", and fewer than
  // two slashes give nothing.
  const size_t a = name.find('/');
  if (a == std::string::npos) return std::nullopt;
  const size_t b = name.find('/', a + 1);
  if (b == std::string::npos) return std::nullopt;
  return name.substr(a + 1, b - a - 1);
}

bool WallThicknessIsBad(const std::string& name) {
  const auto t = WallThicknessText(name);
  int32_t v = 0;
  // An absent thickness is not bad; it reads as 0 later.
  return t && !TryTextToInt(*t, v);
}

bool CollectRoomWallOpenings(TComplexFormulaData& d, CfEditor& e, CfGeoWork& w) {
  // Checked before the lists are cleared, so a failure leaves the previous results in place.
  if (!OpeningInputsRead(d, e)) return false;
  auto& fixtures = e.Room.fixtures;
  auto& openings = e.Room.openings;
  auto& segs = e.Room.segs;
  fixtures.clear();
  openings.clear();
  segs.clear();
  const auto& lines = e.Room.lines[CfRoomRecords::kLines];
  // The reach text is in millimetres and is converted to metres; text that is not a number gives
  // 0.
  const float tol = NumberOrZero(e.OpeningReachText) / 1000.0f;
  // Segments and index records are paired by position, so the surplus entries of the longer list
  // are ignored.
  const size_t placed = std::min(e.CfCurOpeningIndex.size(), e.CfCurOpeningSegs.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const CfLineRec& l = lines[i];
    if (!WallTakesOpenings(l)) continue;
    int32_t tmm = 0;
    TryTextToInt(WallThicknessText(l.KindName()).value_or(""), tmm);
    const float t = static_cast<float>(tmm) / 1000.0f;
    // Takes the larger of the two: with reach text 200 and a 150 wall, the reach is 0.2.
    const float reach = tol >= t ? tol : t;
    const GeoPoint w1{l.X1(), l.Y1()}, w2{l.X2(), l.Y2()};
    const GeoSeg wall{w1.x, w1.y, w2.x, w2.y};
    const float height = l.F32(104);
    for (size_t j = 0; j < placed; ++j) {
      const CfOpeningIndexRec& o = e.CfCurOpeningIndex[j];
      const int32_t typeIndex = o.I32(4);
      if (typeIndex < 0 || static_cast<size_t>(typeIndex) >= d.CfOpeningTypes.size()) continue;
      const CfSegRec& s = e.CfCurOpeningSegs[j];
      const GeoPoint s1{s.X1(), s.Y1()}, s2{s.X2(), s.Y2()};
      const GeoSeg span{s1.x, s1.y, s2.x, s2.y};
      GeoPoint a, b;
      const bool hasA = ProjectOpeningEnd(w, s1, s2, wall, reach, false, a);
      const bool hasB = ProjectOpeningEnd(w, s2, s1, wall, reach, false, b);
      // Both ends project onto the wall; they are swapped when a lies nearer to w2 than to w1.
      if (hasA && hasB) {
        if (OpeningGap(a.x, a.y, w2.x, w2.y) < OpeningGap(a.x, a.y, w1.x, w1.y)) std::swap(a, b);
      } else if (hasA) {
        // Only one end lands on the wall; the other end becomes the wall end nearer the opening's
        // other endpoint, so the opening stops at the wall's end.
        b = OpeningGap(s2.x, s2.y, w1.x, w1.y) < OpeningGap(s2.x, s2.y, w2.x, w2.y) ? w1 : w2;
      } else if (hasB) {
        a = OpeningGap(s1.x, s1.y, w1.x, w1.y) < OpeningGap(s1.x, s1.y, w2.x, w2.y) ? w1 : w2;
      } else {
        GeoPoint p1, p2;
        // Neither end lands: the opening counts only when both wall ends project onto it within
        // reach, and it then fills the whole wall.
        if (!ProjectOpeningEnd(w, w1, w2, span, reach, true, p1) || !ProjectOpeningEnd(w, w2, w1, span, reach, true, p2)) continue;
        a = w1;
        b = w2;
      }
      // Distances from w1 along the wall, giving the opening's x range in the wall's elevation.
      const float dA = OpeningGap(a.x, a.y, w1.x, w1.y), dB = OpeningGap(b.x, b.y, w1.x, w1.y);

      const CfOpeningTypeRec& type = d.CfOpeningTypes[static_cast<size_t>(typeIndex)];
      e.OpeningLabelText = ":" + type.Name() + "[" + type.SizeText(0) + "*" + OpeningHeightText(type);
      double hv = 0;
      TryTextToReal(OpeningHeightText(type), hv);
      const auto hgt = static_cast<float>(hv);
      int32_t placement = o.I32(268);
      // Placement 0 sets the opening on the floor (centre at half its height); placement 1 centres
      // it at the sill in millimetres plus half its height, or mid-wall when the sill is 0;
      // placement 2 puts its top at the wall's top. A 2.0 m opening in a 2.7 m wall with placement
      // 2 is centred at 1.7.
      if (placement < 0 || placement > 2) placement = 0;
      const float sill = o.F32(276);
      float h = hgt / 2;
      if (placement == 1) h = sill != 0 ? sill / 1000.0f + hgt / 2 : height / 2;
      if (placement == 2) h = height - hgt / 2;

      CfFixtureRec f;
      f.SetI32(4, typeIndex);
      f.SetStr(8, 12, type.Name());
      f.SetI32(24, placement);
      f.SetF32(32, h);
      // The wall's index among the room lines ties the fixture to its wall.
      f.SetI32(44, static_cast<int32_t>(i));
      f.SetI32(48, e.Page1);
      f.SetI32(68, 1);
      fixtures.push_back(f);

      CfOpeningIndexRec r;
      // The entry's segment run starts at the current end of segs and is closed at 4 once the
      // outline has been added.
      r.SetI32(0, static_cast<int32_t>(segs.size()));
      r.SetF32(8, static_cast<float>(i));
      // Both ends in millimetres with three decimals, written as x\y_x\y, followed by the label.
      r.SetStr(12, 255,
               FormatFix3(a.x * 1000) + "\\" + FormatFix3(a.y * 1000) + "_" + FormatFix3(b.x * 1000) + "\\" +
                   FormatFix3(b.y * 1000) + e.OpeningLabelText);
      r.SetI32(268, placement);
      // Unlike the input record, where 276 holds the sill, the entry keeps here the opening's
      // centre distance from w1.
      r.SetF32(276, dA + (dB - dA) / 2);
      // The outline in the wall's elevation: bottom, right, top and left of
      // the first four segments of the type's shape, no higher than the wall.
      if (static_cast<size_t>(typeIndex) < d.CfFittingShapeIndex.size()) {
        const auto& shape = d.CfFittingShapeIndex[static_cast<size_t>(typeIndex)];
        const float xs[4][2] = {{dA, dB}, {dB, dB}, {dB, dA}, {dA, dA}};
        for (int k = 0; k < 4; ++k) {
          // Stops early when the shape has fewer than four segments or its range runs past the
          // stored segments; only the shape's heights are used, while x comes from dA and dB.
          const int64_t q = static_cast<int64_t>(shape.I32(0)) + k;
          if (q < 0 || q >= shape.I32(4) || static_cast<size_t>(q) >= d.CfFittingShapeSegs.size()) break;
          const CfSegRec& g = d.CfFittingShapeSegs[static_cast<size_t>(q)];
          CfSegRec out;
          // Kind ties each outline segment to the opening's place j in the current opening lists.
          out.SetKind(static_cast<int32_t>(j));
          out.SetFlag(1);
          out.Set(xs[k][0], std::min(g.Y1() + h, height), xs[k][1], std::min(g.Y2() + h, height));
          segs.push_back(out);
        }
      }
      r.SetI32(4, static_cast<int32_t>(segs.size()));
      openings.push_back(r);
    }
  }
  return true;
}

}  // namespace vorb
