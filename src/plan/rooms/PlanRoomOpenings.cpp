/*
 * Previews, places and deletes openings in the wall body of a chosen room line. TrackOpening runs
 * on each pointer move: it builds the four preview sides from the list item's width and marks the
 * opening under the pointer. PlaceOrDeleteOpening runs on release: it deletes marked openings
 * after confirmation, or appends a fitting to FixAll and an opening holding its index. A placement
 * uses the preview from the last move. The geometry helpers hand their results through the globals
 * CpxWorkLine and CircleHits, so each result is copied before the next call.
 */
#include "plan/rooms/PlanRoomOpenings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Numerics.h"
#include "common/PlanHelpers.h"
#include "common/UserIO.h"

namespace vorb {

namespace {

constexpr int32_t kFullHeightKind = 2, kSillKind = 5;

// Coordinates of 9000 and above stand for a missing point.
bool Exists(float x) { return x < 9000; }

// The extent of a fitting of width W on face G (start S, end E) for the
// pointer P: W wide and centred on P's foot, or flush against the end of G
// nearer to P when it would reach past it. False when the face does not
// take it (no foot, or the face is shorter than W).
bool ExtentOnFace(const GeoSeg& g, const GeoPoint& p, float width, GeoSeg& out) {
  GeoPoint foot;
  if (!FootOn(g, p, 10, foot)) return false;
  const GeoPoint s{g.x1, g.y1}, e{g.x2, g.y2};
  CpxWorkLine = g;
  IntersectCircleWorkLine(foot.x, foot.y, width / 2);
  const GeoPoint c1{CircleHits.x1, CircleHits.y1}, c2{CircleHits.x2, CircleHits.y2};
  // Both circle hits were found: the extent is W wide, centred on the foot.
  if (Exists(c1.x) && Exists(c2.x)) {
    out = Dist(c1, s) < Dist(c2, e) ? GeoSeg{c1.x, c1.y, c2.x, c2.y} : GeoSeg{c2.x, c2.y, c1.x, c1.y};
    return true;
  }
  // Otherwise the extent starts at the end of the face nearer the pointer and runs W along the
  // face.
  const bool atStart = Dist(p, s) < Dist(p, e);
  const GeoPoint end = atStart ? s : e;
  CpxWorkLine = g;
  IntersectCircleWorkLine(end.x, end.y, width);
  GeoPoint q{CircleHits.x1, CircleHits.y1};
  if (!Exists(q.x)) q = {CircleHits.x2, CircleHits.y2};
  // An opening wider than the face is refused.
  if (!Exists(q.x)) return false;
  q = SnapTo(q, s, 0.05f);
  out = atStart ? GeoSeg{s.x, s.y, q.x, q.y} : GeoSeg{q.x, q.y, e.x, e.y};
  return true;
}

// The four sides of the opening across wall body b of room line l.
bool PreviewSides(const CpxRoomLine& l, const CpxRoomWall& b, const GeoPoint& p, float width,
                  std::vector<GeoSeg>& sides) {
  const GeoSeg n = SegOf(l);
  GeoSeg f{b.X[1], b.Y[1], b.X[2], b.Y[2]};
  // The far face cut to the extent of the room line.
  for (int end = 0; end < 2; ++end) {
    // Each end of the far face moves to where the perpendicular from the room line's end meets the
    // face lengthened by 10; with no meeting point that end stays.
    const GeoPoint at = end == 0 ? GeoPoint{n.x1, n.y1} : GeoPoint{n.x2, n.y2};
    ExtendSegment(f.x1, f.y1, f.x2, f.y2, 10);
    const GeoSeg longer = CpxWorkLine;
    MakePerpendicularLine(f.x1, f.y1, f.x2, f.y2, at.x, at.y);
    const GeoSeg perp = CpxWorkLine;
    GeoPoint q;
    if (!IntersectSegments(perp, longer, q)) continue;
    (end == 0 ? f.x1 : f.x2) = q.x;
    (end == 0 ? f.y1 : f.y2) = q.y;
  }
  GeoSeg nearExt, farExt;
  if (!ExtentOnFace(n, p, width, nearExt) || !ExtentOnFace(f, p, width, farExt)) return false;
  const GeoPoint a{nearExt.x1, nearExt.y1}, bb{nearExt.x2, nearExt.y2};
  const GeoPoint a2{farExt.x1, farExt.y1}, b2{farExt.x2, farExt.y2};
  // The sides run near start to far start, along the far face, far end to near end, and back;
  // their second points are the corners an opening keeps.
  sides = {{a.x, a.y, a2.x, a2.y}, {a2.x, a2.y, b2.x, b2.y}, {b2.x, b2.y, bb.x, bb.y}, {bb.x, bb.y, a.x, a.y}};
  return true;
}

// The width text of a fitting item: between the first "[" and the first
// "x" after it.
std::string WidthText(const std::string& item) {
  const size_t open = item.find('[');
  const size_t from = open == std::string::npos ? item.size() : open + 1;
  // Example: "D1[0.900x2.000]" gives "0.900"; an item without "[" gives an empty text.
  const size_t x = item.find('x', from);
  return item.substr(from, x == std::string::npos ? std::string::npos : x - from);
}

// The selected line of the opening tool, -1 when st.HoverOwner names none.
int32_t ChosenLine(const RoomWork& w, const RoomModeState& st) {
  if (st.HoverOwner < 0 || st.HoverOwner >= static_cast<int32_t>(w.Lines.size())) return -1;
  return st.HoverOwner;
}

}  // namespace

std::string DeleteOpeningQuestion(const std::string& name) {
  return "【" + name + "】が赤色表示の開口です。削除されます。実行しますか？";
}

bool ReadRoomNumber(const std::string& text, float& v) {
  double d = 0;
  if (!TryTextToReal(text, d)) {
    ShowError(NotRealMessage(text));
    return false;
  }
  v = static_cast<float>(d);
  return true;
}

bool ReadOpeningItem(const std::string& item, std::string& name, float& width) {
  // The name is the text before "[", or the whole item, cut to 12 bytes.
  name = CutToBytes(item.substr(0, item.find('[')), 12);
  return ReadRoomNumber(WidthText(item), width);
}

GeoSeg SegOf(const CpxRoomLine& l) { return {l.X1, l.Y1, l.X2, l.Y2}; }

float Dist(const GeoPoint& a, const GeoPoint& b) {
  return static_cast<float>(std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y));
}

bool FootOn(const GeoSeg& g, const GeoPoint& p, float ext, GeoPoint& foot) {
  GeoSeg target = g;
  // With ext 0 the perpendicular through p is tested against g itself; otherwise it is tested
  // against g lengthened by ext.
  if (ext != 0) {
    ExtendSegment(g.x1, g.y1, g.x2, g.y2, ext);
    target = CpxWorkLine;
  }
  MakePerpendicularLine(g.x1, g.y1, g.x2, g.y2, p.x, p.y);
  const GeoSeg perp = CpxWorkLine;
  return IntersectSegments(perp, target, foot);
}

void PerpendicularPoints(const GeoSeg& g, const GeoPoint& c, float r, GeoPoint& first, GeoPoint& second) {
  MakePerpendicularLine(g.x1, g.y1, g.x2, g.y2, c.x, c.y);
  IntersectCircleWorkLine(c.x, c.y, r);
  first = {CircleHits.x1, CircleHits.y1};
  second = {CircleHits.x2, CircleHits.y2};
}

GeoPoint NearerTo(const GeoPoint& p, const GeoPoint& a, const GeoPoint& b) { return Dist(a, p) < Dist(b, p) ? a : b; }

GeoPoint SnapTo(GeoPoint q, const GeoPoint& ref, float tol) {
  if (std::fabs(q.x - ref.x) < tol) q.x = ref.x;
  if (std::fabs(q.y - ref.y) < tol) q.y = ref.y;
  return q;
}

void TrackOpening(PlanModel& m, RoomModeState& st, int32_t x, int32_t y) {
  RoomWork& w = m.Cur().RoomEdit;
  const GeoPoint p = RoomPixelToMetres(st, x, y);
  const int32_t i = ChosenLine(w, st);
  // The preview is cleared first, so a move that draws nothing leaves no preview and the next
  // release places nothing.
  st.OpeningPreviewed = false;
  // A preview needs a list item, a hovered line marked 1 and a wall body for that line.
  if (st.ListIndex >= 0 && i >= 0 && w.Lines[static_cast<size_t>(i)].Flag == 1 &&
      i < static_cast<int32_t>(w.Walls.size())) {
    // An item that cannot be read draws nothing here; the release reports it.
    double width = 0;
    if (TryTextToReal(WidthText(st.ListItem), width)) {
      std::vector<GeoSeg> sides;
      if (PreviewSides(w.Lines[static_cast<size_t>(i)], w.Walls[static_cast<size_t>(i)], p, static_cast<float>(width),
                       sides)) {
        st.OpeningSides = sides;
        st.OpeningPreviewed = true;
      }
    }
  }
  for (CpxRoomOpening& o : w.Openings) o.Mark = 0;
  // At most one opening is marked: the first on the hovered line whose first side a perpendicular
  // through the pointer crosses.
  for (CpxRoomOpening& o : w.Openings) {
    if (o.Line != st.HoverOwner) continue;
    const GeoSeg side{o.X[0], o.Y[0], o.X[1], o.Y[1]};
    MakePerpendicularLine(side.x1, side.y1, side.x2, side.y2, p.x, p.y);
    const GeoSeg perp = CpxWorkLine;
    GeoPoint q;
    if (IntersectSegments(perp, side, q)) {
      o.Mark = -1;
      break;
    }
  }
}

bool PlaceOrDeleteOpening(PlanModel& m, RoomModeState& st, int32_t x, int32_t y) {
  PlanFloor& fl = m.Cur();
  RoomWork& w = fl.RoomEdit;
  const int32_t i = ChosenLine(w, st);
  const bool chosen = st.ListIndex >= 0;
  // Without a kind the message is shown and marked openings are still asked about, but nothing is
  // deleted or placed.
  if (!chosen) ShowMessage(kNoOpeningKindMessage);
  bool deleting = false;
  // A No moves on to the next marked opening; the first Yes ends the questions.
  for (const CpxRoomOpening& o : w.Openings) {
    if (o.Mark != -1) continue;
    const bool known = o.Opening >= 0 && o.Opening < static_cast<int32_t>(fl.FixAll.size());
    // A fitting index out of range asks with an empty name.
    const std::string name = known ? fl.FixAll[static_cast<size_t>(o.Opening)].FixName : std::string();
    if (UI().Ask(MsgKind::Confirmation, DeleteOpeningQuestion(name), Buttons::YesNo, Answer::Yes, false) ==
        Answer::Yes) {
      deleting = true;
      break;
    }
  }
  if (chosen && deleting) {
    DeleteMarkedOpening(m);
  } else if (chosen && i >= 0) {
    std::string name;
    float width = 0, sill = 0;
    if (!ReadOpeningItem(st.ListItem, name, width)) {
      // The item cannot be read: nothing to place.
    } else if (!ReadRoomNumber(st.ToolMm, sill)) {
      // A bad sill returns early, leaving the line's mark and the preview as they are.
      return false;
    } else if (st.OpeningPreviewed && st.OpeningSides.size() == 4) {
      // A release whose last pointer move drew no preview places nothing.
      FixAllRec r;
      r.FixMark = 0;
      r.Head4 = 1;
      r.FixName = name;
      r.FixPos = st.OpeningKind == 1 ? kSillKind : kFullHeightKind;
      r.FixX = r.FixY = 0;
      r.FixA = r.FixB = 0;
      // FixA and FixB take the foot of the pointer on the centre line; they stay 0 when there is
      // no centre line or no foot.
      if (i < static_cast<int32_t>(w.CentreLines.size())) {
        GeoPoint at;
        if (FootOn(SegOf(w.CentreLines[static_cast<size_t>(i)]), RoomPixelToMetres(st, x, y), 0, at))
          r.FixA = at.x, r.FixB = at.y;
      }
      r.FixLink = r.FixLine = r.FixSeg = 0;
      r.FixA2 = r.FixB2 = 0;
      // The sill in millimetres is stored as the bits of its value in metres: 900 becomes 0.9f.
      r.FixC = std::bit_cast<int32_t>(sill / 1000);
      r.FixNum = 1;
      fl.FixAll.push_back(r);
      CpxRoomOpening o;
      o.Line = i;
      o.Opening = static_cast<int32_t>(fl.FixAll.size()) - 1;
      for (size_t k = 0; k < 4; ++k) {
        o.X[k] = st.OpeningSides[k].x2;
        o.Y[k] = st.OpeningSides[k].y2;
      }
      w.Openings.push_back(o);
    }
  }
  // The line's mark is cleared, so the line must be chosen again.
  if (i >= 0) w.Lines[static_cast<size_t>(i)].Flag = 0;
  st.OpeningPreviewed = false;
  return true;
}

void DeleteMarkedOpening(PlanModel& m) {
  PlanFloor& fl = m.Cur();
  RoomWork& w = fl.RoomEdit;
  for (;;) {
    // Repeats until no marked opening remains; each erase from FixAll shifts the later fitting
    // indices down by one.
    auto marked = std::find_if(w.Openings.begin(), w.Openings.end(), [](const CpxRoomOpening& o) { return o.Mark == -1; });
    if (marked == w.Openings.end()) break;
    const int32_t k = marked->Opening;
    w.Openings.erase(marked);
    DropOpeningFromRooms(fl, k);
    if (k >= 0 && k < static_cast<int32_t>(fl.FixAll.size())) fl.FixAll.erase(fl.FixAll.begin() + k);
  }
}

}  // namespace vorb
