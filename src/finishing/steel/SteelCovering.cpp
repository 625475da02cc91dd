/*
 * Turns the current floor's plan objects and their steel sections into steel objects (columns of
 * kind 1, beams of kind 2), lays out each beam's trimmed plan outline, and keeps the covering
 * records whose faces run round each member's section. Objects address their section points as the
 * range FirstVertex…EndVertex of the floor's Vertices, and coverings address their faces as
 * FirstFace…EndFace of Faces, so any insert or erase has to move those ranges and the members'
 * covering indexes together. The SteelMode carries the shared pick state (Selected, Chosen,
 * PickActive, Current), the four section-sketch sides that say which sides of a section get
 * covering, and the panel values that new records copy. BuildSteelObjects has to run first on a
 * floor: it rebuilds the objects and then renumbers the coverings to match them. The drawing
 * functions read the scale and centre that the fitting code stores, so DrawSelectedSteelObject has
 * to come before DrawSteelCoveringFaces.
 */
#include "finishing/steel/SteelCovering.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "framing/FszMembers.h"
#include "plan/model/PlanOpsUtil.h"
#include "plan/network/PlanLinks.h"
#include "plan/section/PlanSectionGeometry.h"
#include "shell/Global.h"

namespace vorb {

namespace {

using planops::Dist;
using planops::PointPos;
using planops::ValidIndex;

// The colours are packed with red in the low byte and blue in the high byte, so 0x0000FF is red
// and 0xFF0000 is blue.
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kYellow = 0x00FFFF, kBlue = 0xFF0000, kGrey = 0xC0C0C0,
                   kBlack = 0x000000;

bool Cross(const GeoSeg& a, const GeoSeg& b, GeoPoint& p) { return IntersectSegments(a, b, p, kIntersectNormal); }

// The hypotenuse is taken in double and then narrowed back to float.
float Hypot(float dx, float dy) { return static_cast<float>(std::hypot(static_cast<double>(dx), static_cast<double>(dy))); }

// The object's vertices, in order.
std::vector<GeoPoint> ObjectRing(const SteelFloorWork& f, const SteelObjectRec& o) {
  // The walk stops at the first index outside Vertices, so a broken range gives a short ring and
  // never reads past the end; an object without a section gives an empty ring.
  std::vector<GeoPoint> out;
  for (int32_t i = o.FirstVertex; i < o.EndVertex && ValidIndex(i, f.Vertices.size()); ++i)
    out.push_back({f.Vertices[static_cast<size_t>(i)].X, f.Vertices[static_cast<size_t>(i)].Y});
  return out;
}

std::vector<GeoPoint> FaceRing(const SteelFloorWork& f, const SteelCoveringRec& r) {
  // This works the same way as ObjectRing, but over the covering's face range in Faces.
  std::vector<GeoPoint> out;
  for (int32_t i = r.FirstFace; i < r.EndFace && ValidIndex(i, f.Faces.size()); ++i)
    out.push_back({f.Faces[static_cast<size_t>(i)].X, f.Faces[static_cast<size_t>(i)].Y});
  return out;
}

GeoSeg Edge(const std::vector<GeoPoint>& ring, size_t i) {
  // The last edge joins the final point back to the first, so an n-point ring has n edges; the
  // ring must not be empty.
  const GeoPoint a = ring[i], b = ring[(i + 1) % ring.size()];
  return {a.x, a.y, b.x, b.y};
}

// The unit normal of a → b scaled by w.
GeoPoint Normal(GeoPoint a, GeoPoint b, float w) {
  // The result is a turn of a → b to the left: for a=(0,0), b=(2,0) and w=0.5 it gives (0, 0.5).
  // Points that coincide give a zero vector, not a division by zero.
  const float len = Hypot(b.x - a.x, b.y - a.y);
  if (len == 0) return {0, 0};
  return {-(b.y - a.y) / len * w, (b.x - a.x) / len * w};
}

int32_t TypeDigit(const std::string& sizeText) {
  // Only the fifth character counts: when it is the digit 4 the result is 4. A shorter text, or a
  // non-digit there, gives 0.
  if (sizeText.size() < 5 || sizeText[4] < '0' || sizeText[4] > '9') return 0;
  return sizeText[4] - '0';
}

bool ValidObject(const SteelFloorWork& f, int32_t i) { return ValidIndex(i, f.Objects.size()); }

void SetPlanCovering(SteelFloorWork& f, int32_t object, int32_t covering) {
  // The plan-side table grows as needed, with the new slots filled with kPlanNone. The object
  // keeps its own copy, so both stay in step.
  if (object < 0) return;
  if (f.PlanCovering.size() <= static_cast<size_t>(object)) f.PlanCovering.resize(static_cast<size_t>(object) + 1, kPlanNone);
  f.PlanCovering[static_cast<size_t>(object)] = covering;
  if (ValidObject(f, object)) f.Objects[static_cast<size_t>(object)].Covering = covering;
}

// The column's outline edges: the crossing with side line s nearest to
// `towards`.
bool NearestCrossing(const std::vector<GeoPoint>& ring, const GeoSeg& s, GeoPoint towards, GeoPoint& out) {
  // When no outline edge crosses s, false is returned and out is left untouched.
  bool found = false;
  double best = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    GeoPoint p;
    if (!Cross(s, Edge(ring, i), p)) continue;
    const double d = Dist(p, towards);
    if (!found || d < best) {
      found = true;
      best = d;
      out = p;
    }
  }
  return found;
}

void AddSteelObject(const PlanFloor& pf, SteelFloorWork& f, int32_t index, int32_t floor) {
  // Because BuildSteelObjects clears Objects first, the steel object added here gets the same
  // index as plan object `index`. Connections, PlanCovering and hover hits all rely on that.
  const CpxPlanObject& o = pf.PlanObjects[static_cast<size_t>(index)];
  SteelObjectRec so;
  so.Chosen = o.Flag;
  so.Kind = o.Kind;
  so.Name = o.Name;
  so.Key = o.Source;
  so.RunFirst = o.RunFirst;
  so.RunCount = o.RunCount;
  // A height from 9000 up reaches the floor's top: the storey height.
  so.Height = o.Level1 < 9000.0f ? o.Level1 : StoreyHeightOf(floor);
  so.CX = o.LabelX;
  so.CY = o.LabelY;
  so.StartConn = o.Links[kStartLink];
  so.StartPoint = o.Links[kStartPoint];
  so.EndConn = o.Links[kEndLink];
  so.EndPoint = o.Links[kEndPoint];
  // Reusing the earlier covering index lets RebuildSteelCoverings match this member with its old
  // covering record.
  so.Covering = ValidIndex(index, f.PlanCovering.size()) ? f.PlanCovering[static_cast<size_t>(index)] : kPlanNone;
  // The vertex range starts out empty at the end of Vertices and grows only when a section is
  // found.
  so.FirstVertex = so.EndVertex = static_cast<int32_t>(f.Vertices.size());
  for (const SteelSectionRec& sec : pf.SteelSections) {
    if (sec.Name != so.Name || sec.SizeText.empty()) continue;
    so.SizeText = sec.SizeText;
    so.HV = sec.HV;
    // A SizeValue of 100 marks an object that has a section. The plan drawing shows only objects
    // with SizeValue over 99.
    so.SizeValue = 100.0f;
    so.Width = sec.Width;
    so.SectionHeight = sec.Height;
    // A column's length is its height, so the covering formula multiplies by the storey-based
    // height.
    if (so.Kind == 1) so.Length = so.Height;
    for (int32_t v = sec.FirstVertex; v < sec.EndVertex && ValidIndex(v, pf.SteelSectionVertices.size()); ++v) {
      SteelPointRec p;
      p.Flag = 1;
      // The section points are stored about the label point, so this moves them onto the plan.
      p.X = pf.SteelSectionVertices[static_cast<size_t>(v)].X + so.CX;
      p.Y = pf.SteelSectionVertices[static_cast<size_t>(v)].Y + so.CY;
      f.Vertices.push_back(p);
    }
    so.EndVertex = static_cast<int32_t>(f.Vertices.size());
    // Only the first section with this name and a size text is used.
    break;
  }
  f.Objects.push_back(so);
}

// Cuts one end of a beam back to the member it frames into: corner k (start)
// or k + 2 (end) of each side line.
void TrimBeamEnd(const PlanFloor& pf, const SteelFloorWork& f, int32_t conn, bool start, const std::array<GeoSeg, 2>& sides,
                 GeoPoint reference, std::array<GeoPoint, 4>& p) {
  // Connection values at or above kPlanNoneLimit mean the end is free, and the corners stay where
  // BuildBeamOutline put them.
  if (conn < 0 || conn >= kPlanNoneLimit || !ValidObject(f, conn)) return;
  const SteelObjectRec& c = f.Objects[static_cast<size_t>(conn)];
  // Corners 0 and 1 belong to the start end, corners 2 and 3 to the end end, one for each side
  // line.
  const size_t base = start ? 0 : 2;
  if (c.Kind == 1) {
    const std::vector<GeoPoint> ring = ObjectRing(f, c);
    for (size_t k = 0; k < 2; ++k) {
      // The face that looks along the beam: the crossing nearest the far end.
      const GeoPoint far = start ? GeoPoint{sides[k].x2, sides[k].y2} : GeoPoint{sides[k].x1, sides[k].y1};
      GeoPoint q;
      if (NearestCrossing(ring, sides[k], far, q)) p[base + k] = q;
    }
  } else if (c.Kind == 2) {
    int32_t type = 0;
    // Only a size of type 4 yields a web thickness. For any other size t1 is 0, and both candidate
    // lines below lie on the other beam's centre line.
    const float t1 = SteelWebThickness(c.SizeText, type);
    const GeoPoint a = PointPos(pf, c.StartPoint), b = PointPos(pf, c.EndPoint);
    const float len = Hypot(b.x - a.x, b.y - a.y);
    if (len == 0) return;
    const GeoPoint u{(b.x - a.x) / len, (b.y - a.y) / len};
    const GeoPoint n = Normal(a, b, t1 / 2);
    double best = -1;
    GeoSeg chosen{};
    for (float sign : {1.0f, -1.0f}) {
      const GeoPoint foot{c.CX + sign * n.x, c.CY + sign * n.y};
      // The line is 200 plan units long and centred on the web face's foot point, so it reaches
      // this beam's side lines wherever they lie.
      const GeoSeg line{foot.x - 100 * u.x, foot.y - 100 * u.y, foot.x + 100 * u.x, foot.y + 100 * u.y};
      GeoPoint q;
      if (!Cross(sides[0], line, q)) continue;
      // reference is this beam's opposite end, so the face nearer to it is the web face on this
      // beam's side of the other beam.
      const double d = Dist(q, reference);
      if (best < 0 || d < best) {
        best = d;
        chosen = line;
      }
    }
    // When neither web face meets side 0, the end is left as it is.
    if (best < 0) return;
    for (size_t k = 0; k < 2; ++k) {
      GeoPoint q;
      if (Cross(sides[k], chosen, q)) p[base + k] = q;
    }
  }
}

// The beam's half width w is half the horizontal span of its placed section points. The axis is
// moved so that its midpoint sits on the label point.
void BuildBeamOutline(const PlanFloor& pf, SteelFloorWork& f, int32_t index) {
  SteelObjectRec& o = f.Objects[static_cast<size_t>(index)];
  const std::vector<GeoPoint> ring = ObjectRing(f, o);
  // Without a section there is no width to lay out: no plan outline.
  if (ring.empty()) return;
  float lo = 9999, hi = -9999;
  for (const GeoPoint& v : ring) {
    lo = std::min(lo, v.x);
    hi = std::max(hi, v.x);
  }
  const float w = std::fabs(hi - lo) / 2;
  GeoPoint a = PointPos(pf, o.StartPoint), b = PointPos(pf, o.EndPoint);
  // An end point that has no position leaves the outline as it was.
  if (a.x == kPlanNotSet || b.x == kPlanNotSet) return;
  const GeoPoint shift{o.CX - (a.x + b.x) / 2, o.CY - (a.y + b.y) / 2};
  a = {a.x + shift.x, a.y + shift.y};
  b = {b.x + shift.x, b.y + shift.y};
  const GeoPoint n = Normal(a, b, w);
  std::array<GeoPoint, 4> p{GeoPoint{a.x + n.x, a.y + n.y}, GeoPoint{a.x - n.x, a.y - n.y},
                            GeoPoint{b.x + n.x, b.y + n.y}, GeoPoint{b.x - n.x, b.y - n.y}};
  GeoPoint q;
  // When the lines p0→p2 and p1→p3 cross, they are diagonals rather than long edges. Swapping p2
  // and p3 makes them the two parallel sides that TrimBeamEnd cuts.
  if (Cross({p[0].x, p[0].y, p[2].x, p[2].y}, {p[1].x, p[1].y, p[3].x, p[3].y}, q)) std::swap(p[2], p[3]);
  const std::array<GeoSeg, 2> sides{ExtendedSegment(p[0].x, p[0].y, p[2].x, p[2].y, 10),
                                    ExtendedSegment(p[1].x, p[1].y, p[3].x, p[3].y, 10)};
  // The start end is judged against b and the end end against a, that is, the opposite end in each
  // case.
  TrimBeamEnd(pf, f, o.StartConn, true, sides, b, p);
  TrimBeamEnd(pf, f, o.EndConn, false, sides, a, p);
  const GeoSeg axis = ExtendedSegment(a.x, a.y, b.x, b.y, 10);
  // The axis ends are moved to where the axis meets the trimmed end edges, so Length below is the
  // length after trimming.
  if (Cross(axis, {p[0].x, p[0].y, p[1].x, p[1].y}, q)) a = q;
  if (Cross(axis, {p[2].x, p[2].y, p[3].x, p[3].y}, q)) b = q;
  // After this swap the corners run round the beam in order (a+n, a−n, b−n, b+n), so they can be
  // drawn as one closed ring.
  std::swap(p[2], p[3]);
  for (size_t k = 0; k < 4; ++k) {
    o.CornerX[k] = p[k].x;
    o.CornerY[k] = p[k].y;
  }
  o.Length = Hypot(b.x - a.x, b.y - a.y);
}

// The object's outline about its centre, times factor, as outline segments.
std::vector<OutlineSegRec> ObjectOutline(const SteelFloorWork& f, const SteelObjectRec& o, float factor) {
  const std::vector<GeoPoint> ring = ObjectRing(f, o);
  std::vector<OutlineSegRec> segs;
  for (size_t i = 0; i < ring.size(); ++i) {
    const GeoSeg e = Edge(ring, i);
    OutlineSegRec s;
    s.X1 = (e.x1 - o.CX) * factor;
    s.Y1 = (e.y1 - o.CY) * factor;
    s.X2 = (e.x2 - o.CX) * factor;
    s.Y2 = (e.y2 - o.CY) * factor;
    segs.push_back(s);
  }
  return segs;
}

// The panel's thickness text is read in millimetres. Text that is not a number gives 0.
float ThicknessMm(const SteelMode& s) {
  double t = 0;
  return TryTextToReal(s.Panel.Thickness, t) ? static_cast<float>(t) : 0.0f;
}

float LengthCell(const SteelMode& s, size_t k) {
  double v = 0;
  // A panel length in millimetres becomes metres, so "250" gives 0.25; text that is not a number
  // gives 0.
  return TryTextToReal(s.Panel.Lengths[k], v) ? static_cast<float>(v / 1000) : 0.0f;
}

// The kind a member's covering is listed under: 1 柱 for a column; a beam
// 大梁 (3) unless its steel entry is a 小梁 (4) or 片持梁 (5).
int32_t CoveringKind(const PlanFloor& pf, const SteelObjectRec& o) {
  if (o.Kind == 1) return 1;
  // The first member-type entry with the object's name that is of kind 4 or 5 decides the kind.
  // Entries of other kinds are passed over.
  for (const SteelMemberRec& r : pf.MemberTypes)
    if (r.Name == o.Name && (r.Kind == 4 || r.Kind == 5)) return r.Kind;
  return 3;
}

// A covering record as the panel makes it for an object.
SteelCoveringRec PanelRecord(const PlanModel& m, const SteelMode& s, const SteelObjectRec& o, int32_t object) {
  SteelCoveringRec r;
  r.Selected = 1;
  // The kind is looked up on the model's current floor.
  r.Kind = CoveringKind(m.Floor(m.CurFloor), o);
  r.Object = object;
  TakePanelMaterial(m, s, r);
  r.A = LengthCell(s, 0);
  r.B = LengthCell(s, 1);
  r.C = LengthCell(s, 2);
  r.HL = LengthCell(s, 3);
  // The millimetre thickness is stored in metres, so 25 becomes 0.025.
  r.T = ThicknessMm(s) / 1000;
  return r;
}

// Faces from offset segments (hundredths of a metre about the centre).
void AppendFaces(SteelFloorWork& f, SteelCoveringRec& r, const std::vector<OutlineSegRec>& segs, const SteelObjectRec& o) {
  // Each segment gives one face point, its start point taken back into plan units. A segment whose
  // RefState is 1 or more marks the face from that point to the next as covered.
  r.FirstFace = static_cast<int32_t>(f.Faces.size());
  for (const OutlineSegRec& g : segs) {
    SteelPointRec p;
    p.X = g.X1 / 100 + o.CX;
    p.Y = g.Y1 / 100 + o.CY;
    p.Flag = g.RefState >= 1 ? 1 : 0;
    f.Faces.push_back(p);
  }
  r.EndFace = static_cast<int32_t>(f.Faces.size());
}

void Ring(FszCanvas& c, const std::vector<DevPoint>& pts) {
  // A single point, or none, draws nothing. Otherwise the first point is repeated so that the
  // polygon closes.
  if (pts.size() < 2) return;
  std::vector<DevPoint> closed = pts;
  closed.push_back(pts.front());
  c.Polyline(closed);
}

DevPoint PlanPixel(const PlanViewState& v, float x, float y) {
  // Plan units are scaled by PlanScale × 1000 and y is flipped. For example, x=2 with a scale of
  // 0.05 and an origin of 100 gives pixel 200.
  return {static_cast<int32_t>(Round(x * v.PlanScale * 1000)) + v.PlanOriginX,
          static_cast<int32_t>(Round(v.PlanOriginY - y * v.PlanScale * 1000))};
}

void DrawObjectOnPlan(const PlanModel& m, const SteelFloorWork& f, const SteelObjectRec& o, bool outline, FszCanvas& c) {
  if (outline) {
    std::vector<DevPoint> pts;
    for (const GeoPoint& p : ObjectRing(f, o)) pts.push_back(PlanPixel(m.View, p.x, p.y));
    Ring(c, pts);
  }
  // A beam also shows its four trimmed plan corners, as built by BuildBeamOutline.
  if (o.Kind == 2) {
    std::vector<DevPoint> pts;
    for (size_t k = 0; k < 4; ++k) pts.push_back(PlanPixel(m.View, o.CornerX[k], o.CornerY[k]));
    Ring(c, pts);
  }
}

}  // namespace

// ---- objects ----

float SteelWebThickness(const std::string& sizeText, int32_t& type) {
  // type is set on every call, even when no thickness is found.
  type = TypeDigit(sizeText);
  if (type != 4) return 0;
  // A*B*t1*t2 after the "-": the third field of the whole text.
  size_t at = 0;
  for (int k = 0; k < 2; ++k) {
    at = sizeText.find('*', at);
    // A text with fewer than two '*' has no web field and gives 0.
    if (at == std::string::npos) return 0;
    ++at;
  }
  double v = 0;
  const size_t end = sizeText.find('*', at);
  // When there is no third '*', the field runs to the end of the text. The value is read in
  // millimetres and returned in metres, so a field of 6.5 gives 0.0065.
  if (!TryTextToReal(sizeText.substr(at, end == std::string::npos ? std::string::npos : end - at), v)) return 0;
  return static_cast<float>(v / 1000);
}

std::string SteelSizeLabel(const std::string& sizeText) {
  // Everything after the first '-' is shown, or the whole text when it has no dash.
  const size_t dash = sizeText.find('-');
  return "鋼材Size[ " + (dash == std::string::npos ? sizeText : sizeText.substr(dash + 1)) + " ]";
}

std::string SteelGridCrossingText(const PlanModel& m, int32_t pointIndex) {
  std::string first, second;
  bool haveFirst = false;
  // The first two different line names among the nodes that touch the point are collected. The
  // second one found is printed first, and a name that is missing prints as empty.
  for (const CpxNode& n : m.Floor(m.CurFloor).Nodes) {
    if (NodePoint(n.StartPoint) != pointIndex && NodePoint(n.EndPoint) != pointIndex) continue;
    if (!haveFirst) {
      first = n.LineName;
      haveFirst = true;
    } else if (n.LineName != first) {
      second = n.LineName;
      break;
    }
  }
  return "@[ " + second + " , " + first + " ]";
}

void BuildSteelObjects(PlanModel& m, SteelMode& s) {
  SteelFloorWork& f = s.Floor(m.CurFloor);
  const PlanFloor& pf = m.Cur();
  // Only the objects and section points are rebuilt. Coverings and faces stay as they are so that
  // RebuildSteelCoverings can carry them over.
  f.Objects.clear();
  f.Vertices.clear();
  if (f.PlanCovering.size() < pf.PlanObjects.size()) f.PlanCovering.resize(pf.PlanObjects.size(), kPlanNone);
  for (size_t i = 0; i < pf.PlanObjects.size(); ++i) AddSteelObject(pf, f, static_cast<int32_t>(i), m.CurFloor);
  // Beams are outlined only after every object exists, because trimming reads the rings of the
  // members they connect to.
  for (size_t i = 0; i < f.Objects.size(); ++i)
    if (f.Objects[i].Kind != 1) BuildBeamOutline(pf, f, static_cast<int32_t>(i));
  RebuildSteelCoverings(m, s);
}

void ToggleSteelObjectsInRect(PlanModel& m, SteelMode& s, int32_t workMode, GeoPoint a, GeoPoint b) {
  SteelFloorWork& f = s.Floor(m.CurFloor);
  // The last digit of the work mode picks the kind, so 1012 selects beams (2) and 1021 selects
  // columns (1).
  const int32_t kind = workMode % 10;
  const float x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x), y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
  bool any = false;
  for (size_t i = 0; i < f.Objects.size(); ++i) {
    SteelObjectRec& o = f.Objects[i];
    if (o.Kind != kind) continue;
    for (const GeoPoint& v : ObjectRing(f, o)) {
      if (v.x < x1 || v.x > x2 || v.y < y1 || v.y > y2) continue;
      // One toggle per object, however many of its vertices lie inside.
      o.Chosen = o.Chosen == 1 ? 0 : 1;
      // Selected ends up on the last object that was toggled.
      s.Selected = static_cast<int32_t>(i);
      any = true;
      break;
    }
  }
  // A rectangle over no object picks nothing.
  if (any) s.PickActive = true;
  SyncSteelCoveringFlags(m, s);
}

void SyncSteelCoveringFlags(PlanModel& m, SteelMode& s) {
  SteelFloorWork& f = s.Floor(m.CurFloor);
  for (SteelCoveringRec& r : f.Coverings)
    r.Selected = ValidObject(f, r.Object) && f.Objects[static_cast<size_t>(r.Object)].Chosen == 1 ? 1 : 0;
}

bool HoverSteelObject(PlanModel& m, SteelMode& s, int32_t workMode, float x, float y) {
  SteelFloorWork& f = s.Floor(m.CurFloor);
  s.HoverHit = false;
  // Work modes other than these four give kind 0, which makes the loop below match nothing.
  const int32_t kind = (workMode == 1011 || workMode == 1021) ? 1 : (workMode == 1012 || workMode == 1022) ? 2 : 0;
  int32_t hit = -1;
  for (size_t i = 0; i < f.Objects.size() && kind != 0; ++i) {
    const SteelObjectRec& o = f.Objects[i];
    // The first object of the right kind whose centre lies within 0.3 plan units of the pointer is
    // the hit.
    if (o.Kind == kind && Hypot(o.CX - x, o.CY - y) < 0.3f) {
      hit = static_cast<int32_t>(i);
      break;
    }
  }
  bool changed = false;
  if (hit >= 0) {
    s.HoverHit = true;
    const SteelObjectRec& o = f.Objects[static_cast<size_t>(hit)];
    // When the pick first lands on an object that is not chosen, the remembered chosen object is
    // dropped.
    if (!s.PickActive && hit != s.Selected) {
      s.PickActive = true;
      if (o.Chosen == 0) s.Chosen = kPlanNone;
      changed = true;
    }
    if (hit != s.Selected) changed = true;
    s.Selected = hit;
    if (o.Chosen == 1) s.Chosen = hit;
  } else if (s.PickActive) {
    s.PickActive = false;
    s.Selected = kPlanNone;
    changed = true;
  }
  return changed;
}

bool ClickSteelObject(PlanModel& m, SteelMode& s) {
  SteelFloorWork& f = s.Floor(m.CurFloor);
  if (!s.PickActive || !ValidObject(f, s.Selected)) return false;
  SteelObjectRec& o = f.Objects[static_cast<size_t>(s.Selected)];
  // A click flips the hovered object. Choosing it makes it the remembered chosen object, and
  // unchoosing it leaves s.Chosen unchanged.
  o.Chosen = o.Chosen != 0 ? 0 : 1;
  if (o.Chosen == 1) s.Chosen = s.Selected;
  SyncSteelCoveringFlags(m, s);
  s.PreviewPicks = 0;
  return true;
}

void SelectFirstFlaggedSteelObject(PlanModel& m, SteelMode& s) {
  SteelFloorWork& f = s.Floor(m.CurFloor);
  // Values from kPlanNoneLimit up mean that no chosen object is remembered, so the first flagged
  // object is taken instead.
  if (s.Chosen >= kPlanNoneLimit) {
    for (size_t i = 0; i < f.Objects.size(); ++i)
      if (f.Objects[i].Chosen == 1) {
        s.Selected = s.Chosen = static_cast<int32_t>(i);
        s.PickActive = true;
        break;
      }
  } else {
    s.Selected = s.Chosen;
    s.PickActive = ValidObject(f, s.Selected);
  }
  // Without Keep, every flag is cleared afterwards. Selected and PickActive remain, so the object
  // stays shown in the panel.
  if (!s.Panel.Keep) {
    ClearSteelObjectFlags(m, s);
    ClearSteelCoveringFlags(m, s);
  }
}

void ClearSteelObjectFlags(PlanModel& m, SteelMode& s) {
  s.Chosen = kPlanNone;
  for (SteelObjectRec& o : s.Floor(m.CurFloor).Objects) o.Chosen = 0;
}

void ClearSteelCoveringFlags(PlanModel& m, SteelMode& s) {
  for (SteelCoveringRec& r : s.Floor(m.CurFloor).Coverings) r.Selected = 0;
}

void RotateSteelSection90(PlanModel& m, SteelMode& s) {
  SteelFloorWork& f = s.Floor(m.CurFloor);
  for (size_t i = 0; i < f.Objects.size(); ++i) {
    SteelObjectRec& o = f.Objects[i];
    if (o.Chosen != 1) continue;
    for (int32_t v = o.FirstVertex; v < o.EndVertex && ValidIndex(v, f.Vertices.size()); ++v) {
      SteelPointRec& p = f.Vertices[static_cast<size_t>(v)];
      const float x = p.X, y = p.Y;
      // Each point turns a quarter turn anticlockwise about the centre: a point 1 unit to the
      // right of the centre moves 1 unit above it.
      p.X = o.CX - (y - o.CY);
      p.Y = o.CY + (x - o.CX);
    }
    std::string hv;
    // H and V swap places and any other character is dropped. The count stops at 10000 characters.
    for (size_t k = 0; k < o.HV.size() && k < 10000; ++k) {
      if (o.HV[k] == 'H') hv += 'V';
      if (o.HV[k] == 'V') hv += 'H';
    }
    o.HV = hv;
    // The object's coverings are deleted from the back, so that each deletion's renumbering leaves
    // the indexes still to be visited unchanged.
    for (int32_t c = static_cast<int32_t>(f.Coverings.size()) - 1; c >= 0; --c)
      if (f.Coverings[static_cast<size_t>(c)].Object == static_cast<int32_t>(i)) DeleteSteelCovering(f, c);
  }
}

// ---- the section sketch ----

void InitSteelSectionSides(SteelMode& s, int32_t width, int32_t height) {
  // The sides start as a unit square about the centre, and every side starts switched on (State
  // 1).
  static constexpr float kCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (size_t k = 0; k < 4; ++k) {
    SteelPointRec& p = s.Sides[k];
    p = SteelPointRec{};
    p.State = 1;
    p.X = kCorners[k][0];
    p.Y = kCorners[k][1];
    // X2,Y2 is the sum of the side's two corners, which is twice its midpoint. For side 0 that is
    // (0, −1), a point outside the square beyond the middle of the side.
    p.X2 = kCorners[k][0] + kCorners[(k + 1) % 4][0];
    p.Y2 = kCorners[k][1] + kCorners[(k + 1) % 4][1];
  }
  s.SketchCX = width / 2;
  s.SketchCY = height / 2;
  // The square spans the box less 40 pixels along its shorter side, so
  // that a box lower than it is wide shows every side whole.
  s.SketchScale = static_cast<float>(std::min(width, height) - 40) / 1000.0f;
}

void DrawSteelSectionSides(const SteelMode& s, FszCanvas& c) {
  // k is pixels per unit. A box 440 by 300 gives a scale of 0.26, so the square is 260 pixels
  // wide.
  const float k = s.SketchScale * 1000;
  for (size_t i = 0; i < 4; ++i) {
    const SteelPointRec& a = s.Sides[i];
    const SteelPointRec& b = s.Sides[(i + 1) % 4];
    // A hovered side is red, a side that is on is blue, and a side that is off is yellow.
    c.SetPen(a.Mark == 1 ? kRed : a.State == 1 ? kBlue : kYellow);
    c.Polyline({{static_cast<int32_t>(Round(a.X * k)) + s.SketchCX, s.SketchCY - static_cast<int32_t>(Round(a.Y * k))},
                {static_cast<int32_t>(Round(b.X * k)) + s.SketchCX, s.SketchCY - static_cast<int32_t>(Round(b.Y * k))}});
  }
}

bool HoverSteelSectionSide(SteelMode& s, int32_t x, int32_t y) {
  s.HoverHit = false;
  if (s.SketchScale <= 0) return false;
  const float k = s.SketchScale * 1000;
  const float px = static_cast<float>(x - s.SketchCX) / k, py = static_cast<float>(s.SketchCY - y) / k;
  // d × k works out to 3 pixels at any scale, so the probe is a small X 3 pixels each way around
  // the pointer.
  const float d = 0.003f / s.SketchScale;
  int32_t hit = -1;
  for (const GeoSeg& probe : {GeoSeg{px - d, py - d, px + d, py + d}, GeoSeg{px + d, py - d, px - d, py + d}}) {
    for (size_t i = 0; i < 4 && hit < 0; ++i) {
      const SteelPointRec& a = s.Sides[i];
      const SteelPointRec& b = s.Sides[(i + 1) % 4];
      GeoPoint q;
      if (Cross(probe, {a.X, a.Y, b.X, b.Y}, q)) hit = static_cast<int32_t>(i);
    }
    if (hit >= 0) break;
  }
  s.HoverHit = hit >= 0;
  for (size_t i = 0; i < 4; ++i) s.Sides[i].Mark = static_cast<int32_t>(i) == hit ? 1 : 0;
  // The marks are reset on every move, and the result is true whenever the sketch has a scale, so
  // the caller always redraws.
  return true;
}

void ToggleSteelSectionSide(SteelMode& s) {
  // Only the hovered side flips between off (0) and on (1).
  for (SteelPointRec& p : s.Sides)
    if (p.Mark == 1 && (p.State == 0 || p.State == 1)) p.State = 1 - p.State;
}

void ApplySectionSidesToOutline(std::array<SteelPointRec, 4>& sides, std::vector<OutlineSegRec>& segs) {
  // The outline's size comes from the bounding box of the segment start points.
  float lox = 0, hix = 0, loy = 0, hiy = 0;
  for (size_t j = 0; j < segs.size(); ++j) {
    if (j == 0 || segs[j].X1 < lox) lox = segs[j].X1;
    if (j == 0 || segs[j].X1 > hix) hix = segs[j].X1;
    if (j == 0 || segs[j].Y1 < loy) loy = segs[j].Y1;
    if (j == 0 || segs[j].Y1 > hiy) hiy = segs[j].Y1;
  }
  const float w = hix - lox, h = hiy - loy;
  // The sides are overwritten in place with a frame 1.2 times the outline's width and height. For
  // an outline 20 wide and 40 high, side 0's corner is (−12, −24) and its probe point is (0, −48).
  static constexpr float kFrame[4][2] = {{-0.6f, -0.6f}, {0.6f, -0.6f}, {0.6f, 0.6f}, {-0.6f, 0.6f}};
  for (size_t k = 0; k < 4; ++k) {
    sides[k].Mark = 0;
    sides[k].X = kFrame[k][0] * w;
    sides[k].Y = kFrame[k][1] * h;
  }
  for (size_t k = 0; k < 4; ++k) {
    sides[k].X2 = sides[k].X + sides[(k + 1) % 4].X;
    sides[k].Y2 = sides[k].Y + sides[(k + 1) % 4].Y;
  }
  // From each side's outer point a line is drawn to the middle of segment j. When no other segment
  // blocks it, segment j faces that side and takes the side's on/off state. A later side overrides
  // an earlier one, and a segment no side can see keeps its RefState.
  for (const SteelPointRec& side : sides)
    for (size_t j = 0; j < segs.size(); ++j) {
      const OutlineSegRec& next = segs[(j + 1) % segs.size()];
      const GeoSeg probe{side.X2, side.Y2, (segs[j].X1 + next.X1) / 2, (segs[j].Y1 + next.Y1) / 2};
      bool blocked = false;
      for (size_t i = 0; i < segs.size() && !blocked; ++i) {
        GeoPoint q;
        blocked = i != j && Cross(probe, {segs[i].X1, segs[i].Y1, segs[i].X2, segs[i].Y2}, q);
      }
      if (!blocked) segs[j].RefState = side.State == 1 ? 1 : -1;
    }
}

void ReadSectionSidesFromFaces(std::array<SteelPointRec, 4>& sides, const SteelFloorWork& f, int32_t covering) {
  if (!ValidIndex(covering, f.Coverings.size())) return;
  // The old face ring is read back here, so the sides saved in its flags can be given to a fresh
  // outline.
  const std::vector<GeoPoint> ring = FaceRing(f, f.Coverings[static_cast<size_t>(covering)]);
  float lox = 9999, hix = -9999, loy = 9999, hiy = -9999;
  for (const GeoPoint& p : ring) {
    lox = std::min(lox, p.x);
    hix = std::max(hix, p.x);
    loy = std::min(loy, p.y);
    hiy = std::max(hiy, p.y);
  }
  const float cx = (lox + hix) / 2, cy = (loy + hiy) / 2;
  // The four probes come in from outside, from below, the right, above and the left, in the same
  // order as sides 0–3 of the square. They assume face coordinates within ±500.
  const std::array<GeoSeg, 4> probes{GeoSeg{cx, -500, cx, 500}, GeoSeg{500, cy, -500, cy}, GeoSeg{cx, 500, cx, -500},
                                     GeoSeg{-500, cy, 500, cy}};
  for (size_t k = 0; k < 4; ++k) {
    sides[k] = SteelPointRec{};
    sides[k].State = 1;
    double best = -1;
    for (size_t i = 0; ring.size() >= 2 && i < ring.size(); ++i) {
      GeoPoint q;
      if (!Cross(probes[k], Edge(ring, i), q)) continue;
      // The crossing nearest the probe's start is the outermost face on that side, and its flag
      // becomes the side's state. A side with no crossing stays on.
      const double d = Dist(q, {probes[k].x1, probes[k].y1});
      if (best < 0 || d < best) {
        best = d;
        sides[k].State = f.Faces[static_cast<size_t>(f.Coverings[static_cast<size_t>(covering)].FirstFace) + i].Flag == 1;
      }
    }
  }
}

// ---- coverings ----

bool MemberCoveringsFull(const SteelFloorWork& f, int32_t object) {
  const auto n = std::count_if(f.Coverings.begin(), f.Coverings.end(),
                               [object](const SteelCoveringRec& r) { return r.Object == object; });
  // Once a member has kCoveringsPerMember coverings, the message is shown and the caller skips
  // that member.
  if (n < kCoveringsPerMember) return false;
  ShowMessage(kCoveringsFullMessage);
  return true;
}

std::pair<std::string, std::string> SplitMaterialText(const std::string& text) {
  // "X<Y>" splits into {"X", "Y"}. With no '<' the whole text is the name; with no '>' the unit
  // runs to the end.
  const size_t lt = text.find('<');
  if (lt == std::string::npos) return {text, ""};
  const size_t gt = text.find('>', lt);
  return {text.substr(0, lt), text.substr(lt + 1, gt == std::string::npos ? std::string::npos : gt - lt - 1)};
}

void TakePanelMaterial(const PlanModel& m, const SteelMode& s, SteelCoveringRec& r) {
  r.Material = s.Panel.MaterialItem;
  const auto [abbrev, unit] = SplitMaterialText(s.Panel.MaterialText);
  r.Abbrev = abbrev;
  // The first master entry with the same abbreviation supplies the name, spec, work type and
  // price. When none matches, those fields keep whatever the record already held.
  for (const EMMasterRec& e : m.EMMasterList)
    if (e.Abbrev == r.Abbrev) {
      r.MatName = e.Name;
      r.Spec = e.Spec;
      r.WorkType = e.WorkType;
      r.SetPrice(e.Price());
      break;
    }
  r.Unit = unit;
}

float CoveringDeduction(const SteelFloorWork& f, const SteelCoveringRec& r) {
  const std::vector<GeoPoint> ring = FaceRing(f, r);
  float sum = 0;
  for (size_t i = 0; i < ring.size(); ++i)
    if (f.Faces[static_cast<size_t>(r.FirstFace) + i].Flag == 0) {
      const GeoSeg e = Edge(ring, i);
      sum += Hypot(e.x2 - e.x1, e.y2 - e.y1) + r.T;
    }
  return sum;
}

void SetCoveringFormula(SteelFloorWork& f, int32_t covering) {
  if (!ValidIndex(covering, f.Coverings.size())) return;
  SteelCoveringRec& r = f.Coverings[static_cast<size_t>(covering)];
  if (!ValidObject(f, r.Object)) return;
  const SteelObjectRec& o = f.Objects[static_cast<size_t>(r.Object)];
  const bool column = o.Kind == 1;
  // The box types (5) have no web; every other type takes the I-section's.
  std::string base = TypeDigit(o.SizeText) == 5 ? (column ? "((A+B)*2+4*t)*H" : "((A+B)*2+4*t)*L")
                                                 : (column ? kColumnFormula : kBeamFormula);
  const float product = CoveringDeduction(f, r) * o.Length;
  // The uncovered length times the member length is subtracted only when it exceeds 1. For
  // example, 0.35 × 6 appends "-" followed by 2.1 as FormatUp2 writes it.
  if (std::fabs(product) > 1) base += "-" + FormatUp2(product);
  r.Formula = CutToBytes(base, 30);
}

void CreateSteelCoverings(PlanModel& m, SteelMode& s) {
  SteelFloorWork& f = s.Floor(m.CurFloor);
  const float t = ThicknessMm(s);
  for (size_t i = 0; i < f.Objects.size(); ++i) {
    const SteelObjectRec& o = f.Objects[i];
    // Objects without section points are skipped, since they have no outline to cover.
    if (o.Chosen != 1 || o.EndVertex <= o.FirstVertex) continue;
    if (MemberCoveringsFull(f, static_cast<int32_t>(i))) continue;
    std::vector<OutlineSegRec> segs = ObjectOutline(f, o, 100);
    // t/20 turns millimetres into hundredths of a metre and halves the result, so a 25 mm board
    // moves the outline out by 1.25 (12.5 mm).
    OffsetClosedOutline(segs, t / 20);
    SteelCoveringRec r = PanelRecord(m, s, o, static_cast<int32_t>(i));
    // The member points at the index this record will have once it is pushed, which is the current
    // count.
    SetPlanCovering(f, static_cast<int32_t>(i), static_cast<int32_t>(f.Coverings.size()));
    ApplySectionSidesToOutline(s.Sides, segs);
    // Only the plain formula is set here. The deduction for faces left off is added later by
    // SetCoveringFormula.
    r.Formula = o.Kind == 1 ? kColumnFormula : kBeamFormula;
    AppendFaces(f, r, segs, o);
    f.Coverings.push_back(r);
  }
}

void ApplySteelCoveringFaces(PlanModel& m, SteelMode& s) {
  SteelFloorWork& f = s.Floor(m.CurFloor);
  for (size_t c = 0; c < f.Coverings.size(); ++c) {
    SteelCoveringRec& r = f.Coverings[c];
    if (r.Selected == 0 || !ValidObject(f, r.Object)) continue;
    // Without Keep, a covering is deselected once it has been handled.
    if (!s.Panel.Keep) r.Selected = 0;
    const SteelObjectRec& o = f.Objects[static_cast<size_t>(r.Object)];
    const std::vector<GeoPoint> ring = FaceRing(f, r);
    std::vector<OutlineSegRec> segs;
    for (size_t i = 0; i < ring.size(); ++i) {
      const GeoSeg e = Edge(ring, i);
      OutlineSegRec g;
      g.X1 = (e.x1 - o.CX) * 100;
      g.Y1 = (e.y1 - o.CY) * 100;
      g.X2 = (e.x2 - o.CX) * 100;
      g.Y2 = (e.y2 - o.CY) * 100;
      // 9999 marks segments that no side can see. The flag loop below leaves their faces
      // unchanged.
      g.RefState = 9999;
      segs.push_back(g);
    }
    ApplySectionSidesToOutline(s.Sides, segs);
    for (size_t i = 0; i < segs.size(); ++i) {
      uint8_t& flag = f.Faces[static_cast<size_t>(r.FirstFace) + i].Flag;
      // With SketchTag 0 the sketch only switches faces on, and with SketchTag 1 it only switches
      // them off. The faces it does not reach keep their flags.
      if (s.SketchTag == 0 && segs[i].RefState == 1) flag = 1;
      if (s.SketchTag == 1 && segs[i].RefState == -1) flag = 0;
    }
    SetCoveringFormula(f, static_cast<int32_t>(c));
  }
}

void UpdateSteelCoverings(PlanModel& m, SteelMode& s, int32_t floor, const std::string& formula, int32_t row,
                          const std::vector<int32_t>& listed) {
  SteelFloorWork& f = s.Floor(floor);
  for (size_t i = 0; i < f.Objects.size(); ++i) {
    SteelObjectRec& o = f.Objects[i];
    if (o.Chosen != 1) continue;
    SteelCoveringRec r = PanelRecord(m, s, o, static_cast<int32_t>(i));
    r.Name = CutToBytes(o.Name, 20);
    r.Formula = CutToBytes(formula, 30);
    // A row outside the listed indexes adds a new covering, provided the member still has room.
    // Otherwise the covering that the row lists is replaced with the panel's record.
    if (row < 0 || static_cast<size_t>(row) >= listed.size()) {
      if (!MemberCoveringsFull(f, static_cast<int32_t>(i))) f.Coverings.push_back(r);
    }
    else if (ValidIndex(listed[static_cast<size_t>(row)], f.Coverings.size()))
      f.Coverings[static_cast<size_t>(listed[static_cast<size_t>(row)])] = r;
    // Each chosen object is handled once and then unchosen.
    o.Chosen = 0;
  }
}

void DeleteSteelCovering(SteelFloorWork& f, int32_t covering) {
  if (!ValidIndex(covering, f.Coverings.size())) return;
  // The record is copied because the erase below would leave a reference to it pointing at the
  // wrong element.
  const SteelCoveringRec gone = f.Coverings[static_cast<size_t>(covering)];
  const int32_t first = std::clamp<int32_t>(gone.FirstFace, 0, static_cast<int32_t>(f.Faces.size()));
  const int32_t end = std::clamp<int32_t>(gone.EndFace, first, static_cast<int32_t>(f.Faces.size()));
  const int32_t run = end - first;
  f.Faces.erase(f.Faces.begin() + first, f.Faces.begin() + end);
  for (SteelCoveringRec& r : f.Coverings)
    if (run > 0 && r.FirstFace >= end) {
      r.FirstFace -= run;
      r.EndFace -= run;
    }
  f.Coverings.erase(f.Coverings.begin() + covering);
  // The members' covering indexes follow the list down.
  auto follow = [covering](int32_t& k) {
    // For example, when covering 2 is deleted, a member that pointed at 2 now points at nothing
    // and one that pointed at 3 now points at 2.
    if (k == covering) k = kPlanNone;
    else if (k > covering && k < kPlanNoneLimit) --k;
  };
  for (int32_t& k : f.PlanCovering) follow(k);
  for (SteelObjectRec& o : f.Objects) follow(o.Covering);
}

void RebuildSteelCoverings(PlanModel& m, SteelMode& s) {
  SteelFloorWork& f = s.Floor(m.CurFloor);
  std::vector<SteelCoveringRec> records;
  // The new faces are gathered on the side because ReadSectionSidesFromFaces still needs the old
  // Faces and old ranges until every record has been handled.
  std::vector<SteelPointRec> faces;
  // Only the covering each member points at is kept; the kept ones are
  // numbered again without gaps.
  for (size_t i = 0; i < f.Coverings.size(); ++i) {
    SteelCoveringRec r = f.Coverings[i];
    // Wall coverings belong to the wall's section, not to an outline.
    if (r.Kind == 7) {
      // A wall covering keeps its record but gets an empty face range.
      r.FirstFace = r.EndFace = static_cast<int32_t>(faces.size());
      records.push_back(r);
      continue;
    }
    int32_t obj = -1;
    // The first object pointing at covering i owns it. A covering that no object points at is
    // dropped.
    for (size_t k = 0; k < f.Objects.size(); ++k)
      if (f.Objects[k].Covering == static_cast<int32_t>(i)) {
        obj = static_cast<int32_t>(k);
        break;
      }
    if (obj < 0) continue;
    const int32_t index = static_cast<int32_t>(records.size());
    SteelObjectRec& o = f.Objects[static_cast<size_t>(obj)];
    o.Covering = index;
    if (f.PlanCovering.size() <= static_cast<size_t>(obj)) f.PlanCovering.resize(static_cast<size_t>(obj) + 1, kPlanNone);
    f.PlanCovering[static_cast<size_t>(obj)] = index;
    r.Object = obj;
    std::vector<OutlineSegRec> segs = ObjectOutline(f, o, 100);
    float p = 0;
    // p is the section's perimeter in plan units, before the outline is moved out by the board.
    for (const OutlineSegRec& g : segs) p += Hypot(g.X2 - g.X1, g.Y2 - g.Y1) / 100;
    // T is in metres, so ×1000/20 gives half the thickness in hundredths of a metre, as in
    // CreateSteelCoverings.
    OffsetClosedOutline(segs, r.T * 1000 / 20);
    std::array<SteelPointRec, 4> sides{};
    ReadSectionSidesFromFaces(sides, f, static_cast<int32_t>(i));
    ApplySectionSidesToOutline(sides, segs);
    r.FirstFace = static_cast<int32_t>(faces.size());
    for (const OutlineSegRec& g : segs) {
      SteelPointRec q;
      q.X = g.X1 / 100 + o.CX;
      q.Y = g.Y1 / 100 + o.CY;
      q.Flag = g.RefState >= 1 ? 1 : 0;
      faces.push_back(q);
    }
    r.EndFace = static_cast<int32_t>(faces.size());
    // A is the section height, B its width, C its perimeter and HL the member length. These
    // replace the panel values the record held.
    r.A = o.SectionHeight;
    r.B = o.Width;
    r.C = p;
    r.HL = o.Length;
    records.push_back(r);
  }
  f.Coverings = std::move(records);
  f.Faces = std::move(faces);
  // The formulas are set only after Faces is replaced, because the deduction reads the new face
  // flags.
  for (size_t c = 0; c < f.Coverings.size(); ++c)
    if (f.Coverings[c].Kind != 7) SetCoveringFormula(f, static_cast<int32_t>(c));
}

// ---- drawings ----

void DrawSteelObjectsOnPlan(const PlanModel& m, const SteelMode& s, FszCanvas& c) {
  if (s.Floors.size() <= static_cast<size_t>(m.CurFloor)) return;
  const SteelFloorWork& f = s.Floors[static_cast<size_t>(m.CurFloor)];
  for (const SteelCoveringRec& r : f.Coverings) {
    // Only coverings of the panel's material are drawn. Faces that are on are blue and faces that
    // are off are yellow.
    if (r.Material != s.Panel.MaterialItem) continue;
    const std::vector<GeoPoint> ring = FaceRing(f, r);
    for (size_t i = 0; i < ring.size(); ++i) {
      const GeoSeg e = Edge(ring, i);
      c.SetPen(f.Faces[static_cast<size_t>(r.FirstFace) + i].Flag == 1 ? kBlue : kYellow);
      c.Polyline({PlanPixel(m.View, e.x1, e.y1), PlanPixel(m.View, e.x2, e.y2)});
    }
  }
  c.SetPen(kGrey);
  for (const SteelObjectRec& o : f.Objects)
    if (o.SizeValue > 99 && o.Kind != s.TargetKind) DrawObjectOnPlan(m, f, o, o.Kind != 2, c);
  if (s.Panel.TargetItem != -1)
    for (const SteelObjectRec& o : f.Objects)
      if (o.SizeValue > 99 && o.Kind == s.TargetKind) {
        c.SetPen(o.Chosen == 1 ? kRed : kGreen);
        DrawObjectOnPlan(m, f, o, true, c);
      }
  // The object under the pointer: yellow until it is chosen.
  if (s.PickActive && ValidObject(f, s.Selected)) {
    const SteelObjectRec& o = f.Objects[static_cast<size_t>(s.Selected)];
    c.SetPen(o.Chosen == 1 ? kRed : kYellow);
    DrawObjectOnPlan(m, f, o, true, c);
  }
}

void DrawSelectedSteelObject(const PlanModel& m, SteelMode& s, FszCanvas& c, int32_t width, int32_t height) {
  if (!s.PickActive) return;
  SteelFloorWork& f = s.Floor(m.CurFloor);
  if (!ValidObject(f, s.Selected)) return;
  const SteelObjectRec& o = f.Objects[static_cast<size_t>(s.Selected)];
  // Current and the panel centre and scale are stored here for DrawSteelCoveringFaces.
  s.Current = s.Selected;
  const std::vector<GeoPoint> ring = ObjectRing(f, o);
  float lox = 9999, hix = -9999, loy = 9999, hiy = -9999;
  for (const GeoPoint& p : ring) {
    lox = std::min(lox, p.x);
    hix = std::max(hix, p.x);
    loy = std::min(loy, p.y);
    hiy = std::max(hiy, p.y);
  }
  const float extent = std::max(hix - lox, hiy - loy);
  // An object without an extent has nothing to fit.
  if (ring.empty() || extent <= 0) return;
  s.PanelCX = width / 2;
  s.PanelCY = height / 2;
  // The larger extent of the ring fills the width less 80 pixels. An extent of 0.4 in a box 480
  // wide gives a scale of 1.0, or 400 pixels.
  s.PanelScale = static_cast<float>(width - 80) / (extent * 1000);
  c.SetPen(o.Chosen == 1 ? kRed : kGreen);
  const float k = s.PanelScale * 1000;
  std::vector<DevPoint> pts;
  for (const GeoPoint& p : ring)
    pts.push_back({static_cast<int32_t>(Round((p.x - o.CX) * k)) + s.PanelCX,
                   s.PanelCY - static_cast<int32_t>(Round((p.y - o.CY) * k))});
  Ring(c, pts);
  // The preview points are already in pixels and are drawn as they are, in black.
  if (!s.Preview.empty()) {
    c.SetPen(kBlack);
    Ring(c, s.Preview);
  }
}

void DrawSteelCoveringFaces(const PlanModel& m, const SteelMode& s, FszCanvas& c, int32_t material) {
  // This depends on DrawSelectedSteelObject having set PanelScale and Current.
  if (!s.PickActive || s.PanelScale <= 0 || s.Floors.size() <= static_cast<size_t>(m.CurFloor)) return;
  const SteelFloorWork& f = s.Floors[static_cast<size_t>(m.CurFloor)];
  if (!ValidObject(f, s.Current)) return;
  const SteelObjectRec& o = f.Objects[static_cast<size_t>(s.Current)];
  const float k = s.PanelScale * 1000;
  // The points are placed about Current's centre with the same mapping as the fitted ring, so the
  // faces line up with it.
  auto px = [&](float x, float y) {
    return DevPoint{static_cast<int32_t>(Round((x - o.CX) * k)) + s.PanelCX,
                    s.PanelCY - static_cast<int32_t>(Round((y - o.CY) * k))};
  };
  c.SetPen(kBlue);
  for (const SteelCoveringRec& r : f.Coverings) {
    if (r.Object != s.Selected || r.Material != material) continue;
    const std::vector<GeoPoint> ring = FaceRing(f, r);
    for (size_t i = 0; i < ring.size(); ++i) {
      // Only faces that are on are drawn.
      if (f.Faces[static_cast<size_t>(r.FirstFace) + i].Flag == 0) continue;
      const GeoSeg e = Edge(ring, i);
      c.Polyline({px(e.x1, e.y1), px(e.x2, e.y2)});
    }
  }
}

}  // namespace vorb
