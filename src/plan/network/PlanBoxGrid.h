// The boxes of a floor's members binned into a uniform grid of cells, so
// that the members whose box comes near a given box are found without
// looking at every member of the floor. The grid keeps its buffers from one
// building to the next.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vorb {

// An axis-aligned box, in double so that a margin added to a float
// coordinate is not lost to its rounding.
struct PlanBox {
  double x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // empty while x2 < x1

  bool Empty() const { return x2 < x1 || y2 < y1; }
  bool Finite() const;
  // Takes in the point.
  void Add(double x, double y);
  // Whether the boxes, each grown by margin, overlap. A box with a
  // coordinate that is not a number meets every box.
  bool Meets(const PlanBox& o, double margin) const {
    return !(x2 + margin < o.x1 - margin || o.x2 + margin < x1 - margin || y2 + margin < o.y1 - margin ||
             o.y2 + margin < y1 - margin);
  }
};

class PlanBoxGrid {
 public:
  // Bins boxes[i] as item i, each grown by margin. Empty boxes are never
  // found; boxes with a coordinate that is not finite always are.
  void Build(std::span<const PlanBox> boxes, double margin);
  // The items whose box meets q (each grown by the margin), ascending and
  // each once, into out (emptied first).
  void Find(const PlanBox& q, std::vector<int32_t>& out);

 private:
  double margin_ = 0;
  double x0_ = 0, y0_ = 0, cell_ = 1;
  int32_t nx_ = 0, ny_ = 0;
  std::vector<PlanBox> boxes_;
  std::vector<int32_t> start_, items_;  // items of cell c: items_[start_[c] .. start_[c + 1])
  std::vector<int32_t> fill_;           // the next free place of each cell while building
  std::vector<int32_t> always_;         // found whatever the query
  std::vector<uint32_t> seen_;          // per item: the query that found it last
  uint32_t query_ = 0;

  // The cell column (row) of coordinate v, held to the grid.
  int32_t Column(double v) const;
  int32_t Row(double v) const;
};

}  // namespace vorb
