// Segment intersection on a large floor of grid lines: every pair of live
// segments through IntersectSegments, as the editor's line checks run over
// the whole grid, and the pointer's segment test of one mouse move.
//
//   ./build/vorb_bench --benchmark_filter=Grid
#include <benchmark/benchmark.h>

#include <vector>

#include "common/PlaneGeometry.h"
#include "framing/GridEdit.h"

namespace {

using namespace vorb;

// A base grid of n × n lines with 6 m spans: 2·n·(n − 1) segments.
GridModel LargeFloor(int n) {
  GridModel m;
  ClearGridModel(m);
  const std::vector<double> spans(static_cast<size_t>(n - 1), 6.0);
  BuildBaseGrid(m, n, n, spans, spans);
  return m;
}

std::vector<GeoSeg> Segments(const GridModel& m) {
  std::vector<GeoSeg> out;
  for (const GridLine& l : m.Lines)
    for (const GridSegment& s : l.Segments)
      if (s.Live() && !s.IsArc()) out.push_back(m.SegOf(s));
  return out;
}

void BM_GridIntersectAllPairs(benchmark::State& state) {
  const GridModel m = LargeFloor(static_cast<int>(state.range(0)));
  const std::vector<GeoSeg> segs = Segments(m);
  int64_t pairs = 0;
  for (auto _ : state) {
    int64_t hits = 0;
    for (size_t i = 0; i < segs.size(); ++i)
      for (size_t j = i + 1; j < segs.size(); ++j) {
        GeoPoint p;
        IntersectMode = kIntersectNormal;
        hits += IntersectSegments(segs[i], segs[j], p);
      }
    benchmark::DoNotOptimize(hits);
    pairs += static_cast<int64_t>(segs.size() * (segs.size() - 1) / 2);
  }
  state.counters["segments"] = static_cast<double>(segs.size());
  state.SetItemsProcessed(pairs);
}
// 40 × 40 lines: 3120 segments; 60 × 60: 7080.
BENCHMARK(BM_GridIntersectAllPairs)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);

// One mouse move in the segment modes: the two pointer diagonals against
// every segment of the floor, the pointer inside a bay (no hit, the whole
// floor is scanned) at 0.02 pixels per millimetre.
void BM_GridSegmentUnderPointer(benchmark::State& state) {
  const GridModel m = LargeFloor(static_cast<int>(state.range(0)));
  const float t = SegmentTolerance(0.02f);
  float x = 2.0f;
  for (auto _ : state) {
    const SegRef hit = SegmentAt(m, x, 3.0f, t);
    benchmark::DoNotOptimize(hit);
    x += 0.001f;
    if (x > 4.0f) x = 2.0f;
  }
}
BENCHMARK(BM_GridSegmentUnderPointer)->Arg(40)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
