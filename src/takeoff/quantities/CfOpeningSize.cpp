/*
 * Works out an opening's sizes from two sources: the bracket in its owner text, and the run of
 * room segments that its fields 0 and 4 index. Outline returns that run, clamped to the segment
 * list. OpeningSill looks up the core-line record named by the first segment's kind.
 * OpeningChordsAt and OpeningOutlineArea measure the outline. ParseBracketSize chooses among them
 * by mode to give the deductions the wall measures take.
 */
#include "takeoff/quantities/CfOpeningSize.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Numerics.h"

namespace vorb {

namespace {

// Any text that TryTextToReal rejects counts as 0, so a bad label gives a zero size instead of an
// error.
float NumberOr0(const std::string& s) {
  double v = 0;
  return TryTextToReal(s, v) ? static_cast<float>(v) : 0.0f;
}

std::vector<CfSegRec> Outline(const CfEditor& e, const CfOpeningIndexRec& o) {
  const int n = static_cast<int>(e.Room.segs.size());
  // Clamping keeps the run inside the list, e.g. n 10, start 12, end 3 gives first 10 and end 10,
  // an empty run.
  const int first = std::clamp(o.I32(0), 0, n), end = std::clamp(o.I32(4), first, n);
  return std::vector<CfSegRec>(e.Room.segs.begin() + first, e.Room.segs.begin() + end);
}

}  // namespace

std::pair<float, float> OpeningLabelSize(const CfOpeningIndexRec& o) {
  const std::string t = o.Owner();
  const size_t a = t.find('[');
  if (a == std::string::npos) return {0.0f, 0.0f};
  const size_t star = t.find('*', a + 1);
  if (star == std::string::npos) return {NumberOr0(t.substr(a + 1)), 0.0f};
  const size_t close = t.find(']', star + 1);
  // For "door[800*2000]", a is 4 and star is 8, so "800" and then "2000" are parsed.
  return {NumberOr0(t.substr(a + 1, star - a - 1)),
          NumberOr0(t.substr(star + 1, close == std::string::npos ? std::string::npos : close - star - 1))};
}

float OpeningSill(const TComplexFormulaData& d, const CfEditor& e, const CfOpeningIndexRec& o) {
  const std::vector<CfSegRec> segs = Outline(e, o);
  if (segs.empty()) return 0.0f;
  const int32_t k = segs.front().Kind();
  if (k < 0 || k >= static_cast<int32_t>(d.CfCoreLineOpeningIndex.size())) return 0.0f;
  // Field 276 is divided by 1000, so a stored 900 gives a 0.9 m sill.
  return d.CfCoreLineOpeningIndex[static_cast<size_t>(k)].F32(276) / 1000.0f;
}

float OpeningOutlineArea(const CfEditor& e, const CfOpeningIndexRec& o) {
  double twice = 0;
  // Shoelace sum over the segments; fabs makes the area the same whichever way round the outline
  // runs.
  for (const CfSegRec& s : Outline(e, o)) twice += static_cast<double>(s.X1()) * s.Y2() - static_cast<double>(s.X2()) * s.Y1();
  return static_cast<float>(std::fabs(twice) / 2);
}

float OpeningChordsAt(const CfEditor& e, const CfOpeningIndexRec& o, float h, float* ofOneMetre) {
  std::vector<float> xs;
  for (const CfSegRec& s : Outline(e, o)) {
    const float y1 = s.Y1(), y2 = s.Y2();
    // Only segments whose ends lie on opposite sides of h are used, so a level segment is never
    // divided by its zero height.
    if ((y1 <= h) == (y2 <= h)) continue;
    xs.push_back(s.X1() + (h - y1) / (y2 - y1) * (s.X2() - s.X1()));
  }
  std::sort(xs.begin(), xs.end());
  float total = 0, long1 = 0;
  // The sorted crossings pair up as in and out; an odd last crossing is dropped. With xs 0.2, 1.5,
  // 2.0 and 2.6 the chords are 1.3 and 0.6, so the total is 1.9 and long1 is 1.3.
  for (size_t k = 0; k + 1 < xs.size(); k += 2) {
    const float chord = xs[k + 1] - xs[k];
    total += chord;
    if (chord >= 1.0f) long1 += chord;
  }
  if (ofOneMetre) *ofOneMetre = long1;
  return total;
}

std::pair<float, float> ParseBracketSize(const TComplexFormulaData& d, const CfEditor& e, const CfOpeningIndexRec& o,
                                         int mode, float value, float wallHeight) {
  const auto [w, h0] = OpeningLabelSize(o);
  const std::vector<CfSegRec> segs = Outline(e, o);
  float a = 0, b = 0;
  if (mode == 0) {
    for (const CfSegRec& s : segs)
      if (std::fabs(s.Y1()) < 0.001f && std::fabs(s.Y2()) < 0.001f) a += std::fabs(s.X2() - s.X1());
  } else if (mode == 5) {
    if (std::fabs(value) < 0.001f) return {0.0f, 0.0f};
    a = OpeningChordsAt(e, o, value, &b);
  } else if (mode == 6) {
    if (std::fabs(value) < 0.001f) return {OpeningOutlineArea(e, o), 0.0f};
    const float s = OpeningSill(d, e, o);
    // The height is held between 0 and the wall left above the sill: w 0.8, h0 2.0, wall 2.4 and
    // sill 0.3 give h 2.0.
    const float h = std::max(0.0f, std::min(h0, wallHeight - s));
    // Tracing those numbers with value 1.0: s + h is 2.3, which is above 1.0, so a is 0.8 × 1.3 =
    // 1.04 and b is 0.8 × 0.7 = 0.56.
    if (value <= s) a = w * h;
    else if (s + h > value) a = w * (h - (value - s)), b = w * (value - s);
    else b = w * h;
  }
  return {a, b};
}

}  // namespace vorb
