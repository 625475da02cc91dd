// Working state of the slab pass, shared by its units: the current slab's
// list values, its outline on the girder faces, its spans and bar ends,
// the thickening pieces along its edges, the per-segment marks of the
// floor's slabs and the bar tables of one direction.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/basis/CalcRun.h"
#include "calc/slabs/SlabMessages.h"
#include "calc/slabs/SlabThickenings.h"
#include "common/PlaneGeometry.h"
#include "lists/LstRecords.h"

namespace vorb::slab {

inline constexpr int32_t kNone = 9999;
inline constexpr int32_t kNoGirder = 5555;
inline constexpr int32_t kEdges = 20;

// What the floor's slabs note on one girder segment: up to two slabs, and
// for each the bar direction that ends on the segment and its six slots.
struct SegMark {
  int32_t Count = 0;
  std::array<std::string, 2> Names;
  std::array<int32_t, 2> Region{};
  std::array<float, 2> Top{}, Bottom{};
  std::array<int32_t, 2> Dir{};
  std::array<std::array<RebarSlot, 2>, 6> Slots{};  // pair j: slab 1, slab 2
};

// Bar counts of one direction.
struct BarTables {
  std::array<int32_t, 20> TopKinds{}, TopCounts{}, BottomKinds{}, BottomCounts{};
  std::array<int32_t, 16> StKinds{}, StCounts{};
  struct OpenBars {
    int32_t Kind = 0, Count = 0;
    float Cut = 0;
  };
  // [opening][alternate][entry] for plan openings, [opening][alternate] for list openings.
  std::array<std::array<std::array<OpenBars, 3>, 2>, 5> PlanTop{}, PlanBottom{};
  std::array<std::array<OpenBars, 2>, 5> ListTop{}, ListBottom{};
};

struct Pass {
  CalcRun& run;
  explicit Pass(CalcRun& r) : run(r) {}
  ~Pass() { GiveBackBlock(std::move(block)); }

  // Floor data.
  int32_t floor = 0;
  const CalcPlanFloor* plan = nullptr;
  std::vector<SegMark> marks;
  const std::vector<GirderMashiRec>* thickenings = nullptr;
  // Where the outline's thickening pieces are looked for, set up at the
  // first edge of the pass.
  ThickeningSource thickeningSource;
  ThickeningsByRun thickeningsByRun;
  bool thickeningSourceReady = false;
  // The girder list record of each plan segment's girder, looked up on
  // first use.
  std::vector<const GirderLstRec*> segGirders;
  std::vector<uint8_t> segGirderKnown;
  std::vector<bool> reported;  // regions already named in a message
  bool regionBad = false;      // the current region names a segment the plan lacks

  // The current region and list record.
  const FszSlabRec* region = nullptr;
  bool found = false;  // a list record has the region's name
  float thick = 0, top = 0, sloped = 0, bottom = 0, slope = 0, slopeKept = 0;
  float spanL = 0, spanS = 0, earthL = 0, earthS = 0;
  bool concOn = false, fwOn = false, earthOn = false;
  int32_t concKind = 0, fwKind = 0;
  float blindT = 0, bedT = 0;
  std::array<RebarSlot, 43> slots{};  // slots 1-42 (0 unused)
  // Multipliers of the two kinds by slot, like slots: the main slots 1-12
  // and 15-18 carry them, the shoulder and st巾止 slots none (0).
  std::array<int32_t, 43> mult1{}, mult2{};
  std::array<uint8_t, 4> bendFlags{};
  uint8_t voidFlag = 0;
  std::array<std::string, 4> endZoneTexts;
  std::array<float, 5> openX{}, openY{};
  std::array<std::string, 5> openPos;
  std::array<uint8_t, 5> openConc{}, openFw{}, openBar{};

  // The specification set of the current slab.
  int32_t specKind = 7;
  std::array<std::string, 10> grades, lap, topExtra, topToBeam, bottomToBeam, topCanti, bottomCanti;
  std::array<int32_t, 10> weldFrom{};
  std::optional<std::pair<int32_t, int32_t>> specOf;  // the part and set they are read from

  // The outline.
  std::array<int32_t, kEdges> edgeSeg{}, edgeAnchor{};
  std::array<uint8_t, kEdges> sameDir{};
  std::array<float, 21> level1{}, level2{};
  std::array<int32_t, 21> edgeKinds{};
  std::array<GeoSeg, 21> edgeLines{};
  std::array<GeoArc, 21> edgeArcs{};
  std::array<float, kEdges> edgeLen{};
  std::array<float, 21> vx{}, vy{};
  float memberEcc = 0;
  bool edgeMeets = false;
  // What a walk of the boundary and a build of the outline depend on beyond
  // the floor's plan and lists. The outline is built several times per
  // slab; a walk or build on the inputs of the one held keeps what it holds.
  struct OutlineInputs {
    const FszSlabRec* region = nullptr;
    float thick = 0, slope = 0;
    bool earth = false, plain = false;
    bool operator==(const OutlineInputs&) const = default;
  };
  std::optional<OutlineInputs> walked, built;  // of the edges and the outline held
  OutlineInputs CurrentInputs() const;

  // Thickening pieces of the outline.
  ThickeningPieces cuts;
  std::string cutsFullFor;  // the slab whose pieces overflowed, named once

  // Spans and bar ends.
  bool markPass = false;
  std::array<int32_t, kEdges> boundarySegs{};
  std::array<int32_t, 2> endSegsS{}, endSegsL{};
  std::array<float, 2> endRatiosS{}, endRatiosL{};

  // The sums by kind of a quantity group being stored, kept for their storage.
  std::array<std::string, kKinds> kindSums;
  // Rebar kinds by name, as the slab's lines name them.
  RebarKindsByName kindsByName;

  // The member being built.
  std::unique_ptr<MemberBlock> block = TakeEmptyBlock();
  SubLine sub;

  // Bars.
  BarTables bars;
  bool mesh = false;
  bool barsFull = false;

  // --- the spine (SlabPass.cpp)
  void SelectSpec(const std::string& name);
  int32_t ListIndex(const std::string& name) const;  // of the slab list record, -1 for none
  bool LoadLstRec(const std::string& name);
  void MarkSegments();
  int32_t SegIndex(int32_t run, int32_t pos) const;
  GeoPoint PointAt(int32_t index) const;      // with the point's offsets
  GeoPoint PlainPointAt(int32_t index) const;  // without them
  const FszGbwRec* Seg(int32_t index) const;
  // The message naming the current slab: first line, the floor and the
  // slab, and the lines after it.
  void Report(const std::string& first, const std::string& after);

  // --- girder lookups and the outline (SlabOutline.cpp)
  const GirderLstRec* Girder(const std::string& name) const;
  const GirderLstRec* SegGirder(int32_t s);  // by the name of plan segment s
  float GirderWidth(const std::string& name) const;
  float GirderDepth(const std::string& name) const;
  int32_t GirderFwKind(const std::string& name) const;
  void SetLevels();
  void ResetOutline();  // no edges, vertices or pieces; the region's levels
  void BuildOutline();
  // Walks the region's edges from edge 0 until one ends at the first node;
  // false when the boundary does not close (or names a missing segment).
  bool WalkBoundary();
  // Edges of the walked outline: those before the first edge without a
  // segment, 19 when every edge has one.
  int32_t EdgeCount() const;
  // The thickening pieces on the slab's side of their girders, with the
  // edge each lies on, in edge order.
  std::vector<std::pair<int32_t, int32_t>> SlabSidePieces() const;
  bool WalkEdge(int32_t e, int32_t a, int32_t b, int32_t& counter);
  void FaceLines(int32_t e, int32_t s, int32_t a, int32_t b, GeoSeg& right, GeoSeg& left, GeoArc& nearArc,
                 GeoArc& farArc);
  void NoteThickenings(int32_t c, int32_t a, int32_t b, int32_t e);

  // --- spans and area (SlabArea.cpp)
  void ListBoundarySegs();
  void AreaCalc();
  float Direction(int32_t a, int32_t b) const;
  float EndRatio(int32_t e, float divisor);
  void MarkPlain();
  void MarkByDirection(int32_t firstDir);
  float ArcSegmentArea(int32_t i) const;
  float ArcEdgeLength(int32_t i) const;

  // --- quantity lines (SlabLines.cpp)
  void Concrete();
  void Formwork();
  void UnderLayer(size_t group, bool applies, float thickness);
  void Blind();
  void BlindFw();
  void Bedding();
  void Earthwork();
  void Store();

  // --- bars (SlabBars.cpp)
  void BarCounts(int32_t dir);
  void Rebar(int32_t dir);

  // --- formula helpers (SlabBars.cpp)
  float EvalLenText(const std::string& text);
  // EvalLenText of the slab's end-zone texts, each text evaluated once on
  // the same spans while zoneLengths is kept (the slab's bars).
  float EndZoneLength(const std::string& text);
  struct KnownLength {
    std::string text;
    uint32_t spanL = 0, spanS = 0;  // the spans' bits
    float value = 0;
  };
  std::vector<KnownLength> zoneLengths;
  float EvalOpenArea(int32_t n);
  std::array<float, 3> ParseAddText(int32_t n);
};

// The added-feature lengths of a slab region's feature by its position code,
// with x, y, z of its text and the slab thickness t: the free side length
// times z, the thickness taken off the sides when deductThick is set; and
// the free side length with the thickness taken off at its corners.
float SlabAddEdgeLength(int32_t code, float x, float y, float z, float t, bool deductThick);
float SlabAddEdgeLengthNet(int32_t code, float x, float y, float z, float t);

}  // namespace vorb::slab
