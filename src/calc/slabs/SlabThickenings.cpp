/*
 * Collects the girder thickening pieces that lie along each slab edge and turns them into
 * deduction rows. IndexThickenings groups in-force records by girder run. CollectEdgeThickenings,
 * called edge by edge in walk order, appends pieces with their levels and side codes and notes
 * each edge's first piece, so an edge's pieces run from FirstOfEdge[e] up to EndOfEdge(e).
 * ThickeningReachesSlab and PiecesOnSlabSide read these back, and the two row builders write
 * concrete and formwork deductions for the chosen pieces.
 */
#include "calc/slabs/SlabThickenings.h"

#include <algorithm>
#include <cmath>

#include "calc/basis/CalcKit.h"
#include "common/Cp932.h"
#include "shell/Global.h"
#include "common/PlaneGeometry.h"

namespace vorb {

ThickeningPieces::ThickeningPieces() {
  FirstOfEdge.fill(kNoThickening);
  Code.fill(kNoThickening);
}

void ThickeningPieces::Reset() {
  // Only pieces below Count are ever written; those past it are as reset.
  const auto n = static_cast<size_t>(std::clamp(Count, 0, kThickeningPieces));
  for (auto* a : {&Len, &Top1, &Top2, &Bottom1, &Bottom2, &Extra}) std::fill_n(a->begin(), n, 0.0f);
  std::fill_n(Code.begin(), n, kNoThickening);
  Count = 0;
  FirstOfEdge.fill(kNoThickening);
}

// This depends on pieces being appended in edge order. For example, FirstOfEdge {0, none, 3} with
// Count 5 ends edge 0 at 3 and edge 2 at 5.
int32_t ThickeningPieces::EndOfEdge(int32_t e) const {
  for (int32_t x = e + 1; x < kThickeningEdges; ++x)
    if (FirstOfEdge[static_cast<size_t>(x)] != kNoThickening) return FirstOfEdge[static_cast<size_t>(x)];
  return Count;
}

namespace {

struct EdgeEntry {
  int32_t run = 0, pos = 0;
  const FszGbwRec* seg = nullptr;
};

// Entry i of the edge table (an entry past the end stands for entry 0) and
// the floor's segment it names, if any.
EdgeEntry EntryAt(const ThickeningSource& src, int32_t i) {
  const FszSlabRec& it = *src.Item;
  EdgeEntry x;
  x.run = it.SLine[static_cast<size_t>(i)];
  x.pos = it.SSeg[static_cast<size_t>(i)];
  if (x.run > 9000) x.run = it.SLine[0];
  if (x.pos > 9000) x.pos = it.SSeg[0];
  const auto& runs = src.Plan->GirderRuns;
  // seg stays null when the run or the resulting line index is out of range.
  if (x.run < 0 || x.run >= static_cast<int32_t>(runs.size())) return x;
  const int32_t n = GirderRunStart(runs, x.run) + x.pos;
  if (n >= 0 && n < static_cast<int32_t>(src.Plan->Lines.size())) x.seg = &src.Plan->Lines[static_cast<size_t>(n)];
  return x;
}

void SegEnds(const FszGbwRec& g, int32_t& a, int32_t& b) {
  a = FszNodeIndex(g.Kind == 0 ? g.StColumn : g.ArcStColumn);
  b = FszNodeIndex(g.Kind == 0 ? g.EdColumn : g.ArcEdColumn);
}

const FszMemberRec* Node(const CalcPlanFloor& plan, int32_t i) {
  i = FszNodeIndex(i);
  if (i < 0 || i >= static_cast<int32_t>(plan.Members.size())) return nullptr;
  return &plan.Members[static_cast<size_t>(i)];
}
GeoPoint PlainAt(const CalcPlanFloor& plan, int32_t i) {
  const FszMemberRec* m = Node(plan, i);
  return m ? GeoPoint{m->X, m->Y} : GeoPoint{};
}
GeoPoint PlacedAt(const CalcPlanFloor& plan, int32_t i) {
  const FszMemberRec* m = Node(plan, i);
  return m ? GeoPoint{m->X + m->DX, m->Y + m->DY} : GeoPoint{};
}

}  // namespace

// Only in-force records on an existing run are indexed, and each run's list stays in record order.
ThickeningsByRun IndexThickenings(const std::vector<GirderMashiRec>& records, size_t runs) {
  ThickeningsByRun x;
  x.Runs.resize(runs);
  for (size_t i = 0; i < records.size(); ++i) {
    const GirderMashiRec& t = records[i];
    if (t.InForce() && t.Run() >= 0 && static_cast<size_t>(t.Run()) < runs)
      x.Runs[static_cast<size_t>(t.Run())].push_back(static_cast<int32_t>(i));
  }
  return x;
}

bool CollectEdgeThickenings(ThickeningPieces& p, const ThickeningSource& src, int32_t first, int32_t a, int32_t b,
                            int32_t e) {
  // Returns false only when the piece store fills. An edge with no records, a missing segment, no
  // closing segment or no thickened runs adds nothing and returns true.
  if (!src.Records || src.Records->empty()) return true;
  const CalcPlanFloor& plan = *src.Plan;
  // The edge's last segment, within the edge table; the nodes A and B of the
  // edge in that segment's direction.
  int32_t last = -1, nodeA = a, nodeB = b;
  std::array<EdgeEntry, kThickeningEdges> entries{};
  bool anyOnRuns = !src.ByRun;  // without the index every entry is looked at
  for (int32_t i = first; i < kThickeningEdges; ++i) {
    const EdgeEntry x = EntryAt(src, i);
    if (!x.seg) return true;
    entries[static_cast<size_t>(i)] = x;
    if (!anyOnRuns && static_cast<size_t>(x.run) < src.ByRun->Runs.size())
      anyOnRuns = !src.ByRun->Runs[static_cast<size_t>(x.run)].empty();
    int32_t s1, s2;
    SegEnds(*x.seg, s1, s2);
    // This is the same end test as WalkEdge. When the closing segment starts at b, the nodes are
    // swapped so that nodeA to nodeB follows that segment.
    if (s1 == b || s2 == b) {
      last = i;
      if (s1 == b) std::swap(nodeA, nodeB);
      break;
    }
  }
  if (last < 0 || !anyOnRuns) return true;

  // Unshifted node positions are used, so straight pieces are tested against the whole edge from a
  // to b.
  const GeoPoint pa = PlainAt(plan, a), pb = PlainAt(plan, b);
  for (int32_t i = first; i <= last; ++i) {
    const EdgeEntry& x = entries[static_cast<size_t>(i)];
    const FszGbwRec& seg = *x.seg;
    // The thickenings of the segment's run in record order: from the index,
    // or every record when there is none.
    const std::vector<int32_t>* ofRun =
        src.ByRun && static_cast<size_t>(x.run) < src.ByRun->Runs.size() ? &src.ByRun->Runs[static_cast<size_t>(x.run)]
                                                                         : nullptr;
    const size_t count = ofRun ? ofRun->size() : src.Records->size();
    for (size_t r = 0; r < count; ++r) {
      const GirderMashiRec& t = (*src.Records)[ofRun ? static_cast<size_t>((*ofRun)[r]) : r];
      if (!t.InForce() || !t.Covers(x.run, x.pos)) continue;
      auto onEdge = [&](float px, float py) {
        if (seg.Kind == 0) return PointOnSegment(pa, pb, {px, py});
        int32_t s1 = nodeA, s2 = nodeB;
        if (!src.ArcBetweenNodes) SegEnds(seg, s1, s2);
        const GeoPoint ps = PlainAt(plan, s1), pe = PlainAt(plan, s2);
        GeoArc arc;
        arc.cx = seg.CentreX;
        arc.cy = seg.CentreY;
        arc.r = std::fabs(seg.Radius);
        arc.sx = ps.x;
        arc.sy = ps.y;
        arc.ex = pe.x;
        arc.ey = pe.y;
        return PointOnArc(arc, {px, py});
      };
      const bool on1 = onEdge(t.X1(), t.Y1()), on2 = onEdge(t.X2(), t.Y2());
      // Bottoms are the piece levels minus this girder's depth.
      const float depth = src.GirderDepth ? src.GirderDepth(seg.Name) : 0.0f;
      bool room = true;
      auto note = [&](float len, bool withCode) {
        if (p.Count >= kThickeningPieces) {
          room = false;
          return;
        }
        const auto k = static_cast<size_t>(p.Count);
        p.Len[k] = len;
        p.Top1[k] = t.Level1();
        p.Top2[k] = t.Level2();
        p.Bottom1[k] = t.Level1() - depth;
        p.Bottom2[k] = t.Level2() - depth;
        // For example, Level1 3000, depth 600, kind 1 and Thick1 100 give Top1 3100 and Bottom1
        // 2400.
        if (t.Kind() == 1 || t.Kind() == 4) {
          p.Top1[k] += t.Thick1;
          p.Top2[k] += t.Thick1;
        }
        if (t.Kind() == 2 || t.Kind() == 5) {
          p.Bottom1[k] -= t.Thick1;
          p.Bottom2[k] -= t.Thick1;
        }
        p.Code[k] = withCode ? t.Code() : kNoThickening;
        p.Extra[k] = withCode ? t.Thick2 : 0.0f;
        auto& firstOf = p.FirstOfEdge[static_cast<size_t>(e)];
        // Marks the first piece of edge e.
        if (firstOf == kNoThickening) firstOf = p.Count;
        ++p.Count;
      };
      // A piece with both ends on the edge keeps its full length, and takes its code from kind 3
      // on. A piece with one end on it gets the length from that end to the edge's far node,
      // capped at the piece length. A piece with neither end on it adds nothing.
      if (on1 && on2) {
        note(t.Length(), t.Kind() >= 3);
      } else {
        auto partLen = [&](GeoPoint from, GeoPoint to) {
          const float l = seg.Kind == 0 ? std::hypot(to.x - from.x, to.y - from.y)
                                        : ArcLength(from.x, from.y, seg.CentreX, seg.CentreY, to.x, to.y,
                                                    std::fabs(seg.Radius));
          return std::min(l, t.Length());
        };
        const bool withCode = t.Kind() >= src.PartialCodeFrom;
        if (on1) note(partLen({t.X1(), t.Y1()}, PlacedAt(plan, nodeB)), withCode);
        if (on2) note(partLen(PlacedAt(plan, nodeA), {t.X2(), t.Y2()}), withCode);
      }
      // Stops at the first piece that did not fit.
      if (!room) return false;
    }
  }
  return true;
}

bool ThickeningReachesSlab(const ThickeningPieces& p, int32_t e, float top, float bottom) {
  const int32_t from = p.FirstOfEdge[static_cast<size_t>(e)];
  if (from == kNoThickening) return false;
  bool reaches = false;
  // This is called while edge e is the last edge collected, so scanning to Count covers just that
  // edge's pieces.
  for (int32_t k = from; k < p.Count; ++k) {
    const auto K = static_cast<size_t>(k);
    if (!(p.Len[K] > 0)) continue;
    reaches = top > p.Bottom1[K] && bottom < p.Top1[K] && top > p.Bottom2[K] && bottom < p.Top2[K];
    if (reaches) break;
  }
  return reaches;
}

std::vector<std::pair<int32_t, int32_t>> PiecesOnSlabSide(const ThickeningPieces& p, const int32_t* edgeSeg,
                                                          const uint8_t* sameDir) {
  constexpr int32_t kOffFace = 5555;
  std::vector<std::pair<int32_t, int32_t>> out;
  // Edges with a segment index of 5555 or more are skipped. A piece is kept on the slab side when
  // its code is 0 and the walk runs against the segment, or its code is 2 and the walk runs with
  // it.
  for (int32_t e = 0; e < kThickeningEdges && edgeSeg[e] != kNoThickening; ++e) {
    const auto E = static_cast<size_t>(e);
    if (edgeSeg[E] >= kOffFace || p.FirstOfEdge[E] == kNoThickening) continue;
    for (int32_t k = p.FirstOfEdge[E]; k < p.EndOfEdge(e); ++k) {
      const int32_t code = p.Code[static_cast<size_t>(k)];
      if ((code == 0 && sameDir[E] == 0) || (code == 2 && sameDir[E] == 1)) out.emplace_back(e, k);
    }
  }
  return out;
}

namespace {

void DeductionRow(TFormula& f, QuantityGroup& g, size_t m, const std::string& formula, int32_t kind,
                  const std::string& n) {
  g.RowFormula[m] = formula;
  const float v = static_cast<float>(EvalFormula(f, formula));
  // The product text is cut to 20 bytes.
  g.RowProduct[m] = CutToBytes("=" + FormatUp2(v) + "*" + n, 20);
  g.RowQty[m] = FormatUp2(v);
  g.RowKind[m] = kind;
  g.RowName[m] = "梁側面打増分";
}

}  // namespace

void ThickeningConcreteRows(TFormula& f, QuantityGroup& g, const ThickeningPieces& p,
                            const std::vector<std::pair<int32_t, int32_t>>& pieces, float top, float bottom,
                            float thick, int32_t kind, const std::string& count) {
  size_t m = 0;
  // Rows start at 0 and stop at kConcRows. Pieces past that are dropped.
  for (auto [e, k] : pieces) {
    const auto K = static_cast<size_t>(k);
    const float pb = p.Bottom1[K], pt = p.Top1[K];
    // The height of the slab that the thickened side takes; 0 for a slab
    // reaching both above and below it.
    float h = 0;
    // For a piece from 2400 to 3100 and thick 150, a slab from 2850 to 3000 gives h 150. A slab
    // from 3050 to 3200 gives h 3100 - 3050 = 50.
    if (pb < top && top <= pt) h = bottom >= pb ? thick : top - pb;
    if (pb <= bottom && bottom < pt) h = top <= pt ? thick : pt - bottom;
    if (m < kConcRows)
      DeductionRow(f, g, m++, "-(" + FormatUp2(p.Len[K]) + "*" + FormatFix3(h) + "*" + FormatFix3(p.Extra[K]) + ")",
                   kind, count);
  }
}

void ThickeningFormworkRows(TFormula& f, QuantityGroup& g, const ThickeningPieces& p,
                            const std::vector<std::pair<int32_t, int32_t>>& pieces, float bottom, int32_t kind,
                            const std::string& count) {
  size_t m = 0;
  for (auto [e, k] : pieces) {
    const auto K = static_cast<size_t>(k);
    // Only pieces whose level range contains the slab bottom deduct formwork, as length times
    // Extra.
    if (!(p.Bottom1[K] <= bottom && bottom <= p.Top1[K])) continue;
    if (m < kConcRows)
      DeductionRow(f, g, m++, "-(" + FormatUp2(p.Len[K]) + "*" + FormatFix3(p.Extra[K]) + ")", kind, count);
  }
}

}  // namespace vorb
