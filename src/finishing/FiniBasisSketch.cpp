/*
 * Draws a room's basis drawing into two sheet pages. DrawBasisViews reads the room, its outline
 * lines, wall faces, members, beams and boundary pieces from the plan floor. It draws the geometry
 * that the part group calls for, then turns the part's basis lines into labels. A Drawing carries
 * the two views, the style, the pages and the room outline through the label helpers. Point labels
 * are set at a coordinate; turned labels are moved beside a segment by PlaceSegmentLabel, which
 * reads the kernel's global CircleHits after each circle intersection, so its steps must run in
 * order. An overview label without a colour of its own takes the colour last written.
 */
#include "finishing/FiniBasisSketch.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "common/Cp932.h"
#include "common/PlanHelpers.h"
#include "common/PlaneGeometry.h"
#include "finishing/FiniFloorFormula.h"
#include "finishing/FiniWork.h"
#include "plan/model/PlanRoomsData.h"

namespace vorb {

namespace {

// Colours are packed with red in the low byte and blue in the third, so yellow is red plus green
// and magenta is red plus blue.
constexpr uint32_t kGreen = 0x0000FF00, kDarkGreen = 0x00008000, kRed = 0x000000FF, kMagenta = 0x00FF00FF,
                   kBlue = 0x00FF0000, kSilver = 0x00C0C0C0, kYellow = 0x0000FFFF, kBlack = 0;

bool Has(const std::string& s, const char* t) { return s.find(t) != std::string::npos; }

// The text up to the first "\" (all of it when there is none).
std::string Head(const std::string& s) { return s.substr(0, s.find('\\')); }

// The numbers after the first "_", separated by "\" (an unreadable field
// ends them).
std::vector<double> Coordinates(const std::string& s) {
  // Example: "A_1500\2000\x" gives 1500 and 2000, and "x" stops the loop. A trailing "\" leaves an
  // empty field, which also stops it. A text without "_" gives no numbers.
  std::vector<double> out;
  size_t at = s.find('_');
  if (at == std::string::npos) return out;
  ++at;
  // The bound admits at == size, so a field that ends the text is still read; after it, at becomes
  // size + 1 and the loop ends.
  while (at <= s.size()) {
    const size_t end = std::min(s.find('\\', at), s.size());
    const std::string field = s.substr(at, end - at);
    char* stop = nullptr;
    const double v = std::strtod(field.c_str(), &stop);
    if (field.empty() || *stop != '\0') break;
    out.push_back(v);
    at = end + 1;
  }
  return out;
}

// The repetition mark "@n\" dropped.
std::string WithoutRepeat(std::string s) {
  // With no "\" the find gives npos, and npos + 1 wraps to 0, so nothing is erased and "@3" stays
  // whole; "@2\A_1" becomes "A_1".
  if (!s.empty() && s[0] == '@') s.erase(0, std::min(s.size(), s.find('\\') + 1));
  return s;
}

// A line holding any of these three characters gets no point or segment label.
bool NamesMember(const std::string& s) { return Has(s, "壁") || Has(s, "柱") || Has(s, "梁"); }

std::string DropFirst(const std::string& s) { return s.empty() ? s : s.substr(1); }

struct P2 {
  float x = 0, y = 0;
};

double Dist2(float ax, float ay, float bx, float by) {
  return (static_cast<double>(ax) - bx) * (ax - bx) + (static_cast<double>(ay) - by) * (ay - by);
}

// The point of CircleHits nearer (x, y), the second on a tie.
P2 NearerHit(float x, float y) {
  // CircleHits is the kernel's global result of the last circle intersection, so this must
  // directly follow the IntersectCircleWorkLine call whose hits it compares.
  const CircleHitPair h = CircleHits;
  if (Dist2(h.x1, h.y1, x, y) < Dist2(h.x2, h.y2, x, y)) return {h.x1, h.y1};
  return {h.x2, h.y2};
}

// The state of one drawing: its pages, views and the text colour last
// used (a turned label on the overview keeps it).
struct Drawing {
  Drawing(const BasisView& sketch, const BasisView& overview, const BasisStyle& st, FiniSheetPage& onSketch,
          FiniSheetPage& onOverview, int32_t activePart)
      : va(sketch), vb(overview), style(st), a(onSketch), b(onOverview), part(activePart) {}
  // These refer to the caller's views, style and pages, so a Drawing must not outlive the call
  // that made it.
  const BasisView &va, &vb;
  const BasisStyle& style;
  FiniSheetPage &a, &b;
  // DrawBasisViews fills this from the room's line starts, and PlaceSegmentLabel tests side points
  // against it; in DrawPointLabel it stays empty.
  WorkOutline outline;
  // Starts at 0, which is black in this packing.
  uint32_t lastColour = 0;
  int32_t part = 0;

  void Text(FiniSheetPage& p, int32_t x, int32_t y, const std::string& s, uint32_t colour) {
    p.Texts.push_back({x, y, s, true, colour});
    lastColour = colour;
  }
};

// A label's text without its repetition mark: on the sheet a mark
// anywhere drops the text through the first "\".
std::string LabelText(const Drawing& d, const std::string& line) {
  std::string rest = BasisLineRest(line);
  // With no "\", npos + 1 wraps to 0 and the text is kept whole.
  if (d.style.Sheet && Has(rest, "@")) return rest.erase(0, std::min(rest.size(), rest.find('\\') + 1));
  return WithoutRepeat(rest);
}

void PointLabel(Drawing& d, const std::string& line) {
  if (NamesMember(line)) return;
  const std::string rest = LabelText(d, line);
  std::string label = Head(rest);
  const std::vector<double> c = Coordinates(rest);
  if (c.size() < 2) return;
  // Coordinates are in millimetres; the views take metres.
  const double x = c[0] / 1000, y = c[1] / 1000;
  auto put = [&](FiniSheetPage& p, const BasisView& v, uint32_t colour) {
    // The text is shifted left 4 pixels per byte of its CP932 length and up 4, which roughly
    // centres it on the point.
    d.Text(p, v.X(x) - 4 * static_cast<int32_t>(Cp932Length(label)), v.Y(y) - 4, label, colour);
  };
  // In parts 100 and 200 a leading "+" puts the rest on the sketch in dark green. A leading "-" on
  // what is left then puts it on the overview, red when "C" follows and magenta otherwise. So
  // "+-C1" is drawn twice: as "-C1" on the sketch and as "C1" on the overview.
  if (d.part == 100 || d.part == 200) {
    if (!label.empty() && label[0] == '+') {
      label = DropFirst(label);
      put(d.a, d.va, kDarkGreen);
    }
    if (!label.empty() && label[0] == '-') {
      label = DropFirst(label);
      put(d.b, d.vb, !label.empty() && label[0] == 'C' ? kRed : kMagenta);
    }
    return;
  }
  // In other parts "-" is tested first and the rest is drawn in black on the sketch, except part
  // 400 labels that begin "-B"; a "+" after that is drawn as well.
  if (!label.empty() && label[0] == '-') {
    label = DropFirst(label);
    if (!(d.part == 400 && !label.empty() && label[0] == 'B')) put(d.a, d.va, kBlack);
  }
  if (!label.empty() && label[0] == '+') {
    label = DropFirst(label);
    put(d.a, d.va, kBlack);
  }
}

// A turned label at the anchor moved beside the segment.
void TurnedLabel(Drawing& d, std::string label, const std::vector<double>& at, float x1, float y1, float x2, float y2,
                 int32_t side, bool onSketch, uint32_t colour) {
  const BasisView& v = onSketch ? d.va : d.vb;
  // The anchor is in metres; PlaceSegmentLabel moves the point in place.
  float x = static_cast<float>(at[0]), y = static_cast<float>(at[1]);
  // The label still carries its sign here, so the sign counts in the length the text is centred
  // for; the sign is dropped only from the drawn text.
  PlaceSegmentLabel(d.outline, x, y, label, side, d.style.LabelSize, v.Scale, x1, y1, x2, y2);
  label = DropFirst(label);
  // The angle is the segment's slope from SegSlopeTurns, times 3600 and rounded; the height is the
  // style's turned-label height.
  FiniSheetPage::Text t{v.X(x), v.Y(y), label, true, colour, d.style.TurnedHeight,
                        static_cast<int32_t>(std::nearbyint(SegSlopeTurns(x1, y1, x2, y2) * 3600))};
  (onSketch ? d.a : d.b).Texts.push_back(t);
  d.lastColour = colour;
}

void SegmentLabel(Drawing& d, const std::string& line) {
  if (NamesMember(line)) return;
  const std::string rest = LabelText(d, line);
  const std::string label = Head(rest);
  // Only "-" labels pass, plus "+" labels when not on the sheet; an empty label is dropped.
  if (label.empty() || (label[0] != '-' && (label[0] != '+' || d.style.Sheet))) return;
  const std::vector<double> c = Coordinates(rest);
  if (c.size() < 4) return;
  const float x1 = static_cast<float>(c[0] / 1000), y1 = static_cast<float>(c[1] / 1000),
              x2 = static_cast<float>(c[2] / 1000), y2 = static_cast<float>(c[3] / 1000);
  const std::vector<double> mid{(x1 + x2) / 2.0, (y1 + y2) / 2.0};
  // Part 200 sets the label on the overview in the colour last used, and parts 300 and 500 set it
  // on the sketch in black; other parts draw nothing. Side 0 puts it towards the room's inside.
  if (d.part == 200)
    TurnedLabel(d, label, mid, x1, y1, x2, y2, 0, false, d.lastColour);
  else if (d.part == 300 || d.part == 500)
    TurnedLabel(d, label, mid, x1, y1, x2, y2, 0, true, kBlack);
}

void FaceLabel(Drawing& d, const std::string& line, const std::vector<CpxRoomLine>& faces) {
  const std::string rest = BasisLineRest(line);
  const std::string label = Head(rest);
  const std::vector<double> c = Coordinates(rest);
  // The third coordinate indexes the floor's whole wall-face list. A negative or too large index
  // drops the label; a fraction is truncated by the cast.
  if (c.size() < 3 || c[2] < 0 || c[2] >= static_cast<double>(faces.size())) return;
  const CpxRoomLine& face = faces[static_cast<size_t>(c[2])];
  // A "+" label goes to the sketch in black; any other goes to the overview in the last colour.
  // Both are set away from the room (side 1).
  const bool onSketch = !label.empty() && label[0] == '+';
  TurnedLabel(d, label, {c[0] / 1000, c[1] / 1000}, face.X1, face.Y1, face.X2, face.Y2, 1, onSketch,
              onSketch ? kBlack : d.lastColour);
}

void AddLine(FiniSheetPage& p, const BasisView& v, float x1, float y1, float x2, float y2, uint32_t colour,
             int32_t width) {
  p.Lines.push_back({v.X(x1), v.Y(y1), v.X(x2), v.Y(y2), colour, width});
}

}  // namespace

void FillRoomBeams(const PlanFloor& f, const CpxRoom& r, const BasisView& v, FiniSheetPage& p) {
  const std::vector<RoomPartRec> pieces = ReadRoomList<RoomPartRec>(f, kFiniRoomBeams);
  const int32_t n = static_cast<int32_t>(pieces.size());
  // The room's beam run is clipped to the list: a negative start becomes 0, and an end before the
  // start gives no pieces.
  const int32_t b0 = std::clamp(r.Beams.First, 0, n), b1 = std::clamp(r.Beams.End, b0, n);
  // The pieces of one part of a beam (one member, one piece number) follow
  // each other.
  for (int32_t k = b0; k < b1;) {
    int32_t e = k + 1;
    while (e < b1 && pieces[static_cast<size_t>(e)].Member == pieces[static_cast<size_t>(k)].Member &&
           pieces[static_cast<size_t>(e)].Piece == pieces[static_cast<size_t>(k)].Piece)
      ++e;
    FiniSheetPage::Fill fill;
    fill.Colour = kYellow;
    // Each piece's start point is one vertex. Four pieces of member 3, piece 0, followed by two of
    // member 5 give a four-point fill and then a two-point fill.
    for (int32_t j = k; j < e; ++j)
      fill.Points.push_back({v.X(pieces[static_cast<size_t>(j)].X1), v.Y(pieces[static_cast<size_t>(j)].Y1)});
    p.Fills.push_back(std::move(fill));
    k = e;
  }
}

std::string BasisLineRest(const std::string& line) {
  // Example: "201 \A_1500" becomes "A_1500"; a line of four characters or fewer gives an empty
  // text.
  std::string s = line.size() > 4 ? line.substr(4) : std::string();
  if (!s.empty() && s[0] == '\\') s.erase(0, 1);
  return s;
}

void PlaceSegmentLabel(const WorkOutline& room, float& x, float& y, const std::string& text, int32_t side, double size,
                       double scale, float x1, float y1, float x2, float y2) {
  // A zero or negative scale leaves the point where it is.
  if (scale <= 0) return;
  // Size in pixels over scale in pixels per millimetre gives millimetres, and times 0.001 gives
  // metres: size 8 at scale 0.1 makes c = 0.08 m.
  const double c = size * 0.001 / scale;
  const P2 p{x, y};
  MakePerpendicularLine(x1, y1, x2, y2, p.x, p.y);
  // A circle of radius 0.5 about the point, cut with the perpendicular, gives one point on each
  // side of the segment.
  IntersectCircleWorkLine(p.x, p.y, 0.5f);
  const CircleHitPair ab = CircleHits;
  // Shared ends count as crossings for the first test of this one call.
  const bool aInside = PointInOutline(room, ab.x1, ab.y1, 300, 0, kIntersectWithEnds);
  // Side 0 takes the first hit when it lies inside the outline, and side 1 takes it when it lies
  // outside; otherwise the second hit is taken.
  const bool takeA = side == 0 ? aInside : !aInside;
  const P2 side2 = takeA ? P2{ab.x1, ab.y1} : P2{ab.x2, ab.y2};
  // The offset across the segment is in character sizes. It is 1.5 when the chosen side is above
  // (perpendicular nearly vertical) or to the left, and 0.5 when it is below or to the right.
  double f;
  if (std::fabs(side2.x - p.x) < 0.01)
    f = side2.y > p.y ? 1.5 : 0.5;
  else
    f = side2.x > p.x ? 0.5 : 1.5;
  ExtendSegment(x1, y1, x2, y2, 10);
  const int32_t len = static_cast<int32_t>(Cp932Length(text));
  // The circle is centred on the point with radius (len − 1) / 2 characters, and of its hits the
  // one nearer (-100, -100) becomes q. A one-byte text gives radius 0, so q is the point itself.
  IntersectCircleWorkLine(p.x, p.y, static_cast<float>(c * (len - 1) / 2));
  const P2 q = NearerHit(-100, -100);
  MakePerpendicularLine(x1, y1, x2, y2, q.x, q.y);
  IntersectCircleWorkLine(q.x, q.y, static_cast<float>(c * f));
  // From q, f characters across the segment, the hit nearer the chosen side point becomes the
  // label's place.
  const P2 r = NearerHit(side2.x, side2.y);
  x = r.x;
  y = r.y;
}

void DrawPointLabel(const std::string& line, int32_t part, const BasisView& va, const BasisView& vb, FiniSheetPage& a,
                    FiniSheetPage& b) {
  Drawing d(va, vb, kSketchStyle, a, b, part);
  // Formula headings (lines holding "[") get no label; the sketch style is used whichever pages
  // are passed.
  if (!Has(line, "[")) PointLabel(d, line);
}

void DrawBasisViews(const PlanFloor& f, int32_t room, const std::vector<std::string>& lines, int32_t part,
                    const BasisView& va, const BasisView& vb, const BasisStyle& style, FiniSheetPage& a,
                    FiniSheetPage& b) {
  const std::vector<CpxRoom> rooms = ReadRoomList<CpxRoom>(f, kFiniRooms);
  // A room index outside the list draws nothing.
  if (room < 0 || static_cast<size_t>(room) >= rooms.size()) return;
  const CpxRoom& r = rooms[static_cast<size_t>(room)];
  auto clip = [](RoomRange g, size_t n, int32_t& first, int32_t& end) {
    first = std::clamp(g.First, 0, static_cast<int32_t>(n));
    end = std::clamp(g.End, first, static_cast<int32_t>(n));
  };
  Drawing d(va, vb, style, a, b, part);
  const std::vector<CpxRoomLine> all = ReadRoomList<CpxRoomLine>(f, kFiniRoomLines);
  int32_t l0 = 0, l1 = 0;
  clip(r.Lines, all.size(), l0, l1);
  std::vector<P2> outline;
  // The room outline is the run of line start points; it is closed from the last point back to the
  // first when drawn.
  for (int32_t k = l0; k < l1; ++k) outline.push_back({all[static_cast<size_t>(k)].X1, all[static_cast<size_t>(k)].Y1});
  d.outline.Resize(static_cast<int32_t>(outline.size()));
  for (size_t k = 0; k < outline.size(); ++k) d.outline.X[k] = outline[k].x, d.outline.Y[k] = outline[k].y;
  const std::vector<CpxRoomLine> faces = ReadRoomList<CpxRoomLine>(f, kFiniRoomWallLines);

  // The lines drawn: no formula headings, the part's own.
  const char digit = static_cast<char>('0' + part / 100);
  std::vector<std::string> own;
  for (const std::string& l : lines)
    if (!Has(l, "[") && l.size() >= 3) own.push_back(l);
  auto code = [](const std::string& l) { return l.substr(0, 3); };

  auto beams = [&](FiniSheetPage& p, const BasisView& v) { FillRoomBeams(f, r, v, p); };
  auto boundary = [&](FiniSheetPage& p, const BasisView& v) {
    for (const CpxRoomFaceSeg& s : ReadRoomList<CpxRoomFaceSeg>(f, kFiniRoomPieces))
      if (s.Room == room) AddLine(p, v, s.X1, s.Y1, s.X2, s.Y2, kBlack, 1);
  };
  FiniWork members;
  bool membersRead = false;
  auto outlineAndFaces = [&](FiniSheetPage& p, const BasisView& v) {
    // The sheet style (turned height 33) draws two-pixel lines, the sketch style one-pixel lines.
    const int32_t w = style.TurnedHeight > 11 ? 2 : 1;
    for (size_t k = 0; k < outline.size(); ++k) {
      const P2 s = outline[k], e = outline[(k + 1) % outline.size()];
      AddLine(p, v, s.x, s.y, e.x, e.y, kGreen, w);
    }
    int32_t f0 = 0, f1 = 0;
    clip(r.WallLines, faces.size(), f0, f1);
    uint32_t colour = kGreen;
    for (int32_t k = f0; k < f1; ++k) {
      const CpxRoomLine& fc = faces[static_cast<size_t>(k)];
      if (fc.Kind == 1) colour = kBlue;
      else if (fc.Kind == 2) colour = style.InteriorWall;
      else if (fc.Kind >= 3 && fc.Kind <= 5) colour = kSilver;
      AddLine(p, v, fc.X1, fc.Y1, fc.X2, fc.Y2, colour, w);
    }
    // Members are grouped only on the first call; in parts 300 and 400 the lambda runs for both
    // pages.
    if (!membersRead) GroupRoomFacesByMember(f, members, room);
    membersRead = true;
    // Rows hold plan-object indices, and a row repeating the one before is skipped; the start
    // value lets the first row through unless its text is "9999".
    std::string previous = "9999";
    for (const FiniListRow& row : members.ScratchRows) {
      if (row.Text == previous) continue;
      previous = row.Text;
      const int32_t j = std::atoi(row.Text.c_str());
      if (j < 0 || static_cast<size_t>(j) >= f.PlanObjects.size()) continue;
      const CpxPlanObject& o = f.PlanObjects[static_cast<size_t>(j)];
      const int32_t n = static_cast<int32_t>(f.OutlineVertices.size());
      const int32_t v0 = std::clamp(o.OutlineFirst, 0, n), v1 = std::clamp(o.OutlineEnd, v0, n);
      for (int32_t i = v0; i < v1; ++i) {
        const auto& s = f.OutlineVertices[static_cast<size_t>(i)];
        // Each member's outline is drawn closed, its last vertex joined back to its first.
        const auto& e = f.OutlineVertices[static_cast<size_t>(i + 1 < v1 ? i + 1 : v0)];
        AddLine(p, v, s.X, s.Y, e.X, e.Y, kGreen, w);
      }
    }
  };

  if (part == 100 || part == 200) {
    bool beamLine = false;
    // Beams are filled on the overview only when one of the part's lines holds "B" but no "+"
    // after its code.
    for (const std::string& l : own)
      if (l[0] == digit && !Has(BasisLineRest(l), "+") && Has(BasisLineRest(l), "B")) beamLine = true;
    if (beamLine) beams(b, vb);
    boundary(a, va);
    outlineAndFaces(b, vb);
    for (const std::string& l : own) {
      if (l[0] != digit) continue;
      const std::string rest = BasisLineRest(l);
      // Lines with "+" or "C" become point labels; other lines with "B" become beam segment
      // labels.
      if (Has(rest, "+") || Has(rest, "C"))
        PointLabel(d, l);
      else if (Has(rest, "B"))
        SegmentLabel(d, l);
    }
  } else if (part == 300 || part == 400) {
    if (part == 300) beams(a, va);
    outlineAndFaces(a, va);
    outlineAndFaces(b, vb);
    const std::string own3 = std::to_string(part);
    for (const std::string& l : own) {
      const std::string rest = BasisLineRest(l);
      // Face labels come from lines whose code is the part itself and that hold coordinates; "-"
      // lines holding "<" are left out.
      if (code(l) == own3 && Has(rest, "_") && !(!rest.empty() && rest[0] == '-' && Has(rest, "<")))
        FaceLabel(d, l, faces);
    }
    for (const std::string& l : own) {
      if (style.Sheet && part == 300 && l[0] == '2' && Has(BasisLineRest(l), "B")) SegmentLabel(d, l);
      // Lines of code 303 holding "C" get point labels in both parts.
      if (code(l) == "303" && Has(BasisLineRest(l), "C")) PointLabel(d, l);
    }
  } else if (part == 500) {
    // Part 500 draws on the sketch only, with beam labels from the 2xx lines and point labels from
    // the 303 lines.
    beams(a, va);
    outlineAndFaces(a, va);
    for (const std::string& l : own)
      if (l[0] == '2' && Has(BasisLineRest(l), "B")) SegmentLabel(d, l);
    for (const std::string& l : own)
      if (code(l) == "303" && Has(BasisLineRest(l), "C")) PointLabel(d, l);
  }
}

}  // namespace vorb
