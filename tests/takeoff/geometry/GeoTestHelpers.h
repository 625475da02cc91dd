// Small outlines and records for the take-off geometry tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "takeoff/geometry/CfGeoWork.h"

namespace vorb::test {

// A room line from (x1, y1) to (x2, y2), straight unless r is given.
inline CfLineRec RoomLine(float x1, float y1, float x2, float y2, float r = 0, float cx = 0, float cy = 0,
                          uint8_t side = 0) {
  CfLineRec l;
  l.SetEnds(x1, y1, x2, y2);
  if (r != 0) l.SetArc(cx, cy, r, side, 0, 0);
  return l;
}

// The closed outline through the points as room lines.
inline std::vector<CfLineRec> RoomLines(const std::vector<GeoPoint>& pts) {
  std::vector<CfLineRec> out;
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    out.push_back(RoomLine(a.x, a.y, b.x, b.y));
  }
  return out;
}

inline std::vector<GeoPoint> Reversed(std::vector<GeoPoint> pts) { return {pts.rbegin(), pts.rend()}; }

inline CfCoreLineRec CoreLine(float x1, float y1, float x2, float y2, const std::string& name = "") {
  CfCoreLineRec c;
  c.Set(x1, y1, x2, y2);
  c.SetName(name);
  return c;
}

// The polygon's area by the shoelace formula (positive).
inline double ShoelaceArea(const std::vector<GeoPoint>& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    s += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::abs(s) / 2;
}

}  // namespace vorb::test
