// A small room for the opening and beam tools: a closed counter-clockwise
// outline with, on every line, a wall body of the given thickness grown
// outward (mitred at the corners, so the far faces are longer than the
// room lines) and its centre line half way; the room view at 100 pixels a
// metre with metre (0, 0) at pixel (50, 450).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plan/rooms/PlanRooms.h"

namespace vorb::test {

inline CpxRoomLine RoomLineOf(GeoPoint a, GeoPoint b, int32_t kind = 0) {
  CpxRoomLine l;
  l.Kind = kind;
  l.X1 = a.x, l.Y1 = a.y, l.X2 = b.x, l.Y2 = b.y;
  return l;
}

// The point where the lines a1-a2 and b1-b2 (infinite) meet.
inline GeoPoint Meet(GeoPoint a1, GeoPoint a2, GeoPoint b1, GeoPoint b2) {
  const double dax = a2.x - a1.x, day = a2.y - a1.y, dbx = b2.x - b1.x, dby = b2.y - b1.y;
  const double den = dax * dby - day * dbx;
  const double t = ((b1.x - a1.x) * dby - (b1.y - a1.y) * dbx) / den;
  return {static_cast<float>(a1.x + t * dax), static_cast<float>(a1.y + t * day)};
}

inline PlanModel ToolRoom(const std::vector<GeoPoint>& pts, float thickness) {
  PlanModel m;
  ResetPlanModel(m, {}, 3);
  m.CurFloor = 2;
  m.PlanWorkMode = kRoomWorkMode;
  m.PlanFiniSubMode = 2;
  RoomWork& w = m.Cur().RoomEdit;
  w.EditRoom.resize(1);
  const size_t n = pts.size();
  // The line k moved outward (to its right) by d.
  auto shifted = [&](size_t k, float d, GeoPoint& a, GeoPoint& b) {
    const GeoPoint p = pts[k], q = pts[(k + 1) % n];
    const double len = std::hypot(q.x - p.x, q.y - p.y);
    const float nx = static_cast<float>((q.y - p.y) / len * d), ny = static_cast<float>(-(q.x - p.x) / len * d);
    a = {p.x + nx, p.y + ny};
    b = {q.x + nx, q.y + ny};
  };
  for (size_t k = 0; k < n; ++k) {
    const size_t prev = (k + n - 1) % n, next = (k + 1) % n;
    GeoPoint a, b, pa, pb, na, nb, ca, cb;
    shifted(k, thickness, a, b);
    shifted(prev, thickness, pa, pb);
    shifted(next, thickness, na, nb);
    const GeoPoint far1 = Meet(a, b, pa, pb), far2 = Meet(a, b, na, nb);
    w.Lines.push_back(RoomLineOf(pts[k], pts[next], 5));
    CpxRoomWall body;
    body.WallType = 0;
    body.Thickness = thickness;
    body.X = {pts[k].x, far1.x, far2.x, pts[next].x};
    body.Y = {pts[k].y, far1.y, far2.y, pts[next].y};
    w.Walls.push_back(body);
    shifted(k, thickness / 2, ca, cb);
    w.CentreLines.push_back(RoomLineOf(ca, cb, 5));
  }
  return m;
}

inline RoomModeState ToolView() {
  RoomModeState st;
  st.Editing = 1;
  st.Scale = 0.1f;
  st.OriginX = 50;
  st.OriginY = 450;
  return st;
}
inline int32_t Px(float x) { return static_cast<int32_t>(std::lround(50 + x * 100)); }
inline int32_t Py(float y) { return static_cast<int32_t>(std::lround(450 - y * 100)); }

inline void ExpectNear(GeoPoint got, GeoPoint want, const std::string& what, float tol = 0.003f) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
}

}  // namespace vorb::test
