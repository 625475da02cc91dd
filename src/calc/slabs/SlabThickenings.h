// Girder thickening (打増) pieces along the edges of a slab or pressure-slab
// outline: which part of each thickening lies on an edge, with the levels of
// the thickened girder there; whether a thickened girder reaches into the
// slab; and the deduction rows of the concrete and formwork that the
// thickened girder sides take from the slab. Both slab passes use them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/basis/CalcRecords.h"
#include "calc/basis/CalcRun.h"
#include "common/Formula.h"

namespace vorb {

inline constexpr int32_t kThickeningPieces = 100;  // pieces an outline holds
inline constexpr int32_t kThickeningEdges = 20;
inline constexpr int32_t kNoThickening = 9999;

// The pieces of one outline, edge after edge: the pieces of edge e run from
// FirstOfEdge[e] up to the first piece of the next edge that has any, or up
// to Count.
struct ThickeningPieces {
  int32_t Count = 0;
  std::array<int32_t, kThickeningEdges> FirstOfEdge{};
  std::array<float, kThickeningPieces> Len{}, Top1{}, Top2{}, Bottom1{}, Bottom2{};
  std::array<float, kThickeningPieces> Extra{};  // side thickness of the kinds that keep it, else 0
  std::array<int32_t, kThickeningPieces> Code{};  // side code of those kinds, else 9999

  ThickeningPieces();
  void Reset();
  // The piece after the last one of edge e.
  int32_t EndOfEdge(int32_t e) const;
};

// The in-force thickenings of a floor by the girder run they lie on, each
// run's in record order, so that an edge looks only at those of its runs.
struct ThickeningsByRun {
  std::vector<std::vector<int32_t>> Runs;  // indices into the floor's records
};
ThickeningsByRun IndexThickenings(const std::vector<GirderMashiRec>& records, size_t runs);

// Where the pieces of an outline's edges are looked for.
struct ThickeningSource {
  const CalcPlanFloor* Plan = nullptr;
  const FszSlabRec* Item = nullptr;  // its edge table (run, position) pairs
  const std::vector<GirderMashiRec>* Records = nullptr;
  const ThickeningsByRun* ByRun = nullptr;  // Records by run, when indexed
  std::function<float(const std::string&)> GirderDepth;  // by girder name
  // Kinds from which a piece lying only partly on the edge keeps its side
  // code and thickness (a piece lying wholly on it keeps them from kind 3).
  int32_t PartialCodeFrom = 3;
  // An arc edge's test runs along the arc between the edge's own nodes
  // (else between the ends of the segment in hand).
  bool ArcBetweenNodes = false;
};

// Appends the pieces lying on edge e, which starts at edge-table entry first
// and runs from plan point a to plan point b. Nothing is noted when an entry
// leads to no segment before the edge's end. False when a piece found the
// table full (it and those after it are not noted).
bool CollectEdgeThickenings(ThickeningPieces& p, const ThickeningSource& src, int32_t first, int32_t a, int32_t b,
                            int32_t e);

// Whether a thickened girder of edge e reaches into the slab between top and
// bottom at both ends of a piece (the last piece of some length decides).
bool ThickeningReachesSlab(const ThickeningPieces& p, int32_t e, float top, float bottom);

// The pieces on the slab's side of their girders, as (edge, piece) in edge
// order: edges before the first without a segment (9999), at a girder face
// (below 5555); side code 0 on an edge walked against its segment, 2 along it.
std::vector<std::pair<int32_t, int32_t>> PiecesOnSlabSide(const ThickeningPieces& p,
                                                          const int32_t* edgeSeg, const uint8_t* sameDir);

// The concrete rows (length × height within the slab × side thickness) and
// the formwork rows (length × side thickness, where the slab's bottom meets
// the thickened side) of the pieces, named "梁側面打増分", from row 0 on.
void ThickeningConcreteRows(TFormula& f, QuantityGroup& g, const ThickeningPieces& p,
                            const std::vector<std::pair<int32_t, int32_t>>& pieces, float top, float bottom,
                            float thick, int32_t kind, const std::string& count);
void ThickeningFormworkRows(TFormula& f, QuantityGroup& g, const ThickeningPieces& p,
                            const std::vector<std::pair<int32_t, int32_t>>& pieces, float bottom, int32_t kind,
                            const std::string& count);

}  // namespace vorb
