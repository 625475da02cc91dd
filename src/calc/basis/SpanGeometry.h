// Span geometry of girders and walls on a framing plan: the faces of what a
// member runs into at both ends (the column or footing on its end point,
// or the member crossing that point), measured along both side faces of
// the member on its own floor and on the floor above, and from them the
// clear span, the clear length on the floor, the support extents, the
// offsets between the two floors' supports and the sloped length.
//
// The girder pass and the wall pass share it: the pass fills a SpanMember
// and calls SpanGeometry, then SpanLengths, for the same member.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "calc/basis/CalcInputs.h"
#include "common/PlaneGeometry.h"
#include "lists/LstFiles.h"
#include "shell/BukkenHeader.h"

namespace vorb {

struct SpanLookups;

// The plan and lists a span is measured on.
struct SpanPlan {
  const PlanFloors* Plans = nullptr;
  const LstLists* Lists = nullptr;
  const BukkenHeaderRec* Header = nullptr;
  int32_t Floor = 0;       // current floor entry
  int32_t FloorCount = 0;  // the last floor entry has no floor above
  // Lookups kept for the floor while neither plans nor lists change (a
  // pass that measures many members of one floor); none: every lookup
  // searches the plans and lists again.
  SpanLookups* Keep = nullptr;
};

// The member whose span is measured.
struct SpanMember {
  int32_t Mode = 1;  // 1 girder pass, 2 wall pass
  int32_t SegFirst = 0, SegLast = 0;
  int32_t Node1 = 0, Node2 = 0;  // end points; below 0 stands for index + 10000
  float Width = 0;               // girder width or wall thickness
  float NunoB = 0;               // continuous footing under the girder
  std::string Name;              // girder name (ranks the crossing members)
  std::string EndMember1, EndMember2, UpperEndMember1, UpperEndMember2;
  int32_t EndKind1 = 0, EndKind2 = 0;  // 1 footing-like, 2 column
  float Top1 = 0, Top2 = 0;            // top levels at the ends
  bool NunoRun = false;                // measured for the continuous footing
  bool EarthRun = false;               // crossing widths grown by the extra excavation
  bool AxisRun = false;                // wall centre line: width 0, no eccentricity
  // Extra excavation width of a depth (earthwork runs only).
  std::function<float(float)> Yobori;
  // Excavation depth by which crossing members grow in earthwork runs of
  // the continuous-footing variant and of the wall pass.
  float ExcavDepth = 0;
  // The girder's own excavation depth (mean level of its end points less
  // its mean bottom, plus its blinding and bedding); in earthwork runs an
  // arc crossing girder grows by the excavation of this depth plus its own
  // depth.
  float OwnExcavDepth = 0;
};

// Slots of the outline: 0 end 1 face A, 3 end 2 face A, 4 end 2 face B,
// 7 end 1 face B (face A at minus half the width).
struct SpanResult {
  std::array<GeoPoint, 8> Outline{}, Probe{};
  float FaceRadiusA = 0, FaceRadiusB = 0;
  float MemberEcc = 0;
  // end 1 face A, end 1 face B, end 2 face A, end 2 face B
  std::array<GeoPoint, 4> FacePoints{}, UpperFacePoints{}, SpanFacePoints{};
  bool HasUpper = false;
  float SupportWidth1 = 0, SupportWidth2 = 0;
  std::string CrossName1, CrossName2, BearerName1, BearerName2;
  int32_t CrossSeg1 = -1, CrossSeg2 = -1;
  float SlopeFactor = 0, SpanL = 0, SpanClear = 0, SlopedL = 0;
  float UpperStep1 = 0, UpperStep2 = 0;
  // A probe met a crossing member's outline, which an earthwork run widens;
  // without one, an earthwork run measures what the same member measured
  // without it.
  bool CrossOutlines = false;
};

// Whether a and b are measured alike but for the earthwork run and the
// excavation it widens crossing members by: a's result stands for b's when
// it met no crossing member's outline.
bool SameSpanApartFromEarthwork(const SpanMember& a, const SpanMember& b);

// A point index of a segment decoded (below 0: index + 10000).
inline int32_t DecodeNode(int32_t n) { return n < 0 ? n + 10000 : n; }

// Position of point n of floor f: with its set-back on the floor the span
// is measured for (own), the raw position elsewhere. False when no such point.
bool PlanPointAt(const SpanPlan& p, int32_t f, int32_t n, bool own, GeoPoint& out);

// The point of floor entry g at the raw position of point n of floor f
// (within 0.01 m), or 9999.
int32_t FindPointAbove(const SpanPlan& p, int32_t f, int32_t n, int32_t g);

// Sizes of a support by name on floor f: footings (names beginning F or f)
// from the footing list, columns from the column list (base columns on a
// floor above the current one up to the first floor above the basements).
struct SupportSize {
  int32_t Shape = 1;  // 1 rectangle, 2 circle, 3 arched side, 4 trapezoid
  float B = 0, D = 0, C = 0;
  bool Footing = false;
  int32_t FootingShape = 0;
  std::array<float, 8> Cuts{};  // x, y cut at the -x-y, +x-y, +x+y, -x+y corners
};
SupportSize SupportSizes(const SpanPlan& p, const std::string& name, int32_t f);

// One support or crossing-member outline as the probes along a member's
// faces meet it.
struct SpanOutline {
  static constexpr size_t kPoints = 12;
  // 1 polygon of 12 points, 2 circle (centre Pts[0], radius R), 3 the two
  // face circles Arcs[0] and Arcs[1] of an arc member crossing the end
  // point Junction, 4 three sides Pts[0..3] closed by the arc Arcs[0]
  int32_t Kind = 1;
  std::array<GeoPoint, kPoints> Pts{};
  float R = 0;
  std::array<GeoArc, 2> Arcs{};
  GeoPoint Junction;
  bool Empty = true;
  // The polygon's edges from point Edges[i] to the next that join two
  // different points, once noted.
  bool EdgesNoted = false;
  uint8_t EdgeCount = 0;
  std::array<uint8_t, kPoints> Edges{};
};

// What SpanPlan::Keep remembers: the point above each point of the floor,
// the support sizes by name and the support outlines at each point of the
// floor, for the floor itself and the floor above.
struct SpanLookups {
  std::vector<int32_t> Above;  // -1 not looked up yet
  std::array<std::unordered_map<std::string, SupportSize>, 2> Supports;
  struct KeptOutline {
    bool Set = false;
    std::string Name;
    SpanOutline Outline;
  };
  std::array<std::vector<KeptOutline>, 2> Outlines;
};

// Girder list lookups by name (floor entry 1 for names beginning F or f).
const GirderLstRec* GirderRecordByName(const SpanPlan& p, const std::string& name, int32_t* index = nullptr);
float NunoWidthByGirder(const SpanPlan& p, const std::string& girderName);

void SpanGeometry(const SpanPlan& p, const SpanMember& m, SpanResult& r);
void SpanLengths(const SpanPlan& p, const SpanMember& m, SpanResult& r);

// a * b / c, 0 when c is 0.
float RatioShare(float a, float b, float c);

}  // namespace vorb
