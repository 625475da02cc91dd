// The wall pass: the walk over a floor's plan segments that finds each
// wall, and the steps that prepare a wall before its quantities — its
// segment values, the girder below, its list record, the members at its
// ends, its height and its span.
#include "calc/walls/WallPass.h"

#include <algorithm>
#include <cmath>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcKit.h"
#include "calc/basis/ColumnPassKit.h"
#include "calc/basis/OptionItems.h"
#include "calc/basis/RecordReset.h"
#include "calc/walls/WallWork.h"
#include "common/PlaneGeometry.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"

namespace vorb {

namespace wall {

namespace {

// Names starting F or f count as foundation members: GirderOf looks them up on floor 1, and end
// members get kind 1.
bool StartsF(const std::string& s) { return !s.empty() && (s[0] == 'F' || s[0] == 'f'); }

// Whether q lies plainly off the box of a and b, by more than any point test
// of a segment between them lets pass; the test is spared for those.
bool OffTheBox(const GeoPoint& a, const GeoPoint& b, const GeoPoint& q) {
  // A cheap reject run before PointOnSegment; the slack keeps points near the box edge for the
  // exact test.
  constexpr float kSlack = 0.01f;
  return q.x < std::min(a.x, b.x) - kSlack || q.x > std::max(a.x, b.x) + kSlack ||
         q.y < std::min(a.y, b.y) - kSlack || q.y > std::max(a.y, b.y) + kSlack;
}

// The formwork kind of a list record by exact name: its kind when its
// formwork is computed, 100 when not, 0 when no record has the name.
template <class R>
int32_t FwKindByName(const std::vector<R>& list, const std::string& n) {
  // The first record of the name decides, and 100 marks formwork not computed.
  if (n.empty()) return 0;
  for (const R& r : list)
    if (r.Name == n) return r.CalKata != 0 ? r.KatawakuKind : 100;
  return 0;
}

// A floor out of range yields an empty list, so callers loop over nothing.
const std::vector<ColumnLstRec>& ColumnsOf(const LstLists& l, int32_t f) {
  static const std::vector<ColumnLstRec> kNone;
  return f >= 0 && f <= kLstMaxFloorEntry ? l.Column[static_cast<size_t>(f)] : kNone;
}

const std::vector<BColumnLstRec>& BColumnsOf(const LstLists& l, int32_t f) {
  static const std::vector<BColumnLstRec> kNone;
  return f >= 0 && f <= kLstMaxFloorEntry ? l.BColumn[static_cast<size_t>(f)] : kNone;
}

}  // namespace

const FszGbwRec* Pass::Seg(int32_t i) const {
  if (i < 0 || i >= static_cast<int32_t>(plan->Lines.size())) return nullptr;
  return &plan->Lines[static_cast<size_t>(i)];
}

// Accepts floors 1..kLstMaxFloorEntry only, and decodes the node before it indexes the floor's
// points.
const FszMemberRec* Pass::Point(int32_t f, int32_t n) const {
  if (f < 1 || f > kLstMaxFloorEntry) return nullptr;
  n = DecodeNode(n);
  const auto& pts = run.Plans[static_cast<size_t>(f)].Members;
  if (n < 0 || n >= static_cast<int32_t>(pts.size())) return nullptr;
  return &pts[static_cast<size_t>(n)];
}

const GirderLstRec* Pass::GirderOf(const std::string& girder, int32_t f) const {
  if (girder.empty()) return nullptr;
  const int32_t g = StartsF(girder) ? 1 : f;
  if (g < 1 || g > kLstMaxFloorEntry) return nullptr;
  for (const GirderLstRec& r : run.Lists.Girder[static_cast<size_t>(g)])
    if (r.Name == girder) return &r;
  return nullptr;
}

// Reads the wall from its first and last segments and returns early when the first holds no wall.
// Off a foundation, an end height below 9999 clears the girder name. An end top above kUnset takes
// the segment's top. Bottoms then come from the girder below.
void Pass::SegmentSetup() {
  segGirderTop1 = segGirderTop2 = 0;
  const FszGbwRec* s1 = Seg(segFirst);
  if (!s1 || s1->Kind == -1 || s1->WallName.empty()) return;
  name = s1->WallName;
  girderName = s1->Name;
  top1 = s1->HeightSt;
  const float t1 = s1->TopSt;
  const FszGbwRec* s2 = Seg(segLast);
  top2 = s2->HeightEd;
  const float t2 = s2->TopEd;
  segGirderTop1 = s2->TopSt;
  segGirderTop2 = s2->TopEd;
  onFoundation = StartsF(girderName) || floor == 1;
  if (!onFoundation && (top1 < 9999 || top2 < 9999)) girderName.clear();
  topGiven1 = !(top1 > kUnset);
  if (!topGiven1) top1 = t1;
  topGiven2 = !(top2 > kUnset);
  if (!topGiven2) top2 = t2;
  // One given end stands for both.
  if (topGiven1 && !topGiven2) top2 = top1;
  if (topGiven2 && !topGiven1) top1 = top2;
  bottom1 = bottom2 = 0;
  FindLowerGirder();
  bottom1 = lowerTop1;
  bottom2 = lowerTop2;
}

// Finds the girder segments on the floor below that carry the wall; 9999 marks not found. Each end
// point is matched by coordinates within 0.01. On floor 1 or under an F girder both tops are 0.
void Pass::FindLowerGirder() {
  lowerGirderName.clear();
  lowerTop1 = lowerTop2 = 9999;
  lowerSegF = lowerSegG = 9999;
  if (floor == 1 || StartsF(girderName)) {
    lowerTop1 = lowerTop2 = 0;
    return;
  }
  const int32_t below = floor - 1;
  const CalcPlanFloor& pb = run.Plans[static_cast<size_t>(below)];
  // The wall's end points as placed on the floor below, else its own.
  auto placeBelow = [&](int32_t n) {
    const FszMemberRec* own = Point(floor, n);
    if (!own) return GeoPoint{kNoPoint, kNoPoint};
    for (const FszMemberRec& q : pb.Members)
      if (std::fabs(q.X - own->X) < 0.01f && std::fabs(q.Y - own->Y) < 0.01f) return GeoPoint{q.X, q.Y};
    return GeoPoint{own->X, own->Y};
  };
  const GeoPoint e1 = placeBelow(node1), e2 = placeBelow(node2);
  const FszGbwRec* first = Seg(segFirst);
  const bool arcWall = first && first->Kind == 2;
  auto pointOf = [&](int32_t n, GeoPoint& out) {
    n = DecodeNode(n);
    if (n < 0 || n > 9000 || n >= static_cast<int32_t>(pb.Members.size())) return false;
    out = {pb.Members[static_cast<size_t>(n)].X, pb.Members[static_cast<size_t>(n)].Y};
    return true;
  };
  if (!lowerEndsRead) {
    // The lower segments' end points are read once and reused for later walls of this pass.
    lowerEnds.assign(pb.Lines.size(), {});
    for (size_t i = 0; i < pb.Lines.size(); ++i) {
      const FszGbwRec& s = pb.Lines[i];
      const bool arc = s.Kind == 2;
      LowerEnds& x = lowerEnds[i];
      x.ok = pointOf(arc ? s.ArcStColumn : s.StColumn, x.a) && pointOf(arc ? s.ArcEdColumn : s.EdColumn, x.b);
    }
    lowerEndsRead = true;
  }
  auto onSegment = [&](int32_t i, const GeoPoint& q) {
    const FszGbwRec& s = pb.Lines[static_cast<size_t>(i)];
    const LowerEnds& x = lowerEnds[static_cast<size_t>(i)];
    if (!x.ok) return false;
    const GeoPoint &a = x.a, &b = x.b;
    const bool arc = s.Kind == 2;
    if (!arc) return !OffTheBox(a, b, q) && PointOnSegment(a, b, q);
    GeoArc g;
    g.cx = s.CentreX;
    g.cy = s.CentreY;
    g.r = std::fabs(s.Radius);
    g.sx = a.x;
    g.sy = a.y;
    g.ex = b.x;
    g.ey = b.y;
    return PointOnArc(g, q);
  };
  // Run by run: the first run holding both end points carries the wall.
  int32_t start = 0;
  int32_t F = 9999, Gs = 9999;
  for (size_t r = 0; r < pb.GirderRuns.size() && F > 9000; ++r) {
    const int32_t count = pb.GirderRuns[r];
    int32_t a1 = 9999, a2 = 9999, b1 = 9999, b2 = 9999;
    for (int32_t i = start; i < start + count && i < static_cast<int32_t>(pb.Lines.size()); ++i) {
      const FszGbwRec& s = pb.Lines[static_cast<size_t>(i)];
      if ((s.Kind == 2) != arcWall || s.Kind == -1) continue;
      // A point on two segments, as at a joint, keeps the first in a1 or b1 and the later one in
      // a2 or b2.
      if (onSegment(i, e1)) (a1 > 9000 ? a1 : a2) = i;
      if (onSegment(i, e2)) (b1 > 9000 ? b1 : b2) = i;
    }
    // Points on segments 3 and 4 and on segment 6 give F = 4 and Gs = 6. The first run holding
    // both ends decides, and its F and Gs give the lower tops.
    if (a1 <= 9000 && b1 <= 9000) {
      if (a1 <= b1) {
        F = a2 <= 9000 ? a2 : a1;
        Gs = b1;
      } else {
        F = b2 <= 9000 ? b2 : b1;
        Gs = a1;
      }
    }
    start += count;
  }
  if (F > 9000 || Gs > 9000) return;
  const FszGbwRec& sf = pb.Lines[static_cast<size_t>(F)];
  const FszGbwRec& sg = pb.Lines[static_cast<size_t>(Gs)];
  lowerTop1 = sf.TopSt;
  lowerGirderName = sf.Name;
  lowerTop2 = sg.TopEd;
  lowerSegF = F;
  lowerSegG = Gs;
}

bool Pass::FindListRec() {
  const WallLstRec* rec = nullptr;
  for (const WallLstRec& r : run.Lists.Wall)
    if (r.Name == name) rec = &r;  // the last record of the name wins
  if (!rec) return false;
  t = rec->ThickTop;
  t2 = rec->ThickBottom;
  taperText = rec->TaperHeight;
  bars = rec->Slots;
  layers = rec->WallType;
  blindT = rec->LeanConcThick;
  bedT = rec->GravelThick;
  concOn = rec->CalCon != 0;
  fwOn = rec->CalKata != 0;
  earthOn = rec->CalDo != 0;
  fwKind = rec->KatawakuKind;
  concKind = MemberConcreteKind(run, rec->ConcreteKind, kShiyoWall, floor);
  LoadAddItems(run.W.Work, rec->Add);
  return true;
}

// Reads each end point's member: kind 1 for F names, else 2. A level above kUnset takes the header
// GL, and a Level of -5555 gives a top of 0. An empty or removed point clears the member but keeps
// its kind; only low floors then take the point's level.
void Pass::FindEndMembers() {
  const BukkenHeaderRec& h = run.Header;
  const bool lowFloor = floor <= h.BasementFloors + 1;
  auto level = [&](float v) { return v > kUnset ? HeaderGL(h, floor) : v; };
  auto one = [&](int32_t node, std::string& member, int32_t& kind, float& lvl, float& top) {
    const FszMemberRec* p = Point(floor, node);
    if (!p) return;
    if (p->NodeState == -1 || p->Name.empty()) {
      member.clear();
      if (lowFloor) lvl = level(p->GLLevel);
      return;
    }
    member = p->Name;
    kind = StartsF(member) ? 1 : 2;
    lvl = level(p->GLLevel);
    top = p->Level == -5555 ? 0.0f : p->Level;
  };
  one(node1, endMember1, endKind1, endLevel1, endMemberTop1);
  one(node2, endMember2, endKind2, endLevel2, endMemberTop2);

  upperEndMember1.clear();
  upperEndMember2.clear();
  upperMemberTop1 = upperMemberTop2 = 0;
  if (floor < run.W.FloorCount && floor < kLstMaxFloorEntry) {
    const int32_t up = floor + 1;
    // Members standing above the ends, found on the next floor, with their column formwork kinds.
    // Base columns are looked up only up to BasementFloors + 2.
    auto upper = [&](int32_t node, std::string& member, int32_t& kind, float& top, int32_t& fwCol, int32_t& fwBCol) {
      const int32_t a = FindPointAbove(sp, floor, DecodeNode(node), up);
      if (a > 9000) return;
      const FszMemberRec* q = Point(up, a);
      if (!q || q->NodeState == -1 || q->Name.empty()) return;
      member = q->Name;
      kind = StartsF(member) ? 1 : 2;
      top = q->Level == -5555 ? 0.0f : q->Level;
      fwCol = FwKindByName(ColumnsOf(run.Lists, up), member);
      if (up <= h.BasementFloors + 2) fwBCol = FwKindByName(BColumnsOf(run.Lists, up), member);
    };
    upper(node1, upperEndMember1, upperEndKind1, upperMemberTop1, fwKindUpperCol1, fwKindUpperBCol1);
    upper(node2, upperEndMember2, upperEndKind2, upperMemberTop2, fwKindUpperCol2, fwKindUpperBCol2);
  }
}

// Loads each end member's levels and formwork kind; the last matching record wins. A footing base
// is top plus BaseHeight, and under is top less both layers. A column's base is its top. Ends
// without members keep kind 0.
void Pass::EndMemberSizes() {
  auto one = [&](int32_t kind, const std::string& member, float& top, float& base, float& h2, float& under,
                 float& footLevel, int32_t& fw) {
    if (kind == 1) {
      for (const FootingLstRec& r : run.Lists.Footing) {
        if (r.Name != member) continue;
        if (top > kUnset) top = r.SLToBaseBottom;
        base = top + r.BaseHeight;
        h2 = r.SlopeHeight;
        under = top - blindT - bedT;
        footLevel = top;
        fw = r.CalKata != 0 ? r.KatawakuKind : 100;
      }
    } else if (kind == 2) {
      for (const ColumnLstRec& r : ColumnsOf(run.Lists, floor)) {
        if (r.Name != member) continue;
        if (top > kUnset) top = HeaderStoreyHeight(run.Header, floor);
        base = top;
        h2 = 0;
        fw = r.CalKata != 0 ? r.KatawakuKind : 100;
      }
    }
  };
  fwKindEnd1 = fwKindEnd2 = 0;
  if (!endMember1.empty()) one(endKind1, endMember1, endMemberTop1, endBase1, endFootH2_1, endUnder1, endFootLevel1, fwKindEnd1);
  if (!endMember2.empty()) one(endKind2, endMember2, endMemberTop2, endBase2, endFootH2_2, endUnder2, endFootLevel2, fwKindEnd2);
}

void Pass::HeightCalc() {
  const float storey = HeaderStoreyHeight(run.Header, floor);
  upperGirderD = 0;
  upperGirderTop = 0;
  fwKindUpperGirder = 0;
  const GirderLstRec* g = GirderOf(girderName, floor);
  auto girderFw = [](const GirderLstRec& r) { return r.CalKata != 0 ? r.KatawakuKind : 100; };
  // On a foundation H is the mean of the end tops. It becomes 0 on floor 1 when either top is
  // unset, and the storey formula above it.
  if (onFoundation) {
    if (g) {
      upperGirderD = g->DepthB;
      upperGirderTop = g->BeamTop;
      fwKindUpperGirder = girderFw(*g);
    }
    girderTopMean = upperGirderTop;
    if (segGirderTop1 < kUnset || segGirderTop2 < kUnset) {
      const float a = segGirderTop1 > kUnset ? upperGirderTop : segGirderTop1;
      const float b = segGirderTop2 > kUnset ? upperGirderTop : segGirderTop2;
      girderTopMean = (a + b) / 2;
    }
    H = (top1 + top2) / 2;
    if (top1 > kUnset || top2 > kUnset) {
      H = 0;
      if (floor > 1) H = storey + upperGirderTop - lowerGirderTop - upperGirderD;
    }
  } else {
    if (g) {
      upperGirderD = g->DepthB;
      if (top1 > kUnset) top1 = g->BeamTop;
      if (top2 > kUnset) top2 = g->BeamTop;
      fwKindUpperGirder = girderFw(*g);
    }
    if (top1 < kUnset && top2 < kUnset) upperGirderTop = (top1 + top2) / 2;
    lowerGirderTop = 0;
    if (!lowerGirderName.empty()) {
      const int32_t gb = StartsF(lowerGirderName) ? 1 : floor - 1;
      if (gb >= 1)
        for (const GirderLstRec& r : run.Lists.Girder[static_cast<size_t>(gb)]) {
          if (r.Name != lowerGirderName) continue;
          if (bottom1 > kUnset) bottom1 = r.BeamTop;
          if (bottom2 > kUnset) bottom2 = r.BeamTop;
          if (bottom1 < kUnset && bottom2 < kUnset) lowerGirderTop = (bottom1 + bottom2) / 2;
        }
    }
    // The face at an end stops at the top of the member standing there.
    auto endHeight = [&](float h, float memberTop) {
      // A face at an end is cut at the member's top, and is 0 when that top is not above the lower
      // girder. H 2.8 against a member top of 2.0 gives 2.0.
      if (lowerGirderTop >= memberTop) return 0.0f;
      return std::min(h, memberTop - lowerGirderTop);
    };
    if (topGiven1 || topGiven2) {
      H = (top1 + top2) / 2;
      hEnd1 = endHeight(top1, endMemberTop1);
      hEnd2 = endHeight(top2, endMemberTop2);
    } else {
      // For example, storey 3.5 with both girder tops 0 and depth 0.7 gives H = 2.8.
      H = storey + upperGirderTop - lowerGirderTop - upperGirderD;
      hEnd1 = endHeight(H, endMemberTop1);
      hEnd2 = endHeight(H, endMemberTop2);
    }
    kisoH = 0;
    if (run.W.FloorName().rfind("1F/", 0) == 0 && lowerGirderTop < 0) kisoH = std::fabs(lowerGirderTop);
  }
  // H must be set before the taper text is evaluated, because it may use H or h.
  TFormula& f = run.W.Formula1;
  f.SetVar("H", H);
  f.SetVar("h", H);
  taperH = static_cast<float>(EvalFormula(f, taperText));
  run.W.Work.Vars.WallHeight = H;
}

SpanMember Pass::SpanOfWall() const {
  SpanMember m;
  m.Mode = 2;
  m.SegFirst = segFirst;
  m.SegLast = segLast;
  m.Node1 = node1;
  m.Node2 = node2;
  m.Width = t;
  m.Name = name;
  m.EndMember1 = endMember1;
  m.EndMember2 = endMember2;
  m.UpperEndMember1 = upperEndMember1;
  m.UpperEndMember2 = upperEndMember2;
  m.EndKind1 = endMember1.empty() ? 0 : endKind1;
  m.EndKind2 = endMember2.empty() ? 0 : endKind2;
  m.EarthRun = secondRun;
  const CalcConditions& c = run.W.Cond;
  // The lambda holds the conditions by reference and reads them when it is called.
  m.Yobori = [&c](float h) { return YoboriWidth(c.YoboriPattern, c.YoboriFixed, h); };
  m.ExcavDepth = std::max(excavDepth, 0.0f);
  return m;
}

void Pass::Geometry() {
  const SpanMember m = SpanOfWall();
  SpanGeometry(sp, m, geo);
  SpanLengths(sp, m, geo);
  // The second call only refreshes geo, so W and the formula's length variables keep the first
  // run's values.
  if (secondRun) return;  // only the clear length of the excavation is new
  W = geo.SpanL;
  run.W.Work.Vars.SpanLength = W;
  run.W.Formula1.SetVar("L", W);
  run.W.Formula1.SetVar("l", W);
  run.W.Formula1.SetVar("W", W);
  run.W.Formula1.SetVar("w", W);
}

// A wall whose points stand elsewhere on the floor below than on its own
// floor leans: it is higher by the slope and its length is the mean of its
// top and its foot.
void Pass::LeanCorrection() {
  // Skips walls with given tops, walls on floor 1 and walls on F girders.
  if (topGiven1 || topGiven2 || floor <= 1 || StartsF(girderName)) return;
  const FszMemberRec* a = Point(floor, node1);
  const FszMemberRec* b = Point(floor, node2);
  if (!a || !b) return;
  const GeoPoint T1{a->X + a->DX, a->Y + a->DY}, T2{b->X + b->DX, b->Y + b->DY};
  const float z = b->Rise > 0 ? b->Rise : a->Rise > 0 ? a->Rise : 0.0f;
  auto below = [&](const FszMemberRec& own) {
    for (const FszMemberRec& q : run.Plans[static_cast<size_t>(floor - 1)].Members)
      if (std::fabs(q.X - own.X) < 0.01f && std::fabs(q.Y - own.Y) < 0.01f) return GeoPoint{q.X + q.DX, q.Y + q.DY};
    return GeoPoint{own.X, own.Y};
  };
  const GeoPoint B1 = below(*a), B2 = below(*b);
  auto near = [](const GeoPoint& p, const GeoPoint& q) {
    return std::fabs(p.x - q.x) < 0.01f && std::fabs(p.y - q.y) < 0.01f;
  };
  const bool meet = near(T1, B1) || near(T1, B2) || near(T2, B1) || near(T2, B2) || PointOnSegment(B1, B2, T1) ||
                    PointOnSegment(B1, B2, T2) || PointOnSegment(T1, T2, B1) || PointOnSegment(T1, T2, B2);
  // When the top and bottom lines neither touch nor cross, the wall leans by I. H becomes z +
  // sqrt(I² + (H - z)²); I 0.4 with H 3.0 and z 0 gives about 3.03.
  if (!meet) {
    float I = 0;
    if (std::fabs(T1.x - T2.x) < 0.01f) {
      I = (std::fabs(B2.x - T2.x) + std::fabs(B1.x - T1.x)) / 2;
    } else if (std::fabs(T1.y - T2.y) < 0.01f) {
      I = (std::fabs(B2.y - T2.y) + std::fabs(B1.y - T1.y)) / 2;
    } else {
      // The distance between the two lines square to the top line.
      const float sT = (T2.y - T1.y) / (T2.x - T1.x);
      const float sB = B2.x != B1.x ? (B2.y - B1.y) / (B2.x - B1.x) : sT;
      const float cT = T1.y - sT * T1.x, cB = B1.y - sB * B1.x;
      // The distance between the intercepts, times the cosine of the top line's angle, gives the
      // gap square to that line.
      I = std::fabs(cT - cB) * std::cos(std::atan(sT));
    }
    H = z + std::sqrt(I * I + (H - z) * (H - z));
  }
  const float Lt = std::hypot(T2.x - T1.x, T2.y - T1.y), Lb = std::hypot(B2.x - B1.x, B2.y - B1.y);
  const float bottomL = std::fabs(Lt - Lb) < 0.01f ? W : Lb - (Lt - W);
  // Below z the length is the bottom length, and above z the mean of bottom and top; with z 0, W
  // becomes the plain mean.
  if (H > 0) W = (bottomL * z + (bottomL + W) / 2 * (H - z)) / H;
  run.W.Work.Vars.WallHeight = H;
  run.W.Work.Vars.SpanLength = W;
}

// Shows the floor, wall name, label and value, with the header cut to 100 bytes as the memo.
void Pass::Notice(const char* first, const char* what, float value) {
  block->Memo = CutToBytes(Header(), 100);
  ShowMessage(std::string(first) + "\r\n" + run.W.FloorName() + "   " + name + "     " + what + FormatUp2(value) +
              "m" + "\r\n" + block->Memo);
}

}  // namespace wall

// Clears the wall tallies, loads the floor's spec rows (welds, laps, lengths and layer widths),
// then walks the plan segments wall by wall. Each wall gets setup, heights, geometry, quantities,
// bars and a second excavation. Bulk rows follow.
void Wall_Calc(CalcRun& run) {
  CalcWorkspace& w = run.W;
  w.PartIndex = kPartWall;
  BeginPartPass(w);
  run.WallGirderCover = {};
  run.WallConnColumn = {};
  run.WallConnBaseColumn = {};
  run.JunctionWall = {};

  static const CalcPlanFloor kNoPlan;
  wall::Pass p(run);
  p.floor = w.FloorIndex;
  const bool inRange = w.FloorIndex >= 1 && w.FloorIndex <= kLstMaxFloorEntry;
  p.plan = inRange ? &run.Plans[static_cast<size_t>(w.FloorIndex)] : &kNoPlan;
  p.sp.Plans = &run.Plans;
  p.sp.Lists = &run.Lists;
  p.sp.Header = &run.Header;
  p.sp.Floor = p.floor;
  p.sp.FloorCount = w.FloorCount;
  MemberWork& mw = w.Work;
  mw.SpecPart = kShiyoWall;
  mw.GradeRows = FloorGradeRows(run, kShiyoWall, p.floor);
  for (size_t r = 0; r < 10; ++r) {
    p.weldFrom[r] = WeldKind(mw.GradeRows[r]);
    p.lap[r] = SpecText(mw.GradeRows[r], 16);
    p.lapEW[r] = SpecText(mw.GradeRows[r], 22);
  }
  for (size_t r = 0; r < 10; ++r)
    for (size_t c = 0; c < 9; ++c) p.rowTexts[r][c] = SpecText(mw.GradeRows[r], 36 + 6 * c);
  p.blindExt = SpecReal(mw.GradeRows[0], 28);
  p.bedExt = SpecReal(mw.GradeRows[0], 32);

  p.floorEndBars = p.plan->MemberIron;
  const auto& segs = p.plan->Lines;
  if (!segs.empty() && !run.Lists.Wall.empty()) {
    const int32_t last = static_cast<int32_t>(segs.size()) - 1;
    int32_t index = 0;
    // The guard ends the walk after 30001 walls even if index has not yet passed the last segment.
    for (int32_t guard = 30001; index <= last && guard > 0; --guard) {
      const FszGbwRec& s = segs[static_cast<size_t>(index)];
      const bool arc = s.Kind == 2;
      p.node1 = arc ? s.ArcStColumnW : s.StColumnW;
      p.node2 = arc ? s.ArcEdColumnW : s.EdColumnW;
      p.segFirst = p.segLast = index;
      // No later segment with an end leaves node2 negative and segLast at index.
      if (p.node2 < 0) {
        // The wall runs on over the following pieces up to one that ends it.
        for (int32_t i = index; i <= last; ++i)
          if (segs[static_cast<size_t>(i)].EdColumnW >= 0) {
            p.node2 = segs[static_cast<size_t>(i)].EdColumnW;
            p.segLast = index = i;
            break;
          }
      }
      // An unclosed wall keeps its end coded as index - 10000.
      p.node1 = DecodeNode(p.node1);
      p.node2 = DecodeNode(p.node2);
      if (p.node1 > 10000) p.node1 -= 10000;
      if (p.node2 > 10000) p.node2 -= 10000;

      const FszGbwRec& first = segs[static_cast<size_t>(p.segFirst)];
      if (!first.WallName.empty() && first.Kind != -1) {
        p.endMember1.clear();
        p.endMember2.clear();
        p.upperEndMember1.clear();
        p.upperEndMember2.clear();
        p.endKind1 = p.endKind2 = 0;
        p.endMemberTop1 = p.endMemberTop2 = p.upperMemberTop1 = p.upperMemberTop2 = 0;
        p.kisoH = p.kisoConc = 0;
        p.secondRun = false;
        p.pieceCount = p.pieceUpperStart = 0;
        p.pieceA.fill(0);
        p.pieceB.fill(0);
        p.piecesFull = false;
        p.memberCount = 1;
        mw.MemberCount = 1;
        p.SegmentSetup();
        p.CollectOpenings();
        mw.MemberName = p.name;
        mw.MemberIndex = p.segFirst;
        // A wall without a list record is left out; the data check names it.
        if (p.FindListRec()) {
          p.FindEndMembers();
          p.EndMemberSizes();
          p.HeightCalc();
          p.Geometry();
          p.LeanCorrection();
          p.DeriveWallType();
          w.Lists.MemberBlocks.Renew(p.block);
          p.sub = SubLine{};
          // These only warn; the wall is still computed.
          if (!(p.H > 0)) p.Notice(kWallZeroHeightMessage, "壁長", p.W);
          if (!(p.W > 0)) p.Notice(kWallZeroLengthMessage, "壁高", p.H);
          p.CollectLowerPieces();
          p.CollectUpperPieces();
          // A wall with its own top levels keeps clear of the girders' extra
          // concrete.
          if (p.topGiven1 || p.topGiven2) {
            p.pieceA.fill(0);
            p.pieceB.fill(0);
          }
          p.Concrete();
          p.Formwork();
          p.Blinding();
          p.BlindingFw();
          p.Bedding();
          p.Earthwork();
          mw.BarLineCount = 0;
          p.CollectEndBars();
          p.Bars();
          p.SlitBars();
          CalcAddConcFormItems(run, *p.block);
          for (size_t r = 0; r < 10; ++r) {
            const bool ew = p.name.size() >= 2 && (p.name[0] == 'E' || p.name[0] == 'e') &&
                            (p.name[1] == 'W' || p.name[1] == 'w');
            mw.AddGradeWeldFrom[r] = p.weldFrom[r];
            // Walls named EW or ew take their joints from column 22 of the grade rows instead of
            // column 16.
            mw.AddGradeJoint[r] = ew ? p.lapEW[r] : p.lap[r];
          }
          CalcAddRebarItems(run, *p.block);
          // The excavation again, along crossing members widened by their
          // own working width.
          p.secondRun = true;
          p.spanCopy = p.geo.SpanClear;
          p.Geometry();
          p.Earthwork();
          p.Store();
          ++p.wallCount;
        }
      }
      index = p.segLast + 1;
    }
  }

  // Bulk rows come after the walk and add into the result records of the walls they name.
  p.BulkRows();
  FinishPartPass(run.Work, w, PassNamesOf(run, kPartWall), run.Blocks, OptionItemsOf(run.Work));
  WriteWallSlitLengths(run.Work, p.floor, p.slitLengths);
}

}  // namespace vorb
