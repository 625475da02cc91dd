/*
 * Builds the floor (101) and ceiling (201) measures of the edited room from its plan area. On the
 * insulation page both go through InsulationForm, which replaces the quantity and text with a
 * fold-back form read from the first line of the floor or ceiling insulation list. It also sets
 * QuantityLabel when the matching tab is shown. The ceiling measure subtracts the plan area of the
 * visible beams, handles bay-window rooms by their dummy and side lines, and takes off the beam
 * bottoms that the beam pass entered earlier.
 */
#include "takeoff/quantities/CfFloorMeasures.h"

#include <algorithm>
#include <cmath>

#include "shell/Global.h"
#include "takeoff/geometry/CfAreaFormula.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfTriangles.h"

namespace vorb {

namespace {

constexpr int kFloorTab = 0, kCeilingTab = 3;

// The fold-back form of the insulation page over quantity q (the plan area
// or the ceiling area) with the words of the floor or the ceiling. False
// when the room has no insulation line of that kind.
bool InsulationForm(CfEditor& e, const std::vector<CfLineRec>& hm, float plan, const char* whole, const char* area,
                    float& q, std::string& text) {
  // Without an insulation line the quantity is 0, and false makes the caller's label read 0.00m2.
  if (hm.empty()) {
    q = 0;
    text = "折返値=0.00m";
    return false;
  }
  const CfLineRec& h = hm.front();
  const float hArea = h.F32(64);
  // A value above 9000 at offset 56 makes the line's stored area the whole quantity, with the
  // full-coverage text.
  if (h.F32(56) > 9000.0f) {
    q = hArea;
    text = whole;
    return true;
  }
  // Kind 0 gives plan minus line area (20.00 − 4.50 = 15.50). Kind 1 gives line area minus the
  // incoming q. Any other kind leaves q and text as they came in, yet returns true.
  const int32_t kind = e.Room.room.I32(kRoomSoffitX1000);
  if (kind == 0) {
    q -= hArea;
    text = FormatUp2(plan) + "m2[" + area + "]-" + FormatUp2(hArea) + "m2[断熱外面積]";
  } else if (kind == 1) {
    q = hArea - q;
    text = FormatUp2(hArea) + "m2[断熱内面積]-" + FormatUp2(plan) + "m2[" + area + "]";
  }
  return true;
}

}  // namespace

void AddFloorMeasure(CfEditor& e, const CfScheduleLink& link) {
  const float plan = e.Room.room.F32(kRoomPlanArea);
  float q = plan;
  const int kind = link.PlaceKind();
  // Place kinds 2 and 3 choose the roof and outer-frame wording.
  std::string text = kind == 2 ? "屋根HTA" : kind == 3 ? "外枠HTA" : "床HTA";
  if (e.Page1 == kInsulationPage) {
    const bool line = InsulationForm(e, e.Room.lines[CfRoomRecords::kHMFloor], plan, "HTA[全床面断熱施工]", "床面積", q, text);
    if (e.Page2 == kFloorTab) e.QuantityLabel = line ? FormatUp2(q) + "m2" : "0.00m2";
  }
  e.CfLineTypes.push_back(MeasureEntry(101, q, text));
}

// Uses the same clamped run as BeamFrameRun. Both endpoints of every frame line go into the
// polygon, and the arc segments of those lines are added to its triangle area.
float BeamPlanArea(CfEditor& e, CfGeoWork& w, const CfNamedEntryRec& b) {
  const auto& frames = e.Room.frames;
  const int64_t first = std::max<int64_t>(0, b.I32(0));
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(frames.size()), b.I32(4));
  std::vector<GeoPoint> pts;
  std::vector<CfLineRec> lines;
  for (int64_t i = first; i < end; ++i) {
    const CfLineRec& l = frames[static_cast<size_t>(i)];
    pts.push_back({l.X1(), l.Y1()});
    pts.push_back({l.X2(), l.Y2()});
    lines.push_back(l);
  }
  // With no frames the area is 0 and the work polygon is left untouched.
  if (pts.empty()) return 0;
  FillWorkPolygon(w, pts);
  return PolygonAreaByTriangles(w) + ArcSegmentsArea(w, lines);
}

void AddCeilingMeasure(CfEditor& e, CfGeoWork& w, const CfScheduleLink& link) {
  // The beam bottoms already measured (the last such entry holds).
  float bottom = 0;
  std::string bottomLabel;
  // The quantity is read from the text between the first "=" and the next "m": "…計=3.25m2" gives
  // 3.25. The label is the text after the first backslash.
  for (const auto& m : e.CfLineTypes) {
    const std::string t = m.Text();
    if (!CfHas(t, "梁底面積")) continue;
    const size_t eq = t.find('=');
    const size_t mm = eq == std::string::npos ? eq : t.find('m', eq + 1);
    bottom = eq == std::string::npos ? 0.0f : NumberOrZero(t.substr(eq + 1, mm == std::string::npos ? mm : mm - eq - 1));
    const size_t bs = t.find('\\');
    bottomLabel = "梁底" + (bs == std::string::npos ? std::string() : t.substr(bs + 1));
  }
  float beams = 0;
  int n = 0;
  for (const auto& b : e.Room.beams) {
    if (!IsVisibleBeam(b)) continue;
    beams += BeamPlanArea(e, w, b);
    ++n;
  }
  const float plan = e.Room.room.F32(kRoomPlanArea);
  float q = plan;
  std::string text;
  // Visible beams replace the plain ceiling area with plan minus their plan area, and then the
  // bay-window forms are not tried.
  if (beams > 0) {
    q = plan - beams;
    text = "部屋HTA-部屋内梁" + std::to_string(n) + "台平面積(" + FormatFix3(beams) + "m2)";
  } else {
    text = "天井面積";
    if (CfHas(link.Name(), "出窓")) {
      const auto& lines = e.Room.lines[CfRoomRecords::kLines];
      auto chord = [&](const char* word) {
        for (const auto& l : lines)
          if (CfHas(l.KindName(), word)) return Dist(l.X1(), l.Y1(), l.X2(), l.Y2());
        return 0.0f;
      };
      // Width comes from the first line whose kind holds "Dmy" and depth from the first holding
      // "ｻｲﾄﾞ". A missing line gives 0.
      const float width = chord("Dmy");
      float depth = chord("ｻｲﾄﾞ");
      const float c = link.Dims()[2];
      const bool sloped = std::fabs(c) > 0.001f;
      // A third link dimension makes the ceiling sloped: depth becomes the hypotenuse (0.6 and 0.8
      // give 1.0) and q becomes width × depth. An unsloped ceiling keeps the plan area in q.
      if (sloped) {
        depth = static_cast<float>(std::sqrt(static_cast<double>(depth) * depth + static_cast<double>(c) * c));
        q = width * depth;
      }
      const std::string f = "(=" + FormatFix3(width) + "x" + FormatFix3(depth) + ")";
      const int kind = link.PlaceKind();
      if (kind == 1) text = (sloped ? "傾斜出窓天井" : "出窓天井") + f;
      if (kind == 3) text = (sloped ? "傾斜出窓庇" : "出窓庇面") + f;
    }
  }
  if (e.Page1 == kInsulationPage) {
    const bool line =
        InsulationForm(e, e.Room.lines[CfRoomRecords::kHMCeiling], plan, "HTA[全天井面断熱施工]", "天井面積", q, text);
    // Beam bottoms come off only when an insulation line exists.
    if (line && bottom > 0) {
      q -= bottom;
      text += "-[" + bottomLabel + "]";
    }
    if (e.Page2 == kCeilingTab) e.QuantityLabel = line ? FormatUp2(q) + "m2" : "0.00m2";
  }
  e.CfLineTypes.push_back(MeasureEntry(201, q, text));
}

}  // namespace vorb
