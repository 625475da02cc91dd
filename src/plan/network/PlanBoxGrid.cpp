/*
 * Bins boxes into a uniform grid of cells kept in packed form, so that Find looks only at the
 * cells a query box covers. Build must run before Find. It copies the boxes and sizes the cells to
 * about one per box. It then counts each box's cells in one pass and writes the box indices in a
 * second. Find stamps each item with the query number in seen_, so an item binned in several cells
 * is tested and reported once.
 */
#include "plan/network/PlanBoxGrid.h"

#include <algorithm>
#include <cmath>

namespace vorb {

bool PlanBox::Finite() const {
  return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}

void PlanBox::Add(double x, double y) {
  // An empty box takes the point as both corners.
  if (Empty()) {
    x1 = x2 = x;
    y1 = y2 = y;
    return;
  }
  // A coordinate that is not a number stays in the box, so that the box
  // meets everything.
  x1 = std::isnan(x) || x < x1 ? x : x1;
  x2 = std::isnan(x) || x > x2 ? x : x2;
  y1 = std::isnan(y) || y < y1 ? y : y1;
  y2 = std::isnan(y) || y > y2 ? y : y2;
}

int32_t PlanBoxGrid::Column(double v) const {
  // Negative offsets and NaN fall to column 0 through !(t > 0), and offsets past the grid go to
  // the last column; with x0_ = 0, cell_ = 2, nx_ = 5, v = 7 gives 3 and v = 50 gives 4.
  const double t = std::floor((v - x0_) / cell_);
  if (!(t > 0)) return 0;
  return t >= nx_ - 1 ? nx_ - 1 : static_cast<int32_t>(t);
}

int32_t PlanBoxGrid::Row(double v) const {
  const double t = std::floor((v - y0_) / cell_);
  if (!(t > 0)) return 0;
  return t >= ny_ - 1 ? ny_ - 1 : static_cast<int32_t>(t);
}

void PlanBoxGrid::Build(std::span<const PlanBox> boxes, double margin) {
  margin_ = margin;
  boxes_.assign(boxes.begin(), boxes.end());
  always_.clear();
  seen_.assign(boxes_.size(), 0);
  query_ = 0;
  PlanBox all;
  size_t placed = 0;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const PlanBox& b = boxes_[i];
    if (!b.Finite()) {
      // A NaN makes a box read as empty: it is kept whatever it holds.
      always_.push_back(static_cast<int32_t>(i));
      continue;
    }
    if (b.Empty()) continue;
    all.Add(b.x1, b.y1);
    all.Add(b.x2, b.y2);
    ++placed;
  }
  nx_ = ny_ = 0;
  start_.assign(1, 0);
  items_.clear();
  // With no placed box nx_ stays 0, and Find then returns only the always_ items.
  if (placed == 0) return;
  x0_ = all.x1 - margin;
  y0_ = all.y1 - margin;
  const double w = all.x2 - all.x1 + 2 * margin, h = all.y2 - all.y1 + 2 * margin;
  // About one cell a box, never more than four.
  const double n = static_cast<double>(placed);
  cell_ = std::sqrt(w * h / n);
  // When every box lies on one line w * h is 0, so the cell falls back to the longer side over the
  // box count, and then to 1.
  if (!(cell_ > 0) || !std::isfinite(cell_)) cell_ = std::max(w, h) / n;
  if (!(cell_ > 0) || !std::isfinite(cell_)) cell_ = 1;
  const auto cells = [&](double extent) { return std::clamp(std::ceil(extent / cell_), 1.0, 65536.0); };
  while (cells(w) * cells(h) > 4 * n + 64) cell_ *= 1.5;
  nx_ = static_cast<int32_t>(cells(w));
  ny_ = static_cast<int32_t>(cells(h));

  start_.assign(static_cast<size_t>(nx_) * static_cast<size_t>(ny_) + 1, 0);
  const auto each = [&](auto visit) {
    for (size_t i = 0; i < boxes_.size(); ++i) {
      const PlanBox& b = boxes_[i];
      if (!b.Finite() || b.Empty()) continue;
      const int32_t c1 = Column(b.x1 - margin), c2 = Column(b.x2 + margin);
      const int32_t r1 = Row(b.y1 - margin), r2 = Row(b.y2 + margin);
      for (int32_t r = r1; r <= r2; ++r)
        for (int32_t c = c1; c <= c2; ++c) visit(static_cast<size_t>(r) * static_cast<size_t>(nx_) + static_cast<size_t>(c), i);
    }
  };
  // The first pass counts each cell's items into the next slot, so that the prefix sums below make
  // start_[c] the offset of cell c.
  each([&](size_t cell, size_t) { ++start_[cell + 1]; });
  for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  items_.resize(static_cast<size_t>(start_.back()));
  // fill_ starts at each cell's offset and moves on as the second pass writes items.
  fill_.assign(start_.begin(), start_.end() - 1);
  each([&](size_t cell, size_t i) { items_[static_cast<size_t>(fill_[cell]++)] = static_cast<int32_t>(i); });
}

void PlanBoxGrid::Find(const PlanBox& q, std::vector<int32_t>& out) {
  out.clear();
  // When the query counter wraps to 0, every stamp is cleared so that no old stamp matches the new
  // number.
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  if (!q.Finite()) {
    // A query that is not a number meets every box that is not empty.
    for (size_t i = 0; i < boxes_.size(); ++i)
      if (!boxes_[i].Finite() || !boxes_[i].Empty()) out.push_back(static_cast<int32_t>(i));
    return;
  }
  out.insert(out.end(), always_.begin(), always_.end());
  if (nx_ > 0 && !q.Empty()) {
    const int32_t c1 = Column(q.x1 - margin_), c2 = Column(q.x2 + margin_);
    const int32_t r1 = Row(q.y1 - margin_), r2 = Row(q.y2 + margin_);
    for (int32_t r = r1; r <= r2; ++r)
      for (int32_t c = c1; c <= c2; ++c) {
        const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(nx_) + static_cast<size_t>(c);
        for (int32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
          const int32_t i = items_[static_cast<size_t>(k)];
          uint32_t& s = seen_[static_cast<size_t>(i)];
          if (s == query_) continue;
          s = query_;
          // Cells cover more than the box, so each candidate is still tested exactly against q.
          if (boxes_[static_cast<size_t>(i)].Meets(q, margin_)) out.push_back(i);
        }
      }
  }
  // The always_ items and the per-cell order are mixed, so sorting gives the ascending order.
  std::sort(out.begin(), out.end());
}

}  // namespace vorb
