// Extra concrete (打増) of the girders a wall stands on and carries: the top
// thickening of the girder below and the bottom thickening of the girder
// above take that much height off the wall along the part of it they run
// over. The pieces are found from the floor's thickening records and
// deducted from the wall's concrete and formwork as rows of their own.
#include <algorithm>
#include <cmath>

#include "calc/basis/CalcKit.h"
#include "calc/walls/WallWork.h"
#include "common/Cp932.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "shell/Global.h"

namespace vorb::wall {

namespace {

float Dist(const GeoPoint& a, const GeoPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

void Pass::CollectPieces(int32_t fl, int32_t from, int32_t to, int32_t kindA, int32_t kindB, bool overArc,
                         bool p1ToEnd2) {
  if (fl < 1 || fl > kLstMaxFloorEntry) return;
  const CalcPlanFloor& pl = run.Plans[static_cast<size_t>(fl)];
  const std::vector<GirderMashiRec>& recs = run.Extra.Mashicon[static_cast<size_t>(fl)];
  if (recs.empty()) return;
  auto full = [&] {
    if (!piecesFull)
      ShowMessage("壁 " + name + " の打増部が100箇所を超えました。超えた分は計算されません。");
    piecesFull = true;
  };

  // The records over the segments, each once, in the order met.
  std::vector<size_t> listed;
  for (int32_t s = from; s <= to && s < static_cast<int32_t>(pl.Lines.size()); ++s) {
    int32_t r = 0;
    const int32_t pos = PosInGirderRun(pl.GirderRuns, s, r);
    for (size_t i = 0; i < recs.size(); ++i) {
      const GirderMashiRec& t = recs[i];
      if (!t.InForce() || !t.Covers(r, pos)) continue;
      if (t.Kind() != kindA && t.Kind() != kindB) continue;
      if (std::find(listed.begin(), listed.end(), i) != listed.end()) continue;
      if (static_cast<int32_t>(listed.size()) >= kPieces) {
        full();
        break;
      }
      listed.push_back(i);
    }
  }
  if (listed.empty()) return;

  // The wall's line on its own floor, and the arc it follows.
  const FszMemberRec* a = Point(floor, node1);
  const FszMemberRec* b = Point(floor, node2);
  const FszGbwRec* first = Seg(segFirst);
  if (!a || !b || !first) return;
  const bool arcWall = first->Kind == 2;
  if (overArc != arcWall) return;  // a straight wall over an arc girder, or the reverse
  const GeoPoint e1{a->X, a->Y}, e2{b->X, b->Y};
  GeoArc arc;
  arc.cx = first->CentreX;
  arc.cy = first->CentreY;
  arc.r = std::fabs(first->Radius);
  arc.sx = e1.x;
  arc.sy = e1.y;
  arc.ex = e2.x;
  arc.ey = e2.y;
  auto onWall = [&](float x, float y) { return arcWall ? PointOnArc(arc, {x, y}) : PointOnSegment(e1, e2, {x, y}); };

  // The faces of the wall's supports on its centre line, measured once.
  bool probed = false;
  GeoPoint face1, face2;
  auto faceAt = [&](bool end2) {
    if (!probed) {
      SpanMember m = SpanOfWall();
      m.AxisRun = true;
      m.EarthRun = false;
      SpanResult probe;
      SpanGeometry(sp, m, probe);
      SpanLengths(sp, m, probe);
      face1 = probe.FacePoints[0];
      face2 = probe.FacePoints[2];
      probed = true;
    }
    return end2 ? face2 : face1;
  };

  for (size_t i : listed) {
    const GirderMashiRec& t = recs[i];
    const GeoPoint p1{t.X1(), t.Y1()}, p2{t.X2(), t.Y2()};
    const bool on1 = onWall(p1.x, p1.y), on2 = onWall(p2.x, p2.y);
    if (!on1 && !on2) continue;
    float len = t.Length();
    if (!(on1 && on2)) {
      // A piece that starts (or ends) on the wall and runs past one of its
      // ends counts up to the face of the support there.
      const GeoPoint q = on1 ? p1 : p2;
      const GeoPoint face = faceAt(on1 ? p1ToEnd2 : !p1ToEnd2);
      len = arcWall ? std::min(ArcLength(q.x, q.y, arc.cx, arc.cy, face.x, face.y, arc.r), t.Length())
                    : Dist(q, face);
    }
    if (pieceCount >= kPieces) {
      full();
      return;
    }
    pieceA[static_cast<size_t>(pieceCount)] = len;
    pieceB[static_cast<size_t>(pieceCount)] = t.Thick1;
    ++pieceCount;
  }
}

// The top thickenings of the girder below, over its segments under the
// wall.
void Pass::CollectLowerPieces() {
  if (lowerSegF > 9000 || lowerSegG > 9000 || floor <= 1) return;
  const CalcPlanFloor& pb = run.Plans[static_cast<size_t>(floor - 1)];
  const FszGbwRec& sf = pb.Lines[static_cast<size_t>(lowerSegF)];
  // Which end a piece starting on the wall runs to: the run of the girder
  // below goes from F to G, so with the wall's end 1 met first it runs to
  // end 2. On one segment the wall's direction against the segment's
  // decides.
  bool p1ToEnd2 = lowerSegF < lowerSegG;
  if (lowerSegF == lowerSegG) {
    const FszMemberRec* st = nullptr;
    const int32_t sn = DecodeNode(sf.Kind == 2 ? sf.ArcStColumn : sf.StColumn);
    if (sn >= 0 && sn < static_cast<int32_t>(pb.Members.size())) st = &pb.Members[static_cast<size_t>(sn)];
    const FszMemberRec* a = Point(floor, node1);
    const FszMemberRec* b = Point(floor, node2);
    if (st && a && b) {
      const GeoPoint s{st->X, st->Y};
      p1ToEnd2 = !(Dist(s, {a->X, a->Y}) >= Dist(s, {b->X, b->Y}));
    }
  }
  CollectPieces(floor - 1, std::min(lowerSegF, lowerSegG), std::max(lowerSegF, lowerSegG), 1, 4, sf.Kind == 2,
                p1ToEnd2);
}

// The bottom thickenings of the carried girder, over the wall's own
// segments.
void Pass::CollectUpperPieces() {
  pieceUpperStart = pieceCount;
  const FszGbwRec* first = Seg(segFirst);
  if (!first) return;
  CollectPieces(floor, segFirst, segLast, 2, 5, first->Kind == 2, true);
}

void Pass::PieceRows(QuantityGroup& g, bool concrete) {
  TFormula& f = run.W.Formula1;
  const std::string pc = std::to_string(memberCount);
  for (int32_t i = 0; i < pieceCount && i < static_cast<int32_t>(kConcRows); ++i) {
    const auto k = static_cast<size_t>(i);
    if (!(pieceA[k] > 0 && pieceB[k] > 0)) continue;
    // A piece is never longer than the wall.
    const float a = std::min(pieceA[k], W);
    const std::string formula = concrete ? "-(" + FormatUp2(a) + "*" + FormatFix3(pieceB[k]) + "*" + FormatFix3(t2) + ")"
                                         : "-(" + FormatUp2(a) + "*" + FormatFix3(pieceB[k]) + "*2)";
    const float v = static_cast<float>(EvalFormula(f, formula));
    g.RowFormula[k] = CutToBytes(formula, 100);
    g.RowProduct[k] = CutToBytes("=" + FormatUp2(v) + "*" + pc, 20);
    g.RowQty[k] = CutToBytes(FormatUp2(v), 10);
    g.RowKind[k] = concrete ? concKind : fwKind;
    g.RowName[k] = i < pieceUpperStart ? "下梁打増控除" : "上梁打増控除";
  }
}

}  // namespace vorb::wall
