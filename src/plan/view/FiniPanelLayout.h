// The layout rules of the finishing result view: the width of the result
// side beside the drawing, the columns of the part grids, and the heights
// of a part group's sub-grid panels, plain or with the active one enlarged.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vorb {

// The result side's width in a window of the given width: the whole window
// without 根拠図 and 根拠式.
inline int32_t ResultSideWidth(int32_t formWidth, bool sketch, bool formulas) {
  if (!sketch && !formulas) return formWidth;
  if (sketch || formWidth <= 600) return formWidth / 3 * 2;
  return formWidth - 190;
}

// The widths of columns 0 … 6 for a group's grids of the given width.
inline std::array<int32_t, 7> PartGridColumnWidths(int32_t gridWidth, bool detail) {
  const double u = gridWidth / 18;
  auto px = [](double v) { return static_cast<int32_t>(std::lround(v)); };
  std::array<int32_t, 7> w{px(4.5 * u), px(4.5 * u), px(detail ? 2 * u : 3 * u), px(detail ? 3.5 * u : 4 * u), 0, 0, 0};
  if (detail) {
    w[4] = px(1.5 * u);
    w[5] = px(u);
    w[6] = gridWidth - (w[0] + w[1] + w[2] + w[3] + w[4] + w[5]) - 7;
  } else {
    w[4] = gridWidth - (w[0] + w[1] + w[2] + w[3]) - 7;
  }
  return w;
}

// The heights of part group `group`'s sub-grid panels (top down: 101;
// 201, 202; 301 … 304; 401 … 403; 501 … 504) in a group panel `base`
// pixels high. With enlargedSub (1 …; 0 none) the listed panels get one
// row (rowHeight) and the active one what the group panel leaves below its
// header, less a row and a gap for each listed panel. The last panel of the
// ceiling and others groups takes the rest.
inline std::vector<int32_t> SubGridPanelHeights(int32_t group, int32_t base, int32_t enlargedSub, int32_t rowHeight,
                                                int32_t header) {
  std::vector<int32_t> h;
  size_t listed = 0;  // the panels the enlargement sets
  int32_t k = 0;
  switch (group) {
    case 100:
      return {base};
    case 200:
      h = {(base - 2) / 2, 0};
      listed = 1, k = 2;
      break;
    case 300:
      h.assign(4, (base - 14) / 4);
      listed = 4, k = 4;
      break;
    case 400:
      h.assign(3, (base - 10) / 3);
      listed = 3, k = 3;
      break;
    case 500: {
      const int32_t v = (base - 6) / 5;
      h = {2 * v, v, v, 0};
      listed = 3, k = 4;
      break;
    }
    default:
      return {};
  }
  if (enlargedSub > 0)
    for (size_t i = 0; i < listed; ++i)
      h[i] = static_cast<int32_t>(i + 1) == enlargedSub ? base - header - k * (rowHeight + 2) : rowHeight;
  if (group == 200 || group == 500) {
    int32_t used = 0;
    for (size_t i = 0; i + 1 < h.size(); ++i) used += h[i];
    h.back() = base - used;
  }
  for (int32_t& v : h) v = std::max(v, 0);
  return h;
}

// The heights of the two group panels of a column that holds two (floor
// over skirting, ceiling over others): the upper a third, less 6.
inline std::array<int32_t, 2> StackedGroupHeights(int32_t column) {
  const int32_t upper = std::max(column / 3 - 6, 0);
  return {upper, column - upper};
}

}  // namespace vorb
